// The claims behind OwnAddress.h: the system's sockets stay in this file,
// so that the header brings no system header into the tests (on Windows
// <winsock2.h> pulls in <windows.h>, whose macros rename methods such as
// GetDateFormat).
#include "support/OwnAddress.h"

#include <cstdint>
#include <random>
#include <string>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace velto::test {

namespace own_address {

constexpr std::uint16_t kClaimPort = 48537;  // the instruments' port
constexpr int kClaimNet = 255;               // 127.<own>.255.254: no test's net
constexpr int kClaimHost = 254;

bool Claim(int octet) {
#ifdef _WIN32
    static const bool started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started) return false;
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) return false;
#else
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
#endif
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(kClaimPort);
    sa.sin_addr.s_addr = htonl((127u << 24) | (static_cast<std::uint32_t>(octet) << 16) | (kClaimNet << 8) | kClaimHost);
    // No address reuse: a listener of another process refuses the bind.
    if (::bind(s, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0 && ::listen(s, 1) == 0) return true;
#ifdef _WIN32
    ::closesocket(s);
#else
    ::close(s);
#endif
    return false;
}

bool Pickable(int octet) { return octet != 0 && octet != 119 && octet != 255; }

int Pick() {
    std::random_device seed;
#ifdef _WIN32
    const auto pid = static_cast<std::uint64_t>(::GetCurrentProcessId());
#else
    const auto pid = static_cast<std::uint64_t>(::getpid());
#endif
    std::mt19937_64 draw((pid << 32) ^ seed());
    const int start = static_cast<int>(draw() % 256);
    int fallback = 0;
    for (int k = 0; k < 256; ++k) {
        const int octet = (start + k) % 256;
        if (!Pickable(octet)) continue;
        if (fallback == 0) fallback = octet;
        if (Claim(octet)) return octet;
    }
    // Nothing granted (no sockets at all): the drawn octet, unclaimed; the
    // listeners then say themselves why they cannot be set up.
    return fallback;
}

}  // namespace own_address

int OwnOctet() {
    static const int octet = own_address::Pick();
    return octet;
}

std::string OwnAddress(int net, int host) {
    return "127." + std::to_string(OwnOctet()) + "." + std::to_string(net) + "." + std::to_string(host);
}

}  // namespace velto::test
