// Records of the finder-image marks and of the pointer detection, with the
// Vardix values.
#pragma once

#include <cstdint>

// The overlay colours.
inline constexpr std::uint32_t kOutsideAreaColour = 0x011111;
inline constexpr std::uint32_t kRingDark = 0x111111;
inline constexpr std::uint32_t kRingWhite = 0xFFFFFF;

// A rectangle frame: left edge x - xOffset, top edge y - yOffset, width
// pixels per horizontal line and height per vertical line.  Dashed marks
// alternate colour and secondColour in dashes of dashLength + 1 pixels.
struct RectangleMarkParams {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t width = 0;
    std::int32_t xOffset = 0;
    std::uint32_t height = 0;
    std::int32_t yOffset = 0;
    std::uint32_t colour = 0;
    std::uint8_t dashed = 0;
    std::uint8_t dashLength = 0;
    std::uint32_t secondColour = 0;
};

// The dashed area ring: centre, dash length in steps, thickness in pixels.
struct RingParams {
    std::int32_t centreX = 0;
    std::int32_t centreY = 0;
    std::int32_t dashLength = 0;
    std::int32_t thickness = 0;
};

// Where and how the pointer frame is sought: the window (ends exclusive), the
// brightness test against the reference level, the bounds of the longest
// row and column runs, and offsets added to the centre found.
struct PointerDetectParams {
    std::uint32_t columnStart = 0;
    std::uint32_t columnEnd = 0;
    std::uint32_t rowStart = 0;
    std::uint32_t rowEnd = 0;
    float brightnessRatio = 0.0f;
    float minimumLevel = 0.0f;
    std::uint32_t shortestHorizontalRun = 0;
    std::uint32_t longestHorizontalRun = 0;
    std::uint32_t shortestVerticalRun = 0;
    std::uint32_t longestVerticalRun = 0;
    std::int32_t xOffset = 0;
    std::int32_t yOffset = 0;
};

// What the pointer scan found: the longest bright run along a row and along
// a column, and the column and row where each ended.
struct PointerFrame {
    std::int32_t horizontalRun = 0;
    std::int32_t verticalRun = 0;
    std::int32_t horizontalEnd = 0;
    std::int32_t verticalEnd = 0;
    bool operator==(const PointerFrame&) const = default;
};

// The Vardix pointer: a 51 x 51 window around the centre; the centre row is
// one higher online than offline.
inline constexpr PointerDetectParams kVardixPointerDetect{214, 265, 214, 265, 1.05f, 150.0f, 11, 60, 5, 25, 0, -1};
inline constexpr std::int32_t kVardixOfflinePointerYOffset = 0;

// The Vardix pointer mark: a dashed white and black 25 x 13 frame around the
// mark position (x and y are the caller's).
inline constexpr RectangleMarkParams kVardixPointerMark{0, 0, 25, 12, 13, 6, 0xFFFFFF, 1, 2, 0};
