// The Halvo device class of protocol version 4 and later: HalvoDevice3 with
// the protocol-4 disconnect (which can switch the instrument off), wake on
// communication, the operation mode, the shutdown switch and one more
// function code.  It adds no data member; its capability changes are data
// on its device-class row (CapabilityChanges::A).
//
// The disconnect, wake-on, operation-mode and shutdown operations are the
// shared protocol-4 bodies (Instrument/Protocol4Operations.h) bound to the
// Halvo_4_ commands and the untraced send path of HalvoDevice.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Protocol4OperationList.h"
#include "Instrument/Halvo/HalvoDevice3.h"
#include "Sensor/Halvo/Halvo4Commands.h"

class HalvoDevice4 : public HalvoDevice3 {
public:
    HalvoDevice4(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // The operations of protocol version 4, in the order of the device's
    // operations.
    VELTO_PROTOCOL4_OPERATIONS(VELTO_DECLARE_DEVICE_OPERATION)
    void BuildOfflineMap() override;
    // 1559 -> 88; every other code as HalvoDevice3 translates it.
    bool ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId) override;

    // Wireless LAN settings and diagnostics, Bluetooth settings: the shared
    // bodies of Instrument/WirelessOperations.h (HalvoDevice4Wireless.cpp).
    VELTO_WIRELESS_OPERATIONS(VELTO_DECLARE_DEVICE_OPERATION)

private:
    // The binding of the shared protocol-4 bodies.
    struct Protocol4;
    // The binding of the shared wireless LAN and Bluetooth bodies.
    struct Wireless;
};
