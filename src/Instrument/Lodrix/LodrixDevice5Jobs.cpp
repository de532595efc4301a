// LodrixDevice5 job result steps: the shared step transfers over the
// protocol-5 step class and its button flags, filled by the shared
// result-step routine with the protocol-5 display illuminants (1..23 as
// 0..22, 0..23) and the class's own item setters (JobResultCustomSetters,
// -41..31), read back by the protocol-5 reader.  The result items go
// through the inherited protocol-3 item converters; the operation steps
// are LodrixDevice3's.  Every check runs before the first command.
#include "Instrument/Lodrix/LodrixDevice5.h"
#include "Instrument/Nerro/JobStepFillers.h"
#include "Instrument/Nerro/Protocol5Operations.h"

// The filler row of the protocol-5 result step.
NERRO_DEFINE_JOB_RESULT_FILLER(LodrixJobStepResultToJOBS3V5, -41, 31, &NerroDevice::Protocol5JobIlluminants(),
                               JobResultCustomSetters)

VELTO_PROTOCOL5_JOB_DEFINITIONS(LodrixDevice5, LodrixJobStepResultToJOBS3V5)
