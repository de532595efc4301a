// Perspective correction of the 480 x 480 finder image.
//
// Four correction corners (top left, top right, bottom left, bottom right)
// mark a square in the finder image as the camera sees it.  `Correct` warps
// the image so that they land on the square 140..339 in the middle of a
// 480 x 480 output (a forward pass that places every source pixel, then a
// backward pass into the holes it left); `CorrectBilinear` samples every
// output pixel with bilinear interpolation and keeps the source's size.
// `ExtractCorners` finds the corners of a dark four-sided target around the
// image centre on a bright surround.
//
// Images are `VeltoFinderImage` records: width, height, then the pixels row
// after row, blue in bits 0-7, green in bits 8-15, red in bits 16-23.
// Nothing here throws or logs; failures are false results.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "VeltoSDK.h"

// A pixel position: x the column, y the row.
struct ImagePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const ImagePoint&) const = default;
};

struct ImagePointD {
    double x = 0.0;
    double y = 0.0;
};

// A 3 x 3 perspective transform h0..h8 by rows, h8 = 1: (x, y) goes to
// ((h0 x + h1 y + h2) / w, (h3 x + h4 y + h5) / w), w = h6 x + h7 y + h8.
using PerspectiveMatrix = std::array<double, 9>;

// A rectangle as the transform's target: top, bottom, left, right.
struct CorrectionRect {
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    std::int32_t left = 0;
    std::int32_t right = 0;
};

inline constexpr std::int32_t kFinderSide = 480;           // finder images are 480 x 480
inline constexpr std::int32_t kFinderPixels = kFinderSide * kFinderSide;
inline constexpr std::int32_t kImageRecordPixels = 640 * 480;  // room of a VeltoFinderImage
inline constexpr double kSolverTolerance = 1e-6;

// The colour bytes of a pixel.
inline constexpr std::uint32_t GreenOf(std::uint32_t pixel) { return (pixel >> 8) & 0xFFu; }
inline constexpr std::uint32_t RedOf(std::uint32_t pixel) { return (pixel >> 16) & 0xFFu; }

// The transform that maps source point k to target point k; false (and m
// unspecified) when the system is degenerate (a pivot below the tolerance).
bool PerspectiveTransform(const std::array<ImagePointD, 4>& source, const std::array<ImagePointD, 4>& target,
                          PerspectiveMatrix& m);
// Targets (left, top), (left, bottom), (right, bottom), (right, top).
bool PerspectiveTransformToRect(const std::array<ImagePointD, 4>& source, const CorrectionRect& rect,
                                PerspectiveMatrix& m);

// Gauss-Jordan inversion in place with partial pivoting.  Returns the number
// of columns eliminated: 8 when a is now its inverse; a smaller number i
// when the pivot of column i was below the tolerance (a is then partly
// processed and no inverse).
int InvertMatrix8(double (&a)[8][8]);

// The intersection of line AB with line CD into out (coordinates truncated
// toward zero); false for parallel lines.  A coordinate that the special
// cases of horizontal and vertical lines do not assign keeps out's value.
bool IntersectLines(ImagePoint& out, ImagePoint a, ImagePoint b, ImagePoint c, ImagePoint d);

// The corner search over a 480 x 480 image whose pixels are pixelSize bytes
// long (red in byte 2): appends the corners found, in the order top left,
// top right, bottom left, bottom right, stopping at the first that falls
// outside the image.  True when all four were appended.
bool FindCorrectionCorners(const VeltoFinderImage& image, int pixelSize, std::vector<ImagePoint>& corners);

class QorImageCorrection {
public:
    virtual ~QorImageCorrection() = default;

    // Exactly four points replace the corners (true); any other count is
    // refused and the corners stay.
    bool SetCorners(const std::vector<ImagePoint>& corners);
    // Appends the four corners to out (not cleared first); false without four.
    bool GetCorners(std::vector<ImagePoint>& out) const;

    // Clears the corners and searches them in a 480 x 480 image; true when
    // four were found.
    bool ExtractCorners(const VeltoFinderImage& image);

    // The 480 x 480 perspective correction.  Without four corners, or with
    // corners that give no transform, the destination becomes a copy of the
    // source and the result is false.
    bool Correct(const VeltoFinderImage& source, VeltoFinderImage& destination) const;
    // The bilinear correction at the source's own size; the same refusals,
    // and a source whose size does not fit its record is copied unchanged.
    bool CorrectBilinear(const VeltoFinderImage& source, VeltoFinderImage& destination) const;

    // Bytes per pixel of the images given to ExtractCorners (the owner sets 4).
    void SetPixelSize(int bytes) { pixelSize_ = bytes; }
    int PixelSize() const { return pixelSize_; }

private:
    std::vector<ImagePoint> corners_;
    int pixelSize_ = 4;
};
