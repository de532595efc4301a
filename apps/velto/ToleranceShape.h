// Where the tolerances of a comparison lie around a standard, as the
// library's difference function and the verdict's limits judge them: the
// outline of the passing colours in the a*b* plane at dL* 0, and the dL*
// at which a colour of the standard's a* and b* stops passing. For every
// equation alike: an ellipse for CMC and dE94, the dE00 contour with its
// rotation term, a circle for dE76, each per-term limit where one is set.
//
// The colours are searched, not derived: a colour near the standard is a
// spectrum (the standard's with three smooth bumps added, solved for its
// L*a*b* by the library's colour function), judged against the standard
// by the library's difference function and LimitsOf, and each boundary is
// bisected to where the largest share of a limit is exactly 1.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "Differences.h"
#include "Reading.h"

namespace velto::cli {

struct ToleranceShape {
    // (da*, db*) of the boundary, counter-clockwise from the +da* axis; empty
    // where no limit bounds the plane (a lightness limit alone).
    std::vector<std::array<double, 2>> outline;
    // The dL* (positive, and negative) at which the verdict turns; none
    // where no limit bounds that side.
    std::optional<double> lighter, darker;
};

// The shape of the setup's tolerances around the standard (none without a
// tolerance, or where the library cannot judge colours near it).
std::optional<ToleranceShape> ShapeOf(const Reading& standard, const DifferenceSetup& setup);

}  // namespace velto::cli
