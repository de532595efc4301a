/* An application in C whose first statement registers an exit handler that
 * disconnects the simulated instrument main connected: the handler runs
 * while the process ends, after main has returned, and the library's calls
 * still work there (a number already gone answers 100).
 * Exit 0 when every step succeeded, else the number of the failed step
 * (2 and above; 1 is the sanitizers' code). */
#include <stdio.h>
#include <stdlib.h>

#include "VeltoSDK.h"

static int g_no = -1;

static void Fail(int step, const char* function, int code) {
    fprintf(stderr, "exit_handler_calls: %s returned %d\n", function, code);
    fflush(stderr);
    _Exit(step);
}

static void cleanup(void) {
    int code;
    int warning = 0;
    if (g_no < 0) return;
    code = VeltoSDK_GetWarning(g_no, &warning);
    if (code != VELTO_RET_OK) Fail(10, "VeltoSDK_GetWarning", code);
    code = VeltoSDK_Disconnect(g_no);
    if (code != VELTO_RET_OK) Fail(11, "VeltoSDK_Disconnect", code);
    code = VeltoSDK_Disconnect(g_no);
    if (code != VELTO_RET_CONNECTION_ERROR) Fail(12, "VeltoSDK_Disconnect (a number already gone)", code);
    code = VeltoSDK_GetWarning(g_no, &warning);
    if (code != VELTO_RET_CONNECTION_ERROR) Fail(13, "VeltoSDK_GetWarning (a number already gone)", code);
}

int main(void) {
    VeltoPortInfo port = {{0}};
    int no = -1;
    int code;
    if (atexit(cleanup) != 0) return 4;
    code = VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);
    if (code != VELTO_RET_OK) Fail(2, "VeltoSDK_SetOfflineMode", code);
    snprintf(port.port_name, sizeof port.port_name, "%s", "Halvo_1");
    code = VeltoSDK_Connect(&port, &no);
    if (code != VELTO_RET_OK) Fail(3, "VeltoSDK_Connect", code);
    g_no = no;
    return 0;
}
