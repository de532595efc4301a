// LodrixDevice2 tolerances: the Set operations over the 102 and the 112
// item checks, the transfers as LodrixDevice's 102 tables followed by the
// 112 pair, and the whiteness and tint item checks of versions 2 and 3.
#include "Errors/VeltoException.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Lodrix/LodrixDevice2.h"
#include "Instrument/Tolerances/Tolerance112Pair.h"
#include "Sensor/Lodrix/Lodrix3Tolerances.h"

// ----------------------------------------------- the 112 item checks
VELTO_DEFINE_TOLERANCE_BINDINGS(VELTO_LODRIX_112_ITEM_CHECKS)

namespace {

// The item checks of the Set operations, in their order: the 102 table on a
// scratch protocol-2 command, then the default 112 check (which serves the
// target items too: both 112 tables carry the same items and ranges).
constexpr ToleranceItemCheck kTargetItemChecks[] = {ToleranceItemToScratch<Lodrix_2_STVS_102, k102TargetTableWithoutGU>,
                                                    LodrixToleranceItemToLMTS112};
constexpr ToleranceItemCheck kDefaultItemChecks[] = {ToleranceItemToScratch<Lodrix_2_LMTS_102, k102DefaultTableWithoutGU>,
                                                     LodrixToleranceItemToLMTS112};

}  // namespace

LODRIX2_TOLERANCE_SENDERS(LODRIX2_DEFINE_SENDER)

// ------------------------------------------------------------------ Set
void LodrixDevice2::SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                          const VeltoTolerance* inTolerance) {
    LODRIX_LOG(LOG_DEBUG, "LodrixDevice2::SetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    StoreToleranceItem(NerroCache.Tolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kTargetItemChecks);
}

void LodrixDevice2::SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) {
    LODRIX_LOG(LOG_DEBUG, "LodrixDevice2::SetTolerance", "obs=%d, id=%d", inObsIll, inId);
    StoreToleranceItem(NerroCache.DefaultTolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kDefaultItemChecks);
}

// --------------------------------------------------------------- checks
void LodrixDevice2::CheckTargetToleranceSave(std::uint16_t targetNo) const {
    LodrixDevice::CheckTargetToleranceSave(targetNo);
    tolerance112::Pair<Lodrix_2_STVS_112> pair;
    tolerance112::FillTargetSave(NerroCache, targetNo, pair);
}

void LodrixDevice2::CheckDefaultToleranceSave() {
    Lodrix102DefaultPair classic;
    if (!FillLodrixDefaultToleranceSave(classic)) return;
    tolerance112::Pair<Lodrix_2_LMTS_112> pair;
    tolerance112::FillDefaultSave(NerroCache, pair);
}

// ------------------------------------------------------------ transfers
void LodrixDevice2::LoadTargetToleranceEx(std::uint16_t targetNo) {
    LodrixDevice::LoadTargetToleranceEx(targetNo);
    tolerance112::Pair<Lodrix_2_STVG_112> pair;
    tolerance112::ReadTargetPair<Lodrix_2_STVG_112>(
        targetNo, pair, [this](Lodrix_2_STVG_112& c) { WithNoRecordAsNoData(c, [&] { Perform_STVG_112(c); }); });
    tolerance112::StoreTargetPair(NerroCache, pair);
}

void LodrixDevice2::SaveTargetToleranceEx(std::uint16_t targetNo) {
    Lodrix102TargetPair classic;
    FillLodrixTargetToleranceSave(targetNo, classic);
    tolerance112::Pair<Lodrix_2_STVS_112> pair;
    tolerance112::FillTargetSave(NerroCache, targetNo, pair);
    for (auto& c : classic) Perform_STVS_102(c);
    tolerance112::SendPair<Lodrix_2_STVS_112>(pair, [this](Lodrix_2_STVS_112& c) { Perform_STVS_112(c); });
}

void LodrixDevice2::LoadDefaultToleranceEx() {
    LodrixDevice::LoadDefaultToleranceEx();
    tolerance112::Pair<Lodrix_2_LMTG_112> pair;
    tolerance112::ReadDefaultPair<Lodrix_2_LMTG_112>(pair, [this](Lodrix_2_LMTG_112& c) { Perform_LMTG_112(c); });
    tolerance112::StoreDefaultPair(NerroCache, pair);
}

void LodrixDevice2::SaveDefaultToleranceEx() {
    Lodrix102DefaultPair classic;
    if (!FillLodrixDefaultToleranceSave(classic)) return;  // nothing to save: neither table is sent
    tolerance112::Pair<Lodrix_2_LMTS_112> pair;
    tolerance112::FillDefaultSave(NerroCache, pair);
    for (auto& c : classic) Perform_LMTS_102(c);
    tolerance112::SendPair<Lodrix_2_LMTS_112>(pair, [this](Lodrix_2_LMTS_112& c) { Perform_LMTS_112(c); });
}
