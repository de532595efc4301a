// HalvoDevice3: the traceability tables of the white, gloss and user
// calibrations (one row each) and the traceability of the latest
// measurement, over the shared operations of
// Instrument/TraceabilityOperations.h and the untraced send path.
#include "Instrument/Halvo/HalvoDevice3.h"
#include "Instrument/TraceabilityOperations.h"

namespace {

// clang-format off
// One row per kind: table read / write, property read / write, check type 0 / 1.
VELTO_TRACEABILITY_KIND(HalvoDevice3, WhiteCal, Halvo_3_CDTG_10, Halvo_3_CDTS_10, Halvo_3_CDTG_13, Halvo_3_CDTS_13, Halvo_3_CDTS_14, Halvo_3_CDTS_15)
VELTO_TRACEABILITY_KIND(HalvoDevice3, GlossCal, Halvo_3_CDTG_20, Halvo_3_CDTS_20, Halvo_3_CDTG_23, Halvo_3_CDTS_23, Halvo_3_CDTS_24, Halvo_3_CDTS_25)
VELTO_TRACEABILITY_KIND(HalvoDevice3, UserCal,  Halvo_3_UDTG_10, Halvo_3_UDTS_10, Halvo_3_UDTG_13, Halvo_3_UDTS_13, Halvo_3_UDTS_14, Halvo_3_UDTS_15)
// clang-format on

}  // namespace

struct HalvoDevice3::Traceability {
    using Device = HalvoDevice3;
    static constexpr const char* kUnit = kHalvoDeviceUnit;
    template <class Command>
    static void Send(HalvoDevice3& device, Command& command) {
        device.PerformUntraced(command);
    }
};

using namespace traceability;

void HalvoDevice3::GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) {
    GetForMeasurement<Traceability, Halvo_3_MSCG_15>(*this, outTraceability);
}

// ------------------------------------------------------- white calibration
void HalvoDevice3::SetTraceabilityForWhiteCal(int inNum) { SetTable<Traceability, WhiteCal>(*this, inNum); }
void HalvoDevice3::GetTraceabilityForWhiteCal(int* outNum) { GetTable<Traceability, WhiteCal>(*this, outNum); }
void HalvoDevice3::SetTraceabilityForWhiteCalProp(int inNum, const VeltoTraceabilityProp* inProp) {
    SetProp<Traceability, WhiteCal>(*this, inNum, inProp);
}
void HalvoDevice3::GetTraceabilityForWhiteCalProp(int inNum, VeltoTraceabilityProp* outProp) {
    GetProp<Traceability, WhiteCal>(*this, inNum, outProp);
}
void HalvoDevice3::CheckTraceabilityWhiteCal(int inType, int inNum) { Check<Traceability, WhiteCal>(*this, inType, inNum); }

// ------------------------------------------------------- gloss calibration
void HalvoDevice3::SetTraceabilityForGlossCal(int inNum) { SetTable<Traceability, GlossCal>(*this, inNum); }
void HalvoDevice3::GetTraceabilityForGlossCal(int* outNum) { GetTable<Traceability, GlossCal>(*this, outNum); }
void HalvoDevice3::SetTraceabilityForGlossCalProp(int inNum, const VeltoTraceabilityProp* inProp) {
    SetProp<Traceability, GlossCal>(*this, inNum, inProp);
}
void HalvoDevice3::GetTraceabilityForGlossCalProp(int inNum, VeltoTraceabilityProp* outProp) {
    GetProp<Traceability, GlossCal>(*this, inNum, outProp);
}
void HalvoDevice3::CheckTraceabilityGlossCal(int inType, int inNum) { Check<Traceability, GlossCal>(*this, inType, inNum); }

// -------------------------------------------------------- user calibration
void HalvoDevice3::SetTraceabilityForUserCal(int inNum) { SetTable<Traceability, UserCal>(*this, inNum); }
void HalvoDevice3::GetTraceabilityForUserCal(int* outNum) { GetTable<Traceability, UserCal>(*this, outNum); }
void HalvoDevice3::SetTraceabilityForUserCalProp(int inNum, const VeltoTraceabilityProp* inProp) {
    SetProp<Traceability, UserCal>(*this, inNum, inProp);
}
void HalvoDevice3::GetTraceabilityForUserCalProp(int inNum, VeltoTraceabilityProp* outProp) {
    GetProp<Traceability, UserCal>(*this, inNum, outProp);
}
void HalvoDevice3::CheckTraceabilityUserCal(int inType, int inNum) { Check<Traceability, UserCal>(*this, inType, inNum); }
