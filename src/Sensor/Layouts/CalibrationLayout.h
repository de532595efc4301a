// Field groups of the user calibration and the lamp-intensity checks that
// several instrument lines share.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"

// The user-calibration identifier: eight bytes, zero-padded.
#define VELTO_USER_CAL_ID_FIELDS(DIR) S UserCalId = DIR##Bytes("UserCalId", 8);

// One of the four user-calibration data sets, chosen by area (0..1) and
// data type (0..1): 39 values, each 50..150.
#define VELTO_USER_CAL_DATA_FIELDS(DIR)                                                  \
    P<std::uint16_t> MeasCondArea = Send<std::uint16_t>("MeasCondArea", Sim(0, 1));      \
    P<std::uint16_t> DataType = Send<std::uint16_t>("DataType", Sim(0, 1));              \
    A<double> UserCalData = DIR##Array<double>("UserCalData", 39, Sim(50, 150));

// The white-calibration identifier: up to eight decimal digits.
#define VELTO_WHITE_CAL_ID_FIELD(DIR) VELTO_CAL_ID_FIELD(DIR, WhiteCalId, 99999999)
// A calibration standard's identifier NAME ("WhiteCalId", "GlossCalId"),
// 0..HI.
#define VELTO_CAL_ID_FIELD(DIR, NAME, HI) P<std::int32_t> NAME = DIR<std::int32_t>(#NAME, Sim(0, HI));

// One of the two calibration data sets (DataType 0..1, always sent): NAME
// ("WhiteCalData", "UserCalData"), POINTS values, each 50..150.
#define VELTO_CAL_DATA_SET_FIELDS(DIR, NAME, POINTS)                                \
    P<std::uint16_t> DataType = Send<std::uint16_t>("DataType", Sim(0, 1));        \
    A<double> NAME = DIR##Array<double>(#NAME, POINTS, Sim(50, 150));
// The same data set chosen by area (0..1, always sent) and data type.
#define VELTO_AREA_CAL_DATA_SET_FIELDS(DIR, NAME, POINTS)                          \
    P<std::uint16_t> MeasCondArea = Send<std::uint16_t>("MeasCondArea", Sim(0, 1)); \
    VELTO_CAL_DATA_SET_FIELDS(DIR, NAME, POINTS)

// One calibration data set of a line that keeps them per measurement type
// (0..1), area (0..3) and data type (0..1): NAME ("WhiteCalData",
// "UserCalData"), 39 values, each 50..150.
#define VELTO_CAL_DATA_CONDITION_FIELDS(DIR, NAME)                                       \
    P<std::uint16_t> MeasCondType = Send<std::uint16_t>("MeasCondType", Sim(0, 1));      \
    P<std::uint16_t> MeasCondArea = Send<std::uint16_t>("MeasCondArea", Sim(0, 3));      \
    VELTO_CAL_DATA_SET_FIELDS(DIR, NAME, 39)

// The gloss calibration value (0..200) of one of the two gloss areas.
#define VELTO_GLOSS_CAL_DATA_FIELDS(DIR)                                                 \
    P<std::uint16_t> MeasCondArea = Send<std::uint16_t>("MeasCondArea", Sim(0, 1));      \
    P<double> GlossCalData = DIR<double>("GlossCalData", Sim(0, 200));

// The date of a zero calibration of the kind CalibrationType names (any
// value is sent); the _YEAR_TO form for lines that bound the year by
// YEAR_HI.
#define VELTO_ZERO_CAL_DATE_FIELDS(DIR) VELTO_ZERO_CAL_DATE_FIELDS_YEAR_TO(DIR, 255)
#define VELTO_ZERO_CAL_DATE_FIELDS_YEAR_TO(DIR, YEAR_HI)                                 \
    P<std::uint16_t> CalibrationType = Send<std::uint16_t>("CalibrationType");           \
    VELTO_DATE_FIELDS_YEAR_TO(DIR, YEAR_HI)

// Lamp counts of one exchange: the sample and the reference channel, COUNT
// values each.  The _RANGE form bounds the reference counts by REF_RANGE.
#define VELTO_LAMP_COUNT_FIELDS(COUNT) VELTO_LAMP_COUNT_FIELDS_RANGE(COUNT, SimRange{})
#define VELTO_LAMP_COUNT_FIELDS_RANGE(COUNT, REF_RANGE)                               \
    A<std::uint32_t> countSmp = RecvArray<std::uint32_t>("countSmp", COUNT);          \
    A<std::uint32_t> countRef = RecvArray<std::uint32_t>("countRef", COUNT, REF_RANGE);

// The reference counts of an area (0..1) and UV setting (0..1); the data
// type sent is always 0.
#define VELTO_REFERENCE_COUNT_FIELDS(COUNT)                                              \
    P<std::uint16_t> MeasCondArea = Send<std::uint16_t>("MeasCondArea", Sim(0, 1));      \
    P<std::uint16_t> DataType = Send<std::uint16_t>("DataType", Sim(0, 0));              \
    P<std::uint16_t> MeasCondUV = Send<std::uint16_t>("MeasCondUV", Sim(0, 1));          \
    VELTO_LAMP_COUNT_FIELDS(COUNT)

// Lamp counts within 0..2147483647 each: the reference counts of a
// measurement type, area (0..3), data type and UV setting (0..2) (the lamp
// checks send type and data type 0), and the counts of one flash with its
// attribute (0..1).
#define VELTO_COUNTER_LAMP_COUNT_FIELDS(COUNT) VELTO_LAMP_COUNT_FIELDS_RANGE(COUNT, Sim(0, 2147483647))
#define VELTO_CONDITION_REFERENCE_COUNT_FIELDS(COUNT)                                    \
    VELTO_REFERENCE_CONDITION_FIELDS_                                                    \
    P<std::uint16_t> MeasCondUV = Send<std::uint16_t>("MeasCondUV", Sim(0, 2));          \
    VELTO_COUNTER_LAMP_COUNT_FIELDS(COUNT)
// The same for lines without a UV setting: type, area and data type only.
// The _WITHIN form bounds the area code by AREA_MAX.
#define VELTO_AREA_REFERENCE_COUNT_FIELDS(COUNT) VELTO_AREA_REFERENCE_COUNT_FIELDS_WITHIN(COUNT, 3)
#define VELTO_AREA_REFERENCE_COUNT_FIELDS_WITHIN(COUNT, AREA_MAX) \
    VELTO_REFERENCE_CONDITION_FIELDS_WITHIN_(AREA_MAX) VELTO_COUNTER_LAMP_COUNT_FIELDS(COUNT)
#define VELTO_REFERENCE_CONDITION_FIELDS_ VELTO_REFERENCE_CONDITION_FIELDS_WITHIN_(3)
#define VELTO_REFERENCE_CONDITION_FIELDS_WITHIN_(AREA_MAX)                                   \
    P<std::uint16_t> MeasCondType = Send<std::uint16_t>("MeasCondType");                     \
    P<std::uint16_t> MeasCondArea = Send<std::uint16_t>("MeasCondArea", Sim(0, AREA_MAX));   \
    P<std::uint16_t> DataType = Send<std::uint16_t>("DataType");
#define VELTO_FLASH_COUNT_FIELDS(COUNT)                                                           \
    P<std::uint16_t> mesAttribForFlash = Send<std::uint16_t>("mesAttribForFlash", Sim(0, 1));     \
    VELTO_COUNTER_LAMP_COUNT_FIELDS(COUNT)
