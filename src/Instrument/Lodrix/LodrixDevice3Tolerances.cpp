// LodrixDevice3 tolerances: the Set operations over the 122 classic items,
// the 112 pair and the 122 extra items, and the transfers between the cache
// and the instrument.  A tolerance table moves as LMT/STV 122 of data type 0
// and 1 (the classic items, then the extra items of the same commands)
// followed by the 112 pair (WIG, TintG).  Saves fill every command before
// the first one is sent; loads store into the cache only after every reply
// has arrived.
#include <array>
#include <cstdint>

#include "Errors/VeltoException.h"
#include "Instrument/DeviceHelpers.h"
#include "Instrument/Lodrix/LodrixDevice3.h"
#include "Instrument/Tolerance112Pair.h"

namespace {

constexpr const char* kLodrix3Unit = "Instrument/LodrixDevice3";
#define LODRIX3_LOG(level, function, ...) LogPrint("SDK", (level), kLodrix3Unit, __LINE__, (function), __VA_ARGS__)

constexpr std::uint16_t kDataTypes = 2;

// The item checks of the Set operations, in their order: the 122 classic
// items, the 112 pair, the 122 extra items, each on a scratch command.
constexpr ToleranceItemCheck kTargetItemChecks[] = {
    ToleranceItemToScratch<Lodrix_3_STVS_122, k122TargetClassicWithoutGU>,
    LodrixToleranceItemToSTVS112V3,
    ToleranceItemToScratch<Lodrix_3_STVS_122, k122TargetExtraWithoutGU>,
};
constexpr ToleranceItemCheck kDefaultItemChecks[] = {
    ToleranceItemToScratch<Lodrix_3_LMTS_122, k122DefaultClassicWithoutGU>,
    LodrixToleranceItemToLMTS112V3,
    ToleranceItemToScratch<Lodrix_3_LMTS_122, k122DefaultExtraWithoutGU>,
};

template <class Command> void SetDataTypes(std::array<Command, 2>& commands) {
    for (std::uint16_t d = 0; d < kDataTypes; ++d) commands[d].DataType->value = d;
}

}  // namespace

// ------------------------------------------------------------------ Set
void LodrixDevice3::SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                          const VeltoTolerance* inTolerance) {
    LODRIX3_LOG(LOG_DEBUG, "LodrixDevice3::SetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    StoreToleranceItem(NerroCache.Tolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kTargetItemChecks);
}

void LodrixDevice3::SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) {
    LODRIX3_LOG(LOG_DEBUG, "LodrixDevice3::SetTolerance", "obs=%d, id=%d", inObsIll, inId);
    StoreToleranceItem(NerroCache.DefaultTolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kDefaultItemChecks);
}

// ----------------------------------------------------------- fill steps
// Completeness of the four maps (-9953), the target number (-9992), then
// the values (-9992); nothing sent.
void LodrixDevice3::FillLodrix3TargetToleranceSave(std::uint16_t targetNo, TargetToleranceSave& save) const {
    NerroToleranceMap set0 = NerroCache.Tolerance[0];
    NerroToleranceMap set1 = NerroCache.Tolerance[1];
    CheckToleranceMapsComplete(set0, set1);
    tolerance112::SetHeaders(save.table, targetNo);
    for (std::uint16_t d = 0; d < kDataTypes; ++d) {
        ToleranceMapsToSTVS122(save.table[d], set0[d], set1[d]);
        ToleranceMapsToSTVS122Extra(save.table[d], set0[d], set1[d]);
    }
    tolerance112::FillTargetSave(NerroCache, targetNo, save.whiteness);
}

// False, with nothing checked, while all four default maps are empty.
bool LodrixDevice3::FillLodrix3DefaultToleranceSave(DefaultToleranceSave& save) {
    NerroToleranceMap set0 = NerroCache.DefaultTolerance[0];
    NerroToleranceMap set1 = NerroCache.DefaultTolerance[1];
    if (set0[0].empty() && set1[0].empty() && set0[1].empty() && set1[1].empty()) return false;
    CheckToleranceMapsComplete(set0, set1);
    SetDataTypes(save.table);
    for (std::uint16_t d = 0; d < kDataTypes; ++d) {
        ToleranceMapsToLMTS122(save.table[d], set0[d], set1[d]);
        ToleranceMapsToLMTS122Extra(save.table[d], set0[d], set1[d]);
    }
    tolerance112::FillDefaultSave(NerroCache, save.whiteness);
    return true;
}

void LodrixDevice3::CheckTargetToleranceSave(std::uint16_t targetNo) const {
    TargetToleranceSave save;
    FillLodrix3TargetToleranceSave(targetNo, save);
}

void LodrixDevice3::CheckDefaultToleranceSave() {
    DefaultToleranceSave save;
    FillLodrix3DefaultToleranceSave(save);
}

// ------------------------------------------------------------ transfers
// An instrument answering ER2 0x80000000 to any of the four target reads
// holds no such target (-9991); the maps stay as they were.
void LodrixDevice3::LoadTargetToleranceEx(std::uint16_t targetNo) {
    std::array<Lodrix_3_STVG_122, 2> table;
    tolerance112::SetHeaders(table, targetNo);
    for (auto& c : table) WithNoRecordAsNoData(c, [&] { Perform_STVG_122(c); });
    tolerance112::Pair<Lodrix_3_STVG_112> whiteness;
    tolerance112::ReadTargetPair<Lodrix_3_STVG_112>(
        targetNo, whiteness, [this](Lodrix_3_STVG_112& c) { WithNoRecordAsNoData(c, [&] { Perform_STVG_112(c); }); });
    auto& maps = NerroCache.Tolerance;
    for (std::uint16_t d = 0; d < kDataTypes; ++d) {
        STVG122ToToleranceMaps(maps[0][d], maps[1][d], table[d]);
        STVG122ExtraToToleranceMaps(maps[0][d], maps[1][d], table[d]);
    }
    tolerance112::StoreTargetPair(NerroCache, whiteness);
}

void LodrixDevice3::SaveTargetToleranceEx(std::uint16_t targetNo) {
    TargetToleranceSave save;
    FillLodrix3TargetToleranceSave(targetNo, save);
    for (auto& c : save.table) Perform_STVS_122(c);
    tolerance112::SendPair<Lodrix_3_STVS_112>(save.whiteness, [this](Lodrix_3_STVS_112& c) { Perform_STVS_112(c); });
}

void LodrixDevice3::LoadDefaultToleranceEx() {
    std::array<Lodrix_3_LMTG_122, 2> table;
    SetDataTypes(table);
    for (auto& c : table) Perform_LMTG_122(c);
    auto& maps = NerroCache.DefaultTolerance;
    for (std::uint16_t d = 0; d < kDataTypes; ++d) {
        LMTG122ToToleranceMaps(maps[0][d], maps[1][d], table[d]);
        LMTG122ExtraToToleranceMaps(maps[0][d], maps[1][d], table[d]);
    }
    tolerance112::Pair<Lodrix_3_LMTG_112> whiteness;
    tolerance112::ReadDefaultPair<Lodrix_3_LMTG_112>(whiteness, [this](Lodrix_3_LMTG_112& c) { Perform_LMTG_112(c); });
    tolerance112::StoreDefaultPair(NerroCache, whiteness);
}

void LodrixDevice3::SaveDefaultToleranceEx() {
    DefaultToleranceSave save;
    if (!FillLodrix3DefaultToleranceSave(save)) return;  // nothing to save: nothing is sent
    for (auto& c : save.table) Perform_LMTS_122(c);
    tolerance112::SendPair<Lodrix_3_LMTS_112>(save.whiteness, [this](Lodrix_3_LMTS_112& c) { Perform_LMTS_112(c); });
}
