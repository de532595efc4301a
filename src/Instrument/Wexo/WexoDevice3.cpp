// WexoDevice3: device-class row, the shared protocol-4 bodies bound to the
// Wexo_3_ commands, the screen-direction step and the version-3 default map.
#include "Instrument/Wexo/WexoDevice3.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Protocol4Operations.h"

namespace {

// Every ID-map version without a row of its own (and an offline "Wexo"
// without a version, read as version 0).
const DeviceClassRegistration kWexo3Rows{
    {"Wexo", kAnyIdMapVer, MakeDevice<WexoDevice3>, CapabilityChanges::C},
};

}  // namespace

struct WexoDevice3::Protocol4 {
    using Device = WexoDevice3;
    using COMS_1 = Wexo_3_COMS_1;
    using COMS_5 = Wexo_3_COMS_5;
    using DEVG_23 = Wexo_3_DEVG_23;
    using DEVS_23 = Wexo_3_DEVS_23;
    using DEVS_25 = Wexo_3_DEVS_25;
    static constexpr const char* kUnit = "Instrument/WexoDevice3";
    static constexpr const char* kDisconnect = "WexoDevice3::Disconnect";
    template <class Command>
    static void Send(WexoDevice3& device, Command& command, int timeoutMs) {
        device.PerformUntraced(command, timeoutMs);
    }
};

WexoDevice3::WexoDevice3(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : WexoDevice2(instrumentNo, info, std::move(link)) {}

void WexoDevice3::Disconnect() { protocol4::Disconnect<Protocol4>(*this); }
void WexoDevice3::SetWakeOnCommunication(int inEnable) { protocol4::SetWakeOnCommunication<Protocol4>(*this, inEnable); }
void WexoDevice3::GetWakeOnCommunication(int* outEnable) { protocol4::GetWakeOnCommunication<Protocol4>(*this, outEnable); }
void WexoDevice3::SetOperationMode(int inMode) { protocol4::SetOperationMode<Protocol4>(*this, inMode); }
void WexoDevice3::SetShutdownEnable(int inEnable) { protocol4::SetShutdownEnable(*this, inEnable); }
void WexoDevice3::GetShutdownEnable(int* outEnable) { protocol4::GetShutdownEnable(*this, outEnable); }

void WexoDevice3::AdjustScreenDirectionForOperationMode(int value) {
    protocol4::AdjustScreenDirection(*this, screenDirectionTurned_, value);
}

void WexoDevice3::BuildOfflineMap() { BuildOfflineMap_WexoDevice3(Simulator, OfflineMap); }
