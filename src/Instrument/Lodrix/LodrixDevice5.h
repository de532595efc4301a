// The Lodrix device class of protocol version 5 and every later version:
// LodrixDevice4 with 23 display illuminants (the first display condition's
// 1..23 travel as 0..22, the second's 0..23 as they stand).  It adds no data
// member; the illuminants 15 to 23 of both capability lists are data on its
// device-class row (CapabilityChanges::A, then B).  It replaces the
// operations an illuminant code travels through:
//   - display conditions: SetObserverAndIlluminant over VeltoDevice's
//     OCNS_3 / OCNS_4 senders, GetDispCondIll over Lodrix_5_OCNG_4;
//   - job result steps over Lodrix_5_JOBS_3 / JOBG_3 and their button flags
//     (LodrixDevice5Jobs.cpp);
//   - a target's colour values: the two setters of the host copy, the load
//     (only the data numbers the header uses) and the save over
//     Lodrix_5_STVG_4 / STVS_4 (LodrixDevice5Targets.cpp).
// Every table is a Lodrix protocol-5 name of Instrument/Lodrix/
// LodrixDevice5ValueMaps.h.  Senders: one line each in VELTO_PROTOCOL5_SENDERS
// over HalvoDevice::PerformUntraced, whose offline work is the
// HalvoOffline(context, Lodrix_5_X&) overload of Offline/Lodrix/
// Lodrix5OfflineWork.h.  The display conditions and the result steps are the
// shared protocol-5 bodies of Instrument/Nerro/Protocol5Operations.h.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Lodrix/LodrixDevice4.h"
#include "Instrument/Protocols/Protocol5OperationList.h"
#include "Offline/Lodrix/Lodrix5OfflineWork.h"
#include "Sensor/Lodrix/Lodrix5Commands.h"

inline constexpr const char* kLodrixDevice5Unit = "Instrument/LodrixDevice5";

class LodrixDevice5 : public LodrixDevice4 {
public:
    // The constructor; the display conditions (reads both pairs, replaces
    // pair inNum, 0 or 1, else -9953, converts all four values, -9953 before
    // anything is sent, then sends the observers and the illuminants); a
    // job's result steps; a target's colour values (LodrixDevice5Targets.cpp:
    // both precisions store the data attribute 1, 2 or 3 of the colour space
    // and write no log line; every data number a save needs is checked and
    // filled before the first command goes out, and the header save's check
    // of them over Lodrix_5_STVS_4 and the protocol-5 target tables); the
    // version's default map; the senders.
    VELTO_PROTOCOL5_DEVICE_MEMBERS(LodrixDevice5, Lodrix_5_, protocol5::NoCallerChecks)
};
