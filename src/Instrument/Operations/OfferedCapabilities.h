// The values of a capability list that a model can use only through another
// function: a mode with gloss needs the gloss calibration (the calibration
// state asks for it before a measurement in such a mode completes).  A model
// that refuses the function lists none of those values, so that what the
// device reports follows its offered-table rows: a family built on another's
// model that refuses VeltoSDK_PerformGlossCalibration lists no mode with
// gloss, though its base's class fills them in.  (A capability query whose
// setter a model refuses is refused with it, from the rows themselves.)
#pragma once

#include <cstdint>

#include "Instrument/Operations/CapabilityList.h"
#include "Instrument/Operations/Offered.h"

namespace velto::offered {

struct ValueNeedingFunction {
    CapabilityIndex list;
    std::int32_t value;
    int row;  // of the function the value needs (RowNamed)
};

inline constexpr ValueNeedingFunction kValuesNeedingFunctions[] = {
    {CAP_MEAS_MODE, VELTO_MODE_COLOR_AND_GLOSS, RowNamed("PerformGlossCalibration")},
    {CAP_MEAS_MODE, VELTO_MODE_GLOSS, RowNamed("PerformGlossCalibration")},
};

// Takes out of the records (kCapabilityCount of them) each value of
// kValuesNeedingFunctions whose function the model does not offer; the
// values after it move up, in order.  A model the table does not know keeps
// its lists.
void LeaveOutWhatTheModelRefuses(CapabilityList* records, Model model);

}  // namespace velto::offered
