// The Dorvo offline unit: the default maps of protocol versions 1 to 3 and
// the handlers of the Dorvo commands.  Each handler is the generic
// responder or recorder over the command's field declarations (the ranges
// a responder applies are those the class declares: -9992 for a value
// outside them or text without a number), or the shared body of another
// family of the same layout, under its Dorvo name.
//
// Keys:
//   custom index          "CDP_0_Custom1" .. "CDP_0_Custom14"  (-17..21)
//   display illuminants   "OCN_4_DispCondIll1" (0..12), "OCN_4_DispCondIll2" (0..13)
//   colour space, eq.     "OCN_5_DispCondColorSpace" (0..4), "OCN_6_DispCondEquation" (0..3)
//   function counters     "MTR_7_FuncTimes" + function number
//   default tolerances    "LMT_102_" + field name + data type ("LMT_102_UpperValueL0")
//   target tolerances     "STV_102_" + field name + target "-" data type
//                         ("STV_102_UpperEnableL7-0"; item E of targets 941
//                         to 949 with "-" before the target:
//                         "STV_102_UpperEnableE-945-0")
//   samples               "VAL_10_" / "VAL_100_" / "VAL_15_" + field name + sample
#pragma once

#include <string_view>

#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineTolerances.h"
#include "Offline/Jekra/Jekra2OfflineWork.h"
#include "Offline/OfflineStoredRecords.h"
#include "Offline/Nerro/Nerro3OfflineHandlers.h"
#include "Offline/OfflineMap.h"
#include "Offline/TestMeasurement.h"
#include "Sensor/Dorvo/DorvoCommands.h"
#include "Sensor/Layouts/ToleranceTableLayout.h"

// ----------------------------------------------------------- default maps
// Storage limits (1000 targets, 1700 samples), measurement area and
// geometry; the builder applies the geometry to the simulator right after.
inline constexpr DefaultEntry kDorvoStorageDefaults[] = {
    {"STV_1_SavedCountLimit", "1000"},
    {"VAL_1_SavedCountLimit", "1700"},
    {"MCN_2_MeasCondArea", "0"},
    {"MCN_3_MeasCondGeometry", "0"},
};

// The item words of the default tolerances, condition set 1 then set 2.
inline constexpr std::string_view kDorvoToleranceItemWords[] = {
    "L",   "A",   "B",   "C",     "H",     "X",     "Y",     "Z",     "SX",     "SY",       "E",   "CMC",  "E94",
    "E00", "MI",  "WIE", "YIE",   "YID",   "Opacity",
    "L_2", "A_2", "B_2", "C_2",   "H_2",   "X_2",   "Y_2",   "Z_2",   "SX_2",   "SY_2",     "E_2", "CMC_2", "E94_2",
    "E00_2", "MI_2", "WIE_2", "YIE_2", "YID_2", "BISO_2", "Opacity_2",
};

// The simulator reset (no gloss, no user calibration, geometry-bound data,
// single angle), the identity, storage, condition and stored-value blocks,
// then for data type 0 and 1 the default parametric factors and the
// default tolerance of the item words above (the items of the Dorvo tables
// and YIE, MI_2, YIE_2, BISO_2, which no handler reads).  From version 2: the
// auto-target threshold after the conditions and, after the data types,
// the selected default items, the traceability of the latest measurement
// (no gloss: table -1) and the white-calibration traceability records 0
// and 1.  The version texts of version 1 to 3 ("00"/"1", "10"/"2", "20"/"3").
void BuildDorvoOfflineDefaults(TestMeasurement& sim, OfflineMap& map, int version);
void BuildOfflineMap_DorvoDevice(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_DorvoDevice2(TestMeasurement& sim, OfflineMap& map);
void BuildOfflineMap_DorvoDevice3(TestMeasurement& sim, OfflineMap& map);

// ---------------------------------------------------------------- samples
// The saved count up to the first gap (the Lodrix VALG_1 layout); the limit
// "VAL_1_SavedCountLimit" must read this model's capacity, 1700.
template <class Command> void Offline_VALG_1_Dorvo1(OfflineMap& map, Command& c) {
    CountOfflineSamples(map, static_cast<std::uint16_t>(kDorvoSampleCount), c.SavedCount->value,
                        c.SavedCountLimit->value);
}

// ------------------------------------------------------ tolerance tables
// The default table and a target's table of one data type, the 140 item
// fields; the simulator and the last argument are not used (callers pass
// 0).  A responder reads an enable's low eight bits (0 or 1), a limit
// strictly within its item's range; the recorders write all 140 fields.
template <class Command>
void Offline_LMTG_102(const TestMeasurement& /*sim*/, const OfflineMap& map, Command& c, int /*unused*/) {
    ReadDefaultTablesOfDataType(map, c, kDorvo102DefaultTable);
}
template <class Command>
void Offline_LMTS_102(const TestMeasurement& /*sim*/, OfflineMap& map, const Command& c, int /*unused*/) {
    WriteDefaultTablesOfDataType(map, c, kDorvo102DefaultTable);
}
template <class Command>
void Offline_STVG_102(const TestMeasurement& /*sim*/, const OfflineMap& map, Command& c, int /*unused*/) {
    ReadTargetTablesOfDataType(map, c, kDorvo102TargetTable);
}
template <class Command>
void Offline_STVS_102(const TestMeasurement& /*sim*/, OfflineMap& map, const Command& c, int /*unused*/) {
    WriteTargetTablesOfDataType(map, c, kDorvo102TargetTable);
}

// --------------------------------------------------- custom index, display
// The fourteen custom codes and the two display illuminants within the
// codes the class declares; an absent key leaves its field 0.
template <class Command> void Offline_CDPG_0_Dorvo1(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c);
}
template <class Command> void Offline_OCNG_4_Dorvo1(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c);
}

// ----------------------------------------------------------------- samples
// A stored sample's two spectra (-9991 for none), and their recorder.
template <class Command> void Offline_VALG_100_Dorvo1(const OfflineMap& map, Command& c) {
    Offline_VALG_100_Dorvo2(map, c);
}
template <class Command> void Offline_VALS_100_Dorvo1(OfflineMap& map, const Command& c) { Offline_VALS_100(map, c); }
// The header with traceability of protocol 2: read from the "VAL_15_" keys
// (a sample without keys reads as zeros); recorded under the "VAL_15_" and
// the "VAL_10_" keys (no job link).
template <class Command>
void Offline_VALG_15_Dorvo2(const TestMeasurement& sim, const OfflineMap& map, Command& c, int unused) {
    Offline_VALG_15_Lodrix3(sim, map, c, unused);
}
template <class Command> void Offline_VALS_15_Dorvo2(OfflineMap& map, const Command& c) {
    Offline_VALS_15_Jekra3(map, c);
}

// ----------------------------------------------------------- target headers
// Target T's header with traceability from its "STV_80_" keys (no gloss
// table: "-1" only); a target without keys reads as zeros.  The last
// argument is unused (callers pass 0).
template <class Command>
void Offline_STVG_80_Dorvo2(const TestMeasurement& sim, const OfflineMap& map, Command& c, int unused) {
    Offline_STVG_80_Lodrix3(sim, map, c, unused);
}

// ------------------------------------------------ the senders' offline work
// One line per command of the DorvoDevice senders.  The calibration status
// is the simulator's (no handler); colour space and equation are the plain
// map rows; the counter of function F is "MTR_7_FuncTimes" + F.
#define DORVO1_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                           \
    OWN(STSG_4) OWN(OCNG_4) READ(OCNG_5) WRITE(OCNS_5) READ(OCNG_6) WRITE(OCNS_6)          \
    OWN(CDPG_0) OWN(CDPS_0) OWN(MTRG_7) WRITE_AT(MTRS_7, FuncNum)                          \
    OWN(VALG_10) OWN(VALS_10) OWN(VALG_100) OWN(VALS_100)                                  \
    OWN(LMTG_102) OWN(LMTS_102) OWN(STVG_102) OWN(STVS_102)                                \
    /* one line per group of commands, above this one */

#define DORVO1_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Dorvo_1_##CODE& command);
DORVO1_OFFLINE_WORK(DORVO1_OFFLINE_DECLARE, DORVO1_OFFLINE_DECLARE, DORVO1_OFFLINE_DECLARE, DORVO1_OFFLINE_DECLARE,
                    DORVO1_OFFLINE_DECLARE)
#undef DORVO1_OFFLINE_DECLARE

// One line per command of the DorvoDevice2 senders.  The auto target, the
// white-calibration table in use and the two checks are plain keys
// ("OCN_14_AutoTarget", "CDT_10_WhiteCalTable", "CDT_14_WhiteCalTable");
// the counter of function F is "MTR_7_FuncTimes" + F; a target's selection
// is "STV_106_IndexNo" + target, the defaults' "LMT_106_IndexNo".
#define DORVO2_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                          \
    READ(OCNG_14) WRITE(OCNS_14) READ(OCNG_15) WRITE(OCNS_15) OWN(UIXG_1) OWN(UIXS_1)     \
    OWN(MTRG_7) WRITE_AT(MTRS_7, FuncNum)                                                 \
    OWN(MSCG_15) READ(CDTG_10) WRITE(CDTS_10) OWN(CDTG_13) OWN(CDTS_13)                   \
    WRITE(CDTS_14) WRITE(CDTS_15)                                                         \
    OWN(STVG_106) OWN(STVS_106) OWN(LMTS_106)                                             \
    OWN(STVG_80) OWN(STVS_80) OWN(STVS_2) WRITE_AT(STVS_8, TargetNo)                      \
    OWN(VALG_15) OWN(VALS_15) OWN(VALG_100) OWN(VALS_10) OWN(VALS_100)                    \
    /* one line per group of commands, above this one */

#define DORVO2_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Dorvo_2_##CODE& command);
DORVO2_OFFLINE_WORK(DORVO2_OFFLINE_DECLARE, DORVO2_OFFLINE_DECLARE, DORVO2_OFFLINE_DECLARE, DORVO2_OFFLINE_DECLARE,
                    DORVO2_OFFLINE_DECLARE)
#undef DORVO2_OFFLINE_DECLARE
