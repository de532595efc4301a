// WexoDevice3: device-class row, the shared protocol-4 bodies bound to the
// Wexo_3_ commands, the screen-direction step and the version-3 default map.
#include "Instrument/Wexo/WexoDevice3.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Protocols/Protocol4OperationList.h"
#include "Instrument/Protocols/Protocol4Operations.h"

namespace {

// Every ID-map version without a row of its own (and an offline "Wexo"
// without a version, read as version 0).
const DeviceClassRegistration kWexo3Rows{
    {"Wexo", kAnyIdMapVer, MakeDevice<WexoDevice3>, CapabilityChanges::C},
};

}  // namespace

VELTO_PROTOCOL4_BINDING(WexoDevice3, Wexo_3_, "Instrument/WexoDevice3")

WexoDevice3::WexoDevice3(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : WexoDevice2(instrumentNo, info, std::move(link)) {}

VELTO_PROTOCOL4_OPERATIONS(VELTO_DEFINE_PROTOCOL4_OPERATION, WexoDevice3)

void WexoDevice3::AdjustScreenDirectionForOperationMode(int value) {
    protocol4::AdjustScreenDirection(*this, screenDirectionTurned_, value);
}

void WexoDevice3::BuildOfflineMap() { BuildOfflineMap_WexoDevice3(Simulator, OfflineMap); }
