// Samples, conditions, settings, maintenance and metrics of a simulated
// Halvo as an application drives them through the shared library: every
// function is served, values come back as they were set, the lamp checks
// compare the simulated counts, refusals answer 25 and change nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interface/HalvoApiFixture.h"
#include "VeltoSDK.h"

namespace {

using OfflineHalvoApi = velto::test::HalvoApiTest;

// -------------------------------------------------- every function is served

TEST_F(OfflineHalvoApi, EveryFunctionOfTheseSettingsIsServed) {
    int v = 0;
    float f1 = 0, f2 = 0, f3 = 0;
    VeltoGroup group{{1, 0, 0, 0, 0}};
    VeltoGroupName name{"lab"};
    auto names = std::make_unique<VeltoGroupName[]>(50);
    VeltoDateTime date{2024, 5, 6, 7, 8, 9};
    VeltoSupportMemo memo{};
    std::memcpy(memo.date, "20240506", 8);
    VeltoUserIlluminant ill{};
    VeltoUserEquation eq{};
    auto image = std::make_unique<VeltoScreenImage>();
    VeltoSamplePropertyAll all{};
    const int d[6] = {2024, 1, 2, 3, 4, 5};
    std::memcpy(all.date, d, sizeof d);
    all.relation_target = 1;
    std::strcpy(all.name, "s");
    VeltoSampleProperty prop{};
    double data[39] = {10.0};
    float data32[39] = {10.0f};
    SetMapValue("MeasCountVal", "8000");

    const struct {
        const char* name;
        std::function<int()> call;
    } calls[] = {
        {"SetMeasurementMode", [&] { return VeltoSDK_SetMeasurementMode(no, 0); }},
        {"GetMeasurementMode", [&] { return VeltoSDK_GetMeasurementMode(no, &v); }},
        {"SetAutoAverageTimes", [&] { return VeltoSDK_SetAutoAverageTimes(no, 3); }},
        {"GetAutoAverageTimes", [&] { return VeltoSDK_GetAutoAverageTimes(no, &v); }},
        {"SetManualAverageTimes", [&] { return VeltoSDK_SetManualAverageTimes(no, 3); }},
        {"GetManualAverageTimes", [&] { return VeltoSDK_GetManualAverageTimes(no, &v); }},
        {"SetManualAverageSaveMode", [&] { return VeltoSDK_SetManualAverageSaveMode(no, 1); }},
        {"GetManualAverageSaveMode", [&] { return VeltoSDK_GetManualAverageSaveMode(no, &v); }},
        {"SetDisplayType", [&] { return VeltoSDK_SetDisplayType(no, 3); }},
        {"GetDisplayType", [&] { return VeltoSDK_GetDisplayType(no, &v); }},
        {"GetMeasurementArea", [&] { return VeltoSDK_GetMeasurementArea(no, &v); }},
        {"SetObserverAndIlluminant", [&] { return VeltoSDK_SetObserverAndIlluminant(no, 0, 1, 4); }},
        {"GetObserverAndIlluminant", [&] { return VeltoSDK_GetObserverAndIlluminant(no, 0, &v, &v); }},
        {"SetUserIlluminant", [&] { return VeltoSDK_SetUserIlluminant(no, &ill); }},
        {"GetUserIlluminant", [&] { return VeltoSDK_GetUserIlluminant(no, &ill); }},
        {"SetColorSpace", [&] { return VeltoSDK_SetColorSpace(no, 1); }},
        {"GetColorSpace", [&] { return VeltoSDK_GetColorSpace(no, &v); }},
        {"SetEquation", [&] { return VeltoSDK_SetEquation(no, 1); }},
        {"GetEquation", [&] { return VeltoSDK_GetEquation(no, &v); }},
        {"SetCustomIndex", [&] { return VeltoSDK_SetCustomIndex(no, 0, 1); }},
        {"GetCustomIndex", [&] { return VeltoSDK_GetCustomIndex(no, 0, &v); }},
        {"SetUserEquation", [&] { return VeltoSDK_SetUserEquation(no, 0, &eq); }},
        {"GetUserEquation", [&] { return VeltoSDK_GetUserEquation(no, 0, &eq); }},
        {"SetActiveGroup", [&] { return VeltoSDK_SetActiveGroup(no, &group); }},
        {"GetActiveGroup", [&] { return VeltoSDK_GetActiveGroup(no, &group); }},
        {"SetGroupName", [&] { return VeltoSDK_SetGroupName(no, 1, &name); }},
        {"GetGroupName", [&] { return VeltoSDK_GetGroupName(no, 1, &name); }},
        {"SetMultipleGroupName", [&] { return VeltoSDK_SetMultipleGroupName(no, names.get()); }},
        {"GetMultipleGroupName", [&] { return VeltoSDK_GetMultipleGroupName(no, names.get()); }},
        {"SetWarningLevel", [&] { return VeltoSDK_SetWarningLevel(no, 50); }},
        {"GetWarningLevel", [&] { return VeltoSDK_GetWarningLevel(no, &v); }},
        {"SetUserType", [&] { return VeltoSDK_SetUserType(no, 0); }},
        {"GetUserType", [&] { return VeltoSDK_GetUserType(no, &v); }},
        {"SetAutoPrint", [&] { return VeltoSDK_SetAutoPrint(no, 0); }},
        {"GetAutoPrint", [&] { return VeltoSDK_GetAutoPrint(no, &v); }},
        {"SetBrightness", [&] { return VeltoSDK_SetBrightness(no, 2); }},
        {"GetBrightness", [&] { return VeltoSDK_GetBrightness(no, &v); }},
        {"SetSound", [&] { return VeltoSDK_SetSound(no, 1); }},
        {"GetSound", [&] { return VeltoSDK_GetSound(no, &v); }},
        {"SetCalibrationInterval", [&] { return VeltoSDK_SetCalibrationInterval(no, 8); }},
        {"GetCalibrationInterval", [&] { return VeltoSDK_GetCalibrationInterval(no, &v); }},
        {"SetAnnualCalibration", [&] { return VeltoSDK_SetAnnualCalibration(no, 1); }},
        {"GetAnnualCalibration", [&] { return VeltoSDK_GetAnnualCalibration(no, &v); }},
        {"SetAnnualCalibrationInterval", [&] { return VeltoSDK_SetAnnualCalibrationInterval(no, 12); }},
        {"GetAnnualCalibrationInterval", [&] { return VeltoSDK_GetAnnualCalibrationInterval(no, &v); }},
        {"SetAnnualCalibrationDate", [&] { return VeltoSDK_SetAnnualCalibrationDate(no, &date); }},
        {"GetAnnualCalibrationDate", [&] { return VeltoSDK_GetAnnualCalibrationDate(no, &date); }},
        {"SetDateTime", [&] { return VeltoSDK_SetDateTime(no, &date); }},
        {"SetDateFormat", [&] { return VeltoSDK_SetDateFormat(no, 1); }},
        {"GetDateFormat", [&] { return VeltoSDK_GetDateFormat(no, &v); }},
        {"SetLanguage", [&] { return VeltoSDK_SetLanguage(no, 2); }},
        {"GetLanguage", [&] { return VeltoSDK_GetLanguage(no, &v); }},
        {"ResetSetting", [&] { return VeltoSDK_ResetSetting(no); }},
        {"ResetSettingAndData", [&] { return VeltoSDK_ResetSettingAndData(no); }},
        {"SetOperationMode", [&] { return VeltoSDK_SetOperationMode(no, 1); }},
        {"PressKey", [&] { return VeltoSDK_PressKey(no, 3); }},
        {"GetScreenImage", [&] { return VeltoSDK_GetScreenImage(no, image.get()); }},
        {"SetSupportMemo", [&] { return VeltoSDK_SetSupportMemo(no, 1, &memo); }},
        {"GetSupportMemo", [&] { return VeltoSDK_GetSupportMemo(no, 1, &memo); }},
        {"SetDiagnosisDate", [&] { return VeltoSDK_SetDiagnosisDate(no, &date); }},
        {"GetDiagnosisDate", [&] { return VeltoSDK_GetDiagnosisDate(no, &date); }},
        {"SetDiagnosisInfo", [&] { return VeltoSDK_SetDiagnosisInfo(no, 0, 2); }},
        {"GetDiagnosisInfo", [&] { return VeltoSDK_GetDiagnosisInfo(no, 0, &v); }},
        {"CheckLampIntensityForColor", [&] { return VeltoSDK_CheckLampIntensityForColor(no, &f1, &f2, &f3); }},
        {"CheckLampIntensityForGloss", [&] { return VeltoSDK_CheckLampIntensityForGloss(no, &f1); }},
        {"SetMetrics", [&] { return VeltoSDK_SetMetrics(no, 101, 3); }},
        {"GetMetrics", [&] { return VeltoSDK_GetMetrics(no, 101, &v); }},
        {"SetSamplePropertyAll", [&] { return VeltoSDK_SetSamplePropertyAll(no, &all); }},
        {"GetSamplePropertyAll", [&] { return VeltoSDK_GetSamplePropertyAll(no, &all); }},
        {"GetSampleProperty", [&] { return VeltoSDK_GetSampleProperty(no, &prop); }},
        {"SetSampleProperty", [&] { return VeltoSDK_SetSampleProperty(no, &prop); }},
        {"SetSampleData", [&] { return VeltoSDK_SetSampleData(no, 1, data); }},
        {"GetSampleData", [&] { return VeltoSDK_GetSampleData(no, 1, data); }},
        {"SetSampleData32", [&] { return VeltoSDK_SetSampleData32(no, 1, data32); }},
        {"GetSampleData32", [&] { return VeltoSDK_GetSampleData32(no, 1, data32); }},
        {"SaveSampleInfo", [&] { return VeltoSDK_SaveSampleInfo(no, 1); }},
        {"GetSavedSampleCount", [&] { return VeltoSDK_GetSavedSampleCount(no, &v); }},
        {"LoadSampleInfo", [&] { return VeltoSDK_LoadSampleInfo(no, 1); }},
        {"DeleteSampleData", [&] { return VeltoSDK_DeleteSampleData(no, 1); }},
        {"DeleteAllSampleData", [&] { return VeltoSDK_DeleteAllSampleData(no); }},
        {"ClearSampleInfo", [&] { return VeltoSDK_ClearSampleInfo(no); }},
    };
    for (const auto& c : calls) EXPECT_EQ(c.call(), VELTO_RET_OK) << c.name;
}

// ----------------------------------------------------------- the scenarios

TEST_F(OfflineHalvoApi, LampChecksOfMeasCount5000GiveOneHalf) {
    SetMapValue("MeasCountVal", "5000");
    float r1 = -1, r2 = -1, r3 = -1;
    ASSERT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), VELTO_RET_OK);
    EXPECT_FLOAT_EQ(r1, 0.5f);
    EXPECT_EQ(r2, 0.0f);
    EXPECT_EQ(r3, 0.0f);
    float gloss = -1;
    ASSERT_EQ(VeltoSDK_CheckLampIntensityForGloss(no, &gloss), VELTO_RET_OK);
    EXPECT_FLOAT_EQ(gloss, 0.5f);
    SetMapValue("MeasCountVal", "0");
    EXPECT_EQ(VeltoSDK_CheckLampIntensityForGloss(no, &gloss), VELTO_RET_LAMP_INTENSITY_ERROR);
}

TEST_F(OfflineHalvoApi, MetricSetThenReadBack) {
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 305, 7), VELTO_RET_OK);
    int v = -1;
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 305, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 102, 1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1000, -1), VELTO_RET_BAD_PARAM);
}

TEST_F(OfflineHalvoApi, LanguageEightIsStoredAsNine) {
    ASSERT_EQ(VeltoSDK_SetLanguage(no, 8), VELTO_RET_OK);
    EXPECT_EQ(MapValue("ETC_1_Language"), "9");
    int v = -1;
    ASSERT_EQ(VeltoSDK_GetLanguage(no, &v), VELTO_RET_OK);
    EXPECT_EQ(v, 8);
    EXPECT_EQ(VeltoSDK_SetLanguage(no, 11), VELTO_RET_BAD_PARAM);
}

TEST_F(OfflineHalvoApi, ScreenImageIs240By320) {
    auto image = std::make_unique<VeltoScreenImage>();
    image->data[0] = 5;
    ASSERT_EQ(VeltoSDK_GetScreenImage(no, image.get()), VELTO_RET_OK);
    EXPECT_EQ(image->width, 240);
    EXPECT_EQ(image->height, 320);
    EXPECT_EQ(image->data[0], 0);
    EXPECT_EQ(image->data[76799], 0);
}

TEST_F(OfflineHalvoApi, SampleSavedAndReloaded) {
    VeltoSampleProperty p{};
    const int date[6] = {2023, 12, 31, 23, 59, 58};
    std::memcpy(p.date, date, sizeof date);
    p.meas_mode = 1;  // colour only
    p.meas_area = 0;
    p.warning = 0x21;
    p.relation_target = 2500;
    std::strcpy(p.name, "batch 7");
    ASSERT_EQ(VeltoSDK_SetSampleProperty(no, &p), VELTO_RET_OK);
    double spectrum[39];
    for (int i = 0; i < 39; ++i) spectrum[i] = 0.5 * i;
    ASSERT_EQ(VeltoSDK_SetSampleData(no, 1, spectrum), VELTO_RET_OK);
    double gloss[39] = {50.0};
    EXPECT_EQ(VeltoSDK_SetSampleData(no, 0, gloss), VELTO_RET_BAD_PARAM);  // excluded by the mode
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 7500), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetSampleProperty(no, &p), VELTO_RET_NO_DATA);

    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 7500), VELTO_RET_OK);
    VeltoSampleProperty back{};
    ASSERT_EQ(VeltoSDK_GetSampleProperty(no, &back), VELTO_RET_OK);
    EXPECT_EQ(std::vector<int>(back.date, back.date + 6), std::vector<int>(date, date + 6));
    EXPECT_EQ(back.meas_mode, 1);
    EXPECT_EQ(back.warning, 0x21);
    EXPECT_EQ(back.relation_target, 2500);
    EXPECT_STREQ(back.name, "batch 7");
    double out[39] = {};
    ASSERT_EQ(VeltoSDK_GetSampleData(no, 1, out), VELTO_RET_OK);
    for (int i = 0; i < 39; ++i) EXPECT_DOUBLE_EQ(out[i], 0.5 * i) << i;
    EXPECT_EQ(VeltoSDK_GetSampleData(no, 0, out), VELTO_RET_NO_DATA);

    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 7501), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 0), VELTO_RET_BAD_PARAM);
}

// --------------------------------------------------- refusals change nothing

TEST_F(OfflineHalvoApi, OutOfRangeValuesAreRefusedAndNothingIsWritten) {
    VeltoDateTime late{2256, 1, 1, 0, 0, 0};
    VeltoDateTime hour24{2024, 1, 1, 24, 0, 0};
    VeltoGroup twice{{4, 4, 0, 0, 0}};
    VeltoSupportMemo memo{};
    std::strcpy(memo.place, "ABC");
    const struct {
        const char* name;
        std::function<int()> call;
    } calls[] = {
        {"AutoAverage0", [&] { return VeltoSDK_SetAutoAverageTimes(no, 0); }},
        {"AutoAverage11", [&] { return VeltoSDK_SetAutoAverageTimes(no, 11); }},
        {"ManualAverage31", [&] { return VeltoSDK_SetManualAverageTimes(no, 31); }},
        {"SaveMode2", [&] { return VeltoSDK_SetManualAverageSaveMode(no, 2); }},
        {"DisplayType0", [&] { return VeltoSDK_SetDisplayType(no, 0); }},
        {"DisplayType256", [&] { return VeltoSDK_SetDisplayType(no, 256); }},
        {"ColorSpace6", [&] { return VeltoSDK_SetColorSpace(no, 6); }},
        {"Equation5", [&] { return VeltoSDK_SetEquation(no, 5); }},
        {"Illuminant0First", [&] { return VeltoSDK_SetObserverAndIlluminant(no, 0, 0, 0); }},
        {"WarningLevel101", [&] { return VeltoSDK_SetWarningLevel(no, 101); }},
        {"Brightness5", [&] { return VeltoSDK_SetBrightness(no, 5); }},
        {"CalibrationInterval0", [&] { return VeltoSDK_SetCalibrationInterval(no, 0); }},
        {"CalibrationInterval25", [&] { return VeltoSDK_SetCalibrationInterval(no, 25); }},
        {"AnnualInterval37", [&] { return VeltoSDK_SetAnnualCalibrationInterval(no, 37); }},
        {"DateTime2256", [&] { return VeltoSDK_SetDateTime(no, &late); }},
        {"DateTimeHour24", [&] { return VeltoSDK_SetDateTime(no, &hour24); }},
        {"DuplicateGroup", [&] { return VeltoSDK_SetActiveGroup(no, &twice); }},
        {"Group51", [&] { VeltoGroupName n{"x"}; return VeltoSDK_SetGroupName(no, 51, &n); }},
        {"Key11", [&] { return VeltoSDK_PressKey(no, 11); }},
        {"OperationMode2", [&] { return VeltoSDK_SetOperationMode(no, 2); }},
        {"Memo21", [&] { VeltoSupportMemo m{}; return VeltoSDK_SetSupportMemo(no, 21, &m); }},
        {"MemoPlace3", [&] { return VeltoSDK_SetSupportMemo(no, 1, &memo); }},
        {"DiagnosisDate2256", [&] { return VeltoSDK_SetDiagnosisDate(no, &late); }},
        {"DiagnosisInfo4", [&] { return VeltoSDK_SetDiagnosisInfo(no, 0, 4); }},
        {"DeleteSample7501", [&] { return VeltoSDK_DeleteSampleData(no, 7501); }},
        {"NullOut", [&] { return VeltoSDK_GetMetrics(no, 1, nullptr); }},
    };
    const std::string before = Snapshot();
    for (const auto& c : calls) EXPECT_EQ(c.call(), VELTO_RET_BAD_PARAM) << c.name;
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
