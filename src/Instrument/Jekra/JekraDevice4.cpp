// JekraDevice4: device-class row, the shared protocol-4 bodies bound to the
// Jekra_4_ commands, the function-code lookup and the version-4 default map.
#include "Instrument/Jekra/JekraDevice4.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Protocol4OperationList.h"
#include "Instrument/Protocol4Operations.h"

namespace {

// Protocol version 4 of the Jekra product.
const DeviceClassRegistration kJekra4Rows{
    {"Jekra", 4, MakeDevice<JekraDevice4>, CapabilityChanges::A},
};

// The device's function number of the wireless module's function code.
constexpr std::uint16_t kWirelessFunctionId = 90;

}  // namespace

VELTO_PROTOCOL4_BINDING(JekraDevice4, Jekra_4_, kJekraDevice4Unit)

JekraDevice4::JekraDevice4(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : JekraDevice3(instrumentNo, info, std::move(link)) {}

#define JEKRADEVICE4_PROTOCOL4(...) VELTO_DEFINE_PROTOCOL4_OPERATION(JekraDevice4, __VA_ARGS__)
VELTO_PROTOCOL4_OPERATIONS(JEKRADEVICE4_PROTOCOL4)

void JekraDevice4::BuildOfflineMap() { BuildOfflineMap_JekraDevice4(Simulator, OfflineMap); }

bool JekraDevice4::ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId) {
    return protocol4::ConvertWirelessFunctionCode(inCode, kWirelessFunctionId, outFuncId) ||
           JekraDevice3::ConvertFunctionCodeToFuncId(inCode, outFuncId);
}
