// NerroDevice2 tolerances: the Set operations over both tables and the
// transfers as NerroDevice's classic step followed by the 112 pair.
#include "Errors/VeltoException.h"
#include "Instrument/Nerro/NerroDevice2.h"
#include "Instrument/Tolerance112Pair.h"

namespace {

// The item checks of the Set operations, in their order: the 102 table on
// a scratch protocol-2 command, then the 112 table.
constexpr ToleranceItemCheck kTargetItemChecks[] = {ToleranceItemToScratch<Nerro_2_STVS_102, kNerro1TargetTable>,
                                                    Nerro2ToleranceItemToSTVS112};
constexpr ToleranceItemCheck kDefaultItemChecks[] = {ToleranceItemToScratch<Nerro_2_LMTS_102, kNerro1DefaultTable>,
                                                     Nerro2ToleranceItemToLMTS112};

}  // namespace

NERRO2_TOLERANCE_SENDERS(NERRO2_DEFINE_SENDER)

// ------------------------------------------------------------------ Set
void NerroDevice2::SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                         const VeltoTolerance* inTolerance) {
    NERRO2_LOG(LOG_DEBUG, "NerroDevice2::SetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    StoreToleranceItem(NerroCache.Tolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kTargetItemChecks);
}

void NerroDevice2::SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) {
    NERRO2_LOG(LOG_DEBUG, "NerroDevice2::SetTolerance", "obs=%d, id=%d", inObsIll, inId);
    StoreToleranceItem(NerroCache.DefaultTolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kDefaultItemChecks);
}

// -------------------------------------------------------------- checks
void NerroDevice2::CheckTargetInfoSave(int32_t inNum) {
    NerroDevice::CheckTargetInfoSave(inNum);  // the number is checked on its full value there
    tolerance112::Pair<Nerro_2_STVS_112> pair;
    tolerance112::FillTargetSave(NerroCache, static_cast<std::uint16_t>(inNum), pair);
}

void NerroDevice2::CheckDefaultInfoSave() {
    NerroDevice::CheckDefaultInfoSave();
    tolerance112::Pair<Nerro_2_LMTS_112> pair;
    if (HasDefaultToleranceToSave()) tolerance112::FillDefaultSave(NerroCache, pair);
}

// ----------------------------------------------------------- transfers
void NerroDevice2::LoadTargetToleranceEx(std::uint16_t targetNo) {
    NerroDevice::LoadTargetToleranceEx(targetNo);
    tolerance112::Pair<Nerro_2_STVG_112> pair;
    tolerance112::ReadTargetPair<Nerro_2_STVG_112>(targetNo, pair, [this](Nerro_2_STVG_112& c) { Perform_STVG_112(c); });
    tolerance112::StoreTargetPair(NerroCache, pair);
}

void NerroDevice2::SaveTargetToleranceEx(std::uint16_t targetNo) {
    tolerance112::Pair<Nerro_2_STVS_112> pair;
    tolerance112::FillTargetSave(NerroCache, targetNo, pair);
    NerroDevice::SaveTargetToleranceEx(targetNo);
    tolerance112::SendPair<Nerro_2_STVS_112>(pair, [this](Nerro_2_STVS_112& c) { Perform_STVS_112(c); });
}

void NerroDevice2::LoadDefaultToleranceEx() {
    NerroDevice::LoadDefaultToleranceEx();
    tolerance112::Pair<Nerro_2_LMTG_112> pair;
    tolerance112::ReadDefaultPair<Nerro_2_LMTG_112>(pair, [this](Nerro_2_LMTG_112& c) { Perform_LMTG_112(c); });
    tolerance112::StoreDefaultPair(NerroCache, pair);
}

void NerroDevice2::SaveDefaultToleranceEx() {
    if (!HasDefaultToleranceToSave()) return;  // nothing to save: neither table is sent
    tolerance112::Pair<Nerro_2_LMTS_112> pair;
    tolerance112::FillDefaultSave(NerroCache, pair);
    NerroDevice::SaveDefaultToleranceEx();
    tolerance112::SendPair<Nerro_2_LMTS_112>(pair, [this](Nerro_2_LMTS_112& c) { Perform_LMTS_112(c); });
}
