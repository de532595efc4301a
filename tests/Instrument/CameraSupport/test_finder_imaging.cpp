/*
 * Checks the path from a camera frame to a finished finder picture: the frame is cropped,
 * optionally shifted by the finder centre and copied into a record with room for 640 by 480
 * pixels, then masks, rings and pointer marks are drawn over it. Frame pixels carry their own
 * coordinates, so a copied pixel tells which source position it came from. Records are first
 * filled with a sentinel, which separates a pixel written as black from one not written. Both
 * fixtures drive an imaging object whose camera answers, such as the current area or an error, are
 * set through fake hooks.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Instrument/CameraSupport/FakeFinderHooks.h"
#include "Instrument/CameraSupport/FinderImaging.h"
#include "Platform/Camera/FinderTestImages.h"
#include "support/ExceptionCode.h"

namespace finder_imaging_test {

using velto::test::CodeOf;
using velto::test::FillImage;
using velto::test::FinderImagingFixture;
using velto::test::kWhite;
using velto::test::NewImage;
using velto::test::PatternPixel;
using velto::test::PixelAt;

constexpr std::uint32_t kSentinel = 0x5A5A5A5A;

// A frame of the quarter-turned camera, 480 wide and 640 high, whose every
// pixel holds its own position; rowsPresent limits the pixel bytes.
CameraFrame NumberedFrame(std::int32_t width = 480, std::int32_t height = 640, std::int32_t rowsPresent = -1) {
    CameraFrame frame;
    frame.width = width;
    frame.height = height;
    // A negative rowsPresent means all rows. Otherwise only the bytes shrink while width and
    // height keep their claimed values, which is how a truncated frame is made.
    const std::size_t count = static_cast<std::size_t>(width) * (rowsPresent < 0 ? height : rowsPresent);
    frame.pixels.resize(count * 4);
    auto* pixels = reinterpret_cast<std::uint32_t*>(frame.pixels.data());
    for (std::size_t i = 0; i < count; ++i) {
        pixels[i] = PatternPixel(static_cast<std::int32_t>(i % width), static_cast<std::int32_t>(i / width));
    }
    return frame;
}

// The pixels of the record beyond the first `count` still hold the sentinel.
bool UntouchedBeyond(const VeltoFinderImage& image, std::int32_t count) {
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(image.data);
    // Runs to the capacity of the record, 307,200 pixels, whatever width and height the image
    // reports.
    for (std::int32_t i = count; i < 640 * 480; ++i) {
        if (pixels[i] != kSentinel) return false;
    }
    return true;
}
// Covers the full capacity of the record and leaves width and height alone, so it must run before
// anything that paints the visible image.
void FillRecord(VeltoFinderImage& image, std::uint32_t value) {
    auto* pixels = reinterpret_cast<std::uint32_t*>(image.data);
    std::fill(pixels, pixels + 640 * 480, value);
}

// The image starts with size 0 by 0, so a size seen after the first copy was set by that copy.
class FrameCopy : public ::testing::Test, public FinderImagingFixture {
protected:
    CameraFrame frame = NumberedFrame();
    std::unique_ptr<VeltoFinderImage> image = NewImage(0, 0);

    void Copy(std::uint32_t flags) {
        // Refilled before each copy, so that a test can copy several times and a black pixel is
        // known to come from the latest call.
        FillRecord(*image, kSentinel);
        imaging.CopyFrameToImage(frame, *image, flags);
    }
    // Image columns x0..x1 of row y show frame columns from fx, row fy.
    void ExpectShows(std::int32_t y, std::int32_t x0, std::int32_t x1, std::int32_t fx, std::int32_t fy) {
        // Both ends are inclusive. A failed ASSERT_EQ leaves only this helper, not the calling
        // test, so later checks still run.
        for (std::int32_t x = x0; x <= x1; ++x) {
            ASSERT_EQ(PixelAt(*image, x, y), PatternPixel(fx + x - x0, fy)) << x << "," << y;
        }
    }
    void ExpectBlack(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
        for (std::int32_t y = y0; y <= y1; ++y) {
            for (std::int32_t x = x0; x <= x1; ++x) ASSERT_EQ(PixelAt(*image, x, y), 0u) << x << "," << y;
        }
    }
};

TEST_F(FrameCopy, FlagsZeroShowRows80To559OfTheFrameAndClearTheRestOfTheRecord) {
    SetFinderCentre(10, 20);  // not applied without 0x01
    Copy(0);
    EXPECT_EQ(image->width, 480);
    EXPECT_EQ(image->height, 480);
    // The crop is centred in height: (640 - 480) / 2 = 80, so row 240 shows frame row 320 and row
    // 479 shows 559.
    for (std::int32_t y : {0, 1, 240, 479}) ExpectShows(y, 0, 479, 0, y + 80);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(image->data);
    // The 76,800 pixels after the 480 by 480 image must be zero, not the sentinel: the copy clears
    // the whole record and not just the visible part.
    for (std::int32_t i = 480 * 480; i < 640 * 480; ++i) ASSERT_EQ(pixels[i], 0u) << i;
}

TEST_F(FrameCopy, AFinderCentreOffsetShiftsTheWindowAndLeavesTheUncoveredPartBlack) {
    SetFinderCentre(10, 0);
    Copy(kFinderShiftByCentre);
    // A positive x moves the window right over the frame. Column 469 shows frame column 479, the
    // last one, and the ten columns after it have no source.
    for (std::int32_t y : {0, 479}) ExpectShows(y, 0, 469, 10, y + 80);
    ExpectBlack(470, 0, 479, 479);

    SetFinderCentre(-10, 0);
    Copy(kFinderShiftByCentre);
    // With -10 the window starts left of the frame, so frame column 0 lands in image column 10.
    // Row 100 still shows 100 + 80 = 180.
    ExpectShows(100, 10, 479, 0, 180);
    ExpectBlack(0, 0, 9, 479);

    SetFinderCentre(0, -20);
    Copy(kFinderShiftByCentre);
    // The frame does have rows 60 to 79, but a vertical shift does not bring in rows from above
    // the crop. Row 80 stays the first one shown and moves down to image row 20.
    ExpectBlack(0, 0, 479, 19);
    ExpectShows(20, 0, 479, 0, 80);
    ExpectShows(479, 0, 479, 0, 539);

    SetFinderCentre(0, 20);
    Copy(kFinderShiftByCentre);
    ExpectShows(0, 0, 479, 0, 100);
    // The same holds at the lower end: row 459 shows 459 + 100 = 559, the last row of the crop,
    // and the frame rows from 560 on are not used to fill the rest.
    ExpectShows(459, 0, 479, 0, 559);
    ExpectBlack(0, 460, 479, 479);
}

TEST_F(FrameCopy, RawSizeReportsTheFrameAndCopiesItWhole) {
    Copy(kFinderRawSize);
    EXPECT_EQ(image->width, 480);
    EXPECT_EQ(image->height, 640);
    for (std::int32_t y : {0, 79, 639}) ExpectShows(y, 0, 479, 0, y);

    SetFinderCentre(-7, 3);
    Copy(kFinderRawSize | kFinderShiftByCentre);
    // Without the crop the shift starts from frame row 0, so image row 0 shows row 3. Only 640 - 3
    // = 637 rows have a source, which leaves rows 637 to 639 black over the full width.
    ExpectShows(0, 7, 479, 0, 3);
    ExpectBlack(0, 0, 6, 636);
    ExpectBlack(0, 637, 479, 639);
}

TEST_F(FrameCopy, AShortFrameLeavesTheMissingRowsBlack) {
    frame = NumberedFrame(480, 640, 300);  // bytes for 300 rows only
    Copy(0);
    // Of the 300 rows present the crop skips 80, so 220 remain and image row 219 shows frame row
    // 299. The copy has to go by the bytes present, not by the claimed height of 640.
    ExpectShows(219, 0, 479, 0, 299);
    ExpectBlack(0, 220, 479, 479);
    EXPECT_TRUE(UntouchedBeyond(*image, 640 * 480));  // nothing past the record
}

TEST_F(FrameCopy, ARawFrameLargerThanTheRecordIsCutToIt) {
    frame = NumberedFrame(800, 600);
    Copy(kFinderRawSize);
    EXPECT_EQ(image->width, 800);
    EXPECT_EQ(image->height, 384);  // 307,200 pixels / 800
    // The width stays 800 and only the height is cut, so the rows keep the pitch of the frame and
    // the last whole row is still complete.
    ExpectShows(383, 0, 799, 0, 383);
}

TEST_F(FrameCopy, TheFinderBufferIsThePlainCrop) {
    // The centre is set to show that it has no effect here: this copy takes no flags and does not
    // shift.
    SetFinderCentre(10, 20);
    auto buffer = NewFinderBuffer();
    imaging.CopyFrameToFinderBuffer(frame, *buffer);
    for (std::int32_t y : {0, 479}) {
        for (std::int32_t x : {0, 479}) EXPECT_EQ((*buffer)[y * 480 + x], PatternPixel(x, y + 80));
    }
}

TEST(CopyRegion, FollowsTheCropAndTheShift) {
    // Cases are filled by position, so the order of the members matters. Pitch, source offset and
    // length are in bytes at 4 per pixel, while columns and rows count pixels. An offset of 10 on
    // a 480 wide frame gives source offset 40 and length 470 * 4 = 1880.
    struct Case {
        ImageGeometry geometry;
        std::int32_t frameWidth;
        ImagePoint offset;
        std::uint32_t flags;
        CopyRegion region;  // pitch, dest column, source offset, length, lost, dest row, first row
    };
    const ImageGeometry rilko = velto::test::kRilkoGeometry;
    const ImageGeometry cropped{640, 480, 80, 0, 480, 480};  // a crop that starts at column 80
    // Unlike rows, columns outside the crop can be shown when the frame has them. With the crop at
    // column 80, an offset of -10 starts at column 70, byte 280, and keeps the full 1920 bytes. An
    // offset of -90 would start at -10, so 10 image columns stay empty and 470 are copied.
    const Case cases[] = {
        {rilko, 480, {0, 0}, 0, {1920, 0, 0, 1920, 0, 0, 80}},
        {rilko, 480, {10, 0}, kFinderShiftByCentre, {1920, 0, 40, 1880, 0, 0, 80}},
        {rilko, 480, {-10, 5}, kFinderShiftByCentre, {1920, 10, 0, 1880, 5, 0, 85}},
        {rilko, 480, {0, -20}, kFinderShiftByCentre, {1920, 0, 0, 1920, 20, 20, 80}},
        {rilko, 480, {10, 0}, 0, {1920, 0, 0, 1920, 0, 0, 80}},
        {rilko, 480, {-7, 3}, kFinderShiftByCentre | kFinderRawSize, {1920, 7, 0, 1892, 3, 0, 3}},
        {cropped, 640, {-10, 0}, kFinderShiftByCentre, {2560, 0, 280, 1920, 0, 0, 0}},
        {cropped, 640, {-90, 0}, kFinderShiftByCentre, {2560, 10, 0, 1880, 0, 0, 0}},
        {cropped, 640, {10, 0}, kFinderShiftByCentre, {2560, 0, 360, 1920, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the geometry and centre of one case out of the next.
        FinderImagingFixture f;
        f.imaging.SetGeometry(c.geometry);
        f.SetFinderCentre(c.offset.x, c.offset.y);
        EXPECT_EQ(f.imaging.ComputeCopyRegion(c.frameWidth, c.flags), c.region)
            << c.offset.x << "," << c.offset.y << " flags " << c.flags;
    }
}

// The limit is exclusive on both sides, so 479 is kept and 480 is not. One bad coordinate discards
// both: {480, 5} becomes {0, 0}, not {0, 5}.
TEST(FinderCentre, AnOffsetOutsideTheImageExtentBecomesZero) {
    const struct {
        ImagePoint read;
        ImagePoint kept;
    } cases[] = {
        {{479, -479}, {479, -479}}, {{480, 5}, {0, 0}}, {{-480, 5}, {0, 0}}, {{5, 480}, {0, 0}}, {{5, -480}, {0, 0}},
    };
    for (const auto& c : cases) {
        FinderImagingFixture f;
        f.SetFinderCentre(c.read.x, c.read.y);
        EXPECT_EQ(f.imaging.FinderCenterOffset(), c.kept) << c.read.x << "," << c.read.y;
    }
}

TEST(CorrectionCornerRead, CornersBeyondTheImageAreClippedAndMakeTheCorrectionValid) {
    FinderImagingFixture f;
    EXPECT_FALSE(f.imaging.CorrectionValid());
    // Five values are supplied per axis but four corners come back; the fifth pair, (7, 7), must
    // not show up in the result.
    const std::int32_t xs[5] = {100, 600, 90, 481, 7};
    const std::int32_t ys[5] = {110, 120, 700, 480, 7};
    std::copy(xs, xs + 5, f.hooks.cornersX);
    std::copy(ys, ys + 5, f.hooks.cornersY);
    f.imaging.ReadCorrectionCorners();
    EXPECT_TRUE(f.imaging.CorrectionValid());
    std::vector<ImagePoint> corners;
    ASSERT_TRUE(f.imaging.Correction().GetCorners(corners));
    // Clipping goes to the extent 480, not to the last index 479: 481 and 600 become 480, and an
    // input of 480 is kept.
    EXPECT_EQ(corners, (std::vector<ImagePoint>{{100, 110}, {480, 120}, {90, 480}, {480, 480}}));
}

TEST(RethrowUnlessNotSupported, DropsOnlyNotSupportedAndKeepsTheExceptionsType) {
    // The parameter is taken by its own type, so the throw raises exactly that type although the
    // handler sees a base reference. Throwing a copy of that reference would lose the derived type
    // which the last check expects.
    auto filtered = [](auto exception) {
        try {
            throw exception;
        } catch (const VeltoException& e) {
            FinderImaging::RethrowUnlessNotSupported(e);
        }
    };
    EXPECT_EQ(CodeOf([&] { filtered(VeltoException(VELTO_ERROR_NOT_SUPPORTED)); }), 0);
    EXPECT_EQ(CodeOf([&] { filtered(VeltoException(VELTO_ERROR_CAMERA)); }), VELTO_ERROR_CAMERA);
    EXPECT_THROW(filtered(VeltoErrorException(-9960)), VeltoErrorException);
}

class Overlays : public ::testing::Test, public FinderImagingFixture {
protected:
    std::unique_ptr<VeltoFinderImage> image = NewImage();
    void SetUp() override {
        // The order matters: the sentinel covers the whole record, then white covers the 480 by
        // 480 image, leaving the sentinel only behind the image.
        FillRecord(*image, kSentinel);
        FillImage(*image, kWhite);
        imaging.AreaRadii() = {{0, 51}, {1, 32}, {2, 145}, {3, 96}};
        // The marker radii differ from the area radii, so a test can tell which table a drawing
        // call used.
        imaging.MarkerRadii() = {{0, 39}, {1, 20}, {2, 125}, {3, 79}};
    }
    int Count(std::uint32_t colour) const {
        int n = 0;
        for (std::int32_t y = 0; y < 480; ++y) {
            // Adds 1 for each exact colour match, within the visible 480 by 480 pixels only.
            for (std::int32_t x = 0; x < 480; ++x) n += PixelAt(*image, x, y) == colour;
        }
        return n;
    }
};

TEST_F(Overlays, TheMaskDarkensStrictlyOutsideTheAreaCircle) {
    imaging.MaskOutsideArea(0, *image);
    EXPECT_EQ(PixelAt(*image, 240 + 51, 240), kWhite);
    // The masked value 0x011111 differs from the ring colour 0x111111, so mask and ring can be
    // told apart.
    EXPECT_EQ(PixelAt(*image, 240 + 52, 240), 0x011111u);
    EXPECT_EQ(PixelAt(*image, 240, 240 - 51), kWhite);
    EXPECT_EQ(PixelAt(*image, 240 - 36, 240 + 36), kWhite);   // 2592 <= 2601
    EXPECT_EQ(PixelAt(*image, 240 - 37, 240 + 36), 0x011111u);  // 2665 > 2601
    EXPECT_EQ(PixelAt(*image, 0, 0), 0x011111u);
    EXPECT_TRUE(UntouchedBeyond(*image, 480 * 480));
}

TEST_F(Overlays, ARadiusOfZeroOrBeyondTheImageDarkensNothing) {
    imaging.AreaRadii()[5] = 481;
    imaging.AreaRadii()[6] = 300;
    for (std::int32_t area : {5, 7, -1}) {
        imaging.MaskOutsideArea(area, *image);
        EXPECT_EQ(Count(kWhite), 480 * 480) << area;
    }
    EXPECT_EQ(imaging.AreaRadii().count(7), 1u);  // read as 0 and added
    EXPECT_EQ(imaging.AreaRadii().at(7), 0);
    imaging.MaskOutsideArea(6, *image);
    // A radius of 300 is still accepted. The corner is about 339 from the centre and goes dark,
    // while column 479 is only 239 away and stays white.
    EXPECT_EQ(PixelAt(*image, 0, 0), 0x011111u);
    EXPECT_EQ(PixelAt(*image, 479, 240), kWhite);
}

TEST_F(Overlays, TheRingRunsThreeStepsDarkThenThreeWhiteInEveryOctant) {
    // Radius 100, thickness 1: the ring lies at 101.  The first steps of the
    // midpoint circle keep x at 101, so step s of the first octant is the
    // pixel (cx + 101, cy + s).
    imaging.DrawDashedRing({240, 240, 3, 1}, 100, *image);
    const std::uint32_t expected[9] = {0x111111, 0x111111, 0x111111, kWhite, kWhite, kWhite,
                                       0x111111, 0x111111, 0x111111};
    for (std::int32_t s = 0; s < 9; ++s) {
        EXPECT_EQ(PixelAt(*image, 240 + 101, 240 + s), expected[s]) << s;
        // The opposite point and the point with swapped axes must show the same dash at the same
        // step, since the octants share one step count. The image was white before, so only the
        // dark dashes prove that something was drawn.
        EXPECT_EQ(PixelAt(*image, 240 - 101, 240 - s), expected[s]) << s;
        EXPECT_EQ(PixelAt(*image, 240 + s, 240 - 101), expected[s]) << s;
    }
    EXPECT_EQ(PixelAt(*image, 240 + 100, 240), kWhite);
    EXPECT_GT(Count(0x111111), 250);  // about half of the 635 ring pixels
}

TEST_F(Overlays, TheAreaMarkerUsesTheMarkerTableAndSkipsRadiiOutsideTheImage) {
    imaging.DrawAreaMarker(0, *image);  // radius 39: ring at 40
    EXPECT_EQ(PixelAt(*image, 240 + 40, 240), 0x111111u);
    EXPECT_EQ(PixelAt(*image, 240 + 39, 240), kWhite);

    auto plain = NewImage();
    FillImage(*plain, kWhite);
    imaging.MarkerRadii()[9] = 481;
    imaging.DrawAreaMarker(9, *plain);
    imaging.DrawAreaMarker(8, *plain);
    for (std::int32_t y = 0; y < 480; y += 7) {
        for (std::int32_t x = 0; x < 480; x += 7) ASSERT_EQ(PixelAt(*plain, x, y), kWhite);
    }
}

TEST_F(Overlays, ARingReachingPastTheImageWritesNothingOutsideIt) {
    // Radius 300 around the centre: the ring's points beyond column 479 or
    // row 479 are skipped, not wrapped into the next row or past the image.
    imaging.DrawDashedRing({240, 240, 3, 1}, 300, *image);
    EXPECT_TRUE(UntouchedBeyond(*image, 480 * 480));
    // Column 541 of row 240 is index 240 * 480 + 541 = 115,741, which is also row 241, column 61.
    EXPECT_EQ(PixelAt(*image, 61, 241), kWhite);  // where (541, 240) would wrap to
    EXPECT_GT(Count(0x111111), 0);  // the corners of the image hold parts of it
}

TEST_F(Overlays, TheVardixMarkIsADashedFrameAroundTheMarkPosition) {
    RectangleMarkParams mark = kVardixPointerMark;
    mark.x = 240;
    mark.y = 240;
    // Grey differs from both colours of the mark, so white dashes are visible and untouched pixels
    // can be recognised.
    FillImage(*image, 0x808080);
    imaging.DrawRectangleMark(mark, *image);
    // Top and bottom lines, columns 228..252: three white, three black.
    for (std::int32_t i = 0; i < 25; ++i) {
        const std::uint32_t expected = (i / 3) % 2 == 0 ? 0xFFFFFFu : 0u;
        EXPECT_EQ(PixelAt(*image, 228 + i, 234), expected) << i;
        EXPECT_EQ(PixelAt(*image, 228 + i, 246), expected) << i;
    }
    // The sides, rows 234..246: the count carries on (25 positions left it
    // at 1), the colour starts white again.
    for (std::int32_t j = 0; j < 13; ++j) {
        // With a starting count of 1 the first white dash of a side is only two rows long: rows
        // 234 and 235 are white, 236 to 238 black.
        const std::uint32_t expected = ((1 + j) / 3) % 2 == 0 ? 0xFFFFFFu : 0u;
        EXPECT_EQ(PixelAt(*image, 228, 234 + j), expected) << j;
        EXPECT_EQ(PixelAt(*image, 252, 234 + j), expected) << j;
    }
    EXPECT_EQ(PixelAt(*image, 227, 240), 0x808080u);
    EXPECT_EQ(PixelAt(*image, 253, 240), 0x808080u);
    EXPECT_EQ(PixelAt(*image, 240, 233), 0x808080u);
    EXPECT_EQ(PixelAt(*image, 240, 240), 0x808080u);
}

TEST_F(Overlays, ASolidMarkUsesTheFirstColourOnly) {
    imaging.DrawRectangleMark({100, 100, 53, 26, 31, 15, 0x123456, 0, 2, 0}, *image);
    // The zero after the colour turns dashing off. The four corner pixels belong to two lines each
    // and are counted once, giving 106 + 62 - 4 = 164.
    EXPECT_EQ(Count(0x123456), 2 * 53 + 2 * 31 - 4);
    EXPECT_EQ(PixelAt(*image, 74, 85), 0x123456u);
    EXPECT_EQ(PixelAt(*image, 126, 115), 0x123456u);
}

TEST_F(Overlays, AMarkWithANegativeEdgeOrNoSizeDrawsNothing) {
    const RectangleMarkParams cases[] = {
        {5, 100, 25, 12, 13, 6, 0x123456, 1, 2, 0},    // left edge -7
        {100, 5, 25, 12, 13, 6, 0x123456, 1, 2, 0},    // top edge -1
        {100, 100, 0, 12, 13, 6, 0x123456, 1, 2, 0},   // no width
        {100, 100, 25, 12, 0, 6, 0x123456, 1, 2, 0},   // no height
    };
    for (const auto& mark : cases) imaging.DrawRectangleMark(mark, *image);
    EXPECT_EQ(Count(0x123456), 0);
    // Black is the second dash colour, so neither colour was drawn: a negative left or top edge
    // drops the whole mark, it is not clipped.
    EXPECT_EQ(Count(0), 0);
}

TEST_F(Overlays, AMarkAtTheImageCornerWritesNothingOutsideTheImage) {
    RectangleMarkParams mark = kVardixPointerMark;
    mark.x = 480;
    mark.y = 480;
    imaging.DrawRectangleMark(mark, *image);
    EXPECT_TRUE(UntouchedBeyond(*image, 480 * 480));
    EXPECT_EQ(PixelAt(*image, 468, 474), 0xFFFFFFu);  // the visible corner of the frame
    EXPECT_EQ(PixelAt(*image, 471, 474), 0u);
    EXPECT_EQ(PixelAt(*image, 468, 477), 0u);
    // The top line runs on to column 492. Unclipped, its columns 480 to 492 would land in columns
    // 0 to 12 of the next row.
    for (std::int32_t x = 0; x < 13; ++x) EXPECT_EQ(PixelAt(*image, x, 475), kWhite) << x;  // no wrap

    // A huge mark is cut to the image, not walked pixel by pixel.
    imaging.DrawRectangleMark({0, 0, 0xFFFFFFFFu, 0, 0xFFFFFFFFu, 0, 0x123456, 1, 2, 0x654321}, *image);
    EXPECT_EQ(PixelAt(*image, 0, 0), 0x123456u);
    EXPECT_EQ(PixelAt(*image, 479, 0), 0x654321u);  // position 479: dash 159
    // 4,294,967,295 is a multiple of 3, so the side starts with a full dash: rows 0 to 2 have the
    // first colour and row 3 the second.
    EXPECT_EQ(PixelAt(*image, 0, 3), 0x654321u);    // 2^32 - 1 positions left the count at 0
    EXPECT_TRUE(UntouchedBeyond(*image, 480 * 480));
}

TEST_F(Overlays, AreaOverlaysReadTheAreaOnlyWhenAsked) {
    hooks.area = 2;
    imaging.DrawAreaOverlays(kFinderCorrect | kFinderPointerMark, *image);
    EXPECT_EQ(hooks.areaReads, 0);
    EXPECT_EQ(Count(kWhite), 480 * 480);

    imaging.DrawAreaOverlays(kFinderMaskOutside, *image);  // radius 145
    EXPECT_EQ(hooks.areaReads, 1);
    EXPECT_EQ(PixelAt(*image, 240 + 146, 240), 0x011111u);
    // Still white under the mask of radius 145, so the dark pixel found here after the next call
    // can only come from the marker ring.
    EXPECT_EQ(PixelAt(*image, 240 + 126, 240), kWhite);

    imaging.DrawAreaOverlays(kFinderAreaMarker, *image);  // radius 125, ring at 126
    EXPECT_EQ(hooks.areaReads, 2);
    EXPECT_EQ(PixelAt(*image, 240 + 126, 240), 0x111111u);

    // A camera error while reading the area must reach the caller and not end in a silently
    // missing overlay.
    hooks.areaError = VELTO_ERROR_CAMERA;
    EXPECT_EQ(CodeOf([&] { imaging.DrawAreaOverlays(kFinderMaskOutside, *image); }), VELTO_ERROR_CAMERA);
}

TEST_F(Overlays, AnImageWithoutSizeGetsTheFinderSize) {
    auto empty = NewImage(0, 0);
    imaging.DrawAreaOverlays(kFinderMaskOutside, *empty);
    EXPECT_EQ(empty->width, 480);
    EXPECT_EQ(empty->height, 480);
    EXPECT_EQ(PixelAt(*empty, 0, 0), 0x011111u);

    // One zero dimension is enough for the size to count as missing.
    auto unmarked = NewImage(0, 480);
    imaging.DrawPointerOverlay(0, *unmarked);  // no flag, no pointer mark: untouched
    EXPECT_EQ(unmarked->width, 0);
    imaging.DrawPointerOverlay(kFinderPointerMark, *unmarked);  // no mark record: size only
    EXPECT_EQ(unmarked->width, 480);
}

TEST_F(Overlays, ThePointerMarkFollowsTheFlagOrTheExplicitRequest) {
    RectangleMarkParams mark = kVardixPointerMark;
    mark.x = 100;
    mark.y = 200;
    hooks.mark = mark;
    imaging.DrawPointerOverlay(0, *image);
    EXPECT_EQ(PixelAt(*image, 88, 194), kWhite);
    EXPECT_EQ(PixelAt(*image, 91, 194), kWhite);  // untouched: would be black

    imaging.DrawPointerOverlay(kFinderPointerMark, *image);
    // The mark starts at column 100 - 12 = 88, so column 91 is its fourth position and the first
    // black one. The white dash before it cannot be seen on a white image.
    EXPECT_EQ(PixelAt(*image, 91, 194), 0u);

    // Repainted because the black dashes of the previous call would otherwise satisfy the check
    // below.
    FillImage(*image, kWhite);
    imaging.ShowPointerMark(true);
    imaging.DrawPointerOverlay(0, *image);
    EXPECT_EQ(PixelAt(*image, 91, 194), 0u);
}

}  // namespace finder_imaging_test
