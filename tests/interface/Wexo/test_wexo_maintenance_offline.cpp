// A simulated protocol-1 Wexo driven through the exported C functions:
// support memos, the diagnosis record, the colour lamp check and the usage
// metrics, with the offline readers of their keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "interface/HalvoApiFixture.h"
#include "VeltoSDK.h"

namespace {

class WexoMaintenanceApi : public velto::test::HalvoApiTest {
protected:
    WexoMaintenanceApi() : HalvoApiTest("Wexo_1") {}
};

VeltoSupportMemo Memo(const char* date, const char* place, const char* text) {
    VeltoSupportMemo memo{};
    std::memcpy(memo.date, date, std::min<std::size_t>(std::strlen(date), sizeof memo.date));
    std::memcpy(memo.place, place, std::min<std::size_t>(std::strlen(place), sizeof memo.place));
    std::memcpy(memo.memo, text, std::min<std::size_t>(std::strlen(text), sizeof memo.memo));
    return memo;
}

// ------------------------------------------------------------ support memo

TEST_F(WexoMaintenanceApi, SupportMemoRoundTrip) {
    VeltoSupportMemo memo = Memo("20240315", "AB", "0123456789");
    // Stale bytes behind the memo's terminator never go out.
    std::memset(memo.memo + 11, 'x', 20);
    ASSERT_EQ(VeltoSDK_SetSupportMemo(no, 7, &memo), VELTO_RET_OK);
    EXPECT_EQ(MapValue("SUP_1_SupportNoteDate7"), "240315");
    EXPECT_EQ(MapValue("SUP_2_SupportNotePlace7"), "AB");
    EXPECT_EQ(MapValue("SUP_3_SupportNote7"), "0123456789");

    VeltoSupportMemo back{};
    std::memset(&back, '#', sizeof back);
    ASSERT_EQ(VeltoSDK_GetSupportMemo(no, 7, &back), VELTO_RET_OK);
    EXPECT_EQ(std::string(back.date, 8), "20240315");
    EXPECT_EQ(std::string(back.place, 2), "AB");
    EXPECT_EQ(back.place[2], '#');  // the caller's bytes behind the place
    EXPECT_EQ(std::string(back.memo, 10), "0123456789");
    for (int i = 10; i < 50; ++i) EXPECT_EQ(back.memo[i], '\0') << i;
    EXPECT_EQ(back.memo[50], '#');

    // A blank stored date reads with a NUL first byte.
    SetMapValue("SUP_1_SupportNoteDate7", "      ");
    ASSERT_EQ(VeltoSDK_GetSupportMemo(no, 7, &back), VELTO_RET_OK);
    EXPECT_EQ(back.date[0], '\0');

    // An absent memo reads as zeros.
    ASSERT_EQ(VeltoSDK_GetSupportMemo(no, 20, &back), VELTO_RET_OK);
    EXPECT_EQ(back.date[0], '\0');
    EXPECT_EQ(back.memo[0], '\0');
}

TEST_F(WexoMaintenanceApi, SupportMemoRefusals) {
    const std::string before = Snapshot();
    VeltoSupportMemo longPlace = Memo("20240315", "ABC", "x");
    EXPECT_EQ(VeltoSDK_SetSupportMemo(no, 1, &longPlace), VELTO_RET_BAD_PARAM);
    VeltoSupportMemo longText = Memo("20240315", "AB", std::string(51, 'm').c_str());
    EXPECT_EQ(VeltoSDK_SetSupportMemo(no, 1, &longText), VELTO_RET_BAD_PARAM);
    VeltoSupportMemo ok = Memo("20240315", "AB", std::string(50, 'm').c_str());
    for (int number : {0, 21, 257, -1}) {
        EXPECT_EQ(VeltoSDK_SetSupportMemo(no, number, &ok), VELTO_RET_BAD_PARAM) << number;
        EXPECT_EQ(VeltoSDK_GetSupportMemo(no, number, &ok), VELTO_RET_BAD_PARAM) << number;
    }
    EXPECT_EQ(VeltoSDK_SetSupportMemo(no, 1, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(VeltoSDK_SetSupportMemo(no, 1, &ok), VELTO_RET_OK);
    EXPECT_EQ(MapValue("SUP_3_SupportNote1"), std::string(50, 'm'));
    // A stored text longer than its field is refused by the reader.
    SetMapValue("SUP_3_SupportNote1", std::string(51, 'm'));
    EXPECT_EQ(VeltoSDK_GetSupportMemo(no, 1, &ok), VELTO_RET_BAD_PARAM);
}

// ---------------------------------------------------------------- diagnosis

TEST_F(WexoMaintenanceApi, DiagnosisRecord) {
    VeltoDateTime date{};
    ASSERT_EQ(VeltoSDK_GetDiagnosisDate(no, &date), VELTO_RET_OK);
    EXPECT_EQ(date.year, 2019);
    EXPECT_EQ(date.month, 11);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.hour, 15);
    EXPECT_EQ(date.minute, 0);
    EXPECT_EQ(date.second, 0);

    const std::string uuid = MapValue("MTR_10_Uuid");
    ASSERT_EQ(VeltoSDK_SetDiagnosisInfo(no, 1, 3), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_10_Reproducibility"), "1");
    EXPECT_EQ(MapValue("MTR_10_Uuid"), uuid);
    int info = 0;
    ASSERT_EQ(VeltoSDK_GetDiagnosisInfo(no, 1, &info), VELTO_RET_OK);
    EXPECT_EQ(info, 3);
    ASSERT_EQ(VeltoSDK_SetDiagnosisInfo(no, 0, 2), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_10_Repeatability"), "2");
    EXPECT_EQ(VeltoSDK_SetDiagnosisInfo(no, 3, 1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetDiagnosisInfo(no, 0, 4), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetDiagnosisInfo(no, 0, 0), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetDiagnosisInfo(no, 3, &info), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetDiagnosisInfo(no, 0, nullptr), VELTO_RET_BAD_PARAM);

    VeltoDateTime next{2024, 3, 15, 10, 20, 30};
    ASSERT_EQ(VeltoSDK_SetDiagnosisDate(no, &next), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_10_Uuid"), "117@117@105@100@32@32@32@32@32@32@32@32@32@32@32@32");
    EXPECT_EQ(MapValue("MTR_10_Year"), "24");
    EXPECT_EQ(MapValue("MTR_10_Repeatability"), "2");  // the results are kept
    ASSERT_EQ(VeltoSDK_GetDiagnosisDate(no, &date), VELTO_RET_OK);
    EXPECT_EQ(date.year, 2024);
    EXPECT_EQ(date.second, 30);

    const std::string before = Snapshot();
    const VeltoDateTime refused[] = {{2024, 13, 1, 0, 0, 0}, {1999, 1, 1, 0, 0, 0}, {2256, 1, 1, 0, 0, 0},
                                     {2024, 1, 1, 0, 0, 60}};
    for (const VeltoDateTime& d : refused) EXPECT_EQ(VeltoSDK_SetDiagnosisDate(no, &d), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetDiagnosisDate(no, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(WexoMaintenanceApi, DiagnosisReaderChecksEveryKey) {
    struct Case { const char* key; const char* value; int rc; };
    const Case cases[] = {
        {"MTR_10_Month", "13", VELTO_RET_BAD_PARAM},
        {"MTR_10_Month", "0", VELTO_RET_BAD_PARAM},
        {"MTR_10_Date", "32", VELTO_RET_BAD_PARAM},
        {"MTR_10_Date", "31", VELTO_RET_OK},
        {"MTR_10_Second", "60", VELTO_RET_BAD_PARAM},
        {"MTR_10_LightSource", "3", VELTO_RET_BAD_PARAM},
        {"MTR_10_Uuid", "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15", VELTO_RET_BAD_PARAM},
        {"MTR_10_Uuid", "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@16@17", VELTO_RET_BAD_PARAM},
    };
    for (const Case& c : cases) {
        const std::string old = MapValue(c.key);
        SetMapValue(c.key, c.value);
        VeltoDateTime date{};
        EXPECT_EQ(VeltoSDK_GetDiagnosisDate(no, &date), c.rc) << c.key << "=" << c.value;
        SetMapValue(c.key, old);
    }
    // A stored code without an interface result.
    SetMapValue("MTR_10_Repeatability", "1");
    int info = 0;
    ASSERT_EQ(VeltoSDK_GetDiagnosisInfo(no, 0, &info), VELTO_RET_OK);
    EXPECT_EQ(info, 3);
}

// --------------------------------------------------------------- lamp check

TEST_F(WexoMaintenanceApi, LampCheckRatios) {
    SetMapValue("MeasCountVal", "8000");
    float r1 = -1, r2 = -1, r3 = -1;
    ASSERT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), VELTO_RET_OK);
    EXPECT_FLOAT_EQ(r1, 0.8f);
    EXPECT_FLOAT_EQ(r2, 0.8f);
    EXPECT_EQ(r3, 0.0f);
    EXPECT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, nullptr, &r3), VELTO_RET_BAD_PARAM);
    // No jig count at all: every difference is zero.
    SetMapValue("MeasCountVal", "0");
    r1 = -1;
    EXPECT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), VELTO_RET_LAMP_INTENSITY_ERROR);
    EXPECT_EQ(r1, -1);
}

// ------------------------------------------------------------------ metrics

TEST_F(WexoMaintenanceApi, MetricsByIdTable) {
    int value = -1;
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 101, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 0);
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 105, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_4_MeasTimesForTrigger"), "7");
    EXPECT_EQ(MapValue("MTR_4_MeasTimes"), "0");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 101, 9), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 105, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 7);

    // Single counters.
    const struct { int id; const char* key; } singles[] = {
        {1, "MTR_3_PowerOnTimes"}, {203, "MTR_5_TimesForAngle"}, {301, "MTR_6_FlashTimesForColor"}};
    for (const auto& s : singles) {
        ASSERT_EQ(VeltoSDK_SetMetrics(no, s.id, 2147483647), VELTO_RET_OK) << s.id;
        EXPECT_EQ(MapValue(s.key), "2147483647") << s.id;
        ASSERT_EQ(VeltoSDK_GetMetrics(no, s.id, &value), VELTO_RET_OK);
        EXPECT_EQ(value, 2147483647);
    }

    // Key counters: 410 and 411 are crossed; the others stay as they were.
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 401, 11), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 410, 5), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 411, 6), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_8_KeyTimesForST"), "5");
    EXPECT_EQ(MapValue("MTR_8_KeyTimesForMeasSurface"), "6");
    EXPECT_EQ(MapValue("MTR_8_KeyTimesForPower"), "11");
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 410, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 5);
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 405, &value), VELTO_RET_OK);
    EXPECT_EQ(value, std::stoi(MapValue("MTR_8_KeyTimesForUp")));

    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 402, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 999, 0), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 2404, &value), VELTO_RET_BAD_PARAM);
    for (int id : {1, 101, 999}) EXPECT_EQ(VeltoSDK_GetMetrics(no, id, nullptr), VELTO_RET_BAD_PARAM) << id;
    EXPECT_EQ(Snapshot(), before);

    // A stored counter above the field's range.
    SetMapValue("MTR_4_MeasTimes", "2147483648");
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 101, &value), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 105, 1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(MapValue("MTR_4_MeasTimesForTrigger"), "7");
}

// ------------------------------------------------------------ observers key

TEST_F(WexoMaintenanceApi, DisplayConditionReadersCheckTheirKeys) {
    int obs = 0, ill = 0;
    SetMapValue("OCN_4_DispCondIll1", "11");
    EXPECT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), VELTO_RET_BAD_PARAM);
    SetMapValue("OCN_4_DispCondIll1", "10");
    SetMapValue("OCN_4_DispCondIll2", "12");
    EXPECT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), VELTO_RET_BAD_PARAM);
    SetMapValue("OCN_4_DispCondIll2", "11");
    SetMapValue("OCN_3_DispCondObs1", "-1");
    EXPECT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), VELTO_RET_BAD_PARAM);
    SetMapValue("OCN_3_DispCondObs1", "1");
    ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 1, &obs, &ill), VELTO_RET_OK);
    EXPECT_EQ(ill, 13);
}

}  // namespace
