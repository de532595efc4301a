/*
 * Decides which one of four markings a finder frame shows, using filtered pixel lines and green
 * levels relative to a reference window of the same frame. DetectMarkedArea runs the steps in
 * order: for each candidate it filters the line through the start position, ScanForMarkingEdge
 * finds where a bright run ends and ConfirmDarkRun requires darkness after it. CheckMarkingBand
 * then tests four crossing lines, once a single candidate is left.
 */
#include "Instrument/CameraSupport/MaskDetection.h"

#include <algorithm>

namespace mask_detection {
namespace {

constexpr std::int32_t kEdgeBorder = 3;  // positions at each end copied raw

// The line through the buffer: along it `along`, across it `across`.
template <class PixelAt>
void FilterLine(std::int32_t index, FinderLine& line, PixelAt pixelAt) {
    // Zeros give a ratio of 0 throughout, so a line off the buffer shows nothing bright.
    if (index < 0 || index >= kFinderSide) {
        line.fill(0);
        return;
    }
    for (std::int32_t j = 0; j < kFinderSide; ++j) {
        // The window reaches three positions to each side, so nearer the ends it would read past
        // the line.
        if (j < kEdgeBorder || j >= kFinderSide - kEdgeBorder) {
            line[j] = pixelAt(j, index);
            continue;
        }
        std::int32_t window[kFilterAlong * kFilterAcross];
        std::size_t count = 0;
        for (std::int32_t a = index - 1; a <= index + 1; ++a) {
            if (a < 0 || a >= kFinderSide) continue;
            for (std::int32_t k = j - kFilterAlong / 2; k <= j + kFilterAlong / 2; ++k) {
                window[count++] = static_cast<std::int32_t>(pixelAt(k, a));
            }
        }
        std::nth_element(window, window + kFilterRank, window + count);
        line[j] = static_cast<std::uint32_t>(window[kFilterRank]);
    }
}

float Ratio(const FinderLine& line, std::int32_t position, std::uint8_t reference) {
    return static_cast<float>(GreenOf(line[position])) / static_cast<float>(reference);
}

// Both limits are inclusive: with reference 200, green 100 to 200 is bright, while 201 ends a run
// just as darkness does.
bool Bright(float ratio) { return ratio >= kBrightRatioMinimum && ratio <= kBrightRatioMaximum; }

// The candidates: the line is a column (0, 2) or a row (1, 3); the scan
// and dark run descend for 0 and 3; the band lines run from the edge away
// from (0, 3: +1) or towards (1, 2: -1) the start.
bool LineIsColumn(std::int32_t candidate) { return candidate == 0 || candidate == 2; }
bool Descending(std::int32_t candidate) { return candidate == 0 || candidate == 3; }

}  // namespace

void ExtractFilteredRow(const FinderBuffer& buffer, std::int32_t row, FinderLine& line) {
    FilterLine(row, line, [&](std::int32_t along, std::int32_t across) { return buffer[across * kFinderSide + along]; });
}

void ExtractFilteredColumn(const FinderBuffer& buffer, std::int32_t column, FinderLine& line) {
    FilterLine(column, line,
               [&](std::int32_t along, std::int32_t across) { return buffer[along * kFinderSide + across]; });
}

bool ScanForMarkingEdge(std::int32_t candidate, std::int32_t start, const FinderLine& line, std::uint8_t reference,
                        const EdgeScanParams& params, std::int32_t& edge) {
    const bool descending = Descending(candidate);
    const std::int32_t step = descending ? -1 : 1;
    const std::int32_t last = start + step * params.scanLength;
    // Both ends must lie on the line, since the loop checks no bounds; a scan that would leave it
    // fails and is not shortened.
    if (start < 0 || start >= kFinderSide || last < 0 || last >= kFinderSide) return false;
    std::int32_t run = 0;
    bool armed = false;
    for (std::int32_t p = start;; p += step) {
        if (Bright(Ratio(line, p, reference))) {
            ++run;
        } else {
            run = 0;
            if (armed) {
                // p is the first position past the run. Ascending with run limits 5 and 10, bright
                // 100 to 106 and a break at 107 give edge 106 with inset 0, or 104 with inset 2.
                edge = descending ? p + params.descendingInset + 1 : p - params.ascendingInset - 1;
                return true;
            }
        }
        // Too long a run disarms the scan until it breaks; a later run can still qualify.
        if (run > params.maximumRun) {
            armed = false;
        } else if (run >= params.minimumRun) {
            armed = true;
        }
        if (p == last) return false;
    }
}

bool ConfirmDarkRun(bool ascending, const FinderLine& line, std::uint8_t reference, std::int32_t edge) {
    if (edge < 0 || edge >= kFinderSide) return false;
    const std::int32_t step = ascending ? 1 : -1;
    const std::int32_t last = edge + step * kDarkWindow;
    if (last < 0 || last >= kFinderSide) return false;
    std::int32_t dark = 0;
    for (std::int32_t p = edge;; p += step) {
        // Ratios from 0.45 to just under 0.5 are neither bright nor dark, and they restart the
        // count.
        dark = Ratio(line, p, reference) < kDarkRatio ? dark + 1 : 0;
        if (dark >= kDarkRun) return true;
        if (p == last) return false;
    }
}

bool CheckMarkingBand(const std::array<FinderLine, 4>& lines, std::uint8_t reference, const MarkingBand& band) {
    const std::int32_t from = std::max(band.start, 0);
    const std::int32_t to = std::min(band.end, kFinderSide - 1);
    std::int32_t count = 0;
    for (const FinderLine& line : lines) {
        for (std::int32_t p = from; p <= to; ++p) count += Bright(Ratio(line, p, reference)) ? 1 : 0;
    }
    // A band of 50 positions gives 200 samples over the four lines, so 70 percent must be bright.
    // Cutting the band at the buffer's side does not lower the count needed.
    return count >= kBandMinimumCount;
}

std::int32_t DetectMarkedArea(const FinderBuffer& buffer, const MarkingStartPositions& positions,
                              const EdgeScanParams& params, const MarkingBand& band) {
    const FinderPixels pixels(buffer);
    const std::uint8_t reference = MeanGreen(pixels, {kReferenceOrigin}, kReferenceSize, kReferenceSize);
    if (reference == 0) return -1;

    auto extract = [&](bool column, std::int32_t index, FinderLine& line) {
        if (column) {
            ExtractFilteredColumn(buffer, index, line);
        } else {
            ExtractFilteredRow(buffer, index, line);
        }
    };
    std::int32_t edges[5] = {};
    std::int32_t matched = -1;
    int matches = 0;
    FinderLine line;
    for (std::int32_t i = 0; i < 4; ++i) {
        const std::int32_t x = positions.x[i];
        const std::int32_t y = positions.y[i];
        if (x == 0 || y == 0) continue;
        const bool column = LineIsColumn(i);
        extract(column, column ? x : y, line);
        if (!ScanForMarkingEdge(i, column ? y : x, line, reference, params, edges[i])) continue;
        if (!ConfirmDarkRun(!Descending(i), line, reference, edges[i])) continue;
        matched = i;
        // Two matches are ambiguous, so the frame is given up before any band check.
        if (++matches > 1) return -1;
    }
    if (matches != 1) return -1;
    const std::int32_t e = edges[matched];
    if (e <= 4) return -1;
    // The band lines cross the scanned line: rows for a column candidate.
    const std::int32_t direction = Descending(matched) ? 1 : -1;
    std::array<FinderLine, 4> bandLines;
    // Steps from the edge back into the bright run: candidate 0 with edge 60 reads rows 60 to 63,
    // candidate 1 with edge 400 reads columns 400 down to 397.
    for (std::int32_t k = 0; k < 4; ++k) extract(!LineIsColumn(matched), e + direction * k, bandLines[k]);
    return CheckMarkingBand(bandLines, reference, band) ? matched : -1;
}

}  // namespace mask_detection
