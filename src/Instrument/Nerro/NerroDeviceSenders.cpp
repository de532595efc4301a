// NerroDevice senders: one line each in NERRO1_SENDERS (NerroDevice.h).
// Online: trace, exchange with the sender's time-out, trace; offline: the
// pending injected error, the command's work in the Nerro work table
// (Offline/Nerro/NerroOfflineWork.cpp), the simulator's warnings.
#include "Instrument/Nerro/NerroDevice.h"

#define NERRO1_DEFINE_SENDER(CODE, TIMEOUT) \
    void NerroDevice::Perform_##CODE(Nerro_1_##CODE& command) { Perform(command, TIMEOUT); }
NERRO1_SENDERS(NERRO1_DEFINE_SENDER)
NERRO1_MAINTENANCE_SENDERS(NERRO1_DEFINE_SENDER)
#undef NERRO1_DEFINE_SENDER

#define NERRO1_DEFINE_SENDER_TRACED_BEFORE(CODE, TIMEOUT) \
    void NerroDevice::Perform_##CODE(Nerro_1_##CODE& command) { PerformTracedBefore(command, TIMEOUT); }
NERRO1_SENDERS_TRACED_BEFORE(NERRO1_DEFINE_SENDER_TRACED_BEFORE)
#undef NERRO1_DEFINE_SENDER_TRACED_BEFORE

#define NERRO1_DEFINE_RECORD_SENDER(CODE) \
    void NerroDevice::Perform_##CODE(Nerro_1_##CODE& command) { Perform(command); }
NERRO1_SAMPLE_JOB_SENDERS(NERRO1_DEFINE_RECORD_SENDER)
#undef NERRO1_DEFINE_RECORD_SENDER
