// The Halvo protocol-1 offline unit: the default state of a simulated Halvo
// and the offline work of every command the Halvo senders pass on.
//
// Two layers:
//  - the named handlers (Offline_<code>_<variant>...), free functions on the
//    device's offline map and a command object: responders fill reply
//    fields from the map, recorders write sent fields into it, erasers
//    remove a record's keys;
//  - HalvoOffline(context, command): one overload per command, the offline
//    work its sender runs (a plain map read or write, a named handler or a
//    simulator step).  The senders call it unqualified, so an overload
//    declared anywhere before the sender is instantiated is found.
//
// Handlers never log, keep no state and take no lock.  A value outside its
// field's range, a list of the wrong count or a text longer than its field
// throws VeltoSensorCommandArgumentException (-9992) at the first failing
// field; fields stored before it keep their new values.  A key that is
// absent leaves its field as the command holds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineCustomIndex.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineSampleRecords.h"
#include "Offline/OfflineTargetRecords.h"
#include "Offline/OfflineWorkRows.h"
#include "Offline/TestMeasurement.h"
#include "Sensor/Halvo/Halvo1Commands.h"

// What the offline work of one command may touch: the device's map and its
// simulator (the context every family's offline work shares).
using HalvoOfflineContext = OfflineContext;

// Writes the default state of a simulated Halvo into a cleared map and puts
// the simulator into its starting state.
void BuildOfflineMap_HalvoDevice(TestMeasurement& sim, OfflineMap& map);

// Reads a list of single-precision values from `key`, each compared in
// float with [lo, hi]; a count other than the field's or a value outside
// throws VeltoSensorCommandArgumentException, an absent key leaves the field.
void ReadFloatList(const OfflineMap& map, std::string_view key, ParamArray_t<float>& field, float lo, float hi);
// A list of parametric factors (0.01 to 9.99) from the field's own key,
// followed by `suffix` (a target number for the per-target factors).
void ReadFactors(const OfflineMap& map, const InstrumentCommand& c, ParamArray_t<float>& field,
                 std::string_view suffix = {});

// ---------------------------------------------------- information and dates
void Offline_GEOG_1(const OfflineMap& map, Halvo_1_GEOG_1& c);
void Offline_INIG_0(const OfflineMap& map, Halvo_1_INIG_0& c);
void Offline_INIG_2(const OfflineMap& map, Halvo_1_INIG_2& c);
// The version of any family's INIG_4 (VerMajor, VerMinor, VerFree, each
// within its declared range).
template <class Command>
void Offline_INIG_4(const OfflineMap& map, Command& c) { RespondFromOfflineMap(map, c); }
void Offline_INIG_8(const OfflineMap& map, Halvo_1_INIG_8& c);
void Offline_CLSG_2(const OfflineMap& map, Halvo_1_CLSG_2& c);
void Offline_CLSS_2(OfflineMap& map, const Halvo_1_CLSS_2& c);
void Offline_DEVS_3(OfflineMap& map, const Halvo_1_DEVS_3& c);
void Offline_MTRG_2(const OfflineMap& map, Halvo_1_MTRG_2& c);
void Offline_MTRG_9(const OfflineMap& map, Halvo_1_MTRG_9& c);

// ------------------------------------------------------------- deletion
// Offline_D1DE_0 and Offline_DADE_0: Offline/OfflineSampleRecords.h.
// Offline_D1DE_2 (-9961 while targets are protected): Offline/OfflineTargetRecords.h.
void Offline_DADE_1(OfflineMap& map);  // -9961 while targets are protected

// ------------------------------------------ groups, custom index, factors
void Offline_DATG_3(const OfflineMap& map, Halvo_1_DATG_3& c);
void Offline_DATG_5(const OfflineMap& map, Halvo_1_DATG_5& c);
void Offline_DATG_7(const OfflineMap& map, Halvo_1_DATG_7& c);
void Offline_CDPG_0_Halvo1(const OfflineMap& map, Halvo_1_CDPG_0& c);
void Offline_LMTG_1(const OfflineMap& map, Halvo_1_LMTG_1& c);
void Offline_LMTG_2(const OfflineMap& map, Halvo_1_LMTG_2& c);
void Offline_LMTG_3(const OfflineMap& map, Halvo_1_LMTG_3& c);

// ------------------------------------------------------ calibration data
void Offline_CDTG_1_Halvo1(const OfflineMap& map, Halvo_1_CDTG_1& c);
void Offline_CDTS_1_Halvo1(OfflineMap& map, const Halvo_1_CDTS_1& c);
// The user calibration id of any family's UDTG_2 ("UDT_2_UserCalId", at
// most 8 bytes, the field cleared before the copy).
template <class Command>
void Offline_UDTG_2(const OfflineMap& map, Command& c) { RespondFromOfflineMap(map, c); }
void Offline_UDTG_3_Halvo1(const OfflineMap& map, Halvo_1_UDTG_3& c);
void Offline_UDTS_3_Halvo1(OfflineMap& map, const Halvo_1_UDTS_3& c);

// ------------------------------------------------ measurement and metrics
void Offline_MSCG_10(const TestMeasurement& sim, const OfflineMap& map, Halvo_1_MSCG_10& c);
// The counter handlers serve the counter commands of every protocol version
// that keeps protocol 1's fields (Halvo_1_, Halvo_2_, ... classes): the
// generic reader or writer over the command's own fields; a function's
// count lives under its FuncNum ("MTR_7_FuncTimes3").
template <class Command>
void Offline_MTRG_4_Halvo1(const OfflineMap& map, Command& c) { RespondFromOfflineMap(map, c); }
template <class Command>
void Offline_MTRS_4_Halvo1(OfflineMap& map, const Command& c) { RecordToOfflineMap(map, c); }
template <class Command>
void Offline_MTRG_5_Halvo1(const OfflineMap& map, Command& c) { RespondFromOfflineMap(map, c); }
template <class Command>
void Offline_MTRG_6_Halvo1(const OfflineMap& map, Command& c) { RespondFromOfflineMap(map, c); }
template <class Command>
void Offline_MTRG_7(const OfflineMap& map, Command& c) {
    RespondFromOfflineMapAt(map, c, *c.FuncNum);
}
template <class Command>
void Offline_MTRG_8(const OfflineMap& map, Command& c) { RespondFromOfflineMap(map, c); }
template <class Command>
void Offline_MTRS_8(OfflineMap& map, const Command& c) { RecordToOfflineMap(map, c); }
void Offline_MTRG_10(const OfflineMap& map, Halvo_1_MTRG_10& c);
void Offline_MTRS_10(OfflineMap& map, const Halvo_1_MTRS_10& c);
// Simulated lamp counts of the reference channel into `counts` (its count
// kept; -9992 for a negative count).  Offline_cmes_0 serves the cmes_0
// class of every family; the sample channel is left as it is.
void FillOfflineReferenceCounts(OfflineMap& map, std::vector<std::uint32_t>& counts);
template <class Command>
void Offline_cmes_0(OfflineMap& map, Command& c) { FillOfflineReferenceCounts(map, c.countRef->values); }

// ---------------------------------------------------- display conditions
void Offline_OCNG_3(const OfflineMap& map, Halvo_1_OCNG_3& c);
void Offline_OCNG_4_Halvo1(const OfflineMap& map, Halvo_1_OCNG_4& c);
void Offline_OCNG_11_Halvo1(const OfflineMap& map, Halvo_1_OCNG_11& c);

// --------------------------------------------------------------- targets
void Offline_STVG_1(OfflineMap& map, Halvo_1_STVG_1& c);
void Offline_STVG_2(const OfflineMap& map, Halvo_1_STVG_2& c);
void Offline_STVS_2_Halvo1(OfflineMap& map, const Halvo_1_STVS_2& c);  // -9961 over a protected target
// The per-target spectral data and colour input, one body for the command
// classes of every protocol version (TargetNo first): each field under its
// key followed by the target number, read within the class's own ranges
// (the colour layout of the protocol version that declares the class).
template <class Command> void Offline_STVG_3(const OfflineMap& map, Command& c) {
    RespondFromOfflineMapAt(map, c, *c.TargetNo);
}
template <class Command> void Offline_STVS_3(OfflineMap& map, const Command& c) {
    RecordToOfflineMapAt(map, c, *c.TargetNo);
}
template <class Command> void Offline_STVG_4_Halvo1(const OfflineMap& map, Command& c) {
    RespondFromOfflineMapAt(map, c, *c.TargetNo);
}
// The per-target colour input and parametric factors, one body for the
// command classes of every protocol version that has them (TargetNo first):
// the keys are the field keys followed by the target number.
template <class Command> void Offline_STVG_101_Halvo1(const OfflineMap& map, Command& c) {
    const std::string suffix = RecordSuffix(c.TargetNo->value);
    for (ParamArray_t<float>* list : {c.ParametricCMC.get(), c.ParametricDE94.get(), c.ParametricDE00.get()})
        ReadFactors(map, c, *list, suffix);
}
template <class Command> void Offline_STVS_4_Halvo1(OfflineMap& map, const Command& c) {
    RecordToOfflineMapAt(map, c, *c.TargetNo);
}
template <class Command> void Offline_STVS_101_Halvo1(OfflineMap& map, const Command& c) {
    RecordToOfflineMapAt(map, c, *c.TargetNo);
}

// ----------------------------------------------------------------- samples
// The saved count of samples 1 up to "VAL_1_SavedCountLimit" (read
// leniently), stopping at the first absent number; more than capacity
// saved, or a limit other than capacity: -9992 (the count already set).
void CountOfflineSamples(OfflineMap& map, std::uint16_t capacity, std::uint16_t& savedCount,
                         std::uint16_t& savedCountLimit);
void Offline_VALG_1_Halvo1(OfflineMap& map, Halvo_1_VALG_1& c);
void Offline_VALG_10_Halvo1(const OfflineMap& map, Halvo_1_VALG_10& c);  // -9992 when the sample does not exist
void Offline_VALS_10_Halvo1(OfflineMap& map, const Halvo_1_VALS_10& c);
// The reflectance and gloss of a sample, one body for the command classes
// of every protocol version (SampleNo first): each field under its key
// followed by the sample number ("VAL_11_Ref7").  Reading throws -9992 when
// the map holds no such sample (no "VAL_10_LinkTargetNo" key).
void CheckOfflineSampleExists(const OfflineMap& map, long long sampleNo);
template <class Command> void Offline_VALG_11(const OfflineMap& map, Command& c) {
    CheckOfflineSampleExists(map, c.SampleNo->value);
    RespondFromOfflineMapAt(map, c, *c.SampleNo);
}
template <class Command> void Offline_VALS_11(OfflineMap& map, const Command& c) {
    RecordToOfflineMapAt(map, c, *c.SampleNo);
}

// ------------------------------------------- support memo and user index
void Offline_SUPG_1(const OfflineMap& map, Halvo_1_SUPG_1& c);
void Offline_SUPG_2(const OfflineMap& map, Halvo_1_SUPG_2& c);
void Offline_SUPG_3(const OfflineMap& map, Halvo_1_SUPG_3& c);
void Offline_UIXG_0(const OfflineMap& map, Halvo_1_UIXG_0& c);
void Offline_UIXS_0(OfflineMap& map, const Halvo_1_UIXS_0& c);

// ------------------------------------------------ the senders' offline work
// One line per command:
//   READ(code)            plain reader: each reply field from its key
//   WRITE(code)           plain writer: each sent field to its key
//   READ_AT(code, field)  plain reader; keys followed by the record field
//   WRITE_AT(code, field) plain writer; keys followed by the record field,
//                         which is not stored as a value
//   OWN(code)             its own body (a named handler or a simulator step)
#define HALVO1_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                                 \
    /* remote mode, trigger, identity */                                                        \
    WRITE(COMS_1) WRITE(COMS_2) READ(COMG_2) READ(COMG_3) OWN(COMS_3)                           \
    OWN(GEOG_1) OWN(INIG_0) OWN(INIG_2) READ(INIG_3) OWN(INIG_4) OWN(INIG_8) OWN(inss_3)       \
    /* measurement and calibration */                                                            \
    OWN(MEAS_0) OWN(STSG_1) OWN(STSG_4) OWN(CALB_0) OWN(MSCG_10)                                \
    OWN(STSG_6) OWN(STSG_7) OWN(STSG_8) OWN(STSG_9)                                             \
    /* calibration data and settings */                                                          \
    WRITE(CDTS_0) READ(CDTG_0) OWN(CDTS_1) OWN(CDTG_1)                                           \
    WRITE(CDTS_2) READ(CDTG_2) OWN(CDTS_3) READ_AT(CDTG_3, MeasCondArea)                         \
    WRITE(UDTS_2) OWN(UDTG_2) OWN(UDTS_3) OWN(UDTG_3)                                            \
    WRITE(CLSS_1) READ(CLSG_1) OWN(CLSG_2) WRITE(CLSS_3) READ(CLSG_3)                            \
    WRITE(CLSS_5) READ(CLSG_5) OWN(CLSS_6) READ(CLSG_6)                                          \
    /* measurement and display conditions */                                                     \
    READ(MCNG_2) OWN(MCNS_4) READ(MCNG_4) WRITE(MCNS_5) READ(MCNG_5) WRITE(MCNS_6) READ(MCNG_6) \
    WRITE(MCNS_15) READ(MCNG_15)                                                                 \
    WRITE(OCNS_1) READ(OCNG_1) WRITE(OCNS_2) READ(OCNG_2) WRITE(OCNS_3) WRITE(OCNS_4)           \
    WRITE(OCNS_5) READ(OCNG_5) WRITE(OCNS_6) READ(OCNG_6) WRITE(OCNS_11) OWN(OCNG_11)           \
    /* data management and settings */                                                           \
    WRITE(DATS_2) READ(DATG_2) WRITE_AT(DATS_3, GroupNo) OWN(DATG_3) WRITE(DATS_5) OWN(DATG_5)  \
    WRITE(DATS_6) READ(DATG_6) WRITE(DATS_7)                                                     \
    WRITE(DEVS_2) READ(DEVG_2) WRITE(DEVS_4) READ(DEVG_4) WRITE(DEVS_5) READ(DEVG_5)            \
    WRITE(DEVS_10) READ(DEVG_10) WRITE(DEVS_12) READ(DEVG_12) WRITE(ETCS_1) READ(ETCG_1)        \
    /* support memo, user index */                                                               \
    WRITE_AT(SUPS_1, SupportNoteNo) WRITE_AT(SUPS_2, SupportNoteNo) WRITE_AT(SUPS_3, SupportNoteNo) \
    OWN(SUPG_1) OWN(SUPG_2) OWN(SUPG_3) OWN(UIXG_0)                                              \
    /* custom index */                                                                           \
    OWN(CDPS_0) OWN(CDPG_0)                                                                      \
    /* maintenance counters and dates */                                                         \
    WRITE(MTRS_3) READ(MTRG_3) OWN(MTRS_4) OWN(MTRG_4) WRITE(MTRS_5) OWN(MTRG_5)                \
    WRITE(MTRS_6) OWN(MTRG_6) WRITE_AT(MTRS_7, FuncNum) OWN(MTRG_7) OWN(MTRS_8) OWN(MTRG_8)      \
    OWN(MTRS_10) OWN(MTRG_10) OWN(MTRG_2) OWN(MTRG_9)                                            \
    /* targets and samples */                                                                    \
    WRITE_AT(STVS_8, TargetNo) READ_AT(STVG_8, TargetNo) OWN(STVS_4) OWN(VALS_11)                \
    /* lamp checks and service reads */                                                          \
    OWN(cmes_0) OWN(dget_11) OWN(gget_14) OWN(gmes_0)

#define HALVO1_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Halvo_1_##CODE& command);
HALVO1_OFFLINE_WORK(HALVO1_OFFLINE_DECLARE, HALVO1_OFFLINE_DECLARE, HALVO1_OFFLINE_DECLARE, HALVO1_OFFLINE_DECLARE,
                    HALVO1_OFFLINE_DECLARE)

// The offline work of the target, tolerance, sample, condition, settings and
// maintenance operations, declared by their own units.
#include "Offline/Halvo/HalvoOfflineTargets.inc"
#include "Offline/Halvo/HalvoOfflineSettings.inc"
