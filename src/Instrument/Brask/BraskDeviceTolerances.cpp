// BraskDevice tolerances: the Set operations over the two parts of the
// Brask 122 layout, the whole-table transfers, the selected items as index
// numbers, the four factor lists and the checks of the whole target and of
// the defaults.  The sequences (LoadTargetInfo, SaveDefaultInfo, ...) are
// JekraDevice3's; the steps they call are the Brask ones below.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "Base/KeptForever.h"
#include "Errors/VeltoException.h"
#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/Brask/BraskToleranceTables.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Instrument/Nerro/Protocol3Tolerances.h"

VELTO_DEFINE_TOLERANCE_BINDINGS(VELTO_BRASK_TOLERANCE_TABLES)

namespace {

// Each pair lists the classic part first, then the extra part. The same pair serves both
// directions: Store122 places a received table with it and the fill step builds the outgoing table
// with it, so a part changed here changes loading and saving together.
constexpr protocol3::Parts122 kDefaultParts{kBrask122DefaultClassic, kBrask122DefaultExtra};
constexpr protocol3::Parts122 kTargetParts{kBrask122TargetClassic, kBrask122TargetExtra};

// The item checks of the Set operations, in their order: the classic part,
// then the extra part.
constexpr ToleranceItemCheck kTargetItemChecks[] = {BraskCheckItemOnSTVS122, BraskCheckItemOnSTVS122Extra};
// These run on the default command class, LMTS_122, while the list above runs on STVS_122. A
// default item is therefore checked against the command that SaveDefaultToleranceEx later sends.
constexpr ToleranceItemCheck kDefaultItemChecks[] = {BraskCheckItemOnLMTS122, BraskCheckItemOnLMTS122Extra};

// The factor setters of the four formulas on a target's and on the
// defaults' 101 class.
using FactorSetter = void (InstrumentCommand::*)(std::vector<float>);
// The position in the list is the formula id, since StoreFactorEntry picks setters[id]; reordering
// the entries would check a formula's factors on another formula's parameter.
constexpr FactorSetter kTargetFactorSetters[] = {
    &InstrumentCommand::SetParamArray2_0p01To9p99, &InstrumentCommand::SetParamArray3_0p01To9p99,
    &InstrumentCommand::SetParamArray4_0p01To9p99, &InstrumentCommand::SetParamArray5_0p01To9p99};
// On the defaults' class the four arrays sit one parameter earlier than on a target's: id 2 goes
// to SetParamArray3 here and to SetParamArray4 above.
constexpr FactorSetter kDefaultFactorSetters[] = {
    &InstrumentCommand::SetParamArray1_0p01To9p99, &InstrumentCommand::SetParamArray2_0p01To9p99,
    &InstrumentCommand::SetParamArray3_0p01To9p99, &InstrumentCommand::SetParamArray4_0p01To9p99};

// A record (-9992), a data type 0 or 1 (-9953), the factors the formula
// uses (-9992), the type (-9953), the factors on a scratch command of the
// class (-9992); then the entry, all three doubles as given.
template <class Scratch>
void StoreFactorEntry(const BraskDevice& device, NerroParametricMap& map, std::int32_t type, std::int32_t id,
                      const VeltoParametric* p, const FactorSetter (&setters)[4]) {
    ThrowInvalidArgumentIf(p == nullptr);
    // The cast folds the negative types into the same test: -1 becomes 4294967295, which is
    // greater than 1 and is refused like type 2.
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(type) > 1);
    std::vector<float> factors = halvo_targets::CheckedFactors(id, *p);
    // This test must stay ahead of setters[id] below: it admits only 0..3, which are exactly the
    // indexes of the four-element array.
    ThrowUnsupportedValueIf(!device.IsValidParametricType(id));
    // The scratch command is never sent. It exists so that the setter's range check runs on the
    // class that a later save uses, and it is dropped on return.
    Scratch scratch;
    const FactorSetter setter = setters[id];
    (scratch.*setter)(std::move(factors));
    // Reached only when every check has passed, so a refused call leaves an earlier entry for this
    // type and id as it was. The factors come from p, not from the checked list, which has been
    // moved into the setter.
    map[type][id] = ParametricRecord{1, 1, {p->factor[0], p->factor[1], p->factor[2]}};
}

void ReadFactorEntry(const BraskDevice& device, NerroParametricMap& map, std::int32_t type, std::int32_t id,
                     VeltoParametric* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    // The type is tested before map[type] is touched, so an unsupported type never indexes the
    // map.
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(type) > 1 || !device.IsValidParametricType(id));
    // The record is looked up before the first write to out, so a lookup that throws leaves the
    // caller's structure unchanged.
    const ParametricRecord& record = EntryOrNoData(map[type], id);
    for (std::size_t i = 0; i < 3; ++i) out->factor[i] = record.factors[i];
}

}  // namespace

// Pairs each selectable tolerance id with the index number the 106 commands carry; loads and fills
// share it, so -21 read as 21 goes out as 21 again. The numbers have gaps: 20, 27..29, 31..36, 43
// and 44 have no entry, so a row's position cannot stand in for its number.
const SelectedItemTable& BraskToleranceIndexNoTable() {
    // id, index number (index = -id); {0, 0} the empty slot.
    static const auto& table = KeptForever(SelectedItemTable{
        {0, 0},    {-1, 1},   {-2, 2},   {-3, 3},   {-4, 4},   {-5, 5},   {-6, 6},   {-7, 7},   {-8, 8},
        {-9, 9},   {-10, 10}, {-11, 11}, {-12, 12}, {-13, 13}, {-14, 14}, {-15, 15}, {-16, 16}, {-17, 17},
        {-18, 18}, {-19, 19}, {-21, 21}, {-22, 22}, {-23, 23}, {-24, 24}, {-25, 25}, {-26, 26}, {-30, 30},
        {-37, 37}, {-38, 38}, {-39, 39}, {-40, 40}, {-41, 41}, {-42, 42}, {-45, 45}, {-46, 46}, {-47, 47},
        {-48, 48}, {-49, 49}, {-50, 50}, {-51, 51}, {-52, 52}, {-53, 53}, {-54, 54}, {-55, 55}, {-56, 56},
        {-57, 57},
    });
    return table;
}

// ------------------------------------------------------------ Set / Get
void BraskDevice::SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                        const VeltoTolerance* inTolerance) {
    BRASK_LOG(LOG_DEBUG, "BraskDevice::SetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    // The entry goes to NerroCache.Tolerance, the pair of maps that FillBraskTargetToleranceSave
    // reads when the target is saved.
    StoreToleranceItem(NerroCache.Tolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kTargetItemChecks);
}

void BraskDevice::GetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                        VeltoTolerance* outTolerance) {
    BRASK_LOG(LOG_DEBUG, "BraskDevice::GetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    ReadTargetTolerance(inType, inObsIll, inId, outTolerance);
}

void BraskDevice::SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) {
    BRASK_LOG(LOG_DEBUG, "BraskDevice::SetTolerance", "obs=%d, id=%d", inObsIll, inId);
    // Same helper and same supported items as for a target, but with the default maps and the
    // LMTS_122 checks, so the two caches stay independent.
    StoreToleranceItem(NerroCache.DefaultTolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kDefaultItemChecks);
}

// ----------------------------------------------------------- fill steps
// Every item of both sets and types (-9953), the target number (-9992),
// then the values (-9992); nothing sent.
void BraskDevice::FillBraskTargetToleranceSave(std::uint16_t targetNo, std::array<Brask_1_STVS_122, 2>& table) const {
    // Works on copies of both condition sets, so this const step leaves the cached maps as they
    // are.
    NerroToleranceMap set0 = NerroCache.Tolerance[0];
    NerroToleranceMap set1 = NerroCache.Tolerance[1];
    // Completeness comes before the fill, which decides the error when several things are wrong: a
    // map that lacks an item gives -9953 even if the target number is out of range too.
    CheckToleranceMapsComplete(set0, set1);
    protocol3::Fill122TargetSave(table, targetNo, set0, set1, kTargetParts);
}

// False, with nothing sent, for empty default maps or maps with nothing
// changed; -9953 for maps that lack an item.
bool BraskDevice::FillBraskDefaultToleranceSave(std::array<Brask_1_LMTS_122, 2>& table) {
    // On false the table keeps its freshly constructed commands, so a caller must test the result
    // before sending them.
    if (!HasDefaultToleranceToSave()) return false;
    protocol3::Fill122DefaultSave(table, NerroCache.DefaultTolerance[0], NerroCache.DefaultTolerance[1], kDefaultParts);
    return true;
}

// A dry run of SaveTargetToleranceEx: it fills the same commands through the same step, lets a
// refusal throw, and discards them.
void BraskDevice::CheckTargetToleranceSave(std::uint16_t targetNo) const {
    std::array<Brask_1_STVS_122, 2> table;
    FillBraskTargetToleranceSave(targetNo, table);
}

void BraskDevice::CheckDefaultToleranceSave() {
    std::array<Brask_1_LMTS_122, 2> table;
    // The result is ignored on purpose of the check: having no defaults to save counts as passing,
    // and only an exception reports a problem.
    FillBraskDefaultToleranceSave(table);
}

// ------------------------------------------------------------ transfers
void BraskDevice::LoadTargetToleranceEx(std::uint16_t targetNo) {
    std::array<Brask_1_STVG_122, 2> table;
    protocol3::Read122Target(table, targetNo, [this](Brask_1_STVG_122& c) { Perform_STVG_122(c); });
    // Stored only after Read122Target has returned, so a transfer that throws leaves the cached
    // tolerances untouched.
    protocol3::Store122(NerroCache.Tolerance, table, kTargetParts);
}

void BraskDevice::SaveTargetToleranceEx(std::uint16_t targetNo) {
    std::array<Brask_1_STVS_122, 2> table;
    // Both commands are filled before the first is sent, so a value refused in the extra part
    // stops the save before the classic part goes out.
    FillBraskTargetToleranceSave(targetNo, table);
    for (auto& c : table) Perform_STVS_122(c);
}

void BraskDevice::LoadDefaultToleranceEx() {
    std::array<Brask_1_LMTG_122, 2> table;
    protocol3::Read122Default(table, [this](Brask_1_LMTG_122& c) { Perform_LMTG_122(c); });
    // As for a target, the cache changes only once the whole read has succeeded; here it is the
    // default maps that are replaced.
    protocol3::Store122(NerroCache.DefaultTolerance, table, kDefaultParts);
}

void BraskDevice::SaveDefaultToleranceEx() {
    std::array<Brask_1_LMTS_122, 2> table;
    if (!FillBraskDefaultToleranceSave(table)) return;  // nothing to save: nothing is sent
    for (auto& c : table) Perform_LMTS_122(c);
}

// ------------------------------------------------------ index numbers
void BraskDevice::LoadTargetIndexNo(std::uint16_t targetNo) {
    // The table serves here to turn received index numbers back into item ids for the target's
    // selection.
    protocol3::LoadTargetIndexNo<Brask_1_STVG_106>(BraskToleranceIndexNoTable(), targetNo,
                                                   NerroCache.SelectedTolerance,
                                                   [this](Brask_1_STVG_106& c) { Perform_STVG_106(c); });
}
void BraskDevice::SaveTargetIndexNo(std::uint16_t targetNo) {
    protocol3::SaveTargetIndexNo<Brask_1_STVS_106>(*this, targetNo);
}
void BraskDevice::LoadDefaultIndexNo() {
    protocol3::LoadDefaultIndexNo<Brask_1_LMTG_106>(*this, BraskToleranceIndexNoTable(),
                                                    NerroCache.DefaultSelectedTolerance);
}
void BraskDevice::SaveDefaultIndexNo() { protocol3::SaveDefaultIndexNo<Brask_1_LMTS_106>(*this); }

void BraskDevice::FillTargetIndexNo(std::uint16_t targetNo, Brask_1_STVS_106& command) const {
    // The reverse of LoadTargetIndexNo over the same table, filling the caller's command without
    // sending it.
    protocol3::FillTargetIndexNo(BraskToleranceIndexNoTable(), NerroCache.SelectedTolerance, targetNo, command);
}

void BraskDevice::FillDefaultIndexNo(Brask_1_LMTS_106& command) const {
    protocol3::FillDefaultIndexNo(BraskToleranceIndexNoTable(), NerroCache.DefaultSelectedTolerance, command);
}

// ---------------------------------------------------- parametric factors
bool BraskDevice::IsValidParametricType(int type) const { return type >= 0 && type <= 3; }

void BraskDevice::SetParametricForTarget(int32_t inType, int32_t inId, const VeltoParametric* inParametric) {
    BRASK_LOG(LOG_DEBUG, "BraskDevice::SetParametricForTarget", "id=%d", inId);
    StoreFactorEntry<Brask_1_STVS_101>(*this, NerroCache.Parametric, inType, inId, inParametric, kTargetFactorSetters);
}

void BraskDevice::GetParametricForTarget(int32_t inType, int32_t inId, VeltoParametric* outParametric) {
    BRASK_LOG(LOG_DEBUG, "BraskDevice::GetParametricForTarget", "id=%d", inId);
    ReadFactorEntry(*this, NerroCache.Parametric, inType, inId, outParametric);
}

void BraskDevice::SetParametric(int32_t inType, int32_t inId, const VeltoParametric* inParametric) {
    StoreFactorEntry<Brask_1_LMTS_101>(*this, NerroCache.DefaultParametric, inType, inId, inParametric,
                                       kDefaultFactorSetters);
}

void BraskDevice::GetParametric(int32_t inType, int32_t inId, VeltoParametric* outParametric) {
    ReadFactorEntry(*this, NerroCache.DefaultParametric, inType, inId, outParametric);
}

// An instrument answering ER2 0x80000000 holds no such target: -9991.
void BraskDevice::LoadTargetParametricEx(std::uint16_t targetNo) {
    // The wrapper encloses only the exchange itself, so just an answer from the instrument is
    // translated, not an error raised while the command is being prepared.
    LoadTargetParametricWith<Brask_1_STVG_101>(
        targetNo, [this](Brask_1_STVG_101& c) { WithNoRecordAsNoData(c, [&] { Perform_STVG_101(c); }); });
}

void BraskDevice::SaveTargetParametricEx(std::uint16_t targetNo) {
    std::array<Brask_1_STVS_101, 2> commands;
    // Filling is finished for both commands before the loop starts; a refused factor therefore
    // leaves the instrument's stored pair unchanged.
    FillTargetParametricSaveOf(targetNo, commands);
    for (auto& c : commands) Perform_STVS_101(c);
}

void BraskDevice::LoadDefaultParametricEx() {
    // No translation of a missing record here, unlike the target load: an error from
    // Perform_LMTG_101 leaves this step as it is.
    LoadDefaultParametricWith<Brask_1_LMTG_101>([this](Brask_1_LMTG_101& c) { Perform_LMTG_101(c); });
}

bool BraskDevice::FillDefaultParametricSave(std::array<Brask_1_LMTS_101, 2>& commands) {
    return FillDefaultParametricSaveOf(commands);
}

void BraskDevice::SaveDefaultParametricEx() {
    std::array<Brask_1_LMTS_101, 2> commands;
    if (!FillDefaultParametricSave(commands)) return;  // no default factors: nothing is sent
    for (auto& c : commands) Perform_LMTS_101(c);
}

// ------------------------------------------- whole target, defaults
void BraskDevice::CheckTargetInfoSave(int32_t inNum) {
    // The factor class (101) comes before the index number class (106) here, while
    // CheckDefaultInfoSave takes them the other way round; keep each order when editing.
    protocol3::CheckTargetInfoSave<Brask_1_STVS_101, Brask_1_STVS_106>(*this, inNum);
}

void BraskDevice::CheckDefaultInfoSave() {
    protocol3::CheckDefaultInfoSave<Brask_1_LMTS_106, Brask_1_LMTS_101>(*this);
}
