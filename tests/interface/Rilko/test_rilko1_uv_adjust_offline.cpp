// A simulated Rilko of protocol version 1 running a UV adjustment through
// the exported functions: the coefficient keys of the set it saves under the
// area and UV condition, the set read back with its local date, and the
// clear that removes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "support/ZoneScope.h"

namespace {

class Rilko1UvAdjustOffline : public velto::test::HalvoApiTest {
protected:
    Rilko1UvAdjustOffline() : HalvoApiTest("Rilko_1") {}
    void SetUp() override {
        HalvoApiTest::SetUp();
        SetMapValue("CLS_5_CalInterval", "0");
    }
};

TEST_F(Rilko1UvAdjustOffline, AProfileAdjustmentSavesItsSetAndReadsItBack) {
    velto::test::ZoneScope zone("UTC0");
    ASSERT_EQ(VeltoSDK_SetUv(no, 9), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 2), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_OK);
    MeasureAndPoll();
    // The profile to reach: halfway between the UV-cut and the UV-included
    // spectra of the simulated sample.
    std::vector<double> full(39), cut(39), profile(39);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 10, full.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 12, cut.data()), VELTO_RET_OK);
    for (int i = 0; i < 39; ++i) profile[i] = (full[i] + cut[i]) / 2.0;
    ASSERT_EQ(VeltoSDK_SetProfileForUvAdjust(no, profile.data()), VELTO_RET_OK);

    VeltoUvAdjustCoef coef{};
    int cond = -1;
    EXPECT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 2, 0, &cond, &coef), VELTO_RET_NO_DATA) << "no set yet";
    const std::time_t before = std::time(nullptr);
    ASSERT_EQ(VeltoSDK_PerformUvAdjust(no, 0), VELTO_RET_OK);
    // The fresh map's area is 2 (code 0); UV 9 is condition 0.
    EXPECT_EQ(MapValue("FLO_0_FluCoefMode0-0"), "0");
    EXPECT_NE(MapValue("FLO_1_FluCoef0-0-0"), "<absent>");
    EXPECT_NE(MapValue("FLO_1_FluCoef0-0-1"), "<absent>");
    EXPECT_EQ(MapValue("FLO_10_UvCalTable"), "1");

    for (int type : {0, 1}) {
        ASSERT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 2, type, &cond, &coef), VELTO_RET_OK) << type;
        EXPECT_EQ(cond, 0);
        EXPECT_TRUE(std::any_of(std::begin(coef.coef), std::end(coef.coef), [](double c) { return c > 0.0; }));
        EXPECT_TRUE(std::all_of(std::begin(coef.coef), std::end(coef.coef), [](double c) { return c >= 0.0 && c <= 2.0; }))
            << "this line's ceiling";
        EXPECT_EQ(std::to_string(coef.date.year % 100), MapValue("FLO_0_Year0-0"));
        EXPECT_EQ(std::to_string(coef.date.minute), MapValue("FLO_0_Minute0-0"));
        std::tm t{};
        t.tm_year = coef.date.year - 1900;
        t.tm_mon = coef.date.month - 1;
        t.tm_mday = coef.date.day;
        t.tm_hour = coef.date.hour;
        t.tm_min = coef.date.minute;
        t.tm_sec = coef.date.second;
        const std::time_t saved = std::mktime(&t);
        EXPECT_GE(saved, before - 1);
        EXPECT_LE(saved, std::time(nullptr) + 1);
    }

    // UV 9 clears condition 0 of the current area.
    ASSERT_EQ(VeltoSDK_ClearCoefForUvAdjust(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_0_FluCoefMode0-0"), "<absent>");
    EXPECT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 2, 0, &cond, &coef), VELTO_RET_NO_DATA);
}

}  // namespace
