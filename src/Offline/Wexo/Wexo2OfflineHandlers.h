// The Wexo protocol-2 and -3 offline unit: the default maps of versions 2
// and 3, the version-3 ad-hoc wireless responder, and the offline work of
// the protocol-2 commands that WexoDevice2 sends (one line per command in
// WEXO2_OFFLINE_WORK).  The named handlers of the protocol-1 unit serve the
// protocol-2 classes wherever they have an overload for them.
#pragma once

#include "Offline/OfflineMap.h"
#include "Offline/OfflineWorkRows.h"
#include "Offline/TestMeasurement.h"
#include "Offline/Wexo/WexoOfflineHandlers.h"
#include "Sensor/Wexo/Wexo2Commands.h"
#include "Sensor/Wexo/Wexo3Commands.h"

// Version 2: the fixed keys of protocol 1 with the version-2 identity
// ("INI_4_VerMinor" "10", "INI_9_IDMapVer" "2"), then per data type d 0..5
// the three default factor lists "LMT_101_Parametric<CMC|DE94|DE00>" + d and
// the default tolerance table of every light type t 0..2, "LMT_102_" + field
// + item + t "-" d.
void BuildOfflineMap_WexoDevice2(TestMeasurement& sim, OfflineMap& map);
// Version 3: version 2 with the version-3 identity and the stored years of
// 2023.
void BuildOfflineMap_WexoDevice3(TestMeasurement& sim, OfflineMap& map);

// The extended ad-hoc wireless settings from their five "LAN_3_" keys, in
// field order: the responder the families share, over the version-3 class
// whose control channel stops at 11 (BeaconInterval 100..1000, DTIMperiod
// 1..255, Ssid at most 32 bytes, HighThroughputFunction 0..255).  Numbers
// are read strictly: a channel of "267" or unreadable text is -9992.
void Offline_LANG_3_Wexo3(const OfflineMap& map, Wexo_3_LANG_3& c);

// ------------------------------------------------ the senders' offline work
//   READ(code)   plain reader: each reply field from its key, in range
//   WRITE(code)  plain writer: each sent field to its key
//   OWN(code)    a named handler
#define WEXO2_OFFLINE_WORK(READ, WRITE, OWN)                                                      \
    /* display conditions, user illuminant, light direction */                                   \
    READ(OCNG_2) WRITE(OCNS_2) OWN(OCNG_3) WRITE(OCNS_3) OWN(OCNG_4) WRITE(OCNS_4)                \
    READ(OCNG_6) WRITE(OCNS_6) OWN(OCNG_11) WRITE(OCNS_11) READ(OCNG_12) WRITE(OCNS_12)           \
    /* auto power-off, diagnosis record */                                                       \
    READ(BATG_1) WRITE(BATS_1) OWN(MTRG_10) OWN(MTRS_10)                                          \
    /* target and sample spectra, default factors */                                             \
    OWN(STVS_100) OWN(STVG_100) OWN(VALG_100) OWN(LMTS_101)                                      \
    /* target factors, tolerance tables and duplicates, default tables, samples */               \
    OWN(LMTG_101) OWN(LMTG_102) OWN(LMTS_102) OWN(STVG_101) OWN(STVS_101) OWN(STVG_200)           \
    OWN(STVS_200) OWN(STVS_104) OWN(VALG_10) OWN(VALS_11)

#define WEXO2_OFFLINE_DECLARE(CODE) void WexoOffline(OfflineContext& context, Wexo_2_##CODE& command);
WEXO2_OFFLINE_WORK(WEXO2_OFFLINE_DECLARE, WEXO2_OFFLINE_DECLARE, WEXO2_OFFLINE_DECLARE)
#undef WEXO2_OFFLINE_DECLARE
