// NerroDevice3 targets: NerroDevice's host copy, checks and transfers over
// the protocol-3 target classes (targets 1..1100), the header with
// traceability (STVG_80 / STVS_80), the record UV table (meas_uv 0, 1, 7,
// 3 <-> codes 0, 1, 3, 2), the data types 5 and 6 of the UV pair and the
// 138-byte list of stored targets.  Every command goes out untraced.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Base/KeptForever.h"
#include "Instrument/Nerro/NerroDevice3.h"
#include "Instrument/Nerro/RecordHeaderFillers.h"
#include "Instrument/Nerro/Protocol3Records.h"

namespace {

template <class Record> Record& Checked(Record* record) {
    ThrowInvalidArgumentIf(record == nullptr);
    return *record;
}

constexpr std::int32_t kFullAndCutUv = 7;

// Which data types a header's conditions allow, as bit masks of the types
// 0..6.  The UV pair carries the gloss and its own two sets only; any
// other UV setting never the pair's sets.  Then one row per measurement
// mode and specular component (scie -1: any), the first matching row
// decides; no row: every type.
constexpr std::uint32_t Types(std::initializer_list<int> types) {
    std::uint32_t mask = 0;
    for (int t : types) mask |= 1u << t;
    return mask;
}
constexpr std::uint32_t kUvPairTypes = Types({0, 5, 6});
constexpr std::uint32_t kPlainUvTypes = Types({0, 1, 2, 3, 4});
struct DataTypeRow {
    std::int32_t mode;
    std::int32_t scie;
    std::uint32_t types;
};
constexpr DataTypeRow kDataTypeRows[] = {
    {0, 0, Types({0, 1, 5, 6})}, {0, 1, Types({0, 2, 5, 6})}, {0, -1, Types({0, 1, 2, 5, 6})},
    {1, 0, Types({1, 5, 6})},    {1, 1, Types({2, 5, 6})},    {1, -1, Types({1, 2, 5, 6})},
    {2, -1, Types({0})},         {3, -1, Types({3, 4, 5, 6})},
};

bool DataTypeAllowedV3(std::int32_t mode, std::int32_t scie, std::int32_t uv, std::uint32_t type) {
    if (type > 6) return false;
    const bool pair = uv == kFullAndCutUv;
    if (pair && (mode == 3 || scie == 2)) return false;
    if (!pair && mode == 3 && scie == 2) return false;
    const std::uint32_t bit = 1u << type;
    if ((bit & (pair ? kUvPairTypes : kPlainUvTypes)) == 0) return false;
    for (const DataTypeRow& row : kDataTypeRows)
        if (row.mode == mode && (row.scie == -1 || row.scie == scie)) return (row.types & bit) != 0;
    return true;
}

// The four traceability values of a header with traceability (target or
// sample), each checked on the record's full value; the diagnosis table is
// not used (0).
template <class Command, class Record> void StoreHeaderTraceability(Command& c, const Record& r) {
    using nerro_record_fill::StoreIn;
    StoreIn(*c.TraceabilityCal, r.traceability_cal, 0, 1);
    StoreIn(*c.TraceabilityCalTable, r.traceability_cal_table, 0, 1);
    StoreIn(*c.TraceabilityGcalTable, r.traceability_gcal_table, -1, 1);
    StoreIn(*c.TraceabilityUvcalTable, r.traceability_uvcal_table, 0, 15);
    c.TraceabilityDiagTable->value = 0;
}

// The custom-index rows: a run of interface values and the difference to
// the instrument's codes.
struct CustomRun {
    std::int32_t first;
    std::int32_t last;
    std::int16_t offset;
};
constexpr CustomRun kCustomRuns[] = {{0, 29, 0}, {31, 32, -1}, {-1, -42, 0}};
constexpr std::size_t kCustomCount = 14;
constexpr std::int32_t kSampleCount = 5100;

}  // namespace

const nerro_tables::CustomMap& NerroDevice3::CustomIndexTableV3() {
    static const nerro_tables::CustomMap& table = KeptForever([] {
        std::vector<nerro_tables::CustomMap::Row> rows;
        for (const CustomRun& run : kCustomRuns) {
            const std::int32_t step = run.last >= run.first ? 1 : -1;
            for (std::int32_t v = run.first; v != run.last + step; v += step)
                rows.push_back({v, static_cast<std::int16_t>(v + run.offset)});
        }
        return nerro_tables::CustomMap(std::move(rows));
    }());
    return table;
}

const ValueMap<std::int32_t, std::uint8_t>& NerroDevice3::RecordUvTableV3() {
    static const auto& table = KeptForever(ValueMap<std::int32_t, std::uint8_t>{
        {0, 0},
        {1, 1},
        {7, 3},  // full UV component and UV cut in one measurement
        {3, 2},  // fluorescence-adjusted
    });
    return table;
}

// ------------------------------------------------------------- UV converters
void NerroDevice3::ConvertSampleMeasCondUVToSdk(std::uint8_t code, VeltoSamplePropertyAll* record) {
    Checked(record).meas_uv = RecordUvTableV3().ToInterface(code);
}
void NerroDevice3::ConvertSampleMeasCondUVToInstrument(const VeltoSamplePropertyAll* record, std::uint8_t* code) {
    const std::uint8_t found = RecordUvTableV3().ToInstrument(Checked(record).meas_uv);
    Checked(code) = found;
}
void NerroDevice3::ConvertTargetMeasCondUVToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) {
    Checked(record).meas_uv = RecordUvTableV3().ToInterface(code);
}
void NerroDevice3::ConvertTargetMeasCondUVToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* code) {
    const std::uint8_t found = RecordUvTableV3().ToInstrument(Checked(record).meas_uv);
    Checked(code) = found;
}

// ------------------------------------------------------------- data types
bool NerroDevice3::IsTargetDataTypeValid(std::uint32_t type) const {
    return TargetPropertyFilled &&
           DataTypeAllowedV3(TargetProperty.meas_mode, TargetProperty.meas_scie, TargetProperty.meas_uv, type);
}

bool NerroDevice3::IsSampleDataTypeValid(std::uint32_t type) const {
    return SamplePropertyFilled &&
           DataTypeAllowedV3(SampleProperty.meas_mode, SampleProperty.meas_scie, SampleProperty.meas_uv, type);
}

// Every operation takes the types 0..6, but the single-precision colour
// getter has no record of the mode-3 sets 3 and 4.
bool NerroDevice3::IsDataTypeKnown(std::int32_t type, DataTypeUse use) const {
    if (type < 0 || type > 6) return false;
    return use != DataTypeUse::ColorGet32 || (type != 3 && type != 4);
}

// ------------------------------------------------------------- property setters
void NerroDevice3::SetTargetProperty(const VeltoTargetProperty* inProperty) {
    NERRO2_LOG(LOG_DEBUG, "NerroDevice3::SetTargetProperty", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckTargetHeaderRecord<Nerro_3_STVS_2, Nerro_3_STVS_8>(LongTargetForm(*inProperty), false);
    VeltoDevice::SetTargetProperty(inProperty);
}

void NerroDevice3::SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) {
    NERRO2_LOG(LOG_DEBUG, "NerroDevice3::SetTargetPropertyAll", "inProperty=%p",
               static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckTargetHeaderRecord<Nerro_3_STVS_80, Nerro_3_STVS_8>(*inProperty, true);
    Nerro_3_STVS_80 scratch;
    StoreHeaderTraceability(scratch, *inProperty);
    VeltoDevice::SetTargetPropertyAll(inProperty);
}

// ------------------------------------------------------------- header transfers
void NerroDevice3::LoadTargetHeader(int32_t n) {
    LoadTargetHeaderWith<Nerro_3_STVG_80, Nerro_3_STVG_8>(
        n, [this](Nerro_3_STVG_80& c) { Perform_STVG_80(c); }, [this](Nerro_3_STVG_8& c) { Perform_STVG_8(c); });
}

// A record given with its identifier goes out with its traceability
// (STVS_80), any other as the plain header (STVS_2).  Every field, the
// warning level and the reference data are checked before the header goes
// out.
void NerroDevice3::SaveTargetHeader(int32_t n) {
    const auto sendLevel = [this](Nerro_3_STVS_8& c) { Perform_STVS_8(c); };
    if (TargetIdGiven) {
        SaveTargetHeaderWith<Nerro_3_STVS_80, Nerro_3_STVS_8, Nerro_3_STVS_100, DeviceColorSaveCheck>(
            n, [this](Nerro_3_STVS_80& c) { Perform_STVS_80(c); }, sendLevel,
            [](Nerro_3_STVS_80& c, const VeltoTargetPropertyAll& r) { StoreHeaderTraceability(c, r); });
    } else {
        SaveTargetHeaderWith<Nerro_3_STVS_2, Nerro_3_STVS_8, Nerro_3_STVS_100, DeviceColorSaveCheck>(
            n, [this](Nerro_3_STVS_2& c) { Perform_STVS_2(c); }, sendLevel);
    }
}

void NerroDevice3::CheckTargetHeaderSave(int32_t n) {
    Nerro_3_STVS_8 level;
    if (TargetIdGiven) {
        Nerro_3_STVS_80 header;
        const VeltoTargetPropertyAll record =
            FillTargetHeaderSave<Nerro_3_STVS_80, Nerro_3_STVS_8, Nerro_3_STVS_100, DeviceColorSaveCheck>(n, header,
                                                                                                          level);
        StoreHeaderTraceability(header, record);
    } else {
        Nerro_3_STVS_2 header;
        FillTargetHeaderSave<Nerro_3_STVS_2, Nerro_3_STVS_8, Nerro_3_STVS_100, DeviceColorSaveCheck>(n, header, level);
    }
}

// ------------------------------------------------------------- reference data
void NerroDevice3::LoadTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) {
    LoadTargetSpecDataWith<Nerro_3_STVG_100>(targetNo, measMode, [this](Nerro_3_STVG_100& c) { Perform_STVG_100(c); });
}
void NerroDevice3::SaveTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) {
    SaveTargetSpecDataWith<Nerro_3_STVS_100>(targetNo, measMode, [this](Nerro_3_STVS_100& c) { Perform_STVS_100(c); });
}
void NerroDevice3::LoadTargetColorData(int32_t n) {
    LoadTargetColorDataWith<Nerro_3_STVG_4>(n, [this](Nerro_3_STVG_4& c) { Perform_STVG_4(c); });
}
void NerroDevice3::SaveTargetColorData(int32_t n) {
    SaveTargetColorDataWith<Nerro_3_STVS_4>(n, [this](Nerro_3_STVS_4& c) { Perform_STVS_4(c); });
}
void NerroDevice3::CheckTargetColorSave(int32_t n) {
    SaveTargetColorDataWith<Nerro_3_STVS_4>(n, [](Nerro_3_STVS_4&) {});
}

// ------------------------------------------------------------- stored targets
void NerroDevice3::GetSavedTargetList(VeltoTargetList* outList) {
    protocol3_records::GetSavedTargetList<Nerro_3_STVG_9>(outList, kNerro3TargetCount,
                                                          [this](Nerro_3_STVG_9& c) { Perform_STVG_9(c); });
}

void NerroDevice3::DeleteTargetData(int32_t inNum) {
    protocol3_records::DeleteTargetData<Nerro_3_D1DE_2>(inNum, kNerro3TargetCount,
                                                        [this](Nerro_3_D1DE_2& c) { Perform_D1DE_2(c); });
}

void NerroDevice3::CheckTargetDuplication(int32_t inNum, const uint8_t* inUuid) {
    protocol3_records::CheckTargetDuplication<Nerro_3_STVS_104>(
        inNum, inUuid, kNerro3TargetCount, [this](Nerro_3_STVS_104& c) { Perform_STVS_104(c); });
}

// ------------------------------------------------------------------ samples
void NerroDevice3::LoadSampleInfo(int32_t inNum) {
    protocol3_records::LoadSampleInfo<Nerro_3_VALG_15, Nerro_3_VALG_100>(
        *this, inNum, kSampleCount, [this](Nerro_3_VALG_15& c) { Perform_VALG_15(c); },
        [this](Nerro_3_VALG_100& c) { Perform_VALG_100(c); });
}

// A record given with its identifier goes out whole (VALS_15, job link and
// traceability included), any other as the header (VALS_10) and, for a job
// step, the job link (VALS_12) after the data.  Everything is filled and
// checked before the header goes out.
void NerroDevice3::SaveSampleInfo(int32_t inNum) {
    protocol3_records::SaveSampleInfo<Nerro_3_VALS_15, Nerro_3_VALS_10, Nerro_3_VALS_12, Nerro_3_VALS_100>(
        *this, inNum,
        [this, inNum](Nerro_3_VALS_15& c, const VeltoSamplePropertyAll& r) {
            NerroSamplePropertyAllToVALS15(*this, c, inNum, r, true);
            StoreHeaderTraceability(c, r);
        },
        [this, inNum](Nerro_3_VALS_10& c, const VeltoSamplePropertyAll& r) {
            NerroSamplePropertyAllToVALS10V3(*this, c, inNum, r, false);
        },
        [this, inNum](Nerro_3_VALS_100& c, const VeltoSamplePropertyAll& r) { NerroSampleCacheToVALS100(c, inNum, r); },
        [this](Nerro_3_VALS_15& c) { Perform_VALS_15(c); }, [this](Nerro_3_VALS_10& c) { Perform_VALS_10(c); },
        [this](Nerro_3_VALS_12& c) { Perform_VALS_12(c); }, [this](Nerro_3_VALS_100& c) { Perform_VALS_100(c); });
}

void NerroDevice3::SetSampleProperty(const VeltoSampleProperty* inProperty) {
    SetSamplePropertyWith<Nerro_3_VALS_10, Nerro_3_VALS_12>(inProperty);
}

void NerroDevice3::SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    Nerro_3_VALS_15 scratch;
    StoreHeaderTraceability(scratch, *inProperty);
    SetSamplePropertyAllWith<Nerro_3_VALS_15, Nerro_3_VALS_12>(inProperty);
}

// ------------------------------------------------------------- custom index
// Every code is translated before the command is built: a code without a
// row (30, above 32, below -42) is refused with nothing sent.
void NerroDevice3::LoadCustomIndex(int32_t* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    Nerro_3_CDPG_0 command;
    Perform_CDPG_0(command);
    for (std::size_t i = 0; i < kCustomCount; ++i)
        out[i] = CustomIndexTableV3().ToInterface(ScalarFieldValue(command.ParamAt(i)));
}

void NerroDevice3::SaveCustomIndex(const int32_t* list) {
    ThrowInvalidArgumentIf(list == nullptr);
    std::int16_t codes[kCustomCount] = {};
    for (std::size_t i = 0; i < kCustomCount; ++i) codes[i] = CustomIndexTableV3().ToInstrument(list[i]);
    Nerro_3_CDPS_0 command;
    for (std::size_t i = 0; i < kCustomCount; ++i) command.SetCheckedScalar(i, codes[i], -42, 31);
    Perform_CDPS_0(command);
}

// ------------------------------------------------------------------ senders
NERRO3_RECORD_SENDERS(NERRO3_DEFINE_SENDER)
