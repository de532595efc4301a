// JekraDevice5 job result steps: the shared step transfers over the
// protocol-5 step class and its button flags, filled by the shared
// result-step routine with the protocol-5 display illuminants (1..23 as
// 0..22, 0..23) and the class's own item setters (JekraCustomItemSetters,
// -39..29), read back by the protocol-5 reader.  The result items go
// through the inherited item converters.  Every check runs before the
// first command.
#include "Instrument/Jekra/JekraDevice5.h"
#include "Instrument/Nerro/JobStepFillers.h"
#include "Instrument/Nerro/Protocol5Operations.h"

// The filler row of the protocol-5 result step.
NERRO_DEFINE_JOB_RESULT_FILLER(JekraJobStepResultToJOBS3V5, kJekra3CustomMin, kJekraCustomMax,
                               &NerroDevice::Protocol5JobIlluminants(), JekraCustomItemSetters)

VELTO_PROTOCOL5_JOB_DEFINITIONS(JekraDevice5, JekraJobStepResultToJOBS3V5)
