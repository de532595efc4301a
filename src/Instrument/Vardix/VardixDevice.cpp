// VardixDevice: device-class row, capability rows, the senders and the
// default map.
#include "Instrument/Vardix/VardixDevice.h"

#include "Instrument/Vardix/QorCameraSupportVardix.h"
#include "Instrument/DeviceFactory.h"
#include "Offline/Ulvex/UlvexOfflineMaps.h"

namespace {

// Every ID-map version of the Vardix product.
const DeviceClassRegistration kVardixRows{
    {"Vardix", kAnyIdMapVer, MakeDevice<QorCameraSupportVardix<VardixDevice>>},
};

// One measurement type (none to choose: not supported); areas 1 and 4 and
// the camera template's automatic choice 10.
constexpr CapabilityRow kRows[] = {
    {CAP_MEAS_AREA, kCapValues<1, 4, 10>},
    // not supported
    {CAP_MEAS_TYPE, {}},
};

}  // namespace

const std::span<const CapabilityRow> kVardixCapabilityRows = kRows;

VardixDevice::VardixDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : UlvexDevice(instrumentNo, info, std::move(link)) {
    ApplyCapabilityRows(kVardixCapabilityRows);
}

void VardixDevice::BuildOfflineMap() { BuildOfflineMap_VardixDevice(Simulator, OfflineMap); }

// ------------------------------------------------------------------ senders
#define VARDIX1_DEFINE_SENDER(CODE) \
    void VardixDevice::Perform_##CODE(Vardix_1_##CODE& command) { PerformUntraced(command, -1); }
VARDIX1_SENDERS(VARDIX1_DEFINE_SENDER)
#undef VARDIX1_DEFINE_SENDER
void VardixDevice::Perform_MTRS_6(Vardix_1_MTRS_6& command) { VeltoDevice::Perform_MTRS_6(command); }
