// Lodrix protocol 3: tolerance tables, parametric factors and the selected
// tolerance items.  DataType (0 or 1) selects one of the two data sets;
// targets are 1..1100.
//   - "LMTG"/"LMTS" and "STVG"/"STVS" 122: the default table and a target's
//     table in the layout without GU, 79 items (ToleranceLayout.h): set 0
//     the 32 classic items and the eight extra items, set 1 the 31 classic
//     items and the eight extra ones with "_2".
//   - 112: the whiteness and tint items WIG and TintG of both sets.
//   - "STVG"/"STVS" 101: a target's parametric factors.
//   - 106: the fourteen selected item indices of a target or the defaults.
// The item ranges are the fields' declared ranges; the writers that fill a
// table apply them, a reply is taken as received.  TargetNo and DataType
// are checked by the device operations that fill them.
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range (IndexNo exactly 14 values); the STVS_101 factors through
// SetParamArray2_0p01To9p99 .. SetParamArray4_0p01To9p99.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/SelectionLayout.h"
#include "Sensor/Layouts/ToleranceTableLayout.h"
#include "Sensor/Layouts/TraceabilityLayout.h"

inline constexpr std::int32_t kLodrix3TargetCount = 1100;

// ---- the 122 tables (k122DefaultClassicWithoutGU / k122DefaultExtraWithoutGU
// after DataType, k122TargetClassicWithoutGU / k122TargetExtraWithoutGU after
// TargetNo and DataType).
VELTO_TRACEABILITY_COMMAND(Lodrix_3_LMTG_122, "LMTG", 122, VELTO_122_DEFAULT_TOLERANCE_FIELDS_WITHOUT_GU(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_LMTS_122, "LMTS", 122, VELTO_122_DEFAULT_TOLERANCE_FIELDS_WITHOUT_GU(Send))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVG_122, "STVG", 122, VELTO_122_TARGET_TOLERANCE_FIELDS_WITHOUT_GU(Recv, kLodrix3TargetCount))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVS_122, "STVS", 122, VELTO_122_TARGET_TOLERANCE_FIELDS_WITHOUT_GU(Send, kLodrix3TargetCount))

// ---- the 112 tables (k112DefaultTable, k112TargetTable).
VELTO_TRACEABILITY_COMMAND(Lodrix_3_LMTG_112, "LMTG", 112, VELTO_112_DEFAULT_TOLERANCE_FIELDS(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_LMTS_112, "LMTS", 112, VELTO_112_DEFAULT_TOLERANCE_FIELDS(Send))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVG_112, "STVG", 112, VELTO_112_TARGET_TOLERANCE_FIELDS(Recv, kLodrix3TargetCount))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVS_112, "STVS", 112, VELTO_112_TARGET_TOLERANCE_FIELDS(Send, kLodrix3TargetCount))

// ---- a target's parametric factors: CMC 2, DE94 3, DE00 3, each 0.01..9.99
// compared in single precision.
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVG_101, "STVG", 101, VELTO_TARGET_PARAMETRIC_FIELDS(Recv, kLodrix3TargetCount))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVS_101, "STVS", 101, VELTO_TARGET_PARAMETRIC_FIELDS(Send, kLodrix3TargetCount))

// ---- the selected item indices (14, each -1..100) of a target and of the
// defaults.
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVG_106, "STVG", 106, VELTO_TARGET_NO(kLodrix3TargetCount) VELTO_SELECTION_INDEX_FIELDS(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVS_106, "STVS", 106, VELTO_TARGET_NO(kLodrix3TargetCount) VELTO_SELECTION_INDEX_FIELDS(Send))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_LMTG_106, "LMTG", 106, VELTO_SELECTION_INDEX_FIELDS(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_LMTS_106, "LMTS", 106, VELTO_SELECTION_INDEX_FIELDS(Send))
