// Per-device descriptions of the values each setting accepts: 50 records,
// each a kind, a count, up to 100 values and an "unsupported" flag.  The
// first three fields are the interface record VeltoCapability.
//
// Device classes fill them in their constructors:
//     SetCapabilityList(&Capabilities[CAP_MEAS_AREA], 0, 1, kCapEnd);
//     AppendCapabilityList(&Capabilities[CAP_FUNCTION], 1559, kCapEnd);
//     Capabilities[CAP_TILT_DETECTION].unsupported = 1;
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "VeltoSDK.h"

#pragma pack(push, 1)
struct CapabilityList {
    std::int32_t cap_type = 0;  // VeltoCapabilityType: 0 codes, 1 single-bit flags, 2 minimum and maximum
    std::int32_t cap_size = 0;  // meaningful entries of list
    std::int32_t list[100] = {};
    std::uint8_t unsupported = 0;
};
#pragma pack(pop)
static_assert(sizeof(CapabilityList) == 409, "packed capability record");
static_assert(offsetof(CapabilityList, list) == offsetof(VeltoCapability, list), "same head as VeltoCapability");

// Ends the value lists of the fill functions; never stored.
inline constexpr std::int32_t kCapEnd = static_cast<std::int32_t>(0x80000000u);
inline constexpr std::size_t kCapabilityCount = 50;
inline constexpr std::size_t kCapabilityValues = 100;

// The 50 records in order.  CAP_RESERVED_2 is filled by some device classes
// and read by no query.
enum CapabilityIndex : std::size_t {
    CAP_UV_ADJUST_COND, CAP_RESERVED_2, CAP_MEAS_AREA, CAP_MEAS_TYPE, CAP_MEAS_ANGLE, CAP_TILT_DETECTION,
    CAP_MEAS_MODE, CAP_SPECULAR_COMPONENT, CAP_UV, CAP_UV_FILTER, CAP_AUTO_AVERAGE_TIMES, CAP_MANU_AVERAGE_TIMES,
    CAP_MANU_AVERAGE_SAVE_MODE, CAP_SMC_ENABLE, CAP_SMC_THRESHOLD, CAP_SMC_TIMES, CAP_DISPLAY_TYPE, CAP_OBSERVER_0,
    CAP_OBSERVER_1, CAP_ILLUMINANT_0, CAP_ILLUMINANT_1, CAP_COLOR_SPACE, CAP_EQUATION, CAP_CUSTOM_INDEX,
    CAP_DIRECTION, CAP_SAMPLE, CAP_TARGET, CAP_AUTO_TARGET, CAP_AUTO_TARGET_THRESHOLD, CAP_TARGET_FILTER,
    CAP_TARGET_PROTECT, CAP_TOLERANCE_ITEM, CAP_PARAMETRIC, CAP_WARNING_LEVEL, CAP_INSTRUMENT_MODE, CAP_USER_TYPE,
    CAP_AUTO_PRINT, CAP_BRIGHTNESS, CAP_SCREEN_DIRECTION, CAP_SOUND, CAP_CALIBRATION_INTERVAL, CAP_USER_CALIBRATION,
    CAP_ANNUAL_CALIBRATION, CAP_ZERO_CALIBRATION_SKIP, CAP_DATE_FORMAT, CAP_LANGUAGE, CAP_POWER_SAVING, CAP_FUNCTION,
    CAP_WAKE_ON_COMMUNICATION, CAP_WIRELESS,
};
static_assert(CAP_WIRELESS + 1 == kCapabilityCount);

// The capability queries of one record each, VeltoSDK_GetCapabilityOf<Name>,
// with their record (the observer and illuminant queries take a condition
// and read one of two records); X(Name, Index).
#define VELTO_CAPABILITY_QUERIES(X)                                                                                  \
    X(UvAdjustCond, CAP_UV_ADJUST_COND) X(MeasArea, CAP_MEAS_AREA) X(MeasType, CAP_MEAS_TYPE)                        \
    X(MeasAngle, CAP_MEAS_ANGLE) X(TiltDetection, CAP_TILT_DETECTION) X(MeasMode, CAP_MEAS_MODE)                     \
    X(SpecularComponent, CAP_SPECULAR_COMPONENT) X(Uv, CAP_UV) X(UvFilter, CAP_UV_FILTER)                            \
    X(AutoAverageTimes, CAP_AUTO_AVERAGE_TIMES) X(ManuAverageTimes, CAP_MANU_AVERAGE_TIMES)                          \
    X(ManuAverageSaveMode, CAP_MANU_AVERAGE_SAVE_MODE) X(SmcEnable, CAP_SMC_ENABLE)                                  \
    X(SmcThreshold, CAP_SMC_THRESHOLD) X(SmcTimes, CAP_SMC_TIMES) X(DisplayType, CAP_DISPLAY_TYPE)                   \
    X(ColorSpace, CAP_COLOR_SPACE) X(Equation, CAP_EQUATION) X(CustomIndex, CAP_CUSTOM_INDEX)                        \
    X(Direction, CAP_DIRECTION) X(Sample, CAP_SAMPLE) X(Target, CAP_TARGET) X(AutoTarget, CAP_AUTO_TARGET)           \
    X(AutoTargetThreshold, CAP_AUTO_TARGET_THRESHOLD) X(TargetFilter, CAP_TARGET_FILTER)                             \
    X(TargetProtect, CAP_TARGET_PROTECT) X(ToleranceItem, CAP_TOLERANCE_ITEM) X(Parametric, CAP_PARAMETRIC)          \
    X(WarningLevel, CAP_WARNING_LEVEL) X(InstrumentMode, CAP_INSTRUMENT_MODE) X(UserType, CAP_USER_TYPE)             \
    X(AutoPrint, CAP_AUTO_PRINT) X(Brightness, CAP_BRIGHTNESS) X(ScreenDirection, CAP_SCREEN_DIRECTION)              \
    X(Sound, CAP_SOUND) X(CalibrationInterval, CAP_CALIBRATION_INTERVAL) X(UserCalibration, CAP_USER_CALIBRATION)    \
    X(AnnualCalibration, CAP_ANNUAL_CALIBRATION) X(ZeroCalibrationSkip, CAP_ZERO_CALIBRATION_SKIP)                   \
    X(DateFormat, CAP_DATE_FORMAT) X(Language, CAP_LANGUAGE) X(PowerSaving, CAP_POWER_SAVING)                        \
    X(Function, CAP_FUNCTION) X(WakeOnCommunication, CAP_WAKE_ON_COMMUNICATION) X(Wireless, CAP_WIRELESS)

// The kind each record gets from the device base.
extern const std::int32_t kCapabilityKinds[kCapabilityCount];

// Replaces the values (the kind stays; entries beyond the new count keep
// what they held); clears the unsupported flag.  Values after the 100th are
// ignored; the list ends at the first kCapEnd.
void SetCapabilityList(CapabilityList* record, std::initializer_list<std::int32_t> values);
// Adds values behind the present ones, up to 100 in all.
void AppendCapabilityList(CapabilityList* record, std::initializer_list<std::int32_t> values);
// Count 0, values zero, unsupported 0; the kind stays.
void ClearCapabilityList(CapabilityList* record);

template <class... V>
void SetCapabilityList(CapabilityList* record, V... values) {
    SetCapabilityList(record, {static_cast<std::int32_t>(values)...});
}
template <class... V>
void AppendCapabilityList(CapabilityList* record, V... values) {
    AppendCapabilityList(record, {static_cast<std::int32_t>(values)...});
}

// Count 0, values zero and the unsupported flag set: the query throws
// VELTO_ERROR_NOT_SUPPORTED.
void MarkCapabilityUnsupported(CapabilityList* record);
// The values lo, lo + step, ... up to and including hi (step may be
// negative); clears the unsupported flag.
void FillCapabilityRange(CapabilityList* record, std::int32_t lo, std::int32_t hi, std::int32_t step = 1);

// A device class's capability list as data: one row per record, its values
// in order, or none for a record the class does not support.
// The values are a view of constant storage: a named array, or
// kCapValues<...> for a list written in the row.
struct CapabilityRow {
    CapabilityIndex index;
    std::span<const std::int32_t> values;  // empty: not supported
};
template <std::int32_t... Values>
inline constexpr std::int32_t kCapValues[] = {Values...};
// A run of consecutive values from first to last, descending when last
// lies below first; a list of runs expands into the values in order:
//     constexpr ValueRun kRuns[] = {{0, 22}, {24, 30}, {-1, -19}};
//     constexpr auto kCodes = ExpandValueRuns<ValueRunCount(kRuns)>(kRuns);
struct ValueRun {
    std::int32_t first;
    std::int32_t last;
};
template <std::size_t R>
constexpr std::size_t ValueRunCount(const ValueRun (&runs)[R]) {
    std::size_t n = 0;
    for (const ValueRun& r : runs) n += static_cast<std::size_t>(r.last >= r.first ? r.last - r.first : r.first - r.last) + 1;
    return n;
}
template <std::size_t N, std::size_t R>
constexpr std::array<std::int32_t, N> ExpandValueRuns(const ValueRun (&runs)[R]) {
    std::array<std::int32_t, N> out{};
    std::size_t i = 0;
    for (const ValueRun& r : runs) {
        const std::int32_t step = r.last >= r.first ? 1 : -1;
        for (std::int32_t v = r.first;; v += step) {
            out[i++] = v;
            if (v == r.last) break;
        }
    }
    return out;
}

void ApplyCapabilityRows(CapabilityList* records, std::span<const CapabilityRow> rows);

// Whether value lies within a range record's minimum and maximum (its first
// two values); false for a record marked unsupported or holding no range.
bool InCapabilityRange(const CapabilityList& record, std::int32_t value);

// Copies kind, count and the 100 values to the interface record; -9992 for
// a null out pointer, -9956 when the record is marked unsupported.
void CopyCapability(const CapabilityList& record, VeltoCapability* out);

// The argument checks of the capability queries, the same on every model: a
// null record, and a display condition other than 0 (first) or 1, are
// refused (-9992).  A query runs them first; for a model the offered table
// leaves out, the export frame's gate runs them before its 30.
void CheckCapabilityQuery(const VeltoCapability* out);
void CheckCapabilityQuery(std::int32_t inNum, const VeltoCapability* out);
