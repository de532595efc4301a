// JekraDevice3 settings and stored targets: the colour-difference equation
// through the protocol-3 equation table the Nerro and Lodrix classes share,
// the user-equation names (Instrument/Records/UserEquationName.h) around
// HalvoDevice's formula operations, the automatic target (the shared
// pair of HalvoDeviceSettingsSupport.h), the saved-target list, deletion,
// the duplicate check, the checks of the record setters and the
// traceability converters of stored records.
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Jekra/JekraDevice3.h"
#include "Instrument/Nerro/RecordHeaderFillers.h"
#include "Instrument/Operations/CodeTables.h"
#include "Instrument/Nerro/Protocol3Records.h"
#include "Instrument/Traceability/RecordTraceabilityConverters.h"
#include "Instrument/Records/UserEquationName.h"

namespace {

// The traceability calibration and the calibration-table flag of a record
// that goes out with its traceability: 0 or 1 (above: -9992).
template <class Record> void CheckTraceabilityFlags(const Record& r) {
    if (r.traceability_cal > 1 || r.traceability_cal_table > 1) throw VeltoSensorCommandArgumentException();
}

}  // namespace

// ----------------------------------------------------------------- equation
// Interface 0..4, 7, 8 as instrument codes 0..6 (-9953 for any other before
// anything is sent, -9952 for a reply code without an equation).
void JekraDevice3::SetEquation(int inEquation) {
    Jekra_3_OCNS_6 command;
    command.SetCheckedScalar(0, nerro_tables::Equation3Codes().ToInstrument(inEquation), 0, 6);
    Perform_OCNS_6(command);
}

void JekraDevice3::GetEquation(int* outEquation) {
    GetSetting(&JekraDevice3::Perform_OCNG_6, &Jekra_3_OCNG_6::DispCondEquation, outEquation,
               &nerro_tables::Equation3Codes());
}

// --------------------------------------------------------- user equations
// Both names are checked before the formula and class texts go out
// (UIXS_0), then the names follow (UIXS_1).
void JekraDevice3::SetUserEquation(int inNum, const VeltoUserEquation* inEquation) {
    user_equation_name::Set(
        *this, inNum, inEquation,
        [this](int num, const VeltoUserEquation* in) { HalvoDevice::SetUserEquation(num, in); },
        &JekraDevice3::Perform_UIXS_1);
}

void JekraDevice3::GetUserEquation(int inNum, VeltoUserEquation* outEquation) {
    user_equation_name::Get(
        *this, inNum, outEquation, [this](int num, VeltoUserEquation* out) { HalvoDevice::GetUserEquation(num, out); },
        &JekraDevice3::Perform_UIXG_1);
}

// ------------------------------------------------------- automatic target
// Both values are checked before OCNS_14 goes out.
void JekraDevice3::SetAutoTarget(int32_t inAuto, float inThreshold) {
    SendAutoTarget(*this, &JekraDevice3::Perform_OCNS_14, &JekraDevice3::Perform_OCNS_15, inAuto, inThreshold);
}

void JekraDevice3::GetAutoTarget(int32_t* outAuto, float* outThreshold) {
    ReadAutoTarget(*this, &JekraDevice3::Perform_OCNG_14, &JekraDevice3::Perform_OCNG_15, outAuto, outThreshold);
}

// ------------------------------------------------------------- stored targets
// Target numbers 1..1100 on the caller's whole value, nothing sent else;
// the list is not touched before the instrument answered; a duplicate
// named in the reply is -9960.
void JekraDevice3::GetSavedTargetList(VeltoTargetList* outList) {
    protocol3_records::GetSavedTargetList<Jekra_3_STVG_9>(outList, kJekra3TargetCount,
                                                          [this](Jekra_3_STVG_9& c) { Perform_STVG_9(c); });
}

void JekraDevice3::DeleteTargetData(int32_t inNum) {
    protocol3_records::DeleteTargetData<Jekra_3_D1DE_2>(inNum, kJekra3TargetCount,
                                                        [this](Jekra_3_D1DE_2& c) { Perform_D1DE_2(c); });
}

void JekraDevice3::CheckTargetDuplication(int32_t inNum, const uint8_t* inUuid) {
    protocol3_records::CheckTargetDuplication<Jekra_3_STVS_104>(
        inNum, inUuid, kJekra3TargetCount, [this](Jekra_3_STVS_104& c) { Perform_STVS_104(c); });
}

// ------------------------------------------------------------ record checks
// The checks of the protocol-3 record classes, on commands that are never
// sent; the cache is written last.  SetTargetProperty stays JekraDevice2's
// (the protocol-2 header).
void JekraDevice3::SetSampleProperty(const VeltoSampleProperty* inProperty) {
    SetSamplePropertyWith<Jekra_3_VALS_10, Jekra_3_VALS_12>(inProperty);
}

void JekraDevice3::SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    halvo_samples::CheckName(inProperty->name);
    Jekra_3_VALS_15 header;
    JekraSamplePropertyAllToVALS15(*this, header, 1, *inProperty, true);
    CheckTraceabilityFlags(*inProperty);
    VeltoDevice::SetSamplePropertyAll(inProperty);
}

void JekraDevice3::SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) {
    JEKRA_LOG(LOG_DEBUG, "JekraDevice3::SetTargetPropertyAll", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckTargetHeaderRecord<Jekra_3_STVS_80, Jekra_3_STVS_8>(*inProperty, true);
    CheckTraceabilityFlags(*inProperty);
    VeltoDevice::SetTargetPropertyAll(inProperty);
}

// ------------------------------------------------------ traceability fields
#define JEKRA3_DEFINE_TRACEABILITY(KIND, FIELD) VELTO_DEFINE_RECORD_TRACEABILITY(JekraDevice3, KIND, FIELD)
VELTO_RECORD_TRACEABILITY_CONVERTERS(JEKRA3_DEFINE_TRACEABILITY)
#undef JEKRA3_DEFINE_TRACEABILITY
