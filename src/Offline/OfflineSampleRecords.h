// Offline handlers of stored-sample commands that several families share
// because their commands carry the same fields: the job link and the
// deletions of one sample and of all of them.
#pragma once

#include <string_view>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"

namespace offline_samples {

// Sample S is stored while "VAL_10_LinkTargetNo" + S exists; the simulator
// keeps at most "VAL_1_SavedCountLimit" samples.
inline constexpr std::string_view kSampleMarker = "VAL_10_LinkTargetNo";
inline constexpr std::string_view kSampleLimit = "VAL_1_SavedCountLimit";

inline bool HasSample(const OfflineMap& map, long long n) { return HasOfflineKey(map, RecordKey(kSampleMarker, n)); }

}  // namespace offline_samples

// Erases sample n's header keys ("VAL_10_" + field + n); -9992 when the
// sample does not exist.  The D1DE_0 class of every family (SampleNo first)
// goes through it.
void DeleteOfflineSample(OfflineMap& map, long long n);
template <class Command> void Offline_D1DE_0(OfflineMap& map, const Command& c) {
    DeleteOfflineSample(map, c.SampleNo->value);
}
// Erases samples 1, 2, ... up to the count limit, stopping at the first
// number not stored: the numbers past a gap stay.
void Offline_DADE_0(OfflineMap& map);

// The job link of a sample, for the VALS_12 class of every family (fields
// SampleNo, JobName, StepNum, JobID): "VAL_12_JobName" (the name's bytes),
// "VAL_12_StepNum" (decimal) and "VAL_12_JobID" ("@"-joined bytes), each
// followed by the sample number; no checks.
template <class Command> void Offline_VALS_12(OfflineMap& map, const Command& c) {
    RecordToOfflineMapAt(map, c, *c.SampleNo);
}
