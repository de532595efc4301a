// The UV adjustment of the Pavor line: one geometry (the engine's type -1
// and nothing else), coefficient sets addressed by the instrument's area
// code and a fluorescence measurement condition 0..3 that the UV setting
// selects, the Ganz scalars only for the Ganz condition, a coefficient
// ceiling of 2.0 for every fit.  The pieces that need no device are
// functions here; the operations are templates over the device, which
// sends each command through its named sender (device.Perform_FLOS_0(c)).
//
// Codes outside the area, condition and UV tables are -9953 in both
// directions.  Every value a write sends is converted and checked before
// its first command goes out.
#pragma once

#include <cstdint>

#include "Engines/UvAdjust/UvAdjustManager.h"
#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/UvAdjust/UvAdjustCoefficients.h"
#include "Instrument/UvAdjust/UvAdjustDates.h"
#include "Instrument/UvAdjust/UvAdjustOperationList.h"
#include "Instrument/UvAdjust/UvAdjustReferenceData.h"
#include "Instrument/VeltoDevice.h"
#include "Sensor/Pavor/Pavor1Commands.h"

namespace pavor_uv {

inline constexpr int kSingleGeometry = kUvGeometrySingle;
inline constexpr double kCoefficientCeiling = 2.0;
inline constexpr int kLastUvCalTable = 48;

// Interface area 0 / 2 <-> instrument code 1 / 0.
std::uint16_t AreaCode(std::int64_t area);
std::int32_t AreaOfCode(std::uint16_t code);
// Adjustment condition 0..5 <-> the instrument's mode code.
std::uint16_t ModeCode(std::int64_t cond);
std::int32_t ConditionOfMode(std::uint16_t code);
// The UV settings the instrument measures with (7 to 12, 15, 16) and the
// fluorescence condition each selects; the direct addresses 1, 13, 2, 14.
bool IsMeasuringUv(std::int64_t uv);
inline constexpr int kFirstMeasuringUv = 7;
bool IsDirectUv(std::int64_t uv);
std::uint16_t FluMeasCondOf(std::int64_t uv);
// -9953 unless the type is the single geometry.
void RequireSingleGeometry(int type);

// The commands of one coefficient write, filled and checked: FLOS_0 (the
// codes and the UTC date of the record, year modulo 100), FLOS_1 (the two
// arrays), and for the Ganz condition FLOS_2 (D 1.0, then the record's
// seven scalars).
struct CoefWrite {
    Pavor_1_FLOS_0 header;
    Pavor_1_FLOS_1 arrays;
    Pavor_1_FLOS_2 scalars;
    bool ganz = false;
};
CoefWrite BuildCoefWrite(int cond, int area, int uv, const VeltoUvAdjustCoef& utcRecord);

// The traceability record of table number: a date outside 2000..2255 or
// not in the calendar -9953 first, then a number above 48 -9992; area,
// condition and mode are sent as 0.
Pavor_1_FLOS_13 BuildTraceabilityWrite(int number, const VeltoTraceabilityProp& prop);
// A read record into prop (its date as stored, year + 2000) and uvadjust's
// area and condition; a record whose six date fields are all 0 is -9991.
void CopyTraceabilityRead(const Pavor_1_FLOG_13& read, VeltoTraceabilityProp& prop, VeltoUvAdjustTraceability& uv);

// The reference and measurement operations on the single geometry are the
// shared ones (Instrument/UvAdjust/UvAdjustReferenceData.h) over
// uv_adjust::kOneGeometry; the forms without a type pass -1 through the
// device's own Each operation.

// --------------------------------------------------------------- writes
template <class Device>
void SaveUvAdjustCoef2(Device& device, int cond, int area, int uv, const VeltoUvAdjustCoef& utcRecord) {
    CoefWrite write = BuildCoefWrite(cond, area, uv, utcRecord);
    device.Perform_FLOS_0(write.header);
    device.Perform_FLOS_1(write.arrays);
    if (write.ganz) device.Perform_FLOS_2(write.scalars);
}

// The current UV setting, which must be a measuring one.
template <class Device>
std::int32_t MeasuringUv(Device& device) {
    std::int32_t uv = 0;
    device.GetUv(&uv);
    ThrowUnsupportedValueIf(!IsMeasuringUv(uv));
    return uv;
}

// The caller's record (local date) as UTC (-9992 for a null record or a
// date CoefDateToUtc refuses, -9953 for a condition above 5 or a type other
// than -1).
inline VeltoUvAdjustCoef CoefWithUtcDate(int type, int cond, const VeltoUvAdjustCoef* coef) {
    ThrowInvalidArgumentIf(coef == nullptr);
    ThrowUnsupportedValueIf(cond < 0 || cond > kUvCondGanz || type != kSingleGeometry);
    VeltoUvAdjustCoef utc = *coef;
    utc.date = CoefDateToUtc(coef->date);
    return utc;
}

// The record written for uv, every value checked (BuildCoefWrite) before
// the first command.
template <class Device>
void SetCoefForUvAdjust(Device& device, int area, int type, int cond, const VeltoUvAdjustCoef* coef, int uv) {
    const VeltoUvAdjustCoef utc = CoefWithUtcDate(type, cond, coef);
    device.SaveUvAdjustCoef2(cond, area, uv, &utc);
}

// ---------------------------------------------------------------- reads
template <class Device>
void LoadUvAdjustCoef(Device& device, int area, int type, int uv, int* outCond, VeltoUvAdjustCoef* outCoef) {
    ThrowInvalidArgumentIf(outCond == nullptr || outCoef == nullptr);
    RequireSingleGeometry(type);
    const std::uint16_t areaCode = AreaCode(area);
    const std::uint16_t fluCond = FluMeasCondOf(uv);

    Pavor_1_FLOG_0 header;
    header.MeasCondArea->value = areaCode;
    header.FluMeasCond->value = fluCond;
    device.Perform_FLOG_0(header);
    const std::int32_t cond = ConditionOfMode(header.FluCoefMode->value);
    *outCond = cond;
    outCoef->date = GetFluCoefDate(header);

    Pavor_1_FLOG_1 arrays;
    arrays.MeasCondArea->value = areaCode;
    arrays.FluMeasCond->value = fluCond;
    device.Perform_FLOG_1(arrays);
    DoubleVectorToArray39(arrays.FluCoef->values, outCoef->coef);
    DoubleVectorToArray39(arrays.FluRefCorrVal->values, outCoef->corr);
    if (cond != kUvCondGanz) return;

    Pavor_1_FLOG_2 scalars;
    scalars.MeasCondArea->value = areaCode;
    scalars.FluMeasCond->value = fluCond;
    device.Perform_FLOG_2(scalars);
    uv_adjust::CopyGanzScalars(scalars, outCoef->ganz);
}

// Clears the set of the current area and UV setting.
template <class Device>
void ClearCoefForUvAdjust(Device& device) {
    std::int32_t area = -1;
    device.GetMeasurementArea(&area);
    const std::uint16_t areaCode = AreaCode(area);
    const std::int32_t uv = MeasuringUv(device);
    Pavor_1_FLOS_3 clear;
    clear.MeasCondArea->value = areaCode;
    clear.FluMeasCond->value = FluMeasCondOf(uv);
    device.Perform_FLOS_3(clear);
}

// ----------------------------------------------------------- adjustment
// Fits the single geometry's coefficients of area and cond (ceiling 2.0)
// into the record, dated now (UTC); the engine's code as its exception.
void Fit(VeltoDevice& device, std::int32_t area, int cond, int uv, const VeltoDateTime& now,
         VeltoUvAdjustCoef& record);

template <class Device>
void PerformUvAdjust(Device& device, int cond) {
    ThrowUnsupportedValueIf(cond < 0 || cond > kUvCondIsoBrightness);
    ThrowNoDataIf(!device.UvAdjust->Impl().HasReference(kSingleGeometry, cond));
    const std::int32_t uv = MeasuringUv(device);
    std::int32_t area = -1;
    device.GetMeasurementArea(&area);

    // The adjustment measurement: UV included in Ref1, cut in Ref2.
    Pavor_1_FLOS_4 start;
    start.FluMeasControl->value = 1;
    device.Perform_FLOS_4(start);
    Pavor_1_MSCG_100 spectra;
    device.Perform_MSCG_100(spectra);
    double full[kUvSpectrumSize];
    double cut[kUvSpectrumSize];
    FloatVectorToDoubleArray39(spectra.Ref1->values, full);
    FloatVectorToDoubleArray39(spectra.Ref2->values, cut);

    const VeltoDateTime now = GetCurrentUtcDateTime();
    uv_adjust::ThrowEngineCode(device.UvAdjust->SetData(kSingleGeometry, area, 0, full, cut));
    VeltoUvAdjustCoef record{};
    Fit(device, area, cond, uv, now, record);
    device.SaveUvAdjustCoef2(cond, area, uv, &record);
}

// The samples a fit from stored data needs: the Ganz set's count (4 or 5,
// else -9991), one otherwise; each must be stored for the area.
void RequireStoredData(VeltoDevice& device, std::int32_t area, int cond);

template <class Device>
void PerformUvAdjustUsingData(Device& device, int cond) {
    ThrowUnsupportedValueIf(cond < 0 || cond > kUvCondGanz);
    const std::int32_t uv = MeasuringUv(device);
    ThrowNoDataIf(!device.UvAdjust->Impl().HasReference(kSingleGeometry, cond));
    std::int32_t area = -1;
    device.GetMeasurementArea(&area);
    RequireStoredData(device, area, cond);
    VeltoUvAdjustCoef record{};
    Fit(device, area, cond, uv, GetCurrentUtcDateTime(), record);
    device.SaveUvAdjustCoef2(cond, area, uv, &record);
}

// ------------------------------------------------- fluorescence mode, tables
template <class Device>
void SetCondForUvAdjust(Device& device, int cond) {
    Pavor_1_FLOS_5 mode;
    mode.MeasCondFluMode->value = ModeCode(cond);
    device.Perform_FLOS_5(mode);
}
template <class Device>
void GetCondForUvAdjust(Device& device, int* outCond) {
    ThrowInvalidArgumentIf(outCond == nullptr);
    Pavor_1_FLOG_5 mode;
    device.Perform_FLOG_5(mode);
    *outCond = ConditionOfMode(mode.MeasCondFluMode->value);
}
template <class Device>
void GetTraceabilityForUvAdjust(Device& device, int* outNum) {
    ThrowInvalidArgumentIf(outNum == nullptr);
    Pavor_1_FLOG_10 table;
    device.Perform_FLOG_10(table);
    *outNum = table.UvCalTable->value;
}
template <class Device>
void SetTraceabilityForUvAdjustProp(Device& device, int number, const VeltoTraceabilityProp* prop,
                                    const VeltoUvAdjustTraceability* uvadjust) {
    ThrowInvalidArgumentIf(prop == nullptr || uvadjust == nullptr);
    Pavor_1_FLOS_13 write = BuildTraceabilityWrite(number, *prop);
    device.Perform_FLOS_13(write);
}
template <class Device>
void GetTraceabilityForUvAdjustProp(Device& device, int number, VeltoTraceabilityProp* prop,
                                    VeltoUvAdjustTraceability* uvadjust) {
    ThrowInvalidArgumentIf(prop == nullptr || uvadjust == nullptr);
    ThrowInvalidArgumentIf(number < 0 || number > kLastUvCalTable);
    Pavor_1_FLOG_13 read;
    read.UvCalTable->value = static_cast<std::uint8_t>(number);
    device.Perform_FLOG_13(read);
    CopyTraceabilityRead(read, *prop, *uvadjust);
}

}  // namespace pavor_uv
