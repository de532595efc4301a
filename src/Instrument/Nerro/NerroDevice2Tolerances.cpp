// NerroDevice2 tolerances: the Set operations over both tables and the
// transfers as NerroDevice's classic step followed by the 112 pair.
#include "Errors/VeltoException.h"
#include "Instrument/Nerro/NerroDevice2.h"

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
    Pair112<Nerro_2_STVS_112> pair;
    FillTarget112Save(static_cast<std::uint16_t>(inNum), pair);
}

void NerroDevice2::CheckDefaultInfoSave() {
    NerroDevice::CheckDefaultInfoSave();
    Pair112<Nerro_2_LMTS_112> pair;
    FillDefault112Save(pair);
}

// ----------------------------------------------------------- transfers
void NerroDevice2::LoadTargetToleranceEx(std::uint16_t targetNo) {
    NerroDevice::LoadTargetToleranceEx(targetNo);
    Pair112<Nerro_2_STVG_112> pair;
    ReadTarget112Pair<Nerro_2_STVG_112>(targetNo, pair, [this](Nerro_2_STVG_112& c) { Perform_STVG_112(c); });
    StoreTarget112Pair(pair);
}

void NerroDevice2::SaveTargetToleranceEx(std::uint16_t targetNo) {
    Pair112<Nerro_2_STVS_112> pair;
    FillTarget112Save(targetNo, pair);
    NerroDevice::SaveTargetToleranceEx(targetNo);
    Send112Pair<Nerro_2_STVS_112>(pair, [this](Nerro_2_STVS_112& c) { Perform_STVS_112(c); });
}

void NerroDevice2::LoadDefaultToleranceEx() {
    NerroDevice::LoadDefaultToleranceEx();
    Pair112<Nerro_2_LMTG_112> pair;
    ReadDefault112Pair<Nerro_2_LMTG_112>(pair, [this](Nerro_2_LMTG_112& c) { Perform_LMTG_112(c); });
    StoreDefault112Pair(pair);
}

void NerroDevice2::SaveDefaultToleranceEx() {
    Pair112<Nerro_2_LMTS_112> pair;
    if (!FillDefault112Save(pair)) return;  // nothing to save: neither table is sent
    NerroDevice::SaveDefaultToleranceEx();
    Send112Pair<Nerro_2_LMTS_112>(pair, [this](Nerro_2_LMTS_112& c) { Perform_LMTS_112(c); });
}
