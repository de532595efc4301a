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
    owed_.clear();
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

int CCommunication::ReadSome(std::uint8_t* at, std::size_t want, std::size_t& got) {
    std::uint32_t n = 0;
    got = 0;
    if (!WithinClosingBound()) return VELTO_ERROR_TIMEOUT;
    if (!transport_->Read(at, static_cast<std::uint32_t>(want), n)) return VELTO_ERROR_PORT_IO;
    if (n == 0) return VELTO_ERROR_TIMEOUT;
    got = n < want ? n : want;
    return 0;
}

int CCommunication::RecvPacket(InstrumentRecvPacket& packet) {
    packet = InstrumentRecvPacket{};
    if (!transport_) return VELTO_ERROR_PORT_IO;
    return RecvRaw(packet);
}

int CCommunication::RecvRaw(InstrumentRecvPacket& packet) {
    recvBuffer_.clear();
    std::vector<std::uint8_t>& bytes = recvBuffer_.bytes();
    const bool stuffing = protocolType_ == PROTOCOL_TYPE_BT_0xDA_STUFFING;
    const std::size_t limit = recvBuffer_.limit();
    ByteStuffingRemover remover;
    std::size_t required = kMinRecvPacketSize;  // bytes the packet needs so far
    std::size_t have = 0;                       // bytes in the receive buffer, stuffing removed
    bool pending = false;                       // the last raw byte was 0xDB/0xDD: its 0xDA may follow
    for (;;) {
        std::size_t want = required > have ? required - have : 0;
        // A packet whose last byte opens a stuffing pair still owes the
        // 0xDA; leaving it in the line would corrupt the next packet.
        if (want == 0 && pending) want = 1;
        bytes.resize(have + want);
        std::uint8_t* at = bytes.data() + have;
        std::size_t got = 0;
        if (stuffing) {
            VLOG(LOG_INFO, kRecvPacket, "(Recv) PROTOCOL_TYPE_BT_0xDA_STUFFING");
            if (int rc = ReadSome(at, want, got); rc != 0) return rc;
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
            VLOG(LOG_INFO, kRecvPacket, "(Recv) PROTOCOL_TYPE_NORMAL");
            if (int rc = ReadSome(at, want, got); rc != 0) return rc;
            have += got;
            bytes.resize(have);
        }

        if (bytes.size() > limit) bytes.resize(limit);
        recvBuffer_.setPosition(0);
        std::uint64_t needed = 0;
        if (packet.decode(recvBuffer_, needed, secret_)) {
            VLOG(LOG_INFO, kRecvPacket, "(Recv) packet decode success.");
            return 0;
        }
        if (packet.size > packet.total) {
            VLOG(LOG_ERROR, kRecvPacket, "(Recv) header size anomaly. data size/total:%d/%d",
                 static_cast<int>(packet.size), static_cast<int>(packet.total));
            return VELTO_ERROR_RECEIVE_DATA;
        }
        if (needed > limit) {
            VLOG(LOG_ERROR, kRecvPacket, "(Recv) packet size anomaly. requireSize:%d RecvBufferSize:%d",
                 needed > INT_MAX ? INT_MAX : static_cast<int>(needed), static_cast<int>(limit));
            return VELTO_ERROR_RECEIVE_DATA;
        }
        if (have > required || needed <= have) {
            VLOG(LOG_ERROR, kRecvPacket, "(Recv) packet size anomaly. requireSize:%d RecvAppendSize:%d",
                 static_cast<int>(needed), static_cast<int>(required));
            return VELTO_ERROR_RECEIVE_DATA;
        }
        required = static_cast<std::size_t>(needed);
    }
}

namespace {
// The variant a reply packet's payload begins with (-1 when it holds fewer
// than four bytes): with the command code, what names the command answered.
std::int32_t ReplyVariant(const InstrumentRecvPacket& p) {
    if (p.payload.size() < 4) return -1;
    return static_cast<std::int32_t>(std::uint32_t{p.payload[0]} | std::uint32_t{p.payload[1]} << 8 |
                                     std::uint32_t{p.payload[2]} << 16 | std::uint32_t{p.payload[3]} << 24);
}
}  // namespace

CCommunication::Sent CCommunication::Sent::Of(const InstrumentCommand& command) {
    return Sent{command.GetCode(), command.GetVariant(), command.MakeSendPayload()};
}

void CCommunication::NoteOwed(const Sent& sent) {
    constexpr std::size_t kOwedKept = 8;
    if (owed_.size() >= kOwedKept) owed_.erase(owed_.begin());
    owed_.push_back({sent, exchange_});
}

std::vector<CCommunication::Owed>::iterator CCommunication::OldestOwed(std::uint32_t code, std::int32_t variant) {
    return std::find_if(owed_.begin(), owed_.end(), [&](const Owed& o) { return o.sent.SameAs(code, variant); });
}

void CCommunication::Settle(std::vector<Owed>::iterator it) { owed_.erase(owed_.begin(), it + 1); }

int CCommunication::RecvHandshakePacket(const Sent& sent, std::vector<InstrumentRecvPacket>& packets, bool dropLate) {
    constexpr int kLateRepliesDropped = 4;
    int dropped = 0;
    for (;;) {
        InstrumentRecvPacket first;
        if (const int rc = RecvPacket(first); rc != 0) {
            // Bytes that make no reply packet came in its reply's place (a
            // reply refused); nothing at all leaves the sending owed.
            if (rc != VELTO_ERROR_RECEIVE_DATA) NoteOwed(sent);
            return rc;
        }
        const std::uint32_t code = first.command;
        const std::int32_t variant = ReplyVariant(first);
        const bool ours = sent.SameAs(code, variant);
        const auto owed = OldestOwed(code, variant);
        if (!ours && owed != owed_.end()) {
            // A late reply of another sending: read whole and dropped.
            Settle(owed);
            std::vector<InstrumentRecvPacket> late;
            late.push_back(std::move(first));
            if (const int rc = RecvRest(late); rc != 0) {
                NoteOwed(sent);
                return rc;
            }
            VLOG(LOG_INFO, kRecvHandshake, "(Recv) dropped a late reply of %s %d.", CodeText(code).text,
                 static_cast<int>(variant));
            continue;
        }
        if (!ours && dropLate && code != sent.code && dropped < kLateRepliesDropped) {
            ++dropped;
            VLOG(LOG_INFO, kRecvHandshake, "(Recv) dropped a late reply of %s.", CodeText(code).text);
            continue;
        }
        if (code != sent.code) {
            VLOG(LOG_ERROR, kRecvHandshake, "(Recv) bad response.");
            return VELTO_ERROR_RECEIVE_DATA;
        }
        packets.push_back(std::move(first));
        if (!ours || owed == owed_.end()) {
            // A reply to this sending: every one before it is settled.
            owed_.clear();
            return RecvRest(packets);
        }
        // It answers the owed sending, or this one where that one's reply
        // was lost: either way that one and those before it are settled.
        const bool sameFields = owed->sent.payload == sent.payload;
        Settle(owed);
        if (const int rc = RecvRest(packets); rc != 0) {
            NoteOwed(sent);
            return rc;
        }
        const int told = dropLate ? kCannotAsk : AskToTell(sent, packets);
        // Untold after a question that went unanswered: an answer to the
        // same fields is this sending's answer whichever sending it was.
        if (told != kCannotAsk) return told == VELTO_ERROR_TIMEOUT && sameFields ? 0 : told;
        // Whether this sending's own reply is still to come cannot be told.
        if (sameFields) {
            NoteOwed(sent);
            return 0;
        }
        VLOG(LOG_INFO, kRecvHandshake, "(Recv) dropped a reply of %s %d that answers other fields than this sending's.",
             CodeText(code).text, static_cast<int>(variant));
        packets.clear();
    }
}

int CCommunication::AskToTell(const Sent& sent, std::vector<InstrumentRecvPacket>& packets) {
    if (!identity_.make) return kCannotAsk;
    const Sent question = Sent::Of(*identity_.make());
    if (question.SameAs(sent.code, sent.variant)) return kCannotAsk;
    VLOG(LOG_INFO, kRecvHandshake,
         "(Recv) a reply of %s %d may be an earlier sending's: the instrument is asked who it is, which it answers "
         "after this sending.",
         CodeText(sent.code).text, static_cast<int>(sent.variant));
    int rc = SendPackets(question);
    while (rc == 0) {
        InstrumentRecvPacket first;
        if (rc = RecvPacket(first); rc != 0) break;
        const std::uint32_t code = first.command;
        const std::int32_t variant = ReplyVariant(first);
        std::vector<InstrumentRecvPacket> whole;
        whole.push_back(std::move(first));
        if (rc = RecvRest(whole); rc != 0) break;
        // Whose it is, in the order of sending: the oldest owed sending of
        // its code and variant's, else this exchange's own.
        const auto owed = OldestOwed(code, variant);
        const bool earlier = owed != owed_.end();
        const bool owedOtherFields = earlier && owed->sent.payload != sent.payload;
        if (earlier) Settle(owed);
        if (question.SameAs(code, variant) && !earlier) {
            // Everything sent before the question has been answered, or
            // never will be.
            owed_.clear();
            return 0;
        }
        if (sent.SameAs(code, variant) && !owedOtherFields) {
            VLOG(LOG_INFO, kRecvHandshake, "(Recv) another reply of %s %d came: the one before it was late.",
                 CodeText(code).text, static_cast<int>(variant));
            packets = std::move(whole);
        } else {
            VLOG(LOG_INFO, kRecvHandshake, "(Recv) dropped a late reply of %s %d.", CodeText(code).text,
                 static_cast<int>(variant));
        }
    }
    // Untold: this sending's reply may still come, and so may the
    // question's where nothing of it came.
    NoteOwed(sent);
    if (rc != VELTO_ERROR_RECEIVE_DATA) NoteOwed(question);
    return rc;
}

int CCommunication::TakeWaiting(const Sent& sent, std::vector<InstrumentRecvPacket>& packets) {
    if (!transport_->InputWaiting()) return 0;
    // What waits has arrived, or is arriving: its reads wait briefly, so
    // that bytes that make no reply (garbage after a reply) cost no
    // time-out; they are dropped, and the sending goes out.
    constexpr std::int32_t kWaitingReadMs = 200;
    const std::int32_t brief =
        exchangeTimeoutMs_ > 0 && exchangeTimeoutMs_ < kWaitingReadMs ? exchangeTimeoutMs_ : kWaitingReadMs;
    transport_->setTimeout(&brief);
    const std::int32_t full = exchangeTimeoutMs_;
    const int taken = TakeWaitingReplies(sent, packets);
    transport_->setTimeout(&full);
    return taken;
}

int CCommunication::TakeWaitingReplies(const Sent& sent, std::vector<InstrumentRecvPacket>& packets) {
    while (transport_->InputWaiting()) {
        InstrumentRecvPacket first;
        if (RecvPacket(first) != 0) {
            transport_->clearSystemBuffer();
            return 0;
        }
        const std::uint32_t code = first.command;
        const std::int32_t variant = ReplyVariant(first);
        const auto owed = OldestOwed(code, variant);
        const bool own = owed != owed_.end() && owed->exchange == exchange_ && sent.SameAs(code, variant) &&
                         owed->sent.payload == sent.payload;
        if (owed != owed_.end()) Settle(owed);
        std::vector<InstrumentRecvPacket> whole;
        whole.push_back(std::move(first));
        if (RecvRest(whole) != 0) {
            transport_->clearSystemBuffer();
            return 0;
        }
        if (own) {
            VLOG(LOG_INFO, kRecvHandshake, "(Recv) the reply of %s %d came late: it answers, nothing is sent again.",
                 CodeText(code).text, static_cast<int>(variant));
            packets = std::move(whole);
            return 1;
        }
        VLOG(LOG_INFO, kRecvHandshake, "(Recv) dropped a reply of %s %d that came before this sending.",
             CodeText(code).text, static_cast<int>(variant));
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
    // Nothing sent on the TCP connection closed can be answered on the new
    // one; a serial line carries the replies still coming across the
    // reopening.
    if (transport_->isWireless()) owed_.clear();
    if (transport_->Connect(port, &timeoutMs) != 0) throw VeltoErrorException(VELTO_ERROR_PORT_IO);
    if (transport_->isWireless() && identity_.make) unverified_ = true;
}

int CCommunication::CheckIdentity(bool dropLate) {
    const PortName port = transport_->GetPortName();
    std::unique_ptr<InstrumentCommand> question = identity_.make();
    std::vector<InstrumentRecvPacket> replies;
    if (const int rc = SendRecvPackets(Sent::Of(*question), replies, dropLate); rc != 0) return rc;
    const int s = ParseReply(replies, *question);
    if (s < 0) return s;
    const std::string other = identity_.other(*question);
    if (!other.empty()) {
        VLOG(LOG_ERROR, kSendReceive,
             "(Command) %s reopened reaches another instrument (%s), not the connection's: the link closes.", port.text,
             other.c_str());
        transport_->Disconnect();
        return VELTO_ERROR_PORT_IO;
    }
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
        transport_->clearSystemBuffer();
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
        if (rc < 0 && interrupted_.load()) {
            VLOG(LOG_ERROR, kSendReceive, "(Command) the instrument was given up during the exchange. %s %s",
                 port.text, code.text);
            last_ = LastExchange::Cut;
            throw VeltoErrorException(VELTO_ERROR_PORT_IO);
        }
        if (rc < 0) {
            VLOG(LOG_ERROR, kSendReceive, "(Command) instrument communication failure. %s", port.text);
            transport_->clearSystemBuffer();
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
