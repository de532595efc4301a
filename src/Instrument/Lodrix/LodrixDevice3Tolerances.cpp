// LodrixDevice3 tolerances: the Set operations over the 122 classic items,
// the 112 pair and the 122 extra items, and the transfers between the cache
// and the instrument.  A tolerance table moves as LMT/STV 122 of data type 0
// and 1 (the classic items, then the extra items of the same commands)
// followed by the 112 pair (WIG, TintG).  Saves fill every command before
// the first one is sent; loads store into the cache only after every reply
// has arrived.
#include <array>
#include <cstdint>

#include "Base/KeptForever.h"
#include "Errors/VeltoException.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Lodrix/LodrixDevice3.h"
#include "Instrument/Nerro/Protocol3Tolerances.h"
#include "Instrument/Tolerances/Tolerance112Pair.h"

namespace {

constexpr const char* kLodrix3Unit = "Instrument/LodrixDevice3";
#define LODRIX3_LOG(level, function, ...) LogPrint("SDK", (level), kLodrix3Unit, __LINE__, (function), __VA_ARGS__)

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
    protocol3::Fill122TargetSave(save.table, targetNo, set0, set1);
    tolerance112::FillTargetSave(NerroCache, targetNo, save.whiteness);
}

// False, with nothing checked, while all four default maps are empty.
bool LodrixDevice3::FillLodrix3DefaultToleranceSave(DefaultToleranceSave& save) {
    NerroToleranceMap set0 = NerroCache.DefaultTolerance[0];
    NerroToleranceMap set1 = NerroCache.DefaultTolerance[1];
    if (set0[0].empty() && set1[0].empty() && set0[1].empty() && set1[1].empty()) return false;
    CheckToleranceMapsComplete(set0, set1);
    protocol3::Fill122DefaultSave(save.table, set0, set1);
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
    protocol3::Read122Target(table, targetNo, [this](Lodrix_3_STVG_122& c) { Perform_STVG_122(c); });
    tolerance112::Pair<Lodrix_3_STVG_112> whiteness;
    tolerance112::ReadTargetPair<Lodrix_3_STVG_112>(
        targetNo, whiteness, [this](Lodrix_3_STVG_112& c) { WithNoRecordAsNoData(c, [&] { Perform_STVG_112(c); }); });
    protocol3::Store122Target(NerroCache.Tolerance, table);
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
    protocol3::Read122Default(table, [this](Lodrix_3_LMTG_122& c) { Perform_LMTG_122(c); });
    tolerance112::Pair<Lodrix_3_LMTG_112> whiteness;
    tolerance112::ReadDefaultPair<Lodrix_3_LMTG_112>(whiteness, [this](Lodrix_3_LMTG_112& c) { Perform_LMTG_112(c); });
    // The cache is written only once all four replies are in.
    protocol3::Store122Default(NerroCache.DefaultTolerance, table);
    tolerance112::StoreDefaultPair(NerroCache, whiteness);
}

void LodrixDevice3::SaveDefaultToleranceEx() {
    DefaultToleranceSave save;
    if (!FillLodrix3DefaultToleranceSave(save)) return;  // nothing to save: nothing is sent
    for (auto& c : save.table) Perform_LMTS_122(c);
    tolerance112::SendPair<Lodrix_3_LMTS_112>(save.whiteness, [this](Lodrix_3_LMTS_112& c) { Perform_LMTS_112(c); });
}

// ----------------------------------------------------- selected items
const SelectedItemTable& ToleranceItemCodeTable() {
    // id, code: the item's number in the instrument's list; -1 an empty place.
    static const auto& table = KeptForever(SelectedItemTable{
        {-1, 0},   {-2, 1},   {-3, 2},   {-4, 3},   {-5, 4},   {-6, 5},   {-7, 6},   {-8, 7},   {-9, 8},
        {-10, 9},  {-11, 10}, {-12, 11}, {-13, 12}, {-14, 20}, {-15, 21}, {-16, 22}, {-17, 23}, {-18, 24},
        {-19, 25}, {-21, 18}, {-22, 13}, {-23, 14}, {-24, 15}, {-25, 16}, {-26, 17}, {-30, 32}, {-37, 26},
        {-38, 27}, {-39, 28}, {-40, 29}, {-41, 30}, {-42, 31}, {-43, 33}, {-44, 34}, {-45, 35}, {-46, 36},
        {-47, 37}, {-48, 38}, {-49, 39}, {-50, 40}, {-51, 41}, {-52, 42}, {0, -1},
    });
    return table;
}

void LodrixDevice3::SetSelectedTolerance(const VeltoSelectedToleranceList* inList) {
    LODRIX3_LOG(LOG_DEBUG, "LodrixDevice3::SetSelectedTolerance", "inList=%p", static_cast<const void*>(inList));
    protocol3::StoreSelection(*this, NerroCache.DefaultSelectedTolerance, inList);
}

void LodrixDevice3::SetSelectedToleranceForTarget(const VeltoSelectedToleranceList* inList) {
    LODRIX3_LOG(LOG_DEBUG, "LodrixDevice3::SetSelectedToleranceForTarget", "inList=%p",
                static_cast<const void*>(inList));
    protocol3::StoreSelection(*this, NerroCache.SelectedTolerance, inList);
}

// A copy of the stored ids in the instrument's order (descending, zeros
// last); the stored selection keeps its own order.
void LodrixDevice3::GetSelectedTolerance(VeltoSelectedToleranceList* outList) {
    LODRIX3_LOG(LOG_DEBUG, "LodrixDevice3::GetSelectedTolerance", "outList=%p", static_cast<void*>(outList));
    protocol3::ReadSelection(*this, NerroCache.DefaultSelectedTolerance, outList);
}

void LodrixDevice3::GetSelectedToleranceForTarget(VeltoSelectedToleranceList* outList) {
    LODRIX3_LOG(LOG_DEBUG, "LodrixDevice3::GetSelectedToleranceForTarget", "outList=%p", static_cast<void*>(outList));
    protocol3::ReadSelection(*this, NerroCache.SelectedTolerance, outList);
}

// Codes first (-9953 for an id without a row), then the target number
// (1..1100, -9992), then the fourteen codes (-1..100, -9992).
void LodrixDevice3::FillTargetIndexNo(std::uint16_t targetNo, Lodrix_3_STVS_106& command) const {
    protocol3::FillTargetIndexNo(ToleranceItemCodeTable(), NerroCache.SelectedTolerance, targetNo, command);
}

void LodrixDevice3::FillDefaultIndexNo(Lodrix_3_LMTS_106& command) const {
    protocol3::FillDefaultIndexNo(ToleranceItemCodeTable(), NerroCache.DefaultSelectedTolerance, command);
}

void LodrixDevice3::LoadTargetIndexNo(std::uint16_t targetNo) {
    protocol3::LoadTargetIndexNo<Lodrix_3_STVG_106>(ToleranceItemCodeTable(), targetNo, NerroCache.SelectedTolerance,
                                                    [this](Lodrix_3_STVG_106& c) { Perform_STVG_106(c); });
}

void LodrixDevice3::SaveTargetIndexNo(std::uint16_t targetNo) {
    protocol3::SaveTargetIndexNo<Lodrix_3_STVS_106>(*this, targetNo);
}

void LodrixDevice3::LoadDefaultIndexNo() {
    protocol3::LoadDefaultIndexNo<Lodrix_3_LMTG_106>(*this, ToleranceItemCodeTable(), NerroCache.DefaultSelectedTolerance);
}

void LodrixDevice3::SaveDefaultIndexNo() {
    protocol3::SaveDefaultIndexNo<Lodrix_3_LMTS_106>(*this);
}

// ---------------------------------------------------- target factors
void LodrixDevice3::LoadTargetParametricEx(std::uint16_t targetNo) {
    LoadTargetParametricWith<Lodrix_3_STVG_101>(targetNo, [this](Lodrix_3_STVG_101& c) { Perform_STVG_101(c); });
}

void LodrixDevice3::SaveTargetParametricEx(std::uint16_t targetNo) {
    std::array<Lodrix_3_STVS_101, 2> commands;
    FillTargetParametricSaveOf(targetNo, commands);
    for (auto& c : commands) Perform_STVS_101(c);
}

// ---------------------------------------------------- whole records
// LoadTargetInfo empties the host-side target when any of its steps fails.
void LodrixDevice3::CheckTargetInfoSave(int32_t inNum) {
    protocol3::CheckTargetInfoSave<Lodrix_3_STVS_101, Lodrix_3_STVS_106>(*this, inNum);
}

void LodrixDevice3::CheckDefaultInfoSave() { protocol3::CheckDefaultInfoSave<Lodrix_3_LMTS_106>(*this); }

void LodrixDevice3::LoadTargetInfo(int32_t inNum) {
    LODRIX3_LOG(LOG_DEBUG, "LodrixDevice3::LoadTargetInfo", "num=%d.", inNum);
    protocol3::LoadTargetInfo(*this, inNum);
}

void LodrixDevice3::SaveTargetInfo(int32_t inNum) {
    LODRIX3_LOG(LOG_DEBUG, "LodrixDevice3::SaveTargetInfo", "num=%d.", inNum);
    protocol3::SaveTargetInfo(*this, inNum);
}

void LodrixDevice3::LoadDefaultInfo() { protocol3::LoadDefaultInfo(*this); }

void LodrixDevice3::SaveDefaultInfo() { protocol3::SaveDefaultInfo(*this); }
