// HalvoDevice: tolerances and parametric factors of the edited target and
// of the instrument's defaults, and the senders of the default lists.
#include <array>

#include "Instrument/Halvo/HalvoDevice.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Logging/Logger.h"
#include "Offline/Halvo/HalvoOfflineTolerances.h"
#include "Offline/OfflineCodec.h"

using namespace halvo_targets;

namespace {

constexpr std::int32_t kParametricIds = 3;  // 0 CMC, 1 DE94, 2 DE00

const ToleranceItem& ItemOrUnsupported(std::int32_t id) {
    const ToleranceItem* item = FindToleranceItem(id);
    ThrowUnsupportedValueIf(item == nullptr);
    return *item;
}

// Argument checks shared by the four tolerance operations, in their order.
// `typeCode` is the code a data type other than 0 is refused with.
void CheckToleranceArguments(const void* record, std::int32_t type, std::int32_t typeCode, std::int32_t set,
                             std::int32_t id) {
    ThrowInvalidArgumentIf(record == nullptr);
    if (type != 0) throw VeltoException(typeCode);
    ThrowInvalidArgumentIf(set != 0 && set != 1);
    ItemOrUnsupported(id);
}

void CheckParametricArguments(const void* record, std::int32_t type, std::int32_t typeCode, std::int32_t id) {
    ThrowInvalidArgumentIf(record == nullptr);
    if (type != 0) throw VeltoException(typeCode);
    ThrowUnsupportedValueIf(id < 0 || id >= kParametricIds);
}

// Both limits enabled: the lower one must stay below the upper one.
void CheckLimitOrder(const VeltoTolerance& t) {
    ThrowInvalidArgumentIf(t.lower_enable != 0 && t.upper_enable != 0 && t.lower_value >= t.upper_value);
}

// The factors a formula uses (2 for CMC, 3 for the others), each strictly
// between 0.009 and 9.991, as the single-precision list its field takes.
std::vector<float> CheckedFactors(std::int32_t id, const VeltoParametric& p) {
    const int used = id == 0 ? 2 : 3;
    for (int i = 0; i < used; ++i) ThrowInvalidArgumentIf(!(p.factor[i] > 0.009 && p.factor[i] < 9.991));
    return id == 0 ? DoubleArrayToFloatVector2(p.factor) : DoubleArrayToFloatVector3_2(p.factor);
}

template <class Map> auto& EntryOrNoData(Map& map, std::int32_t id) {
    auto it = map.find(id);
    ThrowNoDataIf(it == map.end());
    return it->second;
}

ParametricEntry FilledEntry(const VeltoParametric& p) {
    ParametricEntry e;
    e.filled = true;
    e.factors = p;
    return e;
}

// Runs f on a fresh default-list writing command of the item's variant.
template <class F> void WithDefaultWriter(std::int32_t variant, F&& f) {
    switch (variant) {
#define HALVO1_DEFAULT_WRITER_CASE(DIR_, SUFFIX_, ITEM, VARIANT, ID, LO, HI) \
    case VARIANT: {                                                          \
        Halvo_1_LMTS_##VARIANT command;                                      \
        f(command);                                                          \
        return;                                                              \
    }
        VELTO_HALVO_TOLERANCE_ITEMS(HALVO1_DEFAULT_WRITER_CASE, , )
#undef HALVO1_DEFAULT_WRITER_CASE
        default:
            throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
    }
}

// The item's four fields follow ObsIllNo in both directions.
constexpr std::size_t kItemFieldsAt = 1;

void FillDefaultItem(InstrumentCommand& command, std::int32_t set, const VeltoTolerance& t, const ToleranceItem& item) {
    command.SetParam0_0To1(set);
    SetToleranceGroup(command, kItemFieldsAt, t, item);
}

}  // namespace

// ------------------------------------------------------- the edited target

void HalvoDevice::SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                        const VeltoTolerance* inTolerance) {
    VLOG(LOG_DEBUG, "HalvoDevice::SetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    CheckToleranceArguments(inTolerance, inType, VELTO_ERROR_INVALID_ARGUMENT, inObsIll, inId);
    CheckLimitOrder(*inTolerance);
    CheckTargetToleranceItem(inObsIll, inId, *inTolerance);
    HalvoCache.Tolerance[inObsIll][inId] = *inTolerance;
}

void HalvoDevice::GetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                        VeltoTolerance* outTolerance) {
    VLOG(LOG_DEBUG, "HalvoDevice::GetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    CheckToleranceArguments(outTolerance, inType, VELTO_ERROR_UNSUPPORTED_VALUE, inObsIll, inId);
    *outTolerance = EntryOrNoData(HalvoCache.Tolerance[inObsIll], inId);
}

void HalvoDevice::SetParametricForTarget(int32_t inType, int32_t inId, const VeltoParametric* inParametric) {
    VLOG(LOG_DEBUG, "HalvoDevice::SetParametricForTarget", "id=%d", inId);
    CheckParametricArguments(inParametric, inType, VELTO_ERROR_UNSUPPORTED_VALUE, inId);
    std::vector<float> factors = CheckedFactors(inId, *inParametric);
    Halvo_1_STVS_101 check;
    if (inId == 0)
        check.SetParamArray1_0p01To9p99(std::move(factors));
    else if (inId == 1)
        check.SetParamArray2_0p01To9p99(std::move(factors));
    else
        check.SetParamArray3_0p01To9p99(std::move(factors));
    HalvoCache.Parametric[inId] = FilledEntry(*inParametric);
}

void HalvoDevice::GetParametricForTarget(int32_t inType, int32_t inId, VeltoParametric* outParametric) {
    VLOG(LOG_DEBUG, "HalvoDevice::GetParametricForTarget", "id=%d", inId);
    CheckParametricArguments(outParametric, inType, VELTO_ERROR_INVALID_ARGUMENT, inId);
    *outParametric = EntryOrNoData(HalvoCache.Parametric, inId).factors;
}

void HalvoDevice::CheckTargetToleranceItem(int32_t inObsIll, int32_t inId, const VeltoTolerance& tolerance) {
    Halvo_1_STVS_102 check;
    const int order = HalvoToleranceOrderOfId(inId);
    ThrowUnsupportedValueIf((inObsIll != 0 && inObsIll != 1) || order < 0);
    SetToleranceGroup(check, Halvo1TargetToleranceIndex(inObsIll, static_cast<std::size_t>(order)), tolerance,
                      kHalvoToleranceItems[static_cast<std::size_t>(order)]);
}

// ------------------------------------------------------------- the defaults

void HalvoDevice::SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) {
    VLOG(LOG_DEBUG, "HalvoDevice::SetTolerance", "obs=%d, id=%d", inObsIll, inId);
    CheckToleranceArguments(inTolerance, inType, VELTO_ERROR_INVALID_ARGUMENT, inObsIll, inId);
    CheckLimitOrder(*inTolerance);
    CheckDefaultToleranceItem(inObsIll, inId, *inTolerance);
    HalvoCache.DefaultTolerance[inObsIll][inId] = *inTolerance;
}

void HalvoDevice::GetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance) {
    CheckToleranceArguments(outTolerance, inType, VELTO_ERROR_INVALID_ARGUMENT, inObsIll, inId);
    *outTolerance = EntryOrNoData(HalvoCache.DefaultTolerance[inObsIll], inId);
}

void HalvoDevice::SetParametric(int32_t inType, int32_t inId, const VeltoParametric* inParametric) {
    CheckParametricArguments(inParametric, inType, VELTO_ERROR_INVALID_ARGUMENT, inId);
    std::vector<float> factors = CheckedFactors(inId, *inParametric);
    auto check = [&factors](InstrumentCommand& c) { c.SetParamArray0_0p01To9p99(std::move(factors)); };
    if (inId == 0) {
        Halvo_1_LMTS_1 c;
        check(c);
    } else if (inId == 1) {
        Halvo_1_LMTS_2 c;
        check(c);
    } else {
        Halvo_1_LMTS_3 c;
        check(c);
    }
    HalvoCache.DefaultParametric[inId] = FilledEntry(*inParametric);
}

void HalvoDevice::GetParametric(int32_t inType, int32_t inId, VeltoParametric* outParametric) {
    CheckParametricArguments(outParametric, inType, VELTO_ERROR_INVALID_ARGUMENT, inId);
    *outParametric = EntryOrNoData(HalvoCache.DefaultParametric, inId).factors;
}

void HalvoDevice::CheckDefaultToleranceItem(int32_t inObsIll, int32_t inId, const VeltoTolerance& tolerance) {
    const ToleranceItem& item = ItemOrUnsupported(inId);
    WithDefaultWriter(item.variant,
                      [&](InstrumentCommand& command) { FillDefaultItem(command, inObsIll, tolerance, item); });
}

void HalvoDevice::LoadDefaultInfo() {
    LoadDefaultParametric();
    LoadDefaultTolerance();
}

void HalvoDevice::SaveDefaultInfo() {
    // Everything is checked before the first list is sent.
    Halvo_1_LMTS_1 cmc;
    Halvo_1_LMTS_2 de94;
    Halvo_1_LMTS_3 de00;
    FillDefaultParametricSave(cmc, de94, de00);
    CheckDefaultToleranceSave();
    SaveDefaultParametric();
    SaveDefaultTolerance();
}

void HalvoDevice::LoadDefaultParametric() {
    Halvo_1_LMTG_1 cmc;
    Halvo_1_LMTG_2 de94;
    Halvo_1_LMTG_3 de00;
    Perform_LMTG_1(cmc);
    Perform_LMTG_2(de94);
    Perform_LMTG_3(de00);
    const std::vector<float>* lists[kParametricIds] = {&cmc.Parametric->values, &de94.Parametric->values,
                                                       &de00.Parametric->values};
    for (std::int32_t id = 0; id < kParametricIds; ++id) {
        VeltoParametric p{};
        FloatVectorToDoubleArray3(*lists[id], p.factor);
        HalvoCache.DefaultParametric[id] = FilledEntry(p);
    }
}

void HalvoDevice::FillDefaultParametricSave(Halvo_1_LMTS_1& cmc, Halvo_1_LMTS_2& de94, Halvo_1_LMTS_3& de00) const {
    // A formula without a cached entry is checked as all zeros (and so
    // refused); the cache itself is left as it is.
    auto factorsOf = [this](std::int32_t id) {
        auto it = HalvoCache.DefaultParametric.find(id);
        return it == HalvoCache.DefaultParametric.end() ? VeltoParametric{} : it->second.factors;
    };
    cmc.SetParamArray0_0p01To9p99(DoubleArrayToFloatVector2(factorsOf(0).factor));
    de94.SetParamArray0_0p01To9p99(DoubleArrayToFloatVector3_2(factorsOf(1).factor));
    de00.SetParamArray0_0p01To9p99(DoubleArrayToFloatVector3_2(factorsOf(2).factor));
}

void HalvoDevice::SaveDefaultParametric() {
    Halvo_1_LMTS_1 cmc;
    Halvo_1_LMTS_2 de94;
    Halvo_1_LMTS_3 de00;
    FillDefaultParametricSave(cmc, de94, de00);
    Perform_LMTS_1(cmc);
    Perform_LMTS_2(de94);
    Perform_LMTS_3(de00);
}

void HalvoDevice::LoadDefaultTolerance() {
    for (std::int32_t set = 0; set < 2; ++set) {
        ToleranceMap& items = HalvoCache.DefaultTolerance[set];
#define HALVO1_LOAD_DEFAULT_ITEM(DIR_, SUFFIX_, ITEM, VARIANT, ID, LO, HI) Perform_LMTG_##VARIANT(set, items);
        VELTO_HALVO_TOLERANCE_ITEMS(HALVO1_LOAD_DEFAULT_ITEM, , )
#undef HALVO1_LOAD_DEFAULT_ITEM
    }
}

void HalvoDevice::CheckDefaultToleranceSave() {
    for (std::int32_t set = 0; set < 2; ++set)
        for (const auto& [id, tolerance] : HalvoCache.DefaultTolerance[set]) CheckDefaultToleranceItem(set, id, tolerance);
}

void HalvoDevice::SaveDefaultTolerance() {
    CheckDefaultToleranceSave();
    for (std::int32_t set = 0; set < 2; ++set) {
        const ToleranceMap& items = HalvoCache.DefaultTolerance[set];
#define HALVO1_SAVE_DEFAULT_ITEM(DIR_, SUFFIX_, ITEM, VARIANT, ID, LO, HI) Perform_LMTS_##VARIANT(set, items);
        VELTO_HALVO_TOLERANCE_ITEMS(HALVO1_SAVE_DEFAULT_ITEM, , )
#undef HALVO1_SAVE_DEFAULT_ITEM
    }
}

// ---------------------------------------------------------------- senders

void HalvoDevice::Perform_LMTG_1(Halvo_1_LMTG_1& command) { ExchangeInline(command, Offline_LMTG_1); }
void HalvoDevice::Perform_LMTG_2(Halvo_1_LMTG_2& command) { ExchangeInline(command, Offline_LMTG_2); }
void HalvoDevice::Perform_LMTG_3(Halvo_1_LMTG_3& command) { ExchangeInline(command, Offline_LMTG_3); }

namespace {
// Offline, the factors are written as the list text of their key.
template <class Command> void RecordFactors(OfflineMap& map, Command& c) {
    SetOfflineValue(map, c.KeyOf(*c.Parametric), FloatArrayToString(c.Parametric->values));
}
}  // namespace

void HalvoDevice::Perform_LMTS_1(Halvo_1_LMTS_1& command) { ExchangeInline(command, RecordFactors<Halvo_1_LMTS_1>); }
void HalvoDevice::Perform_LMTS_2(Halvo_1_LMTS_2& command) { ExchangeInline(command, RecordFactors<Halvo_1_LMTS_2>); }
void HalvoDevice::Perform_LMTS_3(Halvo_1_LMTS_3& command) { ExchangeInline(command, RecordFactors<Halvo_1_LMTS_3>); }

#define HALVO1_DEFINE_TOLERANCE_SENDERS(DIR_, SUFFIX_, ITEM, VARIANT, ID, LO, HI)                         \
    void HalvoDevice::Perform_LMTG_##VARIANT(int32_t set, ToleranceMap& items) {                         \
        Halvo_1_LMTG_##VARIANT command;                                                                  \
        command.SetParam0_0To1(set);                                                                     \
        ExchangeInline(command, Offline_LMTG_##VARIANT);                                                 \
        items[ID] = ToleranceOf(ToleranceGroupAt(command, kItemFieldsAt));                               \
    }                                                                                                    \
    void HalvoDevice::Perform_LMTS_##VARIANT(int32_t set, const ToleranceMap& items) {                   \
        auto it = items.find(ID);                                                                        \
        if (it == items.end()) return;                                                                   \
        Halvo_1_LMTS_##VARIANT command;                                                                  \
        FillDefaultItem(command, set, it->second, *FindToleranceItem(ID));                               \
        ExchangeInline(command, Offline_LMTS_##VARIANT);                                                 \
    }
VELTO_HALVO_TOLERANCE_ITEMS(HALVO1_DEFINE_TOLERANCE_SENDERS, , )
#undef HALVO1_DEFINE_TOLERANCE_SENDERS
