// RilkoDevice: the UV adjustment (reference data in the device's engine,
// the adjustment measurement, the fits of each geometry), the coefficient
// sets the instrument keeps per area, UV-condition group and geometry, and
// the wavelength-correction switch.  The instrument keeps the sets' dates
// in UTC; the application gives and gets local time.
#include <algorithm>
#include <array>

#include "Base/KeptForever.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Rilko/RilkoDates.h"
#include "Instrument/Rilko/RilkoDevice.h"
#include "Instrument/UvAdjust/UvAdjustCoefficients.h"
#include "Instrument/UvAdjust/UvAdjustReferenceData.h"
#include "Instrument/UvAdjust/UvCodeTables.h"
#include "Instrument/Operations/ValueMap.h"

namespace {

using UvCondCodes = ValueMap<std::int32_t, std::uint16_t>;

// The UV setting -> FluMeasCond of a coefficient set when it is saved or
// loaded, and when it is cleared.
const UvCondCodes& SaveUvConditions() {
    static const auto& table = KeptForever(UvCondCodes{{1, 0},  {13, 1}, {2, 2},  {14, 3}, {7, 0},  {15, 1},
                                                       {8, 2},  {16, 3}, {9, 0},  {10, 1}, {11, 2}, {12, 3}});
    return table;
}
const UvCondCodes& ClearUvConditions() {
    static const auto& table =
        KeptForever(UvCondCodes{{7, 0}, {15, 1}, {8, 2}, {16, 3}, {9, 0}, {10, 1}, {11, 2}, {12, 3}});
    return table;
}

// The fits' ceiling of the coefficients of this line.
constexpr double kRilkoCoefficientCeiling = 2.0;
constexpr int kGanz = uv_adjust::kGanz;

// A UV setting under which an adjustment runs (7 to 12, 15, 16); -9953 otherwise.
void RequireAdjustableUv(std::int32_t uv) {
    ThrowUnsupportedValueIf(!((uv >= 7 && uv <= 12) || uv == 15 || uv == 16));
}

// A UV setting of the "Each" operations (1, 2, 13, 14); -9953 otherwise.
void RequireEachUv(int uv) { ThrowUnsupportedValueIf(uv != 1 && uv != 2 && uv != 13 && uv != 14); }

}  // namespace

// ------------------------------------------------------------ reference data
#define RILKO_UV_REFERENCE(...) VELTO_UV_ADJUST_DEFINE_REFERENCE(RilkoDevice, __VA_ARGS__)
VELTO_UV_ADJUST_TARGET_OPERATIONS(RILKO_UV_REFERENCE)
#undef RILKO_UV_REFERENCE

// The shared bodies' order, over this class's own area (not the camera
// template's, which reads 10 while the detect mask is on).
void RilkoDevice::SetDataForUvAdjust(int inType, int inNum, const double* inFull, const double* inCut) {
    uv_adjust::CheckDataArguments(*this, uv_adjust::kTwoGeometries, inType, inNum, inFull, inCut, true);
    std::int32_t area = 0;
    RilkoDevice::GetMeasurementArea(&area);
    uv_adjust::ThrowEngineCode(UvAdjust->SetData(inType, area, inNum, inFull, inCut));
}

void RilkoDevice::GetDataForUvAdjust(int inType, int inNum, double* outFull, double* outCut) {
    uv_adjust::CheckDataArguments(*this, uv_adjust::kTwoGeometries, inType, inNum, outFull, outCut, false);
    std::int32_t area = 0;
    RilkoDevice::GetMeasurementArea(&area);
    uv_adjust::ThrowEngineCode(UvAdjust->Impl().GetData(inType, area, outFull, outCut, inNum));
}

// ------------------------------------------------------------ adjustment
void RilkoDevice::MeasureUvAdjustSpectra(double* sciFull, double* sciCut, double* sceFull, double* sceCut) {
    Rilko_1_FLOS_4 start;
    start.FluMeasStart->value = 1;
    Perform_FLOS_4(start);
    std::int32_t trigger = 0;
    IsTriggerData(&trigger);
    if (trigger != 0 && trigger != 1) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    Rilko_1_MSCG_100 spectra;
    spectra.MeasCondType->value = 0;
    spectra.IsTrigger->value = static_cast<std::uint16_t>(trigger);
    double* const full[2] = {sciFull, sceFull};
    double* const cut[2] = {sciCut, sceCut};
    for (std::uint16_t g = 0; g < 2; ++g) {
        spectra.DataType->value = g;
        Perform_MSCG_100(spectra);
        FloatVectorToDoubleArray39(spectra.Ref1->values, full[g]);
        FloatVectorToDoubleArray39(spectra.Ref2->values, cut[g]);
    }
}

void RilkoDevice::PerformUvAdjust(int inCond) {
    // The condition is refused before the first command of the operation.
    ThrowUnsupportedValueIf(inCond < 0 || inCond >= kGanz);
    std::int32_t type = 0, mode = 0;
    GetMeasurementType(&type);
    if (type == 1) throw VeltoException(VELTO_ERROR_CONDITION_CONFLICT);
    GetMeasurementMode(&mode);
    if (mode == 3) throw VeltoException(VELTO_ERROR_CONDITION_CONFLICT);
    const uv_adjust::Geometries used = uv_adjust::ReferencedGeometries(*this, inCond);
    std::int32_t uv = 0;
    GetUv(&uv);
    RequireAdjustableUv(uv);
    std::int32_t area = 0;
    RilkoDevice::GetMeasurementArea(&area);

    double full[2][kUvSpectrumSize] = {};
    double cut[2][kUvSpectrumSize] = {};
    MeasureUvAdjustSpectra(full[0], cut[0], full[1], cut[1]);
    const VeltoDateTime now = GetCurrentUtcDateTime();
    VeltoUvAdjustCoef results[2] = {};
    for (int g = 0; g < 2; ++g) {
        if (!used.Uses(g)) continue;
        uv_adjust::ThrowEngineCode(UvAdjust->SetData(g, area, 0, full[g], cut[g]));
        uv_adjust::Fit(*this, g, area, inCond, results[g], uv, kRilkoCoefficientCeiling);
        results[g].date = now;
    }
    SaveUvAdjustCoef(inCond, area, used.selector, uv, &results[0], &results[1]);
}

void RilkoDevice::PerformUvAdjustUsingData(int inCond) {
    ThrowUnsupportedValueIf(inCond < 0 || inCond > kGanz);
    std::int32_t uv = 0;
    GetUv(&uv);
    RequireAdjustableUv(uv);
    const uv_adjust::Geometries used = uv_adjust::ReferencedGeometries(*this, inCond);
    std::int32_t area = 0;
    RilkoDevice::GetMeasurementArea(&area);
    if (inCond == kGanz) {
        uv_adjust::RequireGanzData(*this, used, area);
    } else {
        double full[kUvSpectrumSize], cut[kUvSpectrumSize];
        for (int g = 0; g < 2; ++g)
            if (used.Uses(g)) uv_adjust::ThrowEngineCode(UvAdjust->Impl().GetData(g, area, full, cut, 0));
    }
    const VeltoDateTime now = GetCurrentUtcDateTime();
    VeltoUvAdjustCoef results[2] = {};
    for (int g = 0; g < 2; ++g) {
        if (!used.Uses(g)) continue;
        uv_adjust::Fit(*this, g, area, inCond, results[g], uv, kRilkoCoefficientCeiling);
        results[g].date = now;
    }
    SaveUvAdjustCoef(inCond, area, used.selector, uv, &results[0], &results[1]);
}

// ------------------------------------------------------ coefficient sets
namespace {
// The commands of one coefficient write, every field filled and checked:
// FLOS_0 (the codes and the date of sci unless only SCE is written), FLOS_1
// of each geometry and, for the Ganz condition, FLOS_2 of each (D 1.0).
struct RilkoCoefWrite {
    Rilko_1_FLOS_0 header;
    std::array<Rilko_1_FLOS_1, 2> arrays;
    std::array<Rilko_1_FLOS_2, 2> scalars;
    uv_adjust::Geometries used;
};
RilkoCoefWrite BuildCoefWrite(int cond, int area, int scie, int uv, const VeltoUvAdjustCoef* sci,
                              const VeltoUvAdjustCoef* sce) {
    const std::uint16_t areaCode = static_cast<std::uint16_t>(RilkoAreaTable().ToInstrument(area));
    const std::uint16_t mode = FluCoefModeTable().ToInstrument(cond);
    const std::uint16_t condition = SaveUvConditions().ToInstrument(uv);
    RilkoCoefWrite write;
    write.used = uv_adjust::GeometriesOf(scie);
    const std::array<const VeltoUvAdjustCoef*, 2> records = {sci, sce};
    for (int g = 0; g < 2; ++g) ThrowInvalidArgumentIf(write.used.Uses(g) && records[g] == nullptr);

    write.header.SetCheckedScalar(0, areaCode, 0, 3);
    write.header.SetCheckedScalar(1, condition, 0, 3);
    write.header.SetCheckedScalar(2, mode, 0, 5);
    SetFluCoefDate(write.header, write.used.sci ? &sci->date : &sce->date, kRilkoFloDateField);
    for (int g = 0; g < 2; ++g) {
        if (!write.used.Uses(g)) continue;
        const VeltoUvAdjustCoef& record = *records[g];
        Rilko_1_FLOS_1& a = write.arrays[g];
        a.MeasCondArea->value = areaCode;
        a.FluMeasCond->value = condition;
        a.DataType->value = static_cast<std::uint16_t>(g);
        a.SetFluCoef(DoubleArrayToVector39(record.coef));
        a.SetFluRefCorrVal(DoubleArrayToVector39(record.corr));
        if (cond != kGanz) continue;
        Rilko_1_FLOS_2& s = write.scalars[g];
        s.MeasCondArea->value = areaCode;
        s.FluMeasCond->value = condition;
        s.DataType->value = static_cast<std::uint16_t>(g);
        uv_adjust::SetGanzScalars(s, 3, record.ganz);
    }
    return write;
}
// The first UV setting an adjustment runs under.
constexpr int kFirstAdjustableUv = 7;
}  // namespace

// Every command built and checked first, then FLOS_0, FLOS_1 of each
// geometry and, for the Ganz condition, FLOS_2 of each.
void RilkoDevice::SaveUvAdjustCoef(int cond, int area, int scie, int uv, const VeltoUvAdjustCoef* sci,
                                   const VeltoUvAdjustCoef* sce) {
    RilkoCoefWrite write = BuildCoefWrite(cond, area, scie, uv, sci, sce);
    Perform_FLOS_0(write.header);
    for (int g = 0; g < 2; ++g)
        if (write.used.Uses(g)) Perform_FLOS_1(write.arrays[g]);
    if (cond != kGanz) return;
    for (int g = 0; g < 2; ++g)
        if (write.used.Uses(g)) Perform_FLOS_2(write.scalars[g]);
}

void RilkoDevice::LoadUvAdjustCoef(int area, int type, int uv, int* cond, VeltoUvAdjustCoef* coef) {
    ThrowInvalidArgumentIf(cond == nullptr || coef == nullptr);
    const std::uint16_t areaCode = static_cast<std::uint16_t>(RilkoAreaTable().ToInstrument(area));
    const std::uint16_t condition = SaveUvConditions().ToInstrument(uv);
    ThrowUnsupportedValueIf(type != 0 && type != 1);

    Rilko_1_FLOG_0 header;
    header.MeasCondArea->value = areaCode;
    header.FluMeasCond->value = condition;
    Perform_FLOG_0(header);
    std::int32_t stored = 0;
    ThrowUnsupportedValueIf(!FluCoefModeTable().FindValue(header.FluCoefMode->value, &stored));
    *cond = stored;
    coef->date = GetFluCoefDate(header);

    Rilko_1_FLOG_1 arrays;
    arrays.MeasCondArea->value = areaCode;
    arrays.FluMeasCond->value = condition;
    arrays.DataType->value = static_cast<std::uint16_t>(type);
    Perform_FLOG_1(arrays);
    DoubleVectorToArray39(arrays.FluCoef->values, coef->coef);
    DoubleVectorToArray39(arrays.FluRefCorrVal->values, coef->corr);
    if (stored != kGanz) return;

    Rilko_1_FLOG_2 scalars;
    scalars.MeasCondArea->value = areaCode;
    scalars.FluMeasCond->value = condition;
    scalars.DataType->value = static_cast<std::uint16_t>(type);
    Perform_FLOG_2(scalars);
    uv_adjust::CopyGanzScalars(scalars, coef->ganz);
}

void RilkoDevice::ClearCoefForUvAdjust() {
    std::int32_t area = 0, uv = 0;
    RilkoDevice::GetMeasurementArea(&area);
    const std::uint16_t areaCode = static_cast<std::uint16_t>(RilkoAreaTable().ToInstrument(area));
    GetUv(&uv);
    const std::uint16_t condition = ClearUvConditions().ToInstrument(uv);
    Rilko_1_FLOS_3 clear;
    clear.SetCheckedScalar(0, areaCode, 0, 3);
    clear.SetCheckedScalar(1, condition, 0, 3);
    Perform_FLOS_3(clear);
}

// Every value of the call is checked before the UV setting is read: the
// write is built once for the first setting an adjustment runs under, whose
// address alone differs from the real one's.
void RilkoDevice::SetCoefForUvAdjust(int inArea, int inType, int inCond, const VeltoUvAdjustCoef* inCoef) {
    ThrowInvalidArgumentIf(inCoef == nullptr);
    ThrowUnsupportedValueIf(inType != 0 && inType != 1);
    ThrowUnsupportedValueIf(inCond < 0 || inCond > kGanz);
    const VeltoUvAdjustCoef utc = uv_adjust::WithUtcDate(*inCoef);
    BuildCoefWrite(inCond, inArea, inType, kFirstAdjustableUv, &utc, &utc);
    std::int32_t uv = 0;
    GetUv(&uv);
    RequireAdjustableUv(uv);
    SaveUvAdjustCoef(inCond, inArea, inType, uv, &utc, &utc);
}

void RilkoDevice::GetCoefForUvAdjust(int inArea, int inType, int* outCond, VeltoUvAdjustCoef* outCoef) {
    ThrowInvalidArgumentIf(outCond == nullptr || outCoef == nullptr);
    std::int32_t uv = 0;
    GetUv(&uv);
    RequireAdjustableUv(uv);
    LoadUvAdjustCoef(inArea, inType, uv, outCond, outCoef);
}

void RilkoDevice::GetEachCoefForUvAdjust(int inArea, int inType, int inUv, int* outCond,
                                         VeltoUvAdjustCoef* outCoef) {
    ThrowInvalidArgumentIf(outCond == nullptr || outCoef == nullptr);
    RequireEachUv(inUv);
    LoadUvAdjustCoef(inArea, inType, inUv, outCond, outCoef);
}

// ------------------------------------------------- wavelength correction
void RilkoDevice::SetWavelengthCorrection(int32_t inEnable) {
    ThrowUnsupportedValueIf(inEnable != 0 && inEnable != 1);
    Rilko_1_WLCS_0 command;
    command.WaveCalEnable->value = static_cast<std::uint16_t>(inEnable);
    Perform_WLCS_0(command);
}

void RilkoDevice::GetWavelengthCorrection(int32_t* outEnable) {
    ThrowInvalidArgumentIf(outEnable == nullptr);
    Rilko_1_WLCG_0 command;
    Perform_WLCG_0(command);
    const auto value = command.WaveCalEnable->value;
    if (value != 0 && value != 1) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    *outEnable = static_cast<int32_t>(value);
}

// -------------------------------------- sets of a given UV setting, condition
void RilkoDevice::SetEachCoefForUvAdjust(int inArea, int inType, int inUv, int inCond,
                                         const VeltoUvAdjustCoef* inCoef) {
    ThrowInvalidArgumentIf(inCoef == nullptr);
    ThrowUnsupportedValueIf(static_cast<unsigned>(inCond) > kGanz);
    RequireEachUv(inUv);
    ThrowUnsupportedValueIf(inType != 0 && inType != 1);
    const VeltoUvAdjustCoef utc = uv_adjust::WithUtcDate(*inCoef);
    SaveUvAdjustCoef(inCond, inArea, inType, inUv, &utc, &utc);
}

// Each value through its table, in this order (-9953 at the first without a
// code): area, data type, UV setting (the clear table), condition.
void RilkoDevice::ClearEachCoefForUvAdjust(int inArea, int inType, int inUv, int inCond) {
    Rilko_1_FLOS_6 clear;
    clear.MeasCondArea->value = static_cast<std::uint16_t>(RilkoAreaTable().ToInstrument(inArea));
    ThrowUnsupportedValueIf(inType != 0 && inType != 1);
    clear.DataType->value = static_cast<std::uint16_t>(inType);
    clear.FluMeasCond->value = ClearUvConditions().ToInstrument(inUv);
    clear.MeasCondFluMode->value = FluCoefModeTable().ToInstrument(inCond);
    Perform_FLOS_6(clear);
}

void RilkoDevice::SetCondForUvAdjust(int inCond) {
    Rilko_1_FLOS_5 command;
    command.MeasCondFluMode->value = FluCoefModeTable().ToInstrument(inCond);
    Perform_FLOS_5(command);
}

// A stored code without a condition is -9953.
void RilkoDevice::GetCondForUvAdjust(int* outCond) {
    ThrowInvalidArgumentIf(outCond == nullptr);
    Rilko_1_FLOG_5 command;
    Perform_FLOG_5(command);
    std::int32_t cond = 0;
    ThrowUnsupportedValueIf(!FluCoefModeTable().FindValue(command.MeasCondFluMode->value, &cond));
    *outCond = cond;
}
