// Dates of the UV-adjustment coefficient sets: the application gives and
// gets local time, the instrument keeps UTC with the year modulo 100.  One
// set of functions for every family that stores such sets (a family whose
// reader keeps UTC passes its own reader to the shared body).
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

#include "Errors/VeltoException.h"
#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/VeltoDevice.h"
#include "Sensor/Layouts/UvAdjustLayout.h"

// Now as a UTC date, from the device clock.
inline VeltoDateTime GetCurrentUtcDateTime() { return CurrentUtcDate(); }

// A local date as UTC.  A date that is no calendar date (month 13, 31 April,
// hour 24) or that the C library cannot convert is refused with -9992, so
// no date rolls into another; daylight saving is the C library's decision.
inline VeltoDateTime LocalDateTimeToUtc(const VeltoDateTime& local) {
    const bool calendar = IsValidDate(local.year, local.month, local.day) && local.hour >= 0 &&
                          local.hour <= DateLimits::kHourMax && local.minute >= 0 &&
                          local.minute <= DateLimits::kMinuteMax && local.second >= 0 &&
                          local.second <= DateLimits::kSecondMax;
    if (!calendar) throw VeltoSensorCommandArgumentException();
    const std::time_t t = FromLocalDate(local);
    if (t == static_cast<std::time_t>(-1)) throw VeltoSensorCommandArgumentException();
    return UtcDate(t);
}

// The years a coefficient set's stored two-digit year reads back as.
inline constexpr std::int32_t kFirstFluCoefYear = 2000;
inline constexpr std::int32_t kLastFluCoefYear = 2099;

// A coefficient record's local date as the UTC date the instrument keeps
// (LocalDateTimeToUtc), refused with -9992 when that UTC year lies outside
// 2000 to 2099: the instrument keeps two digits and reads them back in that
// century, so 1999 would come back as 2099 and 2300 as 2000.
inline VeltoDateTime CoefDateToUtc(const VeltoDateTime& local) {
    const VeltoDateTime utc = LocalDateTimeToUtc(local);
    if (utc.year < kFirstFluCoefYear || utc.year > kLastFluCoefYear) throw VeltoSensorCommandArgumentException();
    return utc;
}

// Puts a UTC date into the six date fields of a command that begin at
// field `first` (a coefficient-set header by default: the writer of every
// family that stores such sets; the Lodrix protocol-2 steps call it
// WriteFloDate): the year modulo 100, the other five parts checked on their
// whole value against the fields' ranges (-9992 at the first one outside).
// A null date leaves the command as it is.
template <class Header>
void SetFluCoefDate(Header& header, const VeltoDateTime* date, std::size_t first = kFloConditionDateField) {
    if (date == nullptr) return;
    const std::int64_t parts[6] = {((date->year % 100) + 100) % 100, date->month, date->day,
                                   date->hour, date->minute, date->second};
    for (std::size_t i = 0; i < 6; ++i) {
        const std::size_t field = first + i;
        const Param& p = header.ParamAt(field);
        header.SetCheckedScalar(field, static_cast<double>(parts[i]), p.Range().min, p.Range().max);
    }
}

// The header's date as the instrument holds it: UTC, the year 2000 + Year.
template <class Header>
VeltoDateTime GetFluCoefDateUtc(const Header& header) {
    VeltoDateTime utc{};
    CopyReplyDate(header, &utc);
    utc.year += 2000;
    return utc;
}
// The same date as local time.
template <class Header>
VeltoDateTime GetFluCoefDate(const Header& header) {
    const std::time_t t = FromUtcDate(GetFluCoefDateUtc(header));
    if (t == static_cast<std::time_t>(-1)) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    return LocalDate(t);
}

// The header's date as a UTC calendar date, as the families whose
// instruments' dates stay UTC read it: fields out of their ranges carry
// over (31 April is 1 May; a date of zeros is 1999-11-30 00:00:00).  False
// only for a null output.
template <class Header>
bool ReadFloDate(const Header& header, VeltoDateTime* out) {
    if (out == nullptr) return false;
    const std::time_t t = FromUtcDate(GetFluCoefDateUtc(header));
    if (t == static_cast<std::time_t>(-1)) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    *out = UtcDate(t);
    return true;
}
