// The Nerro device class of protocol version 5 and later: NerroDevice4 with
// the display illuminants taken to 23 (condition 1: 1..23 as codes 0..22,
// condition 2: 0..23), carried by the protocol-5 classes in the display
// conditions, a job's result steps and a target's colour data.  It adds no
// data member; its capability changes (A, then the illuminants 15 to 23 on
// both conditions, B) are data on its device-class row.
//
// The operations are the shared protocol-5 bodies of Instrument/
// Protocol5Operations.h (NerroDevice's and NerroDevice3's routines) over the
// Nerro_5_ classes, whose declared bounds select the protocol-5 tables.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Nerro/NerroDevice4.h"
#include "Instrument/Protocols/Protocol5OperationList.h"
#include "Offline/Nerro/Nerro5OfflineHandlers.h"
#include "Sensor/Nerro/Nerro5Commands.h"

inline constexpr const char* kNerroDevice5Unit = "Instrument/NerroDevice5";

class NerroDevice5 : public NerroDevice4 {
public:
    // The constructor; the display conditions (index 0 or 1, else -9953; the
    // other condition is resent as read); a job's result steps; a target's
    // colour values; the version's default map; the senders.
    VELTO_PROTOCOL5_DEVICE_MEMBERS(NerroDevice5, Nerro_5_, protocol5::NoCallerChecks)
};
