// Value maps: the two-way code tables that translate an interface value
// into an instrument code and back, one per setting and model family.
//
//   const ValueMap<std::int32_t, std::int16_t> kMeasModes{
//       {0, 0},   // interface value, instrument code
//       {1, 2},
//   };
//   cmd.SetParam0_0To2(kMeasModes.ToInstrument(inMode));   // -9953 when absent
//   *outMode = kMeasModes.ToInterface(cmd.MeasCondMode->value);  // -9952 when absent
//
// A table is built once (at load time, or at its function's first call and
// then kept by KeptForever, so that calls made while the process ends still
// find it) and only read afterwards, so it may be shared by every device
// and thread.  When several rows share a value,
// the first row wins in that direction.  Lookups take the caller's full
// value: a value outside the key type's range is simply absent, never
// narrowed onto another key.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Errors/VeltoException.h"

// Looks key up in map: true and *out := the mapped value when present;
// false, and *out untouched, otherwise.  The map is not changed.
template <class Key, class Value>
bool LookupValue(const std::unordered_map<Key, Value>& map, Key key, Value* out) {
    const auto it = map.find(key);
    if (it == map.end()) return false;
    *out = it->second;
    return true;
}

template <class Interface = std::int32_t, class Code = std::int16_t>
class ValueMap {
public:
    struct Row {
        Interface value;  // the interface's value
        Code code;        // the instrument's code
    };

    ValueMap(std::initializer_list<Row> rows) : ValueMap(std::vector<Row>(rows)) {}
    // The rows of a generated table, in table order.
    explicit ValueMap(std::vector<Row> rows) : rows_(std::move(rows)) {
        toCode_.reserve(rows_.size());
        toValue_.reserve(rows_.size());
        for (const Row& row : rows_) {
            toCode_.emplace(row.value, row.code);  // emplace keeps the first row of a key
            toValue_.emplace(row.code, row.value);
        }
    }

    // Interface value -> instrument code; VELTO_ERROR_UNSUPPORTED_VALUE
    // (-9953) when the table has no row for it.
    Code ToInstrument(std::int64_t value) const {
        Code code{};
        if (!FindCode(value, &code)) throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
        return code;
    }
    // Instrument code -> interface value; VELTO_ERROR_UNEXPECTED_VALUE
    // (-9952) when the table has no row for it.
    Interface ToInterface(std::int64_t code) const {
        Interface value{};
        if (!FindValue(code, &value)) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
        return value;
    }

    bool FindCode(std::int64_t value, Code* out) const {
        return Fits<Interface>(value) && LookupValue(toCode_, static_cast<Interface>(value), out);
    }
    bool FindValue(std::int64_t code, Interface* out) const {
        return Fits<Code>(code) && LookupValue(toValue_, static_cast<Code>(code), out);
    }

    // The rows in table order (for capability lists built from a table).
    const std::vector<Row>& Rows() const { return rows_; }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

    // The two hash maps, for callers of LookupValue.
    const std::unordered_map<Interface, Code>& InterfaceToInstrument() const { return toCode_; }
    const std::unordered_map<Code, Interface>& InstrumentToInterface() const { return toValue_; }

private:
    template <class T>
    static bool Fits(std::int64_t v) {
        return v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
               v <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
    }

    std::vector<Row> rows_;
    std::unordered_map<Interface, Code> toCode_;
    std::unordered_map<Code, Interface> toValue_;
};
