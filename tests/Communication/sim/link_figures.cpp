// Prints what the instrument link costs and how it answers in the line
// simulation (LinkSimRuns.h): the fault-free costs of the common loops on
// each line, and the verdicts of random fault schedules by line and by
// the faults that met each call.  docs/connecting.md quotes its tables
// (--page writes them there; tools/link_figures.sh runs it so).
//
//   link_figures [--costs] [--schedules N] [--seed S] [--chance P] [--line NAME] [--findings K]
//                [--trace SEED] [--loop NAME] [--log DIR] [--rule NAME=0|1] [--page FILE]
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "Communication/Communication.h"
#include "Communication/sim/LinkSimRuns.h"
#include "Logging/Logger.h"

using namespace linksim;

namespace {
// A fault-free loop call by call.
void TraceLoop(const LineSpec& line, const Loop& loop) {
    Harness h(line, 1);
    if (!h.Connect()) return;
    h.Finish();
    h.keep = true;
    h.calls.clear();
    loop.run(h, loop.repeat);
    h.Finish();
    std::fputs(h.Trace().c_str(), stdout);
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
    RandomPlan plan(seed, chance, 10 * kSecond);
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
    std::fputs(h.Trace().c_str(), stdout);
}

// Replaces what lies between `begin` and `end` in `text` with `table`.
bool Replace(std::string& text, const std::string& begin, const std::string& end, const std::string& table) {
    const std::size_t from = text.find(begin);
    if (from == std::string::npos) return false;
    const std::size_t to = text.find(end, from + begin.size());
    if (to == std::string::npos) return false;
    text.replace(from + begin.size(), to - from - begin.size(), table);
    return true;
}

// Writes the page's two tables into the file (docs/connecting.md).
int WritePage(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "link_figures: cannot read %s\n", path.c_str());
        return 1;
    }
    std::stringstream page;
    page << in.rdbuf();
    std::string text = page.str();
    if (!Replace(text, kCostsBegin, kCostsEnd, CostsTable(Lines())) ||
        !Replace(text, kVerdictsBegin, kVerdictsEnd, VerdictsTable(Lines(), kPageSchedules, kFaultChance))) {
        std::fprintf(stderr, "link_figures: %s lacks the tables' markers\n", path.c_str());
        return 1;
    }
    std::ofstream out(path, std::ios::trunc);
    out << text;
    return out ? 0 : 1;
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
        else if (a == "--page") return WritePage(next);
        else if (a == "--log") {
            // (The link's log lines of a trace, into this folder.)
            std::error_code error;
            std::filesystem::create_directories(next, error);
            LogPathChange(next);
            LogLevelChange(LOG_INFO);
            ++i;
        }
        else {
            std::fprintf(stderr, "usage: link_figures [--costs] [--schedules N] [--seed S] [--chance P] [--line NAME] "
                                 "[--findings K] [--trace SEED] [--loop NAME] [--log DIR] [--rule NAME=0|1] [--page FILE]\n");
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }
    std::vector<LineSpec> lines;
    for (const LineSpec& l : Lines())
        if (only.empty() || only == l.name) lines.push_back(l);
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
