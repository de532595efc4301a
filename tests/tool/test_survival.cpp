// What velto's files survive: runs that overlap on one simulated model's
// saved state keep each other's changes; a series killed at any moment
// leaves a file whose every whole reading reads back; no write error goes
// unreported; the readers take any bytes without undefined behaviour.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Errors.h"
#include "Formats.h"
#include "ReadingWriter.h"
#include "support/TestHelpers.h"
#include "tool/SmallDisk.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;
using Clock = std::chrono::steady_clock;

std::vector<std::string> With(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

class SharedState : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(velto("calibrate", {"Halvo_1"}).status, 0);
        const Outcome m = velto("measure", {"Halvo_1", "-n", "8", "--name", "std", "-o", standard});
        ASSERT_EQ(m.status, 0) << m.err;
    }
    Outcome velto(const std::string& command, const std::vector<std::string>& args) {
        return RunVelto(With({"--state", state, command}, args));
    }
    std::unique_ptr<Background> background(const std::string& command, const std::vector<std::string>& args,
                                           const std::string& name) {
        return std::make_unique<Background>(With({"--state", state, command}, args), dir.File(name + ".out"),
                                            dir.File(name + ".err"));
    }
    std::string list() { return velto("target", {"Halvo_1", "list"}).out; }

    velto::test::TempDir dir;
    const std::string state = dir.File("state"), standard = dir.File("std.cgats");
};

// A target saved while a series that began before it runs is still there
// when the series ends.
TEST_F(SharedState, ATargetSavedDuringALongSeriesOutlivesItsEnd) {
    const std::string readings = dir.File("long.csv");
    auto series = background("measure", {"Halvo_1", "-n", "10", "--interval", "0.1", "-o", readings}, "long");
    ASSERT_TRUE(series->started());
    ASSERT_TRUE(WaitForText(readings, "\n1,")) << "the series has begun (its state loaded)";
    const Outcome save = velto("target", {"Halvo_1", "save", "3", standard, "3"});
    ASSERT_EQ(save.status, 0) << save.err;
    EXPECT_EQ(list(), "3  std-3\n");
    EXPECT_EQ(series->wait(), 0) << ReadFile(dir.File("long.err"));
    EXPECT_EQ(SplitLines(ReadFile(readings)).size(), 11u) << "the whole series";
    EXPECT_EQ(list(), "3  std-3\n") << "the series' end kept the target";
}

// A calibration made while measure --samples waits for its first sample is
// still there when that run ends.
TEST_F(SharedState, ACalibrationMadeWhileSamplesWaitOutlivesTheirEnd) {
    ASSERT_EQ(velto("--reset", {"--yes", "info", "Halvo_1"}).status, 0);
    ASSERT_EQ(velto("measure", {"Halvo_1"}).status, 3) << "uncalibrated";
    OnTerminal samples({"--state", state, "measure", "Halvo_1", "--samples"});
    ASSERT_TRUE(samples.started());
    ASSERT_TRUE(samples.waitFor("Enter")) << samples.output();
    const Outcome calibrate = velto("calibrate", {"Halvo_1"});
    ASSERT_EQ(calibrate.status, 0) << calibrate.err;
    samples.type("q\n");
    samples.wait();
    const Outcome after = velto("measure", {"Halvo_1"});
    EXPECT_EQ(after.status, 0) << "still calibrated: " << after.err;
}

// Eight series overlap; while they run, each of eight slots gets a target
// and the readings' mode is changed. Every change survives every end.
TEST_F(SharedState, EightOverlappingSeriesKeepEveryChange) {
    std::vector<std::unique_ptr<Background>> series;
    for (int i = 0; i < 8; ++i) {
        const std::string file = dir.File("s" + std::to_string(i) + ".csv");
        series.push_back(background("measure", {"Halvo_1", "-n", "6", "--interval", "0.1", "-o", file},
                                    "s" + std::to_string(i)));
        ASSERT_TRUE(WaitForText(file, "\n1,"));
    }
    std::string expected;
    for (int slot = 1; slot <= 8; ++slot) {
        const Outcome save = velto("target", {"Halvo_1", "save", std::to_string(slot), standard, std::to_string(slot)});
        ASSERT_EQ(save.status, 0) << save.err;
        // (The first reading of a named series bears the name alone.)
        expected += std::to_string(slot) + "  std" + (slot > 1 ? "-" + std::to_string(slot) : "") + "\n";
    }
    ASSERT_EQ(RunVelto({"--state", state, "--output-mode", "fixed", "info", "Halvo_1"}).status, 0);
    for (std::size_t i = 0; i < series.size(); ++i)
        EXPECT_EQ(series[i]->wait(), 0) << ReadFile(dir.File("s" + std::to_string(i) + ".err"));
    EXPECT_EQ(list(), expected);
    EXPECT_NE(ReadFile(state + "/Halvo_1.state").find("\nvelto output fixed\n"), std::string::npos);
    EXPECT_EQ(velto("measure", {"Halvo_1"}).status, 0) << "still calibrated";
    // Nothing left beside the state file: no lock, no temporary file.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(state)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Halvo_1.state"});
}

// A --reset stays done: a run that loaded the state (target 7 stored)
// before the reset, and ends after it, brings nothing of it back.
TEST_F(SharedState, AResetStaysDoneWhenARunThatLoadedTheStateBeforeItEnds) {
    ASSERT_EQ(velto("target", {"Halvo_1", "save", "7", standard}).status, 0);
    OnTerminal samples({"--state", state, "measure", "Halvo_1", "--samples"});
    ASSERT_TRUE(samples.started());
    ASSERT_TRUE(samples.waitFor("Enter")) << samples.output();  // (its state loaded)
    const Outcome reset = velto("--reset", {"--yes", "info", "Halvo_1"});
    ASSERT_EQ(reset.status, 0) << reset.err;
    samples.type("\n");
    ASSERT_TRUE(samples.waitFor("sample")) << samples.output();
    samples.type("q\n");
    EXPECT_EQ(samples.wait(), 0) << samples.output();
    EXPECT_NE(samples.output().find("was reset (--reset) while this run ran"), std::string::npos) << samples.output();
    EXPECT_EQ(list(), "Halvo_1 stores no target\n");
    EXPECT_EQ(velto("measure", {"Halvo_1"}).status, 3) << "uncalibrated, as the reset left it";
    // After the reset, runs keep their changes as before.
    ASSERT_EQ(velto("target", {"Halvo_1", "save", "2", standard}).status, 0);
    EXPECT_EQ(list(), "2  std\n");
}

// Another process holds the state's lock: after about a second one line
// names the lock and says velto waits; released, the run goes on (and
// removes the temporary files killed runs left); held on, a run whose
// standard error is no terminal gives up with status 2, naming the lock.
TEST_F(SharedState, AHeldLockIsAnnouncedThenWaitedForOrGivenUp) {
    const std::string lockFile = state + "/Halvo_1.state.lock", leftover = state + "/Halvo_1.state.new-999999";
    for (const bool release : {true, false}) {
        SCOPED_TRACE(release ? "released" : "held on");
        WriteFile(leftover, "velto state 1\n");
        const int held = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(held, 0);
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        ASSERT_EQ(fcntl(held, F_SETLK, &whole), 0);
        const std::string err = dir.File(release ? "released.err" : "held.err");
        const auto start = Clock::now();
        Background run({"--state", state, "target", "Halvo_1", "save", "5", standard}, dir.File("run.out"), err);
        ASSERT_TRUE(run.started());
        const std::string notice = "velto: waiting for another run of velto, which holds " + lockFile + "\n";
        const bool announced = WaitForText(err, notice);
        EXPECT_TRUE(announced) << ReadFile(err);
        EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(900)) << "not before about a second";
        if (release) {
            close(held);
            EXPECT_EQ(run.wait(), 0) << ReadFile(err);
            EXPECT_EQ(ReadFile(dir.File("run.out")), "target 5: std saved\n");
            EXPECT_EQ(ReadFile(err), notice) << "one line";
            std::vector<std::string> names;
            for (const auto& e : std::filesystem::directory_iterator(state)) names.push_back(e.path().filename().string());
            EXPECT_EQ(names, std::vector<std::string>{"Halvo_1.state"}) << "no lock, no temporary file";
            ASSERT_EQ(velto("target", {"Halvo_1", "delete", "5"}).status, 0);
        } else {
            // (A run that waits on is killed at the test's end.)
            ASSERT_TRUE(WaitForText(err, "velto gave up waiting")) << ReadFile(err);
            EXPECT_EQ(run.wait(), 2) << ReadFile(err);
            EXPECT_NE(ReadFile(err).find(lockFile + ": another run has held it for 10 s"), std::string::npos)
                << ReadFile(err);
            EXPECT_EQ(ReadFile(dir.File("run.out")), "") << "nothing said saved";
            close(held);
            EXPECT_EQ(list(), "Halvo_1 stores no target\n");
        }
    }
}

// Ctrl-C while a run waits for another's lock ends the wait at once with
// status 130 and no word of a save.
TEST_F(SharedState, CtrlCWhileWaitingForALockEndsTheWaitWithStatus130) {
    const std::string lockFile = state + "/Halvo_1.state.lock";
    const int held = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    ASSERT_EQ(fcntl(held, F_SETLK, &whole), 0);
    const std::string err = dir.File("interrupted.err");
    Background run({"--state", state, "target", "Halvo_1", "save", "5", standard}, dir.File("run.out"), err);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(WaitForText(err, "velto: waiting for another run of velto, which holds " + lockFile)) << ReadFile(err);
    run.signal(SIGINT);
    EXPECT_EQ(run.waitAtMost(std::chrono::seconds(5)), 130) << ReadFile(err);
    EXPECT_NE(ReadFile(err).find(lockFile + ": Ctrl-C: velto gave up waiting for the other run that holds it"),
              std::string::npos)
        << ReadFile(err);
    EXPECT_EQ(ReadFile(dir.File("run.out")), "") << "nothing said saved";
    close(held);
    EXPECT_EQ(list(), "Halvo_1 stores no target\n");
}

// "saved" only once the state is on disk: a state that cannot be written
// (its lock cannot be made) ends target save with status 2 and no word of
// a save.
TEST_F(SharedState, TargetSaveSaysSavedOnlyOnceTheStateIsWritten) {
    const std::string lockFile = state + "/Halvo_1.state.lock";
    ASSERT_TRUE(std::filesystem::create_directory(lockFile));
    const Outcome save = velto("target", {"Halvo_1", "save", "5", standard});
    EXPECT_EQ(save.status, 2) << save.err;
    EXPECT_EQ(save.out, "");
    EXPECT_NE(save.err.find(lockFile), std::string::npos) << save.err;
    std::filesystem::remove(lockFile);
    EXPECT_EQ(list(), "Halvo_1 stores no target\n");
}

// The tool's reading of a file, and what it says on standard error; a
// refusal is a failure.
velto::cli::ReadingFile ReadBack(const std::string& file, std::string& warnings) {
    testing::internal::CaptureStderr();
    velto::cli::ReadingFile read;
    try {
        read = velto::cli::ReadReadingFile(file);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    warnings = testing::internal::GetCapturedStderr();
    return read;
}

// The rows of a file that are whole: ended by a line end (CSV, JSON Lines,
// CGATS) or by the object's end tag (CxF3).
std::size_t WholeRows(const std::string& text, velto::cli::Format format) {
    std::size_t n = 0;
    switch (format) {
    case velto::cli::Format::cxf:
        for (std::size_t at = text.find("</cc:Object>"); at != std::string::npos; at = text.find("</cc:Object>", at + 1))
            ++n;
        return n;
    case velto::cli::Format::cgats: {
        const std::size_t begin = text.find("\nBEGIN_DATA\n");
        if (begin == std::string::npos) return 0;
        for (std::size_t at = text.find('\n', begin + 1); at != std::string::npos; at = text.find('\n', at + 1))
            if (at + 1 < text.size() && text.compare(at + 1, 9, "END_DATA\n") != 0 && text.find('\n', at + 1) != std::string::npos)
                ++n;
        return n;
    }
    default:
        for (char c : text) n += c == '\n';
        return format == velto::cli::Format::csv && n > 0 ? n - 1 : n;  // (CSV: the header)
    }
}

// A long series killed at random moments (a fixed seed), in every format,
// of one spectrum a reading and of SCI and SCE ones: the tool reads back
// every whole reading each file holds, numbered from 1 on, a cut last one
// left out with a warning; each SCI+SCE reading read holds both rows.
TEST(ToolKill, EveryWholeReadingOfAKilledSeriesReadsBack) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    const struct {
        const char* model;
        std::vector<std::string> args;
        int rounds;
    } kinds[] = {{"Halvo_1", {}, 14}, {"Rilko_1", {"--specular", "sci+sce"}, 6}};
    const struct {
        const char* ext;
        velto::cli::Format format;
    } formats[] = {{"cgats", velto::cli::Format::cgats},
                   {"jsonl", velto::cli::Format::json},
                   {"csv", velto::cli::Format::csv},
                   {"cxf", velto::cli::Format::cxf}};
    std::mt19937 random(157);
    int kills = 0, cut = 0;
    std::size_t readBack = 0;
    for (const auto& kind : kinds) {
        ASSERT_EQ(RunVelto({"--state", state, "calibrate", kind.model}).status, 0);
        const bool pairs = !kind.args.empty();
        for (int round = 0; round < kind.rounds; ++round) {
            // The round's four runs side by side, one a format, each killed
            // at a moment of its own: a pause drawn for it (in the order of
            // the formats) after its file's first whole row.
            struct Run {
                velto::cli::Format format;
                std::string file;
                std::unique_ptr<Background> process;
                std::chrono::microseconds pause;
                std::optional<Clock::time_point> killAt;
            };
            std::vector<Run> runs;
            for (const auto& f : formats) {
                const std::string name = std::string(kind.model) + "-" + std::to_string(round) + "." + f.ext;
                const std::string file = dir.File(name);
                // Half the runs in bursts (batches of 128 in one write), half
                // at a pace (one write a reading).
                std::vector<std::string> args = {"--state", state, "measure", kind.model, "-n", "1000000", "-o", file};
                args.insert(args.end(), kind.args.begin(), kind.args.end());
                if (round % 2 == 1) args.insert(args.end(), {"--interval", "0.002"});
                runs.push_back({f.format, file, std::make_unique<Background>(args, file + ".out", file + ".err"),
                                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300000)(random)),
                                std::nullopt});
                ASSERT_TRUE(runs.back().process->started());
            }
            const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(30);
            for (std::size_t killed = 0; killed < runs.size();) {
                ASSERT_LT(Clock::now(), giveUp) << "a run wrote no whole row within 30 s";
                for (Run& r : runs) {
                    if (!r.process) continue;
                    const char* firstRow = r.format == velto::cli::Format::cxf ? "</cc:Object>" : "\n";
                    if (!r.killAt && ReadFile(r.file).find(firstRow) != std::string::npos)
                        r.killAt = Clock::now() + r.pause;
                    if (!r.killAt || Clock::now() < *r.killAt) continue;
                    r.process->signal(SIGKILL);
                    EXPECT_EQ(r.process->wait(), 128 + SIGKILL) << ReadFile(r.file + ".err");
                    r.process.reset();
                    ++killed;
                    ++kills;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            for (const Run& r : runs) {
                const std::string& file = r.file;
                const std::string text = ReadFile(file);
                // (A CxF3 object holds a reading's SCI and SCE spectra.)
                const std::size_t whole =
                    WholeRows(text, r.format) * (pairs && r.format == velto::cli::Format::cxf ? 2 : 1);
                SCOPED_TRACE(file + ": " + std::to_string(text.size()) + " bytes, " + std::to_string(whole) +
                             " whole rows");
                std::string warning;
                const velto::cli::ReadingFile read = ReadBack(file, warning);
                if (!warning.empty()) {
                    ++cut;
                    EXPECT_NE(warning.find(file + ":"), std::string::npos) << warning;
                    EXPECT_NE(warning.find("cut short"), std::string::npos) << warning;
                }
                // (Where a kill cut a write between a reading's rows, the
                // lone SCI row is left out with a warning.)
                if (read.readings.size() + 1 == whole && pairs)
                    EXPECT_NE(warning.find("its SCE row was cut off"), std::string::npos) << warning;
                else
                    ASSERT_EQ(read.readings.size(), whole);
                readBack += read.readings.size();
                const std::size_t rows = pairs ? 2 : 1;
                ASSERT_EQ(read.readings.size() % rows, 0u) << "every reading has both its rows";
                for (std::size_t i = 0; i < read.readings.size(); ++i) {
                    ASSERT_EQ(read.readings[i].sample, static_cast<int>(i / rows + 1));
                    if (pairs) {
                        ASSERT_EQ(read.readings[i].component, i % 2 == 0 ? "SCI" : "SCE");
                    }
                    ASSERT_EQ(read.readings[i].spectrum.values.size(), 39u);
                }
            }
        }
    }
    EXPECT_GE(kills, 80);
    std::printf("%d kills, %zu readings read back, %d files cut inside a row or before their end\n", kills, readBack,
                cut);
}

// Every output onto a full disk fails with a message and a non-zero exit.
TEST(ToolWrites, EveryOutputOntoAFullDiskFailsLoudly) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), standard = dir.File("std.cgats");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "-n", "2", "-o", standard}).status, 0);
    // (Links to /dev/full with the extensions the outputs ask for.)
    const std::string csv = dir.File("full.csv"), svg = dir.File("full.svg"), html = dir.File("full.html");
    for (const std::string& link : {csv, svg, html}) std::filesystem::create_symlink("/dev/full", link);
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string file;
    } cases[] = {
        {"measure -o", {"measure", "Halvo_1", "-n", "3", "-o", csv}, csv},
        {"measure --plot", {"measure", "Halvo_1", "-n", "3", "--plot", svg}, svg},
        {"measure --report", {"measure", "Halvo_1", "--reference", standard, "--report", html}, html},
        {"compare -o", {"compare", standard, standard, "--format", "csv", "-o", csv}, csv},
        {"compare --report", {"compare", standard, standard, "--report", html}, html},
        {"plot -o", {"plot", standard, "-o", svg}, svg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + 1, "--force");
        const Outcome r = RunVelto(With({"--state", state}, args));
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.file + ": cannot be written"), std::string::npos) << r.err;
    }
    // Standard output onto a full disk.
    Background onStdout({"--state", state, "measure", "Halvo_1", "-n", "3", "--format", "csv"}, "/dev/full",
                        dir.File("err"));
    EXPECT_NE(onStdout.wait(), 0);
    EXPECT_NE(ReadFile(dir.File("err")).find("standard output: cannot be written"), std::string::npos)
        << ReadFile(dir.File("err"));
}

// A series onto a disk that fills, in every format, of one spectrum a
// reading and of SCI and SCE ones: exit 2, a message that says how many
// whole readings the file holds, and a file that holds just those, whole:
// velto reads it back without a warning, and ArgyllCMS and colour-science
// read the CGATS one.
TEST(ToolWrites, AFullDiskLeavesWholeReadingsAndSaysHowMany) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    SmallDisk disk(dir.File("disk"));
    if (!disk.mounted()) GTEST_SKIP() << "no small disk to fill: " << disk.reason();
    const struct {
        const char* model;
        std::vector<std::string> args;
    } kinds[] = {{"Halvo_1", {}}, {"Rilko_1", {"--specular", "sci+sce"}}};
    for (const auto& kind : kinds) {
        ASSERT_EQ(RunVelto({"--state", state, "calibrate", kind.model}).status, 0);
        const std::size_t rows = kind.args.empty() ? 1 : 2;
        for (const char* ext : {"cgats", "jsonl", "csv", "cxf"}) {
            const std::string file = dir.File("disk/full." + std::string(ext));
            SCOPED_TRACE(file + " of " + kind.model);
            const Outcome r = RunVelto(
                With({"--state", state, "measure", kind.model, "-n", "100000", "-o", file}, kind.args));
            ASSERT_EQ(r.status, 2) << r.err;
            EXPECT_NE(r.err.find(file + ": cannot be written"), std::string::npos) << r.err;
            const std::string said = "cut back to its first ";
            const std::size_t at = r.err.find(said);
            ASSERT_NE(at, std::string::npos) << r.err;
            const std::size_t readings = std::stoul(r.err.substr(at + said.size()));
            EXPECT_GT(readings, 10u) << r.err;
            std::string warning;
            const velto::cli::ReadingFile read = ReadBack(file, warning);
            EXPECT_EQ(warning, "") << "a whole file";
            EXPECT_EQ(read.readings.size(), readings * rows);
            if (std::string(ext) == "cgats") {
                if (!OnPath("txt2ti3").empty()) {
                    const Outcome convert = RunProgram(OnPath("txt2ti3"), {file, dir.File("argyll")});
                    EXPECT_EQ(convert.status, 0) << convert.out << convert.err;
                }
                const Outcome colour = ReadWithColourScience(dir.File("read.py"), file);
                if (colour.status != 77) {
                    EXPECT_EQ(colour.status, 0) << colour.out << colour.err;
                    EXPECT_EQ(SplitLines(colour.out).size(), readings * rows) << colour.out;
                }
            }
            std::filesystem::remove(file);
        }
    }
}

// Two outputs of one run on one file are refused, also with --force and
// through another spelling of the path; the file is left as it was.
TEST(ToolWrites, TwoOutputsOnOneFileAreRefused) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), file = dir.File("r.cgats");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "-o", file}).status, 0);
    const std::string before = ReadFile(file);
    const std::string other = dir.File("sub/../r.cgats");
    std::filesystem::create_directory(dir.File("sub"));
    const std::vector<std::string> cases[] = {
        {"measure", "Halvo_1", "-o", file, "--plot", file},
        {"measure", "Halvo_1", "-o", file, "--plot", other},
        {"measure", "Halvo_1", "--reference", file, "--plot", file, "--report", other},
        {"compare", file, file, "-o", dir.File("sub/../c.txt"), "--report", dir.File("c.txt")},
    };
    for (std::vector<std::string> args : cases) {
        args.insert(args.begin() + 1, "--force");
        const Outcome r = RunVelto(With({"--state", state}, args));
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("name one file"), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(file), before);
    }
}

// Numbers beyond an int in the readers, the state file and the options:
// refused with their file and line, never computed with.
TEST(ToolNumbers, HugeIntegersAreRefusedWhereTheyEnter) {
    velto::test::TempDir dir;
    const struct {
        const char* name;
        const char* file;
        std::string text;
        std::string refusal;
    } cases[] = {
        {"JsonWavelength", "a.jsonl", "{\"wavelengths\": [400, 18446744073709551615], \"spectrum\": [1, 2]}\n",
         "a.jsonl:1: \"wavelengths\" element 2 is not a wavelength"},
        {"JsonNegativeWavelength", "b.jsonl", "{\"wavelengths\": [-9223372036854775807, 400], \"spectrum\": [1, 2]}\n",
         "b.jsonl:1: \"wavelengths\" element 1 is not a wavelength"},
        {"JsonSample", "c.jsonl", "{\"sample\": 4294967296, \"wavelengths\": [400, 410], \"spectrum\": [1, 2]}\n",
         "c.jsonl:1: \"sample\" is not a whole number up to a billion"},
        {"CsvWavelength", "d.csv", "sample,name,time,L*,a*,b*,400,9223372036854775807\n", "d.csv:1: the column 9223372036854775807 is no wavelength"},
        {"CsvSample", "e.csv", "sample,name,time,L*,a*,b*,400,410\n99999999999,a,t,1,2,3,4,5\n",
         "e.csv:2: the sample number is not a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir.File(c.file), c.text);
        try {
            (void)velto::cli::ReadReadingFile(dir.File(c.file));
            ADD_FAILURE() << "read";
        } catch (const velto::cli::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
    }
    const std::string state = dir.File("state");
    std::filesystem::create_directories(state);
    WriteFile(state + "/Halvo_1.state", "velto state 1\nvelto targets\n3\tx\t2147483647\t2147483647\t1 2 3\n");
    const Outcome stored = RunVelto({"--state", state, "target", "Halvo_1", "list"});
    EXPECT_EQ(stored.status, 2);
    EXPECT_NE(stored.err.find("Halvo_1.state:3: a stored target's number, first wavelength or step out of range"),
              std::string::npos)
        << stored.err;
    const auto start = Clock::now();
    const Outcome interval = RunVelto({"--state", dir.File("s2"), "measure", "Halvo_1", "-n", "2", "--interval", "1e300"});
    EXPECT_EQ(interval.status, 2);
    EXPECT_NE(interval.err.find("--interval takes at most"), std::string::npos) << interval.err;
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(20));
}

}  // namespace
