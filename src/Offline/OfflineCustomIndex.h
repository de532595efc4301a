// The one recorder of the custom colour-index codes: the CDPS_0 command of
// every family carries the fourteen signed 16-bit codes Custom1 to Custom14
// and nothing else (Sensor/Layouts/CustomIndexLayout.h).  The caller has
// checked and translated the codes; the recorder writes each as decimal text
// under "CDP_0_Custom1" to "CDP_0_Custom14".  The reading side is each
// family's CDPG_0 responder.
#pragma once

#include <cstdint>
#include <type_traits>

#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"

template <class Command>
void Offline_CDPS_0(OfflineMap& map, const Command& c) {
    static_assert(std::is_same_v<decltype(c.Custom1->value), std::int16_t> &&
                      std::is_same_v<decltype(c.Custom14->value), std::int16_t>,
                  "a CDPS_0 command carries the fourteen signed 16-bit custom codes");
    RecordToOfflineMap(map, c);
}
