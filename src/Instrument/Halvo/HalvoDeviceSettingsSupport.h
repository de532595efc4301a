// Small helpers shared by the sample, condition, settings, maintenance and
// metrics units of HalvoDevice: two-way code tables, the instrument's date
// fields, fixed-width text fields.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "Core/Errors/VeltoException.h"
#include "Sensor/Halvo/Halvo1Fillers.h"
#include "VeltoSDK.h"

namespace halvo_settings {

// One row of a code table: the interface's value and the instrument's code.
struct CodeRow {
    std::int32_t sdk;
    std::int32_t instrument;
};

// Interface value -> instrument code, first matching row; -9953 without one.
inline std::int32_t ToInstrument(std::span<const CodeRow> table, std::int64_t value) {
    for (const CodeRow& row : table)
        if (row.sdk == value) return row.instrument;
    throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
}

// Instrument code -> interface value, first matching row; -9952 without one.
inline std::int32_t ToInterface(std::span<const CodeRow> table, std::int64_t code) {
    for (const CodeRow& row : table)
        if (row.instrument == code) return row.sdk;
    throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
}

inline constexpr CodeRow kSameOffOn[] = {{0, 0}, {1, 1}};

// Stores an interface date into a command's six date fields (Year, Month,
// Date, Hour, Minute, Second at field indexes 0 to 5): the year must be 2000
// to 2255 (-9953); every other value is checked on its full value against
// its field's range (VeltoSensorCommandArgumentException at the first one
// outside).  The day is not checked against the month's length.
template <class Command>
void StoreDate(Command& command, const VeltoDateTime& date) {
    const std::int64_t year = halvo1::YearOffset(date.year);
    command.Year->value = static_cast<std::uint8_t>(year);
    command.SetParam1_1To12(date.month);
    command.SetParam2_1To31(date.day);
    command.SetParam3_0To23(date.hour);
    command.SetParam4_0To59(date.minute);
    command.SetParam5_0To59(date.second);
}

// A command's six date fields as an interface date, the year counted from
// 2000; nothing is checked.
template <class Command>
void LoadDate(const Command& command, VeltoDateTime* out) {
    out->year = command.Year->value + 2000;
    out->month = command.Month->value;
    out->day = command.Date->value;
    out->hour = command.Hour->value;
    out->minute = command.Minute->value;
    out->second = command.Second->value;
}

// Length of a text in a fixed-width field: up to its first zero byte, the
// whole field when it has none.
template <std::size_t N>
std::size_t FieldTextLength(const char (&field)[N]) {
    return ::strnlen(field, N);
}

// Copies min(count, n) bytes of a received byte string to out.
inline void CopyBytes(const std::vector<std::uint8_t>& bytes, void* out, std::size_t n) {
    const std::size_t count = std::min(bytes.size(), n);
    if (count != 0) std::memcpy(out, bytes.data(), count);
}

// Replaces a byte-string field's bytes by exactly its width taken from data
// (bytes after a terminating zero included).
inline void AssignBytes(std::vector<std::uint8_t>& field, const void* data) {
    std::memcpy(field.data(), data, field.size());
}

}  // namespace halvo_settings
