// PavorDevice: the single-geometry UV adjustment (PavorUvAdjust.h), the
// fluorescence mode, the UV-calibration tables and the traceability of the
// latest measurement.
#include "Instrument/Pavor/PavorDevice.h"
#include "Instrument/Traceability/TraceabilityOperations.h"

#define PAVOR_UV_REFERENCE(...) \
    VELTO_UV_ADJUST_DEFINE_REFERENCE_OVER(PavorDevice, uv_adjust::kOneGeometry, __VA_ARGS__)
VELTO_UV_ADJUST_REFERENCE_OPERATIONS(PAVOR_UV_REFERENCE)
#undef PAVOR_UV_REFERENCE

void PavorDevice::PerformUvAdjust(int inCond) { pavor_uv::PerformUvAdjust(*this, inCond); }
void PavorDevice::PerformUvAdjustUsingData(int inCond) { pavor_uv::PerformUvAdjustUsingData(*this, inCond); }
void PavorDevice::ClearCoefForUvAdjust() { pavor_uv::ClearCoefForUvAdjust(*this); }

// Every value of the call is checked before the UV setting is read: the
// write is built once for the first measuring setting (7), whose address
// alone differs from the real one's.
void PavorDevice::SetCoefForUvAdjust(int inArea, int inType, int inCond, const VeltoUvAdjustCoef* inCoef) {
    pavor_uv::BuildCoefWrite(inCond, inArea, pavor_uv::kFirstMeasuringUv,
                             pavor_uv::CoefWithUtcDate(inType, inCond, inCoef));
    const std::int32_t uv = pavor_uv::MeasuringUv(*this);
    pavor_uv::SetCoefForUvAdjust(*this, inArea, inType, inCond, inCoef, uv);
}
void PavorDevice::SetEachCoefForUvAdjust(int inArea, int inType, int inUv, int inCond,
                                         const VeltoUvAdjustCoef* inCoef) {
    ThrowInvalidArgumentIf(inCoef == nullptr);
    ThrowUnsupportedValueIf(!pavor_uv::IsDirectUv(inUv));
    pavor_uv::SetCoefForUvAdjust(*this, inArea, inType, inCond, inCoef, inUv);
}
// The shared Rilko bodies (the Quibra base does not offer them), each
// through this class's LoadUvAdjustCoef.
void PavorDevice::GetCoefForUvAdjust(int inArea, int inType, int* outCond, VeltoUvAdjustCoef* outCoef) {
    RilkoDevice::GetCoefForUvAdjust(inArea, inType, outCond, outCoef);
}
void PavorDevice::GetEachCoefForUvAdjust(int inArea, int inType, int inUv, int* outCond, VeltoUvAdjustCoef* outCoef) {
    RilkoDevice::GetEachCoefForUvAdjust(inArea, inType, inUv, outCond, outCoef);
}
void PavorDevice::LoadUvAdjustCoef(int area, int type, int uv, int* cond, VeltoUvAdjustCoef* coef) {
    pavor_uv::LoadUvAdjustCoef(*this, area, type, uv, cond, coef);
}
void PavorDevice::SaveUvAdjustCoef2(int cond, int area, int uv, const VeltoUvAdjustCoef* coef) {
    ThrowInvalidArgumentIf(coef == nullptr);
    pavor_uv::SaveUvAdjustCoef2(*this, cond, area, uv, *coef);
}

void PavorDevice::SetCondForUvAdjust(int inCond) { pavor_uv::SetCondForUvAdjust(*this, inCond); }
void PavorDevice::GetCondForUvAdjust(int* outCond) { pavor_uv::GetCondForUvAdjust(*this, outCond); }
void PavorDevice::GetTraceabilityForUvAdjust(int* outNum) { pavor_uv::GetTraceabilityForUvAdjust(*this, outNum); }
void PavorDevice::SetTraceabilityForUvAdjustProp(int inNum, const VeltoTraceabilityProp* inProp,
                                                 const VeltoUvAdjustTraceability* inUvAdjust) {
    pavor_uv::SetTraceabilityForUvAdjustProp(*this, inNum, inProp, inUvAdjust);
}
void PavorDevice::GetTraceabilityForUvAdjustProp(int inNum, VeltoTraceabilityProp* outProp,
                                                 VeltoUvAdjustTraceability* outUvAdjust) {
    pavor_uv::GetTraceabilityForUvAdjustProp(*this, inNum, outProp, outUvAdjust);
}

// The calibration of the latest measurement and, unless it names table
// 0, its UV-calibration table; no gloss or diagnosis table.
namespace {
struct PavorTraceability {
    using Device = PavorDevice;
    [[maybe_unused]] static constexpr const char* kUnit = "Instrument/PavorDevice";
    static constexpr bool kGlossTables = false;
    static constexpr bool kUvAdjustTables = true;
    static void Send(Device& d, Pavor_1_MSCG_15& c) { d.Perform_MSCG_15(c); }
};
}  // namespace

void PavorDevice::GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) {
    traceability::GetForMeasurement<PavorTraceability, Pavor_1_MSCG_15>(*this, outTraceability);
}
