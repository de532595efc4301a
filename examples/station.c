/* A station that owns one instrument by its serial number: a reading for
 * each line on its standard input, printed as "reading <port> <first
 * spectral value>", from that instrument alone, wherever it is. While it
 * waits for its instrument it says so on its standard error, each line
 * once while it waits: "station: not found ...", "station: refused <port>
 * ...", "station: failed <port> after the connect ...", "station:
 * reconnecting ..." and, after each connect, "station: calibrating <port>
 * ...", as the zero and white calibrations run (the library's log,
 * VeltoSDK_LOG, says the cause of each code).
 *
 *   station SERIAL PORT [BROADCAST] [COM...]
 *
 * PORT is where the instrument was last seen ("IP192.168.1.20", "COM20"),
 * BROADCAST the network's broadcast address for the discovery
 * ("192.168.1.255"; without it no discovery, the serial ports alone), the
 * COM names the serial ports to search where the network does not find it.
 * On a serial line each reading is followed by a read of the serial number
 * (VeltoSDK_GetInstrumentInfo): a reading is printed only once that read
 * confirmed it, so one that another instrument answered (one put on the
 * line meanwhile) or whose read failed is not; the station says which
 * serial number answered and looks for its own. Wrong arguments: the usage,
 * and the exit code 2. */
#ifndef _WIN32
#define _POSIX_C_SOURCE 200809L /* nanosleep */
#endif
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

#include "VeltoSDK.h"

typedef struct Owned {
    int32_t serial;
    int discover; /* a broadcast address given: the discovery first */
    VeltoIpAddress broadcast;
    char** serial_ports; /* n_serial COM names */
    int n_serial;
} Owned;

/* The lines said since the station last found its instrument (a reading,
 * and its connect before the calibrations, clear them): the last 16. */
static char said[16][512];
static unsigned n_said;

/* Says a line of the state the station waits in, once while it waits: a
 * line said since it last found its instrument is not said again, so a wait
 * whose cause comes and goes (a bridge restarted while its far side is gone:
 * its path not there, then there and silent, and again) says each cause
 * once. */
static void say(const char* line)
{
    unsigned i;
    for (i = 0; i < n_said && i < 16; ++i)
        if (strcmp(said[i], line) == 0)
            return;
    snprintf(said[n_said++ % 16], sizeof said[0], "%s", line);
    fprintf(stderr, "station: %s\n", line);
}

/* What a connect's or a search's code says of its cause, in brackets: for
 * 100 the refusal VeltoSDK_GetConnectRefusal names (its values in order),
 * for 10 that nothing answered; empty for another code. */
static const char* cause(int ret)
{
    static const char* const refusals[] = {
        " (the link to it failed)", /* VELTO_CONNECT_REFUSAL_NONE: refused by no cause of the list */
        " (all 8 instrument numbers are in use)",
        " (a connect of that port waits for this thread's own hold)",
        " (the library has ended)",
        " (the port did not open: no such port, or this user may not open it)",
        " (the variable of its name with leading zeros names another device than its line's)",
        " (it reached another device by the time the connect opened it)",
        " (its line is open in another program)",
        " (no network reaches its address)"};
    int32_t refusal = VELTO_CONNECT_REFUSAL_NONE;
    if (ret == VELTO_RET_NO_DEVICE)
        return " (no instrument answered there)";
    if (ret != VELTO_RET_CONNECTION_ERROR)
        return "";
    if (VeltoSDK_GetConnectRefusal(&refusal) != VELTO_RET_OK || refusal < 0 ||
        refusal >= (int32_t)(sizeof refusals / sizeof refusals[0]))
        refusal = VELTO_CONNECT_REFUSAL_NONE;
    return refusals[refusal];
}

/* The port of the instrument of that serial number into port: the network's
 * answers to a discovery (where a broadcast address was given), then a
 * search of each serial port; 0 where none has it (every failure is "not
 * found yet"), the serial numbers that did answer said. */
static int find(const Owned* own, VeltoPortInfo* port)
{
    char line[512];
    size_t at;
    int32_t i;
    int ret;
    snprintf(line, sizeof line, "not found (serial number %ld)", (long)own->serial);
    if (own->discover) {
        char answers[256] = "";
        int32_t count = 0;
        VeltoSDK_SetWLANBroadcast(&own->broadcast);
        ret = VeltoSDK_SearchWLANDevice(&count);
        if (ret > VELTO_RET_WARNING)
            count = 0; /* no network, or no route to the broadcast address: the serial ports only */
        for (i = 0; i < count; ++i) {
            VeltoWlanDeviceInfo found;
            VeltoPortInfo at_port = {{0}};
            if (VeltoSDK_GetWLANDevice(i, &found) != VELTO_RET_OK)
                continue;
            snprintf(at_port.port_name, sizeof at_port.port_name, "IP%d.%d.%d.%d", (int)found.IpAddress[0],
                     (int)found.IpAddress[1], (int)found.IpAddress[2], (int)found.IpAddress[3]);
            if (found.SerialNo == own->serial) {
                *port = at_port;
                return 1;
            }
            at = strlen(answers);
            snprintf(answers + at, sizeof answers - at, "%s%ld at %s", at == 0 ? ": " : ", ", (long)found.SerialNo,
                     at_port.port_name);
        }
        at = strlen(line);
        snprintf(line + at, sizeof line - at, ": the discovery returned %d with %ld answers%s", ret, (long)count,
                 answers);
    }
    for (i = 0; i < own->n_serial; ++i) {
        VeltoPortInfo candidate = {{0}};
        VeltoSearchInfo found;
        const char* then = i == 0 && !own->discover ? ": " : "; ";
        snprintf(candidate.port_name, sizeof candidate.port_name, "%s", own->serial_ports[i]);
        ret = VeltoSDK_SearchInstrument(&candidate, &found);
        if (ret == VELTO_RET_OK && found.serial_number == own->serial) {
            *port = candidate;
            return 1;
        }
        at = strlen(line);
        if (ret == VELTO_RET_OK)
            snprintf(line + at, sizeof line - at, "%s%s holds serial number %ld", then, candidate.port_name,
                     (long)found.serial_number);
        else /* nothing there, the line held by another program, no such port */
            snprintf(line + at, sizeof line - at, "%sthe search of %s returned %d%s", then, candidate.port_name, ret,
                     cause(ret));
    }
    at = strlen(line);
    snprintf(line + at, sizeof line - at, "; looking again");
    say(line);
    return 0;
}

/* Into words, in brackets, what a call's code says of a lost link: for 10
 * and 100 where another instrument answered the link (VeltoSDK_GetOtherInstrument,
 * read before the disconnect), which one: on a serial line that it answers
 * there, over TCP that the address now holds it; else, for 10, 100 and 210,
 * that the link to the instrument failed; nothing for another code. */
static void lost_link(int no, const VeltoPortInfo* port, int ret, char* words, size_t size)
{
    int32_t id = 0;
    VeltoSearchInfo other;
    words[0] = '\0';
    if ((ret == VELTO_RET_NO_DEVICE || ret == VELTO_RET_CONNECTION_ERROR) &&
        VeltoSDK_GetConnectionId(no, &id) == VELTO_RET_OK && id != 0 &&
        VeltoSDK_GetOtherInstrument(id, &other) == VELTO_RET_OK) {
        if (strncmp(port->port_name, "COM", 3) == 0)
            snprintf(words, size, " (another instrument answers on %s: serial number %ld, product %.31s)",
                     port->port_name, (long)other.serial_number, other.product_name);
        else
            snprintf(words, size, " (%s now holds another instrument: serial number %ld, product %.31s)",
                     port->port_name, (long)other.serial_number, other.product_name);
    } else if (ret == VELTO_RET_NO_DEVICE || ret == VELTO_RET_CONNECTION_ERROR || ret == VELTO_RET_TIMEOUT)
        snprintf(words, size, " (the link to it failed)");
}

/* Says what failed after a connect: the step, its code, and what its code
 * says of a lost link. */
static void say_failed(int no, const VeltoPortInfo* port, const char* step, int ret)
{
    char line[320], lost[192];
    lost_link(no, port, ret, lost, sizeof lost);
    snprintf(line, sizeof line, "failed %s after the connect: %s returned %d%s", port->port_name, step, ret, lost);
    say(line);
}

/* Connects and calibrates the instrument of that serial number and returns
 * its number: without a port (known 0), or where the connect fails or
 * reaches another instrument, it finds the instrument again (port then names
 * where). */
static int connect_own(const Owned* own, VeltoPortInfo* port, int known)
{
    for (;;) {
        char line[256];
        int no = -1, ret;
        VeltoInstrumentInfo info;
        if (!known && !find(own, port)) { /* not found yet: look again in a second */
#ifdef _WIN32
            Sleep(1000);
#else
            struct timespec second = {1, 0};
            nanosleep(&second, NULL);
#endif
            continue;
        }
        known = 0; /* where this connect fails: find it again */
        ret = VeltoSDK_Connect(port, &no);
        if (ret > VELTO_RET_WARNING) { /* the port did not open, or nothing answered there */
            snprintf(line, sizeof line, "refused %s: the connect returned %d%s", port->port_name, ret, cause(ret));
            say(line);
            continue;
        }
        ret = VeltoSDK_GetInstrumentInfo(no, &info);
        if (ret > VELTO_RET_WARNING)
            say_failed(no, port, "the read of its serial number", ret);
        else if (info.SerialNo != own->serial) {
            snprintf(line, sizeof line, "refused %s: another instrument there (serial number %ld)", port->port_name,
                     (long)info.SerialNo);
            say(line);
        } else {
            n_said = 0; /* found: the wait ends */
            snprintf(line, sizeof line, "calibrating %s: zero, then white (the white reference at the port)",
                     port->port_name);
            say(line);
            if ((ret = VeltoSDK_PerformZeroCalibration(no)) > VELTO_RET_WARNING)
                say_failed(no, port, "the zero calibration", ret);
            else if ((ret = VeltoSDK_PerformWhiteCalibration(no)) > VELTO_RET_WARNING)
                say_failed(no, port, "the white calibration", ret);
            else
                return no;
        }
        VeltoSDK_Disconnect(no); /* another instrument at that port, a lost link or a failed calibration */
    }
}

/* The code of measure() for a reading that another instrument answered. */
#define ANOTHER_INSTRUMENT (-1)

/* One reading; its code (above 1: every code a reading can fail with). On
 * a serial line the serial number is read after it: where another
 * instrument answered (its number in *answered), ANOTHER_INSTRUMENT. Over
 * TCP the library asks who answers at each reopening of the connection. */
static int measure(const Owned* own, int no, const VeltoPortInfo* port, double* spectrum, int32_t* answered)
{
    VeltoInstrumentInfo info;
    int32_t status = VELTO_MEASUREMENT_RUNNING;
    int ret = VeltoSDK_PerformMeasurement(no);
    while (ret <= VELTO_RET_WARNING && status != VELTO_MEASUREMENT_IDLE)
        ret = VeltoSDK_PollingMeasurement(no, &status);
    if (ret <= VELTO_RET_WARNING)
        ret = VeltoSDK_ReadLatestDataSpec(no, VELTO_DATA_SCI, spectrum);
    if (ret > VELTO_RET_WARNING || strncmp(port->port_name, "COM", 3) != 0)
        return ret;
    if ((ret = VeltoSDK_GetInstrumentInfo(no, &info)) > VELTO_RET_WARNING)
        return ret;
    *answered = info.SerialNo;
    return info.SerialNo == own->serial ? ret : ANOTHER_INSTRUMENT;
}

/* Says how the program is started; the exit code of wrong arguments. */
static int usage(void)
{
    fprintf(stderr, "usage: station SERIAL PORT [BROADCAST] [COM...]\n"
                    "  SERIAL     the instrument's serial number (41000101)\n"
                    "  PORT       where it was last seen (IP192.168.1.20, COM20)\n"
                    "  BROADCAST  the network's broadcast address for a discovery (192.168.1.255);\n"
                    "             without it, the serial ports alone\n"
                    "  COM...     the serial ports to search (COM20)\n"
                    "A broadcast address, a serial port or both: where to look again.\n");
    return 2;
}

/* Whether text is an IPv4 address of four numbers of 0 to 255, into address. */
static int read_address(const char* text, VeltoIpAddress* address)
{
    int end = 0, i;
    if (sscanf(text, "%d.%d.%d.%d%n", &address->octet[0], &address->octet[1], &address->octet[2],
               &address->octet[3], &end) != 4 || text[end] != '\0')
        return 0;
    for (i = 0; i < 4; ++i)
        if (address->octet[i] < 0 || address->octet[i] > 255)
            return 0;
    return 1;
}

int main(int argc, char** argv)
{
    Owned own = {0};
    VeltoPortInfo port = {{0}};
    char sample[256], *end = NULL;
    int no, first_com = 3, i;
    if (argc < 4) /* (a broadcast address or a serial port: where to look again) */
        return usage();
    own.serial = (int32_t)strtol(argv[1], &end, 10);
    if (end == argv[1] || *end != '\0' || own.serial <= 0 ||
        (strncmp(argv[2], "IP", 2) != 0 && strncmp(argv[2], "COM", 3) != 0) ||
        strlen(argv[2]) >= sizeof port.port_name)
        return usage();
    if (argc > 3 && strncmp(argv[3], "COM", 3) != 0) { /* not a serial port: the broadcast address */
        if (!read_address(argv[3], &own.broadcast))
            return usage();
        own.discover = 1;
        first_com = 4;
    }
    for (i = first_com; i < argc; ++i)
        if (strncmp(argv[i], "COM", 3) != 0 || strlen(argv[i]) >= sizeof port.port_name)
            return usage();
    own.serial_ports = argv + first_com;
    own.n_serial = argc - first_com;
    snprintf(port.port_name, sizeof port.port_name, "%s", argv[2]);
    no = connect_own(&own, &port, 1);
    while (fgets(sample, sizeof sample, stdin) != NULL) { /* a sample to read */
        double spectrum[39];
        int32_t answered = 0;
        int ret;
        while ((ret = measure(&own, no, &port, spectrum, &answered)) > VELTO_RET_WARNING ||
               ret == ANOTHER_INSTRUMENT) {
            char line[320], lost[192];
            if (ret == ANOTHER_INSTRUMENT) /* the reading is not this station's */
                snprintf(line, sizeof line,
                         "reconnecting: another instrument answered the reading on %s (serial number %ld)",
                         port.port_name, (long)answered);
            else {
                lost_link(no, &port, ret, lost, sizeof lost);
                snprintf(line, sizeof line, "reconnecting: the reading failed with %d%s", ret, lost);
            }
            say(line);
            VeltoSDK_Disconnect(no);           /* sends nothing after a lost link */
            no = connect_own(&own, &port, 0); /* the discovery first: where is it now? */
        }
        n_said = 0;
        printf("reading %s %.1f\n", port.port_name, spectrum[0]);
        fflush(stdout);
    }
    VeltoSDK_Disconnect(no);
    return 0;
}
