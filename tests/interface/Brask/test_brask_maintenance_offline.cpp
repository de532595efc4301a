// A simulated Brask ("Brask_1") and Tavik ("Tavik_1") through the shared
// library: the usage metrics and counter groups, the colour lamp check and
// the remote key press.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>
#include <string>

#include "interface/HalvoApiFixture.h"
#include "support/ParamNames.h"

namespace {

using velto::test::HalvoApiTest;

class BraskMaintenanceApi : public HalvoApiTest, public ::testing::WithParamInterface<std::string> {
protected:
    BraskMaintenanceApi() : HalvoApiTest(GetParam()) {}
    bool IsTavik() const { return GetParam() == "Tavik_1"; }
};

// A metric id, the value written, the key it lands under ("" when the id is
// refused with 25 and nothing is written), on each model.
struct MetricCase {
    int id;
    int value;
    const char* braskKey;
    const char* tavikKey;
};

TEST_P(BraskMaintenanceApi, MetricsLandUnderTheirCounterKeys) {
    const MetricCase cases[] = {
        {1, 4, "MTR_3_PowerOnTimes", "MTR_3_PowerOnTimes"},
        {104, 3, "MTR_4_MeasTimesForSAV", ""},
        {110, 6, "MTR_4_MeasTimesForSCI", "MTR_4_MeasTimesForSCI"},
        {201, 3, "MTR_5_TimesForArea", ""},
        {204, 3, "MTR_5_TimesForLightTrap", "MTR_5_TimesForLightTrap"},
        {306, 8, "MTR_6_FlashTimesForNe", "MTR_6_FlashTimesForNe"},
        {410, 2, "MTR_8_KeyTimesForST", "MTR_8_KeyTimesForST"},
        {412, 3, "MTR_8_KeyTimesForCamera", ""},
        {1070, 5, "MTR_7_FuncTimes1070", "MTR_7_FuncTimes1070"},
    };
    for (const MetricCase& c : cases) {
        const std::string key = IsTavik() ? c.tavikKey : c.braskKey;
        const std::string before = Snapshot();
        const int ret = VeltoSDK_SetMetrics(no, c.id, c.value);
        if (key.empty()) {
            EXPECT_EQ(ret, VELTO_RET_BAD_PARAM) << c.id;
            EXPECT_EQ(Snapshot(), before) << c.id;
            int out = -1;
            EXPECT_EQ(VeltoSDK_GetMetrics(no, c.id, &out), VELTO_RET_BAD_PARAM) << c.id;
            continue;
        }
        ASSERT_EQ(ret, VELTO_RET_OK) << c.id;
        EXPECT_EQ(MapValue(key), std::to_string(c.value)) << c.id;
        int out = -1;
        ASSERT_EQ(VeltoSDK_GetMetrics(no, c.id, &out), VELTO_RET_OK) << c.id;
        EXPECT_EQ(out, c.value) << c.id;
    }
}

TEST_P(BraskMaintenanceApi, MetricsRefuseBeforeAnythingIsWritten) {
    const std::string before = Snapshot();
    for (const int id : {0, -5, 600, 1031, 1079, 1206, 411}) {
        EXPECT_EQ(VeltoSDK_SetMetrics(no, id, 1), VELTO_RET_BAD_PARAM) << id;
        int out = -1;
        EXPECT_EQ(VeltoSDK_GetMetrics(no, id, &out), VELTO_RET_BAD_PARAM) << id;
        EXPECT_EQ(out, -1) << id;
    }
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 101, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1070, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 1, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    // An unwritten function count reads 0; a stored count beyond the
    // counter's range is refused.
    int out = -1;
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 1559, &out), VELTO_RET_OK);
    EXPECT_EQ(out, 0);
    SetMapValue("MTR_4_MeasTimes", "2147483648");
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 101, &out), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 103, 1), VELTO_RET_BAD_PARAM);
}

// A key counter write keeps the counters with a metric id it does not
// address and writes the five without one as 0.
TEST_P(BraskMaintenanceApi, KeyCounterWriteKeepsTheNumberedOthersAndZeroesTheRest) {
    SetMapValue("MTR_8_KeyTimesForSave", "9");
    SetMapValue("MTR_8_KeyTimesForPower", "4");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 405, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_8_KeyTimesForUp"), "7");
    EXPECT_EQ(MapValue("MTR_8_KeyTimesForSave"), "0");
    EXPECT_EQ(MapValue("MTR_8_KeyTimesForPower"), "4");
}

TEST_P(BraskMaintenanceApi, ColorLampCheck) {
    float r1 = -1, r2 = -1, r3 = -1;
    SetMapValue("MeasCountVal", "8000");
    ASSERT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), VELTO_RET_OK);
    EXPECT_FLOAT_EQ(r1, 0.8f);
    EXPECT_EQ(r2, 0.0f);
    EXPECT_EQ(r3, 0.0f);
    EXPECT_EQ(VeltoSDK_CheckLampIntensityForColor(no, nullptr, &r2, &r3), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, nullptr), VELTO_RET_BAD_PARAM);
    // A lamp that gives no light.
    SetMapValue("MeasCountVal", "0");
    EXPECT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), VELTO_RET_LAMP_INTENSITY_ERROR);
}

TEST_P(BraskMaintenanceApi, PressKeyStoresNothing) {
    const std::string before = Snapshot();
    for (const int key : {0, 9, 10}) EXPECT_EQ(VeltoSDK_PressKey(no, key), VELTO_RET_OK) << key;
    EXPECT_EQ(VeltoSDK_PressKey(no, 11), IsTavik() ? VELTO_RET_BAD_PARAM : VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_PressKey(no, 12), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_PressKey(no, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Products, BraskMaintenanceApi, ::testing::Values("Brask_1", "Tavik_1"),
                         velto::test::CaseName{});

// Halvo's colour check keeps its answer over the shared body.
class HalvoLampApi : public HalvoApiTest {};
TEST_F(HalvoLampApi, ColorLampCheck) {
    float r1 = -1, r2 = -1, r3 = -1;
    SetMapValue("MeasCountVal", "5000");
    ASSERT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), VELTO_RET_OK);
    EXPECT_FLOAT_EQ(r1, 0.5f);
    EXPECT_EQ(r2, 0.0f);
    EXPECT_EQ(r3, 0.0f);
}

}  // namespace

namespace {

// The wavelength diagnosis records: the record number and one record by
// number, on both models.
TEST_P(BraskMaintenanceApi, DiagnosisTraceability) {
    ASSERT_EQ(VeltoSDK_SetTraceabilityForDiagnosis(no, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("WLC_1_WaveCalTable"), "7");
    int num = -1;
    ASSERT_EQ(VeltoSDK_GetTraceabilityForDiagnosis(no, &num), VELTO_RET_OK);
    EXPECT_EQ(num, 7);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForDiagnosis(no, 1001), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetTraceabilityForDiagnosis(no, nullptr), VELTO_RET_BAD_PARAM);

    VeltoTraceabilityProp prop{{2024, 2, 29, 23, 59, 58}, {}};
    for (int i = 0; i < 16; ++i) prop.uuid[i] = static_cast<std::uint8_t>(i + 1);
    VeltoWaveDiagnosis diag{1, -2.5f, 25.5f, 0, 0, 0};
    ASSERT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 5, &prop, &diag), VELTO_RET_OK);
    EXPECT_EQ(MapValue("WLC_2_Year5"), "24");
    EXPECT_EQ(MapValue("WLC_2_WaveShiftVal5"), "-2.5");
    VeltoTraceabilityProp back{};
    VeltoWaveDiagnosis backDiag{};
    ASSERT_EQ(VeltoSDK_GetTraceabilityForDiagnosisProp(no, 5, &back, &backDiag), VELTO_RET_OK);
    EXPECT_EQ(std::memcmp(&back, &prop, sizeof prop), 0);
    EXPECT_EQ(backDiag.correction, 1);
    EXPECT_EQ(backDiag.shift, -2.5f);
    EXPECT_EQ(backDiag.temperature, 25.5f);

    // Refused before anything is written; an empty record is no data.
    const std::string before = Snapshot();
    auto set = [&](int n, std::initializer_list<int> date, VeltoWaveDiagnosis d) {
        VeltoTraceabilityProp p{};
        std::copy(date.begin(), date.end(), p.date);
        return VeltoSDK_SetTraceabilityForDiagnosisProp(no, n, &p, &d);
    };
    EXPECT_EQ(set(0, {2024, 1, 1, 0, 0, 0}, diag), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(set(1001, {2024, 1, 1, 0, 0, 0}, diag), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(set(6, {2023, 2, 29, 0, 0, 0}, diag), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(set(6, {1999, 1, 1, 0, 0, 0}, diag), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(set(6, {2024, 1, 1, 0, 0, 0}, VeltoWaveDiagnosis{2, 0, 0, 0, 0, 0}), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(set(6, {2024, 1, 1, 0, 0, 0}, VeltoWaveDiagnosis{0, 10.5f, 0, 0, 0, 0}), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 6, nullptr, &diag), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(VeltoSDK_GetTraceabilityForDiagnosisProp(no, 8, &back, &backDiag), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_GetTraceabilityForDiagnosisProp(no, 0, &back, &backDiag), VELTO_RET_BAD_PARAM);
    SetMapValue("WLC_2_WaveShiftVal5", "10.5");
    EXPECT_EQ(VeltoSDK_GetTraceabilityForDiagnosisProp(no, 5, &back, &backDiag), VELTO_RET_BAD_PARAM);
}

}  // namespace

namespace {

// The latest measurement's traceability: the white calibration of table 1,
// then the diagnosis record it names.
TEST_P(BraskMaintenanceApi, TraceabilityOfTheMeasurement) {
    VeltoTraceability t{};
    SetMapValue("MSC_15_TraceabilityCal", "0");
    SetMapValue("MSC_15_TraceabilityCalTable", "1");
    SetMapValue("MSC_15_TraceabilityDiagTable", "5");
    const VeltoTraceabilityProp white{{2024, 3, 4, 5, 6, 7}, {9}};
    ASSERT_EQ(VeltoSDK_SetTraceabilityForWhiteCalProp(no, 1, &white), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_NO_DATA) << "diagnosis table 5 is empty";
    EXPECT_EQ(t.enWhiteCal, 1);
    EXPECT_EQ(t.enWaveDiagCal, 1);

    const VeltoTraceabilityProp wave{{2025, 1, 2, 3, 4, 5}, {7}};
    const VeltoWaveDiagnosis diag{0, 1.5f, 20.0f, 0, 0, 0};
    ASSERT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 5, &wave, &diag), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_OK);
    EXPECT_EQ(std::memcmp(&t.white, &white, sizeof white), 0);
    EXPECT_EQ(std::memcmp(&t.wave, &wave, sizeof wave), 0);
    EXPECT_EQ(t.enGlossCal, 0);

    SetMapValue("MSC_15_TraceabilityDiagTable", "0");
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_OK);
    EXPECT_EQ(t.enWaveDiagCal, 0);
    EXPECT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, nullptr), VELTO_RET_BAD_PARAM);
}

}  // namespace

namespace {

// The zero and white calibration counts: the record number of a kind and
// one record by number; only the first 32 counts travel.
TEST_P(BraskMaintenanceApi, CalibrationCountTraceability) {
    int num = -1;
    ASSERT_EQ(VeltoSDK_GetTraceabilityForWhiteCalCount(no, &num), VELTO_RET_OK);
    EXPECT_EQ(num, 0) << "absent: 0";
    ASSERT_EQ(VeltoSDK_SetTraceabilityForZeroCalCount(no, 9), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetTraceabilityForZeroCalCount(no, &num), VELTO_RET_OK);
    EXPECT_EQ(num, 9);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCalCount(no, 1001), VELTO_RET_BAD_PARAM);

    auto prop = std::make_unique<VeltoCalCountProp>();
    std::memset(prop.get(), 0, sizeof *prop);
    const int date[6] = {2024, 2, 29, 1, 2, 3};
    std::copy(std::begin(date), std::end(date), prop->date);
    for (int i = 0; i < 39; ++i) {
        prop->sample[i] = 100 + i;
        prop->refere[i] = i < 32 ? 200 + i : -1;
    }
    ASSERT_EQ(VeltoSDK_SetTraceabilityForZeroCalCountProp(no, 1, prop.get()), VELTO_RET_OK);
    EXPECT_NE(MapValue("MTR_12_Month01-"), "<absent>");
    auto back = std::make_unique<VeltoCalCountProp>();
    std::memset(back.get(), 0, sizeof *back);
    back->sample[35] = 77;
    ASSERT_EQ(VeltoSDK_GetTraceabilityForZeroCalCountProp(no, 1, back.get()), VELTO_RET_OK);
    EXPECT_EQ(std::vector<int>(back->date, back->date + 6), std::vector<int>(date, date + 6));
    EXPECT_EQ(back->sample[31], 131);
    EXPECT_EQ(back->refere[0], 200);
    EXPECT_EQ(back->sample[35], 77) << "values past 32 stay as the caller had them";
    EXPECT_EQ(VeltoSDK_GetTraceabilityForWhiteCalCountProp(no, 1, back.get()), VELTO_RET_NO_DATA);

    const std::string before = Snapshot();
    prop->sample[3] = -1;
    EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCalCountProp(no, 2, prop.get()), VELTO_RET_BAD_PARAM);
    prop->sample[3] = 0;
    prop->date[0] = 1999;
    EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCalCountProp(no, 2, prop.get()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCalCountProp(no, 2, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
