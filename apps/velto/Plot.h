// The reflectance curves as an SVG chart (measure --plot, velto plot and
// the HTML report): labelled axes (wavelength in nm, reflectance in %), a
// legend beside the plot area with an entry for every curve, the standard
// drawn thick with a panel of the differences (sample minus standard)
// under the spectra, and a caption (the conditions and the date). Readings
// of two components (SCI and SCE) may each have the standard of their own
// component: both are drawn, each named, and each reading's differences
// are from its own.
//
// Up to 20 curves each get their own colour and their own line style
// (dash pattern and marker, no two alike), so that they read apart in
// black and white too. Beyond 20 the samples are drawn as the band from their lowest
// to their highest value with their mean curve (each counted in samples,
// an SCI+SCE reading once), and the curves farthest
// from the standard (without one, the outliers farthest from the mean)
// are drawn and named on their own. A chart of simulated readings says
// so above its plot, as the report's banner does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Reading.h"

namespace velto::cli {

struct PlotOptions {
    std::string title;
    std::string caption;
    // The standards, each drawn thick and named in the legend ("standard: "
    // and its name, which says its component where there are two), and
    // the differences panel.
    std::vector<const Reading*> standards = {};
    // The reflectance axis; by default from 0 to the data's maximum,
    // rounded up to a whole tick.
    std::optional<std::pair<double, double>> y = {};
    // Per reading (where given): the place in `standards` of the standard
    // its differences are from; the first standard for a reading without.
    std::vector<std::size_t> standardOf = {};
    // Per reading (where given): the byte of its name that its legend entry
    // keeps in view, where it parts from another name the legend would
    // print alike (std::string::npos for none).
    std::vector<std::size_t> keep = {};
    // The mark of simulated readings (SimulatedBanner), above the plot;
    // empty for measured ones.
    std::string banner = {};
    // The samples the readings are, as the band's legend counts them
    // (SampleCount: an SCI+SCE reading once), where they come from several
    // files; without it, those of the readings as one file's.
    std::optional<std::size_t> samples = {};
};

// The most curves drawn one by one; more are drawn as a band.
inline constexpr std::size_t kMostCurves = 20;

std::string SvgPlot(const std::vector<Reading>& readings, const PlotOptions& options);

// A name's legend entry, as SvgPlot prints it: in up to two lines, the
// last shortened inside where it is longer (FittedLines; `keep` as there).
std::vector<std::string> LegendLines(std::string_view name, std::size_t keep = std::string_view::npos);

// The chart as a file of its own: the XML declaration, then the chart.
std::string SvgFile(const std::string& svg);


// A file's date as the charts and the report show it, to the minute: ISO
// 8601's "2025-03-01T14:05:09.120Z" as "2025-03-01 14:05 UTC", one with an
// offset in UTC ("2026-12-14T09:12:44+01:00" as "2026-12-14 08:12 UTC"),
// one without a zone as written and saying so ("2026-12-14 09:12 (time
// zone not recorded)"), another text as it stands.
std::string DateText(const std::string& created);

// The lines of a text of at most `most` bytes each, cut after "; " where
// one is near enough, else at a space, else inside a word (never inside a
// UTF-8 character).
std::vector<std::string> WrappedLines(const std::string& text, std::size_t most);

// The most an axis of --y reaches either side of zero, in percent, and the
// least span of one: every tick of the span stays a number of its own.
inline constexpr double kMostAxisValue = 1e6;
inline constexpr double kLeastAxisSpan = 0.01;

// "LOW:HIGH" as --y gives it (percent, LOW < HIGH, both within
// kMostAxisValue of zero and at least kLeastAxisSpan apart); nothing when
// it is not.
std::optional<std::pair<double, double>> ParseRange(const std::string& text);

// The ticks of an axis from low to high at multiples of step: the values
// from the first multiple at or above low, computed from their index (an
// addition that rounds to nothing never repeats a value), at most
// kMostTicks of them.
inline constexpr std::size_t kMostTicks = 200;
std::vector<double> Ticks(double low, double high, double step);

// A tick's label: v with the decimals that the step needs to be read
// whole (none for 5 or 25, one for 2.5 or 0.5, two for 0.25).
std::string TickLabel(double v, double step);

// The style of curve i (of up to kMostCurves): a colour ("#rrggbb"), an
// SVG dash pattern ("" for a solid line) and whether open circles mark it
// every 50 nm. No two of the kMostCurves styles share dash and marker.
struct CurveStyle {
    const char* colour;
    const char* dash;
    bool marked;
};
CurveStyle CurveStyleOf(std::size_t i);

}  // namespace velto::cli
