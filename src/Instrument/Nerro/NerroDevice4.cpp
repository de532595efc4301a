// NerroDevice4: device-class row, the shared protocol-4 bodies bound to the
// Nerro_4_ commands, the function-code lookup and the version-4 default map.
#include "Instrument/Nerro/NerroDevice4.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Protocol4Operations.h"

namespace {

// Protocol version 4 of the Nerro product.
const DeviceClassRegistration kNerro4Rows{
    {"Nerro", 4, MakeDevice<NerroDevice4>, CapabilityChanges::A},
};

// The function code protocol 4 adds, and its function number.
constexpr int kWirelessFunctionCode = 1559;
constexpr std::uint16_t kWirelessFunctionId = 90;

}  // namespace

struct NerroDevice4::Protocol4 {
    using Device = NerroDevice4;
    using COMS_1 = Nerro_4_COMS_1;
    using COMS_5 = Nerro_4_COMS_5;
    using DEVG_23 = Nerro_4_DEVG_23;
    using DEVS_23 = Nerro_4_DEVS_23;
    using DEVS_25 = Nerro_4_DEVS_25;
    static constexpr const char* kUnit = kNerroDevice4Unit;
    static constexpr const char* kDisconnect = "NerroDevice4::Disconnect";
    template <class Command>
    static void Send(NerroDevice4& device, Command& command, int timeoutMs) {
        device.PerformUntraced(command, timeoutMs);
    }
};

NerroDevice4::NerroDevice4(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : NerroDevice3(instrumentNo, info, std::move(link)) {}

void NerroDevice4::Disconnect() { protocol4::Disconnect<Protocol4>(*this); }
void NerroDevice4::SetWakeOnCommunication(int inEnable) { protocol4::SetWakeOnCommunication<Protocol4>(*this, inEnable); }
void NerroDevice4::GetWakeOnCommunication(int* outEnable) { protocol4::GetWakeOnCommunication<Protocol4>(*this, outEnable); }
void NerroDevice4::SetOperationMode(int inMode) { protocol4::SetOperationMode<Protocol4>(*this, inMode); }
void NerroDevice4::SetShutdownEnable(int inEnable) { protocol4::SetShutdownEnable(*this, inEnable); }
void NerroDevice4::GetShutdownEnable(int* outEnable) { protocol4::GetShutdownEnable(*this, outEnable); }

void NerroDevice4::BuildOfflineMap() { BuildOfflineMap_NerroDevice4(Simulator, OfflineMap); }

bool NerroDevice4::ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId) {
    if (inCode == kWirelessFunctionCode) {
        *outFuncId = kWirelessFunctionId;
        return true;
    }
    return NerroDevice3::ConvertFunctionCodeToFuncId(inCode, outFuncId);
}
