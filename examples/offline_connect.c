/* Connects to a simulated Halvo, calibrates it and disconnects. */
#include <stdio.h>

#include "VeltoSDK.h"

/* 0 is success, 1 success with a pending instrument warning. */
static int check(const char* call, int ret)
{
    if (ret > 1)
        fprintf(stderr, "%s: %d\n", call, ret);
    return ret <= 1;
}

int main(void)
{
    VeltoPortInfo port = {"Halvo_1"};           /* online: "COM3" or "IP127.0.0.1" */
    int no = -1;
    int ok;

    VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);  /* simulator instead of hardware */
    if (!check("VeltoSDK_Connect", VeltoSDK_Connect(&port, &no)))
        return 1;
    ok = check("VeltoSDK_PerformZeroCalibration", VeltoSDK_PerformZeroCalibration(no)) &&
         check("VeltoSDK_PerformWhiteCalibration", VeltoSDK_PerformWhiteCalibration(no));
    /* measure, poll, read the spectrum or colour, ... see examples/demo.cpp */
    ok = check("VeltoSDK_Disconnect", VeltoSDK_Disconnect(no)) && ok;
    return ok ? 0 : 1;
}
