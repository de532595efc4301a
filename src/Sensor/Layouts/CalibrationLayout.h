// Field groups of the user calibration and the lamp-intensity checks that
// several instrument lines share.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

// The user-calibration identifier: eight bytes, zero-padded.
#define VELTO_USER_CAL_ID_FIELDS(DIR) S UserCalId = DIR##Bytes("UserCalId", 8);

// One of the four user-calibration data sets, chosen by area (0..1) and
// data type (0..1): 39 values, each 50..150.
#define VELTO_USER_CAL_DATA_FIELDS(DIR)                                                  \
    P<std::uint16_t> MeasCondArea = Send<std::uint16_t>("MeasCondArea", Sim(0, 1));      \
    P<std::uint16_t> DataType = Send<std::uint16_t>("DataType", Sim(0, 1));              \
    A<double> UserCalData = DIR##Array<double>("UserCalData", 39, Sim(50, 150));

// The white-calibration identifier: up to eight decimal digits.
#define VELTO_WHITE_CAL_ID_FIELD(DIR) P<std::int32_t> WhiteCalId = DIR<std::int32_t>("WhiteCalId", Sim(0, 99999999));

// One of the two calibration data sets (DataType 0..1, always sent): NAME
// ("WhiteCalData", "UserCalData"), POINTS values, each 50..150.
#define VELTO_CAL_DATA_SET_FIELDS(DIR, NAME, POINTS)                                \
    P<std::uint16_t> DataType = Send<std::uint16_t>("DataType", Sim(0, 1));        \
    A<double> NAME = DIR##Array<double>(#NAME, POINTS, Sim(50, 150));
// The same data set chosen by area (0..1, always sent) and data type.
#define VELTO_AREA_CAL_DATA_SET_FIELDS(DIR, NAME, POINTS)                          \
    P<std::uint16_t> MeasCondArea = Send<std::uint16_t>("MeasCondArea", Sim(0, 1)); \
    VELTO_CAL_DATA_SET_FIELDS(DIR, NAME, POINTS)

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
