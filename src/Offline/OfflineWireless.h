// The offline handlers of the wireless LAN settings that every family of
// the wireless generation shares (the layouts of
// Sensor/Layouts/WirelessLanLayout.h): responders for LANG 2 to 6 and
// recorders for LANS 2 to 5, each over the command's own field list.
//
// Keys: "LAN_<variant>_<field name>" ("LAN_2_IpAddress"); the
// infrastructure settings (variant 4) append the setting number held in
// field 0 to every key ("LAN_4_DHCP2"), so each setting has its keys.
//
// A responder fills each reply field whose key is present, in field order:
// numbers must lie in the field's declared range, an address list must hold
// exactly 4 values below 256, a byte string at most the field's length
// (its bytes zeroed first).  Anything else throws
// VeltoSensorCommandArgumentException (-9992) at that field; an absent key
// leaves the field at its initial value; the map is never changed.  A
// recorder writes every key of its command, byte strings as exactly the
// field's bytes (zeros included), and checks nothing.  None logs.
#pragma once

#include "Offline/OfflineMap.h"
#include "Sensor/InstrumentCommand.h"

void Offline_LANG_2(const OfflineMap& map, InstrumentCommand& command);
void Offline_LANS_2(OfflineMap& map, const InstrumentCommand& command);
void Offline_LANG_3(const OfflineMap& map, InstrumentCommand& command);
void Offline_LANS_3(OfflineMap& map, const InstrumentCommand& command);
// Field 0 is the setting number; it selects the keys and is not stored.
void Offline_LANG_4(const OfflineMap& map, InstrumentCommand& command);
void Offline_LANS_4(OfflineMap& map, const InstrumentCommand& command);
void Offline_LANG_5(const OfflineMap& map, InstrumentCommand& command);
void Offline_LANS_5(OfflineMap& map, const InstrumentCommand& command);
void Offline_LANG_6(const OfflineMap& map, InstrumentCommand& command);

// The offline work of a family's wireless LAN commands (class prefix
// PREFIX) under its offline work function WORK (HalvoOffline, ...; the
// forms of Offline/OfflineWorkRows.h): the settings through the handlers
// above, the diagnostics without keys, so their replies stay at their
// initial 0.
#define VELTO_WIRELESS_LAN_OFFLINE_WORK(WORK, PREFIX)                                    \
    OFFLINE_WORK_OF(WORK, PREFIX##LANS_2) { Offline_LANS_2(c.map, cmd); }                \
    OFFLINE_WORK_OF(WORK, PREFIX##LANG_2) { Offline_LANG_2(c.map, cmd); }                \
    OFFLINE_WORK_OF(WORK, PREFIX##LANS_3) { Offline_LANS_3(c.map, cmd); }                \
    OFFLINE_WORK_OF(WORK, PREFIX##LANG_3) { Offline_LANG_3(c.map, cmd); }                \
    OFFLINE_WORK_OF(WORK, PREFIX##LANS_4) { Offline_LANS_4(c.map, cmd); }                \
    OFFLINE_WORK_OF(WORK, PREFIX##LANG_4) { Offline_LANG_4(c.map, cmd); }                \
    OFFLINE_WORK_OF(WORK, PREFIX##LANS_5) { Offline_LANS_5(c.map, cmd); }                \
    OFFLINE_WORK_OF(WORK, PREFIX##LANG_5) { Offline_LANG_5(c.map, cmd); }                \
    OFFLINE_WORK_OF(WORK, PREFIX##LANG_6) { Offline_LANG_6(c.map, cmd); }                \
    OFFLINE_NOTHING(WORK, PREFIX##dset_18)                                               \
    OFFLINE_NOTHING(WORK, PREFIX##lans_0)                                                \
    OFFLINE_NOTHING(WORK, PREFIX##lang_0)                                                \
    OFFLINE_NOTHING(WORK, PREFIX##lans_2)                                                \
    OFFLINE_NOTHING(WORK, PREFIX##lang_2)                                                \
    OFFLINE_NOTHING(WORK, PREFIX##lang_4)                                                \
    OFFLINE_NOTHING(WORK, PREFIX##lang_5)
