#include "Communication/Communication.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

#include "Base/SystemThread.h"
#include "Errors/VeltoException.h"
#include "Logging/Logger.h"
#include "Platform/SerialPort.h"
#include "Sensor/InstrumentCommand.h"

namespace {

constexpr const char* kSendPacket = "CCommunication::SendPacket";
constexpr const char* kSendHandshake = "CCommunication::SendHandshakePacket";
constexpr const char* kRecvPacket = "CCommunication::RecvPacket";
constexpr const char* kRecvHandshake = "CCommunication::RecvHandshakePacket";
constexpr const char* kSendRecv = "CCommunication::SendRecvPackets";
constexpr const char* kSendReceive = "CCommunication::SendReceive";

// Process-wide transport creation (tests replace it; production uses the
// default factory with the default TCP limits).
std::mutex g_factoryLock;
CCommunication::TransportFactory g_factory;
CWirelessLAN::Limits g_wirelessLimits;
// fork(): every online connect copies the factory under the lock (the
// transport is made and opened after it is released), so it is taken across
// the fork: a child never starts with it held by a thread it does not have
// (another thread's connect at the fork).
std::mutex& FactoryLock() { return g_factoryLock; }
[[maybe_unused]] const bool g_factoryForks = velto::os::HoldAcrossFork<&FactoryLock>();

// The four characters of a command code as text for the log lines.
struct CodeText {
    explicit CodeText(std::uint32_t code) {
        for (int i = 0; i < 4; ++i) {
            const auto c = static_cast<unsigned char>(code >> (8 * i));
            text[i] = (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '.';
        }
    }
    char text[5] = {};
};

bool IsStuffingLead(std::uint8_t b) { return b == 0xDB || b == 0xDD; }

// Clears the link's secret flag when the exchange ends, however it ends.
class SecretFlag {
public:
    SecretFlag(bool& flag, bool value) : flag_(flag) { flag_ = value; }
    ~SecretFlag() { flag_ = false; }
    SecretFlag(const SecretFlag&) = delete;
    SecretFlag& operator=(const SecretFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace

CCommunication::CCommunication() {
    // Taken once here: a mutex of the Windows build's threads library makes
    // its own state at its first lock, from the heap, and the first may be
    // the one the process's end tries (Interrupt), when a stopped thread may
    // hold the heap's lock for ever (an offline link is never locked before).
    // (Free as it is made: the try takes it, and waits for nothing.)
    if (lock_.TryLockNow()) lock_.unlock();
}
CCommunication::~CCommunication() = default;

// ----------------------------------------------------------------- factory

void CCommunication::SetDefaultTransportFactory(TransportFactory factory) {
    std::lock_guard<std::mutex> guard(g_factoryLock);
    g_factory = std::move(factory);
}

void CCommunication::SetWirelessLimits(const CWirelessLAN::Limits& limits) {
    std::lock_guard<std::mutex> guard(g_factoryLock);
    g_wirelessLimits = limits;
}

CWirelessLAN::Limits CCommunication::GetWirelessLimits() {
    std::lock_guard<std::mutex> guard(g_factoryLock);
    return g_wirelessLimits;
}

std::shared_ptr<CCommunicationBase> CCommunication::CreateDefaultTransport(TransportKind kind, const PortName&) {
    if (kind == TransportKind::Wireless) return std::make_shared<CWirelessLAN>(GetWirelessLimits());
    return std::make_shared<CSerialPort>();
}

namespace {
// The transport a port name's prefix selects, nothing for another prefix.
std::optional<CCommunication::TransportKind> KindOf(std::string_view portName) {
    if (!portName.empty() && portName[0] == 'I') return CCommunication::TransportKind::Wireless;
    if (portName.size() >= 2 && portName[0] == 'C' && portName[1] == 'O') return CCommunication::TransportKind::Serial;
    return std::nullopt;
}
}  // namespace

std::string CCommunication::LineIdentity(std::string_view portName) {
    const PortName name(portName);
    const std::optional<TransportKind> kind = KindOf(name.view());
    std::string identity;
    if (kind == TransportKind::Wireless) identity = CWirelessLAN::AddressIdentity(name);
    if (kind == TransportKind::Serial) identity = CSerialPort::LineIdentity(name);
    // A name that reaches nothing is compared as it is spelled (a character
    // no identity starts with keeps the two apart).
    if (identity.empty()) identity.append(1, '=').append(name.text, ::strnlen(name.text, sizeof name.text));
    return identity;
}

void CCommunication::SetProtocolType(std::uint8_t type) {
    std::lock_guard<FifoMutex> guard(lock_);
    protocolType_ = type;
}

void CCommunication::SetPacketBufferSize(std::size_t bytes) {
    std::lock_guard<FifoMutex> guard(lock_);
    sendBuffer_ = InstrumentBuffer(bytes);
}

std::uint8_t CCommunication::GetProtocolType() {
    std::lock_guard<FifoMutex> guard(lock_);
    return protocolType_;
}

std::size_t CCommunication::GetPacketBufferSize() {
    std::lock_guard<FifoMutex> guard(lock_);
    return sendBuffer_.limit();
}

void CCommunication::SetIdentityCheck(IdentityCheck check) {
    std::lock_guard<FifoMutex> guard(lock_);
    identity_ = std::move(check);
}

int CCommunication::Open(std::string_view portName, const std::string& identity) {
    const std::optional<TransportKind> found = KindOf(portName);
    if (!found) return VELTO_ERROR_PORT_OPEN;
    const TransportKind kind = *found;
    const PortName name(portName);
    TransportFactory factory = factory_;
    if (!factory) {
        std::lock_guard<std::mutex> guard(g_factoryLock);
        factory = g_factory;
    }
    std::shared_ptr<CCommunicationBase> transport =
        factory ? factory(kind, name) : CreateDefaultTransport(kind, name);
    if (!transport) return VELTO_ERROR_PORT_OPEN;
    transport_ = std::move(transport);  // releases the previous one
    judge_.Clear();
    carry_.clear();
    // Aimed at what the caller identified where the transport can be (TCP:
    // that address, its host name not resolved again); else what opened
    // must be it (a serial link re-pointed since is refused).
    const bool aimed = !identity.empty() && transport_->Aim(name, identity);
    const auto another = [&](const std::string& reached) {
        const bool moved = !identity.empty() && !aimed && !reached.empty() && reached != identity;
        if (moved)
            VLOG(LOG_ERROR, "CCommunication::Open",
                 "(Open) %s now reaches %s, not the line or instrument its connect identified: not opened.",
                 name.text, reached.c_str());
        return moved;
    };
    const std::int32_t timeout = defaultTimeoutMs_;
    if (const int rc = transport_->Connect(name, &timeout); rc != 0) {
        if (rc == VELTO_ERROR_PORT_OPEN && transport_->NoNetwork()) return kOpenedNoNetwork;
        if (rc != VELTO_ERROR_PORT_OPEN || !transport_->LineInUse()) return rc;
        // A line in use that is not the one the connect identified (a link
        // re-pointed since) is refused as that.
        return another(LineIdentity(portName)) ? kOpenedAnotherLine : kOpenedLineInUse;
    }
    if (another(transport_->OpenedIdentity())) {
        transport_->Disconnect();
        return kOpenedAnotherLine;
    }
    return 0;
}

// ------------------------------------------------------------------- sending

bool CCommunication::WithinClosingBound() {
    if (closingDeadline_ == 0) return true;
    const std::int32_t left = velto::RemainingMs(closingDeadline_);
    if (left == 0) return false;
    const std::int32_t timeout = exchangeTimeoutMs_ > 0 && exchangeTimeoutMs_ < left ? exchangeTimeoutMs_ : left;
    transport_->setTimeout(&timeout);
    return true;
}

int CCommunication::SendPacket(InstrumentSendPacket& packet) {
    sendBuffer_.clear();
    if (!packet.encode(sendBuffer_, secret_)) {
        VLOG(LOG_ERROR, kSendPacket, "(Send) packet encode failure.");
        return VELTO_ERROR_PACKET_ENCODE;
    }
    if (!WithinClosingBound()) return VELTO_ERROR_TIMEOUT;
    const std::uint8_t* data = sendBuffer_.data();
    const std::size_t size = sendBuffer_.size();
    std::size_t done = 0;
    while (done < size) {
        std::uint32_t written = 0;
        if (!transport_->Write(data + done, static_cast<std::uint32_t>(size - done), written))
            return VELTO_ERROR_PACKET_ENCODE;
        if (written == 0) return VELTO_ERROR_TIMEOUT;
        done += written < size - done ? written : size - done;
    }
    VLOG(LOG_INFO, kSendPacket, "(Send) packet send success.");
    return 0;
}

int CCommunication::SendHandshakePacket(InstrumentSendPacket& packet) {
    if (int rc = SendPacket(packet); rc != 0) return rc;
    InstrumentRecvPacket ack;
    if (int rc = RecvPacket(ack); rc != 0) return rc;
    if (!ack.ChecksumMatches()) {
        VLOG(LOG_ERROR, kSendHandshake, "(Recv) checksum error.");
        return VELTO_ERROR_CHECKSUM;
    }
    if (!IsInstrumentAckFor(ack, packet)) {
        VLOG(LOG_ERROR, kSendHandshake, "(Recv) packet verify failure.");
        return VELTO_ERROR_RECEIVE_DATA;
    }
    return 0;
}

// ----------------------------------------------------------------- receiving

int CCommunication::ReadSome(std::uint8_t* at, std::size_t want, std::size_t& got, std::int32_t waitMs) {
    std::uint32_t n = 0;
    got = 0;
    if (waitMs >= 0) {
        // A wait of its own (a reply's start, the quiet after noise), within
        // the closing commands' bound.
        if (closingDeadline_ != 0) {
            const std::int32_t left = velto::RemainingMs(closingDeadline_);
            if (left == 0) return VELTO_ERROR_TIMEOUT;
            if (left < waitMs) waitMs = left;
        }
        transport_->setTimeout(&waitMs);
    } else if (!WithinClosingBound()) {
        return VELTO_ERROR_TIMEOUT;
    }
    const bool ok = transport_->Read(at, static_cast<std::uint32_t>(want), n);
    if (waitMs >= 0 && waitMs != exchangeTimeoutMs_) transport_->setTimeout(&exchangeTimeoutMs_);
    if (!ok) return VELTO_ERROR_PORT_IO;
    if (n == 0) return VELTO_ERROR_TIMEOUT;
    got = n < want ? n : want;
    return 0;
}

int CCommunication::RecvPacket(InstrumentRecvPacket& packet) {
    packet = InstrumentRecvPacket{};
    if (!transport_) return VELTO_ERROR_PORT_IO;
    return RecvRaw(packet);
}

namespace {
std::uint32_t U32At(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
bool LooksLikeCode(const std::uint8_t* p) {
    return std::all_of(p, p + 4, [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; });
}
// The whole size of a reply packet whose header begins at `p` (32 bytes
// there), where the header can be one: a code and a status text of
// characters, a size within its total and the bound of another command's
// reply the link reads to drop it, its number within its count; else 0.
std::size_t ForeignPacketSize(const std::uint8_t* p) {
    constexpr std::uint32_t kForeignPayloadMax = 65536;
    const std::uint32_t size = U32At(p + 4), total = U32At(p + 16), number = U32At(p + 20), count = U32At(p + 24);
    if (!LooksLikeCode(p) || !LooksLikeCode(p + 8) || size > total || size > kForeignPayloadMax) return 0;
    if (count != 0 && (number == 0 || number > count)) return 0;
    return kMinRecvPacketSize + size;
}
// Whether a packet can be the first of a reply: a single packet (count 0),
// or the first of count packets that its total can fill (each carries a
// byte at least) within the receive limit.
bool PlausibleFirstPacket(const InstrumentRecvPacket& p) {
    if (p.total > CCommunication::kReceiveLimit) return false;
    if (p.count == 0) return true;
    return p.number == 1 && p.count <= (p.total > 0 ? p.total : 1);
}
// What the link takes for a copy (CCommunication::SetCopyWindowMs).
std::atomic<std::int32_t> g_copyWindowMs{CCommunication::kCopyWindowMs};
}  // namespace

void CCommunication::SetCopyWindowMs(std::int32_t ms) { g_copyWindowMs.store(ms < 0 ? kCopyWindowMs : ms); }

bool CCommunication::MayHear(const ReplyStart& start, std::uint32_t code) const {
    if (code == start.sentCode || (start.questionCode != 0 && code == start.questionCode)) return true;
    const auto& owed = judge_.Owing();
    return std::any_of(owed.begin(), owed.end(), [code](const ReplyJudge::Owed& o) { return o.sent.code == code; });
}

int CCommunication::RecvRaw(InstrumentRecvPacket& packet, const ReplyStart* start) {
    recvBuffer_.clear();
    std::vector<std::uint8_t>& bytes = recvBuffer_.bytes();
    const bool stuffing = protocolType_ == PROTOCOL_TYPE_BT_0xDA_STUFFING;
    const std::size_t limit = recvBuffer_.limit();
    ByteStuffingRemover remover;
    std::size_t required = kMinRecvPacketSize;  // bytes the packet needs so far
    std::size_t have = 0;                       // bytes in the receive buffer, stuffing removed
    bool pending = false;                       // the last raw byte was 0xDB/0xDD: its 0xDA may follow
    std::size_t skipped = 0;                    // bytes before the reply's start, dropped
    // A reply's first packet whose checksum fails, or whose header cannot
    // be a packet's: the start of a reply cut short whose size runs into
    // the next one (or into noise), or the instrument's own reply (reply
    // checksums are not enforced).  The bytes after its first are searched
    // for a start that holds; where the line falls quiet first, that packet
    // was the reply.
    std::optional<InstrumentRecvPacket> suspect;
    std::size_t suspectEnd = 0;  // the bytes seen up to the suspect's end (skipped ones counted)
    const auto notAStart = [&] {
        bytes.erase(bytes.begin());
        --have;
        ++skipped;
        required = kMinRecvPacketSize;
    };
    // (A reply's start waits until its deadline; once bytes were skipped,
    // until the line falls quiet: they were all that came.)
    // (`skipped` then counts every byte seen.)
    const auto noise = [&]() -> int {
        if (suspect && skipped <= suspectEnd) {
            VLOG(LOG_WARN, kRecvPacket, "(Recv) a reply whose checksum fails is taken: the line fell quiet right "
                 "after it.");
            packet = std::move(*suspect);
            return 0;
        }
        if (suspect) {
            // Bytes behind it: the start of a reply cut short, its size
            // running into what followed (noise, another reply's start).
            VLOG(LOG_ERROR, kRecvPacket, "(Recv) a reply whose checksum fails was followed by %d other bytes: no "
                 "reply.", static_cast<int>(skipped - suspectEnd));
            packet.command = suspect->command;
            return VELTO_ERROR_RECEIVE_DATA;
        }
        VLOG(LOG_ERROR, kRecvPacket, "(Recv) %d bytes that start no reply were dropped, then the line fell quiet.",
             static_cast<int>(skipped));
        return VELTO_ERROR_RECEIVE_DATA;
    };
    for (;;) {
        std::size_t want = required > have ? required - have : 0;
        // A packet whose last byte opens a stuffing pair still owes the
        // 0xDA; leaving it in the line would corrupt the next packet.
        if (want == 0 && pending) want = 1;
        if (want > 0 && !carry_.empty()) {
            // Bytes an earlier read took beyond its packet come first.
            const std::size_t n = std::min(want, carry_.size());
            bytes.insert(bytes.end(), carry_.begin(), carry_.begin() + static_cast<std::ptrdiff_t>(n));
            carry_.erase(carry_.begin(), carry_.begin() + static_cast<std::ptrdiff_t>(n));
            have += n;
        } else if (want > 0) {
            // (Nothing more has come after what was dropped: the command
            // goes; bytes that come later are read as its reply's.)
            if (start != nullptr && start->arrivingOnly && have == 0 && skipped == 0 && !transport_->InputWaiting())
                return VELTO_ERROR_TIMEOUT;
            std::int32_t wait = -1;
            if (start != nullptr) {
                wait = velto::RemainingMs(start->deadline);
                if (wait == 0 && (skipped > 0 || suspect)) {
                    skipped += have;
                    return noise();
                }
                if (wait == 0) return VELTO_ERROR_TIMEOUT;
                if (start->startBy != 0 && have == 0 && skipped == 0) {
                    const std::int32_t by = velto::RemainingMs(start->startBy);
                    if (by == 0) return VELTO_ERROR_TIMEOUT;
                    if (by < wait) wait = by;
                }
                // Once bytes were skipped, until the line falls quiet: they
                // were all that came.  Before a sending, what waits is all of
                // it once the line falls quiet too (each read waits that
                // long at most, not for a whole header to come).
                if ((skipped > 0 || start->arrivingOnly) && wait > kQuietMs) wait = kQuietMs;
            }
            bytes.resize(have + want);
            std::uint8_t* at = bytes.data() + have;
            std::size_t got = 0;
            if (stuffing) VLOG(LOG_INFO, kRecvPacket, "(Recv) PROTOCOL_TYPE_BT_0xDA_STUFFING");
            else VLOG(LOG_INFO, kRecvPacket, "(Recv) PROTOCOL_TYPE_NORMAL");
            if (const int rc = ReadSome(at, want, got, wait); rc != 0) {
                bytes.resize(have);
                // Bytes that came and make no reply (noise, a reply cut short)
                // were the answer, refused.
                if (rc == VELTO_ERROR_TIMEOUT && start != nullptr && (skipped > 0 || have > 0 || suspect)) {
                    skipped += have;
                    return noise();
                }
                return rc;
            }
            if (stuffing) {
                pending = IsStuffingLead(at[got - 1]);
                // Removed in place: the output never runs ahead of the input.
                // The remover remembers a 0xDB/0xDD that ended the previous
                // read, so a pair split between two reads is found.
                const std::size_t produced = remover.Feed(at, got, at);
                have += produced;
                bytes.resize(have);
                // Pairs in this read: the raw bytes do not yet hold the packet.
                if ((produced != got && have < required) || (pending && have >= required)) continue;
            } else {
                have += got;
                bytes.resize(have);
            }
        }
        if (have < required) continue;

        // A reply's start: the code of a command the link may hear now, or
        // a whole packet of another command (a reply that answers nothing
        // sent, dropped).  What is neither (noise, the rest of a reply whose
        // start was lost) is dropped a byte at a time, so that no size is
        // read from inside other bytes.
        if (start != nullptr && !MayHear(*start, U32At(bytes.data()))) {
            const std::size_t whole = ForeignPacketSize(bytes.data());
            if (whole > have) {
                required = whole;  // read it whole before judging it
                continue;
            }
            required = kMinRecvPacketSize;
            if (whole != 0 && PacketChecksum(bytes.data(), whole - kChecksumSize) == U32At(bytes.data() + whole - 4)) {
                const std::uint32_t code = U32At(bytes.data());
                bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(whole));
                have -= whole;
                // A reply of a command the link sent or heard of lately (a
                // copy, a late one) is read past; of one it never sent, it
                // is the answer, refused at once.
                if (judge_.Known(code, velto::MonotonicMs())) {
                    VLOG(LOG_INFO, kRecvHandshake, "(Recv) a reply of %s that answers nothing sent now was dropped.",
                         CodeText(code).text);
                    continue;
                }
                VLOG(LOG_ERROR, kRecvHandshake, "(Recv) bad response: a reply of %s, a command not sent.",
                     CodeText(code).text);
                if (have > 0) carry_.insert(carry_.begin(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(have));
                return VELTO_ERROR_RECEIVE_DATA;
            }
            std::size_t drop = 1;
            while (drop + 4 <= have && !MayHear(*start, U32At(bytes.data() + drop)) &&
                   !LooksLikeCode(bytes.data() + drop))
                ++drop;
            if (drop + 4 > have) drop = have > 3 ? have - 3 : have;  // (the last three may begin a code)
            bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(drop));
            have -= drop;
            skipped += drop;
            continue;
        }
        if (skipped > 0) {
            VLOG(LOG_ERROR, kRecvPacket, "(Recv) %d bytes before a reply's start were dropped.",
                 static_cast<int>(skipped));
            skipped = 0;
        }

        if (bytes.size() > limit) bytes.resize(limit);
        recvBuffer_.setPosition(0);
        std::uint64_t needed = 0;
        if (packet.decode(recvBuffer_, needed, secret_)) {
            // Where a reply's start is looked for, a first packet that no
            // reply can begin with (a number but the first, a count beyond
            // what its total can carry) is none: a header cut short whose
            // fields run into other bytes.
            if (start != nullptr && !PlausibleFirstPacket(packet)) {
                VLOG(LOG_ERROR, kRecvPacket, "(Recv) a packet numbered %d of %d (total %d) begins no reply.",
                     static_cast<int>(packet.number), static_cast<int>(packet.count), static_cast<int>(packet.total));
                notAStart();
                continue;
            }
            if (start != nullptr && !packet.ChecksumMatches()) {
                VLOG(LOG_WARN, kRecvPacket, "(Recv) a reply's start whose checksum fails: the bytes after it are "
                     "searched for another.");
                if (!suspect) {
                    suspect = packet;
                    suspectEnd = skipped + recvBuffer_.position();
                }
                notAStart();
                continue;
            }
            VLOG(LOG_INFO, kRecvPacket, "(Recv) packet decode success.");
            // (What a search for the start read beyond the packet is the
            // next packet's; stuffing mode never reads beyond.)
            const std::size_t used = recvBuffer_.position();
            if (used < have) carry_.insert(carry_.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(used), bytes.end());
            return 0;
        }
        if (packet.size > packet.total) {
            VLOG(LOG_ERROR, kRecvPacket, "(Recv) header size anomaly. data size/total:%d/%d",
                 static_cast<int>(packet.size), static_cast<int>(packet.total));
        } else if (needed > limit) {
            VLOG(LOG_ERROR, kRecvPacket, "(Recv) packet size anomaly. requireSize:%d RecvBufferSize:%d",
                 needed > INT_MAX ? INT_MAX : static_cast<int>(needed), static_cast<int>(limit));
        } else if (needed <= have) {
            VLOG(LOG_ERROR, kRecvPacket, "(Recv) packet size anomaly. requireSize:%d RecvAppendSize:%d",
                 static_cast<int>(needed), static_cast<int>(required));
        } else {
            required = static_cast<std::size_t>(needed);
            continue;
        }
        // A header that can be no packet's: where a reply's start is looked
        // for, the start of a reply cut short followed by other bytes.
        if (start == nullptr) return VELTO_ERROR_RECEIVE_DATA;
        notAStart();
    }
}

namespace {
// The variant a reply packet's payload begins with (-1 when it holds fewer
// than four bytes): with the command code, what names the command answered.
std::int32_t ReplyVariant(const InstrumentRecvPacket& p) {
    if (p.payload.size() < 4) return -1;
    return static_cast<std::int32_t>(U32At(p.payload.data()));
}

// FNV-1a, 64 bits: a fingerprint by which a copy of a reply, or a payload
// sent again, is known.
constexpr std::uint64_t kFnvBasis = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
std::uint64_t Mix(std::uint64_t h, const std::uint8_t* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ data[i]) * kFnvPrime;
    return h;
}
std::uint64_t Mix(std::uint64_t h, std::uint32_t v) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    return Mix(h, b, 4);
}
// A reply's first packet, header, payload and checksum (never 0).
std::uint64_t Fingerprint(const InstrumentRecvPacket& p) {
    std::uint64_t h = kFnvBasis;
    for (const std::uint32_t v : {p.command, p.size, p.statusText, p.statusNumber, p.total, p.number, p.count})
        h = Mix(h, v);
    h = Mix(Mix(h, p.payload.data(), p.payload.size()), p.checksum);
    return h != 0 ? h : 1;
}
}  // namespace

CCommunication::Sent CCommunication::Sent::Of(const InstrumentCommand& command) {
    Sent sent{command.GetCode(), command.GetVariant(), command.MakeSendPayload(), 0, command.OnlyReads()};
    const std::uint64_t h = Mix(Mix(kFnvBasis, sent.code), sent.payload.data(), sent.payload.size());
    sent.print = h != 0 ? h : 1;
    return sent;
}

ReplyJudge::Reply CCommunication::ReplyOf(const InstrumentRecvPacket& first) {
    return {first.command, ReplyVariant(first), Fingerprint(first)};
}

int CCommunication::RecvHandshakePacket(const Sent& sent, std::vector<InstrumentRecvPacket>& packets, bool dropLate) {
    const ReplyStart start{velto::MonotonicMs() + (exchangeTimeoutMs_ > 0 ? exchangeTimeoutMs_ : 0), sent.code, 0};
    const ReplyJudge::Sending s = sent.Judged();
    for (;;) {
        InstrumentRecvPacket first;
        if (const int rc = RecvRaw(first, &start); rc != 0) {
            // Bytes that make no reply came in its reply's place (a reply
            // refused); nothing at all leaves the sending owed.
            if (rc != VELTO_ERROR_RECEIVE_DATA) judge_.NoteOwed(s, exchange_);
            return rc;
        }
        const ReplyJudge::Reply r = ReplyOf(first);
        const CodeText code(r.code);
        const std::int64_t now = velto::MonotonicMs();
        const ReplyJudge::Verdict verdict = judge_.Judge(s, r, exchange_, now);
        if (verdict == ReplyJudge::Verdict::Late) {
            // A late reply of another sending: read whole and dropped.
            const auto owed = judge_.OldestOwed(r.code, r.variant);
            const std::uint64_t answered = owed->sent.print;
            judge_.Settle(owed);
            std::vector<InstrumentRecvPacket> late;
            late.push_back(std::move(first));
            if (const int rc = RecvRest(late); rc != 0) {
                judge_.NoteOwed(s, exchange_);
                return rc;
            }
            judge_.NoteHeard(r, answered, velto::MonotonicMs());
            VLOG(LOG_INFO, kRecvHandshake, "(Recv) dropped a late reply of %s %d.", code.text, static_cast<int>(r.variant));
            continue;
        }
        if (verdict == ReplyJudge::Verdict::Copy) {
            judge_.NoteHeard(r, 0, now);
            judge_.NoteCopy(now);
            VLOG(LOG_INFO, kRecvHandshake, "(Recv) dropped a copy of a reply of %s %d heard before.", code.text,
                 static_cast<int>(r.variant));
            continue;
        }
        if (verdict == ReplyJudge::Verdict::Stray) {
            judge_.NoteHeard(r, 0, now);
            VLOG(LOG_ERROR, kRecvHandshake, "(Recv) bad response: a reply of %s %d that answers nothing sent.", code.text,
                 static_cast<int>(r.variant));
            return VELTO_ERROR_RECEIVE_DATA;
        }
        packets.push_back(std::move(first));
        if (verdict == ReplyJudge::Verdict::Broken || verdict == ReplyJudge::Verdict::Take) {
            // A reply to this sending: every one before it is settled, but
            // where an owed sending of these fields (since the last write)
            // may be what it answers: that one is settled, and this
            // sending's own reply, which may still come, is dropped then.
            const auto owed = judge_.OldestOwed(r.code, r.variant);
            if (verdict == ReplyJudge::Verdict::Take && owed != judge_.Owing().end()) {
                judge_.Settle(owed);
                judge_.NoteOwed(s, exchange_, true);
            } else {
                judge_.SettleAll();
            }
            const int rc = RecvRest(packets);
            if (rc != 0) return rc;
            // (A broken reply is attributed to nothing: its copy is this
            // sending's broken reply again.)
            if (verdict == ReplyJudge::Verdict::Take) judge_.NoteAnswer(s, r, velto::MonotonicMs());
            else judge_.NoteHeard(r, 0, velto::MonotonicMs());
            return 0;
        }
        // It may answer an owed sending, or be a copy of one heard, or a
        // reply held back from before a write, or be this one's: asked.
        if (const int rc = RecvRest(packets); rc != 0) {
            judge_.NoteOwed(s, exchange_);
            return rc;
        }
        const int told = dropLate ? kCannotAsk : AskToTell(sent, packets);
        if (told != kCannotAsk) return told;
        // Where the question cannot be asked: a copy-like reply is taken
        // for this sending's (an identical answer is the instrument's
        // common case, a copy the fault); of a reply that may be an owed
        // sending's, one that answers the same fields answers (this
        // sending's own may still come), one to other fields never does.
        const auto owed = judge_.OldestOwed(r.code, r.variant);
        if (owed == judge_.Owing().end()) {
            judge_.NoteAnswer(s, r, velto::MonotonicMs());
            return 0;
        }
        const bool sameFields = owed->sent.print == sent.print;
        judge_.Settle(owed);
        if (sameFields) {
            judge_.NoteAnswer(s, r, velto::MonotonicMs());
            judge_.NoteOwed(s, exchange_, true);
            return 0;
        }
        judge_.NoteHeard(r, 0, velto::MonotonicMs());
        VLOG(LOG_INFO, kRecvHandshake, "(Recv) dropped a reply of %s %d that answers other fields than this sending's.",
             code.text, static_cast<int>(r.variant));
        packets.clear();
    }
}

bool CCommunication::AnotherInstrument(const InstrumentCommand& question, const char* where) {
    const std::string other = identity_.other ? identity_.other(question) : std::string();
    if (other.empty()) return false;
    VLOG(LOG_ERROR, kSendReceive, "(Command) %s %s (%s), not the connection's: the link closes.",
         transport_->GetPortName().text, where, other.c_str());
    transport_->Disconnect();
    return true;
}

std::unique_ptr<InstrumentCommand> CCommunication::NextQuestion(const Sent& sent, int& turn, std::int64_t now) {
    const int count = identity_.questions > 0 ? identity_.questions : 1;
    if (answeredAtMs_.size() != static_cast<std::size_t>(count)) answeredAtMs_.assign(static_cast<std::size_t>(count), 0);
    const std::int32_t window = judge_.Window();
    // Pass 0: neither owed nor answered within the window; pass 1: not
    // owed; pass 2: any (the owed ones are forgotten then).
    for (int pass = 0; pass < 3; ++pass)
        for (int k = 0; k < count; ++k) {
            turn = (questionTurn_ + k) % count;
            std::unique_ptr<InstrumentCommand> q = identity_.make(turn);
            if (!q) continue;
            const Sent candidate = Sent::Of(*q);
            if (candidate.SameAs(sent.code, sent.variant)) continue;
            const bool owed = judge_.OldestOwed(candidate.code, candidate.variant) != judge_.Owing().end();
            const bool recent = answeredAtMs_[static_cast<std::size_t>(turn)] != 0 &&
                                now - answeredAtMs_[static_cast<std::size_t>(turn)] <= window;
            if (pass == 2 || (!owed && (pass == 1 || !recent))) return q;
        }
    return nullptr;
}

int CCommunication::AskToTell(const Sent& sent, std::vector<InstrumentRecvPacket>& packets) {
    if (!identity_.make || asked_) return kCannotAsk;
    int turn = 0;
    std::unique_ptr<InstrumentCommand> question = NextQuestion(sent, turn, velto::MonotonicMs());
    if (!question) return kCannotAsk;
    const int count = identity_.questions > 0 ? identity_.questions : 1;
    const Sent asked = Sent::Of(*question);
    judge_.Forget(asked.code, asked.variant);
    questionTurn_ = (turn + 1) % count;
    asked_ = true;
    const ReplyJudge::Sending s = sent.Judged();

    // The sendings of this command the replies may answer: the owed ones
    // before this one (oldest first), then this one.  A reply to an owed one
    // is this exchange's own answer only where that one is this exchange's
    // earlier sending (the same fields, moments before); another's (an
    // earlier call's, or other fields) answers another.
    std::size_t earlier = 0;
    bool others = false;
    for (const ReplyJudge::Owed& o : judge_.Owing())
        if (o.sent.SameAs(sent.code, sent.variant) && !o.maybeAnswered) {
            ++earlier;
            others = others || o.exchange != exchange_ || o.sent.print != sent.print;
        }
    // The replies of this command that came before the question's answer,
    // each judged against what was heard before it (one alike an earlier
    // of these answers nothing new).
    std::vector<std::vector<InstrumentRecvPacket>> replies;
    std::vector<ReplyJudge::Candidate> candidates;
    const auto add = [&](std::vector<InstrumentRecvPacket>&& whole) {
        const std::uint64_t print = Fingerprint(whole.front());
        const bool again = std::any_of(candidates.begin(), candidates.end(),
                                       [print](const ReplyJudge::Candidate& c) { return c.print == print; });
        if (again) judge_.NoteCopy(velto::MonotonicMs());
        const ReplyJudge::Likeness like =
            again ? ReplyJudge::Likeness::Other : judge_.Like(s, print, velto::MonotonicMs());
        candidates.push_back({print, like});
        replies.push_back(std::move(whole));
    };
    add(std::move(packets));
    packets.clear();
    VLOG(LOG_INFO, kRecvHandshake,
         "(Recv) a reply of %s %d may be an earlier sending's: the instrument is asked who it is (%s %d), which it "
         "answers after this sending.",
         CodeText(sent.code).text, static_cast<int>(sent.variant), CodeText(asked.code).text,
         static_cast<int>(asked.variant));
    int rc = SendPackets(asked);
    // The question waits at most kQuestionMs (within the exchange's
    // time-out where that is shorter): the instrument answers it moments
    // after this sending's reply.
    const std::int32_t more = exchangeTimeoutMs_ > 0 && exchangeTimeoutMs_ < kQuestionMs ? exchangeTimeoutMs_ : kQuestionMs;
    const ReplyStart start{velto::MonotonicMs() + more, sent.code, asked.code};
    bool answered = false;  // the question's answer came (refused or not)
    bool heardOfIt = false;
    // An answer alike one heard within the window may be a copy of that
    // one: the link reads on for another until the question's time is over.
    std::optional<std::vector<InstrumentRecvPacket>> alikeAnswer;
    // (Read on until the line falls quiet: a copy comes in a burst with the
    // replies it travels with.)
    ReplyStart alikeStart = start;
    const auto takeAnswer = [&](std::vector<InstrumentRecvPacket>& whole) -> int {
        answered = true;
        answeredAtMs_[static_cast<std::size_t>(turn)] = velto::MonotonicMs();
        judge_.NoteAnswer(asked.Judged(), ReplyOf(whole.front()), velto::MonotonicMs());
        if (ParseReply(whole, *question) >= 0 && AnotherInstrument(*question, "answers who it is as another instrument"))
            return VELTO_ERROR_PORT_IO;
        return 0;
    };
    while (rc == 0) {
        InstrumentRecvPacket first;
        alikeStart.startBy = velto::MonotonicMs() + kQuietMs;
        rc = RecvRaw(first, alikeAnswer ? &alikeStart : &start);
        if (rc == VELTO_ERROR_RECEIVE_DATA) {
            // A reply refused, or bytes that make none followed by quiet:
            // the question's answer (a reply of it that came and was
            // refused), unless it carries another code the link may hear.
            if (first.command != sent.code || first.command == asked.code) {
                heardOfIt = answered = true;
                rc = 0;
                break;
            }
            rc = 0;
            continue;
        }
        if (rc == VELTO_ERROR_TIMEOUT && alikeAnswer) {
            rc = takeAnswer(*alikeAnswer);
            break;
        }
        if (rc != 0) break;
        const ReplyJudge::Reply r = ReplyOf(first);
        std::vector<InstrumentRecvPacket> whole;
        whole.push_back(std::move(first));
        if (asked.SameAs(r.code, r.variant) || (r.code == asked.code && r.code != sent.code)) {
            heardOfIt = true;
            const auto earlierQuestion = judge_.OldestOwed(r.code, r.variant);
            if (rc = RecvRest(whole); rc != 0) break;
            if (earlierQuestion != judge_.Owing().end()) {
                // The late answer of an earlier question of this turn.
                judge_.Settle(earlierQuestion);
                judge_.NoteHeard(r, 0, velto::MonotonicMs());
                continue;
            }
            // The question is the link's own exchange: its answer is held to
            // its checksum and its variant, and one that fails either is a
            // refused answer (noise), never another instrument.
            const bool intact = std::all_of(whole.begin(), whole.end(), [](const InstrumentRecvPacket& p) {
                return p.ChecksumMatches();
            });
            if (!asked.SameAs(r.code, r.variant) || !intact) {
                // (A copy of another question's answer, heard lately, is
                // dropped.)
                if (intact && judge_.AttributedWithin(r.print, velto::MonotonicMs())) {
                    judge_.NoteCopy(velto::MonotonicMs());
                    continue;
                }
                VLOG(LOG_WARN, kRecvHandshake, "(Recv) the answer to %s %d was damaged: taken as refused.",
                     CodeText(asked.code).text, static_cast<int>(asked.variant));
                judge_.NoteHeard(r, 0, velto::MonotonicMs());
                answered = true;
                answeredAtMs_[static_cast<std::size_t>(turn)] = velto::MonotonicMs();
                break;
            }
            // An answer alike one heard lately may be a copy of it, which
            // may have come before this sending's own reply: where the line
            // has shown copies lately and a read holds only its own last
            // reply from before a write (what a bridge that copies replies
            // sends again), the link reads on until the line is quiet for
            // its own reply and the fresh answer.  (With no copy seen, an
            // alike answer is the instrument's own: a reading's questions
            // come within the second.)
            const bool heldBack = std::all_of(replies.begin(), replies.end(), [&](const auto& reply) {
                return judge_.BeforeWrite(s, Fingerprint(reply.front()));
            });
            if (!alikeAnswer && heldBack && judge_.CopiesLately(velto::MonotonicMs()) &&
                judge_.HeardWithin(r.print, velto::MonotonicMs())) {
                VLOG(LOG_INFO, kRecvHandshake, "(Recv) an answer to %s %d alike one heard lately: read on for "
                     "another.", CodeText(asked.code).text, static_cast<int>(asked.variant));
                judge_.NoteHeard(r, 0, velto::MonotonicMs());
                alikeAnswer = std::move(whole);
                continue;
            }
            rc = takeAnswer(whole);
            break;
        }
        if (sent.SameAs(r.code, r.variant)) {
            if (rc = RecvRest(whole); rc != 0) break;
            add(std::move(whole));
            continue;
        }
        const auto owed = judge_.OldestOwed(r.code, r.variant);
        if (owed != judge_.Owing().end()) {
            const std::uint64_t settled = owed->sent.print;
            judge_.Settle(owed);
            if (rc = RecvRest(whole); rc != 0) break;
            judge_.NoteHeard(r, settled, velto::MonotonicMs());
            VLOG(LOG_INFO, kRecvHandshake, "(Recv) dropped a late reply of %s %d.", CodeText(r.code).text,
                 static_cast<int>(r.variant));
            continue;
        }
        judge_.NoteHeard(r, 0, velto::MonotonicMs());
    }
    if (rc == VELTO_ERROR_PORT_IO && answered) return rc;  // another instrument: the link closed
    const std::int64_t now = velto::MonotonicMs();
    std::size_t chosen = 0;
    if (answered) {
        // Everything sent before the question has been answered, or never
        // will be.
        judge_.SettleAll();
        const ReplyJudge::Choice choice = ReplyJudge::Choose(candidates, earlier, others, chosen);
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (choice != ReplyJudge::Choice::Chosen || i != chosen) judge_.NoteHeard(ReplyOf(replies[i].front()), 0, now);
        if (choice == ReplyJudge::Choice::Untold) {
            VLOG(LOG_ERROR, kRecvHandshake,
                 "(Recv) %d replies of %s %d came for %d sendings of it: which one is this sending's cannot be told.",
                 static_cast<int>(candidates.size()), CodeText(sent.code).text, static_cast<int>(sent.variant),
                 static_cast<int>(earlier + 1));
            return kUntold;
        }
        judge_.NoteAnswer(s, ReplyOf(replies[chosen].front()), now);
        if (candidates.size() > 1)
            VLOG(LOG_INFO, kRecvHandshake, "(Recv) %d replies of %s %d came before the answer: the last new one is "
                 "this sending's.", static_cast<int>(candidates.size()), CodeText(sent.code).text,
                 static_cast<int>(sent.variant));
        packets = std::move(replies[chosen]);
        return 0;
    }
    // Untold: this sending's reply may still come, and so may the
    // question's where nothing of it came.
    if (!heardOfIt) judge_.NoteOwed(asked.Judged(), exchange_);
    // Where the question's time ran out, a reply that surely answers these
    // fields (new, where every owed sending of the command had them, or
    // alike an answer to them since the last write) is this sending's
    // answer whichever sending it was.
    bool found = false;
    if (rc == VELTO_ERROR_TIMEOUT)
        for (std::size_t i = candidates.size(); i-- > 0 && !found;)
            if ((candidates[i].like == ReplyJudge::Likeness::New && !others) ||
                candidates[i].like == ReplyJudge::Likeness::Same) {
                chosen = i;
                found = true;
            }
    if (!found) {
        judge_.NoteOwed(s, exchange_);
        return rc;
    }
    if (const auto oldest = judge_.OldestOwed(sent.code, sent.variant); oldest != judge_.Owing().end())
        judge_.Settle(oldest);
    judge_.NoteOwed(s, exchange_, true);
    judge_.NoteAnswer(s, ReplyOf(replies[chosen].front()), now);
    packets = std::move(replies[chosen]);
    return 0;
}

void CCommunication::ClearInput() {
    carry_.clear();
    transport_->clearSystemBuffer();
}

void CCommunication::DrainUntilQuiet() {
    carry_.clear();
    // Each byte that comes within kQuietMs starts the wait again; what
    // waits behind it is discarded at once.  Bounded by the time-out.
    const std::int32_t bound = exchangeTimeoutMs_ > kQuietMs ? exchangeTimeoutMs_ : kQuietMs;
    const std::int64_t end = velto::MonotonicMs() + bound;
    for (;;) {
        std::int32_t wait = velto::RemainingMs(end);
        if (wait == 0) break;
        if (wait > kQuietMs) wait = kQuietMs;
        std::uint8_t byte = 0;
        std::size_t got = 0;
        if (ReadSome(&byte, 1, got, wait) != 0) break;
        transport_->clearSystemBuffer();
    }
}

int CCommunication::TakeWaiting(const Sent& sent, std::vector<InstrumentRecvPacket>& packets) {
    if (carry_.empty() && !transport_->InputWaiting()) return 0;
    // What waits has arrived, or is arriving: each reply is looked for
    // briefly, so that bytes that make no reply (noise after a reply) cost
    // no time-out; they are dropped, and the sending goes out.  An
    // instrument that never stops sending holds it its time-out at most.
    constexpr std::int32_t kWaitingReadMs = 200;
    const std::int32_t brief =
        exchangeTimeoutMs_ > 0 && exchangeTimeoutMs_ < kWaitingReadMs ? exchangeTimeoutMs_ : kWaitingReadMs;
    const std::int64_t end = velto::MonotonicMs() + (exchangeTimeoutMs_ > brief ? exchangeTimeoutMs_ : brief);
    while ((!carry_.empty() || transport_->InputWaiting()) && velto::RemainingMs(end) > 0) {
        const std::int64_t now = velto::MonotonicMs();
        const ReplyStart start{now + brief < end ? now + brief : end, sent.code, 0, true};
        InstrumentRecvPacket first;
        const int rc = RecvRaw(first, &start);
        if (rc == VELTO_ERROR_RECEIVE_DATA) DrainUntilQuiet();
        if (rc != 0) return 0;
        const ReplyJudge::Reply r = ReplyOf(first);
        const auto owed = judge_.OldestOwed(r.code, r.variant);
        const bool late = owed != judge_.Owing().end();
        if (!late && judge_.HeardWithin(r.print, velto::MonotonicMs())) {
            judge_.NoteHeard(r, 0, velto::MonotonicMs());
            judge_.NoteCopy(velto::MonotonicMs());
            VLOG(LOG_INFO, kRecvHandshake, "(Recv) dropped a copy of a reply of %s %d that came before this sending.",
                 CodeText(r.code).text, static_cast<int>(r.variant));
            continue;
        }
        const bool own = late && owed->exchange == exchange_ && sent.SameAs(r.code, r.variant) &&
                         owed->sent.print == sent.print;
        const std::uint64_t answered = late ? owed->sent.print : 0;
        if (late) judge_.Settle(owed);
        std::vector<InstrumentRecvPacket> whole;
        whole.push_back(std::move(first));
        // A late reply is read whole (its instrument waits for the host's
        // request of each further packet); of another, its first packet.
        if (late && RecvRest(whole) != 0) {
            DrainUntilQuiet();
            return 0;
        }
        if (own) {
            VLOG(LOG_INFO, kRecvHandshake, "(Recv) the reply of %s %d came late: it answers, nothing is sent again.",
                 CodeText(r.code).text, static_cast<int>(r.variant));
            judge_.NoteAnswer(sent.Judged(), r, velto::MonotonicMs());
            packets = std::move(whole);
            return 1;
        }
        judge_.NoteHeard(r, answered, velto::MonotonicMs());
        VLOG(LOG_INFO, kRecvHandshake, "(Recv) dropped a reply of %s %d that came before this sending.",
             CodeText(r.code).text, static_cast<int>(r.variant));
    }
    return 0;
}

int CCommunication::RecvRest(std::vector<InstrumentRecvPacket>& packets) {
    // Reply checksums are not enforced (instruments may rely on that), but a
    // mismatch is worth a warning.
    auto noteChecksum = [](const InstrumentRecvPacket& p) {
        if (!p.ChecksumMatches())
            VLOG(LOG_WARN, kRecvHandshake, "(Recv) reply checksum mismatch. received:%08X computed:%08X (%d/%d)",
                 p.checksum, p.computedChecksum, static_cast<int>(p.number), static_cast<int>(p.count));
    };
    const InstrumentRecvPacket& first = packets.front();
    noteChecksum(first);
    const std::uint32_t code = first.command;
    const std::uint32_t count = first.count;
    const std::uint32_t total = first.total;
    std::uint32_t number = first.number;
    // The packets of a reply carry at most the total their headers announce:
    // an instrument that keeps sending beyond it would otherwise make the
    // host collect without bound.
    std::uint64_t received = first.size;
    if (number == count || count == 0) {
        VLOG(LOG_INFO, kRecvHandshake, "(Recv) packet recieve success.");
        return 0;
    }
    // Numbers count up to the count: a first packet beyond it could never
    // reach the last one, and acknowledging on would ask the instrument for
    // packets without end.
    if (number > count) {
        VLOG(LOG_ERROR, kRecvHandshake, "(Recv) packet number out of range. (%d/%d)", static_cast<int>(number),
             static_cast<int>(count));
        return VELTO_ERROR_RECEIVE_DATA;
    }
    for (;;) {
        InstrumentSendPacket ack = MakeHostAck(code, number, count);
        if (int rc = SendPacket(ack); rc != 0) {
            VLOG(LOG_ERROR, kRecvHandshake, "(Send) send ack failure. (%d/%d)", static_cast<int>(number),
                 static_cast<int>(count));
            return rc;
        }
        InstrumentRecvPacket next;
        if (int rc = RecvPacket(next); rc != 0) return rc;
        noteChecksum(next);
        const bool inSequence = next.total == total && std::uint64_t{next.number} == std::uint64_t{number} + 1 &&
                                next.count == count;
        packets.push_back(std::move(next));
        const InstrumentRecvPacket& got = packets.back();
        if (!inSequence) {
            VLOG(LOG_ERROR, kRecvHandshake, "(Recv) nextPacket sequence error. (%d/%d/%d - %d/%d/%d)",
                 static_cast<int>(number), static_cast<int>(count), static_cast<int>(total),
                 static_cast<int>(got.number), static_cast<int>(got.count), static_cast<int>(got.total));
            return VELTO_ERROR_RECEIVE_DATA;
        }
        received += got.size;
        if (received > total) {
            VLOG(LOG_ERROR, kRecvHandshake, "(Recv) reply size anomaly. received:%llu total:%u",
                 static_cast<unsigned long long>(received), static_cast<unsigned>(total));
            return VELTO_ERROR_RECEIVE_DATA;
        }
        number = got.number;
        if (number == count) return 0;
    }
}

// ------------------------------------------------------------------ exchange

int CCommunication::SendPackets(const Sent& sent) {
    judge_.NoteSent(sent.Judged(), velto::MonotonicMs());
    std::vector<InstrumentSendPacket> sends = SplitIntoPackets(sent.code, sent.payload, sendBuffer_.limit());
    if (sends.empty()) {  // a packet-buffer size with no room for payload
        VLOG(LOG_ERROR, kSendRecv, "(Send) packet encode failure.");
        return VELTO_ERROR_PACKET_ENCODE;
    }
    const int tries = transport_->isWireless() ? 1 : 3;
    for (std::size_t i = 0; i < sends.size(); ++i) {
        const bool last = i + 1 == sends.size();
        int rc = 0;
        for (int t = 0; t < tries; ++t) {
            rc = last ? SendPacket(sends[i]) : SendHandshakePacket(sends[i]);
            if (rc == 0) break;
        }
        if (rc != 0) return rc;
    }
    return 0;
}

int CCommunication::SendRecvPackets(const Sent& sent, std::vector<InstrumentRecvPacket>& packets, bool dropLate) {
    if (!transport_) return VELTO_ERROR_PORT_IO;
    if (const int rc = SendPackets(sent); rc != 0) return rc;
    if (const int rc = RecvHandshakePacket(sent, packets, dropLate); rc != 0) return rc;
    return packets.empty() ? VELTO_ERROR_RECEIVE_DATA : 0;
}

void CCommunication::Interrupt() { Interrupt(velto::MonotonicMs() + kInterruptGraceMs); }

void CCommunication::Interrupt(std::int64_t graceEndMs) {
    interrupted_.store(true);
    // The exchange in flight holds the lock until it ends; one that ends
    // within the grace ends as the instrument answered it.  (The exchanges
    // queued before this call take the lock first and end at once.)
    // (As the process ends with threads stopped, velto::os::ProcessEnds, an
    // exchange in flight may never end: its lock is not waited for.)
    if (velto::os::ProcessEnds() ? lock_.TryLockNow()
                                 : lock_.try_lock_for(std::chrono::milliseconds(velto::RemainingMs(graceEndMs))))
        lock_.unlock();
    // The transport is set by Open alone, before the link is shared.
    if (transport_) transport_->SetInterrupted(true);
}

bool CCommunication::ResumeForClosing(std::int32_t boundMs) {
    // (As the process ends with threads stopped, a stopped exchange may hold
    // the lock for ever: the link then closes without the closing commands.)
    if (!velto::os::ProcessEnds()) lock_.lock();
    else if (!lock_.TryLockNow()) return false;
    const std::lock_guard<FifoMutex> guard(lock_, std::adopt_lock);
    interrupted_.store(false);
    if (transport_) transport_->SetInterrupted(false);
    closingBoundMs_ = boundMs > 0 ? boundMs : 0;
    closingDeadline_ = 0;
    return last_ != LastExchange::Unanswered;
}

void CCommunication::Reopen(const PortName& port, std::int32_t timeoutMs) {
    transport_->Disconnect();
    carry_.clear();
    // Nothing sent on the TCP connection closed can be answered on the new
    // one; a serial line carries the replies still coming across the
    // reopening.
    if (transport_->isWireless()) judge_.Clear();
    if (transport_->Connect(port, &timeoutMs) != 0) throw VeltoErrorException(VELTO_ERROR_PORT_IO);
    if (transport_->isWireless() && identity_.make) unverified_ = true;
}

int CCommunication::CheckIdentity(bool dropLate) {
    const PortName port = transport_->GetPortName();
    asked_ = true;  // (the exchange's one question)
    std::unique_ptr<InstrumentCommand> question = identity_.make(0);
    std::vector<InstrumentRecvPacket> replies;
    if (const int rc = SendRecvPackets(Sent::Of(*question), replies, dropLate); rc != 0) return rc;
    // (The question is the link's own exchange: a damaged answer is
    // refused, never taken for another instrument's.)
    if (!std::all_of(replies.begin(), replies.end(), [](const InstrumentRecvPacket& p) { return p.ChecksumMatches(); })) {
        VLOG(LOG_ERROR, kSendReceive, "(Command) %s the identity answer after the reopening was damaged.", port.text);
        return VELTO_ERROR_RECEIVE_DATA;
    }
    const int s = ParseReply(replies, *question);
    if (s < 0) return s;
    if (AnotherInstrument(*question, "reopened reaches another instrument")) return VELTO_ERROR_PORT_IO;
    VLOG(LOG_INFO, kSendReceive, "(Command) %s reopened reaches the connection's instrument.", port.text);
    unverified_ = false;
    return 0;
}

void CCommunication::SendReceive(InstrumentCommand& command, std::int32_t timeoutMs) {
    const CodeText code(command.GetCode());
    const int variant = command.GetVariant();
    VLOG(LOG_INFO, kSendReceive, "(Command) %s %d", code.text, variant);

    std::lock_guard<FifoMutex> guard(lock_);
    ++exchange_;
    asked_ = false;
    judge_.SetWindow(g_copyWindowMs.load());
    if (!transport_) throw VeltoErrorException(VELTO_ERROR_PORT_IO);  // never opened
    if (interrupted_.load()) {
        VLOG(LOG_ERROR, kSendReceive, "(Command) the instrument was given up. %s", code.text);
        throw VeltoErrorException(VELTO_ERROR_PORT_IO);
    }

    std::int32_t timeout = timeoutMs == -1 ? defaultTimeoutMs_ : timeoutMs;
    exchangeTimeoutMs_ = timeout;
    // A closing command, within the closing commands' bound, which the
    // first of them starts (each read and write waits at most for what is
    // left of it).
    const bool closing = closingBoundMs_ >= 0;
    if (closing && closingDeadline_ == 0) closingDeadline_ = velto::MonotonicMs() + closingBoundMs_;
    const auto closingOver = [&] {
        if (velto::RemainingMs(closingDeadline_) != 0) return false;
        VLOG(LOG_ERROR, kSendReceive, "(Command) the closing commands' %d ms are over. %s", kClosingMs, code.text);
        return true;
    };
    if (closing) {
        if (closingOver()) throw VeltoErrorException(VELTO_ERROR_TIMEOUT);
        const std::int32_t left = velto::RemainingMs(closingDeadline_);
        if (timeout > left || timeout <= 0) timeout = left;
        // A late reply to the exchange cut short that is already there.
        ClearInput();
    }
    transport_->setTimeout(&timeout);
    const SecretExchangeScope transportSecret(transport_.get(), command.IsSecret());
    const SecretFlag packetSecret(secret_, command.IsSecret());
    const PortName port = transport_->GetPortName();
    const Sent sent = Sent::Of(command);

    int last = VELTO_ERROR_RECEIVE_DATA;
    int status = 0;
    bool complete = false;
    for (int attempt = 1; attempt <= 2 && !complete; ++attempt) {
        if (closing && attempt > 1 && closingOver()) throw VeltoErrorException(VELTO_ERROR_TIMEOUT);
        std::vector<InstrumentRecvPacket> replies;
        // Set again by a reply: an attempt that leaves by an exception before
        // one arrives leaves it unanswered.
        last_ = LastExchange::Unanswered;
        // After a TCP reopening, the instrument says who it is first.
        int rc = unverified_ ? CheckIdentity(closing) : 0;
        // A reply that waits already is no answer to this sending, but it
        // may be this exchange's earlier one's (TCP: it came during the
        // look for a late reply after a time-out).
        if (rc == 0 && (closing || TakeWaiting(sent, replies) != 1)) rc = SendRecvPackets(sent, replies, closing);
        if (rc == kUntold) {
            // The instrument answered everything sent before the question,
            // but which reply was this sending's cannot be told: the line in
            // step, the retry may ask again, so that a copy that comes
            // during it is told from its own reply too.
            last_ = LastExchange::Answered;
            asked_ = false;
            VLOG(LOG_ERROR, kSendReceive, "(Command) the reply of this sending cannot be told apart: retry:%d %s %s",
                 attempt, port.text, code.text);
            last = VELTO_ERROR_TIMEOUT;
            continue;
        }
        if (rc < 0 && interrupted_.load()) {
            VLOG(LOG_ERROR, kSendReceive, "(Command) the instrument was given up during the exchange. %s %s",
                 port.text, code.text);
            last_ = LastExchange::Cut;
            throw VeltoErrorException(VELTO_ERROR_PORT_IO);
        }
        if (rc < 0) {
            VLOG(LOG_ERROR, kSendReceive, "(Command) instrument communication failure. %s", port.text);
            // After bytes the link could not take, the rest of them (and
            // of a reply behind them) may still be coming: the retry goes
            // out once the line is quiet.
            if (rc == VELTO_ERROR_RECEIVE_DATA) DrainUntilQuiet();
            else ClearInput();
            last = rc;
            if (rc == VELTO_ERROR_RECEIVE_DATA) {
                VLOG(LOG_ERROR, kSendReceive, "(Command) VELTO_ERROR_RECEIVE_DATA retry:%d ", attempt);
                continue;
            }
            if (rc == VELTO_ERROR_TIMEOUT) {
                // The closing commands have no time for a retry, and none
                // follows one the instrument left unanswered.
                if (closing) {
                    closingDeadline_ = velto::MonotonicMs();
                    throw VeltoErrorException(rc);
                }
                VLOG(LOG_ERROR, kSendReceive, "(Command) VELTO_ERROR_TIMEOUT retry:%d ", attempt);
                if (transport_->hasData()) continue;
                // Given up during the wait for a late reply: the exchange was
                // cut short, its connection still open.
                if (interrupted_.load()) {
                    last_ = LastExchange::Cut;
                    throw VeltoErrorException(VELTO_ERROR_PORT_IO);
                }
                Reopen(port, timeout);
                continue;
            }
            throw VeltoErrorException(rc);
        }
        last_ = LastExchange::Answered;
        const int s = ParseReply(replies, command);
        if (s == INT_MIN) throw VeltoErrorException(s);  // a normal reply with only bit 31 set
        if (s < 0) {
            VLOG(LOG_ERROR, kSendReceive, "(Command) recieved packet analize failure. %s %s%d", port.text, code.text,
                 variant);
            last = s;
            if (s == VELTO_ERROR_RECEIVE_DATA) continue;
            throw VeltoErrorException(s);
        }
        // A reply that arrived whole but holds a floating-point value that is
        // not finite is refused, not retried: the instrument gave that value.
        command.RefuseNotFiniteReply();
        status = s;
        complete = true;
    }
    if (!complete) throw VeltoErrorException(last);
    if (status > 0) {
        VLOG(LOG_WARN, kSendReceive, "(Command) command warning. %s %s %d", port.text, code.text, status);
        throw VeltoWarningException(status);
    }
    VLOG(LOG_INFO, kSendReceive, "(Command) command success. %s %s", port.text, code.text);
}
