// HalvoDevice2: tolerances and parametric factors of the loaded target and
// of the instrument's defaults on the host cache, and their transfers to
// and from the instrument in the protocol-2 tables (target table STV 200,
// default factors LMT 101, default table LMT 102).  The checks and
// conversions are HalvoDevice's (HalvoDeviceTargetSupport.h) over the
// protocol-2 item layout, kHalvo2ToleranceItems.
#include "Instrument/Halvo/HalvoDevice2.h"

#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Instrument/Halvo/HalvoTargetTransfers.h"
#include "Logging/Logger.h"

using namespace halvo_targets;

namespace {

constexpr const char* kUnit = "Instrument/HalvoDevice2";
#define HALVO2_TOLERANCE_LOG(function, ...) LogPrint("SDK", LOG_DEBUG, kUnit, __LINE__, (function), __VA_ARGS__)

// The default factors: one list, CMC, DE94, DE00 from field 0.
void CheckDefaultFactors101(int32_t id, std::vector<float> factors) {
    Halvo_2_LMTS_101 scratch;
    if (id == 0)
        scratch.SetParamArray0_0p01To9p99(std::move(factors));
    else if (id == 1)
        scratch.SetParamArray1_0p01To9p99(std::move(factors));
    else
        scratch.SetParamArray2_0p01To9p99(std::move(factors));
}

}  // namespace

void HalvoToleranceItemToSTVS200(int32_t inObsIll, int32_t inId, const VeltoTolerance& tolerance) {
    Halvo_2_STVS_200 scratch;
    FillToleranceItem(scratch, kHalvo2TargetTable, inObsIll, inId, tolerance);
}

void HalvoToleranceItemToLMTS102(int32_t inObsIll, int32_t inId, const VeltoTolerance& tolerance) {
    Halvo_2_LMTS_102 scratch;
    FillToleranceItem(scratch, kHalvo2DefaultTable, inObsIll, inId, tolerance);
}

// ------------------------------------------------------- the loaded target

void HalvoDevice2::SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                         const VeltoTolerance* inTolerance) {
    HALVO2_TOLERANCE_LOG("HalvoDevice2::SetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    StoreTolerance(HalvoCache.Tolerance, kHalvo2ToleranceItems, inType, inObsIll, inId, inTolerance,
                   HalvoToleranceItemToSTVS200);
}

void HalvoDevice2::GetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                         VeltoTolerance* outTolerance) {
    HALVO2_TOLERANCE_LOG("HalvoDevice2::GetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    ReadTolerance(HalvoCache.Tolerance, kHalvo2ToleranceItems, inType, VELTO_ERROR_INVALID_ARGUMENT, inObsIll, inId,
                  outTolerance);
}

void HalvoDevice2::SetParametricForTarget(int32_t inType, int32_t inId, const VeltoParametric* inParametric) {
    HALVO2_TOLERANCE_LOG("HalvoDevice2::SetParametricForTarget", "id=%d", inId);
    StoreParametric(HalvoCache.Parametric, inType, VELTO_ERROR_INVALID_ARGUMENT, inId, inParametric,
                    CheckTargetFactors<Halvo_2_STVS_101>);
}

void HalvoDevice2::GetParametricForTarget(int32_t inType, int32_t inId, VeltoParametric* outParametric) {
    HALVO2_TOLERANCE_LOG("HalvoDevice2::GetParametricForTarget", "id=%d", inId);
    ReadParametric(HalvoCache.Parametric, inType, VELTO_ERROR_INVALID_ARGUMENT, inId, outParametric);
}

// ------------------------------------------------------------- the defaults

void HalvoDevice2::SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) {
    HALVO2_TOLERANCE_LOG("HalvoDevice2::SetTolerance", "obs=%d, id=%d", inObsIll, inId);
    StoreTolerance(HalvoCache.DefaultTolerance, kHalvo2ToleranceItems, inType, inObsIll, inId, inTolerance,
                   HalvoToleranceItemToLMTS102);
}

void HalvoDevice2::GetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance) {
    ReadTolerance(HalvoCache.DefaultTolerance, kHalvo2ToleranceItems, inType, VELTO_ERROR_INVALID_ARGUMENT, inObsIll,
                  inId, outTolerance);
}

void HalvoDevice2::SetParametric(int32_t inType, int32_t inId, const VeltoParametric* inParametric) {
    StoreParametric(HalvoCache.DefaultParametric, inType, VELTO_ERROR_INVALID_ARGUMENT, inId, inParametric,
                    CheckDefaultFactors101);
}

void HalvoDevice2::GetParametric(int32_t inType, int32_t inId, VeltoParametric* outParametric) {
    ReadParametric(HalvoCache.DefaultParametric, inType, VELTO_ERROR_INVALID_ARGUMENT, inId, outParametric);
}

void HalvoDevice2::LoadDefaultInfo() {
    LoadDefaultParametric101();
    LoadDefaultTolerance102();
}

void HalvoDevice2::SaveDefaultInfo() {
    // Both commands are filled and checked before the first is sent.
    Halvo_2_LMTS_101 parametric;
    Halvo_2_LMTS_102 tolerance;
    FillDefaultParametric101(parametric);
    FillDefaultTolerance102(tolerance);
    SaveDefaultParametric101();
    SaveDefaultTolerance102();
}

// ------------------------------------------------------------------ hooks

void HalvoDevice2::LoadTargetTolerance(int32_t n) { LoadTargetTolerance200(n); }
void HalvoDevice2::SaveTargetTolerance(int32_t n) { SaveTargetTolerance200(n); }
void HalvoDevice2::LoadDefaultParametric() { LoadDefaultParametric101(); }
void HalvoDevice2::SaveDefaultParametric() { SaveDefaultParametric101(); }
void HalvoDevice2::LoadDefaultTolerance() { LoadDefaultTolerance102(); }
void HalvoDevice2::SaveDefaultTolerance() { SaveDefaultTolerance102(); }

void HalvoDevice2::CheckDefaultToleranceItem(int32_t inObsIll, int32_t inId, const VeltoTolerance& tolerance) {
    HalvoToleranceItemToLMTS102(inObsIll, inId, tolerance);
}

// -------------------------------------------------------------- transfers

void HalvoDevice2::LoadTargetTolerance200(int32_t n) {
    LoadTargetToleranceTable<Halvo_2_STVG_200>(n, HalvoCache, [this](Halvo_2_STVG_200& c) { Perform_STVG_200(c); });
}

void HalvoDevice2::FillTargetTolerance200(int32_t n, Halvo_2_STVS_200& command) const {
    // A cache that lacks an item (neither loaded nor cleared) is refused
    // before the target number is looked at.
    FillTargetToleranceTable(command, n, HalvoCache);
}

void HalvoDevice2::SaveTargetTolerance200(int32_t n) {
    Halvo_2_STVS_200 command;
    FillTargetTolerance200(n, command);
    Perform_STVS_200(command);
}

void HalvoDevice2::LoadDefaultParametric101() {
    Halvo_2_LMTG_101 command;
    Perform_LMTG_101(command);
    StoreReplyFactors(command, HalvoCache.DefaultParametric);
}

bool HalvoDevice2::FillDefaultParametric101(Halvo_2_LMTS_101& command) const {
    const ParametricSet& cached = HalvoCache.DefaultParametric;
    if (cached.count(0) == 0 && cached.count(1) == 0 && cached.count(2) == 0) return false;
    auto [cmc, de94, de00] = CachedFactorLists(cached);
    command.SetParamArray0_0p01To9p99(std::move(cmc));
    command.SetParamArray1_0p01To9p99(std::move(de94));
    command.SetParamArray2_0p01To9p99(std::move(de00));
    return true;
}

void HalvoDevice2::SaveDefaultParametric101() {
    Halvo_2_LMTS_101 command;
    if (FillDefaultParametric101(command)) Perform_LMTS_101(command);
}

void HalvoDevice2::LoadDefaultTolerance102() {
    Halvo_2_LMTG_102 command;
    Perform_LMTG_102(command);
    StoreToleranceTable(command, kHalvo2DefaultTable, HalvoCache.DefaultTolerance);
}

bool HalvoDevice2::FillDefaultTolerance102(Halvo_2_LMTS_102& command) const {
    // Every entry the cache holds was written by a Set or a load, so a
    // complete pair of maps always counts as changed and is sent whole.
    const ToleranceMap(&maps)[2] = HalvoCache.DefaultTolerance;
    if (maps[0].empty() && maps[1].empty()) return false;
    FillToleranceTable(command, kHalvo2DefaultTable, maps);
    return true;
}

void HalvoDevice2::SaveDefaultTolerance102() {
    Halvo_2_LMTS_102 command;
    if (FillDefaultTolerance102(command)) Perform_LMTS_102(command);
}
