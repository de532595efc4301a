// UlvexDevice: the environment operations (Instrument/Ulvex/
// UlvexEnvironmentOperations.h) over the device's send path, and the
// traceability of the latest measurement.
#include "Instrument/Traceability/CalibrationCountTraceability.h"
#include "Instrument/Traceability/TraceabilityOperations.h"
#include "Instrument/Ulvex/UlvexDevice.h"
#include "Instrument/Ulvex/UlvexEnvironmentOperations.h"

using namespace ulvex_environment;

// --------------------------------------------- environment of calibrations
void UlvexDevice::GetEnvironmentalDataForZeroCal(VeltoEnvData* outData) {
    // The reply class alone selects the calibration. Where that class has a RecordNum field,
    // GetCalibrationEnvironment sets it to 0 before sending. outData is filled before the no-value
    // test, so after a -9991 it holds -200 in both fields.
    GetCalibrationEnvironment<Ulvex_1_STSG_14>(outData, UlvexSender());
}
void UlvexDevice::GetEnvironmentalDataForWhiteCal(VeltoEnvData* outData) {
    GetCalibrationEnvironment<Ulvex_1_STSG_15>(outData, UlvexSender());
}
void UlvexDevice::GetEnvironmentalDataForUserCal(VeltoEnvData* outData) {
    GetCalibrationEnvironment<Ulvex_1_STSG_16>(outData, UlvexSender());
}

// ------------------------------------------- judgement switches and limits
void UlvexDevice::SetWarningForTemperature(int inEnable) { SetSwitch<Ulvex_1_TLMS_1>(inEnable, UlvexSender()); }
// A null outEnable is refused before the read is sent, and the result is stored only once the
// table has mapped it, so a failed read leaves the caller's value as it was.
void UlvexDevice::GetWarningForTemperature(int* outEnable) { GetSwitch<Ulvex_1_TLMG_1>(outEnable, UlvexSender()); }
void UlvexDevice::SetWarningForHumidity(int inEnable) { SetSwitch<Ulvex_1_TLMS_3>(inEnable, UlvexSender()); }
void UlvexDevice::GetWarningForHumidity(int* outEnable) { GetSwitch<Ulvex_1_TLMG_3>(outEnable, UlvexSender()); }
void UlvexDevice::SetWarningRangeForTemperature(int inLower, int inUpper) {
    // Both limits must lie in 13..33 with the lower strictly below the upper: 13 and 33 pass, 20
    // and 20 are refused before a command is built. The command takes the upper limit as its first
    // field, the reverse of the argument order here.
    SetTemperatureRange(inLower, inUpper, UlvexSender());
}
void UlvexDevice::GetWarningRangeForTemperature(int* outLower, int* outUpper) {
    // The instrument's limits are fractional and the interface's whole, so a stored 17.5 is
    // reported as 18.
    GetTemperatureRange(outLower, outUpper, UlvexSender());
}
void UlvexDevice::SetWarningRangeForHumidity(int inLower, int inUpper) {
    // This write names Perform_TLMS_2 itself, so a change made only in UlvexSender does not reach
    // it. The limits follow the temperature rule with 0..80: 0 and 80 pass, 80 and 80 do not.
    SetHumidityRange(inLower, inUpper, [this](Ulvex_1_TLMS_2& c) { Perform_TLMS_2(c); });
}
void UlvexDevice::GetWarningRangeForHumidity(int* outLower, int* outUpper) {
    GetHumidityRange(outLower, outUpper, UlvexSender());
}
// Offline the simulator takes the switch (refused under measurement type 1).
void UlvexDevice::SetSampleTemperatureEnable(int32_t inEnable) { SetSwitch<Ulvex_1_MCNS_26>(inEnable, UlvexSender()); }
void UlvexDevice::GetSampleTemperatureEnable(int32_t* outEnable) { GetSwitch<Ulvex_1_MCNG_26>(outEnable, UlvexSender()); }

// ------------------------------------------------- calibration-count records
#define ULVEX_COUNT_TABLE_OPERATIONS(KIND, NAME)                                                          \
    void UlvexDevice::SetTraceabilityFor##NAME##Count(int inNum) {                                        \
        traceability::SetCountTable<Ulvex_1_MTRS_11>(KIND, inNum,                                          \
                                                     [this](Ulvex_1_MTRS_11& c) { VeltoDevice::Perform_MTRS_11(c); }); \
    }                                                                                                     \
    void UlvexDevice::GetTraceabilityFor##NAME##Count(int* outNum) {                                      \
        traceability::GetCountTable<Ulvex_1_MTRG_11>(KIND, outNum,                                         \
                                                     [this](Ulvex_1_MTRG_11& c) { VeltoDevice::Perform_MTRG_11(c); }); \
    }                                                                                                     \
    void UlvexDevice::SetTraceabilityFor##NAME##CountProp(int inNum, const VeltoCalCountProp* inProp) {   \
        SaveUserCalMetrics(KIND, RecordNumber(inNum), inProp);                                             \
    }                                                                                                     \
    void UlvexDevice::GetTraceabilityFor##NAME##CountProp(int inNum, VeltoCalCountProp* outProp) {        \
        LoadUserCalMetrics(KIND, RecordNumber(inNum), outProp);                                            \
    }
// Each use defines four methods. The count pair calls VeltoDevice's Perform methods by qualified
// name, which bypasses any override. The record pair first passes inNum through RecordNumber, so
// 65535 goes on while -1 or 65536 throws before the record pointer is looked at.
ULVEX_COUNT_TABLE_OPERATIONS(kZeroKind, ZeroCal)
ULVEX_COUNT_TABLE_OPERATIONS(kWhiteKind, WhiteCal)
#undef ULVEX_COUNT_TABLE_OPERATIONS

void UlvexDevice::SaveUserCalMetrics(std::uint16_t calType, std::uint16_t number, const VeltoCalCountProp* record) {
    // RecordCodes supplies the instrument's codes for type, area and mask; area 0, for example, is
    // written as 2 and no mask (-1) as 4.
    SaveMetrics(calType, number, record, UlvexSender());
}
void UlvexDevice::LoadUserCalMetrics(std::uint16_t calType, std::uint16_t number, VeltoCalCountProp* record) {
    LoadMetrics(calType, number, record, UlvexSender());
}

// ----------------------------------------------------- diagnosis records
void UlvexDevice::SetTraceabilityForDiagnosisProp(int inNum, const VeltoTraceabilityProp* inProp,
                                                  const VeltoWaveDiagnosis* inWaveDiag) {
    // inNum goes down as an int, without the RecordNumber step of the calibration records. Areas
    // use the same RecordAreas table as those records, so the two kinds cannot drift apart.
    SetDiagnosis(inNum, inProp, inWaveDiag, UlvexSender());
}
void UlvexDevice::GetTraceabilityForDiagnosisProp(int inNum, VeltoTraceabilityProp* outProp,
                                                  VeltoWaveDiagnosis* outWaveDiag) {
    GetDiagnosis(inNum, outProp, outWaveDiag, UlvexSender());
}

// ---------------------------------------- traceability of a measurement
// The white or user part by the calibration the measurement names, the
// diagnosis part by the diagnosis record it names (0: none), through the
// device's own reads; no gloss part.
struct UlvexDevice::MeasurementTraceability {
    using Device = UlvexDevice;
    static constexpr const char* kUnit = "Instrument/UlvexDevice";
    static constexpr bool kGlossTables = false;
    static constexpr bool kDiagnosisTables = true;
    // The struct has no instance, so the device comes in as an argument. Being nested, it has a
    // member's access to UlvexSender.
    template <class C> static void Send(Device& d, C& c) { d.UlvexSender()(c); }
};

void UlvexDevice::GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) {
    traceability::GetForMeasurement<MeasurementTraceability, Ulvex_1_MSCG_15>(*this, outTraceability);
}
