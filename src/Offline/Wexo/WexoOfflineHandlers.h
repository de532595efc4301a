// The Wexo protocol-1 offline unit: the default state of a simulated
// multi-angle instrument and the offline work of every command the Wexo
// senders pass on.  The protocol-2 and -3 devices use it wherever they
// inherit the calling operation.
//
// Two layers, as in every offline unit:
//  - the named handlers (Offline_<code>_<variant>_Wexo1, or without the
//    suffix for a command no other family's unit serves), free functions on
//    the device's offline map, the simulator where they need it and a
//    command object;
//  - WexoOffline(context, command): one overload per command, the offline
//    work its sender runs, one line per command in WEXO1_OFFLINE_WORK.
//
// Handlers never log, keep no state and take no lock.  A value outside its
// field's range, a list of the wrong count or a text longer than its field
// throws VeltoSensorCommandArgumentException (-9992) at the first failing
// field; fields stored before it keep their new values.  A key that is
// absent leaves its field as the command holds it.
#pragma once

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineSampleRecords.h"
#include "Offline/OfflineToleranceTables.h"
#include "Offline/OfflineWorkRows.h"
#include "Offline/TestMeasurement.h"
#include "Sensor/Wexo/Wexo1Commands.h"
#include "Sensor/Wexo/Wexo2Commands.h"

// Writes the default state of a simulated protocol-1 Wexo into a cleared
// map and puts the simulator into its starting state.
void BuildOfflineMap_WexoDevice(TestMeasurement& sim, OfflineMap& map);
// Its first part, which the later protocol versions share: the simulator's
// starting state and the fixed keys of protocol 1.
void WriteWexoFixedDefaults(TestMeasurement& sim, OfflineMap& map);

// ------------------------------------------------ identity and geometry
// The one geometry the simulated instrument has: 400 to 700 nm, pitch 10,
// 31 values; any other stored value throws.
void Offline_GEOG_1_Wexo1(const OfflineMap& map, Wexo_1_GEOG_1& c);
void Offline_INIG_0_Wexo1(const OfflineMap& map, Wexo_1_INIG_0& c);

// -------------------------------------------- white-calibration data
// One record per light type and angle: "CDT_1_WhiteCalData<light>-<angle>",
// 31 values of 50 to 150.  Storing one marks the white calibration of the
// current area as not done.
void Offline_CDTG_1_Wexo1(const OfflineMap& map, Wexo_1_CDTG_1& c);
void Offline_CDTS_1_Wexo1(OfflineMap& map, const Wexo_1_CDTS_1& c);

// ------------------------------------------------- measurement data
// The simulator's spectrum of data type 6 x light type + angle (one, or the
// three consecutive types of a group), 31 values of 0 to 1000 each; -9991
// before the first completed measurement.
void Offline_MSCG_10_Wexo1(const TestMeasurement& sim, const OfflineMap& map, Wexo_1_MSCG_10& c);
void Offline_MSCG_100_Wexo1(const TestMeasurement& sim, const OfflineMap& map, Wexo_1_MSCG_100& c);

// ------------------------------------------------------- lamp check
// Reference counts: forty values of 10000.
void Offline_cget_9_Wexo1(Wexo_1_cget_9& c);
// Jig counts: the simulator's lamp intensities, each at most 1048575.
void Offline_velg_5(OfflineMap& map, Wexo_1_velg_5& c);

// ------------------------- display conditions, counters, diagnosis, memos
// Readers of each field from its key ("OCN_3_DispCondObs1", ...), in the
// field's range: observers 0..1; illuminants 0..10 and 0..11 (protocol 1),
// 0..11 and 0..12 (protocol 2); counters 0..2147483647; the diagnosis date,
// results 0..2 and a Uuid of exactly 16 bytes; the user illuminant exactly
// 85 values of 0..10000.
void Offline_OCNG_3_Wexo1(const OfflineMap& map, Wexo_1_OCNG_3& c);
void Offline_OCNG_3_Wexo1(const OfflineMap& map, Wexo_2_OCNG_3& c);
void Offline_OCNG_4_Wexo1(const OfflineMap& map, Wexo_1_OCNG_4& c);
void Offline_OCNG_4_Wexo2(const OfflineMap& map, Wexo_2_OCNG_4& c);
void Offline_OCNG_11_Wexo2(const OfflineMap& map, Wexo_2_OCNG_11& c);
void Offline_MTRG_4_Wexo1(const OfflineMap& map, Wexo_1_MTRG_4& c);
void Offline_MTRG_10_Wexo1(const OfflineMap& map, Wexo_1_MTRG_10& c);
// The protocol-2 diagnosis write: every field to its key, the results as
// sent (so that a written result reads back).
void Offline_MTRS_10_Wexo2(OfflineMap& map, const Wexo_2_MTRS_10& c);
// Support memo n: "SUP_1_SupportNoteDate<n>", "SUP_2_SupportNotePlace<n>",
// "SUP_3_SupportNote<n>"; a text longer than its field (6, 2, 50 bytes) is
// refused, a shorter one followed by zeros; an absent key reads zeros.
void Offline_SUPG_1_Wexo1(const OfflineMap& map, Wexo_1_SUPG_1& c);
void Offline_SUPG_2_Wexo1(const OfflineMap& map, Wexo_1_SUPG_2& c);
void Offline_SUPG_3_Wexo1(const OfflineMap& map, Wexo_1_SUPG_3& c);

// ---------------------------------------------------------------- targets
// Target n is stored exactly when "STV_2_InputAttr" + n exists.  Its header
// keys are the field names followed by n ("STV_2_Year7"), its spectra
// "STV_100_Ref1" + n "-" light type (0..5), 31 values each.
//
// The count of the stored targets 1 to "STV_1_SavedCountLimit" (read
// leniently), at most 200; the limit itself must be 200 (-9992 otherwise).
void Offline_STVG_1_Wexo1(OfflineMap& map, Wexo_1_STVG_1& c);
// One bit per target 1 to the limit, most significant bit first (25 bytes).
void Offline_STVG_9_Wexo1(OfflineMap& map, Wexo_1_STVG_9& c);
// The header of target n, each field in its declared range.
void Offline_STVG_2_Wexo1(const OfflineMap& map, Wexo_1_STVG_2& c);
// Records a header (GroupNo and Uuid as decimal lists, the name as its 16
// bytes); refused with -9961 while "DAT_2_DataProtect" reads 1.
void Offline_STVS_2_Wexo1(OfflineMap& map, const Wexo_1_STVS_2& c);
// The spectra of one light type: 0..1000 (protocol 1), -100..1000 (2).
void Offline_STVG_100_Wexo1(const OfflineMap& map, Wexo_1_STVG_100& c);
void Offline_STVG_100_Wexo2(const OfflineMap& map, Wexo_2_STVG_100& c);
void Offline_STVS_100_Wexo1(OfflineMap& map, const Wexo_1_STVS_100& c);
void Offline_STVS_100_Wexo1(OfflineMap& map, const Wexo_2_STVS_100& c);
// Deletes the header keys of a stored target (-9992 for one not stored,
// -9961 under protection); spectra, factors, tolerances and the warning
// level stay.
void Offline_D1DE_2_Wexo1(OfflineMap& map, const Wexo_1_D1DE_2& c);
// Deletes every stored target's header keys; protection counts only from
// firmware minor version 10 on ("INI_4_VerMinor").
void Offline_DADE_1_Wexo1(OfflineMap& map);
// The duplication record: "STV_104_TargetNo", "STV_104_Uuid",
// "STV_104_DuplicationNo"; the reply keeps DuplicationNo 0.
void Offline_STVS_104_Wexo2(OfflineMap& map, const Wexo_2_STVS_104& c);

// ---------------------------------------------------------------- samples
// Sample n is stored exactly when "VAL_10_LinkTargetNo" + n exists; its
// header keys are the field names followed by n, its spectra "VAL_11_Ref" +
// n "-" light type (0..2) "-" angle (0..5).  Deletion: Offline_D1DE_0 and
// Offline_DADE_0 of Offline/OfflineSampleRecords.h.
//
// The unbroken run of stored samples from sample 1, at most 800; the limit
// "VAL_1_SavedCountLimit" (read leniently for the run) must be 800.
void Offline_VALG_1_Wexo1(OfflineMap& map, Wexo_1_VALG_1& c);
// The header of a stored sample; -9991 for one not stored.  Protocol 2 sets
// the reply status "ER2" with 0x80000000 and throws VeltoErrorException, as
// the instrument answers.
void Offline_VALG_10_Wexo1(const OfflineMap& map, Wexo_1_VALG_10& c);
void Offline_VALG_10_Wexo2(const OfflineMap& map, Wexo_2_VALG_10& c);
// The three spectra of LightTypeEach e: light type e / 2, angles from
// 3 x (e % 2); -9992 for a sample not stored; values 0..1000 (protocol 1),
// -100..1000 (protocol 2).
void Offline_VALG_100_Wexo1(const OfflineMap& map, Wexo_1_VALG_100& c);
void Offline_VALG_100_Wexo2(const OfflineMap& map, Wexo_2_VALG_100& c);
void Offline_VALS_10_Wexo1(OfflineMap& map, const Wexo_1_VALS_10& c);
void Offline_VALS_11_Wexo1(OfflineMap& map, const Wexo_1_VALS_11& c);
void Offline_VALS_11_Wexo1(OfflineMap& map, const Wexo_2_VALS_11& c);

// ------------------------------------------------------ parametric factors
// Default factors of angle d: "LMT_1_Parametric" (2, 3) + d, exactly 2 (3,
// 3) factors of 0.01..30 joined with "@".  The protocol-1 writers are the
// plain recorders of LMTS 1 to 3 under the same keys.
void Offline_LMTG_1_Wexo1(const OfflineMap& map, Wexo_1_LMTG_1& c);
void Offline_LMTG_2_Wexo1(const OfflineMap& map, Wexo_1_LMTG_2& c);
void Offline_LMTG_3_Wexo1(const OfflineMap& map, Wexo_1_LMTG_3& c);
// Protocol 2: the three lists of angle d in one command,
// "LMT_101_ParametricCMC" + d, "..DE94" + d, "..DE00" + d.
void Offline_LMTG_101_Wexo2(const OfflineMap& map, Wexo_2_LMTG_101& c);
void Offline_LMTS_101_Wexo2(OfflineMap& map, const Wexo_2_LMTS_101& c);

// A target's factors of angle d: "STV_101_ParametricCMC" + n "-" d (and
// DE94, DE00), for the STVG_101 and STVS_101 classes of every protocol.
template <class Command> void Offline_STVG_101_Wexo1(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, IndexSuffix({c.TargetNo->value, c.DataType->value}));
}
template <class Command> void Offline_STVS_101_Wexo1(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c, IndexSuffix({c.TargetNo->value, c.DataType->value}), {c.TargetNo.get(), c.DataType.get()});
}

// ------------------------------------------------------- tolerance tables
// The whole tables of the tolerance commands: the items of each condition
// set after the index fields, and the key prefix.  Every key is the prefix,
// the field name and the index fields joined by "-" ("STV_102_UpperEnableL12-3",
// "LMT_102_LowerValueE99o_21-4", "STV_200_UpperEnableEC_AUDI12-0-5").
inline constexpr ToleranceTable kWexo1TargetTable{kWexoToleranceItems, 2, "STV_102_"};
inline constexpr ToleranceTable kWexo2DefaultTable{kWexo2ToleranceItems, 2, "LMT_102_"};
inline constexpr ToleranceTable kWexo2TargetTable{kWexo2ToleranceItems, 3, "STV_200_"};

// Target n's table of angle d; enables through the shared tolerance enable
// reader (low eight bits 0 or 1), limits by the item's value type and range.
void Offline_STVG_102_Wexo1(const OfflineMap& map, Wexo_1_STVG_102& c);
// The protocol-2 tables of one light type t and angle d: the defaults under
// "LMT_102_" + field + t "-" d, target n's under "STV_200_" + field + n "-" t
// "-" d, read as the protocol-1 table is.
void Offline_LMTG_102_Wexo2(const OfflineMap& map, Wexo_2_LMTG_102& c);
void Offline_STVG_200_Wexo2(const OfflineMap& map, Wexo_2_STVG_200& c);
// The table writers: every table field to its key, nothing checked (the
// device has held each value to its range).
void Offline_STVS_102_Wexo1(OfflineMap& map, const Wexo_1_STVS_102& c);
void Offline_LMTS_102_Wexo2(OfflineMap& map, const Wexo_2_LMTS_102& c);
void Offline_STVS_200_Wexo2(OfflineMap& map, const Wexo_2_STVS_200& c);

// Default tolerance of one item for angle d and condition set o: the
// item's command prefix, the field, then d "-" o ("LMT_10_UpperEnable3-1").
// The readers check as the table reader does; the writers record the four
// limits.  Handler names by variant (a handler of a command no other
// family's unit serves has no unit suffix):
#define WEXO1_DEFAULT_TOLERANCE_HANDLERS(X)                                                    \
    X(10, _Wexo1) X(11, _Wexo1) X(12, _Wexo1) X(13, _Wexo1) X(14, _Wexo1) X(23, _Wexo1)          \
    X(24, _Wexo1) X(25, _Wexo1) X(26, _Wexo1) X(28, ) X(29, ) X(30, _Wexo1) X(38, )
#define WEXO1_DEFAULT_TOLERANCE_DECLARE(VARIANT, UNIT)                                          \
    void Offline_LMTG_##VARIANT##UNIT(const OfflineMap& map, Wexo_1_LMTG_##VARIANT& c);         \
    void Offline_LMTS_##VARIANT##UNIT(OfflineMap& map, const Wexo_1_LMTS_##VARIANT& c);
WEXO1_DEFAULT_TOLERANCE_HANDLERS(WEXO1_DEFAULT_TOLERANCE_DECLARE)
#undef WEXO1_DEFAULT_TOLERANCE_DECLARE

// ------------------------------------------------ the senders' offline work
// One line per command:
//   READ(code)            plain reader: each reply field from its key
//   WRITE(code)           plain writer: each sent field to its key
//   READ_AT(code, field)  plain reader; keys followed by the record field
//   WRITE_AT(code, field) plain writer; keys followed by the record field,
//                         which is not stored as a value
//   OWN(code)             its own body (a named handler or a simulator step)
#define WEXO1_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                                   \
    /* remote mode, trigger, identity */                                                          \
    WRITE(COMS_1) WRITE(COMS_2) READ(COMG_2) READ(COMG_3) OWN(COMS_3)                             \
    OWN(GEOG_1) OWN(INIG_0) READ(INIG_2) READ(INIG_3) READ(INIG_4) READ(INIG_8)                  \
    /* measurement and calibration */                                                              \
    OWN(MEAS_0) OWN(STSG_1) OWN(STSG_4) OWN(CALB_0) OWN(MSCG_10) OWN(MSCG_100) OWN(STSG_6) OWN(STSG_7) \
    /* calibration data and settings */                                                            \
    WRITE(CDTS_0) READ(CDTG_0) OWN(CDTS_1) OWN(CDTG_1)                                             \
    READ(CLSG_1) READ(CLSG_2) READ(CLSG_3) READ(CLSG_5)                                            \
    /* measurement and display conditions */                                                       \
    READ(MCNG_3) READ(MCNG_5) READ(MCNG_6) READ(MCNG_15) READ(MCNG_16)                             \
    WRITE(MCNS_3) WRITE(MCNS_5) WRITE(MCNS_6) WRITE(MCNS_15) WRITE(MCNS_16)                        \
    READ(OCNG_1) READ(OCNG_2) OWN(OCNG_3) OWN(OCNG_4) READ(OCNG_5) READ(OCNG_6)                  \
    WRITE(OCNS_1) WRITE(OCNS_2) WRITE(OCNS_3) WRITE(OCNS_4) WRITE(OCNS_5) WRITE(OCNS_6)            \
    /* data management and settings */                                                             \
    READ(DATG_2) READ(DATG_6) READ(DEVG_2) READ(DEVG_4) READ(DEVG_5) READ(DEVG_9) READ(DEVG_10)   \
    READ(DEVG_12) READ(ETCG_1)                                                                      \
    WRITE(DATS_6) WRITE(DEVS_2) WRITE(DEVS_4) WRITE(DEVS_5) WRITE(DEVS_9) WRITE(DEVS_10)           \
    WRITE(DEVS_12) WRITE(ETCS_1) WRITE(CLSS_1) WRITE(CLSS_3) WRITE(CLSS_5)                         \
    WRITE(DEVS_3) WRITE(CLSS_2) OWN(RSTS_0) OWN(dset_7) OWN(dget_11)                               \
    /* support memo */                                                                             \
    WRITE_AT(SUPS_1, SupportNoteNo) WRITE_AT(SUPS_2, SupportNoteNo) WRITE_AT(SUPS_3, SupportNoteNo) \
    OWN(SUPG_1) OWN(SUPG_2) OWN(SUPG_3)                                                           \
    /* maintenance counters and dates */                                                           \
    READ(MTRG_2) READ(MTRG_3) WRITE(MTRS_4) READ(MTRG_5) READ(MTRG_6) READ(MTRG_8) WRITE(MTRS_8)  \
    READ(MTRG_9) OWN(MTRG_4) WRITE(MTRS_3)   WRITE(MTRS_5) WRITE(MTRS_6)                            \
    /* diagnosis record: the date, results 0..2, a Uuid of exactly 16 bytes */                     \
    OWN(MTRG_10) WRITE(MTRS_10)                                                                     \
    /* targets, factors and tolerance tables */                                                     \
    OWN(STVG_1) OWN(STVG_9) OWN(STVG_2) OWN(STVS_2) OWN(STVG_100) OWN(STVS_100) OWN(D1DE_2)         \
    OWN(DADE_1) WRITE(DATS_2) WRITE_AT(STVS_8, TargetNo)                                           \
    OWN(VALG_1) OWN(VALG_10) OWN(VALG_100) OWN(VALS_10) OWN(VALS_11) OWN(D1DE_0) OWN(DADE_0)       \
    READ_AT(STVG_8, TargetNo) OWN(STVG_101) OWN(STVS_101) OWN(STVG_102) OWN(STVS_102)              \
    OWN(LMTG_1) OWN(LMTG_2) OWN(LMTG_3)                                                            \
    WRITE_AT(LMTS_1, DataType) WRITE_AT(LMTS_2, DataType) WRITE_AT(LMTS_3, DataType)               \
    /* lamp check */                                                                               \
    OWN(cget_9) OWN(vels_5) OWN(velg_5)

#define WEXO1_OFFLINE_DECLARE(CODE, ...) void WexoOffline(OfflineContext& context, Wexo_1_##CODE& command);
WEXO1_OFFLINE_WORK(WEXO1_OFFLINE_DECLARE, WEXO1_OFFLINE_DECLARE, WEXO1_OFFLINE_DECLARE, WEXO1_OFFLINE_DECLARE,
                   WEXO1_OFFLINE_DECLARE)
#undef WEXO1_OFFLINE_DECLARE

// The default tolerance items, one reader and one writer each.
#define WEXO1_OFFLINE_ITEM_DECLARE(VARIANT, UNIT)                          \
    void WexoOffline(OfflineContext& context, Wexo_1_LMTG_##VARIANT& command); \
    void WexoOffline(OfflineContext& context, Wexo_1_LMTS_##VARIANT& command);
WEXO1_DEFAULT_TOLERANCE_HANDLERS(WEXO1_OFFLINE_ITEM_DECLARE)
#undef WEXO1_OFFLINE_ITEM_DECLARE
