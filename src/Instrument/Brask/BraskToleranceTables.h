// The Brask 122 tables bound to the tolerance-table routines
// (Instrument/Tolerances/ToleranceTables.h), one row each: the classic part (the items
// without GU) and the extra part (the eight extra items and the five Brask
// items 8GU .. E94_special) of the default tables (DataType in front) and
// the target tables (TargetNo and DataType in front); the CHECK rows are
// the item checks of the Set operations, on scratch commands.  Defined in
// BraskDeviceTolerances.cpp.
#pragma once

#include "Instrument/Tolerances/ToleranceTables.h"
#include "Sensor/Brask/Brask1Tolerances.h"

#define VELTO_BRASK_TOLERANCE_TABLES(READER, WRITER, ITEM, CHECK)                      \
    READER(BraskLMTG122ToToleranceMaps, Brask_1_LMTG_122, kBrask122DefaultClassic)      \
    READER(BraskLMTG122ExtraToToleranceMaps, Brask_1_LMTG_122, kBrask122DefaultExtra)   \
    READER(BraskSTVG122ToToleranceMaps, Brask_1_STVG_122, kBrask122TargetClassic)       \
    READER(BraskSTVG122ExtraToToleranceMaps, Brask_1_STVG_122, kBrask122TargetExtra)    \
    WRITER(ToleranceMapsToBraskLMTS122, Brask_1_LMTS_122, kBrask122DefaultClassic)      \
    WRITER(ToleranceMapsToBraskLMTS122Extra, Brask_1_LMTS_122, kBrask122DefaultExtra)   \
    WRITER(ToleranceMapsToBraskSTVS122, Brask_1_STVS_122, kBrask122TargetClassic)       \
    WRITER(ToleranceMapsToBraskSTVS122Extra, Brask_1_STVS_122, kBrask122TargetExtra)    \
    ITEM(BraskToleranceItemToLMTS122, Brask_1_LMTS_122, kBrask122DefaultClassic)        \
    ITEM(BraskToleranceItemToLMTS122Extra, Brask_1_LMTS_122, kBrask122DefaultExtra)     \
    ITEM(BraskToleranceItemToSTVS122, Brask_1_STVS_122, kBrask122TargetClassic)         \
    ITEM(BraskToleranceItemToSTVS122Extra, Brask_1_STVS_122, kBrask122TargetExtra)      \
    CHECK(BraskCheckItemOnLMTS122, Brask_1_LMTS_122, kBrask122DefaultClassic)           \
    CHECK(BraskCheckItemOnLMTS122Extra, Brask_1_LMTS_122, kBrask122DefaultExtra)        \
    CHECK(BraskCheckItemOnSTVS122, Brask_1_STVS_122, kBrask122TargetClassic)            \
    CHECK(BraskCheckItemOnSTVS122Extra, Brask_1_STVS_122, kBrask122TargetExtra)
VELTO_DECLARE_TOLERANCE_BINDINGS(VELTO_BRASK_TOLERANCE_TABLES)

// The Brask selected items: item id <-> index number (index = -id), the 46
// pairs in index order, {0, 0} the empty slot; both directions, the first
// matching row winning.
const SelectedItemTable& BraskToleranceIndexNoTable();
