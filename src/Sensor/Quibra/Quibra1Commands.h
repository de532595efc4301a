// Quibra protocol 1: the finder's mask-marking start points ("CAIG"/"CAIS"
// 6, four points, each 0..500), the calibration start ("CALB" 0: 0 zero, 1
// white, 2 user), the white calibration identifier (0..9999999) and data
// ("CDTG"/"CDTS" 0 and 1), the user-calibration switch ("CLSG" 6), the
// measurement area and mask detection ("MCNG"/"MCNS" 2, area codes 0..2,
// and 24), the latest spectrum ("MSCG" 100, -2..300), the counters
// ("MTRG"/"MTRS" 4 measurements, 5 part uses, 6 flashes), the calibration
// status ("STSG" 4), the area motor ("STSG" 10), the zero-calibration date
// ("STSS" 6), the user calibration identifier and data ("UDTG"/"UDTS" 2 and
// 3) and the lamp-check counts ("cget" 9 the references of an area code,
// "cmes" 0 one flash).
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range; UserCalId through its bytes (8, zero-padded).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CalibrationLayout.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/CounterLayout.h"
#include "Sensor/Layouts/DateLayout.h"
#include "Sensor/Layouts/FinderLayout.h"
#include "Sensor/Layouts/QuibraLayout.h"
#include "Sensor/Layouts/SettingFieldLayout.h"

// Measurements in all, triggered, per area (LAV, MAV, SAV), per specular
// component (SCI, SCE, both) and the references under UV 100 %.
#define QUIBRA1_MEAS_COUNTERS(DIR)                                                    \
    VELTO_COUNTER(DIR, MeasTimes) VELTO_COUNTER(DIR, MeasTimesForTrigger)           \
    VELTO_COUNTER(DIR, MeasTimesForLAV) VELTO_COUNTER(DIR, MeasTimesForMAV)         \
    VELTO_COUNTER(DIR, MeasTimesForSAV) VELTO_COUNTER(DIR, MeasTimesForSCI)         \
    VELTO_COUNTER(DIR, MeasTimesForSCE) VELTO_COUNTER(DIR, MeasTimesForSCIE)        \
    VELTO_COUNTER(DIR, MeasTimesForRef_UV100)
// Lamp flashes for colour (all lamps, lamp 1) and for Ne.
#define QUIBRA1_FLASH_COUNTERS(DIR)                                                   \
    VELTO_COUNTER(DIR, FlashTimesForColor) VELTO_COUNTER(DIR, FlashTimesForColor_Xe1) \
    VELTO_COUNTER(DIR, FlashTimesForNe)

// ---- finder, calibration start.
VELTO_COMMAND(Quibra_1_CAIG_6, "CAIG", 6, VELTO_FINDER_POINT_FIELDS(Recv, MaskMarkingPosX, MaskMarkingPosY, 500))
VELTO_COMMAND(Quibra_1_CAIS_6, "CAIS", 6, VELTO_FINDER_POINT_FIELDS(Send, MaskMarkingPosX, MaskMarkingPosY, 500))
VELTO_COMMAND(Quibra_1_CALB_0, "CALB", 0, P<std::uint16_t> CalibrationType = Send<std::uint16_t>("CalibrationType");)

// ---- white calibration identifier and data.
VELTO_COMMAND(Quibra_1_CDTG_0, "CDTG", 0, VELTO_CAL_ID_FIELD(Recv, WhiteCalId, 9999999))
VELTO_COMMAND(Quibra_1_CDTS_0, "CDTS", 0, VELTO_CAL_ID_FIELD(Send, WhiteCalId, 9999999))
VELTO_COMMAND(Quibra_1_CDTG_1, "CDTG", 1, QUIBRA_CAL_DATA_FIELDS(Recv, WhiteCalData, 2))
VELTO_COMMAND(Quibra_1_CDTS_1, "CDTS", 1, QUIBRA_CAL_DATA_FIELDS(Send, WhiteCalData, 2))

// ---- calibration status and user-calibration switch.
VELTO_COMMAND(Quibra_1_CLSG_6, "CLSG", 6, QUIBRA_USER_CAL_ENABLE_FIELD)
VELTO_COMMAND(Quibra_1_STSG_4, "STSG", 4, QUIBRA_CALIBRATION_STATUS_FIELD)

// ---- measurement area, mask detection, area motor (1 running).
VELTO_COMMAND(Quibra_1_MCNG_2, "MCNG", 2, QUIBRA_AREA_FIELD(Recv, 2))
VELTO_COMMAND(Quibra_1_MCNS_2, "MCNS", 2, QUIBRA_AREA_FIELD(Send, 2))
VELTO_COMMAND(Quibra_1_MCNG_24, "MCNG", 24, QUIBRA_DETECT_MASK_FIELD(Recv))
VELTO_COMMAND(Quibra_1_MCNS_24, "MCNS", 24, QUIBRA_DETECT_MASK_FIELD(Send))
VELTO_COMMAND(Quibra_1_STSG_10, "STSG", 10, VELTO_AREA_MOTOR_FIELD)

// ---- latest data.
VELTO_COMMAND(Quibra_1_MSCG_100, "MSCG", 100, QUIBRA_LATEST_DATA_FIELDS(Sim(-2, 300)))

// ---- counters.
VELTO_COMMAND(Quibra_1_MTRG_4, "MTRG", 4, QUIBRA1_MEAS_COUNTERS(Recv))
VELTO_COMMAND(Quibra_1_MTRS_4, "MTRS", 4, QUIBRA1_MEAS_COUNTERS(Send))
VELTO_COMMAND(Quibra_1_MTRG_5, "MTRG", 5, VELTO_ACCESSORY_COUNTERS(Recv))
VELTO_COMMAND(Quibra_1_MTRS_5, "MTRS", 5, VELTO_ACCESSORY_COUNTERS(Send))
VELTO_COMMAND(Quibra_1_MTRG_6, "MTRG", 6, QUIBRA1_FLASH_COUNTERS(Recv))
VELTO_COMMAND(Quibra_1_MTRS_6, "MTRS", 6, QUIBRA1_FLASH_COUNTERS(Send))

// ---- zero-calibration date (CalibrationType 0; the year modulo 100).
VELTO_COMMAND(Quibra_1_STSS_6, "STSS", 6, VELTO_ZERO_CAL_DATE_FIELDS_YEAR_TO(Send, 99))

// ---- user calibration identifier and data.
VELTO_COMMAND(Quibra_1_UDTG_2, "UDTG", 2, VELTO_USER_CAL_ID_FIELDS(Recv))
VELTO_COMMAND(Quibra_1_UDTS_2, "UDTS", 2, VELTO_USER_CAL_ID_FIELDS(Send))
VELTO_COMMAND(Quibra_1_UDTG_3, "UDTG", 3, QUIBRA_CAL_DATA_FIELDS(Recv, UserCalData, 2))
VELTO_COMMAND(Quibra_1_UDTS_3, "UDTS", 3, QUIBRA_CAL_DATA_FIELDS(Send, UserCalData, 2))

// ---- lamp checks: the references of an area code (type, data type and UV
// condition sent as 0) and the counts of one flash (attribute 0..1).
VELTO_COMMAND(Quibra_1_cget_9, "cget", 9,
              P<std::uint16_t> MeasCondType = Send<std::uint16_t>("MeasCondType");
              QUIBRA_AREA_FIELD(Send, 2)
              P<std::uint16_t> DataType = Send<std::uint16_t>("DataType");
              P<std::uint16_t> MeasCondUV = Send<std::uint16_t>("MeasCondUV");
              VELTO_LAMP_COUNT_FIELDS(40))
VELTO_COMMAND(Quibra_1_cmes_0, "cmes", 0,
              P<std::uint16_t> mesAttribForFlash = Send<std::uint16_t>("mesAttribForFlash", Sim(0, 1));
              VELTO_LAMP_COUNT_FIELDS(40))
