// Lodrix protocol 3: the target store for the target numbers 1 to 1100
// ("STVG" reads, "STVS" writes): the list of occupied numbers (9, 138
// bytes), the header without (2) and with traceability (80), the colour
// values (4, no gloss value), the warning level (8), the spectra (100, no
// gloss value) and the check whether a target identifier is already stored
// (104).  The field groups are those of Layouts/RecordFieldLayout.h with
// two measurement modes and four UV settings; the header with traceability
// adds the record traceability of Lodrix3Traceability.h.
//
// Setters: TargetNo 1..1100 and every other field through SetCheckedScalar /
// SetCheckedArray with its declared range (Uuid exactly 16 values, the
// colour inputs 3, the spectra 39), DataName through SetText; STVS_4
// InputData1 / InputData2 through SetParamArray6_M300To300 /
// SetParamArray7_M300To300.  The year of a header is the calendar year
// minus 2000, checked by its filler.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/TargetBitList.h"
#include "Sensor/Lodrix/Lodrix1Commands.h"
#include "Sensor/Lodrix/Lodrix3Conditions.h"
#include "Sensor/Lodrix/Lodrix3Traceability.h"

#define LODRIX3_TARGET_HEADER_FIELDS(DIR) \
    VELTO_TARGET_HEADER_FIELDS_MODE(DIR, kLodrix3TargetCount, kLodrixMeasModeMax, kLodrix3UvMax)

VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVG_9, "STVG", 9, VELTO_TARGET_BIT_LIST(kLodrix3TargetCount))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVS_2, "STVS", 2, LODRIX3_TARGET_HEADER_FIELDS(Send))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVG_80, "STVG", 80, LODRIX3_TARGET_HEADER_FIELDS(Recv) LODRIX3_RECORD_TRACEABILITY_FIELDS(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVS_80, "STVS", 80, LODRIX3_TARGET_HEADER_FIELDS(Send) LODRIX3_RECORD_TRACEABILITY_FIELDS(Send))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVG_4, "STVG", 4, VELTO_TARGET_COLOR_VALUE_FIELDS(Recv, kLodrix3TargetCount, 13, 14))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVS_4, "STVS", 4, VELTO_TARGET_COLOR_VALUE_FIELDS(Send, kLodrix3TargetCount, 13, 14))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVG_8, "STVG", 8, VELTO_TARGET_WARNING_FIELDS(Recv, kLodrix3TargetCount))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVS_8, "STVS", 8, VELTO_TARGET_WARNING_FIELDS(Send, kLodrix3TargetCount))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVG_100, "STVG", 100, VELTO_TARGET_SPECTRUM_PAIR_FIELDS(Recv, kLodrix3TargetCount, 39))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVS_100, "STVS", 100, VELTO_TARGET_SPECTRUM_PAIR_FIELDS(Send, kLodrix3TargetCount, 39))
// DuplicationNo 0: the instrument holds no target with this identifier.
VELTO_TRACEABILITY_COMMAND(Lodrix_3_STVS_104, "STVS", 104, VELTO_TARGET_DUPLICATE_FIELDS(kLodrix3TargetCount))
