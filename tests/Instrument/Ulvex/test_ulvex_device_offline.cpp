// A simulated Ulvex as an offline connect leaves it (before its connect
// step), the clocks fixed: the module start-up wait, the annual warning
// against today in UTC, the interval rule that may clear the calibration
// status at connect, the zero-calibration date, a failed latest-data load
// and the finder tables.
#include <gtest/gtest.h>

#include <string>

#include "Instrument/Rilko/MotorWait.h"
#include "Instrument/Rilko/RilkoFixtures.h"
#include "Instrument/Ulvex/UlvexDevice.h"
#include "support/ExceptionCode.h"
#include "support/ZoneScope.h"

namespace velto::test {
namespace ulvex_device_offline {

// Counts the waits the device asks for. It is shared by the whole file, so the fixture zeroes it
// for each test, and a test that measures a second call has to zero it again.
int sleeps = 0;
void CountSleep(std::int32_t) { ++sleeps; }

// Replaces the sleeper behind the device's waits with a counter, so a wait that runs to its limit
// takes no real time and its length can be checked as a number of sleeps.
class OfflineUlvexTest : public OfflineDeviceTest<UlvexDevice> {
protected:
    OfflineUlvexTest() {
        sleeps = 0;
        motor_wait::SetSleeper(CountSleep);
    }
    // The sleeper is not part of the device, so it has to be taken out again or CountSleep would
    // stay installed for tests that run later.
    ~OfflineUlvexTest() override { motor_wait::SetSleeper(nullptr); }
    // Returns only the three calibration warning bits, so other warnings cannot disturb a
    // comparison. Each call also checks that the live and the held word agree on these bits.
    std::int32_t Bits() {
        const std::int32_t mask = kRilkoWarnCalibrationInterval | kRilkoWarnAnnualDueSoon | kRilkoWarnAnnualOverdue;
        const std::int32_t word = dev.WarningWord.load() & mask;
        EXPECT_EQ(word, dev.HeldWarningWord.load() & mask) << "the bits act on both words";
        return word;
    }
    // The start value -1 makes a read that leaves its output untouched visible in the comparison.
    std::int32_t Status() {
        std::int32_t status = -1;
        dev.ReadCalibrationStatus(&status);
        return status;
    }
};

TEST_F(OfflineUlvexTest, TheConnectWaitsForTheModules) {
    FixedClock clock(Date(2024, 11, 15, 12));
    // The simulated status stays at 1, still starting, however often it is read, so the wait runs
    // to its limit of 31 sleeps before it fails.
    Key("DEV_26_ModuleStartupStatus") = "1";
    const int code = CodeOf([&] { dev.PostConnect(); });
    EXPECT_EQ(code, VELTO_ERROR_MODULE_STARTUP);
    EXPECT_EQ(ReturnCodeFromExceptionCode(code), 176);
    EXPECT_EQ(sleeps, 31);
    // These states end the wait on the first read: 2 is a failed start, 4 is refused as an invalid
    // argument and 0 lets the connect go on.
    for (const auto& [text, expected] : {std::pair{"2", int{VELTO_ERROR_MODULE_STARTUP}}, std::pair{"4", int{VELTO_ERROR_INVALID_ARGUMENT}},
                                         std::pair{"0", 0}}) {
        // The count still holds the 31 sleeps of the wait above, or those of an earlier row.
        sleeps = 0;
        Key("DEV_26_ModuleStartupStatus") = text;
        EXPECT_EQ(CodeOf([&] { dev.PostConnect(); }), expected) << text;
        EXPECT_EQ(sleeps, 0) << text;
    }
}

TEST_F(OfflineUlvexTest, TheAnnualWarningTakesTodayInUtc) {
    // Nine hours ahead of UTC: a local date would be a day later.
    ZoneScope zone("JST-9");
    // This is already February 1, 08:00, in the local zone. A local date would raise the due-soon
    // bit in the first row, which expects none.
    FixedClock clock(Date(2024, 1, 31, 23));
    Key("CLS_1_AnnualCal") = "1";
    // The year is kept as two digits. One month after January 31 is counted as February 31, which
    // runs two days past February 29 and so gives March 2.
    Key("CLS_2_Year") = "24";
    Key("CLS_2_Month") = "1";
    Key("CLS_2_Date") = "31";
    Key("CLS_2_Hour") = "10";
    Key("CLS_2_Minute") = Key("CLS_2_Second") = "0";
    Key("CLS_3_AnnualCalInterval") = "1";  // due 2024-03-02 10:00 (February has 29 days)
    struct Row {
        VeltoDateTime utc;
        std::int32_t bits;
    };
    // Whole days are compared, not times: March 2 at 12:00 is two hours past the due time and
    // still counts as due soon, and overdue starts on March 3.
    for (const Row& r : {Row{Date(2024, 1, 31, 23), 0}, Row{Date(2024, 2, 1), kRilkoWarnAnnualDueSoon},
                         Row{Date(2024, 3, 2, 12), kRilkoWarnAnnualDueSoon}, Row{Date(2024, 3, 3), kRilkoWarnAnnualOverdue}}) {
        // The rows share one device, so each starts with the bits of the row before. The last one
        // expects overdue alone, which means the due-soon bit has to be cleared as well.
        clock.Set(r.utc);
        dev.UpdateAnnualCalibrationWarning();
        EXPECT_EQ(Bits(), r.bits) << r.utc.month << "-" << r.utc.day;
    }
    Key("CLS_1_AnnualCal") = "0";  // switched off: the bits stay
    // January 1 lies before the due date, so the overdue bit that remains shows that the
    // switched-off update left the words alone.
    clock.Set(Date(2024, 1, 1));
    dev.UpdateAnnualCalibrationWarning();
    EXPECT_EQ(Bits(), kRilkoWarnAnnualOverdue);
}

TEST_F(OfflineUlvexTest, AnExpiredIntervalClearsTheStatusAtConnectWhenTheSwitchAllowsIt) {
    FixedClock clock(Date(2024, 11, 15, 12));
    dev.PerformZeroCalibration();
    dev.PerformWhiteCalibration();
    // Status 3 means that both calibrations are present. The steps below have no meaning without
    // it, hence the assertion that ends the test.
    ASSERT_EQ(Status(), 3);
    clock.Set(Date(2024, 11, 16, 12, 0, 1));  // 24 hours and a second later

    // The switch off: the warning only, the status stays.
    dev.UpdateCalibrationIntervalWarning(true);
    EXPECT_EQ(Bits() & kRilkoWarnCalibrationInterval, kRilkoWarnCalibrationInterval);
    // The clear leaves this key behind, so its absence shows that no clear was sent.
    EXPECT_FALSE(Has("STS_13_CalibrationStatusClear"));
    // Switched on, but clearing not allowed (a status read): the same.
    Key("CLS_12_EnableClearUsingCalibrationInterval") = "1";
    std::int32_t status = 0;
    // The expired interval makes this read answer 4, but it may not clear anything, even with the
    // switch on.
    dev.GetCalibrationStatus(&status);
    EXPECT_EQ(status, 4);
    EXPECT_FALSE(Has("STS_13_CalibrationStatusClear"));
    // The connect clears it: the white calibration is then missing.
    dev.PostConnect();
    EXPECT_EQ(Key("STS_13_CalibrationStatusClear"), "0");
    EXPECT_EQ(Status(), 1);
    EXPECT_EQ(Bits() & kRilkoWarnCalibrationInterval, 0) << "the white date is gone with the status";
}

TEST_F(OfflineUlvexTest, TheZeroCalibrationStampsTheUtcDateOnce) {
    ZoneScope zone("JST-9");
    // In the local zone this is already 2032-01-01 08:58:07, so a local stamp would differ in
    // year, month, date and hour.
    FixedClock clock(Date(2031, 12, 31, 23, 58, 7));
    dev.PerformZeroCalibration();
    // The fields are stored as plain numbers: a two-digit year, and 7 rather than 07 for the
    // seconds.
    for (const auto& [field, value] : {std::pair{"Year", "31"}, std::pair{"Month", "12"}, std::pair{"Date", "31"},
                                       std::pair{"Hour", "23"}, std::pair{"Minute", "58"}, std::pair{"Second", "7"}})
        EXPECT_EQ(Key(std::string("STS_6_") + field + "0_"), value) << field;
    EXPECT_FALSE(Has("STS_6_CalibrationType0_"));
    VeltoDateTime date{};
    // Only index 0 was stamped above; index 1 is refused as an unsupported value.
    EXPECT_EQ(CodeOf([&] { dev.GetZeroCalibrationDate(1, &date); }), VELTO_ERROR_UNSUPPORTED_VALUE);
}

TEST_F(OfflineUlvexTest, AFailedLoadLeavesThePlaceholderRecord) {
    EXPECT_EQ(CodeOf([&] { dev.LoadLatestData(); }), VELTO_ERROR_NO_DATA) << "no simulated measurement yet";
    double data[39] = {};
    // Starts at 1 so that the -200 expected below must have been written by the call, although it
    // ends in an exception.
    VeltoEnvData env{1, 1};
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataSpec(1, data); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataEnv(18, &env); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(env.temperature, -200);
    EXPECT_EQ(env.humidity, -200);
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataEnv(17, &env); }), VELTO_ERROR_NO_DATA);
    // The failed load still leaves five entries in the cache.
    EXPECT_EQ(dev.LatestDataCache.size(), 5u);
}

TEST_F(OfflineUlvexTest, TheEnvironmentConversionRoundsHalvesAwayFromZero) {
    struct Row {
        double in;
        std::int32_t tenths, percent;
    };
    // Temperature is in tenths: 23.25 gives 232.5 and so 233, and -0.25 gives -2.5 and so -3. An
    // input of -200 or below means no value and stays -200 unscaled, while -199.99 is still a
    // temperature and becomes -2000.
    for (const Row& r : {Row{23.25, 233, 23}, Row{-0.25, -3, 0}, Row{-0.04, 0, 0}, Row{50.5, 505, 51},
                         Row{-199.99, -2000, -200}, Row{-200.0, -200, -200}, Row{-1e9, -200, -200}}) {
        EXPECT_EQ(EnvironmentTemperature(r.in), r.tenths) << r.in;
        EXPECT_EQ(EnvironmentHumidity(r.in), r.percent) << r.in;
    }
}

TEST_F(OfflineUlvexTest, TheFinderTablesAndTheLampCheckArea) {
    ICameraSupportDevice::RadiusTable area, marker;
    dev.FillAreaRadiusTable(area);
    dev.FillMarkerRadiusTable(marker);
    // Each marker radius below is smaller than the area radius with the same key, for example 42
    // against 47 for key 0.
    EXPECT_EQ(area, (ICameraSupportDevice::RadiusTable{{0, 47}, {1, 41}, {2, 138}, {3, 89}}));
    EXPECT_EQ(marker, (ICameraSupportDevice::RadiusTable{{0, 42}, {1, 31}, {2, 133}, {3, 84}}));
    std::uint16_t code = 9;
    // The value and the code differ here (1 is code 3), so passing the value through unconverted
    // would fail. Value 4 has no code, and the lookup reports that by returning false.
    ASSERT_TRUE(UlvexDevice::LampCheckAreaCodeMap().FindCode(1, &code));
    EXPECT_EQ(code, 3);
    EXPECT_FALSE(UlvexDevice::LampCheckAreaCodeMap().FindCode(4, &code));
    // Mask detection on and no mask found: the check is refused.
    Key("MCN_24_MeasCondDetectMask") = "1";
    // Code 4 stands for no mask, the code that a target mask of -1 is stored as in the count
    // records.
    Key("STS_11_TargetMask") = "4";
    float r1 = 0, r2 = 0, r3 = 0;
    EXPECT_EQ(CodeOf([&] { dev.CheckLampIntensityForColor(&r1, &r2, &r3); }), VELTO_ERROR_DETECTION_FAILED);
}

}  // namespace ulvex_device_offline
}  // namespace velto::test
