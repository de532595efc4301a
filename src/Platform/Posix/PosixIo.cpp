// POSIX backend of the platform interface: termios serial lines, BSD
// sockets, poll for every wait.
#include "Platform/SystemIo.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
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
#ifdef __linux__
constexpr unsigned long kDevptsMagic = 0x1cd1;  // a devpts file system's f_type
#endif

// Whether a node lives on a pseudo-terminal file system (devpts): each of
// its instances (the host's /dev/pts, a container's, any mount of one)
// numbers its terminals from 0 with the same device numbers, so there the
// device number alone does not tell two lines apart.
bool OnPtyFileSystem([[maybe_unused]] const struct statfs& fs) {
#ifdef __linux__
    return static_cast<unsigned long>(fs.f_type) == kDevptsMagic;
#else
    return false;
#endif
}

// The identity of a file as SerialDeviceIdentity gives it: a device by its
// device number, a pseudo-terminal's with the instance of its file system
// (the device of that file system) beside it, any other file by its inode.
std::string IdentityOf(const struct stat& st, bool onPtyFileSystem) {
    char text[64];
    const auto number = [](auto n) { return static_cast<unsigned long long>(n); };
    if ((S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) && onPtyFileSystem)
        std::snprintf(text, sizeof text, "dev %llx pts %llx", number(st.st_rdev), number(st.st_dev));
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        std::snprintf(text, sizeof text, "dev %llx", number(st.st_rdev));
    else
        std::snprintf(text, sizeof text, "ino %llx %llx", number(st.st_dev), number(st.st_ino));
    return text;
}

std::string IdentityOfPath(const std::string& path, struct stat& st) {
    struct statfs fs {};
    if (::stat(path.c_str(), &st) != 0 || ::statfs(path.c_str(), &fs) != 0) return {};
    return IdentityOf(st, OnPtyFileSystem(fs));
}

std::string IdentityOfOpen(int fd, struct stat& st) {
    struct statfs fs {};
    if (::fstat(fd, &st) != 0 || ::fstatfs(fd, &fs) != 0) return {};
    return IdentityOf(st, OnPtyFileSystem(fs));
}
}  // namespace

std::string SerialDeviceIdentity(const std::string& path) {
    struct stat st {};
    return IdentityOfPath(path, st);
}

std::string SerialOpenedIdentity(NativeHandle handle, const std::string&) {
    struct stat st {};
    if (handle == kInvalidHandle) return {};
    return IdentityOfOpen(Fd(handle), st);
}

namespace {
// A line is the device it opens, whatever node opens it (its name in /dev,
// a link to it, another node of the same numbers made with mknod, a
// chroot's /dev); a pseudo-terminal is the terminal of its own devpts
// instance.  One process of the library at a time holds a line, root
// included.  Its lock is the advisory lock (flock) of the node it opened,
// and, where that node is not the device's own node in /dev (the one the
// system names it by, CanonicalNode), the lock of that node too: a flock is
// had only through an open of its node, so a program that cannot open the
// device cannot take it, and it goes with the last descriptor of its open
// however the process ends (a kill, _exit, abort, a crash).  The programs
// that lock a line the same way (flock(1), a program's own flock) are
// held off it as well, and hold the library off it.  A line in exclusive
// mode (TIOCEXCL, which the library never sets: the mode outlives its
// setter while another descriptor keeps the terminal) is another
// program's while a process has the line open (TakeLine); once none has,
// the mode is a left-over, which root's open ends (an ordinary user's open
// the system refuses in that mode).
//
// The serial lines this process holds open, each with the device it
// reached.  The first of the process's descriptors of a device holds the
// locks, which bind other processes alone: within the process the registry
// decides who opens a line, and a connection that closes may still have its
// line open as the next opens it.  A node's lock goes with the open file it
// was taken on, so the descriptor that holds the locks, when another of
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
    int canonicalLock;  // the device's own node, open for its lock (holdsLocks), or -1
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
    if (line.canonicalLock >= 0) ::close(line.canonicalLock);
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

// --- Who holds a line: what /proc shows this process ------------------------

constexpr int kOpenFlags = O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;

// This process's number as /proc counts them.
long OwnProcNumber() {
    char link[32] = {};
    const ssize_t n = ::readlink("/proc/self", link, sizeof link - 1);
    return n > 0 ? std::strtol(link, nullptr, 10) : static_cast<long>(::getpid());
}

// The processes other than this one that hold a lock of the node `node`
// (its file system's device and its inode), as /proc/locks lists them: the
// holders it can show this process (those of another process-number space
// are left out).
std::vector<long> LockHolders(const struct stat& node) {
    std::vector<long> holders;
    std::FILE* locks = std::fopen("/proc/locks", "re");
    if (locks == nullptr) return holders;
    const long self = OwnProcNumber();
    // "1: FLOCK  ADVISORY  WRITE 4242 00:1e:3 0 EOF", a waiter's "1: -> FLOCK ...".
    char line[256];
    while (std::fgets(line, sizeof line, locks) != nullptr) {
        char kind[16] = {};
        long pid = 0;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(line, "%*d: %15s %*s %*s %ld %x:%x:%llu", kind, &pid, &major, &minor, &inode) != 5) continue;
        if (pid > 0 && pid != self && makedev(major, minor) == node.st_dev && inode == node.st_ino &&
            std::find(holders.begin(), holders.end(), pid) == holders.end())
            holders.push_back(pid);
    }
    std::fclose(locks);
    return holders;
}

// The processes other than this one that have the line `device` (its
// device number `rdev`) open through any node, as far as /proc lets this
// process see their descriptors (root: all; another user: its own).
std::vector<long> LineOpeners(const std::string& device, dev_t rdev) {
    std::vector<long> openers;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) return openers;
    const long self = OwnProcNumber();
    while (const dirent* process = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(process->d_name, &end, 10);
        if (pid <= 0 || *end != '\0' || pid == self) continue;
        const std::string fds = std::string("/proc/") + process->d_name + "/fd/";
        DIR* dir = ::opendir(fds.c_str());
        if (dir == nullptr) continue;  // gone, or not this user's to see
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.') continue;
            const std::string fd = fds + entry->d_name;
            // Only a descriptor of a file has a path: sockets, pipes and the
            // like are passed over without a look at what they are.
            char target[8] = {};
            if (::readlink(fd.c_str(), target, sizeof target) <= 0 || target[0] != '/') continue;
            struct stat st {};
            if (::stat(fd.c_str(), &st) != 0 || !S_ISCHR(st.st_mode) || st.st_rdev != rdev) continue;
            if (IdentityOfPath(fd, st) == device) {
                openers.push_back(pid);
                break;
            }
        }
        ::closedir(dir);
    }
    ::closedir(proc);
    return openers;
}

// "process 4242 (velto)" for each of `pids` (up to three), joined.
std::string DescribeProcesses(const std::vector<long>& pids) {
    std::string text;
    for (std::size_t i = 0; i < pids.size() && i < 3; ++i) {
        const std::string number = std::to_string(pids[i]);
        std::string name;
        if (std::FILE* comm = std::fopen(("/proc/" + number + "/comm").c_str(), "re")) {
            char buffer[64] = {};
            if (std::fgets(buffer, sizeof buffer, comm) != nullptr) name = buffer;
            std::fclose(comm);
        }
        while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
        text += (text.empty() ? "process " : ", process ") + number + (name.empty() ? "" : " (" + name + ")");
    }
    return text;
}

// --- A line's locks ---------------------------------------------------------

// The device's own node in /dev, where the system names one
// (/sys/dev/char/<major>:<minor>/uevent's DEVNAME) and it is a node of the
// device; empty otherwise (a pseudo-terminal has none; no /sys).
std::string CanonicalNode(const struct stat& node) {
#ifdef __linux__
    if (!S_ISCHR(node.st_mode)) return {};
    char uevent[64];
    std::snprintf(uevent, sizeof uevent, "/sys/dev/char/%u:%u/uevent", major(node.st_rdev), minor(node.st_rdev));
    std::FILE* file = std::fopen(uevent, "re");
    if (file == nullptr) return {};
    std::string name;
    char line[256];
    while (name.empty() && std::fgets(line, sizeof line, file) != nullptr) {
        if (std::strncmp(line, "DEVNAME=", 8) != 0) continue;
        name = line + 8;
        while (!name.empty() && name.back() == '\n') name.pop_back();
    }
    std::fclose(file);
    if (name.empty() || name.find("..") != std::string::npos) return {};
    const std::string path = "/dev/" + name;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode) || st.st_rdev != node.st_rdev) return {};
    return path;
#else
    (void)node;
    return {};
#endif
}

// Whether another process holds the lock of the open file `fd`; false
// where the lock is had, or where the file takes none.
bool LockHeld(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK; }

// Whether the device's line is in exclusive mode (another program's
// exclusive open), where the system says.
bool InExclusiveMode(int fd) {
#ifdef TIOCGEXCL
    int exclusive = 0;
    return ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
#else
    (void)fd;
    return false;
#endif
}

// What a refused open found holding the line, where /proc shows it: the
// holders of the lock of the node it opened (or of the device's own node),
// else the processes that have the line open.
std::string HolderOf(const struct stat& node, const std::string& device) {
    std::vector<long> holders = LockHolders(node);
    if (holders.empty()) {
        struct stat canonical {};
        const std::string path = CanonicalNode(node);
        if (!path.empty() && ::stat(path.c_str(), &canonical) == 0) holders = LockHolders(canonical);
    }
    if (holders.empty() && S_ISCHR(node.st_mode)) holders = LineOpeners(device, node.st_rdev);
    return DescribeProcesses(holders);
}

// Takes the locks of a line this process does not hold yet, opened at
// `fd` (`node` its fstat): the node's, then the device's own node's where
// that is another node (its descriptor in `canonicalLock`, or -1).  False
// where another process holds either or has the line open in exclusive
// mode, with no descriptor left but `fd`, whose close lets its lock go;
// `notes` says whether a left-over exclusive mode was ended.
bool TakeLine(int fd, const struct stat& node, const std::string& device, int& canonicalLock, SerialOpenNotes& notes) {
    canonicalLock = -1;
    bool held = LockHeld(fd);
    const std::string canonical = held ? std::string() : CanonicalNode(node);
    struct stat own {};
    if (!canonical.empty() && ::stat(canonical.c_str(), &own) == 0 &&
        (own.st_dev != node.st_dev || own.st_ino != node.st_ino)) {
        // (A node this process cannot open is left to the opened node's lock.)
        canonicalLock = ::open(canonical.c_str(), kOpenFlags);
        struct stat opened {};
        if (canonicalLock >= 0 && (::fstat(canonicalLock, &opened) != 0 || opened.st_rdev != node.st_rdev)) {
            ::close(canonicalLock);
            canonicalLock = -1;
        }
        held = canonicalLock >= 0 && LockHeld(canonicalLock);
    }
    // The exclusive mode outlives the program that set it while another
    // descriptor keeps the terminal (a bridge's side of a pseudo-terminal):
    // it is another program's claim while a process has the line open,
    // a left-over once none has.
    const bool exclusive = !held && InExclusiveMode(fd);
    if (exclusive) held = !LineOpeners(device, node.st_rdev).empty();
    if (held) {
        if (canonicalLock >= 0) ::close(canonicalLock);
        canonicalLock = -1;
        return false;
    }
#ifdef TIOCNXCL
    if (exclusive) {
        ::ioctl(fd, TIOCNXCL);
        notes.endedLeftOverExclusiveMode = true;
    }
#endif
    return true;
}

// Closes a line this process opened, or keeps it open (retired) while it
// holds the device's locks and the process has the device open through
// another descriptor; the last close of a device closes the retired one
// with it.  (Under the table's mutex: no fork in between leaves a child a
// copy it does not know of.)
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
    for (const OpenLine& l : lines)
        if (l.device == device) CloseOpenLine(l);
    lines.erase(std::remove_if(lines.begin(), lines.end(), [&](const OpenLine& l) { return l.device == device; }),
                lines.end());
}
}  // namespace

NativeHandle SerialOpen(const std::string& path, int& error, SerialOpenNotes* notes) {
    SerialOpenNotes ignored;
    SerialOpenNotes& noted = notes != nullptr ? *notes : ignored;
    noted = {};
    int fd = -1;
    // A refused line, whose holder the notes name once the table's mutex is
    // left (the look through /proc takes its time and serves the log alone).
    struct stat refusedNode {};
    std::string refused;
    const auto refuse = [&] {
        if (notes != nullptr && !refused.empty()) noted.holder = HolderOf(refusedNode, refused);
        return kInvalidHandle;
    };
    {
        OpenLines& table = TheOpenLines();
        std::unique_lock<std::mutex> lock(table.mutex);
        fd = ::open(path.c_str(), kOpenFlags);
        if (fd < 0) {
            error = errno;
            // (The system refuses an ordinary user's open of a line in
            // exclusive mode.)
            if (error == EBUSY && notes != nullptr) refused = IdentityOfPath(path, refusedNode);
            lock.unlock();
            return refuse();
        }
        // A line another process holds is refused before anything of it is
        // touched, so its settings, modem lines, input and exclusivity stay
        // as the holder set them (see OpenLines).
        struct stat node {};
        const std::string device = IdentityOfOpen(fd, node);
        const bool ours = std::any_of(table.lines.begin(), table.lines.end(),
                                      [&](const OpenLine& l) { return l.device == device; });
        int canonicalLock = -1;
        if (!ours && !TakeLine(fd, node, device, canonicalLock, noted)) {
            ::close(fd);
            error = EBUSY;
            refusedNode = node;
            refused = device;
            lock.unlock();
            return refuse();
        }
        table.lines.push_back({fd, device, false, !ours, canonicalLock});
    }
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
std::size_t BytesWaiting(NativeHandle handle) {
    int n = 0;
    return ::ioctl(Fd(handle), FIONREAD, &n) == 0 && n > 0 ? static_cast<std::size_t>(n) : 0;
}
}  // namespace

std::size_t SerialBytesWaiting(NativeHandle handle) { return BytesWaiting(handle); }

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

std::size_t SocketBytesWaiting(NativeHandle handle) { return BytesWaiting(handle); }

int ShutdownSend(NativeHandle handle) { return ::shutdown(Fd(handle), SHUT_WR) == 0 ? 0 : errno; }
int CloseSocket(NativeHandle handle) { return ::close(Fd(handle)) == 0 ? 0 : errno; }

}  // namespace velto::os
