// Brask protocol-1 display conditions ("OCNG" reads, "OCNS" writes): the
// observers of both display conditions (3, write only; 0..1), their
// illuminant codes (4; 0..24 and 0..25, the second condition's code being
// the first's plus one), the colour-difference equation (6, 0..7) and the
// three user illuminants (UserIllNo 0..2, always sent): their 85 values
// (11, each 0..10000) and their names (13, ten bytes).
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range, Name through SetText.
#pragma once

#include <cstdint>

#include "Sensor/Brask/Brask1Records.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/SettingFieldLayout.h"

#define BRASK1_DISP_COND_ILLUMINANT_FIELDS(DIR) \
    VELTO_DISP_COND_ILLUMINANT_FIELDS(DIR, kBraskDispIll1Max, kBraskDispIll2Max)
#define BRASK1_USER_ILLUMINANT_NO_FIELD P<std::uint16_t> UserIllNo = Send<std::uint16_t>("UserIllNo", Sim(0, 2));
#define BRASK1_USER_ILLUMINANT_FIELDS(DIR) \
    BRASK1_USER_ILLUMINANT_NO_FIELD        \
    A<double> Parameter = DIR##Array<double>("Parameter", 85, Sim(0, 10000));
#define BRASK1_USER_ILLUMINANT_NAME_FIELDS(DIR) BRASK1_USER_ILLUMINANT_NO_FIELD VELTO_USER_ILLUMINANT_NAME_FIELD(DIR)

VELTO_COMMAND(Brask_1_OCNS_3, "OCNS", 3, VELTO_DISP_COND_OBSERVER_FIELDS(Send))
VELTO_COMMAND(Brask_1_OCNG_4, "OCNG", 4, BRASK1_DISP_COND_ILLUMINANT_FIELDS(Recv))
VELTO_COMMAND(Brask_1_OCNS_4, "OCNS", 4, BRASK1_DISP_COND_ILLUMINANT_FIELDS(Send))
VELTO_COMMAND(Brask_1_OCNG_6, "OCNG", 6, VELTO_DISP_COND_EQUATION_FIELD(Recv, 7))
VELTO_COMMAND(Brask_1_OCNS_6, "OCNS", 6, VELTO_DISP_COND_EQUATION_FIELD(Send, 7))
VELTO_COMMAND(Brask_1_OCNG_11, "OCNG", 11, BRASK1_USER_ILLUMINANT_FIELDS(Recv))
VELTO_COMMAND(Brask_1_OCNS_11, "OCNS", 11, BRASK1_USER_ILLUMINANT_FIELDS(Send))
VELTO_COMMAND(Brask_1_OCNG_13, "OCNG", 13, BRASK1_USER_ILLUMINANT_NAME_FIELDS(Recv))
VELTO_COMMAND(Brask_1_OCNS_13, "OCNS", 13, BRASK1_USER_ILLUMINANT_NAME_FIELDS(Send))
