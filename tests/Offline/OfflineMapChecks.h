// Checks the offline handler tests share: how many keys of a map share a
// prefix, a repeated value in the map's list form, which keys a builder
// writes beside the simulator's reset, whether a map holds exactly the keys
// of the blocks it is built from, and the values of the 8- and 16-bit
// fields of the tolerance table layouts as read back into a command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMap.h"
#include "Offline/TestMeasurement.h"
#include "Sensor/InstrumentCommand.h"

namespace velto::test {

// The number of keys of `map` that begin with `prefix`.
inline std::size_t CountPrefix(const OfflineMap& map, const std::string& prefix) {
    std::size_t n = 0;
    for (const auto& entry : map) n += entry.first.rfind(prefix, 0) == 0;
    return n;
}

// `value` n times in the map's list form ("v@v@v").
inline std::string Repeat(const std::string& value, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "@" : "") + value;
    return out;
}

// The map a bare simulator reset writes with these capabilities, less the
// product name: the reset looks the model up by a name a fresh map does not
// hold and leaves the key present but empty; every builder writes it.
inline OfflineMap ResetOnlyMap(bool hasGloss, bool hasUserCalibration, bool hasSpecularComponent,
                               bool hasMultiAngle) {
    TestMeasurement sim;
    OfflineMap reset;
    sim.Initialize(reset, hasGloss, hasUserCalibration, hasSpecularComponent, hasMultiAngle);
    const auto name = reset.find("INI_0_ProductName");
    EXPECT_TRUE(name != reset.end() && name->second.empty()) << "the reset leaves the product name empty";
    if (name != reset.end()) reset.erase(name);
    return reset;
}

// The number of keys of `map` that `reset` does not hold.
inline std::size_t KeysBeyond(const OfflineMap& map, const OfflineMap& reset) {
    std::size_t n = 0;
    for (const auto& entry : map) n += reset.count(entry.first) == 0;
    return n;
}

// `map` with the keys and values of `blocks` written into it, in order.
inline OfflineMap WithBlocks(OfflineMap map, std::initializer_list<std::span<const DefaultEntry>> blocks) {
    for (const auto block : blocks) WriteOfflineDefaults(map, block);
    return map;
}

// Fails unless `built` holds exactly the keys of `expected` (the blocks it
// is built from), naming each key it lacks and each it holds beyond them:
// a key a block gains is counted on both sides, a key lost or written by
// mistake fails.
inline void ExpectSameKeys(const OfflineMap& built, const OfflineMap& expected) {
    std::vector<std::string> missing, beyond;
    for (const auto& entry : expected)
        if (built.count(entry.first) == 0) missing.push_back(entry.first);
    for (const auto& entry : built)
        if (expected.count(entry.first) == 0) beyond.push_back(entry.first);
    EXPECT_EQ(missing, std::vector<std::string>{}) << "keys of the blocks the map lacks";
    EXPECT_EQ(beyond, std::vector<std::string>{}) << "keys of the map no block writes";
}

// The value of an 8- or 16-bit field; any other field fails the test.
inline long FieldValue(const Param& p) {
    if (auto* a = dynamic_cast<const Param_t<std::int8_t>*>(&p)) return a->value;
    if (auto* b = dynamic_cast<const Param_t<std::uint8_t>*>(&p)) return b->value;
    if (auto* c = dynamic_cast<const Param_t<std::int16_t>*>(&p)) return c->value;
    if (auto* d = dynamic_cast<const Param_t<std::uint16_t>*>(&p)) return d->value;
    ADD_FAILURE() << p.Name() << ": not an 8- or 16-bit field of a tolerance table";
    return -1;
}

// The number of fields from position `first` on whose value is not 0.
inline std::size_t NonZeroFrom(const InstrumentCommand& c, std::size_t first) {
    std::size_t n = 0;
    for (std::size_t i = first; i < c.ParamCount(); ++i) n += FieldValue(c.ParamAt(i)) != 0;
    return n;
}

}  // namespace velto::test
