/*
 * Defines the four accessor tables by expanding the header's list with a defining macro, so
 * declarations and definitions cannot drift apart; each function builds its table on the first
 * call and returns the same one afterwards.
 */
#include "Instrument/Brask/BraskToleranceAccessors.h"

#include "Base/KeptForever.h"

#define BRASK_DEFINE_ACCESSOR_TABLE(NAME, COMMAND, WRITES, CLASSIC, EXTRA)                                     \
    const ToleranceItemAccessorTable<COMMAND, WRITES>& NAME() {                                                 \
        static const auto& table = KeptForever(ToleranceItemAccessorTable<COMMAND, WRITES>{CLASSIC, EXTRA}); \
        return table;                                                                                           \
    }
BRASK_TOLERANCE_ITEM_ACCESSOR_TABLES(BRASK_DEFINE_ACCESSOR_TABLE)
#undef BRASK_DEFINE_ACCESSOR_TABLE
