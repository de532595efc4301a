// TavikDevice: the colour lamp check, the usage metrics and counter groups
// over the Tavik classes, and the root family's key press.
#include <vector>

#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Tavik/TavikDevice.h"

using device_counters::CounterGroup;

namespace {

// Metric id, group, field in the group's commands.
constexpr halvo_metrics::CounterRow kTavikGroupCounters[] = {
    {1, CounterGroup::PowerOn, 0},         // PowerOnTimes
    {101, CounterGroup::Measurements, 0},  // MeasTimes
    {103, CounterGroup::Measurements, 2},  // MeasTimesForMAV
    {105, CounterGroup::Measurements, 1},  // MeasTimesForTrigger
    {110, CounterGroup::Measurements, 3},  // MeasTimesForSCI
    {111, CounterGroup::Measurements, 4},  // MeasTimesForSCE
    {112, CounterGroup::Measurements, 5},  // MeasTimesForSCIE
    {204, CounterGroup::Parts, 0},         // TimesForLightTrap
    {206, CounterGroup::Parts, 1},         // TimesForCradle
    {301, CounterGroup::Flashes, 0},       // FlashTimesForColor
    {306, CounterGroup::Flashes, 1},       // FlashTimesForNe
};
// The key counters without a metric id are written as 0.
constexpr auto kTavikCounterRows = halvo_metrics::WithKeyCountersUnnumberedAsZero(kTavikGroupCounters);
const std::span<const halvo_metrics::CounterRow> kTavikCounters = kTavikCounterRows;

}  // namespace

void TavikDevice::CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) {
    ThrowInvalidArgumentIf(outRatio1 == nullptr || outRatio2 == nullptr || outRatio3 == nullptr);
    std::vector<double> ratio;
    MeasureLampIntensityForColor(&ratio);
    *outRatio1 = static_cast<float>(ratio.at(0));
    *outRatio2 = 0.0f;
    *outRatio3 = 0.0f;
}

void TavikDevice::SetMetrics(int inId, int inValue) {
    halvo_metrics::SetMetrics(*this, kTavikCounters, halvo_metrics::kBraskFunctionCodeSet, inId, inValue);
}
void TavikDevice::GetMetrics(int inId, int* outValue) {
    halvo_metrics::GetMetrics(*this, kTavikCounters, halvo_metrics::kBraskFunctionCodeSet, inId, outValue);
}

void TavikDevice::PressKey(int inKey) { HalvoDevice::PressKey(inKey); }

HALVO_COUNTER_GROUP_OPERATIONS(TavikDevice, kTavikCounters)

void TavikDevice::Perform_MTRG_7(Tavik_1_MTRG_7& command) { VeltoDevice::Perform_MTRG_7(command); }
void TavikDevice::Perform_MTRS_5(Tavik_1_MTRS_5& command) { VeltoDevice::Perform_MTRS_5(command); }
void TavikDevice::Perform_MTRS_6(Tavik_1_MTRS_6& command) { VeltoDevice::Perform_MTRS_6(command); }
