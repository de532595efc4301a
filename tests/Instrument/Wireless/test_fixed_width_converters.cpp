// The fixed-width converters of the wireless LAN and Bluetooth operations:
// texts stop at their terminator (zeros after it), addresses keep their low
// 16 bits on the way in and are widened on the way out, a short list leaves
// the rest of the array as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Instrument/Operations/DeviceHelpers.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Of(const std::string& text, std::size_t width) {
    Bytes b(text.begin(), text.end());
    b.resize(width, 0);
    return b;
}

TEST(FixedWidthConverters, TextsStopAtTheTerminator) {
    const char pin[11] = {'1', '2', '3', '4', 0, '9', '9', '9', '9', 0, 0};
    EXPECT_EQ(UCharArrayToVector8(pin), Of("1234", 8));
    const char full[13] = "0123456789AB";
    EXPECT_EQ(UCharArrayToVector12(full), Of("0123456789AB", 12));
    char ssid[33];
    std::string(32, 's').copy(ssid, 32);
    ssid[32] = 'X';  // a 33rd byte is never read
    EXPECT_EQ(CharArrayToVector32(ssid), Of(std::string(32, 's'), 32));
    char passKey[64] = "key\0stale";
    EXPECT_EQ(CharArrayToVector63(passKey), Of("key", 63));
    EXPECT_EQ(CharArrayToVector63(passKey).size(), 63u);
}

TEST(FixedWidthConverters, AddressPartsBothWays) {
    const std::int32_t parts[4] = {192, 65536 + 168, -1, 1};
    EXPECT_EQ(IntArrayToUShortVector4(parts), (std::vector<std::uint16_t>{192, 168, 65535, 1}));
    std::int32_t out[4] = {7, 7, 7, 7};
    UShortVectorToIntArray4({65535, 2}, out);
    EXPECT_EQ(std::vector<std::int32_t>(out, out + 4), (std::vector<std::int32_t>{65535, 2, 7, 7}));
    UShortVectorToIntArray4({1, 2, 3, 4, 5}, out);
    EXPECT_EQ(std::vector<std::int32_t>(out, out + 4), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

}  // namespace
