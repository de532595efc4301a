// The Dorvo device class of protocol version 3: DorvoDevice2 with the
// disconnect that can switch the instrument off, wake on communication, the
// operation mode, the shutdown switch, the wireless LAN module, the
// Bluetooth pairings of the instrument, its printer and its scanner, and
// one more function code.  It adds no data member; its capability changes
// are data on its device-class row (CapabilityChanges::A).
//
// The operations are the shared bodies of Instrument/Protocols/Protocol4Operations.h
// and Instrument/Wireless/WirelessOperations.h bound to the Dorvo_3_ commands and
// the untraced send path of HalvoDevice, whose offline work is the
// HalvoOffline(context, Dorvo_3_X&) overload of Offline/Dorvo/
// Dorvo3OfflineWork.h.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Dorvo/DorvoDevice2.h"
#include "Instrument/Protocols/Protocol4OperationList.h"
#include "Offline/Dorvo/Dorvo3OfflineWork.h"

inline constexpr const char* kDorvoDevice3Unit = "Instrument/DorvoDevice3";

class DorvoDevice3 : public DorvoDevice2 {
public:
    // The constructor; disconnect (remote mode off, then the shutdown order
    // when wake on communication reads 1 and the shutdown switch is on), wake
    // on communication, the operation mode (1 travels as 0, every other mode
    // as 1, the screen direction follows it), the shutdown switch; the
    // wireless LAN settings and diagnostics and the Bluetooth settings
    // (DorvoDevice3Wireless.cpp); the version's default map; function code
    // 1559 -> 77, every other code as DorvoDevice2 translates it.
    VELTO_PROTOCOL4_DEVICE_MEMBERS(DorvoDevice3)
};
