// A simulated Vardix connected through the exported functions: its areas
// and capability lists, the refused type and sample-temperature operations,
// the UV filter, the latest spectra and environment values, the calibration
// references, the lamp check, the counters and functions, the diagnosis
// records and the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "interface/HalvoApiFixture.h"

namespace velto::test {
namespace vardix_offline {

// Checks one simulated instrument through the exported VeltoSDK functions: each test sets or
// plants values, then compares return codes, outputs and the simulator's string map. Refusals are
// often framed by two snapshots of the simulator's state, which must be equal to show that nothing
// was written. Tests that need spectra calibrate zero, then white, then measure. The host copy has
// no data until LoadLatestData has run, whatever the instrument already holds.
constexpr int kRefused = VELTO_RET_BAD_PARAM;  // -9992 and -9953 at the interface
constexpr int kNoData = VELTO_RET_NO_DATA;

// ReadEnv fills the record with 1, 1 before the call, so values left over from an earlier read
// cannot pass for new ones. Values gives 39 equal references, of which a test can spoil a single
// one.
class VardixApiTest : public HalvoApiTest {
protected:
    VardixApiTest() : HalvoApiTest("Vardix_1") {}
    int ReadEnv(VeltoEnvData* env, int type = 18) {
        *env = {1, 1};
        return VeltoSDK_ReadLatestDataEnv(no, type, env);
    }
    static std::array<double, 39> Values(double v) {
        std::array<double, 39> a{};
        a.fill(v);
        return a;
    }
};

// The interface's area numbers are not the stored codes: area 4 is stored as 1. The areas 0, 2 and
// 3 do not exist here and are refused.
TEST_F(VardixApiTest, AreasCapabilitiesAndTheRefusedOperations) {
    EXPECT_EQ(MapValue("INI_0_ProductName"), "Vardix");
    int32_t area = 0;
    ASSERT_EQ(VeltoSDK_GetMeasurementArea(no, &area), VELTO_RET_OK);
    EXPECT_EQ(area, 1);
    ASSERT_EQ(VeltoSDK_SetMeasurementArea(no, 4), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_2_MeasCondArea"), "1");
    ASSERT_EQ(VeltoSDK_GetMeasurementArea(no, &area), VELTO_RET_OK);
    EXPECT_EQ(area, 4);
    for (int refused : {0, 2, 3})
        EXPECT_EQ(VeltoSDK_SetMeasurementArea(no, refused), kRefused) << refused;
    // Still the code of area 4, so none of the three refused calls replaced the setting.
    EXPECT_EQ(MapValue("MCN_2_MeasCondArea"), "1");

    int kind = 0;
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfMeasArea, &kind), (std::vector<int>{1, 4, 10}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfUvFilter), (std::vector<int>{0, 999}));
    Capability(VeltoSDK_GetCapabilityOfMeasType, VELTO_RET_NOT_SUPPORTED);
    int32_t value = 0;
    EXPECT_EQ(VeltoSDK_SetMeasurementType(no, 0), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_GetMeasurementType(no, &value), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_SetSampleTemperatureEnable(no, 0), VELTO_RET_NOT_SUPPORTED);
    // The null pointer makes no difference: the operation is refused as not supported, not as a
    // bad parameter.
    EXPECT_EQ(VeltoSDK_GetSampleTemperatureEnable(no, nullptr), VELTO_RET_NOT_SUPPORTED);
}

// With no measurement type there is no conflict rule here, just the range: 999 is accepted, 1000
// and -1 are refused, and the last good value of 400 stays stored.
TEST_F(VardixApiTest, UvFilterAndSpecularComponentWithoutAType) {
    ASSERT_EQ(VeltoSDK_SetUvFilter(no, 999), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_19_MeasCondUV"), "999");
    ASSERT_EQ(VeltoSDK_SetUvFilter(no, 400), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetUvFilter(no, 1000), kRefused);
    EXPECT_EQ(VeltoSDK_SetUvFilter(no, -1), kRefused);
    EXPECT_EQ(MapValue("MCN_19_MeasCondUV"), "400");
    int32_t uv = 0;
    ASSERT_EQ(VeltoSDK_GetUvFilter(no, &uv), VELTO_RET_OK);
    EXPECT_EQ(uv, 400);
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_3_MeasCondGeometry"), "1");
    // 0, 1 and 2 are the components used in these tests; 3 lies just above them.
    EXPECT_EQ(VeltoSDK_SetSpecularComponent(no, 3), kRefused);
}

// Either value may be missing on its own and then reads -200; only when both are missing is there
// no data.
TEST_F(VardixApiTest, EnvironmentOfTheLatestMeasurement) {
    const struct {
        const char* temperature;
        const char* humidity;
        int code;
        int tenths, percent;
    } cases[] = {
        {"23.46", "45.5", VELTO_RET_OK, 235, 46},
        {"-200", "40.2", VELTO_RET_OK, -200, 40},
        {"21.0", "-250", VELTO_RET_OK, 210, -200},
        {"-200", "-200", kNoData, 0, 0},
    };
    // For example 23.46 becomes 234.6 tenths and is rounded to 235, 45.5 percent becomes 46, and
    // -250 is brought to the placeholder of -200.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.temperature) + " / " + c.humidity);
        SetMapValue("MSC_12_EnvTemperatureForUser0", c.temperature);
        SetMapValue("MSC_12_EnvHumidityForUser0", c.humidity);
        VeltoEnvData env{};
        ASSERT_EQ(ReadEnv(&env), c.code);
        // The last row has no values to compare; its zeros are mere fillers.
        if (c.code != VELTO_RET_OK) continue;
        EXPECT_EQ(env.temperature, c.tenths);
        EXPECT_EQ(env.humidity, c.percent);
    }
    VeltoEnvData env{};
    // Type 17 is refused as a parameter, which differs from the no-data code for a reading that is
    // merely missing.
    EXPECT_EQ(ReadEnv(&env, 17), kRefused) << "no sample temperature";
    // Called directly because ReadEnv writes through its pointer before the call and could not
    // take a null.
    EXPECT_EQ(VeltoSDK_ReadLatestDataEnv(no, 18, nullptr), kRefused);
}

// Follows one measurement from the instrument to the host copy. The same queries that find no data
// at the start succeed after the load, for the parts which the load filled.
TEST_F(VardixApiTest, LatestDataOfTheTwoSpectraAndTheEnvironment) {
    double data[39] = {};
    VeltoEnvData env{};
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, data), kNoData) << "before any load";
    EXPECT_EQ(VeltoSDK_GetLatestDataEnv(no, 18, &env), kNoData);
    const VeltoColorCond lab{1, 4, 4};
    EXPECT_EQ(VeltoSDK_GetLatestDataColor(no, 1, &lab, data), kNoData);

    ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    ASSERT_NO_FATAL_FAILURE(MeasureAndPoll());
    // Type 2 can be read here, before the component is changed to 0; the copy loaded after the
    // change has no type 2.
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 2, data), VELTO_RET_OK);
    EXPECT_GT(data[20], 0.0);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 16, data), kRefused);
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 0), VELTO_RET_OK);
    // Planted after the measurement and before the load, so the copy takes these texts: 22.04
    // becomes 220.4 tenths and then 220. The missing humidity does not stop the temperature from
    // being reported.
    SetMapValue("MSC_12_EnvTemperatureForUser0", "22.04");
    SetMapValue("MSC_12_EnvHumidityForUser0", "-200");
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    EXPECT_GT(LatestSpec(1)[20], 0.0);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 2, data), kNoData) << "the SCE block stays empty";
    ASSERT_EQ(VeltoSDK_GetLatestDataEnv(no, 18, &env), VELTO_RET_OK);
    EXPECT_EQ(env.temperature, 220);
    EXPECT_EQ(env.humidity, -200);
    EXPECT_EQ(VeltoSDK_GetLatestDataEnv(no, 17, &env), kRefused);
    ASSERT_EQ(VeltoSDK_GetLatestDataColor(no, 1, &lab, data), VELTO_RET_OK);
    EXPECT_GT(data[0], 0.0);
}

// A reference is written whole or not at all: one value out of range, a bad identifier or a wrong
// data type refuses the call before anything is stored.
TEST_F(VardixApiTest, CalibrationReferencesOfDataTypesTwoAndThree) {
    const auto white = Values(100.0);
    const std::string before = Snapshot();
    auto low = white, high = white;
    // One bad value among 39 has to be enough. 49.9 is too low and 150.1 too high, and index 38 is
    // the last, so the check must run to the end of the array.
    low[7] = 49.9;
    high[38] = 150.1;
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 2, 5, low.data()), kRefused);
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 3, 5, high.data()), kRefused);
    // Seven digits are the limit of the number: 9999999 is accepted below, 10000000 is refused.
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 2, 10000000, white.data()), kRefused);
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 2, -1, white.data()), kRefused);
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 1, 5, white.data()), kRefused);
    // Nine characters are one more than the eight bytes that an identifier takes up when it is
    // read back.
    EXPECT_EQ(VeltoSDK_SetUserCalibrationData(no, 2, "ABCDEFGHI", white.data()), kRefused);
    EXPECT_EQ(Snapshot(), before) << "nothing written";

    auto sce = Values(80.5);
    ASSERT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 3, 9999999, sce.data()), VELTO_RET_OK);
    int32_t id = 0;
    std::array<double, 39> read{};
    ASSERT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 3, &id, read.data()), VELTO_RET_OK);
    EXPECT_EQ(id, 9999999);
    // Compared exactly: 80.5 has an exact binary form, so storing and reading it back must not
    // change it.
    EXPECT_EQ(read, sce);
    EXPECT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 4, &id, read.data()), kRefused);

    ASSERT_EQ(VeltoSDK_SetUserCalibrationData(no, 2, "ABC", white.data()), VELTO_RET_OK);
    char userId[9];
    // The ninth byte is a guard. The call fills eight bytes, padding a short identifier with
    // zeros, so a caller must not treat a full one of eight characters as a terminated string.
    std::memset(userId, 'x', sizeof userId);
    ASSERT_EQ(VeltoSDK_GetUserCalibrationData(no, 2, userId, read.data()), VELTO_RET_OK);
    // The length is given explicitly, since the text would otherwise end at its first zero byte
    // and the padding would go unchecked.
    EXPECT_EQ(std::string(userId, 8), std::string("ABC\0\0\0\0\0", 8));
    EXPECT_EQ(userId[8], 'x') << "no terminator added";
    EXPECT_EQ(read, white);
}

TEST_F(VardixApiTest, LampCheckOfTheDetectedArea) {
    float r1 = -1, r2 = -1, r3 = -1;
    // The component and filter are set to known values first, so that the entries can be compared
    // after the lamp check.
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 2), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetUvFilter(no, 400), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), VELTO_RET_OK);
    // The simulated counts are not fixed in this test, so the first ratio need only be positive;
    // the other two are set to zero.
    EXPECT_GT(r1, 0.0f);
    EXPECT_EQ(r2, 0.0f);
    EXPECT_EQ(r3, 0.0f);
    EXPECT_EQ(MapValue("MCN_3_MeasCondGeometry"), "2") << "the conditions put back";
    EXPECT_EQ(MapValue("MCN_19_MeasCondUV"), "400");

    // Mask detection on and no mask found: refused before any lamp command.
    SetMapValue("MCN_24_MeasCondDetectMask", "1");
    SetMapValue("STS_11_TargetMask", "2");
    // Taken after the two entries are planted, so that the comparison covers the lamp check alone.
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), VELTO_RET_DETECTION_FAILED);
    EXPECT_EQ(Snapshot(), before);
    int32_t mask = 0;
    // Code 2 is a valid answer meaning no mask, so the call succeeds with -1. Code 1 is the mask
    // of area 4, while code 3 has no meaning here and makes the call itself fail.
    ASSERT_EQ(VeltoSDK_GetDetectedMask(no, &mask), VELTO_RET_OK);
    EXPECT_EQ(mask, -1);
    SetMapValue("STS_11_TargetMask", "1");
    ASSERT_EQ(VeltoSDK_GetDetectedMask(no, &mask), VELTO_RET_OK);
    EXPECT_EQ(mask, 4);
    SetMapValue("STS_11_TargetMask", "3");
    EXPECT_EQ(VeltoSDK_GetDetectedMask(no, &mask), kRefused) << "no Vardix mask code";
}

TEST_F(VardixApiTest, CountersAndCountedFunctions) {
    int value = -1;
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 103, &value), kRefused) << "no LMAV counter";
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 110, -1), kRefused);
    EXPECT_EQ(Snapshot(), before) << "nothing written";
    // The planted 77 belongs to the same group as counter 306. It must survive, so setting one
    // counter must not reset its neighbours.
    SetMapValue("MTR_6_FlashTimesForColor", "77");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 306, 5), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_6_FlashTimesForColor"), "77");
    EXPECT_EQ(MapValue("MTR_6_FlashTimesForNe"), "5");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 209, 12), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_5_TimesForPointerMark"), "12");
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 209, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 12);
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 109, 3), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_4_MeasTimesForUSAV"), "3");

    EXPECT_EQ(VeltoSDK_GetMetrics(no, 1109, &value), kRefused) << "not a Vardix function";
    // Planted in the map rather than set through the interface, so this checks the read path and
    // the entry name by themselves.
    SetMapValue("MTR_7_FuncTimes1116", "8");
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 1116, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 8);
}

// Each refused call spoils one thing in an otherwise valid record: the record number, the area or
// the shift. The unspoiled record is then written and read back.
TEST_F(VardixApiTest, DiagnosisRecordsOfAreaOne) {
    VeltoTraceabilityProp prop{{2026, 3, 14, 9, 26, 53}, {}};
    // The bytes 1 to 16 all differ, so a shifted or shortened copy would not leave 16 in the last
    // place.
    for (int i = 0; i < 16; ++i) prop.uuid[i] = static_cast<uint8_t>(i + 1);
    VeltoWaveDiagnosis diag{1, 0.5f, 23.5f, 1, 0, -0.25f};
    // Record numbers 0 and 1001 are out of range, which is an error of the caller; number 4 below
    // is valid but unwritten and gives no data.
    EXPECT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 0, &prop, &diag), kRefused);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 1001, &prop, &diag), kRefused);
    VeltoWaveDiagnosis area0 = diag;
    area0.area = 0;
    EXPECT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 3, &prop, &area0), kRefused);
    VeltoWaveDiagnosis shifted = diag;
    shifted.shift = 10.5f;
    EXPECT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 3, &prop, &shifted), kRefused);
    // The refused calls for record 3 must not have left even its date behind.
    EXPECT_EQ(MapValue("WLC_2_Year3"), "<absent>");

    ASSERT_EQ(VeltoSDK_SetTraceabilityForDiagnosisProp(no, 3, &prop, &diag), VELTO_RET_OK);
    // Area 1 is stored as code 0 and must come back as 1.
    EXPECT_EQ(MapValue("WLC_2_MeasCondArea3"), "0");
    VeltoTraceabilityProp readProp{};
    VeltoWaveDiagnosis readDiag{};
    ASSERT_EQ(VeltoSDK_GetTraceabilityForDiagnosisProp(no, 3, &readProp, &readDiag), VELTO_RET_OK);
    EXPECT_EQ(std::vector<int>(readProp.date, readProp.date + 6), (std::vector<int>{2026, 3, 14, 9, 26, 53}));
    EXPECT_EQ(readProp.uuid[15], 16);
    EXPECT_EQ(readDiag.area, 1);
    // Fractions such as -0.25 have an exact binary form, so the values can be compared without a
    // tolerance.
    EXPECT_EQ(readDiag.shift_ref, -0.25f);
    EXPECT_EQ(VeltoSDK_GetTraceabilityForDiagnosisProp(no, 4, &readProp, &readDiag), kNoData);
}

TEST_F(VardixApiTest, CountRecordsOfAreaOneAndTheInheritedEnvironmentOperations) {
    VeltoCalCountProp record{};
    const int date[6] = {2026, 2, 28, 12, 0, 0};
    std::copy(std::begin(date), std::end(date), record.date);
    record.area = 1;
    record.target_mask = 4;
    const std::string before = Snapshot();
    // Copied afresh from the good record before each refusal, so that one fault at a time is
    // tested.
    VeltoCalCountProp refused = record;
    refused.area = 4;
    EXPECT_EQ(VeltoSDK_SetTraceabilityForZeroCalCountProp(no, 2, &refused), kRefused);
    refused = record;
    refused.type = 1;
    EXPECT_EQ(VeltoSDK_SetTraceabilityForZeroCalCountProp(no, 2, &refused), kRefused);
    refused = record;
    // 2019 is no leap year, so 29 February does not exist; checking the day against 31 alone would
    // let it through.
    refused.date[0] = 2019, refused.date[1] = 2, refused.date[2] = 29;
    EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCalCountProp(no, 2, &refused), kRefused);
    EXPECT_EQ(Snapshot(), before) << "nothing written";
    ASSERT_EQ(VeltoSDK_SetTraceabilityForZeroCalCountProp(no, 2, &record), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_12_TargetMask02-"), "1") << "mask 4 is code 1";
    VeltoCalCountProp read{};
    ASSERT_EQ(VeltoSDK_GetTraceabilityForZeroCalCountProp(no, 2, &read), VELTO_RET_OK);
    EXPECT_EQ(read.area, 1);
    // The stored code 1 is turned back into mask 4 on reading.
    EXPECT_EQ(read.target_mask, 4);
    // Zero and white counts are separate records: writing number 2 of the one leaves number 2 of
    // the other empty.
    EXPECT_EQ(VeltoSDK_GetTraceabilityForWhiteCalCountProp(no, 2, &read), kNoData);

    // The environment limits and calibration environments of the Ulvex line.
    int lower = 0, upper = 0;
    ASSERT_EQ(VeltoSDK_SetWarningRangeForHumidity(no, 10, 70), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetWarningRangeForHumidity(no, &lower, &upper), VELTO_RET_OK);
    EXPECT_EQ(lower, 10);
    EXPECT_EQ(upper, 70);
    VeltoEnvData env{};
    SetMapValue("STS_14_EnvTemperatureForUser0", "19.95");
    SetMapValue("STS_14_EnvHumidityForUser0", "33.4");
    // These entries follow the same rounding as the latest measurement: 19.95 gives 199.5 tenths
    // and then 200, and 33.4 percent gives 33.
    ASSERT_EQ(VeltoSDK_GetEnvironmentalDataForZeroCal(no, &env), VELTO_RET_OK);
    EXPECT_EQ(env.temperature, 200);
    EXPECT_EQ(env.humidity, 33);
}

TEST_F(VardixApiTest, PointerLightsAndCentre) {
    int32_t x = -1, y = -1;
    ASSERT_EQ(VeltoSDK_GetPointerCenterPosition(no, &x, &y), VELTO_RET_OK);
    EXPECT_EQ(x, 240);
    EXPECT_EQ(y, 240);
    const std::string before = Snapshot();
    // Each light may be on by itself, but not both together; values other than 0 and 1 are refused
    // for either.
    EXPECT_EQ(VeltoSDK_SetPointerEnable(no, 1, 1), kRefused);
    EXPECT_EQ(VeltoSDK_SetPointerEnable(no, 2, 0), kRefused);
    EXPECT_EQ(VeltoSDK_SetPointerEnable(no, 0, 2), kRefused);
    EXPECT_EQ(VeltoSDK_SetPointerCenterPosition(no, 480, 10), kRefused);
    EXPECT_EQ(VeltoSDK_SetPointerCenterPosition(no, -1, 0), kRefused);
    EXPECT_EQ(Snapshot(), before) << "nothing written";
    // Goes from one light to the other and then to both off; each step checks both entries, so a
    // light left on from the step before would show.
    for (const auto& [led, mark] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{0, 0}}) {
        ASSERT_EQ(VeltoSDK_SetPointerEnable(no, led, mark), VELTO_RET_OK);
        EXPECT_EQ(MapValue("DEV_20_PointerLEDStatus"), std::to_string(led));
        EXPECT_EQ(MapValue("DEV_21_PointerMarkStatus"), std::to_string(mark));
    }
    // 479 and 0 are the outermost accepted values used here, 480 and -1 the first ones beyond
    // them. The two coordinates share one entry, joined by an at sign.
    ASSERT_EQ(VeltoSDK_SetPointerCenterPosition(no, 479, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DEV_22_PointerMarkPosition"), "479@0");
    ASSERT_EQ(VeltoSDK_GetPointerCenterPosition(no, &x, &y), VELTO_RET_OK);
    EXPECT_EQ(x, 479);
    EXPECT_EQ(y, 0);
    // One missing output is enough to refuse the call, even though the other pointer is valid.
    EXPECT_EQ(VeltoSDK_GetPointerCenterPosition(no, nullptr, &y), kRefused);
}

}  // namespace vardix_offline
}  // namespace velto::test
