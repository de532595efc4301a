#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Camera/FinderTestImages.h"
#include "Platform/Camera/QorImageCorrection.h"

namespace {

using velto::test::FillImage;
using velto::test::FillPattern;
using velto::test::FillRect;
using velto::test::kWhite;
using velto::test::NewImage;
using velto::test::PatternPixel;
using velto::test::PixelAt;

const std::vector<ImagePoint> kSquare{{140, 140}, {339, 140}, {140, 339}, {339, 339}};

std::vector<ImagePoint> CornersOf(const QorImageCorrection& correction) {
    std::vector<ImagePoint> corners;
    correction.GetCorners(corners);
    return corners;
}

TEST(CornerSearch, AllBlackImageCountsAsBrightEverywhere) {
    auto image = NewImage();
    QorImageCorrection correction;
    ASSERT_TRUE(correction.ExtractCorners(*image));
    EXPECT_EQ(CornersOf(correction), (std::vector<ImagePoint>{{220, 220}, {260, 220}, {220, 260}, {260, 260}}));
}

TEST(CornerSearch, DarkRectangleOnWhiteGivesItsCornersExactly) {
    auto image = NewImage();
    FillImage(*image, kWhite);
    FillRect(*image, 150, 160, 330, 320, 0);
    QorImageCorrection correction;
    ASSERT_TRUE(correction.ExtractCorners(*image));
    EXPECT_EQ(CornersOf(correction), (std::vector<ImagePoint>{{150, 160}, {330, 160}, {150, 320}, {330, 320}}));
}

TEST(CornerSearch, OnlyTheRedByteCounts) {
    // Green and blue make the surround bright to the eye, not to the search:
    // with red 0 everywhere the whole image is bright at threshold 0.
    auto image = NewImage();
    FillImage(*image, 0x00FFFF);
    FillRect(*image, 150, 160, 330, 320, 0);
    QorImageCorrection correction;
    ASSERT_TRUE(correction.ExtractCorners(*image));
    EXPECT_EQ(CornersOf(correction)[0], (ImagePoint{220, 220}));
}

TEST(CornerSearch, ATargetReachingTheRightEdgeFailsAndKeepsTheCornersBeforeIt) {
    // Dark up to the right edge: the right extent is 480, outside the image.
    auto image = NewImage();
    FillImage(*image, kWhite);
    FillRect(*image, 150, 160, 479, 320, 0);
    QorImageCorrection correction;
    ASSERT_TRUE(correction.SetCorners(kSquare));
    EXPECT_FALSE(correction.ExtractCorners(*image));
    std::vector<ImagePoint> found;
    ASSERT_FALSE(FindCorrectionCorners(*image, 4, found));
    ASSERT_EQ(found.size(), 1u);  // top left stored, top right at x 480 refused
    EXPECT_EQ(found[0], (ImagePoint{150, 160}));
    EXPECT_FALSE(correction.GetCorners(found));
}

TEST(CornerSearch, ThePixelSizeSelectsTheRedByte) {
    // Three-byte pixels: byte 2 of each is red.
    auto image = NewImage();
    auto* bytes = reinterpret_cast<std::uint8_t*>(image->data);
    for (int i = 0; i < 480 * 480; ++i) {
        const int x = i % 480, y = i / 480;
        const bool dark = x >= 150 && x <= 330 && y >= 160 && y <= 320;
        bytes[i * 3 + 2] = dark ? 0 : 255;
    }
    QorImageCorrection correction;
    correction.SetPixelSize(3);
    ASSERT_TRUE(correction.ExtractCorners(*image));
    EXPECT_EQ(CornersOf(correction)[3], (ImagePoint{330, 320}));
    correction.SetPixelSize(6);  // 480 x 480 six-byte pixels do not fit a record
    EXPECT_FALSE(correction.ExtractCorners(*image));
}

TEST(CorrectionCorners, OnlyFourPointsAreTakenAndGetAppends) {
    QorImageCorrection correction;
    std::vector<ImagePoint> out{{1, 2}};
    EXPECT_FALSE(correction.GetCorners(out));
    ASSERT_TRUE(correction.SetCorners(kSquare));
    EXPECT_FALSE(correction.SetCorners({{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_FALSE(correction.SetCorners({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
    ASSERT_TRUE(correction.GetCorners(out));
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0], (ImagePoint{1, 2}));
    EXPECT_EQ(std::vector<ImagePoint>(out.begin() + 1, out.end()), kSquare);
}

TEST(PerspectiveTransform, CornersOnTheSquareGiveTheIdentity) {
    const std::array<ImagePointD, 4> source{{{140, 140}, {140, 339}, {339, 339}, {339, 140}}};
    PerspectiveMatrix m{};
    ASSERT_TRUE(PerspectiveTransformToRect(source, {140, 339, 140, 339}, m));
    const PerspectiveMatrix identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[i], identity[i], 1e-9) << i;
}

TEST(PerspectiveTransform, MapsEachSourcePointToItsTarget) {
    const std::array<ImagePointD, 4> source{{{150, 160}, {140, 330}, {335, 320}, {330, 150}}};
    const std::array<ImagePointD, 4> target{{{140, 140}, {140, 339}, {339, 339}, {339, 140}}};
    PerspectiveMatrix h{};
    ASSERT_TRUE(PerspectiveTransform(source, target, h));
    for (int k = 0; k < 4; ++k) {
        const double w = h[6] * source[k].x + h[7] * source[k].y + h[8];
        EXPECT_NEAR((h[0] * source[k].x + h[1] * source[k].y + h[2]) / w, target[k].x, 1e-6);
        EXPECT_NEAR((h[3] * source[k].x + h[4] * source[k].y + h[5]) / w, target[k].y, 1e-6);
    }
}

TEST(InvertMatrix8, InvertsWithRowSwapsUndoneOnTheColumns) {
    // A permuted, scaled matrix: every column needs a row swap.
    double a[8][8] = {};
    double original[8][8] = {};
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) original[i][j] = (i == (j + 3) % 8 ? 10.0 + j : 0.0) + 0.01 * (i + 2 * j);
    }
    std::memcpy(a, original, sizeof a);
    ASSERT_EQ(InvertMatrix8(a), 8);
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            double sum = 0;
            for (int k = 0; k < 8; ++k) sum += original[i][k] * a[k][j];
            EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-9) << i << "," << j;
        }
    }
}

TEST(InvertMatrix8, CollinearCornersStopInTheSecondColumn) {
    // The system of Correct's forward transform for four corners on a line
    // through the origin.
    const std::array<ImagePointD, 4> points{{{100, 100}, {200, 200}, {300, 300}, {400, 400}}};
    const std::array<ImagePointD, 4> square{{{140, 140}, {140, 339}, {339, 339}, {339, 140}}};
    double a[8][8];
    const int order[4] = {0, 3, 1, 2};
    for (int k = 0; k < 4; ++k) {
        const ImagePointD p = points[order[k]], q = square[order[k]];
        const double r0[8] = {p.x, p.y, 1, 0, 0, 0, -p.x * q.x, -p.y * q.x};
        const double r1[8] = {0, 0, 0, p.x, p.y, 1, -p.x * q.y, -p.y * q.y};
        std::memcpy(a[2 * k], r0, sizeof r0);
        std::memcpy(a[2 * k + 1], r1, sizeof r1);
    }
    EXPECT_EQ(InvertMatrix8(a), 1);
    PerspectiveMatrix m{};
    EXPECT_FALSE(PerspectiveTransform(points, square, m));
}

TEST(Correct, IdentityCornersLeaveThePatternUnchanged) {
    auto source = NewImage();
    FillPattern(*source);
    auto destination = NewImage(0, 0);
    QorImageCorrection correction;
    ASSERT_TRUE(correction.SetCorners(kSquare));
    ASSERT_TRUE(correction.Correct(*source, *destination));
    ASSERT_EQ(destination->width, 480);
    ASSERT_EQ(destination->height, 480);
    int differing = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 480; ++x) differing += PixelAt(*destination, x, y) != PatternPixel(x, y);
    }
    EXPECT_EQ(differing, 0);
}

TEST(Correct, ShrinkingCornersLeaveUnreachedPixelsWhite) {
    // The whole source lands in the square; outside it the preimage lies
    // outside the source, so nothing reaches those pixels.
    auto source = NewImage();
    FillPattern(*source);
    auto destination = NewImage();
    QorImageCorrection correction;
    ASSERT_TRUE(correction.SetCorners({{0, 0}, {479, 0}, {0, 479}, {479, 479}}));
    ASSERT_TRUE(correction.Correct(*source, *destination));
    EXPECT_EQ(PixelAt(*destination, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*destination, 400, 240), 0xFFFFFFFFu);
    // Source columns and rows 0..2 all land on 140; the last one stays.
    EXPECT_EQ(PixelAt(*destination, 140, 140), PatternPixel(2, 2));
    EXPECT_EQ(PixelAt(*destination, 339, 339), PatternPixel(479, 479));
}

TEST(Correct, EnlargingCornersFillTheHolesFromTheBackwardPass) {
    // Corners closer than the square: the forward pass spreads the source
    // and leaves gaps, which the backward pass fills; nothing stays white.
    auto source = NewImage();
    FillImage(*source, 0x123456);
    auto destination = NewImage();
    QorImageCorrection correction;
    ASSERT_TRUE(correction.SetCorners({{190, 190}, {289, 190}, {190, 289}, {289, 289}}));
    ASSERT_TRUE(correction.Correct(*source, *destination));
    int white = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 480; ++x) white += PixelAt(*destination, x, y) == 0xFFFFFFFFu;
    }
    EXPECT_EQ(white, 0);
}

TEST(Correct, WithoutUsableCornersTheSourceIsCopiedAndFalseReturned) {
    auto source = NewImage();
    FillPattern(*source);
    const std::vector<std::vector<ImagePoint>> cases{
        {},                                                      // never set
        {{100, 100}, {200, 200}, {300, 300}, {400, 400}},        // collinear: the solver gives up
        {{240, 240}, {240, 240}, {240, 240}, {240, 240}},        // all in one point
    };
    for (const auto& corners : cases) {
        QorImageCorrection correction;
        if (!corners.empty()) {
            ASSERT_TRUE(correction.SetCorners(corners));
        }
        auto destination = NewImage(7, 9);
        FillImage(*destination, 0xABCDEF);
        EXPECT_FALSE(correction.Correct(*source, *destination)) << corners.size();
        EXPECT_EQ(std::memcmp(destination.get(), source.get(), sizeof(VeltoFinderImage)), 0);
        destination = NewImage(7, 9);
        EXPECT_FALSE(correction.CorrectBilinear(*source, *destination));
        EXPECT_EQ(std::memcmp(destination.get(), source.get(), sizeof(VeltoFinderImage)), 0);
    }
}

TEST(CorrectBilinear, MapsTheSquareAroundTheCentreOntoTheCorners) {
    // Blocks of one colour around each corner make the interpolation exact
    // up to the last bit; the centre is (240, 240) for a 480 x 480 image.
    auto source = NewImage();
    FillImage(*source, 0x101010);
    const std::vector<ImagePoint> corners{{150, 160}, {330, 165}, {145, 320}, {335, 318}};
    const std::uint32_t colours[4] = {0x204060, 0x80A0C0, 0x305070, 0x90B0D0};
    for (int k = 0; k < 4; ++k) FillRect(*source, corners[k].x - 2, corners[k].y - 2, corners[k].x + 2, corners[k].y + 2, colours[k]);
    QorImageCorrection correction;
    ASSERT_TRUE(correction.SetCorners(corners));
    auto destination = NewImage(0, 0);
    ASSERT_TRUE(correction.CorrectBilinear(*source, *destination));
    EXPECT_EQ(destination->width, 480);
    const ImagePoint square[4] = {{140, 140}, {339, 140}, {140, 339}, {339, 339}};
    for (int k = 0; k < 4; ++k) {
        const std::uint32_t got = PixelAt(*destination, square[k].x, square[k].y);
        for (int shift = 0; shift <= 16; shift += 8) {
            EXPECT_NEAR(double((got >> shift) & 0xFF), double((colours[k] >> shift) & 0xFF), 1.0) << k;
        }
    }
    EXPECT_EQ(PixelAt(*destination, 240, 240), 0x101010u);
}

TEST(CorrectBilinear, IdentityCornersCopyThePatternExactly) {
    auto source = NewImage();
    FillPattern(*source);
    QorImageCorrection correction;
    ASSERT_TRUE(correction.SetCorners(kSquare));
    auto destination = NewImage(0, 0);
    ASSERT_TRUE(correction.CorrectBilinear(*source, *destination));
    EXPECT_EQ(std::memcmp(destination->data, source->data, 480 * 480 * 4), 0);
}

TEST(CorrectBilinear, KeepsTheSourceSizeAndLeavesPixelsOutsideTheSourceWhite) {
    // 480 wide, 640 high: centre (240, 320).  Corners spanning the whole
    // source shrink it into the square, so the rim has no preimage.
    auto source = NewImage(480, 640);
    FillPattern(*source);
    QorImageCorrection correction;
    ASSERT_TRUE(correction.SetCorners({{0, 0}, {479, 0}, {0, 639}, {479, 639}}));
    auto destination = NewImage(0, 0);
    ASSERT_TRUE(correction.CorrectBilinear(*source, *destination));
    EXPECT_EQ(destination->width, 480);
    EXPECT_EQ(destination->height, 640);
    EXPECT_EQ(PixelAt(*destination, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*destination, 479, 639), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(*destination, 140, 220), PatternPixel(0, 0));
    EXPECT_EQ(PixelAt(*destination, 240, 320) >> 24, 0u);
}

TEST(CorrectBilinear, ASizeBeyondTheRecordIsCopiedUnchanged) {
    for (const auto& size : {std::pair{0, 480}, std::pair{481, 640}, std::pair{-1, -1}}) {
        auto source = NewImage(size.first, size.second);
        QorImageCorrection correction;
        ASSERT_TRUE(correction.SetCorners(kSquare));
        auto destination = NewImage(1, 1);
        EXPECT_FALSE(correction.CorrectBilinear(*source, *destination));
        EXPECT_EQ(destination->width, size.first);
    }
}

TEST(IntersectLines, SlopesAndTheirSpecialCases) {
    ImagePoint out{-7, -9};
    // A horizontal and a vertical line (both slopes 0).
    ASSERT_TRUE(IntersectLines(out, {10, 20}, {50, 20}, {30, 0}, {30, 90}));
    EXPECT_EQ(out, (ImagePoint{30, 20}));
    // Two horizontal lines: x is never assigned and keeps its value.
    out = {-7, -9};
    ASSERT_TRUE(IntersectLines(out, {10, 20}, {50, 20}, {0, 40}, {90, 40}));
    EXPECT_EQ(out, (ImagePoint{-7, 40}));
    // Parallel sloped lines.
    EXPECT_FALSE(IntersectLines(out, {0, 0}, {10, 10}, {0, 5}, {10, 15}));
    // A sloped top line against a vertical left line: x from CD, y on AB.
    ASSERT_TRUE(IntersectLines(out, {100, 100}, {200, 110}, {90, 50}, {90, 300}));
    EXPECT_EQ(out, (ImagePoint{90, 99}));
    // A horizontal top line against a sloped left line.
    ASSERT_TRUE(IntersectLines(out, {100, 100}, {200, 100}, {80, 200}, {90, 300}));
    EXPECT_EQ(out, (ImagePoint{70, 100}));
    // Both sloped: y = x and y = -x + 100 meet at (50, 50).
    ASSERT_TRUE(IntersectLines(out, {0, 0}, {10, 10}, {0, 100}, {100, 0}));
    EXPECT_EQ(out, (ImagePoint{50, 50}));
}

}  // namespace
