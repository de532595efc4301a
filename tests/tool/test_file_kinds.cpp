// Files that are not what velto reads or writes: inputs that are devices,
// FIFOs or endless streams (never opened), a FIFO or a link where the
// state or its lock goes, a state folder that cannot be written, names in
// the state folder that only look like velto's temporaries, and outputs
// of the names of any model's files there. Each run ends in bounded time
// with its status and a message in words.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/TestHelpers.h"
#include "tool/OtherUser.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;

class ToolFileKinds : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.ok());
        ASSERT_EQ(RunVelto({"--state", state_, "measure", "Halvo_1", "--calibrate", "--name", "std", "-o", good_}).status,
                  0);
        ASSERT_EQ(mkfifo(fifo_.c_str(), 0644), 0);
    }
    velto::test::TempDir dir_;
    const std::string state_ = dir_.File("state"), good_ = dir_.File("good.cgats"), fifo_ = dir_.File("fifo");
};

// An input that is a device, a FIFO without a writer or a folder is
// refused in words with status 2, wherever velto reads one: no
// std::bad_alloc, no "the library refused", no wait for a writer.
TEST_F(ToolFileKinds, InputsThatAreNoRegularFilesAreRefusedInWords) {
    const struct {
        const char* label;
        std::vector<std::string> args;
        std::string named;
    } cases[] = {
        {"CompareWithDevZero", {"compare", good_, "/dev/zero"}, "/dev/zero"},
        {"CompareStandardFifo", {"compare", fifo_, good_}, fifo_},
        {"CompareWithAFolder", {"compare", good_, dir_.path()}, dir_.path()},
        {"PlotDevZero", {"plot", "/dev/zero", "-o", dir_.File("p.svg")}, "/dev/zero"},
        {"ReferenceFifo", {"--state", state_, "measure", "Halvo_1", "--reference", fifo_}, fifo_},
        {"SamplesDevZero", {"--state", state_, "measure", "Halvo_1", "--samples", "/dev/zero"}, "/dev/zero"},
        {"TargetSaveFromFifo", {"--state", state_, "target", "Halvo_1", "save", "1", fifo_}, fifo_},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Outcome o = RunVeltoWithin(c.args, dir_.path());
        EXPECT_EQ(o.status, 2) << o.err;
        EXPECT_TRUE(Contains(o.err, "velto: " + c.named + ": is not a regular file")) << o.err;
        EXPECT_FALSE(Contains(o.err, "bad_alloc")) << o.err;
    }
}

// An input that is no regular file is refused before it is opened: a
// FIFO with a writer waiting in its open is never opened for reading,
// which would let that writer go on (a device's open, as a terminal's or a
// serial port's, has its own effects). The writer waits from before the
// runs; once they ended, the test opens the FIFO itself to let it go.
TEST_F(ToolFileKinds, AnInputThatIsNoRegularFileIsNeverOpened) {
    std::atomic<bool> released{false};
    std::thread writer([this, &released] {
        const int fd = open(fifo_.c_str(), O_WRONLY | O_CLOEXEC);
        released = true;
        if (fd >= 0) close(fd);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // (the writer in its open)
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"compare", fifo_, good_},
             {"--state", state_, "measure", "Halvo_1", "--samples", fifo_},
             {"--state", state_, "target", "Halvo_1", "save", "1", fifo_}}) {
        const Outcome o = RunVeltoWithin(args, dir_.path());
        EXPECT_EQ(o.status, 2) << o.err;
        EXPECT_TRUE(Contains(o.err, fifo_ + ": is not a regular file")) << o.err;
    }
    EXPECT_FALSE(released) << "velto opened the FIFO";
    const int reader = open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer.join();
    if (reader >= 0) close(reader);
}

// A FIFO in place of the state file or of its lock holds no run: the
// state is read and written as a regular file only, and --reset puts a
// regular one in its place.
TEST_F(ToolFileKinds, AFifoInPlaceOfTheStateOrItsLockHoldsNoRun) {
    const std::string stateFile = state_ + "/Halvo_1.state";
    std::filesystem::remove(stateFile);
    ASSERT_EQ(mkfifo(stateFile.c_str(), 0644), 0);
    const Outcome info = RunVeltoWithin({"--state", state_, "info", "Halvo_1"}, dir_.path());
    EXPECT_EQ(info.status, 2) << info.err;
    EXPECT_TRUE(Contains(info.err, stateFile + ": is not a regular file")) << info.err;
    EXPECT_TRUE(Contains(info.err, "pass --reset")) << info.err;
    const Outcome reset = RunVeltoWithin({"--state", state_, "--reset", "--yes", "calibrate", "Halvo_1"}, dir_.path());
    EXPECT_EQ(reset.status, 0) << reset.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(stateFile));

    const std::string lock = stateFile + ".lock";
    ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0);
    const Outcome locked = RunVeltoWithin({"--state", state_, "calibrate", "Halvo_1", "--white"}, dir_.path());
    EXPECT_EQ(locked.status, 2) << locked.err;
    EXPECT_TRUE(Contains(locked.err, lock + ": is not a regular file")) << locked.err;
}

// A state folder that cannot be written: the commands that change nothing
// of the state work (info, target list, a reading, which says that its
// counters are not kept), those that change it on purpose are refused in
// words before the instrument is opened. (Run by a user whom the folder's
// mode stops, in a folder that user reaches, wherever the build lies; the
// modes are set whatever the umask.)
TEST_F(ToolFileKinds, AReadOnlyStateFolderServesWhatChangesNothing) {
    const OtherUser user;
    if (!user.unable().empty()) GTEST_SKIP() << user.unable();
    const std::string state = user.folder() + "/state", good = user.folder() + "/good.cgats";
    std::filesystem::copy(state_, state, std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(good_, good);
    for (const auto& e : std::filesystem::recursive_directory_iterator(state))
        ASSERT_EQ(chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644), 0) << e.path();
    ASSERT_EQ(chmod(good.c_str(), 0644), 0);
    ASSERT_EQ(chmod(state.c_str(), 0555), 0);
    const std::string before = ReadFile(state + "/Halvo_1.state");
    ASSERT_NE(before, "");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{"info", "Halvo_1"}, 0, ""},
        {{"target", "Halvo_1", "list"}, 0, ""},
        {{"compare", good, good}, 0, ""},
        {{"measure", "Halvo_1"}, 0, "is not kept"},
        {{"measure", "Halvo_1", "--reference", good}, 0, "is not kept"},
        {{"calibrate", "Halvo_1"}, 2, "cannot be written (read-only): Halvo_1 keeps its calibration"},
        {{"target", "Halvo_1", "save", "1", good}, 2, "cannot be written (read-only)"},
        {{"target", "Halvo_1", "delete", "1"}, 2, "cannot be written (read-only)"},
        {{"--output-mode", "fixed", "measure", "Halvo_1"}, 2, "cannot be written (read-only)"},
        {{"--reset", "--yes", "info", "Halvo_1"}, 2, "cannot be written (read-only)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), {"--state", state});
        const Outcome o = user.Run(args);
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        EXPECT_EQ(o.status, c.status) << o.err;
        if (c.says.empty()) EXPECT_EQ(o.err, "");
        else EXPECT_TRUE(Contains(o.err, c.says)) << o.err;
        if (c.status == 2) {
            EXPECT_FALSE(Contains(o.err, "VeltoSDK_")) << "refused before any call: " << o.err;
        }
    }
    EXPECT_EQ(ReadFile(state + "/Halvo_1.state"), before);
    chmod(state.c_str(), 0755);
}

// The helper's folder check: a folder inside one that only its owner
// enters (as one of mktemp -d is) is not reached by others, whatever its
// own mode; where the tests run as root, the other user's folder is one
// that every user enters.
TEST(ToolOtherUser, AFolderIsReachedOnlyWhereEveryFolderOnTheWayLetsOthersIn) {
    velto::test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string inner = dir.File("inner");
    std::filesystem::create_directory(inner);
    ASSERT_EQ(chmod(inner.c_str(), 0755), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0700), 0);
    EXPECT_FALSE(EveryoneEnters(inner));
    EXPECT_FALSE(EveryoneEnters(dir.path()));
    ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
    EXPECT_EQ(EveryoneEnters(inner), EveryoneEnters(std::filesystem::path(dir.path()).parent_path()));
    EXPECT_FALSE(EveryoneEnters(dir.File("missing")));
    WriteFile(dir.File("file"), "not a folder\n");
    EXPECT_FALSE(EveryoneEnters(dir.File("file")));
    if (geteuid() == 0) {
        const OtherUser user;
        if (user.unable().empty()) {
            EXPECT_TRUE(EveryoneEnters(user.folder())) << user.folder();
        }
    }
}

// The sweep after killed runs removes regular files of exactly the name a
// temporary of velto has ("<model>.state.new-<pid>"), and nothing else: a
// user's look-alikes (another ending, a folder, a link, a leading zero)
// stay, an output of such a look-alike name that the run itself writes
// stays, and an output on the lock's name or a temporary's is refused.
TEST_F(ToolFileKinds, TheSweepRemovesOnlyVeltosOwnTemporaries) {
    const std::string base = state_ + "/Halvo_1.state";
    const std::string leftover = base + ".new-123456789", backup = base + ".new-backup", zero = base + ".new-0123",
                      folder = base + ".new-777", link = base + ".new-888", linked = dir_.File("linked.txt");
    for (const std::string& f : {leftover, backup, zero, linked}) WriteFile(f, "mine\n");
    std::filesystem::create_directory(folder);
    std::filesystem::create_symlink(linked, link);

    const std::string own = base + ".new-mine.csv";
    const Outcome m = RunVelto({"--state", state_, "measure", "Halvo_1", "-o", own});
    ASSERT_EQ(m.status, 0) << m.err;
    EXPECT_FALSE(std::filesystem::exists(leftover)) << "a killed run's temporary";
    for (const std::string& f : {backup, zero, linked}) EXPECT_EQ(ReadFile(f), "mine\n") << f;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(SplitLines(ReadFile(own)).size(), 2u) << "the run's own output, kept";

    for (const std::string& name : {base + ".lock", base + ".new-4242"}) {
        const Outcome refused = RunVelto({"--state", state_, "measure", "Halvo_1", "--format", "csv", "-o", name});
        EXPECT_EQ(refused.status, 2) << refused.err;
        EXPECT_TRUE(Contains(refused.err, "is a name of velto's own files beside the saved state of Halvo_1"))
            << refused.err;
        EXPECT_FALSE(std::filesystem::exists(name));
        const Outcome exported =
            RunVelto({"--state", state_, "target", "Halvo_1", "export", "1", "--format", "csv", "-o", name});
        EXPECT_EQ(exported.status, 2) << exported.err;
        EXPECT_TRUE(Contains(exported.err, "is a name of velto's own files")) << exported.err;
    }
}

// No run writes a file of a name that another model's saved state, lock
// or temporary has in the state folder, whatever its port: the sweep of
// that model's runs would remove a temporary's look-alike, and a --force
// over a state or lock would spoil another model's state. Refused in
// words with status 2 before any instrument is opened (an online port
// included); a name of another ending, or outside the state folder, is
// written.
TEST_F(ToolFileKinds, NoRunWritesOverAnyModelsFilesInTheStateFolder) {
    const std::string stateFile = state_ + "/Halvo_1.state";
    const std::string before = ReadFile(stateFile);
    const struct {
        std::string name, owner;
    } names[] = {
        {stateFile + ".new-4242", "Halvo_1"},
        {stateFile + ".lock", "Halvo_1"},
        {stateFile, "Halvo_1"},
        {state_ + "/Jekra_1.state.new-77", "Jekra_1"},
        {state_ + "/Rilko_2.state", "Rilko_2"},
    };
    for (const auto& n : names) {
        const std::vector<std::vector<std::string>> runs = {
            {"measure", "Halvo_2", "--format", "csv", "--force", "-o", n.name},
            {"measure", "IP127.0.0.1", "--format", "csv", "--force", "-o", n.name},
            {"target", "Rilko_1", "export", "1", "--format", "csv", "--force", "-o", n.name},
            {"target", "IP127.0.0.1", "export", "1", "--format", "csv", "--force", "-o", n.name},
            {"compare", good_, good_, "--format", "csv", "--force", "-o", n.name},
        };
        for (std::vector<std::string> args : runs) {
            SCOPED_TRACE(args[0] + " " + args[1] + " -o " + n.name);
            args.insert(args.begin(), {"--state", state_});
            const bool existed = std::filesystem::exists(n.name);
            const Outcome o = RunVeltoWithin(args, dir_.path());
            EXPECT_EQ(o.status, 2) << o.err;
            EXPECT_TRUE(Contains(o.err, n.name + " is a name of velto's own files beside the saved state of " +
                                            n.owner))
                << o.err;
            EXPECT_FALSE(Contains(o.err, "VeltoSDK_")) << "refused before any call: " << o.err;
            EXPECT_EQ(std::filesystem::exists(n.name), existed);
        }
    }
    EXPECT_EQ(ReadFile(stateFile), before);
    // Names beside them that are no file of velto's are written.
    for (const std::string& name : {state_ + "/Halvo_1.state.csv", state_ + "/Halvo_1.state.new-1.csv",
                                    dir_.File("Halvo_1.state.new-4242")}) {
        const Outcome o =
            RunVelto({"--state", state_, "measure", "Halvo_2", "--calibrate", "--format", "csv", "-o", name});
        EXPECT_EQ(o.status, 0) << name << ": " << o.err;
    }
}

// A state file that is a symbolic link (to a state file elsewhere, or to
// nothing) is refused in words with status 2 by every run, --reset too:
// velto replaces the state whole beside its lock, which would put a file
// in place of the link or, written through it, take another folder's
// file out of that lock. The link and its file stay as they were; a state
// folder reached through a link serves.
TEST_F(ToolFileKinds, AStateFileThatIsALinkIsRefusedAndLeftAsItWas) {
    const std::string stateFile = state_ + "/Halvo_1.state", elsewhere = dir_.File("elsewhere.state");
    std::filesystem::rename(stateFile, elsewhere);
    const std::string kept = ReadFile(elsewhere);
    for (const std::string& target : {elsewhere, dir_.File("missing.state")}) {
        SCOPED_TRACE(target);
        std::filesystem::remove(stateFile);
        std::filesystem::create_symlink(target, stateFile);
        for (const std::vector<std::string>& args :
             std::vector<std::vector<std::string>>{{"info", "Halvo_1"},
                                                   {"calibrate", "Halvo_1"},
                                                   {"measure", "Halvo_1", "--format", "csv"},
                                                   {"--reset", "--yes", "info", "Halvo_1"}}) {
            std::vector<std::string> full = {"--state", state_};
            full.insert(full.end(), args.begin(), args.end());
            const Outcome o = RunVeltoWithin(full, dir_.path());
            SCOPED_TRACE(args.front());
            EXPECT_EQ(o.status, 2) << o.err;
            EXPECT_TRUE(Contains(o.err, stateFile + ": is a symbolic link")) << o.err;
            EXPECT_TRUE(std::filesystem::is_symlink(stateFile));
            std::error_code ec;
            EXPECT_EQ(std::filesystem::read_symlink(stateFile, ec), target);
        }
    }
    EXPECT_EQ(ReadFile(elsewhere), kept);
    EXPECT_FALSE(std::filesystem::exists(dir_.File("missing.state")));
    // The folder through a link: the state's own file, saved.
    std::filesystem::remove(stateFile);
    const std::string linkedFolder = dir_.File("linked-state");
    std::filesystem::create_directory_symlink(state_, linkedFolder);
    const Outcome through = RunVeltoWithin({"--state", linkedFolder, "calibrate", "Halvo_1"}, dir_.path());
    EXPECT_EQ(through.status, 0) << through.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(stateFile)));
}

}  // namespace
