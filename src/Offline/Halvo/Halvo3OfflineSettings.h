// Offline handlers of the protocol-3 settings of the simulated instrument:
// the administrator password, the instrument mode and its interlock with the
// SMC switch, the user illuminant's name and the names of the user
// equations.  The other setting commands are the generic readers and
// writers of the work table (Halvo3OfflineHandlers.h).
//
// The password, instrument-mode, SMC and equation-name handlers serve every
// family whose command carries the same fields (Sensor/Layouts/
// SettingFieldLayout.h), so they are templates over the command.  Keys:
//   "DEV_18_password"      eight digit values 0..9 joined with "@"
//   "DEV_19_InstrumentMode", "MCN_20_SMC", "MCN_4_MeasCondMode"
//   "OCN_13_Name"          ten bytes, one character per byte
//   "UIX_1_UserIndexName<n>", "UIX_1_UserClassName<n>"  (n the user index)
#pragma once

#include <string_view>

#include "Errors/VeltoException.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"
#include "Sensor/Halvo/Halvo3Settings.h"

// The simulator's bookkeeping read of a mode key: true when the key is
// present and its text reads `value` (unreadable text counts as 0).  Every
// stored-mode comparison of the simulator goes through it (Halvo 3, Nerro,
// Lodrix and the families on them): an unreadable "DEV_19_InstrumentMode",
// "MCN_4_MeasCondMode", "MCN_20_SMC" or "MCN_19_MeasCondUV" is never the
// mode that refuses a call or switches the SMC off, and never -9992.
bool OfflineModeIs(const OfflineMap& map, std::string_view key, std::uint16_t value);

// DEVG_18: the password from "DEV_18_password"; absent, the eight zero
// values stay.  A list of another length than eight or a value above 9:
// -9992, the field unchanged.
template <class Command>
void Offline_DEVG_18(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c);
}

// DEVS_19: the way into instrument mode 1 switches the SMC off (when
// "MCN_20_SMC" reads 1; an absent key stays absent); then the mode is
// recorded.  No mode is refused.
template <class Command>
void Offline_DEVS_19(OfflineMap& map, const Command& c) {
    if (c.InstrumentMode->value == 1 && OfflineModeIs(map, "MCN_20_SMC", 1)) SetOfflineValue(map, "MCN_20_SMC", "0");
    RecordToOfflineMap(map, c);
}

// MCNS_20: switching the SMC on is refused (-9964, the map unchanged) in
// instrument mode 1 and in measurement-condition mode 2; switching it off is
// always recorded.
template <class Command>
void Offline_MCNS_20(OfflineMap& map, const Command& c) {
    if (c.SMC->value == 1 &&
        (OfflineModeIs(map, "DEV_19_InstrumentMode", 1) || OfflineModeIs(map, "MCN_4_MeasCondMode", 2)))
        throw VeltoException(VELTO_ERROR_CONDITION_CONFLICT);
    RecordToOfflineMap(map, c);
}

// UIXS_1: both names, every byte of their fields, under their keys followed
// by the user index.
template <class Command>
void Offline_UIXS_1(OfflineMap& map, const Command& c) {
    RecordToOfflineMapAt(map, c, *c.UserIndexNo);
}

// UIXG_1: both names from their keys followed by the user index, as
// Offline_UIXG_1_Halvo3 reads them, over any command of that layout.
template <class Command>
void Offline_UIXG_1(const OfflineMap& map, Command& c) {
    RespondFromOfflineMapAt(map, c, *c.UserIndexNo);
}

// OCNG_13 and UIXG_1 of protocol 3: each name from its key, at most ten
// characters (more: -9992, that field unchanged), zeros after it; an absent
// key leaves ten zero bytes.  The index name is read before the class name.
void Offline_OCNG_13_Halvo3(const OfflineMap& map, Halvo_3_OCNG_13& c);
void Offline_UIXG_1_Halvo3(const OfflineMap& map, Halvo_3_UIXG_1& c);
