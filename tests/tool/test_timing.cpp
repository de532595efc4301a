// A one-reading run of a simulated model takes under 50 ms, the whole
// process: start, connect, state loaded and saved, the reading written.
// (The best of five runs, so that a loaded machine's worst moment does not
// decide; not under the sanitizers, whose processes are slower by design.)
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
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const Outcome r = RunVelto({"--state", state, "measure", "Halvo_1", "--format", "cgats", "-o",
                                    dir.File("r" + std::to_string(i) + ".cgats")});
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ASSERT_EQ(r.status, 0) << r.err;
        best = std::min(best, ms);
    }
    EXPECT_GT(best, 0.0);
    EXPECT_LT(best, 50.0);
}

}  // namespace
