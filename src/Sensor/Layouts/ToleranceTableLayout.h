// Whole tolerance tables of the 64-item Nerro layout (ToleranceLayout.h):
// the default table of a data type and the table of one target and data
// type.  Each group ends with Item(set, order), the four fields of item
// `order` (from 0) of condition set `set` (0 or 1).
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
