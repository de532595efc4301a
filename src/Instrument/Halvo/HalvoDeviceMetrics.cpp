// HalvoDevice: usage metrics, and the counter table and function lookup of
// every Halvo device class (HalvoDeviceMetrics.h).
#include "Instrument/Halvo/HalvoDeviceMetrics.h"

#include "Instrument/Halvo/HalvoDevice.h"

namespace halvo_metrics {

namespace {

constexpr CounterRow kCounters[] = {
    {1, CounterGroup::PowerOn, 0},         // PowerOnTimes
    {101, CounterGroup::Measurements, 0},  // MeasTimes
    {103, CounterGroup::Measurements, 2},  // MeasTimesForMAV
    {104, CounterGroup::Measurements, 3},  // MeasTimesForSAV
    {105, CounterGroup::Measurements, 1},  // MeasTimesForTrigger
    {201, CounterGroup::Parts, 0},         // TimesForArea
    {202, CounterGroup::Parts, 1},         // TimesForFinder
    {301, CounterGroup::Flashes, 0},       // FlashTimesForColor
    {305, CounterGroup::Flashes, 1},       // FlashTimesForGloss
    {401, CounterGroup::Keys, 0},          // KeyTimesForPower
    {402, CounterGroup::Keys, 1},          // KeyTimesForMeas
    {403, CounterGroup::Keys, 2},          // KeyTimesForMenu
    {404, CounterGroup::Keys, 3},          // KeyTimesForEsc
    {405, CounterGroup::Keys, 8},          // KeyTimesForUp
    {406, CounterGroup::Keys, 9},          // KeyTimesForDown
    {407, CounterGroup::Keys, 10},         // KeyTimesForLeft
    {408, CounterGroup::Keys, 11},         // KeyTimesForRight
    {409, CounterGroup::Keys, 12},         // KeyTimesForEnter
    {410, CounterGroup::Keys, 14},         // KeyTimesForST
};

}  // namespace

const std::span<const CounterRow> kHalvoCounters = kCounters;

const CounterRow* FindCounter(std::span<const CounterRow> counters, int id) {
    for (const CounterRow& row : counters)
        if (row.id == id) return &row;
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
