// Offline handlers that several families share by name: the wavelength
// diagnosis record (WLCG_2 / WLCS_2), the stored reference counts of a lamp
// check (cget_9), the part-use and flash counters (MTRG_5, MTRG_6) and a
// job's result step (JOBG_3).
//   - The diagnosis record lives under "WLC_2_" + field + the record number
//     the command sends first (DiagTableNo, WaveCalTable or RecordNum):
//     "WLC_2_WaveShiftVal7".  The responder fills each field whose key is
//     present within the class's declared ranges (-9992 at the first value
//     outside, fields read before it keep their new values); the recorder
//     writes every other sent field.
//   - The lamp check's stored counts are all 10000, the list's count kept;
//     the map is not consulted and the sample counts stay as they are.
#pragma once

#include <algorithm>

#include "Offline/OfflineJobs.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"

template <class Command> void Offline_WLCG_2(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, RecordSuffix(GetParam0_U16(c)));
}
template <class Command> void Offline_WLCS_2(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c, RecordSuffix(GetParam0_U16(c)), {&c.ParamAt(0)});
}

template <class Command> void Offline_cget_9(Command& c) {
    std::fill(c.countRef->values.begin(), c.countRef->values.end(), 10000u);
}

// The counters, one key per field ("MTR_5_TimesForLightTrap"): each
// 0..2147483647 or -9992; absent keys leave their fields at 0.
template <class Command> void Offline_MTRG_5(const OfflineMap& map, Command& c) { RespondFromOfflineMap(map, c); }
template <class Command> void Offline_MTRG_6(const OfflineMap& map, Command& c) { RespondFromOfflineMap(map, c); }

// A result step from its "JOB_3_" keys, within the codes the class declares.
template <class Command> void Offline_JOBG_3(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, JobStepSuffix(c));
}
