// HalvoDevice4: device-class row, the shared protocol-4 bodies bound to the
// Halvo_4_ commands, the function-code lookup and the version-4 default map.
#include "Instrument/Halvo/HalvoDevice4.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Protocol4OperationList.h"
#include "Instrument/Protocol4Operations.h"

namespace {

// Every ID-map version without a row of its own (and an offline "Halvo"
// without a version, read as version 0).
const DeviceClassRegistration kHalvo4Rows{
    {"Halvo", kAnyIdMapVer, MakeDevice<HalvoDevice4>, CapabilityChanges::A},
};


// The device's function number of the wireless module's function code.
constexpr std::uint16_t kWirelessFunctionId = 88;

}  // namespace

VELTO_PROTOCOL4_BINDING(HalvoDevice4, Halvo_4_, kHalvoDeviceUnit)

HalvoDevice4::HalvoDevice4(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : HalvoDevice3(instrumentNo, info, std::move(link)) {}

#define HALVODEVICE4_PROTOCOL4(...) VELTO_DEFINE_PROTOCOL4_OPERATION(HalvoDevice4, __VA_ARGS__)
VELTO_PROTOCOL4_OPERATIONS(HALVODEVICE4_PROTOCOL4)

void HalvoDevice4::BuildOfflineMap() { BuildOfflineMap_HalvoDevice4(Simulator, OfflineMap); }

bool HalvoDevice4::ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId) {
    return protocol4::ConvertWirelessFunctionCode(inCode, kWirelessFunctionId, outFuncId) ||
           HalvoDevice3::ConvertFunctionCodeToFuncId(inCode, outFuncId);
}
