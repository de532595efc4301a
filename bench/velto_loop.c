/* The library's own loop of the readings that `velto measure` takes, as an
 * application written in C takes them: connect a simulated model,
 * calibrate, then each reading as the hand-written C cycle of velto.hpp's
 * benchmark gets it (start, poll until idle, load the reading, copy each
 * data type it holds: found on the first reading) with its XYZ and L*a*b*
 * (D65, 10-degree observer); disconnect. bench_velto_tool times it beside
 * velto.
 *   velto_loop MODEL COUNT */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "VeltoSDK.h"

int main(int argc, char** argv) {
    VeltoPortInfo port;
    VeltoInstrumentInfo info;
    double spectra[18][39], xyz[3], lab[3], sum = 0;
    int held[18], types = 0, no = -1, i, t, n;
    int32_t status = 0;
    if (argc != 3 || strlen(argv[1]) >= sizeof port.port_name) {
        fprintf(stderr, "usage: velto_loop MODEL COUNT\n");
        return 2;
    }
    memset(&port, 0, sizeof port);
    strcpy(port.port_name, argv[1]);
    n = atoi(argv[2]);
    VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);
    if (VeltoSDK_Connect(&port, &no) > VELTO_RET_WARNING || VeltoSDK_GetInstrumentInfo(no, &info) > VELTO_RET_WARNING)
        return 3;
    if (VeltoSDK_PerformZeroCalibration(no) > VELTO_RET_WARNING || VeltoSDK_PerformWhiteCalibration(no) > VELTO_RET_WARNING ||
        VeltoSDK_GetCalibrationStatus(no, &status) > VELTO_RET_WARNING ||
        (status == 2 && VeltoSDK_PerformGlossCalibration(no) > VELTO_RET_WARNING))
        return 3;
    for (i = 0; i < n; ++i) {
        int32_t running = VELTO_MEASUREMENT_RUNNING;
        if (VeltoSDK_PerformMeasurement(no) > VELTO_RET_WARNING) return 3;
        while (running != VELTO_MEASUREMENT_IDLE)
            if (VeltoSDK_PollingMeasurement(no, &running) > VELTO_RET_WARNING) return 3;
        if (VeltoSDK_LoadLatestData(no) > VELTO_RET_WARNING) return 3;
        if (i == 0) {
            for (t = 0; t < 18; ++t)
                if (VeltoSDK_GetLatestDataSpec(no, t, spectra[t]) == VELTO_RET_OK) held[types++] = t;
        } else {
            for (t = 0; t < types; ++t)
                if (VeltoSDK_GetLatestDataSpec(no, held[t], spectra[held[t]]) != VELTO_RET_OK) return 3;
        }
        if (VeltoSDK_CalculateColor(VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_XYZ,
                                    info.WaveLengthStart, info.WaveLengthEnd, spectra[1], xyz) != VELTO_RET_OK ||
            VeltoSDK_CalculateColor(VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB,
                                    info.WaveLengthStart, info.WaveLengthEnd, spectra[1], lab) != VELTO_RET_OK)
            return 3;
        sum += xyz[1] + lab[0];
    }
    VeltoSDK_Disconnect(no);
    return sum < 0 ? 1 : 0;
}
