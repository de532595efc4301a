// NerroDevice tolerances and parametric factors: the Set and Get operations
// on the cache, the whole-table conversions of the 102 layout (and the 112
// item checks of the later Nerro versions), and the
// transfers between the cache and the instrument (two commands each, data
// type 0 then 1; the cache is written only after both replies).
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Tolerances/ToleranceTables.h"
#include "Sensor/Brask/Brask1Defaults.h"
#include "Sensor/Brask/Brask1Targets.h"
#include "Sensor/Jekra/Jekra3Targets.h"
#include "Sensor/Lodrix/Lodrix3Tolerances.h"
#include "Sensor/Nerro/Nerro2Tolerances.h"

// ------------------------- the Nerro tables and the 112 item checks
VELTO_DEFINE_TOLERANCE_BINDINGS(VELTO_NERRO_TOLERANCE_TABLES)
VELTO_DEFINE_TOLERANCE_BINDINGS(VELTO_NERRO_112_ITEM_CHECKS)

namespace {

constexpr std::int32_t kDataTypes = 2;
using halvo_targets::kParametricIds;

// The factor lists a 101 class carries: CMC, DE94, DE00 and, in the
// classes that have it, the special DE94 form.
constexpr std::int32_t kMostFactorLists = 4;
template <class Command>
constexpr std::int32_t kFactorLists = requires(const Command& c) { c.ParametricDE94_special; } ? 4 : kParametricIds;

// The named factor setters of CMC, DE94, DE00 and the special DE94 form: a
// target's (after TargetNo and DataType) and the defaults' (after DataType).
using FactorSetter = void (InstrumentCommand::*)(std::vector<float>);
constexpr FactorSetter kTargetFactorSetters[kMostFactorLists] = {
    &InstrumentCommand::SetParamArray2_0p01To9p99, &InstrumentCommand::SetParamArray3_0p01To9p99,
    &InstrumentCommand::SetParamArray4_0p01To9p99, &InstrumentCommand::SetParamArray5_0p01To9p99};
constexpr FactorSetter kDefaultFactorSetters[kMostFactorLists] = {
    &InstrumentCommand::SetParamArray1_0p01To9p99, &InstrumentCommand::SetParamArray2_0p01To9p99,
    &InstrumentCommand::SetParamArray3_0p01To9p99, &InstrumentCommand::SetParamArray4_0p01To9p99};

// ---- the Set and Get checks, in their order.
void CheckToleranceCall(const NerroDevice& device, const void* record, std::int32_t type, std::int32_t set,
                        std::int32_t id) {
    ThrowInvalidArgumentIf(record == nullptr);
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(type) > 1);
    ThrowInvalidArgumentIf(set != 0 && set != 1);
    ThrowUnsupportedValueIf(!device.IsToleranceItemSupported(id, set));
}

void CheckParametricCall(const void* record, std::int32_t type, std::int32_t id) {
    ThrowInvalidArgumentIf(record == nullptr);
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(type) > 1);
    ThrowUnsupportedValueIf(id < 0 || id >= kParametricIds);
}

// The item checks of the Set operations: the 102 table on a scratch command.
constexpr ToleranceItemCheck kTargetItemChecks[] = {ToleranceItemToScratch<Nerro_1_STVS_102, kNerro1TargetTable>};
constexpr ToleranceItemCheck kDefaultItemChecks[] = {ToleranceItemToScratch<Nerro_1_LMTS_102, kNerro1DefaultTable>};

void ReadTolerance(const NerroDevice& device, NerroToleranceMap (&maps)[2], std::int32_t type, std::int32_t set,
                   std::int32_t id, VeltoTolerance* out) {
    CheckToleranceCall(device, out, type, set, id);
    *out = EntryOrNoData(maps[set][type], id).tolerance;
}

template <class Scratch>
void StoreParametric(NerroParametricMap& map, std::int32_t type, std::int32_t id, const VeltoParametric* p,
                     const FactorSetter (&setters)[kMostFactorLists]) {
    CheckParametricCall(p, type, id);
    std::vector<float> factors = halvo_targets::CheckedFactors(id, *p);
    Scratch scratch;
    const FactorSetter setter = setters[id];
    (scratch.*setter)(std::move(factors));
    ParametricRecord record{1, 1, {p->factor[0], p->factor[1], p->factor[2]}};
    map[type][id] = record;
}

void ReadParametric(NerroParametricMap& map, std::int32_t type, std::int32_t id, VeltoParametric* out) {
    CheckParametricCall(out, type, id);
    const ParametricRecord& record = EntryOrNoData(map[type], id);
    for (int i = 0; i < 3; ++i) out->factor[i] = record.factors[static_cast<std::size_t>(i)];
}

// ---- transfers
// Target numbers within the range the class declares for TargetNo (1 to
// 1000 for protocol 1, 1 to 1100 from protocol 3): -9992 outside it.
template <class Command> void SetHeaders(std::array<Command, 2>& commands, std::uint16_t targetNo) {
    const SimRange& range = commands[0].TargetNo->Range();
    if (targetNo < range.min || targetNo > range.max) throw VeltoSensorCommandArgumentException();
    for (std::uint16_t d = 0; d < kDataTypes; ++d) {
        commands[d].TargetNo->value = targetNo;
        commands[d].DataType->value = d;
    }
}
template <class Command> void SetDataTypes(std::array<Command, 2>& commands) {
    for (std::uint16_t d = 0; d < kDataTypes; ++d) commands[d].DataType->value = d;
}

// The factor lists of a reply into the data type's entries.
template <class Command> void StoreFactors(const Command& reply, std::map<std::int32_t, ParametricRecord>& entries) {
    const std::vector<float>* lists[kMostFactorLists] = {&reply.ParametricCMC->values, &reply.ParametricDE94->values,
                                                         &reply.ParametricDE00->values, nullptr};
    if constexpr (kFactorLists<Command> == kMostFactorLists) lists[3] = &reply.ParametricDE94_special->values;
    for (std::int32_t p = 0; p < kFactorLists<Command>; ++p) {
        ParametricRecord record{1, 1, {}};
        FloatVectorToDoubleArray3(*lists[p], record.factors.data());
        entries[p] = record;
    }
}

// -9953 unless every entry of both data types (ids 0 .. lists - 1) exists.
void CheckFactorsComplete(NerroParametricMap& map, std::int32_t lists) {
    for (std::int32_t d = 0; d < kDataTypes; ++d)
        for (std::int32_t p = 0; p < lists; ++p) ThrowUnsupportedValueIf(map[d].count(p) == 0);
}

// The entries into two commands through the named setters; the first
// command completely, then the second.
template <class Command>
void FillFactors(NerroParametricMap& map, std::array<Command, 2>& commands,
                 const FactorSetter (&setters)[kMostFactorLists]) {
    for (std::int32_t d = 0; d < kDataTypes; ++d)
        for (std::int32_t p = 0; p < kFactorLists<Command>; ++p) {
            const double* f = map[d][p].factors.data();
            (commands[d].*setters[p])(p == 0 ? DoubleArrayToFloatVector2(f) : DoubleArrayToFloatVector3_2(f));
        }
}

}  // namespace

// ------------------------------------------------------------- Set and Get
void NerroDevice::SetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId,
                                        const VeltoTolerance* inTolerance) {
    NERRO_LOG(LOG_DEBUG, "NerroDevice::SetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    StoreToleranceItem(NerroCache.Tolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kTargetItemChecks);
}

void NerroDevice::GetToleranceForTarget(int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance) {
    NERRO_LOG(LOG_DEBUG, "NerroDevice::GetToleranceForTarget", "obs=%d, id=%d", inObsIll, inId);
    ReadTargetTolerance(inType, inObsIll, inId, outTolerance);
}

void NerroDevice::ReadTargetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance) {
    ReadTolerance(*this, NerroCache.Tolerance, inType, inObsIll, inId, outTolerance);
}

void NerroDevice::SetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, const VeltoTolerance* inTolerance) {
    NERRO_LOG(LOG_DEBUG, "NerroDevice::SetTolerance", "obs=%d, id=%d", inObsIll, inId);
    StoreToleranceItem(NerroCache.DefaultTolerance, SupportedToleranceItems, inType, inObsIll, inId, inTolerance,
                       kDefaultItemChecks);
}

void NerroDevice::GetTolerance(int32_t inType, int32_t inObsIll, int32_t inId, VeltoTolerance* outTolerance) {
    ReadTolerance(*this, NerroCache.DefaultTolerance, inType, inObsIll, inId, outTolerance);
}

void NerroDevice::SetParametricForTarget(int32_t inType, int32_t inId, const VeltoParametric* inParametric) {
    NERRO_LOG(LOG_DEBUG, "NerroDevice::SetParametricForTarget", "id=%d", inId);
    StoreParametric<Nerro_1_STVS_101>(NerroCache.Parametric, inType, inId, inParametric, kTargetFactorSetters);
}

void NerroDevice::GetParametricForTarget(int32_t inType, int32_t inId, VeltoParametric* outParametric) {
    NERRO_LOG(LOG_DEBUG, "NerroDevice::GetParametricForTarget", "id=%d", inId);
    ReadParametric(NerroCache.Parametric, inType, inId, outParametric);
}

void NerroDevice::SetParametric(int32_t inType, int32_t inId, const VeltoParametric* inParametric) {
    StoreParametric<Nerro_1_LMTS_101>(NerroCache.DefaultParametric, inType, inId, inParametric, kDefaultFactorSetters);
}

void NerroDevice::GetParametric(int32_t inType, int32_t inId, VeltoParametric* outParametric) {
    ReadParametric(NerroCache.DefaultParametric, inType, inId, outParametric);
}

// ------------------------------------------------------------------ checks
void NerroDevice::CheckToleranceMapsComplete(NerroToleranceMap& set0, NerroToleranceMap& set1) const {
    NerroToleranceMap* maps[2] = {&set0, &set1};
    for (int set = 0; set < 2; ++set)
        for (const std::int32_t id : SupportedToleranceItems[static_cast<std::size_t>(set)])
            for (std::int32_t d = 0; d < kDataTypes; ++d) ThrowUnsupportedValueIf((*maps[set])[d].count(id) == 0);
}

bool NerroDevice::HasDefaultToleranceToSave() {
    auto& maps = NerroCache.DefaultTolerance;
    if (maps[0][0].empty() && maps[1][0].empty() && maps[0][1].empty() && maps[1][1].empty()) return false;
    bool dirty = false;
    for (int set = 0; set < 2; ++set)
        for (const std::int32_t id : SupportedToleranceItems[static_cast<std::size_t>(set)])
            for (std::int32_t d = 0; d < kDataTypes; ++d) {
                const auto it = maps[set][d].find(id);
                ThrowUnsupportedValueIf(it == maps[set][d].end());
                dirty = dirty || it->second.Dirty != 0;
            }
    return dirty;
}

// -------------------------------------------------------------- fill steps
template <class Command>
void NerroDevice::FillTargetParametricSaveOf(std::uint16_t targetNo, std::array<Command, 2>& commands) const {
    NerroParametricMap copy = NerroCache.Parametric;
    CheckFactorsComplete(copy, kFactorLists<Command>);
    SetHeaders(commands, targetNo);
    FillFactors(copy, commands, kTargetFactorSetters);
}
template void NerroDevice::FillTargetParametricSaveOf<Nerro_1_STVS_101>(std::uint16_t,
                                                                      std::array<Nerro_1_STVS_101, 2>&) const;
template void NerroDevice::FillTargetParametricSaveOf<Nerro_3_STVS_101>(std::uint16_t,
                                                                      std::array<Nerro_3_STVS_101, 2>&) const;
template void NerroDevice::FillTargetParametricSaveOf<Lodrix_3_STVS_101>(std::uint16_t,
                                                                       std::array<Lodrix_3_STVS_101, 2>&) const;
template void NerroDevice::FillTargetParametricSaveOf<Jekra_3_STVS_101>(std::uint16_t,
                                                                       std::array<Jekra_3_STVS_101, 2>&) const;
template void NerroDevice::FillTargetParametricSaveOf<Brask_1_STVS_101>(std::uint16_t,
                                                                       std::array<Brask_1_STVS_101, 2>&) const;

void NerroDevice::FillTargetParametricSave(std::uint16_t targetNo, std::array<Nerro_1_STVS_101, 2>& commands) const {
    FillTargetParametricSaveOf(targetNo, commands);
}

void NerroDevice::FillTargetToleranceSave(std::uint16_t targetNo, std::array<Nerro_1_STVS_102, 2>& commands) const {
    NerroToleranceMap set0 = NerroCache.Tolerance[0];
    NerroToleranceMap set1 = NerroCache.Tolerance[1];
    CheckToleranceMapsComplete(set0, set1);
    SetHeaders(commands, targetNo);
    for (std::int32_t d = 0; d < kDataTypes; ++d) NerroToleranceMapsToSTVS102(commands[d], set0[d], set1[d]);
}

template <class Command> bool NerroDevice::FillDefaultParametricSaveOf(std::array<Command, 2>& commands) {
    NerroParametricMap& map = NerroCache.DefaultParametric;
    bool any = false;
    for (std::int32_t d = 0; d < kDataTypes; ++d)
        for (std::int32_t p = 0; p < kFactorLists<Command>; ++p) any = any || map[d].count(p) != 0;
    if (!any) return false;
    CheckFactorsComplete(map, kFactorLists<Command>);
    SetDataTypes(commands);
    NerroParametricMap copy = map;
    FillFactors(copy, commands, kDefaultFactorSetters);
    return true;
}
template bool NerroDevice::FillDefaultParametricSaveOf<Brask_1_LMTS_101>(std::array<Brask_1_LMTS_101, 2>&);

bool NerroDevice::FillDefaultParametricSave(std::array<Nerro_1_LMTS_101, 2>& commands) {
    return FillDefaultParametricSaveOf(commands);
}

bool NerroDevice::FillDefaultToleranceSave(std::array<Nerro_1_LMTS_102, 2>& commands) {
    if (!HasDefaultToleranceToSave()) return false;
    SetDataTypes(commands);
    auto& maps = NerroCache.DefaultTolerance;
    for (std::int32_t d = 0; d < kDataTypes; ++d) NerroToleranceMapsToLMTS102(commands[d], maps[0][d], maps[1][d]);
    return true;
}

void NerroDevice::CheckTargetInfoSave(int32_t inNum) {
    CheckTargetHeaderSave(inNum);
    std::array<Nerro_1_STVS_101, 2> parametric;
    FillTargetParametricSave(static_cast<std::uint16_t>(inNum), parametric);
    CheckTargetToleranceSave(static_cast<std::uint16_t>(inNum));
}

void NerroDevice::CheckDefaultInfoSave() {
    std::array<Nerro_1_LMTS_101, 2> parametric;
    FillDefaultParametricSave(parametric);
    CheckDefaultToleranceSave();
}

void NerroDevice::CheckTargetToleranceSave(std::uint16_t targetNo) const {
    std::array<Nerro_1_STVS_102, 2> tolerance;
    FillTargetToleranceSave(targetNo, tolerance);
}

void NerroDevice::CheckDefaultToleranceSave() {
    std::array<Nerro_1_LMTS_102, 2> tolerance;
    FillDefaultToleranceSave(tolerance);
}

// --------------------------------------------------------------- transfers
template <class Command>
void NerroDevice::LoadTargetParametricWith(std::uint16_t targetNo, const std::function<void(Command&)>& send) {
    std::array<Command, 2> commands;
    SetHeaders(commands, targetNo);
    for (auto& c : commands) send(c);
    for (std::int32_t d = 0; d < kDataTypes; ++d) StoreFactors(commands[d], NerroCache.Parametric[d]);
}
template void NerroDevice::LoadTargetParametricWith<Nerro_1_STVG_101>(
    std::uint16_t, const std::function<void(Nerro_1_STVG_101&)>&);
template void NerroDevice::LoadTargetParametricWith<Nerro_3_STVG_101>(
    std::uint16_t, const std::function<void(Nerro_3_STVG_101&)>&);
template void NerroDevice::LoadTargetParametricWith<Lodrix_3_STVG_101>(
    std::uint16_t, const std::function<void(Lodrix_3_STVG_101&)>&);
template void NerroDevice::LoadTargetParametricWith<Jekra_3_STVG_101>(
    std::uint16_t, const std::function<void(Jekra_3_STVG_101&)>&);
template void NerroDevice::LoadTargetParametricWith<Brask_1_STVG_101>(
    std::uint16_t, const std::function<void(Brask_1_STVG_101&)>&);

template <class Command> void NerroDevice::LoadDefaultParametricWith(const std::function<void(Command&)>& send) {
    std::array<Command, 2> commands;
    SetDataTypes(commands);
    for (auto& c : commands) send(c);
    for (std::int32_t d = 0; d < kDataTypes; ++d) StoreFactors(commands[d], NerroCache.DefaultParametric[d]);
}
template void NerroDevice::LoadDefaultParametricWith<Brask_1_LMTG_101>(
    const std::function<void(Brask_1_LMTG_101&)>&);

void NerroDevice::LoadTargetParametricEx(std::uint16_t targetNo) {
    LoadTargetParametricWith<Nerro_1_STVG_101>(
        targetNo, [this](Nerro_1_STVG_101& c) { WithNoRecordAsNoData(c, [&] { Perform_STVG_101(c); }); });
}

void NerroDevice::LoadTargetToleranceEx(std::uint16_t targetNo) {
    std::array<Nerro_1_STVG_102, 2> commands;
    SetHeaders(commands, targetNo);
    for (auto& c : commands) WithNoRecordAsNoData(c, [&] { Perform_STVG_102(c); });
    for (std::int32_t d = 0; d < kDataTypes; ++d)
        NerroSTVG102ToToleranceMaps(NerroCache.Tolerance[0][d], NerroCache.Tolerance[1][d], commands[d]);
}

void NerroDevice::SaveTargetParametricEx(std::uint16_t targetNo) {
    std::array<Nerro_1_STVS_101, 2> commands;
    FillTargetParametricSave(targetNo, commands);
    for (auto& c : commands) Perform_STVS_101(c);
}

void NerroDevice::SaveTargetToleranceEx(std::uint16_t targetNo) {
    std::array<Nerro_1_STVS_102, 2> commands;
    FillTargetToleranceSave(targetNo, commands);
    for (auto& c : commands) Perform_STVS_102(c);
}

void NerroDevice::LoadDefaultParametricEx() {
    LoadDefaultParametricWith<Nerro_1_LMTG_101>([this](Nerro_1_LMTG_101& c) { Perform_LMTG_101(c); });
}

void NerroDevice::SaveDefaultParametricEx() {
    std::array<Nerro_1_LMTS_101, 2> commands;
    if (!FillDefaultParametricSave(commands)) return;
    for (auto& c : commands) Perform_LMTS_101(c);
}

void NerroDevice::LoadDefaultToleranceEx() {
    std::array<Nerro_1_LMTG_102, 2> commands;
    SetDataTypes(commands);
    for (auto& c : commands) Perform_LMTG_102(c);
    for (std::int32_t d = 0; d < kDataTypes; ++d)
        NerroLMTG102ToToleranceMaps(NerroCache.DefaultTolerance[0][d], NerroCache.DefaultTolerance[1][d], commands[d]);
}

void NerroDevice::SaveDefaultToleranceEx() {
    std::array<Nerro_1_LMTS_102, 2> commands;
    if (!FillDefaultToleranceSave(commands)) return;
    for (auto& c : commands) Perform_LMTS_102(c);
}
