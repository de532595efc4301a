// NerroDevice2: the UV-adjustment coefficient sets in the instrument, one
// per measuring area, written and read with the caller's dates in local
// time (the instrument keeps UTC).
#include <array>

#include "Instrument/DeviceHelpers.h"
#include "Instrument/Nerro/NerroDevice2.h"
#include "Instrument/UvAdjustDates.h"
#include "Instrument/UvCodeTables.h"

namespace {

constexpr int kGanz = 5;

// The interface's area as the instrument's code (the same number).
std::uint16_t AreaCode(int area) {
    ThrowUnsupportedValueIf(area != 0 && area != 1);
    return static_cast<std::uint16_t>(area);
}

// The setters' checks of type and condition (tint alone is not stored).
void CheckTypeAndCondition(int type, int cond) {
    ThrowUnsupportedValueIf(type != 0 && type != 1);
    ThrowUnsupportedValueIf(cond == 2 || cond < 0 || cond > kGanz);
}

// The record with its local date as UTC.
VeltoUvAdjustCoef WithUtcDate(const VeltoUvAdjustCoef& coef) {
    VeltoUvAdjustCoef copy = coef;
    copy.date = LocalDateTimeToUtc(coef.date);
    return copy;
}

void FillArrays(Nerro_2_FLOS_1& c, std::uint16_t area, std::uint16_t geometry, const VeltoUvAdjustCoef& coef) {
    c.SetCheckedScalar(0, area, 0, 1);
    c.SetCheckedScalar(1, geometry, 0, 1);
    c.SetParamArray2_M200To200(DoubleArrayToVector39(coef.coef));
    c.SetParamArray3_M200To200(DoubleArrayToVector39(coef.corr));
}

// D is always 1.0; P .. DWS from the record's seven scalars.
void FillScalars(Nerro_2_FLOS_2& c, std::uint16_t area, std::uint16_t geometry, const VeltoUvAdjustCoef& coef) {
    c.SetCheckedScalar(0, area, 0, 1);
    c.SetCheckedScalar(1, geometry, 0, 1);
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t field = 2 + i;
        const Param& p = c.ParamAt(field);
        c.SetCheckedScalar(field, i == 0 ? 1.0 : coef.ganz[i - 1], p.Range().min, p.Range().max);
    }
}

}  // namespace

void NerroDevice2::SaveUvAdjustCoef(int cond, int area, int geometry, const VeltoUvAdjustCoef& sci,
                                    const VeltoUvAdjustCoef& sce) {
    const std::uint16_t areaCode = AreaCode(area);
    const std::uint16_t mode = FluCoefModeTable().ToInstrument(cond);
    const bool withSci = geometry == 0 || geometry == 2;
    const bool withSce = geometry == 1 || geometry == 2;
    const bool ganz = cond == kGanz;

    Nerro_2_FLOS_0 header;
    header.SetCheckedScalar(0, areaCode, 0, 1);
    header.SetCheckedScalar(1, mode, 0, 5);
    SetFluCoefDate(header, withSci ? &sci.date : &sce.date);
    std::array<Nerro_2_FLOS_1, 2> arrays;
    std::array<Nerro_2_FLOS_2, 2> scalars;
    const std::array<bool, 2> with = {withSci, withSce};
    const std::array<const VeltoUvAdjustCoef*, 2> records = {&sci, &sce};
    for (std::uint16_t g = 0; g < 2; ++g) {
        if (!with[g]) continue;
        FillArrays(arrays[g], areaCode, g, *records[g]);
        if (ganz) FillScalars(scalars[g], areaCode, g, *records[g]);
    }

    Perform_FLOS_0(header);
    for (std::size_t g = 0; g < 2; ++g)
        if (with[g]) Perform_FLOS_1(arrays[g]);
    if (!ganz) return;
    for (std::size_t g = 0; g < 2; ++g)
        if (with[g]) Perform_FLOS_2(scalars[g]);
}

void NerroDevice2::ClearCoefForUvAdjust() {
    std::int32_t area = -1;
    GetMeasurementArea(&area);
    Nerro_2_FLOS_3 clear;
    clear.SetCheckedScalar(0, AreaCode(area), 0, 1);
    Perform_FLOS_3(clear);
}

void NerroDevice2::SetCoefForUvAdjust(int inArea, int inType, int inCond, const VeltoUvAdjustCoef* inCoef) {
    ThrowInvalidArgumentIf(inCoef == nullptr);
    CheckTypeAndCondition(inType, inCond);
    const VeltoUvAdjustCoef utc = WithUtcDate(*inCoef);
    SaveUvAdjustCoef(inCond, inArea, inType, utc, utc);
}

void NerroDevice2::SetEachCoefForUvAdjust(int inArea, int inType, int inUv, int inCond,
                                          const VeltoUvAdjustCoef* inCoef) {
    ThrowInvalidArgumentIf(inCoef == nullptr);
    CheckTypeAndCondition(inType, inCond);
    ThrowUnsupportedValueIf(inUv != 1);
    const VeltoUvAdjustCoef utc = WithUtcDate(*inCoef);
    SaveUvAdjustCoef(inCond, inArea, inType, utc, utc);
}

void NerroDevice2::GetCoefForUvAdjust(int inArea, int inType, int* outCond, VeltoUvAdjustCoef* inCoef) {
    LoadUvAdjustCoef(inArea, inType, outCond, inCoef);
}

void NerroDevice2::GetEachCoefForUvAdjust(int inArea, int inType, int inUv, int* outCond,
                                          VeltoUvAdjustCoef* outCoef) {
    ThrowInvalidArgumentIf(outCond == nullptr || outCoef == nullptr);
    ThrowUnsupportedValueIf(inUv != 1);
    LoadUvAdjustCoef(inArea, inType, outCond, outCoef);
}

// The record is written group by group: condition and date, the arrays,
// and for the Ganz condition the seven scalars (otherwise they keep what
// the caller left there).
void NerroDevice2::LoadUvAdjustCoef(int inArea, int inType, int* outCond, VeltoUvAdjustCoef* ioCoef) {
    ThrowInvalidArgumentIf(outCond == nullptr || ioCoef == nullptr);
    ThrowUnsupportedValueIf(inType != 0 && inType != 1);
    const std::uint16_t areaCode = AreaCode(inArea);

    Nerro_2_FLOG_0 header;
    header.SetCheckedScalar(0, areaCode, 0, 1);
    Perform_FLOG_0(header);
    // A stored mode without a condition has no interface form (-9953).
    std::int32_t cond = 0;
    ThrowUnsupportedValueIf(!FluCoefModeTable().FindValue(header.FluCoefMode->value, &cond));
    *outCond = cond;
    ioCoef->date = GetFluCoefDate(header);

    Nerro_2_FLOG_1 arrays;
    arrays.SetCheckedScalar(0, areaCode, 0, 1);
    arrays.SetCheckedScalar(1, inType, 0, 1);
    Perform_FLOG_1(arrays);
    DoubleVectorToArray39(arrays.FluCoef->values, ioCoef->coef);
    DoubleVectorToArray39(arrays.FluRefCorrVal->values, ioCoef->corr);
    if (cond != kGanz) return;

    Nerro_2_FLOG_2 scalars;
    scalars.SetCheckedScalar(0, areaCode, 0, 1);
    scalars.SetCheckedScalar(1, inType, 0, 1);
    Perform_FLOG_2(scalars);
    const double values[7] = {scalars.P->value, scalars.Q->value, scalars.C->value, scalars.m->value,
                              scalars.n->value, scalars.k->value, scalars.DWS->value};
    std::copy(std::begin(values), std::end(values), ioCoef->ganz);
}

// ------------------------------------------------------------------ senders
NERRO2_UV_ADJUST_SENDERS(NERRO2_DEFINE_SENDER)
