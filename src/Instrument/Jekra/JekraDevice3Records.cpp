// JekraDevice3 targets, samples and custom indices: NerroDevice's header and
// reference-data transfers and the protocol-3 sample transfers over the
// Jekra_3_ record classes (targets 1..1100, samples 1..5100, spectra of 31
// values), the headers with traceability (STVG/STVS_80, VALG/VALS_15) and
// the protocol-3 index-item table.  Every command goes out untraced.
#include <vector>

#include "Base/KeptForever.h"
#include "Instrument/Jekra/JekraDevice3.h"
#include "Instrument/Operations/CustomIndexSlots.h"
#include "Instrument/Lodrix/LodrixSampleCache.h"
#include "Instrument/Nerro/RecordHeaderFillers.h"
#include "Instrument/Nerro/Protocol3Records.h"

namespace {

// The Jekra headers keep no diagnosis table: 0, whatever the record holds.
template <class Command, class Record> void StoreJekraTraceability(Command& c, const Record& r) {
    nerro_record_fill::StoreJekraTraceability(c, r, 0);
}

// A run of interface ids first..last (counting up or down) whose codes are
// the id plus offset.
struct IndexRun {
    std::int32_t first, last, offset;
};
constexpr IndexRun kIndexRuns[] = {
    {0, 22, 0},     // the same number
    {30, 30, -7},   // 30 -> 23
    {24, 29, 0},    // the same number
    {-1, -19, 0},   // the same number
    {-21, -32, 1},  // -21..-32 -> -20..-31
    {-35, -42, 3},  // -35..-42 -> -32..-39
};

}  // namespace

const ValueMap<std::int32_t, std::int16_t>& JekraDevice3::JekraIndexItemTable() {
    static const ValueMap<std::int32_t, std::int16_t>& table = KeptForever([] {
        std::vector<ValueMap<std::int32_t, std::int16_t>::Row> rows;
        for (const IndexRun& r : kIndexRuns) {
            const std::int32_t step = r.first <= r.last ? 1 : -1;
            for (std::int32_t id = r.first;; id += step) {
                rows.push_back({id, static_cast<std::int16_t>(id + r.offset)});
                if (id == r.last) break;
            }
        }
        return ValueMap<std::int32_t, std::int16_t>(std::move(rows));
    }());
    return table;
}

// ------------------------------------------------------------- header transfers
void JekraDevice3::LoadTargetHeader(int32_t n) {
    LoadTargetHeaderWith<Jekra_3_STVG_80, Jekra_3_STVG_8>(
        n, [this](Jekra_3_STVG_80& c) { Perform_STVG_80(c); }, [this](Jekra_3_STVG_8& c) { Perform_STVG_8(c); });
}

void JekraDevice3::SaveTargetHeader(int32_t n) {
    const auto sendLevel = [this](Jekra_3_STVS_8& c) { Perform_STVS_8(c); };
    if (TargetIdGiven) {
        SaveTargetHeaderWith<Jekra_3_STVS_80, Jekra_3_STVS_8, Jekra_3_STVS_100, DeviceColorSaveCheck>(
            n, [this](Jekra_3_STVS_80& c) { Perform_STVS_80(c); }, sendLevel,
            [](Jekra_3_STVS_80& c, const VeltoTargetPropertyAll& r) { StoreJekraTraceability(c, r); });
    } else {
        SaveTargetHeaderWith<Jekra_3_STVS_2, Jekra_3_STVS_8, Jekra_3_STVS_100, DeviceColorSaveCheck>(
            n, [this](Jekra_3_STVS_2& c) { Perform_STVS_2(c); }, sendLevel);
    }
}

void JekraDevice3::CheckTargetHeaderSave(int32_t n) {
    Jekra_3_STVS_8 level;
    if (TargetIdGiven) {
        Jekra_3_STVS_80 header;
        const VeltoTargetPropertyAll record =
            FillTargetHeaderSave<Jekra_3_STVS_80, Jekra_3_STVS_8, Jekra_3_STVS_100, DeviceColorSaveCheck>(n, header,
                                                                                                          level);
        StoreJekraTraceability(header, record);
    } else {
        Jekra_3_STVS_2 header;
        FillTargetHeaderSave<Jekra_3_STVS_2, Jekra_3_STVS_8, Jekra_3_STVS_100, DeviceColorSaveCheck>(n, header, level);
    }
}

// ------------------------------------------------------------- reference data
void JekraDevice3::LoadTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) {
    LoadTargetSpecDataWith<Jekra_3_STVG_100>(targetNo, measMode, [this](Jekra_3_STVG_100& c) { Perform_STVG_100(c); });
}
void JekraDevice3::SaveTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) {
    SaveTargetSpecDataWith<Jekra_3_STVS_100>(targetNo, measMode, [this](Jekra_3_STVS_100& c) { Perform_STVS_100(c); });
}
void JekraDevice3::LoadTargetColorData(int32_t n) {
    LoadTargetColorDataWith<Jekra_3_STVG_4>(n, [this](Jekra_3_STVG_4& c) { Perform_STVG_4(c); });
}
void JekraDevice3::SaveTargetColorData(int32_t n) {
    SaveTargetColorDataWith<Jekra_3_STVS_4>(n, [this](Jekra_3_STVS_4& c) { Perform_STVS_4(c); });
}
void JekraDevice3::CheckTargetColorSave(int32_t n) {
    SaveTargetColorDataWith<Jekra_3_STVS_4>(n, [](Jekra_3_STVS_4&) {});
}

// ------------------------------------------------------------------ samples
void JekraDevice3::LoadSampleInfo(int32_t inNum) {
    protocol3_records::LoadSampleInfo<Jekra_3_VALG_15, Jekra_3_VALG_100>(
        *this, inNum, kJekraSampleCount, [this](Jekra_3_VALG_15& c) { Perform_VALG_15(c); },
        [this](Jekra_3_VALG_100& c) { Perform_VALG_100(c); });
}

void JekraDevice3::SaveSampleInfo(int32_t inNum) {
    protocol3_records::SaveSampleInfo<Jekra_3_VALS_15, Jekra_3_VALS_10, Jekra_3_VALS_12, Jekra_3_VALS_100>(
        *this, inNum,
        [this, inNum](Jekra_3_VALS_15& c, const VeltoSamplePropertyAll& r) {
            JekraSamplePropertyAllToVALS15(*this, c, inNum, r, true);
            StoreJekraTraceability(c, r);
        },
        [this, inNum](Jekra_3_VALS_10& c, const VeltoSamplePropertyAll& r) {
            JekraSamplePropertyAllToVALS10V3(*this, c, inNum, r, false);
        },
        [this, inNum](Jekra_3_VALS_100& c, const VeltoSamplePropertyAll& r) {
            JekraSampleCacheToVALS100(*this, c, inNum, r);
        },
        [this](Jekra_3_VALS_15& c) { Perform_VALS_15(c); }, [this](Jekra_3_VALS_10& c) { Perform_VALS_10(c); },
        [this](Jekra_3_VALS_12& c) { Perform_VALS_12(c); }, [this](Jekra_3_VALS_100& c) { Perform_VALS_100(c); });
}

// ------------------------------------------------------------- custom index
void JekraDevice3::LoadCustomIndex(int32_t* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    Jekra_3_CDPG_0 command;
    Perform_CDPG_0(command);
    lodrix_custom::ReadSlots(command, JekraIndexItemTable(), out);
}

void JekraDevice3::SaveCustomIndex(const int32_t* list) {
    Jekra_3_CDPS_0 command;
    lodrix_custom::FillSlots(command, JekraIndexItemTable(), list);
    Perform_CDPS_0(command);
}
