/*
 * Locates a bright frame by the longest unbroken bright run along the rows and along the columns
 * of a window. PointerReferenceLevel supplies the level that ScanPointerFrame divides by, so it is
 * called first and its result passed in. The two scans are independent: one yields the centre's x,
 * the other its y, and both run lengths decide whether the result is accepted.
 */
#include "Instrument/CameraSupport/PointerExtraction.h"

#include <algorithm>

namespace {

constexpr std::int32_t kReferenceSide = 10;
constexpr ImagePoint kReferenceLeft{99, 99};
constexpr ImagePoint kReferenceRight{369, 99};

// A window bound cut to the buffer's side.
std::int32_t Clip(std::uint32_t end, std::int32_t side) {
    // Compared unsigned before the cast, so a huge bound becomes the side and not a negative
    // index.
    return static_cast<std::int32_t>(std::min<std::uint32_t>(end, static_cast<std::uint32_t>(side)));
}

bool WithinBounds(std::int32_t run, std::uint32_t shortest, std::uint32_t longest) {
    return run >= 0 && static_cast<std::uint32_t>(run) >= shortest && static_cast<std::uint32_t>(run) <= longest;
}

}  // namespace

std::uint8_t PointerReferenceLevel(const FinderPixels& buffer) {
    return MeanGreen(buffer, {kReferenceLeft, kReferenceRight}, kReferenceSide, kReferenceSide);
}

PointerScan ScanPointerFrame(const FinderPixels& buffer, std::uint8_t reference, const PointerDetectParams& params,
                             std::vector<ImagePoint>& points) {
    PointerScan scan;
    // Avoids dividing by 0; withinBounds stays false and points is left as it came.
    if (reference == 0) return scan;
    const float level = static_cast<float>(reference);
    auto bright = [&](std::int32_t x, std::int32_t y) {
        const auto g = static_cast<float>(buffer.Green(x, y));
        return g / level >= params.brightnessRatio && g > params.minimumLevel;
    };
    const std::int32_t columnStart = Clip(params.columnStart, buffer.Width());
    const std::int32_t rowStart = Clip(params.rowStart, buffer.Height());
    const std::int32_t columnEnd = Clip(params.columnEnd, buffer.Width());
    const std::int32_t rowEnd = Clip(params.rowEnd, buffer.Height());
    // Without this test a reversed window's negative size would turn into a huge reservation. The
    // factor 2 is there because both scans append each bright pixel.
    if (columnEnd > columnStart && rowEnd > rowStart) {
        points.reserve(points.size() + 2 * static_cast<std::size_t>(columnEnd - columnStart) * (rowEnd - rowStart));
    }

    PointerFrame& frame = scan.frame;
    for (std::int32_t y = rowStart; y < rowEnd; ++y) {
        std::int32_t run = 0;
        for (std::int32_t x = columnStart; x < columnEnd; ++x) {
            if (!bright(x, y)) {
                run = 0;
                continue;
            }
            points.push_back({x, y});
            // The end moves along with the record, so it marks the last pixel of the longest run,
            // not of the latest one.
            if (++run > frame.horizontalRun) {
                frame.horizontalRun = run;
                frame.horizontalEnd = x;
            }
        }
    }
    for (std::int32_t x = columnStart; x < columnEnd; ++x) {
        std::int32_t run = 0;
        for (std::int32_t y = rowStart; y < rowEnd; ++y) {
            if (!bright(x, y)) {
                run = 0;
                continue;
            }
            points.push_back({x, y});
            if (++run > frame.verticalRun) {
                frame.verticalRun = run;
                frame.verticalEnd = y;
            }
        }
    }

    scan.withinBounds = WithinBounds(frame.horizontalRun, params.shortestHorizontalRun, params.longestHorizontalRun) &&
                        WithinBounds(frame.verticalRun, params.shortestVerticalRun, params.longestVerticalRun);
    // A run of 41 ending at 260 covers 220 to 260 and gives 260 - 20 = 240 before the offset; an
    // even run rounds to the lower middle pixel.
    scan.centreX = params.xOffset + frame.horizontalEnd - frame.horizontalRun / 2;
    scan.centreY = params.yOffset + frame.verticalEnd - frame.verticalRun / 2;
    return scan;
}
