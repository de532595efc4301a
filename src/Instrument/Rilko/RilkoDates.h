// Dates of the Rilko line: the date commands stamped from the device clock
// in UTC or filled from an interface date (the year modulo 100, every other
// part checked whole against its field), the calendar steps of the
// calibration warnings, and one latest-data reply into the latest-data
// record.  Nothing here sends a command.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/UvAdjust/UvAdjustDates.h"
#include "Sensor/Rilko/RilkoCommands.h"
#include "VeltoSDK.h"

// The first date field of Rilko_1_FLOS_0 (after area, condition and mode).
inline constexpr std::size_t kRilkoFloDateField = 3;

// A date command (Year .. Second its first six fields: MTRS_2, STSS_7,
// STSS_8, STSS_9) with the device clock's current UTC date.
template <class Command>
Command WithCurrentUtcDate(Command command) {
    const VeltoDateTime now = CurrentUtcDate();
    SetFluCoefDate(command, &now, 0);
    return command;
}
// A zero-calibration date command (CalibrationType, then Year .. Second:
// the STSS_6 classes of the later lines) of calibration type 0 with the
// device clock's current UTC date, filled through a copy that shares its
// fields.
template <class Command>
Command ZeroCalibrationStamp() {
    Command stamp;
    Command filled = stamp;
    const VeltoDateTime now = CurrentUtcDate();
    SetFluCoefDate(filled, &now, 1);
    filled.CalibrationType->value = 0;
    return stamp;
}
// A coefficient-set header with the given UTC date (null: unchanged).
inline Rilko_1_FLOS_0 WithFluCoefDate(Rilko_1_FLOS_0 command, const VeltoDateTime* date) {
    SetFluCoefDate(command, date, kRilkoFloDateField);
    return command;
}

// A UTC calendar date (full year) replaced by the same moment in the
// computer's local time; a date that names no moment stays as it is.
inline void UtcToLocalDate(VeltoDateTime* date) {
    const std::time_t t = FromUtcDate(*date);
    if (t != static_cast<std::time_t>(-1)) *date = LocalDate(t);
}

// The calendar of the instruments' interval arithmetic: February has 29
// days in every year divisible by 4 (2100 included), April, June,
// September and November 30, every other month 31.
std::int32_t RilkoMonthLength(std::int32_t year, std::int32_t month);
// One step of the day overflow: a day past its month's length moves into
// the next month (once), a month past 12 into the next year.
void StepMonthOverflow(VeltoDateTime& date);
// date + months (months >= 0), the day carried over once; the time stays.
VeltoDateTime AddMonths(VeltoDateTime date, std::int32_t months);
// date + hours (hours >= 0), the day carried over once.
VeltoDateTime AddHoursToDate(VeltoDateTime date, std::int32_t hours);
// Field by field, year first: <0 earlier, 0 equal, >0 later.
int CompareDates(const VeltoDateTime& a, const VeltoDateTime& b);

// The latest-data record: ten blocks of 39 values, block k the data of
// interface data type 0, 1, 2, 10, 11, 12, 13, 14, 15, 16 (block 0 holds
// the gloss value in its first element).
struct RilkoLatestData {
    double blocks[10][39] = {};
};

// Stores one MSCG_100 reply (either protocol) of specular index k (0 SCI,
// 1 SCE) under the condition it was read with: the gloss in mode 0, then
// the reference lists of the measurement type and UV setting.  False, with
// the blocks not yet written kept, for an index above 1 (nothing written),
// a type other than 0 and 1, or a UV setting without data.
template <class Reply>
bool FillLatestDataFromReply(int type, int mode, int k, int uv, Reply reply, RilkoLatestData& record) {
    if (k < 0 || k > 1) return false;
    const auto store = [&record](int block, const auto& list) {
        const std::size_t n = std::min<std::size_t>(list->values.size(), 39);
        std::copy_n(list->values.begin(), n, record.blocks[block]);
    };
    if (mode == 0) record.blocks[0][0] = static_cast<double>(reply.Gloss->value);
    if (type == 1) {
        if (uv != 0) return false;
        store(9, reply.Ref1);
        return true;
    }
    if (type != 0) return false;
    switch (uv) {
    case 0:
        store(1 + k, reply.Ref1);
        store(3 + k, reply.Ref1);
        return true;
    case 7: case 8: case 15: case 16:
        store(3 + k, reply.Ref1);
        store(5 + k, reply.Ref2);
        return true;
    case 9: case 10: case 11: case 12:
        store(3 + k, reply.Ref1);
        store(5 + k, reply.Ref2);
        store(7 + k, reply.Ref3);
        return true;
    default:
        return false;
    }
}
