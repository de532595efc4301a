// The corrections through their tables against the transform evaluated
// pixel by pixel: the same pixels, the same untouched rest of the record
// and the same result, for corner sets of every kind, one corrector taking
// them one after the other (its tables follow every change).
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Camera/FinderTestImages.h"
#include "Platform/Camera/QorImageCorrection.h"

namespace {

using velto::test::NewImage;
using velto::test::PixelAt;

constexpr std::uint32_t kUnreached = 0xFFFFFFFFu;
constexpr std::uint32_t kSentinel = 0x5A5A5A5Au;

struct CornerCase {
    const char* name;
    std::vector<ImagePoint> corners;
};

const std::vector<CornerCase> kCornerCases{
    {"identity", {{140, 140}, {339, 140}, {140, 339}, {339, 339}}},
    {"magnifying", {{190, 190}, {289, 190}, {190, 289}, {289, 289}}},
    {"shrinking", {{100, 100}, {380, 100}, {100, 380}, {380, 380}}},
    {"clipped at 480", {{0, 0}, {480, 0}, {0, 480}, {480, 480}}},
    {"mild tilt", {{150, 160}, {330, 165}, {145, 320}, {335, 318}}},
    {"collinear", {{100, 100}, {200, 200}, {300, 300}, {400, 400}}},
    {"one point", {{240, 240}, {240, 240}, {240, 240}, {240, 240}}},
};

// Every byte of the record set to the sentinel, then the size.
std::unique_ptr<VeltoFinderImage> SentinelRecord(std::int32_t width, std::int32_t height) {
    auto image = NewImage();
    std::memset(image->data, 0x5A, sizeof image->data);
    image->width = width;
    image->height = height;
    return image;
}

// A source of the given size: pseudo-random colours with their top byte
// set, a flat block (where the interpolation's rounding decides between a
// level and the one below), a column of 0xFFFFFFFF (which Correct's holes
// read as well), and the sentinel in the record past the picture.
std::unique_ptr<VeltoFinderImage> Source(std::int32_t width, std::int32_t height) {
    auto image = SentinelRecord(width, height);
    std::uint32_t state = 12345;
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            PixelAt(*image, x, y) = state | 0x7F000000u;
        }
    }
    for (std::int32_t y = 200; y < 300; ++y) {
        for (std::int32_t x = 180; x < 320; ++x) PixelAt(*image, x, y) = 0x00464646u;
        PixelAt(*image, 250, y) = kUnreached;
    }
    return image;
}

using Correction = bool (QorImageCorrection::*)(const VeltoFinderImage&, VeltoFinderImage&);
using Direct = bool (*)(const std::vector<ImagePoint>&, const VeltoFinderImage&, VeltoFinderImage&);

// The corrector's result twice (once building its table, once reusing it)
// against the direct evaluation: result, whole record, and how many pixels
// the correction changed (so that a case cannot pass by doing nothing).
void ExpectAsDirect(QorImageCorrection& corrector, Correction correct, Direct direct, const VeltoFinderImage& source,
                    const std::vector<ImagePoint>& corners) {
    auto expected = SentinelRecord(1, 1);
    const bool directResult = direct(corners, source, *expected);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "table built" : "table reused");
        auto got = SentinelRecord(1, 1);
        EXPECT_EQ((corrector.*correct)(source, *got), directResult);
        ASSERT_EQ(got->width, expected->width);
        ASSERT_EQ(got->height, expected->height);
        std::int64_t differing = 0;
        for (std::size_t i = 0; i < std::size(got->data); ++i) differing += got->data[i] != expected->data[i];
        EXPECT_EQ(differing, 0);
    }
    if (directResult) {
        std::int64_t unreached = 0;
        for (std::int32_t i = 0; i < expected->width * expected->height; ++i) {
            unreached += static_cast<std::uint32_t>(expected->data[i]) == kUnreached;
        }
        const std::int64_t pixels = std::int64_t{expected->width} * expected->height;
        EXPECT_LT(unreached, pixels) << "some pixels are mapped";
        if (pixels < kImageRecordPixels) {
            EXPECT_EQ(static_cast<std::uint32_t>(expected->data[kImageRecordPixels - 1]), kSentinel)
                << "the record past the picture stays";
        }
    } else {
        EXPECT_EQ(std::memcmp(expected.get(), &source, sizeof(VeltoFinderImage)), 0) << "degenerate: a copy";
    }
}

TEST(CorrectionTable, CorrectGivesTheDirectPassesForEveryCornerSet) {
    const auto source = Source(480, 480);
    QorImageCorrection corrector;
    for (const CornerCase& c : kCornerCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(corrector.SetCorners(c.corners));
        ExpectAsDirect(corrector, &QorImageCorrection::Correct, image_correction_detail::CorrectDirect, *source,
                       c.corners);
    }
}

TEST(CorrectionTable, CorrectBilinearGivesTheDirectInterpolationForEveryCornerSetAndSize) {
    QorImageCorrection corrector;
    // 480 x 480 as the Ulvex line delivers it; the other sizes move the
    // square's centre and the last column and row.
    for (const auto& [width, height] : {std::pair{480, 480}, std::pair{640, 480}, std::pair{480, 640}}) {
        const auto source = Source(width, height);
        for (const CornerCase& c : kCornerCases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width) + " x " + std::to_string(height));
            ASSERT_TRUE(corrector.SetCorners(c.corners));
            ExpectAsDirect(corrector, &QorImageCorrection::CorrectBilinear,
                           image_correction_detail::CorrectBilinearDirect, *source, c.corners);
        }
    }
}

TEST(CorrectionTable, CornersSetBackAndCornersFoundAreUsedAtTheNextImage) {
    const auto source = Source(480, 480);
    QorImageCorrection corrector;
    ExpectAsDirect(corrector, &QorImageCorrection::Correct, image_correction_detail::CorrectDirect, *source, {});
    const std::vector<ImagePoint> tilt = kCornerCases[4].corners;
    const std::vector<ImagePoint> shrink = kCornerCases[2].corners;
    for (const auto* corners : {&tilt, &shrink, &tilt}) {
        ASSERT_TRUE(corrector.SetCorners(*corners));
        ExpectAsDirect(corrector, &QorImageCorrection::Correct, image_correction_detail::CorrectDirect, *source,
                       *corners);
        ExpectAsDirect(corrector, &QorImageCorrection::CorrectBilinear, image_correction_detail::CorrectBilinearDirect,
                       *source, *corners);
    }

    // A dark rectangle on white: the search finds its corners.
    auto target = NewImage();
    velto::test::FillImage(*target, velto::test::kWhite);
    velto::test::FillRect(*target, 150, 160, 330, 320, 0);
    ASSERT_TRUE(corrector.ExtractCorners(*target));
    std::vector<ImagePoint> found;
    ASSERT_TRUE(corrector.GetCorners(found));
    ExpectAsDirect(corrector, &QorImageCorrection::Correct, image_correction_detail::CorrectDirect, *source, found);
    ExpectAsDirect(corrector, &QorImageCorrection::CorrectBilinear, image_correction_detail::CorrectBilinearDirect,
                   *source, found);

    // Dark up to the right edge: the search fails and leaves fewer than four
    // corners, so the source is copied again.
    velto::test::FillRect(*target, 150, 160, 479, 320, 0);
    ASSERT_FALSE(corrector.ExtractCorners(*target));
    ExpectAsDirect(corrector, &QorImageCorrection::Correct, image_correction_detail::CorrectDirect, *source, {});
    ExpectAsDirect(corrector, &QorImageCorrection::CorrectBilinear, image_correction_detail::CorrectBilinearDirect,
                   *source, {});
}

}  // namespace
