// HalvoDevice2: capabilities, device-class row, senders, the equation and
// power-saving settings, metrics and the version-2 default map.
#include "Instrument/Halvo/HalvoDevice2.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Operations/ValueMap.h"

namespace {

// Protocol version 2 of the Halvo product.
const DeviceClassRegistration kHalvo2Rows{
    {"Halvo", 2, MakeDevice<HalvoDevice2>},
};

// Interface equation -> instrument code: 7 (the E99o equation) travels as 5.
const halvo_codes::CodeTable kEquations2{
    {0, 0},
    {1, 1},
    {2, 2},
    {3, 3},
    {4, 4},
    {7, 5},
};

}  // namespace

HalvoDevice2::HalvoDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : HalvoDevice(instrumentNo, info, std::move(link)) {
    CapabilityList* cap = Capabilities;
    SetCapabilityList(&cap[CAP_EQUATION], 0, 1, 2, 3, 4, 7);
    FillRange(cap[CAP_CUSTOM_INDEX], 0, 29);
    for (std::int32_t id = -1; id >= -27; --id) AppendCapabilityList(&cap[CAP_CUSTOM_INDEX], id);
    FillRange(cap[CAP_TOLERANCE_ITEM], -1, -26, -1);
    AppendCapabilityList(&cap[CAP_TOLERANCE_ITEM], -30);
    SetCapabilityList(&cap[CAP_POWER_SAVING], 0, 60);
}

void HalvoDevice2::BuildOfflineMap() { BuildOfflineMap_HalvoDevice2(Simulator, OfflineMap); }

// ----------------------------------------------------------------- senders
#define HALVO2_DEFINE_SENDER(CODE, TIMEOUT) \
    void HalvoDevice2::Perform_##CODE(Halvo_2_##CODE& command) { Perform(command, TIMEOUT); }
HALVO2_SENDERS(HALVO2_DEFINE_SENDER)
#undef HALVO2_DEFINE_SENDER

// ----------------------------------------------------------- single values
#define HALVO2_VALUE_SETTINGS(X)                                                         \
    X(Equation,     OCNS_6, SetParam0_0To5,  OCNG_6, DispCondEquation, &kEquations2)     \
    X(PowerSaving,  BATS_1, SetParam0_0To60, BATG_1, AutoPowerOff,     nullptr)
HALVO2_VALUE_SETTINGS(HALVO2_DEFINE_VALUE_SETTING)
#undef HALVO2_VALUE_SETTINGS

// ------------------------------------------------------------------ metrics
void HalvoDevice2::SetMetrics(int inId, int inValue) {
    halvo_metrics::SetMetrics(*this, halvo_metrics::kHalvo2MetricFunctions, inId, inValue);
}

void HalvoDevice2::GetMetrics(int inId, int* outValue) {
    halvo_metrics::GetMetrics(*this, halvo_metrics::kHalvo2MetricFunctions, inId, outValue);
}
