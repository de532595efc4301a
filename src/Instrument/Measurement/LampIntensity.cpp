/*
 * Turns raw lamp counts into intensity ratios, judging a lamp by its weakest channel. One
 * calculation compares averaged readings with zero counts and writes a scaled ratio per lamp; the
 * other compares a single flash with a stored reference and returns thousandths. Both take channel
 * numbers counted from 1, skip entries of 0, and reject missing counts and zero divisors by
 * throwing. Nothing is kept between calls.
 */
#include "Instrument/Measurement/LampIntensity.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "Errors/VeltoException.h"
#include "Instrument/VeltoDevice.h"
#include "Logging/Logger.h"

namespace {
[[noreturn]] void ThrowLampIntensity() { throw VeltoException(VELTO_ERROR_LAMP_INTENSITY); }
}  // namespace

// A channel's ratio is the mean of its readings times factor, divided by its zero count. Readings
// 900, 1000 and 1100 with factor 1 and zero count 2000 give 0.5; if another channel gives 0.4, the
// lamp's entry in ratios becomes 0.4.
void CalcLampIntensityRatios(const std::vector<std::vector<std::uint32_t>>& zeroCounts,
                             const std::vector<std::vector<std::vector<std::uint32_t>>>& refCounts,
                             const std::vector<std::uint16_t>& channels, std::vector<double>& ratios, double factor,
                             const char* function) {
    std::vector<std::size_t> positions;
    for (const std::uint16_t ch : channels)
        if (ch != 0) positions.push_back(static_cast<std::size_t>(ch) - 1);
    ThrowNoDataIf(positions.empty());
    // The caller sizes ratios, as it is not resized here; entries beyond the last lamp keep their
    // values.
    ThrowNoDataIf(zeroCounts.size() != refCounts.size() || ratios.size() < zeroCounts.size());
    // Every list is checked before anything is computed or logged: a count
    // list too short for a channel, or a lamp without readings, has no data.
    for (std::size_t xe = 0; xe < zeroCounts.size(); ++xe) {
        ThrowNoDataIf(refCounts[xe].empty());
        for (const std::size_t p : positions) {
            ThrowNoDataIf(p >= zeroCounts[xe].size());
            for (const auto& reading : refCounts[xe]) ThrowNoDataIf(p >= reading.size());
            if (zeroCounts[xe][p] == 0) ThrowLampIntensity();
        }
    }
    for (std::size_t xe = 0; xe < zeroCounts.size(); ++xe) {
        const auto& readings = refCounts[xe];
        double lowest = std::numeric_limits<double>::infinity();
        for (const std::size_t p : positions) {
            // The log line has room for three readings, so a missing one is shown as 0; further
            // readings still count in the mean.
            auto shown = [&](std::size_t r) { return r < readings.size() ? static_cast<int>(readings[r][p]) : 0; };
            VLOG(LOG_NOTICE, function,
                 "[CalcLampIntensityForColor] xe:%d ch:%d zero count:%d ref count:%d, %d, %d", static_cast<int>(xe),
                 static_cast<int>(p), static_cast<int>(zeroCounts[xe][p]), shown(0), shown(1), shown(2));
            // 64 bits wide, so that adding several 32-bit counts does not wrap.
            std::uint64_t sum = 0;
            for (const auto& reading : readings) {
                if (reading[p] == 0) ThrowLampIntensity();
                sum += reading[p];
            }
            const double ratio =
                static_cast<double>(sum) / static_cast<double>(readings.size()) * factor / zeroCounts[xe][p];
            if (ratio < lowest) lowest = ratio;
        }
        ratios[xe] = lowest;
    }
}

// Also run by LampCheckRatio before it divides, so each reference count it uses is present and not
// zero.
void CheckLampCheckReference(const std::vector<std::uint32_t>& reference, const std::vector<std::uint16_t>& channels) {
    for (const std::uint16_t ch : channels) {
        if (ch == 0) continue;
        const std::size_t p = static_cast<std::size_t>(ch) - 1;
        if (p >= reference.size() || reference[p] == 0) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    }
}

// The lowest flash to reference ratio in thousandths, rounded down: 1500 over 2000 gives 750, and
// 1 over 3 gives 333.
int LampCheckRatio(const std::vector<std::uint32_t>& flash, const std::vector<std::uint32_t>& reference,
                   const std::vector<std::uint16_t>& channels) {
    CheckLampCheckReference(reference, channels);
    float ratio = 0.0f;
    bool first = true;
    for (const std::uint16_t ch : channels) {
        if (ch == 0) continue;
        const std::size_t p = static_cast<std::size_t>(ch) - 1;
        ThrowNoDataIf(p >= flash.size());
        const float r = static_cast<float>(flash[p]) / static_cast<float>(reference[p]);
        // The flag lets the first channel replace the starting 0, which would otherwise stay the
        // lowest. With no channel in use, that 0 is the result.
        if (first || r < ratio) ratio = r;
        first = false;
    }
    return static_cast<int>(std::floor(ratio * 1000.0f));
}
