// The environment operations of the Ulvex line, over the Ulvex protocol-1
// classes and a device's send path (`send`, any command of the line): the
// environment stored with the three calibrations, the temperature and
// humidity judgement switches and limits, the sample-temperature switch,
// the calibration-count records of the Ulvex codes (types 0 and 1, areas
// 0..3 as codes 2, 3, 0, 1, target masks 0..3 and none as codes 2, 3, 0,
// 1, 4) and the wavelength-diagnosis records of areas 0..3.  The device
// keeps none of these values: each call reads or writes the instrument.
// Every check runs before the first command.
#pragma once

#include <cmath>
#include <cstdint>

#include "Base/KeptForever.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Records/MetricsRecords.h"
#include "Instrument/Ulvex/UlvexDevice.h"
#include "Instrument/Operations/ValueMap.h"
#include "Sensor/Ulvex/UlvexCommands.h"

namespace ulvex_environment {

inline constexpr std::int32_t kNoEnvironment = -200;

// The judgement limits: whole degrees 13..33 and whole percent 0..80, the
// lower below the upper.
inline constexpr int kTemperatureLowest = 13;
inline constexpr int kTemperatureHighest = 33;
inline constexpr int kHumidityLowest = 0;
inline constexpr int kHumidityHighest = 80;

inline constexpr int kZeroKind = 0;
inline constexpr int kWhiteKind = 1;

inline const ValueMap<std::int32_t, std::uint16_t>& Switches() {
    static const auto& table = KeptForever(ValueMap<std::int32_t, std::uint16_t>{{0, 0}, {1, 1}});
    return table;
}
inline const traceability::ConditionCodes& RecordAreas() {
    static const auto& table = KeptForever(traceability::ConditionCodes{{0, 2}, {1, 3}, {2, 0}, {3, 1}});
    return table;
}
inline const traceability::MetricsCodes& RecordCodes() {
    static const auto& types = KeptForever(traceability::ConditionCodes{{0, 0}, {1, 1}});
    static const auto& masks = KeptForever(traceability::ConditionCodes{{0, 2}, {1, 3}, {2, 0}, {3, 1}, {-1, 4}});
    static const traceability::MetricsCodes codes{types, RecordAreas(), masks};
    return codes;
}

// A calibration's environment (Reply: STSG_14 or STSG_15 with record 0,
// STSG_16) into the interface's record; -9991 (both values left at -200)
// when it holds no value at all.
template <class Reply, class Send> void GetCalibrationEnvironment(VeltoEnvData* out, Send&& send) {
    ThrowInvalidArgumentIf(out == nullptr);
    Reply reply;
    if constexpr (requires { reply.RecordNum; }) reply.RecordNum->value = 0;
    send(reply);
    out->temperature = EnvironmentTemperature(reply.EnvTemperatureForUser->value);
    out->humidity = EnvironmentHumidity(reply.EnvHumidityForUser->value);
    ThrowNoDataIf(out->temperature == kNoEnvironment && out->humidity == kNoEnvironment);
}

// A switch of one 8-bit field (TLMS_1, TLMS_3, MCNS_26): 0 or 1 (-9953).
template <class Write, class Send> void SetSwitch(int value, Send&& send) {
    Write c;
    c.SetCheckedScalar(0, Switches().ToInstrument(value), 0, 1);
    send(c);
}
// Its read: 0 or 1 reported, another value -9952.
template <class Read, class Send> void GetSwitch(int* out, Send&& send) {
    ThrowInvalidArgumentIf(out == nullptr);
    Read c;
    send(c);
    const Param& field = c.ParamAt(0);
    *out = Switches().ToInterface(static_cast<std::int64_t>(ScalarFieldValue(field)));
}

// The limits of a range command (upper limit first, lower second):
// lowest..highest each and lower below upper (-9953), then the fields'
// own ranges (-9992).
template <class Write, class Send>
void SetLimits(int lower, int upper, int lowest, int highest, const SimRange& field, Send&& send) {
    ThrowUnsupportedValueIf(lower < lowest || upper > highest || lower >= upper);
    Write c;
    c.SetCheckedScalar(0, upper, field.min, field.max);
    c.SetCheckedScalar(1, lower, field.min, field.max);
    send(c);
}

template <class Send> void SetTemperatureRange(int lower, int upper, Send&& send) {
    SetLimits<Ulvex_1_TLMS_0>(lower, upper, kTemperatureLowest, kTemperatureHighest, SimRange{-256, 256, true}, send);
}
// Each limit rounded to whole degrees, halves away from zero.
template <class Send> void GetTemperatureRange(int* outLower, int* outUpper, Send&& send) {
    ThrowInvalidArgumentIf(outLower == nullptr || outUpper == nullptr);
    Ulvex_1_TLMG_0 c;
    send(c);
    *outLower = static_cast<int>(std::lround(c.LowerLimitEnvTemperature->value));
    *outUpper = static_cast<int>(std::lround(c.UpperLimitEnvTemperature->value));
}
template <class Send> void SetHumidityRange(int lower, int upper, Send&& send) {
    SetLimits<Ulvex_1_TLMS_2>(lower, upper, kHumidityLowest, kHumidityHighest, SimRange{0, 100, true}, send);
}
// Each limit as an unsigned byte.
template <class Send> void GetHumidityRange(int* outLower, int* outUpper, Send&& send) {
    ThrowInvalidArgumentIf(outLower == nullptr || outUpper == nullptr);
    Ulvex_1_TLMG_2 c;
    send(c);
    *outLower = static_cast<std::uint8_t>(c.LowerLimitEnvHumidity->value);
    *outUpper = static_cast<std::uint8_t>(c.UpperLimitEnvHumidity->value);
}

// A record number of the interface as the 16-bit number the records take:
// a value beyond it is refused whole (-9992), never narrowed.
inline std::uint16_t RecordNumber(int num) {
    if (num < 0 || num > 0xFFFF) throw VeltoSensorCommandArgumentException();
    return static_cast<std::uint16_t>(num);
}

template <class Send> void SaveMetrics(std::uint16_t kind, std::uint16_t num, const VeltoCalCountProp* record, Send&& send) {
    traceability::SaveMetrics<Ulvex_1_MTRS_12>(kind, num, record, RecordCodes(), send);
}
template <class Send> void LoadMetrics(std::uint16_t kind, std::uint16_t num, VeltoCalCountProp* record, Send&& send) {
    traceability::LoadMetrics<Ulvex_1_MTRG_12>(kind, num, record, RecordCodes(), send);
}
template <class Send>
void SetDiagnosis(int num, const VeltoTraceabilityProp* prop, const VeltoWaveDiagnosis* diag, Send&& send) {
    traceability::SetWaveDiagnosis<Ulvex_1_WLCS_2>(num, prop, diag, RecordAreas(), send);
}
template <class Send> void GetDiagnosis(int num, VeltoTraceabilityProp* prop, VeltoWaveDiagnosis* diag, Send&& send) {
    traceability::GetWaveDiagnosis<Ulvex_1_WLCG_2>(num, prop, diag, RecordAreas(), send);
}

}  // namespace ulvex_environment
