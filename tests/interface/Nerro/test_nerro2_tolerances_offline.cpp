// A simulated Nerro of protocol version 2 through the exported functions:
// the whiteness and tint items beside the classic ones, saved into and
// loaded from the 112 keys of the offline map, the default save of a fresh
// device, and the map values the simulated instrument refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/ToleranceApiFixture.h"

namespace {

class Nerro2TolerancesOffline : public velto::test::ToleranceApiTest {
protected:
    Nerro2TolerancesOffline() : ToleranceApiTest("Nerro_2") {}
};

TEST_F(Nerro2TolerancesOffline, TargetTintIsSavedUnderTargetDashTypeAndLoadsBack) {
    NewSpectralTarget("Grey");
    const VeltoTolerance tint{1, 50, 1, -50};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 1, -44, &tint), VELTO_RET_OK);
    const VeltoTolerance wig{0, 2000, 1, -2000};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 1, 0, -43, &wig), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 5), VELTO_RET_OK);
    EXPECT_EQ(MapValue("STV_112_UpperValueTintG_25-0"), "50");
    EXPECT_EQ(MapValue("STV_112_LowerValueTintG_25-0"), "-50");
    EXPECT_EQ(MapValue("STV_112_LowerValueWIG5-1"), "-2000");
    EXPECT_EQ(CountPrefix("STV_112_"), 32u);

    NewSpectralTarget("Grey");
    EXPECT_FALSE(Same(TargetTolerance(0, 1, -44), tint));
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 5), VELTO_RET_OK);
    EXPECT_TRUE(Same(TargetTolerance(0, 1, -44), tint));
    EXPECT_TRUE(Same(TargetTolerance(1, 0, -43), wig));
    EXPECT_TRUE(Same(TargetTolerance(1, 1, -44), VeltoTolerance{}));
}

TEST_F(Nerro2TolerancesOffline, SetRefusesWhatEitherTableRefuses) {
    const struct {
        const char* label;
        int type, set, id;
        VeltoTolerance t;
        int ret;
    } cases[] = {
        {"WIG both limits", 0, 0, -43, {1, 300, 1, -300}, VELTO_RET_OK},
        {"WIG upper 2001", 0, 0, -43, {1, 2001, 1, -300}, VELTO_RET_BAD_PARAM},
        {"TintG enable 256", 0, 1, -44, {256, 100, 0, 0}, VELTO_RET_BAD_PARAM},
        {"TintG lower -2000", 0, 1, -44, {0, 0, 1, -2000}, VELTO_RET_OK},
        {"equal limits", 1, 0, -43, {1, 100, 1, 100}, VELTO_RET_BAD_PARAM},
        {"upper disabled", 1, 0, -43, {0, 100, 1, 500}, VELTO_RET_OK},
        {"E with a lower enable", 0, 0, -22, {1, 100, 1, 0}, VELTO_RET_BAD_PARAM},
        {"GU of set 1", 0, 1, -20, {1, 10, 1, -10}, VELTO_RET_BAD_PARAM},
        {"MI of set 1", 0, 1, -21, {1, 10, 0, 0}, VELTO_RET_BAD_PARAM},
        {"id -27", 0, 0, -27, {1, 10, 0, 0}, VELTO_RET_BAD_PARAM},
        {"id -36", 0, 0, -36, {1, 10, 0, 0}, VELTO_RET_BAD_PARAM},
        {"id -45", 0, 0, -45, {1, 10, 0, 0}, VELTO_RET_BAD_PARAM},
        {"type 2", 2, 0, -43, {1, 10, 0, 0}, VELTO_RET_BAD_PARAM},
        {"set -1", 0, -1, -43, {1, 10, 0, 0}, VELTO_RET_BAD_PARAM},
        {"set 2", 0, 2, -43, {1, 10, 0, 0}, VELTO_RET_BAD_PARAM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(VeltoSDK_SetTolerance(no, c.type, c.set, c.id, &c.t), c.ret);
        EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, c.type, c.set, c.id, &c.t), c.ret);
    }
    EXPECT_TRUE(Same(DefaultTolerance(0, 0, -43), VeltoTolerance{1, 300, 1, -300}));
    EXPECT_TRUE(Same(TargetTolerance(0, 1, -44), VeltoTolerance{0, 0, 1, -2000}));
    EXPECT_EQ(VeltoSDK_GetTolerance(no, 1, 1, -44, nullptr), VELTO_RET_BAD_PARAM);

    // GU of set 0 goes under both data types.
    const VeltoTolerance gu{1, 20, 1, -20};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 1, 0, -20, &gu), VELTO_RET_OK);
    EXPECT_TRUE(Same(DefaultTolerance(0, 0, -20), gu));
    EXPECT_TRUE(Same(DefaultTolerance(1, 0, -20), gu));
    EXPECT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -43, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(Nerro2TolerancesOffline, DefaultSaveWritesTheWhitenessTableOnlyWhenThereIsSomethingToSave) {
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(CountPrefix("LMT_112_"), 0u) << "a fresh device keeps the instrument's defaults";

    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    EXPECT_TRUE(Same(DefaultTolerance(1, 1, -43), VeltoTolerance{})) << "no 112 key: zeros";
    const VeltoTolerance wig{1, 700, 1, -200};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 1, 1, -43, &wig), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(CountPrefix("LMT_112_"), 32u);
    EXPECT_EQ(MapValue("LMT_112_UpperValueWIG_21"), "700");
    EXPECT_EQ(MapValue("LMT_112_LowerEnableWIG_21"), "1");
    EXPECT_EQ(MapValue("LMT_112_UpperValueWIG_20"), "0");
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    EXPECT_TRUE(Same(DefaultTolerance(1, 1, -43), wig));
}

TEST_F(Nerro2TolerancesOffline, StoredValuesTheInstrumentCouldNotHoldAreRefusedOnLoad) {
    ExpectDefaultLoads({
        {"LMT_112_UpperEnableWIG0", "2", VELTO_RET_BAD_PARAM},
        {"LMT_112_UpperValueWIG0", "2001", VELTO_RET_BAD_PARAM},
        {"LMT_112_UpperValueWIG0", "abc", VELTO_RET_BAD_PARAM},
        {"LMT_112_LowerEnableTintG_21", "x1", VELTO_RET_BAD_PARAM},
        {"LMT_112_UpperEnableWIG0", "256", VELTO_RET_OK},
    }, "0");
    SetMapValue("LMT_112_UpperEnableWIG0", "256");
    SetMapValue("LMT_112_UpperValueWIG0", "-7");
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    EXPECT_TRUE(Same(DefaultTolerance(0, 0, -43), VeltoTolerance{0, -7, 0, 0})) << "256 keeps its low eight bits";
}

}  // namespace
