// The port record of a name, and a connect of it through the exported
// function, for the tests that reach a scripted instrument by its name.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "VeltoSDK.h"

namespace velto::test {

// The name cut to the record's room, zero bytes after it.
inline VeltoPortInfo PortInfo(std::string_view name) {
    VeltoPortInfo port{};
    std::memcpy(port.port_name, name.data(), std::min(name.size(), sizeof port.port_name - 1));
    return port;
}

// Connects the name with VeltoSDK_Connect and gives its number (-1 where
// it made none); a code above `atMost` fails the test.
inline int ConnectPort(std::string_view name, int atMost = VELTO_RET_OK) {
    const VeltoPortInfo port = PortInfo(name);
    int no = -1;
    EXPECT_LE(VeltoSDK_Connect(&port, &no), atMost) << name;
    return no;
}

}  // namespace velto::test
