// The Halvo protocol-2 offline unit: the version-2 default map and the
// offline work of every protocol-2 command the HalvoDevice2 senders pass on,
// in the form of the protocol-1 unit (HalvoOfflineHandlers.h).
#pragma once

#include <span>
#include <string_view>

#include "Offline/Halvo/HalvoOfflineDefaults.h"
#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/OfflineCustomIndex.h"
#include "Offline/OfflineResponder.h"
#include "Sensor/Halvo/Halvo2Commands.h"

// Writes the default state of a simulated Halvo of protocol version 2 into a
// cleared map and puts the simulator into its starting state.
void BuildOfflineMap_HalvoDevice2(TestMeasurement& sim, OfflineMap& map);

// The protocol-2 default map with the version texts of a later version and
// the keys it adds right after "OCN_2_DispCondType"; the keys a later
// version adds after the tolerance defaults follow the call.
void BuildHalvo2OfflineDefaults(TestMeasurement& sim, OfflineMap& map, std::string_view verMinor,
                                std::string_view idMapVer, std::span<const DefaultEntry> afterConditions = {});

// ------------------- group names, custom index, diagnosis, target identity
// Custom codes -27 to 29 from "CDP_0_Custom<k>" (CDPS_0 is recorded by
// Offline_CDPS_0, Offline/OfflineCustomIndex.h).
void Offline_CDPG_0_Halvo2(const OfflineMap& map, Halvo_2_CDPG_0& c);
// The ten names of a block under "DAT_8_GroupName<k><block>": every byte of
// the 30-byte field, zero bytes included.
void Offline_DATG_8(const OfflineMap& map, Halvo_2_DATG_8& c);
void Offline_DATS_8(OfflineMap& map, const Halvo_2_DATS_8& c);
// The diagnosis record: results 0 to 3, an identifier of exactly 16 values
// (MTRS_10 is the plain recorder).
void Offline_MTRG_10_Halvo2(const OfflineMap& map, Halvo_2_MTRG_10& c);
// The stored targets that pass the filter (RespondWithFilteredTargets), 313
// bytes for targets 1 to 2500.
void Offline_STVG_105(const OfflineMap& map, Halvo_2_STVG_105& c);
// The duplicate check by identifier: records the target number, the
// identifier and the reply's DuplicationNo as it stands (the simulated
// instrument never finds a duplicate); for the STVS_104 class of every
// protocol that has one.
template <class Command> void Offline_STVS_104(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c);
    WriteOfflineField(map, c.KeyOf(*c.DuplicationNo), *c.DuplicationNo);
}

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
    /* group names, custom index, error log (no keys), diagnosis, target identity */               \
    OWN(DATS_8) OWN(DATG_8) OWN(CDPS_0) OWN(CDPG_0) OWN(serr_0) OWN(gerr_2) OWN(gerr_3)            \
    WRITE(MTRS_10) OWN(MTRG_10) OWN(STVG_105) OWN(STVS_104)                                        \
    /* tolerance tables and default factors */                                                     \
    OWN(LMTG_101) OWN(LMTS_101) OWN(LMTG_102) OWN(LMTS_102) OWN(STVG_200) OWN(STVS_200)            \
    /* target factors and colour input */                                                           \
    OWN(STVG_101) OWN(STVS_101) OWN(STVS_4)                                                         \
    /* one line per group of commands, above this one */

#define HALVO2_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Halvo_2_##CODE& command);
HALVO2_OFFLINE_WORK(HALVO2_OFFLINE_DECLARE, HALVO2_OFFLINE_DECLARE, HALVO2_OFFLINE_DECLARE, HALVO2_OFFLINE_DECLARE,
                    HALVO2_OFFLINE_DECLARE)
