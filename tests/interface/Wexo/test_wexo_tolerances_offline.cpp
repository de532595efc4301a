// A simulated protocol-1 Wexo through the exported functions: default and
// target tolerances and parametric factors per angle, loaded from and saved
// into the offline map, the values the host refuses and the map texts the
// simulated instrument refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/ToleranceApiFixture.h"

namespace {

// Each test drives the exported calls on a fixture object of its own, whose constructor names the
// simulated model to the base class. Defaults and targets are separate stores: loading and saving
// move the defaults between the library and the offline map, while clearing the target fills it
// from the defaults. A store that has been neither loaded nor set answers VELTO_RET_NO_DATA, so
// the order of calls within a test decides what its reads return.
class WexoTolerancesOffline : public velto::test::ToleranceApiTest {
protected:
    WexoTolerancesOffline() : ToleranceApiTest("Wexo_1") {}
};

TEST_F(WexoTolerancesOffline, FreshDefaultsLoadForEveryAngleAndSet) {
    // The null record is reported as a bad parameter although no defaults are loaded yet, so the
    // argument check wins over the no-data answer.
    EXPECT_EQ(VeltoSDK_GetTolerance(no, 12, 0, -1, nullptr), VELTO_RET_BAD_PARAM);
    DefaultTolerance(12, 0, -1, VELTO_RET_NO_DATA);  // nothing loaded yet
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    EXPECT_TRUE(Same(DefaultTolerance(12, 0, -1), VeltoTolerance{0, 1, 0, 0}));
    EXPECT_TRUE(Same(DefaultTolerance(17, 1, -29), DefaultTolerance(12, 0, -1)));
    VeltoParametric p{};
    ASSERT_EQ(VeltoSDK_GetParametric(no, 12, 0, &p), VELTO_RET_OK);
    EXPECT_EQ(p.factor[0], 1.0);
    EXPECT_EQ(p.factor[1], 1.0);
    EXPECT_EQ(p.factor[2], 0.0);
    // Same load, different id: the third factor arrives as 1.0 here but as 0.0 for id 0 above.
    ASSERT_EQ(VeltoSDK_GetParametric(no, 17, 2, &p), VELTO_RET_OK);
    EXPECT_EQ(p.factor[2], 1.0);
}

TEST_F(WexoTolerancesOffline, SavedDefaultsReachTheirKeysAndEditedKeysLoad) {
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    const VeltoTolerance e{1, 1500, 0, 0};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 15, 1, -22, &e), VELTO_RET_OK);
    const VeltoParametric cmc{{2.5, 0.75, 99.0}};
    ASSERT_EQ(VeltoSDK_SetParametric(no, 13, 0, &cmc), VELTO_RET_OK);
    // Counted before the save, so a key that saving added by mistake would show up as a larger
    // map.
    const std::size_t keys = Map().size();
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(Map().size(), keys);  // every default key exists already
    // Keys are built from the arguments: the digit before the dash is the type less 12 and the
    // digit after it is the set, so type 15, set 1 gives "3-1". Id -22 goes to LMT_23, as id -1
    // goes to LMT_10 further down.
    EXPECT_EQ(MapValue("LMT_23_UpperValue3-1"), "1500");
    EXPECT_EQ(MapValue("LMT_23_UpperEnable3-1"), "1");
    EXPECT_EQ(MapValue("LMT_23_UpperValue3-0"), "1");  // the other set kept its value
    // Type 13 gives the suffix 1. Only two factors are written, with six decimals and joined by
    // "@"; the 99.0 is dropped.
    EXPECT_EQ(MapValue("LMT_1_Parametric1"), "2.500000@0.750000");

    SetMapValue("LMT_10_UpperValue5-0", "-150");
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(DefaultTolerance(17, 0, -1).upper_value, -150);
    // The second load replaced the defaults from the map, so this value has made the full trip
    // through the saved texts.
    EXPECT_TRUE(Same(DefaultTolerance(15, 1, -22), e));
    VeltoParametric p{};
    ASSERT_EQ(VeltoSDK_GetParametric(no, 13, 0, &p), VELTO_RET_OK);
    EXPECT_EQ(p.factor[0], 2.5);
    EXPECT_EQ(p.factor[2], 0.0);  // the third CMC factor is never sent
}

TEST_F(WexoTolerancesOffline, RefusedValuesStoreNothing) {
    struct Case {
        const char* what;
        int type, set, id;
        VeltoTolerance t;
    };
    // Types 11 and 18 sit just outside the accepted 12 to 17. The 100/100 row has both limits
    // enabled and equal. 65636 would become 100 if cut to 16 bits, so its refusal shows that the
    // full integer is checked.
    const Case cases[] = {
        {"data type 11", 11, 0, -1, {0, 10, 0, 0}},
        {"data type 18", 18, 0, -1, {0, 10, 0, 0}},
        {"set 2", 12, 2, -1, {0, 10, 0, 0}},
        {"id -26", 12, 0, -26, {0, 10, 0, 0}},
        {"both limits at 100", 12, 0, -1, {1, 100, 1, 100}},
        {"enable 2", 12, 0, -1, {2, 10, 0, 0}},
        {"E below 0", 12, 0, -22, {1, -1, 0, 0}},
        {"E at 65636", 12, 0, -22, {1, 65636, 0, 0}},
        {"L below -2000", 12, 0, -1, {1, -2001, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VeltoSDK_SetTolerance(no, c.type, c.set, c.id, &c.t), VELTO_RET_BAD_PARAM) << c.what;
        EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, c.type, c.set, c.id, &c.t), VELTO_RET_BAD_PARAM) << c.what;
    }
    // These reads must come before the accepted calls below, which fill the same default key.
    DefaultTolerance(12, 0, -1, VELTO_RET_NO_DATA);
    TargetTolerance(12, 0, -22, VELTO_RET_NO_DATA);

    // Equal limits pass once one of them is disabled: this is the 100/100 pair refused above with
    // the lower side off.
    const VeltoTolerance lowerOff{1, 100, 0, 100};
    EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, 12, 0, -1, &lowerOff), VELTO_RET_OK);
    const VeltoTolerance edges{1, 2000, 1, -2000};
    EXPECT_EQ(VeltoSDK_SetTolerance(no, 12, 0, -1, &edges), VELTO_RET_OK);

    struct Factors {
        const char* what;
        int id;
        VeltoParametric p;
        int32_t expected;
    };
    // The accepted range is 0.01 to 30 with both ends included. 0.0095 and 30.0005 would round
    // into it at two decimals, so the unrounded factor is what counts. For id 0 the third factor
    // is not checked at all.
    const Factors factors[] = {
        {"0.0095", 1, {{0.0095, 1, 1}}, VELTO_RET_BAD_PARAM},
        {"30.0005", 2, {{1, 30.0005, 1}}, VELTO_RET_BAD_PARAM},
        {"third factor of DE94", 1, {{2, 1, 99}}, VELTO_RET_BAD_PARAM},
        {"third factor of CMC", 0, {{2, 1, 99}}, VELTO_RET_OK},
        {"bounds", 2, {{0.01, 30, 1}}, VELTO_RET_OK},
        {"id 3", 3, {{1, 1, 1}}, VELTO_RET_BAD_PARAM},
        {"id -1", -1, {{1, 1, 1}}, VELTO_RET_BAD_PARAM},
    };
    for (const Factors& f : factors) {
        EXPECT_EQ(VeltoSDK_SetParametric(no, 14, f.id, &f.p), f.expected) << f.what;
        EXPECT_EQ(VeltoSDK_SetParametricForTarget(no, 14, f.id, &f.p), f.expected) << f.what;
    }
    VeltoParametric p{};
    // Every default row for id 1 was refused, so that key is still empty.
    EXPECT_EQ(VeltoSDK_GetParametric(no, 14, 1, &p), VELTO_RET_NO_DATA);
    // The unchecked 99 is kept in memory as given; it is lost only on the way through the map.
    ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, 14, 0, &p), VELTO_RET_OK);
    EXPECT_EQ(p.factor[2], 99.0);
    EXPECT_EQ(VeltoSDK_SetParametric(no, 12, 0, nullptr), VELTO_RET_BAD_PARAM);
    // p now holds the accepted factors 2, 1 and 99, so the type alone causes this refusal.
    EXPECT_EQ(VeltoSDK_SetParametric(no, 11, 0, &p), VELTO_RET_BAD_PARAM);
}

TEST_F(WexoTolerancesOffline, MiIsSharedByBothSetsAndFfByAllAngles) {
    const VeltoTolerance mi{1, 300, 0, 0};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 13, 1, -21, &mi), VELTO_RET_OK);
    // Written through set 1, read back through set 0. The sharing stops at the angle: type 12
    // still has no data.
    EXPECT_TRUE(Same(TargetTolerance(13, 0, -21), mi));
    EXPECT_TRUE(Same(TargetTolerance(13, 1, -21), mi));
    TargetTolerance(12, 1, -21, VELTO_RET_NO_DATA);

    const VeltoTolerance ff{1, 500, 1, -500};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 12, 0, -29, &ff), VELTO_RET_OK);
    for (int type = 12; type <= 17; ++type) EXPECT_TRUE(Same(DefaultTolerance(type, 0, -29), ff)) << type;
    // Here the sharing runs the other way, across types 12 to 17 but not across sets.
    DefaultTolerance(12, 1, -29, VELTO_RET_NO_DATA);
}

TEST_F(WexoTolerancesOffline, ClearedTargetStartsFromTheLoadedDefaults) {
    SetMapValue("LMT_38_UpperValue2-1", "-77");
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);  // loads the defaults first
    // Type 14, set 1 reads the suffix 2-1, so the edited text reached the target without an
    // explicit load call.
    EXPECT_EQ(TargetTolerance(14, 1, -29).upper_value, -77);
    VeltoParametric p{};
    ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, 15, 1, &p), VELTO_RET_OK);
    EXPECT_EQ(p.factor[2], 1.0);
    // Editing the target leaves the defaults as they were.
    const VeltoTolerance l{1, 9, 0, 0};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 12, 0, -1, &l), VELTO_RET_OK);
    EXPECT_TRUE(Same(DefaultTolerance(12, 0, -1), VeltoTolerance{0, 1, 0, 0}));
}

TEST_F(WexoTolerancesOffline, MapTextsTheSimulatedInstrumentRefuses) {
    struct Case {
        const char* key;
        const char* value;
        int32_t expected;
    };
    // "257" passes while "2" and "-1" fail, which fits a flag cut to its low byte: 257 - 256 = 1,
    // whereas -1 becomes 255. LMT_11 takes -2000 to 2000, but LMT_24 starts at 0. LMT_1 takes two
    // factors and LMT_2 three, and a wrong count fails the load.
    const Case cases[] = {
        {"LMT_10_UpperEnable0-0", "2", VELTO_RET_BAD_PARAM},
        {"LMT_10_UpperEnable0-0", "-1", VELTO_RET_BAD_PARAM},
        {"LMT_10_UpperEnable0-0", "", VELTO_RET_BAD_PARAM},
        {"LMT_10_UpperEnable0-0", "one", VELTO_RET_BAD_PARAM},
        {"LMT_10_UpperEnable0-0", "257", VELTO_RET_OK},
        {"LMT_11_UpperValue1-1", "2000", VELTO_RET_OK},
        {"LMT_11_LowerValue1-1", "-2000", VELTO_RET_OK},
        {"LMT_11_UpperValue1-1", "2001", VELTO_RET_BAD_PARAM},
        {"LMT_38_UpperValue4-0", "40000", VELTO_RET_BAD_PARAM},
        {"LMT_24_UpperValue0-1", "-1", VELTO_RET_BAD_PARAM},
        {"LMT_24_UpperValue0-1", "2001", VELTO_RET_BAD_PARAM},
        {"LMT_24_UpperValue0-1", "2000", VELTO_RET_OK},
        {"LMT_1_Parametric0", "1@1@1", VELTO_RET_BAD_PARAM},
        {"LMT_2_Parametric0", "1@1", VELTO_RET_BAD_PARAM},
        {"LMT_2_Parametric0", "0.009@1@1", VELTO_RET_BAD_PARAM},
        {"LMT_3_Parametric5", "0.01@30@1", VELTO_RET_OK},
    };
    for (const Case& c : cases) {
        const std::string before = MapValue(c.key);
        SetMapValue(c.key, c.value);
        EXPECT_EQ(VeltoSDK_LoadDefaultInfo(no), c.expected) << c.key << " = \"" << c.value << "\"";
        // One bad text fails the whole load, so the old text goes back before the next row;
        // otherwise later rows expecting success would fail too.
        SetMapValue(c.key, before);
    }
    // The loop has restored this key, so it is set again to see which value the accepted text
    // turns into.
    SetMapValue("LMT_10_UpperEnable0-0", "257");
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(DefaultTolerance(12, 0, -1).upper_enable, 1);
}

}  // namespace
