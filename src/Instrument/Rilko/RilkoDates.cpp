/*
 * Steps dates by months or hours and compares them, working on the calendar fields alone. Both
 * additions first wrap the changed part into range, then let StepMonthOverflow settle the day and
 * the year.
 */
#include "Instrument/Rilko/RilkoDates.h"

namespace {
// A part above its top value brought back by whole periods; the number of
// periods taken off (carried into the next larger part).
std::int32_t Wrap(std::int32_t& part, std::int32_t top, std::int32_t period) {
    if (part <= top) return 0;
    // Rounds up to the whole periods needed: hour 50 with top 23 and period 24 gives 26 / 24 + 1 =
    // 2, leaving hour 2.
    const std::int32_t periods = (part - top - 1) / period + 1;
    part -= period * periods;
    return periods;
}
}  // namespace

std::int32_t RilkoMonthLength(std::int32_t year, std::int32_t month) {
    switch (month) {
    case 2: return year % 4 == 0 ? 29 : 28;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
    }
}

void StepMonthOverflow(VeltoDateTime& date) {
    // The month must already be 1 to 12 here. 31 January 2023 plus one month arrives as 31
    // February and leaves as 3 March.
    const std::int32_t days = RilkoMonthLength(date.year, date.month);
    if (date.day > days) {
        date.day -= days;
        date.month += 1;
    }
    if (date.month > 12) {
        date.month -= 12;
        date.year += 1;
    }
}

VeltoDateTime AddMonths(VeltoDateTime date, std::int32_t months) {
    date.month += months;
    date.year += Wrap(date.month, 12, 12);
    StepMonthOverflow(date);
    return date;
}

VeltoDateTime AddHoursToDate(VeltoDateTime date, std::int32_t hours) {
    date.hour += hours;
    date.day += Wrap(date.hour, 23, 24);
    StepMonthOverflow(date);
    return date;
}

int CompareDates(const VeltoDateTime& a, const VeltoDateTime& b) {
    const std::int32_t left[] = {a.year, a.month, a.day, a.hour, a.minute, a.second};
    const std::int32_t right[] = {b.year, b.month, b.day, b.hour, b.minute, b.second};
    for (std::size_t i = 0; i < 6; ++i)
        if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
    return 0;
}
