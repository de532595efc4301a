// Whole tolerance tables (ToleranceLayout.h): the default table of a data
// type (DataType in front of the items) and the table of one target and
// data type (TargetNo and DataType in front).  The groups of the 64-item
// Nerro layout end with Item(set, order), the four fields of item `order`
// (from 0) of condition set `set` (0 or 1).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/ToleranceLayout.h"

// The item accessor of a table whose items follow LEADING other fields.
#define VELTO_NERRO_TOLERANCE_ITEM_ACCESSOR(LEADING)                           \
    ToleranceFields Item(int set, std::size_t order) const {                   \
        return ToleranceGroupAt(*this, NerroToleranceGroupIndex(LEADING, set, order)); \
    }

// DataType, then the 256 item fields.
#define VELTO_NERRO_DEFAULT_TOLERANCE_FIELDS(DIR) \
    VELTO_DATA_TYPE                               \
    VELTO_NERRO_TOLERANCE_SETS(DIR)               \
    VELTO_NERRO_TOLERANCE_ITEM_ACCESSOR(1)

// TargetNo (1..TARGET_HI) and DataType, then the 256 item fields.
#define VELTO_NERRO_TARGET_TOLERANCE_FIELDS(DIR, TARGET_HI) \
    VELTO_TARGET_NO(TARGET_HI)                              \
    VELTO_DATA_TYPE                                         \
    VELTO_NERRO_TOLERANCE_SETS(DIR)                         \
    VELTO_NERRO_TOLERANCE_ITEM_ACCESSOR(2)

// ---- the 122 tables: the gloss layout (Nerro, 320 item fields) and the
// layout without GU (Lodrix and Jekra, 316 item fields).
#define VELTO_GLOSS_122_DEFAULT_TOLERANCE_FIELDS(DIR) \
    VELTO_DATA_TYPE                                   \
    VELTO_GLOSS_122_TOLERANCE_SETS(DIR)

#define VELTO_GLOSS_122_TARGET_TOLERANCE_FIELDS(DIR, TARGET_HI) \
    VELTO_TARGET_NO(TARGET_HI)                                  \
    VELTO_DATA_TYPE                                             \
    VELTO_GLOSS_122_TOLERANCE_SETS(DIR)

#define VELTO_122_DEFAULT_TOLERANCE_FIELDS_WITHOUT_GU(DIR) \
    VELTO_DATA_TYPE                                        \
    VELTO_122_TOLERANCE_SETS_WITHOUT_GU(DIR)

#define VELTO_122_TARGET_TOLERANCE_FIELDS_WITHOUT_GU(DIR, TARGET_HI) \
    VELTO_TARGET_NO(TARGET_HI)                                       \
    VELTO_DATA_TYPE                                                  \
    VELTO_122_TOLERANCE_SETS_WITHOUT_GU(DIR)

// ---- the 102 tables without GU (Lodrix and Jekra, 252 item fields: set 0
// the 32 classic items with MI, set 1 the 31 without it).
#define VELTO_102_DEFAULT_TOLERANCE_FIELDS_WITHOUT_GU(DIR) \
    VELTO_DATA_TYPE                                        \
    VELTO_102_TOLERANCE_SETS_WITHOUT_GU(DIR)

#define VELTO_102_TARGET_TOLERANCE_FIELDS_WITHOUT_GU(DIR, TARGET_HI) \
    VELTO_TARGET_NO(TARGET_HI)                                       \
    VELTO_DATA_TYPE                                                  \
    VELTO_102_TOLERANCE_SETS_WITHOUT_GU(DIR)

// ---- the Dorvo 102 tables (140 item fields: set 0 the 18 Dorvo items with
// MI, set 1 the 17 without it).
#define VELTO_DORVO_102_DEFAULT_TOLERANCE_FIELDS(DIR) \
    VELTO_DATA_TYPE                                   \
    VELTO_DORVO_102_TOLERANCE_SETS(DIR)

#define VELTO_DORVO_102_TARGET_TOLERANCE_FIELDS(DIR, TARGET_HI) \
    VELTO_TARGET_NO(TARGET_HI)                                  \
    VELTO_DATA_TYPE                                             \
    VELTO_DORVO_102_TOLERANCE_SETS(DIR)

// ---- the 112 tables of the whiteness and tint items (16 item fields).
#define VELTO_112_DEFAULT_TOLERANCE_FIELDS(DIR) \
    VELTO_DATA_TYPE                             \
    VELTO_112_TOLERANCE_SETS(DIR)

#define VELTO_112_TARGET_TOLERANCE_FIELDS(DIR, TARGET_HI) \
    VELTO_TARGET_NO(TARGET_HI)                            \
    VELTO_DATA_TYPE                                       \
    VELTO_112_TOLERANCE_SETS(DIR)

// ---- the tables as data (ToleranceTable): the classic and the extra items
// of each 122 table, the 102 tables without GU and the 112 tables, with
// their offline key prefixes.
inline constexpr ToleranceTable kGloss122DefaultClassic = kGloss122Layout.Classic(1, "LMT_122_");
inline constexpr ToleranceTable kGloss122DefaultExtra = kGloss122Layout.Extra(1, "LMT_122_");
inline constexpr ToleranceTable kGloss122TargetClassic = kGloss122Layout.Classic(2, "STV_122_");
inline constexpr ToleranceTable kGloss122TargetExtra = kGloss122Layout.Extra(2, "STV_122_");

inline constexpr ToleranceTable k122DefaultClassicWithoutGU = k122LayoutWithoutGU.Classic(1, "LMT_122_");
inline constexpr ToleranceTable k122DefaultExtraWithoutGU = k122LayoutWithoutGU.Extra(1, "LMT_122_");
inline constexpr ToleranceTable k122TargetClassicWithoutGU = k122LayoutWithoutGU.Classic(2, "STV_122_");
inline constexpr ToleranceTable k122TargetExtraWithoutGU = k122LayoutWithoutGU.Extra(2, "STV_122_");

inline constexpr ToleranceTable k102DefaultTableWithoutGU{kToleranceItemsWithoutGU, 1, "LMT_102_",
                                                          kToleranceItemsWithoutGU_2};
inline constexpr ToleranceTable k102TargetTableWithoutGU{kToleranceItemsWithoutGU, 2, "STV_102_",
                                                         kToleranceItemsWithoutGU_2};
// The Dorvo 102 tables.
inline constexpr ToleranceTable kDorvo102DefaultTable{kDorvoToleranceItems, 1, "LMT_102_", kDorvoToleranceItems_2};
inline constexpr ToleranceTable kDorvo102TargetTable{kDorvoToleranceItems, 2, "STV_102_", kDorvoToleranceItems_2};

inline constexpr ToleranceTable k112DefaultTable{kTolerance112Items, 1, "LMT_112_"};
inline constexpr ToleranceTable k112TargetTable{kTolerance112Items, 2, "STV_112_"};
