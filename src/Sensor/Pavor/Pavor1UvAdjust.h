// Pavor protocol 1: the fluorescence (UV-adjustment) coefficient sets
// ("FLOG" reads, "FLOS" writes), one per measurement area (the instrument's
// code 0..1) and fluorescence condition (FluMeasCond 0..3): the condition
// code and date the set was made (variant 0), the two 39-point arrays (1:
// FluCoef 0..200, FluRefCorrVal -200..200), the eight Ganz values (2);
// clearing a set (3), starting the adjustment measurement (4, always 1),
// the current condition (5), the UV-calibration table of the latest
// adjustment (10, 0..48) and a table's record (13).
//
// Setters: Pavor_1_FLOS_1::SetFluCoef (its own range) and
// SetParamArray3_M200To200 (FluRefCorrVal); every other field through
// SetCheckedScalar / SetCheckedArray with its declared range.  FLOS_13
// sends area, condition and mode as 0.  A copy of FLOG_0 or FLOS_0 shares
// its field objects.
#pragma once

#include <cstddef>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/TraceabilityLayout.h"
#include "Sensor/Layouts/UvAdjustLayout.h"

// The set's address: the area code and the fluorescence condition.
#define PAVOR1_FLO_SET VELTO_FLO_AREA_CONDITION_FIELDS(Sim(0, 1), Sim(0, 3))

VELTO_COMMAND(Pavor_1_FLOG_0, "FLOG", 0, VELTO_FLO_CONDITION_FIELDS_OF(Recv, PAVOR1_FLO_SET))
VELTO_COMMAND(Pavor_1_FLOS_0, "FLOS", 0, VELTO_FLO_CONDITION_FIELDS_OF(Send, PAVOR1_FLO_SET))
VELTO_COMMAND(Pavor_1_FLOG_1, "FLOG", 1, VELTO_FLO_ARRAY_FIELDS_OF(Recv, PAVOR1_FLO_SET, Sim(0, 200)))
VELTO_COMMAND(Pavor_1_FLOS_1, "FLOS", 1,
              VELTO_FLO_ARRAY_FIELDS_OF(Send, PAVOR1_FLO_SET, Sim(0, 200)) VELTO_FLO_ARRAY_SETTERS(2))
VELTO_COMMAND(Pavor_1_FLOG_2, "FLOG", 2, VELTO_FLO_GANZ_FIELDS_OF(Recv, PAVOR1_FLO_SET))
VELTO_COMMAND(Pavor_1_FLOS_2, "FLOS", 2, VELTO_FLO_GANZ_FIELDS_OF(Send, PAVOR1_FLO_SET))
VELTO_COMMAND(Pavor_1_FLOS_3, "FLOS", 3, PAVOR1_FLO_SET)
VELTO_COMMAND(Pavor_1_FLOS_4, "FLOS", 4, VELTO_FLO_EXECUTE_FIELD_NAMED(FluMeasControl))
VELTO_COMMAND(Pavor_1_FLOG_5, "FLOG", 5, VELTO_FLO_CURRENT_MODE_FIELD(Recv))
VELTO_COMMAND(Pavor_1_FLOS_5, "FLOS", 5, VELTO_FLO_CURRENT_MODE_FIELD(Send))
VELTO_COMMAND(Pavor_1_FLOG_10, "FLOG", 10, VELTO_TRACEABILITY_TABLE_FIELDS(Recv, UvCalTable, 48))
VELTO_COMMAND(Pavor_1_FLOG_13, "FLOG", 13, VELTO_UV_CAL_PROP_FIELDS(Recv, 48, Sim(0, 1), Sim(0, 3), Sim(0, 5)))
VELTO_COMMAND(Pavor_1_FLOS_13, "FLOS", 13, VELTO_UV_CAL_PROP_FIELDS(Send, 48, Sim(0, 0), Sim(0, 0), Sim(0, 0)))

// The first field of the FLOG_0 / FLOS_0 date (Year), behind the area, the
// condition and the mode.
inline constexpr std::size_t kPavorFloDateField = 3;
