// Synthetic finder images for the correction, overlay and pointer tests:
// zeroed image records on the heap (1,228,808 bytes each) and pixel access
// by column and row.
#pragma once

#include <cstdint>
#include <memory>

#include "VeltoSDK.h"

namespace velto::test {

inline constexpr std::uint32_t kWhite = 0xFFFFFF;

// A zeroed record with the given size.
inline std::unique_ptr<VeltoFinderImage> NewImage(std::int32_t width = 480, std::int32_t height = 480) {
    auto image = std::make_unique<VeltoFinderImage>();
    image->width = width;
    image->height = height;
    return image;
}

inline std::uint32_t& PixelAt(VeltoFinderImage& image, std::int32_t x, std::int32_t y) {
    return reinterpret_cast<std::uint32_t*>(image.data)[y * image.width + x];
}
inline std::uint32_t PixelAt(const VeltoFinderImage& image, std::int32_t x, std::int32_t y) {
    return reinterpret_cast<const std::uint32_t*>(image.data)[y * image.width + x];
}

// Every pixel of the image's own size.
inline void FillImage(VeltoFinderImage& image, std::uint32_t colour) {
    for (std::int32_t y = 0; y < image.height; ++y) {
        for (std::int32_t x = 0; x < image.width; ++x) PixelAt(image, x, y) = colour;
    }
}

// Columns x0..x1 and rows y0..y1, both ends included.
inline void FillRect(VeltoFinderImage& image, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                     std::uint32_t colour) {
    for (std::int32_t y = y0; y <= y1; ++y) {
        for (std::int32_t x = x0; x <= x1; ++x) PixelAt(image, x, y) = colour;
    }
}

// A pattern in which every pixel of a 640 x 480 area differs from all others.
inline std::uint32_t PatternPixel(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>(y) << 10 | static_cast<std::uint32_t>(x);
}
inline void FillPattern(VeltoFinderImage& image) {
    for (std::int32_t y = 0; y < image.height; ++y) {
        for (std::int32_t x = 0; x < image.width; ++x) PixelAt(image, x, y) = PatternPixel(x, y);
    }
}

}  // namespace velto::test
