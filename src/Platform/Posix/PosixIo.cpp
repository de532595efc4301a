// POSIX backend of the platform interface: termios serial lines, BSD
// sockets, poll for every wait.
#include "Platform/SystemIo.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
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
// The serial lines this process holds open, each with the device it
// reached.  A line's advisory lock is held by the first of the process's
// descriptors of that device and binds other processes alone: within the
// process the registry decides who opens a line, and a connection that
// closes may still have its line open as the next opens it.  So a
// descriptor whose device the process still has open through another is
// kept open (retired) until the last of them closes, and the lock goes
// with that last close.  A child made by fork() closes its copies of all
// of them (leaving the parent's lines, their settings and lock as they
// are), so that a line the parent gives up is free, not held by the
// child's copy for as long as the child lives.  The table's mutex is taken
// across fork(); never destroyed, as a call at the process's end may
// close a line.
struct OpenLine {
    int fd;
    std::string device;
    bool retired;
};
struct OpenLines {
    std::mutex mutex;
    std::vector<OpenLine> lines;
};
OpenLines& TheOpenLines() {
    static OpenLines* lines = new OpenLines;
    return *lines;
}
void OpenLinesInChild() {
    OpenLines& table = TheOpenLines();
    for (const OpenLine& line : table.lines) ::close(line.fd);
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

// Closes a line this process opened, or keeps it open (retired) while the
// process has its device open through another descriptor; the last close
// of a device ends its exclusive use and closes the retired ones with it.
// (Under the table's mutex: no fork in between leaves a child a copy it
// does not know of.)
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
    if (shared) {
        it->retired = true;
        return;
    }
    ::ioctl(fd, TIOCNXCL);
    for (const OpenLine& l : lines)
        if (l.device == device) ::close(l.fd);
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
        // One process at a time on a line, root included, whom the
        // exclusive open below does not stop: a line another process of
        // this library holds is refused before anything of it is touched,
        // so its settings, modem lines, input and exclusivity stay as the
        // holder set them.  (A device that takes no lock is left to the
        // exclusive open.)
        const std::string device = DeviceOf(fd);
        const bool ours = std::any_of(table.lines.begin(), table.lines.end(),
                                      [&](const OpenLine& l) { return l.device == device; });
        if (!ours && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            error = EBUSY;
            return kInvalidHandle;
        }
        table.lines.push_back({fd, device, false});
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
// an open of a line another process holds the lock of.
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
