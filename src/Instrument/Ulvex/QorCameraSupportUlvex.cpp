/*
 * Emits the one compiled copy of the camera-support templates for UlvexDevice, which the header
 * declares extern, and blanks finder pixels outside a fixed window in place.
 */
#include "Instrument/Ulvex/QorCameraSupportUlvexLine.inl"

#include <iterator>

template class QorCameraSupportDevice<UlvexDevice>;
template class QorCameraSupportUlvex<UlvexDevice>;

namespace {

// The window: 31 columns and 20 rows either side of the centre.
constexpr std::int32_t kWindowHalfWidth = 31;
constexpr std::int32_t kWindowHalfHeight = 20;

}  // namespace

void MaskOutsideMeasurementWindow(ImagePoint centre, VeltoFinderImage& image) {
    const std::int32_t left = centre.x - kWindowHalfWidth;
    const std::int32_t right = centre.x + kWindowHalfWidth;
    const std::int32_t top = centre.y - kWindowHalfHeight;
    const std::int32_t bottom = centre.y + kWindowHalfHeight;
    // Only left and top can refuse: centre.x 30 gives left -1. A window past the right or bottom
    // edge is simply cut off by the loop bounds.
    if (left < 0 || top < 0 || image.width <= 0 || image.height <= 0) return;
    // A size beyond the record's room is not trusted.
    if (static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) > std::size(image.data)) return;
    for (std::int32_t y = 0; y < image.height; ++y) {
        // Rows are packed at image.width, with no padding.
        std::int32_t* row = image.data + static_cast<std::ptrdiff_t>(y) * image.width;
        // Both ends are inclusive: centre (320, 240) keeps columns 289..351 and rows 220..260.
        const bool rowInside = y >= top && y <= bottom;
        for (std::int32_t x = 0; x < image.width; ++x) {
            if (!rowInside || x < left || x > right) row[x] = 0;
        }
    }
}
