#include "Platform/Camera/QorImageCorrection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// The reference square of the 480 x 480 output: 140..339 in both axes.
constexpr std::int32_t kSquareLow = 140;
constexpr std::int32_t kSquareHigh = 339;
// Where the corner search starts its extent scans.
constexpr std::int32_t kScanLine = 190;
constexpr std::int32_t kScanLeftStart = 189;
constexpr std::int32_t kScanRightStart = 291;
constexpr double kThresholdFactor = 0.5;
constexpr std::uint32_t kUnmapped = 0xFFFFFFFFu;

// Truncation toward zero that saturates instead of overflowing (NaN reads
// as the lowest value, which no caller accepts as a position).
std::int32_t TruncateToInt(double v) {
    if (!(v > static_cast<double>(std::numeric_limits<std::int32_t>::min()))) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(v);
}

// The solver leaves rounding noise of about 1e-13 in the transform, so a
// point that maps onto a whole pixel position can come out just below it,
// and truncation would then move it a pixel.  Values this close to a whole
// number are taken as that number.
constexpr double kWholeNumberNoise = 1e-9;
double WithoutRoundingNoise(double v) {
    const double whole = std::nearbyint(v);
    return std::fabs(v - whole) < kWholeNumberNoise ? whole : v;
}

// (x, y) through the transform; (0, 0) where w is 0.
void Map(const PerspectiveMatrix& h, double x, double y, double& u, double& v) {
    const double w = h[6] * x + h[7] * y + h[8];
    if (w == 0.0) {
        u = 0.0;
        v = 0.0;
        return;
    }
    u = WithoutRoundingNoise((h[0] * x + h[1] * y + h[2]) / w);
    v = WithoutRoundingNoise((h[3] * x + h[4] * y + h[5]) / w);
}

// The mapped position truncated toward zero, when it lies inside a
// 480 x 480 image.
bool MapInsideFinder(const PerspectiveMatrix& h, std::int32_t x, std::int32_t y, std::int32_t& a, std::int32_t& b) {
    double u = 0.0;
    double v = 0.0;
    Map(h, x, y, u, v);
    // Values in (-1, 0) truncate to 0; NaN fails every comparison.
    if (!(u > -1.0 && u < kFinderSide && v > -1.0 && v < kFinderSide)) return false;
    a = static_cast<std::int32_t>(u);
    b = static_cast<std::int32_t>(v);
    return true;
}

ImagePointD ToDouble(ImagePoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// The reference square's corners in the order top left, bottom left,
// bottom right, top right, and the corrector's corners in that order.
std::array<ImagePointD, 4> SquareCorners(std::int32_t cx, std::int32_t cy, std::int32_t low, std::int32_t high) {
    return {{{double(cx + low), double(cy + low)},
             {double(cx + low), double(cy + high)},
             {double(cx + high), double(cy + high)},
             {double(cx + high), double(cy + low)}}};
}
std::array<ImagePointD, 4> CornersAroundTheSquare(const std::vector<ImagePoint>& c) {
    return {{ToDouble(c[0]), ToDouble(c[2]), ToDouble(c[3]), ToDouble(c[1])}};
}

void CopyUnchanged(const VeltoFinderImage& source, VeltoFinderImage& destination) {
    if (&source != &destination) std::memcpy(&destination, &source, sizeof(VeltoFinderImage));
}

// The start of every correction: without a transform the destination
// becomes a copy of the source (false); else it takes the output's size.
bool StartCorrection(bool transformed, const VeltoFinderImage& source, VeltoFinderImage& destination,
                     std::int32_t width, std::int32_t height) {
    if (!transformed) {
        CopyUnchanged(source, destination);
        return false;
    }
    destination.width = width;
    destination.height = height;
    return true;
}

// The transforms of Correct: forward from the corners onto the square,
// backward from the square onto the corners.  False without four corners
// or when either system is degenerate.
bool PassTransforms(const std::vector<ImagePoint>& corners, PerspectiveMatrix& forward, PerspectiveMatrix& backward) {
    return corners.size() == 4 &&
           PerspectiveTransformToRect(CornersAroundTheSquare(corners),
                                      {kSquareLow, kSquareHigh, kSquareLow, kSquareHigh}, forward) &&
           PerspectiveTransform(SquareCorners(0, 0, kSquareLow, kSquareHigh), CornersAroundTheSquare(corners),
                                backward);
}

// The forward pass: every source pixel in row order to the output pixel it
// lands on, as place(output index, source index); a later one lands over an
// earlier one.
template <class Place>
void ForwardPass(const PerspectiveMatrix& forward, Place place) {
    std::int32_t a = 0;
    std::int32_t b = 0;
    for (std::int32_t y = 0; y < kFinderSide; ++y) {
        for (std::int32_t x = 0; x < kFinderSide; ++x) {
            if (MapInsideFinder(forward, x, y, a, b)) place(a + kFinderSide * b, x + kFinderSide * y);
        }
    }
}

// The backward pass's source index of output pixel (x, y), -1 outside the
// source.
std::int32_t BackwardSource(const PerspectiveMatrix& backward, std::int32_t x, std::int32_t y) {
    std::int32_t a = 0;
    std::int32_t b = 0;
    return MapInsideFinder(backward, x, y, a, b) ? a + kFinderSide * b : -1;
}

// The transform of CorrectBilinear for a w x h image: from the square
// around its centre onto the corners.  False without four corners or when
// the system is degenerate.
bool BilinearTransform(const std::vector<ImagePoint>& corners, std::int32_t w, std::int32_t h, PerspectiveMatrix& t) {
    return corners.size() == 4 &&
           PerspectiveTransform(SquareCorners(w / 2, h / 2, -100, 99), CornersAroundTheSquare(corners), t);
}

bool SizeFitsRecord(std::int32_t w, std::int32_t h) {
    return w > 0 && h > 0 && static_cast<std::int64_t>(w) * h <= kImageRecordPixels;
}

using image_correction_detail::BilinearTap;
using image_correction_detail::PassSources;

// Where output pixel (x, y) of a w x h image samples the source; false
// when its preimage lies outside the source.
bool SampleTap(const PerspectiveMatrix& t, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
               BilinearTap& tap) {
    double sx = 0.0;
    double sy = 0.0;
    Map(t, x, y, sx, sy);
    if (!(sx >= 0.0 && sx < w && sy >= 0.0 && sy < h)) return false;
    const auto f = static_cast<std::int32_t>(sx);
    const auto g = static_cast<std::int32_t>(sy);
    tap.fx = sx - f;
    tap.fy = sy - g;
    tap.index = f + w * g;
    tap.right = f + 1 < w;
    tap.down = g + 1 < h;
    return true;
}

// The interpolated pixel at a tap of a source w pixels wide: each colour
// byte weighted in doubles, truncated, kept to its low 8 bits.
std::uint32_t Interpolate(const std::uint32_t* in, std::int32_t w, const BilinearTap& tap) {
    const std::uint32_t* p = in + tap.index;
    const std::ptrdiff_t right = tap.right ? 1 : 0;
    const std::ptrdiff_t down = tap.down ? w : 0;
    const std::uint32_t p00 = p[0], p10 = p[right], p01 = p[down], p11 = p[down + right];
    const double fx = tap.fx;
    const double fy = tap.fy;
    std::uint32_t pixel = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double value = ((p00 >> shift) & 0xFF) * (1 - fx) * (1 - fy) + ((p10 >> shift) & 0xFF) * fx * (1 - fy) +
                             ((p01 >> shift) & 0xFF) * (1 - fx) * fy + ((p11 >> shift) & 0xFF) * fx * fy;
        pixel |= (static_cast<std::uint32_t>(static_cast<std::int32_t>(value)) & 0xFFu) << shift;
    }
    return pixel;
}

// Writes `count` output pixels from their taps into a source w pixels wide;
// a tap without a preimage gives 0xFFFFFFFF.
using TapsRoutine = void (*)(const std::uint32_t* in, std::int32_t w, const BilinearTap* taps, std::ptrdiff_t count,
                             std::uint32_t* out);

void ApplyTapsBaseline(const std::uint32_t* in, std::int32_t w, const BilinearTap* taps, std::ptrdiff_t count,
                       std::uint32_t* out) {
    for (std::ptrdiff_t i = 0; i < count; ++i) out[i] = taps[i].index >= 0 ? Interpolate(in, w, taps[i]) : kUnmapped;
}

#if defined(__x86_64__) || defined(__i386__)
// A pixel's bytes as four doubles: blue, green, red and the top byte.
__attribute__((target("avx2"))) inline __m256d ByteLanes(const std::uint32_t* pixel) {
    return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(*pixel))));
}

// Interpolate with the colour bytes side by side in the lanes of one
// vector: every lane takes Interpolate's products and sums in the same
// order, and nothing is fused, so it rounds exactly as Interpolate does.
// The integer-to-double conversions stay in the vector unit, where the
// scalar code spends most of its time.
__attribute__((target("avx2"))) void ApplyTapsAvx2(const std::uint32_t* in, std::int32_t w, const BilinearTap* taps,
                                                   std::ptrdiff_t count, std::uint32_t* out) {
    const __m256d one = _mm256_set1_pd(1.0);
    // The low byte of the blue, green and red lanes; the top byte 0.
    const __m128i lowBytes = _mm_setr_epi8(0, 4, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const BilinearTap& tap = taps[i];
        if (tap.index < 0) {
            out[i] = kUnmapped;
            continue;
        }
        const std::uint32_t* p = in + tap.index;
        const std::ptrdiff_t right = tap.right ? 1 : 0;
        const std::ptrdiff_t down = tap.down ? w : 0;
        const __m256d fx = _mm256_set1_pd(tap.fx);
        const __m256d fy = _mm256_set1_pd(tap.fy);
        const __m256d gx = _mm256_sub_pd(one, fx);
        const __m256d gy = _mm256_sub_pd(one, fy);
        __m256d value = _mm256_mul_pd(_mm256_mul_pd(ByteLanes(p), gx), gy);
        value = _mm256_add_pd(value, _mm256_mul_pd(_mm256_mul_pd(ByteLanes(p + right), fx), gy));
        value = _mm256_add_pd(value, _mm256_mul_pd(_mm256_mul_pd(ByteLanes(p + down), gx), fy));
        value = _mm256_add_pd(value, _mm256_mul_pd(_mm256_mul_pd(ByteLanes(p + down + right), fx), fy));
        const __m128i truncated = _mm256_cvttpd_epi32(value);
        out[i] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi8(truncated, lowBytes)));
    }
}
#endif

// The routine for this processor, chosen once when the library loads.
TapsRoutine ChooseTapsRoutine() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return ApplyTapsAvx2;
#endif
    return ApplyTapsBaseline;
}
const TapsRoutine kApplyTaps = ChooseTapsRoutine();

std::uint32_t* PixelsOf(VeltoFinderImage& image) { return reinterpret_cast<std::uint32_t*>(image.data); }
const std::uint32_t* PixelsOf(const VeltoFinderImage& image) {
    return reinterpret_cast<const std::uint32_t*>(image.data);
}

// The filtered bright/dark image of the corner search, one byte a pixel.
class BrightMask {
public:
    explicit BrightMask(std::vector<std::uint8_t>&& bright) : bright_(std::move(bright)) {}

    bool At(std::int32_t row, std::int32_t column) const { return bright_[row * kFinderSide + column] != 0; }

    // The extent rules: scanning left (or up) the first bright position b
    // gives b + 1 (0 when b is 0), none gives 0; scanning right the first
    // bright c gives c - 1, none 480; scanning down the first bright b gives
    // b - 1, none 479.
    std::int32_t Left(std::int32_t row, std::int32_t from) const {
        if (row < 0 || row >= kFinderSide) return 0;
        for (std::int32_t c = std::min(from, kFinderSide - 1); c >= 0; --c) {
            if (At(row, c)) return c > 0 ? c + 1 : 0;
        }
        return 0;
    }
    std::int32_t Right(std::int32_t row, std::int32_t from) const {
        if (row < 0 || row >= kFinderSide) return kFinderSide;
        for (std::int32_t c = std::max(from, 0); c < kFinderSide; ++c) {
            if (At(row, c)) return c - 1;
        }
        return kFinderSide;
    }
    std::int32_t Up(std::int32_t column, std::int32_t from) const {
        if (column < 0 || column >= kFinderSide) return 0;
        for (std::int32_t r = std::min(from, kFinderSide - 1); r >= 0; --r) {
            if (At(r, column)) return r > 0 ? r + 1 : 0;
        }
        return 0;
    }
    std::int32_t Down(std::int32_t column, std::int32_t from) const {
        if (column < 0 || column >= kFinderSide) return kFinderSide - 1;
        for (std::int32_t r = std::max(from, 0); r < kFinderSide; ++r) {
            if (At(r, column)) return r - 1;
        }
        return kFinderSide - 1;
    }

private:
    std::vector<std::uint8_t> bright_;
};

// The red bytes against the threshold (half the largest red value), then a
// 3 x 3 rank filter that keeps the sixth smallest of the nine values.  That
// value is at or above the threshold exactly when at least four of the nine
// are, so the filter is a count.  The outermost rows and columns are not
// filtered and count as dark.
BrightMask FilteredBrightMask(const VeltoFinderImage& image, int pixelSize) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.data);
    std::vector<std::uint8_t> red(kFinderPixels);
    std::uint8_t largest = 0;
    for (std::int32_t i = 0; i < kFinderPixels; ++i) {
        red[i] = bytes[static_cast<std::size_t>(i) * pixelSize + 2];
        if (red[i] > largest) largest = red[i];
    }
    const auto threshold = static_cast<std::int32_t>(largest * kThresholdFactor);
    for (auto& v : red) v = v >= threshold ? 1 : 0;

    std::vector<std::uint8_t> bright(kFinderPixels, 0);
    for (std::int32_t r = 1; r < kFinderSide - 1; ++r) {
        for (std::int32_t c = 1; c < kFinderSide - 1; ++c) {
            int count = 0;
            for (std::int32_t dr = -1; dr <= 1; ++dr) {
                const std::uint8_t* line = &red[(r + dr) * kFinderSide + c - 1];
                count += line[0] + line[1] + line[2];
            }
            bright[r * kFinderSide + c] = count >= 4 ? 1 : 0;
        }
    }
    return BrightMask(std::move(bright));
}

bool InsideFinder(ImagePoint p) { return p.x >= 0 && p.x < kFinderSide && p.y >= 0 && p.y < kFinderSide; }

}  // namespace

int InvertMatrix8(double (&a)[8][8]) {
    int swapped[8];
    for (int i = 0; i < 8; ++i) {
        int pivotRow = i;
        for (int r = i + 1; r < 8; ++r) {
            if (std::fabs(a[r][i]) > std::fabs(a[pivotRow][i])) pivotRow = r;
        }
        const double pivot = a[pivotRow][i];
        if (!(std::fabs(pivot) >= kSolverTolerance)) return i;
        swapped[i] = pivotRow;
        if (pivotRow != i) std::swap(a[pivotRow], a[i]);
        for (int j = 0; j < 8; ++j) {
            if (j != i) a[i][j] /= pivot;
        }
        a[i][i] = 1.0 / pivot;
        for (int r = 0; r < 8; ++r) {
            const double g = a[r][i];
            if (r == i || g == 0.0) continue;
            for (int j = 0; j < 8; ++j) {
                if (j != i) a[r][j] -= g * a[i][j];
            }
            a[r][i] = -g / pivot;
        }
    }
    for (int i = 7; i >= 0; --i) {
        if (swapped[i] == i) continue;
        for (auto& row : a) std::swap(row[i], row[swapped[i]]);
    }
    return 8;
}

bool PerspectiveTransform(const std::array<ImagePointD, 4>& source, const std::array<ImagePointD, 4>& target,
                          PerspectiveMatrix& m) {
    double a[8][8];
    double rhs[8];
    static constexpr int kPointOrder[4] = {0, 3, 1, 2};
    for (int k = 0; k < 4; ++k) {
        const ImagePointD p = source[kPointOrder[k]];
        const ImagePointD q = target[kPointOrder[k]];
        double* first = a[2 * k];
        double* second = a[2 * k + 1];
        const double firstRow[8] = {p.x, p.y, 1, 0, 0, 0, -p.x * q.x, -p.y * q.x};
        const double secondRow[8] = {0, 0, 0, p.x, p.y, 1, -p.x * q.y, -p.y * q.y};
        std::memcpy(first, firstRow, sizeof firstRow);
        std::memcpy(second, secondRow, sizeof secondRow);
        rhs[2 * k] = q.x;
        rhs[2 * k + 1] = q.y;
    }
    if (InvertMatrix8(a) != 8) return false;
    for (int i = 0; i < 8; ++i) {
        double sum = 0.0;
        for (int j = 0; j < 8; ++j) sum += a[i][j] * rhs[j];
        m[i] = sum;
    }
    m[8] = 1.0;
    return true;
}

bool PerspectiveTransformToRect(const std::array<ImagePointD, 4>& source, const CorrectionRect& rect,
                                PerspectiveMatrix& m) {
    const std::array<ImagePointD, 4> target{{{double(rect.left), double(rect.top)},
                                             {double(rect.left), double(rect.bottom)},
                                             {double(rect.right), double(rect.bottom)},
                                             {double(rect.right), double(rect.top)}}};
    return PerspectiveTransform(source, target, m);
}

bool IntersectLines(ImagePoint& out, ImagePoint a, ImagePoint b, ImagePoint c, ImagePoint d) {
    auto slope = [](ImagePoint p, ImagePoint q) {
        const double dx = double(q.x) - p.x;
        const double dy = double(q.y) - p.y;
        return dx == 0.0 || dy == 0.0 ? 0.0 : dy / dx;
    };
    const double m1 = slope(a, b);
    const double m2 = slope(c, d);
    if (m1 == 0.0 && m2 == 0.0) {
        if (a.x == b.x) out.x = a.x;
        if (c.x == d.x) out.x = c.x;
        if (a.y == b.y) out.y = a.y;
        if (c.y == d.y) out.y = c.y;
        return true;
    }
    if (m1 == m2) return false;
    double x;
    if (m2 == 0.0) {
        x = c.x;
    } else if (m1 == 0.0) {
        x = c.x + (double(a.y) - c.y) / m2;
    } else {
        x = (a.x * m1 - a.y - c.x * m2 + c.y) / (m1 - m2);
    }
    double y;
    if (m1 == 0.0) {
        y = a.y;
    } else if (m2 == 0.0) {
        y = (double(c.x) - a.x) * m1 + a.y;
    } else {
        y = (c.y * m1 - a.y * m2 + (double(a.x) - c.x) * m1 * m2) / (m1 - m2);
    }
    out.x = TruncateToInt(x);
    out.y = TruncateToInt(y);
    return true;
}

bool FindCorrectionCorners(const VeltoFinderImage& image, int pixelSize, std::vector<ImagePoint>& corners) {
    // Pixels must hold a byte 2, and 480 x 480 of them must fit the record.
    if (pixelSize < 3 || static_cast<std::size_t>(kFinderPixels) * pixelSize > sizeof(image.data)) return false;
    const BrightMask mask = FilteredBrightMask(image, pixelSize);

    // Extent of the dark area around the centre, then the probe lines.
    const std::int32_t left = mask.Left(kScanLine, kScanLeftStart);
    const std::int32_t right = mask.Right(kScanLine, kScanRightStart);
    const std::int32_t top = mask.Up(kScanLine, kScanLeftStart);
    const std::int32_t bottom = mask.Down(kScanLine, kScanRightStart);
    const std::int32_t cx = (left + right) / 2;
    const std::int32_t cy = (top + bottom) / 2;
    const std::int32_t dx = (right - left + 1) / 5;
    const std::int32_t dy = (bottom - top + 1) / 5;
    const std::int32_t x1 = cx - dx, x2 = cx + dx, y1 = cy - dy, y2 = cy + dy;

    // Two points on each edge.
    const ImagePoint left1{mask.Left(y1, x1 - 1), y1}, left2{mask.Left(y2, x1 - 1), y2};
    const ImagePoint right1{mask.Right(y1, x2 + 1), y1}, right2{mask.Right(y2, x2 + 1), y2};
    const ImagePoint top1{x1, mask.Up(x1, y1 - 1)}, top2{x2, mask.Up(x2, y1 - 1)};
    const ImagePoint bottom1{x1, mask.Down(x1, y2 + 1)}, bottom2{x2, mask.Down(x2, y2 + 1)};

    ImagePoint found[4];
    if (!IntersectLines(found[0], top1, top2, left1, left2) || !IntersectLines(found[1], top1, top2, right1, right2) ||
        !IntersectLines(found[2], bottom1, bottom2, left1, left2) ||
        !IntersectLines(found[3], bottom1, bottom2, right1, right2)) {
        return false;
    }
    for (const ImagePoint& corner : found) {
        if (!InsideFinder(corner)) return false;
        corners.push_back(corner);
    }
    return true;
}

bool QorImageCorrection::SetCorners(const std::vector<ImagePoint>& corners) {
    if (corners.size() != 4) return false;
    corners_ = corners;
    return true;
}

bool QorImageCorrection::GetCorners(std::vector<ImagePoint>& out) const {
    if (corners_.size() != 4) return false;
    out.insert(out.end(), corners_.begin(), corners_.end());
    return true;
}

bool QorImageCorrection::ExtractCorners(const VeltoFinderImage& image) {
    corners_.clear();
    FindCorrectionCorners(image, pixelSize_, corners_);
    return corners_.size() == 4;
}

namespace image_correction_detail {

bool CorrectDirect(const std::vector<ImagePoint>& corners, const VeltoFinderImage& source,
                   VeltoFinderImage& destination) {
    PerspectiveMatrix forward{};
    PerspectiveMatrix backward{};
    if (!StartCorrection(PassTransforms(corners, forward, backward), source, destination, kFinderSide, kFinderSide)) {
        return false;
    }
    std::uint32_t* out = PixelsOf(destination);
    const std::uint32_t* in = PixelsOf(source);
    std::fill(out, out + kFinderPixels, kUnmapped);
    ForwardPass(forward, [&](std::int32_t to, std::int32_t from) { out[to] = in[from]; });
    // The holes the forward pass left, from their preimages.
    for (std::int32_t y = 0; y < kFinderSide; ++y) {
        for (std::int32_t x = 0; x < kFinderSide; ++x) {
            std::uint32_t& pixel = out[x + kFinderSide * y];
            if (pixel != kUnmapped) continue;
            const std::int32_t from = BackwardSource(backward, x, y);
            if (from >= 0) pixel = in[from];
        }
    }
    return true;
}

bool CorrectBilinearDirect(const std::vector<ImagePoint>& corners, const VeltoFinderImage& source,
                           VeltoFinderImage& destination) {
    const std::int32_t w = source.width;
    const std::int32_t h = source.height;
    PerspectiveMatrix t{};
    if (!StartCorrection(SizeFitsRecord(w, h) && BilinearTransform(corners, w, h, t), source, destination, w, h)) {
        return false;
    }
    std::uint32_t* out = PixelsOf(destination);
    const std::uint32_t* in = PixelsOf(source);
    std::fill(out, out + static_cast<std::ptrdiff_t>(w) * h, kUnmapped);
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            BilinearTap tap;
            if (SampleTap(t, x, y, w, h, tap)) out[x + w * y] = Interpolate(in, w, tap);
        }
    }
    return true;
}

}  // namespace image_correction_detail

void QorImageCorrection::BuildPassTable() {
    passes_.built = true;
    passes_.corners = corners_;
    passes_.width = kFinderSide;
    passes_.height = kFinderSide;
    PerspectiveMatrix forward{};
    PerspectiveMatrix backward{};
    passes_.usable = PassTransforms(corners_, forward, backward);
    if (!passes_.usable) return;
    std::vector<PassSources>& sources = passes_.entries;
    sources.assign(kFinderPixels, PassSources{});
    ForwardPass(forward, [&](std::int32_t to, std::int32_t from) { sources[to].forward = from; });
    // Every pixel's backward source: whether it is a hole depends on the
    // pixel the forward pass puts there.
    for (std::int32_t y = 0; y < kFinderSide; ++y) {
        for (std::int32_t x = 0; x < kFinderSide; ++x) {
            sources[x + kFinderSide * y].backward = BackwardSource(backward, x, y);
        }
    }
}

void QorImageCorrection::BuildBilinearTable(std::int32_t width, std::int32_t height) {
    taps_.built = true;
    taps_.corners = corners_;
    taps_.width = width;
    taps_.height = height;
    PerspectiveMatrix t{};
    taps_.usable = BilinearTransform(corners_, width, height, t);
    if (!taps_.usable) return;
    std::vector<BilinearTap>& taps = taps_.entries;
    taps.assign(static_cast<std::size_t>(width) * height, BilinearTap{});
    // A pixel without a preimage keeps the empty tap.
    for (std::int32_t y = 0; y < height; ++y) {
        BilinearTap* row = taps.data() + static_cast<std::ptrdiff_t>(width) * y;
        for (std::int32_t x = 0; x < width; ++x) SampleTap(t, x, y, width, height, row[x]);
    }
}

bool QorImageCorrection::Correct(const VeltoFinderImage& source, VeltoFinderImage& destination) {
    if (!passes_.Holds(corners_, kFinderSide, kFinderSide)) BuildPassTable();
    if (!StartCorrection(passes_.usable, source, destination, kFinderSide, kFinderSide)) return false;
    std::uint32_t* out = PixelsOf(destination);
    const std::uint32_t* in = PixelsOf(source);
    const PassSources* sources = passes_.entries.data();
    for (std::int32_t i = 0; i < kFinderPixels; ++i) {
        // A forward pixel whose value reads as a hole is filled as one.
        const PassSources s = sources[i];
        std::uint32_t pixel = s.forward >= 0 ? in[s.forward] : kUnmapped;
        if (pixel == kUnmapped && s.backward >= 0) pixel = in[s.backward];
        out[i] = pixel;
    }
    return true;
}

bool QorImageCorrection::CorrectBilinear(const VeltoFinderImage& source, VeltoFinderImage& destination) {
    const std::int32_t w = source.width;
    const std::int32_t h = source.height;
    const bool sizeFits = SizeFitsRecord(w, h);
    if (sizeFits && !taps_.Holds(corners_, w, h)) BuildBilinearTable(w, h);
    if (!StartCorrection(sizeFits && taps_.usable, source, destination, w, h)) return false;
    kApplyTaps(PixelsOf(source), w, taps_.entries.data(), static_cast<std::ptrdiff_t>(w) * h, PixelsOf(destination));
    return true;
}
