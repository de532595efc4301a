// A simulated Ulvex connected through the exported functions, the clocks
// fixed: the calibration status with the interval warning.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "Instrument/Dates/DeviceDate.h"
#include "Offline/OfflineSeams.h"
#include "interface/HalvoApiFixture.h"

namespace velto::test {
namespace {

// 2024-11-15 12:00:00 UTC.
constexpr std::time_t kClockNow = 1731672000;

class UlvexApiTest : public HalvoApiTest {
protected:
    // The body runs before gtest calls SetUp, so the clocks already stand at kClockNow by then.
    UlvexApiTest() : HalvoApiTest("Ulvex_1") {
        FixClocks(kClockNow);
    }
    // The fixed times are static state that outlives the fixture, so both clocks go back to wall
    // time for later tests.
    ~UlvexApiTest() override {
        DeviceClock::UseWallClock();
        OfflineClock::UseWallClock();
    }
    // Both clocks move together, so the device and the simulation agree on the time.
    static void FixClocks(std::time_t t) {
        DeviceClock::Fix(t);
        OfflineClock::Fix(t);
    }
    bool IntervalWarning() {
        int32_t warning = 0;
        EXPECT_EQ(VeltoSDK_GetWarning(no, &warning), VELTO_RET_OK);
        return (warning & 0x2) != 0;
    }
    // The status; the call answers VELTO_RET_WARNING while a warning is held.
    int Status() {
        // Starts at -1, which no test expects, so a status left unwritten fails the comparison.
        int32_t status = -1;
        const int ret = VeltoSDK_GetCalibrationStatus(no, &status);
        EXPECT_TRUE(ret == VELTO_RET_OK || ret == VELTO_RET_WARNING) << ret;
        return status;
    }
    // An ASSERT here only leaves this function, so a caller wraps it in ASSERT_NO_FATAL_FAILURE to
    // stop too.
    void Calibrate() {
        ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    }
};

TEST_F(UlvexApiTest, StatusThreeReadsFourOnceTheIntervalHasRunOut) {
    ASSERT_NO_FATAL_FAILURE(Calibrate());
    EXPECT_EQ(Status(), 3);
    EXPECT_FALSE(IntervalWarning());
    // 25 h is 90000 s, 3600 s past the 86400 s interval.
    FixClocks(kClockNow + 25 * 3600);  // the 24-hour interval has run out
    EXPECT_EQ(Status(), 4);
    EXPECT_TRUE(IntervalWarning());
    VeltoOfflineMapEntry interval{};
    std::strcpy(interval.Key, "CLS_5_CalInterval");
    std::strcpy(interval.Value, "0");
    // The clocks stay put: the new interval value alone brings the status from 4 back to 3.
    EXPECT_EQ(VeltoSDK_SetOfflineMapEach(no, &interval), VELTO_RET_WARNING) << "the warning is still held";
    EXPECT_EQ(Status(), 3);
    EXPECT_FALSE(IntervalWarning());
}

// Only the zero calibration is made, so Calibrate() is not used.
TEST_F(UlvexApiTest, AMissingWhiteCalibrationReadsOneOrFiveWithTheUserCalibration) {
    ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
    EXPECT_EQ(Status(), 1);
    SetMapValue("CLS_6_UserCalEnable", "1");
    EXPECT_EQ(Status(), 5);
}

}  // namespace
}  // namespace velto::test
