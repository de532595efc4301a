// The Nerro device class of protocol version 4: NerroDevice3 with the
// disconnect that can switch the instrument off, wake on communication, the
// operation mode, the shutdown switch, the wireless LAN module, the
// Bluetooth pairings of the instrument, its printer and its scanner, and
// one more function code.  It adds no data member; its capability changes
// are data on its device-class row (CapabilityChanges::A).
//
// The operations are the shared bodies of Instrument/Protocol4Operations.h
// and Instrument/WirelessOperations.h bound to the Nerro_4_ commands and
// the untraced send path of HalvoDevice, whose offline work is the
// HalvoOffline(context, Nerro_4_X&) overload of Offline/Nerro/
// Nerro4OfflineHandlers.h.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Nerro/NerroDevice3.h"
#include "Offline/Nerro/Nerro4OfflineHandlers.h"
#include "Sensor/Nerro/Nerro4Commands.h"

inline constexpr const char* kNerroDevice4Unit = "Instrument/NerroDevice4";

class NerroDevice4 : public NerroDevice3 {
public:
    NerroDevice4(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // Remote mode off, then the shutdown order when wake on communication
    // reads 1 and the shutdown switch is on.
    void Disconnect() override;
    void SetWakeOnCommunication(int inEnable) override;
    void GetWakeOnCommunication(int* outEnable) override;
    // Mode 1 travels as 0, every other mode as 1; the screen direction
    // follows it.
    void SetOperationMode(int inMode) override;
    void SetShutdownEnable(int inEnable) override;
    void GetShutdownEnable(int* outEnable) override;
    void BuildOfflineMap() override;
    // 1559 -> 90; every other code as NerroDevice3 translates it.
    bool ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId) override;

    // Wireless LAN settings and diagnostics, Bluetooth settings
    // (NerroDevice4Wireless.cpp).
    void SetWireless(int32_t inMode) override;
    void GetWireless(int32_t* outMode) override;
    void SetWLANPort(int32_t inNum) override;
    void GetWLANPort(int32_t* outNum) override;
    void SetWLANInfoForAdHoc(const VeltoWlanAdHocInfo* inInfo) override;
    void GetWLANInfoForAdHoc(VeltoWlanAdHocInfo* outInfo) override;
    void SetWLANInfoPlusForAdHoc(const VeltoWlanAdHocPlusInfo* inInfo) override;
    void GetWLANInfoPlusForAdHoc(VeltoWlanAdHocPlusInfo* outInfo) override;
    void SetWLANInfoForInfrastructure(int32_t inNum, const VeltoWlanInfraInfo* inInfo) override;
    void GetWLANInfoForInfrastructure(int32_t inNum, VeltoWlanInfraInfo* outInfo) override;
    void SetWLANPowerControl(const VeltoWlanPowerControl* inParam) override;
    void GetWLANPowerControl(VeltoWlanPowerControl* outParam) override;
    void GetWirelessVersion(VeltoVersion* version) override;
    // Mode 0 sends the test data, mode 1 the test value; other modes send
    // nothing.
    void SendWLANTestData(const VeltoWlanTestData* inData) override;
    // Reads the test data into the first 1024 entries of outData->data.
    void RecvWLANTestData(VeltoWlanTestData* outData) override;
    void SetWLANRssi() override;
    void GetWLANRssi(int32_t* outRssi) override;
    void GetWLANLog(int32_t inNum, VeltoWlanLog* outLog, VeltoWlanLogMemo* outMemo) override;
    void SetBluetoothForInstrument(const VeltoBluetoothInfo* inInfo) override;
    void GetBluetoothForInstrument(VeltoBluetoothInfo* outInfo) override;
    void SetBluetoothForPrinter(const VeltoBluetoothInfo* inInfo) override;
    void GetBluetoothForPrinter(VeltoBluetoothInfo* outInfo) override;
    void SetBluetoothForScanner(const VeltoBluetoothInfo* inInfo) override;
    void GetBluetoothForScanner(VeltoBluetoothInfo* outInfo) override;

private:
    // The bindings of the shared bodies.
    struct Protocol4;
    struct Wireless;
};
