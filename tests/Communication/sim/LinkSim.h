// A deterministic simulation of an instrument's line, for the tests of the
// instrument link: a virtual clock, an instrument that answers the packet
// protocol as the scripted instruments do, and a line between them that
// paces bytes as TCP, a serial line at a baud rate or a USB adapter deliver
// them, and that applies faults to chosen replies and requests (lost, late,
// copied at any delay, held back by a bridge and delivered at once, noise,
// cut and trickled replies, another instrument swapped in, replays after a
// reconnect).  The link under test talks to it through a transport of its
// own (SimTransport), whose reads advance the virtual clock: nothing waits
// in real time, and a seed replays exactly.
//
// The instrument keeps, for the oracle, every sending it got (or that the
// line lost on the way) with the reply it gave (or would have given), and
// the line notes when each reply reached the host whole and unspoilt, so
// that a call's result can be held to its own answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "Platform/CommunicationBase.h"

class InstrumentCommand;

namespace linksim {

using Us = std::int64_t;  // virtual microseconds
constexpr Us kMs = 1000;
constexpr Us kSecond = 1000 * kMs;

// A small seeded generator (SplitMix64): the same seed, the same run.
class Rng {
public:
    explicit Rng(std::uint64_t seed = 1) : s_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [lo, hi] inclusive.
    std::int64_t Between(std::int64_t lo, std::int64_t hi) {
        if (hi <= lo) return lo;
        return lo + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool Chance(double p) { return static_cast<double>(Next() >> 11) * 0x1.0p-53 < p; }

private:
    std::uint64_t s_;
};

// The virtual clock and the events due on it, run in time order (events of
// one time in the order they were scheduled).
class World {
public:
    Us now = 0;
    void At(Us at, std::function<void()> event);
    // Runs the events due up to `until`, stopping after the first event
    // after which `done` holds; the clock ends at that event's time, or at
    // `until`.  True when `done` held.
    bool RunUntil(Us until, const std::function<bool()>& done);
    std::int64_t NowMs() const { return now / kMs; }

private:
    struct Event {
        Us at;
        std::uint64_t seq;
        std::function<void()> run;
    };
    struct Later {
        bool operator()(const Event& a, const Event& b) const { return a.at != b.at ? a.at > b.at : a.seq > b.seq; }
    };
    std::priority_queue<Event, std::vector<Event>, Later> queue_;
    std::uint64_t seq_ = 0;
};

// How a line delivers the instrument's bytes.
enum class LineKind { Tcp, Serial, Usb };
struct LineSpec {
    const char* name = "TCP";
    LineKind kind = LineKind::Tcp;
    int baud = 0;              // serial and USB
    Us latency = 2 * kMs;      // each way, before pacing
    Us usbTick = 16 * kMs;     // a USB adapter hands its bytes over at these ticks
    bool Tcp() const { return kind == LineKind::Tcp; }
    Us ByteTime() const { return baud > 0 ? (10 * kSecond) / baud : 0; }
};

// Every byte the line delivers is one of these (for the oracle: bytes that
// are not a reply's first, unspoilt delivery disturb the call they reach).
struct Piece {
    std::vector<std::uint8_t> bytes;
    std::uint64_t reply = 0;  // the reply it belongs to (0: none: noise, acks)
    bool genuine = false;     // the reply's own bytes, unspoilt (not a copy)
    bool clean = false;       // and on time, with no fault beside it
    bool last = false;        // the last piece of the reply
    std::uint64_t copyOf = 0; // a copy of this reply's bytes (0: none)
};

// What the line does to one reply of the instrument (to its first packet;
// the packets after it, and acknowledgements, pass unspoilt).
struct Fault {
    enum Kind {
        None,
        Lost,          // never delivered
        Late,          // delivered `delay` later (and what comes behind it, behind it)
        Copy,          // delivered, and once more `delay` later
        Repeat,        // delivered, then `times` copies every `delay`
        NoiseBefore,   // `size` bytes of noise first
        NoiseAfter,    // `size` bytes of noise right behind it
        NoiseInstead,  // `size` bytes of noise in its place
        Cut,           // its first `size` bytes only, then `size2` bytes of noise
        Trickle,       // its bytes one at a time, `delay` apart
        Split,         // in two parts, `delay` apart
        Flip,          // one bit of byte `size` turned
        OtherInstead,  // a copy of an earlier reply of another command in its place
        BackAhead,     // a copy of the reply `size` back of the same command right ahead of it
        BackInstead,   // a copy of the reply `size` back of the same command in its place
        StrayCode,     // a whole reply of a command never sent ahead of it
        HeaderInNoise, // noise holding a reply header of its command ahead of it
        Hold,          // the line holds everything from here for `delay`, then delivers it at once
        Broken,        // its payload cut to the variant alone (a reply of its command that does not parse)
    };
    Kind kind = None;
    Us delay = 0;
    int size = 0;
    int size2 = 0;
    int times = 0;
};
const char* FaultName(Fault::Kind kind);

// The reply content the oracle compares: the status and the reply fields.
struct Content {
    std::uint32_t statusText = 0;
    std::uint32_t statusNumber = 0;
    std::vector<std::uint8_t> fields;  // the payload after the variant
    bool operator==(const Content& o) const {
        return statusText == o.statusText && statusNumber == o.statusNumber && fields == o.fields;
    }
};

// One sending the instrument got, or that the line lost on its way.
struct SendingRecord {
    std::uint64_t id = 0;
    std::uint32_t code = 0;
    std::int32_t variant = 0;
    std::vector<std::uint8_t> payload;  // as sent, the variant first
    Us arrived = 0;                     // when its command reached the instrument (or was lost)
    Us at = 0;                          // when the instrument answered it (or would have)
    bool lost = false;                  // the line lost it: the instrument never got it
    Content answer;                     // what the instrument answered, or would have
    std::uint64_t reply = 0;            // the reply's id (0 for a lost sending)
    std::uint64_t writes = 0;           // writes the instrument had carried out before it
    int instrument = 0;                 // 0 the connection's own, 1 the spare
};
struct ReplyRecord {
    std::uint64_t id = 0;
    std::uint64_t sending = 0;
    Us deliveredAt = -1;  // when its own delivery reached the host whole and unspoilt (-1: never)
};

// What one command does on the simulated instrument.
struct Behaviour {
    enum Kind {
        Identity,     // INIG_0: serial number and product
        Version,      // INIG_9: protocol version
        Register,     // a getter: the register of its code's group and variant (and request fields)
        SetRegister,  // a setter of that register
        Poll,         // the measurement status: busy until the reading is done
        Start,        // starts a reading
        Data,         // the latest reading's data
        Calibrate,    // a calibration (a white one may be scripted to fail)
        Stored,       // a stored record by the number its request carries (some alike: blank)
        Flag,         // the trigger flag
        Plain,        // a write with no effect the sim tracks
    };
    Kind kind = Plain;
    Us work = 1 * kMs;  // time the instrument takes before it answers
};

class Line;

// The simulated instrument: answers each command in the order it got them.
class Instrument {
public:
    Instrument(class Sim& sim, int index, std::int32_t serialNo, std::uint16_t version);

    // Bytes of the host arrive.
    void Receive(const std::uint8_t* data, std::size_t n);
    // A new TCP connection: the packet in progress is dropped.
    void Reset();

    std::int32_t serialNo;
    std::uint16_t version;
    // Time a reading takes; whether the next white calibration fails.
    Us readingTime = 60 * kMs;
    bool failNextWhite = false;
    bool whiteFails = false;  // every white calibration fails
    // One stored record in this many is blank (all blank records alike).
    int blankEvery = 0;

    // The writes it has carried out.
    std::uint64_t Writes() const { return writes_; }
    // What it answers that command now (`execute`: and carries it out).
    Content Answer(std::uint32_t code, std::int32_t variant, const std::vector<std::uint8_t>& payload, bool execute);

private:
    void TakePacket(const std::vector<std::uint8_t>& packet);
    void Process(std::uint32_t code, std::int32_t variant, const std::vector<std::uint8_t>& payload, bool lost, Us arrived);
    void SendReply(std::uint64_t replyId, std::uint32_t code, std::int32_t variant, const Content& content);
    void SendPacketOfReply();

    Sim& sim_;
    int index_;
    std::vector<std::uint8_t> in_;
    // A command of several packets being received.
    std::uint32_t partCode_ = 0;
    std::vector<std::uint8_t> partPayload_;
    // A reply of several packets being sent: its packets, and the next one.
    std::uint32_t outCode_ = 0;
    std::vector<std::vector<std::uint8_t>> outPackets_;
    std::size_t outNext_ = 0;
    std::uint64_t outReply_ = 0;
    Us busyUntil_ = 0;
    std::uint64_t writes_ = 0;
    std::uint64_t reading_ = 0;
    Us readingDone_ = 0;
    bool flag_ = false;
    std::map<std::vector<std::uint8_t>, std::vector<std::uint8_t>> registers_;
};

// The line from the instrument to the host, and the host's input.
class Line {
public:
    Line(World& world, LineSpec spec) : world_(world), spec_(spec) {}
    const LineSpec& Spec() const { return spec_; }
    // Sends bytes now (from the instrument's side): they reach the host at
    // the line's pace, behind everything still on the line (one byte
    // stream: what is sent is never delivered inside another delivery).
    // A delivery of several parts (a split or trickled reply) keeps the
    // line its own during the gaps before its parts.
    void Send(Piece piece) { Send(std::vector<Piece>{std::move(piece)}, {}); }
    void Send(std::vector<Piece> parts, const std::vector<Us>& gaps);
    // The host's input.
    std::vector<std::uint8_t> input;
    std::size_t InputSize() const { return input.size() - head; }
    std::size_t head = 0;
    void TakeInput(std::uint8_t* out, std::size_t n);
    void ClearInput();
    // From `until` back, everything that reaches the host end waits until then.
    void HoldUntil(Us until) { holdUntil_ = until > holdUntil_ ? until : holdUntil_; }
    // A new TCP connection: what is still on the way over the old one is lost.
    void NewConnection() { ++generation_; busyUntil_ = world_.now; }
    std::uint64_t Generation() const { return generation_; }
    // Pieces that reached the host (for the oracle), as they came.
    std::function<void(const Piece&, Us)> onDelivered;
    // The host took (read or cleared) its input up to this many bytes
    // since the start (for the oracle), and how many have reached it.
    std::function<void(std::uint64_t)> onTaken;
    std::uint64_t DeliveredBytes() const { return delivered_; }

private:
    void Deliver(Piece piece, std::uint64_t generation);
    std::uint64_t delivered_ = 0, taken_ = 0;
    World& world_;
    LineSpec spec_;
    Us busyUntil_ = 0;
    Us holdUntil_ = 0;
    std::uint64_t generation_ = 0;
};

// Decides what the line does to each reply and request (the schedule).
class FaultPlan {
public:
    virtual ~FaultPlan() = default;
    // The fault for a reply of `code` (the instrument's n-th reply from 1).
    virtual Fault ForReply(std::uint64_t n, std::uint32_t code) {
        (void)n;
        (void)code;
        return {};
    }
    // Whether the line loses the host's n-th command (from 1).
    virtual bool LoseRequest(std::uint64_t n, std::uint32_t code) {
        (void)n;
        (void)code;
        return false;
    }
};

// The whole simulation: clock, line, instrument, spare instrument, and the
// transports the link makes.
class Sim {
public:
    explicit Sim(LineSpec spec, std::uint64_t seed = 1);
    ~Sim();
    World world;
    Line line;
    Rng rng;
    std::vector<std::unique_ptr<Instrument>> instruments;  // 0: the connection's, 1: a spare
    int active = 0;     // which one is on the line
    bool dead = false;  // the line carries nothing (a cable pulled, a network gone)
    // The instrument carries out and answers nothing more (its commands are
    // lost as they come); `muted` counts them.
    bool mute = false;
    std::uint64_t muted = 0;
    Us swappedAt = -1;  // when the spare's swap began (-1: never)
    Us deadWriteAt = -1;  // when the host first wrote into the dead line (-1: never)
    // When the host read an old identity answer: a copy of one, or one of
    // the connection's instrument after a swap began.
    std::vector<Us> oldAnswers;
    FaultPlan* plan = nullptr;

    // What each command does (by code and variant), and the reply layout of
    // its reply fields (from a command of the class).
    void Declare(const InstrumentCommand& prototype, Behaviour behaviour);
    struct Declared {
        Behaviour behaviour;
        std::vector<std::pair<int, std::uint16_t>> fields;  // (kind, size) of each reply field, in order
    };
    const Declared* Find(std::uint32_t code, std::int32_t variant) const;

    // The oracle's records.
    std::vector<SendingRecord> sendings;
    std::vector<ReplyRecord> replies;
    std::uint64_t requests = 0;  // the host's commands the line carried (acks not counted)
    // Bytes the host wrote, and a copy of every reply kept for the faults
    // that bring an earlier one back.
    std::uint64_t hostBytes = 0;
    struct Sent {
        std::uint32_t code;
        std::vector<std::uint8_t> bytes;
        std::uint64_t reply;
    };
    std::vector<Sent> recentReplies;  // the last replies sent (first packets), oldest first
    // Pieces that were not a reply's own delivery, by the time the host
    // read them (or threw them away).
    std::vector<Us> disturbances;
    // Copies of a reply that had not reached the host whole (lost, spoilt,
    // or still on the way), by the time the host read them, and the reply.
    std::vector<std::pair<Us, std::uint64_t>> unheardCopies;
    // Faults applied, by the time they were applied.
    std::vector<std::pair<Us, Fault::Kind>> faultsApplied;

    // The host's bytes (from the transport): they reach the instrument on the
    // line, unless the line is dead.
    void HostWrite(const std::uint8_t* data, std::size_t n);
    // The instrument sends the first packet of a reply, or a later packet or
    // an acknowledgement (reply 0): the plan's fault applies to first packets.
    void InstrumentSends(std::vector<std::uint8_t> bytes, std::uint64_t reply, std::uint32_t code, bool first);
    // Swaps the spare in: the line is dead for `gap`, then carries the spare.
    void SwapIn(Us at, Us gap);
    // TCP: the host opened a new connection.
    void Reconnected();

    std::uint64_t NextReplyId() { return ++replyIds_; }
    std::uint64_t NextSendingId() { return ++sendingIds_; }

private:
    // What a piece that reached the host stands for, until the host takes
    // the bytes up to its end.
    struct Mark {
        std::uint64_t end;
        bool disturbs;
        bool oldAnswer;
        std::uint64_t unheardCopyOf;
    };
    std::deque<Mark> marks_;
    void Taken(std::uint64_t upTo);
    void Apply(const Fault& fault, std::vector<std::uint8_t> bytes, std::uint64_t reply, std::uint32_t code);
    std::vector<std::uint8_t> Noise(int n);
    std::map<std::uint64_t, Declared> declared_;
    Us upBusyUntil_ = 0;
    bool swapArmed_ = false;
    std::uint64_t replyIds_ = 0;
    std::uint64_t sendingIds_ = 0;
    std::uint64_t replyCount_ = 0;
};

// The link's transport: moves bytes between the link and the simulated
// line, its reads running the virtual clock.
class SimTransport : public CCommunicationBase {
public:
    explicit SimTransport(Sim& sim) : sim_(sim) {}
    bool Write(const std::uint8_t* data, std::uint32_t count, std::uint32_t& written) override;
    bool Read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t& read) override;
    int Connect(const PortName& name, const std::int32_t* timeoutMs) override;
    void Disconnect() override;
    PortName GetPortName() override { return name_; }
    void setTimeout(const std::int32_t* timeoutMs) override;
    int clearSystemBuffer() override;
    bool isWireless() override;
    bool hasData() override;
    std::size_t BytesWaiting() override;
#ifdef VELTO_LINK_TRANSPORT_CLOCK
    std::int64_t NowMs() override { return sim_.world.NowMs(); }
#endif
    // Connects that fail from now on (an instrument gone from the network).
    bool refuseConnects = false;
    int connects = 0;

private:
    Sim& sim_;
    PortName name_;
    bool open_ = false;
    std::int32_t timeoutMs_ = 10000;
};

// Encodes a reply packet as an instrument sends it.
std::vector<std::uint8_t> ReplyPacket(std::uint32_t code, std::uint32_t statusText, std::uint32_t statusNumber,
                                      std::uint32_t total, std::uint32_t number, std::uint32_t count,
                                      const std::uint8_t* payload, std::size_t size);
std::uint32_t CodeOf(const char* text);
std::string CodeText(std::uint32_t code);

}  // namespace linksim
