// The two-way code tables: both directions with their error codes, values
// outside the key type never narrowed onto a key, the first row of a
// shared value winning, and the plain lookups over the hash maps.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Operations/ValueMap.h"

namespace {

using velto::test::CodeOf;

// Interface 8 travels as 9 and 9 as 8; 2 and 3 share the code 2.
const ValueMap<std::int32_t, std::int16_t> kTable{
    {0, 0},
    {1, 1},
    {2, 2},
    {3, 2},
    {8, 9},
    {9, 8},
};

TEST(ValueMap, BothDirectionsAndTheirRefusals) {
    struct Case {
        std::int64_t in;
        int code;  // 0: found
        std::int32_t out;
    };
    const Case toInstrument[] = {
        {0, 0, 0},      {8, 0, 9},        {9, 0, 8},
        {3, 0, 2},      {4, VELTO_ERROR_UNSUPPORTED_VALUE, 0},
        {-1, VELTO_ERROR_UNSUPPORTED_VALUE, 0},
        {0x100000000LL, VELTO_ERROR_UNSUPPORTED_VALUE, 0},  // not narrowed onto 0
        {0x100000008LL, VELTO_ERROR_UNSUPPORTED_VALUE, 0},
    };
    for (const Case& c : toInstrument) {
        std::int32_t got = -77;
        EXPECT_EQ(CodeOf([&] { got = kTable.ToInstrument(c.in); }), c.code) << c.in;
        if (c.code == 0) {
            EXPECT_EQ(got, c.out) << c.in;
        }
    }
    const Case toInterface[] = {
        {9, 0, 8},      {8, 0, 9},        {2, 0, 2},  // first row of the shared code
        {3, VELTO_ERROR_UNEXPECTED_VALUE, 0},
        {65536, VELTO_ERROR_UNEXPECTED_VALUE, 0},   // not narrowed onto 0
        {65545, VELTO_ERROR_UNEXPECTED_VALUE, 0},   // nor onto 9
        {-32768, VELTO_ERROR_UNEXPECTED_VALUE, 0},
    };
    for (const Case& c : toInterface) {
        std::int32_t got = -77;
        EXPECT_EQ(CodeOf([&] { got = kTable.ToInterface(c.in); }), c.code) << c.in;
        if (c.code == 0) {
            EXPECT_EQ(got, c.out) << c.in;
        }
    }
}

TEST(ValueMap, RowsKeepTableOrder) {
    std::vector<std::int32_t> values;
    for (const auto& row : kTable) values.push_back(row.value);
    EXPECT_EQ(values, (std::vector<std::int32_t>{0, 1, 2, 3, 8, 9}));
    EXPECT_EQ(kTable.Rows().size(), 6u);
}

TEST(LookupValue, WritesOnlyWhenPresentForEveryWidthPair) {
    const ValueMap<std::int32_t, std::int16_t> narrow{{5, -3}, {7, 300}};
    const ValueMap<std::int32_t, std::int32_t> wide{{100000, -100000}};

    short s = 11;
    EXPECT_TRUE((LookupValue<int, short>(narrow.InterfaceToInstrument(), 7, &s)));
    EXPECT_EQ(s, 300);
    s = 11;
    EXPECT_FALSE((LookupValue<int, short>(narrow.InterfaceToInstrument(), 6, &s)));
    EXPECT_EQ(s, 11);

    int i = 11;
    EXPECT_TRUE((LookupValue<short, int>(narrow.InstrumentToInterface(), -3, &i)));
    EXPECT_EQ(i, 5);
    i = 11;
    EXPECT_FALSE((LookupValue<short, int>(narrow.InstrumentToInterface(), 3, &i)));
    EXPECT_EQ(i, 11);

    EXPECT_TRUE((LookupValue<int, int>(wide.InterfaceToInstrument(), 100000, &i)));
    EXPECT_EQ(i, -100000);
    EXPECT_FALSE((LookupValue<int, int>(wide.InstrumentToInterface(), 100000, &i)));
    EXPECT_EQ(i, -100000);
}

}  // namespace
