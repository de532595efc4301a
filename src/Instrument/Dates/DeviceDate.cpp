/*
 * Checks calendar dates, moves them between a date record and six consecutive command fields, and
 * converts them to and from moments in time. Storing and loading share one layout, year to second,
 * with the year held less 2000, so a stored date loads back unchanged. The time conversions go
 * through std::tm, whose year and month offsets are applied in one helper for each direction. The
 * clock keeps no state here and forwards to the offline clock.
 */
#include "Instrument/Dates/DeviceDate.h"

#include <limits>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Offline/OfflineSeams.h"
#include "Base/FileTime.h"

std::int32_t DaysInMonth(std::int64_t year, std::int64_t month) {
    static constexpr std::int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table lookup, which would otherwise index outside the twelve entries;
    // the 0 returned makes every day of such a month invalid.
    if (month < DateLimits::kMonthMin || month > DateLimits::kMonthMax) return 0;
    // Century years are leap only when divisible by 400: February has 29 days in 2000 but 28 in
    // 2100.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool IsValidDate(std::int64_t year, std::int64_t month, std::int64_t day) {
    const std::int32_t length = DaysInMonth(year, month);
    return length != 0 && day >= 1 && day <= length;
}

bool IsValidDate(const VeltoDateTime* date) {
    return date != nullptr && IsValidDate(date->year, date->month, date->day);
}

bool IsValidDate(const std::int32_t* yearMonthDay) {
    return yearMonthDay != nullptr && IsValidDate(yearMonthDay[0], yearMonthDay[1], yearMonthDay[2]);
}

std::int64_t DateYearOffset(std::int64_t year) {
    // Tested in 64 bits before subtracting, so a passing year gives 0 to 255: 2255 gives 255, 2256
    // throws.
    if (year < DateLimits::kYearMin || year > DateLimits::kYearMax)
        throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
    return year - DateLimits::kYearMin;
}

void StoreDate(InstrumentCommand& command, const VeltoDateTime& date, std::size_t first) {
    struct Part {
        std::int32_t value, lo, hi;
    };
    // Listed in field order, because the loop below derives each field from the position here:
    // with first 0, month goes to field 1 and second to field 5.
    const Part parts[] = {
        {date.month, DateLimits::kMonthMin, DateLimits::kMonthMax},
        {date.day, DateLimits::kDayMin, DateLimits::kDayMax},
        {date.hour, 0, DateLimits::kHourMax},
        {date.minute, 0, DateLimits::kMinuteMax},
        {date.second, 0, DateLimits::kSecondMax},
    };
    // Worked out before anything is stored, so an unsupported year throws while the command is
    // still unchanged.
    const std::int64_t year = DateYearOffset(date.year);
    command.SetCheckedScalar(first, static_cast<double>(year), 0, DateLimits::kYearMax - DateLimits::kYearMin);
    for (std::size_t i = 0; i < std::size(parts); ++i)
        command.SetCheckedScalar(first + 1 + i, parts[i].value, parts[i].lo, parts[i].hi);
}

void LoadDate(const InstrumentCommand& command, VeltoDateTime* out, std::size_t first) {
    auto at = [&](std::size_t i) { return static_cast<std::int32_t>(ScalarFieldValue(command.ParamAt(first + i))); };
    out->year = at(0) + DateLimits::kYearMin;
    out->month = at(1);
    out->day = at(2);
    out->hour = at(3);
    out->minute = at(4);
    out->second = at(5);
}

// One clock for the simulated instruments and the device classes.
std::time_t DeviceClock::Now() noexcept { return OfflineClock::Now(); }
void DeviceClock::Fix(std::time_t t) noexcept { OfflineClock::Fix(t); }
void DeviceClock::UseWallClock() noexcept { OfflineClock::UseWallClock(); }

namespace {
VeltoDateTime FromTm(const std::tm& t) {
    return VeltoDateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// false when a field would overflow the tm's int.
bool ToTm(const VeltoDateTime& d, std::tm& t) {
    // Only these two fields are shifted, so only they can overflow; out-of-range values such as
    // month 13 still pass.
    if (d.year < std::numeric_limits<int>::min() + 1900 || d.month < std::numeric_limits<int>::min() + 1) return false;
    t = std::tm{};
    t.tm_year = d.year - 1900;
    t.tm_mon = d.month - 1;
    t.tm_mday = d.day;
    t.tm_hour = d.hour;
    t.tm_min = d.minute;
    t.tm_sec = d.second;
    // A negative value tells the C library that daylight saving is unknown, leaving the conversion
    // to determine it.
    t.tm_isdst = -1;
    return true;
}
}  // namespace

VeltoDateTime LocalDate(std::time_t t) {
    std::tm parts{};
    // A failed conversion yields a default record rather than an exception.
    if (!velto::os::LocalTime(t, parts)) return VeltoDateTime{};
    return FromTm(parts);
}

VeltoDateTime UtcDate(std::time_t t) {
    std::tm parts{};
    if (!velto::os::UtcTime(t, parts)) return VeltoDateTime{};
    return FromTm(parts);
}

std::time_t FromLocalDate(const VeltoDateTime& date) {
    std::tm parts{};
    return ToTm(date, parts) ? velto::os::FromLocalTime(parts) : static_cast<std::time_t>(-1);
}

std::time_t FromUtcDate(const VeltoDateTime& date) {
    std::tm parts{};
    return ToTm(date, parts) ? velto::os::FromUtcTime(parts) : static_cast<std::time_t>(-1);
}
