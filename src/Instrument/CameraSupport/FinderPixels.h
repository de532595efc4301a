// Pixel access for the finder-image work: the image record the camera
// operations fill (`VeltoFinderImage`: width, height, room for 640 x 480
// pixels) and the 480 x 480 finder buffer (rows 480 pixels apart), read by
// column and row.  The analyses use the green byte (bits 8-15); the corner
// search reads red (bits 16-23).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "Platform/Camera/QorImageCorrection.h"
#include "VeltoSDK.h"

// 480 x 480 pixels, 921,600 bytes; owners keep it on the heap.
using FinderBuffer = std::array<std::uint32_t, kFinderPixels>;

inline std::unique_ptr<FinderBuffer> NewFinderBuffer() { return std::make_unique<FinderBuffer>(); }

inline std::uint32_t* PixelsOf(VeltoFinderImage& image) { return reinterpret_cast<std::uint32_t*>(image.data); }
inline const std::uint32_t* PixelsOf(const VeltoFinderImage& image) {
    return reinterpret_cast<const std::uint32_t*>(image.data);
}

// A read view of width x height pixels, rows width apart.
class FinderPixels {
public:
    explicit FinderPixels(const FinderBuffer& buffer) : pixels_(buffer.data()), width_(kFinderSide), height_(kFinderSide) {}
    // The record's own size, cut to what its pixel area holds.
    explicit FinderPixels(const VeltoFinderImage& image)
        : pixels_(PixelsOf(image)), width_(image.width > 0 ? image.width : 0), height_(0) {
        if (width_ > 0 && image.height > 0) {
            const std::int32_t rows = kImageRecordPixels / width_;
            height_ = image.height < rows ? image.height : rows;
        }
    }

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool Contains(std::int32_t x, std::int32_t y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    std::uint32_t At(std::int32_t x, std::int32_t y) const { return pixels_[y * width_ + x]; }
    std::uint32_t Green(std::int32_t x, std::int32_t y) const { return GreenOf(At(x, y)); }
    std::uint32_t Red(std::int32_t x, std::int32_t y) const { return RedOf(At(x, y)); }

private:
    const std::uint32_t* pixels_;
    std::int32_t width_;
    std::int32_t height_;
};

// The mean green level of equal windows (width x height from each origin),
// integer division.  0 when a window reaches past the view.
std::uint8_t MeanGreen(const FinderPixels& pixels, std::initializer_list<ImagePoint> origins, std::int32_t width,
                       std::int32_t height);
