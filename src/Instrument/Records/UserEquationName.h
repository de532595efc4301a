// The user colour-difference equations with their two ten-byte names, as
// the protocol-3 devices store them: the formula and class texts travel
// through the device class's own equation operations (UIXS_0 / UIXG_0),
// the index and class names through the family's name commands ("UIXS" /
// "UIXG" 1, fields UserIndexNo, UserIndexName, UserClassName).  One body
// for every device class that binds it with its classes and senders.
#pragma once

#include <cstdint>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "VeltoSDK.h"

namespace user_equation_name {

inline constexpr std::size_t kNameWidth = 10;

// The name bytes of one of the record's 16-byte names: the characters up
// to its terminator, zeros after them; more than ten characters has no
// instrument form (-9953).
template <std::size_t N>
std::vector<std::uint8_t> NameBytes(const char (&name)[N]) {
    ThrowUnsupportedValueIf(FieldTextLength(name) > kNameWidth);
    return CharArrayToVector10(name);
}

// Checks the record and both names before anything is sent, then sends the
// texts (setTexts, whose checks of the number and texts may still refuse
// them, nothing sent) and the names.
template <class NamesSet, class Device, class SetTexts>
void Set(Device& device, int inNum, const VeltoUserEquation* in, SetTexts&& setTexts,
         void (Device::*sendNames)(NamesSet&)) {
    ThrowInvalidArgumentIf(in == nullptr);
    NamesSet names;
    names.UserIndexName->bytes = NameBytes(in->index_name);
    names.UserClassName->bytes = NameBytes(in->class_name);
    setTexts(inNum, in);
    names.SetParam0_0To2(inNum);
    (device.*sendNames)(names);
}

// Reads the texts (getTexts, which checks the number and the record), then
// the names; bytes 10 to 15 of each name stay as the caller left them.
template <class NamesGet, class Device, class GetTexts>
void Get(Device& device, int inNum, VeltoUserEquation* out, GetTexts&& getTexts,
         void (Device::*readNames)(NamesGet&)) {
    getTexts(inNum, out);
    NamesGet names;
    names.SetParam0_0To2(inNum);
    (device.*readNames)(names);
    CopyBytes(names.UserIndexName->bytes, out->index_name, kNameWidth);
    CopyBytes(names.UserClassName->bytes, out->class_name, kNameWidth);
}

}  // namespace user_equation_name
