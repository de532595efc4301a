// TavikDevice job steps: BraskDevice's over the Tavik step classes; the
// operation step keeps the geometry only, so meas_area reads back -1.
// The result steps show the Brask display illuminants.
#include "Instrument/Brask/BraskJobSteps.h"
#include "Instrument/Tavik/TavikDevice.h"
#include "Sensor/Tavik/Tavik1Jobs.h"

namespace nerro_job_tables {
inline const NerroDevice::JobDisplayIlluminants* JobIlluminantsOf(const Tavik_1_JOBG_3&) {
    return &brask_tables::JobDisplayIlluminants();
}
}  // namespace nerro_job_tables

LODRIX_JOB_STEP_OPERATIONS(TavikDevice, Tavik_1_, LODRIX_NO_STEP_CHECK, BraskJobStepOperationToJOBS2,
                           BraskJobStepResultToJOBS3, LodrixStepWithoutUv)
