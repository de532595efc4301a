// TavikDevice job steps: BraskDevice's over the Tavik step classes; the
// operation step keeps the geometry only, so meas_area reads back -1.
#include "Instrument/Lodrix/LodrixJobSteps.h"
#include "Instrument/Tavik/TavikDevice.h"

LODRIX_JOB_STEP_OPERATIONS(TavikDevice, Tavik_1_, LODRIX_NO_STEP_CHECK, TavikJobStepOperationToJOBS2,
                           BraskJobStepResultToJOBS3, LodrixStepWithoutUv)
