// A simulated Halvo of protocol version 2 through the exported functions:
// default tolerances and parametric factors loaded from the version-2 map,
// edited on the host, saved under the LMT_101 / LMT_102 keys and loaded
// back; refused values and refused map texts, which change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace halvo2_tolerances {

// Default tolerances and factors live in a cache on the host: LoadDefaultInfo fills it from the
// map, the Set calls edit only the cache, and SaveDefaultInfo writes it back. A second set of
// values belongs to the current target, and ClearTargetInfo fills it with a copy of the freshly
// loaded defaults. The tests edit one side, then look at the other, and use `Snapshot` where the
// map must stay unchanged. Before the first load the Get calls have no data to return.
class Halvo2Tolerances : public velto::test::HalvoApiTest {
protected:
    Halvo2Tolerances() : HalvoApiTest("Halvo_2") {}

    VeltoTolerance Default(int set, int id) {
        // The output starts as -7 in its four fields, which no expected tolerance contains, so an
        // unwritten field is noticed.
        VeltoTolerance t{-7, -7, -7, -7};
        EXPECT_EQ(VeltoSDK_GetTolerance(no, 0, set, id, &t), VELTO_RET_OK) << set << '/' << id;
        return t;
    }
    VeltoParametric DefaultFactors(int id) {
        // -7 is below the smallest accepted factor, so it cannot be mistaken for a loaded one.
        VeltoParametric p{{-7, -7, -7}};
        EXPECT_EQ(VeltoSDK_GetParametric(no, 0, id, &p), VELTO_RET_OK) << id;
        return p;
    }
};

bool Same(const VeltoTolerance& a, const VeltoTolerance& b) {
    return a.upper_enable == b.upper_enable && a.upper_value == b.upper_value && a.lower_enable == b.lower_enable &&
           a.lower_value == b.lower_value;
}

TEST_F(Halvo2Tolerances, DefaultsComeFromTheVersionTwoMap) {
    VeltoTolerance t{};
    EXPECT_EQ(VeltoSDK_GetTolerance(no, 0, 0, -1, &t), VELTO_RET_NO_DATA) << "nothing loaded yet";
    VeltoParametric p{};
    EXPECT_EQ(VeltoSDK_GetParametric(no, 0, 0, &p), VELTO_RET_NO_DATA);
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);

    EXPECT_TRUE(Same(Default(1, -30), VeltoTolerance{0, 1, 0, 0})) << "E99o_2";
    EXPECT_TRUE(Same(Default(0, -1), VeltoTolerance{0, 1, 0, 0}));
    const VeltoParametric cmc = DefaultFactors(0);
    EXPECT_EQ(cmc.factor[0], 1.0);
    EXPECT_EQ(cmc.factor[1], 1.0);
    // CMC has two factors; the third output is written as zero, replacing the -7 from the helper.
    EXPECT_EQ(cmc.factor[2], 0.0);
    EXPECT_EQ(DefaultFactors(2).factor[2], 1.0);

    // Clearing the target reloads the defaults and copies them.
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    // Nothing was set for the target itself, so these values can only be the copied defaults.
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 1, -30, &t), VELTO_RET_OK);
    EXPECT_TRUE(Same(t, VeltoTolerance{0, 1, 0, 0}));
    ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, 0, 1, &p), VELTO_RET_OK);
    EXPECT_EQ(p.factor[2], 1.0);
}

TEST_F(Halvo2Tolerances, SavedDefaultsWriteTheirKeysAndLoadBack) {
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    // Taken after the load and before any edit, which lets the save be tested as a plain round
    // trip.
    const std::string loaded = Snapshot();
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(Snapshot(), loaded) << "what was read is written back under the same keys";

    // The lower value 0 is above the upper value -150. This is accepted because the lower limit is
    // disabled and the two are then not compared.
    const VeltoTolerance c{1, -150, 0, 0};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -4, &c), VELTO_RET_OK);
    const VeltoTolerance e99o2{1, 2000, 1, 0};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 1, -30, &e99o2), VELTO_RET_OK);
    const VeltoParametric cmc{{2.0, 1.0, 0.0}};
    ASSERT_EQ(VeltoSDK_SetParametric(no, 0, 0, &cmc), VELTO_RET_OK);
    // Uses both ends of the accepted factor range, 0.01 and 9.99.
    const VeltoParametric de94{{1.5, 0.01, 9.99}};
    ASSERT_EQ(VeltoSDK_SetParametric(no, 0, 1, &de94), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);

    const auto map = Map();
    // Set 0 uses the bare item name, and set 1 adds "_2", as in "E99o_2" below.
    EXPECT_EQ(map.at("LMT_102_UpperValueC"), "-150");
    EXPECT_EQ(map.at("LMT_102_UpperEnableC"), "1");
    EXPECT_EQ(map.at("LMT_102_UpperValueE99o_2"), "2000");
    EXPECT_EQ(map.at("LMT_102_LowerEnableE99o_2"), "1");
    EXPECT_EQ(map.at("LMT_101_ParametricCMC"), "2@1");
    EXPECT_EQ(map.at("LMT_101_ParametricDE94"), "1.5@0.01@9.99");
    int tolerance = 0;
    // Searching backwards from position 0 can only match at the start of the key, so this counts
    // the keys with that prefix. An item has four keys in each of the two sets, so 216 keys stand
    // for 27 items.
    for (const auto& [key, value] : map) tolerance += key.rfind("LMT_102_", 0) == 0;
    EXPECT_EQ(tolerance, 216);

    // Edit the cache away, then load what was saved.
    const VeltoTolerance other{0, 5, 0, 0};
    // This value is only set in the cache and not saved, so the load has to replace it with the
    // stored -150.
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -4, &other), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    EXPECT_TRUE(Same(Default(0, -4), c));
    EXPECT_TRUE(Same(Default(1, -30), e99o2));
    const VeltoParametric back = DefaultFactors(1);
    // 1.5 is exact in single precision and can be compared directly, unlike 0.01 on the next line.
    EXPECT_EQ(back.factor[0], 1.5);
    EXPECT_EQ(back.factor[1], static_cast<double>(0.01f)) << "single precision on the way";
}

// Refused Set calls of both scopes return 25 and leave the cache as it was.
TEST_F(Halvo2Tolerances, RefusedValuesChangeNothing) {
    // One call prepares both scopes: it loads the defaults and copies them to the target.
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    // One rule is broken per case. The first has equal limits, so lower must be strictly below
    // upper when both are enabled. Enable 256 and value 65537 would become 0 and 1 if cut to 8 and
    // 16 bits, so they must be refused before that happens.
    struct Case {
        const char* what;
        int type, set, id;
        VeltoTolerance t;
    } const refused[] = {
        {"lower not below upper", 0, 0, -1, {1, 100, 1, 100}},
        {"id -27", 0, 0, -27, {0, 1, 0, 0}},
        {"id -31", 0, 0, -31, {0, 1, 0, 0}},
        {"inObsIll 2", 0, 2, -1, {0, 1, 0, 0}},
        {"inType 1", 1, 0, -1, {0, 1, 0, 0}},
        {"E upper -1", 0, 1, -22, {1, -1, 0, 0}},
        {"E99o upper 2001", 0, 0, -30, {1, 2001, 0, 0}},
        {"L lower -2001", 0, 0, -1, {0, 0, 1, -2001}},
        {"enable 2", 0, 0, -5, {2, 1, 0, 0}},
        {"enable 256", 0, 0, -5, {256, 1, 0, 0}},
        {"value 65537", 0, 0, -5, {1, 65537, 0, 0}},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(VeltoSDK_SetTolerance(no, c.type, c.set, c.id, &c.t), VELTO_RET_BAD_PARAM) << c.what;
        EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, c.type, c.set, c.id, &c.t), VELTO_RET_BAD_PARAM) << c.what;
    }
    EXPECT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -27, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -1, nullptr), VELTO_RET_BAD_PARAM);
    // These are the valid ids among the refused cases. Both sets and both scopes must still hold
    // the default.
    for (int id : {-1, -5, -22, -30}) {
        for (int set : {0, 1}) {
            VeltoTolerance t{};
            EXPECT_TRUE(Same(Default(set, id), VeltoTolerance{0, 1, 0, 0})) << id;
            ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, set, id, &t), VELTO_RET_OK);
            EXPECT_TRUE(Same(t, VeltoTolerance{0, 1, 0, 0})) << id;
        }
    }

    // Accepted: one limit off (the values are then not compared), E's
    // bounds, and L below zero; stored as passed.
    const struct {
        int set, id;
        VeltoTolerance t;
    } accepted[] = {
        {0, -1, {1, 100, 0, 100}}, {0, -2, {0, 100, 1, 300}}, {1, -22, {1, 2000, 1, 0}},
        {1, -3, {1, -1, 1, -2000}}, {1, -20, {1, -5, 0, 0}},
    };
    for (const auto& a : accepted) {
        ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, a.set, a.id, &a.t), VELTO_RET_OK) << a.id;
        ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, a.set, a.id, &a.t), VELTO_RET_OK) << a.id;
        VeltoTolerance t{};
        ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, a.set, a.id, &t), VELTO_RET_OK);
        EXPECT_TRUE(Same(t, a.t)) << a.id;
        EXPECT_TRUE(Same(Default(a.set, a.id), a.t)) << a.id;
        // `1 - a.set` turns 0 into 1 and back. No id appears twice in the list, so the other set
        // must still have its default.
        EXPECT_TRUE(Same(Default(1 - a.set, a.id), VeltoTolerance{0, 1, 0, 0})) << "the other set keeps its entry";
    }
}

TEST_F(Halvo2Tolerances, FactorsAreCheckedInDoubleAndInSinglePrecision) {
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    // The bad value sits in the second factor between two valid ones. 9.9905 is only 0.0005 over
    // the limit, so rounding to two decimals before the check would let it through.
    for (double bad : {0.009, 9.991, 9.9905, 0.0, -1.0}) {
        const VeltoParametric p{{1.0, bad, 1.0}};
        EXPECT_EQ(VeltoSDK_SetParametric(no, 0, 1, &p), VELTO_RET_BAD_PARAM) << bad;
        EXPECT_EQ(VeltoSDK_SetParametricForTarget(no, 0, 2, &p), VELTO_RET_BAD_PARAM) << bad;
    }
    EXPECT_EQ(DefaultFactors(1).factor[1], 1.0);
    // In single precision both limits fall slightly below their double values, 0.01 to about
    // 0.0099999998. They must still be accepted.
    const VeltoParametric edges{{0.01, 9.99, 0.01}};
    EXPECT_EQ(VeltoSDK_SetParametric(no, 0, 2, &edges), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetParametricForTarget(no, 0, 1, &edges), VELTO_RET_OK);
    // The cache keeps the double as given; the loss of precision seen elsewhere happens on the way
    // through the map.
    EXPECT_EQ(DefaultFactors(2).factor[1], 9.99) << "stored as passed";

    // CMC uses two factors: a third of 50 is neither checked nor changed.
    const VeltoParametric cmc{{1.0, 1.0, 50.0}};
    ASSERT_EQ(VeltoSDK_SetParametricForTarget(no, 0, 0, &cmc), VELTO_RET_OK);
    VeltoParametric got{};
    ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, 0, 0, &got), VELTO_RET_OK);
    EXPECT_EQ(got.factor[2], 50.0);

    // Factor ids are 0 to 2, so 3 is refused; the next call has a valid id and fails because of
    // its type 1.
    EXPECT_EQ(VeltoSDK_SetParametric(no, 0, 3, &cmc), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetParametric(no, 1, 0, &cmc), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetParametric(no, 0, 0, nullptr), VELTO_RET_BAD_PARAM);
}

// Texts an application stored in the map are read strictly; a refused text
// fails the load, which then changes nothing in the cache.
TEST_F(Halvo2Tolerances, StoredTextsAreCheckedWhenTheDefaultsLoad) {
    // A good load first, so that the cache holds known values which the failed loads below must
    // not disturb.
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    // The texts are out of range, not numbers, followed by extra characters, empty, or hold the
    // wrong number of factors: "1@1@1" is one too many for CMC, and "1@" lacks the second.
    const struct {
        const char* key;
        const char* text;
    } refused[] = {
        {"LMT_102_UpperValueL", "-2001"}, {"LMT_102_UpperValueL", "70000"}, {"LMT_102_UpperValueE", "-1"},
        {"LMT_102_LowerValueGU_2", "abc"}, {"LMT_102_UpperEnableA", "2"}, {"LMT_102_UpperEnableA", "-1"},
        {"LMT_102_UpperEnableA", "1x"},   {"LMT_102_LowerEnableE99o_2", ""}, {"LMT_101_ParametricCMC", "1@1@1"},
        {"LMT_101_ParametricCMC", "1@"},  {"LMT_101_ParametricDE00", "1@10@1"}, {"LMT_101_ParametricDE94", "1@0.009@1"},
    };
    for (const auto& r : refused) {
        const std::string kept = MapValue(r.key);
        SetMapValue(r.key, r.text);
        EXPECT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_BAD_PARAM) << r.key << " \"" << r.text << '"';
        // Put back so that the next case fails only because of its own key.
        SetMapValue(r.key, kept);
    }
    EXPECT_TRUE(Same(Default(0, -1), VeltoTolerance{0, 1, 0, 0}));

    // Stored enable texts are reduced to one byte before they are checked: 257 reads as 1 and 256
    // as 0. The Set calls refuse 256. A leading blank is skipped, whereas the trailing letter in
    // "1x" was refused above.
    const struct {
        const char* key;
        const char* text;
        int set, id;
        VeltoTolerance want;
    } read[] = {
        {"LMT_102_UpperEnableL", "257", 0, -1, {1, 1, 0, 0}},
        {"LMT_102_UpperEnableL", " 1", 0, -1, {1, 1, 0, 0}},
        {"LMT_102_UpperEnableL", "256", 0, -1, {0, 1, 0, 0}},
        {"LMT_102_UpperValueL", "-2000", 0, -1, {0, -2000, 0, 0}},
        {"LMT_102_UpperValueE", "2000", 0, -22, {0, 2000, 0, 0}},
        {"LMT_102_LowerValueGU_2", "-5", 1, -20, {0, 1, 0, -5}},
    };
    for (const auto& r : read) {
        const std::string kept = MapValue(r.key);
        SetMapValue(r.key, r.text);
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK) << r.key << " \"" << r.text << '"';
        EXPECT_TRUE(Same(Default(r.set, r.id), r.want)) << r.key << " \"" << r.text << '"';
        SetMapValue(r.key, kept);
    }
    // Both limits are valid as stored text too. The second is compared with 9.99f because the
    // loaded factor passed through single precision.
    SetMapValue("LMT_101_ParametricCMC", "0.01@9.99");
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(DefaultFactors(0).factor[1], static_cast<double>(9.99f));
}

TEST_F(Halvo2Tolerances, AnInjectedErrorFailsOneTransferAndWritesNothing) {
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    // This edit exists only in the cache, so it shows both whether a failed save sent the table
    // and whether a failed load replaced the cache.
    const VeltoTolerance c{1, -150, 0, 0};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -4, &c), VELTO_RET_OK);
    const std::string before = Snapshot();
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9974), VELTO_RET_OK);
    // The factors are sent first and use up the injected error. If the save went on to the table
    // after that, -150 would appear in the map.
    EXPECT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_NOT_CALIBRATED);
    EXPECT_EQ(Snapshot(), before) << "the factors failed, the table was not sent";
    // Injected again because the failed save consumed the first one.
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9974), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_NOT_CALIBRATED);
    EXPECT_TRUE(Same(Default(0, -4), c)) << "a failed load keeps the cache";
    // No error is pending now, and the edit has survived both failures, so this save finally
    // writes it.
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LMT_102_UpperValueC"), "-150");
}

}  // namespace halvo2_tolerances
