// The charts a technician reads: every curve named in a legend beside the
// plot area, no two curves alike up to twenty, a band with the mean and
// the outliers beyond, the standard drawn thick over a panel of the
// differences, the axis from 0 to the data's maximum; and velto plot,
// which draws the readings of files written earlier.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Plot.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;
using velto::cli::PlotOptions;
using velto::cli::Reading;

// n readings on 400 to 700 nm: reading i a flat line at 10 + i percent,
// except where `bump` names it (a curve far from the others).
std::vector<Reading> Flat(std::size_t n, std::size_t bump = static_cast<std::size_t>(-1)) {
    std::vector<Reading> rs(n);
    for (std::size_t i = 0; i < n; ++i) {
        rs[i].sample = static_cast<int>(i + 1);
        rs[i].name = "sample " + std::to_string(i + 1);
        rs[i].spectrum.start = 400;
        rs[i].spectrum.values.assign(31, i == bump ? 90.0 : 30.0 + 0.1 * static_cast<double>(i));
    }
    return rs;
}

// The texts and the line styles of the legend, in its order.
struct Legend {
    std::vector<std::string> names;
    std::vector<std::string> styles;  // stroke, dash pattern and marker
    std::vector<std::string> greys;   // dash pattern and marker: the style in black and white
    double left = 1e9;                // its leftmost x
};

Legend LegendOf(const std::string& svg) {
    Legend l;
    const std::size_t from = svg.find("<g class=\"legend\">");
    EXPECT_NE(from, std::string::npos);
    const std::string g = svg.substr(from, svg.find("</g>", from) - from);
    const std::regex text("<text x=\"([0-9.]+)\"[^>]*>([^<]*)</text>");
    for (auto it = std::sregex_iterator(g.begin(), g.end(), text); it != std::sregex_iterator(); ++it)
        l.names.push_back((*it)[2]);
    const std::regex line("<line x1=\"([0-9.]+)\"[^>]* stroke=\"(#[0-9a-f]{6})\"[^>]*?(stroke-dasharray=\"([^\"]*)\")?/>\n"
                          "(<circle[^>]*class=\"marker\")?");
    for (auto it = std::sregex_iterator(g.begin(), g.end(), line); it != std::sregex_iterator(); ++it) {
        const std::string grey = (*it)[4].str() + ((*it)[5].matched ? "/marked" : "");
        l.styles.push_back((*it)[2].str() + "/" + grey);
        l.greys.push_back(grey);
        l.left = std::min(l.left, std::stod((*it)[1]));
    }
    return l;
}

// The plot area's right edge: the frame of the spectra.
double PlotRight(const std::string& svg) {
    std::smatch m;
    EXPECT_TRUE(std::regex_search(svg, m, std::regex("<rect x=\"([0-9.]+)\" y=\"[0-9.]+\" width=\"([0-9.]+)\"")));
    return std::stod(m[1]) + std::stod(m[2]);
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(ToolPlot, EveryCurveNamedBesideThePlotAndNoTwoAlikeUpToTwenty) {
    for (std::size_t n : {1u, 11u, 20u}) {
        const std::string svg = velto::cli::SvgPlot(Flat(n), PlotOptions{"t", "D65", {}, std::nullopt});
        const Legend l = LegendOf(svg);
        ASSERT_EQ(l.names.size(), n);
        for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(l.names[i], "sample " + std::to_string(i + 1));
        EXPECT_EQ(std::set<std::string>(l.styles.begin(), l.styles.end()).size(), n) << "a style repeats among " << n;
        // In black and white (grey scale, where colours may print alike)
        // the dash patterns and markers alone tell every curve apart.
        EXPECT_EQ(std::set<std::string>(l.greys.begin(), l.greys.end()).size(), n) << "a grey style repeats among " << n;
        EXPECT_GT(l.left, PlotRight(svg)) << "the legend lies inside the plot area";
        EXPECT_EQ(Count(svg, "<polyline"), n);
        // (The curves beyond the tenth carry their markers on the plot too.)
        if (n > 10) {
            EXPECT_GT(Count(svg, "class=\"marker\""), 2 * (n - 10));
        }
    }
}

// In black and white no curve prints faint: the ink of each style (its
// grey's darkness times the share of its line its dashes draw) is at least
// a tenth of a solid black line's.
TEST(ToolPlot, NoCurvePrintsFaintInBlackAndWhite) {
    for (std::size_t i = 0; i < velto::cli::kMostCurves; ++i) {
        const velto::cli::CurveStyle style = velto::cli::CurveStyleOf(i);
        SCOPED_TRACE("curve " + std::to_string(i + 1) + ": " + style.colour + " dashed \"" + style.dash + "\"");
        const unsigned long rgb = std::stoul(std::string(style.colour).substr(1), nullptr, 16);
        const double grey = (0.299 * static_cast<double>((rgb >> 16) & 0xFF) + 0.587 * static_cast<double>((rgb >> 8) & 0xFF) +
                             0.114 * static_cast<double>(rgb & 0xFF)) /
                            255;
        const std::vector<std::string> dashes = Words(style.dash);
        double drawn = 0, period = 0;
        for (std::size_t k = 0; k < dashes.size(); ++k) {
            const double length = Number(dashes[k]);
            (k % 2 ? period : drawn) += length;
            if (k % 2 == 0) period += length;
        }
        const double share = dashes.empty() ? 1 : drawn / period;
        EXPECT_GE((1 - grey) * share, 0.1);
    }
}

TEST(ToolPlot, BeyondTwentyABandWithTheMeanAndTheOutliersNamed) {
    const std::string svg = velto::cli::SvgPlot(Flat(50, 17), PlotOptions{"t", "", {}, std::nullopt});
    const Legend l = LegendOf(svg);
    EXPECT_EQ(l.names, (std::vector<std::string>{"range of 50 samples", "mean of 50 samples", "outlier: sample 18"}));
    EXPECT_EQ(Count(svg, "<polygon"), 1u);
    EXPECT_EQ(Count(svg, "<polyline"), 2u) << "the mean and the one outlier, not every curve";
}

TEST(ToolPlot, TheStandardThickOverADifferencePanel) {
    std::vector<Reading> samples = Flat(3);
    Reading standard = Flat(1).front();
    standard.name = "std A";
    const std::string svg = velto::cli::SvgPlot(samples, PlotOptions{"t", "", {&standard}, std::nullopt});
    EXPECT_EQ(LegendOf(svg).names.front(), "standard: std A");
    EXPECT_NE(svg.find("stroke=\"#000000\" stroke-width=\"3.5\""), std::string::npos);
    EXPECT_NE(svg.find("Sample \xE2\x88\x92 standard (%)"), std::string::npos);
    // Each sample twice (spectra and differences), the standard once.
    EXPECT_EQ(Count(svg, "<polyline"), 2 * samples.size() + 1);
}

// The reflectance axis: up to the data's maximum rounded up to a tick, or
// as --y gives it; the axis labels are the ticks.
TEST(ToolPlot, TheAxisReachesTheDataOrTheGivenRange) {
    std::vector<Reading> rs = Flat(2);
    rs[1].spectrum.values[5] = 47.3;
    auto topLabel = [](const std::string& svg) {
        double top = -1;
        const std::regex label("text-anchor=\"end\">([0-9.]+)</text>");
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label); it != std::sregex_iterator(); ++it)
            top = std::max(top, std::stod((*it)[1]));
        return top;
    };
    EXPECT_EQ(topLabel(velto::cli::SvgPlot(rs, PlotOptions{"t", "", {}, std::nullopt})), 50);
    EXPECT_EQ(topLabel(velto::cli::SvgPlot(rs, PlotOptions{"t", "", {}, std::make_pair(0.0, 100.0)})), 100);
    EXPECT_FALSE(velto::cli::ParseRange("100:0"));
    EXPECT_FALSE(velto::cli::ParseRange("0-100"));
    EXPECT_FALSE(velto::cli::ParseRange("nan:5"));
    EXPECT_EQ(velto::cli::ParseRange("-5:105"), std::make_pair(-5.0, 105.0));
    // Ranges a chart cannot tick: narrower than their values' precision,
    // beyond any reflectance, or of a span that is not finite.
    for (const char* refused : {"10000000000000000:10000000000000002", "0:0.001", "-1e300:1e300", "0:1e7", "-1e7:0"})
        EXPECT_FALSE(velto::cli::ParseRange(refused)) << refused;
    EXPECT_EQ(velto::cli::ParseRange("-1e6:1e6"), std::make_pair(-1e6, 1e6));
}

// The ticks of an axis: from the first multiple of the step at or above
// the low end to the high end, each computed from its index (a repeated
// addition drifts, and at 1e16 adds nothing), never more than kMostTicks.
TEST(ToolPlot, TicksAreCountedAndBounded) {
    struct TickCase {
        double low, high, step;
        std::vector<double> ticks;
    };
    const TickCase cases[] = {
        {0, 50, 10, {0, 10, 20, 30, 40, 50}},
        {-5, 5, 2.5, {-5, -2.5, 0, 2.5, 5}},
        {0.3, 1.0, 0.1, {0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}},
        {1, 0, 1, {}},
        {0, 1, 0, {}},
    };
    for (const TickCase& c : cases) {
        const std::vector<double> ticks = velto::cli::Ticks(c.low, c.high, c.step);
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.low << ":" << c.high << " by " << c.step;
        for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9 * (1 + std::fabs(c.ticks[i])));
    }
    EXPECT_EQ(velto::cli::Ticks(0, 1e9, 1).size(), velto::cli::kMostTicks);
    // (Where a step is below the values' precision the count still ends.)
    EXPECT_EQ(velto::cli::Ticks(1e16, 1e16 + 2, 0.5).size(), 5u);
}

// velto plot: files of any format, an SVG or an HTML page, the caption;
// what it refuses.
TEST(ToolPlot, VeltoPlotDrawsFilesWrittenEarlier) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "-n", "3", "--name", "lot", "--format",
                        "cgats", "-o", dir.File("a.cgats")})
                  .status,
              0);
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "-n", "2", "--name", "std", "--format", "cxf", "-o",
                        dir.File("b.cxf")})
                  .status,
              0);
    const Outcome svg = RunVelto({"plot", dir.File("a.cgats"), dir.File("b.cxf"), "--reference", dir.File("b.cxf"), "-o",
                                  dir.File("p.svg")});
    ASSERT_EQ(svg.status, 0) << svg.err;
    const std::string chart = ReadFile(dir.File("p.svg"));
    EXPECT_EQ(chart.rfind("<?xml", 0), 0u);
    EXPECT_EQ(LegendOf(chart).names, (std::vector<std::string>{"standard: std", "a.cgats: lot", "a.cgats: lot-2",
                                                                 "a.cgats: lot-3", "b.cxf: std", "b.cxf: std-2"}));
    EXPECT_NE(chart.find("D65, 10-degree observer"), std::string::npos);
    EXPECT_NE(chart.find(" UTC</text>"), std::string::npos) << "the date in the caption";

    const Outcome html = RunVelto({"plot", dir.File("a.cgats"), "-o", dir.File("p.html"), "--y", "0:100"});
    ASSERT_EQ(html.status, 0) << html.err;
    const std::string page = ReadFile(dir.File("p.html"));
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("<svg xmlns"), std::string::npos);
    EXPECT_EQ(page.find("http://www.w3.org/2000/svg\" width"), page.find("http://www.w3.org/2000/svg"))
        << "one inline chart";

    const Outcome other = RunVelto({"plot", dir.File("a.cgats"), "-o", dir.File("p.png")});
    EXPECT_EQ(other.status, 2);
    EXPECT_NE(other.err.find("velto plot writes an SVG file (.svg) or an HTML page (.html)"), std::string::npos) << other.err;
    const Outcome existing = RunVelto({"plot", dir.File("a.cgats"), "-o", dir.File("p.svg")});
    EXPECT_EQ(existing.status, 2);
    EXPECT_NE(existing.err.find("exists already: give --force"), std::string::npos) << existing.err;
    const Outcome range = RunVelto({"plot", dir.File("a.cgats"), "-o", dir.File("q.svg"), "--y", "100:0"});
    EXPECT_EQ(range.status, 2);
    EXPECT_NE(range.err.find("is not LOW:HIGH in percent"), std::string::npos) << range.err;
}

}  // namespace
