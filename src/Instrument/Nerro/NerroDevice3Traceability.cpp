// NerroDevice3: the traceability tables of the white, gloss and user
// calibrations and of the UV adjustment (one row each over the shared
// operations of Instrument/Traceability/TraceabilityOperations.h), the UV adjustment's
// properties with its condition and Ganz coefficients, the traceability of
// the latest measurement and the job file ids, all through the untraced
// send path.
#include <algorithm>
#include <array>
#include <iterator>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Halvo/HalvoJobSupport.h"
#include "Instrument/Nerro/NerroDevice3.h"
#include "Instrument/Nerro/Protocol3Records.h"
#include "Instrument/Traceability/TraceabilityOperations.h"
#include "Instrument/UvAdjust/UvAdjustTraceability.h"

namespace {

// clang-format off
// One row per kind: table read / write, property read / write, check type 0 / 1.
VELTO_TRACEABILITY_KIND(NerroDevice3, WhiteCal, Nerro_3_CDTG_10, Nerro_3_CDTS_10, Nerro_3_CDTG_13, Nerro_3_CDTS_13, Nerro_3_CDTS_14, Nerro_3_CDTS_15)
VELTO_TRACEABILITY_KIND(NerroDevice3, GlossCal, Nerro_3_CDTG_20, Nerro_3_CDTS_20, Nerro_3_CDTG_23, Nerro_3_CDTS_23, Nerro_3_CDTS_24, Nerro_3_CDTS_25)
VELTO_TRACEABILITY_KIND(NerroDevice3, UserCal,  Nerro_3_UDTG_10, Nerro_3_UDTS_10, Nerro_3_UDTG_13, Nerro_3_UDTS_13, Nerro_3_UDTS_14, Nerro_3_UDTS_15)
VELTO_UV_ADJUST_TRACEABILITY_KIND(NerroDevice3, UvAdjust, Nerro_3_FLOG_10, Nerro_3_FLOS_10, Nerro_3_FLOG_13, Nerro_3_FLOS_13, Nerro_3_FLOG_14, Nerro_3_FLOS_14, Nerro_3_FLOS_15, Nerro_3_FLOS_16)
// clang-format on

constexpr const char* kUnit = "Instrument/NerroDevice3";

}  // namespace

// The measurement names its UV-adjustment table too.
VELTO_TRACEABILITY_BINDING(NerroDevice3, ::kUnit, static constexpr bool kUvAdjustTables = true;)

using namespace traceability;

void NerroDevice3::GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) {
    GetForMeasurement<Traceability, Nerro_3_MSCG_15>(*this, outTraceability);
}

// The operations of each table kind (Instrument/Traceability/TraceabilityOperationList.h).
VELTO_TRACEABILITY_OPERATIONS(VELTO_DEFINE_TRACEABILITY_OPERATION, NerroDevice3, WhiteCal)
VELTO_TRACEABILITY_OPERATIONS(VELTO_DEFINE_TRACEABILITY_OPERATION, NerroDevice3, GlossCal)
VELTO_TRACEABILITY_OPERATIONS(VELTO_DEFINE_TRACEABILITY_OPERATION, NerroDevice3, UserCal)
VELTO_UV_ADJUST_TRACEABILITY_OPERATIONS(VELTO_DEFINE_TRACEABILITY_OPERATION, NerroDevice3, UvAdjust)

// ------------------------------------------------------------------ job id
void NerroDevice3::SetJobId(int inJobNum, const unsigned char* inId) {
    protocol3_records::SetJobId<Nerro_3_JOBS_9>(inJobNum, inId, [this](Nerro_3_JOBS_9& c) { PerformUntraced(c); });
}

void NerroDevice3::GetJobId(int inJobNum, unsigned char* outId) {
    protocol3_records::GetJobId<Nerro_3_JOBG_9>(inJobNum, outId, [this](Nerro_3_JOBG_9& c) { PerformUntraced(c); });
}
