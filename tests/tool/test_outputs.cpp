// What velto opens to write, checked on the file opened: a link of each
// kind (symbolic, hard, a folder's, a ".." through a folder's link) to a
// file velto keeps or reads, made before the run, at the very open
// (preloaded: plant/PlantShim.cpp) or between two readings, is never
// written through, --force or not; a FIFO without a reader waits for one
// until Ctrl-C; /dev/null and "-" serve every format of readings; a state
// folder that becomes read-only says what it loses; the state's file
// reached through an overlay's upper layer (another device number) is
// refused as the file itself.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Output.h"
#include "support/TestHelpers.h"
#include "tool/OtherUser.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;
namespace fs = std::filesystem;

// How a link to a kept file reaches it from the output's path.
enum class Kind { symlink, hardlink, folder, dotdot };
const char* NameOf(Kind k) {
    switch (k) {
    case Kind::symlink: return "symbolic link";
    case Kind::hardlink: return "hard link";
    case Kind::folder: return "folder link";
    case Kind::dotdot: return "'..' through a folder link";
    }
    return "";
}

class ToolOpenedOutputs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.ok());
        for (const char* model : {"Halvo_1", "Nerro_3"})
            ASSERT_EQ(RunVelto({"--state", state_, "calibrate", model}).status, 0) << model;
        ASSERT_EQ(RunVelto({"--state", state_, "measure", "Halvo_1", "--name", "std", "-o", standard_}).status, 0);
        ASSERT_EQ(RunVelto({"--state", state_, "target", "Halvo_1", "save", "1", standard_}).status, 0);
        fs::create_directory(dir_.File("inner"));
        fs::create_directory(state_ + "/inner");
    }

    // Every kept file and input, as it is now: byte for byte, but for the
    // state of the model the run measures with, whose counters the run
    // changes: it stays a state of velto, its stored target whole.
    std::vector<std::pair<std::string, std::string>> Snapshot() const {
        std::vector<std::pair<std::string, std::string>> files;
        for (const std::string& f : {standard_, state_ + "/Nerro_3.state"}) files.emplace_back(f, ReadFile(f));
        const std::string own = ReadFile(state_ + "/Halvo_1.state");
        const std::size_t targets = own.find("\nvelto targets\n1\tstd\t");
        files.emplace_back("Halvo_1.state", own.rfind("velto state 1\n", 0) == 0 && targets != std::string::npos
                                                ? "a state with its target"
                                                : own);
        return files;
    }

    velto::test::TempDir dir_;
    const std::string state_ = dir_.File("state"), standard_ = dir_.File("std.cgats");
};

// A command that writes, its output's place marked OUT.
struct Writer {
    const char* what;
    std::vector<std::string> args;
    bool readsStandard;  // (else the standard is none of its files)
};

std::vector<Writer> Writers(const std::string& standard) {
    return {
        {"measure -o", {"measure", "Halvo_1", "--reference", standard, "-o", "OUT"}, true},
        {"measure --plot", {"measure", "Halvo_1", "--plot", "OUT"}, false},
        {"measure --report", {"measure", "Halvo_1", "--reference", standard, "--report", "OUT"}, true},
        {"compare -o", {"compare", standard, standard, "-o", "OUT"}, true},
        {"compare --report", {"compare", standard, standard, "--report", "OUT"}, true},
        {"plot -o", {"plot", standard, "-o", "OUT"}, true},
        {"target export -o", {"target", "Halvo_1", "export", "1", "-o", "OUT"}, false},
    };
}

// The sweep: each writer, each kind of link, to each kept file and input
// it can name, made before the run or at the open of the output, with and
// without --force: every kept file and input stays byte for byte, and the
// run is refused (status 2) in words.
TEST_F(ToolOpenedOutputs, NoLinkOfAnyKindMadeAtAnyMomentIsWrittenThrough) {
#ifdef VELTO_FAULTS_SANITIZED
    // (The preloaded stand-in comes before a sanitizer's runtime: the links
    // made before the run only.)
    const std::vector<bool> moments = {false};
#else
    const std::vector<bool> moments = {false, true};
#endif
    const std::vector<std::string> targets = {standard_, state_ + "/Halvo_1.state", state_ + "/Nerro_3.state",
                                              state_ + "/Halvo_1.state.lock"};
    ASSERT_EQ(RunVelto({"--state", state_, "info", "Halvo_1"}).status, 0);
    int runs = 0;
    for (const Writer& w : Writers(standard_)) {
        for (const std::string& target : targets) {
            if (!fs::exists(target) || (target == standard_ && !w.readsStandard)) continue;
            for (const Kind kind : {Kind::symlink, Kind::hardlink, Kind::folder, Kind::dotdot}) {
                for (const bool atOpen : moments) {
                    for (const bool force : {false, true}) {
                        SCOPED_TRACE(std::string(w.what) + ", a " + NameOf(kind) + " to " + target +
                                     (atOpen ? " made at the open" : " made before the run") +
                                     (force ? ", --force" : ""));
                        const fs::path reached(target);
                        // The output's own path, and what the link puts where.
                        const std::string work = dir_.File("w" + std::to_string(runs++));
                        fs::create_directory(work);
                        std::string out, name, linkTo;
                        switch (kind) {
                        case Kind::symlink:
                        case Kind::hardlink:
                            out = work + "/out" + (w.what == std::string("plot -o") ? ".svg"
                                                    : Contains(w.what, "report") ? ".html"
                                                                                 : ".cgats");
                            name = out;
                            linkTo = target;
                            break;
                        case Kind::folder:
                            // (An option that takes no such extension is
                            // refused by it; --plot takes any name.)
                            out = work + "/sub/" + reached.filename().string();
                            name = work + "/sub";
                            linkTo = reached.parent_path().string();
                            break;
                        case Kind::dotdot:
                            out = work + "/sub/deep/../" + reached.filename().string();
                            name = work + "/sub/deep";
                            linkTo = reached.parent_path().string() + "/inner";
                            break;
                        }
                        fs::create_directories(work + "/sub/deep");
                        std::vector<std::string> args = {"--state", state_};
                        for (const std::string& a : w.args) args.push_back(a == "OUT" ? out : a);
                        if (force) args.push_back("--force");
                        const auto before = Snapshot();
                        Outcome o;
                        if (!atOpen) {
                            std::error_code none;
                            fs::rename(name, name + ".away", none);
                            if (kind == Kind::hardlink) fs::create_hard_link(linkTo, name);
                            else fs::create_directory_symlink(linkTo, name);
                            o = RunVelto(args);
                        } else {
                            const ScopedEnv preload("LD_PRELOAD", VELTO_PLANT_SHIM);
                            const ScopedEnv at("VELTO_PLANT_AT", kind == Kind::symlink || kind == Kind::hardlink
                                                                     ? fs::path(out).filename().string()
                                                                     : fs::path(out).parent_path().string());
                            const ScopedEnv plantName("VELTO_PLANT_NAME", name);
                            const ScopedEnv how(kind == Kind::hardlink ? "VELTO_PLANT_HARDLINK" : "VELTO_PLANT_SYMLINK",
                                                linkTo);
                            o = RunVelto(args);
                        }
                        EXPECT_TRUE(Snapshot() == before) << o.err;
                        EXPECT_EQ(o.status, 2) << o.err;
                        EXPECT_FALSE(Contains(o.err, "VeltoSDK_")) << o.err;
                    }
                }
            }
        }
    }
    EXPECT_GT(runs, 150 * static_cast<int>(moments.size()));
}

// A name velto keeps in the state folder that no file has yet (another
// model's state, its lock, a temporary): reached through a folder's link
// put on the way at the open, it is not made, --force or not.
TEST_F(ToolOpenedOutputs, AKeptNameNotMadeYetIsNotMadeThroughAFolderLink) {
#ifdef VELTO_FAULTS_SANITIZED
    GTEST_SKIP() << "the preloaded stand-in comes before a sanitizer's runtime";
#endif
    int run = 0;
    for (const char* name : {"Halvo_2.state", "Halvo_2.state.lock", "Halvo_2.state.new-4242"}) {
        for (const bool force : {false, true}) {
            SCOPED_TRACE(std::string(name) + (force ? ", --force" : ""));
            const std::string sub = dir_.File("n" + std::to_string(run++));
            fs::create_directory(sub);
            std::vector<std::string> args = {"--state", state_, "measure", "Halvo_1", "--plot", sub + "/" + name};
            if (force) args.push_back("--force");
            const ScopedEnv preload("LD_PRELOAD", VELTO_PLANT_SHIM);
            const ScopedEnv at("VELTO_PLANT_AT", sub);
            const ScopedEnv plantName("VELTO_PLANT_NAME", sub);
            const ScopedEnv how("VELTO_PLANT_SYMLINK", state_);
            const Outcome o = RunVelto(args);
            EXPECT_EQ(o.status, 2) << o.err;
            EXPECT_TRUE(Contains(o.err, "a file that velto keeps in the state folder")) << o.err;
            EXPECT_FALSE(fs::exists(state_ + "/" + name));
        }
    }
}

// A link that was there before the run is the user's own: with --force it
// is followed (/dev/stdout onto a file too), to the file it reached at the
// check only; pointed at another file by the open, it is refused and both
// files stay as they were.
TEST_F(ToolOpenedOutputs, ALinkThatWasThereAtTheCheckIsFollowedToTheFileItReachedThen) {
#ifdef VELTO_FAULTS_SANITIZED
    GTEST_SKIP() << "the preloaded stand-in comes before a sanitizer's runtime";
#endif
    const std::string mine = dir_.File("mine.csv"), other = dir_.File("other.csv"), out = dir_.File("out.csv");
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "pointed at another file at the open" : "left as it was");
        WriteFile(mine, "mine\n");
        WriteFile(other, "other\n");
        std::error_code none;
        fs::remove(out, none);
        fs::create_symlink(mine, out);
        const std::vector<std::string> args = {"--state", state_, "measure", "Halvo_1", "-o", out, "--force"};
        Outcome o;
        if (!moved) {
            o = RunVelto(args);
        } else {
            const ScopedEnv preload("LD_PRELOAD", VELTO_PLANT_SHIM);
            const ScopedEnv at("VELTO_PLANT_AT", "out.csv");
            const ScopedEnv plantName("VELTO_PLANT_NAME", out);
            const ScopedEnv how("VELTO_PLANT_SYMLINK", other);
            o = RunVelto(args);
        }
        EXPECT_EQ(o.status, moved ? 2 : 0) << o.err;
        EXPECT_EQ(ReadFile(other), "other\n");
        if (moved) {
            EXPECT_EQ(ReadFile(mine), "mine\n");
            EXPECT_TRUE(Contains(o.err, "that leads to another file than when velto checked it")) << o.err;
        } else {
            EXPECT_EQ(SplitLines(ReadFile(mine)).size(), 2u) << ReadFile(mine);
        }
    }
    // /dev/stdout, a link to the file standard output is.
    Background run({"--state", state_, "measure", "Halvo_1", "--format", "csv", "-o", "/dev/stdout", "--force"},
                   dir_.File("stdout.csv"), dir_.File("stdout.err"));
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.waitAtMost(std::chrono::seconds(30)), 0) << ReadFile(dir_.File("stdout.err"));
    EXPECT_EQ(SplitLines(ReadFile(dir_.File("stdout.csv"))).size(), 2u) << ReadFile(dir_.File("stdout.csv"));
}

// At the prompts of a series: a link put in an output's place while
// velto waits for the first Enter (after the check, before the file is
// made at the first reading) is refused then; one put there between two
// readings leads nowhere velto writes (the file taken at the first reading
// stays the one written), and an output opened at the end (--plot,
// --report) is checked then. Each kept file and input stays byte for
// byte, --force or not.
TEST_F(ToolOpenedOutputs, ALinkMadeAtAPromptOfASeriesIsNotWrittenThrough) {
    const struct {
        const char* option;
        const char* name;
        bool atFirstReading;  // (else opened at the end)
    } outputs[] = {{"-o", "lot.cgats", true}, {"--plot", "lot.svg", false}, {"--report", "lot.html", false}};
    int run = 0;
    for (const auto& output : outputs) {
        for (const std::string& target : {standard_, state_ + "/Halvo_1.state", state_ + "/Nerro_3.state"}) {
            for (const bool hard : {false, true}) {
                for (const bool force : {false, true}) {
                    for (const int prompt : {1, 2}) {
                        SCOPED_TRACE(std::string(output.option) + (hard ? ", a hard link" : ", a symbolic link") +
                                     " to " + target + (force ? ", --force" : "") + ", made at prompt " +
                                     std::to_string(prompt));
                        const std::string work = dir_.File("b" + std::to_string(run++)),
                                          out = work + "/" + output.name;
                        fs::create_directory(work);
                        std::vector<std::string> args = {"--state", state_, "measure", "Halvo_1", "--samples",
                                                         "--reference", standard_, output.option, out};
                        if (force) args.push_back("--force");
                        const auto before = Snapshot();
                        const auto plant = [&] {
                            std::error_code none;
                            fs::rename(out, out + ".away", none);
                            if (hard) fs::create_hard_link(target, out);
                            else fs::create_symlink(target, out);
                        };
                        OnTerminal t(args);
                        ASSERT_TRUE(t.started());
                        ASSERT_TRUE(t.waitFor("sample 1:")) << t.output();
                        if (prompt == 1) plant();
                        t.type("\n");
                        // (Refused at the first reading, the series ends there.)
                        const bool refusedAtOnce = prompt == 1 && output.atFirstReading;
                        if (!refusedAtOnce) {
                            ASSERT_TRUE(t.waitFor("sample 2:")) << t.output();
                            if (prompt == 2) plant();
                            t.type("\n");
                            ASSERT_TRUE(t.waitFor("sample 3:")) << t.output();
                            t.type("q\n");
                        }
                        const bool written = prompt == 2 && output.atFirstReading;
                        EXPECT_EQ(t.wait(), written ? 0 : 2) << t.output();
                        EXPECT_TRUE(Snapshot() == before) << t.output();
                        if (written) {
                            // (Both readings in the file velto took, under its old name.)
                            const std::string file = ReadFile(out + ".away");
                            EXPECT_TRUE(Contains(file, "\n2\tsample-2\t")) << file;
                        } else {
                            EXPECT_TRUE(Contains(t.output(), force ? "velto writes" : "exists already")) << t.output();
                        }
                    }
                }
            }
        }
    }
}

// A FIFO that no program reads: velto says it waits for the reader, and
// Ctrl-C ends the run with 130 at once, as at any other moment; with a
// reader the readings go through it whole (nothing is cut or sought).
TEST_F(ToolOpenedOutputs, AFifoWithoutAReaderEndsAtCtrlCAndWithOneTakesTheReadings) {
    const std::string fifo = dir_.File("readings.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "--force" : "no --force");
        std::vector<std::string> args = {"--state", state_, "measure", "Halvo_1", "--format", "cgats", "-o", fifo};
        if (force) args.push_back("--force");
        Background run(args, dir_.File("fifo.out"), dir_.File("fifo.err"));
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(WaitForText(dir_.File("fifo.err"), "waits for its reader"));
        const auto sent = std::chrono::steady_clock::now();
        run.signal(SIGINT);
        EXPECT_EQ(run.waitAtMost(std::chrono::seconds(10)), 130) << ReadFile(dir_.File("fifo.err"));
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
    }
    for (const char* format : {"text", "csv", "json", "cgats", "cxf"}) {
        SCOPED_TRACE(format);
        // The FIFO has its reader before velto starts (a reader thread that
        // had not reached its open yet would leave velto waiting, and
        // saying so): its read end is opened here, without waiting for a
        // writer, and a thread drains it while velto writes, then once more
        // after velto has ended.
        const int end = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(end, 0) << std::strerror(errno);
        std::atomic<bool> ended{false};
        std::string read;
        std::thread reader([&] {
            char buffer[4096];
            for (bool last = false; !last;) {
                last = ended.load();
                for (ssize_t n; (n = ::read(end, buffer, sizeof buffer)) > 0;) read.append(buffer, static_cast<std::size_t>(n));
                if (!last) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        const Outcome o = RunVelto({"--state", state_, "measure", "Halvo_1", "--count", "3", "--format", format,
                                    "-o", fifo});
        ended.store(true);
        reader.join();
        ::close(end);
        EXPECT_EQ(o.status, 0) << o.err;
        // (As many lines as in a regular file: the same readings but for
        // their times.)
        const std::string file = dir_.File(std::string("readings.") + format);
        ASSERT_EQ(RunVelto({"--state", state_, "measure", "Halvo_1", "--count", "3", "--format", format, "-o", file})
                      .status,
                  0);
        EXPECT_EQ(SplitLines(read).size(), SplitLines(ReadFile(file)).size()) << read;
        EXPECT_FALSE(Contains(o.err, "velto:")) << o.err;
    }
}

// /dev/null (with --force and without: a device is written to, never
// replaced) and "-" (standard output) for every format of readings, for
// measure, compare and target export; "-" refused in words where the
// file is an SVG or an HTML page.
TEST_F(ToolOpenedOutputs, DevNullAndDashServeEveryFormat) {
    for (const char* format : {"text", "csv", "json", "cgats", "cxf"}) {
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"measure", "Halvo_1", "--count", "2"},
              std::vector<std::string>{"target", "Halvo_1", "export", "1"}}) {
            SCOPED_TRACE(command.front() + " " + format);
            std::vector<std::string> args = {"--state", state_};
            args.insert(args.end(), command.begin(), command.end());
            args.insert(args.end(), {"--format", format});
            const Outcome toStdout = RunVelto(args);
            ASSERT_EQ(toStdout.status, 0) << toStdout.err;
            for (const bool force : {false, true}) {
                std::vector<std::string> null = args;
                null.insert(null.end(), {"-o", "/dev/null"});
                if (force) null.push_back("--force");
                const Outcome o = RunVelto(null);
                EXPECT_EQ(o.status, 0) << o.err;
                EXPECT_FALSE(Contains(o.err, "velto:")) << o.err;
            }
            std::vector<std::string> dash = args;
            dash.insert(dash.end(), {"-o", "-"});
            const Outcome o = RunVelto(dash);
            EXPECT_EQ(o.status, 0) << o.err;
            EXPECT_EQ(SplitLines(o.out).size(), SplitLines(toStdout.out).size()) << o.out;
            EXPECT_FALSE(fs::exists(dir_.File("-")));
        }
    }
    for (const char* format : {"text", "csv", "json"}) {
        const Outcome o = RunVelto({"compare", standard_, standard_, "--format", format, "-o", "-"});
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_NE(o.out, "") << format;
        const Outcome null = RunVelto({"compare", standard_, standard_, "--format", format, "-o", "/dev/null"});
        EXPECT_EQ(null.status, 0) << null.err;
    }
    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"plot", standard_, "-o", "-"},
          std::vector<std::string>{"--state", state_, "measure", "Halvo_1", "--plot", "-"}}) {
        const Outcome o = RunVelto(refused);
        EXPECT_EQ(o.status, 2) << o.err;
        EXPECT_TRUE(Contains(o.err, "standard output")) << o.err;
    }
    // (--plot takes any name; plot's -o names SVG or HTML by its extension.)
    const Outcome plot = RunVelto({"--state", state_, "measure", "Halvo_1", "--plot", "/dev/null"});
    EXPECT_EQ(plot.status, 0) << plot.err;
    const Outcome named = RunVelto({"plot", standard_, "-o", "/dev/null"});
    EXPECT_EQ(named.status, 2) << "no .svg: " << named.err;
    EXPECT_TRUE(Contains(named.err, "velto plot writes an SVG file (.svg) or an HTML page (.html)")) << named.err;
}

// A state folder that cannot be written from a step of `measure --samples
// --calibrate` on (before the run, after the calibration, after the first
// reading): refused up front before the run; after the calibration the
// run says that the calibration is lost and ends with 2, the readings'
// file whole. (As a user whom the folder's mode stops: OtherUser.h.)
TEST_F(ToolOpenedOutputs, AStateFolderMadeReadOnlyAtEachStepSaysWhatItLost) {
    const OtherUser user;
    if (!user.unable().empty()) GTEST_SKIP() << user.unable();
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE("read-only from step " + std::to_string(step));
        const std::string state = user.folder() + "/state" + std::to_string(step),
                          files = user.folder() + "/files" + std::to_string(step), lot = files + "/lot.cgats";
        for (const std::string& folder : {state, files}) {
            fs::create_directory(folder);
            ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
        }
        // (Uncalibrated at first: the run's --calibrate calibrates.)
        ASSERT_EQ(user.Run({"--state", state, "info", "Halvo_1"}).status, 0);
        if (step == 0) {
            ASSERT_EQ(chmod(state.c_str(), 0555), 0);
        }
        OnTerminal t({"--state", state, "measure", "Halvo_1", "--samples", "--calibrate", "-o", lot},
                     user.CommandLine());
        ASSERT_TRUE(t.started());
        if (step == 0) {
            EXPECT_EQ(t.wait(), 2) << t.output();
            EXPECT_TRUE(Contains(t.output(), "cannot be written (read-only)")) << t.output();
            EXPECT_FALSE(fs::exists(lot));
            continue;
        }
        ASSERT_TRUE(t.waitFor("sample 1:")) << t.output();
        if (step == 1) {
            ASSERT_EQ(chmod(state.c_str(), 0555), 0);
        }
        t.type("\n");
        ASSERT_TRUE(t.waitFor("sample 2:")) << t.output();
        if (step == 2) {
            ASSERT_EQ(chmod(state.c_str(), 0555), 0);
        }
        t.type("\n");
        ASSERT_TRUE(t.waitFor("sample 3:")) << t.output();
        t.type("q\n");
        EXPECT_EQ(t.wait(), 2) << t.output();
        EXPECT_TRUE(Contains(t.output(), "the calibration it made")) << t.output();
        EXPECT_TRUE(Contains(t.output(), "are lost")) << t.output();
        EXPECT_TRUE(Contains(ReadFile(lot), "END_DATA")) << "the readings' file whole";
        ASSERT_EQ(chmod(state.c_str(), 0777), 0);
        // (Nothing of the calibration kept: the next run is refused.)
        EXPECT_EQ(user.Run({"--state", state, "measure", "Halvo_1"}).status, 3);
    }
}

// One file by its identity, also where the device numbers differ: a
// regular file of the same inode number, size, link count, modification
// and change times (an overlay's upper layer and the overlay show one file
// under two device numbers); anything else that differs is another file.
TEST(ToolFileIdentity, OneFileUnderTwoDeviceNumbersIsOneAndNothingElseIs) {
    using velto::cli::FileId;
    const FileId::Facts facts{1234, 2, 1700000000123456789, 1700000000223456789};
    const FileId file{64769, 918, facts};
    const auto with = [&](auto change) {
        FileId other = file;
        other.device = 44;  // (through the overlay)
        change(other);
        return other;
    };
    const struct {
        const char* what;
        FileId other;
        bool same;
    } cases[] = {
        {"the same device and inode", file, true},
        {"another device, all else alike", with([](FileId&) {}), true},
        {"another inode", with([](FileId& o) { o.file = 919; }), false},
        {"another size", with([](FileId& o) { o.regular->size = 1235; }), false},
        {"another link count", with([](FileId& o) { o.regular->links = 1; }), false},
        {"another modification time", with([](FileId& o) { o.regular->modifiedNs += 1; }), false},
        {"another change time", with([](FileId& o) { o.regular->changedNs += 1; }), false},
        {"no regular file", with([](FileId& o) { o.regular.reset(); }), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(velto::cli::SameFile(file, c.other), c.same) << c.what;
        EXPECT_EQ(velto::cli::SameFile(c.other, file), c.same) << c.what;
    }
    // A file and a copy of it with its times (cp -p) on one device are two.
    velto::test::TempDir dir;
    const std::string a = dir.File("a"), b = dir.File("b");
    WriteFile(a, "velto state 1\n");
    fs::copy_file(a, b);
    struct stat st {};
    ASSERT_EQ(::stat(a.c_str(), &st), 0);
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, b.c_str(), times, 0), 0);
    EXPECT_TRUE(velto::cli::SameFile(*velto::cli::IdentityOf(a), *velto::cli::IdentityOf(a)));
    EXPECT_FALSE(velto::cli::SameFile(*velto::cli::IdentityOf(a), *velto::cli::IdentityOf(b)));
}

// An overlay over a folder of the test, where the test may mount one (as
// root on Linux): what is made through it lands in its upper layer.
class Overlay {
public:
    explicit Overlay(const std::string& root) : merged_(root + "/merged"), upper_(root + "/upper") {
        for (const char* part : {"/lower", "/upper", "/work", "/merged"}) fs::create_directories(root + part);
        const std::string options = "lowerdir=" + root + "/lower,upperdir=" + upper_ + ",workdir=" + root + "/work";
        if (::mount("velto-test", merged_.c_str(), "overlay", 0, options.c_str()) == 0) mounted_ = true;
        else reason_ = std::string("cannot mount an overlay: ") + std::strerror(errno);
    }
    ~Overlay() {
        if (mounted_) ::umount2(merged_.c_str(), MNT_DETACH);
    }
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    const std::string& merged() const { return merged_; }
    const std::string& upper() const { return upper_; }

private:
    std::string merged_, upper_;
    bool mounted_ = false;
    std::string reason_;
};

// The state's file as a hard link through the overlay's upper layer, where
// the two names show other device numbers: refused as the state's file
// itself (--force or not), the state byte for byte; the state in the
// upper layer and the output through the overlay alike. A file of the
// upper layer that is not the state (a copy of it) is written.
TEST(ToolOverlayOutputs, TheStatesFileThroughAnOverlaysUpperLayerIsRefused) {
    velto::test::TempDir dir;
    const Overlay overlay(dir.File("o"));
    if (!overlay.mounted()) GTEST_SKIP() << overlay.reason();
    const std::string inMerged = overlay.merged() + "/state", inUpper = overlay.upper() + "/state";
    ASSERT_EQ(RunVelto({"--state", inMerged, "calibrate", "Halvo_1"}).status, 0);
    struct stat viaMerged {}, viaUpper {};
    ASSERT_EQ(::stat((inMerged + "/Halvo_1.state").c_str(), &viaMerged), 0);
    ASSERT_EQ(::stat((inUpper + "/Halvo_1.state").c_str(), &viaUpper), 0);
    ASSERT_NE(viaMerged.st_dev, viaUpper.st_dev) << "the overlay shows its upper layer's device number";
    const struct {
        const char* what;
        std::string state;  // --state
        std::string link;   // the hard link made, in the other view
    } cases[] = {
        {"state through the overlay, output in the upper layer", inMerged, overlay.upper() + "/out.cgats"},
        {"state in the upper layer, output through the overlay", inUpper, overlay.merged() + "/out2.cgats"},
    };
    for (const auto& c : cases) {
        for (const bool force : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (force ? ", --force" : ""));
            const std::string state = c.state + "/Halvo_1.state";
            std::error_code none;
            fs::remove(c.link, none);
            fs::create_hard_link(c.state == inMerged ? inUpper + "/Halvo_1.state" : inMerged + "/Halvo_1.state",
                                 c.link);
            const std::string before = ReadFile(state);
            std::vector<std::string> args = {"--state", c.state, "measure", "Halvo_1", "-o", c.link};
            if (force) args.push_back("--force");
            const Outcome o = RunVelto(args);
            EXPECT_EQ(o.status, 2) << o.err;
            EXPECT_TRUE(Contains(o.err, c.link + " is the file of the saved state of Halvo_1")) << o.err;
            EXPECT_EQ(ReadFile(state), before);
        }
    }
    // A copy beside it is another file, written over with --force.
    const std::string copy = overlay.upper() + "/copy.cgats";
    fs::copy_file(inUpper + "/Halvo_1.state", copy);
    const Outcome o = RunVelto({"--state", inMerged, "measure", "Halvo_1", "-o", copy, "--force"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(Contains(ReadFile(copy), "BEGIN_DATA")) << ReadFile(copy);
}

}  // namespace
