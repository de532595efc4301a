/*
 * Plays the instrument's end of a connection for tests, over a loopback TCP socket or the far end
 * of a serial pair. A background thread in Run waits for a connection, Session gathers one
 * command's packets and records the request, and Answer finds its script, applies injected faults
 * and writes the reply. Tests fill scripts and faults and wait on the records from their own
 * threads, under mutex_ and with changed_. The connection, its input buffer and the due bytes
 * belong to the fake's thread while it runs. Platform differences sit in the small helpers ahead
 * of the member functions.
 */
#include "support/FakeInstrument.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "Platform/SystemIo.h"
#else
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <algorithm>

#include "Platform/Clock.h"

namespace velto::test {

namespace {

// Real time, so a step made by MoveClockOn does not cut short the fake's own deadlines.
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void PauseMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// How many SerialNamesKept live: a serial fake's variable is overwritten,
// never removed, while one does.
std::atomic<int> g_namesKept{0};

// Moves the host's clock on by ms as it waits for a reply.  The host's wait
// looks at the clock between its readiness slices (20 ms in the tests'
// limits); it must be waiting before the step, so that the step ends its
// deadline and not one it takes afterwards: the step comes after a pause
// the host's reply wait has long begun in, and the reply (if any) after a
// pause it has long looked at the clock in.  A host starved past these
// pauses takes the reply as if it had come in time, never the other way.
constexpr int kHostWaitingMs = 50;
// Follows the step just where a late reply is still to be sent; plain silence needs no second
// pause.
constexpr int kHostLookedMs = 200;
void MoveClockOn(int ms) {
    PauseMs(kHostWaitingMs);
    velto::AdvanceMonotonicMs(ms);
}

// Reads the lowest byte first and shows unprintable ones as dots: 0x00474C41 gives "ALG.".
std::string CodeText(std::uint32_t code) {
    std::string s(4, '.');
    for (int i = 0; i < 4; ++i) {
        const auto c = static_cast<unsigned char>(code >> (8 * i));
        if (c >= 0x20 && c < 0x7F) s[static_cast<std::size_t>(i)] = static_cast<char>(c);
    }
    return s;
}

constexpr int kSliceMs = 20;                 // longest wait before stop and new connections are looked at
// Checked before the packet's buffer is sized, so a garbled length cannot ask for up to 4 GB.
constexpr std::uint32_t kMaxPacket = 1u << 26;  // larger announced sizes are garbage

// ------------------------------------------------- the system underneath

// What a wait on the connection (and the listener) found.
struct Readiness {
    bool conn = false;      // bytes, an end or an error are pending on the connection
    bool listener = false;  // a connection waits to be accepted
    bool failed = false;    // the wait itself failed
};

// Result of one read or write on the connection: > 0 bytes moved, 0 nothing
// without waiting, kGone the other side is gone or the call failed.
constexpr long kGone = -1;

#ifdef _WIN32

// The fake uses Winsock itself, whatever the host side does with it.
struct NetUse {
    NetUse() { velto::os::NetStartup(); }
    ~NetUse() { velto::os::NetCleanup(); }
};

// There is no wake handle here. Waits are cut into slices of kSliceMs, so the thread sees stop_ at
// the end of a slice. The first call also starts Winsock, which is why the constructors call this
// before they open anything.
bool OpenWake(int (&)[2]) {
    static NetUse keep;  // for the whole test program
    return true;
}
void Wake(const int (&)[2]) {}
void CloseWake(int (&)[2]) {}

// Returns -1 with the reason in why. With port 0 the system picks a free port, and bound tells
// which one it was.
std::intptr_t Listen(const std::string& address, std::uint16_t port, std::uint16_t& bound, std::string& why) {
    velto::os::Ipv4Address a;
    if (velto::os::ParseIPv4(address.c_str(), a) != 1 || a.octet[0] != 127) {
        why = "not a loopback address";
        return -1;
    }
    int error = 0;
    const std::intptr_t h = velto::os::TcpSocket(error);
    if (h == -1) {
        why = "socket: error " + std::to_string(error);
        return -1;
    }
    const SOCKET s = static_cast<SOCKET>(h);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    // The octets already stand in network order, so they are copied byte by byte without a swap.
    std::copy(a.octet, a.octet + 4, reinterpret_cast<std::uint8_t*>(&sa.sin_addr.s_addr));
    int len = sizeof sa;
    // The chain stops at the first call that fails, so step names that call and the error code
    // read below belongs to it. The code is read before the socket is closed, since closing may
    // change it.
    const char* step = ::bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 ? "bind"
                       : ::listen(s, 4) != 0                                     ? "listen"
                       : ::getsockname(s, reinterpret_cast<sockaddr*>(&sa), &len) != 0 ? "getsockname"
                                                                                     : nullptr;
    if (step != nullptr) {
        why = std::string(step) + ": Winsock error " + std::to_string(::WSAGetLastError());
        ::closesocket(s);
        return -1;
    }
    bound = ntohs(sa.sin_port);
    // A connection can vanish between select and accept; a blocking accept would then hold the
    // thread and keep it from seeing stop_.
    velto::os::SetNonBlocking(h);
    return h;
}

std::intptr_t Accept(std::intptr_t listener) {
    const SOCKET s = ::accept(static_cast<SOCKET>(listener), nullptr, nullptr);
    if (s == INVALID_SOCKET) return -1;
    velto::os::SetNonBlocking(static_cast<std::intptr_t>(s));
    return static_cast<std::intptr_t>(s);
}

void CloseSocket(std::intptr_t h) { ::closesocket(static_cast<SOCKET>(h)); }
// Closes with a reset (no lingering: the peer gets an RST).
void ResetSocket(std::intptr_t h) {
    const linger off{1, 0};
    ::setsockopt(static_cast<SOCKET>(h), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&off), sizeof off);
    ::closesocket(static_cast<SOCKET>(h));
}
// Ends just this direction: the host reads an end of stream while its own bytes still arrive here.
void ShutSending(std::intptr_t h) { ::shutdown(static_cast<SOCKET>(h), SD_SEND); }
void CloseSerial(std::intptr_t h) { velto::os::SerialClose(h); }

// The other end of the null-modem pair COM<n> / COM<n+100>.
std::intptr_t OpenSerial(int com) {
    // For COM3 the host opens COM3 and the fake opens COM103.
    std::string path;
    if (!velto::os::SerialDevicePath(static_cast<std::uint32_t>(com + 100), path)) return -1;
    int error = 0;
    const std::intptr_t h = velto::os::SerialOpen(path, error);
    // Bytes left over from an earlier user of the pair would otherwise be read as the start of a
    // command.
    if (h != -1) velto::os::SerialDiscardInput(h);
    return h;
}
// The port names belong to the system here, so no variable has to be set, overwritten or dropped.
void ForgetSerial(int) {}
void KeepSerialName(int) {}
void DropSerialName(int) {}

Readiness WaitRead(const int (&)[2], std::intptr_t conn, bool serial, std::intptr_t listener, int ms) {
    Readiness r;
    int error = 0;
    if (serial) {
        const velto::os::WaitStatus w = velto::os::WaitSerial(conn, velto::os::Direction::Read, ms, error);
        r.conn = w == velto::os::WaitStatus::Ready;
        r.failed = w == velto::os::WaitStatus::Failed;
        return r;
    }
    fd_set readable;
    FD_ZERO(&readable);
    if (conn != -1) FD_SET(static_cast<SOCKET>(conn), &readable);
    if (listener != -1) FD_SET(static_cast<SOCKET>(listener), &readable);
    // Winsock's select fails at once when given no sockets, so the wait is slept through instead.
    if (readable.fd_count == 0) {
        PauseMs(ms);
        return r;
    }
    // Splits the milliseconds: 1500 becomes 1 s and 500000 us.
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    if (::select(0, &readable, nullptr, nullptr, &tv) == SOCKET_ERROR) {
        r.failed = true;
        return r;
    }
    r.conn = conn != -1 && FD_ISSET(static_cast<SOCKET>(conn), &readable);
    r.listener = listener != -1 && FD_ISSET(static_cast<SOCKET>(listener), &readable);
    return r;
}

long ReadSome(std::intptr_t conn, bool serial, std::uint8_t* buffer, std::size_t n) {
    const velto::os::IoResult r =
        serial ? velto::os::SerialRead(conn, buffer, n) : velto::os::SocketRecv(conn, buffer, n, true);
    // A finished read of no bytes is the end of the stream and not "nothing yet", so it must not
    // come back as 0, which callers take as a reason to try again.
    if (r.status == velto::os::IoStatus::Done) return r.count > 0 ? static_cast<long>(r.count) : kGone;
    return r.status == velto::os::IoStatus::WouldBlock ? 0 : kGone;
}

// Waits up to one slice for room on a socket and returns 0 if there is none, so that WriteAll can
// look at stop_ between attempts.
long WriteSome(std::intptr_t conn, bool serial, const std::uint8_t* data, std::size_t n) {
    int error = 0;
    if (!serial &&
        velto::os::WaitSocket(conn, velto::os::Direction::Write, kSliceMs, error) != velto::os::WaitStatus::Ready)
        return 0;
    const velto::os::IoResult r =
        serial ? velto::os::SerialWrite(conn, data, n) : velto::os::SocketSend(conn, data, n);
    if (r.status == velto::os::IoStatus::Done) return static_cast<long>(r.count);
    return r.status == velto::os::IoStatus::WouldBlock ? 0 : kGone;
}

#else

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }
int Fd(std::intptr_t h) { return static_cast<int>(h); }

// Non-blocking, so that a write to the pipe cannot hold up the caller.
bool OpenWake(int (&wake)[2]) { return ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0; }
// Nothing reads the byte back, so the pipe stays readable and later polls return at once too. That
// suits its one use, in the destructor after stop_ is set; a wake-up in mid-life would need the
// pipe drained.
void Wake(const int (&wake)[2]) {
    if (wake[1] < 0) return;
    const char c = 0;
    [[maybe_unused]] ssize_t n = ::write(wake[1], &c, 1);
}
void CloseWake(int (&wake)[2]) {
    for (int fd : wake)
        if (fd >= 0) ::close(fd);
}

// Same contract as the Winsock version: -1 with a reason in why, or a non-blocking listener with
// its real port in bound.
std::intptr_t Listen(const std::string& address, std::uint16_t port, std::uint16_t& bound, std::string& why) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    // The address is in network order; ntohl brings its first octet to the top, so 0x7F000001 >>
    // 24 gives 127.
    if (::inet_pton(AF_INET, address.c_str(), &sa.sin_addr) != 1 || (ntohl(sa.sin_addr.s_addr) >> 24) != 127) {
        why = "not a loopback address";
        return -1;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        why = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    // Lets a new fake bind a fixed port again while connections of an earlier one still linger in
    // TIME_WAIT.
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    socklen_t len = sizeof sa;
    const char* step = ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 ? "bind"
                       : ::listen(fd, 4) != 0                                     ? "listen"
                       : ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0 ? "getsockname"
                                                                                      : nullptr;
    if (step != nullptr) {
        // errno is read before the close, which may overwrite it.
        why = std::string(step) + ": " + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    bound = ntohs(sa.sin_port);
    SetNonBlocking(fd);
    return fd;
}

std::intptr_t Accept(std::intptr_t listener) {
    // On Linux the accepted socket does not inherit O_NONBLOCK from the listener, so both flags
    // are asked for here.
    const int fd = ::accept4(Fd(listener), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    return fd < 0 ? -1 : fd;
}

void CloseSocket(std::intptr_t h) { ::close(Fd(h)); }
// Closes with a reset (no lingering: the peer gets an RST).
void ResetSocket(std::intptr_t h) {
    const linger off{1, 0};
    ::setsockopt(Fd(h), SOL_SOCKET, SO_LINGER, &off, sizeof off);
    ::close(Fd(h));
}
void ShutSending(std::intptr_t h) { ::shutdown(Fd(h), SHUT_WR); }
void CloseSerial(std::intptr_t h) { ::close(Fd(h)); }

std::string SerialVariable(int com) { return "VeltoSDK_COM" + std::to_string(com); }

// A pty whose slave "VeltoSDK_COM<n>" names.
std::intptr_t OpenSerial(int com) {
    int master = -1, slave = -1;
    // openpty writes the slave's path here; the variable set below passes it on.
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) return -1;
    ::close(slave);  // the host opens the slave itself
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    // A poll that reports room does not promise it for the whole buffer, so a blocking write could
    // stall the thread.
    SetNonBlocking(master);
    ::setenv(SerialVariable(com).c_str(), name, 1);
    return master;
}
// The variable stays set but names a path made up to match no device, so opening the port by it
// should fail.
void KeepSerialName(int com) {
    const std::string path = "/dev/velto-no-device-" + std::to_string(com);
    ::setenv(SerialVariable(com).c_str(), path.c_str(), 1);
}
void DropSerialName(int com) { ::unsetenv(SerialVariable(com).c_str()); }
void ForgetSerial(int com) {
    if (g_namesKept.load() > 0)
        KeepSerialName(com);
    else
        DropSerialName(com);
}

// poll skips negative descriptors, so conn may be -1 and still keep its place in the array. The
// listener is left out by the count instead, which is why its result is read only when count is 3.
Readiness WaitRead(const int (&wake)[2], std::intptr_t conn, bool serial, std::intptr_t listener, int ms) {
    Readiness r;
    pollfd fds[3] = {{wake[0], POLLIN, 0}, {Fd(conn), POLLIN, 0}, {Fd(listener), POLLIN, 0}};
    const nfds_t count = serial || listener < 0 ? 2 : 3;
    // An interrupted poll is not a failure: revents are still zero, so the caller sees nothing
    // ready and loops.
    if (::poll(fds, count, ms) < 0 && errno != EINTR) {
        r.failed = true;
        return r;
    }
    // A hang-up or an error counts as readable, because the read that follows is what reports it
    // as kGone.
    r.conn = conn >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR));
    r.listener = count == 3 && (fds[2].revents & POLLIN);
    return r;
}

long ReadSome(std::intptr_t conn, bool, std::uint8_t* buffer, std::size_t n) {
    const ssize_t got = ::read(Fd(conn), buffer, n);
    if (got > 0) return static_cast<long>(got);
    // A pty master whose slave is closed fails with EIO, which ends up as kGone like an end of
    // stream does.
    return got < 0 && (errno == EAGAIN || errno == EINTR) ? 0 : kGone;
}

long WriteSome(std::intptr_t conn, bool serial, const std::uint8_t* data, std::size_t n) {
    pollfd p{Fd(conn), POLLOUT, 0};
    if (::poll(&p, 1, kSliceMs) <= 0) return 0;
    // MSG_NOSIGNAL turns a write to a closed peer into an error; without it SIGPIPE would end the
    // whole test program.
    const ssize_t done = serial ? ::write(Fd(conn), data, n) : ::send(Fd(conn), data, n, MSG_NOSIGNAL);
    if (done >= 0) return static_cast<long>(done);
    return errno == EAGAIN || errno == EINTR ? 0 : kGone;
}

#endif

// A reply's payload (the variant first, then the fields, unless the
// reply gives it whole) and the header of its first packet.
std::vector<std::uint8_t> ReplyPayload(const FakeInstrument::Request& req, const FakeInstrument::Reply& reply) {
    // A whole payload is taken as it stands, so the variant is not put in front of it. Otherwise
    // the request's variant is echoed unless the reply names another, and even a reply without
    // fields has a payload of four bytes.
    if (reply.payload) return *reply.payload;
    std::vector<std::uint8_t> payload;
    wire::PutU32(payload, static_cast<std::uint32_t>(reply.variant.value_or(req.variant)));
    payload.insert(payload.end(), reply.fields.begin(), reply.fields.end());
    return payload;
}
// Leaves the packet number and count alone; Answer sets them for each packet it sends.
wire::ReplyHeader ReplyHeaderOf(const FakeInstrument::Request& req, const FakeInstrument::Reply& reply,
                                const std::vector<std::uint8_t>& payload) {
    wire::ReplyHeader h;
    h.code = reply.code ? wire::Code(*reply.code) : req.code;
    h.statusText = wire::Code(reply.status);
    h.statusNumber = reply.statusNumber;
    // The size of the whole payload, the same in every packet of the reply, not the share one
    // packet carries.
    h.total = static_cast<std::uint32_t>(payload.size());
    return h;
}

}  // namespace

// ------------------------------------------------------------------ set-up

FakeInstrument::FakeInstrument(const Tcp& tcp) : address_(tcp.address) {
    const std::string where = tcp.address + ":" + std::to_string(tcp.port);
    // Comes before Listen, which on Windows needs the Winsock start-up done in here.
    if (!OpenWake(wake_)) {
        failure_ = "no wake-up pipe for the listener at " + where;
        return;
    }
    std::string why;
    listener_ = Listen(tcp.address, tcp.port, port_, why);
    if (listener_ < 0) {
        failure_ = "cannot listen at " + where + ": " + why;
        return;
    }
    // Set before the thread starts, like the handles above, so that the thread finds them complete
    // without a lock. On an early return no thread runs and failure_ says why.
    ready_ = true;
    thread_ = std::thread([this] { Run(); });
}

FakeInstrument::SerialNamesKept::SerialNamesKept(int first, int last) : first_(first), last_(last) {
    // The names are set before the count goes up, so by the time ForgetSerial sees the guard its
    // variables exist.
    for (int n = first_; n <= last_; ++n) KeepSerialName(n);
    g_namesKept.fetch_add(1);
}

FakeInstrument::SerialNamesKept::~SerialNamesKept() {
    // fetch_sub returns the count before the call, so 1 means this was the last guard. One that
    // ends earlier leaves its names set for those still alive.
    if (g_namesKept.fetch_sub(1) == 1)
        for (int n = first_; n <= last_; ++n) DropSerialName(n);
}

FakeInstrument::FakeInstrument(const Serial& serial) : serial_(true), com_(serial.com) {
    if (!OpenWake(wake_)) {
        failure_ = "no wake-up pipe for the serial port COM" + std::to_string(com_);
        return;
    }
    conn_ = OpenSerial(com_);
    if (conn_ < 0) {
        failure_ = "cannot open the other end of COM" + std::to_string(com_);
        return;
    }
    // A serial line counts as connected from the start: WaitForConnections(1) holds at once, and
    // requests carry connection number 1.
    connections_ = 1;
    ready_ = true;
    thread_ = std::thread([this] { Run(); });
}

// Sets the flag and waits up to 10 s for the fake's thread to close the listener in AcceptPending.
// An open connection is left running. A handler must not wait here, since it would be waiting for
// its own thread.
void FakeInstrument::StopListening() {
    refuse_ = true;
    // (A handler runs on the fake's thread, which closes it next.)
    if (serial_ || !ready_ || std::this_thread::get_id() == thread_.get_id()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(10), [&] { return listenerClosed_ || stop_; });
}

// Second half of Fault::ResetAfter: Session answers the request, then waits for this call before
// it resets the connection. Inject the fault and let the host read its answer first. Returns once
// the reset is done, or after 30 s if none was armed.
void FakeInstrument::ResetNow() {
    std::unique_lock<std::mutex> lock(mutex_);
    resetAsked_ = true;
    changed_.notify_all();
    changed_.wait_for(lock, std::chrono::seconds(30), [&] { return resetDone_; });
}

FakeInstrument::~FakeInstrument() {
    {
        // stop_ changes under the mutex so that a waiter between testing its condition and going
        // to sleep cannot miss the notification.
        std::lock_guard<std::mutex> guard(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    Wake(wake_);
    // Everything closed below is in use by the thread until it has ended, so the join has to come
    // first. It is not joinable when a constructor gave up early.
    if (thread_.joinable()) thread_.join();
    CloseConnection();
    if (listener_ >= 0) CloseSocket(listener_);
    CloseWake(wake_);
    if (serial_) ForgetSerial(com_);
}

std::string FakeInstrument::PortName() const {
    return serial_ ? "COM" + std::to_string(com_) : "IP" + address_;
}

// ----------------------------------------------------------------- scripts

void FakeInstrument::OnCommand(std::string_view code, std::int32_t variant, Reply reply) {
    // The handler returns a copy each time, so a reply scripted once answers any number of
    // requests.
    OnCommand(code, variant, Handler([reply = std::move(reply)](const Request&) { return reply; }));
}

void FakeInstrument::OnCommand(std::string_view code, std::int32_t variant, Handler handler) {
    std::lock_guard<std::mutex> guard(mutex_);
    // A later script for the same code and variant replaces the earlier one, also while the thread
    // runs. With kAnyVariant it serves the variants that have no script of their own.
    scripts_[{wire::Code(code), variant}] = std::move(handler);
}

void FakeInstrument::OnAnyCommand(Handler handler) {
    std::lock_guard<std::mutex> guard(mutex_);
    anyCommand_ = std::move(handler);
}

// The hook sees each reply a handler made before any of it is sent; returning false holds the
// reply back.
void FakeInstrument::SetReplyHook(ReplyHook hook) {
    std::lock_guard<std::mutex> guard(mutex_);
    replyHook_ = std::move(hook);
}

// Arms a fault for a number of uses. Packet 0 matches any packet; faults on the whole connection
// or reply are looked up with packet 0, so they fire only if injected with 0.
void FakeInstrument::Inject(Fault fault, int times, std::uint32_t packet) {
    std::lock_guard<std::mutex> guard(mutex_);
    faults_.push_back({fault, times, packet});
}

void FakeInstrument::ClearFaults() {
    std::lock_guard<std::mutex> guard(mutex_);
    faults_.clear();
}

// Uses up one matching fault. After Inject(Fault::DropAck, 2, 3) the first two acknowledgements of
// packet 3 are dropped and the third goes out. Spent entries stay in the list with times at 0 and
// no longer match.
bool FakeInstrument::Take(Fault fault, std::uint32_t packet) {
    std::lock_guard<std::mutex> guard(mutex_);
    for (auto& a : faults_) {
        if (a.fault == fault && a.times > 0 && (a.packet == 0 || a.packet == packet)) {
            --a.times;
            return true;
        }
    }
    return false;
}

// Returns a copy, because the fake's thread goes on appending while the caller looks.
std::vector<FakeInstrument::Request> FakeInstrument::Requests() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return requests_;
}

std::size_t FakeInstrument::RequestCount() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return requests_.size();
}

// Counts the requests of all connections since the start. False means the time ran out.
bool FakeInstrument::WaitForRequests(std::size_t n, int ms) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return requests_.size() >= n; });
}

bool FakeInstrument::WaitForRequest(std::string_view code, std::int32_t variant, std::size_t from, int ms) const {
    const std::uint32_t wanted = wire::Code(code);
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] {
        // The start is clamped to the list's size: a test may pass an index not reached yet, which
        // gives an empty range until more requests arrive.
        return std::any_of(requests_.begin() + static_cast<std::ptrdiff_t>(std::min(from, requests_.size())),
                           requests_.end(), [&](const Request& r) {
                               return r.code == wanted && (variant == kAnyVariant || r.variant == variant);
                           });
    });
}

// Run sets the flag once the last connection is used up and none waits, and AcceptPending clears
// it, so it can change again right after this returns.
bool FakeInstrument::WaitForNoConnection(int ms) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return noConnection_; });
}

// Waits until every request of the current connection is answered, or is one leftUnanswered
// accepts, and stays so for longer than quietMs with no new request. It polls, since a counted
// reply packet does not signal changed_. With laterToo, bytes still scheduled also count as
// unrest.
bool FakeInstrument::WaitForQuiet(const LeftUnanswered& leftUnanswered, int quietMs, int ms, bool laterToo) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::size_t quietAt = SIZE_MAX;
    auto since = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
        const std::vector<Request> all = Requests();
        bool quiet = !laterToo || dueCount_.load() == 0;
        // Requests of a replaced connection can no longer be answered, so they do not stand in the
        // way of quiet.
        const int connection = connections_.load();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].replyPackets == 0 && all[i].connection == connection && !leftUnanswered(i, all[i])) quiet = false;
        // The quiet time starts again when a request came in between two looks, even if it is
        // answered by now: quiet at 4 requests and then 5 restarts it. SIZE_MAX marks unrest, so
        // the next quiet look differs from it and restarts the time as well.
        if (!quiet || all.size() != quietAt) {
            quietAt = quiet ? all.size() : SIZE_MAX;
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since > std::chrono::milliseconds(quietMs)) {
            return true;
        }
        PauseMs(10);
    }
    return false;
}

// Counts connections accepted so far, not those open now.
bool FakeInstrument::WaitForConnections(int n, int ms) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return connections_ >= n; });
}

std::vector<std::string> FakeInstrument::Errors() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return errors_;
}

// Collects what the host did against the protocol, so that the test can check it later instead of
// the fake's thread failing.
void FakeInstrument::Note(std::string error) {
    std::lock_guard<std::mutex> guard(mutex_);
    errors_.push_back(std::move(error));
}

// ---------------------------------------------------------------------- I/O

void FakeInstrument::CloseConnection() {
    if (conn_ >= 0) serial_ ? CloseSerial(conn_) : CloseSocket(conn_);
    conn_ = -1;
    // Bytes of the old connection must not be read as the start of a command on the next one.
    inbuf_.clear();
    halfClosed_ = false;
}

// Does two things: closes the listener once refuse_ is set, and takes a waiting connection in
// place of the current one. True means a new connection was taken, so the running session has to
// end.
bool FakeInstrument::AcceptPending() {
    if (refuse_ && listener_ >= 0) {
        CloseSocket(listener_);
        listener_ = -1;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            listenerClosed_ = true;
        }
        changed_.notify_all();
    }
    // While held, the host's connect can still succeed, since the system completes it in the
    // listener's backlog; the fake just does not serve it.
    if (serial_ || listener_ < 0 || hold_) return false;
    const std::intptr_t fd = Accept(listener_);
    if (fd < 0) return false;
    CloseConnection();
    conn_ = fd;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // The number is stamped on requests and scheduled bytes, to tell what belongs to a
        // replaced connection.
        ++connections_;
        noConnection_ = false;
    }
    changed_.notify_all();
    return true;
}

// Fills inbuf_ until n bytes are there and hands out just those; the surplus of a chunk waits for
// the next call. On a timeout the bytes that did arrive stay buffered, so nothing is lost from the
// stream.
FakeInstrument::Io FakeInstrument::ReadExact(std::uint8_t* out, std::size_t n, int timeoutMs) {
    // A negative timeout means no deadline. The subtraction below cannot overflow, and the wait is
    // clamped to a slice anyway.
    const std::int64_t deadline = timeoutMs < 0 ? INT64_MAX : NowMs() + timeoutMs;
    while (inbuf_.size() < n) {
        if (stop_) return Io::Stop;
        if (conn_ < 0) return Io::Gone;
        const std::int64_t left = deadline - NowMs();
        if (left <= 0) return Io::Timeout;
        if (refuse_) AcceptPending();  // closes the listener
        WriteDue();
        // Zero when scheduled bytes are already due, so the loop comes straight back to WriteDue.
        const int wait = UntilDueMs(static_cast<int>(std::min<std::int64_t>(left, kSliceMs)));
        const Readiness ready = WaitRead(wake_, conn_, serial_, Listening(), wait);
        if (ready.failed) return Io::Gone;
        // A reopen: a new session, once what the host sent on this one is
        // read (a new connection replaces this one, its bytes are dropped).
        if (ready.listener && !ready.conn && AcceptPending()) return Io::Gone;
        if (ready.conn) {
            std::uint8_t chunk[65536];
            const long got = ReadSome(conn_, serial_, chunk, sizeof chunk);
            if (got > 0) {
                inbuf_.insert(inbuf_.end(), chunk, chunk + got);
            } else if (got == kGone) {
                if (serial_) {
                    // The host has the slave closed (between opens): what
                    // was half-received belongs to nobody now.
                    inbuf_.clear();
                    // A closed slave reports a hang-up on every poll, so without this pause Run
                    // and Session would spin until the host opens it again.
                    PauseMs(2);
                    return Io::Gone;
                }
                CloseConnection();
                return Io::Gone;
            }
        }
    }
    std::copy(inbuf_.begin(), inbuf_.begin() + static_cast<std::ptrdiff_t>(n), out);
    inbuf_.erase(inbuf_.begin(), inbuf_.begin() + static_cast<std::ptrdiff_t>(n));
    return Io::Ok;
}

// Reads the header, then as many bytes as it announces plus a checksum of four: a size of 10 means
// 14 more. The caller's timeout covers the header; the rest must follow within ackTimeoutMs_.
FakeInstrument::Io FakeInstrument::ReadCommand(wire::ParsedCommand& packet, int timeoutMs) {
    std::uint8_t header[wire::kCommandHeader];
    if (Io r = ReadExact(header, sizeof header, timeoutMs); r != Io::Ok) return r;
    const std::uint32_t size = wire::GetU32(header + 4);
    if (size > kMaxPacket) {
        Note("command packet announcing " + std::to_string(size) + " bytes");
        // With a nonsense size there is no telling where the next packet starts, so all that is
        // buffered is dropped.
        inbuf_.clear();
        return Io::Gone;
    }
    std::vector<std::uint8_t> bytes(header, header + sizeof header);
    bytes.resize(sizeof header + size + 4);
    if (Io r = ReadExact(bytes.data() + sizeof header, size + 4, ackTimeoutMs_); r != Io::Ok) return r;
    wire::ParseCommand(bytes.data(), bytes.size(), packet);
    // The packet is still handed on as Ok; the request's records keep the checksum result for the
    // test.
    if (!packet.checksumOk) Note("command packet with a wrong checksum: " + CodeText(packet.code));
    return Io::Ok;
}

// Sends all bytes or reports why not. Stuffing comes first, so the line rate counts the bytes that
// really go out.
FakeInstrument::Io FakeInstrument::WriteAll(const std::vector<std::uint8_t>& plain) {
    const std::vector<std::uint8_t> bytes = stuffing_ ? wire::Stuff(plain) : plain;
    // At a line's rate each burst leaves once the line has carried it
    // (against a deadline, so that oversleeping does not add up).
    const int baud = baud_.load();
    // Without a rate the whole buffer is one burst. For an empty one that makes burst 0, but then
    // the loop that divides by it is not entered.
    const std::size_t burst = baud > 0 ? burst_.load() : bytes.size();
    const auto start = std::chrono::steady_clock::now();
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (stop_) return Io::Stop;
        if (conn_ < 0) return Io::Gone;
        // The end of the burst that done lies in: with bursts of 16, done = 10 gives 16 and done =
        // 16 gives 32. A short write therefore finishes its burst before the next one starts.
        const std::size_t upTo = std::min(bytes.size(), (done / burst + 1) * burst);
        if (baud > 0) {
            // Ten bits go over a line for each byte, with start and stop bit: 96 bytes at 9600
            // baud take 100000 us.
            const auto carried = std::chrono::microseconds(static_cast<std::int64_t>(upTo) * 10 * 1000000 / baud);
            std::this_thread::sleep_until(start + carried);
        }
        const long n = WriteSome(conn_, serial_, bytes.data() + done, upTo - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n == kGone) {
            // On a serial line the master stays open, because the host may open the slave again.
            if (!serial_) CloseConnection();
            return Io::Gone;
        }
    }
    return Io::Ok;
}

// Sends the scheduled bytes whose time has come, earliest first. There is no timer behind it:
// ReadExact, Run and the delay loop in Answer call it and use UntilDueMs to wake in time.
void FakeInstrument::WriteDue() {
    while (!due_.empty()) {
        const auto next = std::min_element(due_.begin(), due_.end(),
                                           [](const Due& a, const Due& b) { return a.atMs < b.atMs; });
        if (next->atMs > NowMs()) return;
        const Due d = std::move(*next);
        due_.erase(next);
        // (Counted down once written: a waiter for quiet sees it sent.)
        struct CountedDown {
            std::atomic<std::size_t>& count;
            ~CountedDown() { count.fetch_sub(1); }
        } counted{dueCount_};
        // (On a TCP connection that has been replaced they are gone with it.)
        if (serial_ || d.connection == connections_.load()) WriteAll(d.bytes);
    }
}

int FakeInstrument::UntilDueMs(int atMost) const {
    std::int64_t wait = atMost;
    // With atMost 20 and bytes due in 7 and 35 ms this gives 7. Overdue ones count as 0, since
    // poll takes a negative wait as endless.
    for (const Due& d : due_) wait = std::min<std::int64_t>(wait, std::max<std::int64_t>(d.atMs - NowMs(), 0));
    return static_cast<int>(wait);
}

// ------------------------------------------------------------------ session

void FakeInstrument::Run() {
    // Alternates between waiting for a connection and running a session on it. Session returns for
    // several reasons, and conn_ tells them apart: still open means another session on the same
    // connection.
    while (!stop_) {
        if (conn_ < 0 && !serial_) {
            if (refuse_) AcceptPending();  // closes the listener
            WriteDue();  // (drops what was for a connection gone)
            const bool waiting = listener_ >= 0 && WaitRead(wake_, -1, false, Listening(), UntilDueMs(kSliceMs)).listener;
            if (waiting && AcceptPending()) continue;
            // Everything the last connection carried is read: none is open
            // and none waits (a listener no longer accepting counts as none).
            {
                std::lock_guard<std::mutex> guard(mutex_);
                noConnection_ = true;
            }
            changed_.notify_all();
            // With no connection and no listener nothing can arrive any more, so the thread ends.
            if (listener_ < 0) return;
            continue;
        }
        if (conn_ < 0) return;  // the pty was hung up for good
        Session();
    }
}

// Serves commands one after another: gathers the packets, acknowledging each but the last, records
// the request and has it answered. It returns to Run when a read or write does not end in Ok.
void FakeInstrument::Session() {
    for (;;) {
        wire::ParsedCommand p;
        if (ReadCommand(p, -1) != Io::Ok) return;
        Request req;
        req.code = p.code;
        req.codeText = CodeText(p.code);
        req.packets.push_back({p.number, p.count, p.size, p.total, p.checksumOk});
        // Payload per packet number: a packet sent again replaces its share.
        std::vector<std::vector<std::uint8_t>> parts;
        parts.push_back(p.payload);
        std::uint32_t number = p.number;
        const std::uint32_t count = p.count;
        bool broken = false;
        // The last packet gets no acknowledgement, as the reply takes its place; a command of one
        // packet skips the loop.
        while (number < count) {
            if (!Take(Fault::DropAck, number)) {
                wire::ReplyHeader h;
                h.code = p.code;
                h.total = 0;
                // The fault acknowledges the packet after the one received.
                h.number = Take(Fault::AckNumber, number) ? number + 1 : number;
                h.count = count;
                const std::uint32_t delta = Take(Fault::AckChecksum, number) ? 1 : 0;
                if (WriteAll(wire::ReplyPacket(h, nullptr, 0, delta)) != Io::Ok) return;
                // Records the packet that was acknowledged, even when the fault put another number
                // on the wire.
                req.acksSent.push_back(number);
            }
            wire::ParsedCommand next;
            if (Io r = ReadCommand(next, -1); r != Io::Ok) return;
            req.packets.push_back({next.number, next.count, next.size, next.total, next.checksumOk});
            // A foreign packet ends the command unrecorded and unanswered, and is itself used up;
            // the next read starts a new command.
            if (next.code != p.code || next.count != count) {
                Note("packet of another command inside " + req.codeText);
                broken = true;
                break;
            }
            if (next.number == number) {
                // Packets 1, 2, 2, 3 leave three parts in the payload but four entries in
                // req.packets.
                parts.back() = next.payload;  // sent again after a bad acknowledgement
            } else if (next.number == number + 1) {
                parts.push_back(next.payload);
                number = next.number;
            } else {
                Note("command packet out of sequence in " + req.codeText);
                broken = true;
                break;
            }
        }
        if (broken) continue;
        for (const auto& part : parts) req.payload.insert(req.payload.end(), part.begin(), part.end());
        // Payloads too short to hold a variant are recorded with -1.
        req.variant = req.payload.size() < 4 ? -1 : static_cast<std::int32_t>(wire::GetU32(req.payload.data()));
        std::size_t index;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            req.connection = connections_.load();
            req.at = std::chrono::steady_clock::now();
            // Recorded before the answer, so a test can wait for a request that gets none. The
            // list just grows, so index stays valid for Answer after the lock is released.
            requests_.push_back(req);
            index = requests_.size() - 1;
        }
        changed_.notify_all();
        // (Taken before the answer: a fault armed once the host has read
        // this answer is for a later request.)
        const bool resetAfter = !serial_ && Take(Fault::ResetAfter, 0);
        if (Answer(req, index) != Io::Ok) return;
        if (resetAfter && conn_ >= 0) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait_for(lock, std::chrono::seconds(30), [&] { return resetAsked_ || stop_; });
            }
            ResetSocket(conn_);
            // ResetSocket has closed the handle; with -1 here CloseConnection clears the buffer
            // and flags without closing it twice.
            conn_ = -1;
            CloseConnection();
            {
                std::lock_guard<std::mutex> guard(mutex_);
                resetDone_ = true;
            }
            changed_.notify_all();
            return;
        }
    }
}

// Finds the handler for a recorded request and sends its reply, or lets an armed fault spoil it.
// Ok means the session goes on, also when nothing was sent; other results end it.
FakeInstrument::Io FakeInstrument::Answer(Request& req, std::size_t index) {
    Handler handler;
    ReplyHook hook;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // The exact variant wins over kAnyVariant, and that over the handler for any command.
        auto it = scripts_.find({req.code, req.variant});
        if (it == scripts_.end()) it = scripts_.find({req.code, kAnyVariant});
        // Copied under the lock but run after its release, so a handler may itself script or
        // inject without locking mutex_ twice.
        if (it != scripts_.end()) handler = it->second;
        else handler = anyCommand_;
        hook = replyHook_;
    }
    if (halfClosed_) return Io::Ok;  // (nothing can be sent on this connection)
    if (!handler) {
        ++unanswered_;
        // Ends the host's reply deadline by moving its clock on, so the test does not sit through
        // the real timeout.
        if (silenceClockMs_ > 0) MoveClockOn(silenceClockMs_);
        return Io::Ok;
    }
    Reply reply = handler(req);
    // A reply held back by the hook does not use up a NoReply fault, as the second test is then
    // skipped.
    if ((hook && !hook(req, reply)) || Take(Fault::NoReply, 0)) {
        if (silenceClockMs_ > 0) MoveClockOn(silenceClockMs_);
        return Io::Ok;
    }
    // serial_ is tested first, so on a serial line the fault is not used up. The same goes for
    // HalfClose below.
    if (!serial_ && Take(Fault::Reset, 0)) {
        ResetSocket(conn_);
        conn_ = -1;
        CloseConnection();
        return Io::Gone;
    }
    if (!serial_ && Take(Fault::HalfClose, 0)) {
        ShutSending(conn_);
        halfClosed_ = true;
        return Io::Ok;
    }
    if (Take(Fault::Close, 0)) {
        if (serial_) {
            CloseConnection();  // hang-up of the line
            // The pty is gone for good: Session returns and Run ends the thread, as conn_ is now
            // negative.
            return Io::Stop;
        }
        CloseConnection();
        return Io::Gone;
    }
    // Against a deadline: short sleeps summed would stretch the delay by
    // every oversleep (a 5 ms sleep takes 15 ms where the timer is coarse).
    const std::int64_t replyAt = NowMs() + reply.delayMs;
    for (std::int64_t left = reply.delayMs; left > 0 && !stop_; left = replyAt - NowMs()) {
        // Bytes scheduled by earlier replies still leave on time while this reply is held back.
        WriteDue();
        PauseMs(UntilDueMs(static_cast<int>(std::min<std::int64_t>(left, 5))));
    }
    // The later bytes count from the reply's end, however it ends.
    struct ScheduledAfter {
        // A destructor does the scheduling, so it also happens on the early returns below, after
        // the reply's last write.
        FakeInstrument& fake;
        std::vector<Reply::Later> later;
        ~ScheduledAfter() {
            for (Reply::Later& l : later) {
                const std::int64_t at = NowMs() + l.afterMs;
                // (A line carries one reply's bytes at a time.)
                if (l.rest)
                    for (Due& d : fake.due_) d.atMs = std::max(d.atMs, at + 1);
                // Entries already waiting were first moved behind a rest: with the rest at 1000,
                // one due at 990 goes to 1001 and one due at 1200 stays.
                fake.due_.push_back({at, fake.connections_.load(), std::move(l.bytes)});
                fake.dueCount_.fetch_add(1);
            }
        }
    } scheduled{*this, std::move(reply.later)};
    // The host's deadline runs out on its moved clock first, and then the reply arrives, so it is
    // late for the host without a long real wait.
    if (reply.clockDelayMs > 0) {
        MoveClockOn(reply.clockDelayMs);
        PauseMs(kHostLookedMs);
    }
    // Raw bytes go out without a header and are not counted in replyPackets, so WaitForQuiet takes
    // the request as unanswered unless its callback accepts it.
    if (reply.raw) return WriteAll(*reply.raw);

    const std::vector<std::uint8_t> payload = ReplyPayload(req, reply);
    // No packet size means one packet for everything; the minimum of 1 keeps an empty payload from
    // dividing by zero.
    const std::size_t per = reply.packetPayload != 0 ? reply.packetPayload : std::max<std::size_t>(payload.size(), 1);
    // Rounds up: 25 bytes in packets of 10 make 3. An empty payload still makes one packet.
    const auto count = static_cast<std::uint32_t>(std::max<std::size_t>(1, (payload.size() + per - 1) / per));
    wire::ReplyHeader h = ReplyHeaderOf(req, reply, payload);
    h.count = count;
    for (std::uint32_t k = 1; k <= count; ++k) {
        const std::size_t from = static_cast<std::size_t>(k - 1) * per;
        // The last packet takes what is left, 5 of 25 bytes from offset 20. The inner min keeps
        // the subtraction from going below zero.
        const std::size_t n = std::min(per, payload.size() - std::min(from, payload.size()));
        // Only later packets can be given a wrong number; the first one goes out as 1.
        h.number = (k >= 2 && Take(Fault::ReplySequence, k)) ? k + 1 : k;
        const std::uint32_t delta = Take(Fault::ReplyChecksum, k) ? 0x55 : 0;
        // Counted before the write: the host may have the packet (and the
        // test may look) before the write call returns here.
        {
            std::lock_guard<std::mutex> guard(mutex_);
            ++requests_[index].replyPackets;
        }
        if (Io r = WriteAll(wire::ReplyPacket(h, payload.data() + std::min(from, payload.size()), n, delta));
            r != Io::Ok) {
            std::lock_guard<std::mutex> guard(mutex_);
            // The packet did not go out whole, so its count is taken back.
            --requests_[index].replyPackets;
            return r;
        }
        if (k == count) break;
        if (Take(Fault::CloseMidReply, 0)) {
            CloseConnection();
            return serial_ ? Io::Stop : Io::Gone;
        }
        // The host asks for the next packet (a command-layout packet).
        std::uint8_t ack[wire::kCommandHeader + 4];
        // A host that stays silent gives up this reply but not the connection, so a timeout
        // becomes Ok and the session reads on.
        if (Io r = ReadExact(ack, sizeof ack, ackTimeoutMs_); r != Io::Ok) return r == Io::Timeout ? Io::Ok : r;
        const std::uint32_t size = wire::GetU32(ack + 4);
        const Request::HostAck got{wire::GetU32(ack), size, wire::GetU32(ack + 8), wire::GetU32(ack + 12),
                                   wire::GetU32(ack + 16),
                                   wire::GetU32(ack + 20) == wire::ByteSum(ack, wire::kCommandHeader)};
        if (size != 0) {
            // Not an acknowledgement: the host gave up on this reply and
            // sent a command; hand its bytes back to the session.
            inbuf_.insert(inbuf_.begin(), ack, ack + sizeof ack);
            Note("reply " + req.codeText + " abandoned by the host");
            return Io::Ok;
        }
        {
            std::lock_guard<std::mutex> guard(mutex_);
            requests_[index].hostAcks.push_back(got);
        }
        // The host names the packet it wants next, so 2 is right after packet 1. Other mismatches
        // are noted and the reply goes on; only a wrong number stops it.
        if (got.code != h.code || got.number != k + 1 || got.count != count || !got.checksumOk)
            Note("unexpected acknowledgement in reply " + req.codeText);
        if (got.number != k + 1) return Io::Ok;  // the host asks for something else: stop this reply
    }
    return Io::Ok;
}

// Builds the whole reply as one packet, ignoring its packet size, delays and raw bytes. The result
// can go into another reply as raw or later bytes.
std::vector<std::uint8_t> ReplyBytes(const FakeInstrument::Request& r, const FakeInstrument::Reply& reply) {
    const std::vector<std::uint8_t> payload = ReplyPayload(r, reply);
    return wire::ReplyPacket(ReplyHeaderOf(r, reply, payload), payload.data(), payload.size());
}

std::string RequestName(const FakeInstrument::Request& r) {
    std::string name = r.codeText + "_" + std::to_string(r.variant);
    const std::vector<std::uint8_t> f = r.Fields();
    // Adds the first field, read low byte first: bytes 2C 01 give "(300)". With fewer than two
    // bytes of fields the name ends at the variant.
    if (f.size() >= 2) name += "(" + std::to_string(f[0] | f[1] << 8) + ")";
    return name;
}

void ScriptHalvoSamples(FakeInstrument& f) {
    // The sample number the host asks for; a request too short to hold one counts as sample 0.
    const auto number = [](const FakeInstrument::Request& r) {
        const std::vector<std::uint8_t> in = r.Fields();
        return in.size() >= 2 ? in[0] | in[1] << 8 : 0;
    };
    f.OnCommand("VALG", 10, [number](const FakeInstrument::Request& r) {
        return FakeInstrument::Reply(Fields()
                                         .U8(26).U8(1).U8(2).U8(3).U8(4).U8(5)
                                         .Text("S" + std::to_string(number(r)), 30)
                                         .U8(0).U8(0).U8(0)
                                         .Zeros(16)
                                         .U8(0).U8(0)
                                         .U16(1));
    });
    f.OnCommand("VALG", 11, [number](const FakeInstrument::Request& r) {
        const int n = number(r);
        Fields data;
        // Each value tells its sample and place: sample 3 gives 300 to 338, and then 3 itself as
        // the fortieth value.
        for (int i = 0; i < 39; ++i) data.F32(static_cast<float>(n * 100 + i));
        return FakeInstrument::Reply(data.F32(static_cast<float>(n)));
    });
}

// Keeps a value the host sets and returns it when asked. Both handlers share ownership of mode, so
// it lives as long as they do. It is atomic because they run on the fake's thread while the test
// may look at it.
void ScriptHalvoKeptMode(FakeInstrument& f, std::shared_ptr<std::atomic<int>> mode) {
    f.OnCommand("MCNS", 4, [mode](const FakeInstrument::Request& r) {
        const std::vector<std::uint8_t> in = r.Fields();
        // A request too short to hold a value leaves the mode as it was but is answered all the
        // same.
        if (in.size() >= 2) mode->store(in[0] | in[1] << 8);
        return FakeInstrument::Reply(Fields());
    });
    f.OnCommand("MCNG", 4, [mode](const FakeInstrument::Request&) {
        return FakeInstrument::Reply(Fields().U16(static_cast<std::uint16_t>(mode->load())));
    });
}

// Fixed answers for the commands of a connect. A script set afterwards for the same code and
// variant replaces the one from here.
void ScriptHalvoConnect(FakeInstrument& f, std::uint16_t idMapVersion) {
    f.OnCommand("LANG", 8, Fields().U8(0));
    f.OnCommand("INIG", 0, Fields().I32(12345678).Text("Halvo", 32).I32(840).I32(1024).I32(1000));
    f.OnCommand("INIG", 9, Fields().U16(idMapVersion));
    f.OnCommand("COMS", 1, Fields());
    f.OnCommand("GEOG", 1, Fields().U16(400).U16(700).U16(10).U16(31));
    f.OnCommand("INIG", 4, Fields().U32(2).U32(15).U32(321));
    f.OnCommand("INIG", 3, Fields().I32(7));
    f.OnCommand("INIG", 8, Fields().Text("CUSTOM", 16));
    f.OnCommand("INIG", 2, Fields().Text("A9AG", 4));
}

void ScriptHalvoMeasuring(FakeInstrument& f, float offset, const MeasuringAnswer& answer) {
    const auto on = [&](const char* code, std::int32_t variant, const Fields& fields) {
        // The callback runs now, once for each command scripted, not when the request arrives.
        // Without one the plain fields are the reply.
        if (answer)
            f.OnCommand(code, variant, answer(code, variant, fields));
        else
            f.OnCommand(code, variant, FakeInstrument::Reply(fields));
    };
    Fields reading;
    // 39 values rising by one: an offset of 0.5 gives 20.5 to 58.5. The offset lets a test tell
    // two fakes or two readings apart.
    for (int i = 0; i < 39; ++i) reading.F32(20.0f + offset + static_cast<float>(i));
    reading.F32(85.5f);
    const std::pair<const char*, std::int32_t> zero[] = {{"MCNG", 2}, {"MCNG", 4}, {"MCNG", 7}, {"MCNG", 8},
                                                         {"MCNG", 9}, {"STSG", 1}, {"COMG", 3}};
    for (const auto& [code, variant] : zero) on(code, variant, Fields().U16(0));
    for (const std::int32_t variant : {0, 1}) on("MEAS", variant, Fields());
    on("COMS", 3, Fields());
    on("MSCG", 10, reading);
}

// Reports a reading as running for the given time after MEAS 0, or until MEAS 1 stops it.
// ScriptHalvoMeasuring scripts the same three commands, so call this one after it.
void ScriptHalvoBusy(FakeInstrument& f, std::chrono::milliseconds busy) {
    using Clock = std::chrono::steady_clock;
    // When the running reading ends (0: none runs).
    auto ends = std::make_shared<std::atomic<Clock::rep>>(0);
    f.OnCommand("MEAS", 0, [ends, busy](const FakeInstrument::Request&) {
        // A start during a running reading sets a new end, counted from now.
        ends->store((Clock::now() + busy).time_since_epoch().count());
        return FakeInstrument::Reply(Fields());
    });
    f.OnCommand("MEAS", 1, [ends](const FakeInstrument::Request&) {
        ends->store(0);
        return FakeInstrument::Reply(Fields());
    });
    f.OnCommand("STSG", 1, [ends](const FakeInstrument::Request&) {
        const bool running = Clock::now().time_since_epoch().count() < ends->load();
        return FakeInstrument::Reply(Fields().U16(running ? 1 : 0));
    });
}

void ScriptRilkoFailingAfterTheConnect(FakeInstrument& f) {
    ScriptHalvoConnect(f, 2);
    // Has to follow ScriptHalvoConnect, which scripts the same command and would put its own name
    // back.
    f.OnCommand("INIG", 0, Fields().I32(12345678).Text("Rilko", 32).I32(840).I32(1024).I32(1000));
    f.OnCommand("COMS", 4, Fields());
    f.OnCommand("MCNG", 24, Fields().U16(0));
    f.OnCommand("MCNS", 24, Fields());
    f.OnCommand("COMG", 2, Fields().U16(0));
    f.OnCommand("MTRG", 1, [&f](const FakeInstrument::Request&) {
        // Answer looks for faults after the handler has run and without holding mutex_, so this
        // Close can hit the very request being handled, before its reply goes out.
        f.Inject(FakeInstrument::Fault::Close);
        return FakeInstrument::Reply(Fields().U16(1));
    });
}

}  // namespace velto::test
