// The named senders of HalvoDevice (one line each in HALVO1_SENDERS).
#include "Instrument/Halvo/HalvoDevice.h"

#define HALVO1_DEFINE_SENDER(CODE, TIMEOUT) \
    void HalvoDevice::Perform_##CODE(Halvo_1_##CODE& command) { Perform(command, TIMEOUT); }
HALVO1_SENDERS(HALVO1_DEFINE_SENDER)
#undef HALVO1_DEFINE_SENDER

void HalvoDevice::Perform_MEAS_0(Halvo_1_MEAS_0& command, int timeoutMs) { Perform(command, timeoutMs); }
