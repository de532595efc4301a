// A simulated Quibra at the device class: the null outputs refused before
// anything is sent, the latest data's codes and colour values, the
// function-code map, the shared zero-date read on another camera-model
// device, and the camera-support answers the class changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Quibra/QuibraDevice.h"
#include "Instrument/Rilko/MotorWait.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace quibra_device_offline {

constexpr int kInvalid = VELTO_ERROR_INVALID_ARGUMENT;

// Key gives access to an entry of the simulated instrument's map, so a test can both read what a
// call stored and plant a state before the next call. Each TEST_F gets a fresh fixture, so planted
// entries do not carry over to another test.
class OfflineQuibraTest : public OfflineDeviceTest<QuibraDevice> {
protected:
    // Runs both calibrations before the measurement, then polls once. The poll value is not
    // checked here; tests judge the outcome by the data they read afterwards.
    void Measure() {
        dev.PerformZeroCalibration();
        dev.PerformWhiteCalibration();
        dev.PerformMeasurement();
        int32_t poll = -1;
        dev.PollingMeasurement(&poll);
    }
};

TEST_F(OfflineQuibraTest, NullOutputsAreRefusedBeforeAnythingIsSent) {
    // CodeOf turns a thrown exception into its code and gives 0 when nothing is thrown, so a call
    // that accepts the null fails the comparison.
    const auto refused = [&](const std::function<void()>& f) { return CodeOf(f); };
    double data[39] = {};
    VeltoColorCond cond{};
    EXPECT_EQ(refused([&] { dev.GetCalibrationStatus(nullptr); }), kInvalid);
    EXPECT_EQ(refused([&] { dev.ReadLatestDataSpec(1, nullptr); }), kInvalid);
    // Here only the condition is null, and in the next call only the data, so each pointer's own
    // check is exercised.
    EXPECT_EQ(refused([&] { dev.ReadLatestDataColor(1, nullptr, data); }), kInvalid);
    EXPECT_EQ(refused([&] { dev.GetLatestDataColor(2, &cond, nullptr); }), kInvalid);
    EXPECT_EQ(refused([&] { dev.GetWhiteCalibrationData(0, nullptr, data); }), kInvalid);
    EXPECT_EQ(refused([&] { dev.SetUserCalibrationData(0, nullptr, data); }), kInvalid);
    EXPECT_EQ(refused([&] { dev.GetMeasurementArea(nullptr); }), kInvalid);
    EXPECT_EQ(refused([&] { dev.GetDetectedMask(nullptr); }), kInvalid);
    EXPECT_EQ(refused([&] { dev.CheckLampIntensity(nullptr, nullptr, nullptr); }), kInvalid);
    EXPECT_EQ(refused([&] { dev.MeasureCount(0, 0, nullptr); }), kInvalid);
    EXPECT_EQ(refused([&] { dev.GetMarkingStartPosition(nullptr, nullptr); }), kInvalid);
    std::uint16_t a = 0, b = 0, c = 0;
    // An unknown data type with good outputs gives a different code from a known type with a null
    // output, so the two refusals stay distinguishable.
    EXPECT_EQ(refused([&] { dev.ConvertDataType(3, &a, &b, &c); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(refused([&] { dev.ConvertDataType(1, nullptr, &b, &c); }), kInvalid);
}

TEST_F(OfflineQuibraTest, LatestDataCodesAndColourValues) {
    // Starting at 9 proves that the zeros expected below were really written.
    std::uint16_t type = 9, code = 9, trigger = 9;
    dev.ConvertDataType(2, &type, &code, &trigger);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(trigger, 0);
    Measure();
    VeltoColorCond cond{};
    cond.obs = 0;
    cond.illl = 1;
    cond.colorSpace = 0;
    double direct[39] = {};
    // This read needs no load first; GetLatestDataColor below is called only after LoadLatestData
    // has filled what it reads.
    dev.ReadLatestDataColor(1, &cond, direct);
    dev.LoadLatestData();
    double cached[39] = {};
    dev.GetLatestDataColor(1, &cond, cached);
    EXPECT_GT(direct[0], 0.0);
    EXPECT_NEAR(cached[0], direct[0], 5.0) << "both from a spectrum of the same measurement";
    double spectrum[39] = {};
    dev.GetLatestDataSpec(2, spectrum);
    EXPECT_GT(spectrum[20], 0.0) << "SCE loaded under SCI and SCE";
}

TEST_F(OfflineQuibraTest, FunctionCodesMapToTheirCounters) {
    struct Case {
        int code;
        bool found;
        std::uint16_t id;
    };
    // The last two rows are unknown codes: the call returns false and still writes 0xFFFF over the
    // starting 7, unlike GetFlashTimes below, which leaves its output alone.
    const Case cases[] = {{1551, true, 10}, {1000, true, 0}, {1115, true, 24}, {1101, true, 21},
                          {1020, false, 0xFFFF}, {1109, false, 0xFFFF}};
    for (const Case& c : cases) {
        std::uint16_t id = 7;
        EXPECT_EQ(dev.ConvertFunctionCodeToFuncId(c.code, &id), c.found) << c.code;
        EXPECT_EQ(id, c.id) << c.code;
    }
    int value = -1;
    EXPECT_FALSE(dev.GetFlashTimes(302, &value));
    EXPECT_EQ(value, -1) << "an unknown code leaves the output";
    EXPECT_FALSE(dev.SetMeasTimes(106, 1));
}

TEST_F(OfflineQuibraTest, TheZeroDateReadServesOtherCameraModels) {
    RilkoDevice rilko(0, ConnectInfo{}, nullptr);
    rilko.OfflineMode = true;
    rilko.BuildOfflineMap();
    rilko.Connect();
    VeltoDateTime date{};
    // Date type 1 is refused as an unsupported value on this model, whereas the Quibra's own read
    // at the end of the test answers type 2 with the invalid-argument code.
    EXPECT_EQ(CodeOf([&] { rilko.GetZeroCalibrationDateWithoutType1(1, &date); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    rilko.PerformZeroCalibration();
    rilko.GetZeroCalibrationDateWithoutType1(0, &date);
    EXPECT_GE(date.year, 2024);
    EXPECT_EQ(CodeOf([&] { dev.GetZeroCalibrationDate(2, &date); }), kInvalid);
}

TEST_F(OfflineQuibraTest, TheUserIdentifierIsStoredAsItsEightBytes) {
    const std::vector<double> values(39, 100.0);
    dev.SetUserCalibrationData(3, "abc", values.data());
    // The explicit length 8 keeps the padding zeros; without it the string would end at the first
    // zero and hold three characters.
    EXPECT_EQ(Key("UDT_2_UserCalId"), std::string("abc\0\0\0\0\0", 8));
    EXPECT_TRUE(Has("UDT_3_UserCalData02-1-")) << "data type 3: area code 2, SCE";
}

int motorSleeps = 0;
// Returns at once, so the hundred waits take no real time.
void CountSleep(std::int32_t) { ++motorSleeps; }

TEST_F(OfflineQuibraTest, AMotorThatNeverStopsEndsTheAreaChangeAfterAHundredSleeps) {
    motor_wait::SetSleeper(CountSleep);
    motorSleeps = 0;
    // Unsupported areas are refused before the motor wait, hence the sleep count still at 0 below.
    for (int area : {3, 10, -1})
        EXPECT_EQ(CodeOf([&] { dev.SetMeasurementArea(area); }), VELTO_ERROR_UNSUPPORTED_VALUE) << "10 is the template's";
    EXPECT_EQ(motorSleeps, 0);
    // Nothing clears this busy state, so the wait can end only by its limit.
    Key("STS_10_Motor_Control_Area") = "1";
    const int code = CodeOf([&] { dev.SetMeasurementArea(1); });
    // The default sleeper returns before the checks, as the setting outlives this test's device.
    motor_wait::SetSleeper(nullptr);
    EXPECT_EQ(code, VELTO_ERROR_MOTOR_TIMEOUT);
    EXPECT_EQ(motorSleeps, 100);
    EXPECT_EQ(Key("MCN_2_MeasCondArea"), "2") << "the area command is not undone";
    EXPECT_EQ(ReturnCodeFromExceptionCode(code), 182);
}

TEST_F(OfflineQuibraTest, DetectedMaskIsTheAreaOfTheInstrumentsCode) {
    // The mask is read only with detection on and the motor at rest, so both entries are set
    // first.
    Key("MCN_24_MeasCondDetectMask") = "1";
    Key("STS_10_Motor_Control_Area") = "0";
    // Instrument codes are shifted against interface areas: code 1 is area 0, 2 is area 1, and 0
    // wraps to area 2.
    const std::pair<const char*, int> cases[] = {{"1", 0}, {"2", 1}, {"0", 2}};
    for (const auto& [code, area] : cases) {
        Key("MCN_2_MeasCondArea") = code;
        // -5 is no valid answer, so an output left unwritten shows up.
        int32_t detected = -5;
        dev.GetDetectedMask(&detected);
        EXPECT_EQ(detected, area) << code;
    }
    Key("MCN_2_MeasCondArea") = "3";
    int32_t detected = -5;
    EXPECT_EQ(CodeOf([&] { dev.GetDetectedMask(&detected); }), kInvalid) << "above the field's maximum";
}

TEST_F(OfflineQuibraTest, MaskDetectionSwitchAndTheRilkoRadii) {
    dev.SetDetectMask(1);
    EXPECT_EQ(Key("MCN_24_MeasCondDetectMask"), "1");
    EXPECT_TRUE(dev.GetDetectMask());
    // Starts from the switched-on state, so the stored 0 proves that 5 actively turns detection
    // off.
    dev.SetDetectMask(5);
    EXPECT_EQ(Key("MCN_24_MeasCondDetectMask"), "0") << "anything but 1 switches it off";
    ICameraSupportDevice::RadiusTable areas;
    dev.FillAreaRadiusTable(areas);
    EXPECT_EQ(areas.at(2), 145);
}

}  // namespace quibra_device_offline
}  // namespace velto::test
