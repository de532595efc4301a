// NerroDevice2: the eleven measurement counters of protocol 2 and the user
// illuminant with its name.  Other metric ids go to NerroDevice's
// operations.
#include "Instrument/Records/CounterGroups.h"
#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Nerro/NerroDevice2.h"
#include "Instrument/Records/UserIlluminantName.h"

namespace {

using device_counters::CounterGroup;
using device_counters::CounterRow;

// Metric id, field of MTRG_4 / MTRS_4.
constexpr CounterRow kNerro2Counters[] = {
    {101, CounterGroup::Measurements, 0},   // MeasTimes
    {103, CounterGroup::Measurements, 2},   // MeasTimesForMAV
    {104, CounterGroup::Measurements, 3},   // MeasTimesForSAV
    {105, CounterGroup::Measurements, 1},   // MeasTimesForTrigger
    {107, CounterGroup::Measurements, 10},  // MeasTimesForGloss
    {110, CounterGroup::Measurements, 4},   // MeasTimesForSCI
    {111, CounterGroup::Measurements, 5},   // MeasTimesForSCE
    {112, CounterGroup::Measurements, 6},   // MeasTimesForSCIE
    {120, CounterGroup::Measurements, 7},   // MeasTimesForRef_UV100
    {121, CounterGroup::Measurements, 8},   // MeasTimesForRef_UVCut
    {122, CounterGroup::Measurements, 9},   // MeasTimesForRef_Flu
};

}  // namespace

// A negative value is refused before the counters are read, so a refused
// call sends nothing.
void NerroDevice2::SetMetrics(int inId, int inValue) {
    const CounterRow* counter = halvo_metrics::FindCounter(kNerro2Counters, inId);
    if (counter == nullptr) return NerroDevice::SetMetrics(inId, inValue);
    if (inValue < 0) throw VeltoSensorCommandArgumentException();
    device_counters::WriteGroupCounter(*this, &NerroDevice2::Perform_MTRG_4, &NerroDevice2::Perform_MTRS_4,
                                       counter->field, inValue);
}

// A count above 2147483647 comes out negative, as stored.
void NerroDevice2::GetMetrics(int inId, int* outValue) {
    ThrowInvalidArgumentIf(outValue == nullptr);
    const CounterRow* counter = halvo_metrics::FindCounter(kNerro2Counters, inId);
    if (counter == nullptr) return NerroDevice::GetMetrics(inId, outValue);
    Nerro_2_MTRG_4 counters;
    Perform_MTRG_4(counters);
    *outValue = static_cast<int>(device_counters::CounterAt(counters, counter->field));
}

// ------------------------------------------------------ user illuminant

void NerroDevice2::SetUserIlluminant(const VeltoUserIlluminant* inIllData) {
    user_illuminant_name::Set(
        *this, inIllData, [this](const VeltoUserIlluminant* d) { NerroDevice::SetUserIlluminant(d); },
        &NerroDevice2::Perform_OCNS_13);
}

void NerroDevice2::GetUserIlluminant(VeltoUserIlluminant* outIllData) {
    user_illuminant_name::Get<Nerro_2_OCNG_13>(*this, outIllData,
                                               [this](VeltoUserIlluminant* d) { NerroDevice::GetUserIlluminant(d); });
}
