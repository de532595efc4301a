#include "support/FakeInstrument.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace velto::test {

namespace {

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

std::string CodeText(std::uint32_t code) {
    std::string s(4, '.');
    for (int i = 0; i < 4; ++i) {
        const auto c = static_cast<unsigned char>(code >> (8 * i));
        if (c >= 0x20 && c < 0x7F) s[static_cast<std::size_t>(i)] = static_cast<char>(c);
    }
    return s;
}

constexpr int kSliceMs = 20;                 // longest wait before stop and new connections are looked at
constexpr std::uint32_t kMaxPacket = 1u << 26;  // larger announced sizes are garbage

}  // namespace

// ------------------------------------------------------------------ set-up

FakeInstrument::FakeInstrument(const Tcp& tcp) : address_(tcp.address) {
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return;
    int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(tcp.port);
    if (::inet_pton(AF_INET, tcp.address.c_str(), &sa.sin_addr) != 1) return;
    if ((ntohl(sa.sin_addr.s_addr) >> 24) != 127) return;  // loopback only
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) return;
    if (::listen(listener_, 4) != 0) return;
    socklen_t len = sizeof sa;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&sa), &len);
    port_ = ntohs(sa.sin_port);
    SetNonBlocking(listener_);
    ready_ = true;
    thread_ = std::thread([this] { Run(); });
}

FakeInstrument::FakeInstrument(const Serial& serial) : serial_(true), com_(serial.com) {
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    int master = -1, slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
    ::close(slave);  // the host opens the slave itself
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    SetNonBlocking(master);
    conn_ = master;
    ::setenv(("VeltoSDK_COM" + std::to_string(com_)).c_str(), name, 1);
    connections_ = 1;
    ready_ = true;
    thread_ = std::thread([this] { Run(); });
}

FakeInstrument::~FakeInstrument() {
    stop_ = true;
    if (wake_[1] >= 0) {
        const char c = 0;
        [[maybe_unused]] ssize_t n = ::write(wake_[1], &c, 1);
    }
    if (thread_.joinable()) thread_.join();
    CloseConnection();
    if (listener_ >= 0) ::close(listener_);
    for (int fd : wake_)
        if (fd >= 0) ::close(fd);
    if (serial_) ::unsetenv(("VeltoSDK_COM" + std::to_string(com_)).c_str());
}

std::string FakeInstrument::PortName() const {
    return serial_ ? "COM" + std::to_string(com_) : "IP" + address_;
}

// ----------------------------------------------------------------- scripts

void FakeInstrument::OnCommand(std::string_view code, std::int32_t variant, Reply reply) {
    OnCommand(code, variant, Handler([reply = std::move(reply)](const Request&) { return reply; }));
}

void FakeInstrument::OnCommand(std::string_view code, std::int32_t variant, Handler handler) {
    std::lock_guard<std::mutex> guard(mutex_);
    scripts_[{wire::Code(code), variant}] = std::move(handler);
}

void FakeInstrument::Inject(Fault fault, int times, std::uint32_t packet) {
    std::lock_guard<std::mutex> guard(mutex_);
    faults_.push_back({fault, times, packet});
}

void FakeInstrument::ClearFaults() {
    std::lock_guard<std::mutex> guard(mutex_);
    faults_.clear();
}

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

std::vector<FakeInstrument::Request> FakeInstrument::Requests() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return requests_;
}

std::size_t FakeInstrument::RequestCount() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return requests_.size();
}

bool FakeInstrument::WaitForRequests(std::size_t n, int ms) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return requests_.size() >= n; });
}

std::vector<std::string> FakeInstrument::Errors() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return errors_;
}

void FakeInstrument::Note(std::string error) {
    std::lock_guard<std::mutex> guard(mutex_);
    errors_.push_back(std::move(error));
}

// ---------------------------------------------------------------------- I/O

void FakeInstrument::CloseConnection() {
    if (conn_ >= 0) ::close(conn_);
    conn_ = -1;
    inbuf_.clear();
}

bool FakeInstrument::AcceptPending() {
    if (refuse_ && listener_ >= 0) {
        ::close(listener_);
        listener_ = -1;
    }
    if (serial_ || listener_ < 0) return false;
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return false;
    CloseConnection();
    conn_ = fd;
    ++connections_;
    return true;
}

FakeInstrument::Io FakeInstrument::ReadExact(std::uint8_t* out, std::size_t n, int timeoutMs) {
    const std::int64_t deadline = timeoutMs < 0 ? INT64_MAX : NowMs() + timeoutMs;
    while (inbuf_.size() < n) {
        if (stop_) return Io::Stop;
        if (conn_ < 0) return Io::Gone;
        const std::int64_t left = deadline - NowMs();
        if (left <= 0) return Io::Timeout;
        if (refuse_) AcceptPending();  // closes the listener
        pollfd fds[3] = {{wake_[0], POLLIN, 0}, {conn_, POLLIN, 0}, {listener_, POLLIN, 0}};
        const nfds_t count = serial_ || listener_ < 0 ? 2 : 3;
        const int wait = static_cast<int>(std::min<std::int64_t>(left, kSliceMs));
        if (::poll(fds, count, wait) < 0 && errno != EINTR) return Io::Gone;
        if (count == 3 && (fds[2].revents & POLLIN) && AcceptPending()) return Io::Gone;  // a reopen: new session
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            std::uint8_t chunk[65536];
            const ssize_t got = ::read(conn_, chunk, sizeof chunk);
            if (got > 0) {
                inbuf_.insert(inbuf_.end(), chunk, chunk + got);
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                if (serial_) {
                    // The host has the slave closed (between opens): what
                    // was half-received belongs to nobody now.
                    inbuf_.clear();
                    ::usleep(2000);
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

FakeInstrument::Io FakeInstrument::ReadCommand(wire::ParsedCommand& packet, int timeoutMs) {
    std::uint8_t header[wire::kCommandHeader];
    if (Io r = ReadExact(header, sizeof header, timeoutMs); r != Io::Ok) return r;
    const std::uint32_t size = wire::GetU32(header + 4);
    if (size > kMaxPacket) {
        Note("command packet announcing " + std::to_string(size) + " bytes");
        inbuf_.clear();
        return Io::Gone;
    }
    std::vector<std::uint8_t> bytes(header, header + sizeof header);
    bytes.resize(sizeof header + size + 4);
    if (Io r = ReadExact(bytes.data() + sizeof header, size + 4, ackTimeoutMs_); r != Io::Ok) return r;
    wire::ParseCommand(bytes.data(), bytes.size(), packet);
    if (!packet.checksumOk) Note("command packet with a wrong checksum: " + CodeText(packet.code));
    return Io::Ok;
}

FakeInstrument::Io FakeInstrument::WriteAll(const std::vector<std::uint8_t>& plain) {
    const std::vector<std::uint8_t> bytes = stuffing_ ? wire::Stuff(plain) : plain;
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (stop_) return Io::Stop;
        if (conn_ < 0) return Io::Gone;
        pollfd p{conn_, POLLOUT, 0};
        if (::poll(&p, 1, kSliceMs) <= 0) continue;
        const ssize_t n = serial_ ? ::write(conn_, bytes.data() + done, bytes.size() - done)
                                  : ::send(conn_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            if (!serial_) CloseConnection();
            return Io::Gone;
        }
    }
    return Io::Ok;
}

// ------------------------------------------------------------------ session

void FakeInstrument::Run() {
    while (!stop_) {
        if (conn_ < 0 && !serial_) {
            if (refuse_) AcceptPending();  // closes the listener
            if (listener_ < 0) return;
            pollfd fds[2] = {{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            if (::poll(fds, 2, kSliceMs) > 0 && (fds[1].revents & POLLIN)) AcceptPending();
            continue;
        }
        if (conn_ < 0) return;  // the pty was hung up for good
        Session();
    }
}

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
        while (number < count) {
            if (!Take(Fault::DropAck, number)) {
                wire::ReplyHeader h;
                h.code = p.code;
                h.total = 0;
                h.number = Take(Fault::AckNumber, number) ? number + 1 : number;
                h.count = count;
                const std::uint32_t delta = Take(Fault::AckChecksum, number) ? 1 : 0;
                if (WriteAll(wire::ReplyPacket(h, nullptr, 0, delta)) != Io::Ok) return;
                req.acksSent.push_back(number);
            }
            wire::ParsedCommand next;
            if (Io r = ReadCommand(next, -1); r != Io::Ok) return;
            req.packets.push_back({next.number, next.count, next.size, next.total, next.checksumOk});
            if (next.code != p.code || next.count != count) {
                Note("packet of another command inside " + req.codeText);
                broken = true;
                break;
            }
            if (next.number == number) {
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
        req.variant = req.payload.size() < 4 ? -1 : static_cast<std::int32_t>(wire::GetU32(req.payload.data()));
        std::size_t index;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            requests_.push_back(req);
            index = requests_.size() - 1;
        }
        changed_.notify_all();
        if (Answer(req, index) != Io::Ok) return;
    }
}

FakeInstrument::Io FakeInstrument::Answer(Request& req, std::size_t index) {
    Handler handler;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        auto it = scripts_.find({req.code, req.variant});
        if (it == scripts_.end()) it = scripts_.find({req.code, kAnyVariant});
        if (it != scripts_.end()) handler = it->second;
    }
    if (!handler) {
        ++unanswered_;
        return Io::Ok;
    }
    const Reply reply = handler(req);
    if (Take(Fault::NoReply, 0)) return Io::Ok;
    if (Take(Fault::Close, 0)) {
        if (serial_) {
            CloseConnection();  // hang-up of the line
            return Io::Stop;
        }
        CloseConnection();
        return Io::Gone;
    }
    for (int waited = 0; waited < reply.delayMs && !stop_; waited += 5) ::usleep(5000);
    if (reply.raw) return WriteAll(*reply.raw);

    std::vector<std::uint8_t> payload;
    if (reply.payload) {
        payload = *reply.payload;
    } else {
        wire::PutU32(payload, static_cast<std::uint32_t>(reply.variant.value_or(req.variant)));
        payload.insert(payload.end(), reply.fields.begin(), reply.fields.end());
    }
    const std::size_t per = reply.packetPayload != 0 ? reply.packetPayload : std::max<std::size_t>(payload.size(), 1);
    const auto count = static_cast<std::uint32_t>(std::max<std::size_t>(1, (payload.size() + per - 1) / per));
    wire::ReplyHeader h;
    h.code = reply.code ? wire::Code(*reply.code) : req.code;
    h.statusText = wire::Code(reply.status);
    h.statusNumber = reply.statusNumber;
    h.total = static_cast<std::uint32_t>(payload.size());
    h.count = count;
    for (std::uint32_t k = 1; k <= count; ++k) {
        const std::size_t from = static_cast<std::size_t>(k - 1) * per;
        const std::size_t n = std::min(per, payload.size() - std::min(from, payload.size()));
        h.number = (k >= 2 && Take(Fault::ReplySequence, k)) ? k + 1 : k;
        const std::uint32_t delta = Take(Fault::ReplyChecksum, k) ? 0x55 : 0;
        // Counted before the write: the host may return (and the test look)
        // as soon as the last packet has arrived.
        {
            std::lock_guard<std::mutex> guard(mutex_);
            ++requests_[index].replyPackets;
        }
        if (Io r = WriteAll(wire::ReplyPacket(h, payload.data() + std::min(from, payload.size()), n, delta));
            r != Io::Ok) {
            std::lock_guard<std::mutex> guard(mutex_);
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
        if (got.code != h.code || got.number != k + 1 || got.count != count || !got.checksumOk)
            Note("unexpected acknowledgement in reply " + req.codeText);
        if (got.number != k + 1) return Io::Ok;  // the host asks for something else: stop this reply
    }
    return Io::Ok;
}

}  // namespace velto::test
