// A simulated Rilko (both protocol versions) through the exported
// functions: a LoadLatestData that fails leaves no latest data to read,
// the gloss included, although 0 is a gloss value the Rilko copy otherwise
// returns as data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "support/ParamNames.h"

namespace rilko_failed_load_offline {

class RilkoFailedLoad : public velto::test::HalvoApiTest, public ::testing::WithParamInterface<const char*> {
protected:
    RilkoFailedLoad() : HalvoApiTest(GetParam()) {}

    void SetUp() override {
        HalvoApiTest::SetUp();
        // No calibration interval: no warning outlives a call.
        SetMapValue("CLS_5_CalInterval", "0");
    }
};

// Before the first measurement the instrument holds no reading: the load
// fails, and every type of the copy, the gloss as well, is no data.
TEST_P(RilkoFailedLoad, NothingIsReadFromTheCopyOfAFailedLoad) {
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_NO_DATA);
    std::vector<double> out(39, -1.0);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 0, out.data()), VELTO_RET_NO_DATA) << "gloss";
    const VeltoColorCond cond{0, 4, 0};
    EXPECT_EQ(VeltoSDK_GetLatestDataColor(no, 0, &cond, out.data()), VELTO_RET_NO_DATA) << "gloss";
    for (int type : {1, 2, 10, 11, 12, 13, 14, 15})
        EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, type, out.data()), VELTO_RET_NO_DATA) << type;

    // A load after a measurement keeps the gloss again.
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_OK);
    MeasureAndPoll();
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetLatestDataSpec(no, 0, out.data()), VELTO_RET_OK);
    EXPECT_GT(out[0], 0.0);
}

INSTANTIATE_TEST_SUITE_P(Versions, RilkoFailedLoad, ::testing::Values("Rilko_1", "Rilko_2"), velto::test::CaseName{});

}  // namespace rilko_failed_load_offline
