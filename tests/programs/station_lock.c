/* The lock of docs/connecting.md's station section on Windows, as a program
 * of its own, the page's function verbatim: it takes the named mutex of its
 * serial number as a station does as it starts, then makes the file given
 * (that it holds the lock) and holds it for the milliseconds given.
 *
 *   station_lock SERIAL MILLISECONDS FILE
 *
 * Its exit code: 0 after holding it, 75 where another process holds it
 * (with the page's message on its standard error), 2 for wrong arguments. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

/* The twin of flock -n on Windows: the serial number's named mutex, taken as
 * the station starts (main: if (!own_serial_number(argv[1])) return 75;). A
 * second start of that serial number finds it and says so. A name under Local\ is
 * the user's session's, one under Global\ every session's (a service's too). */
static int own_serial_number(const char* serial)
{
    char name[64];
    HANDLE mutex;
    snprintf(name, sizeof name, "Local\\velto-station-%s", serial);
    mutex = CreateMutexA(NULL, FALSE, name); /* held until the process ends */
    if (mutex == NULL) {
        fprintf(stderr, "station %s: its lock could not be made (error %lu)\n", serial, GetLastError());
        return 0;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        fprintf(stderr, "station %s runs already\n", serial);
        return 0;
    }
    return 1;
}

int main(int argc, char** argv)
{
    FILE* held;
    if (argc != 4)
        return 2;
    if (!own_serial_number(argv[1]))
        return 75;
    held = fopen(argv[3], "w");
    if (held == NULL)
        return 2;
    fclose(held);
    Sleep((DWORD)strtoul(argv[2], NULL, 10));
    return 0;
}
