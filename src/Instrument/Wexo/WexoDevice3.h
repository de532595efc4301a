// The multi-angle device class of protocol version 3 and later: WexoDevice2
// with the disconnect that can switch the instrument off, wake on
// communication, the operation mode as its own command, the shutdown switch,
// the wireless LAN and Bluetooth settings of the instrument and its printer,
// and its own default map.  The scanner operations stay unsupported.  Its
// capability changes are data on its device-class row (CapabilityChanges::C).
//
// The operations are the shared bodies of Instrument/Protocol4Operations.h
// and Instrument/WirelessOperations.h bound to the Wexo_3_ commands.  Every
// protocol-3 command goes out through PerformUntraced: no trace lines, the
// link's default time-out unless the body names one, offline the pending
// injected error and the command's WexoOffline work (Offline/Wexo/
// Wexo3OfflineHandlers.h).  The operations inherited from WexoDevice2 keep
// their senders and traces.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Wexo/WexoDevice2.h"
#include "Offline/Wexo/Wexo3OfflineHandlers.h"
#include "Sensor/Wexo/Wexo3Commands.h"

class WexoDevice3 : public WexoDevice2 {
public:
    WexoDevice3(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    void Disconnect() override;
    void SetWakeOnCommunication(int inEnable) override;
    void GetWakeOnCommunication(int* outEnable) override;
    // Mode 1 travels as 0, every other mode as 1; then the screen direction
    // follows it (AdjustScreenDirectionForOperationMode).
    void SetOperationMode(int inMode) override;
    void SetShutdownEnable(int inEnable) override;
    void GetShutdownEnable(int* outEnable) override;
    void BuildOfflineMap() override;

    // Instrument value 1 turns a screen direction of 1 to 0 and remembers
    // it on this device; 0 turns a remembered one back.  Failures of the
    // direction calls are dropped.
    void AdjustScreenDirectionForOperationMode(int value);

    // Wireless LAN settings and diagnostics, Bluetooth settings of the
    // instrument and its printer (WexoDevice3Wireless.cpp).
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
    // Mode 0 sends the test data; every other mode sends nothing.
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

private:
    // The bindings of the shared bodies.
    struct Protocol4;
    struct Wireless;

    // The send path of every protocol-3 command.
    template <class Command>
    void PerformUntraced(Command& command, int timeoutMs) {
        SendCommandUntraced(command, timeoutMs, [this, &command](InstrumentCommand&) {
            OfflineContext context{OfflineMap, Simulator};
            WexoOffline(context, command);
        });
    }

    // Set while an operation-mode change has turned this device's screen
    // direction from 1 to 0, until the next change to instrument value 0.
    bool screenDirectionTurned_ = false;
};
