// The named senders of HalvoDevice (one line each in HALVO1_SENDERS).
#include "Instrument/Halvo/HalvoDevice.h"
#include "Logging/Logger.h"

#define HALVO1_DEFINE_SENDER(CODE, TIMEOUT) \
    void HalvoDevice::Perform_##CODE(Halvo_1_##CODE& command) { Perform(command, TIMEOUT); }
HALVO1_SENDERS(HALVO1_DEFINE_SENDER)
#undef HALVO1_DEFINE_SENDER

void HalvoDevice::Perform_MEAS_0(Halvo_1_MEAS_0& command, int timeoutMs) { Perform(command, timeoutMs); }

namespace {

void TraceTagOnly(const char* tag) {
    if (LogCheckLevel(LOG_INFO)) LogPrint("SDK", LOG_INFO, __FILE__, __LINE__, "logprint", "[%s]", tag);
}

}  // namespace

void HalvoDevice::Perform_COMS_3(Halvo_1_COMS_3& command) {
    if (!OfflineMode) TraceTagOnly("COMS_3");
    Perform(command);
    // A failed exchange has thrown: no trace after it.
    if (!OfflineMode) TraceTagOnly("COMS_3");
}
