// Offline handlers of the Halvo protocol-1 tolerance commands: the default
// tolerance list (one item of one condition set per command, LMTG/LMTS
// variants 10 to 27 and 30 to 37) and the whole tolerance table of a stored
// target (STVG/STVS 102).
//
// Keys.  Default list: the command prefix, the field name and the condition
// set ("LMT_10_UpperEnable" + "0").  Target table: "STV_102_", the field
// name and the target number ("STV_102_UpperValueA" + "12").  Plain
// concatenation would give item E of targets 941 to 949 the keys of item
// E94 of targets 1 to 9 ("UpperValueE" + "941" is "UpperValueE94" + "1"),
// so those keys, and only those, carry a "-" before the target number
// ("STV_102_UpperValueE-941").
//
// Responders read an enable flag as a decimal integer of which the low
// eight bits must be 0 or 1, and a limit as a signed 16-bit number within
// the item's range; the first value out of range throws
// VeltoSensorCommandArgumentException (-9992) and the fields read before it
// keep their new values.  An absent key leaves its field as it is.
// Recorders write every field and check nothing (the senders have already
// put each value through its range-checked setter).
#pragma once

#include <cstdint>
#include <string>

#include "Offline/OfflineMap.h"
#include "Sensor/Halvo/Halvo1Tolerances.h"
#include "Sensor/Halvo/Halvo1Targets.h"

// The offline key of field `fieldName` of the tolerance table of `targetNo`;
// `order` and `set` say which item and condition set the field belongs to.
std::string HalvoTargetToleranceKey(const char* fieldName, std::size_t order, int set, std::uint16_t targetNo);

#define HALVO1_OFFLINE_TOLERANCE_ITEM_DECLARE(DIR_, SUFFIX_, ITEM, VARIANT, ID, LO, HI) \
    void Offline_LMTG_##VARIANT(const OfflineMap& map, Halvo_1_LMTG_##VARIANT& c);     \
    void Offline_LMTS_##VARIANT(OfflineMap& map, const Halvo_1_LMTS_##VARIANT& c);
VELTO_HALVO_TOLERANCE_ITEMS(HALVO1_OFFLINE_TOLERANCE_ITEM_DECLARE, , )
#undef HALVO1_OFFLINE_TOLERANCE_ITEM_DECLARE

void Offline_STVG_102_Halvo1(const OfflineMap& map, Halvo_1_STVG_102& c);
void Offline_STVS_102_Halvo1(OfflineMap& map, const Halvo_1_STVS_102& c);
