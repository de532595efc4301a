// NerroDevice: usage metrics over the Halvo metrics mechanism
// (Instrument/Halvo/HalvoDeviceMetrics.h) with the Nerro counter layout and
// function table.  A group write reads the group first and range-checks
// every counter before the write is sent.
#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Operations/CodeTables.h"

namespace {

using device_counters::CounterGroup;
using device_counters::CounterRow;
using halvo_metrics::FunctionRow;

// Metric id, group, field in the group's commands; the shared key counters
// close the table.
constexpr CounterRow kNerroGroupCounters[] = {
    {1, CounterGroup::PowerOn, 0},         // PowerOnTimes
    {101, CounterGroup::Measurements, 0},  // MeasTimes
    {103, CounterGroup::Measurements, 2},  // MeasTimesForMAV
    {104, CounterGroup::Measurements, 3},  // MeasTimesForSAV
    {105, CounterGroup::Measurements, 1},  // MeasTimesForTrigger
    {107, CounterGroup::Measurements, 6},  // MeasTimesForGloss
    {110, CounterGroup::Measurements, 4},  // MeasTimesForSCI
    {111, CounterGroup::Measurements, 5},  // MeasTimesForSCE
    {201, CounterGroup::Parts, 0},         // TimesForArea
    {202, CounterGroup::Parts, 1},         // TimesForFinder
    {204, CounterGroup::Parts, 2},         // TimesForLightTrap
    {301, CounterGroup::Flashes, 1},       // FlashTimesForColor_Xe1
    {302, CounterGroup::Flashes, 2},       // FlashTimesForColor_Xe2
    {305, CounterGroup::Flashes, 3},       // FlashTimesForGloss
};
constexpr auto kNerroCounters = halvo_metrics::WithKeyCounters(kNerroGroupCounters);

// Function code -> FuncNum: the Halvo protocol-1 rows, then the Nerro
// line's own seven (NERRO1_METRIC_FUNCTIONS, CodeTables.h).
constexpr FunctionRow NerroFunctionTable[] = {NERRO1_METRIC_FUNCTIONS(HALVO_METRIC_FUNCTION_ROW)};
static_assert(std::size(NerroFunctionTable) == 72);

// The table search: true and the row's number for the first row of the
// code, false (number untouched) when none holds it.
bool FindFunctionNumber(int code, std::uint16_t* number) {
    return halvo_metrics::ConvertFunctionCodeToFuncNum(NerroFunctionTable, code, number);
}

}  // namespace

void NerroDevice::SetMetrics(int inId, int inValue) {
    halvo_metrics::SetMetrics(*this, kNerroCounters, FindFunctionNumber, inId, inValue);
}

void NerroDevice::GetMetrics(int inId, int* outValue) {
    halvo_metrics::GetMetrics(*this, kNerroCounters, FindFunctionNumber, inId, outValue);
}
