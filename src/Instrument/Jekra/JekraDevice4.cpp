// JekraDevice4: device-class row, the shared protocol-4 bodies bound to the
// Jekra_4_ commands, the function-code lookup and the version-4 default map.
#include "Instrument/Jekra/JekraDevice4.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Protocols/Protocol4OperationList.h"
#include "Instrument/Protocols/Protocol4Operations.h"

namespace {

// Protocol version 4 of the Jekra product.
const DeviceClassRegistration kJekra4Rows{
    {"Jekra", 4, MakeDevice<JekraDevice4>, CapabilityChanges::A},
};

}  // namespace

VELTO_PROTOCOL4_DEVICE_DEFINITIONS(JekraDevice4, JekraDevice3, Jekra_4_, kJekraDevice4Unit, 90, BuildOfflineMap_JekraDevice4)
