// HalvoDevice4: device-class row, the shared protocol-4 bodies bound to the
// Halvo_4_ commands, the function-code lookup and the version-4 default map.
#include "Instrument/Halvo/HalvoDevice4.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Protocols/Protocol4OperationList.h"
#include "Instrument/Protocols/Protocol4Operations.h"

namespace {

// Every ID-map version without a row of its own (and an offline "Halvo"
// without a version, read as version 0).
const DeviceClassRegistration kHalvo4Rows{
    {"Halvo", kAnyIdMapVer, MakeDevice<HalvoDevice4>, CapabilityChanges::A},
};


}  // namespace

VELTO_PROTOCOL4_DEVICE_DEFINITIONS(HalvoDevice4, HalvoDevice3, Halvo_4_, kHalvoDeviceUnit, 88, BuildOfflineMap_HalvoDevice4)
