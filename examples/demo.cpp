// Demo: drives a simulated Halvo through the C interface: offline mode,
// connect, zero and white calibration, one measurement, the spectrum and
// its L*a*b* values (D65, 10-degree observer), disconnect.
#include <cstdio>
#include <cstring>

#include "VeltoSDK.h"

namespace {

// Prints the failing call and its return code; true when the call succeeded
// (a pending warning counts as success).
bool Check(const char* call, int ret) {
    if (ret == VELTO_RET_OK || ret == VELTO_RET_WARNING) return true;
    std::printf("%s failed: %d\n", call, ret);
    return false;
}

int Run(int no) {
    VeltoInstrumentInfo info{};
    if (!Check("VeltoSDK_GetInstrumentInfo", VeltoSDK_GetInstrumentInfo(no, &info))) return 1;
    std::printf("Instrument %.32s, serial %d, firmware %d.%d.%d, %d values from %d to %d nm\n", info.InstrumentName,
                info.SerialNo, info.VersionMajor, info.VersionMinor, info.VersionFree, info.DataSize,
                info.WaveLengthStart, info.WaveLengthEnd);

    if (!Check("VeltoSDK_PerformZeroCalibration", VeltoSDK_PerformZeroCalibration(no))) return 1;
    if (!Check("VeltoSDK_PerformWhiteCalibration", VeltoSDK_PerformWhiteCalibration(no))) return 1;
    int32_t status = 0;
    if (!Check("VeltoSDK_GetCalibrationStatus", VeltoSDK_GetCalibrationStatus(no, &status))) return 1;
    std::printf("Calibration status: %d\n", status);
    // The simulated instrument measures colour and gloss; it wants a gloss
    // calibration before it measures.
    if (status == 2 && !Check("VeltoSDK_PerformGlossCalibration", VeltoSDK_PerformGlossCalibration(no))) return 1;

    if (!Check("VeltoSDK_PerformMeasurement", VeltoSDK_PerformMeasurement(no))) return 1;
    int32_t measuring = 1;
    for (int poll = 0; poll < 100 && measuring != 0; ++poll)
        if (!Check("VeltoSDK_PollingMeasurement", VeltoSDK_PollingMeasurement(no, &measuring))) return 1;
    if (measuring != 0) {
        std::puts("The measurement did not finish");
        return 1;
    }

    double spectrum[39] = {};
    if (!Check("VeltoSDK_ReadLatestDataSpec", VeltoSDK_ReadLatestDataSpec(no, 1, spectrum))) return 1;
    std::puts("Spectral reflectance (%):");
    const int count = info.DataSize > 0 && info.DataSize <= 39 ? info.DataSize : 39;
    const int pitch = info.WaveLengthPitch > 0 ? info.WaveLengthPitch : 10;
    for (int i = 0; i < count; ++i) std::printf("  %3d nm  %7.3f\n", info.WaveLengthStart + i * pitch, spectrum[i]);

    const VeltoColorCond cond{VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB};
    double lab[39] = {};
    if (!Check("VeltoSDK_ReadLatestDataColor", VeltoSDK_ReadLatestDataColor(no, 1, &cond, lab))) return 1;
    std::printf("L*a*b* (D65, 10 degrees): L* = %.2f  a* = %.2f  b* = %.2f\n", lab[0], lab[1], lab[2]);
    return 0;
}

}  // namespace

int main() {
    VeltoVersion version{};
    if (!Check("VeltoSDK_GetSDKVersion", VeltoSDK_GetSDKVersion(&version))) return 1;
    std::printf("Velto SDK %d.%d.%d\n", version.major, version.minor, version.free);

    if (!Check("VeltoSDK_SetOfflineMode", VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE))) return 1;
    VeltoPortInfo port{};
    std::strncpy(port.port_name, "Halvo_1", sizeof port.port_name - 1);
    int no = -1;
    if (!Check("VeltoSDK_Connect", VeltoSDK_Connect(&port, &no))) return 1;
    std::printf("Connected to the simulated %s as instrument %d\n", port.port_name, no);

    const int result = Run(no);
    if (!Check("VeltoSDK_Disconnect", VeltoSDK_Disconnect(no))) return 1;
    std::puts(result == 0 ? "Disconnected." : "Disconnected after a failure.");
    return result;
}
