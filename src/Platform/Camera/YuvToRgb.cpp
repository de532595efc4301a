/*
 * Both frame functions walk the source rows from the last to the first and fill dst without gaps,
 * whatever the source pitch; the YUYV one sends each pixel through the single-pixel formula, and
 * nothing is kept between calls.
 */
#include "Platform/Camera/YuvToRgb.h"

#include <cstring>

namespace velto::camera {

namespace {

// The range is checked before the cast, because converting a negative double to an unsigned
// integer is undefined.
std::uint32_t Channel(double value) {
    if (value <= 0.0) return 0;
    if (value >= 255.0) return 255;
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::uint32_t YuvToRgbPixel(std::uint8_t y, std::uint8_t u, std::uint8_t v) {
    const double yy = y;
    const double cb = static_cast<double>(u) - 128.0;
    const double cr = static_cast<double>(v) - 128.0;
    // For y 100, u 128, v 255, cr is 127: red 278.05 clamps to 255, green 9.32 truncates to 9,
    // blue stays 100, giving 0xFF0964.
    const std::uint32_t r = Channel(yy + 1.402 * cr);
    const std::uint32_t g = Channel(yy - 0.344 * cb - 0.714 * cr);
    const std::uint32_t b = Channel(yy + 1.772 * cb);
    return r << 16 | g << 8 | b;
}

void YuyvToRgb32Frame(const std::uint8_t* topRow, std::ptrdiff_t pitch, std::int32_t width, std::int32_t height,
                      std::uint32_t* dst) {
    if (width <= 0 || height <= 0) return;
    for (std::int32_t r = height - 1; r >= 0; --r) {
        const std::uint8_t* pair = topRow + pitch * r;
        for (std::int32_t x = 0; x < width; x += 2, pair += 4) {
            *dst++ = YuvToRgbPixel(pair[0], pair[1], pair[3]);
            // At width 3 the second pair yields one pixel, yet its V byte is still read, so the
            // row must hold 8 bytes.
            if (x + 1 < width) *dst++ = YuvToRgbPixel(pair[2], pair[1], pair[3]);
        }
    }
}

void Rgb32ToDeliveryOrder(const std::uint8_t* topRow, std::ptrdiff_t pitch, std::int32_t width, std::int32_t height,
                          std::uint32_t* dst) {
    if (width <= 0 || height <= 0) return;
    for (std::int32_t r = height - 1; r >= 0; --r) {
        const std::uint8_t* pixel = topRow + pitch * r;
        for (std::int32_t x = 0; x < width; ++x, pixel += 4) {
            std::uint32_t word;
            std::memcpy(&word, pixel, 4);  // rows of a system buffer need not be word-aligned
            *dst++ = word & 0x00FFFFFFu;
        }
    }
}

}  // namespace velto::camera
