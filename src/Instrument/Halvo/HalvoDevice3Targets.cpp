// HalvoDevice3: one target's header (with identifier and traceability), its
// warning level and its data between the instrument and the target cache,
// and the conversions of single record fields.  A header save checks the
// header, the data it announces and the warning level before its first
// command, so a refused save leaves the instrument unchanged.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDevice3.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Instrument/Records/RecordConverters.h"
#include "Sensor/Halvo/Halvo1Fillers.h"

using namespace halvo_codes;
using namespace halvo_targets;

namespace {

// A null record or result place: -9992.
void CheckRecord(const void* record) { ThrowInvalidArgumentIf(record == nullptr); }
void CheckRecord(const void* record, const void* out) { ThrowInvalidArgumentIf(record == nullptr || out == nullptr); }

// A header whose six date fields are all 0 holds no target.
bool HasNoDate(const Halvo_3_STVG_80& h) {
    return h.Year->value == 0 && h.Month->value == 0 && h.Date->value == 0 && h.Hour->value == 0 &&
           h.Minute->value == 0 && h.Second->value == 0;
}

}  // namespace

// ------------------------------------------------------ the record fields

void HalvoDevice3::ConvertTargetTraceabilityAttrToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) {
    ::ConvertTargetTraceabilityAttrToSdk(code, record);
}
void HalvoDevice3::ConvertTargetTraceabilityCalToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) {
    ::ConvertTargetTraceabilityCalToSdk(code, record);
}
void HalvoDevice3::ConvertTargetTraceabilityAttrToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* out) {
    ::ConvertTargetTraceabilityAttrToInstrument(record, out);
}
void HalvoDevice3::ConvertTargetTraceabilityCalToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* out) {
    ::ConvertTargetTraceabilityCalToInstrument(record, out);
}
void HalvoDevice3::ConvertSampleMeasCondModeToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) {
    CheckRecord(record);
    record->meas_mode = kMeasModes.ToInterface(code);
}
void HalvoDevice3::ConvertSampleMeasCondAreaToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) {
    CheckRecord(record);
    record->meas_area = kMeasAreas.ToInterface(code);
}
void HalvoDevice3::ConvertSampleDataInfoToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) {
    ::ConvertDataInfoToSdk(code, record);
}
void HalvoDevice3::ConvertSampleDiagnosisInfoToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) {
    ::ConvertDiagnosisInfoToSdk(code, record);
}
void HalvoDevice3::ConvertSampleTraceabilityAttrToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) {
    ::ConvertSampleTraceabilityAttrToSdk(code, record);
}
void HalvoDevice3::ConvertSampleTraceabilityCalToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) {
    ::ConvertSampleTraceabilityCalToSdk(code, record);
}
void HalvoDevice3::ConvertSampleMeasCondModeToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* out) {
    CheckRecord(record, out);
    *out = static_cast<std::uint8_t>(kMeasModes.ToInstrument(record->meas_mode));
}
void HalvoDevice3::ConvertSampleMeasCondAreaToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* out) {
    CheckRecord(record, out);
    *out = static_cast<std::uint8_t>(kMeasAreas.ToInstrument(record->meas_area));
}
void HalvoDevice3::ConvertSampleDataInfoToInstrument(const VeltoSamplePropertyAll* record, std::uint32_t* out) {
    CheckRecord(record, out);
    *out = RecordInfoToInstrument(record->warning);
}
void HalvoDevice3::ConvertSampleDiagnosisInfoToInstrument(const VeltoSamplePropertyAll* record, std::uint32_t* out) {
    CheckRecord(record, out);
    *out = RecordInfoToInstrument(record->diagnosis);
}
void HalvoDevice3::ConvertSampleTraceabilityAttrToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* out) {
    ::ConvertSampleTraceabilityAttrToInstrument(record, out);
}
void HalvoDevice3::ConvertSampleTraceabilityCalToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* out) {
    ::ConvertSampleTraceabilityCalToInstrument(record, out);
}

// ------------------------------------------------------- loading a target

void HalvoDevice3::LoadTargetHeader(int32_t n) {
    Halvo_3_STVG_80 header;
    Halvo_3_STVG_8 level;
    SetInDeclaredRange(header, 0, n);
    SetInDeclaredRange(level, 0, n);
    Perform_STVG_80(header);
    ThrowNoDataIf(HasNoDate(header));
    VeltoDevice::Perform_STVG_8(level);

    VeltoTargetPropertyAll r{};
    r.date[0] = header.Year->value + 2000;
    r.date[1] = header.Month->value;
    r.date[2] = header.Date->value;
    r.date[3] = header.Hour->value;
    r.date[4] = header.Minute->value;
    r.date[5] = header.Second->value;
    const auto& name = header.DataName->bytes;
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 30), r.name);
    const auto& groups = header.GroupNo->values;
    for (std::size_t i = 0; i < 5 && i < groups.size(); ++i) r.group_list[i] = groups[i];
    r.meas_mode = kMeasModes.ToInterface(header.MeasCondMode->value);
    r.meas_area = kMeasAreas.ToInterface(header.MeasCondArea->value);
    r.data_attr = kInputAttrOnLoad.ToInterface(header.InputAttr->value);
    MarkUnstoredConditions(r);
    ConvertDataInfoToSdk(header.DataInfo->value, &r);
    r.warning_level = level.WarningLevel->value;
    ConvertDiagnosisInfoToSdk(header.DiagnosisInfo->value, &r);
    const auto& uuid = header.Uuid->values;
    std::copy_n(uuid.begin(), std::min<std::size_t>(uuid.size(), sizeof r.uuid), r.uuid);
    ConvertTargetTraceabilityAttrToSdk(static_cast<std::uint8_t>(header.TraceabilityAttr->value), &r);
    ConvertTargetTraceabilityCalToSdk(static_cast<std::uint8_t>(header.TraceabilityCal->value), &r);
    r.traceability_cal_table = header.TraceabilityCalTable->value;
    r.traceability_gcal_table = header.TraceabilityGcalTable->value;
    r.traceability_uvcal_table = header.TraceabilityUvcalTable->value;
    r.traceability_diag_table = header.TraceabilityDiagTable->value;

    TargetProperty = r;
    TargetPropertyFilled = true;
    if (r.data_attr == 0)
        LoadTargetSpecData(n);
    else
        LoadTargetColorData(n);
}

void HalvoDevice3::LoadTargetSpecData(int32_t n) {
    Halvo_3_STVG_3 command;
    SetInDeclaredRange(command, 0, n);
    Perform_STVG_3(command);
    StoreSpectralReply(command, HalvoCache);
}

void HalvoDevice3::LoadTargetColorData(int32_t n) {
    Halvo_3_STVG_4 command;
    SetInDeclaredRange(command, 0, n);
    Perform_STVG_4(command);
    StoreColorReply(command, TargetProperty.data_attr, HalvoCache);
}

// -------------------------------------------------------- saving a target

void HalvoDevice3::FillTargetHeader80(int32_t n, Halvo_3_STVS_80& header) {
    using namespace halvo1;
    ThrowUnsupportedValueIf(!TargetPropertyFilled);
    const VeltoTargetPropertyAll record = TargetProperty;
    const auto date = DateOf(record);
    const std::int64_t year = DateYearOffset(date[0]);
    const std::int64_t mode = kMeasModes.ToInstrument(record.meas_mode);
    const std::int64_t area = kMeasAreas.ToInstrument(record.meas_area);
    const std::int64_t inputAttr = MapCode(record.data_attr, kInputAttrCodes);
    const std::int64_t warning = RecordInfoToInstrument(record.warning);
    const std::int64_t diagnosis = RecordInfoToInstrument(record.diagnosis);
    std::uint8_t traceAttr = 0;
    std::uint8_t traceCal = 0;
    if (TargetIdGiven) {
        ConvertTargetTraceabilityAttrToInstrument(&record, &traceAttr);
        ConvertTargetTraceabilityCalToInstrument(&record, &traceCal);
    }

    SetInDeclaredRange(header, 0, n);
    StoreDateAndName(header, year, date, BytesOf(record.name, 30));
    header.SetParamArray8_0To50(std::vector<double>(std::begin(record.group_list), std::end(record.group_list)));
    header.SetParam9_0To0(0);
    header.SetParam10_0To2(mode);
    header.SetParam11_0To1(area);
    header.SetParamArray12_ExactSize(TargetIdGiven ? std::vector<std::uint8_t>(record.uuid, record.uuid + 16)
                                                   : MakeDefaultUuidVector());
    header.SetParam13_0To63(warning);
    header.SetParam14_0To63(diagnosis);
    header.SetParam15_0To3(inputAttr);
    if (!TargetIdGiven) return;
    SetInDeclaredRange(header, 16, traceAttr);
    SetInDeclaredRange(header, 17, traceCal);
    SetInDeclaredRange(header, 18, record.traceability_cal_table);
    SetInDeclaredRange(header, 19, record.traceability_gcal_table);
}

void HalvoDevice3::FillTargetLevelSave(int32_t n, Halvo_3_STVS_8& level) const {
    SetInDeclaredRange(level, 0, n);
    level.SetParam1_0To100(TargetProperty.warning_level);
}

bool HalvoDevice3::CheckTargetHeaderSave(int32_t n) {
    Halvo_3_STVS_80 header;
    FillTargetHeader80(n, header);
    const bool spectral = CheckTargetDataCached();
    if (spectral) {
        Halvo_3_STVS_3 scratch;
        FillSpectralSave(scratch, n, TargetProperty.data_attr, HalvoCache);
    } else {
        Halvo_3_STVS_4 scratch;
        FillColorSave(scratch, n, TargetProperty, HalvoCache, true);
    }
    Halvo_3_STVS_8 level;
    FillTargetLevelSave(n, level);
    return spectral;
}

void HalvoDevice3::SaveTargetHeader(int32_t n) {
    const bool spectral = CheckTargetHeaderSave(n);
    Halvo_3_STVS_80 header;
    FillTargetHeader80(n, header);
    Halvo_3_STVS_8 level;
    FillTargetLevelSave(n, level);

    Perform_STVS_80(header);
    if (spectral)
        SaveTargetSpecData(n);
    else
        SaveTargetColorData(n);
    Perform_STVS_8(level);
}

void HalvoDevice3::SaveTargetSpecData(int32_t n) {
    Halvo_3_STVS_3 command;
    FillSpectralSave(command, n, TargetProperty.data_attr, HalvoCache);
    Perform_STVS_3(command);
}

void HalvoDevice3::SaveTargetColorData(int32_t n) {
    Halvo_3_STVS_4 command;
    FillColorSave(command, n, TargetProperty, HalvoCache, true);
    Perform_STVS_4(command);
}
