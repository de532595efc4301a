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

const ToleranceItem& ItemOrUnsupported(std::int32_t id) {
    const ToleranceItem* item = FindToleranceItem(kHalvoToleranceItems, id);
    ThrowUnsupportedValueIf(item == nullptr);
    return *item;
}

// The default factors: each formula has a list command of its own, its
// factors in field 0.
void CheckDefaultListFactors(std::int32_t id, std::vector<float> factors) {
    auto check = [&factors](InstrumentCommand& c) { c.SetParamArray0_0p01To9p99(std::move(factors)); };
    if (id == 0) {
        Halvo_1_LMTS_1 c;
        check(c);
    } else if (id == 1) {
        Halvo_1_LMTS_2 c;
        check(c);
    } else {
        Halvo_1_LMTS_3 c;
        check(c);
    }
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
    StoreTolerance(HalvoCache.Tolerance, kHalvoToleranceItems, inType, inObsIll, inId, inTolerance,
                   [this](int32_t set, int32_t id, const VeltoTolerance& t) { CheckTargetToleranceItem(set, id, t); });
}

void HalvoDevice::GetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                        VeltoTolerance* outTolerance) {
    VLOG(LOG_DEBUG, "HalvoDevice::GetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    ReadTolerance(HalvoCache.Tolerance, kHalvoToleranceItems, inType, VELTO_ERROR_UNSUPPORTED_VALUE, inObsIll, inId,
                  outTolerance);
}

void HalvoDevice::SetParametricForTarget(int32_t inType, int32_t inId, const VeltoParametric* inParametric) {
    VLOG(LOG_DEBUG, "HalvoDevice::SetParametricForTarget", "id=%d", inId);
    StoreParametric(HalvoCache.Parametric, inType, VELTO_ERROR_UNSUPPORTED_VALUE, inId, inParametric,
                    CheckTargetFactors<Halvo_1_STVS_101>);
}

void HalvoDevice::GetParametricForTarget(int32_t inType, int32_t inId, VeltoParametric* outParametric) {
    VLOG(LOG_DEBUG, "HalvoDevice::GetParametricForTarget", "id=%d", inId);
    ReadParametric(HalvoCache.Parametric, inType, VELTO_ERROR_INVALID_ARGUMENT, inId, outParametric);
}

void HalvoDevice::CheckTargetToleranceItem(int32_t inObsIll, int32_t inId, const VeltoTolerance& tolerance) {
    Halvo_1_STVS_102 check;
    FillToleranceItem(check, kHalvo1TargetTable, inObsIll, inId, tolerance);
}

// ------------------------------------------------------------- the defaults

void HalvoDevice::SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) {
    VLOG(LOG_DEBUG, "HalvoDevice::SetTolerance", "obs=%d, id=%d", inObsIll, inId);
    StoreTolerance(HalvoCache.DefaultTolerance, kHalvoToleranceItems, inType, inObsIll, inId, inTolerance,
                   [this](int32_t set, int32_t id, const VeltoTolerance& t) { CheckDefaultToleranceItem(set, id, t); });
}

void HalvoDevice::GetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance) {
    ReadTolerance(HalvoCache.DefaultTolerance, kHalvoToleranceItems, inType, VELTO_ERROR_INVALID_ARGUMENT, inObsIll,
                  inId, outTolerance);
}

void HalvoDevice::SetParametric(int32_t inType, int32_t inId, const VeltoParametric* inParametric) {
    StoreParametric(HalvoCache.DefaultParametric, inType, VELTO_ERROR_INVALID_ARGUMENT, inId, inParametric,
                    CheckDefaultListFactors);
}

void HalvoDevice::GetParametric(int32_t inType, int32_t inId, VeltoParametric* outParametric) {
    ReadParametric(HalvoCache.DefaultParametric, inType, VELTO_ERROR_INVALID_ARGUMENT, inId, outParametric);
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
    StoreFactorLists({&cmc.Parametric->values, &de94.Parametric->values, &de00.Parametric->values},
                     HalvoCache.DefaultParametric);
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
        FillDefaultItem(command, set, it->second, ItemOrUnsupported(ID));                               \
        ExchangeInline(command, Offline_LMTS_##VARIANT);                                                 \
    }
VELTO_HALVO_TOLERANCE_ITEMS(HALVO1_DEFINE_TOLERANCE_SENDERS, , )
#undef HALVO1_DEFINE_TOLERANCE_SENDERS
