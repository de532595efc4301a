// Finding the pointer frame (a small bright frame of light the instrument
// projects onto the sample) in a 480 x 480 finder buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "Instrument/CameraSupport/FinderMarks.h"
#include "Instrument/CameraSupport/FinderPixels.h"

// The reference level: the mean green of two 10 x 10 windows at (99, 99)
// and (369, 99), left and right of the window the pointer is sought in.
std::uint8_t PointerReferenceLevel(const FinderPixels& buffer);

struct PointerScan {
    PointerFrame frame;
    bool withinBounds = false;  // both longest runs inside their bounds
    std::int32_t centreX = 0;   // with the offsets; meaningful when withinBounds
    std::int32_t centreY = 0;
};

// Scans the window row by row, then column by column.  A pixel is bright
// when its green level over the reference is at least the brightness ratio
// and above the minimum level; every bright pixel is appended to points (row
// scan first).  The longest run of each scan wins, ties keep the earlier
// run.  The centre is the end of each longest run, back by half its length,
// plus the offsets.  A reference of 0 scans nothing.
PointerScan ScanPointerFrame(const FinderPixels& buffer, std::uint8_t reference, const PointerDetectParams& params,
                             std::vector<ImagePoint>& points);
