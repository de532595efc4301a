// A simulated Ulvex connected through the exported functions: its
// capability lists and refused operations, the latest spectra and
// environment values, the measurement conditions, the lamp check, the
// counters and the white balance.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "interface/HalvoApiFixture.h"

namespace velto::test {
namespace {

// Drives one simulated instrument through the exported VeltoSDK functions and compares return
// codes, output values and the entries the simulator keeps in its string map. The map works both
// ways: a test checks what a set call stored, or plants an entry and checks how a get call
// converts it. Measuring tests calibrate first, zero before white, then measure and poll. Read
// calls ask the instrument, while the GetLatestData calls answer from the host copy, which
// LoadLatestData has to fill first.
class UlvexApiTest : public HalvoApiTest {
protected:
    UlvexApiTest() : HalvoApiTest("Ulvex_1") {}
    // Looks at bit 0x2 alone, so other warnings do not disturb the result. If the call fails, the
    // failure is recorded but the result is false, which a caller expecting no warning would
    // accept.
    bool IntervalWarning() {
        int32_t warning = 0;
        EXPECT_EQ(VeltoSDK_GetWarning(no, &warning), VELTO_RET_OK);
        return (warning & 0x2) != 0;
    }
    // The environment record of a data type read from the instrument, with
    // the call's code.
    int ReadEnv(int type, VeltoEnvData* env) {
        *env = {1, 1};
        // The 1, 1 put in beforehand shows that the placeholders of -200 are written by the call,
        // even when it returns a no-data code.
        return VeltoSDK_ReadLatestDataEnv(no, type, env);
    }
    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void Calibrate() {
        ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    }
};

TEST_F(UlvexApiTest, CapabilitiesAndRefusedOperationsAreTheUlvexLists) {
    EXPECT_EQ(MapValue("INI_0_ProductName"), "Ulvex");
    // The two numbers are the ends of a range, not a list of choices: 400 is accepted further down
    // and 1000 is refused.
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfUvFilter), (std::vector<int>{0, 999}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfMeasType), (std::vector<int>{0, 1}));
    // These queries must fail with the not-supported code, so the returned lists are of no
    // interest.
    for (auto query : {VeltoSDK_GetCapabilityOfUvAdjustCond, VeltoSDK_GetCapabilityOfMeasMode,
                       VeltoSDK_GetCapabilityOfUv, VeltoSDK_GetCapabilityOfFunction})
        Capability(query, VELTO_RET_NOT_SUPPORTED);
    int32_t value = 0;
    int count = 0;
    float ratio = 0;
    EXPECT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_GetMeasurementMode(no, &value), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_SetUv(no, 0), VELTO_RET_NOT_SUPPORTED);
    // One variable can serve for three outputs here because the call is refused and the value is
    // not looked at.
    EXPECT_EQ(VeltoSDK_GetFlashCount(no, &count, &count, &count), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_CheckLampIntensity(no, &count, &count, &count), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_CheckLampIntensityForGloss(no, &ratio), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_ClearUvAdjustInfo(no), VELTO_RET_NOT_SUPPORTED);
    // The connect wrote the zero-calibration date of nothing yet and left
    // no warning of the interval (no white calibration yet).
    EXPECT_FALSE(IntervalWarning());
}

// The component set when the copy is loaded decides which spectra it holds: 0 fills type 1, 2
// fills types 1 and 2. No new measurement is needed between the two loads.
TEST_F(UlvexApiTest, LatestSpectraFollowTheMeasurementTypeAndSpecularComponent) {
    ASSERT_NO_FATAL_FAILURE(Calibrate());
    ASSERT_NO_FATAL_FAILURE(MeasureAndPoll());
    double data[39] = {};
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 16, data), VELTO_RET_BAD_PARAM) << "type 16 needs measurement type 1";
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, data), VELTO_RET_OK);
    // Index 20 lies near the middle of the 39 values; a buffer left untouched would still hold
    // 0.0.
    EXPECT_GT(data[20], 0.0);
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 0), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    EXPECT_GT(LatestSpec(1)[20], 0.0);
    // No data means a valid type whose block is empty; a type that is no spectrum at all, such as
    // 18, is a bad parameter instead.
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 2, data), VELTO_RET_NO_DATA) << "the SCE block stays empty";
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 18, data), VELTO_RET_BAD_PARAM) << "an environment type";
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 2), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    // Type 2 must carry values of its own; a load that put the same spectrum into both blocks
    // would fail here.
    EXPECT_NE(LatestSpec(1), LatestSpec(2));
    // Colour values of the copy and of the instrument's spectrum agree; the
    // condition is checked.
    const VeltoColorCond lab{1, 4, 4};
    double copied[39] = {}, read[39] = {};
    ASSERT_EQ(VeltoSDK_GetLatestDataColor(no, 2, &lab, copied), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ReadLatestDataColor(no, 2, &lab, read), VELTO_RET_OK);
    EXPECT_GT(copied[0], 0.0);
    EXPECT_NEAR(copied[0], read[0], 1.0) << "the simulator varies each read a little";
    // Only the last field differs from the accepted condition, so the refusal is due to the 9.
    const VeltoColorCond bad{1, 4, 9};
    EXPECT_EQ(VeltoSDK_ReadLatestDataColor(no, 1, &bad, read), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetLatestDataColor(no, 1, nullptr, read), VELTO_RET_BAD_PARAM);
    // Measurement type 1: type 16 only.
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 0), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetMeasurementType(no, 1), VELTO_RET_OK);
    // Measured again after the change of type, so that the load finds a measurement taken under
    // type 1.
    ASSERT_NO_FATAL_FAILURE(MeasureAndPoll());
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    EXPECT_GT(LatestSpec(16)[20], 0.0);
    // Type 1 was readable before; under measurement type 1 it counts as a wrong parameter, not as
    // an empty block.
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, data), VELTO_RET_BAD_PARAM);
}

// Temperatures are scaled by ten and rounded, humidities rounded to whole percent. Values of -200
// or below mean no value and come back as exactly -200, unscaled. The call reports no data only if
// both values are missing.
TEST_F(UlvexApiTest, EnvironmentValuesInTenthsOfADegreeAndWholePercent) {
    VeltoEnvData env{};
    // Right after the connect: no values at all.
    EXPECT_EQ(ReadEnv(18, &env), VELTO_RET_NO_DATA);
    EXPECT_EQ(env.temperature, -200);
    EXPECT_EQ(env.humidity, -200);
    struct Case {
        const char* temperature;
        const char* humidity;
        int code;
        int32_t tenths, percent;
    };
    // Halves round away from zero: -0.05 becomes -0.5 tenths and then -1, and 50.5 becomes 51. In
    // the second case the humidity of 40 alone is enough for an OK.
    for (const Case& c : {Case{"23.4", "51.6", VELTO_RET_OK, 234, 52}, Case{"-200", "40", VELTO_RET_OK, -200, 40},
                          Case{"-250.5", "-200.0", VELTO_RET_NO_DATA, -200, -200},
                          Case{"-0.05", "50.5", VELTO_RET_OK, -1, 51}}) {
        SetMapValue("MSC_12_EnvTemperatureForUser0", c.temperature);
        SetMapValue("MSC_12_EnvHumidityForUser0", c.humidity);
        EXPECT_EQ(ReadEnv(18, &env), c.code) << c.temperature;
        EXPECT_EQ(env.temperature, c.tenths) << c.temperature;
        EXPECT_EQ(env.humidity, c.percent) << c.humidity;
    }
    // Type 17: the sample temperature, no humidity.
    SetMapValue("MSC_12_SampleTemp0", "25.5");
    ASSERT_EQ(ReadEnv(17, &env), VELTO_RET_OK);
    EXPECT_EQ(env.temperature, 255);
    // The humidity entry still holds 50.5 from the last case, so -200 shows that type 17 does not
    // pass it on.
    EXPECT_EQ(env.humidity, -200);
    SetMapValue("MSC_12_SampleTemp0", "-200.0");
    EXPECT_EQ(ReadEnv(17, &env), VELTO_RET_NO_DATA);
    EXPECT_EQ(env.temperature, -200);
    EXPECT_EQ(ReadEnv(16, &env), VELTO_RET_BAD_PARAM);
    // The host copy holds the same, and the placeholder before the first load.
    EXPECT_EQ(VeltoSDK_GetLatestDataEnv(no, 18, &env), VELTO_RET_NO_DATA) << "nothing loaded yet";
    SetMapValue("MSC_12_EnvTemperatureForUser0", "23.4");
    ASSERT_NO_FATAL_FAILURE(Calibrate());
    ASSERT_NO_FATAL_FAILURE(MeasureAndPoll());
    // Written again after the measurement, so that the load meets these texts whatever the
    // measurement left in the entries.
    SetMapValue("MSC_12_EnvTemperatureForUser0", "23.4");
    SetMapValue("MSC_12_EnvHumidityForUser0", "51.6");
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetLatestDataEnv(no, 18, &env), VELTO_RET_OK);
    EXPECT_EQ(env.temperature, 234);
    EXPECT_EQ(env.humidity, 52);
}

// Measurement type 1 ties the other conditions down: component 0 and filter 999 are still
// accepted, while component 1 and filter 400 conflict with it.
TEST_F(UlvexApiTest, ConditionsFollowTheMeasurementType) {
    EXPECT_EQ(VeltoSDK_SetMeasurementType(no, 2), VELTO_RET_BAD_PARAM);
    ASSERT_EQ(VeltoSDK_SetUvFilter(no, 400), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_19_MeasCondUV"), "400");
    EXPECT_EQ(VeltoSDK_SetUvFilter(no, 1000), VELTO_RET_BAD_PARAM);
    // 66535 is 65536 + 999, so cutting it to 16 bits before the range check would turn it into the
    // valid 999.
    EXPECT_EQ(VeltoSDK_SetUvFilter(no, 66535), VELTO_RET_BAD_PARAM) << "not read as 999";
    int32_t uv = 0;
    ASSERT_EQ(VeltoSDK_GetUvFilter(no, &uv), VELTO_RET_OK);
    EXPECT_EQ(uv, 400);
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 0), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetMeasurementType(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_19_MeasCondUV"), "999") << "type 1 resets the simulated condition";
    EXPECT_EQ(VeltoSDK_SetSpecularComponent(no, 1), VELTO_RET_CONDITION_CONFLICT);
    EXPECT_EQ(VeltoSDK_SetSpecularComponent(no, 0), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetUvFilter(no, 400), VELTO_RET_CONDITION_CONFLICT);
    // The same 1000 was a bad parameter under type 0. The conflict code shows that the type is
    // checked before the range.
    EXPECT_EQ(VeltoSDK_SetUvFilter(no, 1000), VELTO_RET_CONDITION_CONFLICT) << "the type rule first";
    EXPECT_EQ(VeltoSDK_SetUvFilter(no, 999), VELTO_RET_OK);
    // The detected mask: code 0 is area 2, code 4 none.
    int32_t area = 9;
    SetMapValue("STS_11_TargetMask", "0");
    ASSERT_EQ(VeltoSDK_GetDetectedMask(no, &area), VELTO_RET_OK);
    EXPECT_EQ(area, 2);
    SetMapValue("STS_11_TargetMask", "4");
    ASSERT_EQ(VeltoSDK_GetDetectedMask(no, &area), VELTO_RET_OK);
    EXPECT_EQ(area, -1);
}

// Filter 400 differs from the 999 that type 1 sets, so a check that changed the conditions and
// left them so would show in the values read back.
TEST_F(UlvexApiTest, TheLampCheckPutsTheConditionsBack) {
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetUvFilter(no, 400), VELTO_RET_OK);
    SetMapValue("MeasCountVal", "10000");  // the simulated counts equal the stored references
    float r1 = 0, r2 = -1, r3 = -1;
    ASSERT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &r1, &r2, &r3), VELTO_RET_OK);
    // Equal count and reference give a ratio of 1. The other two ratios start at -1, so their
    // zeros must have been written by the call.
    EXPECT_FLOAT_EQ(r1, 1.0f);
    EXPECT_EQ(r2, 0.0f);
    EXPECT_EQ(r3, 0.0f);
    int32_t type = -1, specular = -1, uv = -1;
    ASSERT_EQ(VeltoSDK_GetMeasurementType(no, &type), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetSpecularComponent(no, &specular), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetUvFilter(no, &uv), VELTO_RET_OK);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(specular, 1);
    EXPECT_EQ(uv, 400);
}

TEST_F(UlvexApiTest, CountersFunctionCountsAndWhiteBalance) {
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 105, 7), VELTO_RET_OK);
    const auto map = Map();
    int mtr4 = 0;
    // Searching from position 0 backwards can match only at the start, so this counts the names
    // that begin with the prefix; each match adds 1.
    for (const auto& entry : map) mtr4 += entry.first.rfind("MTR_4_", 0) == 0;
    EXPECT_EQ(mtr4, 13);
    EXPECT_EQ(MapValue("MTR_4_MeasTimesForTrigger"), "7");
    int value = -1;
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 105, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 7);
    // The hundreds of the number select the group: 105 lands in MTR_4, 207 in MTR_5 and 306 in
    // MTR_6. Function counts such as 1109 carry their number in the entry name.
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 207, 3), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_5_TimesForUVFilterPosition"), "3");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 306, 4), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_6_FlashTimesForNe"), "4");
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 107, 1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 101, -1), VELTO_RET_BAD_PARAM);
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1109, 12), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes1109"), "12");
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 1109, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 12);
    // Function numbers are checked one by one, not as a range: 1108 is refused although its
    // neighbour 1109 is counted.
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1108, 1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 2000, &value), VELTO_RET_BAD_PARAM);

    ASSERT_EQ(VeltoSDK_SetCameraWhiteBalance(no, 32767), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CAI_14_WhiteBalance"), "32767");
    EXPECT_EQ(VeltoSDK_SetCameraWhiteBalance(no, 32768), VELTO_RET_BAD_PARAM);
    int32_t balance = 0;
    ASSERT_EQ(VeltoSDK_GetCameraWhiteBalance(no, &balance), VELTO_RET_OK);
    // 32767 is the largest value of a signed 16-bit number; the refused 32768 has left it in
    // place.
    EXPECT_EQ(balance, 32767);
}

// The darkening of the finder image follows the area or the instrument's
// target mask, whichever ranks higher (2, 3, 0, 1; a mask of -1 leaves it
// to the area); area 1 is the small window.  Counted: the pixels neither
// darkened nor black.  The simulated camera's grey field steps by 7 with
// every picture of the process and is black at 0: a picture whose field
// (pixels beside the centre, one of them off the grid) is black is taken
// again.
TEST_F(UlvexApiTest, TheAreaAndTheTargetMaskRankedDecideTheDarkening) {
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    auto image = std::make_unique<VeltoFinderImage>();
    // Sets the area, takes a picture and returns its lit pixels. It uses EXPECT because ASSERT
    // cannot be used in a lambda that returns a value.
    const auto lit = [&](int area) {
        EXPECT_EQ(VeltoSDK_SetMeasurementArea(no, area), VELTO_RET_OK);
        EXPECT_EQ(VeltoSDK_GetFinderImage(no, image.get()), VELTO_RET_OK);
        // The mask drops the top byte and compares the colour alone. Three places are sampled
        // because a single pixel could lie on a drawn line, and one black sample is enough to ask
        // for another picture.
        const auto blackField = [&] {
            for (const auto& [dx, dy] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{5, 7}})
                if ((image->data[(image->height / 2 + dy) * image->width + image->width / 2 + dx] & 0xFFFFFF) == 0)
                    return true;
            return false;
        };
        // One repeat is enough: the field moves on by 7 with the next picture and so is no longer
        // 0.
        if (blackField()) {
            EXPECT_EQ(VeltoSDK_GetFinderImage(no, image.get()), VELTO_RET_OK);
        }
        int count = 0;
        for (int i = 0; i < image->width * image->height; ++i)
            count += image->data[i] != 0x011111 && image->data[i] != 0;
        return count;
    };
    int32_t mask = 0;
    ASSERT_EQ(VeltoSDK_GetDetectedMask(no, &mask), VELTO_RET_OK);
    ASSERT_EQ(mask, 2) << "the simulator's fresh target mask";
    // Area 2 ranks highest, so under mask 2 the areas 0 and 3 must give the very same count.
    const int circle2 = lit(2);
    EXPECT_EQ(lit(0), circle2);
    EXPECT_EQ(lit(3), circle2);
    EXPECT_GT(lit(1), circle2 - 1000) << "area 1 under mask 2: area 2's circle, with the rectangle marker";

    // The instrument's code 4 is no mask: the area decides.
    ASSERT_NO_FATAL_FAILURE(SetMapValue("STS_11_TargetMask", "4"));
    ASSERT_EQ(VeltoSDK_GetDetectedMask(no, &mask), VELTO_RET_OK);
    ASSERT_EQ(mask, -1);
    // The declarations run from left to right, each with its own area and picture. With no mask
    // the counts are those of the areas themselves.
    const int window = lit(1), circle0 = lit(0), circle3 = lit(3);
    EXPECT_LT(window, 63 * 41);
    // The ranking 2, 3, 0, 1 is also the order of falling lit counts, so the higher rank shows the
    // larger part of the picture.
    EXPECT_LT(window, circle0);
    EXPECT_LT(circle0, circle3);
    EXPECT_LT(circle3, lit(2));

    // Mask 0 outranks area 1: area 0's circle.
    ASSERT_NO_FATAL_FAILURE(SetMapValue("STS_11_TargetMask", "2"));
    ASSERT_EQ(VeltoSDK_GetDetectedMask(no, &mask), VELTO_RET_OK);
    ASSERT_EQ(mask, 0);
    // Code 2 is mask 0. It ranks above area 1, so more than the small window stays lit.
    EXPECT_GT(lit(1), window);
    EXPECT_EQ(lit(3), circle3) << "area 3 outranks mask 0";
}

}  // namespace
}  // namespace velto::test
