// Targets, tolerances and parametric factors of a simulated Halvo, driven
// through the C interface as an application drives them: a target saved,
// loaded back, edited and saved again; protection; tolerance refusals; and
// the tolerance tables of targets 941 and 1, whose plain keys would meet.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "interface/HalvoApiFixture.h"
#include "VeltoSDK.h"
#include "support/ParamNames.h"

namespace {

// The connected simulated Halvo with a new target built through the
// interface.
class OfflineHalvoTargets : public velto::test::HalvoApiTest {
protected:
    // A new spectral target with gloss, started from the defaults.
    void NewSpectralTarget(const char* name) {
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        VeltoTargetProperty p{};
        const int32_t date[6] = {2025, 1, 2, 3, 4, 5};
        std::memcpy(p.date, date, sizeof date);
        p.group_list[0] = 4;
        p.warning_level = 60;
        std::strcpy(p.name, name);
        ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), VELTO_RET_OK);
        double spectrum[39];
        for (int i = 0; i < 39; ++i) spectrum[i] = 30.0 + 0.5 * i;
        ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum), VELTO_RET_OK);
        double gloss[39] = {80.0};
        ASSERT_EQ(VeltoSDK_SetTargetData(no, 0, gloss), VELTO_RET_OK);
    }
};

TEST_F(OfflineHalvoTargets, SaveLoadEditSaveReload) {
    NewSpectralTarget("Target twelve");
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 12), VELTO_RET_OK);

    VeltoTargetList list{};
    ASSERT_EQ(VeltoSDK_GetSavedTargetList(no, &list), VELTO_RET_OK);
    ASSERT_EQ(list.size, 1);
    EXPECT_EQ(list.data[0], 12);

    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    VeltoTargetProperty p{};
    EXPECT_EQ(VeltoSDK_GetTargetProperty(no, &p), VELTO_RET_NO_DATA);
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 12), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &p), VELTO_RET_OK);
    EXPECT_STREQ(p.name, "Target twelve");
    EXPECT_EQ(p.date[0], 2025);
    EXPECT_EQ(p.date[5], 5);
    EXPECT_EQ(p.group_list[0], 4);
    EXPECT_EQ(p.warning_level, 60);
    EXPECT_EQ(p.meas_type, -1);
    double spectrum[39] = {};
    ASSERT_EQ(VeltoSDK_GetTargetData(no, 1, spectrum), VELTO_RET_OK);
    EXPECT_DOUBLE_EQ(spectrum[38], 30.0 + 0.5 * 38);

    // the defaults came with the cleared target
    VeltoTolerance t{};
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 1, -5, &t), VELTO_RET_OK);
    EXPECT_EQ(t.upper_value, 1);
    VeltoParametric f{};
    ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, 0, 1, &f), VELTO_RET_OK);
    EXPECT_DOUBLE_EQ(f.factor[2], 1.0);

    const VeltoTolerance h{1, 250, 1, -250};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 1, -5, &h), VELTO_RET_OK);
    const VeltoTolerance e{1, 2000, 0, 0};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -22, &e), VELTO_RET_OK);
    const VeltoParametric cmc{{2.0, 1.5, 0.0}};
    ASSERT_EQ(VeltoSDK_SetParametricForTarget(no, 0, 0, &cmc), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 12), VELTO_RET_OK);

    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 12), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 1, -5, &t), VELTO_RET_OK);
    EXPECT_EQ(t.upper_enable, 1);
    EXPECT_EQ(t.upper_value, 250);
    EXPECT_EQ(t.lower_enable, 1);
    EXPECT_EQ(t.lower_value, -250);
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 0, -22, &t), VELTO_RET_OK);
    EXPECT_EQ(t.upper_value, 2000);
    ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, 0, 0, &f), VELTO_RET_OK);
    EXPECT_DOUBLE_EQ(f.factor[0], 2.0);
    EXPECT_DOUBLE_EQ(f.factor[1], 1.5);
    EXPECT_DOUBLE_EQ(f.factor[2], 0.0);

    const auto map = Map();
    EXPECT_EQ(map.at("STV_102_UpperValueH_212"), "250");
    EXPECT_EQ(map.at("STV_101_ParametricCMC12"), "2@1.5");
}

TEST_F(OfflineHalvoTargets, ProtectedTargetsAreNeitherDeletedNorOverwritten) {
    NewSpectralTarget("Kept");
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 12), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetProtect(no, 1), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_DeleteTargetData(no, 12), VELTO_RET_DATA_PROTECTED);
    EXPECT_EQ(VeltoSDK_DeleteAllTargetData(no), VELTO_RET_DATA_PROTECTED);
    NewSpectralTarget("Other");
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 12), VELTO_RET_DATA_PROTECTED);
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 13), VELTO_RET_OK);  // a free number is no overwrite
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 12), VELTO_RET_OK);
    VeltoTargetProperty p{};
    ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &p), VELTO_RET_OK);
    EXPECT_STREQ(p.name, "Kept");

    ASSERT_EQ(VeltoSDK_SetTargetProtect(no, 0), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_DeleteTargetData(no, 12), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 12), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_DeleteTargetData(no, 65537), VELTO_RET_BAD_PARAM);  // not target 1
}

struct Refusal {
    const char* name;  // the item's, then what is refused
    int32_t type, set, id;
    VeltoTolerance t;
};

class ToleranceRefusal : public OfflineHalvoTargets, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ToleranceRefusal, Returns25AndChangesNothing) {
    const Refusal& r = GetParam();
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, r.type, r.set, r.id, &r.t), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetTolerance(no, r.type, r.set, r.id, &r.t), VELTO_RET_BAD_PARAM);
    if (r.type == 0 && (r.set == 0 || r.set == 1) && r.id >= -26 && r.id <= -1) {
        VeltoTolerance t{};
        ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, r.set, r.id, &t), VELTO_RET_OK);
        EXPECT_EQ(t.upper_value, 1);
        ASSERT_EQ(VeltoSDK_GetTolerance(no, 0, r.set, r.id, &t), VELTO_RET_OK);
        EXPECT_EQ(t.upper_value, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, ToleranceRefusal,
                         ::testing::Values(Refusal{"L_UpperAbove2000", 0, 0, -1, {1, 2001, 0, 0}},
                                           Refusal{"L_LowerBelowMinus2000InSet1", 0, 1, -1, {0, 0, 1, -2001}},
                                           Refusal{"E_LowerBelowZero", 0, 0, -22, {1, 5, 1, -1}},
                                           Refusal{"MI_UpperBelowZeroInSet1", 0, 1, -21, {0, -1, 0, 0}},
                                           Refusal{"B_UpperEnableTwo", 0, 0, -3, {2, 1, 0, 0}},
                                           Refusal{"B_EqualLimitsBothOn", 0, 0, -3, {1, 10, 1, 10}},
                                           Refusal{"B_UpperBeyond16Bits", 0, 0, -3, {0, 70000, 0, 0}},
                                           Refusal{"B_InSet2", 0, 2, -3, {0, 1, 0, 0}},
                                           Refusal{"UnknownItemMinus27", 0, 0, -27, {0, 1, 0, 0}},
                                           Refusal{"UnknownItem0", 0, 0, 0, {0, 1, 0, 0}},
                                           Refusal{"B_OfType1", 1, 0, -3, {0, 1, 0, 0}}),
                         velto::test::CaseName{});

TEST_F(OfflineHalvoTargets, FactorRefusals) {
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    for (double bad : {0.005, 0.0095, 9.991, 10.0}) {
        const VeltoParametric p{{bad, 1.0, 1.0}};
        EXPECT_EQ(VeltoSDK_SetParametric(no, 0, 1, &p), VELTO_RET_BAD_PARAM) << bad;
        EXPECT_EQ(VeltoSDK_SetParametricForTarget(no, 0, 1, &p), VELTO_RET_BAD_PARAM) << bad;
    }
    VeltoParametric got{};
    ASSERT_EQ(VeltoSDK_GetParametric(no, 0, 1, &got), VELTO_RET_OK);
    EXPECT_DOUBLE_EQ(got.factor[0], 1.0);
}

TEST_F(OfflineHalvoTargets, ItemEOfTarget941AndItemE94OfTarget1BothSurvive) {
    NewSpectralTarget("Nine four one");
    const VeltoTolerance e941{1, 941, 1, 41};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -22, &e941), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 941), VELTO_RET_OK);

    NewSpectralTarget("One");
    const VeltoTolerance e94{1, 1, 0, 0};
    ASSERT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, 0, -24, &e94), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 1), VELTO_RET_OK);

    VeltoTolerance t{};
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 941), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 0, -22, &t), VELTO_RET_OK);
    EXPECT_EQ(t.upper_value, 941);
    EXPECT_EQ(t.lower_value, 41);
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 0, -24, &t), VELTO_RET_OK);
    EXPECT_EQ(t.upper_value, 1);
    EXPECT_EQ(t.upper_enable, 0);

    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 0, -24, &t), VELTO_RET_OK);
    EXPECT_EQ(t.upper_enable, 1);
    EXPECT_EQ(t.upper_value, 1);
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 0, -22, &t), VELTO_RET_OK);
    EXPECT_EQ(t.upper_enable, 0);

    const auto map = Map();
    EXPECT_EQ(map.at("STV_102_UpperValueE-941"), "941");
    EXPECT_EQ(map.at("STV_102_UpperValueE941"), "1");
    EXPECT_EQ(map.at("STV_102_UpperEnableE941"), "1");
}

TEST_F(OfflineHalvoTargets, DefaultsEditedAndSavedFeedTheNextClearedTarget) {
    EXPECT_EQ(VeltoSDK_GetTolerance(no, 0, 0, -1, nullptr), VELTO_RET_BAD_PARAM);
    VeltoTolerance t{};
    EXPECT_EQ(VeltoSDK_GetTolerance(no, 0, 0, -1, &t), VELTO_RET_NO_DATA);
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    const VeltoTolerance l{1, 300, 0, 0};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 1, -1, &l), VELTO_RET_OK);
    const VeltoParametric de00{{1.0, 2.0, 3.0}};
    ASSERT_EQ(VeltoSDK_SetParametric(no, 0, 2, &de00), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    const auto map = Map();
    EXPECT_EQ(map.at("LMT_10_UpperValue1"), "300");
    EXPECT_EQ(map.at("LMT_3_Parametric"), "1@2@3");

    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 1, -1, &t), VELTO_RET_OK);
    EXPECT_EQ(t.upper_value, 300);
    VeltoParametric f{};
    ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, 0, 2, &f), VELTO_RET_OK);
    EXPECT_DOUBLE_EQ(f.factor[2], 3.0);
}

}  // namespace
