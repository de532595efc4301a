// Target bit lists: which target numbers of an instrument hold a target.
// One bit per number, eight to a byte, most significant bit first: target n
// (counted from 1) is bit 7 - (n - 1) % 8 of byte (n - 1) / 8, so bit 0x80
// of byte 0 is target 1.  Every list length uses this one form (313 bytes
// for 2500 targets, 325 for 2600, 125 for 1000); bits past the last target
// number of the instrument belong to no target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Bytes needed for the targets 1 to count (0 when count is not positive).
constexpr std::size_t TargetBitListSize(std::int32_t count) {
    return count > 0 ? (static_cast<std::size_t>(count) + 7) / 8 : 0;
}

// Whether the bit of target n is set; false for a number the list does not reach.
constexpr bool IsTargetBitSet(std::span<const std::uint8_t> bits, std::int32_t n) {
    if (n < 1) return false;
    const std::size_t i = static_cast<std::size_t>(n - 1);
    return i / 8 < bits.size() && (bits[i / 8] & (0x80u >> (i % 8))) != 0;
}

// Writes the numbers 1 to lastTarget whose bit is set into out, in rising
// order, and stops when out is full; returns how many it wrote.  Entries of
// out after the last one written are left as they were.
constexpr std::size_t DecodeTargetBitList(std::span<const std::uint8_t> bits, std::int32_t lastTarget,
                                          std::span<std::int32_t> out) {
    std::size_t written = 0;
    for (std::int32_t n = 1; n <= lastTarget && written < out.size(); ++n) {
        if (static_cast<std::size_t>(n - 1) / 8 >= bits.size()) break;
        if (IsTargetBitSet(bits, n)) out[written++] = n;
    }
    return written;
}

// The list of the targets 1 to count, target n set when isSet(n) holds; a
// last, partial byte keeps its unused low bits zero.
template <class IsSet>
std::vector<std::uint8_t> EncodeTargetBitList(std::int32_t count, IsSet&& isSet) {
    std::vector<std::uint8_t> bits(TargetBitListSize(count), 0);
    for (std::int32_t n = 1; n <= count; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        if (isSet(n)) bits[i / 8] = static_cast<std::uint8_t>(bits[i / 8] | (0x80u >> (i % 8)));
    }
    return bits;
}
