// An application that opens the finder of a simulated Rilko and returns
// from main without disconnecting (tests/programs/finder_left_open.cpp):
// the camera and the instrument's worker still run at the process's exit,
// and the library lets the process end at once, with the program's own
// exit code.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/BuiltProgram.h"
#include "support/ProgramRun.h"

namespace {

using velto::test::ProgramRun;
using velto::test::RunWithin;

TEST(FinderLeftOpen, TheProcessEndsWithinFiveSecondsWithItsExitCode) {
    const std::string path = velto::test::BuiltProgramPath(VELTO_FINDER_LEFT_OPEN_PATH);
    // A hang is waited for a while longer, so that it shows as such and not
    // as the test's own time-out.
    const ProgramRun run = RunWithin(path, std::chrono::seconds(30));
    ASSERT_TRUE(run.started) << path;
    ASSERT_TRUE(run.ended) << "still running after 30 s";
    EXPECT_EQ(run.exitCode, 0) << "1 to 5: the step that failed; anything else: the exit itself";
    EXPECT_LT(run.elapsed, std::chrono::seconds(5));
}

}  // namespace
