// The whiteness and tint pair (WIG -43, TintG -44) of the 112 tables, data
// type 0 then 1, for the device classes of every family that moves them
// beside its classic table (Nerro from version 2, Lodrix from version 2).
// Command is the family's LMTG/LMTS/STVG/STVS_112 class; each command goes
// out through the caller's `send`, so the family's own sender rule holds.
// A save fills its pair (every check) before anything is sent; the cache is
// changed only by the Store steps, after both replies.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/DataCache.h"
#include "Instrument/Tolerances/ToleranceTables.h"

namespace tolerance112 {

template <class Command> using Pair = std::array<Command, 2>;
template <class Command> using Send = std::function<void(Command&)>;

// -9992 unless value lies within the field's declared range.
inline void CheckFieldRange(const Param& field, std::int64_t value) {
    if (value < field.Range().min || value > field.Range().max) throw VeltoSensorCommandArgumentException();
}

// TargetNo (within the class's range, else -9992) and DataType 0 and 1.
template <class Command> void SetHeaders(Pair<Command>& commands, std::uint16_t targetNo) {
    CheckFieldRange(*commands[0].TargetNo, targetNo);
    for (std::uint16_t d = 0; d < 2; ++d) {
        commands[d].TargetNo->value = targetNo;
        commands[d].DataType->value = d;
    }
}

// Fill for a save: the default maps' items, or a target's items with its
// TargetNo; values out of range: -9992.  The cache is not changed (copies
// take the zero entries of absent items).
template <class Command> void FillDefaultSave(const NerroData& cache, Pair<Command>& commands) {
    NerroToleranceMap set0 = cache.DefaultTolerance[0];
    NerroToleranceMap set1 = cache.DefaultTolerance[1];
    for (std::uint16_t d = 0; d < 2; ++d) {
        commands[d].DataType->value = d;
        ToleranceMapsToLMTS112(commands[d], set0[d], set1[d]);
    }
}
template <class Command> void FillTargetSave(const NerroData& cache, std::uint16_t targetNo, Pair<Command>& commands) {
    NerroToleranceMap set0 = cache.Tolerance[0];
    NerroToleranceMap set1 = cache.Tolerance[1];
    SetHeaders(commands, targetNo);
    for (std::uint16_t d = 0; d < 2; ++d) ToleranceMapsToSTVS112(commands[d], set0[d], set1[d]);
}

// Send: data type 0, then 1.
template <class Command> void SendPair(Pair<Command>& commands, const Send<Command>& send) {
    for (Command& c : commands) send(c);
}

// Read for a load: the pair's headers set and both sent (a target number
// checked as in FillTargetSave); nothing stored.
template <class Command> void ReadDefaultPair(Pair<Command>& commands, const Send<Command>& send) {
    for (std::uint16_t d = 0; d < 2; ++d) commands[d].DataType->value = d;
    SendPair(commands, send);
}
template <class Command> void ReadTargetPair(std::uint16_t targetNo, Pair<Command>& commands, const Send<Command>& send) {
    SetHeaders(commands, targetNo);
    SendPair(commands, send);
}

// Store into the cache: both replies' items into the default or the target
// maps of their data type, replacing the entries of -43 and -44.
template <class Command> void StoreDefaultPair(NerroData& cache, const Pair<Command>& replies) {
    for (std::uint16_t d = 0; d < 2; ++d)
        LMTG112ToToleranceMaps(cache.DefaultTolerance[0][d], cache.DefaultTolerance[1][d], replies[d]);
}
template <class Command> void StoreTargetPair(NerroData& cache, const Pair<Command>& replies) {
    for (std::uint16_t d = 0; d < 2; ++d)
        STVG112ToToleranceMaps(cache.Tolerance[0][d], cache.Tolerance[1][d], replies[d]);
}

}  // namespace tolerance112
