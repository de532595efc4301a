// A simulated Rilko of protocol version 2 through the exported functions:
// the interval keys of its fresh map and the switch that reads them, the
// finder's exposure time.
#include <gtest/gtest.h>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// The tests compare what a getter answers with what the map holds, before and after a setter runs.
// A key absent from the fresh map still has to give a usable answer, and a value just outside the
// accepted range has to be refused. The -1 put in each output variable shows that the answer came
// from the call.
class Rilko2Offline : public velto::test::HalvoApiTest {
protected:
    Rilko2Offline() : HalvoApiTest("Rilko_2") {}
};

TEST_F(Rilko2Offline, TheClearSwitchReadsZeroUntilItsKeyIsWritten) {
    const auto map = Map();
    EXPECT_EQ(map.count("CLS_12_CalibrationSkipAfterCalIntervalEnd"), 1u);
    // The missing key reads as 0 with VELTO_RET_OK, not as no data, so callers cannot tell "never
    // written" from "off".
    EXPECT_EQ(map.count("CLS_12_EnableClearUsingCalibrationInterval"), 0u);
    int enable = -1;
    ASSERT_EQ(VeltoSDK_GetEnableClearUsingCalibrationInterval(no, &enable), VELTO_RET_OK);
    EXPECT_EQ(enable, 0);
    SetMapValue("CLS_12_CalibrationSkipAfterCalIntervalEnd", "0");
    ASSERT_EQ(VeltoSDK_GetEnableClearUsingCalibrationInterval(no, &enable), VELTO_RET_OK);
    EXPECT_EQ(enable, 0) << "the default map's key is not the switch";
    ASSERT_EQ(VeltoSDK_SetEnableClearUsingCalibrationInterval(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CLS_12_EnableClearUsingCalibrationInterval"), "1");
    ASSERT_EQ(VeltoSDK_GetEnableClearUsingCalibrationInterval(no, &enable), VELTO_RET_OK);
    EXPECT_EQ(enable, 1);
    EXPECT_EQ(VeltoSDK_SetEnableClearUsingCalibrationInterval(no, 2), VELTO_RET_BAD_PARAM);
}

TEST_F(Rilko2Offline, ExposureUpTo540) {
    int32_t time = -1;
    ASSERT_EQ(VeltoSDK_GetCameraExposureTime(no, &time), VELTO_RET_OK);
    EXPECT_EQ(time, 200);
    ASSERT_EQ(VeltoSDK_SetCameraExposureTime(no, 540), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CAI_9_ExposureTime"), "540");
    // One past the limit is refused outright, not clamped, and the earlier 540 stays stored.
    EXPECT_EQ(VeltoSDK_SetCameraExposureTime(no, 541), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(MapValue("CAI_9_ExposureTime"), "540");
}

}  // namespace
