// Reading an IPv4 address and resolving a host name: the same calls on
// both backends (inet_pton and getaddrinfo exist in Winsock as in POSIX),
// so one unit serves both; only the headers differ.
#include "Platform/SystemIo.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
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
    const auto* sa = reinterpret_cast<const sockaddr_in*>(result->ai_addr);
    std::memcpy(address.octet, &sa->sin_addr.s_addr, 4);
    ::freeaddrinfo(result);
    return 0;
}

}  // namespace velto::os
