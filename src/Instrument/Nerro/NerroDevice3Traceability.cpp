// NerroDevice3: the traceability tables of the white, gloss and user
// calibrations and of the UV adjustment (one row each over the shared
// operations of Instrument/TraceabilityOperations.h), the UV adjustment's
// properties with its condition and Ganz coefficients, the traceability of
// the latest measurement and the job file ids, all through the untraced
// send path.
#include <algorithm>
#include <array>
#include <iterator>

#include "Instrument/DeviceDate.h"
#include "Instrument/Halvo/HalvoJobSupport.h"
#include "Instrument/Nerro/NerroDevice3.h"
#include "Instrument/TraceabilityOperations.h"
#include "Instrument/UvAdjustTraceability.h"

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

struct NerroDevice3::Traceability {
    using Device = NerroDevice3;
    static constexpr const char* kUnit = ::kUnit;
    static constexpr bool kUvAdjustTables = true;
    template <class Command>
    static void Send(NerroDevice3& device, Command& command) {
        device.PerformUntraced(command);
    }
};

using namespace traceability;

void NerroDevice3::GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) {
    GetForMeasurement<Traceability, Nerro_3_MSCG_15>(*this, outTraceability);
}

// ------------------------------------------------------- white calibration
void NerroDevice3::SetTraceabilityForWhiteCal(int inNum) { SetTable<Traceability, WhiteCal>(*this, inNum); }
void NerroDevice3::GetTraceabilityForWhiteCal(int* outNum) { GetTable<Traceability, WhiteCal>(*this, outNum); }
void NerroDevice3::SetTraceabilityForWhiteCalProp(int inNum, const VeltoTraceabilityProp* inProp) {
    SetProp<Traceability, WhiteCal>(*this, inNum, inProp);
}
void NerroDevice3::GetTraceabilityForWhiteCalProp(int inNum, VeltoTraceabilityProp* outProp) {
    GetProp<Traceability, WhiteCal>(*this, inNum, outProp);
}
void NerroDevice3::CheckTraceabilityWhiteCal(int inType, int inNum) { Check<Traceability, WhiteCal>(*this, inType, inNum); }

// ------------------------------------------------------- gloss calibration
void NerroDevice3::SetTraceabilityForGlossCal(int inNum) { SetTable<Traceability, GlossCal>(*this, inNum); }
void NerroDevice3::GetTraceabilityForGlossCal(int* outNum) { GetTable<Traceability, GlossCal>(*this, outNum); }
void NerroDevice3::SetTraceabilityForGlossCalProp(int inNum, const VeltoTraceabilityProp* inProp) {
    SetProp<Traceability, GlossCal>(*this, inNum, inProp);
}
void NerroDevice3::GetTraceabilityForGlossCalProp(int inNum, VeltoTraceabilityProp* outProp) {
    GetProp<Traceability, GlossCal>(*this, inNum, outProp);
}
void NerroDevice3::CheckTraceabilityGlossCal(int inType, int inNum) { Check<Traceability, GlossCal>(*this, inType, inNum); }

// -------------------------------------------------------- user calibration
void NerroDevice3::SetTraceabilityForUserCal(int inNum) { SetTable<Traceability, UserCal>(*this, inNum); }
void NerroDevice3::GetTraceabilityForUserCal(int* outNum) { GetTable<Traceability, UserCal>(*this, outNum); }
void NerroDevice3::SetTraceabilityForUserCalProp(int inNum, const VeltoTraceabilityProp* inProp) {
    SetProp<Traceability, UserCal>(*this, inNum, inProp);
}
void NerroDevice3::GetTraceabilityForUserCalProp(int inNum, VeltoTraceabilityProp* outProp) {
    GetProp<Traceability, UserCal>(*this, inNum, outProp);
}
void NerroDevice3::CheckTraceabilityUserCal(int inType, int inNum) { Check<Traceability, UserCal>(*this, inType, inNum); }

// ------------------------------------------------------------ UV adjustment
void NerroDevice3::SetTraceabilityForUvAdjust(int inNum) {
    uv_adjust_traceability::SetTable<Traceability, ::UvAdjust>(*this, inNum);
}
void NerroDevice3::GetTraceabilityForUvAdjust(int* outNum) {
    uv_adjust_traceability::GetTable<Traceability, ::UvAdjust>(*this, outNum);
}
void NerroDevice3::CheckTraceabilityUvAdjust(int inType, int inNum) {
    uv_adjust_traceability::Check<Traceability, ::UvAdjust>(*this, inType, inNum);
}
void NerroDevice3::SetTraceabilityForUvAdjustProp(int inNum, const VeltoTraceabilityProp* inProp,
                                                  const VeltoUvAdjustTraceability* inUvAdjust) {
    uv_adjust_traceability::SetProp<Traceability, ::UvAdjust>(*this, inNum, inProp, inUvAdjust);
}
void NerroDevice3::GetTraceabilityForUvAdjustProp(int inNum, VeltoTraceabilityProp* outProp,
                                                  VeltoUvAdjustTraceability* outUvAdjust) {
    uv_adjust_traceability::GetProp<Traceability, ::UvAdjust>(*this, inNum, outProp, outUvAdjust);
}

// ------------------------------------------------------------------ job id
void NerroDevice3::SetJobId(int inJobNum, const unsigned char* inId) {
    job_support::CheckRecord(inId);
    Nerro_3_JOBS_9 command;
    job_support::SetJob(command, inJobNum);
    command.JobFileID->values = UCharArrayToVector16(inId);
    PerformUntraced(command);
}

void NerroDevice3::GetJobId(int inJobNum, unsigned char* outId) {
    job_support::CheckRecord(outId);
    Nerro_3_JOBG_9 command;
    job_support::SetJob(command, inJobNum);
    PerformUntraced(command);
    CopyBytes(command.JobFileID->values, outId, 16);
}
