// The target bit list shared by every saved-target list: most significant
// bit first, bits past the last target number ignored, encoder and decoder
// inverse to each other.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "Sensor/Layouts/TargetBitList.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<std::int32_t> Decode(const Bytes& bits, std::int32_t last, std::size_t capacity = 2600) {
    std::vector<std::int32_t> out(capacity, -7);
    out.resize(DecodeTargetBitList(bits, last, out));
    return out;
}

TEST(TargetBitList, DecodesMostSignificantBitFirst) {
    struct Case {
        const char* label;
        std::size_t byte;
        std::uint8_t value;
        std::vector<std::int32_t> targets;
    };
    const std::vector<Case> cases = {
        {"byte 0 = 0x80", 0, 0x80, {1}},
        {"byte 0 = 0x01", 0, 0x01, {8}},
        {"byte 1 = 0x80", 1, 0x80, {9}},
        {"byte 312 = 0x10", 312, 0x10, {2500}},
        {"byte 312 = 0xF0", 312, 0xF0, {2497, 2498, 2499, 2500}},
        {"byte 312 = 0x0F", 312, 0x0F, {}},
    };
    for (const auto& c : cases) {
        Bytes bits(313, 0);
        bits[c.byte] = c.value;
        EXPECT_EQ(Decode(bits, 2500), c.targets) << c.label;
    }
    Bytes all(313, 0xFF);
    const auto every = Decode(all, 2500);
    ASSERT_EQ(every.size(), 2500u);
    EXPECT_EQ(every.front(), 1);
    EXPECT_EQ(every.back(), 2500);
}

TEST(TargetBitList, LongerListsAndShortOnes) {
    // 325 bytes for 2600 targets: the last bit of the last byte is 2600.
    Bytes bits(325, 0);
    bits[0] = 0x80;
    bits[324] = 0x01;
    EXPECT_EQ(Decode(bits, 2600), (std::vector<std::int32_t>{1, 2600}));
    // A list shorter than the numbers asked for ends with its last byte.
    EXPECT_EQ(Decode(Bytes{0x00, 0x41}, 2500), (std::vector<std::int32_t>{10, 16}));
    EXPECT_TRUE(Decode(Bytes{}, 2500).empty());
    EXPECT_TRUE(Decode(Bytes(4, 0xFF), 0).empty());
}

TEST(TargetBitList, StopsWhenTheOutputIsFullAndLeavesTheRest) {
    std::array<std::int32_t, 5> out = {-1, -1, -1, -1, -1};
    const Bytes bits = {0xFF, 0xFF};
    EXPECT_EQ(DecodeTargetBitList(bits, 2500, std::span<std::int32_t>(out.data(), 3)), 3u);
    EXPECT_EQ(out, (std::array<std::int32_t, 5>{1, 2, 3, -1, -1}));
}

TEST(TargetBitList, EncoderIsTheDecodersInverse) {
    const std::set<std::int32_t> stored = {1, 8, 9, 777, 2497, 2500};
    const Bytes bits = EncodeTargetBitList(2500, [&](std::int32_t n) { return stored.count(n) != 0; });
    ASSERT_EQ(bits.size(), 313u);
    EXPECT_EQ(bits[0], 0x81);
    EXPECT_EQ(bits[1], 0x80);
    EXPECT_EQ(bits[312], 0x90) << "the unused low bits stay zero";
    EXPECT_EQ(Decode(bits, 2500), std::vector<std::int32_t>(stored.begin(), stored.end()));
    for (std::int32_t n : {0, 2, 2501, 2505, -3}) EXPECT_FALSE(IsTargetBitSet(bits, n)) << n;
    // Sizes follow the count; the predicate is asked for 1 to count only.
    struct { std::int32_t count; std::size_t bytes; } const sizes[] = {
        {2500, 313}, {2504, 313}, {2505, 314}, {2600, 325}, {1000, 125}, {1, 1}, {0, 0}, {-5, 0}};
    for (const auto& s : sizes) {
        std::int32_t asked = 0, highest = 0;
        const Bytes b = EncodeTargetBitList(s.count, [&](std::int32_t n) { ++asked; highest = n; return true; });
        EXPECT_EQ(b.size(), s.bytes) << s.count;
        EXPECT_EQ(TargetBitListSize(s.count), s.bytes) << s.count;
        EXPECT_EQ(asked, s.count > 0 ? s.count : 0);
        EXPECT_EQ(highest, s.count > 0 ? s.count : 0);
    }
}

}  // namespace
