// A simulated Nerro of protocol version 1 through the exported functions:
// tolerances and parametric factors of the defaults and of targets, saved
// into and loaded from the offline map, and the map values the simulated
// instrument refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/ToleranceApiFixture.h"

namespace {

// These tests follow tolerances and parametric factors on a simulated Nerro_1 from the setters
// through the save calls into the offline map and back through the load calls. Setters change the
// working values, and the tests look for them in the map after a save. Defaults use LMT_ keys and
// numbered targets STV_ keys. Clearing or loading between the steps makes sure that a value read
// back really came from the map. The last test writes map texts by hand to see which ones a load
// accepts.
class NerroTolerancesOffline : public velto::test::ToleranceApiTest {
protected:
    NerroTolerancesOffline() : ToleranceApiTest("Nerro_1") {}
};

TEST_F(NerroTolerancesOffline, ClearedTargetStartsFromTheInstrumentDefaults) {
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    // An untouched tolerance has its limits switched off and an upper value of 1, not 0; the later
    // tests use the same value to recognise an item that was never set.
    EXPECT_TRUE(Same(TargetTolerance(0, 0, -1), VeltoTolerance{0, 1, 0, 0}));
    EXPECT_TRUE(Same(TargetTolerance(1, 1, -42), VeltoTolerance{0, 1, 0, 0}));
    VeltoParametric p{};
    ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, 0, 0, &p), VELTO_RET_OK);
    EXPECT_EQ(p.factor[0], 1.0);
    EXPECT_EQ(p.factor[1], 1.0);
    EXPECT_EQ(p.factor[2], 0.0);
    EXPECT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 1, -20, nullptr), VELTO_RET_BAD_PARAM);
}

// Keys are glued together from item name, target number and a suffix. Item E of target 941 would
// give "UpperValueE" + "941-0", the very key that E94 of target 1 gets from "UpperValueE94" +
// "1-0". The extra dash for 941 keeps the 150 and the 300 apart.
TEST_F(NerroTolerancesOffline, TargetsOfItemEAndItemE94KeepTheirOwnKeys) {
    const auto before = Map();
    NewSpectralTarget("Blue");
    const VeltoTolerance e{1, 150, 0, 0};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -22, &e), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 941), VELTO_RET_OK);
    const auto after = Map();
    // A save writes the whole set of tolerance keys, not just the changed item. Two items sharing
    // one key would make the growth smaller than 512.
    EXPECT_EQ(CountPrefix(after, "STV_102_") - CountPrefix(before, "STV_102_"), 512u);
    EXPECT_EQ(MapValue("STV_101_ParametricCMC9410-"), "1@1");
    EXPECT_EQ(MapValue("STV_101_ParametricDE009411-"), "1@1@1");

    NewSpectralTarget("Blue");
    const VeltoTolerance e94{1, 300, 0, 0};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -24, &e94), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("STV_102_UpperValueE-941-0"), "150");
    EXPECT_EQ(MapValue("STV_102_UpperValueE941-0"), "300");
    EXPECT_EQ(MapValue("STV_102_UpperValueE_2941-0"), "1") << "set 1 keeps the plain form";

    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 941), VELTO_RET_OK);
    EXPECT_TRUE(Same(TargetTolerance(0, 0, -22), e));
    // Item -24 still has its default in target 941 although target 1 saved 300 for it, and the
    // reverse holds for -22 below. A mixed-up key would show here.
    EXPECT_TRUE(Same(TargetTolerance(0, 0, -24), VeltoTolerance{0, 1, 0, 0}));
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 1), VELTO_RET_OK);
    EXPECT_TRUE(Same(TargetTolerance(0, 0, -24), e94));
    EXPECT_TRUE(Same(TargetTolerance(0, 0, -22), VeltoTolerance{0, 1, 0, 0}));
}

TEST_F(NerroTolerancesOffline, SavedFactorsAndDefaultsRoundTrip) {
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    const VeltoParametric p{{1.234567, 2.0, 9.99}};
    ASSERT_EQ(VeltoSDK_SetParametric(no, 1, 1, &p), VELTO_RET_OK);
    const VeltoTolerance gu{1, 20, 1, -20};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 1, 0, -20, &gu), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    // Factors are written with six significant digits, so 1.234567 is stored as 1.23457. The value
    // read back is therefore compared with the rounded number.
    EXPECT_EQ(MapValue("LMT_101_ParametricDE941"), "1.23457@2@9.99");
    EXPECT_EQ(MapValue("LMT_102_LowerValueGU0"), "-20") << "GU under both data types";
    EXPECT_EQ(MapValue("LMT_102_LowerValueGU1"), "-20");

    // Loading again replaces the working values, so the getter cannot simply return what
    // SetParametric left there.
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    VeltoParametric back{};
    ASSERT_EQ(VeltoSDK_GetParametric(no, 1, 1, &back), VELTO_RET_OK);
    EXPECT_FLOAT_EQ(static_cast<float>(back.factor[0]), 1.23457f);
    EXPECT_FLOAT_EQ(static_cast<float>(back.factor[2]), 9.99f);

}

TEST_F(NerroTolerancesOffline, MapValuesTheInstrumentRefuses) {
    // Each row gives a key, its text and the code expected from loading the defaults. The limits
    // depend on the item: L accepts -2000, while E refuses -1. A factor of 9.99 passes and 10 does
    // not, and CMC takes two factors, so a third is refused.
    ExpectDefaultLoads({
        {"LMT_102_UpperValueL0", "-2000", VELTO_RET_OK},
        {"LMT_102_UpperValueL0", "2001", VELTO_RET_BAD_PARAM},
        {"LMT_102_LowerValueE0", "-1", VELTO_RET_BAD_PARAM},
        {"LMT_102_LowerValueE0", "2000", VELTO_RET_OK},
        {"LMT_102_UpperEnableL0", "2", VELTO_RET_BAD_PARAM},
        {"LMT_102_UpperEnableL0", "-1", VELTO_RET_BAD_PARAM},
        {"LMT_102_UpperEnableL0", "1x", VELTO_RET_BAD_PARAM},
        {"LMT_102_UpperEnableL0", "256", VELTO_RET_OK},
        {"LMT_102_UpperEnableGreyScale_21", "257", VELTO_RET_OK},
        {"LMT_102_UpperValueA1", "abc", VELTO_RET_BAD_PARAM},
        {"LMT_102_UpperValueA1", "70000", VELTO_RET_BAD_PARAM},
        {"LMT_101_ParametricCMC0", "1@1@1", VELTO_RET_BAD_PARAM},
        {"LMT_101_ParametricDE001", "1@10@1", VELTO_RET_BAD_PARAM},
        {"LMT_101_ParametricDE001", "0.01@9.99@1", VELTO_RET_OK},
    });
    // The accepted but odd enable texts are loaded once more to see what they become. Only the low
    // byte counts: 256 reads as 0 and 257 as 1.
    SetMapValue("LMT_102_UpperEnableL0", "256");
    SetMapValue("LMT_102_UpperEnableGreyScale_21", "257");
    SetMapValue("LMT_102_UpperValueL0", "-2000");
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    VeltoTolerance t{};
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 0, 0, -1, &t), VELTO_RET_OK);
    EXPECT_TRUE(Same(t, VeltoTolerance{0, -2000, 0, 0}));
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 1, 1, -42, &t), VELTO_RET_OK);
    EXPECT_EQ(t.upper_enable, 1);
}

}  // namespace
