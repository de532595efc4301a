// The wireless and Bluetooth records the interface tests hand to the
// exported Set functions: fixed addresses, with the texts under test copied
// in (cut at the field's size, zero-padded, no terminator when it fills the
// field).
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "VeltoSDK.h"

namespace velto::test {

inline VeltoBluetoothInfo Bluetooth(const char* addr, const char* pin) {
    VeltoBluetoothInfo info{};
    std::memcpy(info.addr, addr, std::min(std::strlen(addr), sizeof info.addr));
    std::memcpy(info.pin, pin, std::min(std::strlen(pin), sizeof info.pin));
    return info;
}
inline VeltoWlanAdHocInfo AdHoc(const std::string& passKey) {
    VeltoWlanAdHocInfo info{{192, 168, 0, 10}, {255, 255, 255, 0}, 1, {}};
    std::memcpy(info.PassKey, passKey.data(), std::min(passKey.size(), sizeof info.PassKey));
    return info;
}
inline VeltoWlanInfraInfo Infra(const char* ssid, const char* passKey) {
    VeltoWlanInfraInfo info{1, 2, {10, 0, 0, 7}, {255, 0, 0, 0}, {10, 0, 0, 1}, {}, {}};
    std::strncpy(info.Ssid, ssid, sizeof info.Ssid);
    std::strncpy(info.PassKey, passKey, sizeof info.PassKey);
    return info;
}

}  // namespace velto::test
