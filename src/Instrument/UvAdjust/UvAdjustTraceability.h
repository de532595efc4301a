// The UV-adjustment traceability operations (the current table, a table's
// date, identifier, area and adjustment condition, for condition 5 its two
// coefficient sets, the two check types), written once for every family
// whose commands follow the UV-adjustment shapes of
// Sensor/Layouts/TraceabilityLayout.h.  The kind is one row
// (VELTO_UV_ADJUST_TRACEABILITY_KIND) beside the calibration kinds of
// Instrument/Traceability/TraceabilityOperations.h, and binds with the same binding type:
//
//   VELTO_UV_ADJUST_TRACEABILITY_KIND(LodrixDevice3, UvAdjustCal, Lodrix_3_FLOG_10, Lodrix_3_FLOS_10,
//                                     Lodrix_3_FLOG_13, Lodrix_3_FLOS_13, Lodrix_3_FLOG_14,
//                                     Lodrix_3_FLOS_14, Lodrix_3_FLOS_15, Lodrix_3_FLOS_16)
//   void LodrixDevice3::SetTraceabilityForUvAdjust(int inNum) {
//       uv_adjust_traceability::SetTable<Traceability, UvAdjustCal>(*this, inNum);
//   }
//
// Tables 0 to 15, checked on the caller's whole value (-9992).  The table
// read and the property read write no log line; every check of a write runs
// before its first command.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/UvAdjust/UvCodeTables.h"
#include "Instrument/Traceability/TraceabilityOperations.h"
#include "Instrument/VeltoDevice.h"
#include "Logging/Logger.h"
#include "Sensor/Layouts/TraceabilityLayout.h"

// The UV-adjustment kind of DEVICE, a type named KIND: table read and
// write, property read and write, coefficient-set read and write, check
// types 0 and 1.
#define VELTO_UV_ADJUST_TRACEABILITY_KIND(DEVICE, KIND, TABLE_READ, TABLE_WRITE, PROP_READ, PROP_WRITE,      \
                                          COEF_READ, COEF_WRITE, CHECK0, CHECK1)                              \
    struct KIND {                                                                                             \
        using TableRead = TABLE_READ;                                                                         \
        using TableWrite = TABLE_WRITE;                                                                       \
        using PropRead = PROP_READ;                                                                           \
        using PropWrite = PROP_WRITE;                                                                         \
        using CoefRead = COEF_READ;                                                                           \
        using CoefWrite = COEF_WRITE;                                                                         \
        using Check0 = CHECK0;                                                                                \
        using Check1 = CHECK1;                                                                                \
        static constexpr const char* kSetTable = #DEVICE "::SetTraceabilityForUvAdjust";                     \
        static constexpr const char* kSetProp = #DEVICE "::SetTraceabilityForUvAdjustProp";                  \
        static constexpr const char* kCheck = #DEVICE "::CheckTraceabilityUvAdjust";                         \
    };

namespace uv_adjust_traceability {

inline constexpr int kLastTable = 15;
// The condition whose tables carry two coefficient sets.
inline constexpr std::int32_t kCoefficientCondition = 5;
// The coefficient set selectors.
inline constexpr std::uint16_t kSciSet = 0;
inline constexpr std::uint16_t kSceSet = 1;
// Field positions of the UV-adjustment shapes: the area of a property
// command; P, the first of the seven coefficients D is followed by, of a
// coefficient command.
inline constexpr std::size_t kAreaField = 1;
inline constexpr std::size_t kFirstCoefficientField = 3;
inline constexpr double kCoefficientLimit = 99999999.9;

#define VELTO_UV_TRACEABILITY_LOG(B, FUNCTION, ...) \
    LogPrint("SDK", LOG_DEBUG, B::kUnit, __LINE__, (FUNCTION), __VA_ARGS__)

// The table write and the two checks are the calibration kinds' own: the
// table number is checked against the command's declared tables (0..15).
using traceability::Check;
using traceability::SetTable;

// The instrument's byte as it comes; offline, the map's value must be a
// table number.
template <class B, class K>
void GetTable(typename B::Device& device, int* outNum) {
    ThrowInvalidArgumentIf(outNum == nullptr);
    typename K::TableRead command;
    B::Send(device, command);
    *outNum = static_cast<int>(ScalarFieldValue(command.ParamAt(0)));
}

// One coefficient set (P, Q, C, m, n, k, dWdS) into a set command; D goes
// as 0.  A value outside the field's range throws -9992.
template <class Command>
void FillCoefficientSet(Command& command, int inNum, std::uint16_t set, const double (&values)[7]) {
    command.SetCheckedScalar(0, static_cast<double>(inNum), 0, kLastTable);
    command.DataType->value = set;
    for (std::size_t i = 0; i < std::size(values); ++i)
        command.SetCheckedScalar(kFirstCoefficientField + i, values[i], -kCoefficientLimit, kCoefficientLimit);
}

template <class Command>
void CopyCoefficientSet(const Command& command, double (&values)[7]) {
    const double read[] = {command.P->value, command.Q->value, command.C->value,  command.m->value,
                           command.n->value, command.k->value, command.DWS->value};
    std::copy(std::begin(read), std::end(read), values);
}

// The date test first (a year outside 2000..2255 or a day the month does not
// have: -9953), then the table number, the date fields, the area (0 or 1,
// -9992), the condition (-9953 without an instrument code) and, for
// condition 5, both coefficient sets (-9992 at the first value outside
// ±99999999.9); then the property command and, for condition 5, the SCI
// and the SCE set.
template <class B, class K>
void SetProp(typename B::Device& device, int inNum, const VeltoTraceabilityProp* inProp,
             const VeltoUvAdjustTraceability* inUvAdjust) {
    ThrowInvalidArgumentIf(inProp == nullptr || inUvAdjust == nullptr);
    VELTO_UV_TRACEABILITY_LOG(B, K::kSetProp, "num=%d.", inNum);
    VELTO_UV_TRACEABILITY_LOG(B, K::kSetProp, "inProp=%p", static_cast<const void*>(inProp));
    VELTO_UV_TRACEABILITY_LOG(B, K::kSetProp, "inUvAdjust=%p", static_cast<const void*>(inUvAdjust));
    const std::int32_t* d = inProp->date;
    const VeltoDateTime date{d[0], d[1], d[2], d[3], d[4], d[5]};
    DateYearOffset(date.year);
    ThrowUnsupportedValueIf(!IsValidDate(&date));
    typename K::PropWrite command;
    command.SetCheckedScalar(0, static_cast<double>(inNum), 0, kLastTable);
    StoreDate(command, date, kUvAdjustPropDateField);
    command.uuid->values = UCharArrayToVector16(inProp->uuid);
    command.SetCheckedScalar(kAreaField, static_cast<double>(inUvAdjust->area), 0, 1);
    command.FluCoefMode->value = static_cast<std::uint8_t>(FluCoefModeTable().ToInstrument(inUvAdjust->uvcond));
    const bool withSets = inUvAdjust->uvcond == kCoefficientCondition;
    typename K::CoefWrite sci;
    typename K::CoefWrite sce;
    if (withSets) {
        FillCoefficientSet(sci, inNum, kSciSet, inUvAdjust->sci);
        FillCoefficientSet(sce, inNum, kSceSet, inUvAdjust->sce);
    }
    B::Send(device, command);
    if (!withSets) return;
    B::Send(device, sci);
    B::Send(device, sce);
}

// A table whose six date bytes are all zero holds no data (-9991) and
// leaves the caller's records as they were.  The record's date and uuid are
// written before the area (-9953 for a code other than 0 and 1) and the
// condition (-9953 without an interface value); the coefficient sets are
// read for condition 5 only, otherwise sci and sce stay as the caller
// passed them.
template <class B, class K>
void GetProp(typename B::Device& device, int inNum, VeltoTraceabilityProp* outProp,
             VeltoUvAdjustTraceability* outUvAdjust) {
    ThrowInvalidArgumentIf(outProp == nullptr || outUvAdjust == nullptr);
    typename K::PropRead command;
    command.SetCheckedScalar(0, static_cast<double>(inNum), 0, kLastTable);
    B::Send(device, command);
    const auto& c = command;
    ThrowNoDataIf((c.Year->value | c.Month->value | c.Date->value | c.Hour->value | c.Minute->value |
                   c.Second->value) == 0);
    VeltoDateTime date{};
    LoadDate(command, &date, kUvAdjustPropDateField);
    const std::int32_t values[] = {date.year, date.month, date.day, date.hour, date.minute, date.second};
    std::copy(std::begin(values), std::end(values), outProp->date);
    CopyBytes(command.uuid->values, outProp->uuid, sizeof outProp->uuid);
    ThrowUnsupportedValueIf(c.MeasCondArea->value > 1);
    outUvAdjust->area = c.MeasCondArea->value;
    std::int32_t cond = 0;
    ThrowUnsupportedValueIf(!FluCoefModeTable().FindValue(c.FluCoefMode->value, &cond));
    outUvAdjust->uvcond = cond;
    if (cond != kCoefficientCondition) return;
    for (const std::uint16_t set : {kSciSet, kSceSet}) {
        typename K::CoefRead coefficients;
        coefficients.SetCheckedScalar(0, static_cast<double>(inNum), 0, kLastTable);
        coefficients.DataType->value = set;
        B::Send(device, coefficients);
        CopyCoefficientSet(coefficients, set == kSciSet ? outUvAdjust->sci : outUvAdjust->sce);
    }
}

#undef VELTO_UV_TRACEABILITY_LOG

}  // namespace uv_adjust_traceability
