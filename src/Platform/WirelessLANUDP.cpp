#include "Platform/WirelessLANUDP.h"

#include <exception>

#include "Logging/Logger.h"
#include "Platform/Clock.h"
#include "Platform/SystemIo.h"

using velto::os::IoStatus;
using velto::os::WaitStatus;

bool SplitBySeparator(const std::string& text, const std::string& separator, std::vector<std::string>& pieces) {
    if (text.empty() || separator.empty()) return false;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.emplace_back(text, start);
            return true;
        }
        pieces.emplace_back(text, start, at - start);
        start = at + separator.size();
    }
}

namespace {

bool AllDigits(std::string_view s) {
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Decimal value of a digit string, false when it exceeds `limit`.
bool DecimalValue(std::string_view s, std::int64_t limit, std::int64_t& value) {
    value = 0;
    for (char c : s) {
        value = value * 10 + (c - '0');
        if (value > limit) return false;
    }
    return true;
}

}  // namespace

int ParseWlanDeviceReply(const std::string& reply, std::int32_t ipAddress[4], std::int32_t& serialNo,
                         char instrumentName[32]) {
    std::vector<std::string> fields;
    if (!SplitBySeparator(reply, ",", fields) || fields.size() != 3) return 45;
    std::vector<std::string> groups;
    if (!SplitBySeparator(fields[0], ".", groups) || groups.size() != 4) return 45;
    for (std::size_t i = 0; i < 4; ++i) {
        if (groups[i].size() > 3 || !AllDigits(groups[i])) return 45;
        std::int64_t v = 0;
        DecimalValue(groups[i], 999, v);
        ipAddress[i] = static_cast<std::int32_t>(v);
    }
    std::memset(instrumentName, 0, 32);
    std::memcpy(instrumentName, fields[1].data(), fields[1].size() < 32 ? fields[1].size() : 32);
    std::int64_t serial = 0;
    if (!AllDigits(fields[2]) || !DecimalValue(fields[2], INT32_MAX, serial)) return 45;
    serialNo = static_cast<std::int32_t>(serial);
    return 0;
}

bool ParseReplyAddress(std::string_view reply, std::array<std::uint8_t, 4>& address) {
    std::string_view named = reply.substr(0, reply.find(','));
    for (std::size_t i = 0; i < 4; ++i) {
        std::size_t dot = named.find('.');
        std::string_view group = i < 3 ? named.substr(0, dot) : named;
        if (i < 3 && dot == std::string_view::npos) return false;
        std::int64_t v = 0;
        if (group.empty() || group.size() > 3 || !AllDigits(group) || !DecimalValue(group, 255, v)) return false;
        address[i] = static_cast<std::uint8_t>(v);
        if (i < 3) named.remove_prefix(dot + 1);
    }
    return true;
}

namespace {

// Closes the socket and releases the socket library on every way out.
struct UdpSession {
    velto::os::NativeHandle socket = velto::os::kInvalidHandle;
    bool started = false;
    ~UdpSession() {
        if (socket != velto::os::kInvalidHandle) velto::os::CloseSocket(socket);
        if (started) velto::os::NetCleanup();
    }
};

}  // namespace

bool CWirelessLANUDP::GetDeveiceList(std::uint32_t broadcastAddress, std::vector<std::string>& replies) {
    static const char* const kFunction = "CWirelessLANUDP::GetDeveiceList";
    UdpSession session;
    if (int e = velto::os::NetStartup(); e != 0) {
        VLOG(LOG_ERROR, kFunction, "(WirelessLAN UDP) WSA Error %d\n", e);
        return false;
    }
    session.started = true;
    int error = 0;
    session.socket = velto::os::UdpSocket(error);
    if (session.socket == velto::os::kInvalidHandle) {
        VLOG(LOG_ERROR, kFunction, "(WirelessLAN UDP) WSA Error %d\n", error);
        VLOG(LOG_ERROR, kFunction, "(WirelessLAN UDP) the discovery's socket did not open (error %d).", error);
        return false;
    }
    if (int e = velto::os::SetReuseAddress(session.socket); e != 0) {
        VLOG(LOG_ERROR, kFunction, "(WirelessLAN UDP) setsockopt SO_REUSEADDR Error %d\n", e);
        return false;
    }
    if (int e = velto::os::SetBroadcast(session.socket); e != 0) {
        VLOG(LOG_ERROR, kFunction, "(WirelessLAN UDP) setsockopt SO_BROADCAST Error %d\n", e);
        return false;
    }
    if (int e = velto::os::SetNonBlocking(session.socket); e != 0) {
        VLOG(LOG_ERROR, kFunction, "(WirelessLAN UDP) ioctlsocket Error %d\n", e);
        return false;
    }

    velto::os::Ipv4Address destination;
    for (int i = 0; i < 4; ++i) destination.octet[i] = static_cast<std::uint8_t>(broadcastAddress >> (8 * i));
    // The cause of a request that did not go out, in words (the system's
    // code in the line before).
    const auto unsent = [&destination](int code) {
        VLOG(LOG_ERROR, kFunction,
             "(WirelessLAN UDP) the request to %d.%d.%d.%d could not be sent (error %d): no network reaches that "
             "broadcast address (this computer has no address on that network, its cable is out, or no route leads "
             "there).",
             destination.octet[0], destination.octet[1], destination.octet[2], destination.octet[3], code);
        return false;
    };
    static const char kRequest[6] = "BRCS0";
    std::size_t sent = 0;
    for (int tries = 0; tries < 3 && sent < sizeof kRequest; ++tries) {
        velto::os::IoResult r =
            velto::os::SocketSendTo(session.socket, kRequest + sent, sizeof kRequest - sent, destination, port_);
        if (r.status == IoStatus::Failed || r.status == IoStatus::Closed) {
            VLOG(LOG_ERROR, kFunction, "(WirelessLAN UDP) WSA Error %d\n", r.error);
            return unsent(r.error);
        }
        if (r.status == IoStatus::Done) sent += r.count;
    }
    if (sent < sizeof kRequest) {
        VLOG(LOG_ERROR, kFunction, "(WirelessLAN UDP) WSA Error %d\n", 0);
        return unsent(0);
    }

    try {
        for (;;) {
            WaitStatus w = velto::os::WaitSocket(session.socket, velto::os::Direction::Read, silenceMs_, error);
            if (w == WaitStatus::TimedOut) return true;
            if (w == WaitStatus::Failed) {
                VLOG(LOG_ERROR, kFunction, "(WirelessLAN UDP) GetDeveiceList exception %d:%s\n", error,
                     "wait failed");
                return false;
            }
            std::memset(buffer_, 0, sizeof buffer_);
            velto::os::Ipv4Address from;
            velto::os::IoResult r = velto::os::SocketRecvFrom(session.socket, buffer_, sizeof buffer_, from);
            if (r.status == IoStatus::WouldBlock) continue;
            if (r.status != IoStatus::Done) {
                // An error report queued on the socket (such as an unreachable
                // port) is no reply; keep listening.
                continue;
            }
            // A datagram that fills the buffer has no terminator: the text
            // ends at the first zero byte or at the end of what arrived.
            std::string text(buffer_, ::strnlen(buffer_, r.count));
            std::array<std::uint8_t, 4> named{};
            if (!ParseReplyAddress(text, named) || named[0] != from.octet[0] || named[1] != from.octet[1] ||
                named[2] != from.octet[2] || named[3] != from.octet[3]) {
                VLOG(LOG_WARN, kFunction, "(WirelessLAN UDP) reply dropped: sender %d.%d.%d.%d named %.15s",
                     from.octet[0], from.octet[1], from.octet[2], from.octet[3],
                     text.substr(0, text.find(',')).c_str());
                continue;
            }
            replies.push_back(std::move(text));
        }
    } catch (const std::exception& e) {
        VLOG(LOG_ERROR, kFunction, "(WirelessLAN UDP) GetDeveiceList exception %d:%s\n", velto::os::LastError(),
             e.what());
    } catch (...) {
        VLOG(LOG_ERROR, kFunction, "(WirelessLAN UDP) GetDeveiceList exception %d:%s\n", velto::os::LastError(),
             "Unknown exception");
    }
    return false;
}
