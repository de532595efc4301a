/* An application in C whose SIGTERM handler calls exit() while main
 * measures in a loop, and whose exit handler (atexit) calls the library:
 * it searches the connected port, reads the warning and disconnects.
 * exit() runs that handler on the very thread whose call the signal
 * interrupted, then the library's end.  A second thread measures on the same
 * instrument all along, so that main waits its turn behind that thread's
 * calls as often as it makes its own.  The first argument names the TCP
 * port; a third thread sends the signal to main after a pause drawn from the
 * seed that the second argument gives (0 to 20 ms after it started, as the
 * loops begin).
 * The process must end with code 0 (the handler's); a hang is the runner's
 * to see.  Exit codes: 0; 2 a bad argument; 3 a connect that failed; 4 no
 * signal came.  POSIX. */
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "VeltoSDK.h"

static VeltoPortInfo g_port;
static int g_no = -1;
static unsigned long g_pauseUs = 0;
static pthread_t g_main;

static void SearchAndDisconnect(void) {
    VeltoSearchInfo info;
    int warning = 0;
    /* (Whatever they return: a call that the handler's exit() runs on top of
     * an interrupted one is refused, one after main's call has ended is
     * served.) */
    VeltoSDK_SearchInstrument(&g_port, &info);
    VeltoSDK_GetWarning(g_no, &warning);
    VeltoSDK_Disconnect(g_no);
}

static void EndOnSignal(int signal) {
    (void)signal;
    exit(0);
}

static void Measure(void) {
    int32_t status = 0;
    VeltoSDK_PerformMeasurement(g_no);
    VeltoSDK_PollingMeasurement(g_no, &status);
}

static void* MeasureAlongside(void* unused) {
    (void)unused;
    for (;;) Measure();
    return NULL;
}

static void* SendTheSignal(void* unused) {
    struct timespec pause;
    (void)unused;
    pause.tv_sec = 0;
    pause.tv_nsec = (long)(g_pauseUs * 1000ul);
    nanosleep(&pause, NULL);
    pthread_kill(g_main, SIGTERM);
    return NULL;
}

int main(int argc, char** argv) {
    struct sigaction action;
    pthread_t alongside;
    pthread_t sender;
    unsigned long seed;
    time_t until;
    if (argc < 3) return 2;
    seed = strtoul(argv[2], NULL, 10);
    /* A pause from the seed (a step of a linear congruential generator). */
    g_pauseUs = ((seed * 1103515245ul + 12345ul) >> 8) % 20001ul;
    snprintf(g_port.port_name, sizeof g_port.port_name, "%s", argv[1]);
    if (atexit(SearchAndDisconnect) != 0) return 2;
    action.sa_handler = &EndOnSignal;
    action.sa_flags = 0;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGTERM, &action, NULL) != 0) return 2;
    if (VeltoSDK_Connect(&g_port, &g_no) > VELTO_RET_WARNING) return 3;
    g_main = pthread_self();
    if (pthread_create(&alongside, NULL, &MeasureAlongside, NULL) != 0) return 2;
    if (pthread_create(&sender, NULL, &SendTheSignal, NULL) != 0) return 2;
    until = time(NULL) + 10;
    while (time(NULL) < until) Measure();
    return 4;
}
