// Random fault schedules: a station's road (the connect, a zero and a white
// calibration, two setter and getter pairs and the setting read again, a
// reading with its polls and its spectrum, stored samples read and one
// read again, a download of stored samples, set/get pairs with every reply
// doubled, set/get pairs under a repeater, a search of the connected port,
// the disconnect) against a scripted Halvo over TCP and over serial lines
// that deliver the instrument's side at a line's rate (115200 and 9600
// baud, 16 bytes at a time, and a USB adapter's 16-ms ticks), each exchange
// meeting a random fault: its reply lost; late within the time-out, past
// it, or past the 1-s look for a late reply; copied 0-300 ms after, or past
// the 1-s copy window; a copy of the reply two or three back, or of its
// command's last reply and the identity answers, before its own; noise
// before it, in its place, after it, or holding a whole header of another
// command; split in two; trickled a byte every 50 ms; cut short (or its
// payload spoilt) with noise behind it; another command's reply, or a reply
// of a code never sent, in its place; repeated several times; two of these
// at once; or a bridge that copies every reply for ten calls.  The identity
// questions the link asks meet the faults too, and besides, one bit of
// their answer flipped or the other question's answer in its place.
//
// Every call is checked:
// - success only with its own reply: a getter returns what the instrument
//   answered to the getter's own sending, a value set is the value the next
//   getter reads, the white calibration that fails returns its error, a
//   reading is that reading's, a stored sample that sample; a read repeated
//   with no write between (a poll after a poll, a setting read again) may
//   carry what the instrument answered the same read a moment before;
// - what the link cannot tell is counted apart, not as a fault: a call
//   that took another's answer where a copy of a reply of its own command
//   and fields (for a read: one since the last write) arrived during it and
//   its own reply never arrived before it ended;
// - a call fails (200, 210) only where one of its own exchanges met a
//   fault, or bytes an earlier fault sends later came during it; a late
//   reply or noise of an earlier call never fails it, and once the
//   instrument has answered what it got and sent what it sends later, a
//   call that meets no fault itself returns within its own bound;
// - each command of a call reaches the instrument at most twice, and the
//   link's identity question at most once a sending (over TCP once more
//   after each reopening, whose first exchange asks it);
// - a call that meets no fault, after a call that met none, with nothing
//   else on the line, and that repeats a read (every command of it sent
//   with the same fields before, no write since) asks no identity question.
//
// Each schedule is seeded (the seed printed with any failure); the counts
// of schedules, calls, faults applied and violations are printed per fault
// and line.  VELTO_FAULT_SCHEDULES sets the schedules a part (a longer run),
// VELTO_FAULT_SEED the first seed, VELTO_FAULT_BOUND_S a part's watchdog.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Core/RegistryFixture.h"
#include "Core/VeltoCollection.h"
#include "Logging/Logger.h"
#include "VeltoSDK.h"
#include "support/BoundedThreads.h"
#include "support/ExchangeTimeouts.h"
#include "support/FakeInstrument.h"
#include "support/FakeWire.h"
#include "support/OwnAddress.h"
#include "support/PortInfo.h"

namespace fault_schedule {

using velto::test::FakeInstrument;
using velto::test::RequestName;
using velto::test::Fields;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// The TCP look for a late reply after a time-out (1 s in production: its
// share of the time-out as here).
constexpr int kLookMs = 600;
constexpr double kFaultChance = 0.06;     // of each exchange
constexpr double kQuestionChance = 0.25;  // of each identity question's
constexpr int kCopyWindowMs = 1000;       // the link's
constexpr int kBurstCalls = 10;           // a bridge that copies every reply, for so many calls

enum class Fault {
    None, Lost, LateWithin, LatePast, LatePastLook, Copy, NoiseBefore, NoiseInstead, NoiseAfter, Split, OtherReply,
    Repeater, CopyPastWindow, CopyOfEarlier, IdentityCopies, HeaderInNoise, Trickled, CutThenNoise, NeverSent, Two,
    Burst,
    // The identity question's answer alone:
    BitFlipped, Swapped,
    // Stretches of the road, not drawn: every reply doubled; a repeater
    // started by the stretch's first setter's or getter's reply.
    Doubled, RepeaterOverPairs,
    kCount
};
constexpr int kFaults = static_cast<int>(Fault::kCount);
const char* Title(Fault f) {
    static const char* const kTitles[] = {
        "none", "lost", "late within", "late past", "late past the look", "copy", "noise before", "noise instead",
        "noise after", "split", "another's reply", "repeater", "copy past window", "copy of 2-3 back",
        "identity copies", "header in noise", "trickled", "cut, then noise", "code never sent", "two faults",
        "burst of copies", "answer bit flipped", "answer swapped", "doubled pairs", "repeater over pairs"};
    static_assert(std::size(kTitles) == kFaults);
    return kTitles[static_cast<int>(f)];
}
// What a draw picks from: on every exchange, and on an identity question.
constexpr Fault kDrawn[] = {Fault::Lost, Fault::LateWithin, Fault::LatePast, Fault::LatePastLook, Fault::Copy,
                            Fault::NoiseBefore, Fault::NoiseInstead, Fault::NoiseAfter, Fault::Split,
                            Fault::OtherReply, Fault::Repeater, Fault::CopyPastWindow, Fault::CopyOfEarlier,
                            Fault::IdentityCopies, Fault::HeaderInNoise, Fault::Trickled, Fault::CutThenNoise,
                            Fault::NeverSent, Fault::Two, Fault::Burst};
constexpr Fault kAnswerOnly[] = {Fault::BitFlipped, Fault::Swapped};

// A line, its time-out for the exchanges of 10 s and more (the connect
// identifies with time-outs of its own: 200 ms for LANG_8, 400 ms for
// INIG_0), the stored samples its download reads, and the schedules a part
// of its test runs in CI.
struct Line {
    const char* name;
    bool tcp;
    int baud;    // 0: unpaced
    int tickMs;  // a USB adapter's latency timer (0: none)
    int timeoutMs;
    int download;
    int parts;
    int schedules;  // a part
};
#ifdef _WIN32
// (Under wine the serial pairs are fixed ports: the TCP line alone.)
const Line kLines[] = {{"TCP", true, 0, 0, 300, 20, 1, 45}};
#else
const Line kLines[] = {{"TCP", true, 0, 0, 300, 20, 4, 34},
                       {"serial 115200", false, 115200, 0, 300, 20, 3, 34},
                       {"USB 115200", false, 115200, 16, 300, 20, 1, 36},
                       {"serial 9600", false, 9600, 0, 500, 5, 2, 18}};
#endif
constexpr int kWorkersPerLine = 8;  // (the registry connects eight at a time)
// A call that meets no fault itself takes a few milliseconds a command, a
// reply of 200 bytes 0.21 s at 9600 baud; one that waited a time-out took
// at least the time-out.
std::chrono::milliseconds PromptPerCommand(const Line& line) {
    return std::chrono::milliseconds(line.timeoutMs * 3 / 4);
}
constexpr int kFirstCom = 1000;  // the workers' serial lines (Linux: a pty each)

int SchedulesOf(const Line& line) {
    const char* text = std::getenv("VELTO_FAULT_SCHEDULES");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : line.schedules;
}
std::uint32_t FirstSeed() {
    const char* text = std::getenv("VELTO_FAULT_SEED");
    return text != nullptr ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : 20270103u;
}

bool IsQuestion(const FakeInstrument::Request& r) { return r.codeText == "INIG" && (r.variant == 0 || r.variant == 9); }
bool SameSending(const FakeInstrument::Request& a, const FakeInstrument::Request& b) {
    return a.code == b.code && a.variant == b.variant && a.payload == b.payload;
}

// Bytes on their way to the host, and the requests whose whole reply they
// complete (none: noise, a broken or foreign reply).
struct Piece {
    Bytes bytes;
    std::vector<std::size_t> replies;
};
Bytes Joined(const std::vector<Piece>& pieces) {
    Bytes out;
    for (const Piece& p : pieces) out.insert(out.end(), p.bytes.begin(), p.bytes.end());
    return out;
}
std::vector<std::size_t> RepliesIn(const std::vector<Piece>& pieces) {
    std::vector<std::size_t> out;
    for (const Piece& p : pieces) out.insert(out.end(), p.replies.begin(), p.replies.end());
    return out;
}
// What the instrument's side sends for one request: at once (after a
// delay, maybe trickled) and later.
struct Plan {
    bool send = true;
    int delayMs = 0;
    std::size_t trickled = 0;  // bytes sent a byte every 50 ms
    std::vector<Piece> now;
    struct Later {
        int afterMs;
        std::vector<Piece> pieces;
        bool rest = false;  // the rest of this reply (nothing later goes before it)
    };
    std::vector<Later> later;
};

// Bytes the host got: when (from the line's first byte to its last), for
// which request, the replies they complete.
struct Delivery {
    Clock::time_point from;
    Clock::time_point at;
    std::size_t forRequest;
    std::vector<std::size_t> replies;
};

// The scripted instrument's state, and what it answered each request with.
struct Plant {
    std::mutex mutex;
    std::mt19937 random;
    bool whiteFails = false;
    std::shared_ptr<std::atomic<int>> mode = std::make_shared<std::atomic<int>>(0);
    int reading = 0;       // readings started
    int runningPolls = 0;  // polls that still answer "running"
    bool connecting = true;
    bool faults = true;
    std::string call;      // the call in progress
    int burstCalls = 0;    // calls left of a bridge that copies every reply
    enum class Stretch { Drawn, Doubled, RepeaterOverPairs } stretch = Stretch::Drawn;
    bool repeaterStarted = false;
    // Per request index: the fault it met, the value a call that took its
    // reply would return (a mode, a poll's status, a reading, a sample),
    // whether its reply carries fields (it only reads), its reply as the
    // instrument made it, whether that went out whole, and whether its
    // sending is over (written, dropped, or never to be).
    std::vector<Fault> met;
    std::vector<int> answer;
    std::vector<bool> reads;
    std::vector<Bytes> clean;
    std::vector<bool> passed;
    std::vector<bool> done;
    std::vector<Delivery> deliveries;
    std::array<int, kFaults> applied{};
};

int TimeoutOf(const FakeInstrument::Request& r, bool connecting, int timeoutMs) {
    if (connecting && r.codeText == "LANG") return 200;
    if (connecting && r.codeText == "INIG" && r.variant == 0) return 400;
    return timeoutMs;
}

Bytes Noise(std::mt19937& random, std::size_t least = 8, std::size_t most = 48) {
    Bytes bytes(std::uniform_int_distribution<std::size_t>(least, most)(random));
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// The latest request before `before` (and not `skip` back of it) whose
// reply went out whole and that `wanted` picks.
template <class Wanted>
std::optional<std::size_t> LatestPassed(const Plant& plant, std::size_t before, const Wanted& wanted) {
    for (std::size_t j = before; j-- > 0;)
        if (plant.passed[j] && wanted(j)) return j;
    return std::nullopt;
}

// Applies the fault to the plan of request `i`'s reply (`reply`: as the
// instrument made it; `all`: the requests so far).
void Apply(Fault fault, const std::vector<FakeInstrument::Request>& all, std::size_t i,
           const FakeInstrument::Reply& reply, Plan& plan, Plant& plant, int timeoutMs) {
    std::mt19937& random = plant.random;
    const FakeInstrument::Request& r = all[i];
    const int t = TimeoutOf(r, plant.connecting, timeoutMs);
    const auto between = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
    const auto copyOf = [&](std::size_t j) { return Piece{plant.clean[j], {j}}; };
    switch (fault) {
    case Fault::None: break;
    case Fault::Lost: plan.send = false; break;
    case Fault::LateWithin: plan.delayMs += between(t / 4, t * 3 / 4); break;
    case Fault::LatePast: plan.delayMs += t + between(100, kLookMs - 200); break;
    case Fault::LatePastLook: plan.delayMs += t + kLookMs + between(200, 500); break;
    case Fault::Copy:
    case Fault::Burst: plan.later.push_back({between(0, 300), plan.now}); break;
    case Fault::Doubled: plan.later.push_back({between(0, 30), plan.now}); break;
    case Fault::CopyPastWindow: plan.later.push_back({between(kCopyWindowMs, kCopyWindowMs * 3 / 2), plan.now}); break;
    case Fault::NoiseBefore: plan.now.insert(plan.now.begin(), Piece{Noise(random), {}}); break;
    case Fault::NoiseInstead: plan.now = {Piece{Noise(random), {}}}; break;
    case Fault::NoiseAfter: plan.later.push_back({between(0, 50), {Piece{Noise(random), {}}}}); break;
    case Fault::Split: {
        const Bytes bytes = Joined(plan.now);
        if (bytes.size() < 2) break;
        const auto cut = static_cast<std::size_t>(between(1, static_cast<int>(bytes.size()) - 1));
        // (A reply is whole once its last byte came.)
        std::vector<std::size_t> first, rest;
        std::size_t at = 0;
        for (const Piece& p : plan.now) {
            at += p.bytes.size();
            std::vector<std::size_t>& whole = at <= cut ? first : rest;
            whole.insert(whole.end(), p.replies.begin(), p.replies.end());
        }
        plan.now = {Piece{Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)), first}};
        plan.later.push_back(
            {between(5, 100), {Piece{Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(cut), bytes.end()), rest}}, true});
        break;
    }
    case Fault::OtherReply: {
        // The reply of the product's wavelength range in its place.
        FakeInstrument::Request other = r;
        other.code = velto::test::wire::Code("GEOG");
        other.variant = 1;
        plan.now = {
            Piece{velto::test::ReplyBytes(other, FakeInstrument::Reply(Fields().U16(400).U16(700).U16(10).U16(31))), {}}};
        break;
    }
    case Fault::Repeater: {
        const int every = between(100, 300);
        for (int k = 1, n = between(3, 6); k <= n; ++k) plan.later.push_back({k * every, plan.now});
        break;
    }
    case Fault::RepeaterOverPairs:
        for (int k = 1; k <= 40; ++k) plan.later.push_back({25 * k, plan.now});
        break;
    case Fault::CopyOfEarlier: {
        // (Two or three back, or the nearest before those whose reply went
        // out: a bridge copies what passed it.)
        const std::size_t back = static_cast<std::size_t>(between(2, 3));
        const auto j = i >= back ? LatestPassed(plant, i - back + 1, [](std::size_t) { return true; }) : std::nullopt;
        if (!j) break;
        if (between(0, 1) == 0) {
            plan.now.insert(plan.now.begin(), copyOf(*j));
        } else {
            plan.later.push_back({between(20, 100), plan.now, true});
            plan.now = {copyOf(*j)};
        }
        break;
    }
    case Fault::IdentityCopies: {
        // Before its own reply (which follows 50-150 ms later): copies of
        // its command's last reply and of the two identity answers.
        std::vector<Piece> copies;
        const auto latest = [&](const std::function<bool(const FakeInstrument::Request&)>& wanted) {
            if (const auto j = LatestPassed(plant, i, [&](std::size_t k) { return wanted(all[k]); }))
                copies.push_back(copyOf(*j));
        };
        latest([&](const FakeInstrument::Request& o) { return o.code == r.code && o.variant == r.variant; });
        latest([](const FakeInstrument::Request& o) { return o.codeText == "INIG" && o.variant == 0; });
        latest([](const FakeInstrument::Request& o) { return o.codeText == "INIG" && o.variant == 9; });
        plan.later.push_back({between(50, 150), plan.now, true});
        plan.now = copies;
        break;
    }
    case Fault::HeaderInNoise: {
        // Noise holding a whole reply header of another command (its size a
        // short reply's or a long one's), before the reply or in its place.
        static const char* const kCodes[] = {"MCNG", "STSG", "VALG", "MSCG", "INIG", "CALB", "GEOG"};
        std::string code = kCodes[between(0, static_cast<int>(std::size(kCodes)) - 1)];
        if (velto::test::wire::Code(code) == r.code) code = "GEOG";
        velto::test::wire::ReplyHeader h;
        h.code = velto::test::wire::Code(code);
        const Bytes payload(static_cast<std::size_t>(between(0, 1) == 0 ? between(4, 12) : between(40, 200)), 0);
        h.total = static_cast<std::uint32_t>(payload.size());
        const Bytes packet = velto::test::wire::ReplyPacket(h, payload.data(), payload.size());
        Bytes bytes = Noise(random, 2, 20);
        bytes.insert(bytes.end(), packet.begin(), packet.begin() + velto::test::wire::kReplyHeader);
        const Bytes after = Noise(random, 0, 16);
        bytes.insert(bytes.end(), after.begin(), after.end());
        if (between(0, 1) == 0)
            plan.now.insert(plan.now.begin(), Piece{bytes, {}});
        else
            plan.now = {Piece{bytes, {}}};
        break;
    }
    case Fault::Trickled: plan.trickled = 40; break;  // (2 s; the rest of a long reply at once)
    case Fault::CutThenNoise: {
        Bytes bytes = Joined(plan.now);
        if (bytes.size() <= velto::test::wire::kReplyHeader + 8) break;
        const int shape = between(0, 2);
        // (Behind its announced end: a reply whose noise just fills what was
        // cut is a whole packet whose checksum fails, which the link takes
        // where the line falls quiet after it, as instruments rely on.)
        std::size_t behind = 0;
        if (shape == 0) {
            // Whole, its payload spoilt (its checksum fails).
            bytes[static_cast<std::size_t>(between(static_cast<int>(velto::test::wire::kReplyHeader),
                                                   static_cast<int>(bytes.size()) - 5))] ^= 0x5A;
        } else {
            // Cut inside its header, or after the variant or later.
            const int at = shape == 1 ? between(1, static_cast<int>(velto::test::wire::kReplyHeader) - 1)
                                      : between(static_cast<int>(velto::test::wire::kReplyHeader) + 4,
                                                static_cast<int>(bytes.size()) - 1);
            if (shape == 2) behind = bytes.size() - static_cast<std::size_t>(at);
            bytes.resize(static_cast<std::size_t>(at));
        }
        const Bytes noise = Noise(random, behind + 8, behind + 48);
        bytes.insert(bytes.end(), noise.begin(), noise.end());
        plan.now = {Piece{bytes, {}}};
        break;
    }
    case Fault::NeverSent: {
        FakeInstrument::Reply foreign = reply;
        static const char* const kCodes[] = {"XXXX", "inig"};
        const int pick = between(0, 2);
        foreign.code = pick == 2 ? std::string(4, '\0') : std::string(kCodes[pick]);
        plan.now = {Piece{velto::test::ReplyBytes(r, foreign), {}}};
        break;
    }
    case Fault::BitFlipped: {
        Bytes bytes = Joined(plan.now);
        if (bytes.empty()) break;
        const auto bit = static_cast<std::size_t>(between(0, static_cast<int>(bytes.size()) * 8 - 1));
        bytes[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        plan.now = {Piece{bytes, {}}};
        break;
    }
    case Fault::Swapped: {
        // The other identity question's answer in its place.
        const std::int32_t other = r.variant == 0 ? 9 : 0;
        if (const auto j = LatestPassed(plant, i, [&](std::size_t k) {
                return all[k].codeText == "INIG" && all[k].variant == other;
            }))
            plan.now = {copyOf(*j)};
        break;
    }
    case Fault::Two: {
        // Two others at once, in turn (each on what the first made).
        const auto pick = [&] {
            Fault f;
            do f = kDrawn[between(0, static_cast<int>(std::size(kDrawn)) - 1)];
            while (f == Fault::Two || f == Fault::Burst);
            return f;
        };
        const Fault a = pick();
        Fault b = pick();
        while (b == a) b = pick();
        Apply(a, all, i, reply, plan, plant, timeoutMs);
        Apply(b, all, i, reply, plan, plant, timeoutMs);
        break;
    }
    case Fault::kCount: break;
    }
}

// The fault request `r` meets (the plant's mutex held).
Fault Draw(Plant& plant, const FakeInstrument::Request& r) {
    if (!plant.faults) return Fault::None;
    if (plant.stretch == Plant::Stretch::Doubled) return Fault::Doubled;
    if (plant.stretch == Plant::Stretch::RepeaterOverPairs && !plant.repeaterStarted &&
        (r.codeText == "MCNS" || r.codeText == "MCNG") && (plant.random() % 2 == 0 || r.codeText == "MCNG")) {
        plant.repeaterStarted = true;
        return Fault::RepeaterOverPairs;
    }
    if (plant.burstCalls > 0) return Fault::Burst;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // (The link's own identity question, not the connect's or the search's
    // identification.)
    const bool question = IsQuestion(r) && plant.call != "connect" && plant.call != "search";
    if (chance(plant.random) >= (question ? kQuestionChance : kFaultChance)) return Fault::None;
    if (question && plant.random() % 2 == 0)
        return kAnswerOnly[std::uniform_int_distribution<std::size_t>(0, std::size(kAnswerOnly) - 1)(plant.random)];
    const Fault f = kDrawn[std::uniform_int_distribution<std::size_t>(0, std::size(kDrawn) - 1)(plant.random)];
    // (A burst counts this call among its ten.)
    if (f == Fault::Burst) plant.burstCalls = kBurstCalls;
    return f;
}

void Script(FakeInstrument& f, const std::shared_ptr<Plant>& plant) {
    velto::test::ScriptHalvoConnect(f);
    f.OnCommand("CALB", 0, [plant](const FakeInstrument::Request& r) {
        FakeInstrument::Reply reply{Fields()};
        std::lock_guard<std::mutex> guard(plant->mutex);
        if (RequestName(r) == "CALB_0(1)" && plant->whiteFails) {  // ER2 bit 0: 120
            reply.status = "ER2 ";
            reply.statusNumber = 1;
        }
        return reply;
    });
    velto::test::ScriptHalvoKeptMode(f, plant->mode);
    f.OnCommand("COMS", 3, Fields());
    f.OnCommand("MEAS", 0, [plant](const FakeInstrument::Request&) {
        std::lock_guard<std::mutex> guard(plant->mutex);
        ++plant->reading;
        plant->runningPolls = std::uniform_int_distribution<int>(0, 3)(plant->random);
        return FakeInstrument::Reply(Fields());
    });
    f.OnCommand("COMG", 3, Fields().U16(0));
    f.OnCommand("STSG", 1, [plant](const FakeInstrument::Request&) {
        std::lock_guard<std::mutex> guard(plant->mutex);
        const bool running = plant->runningPolls > 0;
        if (running) --plant->runningPolls;
        return FakeInstrument::Reply(Fields().U16(running ? 1 : 0));
    });
    f.OnCommand("MSCG", 10, [plant](const FakeInstrument::Request&) {
        std::lock_guard<std::mutex> guard(plant->mutex);
        Fields measured;
        for (int i = 0; i < 39; ++i) measured.F32(static_cast<float>(100 * plant->reading + i));
        return FakeInstrument::Reply(measured.F32(85.5f));
    });
    velto::test::ScriptHalvoSamples(f);
    // Anything else is answered with no fields (every request passes the hook).
    f.OnAnyCommand([](const FakeInstrument::Request&) { return FakeInstrument::Reply(Fields()); });
}

// The value a call that takes this reply returns (-1 where the call checks
// none), from the reply's own bytes.
int ValueOf(const FakeInstrument::Request& r, const FakeInstrument::Reply& reply) {
    const auto u16 = [&](std::size_t at) {
        return reply.fields.size() >= at + 2 ? reply.fields[at] | reply.fields[at + 1] << 8 : -1;
    };
    const std::string name = r.codeText + "_" + std::to_string(r.variant);
    if (name == "MCNG_4" || name == "STSG_1") return u16(0);
    if (name == "CALB_0") return reply.status == "ER2 " ? VELTO_RET_INSTRUMENT_ERROR_120 : VELTO_RET_OK;
    if (name == "MSCG_10" && reply.fields.size() >= 4) {
        float first = 0;
        std::memcpy(&first, reply.fields.data(), 4);
        return static_cast<int>(first) / 100;
    }
    return -1;
}

// What the instrument got, sent and answered, as a call's check reads it.
struct Seen {
    std::vector<FakeInstrument::Request> all;
    std::vector<bool> reads;
    std::vector<int> answer;
    std::vector<Delivery> deliveries;
    bool Reads(std::size_t i) const { return i < reads.size() && reads[i]; }
    // Whether the instrument got no write (a command whose reply carries no
    // fields) between requests j and i (j < i).
    bool NoWriteBetween(std::size_t j, std::size_t i) const {
        for (std::size_t k = j + 1; k < i; ++k)
            if (!Reads(k)) return false;
        return true;
    }
    // The latest request before `before` with i's command and fields on i's
    // connection, no write since (a read repeated).
    std::optional<std::size_t> RepeatedFrom(std::size_t i, std::size_t before) const {
        for (std::size_t j = before; j-- > 0;)
            if (SameSending(all[j], all[i]) && all[j].connection == all[i].connection)
                return Reads(i) && NoWriteBetween(j, i) ? std::optional<std::size_t>(j) : std::nullopt;
        return std::nullopt;
    }
};

// Whether a call that took another's answer met what the link cannot tell
// (as the page says): a copy of an earlier reply of its own command and
// fields came during it, byte for byte what its own answer could be, and
// its own reply never came before it ended.  (A reply that answered other
// fields, or one whose own reply came, is never this case.)
bool Undecidable(const Seen& seen, std::size_t from, std::size_t to, Clock::time_point start, Clock::time_point end) {
    for (std::size_t i = from; i < to; ++i) {
        const auto own = [&](std::size_t k) { return k >= from && k < to && SameSending(seen.all[k], seen.all[i]); };
        bool came = false;
        for (const Delivery& d : seen.deliveries)
            if (d.at < end && std::any_of(d.replies.begin(), d.replies.end(), own)) came = true;
        if (came) continue;
        for (const Delivery& d : seen.deliveries) {
            if (d.at <= start || d.from >= end) continue;
            for (const std::size_t j : d.replies)
                if (j < from && SameSending(seen.all[j], seen.all[i])) return true;
        }
    }
    return false;
}

struct Counts {
    long schedules = 0;
    long calls = 0;
    std::array<long, kFaults> applied{};
    // Violations, by the fault the call met (None: it met none itself).
    std::array<long, kFaults> wrong{};     // success with another's answer, or a wrong code
    std::array<long, kFaults> failed{};    // failed without meeting a fault itself
    std::array<long, kFaults> slow{};      // over its bound without meeting a fault itself
    std::array<long, kFaults> resent{};    // a command sent more than twice, or the question more than once
    std::array<long, kFaults> asked{};     // a read repeated on a quiet line that asked who the instrument is
    std::array<long, kFaults> undecidable{};  // another's answer in the case the link cannot tell (Undecidable)
    long Violations() const {
        long n = 0;
        for (int i = 0; i < kFaults; ++i) n += wrong[i] + failed[i] + slow[i] + resent[i] + asked[i];
        return n;
    }
    void Add(const Counts& o) {
        schedules += o.schedules;
        calls += o.calls;
        for (int i = 0; i < kFaults; ++i) {
            applied[i] += o.applied[i];
            wrong[i] += o.wrong[i];
            failed[i] += o.failed[i];
            slow[i] += o.slow[i];
            resent[i] += o.resent[i];
            asked[i] += o.asked[i];
            undecidable[i] += o.undecidable[i];
        }
    }
};

class FaultSchedule : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        velto::test::DisconnectAll();
        VeltoCollection::Instance().SetOfflineMode(false);
        // (VELTO_FAULT_LOG names a folder for the library's log at INFO.)
        if (const char* folder = std::getenv("VELTO_FAULT_LOG")) {
            LogPathChange(folder);
            LogLevelChange(LOG_INFO);
        } else {
            LogLevelChange(LOG_FATAL);
        }
    }
    void TearDown() override {
        velto::test::DisconnectAll();
        LogLevelChange(LOG_WARN);
    }

    // One schedule on its own instrument; what it saw goes into `counts`,
    // every violation also into the test's failures (with the seed).
    static void RunSchedule(const Line& line, int worker, std::uint32_t seed, Counts& counts);
};

// Sets the reply hook that draws and applies each request's fault.
void HookFaults(FakeInstrument& f, const std::shared_ptr<Plant>& plant, const Line& line) {
    f.SetReplyHook([plant, &line, &f](const FakeInstrument::Request&, FakeInstrument::Reply& reply) {
        // (The fake records a request, then answers it before it reads the
        // next one: the request answered is the last one recorded.)
        const std::vector<FakeInstrument::Request> all = f.Requests();
        std::lock_guard<std::mutex> guard(plant->mutex);
        const std::size_t i = all.size() - 1;
        const FakeInstrument::Request& r = all[i];
        const Fault fault = Draw(*plant, r);
        const Bytes clean = velto::test::ReplyBytes(r, reply);
        // (A request that never reached the hook met nothing and is over.)
        plant->met.resize(i + 1, Fault::None);
        plant->answer.resize(i + 1, -1);
        plant->reads.resize(i + 1, true);
        plant->clean.resize(i + 1);
        plant->passed.resize(i + 1, false);
        plant->done.resize(i + 1, true);
        plant->met[i] = fault;
        plant->answer[i] = ValueOf(r, reply);
        plant->reads[i] = !reply.fields.empty();
        plant->clean[i] = clean;
        plant->done[i] = false;
        ++plant->applied[static_cast<int>(fault)];
        Plan plan;
        plan.now = {Piece{clean, {i}}};
        Apply(fault, all, i, reply, plan, *plant, line.timeoutMs);
        if (!plan.send) {
            plant->done[i] = true;
            return false;
        }
        const auto replies = RepliesIn(plan.now);
        plant->passed[i] = std::find(replies.begin(), replies.end(), i) != replies.end();
        for (const Plan::Later& l : plan.later) {
            const auto more = RepliesIn(l.pieces);
            if (std::find(more.begin(), more.end(), i) != more.end()) plant->passed[i] = true;
        }
        // (The host reads a line's bytes as they come: a delivery began
        // the time the line took to carry it, and a tick, before it ended.)
        const auto deliver = [plant, i, &line](std::vector<std::size_t> replies, std::size_t bytes) {
            const auto carried = std::chrono::milliseconds(
                5 + line.tickMs + (line.baud > 0 ? static_cast<int>(bytes * 10 * 1000 / line.baud) : 0));
            return [plant, i, replies = std::move(replies), carried](bool written) {
                const auto at = Clock::now();
                std::lock_guard<std::mutex> guard(plant->mutex);
                if (written) plant->deliveries.push_back({at - carried, at, i, replies});
            };
        };
        reply.delayMs = plan.delayMs;
        if (fault != Fault::None) {
            reply.raw = Joined(plan.now);
            reply.trickle = {50, plan.trickled};
        }
        const auto now = deliver(replies, Joined(plan.now).size());
        reply.sent = [plant, i, now](bool written) {
            now(written);
            std::lock_guard<std::mutex> guard(plant->mutex);
            plant->done[i] = true;
        };
        for (Plan::Later& l : plan.later)
            reply.later.push_back({l.afterMs, Joined(l.pieces), l.rest, deliver(RepliesIn(l.pieces), Joined(l.pieces).size())});
        return true;
    });
}

void FaultSchedule::RunSchedule(const Line& line, int worker, std::uint32_t seed, Counts& counts) {
    const std::string where = std::string(line.name) + ", seed " + std::to_string(seed);
    SCOPED_TRACE(where);
    std::unique_ptr<FakeInstrument> fake =
        line.tcp ? std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(233, worker + 1)))
                 : std::make_unique<FakeInstrument>(FakeInstrument::Serial(kFirstCom + worker));
    if (!fake->Ready()) {
        ADD_FAILURE() << fake->Ready().message();
        return;
    }
    FakeInstrument& f = *fake;
    if (line.baud > 0) f.SetLineRate(line.baud, 16, line.tickMs);
    auto plant = std::make_shared<Plant>();
    plant->random.seed(seed);
    plant->whiteFails = plant->random() % 2 == 0;
    Script(f, plant);
    HookFaults(f, plant, line);
    const auto metAt = [&](std::size_t i) {
        std::lock_guard<std::mutex> guard(plant->mutex);
        return i < plant->met.size() ? plant->met[i] : Fault::None;
    };
    // The instrument has answered everything it got (a fault's delay is
    // over, a trickle written; what it sends later may still come).
    // (Quiet for longer than the line takes to carry a long reply: the
    // instrument reads what the host sent during a late reply once it has
    // written it.)
    const int longQuietMs = 20 + (line.baud > 0 ? 2 * 200 * 10 * 1000 / line.baud : 0);
    bool lastMet = false;  // the call before met a fault
    const auto answered = [&] {
        f.WaitForQuiet([&](std::size_t i, const FakeInstrument::Request&) {
            std::lock_guard<std::mutex> guard(plant->mutex);
            return i < plant->done.size() && plant->done[i];
        }, lastMet ? longQuietMs : 20, 20000, false);
    };
    const auto seen = [&] {
        Seen s;
        s.all = f.Requests();
        std::lock_guard<std::mutex> guard(plant->mutex);
        s.reads = plant->reads;
        s.answer = plant->answer;
        s.deliveries = plant->deliveries;
        return s;
    };

    const VeltoPortInfo port = velto::test::PortInfo(f.PortName());
    int no = -1;
    int lastSet = -1;  // the mode the last successful setter set

    // One call: runs it, then checks it against what the instrument got and
    // answered in the meantime.  `own` says whether its result is its own,
    // given the values the instrument answered to this call's requests and
    // to the same reads since the last write.
    const auto call = [&](const char* title, int commands, const std::function<int()>& run,
                          const std::function<bool(int ret, const std::vector<int>& answers)>& own,
                          const std::function<bool(int ret)>& expected) {
        answered();
        {
            std::lock_guard<std::mutex> guard(plant->mutex);
            plant->call = title;
        }
        const std::size_t from = f.RequestCount();
        // (While the instrument still sends what it sends later, a copy or
        // a repeater's, the line is its; a call is timed once it is quiet.)
        const bool timed = !f.LaterPending();
        const auto start = Clock::now();
        const int ret = run();
        const auto end = Clock::now();
        const auto took = end - start;
        // (A read that took a copy of the same read's reply of a moment
        // before may return before the instrument has read its sending.)
        f.WaitForRequests(from + 1, 2000);
        // (What the instrument sent for the call's requests is recorded once
        // written, and the host may have read it before: wait for that.)
        const std::size_t sentTo = f.RequestCount();
        for (int k = 0; k < 300; ++k) {
            {
                std::lock_guard<std::mutex> guard(plant->mutex);
                bool over = plant->done.size() >= sentTo;
                for (std::size_t i = from; over && i < sentTo; ++i) over = plant->done[i];
                if (over) break;
            }
            std::this_thread::sleep_for(10ms);
        }
        const Seen s = seen();
        const std::vector<FakeInstrument::Request>& all = s.all;
        const std::size_t to = all.size();
        const bool identifies = std::string(title) == "search" || std::string(title) == "connect";
        Fault met = Fault::None;
        std::vector<int> answers;
        std::map<std::string, int> sends;
        int questions = 0;
        // (Over TCP a reopened connection's first exchange identifies the
        // instrument, INIG_0, sent again where its answer was refused: an
        // exchange of its own, not a question.)
        std::set<std::size_t> identification;
        for (std::size_t i = 1; i < to; ++i)
            if (IsQuestion(all[i]) && all[i].variant == 0 &&
                (all[i].connection != all[i - 1].connection ||
                 (identification.count(i - 1) != 0 && SameSending(all[i], all[i - 1]))))
                identification.insert(i);
        bool repeats = true;  // every command a read repeated
        for (std::size_t i = from; i < to; ++i) {
            const Fault m = metAt(i);
            if (m != Fault::None) met = m;
            if (i < s.answer.size()) answers.push_back(s.answer[i]);
            const bool reopened = identification.count(i) != 0;
            if (IsQuestion(all[i]) && !identifies && !reopened) {
                ++questions;
                continue;
            }
            ++sends[RequestName(all[i])];
            const auto earlier = s.RepeatedFrom(i, from);
            if (!earlier) {
                repeats = false;
                continue;
            }
            // (What the same read answered since the last write.)
            for (std::size_t j = *earlier + 1; j-- > 0;)
                if (SameSending(all[j], all[i]) && j < s.answer.size()) {
                    if (!s.NoWriteBetween(j, i)) break;
                    answers.push_back(s.answer[j]);
                }
        }
        repeats = repeats && !sends.empty();
        // Nothing but the call's own replies came during it.
        const bool alone = std::none_of(s.deliveries.begin(), s.deliveries.end(), [&](const Delivery& d) {
            return d.at > start && d.from < end &&
                   (d.forRequest < from || d.forRequest >= to ||
                    std::any_of(d.replies.begin(), d.replies.end(), [&](std::size_t k) { return k < from; }));
        });
        std::string list;
        for (std::size_t i = from; i < to; ++i) {
            list += RequestName(all[i]);
            if (line.tcp) list += "@" + std::to_string(all[i].connection);
            if (metAt(i) != Fault::None) list += std::string("[") + Title(metAt(i)) + "]";
            list += " ";
        }
        const bool afterFault = lastMet;  // (what an earlier fault left owed may still be asked about)
        ++counts.calls;
        {
            std::lock_guard<std::mutex> guard(plant->mutex);
            if (plant->burstCalls > 0) --plant->burstCalls;
        }
        lastMet = met != Fault::None;
        const int m = static_cast<int>(met);
        const bool failure = ret == VELTO_RET_ERROR || ret == VELTO_RET_TIMEOUT || ret == VELTO_RET_NO_DEVICE;
        // (A call during which the instrument still sends what it sends
        // later, a copy or a repeater's, may fail where a copy came alike
        // another of its replies; it never takes another's answer.)
        if (failure && met == Fault::None && timed) {
            ++counts.failed[m];
            ADD_FAILURE() << where << ": " << title << " returned " << ret << " without meeting a fault";
        } else if (!failure && (!expected(ret) || !own(ret, answers))) {
            if (Undecidable(s, from, to, start, end)) {
                ++counts.undecidable[m];
            } else {
                ++counts.wrong[m];
                ADD_FAILURE() << where << ": " << title << " returned " << ret << ", not its own answer, sending "
                              << list << "(met " << Title(met) << ")";
            }
        }
        // (A question is an exchange more.)
        if (met == Fault::None && timed && took > PromptPerCommand(line) * (commands + questions)) {
            ++counts.slow[m];
            ADD_FAILURE() << where << ": " << title << " took " << std::chrono::duration<double>(took).count()
                          << " s without meeting a fault, sending " << list;
        }
        // (The search and the connect send the identity commands themselves.)
        const int limit = identifies ? 3 : 2;
        const bool twice = std::all_of(sends.begin(), sends.end(), [&](const auto& e) { return e.second <= limit; });
        // (An identity question a sending at most: the retry after a reply
        // that could not be told asks again.)
        int sent = 0;
        for (const auto& e : sends) sent += e.second;
        if (!twice || questions > sent) {
            ++counts.resent[m];
            ADD_FAILURE() << where << ": " << title << " sent " << list << "(met " << Title(met) << ")";
        }
        // A read repeated with nothing wrong on the line costs no question.
        if (met == Fault::None && !afterFault && timed && alone && repeats && questions > 0) {
            ++counts.asked[m];
            ADD_FAILURE() << where << ": " << title << ", a read repeated on a quiet line, sent " << list;
        }
        return ret;
    };
    const auto any = [](int, const std::vector<int>&) { return true; };
    const auto okOnly = [](int ret) { return ret == VELTO_RET_OK; };
    const auto stretch = [&](Plant::Stretch st) {
        answered();
        std::lock_guard<std::mutex> guard(plant->mutex);
        plant->stretch = st;
        plant->repeaterStarted = false;
    };
    const auto setter = [&](const char* title, int value) {
        const int set = call(title, 1, [&] { return VeltoSDK_SetMeasurementMode(no, value); }, any, okOnly);
        if (set <= VELTO_RET_WARNING) lastSet = value;
        return set;
    };
    // (`set`: the setter before, whose failure leaves the mode unknown.)
    const auto getter = [&](const char* title, int set) {
        std::int32_t got = -1;
        call(title, 1, [&] { return VeltoSDK_GetMeasurementMode(no, &got); },
             [&](int, const std::vector<int>& answers) {
                 return std::find(answers.begin(), answers.end(), got) != answers.end() &&
                        (lastSet < 0 || set > VELTO_RET_WARNING || got == lastSet);
             },
             okOnly);
    };
    const auto sample = [&](const char* title, int n) {
        call(title, 2, [&] { return VeltoSDK_LoadSampleInfo(no, n); },
             [&](int, const std::vector<int>&) {
                 double data[39] = {};
                 VeltoSamplePropertyAll property{};
                 return VeltoSDK_GetSampleData(no, 1, data) == VELTO_RET_OK &&
                        VeltoSDK_GetSamplePropertyAll(no, &property) == VELTO_RET_OK && data[0] == n * 100.0 &&
                        data[38] == n * 100.0 + 38 && std::string(property.name) == "S" + std::to_string(n);
             },
             okOnly);
    };
    const auto pairs = [&](const char* setTitle, const char* getTitle, int n, std::chrono::milliseconds pause) {
        for (int k = 0; k < n; ++k) {
            std::this_thread::sleep_for(pause);
            const int set = setter(setTitle, static_cast<int>(plant->random() % 3));
            std::this_thread::sleep_for(pause);
            getter(getTitle, set);
        }
    };

    ++counts.schedules;
    // The connect: where it fails under a fault, a station connects again.
    int connected = VELTO_RET_NO_DEVICE;
    for (int tries = 0; tries < 3 && connected > VELTO_RET_WARNING; ++tries) {
        if (tries > 0) {
            answered();
            std::lock_guard<std::mutex> guard(plant->mutex);
            plant->faults = tries < 2;
        }
        connected = call("connect", 9, [&] { return VeltoSDK_Connect(&port, &no); }, any,
                         [](int ret) { return ret == VELTO_RET_OK; });
    }
    if (connected > VELTO_RET_WARNING) {
        ADD_FAILURE() << where << ": no connect";
        return;
    }
    {
        std::lock_guard<std::mutex> guard(plant->mutex);
        plant->connecting = false;
        plant->faults = true;
    }

    call("zero calibration", 1, [&] { return VeltoSDK_PerformZeroCalibration(no); }, any, okOnly);
    const int white = plant->whiteFails ? VELTO_RET_INSTRUMENT_ERROR_120 : VELTO_RET_OK;
    call("white calibration", 1, [&] { return VeltoSDK_PerformWhiteCalibration(no); }, any,
         [white](int ret) { return ret == white; });
    int set = VELTO_RET_OK;
    for (int pair = 0; pair < 2; ++pair) {
        set = setter("setter", static_cast<int>(plant->random() % 3));
        getter("getter", set);
    }
    // A setting read again with no write between: a copy of the first
    // read's reply carries what the instrument answered moments before.
    getter("getter again", set);
    call("start", 2, [&] { return VeltoSDK_PerformMeasurement(no); }, any, okOnly);
    // A poll repeats a read with no write between: a copy of an earlier
    // poll's reply carries what the instrument answered moments before (a
    // poll one poll late), which the link takes without asking.
    for (int poll = 0; poll < 8; ++poll) {
        std::int32_t status = -1;
        const int ret = call("poll", 1, [&] { return VeltoSDK_PollingMeasurement(no, &status); },
                             [&](int, const std::vector<int>& answers) {
                                 const int wire = status == VELTO_MEASUREMENT_RUNNING ? 1 : 0;
                                 return std::find(answers.begin(), answers.end(), wire) != answers.end();
                             },
                             okOnly);
        if (ret <= VELTO_RET_WARNING && status == VELTO_MEASUREMENT_IDLE) break;
    }
    double spectrum[39] = {};
    call("spectrum", 2, [&] { return VeltoSDK_ReadLatestDataSpec(no, VELTO_DATA_SCI, spectrum); },
         [&](int, const std::vector<int>& answers) {
             const int reading = static_cast<int>(spectrum[0]) / 100;
             return spectrum[38] == spectrum[0] + 38 &&
                    std::find(answers.begin(), answers.end(), reading) != answers.end();
         },
         okOnly);
    sample("sample 3", 3);
    sample("sample 4", 4);
    sample("sample 3 again", 3);
    // A download of stored samples one after the other (over TCP and
    // 115200 baud within about a second).
    for (int n = 1; n <= line.download; ++n) sample("download", n);
    // Set/get pairs through a bridge that doubles every reply, then under a
    // repeater of a pair's reply (40 copies 25 ms apart) at a plant's pace.
    stretch(Plant::Stretch::Doubled);
    pairs("doubled setter", "doubled getter", 3, 0ms);
    stretch(Plant::Stretch::RepeaterOverPairs);
    pairs("repeated setter", "repeated getter", 3, 20ms);
    stretch(Plant::Stretch::Drawn);
    VeltoSearchInfo found{};
    call("search", 3, [&] { return VeltoSDK_SearchInstrument(&port, &found); },
         [&](int, const std::vector<int>&) {
             return found.serial_number == 12345678 && std::string(found.product_name) == "Halvo";
         },
         okOnly);
    call("disconnect", 1, [&] { return VeltoSDK_Disconnect(no); }, any, okOnly);
    {
        std::lock_guard<std::mutex> guard(plant->mutex);
        for (int i = 0; i < kFaults; ++i) counts.applied[i] += plant->applied[i];
    }
    if (std::getenv("VELTO_FAULT_LOG") != nullptr) {
        const auto all = f.Requests();
        for (std::size_t i = 0; i < all.size(); ++i)
            std::printf("%zu %s@%d %s\n", i, RequestName(all[i]).c_str(), all[i].connection, Title(metAt(i)));
        std::lock_guard<std::mutex> guard(plant->mutex);
        for (const Delivery& d : plant->deliveries) {
            std::string replies;
            for (const std::size_t k : d.replies) replies += " " + std::to_string(k);
            std::printf("delivered %lld for %zu:%s\n",
                        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                   d.at.time_since_epoch()).count() % 100000),
                        d.forRequest, replies.c_str());
        }
    }
    EXPECT_TRUE(f.Errors().empty()) << where << ": " << f.Errors().front();
}

TEST_P(FaultSchedule, EveryCallGetsItsOwnAnswerAndLaterCallsArePrompt) {
    const Line& line = kLines[GetParam().first];
    const int part = GetParam().second;
    velto::test::ExchangeTimeouts timeouts;
    timeouts.Cap(line.timeoutMs, 5000);
    CWirelessLAN::Limits limits = velto::test::WirelessLimitsScope::Quick();
    limits.readyCycles = kLookMs / limits.readyWaitMs;
    const velto::test::WirelessLimitsScope scope(limits);
    const int schedules = SchedulesOf(line);
    // (Each part of each line has seeds of its own.)
    const std::uint32_t first = FirstSeed() + static_cast<std::uint32_t>(GetParam().first) * 1000000u +
                                static_cast<std::uint32_t>(part) * 100000u;
    // The workers' serial fakes come and go while the others' calls read
    // the port variables: those stay in the environment throughout.
    const FakeInstrument::SerialNamesKept names(kFirstCom, kFirstCom + kWorkersPerLine - 1);
    std::atomic<int> next{0};
    std::mutex mutex;
    Counts all;
    std::vector<std::function<void()>> work;
    for (int w = 0; w < kWorkersPerLine; ++w)
        work.push_back([&, w] {
            Counts mine;
            for (int i = next++; i < schedules; i = next++) RunSchedule(line, w, first + static_cast<std::uint32_t>(i), mine);
            std::lock_guard<std::mutex> guard(mutex);
            all.Add(mine);
        });
    const auto start = Clock::now();
    // (VELTO_FAULT_BOUND_S: the watchdog of a longer run.)
    const char* bound = std::getenv("VELTO_FAULT_BOUND_S");
    const std::chrono::seconds watchdog(bound != nullptr && std::atoi(bound) > 0 ? std::atoi(bound) : 100);
    velto::test::RunBounded("FaultSchedule", watchdog, std::move(work),
                            [&] { return std::to_string(next.load()) + " of " + std::to_string(schedules) + " begun"; });
    std::printf("%s, part %d: %ld schedules, %ld calls in %.1f s, %ld violations\n", line.name, part, all.schedules,
                all.calls, std::chrono::duration<double>(Clock::now() - start).count(), all.Violations());
    std::printf("  %-20s %8s %6s %6s %6s %6s %6s %11s\n", "fault", "applied", "wrong", "failed", "slow", "resent",
                "asked", "undecidable");
    for (int i = 0; i < kFaults; ++i)
        std::printf("  %-20s %8ld %6ld %6ld %6ld %6ld %6ld %11ld\n", Title(static_cast<Fault>(i)), all.applied[i],
                    all.wrong[i], all.failed[i], all.slow[i], all.resent[i], all.asked[i], all.undecidable[i]);
    EXPECT_EQ(all.schedules, schedules);
    EXPECT_EQ(all.Violations(), 0);
}

std::vector<std::pair<int, int>> LineParts() {
    std::vector<std::pair<int, int>> out;
    for (int l = 0; l < static_cast<int>(std::size(kLines)); ++l)
        for (int p = 0; p < kLines[l].parts; ++p) out.emplace_back(l, p);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Lines, FaultSchedule, ::testing::ValuesIn(LineParts()),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             std::string name = kLines[info.param.first].name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name + "_part" + std::to_string(info.param.second + 1);
                         });

}  // namespace fault_schedule
