// LodrixDevice3 targets, samples and custom index: NerroDevice's host copy,
// checks and transfers over the protocol-3 record classes (targets
// 1..1100, samples 1..5100), the headers with traceability (STVG/STVS_80,
// VALG/VALS_15), the record UV table (meas_uv 0, 1, 7, 3 <-> codes 0, 1, 3,
// 2), the data types of the two measurement modes and of UV setting 7, and
// the protocol-3 index-item table.  Every command goes out untraced.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "Instrument/Operations/CustomIndexSlots.h"
#include "Instrument/Lodrix/LodrixDevice3.h"
#include "Instrument/Lodrix/LodrixValueMaps.h"
#include "Instrument/Lodrix/TargetColorValues.h"
#include "Instrument/Nerro/NerroDevice3.h"
#include "Instrument/Nerro/RecordHeaderFillers.h"
#include "Instrument/Nerro/Protocol3Records.h"

// The protocol-3 sample-header fillers: name, last sample, highest
// MeasCondMode, highest MeasCondUV, the LinkTargetNo range.  (The target
// headers go through the shared filler with the limits the Lodrix_3_
// classes declare, the same numbers.)
NERRO_DEFINE_SAMPLE_HEADER_FILLER(LodrixSamplePropertyAllToVALS10V3, 5100, 1, 3, 0, 1100)
NERRO_DEFINE_SAMPLE_HEADER_FILLER(LodrixSamplePropertyAllToVALS15, 5100, 1, 3, 0, 1100)

namespace {

constexpr const char* kLodrix3Unit = "Instrument/LodrixDevice3";
#define LODRIX3_LOG(level, function, ...) LogPrint("SDK", (level), kLodrix3Unit, __LINE__, (function), __VA_ARGS__)

template <class Record> Record& Checked(Record* record) {
    ThrowInvalidArgumentIf(record == nullptr);
    return *record;
}

constexpr std::int32_t kFullAndCutUv = 7;

// The data types a header's conditions allow, the first matching row:
// under UV setting 7 the pair 5, 6 for mode 1 without both components;
// otherwise 1, 2 or both by the specular component in mode 1, 3, 4 in
// mode 3 without both components; nothing else.
bool DataTypeAllowed(std::int32_t mode, std::int32_t scie, std::int32_t uv, std::uint32_t type) {
    const auto in = [type](std::initializer_list<std::uint32_t> types) {
        for (std::uint32_t t : types)
            if (t == type) return true;
        return false;
    };
    if (uv == kFullAndCutUv) return mode == 1 && scie != 2 && in({5, 6});
    if (mode == 1) return scie == 0 ? in({1}) : scie == 1 ? in({2}) : in({1, 2});
    if (mode == 3) return scie != 2 && in({3, 4});
    return false;
}

// The traceability of a header with traceability (target or sample): the
// calibration and its table 0..1, the UV-adjustment table 0..15, each
// checked on the record's full value; no gloss table (-1) and no
// diagnosis table (0), whatever the record holds.
template <class Command, class Record> void StoreHeaderTraceability(Command& c, const Record& r) {
    using nerro_record_fill::StoreIn;
    StoreIn(*c.TraceabilityCal, r.traceability_cal, 0, 1);
    StoreIn(*c.TraceabilityCalTable, r.traceability_cal_table, 0, 1);
    StoreIn(*c.TraceabilityUvcalTable, r.traceability_uvcal_table, 0, kLodrix3UvCalTableMax);
    c.TraceabilityGcalTable->value = -1;
    c.TraceabilityDiagTable->value = 0;
}

}  // namespace

// ------------------------------------------------------------- UV converters
void LodrixDevice3::ConvertSampleMeasCondUVToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) {
    Checked(record).meas_uv = NerroDevice3::RecordUvTableV3().ToInterface(code);
}
void LodrixDevice3::ConvertSampleMeasCondUVToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* code) {
    const std::uint8_t found = NerroDevice3::RecordUvTableV3().ToInstrument(Checked(record).meas_uv);
    Checked(code) = found;
}
void LodrixDevice3::ConvertTargetMeasCondUVToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) {
    Checked(record).meas_uv = NerroDevice3::RecordUvTableV3().ToInterface(code);
}
void LodrixDevice3::ConvertTargetMeasCondUVToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* code) {
    const std::uint8_t found = NerroDevice3::RecordUvTableV3().ToInstrument(Checked(record).meas_uv);
    Checked(code) = found;
}

// ------------------------------------------------------ traceability fields
#define LODRIX3_DEFINE_TRACEABILITY(KIND, FIELD) VELTO_DEFINE_RECORD_TRACEABILITY(LodrixDevice3, KIND, FIELD)
VELTO_RECORD_TRACEABILITY_CONVERTERS(LODRIX3_DEFINE_TRACEABILITY)
#undef LODRIX3_DEFINE_TRACEABILITY

// ------------------------------------------------------------- data types
bool LodrixDevice3::IsTargetDataTypeValid(std::uint32_t type) const {
    return TargetPropertyFilled &&
           DataTypeAllowed(TargetProperty.meas_mode, TargetProperty.meas_scie, TargetProperty.meas_uv, type);
}

bool LodrixDevice3::IsSampleDataTypeValid(std::uint32_t type) const {
    return SamplePropertyFilled &&
           DataTypeAllowed(SampleProperty.meas_mode, SampleProperty.meas_scie, SampleProperty.meas_uv, type);
}

// Every data operation takes the types 1..6.
bool LodrixDevice3::IsDataTypeKnown(std::int32_t type, DataTypeUse /*use*/) const { return type >= 1 && type <= 6; }

// The data operations of protocol 3 take the types 1..6 (the UV pair 5, 6
// beside those of the two modes): the shared bodies, without the narrower
// test of the earlier versions.
void LodrixDevice3::SetTargetData(int32_t inDataType, const double* inData) {
    NerroDevice::SetTargetData(inDataType, inData);
}
void LodrixDevice3::SetTargetData32(int32_t inDataType, const float* inData) {
    NerroDevice::SetTargetData32(inDataType, inData);
}
void LodrixDevice3::GetTargetDataColor(int32_t inDataType, int32_t inDispCondNo, VeltoColorCond* outCond,
                                       double* outData) {
    NerroDevice::GetTargetDataColor(inDataType, inDispCondNo, outCond, outData);
}
void LodrixDevice3::GetTargetDataColor32(int32_t inDataType, int32_t inDispCondNo, VeltoColorCond* outCond,
                                         float* outData) {
    NerroDevice::GetTargetDataColor32(inDataType, inDispCondNo, outCond, outData);
}

// ------------------------------------------------------------- property setters
void LodrixDevice3::SetTargetProperty(const VeltoTargetProperty* inProperty) {
    LODRIX3_LOG(LOG_DEBUG, "LodrixDevice3::SetTargetProperty", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckTargetHeaderRecord<Lodrix_3_STVS_2, Lodrix_3_STVS_8>(LongTargetForm(*inProperty), false);
    VeltoDevice::SetTargetProperty(inProperty);
}

void LodrixDevice3::SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) {
    LODRIX3_LOG(LOG_DEBUG, "LodrixDevice3::SetTargetPropertyAll", "inProperty=%p",
                static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckTargetHeaderRecord<Lodrix_3_STVS_80, Lodrix_3_STVS_8>(*inProperty, true);
    Lodrix_3_STVS_80 scratch;
    StoreHeaderTraceability(scratch, *inProperty);
    VeltoDevice::SetTargetPropertyAll(inProperty);
}

// ------------------------------------------------------------- header transfers
void LodrixDevice3::LoadTargetHeader(int32_t n) {
    LoadTargetHeaderWith<Lodrix_3_STVG_80, Lodrix_3_STVG_8>(
        n, [this](Lodrix_3_STVG_80& c) { Perform_STVG_80(c); }, [this](Lodrix_3_STVG_8& c) { Perform_STVG_8(c); });
}

// A record given with its identifier goes out with its traceability
// (STVS_80), any other as the plain header (STVS_2) with the placeholder.
// Every field, the warning level and the reference data are checked before
// the header goes out.
void LodrixDevice3::SaveTargetHeader(int32_t n) {
    const auto sendLevel = [this](Lodrix_3_STVS_8& c) { Perform_STVS_8(c); };
    if (TargetIdGiven) {
        SaveTargetHeaderWith<Lodrix_3_STVS_80, Lodrix_3_STVS_8, Lodrix_3_STVS_100, void>(
            n, [this](Lodrix_3_STVS_80& c) { Perform_STVS_80(c); }, sendLevel,
            [this, n](Lodrix_3_STVS_80& c, const VeltoTargetPropertyAll& r) {
                if (target_colors::HoldsColorValues(r)) CheckTargetColorSave(n);
                StoreHeaderTraceability(c, r);
            });
    } else {
        SaveTargetHeaderWith<Lodrix_3_STVS_2, Lodrix_3_STVS_8, Lodrix_3_STVS_100, void>(
            n, [this](Lodrix_3_STVS_2& c) { Perform_STVS_2(c); }, sendLevel,
            [this, n](Lodrix_3_STVS_2&, const VeltoTargetPropertyAll& r) {
                if (target_colors::HoldsColorValues(r)) CheckTargetColorSave(n);
            });
    }
}

void LodrixDevice3::CheckTargetHeaderSave(int32_t n) {
    Lodrix_3_STVS_8 level;
    if (TargetIdGiven) {
        Lodrix_3_STVS_80 header;
        const VeltoTargetPropertyAll record =
            FillTargetHeaderSave<Lodrix_3_STVS_80, Lodrix_3_STVS_8, Lodrix_3_STVS_100, void>(n, header, level);
        if (target_colors::HoldsColorValues(record)) CheckTargetColorSave(n);
        StoreHeaderTraceability(header, record);
    } else {
        Lodrix_3_STVS_2 header;
        const VeltoTargetPropertyAll record =
            FillTargetHeaderSave<Lodrix_3_STVS_2, Lodrix_3_STVS_8, Lodrix_3_STVS_100, void>(n, header, level);
        if (target_colors::HoldsColorValues(record)) CheckTargetColorSave(n);
    }
}

// ------------------------------------------------------------- reference data
void LodrixDevice3::LoadTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) {
    LoadTargetSpecDataWith<Lodrix_3_STVG_100>(targetNo, measMode,
                                              [this](Lodrix_3_STVG_100& c) { Perform_STVG_100(c); });
}
void LodrixDevice3::SaveTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) {
    SaveTargetSpecDataWith<Lodrix_3_STVS_100>(targetNo, measMode,
                                              [this](Lodrix_3_STVS_100& c) { Perform_STVS_100(c); });
}
void LodrixDevice3::LoadTargetColorData(int32_t n) {
    LoadTargetColorDataWith<Lodrix_3_STVG_4>(n, [this](Lodrix_3_STVG_4& c) { Perform_STVG_4(c); });
}
void LodrixDevice3::SaveTargetColorData(int32_t n) {
    SaveTargetColorDataWith<Lodrix_3_STVS_4>(n, [this](Lodrix_3_STVS_4& c) { Perform_STVS_4(c); });
}
void LodrixDevice3::CheckTargetColorSave(int32_t n) {
    SaveTargetColorDataWith<Lodrix_3_STVS_4>(n, [](Lodrix_3_STVS_4&) {});
}

// ------------------------------------------------------------- stored targets
void LodrixDevice3::GetSavedTargetList(VeltoTargetList* outList) {
    protocol3_records::GetSavedTargetList<Lodrix_3_STVG_9>(outList, kLodrix3TargetCount,
                                                           [this](Lodrix_3_STVG_9& c) { Perform_STVG_9(c); });
}

void LodrixDevice3::DeleteTargetData(int32_t inNum) {
    protocol3_records::DeleteTargetData<Lodrix_3_D1DE_2>(inNum, kLodrix3TargetCount,
                                                         [this](Lodrix_3_D1DE_2& c) { Perform_D1DE_2(c); });
}

void LodrixDevice3::CheckTargetDuplication(int32_t inNum, const uint8_t* inUuid) {
    protocol3_records::CheckTargetDuplication<Lodrix_3_STVS_104>(
        inNum, inUuid, kLodrix3TargetCount, [this](Lodrix_3_STVS_104& c) { Perform_STVS_104(c); });
}

// ------------------------------------------------------------------ samples
void LodrixDevice3::LoadSampleInfo(int32_t inNum) {
    protocol3_records::LoadSampleInfo<Lodrix_3_VALG_15, Lodrix_3_VALG_100>(
        *this, inNum, kLodrixSampleCount, [this](Lodrix_3_VALG_15& c) { Perform_VALG_15(c); },
        [this](Lodrix_3_VALG_100& c) { Perform_VALG_100(c); });
}

// A record given with its identifier goes out whole (VALS_15, job link and
// traceability included), any other as the header (VALS_10) and, for a job
// step, the job link (VALS_12) after the data.  Everything is filled and
// checked before the header goes out.
void LodrixDevice3::SaveSampleInfo(int32_t inNum) {
    protocol3_records::SaveSampleInfo<Lodrix_3_VALS_15, Lodrix_3_VALS_10, Lodrix_3_VALS_12, Lodrix_3_VALS_100>(
        *this, inNum,
        [this, inNum](Lodrix_3_VALS_15& c, const VeltoSamplePropertyAll& r) {
            LodrixSamplePropertyAllToVALS15(*this, c, inNum, r, true);
            StoreHeaderTraceability(c, r);
        },
        [this, inNum](Lodrix_3_VALS_10& c, const VeltoSamplePropertyAll& r) {
            LodrixSamplePropertyAllToVALS10V3(*this, c, inNum, r, false);
        },
        [this, inNum](Lodrix_3_VALS_100& c, const VeltoSamplePropertyAll& r) { NerroSampleCacheToVALS100(c, inNum, r); },
        [this](Lodrix_3_VALS_15& c) { Perform_VALS_15(c); }, [this](Lodrix_3_VALS_10& c) { Perform_VALS_10(c); },
        [this](Lodrix_3_VALS_12& c) { Perform_VALS_12(c); }, [this](Lodrix_3_VALS_100& c) { Perform_VALS_100(c); });
}

void LodrixDevice3::SetSampleProperty(const VeltoSampleProperty* inProperty) {
    SetSamplePropertyWith<Lodrix_3_VALS_10, Lodrix_3_VALS_12>(inProperty);
}

void LodrixDevice3::SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    Lodrix_3_VALS_15 scratch;
    StoreHeaderTraceability(scratch, *inProperty);
    SetSamplePropertyAllWith<Lodrix_3_VALS_15, Lodrix_3_VALS_12>(inProperty);
}

// ------------------------------------------------------------- custom index
void LodrixDevice3::LoadCustomIndex(int32_t* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    Lodrix_3_CDPG_0 command;
    Perform_CDPG_0(command);
    lodrix_custom::ReadSlots(command, Lodrix3IndexItemTable(), out);
}

void LodrixDevice3::SaveCustomIndex(const int32_t* list) {
    Lodrix_3_CDPS_0 command;
    lodrix_custom::FillSlots(command, Lodrix3IndexItemTable(), list);
    Perform_CDPS_0(command);
}
