// Dorvo protocol 1: the fourteen custom index codes ("CDPG"/"CDPS" 0,
// -17..21), one function's usage counter ("MTRG"/"MTRS" 7, FuncNum
// 0..32767), the display observers (write 3), illuminants (4: 0..12 and
// 0..13), colour space (5: 0..4) and colour-difference equation (6: 0..3),
// and the calibration status ("STSG" 4, the Halvo class's layout).
//
// Setters: SetParam0_0To32767 for FuncNum, SetParam1_0To2147483647 for
// FuncTimes of MTRS_7; every field through SetCheckedScalar with its
// declared range.
#pragma once

#include "Sensor/Dorvo/DorvoRecords.h"
#include "Sensor/Halvo/Halvo1Measurement.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/CounterLayout.h"
#include "Sensor/Layouts/CustomIndexLayout.h"
#include "Sensor/Layouts/SettingFieldLayout.h"

VELTO_COMMAND(Dorvo_1_CDPG_0, "CDPG", 0, VELTO_CUSTOM_INDEX_FIELDS(Recv, kDorvoCustomMin, kDorvoCustomMax))
VELTO_COMMAND(Dorvo_1_CDPS_0, "CDPS", 0, VELTO_CUSTOM_INDEX_FIELDS(Send, kDorvoCustomMin, kDorvoCustomMax))
VELTO_COMMAND(Dorvo_1_MTRG_7, "MTRG", 7, VELTO_FUNCTION_COUNTER_READ_FIELDS)
VELTO_COMMAND(Dorvo_1_MTRS_7, "MTRS", 7, VELTO_FUNCTION_COUNTER_WRITE_FIELDS)
VELTO_COMMAND(Dorvo_1_OCNS_3, "OCNS", 3, VELTO_DISP_COND_OBSERVER_FIELDS(Send))
VELTO_COMMAND(Dorvo_1_OCNG_4, "OCNG", 4, VELTO_DISP_COND_ILLUMINANT_FIELDS(Recv, kDorvoIlluminant1Max, kDorvoIlluminant2Max))
VELTO_COMMAND(Dorvo_1_OCNS_4, "OCNS", 4, VELTO_DISP_COND_ILLUMINANT_FIELDS(Send, kDorvoIlluminant1Max, kDorvoIlluminant2Max))
VELTO_COMMAND(Dorvo_1_OCNG_5, "OCNG", 5, VELTO_DISP_COND_COLOR_SPACE_FIELD(Recv, kDorvoColorSpaceMax))
VELTO_COMMAND(Dorvo_1_OCNS_5, "OCNS", 5, VELTO_DISP_COND_COLOR_SPACE_FIELD(Send, kDorvoColorSpaceMax))
VELTO_COMMAND(Dorvo_1_OCNG_6, "OCNG", 6, VELTO_DISP_COND_EQUATION_FIELD(Recv, kDorvoEquationMax))
VELTO_COMMAND(Dorvo_1_OCNS_6, "OCNS", 6, VELTO_DISP_COND_EQUATION_FIELD(Send, kDorvoEquationMax))

class Dorvo_1_STSG_4 : public Halvo_1_STSG_4 {};
