// NerroDevice4: the wireless LAN settings and diagnostics and the Bluetooth
// settings of the instrument, its printer and its scanner, the shared
// bodies of Instrument/WirelessOperations.h bound to the Nerro_4_ commands
// and the untraced send path of HalvoDevice.
#include "Instrument/Nerro/NerroDevice4.h"
#include "Instrument/WirelessOperations.h"

struct NerroDevice4::Wireless {
    using Device = NerroDevice4;
    VELTO_WIRELESS_COMMANDS(Nerro_4_)
    template <class Command>
    static void Send(NerroDevice4& device, Command& command, int timeoutMs) {
        device.PerformUntraced(command, timeoutMs);
    }
};

void NerroDevice4::SetWireless(int32_t inMode) { wireless::SetWireless<Wireless>(*this, inMode); }
void NerroDevice4::GetWireless(int32_t* outMode) { wireless::GetWireless<Wireless>(*this, outMode); }
void NerroDevice4::SetWLANPort(int32_t inNum) { wireless::SetWLANPort<Wireless>(*this, inNum); }
void NerroDevice4::GetWLANPort(int32_t* outNum) { wireless::GetWLANPort<Wireless>(*this, outNum); }
void NerroDevice4::SetWLANInfoForAdHoc(const VeltoWlanAdHocInfo* inInfo) {
    wireless::SetWLANInfoForAdHoc<Wireless>(*this, inInfo);
}
void NerroDevice4::GetWLANInfoForAdHoc(VeltoWlanAdHocInfo* outInfo) {
    wireless::GetWLANInfoForAdHoc<Wireless>(*this, outInfo);
}
void NerroDevice4::SetWLANInfoPlusForAdHoc(const VeltoWlanAdHocPlusInfo* inInfo) {
    wireless::SetWLANInfoPlusForAdHoc<Wireless>(*this, inInfo);
}
void NerroDevice4::GetWLANInfoPlusForAdHoc(VeltoWlanAdHocPlusInfo* outInfo) {
    wireless::GetWLANInfoPlusForAdHoc<Wireless>(*this, outInfo);
}
void NerroDevice4::SetWLANInfoForInfrastructure(int32_t inNum, const VeltoWlanInfraInfo* inInfo) {
    wireless::SetWLANInfoForInfrastructure<Wireless>(*this, inNum, inInfo);
}
void NerroDevice4::GetWLANInfoForInfrastructure(int32_t inNum, VeltoWlanInfraInfo* outInfo) {
    wireless::GetWLANInfoForInfrastructure<Wireless>(*this, inNum, outInfo);
}
void NerroDevice4::SetWLANPowerControl(const VeltoWlanPowerControl* inParam) {
    wireless::SetWLANPowerControl<Wireless>(*this, inParam);
}
void NerroDevice4::GetWLANPowerControl(VeltoWlanPowerControl* outParam) {
    wireless::GetWLANPowerControl<Wireless>(*this, outParam);
}
void NerroDevice4::GetWirelessVersion(VeltoVersion* version) { wireless::GetWirelessVersion<Wireless>(*this, version); }
void NerroDevice4::SendWLANTestData(const VeltoWlanTestData* inData) {
    wireless::SendWLANTestData<Wireless>(*this, inData);
}
void NerroDevice4::RecvWLANTestData(VeltoWlanTestData* outData) { wireless::RecvWLANTestData<Wireless>(*this, outData); }
void NerroDevice4::SetWLANRssi() { wireless::SetWLANRssi<Wireless>(*this); }
void NerroDevice4::GetWLANRssi(int32_t* outRssi) { wireless::GetWLANRssi<Wireless>(*this, outRssi); }
void NerroDevice4::GetWLANLog(int32_t inNum, VeltoWlanLog* outLog, VeltoWlanLogMemo* outMemo) {
    wireless::GetWLANLog<Wireless>(*this, inNum, outLog, outMemo);
}
void NerroDevice4::SetBluetoothForInstrument(const VeltoBluetoothInfo* inInfo) {
    wireless::SetBluetoothForInstrument<Wireless>(*this, inInfo);
}
void NerroDevice4::GetBluetoothForInstrument(VeltoBluetoothInfo* outInfo) {
    wireless::GetBluetoothForInstrument<Wireless>(*this, outInfo);
}
void NerroDevice4::SetBluetoothForPrinter(const VeltoBluetoothInfo* inInfo) {
    wireless::SetBluetoothForPrinter<Wireless>(*this, inInfo);
}
void NerroDevice4::GetBluetoothForPrinter(VeltoBluetoothInfo* outInfo) {
    wireless::GetBluetoothForPrinter<Wireless>(*this, outInfo);
}
void NerroDevice4::SetBluetoothForScanner(const VeltoBluetoothInfo* inInfo) {
    wireless::SetBluetoothForScanner<Wireless>(*this, inInfo);
}
void NerroDevice4::GetBluetoothForScanner(VeltoBluetoothInfo* outInfo) {
    wireless::GetBluetoothForScanner<Wireless>(*this, outInfo);
}
