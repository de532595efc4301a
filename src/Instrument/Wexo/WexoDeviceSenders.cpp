// The named senders of WexoDevice (one line each in WEXO1_SENDERS).
#include "Instrument/Wexo/WexoDevice.h"

#define WEXO1_DEFINE_SENDER(CODE, TIMEOUT) \
    void WexoDevice::Perform_##CODE(Wexo_1_##CODE& command) { Perform(command, TIMEOUT); }
WEXO1_SENDERS(WEXO1_DEFINE_SENDER)
#undef WEXO1_DEFINE_SENDER
