// HalvoDevice4: device-class row, the shared protocol-4 bodies bound to the
// Halvo_4_ commands, the function-code lookup and the version-4 default map.
#include "Instrument/Halvo/HalvoDevice4.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Protocol4Operations.h"

namespace {

// Every ID-map version without a row of its own (and an offline "Halvo"
// without a version, read as version 0).
const DeviceClassRegistration kHalvo4Rows{
    {"Halvo", kAnyIdMapVer, MakeDevice<HalvoDevice4>, CapabilityChanges::A},
};

}  // namespace

struct HalvoDevice4::Protocol4 {
    using Device = HalvoDevice4;
    using COMS_1 = Halvo_4_COMS_1;
    using COMS_5 = Halvo_4_COMS_5;
    using DEVG_23 = Halvo_4_DEVG_23;
    using DEVS_23 = Halvo_4_DEVS_23;
    using DEVS_25 = Halvo_4_DEVS_25;
    static constexpr const char* kUnit = kHalvoDeviceUnit;
    static constexpr const char* kDisconnect = "HalvoDevice4::Disconnect";
    template <class Command>
    static void Send(HalvoDevice4& device, Command& command, int timeoutMs) {
        device.PerformUntraced(command, timeoutMs);
    }
};

HalvoDevice4::HalvoDevice4(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : HalvoDevice3(instrumentNo, info, std::move(link)) {}

void HalvoDevice4::Disconnect() { protocol4::Disconnect<Protocol4>(*this); }
void HalvoDevice4::SetWakeOnCommunication(int inEnable) { protocol4::SetWakeOnCommunication<Protocol4>(*this, inEnable); }
void HalvoDevice4::GetWakeOnCommunication(int* outEnable) { protocol4::GetWakeOnCommunication<Protocol4>(*this, outEnable); }
void HalvoDevice4::SetOperationMode(int inMode) { protocol4::SetOperationMode<Protocol4>(*this, inMode); }
void HalvoDevice4::SetShutdownEnable(int inEnable) { protocol4::SetShutdownEnable(*this, inEnable); }
void HalvoDevice4::GetShutdownEnable(int* outEnable) { protocol4::GetShutdownEnable(*this, outEnable); }

void HalvoDevice4::BuildOfflineMap() { BuildOfflineMap_HalvoDevice4(Simulator, OfflineMap); }

bool HalvoDevice4::ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId) {
    if (inCode == 1559) {
        *outFuncId = 88;
        return true;
    }
    return HalvoDevice3::ConvertFunctionCodeToFuncId(inCode, outFuncId);
}
