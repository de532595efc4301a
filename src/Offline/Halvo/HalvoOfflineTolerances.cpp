// Offline handlers of the Halvo tolerance commands.
#include "Offline/Halvo/HalvoOfflineTolerances.h"

#include <string>

#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"

namespace {

// Item E is the one whose target keys may need the shared tables' "-".
constexpr bool NamedE(const ToleranceItem& item) { return item.name[0] == 'E' && item.name[1] == '\0'; }
static_assert(NamedE(kHalvoToleranceItems[HalvoToleranceOrderOfId(kToleranceIdOfE)]));
static_assert(NamedE(kHalvo2ToleranceItems[Halvo2ToleranceOrderOfId(kToleranceIdOfE)]));

// ---- protocol-1 default list: the item's four fields follow ObsIllNo,
// their keys end in the condition set.
constexpr std::size_t kItemFieldsAt = 1;

template <class Command> void RespondDefaultItem(const OfflineMap& map, Command& c, std::size_t order) {
    ReadToleranceItem(map, c, kItemFieldsAt, kHalvoToleranceItems[order], UShortToString(c.ObsIllNo->value));
}

template <class Command> void RecordDefaultItem(OfflineMap& map, const Command& c, std::size_t order) {
    WriteToleranceItem(map, c, kItemFieldsAt, kHalvoToleranceItems[order], UShortToString(c.ObsIllNo->value));
}

}  // namespace

// ------------------------------------------------------------ protocol 1
#define HALVO1_OFFLINE_TOLERANCE_ITEM_DEFINE(DIR_, SUFFIX_, ITEM, VARIANT, ID, LO, HI)       \
    void Offline_LMTG_##VARIANT(const OfflineMap& map, Halvo_1_LMTG_##VARIANT& c) {          \
        RespondDefaultItem(map, c, static_cast<std::size_t>(HalvoToleranceOrderOfId(ID)));   \
    }                                                                                       \
    void Offline_LMTS_##VARIANT(OfflineMap& map, const Halvo_1_LMTS_##VARIANT& c) {           \
        RecordDefaultItem(map, c, static_cast<std::size_t>(HalvoToleranceOrderOfId(ID)));       \
    }
VELTO_HALVO_TOLERANCE_ITEMS(HALVO1_OFFLINE_TOLERANCE_ITEM_DEFINE, , )
#undef HALVO1_OFFLINE_TOLERANCE_ITEM_DEFINE

void Offline_STVG_102_Halvo1(const OfflineMap& map, Halvo_1_STVG_102& c) {
    ReadToleranceTable(map, c, kHalvo1TargetTable, c.TargetNo->value);
}

void Offline_STVS_102_Halvo1(OfflineMap& map, const Halvo_1_STVS_102& c) {
    WriteToleranceTable(map, c, kHalvo1TargetTable, c.TargetNo->value);
}

// ------------------------------------------------- protocols 2 and later
void Offline_LMTG_101_Halvo2(const OfflineMap& map, Halvo_2_LMTG_101& c) {
    for (ParamArray_t<float>* list : {c.ParametricCMC.get(), c.ParametricDE94.get(), c.ParametricDE00.get()})
        ReadFactors(map, c, *list);
}

void Offline_LMTS_101_Halvo2(OfflineMap& map, const Halvo_2_LMTS_101& c) { RecordToOfflineMap(map, c); }

void Offline_LMTG_102_Halvo2(const OfflineMap& map, Halvo_2_LMTG_102& c) {
    ReadToleranceTable(map, c, kHalvo2DefaultTable, std::nullopt);
}

void Offline_LMTS_102_Halvo2(OfflineMap& map, const Halvo_2_LMTS_102& c) { RecordToOfflineMap(map, c); }
