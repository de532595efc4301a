/* Connects to a simulated Halvo, calibrates it, measures once and prints
 * the L*a*b* values (D65, 10-degree observer). For a real instrument, name
 * its port ("COM3" or "IP192.168.1.20") and leave the offline mode out. */
#include <stdio.h>
#include <time.h>

#include "VeltoSDK.h"

/* 0 is success, 1 success with a pending instrument warning. */
static int check(const char* call, int ret)
{
    if (ret > 1)
        fprintf(stderr, "%s: %d\n", call, ret);
    return ret <= 1;
}

/* Zero and white calibration; a model that measures gloss as well reports
 * the gloss calibration missing (status 2) and gets it too. */
static int calibrate(int no)
{
    int32_t status = 0;
    if (!check("VeltoSDK_PerformZeroCalibration", VeltoSDK_PerformZeroCalibration(no)) ||
        !check("VeltoSDK_PerformWhiteCalibration", VeltoSDK_PerformWhiteCalibration(no)) ||
        !check("VeltoSDK_GetCalibrationStatus", VeltoSDK_GetCalibrationStatus(no, &status)))
        return 0;
    return status != 2 ||
           check("VeltoSDK_PerformGlossCalibration", VeltoSDK_PerformGlossCalibration(no));
}

/* Polls until the measurement has finished; each poll is one exchange with
 * the instrument, which paces the loop. */
static int wait_for_measurement(int no)
{
    time_t deadline = time(NULL) + 30;
    int32_t status = VELTO_MEASUREMENT_RUNNING;
    while (check("VeltoSDK_PollingMeasurement", VeltoSDK_PollingMeasurement(no, &status))) {
        if (status == VELTO_MEASUREMENT_IDLE)
            return 1;
        if (time(NULL) > deadline) {
            fprintf(stderr, "the measurement did not finish within 30 s\n");
            return 0;
        }
    }
    return 0;
}

int main(void)
{
    VeltoPortInfo port = {"Halvo_1"};
    VeltoColorCond cond = {VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB};
    double lab[39] = {0};  /* a read fills up to 39 values; colour needs three */
    int no = -1;
    int ok;

    VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);  /* the simulator instead of hardware */
    if (!check("VeltoSDK_Connect", VeltoSDK_Connect(&port, &no)))
        return 1;
    ok = calibrate(no) &&
         check("VeltoSDK_PerformMeasurement", VeltoSDK_PerformMeasurement(no)) &&
         wait_for_measurement(no) &&
         check("VeltoSDK_ReadLatestDataColor", VeltoSDK_ReadLatestDataColor(no, 1, &cond, lab));
    if (ok)
        printf("L* = %.2f  a* = %.2f  b* = %.2f\n", lab[0], lab[1], lab[2]);
    ok = check("VeltoSDK_Disconnect", VeltoSDK_Disconnect(no)) && ok;
    return ok ? 0 : 1;
}
