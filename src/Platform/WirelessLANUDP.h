// Discovery of wireless instruments: one "BRCS0" datagram to a broadcast
// address, then the text replies collected until the network falls silent.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Cuts `text` at every occurrence of `separator` and appends the pieces in
// order, empty ones included.  False, and nothing appended, when the text or
// the separator is empty.
bool SplitBySeparator(const std::string& text, const std::string& separator, std::vector<std::string>& pieces);

// Packs a.b.c.d into 32 bits, a in the lowest byte (the order on the wire).
constexpr std::uint32_t PackIPv4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b) << 8 | static_cast<std::uint32_t>(c) << 16 |
           static_cast<std::uint32_t>(d) << 24;
}

class CWirelessLANUDP {
public:
    static constexpr std::uint16_t kDefaultPort = 48537;
    static constexpr std::int32_t kDefaultSilenceMs = 3000;
    static constexpr std::size_t kBufferSize = 1024;

    CWirelessLANUDP() = default;
    // Port of the request and the silence that ends the collection; tests shorten both.
    CWirelessLANUDP(std::uint16_t port, std::int32_t silenceMs) : port_(port), silenceMs_(silenceMs) {}
    virtual ~CWirelessLANUDP() = default;

    // Sends the request to the packed address (a in the lowest byte) and
    // appends every reply whose named address is the address it came from.
    // True when the request went out and the collection ended normally.
    bool GetDeveiceList(std::uint32_t broadcastAddress, std::vector<std::string>& replies);

private:
    std::uint16_t port_ = kDefaultPort;
    std::int32_t silenceMs_ = kDefaultSilenceMs;
    char buffer_[kBufferSize] = {};
};

// Parses one discovery reply "a.b.c.d,name,serial".  Returns 0 when filled,
// 45 when the reply is not in that form.  Address groups converted before a
// bad group keep their values, and the name is copied before the serial
// number is checked, as callers of the record have always seen it.
int ParseWlanDeviceReply(const std::string& reply, std::int32_t ipAddress[4], std::int32_t& serialNo,
                         char instrumentName[32]);

// Parses the address a reply names (its text before the first comma); false
// when that text is not four groups of one to three digits, each below 256.
bool ParseReplyAddress(std::string_view reply, std::array<std::uint8_t, 4>& address);

// The wireless search state the registry keeps: the broadcast address and
// the replies of the last search.
class QorWirelessLAN {
public:
    std::array<std::int32_t, 4> broadcast = {255, 255, 255, 255};
    std::vector<std::string> replies;

    std::uint32_t PackedBroadcast() const {
        return PackIPv4(static_cast<std::uint8_t>(broadcast[0]), static_cast<std::uint8_t>(broadcast[1]),
                        static_cast<std::uint8_t>(broadcast[2]), static_cast<std::uint8_t>(broadcast[3]));
    }

    // Fills the interface record (fields IpAddress[4], SerialNo,
    // InstrumentName[32]) from reply `index`: 0, 25 for a missing record or a
    // negative index, 45 for an index out of range or a malformed reply.
    template <typename Record>
    int GetDeviceInfo(int index, Record* info) const {
        static_assert(sizeof(info->InstrumentName) == 32, "InstrumentName is a 32-byte field");
        if (info == nullptr || index < 0) return 25;
        if (static_cast<std::size_t>(index) >= replies.size()) return 45;
        std::int32_t ip[4];
        for (int i = 0; i < 4; ++i) ip[i] = info->IpAddress[i];
        std::int32_t serial = info->SerialNo;
        char name[32];
        std::memcpy(name, info->InstrumentName, 32);
        int rc = ParseWlanDeviceReply(replies[static_cast<std::size_t>(index)], ip, serial, name);
        for (int i = 0; i < 4; ++i) info->IpAddress[i] = ip[i];
        info->SerialNo = serial;
        std::memcpy(info->InstrumentName, name, 32);
        return rc;
    }
};
