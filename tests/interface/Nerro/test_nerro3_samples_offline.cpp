// A simulated Nerro of protocol version 3 through the exported functions:
// samples with job link and traceability (VALS_15, or VALS_10 and VALS_12)
// and the custom index over the 74-row protocol-3 table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Nerro3Samples : public velto::test::HalvoApiTest {
protected:
    Nerro3Samples() : HalvoApiTest("Nerro_3") {}

    static VeltoSamplePropertyAll Sample(int uv, int step) {
        VeltoSamplePropertyAll r{};
        const int date[6] = {2031, 2, 3, 4, 5, 6};
        std::memcpy(r.date, date, sizeof date);
        r.meas_scie = 0;
        r.meas_uv = uv;
        r.relation_target = 1100;
        r.step_num = step;
        r.traceability_gcal_table = -1;
        r.traceability_uvcal_table = 4;
        std::strcpy(r.job_name, "Job");
        std::strcpy(r.name, "S");
        for (int i = 0; i < 16; ++i) r.job_id[i] = static_cast<char>(i);
        return r;
    }
    void CacheSample(const VeltoSamplePropertyAll& r, std::initializer_list<int> types) {
        ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_OK);
        for (int type : types) ASSERT_EQ(VeltoSDK_SetSampleData(no, type, spectrum.data()), VELTO_RET_OK);
    }
    bool HasKeyStarting(const std::string& prefix) {
        for (const auto& [key, value] : Map())
            if (key.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::vector<double> spectrum = std::vector<double>(39, 12.5);
};

TEST_F(Nerro3Samples, RecordWithIdentifierIsWrittenWholeAndLoadsBack) {
    CacheSample(Sample(7, 3), {0, 5, 6});
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 5), VELTO_RET_OK);
    EXPECT_EQ(MapValue("VAL_15_MeasCondUV5"), "3");
    EXPECT_EQ(MapValue("VAL_15_TraceabilityGcalTable5"), "-1");
    EXPECT_EQ(MapValue("VAL_10_MeasCondUV5"), "3");
    EXPECT_EQ(MapValue("VAL_10_LinkTargetNo5"), "1100");
    EXPECT_EQ(MapValue("VAL_12_StepNum5"), "3");
    EXPECT_EQ(MapValue("VAL_12_JobID5"), "0@1@2@3@4@5@6@7@8@9@10@11@12@13@14@15");
    EXPECT_EQ(MapValue("VAL_12_JobName5").substr(0, 3), "Job");

    ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 5), VELTO_RET_OK);
    VeltoSamplePropertyAll back{};
    ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.meas_uv, 7);
    EXPECT_EQ(back.step_num, 3);
    EXPECT_EQ(back.relation_target, 1100);
    EXPECT_EQ(back.traceability_gcal_table, -1);
    EXPECT_EQ(back.traceability_uvcal_table, 4);
    EXPECT_STREQ(back.job_name, "Job");
    std::vector<double> data(39, -1.0);
    ASSERT_EQ(VeltoSDK_GetSampleData(no, 5, data.data()), VELTO_RET_OK);
    EXPECT_DOUBLE_EQ(data[10], 12.5);

    // The loaded record saved without its identifier: header under both
    // key sets, the job link after the data.
    VeltoSampleProperty plain{};
    ASSERT_EQ(VeltoSDK_GetSampleProperty(no, &plain), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetSampleProperty(no, &plain), VELTO_RET_OK);
    for (int type : {0, 5, 6}) ASSERT_EQ(VeltoSDK_SetSampleData(no, type, spectrum.data()), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 6), VELTO_RET_OK);
    EXPECT_EQ(MapValue("VAL_10_MeasCondUV6"), "3");
    EXPECT_EQ(MapValue("VAL_15_MeasCondUV6"), "3");
    EXPECT_FALSE(HasKeyStarting("VAL_12_StepNum6")) << "the short form names no job step";
    EXPECT_FALSE(HasKeyStarting("VAL_15_TraceabilityCal6"));
}

TEST_F(Nerro3Samples, RefusedSavesAndLoadsWriteNothing) {
    const std::string fresh = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 1), VELTO_RET_BAD_PARAM) << "no sample cached";
    CacheSample(Sample(0, -1), {0});
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 8), VELTO_RET_BAD_PARAM) << "type 1 missing";
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 0), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 5101), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), fresh);
    ASSERT_EQ(VeltoSDK_SetSampleData(no, 1, spectrum.data()), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 5101), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), fresh);

    struct Case {
        int VeltoSamplePropertyAll::*field;
        int value;
    };
    const Case refused[] = {
        {&VeltoSamplePropertyAll::traceability_cal, 2},
        {&VeltoSamplePropertyAll::traceability_gcal_table, 2},
        {&VeltoSamplePropertyAll::traceability_uvcal_table, 16},
        {&VeltoSamplePropertyAll::relation_target, 1101},
        {&VeltoSamplePropertyAll::step_num, 20},
    };
    for (const Case& c : refused) {
        VeltoSamplePropertyAll r = Sample(0, 1);
        r.*c.field = c.value;
        EXPECT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_BAD_PARAM) << c.value;
    }
    VeltoSamplePropertyAll pair = Sample(7, 1);
    pair.meas_scie = 2;
    EXPECT_EQ(VeltoSDK_SetSamplePropertyAll(no, &pair), VELTO_RET_BAD_PARAM) << "UV pair with SCI and SCE";
}

TEST_F(Nerro3Samples, CustomIndexThroughTheProtocolThreeTable) {
    ASSERT_EQ(VeltoSDK_SetCustomIndex(no, 2, 31), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDP_0_Custom3"), "30");
    ASSERT_EQ(VeltoSDK_SetCustomIndex(no, 5, -42), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDP_0_Custom6"), "-42");
    int value = 0;
    ASSERT_EQ(VeltoSDK_GetCustomIndex(no, 2, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 31);
    ASSERT_EQ(VeltoSDK_GetCustomIndex(no, 5, &value), VELTO_RET_OK);
    EXPECT_EQ(value, -42);

    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetCustomIndex(no, 2, 30), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetCustomIndex(no, 2, -43), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
    SetMapValue("CDP_0_Custom1", "-43");
    EXPECT_EQ(VeltoSDK_GetCustomIndex(no, 0, &value), VELTO_RET_BAD_PARAM);
    SetMapValue("CDP_0_Custom1", "-42");
    ASSERT_EQ(VeltoSDK_GetCustomIndex(no, 0, &value), VELTO_RET_OK);
    EXPECT_EQ(value, -42);
}

}  // namespace
