// BraskDevice: the colour lamp check, the usage metrics and counter groups,
// and the remote key press.
#include <cstddef>
#include <iterator>
#include <vector>

#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/Traceability/CalibrationCountTraceability.h"
#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Halvo/HalvoLampCheck.h"
#include "Instrument/Traceability/TraceabilityOperationList.h"
#include "Instrument/Traceability/TraceabilityOperations.h"
#include "Instrument/Traceability/WaveDiagnosisTraceability.h"

using device_counters::CounterGroup;

namespace {

// Channels (counted from 1) of the colour check.
const std::vector<std::uint16_t> kColorCheckChannels = {17, 24, 31};
// In milliseconds, so 40 seconds. PressKey passes it explicitly, where the named senders use the
// link's default time-out.
constexpr int kKeyTimeoutMs = 40000;

// The dset_7 field each key code presses.
constexpr std::size_t kKeyFields[] = {10, 8, 2, 1, 4, 7, 5, 6, 3, 0, 9, 11};

// Metric id, group, field in the group's commands.
constexpr halvo_metrics::CounterRow kBraskGroupCounters[] = {
    {1, CounterGroup::PowerOn, 0},         // PowerOnTimes
    {101, CounterGroup::Measurements, 0},  // MeasTimes
    {103, CounterGroup::Measurements, 2},  // MeasTimesForMAV
    {104, CounterGroup::Measurements, 3},  // MeasTimesForSAV
    {105, CounterGroup::Measurements, 1},  // MeasTimesForTrigger
    {110, CounterGroup::Measurements, 4},  // MeasTimesForSCI
    {111, CounterGroup::Measurements, 5},  // MeasTimesForSCE
    {112, CounterGroup::Measurements, 6},  // MeasTimesForSCIE
    {201, CounterGroup::Parts, 0},         // TimesForArea
    {204, CounterGroup::Parts, 1},         // TimesForLightTrap
    {206, CounterGroup::Parts, 2},         // TimesForCradle
    {301, CounterGroup::Flashes, 0},       // FlashTimesForColor
    {306, CounterGroup::Flashes, 1},       // FlashTimesForNe
    {412, CounterGroup::Keys, 15},         // KeyTimesForCamera
};
// The key counters without a metric id are written as 0.
constexpr auto kBraskCounterRows = halvo_metrics::WithKeyCountersUnnumberedAsZero(kBraskGroupCounters);

}  // namespace

// The span does not own the rows. It points at the constexpr table above, which lives as long as
// the program, so other units can keep using it.
const std::span<const halvo_metrics::CounterRow> kBraskCounters = kBraskCounterRows;

// The shared routine is given the two command types, the channel list and one lambda per command.
// The lambdas call this class's own senders, so both exchanges take the untraced send path and
// have the Brask offline handling. The command types and the lambdas must stay in the same order.
void BraskDevice::CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) {
    halvo_lamp::CheckLampIntensityForColor<Brask_1_cget_9, Brask_1_cmes_0>(
        *this, kColorCheckChannels, [this](Brask_1_cget_9& zero) { Perform_cget_9(zero); },
        [this](Brask_1_cmes_0& reading) { Perform_cmes_0(reading); }, outRatio1, outRatio2, outRatio3);
}

// The id is looked up in kBraskCounters, whose row names the counter group and the field in that
// group's commands. Id 103, for example, has the row Measurements, 2, so it stands for field 2 of
// the Measurements group. A new metric needs a row in kBraskGroupCounters and no change here.
void BraskDevice::SetMetrics(int inId, int inValue) {
    halvo_metrics::SetMetrics(*this, kBraskCounters, halvo_metrics::kBraskFunctionCodeSet, inId, inValue);
}
// Reading uses the same rows and function code set as writing, so an id means the same counter in
// both directions.
void BraskDevice::GetMetrics(int inId, int* outValue) {
    halvo_metrics::GetMetrics(*this, kBraskCounters, halvo_metrics::kBraskFunctionCodeSet, inId, outValue);
}

// Key codes are positions in kKeyFields, not field numbers: key 0 sets field 10, key 3 sets field
// 1 and key 9 sets field 0. The twelve entries name the fields 0 to 11 once each, so no two keys
// press the same field.
void BraskDevice::PressKey(int inKey) {
    // As unsigned, a negative key becomes a very large number, so one comparison refuses both -1
    // and 12. The limit follows the table's size, and the check must stay ahead of the lookup
    // below.
    ThrowUnsupportedValueIf(static_cast<unsigned>(inKey) >= std::size(kKeyFields));
    Brask_1_dset_7 c;
    // The chosen field is set to 1, within its range 0 to 1. The other fields of the fresh command
    // are not touched here, so one call presses one key.
    c.SetCheckedScalar(kKeyFields[inKey], 1, 0, 1);
    // Offline a key press changes nothing.
    SendInline(c, kKeyTimeoutMs, [](Brask_1_dset_7&) {});
}

// The counter group operations are generated over the same rows the metrics use. A changed group
// or field in the table therefore affects both ways of reaching a counter.
HALVO_COUNTER_GROUP_OPERATIONS(BraskDevice, kBraskCounters)

bool BraskDevice::IsSupportedFunctionCode(int inCode) { return halvo_metrics::kBraskFunctionCodeSet.Contains(inCode); }

// These two codes are not in BRASK1_SENDERS, though MTRG_6 and MTRS_7 are, so they get their
// bodies here and use the base class's sender. The VeltoDevice:: qualifier is needed: without it
// each method would call itself without end.
void BraskDevice::Perform_MTRG_7(Brask_1_MTRG_7& command) { VeltoDevice::Perform_MTRG_7(command); }
void BraskDevice::Perform_MTRS_6(Brask_1_MTRS_6& command) { VeltoDevice::Perform_MTRS_6(command); }

// The shared template builds the command and calls back to send it, so the lambda decides which
// sender is used.
void BraskDevice::SetTraceabilityForDiagnosis(int inNum) {
    traceability::SetDiagnosisTable<Brask_1_WLCS_1>(inNum, [this](Brask_1_WLCS_1& c) { Perform_WLCS_1(c); });
}
void BraskDevice::GetTraceabilityForDiagnosis(int* outNum) {
    traceability::GetDiagnosisTable<Brask_1_WLCG_1>(outNum, [this](Brask_1_WLCG_1& c) { Perform_WLCG_1(c); });
}
// DiagnosisCorrections() is passed both here and in the getter below. The two calls must keep
// using the same one, so that a record is read back by the rule it was written with.
void BraskDevice::SetTraceabilityForDiagnosisProp(int inNum, const VeltoTraceabilityProp* inProp,
                                                  const VeltoWaveDiagnosis* inWaveDiag) {
    traceability::SetDiagnosisProp<Brask_1_WLCS_2>(inNum, inProp, inWaveDiag, traceability::DiagnosisCorrections(),
                                                   [this](Brask_1_WLCS_2& c) { Perform_WLCS_2(c); });
}
// Besides the table number, the caller passes two output records, and one WLCG_2 exchange serves
// both.
void BraskDevice::GetTraceabilityForDiagnosisProp(int inNum, VeltoTraceabilityProp* outProp,
                                                  VeltoWaveDiagnosis* outWaveDiag) {
    traceability::GetDiagnosisProp<Brask_1_WLCG_2>(inNum, outProp, outWaveDiag, traceability::DiagnosisCorrections(),
                                                   [this](Brask_1_WLCG_2& c) { Perform_WLCG_2(c); });
}

// The model has no gloss calibration; its measurements name a diagnosis
// table.
VELTO_TRACEABILITY_BINDING(BraskDevice, kBraskDeviceUnit, static constexpr bool kGlossTables = false;
                           static constexpr bool kDiagnosisTables = true;)

void BraskDevice::GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) {
    // No sender is passed here; the template gets the device itself and the MSCG_15 command type.
    // The Traceability argument ties the call to the binding declared just above.
    traceability::GetForMeasurement<Traceability, Brask_1_MSCG_15>(*this, outTraceability);
}

// The two calibration kinds' count tables, one line each over the kind.
#define BRASK_CAL_COUNT_OPERATIONS(KIND_NAME, KIND)                                                              \
    void BraskDevice::SetTraceabilityFor##KIND_NAME##CalCount(int inNum) {                                       \
        traceability::SetCountTable<Brask_1_MTRS_11>(KIND, inNum,                                                \
                                                     [this](Brask_1_MTRS_11& c) { VeltoDevice::Perform_MTRS_11(c); }); \
    }                                                                                                            \
    void BraskDevice::GetTraceabilityFor##KIND_NAME##CalCount(int* outNum) {                                     \
        traceability::GetCountTable<Brask_1_MTRG_11>(KIND, outNum,                                               \
                                                     [this](Brask_1_MTRG_11& c) { VeltoDevice::Perform_MTRG_11(c); }); \
    }                                                                                                            \
    void BraskDevice::SetTraceabilityFor##KIND_NAME##CalCountProp(int inNum, const VeltoCalCountProp* inProp) {  \
        traceability::SetCountProp<Brask_1_MTRS_12>(KIND, inNum, inProp,                                         \
                                                    [this](Brask_1_MTRS_12& c) { Perform_MTRS_12(c); });         \
    }                                                                                                            \
    void BraskDevice::GetTraceabilityFor##KIND_NAME##CalCountProp(int inNum, VeltoCalCountProp* outProp) {       \
        traceability::GetCountProp<Brask_1_MTRG_12>(KIND, inNum, outProp,                                        \
                                                    [this](Brask_1_MTRG_12& c) { Perform_MTRG_12(c); });         \
    }
// Each line expands to four methods. The first one yields SetTraceabilityForZeroCalCount, its
// getter, and the Prop pair, all with kind 0. The table number goes through the base class's
// MTRS_11 and MTRG_11 senders, the records through this class's MTRS_12 and MTRG_12. The kind is
// the only thing that tells the zero tables from the white ones in these commands, so name and
// number must stay paired.
BRASK_CAL_COUNT_OPERATIONS(Zero, 0)
BRASK_CAL_COUNT_OPERATIONS(White, 1)
#undef BRASK_CAL_COUNT_OPERATIONS
