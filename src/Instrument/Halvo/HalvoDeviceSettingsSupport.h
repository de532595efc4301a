// Code tables shared by the HalvoDevice units: the interface's values and
// the instrument's codes of the settings several units read or write.  A
// code without a row is unexpected (-9952), a value without one unsupported
// (-9953).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/ValueMap.h"
#include "VeltoSDK.h"

namespace halvo_codes {

using CodeTable = ValueMap<std::int32_t, std::int32_t>;

inline const CodeTable kSameOffOn{
    {0, 0},
    {1, 1},
};
inline const CodeTable kMeasModes{
    {0, 0},
    {1, 1},
    {2, 2},
};
inline const CodeTable kMeasAreas{
    {0, 0},
    {1, 1},
};
inline const CodeTable kObservers{
    {0, 0},
    {1, 1},
};
// The first display condition counts the interface's illuminants 1 to 14
// from 0; the second keeps the codes 0 to 14 as they are.
inline const CodeTable kIlluminants1{
    {1, 0},
    {2, 1},
    {3, 2},
    {4, 3},
    {5, 4},
    {6, 5},
    {7, 6},
    {8, 7},
    {9, 8},
    {10, 9},
    {11, 10},
    {12, 11},
    {13, 12},
    {14, 13},
};
inline const CodeTable kIlluminants2{
    {0, 0},
    {1, 1},
    {2, 2},
    {3, 3},
    {4, 4},
    {5, 5},
    {6, 6},
    {7, 7},
    {8, 8},
    {9, 9},
    {10, 10},
    {11, 11},
    {12, 12},
    {13, 13},
    {14, 14},
};

}  // namespace halvo_codes

// A group name longer than 30 characters (no zero within its first 31).
inline bool NameTooLong(const VeltoGroupName& name) { return ::strnlen(name.name, 31) > 30; }
// The 50 group names of a whole-list write: a null list or any name longer
// than 30 characters is refused (-9992) before anything is sent.
inline void CheckGroupNames(const VeltoGroupName* names) {
    if (names == nullptr) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    for (std::int32_t g = 0; g < 50; ++g)
        if (NameTooLong(names[g])) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
}

// Defines the Set and Get operation of one row of a value-setting list of a
// device class whose commands carry the class prefix:
//   X(name, set command, its checked setter, get command, its field, code table or nullptr)
#define HALVO_DEFINE_VALUE_SETTING(DEVICE, PREFIX, NAME, SET, SETTER, GET, FIELD, CODES) \
    void DEVICE::Set##NAME(std::int32_t in) {                                             \
        SetSetting(&DEVICE::Perform_##SET, &InstrumentCommand::SETTER, in, CODES);        \
    }                                                                                     \
    void DEVICE::Get##NAME(std::int32_t* out) {                                           \
        GetSetting(&DEVICE::Perform_##GET, &PREFIX##GET::FIELD, out, CODES);              \
    }
#define HALVO1_DEFINE_VALUE_SETTING(...) HALVO_DEFINE_VALUE_SETTING(HalvoDevice, Halvo_1_, __VA_ARGS__)
#define HALVO2_DEFINE_VALUE_SETTING(...) HALVO_DEFINE_VALUE_SETTING(HalvoDevice2, Halvo_2_, __VA_ARGS__)
#define HALVO3_DEFINE_VALUE_SETTING(...) HALVO_DEFINE_VALUE_SETTING(HalvoDevice3, Halvo_3_, __VA_ARGS__)

// ------------------------------------ password and function enable
// The pairs of the device classes that hold an administrator password and
// per-function enable switches, over their named senders.

// Up to eight characters "0" to "9", ended by a zero byte when shorter;
// the instrument holds eight digit values, the missing ones 0.  Another
// character among the first eight: -9992, nothing sent.  The digits reach
// no log line (the commands carry the secret mark).
template <class Device, class SetCommand>
void SendAdminPassword(Device& device, void (Device::*send)(SetCommand&), const VeltoPassword* pass) {
    if (pass == nullptr) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    std::vector<double> digits(8, 0);
    for (std::size_t i = 0; i < digits.size() && pass->password[i] != 0; ++i) {
        const char c = pass->password[i];
        if (c < '0' || c > '9') throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
        digits[i] = c - '0';
    }
    SetCommand command;
    command.SetParamArray0_0To9(digits);
    (device.*send)(command);
}
// Exactly eight characters, one per received value, the missing ones zero
// bytes; a value above 9 has no character: -9952, the record unchanged.
template <class Device, class GetCommand>
void ReadAdminPassword(Device& device, void (Device::*send)(GetCommand&), VeltoPassword* pass) {
    if (pass == nullptr) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    GetCommand command;
    (device.*send)(command);
    char text[8] = {};
    const auto& values = command.password->values;
    for (std::size_t i = 0; i < sizeof text && i < values.size(); ++i) {
        if (values[i] > 9) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
        text[i] = static_cast<char>('0' + values[i]);
    }
    std::memcpy(pass->password, text, sizeof text);
}

// The function code goes to the instrument as it is (0..32767 on its full
// value, -9992); the enable value 0 or 1 (-9953) is checked first.
template <class Device, class SetCommand>
void SendFunctionEnable(Device& device, void (Device::*send)(SetCommand&), std::int32_t id, std::int32_t enable) {
    const std::int32_t code = halvo_codes::kSameOffOn.ToInstrument(enable);
    SetCommand command;
    command.SetParam0_0To32767(id);
    command.SetParam1_0To1(code);
    (device.*send)(command);
}
template <class Device, class GetCommand>
void ReadFunctionEnable(Device& device, void (Device::*send)(GetCommand&), std::int32_t id, std::int32_t* out) {
    if (out == nullptr) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    GetCommand command;
    command.SetParam0_0To32767(id);
    (device.*send)(command);
    *out = halvo_codes::kSameOffOn.ToInterface(command.FuncEnable->value);
}

// ------------------------------------------------------- automatic target
// The switch (0 or 1, -9953) and the threshold (0.01 to 9.99, -9992) go
// into their two commands before the first is sent, so a refused call
// sends nothing.
template <class Device, class OnCommand, class ThresholdCommand>
void SendAutoTarget(Device& device, void (Device::*sendOn)(OnCommand&),
                    void (Device::*sendThreshold)(ThresholdCommand&), std::int32_t enable, float threshold) {
    OnCommand on;
    on.AutoTarget->value = static_cast<std::uint16_t>(halvo_codes::kSameOffOn.ToInstrument(enable));
    ThresholdCommand limit;
    limit.SetParam0_0p01To9p99(threshold);
    (device.*sendOn)(on);
    (device.*sendThreshold)(limit);
}
template <class Device, class OnCommand, class ThresholdCommand>
void ReadAutoTarget(Device& device, void (Device::*readOn)(OnCommand&),
                    void (Device::*readThreshold)(ThresholdCommand&), std::int32_t* enable, float* threshold) {
    if (enable == nullptr || threshold == nullptr) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    OnCommand on;
    (device.*readOn)(on);
    *enable = halvo_codes::kSameOffOn.ToInterface(on.AutoTarget->value);
    ThresholdCommand limit;
    (device.*readThreshold)(limit);
    *threshold = limit.AutoTargetThreshold->value;
}

// ------------------------------------------------------ diagnosis record
// The read (MTRG_10) and write (MTRS_10) commands of every protocol version
// carry Year .. Second (fields 0 to 5), the three results (6 to 8) and the
// record's identifier.

// The result field addressed by an interface id (0 to 2), of a read or a
// write command.
template <class Command>
std::uint8_t& DiagnosisResult(Command& c, int id) {
    switch (id) {
    case 0: return c.Repeatability->value;
    case 1: return c.Reproducibility->value;
    default: return c.LightSource->value;
    }
}
// The three results of a record read into the write command, each checked
// by its field's range 0..resultMax (-9992 for a code outside it).
template <class Read, class Write>
void CopyDiagnosisResults(const Read& read, Write& write, double resultMax) {
    for (int id = 0; id < 3; ++id)
        write.SetCheckedScalar(6 + static_cast<std::size_t>(id), DiagnosisResult(read, id), 0, resultMax);
}
// The date of a record read into the write command: the year as read, the
// rest through their setters (-9992 for a value outside its range).
template <class Read, class Write>
void CopyDiagnosisDate(const Read& read, Write& write) {
    write.Year->value = read.Year->value;
    write.SetParam1_1To12(read.Month->value);
    write.SetParam2_1To31(read.Date->value);
    write.SetParam3_0To23(read.Hour->value);
    write.SetParam4_0To59(read.Minute->value);
    write.SetParam5_0To59(read.Second->value);
}
