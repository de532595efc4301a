// Which measurement mask is fitted, read from the finder buffer: each mask
// carries a bright marking that starts at a position of its own (the
// marking start positions, one per area 0 to 3) and runs towards the centre.
// A candidate matches when its filtered line shows a bright run of the
// accepted length ending in an edge, followed by a dark run, and the four
// lines across the marking behind the edge are bright in the band around the
// centre.  Brightness is the green byte relative to a reference window.
//
// Pure functions of the buffer; the camera support grabs the frame.
#pragma once

#include <array>
#include <cstdint>

#include "Instrument/CameraSupport/FinderPixels.h"

// The edge scan's parameters, as the model gives them.
struct EdgeScanParams {
    std::uint16_t scanLength = 0;
    std::uint16_t minimumRun = 0;
    std::uint16_t maximumRun = 0;
    std::int16_t ascendingInset = 0;
    std::int16_t descendingInset = 0;
};

// Where each area's marking starts (x column, y row); a 0 in either means
// the area has no marking.  The fifth entry is read but never tried.
struct MarkingStartPositions {
    std::uint16_t x[5] = {};
    std::uint16_t y[5] = {};
};

// The band checked behind a matched edge (positions, both inclusive).
struct MarkingBand {
    std::int32_t start = 0;
    std::int32_t end = 0;
};

using FinderLine = std::array<std::uint32_t, kFinderSide>;

namespace mask_detection {

inline constexpr ImagePoint kReferenceOrigin{10, 10};
inline constexpr std::int32_t kReferenceSize = 10;
inline constexpr std::int32_t kFilterAlong = 7;
inline constexpr std::int32_t kFilterAcross = 3;
inline constexpr std::size_t kFilterRank = 11;
inline constexpr float kBrightRatioMinimum = 0.5f;
inline constexpr float kBrightRatioMaximum = 1.0f;
inline constexpr std::int32_t kBandMinimumCount = 140;
inline constexpr float kDarkRatio = 0.45f;
inline constexpr std::int32_t kDarkRun = 10;
inline constexpr std::int32_t kDarkWindow = 20;
inline constexpr std::int32_t kBandStartOffset = -25;
inline constexpr std::int32_t kBandEndOffset = 24;

// The line of a row or a column, each position the rank-11 pixel of the
// 7 x 3 window around it (whole pixels compared as signed values; across
// lines outside the buffer are left out); the first and last three
// positions are the raw pixels.  A row or column outside the buffer gives a
// line of zeros.
void ExtractFilteredRow(const FinderBuffer& buffer, std::int32_t row, FinderLine& line);
void ExtractFilteredColumn(const FinderBuffer& buffer, std::int32_t column, FinderLine& line);

// The edge of candidate 0 to 3 scanned from `start` (descending for 0 and
// 3, ascending for 1 and 2); true with the edge position when a bright run
// of the accepted length ends in a position out of range.
bool ScanForMarkingEdge(std::int32_t candidate, std::int32_t start, const FinderLine& line, std::uint8_t reference,
                        const EdgeScanParams& params, std::int32_t& edge);
// Ten consecutive dark positions within the dark window from the edge.
bool ConfirmDarkRun(bool ascending, const FinderLine& line, std::uint8_t reference, std::int32_t edge);
// At least the minimum count of bright positions of the band over four lines.
bool CheckMarkingBand(const std::array<FinderLine, 4>& lines, std::uint8_t reference, const MarkingBand& band);

// The area whose marking the buffer shows, or -1: nothing, two markings, a
// black reference window, an edge at 4 or less, or a failed band check.
std::int32_t DetectMarkedArea(const FinderBuffer& buffer, const MarkingStartPositions& positions,
                              const EdgeScanParams& params, const MarkingBand& band);

}  // namespace mask_detection
