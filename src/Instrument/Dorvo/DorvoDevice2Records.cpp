// DorvoDevice2 selections, defaults and whole targets: the selected
// tolerance items over the protocol-3 selection bodies
// (Instrument/Nerro/Protocol3Tolerances.h) bound with DorvoToleranceIndexTable,
// and the default and target transfers that carry them.  Every command
// goes out untraced.
#include "Base/KeptForever.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Dorvo/DorvoDevice2.h"
#include "Instrument/Lodrix/LodrixSampleCache.h"
#include "Instrument/Nerro/RecordHeaderFillers.h"
#include "Instrument/Nerro/Protocol3Records.h"
#include "Instrument/Nerro/Protocol3Tolerances.h"

#define DORVO2_LOG(level, function, ...) LogPrint("SDK", (level), kDorvoDeviceUnit, __LINE__, (function), __VA_ARGS__)

namespace {

// The traceability a Dorvo header carries: calibration 0 (the white one),
// the record's calibration table, no gloss table, UV-adjustment and
// diagnosis table 0.
template <class Command, class Record> void StoreDorvoTraceability(Command& c, const Record& r) {
    nerro_record_fill::StoreJekraTraceability(c, r, 0, true);
}

}  // namespace

const SelectedItemTable& DorvoToleranceIndexTable() {
    // id, index number; index -1 an empty place.
    static const auto& table = KeptForever(SelectedItemTable{
        {-1, 0},   {-2, 1},   {-3, 2},   {-4, 3},   {-5, 4},   {-9, 5},   {-10, 6},
        {-11, 7},  {-12, 8},  {-13, 9},  {-22, 10}, {-23, 11}, {-24, 12}, {-25, 13},
        {-21, 14}, {-14, 15}, {-18, 16}, {-41, 17}, {0, -1},
    });
    return table;
}

// ------------------------------------------------------------ Set / Get
void DorvoDevice2::SetSelectedTolerance(const VeltoSelectedToleranceList* inList) {
    DORVO2_LOG(LOG_DEBUG, "DorvoDevice2::SetSelectedTolerance", "inList=%p", static_cast<const void*>(inList));
    protocol3::StoreSelection(*this, NerroCache.DefaultSelectedTolerance, inList);
}

void DorvoDevice2::SetSelectedToleranceForTarget(const VeltoSelectedToleranceList* inList) {
    DORVO2_LOG(LOG_DEBUG, "DorvoDevice2::SetSelectedToleranceForTarget", "inList=%p",
               static_cast<const void*>(inList));
    protocol3::StoreSelection(*this, NerroCache.SelectedTolerance, inList);
}

void DorvoDevice2::GetSelectedTolerance(VeltoSelectedToleranceList* outList) {
    DORVO2_LOG(LOG_DEBUG, "DorvoDevice2::GetSelectedTolerance", "outList=%p", static_cast<void*>(outList));
    protocol3::ReadSelection(*this, NerroCache.DefaultSelectedTolerance, outList);
}

void DorvoDevice2::GetSelectedToleranceForTarget(VeltoSelectedToleranceList* outList) {
    DORVO2_LOG(LOG_DEBUG, "DorvoDevice2::GetSelectedToleranceForTarget", "outList=%p", static_cast<void*>(outList));
    protocol3::ReadSelection(*this, NerroCache.SelectedTolerance, outList);
}

// ------------------------------------------------ selected items by index
// A save translates the whole list before it checks the target number, a
// load checks the number before it sends and replaces the list only when
// every received number has a row.
void DorvoDevice2::FillTargetIndexNo(std::uint16_t targetNo, Dorvo_2_STVS_106& command) const {
    protocol3::FillTargetIndexNo(DorvoToleranceIndexTable(), NerroCache.SelectedTolerance, targetNo, command);
}

void DorvoDevice2::FillDefaultIndexNo(Dorvo_2_LMTS_106& command) const {
    protocol3::FillDefaultIndexNo(DorvoToleranceIndexTable(), NerroCache.DefaultSelectedTolerance, command);
}

void DorvoDevice2::LoadTargetIndexNo(std::uint16_t targetNo) {
    protocol3::LoadTargetIndexNo<Dorvo_2_STVG_106>(DorvoToleranceIndexTable(), targetNo, NerroCache.SelectedTolerance,
                                                   [this](Dorvo_2_STVG_106& c) { Perform_STVG_106(c); });
}

void DorvoDevice2::SaveTargetIndexNo(std::uint16_t targetNo) {
    protocol3::SaveTargetIndexNo<Dorvo_2_STVS_106>(*this, targetNo);
}

void DorvoDevice2::LoadDefaultIndexNo() {
    protocol3::LoadDefaultIndexNo<Dorvo_2_LMTG_106>(*this, DorvoToleranceIndexTable(),
                                                    NerroCache.DefaultSelectedTolerance);
}

void DorvoDevice2::SaveDefaultIndexNo() { protocol3::SaveDefaultIndexNo<Dorvo_2_LMTS_106>(*this); }

// ------------------------------------------------- defaults, whole targets
void DorvoDevice2::CheckDefaultInfoSave() { protocol3::CheckDefaultInfoSave<Dorvo_2_LMTS_106>(*this); }
void DorvoDevice2::LoadDefaultInfo() { protocol3::LoadDefaultInfo(*this); }
void DorvoDevice2::SaveDefaultInfo() { protocol3::SaveDefaultInfo(*this); }

void DorvoDevice2::CheckTargetInfoSave(int32_t inNum) {
    protocol3::CheckTargetInfoSave<Nerro_1_STVS_101, Dorvo_2_STVS_106>(*this, inNum);
}

void DorvoDevice2::LoadTargetInfo(int32_t inNum) {
    DORVO2_LOG(LOG_DEBUG, "DorvoDevice2::LoadTargetInfo", "num=%d.", inNum);
    protocol3::LoadTargetInfo(*this, inNum);
}

void DorvoDevice2::SaveTargetInfo(int32_t inNum) {
    DORVO2_LOG(LOG_DEBUG, "DorvoDevice2::SaveTargetInfo", "num=%d.", inNum);
    protocol3::SaveTargetInfo(*this, inNum);
}

// ------------------------------------------------------------- target headers
// A target the instrument does not hold (its no-record error) is no data.
void DorvoDevice2::LoadTargetHeader(int32_t n) {
    LoadTargetHeaderWith<Dorvo_2_STVG_80, Dorvo_2_STVG_8>(
        n, [this](Dorvo_2_STVG_80& c) { WithNoRecordAsNoData(c, [&] { Perform_STVG_80(c); }); },
        [this](Dorvo_2_STVG_8& c) { VeltoDevice::Perform_STVG_8(c); });
}

// The spectra are checked in the class the save sends them in (31 values,
// JekraDevice::SaveTargetSpecDataEx), so that a tail the cache keeps
// beyond them is not tested.
void DorvoDevice2::SaveTargetHeader(int32_t n) {
    const auto sendLevel = [this](Dorvo_2_STVS_8& c) { Perform_STVS_8(c); };
    if (TargetIdGiven) {
        SaveTargetHeaderWith<Dorvo_2_STVS_80, Dorvo_2_STVS_8, Jekra_1_STVS_100>(
            n, [this](Dorvo_2_STVS_80& c) { Perform_STVS_80(c); }, sendLevel,
            [](Dorvo_2_STVS_80& c, const VeltoTargetPropertyAll& r) { StoreDorvoTraceability(c, r); });
    } else {
        SaveTargetHeaderWith<Dorvo_2_STVS_2, Dorvo_2_STVS_8, Jekra_1_STVS_100>(
            n, [this](Dorvo_2_STVS_2& c) { Perform_STVS_2(c); }, sendLevel);
    }
}

void DorvoDevice2::CheckTargetHeaderSave(int32_t n) {
    Dorvo_2_STVS_8 level;
    if (TargetIdGiven) {
        Dorvo_2_STVS_80 header;
        StoreDorvoTraceability(header,
                               FillTargetHeaderSave<Dorvo_2_STVS_80, Dorvo_2_STVS_8, Jekra_1_STVS_100>(n, header, level));
    } else {
        Dorvo_2_STVS_2 header;
        FillTargetHeaderSave<Dorvo_2_STVS_2, Dorvo_2_STVS_8, Jekra_1_STVS_100>(n, header, level);
    }
}

void DorvoDevice2::SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) {
    DORVO2_LOG(LOG_DEBUG, "DorvoDevice2::SetTargetPropertyAll", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckTargetHeaderRecord<Dorvo_2_STVS_80, Dorvo_2_STVS_8>(*inProperty, true);
    Dorvo_2_STVS_80 header;
    StoreDorvoTraceability(header, *inProperty);
    VeltoDevice::SetTargetPropertyAll(inProperty);
}

// ------------------------------------------------------------------ samples
void DorvoDevice2::LoadSampleInfo(int32_t inNum) {
    protocol3_records::LoadSampleInfo<Dorvo_2_VALG_15, Dorvo_2_VALG_100>(
        *this, inNum, kDorvoSampleCount, [this](Dorvo_2_VALG_15& c) { Perform_VALG_15(c); },
        [this](Dorvo_2_VALG_100& c) { Perform_VALG_100(c); });
}

// A Dorvo sample has no job link: the header (with or without its
// traceability) and the spectra, both filled and checked before the
// header goes out.
void DorvoDevice2::SaveSampleInfo(int32_t inNum) {
    ThrowUnsupportedValueIf(!SamplePropertyFilled);
    const VeltoSamplePropertyAll record = SampleProperty;
    Dorvo_2_VALS_100 data;
    DorvoSampleCacheToVALS100(*this, data, inNum, record);
    if (SampleIdGiven) {
        Dorvo_2_VALS_15 header;
        DorvoSamplePropertyAllToVALS15(*this, header, inNum, record, true);
        StoreDorvoTraceability(header, record);
        Perform_VALS_15(header);
    } else {
        Dorvo_2_VALS_10 header;
        DorvoSamplePropertyAllToVALS10(*this, header, inNum, record, false);
        Perform_VALS_10(header);
    }
    Perform_VALS_100(data);
}

// The checks of a save on the record, nothing sent; the cache last.
void DorvoDevice2::SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    halvo_samples::CheckName(inProperty->name);
    Dorvo_2_VALS_15 header;
    DorvoSamplePropertyAllToVALS15(*this, header, 1, *inProperty, true);
    StoreDorvoTraceability(header, *inProperty);
    VeltoDevice::SetSamplePropertyAll(inProperty);
}

// ------------------------------------------------------ traceability fields
// The calibration is not taken from a record: the headers carry 0.
#define DORVO2_DEFINE_TRACEABILITY(KIND, FIELD) VELTO_DEFINE_RECORD_TRACEABILITY_TO_SDK(DorvoDevice2, KIND, FIELD)
VELTO_RECORD_TRACEABILITY_CONVERTERS(DORVO2_DEFINE_TRACEABILITY)
#undef DORVO2_DEFINE_TRACEABILITY
VELTO_DEFINE_RECORD_TRACEABILITY_TO_INSTRUMENT(DorvoDevice2, Sample, Attr)
VELTO_DEFINE_RECORD_TRACEABILITY_TO_INSTRUMENT(DorvoDevice2, Target, Attr)
void DorvoDevice2::ConvertSampleTraceabilityCalToInstrument(const VeltoSamplePropertyAll*, std::int32_t*) {}
void DorvoDevice2::ConvertTargetTraceabilityCalToInstrument(const VeltoTargetPropertyAll*, std::int32_t*) {}
