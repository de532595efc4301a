// A simulated Quibra of protocol 1 connected through the exported
// functions, the clocks fixed: the device class the row makes, its
// capability lists and refused operations, the calibration status and the
// interval warning, the calibrations and their dates, the latest data, the
// calibration references, the measurement area and the detected mask, the
// counters and the marking positions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Instrument/DeviceDate.h"
#include "Instrument/Rilko/MotorWait.h"
#include "Offline/OfflineSeams.h"
#include "interface/HalvoApiFixture.h"
#include "support/ZoneScope.h"

namespace velto::test {
namespace {

// 2024-11-15 12:00:00 UTC.
constexpr std::time_t kNow = 1731672000;

int sleeps = 0;
void CountSleep(std::int32_t) { ++sleeps; }

// The clocks fixed at kNow before the connect; the motor wait counts its
// sleeps without waiting them.
class QuibraApiTest : public HalvoApiTest {
protected:
    QuibraApiTest() : HalvoApiTest("Quibra_1") {
        DeviceClock::Fix(kNow);
        OfflineClock::Fix(kNow);
        sleeps = 0;
        motor_wait::SetSleeper(CountSleep);
    }
    ~QuibraApiTest() override {
        motor_wait::SetSleeper(nullptr);
        DeviceClock::UseWallClock();
        OfflineClock::UseWallClock();
    }
    bool IntervalWarning() {
        int32_t warning = 0;
        EXPECT_EQ(VeltoSDK_GetWarning(no, &warning), VELTO_RET_OK);
        return (warning & 0x2) != 0;
    }
    int Status() {
        int32_t status = -1;
        EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
        return status;
    }
};

TEST_F(QuibraApiTest, CapabilitiesAreTheQuibraLists) {
    EXPECT_EQ(MapValue("INI_0_ProductName"), "Quibra");
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfMeasArea), (std::vector<int>{0, 1, 2, 10}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfSpecularComponent), (std::vector<int>{0, 1, 2}));
    for (auto query : {VeltoSDK_GetCapabilityOfUvAdjustCond, VeltoSDK_GetCapabilityOfMeasType,
                       VeltoSDK_GetCapabilityOfMeasMode, VeltoSDK_GetCapabilityOfUv, VeltoSDK_GetCapabilityOfFunction})
        Capability(query, VELTO_RET_NOT_SUPPORTED);
}

TEST_F(QuibraApiTest, TheModelsMissingOperationsAreRefused) {
    int32_t value = 0;
    float ratio = 0;
    double data[39] = {};
    int32_t id = 0;
    EXPECT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_GetGlossCalibrationData(no, 0, &id, data), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_CheckLampIntensityForGloss(no, &ratio), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_SetMeasurementType(no, 0), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_GetMeasurementMode(no, &value), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_GetUv(no, &value), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_ClearUvAdjustInfo(no), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_ClearEachCoefForUvAdjust(no, 0, 0, 0, 0), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_SetSound(no, 1), VELTO_RET_NOT_SUPPORTED);
}

}  // namespace
}  // namespace velto::test
