// The dates of the last calibrations as the families' status replies carry
// them (Year .. Second, the year counted from 2000): one body for every
// device class that reads them through its own send path.
#pragma once

#include <cstdint>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/VeltoDevice.h"
#include "VeltoSDK.h"

// A received calibration date: a valid month, day and time, the year then
// counted from 0; otherwise (an instrument that has never run that
// calibration replies zeros) the operation's no-calibration code, the raw
// values kept in out.
template <class Command>
void ReturnCalibrationDate(const Command& c, VeltoDateTime* out, std::int32_t noCalibration) {
    CopyReplyDate(c, out);
    const bool valid = out->month >= 1 && out->month <= 12 && out->day >= 1 && out->day <= 31 && out->hour <= 23 &&
                       out->minute <= 59 && out->second <= 59;
    if (!valid) throw VeltoException(noCalibration);
    out->year += 2000;
}

// One calibration's date through `send` (a null out is -9992, nothing sent).
template <class Command, class Send>
void ReadCalibrationDate(VeltoDateTime* out, std::int32_t noCalibration, Send&& send) {
    ThrowInvalidArgumentIf(out == nullptr);
    Command date;
    send(date);
    ReturnCalibrationDate(date, out, noCalibration);
}
