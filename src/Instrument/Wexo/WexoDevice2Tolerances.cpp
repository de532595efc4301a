// WexoDevice2: tolerances of all 18 data types and factors per angle on
// Wexo2Cache, and their transfers: a target's six STVG/STVS_101 and 18
// STVG/STVS_200, the defaults' six LMTG/LMTS_101 and 18 LMTG/LMTS_102.
#include <array>
#include <cstdint>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Tolerances/ToleranceTables.h"
#include "Instrument/Wexo/WexoDevice2.h"

namespace {

// Moves tolerances and parametric factors between Wexo2Cache and the instrument, with one command
// per angle for factors and one per data type for tolerances. Loads address all their commands,
// exchange them, and only then write to the cache. Saves go through a Fill function that checks
// the cached data and completes every command before the first one is sent. The Check functions
// run the same Fill functions without sending, so a check and its save apply the same rules.
constexpr int kAngles = 6;
constexpr std::int32_t kDataTypes = 18;
constexpr std::int32_t kTargetCount = 200;

// MI for both sets; FF, ECM_AUDI, ECMAX_AUDI, EPM_AUDI and EPMAX_AUDI for
// all 18 data types of their set.
constexpr WexoSharedItem kWexo2SharedItems[] = {
    {-21, WexoItemScope::BothSets},     {-29, WexoItemScope::AllDataTypes}, {-32, WexoItemScope::AllDataTypes},
    {-33, WexoItemScope::AllDataTypes}, {-35, WexoItemScope::AllDataTypes}, {-36, WexoItemScope::AllDataTypes},
};

// Data type t's address in a table command: light type t / 6, angle t % 6.
void SetTableAddress(InstrumentCommand& command, std::size_t first, std::int32_t t) {
    // `first` is the index of the light-type parameter: 1 in target commands, where 0 is the
    // target number, and 0 in the default ones. Data type 13 becomes light type 2, angle 1.
    command.SetCheckedScalar(first, t / kAngles, 0, 2);
    command.SetCheckedScalar(first + 1, t % kAngles, 0, 5);
}

// The target commands of target n (1..200 on its full value), each with
// its data type's address.
template <class Command> void SetTargetTables(std::array<Command, kDataTypes>& commands, std::int32_t n) {
    for (std::int32_t t = 0; t < kDataTypes; ++t) {
        // An out-of-range target number throws on the first command, before any exchange.
        commands[t].SetCheckedScalar(0, n, 1, kTargetCount);
        SetTableAddress(commands[t], 1, t);
    }
}

// -9991 unless each map holds every data type (and, with `allItems`, every
// item under it).
void CheckTablesHeld(const WexoToleranceMaps& maps, bool allItems) {
    for (const ToleranceSettingsMap& map : maps)
        for (std::int32_t t = 0; t < kDataTypes; ++t) {
            const auto it = map.find(t);
            // Also catches a set that is wholly empty, as data type 0 is then missing.
            ThrowNoDataIf(it == map.end());
            // Without `allItems` a data type may lack single items; the conversion to a command
            // sends those as zeros.
            if (!allItems) continue;
            for (const ToleranceItem& item : kWexo2ToleranceItems) ThrowNoDataIf(it->second.count(item.id) == 0);
        }
}

}  // namespace

// The values are positional and must follow the member order of WexoToleranceRules. The function
// pointers at the end test records and factors against the commands that carry them, targets first
// and then defaults.
const WexoToleranceRules kWexo2ToleranceRules{
    kWexoDevice2Unit,
    "WexoDevice2",
    0,
    true,
    Wexo2ToleranceOrderOfId,
    kWexo2SharedItems,
    VELTO_ERROR_UNSUPPORTED_VALUE,
    WexoToleranceItemToSTVS200,
    WexoToleranceItemToLMTS102,
    WexoTestTargetFactors<Wexo_2_STVS_101>,
    WexoTestDefaultFactors<Wexo_2_LMTS_1, Wexo_2_LMTS_2, Wexo_2_LMTS_3>,
};

const WexoToleranceRules& WexoDevice2::ToleranceRules() const { return kWexo2ToleranceRules; }
// Returned by reference: the inherited Set and Get operations work on the same cache that the
// loads below fill and the saves read.
WexoData& WexoDevice2::ToleranceCache() { return Wexo2Cache; }

// ----------------------------------------------------------------- targets
void WexoDevice2::LoadTargetParametric(int32_t inNum) { LoadTargetParametricWith<Wexo_2_STVG_101>(inNum, Wexo2Cache); }

void WexoDevice2::SaveTargetParametric(int32_t inNum) { SaveTargetParametricWith<Wexo_2_STVS_101>(inNum, Wexo2Cache); }

void WexoDevice2::LoadTargetTolerance(int32_t inNum) {
    std::array<Wexo_2_STVG_200, kDataTypes> commands;
    SetTargetTables(commands, inNum);
    // Storing waits until all 18 replies are in, so an exchange that throws leaves the cached
    // tolerances as they were.
    ExchangeAll(commands);
    for (std::int32_t t = 0; t < kDataTypes; ++t) WexoSTVG200ToToleranceMaps(commands[t], t, Wexo2Cache.Tolerance);
}

void WexoDevice2::FillTargetToleranceSave2(int32_t inNum, std::array<Wexo_2_STVS_200, kDataTypes>& commands) const {
    // One copy per condition set, in set order, because the conversion takes the index as the set
    // number.
    const WexoToleranceMaps copies = {WexoCopyToleranceMapFromCache(Wexo2Cache, 0),
                                      WexoCopyToleranceMapFromCache(Wexo2Cache, 1)};
    // Only the data types have to be present here; the default save below also demands every item.
    CheckTablesHeld(copies, false);
    for (std::int32_t t = 0; t < kDataTypes; ++t) {
        commands[t].SetCheckedScalar(0, inNum, 1, kTargetCount);
        // Sets light type and angle itself, so only the target number is set beforehand.
        WexoToleranceMapsToSTVS200(commands[t], t, copies);
    }
}

void WexoDevice2::SaveTargetTolerance(int32_t inNum) {
    std::array<Wexo_2_STVS_200, kDataTypes> commands;
    // A bad value in the last table throws here, before the first table has been sent.
    FillTargetToleranceSave2(inNum, commands);
    for (auto& c : commands) Perform_STVS_200(c);
}

// ---------------------------------------------------------------- defaults
void WexoDevice2::LoadDefaultParametric() {
    std::array<Wexo_2_LMTG_101, kAngles> commands;
    for (int angle = 0; angle < kAngles; ++angle) commands[angle].SetCheckedScalar(0, angle, 0, 5);
    ExchangeAll(commands);
    for (int angle = 0; angle < kAngles; ++angle) {
        const Wexo_2_LMTG_101& c = commands[angle];
        // Each reply holds one angle's factors for all three formulas, stored together under that
        // angle.
        WexoStoreFactorLists(Wexo2Cache.DefaultParametric, angle, c.ParametricCMC->values, c.ParametricDE94->values,
                             c.ParametricDE00->values);
    }
}

void WexoDevice2::FillDefaultParametricSave2(std::array<Wexo_2_LMTS_101, kAngles>& commands) const {
    const WexoParametricMap& map = Wexo2Cache.DefaultParametric;
    // Comes first so that the lists fetched below exist for each angle.
    WexoCheckFactorsComplete(map);
    for (int angle = 0; angle < kAngles; ++angle) {
        commands[angle].SetCheckedScalar(0, angle, 0, 5);
        // Indexes 0, 1 and 2 pick the three factor lists of the angle; each setter checks its list
        // against the range it accepts.
        commands[angle].SetParamArray1_0p01To30(WexoSentFactors(map, angle, 0));
        commands[angle].SetParamArray2_0p01To30(WexoSentFactors(map, angle, 1));
        commands[angle].SetParamArray3_0p01To30(WexoSentFactors(map, angle, 2));
    }
}

void WexoDevice2::CheckDefaultParametricSave() {
    std::array<Wexo_2_LMTS_101, kAngles> commands;
    FillDefaultParametricSave2(commands);
}

void WexoDevice2::SaveDefaultParametric() {
    std::array<Wexo_2_LMTS_101, kAngles> commands;
    FillDefaultParametricSave2(commands);
    for (auto& c : commands) Perform_LMTS_101(c);
}

void WexoDevice2::LoadDefaultTolerance() {
    std::array<Wexo_2_LMTG_102, kDataTypes> commands;
    // Default tables have no target number, so the address starts at parameter 0.
    for (std::int32_t t = 0; t < kDataTypes; ++t) SetTableAddress(commands[t], 0, t);
    ExchangeAll(commands);
    for (std::int32_t t = 0; t < kDataTypes; ++t)
        WexoLMTG102ToToleranceMaps(commands[t], t, Wexo2Cache.DefaultTolerance);
}

bool WexoDevice2::FillDefaultToleranceSave2(std::array<Wexo_2_LMTS_102, kDataTypes>& commands) const {
    const WexoToleranceMaps& maps = Wexo2Cache.DefaultTolerance;
    // Both sets empty means there are no defaults to save, which is not an error. If just one is
    // empty, the next check throws.
    if (maps[0].empty() && maps[1].empty()) return false;
    // Needs all 2 * 18 * 20 = 720 items, so no default is sent as zeros for want of a cached item.
    CheckTablesHeld(maps, true);
    for (std::int32_t t = 0; t < kDataTypes; ++t) WexoToleranceMapsToLMTS102(commands[t], t, maps);
    return true;
}

void WexoDevice2::CheckDefaultToleranceSave() {
    std::array<Wexo_2_LMTS_102, kDataTypes> commands;
    // The result is ignored on purpose: false only says there is nothing to send, and bad data
    // throws.
    FillDefaultToleranceSave2(commands);
}

void WexoDevice2::SaveDefaultTolerance() {
    std::array<Wexo_2_LMTS_102, kDataTypes> commands;
    // Returns without sending; the commands are unfilled in this case.
    if (!FillDefaultToleranceSave2(commands)) return;
    for (auto& c : commands) Perform_LMTS_102(c);
}
