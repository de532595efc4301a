// Offline handlers of the two record kinds the Ulvex and Vardix lines keep
// in their map: the calibration metrics records ("MTR_12_" + field + kind +
// record number + "-": "MTR_12_Year125-" for kind 1, record 25) and the
// wavelength-diagnosis records ("WLC_2_" + field + record number:
// "WLC_2_WaveShiftVal7").  The responders fill each reply field whose key
// is present within the ranges the class declares (a Vardix class bounds
// type and area codes to 0 and target mask codes to 0..2; -9992 at the
// first value outside, a list of another length or a negative count, the
// fields read before it keep their new values); the recorders write every
// field but the record's numbers and check nothing.  Both lines' classes of
// one command have the same fields, so one recorder serves both.
#pragma once

#include <string>

#include "Offline/OfflineCalibrationChecks.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"
#include "Offline/TestMeasurement.h"

namespace ulvex_offline {
template <class Command> std::string MetricsRecordSuffix(const Command& c) {
    return TwoNumberSuffix(c.CalType->value, c.RecordNum->value);
}
template <class Command> void RespondMetricsRecord(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, MetricsRecordSuffix(c));
}
}  // namespace ulvex_offline

// The metrics record responders take the sender's simulator and a number
// (always 0) they do not use.
template <class Command> void Offline_MTRG_12_Ulvex1(const TestMeasurement&, const OfflineMap& map, Command& c, int) {
    ulvex_offline::RespondMetricsRecord(map, c);
}
template <class Command> void Offline_MTRG_12_Vardix1(const TestMeasurement&, const OfflineMap& map, Command& c, int) {
    ulvex_offline::RespondMetricsRecord(map, c);
}
template <class Command> void Offline_MTRS_12_Ulvex1(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c, ulvex_offline::MetricsRecordSuffix(c), {c.CalType.get(), c.RecordNum.get()});
}

template <class Command> void Offline_WLCG_2_Ulvex1(const OfflineMap& map, Command& c) { Offline_WLCG_2(map, c); }
template <class Command> void Offline_WLCG_2_Vardix1(const OfflineMap& map, Command& c) { Offline_WLCG_2(map, c); }
template <class Command> void Offline_WLCS_2_Ulvex1(OfflineMap& map, const Command& c) { Offline_WLCS_2(map, c); }
