// The Halvo device class of protocol version 4 and later: HalvoDevice3 with
// the protocol-4 disconnect (which can switch the instrument off), wake on
// communication, the operation mode, the shutdown switch and one more
// function code.  It adds no data member; its capability changes are data
// on its device-class row (CapabilityChanges::A).
//
// The disconnect, wake-on, operation-mode and shutdown operations are the
// shared protocol-4 bodies (Instrument/Protocols/Protocol4Operations.h) bound to the
// Halvo_4_ commands and the untraced send path of HalvoDevice.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Protocols/Protocol4OperationList.h"
#include "Instrument/Halvo/HalvoDevice3.h"
#include "Sensor/Halvo/Halvo4Commands.h"

class HalvoDevice4 : public HalvoDevice3 {
public:
    // The constructor; disconnect (remote mode off, then the shutdown order
    // when wake on communication reads 1 and the shutdown switch is on), wake
    // on communication, the operation mode (1 travels as 0, every other mode
    // as 1, the screen direction follows it), the shutdown switch; the
    // wireless LAN settings and diagnostics and the Bluetooth settings
    // (HalvoDevice4Wireless.cpp); the version's default map; function code 1559 -> 88,
    // every other code as HalvoDevice3 translates it.
    VELTO_PROTOCOL4_DEVICE_MEMBERS(HalvoDevice4)
};
