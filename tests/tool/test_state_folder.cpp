// The state folder by what velto opened: a --state link re-pointed at any
// step of a save (preloaded: plant/PlantShim.cpp) changes nothing the run
// writes, and a run that loses only the readings' counters ends the same
// way whatever stopped its save.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/TestHelpers.h"
#include "tool/OtherUser.h"
#include "tool/SmallDisk.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;
namespace fs = std::filesystem;

// Every file of a folder, byte for byte.
std::map<std::string, std::string> FolderBytes(const std::string& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) files[e.path().filename().string()] = ReadFile(e.path());
    return files;
}

std::string Names(const std::map<std::string, std::string>& files) {
    std::string names;
    for (const auto& [name, bytes] : files) names += (names.empty() ? "" : " ") + name;
    return names;
}

// A step of a save, as the shim meets it: the call whose path ends in `at`,
// the first after an open of a path that ends in `after` ("" for none).
struct Step {
    const char* name;
    const char* after;
    const char* at;
};
constexpr Step kSaveSteps[] = {
    {"the lock's open", "", ".state.lock"},
    {"the reload", ".state.lock", "Halvo_1.state"},
    {"the temporary's creation", "", ".state.new-{pid}"},
    {"the rename", ".state.new-{pid}", ".state.new-{pid}"},
};

// A save through a --state link re-pointed at each step of it, for every
// command that saves a calibration or a target: the folder the link named
// at the run's start gets the change (kept with what it held), the other
// one stays byte for byte, and the run ends with 0.
TEST(ToolStateFolder, ALinkRepointedAtAnyStepOfASaveChangesNothingElsewhere) {
#ifdef VELTO_FAULTS_SANITIZED
    GTEST_SKIP() << "the shim is preloaded before the library, which a sanitizer's runtime forbids";
#endif
    velto::test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    // The other folder: calibrated, target 5 stored. The run's own: target
    // 2 stored, not calibrated. (Each run has copies of its own.)
    const std::string other = dir.File("SB"), own = dir.File("SA"), standard = dir.File("std.cgats");
    ASSERT_EQ(RunVelto({"--state", other, "calibrate", "Halvo_1"}).status, 0);
    ASSERT_EQ(RunVelto({"--state", other, "measure", "Halvo_1", "--name", "std", "-o", standard}).status, 0);
    ASSERT_EQ(RunVelto({"--state", other, "target", "Halvo_1", "save", "5", standard}).status, 0);
    ASSERT_EQ(RunVelto({"--state", own, "target", "Halvo_1", "save", "2", standard}).status, 0);
    const std::map<std::string, std::string> otherBefore = FolderBytes(other);
    ASSERT_EQ(Names(otherBefore), "Halvo_1.state");

    const struct {
        const char* name;
        std::vector<std::string> args;
        bool onTerminal;  // (measure --samples: a sample, then q)
        bool calibrates;
        std::string targets;  // what `target list` shows of the run's own folder after it
    } commands[] = {
        {"calibrate", {"calibrate", "Halvo_1"}, false, true, "2"},
        {"measure --samples --calibrate", {"measure", "Halvo_1", "--samples", "--calibrate"}, true, true, "2"},
        {"target save", {"target", "Halvo_1", "save", "1", standard}, false, false, "1 2"},
    };
    int run = 0;
    for (const auto& command : commands) {
        for (const Step& step : kSaveSteps) {
            SCOPED_TRACE(std::string(command.name) + ", the link re-pointed at " + step.name);
            const std::string n = std::to_string(++run), folder = dir.File("SA" + n), link = dir.File("SL" + n),
                              another = dir.File("SB" + n);
            fs::copy(own, folder);
            fs::copy(other, another);
            fs::create_symlink(folder, link);
            std::vector<std::string> args = {"--state", link};
            args.insert(args.end(), command.args.begin(), command.args.end());
            if (command.onTerminal) args.insert(args.end(), {"-o", dir.File("lot" + n + ".cgats")});
            int status = -1;
            std::string said;
            {
                const ScopedEnv preload("LD_PRELOAD", VELTO_PLANT_SHIM);
                const ScopedEnv name("VELTO_PLANT_NAME", link);
                const ScopedEnv to("VELTO_PLANT_SYMLINK", another);
                const ScopedEnv after("VELTO_PLANT_AFTER", step.after);
                const ScopedEnv at("VELTO_PLANT_AT", step.at);
                if (command.onTerminal) {
                    OnTerminal t(args);
                    ASSERT_TRUE(t.started());
                    ASSERT_TRUE(t.waitFor("sample 1:")) << t.output();
                    t.type("\n");
                    ASSERT_TRUE(t.waitFor("sample 2:")) << t.output();
                    t.type("q\n");
                    status = t.wait();
                    said = t.output();
                } else {
                    const Outcome o = RunVelto(args);
                    status = o.status;
                    said = o.out + o.err;
                }
            }
            // (The plant came: the link names the other folder now.)
            EXPECT_EQ(fs::read_symlink(link), fs::path(another)) << said;
            EXPECT_EQ(status, 0) << said;
            const std::map<std::string, std::string> otherAfter = FolderBytes(another);
            EXPECT_EQ(Names(otherAfter), Names(otherBefore));
            EXPECT_TRUE(otherAfter == otherBefore) << "the other folder's state changed\n" << said;
            EXPECT_EQ(Names(FolderBytes(folder)), "Halvo_1.state") << "no lock, no temporary left";
            const Outcome listed = RunVelto({"--state", folder, "target", "Halvo_1", "list"});
            std::string numbers;
            for (const std::string& line : SplitLines(listed.out))
                if (!line.empty() && line[0] >= '0' && line[0] <= '9')
                    numbers += (numbers.empty() ? "" : " ") + line.substr(0, line.find_first_not_of("0123456789"));
            EXPECT_EQ(numbers, command.targets) << listed.out << listed.err;
            // (A reading without --calibrate works only on a calibrated
            // instrument: status 3 else.)
            const bool calibrated = RunVelto({"--state", folder, "measure", "Halvo_1"}).status == 0;
            EXPECT_EQ(calibrated, command.calibrates);
            std::printf("%s, re-pointed at %s: status %d, the other folder %s, the own folder %s, targets %s\n",
                        command.name, step.name, status, otherAfter == otherBefore ? "byte for byte" : "CHANGED",
                        calibrated ? "calibrated" : "not calibrated", numbers.c_str());
        }
    }
}

// Fills a file system until a write or a file's creation is refused: the
// blocks (one file written until the disk is full) or the inodes (empty
// files until none is left).
void FillBlocks(const std::string& folder) {
    std::ofstream filler(folder + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 100000 && filler.write(block.data(), block.size()) && filler.flush(); ++i) {
    }
}
void FillInodes(const std::string& folder) {
    for (int i = 0; i < 100000; ++i) {
        std::FILE* f = std::fopen((folder + "/inode" + std::to_string(i)).c_str(), "w");
        if (f == nullptr) break;
        std::fclose(f);
    }
}

// A run that changed only the readings' counters, whose save is stopped at
// its end by each cause (the folder made read-only, the disk full, no inode
// left for the lock, a FIFO put at the lock) while it waits at its second
// sample: one status (0), one kind of words (a note naming the cause and
// the counters), its readings' file whole and the old state byte for byte.
// (Run as a user whom the folder's mode stops: OtherUser.h; on a small
// tmpfs where the test may mount one.)
TEST(ToolStateFolder, LosingOnlyTheCountersEndsTheSameWayWhateverTheCause) {
    const OtherUser user;
    if (!user.unable().empty()) GTEST_SKIP() << user.unable();
    const struct {
        const char* name;
        const char* disk;  // the tmpfs's options, "" for none
        std::function<void(const std::string& disk, const std::string& state)> cause;
        const char* says;  // the cause in the note
    } causes[] = {
        {"read-only", "", [](const std::string&, const std::string& state) { chmod(state.c_str(), 0555); },
         "cannot be written (read-only)"},
        {"full", "size=256k,mode=0777", [](const std::string& disk, const std::string&) { FillBlocks(disk); },
         "No space left on device"},
        {"no inode", "size=1m,nr_inodes=64,mode=0777",
         [](const std::string& disk, const std::string&) { FillInodes(disk); }, "No space left on device"},
        {"a FIFO at the lock", "",
         [](const std::string&, const std::string& state) {
             const std::string lock = state + "/Halvo_1.state.lock";
             if (mkfifo(lock.c_str(), 0666) == 0) chmod(lock.c_str(), 0666);
         },
         "Halvo_1.state.lock: is not a regular file"},
    };
    int n = 0;
    for (const auto& c : causes) {
        SCOPED_TRACE(c.name);
        const std::string base = user.folder() + "/case" + std::to_string(++n), disk = base + "/disk";
        fs::create_directories(base);
        ASSERT_EQ(chmod(base.c_str(), 0777), 0);
        std::unique_ptr<SmallDisk> mounted;
        if (*c.disk != '\0') {
            mounted = std::make_unique<SmallDisk>(disk, c.disk);
            if (!mounted->mounted()) {
                std::printf("%s: not run, %s\n", c.name, mounted->reason().c_str());
                continue;
            }
        } else {
            fs::create_directories(disk);
        }
        ASSERT_EQ(chmod(disk.c_str(), 0777), 0);
        const std::string state = disk + "/state", lot = base + "/lot.cgats";
        fs::create_directory(state);
        ASSERT_EQ(chmod(state.c_str(), 0777), 0);
        // A state with a calibration and a stored target, to keep whole.
        ASSERT_EQ(user.Run({"--state", state, "calibrate", "Halvo_1"}).status, 0);
        ASSERT_EQ(user.Run({"--state", state, "measure", "Halvo_1", "--name", "std", "-o", base + "/std.cgats"}).status,
                  0);
        ASSERT_EQ(user.Run({"--state", state, "target", "Halvo_1", "save", "1", base + "/std.cgats"}).status, 0);
        const std::string before = ReadFile(state + "/Halvo_1.state");
        ASSERT_NE(before, "");

        OnTerminal t({"--state", state, "measure", "Halvo_1", "--samples", "-o", lot}, user.CommandLine());
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(t.waitFor("sample 1:")) << t.output();
        t.type("\n");
        ASSERT_TRUE(t.waitFor("sample 2:")) << t.output();
        c.cause(disk, state);
        t.type("\n");
        ASSERT_TRUE(t.waitFor("sample 3:")) << t.output();
        t.type("q\n");
        const int status = t.wait();
        const std::string said = t.output();
        EXPECT_EQ(status, 0) << said;
        EXPECT_TRUE(Contains(said, "velto: note: " + state)) << said;
        EXPECT_TRUE(Contains(said, c.says)) << said;
        EXPECT_TRUE(Contains(said, ": what this run changed in the state of Halvo_1 is not kept: its changes (such as "
                                   "the readings' counters)"))
            << said;
        EXPECT_FALSE(Contains(said, "are lost")) << said;
        EXPECT_TRUE(Contains(ReadFile(lot), "END_DATA")) << "the readings' file whole";
        const std::string after = ReadFile(state + "/Halvo_1.state");
        EXPECT_EQ(after, before) << "the old state whole";
        for (const auto& e : fs::directory_iterator(state))  // (names only: a FIFO is never opened)
            EXPECT_FALSE(Contains(e.path().filename().string(), ".new-")) << "a temporary left: " << e.path();
        const std::size_t note = said.find("velto: note: ");
        std::printf("%s: status %d, the state file %s (%zu bytes), the readings' file %s; %s\n", c.name, status,
                    after == before ? "byte for byte as before" : "CHANGED", after.size(),
                    Contains(ReadFile(lot), "END_DATA") ? "whole" : "CUT",
                    note == std::string::npos ? "no note" : said.substr(note, said.find('\n', note) - note).c_str());
        chmod(state.c_str(), 0777);
    }
}

}  // namespace
