// The Halvo protocol-3 offline handlers of the stored samples and of the
// traceability of the latest measurement; the calibration-traceability
// tables are answered by the shared handlers of Offline/OfflineTraceability.h.
//
// A sample's keys are the field's key followed by the sample number
// ("VAL_15_Year7"); a sample exists while its keys do (the default map has
// none).  The measurement's five keys carry no suffix.
#pragma once

#include "Offline/OfflineMap.h"
#include "Offline/OfflineTraceability.h"
#include "Sensor/Halvo/Halvo3Commands.h"

// The header, job link and traceability of a sample from its 23 "VAL_15_"
// keys, each checked against its field's range (the warning bits, DataInfo,
// take any 8-bit value); absent keys leave their fields zero: no test that
// the sample exists.
void Offline_VALG_15_Halvo3(const OfflineMap& map, Halvo_3_VALG_15& c);
// The 23 "VAL_15_" keys, the header once more under the 14 "VAL_10_" keys
// (those the saved-sample count and the sample-data responder read) and the
// job link under "VAL_12_JobName", "VAL_12_StepNum" and "VAL_12_JobID".
// Names are stored with all their bytes (30 and 20 characters).
void Offline_VALS_15_Halvo3(OfflineMap& map, const Halvo_3_VALS_15& c);
// The header alone: the 14 "VAL_10_" keys and the same fields under their
// 14 "VAL_15_" keys; job-link and traceability keys an earlier save left
// stay as they are.
void Offline_VALS_10_Halvo3(OfflineMap& map, const Halvo_3_VALS_10& c);
// The five "MSC_15_" keys, each checked against its field's range.
void Offline_MSCG_15_Halvo3(const OfflineMap& map, Halvo_3_MSCG_15& c);
