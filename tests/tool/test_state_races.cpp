// A --state that changes under the run, between velto's checks of the
// state folder and its uses of it: a link flipped between two folders by a
// seeded thread, or a mount point whose mounted folder flips (where the
// test may mount: as root on Linux). Whatever folder a run opened, it asks
// about, erases and refuses outputs by that folder alone: --reset erases a
// saved state only after a yes on a terminal or with --yes, and an output
// that is one of the opened folder's files (a hard link to its state) is
// refused before a byte is written. Each run's outcome must be one of those
// the rule allows, the states checked byte for byte after it; a fixed
// number of runs, each bounded in time.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/mount.h>
#endif

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;
namespace fs = std::filesystem;

// What flips the --state path between folder A and folder B, on a thread
// of its own, at seeded random moments (0 to 300 µs apart) until it ends.
class Flipper {
public:
    virtual ~Flipper() = default;
    // The path to give --state.
    virtual std::string path() const = 0;
    // Why it cannot flip here ("" where it can).
    virtual std::string unable() const { return {}; }

protected:
    void start(unsigned seed) {
        thread_ = std::thread([this, seed] {
            std::mt19937 random(seed);
            std::uniform_int_distribution<int> pause(0, 300);
            while (!stop_) {
                flip();
                std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
            }
        });
    }
    void finish() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    virtual void flip() = 0;

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A symbolic link re-pointed by a rename of a new link over it: always
// there, naming A or B.
class LinkFlipper : public Flipper {
public:
    LinkFlipper(std::string link, std::string a, std::string b, unsigned seed)
        : link_(std::move(link)), targets_{std::move(a), std::move(b)} {
        fs::create_symlink(targets_[0], link_);
        start(seed);
    }
    ~LinkFlipper() override {
        finish();
        unlink(link_.c_str());
    }
    std::string path() const override { return link_; }

private:
    void flip() override {
        const std::string fresh = link_ + ".new";
        next_ ^= 1;
        if (symlink(targets_[next_].c_str(), fresh.c_str()) != 0 || std::rename(fresh.c_str(), link_.c_str()) != 0)
            unlink(fresh.c_str());
    }
    std::string link_;
    std::string targets_[2];
    int next_ = 0;
};

// A mount point that holds A (bound there) and, every other flip, B bound
// over it; unbound lazily, so that a run that opened B keeps it.
class MountFlipper : public Flipper {
public:
    MountFlipper(std::string point, std::string a, std::string b, unsigned seed)
        : point_(std::move(point)), b_(std::move(b)) {
        fs::create_directories(point_);
#ifdef __linux__
        if (mount(a.c_str(), point_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            unable_ = std::string("cannot bind a folder: ") + std::strerror(errno);
            return;
        }
        // (Private: the flips reach no other mount namespace.)
        mount(nullptr, point_.c_str(), nullptr, MS_PRIVATE, nullptr);
        start(seed);
#else
        (void)a;
        (void)seed;
        unable_ = "binds folders on Linux only";
#endif
    }
    ~MountFlipper() override {
        finish();
#ifdef __linux__
        while (umount2(point_.c_str(), MNT_DETACH) == 0) {
        }
#endif
    }
    std::string path() const override { return point_; }
    std::string unable() const override { return unable_; }

private:
    void flip() override {
#ifdef __linux__
        if (over_) {
            if (umount2(point_.c_str(), MNT_DETACH) == 0) over_ = false;
        } else if (mount(b_.c_str(), point_.c_str(), nullptr, MS_BIND, nullptr) == 0) {
            over_ = true;
        }
#endif
    }
    std::string point_, b_, unable_;
    bool over_ = false;
};

enum class FlipKind { link, mount };
std::unique_ptr<Flipper> MakeFlipper(FlipKind kind, const velto::test::TempDir& dir, const std::string& a,
                                     const std::string& b, unsigned seed) {
    if (kind == FlipKind::link) return std::make_unique<LinkFlipper>(dir.File("L"), a, b, seed);
    return std::make_unique<MountFlipper>(dir.File("M"), a, b, seed);
}
const char* NameOf(FlipKind kind) { return kind == FlipKind::link ? "a flipping link" : "a flipping mount point"; }

// The names in a folder, and a folder made to hold exactly one state file
// (none for "").
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}
void HoldOnly(const std::string& folder, const std::string& state) {
    for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
    if (!state.empty()) WriteFile(folder + "/Halvo_1.state", state);
}

// A state that --reset wrote: the model's default, under a reset mark.
bool IsFresh(const std::string& state) {
    return state.rfind("velto state 1\nvelto reset ", 0) == 0;
}

// A --reset run: on a terminal, where velto asks, it is answered `answer`
// (nothing typed where it does not ask); elsewhere velto runs as in a
// script. What it said is its terminal's output, or its standard error.
struct ResetRun {
    int status = -1;
    bool asked = false;
    std::string said;
};
ResetRun RunReset(const std::vector<std::string>& args, bool terminal, const std::string& answer,
                  const std::string& folder) {
    ResetRun run;
    if (terminal) {
        OnTerminal t(args);
        EXPECT_TRUE(t.started());
        run.asked = t.waitFor("Erase them? [y/N] ");
        if (run.asked) t.type(answer);
        run.status = t.wait();
        run.said = t.output();
    } else {
        const Outcome o = RunVeltoWithin(args, folder);
        run.status = o.status;
        run.said = o.err;
    }
    return run;
}

// The runs of each case, and how many of them a case may show.
constexpr int kRuns = 40;

struct Tally {
    std::map<std::string, int> seen;
    int faults = 0;
    std::string Line() const {
        std::string line;
        for (const auto& [outcome, n] : seen) line += (line.empty() ? "" : ", ") + std::to_string(n) + " " + outcome;
        return line;
    }
};

// --reset through a --state that flips between A (a calibrated state) and
// B (an empty folder), with and without a terminal and --yes; on a terminal
// the answer is seeded (y or n). Allowed: B reset without a question (no
// state there to ask about); A reset only with --yes or after a yes; a
// refusal (no --yes elsewhere, a no on a terminal) with both as they were.
// Anything else (A erased without a yes, a question about a state that
// was not erased or kept, a lock or temporary left) is a fault.
TEST(ToolStateRaces, AResetErasesAStateOnlyWhereItWasAskedFor) {
    velto::test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string a = dir.File("A"), b = dir.File("B");
    fs::create_directories(b);
    ASSERT_EQ(RunVelto({"--state", a, "calibrate", "Halvo_1"}).status, 0);
    const std::string calibrated = ReadFile(a + "/Halvo_1.state");
    ASSERT_FALSE(calibrated.empty());

    const struct {
        const char* name;
        bool terminal, yes;
    } cases[] = {
        {"no terminal", false, false},
        {"no terminal, --yes", false, true},
        {"a terminal", true, false},
        {"a terminal, --yes", true, true},
    };
    unsigned seed = 211;
    for (const FlipKind kind : {FlipKind::link, FlipKind::mount}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(NameOf(kind)) + ", " + c.name);
            std::mt19937 answers(++seed);
            HoldOnly(a, calibrated);
            HoldOnly(b, "");
            const std::unique_ptr<Flipper> flipper = MakeFlipper(kind, dir, a, b, seed);
            if (!flipper->unable().empty()) {
                std::printf("%s, %s: not run, %s\n", NameOf(kind), c.name, flipper->unable().c_str());
                continue;
            }
            Tally tally;
            for (int run = 0; run < kRuns; ++run) {
                HoldOnly(a, calibrated);
                HoldOnly(b, "");
                std::vector<std::string> args = {"--state", flipper->path(), "--reset", "info", "Halvo_1"};
                if (c.yes) args.push_back("--yes");
                const bool yes = answers() % 2 == 0;  // (the answer, where velto asks)
                const auto [status, asked, said] = RunReset(args, c.terminal, yes ? "y\n" : "n\n", dir.path());
                const std::string aNow = ReadFile(a + "/Halvo_1.state");
                const bool aKept = aNow == calibrated && NamesIn(a) == std::vector<std::string>{"Halvo_1.state"};
                const bool aReset = IsFresh(aNow) && NamesIn(a) == std::vector<std::string>{"Halvo_1.state"};
                const bool bEmpty = NamesIn(b).empty();
                const bool bReset = NamesIn(b) == std::vector<std::string>{"Halvo_1.state"} &&
                                    IsFresh(ReadFile(b + "/Halvo_1.state"));
                std::string outcome;
                if (status == 2 && aKept && bEmpty && !c.yes &&
                    (c.terminal ? asked && !yes && Contains(said, "nothing erased")
                                : Contains(said, "give --yes as well to erase them")))
                    outcome = "refused";
                else if (status == 0 && aKept && bReset && !asked)
                    outcome = "B reset";
                else if (status == 0 && aReset && bEmpty && (c.yes ? !asked : asked && yes))
                    outcome = "A reset";
                if (outcome.empty()) {
                    ++tally.faults;
                    ADD_FAILURE() << "run " << run << ": status " << status << (asked ? ", asked" : ", not asked")
                                  << (asked ? (yes ? ", answered y" : ", answered n") : "") << "; A "
                                  << (aKept ? "kept" : aReset ? "reset" : "CHANGED") << ", B "
                                  << (bEmpty ? "empty" : bReset ? "reset" : "CHANGED") << "\n"
                                  << said;
                    outcome = aReset && !c.yes && !(asked && yes) ? "FAULTY (A erased without a yes)"
                                                                  : "FAULTY (asked of one folder, another reset)";
                }
                ++tally.seen[outcome];
            }
            std::printf("%s, %s: %d runs: %s\n", NameOf(kind), c.name, kRuns, tally.Line().c_str());
        }
    }
}

// An output that is a hard link to A's state, written with --force by a
// reading of Halvo_1 whose --state flips between A and B (both calibrated,
// each a state of its own). Allowed: refused (status 2, A and B byte for
// byte, the link untouched), or, the run's folder being B, the readings
// written (status 0; what the link names is no file of that run's folder)
// and the counters saved in B. A state lost to the output (the readings in
// A's state while the run saved into A, or said it could not) is a fault.
TEST(ToolStateRaces, AnOutputThatIsTheOpenedFoldersStateIsRefused) {
    velto::test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string a = dir.File("A"), b = dir.File("B"), out = dir.File("out.cgats");
    ASSERT_EQ(RunVelto({"--state", a, "calibrate", "Halvo_1"}).status, 0);
    ASSERT_EQ(RunVelto({"--state", b, "calibrate", "Halvo_1"}).status, 0);
    ASSERT_EQ(RunVelto({"--state", b, "measure", "Halvo_1", "-o", dir.File("b.cgats")}).status, 0);
    const std::string aState = ReadFile(a + "/Halvo_1.state"), bState = ReadFile(b + "/Halvo_1.state");
    ASSERT_NE(aState, bState);

    unsigned seed = 2110;
    for (const FlipKind kind : {FlipKind::link, FlipKind::mount}) {
        SCOPED_TRACE(NameOf(kind));
        const std::unique_ptr<Flipper> flipper = MakeFlipper(kind, dir, a, b, ++seed);
        if (!flipper->unable().empty()) {
            std::printf("%s, -o over a hard link: not run, %s\n", NameOf(kind), flipper->unable().c_str());
            continue;
        }
        Tally tally;
        for (int run = 0; run < 2 * kRuns; ++run) {
            HoldOnly(a, aState);
            HoldOnly(b, bState);
            fs::remove(out);
            ASSERT_EQ(link((a + "/Halvo_1.state").c_str(), out.c_str()), 0) << std::strerror(errno);
            const Outcome o =
                RunVeltoWithin({"--state", flipper->path(), "measure", "Halvo_1", "-o", out, "--force"}, dir.path());
            struct stat inA {}, inOut {};
            const bool linked = stat((a + "/Halvo_1.state").c_str(), &inA) == 0 && stat(out.c_str(), &inOut) == 0 &&
                                inA.st_ino == inOut.st_ino;
            const std::string aNow = ReadFile(a + "/Halvo_1.state"), bNow = ReadFile(b + "/Halvo_1.state");
            const bool aKept = aNow == aState && NamesIn(a) == std::vector<std::string>{"Halvo_1.state"};
            const bool bKept = bNow == bState && NamesIn(b) == std::vector<std::string>{"Halvo_1.state"};
            std::string outcome;
            if (o.status == 2 && linked && aKept && bKept && Contains(o.err, "another file"))
                outcome = "refused";
            else if (o.status == 0 && linked && aNow.rfind("CGATS.17\n", 0) == 0 && Contains(aNow, "END_DATA") &&
                     bNow != bState && bNow.rfind("velto state 1\n", 0) == 0 && !Contains(o.err, "not kept") &&
                     NamesIn(a) == std::vector<std::string>{"Halvo_1.state"} &&
                     NamesIn(b) == std::vector<std::string>{"Halvo_1.state"})
                outcome = "written, the run's state in B";
            if (outcome.empty()) {
                ++tally.faults;
                ADD_FAILURE() << "run " << run << ": status " << o.status << "; A "
                              << (aKept ? "kept" : aNow.rfind("CGATS", 0) == 0 ? "OVERWRITTEN by the readings" : "CHANGED")
                              << ", B " << (bKept ? "kept" : "changed") << (linked ? "" : ", the link broken") << "\n"
                              << o.err;
                outcome = aNow.rfind("CGATS", 0) == 0 && bKept ? "FAULTY (A's state overwritten)"
                                                                : "FAULTY (refused once the run had begun)";
            }
            ++tally.seen[outcome];
        }
        std::printf("%s, -o over a hard link to A's state, --force: %d runs: %s\n", NameOf(kind), 2 * kRuns,
                    tally.Line().c_str());
    }
}

// A state saved in the folder after --reset looked for one there and found
// none (planted, as another run's save would put it, at the reset's lock:
// plant/PlantShim.cpp) is asked about as well: refused without a terminal,
// kept after a no, reset after a yes; byte for byte where it is kept.
TEST(ToolStateRaces, AStateSavedAfterTheResetLookedIsAskedAboutToo) {
#ifdef VELTO_FAULTS_SANITIZED
    GTEST_SKIP() << "the shim is preloaded before the library, which a sanitizer's runtime forbids";
#endif
    velto::test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string saved = dir.File("saved"), state = dir.File("S");
    ASSERT_EQ(RunVelto({"--state", saved, "calibrate", "Halvo_1"}).status, 0);
    const std::string calibrated = ReadFile(saved + "/Halvo_1.state");
    const struct {
        const char* name;
        bool terminal;
        const char* answer;
        int status;
        bool erased;
        const char* says;
    } cases[] = {
        {"no terminal", false, "", 2, false, "give --yes as well to erase them"},
        {"a terminal, no", true, "n\n", 2, false, "nothing erased"},
        {"a terminal, yes", true, "y\n", 0, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(state);
        fs::create_directories(state);
        const ScopedEnv preload("LD_PRELOAD", VELTO_PLANT_SHIM);
        const ScopedEnv at("VELTO_PLANT_AT", "Halvo_1.state.lock");
        const ScopedEnv name("VELTO_PLANT_NAME", state + "/Halvo_1.state");
        const ScopedEnv how("VELTO_PLANT_HARDLINK", saved + "/Halvo_1.state");
        const std::vector<std::string> args = {"--state", state, "--reset", "info", "Halvo_1"};
        const auto [status, asked, said] = RunReset(args, c.terminal, c.answer, dir.path());
        EXPECT_EQ(asked, c.terminal) << said;
        EXPECT_EQ(status, c.status) << said;
        EXPECT_TRUE(Contains(said, c.says)) << said;
        const std::string now = ReadFile(state + "/Halvo_1.state");
        if (c.erased) EXPECT_TRUE(IsFresh(now)) << now.substr(0, 80);
        else EXPECT_TRUE(now == calibrated) << "the state planted since the look is not as it was";
        EXPECT_EQ(NamesIn(state), std::vector<std::string>{"Halvo_1.state"});
        EXPECT_EQ(ReadFile(saved + "/Halvo_1.state"), calibrated) << "the planted file's other name";
    }
}

}  // namespace
