/*
 * Draws each picture directly into the caller's record, with no stream, wait or device behind it.
 * Of the capture settings only the orientation matters: 1 swaps the fixed 640 x 480 to 480 x 640.
 * The grid goes in first and the spot over it, and the shared shade moves on with each picture.
 */
#include "Platform/Camera/QorCameraOffline.h"

#include <algorithm>
#include <atomic>
#include <ctime>

namespace {

// Advanced by every synthetic picture of every camera.
std::atomic<std::uint8_t> greyShade{0};

constexpr std::int32_t kGridStep = 80;
constexpr std::uint32_t kRed = 0x00FF0000;
constexpr std::uint32_t kSpot = 0x0001FF00;  // green 255, red 1
constexpr std::int32_t kSpotHalfWidth = 12;  // 25 pixels wide
constexpr std::int32_t kSpotHalfHeight = 7;  // 15 rows high

}  // namespace

std::uint8_t QorCameraOffline::GreyShade() { return greyShade.load(); }
void QorCameraOffline::SetGreyShade(std::uint8_t shade) { greyShade.store(shade); }

bool QorCameraOffline::CaptureFrame(CameraFrame& record) {
    const bool turned = orientation_ == 1;
    const std::int32_t width = turned ? 480 : 640;
    const std::int32_t height = turned ? 640 : 480;
    record.width = width;
    record.height = height;
    record.pixels.resize(static_cast<std::size_t>(width) * height * 4);

    // Takes the shade before the advance, the one GreyShade reports. The byte wraps: after 252
    // comes 3.
    const std::uint32_t s = greyShade.fetch_add(7);
    // The same shade in all three colour bytes: 7 gives 0x00070707.
    const std::uint32_t grey = s | (s << 8) | (s << 16);
    auto* pixels = reinterpret_cast<std::uint32_t*>(record.pixels.data());
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint32_t* row = pixels + static_cast<std::size_t>(y) * width;
        if (y % kGridStep == 0) {
            std::fill(row, row + width, kRed);
            continue;
        }
        for (std::int32_t x = 0; x < width; ++x) row[x] = (x % kGridStep == 0) ? kRed : grey;
    }
    // Drawn last because grid lines cross the middle. At 640 x 480 it covers rows 233 to 247 and
    // columns 308 to 332, over the lines at row 240 and column 320.
    if (pointerSpot_) {
        for (std::int32_t y = height / 2 - kSpotHalfHeight; y <= height / 2 + kSpotHalfHeight; ++y)
            std::fill_n(pixels + static_cast<std::size_t>(y) * width + (width / 2 - kSpotHalfWidth),
                        2 * kSpotHalfWidth + 1, kSpot);
    }
    record.captureTime = static_cast<std::int64_t>(std::time(nullptr));
    return true;
}
