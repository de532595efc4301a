// A simulated Ulvex's environment operations: the judgement limits and
// switches, the environment stored with the calibrations, the
// calibration-count records and their numbers, and the wavelength-diagnosis
// records with the Ulvex codes.  What is refused writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "Instrument/Rilko/RilkoFixtures.h"
#include "Instrument/Ulvex/UlvexDevice.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace {

// Drives the environment operations through the device's own methods. The simulated instrument
// keeps its values as text in OfflineMap, so the tests can plant a value, look at what was stored,
// or compare the whole map before and after a refused call.
class UlvexEnvironmentTest : public OfflineDeviceTest<UlvexDevice> {
protected:
    // Gives the code of the exception that the call throws, or 0 when it returns normally.
    template <class F> int Code(F&& f) { return CodeOf(std::forward<F>(f)); }
    // Returns a copy, so a snapshot taken before a call is not changed by it, and an ordered one,
    // so that two snapshots compare by content.
    std::map<std::string, std::string> Map() const { return {dev.OfflineMap.begin(), dev.OfflineMap.end()}; }
    // Builds a record that is valid apart from the date the caller chooses, so a refusal can be
    // put down to the one thing a test changes.
    static VeltoCalCountProp Record(int year, int month, int day) {
        VeltoCalCountProp r{};
        const int date[6] = {year, month, day, 10, 20, 30};
        std::copy(std::begin(date), std::end(date), r.date);
        r.type = 1;
        r.area = 3;
        // Each list has its own thousand: index 5 holds 5, 1005, 2005 and 3005. Swapped lists or a
        // shifted index therefore show up when the record is read back.
        for (int i = 0; i < 39; ++i) {
            r.sample[i] = i;
            r.refere[i] = 1000 + i;
            r.sample_sce[i] = 2000 + i;
            r.refere_sce[i] = 3000 + i;
        }
        // Both values have an exact binary form, so the round trip through text can be compared
        // for equality.
        r.temperature = 22.5f;
        r.humidity = 41.0f;
        r.uvfilter = 400;
        r.target_mask = -1;
        return r;
    }
};

TEST_F(UlvexEnvironmentTest, JudgementLimitsAndSwitches) {
    int lower = -1, upper = -1;
    // 13 and 33 are the outermost limits accepted; 12 and 34 are refused below.
    ASSERT_EQ(Code([&] { dev.SetWarningRangeForTemperature(13, 33); }), 0);
    dev.GetWarningRangeForTemperature(&lower, &upper);
    EXPECT_EQ(lower, 13);
    EXPECT_EQ(upper, 33);
    dev.SetWarningRangeForTemperature(18, 27);
    EXPECT_EQ(Key("TLM_0_UpperLimitEnvTemperature"), "27");
    EXPECT_EQ(Key("TLM_0_LowerLimitEnvTemperature"), "18");
    // Taken after the successful writes, so the comparison also shows that the stored 18 and 27
    // survive the refused calls.
    const auto before = Map();
    // In turn: equal limits, a lower limit below 13, an upper limit above 33, and limits in
    // reverse order.
    for (const auto& [lo, hi] : {std::pair{20, 20}, std::pair{12, 30}, std::pair{20, 34}, std::pair{30, 20}})
        EXPECT_EQ(Code([&] { dev.SetWarningRangeForTemperature(lo, hi); }), VELTO_ERROR_UNSUPPORTED_VALUE) << lo << " " << hi;
    // Humidity limits have to lie within 0 to 80, and the lower one has to be below the upper one.
    for (const auto& [lo, hi] : {std::pair{30, 81}, std::pair{-1, 50}, std::pair{40, 40}})
        EXPECT_EQ(Code([&] { dev.SetWarningRangeForHumidity(lo, hi); }), VELTO_ERROR_UNSUPPORTED_VALUE) << lo << " " << hi;
    EXPECT_EQ(Code([&] { dev.SetWarningForHumidity(2); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(Code([&] { dev.SetWarningForTemperature(-1); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(Map(), before) << "nothing written";
    // The setter takes whole numbers, so the fraction is put into the map directly to reach the
    // getter's rounding.
    Key("TLM_0_LowerLimitEnvTemperature") = "14.5";
    dev.GetWarningRangeForTemperature(&lower, &upper);
    EXPECT_EQ(lower, 15) << "halves away from zero";

    dev.SetWarningRangeForHumidity(0, 80);
    dev.GetWarningRangeForHumidity(&lower, &upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 80);

    // Neither switch position is -1, so the getter has to write its output for the checks to pass.
    int on = -1;
    dev.SetWarningForHumidity(1);
    EXPECT_EQ(Key("TLM_3_IsJudgeEnvHumidity"), "1");
    dev.GetWarningForHumidity(&on);
    EXPECT_EQ(on, 1);
    dev.SetWarningForTemperature(0);
    dev.GetWarningForTemperature(&on);
    EXPECT_EQ(on, 0);
    Key("MCN_26_MeasCondSampleTemperature") = "1";
    dev.GetSampleTemperatureEnable(&on);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(Code([&] { dev.GetWarningForTemperature(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(UlvexEnvironmentTest, EnvironmentOfTheCalibrations) {
    VeltoEnvData env{};
    Key("STS_16_EnvTemperatureForUser") = "21.3";
    // A missing humidity alone is no error: it is returned as -200 beside the temperature of 213
    // tenths.
    Key("STS_16_EnvHumidityForUser") = "-200";
    dev.GetEnvironmentalDataForUserCal(&env);
    EXPECT_EQ(env.temperature, 213);
    EXPECT_EQ(env.humidity, -200);
    // Now both values are missing, and the call reports that there is no data.
    Key("STS_16_EnvTemperatureForUser") = "-200";
    // Overwrites the earlier result, so the -200 values checked below must come from the failing
    // call itself.
    env = {1, 1};
    EXPECT_EQ(Code([&] { dev.GetEnvironmentalDataForUserCal(&env); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(env.temperature, -200);
    EXPECT_EQ(env.humidity, -200);
    // 24.96 degrees is 249.6 tenths and rounds to 250; 55.5 percent rounds away from zero to 56.
    Key("STS_15_EnvTemperatureForUser0") = "24.96";
    Key("STS_15_EnvHumidityForUser0") = "55.5";
    dev.GetEnvironmentalDataForWhiteCal(&env);
    EXPECT_EQ(env.temperature, 250);
    EXPECT_EQ(env.humidity, 56);
    EXPECT_EQ(Code([&] { dev.GetEnvironmentalDataForZeroCal(nullptr); }),
              VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(UlvexEnvironmentTest, CountRecordsWithTheUlvexCodes) {
    const auto before = Map();
    // A year that is too late gives a different code from one that is too early or a day the
    // calendar lacks. February 30 fails even in a leap year, while February 29, 2024 is accepted
    // further down.
    const struct {
        int year, month, day, code;
    } dates[] = {{2150, 1, 1, VELTO_ERROR_INVALID_ARGUMENT},
                 {1999, 5, 5, VELTO_ERROR_UNSUPPORTED_VALUE},
                 {2024, 2, 30, VELTO_ERROR_UNSUPPORTED_VALUE}};
    for (const auto& d : dates) {
        const VeltoCalCountProp r = Record(d.year, d.month, d.day);
        EXPECT_EQ(Code([&] { dev.SetTraceabilityForZeroCalCountProp(3, &r); }), d.code) << d.year << "-" << d.month;
    }
    VeltoCalCountProp r = Record(2024, 2, 29);
    // Record numbers end at 1000.
    EXPECT_EQ(Code([&] { dev.SetTraceabilityForWhiteCalCountProp(1001, &r); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(Code([&] { dev.SetTraceabilityForWhiteCalCountProp(3, nullptr); }),
              VELTO_ERROR_INVALID_ARGUMENT);
    // Cut to 16 bits, 65539 would become 3, and the call would overwrite a valid record.
    EXPECT_EQ(Code([&] { dev.SetTraceabilityForWhiteCalCountProp(65536 + 3, &r); }), VELTO_ERROR_INVALID_ARGUMENT) << "never narrowed";
    r.area = 4;
    EXPECT_EQ(Code([&] { dev.SetTraceabilityForWhiteCalCountProp(3, &r); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(Map(), before) << "nothing written";

    // Built again because the refused call above needed area 4 in the record.
    r = Record(2024, 2, 29);
    dev.SetTraceabilityForWhiteCalCountProp(3, &r);
    EXPECT_EQ(Key("MTR_12_MeasCondArea13-"), "1") << "area 3 is code 1";
    EXPECT_EQ(Key("MTR_12_TargetMask13-"), "4") << "no mask is code 4";
    VeltoCalCountProp read{};
    // A stored record holds 38 values per list, while the caller's arrays have 39. The -5 marks
    // the last element so that a write to it would be seen.
    read.sample[38] = read.refere[38] = read.sample_sce[38] = read.refere_sce[38] = -5;
    dev.GetTraceabilityForWhiteCalCountProp(3, &read);
    EXPECT_TRUE(std::equal(r.date, r.date + 6, read.date));
    EXPECT_EQ(read.type, 1);
    EXPECT_EQ(read.area, 3);
    EXPECT_EQ(read.target_mask, -1);
    EXPECT_EQ(read.uvfilter, 400);
    EXPECT_EQ(read.temperature, 22.5f);
    EXPECT_TRUE(std::equal(r.refere_sce, r.refere_sce + 38, read.refere_sce));
    for (const int* last : {&read.sample[38], &read.refere[38], &read.sample_sce[38], &read.refere_sce[38]})
        EXPECT_EQ(*last, -5) << "each list's 39th value kept";
    // Number 3 was written for the white calibration only; the two kinds keep separate records
    // under the same numbers.
    EXPECT_EQ(Code([&] { dev.GetTraceabilityForZeroCalCountProp(3, &read); }), VELTO_ERROR_NO_DATA) << "never written";

    // The record number assigned to each kind.
    int num = -1;
    // Both numbers are set before either is read, so the second write has to leave the first
    // kind's number as it was.
    dev.SetTraceabilityForZeroCalCount(1000);
    dev.SetTraceabilityForWhiteCalCount(7);
    dev.GetTraceabilityForZeroCalCount(&num);
    EXPECT_EQ(num, 1000);
    dev.GetTraceabilityForWhiteCalCount(&num);
    EXPECT_EQ(num, 7);
    EXPECT_EQ(Code([&] { dev.SetTraceabilityForZeroCalCount(1001); }), VELTO_ERROR_INVALID_ARGUMENT);
    // Cut to 16 bits, this number would become 0.
    EXPECT_EQ(Code([&] { dev.SetTraceabilityForZeroCalCount(65536); }),
              VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(UlvexEnvironmentTest, DiagnosisRecordsWithTheUlvexAreas) {
    VeltoTraceabilityProp prop{{2025, 12, 24, 18, 0, 1}, {}};
    // The bytes run from 0xC0 to 0xCF, all different, so a changed order or a lost high bit would
    // show in the comparison.
    for (int i = 0; i < 16; ++i) prop.uuid[i] = static_cast<uint8_t>(0xC0 + i);
    const VeltoWaveDiagnosis diag{0, 1.25f, 26.0f, 0, 1, -3.5f};
    // A number below the range and one above it are refused with different codes.
    EXPECT_EQ(Code([&] { dev.SetTraceabilityForDiagnosisProp(0, &prop, &diag); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(Code([&] { dev.SetTraceabilityForDiagnosisProp(1001, &prop, &diag); }), VELTO_ERROR_INVALID_ARGUMENT);
    VeltoWaveDiagnosis area4 = diag;
    area4.area = 4;
    EXPECT_EQ(Code([&] { dev.SetTraceabilityForDiagnosisProp(5, &prop, &area4); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    // The refused area must not leave part of a record behind, such as its date.
    EXPECT_FALSE(Has("WLC_2_Year5"));
    dev.SetTraceabilityForDiagnosisProp(5, &prop, &diag);
    EXPECT_EQ(Key("WLC_2_MeasCondArea5"), "2") << "area 0 is code 2";
    VeltoTraceabilityProp readProp{};
    VeltoWaveDiagnosis readDiag{};
    dev.GetTraceabilityForDiagnosisProp(5, &readProp, &readDiag);
    EXPECT_EQ(readDiag.area, 0);
    EXPECT_EQ(readDiag.correction_ref, 1);
    EXPECT_EQ(readDiag.shift_ref, -3.5f);
    EXPECT_TRUE(std::equal(prop.uuid, prop.uuid + 16, readProp.uuid));
    // Number 6 was never written, so the read reports no data rather than an empty record.
    EXPECT_EQ(Code([&] { dev.GetTraceabilityForDiagnosisProp(6, &readProp, &readDiag); }), VELTO_ERROR_NO_DATA);
}

}  // namespace
}  // namespace velto::test
