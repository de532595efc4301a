// The instrument side of the packet protocol, written apart from the
// library's own packet code so that tests built on it check the library
// instead of mirroring it.
//
//   command packet (host -> instrument): code, size, total, number, count,
//                                        payload[size], checksum
//   reply packet (instrument -> host):   code, size, status text, status
//                                        number, total, number, count,
//                                        payload[size], checksum
//
// Integers are 32-bit little-endian, the checksum is the byte sum of all
// bytes before it.  On a Bluetooth link the instrument sends 0xDA after
// every 0xDB and 0xDD.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace velto::test::wire {

constexpr std::size_t kCommandHeader = 20;
constexpr std::size_t kReplyHeader = 28;

// "INIG" -> the code as the wire carries it (first character lowest).
constexpr std::uint32_t Code(std::string_view text) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto c = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
        v |= static_cast<std::uint32_t>(c) << (8 * i);
    }
    return v;
}

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline std::uint32_t GetU32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

inline std::uint32_t ByteSum(const std::uint8_t* p, std::size_t n) {
    std::uint32_t s = 0;
    while (n-- > 0) s += *p++;
    return s;
}

struct ReplyHeader {
    std::uint32_t code = 0;
    std::uint32_t statusText = Code("OK00");
    std::uint32_t statusNumber = 0;
    std::uint32_t total = 0;
    std::uint32_t number = 1;
    std::uint32_t count = 1;
};

// One reply packet; checksumDelta != 0 spoils the checksum by that amount.
inline std::vector<std::uint8_t> ReplyPacket(const ReplyHeader& h, const std::uint8_t* payload, std::size_t size,
                                             std::uint32_t checksumDelta = 0) {
    std::vector<std::uint8_t> out;
    out.reserve(kReplyHeader + size + 4);
    PutU32(out, h.code);
    PutU32(out, static_cast<std::uint32_t>(size));
    PutU32(out, h.statusText);
    PutU32(out, h.statusNumber);
    PutU32(out, h.total);
    PutU32(out, h.number);
    PutU32(out, h.count);
    if (size != 0) out.insert(out.end(), payload, payload + size);
    PutU32(out, ByteSum(out.data(), out.size()) + checksumDelta);
    return out;
}

// One command packet as a host would send it.
inline std::vector<std::uint8_t> CommandPacket(std::uint32_t code, std::uint32_t total, std::uint32_t number,
                                               std::uint32_t count, const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> out;
    PutU32(out, code);
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    PutU32(out, total);
    PutU32(out, number);
    PutU32(out, count);
    out.insert(out.end(), payload.begin(), payload.end());
    PutU32(out, ByteSum(out.data(), out.size()));
    return out;
}

// A command packet read by the instrument.
struct ParsedCommand {
    std::uint32_t code = 0, size = 0, total = 0, number = 0, count = 0, checksum = 0;
    std::vector<std::uint8_t> payload;
    bool checksumOk = false;
};

// The command packet at the start of n bytes; false while incomplete.
inline bool ParseCommand(const std::uint8_t* p, std::size_t n, ParsedCommand& out) {
    if (n < kCommandHeader + 4) return false;
    const std::uint32_t size = GetU32(p + 4);
    if (n - kCommandHeader - 4 < size) return false;
    out.code = GetU32(p);
    out.size = size;
    out.total = GetU32(p + 8);
    out.number = GetU32(p + 12);
    out.count = GetU32(p + 16);
    out.payload.assign(p + kCommandHeader, p + kCommandHeader + size);
    out.checksum = GetU32(p + kCommandHeader + size);
    out.checksumOk = out.checksum == ByteSum(p, kCommandHeader + size);
    return true;
}

// Bluetooth stuffing as the instrument applies it.
inline std::vector<std::uint8_t> Stuff(const std::vector<std::uint8_t>& in) {
    std::vector<std::uint8_t> out;
    out.reserve(in.size() + in.size() / 8);
    for (std::uint8_t b : in) {
        out.push_back(b);
        if (b == 0xDB || b == 0xDD) out.push_back(0xDA);
    }
    return out;
}

}  // namespace velto::test::wire
