// The colour lamp check of the Halvo and Brask device classes: the stored
// reference counts of the current measuring area (a cget_9 class), three
// fresh lamp measurements (a cmes_0 class) and the weakest of the family's
// three channels (HalvoDevice::CalcLampIntensityForColor, factor 1).  The
// result goes to the first ratio, 0 to the two others.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Base/KeptForever.h"
#include "Errors/VeltoException.h"
#include "Instrument/Operations/ValueMap.h"
#include "Instrument/VeltoDevice.h"

namespace halvo_lamp {

inline constexpr int kColorReadings = 3;

// The instrument's area code of the device's current measurement area; an
// area without a code is unexpected (-9952).
inline std::int32_t LampCheckArea(std::int32_t area) {
    static const auto& areas = KeptForever(ValueMap<std::int32_t, std::int32_t>{
        {0, 0},
        {1, 1},
    });
    std::int32_t code = 0;
    if (!areas.FindCode(area, &code)) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    return code;
}

// sendZero and sendReading send the family's cget_9 and cmes_0 commands.
template <class Zero, class Reading, class Device, class SendZero, class SendReading>
void CheckLampIntensityForColor(Device& device, const std::vector<std::uint16_t>& channels, SendZero&& sendZero,
                                SendReading&& sendReading, float* outRatio1, float* outRatio2, float* outRatio3) {
    ThrowInvalidArgumentIf(outRatio1 == nullptr || outRatio2 == nullptr || outRatio3 == nullptr);
    std::int32_t area = 0;
    device.GetMeasurementArea(&area);
    Zero zero;
    zero.SetCheckedScalar(0, LampCheckArea(area), 0, 1);
    zero.DataType->value = 0;
    sendZero(zero);

    std::vector<std::vector<std::uint32_t>> readings;
    for (int i = 0; i < kColorReadings; ++i) {
        Reading reading;
        reading.mesAttribForFlash->value = 0;
        sendReading(reading);
        readings.push_back(std::move(reading.countRef->values));
    }
    std::vector<double> ratios(1, 0.0);
    Device::CalcLampIntensityForColor({zero.countRef->values}, {std::move(readings)}, channels, ratios, 1.0);
    *outRatio1 = static_cast<float>(ratios[0]);
    *outRatio2 = 0.0f;
    *outRatio3 = 0.0f;
}

}  // namespace halvo_lamp
