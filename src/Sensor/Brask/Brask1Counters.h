// Brask protocol-1 maintenance counters ("MTRG" reads, "MTRS" writes a
// group): power-ons (3), measurements (4, SCIE included), the measuring
// area, the light trap and the cradle (5), lamp flashes for colour and of
// the Ne lamp (6), one function (7; FuncNum 0..32767 always sent), key
// presses (8, the camera key included), the calibration-count table of a
// calibration kind (11; CalType 0 zero, 1 white calibration; table
// 0..1000) and one calibration-count record (12: date and 32 sample and 32
// reference counts).  Every counter is kept within 0..2147483647.
//
// Setters: SetParam<k>_0To2147483647 for the counter at field k; the count
// lists of MTRS_12 through SetParamArray8_0To2147483647 /
// SetParamArray9_0To2147483647; every field also through
// SetCheckedScalar with its declared range.
#pragma once

#include <cstdint>

#include "Sensor/Halvo/Halvo1Settings.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/CounterLayout.h"
#include "Sensor/Layouts/DateLayout.h"

#define BRASK1_PART_COUNTERS(DIR) \
    VELTO_COUNTER(DIR, TimesForArea) VELTO_COUNTER(DIR, TimesForLightTrap) VELTO_COUNTER(DIR, TimesForCradle)
#define BRASK1_FLASH_COUNTERS(DIR) VELTO_COUNTER(DIR, FlashTimesForColor) VELTO_COUNTER(DIR, FlashTimesForNe)
#define BRASK1_KEY_COUNTERS(DIR) HALVO1_KEY_COUNTERS(DIR) VELTO_COUNTER(DIR, KeyTimesForCamera)
#define BRASK1_CAL_TYPE_FIELD P<std::uint16_t> CalType = Send<std::uint16_t>("CalType", Sim(0, 1));
#define BRASK1_CAL_COUNT_TABLE_FIELDS(DIR) \
    BRASK1_CAL_TYPE_FIELD                  \
    P<std::uint16_t> CalTableForMetrix = DIR<std::uint16_t>("CalTableForMetrix", Sim(0, 1000));
#define BRASK1_CAL_COUNT_RECORD_FIELDS(DIR)                                                              \
    BRASK1_CAL_TYPE_FIELD                                                                                \
    P<std::uint16_t> CalTableNo = Send<std::uint16_t>("CalTableNo", Sim(0, 1000));                       \
    VELTO_DATE_FIELDS(DIR)                                                                               \
    A<std::int32_t> countSmpForMetrix = DIR##Array<std::int32_t>("countSmpForMetrix", 32, Sim(0, 2147483647)); \
    A<std::int32_t> countRefForMetrix = DIR##Array<std::int32_t>("countRefForMetrix", 32, Sim(0, 2147483647));

VELTO_COMMAND(Brask_1_MTRG_3, "MTRG", 3, VELTO_COUNTER(Recv, PowerOnTimes))
VELTO_COMMAND(Brask_1_MTRS_3, "MTRS", 3, VELTO_COUNTER(Send, PowerOnTimes))
VELTO_COMMAND(Brask_1_MTRG_4, "MTRG", 4, VELTO_MEAS_COUNTERS_SCIE(Recv))
VELTO_COMMAND(Brask_1_MTRS_4, "MTRS", 4, VELTO_MEAS_COUNTERS_SCIE(Send))
VELTO_COMMAND(Brask_1_MTRG_5, "MTRG", 5, BRASK1_PART_COUNTERS(Recv))
VELTO_COMMAND(Brask_1_MTRS_5, "MTRS", 5, BRASK1_PART_COUNTERS(Send))
VELTO_COMMAND(Brask_1_MTRG_6, "MTRG", 6, BRASK1_FLASH_COUNTERS(Recv))
VELTO_COMMAND(Brask_1_MTRS_6, "MTRS", 6, BRASK1_FLASH_COUNTERS(Send))
VELTO_COMMAND(Brask_1_MTRG_7, "MTRG", 7, VELTO_FUNCTION_NUMBER_FIELD VELTO_COUNTER(Recv, FuncTimes))
VELTO_COMMAND(Brask_1_MTRS_7, "MTRS", 7, VELTO_FUNCTION_COUNTER_WRITE_FIELDS)
VELTO_COMMAND(Brask_1_MTRG_8, "MTRG", 8, BRASK1_KEY_COUNTERS(Recv))
VELTO_COMMAND(Brask_1_MTRS_8, "MTRS", 8, BRASK1_KEY_COUNTERS(Send))
VELTO_COMMAND(Brask_1_MTRG_11, "MTRG", 11, BRASK1_CAL_COUNT_TABLE_FIELDS(Recv))
VELTO_COMMAND(Brask_1_MTRS_11, "MTRS", 11, BRASK1_CAL_COUNT_TABLE_FIELDS(Send))
VELTO_COMMAND(Brask_1_MTRG_12, "MTRG", 12, BRASK1_CAL_COUNT_RECORD_FIELDS(Recv))
VELTO_COMMAND(Brask_1_MTRS_12, "MTRS", 12, BRASK1_CAL_COUNT_RECORD_FIELDS(Send))
