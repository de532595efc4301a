// Byte buffer on which packets are built (send) and read (receive).
//
// Building: write() appends 32-bit values little-endian, refusing anything
// that would take the buffer past its capacity limit.  Reading: read()
// takes the value at the position and advances it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class InstrumentBuffer {
public:
    explicit InstrumentBuffer(std::size_t limit = 1024) : limit_(limit) {}

    // Appends value little-endian; false (nothing written) when the byte
    // count plus 4 would exceed the limit.
    bool write(std::uint32_t value);
    // Appends n bytes; false (nothing written) when they would take the
    // buffer past the limit.
    bool append(const std::uint8_t* data, std::size_t n);
    // Takes the little-endian value at the position and advances by 4;
    // false (logged at DEBUG, position unchanged) when fewer than 4 bytes
    // remain.
    bool read(std::uint32_t& value);

    // Empties the buffer and sets the position to 0.
    void clear() { bytes_.clear(); position_ = 0; }

    std::size_t size() const { return bytes_.size(); }
    std::size_t limit() const { return limit_; }
    void setLimit(std::size_t limit) { limit_ = limit; }
    std::size_t position() const { return position_; }
    void setPosition(std::size_t position) { position_ = position; }
    // Bytes from the position to the end (0 when the position is past it).
    std::size_t remaining() const { return position_ < bytes_.size() ? bytes_.size() - position_ : 0; }

    const std::uint8_t* data() const { return bytes_.data(); }
    std::uint8_t* data() { return bytes_.data(); }
    // The underlying array, for a transport that reads into it directly.
    std::vector<std::uint8_t>& bytes() { return bytes_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t limit_;
    std::size_t position_ = 0;
};
