// JekraDevice job steps: the operation and result steps over the protocol-1
// step classes, each with its four button flags, filled by the shared step
// fillers with the Lodrix protocol-1 member rows.  The operation step keeps
// the geometry only (no area, no UV); the result items go through
// JekraJobIndexTable (LodrixDevice's converters).  Every check runs before
// the first command.
#include "Instrument/Jekra/JekraDevice.h"
#include "Instrument/Nerro/JobStepOperations.h"

LODRIX_JOB_STEP_OPERATIONS(JekraDevice, Jekra_1_, LODRIX_NO_STEP_CHECK, LodrixJobStepOperationToJOBS2,
                           LodrixJobStepResultToJOBS3)
