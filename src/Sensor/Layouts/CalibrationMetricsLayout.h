// Field groups of the calibration metrics of the camera-model lines with
// environment monitoring ("MTRG" reads, "MTRS" writes): the number of the
// metrics record assigned to a calibration kind (11) and one metrics
// record (12).  CalType names the kind (0 zero, 1 white calibration);
// RecordNum (0..1000) the record.  A record holds the measurement
// condition (type 0..1, area code 0..3, UV filter 0..999, target mask code
// 0..4), the date (years after 2000, 0..100), the sample and reference
// counts with SCI and SCE (38 each, 0..2147483647) and the environment.
// A reading and a writing class declare the same group with DIR Recv or
// Send; the index fields are always sent.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"
#include "Sensor/Layouts/EnvironmentLayout.h"

#define VELTO_CAL_METRICS_TYPE_FIELD P<std::uint16_t> CalType = Send<std::uint16_t>("CalType", Sim(0, 1));

#define VELTO_CAL_METRICS_TABLE_FIELDS(DIR) \
    VELTO_CAL_METRICS_TYPE_FIELD           \
    P<std::uint16_t> CalTableForMetrix = DIR<std::uint16_t>("CalTableForMetrix", Sim(0, 1000));

#define VELTO_CAL_METRICS_COUNTS_(DIR, NAME) \
    A<std::int32_t> NAME = DIR##Array<std::int32_t>(#NAME, 38, Sim(0, 2147483647));

#define VELTO_CAL_METRICS_RECORD_FIELDS(DIR) VELTO_CAL_METRICS_RECORD_FIELDS_WITHIN(DIR, 1, 3, 4)

// The same record on a line with fewer conditions: type codes 0..TYPE_MAX,
// area codes 0..AREA_MAX, target mask codes 0..MASK_MAX.
#define VELTO_CAL_METRICS_RECORD_FIELDS_WITHIN(DIR, TYPE_MAX, AREA_MAX, MASK_MAX)              \
    VELTO_CAL_METRICS_TYPE_FIELD                                                             \
    P<std::uint16_t> RecordNum = Send<std::uint16_t>("RecordNum", Sim(0, 1000));             \
    P<std::uint16_t> MeasCondType = DIR<std::uint16_t>("MeasCondType", Sim(0, TYPE_MAX));    \
    P<std::uint16_t> MeasCondArea = DIR<std::uint16_t>("MeasCondArea", Sim(0, AREA_MAX));    \
    P<std::uint16_t> MeasCondUV = DIR<std::uint16_t>("MeasCondUV", Sim(0, 999));             \
    P<std::uint16_t> TargetMask = DIR<std::uint16_t>("TargetMask", Sim(0, MASK_MAX));        \
    VELTO_DATE_FIELDS_YEAR_TO(DIR, 100)                                                      \
    VELTO_CAL_METRICS_COUNTS_(DIR, countSmpForMetrix)                                        \
    VELTO_CAL_METRICS_COUNTS_(DIR, countRefForMetrix)                                        \
    VELTO_CAL_METRICS_COUNTS_(DIR, countSmpForMetrix_SCE)                                    \
    VELTO_CAL_METRICS_COUNTS_(DIR, countRefForMetrix_SCE)                                    \
    VELTO_ENV_VALUE_FIELDS(DIR)
