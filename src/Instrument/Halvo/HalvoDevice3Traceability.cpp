// HalvoDevice3: the traceability tables of the white, gloss and user
// calibrations (one row each) and the traceability of the latest
// measurement, over the shared operations of
// Instrument/Traceability/TraceabilityOperations.h and the untraced send path.
#include "Instrument/Halvo/HalvoDevice3.h"
#include "Instrument/Traceability/TraceabilityOperations.h"

namespace {

// clang-format off
// One row per kind: table read / write, property read / write, check type 0 / 1.
VELTO_TRACEABILITY_KIND(HalvoDevice3, WhiteCal, Halvo_3_CDTG_10, Halvo_3_CDTS_10, Halvo_3_CDTG_13, Halvo_3_CDTS_13, Halvo_3_CDTS_14, Halvo_3_CDTS_15)
VELTO_TRACEABILITY_KIND(HalvoDevice3, GlossCal, Halvo_3_CDTG_20, Halvo_3_CDTS_20, Halvo_3_CDTG_23, Halvo_3_CDTS_23, Halvo_3_CDTS_24, Halvo_3_CDTS_25)
VELTO_TRACEABILITY_KIND(HalvoDevice3, UserCal,  Halvo_3_UDTG_10, Halvo_3_UDTS_10, Halvo_3_UDTG_13, Halvo_3_UDTS_13, Halvo_3_UDTS_14, Halvo_3_UDTS_15)
// clang-format on

}  // namespace

VELTO_TRACEABILITY_BINDING(HalvoDevice3, kHalvoDeviceUnit)

using namespace traceability;

void HalvoDevice3::GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) {
    GetForMeasurement<Traceability, Halvo_3_MSCG_15>(*this, outTraceability);
}

// The operations of each table kind (Instrument/Traceability/TraceabilityOperationList.h).
VELTO_TRACEABILITY_OPERATIONS(VELTO_DEFINE_TRACEABILITY_OPERATION, HalvoDevice3, WhiteCal)
VELTO_TRACEABILITY_OPERATIONS(VELTO_DEFINE_TRACEABILITY_OPERATION, HalvoDevice3, GlossCal)
VELTO_TRACEABILITY_OPERATIONS(VELTO_DEFINE_TRACEABILITY_OPERATION, HalvoDevice3, UserCal)

