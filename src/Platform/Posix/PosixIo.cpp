// POSIX backend of the platform interface: termios serial lines, BSD
// sockets, poll for every wait.
#include "Platform/SystemIo.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "Base/SystemThread.h"
#include "Platform/Clock.h"
#include "Platform/Ipv4SockAddr.h"

namespace velto::os {

const int kErrorNotFound = ENOENT;

int LastError() { return errno; }

namespace {

int Fd(NativeHandle handle) { return static_cast<int>(handle); }

bool WouldBlockError(int e) { return e == EAGAIN || e == EWOULDBLOCK || e == EINTR; }

IoResult FromCount(ssize_t n) {
    IoResult r;
    if (n >= 0) {
        r.status = IoStatus::Done;
        r.count = static_cast<std::size_t>(n);
    } else {
        r.error = errno;
        r.status = WouldBlockError(r.error) ? IoStatus::WouldBlock : IoStatus::Failed;
    }
    return r;
}

WaitStatus Poll(NativeHandle handle, Direction direction, std::int32_t ms, int& error) {
    pollfd p{};
    p.fd = Fd(handle);
    p.events = direction == Direction::Read ? POLLIN : POLLOUT;
    std::int64_t deadline = MonotonicMs() + (ms > 0 ? ms : 0);
    for (;;) {
        int n = ::poll(&p, 1, RemainingMs(deadline));
        if (n > 0) {
            if (p.revents & POLLNVAL) {
                error = EBADF;
                return WaitStatus::Failed;
            }
            return WaitStatus::Ready;
        }
        if (n == 0) return WaitStatus::TimedOut;
        if (errno != EINTR) {
            error = errno;
            return WaitStatus::Failed;
        }
    }
}
}  // namespace

WaitStatus WaitSerial(NativeHandle handle, Direction direction, std::int32_t ms, int& error) {
    return Poll(handle, direction, ms, error);
}
WaitStatus WaitSocket(NativeHandle handle, Direction direction, std::int32_t ms, int& error) {
    return Poll(handle, direction, ms, error);
}

// --- Serial lines -----------------------------------------------------------

bool SerialDevicePath(std::uint32_t number, std::string& path) {
    if (number == 0) return false;
    std::string variable = "VeltoSDK_COM" + std::to_string(number);
    if (const char* mapped = std::getenv(variable.c_str()); mapped != nullptr && mapped[0] != '\0') {
        path = mapped;
    } else {
        path = "/dev/ttyS" + std::to_string(number - 1);
    }
    return true;
}

bool SpelledPortVariable(std::string_view spelling, std::uint32_t number, std::string& variable, std::string& value) {
    if (spelling == "COM" + std::to_string(number)) return false;
    variable = "VeltoSDK_" + std::string(spelling);
    const char* mapped = std::getenv(variable.c_str());
    if (mapped == nullptr || mapped[0] == '\0') return false;
    value = mapped;
    return true;
}

namespace {
// The identity of a file as SerialDeviceIdentity gives it.
std::string IdentityOf(const struct stat& st) {
    char text[48];
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        std::snprintf(text, sizeof text, "dev %llx", static_cast<unsigned long long>(st.st_rdev));
    else
        std::snprintf(text, sizeof text, "ino %llx %llx", static_cast<unsigned long long>(st.st_dev),
                      static_cast<unsigned long long>(st.st_ino));
    return text;
}
}  // namespace

std::string SerialDeviceIdentity(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return IdentityOf(st);
}

std::string SerialOpenedIdentity(NativeHandle handle, const std::string&) {
    struct stat st {};
    if (handle == kInvalidHandle || ::fstat(Fd(handle), &st) != 0) return {};
    return IdentityOf(st);
}

namespace {
// A line is the device it opens, whatever node opens it (its name in /dev,
// a link to it, another node of the same numbers made with mknod, a
// container's or a chroot's /dev), and one process of the library at a time
// holds it, root included, whom the exclusive open (TIOCEXCL) does not stop.
// So the process that opens a line first takes three things, and refuses
// the line where any of them is taken: the device's own lock, an abstract
// Unix socket (Linux) bound to a name made of the device's identity (its
// device number, IdentityOf), which every process of the machine's network
// namespace agrees on whatever its file system, needs no folder anyone may
// write and goes with the process however it ends; the exclusive mode of
// the device's line, which the holder sets just after its open and which
// tells a process of another namespace (a container with a network of its
// own) that the line is held; and the advisory lock (flock) of the node it
// opened, which binds the other programs that take it there.
//
// The serial lines this process holds open, each with the device it
// reached.  The first of the process's descriptors of a device holds the
// locks, which bind other processes alone: within the process the registry
// decides who opens a line, and a connection that closes may still have its
// line open as the next opens it.  The node's lock goes with the open file
// it was taken on, so the descriptor that holds the locks, when another of
// the process's descriptors of the device is still open, is kept open
// (retired) until the last of them closes, and the locks go with that last
// close; any other descriptor closes at once (a refused open's too).  A
// child made by fork() closes its copies of all of them (leaving the
// parent's lines, their settings and locks as they are), so that a line
// the parent gives up is free, not held by the child's copy for as long as
// the child lives.  The table's mutex is taken across fork(); never
// destroyed, as a call at the process's end may close a line.
struct OpenLine {
    int fd;
    std::string device;
    bool retired;
    bool holdsLocks;
    int deviceLock;  // the device's socket (holdsLocks), or -1
};
struct OpenLines {
    std::mutex mutex;
    std::vector<OpenLine> lines;
};
OpenLines& TheOpenLines() {
    static OpenLines* lines = new OpenLines;
    return *lines;
}
void CloseOpenLine(const OpenLine& line) {
    ::close(line.fd);
    if (line.deviceLock >= 0) ::close(line.deviceLock);
}
void OpenLinesInChild() {
    OpenLines& table = TheOpenLines();
    for (const OpenLine& line : table.lines) CloseOpenLine(line);
    table.lines.clear();
    table.mutex.unlock();
}
[[maybe_unused]] const bool g_openLinesFork =
    (TheOpenLines(),
     OnFork([] { TheOpenLines().mutex.lock(); }, [] { TheOpenLines().mutex.unlock(); }, &OpenLinesInChild), true);

std::string DeviceOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? IdentityOf(st) : std::string();
}

// The device's lock (see above): the socket bound to its name, -1 where
// none is had, `held` telling whether another process holds it (the name
// is bound) or no socket could be had (another system; a sandbox that
// refuses one): the line then goes by its other two locks.
int LockDevice(const std::string& device, bool& held) {
    held = false;
#ifdef __linux__
    if (device.empty()) return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // (Abstract: the name begins with a NUL and names no file.)
    const int length = std::snprintf(address.sun_path + 1, sizeof address.sun_path - 1, "VeltoSDK serial line %s",
                                     device.c_str());
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof address.sun_path - 1) return -1;
    const int lock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (lock < 0) return -1;
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<std::size_t>(length));
    if (::bind(lock, reinterpret_cast<const sockaddr*>(&address), size) == 0) return lock;
    held = errno == EADDRINUSE;
    ::close(lock);
#else
    (void)device;
#endif
    return -1;
}

// Whether the device's line is in exclusive mode (another process's
// exclusive open: this library's holder sets it), where the system says.
bool HeldExclusively(int fd) {
#ifdef TIOCGEXCL
    int exclusive = 0;
    return ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
#else
    (void)fd;
    return false;
#endif
}

// Closes a line this process opened, or keeps it open (retired) while it
// holds the device's locks and the process has the device open through
// another descriptor; the last close of a device ends its exclusive use and
// closes the retired one with it.  (Under the table's mutex: no fork in
// between leaves a child a copy it does not know of.)
void CloseLine(int fd) {
    OpenLines& table = TheOpenLines();
    const std::lock_guard<std::mutex> lock(table.mutex);
    auto& lines = table.lines;
    const auto it = std::find_if(lines.begin(), lines.end(), [fd](const OpenLine& l) { return l.fd == fd; });
    if (it == lines.end()) {
        ::close(fd);
        return;
    }
    const std::string device = it->device;
    const bool shared = std::any_of(lines.begin(), lines.end(), [&](const OpenLine& l) {
        return l.fd != fd && !l.retired && l.device == device;
    });
    if (shared && it->holdsLocks) {
        it->retired = true;
        return;
    }
    if (shared) {
        CloseOpenLine(*it);
        lines.erase(it);
        return;
    }
    ::ioctl(fd, TIOCNXCL);
    for (const OpenLine& l : lines)
        if (l.device == device) CloseOpenLine(l);
    lines.erase(std::remove_if(lines.begin(), lines.end(), [&](const OpenLine& l) { return l.device == device; }),
                lines.end());
}
}  // namespace

NativeHandle SerialOpen(const std::string& path, int& error) {
    int fd = -1;
    {
        OpenLines& table = TheOpenLines();
        const std::lock_guard<std::mutex> lock(table.mutex);
        fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            error = errno;
            return kInvalidHandle;
        }
        // A line another process holds is refused before anything of it is
        // touched, so its settings, modem lines, input and exclusivity stay
        // as the holder set them (see OpenLines).  (A device that takes no
        // node lock is left to the other two.)
        const std::string device = DeviceOf(fd);
        const bool ours = std::any_of(table.lines.begin(), table.lines.end(),
                                      [&](const OpenLine& l) { return l.device == device; });
        bool held = false;
        const int deviceLock = ours ? -1 : LockDevice(device, held);
        if (!ours && (held || HeldExclusively(fd) ||
                      (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK))) {
            if (deviceLock >= 0) ::close(deviceLock);
            ::close(fd);
            error = EBUSY;
            return kInvalidHandle;
        }
        table.lines.push_back({fd, device, false, !ours, deviceLock});
    }
    ::ioctl(fd, TIOCEXCL);  // exclusive where the driver supports it
    termios tio{};
    if (::tcgetattr(fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
        tio.c_cflag |= CS8 | CLOCAL | CREAD;
        tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        ::cfsetispeed(&tio, B115200);
        ::cfsetospeed(&tio, B115200);
        ::tcsetattr(fd, TCSANOW, &tio);  // as far as the driver takes it
    }
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIC, &lines);  // DTR and RTS off; not every device has them
    return fd;
}

// A non-root open of a line held exclusively fails with EBUSY, and so does
// an open of a line another process holds (SerialOpen).
bool SerialLineInUse(int error) { return error == EBUSY; }

void SerialClose(NativeHandle handle) {
    if (handle == kInvalidHandle) return;
    CloseLine(Fd(handle));
}

IoResult SerialRead(NativeHandle handle, void* buffer, std::size_t count) {
    ssize_t n = ::read(Fd(handle), buffer, count);
    IoResult r = FromCount(n);
    if (n == 0 && count > 0) {
        r.status = IoStatus::Closed;  // end of file: the other side is gone
    } else if (r.status == IoStatus::Failed && r.error == EIO) {
        r.status = IoStatus::Closed;  // a hung-up terminal reads as EIO
    }
    return r;
}

IoResult SerialWrite(NativeHandle handle, const void* data, std::size_t count) {
    IoResult r = FromCount(::write(Fd(handle), data, count));
    if (r.status == IoStatus::Failed && r.error == EIO) r.status = IoStatus::Closed;
    return r;
}

void SerialDiscardInput(NativeHandle handle) { ::tcflush(Fd(handle), TCIFLUSH); }

namespace {
// The bytes the driver holds for reading (FIONREAD serves lines and sockets).
bool BytesWaiting(NativeHandle handle) {
    int n = 0;
    return ::ioctl(Fd(handle), FIONREAD, &n) == 0 && n > 0;
}
}  // namespace

bool SerialInputWaiting(NativeHandle handle) { return BytesWaiting(handle); }

// --- Sockets ----------------------------------------------------------------

int NetStartup() { return 0; }
int NetCleanup() { return 0; }
const char* StartupErrorName(int) { return "unknown result."; }

// ParseIPv4 and ResolveIPv4: Platform/Ipv4Names.cpp, shared by both backends.

NativeHandle TcpSocket(int& error) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) error = errno;
    return fd < 0 ? kInvalidHandle : fd;
}

NativeHandle UdpSocket(int& error) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd < 0) error = errno;
    return fd < 0 ? kInvalidHandle : fd;
}

namespace {
int SetIntOption(NativeHandle handle, int option) {
    int one = 1;
    return ::setsockopt(Fd(handle), SOL_SOCKET, option, &one, sizeof one) == 0 ? 0 : errno;
}
}  // namespace

int SetReuseAddress(NativeHandle handle) { return SetIntOption(handle, SO_REUSEADDR); }
int SetBroadcast(NativeHandle handle) { return SetIntOption(handle, SO_BROADCAST); }

int SetNonBlocking(NativeHandle handle) {
    int flags = ::fcntl(Fd(handle), F_GETFL);
    if (flags < 0 || ::fcntl(Fd(handle), F_SETFL, flags | O_NONBLOCK) < 0) return errno;
    return 0;
}

ConnectStatus StartConnect(NativeHandle handle, const Ipv4Address& address, std::uint16_t port, int& error) {
    sockaddr_in sa = ToSockAddr(address, port);
    if (::connect(Fd(handle), reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0) return ConnectStatus::Connected;
    error = errno;
    if (error == EINPROGRESS || error == EINTR) return ConnectStatus::InProgress;
    return ConnectStatus::Failed;
}

ConnectCause ConnectCauseOf(int error) {
    switch (error) {
    case ENETUNREACH:
    case ENETDOWN: return ConnectCause::NoNetwork;
    case EHOSTUNREACH:
    case EHOSTDOWN: return ConnectCause::NoHost;
    case ECONNREFUSED: return ConnectCause::Refused;
    case ETIMEDOUT: return ConnectCause::TimedOut;
    default: return ConnectCause::Other;
    }
}

int PendingError(NativeHandle handle) {
    int value = 0;
    socklen_t len = sizeof value;
    if (::getsockopt(Fd(handle), SOL_SOCKET, SO_ERROR, &value, &len) != 0) return errno;
    return value;
}

IoResult SocketSend(NativeHandle handle, const void* data, std::size_t count) {
    IoResult r = FromCount(::send(Fd(handle), data, count, MSG_NOSIGNAL));
    if (r.status == IoStatus::Failed && (r.error == EPIPE || r.error == ECONNRESET)) r.status = IoStatus::Closed;
    return r;
}

IoResult SocketRecv(NativeHandle handle, void* buffer, std::size_t count, bool dontWait) {
    ssize_t n = ::recv(Fd(handle), buffer, count, dontWait ? MSG_DONTWAIT : 0);
    IoResult r = FromCount(n);
    if (n == 0 && count > 0) r.status = IoStatus::Closed;
    if (r.status == IoStatus::Failed && r.error == ECONNRESET) r.status = IoStatus::Closed;
    return r;
}

IoResult SocketSendTo(NativeHandle handle, const void* data, std::size_t count, const Ipv4Address& address,
                      std::uint16_t port) {
    sockaddr_in sa = ToSockAddr(address, port);
    return FromCount(
        ::sendto(Fd(handle), data, count, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&sa), sizeof sa));
}

IoResult SocketRecvFrom(NativeHandle handle, void* buffer, std::size_t count, Ipv4Address& from) {
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    IoResult r = FromCount(::recvfrom(Fd(handle), buffer, count, 0, reinterpret_cast<sockaddr*>(&sa), &len));
    if (r.status == IoStatus::Done) from = FromSockAddr(sa);
    return r;
}

bool SocketInputWaiting(NativeHandle handle) { return BytesWaiting(handle); }

int ShutdownSend(NativeHandle handle) { return ::shutdown(Fd(handle), SHUT_WR) == 0 ? 0 : errno; }
int CloseSocket(NativeHandle handle) { return ::close(Fd(handle)) == 0 ? 0 : errno; }

}  // namespace velto::os
