// RilkoDevice: the traceability records: one per calibration kind (white,
// gloss, user; record number 0 only, the commands carry no number), one per
// UV-calibration table, one per wavelength-diagnosis record, and the
// records the latest measurement names.
#include <algorithm>
#include <iterator>

#include "Instrument/Rilko/RilkoDevice.h"
#include "Instrument/Traceability/TraceabilityOperationList.h"
#include "Instrument/Traceability/TraceabilityOperations.h"
#include "Instrument/UvAdjust/UvCodeTables.h"
#include "Instrument/Traceability/WaveDiagnosisTraceability.h"

namespace {

constexpr const char* kRilkoDeviceUnit = "Instrument/RilkoDevice";

// A calibration kind of one record: its property commands.
#define RILKO_CALIBRATION_RECORD(KIND, READ, WRITE)                                               \
    struct KIND {                                                                                 \
        using PropRead = READ;                                                                    \
        using PropWrite = WRITE;                                                                  \
        static constexpr bool kNumbered = false;                                                  \
        static constexpr const char* kSetProp = "RilkoDevice::SetTraceabilityFor" #KIND "Prop";   \
        static constexpr const char* kGetProp = "RilkoDevice::GetTraceabilityFor" #KIND "Prop";   \
    };
// KIND serves twice: it names the struct and is pasted into the operation names, so WhiteCal gives
// "RilkoDevice::SetTraceabilityForWhiteCalProp". The same three names go through
// RILKO_CALIBRATION_RECORD_OPERATIONS below, where each struct is the template argument that picks
// the read and write commands, so the two lists must stay in step.
RILKO_CALIBRATION_RECORD(WhiteCal, Rilko_1_CDTG_13, Rilko_1_CDTS_13)
RILKO_CALIBRATION_RECORD(GlossCal, Rilko_1_CDTG_23, Rilko_1_CDTS_23)
RILKO_CALIBRATION_RECORD(UserCal, Rilko_1_UDTG_13, Rilko_1_UDTS_13)
#undef RILKO_CALIBRATION_RECORD

// The date fields of a UV-calibration table record (after table, area,
// condition and mode).
constexpr std::size_t kUvCalDateField = 4;

}  // namespace

// The measurements name gloss, UV-calibration and diagnosis records too.
VELTO_TRACEABILITY_BINDING(RilkoDevice, kRilkoDeviceUnit, static constexpr bool kUvAdjustTables = true;
                           static constexpr bool kDiagnosisTables = true;)

// ------------------------------------------------- calibration records
#define RILKO_CALIBRATION_RECORD_OPERATIONS(KIND)                                                              \
    void RilkoDevice::SetTraceabilityFor##KIND##Prop(int inNum, const VeltoTraceabilityProp* inProp) {         \
        ThrowUnsupportedValueIf(inNum != 0);                                                                    \
        traceability::SetProp<Traceability, KIND>(*this, inNum, inProp);                                       \
    }                                                                                                          \
    void RilkoDevice::GetTraceabilityFor##KIND##Prop(int inNum, VeltoTraceabilityProp* outProp) {              \
        ThrowUnsupportedValueIf(inNum != 0);                                                                    \
        traceability::GetProp<Traceability, KIND>(*this, inNum, outProp);                                      \
    }
RILKO_CALIBRATION_RECORD_OPERATIONS(WhiteCal)
RILKO_CALIBRATION_RECORD_OPERATIONS(GlossCal)
RILKO_CALIBRATION_RECORD_OPERATIONS(UserCal)
#undef RILKO_CALIBRATION_RECORD_OPERATIONS

// ------------------------------------------------ UV-calibration tables
void RilkoDevice::GetTraceabilityForUvAdjust(int* outNum) {
    // Checked before the command is performed, so a null pointer causes no exchange with the
    // instrument.
    ThrowInvalidArgumentIf(outNum == nullptr);
    Rilko_1_FLOG_10 command;
    Perform_FLOG_10(command);
    *outNum = command.UvCalTable->value;
}

// Table numbers are checked whole (0..96); the record goes out with area,
// condition and mode 0 (the instrument knows them from the number).
void RilkoDevice::SetTraceabilityForUvAdjustProp(int inNum, const VeltoTraceabilityProp* inProp,
                                                 const VeltoUvAdjustTraceability* inUvAdjust) {
    // Both pointers are required, but nothing is read from inUvAdjust: a caller cannot change a
    // table's area or condition through this call.
    ThrowInvalidArgumentIf(inProp == nullptr || inUvAdjust == nullptr);
    Rilko_1_FLOS_13 record;
    traceability::StoreRecordDate(record, inProp->date, kUvCalDateField);
    // The whole int is compared with the range. 65536 is refused here, while a plain cast to 16
    // bits would have turned it into table 0.
    record.SetCheckedScalar(0, inNum, 0, 96);
    // Takes exactly 16 elements whatever they hold; a zero among them does not end the copy.
    record.uuid->values.assign(inProp->uuid, inProp->uuid + 16);
    Perform_FLOS_13(record);
}

// The results are filled in two stages: the date and uuid go to outProp as soon as the record is
// read, then the area and mode codes are decoded. If a code is unknown the call throws with
// outProp already overwritten and outUvAdjust untouched.
void RilkoDevice::GetTraceabilityForUvAdjustProp(int inNum, VeltoTraceabilityProp* outProp,
                                                 VeltoUvAdjustTraceability* outUvAdjust) {
    ThrowInvalidArgumentIf(outProp == nullptr || outUvAdjust == nullptr);
    Rilko_1_FLOG_13 record;
    // The number is set before the command is performed, because the same object carries the
    // request and then the reply.
    record.SetCheckedScalar(0, inNum, 0, 96);
    Perform_FLOG_13(record);
    traceability::LoadRecordDate(record, outProp->date);
    const auto& uuid = record.uuid->values;
    // Cleared first because the reply may hold fewer than 16 values: with 10, the first 10
    // elements are copied and the last 6 stay zero. A longer reply is cut at 16.
    std::fill(std::begin(outProp->uuid), std::end(outProp->uuid), 0);
    std::copy_n(uuid.begin(), std::min<std::size_t>(uuid.size(), 16), outProp->uuid);
    // Both codes are decoded into locals, so area and uvcond change together or not at all.
    std::int32_t area = 0, cond = 0;
    // FindValue goes from the instrument's code back to the application's value; a code without an
    // entry ends in the unsupported-value error.
    ThrowUnsupportedValueIf(!RilkoAreaTable().FindValue(record.MeasCondArea->value, &area));
    ThrowUnsupportedValueIf(!FluCoefModeTable().FindValue(record.FluCoefMode->value, &cond));
    outUvAdjust->area = area;
    // Decoded with the table that LoadUvAdjustCoef uses for its cond, so this is an adjustment
    // condition and not a UV setting as read by GetUv.
    outUvAdjust->uvcond = cond;
}

// ------------------------------------------------------ diagnosis records
void RilkoDevice::SetTraceabilityForDiagnosis(int inNum) {
    // The shared helper works on the command type given as template argument; the lambda lends it
    // this class's own Perform method for sending.
    traceability::SetDiagnosisTable<Rilko_1_WLCS_1>(inNum, [this](Rilko_1_WLCS_1& c) { Perform_WLCS_1(c); });
}
void RilkoDevice::GetTraceabilityForDiagnosis(int* outNum) {
    traceability::GetDiagnosisTable<Rilko_1_WLCG_1>(outNum, [this](Rilko_1_WLCG_1& c) { Perform_WLCG_1(c); });
}
void RilkoDevice::SetTraceabilityForDiagnosisProp(int inNum, const VeltoTraceabilityProp* inProp,
                                                  const VeltoWaveDiagnosis* inWaveDiag) {
    // The setter and the getter pass the same DiagnosisCorrections(), so a correction is encoded
    // and decoded by one definition. A change for one direction only would break the round trip.
    traceability::SetDiagnosisProp<Rilko_1_WLCS_2>(inNum, inProp, inWaveDiag, traceability::DiagnosisCorrections(),
                                                   [this](Rilko_1_WLCS_2& c) { Perform_WLCS_2(c); });
}
void RilkoDevice::GetTraceabilityForDiagnosisProp(int inNum, VeltoTraceabilityProp* outProp,
                                                  VeltoWaveDiagnosis* outWaveDiag) {
    traceability::GetDiagnosisProp<Rilko_1_WLCG_2>(inNum, outProp, outWaveDiag, traceability::DiagnosisCorrections(),
                                                   [this](Rilko_1_WLCG_2& c) { Perform_WLCG_2(c); });
}

// ------------------------------------------------------ latest measurement
void RilkoDevice::GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) {
    // Traceability is the binding defined near the top, so its two table flags apply to this call
    // as well.
    traceability::GetForMeasurement<Traceability, Rilko_1_MSCG_15>(*this, outTraceability);
}
