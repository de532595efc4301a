// A live finder preview beside measurements on the same simulated camera
// model, through the exported functions: one thread loops on
// VeltoSDK_GetFinderImage while the application's other thread runs
// measurement cycles (start, poll every millisecond to the end, the
// measurement image) for a few seconds.  Every call succeeds, both threads
// get their turns, and built with ThreadSanitizer the run reports no race.
//
// The run waits for the work it asserts (cycles done, preview images
// fetched meanwhile), with a deadline only against a hang.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "interface/HalvoApiFixture.h"
#include "support/ParamNames.h"

namespace velto::test {
namespace preview_concurrency {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kRunTime = 2s;
constexpr auto kDeadline = 60s;
constexpr int kCycles = 5;
constexpr long kPreviewImages = 5;

class PreviewConcurrency : public HalvoApiTest, public ::testing::WithParamInterface<const char*> {
protected:
    PreviewConcurrency() : HalvoApiTest(GetParam()) {}

    // Zero, white and gloss calibration, each where the model has it.
    void Calibrate() {
        for (int (*calibrate)(int32_t) :
             {VeltoSDK_PerformZeroCalibration, VeltoSDK_PerformWhiteCalibration, VeltoSDK_PerformGlossCalibration}) {
            const int code = calibrate(no);
            EXPECT_TRUE(code == VELTO_RET_OK || code == VELTO_RET_NOT_SUPPORTED) << code;
        }
    }
    // One cycle: the start, polls a millisecond apart until it has ended,
    // the measurement image.
    void MeasurementCycle(VeltoFinderImage& image) {
        ASSERT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
        for (int32_t status = VELTO_MEASUREMENT_RUNNING; status != VELTO_MEASUREMENT_IDLE;) {
            ASSERT_EQ(VeltoSDK_PollingMeasurement(no, &status), VELTO_RET_OK);
            if (status != VELTO_MEASUREMENT_IDLE) std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(VeltoSDK_GetMeasurementImage(no, &image), VELTO_RET_OK);
        EXPECT_GT(image.width, 0);
    }
};

TEST_P(PreviewConcurrency, MeasurementsBesideALivePreview) {
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    ASSERT_NO_FATAL_FAILURE(Calibrate());

    std::atomic<bool> stop{false};
    std::atomic<long> images{0};
    std::atomic<long> failures{0};
    std::thread preview([&] {
        auto image = std::make_unique<VeltoFinderImage>();
        while (!stop.load()) {
            if (VeltoSDK_GetFinderImage(no, image.get()) != VELTO_RET_OK) ++failures;
            ++images;
        }
    });

    auto image = std::make_unique<VeltoFinderImage>();
    const auto start = Clock::now();
    int cycles = 0;
    long imagesAtFirstCycle = -1;
    while (Clock::now() < start + kDeadline) {
        MeasurementCycle(*image);
        if (HasFailure()) break;
        if (++cycles == 1) imagesAtFirstCycle = images.load();
        if (Clock::now() >= start + kRunTime && cycles >= kCycles && images.load() >= imagesAtFirstCycle + kPreviewImages)
            break;
    }
    stop.store(true);
    preview.join();

    EXPECT_GE(cycles, kCycles);
    EXPECT_GE(images.load(), imagesAtFirstCycle + kPreviewImages) << "preview images fetched between the cycles";
    EXPECT_EQ(failures.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, PreviewConcurrency, ::testing::Values("Rilko_1", "Pavor_1", "Ulvex_1"),
                         velto::test::CaseName{});

}  // namespace preview_concurrency
}  // namespace velto::test
