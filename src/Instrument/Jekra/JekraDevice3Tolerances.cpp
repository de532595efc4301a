// JekraDevice3 tolerances: the Set operations over the 122 classic and extra
// items, the selections, the transfers of the 122 tables and of a target's
// factors between the cache and the instrument, and the defaults as a
// whole.  Saves fill every command before the first one is sent; loads
// store into the cache only after every reply has arrived.
#include <array>
#include <cstdint>

#include "Base/KeptForever.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Jekra/JekraDevice3.h"
#include "Instrument/Nerro/Protocol3Tolerances.h"
#include "Instrument/Tolerances/ToleranceTables.h"

namespace {

// The item checks of the Set operations, in their order: the 122 classic
// items, then the 122 extra items, each on a scratch command.
constexpr ToleranceItemCheck kTargetItemChecks[] = {
    JekraToleranceItemToSTVS122,
    ToleranceItemToScratch<Jekra_3_STVS_122, k122TargetExtraWithoutGU>,
};
constexpr ToleranceItemCheck kDefaultItemChecks[] = {
    JekraToleranceItemToLMTS122,
    ToleranceItemToScratch<Jekra_3_LMTS_122, k122DefaultExtraWithoutGU>,
};

// -9953 unless every classic item of its set stands in each map, tested
// set 0 type 0, set 1 type 0, set 0 type 1, set 1 type 1 (the extra items
// may be absent).  Callers pass copies: a missing type is added on lookup.
void CheckClassicItemsComplete(NerroToleranceMap& set0, NerroToleranceMap& set1) {
    for (std::int32_t d = 0; d < 2; ++d) {
        ThrowUnsupportedValueIf(!ToleranceMapHoldsAll(set0[d], JekraToleranceItemsObsIll0));
        ThrowUnsupportedValueIf(!ToleranceMapHoldsAll(set1[d], JekraToleranceItemsObsIll1));
    }
}

}  // namespace

const SelectedItemTable& JekraToleranceIndexNoTable() {
    // id, index number; index -1 an empty place.
    static const auto& table = KeptForever(SelectedItemTable{
        {-1, 0},   {-2, 1},   {-3, 2},   {-4, 3},   {-5, 4},   {-6, 5},   {-7, 6},   {-8, 7},   {-9, 8},
        {-10, 9},  {-11, 10}, {-12, 11}, {-13, 12}, {-22, 13}, {-23, 14}, {-24, 15}, {-25, 16}, {-26, 17},
        {-21, 18}, {-14, 20}, {-15, 21}, {-16, 22}, {-17, 23}, {-18, 24}, {-19, 25}, {-37, 26}, {-38, 27},
        {-39, 28}, {-40, 29}, {-41, 30}, {-42, 31}, {-30, 32}, {-45, 35}, {-46, 36}, {-47, 37}, {-48, 38},
        {-49, 39}, {-50, 40}, {-51, 41}, {-52, 42}, {0, -1},
    });
    return table;
}

// ------------------------------------------------------------ Set / Get
void JekraDevice3::SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                         const VeltoTolerance* inTolerance) {
    JEKRA_LOG(LOG_DEBUG, "JekraDevice3::SetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    StoreToleranceItem(NerroCache.Tolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kTargetItemChecks);
}

void JekraDevice3::GetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                         VeltoTolerance* outTolerance) {
    JEKRA_LOG(LOG_DEBUG, "JekraDevice3::GetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    ReadTargetTolerance(inType, inObsIll, inId, outTolerance);
}

void JekraDevice3::SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) {
    JEKRA_LOG(LOG_DEBUG, "JekraDevice3::SetTolerance", "obs=%d, id=%d", inObsIll, inId);
    StoreToleranceItem(NerroCache.DefaultTolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kDefaultItemChecks);
}

// ----------------------------------------------------------- fill steps
// Completeness of the four maps (-9953), the target number (-9992), then
// the values (-9992); nothing sent.
void JekraDevice3::FillJekra3TargetToleranceSave(std::uint16_t targetNo,
                                                 std::array<Jekra_3_STVS_122, 2>& table) const {
    NerroToleranceMap set0 = NerroCache.Tolerance[0];
    NerroToleranceMap set1 = NerroCache.Tolerance[1];
    CheckClassicItemsComplete(set0, set1);
    protocol3::Fill122TargetSave(table, targetNo, set0, set1);
}

// False, with nothing checked, while all four default maps are empty.
bool JekraDevice3::FillJekra3DefaultToleranceSave(std::array<Jekra_3_LMTS_122, 2>& table) const {
    NerroToleranceMap set0 = NerroCache.DefaultTolerance[0];
    NerroToleranceMap set1 = NerroCache.DefaultTolerance[1];
    if (set0[0].empty() && set1[0].empty() && set0[1].empty() && set1[1].empty()) return false;
    CheckClassicItemsComplete(set0, set1);
    protocol3::Fill122DefaultSave(table, set0, set1);
    return true;
}

void JekraDevice3::CheckTargetToleranceSave(std::uint16_t targetNo) const {
    std::array<Jekra_3_STVS_122, 2> table;
    FillJekra3TargetToleranceSave(targetNo, table);
}

void JekraDevice3::CheckDefaultToleranceSave() {
    std::array<Jekra_3_LMTS_122, 2> table;
    FillJekra3DefaultToleranceSave(table);
}

// ------------------------------------------------------------ transfers
void JekraDevice3::LoadTargetToleranceEx(std::uint16_t targetNo) {
    std::array<Jekra_3_STVG_122, 2> table;
    protocol3::Read122Target(table, targetNo, [this](Jekra_3_STVG_122& c) { Perform_STVG_122(c); });
    protocol3::Store122Target(NerroCache.Tolerance, table);
}

void JekraDevice3::SaveTargetToleranceEx(std::uint16_t targetNo) {
    std::array<Jekra_3_STVS_122, 2> table;
    FillJekra3TargetToleranceSave(targetNo, table);
    for (auto& c : table) Perform_STVS_122(c);
}

void JekraDevice3::LoadDefaultToleranceEx() {
    std::array<Jekra_3_LMTG_122, 2> table;
    protocol3::Read122Default(table, [this](Jekra_3_LMTG_122& c) { Perform_LMTG_122(c); });
    protocol3::Store122Default(NerroCache.DefaultTolerance, table);
}

void JekraDevice3::SaveDefaultToleranceEx() {
    std::array<Jekra_3_LMTS_122, 2> table;
    if (!FillJekra3DefaultToleranceSave(table)) return;  // nothing to save: nothing is sent
    for (auto& c : table) Perform_LMTS_122(c);
}

// ----------------------------------------------------- selected items
void JekraDevice3::SetSelectedTolerance(const VeltoSelectedToleranceList* inList) {
    JEKRA_LOG(LOG_DEBUG, "JekraDevice3::SetSelectedTolerance", "inList=%p", static_cast<const void*>(inList));
    protocol3::StoreSelection(*this, NerroCache.DefaultSelectedTolerance, inList);
}

void JekraDevice3::SetSelectedToleranceForTarget(const VeltoSelectedToleranceList* inList) {
    JEKRA_LOG(LOG_DEBUG, "JekraDevice3::SetSelectedToleranceForTarget", "inList=%p",
              static_cast<const void*>(inList));
    protocol3::StoreSelection(*this, NerroCache.SelectedTolerance, inList);
}

void JekraDevice3::GetSelectedTolerance(VeltoSelectedToleranceList* outList) {
    JEKRA_LOG(LOG_DEBUG, "JekraDevice3::GetSelectedTolerance", "outList=%p", static_cast<void*>(outList));
    protocol3::ReadSelection(*this, NerroCache.DefaultSelectedTolerance, outList);
}

void JekraDevice3::GetSelectedToleranceForTarget(VeltoSelectedToleranceList* outList) {
    JEKRA_LOG(LOG_DEBUG, "JekraDevice3::GetSelectedToleranceForTarget", "outList=%p", static_cast<void*>(outList));
    protocol3::ReadSelection(*this, NerroCache.SelectedTolerance, outList);
}

void JekraDevice3::FillTargetIndexNo(std::uint16_t targetNo, Jekra_3_STVS_106& command) const {
    protocol3::FillTargetIndexNo(JekraToleranceIndexNoTable(), NerroCache.SelectedTolerance, targetNo, command);
}

void JekraDevice3::FillDefaultIndexNo(Jekra_3_LMTS_106& command) const {
    protocol3::FillDefaultIndexNo(JekraToleranceIndexNoTable(), NerroCache.DefaultSelectedTolerance, command);
}

// ---------------------------------------------------- target factors
// An instrument answering ER2 0x80000000 holds no such target: -9991.
void JekraDevice3::LoadTargetParametricEx(std::uint16_t targetNo) {
    LoadTargetParametricWith<Jekra_3_STVG_101>(
        targetNo, [this](Jekra_3_STVG_101& c) { WithNoRecordAsNoData(c, [&] { Perform_STVG_101(c); }); });
}

void JekraDevice3::SaveTargetParametricEx(std::uint16_t targetNo) {
    std::array<Jekra_3_STVS_101, 2> commands;
    FillTargetParametricSaveOf(targetNo, commands);
    for (auto& c : commands) Perform_STVS_101(c);
}

// ------------------------------------------------------------ defaults
void JekraDevice3::CheckDefaultInfoSave() { protocol3::CheckDefaultInfoSave<Jekra_3_LMTS_106>(*this); }
void JekraDevice3::LoadDefaultInfo() { protocol3::LoadDefaultInfo(*this); }
void JekraDevice3::SaveDefaultInfo() { protocol3::SaveDefaultInfo(*this); }

// --------------------------------------------------------- whole targets
void JekraDevice3::CheckTargetInfoSave(int32_t inNum) {
    protocol3::CheckTargetInfoSave<Jekra_3_STVS_101, Jekra_3_STVS_106>(*this, inNum);
}

void JekraDevice3::LoadTargetInfo(int32_t inNum) {
    JEKRA_LOG(LOG_DEBUG, "JekraDevice3::LoadTargetInfo", "num=%d.", inNum);
    protocol3::LoadTargetInfo(*this, inNum);
}

void JekraDevice3::SaveTargetInfo(int32_t inNum) {
    JEKRA_LOG(LOG_DEBUG, "JekraDevice3::SaveTargetInfo", "num=%d.", inNum);
    protocol3::SaveTargetInfo(*this, inNum);
}
