// Stored samples of a simulated Halvo of protocol version 3 through the
// exported functions: the keys of both save roads, a sample read back
// whole, and the stored values a load refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Halvo3SampleApi : public velto::test::HalvoApiTest {
protected:
    Halvo3SampleApi() : HalvoApiTest("Halvo_3") {}

    static VeltoSamplePropertyAll Record() {
        VeltoSamplePropertyAll p{};
        const int date[6] = {2029, 7, 8, 9, 10, 11};
        std::memcpy(p.date, date, sizeof date);
        p.meas_mode = 0;
        p.meas_area = 1;
        p.warning = 6;
        p.diagnosis = 1;
        p.relation_target = 12;
        p.traceability_attr = 1;
        p.traceability_cal = 1;
        p.traceability_cal_table = 1;
        p.traceability_gcal_table = -1;
        p.step_num = 3;
        std::strcpy(p.job_name, "Morning round");
        std::memcpy(p.job_id, "0123456789ABCDEF", 16);
        std::memcpy(p.uuid, "sample-identity!", 16);
        std::strcpy(p.name, "Sage");
        return p;
    }
    void CacheData() {
        double spectrum[39];
        for (int i = 0; i < 39; ++i) spectrum[i] = 2.5 + i;
        const double gloss[39] = {77.25};
        ASSERT_EQ(VeltoSDK_SetSampleData(no, 1, spectrum), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetSampleData(no, 0, gloss), VELTO_RET_OK);
    }
    // Keys that begin with prefix and end with the sample number suffix.
    int Count(const std::map<std::string, std::string>& map, const std::string& prefix, const std::string& suffix) {
        int n = 0;
        for (const auto& [key, value] : map)
            if (key.rfind(prefix, 0) == 0 && key.size() > suffix.size() &&
                key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
                ++n;
        return n;
    }
    VeltoSamplePropertyAll Held() {
        VeltoSamplePropertyAll p{};
        EXPECT_EQ(VeltoSDK_GetSamplePropertyAll(no, &p), VELTO_RET_OK);
        return p;
    }
    void SaveRecord(int n) {
        const VeltoSamplePropertyAll p = Record();
        ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &p), VELTO_RET_OK);
        ASSERT_NO_FATAL_FAILURE(CacheData());
        ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, n), VELTO_RET_OK);
    }
};

TEST_F(Halvo3SampleApi, AWholeRecordIsKeptUnderItsThreeKeyFamiliesAndLoadsBack) {
    SaveRecord(7);
    const auto map = Map();
    EXPECT_EQ(Count(map, "VAL_15_", "7"), 23);
    EXPECT_EQ(Count(map, "VAL_10_", "7"), 14);
    EXPECT_EQ(Count(map, "VAL_12_", "7"), 3);
    EXPECT_EQ(map.at("VAL_12_StepNum7"), "3");
    EXPECT_EQ(map.at("VAL_15_TraceabilityGcalTable7"), "-1");
    EXPECT_EQ(map.at("VAL_15_Year7"), "29");

    ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 7), VELTO_RET_OK);
    const VeltoSamplePropertyAll given = Record();
    const VeltoSamplePropertyAll p = Held();
    EXPECT_EQ(std::memcmp(p.date, given.date, sizeof p.date), 0) << "the year as 2000 plus the stored byte";
    EXPECT_EQ(p.meas_mode, 0);
    EXPECT_EQ(p.meas_area, 1);
    EXPECT_EQ(p.warning, 6);
    EXPECT_EQ(p.diagnosis, 1);
    EXPECT_EQ(p.relation_target, 12);
    EXPECT_EQ(p.traceability_attr, 1);
    EXPECT_EQ(p.traceability_cal, 1);
    EXPECT_EQ(p.traceability_cal_table, 1);
    EXPECT_EQ(p.traceability_gcal_table, -1);
    EXPECT_EQ(p.step_num, 3);
    EXPECT_STREQ(p.job_name, "Morning round");
    EXPECT_EQ(std::memcmp(p.job_id, given.job_id, 16), 0);
    EXPECT_EQ(std::memcmp(p.uuid, given.uuid, 16), 0);
    EXPECT_STREQ(p.name, "Sage");
    EXPECT_EQ(p.data_attr, 0);
    EXPECT_EQ(p.meas_type, -1);
    EXPECT_EQ(p.meas_angle, -1) << "byte 36";
    EXPECT_EQ(p.meas_ldirection, 0) << "byte 40";
    EXPECT_EQ(p.meas_scie, -1);
    EXPECT_EQ(p.meas_uv, -1);
    double values[39] = {};
    ASSERT_EQ(VeltoSDK_GetSampleData(no, 1, values), VELTO_RET_OK);
    EXPECT_EQ(values[38], 40.5);
    float values32[39] = {};
    ASSERT_EQ(VeltoSDK_GetSampleData32(no, 0, values32), VELTO_RET_OK);
    EXPECT_EQ(values32[0], 77.25f);

    // Loaded without the application's record: saved as header, data and
    // job link, with the placeholder identifier.
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 8), VELTO_RET_OK);
    const auto again = Map();
    EXPECT_EQ(again.at("VAL_15_Uuid8"), again.at("VAL_10_Uuid8"));
    EXPECT_EQ(again.count("VAL_15_TraceabilityAttr8"), 0u);
    EXPECT_EQ(again.at("VAL_12_StepNum8"), "3");
    EXPECT_EQ(again.at("VAL_12_JobID8"), again.at("VAL_15_JobID7"));
    ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 8), VELTO_RET_OK);
    EXPECT_EQ(std::memcmp(Held().uuid, "uuid            ", 16), 0);
}

TEST_F(Halvo3SampleApi, TheShortFormWritesTheHeaderAloneWithoutJobLinkOrTraceability) {
    VeltoSampleProperty s{};
    const int date[6] = {2030, 1, 2, 3, 4, 5};
    std::memcpy(s.date, date, sizeof date);
    s.relation_target = 2600;
    std::strcpy(s.name, "Short");
    ASSERT_EQ(VeltoSDK_SetSampleProperty(no, &s), VELTO_RET_OK);
    ASSERT_NO_FATAL_FAILURE(CacheData());
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 2), VELTO_RET_OK);
    const auto map = Map();
    EXPECT_EQ(Count(map, "VAL_10_", "2"), 14);
    EXPECT_EQ(Count(map, "VAL_15_", "2"), 14);
    EXPECT_EQ(Count(map, "VAL_12_", "2"), 0);
    EXPECT_EQ(Count(map, "VAL_15_Traceability", "2"), 0);
    EXPECT_EQ(map.at("VAL_15_LinkTargetNo2"), "2600");

    VeltoSamplePropertyAll p = Record();
    std::strcpy(p.name, "0123456789012345678901234567890");
    EXPECT_EQ(VeltoSDK_SetSamplePropertyAll(no, &p), 25) << "31 characters";
    p = Record();
    p.date[1] = 257;
    EXPECT_EQ(VeltoSDK_SetSamplePropertyAll(no, &p), 25) << "month 257, the whole value";
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 65537), 25);
}

TEST_F(Halvo3SampleApi, ADefaultMapHoldsNoSample) {
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 1), 25) << "no \"VAL_10_LinkTargetNo1\"";
    VeltoSamplePropertyAll p{};
    EXPECT_EQ(VeltoSDK_GetSamplePropertyAll(no, &p), 45) << "nothing loaded";
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Halvo3SampleApi, ARefusedStoredValueLeavesTheHeldRecord) {
    SaveRecord(7);
    const struct {
        const char* key;
        const char* value;
        int code;
    } cases[] = {
        {"VAL_15_Month7", "0", 25},
        {"VAL_15_Month7", "13", 25},
        {"VAL_15_Month7", "abc", 25},
        {"VAL_15_Date7", "32", 25},
        {"VAL_15_MeasCondType7", "1", 25},
        {"VAL_15_MeasCondMode7", "3", 25},
        {"VAL_15_MeasCondArea7", "2", 25},
        {"VAL_15_DiagnosisInfo7", "64", 25},
        {"VAL_15_LinkTargetNo7", "2601", 25},
        {"VAL_15_StepNum7", "20", 25},
        {"VAL_15_JobName7", "abcdefghijklmnopqrstu", 25},
        {"VAL_15_Uuid7", "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15", 25},
        {"VAL_15_TraceabilityGcalTable7", "2", 25},
        {"VAL_15_LinkTargetNo7", "0", 0},
        {"VAL_15_LinkTargetNo7", "2600", 0},
        {"VAL_15_StepNum7", "19", 0},
        {"VAL_15_TraceabilityGcalTable7", "-1", 0},
    };
    const auto stored = Map();
    for (const auto& c : cases) {
        VeltoSamplePropertyAll other = Record();
        std::strcpy(other.name, "Held");
        ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &other), VELTO_RET_OK);
        SetMapValue(c.key, c.value);
        EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 7), c.code) << c.key << " " << c.value;
        const VeltoSamplePropertyAll held = Held();
        if (c.code != 0) {
            EXPECT_STREQ(held.name, "Held") << c.key << " " << c.value;
        } else {
            EXPECT_STREQ(held.name, "Sage") << c.key << " " << c.value;
        }
        SetMapValue(c.key, stored.at(c.key));
    }
    SetMapValue("VAL_15_StepNum7", "19");
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 7), VELTO_RET_OK);
    EXPECT_EQ(Held().step_num, 19);
}

}  // namespace
