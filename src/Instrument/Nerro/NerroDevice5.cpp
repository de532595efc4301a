// NerroDevice5: device-class row, the display conditions, job result steps
// and target colour data over the Nerro_5_ classes, and the version-5
// default map.
#include "Instrument/Nerro/NerroDevice5.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Nerro/Protocol5Operations.h"

namespace {

// Every ID-map version of the Nerro product without a row of its own
// (5 and later): the wireless-capable changes, then the illuminants 15 to 23.
const DeviceClassRegistration kNerro5Rows{
    {"Nerro", kAnyIdMapVer, MakeDevice<NerroDevice5>, {CapabilityChanges::A, CapabilityChanges::B}},
};

}  // namespace

VELTO_PROTOCOL5_DEVICE_DEFINITIONS(NerroDevice5, NerroDevice4, Nerro_5_, BuildOfflineMap_NerroDevice5)
VELTO_PROTOCOL5_JOB_DEFINITIONS(NerroDevice5, NerroJobStepResultToJOBS3V5)
VELTO_PROTOCOL5_TARGET_COLOR_OPERATIONS(VELTO_DEFINE_PROTOCOL5_OPERATION, NerroDevice5)
