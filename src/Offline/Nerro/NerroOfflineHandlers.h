// The Nerro protocol-1 offline unit: the handlers of the custom-index,
// white-calibration-data, instrument-mode, measurement-mode, SMC and
// latest-data commands, and the offline work of every command the
// NerroDevice senders pass on.
//
// The handlers are written over the field layout, not over one command
// class: any command with the same fields (the Pavor, Lodrix, Jekra, Dorvo,
// Brask and Tavik classes of these layouts) calls them as it stands:
//     Offline_CDTG_1_Nerro1(map, pavorCommand);
// They keep no state, never log and change the map only after all their
// checks have passed.  A map value that is not a number of the type read,
// or one outside its field's range, throws
// VeltoSensorCommandArgumentException (-9992); a refused condition
// combination throws VeltoException -9964.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Offline/Halvo/Halvo3OfflineSettings.h"
#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineTolerances.h"
#include "Offline/Nerro/NerroOfflineDefaults.h"
#include "Offline/OfflineCalibrationChecks.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineTargetRecords.h"
#include "Sensor/Nerro/Nerro1Commands.h"

// ------------------------------------------------ the layout-level bodies
namespace nerro_offline {

// "CDT_1_WhiteCalData" + area + "-" + data type.
std::string WhiteCalDataKey(std::uint16_t area, std::uint16_t dataType);

// The two index fields of a calibration data set by send position (fields
// 0 and 1: area and data type in this layout, measurement type and area in
// the Pavor one), so that one body serves both with the key form it writes.
template <class Command>
std::uint16_t DataSetIndex(const Command& c, std::size_t position) {
    const auto* field = dynamic_cast<const Param_t<std::uint16_t>*>(c.GetIdBlock()->SendParams().at(position).get());
    if (field == nullptr) throw VeltoSensorCommandArgumentException();
    return field->value;
}
template <class Command>
std::string WhiteCalDataKeyOf(const Command& c) {
    return WhiteCalDataKey(DataSetIndex(c, 0), DataSetIndex(c, 1));
}
template <class Command>
std::string UserCalDataKeyOf(const Command& c) {
    return IndexKey("UDT_3_UserCalData", {DataSetIndex(c, 0), DataSetIndex(c, 1)});
}

// Instrument mode m: m = 1 is refused while the measurement mode is 3 (1
// on a simulator without gloss) and switches a pending SMC off; then
// "DEV_19_InstrumentMode" := m.
void RecordInstrumentMode(const TestMeasurement& sim, OfflineMap& map, std::uint16_t mode);
// Measurement mode m: 3 is refused under instrument mode 1 or UV setting
// 3; "MCN_4_MeasCondMode" := m; modes 2 and 3 switch SMC off; the simulator
// follows the mode.
void RecordMeasurementMode(TestMeasurement& sim, OfflineMap& map, std::uint16_t mode);
// SMC switch s: switching on is refused under instrument mode 1 and
// measurement modes 2 and 3 (1 and 2 on a simulator without gloss).
void RecordSmc(const TestMeasurement& sim, OfflineMap& map, std::uint16_t smc);
// The simulator's latest measurement: gloss (0..400), then the two spectra
// (39 values each, 0..300) of the simulator's data types sci and sce, each
// with its own variation factor.  The gloss is stored when a spectrum is
// refused; without spectrum types (nullopt) the spectra are refused.
struct SpectrumTypes {
    int sci;
    int sce;
};
// The gloss step alone: data type 0 varied, 0..400 (-9992 otherwise, gloss
// unchanged).
void ReadGloss(const TestMeasurement& sim, float& gloss);
void ReadLatestData(const TestMeasurement& sim, float& gloss, std::vector<float>& ref1, std::vector<float>& ref2,
                    std::optional<SpectrumTypes> types = SpectrumTypes{1, 2});
// One simulated spectrum of a data type into a reply list: as many values
// as the list holds, each within bounds (-9992 otherwise, the list
// unchanged).  middlePart takes the simulator's text without its first and
// last four values (the 31 values of 400 to 700 nm).
void ReadSpectrum(const TestMeasurement& sim, int dataType, std::vector<float>& out, bool middlePart = false,
                  SimRange bounds = Sim(0, 300));

}  // namespace nerro_offline

// ------------------------------------------------------------ the handlers
// Custom1 .. Custom14 from "CDP_0_Custom<k>", each -32..29.
template <class Command>
void Offline_CDPG_0_Nerro1(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c);
}

// The 39 white calibration values of an area and data type, all checked
// (count, 50..150) before any is stored.
template <class Command>
void Offline_CDTG_1_Nerro1(const OfflineMap& map, Command& c) {
    ReadOfflineField(map, nerro_offline::WhiteCalDataKeyOf(c), *c.WhiteCalData);
}

// Stores the values (six decimals each, "@"-joined); the white calibration
// of the current area (not the command's) is then to be redone.
template <class Command>
void Offline_CDTS_1_Nerro1(OfflineMap& map, const Command& c) {
    WriteOfflineField(map, nerro_offline::WhiteCalDataKeyOf(c), *c.WhiteCalData);
    ResetOfflineWhiteCalStatus(map);
}

template <class Command>
void Offline_DEVS_19_Nerro1(const TestMeasurement& sim, OfflineMap& map, const Command& c) {
    nerro_offline::RecordInstrumentMode(sim, map, c.InstrumentMode->value);
}

template <class Command>
void Offline_MCNS_4(TestMeasurement& sim, OfflineMap& map, const Command& c) {
    nerro_offline::RecordMeasurementMode(sim, map, c.MeasCondMode->value);
}

template <class Command>
void Offline_MCNS_20_Nerro1(const TestMeasurement& sim, OfflineMap& map, const Command& c) {
    nerro_offline::RecordSmc(sim, map, c.SMC->value);
}

template <class Command>
void Offline_MSCG_100_Nerro1(const TestMeasurement& sim, const OfflineMap& /*map*/, Command& c) {
    nerro_offline::ReadLatestData(sim, c.Gloss->value, c.Ref1->values, c.Ref2->values);
}

// ------------------------------- user calibration, settings and lamp checks
// "UDT_3_UserCalData" + area + "-" + data type: the 39 values, all checked
// (count, 50..150) before any is stored; a write marks the user
// calibration of the current area (not the command's) as not done.
template <class Command>
void Offline_UDTG_3_Nerro1(const OfflineMap& map, Command& c) {
    ReadOfflineField(map, nerro_offline::UserCalDataKeyOf(c), *c.UserCalData);
}
template <class Command>
void Offline_UDTS_3_Nerro1(OfflineMap& map, const Command& c) {
    WriteOfflineField(map, nerro_offline::UserCalDataKeyOf(c), *c.UserCalData);
    ResetOfflineUserCalStatus(map);
}

// The zero-calibration skip lives under a key of its own name, not the
// field's ("CLS_7_ZeroCalSkip").
inline constexpr std::string_view kNerroZeroCalSkipKey = "CLS_7_ZeroCalibrationSkip";

// The reference counts of a lamp check: every count 10000, the count of the
// list kept; the map is not consulted.
template <class Command>
void Offline_cget_9_Nerro1(Command& c) {
    Offline_cget_9(c);
}
// The counts read after a check measurement: simulated lamp counts, as a
// cmes_0 reply gets them.
template <class Command>
void Offline_cmdr_2(OfflineMap& map, Command& c) {
    FillOfflineReferenceCounts(map, c.countRef->values);
}

// ---------------------------------------------------------------- counters
// The three counter groups, one key per field ("MTR_4_MeasTimes"): a
// responder fills the fields whose keys are present (each 0..2147483647,
// else -9992), a recorder writes every key of the group.  They serve every
// class with these fields (the Lodrix and Quibra MTR_5 and MTR_6 classes).
template <class Command>
void Offline_MTRG_4_Nerro1(const OfflineMap& map, Command& c) { RespondFromOfflineMap(map, c); }
template <class Command>
void Offline_MTRS_4_Nerro1(OfflineMap& map, const Command& c) { RecordToOfflineMap(map, c); }
template <class Command>
void Offline_MTRG_5_Nerro1(const OfflineMap& map, Command& c) { Offline_MTRG_5(map, c); }
template <class Command>
void Offline_MTRS_5_Nerro1(OfflineMap& map, const Command& c) { RecordToOfflineMap(map, c); }
template <class Command>
void Offline_MTRG_6_Nerro1(const OfflineMap& map, Command& c) { Offline_MTRG_6(map, c); }
template <class Command>
void Offline_MTRS_6_Nerro1(OfflineMap& map, const Command& c) { RecordToOfflineMap(map, c); }

// ---------------------------------------------------------------- targets
// Target T's keys end in T; those of a target's data type D in T "-" D.
// The responders take the ranges of the command's field declarations.
template <class Command>
void Offline_STVG_2_Nerro1(const OfflineMap& map, Command& c) {
    RespondFromOfflineMapAt(map, c, *c.TargetNo);
}
template <class Command>
void Offline_STVG_4_Nerro1(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, IndexSuffix({c.TargetNo->value, c.DataType->value}));
}
template <class Command>
void Offline_STVG_100_Nerro1(const OfflineMap& map, Command& c) {
    RespondFromOfflineMapAt(map, c, *c.TargetNo);
}
template <class Command>
void Offline_STVS_4_Nerro1(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c, IndexSuffix({c.TargetNo->value, c.DataType->value}),
                       {c.TargetNo.get(), c.DataType.get()});
}
template <class Command>
void Offline_STVS_100_Nerro1(OfflineMap& map, const Command& c) {
    RecordToOfflineMapAt(map, c, *c.TargetNo);
}

namespace nerro_offline {
// The saved count of targets 1 to "STV_1_SavedCountLimit" (read leniently):
// a target counts when it has a header and reference data (spectra, or
// colour values in the Nerro or the Jekra key form); a header without
// either loses its "STV_2_InputAttr" entry.  More than 1000 saved, or a
// limit above 1000: -9992.
void CountSavedTargets(OfflineMap& map, std::uint16_t& savedCount, std::uint16_t& savedCountLimit);
}  // namespace nerro_offline

template <class Command>
void Offline_STVG_1_Nerro1(OfflineMap& map, Command& c) {
    nerro_offline::CountSavedTargets(map, c.SavedCount->value, c.SavedCountLimit->value);
}

// ------------------------------------------- factors and tolerance tables
// Default factors: "LMT_101_ParametricCMC" (2 factors), "..DE94", "..DE00"
// (3 each), then the data type D, the factors joined with "@", each read
// in single precision within 0.01 and 9.99.  The Lodrix protocol-1 classes
// share them.
// The factor lists of a 101 command under their keys + suffix: CMC, CIE
// 1994, CIEDE2000, and the special CIE 1994 variant where the class carries
// it (Brask), each 0.01..9.99.
template <class Command> void ReadFactorLists(const OfflineMap& map, Command& c, const std::string& suffix) {
    for (ParamArray_t<float>* list : {c.ParametricCMC.get(), c.ParametricDE94.get(), c.ParametricDE00.get()})
        ReadFactors(map, c, *list, suffix);
    if constexpr (requires { c.ParametricDE94_special; }) ReadFactors(map, c, *c.ParametricDE94_special, suffix);
}
template <class Command>
void Offline_LMTG_101_Nerro1(const OfflineMap& map, Command& c) {
    ReadFactorLists(map, c, UShortToString(c.DataType->value));
}
template <class Command>
void Offline_LMTS_101_Nerro1(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c, UShortToString(c.DataType->value), {c.DataType.get()});
}
// A target's factors, keys ending in T D "-" ("STV_101_ParametricCMC9410-").
template <class Command>
void Offline_STVG_101_Jekra3(const OfflineMap& map, Command& c) {
    ReadFactorLists(map, c, TwoNumberSuffix(c.TargetNo->value, c.DataType->value));
}
template <class Command>
void Offline_STVS_101_Jekra3(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c, TwoNumberSuffix(c.TargetNo->value, c.DataType->value),
                       {c.TargetNo.get(), c.DataType.get()});
}
// The default table of data type D: "LMT_102_" + field name + D.  A
// target's table: "STV_102_" + field name + T "-" D, item E of condition
// set 0 with "-" before targets 941 to 949 ("STV_102_UpperValueE-941-0").
// Responders check each value through the item's range, enables through
// their low eight bits; recorders write all 256 keys.
template <class Command>
void Offline_LMTG_102_Nerro1(const TestMeasurement& /*sim*/, const OfflineMap& map, Command& c) {
    ReadDefaultTablesOfDataType(map, c, kNerro1DefaultTable);
}
template <class Command>
void Offline_LMTS_102_Nerro1(const TestMeasurement& /*sim*/, OfflineMap& map, const Command& c) {
    WriteDefaultTablesOfDataType(map, c, kNerro1DefaultTable);
}
template <class Command>
void Offline_STVG_102_Nerro1(const OfflineMap& map, Command& c) {
    ReadTargetTablesOfDataType(map, c, kNerro1TargetTable);
}
template <class Command>
void Offline_STVS_102_Nerro1(OfflineMap& map, const Command& c) {
    WriteTargetTablesOfDataType(map, c, kNerro1TargetTable);
}

// ------------------------------------------------ the senders' offline work
// One line per command, as HALVO1_OFFLINE_WORK:
//   READ(code), WRITE(code), READ_AT(code, field), WRITE_AT(code, field),
//   OWN(code) (its body in NerroOfflineWork.cpp).
#define NERRO1_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                                  \
    /* calibration and measurement */                                                              \
    OWN(CALB_0) OWN(MEAS_0) OWN(MSCG_100) OWN(gget_14)                                            \
    /* measurement conditions */                                                                   \
    READ(MCNG_3) OWN(MCNS_3) READ(MCNG_4) OWN(MCNS_4) READ(MCNG_19) WRITE(MCNS_19)                \
    READ(MCNG_20) OWN(MCNS_20) READ(MCNG_21) WRITE(MCNS_21) READ(MCNG_22) WRITE(MCNS_22)          \
    /* calibration data and custom index */                                                        \
    READ(CDTG_0) READ(CDTG_2) READ_AT(CDTG_3, MeasCondArea) OWN(CDTG_1) OWN(CDTS_1)               \
    WRITE(UDTS_2) OWN(CDPG_0)                                                                      \
    /* instrument settings */                                                                      \
    READ(DEVG_19) OWN(DEVS_19) READ(DEVG_9) OWN(CLSG_7) OWN(DEVG_13)                               \
    /* calibration data, settings, lamp checks and counters of the device operations */           \
    WRITE(CDTS_0) WRITE(CDTS_2) OWN(CDTS_3) OWN(UDTG_2) OWN(UDTS_3) OWN(UDTG_3)                   \
    WRITE(DEVS_9) OWN(CLSS_7) WRITE_AT(DEVS_13, FuncID) WRITE(DEVS_18) OWN(DEVG_18)               \
    OWN(cget_9) OWN(cmes_0) OWN(cmdr_2) OWN(STSG_1)                                                \
    WRITE(MTRS_3) OWN(MTRG_4) OWN(MTRS_4) OWN(MTRG_5) OWN(MTRS_5) OWN(MTRG_6) OWN(MTRS_6)        \
    OWN(MTRG_7)                                                                                    \
    /* counters and targets */                                                                     \
    READ(MTRG_3) WRITE_AT(MTRS_7, FuncNum) OWN(MTRG_8) OWN(MTRS_8) READ_AT(STVG_8, TargetNo)      \
    WRITE_AT(STVS_8, TargetNo) WRITE(OCNS_1) OWN(STVS_104) OWN(STVG_105) OWN(CDPS_0)             \
    OWN(STVG_1) OWN(STVG_9) OWN(D1DE_2) OWN(STVG_2) OWN(STVS_2) OWN(STVG_4) OWN(STVS_4)          \
    OWN(STVG_100) OWN(STVS_100)                                                                    \
    /* factors and tolerance tables */                                                             \
    OWN(STVG_101) OWN(STVS_101) OWN(LMTG_101) OWN(LMTS_101)                                        \
    OWN(STVG_102) OWN(STVS_102) OWN(LMTG_102) OWN(LMTS_102)                                        \
    /* samples and jobs (NerroOfflineSamples.cpp, NerroOfflineJobs.cpp) */                        \
    OWN(VALG_1) OWN(VALG_10) OWN(VALG_12) OWN(VALG_100) OWN(VALS_10) OWN(VALS_12) OWN(VALS_100)   \
    OWN(D1DE_0) WRITE(JOBS_6) OWN(JOBG_0) OWN(JOBS_0) OWN(JOBG_1) OWN(JOBG_2) OWN(JOBS_2)          \
    OWN(JOBG_3) OWN(JOBS_3) OWN(JOBG_4) OWN(JOBS_4) OWN(JOBG_5) OWN(JOBS_5)                        \
    /* one line per group of commands, above this one */

#define NERRO1_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Nerro_1_##CODE& command);
NERRO1_OFFLINE_WORK(NERRO1_OFFLINE_DECLARE, NERRO1_OFFLINE_DECLARE, NERRO1_OFFLINE_DECLARE, NERRO1_OFFLINE_DECLARE,
                    NERRO1_OFFLINE_DECLARE)
#undef NERRO1_OFFLINE_DECLARE
