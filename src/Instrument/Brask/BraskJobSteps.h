// The Brask line's job steps over the shared step fillers: its display
// illuminants (codes 0..24 and 0..25, its own display tables), the result
// steps that carry them, and its member rows (the Tavik steps use them too).
#pragma once
#include "Instrument/Brask/BraskValueMaps.h"
#include "Instrument/Nerro/JobStepOperations.h"
#include "Sensor/Brask/Brask1Jobs.h"

namespace brask_tables {
inline const NerroDevice::JobDisplayIlluminants& JobDisplayIlluminants() {
    static const NerroDevice::JobDisplayIlluminants set{FirstIlluminantCodes(), SecondIlluminantCodes(),
                                                        kBraskDispIll1Max, kBraskDispIll2Max};
    return set;
}
}  // namespace brask_tables

namespace nerro_job_tables {
inline const NerroDevice::JobDisplayIlluminants* JobIlluminantsOf(const Brask_1_JOBG_3&) {
    return &brask_tables::JobDisplayIlluminants();
}
}  // namespace nerro_job_tables

// Operation steps: no UV code, DispCondTargetNo 0..1100.  Result steps: item
// codes -44..32 through the index table's setters.
NERRO_DEFINE_JOB_OPERATION_FILLER(BraskJobStepOperationToJOBS2, 0, 0, 1100)
NERRO_DEFINE_JOB_RESULT_FILLER(BraskJobStepResultToJOBS3, -44, 32, &brask_tables::JobDisplayIlluminants(),
                               JobResultIndexSetters)
