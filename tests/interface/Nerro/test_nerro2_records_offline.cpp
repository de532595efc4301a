// A simulated Nerro of protocol version 2 through the exported functions:
// samples and the custom index over the protocol-2 record commands (UV
// codes 0..2 standing for meas_uv 0, 1, 3; custom codes -34..31).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Nerro2Records : public velto::test::HalvoApiTest {
protected:
    Nerro2Records() : HalvoApiTest("Nerro_2") {}

    static VeltoSamplePropertyAll Sample(int uv, int step) {
        VeltoSamplePropertyAll r{};
        const int date[6] = {2031, 2, 3, 4, 5, 6};
        std::memcpy(r.date, date, sizeof date);
        r.meas_scie = 2;
        r.meas_uv = uv;
        r.relation_target = 7;
        r.step_num = step;
        std::strcpy(r.job_name, "J1");
        std::strcpy(r.name, "Sample");
        return r;
    }
    void CacheSample(const VeltoSamplePropertyAll& r, bool withSpectra = true) {
        ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_OK);
        std::vector<double> gloss(39, 0.0);
        gloss[0] = 20.0;
        ASSERT_EQ(VeltoSDK_SetSampleData(no, 0, gloss.data()), VELTO_RET_OK);
        if (withSpectra) {
            ASSERT_EQ(VeltoSDK_SetSampleData(no, 1, spectrum.data()), VELTO_RET_OK);
            ASSERT_EQ(VeltoSDK_SetSampleData(no, 2, spectrum.data()), VELTO_RET_OK);
        }
    }
    bool HasKeyStarting(const std::string& prefix) {
        for (const auto& [key, value] : Map())
            if (key.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::vector<double> spectrum = std::vector<double>(39, 12.5);
};

TEST_F(Nerro2Records, SampleJobLinkIsWrittenOnlyForAStep) {
    CacheSample(Sample(3, -1));
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 5), VELTO_RET_OK);
    EXPECT_EQ(MapValue("VAL_10_MeasCondUV5"), "2");
    EXPECT_FALSE(HasKeyStarting("VAL_12_"));
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 5), VELTO_RET_OK);
    VeltoSamplePropertyAll back{};
    ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.step_num, -1);
    EXPECT_EQ(back.meas_uv, 3);

    CacheSample(Sample(0, 0));
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 6), VELTO_RET_OK);
    EXPECT_EQ(MapValue("VAL_12_StepNum6"), "0");
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 6), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.step_num, 0);
    EXPECT_STREQ(back.job_name, "J1");

    ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 7), VELTO_RET_BAD_PARAM);
    auto two = Sample(2, -1);
    EXPECT_EQ(VeltoSDK_SetSamplePropertyAll(no, &two), VELTO_RET_BAD_PARAM);
}

TEST_F(Nerro2Records, SampleLackingItsSpectraIsRefusedBeforeTheHeader) {
    CacheSample(Sample(0, -1), false);
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 8), VELTO_RET_BAD_PARAM);
    EXPECT_FALSE(HasKeyStarting("VAL_10_"));
}

TEST_F(Nerro2Records, CustomIndexThroughTheProtocolTwoTable) {
    ASSERT_EQ(VeltoSDK_SetCustomIndex(no, 2, 31), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDP_0_Custom3"), "30");
    int value = 0;
    ASSERT_EQ(VeltoSDK_GetCustomIndex(no, 2, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 31);
    ASSERT_EQ(VeltoSDK_SetCustomIndex(no, 4, 32), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDP_0_Custom5"), "31");
    ASSERT_EQ(VeltoSDK_SetCustomIndex(no, 5, -34), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDP_0_Custom6"), "-34");

    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetCustomIndex(no, 2, 30), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetCustomIndex(no, 2, -35), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
    SetMapValue("CDP_0_Custom1", "32");
    EXPECT_EQ(VeltoSDK_GetCustomIndex(no, 0, &value), VELTO_RET_BAD_PARAM);
}

}  // namespace
