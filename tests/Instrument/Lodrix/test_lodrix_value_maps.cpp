// The Lodrix code tables and the shared UV tables: both directions with
// their refusals (-9953 for an interface value without a code, -9952 for a
// code without an interface value), and the index item tables' interface
// column being the device's list of supported custom indexes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Lodrix/LodrixValueMaps.h"
#include "Instrument/UvAdjust/UvCodeTables.h"

namespace {

using velto::test::CodeOf;

// One lookup: the value given, the direction, and the result (a value, or
// the error code when code is not 0).
struct Lookup {
    const char* table;
    std::function<std::int64_t(std::int64_t)> convert;
    std::int64_t in;
    int code;
    std::int64_t out;
};

template <class Map> std::function<std::int64_t(std::int64_t)> ToInstrument(const Map& m) {
    return [&m](std::int64_t v) { return static_cast<std::int64_t>(m.ToInstrument(v)); };
}
template <class Map> std::function<std::int64_t(std::int64_t)> ToInterface(const Map& m) {
    return [&m](std::int64_t v) { return static_cast<std::int64_t>(m.ToInterface(v)); };
}

constexpr int kUnsupported = VELTO_ERROR_UNSUPPORTED_VALUE;
constexpr int kUnexpected = VELTO_ERROR_UNEXPECTED_VALUE;

TEST(LodrixValueMaps, EveryTableInBothDirections) {
    const auto& p1 = Lodrix1IndexItemTable();
    const auto& p2 = Lodrix2IndexItemTable();
    const auto& mode = LodrixMeasModeTable();
    const auto& uv = UvSettingTable();
    const auto& record = RecordUvTable();
    const auto& flu = FluCoefModeTable();
    const std::vector<Lookup> cases = {
        // protocol-1 index items
        {"P1 api", ToInstrument(p1), 30, 0, 23},
        {"P1 api", ToInstrument(p1), 22, 0, 22},
        {"P1 api", ToInstrument(p1), 24, 0, 24},
        {"P1 api", ToInstrument(p1), 23, kUnsupported, 0},
        {"P1 api", ToInstrument(p1), -20, kUnsupported, 0},
        {"P1 api", ToInstrument(p1), -19, 0, -19},
        {"P1 api", ToInstrument(p1), -21, 0, -20},
        {"P1 api", ToInstrument(p1), -32, 0, -31},
        {"P1 api", ToInstrument(p1), 31, kUnsupported, 0},
        {"P1 api", ToInstrument(p1), -33, kUnsupported, 0},
        {"P1 code", ToInterface(p1), 23, 0, 30},
        {"P1 code", ToInterface(p1), -20, 0, -21},
        {"P1 code", ToInterface(p1), -31, 0, -32},
        {"P1 code", ToInterface(p1), 29, 0, 29},
        {"P1 code", ToInterface(p1), 30, kUnexpected, 0},
        {"P1 code", ToInterface(p1), -32, kUnexpected, 0},
        // protocol-2 index items
        {"P2 api", ToInstrument(p2), 30, 0, 23},
        {"P2 api", ToInstrument(p2), 31, 0, 30},
        {"P2 api", ToInstrument(p2), 32, 0, 31},
        {"P2 api", ToInstrument(p2), -21, 0, -20},
        {"P2 api", ToInstrument(p2), -34, 0, -33},
        {"P2 api", ToInstrument(p2), 23, kUnsupported, 0},
        {"P2 api", ToInstrument(p2), -20, kUnsupported, 0},
        {"P2 api", ToInstrument(p2), 33, kUnsupported, 0},
        {"P2 api", ToInstrument(p2), -35, kUnsupported, 0},
        {"P2 code", ToInterface(p2), 23, 0, 30},
        {"P2 code", ToInterface(p2), 30, 0, 31},
        {"P2 code", ToInterface(p2), 31, 0, 32},
        {"P2 code", ToInterface(p2), -33, 0, -34},
        {"P2 code", ToInterface(p2), 32, kUnexpected, 0},
        {"P2 code", ToInterface(p2), -34, kUnexpected, 0},
        // measurement mode
        {"mode api", ToInstrument(mode), 1, 0, 0},
        {"mode api", ToInstrument(mode), 3, 0, 1},
        {"mode api", ToInstrument(mode), 2, kUnsupported, 0},
        {"mode api", ToInstrument(mode), 0, kUnsupported, 0},
        {"mode code", ToInterface(mode), 0, 0, 1},
        {"mode code", ToInterface(mode), 1, 0, 3},
        {"mode code", ToInterface(mode), 2, kUnexpected, 0},
        // UV setting
        {"uv api", ToInstrument(uv), 9, 0, 2},
        {"uv api", ToInstrument(uv), 1, 0, 1},
        {"uv api", ToInstrument(uv), 2, kUnsupported, 0},
        {"uv api", ToInstrument(uv), 7, kUnsupported, 0},
        {"uv code", ToInterface(uv), 2, 0, 9},
        {"uv code", ToInterface(uv), 3, kUnexpected, 0},
        // record UV condition
        {"record api", ToInstrument(record), 3, 0, 2},
        {"record api", ToInstrument(record), 0, 0, 0},
        {"record api", ToInstrument(record), 2, kUnsupported, 0},
        {"record api", ToInstrument(record), 9, kUnsupported, 0},
        {"record code", ToInterface(record), 2, 0, 3},
        {"record code", ToInterface(record), 1, 0, 1},
        {"record code", ToInterface(record), 3, kUnexpected, 0},
        // UV-adjustment condition: WI and Tint swap their codes
        {"flu api", ToInstrument(flu), 1, 0, 2},
        {"flu api", ToInstrument(flu), 2, 0, 1},
        {"flu api", ToInstrument(flu), 5, 0, 5},
        {"flu api", ToInstrument(flu), 6, kUnsupported, 0},
        {"flu code", ToInterface(flu), 2, 0, 1},
        {"flu code", ToInterface(flu), 1, 0, 2},
        {"flu code", ToInterface(flu), 0, 0, 0},
        {"flu code", ToInterface(flu), 6, kUnexpected, 0},
    };
    for (const auto& c : cases) {
        std::int64_t got = -777;
        EXPECT_EQ(CodeOf([&] { got = c.convert(c.in); }), c.code) << c.table << " " << c.in;
        if (c.code == 0) {
            EXPECT_EQ(got, c.out) << c.table << " " << c.in;
        }
    }
}

// The interface ids in row order: the list of supported custom indexes.
std::vector<std::int32_t> Ids(const ValueMap<std::int32_t, std::int16_t>& m) {
    std::vector<std::int32_t> ids;
    for (const auto& row : m) ids.push_back(row.value);
    return ids;
}

std::vector<std::int32_t> Range(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> out;
    const std::int32_t step = first <= last ? 1 : -1;
    for (std::int32_t v = first;; v += step) {
        out.push_back(v);
        if (v == last) break;
    }
    return out;
}

std::vector<std::int32_t> Join(std::initializer_list<std::vector<std::int32_t>> parts) {
    std::vector<std::int32_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(LodrixValueMaps, IndexItemTablesListTheSupportedIndexesAndEveryCodeOnce) {
    const auto& p1 = Lodrix1IndexItemTable();
    const auto& p2 = Lodrix2IndexItemTable();
    EXPECT_EQ(Ids(p1), Join({Range(0, 22), Range(24, 30), Range(-1, -19), Range(-21, -32)}));
    EXPECT_EQ(Ids(p2), Join({Range(0, 22), Range(24, 32), Range(-1, -19), Range(-21, -34)}));
    EXPECT_EQ(p1.Rows().size(), 61u);
    EXPECT_EQ(p2.Rows().size(), 65u);

    // Every instrument code of the range exactly once: the codes run without
    // gaps from -31 to 29 (protocol 1) and from -33 to 31 (protocol 2).
    const auto codes = [](const ValueMap<std::int32_t, std::int16_t>& m) {
        std::multiset<int> out;
        for (const auto& row : m) out.insert(row.code);
        return out;
    };
    std::multiset<int> all1, all2;
    for (int c = -31; c <= 29; ++c) all1.insert(c);
    for (int c = -33; c <= 31; ++c) all2.insert(c);
    EXPECT_EQ(codes(p1), all1);
    EXPECT_EQ(codes(p2), all2);

    // Every entry the two protocols share maps alike.
    for (const auto& row : p1) {
        EXPECT_EQ(p2.ToInstrument(row.value), row.code) << row.value;
    }
}

}  // namespace
