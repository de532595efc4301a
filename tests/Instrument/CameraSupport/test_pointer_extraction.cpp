/*
 * Paints runs of green on a uniform 480 x 480 buffer and checks what the pointer detection reads
 * out of it. The reference level, a mean over two fixed windows, goes into the scan as the measure
 * of brightness; the scan hands back the longest row and column runs, the centre worked out from
 * them, a bounds verdict and the list of bright pixels. The shapes painted for the scans stay
 * clear of the reference windows, so the background level is also the reference there.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Instrument/CameraSupport/PointerExtraction.h"

namespace {

// The level sits in bits 8 to 15, so 100 becomes 0x6400; a level above 255 would spill into the
// next byte.
constexpr std::uint32_t Green(std::uint32_t level) { return level << 8; }

// A 480 x 480 buffer of one green level, with the reference windows at
// (99, 99) and (369, 99) inside it.
std::unique_ptr<FinderBuffer> Background(std::uint32_t level) {
    auto buffer = NewFinderBuffer();
    buffer->fill(Green(level));
    return buffer;
}
// Both ends are included: x0 = 210 and x1 = 269 paint 60 pixels. Nothing clips the coordinates, so
// callers keep them within 0..479.
void Row(FinderBuffer& b, std::int32_t y, std::int32_t x0, std::int32_t x1, std::uint32_t level) {
    for (std::int32_t x = x0; x <= x1; ++x) b[y * 480 + x] = Green(level);
}
void Column(FinderBuffer& b, std::int32_t x, std::int32_t y0, std::int32_t y1, std::uint32_t level) {
    for (std::int32_t y = y0; y <= y1; ++y) b[y * 480 + x] = Green(level);
}
// The outline of a bright frame, columns x0..x1 and rows y0..y1.
void Frame(FinderBuffer& b, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    Row(b, y0, x0, x1, 200);
    Row(b, y1, x0, x1, 200);
    Column(b, x0, y0, y1, 200);
    Column(b, x1, y0, y1, 200);
}

// The reference comes from the same buffer that is scanned, so a shape painted into a reference
// window would shift the threshold as well.
PointerScan Scan(const FinderBuffer& b, const PointerDetectParams& params, std::vector<ImagePoint>* out = nullptr) {
    std::vector<ImagePoint> points;
    const PointerScan scan = ScanPointerFrame(FinderPixels(b), PointerReferenceLevel(FinderPixels(b)), params, points);
    if (out) *out = points;
    return scan;
}

TEST(PointerReference, TheMeanGreenOfBothWindows) {
    auto buffer = Background(0);
    EXPECT_EQ(PointerReferenceLevel(FinderPixels(*buffer)), 0);
    for (std::int32_t y = 99; y < 109; ++y) Row(*buffer, y, 99, 108, 100);
    for (std::int32_t y = 99; y < 109; ++y) Row(*buffer, y, 369, 378, 51);
    EXPECT_EQ(PointerReferenceLevel(FinderPixels(*buffer)), 75);  // 15,100 / 200, fraction dropped
    // The windows cover rows 99 to 108, and the first starts at column 99. One row or column too
    // many in the mean would take in some of these 255s and lift it above 75.
    Row(*buffer, 109, 99, 378, 255);                               // just below both windows
    Column(*buffer, 98, 0, 479, 255);                              // just left of the first
    EXPECT_EQ(PointerReferenceLevel(FinderPixels(*buffer)), 75);
}

TEST(PointerReference, AWindowPastTheBufferGivesZero) {
    auto buffer = Background(90);
    // 470 + 10 = 480 just fits the buffer; 471 in the next check is one too far, and that one bad
    // window makes the whole mean zero although the other window is good.
    EXPECT_EQ(MeanGreen(FinderPixels(*buffer), {{470, 10}}, 10, 10), 90);
    EXPECT_EQ(MeanGreen(FinderPixels(*buffer), {{10, 10}, {471, 10}}, 10, 10), 0);
    EXPECT_EQ(MeanGreen(FinderPixels(*buffer), {{10, 471}}, 10, 10), 0);
    EXPECT_EQ(MeanGreen(FinderPixels(*buffer), {{-1, 10}}, 10, 10), 0);
}

TEST(PointerScan, TheCentreIsTheRunEndsBackByHalfTheRunsWithTheOffsets) {
    // 30 wide and 10 high: the row runs end at column 254, the column runs
    // at row 249.
    auto buffer = Background(100);
    Frame(*buffer, 225, 240, 254, 249);
    PointerScan scan = Scan(*buffer, kVardixPointerDetect);
    EXPECT_EQ(scan.frame, (PointerFrame{30, 10, 254, 249}));
    EXPECT_TRUE(scan.withinBounds);
    EXPECT_EQ(scan.centreX, 239);  // 254 - 15
    EXPECT_EQ(scan.centreY, 243);  // -1 + 249 - 5

    PointerDetectParams offline = kVardixPointerDetect;
    // Without the -1 the centre moves down one row, 249 - 5 = 244, and the column stays as it was.
    offline.yOffset = kVardixOfflinePointerYOffset;
    scan = Scan(*buffer, offline);
    EXPECT_EQ(scan.centreX, 239);
    EXPECT_EQ(scan.centreY, 244);
}

TEST(PointerScan, BrightPixelsAreListedRowScanFirstThenColumnScan) {
    auto buffer = Background(100);
    Frame(*buffer, 225, 240, 254, 249);
    std::vector<ImagePoint> points;
    Scan(*buffer, kVardixPointerDetect, &points);
    // The outline is two rows of 30 plus two columns of 8 without their corners, 76 pixels. Each
    // scan lists a pixel once, which gives 152 points in all.
    const std::size_t bright = 2 * 30 + 2 * 8;
    ASSERT_EQ(points.size(), 2 * bright);
    EXPECT_EQ(points.front(), (ImagePoint{225, 240}));  // first row of the row scan
    EXPECT_EQ(points[bright - 1], (ImagePoint{254, 249}));
    EXPECT_EQ(points[bright], (ImagePoint{225, 240}));  // first column of the column scan
    // The second entry steps down in y, which tells the column scan from the row scan: that one
    // would go on to (226, 240).
    EXPECT_EQ(points[bright + 1], (ImagePoint{225, 241}));
    EXPECT_EQ(points.back(), (ImagePoint{254, 249}));
}

TEST(PointerScan, TiesKeepTheEarlierRun) {
    auto buffer = Background(100);
    Row(*buffer, 230, 220, 249, 200);  // 30, ends at 249
    Row(*buffer, 240, 225, 254, 200);  // 30, ends at 254, later
    // Columns 215 and 260 touch neither painted row, so they lengthen no row run and both ties
    // stay exact.
    Column(*buffer, 215, 230, 239, 200);  // 10, ends at 239
    Column(*buffer, 260, 236, 245, 200);  // 10, ends at 245, later
    const PointerScan scan = Scan(*buffer, kVardixPointerDetect);
    EXPECT_EQ(scan.frame, (PointerFrame{30, 10, 249, 239}));
}

TEST(PointerScan, RunsOutsideTheirBoundsAreRefused) {
    // A window wide enough for a row run of 61.
    PointerDetectParams wide = kVardixPointerDetect;
    wide.columnStart = 200;
    wide.columnEnd = 280;
    // The accepted ranges are 11 to 60 for the row run and 5 to 25 for the column run. Each
    // refused case breaks one limit by one pixel and keeps the other run valid.
    const struct {
        std::int32_t rowRun;
        std::int32_t columnRun;
        bool within;
    } cases[] = {
        {60, 25, true}, {61, 25, false}, {60, 26, false}, {11, 5, true}, {10, 5, false}, {11, 4, false},
    };
    for (const auto& c : cases) {
        auto buffer = Background(100);
        Row(*buffer, 214, 210, 210 + c.rowRun - 1, 200);
        // A row run of 61 reaches column 270 at row 214; starting this column at row 220 leaves a
        // gap, so the two shapes do not join into a longer vertical run.
        Column(*buffer, 270, 220, 220 + c.columnRun - 1, 200);
        const PointerScan scan = Scan(*buffer, wide);
        // The runs are reported with their true lengths even when the bounds refuse them.
        EXPECT_EQ(scan.frame.horizontalRun, c.rowRun);
        EXPECT_EQ(scan.frame.verticalRun, c.columnRun);
        EXPECT_EQ(scan.withinBounds, c.within) << c.rowRun << " x " << c.columnRun;
    }
}

TEST(PointerScan, BrightMeansTheRatioReachedAndTheMinimumExceeded) {
    const struct {
        std::uint32_t reference;
        std::uint32_t level;
        bool bright;
    } cases[] = {
        {150, 158, true},   // 1.053
        {150, 157, false},  // 1.047
        {100, 150, false},  // ratio 1.5, level not above 150
        {100, 151, true},
        {200, 210, true},   // exactly 1.05
    };
    for (const auto& c : cases) {
        auto buffer = Background(c.reference);
        // The row fills the window's columns 214 to 264, hence a run of 51 when the level counts
        // as bright.
        Row(*buffer, 214, 214, 264, c.level);
        const PointerScan scan = Scan(*buffer, kVardixPointerDetect);
        EXPECT_EQ(scan.frame.horizontalRun, c.bright ? 51 : 0) << c.reference << "/" << c.level;
    }
}

TEST(PointerScan, OnlyTheWindowIsSearchedAndAZeroReferenceScansNothing) {
    auto buffer = Background(100);
    Row(*buffer, 213, 214, 264, 200);   // the row above the window
    Column(*buffer, 265, 214, 264, 200);  // the column after it
    EXPECT_EQ(Scan(*buffer, kVardixPointerDetect).frame, PointerFrame{});

    Row(*buffer, 214, 214, 264, 200);
    std::vector<ImagePoint> points;
    // The row just painted would be bright against the real reference of 100, so the empty list is
    // due to the zero reference alone.
    const PointerScan scan = ScanPointerFrame(FinderPixels(*buffer), 0, kVardixPointerDetect, points);
    EXPECT_TRUE(points.empty());
    EXPECT_FALSE(scan.withinBounds);

    PointerDetectParams beyond = kVardixPointerDetect;  // a window past the buffer is cut to it
    beyond.columnEnd = 100000;
    beyond.rowEnd = 100000;
    // Columns 214 to 264 at row 214 join the pixel painted earlier at column 265: 51 + 1.
    EXPECT_EQ(Scan(*buffer, beyond).frame.horizontalRun, 52);  // now with column 265
}

}  // namespace
