// Win32 backend of the platform interface: COM ports opened as files for
// overlapped I/O, Winsock 2 sockets, select for every socket wait.  Handles
// travel as integers: the line's state for a serial line, a SOCKET for a
// socket (both give -1 when invalid).
#include "Platform/SystemIo.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Clock.h"
#include "Platform/Ipv4SockAddr.h"

namespace velto::os {

const int kErrorNotFound = ERROR_FILE_NOT_FOUND;

int LastError() { return static_cast<int>(::GetLastError()); }

namespace {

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

// A COM port is opened for overlapped I/O, so that no call waits inside the
// driver: a read or a write is started, and the wait for it is a wait on its
// event, which the caller's time-out (in its slices, which look at the
// interrupt) ends whatever the driver does; the close cancels what is
// still in flight.  The handle the transports hold points to the line.
namespace {

// One transfer in flight at a time each way; the driver owns its OVERLAPPED
// and buffer until it has ended.
struct Transfer {
    OVERLAPPED overlapped{};
    bool pending = false;
    std::vector<std::uint8_t> buffer;
};

struct SerialLine {
    HANDLE handle = INVALID_HANDLE_VALUE;
    Transfer read;
    Transfer write;
    // The received bytes not handed out yet: read.buffer[next, end).
    std::size_t next = 0;
    std::size_t end = 0;
    // Under wine, the port's name this line holds (PortClaims), else empty.
    std::wstring claim;
};

// A read takes what has arrived, up to this many bytes; a write call hands
// the driver up to this many.
constexpr std::size_t kReadChunk = 4096;
constexpr std::size_t kWriteChunk = 65536;
// How long a close or a discard waits for a cancelled transfer to end.  A
// driver that ends none within it keeps its line's buffers (they are never
// freed while it may write to them); the handle is closed all the same.
constexpr DWORD kCancelWaitMs = 500;

SerialLine* Line(NativeHandle handle) { return reinterpret_cast<SerialLine*>(handle); }

enum class Outcome { Done, Pending, Failed };

// Collects a transfer that has ended: its count, or the error it ended with.
Outcome Collect(SerialLine& line, Transfer& t, DWORD& count, int& error) {
    t.pending = false;
    if (::GetOverlappedResult(line.handle, &t.overlapped, &count, FALSE)) return Outcome::Done;
    error = LastError();
    count = 0;
    return Outcome::Failed;
}

// Waits up to ms for the transfer in flight to end, and collects it.
Outcome Finish(SerialLine& line, Transfer& t, DWORD ms, DWORD& count, int& error) {
    switch (::WaitForSingleObject(t.overlapped.hEvent, ms)) {
    case WAIT_OBJECT_0: return Collect(line, t, count, error);
    case WAIT_TIMEOUT: return Outcome::Pending;
    default:
        error = LastError();
        return Outcome::Failed;
    }
}

// Starts a read of what the driver holds into the line's buffer.
Outcome StartRead(SerialLine& line, DWORD& count, int& error) {
    Transfer& t = line.read;
    line.next = line.end = 0;
    ::ResetEvent(t.overlapped.hEvent);
    count = 0;
    if (::ReadFile(line.handle, t.buffer.data(), static_cast<DWORD>(t.buffer.size()), nullptr, &t.overlapped)) {
        t.pending = true;  // ended already: collected as any other
        return Collect(line, t, count, error);
    }
    error = LastError();
    if (error != ERROR_IO_PENDING) return Outcome::Failed;
    t.pending = true;
    return Outcome::Pending;
}

// Waits up to ms for received bytes in the line's buffer, starting a read
// whenever none is in flight.
WaitStatus WaitReceived(SerialLine& line, std::int32_t ms, int& error) {
    const std::int64_t deadline = MonotonicMs() + (ms > 0 ? ms : 0);
    while (line.next == line.end) {
        const bool started = !line.read.pending;
        DWORD count = 0;
        const Outcome o = started ? StartRead(line, count, error)
                                  : Finish(line, line.read, static_cast<DWORD>(RemainingMs(deadline)), count, error);
        if (o == Outcome::Failed) return WaitStatus::Failed;
        if (o == Outcome::Done) line.end = count;
        if (line.next < line.end) break;
        if (RemainingMs(deadline) == 0) return WaitStatus::TimedOut;
        // A read that ended empty at once is started again a millisecond on.
        if (o == Outcome::Done && started) SleepMs(1);
    }
    return WaitStatus::Ready;
}

// Cancels the transfers in flight and waits for them to end; false when
// one did not end within kCancelWaitMs.
bool CancelTransfers(SerialLine& line) {
    bool ended = true;
    for (Transfer* t : {&line.read, &line.write}) {
        if (!t->pending) continue;
        ::CancelIoEx(line.handle, &t->overlapped);
        DWORD count = 0;
        int error = 0;
        if (Finish(line, *t, kCancelWaitMs, count, error) == Outcome::Pending) ended = false;
    }
    return ended;
}

}  // namespace

WaitStatus WaitSerial(NativeHandle handle, Direction direction, std::int32_t ms, int& error) {
    SerialLine& line = *Line(handle);
    if (direction == Direction::Read) return WaitReceived(line, ms, error);
    // Writable once the write in flight has ended (its error is the wait's).
    if (!line.write.pending) return WaitStatus::Ready;
    DWORD count = 0;
    switch (Finish(line, line.write, static_cast<DWORD>(ms > 0 ? ms : 0), count, error)) {
    case Outcome::Done: return WaitStatus::Ready;
    case Outcome::Pending: return WaitStatus::TimedOut;
    case Outcome::Failed: break;
    }
    return WaitStatus::Failed;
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

namespace {
// Windows refuses a second open of a port opened without sharing; wine
// opens it all the same, so under wine the process that opens a port
// holds its name as well: a named object ("VeltoSDK serial line COM5"),
// made only once the port opened, which every program of the wine prefix
// sees and which goes with the last handle of its process however the
// process ends.  A port whose name another process holds is refused as
// Windows refuses it (access denied).  Within the process the registry
// decides who opens a line, so the process's own opens of a port share
// its name.  On Windows itself nothing of this is made: its own refusal
// needs none, and a name anyone may make would let a program that cannot
// open the port keep it from others.
bool UnderWine() {
    static const bool wine = [] {
        const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return wine;
}

struct PortClaim {
    std::wstring name;
    HANDLE object;
    int opens;
};
struct PortClaims {
    std::mutex mutex;
    std::vector<PortClaim> claims;
};
PortClaims& ThePortClaims() {
    static PortClaims* claims = new PortClaims;  // never destroyed: a close may come at the process's end
    return *claims;
}

// The name of the port `path` ("\\.\COM5": "VeltoSDK serial line COM5").
std::wstring ClaimName(const std::string& path) {
    const std::string identity = SerialDeviceIdentity(path);
    std::wstring name = L"VeltoSDK serial line ";
    for (std::size_t i = identity.find_last_of('\\') + 1; i < identity.size(); ++i)
        name += static_cast<wchar_t>(static_cast<unsigned char>(identity[i]));
    return name;
}

// Takes the port's name for an open of it; false where another process
// holds it.  (A name the system will not make leaves the port to Windows'
// own refusal.)
bool ClaimPort(const std::wstring& name) {
    PortClaims& table = ThePortClaims();
    const std::lock_guard<std::mutex> lock(table.mutex);
    for (PortClaim& claim : table.claims)
        if (claim.name == name) {
            ++claim.opens;
            return true;
        }
    const HANDLE object = ::CreateMutexW(nullptr, FALSE, name.c_str());
    if (object == nullptr) return true;
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(object);
        return false;
    }
    table.claims.push_back({name, object, 1});
    return true;
}

void ReleasePort(const std::wstring& name) {
    PortClaims& table = ThePortClaims();
    const std::lock_guard<std::mutex> lock(table.mutex);
    const auto it = std::find_if(table.claims.begin(), table.claims.end(),
                                 [&](const PortClaim& claim) { return claim.name == name; });
    if (it == table.claims.end() || --it->opens > 0) return;
    ::CloseHandle(it->object);
    table.claims.erase(it);
}
}  // namespace

NativeHandle SerialOpen(const std::string& path, int& error, SerialOpenNotes* notes) {
    if (notes != nullptr) *notes = {};
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OVERLAPPED, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = LastError();
        return kInvalidHandle;
    }
    // A port another program holds is refused before anything of it is set.
    const std::wstring claim = UnderWine() ? ClaimName(path) : std::wstring();
    if (!claim.empty() && !ClaimPort(claim)) {
        ::CloseHandle(h);
        error = ERROR_ACCESS_DENIED;
        return kInvalidHandle;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (::GetCommState(h, &dcb)) {
        dcb.BaudRate = CBR_115200;
        dcb.fBinary = TRUE;
        dcb.fParity = FALSE;
        // No flow control of any kind: the line carries binary packets, so
        // an XOFF byte among them must not stop the output (the driver's
        // settings, such as a pseudo-terminal's under wine, may have it on).
        dcb.fOutxCtsFlow = FALSE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDtrControl = DTR_CONTROL_DISABLE;
        dcb.fDsrSensitivity = FALSE;
        dcb.fTXContinueOnXoff = TRUE;
        dcb.fOutX = FALSE;
        dcb.fInX = FALSE;
        dcb.fErrorChar = FALSE;
        dcb.fNull = FALSE;
        dcb.fRtsControl = RTS_CONTROL_DISABLE;
        dcb.fAbortOnError = FALSE;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        ::SetCommState(h, &dcb);  // as far as the driver takes it
    }
    // A read takes what the driver holds and ends (Windows: at once, empty
    // when nothing has arrived; wine: with the first bytes); the waits do
    // the timing.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    ::SetCommTimeouts(h, &timeouts);
    auto* line = new SerialLine;
    line->handle = h;
    for (Transfer* t : {&line->read, &line->write}) {
        t->overlapped.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (t->overlapped.hEvent == nullptr) {
            error = LastError();
            if (line->read.overlapped.hEvent != nullptr) ::CloseHandle(line->read.overlapped.hEvent);
            ::CloseHandle(h);
            delete line;
            if (!claim.empty()) ReleasePort(claim);
            return kInvalidHandle;
        }
    }
    line->claim = claim;
    line->read.buffer.resize(kReadChunk);
    return reinterpret_cast<NativeHandle>(line);
}

// The open shares nothing: a port that another program has open refuses it
// with access denied (a device shared otherwise, with a sharing violation).
bool SerialLineInUse(int error) { return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION; }

void SerialClose(NativeHandle handle) {
    if (handle == kInvalidHandle) return;
    SerialLine* line = Line(handle);
    const bool ended = CancelTransfers(*line);
    ::CloseHandle(line->handle);
    if (!line->claim.empty()) ReleasePort(line->claim);
    if (!ended) return;  // the driver may still write to the buffers: they stay
    for (Transfer* t : {&line->read, &line->write}) ::CloseHandle(t->overlapped.hEvent);
    delete line;
}

IoResult SerialRead(NativeHandle handle, void* buffer, std::size_t count) {
    SerialLine& line = *Line(handle);
    IoResult r;
    if (count == 0) return Done(0);
    switch (WaitReceived(line, 0, r.error)) {
    case WaitStatus::Ready: break;
    case WaitStatus::TimedOut: r.status = IoStatus::WouldBlock; return r;
    case WaitStatus::Failed: r.status = IoStatus::Failed; return r;
    }
    const std::size_t n = std::min(count, line.end - line.next);
    std::memcpy(buffer, line.read.buffer.data() + line.next, n);
    line.next += n;
    return Done(n);
}

IoResult SerialWrite(NativeHandle handle, const void* data, std::size_t count) {
    SerialLine& line = *Line(handle);
    IoResult r;
    if (line.write.pending) {
        DWORD done = 0;
        switch (Finish(line, line.write, 0, done, r.error)) {
        case Outcome::Done: break;
        case Outcome::Pending: r.status = IoStatus::WouldBlock; return r;
        case Outcome::Failed: r.status = IoStatus::Failed; return r;
        }
    }
    if (count == 0) return Done(0);
    // The bytes are the line's from here: the driver takes them while the
    // caller goes on, and the next write or write wait waits for them.
    Transfer& t = line.write;
    const std::size_t n = std::min(count, kWriteChunk);
    t.buffer.assign(static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + n);
    ::ResetEvent(t.overlapped.hEvent);
    t.pending = true;
    if (!::WriteFile(line.handle, t.buffer.data(), static_cast<DWORD>(n), nullptr, &t.overlapped)) {
        r.error = LastError();
        if (r.error != ERROR_IO_PENDING) {
            t.pending = false;
            r.status = IoStatus::Failed;
            return r;
        }
        return Done(n);
    }
    DWORD written = 0;
    if (Collect(line, t, written, r.error) == Outcome::Failed) {
        r.status = IoStatus::Failed;
        return r;
    }
    return Done(written);
}

void SerialDiscardInput(NativeHandle handle) {
    SerialLine& line = *Line(handle);
    // The read in flight is cancelled first (a purge does not end it
    // under wine), and what it took is dropped with the driver's input;
    // one the driver does not end stays in flight and brings only what
    // comes later.
    if (line.read.pending) {
        ::CancelIoEx(line.handle, &line.read.overlapped);
        DWORD count = 0;
        int error = 0;
        Finish(line, line.read, kCancelWaitMs, count, error);
    }
    ::PurgeComm(line.handle, PURGE_RXCLEAR);
    line.next = line.end = 0;
}

std::size_t SerialBytesWaiting(NativeHandle handle) {
    // (What the read that ended holds: bytes of a read still in flight are
    // not counted.)
    SerialLine& line = *Line(handle);
    int error = 0;
    if (WaitReceived(line, 0, error) != WaitStatus::Ready) return 0;
    return static_cast<std::size_t>(line.end - line.next);
}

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

ConnectCause ConnectCauseOf(int error) {
    switch (error) {
    case WSAENETUNREACH:
    case WSAENETDOWN: return ConnectCause::NoNetwork;
    case WSAEHOSTUNREACH:
    case WSAEHOSTDOWN: return ConnectCause::NoHost;
    case WSAECONNREFUSED: return ConnectCause::Refused;
    case WSAETIMEDOUT: return ConnectCause::TimedOut;
    default: return ConnectCause::Other;
    }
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

std::size_t SocketBytesWaiting(NativeHandle handle) {
    u_long n = 0;
    return ::ioctlsocket(Socket(handle), FIONREAD, &n) == 0 ? static_cast<std::size_t>(n) : 0;
}

int ShutdownSend(NativeHandle handle) { return ::shutdown(Socket(handle), SD_SEND) == 0 ? 0 : ::WSAGetLastError(); }
int CloseSocket(NativeHandle handle) { return ::closesocket(Socket(handle)) == 0 ? 0 : ::WSAGetLastError(); }

}  // namespace velto::os
