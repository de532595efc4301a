// A one-reading run of a simulated model takes under 50 ms of processor
// time, the whole process: start, connect, state loaded and saved, the
// reading written.  Processor time, not wall time: on a machine whose every
// core is busy the process waits for one, which says nothing of its own
// work.  The wall time is bounded loosely, so that a run that sleeps or
// waits for a lock still fails.  (The best of five runs; not under the
// sanitizers, whose processes are slower by design.)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "support/TestHelpers.h"
#include "tool/ToolProcess.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELTO_TOOL_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELTO_TOOL_SANITIZED 1
#endif

namespace {

using namespace velto::tool_test;

TEST(ToolTiming, OneReadingOfASimulatedModelTakesUnder50ms) {
#ifdef VELTO_TOOL_SANITIZED
    GTEST_SKIP() << "a sanitizer build's processes are slower by design";
#endif
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "calibrate", "Halvo_1"}).status, 0);
    double bestCpu = 1e9;
    double bestWall = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const Outcome r = RunVelto({"--state", state, "measure", "Halvo_1", "--format", "cgats", "-o",
                                    dir.File("r" + std::to_string(i) + ".cgats")});
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ASSERT_EQ(r.status, 0) << r.err;
        bestCpu = std::min(bestCpu, r.cpuMs);
        bestWall = std::min(bestWall, ms);
    }
    EXPECT_GT(bestWall, 0.0);
    EXPECT_LT(bestCpu, 50.0);
    EXPECT_LT(bestWall, 1000.0);
}

}  // namespace
