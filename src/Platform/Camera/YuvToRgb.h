// YUV 4:2:2 to RGB conversion, shared by the camera backends and the
// instrument images that arrive as YUV words, and the row reorder of RGB32
// pictures into the backends' delivery order.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velto::camera {

// One pixel: R = Y + 1.402 (V - 128), G = Y - 0.344 (U - 128) - 0.714 (V - 128),
// B = Y + 1.772 (U - 128) in double precision, each clamped to 0..255 and
// truncated; gives R * 65536 + G * 256 + B (byte 3 zero).
std::uint32_t YuvToRgbPixel(std::uint8_t y, std::uint8_t u, std::uint8_t v);

// Converts a YUYV picture (bytes Y0 U Y1 V per pixel pair) into RGB32 words,
// the lowest picture row first (the delivery order of every camera backend).
// `topRow` is the picture's top row and `pitch` the bytes from one picture
// row to the next below it (may be negative).  Writes width * height words
// to dst; an odd width drops the second pixel of each row's last pair.
void YuyvToRgb32Frame(const std::uint8_t* topRow, std::ptrdiff_t pitch, std::int32_t width, std::int32_t height,
                      std::uint32_t* dst);

// Copies an RGB32 picture (bytes blue, green, red, unused per pixel) into
// delivery order, the lowest picture row first, with byte 3 of every pixel
// zero.  `topRow` and `pitch` as for YuyvToRgb32Frame; writes width * height
// words to dst.
void Rgb32ToDeliveryOrder(const std::uint8_t* topRow, std::ptrdiff_t pitch, std::int32_t width, std::int32_t height,
                          std::uint32_t* dst);

}  // namespace velto::camera
