// Offline handlers of the Halvo tolerance commands: the protocol-1 default
// list (one item of one condition set per command, LMTG/LMTS variants 10 to
// 27 and 30 to 37) and target table (STVG/STVS 102); the protocol-2 default
// factors (LMTG/LMTS 101), default table (LMTG/LMTS 102) and target table
// (STVG/STVS 200, which protocol 3 shares).
//
// Keys.  Protocol-1 default list: the command prefix, the field name and the
// condition set ("LMT_10_UpperEnable" + "0"); the tables' keys, reads and
// checks are the shared ones (Offline/OfflineToleranceTables.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Offline/OfflineMap.h"
#include "Offline/OfflineToleranceTables.h"
#include "Sensor/Halvo/Halvo1Targets.h"
#include "Sensor/Halvo/Halvo1Tolerances.h"
#include "Sensor/Halvo/Halvo2Tolerances.h"

// A whole tolerance table of one command (Sensor/Layouts/ToleranceLayout.h).
using HalvoToleranceTable = ToleranceTable;

// Protocol 1, one target (Halvo_1_STVG_102, Halvo_1_STVS_102).
inline constexpr HalvoToleranceTable kHalvo1TargetTable{kHalvoToleranceItems, 1, "STV_102_"};
// Protocols 2 and later: one target (STVG_200, STVS_200) and the defaults
// (LMTG_102, LMTS_102).
inline constexpr HalvoToleranceTable kHalvo2TargetTable{kHalvo2ToleranceItems, 1, "STV_200_"};
inline constexpr HalvoToleranceTable kHalvo2DefaultTable{kHalvo2ToleranceItems, 0, "LMT_102_"};

// The offline key of field `fieldName` of the protocol-1 target table of
// `targetNo` (TargetToleranceKey of that table).
inline std::string HalvoTargetToleranceKey(const char* fieldName, std::size_t order, int set, std::uint16_t targetNo) {
    return TargetToleranceKey(kHalvo1TargetTable, fieldName, order, set, targetNo);
}

// ------------------------------------------------------------ protocol 1
#define HALVO1_OFFLINE_TOLERANCE_ITEM_DECLARE(DIR_, SUFFIX_, ITEM, VARIANT, ID, LO, HI) \
    void Offline_LMTG_##VARIANT(const OfflineMap& map, Halvo_1_LMTG_##VARIANT& c);     \
    void Offline_LMTS_##VARIANT(OfflineMap& map, const Halvo_1_LMTS_##VARIANT& c);
VELTO_HALVO_TOLERANCE_ITEMS(HALVO1_OFFLINE_TOLERANCE_ITEM_DECLARE, , )
#undef HALVO1_OFFLINE_TOLERANCE_ITEM_DECLARE

void Offline_STVG_102_Halvo1(const OfflineMap& map, Halvo_1_STVG_102& c);
void Offline_STVS_102_Halvo1(OfflineMap& map, const Halvo_1_STVS_102& c);

// ------------------------------------------------- protocols 2 and later
// Default factors: "LMT_101_ParametricCMC" (2 factors), "..DE94", "..DE00"
// (3 each), the factors joined with "@"; each factor read in single
// precision must lie within 0.01 and 9.99.
void Offline_LMTG_101_Halvo2(const OfflineMap& map, Halvo_2_LMTG_101& c);
void Offline_LMTS_101_Halvo2(OfflineMap& map, const Halvo_2_LMTS_101& c);
// Default table: the 216 keys "LMT_102_UpperEnableL" .. "LMT_102_LowerValueE99o_2".
void Offline_LMTG_102_Halvo2(const OfflineMap& map, Halvo_2_LMTG_102& c);
void Offline_LMTS_102_Halvo2(OfflineMap& map, const Halvo_2_LMTS_102& c);
// One target's table: the 216 keys "STV_200_" + field name + target number,
// for the STVG_200 and STVS_200 classes of every protocol that has them.
template <class Command> void Offline_STVG_200(const OfflineMap& map, Command& c) {
    ReadToleranceTable(map, c, kHalvo2TargetTable, c.TargetNo->value);
}
template <class Command> void Offline_STVS_200(OfflineMap& map, const Command& c) {
    WriteToleranceTable(map, c, kHalvo2TargetTable, c.TargetNo->value);
}
