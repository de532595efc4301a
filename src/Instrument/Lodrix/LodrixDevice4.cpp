// LodrixDevice4: device-class row, the shared protocol-4 bodies bound to the
// Lodrix_4_ commands, the function-code lookup and the version-4 default map.
#include "Instrument/Lodrix/LodrixDevice4.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Protocols/Protocol4OperationList.h"
#include "Instrument/Protocols/Protocol4Operations.h"

namespace {

// Protocol version 4 of the Lodrix product.
const DeviceClassRegistration kLodrix4Rows{
    {"Lodrix", 4, MakeDevice<LodrixDevice4>, CapabilityChanges::A},
};

}  // namespace

VELTO_PROTOCOL4_DEVICE_DEFINITIONS(LodrixDevice4, LodrixDevice3, Lodrix_4_, kLodrixDevice4Unit, 90, BuildOfflineMap_LodrixDevice4)
