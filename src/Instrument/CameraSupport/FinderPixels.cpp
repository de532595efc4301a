/*
 * Pools several equally sized windows of a pixel view into one sum and one pixel count, so the
 * result is a single truncated green mean.
 */
#include "Instrument/CameraSupport/FinderPixels.h"

std::uint8_t MeanGreen(const FinderPixels& pixels, std::initializer_list<ImagePoint> origins, std::int32_t width,
                       std::int32_t height) {
    std::uint32_t sum = 0;
    std::uint32_t count = 0;
    for (const ImagePoint& origin : origins) {
        // Adding in 64 bits keeps a large origin from wrapping past the check; one misplaced
        // window discards the whole mean.
        if (origin.x < 0 || origin.y < 0 || width < 0 || height < 0 ||
            static_cast<std::int64_t>(origin.x) + width > pixels.Width() ||
            static_cast<std::int64_t>(origin.y) + height > pixels.Height()) {
            return 0;
        }
        for (std::int32_t y = origin.y; y < origin.y + height; ++y) {
            for (std::int32_t x = origin.x; x < origin.x + width; ++x) sum += pixels.Green(x, y);
        }
        count += static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
    }
    return count == 0 ? 0 : static_cast<std::uint8_t>(sum / count);
}
