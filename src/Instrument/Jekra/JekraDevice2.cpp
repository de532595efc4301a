// JekraDevice2: device-class row, the senders, the default map, the user
// illuminant with its name and the six measurement counters.
#include "Instrument/Jekra/JekraDevice2.h"

#include "Instrument/Records/CounterGroups.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Records/UserIlluminantName.h"

namespace {

// Protocol version 2 of the Jekra product.
const DeviceClassRegistration kJekra2Rows{
    {"Jekra", 2, MakeDevice<JekraDevice2>},
};

using device_counters::CounterGroup;
using device_counters::CounterRow;

// Metric id, field of MTRG_4 / MTRS_4.
constexpr CounterRow kJekra2Counters[] = {
    {101, CounterGroup::Measurements, 0},  // MeasTimes
    {103, CounterGroup::Measurements, 2},  // MeasTimesForMAV
    {105, CounterGroup::Measurements, 1},  // MeasTimesForTrigger
    {110, CounterGroup::Measurements, 3},  // MeasTimesForSCI
    {111, CounterGroup::Measurements, 4},  // MeasTimesForSCE
    {112, CounterGroup::Measurements, 5},  // MeasTimesForSCIE
};

}  // namespace

JekraDevice2::JekraDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : JekraDevice(instrumentNo, info, std::move(link)) {}

void JekraDevice2::BuildOfflineMap() { BuildOfflineMap_JekraDevice2(Simulator, OfflineMap); }

// ------------------------------------------------------------------ senders
JEKRA2_SENDERS(JEKRA2_DEFINE_SENDER)

// ------------------------------------------------------ user illuminant
// The name is checked (more than ten characters: -9953) before the values
// go out; it travels with zeros after its terminator.
void JekraDevice2::SetUserIlluminant(const VeltoUserIlluminant* inIllData) {
    user_illuminant_name::Set(
        *this, inIllData, [this](const VeltoUserIlluminant* d) { HalvoDevice::SetUserIlluminant(d); },
        &JekraDevice2::Perform_OCNS_13);
}

void JekraDevice2::GetUserIlluminant(VeltoUserIlluminant* outIllData) {
    user_illuminant_name::Get<Jekra_2_OCNG_13>(*this, outIllData,
                                               [this](VeltoUserIlluminant* d) { HalvoDevice::GetUserIlluminant(d); });
}

// ------------------------------------------------------------------ metrics
// A negative value is refused before the counters are read, so a refused
// call sends nothing; the other five counters are written back as read.
void JekraDevice2::SetMetrics(int inId, int inValue) {
    const CounterRow* counter = halvo_metrics::FindCounter(kJekra2Counters, inId);
    if (counter == nullptr) return JekraDevice::SetMetrics(inId, inValue);
    if (inValue < 0) throw VeltoSensorCommandArgumentException();
    device_counters::WriteGroupCounter(*this, &JekraDevice2::Perform_MTRG_4, &JekraDevice2::Perform_MTRS_4,
                                       counter->field, inValue);
}

// Counter 112 from MTRG_4; the five others are served by JekraDevice, whose
// layout holds them at the same places.
void JekraDevice2::GetMetrics(int inId, int* outValue) {
    ThrowInvalidArgumentIf(outValue == nullptr);
    if (inId != 112) return JekraDevice::GetMetrics(inId, outValue);
    Jekra_2_MTRG_4 counters;
    Perform_MTRG_4(counters);
    *outValue = static_cast<int>(counters.MeasTimesForSCIE->value);
}
