/*
 * Simulates, in virtual time, the link between a host and two instruments, with spoilt replies and
 * a swap to the spare on demand. Every action is an event in World's queue, so a write merely
 * queues its arrival, and the clock moves on when the transport's Read or hasData runs the queue.
 * A command goes from HostWrite through Receive, TakePacket and Process to Answer; the reply comes
 * back through SendReply, the fault plan in Apply and the line's timed chunks into the input the
 * host reads. On the way Sim keeps records of sendings, replies and disturbances, linked by ids
 * that count from 1.
 */
#include "Communication/sim/LinkSim.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "Sensor/InstrumentCommand.h"

#ifdef VELTO_SIM_THREAD_CLOCK
#include "Platform/Clock.h"
#endif

namespace linksim {

// ------------------------------------------------------------------ basics

std::uint32_t CodeOf(const char* text) {
    // The first character goes into the lowest byte, so PutU32 sends the text in reading order:
    // "OK00" becomes 0x30304B4F. A text shorter than four characters leaves the upper bytes zero.
    std::uint32_t v = 0;
    for (int i = 0; i < 4 && text[i] != '\0'; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return v;
}

// The result has four characters whatever the code: a byte outside printable ASCII shows as a dot,
// so the code of "AB" reads "AB..".
std::string CodeText(std::uint32_t code) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(code >> (8 * i));
        s += (c >= 0x20 && c < 0x7F) ? c : '.';
    }
    return s;
}

namespace {
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Little-endian like PutU32, whatever the machine's own order; the caller must have checked that
// four bytes are there.
std::uint32_t GetU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
std::uint32_t ByteSum(const std::uint8_t* p, std::size_t n) {
    std::uint32_t s = 0;
    while (n-- > 0) s += *p++;
    return s;
}
// One FNV-1a step (xor, then multiply) for each byte, so the order of the bytes counts as well as
// their values. Calls chain by passing the last result as h.
std::uint64_t Mix(std::uint64_t h, const std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
// The value is fed in as eight bytes, lowest first, so the hash doesn't depend on the machine's
// byte order.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    std::uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    return Mix(h, b, 8);
}
constexpr std::uint64_t kBasis = 1469598103934665603ull;
// The code fills the upper half and the variant the lower. The cast to 32 unsigned bits keeps a
// negative variant from sign-extending over the code: -1 gives a lower half of 0xFFFFFFFF.
std::uint64_t Key(std::uint32_t code, std::int32_t variant) {
    return std::uint64_t{code} << 32 | static_cast<std::uint32_t>(variant);
}
const std::uint32_t kOk = CodeOf("OK00");
const std::uint32_t kFailed = CodeOf("ER2 ");
}  // namespace

// Seven 32-bit words (28 bytes), the payload, then the sum of all bytes before it: 32 + size in
// all. Apply reads these words back by offset (size at 4, status at 8 and 12, count at 24, payload
// at 28), so a change of layout must be made there too.
std::vector<std::uint8_t> ReplyPacket(std::uint32_t code, std::uint32_t statusText, std::uint32_t statusNumber,
                                      std::uint32_t total, std::uint32_t number, std::uint32_t count,
                                      const std::uint8_t* payload, std::size_t size) {
    std::vector<std::uint8_t> out;
    out.reserve(32 + size);
    PutU32(out, code);
    PutU32(out, static_cast<std::uint32_t>(size));
    PutU32(out, statusText);
    PutU32(out, statusNumber);
    PutU32(out, total);
    PutU32(out, number);
    PutU32(out, count);
    // An empty packet may come with a null payload, as TakePacket's acknowledgements do.
    if (size != 0) out.insert(out.end(), payload, payload + size);
    PutU32(out, ByteSum(out.data(), out.size()));
    return out;
}

const char* FaultName(Fault::Kind kind) {
    static const char* const kNames[] = {
        "none",          "lost",          "late",        "copy",           "repeated",   "noise before",
        "noise after",   "noise instead", "cut",         "trickled",       "split",      "flipped bit",
        "another's reply instead", "a reply back ahead", "a reply back instead", "a code never sent",
        "a header in noise", "held back", "broken",
    };
    // The enum's value is the index, so the table must keep the order of Fault::Kind and gain an
    // entry with each new kind.
    return kNames[kind];
}

// ------------------------------------------------------------------- world

void World::At(Us at, std::function<void()> event) {
    // A time already past becomes now, so the clock can't run backwards. The growing number tells
    // events of equal time apart.
    queue_.push(Event{at < now ? now : at, ++seq_, std::move(event)});
}

// Checks done before the first event and after each one. If it holds, the clock stays at that
// event's time; otherwise it ends at until. With events at 2000 and 7000 and until at 5000, the
// first runs, the second stays queued and now becomes 5000. Without a done the result is false.
bool World::RunUntil(Us until, const std::function<bool()>& done) {
    if (done && done()) return true;
    while (!queue_.empty() && queue_.top().at <= until) {
        // Copied and popped before it runs, because the event may itself queue others, which would
        // invalidate a reference to the top.
        Event e = queue_.top();
        queue_.pop();
        now = e.at;
        e.run();
        if (done && done()) return true;
    }
    if (until > now) now = until;
    return done && done();
}

// -------------------------------------------------------------------- line

void Line::Send(std::vector<Piece> parts, const std::vector<Us>& gaps) {
    // Each chunk takes along the generation it was sent in, and Deliver drops it if the line's has
    // changed by then.
    const std::uint64_t generation = generation_;
    // The bytes leave one after another at the baud rate (at once over
    // TCP), behind what is still on the line; they reach the host in chunks
    // of a few bytes (a serial line), at the adapter's next tick (USB), or
    // whole (TCP).
    const Us byte = spec_.ByteTime();
    Us at = std::max(world_.now + spec_.latency, busyUntil_);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        Piece& piece = parts[k];
        // Gaps may be fewer than the parts; a part without one follows directly.
        if (k < gaps.size()) at += gaps[k];
        constexpr std::size_t kChunk = 8;
        const std::size_t n = piece.bytes.size();
        const std::size_t chunk = spec_.kind == LineKind::Tcp ? std::max<std::size_t>(n, 1) : kChunk;
        for (std::size_t from = 0; from < n; from += chunk) {
            const std::size_t end = std::min(n, from + chunk);
            Piece part;
            part.bytes.assign(piece.bytes.begin() + static_cast<std::ptrdiff_t>(from),
                              piece.bytes.begin() + static_cast<std::ptrdiff_t>(end));
            part.reply = piece.reply;
            part.genuine = piece.genuine;
            part.clean = piece.clean;
            // Only the chunk that ends the piece may end the reply. A piece of 20 bytes on a
            // serial line goes as 8, 8 and 4, and just the 4 carries last.
            part.last = piece.last && end == n;
            part.copyOf = end == n ? piece.copyOf : 0;  // (counted once, as the copy's last bytes arrive)
            Us arrives = at + static_cast<Us>(end) * byte;
            // Rounded up to a whole tick: with a tick of 16000, an arrival at 16001 becomes 32000
            // while one at 16000 stays. The line's own busy time below is kept unrounded.
            if (spec_.kind == LineKind::Usb) arrives = (arrives + spec_.usbTick - 1) / spec_.usbTick * spec_.usbTick;
            world_.At(arrives, [this, part = std::move(part), generation]() mutable { Deliver(std::move(part), generation); });
        }
        at += static_cast<Us>(n) * byte;
    }
    busyUntil_ = at;
}

void Line::Deliver(Piece piece, std::uint64_t generation) {
    if (generation != generation_) return;  // the connection it went on is gone
    // Held bytes are queued again for the end of the hold and tested anew then, so a hold extended
    // in the meantime puts them off once more.
    if (world_.now < holdUntil_) {
        const Us until = holdUntil_;
        world_.At(until, [this, piece = std::move(piece), generation]() mutable { Deliver(std::move(piece), generation); });
        return;
    }
    input.insert(input.end(), piece.bytes.begin(), piece.bytes.end());
    // Counted before onDelivered runs, since Sim takes the piece's end position in the stream from
    // this total.
    delivered_ += piece.bytes.size();
    if (onDelivered) onDelivered(piece, world_.now);
}

// The caller must not ask for more than InputSize(). Taken bytes stay in the vector behind head
// until everything is read, which spares moving the rest on each read.
void Line::TakeInput(std::uint8_t* out, std::size_t n) {
    std::memcpy(out, input.data() + head, n);
    head += n;
    taken_ += n;
    if (onTaken) onTaken(taken_);
    if (head == input.size()) {
        input.clear();
        head = 0;
    }
}

void Line::ClearInput() {
    // Bytes thrown away count as taken, so that taken_ stays in step with delivered_ and the marks
    // on those bytes still come due. The size must be read before the input is cleared.
    taken_ += InputSize();
    input.clear();
    head = 0;
    if (onTaken) onTaken(taken_);
}

// --------------------------------------------------------------------- sim

Sim::Sim(LineSpec spec, std::uint64_t seed) : line(world, spec), rng(seed) {
    instruments.push_back(std::make_unique<Instrument>(*this, 0, 1234567, 2));
    // The spare: it gets commands once SwapIn has made index 1 active.
    instruments.push_back(std::make_unique<Instrument>(*this, 1, 7654321, 2));
    line.onDelivered = [this](const Piece& piece, Us at) {
        // Notes what is special about the chunk at its end position in the stream; Taken turns the
        // note into a record when the host gets that far.
        Mark mark{line.DeliveredBytes(), !piece.clean, false, 0};
        if (piece.bytes.size() >= 4 && GetU32(piece.bytes.data()) == CodeOf("INIG")) {
            // Pieces made by Apply's copy carry reply 0. For the others the ids lead from reply to
            // sending to instrument, each id n being found at index n - 1. An answer is old if it
            // is a copy, or if it arrives from the swap on and isn't the spare's.
            const bool copy = piece.reply == 0;
            const bool spares = !copy && piece.reply <= replies.size() &&
                                sendings[replies[piece.reply - 1].sending - 1].instrument == 1;
            mark.oldAnswer = copy || (swappedAt >= 0 && at >= swappedAt && !spares);
        }
        // A copy counts as unheard when its original has not been delivered in full by now, for
        // instance because that one was lost.
        if (piece.copyOf != 0 && piece.copyOf <= replies.size() && replies[piece.copyOf - 1].deliveredAt < 0)
            mark.unheardCopyOf = piece.copyOf;
        if (mark.disturbs || mark.oldAnswer || mark.unheardCopyOf != 0) marks_.push_back(mark);
        if (piece.genuine && piece.last && piece.reply != 0 && piece.reply <= replies.size()) {
            ReplyRecord& r = replies[piece.reply - 1];
            // The first full delivery counts; later ones leave the time as it is.
            if (r.deliveredAt < 0) r.deliveredAt = at;
        }
    };
    line.onTaken = [this](std::uint64_t upTo) { Taken(upTo); };
#ifdef VELTO_SIM_THREAD_CLOCK
    // This points into the Sim's own world, so the destructor has to withdraw it.
    velto::SetThreadClockForTests(&world.now);
#endif
}

void Sim::Taken(std::uint64_t upTo) {
    // (A piece meets the call that reads its last byte, or throws it away.)
    while (!marks_.empty() && marks_.front().end <= upTo) {
        // Marks lie in stream order, so the loop may stop at the first one beyond upTo: with ends
        // at 40 and 72 and 64 bytes taken, the first is recorded and the second waits. The time
        // recorded is that of the taking, not of the arrival.
        const Mark& m = marks_.front();
        if (m.disturbs) disturbances.push_back(world.now);
        if (m.oldAnswer) oldAnswers.push_back(world.now);
        if (m.unheardCopyOf != 0) unheardCopies.emplace_back(world.now, m.unheardCopyOf);
        marks_.pop_front();
    }
}

Sim::~Sim() {
#ifdef VELTO_SIM_THREAD_CLOCK
    velto::SetThreadClockForTests(nullptr);
#endif
}

// Keeps just the kind and size of each reply field, enough for Answer to make up a reply.
// Declaring the same code and variant again replaces the earlier entry.
void Sim::Declare(const InstrumentCommand& prototype, Behaviour behaviour) {
    Declared d;
    d.behaviour = behaviour;
    for (const auto& p : prototype.GetIdBlock()->RecvParams()) d.fields.emplace_back(static_cast<int>(p->Kind()), p->GetSize());
    declared_[Key(prototype.GetCode(), prototype.GetVariant())] = std::move(d);
}

const Sim::Declared* Sim::Find(std::uint32_t code, std::int32_t variant) const {
    const auto it = declared_.find(Key(code, variant));
    return it == declared_.end() ? nullptr : &it->second;
}

void Sim::HostWrite(const std::uint8_t* data, std::size_t n) {
    hostBytes += n;
    if (dead) {
        // Keeps the time of the first write into the silence; later ones don't move it.
        if (deadWriteAt < 0) deadWriteAt = world.now;
        return;
    }
    // (One byte stream: behind what the host wrote before.)
    const Us arrives = std::max(world.now + line.Spec().latency, upBusyUntil_) + static_cast<Us>(n) * line.Spec().ByteTime();
    // A write arrives whole, when its last byte has crossed. On an idle line with latency 100 and
    // 10 per byte, 24 bytes written at 0 arrive at 340, and 24 more written at once arrive at 580.
    upBusyUntil_ = arrives;
    std::vector<std::uint8_t> bytes(data, data + n);
    world.At(arrives, [this, bytes = std::move(bytes)] {
        // Both dead and active are read on arrival, not on writing, so bytes under way during a
        // swap are dropped or reach the spare.
        if (!dead) instruments[static_cast<std::size_t>(active)]->Receive(bytes.data(), bytes.size());
    });
}

void Sim::InstrumentSends(std::vector<std::uint8_t> bytes, std::uint64_t reply, std::uint32_t code, bool first) {
    if (dead) return;
    // Later packets and acknowledgements bypass the fault plan and the history. An acknowledgement
    // has reply 0, so it is neither genuine nor the end of a reply.
    if (!first) {
        Piece piece{std::move(bytes), reply, reply != 0, true, reply != 0};
        line.Send(std::move(piece));
        return;
    }
    // Recorded before the fault is applied, so a lost reply can still turn up later as an old one.
    // The last 64 are kept.
    recentReplies.push_back({code, bytes, reply});
    if (recentReplies.size() > 64) recentReplies.erase(recentReplies.begin());
    const Fault fault = plan != nullptr ? plan->ForReply(++replyCount_, code) : Fault{};
    if (fault.kind != Fault::None) faultsApplied.emplace_back(world.now, fault.kind);
    Apply(fault, std::move(bytes), reply, code);
}

// Drawn from the Sim's generator, so a run with the same seed and the same order of draws repeats
// its noise.
std::vector<std::uint8_t> Sim::Noise(int n) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(n));
    for (auto& b : out) b = static_cast<std::uint8_t>(rng.Next());
    return out;
}

void Sim::Apply(const Fault& f, std::vector<std::uint8_t> bytes, std::uint64_t reply, std::uint32_t code) {
    // `last`: this packet ends the reply (a reply of one packet); the
    // packets after a first one come unspoilt.
    const bool single = GetU32(bytes.data() + 24) <= 1;
    // The reply itself, tied to its id so that its delivery is recorded; clean is false when the
    // fault disturbs the host.
    const auto own = [&](bool clean) { return Piece{bytes, reply, true, clean, single}; };
    // Bytes that don't count as the reply: with reply 0 and genuine false, they can't mark it
    // delivered and are noted as a disturbance. `of` names the reply they repeat, if any.
    const auto copy = [&](std::vector<std::uint8_t> b, std::uint64_t of = 0) {
        return Piece{std::move(b), 0, false, false, false, of};
    };
    // Handed to the line only when the time comes, so the piece queues behind what is on the line
    // then, and goes nowhere if the link is dead.
    const auto sendAt = [this](Us at, Piece piece) {
        world.At(at, [this, piece = std::move(piece)]() mutable {
            if (!dead) line.Send(std::move(piece));
        });
    };
    // Walks back from the reply before this one, counting those with the same code, or with
    // another code. With sameCode and back = 2 it finds the second latest of that code; if there
    // are too few, it returns null and nothing is sent in its place.
    const auto earlier = [&](bool sameCode, int back) -> const Sent* {
        int seen = 0;
        // (recentReplies ends with this reply itself.)
        for (std::size_t i = recentReplies.size() - 1; i-- > 0;) {
            if ((recentReplies[i].code == code) != sameCode) continue;
            if (++seen >= back) return &recentReplies[i];
        }
        return nullptr;
    };
    switch (f.kind) {
    case Fault::None:
        line.Send(own(true));
        return;
    case Fault::Lost:
        return;
    case Fault::Late:
        // (Late on one byte stream: what comes behind it waits behind it.)
        line.HoldUntil(world.now + f.delay);
        line.Send(own(false));
        return;
    case Fault::Copy:
        line.Send(own(false));
        sendAt(world.now + f.delay, copy(bytes, reply));
        return;
    case Fault::Repeat:
        line.Send(own(false));
        // With a delay of 200 ms and 3 times, copies leave 200, 400 and 600 ms from now.
        for (int i = 1; i <= f.times; ++i) sendAt(world.now + f.delay * i, copy(bytes, reply));
        return;
    case Fault::NoiseBefore:
        line.Send(copy(Noise(f.size)));
        line.Send(own(false));
        return;
    case Fault::NoiseAfter:
        line.Send(own(false));
        line.Send(copy(Noise(f.size)));
        return;
    case Fault::NoiseInstead:
        line.Send(copy(Noise(f.size)));
        return;
    case Fault::Cut: {
        // At least the last byte is always missing: a size of 100 on a packet of 40 bytes sends
        // 39.
        std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + std::min<std::ptrdiff_t>(f.size, static_cast<std::ptrdiff_t>(bytes.size()) - 1));
        line.Send(copy(std::move(part)));
        if (f.size2 > 0) line.Send(copy(Noise(f.size2)));
        return;
    }
    case Fault::Trickle: {
        std::vector<Piece> parts;
        std::vector<Us> gaps;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Each byte is a piece of its own, genuine but not clean, and all but the first wait
            // f.delay after the one before.
            parts.push_back(Piece{{bytes[i]}, reply, true, false, single && i + 1 == bytes.size()});
            gaps.push_back(i == 0 ? 0 : f.delay);
        }
        line.Send(std::move(parts), gaps);
        return;
    }
    case Fault::Split: {
        const std::size_t half = bytes.size() / 2;
        std::vector<Piece> parts;
        parts.push_back(Piece{std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(half)), reply, true, false, false});
        parts.push_back(Piece{std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(half), bytes.end()), reply, true, false, single});
        line.Send(std::move(parts), {0, f.delay});
        return;
    }
    case Fault::Flip: {
        std::vector<std::uint8_t> spoilt = bytes;
        const std::size_t at = f.size >= 0 ? static_cast<std::size_t>(f.size) % spoilt.size()
                                           : spoilt.size() - static_cast<std::size_t>(-f.size) % spoilt.size();
        // Flips a single bit, its index taken from the low three bits of size2 (10 gives bit 2).
        // The checksum isn't made anew, and the packet goes as a copy so that the reply isn't
        // taken as delivered.
        spoilt[at] ^= static_cast<std::uint8_t>(1u << (f.size2 & 7));
        line.Send(copy(std::move(spoilt)));
        return;
    }
    case Fault::OtherInstead:
        if (const Sent* other = earlier(false, 1)) line.Send(copy(other->bytes, other->reply));
        return;
    case Fault::BackAhead:
        if (const Sent* back = earlier(true, f.size)) line.Send(copy(back->bytes, back->reply));
        line.Send(own(false));
        return;
    case Fault::BackInstead:
        if (const Sent* back = earlier(true, f.size)) line.Send(copy(back->bytes, back->reply));
        return;
    case Fault::StrayCode: {
        // A well-formed packet with a right checksum, so the host can tell it from its answer by
        // the code alone.
        const std::uint8_t payload[4] = {1, 0, 0, 0};
        line.Send(copy(ReplyPacket(CodeOf("XQZW"), kOk, 0, 4, 1, 1, payload, 4)));
        line.Send(own(false));
        return;
    }
    case Fault::HeaderInNoise: {
        std::vector<std::uint8_t> noise = Noise(f.size);
        std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 28);
        // (Its size pointing past what follows.)
        header[4] = static_cast<std::uint8_t>(f.size2);
        // Clears the upper bytes of the little-endian size, so the header claims at most 255
        // bytes, whatever size the real reply has.
        header[5] = header[6] = header[7] = 0;
        noise.insert(noise.begin() + static_cast<std::ptrdiff_t>(noise.size() / 2), header.begin(), header.end());
        line.Send(copy(std::move(noise)));
        line.Send(own(false));
        return;
    }
    case Fault::Hold:
        line.HoldUntil(world.now + f.delay);
        line.Send(own(false));
        return;
    case Fault::Broken: {
        // The code and status stay, but the payload shrinks to its first four bytes, the variant,
        // under a right checksum: a packet of 1032 bytes becomes one of 36.
        const std::size_t size = GetU32(bytes.data() + 4) < 4 ? GetU32(bytes.data() + 4) : 4;
        line.Send(copy(ReplyPacket(GetU32(bytes.data()), GetU32(bytes.data() + 8), GetU32(bytes.data() + 12),
                                   static_cast<std::uint32_t>(size), 1, 1, bytes.data() + 28, size)));
        return;
    }
    }
}

void Sim::SwapIn(Us at, Us gap) {
    world.At(at, [this, gap] {
        // From here nothing passes either way until the gap is over. swappedAt is the start of the
        // silence, and answers of the first instrument that arrive from then on count as old.
        dead = true;
        swappedAt = world.now;
        world.At(world.now + gap, [this] {
            active = 1;
            // A serial line carries the spare from here on; a TCP address
            // reaches it on the next connection (the old one stays silent).
            if (line.Spec().Tcp()) swapArmed_ = true;
            else dead = false;
        });
    });
}

// Both instruments drop half-received commands and half-sent replies, as these belonged to the old
// connection.
void Sim::Reconnected() {
    line.NewConnection();
    if (swapArmed_) {
        swapArmed_ = false;
        dead = false;
    }
    for (auto& i : instruments) i->Reset();
}

// -------------------------------------------------------------- instrument

Instrument::Instrument(Sim& sim, int index, std::int32_t serial, std::uint16_t protocol)
    : serialNo(serial), version(protocol), sim_(sim), index_(index) {}

// Clears the state of the conversation only; registers, readings and the busy time outlast a
// reconnect. outCode_ and outReply_ may stay, since they mean nothing while outPackets_ is empty.
void Instrument::Reset() {
    in_.clear();
    partCode_ = 0;
    partPayload_.clear();
    outPackets_.clear();
    outNext_ = 0;
}

void Instrument::Receive(const std::uint8_t* data, std::size_t n) {
    in_.insert(in_.end(), data, data + n);
    // Command packets: code, size, total, number, count, payload, checksum.
    for (;;) {
        // Five 32-bit words and the checksum make 24 bytes, the smallest packet there is.
        if (in_.size() < 24) return;
        const std::uint32_t size = GetU32(in_.data() + 4);
        if (size > 1u << 20) {  // not a packet's start: drop a byte
            in_.erase(in_.begin());
            continue;
        }
        // The rest is still to come; what is here stays in in_ for the next call.
        if (in_.size() < 24 + size) return;
        std::vector<std::uint8_t> packet(in_.begin(), in_.begin() + 24 + size);
        in_.erase(in_.begin(), in_.begin() + 24 + size);
        TakePacket(packet);
    }
}

void Instrument::TakePacket(const std::vector<std::uint8_t>& p) {
    const std::uint32_t code = GetU32(p.data()), size = GetU32(p.data() + 4), total = GetU32(p.data() + 8),
                        number = GetU32(p.data() + 12), count = GetU32(p.data() + 16);
    std::vector<std::uint8_t> payload(p.begin() + 20, p.begin() + 20 + size);
    // The host's request for the next packet of a reply being sent.
    if (!outPackets_.empty() && code == outCode_ && size == 0 && total == 0 && number == outNext_ + 1 &&
        outNext_ < outPackets_.size()) {
        // outNext_ is an index from 0 while packets are numbered from 1: after the first packet it
        // is 1, and the host asks for number 2. Any other request goes on below as a new command.
        SendPacketOfReply();
        return;
    }
    if (count > 1) {
        // Part 1 starts afresh and discards a command left unfinished; a later part with another
        // code is ignored.
        if (number == 1) {
            partCode_ = code;
            partPayload_.clear();
        }
        if (code != partCode_) return;
        partPayload_.insert(partPayload_.end(), payload.begin(), payload.end());
        if (number < count) {
            // Each part but the last is acknowledged with an empty OK packet; the last one is
            // answered by the command's reply.
            sim_.InstrumentSends(ReplyPacket(code, kOk, 0, 0, number, count, nullptr, 0), 0, code, false);
            return;
        }
        payload = std::move(partPayload_);
        // A moved-from vector may hold anything, so it is emptied explicitly.
        partPayload_.clear();
    }
    const std::int32_t variant = payload.size() >= 4 ? static_cast<std::int32_t>(GetU32(payload.data())) : -1;
    bool lost = sim_.plan != nullptr && sim_.plan->LoseRequest(++sim_.requests, code);
    // With a plan, the call above has counted the request already; each complete command counts
    // once either way.
    if (sim_.plan == nullptr) ++sim_.requests;
    if (sim_.mute && !lost) {
        lost = true;
        // Counts only what muting itself lost, not what the plan had already lost.
        ++sim_.muted;
    }
    Process(code, variant, payload, lost, sim_.world.now);
}

namespace {
// Fills reply fields from a seed: the same seed, the same bytes; floats
// finite, as an instrument's are.
struct FieldFiller {
    Rng rng;
    std::vector<std::uint8_t> out;
    void Field(int kind, std::uint16_t size) {
        switch (static_cast<ParamKind>(kind)) {
        case ParamKind::Float32:
        case ParamKind::Float64:
        case ParamKind::Array:
            // (Arrays of every element type: finite floats, 4 or 8 bytes,
            // are finite as integers too.)
            for (std::uint16_t i = 0; i + 4 <= size; i += 4) {
                const float v = static_cast<float>(rng.Between(0, 20000)) / 100.0f;
                std::uint8_t b[4];
                std::memcpy(b, &v, 4);
                out.insert(out.end(), b, b + 4);
            }
            // Bytes beyond the last whole float are zero: a size of 10 gives two floats and two
            // zeros.
            for (std::uint16_t i = static_cast<std::uint16_t>(size / 4 * 4); i < size; ++i) out.push_back(0);
            return;
        case ParamKind::Bytes:
            for (std::uint16_t i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>('a' + rng.Between(0, 25)));
            return;
        default:
            for (std::uint16_t i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(rng.Between(0, 1)));
            return;
        }
    }
};
// Overwrites in place, lowest byte first, and never lengthens out; bytes that would fall past its
// end are dropped.
void PutAt(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v, std::size_t width) {
    for (std::size_t i = 0; i < width && at + i < out.size(); ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
}  // namespace

// With execute false, as for a lost request, it works out the answer but changes no state. The
// fields come from a seed made of code, variant, instrument and whatever state the behaviour
// depends on, so equal state gives equal bytes and the spare's data differ from the first
// instrument's.
Content Instrument::Answer(std::uint32_t code, std::int32_t variant, const std::vector<std::uint8_t>& payload,
                           bool execute) {
    Content c;
    c.statusText = kOk;
    const Sim::Declared* d = sim_.Find(code, variant);
    if (d == nullptr) {
        c.statusText = CodeOf("ER1 ");
        c.statusNumber = 1;
        return c;
    }
    // The payload without its leading variant; empty if there is nothing more.
    const std::vector<std::uint8_t> request(payload.size() > 4 ? payload.begin() + 4 : payload.end(), payload.end());
    std::uint64_t seed = Mix(Mix(kBasis, Key(code, variant)), static_cast<std::uint64_t>(index_));
    // The register a getter reads and a setter writes: its code's first
    // three letters and its variant.
    const std::vector<std::uint8_t> reg = {static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(code >> 8),
                                           static_cast<std::uint8_t>(code >> 16), static_cast<std::uint8_t>(variant)};
    const Us now = sim_.world.now;
    switch (d->behaviour.kind) {
    case Behaviour::Identity:
    case Behaviour::Version:
        break;
    case Behaviour::Register: {
        const auto it = registers_.find(reg);
        // A register never written mixes in 0, a written one the hash of its value, so writing the
        // same value again leaves the answer as it was.
        seed = Mix(seed, it == registers_.end() ? 0 : Mix(kBasis, it->second.data(), it->second.size()));
        break;
    }
    case Behaviour::SetRegister:
        if (execute) {
            registers_[reg] = request;
            ++writes_;
        }
        break;
    case Behaviour::Poll:
        seed = Mix(seed, now < readingDone_ ? 1 : 0);
        break;
    case Behaviour::Start:
        if (execute) {
            ++reading_;
            // Until this time Poll answers 1 and Data gives provisional bytes; the flag stays up
            // until an executed Data takes it down.
            readingDone_ = now + readingTime;
            flag_ = true;
            ++writes_;
        }
        break;
    case Behaviour::Data:
        // The third reading gives 1000003 while it runs and 3 once done, so data fetched too early
        // differ from the finished ones.
        seed = Mix(seed, reading_ + (now < readingDone_ ? 1000000 : 0));
        if (execute) flag_ = false;
        break;
    case Behaviour::Calibrate: {
        const bool white = request.size() >= 2 && request[0] == 1;
        // failNextWhite fails one executed white calibration and then clears itself, while
        // whiteFails lasts. A failed one still counts as a write below.
        if (white && (failNextWhite || whiteFails)) {
            c.statusText = kFailed;
            c.statusNumber = 2;
            if (execute) failNextWhite = false;
        }
        if (execute) ++writes_;
        break;
    }
    case Behaviour::Stored: {
        const std::uint32_t number = request.size() >= 2 ? (request[0] | request[1] << 8) : 0;
        // With blankEvery at 5, numbers 0, 5 and 10 are blank. Blanks drop the seed so far, so
        // they look alike whatever their number, code or instrument. A request too short for a
        // number counts as 0.
        const bool blank = blankEvery > 0 && number % static_cast<std::uint32_t>(blankEvery) == 0;
        seed = blank ? Mix(kBasis, 0xB1A4Cull) : Mix(Mix(seed, request.data(), request.size()), 7);
        break;
    }
    case Behaviour::Flag:
        seed = Mix(seed, flag_ ? 1 : 0);
        break;
    case Behaviour::Plain:
        if (execute) ++writes_;
        break;
    }
    FieldFiller fill{Rng(seed), {}};
    for (const auto& [kind, size] : d->fields) fill.Field(kind, size);
    c.fields = std::move(fill.out);
    if (d->behaviour.kind == Behaviour::Identity) {
        // SerialNo, ProductName[32], the buffer limits, the response time.
        std::fill(c.fields.begin(), c.fields.end(), 0);
        PutAt(c.fields, 0, static_cast<std::uint32_t>(serialNo), 4);
        const char name[] = "Halvo";
        // Copied without its terminator, which the zeros filled in above supply. Unlike PutAt this
        // has no bound, so the declared reply needs at least 9 bytes.
        std::memcpy(c.fields.data() + 4, name, sizeof name - 1);
        PutAt(c.fields, 36, 9830400, 4);
        PutAt(c.fields, 40, 1024, 4);
        PutAt(c.fields, 44, 100, 4);
    } else if (d->behaviour.kind == Behaviour::Version) {
        std::fill(c.fields.begin(), c.fields.end(), 0);
        PutAt(c.fields, 0, version, 2);
    } else if (d->behaviour.kind == Behaviour::Poll) {
        std::fill(c.fields.begin(), c.fields.end(), 0);
        PutAt(c.fields, 0, now < readingDone_ ? 1 : 0, 2);
    } else if (d->behaviour.kind == Behaviour::Flag) {
        std::fill(c.fields.begin(), c.fields.end(), 0);
        PutAt(c.fields, 0, flag_ ? 1 : 0, 2);
    }
    return c;
}

void Instrument::Process(std::uint32_t code, std::int32_t variant, const std::vector<std::uint8_t>& payload, bool lost,
                         Us arrived) {
    const Sim::Declared* d = sim_.Find(code, variant);
    const Us work = d != nullptr ? d->behaviour.work : 1 * kMs;
    const Us start = std::max(sim_.world.now, busyUntil_);
    // Commands queue behind one another: one of 50 ms arriving at 0 and one of 20 ms arriving at
    // 10 finish at 50 and 70. A lost one is recorded at its would-be time but takes up none of the
    // instrument's.
    if (!lost) busyUntil_ = start + work;
    sim_.world.At(start + work, [this, code, variant, payload, lost, arrived] {
        SendingRecord s;
        s.id = sim_.NextSendingId();
        s.code = code;
        s.variant = variant;
        s.payload = payload;
        s.arrived = arrived;
        s.at = sim_.world.now;
        s.lost = lost;
        // Read before Answer runs, so this command's own write isn't in it.
        s.writes = writes_;
        s.instrument = index_;
        s.answer = Answer(code, variant, payload, !lost);
        if (!lost) {
            s.reply = sim_.NextReplyId();
            // Pushed as soon as the id is drawn, as lookups rely on id n being at index n - 1; the
            // same holds for sendings below. A reply that can't go out, with the link dead or the
            // other instrument active, keeps deliveredAt at -1.
            sim_.replies.push_back(ReplyRecord{s.reply, s.id, -1});
        }
        sim_.sendings.push_back(s);
        if (!lost && !sim_.dead && sim_.active == index_) SendReply(s.reply, code, variant, s.answer);
    });
}

void Instrument::SendReply(std::uint64_t replyId, std::uint32_t code, std::int32_t variant, const Content& content) {
    std::vector<std::uint8_t> payload;
    PutU32(payload, static_cast<std::uint32_t>(variant));
    payload.insert(payload.end(), content.fields.begin(), content.fields.end());
    // Packets of at most 1000 payload bytes, the later ones on the host's request.
    constexpr std::size_t kPacket = 1000;
    // Rounded up: 2500 bytes of fields and the variant make 2504, sent as 1000, 1000 and 504. A
    // new reply discards what was left of the one before.
    const std::size_t count = payload.empty() ? 1 : (payload.size() + kPacket - 1) / kPacket;
    outPackets_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = i * kPacket, to = std::min(payload.size(), from + kPacket);
        outPackets_.push_back(ReplyPacket(code, content.statusText, content.statusNumber,
                                          static_cast<std::uint32_t>(payload.size()), static_cast<std::uint32_t>(i + 1),
                                          static_cast<std::uint32_t>(count), payload.data() + from, to - from));
    }
    outCode_ = code;
    outNext_ = 0;
    outReply_ = replyId;
    SendPacketOfReply();
}

void Instrument::SendPacketOfReply() {
    const bool first = outNext_ == 0;
    std::vector<std::uint8_t> packet = outPackets_[outNext_++];
    const bool last = outNext_ == outPackets_.size();
    if (first) {
        sim_.InstrumentSends(std::move(packet), outReply_, outCode_, true);
    } else {
        // Goes straight to the line, past the fault plan; only first packets are spoilt.
        Piece piece{std::move(packet), outReply_, true, true, last};
        if (!sim_.dead) sim_.line.Send(std::move(piece));
    }
    // With the packets gone, TakePacket treats the next request with this code as a new command.
    if (last) outPackets_.clear();
}

// --------------------------------------------------------------- transport

bool SimTransport::Write(const std::uint8_t* data, std::uint32_t count, std::uint32_t& written) {
    written = 0;
    if (!open_) return false;
    // Takes no simulated time and reports all bytes written even when the link is dead; the host
    // learns of it only from the missing reply.
    sim_.HostWrite(data, count);
    written = count;
    return true;
}

bool SimTransport::Read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t& read) {
    read = 0;
    if (!open_) return false;
    const Us deadline = sim_.world.now + static_cast<Us>(timeoutMs_ > 0 ? timeoutMs_ : 0) * kMs;
    // This is where the simulation runs: events go by until count bytes are in or the deadline is
    // reached. A timeout is no failure: with 20 of 32 bytes in, it returns true with read at 20. A
    // timeout of zero or less still runs the events due now.
    sim_.world.RunUntil(deadline, [&] { return sim_.line.InputSize() >= count; });
    const std::size_t n = std::min<std::size_t>(count, sim_.line.InputSize());
    sim_.line.TakeInput(buffer, n);
    read = static_cast<std::uint32_t>(n);
    return true;
}

int SimTransport::Connect(const PortName& name, const std::int32_t* timeoutMs) {
    ++connects;
    name_ = name;
    if (timeoutMs != nullptr) timeoutMs_ = *timeoutMs;
    // A refused attempt is counted and keeps the name and timeout, but leaves open_ and the line
    // untouched.
    if (refuseConnects) return -9997;
    open_ = true;
    // Only TCP gets a new connection here, which also completes a pending swap; on serial and USB,
    // bytes under way survive a reopen.
    if (sim_.line.Spec().Tcp()) sim_.Reconnected();
    return 0;
}

void SimTransport::Disconnect() { open_ = false; }

void SimTransport::setTimeout(const std::int32_t* timeoutMs) {
    if (timeoutMs != nullptr) timeoutMs_ = *timeoutMs;
}

int SimTransport::clearSystemBuffer() {
    // Discards only what has arrived; bytes still under way come in later.
    sim_.line.ClearInput();
    return 0;
}

bool SimTransport::isWireless() { return sim_.line.Spec().Tcp(); }

bool SimTransport::hasData() {
    if (!sim_.line.Spec().Tcp() || !open_) return false;
    // Waits up to a second of simulated time for a first byte, so asking may move the clock. Lines
    // other than TCP get false at once, even with bytes waiting.
    sim_.world.RunUntil(sim_.world.now + 1000 * kMs, [&] { return sim_.line.InputSize() > 0; });
    return sim_.line.InputSize() > 0;
}

std::size_t SimTransport::BytesWaiting() { return sim_.line.InputSize(); }

}  // namespace linksim
