#include "Communication/LinkMachine.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "Logging/Logger.h"

// ------------------------------------------------------------ task frames

namespace link_task {
namespace {
// Each frame is preceded by the pool it came from, and rounded up to its
// size class.
constexpr std::size_t kHeader = alignof(std::max_align_t) > sizeof(void*) ? alignof(std::max_align_t) : sizeof(void*);
}  // namespace

FramePool::~FramePool() {
    for (std::size_t c = 0; c < kClasses; ++c)
        for (std::size_t i = 0; i < count_[c]; ++i) ::operator delete(kept_[c][i]);
}

void* FramePool::Take(std::size_t size) {
    const std::size_t c = (size + kHeader + kClass - 1) / kClass;
    void* block = nullptr;
    if (c < kClasses && count_[c] > 0) block = kept_[c][--count_[c]];
    else block = ::operator new(c < kClasses ? c * kClass : size + kHeader);
    *static_cast<FramePool**>(block) = this;
    return static_cast<char*>(block) + kHeader;
}

void FramePool::Give(void* frame, std::size_t size) noexcept {
    void* block = static_cast<char*>(frame) - kHeader;
    FramePool* pool = *static_cast<FramePool**>(block);
    const std::size_t c = (size + kHeader + kClass - 1) / kClass;
    if (c < kClasses && pool->count_[c] < kKept) {
        pool->kept_[c][pool->count_[c]++] = block;
        return;
    }
    ::operator delete(block);
}
}  // namespace link_task

// ---------------------------------------------------------------- helpers

namespace {

constexpr const char* kRecvPacket = "CCommunication::RecvPacket";
constexpr const char* kRecvHandshake = "CCommunication::RecvHandshakePacket";
constexpr const char* kSendPacket = "CCommunication::SendPacket";
constexpr const char* kSendHandshake = "CCommunication::SendHandshakePacket";
constexpr const char* kSendReceive = "CCommunication::SendReceive";

// Internal results of the steps (never leave the machine).
constexpr int kUntold = 2;    // the reply of this sending cannot be told apart: the next attempt tells
constexpr int kAnother = 3;   // another instrument answered who it is: the link is closed
constexpr int kTaken = 1;     // a reply that waited already is this exchange's answer

// Bounds of the memories: far more replies than a line carries between a
// reply and any copy of it the fault model knows; they only stop a peer
// that never stops sending from growing them.
constexpr std::size_t kHeardKept = 1u << 16;
// How many replies back a bridge's replay of an answer may reach.
constexpr std::uint64_t kRecentReplies = 16;
constexpr std::size_t kLastKept = 1u << 16;
constexpr std::size_t kOwedKept = 8;
constexpr std::size_t kCodesKept = 256;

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
    if (p.total > LinkMachine::kReceiveLimit) return false;
    if (p.count == 0) return true;
    return p.number == 1 && p.count <= (p.total > 0 ? p.total : 1);
}
std::int32_t ReplyVariant(const InstrumentRecvPacket& p) {
    if (p.payload.size() < 4) return -1;
    return static_cast<std::int32_t>(U32At(p.payload.data()));
}

// FNV-1a, 64 bits: the fingerprint by which a reply heard again, or a
// payload sent again, is known.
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
std::uint64_t PacketPrint(std::uint64_t h, const InstrumentRecvPacket& p) {
    for (const std::uint32_t v : {p.command, p.size, p.statusText, p.statusNumber, p.total, p.number, p.count})
        h = Mix(h, v);
    return Mix(Mix(h, p.payload.data(), p.payload.size()), p.checksum);
}
std::uint64_t NonZero(std::uint64_t h) { return h != 0 ? h : 1; }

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

}  // namespace

std::uint64_t LinkMachine::Sending::PrintOf(std::uint32_t code, const std::vector<std::uint8_t>& payload) {
    return NonZero(Mix(Mix(kFnvBasis, code), payload.data(), payload.size()));
}

LinkMachine::LinkMachine() = default;
LinkMachine::~LinkMachine() = default;

// --------------------------------------------------------------- settings

void LinkMachine::NewConnection() {
    DropInput();
    // (Over TCP the old connection's late replies cannot come on the new
    // one but through a bridge; what it owed is settled by the identity
    // question the reopening asks first.)
}

void LinkMachine::CloseWithin(std::int32_t boundMs) {
    closingBoundMs_ = boundMs > 0 ? boundMs : 0;
    closingBegun_ = false;
    closingDeadline_ = 0;
}

bool LinkMachine::ClosingOver() const { return closingBoundMs_ >= 0 && closingBegun_ && now_ >= closingDeadline_; }

std::int64_t LinkMachine::Deadline(std::int32_t ms) const {
    std::int64_t until = now_ + (ms > 0 ? ms : 0);
    if (closingBoundMs_ >= 0 && closingBegun_ && until > closingDeadline_) until = closingDeadline_;
    return until;
}

// --------------------------------------------------------------- evidence

void LinkMachine::NoteHeard(std::uint64_t print) {
    if (heard_.count(print) != 0) return;
    if (heardOrder_.size() >= kHeardKept) {
        heard_.erase(heardOrder_.front());
        heardOrder_.pop_front();
    }
    heard_.emplace(print, Heard{++heardCount_, 0, 0, 0});
    heardOrder_.push_back(print);
}

void LinkMachine::NoteAnswer(const Sending& s, std::uint64_t reply) {
    NoteHeard(reply);
    Heard& heard = heard_[reply];
    heard.answered = s.print;
    heard.answeredAt = heardCount_;
    heard.answeredWrites = writes_;
    auto it = last_.find(s.print);
    if (it == last_.end()) {
        if (lastOrder_.size() >= kLastKept) {
            last_.erase(lastOrder_.front());
            lastOrder_.pop_front();
        }
        lastOrder_.push_back(s.print);
        last_.emplace(s.print, Answer{reply, writes_});
        return;
    }
    it->second = Answer{reply, writes_};
}

bool LinkMachine::TakenBefore(const Sending& s, std::uint64_t reply) const {
    const auto it = heard_.find(reply);
    if (it == heard_.end() || it->second.answered == 0 || heardCount_ - it->second.answeredAt >= kRecentReplies) return false;
    return it->second.answered != s.print || (it->second.answeredWrites != writes_ && !s.constant);
}

bool LinkMachine::SameAsLast(const Sending& s, std::uint64_t reply) const {
    const auto it = last_.find(s.print);
    return it != last_.end() && it->second.reply == reply && (it->second.writes == writes_ || s.constant);
}

void LinkMachine::Owe(const Sending& s) {
    if (owed_.size() >= kOwedKept) owed_.pop_front();
    owed_.push_back(Owed{s.code, s.variant, s.print, exchange_, writes_});
}

std::deque<LinkMachine::Owed>::iterator LinkMachine::OwedOf(std::uint32_t code, std::int32_t variant) {
    return std::find_if(owed_.begin(), owed_.end(), [&](const Owed& o) { return o.code == code && o.variant == variant; });
}

int LinkMachine::OwedOthers(const Sending& s) const {
    int n = 0;
    for (const Owed& o : owed_) {
        if (o.code != s.code || o.variant != s.variant) continue;
        // This exchange's earlier sending, or (a read) the same fields with
        // no write between: its late answer is this one's too.
        const bool alike =
            o.print == s.print && (o.exchange == exchange_ || (s.reads && (o.writes == writes_ || s.constant)));
        if (!alike) ++n;
    }
    return n;
}

bool LinkMachine::MayHear(const Look& look, std::uint32_t code) const {
    if (code == look.code || (look.question != 0 && code == look.question)) return true;
    return std::any_of(owed_.begin(), owed_.end(), [code](const Owed& o) { return o.code == code; });
}

bool LinkMachine::CodeSent(std::uint32_t code) const {
    return std::find(codesSent_.begin(), codesSent_.end(), code) != codesSent_.end();
}

// ------------------------------------------------------------------ input

void LinkMachine::TakeBytes(const Event& e) {
    if (head_ > 0 && head_ == in_.size()) {
        in_.clear();
        head_ = 0;
    }
    if (stuffing_) {
        remover_.Feed(e.bytes, e.size, in_);
    } else {
        in_.insert(in_.end(), e.bytes, e.bytes + e.size);
    }
}

void LinkMachine::Consume(std::size_t n) {
    n = std::min(n, InputSize());
    head_ += n;
    early_ -= std::min(n, early_);
    if (head_ == in_.size()) {
        in_.clear();
        head_ = 0;
    } else if (head_ > 4096 && head_ * 2 > in_.size()) {
        in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
}

// ---------------------------------------------------------------- driving

LinkMachine::Action LinkMachine::Begin(const Sending& sending, std::int32_t timeoutMs, Parse parse, std::int64_t now) {
    sending_ = sending;
    parse_ = std::move(parse);
    timeoutMs_ = timeoutMs;
    now_ = now;
    reply_.clear();
    other_.clear();
    asked_ = 0;
    answered_ = false;
    receiving_ = false;
    told_.clear();
    mixed_ = false;
    ++exchange_;
    task_ = Exchange();
    pending_ = Action{Action::Done};
    task_.Start();
    if (task_.Done()) {
        pending_ = Action{Action::Done};
        pending_.code = task_.Result();
    }
    return pending_;
}

LinkMachine::Action LinkMachine::Feed(const Event& event) {
    event_ = event;
    const std::coroutine_handle<> h = resume_;
    resume_ = {};
    h.resume();
    if (task_.Done()) {
        pending_ = Action{Action::Done};
        pending_.code = task_.Result();
    }
    return pending_;
}

void LinkMachine::Abort() {
    // (A sending whose command went out and whose reply was not taken may
    // still be answered: its reply is owed, and the next one is told.)
    if (receiving_ && !answered_) {
        Owe(sending_);
        if (rules_.askAfterTimeout) suspect_ = true;
    }
    receiving_ = false;
    task_ = Task();
    resume_ = {};
    DropInput();
}

// --------------------------------------------------------------- the steps

LinkMachine::Task LinkMachine::Quiet() {
    const std::int64_t bound = Deadline(timeoutMs_ > kQuietMs ? timeoutMs_ : kQuietMs);
    Action a{Action::Quiet};
    a.until = bound;
    a.quietMs = kQuietMs;
    co_await Do{*this, a};
    DropInput();
    co_return 0;
}

void LinkMachine::DropInput() {
    in_.clear();
    head_ = 0;
    early_ = 0;
    remover_.Reset();
}

LinkMachine::Task LinkMachine::Ask(const Sending& q) {
    ++asked_;
    const Event w = co_await Simple(Action::Waiting);
    if (w.size > 0) {
        const Event e = co_await Read(w.size, Deadline(kQuietMs));
        if (e.kind == Event::ReadFailed) co_return kPortIo;
        if (e.kind == Event::Bytes) TakeBytes(e);
    }
    early_ = InputSize();
    co_return co_await SendAll(q);
}

std::int32_t LinkMachine::QuestionMs() const { return timeoutMs_ < kQuestionMs ? timeoutMs_ : kQuestionMs; }

LinkMachine::Task LinkMachine::SendPacket(const InstrumentSendPacket& packet) {
    InstrumentBuffer buffer(packetBuffer_);
    InstrumentSendPacket copy = packet;
    if (!copy.encode(buffer, sending_.secret)) {
        VLOG(LOG_ERROR, kSendPacket, "(Send) packet encode failure.");
        co_return kEncode;
    }
    out_.assign(buffer.data(), buffer.data() + buffer.size());
    Action a{Action::Write};
    a.bytes = out_.data();
    a.size = out_.size();
    a.until = Deadline(timeoutMs_);
    if (closingBoundMs_ >= 0 && ClosingOver()) co_return kTimeout;
    const Event e = co_await Do{*this, a};
    if (e.kind == Event::WriteFailed) co_return kEncode;
    if (e.kind == Event::WriteTimedOut) co_return kTimeout;
    VLOG(LOG_INFO, kSendPacket, "(Send) packet send success.");
    co_return 0;
}

LinkMachine::Task LinkMachine::ReadPlain(InstrumentRecvPacket& packet) {
    packet = InstrumentRecvPacket{};
    std::size_t required = kMinRecvPacketSize;
    InstrumentBuffer buffer(kReceiveLimit);
    for (;;) {
        if (InputSize() < required) {
            if (closingBoundMs_ >= 0 && ClosingOver()) co_return kTimeout;
            VLOG(LOG_INFO, kRecvPacket, stuffing_ ? "(Recv) PROTOCOL_TYPE_BT_0xDA_STUFFING" : "(Recv) PROTOCOL_TYPE_NORMAL");
            const Event e = co_await Read(required - InputSize(), Deadline(timeoutMs_));
            if (e.kind == Event::ReadFailed) co_return kPortIo;
            if (e.kind == Event::TimedOut) co_return kTimeout;
            TakeBytes(e);
            continue;
        }
        const std::size_t have = std::min(InputSize(), kReceiveLimit);
        buffer.clear();
        buffer.append(Input(), have);
        buffer.setPosition(0);
        std::uint64_t needed = 0;
        if (packet.decode(buffer, needed, sending_.secret)) {
            VLOG(LOG_INFO, kRecvPacket, "(Recv) packet decode success.");
            Consume(buffer.position());
            co_return 0;
        }
        if (packet.size > packet.total) {
            VLOG(LOG_ERROR, kRecvPacket, "(Recv) header size anomaly. data size/total:%d/%d", static_cast<int>(packet.size),
                 static_cast<int>(packet.total));
            co_return kReceiveData;
        }
        if (needed > kReceiveLimit) {
            VLOG(LOG_ERROR, kRecvPacket, "(Recv) packet size anomaly. requireSize:%d RecvBufferSize:%d",
                 needed > INT_MAX ? INT_MAX : static_cast<int>(needed), static_cast<int>(kReceiveLimit));
            co_return kReceiveData;
        }
        if (needed <= have) {
            VLOG(LOG_ERROR, kRecvPacket, "(Recv) packet size anomaly. requireSize:%d RecvAppendSize:%d",
                 static_cast<int>(needed), static_cast<int>(required));
            co_return kReceiveData;
        }
        required = static_cast<std::size_t>(needed);
    }
}

LinkMachine::Task LinkMachine::SendAll(const Sending& s) {
    std::vector<InstrumentSendPacket> packets = SplitIntoPackets(s.code, s.payload, packetBuffer_);
    if (packets.empty()) {  // a packet-buffer size with no room for payload
        VLOG(LOG_ERROR, kSendReceive, "(Send) packet encode failure.");
        co_return kEncode;
    }
    if (!CodeSent(s.code)) {
        if (codesSent_.size() >= kCodesKept) codesSent_.erase(codesSent_.begin());
        codesSent_.push_back(s.code);
    }
    if (!s.reads) ++writes_;
    const int tries = tcp_ ? 1 : 3;
    for (std::size_t i = 0; i < packets.size(); ++i) {
        const bool last = i + 1 == packets.size();
        int rc = 0;
        for (int t = 0; t < tries; ++t) {
            rc = co_await SendPacket(packets[i]);
            if (rc == 0 && !last) {
                InstrumentRecvPacket ack;
                rc = co_await ReadPlain(ack);
                if (rc == 0 && !ack.ChecksumMatches()) {
                    VLOG(LOG_ERROR, kSendHandshake, "(Recv) checksum error.");
                    rc = kChecksum;
                } else if (rc == 0 && !IsInstrumentAckFor(ack, packets[i])) {
                    VLOG(LOG_ERROR, kSendHandshake, "(Recv) packet verify failure.");
                    rc = kReceiveData;
                }
            }
            if (rc == 0) break;
        }
        if (rc != 0) co_return rc;
    }
    co_return 0;
}

LinkMachine::Task LinkMachine::FindReply(const Look& look, Found& found) {
    std::size_t required = kMinRecvPacketSize;
    std::size_t skipped = 0;  // bytes dropped before a reply's start
    std::size_t seen = 0;     // bytes taken from the input since the look began
    // A reply's first packet whose checksum fails, or whose header cannot be
    // a packet's: the start of a reply cut short whose size runs into what
    // follows, or the instrument's own reply (reply checksums are not
    // enforced).  The bytes after its first are searched for a start that
    // holds; where the line falls quiet first, that packet was the reply.
    bool haveSuspect = false;
    InstrumentRecvPacket suspect;
    std::size_t suspectEnd = 0;
    bool suspectEarly = false;
    InstrumentBuffer buffer(kReceiveLimit);
    const auto notAStart = [&] {
        Consume(1);
        ++seen;
        ++skipped;
        required = kMinRecvPacketSize;
    };
    for (;;) {
        if (InputSize() < required) {
            if (look.arrivingOnly && InputSize() == 0 && skipped == 0 && !haveSuspect) {
                // (Before a sending, only what is already arriving.)
                const Event w = co_await Simple(Action::Waiting);
                if (!w.flag) co_return kTimeout;
            }
            std::int64_t until = look.deadline;
            // Once bytes were skipped, until the line falls quiet: they were
            // all that came.
            if ((skipped > 0 || haveSuspect || look.arrivingOnly) && until > now_ + kQuietMs) until = now_ + kQuietMs;
            Event e;
            e.kind = Event::TimedOut;
            if (until > now_ && !(closingBoundMs_ >= 0 && ClosingOver())) {
                VLOG(LOG_INFO, kRecvPacket, stuffing_ ? "(Recv) PROTOCOL_TYPE_BT_0xDA_STUFFING" : "(Recv) PROTOCOL_TYPE_NORMAL");
                e = co_await Read(required - InputSize(), until);
            }
            if (e.kind == Event::ReadFailed) co_return kPortIo;
            if (e.kind == Event::TimedOut) {
                if (skipped == 0 && InputSize() == 0 && !haveSuspect) co_return kTimeout;
                // Bytes that came and make no reply (noise, a reply cut short)
                // were the answer, refused; but a suspect that nothing
                // followed is the instrument's reply.
                if (haveSuspect && seen + InputSize() <= suspectEnd) {
                    VLOG(LOG_WARN, kRecvPacket,
                         "(Recv) a reply whose checksum fails is taken: the line fell quiet right after it.");
                    Consume(InputSize());
                    found.first = std::move(suspect);
                    found.variant = ReplyVariant(found.first);
                    found.intact = false;
                    found.early = suspectEarly;
                    found.print = NonZero(PacketPrint(kFnvBasis, found.first));
                    co_return 0;
                }
                VLOG(LOG_ERROR, kRecvPacket, "(Recv) %d bytes that start no reply were dropped, then the line fell quiet.",
                     static_cast<int>(seen + InputSize()));
                Consume(InputSize());
                co_return kReceiveData;
            }
            TakeBytes(e);
            continue;
        }
        const std::uint8_t* p = Input();
        const std::size_t have = InputSize();
        // A reply's start: the code of a command the link may hear now, or
        // a whole packet of another command (a copy or a late reply: read
        // past; of a command never sent: this sending's answer, refused).
        // Anything else (noise, the rest of a reply whose start was lost)
        // is dropped up to the next place a code could begin, so that no
        // size is read from inside other bytes.
        if (!MayHear(look, U32At(p))) {
            const std::size_t whole = ForeignPacketSize(p);
            if (whole > have) {
                required = whole;
                continue;
            }
            required = kMinRecvPacketSize;
            if (whole != 0 && PacketChecksum(p, whole - kChecksumSize) == U32At(p + whole - kChecksumSize)) {
                const std::uint32_t code = U32At(p);
                NoteHeard(NonZero(Mix(kFnvBasis, p, whole)));  // (a packet's print is its bytes')
                Consume(whole);
                seen += whole;
                if (CodeSent(code)) {
                    VLOG(LOG_INFO, kRecvHandshake, "(Recv) a reply of %s that answers nothing sent now was dropped.",
                         CodeText(code).text);
                    continue;
                }
                VLOG(LOG_ERROR, kRecvHandshake, "(Recv) bad response: a reply of %s, a command not sent.",
                     CodeText(code).text);
                co_return kReceiveData;
            }
            std::size_t drop = 1;
            while (drop + 4 <= have && !MayHear(look, U32At(p + drop)) && !LooksLikeCode(p + drop)) ++drop;
            if (drop + 4 > have) drop = have > 3 ? have - 3 : have;  // (the last three may begin a code)
            Consume(drop);
            seen += drop;
            skipped += drop;
            continue;
        }
        if (skipped > 0) {
            VLOG(LOG_ERROR, kRecvPacket, "(Recv) %d bytes before a reply's start were dropped.", static_cast<int>(skipped));
            skipped = 0;
        }
        buffer.clear();
        buffer.append(p, std::min(have, kReceiveLimit));
        buffer.setPosition(0);
        std::uint64_t needed = 0;
        InstrumentRecvPacket packet;
        if (packet.decode(buffer, needed, sending_.secret)) {
            const std::size_t used = buffer.position();
            // A first packet that no reply can begin with (a number but the
            // first, a count beyond what its total can carry) is none: a
            // header cut short whose fields run into other bytes.
            if (!PlausibleFirstPacket(packet)) {
                VLOG(LOG_ERROR, kRecvPacket, "(Recv) a packet numbered %d of %d (total %d) begins no reply.",
                     static_cast<int>(packet.number), static_cast<int>(packet.count), static_cast<int>(packet.total));
                notAStart();
                continue;
            }
            if (!packet.ChecksumMatches()) {
                VLOG(LOG_WARN, kRecvPacket,
                     "(Recv) a reply's start whose checksum fails: the bytes after it are searched for another.");
                if (!haveSuspect) {
                    suspect = std::move(packet);
                    haveSuspect = true;
                    suspectEnd = seen + used;
                    suspectEarly = early_ > 0;
                }
                notAStart();
                continue;
            }
            VLOG(LOG_INFO, kRecvPacket, "(Recv) packet decode success.");
            found.early = early_ > 0;
            Consume(used);
            found.first = std::move(packet);
            found.variant = ReplyVariant(found.first);
            found.intact = true;
            found.print = NonZero(PacketPrint(kFnvBasis, found.first));
            co_return 0;
        }
        if (packet.size > packet.total) {
            VLOG(LOG_ERROR, kRecvPacket, "(Recv) header size anomaly. data size/total:%d/%d", static_cast<int>(packet.size),
                 static_cast<int>(packet.total));
        } else if (needed > kReceiveLimit) {
            VLOG(LOG_ERROR, kRecvPacket, "(Recv) packet size anomaly. requireSize:%d RecvBufferSize:%d",
                 needed > INT_MAX ? INT_MAX : static_cast<int>(needed), static_cast<int>(kReceiveLimit));
        } else if (needed <= have) {
            VLOG(LOG_ERROR, kRecvPacket, "(Recv) packet size anomaly. requireSize:%d RecvAppendSize:%d",
                 static_cast<int>(needed), static_cast<int>(required));
        } else {
            required = static_cast<std::size_t>(needed);
            continue;
        }
        // A header that can be no packet's: the start of a reply cut short
        // followed by other bytes.
        notAStart();
    }
}

LinkMachine::Task LinkMachine::ReadRest(Found& found, std::vector<InstrumentRecvPacket>& packets) {
    const auto noteChecksum = [&](const InstrumentRecvPacket& p) {
        if (p.ChecksumMatches()) return;
        found.intact = false;
        VLOG(LOG_WARN, kRecvHandshake, "(Recv) reply checksum mismatch. received:%08X computed:%08X (%d/%d)", p.checksum,
             p.computedChecksum, static_cast<int>(p.number), static_cast<int>(p.count));
    };
    packets.clear();
    packets.push_back(found.first);
    const InstrumentRecvPacket& first = packets.front();
    noteChecksum(first);
    const std::uint32_t code = first.command, count = first.count, total = first.total;
    std::uint32_t number = first.number;
    std::uint64_t received = first.size;
    std::uint64_t print = found.print;
    if (number == count || count == 0) {
        VLOG(LOG_INFO, kRecvHandshake, "(Recv) packet recieve success.");
        co_return 0;
    }
    if (number > count) {
        VLOG(LOG_ERROR, kRecvHandshake, "(Recv) packet number out of range. (%d/%d)", static_cast<int>(number),
             static_cast<int>(count));
        co_return kReceiveData;
    }
    for (;;) {
        const int sent = co_await SendPacket(MakeHostAck(code, number, count));
        if (sent != 0) {
            VLOG(LOG_ERROR, kRecvHandshake, "(Send) send ack failure. (%d/%d)", static_cast<int>(number),
                 static_cast<int>(count));
            co_return sent;
        }
        InstrumentRecvPacket next;
        const int rc = co_await ReadPlain(next);
        if (rc != 0) co_return rc;
        noteChecksum(next);
        const bool inSequence =
            next.total == total && std::uint64_t{next.number} == std::uint64_t{number} + 1 && next.count == count;
        if (!inSequence) {
            VLOG(LOG_ERROR, kRecvHandshake, "(Recv) nextPacket sequence error. (%d/%d/%d - %d/%d/%d)",
                 static_cast<int>(number), static_cast<int>(count), static_cast<int>(total), static_cast<int>(next.number),
                 static_cast<int>(next.count), static_cast<int>(next.total));
            co_return kReceiveData;
        }
        received += next.size;
        if (received > total) {
            VLOG(LOG_ERROR, kRecvHandshake, "(Recv) reply size anomaly. received:%llu total:%u",
                 static_cast<unsigned long long>(received), static_cast<unsigned>(total));
            co_return kReceiveData;
        }
        print = PacketPrint(print, next);
        number = next.number;
        packets.push_back(std::move(next));
        if (number == count) {
            found.print = NonZero(print);
            co_return 0;
        }
    }
}

LinkMachine::Task LinkMachine::Receive(int attempt) {
    sentAt_ = now_;
    receiving_ = true;
    const Look look{Deadline(timeoutMs_), sending_.code, 0, false};
    for (;;) {
        Found f;
        const int rc = co_await FindReply(look, f);
        if (rc != 0) {
            // Nothing at all leaves the sending owed; bytes that made no
            // reply came in its reply's place (a reply refused).
            if (rc == kTimeout) Owe(sending_);
            co_return rc;
        }
        const std::uint32_t code = f.first.command;
        std::vector<InstrumentRecvPacket> packets;
        if (code == sending_.code && f.variant == sending_.variant) {
            const int r = co_await ReadRest(f, packets);
            if (r != 0) {
                Owe(sending_);
                co_return r;
            }
            co_return co_await Tell(std::move(f), std::move(packets), attempt);
        }
        if (const auto it = OwedOf(code, f.variant); it != owed_.end()) {
            // A late reply of a sending that heard nothing: read whole (its
            // instrument waits for the host's request of each packet) and
            // dropped; it settles that sending and those before it.
            SettleThrough(it);
            const int r = co_await ReadRest(f, packets);
            NoteHeard(f.print);
            if (r != 0) {
                Owe(sending_);
                co_return r;
            }
            VLOG(LOG_INFO, kRecvHandshake, "(Recv) dropped a late reply of %s %d.", CodeText(code).text,
                 static_cast<int>(f.variant));
            continue;
        }
        NoteHeard(f.print);
        // This command's code with another variant or none: its reply,
        // broken.  (A code owed with another variant than the owed ones:
        // a copy, read past.)
        if (code == sending_.code) {
            VLOG(LOG_ERROR, kRecvHandshake, "(Recv) bad response.");
            co_return kReceiveData;
        }
        VLOG(LOG_INFO, kRecvHandshake, "(Recv) dropped a reply of %s %d that answers nothing sent now.",
             CodeText(code).text, static_cast<int>(f.variant));
    }
}

LinkMachine::Task LinkMachine::Tell(Found f, std::vector<InstrumentRecvPacket> packets, int attempt) {
    const Sending& s = sending_;
    // A reply that took longer than a question may come after a gap in
    // which the line changed hands: the question that names the instrument.
    // (A read's: a write, such as a calibration, may take long to carry out.)
    const bool slow = rules_.askAfterTimeout && now_ - sentAt_ > kQuestionMs;
    // (A reply whose checksum fails, taken where the line fell quiet after
    // it, may be the instrument's own, or bytes of a reply cut short run
    // together with noise: it is never fresh, and told by the question.)
    const bool fresh = !HeardBefore(f.print) && f.intact;
    const int others = OwedOthers(s);
    const bool same = rules_.repeatedReads && s.reads && SameAsLast(s, f.print);
    const bool canAsk = identity_.Set() && closingBoundMs_ < 0;
    // Whether the reply is told without the question (then asked only
    // because a time-out or a refused reply left the instrument there
    // unknown).
    bool told = true;
    if (others > 0 && !same) told = false;
    else if (!f.intact) told = false;
    else if (!fresh && !same && rules_.askKnown) told = false;
    const bool ask = !told || (suspect_ && rules_.askAfterTimeout) || (slow && s.reads);
    const bool name = suspect_ || slow;
    if (!ask || !canAsk) {
        // The sending's reply.  (One that may be an owed sending's, where
        // the question cannot be asked, settles that one.)
        if (const auto it = OwedOf(s.code, s.variant); it != owed_.end()) SettleThrough(it);
        NoteAnswer(s, f.print);
        reply_ = std::move(packets);
        co_return 0;
    }

    // The instrument is asked who it is, which it answers after everything
    // sent before: the replies of this command that come before its answer
    // are ordered.  A read whose reply was heard before goes once more
    // beside the question, so that its own answer comes where the first
    // one's was lost; twice more where that reply was taken a few replies
    // before for other fields, or for these before a write (a bridge that
    // replays what it carried last may send it in the place of both).
    struct Candidate {
        std::vector<InstrumentRecvPacket> packets;
        std::uint64_t print;
        bool fresh;
        bool intact;
    };
    std::vector<Candidate> candidates;
    NoteHeard(f.print);
    candidates.push_back({std::move(packets), f.print, fresh, f.intact});
    int resends = 0;
    if (s.reads && !fresh && rules_.resendReads) resends = TakenBefore(s, f.print) ? 2 : 1;
    for (int k = 0; k < resends; ++k)
        if (const int rc = co_await SendAll(s); rc != 0) co_return rc;
    const std::size_t n = identity_.questions.size();
    // (After a time-out the question that names the instrument: the line
    // may carry another one now.)
    // A question whose answer is owed is asked only where every one is: its
    // late answer could pass for this one's.
    std::size_t turn = name || !rules_.alternate ? 0 : questionTurn_ % n;
    const auto fits = [&](std::size_t t, bool owedToo) {
        const Sending& c = identity_.questions[t];
        if (c.code == s.code && c.variant == s.variant) return false;
        return owedToo || OwedOf(c.code, c.variant) == owed_.end();
    };
    for (const bool owedToo : {false, true}) {
        std::size_t k = 0;
        while (k < n && !fits((turn + k) % n, owedToo)) ++k;
        if (k < n) {
            turn = (turn + k) % n;
            break;
        }
    }
    // Where the instrument there must say who it is and the question that
    // names it could not be asked for the order, it is asked after it.
    const bool nameAfter = name && turn != 0;
    questionTurn_ = (turn + 1) % n;
    const Sending& q = identity_.questions[turn];
    VLOG(LOG_INFO, kRecvHandshake,
         "(Recv) a reply of %s %d may be another sending's: the instrument is asked who it is (%s %d), which it "
         "answers after this sending.",
         CodeText(s.code).text, static_cast<int>(s.variant), CodeText(q.code).text, static_cast<int>(q.variant));
    // (Answers to this question still owed by earlier askings come first:
    // each settles one of them.)
    if (const int rc = co_await Ask(q); rc != 0) co_return rc;
    const std::int32_t within = QuestionMs();
    Look look{Deadline(within), s.code, q.code, false};
    bool fenced = false;
    bool named = false;  // the answer was read: the instrument said who it is
    for (;;) {
        Found g;
        const int rc = co_await FindReply(look, g);
        if (rc == kTimeout) break;
        if (rc == kReceiveData) continue;  // refused bytes: looked on until the question's time is over
        if (rc != 0) co_return rc;
        std::vector<InstrumentRecvPacket> whole;
        const std::uint32_t code = g.first.command;
        if (code == s.code && g.variant == s.variant) {
            if (const int r = co_await ReadRest(g, whole); r != 0) co_return r;
            const bool isFresh = !HeardBefore(g.print) && g.intact;
            NoteHeard(g.print);
            candidates.push_back({std::move(whole), g.print, isFresh, g.intact});
            // (The answer comes behind the replies of the sendings before
            // it: the question's time runs from each of them, on a slow
            // line too.)
            if (candidates.size() <= static_cast<std::size_t>(1 + resends))
                look.deadline = std::max(look.deadline, Deadline(within));
            continue;
        }
        if (code == q.code && g.variant == q.variant) {
            if (const int r = co_await ReadRest(g, whole); r != 0) co_return r;
            NoteHeard(g.print);
            if (g.early) {
                // (It had come before the question went out: a late answer
                // to an earlier one, or a copy.)
                VLOG(LOG_INFO, kRecvHandshake, "(Recv) an identity answer that came before the question was dropped.");
                continue;
            }
            fenced = true;
            // The question is the link's own: an answer whose checksum fails
            // is the instrument's answer, damaged, never another instrument.
            if (!g.intact) break;
            named = true;
            std::string other = identity_.other(turn, whole);
            if (!other.empty()) {
                other_ = std::move(other);
                VLOG(LOG_ERROR, kSendReceive, "(Command) %s answers who it is as another instrument (%s), not the "
                     "connection's: the link closes.", port_.c_str(), other_.c_str());
                co_return co_await Another(turn, std::move(whole));
            }
            break;
        }
        if (const auto it = OwedOf(code, g.variant); it != owed_.end()) {
            SettleThrough(it);
            const int r = co_await ReadRest(g, whole);
            NoteHeard(g.print);
            if (r != 0) co_return r;
            continue;
        }
        // The other question's answer (late, or a copy): dropped.
        NoteHeard(g.print);
    }
    if (!fenced) {
        // The question went unanswered: its answer may still come, and so
        // may the second sending's reply where none came for it.
        for (std::size_t k = candidates.size(); k < static_cast<std::size_t>(1 + resends); ++k) Owe(s);
        Owe(q);
        // (An instrument that leaves the question unanswered may be gone,
        // and another on the line by the retry: it is asked who it is.)
        if (rules_.askAfterTimeout) suspect_ = true;
        co_return kUntold;
    }
    // Everything sent before the question has been answered, or never will
    // be.  (Unless more replies came than were sent: copies on the line,
    // and an answer that may be a copy too.  This sending's own replies may
    // still be coming: they stay owed.)
    const auto owedOfCommand = std::count_if(owed_.begin(), owed_.end(),
                                             [&](const Owed& o) { return o.code == s.code && o.variant == s.variant; });
    const bool surplus = candidates.size() > static_cast<std::size_t>(1 + resends + owedOfCommand);
    owed_.clear();
    if (surplus)
        for (int k = 0; k <= resends; ++k) Owe(s);
    // (Replies unlike each other before an answer that names no instrument,
    // as the version question's, alike on every instrument of the model:
    // one may be another instrument's, on a line that changed hands.  The
    // question that names it goes before one is chosen.)
    const bool unlike = std::any_of(candidates.begin(), candidates.end(),
                                    [&](const Candidate& c) { return c.print != candidates.front().print; });
    if (nameAfter || (unlike && (turn != 0 || !named))) {
        const int rc = co_await AskAlone(kQuestionMs);
        if (rc == kAnother) co_return rc;
        if (rc != 0) co_return kUntold;
        named = true;
    }
    // (Where who is there had to be said, a damaged answer ordered the
    // replies but said nothing of the instrument: the retry asks again.)
    if (name && !named) co_return kUntold;
    suspect_ = false;
    // (Where some came whole, the damaged ones are no candidates.)
    if (std::any_of(candidates.begin(), candidates.end(), [](const Candidate& c) { return c.intact; }))
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(), [](const Candidate& c) { return !c.intact; }),
                         candidates.end());
    std::size_t freshCount = 0;
    for (const Candidate& c : candidates) freshCount += c.fresh ? 1 : 0;
    const bool alike = std::all_of(candidates.begin(), candidates.end(),
                                   [&](const Candidate& c) { return c.print == candidates.front().print; });
    std::size_t chosen = candidates.size();
    if (freshCount >= static_cast<std::size_t>(others) + 1) {
        for (std::size_t i = candidates.size(); i-- > 0;)
            if (candidates[i].fresh) {
                chosen = i;
                break;
            }
    } else if (alike && others == 0) {
        // Every reply alike one heard before, and alike each other: two
        // sendings answered alike, each before the answer; or the answer
        // these fields had last with no write since; or a write's reply
        // (the status every write of the command answers).
        // (An earlier attempt of this exchange that met these bytes too.)
        const std::uint64_t print = candidates.back().print;
        const bool twice = (resends > 0 && candidates.size() >= static_cast<std::size_t>(1 + resends)) ||
                           std::find(told_.begin(), told_.end(), print) != told_.end();
        // (Not after this exchange met replies of the command unlike each
        // other: one of them was a copy, and so may this one be.)
        const bool lone = !s.reads && rules_.loneWrite && !mixed_;
        if (twice || (rules_.repeatedReads && s.reads && SameAsLast(s, print)) || lone ||
            (s.reads && !rules_.resendReads))
            chosen = candidates.size() - 1;
    }
    if (!alike) mixed_ = true;
    if (chosen == candidates.size()) {
        // (Replies all alike that could not be told for the sendings owed
        // before, or a write's one: a retry that meets the same bytes takes
        // them.)
        if (alike && (candidates.size() >= 2 || !s.reads)) told_.push_back(candidates.front().print);
        VLOG(LOG_ERROR, kRecvHandshake,
             "(Recv) %d replies of %s %d came before the answer: which one is this sending's cannot be told.",
             static_cast<int>(candidates.size()), CodeText(s.code).text, static_cast<int>(s.variant));
        (void)attempt;
        co_return kUntold;
    }
    NoteAnswer(s, candidates[chosen].print);
    reply_ = std::move(candidates[chosen].packets);
    co_return 0;
}

LinkMachine::Task LinkMachine::TakeWaiting(int attempt) {
    const Event w = co_await Simple(Action::Waiting);
    if (!w.flag && InputSize() == 0) co_return 0;
    // What waits has arrived, or is arriving: each reply is looked for
    // briefly, so that bytes that make no reply (noise after a reply) cost
    // no time-out; they are dropped, and the sending goes out.
    const std::int32_t brief = timeoutMs_ > 0 && timeoutMs_ < kWaitingReadMs ? timeoutMs_ : kWaitingReadMs;
    const std::int64_t end = Deadline(timeoutMs_ > brief ? timeoutMs_ : brief);
    while (now_ < end) {
        const Look look{std::min(now_ + brief, end), sending_.code, 0, true};
        Found f;
        const int rc = co_await FindReply(look, f);
        if (rc == kReceiveData) {
            co_await Quiet();
            co_return 0;
        }
        if (rc != 0) co_return rc == kPortIo ? rc : 0;
        const auto it = OwedOf(f.first.command, f.variant);
        if (it == owed_.end()) {
            NoteHeard(f.print);
            VLOG(LOG_INFO, kRecvHandshake, "(Recv) dropped a reply of %s %d that came before this sending.",
                 CodeText(f.first.command).text, static_cast<int>(f.variant));
            continue;
        }
        // A late reply: this exchange's earlier attempt's answers it (over
        // TCP, the same connection: the instrument there is the one asked),
        // nothing is sent again; another's is dropped.
        const bool mine = attempt > 1 && tcp_ && it->exchange == exchange_ && it->print == sending_.print &&
                          f.first.command == sending_.code && f.variant == sending_.variant;
        SettleThrough(it);
        std::vector<InstrumentRecvPacket> whole;
        if (co_await ReadRest(f, whole) != 0) {
            co_await Quiet();
            co_return 0;
        }
        if (mine && !HeardBefore(f.print)) {
            VLOG(LOG_INFO, kRecvHandshake, "(Recv) the reply of %s %d came late: it answers, nothing is sent again.",
                 CodeText(f.first.command).text, static_cast<int>(f.variant));
            NoteAnswer(sending_, f.print);
            suspect_ = false;
            reply_ = std::move(whole);
            co_return kTaken;
        }
        NoteHeard(f.print);
    }
    co_return 0;
}

LinkMachine::Task LinkMachine::AskAlone(std::int32_t withinMs) {
    const Sending& q = identity_.questions.front();
    if (const int rc = co_await Ask(q); rc != 0) co_return rc;
    const Look look{Deadline(withinMs > 0 && withinMs < timeoutMs_ ? withinMs : timeoutMs_), q.code, 0, false};
    for (;;) {
        Found f;
        const int rc = co_await FindReply(look, f);
        if (rc != 0) co_return rc;
        std::vector<InstrumentRecvPacket> whole;
        const int r = co_await ReadRest(f, whole);
        NoteHeard(f.print);
        if (r != 0) co_return r;
        if (f.first.command != q.code || f.variant != q.variant) {
            if (const auto it = OwedOf(f.first.command, f.variant); it != owed_.end()) SettleThrough(it);
            continue;
        }
        if (f.early) continue;  // (an answer that had come before the question)
        // (The question is the link's own exchange: a damaged answer is
        // refused, never taken for another instrument's.)
        if (!f.intact) {
            VLOG(LOG_ERROR, kSendReceive, "(Command) %s the identity answer after the reopening was damaged.", port_.c_str());
            co_return kReceiveData;
        }
        std::string other = identity_.other(0, whole);
        if (!other.empty()) {
            other_ = std::move(other);
            VLOG(LOG_ERROR, kSendReceive, "(Command) %s reopened reaches another instrument (%s), not the "
                 "connection's: the link closes.", port_.c_str(), other_.c_str());
            co_return co_await Another(0, std::move(whole));
        }
        VLOG(LOG_INFO, kSendReceive, "(Command) %s reopened reaches the connection's instrument.", port_.c_str());
        unverified_ = false;
        suspect_ = false;
        owed_.clear();
        co_return 0;
    }
}

LinkMachine::Task LinkMachine::Another(std::size_t turn, std::vector<InstrumentRecvPacket> answer) {
    if (turn != 0) {
        // (Named by the first question: asked once, its answer read within
        // the question's time.)
        answer.clear();
        const Sending& q = identity_.questions.front();
        if (co_await Ask(q) == 0) {
            const Look look{Deadline(QuestionMs()), q.code, 0, false};
            for (;;) {
                Found f;
                if (co_await FindReply(look, f) != 0) break;
                std::vector<InstrumentRecvPacket> whole;
                if (co_await ReadRest(f, whole) != 0) break;
                if (f.first.command == q.code && f.variant == q.variant && f.intact && !f.early) {
                    answer = std::move(whole);
                    break;
                }
            }
        }
    }
    if (!answer.empty() && identity_.name) identity_.name(answer);
    co_await Simple(Action::Close);
    co_return kAnother;
}

LinkMachine::Task LinkMachine::Exchange() {
    const bool closing = closingBoundMs_ >= 0;
    if (closing) {
        if (!closingBegun_) {
            closingBegun_ = true;
            closingDeadline_ = now_ + closingBoundMs_;
            // A late reply to the exchange cut short that is already there.
            co_await Simple(Action::Clear);
            DropInput();
        }
        if (ClosingOver()) {
            VLOG(LOG_ERROR, kSendReceive, "(Command) the closing commands' bound is over. %s", CodeText(sending_.code).text);
            co_return kTimeout;
        }
    }
    int last = kReceiveData;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        if (closing && attempt > 1 && ClosingOver()) co_return kTimeout;
        answered_ = false;
        reply_.clear();
        int rc = 0;
        // After a TCP reopening, the instrument says who it is first.
        if (unverified_ && identity_.Set()) rc = co_await AskAlone();
        int taken = 0;
        if (rc == 0 && !closing) taken = co_await TakeWaiting(attempt);
        if (taken < 0) rc = taken;
        if (rc == 0 && taken == 0) rc = co_await SendAll(sending_);
        if (rc == 0 && taken == 0) rc = co_await Receive(attempt);
        if (rc == kAnother) co_return kPortIo;
        if (rc == kUntold) {
            // The line is in step again, but which reply was this sending's
            // cannot be told: the retry sends it again, and where that fails
            // too the next exchange asks who is there first.
            answered_ = true;
            last = kTimeout;
            if (rules_.askAfterTimeout) suspect_ = true;
            VLOG(LOG_ERROR, kSendReceive, "(Command) the reply of this sending cannot be told apart: retry:%d %s %s",
                 attempt, port_.c_str(), CodeText(sending_.code).text);
            co_await Quiet();
            continue;
        }
        if (rc < 0) {
            VLOG(LOG_ERROR, kSendReceive, "(Command) instrument communication failure. %s", port_.c_str());
            last = rc;
            if (rc == kReceiveData) {
                // After bytes the link could not take, the rest of them (and
                // of a reply behind them) may still be coming: the retry goes
                // out once the line is quiet, and its reply is taken once the
                // instrument there has said who it is.
                answered_ = true;
                if (rules_.askAfterTimeout) suspect_ = true;
                co_await Quiet();
                VLOG(LOG_ERROR, kSendReceive, "(Command) VELTO_ERROR_RECEIVE_DATA retry:%d ", attempt);
                continue;
            }
            co_await Simple(Action::Clear);
            DropInput();
            if (rules_.askAfterTimeout) suspect_ = true;
            if (rc == kTimeout) {
                // The closing commands have no time for a retry, and none
                // follows one the instrument left unanswered.
                if (closing) {
                    closingDeadline_ = now_;
                    co_return rc;
                }
                VLOG(LOG_ERROR, kSendReceive, "(Command) VELTO_ERROR_TIMEOUT retry:%d ", attempt);
                if (tcp_) {
                    const Event probe = co_await Simple(Action::Probe);
                    if (probe.flag) continue;
                }
                Action reopen{Action::Reopen};
                reopen.quietMs = timeoutMs_;
                const Event e = co_await Do{*this, reopen};
                if (e.kind == Event::ReopenFailed) co_return kPortIo;
                NewConnection();
                if (tcp_ && identity_.Set()) unverified_ = true;
                continue;
            }
            co_return rc;
        }
        answered_ = true;
        const int status = parse_(reply_);
        if (status == INT_MIN) co_return status;  // a normal reply with only bit 31 set
        if (status < 0) {
            VLOG(LOG_ERROR, kSendReceive, "(Command) recieved packet analize failure. %s %s%d", port_.c_str(),
                 CodeText(sending_.code).text, static_cast<int>(sending_.variant));
            last = status;
            if (status == kReceiveData) continue;
            co_return status;
        }
        co_return status;
    }
    co_return last;
}
