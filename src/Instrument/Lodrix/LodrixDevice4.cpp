// LodrixDevice4: device-class row, the shared protocol-4 bodies bound to the
// Lodrix_4_ commands, the function-code lookup and the version-4 default map.
#include "Instrument/Lodrix/LodrixDevice4.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Protocol4OperationList.h"
#include "Instrument/Protocol4Operations.h"

namespace {

// Protocol version 4 of the Lodrix product.
const DeviceClassRegistration kLodrix4Rows{
    {"Lodrix", 4, MakeDevice<LodrixDevice4>, CapabilityChanges::A},
};

// The device's function number of the wireless module's function code.
constexpr std::uint16_t kWirelessFunctionId = 90;

}  // namespace

VELTO_PROTOCOL4_BINDING(LodrixDevice4, Lodrix_4_, kLodrixDevice4Unit)

LodrixDevice4::LodrixDevice4(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : LodrixDevice3(instrumentNo, info, std::move(link)) {}

#define LODRIXDEVICE4_PROTOCOL4(...) VELTO_DEFINE_PROTOCOL4_OPERATION(LodrixDevice4, __VA_ARGS__)
VELTO_PROTOCOL4_OPERATIONS(LODRIXDEVICE4_PROTOCOL4)

void LodrixDevice4::BuildOfflineMap() { BuildOfflineMap_LodrixDevice4(Simulator, OfflineMap); }

bool LodrixDevice4::ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId) {
    return protocol4::ConvertWirelessFunctionCode(inCode, kWirelessFunctionId, outFuncId) ||
           LodrixDevice3::ConvertFunctionCodeToFuncId(inCode, outFuncId);
}
