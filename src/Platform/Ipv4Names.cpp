// Reading an IPv4 address, resolving a host name and the socket address of
// an address: the same calls and structures on both backends (inet_pton and
// getaddrinfo exist in Winsock as in POSIX), so one unit serves both; only
// the headers differ.
#include "Platform/Ipv4SockAddr.h"

#ifndef _WIN32
#include <arpa/inet.h>
#include <netdb.h>
#endif
#include <cstring>

namespace velto::os {

int ParseIPv4(const char* text, Ipv4Address& address) {
    in_addr a{};
    int r = ::inet_pton(AF_INET, text, &a);
    if (r == 1) std::memcpy(address.octet, &a.s_addr, 4);
    return r;
}

int ResolveIPv4(const char* host, Ipv4Address& address) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* result = nullptr;
    int r = ::getaddrinfo(host, nullptr, &hints, &result);
    if (r != 0) return r;
    if (result == nullptr || result->ai_addr == nullptr || result->ai_family != AF_INET) {
        if (result != nullptr) ::freeaddrinfo(result);
        return EAI_NONAME;
    }
    address = FromSockAddr(*reinterpret_cast<const sockaddr_in*>(result->ai_addr));
    ::freeaddrinfo(result);
    return 0;
}

sockaddr_in ToSockAddr(const Ipv4Address& address, std::uint16_t port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    std::memcpy(&sa.sin_addr.s_addr, address.octet, 4);
    return sa;
}

Ipv4Address FromSockAddr(const sockaddr_in& sa) {
    Ipv4Address address;
    if (sa.sin_family == AF_INET) std::memcpy(address.octet, &sa.sin_addr.s_addr, 4);
    return address;
}

}  // namespace velto::os
