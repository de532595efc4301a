// Lodrix protocol 3: the UV setting of the measurement conditions ("MCNG"/
// "MCNS" 19, settings 0..3), the latest spectra of a UV setting ("MSCG"
// 100, no gloss value), the custom colour-index items ("CDPG"/"CDPS" 0,
// each code -41..31), the colour-difference equation of the display
// ("OCNG"/"OCNS" 6, 0..6), the automatic target ("OCNG"/"OCNS" 14 switch
// 0..1, 15 threshold 0.01..9.99 in single precision), the names of a user
// equation ("UIXG"/"UIXS" 1) and the usage count of one function
// ("MTRG"/"MTRS" 7).
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range, the names through SetText.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CounterLayout.h"
#include "Sensor/Layouts/CustomIndexLayout.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/SettingFieldLayout.h"
#include "Sensor/Layouts/TraceabilityLayout.h"

// Highest UV condition code of protocol 3, in records and settings alike.
inline constexpr int kLodrix3UvMax = 3;
// Custom colour-index item codes of protocol 3 (also of protocol 5).
inline constexpr int kLodrix3CustomMin = -41;
inline constexpr int kLodrix3CustomMax = 31;

VELTO_TRACEABILITY_COMMAND(Lodrix_3_MCNG_19, "MCNG", 19, VELTO_MEAS_COND_UV_FIELD(Recv, kLodrix3UvMax))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_MCNS_19, "MCNS", 19, VELTO_MEAS_COND_UV_FIELD(Send, kLodrix3UvMax))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_MSCG_100, "MSCG", 100, VELTO_LATEST_SPECTRUM_PAIR_FIELDS(kLodrix3UvMax))

VELTO_TRACEABILITY_COMMAND(Lodrix_3_CDPG_0, "CDPG", 0, VELTO_CUSTOM_INDEX_FIELDS(Recv, kLodrix3CustomMin, kLodrix3CustomMax))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_CDPS_0, "CDPS", 0, VELTO_CUSTOM_INDEX_FIELDS(Send, kLodrix3CustomMin, kLodrix3CustomMax))

VELTO_TRACEABILITY_COMMAND(Lodrix_3_OCNG_6, "OCNG", 6, VELTO_DISP_COND_EQUATION_FIELD(Recv, 6))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_OCNS_6, "OCNS", 6, VELTO_DISP_COND_EQUATION_FIELD(Send, 6))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_OCNG_14, "OCNG", 14, VELTO_AUTO_TARGET_FIELD(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_OCNS_14, "OCNS", 14, VELTO_AUTO_TARGET_FIELD(Send))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_OCNG_15, "OCNG", 15, VELTO_AUTO_TARGET_THRESHOLD_FIELD(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_OCNS_15, "OCNS", 15, VELTO_AUTO_TARGET_THRESHOLD_FIELD(Send))

VELTO_TRACEABILITY_COMMAND(Lodrix_3_UIXG_1, "UIXG", 1, VELTO_USER_INDEX_NO_FIELD(Send) VELTO_USER_INDEX_NAME_FIELDS(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_3_UIXS_1, "UIXS", 1, VELTO_USER_INDEX_NO_FIELD(Send) VELTO_USER_INDEX_NAME_FIELDS(Send))

VELTO_TRACEABILITY_COMMAND(Lodrix_3_MTRG_7, "MTRG", 7, VELTO_FUNCTION_COUNTER_READ_FIELDS)
VELTO_TRACEABILITY_COMMAND(Lodrix_3_MTRS_7, "MTRS", 7, VELTO_FUNCTION_COUNTER_WRITE_FIELDS)
