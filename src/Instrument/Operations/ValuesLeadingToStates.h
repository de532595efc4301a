// Which capability value leads into which calibration state: a mode with
// gloss asks for the gloss calibration after the white one, the user
// calibration switched on for the user calibration in its place.  The one
// table of it, by hand: the library's capability filter and its setters'
// gate are made from it (Operations/OfferedCapabilities.h), and the tests
// read it as data (the public header's codes alone), as they read the
// offered table.  Each value is named by the capability query that lists
// it; the generated kCapabilitySetters names the setter that sets it.
#pragma once

#include <cstdint>
#include <string_view>

#include "VeltoSDK.h"

namespace velto::offered {

// A capability value and the calibration state it leads into.
struct ValueLeadingToState {
    std::string_view query;  // the capability query that lists it ("GetCapabilityOfMeasMode")
    std::int32_t value;
    std::int32_t status;  // a VELTO_CALIBRATION_STATUS_* of kCalibrationStates
};

inline constexpr ValueLeadingToState kValuesLeadingToStates[] = {
    {"GetCapabilityOfMeasMode", VELTO_MODE_COLOR_AND_GLOSS, VELTO_CALIBRATION_STATUS_GLOSS_MISSING},
    {"GetCapabilityOfMeasMode", VELTO_MODE_GLOSS, VELTO_CALIBRATION_STATUS_GLOSS_MISSING},
    {"GetCapabilityOfUserCalibration", 1, VELTO_CALIBRATION_STATUS_USER_MISSING},
};

}  // namespace velto::offered
