// WexoDevice3: the wireless LAN settings and diagnostics and the Bluetooth
// settings of the instrument and its printer, the shared bodies of
// Instrument/WirelessOperations.h bound to the Wexo_3_ commands (no
// test-value command, no scanner) and the untraced protocol-3 send path.
#include "Instrument/Wexo/WexoDevice3.h"
#include "Instrument/WirelessOperations.h"

struct WexoDevice3::Wireless {
    using Device = WexoDevice3;
    VELTO_WIRELESS_LAN_COMMANDS(Wexo_3_)
    VELTO_BLUETOOTH_PRINTER_COMMANDS(Wexo_3_)
    template <class Command>
    static void Send(WexoDevice3& device, Command& command, int timeoutMs) {
        device.PerformUntraced(command, timeoutMs);
    }
};

void WexoDevice3::SetWireless(int32_t inMode) { wireless::SetWireless<Wireless>(*this, inMode); }
void WexoDevice3::GetWireless(int32_t* outMode) { wireless::GetWireless<Wireless>(*this, outMode); }
void WexoDevice3::SetWLANPort(int32_t inNum) { wireless::SetWLANPort<Wireless>(*this, inNum); }
void WexoDevice3::GetWLANPort(int32_t* outNum) { wireless::GetWLANPort<Wireless>(*this, outNum); }
void WexoDevice3::SetWLANInfoForAdHoc(const VeltoWlanAdHocInfo* inInfo) {
    wireless::SetWLANInfoForAdHoc<Wireless>(*this, inInfo);
}
void WexoDevice3::GetWLANInfoForAdHoc(VeltoWlanAdHocInfo* outInfo) {
    wireless::GetWLANInfoForAdHoc<Wireless>(*this, outInfo);
}
void WexoDevice3::SetWLANInfoPlusForAdHoc(const VeltoWlanAdHocPlusInfo* inInfo) {
    wireless::SetWLANInfoPlusForAdHoc<Wireless>(*this, inInfo);
}
void WexoDevice3::GetWLANInfoPlusForAdHoc(VeltoWlanAdHocPlusInfo* outInfo) {
    wireless::GetWLANInfoPlusForAdHoc<Wireless>(*this, outInfo);
}
void WexoDevice3::SetWLANInfoForInfrastructure(int32_t inNum, const VeltoWlanInfraInfo* inInfo) {
    wireless::SetWLANInfoForInfrastructure<Wireless>(*this, inNum, inInfo);
}
void WexoDevice3::GetWLANInfoForInfrastructure(int32_t inNum, VeltoWlanInfraInfo* outInfo) {
    wireless::GetWLANInfoForInfrastructure<Wireless>(*this, inNum, outInfo);
}
void WexoDevice3::SetWLANPowerControl(const VeltoWlanPowerControl* inParam) {
    wireless::SetWLANPowerControl<Wireless>(*this, inParam);
}
void WexoDevice3::GetWLANPowerControl(VeltoWlanPowerControl* outParam) {
    wireless::GetWLANPowerControl<Wireless>(*this, outParam);
}
void WexoDevice3::GetWirelessVersion(VeltoVersion* version) { wireless::GetWirelessVersion<Wireless>(*this, version); }
void WexoDevice3::SendWLANTestData(const VeltoWlanTestData* inData) {
    wireless::SendWLANTestData<Wireless>(*this, inData);
}
void WexoDevice3::RecvWLANTestData(VeltoWlanTestData* outData) { wireless::RecvWLANTestData<Wireless>(*this, outData); }
void WexoDevice3::SetWLANRssi() { wireless::SetWLANRssi<Wireless>(*this); }
void WexoDevice3::GetWLANRssi(int32_t* outRssi) { wireless::GetWLANRssi<Wireless>(*this, outRssi); }
void WexoDevice3::GetWLANLog(int32_t inNum, VeltoWlanLog* outLog, VeltoWlanLogMemo* outMemo) {
    wireless::GetWLANLog<Wireless>(*this, inNum, outLog, outMemo);
}
void WexoDevice3::SetBluetoothForInstrument(const VeltoBluetoothInfo* inInfo) {
    wireless::SetBluetoothForInstrument<Wireless>(*this, inInfo);
}
void WexoDevice3::GetBluetoothForInstrument(VeltoBluetoothInfo* outInfo) {
    wireless::GetBluetoothForInstrument<Wireless>(*this, outInfo);
}
void WexoDevice3::SetBluetoothForPrinter(const VeltoBluetoothInfo* inInfo) {
    wireless::SetBluetoothForPrinter<Wireless>(*this, inInfo);
}
void WexoDevice3::GetBluetoothForPrinter(VeltoBluetoothInfo* outInfo) {
    wireless::GetBluetoothForPrinter<Wireless>(*this, outInfo);
}
