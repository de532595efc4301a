// Rilko protocol 1: the UV-adjustment coefficient sets ("FLOG" reads,
// "FLOS" writes), kept per measurement area (MeasCondArea 0..3) and
// UV-adjustment condition (FluMeasCond 0..3), two sets (DataType 0..1) per
// pair: the coefficient mode and date (variant 0), the two 39-point arrays
// (1: FluCoef 0..200, FluRefCorrVal -200..200), the eight mode-5 parameters
// (2); clearing a pair's sets (3) or one set of a mode (6), starting the
// adjustment measurement (4), the current condition (5), the current
// UV-calibration table (10, 0..96) and a table's record (13).
//
// Where the device only passes values an earlier command of the same set
// has checked, the index fields store any value (the arrays and the
// mode-5 parameters, FluMeasStart, the conditions of FLOS_13).
//
// Setters: Rilko_1_FLOS_1::SetFluCoef and SetFluRefCorrVal; every other
// field through SetCheckedScalar / SetCheckedArray with its declared range.
// A copy of a command shares its field objects (the device fills the
// FLOS_0 date through one).
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/TraceabilityLayout.h"
#include "Sensor/Layouts/UvAdjustLayout.h"

// The index fields: a checked area and condition, or a set of any index.
#define RILKO1_FLO_PAIR VELTO_FLO_AREA_CONDITION_FIELDS(Sim(0, 3), Sim(0, 3))
#define RILKO1_FLO_SET(DATA_TYPE_RANGE) \
    VELTO_FLO_AREA_CONDITION_FIELDS(SimRange{}, SimRange{}) VELTO_FLO_DATA_TYPE_FIELD(DATA_TYPE_RANGE)

VELTO_COMMAND(Rilko_1_FLOG_0, "FLOG", 0, VELTO_FLO_CONDITION_FIELDS_OF(Recv, RILKO1_FLO_PAIR))
VELTO_COMMAND(Rilko_1_FLOS_0, "FLOS", 0, VELTO_FLO_CONDITION_FIELDS_OF(Send, RILKO1_FLO_PAIR))
VELTO_COMMAND(Rilko_1_FLOG_1, "FLOG", 1, VELTO_FLO_ARRAY_FIELDS_OF(Recv, RILKO1_FLO_SET(Sim(0, 1)), Sim(0, 200)))
VELTO_COMMAND(Rilko_1_FLOS_1, "FLOS", 1,
              VELTO_FLO_ARRAY_FIELDS_OF(Send, RILKO1_FLO_SET(SimRange{}), Sim(0, 200)) VELTO_FLO_ARRAY_SETTERS(3))
VELTO_COMMAND(Rilko_1_FLOG_2, "FLOG", 2, VELTO_FLO_GANZ_FIELDS_OF(Recv, RILKO1_FLO_SET(SimRange{})))
VELTO_COMMAND(Rilko_1_FLOS_2, "FLOS", 2, VELTO_FLO_GANZ_FIELDS_OF(Send, RILKO1_FLO_SET(SimRange{})))
VELTO_COMMAND(Rilko_1_FLOS_3, "FLOS", 3, RILKO1_FLO_PAIR)
VELTO_COMMAND(Rilko_1_FLOS_4, "FLOS", 4, P<std::uint16_t> FluMeasStart = Send<std::uint16_t>("FluMeasStart");)
VELTO_COMMAND(Rilko_1_FLOG_5, "FLOG", 5, VELTO_FLO_CURRENT_MODE_FIELD(Recv))
VELTO_COMMAND(Rilko_1_FLOS_5, "FLOS", 5, VELTO_FLO_CURRENT_MODE_FIELD(Send))
VELTO_COMMAND(Rilko_1_FLOS_6, "FLOS", 6, RILKO1_FLO_PAIR VELTO_FLO_DATA_TYPE_FIELD(Sim(0, 1)) VELTO_FLO_CURRENT_MODE_FIELD(Send))
VELTO_COMMAND(Rilko_1_FLOG_10, "FLOG", 10, VELTO_TRACEABILITY_TABLE_FIELDS(Recv, UvCalTable, 96))
VELTO_COMMAND(Rilko_1_FLOG_13, "FLOG", 13, VELTO_UV_CAL_PROP_FIELDS(Recv, 96, Sim(0, 3), Sim(0, 3), Sim(0, 5)))
VELTO_COMMAND(Rilko_1_FLOS_13, "FLOS", 13, VELTO_UV_CAL_PROP_FIELDS(Send, 96, SimRange{}, SimRange{}, SimRange{}))
