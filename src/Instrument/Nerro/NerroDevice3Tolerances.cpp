// NerroDevice3 tolerances, target factors and selected items: the Set
// operations over the 122 and 112 tables, and the transfers between the
// cache and the instrument over the protocol-3 classes.  A tolerance table
// moves as LMT/STV 122 of data type 0 and 1 (the classic items, then the
// extra items of the same commands) followed by the 112 pair (WIG, TintG).
// Saves fill every command before the first one is sent; loads store into
// the cache only after every reply has arrived.
#include <algorithm>
#include <array>
#include <cstdint>

#include "Base/KeptForever.h"
#include "Errors/VeltoException.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Instrument/Nerro/NerroDevice3.h"

namespace {

// The unit's DEBUG lines name "Instrument/NerroDevice3".
constexpr const char* kNerroDevice3Unit = "Instrument/NerroDevice3";
#define NERRO3_LOG(level, function, ...) LogPrint("SDK", (level), kNerroDevice3Unit, __LINE__, (function), __VA_ARGS__)

// Doubles as the length of the command arrays (written as a literal 2 at each declaration) and of
// the inner index of the tolerance maps, so a change here has to reach those arrays too.
constexpr std::uint16_t kDataTypes = 2;

// The item checks of the Set operations, in their order: the 122 classic
// items, the 112 pair, the 122 extra items, each on a scratch command.
constexpr ToleranceItemCheck kTargetItemChecks[] = {
    ToleranceItemToScratch<Nerro_3_STVS_122, kGloss122TargetClassic>,
    Nerro3ToleranceItemToSTVS112,
    ToleranceItemToScratch<Nerro_3_STVS_122, kGloss122TargetExtra>,
};
// SetTolerance passes this array where SetToleranceForTarget passes kTargetItemChecks. The groups
// and their order match; the scratch commands are LMTS classes because the defaults are later sent
// as LMTS_122 and LMTS_112.
constexpr ToleranceItemCheck kDefaultItemChecks[] = {
    ToleranceItemToScratch<Nerro_3_LMTS_122, kGloss122DefaultClassic>,
    Nerro3ToleranceItemToLMTS112,
    ToleranceItemToScratch<Nerro_3_LMTS_122, kGloss122DefaultExtra>,
};

// Gives commands[0] data type 0 and commands[1] data type 1. The fill and store loops rely on this
// match when they pair table[d] with the maps of data type d.
template <class Command> void SetDataTypes(std::array<Command, 2>& commands) {
    for (std::uint16_t d = 0; d < kDataTypes; ++d) commands[d].DataType->value = d;
}

// A selection as the caller gave it, in its order, once every id is 0 (an
// empty place) or an item of condition set 0 (else -9953, nothing stored).
void StoreSelection(SelectedToleranceCache& cache, std::span<const std::int32_t> items,
                    const VeltoSelectedToleranceList* in) {
    ThrowInvalidArgumentIf(in == nullptr);
    // The whole list is tested before the cache is touched, so one refused id leaves the former
    // selection in place. Each id is looked up on its own: 0 passes without a lookup, and an id
    // given twice passes twice.
    for (std::int32_t id : in->id)
        ThrowUnsupportedValueIf(id != 0 && std::find(items.begin(), items.end(), id) == items.end());
    cache.list = *in;
    cache.filled = true;
}

}  // namespace

// ----------------------------------------------------- selected item table
const SelectedItemTable& SelectedToleranceIndexTable() {
    // id, index: the item's place in the instrument's list; -1 an empty place.
    static const auto& table = KeptForever(SelectedItemTable{
        {-1, 0},   {-2, 1},   {-3, 2},   {-4, 3},   {-5, 4},   {-6, 5},   {-7, 6},   {-8, 7},   {-9, 8},
        {-10, 9},  {-11, 10}, {-12, 11}, {-13, 12}, {-22, 13}, {-23, 14}, {-24, 15}, {-25, 16}, {-26, 17},
        {-21, 18}, {-20, 19}, {-14, 20}, {-15, 21}, {-16, 22}, {-17, 23}, {-18, 24}, {-19, 25}, {-37, 26},
        {-38, 27}, {-39, 28}, {-40, 29}, {-41, 30}, {-42, 31}, {-30, 32}, {-43, 33}, {-44, 34}, {-45, 35},
        {-46, 36}, {-47, 37}, {-48, 38}, {-49, 39}, {-50, 40}, {-51, 41}, {-52, 42}, {0, -1},
    });
    // The index can't be worked out from the id: up to -13 it is -id - 1, but then -22 has index
    // 13 while -14 has index 20. Ids -27 to -29 and -31 to -36 have no row. The row {0, -1} lets
    // empty places translate in both directions.
    return table;
}

// ------------------------------------------------- selected tolerance items
// The getters hand the list out sorted by the device's rule (descending,
// the empty places behind).
void NerroDevice3::SetSelectedToleranceForTarget(const VeltoSelectedToleranceList* inList) {
    NERRO3_LOG(LOG_DEBUG, "NerroDevice3::SetSelectedToleranceForTarget", "inList=%p", static_cast<const void*>(inList));
    // Changes the host cache only; the list reaches the instrument through
    // SaveTargetSelectedTolerance, which translates the ids to indices.
    StoreSelection(NerroCache.SelectedTolerance, SupportedToleranceItems[0], inList);
}
void NerroDevice3::GetSelectedToleranceForTarget(VeltoSelectedToleranceList* outList) {
    NERRO3_LOG(LOG_DEBUG, "NerroDevice3::GetSelectedToleranceForTarget", "outList=%p", static_cast<void*>(outList));
    ThrowInvalidArgumentIf(outList == nullptr);
    *outList = NerroCache.SelectedTolerance.list;
    // Sorts the caller's copy. The cache keeps its own order, and the save builds its indices from
    // the cached list.
    SortSelectedTolerance(outList->id);
}
void NerroDevice3::SetSelectedTolerance(const VeltoSelectedToleranceList* inList) {
    NERRO3_LOG(LOG_DEBUG, "NerroDevice3::SetSelectedTolerance", "inList=%p", static_cast<const void*>(inList));
    // The defaults are held to the same item set as a target's selection but live in their own
    // cache entry, so neither setter affects the other.
    StoreSelection(NerroCache.DefaultSelectedTolerance, SupportedToleranceItems[0], inList);
}
void NerroDevice3::GetSelectedTolerance(VeltoSelectedToleranceList* outList) {
    NERRO3_LOG(LOG_DEBUG, "NerroDevice3::GetSelectedTolerance", "outList=%p", static_cast<void*>(outList));
    ThrowInvalidArgumentIf(outList == nullptr);
    *outList = NerroCache.DefaultSelectedTolerance.list;
    SortSelectedTolerance(outList->id);
}

// ------------------------------------------------------------------ Set
void NerroDevice3::SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                         const VeltoTolerance* inTolerance) {
    NERRO3_LOG(LOG_DEBUG, "NerroDevice3::SetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    StoreToleranceItem(NerroCache.Tolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kTargetItemChecks);
}

void NerroDevice3::SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) {
    NERRO3_LOG(LOG_DEBUG, "NerroDevice3::SetTolerance", "obs=%d, id=%d", inObsIll, inId);
    StoreToleranceItem(NerroCache.DefaultTolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kDefaultItemChecks);
}

// ----------------------------------------------------------- fill steps
void NerroDevice3::FillTargetToleranceSave(std::uint16_t targetNo, TargetToleranceSave& save) const {
    // Local copies of both condition sets: this function is const, and nothing done to the maps
    // below can reach the cache.
    NerroToleranceMap set0 = NerroCache.Tolerance[0];
    NerroToleranceMap set1 = NerroCache.Tolerance[1];
    // Has to precede the fills, which read both data types of both sets. It returns nothing that
    // is used here, so a refusal can only arrive as an exception, which also ends
    // CheckTargetInfoSave.
    CheckToleranceMapsComplete(set0, set1);
    // Applied to the two 122 commands in spite of its name. The map fills below are not given the
    // target number, so this is where it enters these commands.
    Set112Headers(save.table, targetNo);
    // One command carries one data type for both condition sets: table[1] is filled from set0[1]
    // and set1[1].
    for (std::uint16_t d = 0; d < kDataTypes; ++d) NerroToleranceMapsToSTVS122(save.table[d], set0[d], set1[d]);
    // A second pass over the same two commands, adding the extra items; it does not add a command
    // to send.
    for (std::uint16_t d = 0; d < kDataTypes; ++d) NerroToleranceMapsToSTVS122Extra(save.table[d], set0[d], set1[d]);
    FillTarget112Save(targetNo, save.whiteness);
}

// Returns false when there is nothing to send, either because no default tolerance is held or
// because the 112 fill says so. SaveDefaultToleranceEx then sends nothing at all, not even 122
// commands that were already filled.
bool NerroDevice3::FillDefaultToleranceSave(DefaultToleranceSave& save) {
    if (!HasDefaultToleranceToSave()) return false;
    SetDataTypes(save.table);
    auto& maps = NerroCache.DefaultTolerance;  // HasDefaultToleranceToSave made both data types' maps
    for (std::uint16_t d = 0; d < kDataTypes; ++d) NerroToleranceMapsToLMTS122(save.table[d], maps[0][d], maps[1][d]);
    for (std::uint16_t d = 0; d < kDataTypes; ++d)
        NerroToleranceMapsToLMTS122Extra(save.table[d], maps[0][d], maps[1][d]);
    return FillDefault112Save(save.whiteness);
}

void NerroDevice3::FillTargetSelectedTolerance(std::uint16_t targetNo, Nerro_3_STVS_106& command) const {
    std::vector<double> indices = SelectedItemIndices(SelectedToleranceIndexTable(), NerroCache.SelectedTolerance.list);
    // Parameter 0 is the target number, so the index list is array 1 here; the default command has
    // no target number and takes the same list as array 0.
    halvo_targets::SetInDeclaredRange(command, 0, targetNo);
    command.SetParamArray1_M1To100(std::move(indices));
}

void NerroDevice3::FillDefaultSelectedTolerance(Nerro_3_LMTS_106& command) const {
    command.SetParamArray0_M1To100(
        SelectedItemIndices(SelectedToleranceIndexTable(), NerroCache.DefaultSelectedTolerance.list));
}

// A dry run of SaveTargetInfo: the commands are filled from the cache and dropped on return, so
// the only outcome is an exception or none.
void NerroDevice3::CheckTargetInfoSave(int32_t inNum) {
    CheckTargetHeaderSave(inNum);  // the number is checked on its full value there
    // The cast keeps the low 16 bits, so 65537 would turn into target 1. It must stay behind the
    // check of the full number.
    const auto n = static_cast<std::uint16_t>(inNum);
    std::array<Nerro_3_STVS_101, 2> parametric;
    FillTargetParametricSaveOf(n, parametric);
    Nerro_3_STVS_106 selection;
    FillTargetSelectedTolerance(n, selection);
    TargetToleranceSave tolerance;
    FillTargetToleranceSave(n, tolerance);
}

void NerroDevice3::CheckDefaultInfoSave() {
    std::array<Nerro_1_LMTS_101, 2> parametric;
    FillDefaultParametricSave(parametric);
    Nerro_3_LMTS_106 selection;
    FillDefaultSelectedTolerance(selection);
    DefaultToleranceSave tolerance;
    // The result is ignored on purpose: false means there is nothing to send, which is no reason
    // to refuse the save.
    FillDefaultToleranceSave(tolerance);
}

// ------------------------------------------------------- whole records
void NerroDevice3::LoadTargetInfo(int32_t inNum) {
    NERRO3_LOG(LOG_DEBUG, "NerroDevice3::LoadTargetInfo", "num=%d.", inNum);
    LoadTargetHeader(inNum);  // checks the number before the narrower steps below
    const auto n = static_cast<std::uint16_t>(inNum);
    // The steps are not undone as a group. If the tolerance load throws, the header and parametric
    // loads have already run and the cached selection is still the former one.
    LoadTargetParametricEx(n);
    LoadTargetToleranceEx(n);
    LoadTargetSelectedTolerance(n);
}

void NerroDevice3::SaveTargetInfo(int32_t inNum) {
    NERRO3_LOG(LOG_DEBUG, "NerroDevice3::SaveTargetInfo", "num=%d.", inNum);
    CheckTargetInfoSave(inNum);  // every check before the first command
    // Each step fills its commands again from the cache. The check above covers values, not
    // transport: if a send fails midway, the commands before it have already gone out.
    SaveTargetHeader(inNum);
    const auto n = static_cast<std::uint16_t>(inNum);
    SaveTargetParametricEx(n);
    SaveTargetSelectedTolerance(n);
    SaveTargetToleranceEx(n);
}

void NerroDevice3::LoadDefaultInfo() {
    LoadDefaultParametricEx();
    LoadDefaultToleranceEx();
    LoadDefaultSelectedTolerance();
}

void NerroDevice3::SaveDefaultInfo() {
    CheckDefaultInfoSave();  // every check before the first command
    SaveDefaultParametricEx();
    SaveDefaultSelectedTolerance();
    SaveDefaultToleranceEx();
}

// ------------------------------------------------------------ transfers
void NerroDevice3::LoadTargetToleranceEx(std::uint16_t targetNo) {
    std::array<Nerro_3_STVG_122, 2> table;
    Set112Headers(table, targetNo);
    // Target reads, 122 and 112 alike, go through WithNoRecordAsNoData; LoadDefaultToleranceEx
    // performs its reads directly.
    for (auto& c : table) WithNoRecordAsNoData(c, [&] { Perform_STVG_122(c); });
    Pair112<Nerro_3_STVG_112> whiteness;
    ReadTarget112Pair<Nerro_3_STVG_112>(targetNo, whiteness, [this](Nerro_3_STVG_112& c) {
        WithNoRecordAsNoData(c, [&] { Perform_STVG_112(c); });
    });
    auto& maps = NerroCache.Tolerance;
    // Splits each reply over both condition sets: table[1] goes to maps[0][1] and maps[1][1]. The
    // next loop takes the extra items from the same replies.
    for (std::uint16_t d = 0; d < kDataTypes; ++d) NerroSTVG122ToToleranceMaps(maps[0][d], maps[1][d], table[d]);
    for (std::uint16_t d = 0; d < kDataTypes; ++d) NerroSTVG122ExtraToToleranceMaps(maps[0][d], maps[1][d], table[d]);
    StoreTarget112Pair(whiteness);
}

void NerroDevice3::SaveTargetToleranceEx(std::uint16_t targetNo) {
    TargetToleranceSave save;
    FillTargetToleranceSave(targetNo, save);
    for (auto& c : save.table) Perform_STVS_122(c);
    Send112Pair<Nerro_3_STVS_112>(save.whiteness, [this](Nerro_3_STVS_112& c) { Perform_STVS_112(c); });
}

void NerroDevice3::LoadDefaultToleranceEx() {
    std::array<Nerro_3_LMTG_122, 2> table;
    // Must come before the sends: the two requests start out identical, and the data type is what
    // tells them apart.
    SetDataTypes(table);
    for (auto& c : table) Perform_LMTG_122(c);
    Pair112<Nerro_3_LMTG_112> whiteness;
    ReadDefault112Pair<Nerro_3_LMTG_112>(whiteness, [this](Nerro_3_LMTG_112& c) { Perform_LMTG_112(c); });
    // The cache is written only once all four replies are in.
    auto& maps = NerroCache.DefaultTolerance;
    for (std::uint16_t d = 0; d < kDataTypes; ++d) NerroLMTG122ToToleranceMaps(maps[0][d], maps[1][d], table[d]);
    for (std::uint16_t d = 0; d < kDataTypes; ++d) NerroLMTG122ExtraToToleranceMaps(maps[0][d], maps[1][d], table[d]);
    StoreDefault112Pair(whiteness);
}

void NerroDevice3::SaveDefaultToleranceEx() {
    DefaultToleranceSave save;
    if (!FillDefaultToleranceSave(save)) return;  // nothing to save: nothing is sent
    for (auto& c : save.table) Perform_LMTS_122(c);
    Send112Pair<Nerro_3_LMTS_112>(save.whiteness, [this](Nerro_3_LMTS_112& c) { Perform_LMTS_112(c); });
}

void NerroDevice3::LoadTargetParametricEx(std::uint16_t targetNo) {
    LoadTargetParametricWith<Nerro_3_STVG_101>(targetNo, [this](Nerro_3_STVG_101& c) { Perform_STVG_101(c); });
}

void NerroDevice3::SaveTargetParametricEx(std::uint16_t targetNo) {
    std::array<Nerro_3_STVS_101, 2> commands;
    FillTargetParametricSaveOf(targetNo, commands);
    for (auto& c : commands) Perform_STVS_101(c);
}

// ------------------------------------------------------- selected items
void NerroDevice3::LoadTargetSelectedTolerance(std::uint16_t targetNo) {
    Nerro_3_STVG_106 command;
    halvo_targets::SetInDeclaredRange(command, 0, targetNo);
    Perform_STVG_106(command);
    // By the index table, a replied 13 becomes id -22 and -1 becomes 0, an empty place. The
    // translation runs before the assignment, so if it throws, the old list and its filled flag
    // stay.
    NerroCache.SelectedTolerance.list = SelectedItemIds(SelectedToleranceIndexTable(), command.IndexNo->values);
    NerroCache.SelectedTolerance.filled = true;
}

void NerroDevice3::SaveTargetSelectedTolerance(std::uint16_t targetNo) {
    Nerro_3_STVS_106 command;
    FillTargetSelectedTolerance(targetNo, command);
    Perform_STVS_106(command);
}

void NerroDevice3::LoadDefaultSelectedTolerance() {
    Nerro_3_LMTG_106 command;
    // The qualified name calls the base class's sender directly, bypassing any override; the other
    // transfers here use the unqualified name.
    VeltoDevice::Perform_LMTG_106(command);
    NerroCache.DefaultSelectedTolerance.list = SelectedItemIds(SelectedToleranceIndexTable(), command.IndexNo->values);
    NerroCache.DefaultSelectedTolerance.filled = true;
}

void NerroDevice3::SaveDefaultSelectedTolerance() {
    Nerro_3_LMTS_106 command;
    FillDefaultSelectedTolerance(command);
    Perform_LMTS_106(command);
}
