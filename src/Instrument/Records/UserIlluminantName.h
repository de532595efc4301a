// The user illuminant with its ten-byte name, as the protocol-2 devices of
// the Nerro line and its relatives store it: the 85 values travel through
// the device class's own value operations, the name through the family's
// name commands ("OCNS"/"OCNG" 13, field Name).  One body for every device
// class that binds it with its classes and value operations.
#pragma once

#include <cstdint>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/VeltoDevice.h"

namespace user_illuminant_name {

inline constexpr std::size_t kNameWidth = 10;

// The Name bytes for the record's name: "User" for an empty name; more than
// ten characters before the terminator has no instrument form (-9953);
// otherwise the name padded with zeros after its terminator.
inline std::vector<std::uint8_t> NameBytes(const char (&name)[16]) {
    const std::size_t length = FieldTextLength(name);
    ThrowUnsupportedValueIf(length > kNameWidth);
    return CharArrayToVector10(length == 0 ? "User" : name);
}

// Checks the record and the name before anything is sent, then sends the
// values (setValues, whose checks may still refuse them) and the name.
template <class NameSet, class Device, class SetValues>
void Set(Device& device, const VeltoUserIlluminant* in, SetValues&& setValues, void (Device::*sendName)(NameSet&)) {
    ThrowInvalidArgumentIf(in == nullptr);
    NameSet name;
    name.Name->bytes = NameBytes(in->name);
    setValues(in);
    (device.*sendName)(name);
}

// Reads the values (getValues, which refuses a missing record), then the
// name through the shared sender; bytes 10 to 15 of the record's name stay
// as the caller left them.
template <class NameGet, class GetValues>
void Get(VeltoDevice& device, VeltoUserIlluminant* out, GetValues&& getValues) {
    getValues(out);
    NameGet name;
    device.Perform_OCNG_13(name);
    CopyBytes(name.Name->bytes, out->name, kNameWidth);
}

}  // namespace user_illuminant_name
