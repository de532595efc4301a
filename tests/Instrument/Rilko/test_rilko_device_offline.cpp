// A simulated Rilko: the connect-time checks (first power-on, annual and
// interval warnings), the conditions and their rules, the camera ids and
// positions, the camera-support answers.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>
#include <string>

#include "Instrument/Rilko/MotorWait.h"
#include "Instrument/Rilko/RilkoFixtures.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace rilko_device_offline {

// Sets up instrument state by writing text keys into the offline map, calls the device, and checks
// the keys, the warning bits or the error code that result. Interface codes and stored codes
// differ for several conditions, so setters are checked against the stored key and getters against
// planted ones. Many cases check order as well: a refused value must send nothing, and an id is
// kept on the host only once the send has succeeded. Date tests fix the clock, and where local
// time matters the zone, before calling the device; the motor test swaps the sleep for a counter.
constexpr int kConflict = VELTO_ERROR_CONDITION_CONFLICT;
constexpr int kUnsupported = VELTO_ERROR_UNSUPPORTED_VALUE;
constexpr int kInvalid = VELTO_ERROR_INVALID_ARGUMENT;

TEST_F(OfflineRilkoTest, FirstPowerOnStampsUtcAndStartsTheAnnualPeriodInLocalTime) {
    ZoneScope zone("JST-9");
    FixedClock clock(Date(2024, 11, 15, 12, 0, 5));
    // An absent flag counts as not yet powered on, so the next call stamps both dates.
    dev.OfflineMap.erase("MTR_1_PowerOnFlag");
    dev.CheckFirstPowerOn();
    EXPECT_EQ(Key("MTR_2_Year"), "24");
    EXPECT_EQ(Key("MTR_2_Date"), "15");
    EXPECT_EQ(Key("MTR_2_Hour"), "12");
    EXPECT_EQ(Key("MTR_2_Second"), "5");
    // 12:00:05 UTC is 21:00:05 in the zone set above, still on the 15th. The two dates therefore
    // hold different hours for the same moment.
    EXPECT_EQ(Key("CLS_2_Hour"), "21") << "the annual date is local time";
    EXPECT_EQ(Key("CLS_2_Date"), "15");
    EXPECT_EQ(Key("MTR_1_PowerOnFlag"), "1");
    // Once the flag is set nothing is written again.
    Key("MTR_2_Year") = "19";
    Key("CLS_2_Hour") = "3";
    clock.Set(Date(2025, 1, 1));
    dev.CheckFirstPowerOn();
    EXPECT_EQ(Key("MTR_2_Year"), "19");
    EXPECT_EQ(Key("CLS_2_Hour"), "3");
    // A flag above 1 is refused; a pending error passes through.
    Key("MTR_1_PowerOnFlag") = "2";
    EXPECT_EQ(CodeOf([&] { dev.CheckFirstPowerOn(); }), kInvalid);
}

TEST_F(OfflineRilkoTest, AnnualWarningsFollowTheDueDates) {
    // With local time equal to UTC the dates in the tables can be read as they stand.
    ZoneScope zone("UTC0");
    FixedClock clock(Date(2024, 11, 15, 23, 59, 59));
    Key("CLS_1_AnnualCal") = "1";
    // Writes the start date with a two-digit year, and the interval in months.
    const auto setStart = [&](int y, int mo, int d, int h, int interval) {
        Key("CLS_2_Year") = std::to_string(y - 2000);
        Key("CLS_2_Month") = std::to_string(mo);
        Key("CLS_2_Date") = std::to_string(d);
        Key("CLS_2_Hour") = std::to_string(h);
        Key("CLS_2_Minute") = Key("CLS_2_Second") = "0";
        Key("CLS_3_AnnualCalInterval") = std::to_string(interval);
    };
    struct Row {
        VeltoDateTime today;
        std::int32_t bits;
    };
    setStart(2023, 12, 15, 10, 12);  // due 2024-12-15 10:00, a month before 2024-11-15 10:00
    // Whole days count, not the hour: on 15 November at 23:59:59, well past 10:00, there is no
    // warning yet, and midnight brings it. In the same way the due day itself, even at 23:00, is
    // still due soon, and overdue begins on the 16th. The last row goes back in time to show that
    // an update also clears the bits.
    for (const Row& r : {Row{Date(2024, 11, 15, 23, 59, 59), 0}, Row{Date(2024, 11, 16), kRilkoWarnAnnualDueSoon},
                         Row{Date(2024, 12, 15, 23), kRilkoWarnAnnualDueSoon}, Row{Date(2024, 12, 16), kRilkoWarnAnnualOverdue},
                         Row{Date(2024, 11, 15), 0}}) {
        clock.Set(r.today);
        dev.UpdateAnnualCalibrationWarning();
        EXPECT_EQ(RilkoBits(), r.bits) << r.today.month << "-" << r.today.day;
    }
    // Day 31 of a 29-day February runs over to 31 - 29 = 2 March, the same month rule the date
    // utilities follow.
    setStart(2024, 1, 31, 0, 1);  // February 2024 has 29 days: due 2024-03-02
    for (const Row& r : {Row{Date(2024, 3, 2, 12), kRilkoWarnAnnualDueSoon}, Row{Date(2024, 3, 3), kRilkoWarnAnnualOverdue}}) {
        clock.Set(r.today);
        dev.UpdateAnnualCalibrationWarning();
        EXPECT_EQ(RilkoBits(), r.bits) << r.today.month << "-" << r.today.day;
    }
    Key("CLS_1_AnnualCal") = "0";  // switched off: the bits stay as they are
    clock.Set(Date(2024, 1, 1));
    dev.UpdateAnnualCalibrationWarning();
    // On 1 January a working check would have cleared the bit, as that day lies before the start
    // date itself; the bit left from 3 March shows that nothing was evaluated.
    EXPECT_EQ(RilkoBits(), kRilkoWarnAnnualOverdue);
}

TEST_F(OfflineRilkoTest, IntervalWarningFollowsTheReferenceCalibration) {
    FixedClock clock(Date(2024, 2, 29, 23, 30, 0));
    // In mode 1 the white calibration date alone decides; the gloss date comes in with mode 0
    // further down.
    dev.SetMeasurementMode(1);
    Key("CLS_6_UserCalEnable") = "0";
    Key("CLS_5_CalInterval") = "24";
    // No white calibration date yet: cleared, no error.
    dev.HeldWarningWord = kRilkoWarnCalibrationInterval;
    dev.WarningWord = kRilkoWarnCalibrationInterval;
    dev.UpdateCalibrationIntervalWarning(false);
    EXPECT_EQ(RilkoBits(), 0);

    CalibrateWhite(Date(2024, 2, 28, 23, 30, 0));  // due 2024-02-29 23:30:00
    // The due second itself is still in time: the status stays 3 here and the bit comes one second
    // later.
    dev.UpdateCalibrationIntervalWarning(true);
    EXPECT_EQ(RilkoBits(), 0);
    int32_t status = -1;
    dev.GetCalibrationStatus(&status);
    EXPECT_EQ(status, 3);
    clock.Set(Date(2024, 2, 29, 23, 30, 1));
    dev.UpdateCalibrationIntervalWarning(false);
    EXPECT_EQ(RilkoBits(), kRilkoWarnCalibrationInterval);
    dev.GetCalibrationStatus(&status);
    EXPECT_EQ(status, 4) << "a calibrated status reads 4 once the interval has run out";
    // An interval of 0 switches the warning off, although the calibration is as old as before.
    Key("CLS_5_CalInterval") = "0";
    dev.UpdateCalibrationIntervalWarning(false);
    EXPECT_EQ(RilkoBits(), 0);

    // Mode 0: the older of the gloss and the white date decides.
    Key("CLS_5_CalInterval") = "24";
    dev.SetMeasurementMode(0);
    // Gloss from the 27th at 23:30 ran out on the 28th at 23:30. White is good until the 29th at
    // 23:30, so with the clock put back to noon the gloss alone causes the warning.
    CalibrateGloss(Date(2024, 2, 27, 23, 30, 0));
    clock.Set(Date(2024, 2, 29, 12));
    dev.UpdateCalibrationIntervalWarning(false);
    EXPECT_EQ(RilkoBits(), kRilkoWarnCalibrationInterval);
    CalibrateGloss(Date(2024, 2, 29, 0, 0, 0));
    dev.UpdateCalibrationIntervalWarning(false);
    EXPECT_EQ(RilkoBits(), 0) << "now the white date is the older";
}

TEST_F(OfflineRilkoTest, ConditionsMapTheirCodesAndKeepTheTypeOneRules) {
    // Interface area 0 is stored as 2, and a stored 1 reads back as 3. The mapping goes through a
    // table of codes, so a stored number must not be passed on as an area.
    dev.SetMeasurementArea(0);
    EXPECT_EQ(Key("MCN_2_MeasCondArea"), "2");
    Key("MCN_2_MeasCondArea") = "1";
    int32_t area = -1;
    dev.GetMeasurementArea(&area);
    EXPECT_EQ(area, 3);
    dev.SetUv(15);
    EXPECT_EQ(Key("MCN_19_MeasCondUV"), "5");
    EXPECT_EQ(CodeOf([&] { dev.SetUv(1); }), kUnsupported);
    EXPECT_EQ(CodeOf([&] { dev.SetMeasurementArea(4); }), kUnsupported);
    EXPECT_EQ(CodeOf([&] { dev.SetMeasurementType(1); }), kConflict) << "type 1 needs mode 1";

    dev.SetMeasurementMode(1);
    // The mode is handed to the simulator as well as to the instrument, since the simulator keeps
    // its own copy.
    EXPECT_EQ(dev.Simulator.MeasurementMode, 1);
    Key("MCN_24_MeasCondDetectMask") = "1";
    dev.SetMeasurementType(1);
    EXPECT_EQ(Key("MCN_1_MeasCondType"), "1");
    EXPECT_EQ(Key("MCN_24_MeasCondDetectMask"), "0") << "type 1 switches the mask detection off";
    const std::string before = Key("MCN_2_MeasCondArea");
    // Pairs a label with a call, so one loop can run five different setters and a failure names
    // the one concerned.
    struct Refusal {
        const char* what;
        std::function<void()> call;
    };
    for (const Refusal& r : {Refusal{"area 0", [&] { dev.SetMeasurementArea(0); }},
                             Refusal{"uv 7", [&] { dev.SetUv(7); }},
                             Refusal{"scie 1", [&] { dev.SetSpecularComponent(1); }},
                             Refusal{"mode 0", [&] { dev.SetMeasurementMode(0); }},
                             Refusal{"detect mask", [&] { dev.SetDetectMask(1); }}})
        EXPECT_EQ(CodeOf(r.call), kConflict) << r.what;
    EXPECT_EQ(Key("MCN_2_MeasCondArea"), before) << "a refused change sends nothing";
    // Area 2 is allowed under type 1; only some areas conflict with it.
    dev.SetMeasurementArea(2);
    dev.SetDetectMask(5);  // anything but 1 switches off without asking the type
    EXPECT_EQ(Key("MCN_24_MeasCondDetectMask"), "0");

    Key("MCN_19_MeasCondUV") = "2";  // no interface value for code 2
    int32_t uv = 0;
    // A stored code that cannot be mapped back is an unexpected value, not the unsupported value a
    // caller gets for a bad argument.
    EXPECT_EQ(CodeOf([&] { dev.GetUv(&uv); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.GetUv(nullptr); }), kInvalid);
    EXPECT_EQ(CodeOf([&] { dev.SetFinderEnable(2); }), kUnsupported);
    dev.SetFinderEnable(1);
    EXPECT_EQ(Key("CAI_3_CameraPower"), "1");
}

TEST_F(OfflineRilkoTest, DetectedMaskReportsTheDetectionTheMotorAndTheArea) {
    int32_t area = 0;
    dev.GetDetectedMask(&area);
    // With mask detection off the answer is -1, whatever the motor does.
    EXPECT_EQ(area, -1);
    Key("MCN_24_MeasCondDetectMask") = "1";
    Key("STS_10_Motor_Control_Area") = "1";
    dev.GetDetectedMask(&area);
    // -99 stands for a motor that is still moving; the area is reported once the motor has
    // stopped, when a stored 3 reads as 1.
    EXPECT_EQ(area, -99);
    EXPECT_TRUE(dev.IsMotorBusy());
    Key("STS_10_Motor_Control_Area") = "0";
    Key("MCN_2_MeasCondArea") = "3";
    dev.GetDetectedMask(&area);
    EXPECT_EQ(area, 1);
    EXPECT_TRUE(dev.GetDetectMask());
    // The motor state accepts 0 and 1; a 2 is refused rather than taken as busy.
    Key("STS_10_Motor_Control_Area") = "2";
    EXPECT_EQ(CodeOf([&] { dev.IsMotorBusy(); }), kInvalid);
    EXPECT_EQ(CodeOf([&] { dev.GetDetectedMask(nullptr); }), kInvalid);
}

int motorSleeps = 0;
void CountSleep(std::int32_t) { ++motorSleeps; }

TEST_F(OfflineRilkoTest, AMotorThatNeverStopsEndsTheAreaChangeAfterAHundredSleeps) {
    motor_wait::SetSleeper(CountSleep);
    motorSleeps = 0;
    // Nothing in the simulation resets this key, so the wait can end only by its limit.
    Key("STS_10_Motor_Control_Area") = "1";
    EXPECT_EQ(CodeOf([&] { dev.SetMeasurementArea(3); }), VELTO_ERROR_MOTOR_TIMEOUT);
    // Taken out by hand, as this fixture does not do it; left in place, later waits would go on
    // calling the counter.
    motor_wait::SetSleeper(nullptr);
    EXPECT_EQ(motorSleeps, 100);
    // Stored 1 is area 3: the area is sent before the wait, so a caller that gets the timeout must
    // not assume the old area is still set.
    EXPECT_EQ(Key("MCN_2_MeasCondArea"), "1") << "the new area has been sent";
}

TEST_F(OfflineRilkoTest, CameraIdsKeepAndSendUpToTwentyCharacters) {
    dev.SetCameraId("ABC");
    // The id is padded with zero bytes to 20 characters in the map, and the kept field has 24
    // bytes. Comparing std::string objects with explicit lengths covers the padding, which a C
    // string comparison would miss.
    EXPECT_EQ(Key("CAI_4_CameraID"), std::string("ABC") + std::string(17, '\0'));
    // SetCameraId keeps its id in HubId and SetCameraIdEx in CameraId, so the field names do not
    // follow the method names.
    EXPECT_EQ(std::string(dev.Info.HubId, sizeof dev.Info.HubId), std::string("ABC") + std::string(21, '\0'));
    char out[40];
    std::memset(out, 'x', sizeof out);
    dev.GetCameraId(out);
    EXPECT_EQ(std::string(out, 32), std::string("ABC") + std::string(29, '\0'));
    EXPECT_EQ(out[32], 'x') << "exactly 32 bytes are written";

    const std::string twenty = "0123456789abcdefghij";
    // Twenty characters fill the stored text with no zero byte after them; the kept field still
    // has four to spare.
    dev.SetCameraIdEx(twenty.c_str());
    EXPECT_EQ(Key("CAI_8_CameraID_Ex"), twenty);
    EXPECT_EQ(std::string(dev.Info.CameraId, 24), twenty + std::string(4, '\0'));
    dev.GetCameraIdEx(out);
    EXPECT_EQ(std::string(out, 32), twenty + std::string(12, '\0'));
    // A longer id is refused: neither the map nor the kept id changes.
    EXPECT_EQ(CodeOf([&] { dev.SetCameraIdEx((twenty + "KLMNOPQRST").c_str()); }), kInvalid);
    EXPECT_EQ(Key("CAI_8_CameraID_Ex"), twenty);
    EXPECT_EQ(std::string(dev.Info.CameraId, 24), twenty + std::string(4, '\0'));

    // A failing send leaves the kept id as it was.
    dev.OfflineErrorCode.Set(VELTO_ERROR_TIMEOUT);
    EXPECT_EQ(CodeOf([&] { dev.SetCameraId("XYZ"); }), VELTO_ERROR_TIMEOUT);
    EXPECT_EQ(std::string(dev.Info.HubId, 3), "ABC");
    EXPECT_EQ(CodeOf([&] { dev.SetCameraId(nullptr); }), kInvalid);
    EXPECT_EQ(CodeOf([&] { dev.GetCameraIdEx(nullptr); }), kInvalid);
}

TEST_F(OfflineRilkoTest, PositionsTravelInTheInstrumentsOrder) {
    struct CentreCase {
        int x, y;
        int code;
        // Null where the call is refused and no position may be stored.
        const char* storedX;
    };
    // Checked on the whole value: 306 is refused, not sent as its low byte 50.
    for (const CentreCase& c : {CentreCase{50, -50, 0, "50"}, CentreCase{306, 0, kInvalid, nullptr},
                                CentreCase{51, 0, kInvalid, nullptr}, CentreCase{0, -51, kInvalid, nullptr}}) {
        // Erased before each case, so the presence of the key tells whether something was sent. In
        // the last case x is valid and y is not: both must be checked before x goes out.
        dev.OfflineMap.erase("CAI_5_CameraPosX");
        EXPECT_EQ(CodeOf([&] { dev.SetFinderCenterPosition(c.x, c.y); }), c.code) << c.x << "," << c.y;
        if (c.storedX) EXPECT_EQ(Key("CAI_5_CameraPosX"), c.storedX);
        else EXPECT_FALSE(Has("CAI_5_CameraPosX")) << "nothing sent";
    }
    Key("CAI_5_CameraPosX") = "50";
    Key("CAI_5_CameraPosY") = "-50";
    int32_t x = 0, y = 0;
    dev.GetFinderCenterPosition(&x, &y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, -50);

    // The group has five places but four travel: the 99 in the fifth does not appear in the stored
    // text.
    VeltoGroup px{{10, 11, 12, 13, 99}}, py{{20, 21, 22, 23, 99}};
    dev.SetMarkingStartPosition(&px, &py);
    // Marking positions are stored with the two halves swapped, places 2, 3, 0, 1, so 10, 11, 12,
    // 13 becomes 12@13@10@11. The getter swaps them back.
    EXPECT_EQ(Key("CAI_6_MaskMarkingPosX"), "12@13@10@11");
    EXPECT_EQ(Key("CAI_6_MaskMarkingPosY"), "22@23@20@21");
    VeltoGroup bx{}, by{};
    dev.GetMarkingStartPosition(&bx, &by);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bx.group[i], px.group[i]);
    // 65537 is 1 in its low 16 bits, so a check made after narrowing would let it through.
    for (int bad : {501, -1, 65537}) {
        VeltoGroup wrong = py;
        wrong.group[3] = bad;
        EXPECT_EQ(CodeOf([&] { dev.SetCorrectionCornerPosition(&px, &wrong); }), kInvalid) << bad;
    }
    EXPECT_EQ(Key("CAI_7_ImageCorrectionPosX"), "100@380@100@380") << "a refused list sends nothing";
    dev.SetCorrectionCornerPosition(&px, &py);
    // Correction corners keep the caller's order, unlike the marking positions.
    EXPECT_EQ(Key("CAI_7_ImageCorrectionPosX"), "10@11@12@13");
    dev.GetCorrectionCornerPosition(&bx, &by);
    EXPECT_EQ(by.group[3], 23);
    EXPECT_EQ(CodeOf([&] { dev.GetFinderCenterPosition(nullptr, &y); }), kInvalid);
    EXPECT_EQ(CodeOf([&] { dev.SetMarkingStartPosition(&px, nullptr); }), kInvalid);
    EXPECT_EQ(CodeOf([&] { dev.GetCorrectionCornerPosition(&bx, nullptr); }), kInvalid);

    dev.OfflineMap.erase("CAI_6_MaskMarkingPosX");
    dev.OfflineMap.erase("CAI_6_MaskMarkingPosY");
    // Filled with 7 beforehand, so the zeros must have been written by the call.
    VeltoGroup zx{{7, 7, 7, 7, 7}}, zy{};
    dev.GetMarkingStartPosition(&zx, &zy);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(zx.group[i], 0) << "absent keys read as zeros";
}

TEST_F(OfflineRilkoTest, OutputMinusIsTheInvertedReferenceOutputType) {
    dev.SetOutputMinus(1);
    // Minus on is stored as 0, the opposite of the interface value, and the getter turns it round
    // again.
    EXPECT_EQ(Key("MCN_25_MeasCondRefOutputType"), "0");
    int enable = -1;
    dev.GetOutputMinus(&enable);
    EXPECT_EQ(enable, 1);
    EXPECT_EQ(CodeOf([&] { dev.SetOutputMinus(2); }), kUnsupported);
    Key("MCN_25_MeasCondRefOutputType") = "2";
    EXPECT_EQ(CodeOf([&] { dev.GetOutputMinus(&enable); }), kInvalid);
    EXPECT_EQ(CodeOf([&] { dev.GetOutputMinus(nullptr); }), kInvalid);
}

TEST_F(OfflineRilkoTest, CameraSupportAnswersThroughTheInterface) {
    ICameraSupportDevice& camera = dev;
    EXPECT_TRUE(camera.IsTriggerSupported());
    dev.OfflineErrorCode.Set(VELTO_ERROR_TIMEOUT);
    camera.ResetTriggerRequest();  // consumes the pending error, never throws
    EXPECT_EQ(CodeOf([&] { dev.GetMeasurementArea(nullptr); }), kInvalid) << "the error is gone";
    dev.OfflineErrorCode.Set(VELTO_ERROR_TIMEOUT);
    // A failing read of the trigger counts as no request instead of an error, and the query uses
    // the pending error up as well.
    EXPECT_FALSE(camera.IsTriggerRequested());
    EXPECT_EQ(CodeOf([&] { camera.ResetTriggerRequest(); }), 0);
    EXPECT_EQ(camera.GetMaskDetectionMode(), 2);
    EXPECT_FALSE(camera.GetDetectMask());
    int mask = 0;
    // No mask is being detected, so the target is -1, the same answer GetDetectedMask gives.
    camera.GetTargetMask(&mask);
    EXPECT_EQ(mask, -1);
    std::uint16_t scan = 0, lo = 0, hi = 0;
    std::int16_t up = 0, down = 0;
    camera.GetEdgeScanLength(&scan);
    camera.GetEdgeRunLimits(&lo, &hi);
    camera.GetEdgeInsets(&up, &down);
    EXPECT_EQ(scan, 20);
    EXPECT_EQ(lo, 4);
    EXPECT_EQ(hi, 20);
    EXPECT_EQ(up + down, 2);
    EXPECT_TRUE(camera.IsAreaMaskSupported() && camera.IsAreaMarkerSupported() && camera.IsCorrectionSupported());
    ICameraSupportDevice::RadiusTable areas, markers;
    camera.FillAreaRadiusTable(areas);
    camera.FillMarkerRadiusTable(markers);
    // Each code has a larger radius in the area table than in the marker table: 51 against 39, 32
    // against 20, 145 against 125 and 96 against 79.
    EXPECT_EQ(areas, (ICameraSupportDevice::RadiusTable{{0, 51}, {1, 32}, {2, 145}, {3, 96}}));
    EXPECT_EQ(markers, (ICameraSupportDevice::RadiusTable{{0, 39}, {1, 20}, {2, 125}, {3, 79}}));
    EXPECT_FALSE(camera.IsMotorBusy());
    EXPECT_EQ(camera.GetCameraOrientation(), 1);
    int g[6] = {};
    EXPECT_TRUE(camera.GetImageGeometry(&g[0], &g[1], &g[2], &g[3], &g[4], &g[5]));
    EXPECT_EQ(std::vector<int>(g, g + 6), (std::vector<int>{640, 480, 0, 80, 480, 480}));
    // The call leaves the caller's value alone, so the 7 must survive; a caller has to set a value
    // of its own first.
    int exposure = 7;
    camera.GetExposureTimeForAdjustment(&exposure);
    camera.BeforeDisconnect();
    EXPECT_EQ(exposure, 7);
}

TEST_F(OfflineRilkoTest, ClassFrameOperations) {
    VeltoFinderImage* image = nullptr;
    dev.GetMeasurementImage(image);  // does nothing, succeeds
    EXPECT_EQ(CodeOf([&] { dev.GetFinderImage(nullptr); }), kInvalid);
    // Not supported comes before the check of the pointer, so null does not give an invalid
    // argument here.
    EXPECT_EQ(CodeOf([&] { dev.ReadLatestDataEnv(0, nullptr); }), VELTO_ERROR_NOT_SUPPORTED);
    EXPECT_EQ(CodeOf([&] { dev.ExtractCorrectionCornerPosition(); }), VELTO_ERROR_NOT_SUPPORTED);
    int32_t scie = -1;
    dev.GetSpecularComponent(&scie);  // NerroDevice's
    EXPECT_EQ(scie, 2);
}

}  // namespace rilko_device_offline
}  // namespace velto::test
