// Simulated Lodrix instruments of protocol versions 1 and 2 through the
// exported functions: the sample round trip with and without a job link,
// the sample refusals that leave the simulated instrument unchanged, the
// custom index through each version's table and the map values its
// responder refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "support/ParamNames.h"

namespace {

class LodrixRecordsOffline : public velto::test::HalvoApiTest, public ::testing::WithParamInterface<int> {
protected:
    LodrixRecordsOffline() : HalvoApiTest("Lodrix_" + std::to_string(GetParam())) {}

    bool Version2() const { return GetParam() == 2; }
    static VeltoSamplePropertyAll Sample(int step) {
        VeltoSamplePropertyAll r{};
        const int date[6] = {2031, 2, 3, 4, 5, 6};
        std::memcpy(r.date, date, sizeof date);
        r.meas_mode = 1;
        r.meas_scie = 2;
        r.relation_target = 7;
        r.step_num = step;
        std::strcpy(r.job_name, "J1");
        std::strcpy(r.name, "Sample");
        return r;
    }
    int Cache(const VeltoSamplePropertyAll& r, std::initializer_list<int> types = {1, 2}) {
        const int code = VeltoSDK_SetSamplePropertyAll(no, &r);
        for (int type : types) EXPECT_EQ(VeltoSDK_SetSampleData(no, type, spectrum.data()), VELTO_RET_OK);
        return code;
    }
    bool HasKeyStarting(const std::string& prefix) {
        for (const auto& [key, value] : Map())
            if (key.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::vector<double> spectrum = std::vector<double>(39, 12.5);
};

INSTANTIATE_TEST_SUITE_P(Versions, LodrixRecordsOffline, ::testing::Values(1, 2), velto::test::CaseName{"Version"});

TEST_P(LodrixRecordsOffline, WholeTargetRoundTrip) {
    if (Version2()) GTEST_SKIP() << "the protocol-2 tolerance step needs the whiteness and tint tables";
    VeltoTargetProperty p{};
    const int date[6] = {2030, 1, 2, 3, 4, 5};
    std::memcpy(p.date, date, sizeof date);
    p.meas_mode = 1;
    p.meas_scie = 2;
    p.warning_level = 30;
    std::strcpy(p.name, "Target");
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);  // the target's factors start as the defaults
    ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 2, spectrum.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 5), VELTO_RET_OK);
    EXPECT_EQ(MapValue("STV_2_DataName5").substr(0, 6), "Target");
    EXPECT_EQ(MapValue("STV_8_WarningLevel5"), "30");
    EXPECT_EQ(MapValue("STV_101_ParametricCMC50-"), "1@1");
    EXPECT_EQ(MapValue("STV_101_ParametricDE0051-"), "1@1@1");

    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 5), VELTO_RET_OK);
    VeltoTargetPropertyAll back{};
    ASSERT_EQ(VeltoSDK_GetTargetPropertyAll(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.warning_level, 30);
    EXPECT_EQ(back.meas_scie, 2);
    std::vector<double> out(39);
    ASSERT_EQ(VeltoSDK_GetTargetData(no, 2, out.data()), VELTO_RET_OK);
    EXPECT_EQ(out, spectrum);
    EXPECT_EQ(VeltoSDK_LoadTargetInfo(no, 6), VELTO_RET_NO_DATA);
}

TEST_P(LodrixRecordsOffline, SampleRoundTripWithAndWithoutJobLink) {
    ASSERT_EQ(Cache(Sample(-1)), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 12), VELTO_RET_OK);
    EXPECT_EQ(MapValue("VAL_10_LinkTargetNo12"), "7");
    EXPECT_EQ(MapValue("VAL_10_MeasCondMode12"), "0");
    EXPECT_FALSE(HasKeyStarting("VAL_12_"));

    ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 12), VELTO_RET_OK);
    VeltoSamplePropertyAll back{};
    ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.step_num, -1);
    EXPECT_EQ(back.meas_mode, 1);
    EXPECT_EQ(back.relation_target, 7);
    EXPECT_STREQ(back.name, "Sample");
    std::vector<double> out(39, -1.0);
    ASSERT_EQ(VeltoSDK_GetSampleData(no, 2, out.data()), VELTO_RET_OK);
    EXPECT_EQ(out, spectrum);

    auto linked = Sample(3);
    linked.meas_uv = Version2() ? 3 : 1;
    ASSERT_EQ(Cache(linked), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 13), VELTO_RET_OK);
    EXPECT_EQ(MapValue("VAL_12_StepNum13"), "3");
    EXPECT_EQ(MapValue("VAL_10_MeasCondUV13"), Version2() ? "2" : "1");
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 13), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.step_num, 3);
    EXPECT_EQ(back.meas_uv, linked.meas_uv);
    EXPECT_STREQ(back.job_name, "J1");

    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 0), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 5101), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 14), VELTO_RET_NO_DATA);
}

TEST_P(LodrixRecordsOffline, RefusedSamplesWriteNothing) {
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 1), VELTO_RET_BAD_PARAM);  // nothing cached since connect
    ASSERT_EQ(Cache(Sample(-1), {1}), VELTO_RET_OK);                 // both components, type 2 missing
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    struct Case {
        const char* what;
        void (*edit)(VeltoSamplePropertyAll&);
    };
    const Case cases[] = {
        {"mode 3 with both components", [](VeltoSamplePropertyAll& r) { r.meas_mode = 3; }},
        {"31-character name", [](VeltoSamplePropertyAll& r) { std::memset(r.name, 'n', 31); }},
        {"no related target", [](VeltoSamplePropertyAll& r) { r.relation_target = 0; }},
        {"job step 20", [](VeltoSamplePropertyAll& r) { r.step_num = 20; }},
        {"meas_uv 2", [](VeltoSamplePropertyAll& r) { r.meas_uv = 2; }},
        {"mode 0", [](VeltoSamplePropertyAll& r) { r.meas_mode = 0; }},
    };
    for (const Case& c : cases) {
        auto r = Sample(-1);
        c.edit(r);
        EXPECT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_BAD_PARAM) << c.what;
    }
    auto uv3 = Sample(-1);
    uv3.meas_uv = 3;
    EXPECT_EQ(VeltoSDK_SetSamplePropertyAll(no, &uv3), Version2() ? VELTO_RET_OK : VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
}

TEST_P(LodrixRecordsOffline, CustomIndexThroughTheVersionTable) {
    EXPECT_EQ(VeltoSDK_SetCustomIndex(no, 5, 23), VELTO_RET_BAD_PARAM);
    ASSERT_EQ(VeltoSDK_SetCustomIndex(no, 5, 30), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDP_0_Custom6"), "23");
    int value = 0;
    ASSERT_EQ(VeltoSDK_GetCustomIndex(no, 5, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 30);

    SetMapValue("CDP_0_Custom2", "-20");
    ASSERT_EQ(VeltoSDK_GetCustomIndex(no, 1, &value), VELTO_RET_OK);
    EXPECT_EQ(value, -21);

    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetCustomIndex(no, 5, 32), Version2() ? VELTO_RET_OK : VELTO_RET_BAD_PARAM);
    if (Version2()) {
        EXPECT_EQ(MapValue("CDP_0_Custom6"), "31");
    } else {
        EXPECT_EQ(Snapshot(), before);
    }

    // The responder takes only the version's codes (strictly read).
    SetMapValue("CDP_0_Custom3", "30");
    EXPECT_EQ(VeltoSDK_GetCustomIndex(no, 0, &value), Version2() ? VELTO_RET_OK : VELTO_RET_BAD_PARAM);
    SetMapValue("CDP_0_Custom3", "-34");
    EXPECT_EQ(VeltoSDK_GetCustomIndex(no, 0, &value), VELTO_RET_BAD_PARAM);
    SetMapValue("CDP_0_Custom3", "4x");
    EXPECT_EQ(VeltoSDK_GetCustomIndex(no, 0, &value), VELTO_RET_BAD_PARAM);
}

}  // namespace
