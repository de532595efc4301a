// A simulated Halvo of protocol version 2 through the exported functions:
// whole targets saved and loaded back (property, spectrum, factors and
// tolerance table; target 941 beside item E94 of target 1), colour input
// with its checks and its STV_4 keys, the filter list of a fresh map and the
// duplicate check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace halvo2_targets {

// Tolerance items are chosen by negative ids. E and E94 are named here because their stored keys
// could run into each other, which one test below checks.
constexpr int kItemE = -22;
constexpr int kItemE94 = -24;
constexpr int kItemL = -1;

// Compares field by field. A failing check tells only that some field differs, so the callers add
// the target or item to the message where several are tested.
bool Same(const VeltoTolerance& a, const VeltoTolerance& b) {
    return a.upper_enable == b.upper_enable && a.upper_value == b.upper_value && a.lower_enable == b.lower_enable &&
           a.lower_value == b.lower_value;
}

// A target is built in the host's cache, saved under its number, and read back after the cache was
// cleared. The helpers use EXPECT because gtest's ASSERT macros return without a value and do not
// compile in functions that return one.
class Halvo2Targets : public velto::test::HalvoApiTest {
protected:
    Halvo2Targets() : HalvoApiTest("Halvo_2") {}

    // A cleared cache holding a property record of measurement mode `mode`.
    VeltoTargetPropertyAll Property(int mode, const char* name) {
        // Clearing comes first so that spectrum, colours and edited tolerances of an earlier
        // target cannot leak into this one.
        EXPECT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        VeltoTargetPropertyAll p{};
        const int date[6] = {2025, 3, 4, 5, 6, 7};
        std::memcpy(p.date, date, sizeof date);
        // `name` has to fit the field, as strcpy does not check it.
        std::strcpy(p.name, name);
        p.group_list[0] = 3;
        p.meas_mode = mode;
        p.meas_area = 0;
        // Exactly sixteen bytes are copied, without a terminator, so tests compare this field with
        // memcmp and not as a string.
        std::memcpy(p.uuid, "0123456789abcdef", 16);
        EXPECT_EQ(VeltoSDK_SetTargetPropertyAll(no, &p), VELTO_RET_OK);
        return p;
    }
    // Returns the property record in the cache and loads nothing from the map itself; call a load
    // function first to see the stored one.
    VeltoTargetPropertyAll Loaded() {
        VeltoTargetPropertyAll p{};
        EXPECT_EQ(VeltoSDK_GetTargetPropertyAll(no, &p), VELTO_RET_OK);
        return p;
    }
    VeltoTolerance TargetTolerance(int set, int id) {
        // No test here expects -7, so a field the call left unwritten fails the comparison.
        VeltoTolerance t{-7, -7, -7, -7};
        EXPECT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, set, id, &t), VELTO_RET_OK) << set << '/' << id;
        return t;
    }
};

TEST_F(Halvo2Targets, ASpectralTargetRoundTripsWithFactorsAndTolerances) {
    // Mode 0 takes both a spectrum and a gloss value.
    Property(0, "Blue");
    double spectrum[39];
    // Runs from 10 at index 0 to 48 at index 38, so a shifted or shortened list shows at its ends.
    for (int i = 0; i < 39; ++i) spectrum[i] = 10.0 + i;
    double gloss[39] = {87.5};
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 0, gloss), VELTO_RET_OK);
    const VeltoParametric de00{{1.5, 2.0, 0.5}};
    ASSERT_EQ(VeltoSDK_SetParametricForTarget(no, 0, 2, &de00), VELTO_RET_OK);
    const VeltoTolerance a{1, 120, 1, -40};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 1, -3, &a), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 12), VELTO_RET_OK);

    const auto map = Map();
    // The suffix 12 is the target number. CMC and item L were not set here and are stored all the
    // same, with the defaults the cleared cache received.
    EXPECT_EQ(map.at("STV_101_ParametricCMC12"), "1@1");
    EXPECT_EQ(map.at("STV_101_ParametricDE0012"), "1.5@2@0.5");
    EXPECT_EQ(map.at("STV_200_UpperValueL12"), "1");

    // Without this clear the checks below could be met by values still in the cache.
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 12), VELTO_RET_OK);
    const VeltoTargetPropertyAll p = Loaded();
    EXPECT_STREQ(p.name, "Blue");
    EXPECT_EQ(p.date[0], 2025);
    EXPECT_EQ(p.group_list[0], 3);
    EXPECT_EQ(p.data_attr, 0);
    EXPECT_EQ(std::memcmp(p.uuid, "0123456789abcdef", 16), 0);
    double back[39] = {};
    ASSERT_EQ(VeltoSDK_GetTargetData(no, 1, back), VELTO_RET_OK);
    EXPECT_EQ(back[0], 10.0);
    EXPECT_EQ(back[38], 48.0);
    ASSERT_EQ(VeltoSDK_GetTargetData(no, 0, back), VELTO_RET_OK);
    EXPECT_EQ(back[0], 87.5);
    VeltoParametric f{};
    ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, 0, 2, &f), VELTO_RET_OK);
    EXPECT_EQ(f.factor[0], 1.5);
    EXPECT_EQ(f.factor[2], 0.5);
    // `f` still holds 0.5 in its third factor from the call above, so the zero proves that the
    // call writes that entry too.
    ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, 0, 0, &f), VELTO_RET_OK);
    EXPECT_EQ(f.factor[2], 0.0) << "CMC carries two factors";
    EXPECT_TRUE(Same(TargetTolerance(1, -3), a));
    EXPECT_TRUE(Same(TargetTolerance(0, kItemL), VeltoTolerance{0, 1, 0, 0}));

    // The property alone loads through VeltoSDK_LoadTargetData.
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadTargetData(no, 12), VELTO_RET_OK);
    EXPECT_STREQ(Loaded().name, "Blue");
}

TEST_F(Halvo2Targets, ItemEOfTarget941AndItemE94OfTarget1RoundTripApart) {
    double spectrum[39] = {50.0};
    double gloss[39] = {10.0};
    // Item name plus target number would give "E941" for both E of target 941 and E94 of target 1.
    // The first therefore gets a dash, "E-941". The upper values 941 and 1 differ, so a mix-up
    // would be seen.
    const VeltoTolerance e{1, 941, 1, 9};
    const VeltoTolerance e94{1, 1, 0, 0};
    const struct {
        int target;
        int id;
        VeltoTolerance t;
    } targets[] = {{941, kItemE, e}, {1, kItemE94, e94}};
    // Both targets are saved before either is loaded; if they shared a key, the second save would
    // overwrite the first.
    for (const auto& t : targets) {
        Property(0, "T");
        ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetTargetData(no, 0, gloss), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, t.id, &t.t), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, t.target), VELTO_RET_OK) << t.target;
    }
    const auto map = Map();
    EXPECT_EQ(map.at("STV_200_UpperValueE-941"), "941");
    EXPECT_EQ(map.at("STV_200_LowerValueE-941"), "9");
    EXPECT_EQ(map.at("STV_200_UpperValueE941"), "1") << "item E94 of target 1";

    for (const auto& t : targets) {
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, t.target), VELTO_RET_OK) << t.target;
        EXPECT_TRUE(Same(TargetTolerance(0, t.id), t.t)) << t.target;
        // Looks up the item that was not set for this target: E94 for target 941, E for target 1.
        EXPECT_TRUE(Same(TargetTolerance(0, t.id == kItemE ? kItemE94 : kItemE), VeltoTolerance{0, 1, 0, 0}))
            << t.target << ": the other item keeps the default";
    }
}

TEST_F(Halvo2Targets, ColourInputIsCheckedCachedAndSavedUnderItsKeys) {
    Property(0, "Red");
    // Condition 0 with illuminant 14 and colour space 4. The illuminant comes back as 14 from the
    // cache but is stored one lower.
    const VeltoColorCond cond0{1, 14, 4};
    const VeltoColorCond cond1{0, 0, 4};
    // 300 and -300 are accepted here, while 300.5 is refused further down.
    double lab[39] = {300.0, -300.0, 12.5};
    ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &cond0, lab), VELTO_RET_OK);
    // Colour input changes the attribute to 3; a target given a spectrum reads 0.
    EXPECT_EQ(Loaded().data_attr, 3);
    ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 1, &cond1, lab), VELTO_RET_OK) << "illuminant 0 at condition 1";
    double gloss[39] = {200.0};
    ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, 0, 0, &cond0, gloss), VELTO_RET_OK);

    // Refusals leave the cache as it was.
    const VeltoColorCond ill0{1, 0, 4};
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &ill0, lab), VELTO_RET_BAD_PARAM);
    // Illuminant 5 is valid, so the refusal comes from colour space 1.
    const VeltoColorCond space1{1, 5, 1};
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &space1, lab), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Loaded().data_attr, 3);
    const VeltoColorCond space0{1, 5, 0};
    double over[39] = {300.5, 0.0, 0.0};
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &space0, over), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Loaded().data_attr, 3);
    // 200 was accepted above, so this is just past the upper limit for gloss.
    double overGloss[39] = {200.5};
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 0, 0, &cond0, overGloss), VELTO_RET_BAD_PARAM);
    // Condition indices are 0 and 1, which makes 2 the first one refused.
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 2, &cond0, lab), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, nullptr, lab), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &cond0, nullptr), VELTO_RET_BAD_PARAM);
    // The refused calls carried illuminants 0 and 5 and the value 300.5. Reading 14 and 300 shows
    // that none of them reached the cache.
    VeltoColorCond got{};
    double values[39] = {};
    ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 0, &got, values), VELTO_RET_OK);
    EXPECT_EQ(got.illl, 14);
    EXPECT_EQ(values[0], 300.0);
    ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 0, 0, &got, values), VELTO_RET_OK);
    EXPECT_EQ(values[0], 200.0);

    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 12), VELTO_RET_OK);
    const auto map = Map();
    // The digit after the name is the condition counted from 1, followed by the target number:
    // "112" is condition 1 of target 12, "212" condition 2. Gloss has no condition digit.
    EXPECT_EQ(map.at("STV_4_DispCondObs112"), "1");
    // Illuminant 14 is stored as 13, whereas the 0 at condition 1 stays 0.
    EXPECT_EQ(map.at("STV_4_DispCondIll112"), "13");
    EXPECT_EQ(map.at("STV_4_DispCondObs212"), "0");
    EXPECT_EQ(map.at("STV_4_DispCondIll212"), "0");
    EXPECT_EQ(map.at("STV_4_InputData112"), "300@-300@12.5");
    EXPECT_EQ(map.at("STV_4_Gloss12"), "200");
    EXPECT_EQ(map.count("STV_4_TargetNo12"), 0u) << "the target number is the key's suffix";
}

TEST_F(Halvo2Targets, AGlossOnlyTargetRefusesColourAndColourOnlyRefusesGloss) {
    const VeltoColorCond cond{1, 5, 0};
    double v[39] = {1.0, 2.0, 3.0};
    // Without a cached property there is no measurement mode to check against, so even valid gloss
    // is refused.
    EXPECT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 0, 0, &cond, v), VELTO_RET_BAD_PARAM) << "no property cached";
    // Mode 2 is gloss only, mode 1 further down is colour only. `Property` clears the cache, so
    // the second half starts without the gloss stored here.
    Property(2, "Gloss");
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &cond, v), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 0, 0, &cond, v), VELTO_RET_OK);
    Property(1, "Colour");
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 0, 0, &cond, v), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &cond, v), VELTO_RET_OK);
}

TEST_F(Halvo2Targets, AFreshMapFiltersNoTarget) {
    VeltoTargetList list;
    // A non-zero size shows that the call sets it even when there is nothing to list.
    list.size = 77;
    ASSERT_EQ(VeltoSDK_GetTargetListInFilter(no, &list), VELTO_RET_OK);
    EXPECT_EQ(list.size, 0);
    EXPECT_EQ(VeltoSDK_GetTargetListInFilter(no, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(Halvo2Targets, TheDuplicateCheckRecordsItsRequestAndNeverFindsOne) {
    // The last byte is 255 to show that the bytes are stored as unsigned numbers.
    const std::uint8_t uuid[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 255};
    ASSERT_EQ(VeltoSDK_CheckTargetDuplication(no, 7, uuid), VELTO_RET_OK);
    const auto map = Map();
    EXPECT_EQ(map.at("STV_104_TargetNo"), "7");
    EXPECT_EQ(map.at("STV_104_Uuid"), "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@255");
    EXPECT_EQ(map.at("STV_104_DuplicationNo"), "0");

    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_CheckTargetDuplication(no, 7, nullptr), VELTO_RET_BAD_PARAM);
    // Target numbers start at 1. The next call's 65537 would become 1 if cut to 16 bits (65537 -
    // 65536), so the check has to see the full value.
    EXPECT_EQ(VeltoSDK_CheckTargetDuplication(no, 0, uuid), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_CheckTargetDuplication(no, 65537, uuid), VELTO_RET_BAD_PARAM) << "not narrowed to target 1";
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace halvo2_targets
