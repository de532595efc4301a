// The measuring steps of the colour lamp check of the Ulvex and Vardix
// device classes: under the conditions `prepare` sets (recording each with
// `restore` before it changes it), three flashes (a cmes_0 class,
// attribute 0) whose reference counts are compared with the stored ones on
// channel 30 (HalvoDevice::CalcLampIntensityForColor, factor 1); the result
// goes to the first ratio, 0 to the two others, once the conditions are
// back (ConditionRestorer::Run: every way out puts them back).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Base/KeptForever.h"
#include "Errors/VeltoException.h"
#include "Instrument/Operations/ConditionRestorer.h"

namespace ulvex_lamp {

inline constexpr int kColorReadings = 3;

template <class Flash, class Device, class Prepare, class SendFlash>
void MeasureColorLamp(const std::vector<std::uint32_t>& reference, ConditionRestorer& restore, Prepare&& prepare,
                      SendFlash&& sendFlash, float* outRatio1, float* outRatio2, float* outRatio3) {
    static const auto& channels = KeptForever(std::vector<std::uint16_t>{30});
    const double ratio = restore.Run([&] {
        prepare();
        std::vector<std::vector<std::uint32_t>> readings;
        for (int i = 0; i < kColorReadings; ++i) {
            Flash flash;
            flash.mesAttribForFlash->value = 0;
            sendFlash(flash);
            readings.push_back(std::move(flash.countRef->values));
        }
        std::vector<double> ratios(1, 0.0);
        Device::CalcLampIntensityForColor({reference}, {std::move(readings)}, channels, ratios, 1.0);
        return ratios[0];
    });
    *outRatio1 = static_cast<float>(ratio);
    *outRatio2 = 0.0f;
    *outRatio3 = 0.0f;
}

}  // namespace ulvex_lamp
