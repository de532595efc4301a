// The Jekra protocol-3 offline work of the target header and data, sample,
// custom-index and job-step commands: one line per group in
// JEKRA3_OFFLINE_WORK_RECORDS (the forms of JEKRA3_OFFLINE_WORK), the
// named handlers' bodies in Jekra3OfflineRecords.cpp.
//
// The version-3 header, sample and custom-index handlers serve every class
// of their layout (Jekra, Lodrix, Nerro): each is the generic responder or
// recorder over the command's field declarations, so a value read is
// checked strictly against the range the class declares (-9992).
#pragma once

#include "Offline/OfflineStoredRecords.h"
#include "Offline/Nerro/Nerro3OfflineHandlers.h"

#define JEKRA3_OFFLINE_WORK_RECORDS(READ, WRITE, READ_AT, WRITE_AT, OWN)                        \
    OWN(STVG_80) OWN(STVS_80) OWN(STVS_2) READ_AT(STVG_8, TargetNo) WRITE_AT(STVS_8, TargetNo) \
    OWN(STVG_100) OWN(STVS_100) OWN(STVG_4) OWN(STVS_4)                                        \
    OWN(VALG_15) OWN(VALG_100) OWN(VALS_10) OWN(VALS_12) OWN(VALS_15) OWN(VALS_100)            \
    OWN(CDPG_0) OWN(CDPS_0)                                                                    \
    OWN(JOBS_2) OWN(JOBG_2) OWN(JOBS_3) OWN(JOBG_3) OWN(JOBS_5) OWN(JOBG_5)                    \
    OWN(JOBG_9) WRITE_AT(JOBS_9, JobNum)                                                       \
    /* one line per group, above this one */

// Target T's header with traceability from its "STV_80_" keys (no gloss
// table: "-1" only; UV-adjustment and diagnosis table 0 only); a target
// without keys reads as zeros.  The last argument is unused (callers pass 0).
template <class Command>
void Offline_STVG_80_Jekra3(const TestMeasurement& sim, const OfflineMap& map, Command& c, int unused) {
    Offline_STVG_80_Lodrix3(sim, map, c, unused);
}

// The plain header: the protection and Dorvo tests and the "STV_2_" keys of
// the protocol-2 recorder (the product name read without creating its
// key), then the same values under the "STV_80_" keys; the traceability
// keys stay as they are.
template <class Command>
void Offline_STVS_2_Jekra3(const TestMeasurement& sim, OfflineMap& map, const Command& c) {
    using namespace nerro_offline;
    Offline_STVS_2_Jekra2(sim, map, c);
    RecordFieldsUnderPrefix(map, kTraceHeaderPrefix, c, kFirstHeaderField, LastPlainHeaderField(c),
                            RecordSuffix(c.TargetNo->value));
}

// Sample S's whole record from its "VAL_15_" keys, strictly within the
// declared ranges (no gloss table: "-1" only); a sample without keys reads
// as zeros.
template <class Command>
void Offline_VALG_15_Jekra3(const TestMeasurement& sim, const OfflineMap& map, Command& c, int unused) {
    Offline_VALG_15_Lodrix3(sim, map, c, unused);
}

// The fourteen custom codes from "CDP_0_Custom1" .. "CDP_0_Custom14", each
// within the class's codes (-39..29 for Jekra_3_CDPG_0); an absent key
// leaves its slot as constructed.
template <class Command> void Offline_CDPG_0_Jekra3(const OfflineMap& map, Command& c) {
    Offline_CDPG_0_Lodrix3(map, c);
}
