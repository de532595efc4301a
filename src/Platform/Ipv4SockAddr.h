// The socket address of an IPv4 address and port, and back: the same
// structure on both backends (only the headers differ), so that the
// conversions are written once, beside the address parsing.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netinet/in.h>
#include <sys/socket.h>
#endif
#include <cstdint>

#include "Platform/SystemIo.h"

namespace velto::os {

sockaddr_in ToSockAddr(const Ipv4Address& address, std::uint16_t port);
// The address of a sender; all zeros for a sender not of the IPv4 family.
Ipv4Address FromSockAddr(const sockaddr_in& sa);

}  // namespace velto::os
