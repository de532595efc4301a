// Prints what the instrument link costs and how it answers in the line
// simulation (LinkSimRuns.h): the fault-free costs of the common loops on
// each line, and the verdicts of random fault schedules by line and by
// the faults that met each call.  docs/connecting.md quotes its tables.
//
//   link_figures [--costs] [--schedules N] [--seed S] [--chance P] [--line NAME] [--findings K]
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Communication/Communication.h"
#include "Communication/sim/LinkSimRuns.h"
#include "Logging/Logger.h"

using namespace linksim;

namespace {
void PrintCalls(Harness& h) {
    std::vector<const SendingRecord*> byArrival;
    for (const SendingRecord& x : h.sim.sendings) byArrival.push_back(&x);
    std::stable_sort(byArrival.begin(), byArrival.end(),
                     [](const SendingRecord* a, const SendingRecord* b) { return a->arrived < b->arrived; });
    std::size_t s = 0;
    for (std::size_t i = 0; i < h.calls.size(); ++i) {
        const CallResult& r = h.calls[i];
        std::printf("%3zu %8.3f %s %s (%d) %s%s, returned %08x, own %08x\n", i, static_cast<double>(r.at) / kSecond,
                    CodeText(r.command).c_str(), VerdictName(r.verdict), r.code, r.faults.c_str(),
                    r.clean ? "" : " [disturbed]", r.returned, r.expected);
        const Us end = r.at + r.took;
        while (s < byArrival.size() && byArrival[s]->arrived <= end) {
            const SendingRecord& x = *byArrival[s++];
            std::printf("      instrument %d got %s_%d at %.3f%s, reply %llu delivered %.3f\n", x.instrument,
                        CodeText(x.code).c_str(), x.variant, static_cast<double>(x.arrived) / kSecond, x.lost ? " (lost)" : "",
                        static_cast<unsigned long long>(x.reply),
                        x.reply ? static_cast<double>(h.sim.replies[x.reply - 1].deliveredAt) / kSecond : -1.0);
        }
    }
}

// A fault-free loop call by call.
void TraceLoop(const LineSpec& line, const Loop& loop) {
    Harness h(line, 1);
    if (!h.Connect()) return;
    h.Finish();
    h.keep = true;
    h.calls.clear();
    loop.run(h, loop.repeat);
    h.Finish();
    PrintCalls(h);
}

// Sets one part of the links' rule ("askKnown=0").
#ifdef VELTO_LINK_TRANSPORT_CLOCK
bool SetRule(const std::string& text) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos) return false;
    const std::string name = text.substr(0, eq), value = text.substr(eq + 1);
    LinkMachine::Rules rules = CCommunication::DefaultRules();
    const bool on = value == "1";
    if (name == "repeatedReads") rules.repeatedReads = on;
    else if (name == "askKnown") rules.askKnown = on;
    else if (name == "resendReads") rules.resendReads = on;
    else if (name == "askAfterTimeout") rules.askAfterTimeout = on;
    else if (name == "trustTcp") rules.trustTcp = on;
    else if (name == "alternate") rules.alternate = on;
    else if (name == "loneWrite") rules.loneWrite = on;
    else return false;
    CCommunication::SetDefaultRules(rules);
    return true;
}
#else
// (A link without the machine: no rule to switch.)
bool SetRule(const std::string&) { return false; }
#endif

// One schedule call by call, with what the instrument got and sent.
void TraceSchedule(const LineSpec& line, std::uint64_t seed, double chance) {
    RandomPlan plan(seed, chance, 10 * kSecond, line.Tcp(), line.copies);
    Harness h(line, seed, &plan);
    if (!h.Connect()) {
        std::printf("the connect failed\n");
        return;
    }
    h.Finish();
    if (plan.swap) {
        h.sim.SwapIn(h.sim.world.now + plan.swapAt, plan.swapGap);
        std::printf("swap at %.3f s, gap %.3f s\n", static_cast<double>(h.sim.world.now + plan.swapAt) / kSecond,
                    static_cast<double>(plan.swapGap) / kSecond);
    }
    h.keep = true;
    h.calls.clear();
    FindLoop("station road")->run(h, 6);
    h.Finish();
    PrintCalls(h);
}

}  // namespace

int main(int argc, char** argv) {
    bool costs = false;
    int schedules = 0, findings = 20;
    std::uint64_t seed = 1;
    double chance = kFaultChance;
    std::string only;
    long long trace = -1;
    std::string loopName;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : "";
        if (a == "--costs") costs = true;
        else if (a == "--schedules") schedules = std::atoi(next), ++i;
        else if (a == "--seed") seed = std::strtoull(next, nullptr, 10), ++i;
        else if (a == "--chance") chance = std::atof(next), ++i;
        else if (a == "--line") only = next, ++i;
        else if (a == "--findings") findings = std::atoi(next), ++i;
        else if (a == "--trace") trace = std::atoll(next), ++i;
        else if (a == "--loop") loopName = next, ++i;
        else if (a == "--rule") {
            // name=0|1: a part of the rule switched.
            if (!SetRule(next)) return 2;
            ++i;
        }
        else if (a == "--log") {
            // (The link's log lines of a trace, into this folder.)
            LogPathChange(next);
            LogLevelChange(LOG_INFO);
            ++i;
        }
        else {
            std::fprintf(stderr, "usage: link_figures [--costs] [--schedules N] [--seed S] [--chance P] [--line NAME] [--findings K]\n");
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }
    std::vector<LineSpec> lines;
    for (const LineSpec& l : Lines())
        if (only.empty() || only == l.name) lines.push_back(l);
    if (only == CopyingTcp().name) lines.push_back(CopyingTcp());
    if (costs) std::fputs(CostsTable(lines).c_str(), stdout);
    if (!loopName.empty()) {
        const Loop* loop = FindLoop(loopName);
        if (loop == nullptr) return 2;
        for (const LineSpec& l : lines) TraceLoop(l, *loop);
        return 0;
    }
    if (trace >= 0) {
        for (const LineSpec& l : lines) TraceSchedule(l, static_cast<std::uint64_t>(trace), chance);
        return 0;
    }
    if (schedules > 0) {
        std::vector<std::string> found;
        std::fputs(("\n" + VerdictsTable(lines, schedules, chance, &found, seed)).c_str(), stdout);
        for (std::size_t i = 0; i < found.size() && static_cast<int>(i) < findings; ++i) std::printf("%s\n", found[i].c_str());
        std::printf("findings: %zu\n", found.size());
    }
    return 0;
}
