// The Jekra device class of protocol version 5 and every later version (and
// of ID-map version 0): JekraDevice4 with 23 display illuminants (the first
// display condition's 1..23 travel as 0..22, the second's 0..23 as they
// stand).  It adds no data member; the illuminants 15 to 23 of both
// capability lists are data on its device-class row (CapabilityChanges::A,
// then B).  It replaces the operations an illuminant code travels through:
//   - display conditions: SetObserverAndIlluminant over VeltoDevice's
//     OCNS_3 / OCNS_4 senders, GetDispCondIll over Jekra_5_OCNG_4;
//   - job result steps over Jekra_5_JOBS_3 / JOBG_3 and their button flags
//     (JekraDevice5Jobs.cpp);
//   - a target's colour values: the two setters of the host copy, the load
//     and the save over Jekra_5_STVG_4 / STVS_4 (JekraDevice5Targets.cpp).
// The display tables are the Jekra protocol-5 names of Instrument/Jekra/
// JekraDevice5ValueMaps.h.  The operations are the shared protocol-5 bodies
// of Instrument/Nerro/Protocol5Operations.h after Jekra's own checks.  Senders:
// one line each in VELTO_PROTOCOL5_SENDERS over HalvoDevice::PerformUntraced,
// whose offline work is the HalvoOffline(context, Jekra_5_X&) overload of
// Offline/Jekra/Jekra5OfflineWork.h.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Jekra/JekraDevice4.h"
#include "Instrument/Protocols/Protocol5OperationList.h"
#include "Offline/Jekra/Jekra5OfflineWork.h"

inline constexpr const char* kJekraDevice5Unit = "Instrument/JekraDevice5";

// Jekra checks the caller's own values before a shared body runs, so a
// refused value exchanges nothing: the display pair (inNum 0 or 1, then its
// observer and illuminant, -9953) before the instrument's pairs are read
// (JekraDevice5.cpp), and a colour setter's pointers and data type (1 or
// 2, else -9953) before the shared setter's checks (JekraDevice5Targets.cpp).
struct JekraDevice5Checks {
    static void BeforeSetObserverAndIlluminant(int inNum, int inObs, int inIll);
    static void BeforeSetTargetDataColor(int32_t inDataType, const VeltoColorCond* inCond, const void* inData);
};

class JekraDevice5 : public JekraDevice4 {
public:
    // The constructor; the display conditions (the caller's pair is checked
    // first, then the shared protocol-5 body reads both pairs, replaces pair
    // inNum, converts the other pair's values as read, -9953 before anything
    // is sent, and sends the observers and the illuminants; GetDispCondIll
    // leaves out as it was when either code has no interface value, -9952);
    // a job's result steps (JekraDevice5Jobs.cpp); a target's colour values
    // (JekraDevice5Targets.cpp: data types 1 and 2 only; the double setter
    // stores the data attribute 1, 2 or 3 of the colour space, the float
    // setter 5, 6 or 7; the load asks only for the data numbers the header's
    // components use; the save checks and fills every data number the
    // header needs before the first command goes out); the version's default
    // map; the senders.
    VELTO_PROTOCOL5_DEVICE_MEMBERS(JekraDevice5, Jekra_5_, JekraDevice5Checks)
};
