// DorvoDevice3: device-class row, the shared protocol-4 bodies bound to the
// Dorvo_3_ commands, the function-code lookup and the version-3 default map.
#include "Instrument/Dorvo/DorvoDevice3.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Protocols/Protocol4OperationList.h"
#include "Instrument/Protocols/Protocol4Operations.h"

namespace {

// Protocol version 3 and every version without a row of its own.
const DeviceClassRegistration kDorvo3Rows{
    {"Dorvo", kAnyIdMapVer, MakeDevice<DorvoDevice3>, CapabilityChanges::A},
};

}  // namespace

VELTO_PROTOCOL4_DEVICE_DEFINITIONS(DorvoDevice3, DorvoDevice2, Dorvo_3_, kDorvoDevice3Unit, 77, BuildOfflineMap_DorvoDevice3)
