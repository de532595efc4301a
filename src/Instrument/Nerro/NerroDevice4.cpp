// NerroDevice4: device-class row, the shared protocol-4 bodies bound to the
// Nerro_4_ commands, the function-code lookup and the version-4 default map.
#include "Instrument/Nerro/NerroDevice4.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Protocol4OperationList.h"
#include "Instrument/Protocol4Operations.h"

namespace {

// Protocol version 4 of the Nerro product.
const DeviceClassRegistration kNerro4Rows{
    {"Nerro", 4, MakeDevice<NerroDevice4>, CapabilityChanges::A},
};

// The device's function number of the wireless module's function code.
constexpr std::uint16_t kWirelessFunctionId = 90;

}  // namespace

VELTO_PROTOCOL4_BINDING(NerroDevice4, Nerro_4_, kNerroDevice4Unit)

NerroDevice4::NerroDevice4(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : NerroDevice3(instrumentNo, info, std::move(link)) {}

#define NERRODEVICE4_PROTOCOL4(...) VELTO_DEFINE_PROTOCOL4_OPERATION(NerroDevice4, __VA_ARGS__)
VELTO_PROTOCOL4_OPERATIONS(NERRODEVICE4_PROTOCOL4)

void NerroDevice4::BuildOfflineMap() { BuildOfflineMap_NerroDevice4(Simulator, OfflineMap); }

bool NerroDevice4::ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId) {
    return protocol4::ConvertWirelessFunctionCode(inCode, kWirelessFunctionId, outFuncId) ||
           NerroDevice3::ConvertFunctionCodeToFuncId(inCode, outFuncId);
}
