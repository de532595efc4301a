// Calendar dates of the device classes: validity (leap years, month
// lengths, null), the instruments' range limits on the full value, the
// transfer into and out of a command's date fields, the settable clock and
// local/UTC conversion under a fixed time zone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Dates/DeviceDate.h"
#include "Sensor/Layouts/DateLayout.h"

namespace {

using velto::test::CodeOf;

// Each row goes through both overloads, the date structure and the six-number array, so the two
// have to agree. The February rows cover the whole leap-year rule: 2024 is divisible by 4, 1900 by
// 100 but not by 400 and so has no 29 February, 2000 by 400 and so has one.
TEST(IsValidDate, LeapYearsMonthLengthsAndNull) {
    struct Case {
        std::int32_t y, m, d;
        bool valid;
    } cases[] = {
        {2000, 2, 29, true},  {2024, 2, 29, true},  {1900, 2, 29, false}, {2023, 2, 29, false},
        {2023, 2, 28, true},  {2023, 1, 0, false},  {2023, 1, 32, false}, {2023, 1, 31, true},
        {2023, 4, 31, false}, {2023, 4, 30, true},  {2023, 13, 1, false}, {2023, 0, 1, false},
        {2023, 12, 31, true}, {2023, -1, 1, false}, {1, 6, 15, true},  // the year itself is not tested
    };
    for (const Case& c : cases) {
        const VeltoDateTime date{c.y, c.m, c.d, 99, 99, 99};  // time fields are not looked at
        EXPECT_EQ(IsValidDate(&date), c.valid) << c.y << "-" << c.m << "-" << c.d;
        const std::int32_t prop[6] = {c.y, c.m, c.d, 0, 0, 0};
        EXPECT_EQ(IsValidDate(prop), c.valid) << c.y << "-" << c.m << "-" << c.d;
    }
    // The casts choose the overload; a bare nullptr would fit both pointer types and not compile.
    EXPECT_FALSE(IsValidDate(static_cast<const VeltoDateTime*>(nullptr)));
    EXPECT_FALSE(IsValidDate(static_cast<const std::int32_t*>(nullptr)));
}

// The offset has to fit 0 to 255, which is the year minus 2000.
TEST(DateYearOffset, TwoThousandToTwoThousandTwoHundredFiftyFive) {
    EXPECT_EQ(DateYearOffset(2000), 0);
    EXPECT_EQ(DateYearOffset(2255), 255);
    // The last year, 67536, is 2000 again once cut to 16 bits, so the range has to be tested
    // before the value is narrowed.
    for (std::int64_t year : {1999LL, 2256LL, 0LL, -2000LL, 2000LL + 65536LL})
        EXPECT_EQ(CodeOf([&] { DateYearOffset(year); }), VELTO_ERROR_UNSUPPORTED_VALUE) << year;
}

// A command with little more than the date fields: StoreDate fills them and LoadDate reads them
// back from the same object, so no link or instrument is needed.
class DateCommand : public InstrumentCommand {
public:
    DateCommand() : InstrumentCommand("DEVS", 3) {}
    VELTO_DATE_FIELDS(Send)
};

// A year outside 2000 to 2255 gives the unsupported-value code, a bad month, day or time part the
// invalid-argument code. Month 257 would become a valid 1 in a single byte, hence the check on the
// full number.
TEST(StoreDate, ChecksEveryFieldOnItsFullValue) {
    struct Case {
        VeltoDateTime date;
        int code;
    } cases[] = {
        {{2024, 2, 29, 23, 59, 59}, 0},
        {{2000, 1, 1, 0, 0, 0}, 0},
        {{2255, 12, 31, 0, 0, 0}, 0},
        {{1999, 1, 1, 0, 0, 0}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {{2256, 1, 1, 0, 0, 0}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {{2024, 13, 1, 0, 0, 0}, VELTO_ERROR_INVALID_ARGUMENT},
        {{2024, 0, 1, 0, 0, 0}, VELTO_ERROR_INVALID_ARGUMENT},
        {{2024, 257, 1, 0, 0, 0}, VELTO_ERROR_INVALID_ARGUMENT},  // not narrowed to 1
        {{2024, 1, 32, 0, 0, 0}, VELTO_ERROR_INVALID_ARGUMENT},
        {{2024, 1, 1, 24, 0, 0}, VELTO_ERROR_INVALID_ARGUMENT},
        {{2024, 1, 1, 0, 60, 0}, VELTO_ERROR_INVALID_ARGUMENT},
        {{2024, 1, 1, 0, 0, 60}, VELTO_ERROR_INVALID_ARGUMENT},
        {{2024, 1, 1, 0, 0, -1}, VELTO_ERROR_INVALID_ARGUMENT},
        {{2023, 2, 31, 0, 0, 0}, 0},  // the day is not held against the month
    };
    for (const Case& c : cases) {
        DateCommand cmd;
        EXPECT_EQ(CodeOf([&] { StoreDate(cmd, c.date); }), c.code) << c.date.year << "-" << c.date.month << " "
                                                                   << c.date.hour << ":" << c.date.minute << ":"
                                                                   << c.date.second;
        // Only an accepted date has fields worth reading back.
        if (c.code != 0) continue;
        // The field holds the offset and not the year: 2024 is stored as 24 and 2255 as 255.
        // LoadDate has to add the 2000 again for the comparison below to hold.
        EXPECT_EQ(cmd.Year->value, c.date.year - 2000);
        VeltoDateTime back{};
        LoadDate(cmd, &back);
        EXPECT_EQ(back.year, c.date.year);
        EXPECT_EQ(back.month, c.date.month);
        EXPECT_EQ(back.day, c.date.day);
        EXPECT_EQ(back.hour, c.date.hour);
        EXPECT_EQ(back.minute, c.date.minute);
        EXPECT_EQ(back.second, c.date.second);
    }
}

// A fixed zone with summer time for one test; the previous TZ comes back.
class FixedZone : public ::testing::Test {
protected:
    // The value of TZ is copied, because setenv may invalidate the pointer getenv returned. In a
    // POSIX zone string the sign is reversed, so CET-1 is one hour ahead of UTC; summer time runs
    // from the last Sunday of March to the last Sunday of October.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
    }
    // A TZ that was not set is removed again and not left as an empty string, which is a different
    // setting. tzset makes the C library take up the change.
    void TearDown() override {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        // The fixed clock belongs to the class and outlives a test, so it is released here even
        // when a test ends early.
        DeviceClock::UseWallClock();
    }
    std::optional<std::string> saved_;
};

bool Same(const VeltoDateTime& a, const VeltoDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

// Each row is checked in all four directions. The last instant is one second before 2000 in UTC,
// so the added hour moves second, day, month and year together. No local time here falls in the
// hour that October repeats, so each one leads back to a single instant.
TEST_F(FixedZone, LocalAndUtcBothWays) {
    struct Case {
        std::time_t t;
        VeltoDateTime utc, local;
    } cases[] = {
        {1797840550, {2026, 12, 21, 8, 9, 10}, {2026, 12, 21, 9, 9, 10}},  // winter: +1
        {1782907200, {2026, 7, 1, 12, 0, 0}, {2026, 7, 1, 14, 0, 0}},     // summer: +2
        {946684799, {1999, 12, 31, 23, 59, 59}, {2000, 1, 1, 0, 59, 59}},  // across the year
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Same(UtcDate(c.t), c.utc)) << c.t;
        EXPECT_TRUE(Same(LocalDate(c.t), c.local)) << c.t;
        EXPECT_EQ(FromUtcDate(c.utc), c.t);
        EXPECT_EQ(FromLocalDate(c.local), c.t);
    }
}

TEST_F(FixedZone, TheClockCanBeFixed) {
    // This is the summer instant of the test above, so UTC and local time have to differ by two
    // hours.
    DeviceClock::Fix(1782907200);
    EXPECT_EQ(DeviceClock::Now(), 1782907200);
    EXPECT_TRUE(Same(CurrentUtcDate(), {2026, 7, 1, 12, 0, 0}));
    EXPECT_TRUE(Same(CurrentLocalDate(), {2026, 7, 1, 14, 0, 0}));
    DeviceClock::UseWallClock();
    const std::time_t wall = std::time(nullptr);
    // The two clocks are read one after the other, so a few seconds between them are allowed.
    EXPECT_LE(std::abs(static_cast<long long>(DeviceClock::Now() - wall)), 5);
}

}  // namespace
