// LodrixDevice5: device-class row, the senders, the display conditions and
// the default map.
#include "Instrument/Lodrix/LodrixDevice5.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Nerro/Protocol5Operations.h"

namespace {

// Every Lodrix version without a row of its own (0, 5 and later).
const DeviceClassRegistration kLodrix5Rows{
    {"Lodrix", kAnyIdMapVer, MakeDevice<LodrixDevice5>, {CapabilityChanges::A, CapabilityChanges::B}},
};

}  // namespace

VELTO_PROTOCOL5_DEVICE_DEFINITIONS(LodrixDevice5, LodrixDevice4, Lodrix_5_, BuildOfflineMap_LodrixDevice5)
