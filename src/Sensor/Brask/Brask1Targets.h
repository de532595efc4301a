// Brask protocol-1 target data ("STVG" reads, "STVS" writes; targets
// 1..1100): the colour values of one data set with their display
// conditions (4; illuminant codes 0..24 and 0..25, values -300..300), the
// two spectra (100; 31 values each, -10..250), the parametric factors of
// one data set (101; CMC, CIE 1994, CIEDE2000 and the special CIE 1994
// variant, each 0.01..9.99) and the selected tolerance items (106; each
// slot 0..100, 0 an empty slot).
//
// Setters: STVS_4 InputData1 / InputData2 through SetParamArray6_M300To300
// / SetParamArray7_M300To300; STVS_100 Ref1 / Ref2 through
// SetParamArray1_M10To250 / SetParamArray2_M10To250; STVS_101 factors
// through SetParamArray2_0p01To9p99 .. SetParamArray5_0p01To9p99; every
// other field through SetCheckedScalar / SetCheckedArray with its declared
// range.
#pragma once

#include "Sensor/Brask/Brask1Defaults.h"
#include "Sensor/Brask/Brask1Records.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/RecordFieldLayout.h"

#define BRASK1_TARGET_COLOR_FIELDS(DIR) \
    VELTO_TARGET_COLOR_VALUE_FIELDS(DIR, kBraskTargetCount, kBraskDispIll1Max, kBraskDispIll2Max)
#define BRASK1_TARGET_SPECTRUM_FIELDS(DIR) \
    VELTO_TARGET_SPECTRUM_PAIR_FIELDS_RANGE(DIR, kBraskTargetCount, kBraskSpectrumPoints, kBraskSpectrumRange)

VELTO_COMMAND(Brask_1_STVG_4, "STVG", 4, BRASK1_TARGET_COLOR_FIELDS(Recv))
VELTO_COMMAND(Brask_1_STVS_4, "STVS", 4, BRASK1_TARGET_COLOR_FIELDS(Send))
VELTO_COMMAND(Brask_1_STVG_100, "STVG", 100, BRASK1_TARGET_SPECTRUM_FIELDS(Recv))
VELTO_COMMAND(Brask_1_STVS_100, "STVS", 100, BRASK1_TARGET_SPECTRUM_FIELDS(Send))
VELTO_COMMAND(Brask_1_STVG_101, "STVG", 101, VELTO_TARGET_PARAMETRIC_FIELDS_SPECIAL(Recv, kBraskTargetCount))
VELTO_COMMAND(Brask_1_STVS_101, "STVS", 101, VELTO_TARGET_PARAMETRIC_FIELDS_SPECIAL(Send, kBraskTargetCount))
VELTO_COMMAND(Brask_1_STVG_106, "STVG", 106, VELTO_TARGET_NO(kBraskTargetCount) BRASK1_SELECTION_INDEX_FIELDS(Recv))
VELTO_COMMAND(Brask_1_STVS_106, "STVS", 106, VELTO_TARGET_NO(kBraskTargetCount) BRASK1_SELECTION_INDEX_FIELDS(Send))
