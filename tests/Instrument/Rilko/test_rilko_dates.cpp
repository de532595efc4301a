// The Rilko date utilities and the condition-motor wait: the UTC stamp,
// the coefficient-set date, the calendar steps of the warnings, the latest
// data of one reply, and a wait whose sleeps are counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Rilko/MotorWait.h"
#include "Instrument/Rilko/RilkoDates.h"
#include "support/ExceptionCode.h"
#include "support/ZoneScope.h"

namespace rilko_dates {

using velto::test::CodeOf;
using velto::test::ZoneScope;

// Checks date arithmetic and the motor wait against fixed inputs, so no result hangs on the
// machine's clock, its zone or real time passing. ClockScope pins the DeviceClock, which is shared
// state, and its destructor hands it back to the wall clock. The calendar tests run tables through
// the functions and compare dates as text, so a failure prints both dates in full. The wait tests
// put a counting function in place of the sleep and count reads of the motor state in two globals,
// which the fixture zeroes before each test.
class ClockScope {
public:
    explicit ClockScope(std::time_t t) { DeviceClock::Fix(t); }
    ~ClockScope() { DeviceClock::UseWallClock(); }
};

// The fields are taken as given, with no range check, so the tests can also build impossible dates
// such as month 269.
VeltoDateTime D(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return {y, mo, d, h, mi, s}; }
std::string Text(const VeltoDateTime& d) {
    char buf[64];
    // A normal date needs 19 characters; snprintf cuts off anything beyond the buffer that a wild
    // field value would produce.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
    return buf;
}

TEST(RilkoDates, CurrentUtcDateIgnoresTheLocalZone) {
    ZoneScope zone("JST-9");  // Asia/Tokyo, where it is already 2032
    // In the zone set above it is 2032-01-01 08:59:59, so a local conversion would fail on year,
    // month, date and hour; minute and second agree in both zones.
    ClockScope clock(1956527999);  // 2031-12-31 23:59:59 UTC
    const Rilko_1_MTRS_2 c = WithCurrentUtcDate(Rilko_1_MTRS_2{});
    EXPECT_EQ(c.Year->value, 31);
    EXPECT_EQ(c.Month->value, 12);
    EXPECT_EQ(c.Date->value, 31);
    EXPECT_EQ(c.Hour->value, 23);
    EXPECT_EQ(c.Minute->value, 59);
    EXPECT_EQ(c.Second->value, 59);
}

TEST(RilkoDates, CoefficientSetDateFillsTheFieldsAfterTheCondition) {
    // The year 2125 must come out as 25: the last two digits are stored, as subtracting 2000 would
    // give 125.
    const VeltoDateTime date = D(2125, 7, 31, 23, 5, 9);
    Rilko_1_FLOS_0 header;
    header.FluCoefMode->value = 5;
    const Rilko_1_FLOS_0 filled = WithFluCoefDate(header, &date);
    EXPECT_EQ(filled.FluCoefMode->value, 5);
    EXPECT_EQ(filled.Year->value, 25);
    EXPECT_EQ(filled.Month->value, 7);
    EXPECT_EQ(filled.Date->value, 31);
    EXPECT_EQ(filled.Second->value, 9);
    // Checked whole: no narrowing of a month 269 onto 13 or a day onto 1.
    for (const VeltoDateTime& bad : {D(2024, 13, 1), D(2024, 269, 1), D(2024, 1, 0), D(2024, 1, 1, 24), D(2024, 1, 1, 0, 60)}) {
        // Hour 24 and minute 60 in the list are one past the last valid value, and day 0 is one
        // below the first.
        Rilko_1_FLOS_0 h;
        EXPECT_EQ(CodeOf([&] { WithFluCoefDate(h, &bad); }), VELTO_ERROR_INVALID_ARGUMENT) << Text(bad);
    }
    Rilko_1_FLOS_0 untouched;
    // A null date is no error: the call returns and the month is still 0.
    EXPECT_EQ(WithFluCoefDate(untouched, nullptr).Month->value, 0);
}

TEST(RilkoDates, CalendarStepsUseTheYearModuloFourRule) {
    struct Row {
        VeltoDateTime from;
        // Holds hours in the first table and months in the second, which reuses the same row type.
        int hours;
        VeltoDateTime to;
    };
    // 2100 is divisible by 4, so it gets a 29 February here although the Gregorian calendar has
    // none that year. Code that compares these dates with a standard library calendar will differ
    // by a day after that date.
    const Row hours[] = {
        {D(2024, 2, 28, 20), 24, D(2024, 2, 29, 20)},
        {D(2023, 2, 28, 20), 24, D(2023, 3, 1, 20)},
        {D(2024, 12, 31, 23, 30), 1, D(2025, 1, 1, 0, 30)},
        {D(2100, 2, 28, 20), 24, D(2100, 2, 29, 20)},
        {D(2024, 2, 28, 23, 30), 24, D(2024, 2, 29, 23, 30)},
        {D(2024, 4, 30, 1, 2, 3), 23, D(2024, 5, 1, 0, 2, 3)},
    };
    for (const Row& r : hours) EXPECT_EQ(Text(AddHoursToDate(r.from, r.hours)), Text(r.to)) << Text(r.from);
    // A day the target month lacks runs over into the next one: 31 January plus one month is day
    // 31 of February, which is 31 - 29 = 2 March in 2024 and 31 - 28 = 3 March in 2023. The last
    // row guards the December wrap: 11 + 25 = 36 months is December two years on, not month 0 of
    // the third.
    const Row months[] = {
        {D(2023, 12, 15, 10), 12, D(2024, 12, 15, 10)},
        {D(2023, 12, 15, 10), 11, D(2024, 11, 15, 10)},
        {D(2024, 1, 31), 1, D(2024, 3, 2)},
        {D(2023, 1, 31), 1, D(2023, 3, 3)},
        {D(2024, 5, 31), 20, D(2026, 1, 31)},
        {D(2024, 11, 30), 25, D(2026, 12, 30)},
    };
    for (const Row& r : months) EXPECT_EQ(Text(AddMonths(r.from, r.hours)), Text(r.to)) << Text(r.from);
    EXPECT_LT(CompareDates(D(2024, 1, 1, 0, 0, 0), D(2024, 1, 1, 0, 0, 1)), 0);
    // The larger year decides although every smaller field is lower in the first date.
    EXPECT_GT(CompareDates(D(2025, 1, 1), D(2024, 12, 31, 23, 59, 59)), 0);
    EXPECT_EQ(CompareDates(D(2024, 3, 4, 5), D(2024, 3, 4, 5)), 0);
}

TEST(RilkoDates, LatestDataOfOneReplyGoesToTheBlocksOfItsCondition) {
    Rilko_1_MSCG_100 reply;
    // The three lists start at 1, 100 and 200, so the first value of a block tells which list it
    // was copied from.
    for (int i = 0; i < 39; ++i) {
        reply.Ref1->values[i] = 1.0f + i;
        reply.Ref2->values[i] = 100.0f + i;
        reply.Ref3->values[i] = 200.0f + i;
    }
    reply.Gloss->value = 42.5f;
    struct Row {
        int type, mode, k, uv;
        bool result;
        std::vector<int> blocks;  // written blocks, gloss block 0 included
        std::vector<float> firsts;  // their first value
    };
    // A false result does not mean an untouched record: with type 1 and mode 0 the gloss is stored
    // and the call still returns false. In the first row blocks 2 and 4 both begin with 1, so both
    // come from Ref1.
    const Row rows[] = {
        {0, 0, 1, 0, true, {0, 2, 4}, {42.5f, 1, 1}},
        {0, 1, 0, 9, true, {3, 5, 7}, {1, 100, 200}},
        {0, 1, 1, 15, true, {4, 6}, {1, 100}},
        {1, 0, 0, 7, false, {0}, {42.5f}},
        {1, 1, 0, 0, true, {9}, {1}},
        {0, 0, 2, 0, false, {}, {}},
        {0, 1, 0, 1, false, {}, {}},
        {2, 1, 0, 0, false, {}, {}},
    };
    for (const Row& r : rows) {
        RilkoLatestData record;
        EXPECT_EQ(FillLatestDataFromReply(r.type, r.mode, r.k, r.uv, reply, record), r.result);
        // All ten blocks are looked at, so a value written to a block missing from the row fails
        // as well; such a block must still hold 0.
        for (int b = 0; b < 10; ++b) {
            const auto it = std::find(r.blocks.begin(), r.blocks.end(), b);
            const double expected = it == r.blocks.end() ? 0.0 : r.firsts[it - r.blocks.begin()];
            EXPECT_EQ(record.blocks[b][0], expected) << "type " << r.type << " uv " << r.uv << " k " << r.k << " block " << b;
        }
    }
}

// Kept at namespace scope because CountSleep and the lambdas without captures have no other way to
// reach them.
int sleeps = 0;
int reads = 0;
void CountSleep(std::int32_t ms) {
    EXPECT_EQ(ms, 500);
    ++sleeps;
}

class MotorWaitTest : public ::testing::Test {
protected:
    MotorWaitTest() {
        sleeps = reads = 0;
        motor_wait::SetSleeper(CountSleep);
    }
    ~MotorWaitTest() override { motor_wait::SetSleeper(nullptr); }
};

TEST_F(MotorWaitTest, AMotorThatNeverStopsFailsAfterTheHundredthSleep) {
    // The comma expression counts the read and then yields true, which means the motor is still
    // moving.
    EXPECT_EQ(CodeOf([] { WaitForMotor([] { return ++reads, true; }); }), VELTO_ERROR_MOTOR_TIMEOUT);
    EXPECT_EQ(sleeps, 100);
    // As many reads as sleeps: the state is not read once more after the last sleep.
    EXPECT_EQ(reads, 100);
}

TEST_F(MotorWaitTest, AStoppedMotorIsReadUntilStillAndStepLimitAndCodeAreParameters) {
    // Reads 1 and 2 say moving and are followed by a sleep each; read 3 gives 3 < 3, false, and
    // ends the wait.
    WaitForMotor([] { return ++reads < 3; });
    EXPECT_EQ(sleeps, 2);
    EXPECT_EQ(reads, 3);
    sleeps = reads = 0;
    // A step of 500 ms and a limit of 1500 ms allow 1500 / 500 = 3 sleeps before the given code is
    // thrown.
    EXPECT_EQ(CodeOf([] { WaitForMotor([] { return ++reads, true; }, {500, 1500, VELTO_ERROR_BUSY}); }), VELTO_ERROR_BUSY);
    EXPECT_EQ(sleeps, 3);
}

}  // namespace rilko_dates
