// JekraDevice3: the traceability tables of the white and the user
// calibration (one row each) and the traceability of the latest
// measurement, over the shared operations of
// Instrument/Traceability/TraceabilityOperations.h and the untraced send path.  The
// model has no gloss calibration: the measurement's gloss table is not
// looked at, and the gloss, UV-adjustment and diagnosis traceability
// operations stay unsupported.
#include "Instrument/Jekra/JekraDevice3.h"
#include "Instrument/Traceability/TraceabilityOperations.h"

namespace {

// clang-format off
// One row per kind: table read / write, property read / write, check type 0 / 1.
VELTO_TRACEABILITY_KIND(JekraDevice3, WhiteCal, Jekra_3_CDTG_10, Jekra_3_CDTS_10, Jekra_3_CDTG_13, Jekra_3_CDTS_13, Jekra_3_CDTS_14, Jekra_3_CDTS_15)
VELTO_TRACEABILITY_KIND(JekraDevice3, UserCal,  Jekra_3_UDTG_10, Jekra_3_UDTS_10, Jekra_3_UDTG_13, Jekra_3_UDTS_13, Jekra_3_UDTS_14, Jekra_3_UDTS_15)
// clang-format on

}  // namespace

// The measurement's gloss table is not used: the model has none.
VELTO_TRACEABILITY_BINDING(JekraDevice3, kJekraDeviceUnit, static constexpr bool kGlossTables = false;)

using namespace traceability;

void JekraDevice3::GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) {
    GetForMeasurement<Traceability, Jekra_3_MSCG_15>(*this, outTraceability);
}

// The operations of each table kind (Instrument/Traceability/TraceabilityOperationList.h).
VELTO_TRACEABILITY_OPERATIONS(VELTO_DEFINE_TRACEABILITY_OPERATION, JekraDevice3, WhiteCal)
VELTO_TRACEABILITY_OPERATIONS(VELTO_DEFINE_TRACEABILITY_OPERATION, JekraDevice3, UserCal)

