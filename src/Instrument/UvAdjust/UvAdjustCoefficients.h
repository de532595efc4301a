// The UV adjustment of the protocol-2 devices and their successors, and the
// coefficient sets it leaves in the instrument (one per measuring area 0 or
// 1: the condition and UTC date of the fit, per geometry 0 SCI / 1 SCE the
// two 39-point arrays and, for the Ganz condition, the eight scalars).  One
// body of each operation for every family; a family binds them to its
// command classes (UvAdjustCommands) and its named senders, which the
// bodies call by code (device.Perform_FLOS_0(command), ...):
//
//   using Nerro2UvAdjust = UvAdjustCommands<Nerro_2_FLOG_0, Nerro_2_FLOS_0, ...>;
//   void NerroDevice2::ClearCoefForUvAdjust() { uv_adjust::ClearCoefForUvAdjust<Nerro2UvAdjust>(*this); }
//
// Every field of every command an operation sends is filled and checked
// before the first goes out, so a refused value writes nothing; a fit's
// failure comes before the write too.  The fit's coefficient ceiling is an
// argument of each fit (this device's, never shared with another).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Engines/UvAdjust/UvAdjustManager.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/UvAdjust/UvAdjustDates.h"
#include "Instrument/UvAdjust/UvAdjustReferenceData.h"
#include "Instrument/UvAdjust/UvCodeTables.h"
#include "Instrument/VeltoDevice.h"

// One family's command classes of the coefficient sets (FLOG/FLOS 0 to 3),
// of the adjustment measurement (FLOS 4) and of its spectra (MSCG 100).
template <class Flog0, class Flos0, class Flog1, class Flos1, class Flog2, class Flos2, class Flos3, class Flos4,
          class Mscg100>
struct UvAdjustCommands {
    using FLOG_0 = Flog0;
    using FLOS_0 = Flos0;
    using FLOG_1 = Flog1;
    using FLOS_1 = Flos1;
    using FLOG_2 = Flog2;
    using FLOS_2 = Flos2;
    using FLOS_3 = Flos3;
    using FLOS_4 = Flos4;
    using MSCG_100 = Mscg100;
};

namespace uv_adjust {

// The upper limit of every coefficient these devices' fits produce.
inline constexpr double kCoefficientCeiling = 2.5;
// The engine's UV-setting argument of these devices' fits, whatever the
// instrument's setting.
inline constexpr int kFitUvSetting = 3;
inline constexpr int kGanz = kUvCondGanz;

// The Ganz scalars of a coefficient write from field `first` on: D (1.0),
// then P .. DWS from the record's seven parameters, each within its
// declared range (-9992 outside).
inline void SetGanzScalars(InstrumentCommand& scalars, std::size_t first, const double (&ganz)[7]) {
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t field = first + i;
        const SimRange& range = scalars.ParamAt(field).Range();
        scalars.SetCheckedScalar(field, i == 0 ? 1.0 : ganz[i - 1], range.min, range.max);
    }
}
// The seven parameters P .. DWS of a read reply into the record.
template <class Scalars>
void CopyGanzScalars(const Scalars& scalars, double (&ganz)[7]) {
    const double values[7] = {scalars.P->value, scalars.Q->value, scalars.C->value, scalars.m->value,
                              scalars.n->value, scalars.k->value, scalars.DWS->value};
    std::copy(std::begin(values), std::end(values), ganz);
}

// The geometries a specular-component setting selects: 0 SCI, 1 SCE, 2 both.
struct Geometries {
    int selector = 0;
    bool sci = false;
    bool sce = false;
    bool Uses(int type) const { return type == 0 ? sci : sce; }
};
// A selector outside 0..2 is -9953.
inline Geometries GeometriesOf(int selector) {
    ThrowUnsupportedValueIf(selector < 0 || selector > 2);
    return Geometries{selector, selector == 0 || selector == 2, selector == 1 || selector == 2};
}

// The interface's area as the instrument's code (the same number).
inline std::uint16_t AreaCode(int area) {
    ThrowUnsupportedValueIf(area != 0 && area != 1);
    return static_cast<std::uint16_t>(area);
}

// The record with its local date as UTC (-9992 for a date that is none or
// whose UTC year lies outside 2000 to 2099, CoefDateToUtc).
inline VeltoUvAdjustCoef WithUtcDate(const VeltoUvAdjustCoef& coef) {
    VeltoUvAdjustCoef copy = coef;
    copy.date = CoefDateToUtc(coef.date);
    return copy;
}

// ------------------------------------------------------ coefficient sets
// Writes the set of an area for cond: selector 0 the SCI tables, 1 the SCE
// tables, 2 both, from sci and sce; the header's date (already UTC) is that
// of sci unless the selector is 1.  Order: FLOS_0, FLOS_1 SCI, SCE, and for
// the Ganz condition FLOS_2 SCI, SCE, with D 1.0.
template <class C, class Device>
void SaveUvAdjustCoef(Device& device, int cond, int area, int selector, const VeltoUvAdjustCoef& sci,
                      const VeltoUvAdjustCoef& sce) {
    const std::uint16_t areaCode = AreaCode(area);
    const std::uint16_t mode = FluCoefModeTable().ToInstrument(cond);
    const Geometries used = GeometriesOf(selector);
    const bool ganz = cond == kGanz;
    const std::array<const VeltoUvAdjustCoef*, 2> records = {&sci, &sce};

    typename C::FLOS_0 header;
    header.SetCheckedScalar(0, areaCode, 0, 1);
    header.SetCheckedScalar(1, mode, 0, 5);
    SetFluCoefDate(header, used.sci ? &sci.date : &sce.date);
    std::array<typename C::FLOS_1, 2> arrays;
    std::array<typename C::FLOS_2, 2> scalars;
    for (int g = 0; g < 2; ++g) {
        if (!used.Uses(g)) continue;
        const VeltoUvAdjustCoef& record = *records[g];
        typename C::FLOS_1& a = arrays[g];
        a.SetCheckedScalar(0, areaCode, 0, 1);
        a.SetCheckedScalar(1, g, 0, 1);
        a.SetParamArray2_M200To200(DoubleArrayToVector39(record.coef));
        a.SetParamArray3_M200To200(DoubleArrayToVector39(record.corr));
        if (!ganz) continue;
        typename C::FLOS_2& s = scalars[g];
        s.SetCheckedScalar(0, areaCode, 0, 1);
        s.SetCheckedScalar(1, g, 0, 1);
        SetGanzScalars(s, 2, record.ganz);
    }

    device.Perform_FLOS_0(header);
    for (int g = 0; g < 2; ++g)
        if (used.Uses(g)) device.Perform_FLOS_1(arrays[g]);
    if (!ganz) return;
    for (int g = 0; g < 2; ++g)
        if (used.Uses(g)) device.Perform_FLOS_2(scalars[g]);
}

// Reads the condition, the date (through readDate, the family's reader of
// a FLOG_0 reply) and the coefficients of an area and geometry into the
// record, group by group; the seven Ganz parameters only for the Ganz
// condition (otherwise they keep what the caller left there).
template <class C, class Device, class DateReader>
void LoadUvAdjustCoef(Device& device, int area, int type, int* outCond, VeltoUvAdjustCoef* ioCoef,
                      DateReader&& readDate) {
    ThrowInvalidArgumentIf(outCond == nullptr || ioCoef == nullptr);
    ThrowUnsupportedValueIf(type != 0 && type != 1);
    const std::uint16_t areaCode = AreaCode(area);

    typename C::FLOG_0 header;
    header.SetCheckedScalar(0, areaCode, 0, 1);
    device.Perform_FLOG_0(header);
    // A stored mode without a condition has no interface form (-9953).
    std::int32_t cond = 0;
    ThrowUnsupportedValueIf(!FluCoefModeTable().FindValue(header.FluCoefMode->value, &cond));
    *outCond = cond;
    ioCoef->date = readDate(header);

    typename C::FLOG_1 arrays;
    arrays.SetCheckedScalar(0, areaCode, 0, 1);
    arrays.SetCheckedScalar(1, type, 0, 1);
    device.Perform_FLOG_1(arrays);
    DoubleVectorToArray39(arrays.FluCoef->values, ioCoef->coef);
    DoubleVectorToArray39(arrays.FluRefCorrVal->values, ioCoef->corr);
    if (cond != kGanz) return;

    typename C::FLOG_2 scalars;
    scalars.SetCheckedScalar(0, areaCode, 0, 1);
    scalars.SetCheckedScalar(1, type, 0, 1);
    device.Perform_FLOG_2(scalars);
    CopyGanzScalars(scalars, ioCoef->ganz);
}

// Clears the set of the current measuring area.
template <class C, class Device>
void ClearCoefForUvAdjust(Device& device) {
    std::int32_t area = -1;
    device.GetMeasurementArea(&area);
    typename C::FLOS_3 clear;
    clear.SetCheckedScalar(0, AreaCode(area), 0, 1);
    device.Perform_FLOS_3(clear);
}

// The caller's record (local date) as the set of an area for one geometry.
// Tint alone is not stored.
template <class C, class Device>
void SetCoefForUvAdjust(Device& device, int area, int type, int cond, const VeltoUvAdjustCoef* coef) {
    ThrowInvalidArgumentIf(coef == nullptr);
    ThrowUnsupportedValueIf(type != 0 && type != 1);
    ThrowUnsupportedValueIf(cond == 2 || cond < 0 || cond > kGanz);
    const VeltoUvAdjustCoef utc = WithUtcDate(*coef);
    SaveUvAdjustCoef<C>(device, cond, area, type, utc, utc);
}
// The same for the UV-included coefficients (uv 1, the only ones kept).
template <class C, class Device>
void SetEachCoefForUvAdjust(Device& device, int area, int type, int uv, int cond, const VeltoUvAdjustCoef* coef) {
    ThrowInvalidArgumentIf(coef == nullptr);
    ThrowUnsupportedValueIf(uv != 1);
    SetCoefForUvAdjust<C>(device, area, type, cond, coef);
}
// Reads through the device's own LoadUvAdjustCoef (uv 1 only).
template <class Device>
void GetEachCoefForUvAdjust(Device& device, int area, int type, int uv, int* outCond, VeltoUvAdjustCoef* outCoef) {
    ThrowInvalidArgumentIf(outCond == nullptr || outCoef == nullptr);
    ThrowUnsupportedValueIf(uv != 1);
    device.LoadUvAdjustCoef(area, type, outCond, outCoef);
}

// ------------------------------------------------------------ adjustment
// The adjustment measurement and its spectra: FLOS_4 (offline the
// simulator prepares its fluorescence data), the trigger state, then one
// MSCG_100 with UV 0 (UV-included SCI into sciFull, SCE into sceFull) and
// the same object again with UV 1 (the UV-cut spectra).  A trigger state
// other than 0 or 1 is -9952.
template <class C, class Device>
void MeasureForUvAdjust(Device& device, double* sciFull, double* sciCut, double* sceFull, double* sceCut) {
    typename C::FLOS_4 start;
    start.SetCheckedScalar(0, 1, 1, 1);
    device.Perform_FLOS_4(start);
    std::int32_t trigger = 0;
    device.IsTriggerData(&trigger);
    std::int32_t triggerCode = 0;
    if (!TriggerCodeTable().FindCode(trigger, &triggerCode)) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);

    typename C::MSCG_100 spectra;
    spectra.IsTrigger->value = static_cast<std::uint16_t>(triggerCode);
    spectra.MeasCondUV->value = 0;
    device.Perform_MSCG_100(spectra);
    FloatVectorToDoubleArray39(spectra.Ref1->values, sciFull);
    FloatVectorToDoubleArray39(spectra.Ref2->values, sceFull);
    spectra.MeasCondUV->value = 1;
    device.Perform_MSCG_100(spectra);
    FloatVectorToDoubleArray39(spectra.Ref1->values, sciCut);
    FloatVectorToDoubleArray39(spectra.Ref2->values, sceCut);
}

// The specular-component setting, with a reference for cond in the engine
// for every geometry it selects (-9991 otherwise).
Geometries ReferencedGeometries(VeltoDevice& device, int cond);
// -9991 unless some value of the spectrum reaches the double epsilon in magnitude.
void RequireSignal(const double* spectrum);
// Fits geometry type's coefficients for area and cond into the record (its
// date untouched); the engine's code as its exception.  A family whose fits
// take the instrument's UV setting and another ceiling passes both.
void Fit(VeltoDevice& device, int type, std::int32_t area, int cond, VeltoUvAdjustCoef& record,
         int uvSetting = kFitUvSetting, double ceiling = kCoefficientCeiling);
// The Ganz condition's check of the stored data: per selected geometry a
// Ganz set of 4 or 5 samples (-9991), then the spectra of each sample.
void RequireGanzData(VeltoDevice& device, Geometries used, std::int32_t area);

// Measures the standard sample now, fits the selected geometries (SCI
// first) and writes the set of the current area.  Conditions 0, 1, 3 and 4;
// a measurement mode of 2 or 3 is refused after it was read.  readUvSetting:
// the family reads the UV setting before the measurement (a failure there
// ends the operation; the value is not used).
template <class C, class Device>
void PerformUvAdjust(Device& device, int cond, bool readUvSetting) {
    // The condition is refused before the first command; the mode read
    // decides the rest.
    ThrowUnsupportedValueIf(cond == 2 || cond < 0 || cond >= kGanz);
    std::int32_t mode = 0;
    device.GetMeasurementMode(&mode);
    ThrowUnsupportedValueIf(mode == 2 || mode == 3);
    const Geometries used = ReferencedGeometries(device, cond);
    if (readUvSetting) {
        std::int32_t uv = 0;
        device.GetUv(&uv);
    }
    std::int32_t area = -1;
    device.GetMeasurementArea(&area);

    VeltoUvAdjustCoef results[2] = {};
    double full[2][kUvSpectrumSize] = {};
    double cut[2][kUvSpectrumSize] = {};
    MeasureForUvAdjust<C>(device, full[0], cut[0], full[1], cut[1]);
    const VeltoDateTime now = GetCurrentUtcDateTime();
    for (int g = 0; g < 2; ++g) {
        if (!used.Uses(g)) continue;
        RequireSignal(full[g]);
        RequireSignal(cut[g]);
        ThrowEngineCode(device.UvAdjust->SetData(g, area, 0, full[g], cut[g]));
        Fit(device, g, area, cond, results[g]);
        results[g].date = now;
    }
    SaveUvAdjustCoef<C>(device, cond, area, used.selector, results[0], results[1]);
}

// Fits from the spectra stored earlier (sample 0, for the Ganz condition
// samples 0 to count - 1) and writes the set of the current area.
// Conditions 0, 1, 3, 4 and 5; the measurement mode is not consulted.
template <class C, class Device>
void PerformUvAdjustUsingData(Device& device, int cond) {
    ThrowUnsupportedValueIf(cond == 2 || cond < 0 || cond > kGanz);
    const Geometries used = ReferencedGeometries(device, cond);
    std::int32_t area = -1;
    device.GetMeasurementArea(&area);
    if (cond == kGanz) RequireGanzData(device, used, area);

    VeltoUvAdjustCoef results[2] = {};
    const VeltoDateTime now = GetCurrentUtcDateTime();
    for (int g = 0; g < 2; ++g) {
        if (!used.Uses(g)) continue;
        Fit(device, g, area, cond, results[g]);
        results[g].date = now;
    }
    SaveUvAdjustCoef<C>(device, cond, area, used.selector, results[0], results[1]);
}

}  // namespace uv_adjust
