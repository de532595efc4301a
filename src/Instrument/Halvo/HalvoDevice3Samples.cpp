// HalvoDevice3: one stored sample with its job link, identifier and
// traceability between the instrument and the sample cache.  A record given
// with its identifier is saved as the full header (VALS_15) and its data;
// any other record as the header alone (VALS_10), its data and, when it
// names a job step, its job link (VALS_12).  A save fills and checks every
// command it sends before the first goes out, so a refused save leaves the
// stored sample as it was; a load changes the cache only once both replies
// have been converted.
#include <cstdint>
#include <cstring>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDevice3.h"
#include "Instrument/Halvo/HalvoDeviceRecordSupport.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Sensor/Halvo/Halvo1Fillers.h"

using namespace halvo_samples;
using namespace halvo_targets;

namespace {

// Field positions of the sample header commands (VALS_10, VALS_15, VALG_15).
constexpr std::size_t kSampleNo = 0;
constexpr std::size_t kMeasCondType = 8;
constexpr std::size_t kMeasCondMode = 9;
constexpr std::size_t kMeasCondArea = 10;
constexpr std::size_t kDataInfo = 12;
constexpr std::size_t kDiagnosisInfo = 13;
constexpr std::size_t kLinkTargetNo = 14;
constexpr std::size_t kStepNum = 16;
constexpr std::size_t kTraceabilityAttr = 18;
constexpr std::size_t kTraceabilityCal = 19;
constexpr std::size_t kTraceabilityCalTable = 20;
constexpr std::size_t kTraceabilityGcalTable = 21;
// Of VALS_12.
constexpr std::size_t kJobStepNum = 2;

// The instrument codes of a record's header, converted (and so checked)
// before any field is set: the year less 2000 (0..255), the data attribute
// (0 or 4), mode, area, warning and diagnosis bits; -9953 for a value
// without a code.
struct HeaderCodes {
    std::int64_t year = 0;
    std::uint8_t mode = 0;
    std::uint8_t area = 0;
    std::uint32_t warning = 0;
    std::uint32_t diagnosis = 0;
};

HeaderCodes CodesOf(HalvoDevice3& device, const VeltoSamplePropertyAll& r) {
    HeaderCodes codes;
    codes.year = halvo1::YearOffset(r.date[0]);
    ThrowUnsupportedValueIf(r.data_attr != 0 && r.data_attr != 4);
    device.ConvertSampleMeasCondModeToInstrument(&r, &codes.mode);
    device.ConvertSampleMeasCondAreaToInstrument(&r, &codes.area);
    device.ConvertSampleDataInfoToInstrument(&r, &codes.warning);
    device.ConvertSampleDiagnosisInfoToInstrument(&r, &codes.diagnosis);
    return codes;
}

// Fields 0 to 14, which VALS_10 and VALS_15 share: the sample number, the
// date and name, the conditions, the identifier (the record's own with
// withId, else the placeholder), the info bits and the related target.
template <class Command>
void StoreSampleHeader(Command& c, std::int32_t n, const VeltoSamplePropertyAll& r, const HeaderCodes& codes,
                       bool withId) {
    SetInDeclaredRange(c, kSampleNo, n);
    halvo1::StoreDateAndName(c, codes.year, halvo1::DateOf(r), halvo1::BytesOf(r.name, 30));
    SetInDeclaredRange(c, kMeasCondType, 0);
    SetInDeclaredRange(c, kMeasCondMode, codes.mode);
    SetInDeclaredRange(c, kMeasCondArea, codes.area);
    c.SetParamArray11_ExactSize(withId ? UCharArrayToVector16(r.uuid) : MakeDefaultUuidVector());
    SetInDeclaredRange(c, kDataInfo, codes.warning);
    SetInDeclaredRange(c, kDiagnosisInfo, codes.diagnosis);
    SetInDeclaredRange(c, kLinkTargetNo, r.relation_target);
}

// The job link of a record with a job step (0..19 on its full value): the
// step, the job name up to its terminator (at most 20 bytes) and the 16
// bytes of the job identifier.  A negative step leaves the fields 0.
template <class Command>
void StoreJobLink(Command& c, std::size_t stepField, const VeltoSamplePropertyAll& r) {
    if (r.step_num < 0) return;
    SetInDeclaredRange(c, stepField, r.step_num);
    c.JobName->bytes = CharArrayToVector20(r.job_name);
    c.JobID->values = UCharArrayToVector16(reinterpret_cast<const std::uint8_t*>(r.job_id));
}

}  // namespace

// ------------------------------------------------------------- fillers

void HalvoDevice3::SamplePropertyAllToVALS15(Halvo_3_VALS_15& command, int32_t inNum,
                                             const VeltoSamplePropertyAll& record, bool withId) {
    const HeaderCodes codes = CodesOf(*this, record);
    std::uint8_t traceAttr = 0;
    std::uint8_t traceCal = 0;
    if (withId) {
        ConvertSampleTraceabilityAttrToInstrument(&record, &traceAttr);
        ConvertSampleTraceabilityCalToInstrument(&record, &traceCal);
    }
    StoreSampleHeader(command, inNum, record, codes, withId);
    StoreJobLink(command, kStepNum, record);
    if (!withId) return;
    SetInDeclaredRange(command, kTraceabilityAttr, traceAttr);
    SetInDeclaredRange(command, kTraceabilityCal, traceCal);
    SetInDeclaredRange(command, kTraceabilityCalTable, record.traceability_cal_table);
    SetInDeclaredRange(command, kTraceabilityGcalTable, record.traceability_gcal_table);
    // The UV-calibration and diagnosis tables are written as 0.
}

void HalvoDevice3::SamplePropertyAllToVALS10(Halvo_3_VALS_10& command, int32_t inNum,
                                             const VeltoSamplePropertyAll& record, bool withId) {
    StoreSampleHeader(command, inNum, record, CodesOf(*this, record), withId);
}

void HalvoSamplePropertyAllToVALS12(Halvo_3_VALS_12& command, int32_t inNum, const VeltoSamplePropertyAll& record) {
    if (record.step_num < 0) return;
    SetInDeclaredRange(command, kSampleNo, inNum);
    StoreJobLink(command, kJobStepNum, record);
}

void HalvoDevice3::FillSampleDataSave(Halvo_3_VALS_11& command, int32_t inNum,
                                      const VeltoSamplePropertyAll& record) const {
    const bool single = record.data_attr == 4;
    ThrowUnsupportedValueIf(single ? !HoldsSampleData(SampleData32) : !HoldsSampleData(SampleData));
    command.SetParam0_1To7500(inNum);
    if (single)
        FillSampleSave(command, SampleData32);
    else
        FillSampleSave(command, SampleData);
}

void HalvoDevice3::Perform_VALS_11(int32_t inNum, const VeltoSamplePropertyAll& record) {
    Halvo_3_VALS_11 command;
    FillSampleDataSave(command, inNum, record);
    PerformUntraced(command);
}

// ------------------------------------------------------------- loading

void HalvoDevice3::VALG15ToSamplePropertyAll(const Halvo_3_VALG_15& reply, VeltoSamplePropertyAll* record) {
    ThrowInvalidArgumentIf(record == nullptr);
    VeltoSamplePropertyAll& r = *record;
    r.date[0] = reply.Year->value + 2000;
    r.date[1] = reply.Month->value;
    r.date[2] = reply.Date->value;
    r.date[3] = reply.Hour->value;
    r.date[4] = reply.Minute->value;
    r.date[5] = reply.Second->value;
    CopyBytes(reply.DataName->bytes, r.name, 30);
    ConvertSampleMeasCondModeToSdk(reply.MeasCondMode->value, &r);
    ConvertSampleMeasCondAreaToSdk(reply.MeasCondArea->value, &r);
    ConvertSampleDataInfoToSdk(reply.DataInfo->value, &r);
    ConvertSampleDiagnosisInfoToSdk(reply.DiagnosisInfo->value, &r);
    MarkUnstoredConditions(r);
    r.data_attr = 0;
    r.relation_target = reply.LinkTargetNo->value;
    CopyBytes(reply.Uuid->values, r.uuid, sizeof r.uuid);
    r.step_num = reply.StepNum->value;
    CopyBytes(reply.JobName->bytes, r.job_name, 20);
    CopyBytes(reply.JobID->values, r.job_id, sizeof r.job_id);
    ConvertSampleTraceabilityAttrToSdk(static_cast<std::uint8_t>(reply.TraceabilityAttr->value), &r);
    ConvertSampleTraceabilityCalToSdk(static_cast<std::uint8_t>(reply.TraceabilityCal->value), &r);
    r.traceability_cal_table = reply.TraceabilityCalTable->value;
    r.traceability_gcal_table = reply.TraceabilityGcalTable->value;
    r.traceability_uvcal_table = reply.TraceabilityUvcalTable->value;
    r.traceability_diag_table = reply.TraceabilityDiagTable->value;
}

void HalvoDevice3::VALG11ToSampleCache(const Halvo_3_VALG_11& reply, int32_t inNum,
                                       const VeltoSamplePropertyAll& record) {
    std::vector<double> spectrum(kValues, 0.0);
    std::vector<float> spectrum32(kValues, 0.0f);
    FloatVectorToDoubleArray39(reply.Ref->values, spectrum.data());
    FloatVectorToArray39(reply.Ref->values, spectrum32.data());
    std::vector<double> gloss(kValues, 0.0);
    std::vector<float> gloss32(kValues, 0.0f);
    gloss[0] = reply.Gloss->value;
    gloss32[0] = reply.Gloss->value;

    SampleData[kSpectrum] = std::move(spectrum);
    SampleData[kGloss] = std::move(gloss);
    SampleData32[kSpectrum] = std::move(spectrum32);
    SampleData32[kGloss] = std::move(gloss32);
    SampleProperty = record;
    SamplePropertyFilled = true;
    SampleLoaded = true;
    SampleLoadedNo = inNum;
}

void HalvoDevice3::LoadSampleInfo(int32_t inNum) {
    Halvo_3_VALG_15 header;
    SetInDeclaredRange(header, kSampleNo, inNum);
    PerformUntraced(header);
    Halvo_3_VALG_11 data;
    data.SetParam0_1To7500(inNum);
    PerformUntraced(data);

    VeltoSamplePropertyAll record{};
    VALG15ToSamplePropertyAll(header, &record);
    VALG11ToSampleCache(data, inNum, record);
}

// -------------------------------------------------------------- saving

void HalvoDevice3::SaveSampleInfo(int32_t inNum) {
    ThrowUnsupportedValueIf(!SamplePropertyFilled);
    const VeltoSamplePropertyAll record = SampleProperty;
    const bool withId = SampleIdGiven;
    Halvo_3_VALS_15 full;
    Halvo_3_VALS_10 header;
    Halvo_3_VALS_12 link;
    if (withId) {
        SamplePropertyAllToVALS15(full, inNum, record, true);
    } else {
        SamplePropertyAllToVALS10(header, inNum, record, false);
        HalvoSamplePropertyAllToVALS12(link, inNum, record);
    }
    Halvo_3_VALS_11 check;
    FillSampleDataSave(check, inNum, record);

    if (withId)
        PerformUntraced(full);
    else
        PerformUntraced(header);
    Perform_VALS_11(inNum, record);
    if (!withId && record.step_num >= 0) PerformUntraced(link);
}

// ------------------------------------------------------ the held record

void HalvoDevice3::SetSampleProperty(const VeltoSampleProperty* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckName(inProperty->name);
    VeltoSamplePropertyAll check{};
    std::memcpy(&check, inProperty, offsetof(VeltoSampleProperty, name));
    std::memcpy(check.name, inProperty->name, sizeof check.name);
    check.step_num = -1;
    Halvo_3_VALS_10 scratch;
    SamplePropertyAllToVALS10(scratch, 1, check, false);
    // A record once given with its identifier keeps the full-header save
    // until the cache is cleared.
    const bool idGiven = SampleIdGiven;
    VeltoDevice::SetSampleProperty(inProperty);
    SampleIdGiven = idGiven;
}

void HalvoDevice3::SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckName(inProperty->name);
    Halvo_3_VALS_15 scratch;
    SamplePropertyAllToVALS15(scratch, 1, *inProperty, true);
    VeltoDevice::SetSamplePropertyAll(inProperty);
}

void HalvoDevice3::GetSamplePropertyAll(VeltoSamplePropertyAll* outProperty) {
    ThrowInvalidArgumentIf(outProperty == nullptr);
    ThrowNoDataIf(!SamplePropertyFilled);
    *outProperty = SampleProperty;
    MarkUnstoredConditions(*outProperty);
}
