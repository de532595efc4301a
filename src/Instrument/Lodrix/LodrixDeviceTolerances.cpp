// LodrixDevice tolerances: the Set operations over the 102 item routine and
// the transfers of the 102 tables without GU between cache and instrument
// (two commands each, data type 0 then 1; the cache is written only after
// both replies).
#include <array>
#include <cstdint>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Lodrix/LodrixDevice.h"
#include "Instrument/Tolerances/ToleranceTables.h"
#include "Sensor/Dorvo/DorvoCommands.h"
#include "Sensor/Jekra/JekraCommands.h"

namespace {

// Also the length of the command pairs below: position d in a pair and in the cached maps is data
// type d, so this must stay equal to the 2 of each std::array.
constexpr std::uint16_t kDataTypes = 2;

// The item checks of the Set operations: the 102 table on a scratch command.
constexpr ToleranceItemCheck kTargetItemChecks[] = {
    ToleranceItemToScratch<Lodrix_1_STVS_102, k102TargetTableWithoutGU>};
constexpr ToleranceItemCheck kDefaultItemChecks[] = {
    ToleranceItemToScratch<Lodrix_1_LMTS_102, k102DefaultTableWithoutGU>};

// Target numbers 1 to 1000, tested as one unsigned 16-bit comparison.
void CheckTargetNo(std::uint16_t n) {
    // The subtraction wraps, so one test covers both ends: 1 gives 0 and 1000 gives 999, which
    // pass, while 0 gives 65535 and 1001 gives 1000, which throw. Without the cast, 0 would become
    // the int -1 and pass.
    if (static_cast<std::uint16_t>(n - 1) > 999) throw VeltoSensorCommandArgumentException();
}

// The number is checked before either command is touched, so a bad one throws with both headers
// unchanged.
template <class Command> void SetTargetHeaders(std::array<Command, 2>& commands, std::uint16_t targetNo) {
    CheckTargetNo(targetNo);
    for (std::uint16_t d = 0; d < kDataTypes; ++d) {
        commands[d].TargetNo->value = targetNo;
        commands[d].DataType->value = d;
    }
}
template <class Command> void SetDataTypes(std::array<Command, 2>& commands) {
    for (std::uint16_t d = 0; d < kDataTypes; ++d) commands[d].DataType->value = d;
}

}  // namespace

// Defines one Perform_ method per row of the sender list, each handing its command to Perform with
// that row's timeout. The transfers below send through these methods.
#define LODRIX1_DEFINE_TOLERANCE_SENDER(CODE, TIMEOUT) \
    void LodrixDevice::Perform_##CODE(Lodrix_1_##CODE& command) { Perform(command, TIMEOUT); }
LODRIX1_TOLERANCE_SENDERS(LODRIX1_DEFINE_TOLERANCE_SENDER)
#undef LODRIX1_DEFINE_TOLERANCE_SENDER

// ------------------------------------------------------------------ Set
void LodrixDevice::SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                         const VeltoTolerance* inTolerance) {
    LODRIX_LOG(LOG_DEBUG, "LodrixDevice::SetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    StoreToleranceItem(NerroCache.Tolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kTargetItemChecks);
}

// Takes the same route as SetToleranceForTarget, but stores into DefaultTolerance and tries the
// item on the LMTS_102 default table instead of the STVS_102 target table.
void LodrixDevice::SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) {
    LODRIX_LOG(LOG_DEBUG, "LodrixDevice::SetTolerance", "obs=%d, id=%d", inObsIll, inId);
    StoreToleranceItem(NerroCache.DefaultTolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kDefaultItemChecks);
}

// --------------------------------------------------------------- checks
bool LodrixDevice::IsToleranceMapComplete(const ToleranceRecordMap& map, std::int32_t set) const {
    // A set other than 0 or 1 has no item list to be measured against and counts as complete. The
    // test also keeps a negative set from becoming a huge index in the cast below.
    if (set != 0 && set != 1) return true;
    return ToleranceMapHoldsAll(map, SupportedToleranceItems[static_cast<std::size_t>(set)]);
}

namespace {
// -9953 at the first incomplete map, in the order data type 0 set 0, set 1,
// then data type 1 set 0, set 1 (a missing data type is added to the
// caller's copies while looking).
void CheckComplete(const LodrixDevice& device, NerroToleranceMap& set0, NerroToleranceMap& set1) {
    for (std::int32_t d = 0; d < kDataTypes; ++d) {
        ThrowUnsupportedValueIf(!device.IsToleranceMapComplete(set0[d], 0));
        ThrowUnsupportedValueIf(!device.IsToleranceMapComplete(set1[d], 1));
    }
}
}  // namespace

// Returns false, with the commands untouched, only when all four maps are empty. A single filled
// map is enough to send all four through the completeness check, so a partly filled cache is not
// taken for an empty one.
template <class Default>
bool LodrixDevice::FillDefaultToleranceSaveOf(std::array<Default, 2>& commands, ToleranceTableWriter write) {
    // Copies are needed because indexing by data type adds a missing entry; done on NerroCache
    // itself, a mere check would change the cache.
    NerroToleranceMap set0 = NerroCache.DefaultTolerance[0];
    NerroToleranceMap set1 = NerroCache.DefaultTolerance[1];
    if (set0[0].empty() && set1[0].empty() && set0[1].empty() && set1[1].empty()) return false;
    CheckComplete(*this, set0, set1);
    SetDataTypes(commands);
    // One command carries both sets of its data type, so write gets the two maps together.
    for (std::uint16_t d = 0; d < kDataTypes; ++d) write(commands[d], set0[d], set1[d]);
    return true;
}

// Unlike the default fill, this has no early return for an empty cache: the maps go straight to
// the completeness check. That check runs before the target number is tested, so an incomplete
// cache is reported ahead of a bad number.
template <class Target>
void LodrixDevice::FillTargetToleranceSaveOf(std::uint16_t targetNo, std::array<Target, 2>& commands,
                                             ToleranceTableWriter write) const {
    NerroToleranceMap set0 = NerroCache.Tolerance[0];
    NerroToleranceMap set1 = NerroCache.Tolerance[1];
    CheckComplete(*this, set0, set1);
    SetTargetHeaders(commands, targetNo);
    for (std::uint16_t d = 0; d < kDataTypes; ++d) write(commands[d], set0[d], set1[d]);
}

bool LodrixDevice::FillLodrixDefaultToleranceSave(Lodrix102DefaultPair& commands) {
    return FillDefaultToleranceSaveOf(commands);
}

void LodrixDevice::FillLodrixTargetToleranceSave(std::uint16_t targetNo, Lodrix102TargetPair& commands) const {
    FillTargetToleranceSaveOf(targetNo, commands);
}

// Runs the whole fill of a save on commands that are then dropped, so its exceptions reach the
// caller without anything being sent.
void LodrixDevice::CheckTargetToleranceSave(std::uint16_t targetNo) const {
    Lodrix102TargetPair commands;
    FillLodrixTargetToleranceSave(targetNo, commands);
}

// The result is ignored on purpose of the check: false means an empty cache, which
// SaveDefaultToleranceEx accepts as nothing to send, so it passes here too.
void LodrixDevice::CheckDefaultToleranceSave() {
    Lodrix102DefaultPair commands;
    FillLodrixDefaultToleranceSave(commands);
}

// ------------------------------------------------------------ transfers
template <class Reply>
void LodrixDevice::LoadTargetToleranceWith(std::uint16_t targetNo, const std::function<void(Reply&)>& send,
                                           ToleranceTableReader read) {
    std::array<Reply, 2> commands;
    // Throws on a number outside 1 to 1000 before the first command is sent.
    SetTargetHeaders(commands, targetNo);
    // Storing waits for a second loop, so an exception while either command is sent leaves the
    // cached target tolerances as they were.
    for (auto& c : commands) WithNoRecordAsNoData(c, [&] { send(c); });
    for (std::uint16_t d = 0; d < kDataTypes; ++d)
        read(NerroCache.Tolerance[0][d], NerroCache.Tolerance[1][d], commands[d]);
}

void LodrixDevice::LoadTargetToleranceEx(std::uint16_t targetNo) {
    // Reply is named explicitly because it cannot be deduced from a lambda passed for a
    // std::function parameter.
    LoadTargetToleranceWith<Lodrix_1_STVG_102>(targetNo, [this](Lodrix_1_STVG_102& c) { Perform_STVG_102(c); });
}

void LodrixDevice::SaveTargetToleranceEx(std::uint16_t targetNo) {
    Lodrix102TargetPair commands;
    FillLodrixTargetToleranceSave(targetNo, commands);
    // Both commands are already filled and checked here, so a failed check cannot leave the
    // instrument with only data type 0 written.
    for (auto& c : commands) Perform_STVS_102(c);
}

template <class Reply>
void LodrixDevice::LoadDefaultToleranceWith(const std::function<void(Reply&)>& send, ToleranceTableReader read) {
    std::array<Reply, 2> commands;
    SetDataTypes(commands);
    // The send is called directly, without the WithNoRecordAsNoData wrapper of the target load, so
    // its exceptions pass through unchanged.
    for (auto& c : commands) send(c);
    for (std::uint16_t d = 0; d < kDataTypes; ++d)
        read(NerroCache.DefaultTolerance[0][d], NerroCache.DefaultTolerance[1][d], commands[d]);
}

void LodrixDevice::LoadDefaultToleranceEx() {
    LoadDefaultToleranceWith<Lodrix_1_LMTG_102>([this](Lodrix_1_LMTG_102& c) { Perform_LMTG_102(c); });
}

void LodrixDevice::SaveDefaultToleranceEx() {
    Lodrix102DefaultPair commands;
    if (!FillLodrixDefaultToleranceSave(commands)) return;  // nothing to save
    for (auto& c : commands) Perform_LMTS_102(c);
}

// The tables of the other families: the Jekra protocol-1 tables and the
// Dorvo tables (one instantiation per class, a line each).
#define LODRIX_TOLERANCE_TRANSFERS_OF(PREFIX)                                                                       \
    template bool LodrixDevice::FillDefaultToleranceSaveOf(std::array<PREFIX##LMTS_102, 2>&, ToleranceTableWriter); \
    template void LodrixDevice::FillTargetToleranceSaveOf(std::uint16_t, std::array<PREFIX##STVS_102, 2>&,          \
                                                          ToleranceTableWriter) const;                              \
    template void LodrixDevice::LoadTargetToleranceWith(std::uint16_t,                                              \
                                                        const std::function<void(PREFIX##STVG_102&)>&,              \
                                                        ToleranceTableReader);                                      \
    template void LodrixDevice::LoadDefaultToleranceWith(const std::function<void(PREFIX##LMTG_102&)>&,             \
                                                         ToleranceTableReader);
// The member templates are defined in this source file, so other sources can link only to the
// instantiations made here. A further family needs its own line, with a prefix that completes all
// four class names, as Jekra_1_ gives Jekra_1_LMTS_102.
LODRIX_TOLERANCE_TRANSFERS_OF(Jekra_1_)
LODRIX_TOLERANCE_TRANSFERS_OF(Dorvo_1_)
#undef LODRIX_TOLERANCE_TRANSFERS_OF
