// Vardix protocol 1: the pointer ("DEVG" reads, "DEVS" writes: LED 20 and
// mark 21, each 0..1, the mark's centre 22, x and y 0..479 finder pixels),
// the camera exposure while the pointer centre is adjusted ("CAIG" 13,
// 0..540), the one white and user calibration data pair (the Quibra layout
// with area code 0 only), the measurement areas ("MCNG"/"MCNS" 2, codes
// 0..1), the latest environment ("MSCG" 12, by trigger flag) and its own
// measurement and part-use counters ("MTRG"/"MTRS" 4 and 5).  The classes
// shared with the Ulvex line keep its layouts with this line's narrower
// bounds: the metrics and diagnosis records of type and area code 0, target
// mask codes 0..2, the lamp check's area code 0.
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range; UserCalId through its bytes (8, zero-padded).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CalibrationLayout.h"
#include "Sensor/Layouts/CalibrationMetricsLayout.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/CounterLayout.h"
#include "Sensor/Layouts/EnvironmentLayout.h"
#include "Sensor/Layouts/FinderLayout.h"
#include "Sensor/Layouts/LatestDataLayout.h"
#include "Sensor/Layouts/QuibraLayout.h"
#include "Sensor/Layouts/SettingFieldLayout.h"
#include "Sensor/Layouts/WaveCalLayout.h"

// Measurements in all, triggered, with SAV and USAV, per specular component
// (SCI, SCE, both) and the references per UV condition (UV100, UVCut,
// UVAdjust).
#define VARDIX1_MEAS_COUNTERS(DIR)                                                            \
    VELTO_COUNTER(DIR, MeasTimes) VELTO_COUNTER(DIR, MeasTimesForTrigger)                   \
    VELTO_COUNTER(DIR, MeasTimesForSAV) VELTO_COUNTER(DIR, MeasTimesForUSAV)                \
    VELTO_COUNTER(DIR, MeasTimesForSCI) VELTO_COUNTER(DIR, MeasTimesForSCE)                 \
    VELTO_COUNTER(DIR, MeasTimesForSCIE) VELTO_COUNTER(DIR, MeasTimesForRef_UV100)          \
    VELTO_COUNTER(DIR, MeasTimesForRef_UVCut) VELTO_COUNTER(DIR, MeasTimesForRef_UVAdjust)
// Uses of the area mechanism, the finder, the light trap, the UV filter
// drive, the pointer LED and the pointer mark.
#define VARDIX1_PART_USE_COUNTERS(DIR) \
    VELTO_UV_FILTER_ACCESSORY_COUNTERS(DIR) VELTO_COUNTER(DIR, TimesForPointerLED) VELTO_COUNTER(DIR, TimesForPointerMark)

#define VARDIX1_POINTER_STATUS_FIELD(DIR, NAME) P<std::uint16_t> NAME = DIR<std::uint16_t>(#NAME, Sim(0, 1));
#define VARDIX1_POINTER_POSITION_FIELD(DIR) \
    A<std::uint16_t> PointerMarkPosition = DIR##Array<std::uint16_t>("PointerMarkPosition", 2, Sim(0, 479));
#define VARDIX1_METRICS_RECORD_FIELDS(DIR) VELTO_CAL_METRICS_RECORD_FIELDS_WITHIN(DIR, 0, 0, 2)

// ---- pointer and the exposure of its adjustment.
VELTO_COMMAND(Vardix_1_CAIG_13, "CAIG", 13,
              P<std::uint16_t> ExposureTime_ForAdjustment = Recv<std::uint16_t>("ExposureTime_ForAdjustment", Sim(0, 540));)
VELTO_COMMAND(Vardix_1_DEVG_20, "DEVG", 20, VARDIX1_POINTER_STATUS_FIELD(Recv, PointerLEDStatus))
VELTO_COMMAND(Vardix_1_DEVG_21, "DEVG", 21, VARDIX1_POINTER_STATUS_FIELD(Recv, PointerMarkStatus))
VELTO_COMMAND(Vardix_1_DEVG_22, "DEVG", 22, VARDIX1_POINTER_POSITION_FIELD(Recv))
VELTO_COMMAND(Vardix_1_DEVS_20, "DEVS", 20, VARDIX1_POINTER_STATUS_FIELD(Send, PointerLEDStatus))
VELTO_COMMAND(Vardix_1_DEVS_21, "DEVS", 21, VARDIX1_POINTER_STATUS_FIELD(Send, PointerMarkStatus))
VELTO_COMMAND(Vardix_1_DEVS_22, "DEVS", 22, VARDIX1_POINTER_POSITION_FIELD(Send))

// ---- white and user calibration identifiers and data (area code 0).
VELTO_COMMAND(Vardix_1_CDTG_0, "CDTG", 0, VELTO_CAL_ID_FIELD(Recv, WhiteCalId, 9999999))
VELTO_COMMAND(Vardix_1_CDTS_0, "CDTS", 0, VELTO_CAL_ID_FIELD(Send, WhiteCalId, 9999999))
VELTO_COMMAND(Vardix_1_CDTG_1, "CDTG", 1, QUIBRA_CAL_DATA_FIELDS(Recv, WhiteCalData, 0))
VELTO_COMMAND(Vardix_1_CDTS_1, "CDTS", 1, QUIBRA_CAL_DATA_FIELDS(Send, WhiteCalData, 0))
VELTO_COMMAND(Vardix_1_UDTG_2, "UDTG", 2, VELTO_USER_CAL_ID_FIELDS(Recv))
VELTO_COMMAND(Vardix_1_UDTS_2, "UDTS", 2, VELTO_USER_CAL_ID_FIELDS(Send))
VELTO_COMMAND(Vardix_1_UDTG_3, "UDTG", 3, QUIBRA_CAL_DATA_FIELDS(Recv, UserCalData, 0))
VELTO_COMMAND(Vardix_1_UDTS_3, "UDTS", 3, QUIBRA_CAL_DATA_FIELDS(Send, UserCalData, 0))

// ---- measurement conditions, mask detection, condition motor, target mask.
VELTO_COMMAND(Vardix_1_MCNG_2, "MCNG", 2, QUIBRA_AREA_FIELD(Recv, 1))
VELTO_COMMAND(Vardix_1_MCNS_2, "MCNS", 2, QUIBRA_AREA_FIELD(Send, 1))
VELTO_COMMAND(Vardix_1_MCNS_3, "MCNS", 3,
              P<std::uint16_t> MeasCondGeometry = Send<std::uint16_t>("MeasCondGeometry", Sim(0, 2));)
VELTO_COMMAND(Vardix_1_MCNS_19, "MCNS", 19, VELTO_MEAS_COND_UV_FIELD(Send, 999))
VELTO_COMMAND(Vardix_1_MCNS_24, "MCNS", 24, QUIBRA_DETECT_MASK_FIELD(Send))
VELTO_COMMAND(Vardix_1_STSG_10, "STSG", 10, VELTO_AREA_MOTOR_FIELD)
VELTO_COMMAND(Vardix_1_STSG_11, "STSG", 11, VELTO_TARGET_MASK_FIELD(Recv, 2))

// ---- latest environment and spectra.
VELTO_COMMAND(Vardix_1_MSCG_12, "MSCG", 12, VELTO_LATEST_ENV_FIELDS)
VELTO_COMMAND(Vardix_1_MSCG_100, "MSCG", 100, VELTO_TWO_SPECTRA_LATEST_DATA_FIELDS)

// ---- counters and the metrics record.
VELTO_COMMAND(Vardix_1_MTRG_4, "MTRG", 4, VARDIX1_MEAS_COUNTERS(Recv))
VELTO_COMMAND(Vardix_1_MTRS_4, "MTRS", 4, VARDIX1_MEAS_COUNTERS(Send))
VELTO_COMMAND(Vardix_1_MTRG_5, "MTRG", 5, VARDIX1_PART_USE_COUNTERS(Recv))
VELTO_COMMAND(Vardix_1_MTRS_5, "MTRS", 5, VARDIX1_PART_USE_COUNTERS(Send))
VELTO_COMMAND(Vardix_1_MTRG_6, "MTRG", 6, VELTO_COLOR_NE_FLASH_COUNTERS(Recv))
VELTO_COMMAND(Vardix_1_MTRS_6, "MTRS", 6, VELTO_COLOR_NE_FLASH_COUNTERS(Send))
VELTO_COMMAND(Vardix_1_MTRG_12, "MTRG", 12, VARDIX1_METRICS_RECORD_FIELDS(Recv))
VELTO_COMMAND(Vardix_1_MTRS_12, "MTRS", 12, VARDIX1_METRICS_RECORD_FIELDS(Send))

// ---- wavelength-diagnosis record (area code 0).
VELTO_COMMAND(Vardix_1_WLCG_2, "WLCG", 2, VELTO_WAVE_DIAG_RECORD_FIELDS_WITHIN(Recv, 0))
VELTO_COMMAND(Vardix_1_WLCS_2, "WLCS", 2, VELTO_WAVE_DIAG_RECORD_FIELDS_WITHIN(Send, 0))

// ---- lamp check (area code 0).
VELTO_COMMAND(Vardix_1_cget_9, "cget", 9, VELTO_AREA_REFERENCE_COUNT_FIELDS_WITHIN(38, 0))
VELTO_COMMAND(Vardix_1_cmes_0, "cmes", 0, VELTO_FLASH_COUNT_FIELDS(38))
