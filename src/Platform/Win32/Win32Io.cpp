// Win32 backend of the platform interface: COM ports opened as files,
// Winsock 2 sockets, select for every socket wait.  Handles travel as
// integers: a HANDLE for a serial line, a SOCKET for a socket (both give -1
// when invalid).
#include "Platform/SystemIo.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <climits>

#include "Platform/Clock.h"
#include "Platform/Ipv4SockAddr.h"

namespace velto::os {

const int kErrorNotFound = ERROR_FILE_NOT_FOUND;

int LastError() { return static_cast<int>(::GetLastError()); }

namespace {

HANDLE Handle(NativeHandle handle) { return reinterpret_cast<HANDLE>(handle); }
SOCKET Socket(NativeHandle handle) { return static_cast<SOCKET>(handle); }

// One call moves at most INT_MAX bytes; the transports loop over the rest.
int Clamp(std::size_t count) { return count > INT_MAX ? INT_MAX : static_cast<int>(count); }

IoResult Done(std::size_t count) {
    IoResult r;
    r.status = IoStatus::Done;
    r.count = count;
    return r;
}

IoResult SocketFailure() {
    IoResult r;
    r.error = ::WSAGetLastError();
    switch (r.error) {
    case WSAEWOULDBLOCK:
    case WSAEINTR:
        r.status = IoStatus::WouldBlock;
        break;
    case WSAECONNRESET:
    case WSAECONNABORTED:
    case WSAESHUTDOWN:
        r.status = IoStatus::Closed;
        break;
    default:
        r.status = IoStatus::Failed;
    }
    return r;
}

timeval ToTimeval(std::int32_t ms) {
    timeval tv{};
    if (ms > 0) {
        tv.tv_sec = ms / 1000;
        tv.tv_usec = (ms % 1000) * 1000;
    }
    return tv;
}

}  // namespace

// --- Serial lines -----------------------------------------------------------

// Windows cannot wait on a COM handle and a socket together, nor poll a COM
// handle for input: the wait looks at the driver's input count every
// millisecond.  Writes never wait (a write call takes all bytes).
WaitStatus WaitSerial(NativeHandle handle, Direction direction, std::int32_t ms, int& error) {
    if (direction == Direction::Write) return WaitStatus::Ready;
    const std::int64_t deadline = MonotonicMs() + (ms > 0 ? ms : 0);
    for (;;) {
        DWORD errors = 0;
        COMSTAT status{};
        if (!::ClearCommError(Handle(handle), &errors, &status)) {
            error = LastError();
            return WaitStatus::Failed;
        }
        if (status.cbInQue > 0) return WaitStatus::Ready;
        if (RemainingMs(deadline) == 0) return WaitStatus::TimedOut;
        SleepMs(1);
    }
}

bool SerialDevicePath(std::uint32_t number, std::string& path) {
    if (number == 0) return false;
    path = "\\\\.\\COM" + std::to_string(number);
    return true;
}

bool SpelledPortVariable(std::string_view, std::uint32_t, std::string&, std::string&) { return false; }

std::string SerialDeviceIdentity(const std::string& path) {
    // The paths are "\\.\COM<n>", formed from the number alone.
    std::string name = path;
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

// The device a handle opened is the one its path names: the path is formed
// from the port number, and no link between check and open re-points it.
std::string SerialOpenedIdentity(NativeHandle handle, const std::string& path) {
    return handle == kInvalidHandle ? std::string() : SerialDeviceIdentity(path);
}

NativeHandle SerialOpen(const std::string& path, int& error) {
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = LastError();
        return kInvalidHandle;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (::GetCommState(h, &dcb)) {
        dcb.BaudRate = CBR_115200;
        dcb.fBinary = TRUE;
        dcb.fParity = FALSE;
        dcb.fDtrControl = DTR_CONTROL_DISABLE;
        dcb.fRtsControl = RTS_CONTROL_DISABLE;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        ::SetCommState(h, &dcb);  // as far as the driver takes it
    }
    // A read returns at once with what the driver holds; the waits do the timing.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    ::SetCommTimeouts(h, &timeouts);
    return reinterpret_cast<NativeHandle>(h);
}

void SerialClose(NativeHandle handle) {
    if (handle != kInvalidHandle) ::CloseHandle(Handle(handle));
}

IoResult SerialRead(NativeHandle handle, void* buffer, std::size_t count) {
    DWORD got = 0;
    if (!::ReadFile(Handle(handle), buffer, static_cast<DWORD>(Clamp(count)), &got, nullptr)) {
        IoResult r;
        r.error = LastError();
        r.status = IoStatus::Failed;
        return r;
    }
    if (got == 0 && count > 0) {
        IoResult r;
        r.status = IoStatus::WouldBlock;
        return r;
    }
    return Done(got);
}

IoResult SerialWrite(NativeHandle handle, const void* data, std::size_t count) {
    DWORD written = 0;
    if (!::WriteFile(Handle(handle), data, static_cast<DWORD>(Clamp(count)), &written, nullptr)) {
        IoResult r;
        r.error = LastError();
        r.status = IoStatus::Failed;
        return r;
    }
    return Done(written);
}

void SerialDiscardInput(NativeHandle handle) { ::PurgeComm(Handle(handle), PURGE_RXCLEAR); }

// --- Sockets ----------------------------------------------------------------

WaitStatus WaitSocket(NativeHandle handle, Direction direction, std::int32_t ms, int& error) {
    fd_set ready;
    fd_set failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(Socket(handle), &ready);
    FD_SET(Socket(handle), &failed);  // a failed non-blocking connect shows here
    timeval tv = ToTimeval(ms);
    int n = direction == Direction::Read ? ::select(0, &ready, nullptr, &failed, &tv)
                                         : ::select(0, nullptr, &ready, &failed, &tv);
    if (n == SOCKET_ERROR) {
        error = ::WSAGetLastError();
        return WaitStatus::Failed;
    }
    return n > 0 ? WaitStatus::Ready : WaitStatus::TimedOut;
}

int NetStartup() {
    WSADATA data{};
    return ::WSAStartup(MAKEWORD(2, 2), &data);
}

int NetCleanup() { return ::WSACleanup() == 0 ? 0 : ::WSAGetLastError(); }

const char* StartupErrorName(int code) {
    switch (code) {
    case WSASYSNOTREADY: return "WSASYSNOTREADY";
    case WSAVERNOTSUPPORTED: return "WSAVERNOTSUPPORTED";
    case WSAEINPROGRESS: return "WSAEINPROGRESS";
    case WSAEPROCLIM: return "WSAEPROCLIM";
    case WSAEFAULT: return "WSAEFAULT";
    default: return "unknown result.";
    }
}

// ParseIPv4 and ResolveIPv4: Platform/Ipv4Names.cpp, shared by both backends.

namespace {
// A socket that child processes do not inherit.
NativeHandle NewSocket(int type, int protocol, int& error) {
    SOCKET s = ::WSASocketW(AF_INET, type, protocol, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET) {
        error = ::WSAGetLastError();
        return kInvalidHandle;
    }
    return static_cast<NativeHandle>(s);
}

int SetIntOption(NativeHandle handle, int option) {
    BOOL one = TRUE;
    return ::setsockopt(Socket(handle), SOL_SOCKET, option, reinterpret_cast<const char*>(&one), sizeof one) == 0
               ? 0
               : ::WSAGetLastError();
}
}  // namespace

NativeHandle TcpSocket(int& error) { return NewSocket(SOCK_STREAM, IPPROTO_TCP, error); }
NativeHandle UdpSocket(int& error) { return NewSocket(SOCK_DGRAM, IPPROTO_UDP, error); }

int SetReuseAddress(NativeHandle handle) { return SetIntOption(handle, SO_REUSEADDR); }
int SetBroadcast(NativeHandle handle) { return SetIntOption(handle, SO_BROADCAST); }

int SetNonBlocking(NativeHandle handle) {
    u_long on = 1;
    return ::ioctlsocket(Socket(handle), FIONBIO, &on) == 0 ? 0 : ::WSAGetLastError();
}

ConnectStatus StartConnect(NativeHandle handle, const Ipv4Address& address, std::uint16_t port, int& error) {
    sockaddr_in sa = ToSockAddr(address, port);
    if (::connect(Socket(handle), reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0)
        return ConnectStatus::Connected;
    error = ::WSAGetLastError();
    if (error == WSAEWOULDBLOCK || error == WSAEINPROGRESS) return ConnectStatus::InProgress;
    return ConnectStatus::Failed;
}

int PendingError(NativeHandle handle) {
    int value = 0;
    int len = sizeof value;
    if (::getsockopt(Socket(handle), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&value), &len) != 0)
        return ::WSAGetLastError();
    return value;
}

IoResult SocketSend(NativeHandle handle, const void* data, std::size_t count) {
    int n = ::send(Socket(handle), static_cast<const char*>(data), Clamp(count), 0);
    return n == SOCKET_ERROR ? SocketFailure() : Done(static_cast<std::size_t>(n));
}

IoResult SocketRecv(NativeHandle handle, void* buffer, std::size_t count, bool dontWait) {
    if (dontWait) {
        // Winsock has no per-call "don't wait": test readiness first.
        int error = 0;
        WaitStatus w = WaitSocket(handle, Direction::Read, 0, error);
        if (w == WaitStatus::TimedOut) {
            IoResult r;
            r.status = IoStatus::WouldBlock;
            return r;
        }
        if (w == WaitStatus::Failed) {
            IoResult r;
            r.error = error;
            return r;
        }
    }
    int n = ::recv(Socket(handle), static_cast<char*>(buffer), Clamp(count), 0);
    if (n == SOCKET_ERROR) return SocketFailure();
    IoResult r = Done(static_cast<std::size_t>(n));
    if (n == 0 && count > 0) r.status = IoStatus::Closed;
    return r;
}

IoResult SocketSendTo(NativeHandle handle, const void* data, std::size_t count, const Ipv4Address& address,
                      std::uint16_t port) {
    sockaddr_in sa = ToSockAddr(address, port);
    int n = ::sendto(Socket(handle), static_cast<const char*>(data), Clamp(count), 0,
                     reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    return n == SOCKET_ERROR ? SocketFailure() : Done(static_cast<std::size_t>(n));
}

IoResult SocketRecvFrom(NativeHandle handle, void* buffer, std::size_t count, Ipv4Address& from) {
    sockaddr_in sa{};
    int len = sizeof sa;
    int n = ::recvfrom(Socket(handle), static_cast<char*>(buffer), Clamp(count), 0, reinterpret_cast<sockaddr*>(&sa),
                       &len);
    IoResult r;
    if (n != SOCKET_ERROR) {
        r = Done(static_cast<std::size_t>(n));
    } else if (::WSAGetLastError() == WSAEMSGSIZE) {
        r = Done(count);  // a longer datagram is cut to the buffer, as elsewhere
    } else {
        // An error report queued on a datagram socket (an unreachable port)
        // is WSAECONNRESET here; it is a failed receive, not a closed peer.
        r = SocketFailure();
        if (r.status == IoStatus::Closed) r.status = IoStatus::Failed;
        return r;
    }
    from = FromSockAddr(sa);
    return r;
}

int ShutdownSend(NativeHandle handle) { return ::shutdown(Socket(handle), SD_SEND) == 0 ? 0 : ::WSAGetLastError(); }
int CloseSocket(NativeHandle handle) { return ::closesocket(Socket(handle)) == 0 ? 0 : ::WSAGetLastError(); }

}  // namespace velto::os
