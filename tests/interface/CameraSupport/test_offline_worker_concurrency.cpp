// A simulated camera model whose worker runs while the application works on
// the same instrument, through the exported functions: the worker's step
// reads the trigger mode on every tick and, on the Rilko with the automatic
// area, analyses a finder picture every half second; meanwhile the
// application sets and reads a setting and writes and reads map entries.  Every value read back is the one written; built with
// ThreadSanitizer, the runs report no race.
//
// The runs wait for the worker's own work.  Its trigger-mode reads: while
// "COM_2_TriggerMode" holds text that is no number each read fails, and the
// worker keeps the failure for the next VeltoSDK_IsTriggerData (25), which
// the application's exchanges alone never give.  Its picture analyses: the
// synthetic camera advances the grey shade by 7 with every picture, so the
// shade of two of the application's pictures tells how many the worker took
// in between.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "interface/HalvoApiFixture.h"

namespace velto::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kRunTime = 3s;
constexpr auto kDeadline = 30s;
constexpr int kWorkerReads = 5;
constexpr const char* kTriggerKey = "COM_2_TriggerMode";

class OfflineWorkerConcurrency : public HalvoApiTest {
protected:
    explicit OfflineWorkerConcurrency(std::string port) : HalvoApiTest(std::move(port)) {}

    // A setting of the model written and read back.
    virtual void SetAndReadSetting(int round) = 0;

    // One round of the application: the model's setting, then a map entry
    // of the round written and read back.
    void EditSettingsAndMap(int round) {
        ASSERT_NO_FATAL_FAILURE(SetAndReadSetting(round));
        const std::string key = "APP_" + std::to_string(round % 50) + "_Round";
        SetMapValue(key, std::to_string(round));
        VeltoOfflineMapEntry entry{};
        ASSERT_EQ(VeltoSDK_BeginOfflineMap(no), VELTO_RET_OK);
        int count = 0;
        ASSERT_EQ(VeltoSDK_GetOfflineMapCount(no, &count), VELTO_RET_OK);
        EXPECT_GT(count, 0);
        bool found = false;
        for (int i = 0; i < count && VeltoSDK_GetOfflineMapEach(no, &entry) == VELTO_RET_OK; ++i) {
            if (key != entry.Key) continue;
            EXPECT_EQ(std::string(entry.Value), std::to_string(round)) << key;
            found = true;
            break;
        }
        EXPECT_TRUE(found) << key;
    }

    // Drives the worker's trigger-mode reads: the first call spoils the
    // key, later calls ask for the stored failure; true (and the key back
    // at `mode`) once the worker has read the spoilt key.
    bool WorkerReadTheTriggerMode(const char* mode) {
        if (!spoilt_) {
            SetMapValue(kTriggerKey, "x");
            spoilt_ = true;
            return false;
        }
        int32_t data = -1;
        const int code = VeltoSDK_IsTriggerData(no, &data);
        if (code == VELTO_RET_OK) return false;
        EXPECT_EQ(code, VELTO_RET_BAD_PARAM) << "the worker's failed read";
        SetMapValue(kTriggerKey, mode);
        spoilt_ = false;
        return true;
    }

    // Rounds of the application until the run time has passed and the
    // worker has done its part (`workerDone`), at most until the deadline.
    void RunBesideTheWorker(const char* triggerMode, const std::function<void()>& roundExtra,
                            const std::function<bool()>& workerDone) {
        const auto start = Clock::now();
        int reads = 0;
        int round = 0;
        while (Clock::now() < start + kDeadline) {
            ASSERT_NO_FATAL_FAILURE(EditSettingsAndMap(round));
            roundExtra();
            if (WorkerReadTheTriggerMode(triggerMode)) ++reads;
            ++round;
            if (HasFailure()) break;
            if (Clock::now() >= start + kRunTime && reads >= kWorkerReads && workerDone()) break;
        }
        if (spoilt_) SetMapValue(kTriggerKey, triggerMode);
        EXPECT_GE(reads, kWorkerReads) << "trigger-mode reads seen from the worker";
        EXPECT_TRUE(workerDone());
    }

    bool spoilt_ = false;
};

class RilkoWorker : public OfflineWorkerConcurrency {
protected:
    RilkoWorker() : OfflineWorkerConcurrency("Rilko_1") {}

    void SetAndReadSetting(int round) override {
        const int specular = round % 2 == 0 ? 2 : 0;
        ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, specular), VELTO_RET_OK) << round;
        int32_t read = -1;
        ASSERT_EQ(VeltoSDK_GetSpecularComponent(no, &read), VELTO_RET_OK) << round;
        EXPECT_EQ(read, specular) << round;
    }

    // The grey shade of a plain finder picture.
    std::uint32_t Shade() {
        auto image = std::make_unique<VeltoFinderImage>();
        EXPECT_EQ(VeltoSDK_GetFinderImageDependingOnParam(no, 0, image.get()), VELTO_RET_OK);
        return static_cast<std::uint32_t>(image->data[1 * image->width + 1]) & 0xFF;
    }
};

class BraskWorker : public OfflineWorkerConcurrency {
protected:
    BraskWorker() : OfflineWorkerConcurrency("Brask_1") {}

    // The second display condition.
    void SetAndReadSetting(int round) override {
        const int observer = round % 2;
        const int illuminant = 1 + round % 10;
        ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 1, observer, illuminant), VELTO_RET_OK) << round;
        int obs = -1, ill = -1;
        ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 1, &obs, &ill), VELTO_RET_OK) << round;
        EXPECT_EQ(obs, observer) << round;
        EXPECT_EQ(ill, illuminant) << round;
    }
};

TEST_F(RilkoWorker, ConcurrencyOfTheMaskFollowingAndTheApplicationsEdits) {
    constexpr int kWorkerPictures = 3;
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetMeasurementArea(no, 10), VELTO_RET_OK);
    ASSERT_EQ(MapValue("MCN_24_MeasCondDetectMask"), "1");

    int pictures = 0;
    std::uint32_t shade = Shade();
    const auto countPictures = [&] {
        const std::uint32_t now = Shade();
        // 183 is the inverse of 7 modulo 256: the pictures since the last
        // one, this one included.
        pictures += static_cast<int>(((now - shade) * 183u) & 0xFF) - 1;
        shade = now;
        int32_t area = -1;
        EXPECT_EQ(VeltoSDK_GetMeasurementArea(no, &area), VELTO_RET_OK);
        EXPECT_EQ(area, 10) << "the automatic area stays on";
    };
    RunBesideTheWorker("0", countPictures, [&] { return pictures >= kWorkerPictures; });
    EXPECT_GE(pictures, kWorkerPictures) << "pictures the worker analysed";
}

TEST_F(BraskWorker, ConcurrencyOfTheTriggerPollerAndTheApplicationsEdits) {
    ASSERT_EQ(VeltoSDK_SetTriggerMode(no, 1), VELTO_RET_OK);
    ASSERT_EQ(MapValue(kTriggerKey), "1");
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    // A measurement now and then: the simulator's state and warnings too.
    int round = 0;
    const auto measure = [&] {
        if (++round % 5 != 0) return;
        ASSERT_NO_FATAL_FAILURE(MeasureAndPoll());
    };
    RunBesideTheWorker("1", measure, [] { return true; });
    int32_t mode = -1;
    ASSERT_EQ(VeltoSDK_GetTriggerMode(no, &mode), VELTO_RET_OK);
    EXPECT_EQ(mode, 1);
}

}  // namespace
}  // namespace velto::test
