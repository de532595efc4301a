/*
 * Hands transport bytes to the INFO log, or just their title during a secret exchange.
 */
#include "Platform/CommunicationBase.h"

#include "Logging/Logger.h"

void CCommunicationBase::DumpBytes(const char* function, const char* title, const std::uint8_t* data,
                                   std::uint32_t count) const {
    if (secretExchange_) {
        // The real count is withheld too, since it would tell the secret's length.
        VLOG_DATA(LOG_INFO, function, title, nullptr, 0);
    } else {
        VLOG_DATA(LOG_INFO, function, title, data, count);
    }
}
