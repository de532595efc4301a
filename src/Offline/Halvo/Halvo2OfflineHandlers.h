// The Halvo protocol-2 offline unit: the version-2 default map and the
// offline work of every protocol-2 command the HalvoDevice2 senders pass on,
// in the form of the protocol-1 unit (HalvoOfflineHandlers.h).
#pragma once

#include <span>
#include <string_view>

#include "Offline/Halvo/HalvoOfflineDefaults.h"
#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Sensor/Halvo/Halvo2Commands.h"

// Writes the default state of a simulated Halvo of protocol version 2 into a
// cleared map and puts the simulator into its starting state.
void BuildOfflineMap_HalvoDevice2(TestMeasurement& sim, OfflineMap& map);

// The protocol-2 default map with the version texts of a later version and
// the keys it adds right after "OCN_2_DispCondType"; the keys a later
// version adds after the tolerance defaults follow the call.
void BuildHalvo2OfflineDefaults(TestMeasurement& sim, OfflineMap& map, std::string_view verMinor,
                                std::string_view idMapVer, std::span<const DefaultEntry> afterConditions = {});

// ------------------------------------------------ the senders' offline work
// One line per command, as HALVO1_OFFLINE_WORK:
//   READ(code), WRITE(code), READ_AT(code, field), WRITE_AT(code, field),
//   OWN(code) (its body in Halvo2OfflineWork.cpp).
#define HALVO2_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)                                   \
    /* display condition and power saving */                                                       \
    WRITE(OCNS_6) READ(OCNG_6) WRITE(BATS_1) READ(BATG_1)                                          \
    /* maintenance counters */                                                                      \
    WRITE(MTRS_3) READ(MTRG_3) OWN(MTRS_4) OWN(MTRG_4) WRITE(MTRS_5) OWN(MTRG_5)                   \
    WRITE(MTRS_6) OWN(MTRG_6) WRITE_AT(MTRS_7, FuncNum) OWN(MTRG_7) OWN(MTRS_8) OWN(MTRG_8)        \
    /* tolerance tables and default factors */                                                     \
    OWN(LMTG_101) OWN(LMTS_101) OWN(LMTG_102) OWN(LMTS_102) OWN(STVG_200) OWN(STVS_200)            \
    /* one line per group of commands, above this one */

#define HALVO2_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Halvo_2_##CODE& command);
HALVO2_OFFLINE_WORK(HALVO2_OFFLINE_DECLARE, HALVO2_OFFLINE_DECLARE, HALVO2_OFFLINE_DECLARE, HALVO2_OFFLINE_DECLARE,
                    HALVO2_OFFLINE_DECLARE)
