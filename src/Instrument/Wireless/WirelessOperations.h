// The wireless LAN settings, wireless LAN diagnostics and Bluetooth
// operations of the wireless generation's device classes, written once for
// every family whose commands follow the shared layouts of
// Sensor/Layouts/WirelessLanLayout.h and Sensor/Layouts/BluetoothLayout.h.
// A device class binds them with a small binding type of its own and
// forwards its overrides (the macros of Instrument/Protocols/Protocol4OperationList.h
// write both; spelled out):
//
//   struct HalvoDevice4::Wireless {
//       using Device = HalvoDevice4;
//       VELTO_WIRELESS_COMMANDS(Halvo_4_)   // LANG_0 = Halvo_4_LANG_0, ...
//       // (or only the groups the family has: VELTO_WIRELESS_LAN_COMMANDS, ...)
//       // the device's untraced send path (its family's offline work)
//       template <class C> static void Send(Device& d, C& c, int timeoutMs);
//   };
//   void HalvoDevice4::SetWireless(int32_t inMode) { wireless::SetWireless<Wireless>(*this, inMode); }
//
// The Bluetooth readers go through VeltoDevice::Perform_BLTG_0 to _4.
//
// Checks, all before the first command is sent: a null record -9992; an
// interface value without an instrument code -9953; a PIN, address, pass key
// or SSID that breaks its rule -9953; a number outside its field's declared
// range -9992, taken whole (never narrowed first).  Texts go out as their
// characters up to the terminator and zeros after them.  Nothing here logs:
// no PIN, pass key or SSID reaches a log line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Operations/ValueMap.h"
#include "Instrument/VeltoDevice.h"

// The binding's command names for a family's class prefix, by group: the
// wireless LAN settings and diagnostics, the test-value command of the
// diagnostics, the Bluetooth settings of the instrument and its printer, and
// those of its scanner.  A family binds the groups its instrument has (the
// bodies of a missing group are not instantiated); VELTO_WIRELESS_COMMANDS
// binds them all.
#define VELTO_WIRELESS_LAN_COMMANDS(PREFIX)                                                    \
    using LANG_0 = PREFIX##LANG_0;                                                             \
    using LANS_0 = PREFIX##LANS_0;                                                             \
    using LANG_1 = PREFIX##LANG_1;                                                             \
    using LANS_1 = PREFIX##LANS_1;                                                             \
    using LANG_2 = PREFIX##LANG_2;                                                             \
    using LANS_2 = PREFIX##LANS_2;                                                             \
    using LANG_3 = PREFIX##LANG_3;                                                             \
    using LANS_3 = PREFIX##LANS_3;                                                             \
    using LANG_4 = PREFIX##LANG_4;                                                             \
    using LANS_4 = PREFIX##LANS_4;                                                             \
    using LANG_5 = PREFIX##LANG_5;                                                             \
    using LANS_5 = PREFIX##LANS_5;                                                             \
    using LANG_6 = PREFIX##LANG_6;                                                             \
    using LANG_7 = PREFIX##LANG_7;                                                             \
    using LANS_7 = PREFIX##LANS_7;                                                             \
    using lans_0 = PREFIX##lans_0;                                                             \
    using lang_0 = PREFIX##lang_0;                                                             \
    using lans_2 = PREFIX##lans_2;                                                             \
    using lang_2 = PREFIX##lang_2;                                                             \
    using lang_4 = PREFIX##lang_4;                                                             \
    using lang_5 = PREFIX##lang_5;
#define VELTO_WIRELESS_TEST_VALUE_COMMAND(PREFIX) using dset_18 = PREFIX##dset_18;
#define VELTO_BLUETOOTH_PRINTER_COMMANDS(PREFIX)                                               \
    using BLTG_0 = PREFIX##BLTG_0;                                                             \
    using BLTS_0 = PREFIX##BLTS_0;                                                             \
    using BLTG_1 = PREFIX##BLTG_1;                                                             \
    using BLTS_1 = PREFIX##BLTS_1;                                                             \
    using BLTG_2 = PREFIX##BLTG_2;                                                             \
    using BLTS_2 = PREFIX##BLTS_2;
#define VELTO_BLUETOOTH_SCANNER_COMMANDS(PREFIX)                                               \
    using BLTG_3 = PREFIX##BLTG_3;                                                             \
    using BLTS_3 = PREFIX##BLTS_3;                                                             \
    using BLTG_4 = PREFIX##BLTG_4;                                                             \
    using BLTS_4 = PREFIX##BLTS_4;
#define VELTO_WIRELESS_COMMANDS(PREFIX)        \
    VELTO_WIRELESS_LAN_COMMANDS(PREFIX)        \
    VELTO_WIRELESS_TEST_VALUE_COMMAND(PREFIX)  \
    VELTO_BLUETOOTH_PRINTER_COMMANDS(PREFIX)   \
    VELTO_BLUETOOTH_SCANNER_COMMANDS(PREFIX)

namespace wireless {

// SetWireless waits this long for the reply of its mode change.
inline constexpr int kSetWirelessTimeoutMs = 35000;
// The test-data block of the diagnostics.
inline constexpr std::size_t kTestDataBytes = 1024;

// ---- value tables (interface value -> instrument code).
using CodeTable = ValueMap<std::int32_t, std::uint8_t>;
extern const CodeTable kWirelessModes;            // LanEnable 0..6; unknown code -9952
extern const CodeTable kAdHocSecurityTypes;       // SecurityTypeA 0, 1; unknown code -9953
extern const CodeTable kHighThroughputFunctions;  // 0, 1; unknown code -9953
extern const CodeTable kDhcpModes;                // 0, 1; unknown code -9952
extern const CodeTable kInfraSecurityTypes;       // SecurityTypeI 0..2; unknown code -9953
// An instrument code back to its value; `error` when the table has none.
std::int32_t ToInterfaceOr(const CodeTable& table, std::int64_t code, int error);

// ---- text rules (-9953 when broken).
// A PIN: 4 to 8 decimal digits before the first zero byte of the field.
void CheckPin(const char* pin, std::size_t fieldSize);
// An address: exactly 12 hexadecimal digits before a zero byte of the
// field; returns the 12 bytes with "a" to "f" in upper case.
std::vector<std::uint8_t> CheckedAddress(const char* address, std::size_t fieldSize);
// A pass key (8 to 63) or SSID (1 to 32): its characters before the first
// zero byte (within the field) are 0x20 to 0x7E but for '"' and ','.
void CheckText(const char* text, std::size_t fieldSize, std::size_t minLength, std::size_t maxLength);
// A beacon interval: 100 to 1000 in steps of 100.
void CheckBeaconInterval(std::int64_t interval);

// ---- field access.
// The field at position index of a command of the shared layouts (the
// fields whose names the families choose); -9992 for another kind.
template <class Field>
Field& FieldAt(InstrumentCommand& command, std::size_t index) {
    auto* field = dynamic_cast<Field*>(&command.ParamAt(index));
    if (field == nullptr) throw VeltoSensorCommandArgumentException();
    return *field;
}
// Stores a whole value that lies in the field's declared range (or, for a
// field without one, in its type's range); else -9992, the field unchanged.
template <class T>
void SetWhole(Param_t<T>& field, std::int64_t value) {
    const SimRange& range = field.Range();
    const double lo = range.set ? range.min : static_cast<double>(std::numeric_limits<T>::min());
    const double hi = range.set ? range.max : static_cast<double>(std::numeric_limits<T>::max());
    const double v = static_cast<double>(value);
    if (!(v >= lo && v <= hi)) throw VeltoSensorCommandArgumentException();
    field.value = static_cast<T>(value);
}
// The four parts of an address, each whole within the field's range (0 to
// 255); else -9992, the field unchanged.
void SetAddress(ParamArray_t<std::uint16_t>& field, const std::int32_t* parts);
// A received text into the start of an interface array: the field's bytes,
// at most `count`; the array's other bytes keep their values.
inline void CopyText(const Param_ucharstr& field, char* out, std::size_t count) { CopyBytes(field.bytes, out, count); }

// =============================================================== settings

template <class B>
void SetWireless(typename B::Device& device, std::int32_t inMode) {
    typename B::LANS_0 command;
    SetWhole(*command.LanEnable, kWirelessModes.ToInstrument(inMode));
    B::Send(device, command, kSetWirelessTimeoutMs);
}

template <class B>
void GetWireless(typename B::Device& device, std::int32_t* outMode) {
    ThrowInvalidArgumentIf(outMode == nullptr);
    typename B::LANG_0 command;
    B::Send(device, command, -1);
    *outMode = kWirelessModes.ToInterface(command.LanEnable->value);
}

template <class B>
void SetWLANPort(typename B::Device& device, std::int32_t inNum) {
    typename B::LANS_1 command;
    SetWhole(*command.LanPort, inNum);
    B::Send(device, command, -1);
}

template <class B>
void GetWLANPort(typename B::Device& device, std::int32_t* outNum) {
    ThrowInvalidArgumentIf(outNum == nullptr);
    typename B::LANG_1 command;
    B::Send(device, command, -1);
    *outNum = command.LanPort->value;
}

template <class B>
void SetWLANInfoForAdHoc(typename B::Device& device, const VeltoWlanAdHocInfo* inInfo) {
    ThrowInvalidArgumentIf(inInfo == nullptr);
    const std::uint8_t security = kAdHocSecurityTypes.ToInstrument(inInfo->SecurityType);
    CheckText(inInfo->PassKey, sizeof inInfo->PassKey, 8, 63);
    typename B::LANS_2 command;
    SetAddress(*command.IpAddress, inInfo->IpAddress);
    SetAddress(*command.SubnetMask, inInfo->SubnetMask);
    SetWhole(*command.SecurityTypeA, security);
    command.Passkey->bytes = CharArrayToVector63(inInfo->PassKey);
    B::Send(device, command, -1);
}

template <class B>
void GetWLANInfoForAdHoc(typename B::Device& device, VeltoWlanAdHocInfo* outInfo) {
    ThrowInvalidArgumentIf(outInfo == nullptr);
    typename B::LANG_2 command;
    B::Send(device, command, -1);
    UShortVectorToIntArray4(command.IpAddress->values, outInfo->IpAddress);
    UShortVectorToIntArray4(command.SubnetMask->values, outInfo->SubnetMask);
    outInfo->SecurityType = ToInterfaceOr(kAdHocSecurityTypes, command.SecurityTypeA->value,
                                          VELTO_ERROR_UNSUPPORTED_VALUE);
    CopyText(*command.Passkey, outInfo->PassKey, 63);
}

template <class B>
void SetWLANInfoPlusForAdHoc(typename B::Device& device, const VeltoWlanAdHocPlusInfo* inInfo) {
    ThrowInvalidArgumentIf(inInfo == nullptr);
    CheckBeaconInterval(inInfo->BeaconInterval);
    CheckText(inInfo->Ssid, sizeof inInfo->Ssid, 1, 32);
    const std::uint8_t function = kHighThroughputFunctions.ToInstrument(inInfo->HighThroughputFunction);
    typename B::LANS_3 command;
    SetWhole(*command.ControlChannel, inInfo->OperationCh);
    SetWhole(*command.BeaconInterval, inInfo->BeaconInterval);
    SetWhole(*command.DTIMperiod, inInfo->DtimPeriod);
    command.Ssid->bytes = CharArrayToVector32(inInfo->Ssid);
    SetWhole(*command.HighThroughputFunction, function);
    B::Send(device, command, -1);
}

template <class B>
void GetWLANInfoPlusForAdHoc(typename B::Device& device, VeltoWlanAdHocPlusInfo* outInfo) {
    ThrowInvalidArgumentIf(outInfo == nullptr);
    typename B::LANG_3 command;
    B::Send(device, command, -1);
    outInfo->OperationCh = command.ControlChannel->value;
    outInfo->BeaconInterval = command.BeaconInterval->value;
    outInfo->DtimPeriod = command.DTIMperiod->value;
    CopyText(*command.Ssid, outInfo->Ssid, 32);
    outInfo->HighThroughputFunction = ToInterfaceOr(kHighThroughputFunctions, command.HighThroughputFunction->value,
                                                    VELTO_ERROR_UNSUPPORTED_VALUE);
}

// The setting number (1 to 4) is field 0 of both infrastructure commands.
template <class B>
void SetWLANInfoForInfrastructure(typename B::Device& device, std::int32_t inNum, const VeltoWlanInfraInfo* inInfo) {
    ThrowInvalidArgumentIf(inInfo == nullptr);
    const std::uint8_t dhcp = kDhcpModes.ToInstrument(inInfo->DHCP);
    const std::uint8_t security = kInfraSecurityTypes.ToInstrument(inInfo->SecurityType);
    CheckText(inInfo->PassKey, sizeof inInfo->PassKey, 8, 63);
    CheckText(inInfo->Ssid, sizeof inInfo->Ssid, 1, 32);
    typename B::LANS_4 command;
    SetWhole(FieldAt<Param_t<std::uint8_t>>(command, 0), inNum);
    SetWhole(*command.DHCP, dhcp);
    SetWhole(*command.SecurityTypeI, security);
    SetAddress(*command.IpAddress, inInfo->IpAddress);
    SetAddress(*command.SubnetMask, inInfo->SubnetMask);
    SetAddress(*command.DefaultGateway, inInfo->DefaultGateway);
    command.Ssid->bytes = CharArrayToVector32(inInfo->Ssid);
    command.Passkey->bytes = CharArrayToVector63(inInfo->PassKey);
    B::Send(device, command, -1);
}

template <class B>
void GetWLANInfoForInfrastructure(typename B::Device& device, std::int32_t inNum, VeltoWlanInfraInfo* outInfo) {
    ThrowInvalidArgumentIf(outInfo == nullptr);
    typename B::LANG_4 command;
    SetWhole(FieldAt<Param_t<std::uint8_t>>(command, 0), inNum);
    B::Send(device, command, -1);
    outInfo->DHCP = kDhcpModes.ToInterface(command.DHCP->value);
    outInfo->SecurityType = ToInterfaceOr(kInfraSecurityTypes, command.SecurityTypeI->value,
                                          VELTO_ERROR_UNSUPPORTED_VALUE);
    UShortVectorToIntArray4(command.IpAddress->values, outInfo->IpAddress);
    UShortVectorToIntArray4(command.SubnetMask->values, outInfo->SubnetMask);
    UShortVectorToIntArray4(command.DefaultGateway->values, outInfo->DefaultGateway);
    CopyText(*command.Ssid, outInfo->Ssid, 32);
    CopyText(*command.Passkey, outInfo->PassKey, 63);
}

// group: 2.4 GHz power level, 5 GHz power level, transmission rate (LANS_5),
// Bluetooth power level (LANS_7).  All four are checked before LANS_5 goes.
template <class B>
void SetWLANPowerControl(typename B::Device& device, const VeltoWlanPowerControl* inParam) {
    ThrowInvalidArgumentIf(inParam == nullptr);
    typename B::LANS_5 power;
    SetWhole(*power.PowerLevel2GHz, inParam->group[0]);
    SetWhole(*power.PowerLevel5GHz, inParam->group[1]);
    SetWhole(*power.TransRate, inParam->group[2]);
    typename B::LANS_7 bluetooth;
    SetWhole(*bluetooth.BluetoothPowerLevel, inParam->group[3]);
    B::Send(device, power, -1);
    B::Send(device, bluetooth, -1);
}

template <class B>
void GetWLANPowerControl(typename B::Device& device, VeltoWlanPowerControl* outParam) {
    ThrowInvalidArgumentIf(outParam == nullptr);
    typename B::LANG_5 power;
    B::Send(device, power, -1);
    outParam->group[0] = power.PowerLevel2GHz->value;
    outParam->group[1] = power.PowerLevel5GHz->value;
    outParam->group[2] = power.TransRate->value;
    typename B::LANG_7 bluetooth;
    B::Send(device, bluetooth, -1);
    outParam->group[3] = bluetooth.BluetoothPowerLevel->value;
}

template <class B>
void GetWirelessVersion(typename B::Device& device, VeltoVersion* version) {
    ThrowInvalidArgumentIf(version == nullptr);
    typename B::LANG_6 command;
    B::Send(device, command, -1);
    version->major = command.DeviceVerMajor->value;
    version->minor = command.DeviceVerMinor->value;
    version->free = command.DeviceVerFree->value;
}

// ============================================================ diagnostics

// mode 0: the low bytes of the first 1024 entries of data as test data;
// mode 1: value as the test value (-1000 to 1000) where the binding has the
// test-value command (dset_18); any other mode: nothing.
// The test-value field of a dset_18 class (the Jekra layout names it
// WlanTestValue).
template <class Command> auto& TestValueField(Command& command) {
    if constexpr (requires { command.WlanTestValue; })
        return *command.WlanTestValue;
    else
        return *command.TestValue;
}

template <class B>
void SendWLANTestData(typename B::Device& device, const VeltoWlanTestData* inData) {
    ThrowInvalidArgumentIf(inData == nullptr);
    if (inData->mode == 0) {
        typename B::lans_0 command;
        for (std::size_t i = 0; i < kTestDataBytes; ++i)
            command.TestData->bytes[i] = static_cast<std::uint8_t>(inData->data[i]);
        B::Send(device, command, -1);
    } else if constexpr (requires { typename B::dset_18; }) {
        if (inData->mode == 1) {
            typename B::dset_18 command;
            SetWhole(TestValueField(command), inData->value);
            B::Send(device, command, -1);
        }
    }
}

// mode (0 to 255) selects the test data; its 1024 bytes go to the first
// 1024 entries of data, nothing else of the record is written.
template <class B>
void RecvWLANTestData(typename B::Device& device, VeltoWlanTestData* outData) {
    ThrowInvalidArgumentIf(outData == nullptr);
    typename B::lang_0 command;
    SetWhole(FieldAt<Param_t<std::uint16_t>>(command, 0), outData->mode);
    B::Send(device, command, -1);
    for (std::size_t i = 0; i < kTestDataBytes; ++i) outData->data[i] = command.TestData->bytes[i];
}

template <class B>
void SetWLANRssi(typename B::Device& device) {
    typename B::lans_2 command;
    B::Send(device, command, -1);
}

template <class B>
void GetWLANRssi(typename B::Device& device, std::int32_t* outRssi) {
    ThrowInvalidArgumentIf(outRssi == nullptr);
    typename B::lang_2 command;
    B::Send(device, command, -1);
    *outRssi = command.Rssi->value;
}

// inNum -1: the entry count into value[0] (outMemo not used, may be null).
// inNum 0 to 9: that entry, value[1] to value[4] and the two byte blocks
// into text1 (6 bytes) and text2 (11 bytes) of outMemo (80 bytes).
template <class B>
void GetWLANLog(typename B::Device& device, std::int32_t inNum, VeltoWlanLog* outLog, VeltoWlanLogMemo* outMemo) {
    ThrowInvalidArgumentIf(outLog == nullptr);
    if (inNum == -1) {
        typename B::lang_4 count;
        B::Send(device, count, -1);
        outLog->value[0] = FieldAt<Param_t<std::uint8_t>>(count, 0).value;
        return;
    }
    ThrowInvalidArgumentIf(outMemo == nullptr);
    typename B::lang_5 entry;
    SetWhole(FieldAt<Param_t<std::uint8_t>>(entry, 0), inNum);
    B::Send(device, entry, -1);
    CopyBytes(FieldAt<ParamArray_t<std::uint8_t>>(entry, 4).values, outMemo->text1, sizeof outMemo->text1);
    outLog->value[1] = FieldAt<Param_t<std::uint16_t>>(entry, 1).value;
    outLog->value[2] = FieldAt<Param_t<std::uint8_t>>(entry, 2).value;
    outLog->value[3] = FieldAt<Param_t<std::uint8_t>>(entry, 3).value;
    outLog->value[4] = FieldAt<Param_t<std::uint8_t>>(entry, 5).value;
    CopyBytes(FieldAt<ParamArray_t<std::uint8_t>>(entry, 6).values, outMemo->text2, sizeof outMemo->text2);
}

// ============================================================== Bluetooth
// Each command carries one byte string (its field 0): a PIN of 8 bytes or
// an address of 12.

namespace detail {
inline std::vector<std::uint8_t>& BytesOf(InstrumentCommand& command) {
    return FieldAt<Param_ucharstr>(command, 0).bytes;
}
// The PIN rule, then (for a partner) the address rule; both commands are
// filled before the first goes.
template <class B, class AddressCommand, class PinCommand>
void SetPartner(typename B::Device& device, const VeltoBluetoothInfo* inInfo) {
    ThrowInvalidArgumentIf(inInfo == nullptr);
    const VeltoBluetoothInfo info = *inInfo;
    CheckPin(info.pin, sizeof info.pin);
    AddressCommand address;
    BytesOf(address) = CheckedAddress(info.addr, sizeof info.addr);
    PinCommand pin;
    BytesOf(pin) = UCharArrayToVector8(info.pin);
    B::Send(device, address, -1);
    B::Send(device, pin, -1);
}
using BluetoothSender = void (VeltoDevice::*)(InstrumentCommand&);
// The 12 address bytes into addr, then the 8 PIN bytes into pin; the last
// byte of each field keeps its value.
template <class AddressCommand, class PinCommand>
void GetPartner(VeltoDevice& device, VeltoBluetoothInfo* outInfo, BluetoothSender sendAddress, BluetoothSender sendPin) {
    ThrowInvalidArgumentIf(outInfo == nullptr);
    AddressCommand address;
    (device.*sendAddress)(address);
    CopyBytes(BytesOf(address), outInfo->addr, 12);
    PinCommand pin;
    (device.*sendPin)(pin);
    CopyBytes(BytesOf(pin), outInfo->pin, 8);
}
}  // namespace detail

// The instrument's own PIN; addr is neither read nor written.
template <class B>
void SetBluetoothForInstrument(typename B::Device& device, const VeltoBluetoothInfo* inInfo) {
    ThrowInvalidArgumentIf(inInfo == nullptr);
    const VeltoBluetoothInfo info = *inInfo;
    CheckPin(info.pin, sizeof info.pin);
    typename B::BLTS_0 command;
    detail::BytesOf(command) = UCharArrayToVector8(info.pin);
    B::Send(device, command, -1);
}

template <class B>
void GetBluetoothForInstrument(typename B::Device& device, VeltoBluetoothInfo* outInfo) {
    ThrowInvalidArgumentIf(outInfo == nullptr);
    typename B::BLTG_0 command;
    device.Perform_BLTG_0(command);
    CopyBytes(detail::BytesOf(command), outInfo->pin, 8);
}

template <class B>
void SetBluetoothForPrinter(typename B::Device& device, const VeltoBluetoothInfo* inInfo) {
    detail::SetPartner<B, typename B::BLTS_1, typename B::BLTS_2>(device, inInfo);
}
template <class B>
void GetBluetoothForPrinter(typename B::Device& device, VeltoBluetoothInfo* outInfo) {
    detail::GetPartner<typename B::BLTG_1, typename B::BLTG_2>(device, outInfo, &VeltoDevice::Perform_BLTG_1,
                                                               &VeltoDevice::Perform_BLTG_2);
}
template <class B>
void SetBluetoothForScanner(typename B::Device& device, const VeltoBluetoothInfo* inInfo) {
    detail::SetPartner<B, typename B::BLTS_3, typename B::BLTS_4>(device, inInfo);
}
template <class B>
void GetBluetoothForScanner(typename B::Device& device, VeltoBluetoothInfo* outInfo) {
    detail::GetPartner<typename B::BLTG_3, typename B::BLTG_4>(device, outInfo, &VeltoDevice::Perform_BLTG_3,
                                                               &VeltoDevice::Perform_BLTG_4);
}

}  // namespace wireless
