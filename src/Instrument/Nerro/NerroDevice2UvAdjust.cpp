// NerroDevice2: the UV adjustment and the coefficient sets in the
// instrument, one per measuring area, written and read with the caller's
// dates in local time (the instrument keeps UTC).  The bodies are the
// shared ones over the Nerro protocol-2 classes.
#include "Instrument/Nerro/NerroDevice2.h"
#include "Instrument/UvAdjust/UvAdjustCoefficients.h"
#include "Instrument/UvAdjust/UvAdjustReferenceData.h"

namespace {
using Nerro2UvAdjust = UvAdjustCommands<Nerro_2_FLOG_0, Nerro_2_FLOS_0, Nerro_2_FLOG_1, Nerro_2_FLOS_1, Nerro_2_FLOG_2,
                                        Nerro_2_FLOS_2, Nerro_2_FLOS_3, Nerro_2_FLOS_4, Nerro_2_MSCG_100>;
}  // namespace

#define NERRO2_UV_REFERENCE(...) VELTO_UV_ADJUST_DEFINE_REFERENCE(NerroDevice2, __VA_ARGS__)
VELTO_UV_ADJUST_REFERENCE_OPERATIONS(NERRO2_UV_REFERENCE)

// The UV setting is read before the measurement.
void NerroDevice2::PerformUvAdjust(int inCond) { uv_adjust::PerformUvAdjust<Nerro2UvAdjust>(*this, inCond, true); }

void NerroDevice2::PerformUvAdjustUsingData(int inCond) {
    uv_adjust::PerformUvAdjustUsingData<Nerro2UvAdjust>(*this, inCond);
}

void NerroDevice2::MeasureForUvAdjust(double* outSciFull, double* outSciCut, double* outSceFull, double* outSceCut) {
    uv_adjust::MeasureForUvAdjust<Nerro2UvAdjust>(*this, outSciFull, outSciCut, outSceFull, outSceCut);
}

void NerroDevice2::SaveUvAdjustCoef(int cond, int area, int geometry, const VeltoUvAdjustCoef& sci,
                                    const VeltoUvAdjustCoef& sce) {
    uv_adjust::SaveUvAdjustCoef<Nerro2UvAdjust>(*this, cond, area, geometry, sci, sce);
}

void NerroDevice2::ClearCoefForUvAdjust() { uv_adjust::ClearCoefForUvAdjust<Nerro2UvAdjust>(*this); }

void NerroDevice2::SetCoefForUvAdjust(int inArea, int inType, int inCond, const VeltoUvAdjustCoef* inCoef) {
    uv_adjust::SetCoefForUvAdjust<Nerro2UvAdjust>(*this, inArea, inType, inCond, inCoef);
}

void NerroDevice2::SetEachCoefForUvAdjust(int inArea, int inType, int inUv, int inCond,
                                          const VeltoUvAdjustCoef* inCoef) {
    uv_adjust::SetEachCoefForUvAdjust<Nerro2UvAdjust>(*this, inArea, inType, inUv, inCond, inCoef);
}

void NerroDevice2::GetCoefForUvAdjust(int inArea, int inType, int* outCond, VeltoUvAdjustCoef* inCoef) {
    LoadUvAdjustCoef(inArea, inType, outCond, inCoef);
}

void NerroDevice2::GetEachCoefForUvAdjust(int inArea, int inType, int inUv, int* outCond,
                                          VeltoUvAdjustCoef* outCoef) {
    uv_adjust::GetEachCoefForUvAdjust(*this, inArea, inType, inUv, outCond, outCoef);
}

// The instrument's UTC date comes back as local time.
void NerroDevice2::LoadUvAdjustCoef(int inArea, int inType, int* outCond, VeltoUvAdjustCoef* ioCoef) {
    uv_adjust::LoadUvAdjustCoef<Nerro2UvAdjust>(*this, inArea, inType, outCond, ioCoef,
                                                [](const Nerro_2_FLOG_0& header) { return GetFluCoefDate(header); });
}

// ------------------------------------------------------------------ senders
NERRO2_UV_ADJUST_SENDERS(NERRO2_DEFINE_SENDER)
