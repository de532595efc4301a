// The date of a stored record as its reply carries it: Year (years since
// 2000), Month, Date, Hour, Minute, Second.
#pragma once

#include <cstdint>

// A reply's six date fields into a record's date (year, month, day, hour,
// minute, second), as received.
template <class Reply> void ReadRecordDate(const Reply& reply, std::int32_t (&date)[6]) {
    date[0] = reply.Year->value + 2000;
    date[1] = reply.Month->value;
    date[2] = reply.Date->value;
    date[3] = reply.Hour->value;
    date[4] = reply.Minute->value;
    date[5] = reply.Second->value;
}
