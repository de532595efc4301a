// The measurement-mode recorder, the protocol-2 spectrum table and the
// offline work of each Lodrix_1_ and Lodrix_2_ sender: the plain map readers
// and writers generated from the lists in LodrixOfflineHandlers.h, and the
// commands that drive the simulator or call a named handler.
#include "Errors/VeltoException.h"
#include "Offline/Halvo/Halvo3OfflineSettings.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Lodrix/LodrixOfflineHandlers.h"

namespace lodrix_offline {

namespace {
[[noreturn]] void ThrowConflict() { throw VeltoException(VELTO_ERROR_CONDITION_CONFLICT); }
// True when the map holds key with exactly this text (read without
// inserting an absent key).
bool HoldsText(const OfflineMap& map, std::string_view key, std::string_view text) {
    const std::string* value = FindOfflineValue(map, key);
    return value != nullptr && *value == text;
}
}  // namespace

void RecordMeasurementMode(TestMeasurement& sim, OfflineMap& map, std::uint16_t mode) {
    if (mode == 1 && OfflineModeIs(map, "DEV_19_InstrumentMode", 1)) ThrowConflict();
    if (mode == 1 && OfflineModeIs(map, "MCN_19_MeasCondUV", 3)) ThrowConflict();
    OfflineIndex(map, "MCN_4_MeasCondMode") = UShortToString(mode);
    if (mode == 1 && OfflineModeIs(map, "MCN_20_SMC", 1)) {
        std::string& smc = OfflineIndex(map, "MCN_20_SMC");
        smc.clear();  // (one character written as such: no string copy)
        smc.push_back('0');
    }
    sim.MeasurementMode = mode == 1 ? 3 : 1;
}

// UV code -> the data types of Ref1 and Ref2; -1 (an empty text) for a code
// without a row.
SpectrumTypes Protocol2SpectrumTypes(std::uint16_t uv) {
    if (uv > 2) return {-1, -1};
    const int ref1 = 10 + 2 * uv;
    return {ref1, ref1 + 1};
}

SpectrumTypes Protocol3SpectrumTypes(const OfflineMap& map, std::uint16_t uv) {
    if (uv != 3) return Protocol2SpectrumTypes(uv);
    if (HoldsText(map, "MCN_3_MeasCondGeometry", "1")) return {11, 13};
    return {10, 12};
}

void RecordUvSetting3(OfflineMap& map, std::uint16_t uv) {
    if (uv == 3 && (HoldsText(map, "MCN_3_MeasCondGeometry", "2") || HoldsText(map, "MCN_4_MeasCondMode", "1")))
        ThrowConflict();
    OfflineIndex(map, "MCN_19_MeasCondUV") = UShortToString(uv);
}

}  // namespace lodrix_offline

#define LODRIX1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Lodrix_1_##CODE)
#define OFFLINE_WORK_CLASS(CODE) Lodrix_1_##CODE
HALVO_OFFLINE_PLAIN_ROWS(LODRIX1_OFFLINE_WORK)

// ------------------------------------------ calibration, status, latest data
LODRIX1_WORK(CALB_0) { RunOfflineCalibration(c, cmd.CalibrationType->value); }

// Simulator state -> instrument status code (white or user calibration
// missing 1, done 3); the gloss state has no Lodrix code and leaves the
// reply's 0.
LODRIX1_WORK(STSG_4) {
    switch (c.sim.GetCalibrationStatus(c.map)) {
    case OFFLINE_CAL_WHITE_MISSING:
    case OFFLINE_CAL_USER_MISSING: cmd.CalibrationStatus->value = 1; break;
    case OFFLINE_CAL_DONE: cmd.CalibrationStatus->value = 3; break;
    default: break;
    }
}

LODRIX1_WORK(STSG_6) {
    ServeOfflineCalibrationDate(c.map, cmd, GetOfflineZeroCalibrationDate, VELTO_ERROR_NO_ZERO_CALIBRATION);
}
LODRIX1_WORK(MSCG_100) { Offline_MSCG_100_Lodrix1(c.sim, c.map, cmd); }
LODRIX1_WORK(VALG_1) { Offline_VALG_1_Nerro1(c.map, cmd); }

// ------------------------------------------------------- measurement mode
LODRIX1_WORK(MCNS_4) { Offline_MCNS_4_Lodrix1(c.sim, c.map, cmd); }

// ---------------------------------------------------------------- counters
LODRIX1_WORK(MTRG_5) { Offline_MTRG_5_Nerro1(c.map, cmd); }
LODRIX1_WORK(MTRS_5) { Offline_MTRS_5_Nerro1(c.map, cmd); }
LODRIX1_WORK(MTRG_6) { Offline_MTRG_6_Nerro1(c.map, cmd); }
LODRIX1_WORK(MTRS_6) { Offline_MTRS_6_Nerro1(c.map, cmd); }
LODRIX1_WORK(MTRG_7) { Offline_MTRG_7(c.map, cmd); }
LODRIX1_WORK(MTRG_8) { Offline_MTRG_8(c.map, cmd); }
LODRIX1_WORK(MTRS_8) { Offline_MTRS_8(c.map, cmd); }

// ------------------------------------------------------------- protocol 2
#define LODRIX2_WORK(CODE) HALVO_OFFLINE_WORK_OF(Lodrix_2_##CODE)
#undef OFFLINE_WORK_CLASS
#define OFFLINE_WORK_CLASS(CODE) Lodrix_2_##CODE
HALVO_OFFLINE_PLAIN_ROWS(LODRIX2_OFFLINE_WORK)

// The UV code as decimal text under "MCN_19_MeasCondUV".
LODRIX2_WORK(MCNS_19) { OfflineIndex(c.map, "MCN_19_MeasCondUV") = UShortToString(cmd.MeasCondUV->value); }
LODRIX2_WORK(MSCG_100) { Offline_MSCG_100_Lodrix2(c.sim, c.map, cmd); }
