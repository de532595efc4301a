// The wireless and Bluetooth records the interface tests hand to the
// exported Set functions: fixed addresses, with the texts under test copied
// in (cut at the field's size, zero-padded, no terminator when it fills the
// field).
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "VeltoSDK.h"

namespace velto::test {

// Copies `text` into a zeroed field, cut at the field's size.
template <std::size_t N>
void CopyCut(char (&field)[N], std::string_view text) {
    std::memcpy(field, text.data(), std::min(text.size(), N));
}

inline VeltoBluetoothInfo Bluetooth(const char* addr, const char* pin) {
    VeltoBluetoothInfo info{};
    CopyCut(info.addr, addr);
    CopyCut(info.pin, pin);
    return info;
}
inline VeltoWlanAdHocInfo AdHoc(const std::string& passKey) {
    VeltoWlanAdHocInfo info{{192, 168, 0, 10}, {255, 255, 255, 0}, 1, {}};
    CopyCut(info.PassKey, passKey);
    return info;
}
inline VeltoWlanInfraInfo Infra(const char* ssid, const char* passKey) {
    VeltoWlanInfraInfo info{1, 2, {10, 0, 0, 7}, {255, 0, 0, 0}, {10, 0, 0, 1}, {}, {}};
    CopyCut(info.Ssid, ssid);
    CopyCut(info.PassKey, passKey);
    return info;
}

}  // namespace velto::test
