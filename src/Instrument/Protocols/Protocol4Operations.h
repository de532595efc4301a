// The disconnect, wake-on-communication, operation-mode and shutdown
// operations of the protocol-4 device classes, written once for every
// family whose commands follow the shared layouts of
// Sensor/Layouts/RemotePowerLayout.h ("COMS" 1 and 5, "DEVG"/"DEVS" 23,
// "DEVS" 25).  A device class binds them with a small binding type of its
// own and forwards its overrides (the macros of Instrument/
// Protocol4OperationList.h write both; spelled out):
//
//   struct HalvoDevice4::Protocol4 {
//       using Device = HalvoDevice4;
//       using COMS_1 = Halvo_4_COMS_1;  using COMS_5 = Halvo_4_COMS_5;
//       using DEVG_23 = Halvo_4_DEVG_23; using DEVS_23 = Halvo_4_DEVS_23;
//       using DEVS_25 = Halvo_4_DEVS_25;
//       static constexpr const char* kUnit = "Instrument/HalvoDevice";
//       static constexpr const char* kDisconnect = "HalvoDevice4::Disconnect";
//       // the device's untraced send path (its family's offline work)
//       template <class C> static void Send(Device& d, C& c, int timeoutMs);
//   };
//   void HalvoDevice4::Disconnect() { protocol4::Disconnect<Protocol4>(*this); }
//
// No operation passes a command to a trace printer; the only log lines are
// the two of Disconnect.  Every check runs before the first command.
#pragma once

#include <cstdint>

#include "Instrument/VeltoDevice.h"
#include "Logging/Logger.h"

namespace protocol4 {

// The function code of the wireless module, which protocol 4 adds to the
// function table: true with the device's function number for it in
// *outFuncId; false for any other code (the caller's base class translates
// those).
inline constexpr int kWirelessFunctionCode = 1559;
inline bool ConvertWirelessFunctionCode(int inCode, std::uint16_t funcId, std::uint16_t* outFuncId) {
    if (inCode != kWirelessFunctionCode) return false;
    *outFuncId = funcId;
    return true;
}

// The remote-mode command of a disconnect waits this long for its reply.
inline constexpr int kRemoteOffTimeoutMs = 2000;

// Wake on communication: interface 0 and 1 travel as they stand.
inline std::uint16_t WakeOnToInstrument(int value) {
    ThrowUnsupportedValueIf(value != 0 && value != 1);
    return static_cast<std::uint16_t>(value);
}
inline int WakeOnToInterface(std::uint16_t code) {
    if (code > 1) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    return code;
}

// Ends remote mode (2000 ms time-out), then sends the shutdown order only
// when the device's virtual GetWakeOnCommunication reads 1 and the device's
// ShutdownEnable is 1.  A failure ends the sequence: no shutdown.
template <class B>
void Disconnect(typename B::Device& device) {
    LogPrint("SDK", LOG_DEBUG, B::kUnit, __LINE__, B::kDisconnect, "disconnect.");
    typename B::COMS_1 remote;
    remote.RemoteMode->value = 0;
    B::Send(device, remote, kRemoteOffTimeoutMs);
    int wakeOn = 0;
    device.GetWakeOnCommunication(&wakeOn);
    if (wakeOn != 1 || device.ShutdownEnable != 1) return;
    LogPrint("SDK", LOG_INFO, B::kUnit, __LINE__, B::kDisconnect, "Shutdown");
    typename B::DEVS_25 shutdown;
    B::Send(device, shutdown, -1);
}

// 0 or 1; any other value -9953, nothing sent.
template <class B>
void SetWakeOnCommunication(typename B::Device& device, int inEnable) {
    typename B::DEVS_23 command;
    command.WakeOnModeOnOff->value = WakeOnToInstrument(inEnable);
    B::Send(device, command, -1);
}

// A code other than 0 and 1 from the instrument: -9952, nothing written.
template <class B>
void GetWakeOnCommunication(typename B::Device& device, int* outEnable) {
    ThrowInvalidArgumentIf(outEnable == nullptr);
    typename B::DEVG_23 command;
    B::Send(device, command, -1);
    *outEnable = WakeOnToInterface(command.WakeOnModeOnOff->value);
}

// Mode 1 travels as 0, every other mode as 1; then the screen direction
// follows the mode (AdjustScreenDirectionForOperationMode of the device:
// turned away from 1 for a mode other than 1, restored for mode 1).  A
// failed command skips the adjustment.
template <class B>
void SetOperationMode(typename B::Device& device, int inMode) {
    typename B::COMS_5 command;
    command.OperationMode->value = inMode == 1 ? 0 : 1;
    B::Send(device, command, -1);
    device.AdjustScreenDirectionForOperationMode(inMode != 1 ? 1 : 0);
}

// The screen-direction step of an operation-mode change, for a device
// class whose own AdjustScreenDirectionForOperationMode forwards here with
// its own flag: instrument value 1 turns a direction of 1 to 0 and sets
// `turned`; 0 turns it back to 1 when `turned` is set (and clears it).
// Every failure of the direction calls is dropped.
void AdjustScreenDirection(VeltoDevice& device, bool& turned, int value);

// The device's ShutdownEnable: 0 or 1 (else -9953, nothing stored); nothing
// is sent.
void SetShutdownEnable(VeltoDevice& device, int inEnable);
void GetShutdownEnable(const VeltoDevice& device, int* outEnable);

// The same two over a binding type, so that every protocol-4 operation is
// reached as protocol4::Name<Binding> (Instrument/Protocols/Protocol4OperationList.h).
template <class B>
void SetShutdownEnable(typename B::Device& device, int inEnable) {
    SetShutdownEnable(static_cast<VeltoDevice&>(device), inEnable);
}
template <class B>
void GetShutdownEnable(const typename B::Device& device, int* outEnable) {
    GetShutdownEnable(static_cast<const VeltoDevice&>(device), outEnable);
}

}  // namespace protocol4
