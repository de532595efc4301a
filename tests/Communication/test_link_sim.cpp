// The instrument link in the line simulation (sim/LinkSim.h): a virtual
// clock, a scripted instrument and lines that pace and fault bytes, the
// oracle holding every call to its own answer.  Nothing here waits in real
// time, and a seed replays exactly.
//
// - the common loops with nothing wrong: every call its own answer, on
//   every line a read repeated with no write between its command alone;
// - shapes of fault, each scripted at the exchange it spoils, on each line;
// - random fault schedules by line, in parts: no call takes another call's
//   answer or another instrument's beyond the gaps the oracle names, and no
//   call that met nothing fails;
// - each part of the rule switched off on its own is noticed;
// - a seed replays to the same calls;
// - docs/connecting.md quotes the tables of this tree.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Communication/Communication.h"
#include "Communication/sim/LinkSimRuns.h"
#include "Sensor/Halvo/Halvo1Commands.h"
#include "Sensor/Halvo/HalvoIdentityCommands.h"

namespace link_sim {

using namespace linksim;

std::string Named(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return text;
}

// The calls of a run that returned another call's answer or another
// instrument's, outside the gaps the oracle names, each a line.
std::string Bad(const std::vector<CallResult>& calls) {
    std::string out;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const CallResult& r = calls[i];
        if (r.verdict == Verdict::Wrong || r.verdict == Verdict::OtherInstrument || (r.clean && r.verdict == Verdict::Failed))
            out += "call " + std::to_string(i) + " " + CodeText(r.command) + ": " + VerdictName(r.verdict) + " (" +
                   std::to_string(r.code) + "), faults: " + r.faults + "\n";
    }
    return out;
}

// ------------------------------------------------------------------ costs

class LinkSimCosts : public ::testing::TestWithParam<LineSpec> {};
}  // namespace link_sim
namespace linksim {
void PrintTo(const LineSpec& line, std::ostream* os) { *os << line.name; }
}  // namespace linksim
namespace link_sim {
INSTANTIATE_TEST_SUITE_P(Lines, LinkSimCosts, ::testing::ValuesIn(Lines()),
                         [](const auto& info) { return Named(info.param.name); });

// With nothing wrong every call of every loop returns its own answer; a
// read repeated with no write between (status polls of a busy reading, a
// setting read again, a worker's trigger polls) sends its command and
// nothing more, over TCP too (a TCP peer may be a bridge that repeats, as a
// serial line may: elsewhere TCP asks as any line).
TEST_P(LinkSimCosts, EveryCallIsItsOwnAndARepeatedReadSendsItsCommandAlone) {
    const LineSpec& line = GetParam();
    for (const Loop& loop : Loops()) {
        SCOPED_TRACE(loop.name);
        const Tally t = RunFaultFree(line, loop);
        ASSERT_GT(t.calls, 0u);
        EXPECT_EQ(t.Of(Verdict::Own), t.calls);
        const std::string name = loop.name;
        const bool repeated = name == "status polls" || name == "getters" || name == "trigger polls at 10 Hz";
        if (repeated) {
            EXPECT_EQ(t.exchanges, t.calls);
            EXPECT_EQ(t.questions, 0u);
        }
    }
}

// A download of stored samples: distinct records cost their exchanges
// alone; a record alike one read before (a blank one) is told by the
// question and a second sending (19 blank records after the first in 1,000).
TEST_P(LinkSimCosts, ADownloadAsksOnlyAtRecordsAlikeOnesReadBefore) {
    const LineSpec& line = GetParam();
    const Tally t = RunFaultFree(line, *FindLoop("1,000-sample download"));
    EXPECT_EQ(t.Of(Verdict::Own), 1000u);
    EXPECT_EQ(t.questions, 19u);
    EXPECT_EQ(t.exchanges, 1000u + 2 * 19u);
}

// A station's serial-number check after each reading (the instrument's
// information: three reads of what no write changes) costs its three
// exchanges and asks nothing, as the page says.
TEST_P(LinkSimCosts, TheInformationReadAfterAReadingCostsItsThreeExchanges) {
    const LineSpec& line = GetParam();
    const Tally plain = RunFaultFree(line, *FindLoop("readings back to back"));
    const Tally checked = RunFaultFree(line, *FindLoop("readings back to back, each checked by the information read"));
    EXPECT_EQ(checked.Of(Verdict::Own), checked.calls);
    EXPECT_EQ(checked.calls - plain.calls, 3u * 200u);
    EXPECT_EQ(checked.exchanges - plain.exchanges, 3u * 200u);
    EXPECT_EQ(checked.questions, plain.questions);
}

// The error log (its active entry, then five pages) of an empty log, every
// page alike: read after a write, each read whose answer the link last had
// for other fields or before the write is told by the question and sent
// twice more; read again with no write between, nothing is asked.  (What
// VeltoSDK_GetErrorLog's comment says.)
TEST_P(LinkSimCosts, AnEmptyErrorLogAsksAtItsPagesAfterAWriteAlone) {
    Harness h(GetParam(), 1);
    ASSERT_TRUE(h.Connect());
    h.Finish();
    const auto read = [&] {
        h.tally = {};
        ErrorLog(h, 1);
        h.Finish();
        return h.tally;
    };
    const Tally first = read();
    script::Setter(h, 1);
    h.Finish();
    const Tally afterWrite = read();
    const Tally again = read();
    for (const Tally* t : {&first, &afterWrite, &again}) EXPECT_EQ(t->Of(Verdict::Own), 6u);
    std::printf("%s: the first read %llu exchanges (%llu questions), after a write %llu (%llu), again %llu (%llu)\n",
                GetParam().name, static_cast<unsigned long long>(first.exchanges),
                static_cast<unsigned long long>(first.questions), static_cast<unsigned long long>(afterWrite.exchanges),
                static_cast<unsigned long long>(afterWrite.questions), static_cast<unsigned long long>(again.exchanges),
                static_cast<unsigned long long>(again.questions));
    EXPECT_EQ(first.questions, 4u);
    EXPECT_EQ(first.exchanges, 6u + 3 * 4u);
    EXPECT_EQ(afterWrite.questions, 6u);
    EXPECT_EQ(afterWrite.exchanges, 6u + 3 * 6u);
    EXPECT_EQ(again.questions, 0u);
    EXPECT_EQ(again.exchanges, 6u);
}

// ----------------------------------------------------------------- shapes

// One shape of fault: the calls of a script, and the faults a plan puts at
// the replies (and commands) it names, counted from the script's start.
struct Shape {
    const char* name;
    std::function<void(Harness&)> script;
    std::vector<ScriptedPlan::Step> steps;
    std::vector<const char*> lostCommands = {};  // the next command of each code is lost, in turn
    Us swapAt = 0;                              // a spare instrument is swapped in then (from the script's start; 0: none)
    // What else the shape asserts of the calls (their verdicts are judged).
    std::function<void(const std::vector<CallResult>&, const Harness&)> expect = nullptr;
};

std::uint32_t C(const char* code) { return CodeOf(code); }
Fault F(Fault::Kind kind, Us delay = 0, int size = 0, int size2 = 0, int times = 0) {
    return Fault{kind, delay, size, size2, times};
}
void Samples(Harness& h, int n) { script::Samples(h, 1, n); }
// The calls of a code, in order.
std::vector<CallResult> Of(const std::vector<CallResult>& calls, const char* code) {
    std::vector<CallResult> out;
    for (const CallResult& r : calls)
        if (r.command == CodeOf(code)) out.push_back(r);
    return out;
}

// Polls with a time-out of 0.4 s, `gap` after the first.
void Polls(Harness& h, int n, Us gap) {
    for (int i = 0; i < n; ++i) {
        Halvo_1_STSG_1 poll;
        h.Call(poll, 400);
        if (i == 0) h.Idle(gap);
    }
}
// None of these calls fails but the first (over TCP the first sending's
// late reply answers it).
void ExpectOnlyFirstFails(const std::vector<CallResult>& calls) {
    ASSERT_GE(calls.size(), 2u);
    for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_NE(calls[i].verdict, Verdict::Failed) << "call " << i;
}
// A calibration (0: zero, 1: white) with a time-out of 0.6 s.
void Calibrate(Harness& h, int type) {
    Halvo_1_CALB_0 calibration;
    calibration.CalibrationType->value = static_cast<std::uint16_t>(type);
    h.Call(calibration, 600);
}

std::vector<Shape> Shapes() {
    return {
        // A bridge's copy of sample 1's reply comes right before sample
        // 10's own, or 1.29 s after its own (at 9600 baud: just before a
        // later sample's): each sample is read as itself.
        {"a copy of sample 1 before sample 10", [](Harness& h) { Samples(h, 12); },
         {{C("VALG"), 10, F(Fault::BackAhead, 0, 9)}}},
        {"a copy of sample 1 1.29 s later", [](Harness& h) { Samples(h, 24); },
         {{C("VALG"), 1, F(Fault::Copy, 1290 * kMs)}}},
        // Sample 4's reply lost and a copy of sample 3's in its place.
        {"sample 3's reply in sample 4's place", [](Harness& h) { Samples(h, 6); },
         {{C("VALG"), 4, F(Fault::BackInstead, 0, 1)}}},
        // A getter's reply copied 0.25 s later, the next getter after a
        // setter losing its own: never the first getter's value.
        {"a getter's copy where the next getter's own is lost",
         [](Harness& h) {
             script::Getter(h);
             h.Idle(200 * kMs);
             script::Pair(h, 2);
         },
         {{C("MCNG"), 1, F(Fault::Copy, 250 * kMs)}, {C("MCNG"), 2, F(Fault::Lost)}}},
        // A getter whose own reply is lost with a copy of the first getter's
        // in its place, the question left unanswered, the retry meeting the
        // copy again (a repeater of the first getter's reply).
        {"a repeated getter's copy, the question unanswered",
         [](Harness& h) {
             script::Pair(h, 1);
             script::Pair(h, 2);
         },
         {{C("MCNG"), 1, F(Fault::Repeat, 30 * kMs, 0, 0, 12)}, {C("MCNG"), 2, F(Fault::Lost)}, {C("INIG"), 1, F(Fault::Lost)}}},
        // A reading's spectrum sent again right before the next reading's
        // own (1.2 s apart): the next reading is its own.
        {"a reading's spectrum across the next reading's start",
         [](Harness& h) {
             script::Reading(h, false);
             h.Idle(1200 * kMs);
             script::Reading(h, false);
         },
         {{C("MSCG"), 1, F(Fault::Copy, 1300 * kMs)}}},
        // One flipped bit in the identity answer the link asks after a lost
        // reply (over TCP, after the reopening): a damaged answer, never
        // another instrument; every call its own or its own error.
        {"a bit flipped in the identity answer",
         [](Harness& h) {
             script::Pair(h, 1);
             script::Pair(h, 2);
             script::Pair(h, 1);
         },
         {{C("MCNG"), 1, F(Fault::Lost)}, {C("INIG"), 1, F(Fault::Flip, 0, 40, 3)}},
         {},
         0,
         [](const std::vector<CallResult>& calls, const Harness&) {
             for (const CallResult& r : calls) EXPECT_NE(r.code, LinkMachine::kPortIo) << CodeText(r.command);
         }},
        // A getter's reply spoilt in its place (cut after its header with
        // noise behind, a code never sent, noise alone, a header inside
        // noise, trickled, split): its own value or an error, and the calls
        // after it their own.
        {"a reply cut short with noise behind", [](Harness& h) { for (int v = 1; v <= 3; ++v) script::Pair(h, v); },
         {{C("MCNG"), 2, F(Fault::Cut, 0, 30, 22)}}},
        {"a reply of a code never sent", [](Harness& h) { for (int v = 1; v <= 3; ++v) script::Pair(h, v); },
         {{C("MCNG"), 2, F(Fault::StrayCode)}}},
        {"noise in a reply's place", [](Harness& h) { for (int v = 1; v <= 3; ++v) script::Pair(h, v); },
         {{C("MCNG"), 2, F(Fault::NoiseInstead, 0, 40)}}},
        {"a header inside noise", [](Harness& h) { for (int v = 1; v <= 3; ++v) script::Pair(h, v); },
         {{C("MCNG"), 2, F(Fault::HeaderInNoise, 0, 40, 120)}}},
        {"a trickled reply", [](Harness& h) { for (int v = 1; v <= 3; ++v) script::Pair(h, v); },
         {{C("MCNG"), 2, F(Fault::Trickle, 20 * kMs)}}},
        // Noise behind a reply: the next call, which meets nothing, is
        // prompt.
        {"noise behind a reply", [](Harness& h) { for (int v = 1; v <= 3; ++v) script::Pair(h, v); },
         {{C("MCNG"), 1, F(Fault::NoiseAfter, 0, 12)}},
         {},
         0,
         [](const std::vector<CallResult>& calls, const Harness&) {
             const std::vector<CallResult> setters = Of(calls, "MCNS");
             ASSERT_GE(setters.size(), 2u);
             EXPECT_LT(setters[1].took, 500 * kMs);
         }},
        // Set/get pairs whose every reply comes twice: every read-back that
        // succeeds reads the value just set (the oracle's own answer).
        {"every reply of set/get pairs doubled",
         [](Harness& h) { for (int v = 0; v < 12; ++v) script::Pair(h, 1 + v % 3); },
         [] {
             std::vector<ScriptedPlan::Step> steps;
             for (int n = 1; n <= 12; ++n) {
                 steps.push_back({C("MCNS"), n, F(Fault::Copy, 0)});
                 steps.push_back({C("MCNG"), n, F(Fault::Copy, 0)});
             }
             return steps;
         }()},
        // A zero calibration's reply doubled, its copy coming while the
        // white one (which fails) runs: the white returns its own error.
        {"the zero calibration's copy during the white one",
         [](Harness& h) {
             h.sim.instruments[0]->failNextWhite = true;
             Calibrations(h, 1);
         },
         {{C("CALB"), 1, F(Fault::Copy, 50 * kMs)}},
         {},
         0,
         [](const std::vector<CallResult>& calls, const Harness&) {
             const std::vector<CallResult> cal = Of(calls, "CALB");
             ASSERT_EQ(cal.size(), 2u);
             EXPECT_NE(cal[1].code, 0) << "the white calibration took the zero's reply";
             EXPECT_FALSE(Harness::LinkError(cal[1].code)) << "the white calibration's own error is " << cal[1].code;
         }},
        // A repeater of the white calibration's reply (100 copies 0.5 s
        // apart): the setters and getters during it return their own answers
        // and none fails.
        {"a repeater of the white calibration's reply",
         [](Harness& h) {
             Calibrations(h, 1);
             for (int v = 0; v < 16; ++v) {
                 script::Pair(h, 1 + v % 2);
                 h.Idle(200 * kMs);
             }
         },
         {{C("CALB"), 2, F(Fault::Repeat, 500 * kMs, 0, 0, 100)}},
         {},
         0,
         [](const std::vector<CallResult>& calls, const Harness&) {
             for (const CallResult& r : calls) EXPECT_NE(r.verdict, Verdict::Failed) << CodeText(r.command);
         }},
        // The identity question's answer lost after a lost reply: the calls
        // after it are prompt and the white calibration returns its own
        // error.
        {"the question's answer lost",
         [](Harness& h) {
             h.sim.instruments[0]->failNextWhite = true;
             Calibrations(h, 1);
             script::Pair(h, 2);
         },
         {{C("CALB"), 1, F(Fault::Lost)}, {C("INIG"), 1, F(Fault::Lost)}},
         {},
         0,
         [](const std::vector<CallResult>& calls, const Harness&) {
             const std::vector<CallResult> cal = Of(calls, "CALB");
             ASSERT_EQ(cal.size(), 2u);
             EXPECT_FALSE(Harness::LinkError(cal[1].code));
             EXPECT_LT(cal[1].took, 2 * kSecond);
         }},
        // On a line whose reply was lost, another instrument answering the
        // retry: the call fails with the link's own error, never the other's
        // answer, and the link names it.
        {"another instrument on the line after a lost reply",
         [](Harness& h) {
             script::Pair(h, 1);
             script::Pair(h, 2);
             script::Pair(h, 3);
         },
         {{C("MCNG"), 1, F(Fault::Lost)}},
         {},
         1 * kSecond,
         [](const std::vector<CallResult>& calls, const Harness& h) {
             bool closed = false;
             for (const CallResult& r : calls) closed = closed || r.code == LinkMachine::kPortIo;
             EXPECT_TRUE(closed) << "the swap was not found";
             EXPECT_EQ(h.link->GetTransport() != nullptr, true);
         }},
        // A reply held back 3 s (a bridge), everything behind it waiting too.
        {"a reply held back", [](Harness& h) { Samples(h, 8); }, {{C("VALG"), 3, F(Fault::Hold, 3 * kSecond)}}},
        // A reply late past its time-out, then the next sample's.
        {"a sample's reply late past its time-out", [](Harness& h) { Samples(h, 6); },
         {{C("VALG"), 3, F(Fault::Late, 11 * kSecond)}}},
        // A command lost on its way (a write never carried out).
        {"a setter's command lost", [](Harness& h) { for (int v = 1; v <= 3; ++v) script::Pair(h, v); }, {}, {"MCNS"}},
        // Two faults in one exchange: the reply lost and a copy of the one
        // before in its place, the question's answer cut short.
        {"two faults in one exchange", [](Harness& h) { Samples(h, 6); },
         {{C("VALG"), 4, F(Fault::BackInstead, 0, 1)}, {C("INIG"), 1, F(Fault::Cut, 0, 20, 10)}}},
        // A poll whose sending and resend both time out (0.4 s; over TCP
        // the first sending's reply answers it late), their replies coming
        // late: while the next poll is read, or waiting on the line before
        // it goes.  The polls after it return their own status (or the one a
        // moment before) and none fails.
        {"a poll's two sendings answered late, during the next poll", [](Harness& h) { Polls(h, 4, 0); },
         {{C("STSG"), 1, F(Fault::Late, 850 * kMs)}, {C("STSG"), 2, F(Fault::Late, 450 * kMs)}},
         {},
         0,
         [](const std::vector<CallResult>& calls, const Harness&) { ExpectOnlyFirstFails(Of(calls, "STSG")); }},
        {"a poll's two sendings answered late, waiting before the next poll", [](Harness& h) { Polls(h, 4, 3 * kSecond); },
         {{C("STSG"), 1, F(Fault::Late, 850 * kMs)}, {C("STSG"), 2, F(Fault::Late, 450 * kMs)}},
         {},
         0,
         [](const std::vector<CallResult>& calls, const Harness&) { ExpectOnlyFirstFails(Of(calls, "STSG")); }},
        // A second sending of a command with other fields never takes the
        // first one's late reply: a zero calibration answered late (its
        // resend answered), then an instrument that answers nothing more;
        // the first two calibration replies slower than their time-out, the
        // white calibration failing; a setter answered late, then nothing
        // more.
        {"the zero calibration late, then nothing answered",
         [](Harness& h) {
             Calibrate(h, 0);
             h.sim.mute = true;
             Calibrate(h, 1);
         },
         {{C("CALB"), 1, F(Fault::Late, 850 * kMs)}},
         {},
         0,
         [](const std::vector<CallResult>& calls, const Harness&) {
             const std::vector<CallResult> cal = Of(calls, "CALB");
             ASSERT_EQ(cal.size(), 2u);
             EXPECT_EQ(cal[1].code, LinkMachine::kTimeout) << "the white calibration was never answered";
         }},
        {"calibration replies slower than their time-out",
         [](Harness& h) {
             h.sim.instruments[0]->failNextWhite = true;
             Calibrate(h, 0);
             Calibrate(h, 1);
         },
         {{C("CALB"), 1, F(Fault::Late, 750 * kMs)}, {C("CALB"), 2, F(Fault::Late, 750 * kMs)}},
         {},
         0,
         [](const std::vector<CallResult>& calls, const Harness&) {
             const std::vector<CallResult> cal = Of(calls, "CALB");
             ASSERT_EQ(cal.size(), 2u);
             EXPECT_TRUE(cal[1].code == LinkMachine::kTimeout || !Harness::LinkError(cal[1].code)) << cal[1].code;
             EXPECT_NE(cal[1].code, 0) << "the white calibration took the zero's reply";
         }},
        {"a setter late, then nothing answered",
         [](Harness& h) {
             script::Setter(h, 1, 600);
             h.sim.mute = true;
             script::Setter(h, 2, 600);
         },
         {{C("MCNS"), 1, F(Fault::Late, 850 * kMs)}},
         {},
         0,
         [](const std::vector<CallResult>& calls, const Harness&) {
             const std::vector<CallResult> set = Of(calls, "MCNS");
             ASSERT_EQ(set.size(), 2u);
             EXPECT_EQ(set[1].code, LinkMachine::kTimeout) << "the second setter was never answered";
         }},
        // A copy of the identity answer coming ahead of a later call's own
        // reply (a repeater of the answer).
        {"copies of the identity answer", [](Harness& h) { Samples(h, 50); },
         {{C("VALG"), 4, F(Fault::BackAhead, 0, 2)}, {C("INIG"), 1, F(Fault::Repeat, 7 * kMs, 0, 0, 30)}}},
    };
}

struct ShapeCase {
    LineSpec line;
    std::size_t shape;
};
std::vector<ShapeCase> ShapeCases() {
    std::vector<ShapeCase> cases;
    const std::vector<Shape> shapes = Shapes();
    for (const LineSpec& line : Lines())
        for (std::size_t i = 0; i < shapes.size(); ++i) cases.push_back({line, i});
    return cases;
}

class LinkSimShapes : public ::testing::TestWithParam<ShapeCase> {};
INSTANTIATE_TEST_SUITE_P(Each, LinkSimShapes, ::testing::ValuesIn(ShapeCases()), [](const auto& info) {
    return Named(std::string(info.param.line.name) + "_" + Shapes()[info.param.shape].name);
});

// Each call returns its own answer or its own error (never another call's,
// never another instrument's), no call that met nothing fails, and what the
// shape asserts besides.
TEST_P(LinkSimShapes, EveryCallIsItsOwnOrFails) {
    const ShapeCase& c = GetParam();
    const Shape shape = Shapes()[c.shape];
    ScriptedPlan plan(shape.steps);
    for (const char* code : shape.lostCommands) plan.loseRequests.push_back(C(code));
    Harness h(c.line, 7);
    ASSERT_TRUE(h.Connect());
    h.Finish();
    h.keep = true;
    h.calls.clear();
    h.sim.plan = &plan;
    if (shape.swapAt > 0) h.sim.SwapIn(h.sim.world.now + shape.swapAt, 200 * kMs);
    shape.script(h);
    h.Finish();
    // (The shape met the calls: its faults were applied.)
    std::size_t lost = 0;
    for (const SendingRecord& s : h.sim.sendings) lost += s.lost ? 1 : 0;
    EXPECT_EQ(h.sim.faultsApplied.size() + lost - h.sim.muted, shape.steps.size() + shape.lostCommands.size());
    EXPECT_EQ(Bad(h.calls), "");
    if (shape.expect) shape.expect(h.calls, h);
    if (HasFailure()) std::fputs(h.Trace().c_str(), stdout);
}

// ---------------------------------------------------- a fault at each exchange

// One fault at the n-th reply of a run (every reply counted, the link's
// questions too).
class AtReply : public FaultPlan {
public:
    AtReply(std::uint64_t n, Fault fault) : n_(n), fault_(fault) {}
    Fault ForReply(std::uint64_t n, std::uint32_t) override { return n == n_ ? fault_ : Fault{}; }
    bool applied = false;

private:
    std::uint64_t n_;
    Fault fault_;
};

// A station's road that holds the pairs of one code and variant with other
// fields: a zero then a white calibration (the white one failing), two
// setter and getter pairs, a reading (start, polls, the spectrum), two
// stored samples read twice.
void Road(Harness& h) {
    h.sim.instruments[0]->whiteFails = true;
    Calibrations(h, 1);
    script::Pair(h, 1);
    script::Pair(h, 2);
    script::Reading(h, false);
    script::Samples(h, 3, 2);
    script::Samples(h, 3, 2);
}

struct FaultKind {
    const char* name;
    Fault fault;
};
std::vector<FaultKind> FaultKinds() {
    return {
        {"lost", F(Fault::Lost)},
        {"broken", F(Fault::Broken)},
        {"cut", F(Fault::Cut, 0, 30, 0)},
        {"late within the time-out", F(Fault::Late, 700 * kMs)},
        {"late past the time-out", F(Fault::Late, 10500 * kMs)},
        {"late past the look", F(Fault::Late, 11500 * kMs)},
        {"noise instead", F(Fault::NoiseInstead, 0, 40)},
        {"doubled", F(Fault::Copy, 0)},
        {"doubled 320 ms later", F(Fault::Copy, 320 * kMs)},
    };
}

struct ExchangeCase {
    LineSpec line;
    std::size_t kind;
};
std::vector<ExchangeCase> ExchangeCases() {
    std::vector<ExchangeCase> cases;
    const std::vector<FaultKind> kinds = FaultKinds();
    for (const LineSpec& line : Lines())
        for (std::size_t k = 0; k < kinds.size(); ++k) cases.push_back({line, k});
    return cases;
}

class LinkSimExchanges : public ::testing::TestWithParam<ExchangeCase> {};
INSTANTIATE_TEST_SUITE_P(Each, LinkSimExchanges, ::testing::ValuesIn(ExchangeCases()), [](const auto& info) {
    return Named(std::string(info.param.line.name) + "_" + FaultKinds()[info.param.kind].name);
});

// The fault at each reply of the road in turn: the call that meets it
// returns its own answer or its own error (the white calibration its
// instrument error, or the link's), never another's; the calls that meet
// nothing after it return within a fraction of their time-out, each its
// command sent at most twice and the question at most once.
TEST_P(LinkSimExchanges, EachCallIsItsOwnAndTheCallsAfterThePromptOnes) {
    const ExchangeCase& c = GetParam();
    const FaultKind kind = FaultKinds()[c.kind];
    // (The road's replies, counted with nothing wrong.)
    std::uint64_t replies = 0;
    {
        Harness h(c.line, 11);
        ASSERT_TRUE(h.Connect());
        h.Finish();
        const std::size_t before = h.sim.replies.size();
        Road(h);
        h.Finish();
        replies = h.sim.replies.size() - before;
    }
    ASSERT_GT(replies, 15u);
    for (std::uint64_t n = 1; n <= replies; ++n) {
        SCOPED_TRACE("the fault at reply " + std::to_string(n));
        AtReply plan(n, kind.fault);
        Harness h(c.line, 11);
        ASSERT_TRUE(h.Connect());
        h.Finish();
        h.keep = true;
        h.calls.clear();
        h.sim.plan = &plan;
        Road(h);
        h.Finish();
        ASSERT_EQ(h.sim.faultsApplied.size(), 1u);
        EXPECT_EQ(Bad(h.calls), "");
        const Us faultAt = h.sim.faultsApplied.front().first;
        for (const CallResult& r : h.calls) {
            if (!r.clean || r.at < faultAt) continue;
            EXPECT_LT(r.took, 4 * kSecond) << CodeText(r.command) << " waited a time-out for the fault";
            EXPECT_LE(r.exchanges, 3) << CodeText(r.command);
            EXPECT_LE(r.questions, 1) << CodeText(r.command);
        }
        // The white calibration, which the instrument fails, never returns 0.
        const std::vector<CallResult> cal = Of(h.calls, "CALB");
        ASSERT_EQ(cal.size(), 2u);
        EXPECT_NE(cal[1].code, 0);
    }
}

// -------------------------------------------------------------- schedules

constexpr int kParts = 8;
// About ten million calls in all; a quarter of that where the code runs
// several times slower (the Windows build under wine), and a sixteenth in
// the sanitizers' builds, where it runs some twenty times slower: there
// the run is a check of the memory the machine and the line touch on
// every kind of schedule, the counts being the optimised build's.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELTO_LINK_SIM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELTO_LINK_SIM_SANITIZED 1
#endif
#endif
#if defined(VELTO_LINK_SIM_SANITIZED) || defined(_WIN32)
#define VELTO_LINK_SIM_SLOW 1
#endif
#if defined(VELTO_LINK_SIM_SANITIZED)
constexpr int kSchedulesAPart = 140;
#elif defined(_WIN32)
constexpr int kSchedulesAPart = 560;
#else
constexpr int kSchedulesAPart = 2250;
#endif

struct Part {
    LineSpec line;
    int part;
};
std::vector<Part> Parts() {
    std::vector<Part> parts;
    for (const LineSpec& line : Lines())
        for (int p = 0; p < kParts; ++p) parts.push_back({line, p});
    return parts;
}

class LinkSimSchedules : public ::testing::TestWithParam<Part> {};
INSTANTIATE_TEST_SUITE_P(Lines, LinkSimSchedules, ::testing::ValuesIn(Parts()), [](const auto& info) {
    return Named(info.param.line.name) + "_part" + std::to_string(info.param.part);
});

// Random faults at 6 % of the replies (and of the commands an eighth of
// that), of every shape the line can bring, with a spare instrument swapped
// in on a fifth of the schedules: no call takes another call's answer or
// another instrument's beyond the gaps the oracle names, and no call that
// met nothing fails.  (The parts together make about ten million calls.)
TEST_P(LinkSimSchedules, NoCallTakesAnotherCallsAnswer) {
    const Part& p = GetParam();
    const std::uint64_t first = 1000003ull * static_cast<std::uint64_t>(p.part + 1);
    const ScheduleRun run = RunSchedules(p.line, first, kSchedulesAPart, kFaultChance);
    std::printf("%s part %d: %llu calls, %llu own, %llu failed, %llu undecidable, %llu a moment before\n", p.line.name,
                p.part, static_cast<unsigned long long>(run.all.calls),
                static_cast<unsigned long long>(run.all.Of(Verdict::Own)),
                static_cast<unsigned long long>(run.all.Of(Verdict::Failed)),
                static_cast<unsigned long long>(run.all.Of(Verdict::Undecidable)),
                static_cast<unsigned long long>(run.all.Of(Verdict::MomentBefore)));
    EXPECT_GT(run.all.calls, static_cast<std::uint64_t>(kSchedulesAPart) * 100u);
    std::string findings;
    for (const std::string& f : run.findings) findings += f + "\n";
    EXPECT_EQ(findings, "");
}

// ------------------------------------------------------------------ rules

// A part of the rule switched off, and what notices it: a fault-free loop
// that costs more exchanges or more time, calls that take another's answer,
// or more calls that fail, in the shapes and a hundred schedules a line.
struct RuleCase {
    const char* name;
    std::function<void(LinkMachine::Rules&)> off;
};
std::vector<RuleCase> RuleCases() {
    return {
        {"repeatedReads", [](LinkMachine::Rules& r) { r.repeatedReads = false; }},
        {"askKnown", [](LinkMachine::Rules& r) { r.askKnown = false; }},
        {"resendReads", [](LinkMachine::Rules& r) { r.resendReads = false; }},
        {"loneWrite", [](LinkMachine::Rules& r) { r.loneWrite = false; }},
        {"askAfterTimeout", [](LinkMachine::Rules& r) { r.askAfterTimeout = false; }},
        {"alternate", [](LinkMachine::Rules& r) { r.alternate = false; }},
    };
}

// What a rule costs and lets through, summed over the lines.
struct Score {
    std::uint64_t bad = 0;        // calls with another's answer, or failing with nothing met
    std::uint64_t failed = 0;     // calls that failed (of the shapes and schedules)
    std::uint64_t exchanges = 0;  // of the fault-free loops
    Us took = 0;                  // their time
    std::string Text() const {
        return std::to_string(bad) + " bad calls, " + std::to_string(failed) + " failed, " + std::to_string(exchanges) +
               " exchanges in " + std::to_string(took / kMs) + " ms";
    }
};
Score Measure() {
    Score s;
    for (const LineSpec& line : Lines()) {
        for (const Loop& loop : Loops()) {
            const Tally t = RunFaultFree(line, loop);
            s.exchanges += t.exchanges;
            s.took += t.took;
            s.bad += t.calls - t.Of(Verdict::Own);
        }
        for (const Shape& shape : Shapes()) {
            ScriptedPlan plan(shape.steps);
            for (const char* code : shape.lostCommands) plan.loseRequests.push_back(C(code));
            Harness h(line, 7);
            if (!h.Connect()) continue;
            h.Finish();
            h.keep = true;
            h.calls.clear();
            h.sim.plan = &plan;
            if (shape.swapAt > 0) h.sim.SwapIn(h.sim.world.now + shape.swapAt, 200 * kMs);
            shape.script(h);
            h.Finish();
            for (const CallResult& r : h.calls) {
                s.bad += r.verdict == Verdict::Wrong || r.verdict == Verdict::OtherInstrument ||
                         (r.clean && r.verdict == Verdict::Failed);
                s.failed += r.verdict == Verdict::Failed;
            }
        }
        const ScheduleRun run = RunSchedules(line, 5, 100, kFaultChance);
        s.bad += run.findings.size();
        s.failed += run.all.Of(Verdict::Failed);
    }
    return s;
}

class LinkSimRules : public ::testing::TestWithParam<RuleCase> {
protected:
    void TearDown() override { CCommunication::ResetDefaultRules(); }
};
INSTANTIATE_TEST_SUITE_P(Each, LinkSimRules, ::testing::ValuesIn(RuleCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LinkSimRules, SwitchedOffItIsNoticed) {
    CCommunication::ResetDefaultRules();
    const Score with = Measure();
    EXPECT_EQ(with.bad, 0u) << with.Text();
    LinkMachine::Rules rules;
    GetParam().off(rules);
    CCommunication::SetDefaultRules(rules);
    const Score without = Measure();
    std::printf("%s off: %s (with it: %s)\n", GetParam().name, without.Text().c_str(), with.Text().c_str());
    EXPECT_TRUE(without.bad > with.bad || without.exchanges > with.exchanges || without.took > with.took ||
                without.failed > with.failed)
        << "without " << GetParam().name << ": " << without.Text() << "; with it: " << with.Text();
}

// ----------------------------------------------------------------- replay

// A seed replays exactly: the same calls, the same verdicts, the same bytes
// on the line.
TEST(LinkSimReplay, ASeedReplaysToTheSameCalls) {
    for (const LineSpec& line : Lines()) {
        SCOPED_TRACE(line.name);
        std::vector<std::string> runs;
        for (int k = 0; k < 2; ++k) {
            RandomPlan plan(4242, 0.2, 10 * kSecond);
            Harness h(line, 4242, &plan);
            ASSERT_TRUE(h.Connect());
            h.keep = true;
            FindLoop("station road")->run(h, 4);
            h.Finish();
            std::ostringstream text;
            for (const CallResult& r : h.calls)
                text << CodeText(r.command) << ' ' << VerdictName(r.verdict) << ' ' << r.code << ' ' << r.took << ' '
                     << r.exchanges << '\n';
            text << h.sim.hostBytes << ' ' << h.sim.world.now;
            runs.push_back(text.str());
        }
        EXPECT_EQ(runs[0], runs[1]);
        EXPECT_NE(runs[0].find("failed"), std::string::npos) << "the schedule met no fault";
    }
}

// ------------------------------------------------------------------- page

#if defined(VELTO_SOURCE_DIR) && !defined(VELTO_LINK_SIM_SLOW)
// (Read through the build machine's path: not under wine; and the page's
// run whole, in the builds where it is quick.)
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t a = text.find(from);
    if (a == std::string::npos) return "(no " + from + ")";
    const std::size_t b = text.find(to, a);
    if (b == std::string::npos) return "(no " + to + ")";
    return text.substr(a + from.size(), b - a - from.size());
}

// docs/connecting.md quotes this tree's tables, as tools/link_figures.sh
// writes them: the loops' costs and the page's run of the schedules.
TEST(LinkSimPage, ThePageQuotesWhatTheTreeMeasures) {
    std::ifstream in(std::string(VELTO_SOURCE_DIR) + "/docs/connecting.md");
    ASSERT_TRUE(in);
    std::stringstream page;
    page << in.rdbuf();
    const std::string text = page.str();
    EXPECT_EQ(Between(text, kCostsBegin, kCostsEnd), CostsTable(Lines())) << "tools/link_figures.sh writes the page";
    EXPECT_EQ(Between(text, kVerdictsBegin, kVerdictsEnd), VerdictsTable(Lines(), kPageSchedules, kFaultChance))
        << "tools/link_figures.sh writes the page";
}
#endif

}  // namespace link_sim
