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
//
// The transforms change only with the corners, so each correction keeps a
// table of where every output pixel comes from, computed at its first use
// after the corners (or, for the bilinear one, the image size) changed;
// every image is then one pass of look-ups.  The tables give exactly what
// evaluating the transform pixel by pixel gives (image_correction_detail
// keeps that evaluation).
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

namespace image_correction_detail {

// Where an output pixel of Correct comes from: the source pixel the forward
// pass puts there last, and the one the backward pass takes when that
// leaves a hole; -1 for none.
struct PassSources {
    std::int32_t forward = -1;
    std::int32_t backward = -1;
};

// Where an output pixel of CorrectBilinear samples the source: the index of
// its upper left neighbour (-1 when its preimage lies outside the source),
// whether the right and lower neighbours are the next column and row (not
// at the last column or row, which read that column or row again), and the
// fractions of the preimage beyond the neighbour.
struct BilinearTap {
    double fx = 0.0;
    double fy = 0.0;
    std::int32_t index = -1;
    bool right = false;
    bool down = false;
};

// The two corrections evaluated directly, the transform computed for every
// pixel of every image: what the corrector's tables reproduce.
bool CorrectDirect(const std::vector<ImagePoint>& corners, const VeltoFinderImage& source,
                   VeltoFinderImage& destination);
bool CorrectBilinearDirect(const std::vector<ImagePoint>& corners, const VeltoFinderImage& source,
                           VeltoFinderImage& destination);

}  // namespace image_correction_detail

// Not safe for concurrent use: the camera support calls it under its camera
// mutex.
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
    // source and the result is false.  Source and destination are different
    // records; a correction leaves the destination's record past the output's
    // pixels as it was.
    bool Correct(const VeltoFinderImage& source, VeltoFinderImage& destination);
    // The bilinear correction at the source's own size; the same refusals,
    // and a source whose size does not fit its record is copied unchanged.
    bool CorrectBilinear(const VeltoFinderImage& source, VeltoFinderImage& destination);

    // Bytes per pixel of the images given to ExtractCorners (the owner sets 4).
    void SetPixelSize(int bytes) { pixelSize_ = bytes; }
    int PixelSize() const { return pixelSize_; }

private:
    // A mapping table and the corners and image size it was computed for;
    // usable is false when those corners give no transform.
    template <class Entry>
    struct Table {
        bool built = false;
        bool usable = false;
        std::vector<ImagePoint> corners;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::vector<Entry> entries;

        bool Holds(const std::vector<ImagePoint>& c, std::int32_t w, std::int32_t h) const {
            return built && width == w && height == h && corners == c;
        }
    };
    void BuildPassTable();
    void BuildBilinearTable(std::int32_t width, std::int32_t height);

    std::vector<ImagePoint> corners_;
    int pixelSize_ = 4;
    Table<image_correction_detail::PassSources> passes_;
    Table<image_correction_detail::BilinearTap> taps_;
};
