// Calendar dates of the device classes: the validity test of a date, the
// range limits of the instruments' date fields, the transfer of a date into
// and out of a command's six date fields, and the clock with its local and
// UTC forms.
//
// The clock is the one clock of the library's simulated and computed
// dates: the wall clock unless a test fixes it (DeviceClock::Fix).
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

#include "Sensor/InstrumentCommand.h"
#include "VeltoSDK.h"

// ------------------------------------------------------------ range limits
struct DateLimits {
    static constexpr std::int32_t kYearMin = 2000, kYearMax = 2255;  // the instruments count years from 2000 in a byte
    static constexpr std::int32_t kMonthMin = 1, kMonthMax = 12;
    static constexpr std::int32_t kDayMin = 1, kDayMax = 31;
    static constexpr std::int32_t kHourMax = 23, kMinuteMax = 59, kSecondMax = 59;
};

// Days of a month (1..12) of a year (Gregorian leap years); 0 for another month.
std::int32_t DaysInMonth(std::int64_t year, std::int64_t month);

// True when month is 1..12 and day 1..the month's length; the year itself
// is not tested.
bool IsValidDate(std::int64_t year, std::int64_t month, std::int64_t day);
// The same for a record that begins with year, month, day (VeltoDateTime,
// or the date[6] arrays of the property records); false for null.
bool IsValidDate(const VeltoDateTime* date);
bool IsValidDate(const std::int32_t* yearMonthDay);

// The year as the instruments store it: year - 2000; a year outside
// 2000..2255 throws VELTO_ERROR_UNSUPPORTED_VALUE (-9953).
std::int64_t DateYearOffset(std::int64_t year);

// Stores a date into the six consecutive scalar fields of a command that
// begin at field `first` (the date layout's fields come first by default) (year, month, day, hour, minute, second): the year
// is checked as DateYearOffset does and stored less 2000; every other value
// is checked on its full value against its limit (VeltoSensorCommandArgument
// Exception, -9992, at the first one outside).  The day is not checked
// against the month's length.
void StoreDate(InstrumentCommand& command, const VeltoDateTime& date, std::size_t first = 0);
// The six fields beginning at `first` as a date, the year counted from
// 2000; nothing is checked.
void LoadDate(const InstrumentCommand& command, VeltoDateTime* out, std::size_t first = 0);

// The six date fields of a reply (Year .. Second) into a date record, each
// byte as an unsigned number, the year as the instrument holds it.
template <class Command>
void CopyReplyDate(const Command& c, VeltoDateTime* out) {
    out->year = c.Year->value;
    out->month = c.Month->value;
    out->day = c.Date->value;
    out->hour = c.Hour->value;
    out->minute = c.Minute->value;
    out->second = c.Second->value;
}

// ----------------------------------------------------------------- clock
namespace DeviceClock {
std::time_t Now() noexcept;
void Fix(std::time_t t) noexcept;
void UseWallClock() noexcept;
}  // namespace DeviceClock

// A moment as a local (the process's time zone) or UTC date.
VeltoDateTime LocalDate(std::time_t t);
VeltoDateTime UtcDate(std::time_t t);
// A local or UTC date as a moment; -1 when the date cannot be represented.
std::time_t FromLocalDate(const VeltoDateTime& date);
std::time_t FromUtcDate(const VeltoDateTime& date);
// Now, from the clock.
inline VeltoDateTime CurrentLocalDate() { return LocalDate(DeviceClock::Now()); }
inline VeltoDateTime CurrentUtcDate() { return UtcDate(DeviceClock::Now()); }
