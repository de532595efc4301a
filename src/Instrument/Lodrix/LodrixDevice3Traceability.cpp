// LodrixDevice3: the traceability tables of the white and user calibrations
// and of the UV adjustment (one row each), the traceability of the latest
// measurement and the user-equation names, over the shared operations and
// the untraced send path.
#include "Instrument/Lodrix/LodrixDevice3.h"
#include "Instrument/TraceabilityOperations.h"
#include "Instrument/UserEquationName.h"
#include "Instrument/UvAdjustTraceability.h"

namespace {

// clang-format off
// One row per kind: table read / write, property read / write, (UV adjustment:
// coefficient-set read / write,) check type 0 / 1.
VELTO_TRACEABILITY_KIND(LodrixDevice3, WhiteCal, Lodrix_3_CDTG_10, Lodrix_3_CDTS_10, Lodrix_3_CDTG_13, Lodrix_3_CDTS_13, Lodrix_3_CDTS_14, Lodrix_3_CDTS_15)
VELTO_TRACEABILITY_KIND(LodrixDevice3, UserCal,  Lodrix_3_UDTG_10, Lodrix_3_UDTS_10, Lodrix_3_UDTG_13, Lodrix_3_UDTS_13, Lodrix_3_UDTS_14, Lodrix_3_UDTS_15)
VELTO_UV_ADJUST_TRACEABILITY_KIND(LodrixDevice3, UvAdjustCal, Lodrix_3_FLOG_10, Lodrix_3_FLOS_10, Lodrix_3_FLOG_13, Lodrix_3_FLOS_13, Lodrix_3_FLOG_14, Lodrix_3_FLOS_14, Lodrix_3_FLOS_15, Lodrix_3_FLOS_16)
// clang-format on

constexpr const char* kLodrix3Unit = "Instrument/LodrixDevice3";

}  // namespace

struct LodrixDevice3::Traceability {
    using Device = LodrixDevice3;
    static constexpr const char* kUnit = kLodrix3Unit;
    static constexpr bool kUvAdjustTables = true;
    template <class Command>
    static void Send(LodrixDevice3& device, Command& command) {
        device.PerformUntraced(command);
    }
};

using namespace traceability;

void LodrixDevice3::GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) {
    GetForMeasurement<Traceability, Lodrix_3_MSCG_15>(*this, outTraceability);
}

// ------------------------------------------------------- white calibration
void LodrixDevice3::SetTraceabilityForWhiteCal(int inNum) { SetTable<Traceability, WhiteCal>(*this, inNum); }
void LodrixDevice3::GetTraceabilityForWhiteCal(int* outNum) { GetTable<Traceability, WhiteCal>(*this, outNum); }
void LodrixDevice3::SetTraceabilityForWhiteCalProp(int inNum, const VeltoTraceabilityProp* inProp) {
    SetProp<Traceability, WhiteCal>(*this, inNum, inProp);
}
void LodrixDevice3::GetTraceabilityForWhiteCalProp(int inNum, VeltoTraceabilityProp* outProp) {
    GetProp<Traceability, WhiteCal>(*this, inNum, outProp);
}
void LodrixDevice3::CheckTraceabilityWhiteCal(int inType, int inNum) {
    Check<Traceability, WhiteCal>(*this, inType, inNum);
}

// -------------------------------------------------------- user calibration
void LodrixDevice3::SetTraceabilityForUserCal(int inNum) { SetTable<Traceability, UserCal>(*this, inNum); }
void LodrixDevice3::GetTraceabilityForUserCal(int* outNum) { GetTable<Traceability, UserCal>(*this, outNum); }
void LodrixDevice3::SetTraceabilityForUserCalProp(int inNum, const VeltoTraceabilityProp* inProp) {
    SetProp<Traceability, UserCal>(*this, inNum, inProp);
}
void LodrixDevice3::GetTraceabilityForUserCalProp(int inNum, VeltoTraceabilityProp* outProp) {
    GetProp<Traceability, UserCal>(*this, inNum, outProp);
}
void LodrixDevice3::CheckTraceabilityUserCal(int inType, int inNum) {
    Check<Traceability, UserCal>(*this, inType, inNum);
}

// ----------------------------------------------------------- UV adjustment
void LodrixDevice3::SetTraceabilityForUvAdjust(int inNum) {
    uv_adjust_traceability::SetTable<Traceability, UvAdjustCal>(*this, inNum);
}
void LodrixDevice3::GetTraceabilityForUvAdjust(int* outNum) {
    uv_adjust_traceability::GetTable<Traceability, UvAdjustCal>(*this, outNum);
}
void LodrixDevice3::SetTraceabilityForUvAdjustProp(int inNum, const VeltoTraceabilityProp* inProp,
                                                   const VeltoUvAdjustTraceability* inUvAdjust) {
    uv_adjust_traceability::SetProp<Traceability, UvAdjustCal>(*this, inNum, inProp, inUvAdjust);
}
void LodrixDevice3::GetTraceabilityForUvAdjustProp(int inNum, VeltoTraceabilityProp* outProp,
                                                   VeltoUvAdjustTraceability* outUvAdjust) {
    uv_adjust_traceability::GetProp<Traceability, UvAdjustCal>(*this, inNum, outProp, outUvAdjust);
}
void LodrixDevice3::CheckTraceabilityUvAdjust(int inType, int inNum) {
    uv_adjust_traceability::Check<Traceability, UvAdjustCal>(*this, inType, inNum);
}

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
