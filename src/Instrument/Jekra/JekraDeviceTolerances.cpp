// JekraDevice tolerances: the single-item checks of the Jekra tables, the
// item Set of the current target and the 102 table transfers over the
// Jekra_1_ table classes (the routines are LodrixDevice's).
#include <array>
#include <cstdint>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Jekra/JekraDevice.h"
#include "Instrument/Tolerances/ToleranceTables.h"

// ------------------------------------------------------------ item checks
bool JekraToleranceItemToSTVS102(std::int32_t set, std::int32_t id, const VeltoTolerance& t) {
    ThrowUnsupportedValueIf(!ToleranceItemToScratch<Jekra_1_STVS_102, k102TargetTableWithoutGU>(set, id, t));
    return true;
}
bool JekraToleranceItemToSTVS122(std::int32_t set, std::int32_t id, const VeltoTolerance& t) {
    return ToleranceItemToScratch<Jekra_3_STVS_122, k122TargetClassicWithoutGU>(set, id, t);
}
bool JekraToleranceItemToLMTS122(std::int32_t set, std::int32_t id, const VeltoTolerance& t) {
    return ToleranceItemToScratch<Jekra_3_LMTS_122, k122DefaultClassicWithoutGU>(set, id, t);
}

// ------------------------------------------------------------------ Set
// The checks of StoreToleranceItem, then the item on a scratch STVS_102.
void JekraDevice::SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                        const VeltoTolerance* inTolerance) {
    JEKRA_LOG(LOG_DEBUG, "JekraDevice::SetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    constexpr ToleranceItemCheck kChecks[] = {JekraToleranceItemToSTVS102};
    StoreToleranceItem(NerroCache.Tolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance, kChecks);
}

// ------------------------------------------------------------ transfers
// Data type 0, then 1; a save runs every check (completeness -9953, target
// number and values -9992) before its first command.
void JekraDevice::LoadTargetToleranceEx(std::uint16_t targetNo) {
    LoadTargetToleranceWith<Jekra_1_STVG_102>(targetNo, [this](Jekra_1_STVG_102& c) { Perform_STVG_102(c); });
}

void JekraDevice::SaveTargetToleranceEx(std::uint16_t targetNo) {
    std::array<Jekra_1_STVS_102, 2> commands;
    FillTargetToleranceSaveOf(targetNo, commands);
    for (auto& c : commands) Perform_STVS_102(c);
}

void JekraDevice::LoadDefaultToleranceEx() {
    LoadDefaultToleranceWith<Jekra_1_LMTG_102>([this](Jekra_1_LMTG_102& c) { Perform_LMTG_102(c); });
}

void JekraDevice::SaveDefaultToleranceEx() {
    std::array<Jekra_1_LMTS_102, 2> commands;
    if (!FillDefaultToleranceSaveOf(commands)) return;  // nothing to save
    for (auto& c : commands) Perform_LMTS_102(c);
}

void JekraDevice::CheckTargetToleranceSave(std::uint16_t targetNo) const {
    std::array<Jekra_1_STVS_102, 2> commands;
    FillTargetToleranceSaveOf(targetNo, commands);
}

void JekraDevice::CheckDefaultToleranceSave() {
    std::array<Jekra_1_LMTS_102, 2> commands;
    FillDefaultToleranceSaveOf(commands);
}
