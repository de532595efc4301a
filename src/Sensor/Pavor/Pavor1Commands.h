// The Pavor protocol-1 command set: the finder centre ("CAIG"/"CAIS" 5,
// -15..15 each way), the white calibration start ("CALB" 0, always 1), the
// white and user calibration identifiers and data per measurement area
// (the instrument's code 0..1; the measurement type always 0, no data-type
// selector), the measurement conditions (area 2, UV setting 19, 0..10),
// the measurement start ("MEAS" 0, always 1), the traceability of the
// latest measurement ("MSCG" 15) and its three spectra ("MSCG" 100), the
// usage counters ("MTRG" reads, "MTRS" writes: measurements 4, part uses 5,
// flashes 6, key presses 8), the area motor ("STSG" 10), the leave-remote
// notice sent before disconnecting ("WADM" 0, no fields) and the lamp
// checks ("cget" 9 per UV setting 0..2, "cmes" 0 one flash); the
// fluorescence sets are in Pavor1UvAdjust.h.
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range; UserCalId through SetText (at most 8 bytes).  Fields the
// device always sends with one value declare that value as their range.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CalibrationLayout.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/CounterLayout.h"
#include "Sensor/Layouts/FinderLayout.h"
#include "Sensor/Layouts/QuibraLayout.h"
#include "Sensor/Layouts/SettingFieldLayout.h"
#include "Sensor/Layouts/TraceabilityLayout.h"
#include "Sensor/Pavor/Pavor1UvAdjust.h"

// The measurement type (always 0) and the area code a data set or a lamp
// check addresses.
#define PAVOR1_TYPE_AREA_FIELDS                                                       \
    P<std::uint16_t> MeasCondType = Send<std::uint16_t>("MeasCondType", Sim(0, 0));   \
    P<std::uint16_t> MeasCondArea = Send<std::uint16_t>("MeasCondArea", Sim(0, 1));
// A white or user calibration data set NAME: 39 values, each 50..150.
#define PAVOR1_CAL_DATA_FIELDS(DIR, NAME) \
    PAVOR1_TYPE_AREA_FIELDS A<double> NAME = DIR##Array<double>(#NAME, 39, Sim(50, 150));

#define PAVOR1_AREA_FIELD(DIR) P<std::uint16_t> MeasCondArea = DIR<std::uint16_t>("MeasCondArea", Sim(0, 1));

// Measurements in all, per area (LAV, MAV) and per UV condition of the
// reference (UV100, UVCut, UV420Cut, Flu).
#define PAVOR1_MEAS_COUNTERS(DIR)                                                             \
    VELTO_COUNTER(DIR, MeasTimes) VELTO_COUNTER(DIR, MeasTimesForLAV)                       \
    VELTO_COUNTER(DIR, MeasTimesForMAV) VELTO_COUNTER(DIR, MeasTimesForRef_UV100)           \
    VELTO_COUNTER(DIR, MeasTimesForRef_UVCut) VELTO_COUNTER(DIR, MeasTimesForRef_UV420Cut)  \
    VELTO_COUNTER(DIR, MeasTimesForRef_Flu)
#define PAVOR1_PART_USE_COUNTERS(DIR) VELTO_COUNTER(DIR, TimesForArea) VELTO_COUNTER(DIR, TimesForFinder)
// Flashes for colour: all lamps, lamps 1 to 3.
#define PAVOR1_FLASH_COUNTERS(DIR)                                                            \
    VELTO_COUNTER(DIR, FlashTimesForColor) VELTO_COUNTER(DIR, FlashTimesForColor_Xe1)       \
    VELTO_COUNTER(DIR, FlashTimesForColor_Xe2) VELTO_COUNTER(DIR, FlashTimesForColor_Xe3)

// ---- finder, calibration.
VELTO_COMMAND(Pavor_1_CAIG_5, "CAIG", 5, VELTO_FINDER_CENTRE_FIELDS(Recv, 15))
VELTO_COMMAND(Pavor_1_CAIS_5, "CAIS", 5, VELTO_FINDER_CENTRE_FIELDS(Send, 15))
VELTO_COMMAND(Pavor_1_CALB_0, "CALB", 0, P<std::uint16_t> CalibrationType = Send<std::uint16_t>("CalibrationType", Sim(1, 1));)
VELTO_COMMAND(Pavor_1_CDTG_0, "CDTG", 0, VELTO_CAL_ID_FIELD(Recv, WhiteCalId, 9999999))
VELTO_COMMAND(Pavor_1_CDTS_0, "CDTS", 0, VELTO_CAL_ID_FIELD(Send, WhiteCalId, 9999999))
VELTO_COMMAND(Pavor_1_CDTG_1, "CDTG", 1, PAVOR1_CAL_DATA_FIELDS(Recv, WhiteCalData))
VELTO_COMMAND(Pavor_1_CDTS_1, "CDTS", 1, PAVOR1_CAL_DATA_FIELDS(Send, WhiteCalData))
VELTO_COMMAND(Pavor_1_UDTG_2, "UDTG", 2, VELTO_USER_CAL_ID_FIELDS(Recv))
VELTO_COMMAND(Pavor_1_UDTS_2, "UDTS", 2, VELTO_USER_CAL_ID_FIELDS(Send))
VELTO_COMMAND(Pavor_1_UDTG_3, "UDTG", 3, PAVOR1_CAL_DATA_FIELDS(Recv, UserCalData))
VELTO_COMMAND(Pavor_1_UDTS_3, "UDTS", 3, PAVOR1_CAL_DATA_FIELDS(Send, UserCalData))

// ---- measurement conditions, measurement, latest data.
VELTO_COMMAND(Pavor_1_MCNG_2, "MCNG", 2, PAVOR1_AREA_FIELD(Recv))
VELTO_COMMAND(Pavor_1_MCNS_2, "MCNS", 2, PAVOR1_AREA_FIELD(Send))
VELTO_COMMAND(Pavor_1_MCNG_19, "MCNG", 19, VELTO_MEAS_COND_UV_FIELD(Recv, 10))
VELTO_COMMAND(Pavor_1_MCNS_19, "MCNS", 19, VELTO_MEAS_COND_UV_FIELD(Send, 10))
VELTO_COMMAND(Pavor_1_MEAS_0, "MEAS", 0, P<std::uint16_t> MeasControl = Send<std::uint16_t>("MeasControl", Sim(1, 1));)
VELTO_COMMAND(Pavor_1_MSCG_15, "MSCG", 15,
              VELTO_MEAS_TRACEABILITY_FIELDS_CAL_TYPED(Recv, Sim(0, 0), Sim(-1, -1), Sim(0, 48), std::int8_t, Sim(0, 0)))
VELTO_COMMAND(Pavor_1_MSCG_100, "MSCG", 100, PAVOR_LATEST_DATA_FIELDS(Sim(0, 300)))

// ---- counters, area motor, leaving remote mode.
VELTO_COMMAND(Pavor_1_MTRG_4, "MTRG", 4, PAVOR1_MEAS_COUNTERS(Recv))
VELTO_COMMAND(Pavor_1_MTRS_4, "MTRS", 4, PAVOR1_MEAS_COUNTERS(Send))
VELTO_COMMAND(Pavor_1_MTRG_5, "MTRG", 5, PAVOR1_PART_USE_COUNTERS(Recv))
VELTO_COMMAND(Pavor_1_MTRS_5, "MTRS", 5, PAVOR1_PART_USE_COUNTERS(Send))
VELTO_COMMAND(Pavor_1_MTRG_6, "MTRG", 6, PAVOR1_FLASH_COUNTERS(Recv))
VELTO_COMMAND(Pavor_1_MTRS_6, "MTRS", 6, PAVOR1_FLASH_COUNTERS(Send))
VELTO_COMMAND(Pavor_1_MTRG_8, "MTRG", 8, VELTO_COUNTER(Recv, KeyTimesForPower))
VELTO_COMMAND(Pavor_1_MTRS_8, "MTRS", 8, VELTO_COUNTER(Send, KeyTimesForPower))
VELTO_COMMAND(Pavor_1_STSG_10, "STSG", 10, VELTO_AREA_MOTOR_FIELD)
VELTO_COMMAND(Pavor_1_WADM_0, "WADM", 0, )

// ---- lamp checks: the reference counts of a UV setting (0..2), the counts
// of one flash (attribute always 0).
VELTO_COMMAND(Pavor_1_cget_9, "cget", 9,
              PAVOR1_TYPE_AREA_FIELDS VELTO_MEAS_COND_UV_FIELD(Send, 2) VELTO_LAMP_COUNT_FIELDS(40))
VELTO_COMMAND(Pavor_1_cmes_0, "cmes", 0,
              P<std::uint16_t> mesAttribForFlash = Send<std::uint16_t>("mesAttribForFlash", Sim(0, 0));
              VELTO_LAMP_COUNT_FIELDS(40))
