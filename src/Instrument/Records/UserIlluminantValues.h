// The 85 values of a user illuminant as the families' set commands carry
// them (field 0, each 0..10000): one body for every device class that
// binds it with its command class and named sender.
#pragma once

#include <cstddef>
#include <vector>

#include "Instrument/VeltoDevice.h"
#include "VeltoSDK.h"

inline constexpr std::size_t kUserIlluminantValues = 85;

// A null record is -9992; every value is checked before the command goes
// out through the device's sender.
template <class Device, class Set>
void SendUserIlluminantValues(Device& device, void (Device::*send)(Set&), const VeltoUserIlluminant* inIllData) {
    ThrowInvalidArgumentIf(inIllData == nullptr);
    Set command;
    command.SetParamArray0_0To10000(std::vector<double>(inIllData->data, inIllData->data + kUserIlluminantValues));
    (device.*send)(command);
}
