// The stored calibration references (white, gloss and user calibration
// data) of the families that keep each as two commands, an identifier
// command and a data command: one order of checks and sends for all of them.
#pragma once

#include <cstdint>
#include <utility>

#include "Base/KeptForever.h"
#include "Instrument/Operations/ValueMap.h"

// The calibration data types of the families that address a data set by
// DataType alone: 0 and 1 travel as themselves (any other: -9953).
inline const ValueMap<std::int32_t, std::uint16_t>& CalibrationDataTypes() {
    static const auto& table = KeptForever(ValueMap<std::int32_t, std::uint16_t>{{0, 0}, {1, 1}});
    return table;
}

// Identifiers are compared unsigned: a negative one is refused, not sent.
inline std::int64_t UnsignedCalibrationId(std::int32_t id) { return static_cast<std::uint32_t>(id); }

// Writes a reference: `fill(id, data)` fills both commands, making every
// check, before the identifier command goes out through `sendId`; the data
// command follows it through `sendData`.
template <class Id, class Data, class Device, class Fill>
void WriteCalibrationReference(Device& device, void (Device::*sendId)(Id&), void (Device::*sendData)(Data&),
                               Fill&& fill) {
    Id id;
    Data data;
    fill(id, data);
    (device.*sendId)(id);
    (device.*sendData)(data);
}

// Reads a reference: `select(data)` fills the data command's request (data
// type, kind or area), making its checks, before the identifier command goes
// out; the data command follows it.  Both replies are returned, identifier
// first.
template <class Id, class Data, class Device, class Select>
std::pair<Id, Data> ReadCalibrationReference(Device& device, void (Device::*sendId)(Id&),
                                             void (Device::*sendData)(Data&), Select&& select) {
    Id id;
    Data data;
    select(data);
    (device.*sendId)(id);
    (device.*sendData)(data);
    return {id, data};
}
