// Offline handlers of stored targets, samples, the custom index and job
// steps that the Lodrix device classes call and that the families built on
// them (Jekra, Dorvo, Brask) call as they stand.  Each is the generic
// responder or recorder over the command's field declarations, so the
// ranges a responder applies are those the command class declares (-9992
// for a value outside them, unreadable text or a list of another length);
// what a handler adds is its key suffix and its protection or
// missing-record test.
//
// Key suffixes:
//   target             T          "STV_2_Year12", "STV_100_Ref15"
//   target, data type  T D "-"    "STV_4_DispCondObs1121-" (target 12, type 1)
//   sample             S          "VAL_10_Hour42"
//   job step           J "-" S    "JOB_2_Comment3-7" (Offline/OfflineJobs.h)
#pragma once

#include <string>

#include "Offline/Nerro/NerroOfflineSamples.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineJobs.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineTargetRecords.h"

class TestMeasurement;

// The suffix of a target's record of one data type: target, data type, "-".
template <class Command> std::string TargetDataTypeSuffix(const Command& c) {
    return TwoNumberSuffix(c.TargetNo->value, c.DataType->value);
}

// ------------------------------------------------------------------ targets
// A target's header from its "STV_2_" keys; a target never saved reads as
// all zeros (the device reports it empty).  The two versions differ only in
// the UV code their classes declare (0..1, 0..2).
template <class Command>
void Offline_STVG_2_Jekra1(const TestMeasurement& /*sim*/, const OfflineMap& map, Command& c) {
    RespondFromOfflineMapAt(map, c, *c.TargetNo);
}
template <class Command>
void Offline_STVG_2_Jekra2(const TestMeasurement& sim, const OfflineMap& map, Command& c) {
    Offline_STVG_2_Jekra1(sim, map, c);
}
// A target's two spectra, "STV_100_Ref1" / "STV_100_Ref2" + T.
template <class Command>
void Offline_STVG_100_Jekra1(const TestMeasurement& /*sim*/, const OfflineMap& map, Command& c) {
    RespondFromOfflineMapAt(map, c, *c.TargetNo);
}
template <class Command> void Offline_STVS_100(OfflineMap& map, const Command& c) {
    RecordToOfflineMapAt(map, c, *c.TargetNo);
}
// A target's display conditions and input colour of one data type.
template <class Command> void Offline_STVG_4_Jekra3(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, TargetDataTypeSuffix(c));
}
// The same for protocol 5, whose classes accept display illuminants 0..22
// and 0..23 (Jekra_5_STVG_4, Lodrix_5_STVG_4).
template <class Command> void Offline_STVG_4_Jekra5(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, TargetDataTypeSuffix(c));
}
template <class Command> void Offline_STVS_4(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c, TargetDataTypeSuffix(c), {c.TargetNo.get(), c.DataType.get()});
}

// ------------------------------------------------------------------ samples
// A stored sample's header (-9991 for a sample without its
// "VAL_10_LinkTargetNo" key); the warning bits take any byte.
template <class Command>
void Offline_VALG_10_Jekra1(const TestMeasurement& /*sim*/, const OfflineMap& map, Command& c) {
    Offline_VALG_10_Nerro1(map, c);
}
template <class Command> void Offline_VALG_10(const OfflineMap& map, Command& c) { Offline_VALG_10_Nerro1(map, c); }
// A stored sample's two spectra (-9991 for none).
template <class Command> void Offline_VALG_100_Dorvo2(const OfflineMap& map, Command& c) {
    Offline_VALG_100_Nerro1(map, c);
}
template <class Command> void Offline_VALS_100(OfflineMap& map, const Command& c) {
    RecordToOfflineMapAt(map, c, *c.SampleNo);
}

// ------------------------------------------------------------ custom index
// Custom1 .. Custom14 from "CDP_0_Custom1" .. "CDP_0_Custom14" within the
// codes the version's class declares (-31..29, -33..31, -41..31); an absent
// key leaves its slot as constructed.  The writing side is Offline_CDPS_0.
template <class Command> void Offline_CDPG_0_Lodrix1(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c);
}
template <class Command> void Offline_CDPG_0_Lodrix2(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c);
}
template <class Command> void Offline_CDPG_0_Lodrix3(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c);
}

// --------------------------------------------------------------- job steps
// An operation step: every field under "JOB_2_" + the step's suffix (texts
// with all their bytes), then "JOB_1_StepType" "0".  Read back within the
// version's declared ranges (UV code 0..1, 0..2, 0..3; target shown
// 1..1000, 1..1000, 0..1100).
template <class Command> void Offline_JOBS_2_Lodrix1(OfflineMap& map, const Command& c) {
    RecordOfflineJobStep(map, c, 0);
}
template <class Command> void Offline_JOBG_2_Lodrix1(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, JobStepSuffix(c));
}
template <class Command> void Offline_JOBG_2_Lodrix2(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, JobStepSuffix(c));
}
template <class Command> void Offline_JOBG_2_Lodrix3(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, JobStepSuffix(c));
}
// A result step from its "JOB_3_" keys (written by Offline_JOBS_3), within
// the illuminant and custom codes the version's class declares (Custom
// -31..29 for the protocol-1 class; the simulator is not read).
template <class Command>
void Offline_JOBG_3_Jekra1(const TestMeasurement& /*sim*/, const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, JobStepSuffix(c));
}
template <class Command> void Offline_JOBG_3_Lodrix2(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, JobStepSuffix(c));
}
template <class Command> void Offline_JOBG_3_Lodrix3(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, JobStepSuffix(c));
}
template <class Command> void Offline_JOBG_3_Lodrix5(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, JobStepSuffix(c));
}
template <class Command> void Offline_JOBG_3_Jekra5(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, JobStepSuffix(c));
}

// ------------------------------------------------------ display conditions
// The two display illuminants of protocol 5, "OCN_4_DispCondIll1" and
// "OCN_4_DispCondIll2" without suffix, within 0..22 and 0..23 (the
// Jekra_5_, Lodrix_5_ and Nerro_5_ OCNG_4 classes).
template <class Command> void Offline_OCNG_4_Jekra5(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c);
}

// The target, sample, custom-index and job-step commands of the Lodrix
// protocol-1 and protocol-2 offline work tables (bodies in OfflineStoredRecords.cpp).
#define LODRIX1_OFFLINE_WORK_RECORDS(READ, WRITE, READ_AT, WRITE_AT, OWN)                      \
    OWN(CDPG_0) OWN(CDPS_0) OWN(STVG_2) OWN(STVS_2) READ_AT(STVG_8, TargetNo) WRITE_AT(STVS_8, TargetNo) \
    OWN(STVG_4) OWN(STVS_4) OWN(STVG_100) OWN(STVS_100)                                         \
    OWN(VALG_10) OWN(VALS_10) OWN(VALG_12) OWN(VALS_12) OWN(VALG_100) OWN(VALS_100)             \
    OWN(JOBG_2) OWN(JOBS_2) OWN(JOBG_3) OWN(JOBS_3) OWN(JOBG_5) OWN(JOBS_5)                     \
    /* one line per group of commands, above this one */
#define LODRIX2_OFFLINE_WORK_RECORDS(READ, WRITE, READ_AT, WRITE_AT, OWN)                      \
    OWN(CDPG_0) OWN(CDPS_0) OWN(STVG_2) OWN(STVS_2) READ_AT(STVG_8, TargetNo) WRITE_AT(STVS_8, TargetNo) \
    OWN(VALG_10) OWN(VALS_10) OWN(VALG_12) OWN(VALS_12) OWN(VALG_100) OWN(VALS_100)             \
    OWN(JOBG_2) OWN(JOBS_2) OWN(JOBG_3) OWN(JOBS_3) OWN(JOBG_5) OWN(JOBS_5)                     \
    /* one line per group of commands, above this one */

// ------------------------------------- job steps and headers of every family
// An operation step of any family's JOBS_2 / JOBG_2 layout: the recorder
// writes every field under "JOB_2_" + the step's suffix and then
// "JOB_1_StepType" "0"; the responder reads each field within the ranges
// the class declares.
template <class Command> void Offline_JOBS_2(OfflineMap& map, const Command& c) { RecordOfflineJobStep(map, c, 0); }
template <class Command> void Offline_JOBG_2(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, JobStepSuffix(c));
}
// The Jekra protocol-1 operation step (image 0..10, target shown 1..1000,
// the simulator is not read).
template <class Command>
void Offline_JOBG_2_Jekra1(const TestMeasurement& /*sim*/, const OfflineMap& map, Command& c) {
    Offline_JOBG_2(map, c);
}
// The result step of protocol 3: the responder of protocol 1 over a class
// whose Custom codes reach down to -39.
template <class Command>
void Offline_JOBG_3_Jekra3(const TestMeasurement& sim, const OfflineMap& map, Command& c) {
    Offline_JOBG_3_Jekra1(sim, map, c);
}
// The target-header recorder of protocol 2: Offline_STVS_2_Jekra1, and on a
// simulated Dorvo an input attribute 3 (which that model cannot keep) is
// refused with VeltoException -9992 after the protection test, nothing
// written.  The product name is read without creating its key.
template <class Command>
void Offline_STVS_2_Jekra2(const TestMeasurement& sim, OfflineMap& map, const Command& c) {
    using namespace offline_targets;
    const bool protectedTarget = HasTarget(map, kTargetMarker, c.TargetNo->value) && TargetsProtected(map);
    const std::string* product = FindOfflineValue(map, "INI_0_ProductName");
    if (!protectedTarget && product != nullptr && *product == "Dorvo" && c.InputAttr->value == 3)
        throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    Offline_STVS_2_Jekra1(sim, map, c);
}

// ------------------------------------------------ protocol-3 record headers
// Target T's header with traceability from the "STV_80_" keys ending in T,
// and sample S's header with job link and traceability from the "VAL_15_"
// keys ending in S: each present key read strictly within its field's
// declared range and signedness (DataInfo any byte; the gloss table -1
// only, the UV-adjustment table 0..15, the diagnosis table 0 only, group
// numbers 0..50, link target 0..1100, step 0..19); the first refused value
// throws -9992 with the fields before it filled.  A record without keys
// reads as zeros.  The last argument is unused (callers pass 0).
template <class Command>
void Offline_STVG_80_Lodrix3(const TestMeasurement& /*sim*/, const OfflineMap& map, Command& c, int /*unused*/) {
    RespondFromOfflineMap(map, c, RecordSuffix(c.TargetNo->value), {c.DataInfo.get()});
}
template <class Command>
void Offline_VALG_15_Lodrix3(const TestMeasurement& /*sim*/, const OfflineMap& map, Command& c, int /*unused*/) {
    RespondFromOfflineMap(map, c, RecordSuffix(c.SampleNo->value), {c.DataInfo.get()});
}
