// velto under a fault at every exchange: each command that talks to an
// instrument is run once to record its calls (faults/FaultShim.cpp), then
// once for every call with a fault injected before it (the simulator's
// codes of an instrument gone silent, a link that closed, an instrument's
// error). Each run stops at the call that met the fault, names it, its code
// and the code's name, makes no call after it (none waits out a time-out
// of its own), leaves the state and the output whole, and exits with
// status 3. And no output reaches a file velto keeps in the state folder,
// or the run's own input, by any path.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Errors.h"
#include "State.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"
#include "velto/velto.hpp"

namespace {

using namespace velto::tool_test;
namespace fs = std::filesystem;


struct Fault {
    int injected;  // the library's internal code (VeltoSDK_SetErrorCode)
    int code;      // the return code the call that meets it gives
    bool on;       // at every exchange from there on, not at one alone
};
// An instrument gone silent (at one exchange, and from there on, as a real
// one that stops answering), a link that closed under the call, an
// instrument's own error.
constexpr Fault kFaults[] = {{-9986, 210, false}, {-9986, 210, true}, {-9989, 100, false}, {-9972, 50, false}};

struct Command {
    const char* name;
    std::vector<std::string> args;  // after --state DIR
    std::string input;              // standard input's text
};

class ToolFaults : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef VELTO_FAULTS_SANITIZED
        GTEST_SKIP() << "the stand-ins are preloaded before the library, which a sanitizer's runtime forbids";
#endif
#if !defined(__x86_64__) && !defined(__aarch64__)
        GTEST_SKIP() << "the stand-ins hand on six integer registers (x86-64 and AArch64 only)";
#endif
        // A calibrated Halvo_1 that stores target 1, its readings fixed.
        for (const std::vector<std::string>& step :
             {std::vector<std::string>{"--output-mode", "fixed", "calibrate", "Halvo_1"},
              {"measure", "Halvo_1", "-n", "2", "--name", "std", "-o", standard},
              {"target", "Halvo_1", "save", "1", standard}}) {
            std::vector<std::string> args = {"--state", seed};
            args.insert(args.end(), step.begin(), step.end());
            const Outcome o = RunVelto(args);
            ASSERT_EQ(o.status, 0) << o.err;
        }
        WriteFile(names, "first\nsecond\n");
    }

    // A run on a fresh copy of the seed state, its calls recorded; with a
    // fault before call `at` (from 1) where at > 0.
    Outcome run(const Command& c, long at, int injected, bool on = false) {
        std::error_code ec;
        fs::remove_all(state, ec);
        fs::remove(output, ec);
        fs::remove(record, ec);
        fs::copy(seed, state, fs::copy_options::recursive);
        WriteFile(input, c.input);
        const ScopedEnv preload("LD_PRELOAD", VELTO_FAULT_SHIM);
        const ScopedEnv recorded("VELTO_FAULT_RECORD", record);
        const ScopedEnv when("VELTO_FAULT_AT", std::to_string(at));
        const ScopedEnv code("VELTO_FAULT_CODE", std::to_string(injected));
        const ScopedEnv from("VELTO_FAULT_ON", on ? "1" : "0");
        std::vector<std::string> args = {"--state", state};
        args.insert(args.end(), c.args.begin(), c.args.end());
        return RunVeltoWithInput(args, input);
    }
    std::vector<std::string> calls() const { return SplitLines(ReadFile(record)); }

    velto::test::TempDir dir;
    const std::string seed = dir.File("seed"), state = dir.File("state"), standard = dir.File("std.cgats"),
                      names = dir.File("names.txt"), output = dir.File("out.cgats"), record = dir.File("calls"),
                      input = dir.File("input");
};

TEST_F(ToolFaults, EveryCommandStopsAtTheCallThatMetAFaultAtEveryExchange) {
    const std::vector<Command> commands = {
        {"info", {"info", "Halvo_1"}, ""},
        {"calibrate (the missing ones)", {"--reset", "--yes", "calibrate", "Halvo_1"}, ""},
        {"calibrate --zero --white", {"calibrate", "Halvo_1", "--zero", "--white"}, ""},
        {"calibrate --gloss", {"calibrate", "Halvo_1", "--gloss"}, ""},
        {"calibrate --user", {"calibrate", "Halvo_1", "--user"}, ""},
        {"measure", {"measure", "Halvo_1"}, ""},
        {"measure a series", {"measure", "Halvo_1", "-n", "3", "-o", output}, ""},
        {"measure --calibrate", {"--reset", "--yes", "measure", "Halvo_1", "--calibrate", "-o", output}, ""},
        {"measure --reference target:1", {"measure", "Halvo_1", "--reference", "target:1", "-o", output}, ""},
        {"measure --samples FILE", {"measure", "Halvo_1", "--samples", names, "-o", output}, "\n\n"},
        {"measure --samples", {"measure", "Halvo_1", "--samples", "-o", output}, "a\n\nq\n"},
        {"target list", {"target", "Halvo_1", "list"}, ""},
        {"target show", {"target", "Halvo_1", "show", "1"}, ""},
        {"target save", {"target", "Halvo_1", "save", "2", standard}, ""},
        {"target export", {"target", "Halvo_1", "export", "1", "-o", output}, ""},
        {"target delete", {"target", "Halvo_1", "delete", "1"}, ""},
    };
    for (const Command& c : commands) {
        const Outcome clean = run(c, 0, 0);
        ASSERT_EQ(clean.status, 0) << c.name << ": " << clean.err;
        const std::vector<std::string> recorded = calls();
        ASSERT_FALSE(recorded.empty()) << c.name << ": no call recorded (is the shim preloaded?)";
        for (long at = 1; at <= static_cast<long>(recorded.size()); ++at) {
            for (const Fault& f : kFaults) {
                const auto start = std::chrono::steady_clock::now();
                const Outcome o = run(c, at, f.injected, f.on);
                const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const std::vector<std::string> made = calls();
                const std::string where = std::string(c.name) + ", " + std::to_string(f.code) +
                                          (f.on ? " from call " : " before call ") +
                                          std::to_string(at) + " (" + recorded[static_cast<std::size_t>(at - 1)] +
                                          "): ";
                // (The simulator's code returns at once: a run of a
                // fraction of a second, where a real link's time-outs
                // would take 22 s a call.)
                EXPECT_LT(took, 10.0) << where;
                // The call that met the fault: the first from call `at` on
                // that returned its code (none where no exchange came
                // after it: the calls left answer from the host).
                const std::string returned = " " + std::to_string(f.code);
                std::size_t met = made.size();
                for (std::size_t i = static_cast<std::size_t>(at - 1); i < made.size() && met == made.size(); ++i)
                    if (made[i].size() > returned.size() &&
                        made[i].compare(made[i].size() - returned.size(), returned.size(), returned) == 0)
                        met = i;
                if (met == made.size()) {
                    EXPECT_EQ(o.status, 0) << where << o.err;
                    EXPECT_EQ(made, recorded) << where << o.err;
                    continue;
                }
                // It is the last call made, and the message names it, its
                // code and the code's name.
                EXPECT_EQ(met + 1, made.size()) << where << "calls after the fault: " << made.size() - met - 1
                                                << "\n" << o.err;
                const char* name = velto::code_name(static_cast<velto::errc>(f.code));
                const std::string named = made[met].substr(0, made[met].size() - returned.size()) + " returned " +
                                          std::to_string(f.code) + " (" + (name != nullptr ? name : "?");
                EXPECT_EQ(o.status, velto::cli::kExitRefused) << where << o.err;
                EXPECT_TRUE(Contains(o.err, "velto: Halvo_1: " + named)) << where << "expected " << named << "\n"
                                                                         << o.err;
                // Every file whole: the state loads, an output ends.
                EXPECT_NO_THROW(velto::cli::LoadState(velto::cli::StateFile(state, "Halvo_1"))) << where;
                std::error_code ec;
                if (fs::exists(output, ec)) {
                    EXPECT_TRUE(Contains(ReadFile(output), "END_DATA")) << where;
                }
            }
        }
    }
}

// Every kind of path to a file, times every file velto keeps in the state
// folder (another model's state, lock and temporary, the run's own state
// and lock) and the run's own input: each output refused with status 2,
// before the instrument is opened, each file as it was.
TEST(ToolOutputs, NoPathReachesAFileVeltoKeepsOrTheRunReads) {
    velto::test::TempDir dir;
    const fs::path root = dir.File(""), folder = root / "S";
    for (const char* model : {"Halvo_1", "Halvo_2"}) {
        const Outcome o = RunVelto({"--state", folder.string(), "calibrate", model});
        ASSERT_EQ(o.status, 0) << o.err;
    }
    const Outcome m = RunVelto({"--state", folder.string(), "measure", "Halvo_1", "-o", (root / "std.cgats").string()});
    ASSERT_EQ(m.status, 0) << m.err;
    WriteFile((folder / "Halvo_1.state.lock").string(), "");
    WriteFile((folder / "Halvo_2.state.lock").string(), "");
    WriteFile((folder / "Halvo_2.state.new-4242").string(), "half a state");
    fs::create_directory(root / "x");
    fs::create_directory_symlink(folder, root / "link-to-S");
    struct Kept {
        const char* what;
        fs::path file;
    };
    const std::vector<Kept> files = {
        {"another model's state", folder / "Halvo_2.state"},
        {"another model's lock", folder / "Halvo_2.state.lock"},
        {"another model's temporary", folder / "Halvo_2.state.new-4242"},
        {"a lock not made yet", folder / "Halvo_3.state.lock"},
        {"the run's own state", folder / "Halvo_1.state"},
        {"the run's own lock", folder / "Halvo_1.state.lock"},
        {"the run's own input", root / "std.cgats"},
    };
    int n = 0;
    for (const Kept& kept : files) {
        const std::string name = kept.file.filename().string();
        const bool inFolder = kept.file.parent_path() == folder;
        std::error_code ec;
        const std::optional<std::string> before =
            fs::exists(kept.file, ec) ? std::optional<std::string>(ReadFile(kept.file.string())) : std::nullopt;
        // Each way of reaching the file; the output names end in .svg
        // where they can, so that plot's format is no reason to refuse.
        std::vector<std::pair<std::string, std::string>> paths;
        const std::string tag = std::to_string(++n);
        const fs::path outside = root / "x" / ("sym" + tag + ".svg");
        fs::create_symlink(fs::relative(kept.file, root / "x"), outside);
        paths.emplace_back("a symbolic link outside the folder", outside.string());
        if (inFolder) {
            const fs::path inside = folder / ("sym" + tag + ".svg");
            fs::create_symlink(name, inside);
            paths.emplace_back("a symbolic link inside the folder", inside.string());
            paths.emplace_back("a folder link", (root / "link-to-S" / name).string());
            paths.emplace_back("..", (root / "x" / ".." / "S" / name).string());
            paths.emplace_back(".", (folder / "." / name).string());
            const fs::path chain = root / "x" / ("chain" + tag + ".svg");
            fs::create_symlink(outside.filename(), chain);
            paths.emplace_back("a link to a link", chain.string());
        }
        if (before) {
            const fs::path hard = root / "x" / ("hard" + tag + ".svg");
            fs::create_hard_link(kept.file, hard);
            paths.emplace_back("a hard link", hard.string());
        }
        for (const auto& [how, path] : paths) {
            // (The input is one only to the run that reads it.)
            std::vector<std::vector<std::string>> commands = {
                {"measure", "Halvo_1", "--reference", (root / "std.cgats").string(), "--format", "cgats", "--force",
                 "-o", path}};
            if (inFolder) {
                commands.push_back({"measure", "Halvo_1", "--format", "cgats", "--force", "-o", path});
                commands.push_back({"measure", "Halvo_4", "--force", "--plot", path});
                commands.push_back({"target", "Halvo_4", "export", "1", "--format", "cgats", "--force", "-o", path});
                if (path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0)
                    commands.push_back({"plot", (root / "std.cgats").string(), "--force", "-o", path});
            }
            for (const std::vector<std::string>& command : commands) {
                std::vector<std::string> args = {"--state", folder.string()};
                args.insert(args.end(), command.begin(), command.end());
                const Outcome o = RunVelto(args);
                const std::string where = std::string(kept.what) + " through " + how + " (" + path + ") by " +
                                          command[1] + " " + command[2] + ": ";
                EXPECT_EQ(o.status, velto::cli::kExitUsage) << where << o.err;
                EXPECT_TRUE(Contains(o.err, "is a name of velto's own files beside the saved state of") ||
                            Contains(o.err, "which this run reads: velto writes over no file it reads"))
                    << where << o.err;
                // (Refused before the instrument is opened: Halvo_4 was
                // never opened, so it keeps no state.)
                EXPECT_FALSE(fs::exists(folder / "Halvo_4.state", ec)) << where;
                if (before) {
                    EXPECT_EQ(ReadFile(kept.file.string()), *before) << where;
                } else {
                    EXPECT_FALSE(fs::exists(kept.file, ec)) << where;
                }
            }
        }
    }
}

// A --state that is a link to nowhere, or that cannot be made, and one
// that is a file: refused before the instrument is opened, each in its
// own words.
TEST(ToolOutputs, AStateFolderThatCannotServeIsRefusedBeforeTheInstrument) {
    velto::test::TempDir dir;
    const fs::path root = dir.File("");
    fs::create_symlink(root / "nowhere" / "at-all", root / "dangling");
    WriteFile((root / "file").string(), "not a folder");
    const struct {
        fs::path state;
        std::vector<std::string> command;
        std::string words;
    } cases[] = {
        {root / "dangling", {"calibrate", "Halvo_1"}, "does not exist and cannot be made: it is a symbolic link to"},
        {root / "dangling" / "deeper", {"target", "Halvo_1", "delete", "1"},
         "does not exist and cannot be made: " + (root / "dangling").string() + " above it is a symbolic link to"},
        {root / "file" / "below", {"calibrate", "Halvo_1"},
         "does not exist and cannot be made: " + (root / "file").string() + " above it is a file"},
        {root / "file", {"calibrate", "Halvo_1"}, "is a file, not a folder"},
        {root / "file", {"info", "Halvo_1"}, "is a file, not a folder"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--state", c.state.string()};
        args.insert(args.end(), c.command.begin(), c.command.end());
        const Outcome o = RunVelto(args);
        const std::string where = c.state.string() + " " + c.command[0] + ": ";
        EXPECT_EQ(o.status, velto::cli::kExitUsage) << where << o.err;
        EXPECT_TRUE(Contains(o.err, "velto: " + c.state.string() + ": " + c.words)) << where << o.err;
        // (Before the instrument: no calibration ran, nothing printed.)
        EXPECT_EQ(o.out, "") << where;
        EXPECT_FALSE(Contains(o.err, "VeltoSDK_")) << where << o.err;
    }
}

}  // namespace
