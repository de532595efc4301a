// Finder buffers for the mask detection: a reference window of green 200 at
// columns and rows 10 to 19, and markings painted as the detection expects
// them: from a little behind a candidate's start position, `run` positions
// bright (green 150, ratio 0.75) along the candidate's line towards the
// centre, dark beyond; the bright part spans columns (for a column line) or
// rows (for a row line) 200 to 280, across the band the detection checks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "Instrument/CameraSupport/FinderPixels.h"

namespace velto::test {

inline constexpr std::uint32_t kReferenceGreen = 200 << 8;
inline constexpr std::uint32_t kMarkingGreen = 150 << 8;
inline constexpr std::uint32_t kTooBrightGreen = 255 << 8;

// Interface order of the default positions: area 0 to 3.
inline constexpr int kDefaultMarkingX[5] = {250, 45, 250, 445, 0};
inline constexpr int kDefaultMarkingY[5] = {430, 245, 65, 245, 0};

inline std::unique_ptr<FinderBuffer> ReferenceBuffer() {
    auto buffer = NewFinderBuffer();
    buffer->fill(0);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) (*buffer)[y * kFinderSide + x] = kReferenceGreen;
    return buffer;
}

inline void Fill(FinderBuffer& buffer, int x0, int x1, int y0, int y1, std::uint32_t colour) {
    for (int y = std::max(y0, 0); y <= std::min(y1, kFinderSide - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, kFinderSide - 1); ++x) buffer[y * kFinderSide + x] = colour;
}

// The marking of candidate 0 to 3 starting at `start` on its line: columns
// for 0 and 2 (descending for 0), rows for 1 and 3 (descending for 3).
inline void PaintMarking(FinderBuffer& buffer, int candidate, int start, int run) {
    constexpr int kBehind = 10;
    const bool descending = candidate == 0 || candidate == 3;
    const int from = descending ? start - run + 1 : start - kBehind;
    const int to = descending ? start + kBehind : start + run - 1;
    if (candidate == 0 || candidate == 2) {
        Fill(buffer, 200, 280, from, to, kMarkingGreen);
    } else {
        Fill(buffer, from, to, 200, 280, kMarkingGreen);
    }
}

inline void PaintDefaultMarking(FinderBuffer& buffer, int area, int run = 10) {
    const bool column = area == 0 || area == 2;
    PaintMarking(buffer, area, column ? kDefaultMarkingY[area] : kDefaultMarkingX[area], run);
}

}  // namespace velto::test
