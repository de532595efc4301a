// The link machine (LinkMachine.h) driven directly: no transport, no line
// simulation.  A small driver performs each action the machine answers on a
// script of bytes that reach the host at given times, and feeds back what
// came of it, its clock moving only as the script says.  The tests hold the
// machine to the contract its header states:
//
// - a plain exchange: the look at what waits, the command's packets (each
//   but the last acknowledged), the reply read with a deadline of the write's
//   time plus the time-out, the reply's packets each asked for but the
//   first, ending with the parsed status and the reply, whole or a byte at a
//   time, with the byte stuffing of the Bluetooth link removed;
// - the time is the events': each deadline is taken from the now of the
//   event that brought it, none lies behind it; a time-out leads on TCP to a
//   probe, on a serial line to a reopening, then to the second attempt, and
//   a second time-out ends the exchange with the time-out code;
// - the closing bound: no deadline past it, no retry, and no exchange begun
//   once it is over or once one went unanswered;
// - an exchange given up anywhere (Abort) leaves the machine ready for the
//   next one, with nothing of its input left;
// - bytes that begin no reply and whole replies of other commands are
//   skipped; a reply of a command never sent, or of the command with another
//   variant, is refused and costs the call one retry once the line is quiet;
// - the rule of evidence: which replies are taken at once, which are told
//   by the identity question, and that every call ends with its own reply;
// - given the same events the machine takes the same decisions;
// - many exchanges in a row leave the memory in use where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Communication/InstrumentBuffer.h"
#include "Communication/InstrumentPacket.h"
#include "Communication/LinkMachine.h"
#include "Communication/sim/LinkSim.h"

namespace link_machine {

using Action = LinkMachine::Action;
using Event = LinkMachine::Event;
using Sending = LinkMachine::Sending;
using Bytes = std::vector<std::uint8_t>;
using Packets = std::vector<InstrumentRecvPacket>;
using linksim::CodeOf;

constexpr std::int32_t kTimeoutMs = 500;
const std::uint32_t kOk = CodeOf("OK00");

void PutU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint32_t U32At(const Bytes& b, std::size_t at) {
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
           std::uint32_t{b[at + 3]} << 24;
}
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes Joined(const std::vector<Bytes>& parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A sending of `code`: its payload the variant, then `fields`.
Sending MakeSending(const char* code, std::int32_t variant, const Bytes& fields, bool reads) {
    Sending s;
    s.code = CodeOf(code);
    s.variant = variant;
    PutU32(s.payload, static_cast<std::uint32_t>(variant));
    s.payload.insert(s.payload.end(), fields.begin(), fields.end());
    s.reads = reads;
    s.print = Sending::PrintOf(s.code, s.payload);
    return s;
}

Bytes Encoded(InstrumentSendPacket packet) {
    InstrumentBuffer buffer(1u << 20);
    EXPECT_TRUE(packet.encode(buffer));
    return Bytes(buffer.data(), buffer.data() + buffer.size());
}
// The packets the machine must write for a sending, encoded.
std::vector<Bytes> CommandPackets(const Sending& s, std::size_t packetBuffer = 1024) {
    std::vector<Bytes> out;
    for (const InstrumentSendPacket& p : SplitIntoPackets(s.code, s.payload, packetBuffer)) out.push_back(Encoded(p));
    return out;
}
// The instrument's reply, as it sends it: the variant, then `fields`, in
// packets of at most `per` payload bytes.
std::vector<Bytes> ReplyPackets(const char* code, std::int32_t variant, const Bytes& fields, std::size_t per = 1000) {
    Bytes payload;
    PutU32(payload, static_cast<std::uint32_t>(variant));
    payload.insert(payload.end(), fields.begin(), fields.end());
    const std::size_t count = (payload.size() + per - 1) / per;
    std::vector<Bytes> out;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = i * per, to = std::min(payload.size(), from + per);
        out.push_back(linksim::ReplyPacket(CodeOf(code), kOk, 0, static_cast<std::uint32_t>(payload.size()),
                                           static_cast<std::uint32_t>(i + 1), static_cast<std::uint32_t>(count),
                                           payload.data() + from, to - from));
    }
    return out;
}
Bytes Reply(const char* code, std::int32_t variant, const Bytes& fields) {
    return Joined(ReplyPackets(code, variant, fields));
}
// The fields of a reply taken (its payload after the variant).
Bytes FieldsOf(const Packets& reply) {
    const Bytes payload = JoinPayloads(reply);
    return payload.size() < 4 ? Bytes{} : Bytes(payload.begin() + 4, payload.end());
}
// The Bluetooth link's byte stuffing: a 0xDA after every 0xDB and 0xDD.
Bytes Stuffed(const Bytes& b) {
    Bytes out;
    for (const std::uint8_t c : b) {
        out.push_back(c);
        if (c == 0xDB || c == 0xDD) out.push_back(0xDA);
    }
    return out;
}

// The identity question, and the reading of its answer: the answer's text
// "ours" names the connection's instrument, any other text another.
const char* const kWho = "WHOG";
Bytes Answer(const std::string& name) { return Reply(kWho, 0, Text(name)); }
LinkMachine::Identity MakeIdentity() {
    LinkMachine::Identity id;
    id.questions.push_back(MakeSending(kWho, 0, {}, true));
    id.other = [](std::size_t, const Packets& answer) -> std::string {
        const Bytes f = FieldsOf(answer);
        const std::string name(f.begin(), f.end());
        return name == "ours" ? std::string() : name;
    };
    return id;
}

// The reply's parse: the status given, the packets it was given kept.
struct Parser {
    int status = 0;
    std::vector<Packets> seen;
    LinkMachine::Parse Parse() {
        return [this](const Packets& reply) {
            seen.push_back(reply);
            return status;
        };
    }
};

// One exchange as the driver ran it: what it began with, each action with
// the now of the event that brought it, and the events fed (with their
// bytes).
struct Step {
    Action action;
    Bytes bytes;         // a Write's
    std::int64_t at = 0; // the now of the event it answered (Begin's now for the first)
};
struct Fed {
    Event event;
    Bytes bytes;
};
struct Trace {
    Sending sending;
    std::int32_t timeoutMs = 0;
    std::int64_t begin = 0;
    std::vector<Step> steps;
    std::vector<Fed> fed;
    int code = 0;
    Bytes reply;  // after Done: the reply's payload, and the questions asked
    int questions = 0;
    bool Has(Action::Kind kind) const {
        return std::any_of(steps.begin(), steps.end(), [kind](const Step& s) { return s.action.kind == kind; });
    }
    std::vector<Action::Kind> Kinds() const {
        std::vector<Action::Kind> k;
        for (const Step& s : steps) k.push_back(s.action.kind);
        return k;
    }
    std::vector<Bytes> Writes() const {
        std::vector<Bytes> w;
        for (const Step& s : steps)
            if (s.action.kind == Action::Write) w.push_back(s.bytes);
        return w;
    }
    // The writes of a command code (the packets that begin with it).
    int WritesOf(std::uint32_t code) const {
        int n = 0;
        for (const Bytes& w : Writes()) n += w.size() >= 4 && U32At(w, 0) == code ? 1 : 0;
        return n;
    }
};

std::string KindName(Action::Kind k) {
    static const char* const kNames[] = {"Write", "Read",   "Waiting", "Clear", "Quiet",
                                         "Probe", "Reopen", "Close",   "Done"};
    return kNames[k];
}
std::string KindsText(const std::vector<Action::Kind>& kinds) {
    std::string s;
    for (const Action::Kind k : kinds) s += (s.empty() ? "" : " ") + KindName(k);
    return s;
}

// Performs the machine's actions on a script of arriving bytes.  A read
// hands over what has arrived by its deadline (at most `piece` bytes of one
// arrival), moving the clock to when it arrived, or times out at its
// deadline; a write takes `writeMs` and calls `onWrite`, by which the test
// plays the instrument; the rest is as CCommunication performs them.
class Driver {
public:
    explicit Driver(LinkMachine& m, std::int64_t start = 1000) : now(start), m_(m) {}

    std::int64_t now;
    std::size_t piece = SIZE_MAX;
    std::int64_t writeMs = 0;
    bool probe = false;  // a probe's answer where nothing has arrived
    std::int64_t probeMs = 0;  // the transport's own short wait in a probe
    // Transport failures: writes that fail or write nothing, reads that
    // fail, reopenings that fail.
    bool writesFail = false;
    bool writesWriteNothing = false;
    bool readsFail = false;
    bool reopenFails = false;
    int closes = 0;
    std::function<void(Driver&, const Bytes&)> onWrite;
    std::vector<Trace> runs;

    void Arrive(Bytes bytes, std::int64_t at) {
        auto it = std::upper_bound(line_.begin(), line_.end(), at,
                                   [](std::int64_t t, const Arrival& a) { return t < a.at; });
        line_.insert(it, Arrival{at, std::move(bytes)});
    }
    void ArriveIn(std::int64_t delayMs, Bytes bytes) { Arrive(std::move(bytes), now + delayMs); }
    std::size_t Pending() const {
        std::size_t n = 0;
        for (const Arrival& a : line_) n += a.bytes.size();
        return n;
    }

    int Exchange(const Sending& s, std::int32_t timeoutMs, const LinkMachine::Parse& parse) {
        Trace run;
        run.sending = s;
        run.timeoutMs = timeoutMs;
        run.begin = now;
        Action a = m_.Begin(s, timeoutMs, parse, now);
        Record(run, a, now);
        for (int n = 0; a.kind != Action::Done; ++n) {
            if (n > 100000) {
                ADD_FAILURE() << "the exchange never ended";
                m_.Abort();
                break;
            }
            const Event e = Perform(a);
            run.fed.push_back(Fed{e, e.kind == Event::Bytes ? Bytes(e.bytes, e.bytes + e.size) : Bytes{}});
            a = m_.Feed(e);
            Record(run, a, e.now);
        }
        run.code = a.code;
        run.reply = JoinPayloads(m_.Reply());
        run.questions = m_.QuestionsAsked();
        runs.push_back(std::move(run));
        return runs.back().code;
    }
    int Exchange(const Sending& s, std::int32_t timeoutMs = kTimeoutMs) {
        Parser accept;
        return Exchange(s, timeoutMs, accept.Parse());
    }
    // The first `n` actions of an exchange, performed; then it is given up.
    void ExchangeAndAbort(const Sending& s, std::size_t n, std::int32_t timeoutMs = kTimeoutMs) {
        Parser accept;
        Trace run;
        run.sending = s;
        run.begin = now;
        Action a = m_.Begin(s, timeoutMs, accept.Parse(), now);
        Record(run, a, now);
        for (std::size_t k = 0; k < n && a.kind != Action::Done; ++k) {
            const Event e = Perform(a);
            a = m_.Feed(e);
            Record(run, a, e.now);
        }
        m_.Abort();
        runs.push_back(std::move(run));
    }

    Event Perform(const Action& a) {
        Event e;
        switch (a.kind) {
        case Action::Write: {
            const Bytes written(a.bytes, a.bytes + a.size);
            now += writeMs;
            e.kind = writesFail ? Event::WriteFailed : writesWriteNothing ? Event::WriteTimedOut : Event::Wrote;
            if (onWrite && e.kind == Event::Wrote) onWrite(*this, written);
            break;
        }
        case Action::Read: {
            if (readsFail) {
                e.kind = Event::ReadFailed;
            } else if (!line_.empty() && line_.front().at <= a.until) {
                Arrival& first = line_.front();
                now = std::max(now, first.at);
                const std::size_t n = std::min({a.want, piece, first.bytes.size()});
                scratch_.assign(first.bytes.begin(), first.bytes.begin() + static_cast<std::ptrdiff_t>(n));
                first.bytes.erase(first.bytes.begin(), first.bytes.begin() + static_cast<std::ptrdiff_t>(n));
                if (first.bytes.empty()) line_.pop_front();
                e.kind = Event::Bytes;
                e.bytes = scratch_.data();
                e.size = n;
            } else {
                now = std::max(now, a.until);
                e.kind = Event::TimedOut;
            }
            break;
        }
        case Action::Waiting:
            e.kind = Event::Flag;
            e.size = Arrived();
            e.flag = e.size > 0;
            break;
        case Action::Probe:
            now += probeMs;
            e.kind = Event::Flag;
            e.flag = probe || Arrived() > 0;
            break;
        case Action::Clear:
            DropArrived();
            e.kind = Event::Did;
            break;
        case Action::Quiet:
            // Dropped while bytes keep coming within the quiet, up to `until`.
            for (;;) {
                const std::int64_t limit = std::min(now + a.quietMs, a.until);
                if (line_.empty() || line_.front().at > limit) {
                    now = std::max(now, limit);
                    break;
                }
                now = std::max(now, line_.front().at);
                line_.pop_front();
            }
            e.kind = Event::Did;
            break;
        case Action::Reopen:
            DropArrived();
            e.kind = reopenFails ? Event::ReopenFailed : Event::Reopened;
            break;
        case Action::Close:
            ++closes;
            e.kind = Event::Did;
            break;
        case Action::Done:
            break;
        }
        e.now = now;
        return e;
    }

private:
    struct Arrival {
        std::int64_t at;
        Bytes bytes;
    };
    static void Record(Trace& run, const Action& a, std::int64_t at) {
        Step s;
        s.action = a;
        if (a.kind == Action::Write) s.bytes.assign(a.bytes, a.bytes + a.size);
        s.action.bytes = nullptr;
        s.at = at;
        run.steps.push_back(std::move(s));
    }
    std::size_t Arrived() const {
        std::size_t n = 0;
        for (const Arrival& a : line_)
            if (a.at <= now) n += a.bytes.size();
        return n;
    }
    void DropArrived() {
        while (!line_.empty() && line_.front().at <= now) line_.pop_front();
    }

    LinkMachine& m_;
    std::deque<Arrival> line_;
    Bytes scratch_;
};

// An instrument for onWrite: each command packet written is answered after
// `delayMs` with what `answer` gives for its code and the count of its
// sendings so far (nothing: unanswered).
using Answerer = std::function<std::vector<Bytes>(std::uint32_t code, const Bytes& packet, int nth)>;
std::function<void(Driver&, const Bytes&)> Instrument(Answerer answer, std::int64_t delayMs = 5) {
    auto counts = std::make_shared<std::vector<std::pair<std::uint32_t, int>>>();
    return [answer = std::move(answer), counts, delayMs](Driver& d, const Bytes& packet) {
        const std::uint32_t code = U32At(packet, 0);
        auto it = std::find_if(counts->begin(), counts->end(), [code](const auto& c) { return c.first == code; });
        if (it == counts->end()) it = counts->insert(counts->end(), {code, 0});
        const int nth = it->second++;
        std::int64_t at = d.now + delayMs;
        for (Bytes& b : answer(code, packet, nth)) d.Arrive(std::move(b), at++);
    };
}

// Every Read, Write and Quiet waits until a time no earlier than the event
// that brought it.
void ExpectNoDeadlineBehind(const Trace& run) {
    for (std::size_t i = 0; i < run.steps.size(); ++i) {
        const Step& s = run.steps[i];
        if (s.action.kind == Action::Read || s.action.kind == Action::Write || s.action.kind == Action::Quiet) {
            EXPECT_GE(s.action.until, s.at) << "action " << i << " (" << KindName(s.action.kind) << ") of "
                                            << KindsText(run.Kinds());
        }
    }
}

// ------------------------------------------------------------------ a plain exchange

// Step by step: the look at what waits, the command packet (the sending's
// encoded bytes, within the time-out), the reply read from the write's now,
// and Done with the parse's status and the reply's packets.
TEST(LinkMachine, APlainExchangeStepByStep) {
    LinkMachine m;
    Parser parser;
    parser.status = 7;
    const Sending s = MakeSending("MESG", 3, Text("abc"), true);
    const Bytes reply = Reply("MESG", 3, Text("the answer"));

    Action a = m.Begin(s, kTimeoutMs, parser.Parse(), 1000);
    EXPECT_TRUE(m.Busy());
    ASSERT_EQ(a.kind, Action::Waiting);
    Event e;
    e.kind = Event::Flag;
    e.now = 1000;
    a = m.Feed(e);
    ASSERT_EQ(a.kind, Action::Write);
    EXPECT_EQ(Bytes(a.bytes, a.bytes + a.size), CommandPackets(s).at(0));
    EXPECT_EQ(a.until, 1000 + kTimeoutMs);

    e = Event{};
    e.kind = Event::Wrote;
    e.now = 1040;  // the write took 40 ms: the reply's time-out runs from its end
    a = m.Feed(e);
    ASSERT_EQ(a.kind, Action::Read);
    EXPECT_EQ(a.until, 1040 + kTimeoutMs);
    // (Never more than the reply holds: a transport may wait for all it is
    // asked for.)
    std::size_t given = 0;
    while (a.kind == Action::Read) {
        ASSERT_LE(given + a.want, reply.size()) << "a read asked past the reply's end";
        e = Event{};
        e.kind = Event::Bytes;
        e.now = 1100;
        e.bytes = reply.data() + given;
        e.size = a.want;
        given += a.want;
        a = m.Feed(e);
    }
    ASSERT_EQ(a.kind, Action::Done);
    EXPECT_EQ(given, reply.size());
    EXPECT_EQ(a.code, 7);
    EXPECT_FALSE(m.Busy());
    EXPECT_TRUE(m.Answered());
    ASSERT_EQ(parser.seen.size(), 1u);
    EXPECT_EQ(FieldsOf(parser.seen[0]), Text("the answer"));
    ASSERT_EQ(m.Reply().size(), 1u);
    EXPECT_EQ(FieldsOf(m.Reply()), Text("the answer"));
    EXPECT_EQ(m.Reply()[0].command, CodeOf("MESG"));
}

// The same exchange in many shapes: a reply of several packets, each but
// the first asked for; a command of several packets, each but the last
// acknowledged by the instrument; the reply whole, a byte at a time, or
// with the Bluetooth stuffing; the parse's status, whatever it is, ends
// the exchange (a reply the command rejects, -9987, is sent once more).
struct PlainCase {
    const char* name;
    std::size_t fieldBytes = 10;     // of the reply
    std::size_t replyPer = 1000;     // payload bytes a reply packet
    std::size_t sendBytes = 3;       // of the command's fields
    std::size_t packetBuffer = 1024; // the machine's packet size
    std::size_t piece = SIZE_MAX;    // bytes a read hands over at most
    bool stuffing = false;
    int status = 0;
    int sends = 1;                   // the command's sendings
};
void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }
class LinkMachinePlain : public ::testing::TestWithParam<PlainCase> {};

TEST_P(LinkMachinePlain, EndsWithTheParsedStatusAndTheReply) {
    const PlainCase& c = GetParam();
    Bytes fields(c.fieldBytes), sent(c.sendBytes);
    // (0xDB and 0xDD among the reply's bytes, for the stuffing.)
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = static_cast<std::uint8_t>(0xD9 + i % 7);
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<std::uint8_t>(i * 13);
    const Sending s = MakeSending("SPCG", 2, sent, true);
    const std::vector<Bytes> packets = ReplyPackets("SPCG", 2, fields, c.replyPer);
    const std::vector<Bytes> command = CommandPackets(s, c.packetBuffer);
    const auto line = [&](const Bytes& b) { return c.stuffing ? Stuffed(b) : b; };

    LinkMachine m;
    m.SetPacketBufferSize(c.packetBuffer);
    m.SetProtocolType(c.stuffing ? 1 : 0);
    Driver d(m);
    d.piece = c.piece;
    d.writeMs = 2;
    // The instrument: each command packet but the last acknowledged, the
    // reply's first packet after the last, each later one on the host's
    // request for it.
    std::size_t commandPackets = 0, asked = 0;
    d.onWrite = [&](Driver& dr, const Bytes& w) {
        const bool hostAck = w.size() == kSendHeaderSize + kChecksumSize && U32At(w, 12) >= 2 &&
                             commandPackets % command.size() == 0 && commandPackets > 0;
        if (hostAck) {
            EXPECT_EQ(w, Encoded(MakeHostAck(s.code, U32At(w, 12) - 1, static_cast<std::uint32_t>(packets.size()))));
            ++asked;
            dr.ArriveIn(3, line(packets.at(U32At(w, 12) - 1)));
            return;
        }
        EXPECT_EQ(w, command.at(commandPackets % command.size())) << "command packet " << commandPackets;
        ++commandPackets;
        if (commandPackets % command.size() != 0) {
            InstrumentRecvPacket ack = MakeInstrumentAck(s.code, U32At(w, 12), U32At(w, 16));
            InstrumentBuffer b(1024);
            ASSERT_TRUE(ack.encode(b));
            dr.ArriveIn(3, line(Bytes(b.data(), b.data() + b.size())));
            return;
        }
        dr.ArriveIn(5, line(packets.at(0)));
    };
    Parser parser;
    parser.status = c.status;
    const int code = d.Exchange(s, kTimeoutMs, parser.Parse());
    const Trace& run = d.runs.back();
    EXPECT_EQ(code, c.sends == 2 && c.status == LinkMachine::kReceiveData ? LinkMachine::kReceiveData : c.status)
        << KindsText(run.Kinds());
    EXPECT_EQ(commandPackets, command.size() * static_cast<std::size_t>(c.sends));
    EXPECT_EQ(asked, (packets.size() - 1) * static_cast<std::size_t>(c.sends));
    ASSERT_EQ(parser.seen.size(), static_cast<std::size_t>(c.sends));
    EXPECT_EQ(parser.seen.back().size(), packets.size());
    EXPECT_EQ(FieldsOf(parser.seen.back()), fields);
    EXPECT_EQ(FieldsOf(m.Reply()), fields);
    EXPECT_TRUE(m.Answered());
    EXPECT_FALSE(run.Has(Action::Quiet)) << KindsText(run.Kinds());
    EXPECT_FALSE(run.Has(Action::Reopen)) << KindsText(run.Kinds());
    EXPECT_EQ(d.Pending(), 0u);
    ExpectNoDeadlineBehind(run);
    // Each read waits at most the time-out from the event before it, and at
    // least the time-out from the last write's end (the instrument here
    // answers well within it).
    std::int64_t wrote = 0;
    for (std::size_t i = 0; i + 1 < run.steps.size(); ++i) {
        const Action& a = run.steps[i].action;
        if (a.kind == Action::Write) wrote = run.steps[i + 1].at;
        if (a.kind == Action::Read) {
            EXPECT_LE(a.until, run.steps[i].at + kTimeoutMs) << "action " << i;
            EXPECT_GE(a.until, wrote + kTimeoutMs) << "action " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LinkMachinePlain,
    ::testing::Values(PlainCase{"whole"}, PlainCase{"byte_by_byte", 10, 1000, 3, 1024, 1},
                      PlainCase{"three_reply_packets", 2500, 1000},
                      PlainCase{"three_reply_packets_byte_by_byte", 2100, 1000, 3, 1024, 1},
                      PlainCase{"command_of_four_packets", 10, 1000, 150, 64},
                      PlainCase{"empty_reply_fields", 0},
                      PlainCase{"stuffed", 40, 1000, 3, 1024, SIZE_MAX, true},
                      PlainCase{"stuffed_byte_by_byte", 40, 1000, 3, 1024, 1, true},
                      PlainCase{"stuffed_two_packets_in_pieces_of_3", 1500, 1000, 3, 1024, 3, true},
                      PlainCase{"a_warning_status", 10, 1000, 3, 1024, SIZE_MAX, false, 4},
                      PlainCase{"an_error_status", 10, 1000, 3, 1024, SIZE_MAX, false, -9981},
                      PlainCase{"a_reply_the_command_rejects", 10, 1000, 3, 1024, SIZE_MAX, false,
                                LinkMachine::kReceiveData, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ time

// A read answered TimedOut at its deadline: on a serial line the line is
// cleared and reopened with the exchange's time-out, on TCP the machine
// first probes for bytes (reopening where none wait); then the second
// attempt goes out, and a second time-out ends the exchange with -9986.
// Every deadline is taken from the now of the event that brought it, at
// any clock and any time-out.
struct TimeoutCase {
    const char* name;
    bool tcp;
    bool probe;
    std::vector<Action::Kind> between;  // from the first time-out to the second attempt's write
};
struct TimeoutParam {
    TimeoutCase line;
    std::int64_t start;
    std::int32_t timeoutMs;
};
void PrintTo(const TimeoutParam& p, std::ostream* os) {
    *os << p.line.name << " at " << p.start << ", " << p.timeoutMs << " ms";
}
class LinkMachineTimeout : public ::testing::TestWithParam<TimeoutParam> {};

TEST_P(LinkMachineTimeout, ASecondTimeOutEndsWithTheTimeOutCode) {
    const TimeoutParam& p = GetParam();
    LinkMachine m;
    m.SetTcp(p.line.tcp);
    Driver d(m, p.start);
    d.probe = p.line.probe;
    d.writeMs = 3;
    const Sending s = MakeSending("LOSG", 0, {}, true);
    const int code = d.Exchange(s, p.timeoutMs);
    const Trace& run = d.runs.back();
    const std::string kinds = KindsText(run.Kinds());
    EXPECT_EQ(code, LinkMachine::kTimeout) << kinds;
    EXPECT_EQ(LinkMachine::kTimeout, -9986);
    EXPECT_EQ(run.WritesOf(s.code), 2) << kinds;
    EXPECT_EQ(run.Writes(), std::vector<Bytes>(2, CommandPackets(s)[0]));
    EXPECT_FALSE(m.Answered());
    ExpectNoDeadlineBehind(run);

    // The first attempt: Waiting, Write, Read timed out, then `between`.
    std::vector<Action::Kind> expected = {Action::Waiting, Action::Write, Action::Read};
    expected.insert(expected.end(), p.line.between.begin(), p.line.between.end());
    ASSERT_GE(run.steps.size(), expected.size()) << kinds;
    const std::vector<Action::Kind> all = run.Kinds();
    const std::vector<Action::Kind> first(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(KindsText(first), KindsText(expected));
    // Deadlines: the write's from the beginning, the read's from the write.
    EXPECT_EQ(run.steps[1].action.until, p.start + p.timeoutMs);
    EXPECT_EQ(run.steps[2].at, p.start + 3);
    EXPECT_EQ(run.steps[2].action.until, p.start + 3 + p.timeoutMs);
    for (const Step& st : run.steps)
        if (st.action.kind == Action::Reopen) {
            EXPECT_EQ(st.action.quietMs, p.timeoutMs);
        }
    // The second attempt's write and read from their own events.
    std::size_t second = 0;
    for (std::size_t i = 0; i < run.steps.size(); ++i)
        if (run.steps[i].action.kind == Action::Write) second = i;
    EXPECT_EQ(run.steps[second].at, p.start + 3 + p.timeoutMs);
    EXPECT_EQ(run.steps[second].action.until, p.start + 3 + 2 * std::int64_t{p.timeoutMs});
    ASSERT_LT(second + 1, run.steps.size());
    EXPECT_EQ(run.steps[second + 1].action.kind, Action::Read);
    EXPECT_EQ(run.steps[second + 1].action.until, p.start + 6 + 2 * std::int64_t{p.timeoutMs});
    EXPECT_EQ(run.steps.back().at, p.start + 6 + 2 * std::int64_t{p.timeoutMs});
}

const TimeoutCase kTimeoutLines[] = {
    {"serial", false, false, {Action::Clear, Action::Reopen, Action::Waiting, Action::Write}},
    {"TCP_nothing_waits", true, false, {Action::Clear, Action::Probe, Action::Reopen, Action::Waiting, Action::Write}},
    {"TCP_the_probe_finds_bytes", true, true, {Action::Clear, Action::Probe, Action::Waiting, Action::Write}},
};
std::vector<TimeoutParam> TimeoutParams() {
    std::vector<TimeoutParam> out;
    for (const TimeoutCase& line : kTimeoutLines)
        for (const std::int64_t start : {std::int64_t{0}, std::int64_t{1} << 40})
            for (const std::int32_t t : {1, kTimeoutMs, 30000}) out.push_back({line, start, t});
    return out;
}
INSTANTIATE_TEST_SUITE_P(Lines, LinkMachineTimeout, ::testing::ValuesIn(TimeoutParams()), [](const auto& info) {
    return std::string(info.param.line.name) + "_at_" + std::to_string(info.param.start) + "_" +
           std::to_string(info.param.timeoutMs) + "ms";
});

// The second attempt answered: its reply ends the exchange; over TCP a
// reply that comes late, before the probe, answers the first sending and
// nothing is sent again.
TEST(LinkMachine, TheSecondAttemptsReplyEndsTheExchange) {
    for (const bool tcp : {false, true}) {
        SCOPED_TRACE(tcp ? "TCP" : "serial");
        LinkMachine m;
        m.SetTcp(tcp);
        Driver d(m);
        const Sending s = MakeSending("LOSG", 0, {}, true);
        d.onWrite = Instrument([](std::uint32_t, const Bytes&, int nth) {
            return nth == 0 ? std::vector<Bytes>{} : std::vector<Bytes>{Reply("LOSG", 0, Text("second"))};
        });
        EXPECT_EQ(d.Exchange(s), 0);
        EXPECT_EQ(FieldsOf(m.Reply()), Text("second"));
        EXPECT_EQ(d.runs.back().WritesOf(s.code), 2);
        ExpectNoDeadlineBehind(d.runs.back());
    }
    // Over TCP: the reply comes within the probe's short wait after the
    // deadline.
    LinkMachine m;
    m.SetTcp(true);
    Driver d(m);
    d.probeMs = 20;
    const Sending s = MakeSending("LATG", 0, {}, true);
    d.onWrite = [](Driver& dr, const Bytes&) { dr.ArriveIn(kTimeoutMs + 5, Reply("LATG", 0, Text("late"))); };
    EXPECT_EQ(d.Exchange(s), 0);
    const Trace& run = d.runs.back();
    EXPECT_EQ(FieldsOf(m.Reply()), Text("late"));
    EXPECT_EQ(run.WritesOf(s.code), 1) << KindsText(run.Kinds());
    EXPECT_TRUE(run.Has(Action::Probe));
    EXPECT_FALSE(run.Has(Action::Reopen)) << KindsText(run.Kinds());
    ExpectNoDeadlineBehind(run);
}

// What a failing transport ends the exchange with: a write that fails,
// -9990; a write that writes nothing, the time-out, after the second
// attempt; a read that fails, -9989; a reopening after a time-out that
// fails, -9989.  (On a serial line each packet is tried three times.)
struct FailureCase {
    const char* name;
    bool tcp;
    void (*set)(Driver&);
    int code;
    int writes;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
class LinkMachineFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LinkMachineFailures, EndWithTheirCode) {
    const FailureCase& c = GetParam();
    LinkMachine m;
    m.SetTcp(c.tcp);
    Driver d(m);
    c.set(d);
    EXPECT_EQ(d.Exchange(MakeSending("FALG", 0, {}, true)), c.code) << KindsText(d.runs.back().Kinds());
    EXPECT_EQ(static_cast<int>(d.runs.back().Writes().size()), c.writes) << KindsText(d.runs.back().Kinds());
    EXPECT_FALSE(m.Busy());
    ExpectNoDeadlineBehind(d.runs.back());
}

INSTANTIATE_TEST_SUITE_P(
    Transport, LinkMachineFailures,
    ::testing::Values(
        FailureCase{"write_fails_tcp", true, [](Driver& d) { d.writesFail = true; }, LinkMachine::kEncode, 1},
        FailureCase{"write_fails_serial", false, [](Driver& d) { d.writesFail = true; }, LinkMachine::kEncode, 3},
        FailureCase{"write_writes_nothing_tcp", true, [](Driver& d) { d.writesWriteNothing = true; },
                    LinkMachine::kTimeout, 2},
        FailureCase{"write_writes_nothing_serial", false, [](Driver& d) { d.writesWriteNothing = true; },
                    LinkMachine::kTimeout, 6},
        FailureCase{"read_fails", false, [](Driver& d) { d.readsFail = true; }, LinkMachine::kPortIo, 1},
        FailureCase{"read_fails_tcp", true, [](Driver& d) { d.readsFail = true; }, LinkMachine::kPortIo, 1},
        FailureCase{"reopening_fails", false, [](Driver& d) { d.reopenFails = true; }, LinkMachine::kPortIo, 1},
        FailureCase{"reopening_fails_tcp", true, [](Driver& d) { d.reopenFails = true; }, LinkMachine::kPortIo, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ bytes that are no reply

// Bytes no reply begins with: none of them printable, so no command code.
Bytes Noise(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(1 + (i * 37) % 29);
    return b;
}

// What the line brings ahead of the reply to the call's first sending, and
// what that costs: bytes that begin no reply and whole replies of other
// commands sent before are skipped; a reply of a command never sent, or of
// the command with another variant, and bytes that make no reply before
// the line falls quiet are the sending's answer, refused: the call sends
// again once the line is quiet (and, where the identity question is set,
// its reply is taken once the instrument has said who it is); the next call
// costs nothing more.
enum class Prior { None, OtherAnswered, OwedUnanswered };
struct SkipCase {
    const char* name;
    std::function<std::vector<Bytes>()> ahead;
    Prior prior = Prior::None;
    int sends = 1;              // the command's sendings
    int questions = 0;          // where the identity question is set (-1: any)
    bool ownFollows = true;     // the reply follows what comes ahead
    std::size_t piece = SIZE_MAX;
};
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }
struct SkipParam {
    SkipCase c;
    bool identity;
};
void PrintTo(const SkipParam& p, std::ostream* os) { *os << p.c.name << (p.identity ? ", asking" : ""); }
class LinkMachineSkips : public ::testing::TestWithParam<SkipParam> {};

TEST_P(LinkMachineSkips, TheCallEndsWithItsOwnReply) {
    const SkipCase& c = GetParam().c;
    const bool asking = GetParam().identity;
    LinkMachine m;
    if (asking) m.SetIdentity(MakeIdentity());
    Driver d(m);
    const Sending s = MakeSending("SKPG", 1, Text("q"), true);
    const Bytes own = Reply("SKPG", 1, Text("own"));
    if (c.prior == Prior::OtherAnswered) {
        d.onWrite = Instrument([](std::uint32_t, const Bytes&, int) {
            return std::vector<Bytes>{Reply("OTHG", 0, Text("o"))};
        });
        ASSERT_EQ(d.Exchange(MakeSending("OTHG", 0, {}, true)), 0);
    } else if (c.prior == Prior::OwedUnanswered) {
        d.onWrite = Instrument([](std::uint32_t code, const Bytes&, int) {
            return code == CodeOf(kWho) ? std::vector<Bytes>{Answer("ours")} : std::vector<Bytes>{};
        });
        ASSERT_EQ(d.Exchange(MakeSending("OWEG", 0, {}, true)), LinkMachine::kTimeout);
    }
    d.piece = c.piece;
    d.onWrite = Instrument([&](std::uint32_t code, const Bytes&, int nth) {
        if (code == CodeOf(kWho)) return std::vector<Bytes>{Answer("ours")};
        if (code != s.code) return std::vector<Bytes>{};
        if (nth > 0) return std::vector<Bytes>{own};
        std::vector<Bytes> first = c.ahead();
        if (c.ownFollows) first.push_back(own);
        return first;
    });
    EXPECT_EQ(d.Exchange(s), 0);
    const Trace& run = d.runs.back();
    const std::string kinds = KindsText(run.Kinds());
    EXPECT_EQ(FieldsOf(m.Reply()), Text("own")) << kinds;
    EXPECT_EQ(run.WritesOf(s.code), c.sends) << kinds;
    if (!asking || c.questions >= 0) {
        EXPECT_EQ(m.QuestionsAsked(), asking ? c.questions : 0) << kinds;
    }
    if (c.sends == 2) {
        // Once the line is quiet: a Quiet between the two sendings.
        std::vector<std::size_t> writes;
        for (std::size_t i = 0; i < run.steps.size(); ++i)
            if (run.steps[i].action.kind == Action::Write && U32At(run.steps[i].bytes, 0) == s.code)
                writes.push_back(i);
        ASSERT_EQ(writes.size(), 2u);
        bool quiet = false;
        for (std::size_t i = writes[0]; i < writes[1]; ++i) quiet = quiet || run.steps[i].action.kind == Action::Quiet;
        EXPECT_TRUE(quiet) << kinds;
    }
    ExpectNoDeadlineBehind(run);

    // The next call: its command, its reply, nothing more.
    d.piece = SIZE_MAX;
    d.onWrite = Instrument([](std::uint32_t, const Bytes&, int) {
        return std::vector<Bytes>{Reply("SKPG", 1, Text("next"))};
    });
    EXPECT_EQ(d.Exchange(MakeSending("SKPG", 1, Text("r"), true)), 0);
    EXPECT_EQ(FieldsOf(m.Reply()), Text("next"));
    EXPECT_EQ(KindsText(d.runs.back().Kinds()), "Waiting Write Read Read Done");
    EXPECT_EQ(m.QuestionsAsked(), 0);
}

const SkipCase kSkipCases[] = {
    {"noise_before", [] { return std::vector<Bytes>{Noise(57)}; }},
    {"noise_before_byte_by_byte", [] { return std::vector<Bytes>{Noise(57)}; }, Prior::None, 1, 0, true, 1},
    {"text_before", [] { return std::vector<Bytes>{Text("ERROR 12: this is no reply at all, TEXT TEXT 0123456789")}; }},
    {"noise_then_the_reply_arriving_apart", [] { return std::vector<Bytes>{Noise(5), Noise(40), Noise(3)}; }},
    {"a_reply_of_another_command_sent_before", [] { return std::vector<Bytes>{Reply("OTHG", 0, Text("copy"))}; },
     Prior::OtherAnswered},
    {"a_late_reply_of_an_unanswered_sending", [] { return std::vector<Bytes>{Reply("OWEG", 0, Text("late"))}; },
     Prior::OwedUnanswered, 1, 1},
    {"a_reply_of_a_command_never_sent", [] { return std::vector<Bytes>{Reply("NEVG", 0, Text("stray"))}; },
     Prior::None, 2, 1},
    {"the_command_with_another_variant", [] { return std::vector<Bytes>{Reply("SKPG", 9, Text("other"))}; },
     Prior::None, 2, 1},
    {"noise_alone", [] { return std::vector<Bytes>{Noise(45)}; }, Prior::None, 2, 1, false},
    {"a_reply_cut_short_then_noise", [] {
         const Bytes r = Reply("SKPG", 1, Text("own"));
         Bytes cut(r.begin(), r.begin() + 20);
         const Bytes n = Noise(30);
         cut.insert(cut.end(), n.begin(), n.end());
         return std::vector<Bytes>{cut};
     }, Prior::None, 2, 1, false},
};
std::vector<SkipParam> SkipParams() {
    std::vector<SkipParam> out;
    for (const SkipCase& c : kSkipCases)
        for (const bool identity : {false, true}) out.push_back({c, identity});
    return out;
}
INSTANTIATE_TEST_SUITE_P(Lines, LinkMachineSkips, ::testing::ValuesIn(SkipParams()), [](const auto& info) {
    return std::string(info.param.c.name) + (info.param.identity ? "_asking" : "");
});

// Bytes that make no reply right behind a reply: the next call's look at
// what waits drops them within its brief read, and its sending goes out.
TEST(LinkMachine, NoiseBehindAReplyCostsTheNextCallNoTimeOut) {
    LinkMachine m;
    Driver d(m);
    d.onWrite = Instrument([](std::uint32_t, const Bytes&, int nth) {
        if (nth == 0) return std::vector<Bytes>{Reply("NXTG", 0, Text("one")), Noise(23)};
        return std::vector<Bytes>{Reply("NXTG", 0, Text("two"))};
    });
    EXPECT_EQ(d.Exchange(MakeSending("NXTG", 0, Text("1"), true)), 0);
    EXPECT_EQ(FieldsOf(m.Reply()), Text("one"));
    d.now += 100;  // (the noise has come by the next call)
    const std::int64_t begin = d.now;
    EXPECT_EQ(d.Exchange(MakeSending("NXTG", 0, Text("2"), true)), 0);
    const Trace& run = d.runs.back();
    EXPECT_EQ(FieldsOf(m.Reply()), Text("two"));
    EXPECT_EQ(run.WritesOf(CodeOf("NXTG")), 1);
    // The noise cost at most the brief read of what waits, no time-out.
    EXPECT_LE(run.steps.back().at - begin, LinkMachine::kWaitingReadMs + 10) << KindsText(run.Kinds());
    ExpectNoDeadlineBehind(run);
}

// ------------------------------------------------------------------ the closing bound

// After CloseWithin(bound): the first exchange drops what the line holds,
// none looks at what waits; no deadline lies past the bound from the first
// one's beginning; a time-out is not retried (no probe, no reopening); and
// an exchange begun once the bound is over, or once one went unanswered,
// ends at once with the time-out, having done nothing.
struct ClosingCase {
    const char* name;
    bool tcp;
    std::int32_t boundMs;
    std::int32_t timeoutMs;
    // The calls, each begun `gapMs` after the one before ended: the first
    // answered after `answerMs` (-1: unanswered), the others as `later`.
    std::int64_t answerMs;
    std::int64_t gapMs;
    std::vector<std::int64_t> later;
    std::vector<int> codes;  // of every call
    std::vector<int> writes; // of every call
};
void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.name; }
class LinkMachineClosing : public ::testing::TestWithParam<ClosingCase> {};

TEST_P(LinkMachineClosing, NoDeadlinePastTheBoundAndNoRetry) {
    const ClosingCase& c = GetParam();
    LinkMachine m;
    m.SetTcp(c.tcp);
    m.SetIdentity(MakeIdentity());
    Driver d(m);
    d.probe = true;  // (a probe would find bytes: none is made)
    // The late reply of an exchange cut short, already there.
    d.Arrive(Reply("CLSS", 0, Text("late")), d.now);
    m.CloseWithin(c.boundMs);
    const std::int64_t start = d.now;
    const std::int64_t bound = start + c.boundMs;
    std::vector<std::int64_t> answers = {c.answerMs};
    answers.insert(answers.end(), c.later.begin(), c.later.end());
    ASSERT_EQ(answers.size(), c.codes.size());
    for (std::size_t k = 0; k < answers.size(); ++k) {
        SCOPED_TRACE("call " + std::to_string(k));
        const std::int64_t after = answers[k];
        d.onWrite = [after, k](Driver& dr, const Bytes&) {
            if (after >= 0) dr.ArriveIn(after, Reply("CLSS", 0, Text("closed " + std::to_string(k))));
        };
        const int code = d.Exchange(MakeSending("CLSS", 0, Text(std::to_string(k)), false), c.timeoutMs);
        const Trace& run = d.runs.back();
        const std::string kinds = KindsText(run.Kinds());
        EXPECT_EQ(code, c.codes[k]) << kinds;
        EXPECT_EQ(static_cast<int>(run.Writes().size()), c.writes[k]) << kinds;
        if (code == 0) {
            EXPECT_EQ(FieldsOf(m.Reply()), Text("closed " + std::to_string(k)));
        }
        EXPECT_FALSE(run.Has(Action::Probe)) << kinds;
        EXPECT_FALSE(run.Has(Action::Reopen)) << kinds;
        EXPECT_FALSE(run.Has(Action::Waiting)) << kinds;
        EXPECT_EQ(m.QuestionsAsked(), 0) << kinds;
        // (The first drops what the line holds: a late reply of an exchange
        // cut short.  One that sends nothing ends at once: Begin's answer
        // is Done, after that drop for the first.)
        if (k == 0) {
            EXPECT_EQ(run.steps.front().action.kind, Action::Clear) << kinds;
        }
        if (c.writes[k] == 0) {
            EXPECT_EQ(run.steps.size(), k == 0 ? 2u : 1u) << "ends at once: " << kinds;
        }
        for (const Step& st : run.steps)
            if (st.action.kind == Action::Read || st.action.kind == Action::Write || st.action.kind == Action::Quiet) {
                EXPECT_LE(st.action.until, bound) << KindName(st.action.kind) << " in " << kinds;
            }
        EXPECT_LE(run.steps.back().at, std::max(bound, run.begin)) << kinds;
        d.now += c.gapMs;
    }
}

constexpr int kT = LinkMachine::kTimeout;
INSTANTIATE_TEST_SUITE_P(
    Bounds, LinkMachineClosing,
    ::testing::Values(
        // The time-out reaches past the bound: each call waits what is left.
        ClosingCase{"answered_then_cut_by_the_bound", false, 300, 1000, 100, 0, {-1, 5}, {0, kT, kT}, {1, 1, 0}},
        ClosingCase{"answered_then_cut_by_the_bound_tcp", true, 300, 1000, 100, 0, {-1, 5}, {0, kT, kT}, {1, 1, 0}},
        // One unanswered within the bound: none begins after it.
        ClosingCase{"unanswered_within_the_bound", false, 5000, 100, -1, 0, {5, 5}, {kT, kT, kT}, {1, 0, 0}},
        ClosingCase{"unanswered_within_the_bound_tcp", true, 5000, 100, -1, 0, {5}, {kT, kT}, {1, 0}},
        // Answered each, the bound over before the third begins.
        ClosingCase{"begun_after_the_bound", false, 300, 1000, 50, 100, {50, 5}, {0, 0, kT}, {1, 1, 0}},
        // A bound of nothing: no call sends anything.
        ClosingCase{"a_bound_of_0", false, 0, 1000, 5, 0, {5}, {kT, kT}, {0, 0}},
        // Every call answered within it: no cost.
        ClosingCase{"all_within", false, 2000, 500, 5, 10, {5, 5, 5}, {0, 0, 0, 0}, {1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bound is the same at every clock: where the clock at the first
// closing exchange plus the bound is 0 (CloseWithin(0) at clock 0, or a
// bound of 300 from clock -300), it sends nothing and ends at once as at
// any other time, and so does every closing exchange after it: the bound
// runs from the first one alone.
TEST(LinkMachine, TheClosingBoundHoldsAtEveryClock) {
    for (const std::int64_t start : {std::int64_t{0}, std::int64_t{-300}, std::int64_t{1000}}) {
        for (const std::int32_t bound : {0, 300}) {
            SCOPED_TRACE("clock " + std::to_string(start) + ", bound " + std::to_string(bound));
            LinkMachine m;
            Driver d(m, start);
            m.CloseWithin(bound);
            const int code = d.Exchange(MakeSending("CLSS", 0, {}, false), 1000);
            const Trace& run = d.runs.back();
            EXPECT_EQ(code, kT) << KindsText(run.Kinds());
            EXPECT_EQ(run.Writes().size(), bound == 0 ? 0u : 1u) << KindsText(run.Kinds());
            EXPECT_EQ(run.steps.back().at, start + bound) << KindsText(run.Kinds());
            // The next closing exchange, once the bound is over: Begin's
            // answer is Done, nothing dropped, nothing sent.
            d.now += 10;
            EXPECT_EQ(d.Exchange(MakeSending("CLSS", 0, {}, false), 1000), kT);
            EXPECT_EQ(KindsText(d.runs.back().Kinds()), "Done");
        }
    }
}

// A reply refused in the closing: the retry waits for the quiet within the
// bound, and goes out only while the bound lasts.
TEST(LinkMachine, ARefusedReplyInTheClosingStaysWithinTheBound) {
    LinkMachine m;
    Driver d(m);
    m.CloseWithin(400);
    d.onWrite = Instrument([](std::uint32_t, const Bytes&, int nth) {
        if (nth == 0) return std::vector<Bytes>{Reply("NEVG", 0, Text("stray"))};
        return std::vector<Bytes>{Reply("CLSS", 0, Text("second"))};
    });
    EXPECT_EQ(d.Exchange(MakeSending("CLSS", 0, {}, false), 1000), 0);
    const Trace& run = d.runs.back();
    EXPECT_EQ(FieldsOf(m.Reply()), Text("second"));
    EXPECT_EQ(run.WritesOf(CodeOf("CLSS")), 2) << KindsText(run.Kinds());
    EXPECT_TRUE(run.Has(Action::Quiet));
    for (const Step& st : run.steps)
        if (st.action.kind == Action::Read || st.action.kind == Action::Write || st.action.kind == Action::Quiet) {
            EXPECT_LE(st.action.until, run.begin + 400) << KindsText(run.Kinds());
        }
}

// ------------------------------------------------------------------ giving an exchange up

// The exchange that walks most of the machine's steps: over TCP with the
// identity question set, its first sending unanswered, the probe finding
// nothing, the reopening, the question, the sending again and a reply of
// two packets.
struct LongExchange {
    static Sending Command() { return MakeSending("ABTG", 0, Text("x"), true); }
    static void Set(LinkMachine& m) {
        m.SetTcp(true);
        m.SetIdentity(MakeIdentity());
    }
    static std::function<void(Driver&, const Bytes&)> Line() {
        const std::vector<Bytes> reply = ReplyPackets("ABTG", 0, Bytes(1500, 0x42), 1000);
        return [reply, sent = 0](Driver& d, const Bytes& w) mutable {
            const std::uint32_t code = U32At(w, 0);
            if (code == CodeOf(kWho)) return d.ArriveIn(5, Answer("ours"));
            if (U32At(w, 12) >= 2) return d.ArriveIn(3, reply.at(1));  // the host asks for the second packet
            if (sent++ > 0) d.ArriveIn(5, reply.at(0));
        };
    }
};

// Given up after any number of its actions, the machine is ready for the
// next exchange: not busy, nothing of the input left (no bytes refused, no
// quiet waited for), and the next exchange ends with its own reply.
TEST(LinkMachine, AnExchangeGivenUpAnywhereLeavesTheMachineReady) {
    std::size_t steps = 0;
    {
        LinkMachine m;
        LongExchange::Set(m);
        Driver d(m);
        d.onWrite = LongExchange::Line();
        ASSERT_EQ(d.Exchange(LongExchange::Command()), 0);
        steps = d.runs.back().steps.size();
        const std::string kinds = KindsText(d.runs.back().Kinds());
        ASSERT_TRUE(d.runs.back().Has(Action::Reopen)) << kinds;
        ASSERT_GE(m.QuestionsAsked(), 1) << kinds;
        ASSERT_GE(steps, 12u) << kinds;
    }
    for (std::size_t n = 0; n + 1 < steps; ++n) {
        SCOPED_TRACE("given up after " + std::to_string(n) + " actions");
        LinkMachine m;
        LongExchange::Set(m);
        Driver d(m);
        d.onWrite = LongExchange::Line();
        d.ExchangeAndAbort(LongExchange::Command(), n);
        EXPECT_FALSE(m.Busy());
        // (What the line still had to bring of the exchange given up is
        // gone: the next exchange meets its own bytes alone.)
        Driver next(m, d.now + 1000);
        next.onWrite = Instrument([](std::uint32_t code, const Bytes&, int) {
            if (code == CodeOf(kWho)) return std::vector<Bytes>{Answer("ours")};
            return std::vector<Bytes>{Reply("NXTG", 0, Text("next"))};
        });
        EXPECT_EQ(next.Exchange(MakeSending("NXTG", 0, {}, true)), 0);
        const Trace& run = next.runs.back();
        EXPECT_EQ(FieldsOf(m.Reply()), Text("next"));
        EXPECT_FALSE(run.Has(Action::Quiet)) << KindsText(run.Kinds());
        EXPECT_FALSE(run.Has(Action::Reopen)) << KindsText(run.Kinds());
        EXPECT_EQ(run.WritesOf(CodeOf("NXTG")), 1) << KindsText(run.Kinds());
        ExpectNoDeadlineBehind(run);
    }
}

// Given up halfway through a reply of the command the next exchange sends
// too: the half read is dropped, and the next exchange's reply is read from
// its first byte.
TEST(LinkMachine, AReplyHalfReadWhenGivenUpIsDropped) {
    for (const std::size_t half : {std::size_t{4}, std::size_t{20}, std::size_t{33}}) {
        SCOPED_TRACE(std::to_string(half) + " bytes read");
        LinkMachine m;
        Driver d(m);
        d.piece = half;
        const Bytes first = Reply("HLFG", 0, Text("first reply"));
        d.onWrite = [&](Driver& dr, const Bytes&) { dr.ArriveIn(5, first); };
        // The look at what waits, the write and the first read done: given
        // up with the next read pending.
        d.ExchangeAndAbort(MakeSending("HLFG", 0, Text("1"), true), 3);
        ASSERT_EQ(d.runs.back().steps.back().action.kind, Action::Read);
        Driver next(m, d.now);
        next.onWrite = [](Driver& dr, const Bytes&) { dr.ArriveIn(5, Reply("HLFG", 0, Text("second"))); };
        EXPECT_EQ(next.Exchange(MakeSending("HLFG", 0, Text("2"), true)), 0);
        EXPECT_EQ(FieldsOf(m.Reply()), Text("second"));
        EXPECT_EQ(KindsText(next.runs.back().Kinds()), "Waiting Write Read Read Done");
    }
}

// The sending of an exchange given up after its write went out unanswered:
// its late reply, coming after the next sending of its command, is that
// sending's, not the next one's (the machine keeps what it sent without
// hearing an answer).  That holds by what is owed alone, with the question
// after a time-out switched off too.
TEST(LinkMachine, TheLateReplyOfAnExchangeGivenUpIsNotTheNextOnes) {
    for (const bool askAfterTimeout : {true, false}) {
        SCOPED_TRACE(askAfterTimeout ? "asking after a time-out" : "told by what is owed alone");
        LinkMachine m;
        m.SetIdentity(MakeIdentity());
        LinkMachine::Rules rules;
        rules.askAfterTimeout = askAfterTimeout;
        m.SetRules(rules);
        Driver d(m);
        d.onWrite = [](Driver&, const Bytes&) {};
        d.ExchangeAndAbort(MakeSending("GUPG", 0, Text("x"), true), 2);  // Waiting, Write: given up in the read
        d.onWrite = Instrument([](std::uint32_t code, const Bytes&, int nth) {
            if (code == CodeOf(kWho)) return std::vector<Bytes>{Answer("ours")};
            if (nth == 0)
                return std::vector<Bytes>{Reply("GUPG", 0, Text("answer of x")), Reply("GUPG", 0, Text("answer of y"))};
            return std::vector<Bytes>{Reply("GUPG", 0, Text("answer of y"))};
        });
        EXPECT_EQ(d.Exchange(MakeSending("GUPG", 0, Text("y"), true)), 0);
        EXPECT_EQ(FieldsOf(m.Reply()), Text("answer of y")) << KindsText(d.runs.back().Kinds());
    }
}

// A new connection (NewConnection, at Open) keeps nothing of the last
// one's input.  Here a reply's start whose size runs past the reply behind
// it is read to its claimed end, the reply found inside it and taken, and
// the noise after that reply stays read: on the new connection the next
// exchange meets its own bytes alone (no look at them, no quiet waited
// for).
TEST(LinkMachine, ANewConnectionForgetsTheInputOfTheLastOne) {
    LinkMachine m;
    Driver d(m);
    const Bytes own = Reply("SKPG", 1, Text("own"));
    const Bytes big = Reply("SKPG", 1, Bytes(own.size() + 36, 'z'));
    const std::size_t header = big.size() - 4 - (own.size() + 40);  // (its payload: the variant and the fields)
    Bytes line(big.begin(), big.begin() + static_cast<std::ptrdiff_t>(header));
    const Bytes noise = Noise(40);
    line.insert(line.end(), own.begin(), own.end());
    line.insert(line.end(), noise.begin(), noise.end());
    line.insert(line.end(), big.end() - 4, big.end());
    ASSERT_EQ(line.size(), big.size());
    d.onWrite = [&](Driver& dr, const Bytes&) { dr.ArriveIn(5, line); };
    ASSERT_EQ(d.Exchange(MakeSending("SKPG", 1, Text("q"), true)), 0);
    ASSERT_EQ(FieldsOf(m.Reply()), Text("own")) << KindsText(d.runs.back().Kinds());

    m.NewConnection();
    d.now += 100;
    d.onWrite = [](Driver& dr, const Bytes&) { dr.ArriveIn(5, Reply("SKPG", 1, Text("next"))); };
    EXPECT_EQ(d.Exchange(MakeSending("SKPG", 1, Text("r"), true)), 0);
    EXPECT_EQ(FieldsOf(m.Reply()), Text("next"));
    EXPECT_EQ(KindsText(d.runs.back().Kinds()), "Waiting Write Read Read Done");
}


// ------------------------------------------------------------------ the rule of evidence

// Calls in a row, each with the reply the instrument gives every sending of
// it: a reply is taken at once where it cannot be another sending's (fresh
// bytes with nothing of its command owed, or a read's last answer with no
// write since); otherwise the identity question tells it, and a read whose
// reply was heard before is sent again beside the question.  Every call
// ends with its own reply.
struct Call {
    const char* code;
    std::string fields;
    bool reads;
    std::string answer;  // the fields of the instrument's reply to each sending
    int lost = 0;        // its first sendings that go unanswered
    int ahead = -1;      // ahead of the first reply, a copy of call n's reply (a replay, or its late reply)
    bool aheadOfAnswer = false;  // ahead of the first identity answer instead
    // Expected: the code, the identity questions and the command's
    // sendings (-1: any).
    int result = 0;
    int questions = 0;
    int sends = 1;
    bool constant = false;  // a read of the instrument's own description
};
struct EvidenceCase {
    const char* name;
    bool tcp;
    std::vector<Call> calls;
    bool askAfterTimeout = true;  // the rule's part (off: the other parts alone tell the replies)
};
void PrintTo(const EvidenceCase& c, std::ostream* os) { *os << c.name; }

Bytes ReplyOf(const Call& c) { return Reply(c.code, 0, Text(c.answer)); }

// Runs the calls on `m` through `d`, checking each.
void RunCalls(LinkMachine& m, Driver& d, const std::vector<Call>& calls, const std::string& who = "ours") {
    for (std::size_t k = 0; k < calls.size(); ++k) {
        const Call& c = calls[k];
        SCOPED_TRACE("call " + std::to_string(k) + " (" + c.code + " " + c.fields + ")");
        Sending s = MakeSending(c.code, 0, Text(c.fields), c.reads);
        s.constant = c.constant;
        d.onWrite = Instrument([&](std::uint32_t code, const Bytes&, int nth) {
            std::vector<Bytes> out;
            const bool ahead = c.ahead >= 0 && nth == (c.aheadOfAnswer ? 0 : c.lost);
            if (ahead && c.aheadOfAnswer == (code == CodeOf(kWho)))
                out.push_back(ReplyOf(calls[static_cast<std::size_t>(c.ahead)]));
            if (code == CodeOf(kWho)) {
                out.push_back(Answer(who));
                return out;
            }
            if (code != s.code || nth < c.lost) return out;
            out.push_back(ReplyOf(c));
            return out;
        });
        const int code = d.Exchange(s);
        const Trace& run = d.runs.back();
        const std::string kinds = KindsText(run.Kinds());
        EXPECT_EQ(code, c.result) << kinds;
        if (c.result == 0) {
            EXPECT_EQ(FieldsOf(m.Reply()), Text(c.answer)) << kinds;
        }
        if (c.questions >= 0) {
            EXPECT_EQ(m.QuestionsAsked(), c.questions) << kinds;
        }
        EXPECT_EQ(run.WritesOf(CodeOf(kWho)), m.QuestionsAsked()) << kinds;
        if (c.sends >= 0) {
            EXPECT_EQ(run.WritesOf(s.code), c.sends) << kinds;
        }
        // Over TCP a reopened connection asks who is there before anything
        // else goes there.
        for (std::size_t i = 0; i < run.steps.size(); ++i) {
            if (run.steps[i].action.kind != Action::Reopen) continue;
            for (std::size_t j = i + 1; j < run.steps.size(); ++j)
                if (run.steps[j].action.kind == Action::Write) {
                    EXPECT_EQ(U32At(run.steps[j].bytes, 0), m.Tcp() ? CodeOf(kWho) : s.code)
                        << "the first write after a reopening, in " << kinds;
                    break;
                }
        }
        ExpectNoDeadlineBehind(run);
        d.now += 10;
    }
}

class LinkMachineEvidence : public ::testing::TestWithParam<EvidenceCase> {
protected:
    static void SetUp(LinkMachine& m, const EvidenceCase& c) {
        m.SetTcp(c.tcp);
        m.SetIdentity(MakeIdentity());
        LinkMachine::Rules rules;
        rules.askAfterTimeout = c.askAfterTimeout;
        m.SetRules(rules);
    }
};

TEST_P(LinkMachineEvidence, EveryCallEndsWithItsOwnReply) {
    const EvidenceCase& c = GetParam();
    LinkMachine m;
    SetUp(m, c);
    Driver d(m);
    RunCalls(m, d, c.calls);
}

// Given the same events, the same decisions: each run's events, fed to a
// fresh machine, bring the very same actions.
TEST_P(LinkMachineEvidence, TheSameEventsBringTheSameActions) {
    const EvidenceCase& c = GetParam();
    LinkMachine m;
    SetUp(m, c);
    Driver d(m);
    RunCalls(m, d, c.calls);

    LinkMachine again;
    SetUp(again, c);
    const auto same = [](const Action& a, const Step& want) {
        return a.kind == want.action.kind && a.size == want.action.size && a.want == want.action.want &&
               a.until == want.action.until && a.quietMs == want.action.quietMs && a.code == want.action.code &&
               (a.kind != Action::Write || Bytes(a.bytes, a.bytes + a.size) == want.bytes);
    };
    for (std::size_t k = 0; k < d.runs.size(); ++k) {
        const Trace& run = d.runs[k];
        Parser accept;
        Action a = again.Begin(run.sending, run.timeoutMs, accept.Parse(), run.begin);
        ASSERT_TRUE(same(a, run.steps[0])) << "call " << k << ", action 0";
        for (std::size_t i = 0; i < run.fed.size(); ++i) {
            Event e = run.fed[i].event;
            e.bytes = run.fed[i].bytes.data();
            a = again.Feed(e);
            ASSERT_TRUE(same(a, run.steps[i + 1])) << "call " << k << ", action " << i + 1 << " of "
                                                   << KindsText(run.Kinds());
        }
        EXPECT_EQ(JoinPayloads(again.Reply()), run.reply) << "call " << k;
        EXPECT_EQ(again.QuestionsAsked(), run.questions) << "call " << k;
    }
}

// Reads of other commands, each answered with fresh bytes: the replies
// that pass between a reply and its next showing.
std::vector<Call> Others(int n) {
    std::vector<Call> out;
    for (int i = 0; i < n; ++i) out.push_back(Call{"OTHG", std::to_string(i), true, "other " + std::to_string(i)});
    return out;
}
std::vector<Call> SixteenOthers() { return Others(16); }
std::vector<Call> Concat(std::vector<std::vector<Call>> parts) {
    std::vector<Call> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const Call kReadX{"REDG", "x", true, "value x"};
const Call kReadY{"REDG", "y", true, "value y"};
const Call kWrite{"SETS", "w", false, ""};
const Call kOther{"OTHG", "o", true, "other o"};
const Call kThird{"THRG", "t", true, "third t"};
Call Description() {
    Call c{"DSCG", "", true, "the description"};
    c.constant = true;
    return c;
}
Call With(Call c, int questions, int sends, int lost = 0, int ahead = -1, int result = 0) {
    c.questions = questions;
    c.sends = sends;
    c.lost = lost;
    c.ahead = ahead;
    c.result = result;
    return c;
}

Call AheadOfTheAnswer(Call c) {
    c.aheadOfAnswer = true;
    return c;
}

std::vector<EvidenceCase> EvidenceCases() {
    std::vector<EvidenceCase> out = {
        {"a_fresh_reply_is_taken_at_once", false, {kReadX}},
        // A read repeated costs its own exchange alone.
        {"a_read_repeated_with_no_write_between", false, {kReadX, kReadX, kReadX}},
        // After a write the same answer may be an old one: told by the
        // question, the read sent again beside it (twice: its answer was
        // taken for these fields a few replies before, then a write).
        {"a_read_repeated_after_a_write", false, {kReadX, kWrite, With(kReadX, 1, 3)}},
        // Taken longer ago: sent once more.
        {"a_read_repeated_long_after", false,
         Concat({{kReadX}, SixteenOthers(), {kWrite, With(kReadX, 1, 2)}})},
        // The edge of "a few replies before": fifteen replies heard since it
        // was taken (fourteen others and the write's) are a few, sixteen
        // are not.
        {"a_read_repeated_fifteen_replies_after", false,
         Concat({{kReadX}, Others(14), {kWrite, With(kReadX, 1, 3)}})},
        {"a_read_repeated_sixteen_replies_after", false,
         Concat({{kReadX}, Others(15), {kWrite, With(kReadX, 1, 2)}})},
        // A read of the description, whatever was written since: its
        // answer taken before a write is its own as before, so after a
        // time-out it goes once more beside the question, not twice.
        {"a_description_read_after_a_write_and_a_time_out", false,
         {Description(), kWrite, With(Description(), 1, 3, 1)}},
        // Its sendings owed across writes that went unanswered: their late
        // answer would be this one's too, and the reply it had last,
        // answered alike to its sending beside the question, is taken.
        {"a_description_read_owed_across_a_write", false,
         {Description(), With(Description(), 0, 2, 2, -1, kT), With(kWrite, 0, 2, 2, -1, kT),
          With(Description(), 1, 2)}},
        // A replay of another fields' answer ahead of the reply: the call
        // takes its own.
        {"a_replay_of_another_answer_ahead", false, {kReadX, With(kReadY, 1, 3, 0, 0)}},
        {"a_replay_of_another_answer_ahead_tcp", true, {kReadX, With(kReadY, 1, 3, 0, 0)}},
        // A write's reply is the status every write of its command answers:
        // told by the question, taken, not sent again.
        {"a_write_repeated", false, {kWrite, With(Call{"SETS", "v", false, ""}, 1, 1)}},
        // After a time-out the next reply is taken once the instrument has
        // said who it is; over TCP the reopened connection asks first.
        {"a_time_out_then_the_reply", false, {With(kReadX, 1, 2, 1)}},
        {"a_time_out_then_the_reply_tcp", true, {With(kReadX, 1, 2, 1)}},
        // A write too: the reply to its second sending may be the first's,
        // which is as much its own.
        {"a_write_after_a_time_out", false, {With(kWrite, 1, 2, 1)}},
        // A sending left unanswered: its late reply, ahead of the next
        // sending's of its command with other fields, is not that one's.
        {"the_late_reply_of_an_unanswered_read", false,
         {With(kReadX, 0, 2, 2, -1, kT), With(kReadY, -1, -1, 0, 0)}},
        // (Over TCP the reopened connection carries no late reply but
        // through a bridge, which delivers it ahead of the answer to the
        // question the reopening asks first.)
        {"the_late_reply_of_an_unanswered_read_tcp", true,
         {With(kReadX, -1, 2, 2, -1, kT), AheadOfTheAnswer(With(kReadY, 1, 1, 0, 0))}},
        // (Told by the sendings owed alone, where a time-out does not make
        // the next reply asked about.)
        {"the_late_reply_of_an_unanswered_read_told_by_what_is_owed", false,
         {With(kReadX, 0, 2, 2, -1, kT), With(kReadY, -1, -1, 0, 0)}, false},
        // And after it everything is told again: a read repeated costs
        // nothing more.
        {"after_the_late_reply_a_repeated_read_costs_nothing", false,
         {With(kReadX, 0, 2, 2, -1, kT), With(kReadY, -1, -1, 0, 0), kReadY}},
        // A late reply settles its sending and every one sent before it
        // (the instrument answers in order): after the late reply of the
        // second of two unanswered reads, ahead of a third command's, the
        // first read's command is owed nothing, and its next read with other
        // fields is taken at once.
        {"a_late_reply_settles_the_sendings_before_it", false,
         {With(kReadX, 0, 2, 2, -1, kT), With(kOther, 0, 2, 2, -1, kT), With(kThird, 0, 1, 0, 1), kReadY},
         false},
    };
    return out;
}
INSTANTIATE_TEST_SUITE_P(Rules, LinkMachineEvidence, ::testing::ValuesIn(EvidenceCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// An answer that names another instrument closes the link: the machine
// asks the first question's name, closes the transport and ends with
// -9989; the name is told (Other) and handed to Identity::name before the
// close.
TEST(LinkMachine, AnotherInstrumentAnsweringClosesTheLink) {
    for (const bool tcp : {false, true}) {
        SCOPED_TRACE(tcp ? "TCP" : "serial");
        LinkMachine m;
        m.SetTcp(tcp);
        std::vector<std::string> named;
        Driver d(m);
        int closesAtName = -1;
        LinkMachine::Identity id = MakeIdentity();
        id.name = [&](const Packets& answer) {
            const Bytes f = FieldsOf(answer);
            named.emplace_back(f.begin(), f.end());
            closesAtName = d.closes;
        };
        m.SetIdentity(id);
        RunCalls(m, d, {With(kReadX, 1, -1, 1, -1, LinkMachine::kPortIo)}, "theirs");
        EXPECT_EQ(m.Other(), "theirs");
        EXPECT_EQ(d.closes, 1);
        EXPECT_EQ(closesAtName, 0) << "named before the close";
        EXPECT_EQ(named, std::vector<std::string>{"theirs"});
        EXPECT_TRUE(d.runs.back().Has(Action::Close));
    }
}

// Where a reply came whole before the question's answer, a damaged one
// beside it (its checksum fails, the line quiet after it) is no candidate:
// a write told by the question takes its whole reply, sent once.
TEST(LinkMachine, ADamagedReplyBesideAWholeOneIsNoCandidate) {
    LinkMachine m;
    m.SetIdentity(MakeIdentity());
    Driver d(m);
    const Sending write = MakeSending("SETS", 0, Text("w"), false);
    const Bytes status = Reply("SETS", 0, {});
    Bytes damaged = status;
    damaged.back() ^= 0x5A;
    d.onWrite = [&](Driver& dr, const Bytes& w) {
        if (U32At(w, 0) != CodeOf(kWho)) return dr.ArriveIn(5, status);
        dr.ArriveIn(5, damaged);
        dr.ArriveIn(200, Answer("ours"));
    };
    ASSERT_EQ(d.Exchange(write), 0);
    // The same status again: told by the question, the damaged copy before
    // its answer.
    EXPECT_EQ(d.Exchange(write), 0) << KindsText(d.runs.back().Kinds());
    EXPECT_EQ(m.QuestionsAsked(), 1) << KindsText(d.runs.back().Kinds());
    EXPECT_EQ(d.runs.back().WritesOf(write.code), 1) << KindsText(d.runs.back().Kinds());
    EXPECT_EQ(FieldsOf(m.Reply()), Bytes{}) << KindsText(d.runs.back().Kinds());
}

// Copies of a reply that keep coming, behind a question the instrument
// leaves unanswered, do not hold the call: the question's look waits its
// time beyond the sendings it tells apart, not beyond every copy, and the
// call ends with the time-out well before the copies stop (here a copy
// every 500 ms for 20 s, after the first sending went unanswered).
TEST(LinkMachine, CopiesOfTheReplyDoNotHoldTheQuestionsLookOpen) {
    LinkMachine m;
    m.SetIdentity(MakeIdentity());
    Driver d(m);
    const Bytes reply = Reply("REDG", 0, Text("value x"));
    int sent = 0;
    d.onWrite = [&](Driver& dr, const Bytes& w) {
        if (U32At(w, 0) != CodeOf("REDG") || sent++ == 0) return;  // (the first: the time-out; the question: unanswered)
        for (std::int64_t k = 0; k < 40; ++k) dr.ArriveIn(5 + 500 * k, reply);
    };
    const std::int32_t timeoutMs = 5000;
    EXPECT_EQ(d.Exchange(MakeSending("REDG", 0, Text("x"), true), timeoutMs), kT);
    const Trace& run = d.runs.back();
    EXPECT_EQ(m.QuestionsAsked(), 1) << KindsText(run.Kinds());
    EXPECT_LE(run.steps.back().at - run.begin, timeoutMs + 3 * LinkMachine::kQuestionMs) << KindsText(run.Kinds());
}

// An identity answer that waited on the line before the question was
// written (a late answer to an earlier question, or a copy) is no answer to
// it, where the question follows a time-out and where the question that
// names the instrument is asked alone after replies unlike each other:
// the instrument there now answers as another, and the link closes.
TEST(LinkMachine, AnIdentityAnswerThatWaitedBeforeTheQuestionIsNoAnswerToIt) {
    {
        SCOPED_TRACE("the question after a time-out");
        LinkMachine m;
        m.SetIdentity(MakeIdentity());
        Driver d(m);
        d.onWrite = Instrument([](std::uint32_t code, const Bytes&, int nth) {
            if (code == CodeOf(kWho)) return std::vector<Bytes>{Answer("theirs")};
            if (nth == 0) return std::vector<Bytes>{};  // (the time-out)
            // The reply, and right behind it an answer of "ours".
            return std::vector<Bytes>{Joined({Reply("REDG", 0, Text("their value")), Answer("ours")})};
        });
        EXPECT_EQ(d.Exchange(MakeSending("REDG", 0, Text("x"), true)), LinkMachine::kPortIo)
            << KindsText(d.runs.back().Kinds());
        EXPECT_EQ(m.Other(), "theirs");
        EXPECT_EQ(d.closes, 1);
    }
    {
        SCOPED_TRACE("the question that names the instrument, asked alone");
        // Two questions in turn: the first names the instrument, the second
        // (a version) is answered alike by every instrument.
        LinkMachine m;
        LinkMachine::Identity id = MakeIdentity();
        id.questions.push_back(MakeSending("VERG", 0, {}, true));
        id.other = [](std::size_t turn, const Packets& answer) -> std::string {
            if (turn != 0) return std::string();
            const Bytes f = FieldsOf(answer);
            const std::string name(f.begin(), f.end());
            return name == "ours" ? std::string() : name;
        };
        m.SetIdentity(id);
        Driver d(m);
        const Sending read = MakeSending("REDG", 0, Text("x"), true);
        const Sending write = MakeSending("SETS", 0, Text("w"), false);
        const auto answering = [&d](std::vector<Bytes> readReplies, std::vector<Bytes> who, Bytes version = {}) {
            d.onWrite = Instrument([=](std::uint32_t code, const Bytes&, int nth) {
                if (code == CodeOf(kWho)) return std::vector<Bytes>{who.at(static_cast<std::size_t>(nth))};
                if (code == CodeOf("VERG")) return std::vector<Bytes>{version};
                if (code == CodeOf("SETS")) return std::vector<Bytes>{Reply("SETS", 0, {})};
                return std::vector<Bytes>{readReplies.at(std::min(static_cast<std::size_t>(nth), readReplies.size() - 1))};
            });
        };
        // The read taken at once; a write; the write again, told by the
        // first question (the second is next in turn).
        answering({Reply("REDG", 0, Text("value x"))}, {Answer("ours")});
        ASSERT_EQ(d.Exchange(read), 0);
        ASSERT_EQ(d.Exchange(write), 0);
        ASSERT_EQ(d.Exchange(write), 0);
        ASSERT_EQ(m.QuestionsAsked(), 1);
        // The read after the writes: its old answer, then a new one for its
        // two sendings more; the version question's answer, and right
        // behind it an answer of "ours" that waits before the question that
        // names the instrument, asked for the replies unlike each other.
        answering({Reply("REDG", 0, Text("value x")), Reply("REDG", 0, Text("value x, new"))}, {Answer("theirs")},
                  Joined({Reply("VERG", 0, Text("1.0")), Answer("ours")}));
        EXPECT_EQ(d.Exchange(read), LinkMachine::kPortIo) << KindsText(d.runs.back().Kinds());
        EXPECT_EQ(m.QuestionsAsked(), 2) << KindsText(d.runs.back().Kinds());
        EXPECT_EQ(m.Other(), "theirs");
        EXPECT_EQ(d.closes, 1);
    }
}

// ------------------------------------------------------------------ memory

// The steps' frames come from the machine's own pool: exchanges in a row,
// whole, timed out or given up, leave the memory in use where it was.
TEST(LinkMachine, ManyExchangesDoNotGrowTheMemoryInUse) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    LinkMachine m;
    m.SetTcp(true);
    m.SetIdentity(MakeIdentity());
    Driver d(m);
    const Sending s = MakeSending("MEMG", 0, Text("x"), true);
    const std::vector<Bytes> reply = ReplyPackets("MEMG", 0, Bytes(1500, 7), 1000);
    // Round by round: a whole exchange of a two-packet reply; one whose
    // first sending is lost (a probe, a reopening, the question); one given
    // up in its reply.
    const auto round = [&](int k) {
        d.onWrite = [&, lost = k % 3 == 1](Driver& dr, const Bytes& w) mutable {
            if (U32At(w, 0) == CodeOf(kWho)) return dr.ArriveIn(2, Answer("ours"));
            if (U32At(w, 12) >= 2) return dr.ArriveIn(2, reply[1]);
            if (lost) {
                lost = false;
                return;
            }
            dr.ArriveIn(2, reply[0]);
        };
        if (k % 3 == 2) {
            d.ExchangeAndAbort(s, 5);
            // (The sending given up is owed, and the next reply told by
            // the question: a reply of one packet settles it, this
            // driver answering each command at once where an instrument
            // waits for the request of a reply's next packet first.)
            const Bytes single = Reply("MEMG", 0, Text("settled"));
            d.onWrite = [&single, &reply](Driver& dr, const Bytes& w) {
                if (U32At(w, 0) == CodeOf(kWho)) return dr.ArriveIn(2, Answer("ours"));
                if (U32At(w, 12) >= 2) return dr.ArriveIn(2, reply[1]);
                dr.ArriveIn(2, single);
            };
            EXPECT_EQ(d.Exchange(MakeSending("MEMG", 0, Text("y"), true)), 0) << KindsText(d.runs.back().Kinds());
        } else {
            EXPECT_EQ(d.Exchange(s), 0) << "round " << k << ": " << KindsText(d.runs.back().Kinds());
        }
        d.runs.clear();
        d.now += 100;
    };
    for (int k = 0; k < 300; ++k) round(k);
    const std::size_t before = mallinfo2().uordblks;
    if (before == 0) GTEST_SKIP() << "the allocator reports no use (a sanitizer's)";
    for (int k = 0; k < 3000; ++k) round(k);
    const std::size_t after = mallinfo2().uordblks;
    // (A frame kept each exchange would be 3000 of them, far more.)
    EXPECT_LT(after, before + 16 * 1024) << "before " << before << ", after " << after;
#else
    GTEST_SKIP() << "the memory in use is read from glibc's mallinfo2";
#endif
}

}  // namespace link_machine
