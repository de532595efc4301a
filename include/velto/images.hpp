// velto/images.hpp: the finder camera's pictures and the finder-centre
// offset (part of velto/velto.hpp); Instrument's members read them.
//
// velto::Image rows run top down (row 0 is the picture's top row), three
// bytes R, G, B a pixel; the C record VeltoFinderImage runs bottom up.
#ifndef VELTO_IMAGES_HPP
#define VELTO_IMAGES_HPP

#include <cstdint>
#include <vector>

namespace velto {

// An RGB picture: width x height pixels, row 0 at the top, three bytes
// (R, G, B) a pixel, rgb[(y * width + x) * 3].
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// The finder-centre offset: the window of the camera frame that the finder
// image shows, moved x camera pixels to the right and y down.
struct Offset {
    int x = 0;
    int y = 0;
    friend bool operator==(const Offset& a, const Offset& b) noexcept { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const Offset& a, const Offset& b) noexcept { return !(a == b); }
};

}  // namespace velto

#endif  // VELTO_IMAGES_HPP
