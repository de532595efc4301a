// The multi-angle device class of protocol version 3 and later: WexoDevice2
// with the disconnect that can switch the instrument off, wake on
// communication, the operation mode as its own command, the shutdown switch,
// the wireless LAN and Bluetooth settings of the instrument and its printer,
// and its own default map.  The scanner operations stay unsupported.  Its
// capability changes are data on its device-class row (CapabilityChanges::C).
//
// The operations are the shared bodies of Instrument/Protocols/Protocol4Operations.h
// and Instrument/Wireless/WirelessOperations.h bound to the Wexo_3_ commands.  Every
// protocol-3 command goes out through PerformUntraced: no trace lines, the
// link's default time-out unless the body names one, offline the pending
// injected error and the command's WexoOffline work (Offline/Wexo/
// Wexo3OfflineHandlers.h).  The operations inherited from WexoDevice2 keep
// their senders and traces.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Protocols/Protocol4OperationList.h"
#include "Instrument/Wexo/WexoDevice2.h"
#include "Offline/Wexo/Wexo3OfflineHandlers.h"
#include "Sensor/Wexo/Wexo3Commands.h"

class WexoDevice3 : public WexoDevice2 {
public:
    WexoDevice3(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    VELTO_PROTOCOL4_OPERATIONS(VELTO_DECLARE_DEVICE_OPERATION, WexoDevice3)
    void BuildOfflineMap() override;

    // Instrument value 1 turns a screen direction of 1 to 0 and remembers
    // it on this device; 0 turns a remembered one back.  Failures of the
    // direction calls are dropped.
    void AdjustScreenDirectionForOperationMode(int value);

    // Wireless LAN settings and diagnostics, Bluetooth settings of the
    // instrument and its printer (WexoDevice3Wireless.cpp).
    VELTO_WIRELESS_LAN_OPERATIONS(VELTO_DECLARE_DEVICE_OPERATION, WexoDevice3)
    VELTO_BLUETOOTH_PRINTER_OPERATIONS(VELTO_DECLARE_DEVICE_OPERATION, WexoDevice3)

private:
    // The bindings of the shared bodies.
    struct Protocol4;
    struct Wireless;

    // The send path of every protocol-3 command.
    template <class Command>
    void PerformUntraced(Command& command, int timeoutMs) {
        SendCommandUntraced(command, timeoutMs, [this, &command](InstrumentCommand&) {
            OfflineContext context{OfflineMap, Simulator};
            WexoOffline(context, command);
        });
    }

    // Set while an operation-mode change has turned this device's screen
    // direction from 1 to 0, until the next change to instrument value 0.
    bool screenDirectionTurned_ = false;
};
