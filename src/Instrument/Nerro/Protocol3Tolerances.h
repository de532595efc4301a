// The protocol-3 tolerance steps that the Lodrix and Jekra device classes
// share over their own command classes of the same layout: the 122 table
// pair (classic items, then the extra items, data type 0 then 1), the
// fourteen selected items and their index numbers.  Each command goes out
// through the caller's `send`, so the family's own sender rule holds; the
// fills run every check on commands that are then sent or discarded, and
// the Store steps change the cache only once every reply is in.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/DataCache.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Tolerances/Tolerance112Pair.h"
#include "Instrument/Tolerances/ToleranceTables.h"

namespace protocol3 {

template <class Command> using Pair = std::array<Command, 2>;

// DataType 0 and 1 of a default pair.
template <class Command> void SetDataTypes(Pair<Command>& commands) {
    for (std::uint16_t d = 0; d < 2; ++d) commands[d].DataType->value = d;
}

// ---------------------------------------------------------- the 122 tables
// The two parts of a family's 122 layout over one command: its classic
// items and the items behind them.  The parts of the layout without GU are
// the default of every step below.
struct Parts122 {
    const ToleranceTable& classic;
    const ToleranceTable& extra;
};
inline constexpr Parts122 kDefault122WithoutGU{k122DefaultClassicWithoutGU, k122DefaultExtraWithoutGU};
inline constexpr Parts122 kTarget122WithoutGU{k122TargetClassicWithoutGU, k122TargetExtraWithoutGU};

// The maps (copies) into a target pair: TargetNo (-9992 outside the class's
// range), DataType, then the classic and the extra items of each type
// (-9992 for a value out of range; an absent id goes out as zeros).
template <class Command>
void Fill122TargetSave(Pair<Command>& table, std::uint16_t targetNo, NerroToleranceMap set0, NerroToleranceMap set1,
                       const Parts122& parts = kTarget122WithoutGU) {
    tolerance112::SetHeaders(table, targetNo);
    for (std::uint16_t d = 0; d < 2; ++d) {
        ToleranceMapsToTable(table[d], parts.classic, set0[d], set1[d]);
        ToleranceMapsToTable(table[d], parts.extra, set0[d], set1[d]);
    }
}

template <class Command>
void Fill122DefaultSave(Pair<Command>& table, NerroToleranceMap set0, NerroToleranceMap set1,
                        const Parts122& parts = kDefault122WithoutGU) {
    SetDataTypes(table);
    for (std::uint16_t d = 0; d < 2; ++d) {
        ToleranceMapsToTable(table[d], parts.classic, set0[d], set1[d]);
        ToleranceMapsToTable(table[d], parts.extra, set0[d], set1[d]);
    }
}

// A target pair read, type 0 then 1 (the number checked before anything is
// sent); an instrument answering ER2 0x80000000 holds no such target: -9991.
template <class Command, class Send> void Read122Target(Pair<Command>& table, std::uint16_t targetNo, Send&& send) {
    tolerance112::SetHeaders(table, targetNo);
    for (auto& c : table) WithNoRecordAsNoData(c, [&] { send(c); });
}

template <class Command, class Send> void Read122Default(Pair<Command>& table, Send&& send) {
    SetDataTypes(table);
    for (auto& c : table) send(c);
}

// The replies into the maps of both condition sets: the entries of the ids
// read are replaced, the others stay.  Target and default pairs alike.
template <class Command>
void Store122(NerroToleranceMap (&maps)[2], const Pair<Command>& table, const Parts122& parts) {
    for (std::uint16_t d = 0; d < 2; ++d) {
        ToleranceTableToMaps(table[d], parts.classic, maps[0][d], maps[1][d]);
        ToleranceTableToMaps(table[d], parts.extra, maps[0][d], maps[1][d]);
    }
}
template <class Command> void Store122Target(NerroToleranceMap (&maps)[2], const Pair<Command>& table) {
    Store122(maps, table, kTarget122WithoutGU);
}
template <class Command> void Store122Default(NerroToleranceMap (&maps)[2], const Pair<Command>& table) {
    Store122(maps, table, kDefault122WithoutGU);
}

// ------------------------------------------------------- selected items
// The fourteen ids as they stand once each is 0 or an item of condition
// set 0 (-9953 otherwise, nothing stored); a null list -9992.
inline void StoreSelection(const NerroDevice& device, SelectedToleranceCache& cache,
                           const VeltoSelectedToleranceList* in) {
    ThrowInvalidArgumentIf(in == nullptr);
    for (const std::int32_t id : in->id) ThrowUnsupportedValueIf(id != 0 && !device.IsToleranceItemSupported(id, 0));
    cache.list = *in;
    cache.filled = true;
}

// A copy of the stored ids in the instrument's order (the device's
// SortSelectedTolerance); the stored selection keeps its own order.
template <class Device>
void ReadSelection(Device& device, const SelectedToleranceCache& cache, VeltoSelectedToleranceList* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    *out = cache.list;
    device.SortSelectedTolerance(out->id);
}

// ------------------------------------------------------- index numbers
// The selection's ids through the table first (-9953 for an id without a
// row), then the target number (-9992), then the fourteen numbers.
template <class Command>
void FillTargetIndexNo(const SelectedItemTable& table, const SelectedToleranceCache& cache, std::uint16_t targetNo,
                       Command& command) {
    std::vector<double> numbers = SelectedItemIndices(table, cache.list);
    tolerance112::CheckFieldRange(*command.TargetNo, targetNo);
    command.TargetNo->value = targetNo;
    command.SetParamArray1_M1To100(std::move(numbers));
}

template <class Command>
void FillDefaultIndexNo(const SelectedItemTable& table, const SelectedToleranceCache& cache, Command& command) {
    command.SetParamArray0_M1To100(SelectedItemIndices(table, cache.list));
}

// The received numbers into the selection, which is replaced and marked
// filled; a number without a row: -9953 and the selection as it was.
template <class Command>
void StoreIndexNo(const SelectedItemTable& table, const Command& command, SelectedToleranceCache& cache) {
    cache.list = SelectedItemIds(table, command.IndexNo->values);
    cache.filled = true;
}

// A target's read: the number checked before the command is sent.
template <class Command, class Send>
void LoadTargetIndexNo(const SelectedItemTable& table, std::uint16_t targetNo, SelectedToleranceCache& cache,
                       Send&& send) {
    Command command;
    tolerance112::CheckFieldRange(*command.TargetNo, targetNo);
    command.TargetNo->value = targetNo;
    send(command);
    StoreIndexNo(table, command, cache);
}

// The saves: the device's fill (every check), then its sender.
template <class Command, class Device> void SaveTargetIndexNo(Device& device, std::uint16_t targetNo) {
    Command command;
    device.FillTargetIndexNo(targetNo, command);
    device.Perform_STVS_106(command);
}

template <class Command, class Device> void SaveDefaultIndexNo(Device& device) {
    Command command;
    device.FillDefaultIndexNo(command);
    device.Perform_LMTS_106(command);
}

// The defaults' read through the shared LMTG_106 exchange.
template <class Command, class Device>
void LoadDefaultIndexNo(Device& device, const SelectedItemTable& table, SelectedToleranceCache& cache) {
    Command command;
    device.VeltoDevice::Perform_LMTG_106(command);
    StoreIndexNo(table, command, cache);
}

// ------------------------------------------------------------ defaults
// The default transfers of a protocol-3 class: factors, tolerance table,
// selection.  A save runs the checks of all three (CheckDefaultInfoSave)
// before its first command and sends the selection before the table; the
// first failure ends the sequence, what was moved stays moved.
template <class Device> void LoadDefaultInfo(Device& device) {
    device.LoadDefaultParametricEx();
    device.LoadDefaultToleranceEx();
    device.LoadDefaultIndexNo();
}

template <class IndexSave, class ParametricSave = Nerro_1_LMTS_101, class Device>
void CheckDefaultInfoSave(Device& device) {
    std::array<ParametricSave, 2> parametric;
    device.FillDefaultParametricSave(parametric);
    IndexSave selection;
    device.FillDefaultIndexNo(selection);
    static_cast<NerroDevice&>(device).CheckDefaultToleranceSave();  // the class's own table, through the base's access
}

template <class Device> void SaveDefaultInfo(Device& device) {
    device.CheckDefaultInfoSave();
    device.SaveDefaultParametricEx();
    device.SaveDefaultIndexNo();
    device.SaveDefaultToleranceEx();
}

// -------------------------------------------------------- whole targets
// The checks of a target save: header (the number on its full value),
// factors, selection, tolerance table; nothing sent.
template <class ParametricSave, class IndexSave, class Device>
void CheckTargetInfoSave(Device& device, std::int32_t inNum) {
    device.CheckTargetHeaderSave(inNum);
    const auto n = static_cast<std::uint16_t>(inNum);
    std::array<ParametricSave, 2> parametric;
    device.FillTargetParametricSaveOf(n, parametric);
    IndexSave selection;
    device.FillTargetIndexNo(n, selection);
    static_cast<const NerroDevice&>(device).CheckTargetToleranceSave(n);
}

// Header, factors, tolerance table, selection.  The header step checks the
// number on its full value before the narrower steps; a load that fails
// leaves no partly loaded target behind (the host-side target is cleared).
template <class Device> void LoadTargetInfo(Device& device, std::int32_t inNum) {
    try {
        device.LoadTargetHeader(inNum);
        const auto n = static_cast<std::uint16_t>(inNum);
        device.LoadTargetParametricEx(n);
        device.LoadTargetToleranceEx(n);
        device.LoadTargetIndexNo(n);
    } catch (const VeltoException&) {
        device.ClearTargetInfo();
        throw;
    }
}

// Every check first, then header, factors, selection, tolerance table.
template <class Device> void SaveTargetInfo(Device& device, std::int32_t inNum) {
    device.CheckTargetInfoSave(inNum);
    device.SaveTargetHeader(inNum);
    const auto n = static_cast<std::uint16_t>(inNum);
    device.SaveTargetParametricEx(n);
    device.SaveTargetIndexNo(n);
    device.SaveTargetToleranceEx(n);
}

}  // namespace protocol3
