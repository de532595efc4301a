// A simulated Rilko of protocol version 2: its default map's interval keys,
// the status clear the interval check sends and what the simulator makes of
// it, the version's settings and latest data as the map holds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Instrument/Rilko/RilkoFixtures.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace {

using OfflineRilko2Test = OfflineRilkoDeviceTest<RilkoDevice2>;

TEST_F(OfflineRilko2Test, AnExpiredIntervalClearsTheSimulatedCalibrations) {
    // Both calibrations below are dated 28 February 00:00. With 24 hours they run out on 29
    // February 00:00, as 2024 is a leap year, two days before this clock.
    FixedClock clock(Date(2024, 3, 2));
    EXPECT_EQ(Key("CLS_5_CalInterval"), "24");
    EXPECT_TRUE(Has("CLS_12_CalibrationSkipAfterCalIntervalEnd"));
    EXPECT_FALSE(Has("CLS_12_EnableClearUsingCalibrationInterval")) << "the switch key is not written";
    Key("CLS_6_UserCalEnable") = "0";
    // Mode 0 brings the gloss calibration into the interval check; in mode 1 only the white or
    // user date is read.
    dev.SetMeasurementMode(0);
    CalibrateWhite(Date(2024, 2, 28));
    CalibrateGloss(Date(2024, 2, 28));
    const std::string area = AreaSuffix(GetOfflineMeasCondArea(dev.OfflineMap));
    // The calibration must be marked as done first, or the "0" expected after the clear would
    // prove nothing.
    ASSERT_EQ(Key("STS_7_MesCalStatus" + area), "1");

    // Switch absent: it reads 0, so nothing is cleared.
    int enable = -1;
    dev.GetEnableClearUsingCalibrationInterval(&enable);
    EXPECT_EQ(enable, 0);
    // Clearing is asked for, yet with the switch at 0 the check only sets the warning bit.
    dev.ClearCalibrationStatus(true);
    EXPECT_EQ(RilkoBits(), kRilkoWarnCalibrationInterval);
    EXPECT_FALSE(Has("STS_13_CalibrationStatusClear"));

    dev.SetEnableClearUsingCalibrationInterval(1);
    EXPECT_EQ(Key("CLS_12_EnableClearUsingCalibrationInterval"), "1");
    dev.UpdateCalibrationIntervalWarning(false);
    EXPECT_FALSE(Has("STS_13_CalibrationStatusClear")) << "only the connect step clears";
    EXPECT_EQ(RilkoBits(), kRilkoWarnCalibrationInterval);
    dev.UpdateCalibrationIntervalWarning(true);
    // Both clears write the same key, so it shows the last one: gloss is sent first as 1, then
    // white as 0.
    EXPECT_EQ(Key("STS_13_CalibrationStatusClear"), "0") << "white last";
    EXPECT_EQ(Key("STS_7_MesCalStatus" + area), "0");
    EXPECT_EQ(Key("STS_9_MesCalStatus" + area), "0");
    // The simulator keeps no date for a cleared calibration: the date read
    // after the clear finds none, which clears the warning.
    EXPECT_EQ(CodeOf([&] { dev.ClearCalibrationStatus(true); }), 0);
    EXPECT_EQ(RilkoBits(), 0);
    std::int32_t status = -1;
    dev.GetCalibrationStatus(&status);
    EXPECT_NE(status, 3);
    EXPECT_NE(status, 4);

    // Put straight into the map, as the setter takes no 2. The offline read reports it as an
    // invalid argument.
    Key("CLS_12_EnableClearUsingCalibrationInterval") = "2";
    EXPECT_EQ(CodeOf([&] { dev.GetEnableClearUsingCalibrationInterval(&enable); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(OfflineRilko2Test, ExposureAndDetectionKeys) {
    int32_t time = -1;
    dev.GetCameraExposureTime(&time);
    // The default of the simulated map.
    EXPECT_EQ(time, 200);
    dev.SetCameraExposureTime(540);
    EXPECT_EQ(Key("CAI_9_ExposureTime"), "540");
    EXPECT_EQ(CodeOf([&] { dev.SetCameraExposureTime(541); }), VELTO_ERROR_INVALID_ARGUMENT);
    // The limit of 540 holds for reading too, so a stored value beyond it is refused, not
    // returned.
    Key("CAI_9_ExposureTime") = "541";
    EXPECT_EQ(CodeOf([&] { dev.GetCameraExposureTime(&time); }), VELTO_ERROR_INVALID_ARGUMENT);

    Key("MCN_1_MeasCondType") = "1";
    dev.SetDetectMask(1);
    EXPECT_EQ(Key("MCN_24_MeasCondDetectMask"), "1") << "the type is not asked";
}

TEST_F(OfflineRilko2Test, LatestDataThroughTheSecondVersionsClass) {
    dev.Simulator.PerformWhiteCalibration(dev.OfflineMap);
    dev.Simulator.PerformGlossCalibration(dev.OfflineMap);
    std::vector<double> out(39, -1.0);
    EXPECT_EQ(CodeOf([&] { dev.ReadLatestDataSpec(1, out.data()); }), VELTO_ERROR_NO_DATA) << "nothing measured";
    dev.PerformMeasurement();
    std::int32_t poll = -1;
    dev.PollingMeasurement(&poll);
    // The measurement must have finished, which a poll of 0 tells, before its data can be read.
    ASSERT_EQ(poll, 0);
    // With the random variation off the simulator repeats its values, so those read through the
    // device can be compared exactly with those it makes directly.
    dev.Simulator.RandomVariation = false;
    dev.ReadLatestDataSpec(1, out.data());
    std::string text;
    dev.Simulator.MakeMeasurementData(10, text, false);
    const std::vector<float> simulated = StringToFloatArray(text);
    EXPECT_EQ(out, std::vector<double>(simulated.begin(), simulated.end()));
    std::vector<double> copy(39, -1.0);
    // The second way to the same data: loaded first, then fetched from what was loaded. It must
    // agree with the direct read.
    dev.LoadLatestData();
    dev.GetLatestDataSpec(1, copy.data());
    EXPECT_EQ(copy, out);
}

}  // namespace
}  // namespace velto::test
