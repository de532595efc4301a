// Runs of the instrument link in the line simulation (LinkSim.h): a link
// connected to the simulated instrument, the call loops of the library's
// common roads (status polls, getters, setter and getter pairs, readings,
// a camera model's trigger polls, a download of stored samples, the error
// log, the calibrations, a station's road), random fault schedules drawn
// from a seed, and the oracle that holds each call's result to its own
// answer.
//
// Each call's result is one of:
// - own: the call's own answer (its reply, or one byte for byte alike it
//   while its own came too);
// - undecidable: its own reply never came, and what it returned is byte for
//   byte what its own would have been;
// - a moment before: a read that returned the instrument's answer to an
//   earlier sending of the same command and fields with no write between
//   (a poll one poll late);
// - unseen: the answer of an instrument swapped in on the line while the
//   link sent nothing (no exchange met the swap: nothing the link can see);
// - a write's copy: a write whose own reply to its last sending never came
//   (the command or its reply lost; an earlier sending's reply, where it
//   came, could not be ordered) that returned a copy of another write's
//   reply of its command, where its own would have differed (an error): the
//   link takes a write's one reply alike one heard before (not sending each
//   write twice), and cannot know its own would have differed;
// - an old answer for the question's: another call's answer or another
//   instrument's, where an old identity answer came during the call (a
//   copy of one, or one of the connection's instrument after a swap): a
//   copy of an answer is byte for byte a fresh one, and the link may have
//   taken it for the question's answer;
// - a copy of a reply never heard: the answer of an earlier sending whose
//   own reply had not reached the host whole (lost, spoilt, or still on the
//   way), which a copy brought during the call: bytes the link never had
//   are, for it, a reply like its own;
// - another instrument: the answer of an instrument swapped in, where an
//   exchange met the swap;
// - wrong: anything else that returned success or an instrument's own error;
// - failed: the link's own error (time-out, bad data, port).
#pragma once

#include <array>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Communication/Communication.h"
#include "Communication/sim/LinkSim.h"

namespace linksim {

enum class Verdict { Own, Undecidable, MomentBefore, Unseen, WriteCopy, OldAnswer, NeverHeard, OtherInstrument, Wrong, Failed, kCount };
const char* VerdictName(Verdict v);

struct CallResult {
    Verdict verdict = Verdict::Own;
    int code = 0;              // the call's return (0, warning bits, an exception code)
    bool clean = true;         // no fault, late byte or copy reached the line during it
    int exchanges = 0;         // commands the instrument got during it
    int questions = 0;         // of them, the link's own identity questions
    Us took = 0;
    Us at = 0;                 // when it began
    std::uint32_t command = 0;
    std::string faults;        // the faults applied while it ran ("none")
    // (For a trace: digests of what it returned and of its own answer.)
    std::uint32_t returned = 0, expected = 0;
};

// Counts of calls by verdict, and what they cost.
struct Tally {
    std::uint64_t calls = 0;
    std::array<std::uint64_t, static_cast<int>(Verdict::kCount)> by{};
    std::uint64_t cleanFailed = 0;  // calls that met nothing and still failed
    std::uint64_t exchanges = 0, questions = 0;
    Us took = 0;
    void Add(const CallResult& r);
    void Add(const Tally& t);
    std::uint64_t Of(Verdict v) const { return by[static_cast<int>(v)]; }
    // Calls with another's answer: wrong, or another instrument's.
    std::uint64_t Bad() const { return Of(Verdict::Wrong) + Of(Verdict::OtherInstrument); }
};

// A link connected to a simulated instrument.
class Harness {
public:
    Harness(LineSpec spec, std::uint64_t seed, FaultPlan* plan = nullptr);
    ~Harness();
    Sim sim;
    std::shared_ptr<CCommunication> link;
    SimTransport* transport = nullptr;

    // The connect's identification (its own short time-outs), then the
    // identity check set as the device's connect sets it.
    bool Connect();
    // One call of one command; its verdict comes with Finish.
    CallResult Call(InstrumentCommand& command, std::int32_t timeoutMs = -1);
    // Lets what is still on the way arrive and the instrument answer all it
    // got, then judges every call (into `tally`, and `calls` when kept).
    void Finish();
    // Time passes with no call (what is still on the line arrives).
    void Idle(Us us);
    // Whether a call failed with the link's own error.
    static bool LinkError(int code);
    // The kept calls after Finish, a line each, and under each what the
    // instrument got during it and when its reply came.
    std::string Trace() const;
    Tally tally;
    // Every call, judged by Finish, when asked for.
    bool keep = false;
    std::vector<CallResult> calls;

private:
    struct Made {
        CallResult result;
        std::uint32_t code;
        std::int32_t variant;
        std::vector<std::uint8_t> payload;
        bool reads;
        bool threw;
        std::vector<std::uint8_t> fields;
        Us t1;
        Us until;      // its sendings reach the instrument before then (the next call's start)
        Content now;   // what the instrument would have answered it when it returned
        std::uint64_t writesNow;  // the writes it had carried out then
    };
    std::vector<Made> made_;
    void Judge(Made& m, const std::vector<const SendingRecord*>& byArrival);
};

// Steps of the loops, for the tests' own scripts: a reading (start, polls
// 10 ms apart until it is done, the trigger flag, the spectrum, and the
// condition read where asked), stored samples read one after another, a
// setter and its getter, a getter, a setter, the zero and the white
// calibration, the error log.
namespace script {
void Reading(Harness& h, bool conditionRead);
void Samples(Harness& h, int first, int count);
void Pair(Harness& h, int value);
void Getter(Harness& h);
void Setter(Harness& h, int value, std::int32_t timeoutMs = -1);
}  // namespace script
void Calibrations(Harness& h, int n);
void ErrorLog(Harness& h, int n);

// The loops, each a list of calls as the library makes them.
struct Loop {
    const char* name;
    void (*run)(Harness& h, int repeat);
    int repeat;  // the loop's own count (polls, pairs, readings, samples)
};
const std::vector<Loop>& Loops();
const Loop* FindLoop(const std::string& name);

// The lines the runs use: TCP, serial lines at 115200 and 9600 baud and a
// USB adapter.  Any of them may end in a bridge that copies replies (a
// serial bridge, a TCP peer that repeats): the host cannot tell.
const std::vector<LineSpec>& Lines();

// A random fault schedule: each reply of the instrument and each request
// of the host meets a fault with a chance, of a shape drawn from the seed.
class RandomPlan : public FaultPlan {
public:
    RandomPlan(std::uint64_t seed, double chance, Us timeout);
    Fault ForReply(std::uint64_t n, std::uint32_t code) override;
    bool LoseRequest(std::uint64_t n, std::uint32_t code) override;
    // Whether a spare instrument is swapped in during the schedule, and when.
    bool swap = false;
    Us swapAt = 0, swapGap = 0;

private:
    Rng rng_;
    double chance_;
    Us timeout_;
};

// One fault at one reply: the n-th reply of a code (counted from 1 among
// the replies of that code).
class ScriptedPlan : public FaultPlan {
public:
    struct Step {
        std::uint32_t code;
        int nth;
        Fault fault;
    };
    explicit ScriptedPlan(std::vector<Step> steps) : steps_(std::move(steps)) {}
    Fault ForReply(std::uint64_t n, std::uint32_t code) override;
    std::vector<std::uint32_t> loseRequests;  // codes whose next request is lost, in turn

    bool LoseRequest(std::uint64_t n, std::uint32_t code) override;

private:
    std::vector<Step> steps_;
    std::map<std::uint32_t, int> seen_;
};

// Runs `schedules` random schedules of the station's road on a line from
// `seed` on; the tallies by line and by the fault that met each call.
struct ScheduleRun {
    Tally all;
    std::map<std::string, Tally> byFault;  // the faults that reached the call (or "none")
    std::vector<std::string> findings;     // the seeds and calls of the bad ones, a line each
};
ScheduleRun RunSchedules(const LineSpec& line, std::uint64_t seed, int schedules, double chance);

// Fault-free costs of a loop on a line.
Tally RunFaultFree(const LineSpec& line, const Loop& loop);

// The tables docs/connecting.md quotes (Markdown): each loop's exchanges
// and questions and its seconds on each line, with nothing wrong; and the
// verdicts of `schedules` random schedules a line from seed 1, by line and
// by the faults that met each call.
std::string CostsTable(const std::vector<LineSpec>& lines);
std::string VerdictsTable(const std::vector<LineSpec>& lines, int schedules, double chance,
                          std::vector<std::string>* findings = nullptr, std::uint64_t seed = 1);
constexpr int kPageSchedules = 2500;   // the page's run, a line
constexpr double kFaultChance = 0.06;  // of each reply and (an eighth of it) each command
// Where docs/connecting.md holds the two tables.
constexpr const char* kCostsBegin = "<!-- the link's costs: tools/link_figures.sh -->\n";
constexpr const char* kCostsEnd = "<!-- end of the link's costs -->";
constexpr const char* kVerdictsBegin = "<!-- the link's verdicts: tools/link_figures.sh -->\n";
constexpr const char* kVerdictsEnd = "<!-- end of the link's verdicts -->";

}  // namespace linksim
