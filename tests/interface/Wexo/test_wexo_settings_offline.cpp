// A simulated protocol-1 Wexo driven through the exported C functions:
// measurement and display conditions, the simple instrument settings, the
// clock, the operation mode, key presses and the screen read-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "interface/HalvoApiFixture.h"
#include "VeltoSDK.h"

namespace {

// Sets and reads the settings of a simulated device and compares each result with the text stored
// in the offline map. Many values have one code in the interface and another in the map, so the
// tests check both sides: a set is followed by a look at the map, and a text put into the map is
// followed by a get. Refused values must leave the map as it was. The calibration and measurement
// calls serve to show that a setting really changes what the simulator measures.
class WexoSettingsApi : public velto::test::HalvoApiTest {
protected:
    WexoSettingsApi() : HalvoApiTest("Wexo_1") {}
};

// ------------------------------------------------------ measurement angle

TEST_F(WexoSettingsApi, MeasurementAngleKeepsSixBitsAndSteersTheSimulator) {
    // The value 0x41 is 65: bit 6 is dropped and bit 0 stays, so 1 is stored.
    ASSERT_EQ(VeltoSDK_SetMeasurementAngle(no, 0x41), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_3_MeasCondGeometry"), "1");
    int32_t angle = 0;
    ASSERT_EQ(VeltoSDK_GetMeasurementAngle(no, &angle), VELTO_RET_OK);
    EXPECT_EQ(angle, 1);
    // Only angle 0 is measured now.
    ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
    int32_t status = -1;
    ASSERT_EQ(VeltoSDK_PollingMeasurement(no, &status), VELTO_RET_OK);
    double data[39] = {};
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 0, data), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, data), VELTO_RET_NO_DATA);

    // With bit 6 dropped 0x40 names no angle at all. A negative value is refused as a whole,
    // although its low six bits are all set.
    EXPECT_EQ(VeltoSDK_SetMeasurementAngle(no, 0x40), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetMeasurementAngle(no, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(MapValue("MCN_3_MeasCondGeometry"), "1");
    // The same six bits are kept when reading: 127 in the map comes back as 63.
    SetMapValue("MCN_3_MeasCondGeometry", "127");
    ASSERT_EQ(VeltoSDK_GetMeasurementAngle(no, &angle), VELTO_RET_OK);
    EXPECT_EQ(angle, 63);
    EXPECT_EQ(VeltoSDK_GetMeasurementAngle(no, nullptr), VELTO_RET_BAD_PARAM);
}

// ---------------------------------------------------------- display type

TEST_F(WexoSettingsApi, DisplayTypeBitsAreRenumbered) {
    // Bits 1, 2, 16 and 32 keep their place, while 256 is stored as 4, 128 as 8 and 512 as 64. So
    // 0x183, which is 256 + 128 + 2 + 1, becomes 4 + 8 + 2 + 1 = 15.
    const struct { int32_t value; const char* stored; } sent[] = {
        {256, "4"}, {128, "8"}, {512, "64"}, {0x183, "15"}, {1 | 2 | 16 | 32, "51"},
    };
    for (const auto& row : sent) {
        ASSERT_EQ(VeltoSDK_SetDisplayType(no, row.value), VELTO_RET_OK) << row.value;
        EXPECT_EQ(MapValue("OCN_2_DispCondType"), row.stored) << row.value;
        int32_t back = 0;
        ASSERT_EQ(VeltoSDK_GetDisplayType(no, &back), VELTO_RET_OK);
        EXPECT_EQ(back, row.value);
    }
    // The codes 4, 8 and 64 exist in the map but not in the interface, so passing a stored code by
    // mistake is refused; 0 would select nothing.
    for (int32_t refused : {4, 8, 64, 1024, 0})
        EXPECT_EQ(VeltoSDK_SetDisplayType(no, refused), VELTO_RET_BAD_PARAM) << refused;
    // This is the text from the last accepted row, so none of the refused values reached the map.
    EXPECT_EQ(MapValue("OCN_2_DispCondType"), "51");
    SetMapValue("OCN_2_DispCondType", "127");
    int32_t type = 0;
    ASSERT_EQ(VeltoSDK_GetDisplayType(no, &type), VELTO_RET_OK);
    // All seven stored bits translated back: 1 + 2 + 16 + 32 + 128 + 256 + 512 = 947, which is
    // 0x3B3.
    EXPECT_EQ(type, 0x3B3);
}

// ------------------------------------------- observers and illuminants

TEST_F(WexoSettingsApi, ObserverAndIlluminantWriteBothPairs) {
    // Both pairs get known values first, so the checks can tell the condition that was set from
    // the one that must come through unchanged.
    SetMapValue("OCN_3_DispCondObs1", "0");
    SetMapValue("OCN_3_DispCondObs2", "0");
    SetMapValue("OCN_4_DispCondIll1", "4");   // interface 7
    SetMapValue("OCN_4_DispCondIll2", "11");  // interface 13
    // The first argument after the device counts conditions from 0, while the map keys count from
    // 1: condition 1 here lands in Obs2 and Ill2.
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 1, 1, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_3_DispCondObs1"), "0");
    EXPECT_EQ(MapValue("OCN_3_DispCondObs2"), "1");
    EXPECT_EQ(MapValue("OCN_4_DispCondIll1"), "4");
    EXPECT_EQ(MapValue("OCN_4_DispCondIll2"), "0");
    int obs = -1, ill = -1;
    ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), VELTO_RET_OK);
    EXPECT_EQ(obs, 0);
    // The stored 4 reads as 7: illuminants are translated between two code tables, in contrast to
    // the observers 0 and 1 used here.
    EXPECT_EQ(ill, 7);
    ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 1, &obs, &ill), VELTO_RET_OK);
    EXPECT_EQ(obs, 1);
    EXPECT_EQ(ill, 0);

    // The refusals below cover one argument each: the condition, the observer, and an illuminant
    // with no code in that condition. Illuminant 0 was accepted for condition 1 above but is
    // refused for condition 0.
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 1, 0), VELTO_RET_BAD_PARAM);  // no illuminant 0 in condition 1
    EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 2, 0, 1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 2, 1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 1, 0, 5), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 2, &obs, &ill), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, nullptr, &ill), VELTO_RET_BAD_PARAM);

    // A stored observer without an interface code.
    SetMapValue("OCN_3_DispCondObs2", "2");
    // Condition 0 is asked for while the bad code sits in the second pair, so a get depends on
    // both pairs being readable.
    EXPECT_NE(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), VELTO_RET_OK);
}

// ------------------------------------------- conditions with code tables

TEST_F(WexoSettingsApi, EquationSaveModeTiltColourSpaceAndTarget) {
    int value = -1;
    // Equation 6 is stored as 4. The interface has no equation 4, so the stored code is refused
    // when it is passed as a value.
    ASSERT_EQ(VeltoSDK_SetEquation(no, 6), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_6_DispCondEquation"), "4");
    ASSERT_EQ(VeltoSDK_GetEquation(no, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 6);
    EXPECT_EQ(VeltoSDK_SetEquation(no, 4), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetEquation(no, 7), VELTO_RET_BAD_PARAM);

    int32_t mode = -1;
    // This setting is inverted in the map: a stored 0 reads as 1, and setting 0 stores 1.
    ASSERT_EQ(VeltoSDK_GetManualAverageSaveMode(no, &mode), VELTO_RET_OK);
    EXPECT_EQ(mode, 1);  // the fresh map stores 0
    ASSERT_EQ(VeltoSDK_SetManualAverageSaveMode(no, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_15_MeasCondManuAve"), "1");
    EXPECT_EQ(VeltoSDK_SetManualAverageSaveMode(no, 2), VELTO_RET_BAD_PARAM);

    EXPECT_EQ(VeltoSDK_SetTiltDetection(no, 2), VELTO_RET_BAD_PARAM);
    // The text is put into the map directly, so this checks the read without relying on the
    // setter.
    SetMapValue("MCN_16_TiltDetection", "1");
    int32_t tilt = -1;
    ASSERT_EQ(VeltoSDK_GetTiltDetection(no, &tilt), VELTO_RET_OK);
    EXPECT_EQ(tilt, 1);

    ASSERT_EQ(VeltoSDK_SetColorSpace(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_5_DispCondColorSpace"), "1");
    EXPECT_EQ(VeltoSDK_SetColorSpace(no, 2), VELTO_RET_BAD_PARAM);

    ASSERT_EQ(VeltoSDK_SetActiveTarget(no, 200), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_1_DispCondTargetNo"), "200");
    // As bytes, -56 and 456 would both be 200, the target already set. The map would look right
    // either way, so the return code is what shows the refusal.
    for (int32_t refused : {201, 0, -56, 456})
        EXPECT_EQ(VeltoSDK_SetActiveTarget(no, refused), VELTO_RET_BAD_PARAM) << refused;
    int32_t target = 0;
    ASSERT_EQ(VeltoSDK_GetActiveTarget(no, &target), VELTO_RET_OK);
    EXPECT_EQ(target, 200);
}

TEST_F(WexoSettingsApi, AveragingCountsAreCheckedOnTheFullValue) {
    ASSERT_EQ(VeltoSDK_SetAutoAverageTimes(no, 10), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_5_MeasCondAutoAve"), "10");
    // The low byte of 257 and of -255 is 1, a valid count, so both would pass if the value were
    // cut down before the check. The values 0 and 11 lie just outside 1 to 10.
    for (int32_t refused : {0, 11, 257, -255}) {
        EXPECT_EQ(VeltoSDK_SetAutoAverageTimes(no, refused), VELTO_RET_BAD_PARAM) << refused;
        EXPECT_EQ(VeltoSDK_SetManualAverageTimes(no, refused), VELTO_RET_BAD_PARAM) << refused;
    }
    EXPECT_EQ(MapValue("MCN_5_MeasCondAutoAve"), "10");
    ASSERT_EQ(VeltoSDK_SetManualAverageTimes(no, 3), VELTO_RET_OK);
    int32_t times = 0;
    ASSERT_EQ(VeltoSDK_GetManualAverageTimes(no, &times), VELTO_RET_OK);
    EXPECT_EQ(times, 3);
}

// ------------------------------------------------------- simple settings

TEST_F(WexoSettingsApi, SimpleSettingsTable) {
    // Getting the same signature for every setter lets one loop run them all; a lambda without
    // captures converts to such a function pointer.
    struct Case { int (*set)(int, int); int value; int rc; const char* key; const char* stored; };
    // The rows depend on their order. A refused row names the text left by the accepted row before
    // it for the same key, so moving it ahead of that row would break the comparison. The value
    // 356 is 256 + 100 and 256 has the low byte 0, which tests the check on the whole value.
    const Case cases[] = {
        {[](int n, int v) { return VeltoSDK_SetWarningLevel(n, v); }, 100, VELTO_RET_OK, "DAT_6_WarningLevel", "100"},
        {[](int n, int v) { return VeltoSDK_SetWarningLevel(n, v); }, 101, VELTO_RET_BAD_PARAM, "DAT_6_WarningLevel", "100"},
        {[](int n, int v) { return VeltoSDK_SetWarningLevel(n, v); }, 356, VELTO_RET_BAD_PARAM, "DAT_6_WarningLevel", "100"},
        {VeltoSDK_SetCalibrationInterval, 24, VELTO_RET_OK, "CLS_5_CalInterval", "24"},
        {VeltoSDK_SetCalibrationInterval, 0, VELTO_RET_BAD_PARAM, "CLS_5_CalInterval", "24"},
        {VeltoSDK_SetCalibrationInterval, 25, VELTO_RET_BAD_PARAM, "CLS_5_CalInterval", "24"},
        {VeltoSDK_SetCalibrationInterval, 256, VELTO_RET_BAD_PARAM, "CLS_5_CalInterval", "24"},
        {VeltoSDK_SetAnnualCalibrationInterval, 36, VELTO_RET_OK, "CLS_3_AnnualCalInterval", "36"},
        {VeltoSDK_SetAnnualCalibrationInterval, 37, VELTO_RET_BAD_PARAM, "CLS_3_AnnualCalInterval", "36"},
        {VeltoSDK_SetAnnualCalibrationInterval, 0, VELTO_RET_BAD_PARAM, "CLS_3_AnnualCalInterval", "36"},
        {VeltoSDK_SetBrightness, 4, VELTO_RET_OK, "DEV_2_ScreenBrightness", "4"},
        {VeltoSDK_SetBrightness, 5, VELTO_RET_BAD_PARAM, "DEV_2_ScreenBrightness", "4"},
        {VeltoSDK_SetLanguage, 10, VELTO_RET_OK, "ETC_1_Language", "10"},
        {VeltoSDK_SetLanguage, 11, VELTO_RET_BAD_PARAM, "ETC_1_Language", "10"},
        {VeltoSDK_SetDateFormat, 2, VELTO_RET_OK, "DEV_4_DateFormat", "2"},
        {VeltoSDK_SetDateFormat, 3, VELTO_RET_BAD_PARAM, "DEV_4_DateFormat", "2"},
        {VeltoSDK_SetUserType, 1, VELTO_RET_OK, "DEV_12_UserType", "1"},
        {VeltoSDK_SetAutoPrint, 1, VELTO_RET_OK, "DEV_5_AutoPrint", "1"},
        {VeltoSDK_SetSound, 0, VELTO_RET_OK, "DEV_10_Sound", "0"},
        {VeltoSDK_SetSound, 2, VELTO_RET_BAD_PARAM, "DEV_10_Sound", "0"},
        {VeltoSDK_SetAnnualCalibration, 1, VELTO_RET_OK, "CLS_1_AnnualCal", "1"},
        {VeltoSDK_SetScreenDirection, 1, VELTO_RET_OK, "DEV_9_ScreenDirection", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.set(no, c.value), c.rc) << c.key << " " << c.value;
        EXPECT_EQ(MapValue(c.key), c.stored) << c.key << " " << c.value;
    }
    int value = -1;
    // Offline, a stored value outside the field's range is refused by the
    // map reader itself (the instrument's unexpected values: online tests).
    SetMapValue("ETC_1_Language", "11");
    EXPECT_EQ(VeltoSDK_GetLanguage(no, &value), VELTO_RET_BAD_PARAM);
    // Zero is stored first because the table left this setting at 1; the read must follow the map
    // and not the last value set.
    SetMapValue("DEV_5_AutoPrint", "0");
    ASSERT_EQ(VeltoSDK_GetAutoPrint(no, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 0);
    int32_t level = -1;
    ASSERT_EQ(VeltoSDK_GetWarningLevel(no, &level), VELTO_RET_OK);
    // The level is still 100 from the table, as 101 and 356 were refused.
    EXPECT_EQ(level, 100);
    EXPECT_EQ(VeltoSDK_GetCalibrationInterval(no, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(WexoSettingsApi, ClockAndAnnualCalibrationDate) {
    // The year is stored as its distance from 2000, so 2255 becomes 255, the largest byte. The day
    // is checked against 31 and not against the month, which is why 31 February is accepted.
    VeltoDateTime date{2255, 2, 31, 23, 59, 59};
    ASSERT_EQ(VeltoSDK_SetDateTime(no, &date), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DEV_3_Year"), "255");
    EXPECT_EQ(MapValue("DEV_3_Date"), "31");
    const std::string before = Snapshot();
    // Each row breaks one field of an otherwise valid date. The years 1999 and 2256 would be
    // stored as -1 and 256, and month 257 has the low byte 1.
    const VeltoDateTime refused[] = {
        {1999, 1, 1, 0, 0, 0}, {2256, 1, 1, 0, 0, 0}, {2020, 0, 1, 0, 0, 0}, {2020, 257, 1, 0, 0, 0},
        {2020, 1, 32, 0, 0, 0}, {2020, 1, 1, 24, 0, 0}, {2020, 1, 1, 0, 60, 0}, {2020, 1, 1, 0, 0, 60},
    };
    for (const VeltoDateTime& d : refused)
        EXPECT_EQ(VeltoSDK_SetDateTime(no, &d), VELTO_RET_BAD_PARAM) << d.year << "-" << d.month;
    EXPECT_EQ(VeltoSDK_SetDateTime(no, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    // Every field has a different value, so two swapped fields would be noticed.
    VeltoDateTime annual{2031, 7, 4, 8, 30, 15};
    ASSERT_EQ(VeltoSDK_SetAnnualCalibrationDate(no, &annual), VELTO_RET_OK);
    VeltoDateTime back{};
    ASSERT_EQ(VeltoSDK_GetAnnualCalibrationDate(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.year, 2031);
    EXPECT_EQ(back.month, 7);
    EXPECT_EQ(back.day, 4);
    EXPECT_EQ(back.hour, 8);
    EXPECT_EQ(back.minute, 30);
    EXPECT_EQ(back.second, 15);
}

// -------------------------------------- operation mode, keys and screen

TEST_F(WexoSettingsApi, OperationModeTurnsTheScreenDirectionPerDevice) {
    // The direction must start at 1, so that mode 0 has something to turn. The turn is remembered,
    // and mode 1 puts the direction back further down.
    SetMapValue("DEV_9_ScreenDirection", "1");
    ASSERT_EQ(VeltoSDK_SetOperationMode(no, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DEV_9_ScreenDirection"), "0");
    EXPECT_EQ(MapValue("COM_1_RemoteMode"), "0");

    // A second device never saw a direction change: remote mode alone.
    VeltoPortInfo port{};
    std::strcpy(port.port_name, "Wexo_1");
    int other = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port, &other), VELTO_RET_OK);
    VeltoOfflineMapEntry e{};
    std::strcpy(e.Key, "DEV_9_ScreenDirection");
    // The direction is already 0 here. If the remembered turn were shared between devices, mode 1
    // would set it to 1, and the check below would fail.
    std::strcpy(e.Value, "0");
    ASSERT_EQ(VeltoSDK_SetOfflineMapEach(other, &e), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetOperationMode(other, 1), VELTO_RET_OK);
    int direction = -1;
    ASSERT_EQ(VeltoSDK_GetScreenDirection(other, &direction), VELTO_RET_OK);
    EXPECT_EQ(direction, 0);
    EXPECT_EQ(VeltoSDK_Disconnect(other), VELTO_RET_OK);

    // The first device still remembers its own turn after the second one has been used and
    // disconnected, so its direction goes back to 1.
    ASSERT_EQ(VeltoSDK_SetOperationMode(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("DEV_9_ScreenDirection"), "1");
    EXPECT_EQ(MapValue("COM_1_RemoteMode"), "1");
    EXPECT_EQ(VeltoSDK_SetOperationMode(no, 2), VELTO_RET_BAD_PARAM);

    // A direction that cannot be read is skipped; the remote mode still goes.
    SetMapValue("DEV_9_ScreenDirection", "x");
    // Remote mode was 1 before this call, so the 0 below proves that it was written despite the
    // unreadable direction.
    ASSERT_EQ(VeltoSDK_SetOperationMode(no, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("COM_1_RemoteMode"), "0");
}

TEST_F(WexoSettingsApi, KeyPressAndScreenImage) {
    const std::string before = Snapshot();
    // Key presses are accepted or refused by number alone here, and neither outcome leaves a trace
    // in the map.
    EXPECT_EQ(VeltoSDK_PressKey(no, 9), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_PressKey(no, 0), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_PressKey(no, 11), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_PressKey(no, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    // The image is kept on the heap because of its size: 320 by 480 points at four bytes each are
    // 614400 bytes.
    auto image = std::make_unique<VeltoScreenImage>();
    // Filling with -1 first proves that the zeros checked below were written by the call.
    std::fill(std::begin(image->data), std::end(image->data), -1);
    ASSERT_EQ(VeltoSDK_GetScreenImage(no, image.get()), VELTO_RET_OK);
    EXPECT_EQ(image->width, 320);
    EXPECT_EQ(image->height, 480);
    EXPECT_TRUE(std::all_of(std::begin(image->data), std::end(image->data), [](int32_t p) { return p == 0; }));
    EXPECT_EQ(VeltoSDK_GetScreenImage(no, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(WexoSettingsApi, ResetSettingAndDataRestoresTheSimulatorSettings) {
    // One angle is selected and both calibrations are done, so the reset has a setting and a
    // calibration to undo.
    ASSERT_EQ(VeltoSDK_SetMeasurementAngle(no, 1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ResetSettingAndData(no), VELTO_RET_OK);
    // The white calibration is undone and every angle is measured again.
    ASSERT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
    int32_t status = -1;
    EXPECT_NE(VeltoSDK_PollingMeasurement(no, &status), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PollingMeasurement(no, &status), VELTO_RET_OK);
    double data[39] = {};
    // Type 5 is the last angle. With the mask 1 set at the start it would have no data, so reading
    // it shows that the angle setting was reset too.
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 5, data), VELTO_RET_OK);
}

}  // namespace
