// NerroDevice4: device-class row, the shared protocol-4 bodies bound to the
// Nerro_4_ commands, the function-code lookup and the version-4 default map.
#include "Instrument/Nerro/NerroDevice4.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Protocols/Protocol4OperationList.h"
#include "Instrument/Protocols/Protocol4Operations.h"

namespace {

// Protocol version 4 of the Nerro product.
const DeviceClassRegistration kNerro4Rows{
    {"Nerro", 4, MakeDevice<NerroDevice4>, CapabilityChanges::A},
};

}  // namespace

VELTO_PROTOCOL4_DEVICE_DEFINITIONS(NerroDevice4, NerroDevice3, Nerro_4_, kNerroDevice4Unit, 90, BuildOfflineMap_NerroDevice4)
