// The Halvo device class of protocol version 4 and later: HalvoDevice3 with
// the protocol-4 disconnect (which can switch the instrument off), wake on
// communication, the operation mode, the shutdown switch and one more
// function code.  It adds no data member; its capability changes are data
// on its device-class row (CapabilityChanges::A).
//
// The disconnect, wake-on, operation-mode and shutdown operations are the
// shared protocol-4 bodies (Instrument/Protocol4Operations.h) bound to the
// Halvo_4_ commands and the untraced send path of HalvoDevice.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Halvo/HalvoDevice3.h"
#include "Sensor/Halvo/Halvo4Commands.h"

class HalvoDevice4 : public HalvoDevice3 {
public:
    HalvoDevice4(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // The operations of protocol version 4, in the order of the device's
    // operations.
    void Disconnect() override;
    void SetWakeOnCommunication(int inEnable) override;
    void GetWakeOnCommunication(int* outEnable) override;
    void SetOperationMode(int inMode) override;
    void SetShutdownEnable(int inEnable) override;
    void GetShutdownEnable(int* outEnable) override;
    void BuildOfflineMap() override;
    // 1559 -> 88; every other code as HalvoDevice3 translates it.
    bool ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId) override;

    // Wireless LAN settings and diagnostics, Bluetooth settings: the shared
    // bodies of Instrument/WirelessOperations.h (HalvoDevice4Wireless.cpp).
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
    void GetWLANPowerControl(VeltoWlanPowerControl* inParam) override;
    void GetWirelessVersion(VeltoVersion* version) override;
    void SendWLANTestData(const VeltoWlanTestData* inData) override;
    // Reads the test data into the first 1024 entries of outData->data.
    void RecvWLANTestData(VeltoWlanTestData* outData) override;
    void SetWLANRssi() override;
    void GetWLANRssi(int32_t* outRssi) override;
    // outMemo (80 bytes) is written up to byte 26 for an entry number.
    void GetWLANLog(int32_t inNum, VeltoWlanLog* outLog, VeltoWlanLogMemo* outMemo) override;
    void SetBluetoothForInstrument(const VeltoBluetoothInfo* inInfo) override;
    void GetBluetoothForInstrument(VeltoBluetoothInfo* outInfo) override;
    void SetBluetoothForPrinter(const VeltoBluetoothInfo* inInfo) override;
    void GetBluetoothForPrinter(VeltoBluetoothInfo* outInfo) override;
    void SetBluetoothForScanner(const VeltoBluetoothInfo* inInfo) override;
    void GetBluetoothForScanner(VeltoBluetoothInfo* outInfo) override;

private:
    // The binding of the shared protocol-4 bodies.
    struct Protocol4;
    // The binding of the shared wireless LAN and Bluetooth bodies.
    struct Wireless;
};
