// The offline work of the Wexo protocol-3 commands that WexoDevice3 sends
// (one line per command in WEXO3_OFFLINE_WORK): remote and operation mode,
// wake on communication and the shutdown order, the wireless LAN settings
// through the handlers every family shares (Offline/OfflineWireless.h; the
// extended ad-hoc settings through Offline_LANG_3_Wexo3, channels up to 11),
// and the Bluetooth writes.  The Bluetooth reads go through
// VeltoDevice::Perform_BLTG_0 to _2, which bring their own offline work.
//
// The map starts without any of these keys: a read finds none and leaves
// its field at 0 until a write stores one.  The wireless diagnostics and
// the shutdown order keep no keys.
#pragma once

#include "Offline/OfflineWorkRows.h"
#include "Offline/Wexo/Wexo2OfflineHandlers.h"
#include "Sensor/Wexo/Wexo3Commands.h"

//   READ(code)     plain reader: each reply field from its key, in range
//   WRITE(code)    plain writer: each sent field to its key
//   OWN(code)      a named handler
//   NOTHING(code)  no keys: only the pending-error test of the send path
#define WEXO3_OFFLINE_WORK(READ, WRITE, OWN, NOTHING)                                        \
    /* remote mode, operation mode, wake on communication, shutdown */                        \
    WRITE(COMS_1) WRITE(COMS_5) READ(DEVG_23) WRITE(DEVS_23) NOTHING(DEVS_25)                 \
    /* wireless LAN settings */                                                               \
    WRITE(LANS_0) READ(LANG_0) WRITE(LANS_1) READ(LANG_1) WRITE(LANS_7) READ(LANG_7)          \
    OWN(LANS_2) OWN(LANG_2) OWN(LANS_3) OWN(LANG_3) OWN(LANS_4) OWN(LANG_4)                   \
    OWN(LANS_5) OWN(LANG_5) OWN(LANG_6)                                                       \
    /* wireless LAN diagnostics: the replies stay 0 */                                        \
    NOTHING(lans_0) NOTHING(lang_0) NOTHING(lans_2) NOTHING(lang_2) NOTHING(lang_4)           \
    NOTHING(lang_5)                                                                           \
    /* Bluetooth settings of the instrument and its printer */                                \
    WRITE(BLTS_0) WRITE(BLTS_1) WRITE(BLTS_2)

#define WEXO3_OFFLINE_DECLARE(CODE) void WexoOffline(OfflineContext& context, Wexo_3_##CODE& command);
WEXO3_OFFLINE_WORK(WEXO3_OFFLINE_DECLARE, WEXO3_OFFLINE_DECLARE, WEXO3_OFFLINE_DECLARE, WEXO3_OFFLINE_DECLARE)
#undef WEXO3_OFFLINE_DECLARE
