// JekraDevice: the lamp-intensity check for colour.  The instrument has one
// flash set: its stored reference counts (cget_9) and three fresh lamp
// measurements (cmes_0) go to HalvoDevice::CalcLampIntensityForColor, which
// gives the weakest of three channels.
#include <vector>

#include "Instrument/Jekra/JekraDevice.h"

namespace {

// Channels (counted from 1) of the colour check: places 16, 23 and 30.
const std::vector<std::uint16_t> kColorCheckChannels = {17, 24, 31};
constexpr int kColorReadings = 3;

}  // namespace

void JekraDevice::CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) {
    ThrowInvalidArgumentIf(outRatio1 == nullptr || outRatio2 == nullptr || outRatio3 == nullptr);
    std::vector<double> ratio;
    MeasureLampIntensityForColor(&ratio);
    *outRatio1 = 0.0f;
    *outRatio2 = static_cast<float>(ratio.at(0));
    *outRatio3 = 0.0f;
}

void JekraDevice::MeasureLampIntensityForColor(std::vector<double>* result) {
    ThrowInvalidArgumentIf(result == nullptr);
    Jekra_1_cget_9 reference;
    reference.DataType->value = 0;
    Perform_cget_9(reference);

    std::vector<std::vector<std::uint32_t>> readings;
    Jekra_1_cmes_0 reading;
    reading.mesAttribForFlash->value = 0;
    for (int i = 0; i < kColorReadings; ++i) {
        Perform_cmes_0(reading);
        readings.push_back(reading.countRef->values);
    }
    std::vector<double> ratios(1, 0.0);
    CalcLampIntensityForColor({reference.countRef->values}, {std::move(readings)}, kColorCheckChannels, ratios, 1.0);
    *result = std::move(ratios);
}
