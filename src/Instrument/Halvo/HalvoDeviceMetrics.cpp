// HalvoDevice: usage metrics, and the counter table and function lookup of
// every Halvo device class (HalvoDeviceMetrics.h).
#include "Instrument/Halvo/HalvoDeviceMetrics.h"

#include "Instrument/Halvo/HalvoDevice.h"

namespace halvo_metrics {

namespace {

// Metric id, group, field in the group's commands; the shared key counters
// close the table.
constexpr CounterRow kGroupCounters[] = {
    {1, CounterGroup::PowerOn, 0},         // PowerOnTimes
    {101, CounterGroup::Measurements, 0},  // MeasTimes
    {103, CounterGroup::Measurements, 2},  // MeasTimesForMAV
    {104, CounterGroup::Measurements, 3},  // MeasTimesForSAV
    {105, CounterGroup::Measurements, 1},  // MeasTimesForTrigger
    {201, CounterGroup::Parts, 0},         // TimesForArea
    {202, CounterGroup::Parts, 1},         // TimesForFinder
    {301, CounterGroup::Flashes, 0},       // FlashTimesForColor
    {305, CounterGroup::Flashes, 1},       // FlashTimesForGloss
};
constexpr auto kCounters = WithKeyCounters(kGroupCounters);

}  // namespace

const std::span<const CounterRow> kHalvoCounters = kCounters;

const CounterRow* FindCounter(std::span<const CounterRow> counters, int id) {
    for (const CounterRow& row : counters)
        if (row.id == id && row.id != kNoMetricId) return &row;
    return nullptr;
}

bool ConvertFunctionCodeToFuncNum(std::span<const FunctionRow> table, int code, std::uint16_t* funcNum) {
    for (const FunctionRow& row : table) {
        if (row.id != code) continue;
        *funcNum = row.number;
        return true;
    }
    return false;
}

}  // namespace halvo_metrics

void HalvoDevice::SetMetrics(int inId, int inValue) {
    halvo_metrics::SetMetrics(*this, halvo_metrics::kHalvo1MetricFunctions, inId, inValue);
}

void HalvoDevice::GetMetrics(int inId, int* outValue) {
    halvo_metrics::GetMetrics(*this, halvo_metrics::kHalvo1MetricFunctions, inId, outValue);
}
