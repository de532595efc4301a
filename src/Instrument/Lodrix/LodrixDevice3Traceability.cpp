// LodrixDevice3: the traceability tables of the white and user calibrations
// and of the UV adjustment (one row each), the traceability of the latest
// measurement and the user-equation names, over the shared operations and
// the untraced send path.
#include "Instrument/Lodrix/LodrixDevice3.h"
#include "Instrument/Traceability/TraceabilityOperations.h"
#include "Instrument/Records/UserEquationName.h"
#include "Instrument/UvAdjust/UvAdjustTraceability.h"

namespace {

// clang-format off
// One row per kind: table read / write, property read / write, (UV adjustment:
// coefficient-set read / write,) check type 0 / 1.
VELTO_TRACEABILITY_KIND(LodrixDevice3, WhiteCal, Lodrix_3_CDTG_10, Lodrix_3_CDTS_10, Lodrix_3_CDTG_13, Lodrix_3_CDTS_13, Lodrix_3_CDTS_14, Lodrix_3_CDTS_15)
VELTO_TRACEABILITY_KIND(LodrixDevice3, UserCal,  Lodrix_3_UDTG_10, Lodrix_3_UDTS_10, Lodrix_3_UDTG_13, Lodrix_3_UDTS_13, Lodrix_3_UDTS_14, Lodrix_3_UDTS_15)
VELTO_UV_ADJUST_TRACEABILITY_KIND(LodrixDevice3, UvAdjust, Lodrix_3_FLOG_10, Lodrix_3_FLOS_10, Lodrix_3_FLOG_13, Lodrix_3_FLOS_13, Lodrix_3_FLOG_14, Lodrix_3_FLOS_14, Lodrix_3_FLOS_15, Lodrix_3_FLOS_16)
// clang-format on

constexpr const char* kLodrix3Unit = "Instrument/LodrixDevice3";

}  // namespace

// The measurement's gloss table is not used; its UV-adjustment table is.
VELTO_TRACEABILITY_BINDING(LodrixDevice3, kLodrix3Unit, static constexpr bool kGlossTables = false;
                           static constexpr bool kUvAdjustTables = true;)

using namespace traceability;

void LodrixDevice3::GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) {
    GetForMeasurement<Traceability, Lodrix_3_MSCG_15>(*this, outTraceability);
}

// The operations of each table kind (Instrument/Traceability/TraceabilityOperationList.h).
VELTO_TRACEABILITY_OPERATIONS(VELTO_DEFINE_TRACEABILITY_OPERATION, LodrixDevice3, WhiteCal)
VELTO_TRACEABILITY_OPERATIONS(VELTO_DEFINE_TRACEABILITY_OPERATION, LodrixDevice3, UserCal)
VELTO_UV_ADJUST_TRACEABILITY_OPERATIONS(VELTO_DEFINE_TRACEABILITY_OPERATION, LodrixDevice3, UvAdjust)

// --------------------------------------------------------- user equations
// The names are checked before the formula and class texts go out; the
// number check of the texts' operation (-9953) runs before the names'
// command is built.
void LodrixDevice3::SetUserEquation(int inNum, const VeltoUserEquation* inEquation) {
    user_equation_name::Set(
        *this, inNum, inEquation,
        [this](int num, const VeltoUserEquation* in) { LodrixDevice2::SetUserEquation(num, in); },
        &LodrixDevice3::Perform_UIXS_1);
}

void LodrixDevice3::GetUserEquation(int inNum, VeltoUserEquation* outEquation) {
    user_equation_name::Get(
        *this, inNum, outEquation,
        [this](int num, VeltoUserEquation* out) { LodrixDevice2::GetUserEquation(num, out); },
        &LodrixDevice3::Perform_UIXG_1);
}
