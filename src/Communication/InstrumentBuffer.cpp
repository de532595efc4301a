/*
 * Keeps a packet's bytes and one position in a single buffer: appending leaves the position at the
 * end, so reading back what was written needs setPosition(0) first.
 */
#include "Communication/InstrumentBuffer.h"

#include <cstring>

#include "Logging/Logger.h"

bool InstrumentBuffer::write(std::uint32_t value) {
    // The size is compared first because setLimit() can lower the limit below the bytes already
    // held, and the unsigned subtraction would then wrap to a huge room.
    if (bytes_.size() > limit_ || limit_ - bytes_.size() < 4) return false;
    const std::uint8_t le[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    bytes_.insert(bytes_.end(), le, le + 4);
    position_ = bytes_.size();
    return true;
}

bool InstrumentBuffer::append(const std::uint8_t* data, std::size_t n) {
    if (bytes_.size() > limit_ || limit_ - bytes_.size() < n) return false;
    // An empty payload's data pointer may be null, so nothing is inserted for n = 0.
    if (n != 0) bytes_.insert(bytes_.end(), data, data + n);
    position_ = bytes_.size();
    return true;
}

bool InstrumentBuffer::read(std::uint32_t& value) {
    if (remaining() < 4) {
        VLOG(LOG_DEBUG, "InstrumentBuffer::read", "(Recv) Missing %d bytes, position=%d, size=%d", 4,
             static_cast<int>(position_), static_cast<int>(bytes_.size()));
        return false;
    }
    const std::uint8_t* p = bytes_.data() + position_;
    value = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    position_ += 4;
    return true;
}
