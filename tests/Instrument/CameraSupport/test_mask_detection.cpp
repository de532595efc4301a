// The mask detection on synthetic finder buffers with the Rilko parameters
// (scan 20, runs 4 to 20, insets 1 and 1, band 215 to 264).
#include <gtest/gtest.h>

#include <array>

#include "Instrument/CameraSupport/MaskDetection.h"
#include "Instrument/CameraSupport/MaskPictures.h"

namespace velto::test {
namespace {

using namespace mask_detection;

constexpr EdgeScanParams kRilkoScan{20, 4, 20, 1, 1};
constexpr MarkingBand kRilkoBand{215, 264};

MarkingStartPositions DefaultPositions() {
    MarkingStartPositions p;
    // Copied into a fresh value, so a test can move one start position without changing the
    // defaults for the others.
    for (int i = 0; i < 5; ++i) {
        p.x[i] = static_cast<std::uint16_t>(kDefaultMarkingX[i]);
        p.y[i] = static_cast<std::uint16_t>(kDefaultMarkingY[i]);
    }
    return p;
}

int Detect(const FinderBuffer& buffer, const MarkingStartPositions& positions = DefaultPositions()) {
    return DetectMarkedArea(buffer, positions, kRilkoScan, kRilkoBand);
}

TEST(MaskDetection, EachCandidatesMarkingGivesItsArea) {
    for (int area = 0; area < 4; ++area) {
        // Each area needs a new buffer, since a marking left over from the previous round would
        // make two and give -1.
        auto buffer = ReferenceBuffer();
        PaintDefaultMarking(*buffer, area);
        EXPECT_EQ(Detect(*buffer), area);
    }
}

TEST(MaskDetection, NothingTwoMarkingsOrABlackFrameGiveNone) {
    EXPECT_EQ(Detect(*ReferenceBuffer()), -1);
    auto two = ReferenceBuffer();
    PaintDefaultMarking(*two, 0);
    PaintDefaultMarking(*two, 2);
    EXPECT_EQ(Detect(*two), -1) << "no tie-break";
    auto black = NewFinderBuffer();
    black->fill(0);
    // This marking is found on the reference buffer, so the -1 here comes from the black
    // surroundings.
    PaintDefaultMarking(*black, 0);
    EXPECT_EQ(Detect(*black), -1) << "the reference window is black";
}

TEST(MaskDetection, RunsOfFourToTwentyEndInAnEdge) {
    struct Case {
        int run;
        int area;
    };
    // Both limits are inclusive; 3 and 21 are the nearest lengths on the wrong side.
    for (const Case c : {Case{3, -1}, Case{4, 0}, Case{20, 0}, Case{21, -1}}) {
        auto buffer = ReferenceBuffer();
        PaintDefaultMarking(*buffer, 0, c.run);
        EXPECT_EQ(Detect(*buffer), c.area) << c.run;
    }
}

TEST(MaskDetection, ARunBrightToTheLastScannedPositionIsNoEdge) {
    FinderLine line{};
    for (int p = 410; p <= 425; ++p) line[p] = kMarkingGreen;  // the scan covers 430 down to 410
    // A start value that no scan can produce, so the 412 below must have been written by the call.
    std::int32_t edge = -7;
    EXPECT_FALSE(ScanForMarkingEdge(0, 430, line, 200, kRilkoScan, edge));
    line[409] = 0;
    // The run now covers 411 to 425 and ends at the dark position 410, the last one scanned. The
    // two insets of 1 put the edge at 410 + 2 = 412.
    line[410] = 0;
    EXPECT_TRUE(ScanForMarkingEdge(0, 430, line, 200, kRilkoScan, edge));
    EXPECT_EQ(edge, 412) << "two back inside the run";
    // Direction 0 scans downwards, and 19 - 20 = -1 is before the line. Direction 1 scans upwards,
    // where 460 + 20 = 480 is past the last index 479.
    EXPECT_FALSE(ScanForMarkingEdge(0, 19, line, 200, kRilkoScan, edge)) << "the scan would leave the line";
    EXPECT_FALSE(ScanForMarkingEdge(1, 460, line, 200, kRilkoScan, edge));
}

TEST(MaskDetection, APositionWithAZeroCoordinateIsNeverTried) {
    // A marking of area 0 along column 1 (its bright part from column 0).
    auto buffer = ReferenceBuffer();
    PaintDefaultMarking(*buffer, 0);
    // Extends the bright part over columns 0 to 200, so column 0 is as bright as column 1 and only
    // the zero coordinate itself can cause the -1 below.
    Fill(*buffer, 0, 200, 421, 440, kMarkingGreen);
    MarkingStartPositions positions = DefaultPositions();
    positions.x[0] = 1;
    EXPECT_EQ(Detect(*buffer, positions), 0);
    positions.x[0] = 0;
    EXPECT_EQ(Detect(*buffer, positions), -1);
}

TEST(MaskDetection, AnEdgeAtFourOrLessGivesNone) {
    // Area 1's marking from column 1: a run of 5 ends in edge 4, of 6 in 5.
    MarkingStartPositions positions = DefaultPositions();
    positions.x[1] = 1;
    positions.y[1] = 240;
    for (const auto& [run, area] : {std::pair{5, -1}, std::pair{6, 1}}) {
        auto buffer = ReferenceBuffer();
        // Five columns from 1 end at 5, the first dark one is 6, and two back gives edge 4. Six
        // columns give edge 5. Both lengths lie within 4 to 20, so the edge position decides and
        // not the run.
        PaintMarking(*buffer, 1, 1, run);
        EXPECT_EQ(Detect(*buffer, positions), area) << run;
    }
}

TEST(MaskDetection, TheBandNeedsOneHundredFortyBrightPositions) {
    std::array<FinderLine, 4> lines{};
    int bright = 0;
    for (FinderLine& line : lines) {
        // The band is inclusive and holds 50 positions per line, 200 in all. This loop fills two
        // lines and 39 positions of the third, one short of the 140 needed.
        for (int p = 215; p <= 264 && bright < 139; ++p, ++bright) line[p] = kMarkingGreen;
    }
    EXPECT_FALSE(CheckMarkingBand(lines, 200, kRilkoBand));
    lines[3][264] = kMarkingGreen;
    EXPECT_TRUE(CheckMarkingBand(lines, 200, kRilkoBand));
    lines[3][265] = kMarkingGreen;
    lines[3][264] = kTooBrightGreen;
    EXPECT_FALSE(CheckMarkingBand(lines, 200, kRilkoBand)) << "ratio above 1 and positions past the band";

    // Through the whole analysis: too bright columns in the band's rows.
    for (const auto& [width, area] : {std::pair{15, 0}, std::pair{16, -1}}) {
        auto buffer = ReferenceBuffer();
        PaintDefaultMarking(*buffer, 0);
        // Each too bright column costs one position in each of the four lines: 200 - 4 * 15 = 140
        // still passes, 200 - 4 * 16 = 136 does not.
        Fill(*buffer, 215, 215 + width - 1, 421, 440, kTooBrightGreen);
        EXPECT_EQ(Detect(*buffer), area) << width;
    }
}

TEST(MaskDetection, TheDarkRunNeedsTenWithinTwenty) {
    FinderLine line{};
    line.fill(kMarkingGreen);
    for (int p = 111; p <= 120; ++p) line[p] = 0;
    EXPECT_TRUE(ConfirmDarkRun(true, line, 200, 101)) << "ten dark positions, the last at edge + 19";
    // Leaves nine dark positions, 111 to 119, one fewer than needed.
    line[120] = kMarkingGreen;
    EXPECT_FALSE(ConfirmDarkRun(true, line, 200, 101));
    EXPECT_FALSE(ConfirmDarkRun(true, line, 200, 460)) << "the window would leave the line";
    EXPECT_FALSE(ConfirmDarkRun(false, line, 200, 19));
}

TEST(MaskDetection, TheFilterTakesTheTwelfthSmallestAndKeepsTheEnds) {
    auto buffer = NewFinderBuffer();
    buffer->fill(0);
    // Row 100: a bright run of 4 columns keeps its extent, one of 3 goes.
    Fill(*buffer, 50, 53, 99, 101, kMarkingGreen);
    // Three columns by three rows give at most 9 bright pixels among the 21 of a window, so the
    // twelfth smallest is dark everywhere.
    Fill(*buffer, 70, 72, 99, 101, kMarkingGreen);
    (*buffer)[100 * kFinderSide + 1] = 0x123456;
    FinderLine row;
    ExtractFilteredRow(*buffer, 100, row);
    // The window is 7 columns by 3 rows. At column 50 it holds all four bright columns, 12 bright
    // and 9 dark, so the twelfth smallest is bright. At column 49 it holds three, 9 bright and 12
    // dark, and the result is dark.
    for (int x = 48; x <= 55; ++x) EXPECT_EQ(row[x], (x >= 50 && x <= 53) ? kMarkingGreen : 0u) << x;
    for (int x = 68; x <= 74; ++x) EXPECT_EQ(row[x], 0u) << x;
    EXPECT_EQ(row[1], 0x123456u) << "the first three positions are raw";
    // The first row has 14 pixels in each window; the index stays 11.
    Fill(*buffer, 200, 209, 0, 0, kMarkingGreen);
    ExtractFilteredRow(*buffer, 0, row);
    // The window covers columns 202 to 208 in rows 0 and 1, and only row 0 is bright. The 7 dark
    // pixels sort to indexes 0 to 6, so index 11 is bright.
    EXPECT_EQ(row[205], kMarkingGreen) << "7 of 14 bright: the twelfth smallest is bright";
    FinderLine column;
    ExtractFilteredColumn(*buffer, 480, column);
    EXPECT_EQ(column, FinderLine{}) << "a line outside the buffer is zeros";
}

}  // namespace
}  // namespace velto::test
