// A simulated Ulvex through the exported functions: the environment limits
// and judgement switches, the environment stored with the calibrations,
// the calibration-count records and their record numbers, the
// wavelength-diagnosis records and the traceability of the latest
// measurement.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interface/HalvoApiFixture.h"

namespace velto::test {
namespace ulvex_environment_offline {

// The tests store settings and records through the exported setters, look at the map keys where
// the stored code differs from the argument, and read everything back. Rounding, scaling and
// placeholder values are checked by writing text into the map directly, since the getters work
// from it. Count and diagnosis records are kept by number, and a separate setting or map key names
// the one in use. The last test joins these: it writes a user and a diagnosis record, names them
// in the map, and expects the measurement call to collect just those.
constexpr int kRefused = VELTO_RET_BAD_PARAM;  // -9992 and -9953 at the interface
constexpr int kNoData = VELTO_RET_NO_DATA;

class UlvexEnvironmentApiTest : public HalvoApiTest {
protected:
    UlvexEnvironmentApiTest() : HalvoApiTest("Ulvex_1") {}
    // Each list starts at its own thousand, so swapped lists or shifted indexes show up: at index
    // 5 they hold 5, 1005, 2005 and 3005. The date is not checked here, which lets the refusal
    // cases pass impossible ones.
    static VeltoCalCountProp Record(int year, int month, int day) {
        VeltoCalCountProp r{};
        const int date[6] = {year, month, day, 10, 20, 30};
        std::copy(std::begin(date), std::end(date), r.date);
        r.type = 1;
        r.area = 3;
        for (int i = 0; i < 39; ++i) {
            r.sample[i] = i;
            r.refere[i] = 1000 + i;
            r.sample_sce[i] = 2000 + i;
            r.refere_sce[i] = 3000 + i;
        }
        r.temperature = 22.5f;
        r.humidity = 41.0f;
        r.uvfilter = 400;
        r.target_mask = -1;
        return r;
    }
};

TEST_F(UlvexEnvironmentApiTest, WarningLimitsAndSwitches) {
    int lower = -1, upper = -1;
    // The widest temperature range accepted: the cases below are refused at 12 and at 34.
    ASSERT_EQ(VeltoSDK_SetWarningRangeForTemperature(no, 13, 33), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetWarningRangeForTemperature(no, &lower, &upper), VELTO_RET_OK);
    EXPECT_EQ(lower, 13);
    EXPECT_EQ(upper, 33);
    ASSERT_EQ(VeltoSDK_SetWarningRangeForTemperature(no, 18, 27), VELTO_RET_OK);
    EXPECT_EQ(MapValue("TLM_0_UpperLimitEnvTemperature"), "27");
    const std::string before = Snapshot();
    // In order: equal limits, lower limit too low, upper limit too high, and limits reversed. The
    // lower limit must be strictly below the upper.
    for (const auto& [lo, hi] : {std::pair{20, 20}, std::pair{12, 30}, std::pair{20, 34}, std::pair{30, 20}})
        EXPECT_EQ(VeltoSDK_SetWarningRangeForTemperature(no, lo, hi), kRefused) << lo << " " << hi;
    // Humidity runs from 0 to 80, so 81 and -1 each miss by one; equal limits are refused here
    // too.
    for (const auto& [lo, hi] : {std::pair{30, 81}, std::pair{-1, 50}, std::pair{40, 40}})
        EXPECT_EQ(VeltoSDK_SetWarningRangeForHumidity(no, lo, hi), kRefused) << lo << " " << hi;
    EXPECT_EQ(VeltoSDK_SetWarningForHumidity(no, 2), kRefused);
    EXPECT_EQ(VeltoSDK_SetWarningForTemperature(no, -1), kRefused);
    EXPECT_EQ(Snapshot(), before) << "nothing written";
    ASSERT_EQ(VeltoSDK_GetWarningRangeForTemperature(no, &lower, &upper), VELTO_RET_OK);
    EXPECT_EQ(lower, 18);
    EXPECT_EQ(upper, 27);
    // The map can hold a fraction although the interface passes whole degrees, so the getter has
    // to round.
    SetMapValue("TLM_0_LowerLimitEnvTemperature", "14.5");
    ASSERT_EQ(VeltoSDK_GetWarningRangeForTemperature(no, &lower, &upper), VELTO_RET_OK);
    EXPECT_EQ(lower, 15) << "halves away from zero";

    ASSERT_EQ(VeltoSDK_SetWarningRangeForHumidity(no, 0, 80), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetWarningRangeForHumidity(no, &lower, &upper), VELTO_RET_OK);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 80);

    int on = -1;
    ASSERT_EQ(VeltoSDK_SetWarningForHumidity(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("TLM_3_IsJudgeEnvHumidity"), "1");
    ASSERT_EQ(VeltoSDK_GetWarningForHumidity(no, &on), VELTO_RET_OK);
    EXPECT_EQ(on, 1);
    ASSERT_EQ(VeltoSDK_SetWarningForTemperature(no, 0), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetWarningForTemperature(no, &on), VELTO_RET_OK);
    EXPECT_EQ(on, 0);
    // The setter has just stored 0, so reading 1 shows that the getter follows the map and not a
    // remembered argument.
    SetMapValue("TLM_1_IsJudgeEnvTemperature", "1");
    ASSERT_EQ(VeltoSDK_GetWarningForTemperature(no, &on), VELTO_RET_OK);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(VeltoSDK_GetWarningForTemperature(no, nullptr), kRefused);
}

TEST_F(UlvexEnvironmentApiTest, SampleTemperatureSwitch) {
    int on = -1;
    ASSERT_EQ(VeltoSDK_SetSampleTemperatureEnable(no, 0), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetSampleTemperatureEnable(no, &on), VELTO_RET_OK);
    EXPECT_EQ(on, 0);
    ASSERT_EQ(VeltoSDK_SetSampleTemperatureEnable(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_26_MeasCondSampleTemperature"), "1");
    EXPECT_EQ(VeltoSDK_SetSampleTemperatureEnable(no, 2), kRefused);
    // Measurement type 1 measures no sample temperature.
    ASSERT_EQ(VeltoSDK_SetSampleTemperatureEnable(no, 0), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetMeasurementType(no, 1), VELTO_RET_OK);
    EXPECT_NE(VeltoSDK_SetSampleTemperatureEnable(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_26_MeasCondSampleTemperature"), "0");
}

TEST_F(UlvexEnvironmentApiTest, EnvironmentOfTheCalibrations) {
    // Temperature comes back in tenths of a degree and humidity in whole percent: 21.3 gives 213,
    // 24.96 gives 249.6 and so 250, and 55.5 gives 56. The value -200 marks a missing reading and
    // is passed on unscaled, not as -2000.
    VeltoEnvData env{};
    SetMapValue("STS_16_EnvTemperatureForUser", "21.3");
    SetMapValue("STS_16_EnvHumidityForUser", "-200");
    // One missing reading is not an error: the call still succeeds and hands over the other one.
    ASSERT_EQ(VeltoSDK_GetEnvironmentalDataForUserCal(no, &env), VELTO_RET_OK);
    EXPECT_EQ(env.temperature, 213);
    EXPECT_EQ(env.humidity, -200);
    SetMapValue("STS_16_EnvTemperatureForUser", "-200");
    // Reset to 1 so that the -200 values below must come from this call, which fills the output
    // even when it answers no data.
    env = {1, 1};
    EXPECT_EQ(VeltoSDK_GetEnvironmentalDataForUserCal(no, &env), kNoData);
    EXPECT_EQ(env.temperature, -200);
    EXPECT_EQ(env.humidity, -200);
    SetMapValue("STS_15_EnvTemperatureForUser0", "24.96");
    SetMapValue("STS_15_EnvHumidityForUser0", "55.5");
    ASSERT_EQ(VeltoSDK_GetEnvironmentalDataForWhiteCal(no, &env), VELTO_RET_OK);
    EXPECT_EQ(env.temperature, 250);
    EXPECT_EQ(env.humidity, 56);
    ASSERT_EQ(VeltoSDK_GetEnvironmentalDataForZeroCal(no, &env), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetEnvironmentalDataForZeroCal(no, nullptr), kRefused);
}

TEST_F(UlvexEnvironmentApiTest, CountRecordsAndTheirNumbers) {
    const std::string before = Snapshot();
    for (const auto& [y, m, d] : {std::tuple{2150, 1, 1}, std::tuple{1999, 5, 5}, std::tuple{2024, 2, 30}}) {
        const VeltoCalCountProp r = Record(y, m, d);
        EXPECT_EQ(VeltoSDK_SetTraceabilityForZeroCalCountProp(no, 3, &r), kRefused) << y << "-" << m << "-" << d;
    }
    VeltoCalCountProp r = Record(2024, 2, 29);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCalCountProp(no, 1001, &r), kRefused);
    // Cut to 16 bits this would be 3, a valid record number, so the range check has to see the
    // full int.
    EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCalCountProp(no, 65536 + 3, &r), kRefused) << "never narrowed";
    r.area = 4;
    EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCalCountProp(no, 3, &r), kRefused);
    EXPECT_EQ(Snapshot(), before) << "nothing written";

    // Built afresh because the area was set to a refused value above.
    r = Record(2024, 2, 29);
    ASSERT_EQ(VeltoSDK_SetTraceabilityForWhiteCalCountProp(no, 3, &r), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_12_MeasCondArea13-"), "1") << "area 3 is code 1";
    EXPECT_EQ(MapValue("MTR_12_TargetMask13-"), "4") << "no mask is code 4";
    VeltoCalCountProp read{};
    // A stored list has 38 values while the array has 39. The record written has 38, 1038, 2038
    // and 3038 at this index, so a getter that copied one too many would overwrite the -5.
    read.sample[38] = read.refere[38] = read.sample_sce[38] = read.refere_sce[38] = -5;
    ASSERT_EQ(VeltoSDK_GetTraceabilityForWhiteCalCountProp(no, 3, &read), VELTO_RET_OK);
    EXPECT_TRUE(std::equal(r.date, r.date + 6, read.date));
    EXPECT_EQ(read.type, 1);
    EXPECT_EQ(read.area, 3);
    EXPECT_EQ(read.target_mask, -1);
    EXPECT_EQ(read.uvfilter, 400);
    EXPECT_EQ(read.temperature, 22.5f);
    EXPECT_TRUE(std::equal(r.refere_sce, r.refere_sce + 38, read.refere_sce));
    for (const int* last : {&read.sample[38], &read.refere[38], &read.sample_sce[38], &read.refere_sce[38]})
        EXPECT_EQ(*last, -5) << "each list's 39th value kept";
    // Record 3 exists for the white calibration only; the zero calibration keeps its own set under
    // the same numbers.
    EXPECT_EQ(VeltoSDK_GetTraceabilityForZeroCalCountProp(no, 3, &read), kNoData) << "never written";

    int num = -1;
    // Naming a record does not require it to exist: zero record 1000 was never written. Both
    // numbers are set before either is read, so a shared key would show.
    ASSERT_EQ(VeltoSDK_SetTraceabilityForZeroCalCount(no, 1000), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTraceabilityForWhiteCalCount(no, 7), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetTraceabilityForZeroCalCount(no, &num), VELTO_RET_OK);
    EXPECT_EQ(num, 1000);
    ASSERT_EQ(VeltoSDK_GetTraceabilityForWhiteCalCount(no, &num), VELTO_RET_OK);
    EXPECT_EQ(num, 7);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForZeroCalCount(no, 1001), kRefused);
    // Cut to 16 bits this would be 0, which could hide the overflow.
    EXPECT_EQ(VeltoSDK_SetTraceabilityForZeroCalCount(no, 65536), kRefused);
}

TEST_F(UlvexEnvironmentApiTest, DiagnosisRecordsAndTheTraceabilityOfAMeasurement) {
    VeltoTraceabilityProp prop{{2025, 12, 24, 18, 0, 1}, {}};
    // These bytes are all above 127, so any handling of them as signed values would show in the
    // comparison below.
    for (int i = 0; i < 16; ++i) prop.uuid[i] = static_cast<uint8_t>(0xC0 + i);
    const VeltoWaveDiagnosis diag{0, 1.25f, 26.0f, 0, 1, -3.5f};
    EXPECT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 0, &prop, &diag), kRefused);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 1001, &prop, &diag), kRefused);
    // A copy with only the area changed, so the refusal can be put down to the area alone; record
    // 5 itself is accepted next.
    VeltoWaveDiagnosis area4 = diag;
    area4.area = 4;
    EXPECT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 5, &prop, &area4), kRefused);
    ASSERT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 5, &prop, &diag), VELTO_RET_OK);
    EXPECT_EQ(MapValue("WLC_2_MeasCondArea5"), "2") << "area 0 is code 2";
    VeltoTraceabilityProp readProp{};
    VeltoWaveDiagnosis readDiag{};
    ASSERT_EQ(VeltoSDK_GetTraceabilityForDiagnosisProp(no, 5, &readProp, &readDiag), VELTO_RET_OK);
    EXPECT_EQ(readDiag.area, 0);
    EXPECT_EQ(readDiag.correction_ref, 1);
    EXPECT_EQ(readDiag.shift_ref, -3.5f);

    // The latest measurement names the user calibration and diagnosis
    // record 5: the user and diagnosis parts, nothing else.
    VeltoTraceabilityProp user{{2025, 11, 2, 7, 30, 0}, {}};
    // Date and uuid differ from those of the diagnosis record, so the two parts cannot be
    // exchanged unnoticed.
    user.uuid[0] = 0x5A;
    ASSERT_EQ(VeltoSDK_SetTraceabilityForUserCalProp(no, 0, &user), VELTO_RET_OK);
    SetMapValue("MSC_15_TraceabilityCal", "1");
    SetMapValue("MSC_15_TraceabilityDiagTable", "5");
    VeltoTraceability t{};
    // A leftover value: the call has to reset the flags of parts the measurement does not name.
    t.enGlossCal = 9;
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_OK);
    EXPECT_EQ(t.enWhiteCal, 0);
    EXPECT_EQ(t.enUserCal, 1);
    EXPECT_EQ(t.enGlossCal, 0);
    EXPECT_EQ(t.enUvAdjustCal, 0);
    EXPECT_EQ(t.enWaveDiagCal, 1);
    EXPECT_TRUE(std::equal(user.date, user.date + 6, t.user.date));
    EXPECT_EQ(t.user.uuid[0], 0x5A);
    EXPECT_EQ(t.white.date[0], 0);
    EXPECT_TRUE(std::equal(prop.date, prop.date + 6, t.wave.date));
    EXPECT_TRUE(std::equal(prop.uuid, prop.uuid + 16, t.wave.uuid));
    // Number 0 names no diagnosis record, although record 5 is still stored. The same struct is
    // passed again, still holding the 2025 date, so the zero year below shows that the unused part
    // is cleared.
    SetMapValue("MSC_15_TraceabilityDiagTable", "0");
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_OK);
    EXPECT_EQ(t.enUserCal, 1);
    EXPECT_EQ(t.enWaveDiagCal, 0);
    EXPECT_EQ(t.wave.date[0], 0);
}

}  // namespace ulvex_environment_offline
}  // namespace velto::test
