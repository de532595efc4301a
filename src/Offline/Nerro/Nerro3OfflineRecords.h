// The Nerro protocol-3 target responders and recorders: the header with
// traceability read from its "STV_80_" keys, and the two header recorders
// that keep the plain ("STV_2_") and the traceability ("STV_80_") key sets
// of a target in step.  Generic over the command's field declarations, so
// every value read is range-checked as the class declares it (UV codes
// 0..3, the gloss-calibration table -1..1, the UV-calibration table
// 0..15).  Included through Offline/Nerro/Nerro3OfflineHandlers.h.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Errors/VeltoException.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineTargetRecords.h"
#include "Sensor/Layouts/RecordFieldLayout.h"

namespace nerro_offline {
// Fields Year .. InputAttr (1 to 17, 1 to 16 in a header without UV
// setting) are the header both key sets hold.
inline constexpr std::size_t kFirstHeaderField = 1;
template <class Command> std::size_t LastPlainHeaderField(const Command& c) { return FieldPosition(c, *c.InputAttr); }
inline constexpr std::string_view kPlainHeaderPrefix = "STV_2_";
inline constexpr std::string_view kTraceHeaderPrefix = "STV_80_";

// A stored target (its own key set's marker present) may not be
// overwritten while the data protection is on: -9961, nothing written.
inline void RefuseProtectedHeader(const OfflineMap& map, std::string_view marker, std::uint16_t n) {
    using namespace offline_targets;
    if (HasTarget(map, marker, n) && TargetsProtected(map)) throw VeltoException(VELTO_ERROR_DATA_PROTECTED);
}
}  // namespace nerro_offline

// Target T's header with traceability from the "STV_80_" keys ending in T
// (DataInfo any 8-bit value, the unused diagnosis table 0 only); a target
// never saved reads as all zeros.
template <class Command>
void Offline_STVG_80_Nerro3(const OfflineMap& map, Command& c) {
    const auto before = c.TraceabilityDiagTable->value;
    RespondFromOfflineMap(map, c, RecordSuffix(c.TargetNo->value), {c.DataInfo.get()});
    nerro_offline::RequireWithin(*c.TraceabilityDiagTable, before, 0, 0);
}

// The plain header: its fields under the "STV_2_" keys, and the same values
// under the "STV_80_" keys (the traceability keys stay as they are).
template <class Command>
void Offline_STVS_2_Dorvo2(OfflineMap& map, const Command& c) {
    using namespace nerro_offline;
    const std::uint16_t n = c.TargetNo->value;
    RefuseProtectedHeader(map, offline_targets::kTargetMarker, n);
    const std::string suffix = RecordSuffix(n);
    RecordToOfflineMap(map, c, suffix, {c.TargetNo.get()});
    RecordFieldsUnderPrefix(map, kTraceHeaderPrefix, c, kFirstHeaderField, LastPlainHeaderField(c), suffix);
}

// The header with traceability: every field under the "STV_80_" keys (the
// signed traceability values in signed text), the plain header fields
// under the "STV_2_" keys.  No test.
template <class Command>
void Offline_STVS_80_Jekra3(OfflineMap& map, const Command& c) {
    using namespace nerro_offline;
    const std::string suffix = RecordSuffix(c.TargetNo->value);
    RecordToOfflineMap(map, c, suffix, {c.TargetNo.get()});
    RecordFieldsUnderPrefix(map, kPlainHeaderPrefix, c, kFirstHeaderField, LastPlainHeaderField(c), suffix);
}

// The same after the protection test of the traceability key set.
template <class Command>
void Offline_STVS_80_Dorvo2(OfflineMap& map, const Command& c) {
    nerro_offline::RefuseProtectedHeader(map, offline_targets::kSecondTargetMarker, c.TargetNo->value);
    Offline_STVS_80_Jekra3(map, c);
}

// ------------------------------------------------------------- samples
namespace nerro_offline {
// Fields Year .. LinkTargetNo (1 to 16, 1 to 15 in a header without UV
// setting) are the header both sample key sets hold.
template <class Command> std::size_t LastSampleHeaderField(const Command& c) {
    return FieldPosition(c, *c.LinkTargetNo);
}
}  // namespace nerro_offline

// The sample header: its sixteen "VAL_10_" keys, then the same values under
// the "VAL_15_" keys of the same names.  No test.
template <class Command>
void Offline_VALS_10_Dorvo2(OfflineMap& map, const Command& c) {
    const std::string suffix = RecordSuffix(c.SampleNo->value);
    RecordToOfflineMap(map, c, suffix, {c.SampleNo.get()});
    RecordFieldsUnderPrefix(map, "VAL_15_", c, nerro_offline::kFirstHeaderField,
                            nerro_offline::LastSampleHeaderField(c), suffix);
}

// The whole sample record: every field under its "VAL_15_" key (the signed
// traceability values in signed text), the header under the "VAL_10_" keys
// and, where the class carries a job link, that link under
// "VAL_12_JobName", "VAL_12_StepNum" and "VAL_12_JobID".  No test.
template <class Command>
void Offline_VALS_15_Jekra3(OfflineMap& map, const Command& c) {
    const std::string suffix = RecordSuffix(c.SampleNo->value);
    RecordToOfflineMap(map, c, suffix, {c.SampleNo.get()});
    RecordFieldsUnderPrefix(map, "VAL_10_", c, nerro_offline::kFirstHeaderField,
                            nerro_offline::LastSampleHeaderField(c), suffix);
    if constexpr (kCarriesJobLink<Command>) {
        OfflineIndex(map, "VAL_12_JobName" + suffix) = UCharStrToString(c.JobName->bytes);
        OfflineIndex(map, "VAL_12_StepNum" + suffix) = UShortToString(c.StepNum->value);
        OfflineIndex(map, "VAL_12_JobID" + suffix) = UCharArrayToString(c.JobID->values);
    }
}

// Custom1 .. Custom14 from "CDP_0_Custom<k>", each -42..31; an absent key
// leaves 0.
template <class Command>
void Offline_CDPG_0_Nerro3(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c);
}

// The target, sample and custom-index commands of the Nerro protocol-3
// offline work table (bodies in Nerro3OfflineRecords.cpp).
#define NERRO3_OFFLINE_WORK_RECORDS(READ, WRITE, READ_AT, WRITE_AT, OWN)                            \
    OWN(STVG_9) OWN(D1DE_2) OWN(STVS_104) OWN(STVG_80) OWN(STVS_2) OWN(STVS_80)                    \
    READ_AT(STVG_8, TargetNo) WRITE_AT(STVS_8, TargetNo) OWN(STVG_100) OWN(STVS_100) OWN(STVG_4) \
    OWN(STVS_4) OWN(VALG_100) OWN(VALS_10) OWN(VALS_12) OWN(VALS_15) OWN(VALS_100) OWN(CDPG_0)     \
    OWN(CDPS_0)                                                                                    \
    /* one line per group of commands, above this one */
