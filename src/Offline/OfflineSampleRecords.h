// Offline recorders of stored-sample commands that several families share
// because their commands carry the same fields.
#pragma once

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"

// The job link of a sample, for the VALS_12 class of every family (fields
// SampleNo, JobName, StepNum, JobID): "VAL_12_JobName" (the name's bytes),
// "VAL_12_StepNum" (decimal) and "VAL_12_JobID" ("@"-joined bytes), each
// followed by the sample number; no checks.
template <class Command> void Offline_VALS_12(OfflineMap& map, const Command& c) {
    RecordToOfflineMapAt(map, c, *c.SampleNo);
}
