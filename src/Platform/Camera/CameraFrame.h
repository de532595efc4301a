// One captured finder frame: filled by the finder cameras, read by the
// camera support of the device classes.
#pragma once

#include <cstdint>
#include <vector>

struct CameraFrame {
    std::int32_t counter = 0;  // the capture device's frame counter when the frame was copied
    std::int32_t width = 0;    // pixels per row
    std::int32_t height = 0;   // rows
    // width x height pixels of 4 bytes, row after row: blue, green, red, unused.
    std::vector<std::uint8_t> pixels;
    std::int64_t captureTime = 0;  // seconds since 1970-01-01 when the frame was copied

    bool Present() const { return !pixels.empty(); }
};
