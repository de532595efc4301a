// HalvoDevice4: the wireless LAN settings and diagnostics and the Bluetooth
// settings, the shared bodies of Instrument/WirelessOperations.h bound to
// the Halvo_4_ commands and the untraced send path of HalvoDevice.
#include "Instrument/Halvo/HalvoDevice4.h"
#include "Instrument/WirelessOperations.h"

struct HalvoDevice4::Wireless {
    using Device = HalvoDevice4;
    VELTO_WIRELESS_COMMANDS(Halvo_4_)
    template <class Command>
    static void Send(HalvoDevice4& device, Command& command, int timeoutMs) {
        device.PerformUntraced(command, timeoutMs);
    }
};

void HalvoDevice4::SetWireless(int32_t inMode) { wireless::SetWireless<Wireless>(*this, inMode); }
void HalvoDevice4::GetWireless(int32_t* outMode) { wireless::GetWireless<Wireless>(*this, outMode); }
void HalvoDevice4::SetWLANPort(int32_t inNum) { wireless::SetWLANPort<Wireless>(*this, inNum); }
void HalvoDevice4::GetWLANPort(int32_t* outNum) { wireless::GetWLANPort<Wireless>(*this, outNum); }
void HalvoDevice4::SetWLANInfoForAdHoc(const VeltoWlanAdHocInfo* inInfo) {
    wireless::SetWLANInfoForAdHoc<Wireless>(*this, inInfo);
}
void HalvoDevice4::GetWLANInfoForAdHoc(VeltoWlanAdHocInfo* outInfo) {
    wireless::GetWLANInfoForAdHoc<Wireless>(*this, outInfo);
}
void HalvoDevice4::SetWLANInfoPlusForAdHoc(const VeltoWlanAdHocPlusInfo* inInfo) {
    wireless::SetWLANInfoPlusForAdHoc<Wireless>(*this, inInfo);
}
void HalvoDevice4::GetWLANInfoPlusForAdHoc(VeltoWlanAdHocPlusInfo* outInfo) {
    wireless::GetWLANInfoPlusForAdHoc<Wireless>(*this, outInfo);
}
void HalvoDevice4::SetWLANInfoForInfrastructure(int32_t inNum, const VeltoWlanInfraInfo* inInfo) {
    wireless::SetWLANInfoForInfrastructure<Wireless>(*this, inNum, inInfo);
}
void HalvoDevice4::GetWLANInfoForInfrastructure(int32_t inNum, VeltoWlanInfraInfo* outInfo) {
    wireless::GetWLANInfoForInfrastructure<Wireless>(*this, inNum, outInfo);
}
void HalvoDevice4::SetWLANPowerControl(const VeltoWlanPowerControl* inParam) {
    wireless::SetWLANPowerControl<Wireless>(*this, inParam);
}
void HalvoDevice4::GetWLANPowerControl(VeltoWlanPowerControl* inParam) {
    wireless::GetWLANPowerControl<Wireless>(*this, inParam);
}
void HalvoDevice4::GetWirelessVersion(VeltoVersion* version) { wireless::GetWirelessVersion<Wireless>(*this, version); }
void HalvoDevice4::SendWLANTestData(const VeltoWlanTestData* inData) {
    wireless::SendWLANTestData<Wireless>(*this, inData);
}
void HalvoDevice4::RecvWLANTestData(VeltoWlanTestData* outData) { wireless::RecvWLANTestData<Wireless>(*this, outData); }
void HalvoDevice4::SetWLANRssi() { wireless::SetWLANRssi<Wireless>(*this); }
void HalvoDevice4::GetWLANRssi(int32_t* outRssi) { wireless::GetWLANRssi<Wireless>(*this, outRssi); }
void HalvoDevice4::GetWLANLog(int32_t inNum, VeltoWlanLog* outLog, VeltoWlanLogMemo* outMemo) {
    wireless::GetWLANLog<Wireless>(*this, inNum, outLog, outMemo);
}
void HalvoDevice4::SetBluetoothForInstrument(const VeltoBluetoothInfo* inInfo) {
    wireless::SetBluetoothForInstrument<Wireless>(*this, inInfo);
}
void HalvoDevice4::GetBluetoothForInstrument(VeltoBluetoothInfo* outInfo) {
    wireless::GetBluetoothForInstrument<Wireless>(*this, outInfo);
}
void HalvoDevice4::SetBluetoothForPrinter(const VeltoBluetoothInfo* inInfo) {
    wireless::SetBluetoothForPrinter<Wireless>(*this, inInfo);
}
void HalvoDevice4::GetBluetoothForPrinter(VeltoBluetoothInfo* outInfo) {
    wireless::GetBluetoothForPrinter<Wireless>(*this, outInfo);
}
void HalvoDevice4::SetBluetoothForScanner(const VeltoBluetoothInfo* inInfo) {
    wireless::SetBluetoothForScanner<Wireless>(*this, inInfo);
}
void HalvoDevice4::GetBluetoothForScanner(VeltoBluetoothInfo* outInfo) {
    wireless::GetBluetoothForScanner<Wireless>(*this, outInfo);
}
