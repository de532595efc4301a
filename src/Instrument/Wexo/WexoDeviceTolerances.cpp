// WexoDevice: tolerances and parametric factors of the edited target and of
// the instrument's defaults, per angle, on the host cache; the transfers of
// a target's factors and tolerance tables (STVG/STVS 101 and 102) and of
// the defaults (LMTG/LMTS 1 to 3 and the one-item commands of the layout).
#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Tolerances/ToleranceTables.h"
#include "Instrument/Wexo/WexoDevice.h"
#include "Offline/Wexo/Wexo2OfflineHandlers.h"

namespace {

constexpr int kAngles = 6;
constexpr std::int32_t kDataTypes = 18;
constexpr std::int32_t kParametricIds = 3;

constexpr std::int32_t AngleBit(int angle) { return 1 << angle; }
// Data type t is angle t mod 6 of light type t div 6.
constexpr std::int32_t AngleBitOfType(std::int32_t type) { return AngleBit(type % kAngles); }

// The factors a formula sends: 2 for CMC, 3 for DE94 and DE00.
constexpr std::size_t FactorCount(std::int32_t id) { return id == 0 ? 2 : 3; }

bool IsHeldType(const WexoToleranceRules& rules, std::int32_t type) {
    return type >= rules.firstType && type < kDataTypes;
}
// The tolerance maps' key of a held data type.
std::int32_t ToleranceKey(const WexoToleranceRules& rules, std::int32_t type) {
    return rules.keyedByType ? type : AngleBitOfType(type);
}

// ------------------------------------------------------------- checks
// The Set and Get checks of a tolerance: the record, the data type, the
// condition set, the item id (all -9992).
void CheckToleranceCall(const WexoToleranceRules& rules, const void* record, std::int32_t type, std::int32_t set,
                        std::int32_t id) {
    ThrowInvalidArgumentIf(record == nullptr);
    ThrowInvalidArgumentIf(!IsHeldType(rules, type));
    ThrowInvalidArgumentIf(set != 0 && set != 1);
    ThrowInvalidArgumentIf(rules.orderOfId(id) < 0);
}

// The same for a formula: the record and the id (0 to 2), -9992; then the
// data type, the rules' code.
void CheckParametricCall(const WexoToleranceRules& rules, const void* record, std::int32_t type, std::int32_t id) {
    ThrowInvalidArgumentIf(record == nullptr);
    ThrowInvalidArgumentIf(static_cast<std::uint32_t>(id) >= kParametricIds);
    if (!IsHeldType(rules, type)) throw VeltoException(rules.factorTypeError);
}

// The factors a formula sends must each lie above 0.009 and below 30.001
// (-9992) before the data type is looked at.
void CheckFactorBounds(const std::vector<double>& factors) {
    for (double f : factors) ThrowInvalidArgumentIf(!(f > 0.009 && f < 30.001));
}

// The DEBUG lines of the operations, under the protocol's class name.
void LogSetAndId(const WexoToleranceRules& rules, const char* operation, std::int32_t set, std::int32_t id) {
    WexoLogOperation(rules, operation, "obs=%d, id=%d", set, id);
}
void LogId(const WexoToleranceRules& rules, const char* operation, std::int32_t id) {
    WexoLogOperation(rules, operation, "id=%d", id);
}

ParametricEntry FilledEntry(const VeltoParametric& p) {
    ParametricEntry e;
    e.filled = true;
    e.factors = p;
    return e;
}

// Stores a checked tolerance at its set and data type, and where the rules'
// shared items say.
void StoreTolerance(const WexoToleranceRules& rules, ToleranceSettingsMap (&maps)[2], std::int32_t type,
                    std::int32_t set, std::int32_t id, const VeltoTolerance& t) {
    const std::int32_t key = ToleranceKey(rules, type);
    maps[set][key][id] = t;
    for (const WexoSharedItem& shared : rules.sharedItems) {
        if (shared.id != id) continue;
        if (shared.scope == WexoItemScope::BothSets)
            for (auto& map : maps) map[key][id] = t;
        else
            for (std::int32_t u = rules.firstType; u < kDataTypes; ++u) maps[set][ToleranceKey(rules, u)][id] = t;
    }
}

void ReadTolerance(const WexoToleranceRules& rules, const ToleranceSettingsMap (&maps)[2], std::int32_t type,
                   std::int32_t set, std::int32_t id, VeltoTolerance* out) {
    CheckToleranceCall(rules, out, type, set, id);
    *out = EntryOrNoData(EntryOrNoData(maps[set], ToleranceKey(rules, type)), id);
}

void ReadParametric(const WexoToleranceRules& rules, const WexoParametricMap& map, std::int32_t type,
                    std::int32_t id, VeltoParametric* out) {
    CheckParametricCall(rules, out, type, id);
    *out = EntryOrNoData(EntryOrNoData(map, AngleBitOfType(type)), id).factors;
}

// The checks of a factor set, in their order, then the protocol's dry run;
// the entry is stored only when every one has passed.
void SetParametricIn(const WexoToleranceRules& rules, WexoParametricMap& map, std::int32_t type, std::int32_t id,
                     const VeltoParametric* p, void (*dryRun)(std::int32_t, const std::vector<double>&)) {
    ThrowInvalidArgumentIf(p == nullptr || static_cast<std::uint32_t>(id) >= kParametricIds);
    const std::vector<double> sent = DoubleArrayToVector(p->factor, FactorCount(id));
    CheckFactorBounds(sent);
    CheckParametricCall(rules, p, type, id);
    dryRun(id, sent);
    map[AngleBitOfType(type)][id] = FilledEntry(*p);
}

// A tolerance set: the checks, the limit order, the protocol's range test,
// then the store.
void SetToleranceIn(const WexoToleranceRules& rules, ToleranceSettingsMap (&maps)[2], std::int32_t type,
                    std::int32_t set, std::int32_t id, const VeltoTolerance* t,
                    void (*test)(std::int32_t, std::int32_t, const VeltoTolerance&)) {
    CheckToleranceCall(rules, t, type, set, id);
    CheckLimitOrder(*t);
    test(set, id, *t);
    StoreTolerance(rules, maps, type, set, id, *t);
}

// MI for both sets, FF for every angle of its set.
constexpr WexoSharedItem kWexo1SharedItems[] = {
    {-21, WexoItemScope::BothSets},
    {-29, WexoItemScope::AllDataTypes},
};
static_assert(WexoToleranceOrderOfId(-21) >= 0 && WexoToleranceOrderOfId(-29) >= 0);

}  // namespace

const WexoToleranceRules kWexo1ToleranceRules{
    kWexoDeviceUnit,
    "WexoDevice",
    12,
    false,
    WexoToleranceOrderOfId,
    kWexo1SharedItems,
    VELTO_ERROR_INVALID_ARGUMENT,
    [](std::int32_t set, std::int32_t id, const VeltoTolerance& t) {
        Wexo_1_STVS_102 scratch;
        ThrowInvalidArgumentIf(!WexoToleranceItemToSTVS102(scratch, set, id, t));
    },
    WexoToleranceItemToLMTS,
    WexoTestTargetFactors<Wexo_1_STVS_101>,
    WexoTestDefaultFactors<Wexo_1_LMTS_1, Wexo_1_LMTS_2, Wexo_1_LMTS_3>,
};

void WexoCheckFactorsComplete(const WexoParametricMap& map) {
    for (int angle = 0; angle < kAngles; ++angle) {
        const auto it = map.find(AngleBit(angle));
        ThrowNoDataIf(it == map.end());
        for (std::int32_t id = 0; id < kParametricIds; ++id) ThrowNoDataIf(it->second.count(id) == 0);
    }
}

std::vector<double> WexoSentFactors(const WexoParametricMap& map, int angle, std::int32_t id) {
    return DoubleArrayToVector(map.at(AngleBit(angle)).at(id).factors.factor, FactorCount(id));
}

void WexoStoreFactorLists(WexoParametricMap& map, int angle, const std::vector<double>& cmc,
                          const std::vector<double>& de94, const std::vector<double>& de00) {
    ParametricSet& entries = map[AngleBit(angle)];
    std::int32_t id = 0;
    for (const std::vector<double>* list : {&cmc, &de94, &de00}) {
        VeltoParametric p{};
        DoubleVectorToArray3(*list, p.factor);
        entries[id++] = FilledEntry(p);
    }
}

namespace {

// ------------------------------------------------- command headers
// Target number (1 to 200 on its full value) and angle of a target command.
void SetTargetAngle(InstrumentCommand& command, std::int32_t targetNo, int angle) {
    command.SetCheckedScalar(0, targetNo, 1, 200);
    command.SetCheckedScalar(1, angle, 0, 5);
}
template <class Command> void SetTargetAngles(std::array<Command, kAngles>& commands, std::int32_t targetNo) {
    for (int angle = 0; angle < kAngles; ++angle) SetTargetAngle(commands[angle], targetNo, angle);
}

// ------------------------------------------- the one-item default commands
// Runs f on a fresh reader (LMTG) or writer (LMTS) of the item's variant.
template <class F> void WithDefaultReader(std::int32_t variant, F&& f) {
    switch (variant) {
#define WEXO1_DEFAULT_READER_CASE(DIR_, SUFFIX_, ITEM, VARIANT, ID, VALUE, LO, HI) \
    case VARIANT: {                                                                \
        Wexo_1_LMTG_##VARIANT command;                                             \
        f(command);                                                                \
        return;                                                                    \
    }
        VELTO_WEXO_TOLERANCE_ITEMS(WEXO1_DEFAULT_READER_CASE, , )
#undef WEXO1_DEFAULT_READER_CASE
        default: throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    }
}
template <class F> void WithDefaultWriter(std::int32_t variant, F&& f) {
    switch (variant) {
#define WEXO1_DEFAULT_WRITER_CASE(DIR_, SUFFIX_, ITEM, VARIANT, ID, VALUE, LO, HI) \
    case VARIANT: {                                                                \
        Wexo_1_LMTS_##VARIANT command;                                             \
        f(command);                                                                \
        return;                                                                    \
    }
        VELTO_WEXO_TOLERANCE_ITEMS(WEXO1_DEFAULT_WRITER_CASE, , )
#undef WEXO1_DEFAULT_WRITER_CASE
        default: throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    }
}

// One default record into a one-item writer: angle, condition set, the
// four limits through the checked setters.
void FillDefaultItem(InstrumentCommand& command, int angle, std::int32_t set, const VeltoTolerance& t,
                     const ToleranceItem& item) {
    command.SetCheckedScalar(0, angle, 0, 5);
    command.SetCheckedScalar(1, set, 0, 1);
    SetToleranceGroup(command, kWexo1ToleranceItemFieldsAt, t, item);
}

// Calls send(command) for each default record the maps hold, in the
// transfer order (set 0 then 1, the layout's items, angles 0 to 5), each
// command filled through the checked setters.  Missing records are skipped.
template <class Send> void ForEachDefaultToleranceWrite(const ToleranceSettingsMap (&maps)[2], Send&& send) {
    for (std::int32_t set = 0; set < 2; ++set)
        for (const ToleranceItem& item : kWexoToleranceItems)
            for (int angle = 0; angle < kAngles; ++angle) {
                const auto entries = maps[set].find(AngleBit(angle));
                if (entries == maps[set].end()) continue;
                const auto it = entries->second.find(item.id);
                if (it == entries->second.end()) continue;
                WithDefaultWriter(item.variant, [&](auto& command) {
                    FillDefaultItem(command, angle, set, it->second, item);
                    send(command);
                });
            }
}

// The default factor writers of the six angles, all three formulas.
struct DefaultFactorSave {
    std::array<Wexo_1_LMTS_1, kAngles> cmc;
    std::array<Wexo_1_LMTS_2, kAngles> de94;
    std::array<Wexo_1_LMTS_3, kAngles> de00;
};

// -9991 unless the map is complete, then every command filled (-9992 for a
// factor outside 0.01..30).
void FillDefaultFactorSave(const WexoParametricMap& map, DefaultFactorSave& save) {
    WexoCheckFactorsComplete(map);
    for (int angle = 0; angle < kAngles; ++angle) {
        save.cmc[angle].SetCheckedScalar(0, angle, 0, 5);
        save.cmc[angle].SetParamArray1_0p01To30(WexoSentFactors(map, angle, 0));
        save.de94[angle].SetCheckedScalar(0, angle, 0, 5);
        save.de94[angle].SetParamArray1_0p01To30(WexoSentFactors(map, angle, 1));
        save.de00[angle].SetCheckedScalar(0, angle, 0, 5);
        save.de00[angle].SetParamArray1_0p01To30(WexoSentFactors(map, angle, 2));
    }
}

}  // namespace

// ------------------------------------------------------------ conversions
bool WexoToleranceItemToSTVS102(Wexo_1_STVS_102& command, std::int32_t set, std::int32_t id, const VeltoTolerance& t) {
    return ToleranceItemToTable(command, kWexo1TargetTable, set, id, t);
}

void WexoToleranceItemToLMTS(std::int32_t set, std::int32_t id, const VeltoTolerance& t) {
    const int order = WexoToleranceOrderOfId(id);
    ThrowInvalidArgumentIf(order < 0);
    const ToleranceItem& item = kWexoToleranceItems[static_cast<std::size_t>(order)];
    WithDefaultWriter(item.variant, [&](InstrumentCommand& command) {
        command.SetCheckedScalar(1, set, 0, 1);
        SetToleranceGroup(command, kWexo1ToleranceItemFieldsAt, t, item);
    });
}

void WexoSTVG102ToToleranceMaps(ToleranceMap& set0, ToleranceMap& set1, const Wexo_1_STVG_102& reply) {
    ToleranceTableToMaps(reply, kWexo1TargetTable, set0, set1);
}

void WexoToleranceMapsToSTVS102(Wexo_1_STVS_102& command, const ToleranceMap& set0, const ToleranceMap& set1) {
    ToleranceMapsToTable(command, kWexo1TargetTable, set0, set1);
}

WexoParametricMap WexoCopyParametricMapFromCache(const WexoData& cache) { return cache.Parametric; }

ToleranceSettingsMap WexoCopyToleranceMapFromCache(const WexoData& cache, int set) { return cache.Tolerance[set]; }

std::vector<double> DoubleArrayToVector(const double* values, std::size_t count) {
    std::vector<double> out(count, 0.0);
    std::copy_n(values, std::min<std::size_t>(count, 3), out.begin());
    return out;
}

std::vector<double> DoubleArrayToVector3(const double* values) { return std::vector<double>(values, values + 3); }

void DoubleVectorToArray3(std::vector<double> values, double* out) {
    std::copy_n(values.begin(), std::min<std::size_t>(values.size(), 3), out);
}

// ------------------------------------------------------------- Set and Get
// The protocol's rules (ToleranceRules) on the protocol's cache
// (ToleranceCache): the later protocol classes override only those two.
void WexoLogOperation(const WexoToleranceRules& rules, const char* operation, const char* format, ...) {
    const std::string function = std::string(rules.className) + "::" + operation;
    va_list args;
    va_start(args, format);
    LogPrintV("SDK", LOG_DEBUG, rules.unit, __LINE__, function.c_str(), format, args);
    va_end(args);
}

const WexoToleranceRules& WexoDevice::ToleranceRules() const { return kWexo1ToleranceRules; }
WexoData& WexoDevice::ToleranceCache() { return WexoCache; }

void WexoDevice::SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                       const VeltoTolerance* inTolerance) {
    const WexoToleranceRules& rules = ToleranceRules();
    LogSetAndId(rules, "SetToleranceForTarget", inObsIll, inId);
    SetToleranceIn(rules, ToleranceCache().Tolerance, inType, inObsIll, inId, inTolerance, rules.testTarget);
}

void WexoDevice::GetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance) {
    const WexoToleranceRules& rules = ToleranceRules();
    LogSetAndId(rules, "GetToleranceForTarget", inObsIll, inId);
    ReadTolerance(rules, ToleranceCache().Tolerance, inType, inObsIll, inId, outTolerance);
}

void WexoDevice::SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) {
    const WexoToleranceRules& rules = ToleranceRules();
    LogSetAndId(rules, "SetTolerance", inObsIll, inId);
    SetToleranceIn(rules, ToleranceCache().DefaultTolerance, inType, inObsIll, inId, inTolerance, rules.testDefault);
}

void WexoDevice::GetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance) {
    ReadTolerance(ToleranceRules(), ToleranceCache().DefaultTolerance, inType, inObsIll, inId, outTolerance);
}

void WexoDevice::SetParametricForTarget(int32_t inType, int32_t inId, const VeltoParametric* inParametric) {
    const WexoToleranceRules& rules = ToleranceRules();
    SetParametricIn(rules, ToleranceCache().Parametric, inType, inId, inParametric, rules.testTargetFactors);
}

void WexoDevice::GetParametricForTarget(int32_t inType, int32_t inId, VeltoParametric* outParametric) {
    const WexoToleranceRules& rules = ToleranceRules();
    LogId(rules, "GetParametricForTarget", inId);
    ReadParametric(rules, ToleranceCache().Parametric, inType, inId, outParametric);
}

void WexoDevice::SetParametric(int32_t inType, int32_t inId, const VeltoParametric* inParametric) {
    const WexoToleranceRules& rules = ToleranceRules();
    SetParametricIn(rules, ToleranceCache().DefaultParametric, inType, inId, inParametric, rules.testDefaultFactors);
}

void WexoDevice::GetParametric(int32_t inType, int32_t inId, VeltoParametric* outParametric) {
    ReadParametric(ToleranceRules(), ToleranceCache().DefaultParametric, inType, inId, outParametric);
}

// ---------------------------------------------------------------- defaults
void WexoDevice::LoadDefaultInfo() {
    LoadDefaultParametric();
    LoadDefaultTolerance();
}

void WexoDevice::SaveDefaultInfo() {
    CheckDefaultParametricSave();
    CheckDefaultToleranceSave();
    SaveDefaultParametric();
    SaveDefaultTolerance();
}

void WexoDevice::LoadDefaultParametric() {
    // One formula at a time: its six exchanges, then its six entries.
    auto load = [this](auto& commands, std::int32_t id) {
        for (int angle = 0; angle < kAngles; ++angle) {
            commands[angle].SetCheckedScalar(0, angle, 0, 5);
            Exchange(commands[angle]);
        }
        for (int angle = 0; angle < kAngles; ++angle) {
            VeltoParametric p{};
            DoubleVectorToArray3(commands[angle].Parametric->values, p.factor);
            WexoCache.DefaultParametric[AngleBit(angle)][id] = FilledEntry(p);
        }
    };
    std::array<Wexo_1_LMTG_1, kAngles> cmc;
    load(cmc, 0);
    std::array<Wexo_1_LMTG_2, kAngles> de94;
    load(de94, 1);
    std::array<Wexo_1_LMTG_3, kAngles> de00;
    load(de00, 2);
}

void WexoDevice::CheckDefaultParametricSave() {
    DefaultFactorSave save;
    FillDefaultFactorSave(WexoCache.DefaultParametric, save);
}

void WexoDevice::SaveDefaultParametric() {
    DefaultFactorSave save;
    FillDefaultFactorSave(WexoCache.DefaultParametric, save);
    for (auto& c : save.cmc) Perform_LMTS_1(c);
    for (auto& c : save.de94) Perform_LMTS_2(c);
    for (auto& c : save.de00) Perform_LMTS_3(c);
}

void WexoDevice::LoadDefaultTolerance() {
    for (std::int32_t set = 0; set < 2; ++set)
        for (const ToleranceItem& item : kWexoToleranceItems)
            for (int angle = 0; angle < kAngles; ++angle)
                WithDefaultReader(item.variant, [&](auto& command) {
                    command.SetCheckedScalar(0, angle, 0, 5);
                    command.SetCheckedScalar(1, set, 0, 1);
                    Exchange(command);
                    WexoCache.DefaultTolerance[set][AngleBit(angle)][item.id] =
                        ToleranceOfGroup(command, kWexo1ToleranceItemFieldsAt);
                });
}

void WexoDevice::CheckDefaultToleranceSave() {
    ForEachDefaultToleranceWrite(WexoCache.DefaultTolerance, [](InstrumentCommand&) {});
}

void WexoDevice::SaveDefaultTolerance() {
    CheckDefaultToleranceSave();
    ForEachDefaultToleranceWrite(WexoCache.DefaultTolerance, [this](auto& command) { Exchange(command); });
}

// ----------------------------------------------------------------- targets
void WexoDevice::LoadTargetParametric(int32_t inNum) {
    LoadTargetParametricWith<Wexo_1_STVG_101>(inNum, WexoCache);
}

template <class Get> void WexoDevice::LoadTargetParametricWith(int32_t inNum, WexoData& cache) {
    std::array<Get, kAngles> commands;
    SetTargetAngles(commands, inNum);
    ExchangeAll(commands);
    for (int angle = 0; angle < kAngles; ++angle) {
        const Get& c = commands[angle];
        WexoStoreFactorLists(cache.Parametric, angle, c.ParametricCMC->values, c.ParametricDE94->values, c.ParametricDE00->values);
    }
}

void WexoDevice::FillTargetParametricSave(int32_t inNum, std::array<Wexo_1_STVS_101, kAngles>& commands) const {
    FillTargetParametricSaveWith(inNum, WexoCache, commands);
}

template <class Set>
void WexoDevice::FillTargetParametricSaveWith(int32_t inNum, const WexoData& cache,
                                              std::array<Set, kAngles>& commands) const {
    const WexoParametricMap copy = WexoCopyParametricMapFromCache(cache);
    WexoCheckFactorsComplete(copy);
    SetTargetAngles(commands, inNum);
    for (int angle = 0; angle < kAngles; ++angle) {
        commands[angle].SetParamArray2_0p01To30(WexoSentFactors(copy, angle, 0));
        commands[angle].SetParamArray3_0p01To30(WexoSentFactors(copy, angle, 1));
        commands[angle].SetParamArray4_0p01To30(WexoSentFactors(copy, angle, 2));
    }
}

void WexoDevice::SaveTargetParametric(int32_t inNum) {
    SaveTargetParametricWith<Wexo_1_STVS_101>(inNum, WexoCache);
}

template <class Set> void WexoDevice::SaveTargetParametricWith(int32_t inNum, const WexoData& cache) {
    std::array<Set, kAngles> commands;
    FillTargetParametricSaveWith(inNum, cache, commands);
    for (auto& c : commands) Exchange(c);
}

// The factor transfers of both protocols.
#define WEXO_FACTOR_BODIES(GET, SET)                                                                     \
    template void WexoDevice::LoadTargetParametricWith<GET>(int32_t, WexoData&);                          \
    template void WexoDevice::FillTargetParametricSaveWith<SET>(int32_t, const WexoData&,                 \
                                                                std::array<SET, kAngles>&) const;        \
    template void WexoDevice::SaveTargetParametricWith<SET>(int32_t, const WexoData&);
WEXO_FACTOR_BODIES(Wexo_1_STVG_101, Wexo_1_STVS_101)
WEXO_FACTOR_BODIES(Wexo_2_STVG_101, Wexo_2_STVS_101)
#undef WEXO_FACTOR_BODIES

void WexoDevice::LoadTargetTolerance(int32_t inNum) {
    std::array<Wexo_1_STVG_102, kAngles> commands;
    SetTargetAngles(commands, inNum);
    ExchangeAll(commands);
    for (int angle = 0; angle < kAngles; ++angle)
        WexoSTVG102ToToleranceMaps(WexoCache.Tolerance[0][AngleBit(angle)], WexoCache.Tolerance[1][AngleBit(angle)],
                                   commands[angle]);
}

void WexoDevice::FillTargetToleranceSave(int32_t inNum, std::array<Wexo_1_STVS_102, kAngles>& commands) const {
    const ToleranceSettingsMap copies[2] = {WexoCopyToleranceMapFromCache(WexoCache, 0),
                                            WexoCopyToleranceMapFromCache(WexoCache, 1)};
    auto entriesOf = [&copies](int set, int angle) {
        const auto it = copies[set].find(AngleBit(angle));
        return it == copies[set].end() ? ToleranceMap{} : it->second;
    };
    for (int angle = 0; angle < kAngles; ++angle) {
        SetTargetAngle(commands[angle], inNum, angle);
        WexoToleranceMapsToSTVS102(commands[angle], entriesOf(0, angle), entriesOf(1, angle));
    }
}

void WexoDevice::SaveTargetTolerance(int32_t inNum) {
    std::array<Wexo_1_STVS_102, kAngles> commands;
    FillTargetToleranceSave(inNum, commands);
    for (auto& c : commands) Exchange(c);
}
