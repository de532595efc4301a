#include "Platform/Camera/YuvToRgb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using velto::camera::Rgb32ToDeliveryOrder;
using velto::camera::YuvToRgbPixel;
using velto::camera::YuyvToRgb32Frame;

namespace {

TEST(YuvToRgb, PixelsClampedAndTruncated) {
    struct Case {
        std::uint8_t y, u, v;
        std::uint32_t rgb;
    } cases[] = {
        {128, 128, 128, 0x808080},
        {255, 128, 128, 0xFFFFFF},
        {0, 128, 128, 0x000000},
        {76, 85, 255, 0xFE0000},  // R 254.05, G 0.11, B -0.20
        {100, 200, 50, 0x0082E3},  // R -9.36, G 130.92, B 227.58
    };
    for (const Case& c : cases)
        EXPECT_EQ(YuvToRgbPixel(c.y, c.u, c.v), c.rgb) << int(c.y) << " " << int(c.u) << " " << int(c.v);
}

TEST(YuvToRgb, FrameComesLowestRowFirstWithoutPadding) {
    // Two rows of 4 pixels, white on top of black, 8 bytes of padding per row.
    constexpr int kWidth = 4;
    constexpr std::ptrdiff_t kPitch = 2 * kWidth + 8;
    std::vector<std::uint8_t> yuyv(2 * kPitch, 0xAA);
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < kWidth; x += 2) {
            std::uint8_t* pair = yuyv.data() + row * kPitch + 2 * x;
            pair[0] = pair[2] = row == 0 ? 255 : 0;
            pair[1] = pair[3] = 128;
        }
    std::vector<std::uint32_t> rgb(2 * kWidth + 1, 0xEEEEEEEE);
    YuyvToRgb32Frame(yuyv.data(), kPitch, kWidth, 2, rgb.data());
    EXPECT_EQ(rgb, (std::vector<std::uint32_t>{0, 0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xEEEEEEEE}));

    // A picture stored bottom row first: a negative pitch from its top row.
    std::vector<std::uint32_t> flipped(2 * kWidth);
    YuyvToRgb32Frame(yuyv.data() + kPitch, -kPitch, kWidth, 2, flipped.data());
    EXPECT_EQ(flipped, (std::vector<std::uint32_t>{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0}));
}

TEST(Rgb32ToDeliveryOrder, LowestRowFirstWithTheUnusedByteCleared) {
    // 2 x 2, white (unused byte 0xFF) on top of black, stored with pitch 8
    // (tight), 24 (16 bytes of padding per row) and -8 (bottom row first in
    // memory).
    constexpr std::uint32_t kWhite = 0xFFFFFFFF;
    for (const std::ptrdiff_t pitch : {8, 24, -8}) {
        const std::size_t rowBytes = static_cast<std::size_t>(pitch < 0 ? -pitch : pitch);
        std::vector<std::uint8_t> memory(2 * rowBytes, 0xAA);
        std::uint8_t* top = pitch < 0 ? memory.data() + rowBytes : memory.data();
        for (int x = 0; x < 2; ++x) {
            std::memcpy(top + 4 * x, &kWhite, 4);
            std::memset(top + pitch + 4 * x, 0, 4);
        }
        std::vector<std::uint32_t> rgb(5, 0xEEEEEEEE);
        Rgb32ToDeliveryOrder(top, pitch, 2, 2, rgb.data());
        EXPECT_EQ(rgb, (std::vector<std::uint32_t>{0, 0, 0xFFFFFF, 0xFFFFFF, 0xEEEEEEEE})) << "pitch " << pitch;
    }
}

}  // namespace
