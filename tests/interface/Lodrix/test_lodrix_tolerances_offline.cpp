// Simulated Lodrix instruments of protocol versions 1 and 2 through the
// exported functions: the Set and Get operations of single tolerance items,
// the default and target tables saved into and loaded from the 102 keys
// (and, on version 2, the whiteness and tint items in the 112 keys), and
// the map values the simulated instrument refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/ToleranceApiFixture.h"
#include "support/ParamNames.h"

namespace {

class LodrixTolerancesOffline : public velto::test::ToleranceApiTest, public ::testing::WithParamInterface<int> {
protected:
    LodrixTolerancesOffline() : ToleranceApiTest("Lodrix_" + std::to_string(GetParam())) {}
    explicit LodrixTolerancesOffline(const char* port) : ToleranceApiTest(port) {}

    // A colour-only spectral target (SCI) from the cleared cache.
    void NewTarget(const char* name) {
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        VeltoTargetProperty h{};
        const int date[6] = {2024, 5, 6, 7, 8, 9};
        std::memcpy(h.date, date, sizeof date);
        h.meas_mode = 1;
        h.meas_scie = 0;
        h.warning_level = 40;
        std::strcpy(h.name, name);
        ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &h), VELTO_RET_OK);
        const std::vector<double> v(39, 20.0);
        ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, v.data()), VELTO_RET_OK);
    }
};

INSTANTIATE_TEST_SUITE_P(Versions, LodrixTolerancesOffline, ::testing::Values(1, 2), velto::test::CaseName{"Version"});

TEST_P(LodrixTolerancesOffline, SetToleranceAsOneTable) {
    const struct {
        const char* label;
        int type, set, id;
        VeltoTolerance t;
        int ret;
    } cases[] = {
        {"MI of set 1", 0, 1, -21, {1, 150, 0, 0}, VELTO_RET_BAD_PARAM},
        {"MI of set 0", 0, 0, -21, {1, 150, 0, 0}, VELTO_RET_OK},
        {"GU", 0, 0, -20, {1, 150, 0, 0}, VELTO_RET_BAD_PARAM},
        {"type 2", 2, 0, -1, {1, 150, 0, 0}, VELTO_RET_BAD_PARAM},
        {"set 2", 0, 2, -1, {1, 150, 0, 0}, VELTO_RET_BAD_PARAM},
        {"set -1", 0, -1, -1, {1, 150, 0, 0}, VELTO_RET_BAD_PARAM},
        {"L equal limits", 0, 0, -1, {1, 100, 1, 100}, VELTO_RET_BAD_PARAM},
        {"L lower disabled", 0, 0, -1, {1, 100, 0, 100}, VELTO_RET_OK},
        {"L -50/-60", 1, 1, -1, {1, -50, 1, -60}, VELTO_RET_OK},
        {"E lower enabled", 0, 0, -22, {1, 100, 1, 0}, VELTO_RET_BAD_PARAM},
        {"E lower value", 0, 0, -22, {1, 100, 0, 5}, VELTO_RET_BAD_PARAM},
        {"L -2000", 0, 0, -1, {1, 100, 1, -2000}, VELTO_RET_OK},
        {"E -2000", 0, 0, -22, {1, -2000, 0, 0}, VELTO_RET_BAD_PARAM},
        {"enable 256", 0, 0, -1, {256, 100, 0, 0}, VELTO_RET_BAD_PARAM},
        {"limit 65636", 0, 0, -1, {1, 65636, 0, 0}, VELTO_RET_BAD_PARAM},
    };
    VeltoTolerance t{};
    EXPECT_EQ(VeltoSDK_GetTolerance(no, 0, 0, -1, &t), VELTO_RET_NO_DATA) << "nothing loaded or set";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(VeltoSDK_SetTolerance(no, c.type, c.set, c.id, &c.t), c.ret);
        EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, c.type, c.set, c.id, &c.t), c.ret);
        if (c.ret == VELTO_RET_OK) {
            EXPECT_TRUE(Same(DefaultTolerance(c.type, c.set, c.id), c.t));
            EXPECT_TRUE(Same(TargetTolerance(c.type, c.set, c.id), c.t));
        }
    }
    EXPECT_EQ(VeltoSDK_GetTolerance(no, 0, 0, -22, &t), VELTO_RET_NO_DATA) << "a refused set stores nothing";
    EXPECT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -1, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_P(LodrixTolerancesOffline, DefaultTablesSaveOnlyWhatIsComplete) {
    const std::string fresh = Snapshot();
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK) << "nothing cached, nothing to save";
    EXPECT_EQ(Snapshot(), fresh);
    const VeltoTolerance l{1, 150, 1, -150};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -1, &l), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_BAD_PARAM) << "one item is no whole table";
    EXPECT_EQ(Snapshot(), fresh);

    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    EXPECT_TRUE(Same(DefaultTolerance(1, 1, -42), VeltoTolerance{0, 1, 0, 0}));
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -1, &l), VELTO_RET_OK);
    const VeltoTolerance grey{1, 7, 1, -7};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 1, 1, -42, &grey), VELTO_RET_OK);
    SetMapValue("LMT_102_UpperValueMI_20", "77");
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LMT_102_UpperValueL0"), "150");
    EXPECT_EQ(MapValue("LMT_102_LowerValueL0"), "-150");
    EXPECT_EQ(MapValue("LMT_102_UpperValueL1"), "1") << "the other data type keeps its own keys";
    EXPECT_EQ(MapValue("LMT_102_LowerValueGreyScale_21"), "-7");
    EXPECT_EQ(MapValue("LMT_102_UpperValueMI_20"), "77") << "no MI in set 1";

    // After a clear, the target starts from the reloaded instrument defaults.
    const VeltoTolerance other{1, 999, 0, 0};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -1, &other), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    EXPECT_TRUE(Same(TargetTolerance(0, 0, -1), l));
    EXPECT_TRUE(Same(DefaultTolerance(0, 0, -1), l));
}

TEST_P(LodrixTolerancesOffline, MapValuesTheInstrumentRefuses) {
    ExpectDefaultLoads({
        {"LMT_102_UpperValueE0", "-1", VELTO_RET_BAD_PARAM},  {"LMT_102_UpperValueL0", "-1", VELTO_RET_OK},
        {"LMT_102_UpperValueL1", "2001", VELTO_RET_BAD_PARAM}, {"LMT_102_UpperValueL1", "-2000", VELTO_RET_OK},
        {"LMT_102_UpperEnableL0", "2", VELTO_RET_BAD_PARAM},  {"LMT_102_UpperEnableL0", "256", VELTO_RET_OK},
        {"LMT_102_UpperEnableL0", "257", VELTO_RET_OK},       {"LMT_102_UpperValueA1", "abc", VELTO_RET_BAD_PARAM},
        {"LMT_102_UpperValueA1", "12abc", VELTO_RET_BAD_PARAM}, {"LMT_102_UpperValueA1", "", VELTO_RET_BAD_PARAM},
        {"LMT_102_UpperValueA1", "40000", VELTO_RET_BAD_PARAM},
    });
    // Enables keep their low eight bits; a refused value loads nothing.
    SetMapValue("LMT_102_UpperEnableL0", "257");
    SetMapValue("LMT_102_UpperEnableA0", "256");
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(DefaultTolerance(0, 0, -1).upper_enable, 1);
    EXPECT_EQ(DefaultTolerance(0, 0, -2).upper_enable, 0);
    SetMapValue("LMT_102_UpperEnableL0", "0");
    SetMapValue("LMT_102_UpperValueE1", "-1");
    EXPECT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(DefaultTolerance(0, 0, -1).upper_enable, 1) << "the cache keeps the earlier load";
    VeltoTolerance t{};
    EXPECT_EQ(VeltoSDK_GetTolerance(no, 0, 1, -21, &t), VELTO_RET_BAD_PARAM);
}

TEST_P(LodrixTolerancesOffline, InjectedErrorStrikesOnce) {
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9974), VELTO_RET_OK);
    EXPECT_NE(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    EXPECT_TRUE(Same(DefaultTolerance(0, 0, -1), VeltoTolerance{0, 1, 0, 0}));
}

TEST_P(LodrixTolerancesOffline, WholeTargetsKeepTheirOwnKeys) {
    NewTarget("E of 941");
    const VeltoTolerance e{1, 150, 0, 0};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -22, &e), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 941), VELTO_RET_OK);
    EXPECT_EQ(MapValue("STV_102_UpperValueE-941-0"), "150");
    EXPECT_EQ(MapValue("STV_102_UpperValueL941-1"), "1");

    NewTarget("E94 of 1");
    const VeltoTolerance e94{1, 300, 0, 0};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -24, &e94), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("STV_102_UpperValueE941-0"), "300");
    EXPECT_EQ(MapValue("STV_102_UpperValueE-941-0"), "150");

    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 941), VELTO_RET_OK);
    VeltoTargetProperty h{};
    ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &h), VELTO_RET_OK);
    EXPECT_STREQ(h.name, "E of 941");
    EXPECT_TRUE(Same(TargetTolerance(0, 0, -22), e));
    EXPECT_TRUE(Same(TargetTolerance(0, 0, -24), VeltoTolerance{0, 1, 0, 0}));
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &h), VELTO_RET_OK);
    EXPECT_STREQ(h.name, "E94 of 1");
    EXPECT_TRUE(Same(TargetTolerance(0, 0, -24), e94));

    // Target 1000 keys end in "1000-0"; a refused map value loads nothing.
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 1000), VELTO_RET_OK);
    EXPECT_EQ(MapValue("STV_102_UpperValueE941000-0"), "300");
    SetMapValue("STV_102_UpperValueL1000-0", "2001");
    EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 1000), VELTO_RET_BAD_PARAM);
    EXPECT_TRUE(Same(TargetTolerance(0, 0, -24), e94));
}

// Without a cleared cache the target tables are incomplete: the whole save
// is refused before its first command.
TEST_P(LodrixTolerancesOffline, IncompleteTargetTablesWriteNothing) {
    VeltoTargetProperty h{};
    const int date[6] = {2024, 5, 6, 7, 8, 9};
    std::memcpy(h.date, date, sizeof date);
    h.meas_mode = 1;
    std::strcpy(h.name, "Half");
    ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &h), VELTO_RET_OK);
    const std::vector<double> v(39, 20.0);
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, v.data()), VELTO_RET_OK);
    const VeltoTolerance e{1, 150, 0, 0};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -22, &e), VELTO_RET_OK);
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 3), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
}

// ------------------------------------------------------------ version 2
class Lodrix2TolerancesOffline : public LodrixTolerancesOffline {
protected:
    Lodrix2TolerancesOffline() : LodrixTolerancesOffline("Lodrix_2") {}
};

TEST_F(Lodrix2TolerancesOffline, WhitenessAndTintItems) {
    const struct {
        const char* label;
        int type, set, id;
        VeltoTolerance t;
        int ret;
    } cases[] = {
        {"equal limits", 0, 1, -43, {1, 800, 1, 800}, VELTO_RET_BAD_PARAM},
        {"type 2 before set 7", 2, 7, -43, {1, 800, 1, -200}, VELTO_RET_BAD_PARAM},
        {"-45", 0, 0, -45, {1, 800, 1, -200}, VELTO_RET_BAD_PARAM},
        {"2001", 0, 0, -44, {1, 2001, 0, 0}, VELTO_RET_BAD_PARAM},
        {"enable 256", 0, 0, -44, {256, 0, 0, 0}, VELTO_RET_BAD_PARAM},
        {"-2000..2000", 1, 0, -44, {1, 2000, 1, -2000}, VELTO_RET_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(VeltoSDK_SetTolerance(no, c.type, c.set, c.id, &c.t), c.ret);
        EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, c.type, c.set, c.id, &c.t), c.ret);
    }
}

TEST_F(Lodrix2TolerancesOffline, EmptyCacheLeavesTheInstrumentsWhitenessDefaults) {
    SetMapValue("LMT_112_UpperValueWIG0", "321");
    const std::string before = Snapshot();
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(CountPrefix("LMT_112_"), 1u);
}

TEST_F(Lodrix2TolerancesOffline, WhitenessTravelsInThe112Keys) {
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    EXPECT_TRUE(Same(DefaultTolerance(0, 1, -43), VeltoTolerance{})) << "no 112 keys yet: zeros";
    const VeltoTolerance wig{1, 800, 1, -200};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 1, -43, &wig), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LMT_112_UpperValueWIG_20"), "800");
    EXPECT_EQ(MapValue("LMT_112_LowerValueWIG_20"), "-200");
    EXPECT_EQ(MapValue("LMT_112_UpperEnableWIG_20"), "1");
    EXPECT_EQ(CountPrefix("LMT_112_"), 32u);

    // A refused whiteness value in the cache: neither table is written.
    SetMapValue("LMT_112_UpperValueTintG1", "2001");
    EXPECT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_BAD_PARAM);
    SetMapValue("LMT_112_UpperValueTintG1", "0");

    // Targets: the whiteness pair after the classic tables, T "-" D.
    NewTarget("White");
    const VeltoTolerance tint{1, 50, 1, -50};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 1, 0, -44, &tint), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 12), VELTO_RET_OK);
    EXPECT_EQ(MapValue("STV_112_UpperValueTintG12-1"), "50");
    EXPECT_EQ(MapValue("STV_112_UpperValueWIG_212-0"), "800") << "the cleared target took the defaults";
    NewTarget("Other");
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 12), VELTO_RET_OK);
    EXPECT_TRUE(Same(TargetTolerance(1, 0, -44), tint));
}

}  // namespace
