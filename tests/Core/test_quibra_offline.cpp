// A simulated Quibra of protocol 1 connected through the exported
// functions, the clocks fixed: the device class the row makes, its
// capability lists and refused operations, the calibration status and the
// interval warning, the calibrations and their dates, the latest data, the
// calibration references, the measurement area and the detected mask, the
// counters and the marking positions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Rilko/MotorWait.h"
#include "Offline/OfflineSeams.h"
#include "interface/HalvoApiFixture.h"
#include "support/ZoneScope.h"

namespace velto::test {
namespace {

// 2024-11-15 12:00:00 UTC.
constexpr std::time_t kNow = 1731672000;

// A file-wide counter, because the sleeper is a plain function that cannot reach the fixture. The
// constructor sets it back to zero, so a test sees the sleeps of its own calls.
int sleeps = 0;
void CountSleep(std::int32_t) { ++sleeps; }

// The clocks fixed at kNow before the connect; the motor wait counts its
// sleeps without waiting them.  The registry serves the Quibra inside its
// camera support.
class QuibraApiTest : public HalvoApiTest {
protected:
    // The base constructor has finished when this body runs, so the fixed clocks and the counting
    // sleeper hold for what follows construction, such as the fixture's SetUp and the test itself.
    QuibraApiTest() : HalvoApiTest("Quibra_1") {
        DeviceClock::Fix(kNow);
        OfflineClock::Fix(kNow);
        sleeps = 0;
        motor_wait::SetSleeper(CountSleep);
    }
    // Clocks and sleeper are process-wide. Without this reset the next test in the same binary
    // would start at a frozen time and with a motor wait that does not wait.
    ~QuibraApiTest() override {
        motor_wait::SetSleeper(nullptr);
        DeviceClock::UseWallClock();
        OfflineClock::UseWallClock();
    }
    // Looks at bit 0x2 of the warning word alone, so another pending warning does not disturb the
    // answer. The read itself must return OK even while the warning stands.
    bool IntervalWarning() {
        int32_t warning = 0;
        EXPECT_EQ(VeltoSDK_GetWarning(no, &warning), VELTO_RET_OK);
        return (warning & 0x2) != 0;
    }
    // A map entry written while a warning may be pending.
    void SetKey(const char* key, const char* value) {
        // The entry starts zeroed and each copy stops one byte short of its field, so key and
        // value stay terminated even when a long string is cut.
        VeltoOfflineMapEntry e{};
        std::strncpy(e.Key, key, sizeof e.Key - 1);
        std::strncpy(e.Value, value, sizeof e.Value - 1);
        EXPECT_LE(VeltoSDK_SetOfflineMapEach(no, &e), VELTO_RET_WARNING);
    }
    // Expects plain OK, so it suits the moments when no warning is pending. After an expiry the
    // same call returns the warning code, and a test must then call the function directly.
    int Status() {
        int32_t status = -1;
        EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
        return status;
    }
};

TEST_F(QuibraApiTest, CapabilitiesAreTheQuibraLists) {
    EXPECT_EQ(MapValue("INI_0_ProductName"), "Quibra");
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfMeasArea), (std::vector<int>{0, 1, 2, 10}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfSpecularComponent), (std::vector<int>{0, 1, 2}));
    for (auto query : {VeltoSDK_GetCapabilityOfUvAdjustCond, VeltoSDK_GetCapabilityOfMeasType,
                       VeltoSDK_GetCapabilityOfMeasMode, VeltoSDK_GetCapabilityOfUv, VeltoSDK_GetCapabilityOfFunction})
        Capability(query, VELTO_RET_NOT_SUPPORTED);
}

TEST_F(QuibraApiTest, TheModelsMissingOperationsAreRefused) {
    int32_t value = 0;
    float ratio = 0;
    // Every output argument points to real room, so the codes below come from the missing
    // operation and not from a null pointer.
    double data[39] = {};
    int32_t id = 0;
    EXPECT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_GetGlossCalibrationData(no, 0, &id, data), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_CheckLampIntensityForGloss(no, &ratio), VELTO_RET_NOT_SUPPORTED);
    // The condition motor is at rest here. While it moves, the busy check that precedes this
    // refusal answers with the busy mechanism instead.
    EXPECT_EQ(VeltoSDK_SetMeasurementType(no, 0), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_GetMeasurementMode(no, &value), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_GetUv(no, &value), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_ClearUvAdjustInfo(no), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_ClearEachCoefForUvAdjust(no, 0, 0, 0, 0), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_SetSound(no, 1), VELTO_RET_NOT_SUPPORTED);
}


// The simulated white calibration at a UTC moment (its date keys take it).
void WhiteCalibrationAt(int no, std::time_t t) {
    // Both clocks move together, so the calibration gets one moment whichever of them a step
    // reads, and they stay there until fixed again. An assertion that fails in this helper leaves
    // the helper, not the calling test.
    DeviceClock::Fix(t);
    OfflineClock::Fix(t);
    ASSERT_LE(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_WARNING);
}
std::time_t Utc(int y, int mo, int d, int h, int mi = 0, int s = 0) { return FromUtcDate({y, mo, d, h, mi, s}); }

TEST_F(QuibraApiTest, CalibrationStatusFollowsTheSimulatorAndTheUserSwitch) {
    // With interval 0 no calibration can expire, so the status below depends on the calibrations
    // and the user switch alone.
    SetMapValue("CLS_5_CalInterval", "0");
    EXPECT_EQ(Status(), 1) << "no white calibration yet";
    SetMapValue("CLS_6_UserCalEnable", "1");
    // The switch changes the answer from 1 to 5 although nothing was calibrated in between. It is
    // turned off again before the calibrations so that 3 is the status without it.
    EXPECT_EQ(Status(), 5);
    SetMapValue("CLS_6_UserCalEnable", "0");
    ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    EXPECT_EQ(Status(), 3);
}

TEST_F(QuibraApiTest, IntervalWarningExpiresAtTheCalibrationDatePlusTheHours) {
    struct Case {
        std::time_t calibrated;
        int hours;
        std::time_t expiry;
    };
    // Each expiry falls on another day than its calibration: 23:30 plus one hour gives 29 February
    // in the leap year 2024 but 1 March in 2023, and 23:00 plus two hours on 31 December gives
    // 01:00 in the next year.
    const Case cases[] = {
        {Utc(2024, 2, 28, 23, 30), 1, Utc(2024, 2, 29, 0, 30)},
        {Utc(2023, 2, 28, 23, 30), 1, Utc(2023, 3, 1, 0, 30)},
        {Utc(2023, 12, 31, 23, 0), 2, Utc(2024, 1, 1, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expiry);
        WhiteCalibrationAt(no, c.calibrated);
        // From the second case on, the warning raised at the end of the case before may still be
        // pending, so a warning code is accepted as well as OK.
        ASSERT_LE(VeltoSDK_SetCalibrationInterval(no, c.hours), VELTO_RET_WARNING);
        // The device clock alone moves on and the offline clock stays at the calibration, which
        // shows that the expiry is judged by the device clock.
        DeviceClock::Fix(c.expiry);
        EXPECT_EQ(Status(), 3) << "equal to the second is not yet expired";
        EXPECT_FALSE(IntervalWarning());
        DeviceClock::Fix(c.expiry + 1);
        int32_t status = -1;
        // Called directly because the code is now a warning. The status is still filled in, and
        // its value 4 replaces the 3 of one second earlier.
        EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_WARNING);
        EXPECT_EQ(status, 4);
        EXPECT_TRUE(IntervalWarning());
    }
    // Interval 0 clears the warning whatever the dates.
    SetKey("CLS_5_CalInterval", "0");
    // The device clock still stands one second past the last expiry, so it is the interval that
    // takes the status back to 3.
    EXPECT_EQ(Status(), 3);
    EXPECT_FALSE(IntervalWarning());
}

TEST_F(QuibraApiTest, ZeroAndWhiteCalibrationsClearOrReEvaluateTheWarning) {
    WhiteCalibrationAt(no, Utc(2024, 11, 15, 10, 0));
    ASSERT_EQ(VeltoSDK_SetCalibrationInterval(no, 1), VELTO_RET_OK);
    // Calibrated at 10:00 with one hour allowed, the instrument was due at 11:00, and kNow is
    // 12:00. Moving the clock raises nothing by itself; the next call that evaluates the interval
    // does.
    DeviceClock::Fix(kNow);
    VeltoDateTime date{};
    EXPECT_EQ(VeltoSDK_GetWhiteCalibrationDate(no, &date), VELTO_RET_WARNING) << "a date read re-evaluates it";
    ASSERT_TRUE(IntervalWarning());
    EXPECT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK) << "a new white calibration is in time";
    EXPECT_FALSE(IntervalWarning());
    // The calibration made at 12:00 was due again at 13:00, and this sets 14:00.
    DeviceClock::Fix(kNow + 7200);
    EXPECT_EQ(VeltoSDK_GetWhiteCalibrationDate(no, &date), VELTO_RET_WARNING);
    ASSERT_TRUE(IntervalWarning());
    EXPECT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK) << "a zero calibration clears it";
    EXPECT_FALSE(IntervalWarning());
    // The simulated user calibration runs (the model's simulator has it).
    EXPECT_EQ(VeltoSDK_GetUserCalibrationDate(no, &date), VELTO_RET_NOT_CALIBRATED);
    EXPECT_EQ(VeltoSDK_PerformUserCalibration(no), VELTO_RET_OK);
    // Plain OK, although the clock is still past the white calibration's due time: the warning
    // that the zero calibration cleared has not come back.
    EXPECT_EQ(VeltoSDK_GetUserCalibrationDate(no, &date), VELTO_RET_OK);
}

TEST_F(QuibraApiTest, ZeroCalibrationDateIsReadBackInLocalTime) {
    ZoneScope zone("JST-9");  // Asia/Tokyo, written so that every C library reads it
    // The offline clock stays at kNow in November, so a date in January can come from the device
    // clock alone. Midnight UTC is 09:00 on the same day in the zone set above, which gives the
    // hour checked below.
    DeviceClock::Fix(Utc(2024, 1, 1, 0, 0));
    ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
    // The map keeps two digits of the year, and the read below turns "24" back into 2024.
    EXPECT_EQ(MapValue("STS_6_Year0_"), "24");
    VeltoDateTime date{};
    ASSERT_EQ(VeltoSDK_GetZeroCalibrationDate(no, 0, &date), VELTO_RET_OK);
    EXPECT_EQ(date.year, 2024);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.hour, 9);
    EXPECT_EQ(VeltoSDK_GetZeroCalibrationDate(no, 1, &date), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetZeroCalibrationDate(no, 2, &date), VELTO_RET_BAD_PARAM);
}

TEST_F(QuibraApiTest, LatestDataOfTheTwoSpecularConditions) {
    ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    MeasureAndPoll();
    double data[39] = {};
    for (int type : {0, 3}) EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, type, data), VELTO_RET_BAD_PARAM) << type;
    for (int type : {1, 2}) {
        // Cleared for each type, so that values left by the first read cannot pass for those of
        // the second.
        std::fill(std::begin(data), std::end(data), 0.0);
        ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, type, data), VELTO_RET_OK) << type;
        EXPECT_GT(data[20], 0.0);
    }
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 0), VELTO_RET_OK);
    // The Get functions answer from what this call loaded, so a changed specular component shows
    // in them after another load. Type 2 then has no data, while type 3 does not exist and stays a
    // bad parameter.
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, data), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 2, data), VELTO_RET_NO_DATA) << "SCE is not read under SCI";
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 2), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 2, data), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 3, data), VELTO_RET_BAD_PARAM);
}

TEST_F(QuibraApiTest, CalibrationReferencesAreCheckedBeforeAnythingIsStored) {
    // The whole map is kept as text, so the comparison after the refusals would show a change to
    // any entry, not just to the calibration keys.
    const std::string before = Snapshot();
    double values[39];
    for (double bad : {49.9, 150.1}) {
        std::fill(std::begin(values), std::end(values), 100.0);
        // One value out of range among 39 is enough to refuse the whole set. The two tried lie
        // just outside 50 to 150, and the accepted set further down holds both limits themselves.
        values[7] = bad;
        EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 0, 1234, values), VELTO_RET_BAD_PARAM) << bad;
    }
    std::fill(std::begin(values), std::end(values), 100.0);
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 6, 1234, values), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 0, 10000000, values), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetUserCalibrationData(no, 0, "ABCDEFGHI", values), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before) << "nothing was sent";

    values[0] = 50;
    values[38] = 150;
    ASSERT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 2, 1234, values), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDT_0_WhiteCalId"), "1234");
    EXPECT_NE(MapValue("CDT_1_WhiteCalData02-0-"), "<absent>") << "data type 2: area code 2, SCI";
    int32_t id = 0;
    double back[39] = {};
    ASSERT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 2, &id, back), VELTO_RET_OK);
    EXPECT_EQ(id, 1234);
    EXPECT_EQ(back[0], 50.0);
    EXPECT_EQ(back[38], 150.0);

    ASSERT_EQ(VeltoSDK_SetUserCalibrationData(no, 5, "abc", values), VELTO_RET_OK);
    EXPECT_EQ(MapValue("UDT_2_UserCalId"), "abc");
    char userId[16];
    // Filled with a visible byte so that the check can tell what the call wrote from what it left
    // alone.
    std::memset(userId, 'x', sizeof userId);
    ASSERT_EQ(VeltoSDK_GetUserCalibrationData(no, 5, userId, back), VELTO_RET_OK);
    // The explicit length keeps the comparison going past the zero bytes: "abc", five zeros up to
    // the eighth byte, then the untouched ninth. An ID that fills all eight bytes would come back
    // without a terminator, so a caller must bound it.
    EXPECT_EQ(std::string(userId, 9), std::string("abc\0\0\0\0\0x", 9)) << "eight bytes, no terminator added";
}

TEST_F(QuibraApiTest, MeasurementAreaWaitsForTheMotorAndDetectionReportsIt) {
    EXPECT_EQ(VeltoSDK_SetMeasurementArea(no, 3), VELTO_RET_BAD_PARAM);
    ASSERT_EQ(VeltoSDK_SetMeasurementArea(no, 2), VELTO_RET_OK);
    // The instrument numbers the areas differently from the caller: area 2 is stored as "0" and
    // area 0 as "1". The read below translates back.
    EXPECT_EQ(MapValue("MCN_2_MeasCondArea"), "0");
    ASSERT_EQ(VeltoSDK_SetMeasurementArea(no, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_2_MeasCondArea"), "1");
    int32_t area = -1;
    ASSERT_EQ(VeltoSDK_GetMeasurementArea(no, &area), VELTO_RET_OK);
    EXPECT_EQ(area, 0);
    // With the motor at rest, neither area change had to sleep.
    EXPECT_EQ(sleeps, 0);

    // A moving motor: the camera support refuses the change before it is sent.
    SetMapValue("STS_10_Motor_Control_Area", "1");
    EXPECT_EQ(VeltoSDK_SetMeasurementArea(no, 1), VELTO_RET_MECHANISM_BUSY);
    EXPECT_EQ(MapValue("MCN_2_MeasCondArea"), "1");

    SetMapValue("MCN_24_MeasCondDetectMask", "0");
    ASSERT_EQ(VeltoSDK_GetDetectedMask(no, &area), VELTO_RET_OK);
    EXPECT_EQ(area, -1) << "detection off, even while the motor moves";
    SetMapValue("MCN_24_MeasCondDetectMask", "1");
    ASSERT_EQ(VeltoSDK_GetDetectedMask(no, &area), VELTO_RET_OK);
    // With detection on and the motor moving, -99 is reported, distinct from the -1 of detection
    // switched off.
    EXPECT_EQ(area, -99);
    SetMapValue("STS_10_Motor_Control_Area", "0");
    ASSERT_EQ(VeltoSDK_GetDetectedMask(no, &area), VELTO_RET_OK);
    EXPECT_EQ(area, -1) << "the camera support's image detection (finder off) replaces the instrument's area";
}

TEST_F(QuibraApiTest, CountersAndFunctionCodes) {
    // Two similar keys get different values, so the 77 read for id 301 shows which of them it
    // stands for.
    SetMapValue("MTR_6_FlashTimesForColor_Xe1", "77");
    SetMapValue("MTR_6_FlashTimesForColor", "5");
    int32_t value = 0;
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 301, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 77);
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 302, &value), VELTO_RET_BAD_PARAM) << "no counter and no function";
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 306, 9), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_6_FlashTimesForNe"), "9");
    EXPECT_EQ(MapValue("MTR_6_FlashTimesForColor"), "5") << "written back unchanged";

    SetMapValue("MTR_4_MeasTimes", "40");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 105, 12), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_4_MeasTimesForTrigger"), "12");
    // Setting one counter leaves its neighbour in the group at the value it had.
    EXPECT_EQ(MapValue("MTR_4_MeasTimes"), "40");
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 105, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(MapValue("MTR_4_MeasTimesForTrigger"), "12");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 202, 3), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_5_TimesForFinder"), "3");

    // Function codes: 1551 is counter 10; 1020 is none.
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1551, 6), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes10"), "6");
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1020, 6), VELTO_RET_BAD_PARAM);

    int c1 = -1, c2 = -1, c3 = -1;
    ASSERT_EQ(VeltoSDK_GetFlashCount(no, &c1, &c2, &c3), VELTO_RET_OK);
    // The first count is the 77 set at the start of the test. The 5 in the similar key appears in
    // none of the three.
    EXPECT_EQ(c1, 77);
    EXPECT_EQ(c2, 0);
    EXPECT_EQ(c3, 0);
}

TEST_F(QuibraApiTest, MarkingStartPositionsTravelInTheQuibraOrder) {
    VeltoGroup x{{10, 20, 30, 40, 50}};
    VeltoGroup y{{1, 2, 3, 4, 5}};
    ASSERT_EQ(VeltoSDK_SetMarkingStartPosition(no, &x, &y), VELTO_RET_OK);
    // The string holds the third entry, a 0, then the first and second, so 10, 20, 30 become
    // "30@0@10@20". The entries 40 and 50 are not sent.
    EXPECT_EQ(MapValue("CAI_6_MaskMarkingPosX"), "30@0@10@20");
    EXPECT_EQ(MapValue("CAI_6_MaskMarkingPosY"), "3@0@1@2");
    x.group[1] = 501;
    EXPECT_EQ(VeltoSDK_SetMarkingStartPosition(no, &x, &y), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(MapValue("CAI_6_MaskMarkingPosX"), "30@0@10@20");

    SetMapValue("CAI_6_MaskMarkingPosX", "250@0@250@45");
    VeltoGroup outX{{-1, -1, -1, -1, -1}};
    VeltoGroup outY{{-1, -1, -1, -1, -1}};
    ASSERT_EQ(VeltoSDK_GetMarkingStartPosition(no, &outX, &outY), VELTO_RET_OK);
    // Read by the same layout: the third field is entry 0, the fourth is entry 1 and the first is
    // entry 2.
    EXPECT_EQ(outX.group[0], 250);
    EXPECT_EQ(outX.group[1], 45);
    EXPECT_EQ(outX.group[2], 250);
    EXPECT_EQ(outX.group[3], -1) << "entries 3 and 4 stay";
    EXPECT_EQ(outX.group[4], -1);
    // The Y string is still the one from the accepted call, so the refused call changed neither
    // axis.
    EXPECT_EQ(outY.group[0], 1);
}

TEST_F(QuibraApiTest, LampChecksUseTheSimulatedReferences) {
    int r1 = 0, r2 = 0, r3 = 0;
    ASSERT_EQ(VeltoSDK_CheckLampIntensity(no, &r1, &r2, &r3), VELTO_RET_OK);
    EXPECT_GT(r1, 0);
    EXPECT_EQ(r2, -1);
    EXPECT_EQ(r3, -1);
    // The second and third start at 1, so the zeros below are written by the call and not left
    // over.
    float f1 = 0, f2 = 1, f3 = 1;
    ASSERT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &f1, &f2, &f3), VELTO_RET_OK);
    EXPECT_GT(f1, 0.0f);
    EXPECT_EQ(f2, 0.0f);
    EXPECT_EQ(f3, 0.0f);
    VeltoMeasureCount counts{};
    EXPECT_EQ(VeltoSDK_MeasureCount(no, 0, 2, &counts), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_MeasureCount(no, 7, 1, &counts), VELTO_RET_OK) << "uvc is not used";
}

}  // namespace
}  // namespace velto::test
