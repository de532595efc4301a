// DorvoDevice tolerances: the item Set and Get operations on the cache and
// the transfers of the Dorvo 102 tables (two commands each, data type 0
// then 1; a load writes the cache only after both replies, a save runs all
// its checks before its first command).  The routines are LodrixDevice's
// over the Dorvo table rows.
#include <array>
#include <cstdint>

#include "Instrument/Dorvo/DorvoDevice.h"
#include "Instrument/Tolerances/ToleranceTables.h"

// The device unit's DEBUG lines name "Instrument/DorvoDevice".
#define DORVO_LOG(level, function, ...) LogPrint("SDK", (level), kDorvoDeviceUnit, __LINE__, (function), __VA_ARGS__)

VELTO_DEFINE_TOLERANCE_BINDINGS(DORVO_TOLERANCE_TABLES)

namespace {
// The item checks of the Set operations: the Dorvo table on a scratch command.
constexpr ToleranceItemCheck kTargetItemChecks[] = {ToleranceItemToScratch<Dorvo_1_STVS_102, kDorvo102TargetTable>};
constexpr ToleranceItemCheck kDefaultItemChecks[] = {ToleranceItemToScratch<Dorvo_1_LMTS_102, kDorvo102DefaultTable>};
}  // namespace

// ------------------------------------------------------------------ items
void DorvoDevice::SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                        const VeltoTolerance* inTolerance) {
    DORVO_LOG(LOG_DEBUG, "DorvoDevice::SetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    StoreToleranceItem(NerroCache.Tolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kTargetItemChecks);
}

void DorvoDevice::GetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance) {
    DORVO_LOG(LOG_DEBUG, "DorvoDevice::GetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    ReadTargetTolerance(inType, inObsIll, inId, outTolerance);
}

void DorvoDevice::SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) {
    DORVO_LOG(LOG_DEBUG, "DorvoDevice::SetTolerance", "obs=%d, id=%d", inObsIll, inId);
    StoreToleranceItem(NerroCache.DefaultTolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kDefaultItemChecks);
}

// ------------------------------------------------------------ transfers
// A target load answered "ER2" 0x80000000 is -9991 (no such record).
void DorvoDevice::LoadTargetToleranceEx(std::uint16_t targetNo) {
    LoadTargetToleranceWith<Dorvo_1_STVG_102>(
        targetNo, [this](Dorvo_1_STVG_102& c) { Perform_STVG_102(c); }, DorvoSTVG102ToToleranceMaps);
}

void DorvoDevice::SaveTargetToleranceEx(std::uint16_t targetNo) {
    std::array<Dorvo_1_STVS_102, 2> commands;
    FillTargetToleranceSaveOf(targetNo, commands, DorvoToleranceMapsToSTVS102);
    for (auto& c : commands) Perform_STVS_102(c);
}

void DorvoDevice::LoadDefaultToleranceEx() {
    LoadDefaultToleranceWith<Dorvo_1_LMTG_102>([this](Dorvo_1_LMTG_102& c) { Perform_LMTG_102(c); },
                                               DorvoLMTG102ToToleranceMaps);
}

// An empty default cache sends nothing.
void DorvoDevice::SaveDefaultToleranceEx() {
    std::array<Dorvo_1_LMTS_102, 2> commands;
    if (!FillDefaultToleranceSaveOf(commands, DorvoToleranceMapsToLMTS102)) return;
    for (auto& c : commands) Perform_LMTS_102(c);
}

void DorvoDevice::CheckTargetToleranceSave(std::uint16_t targetNo) const {
    std::array<Dorvo_1_STVS_102, 2> commands;
    FillTargetToleranceSaveOf(targetNo, commands, DorvoToleranceMapsToSTVS102);
}

void DorvoDevice::CheckDefaultToleranceSave() {
    std::array<Dorvo_1_LMTS_102, 2> commands;
    FillDefaultToleranceSaveOf(commands, DorvoToleranceMapsToLMTS102);
}
