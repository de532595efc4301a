// The charts of SCI+SCE readings and their marks: `velto plot` and
// `measure --plot` of an SCI+SCE lot against an SCI+SCE standard draw
// each component's standard, named, and each curve's differences from the
// standard of its own component (the page's figures, curve by curve);
// each curve's name says its component; the SIMULATED banner says of the
// standard only what its file says (nothing where there is none).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Plot.h"
#include "support/TestHelpers.h"
#include "tool/ReportFixtures.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace plot_components_test {

using namespace velto::tool_test;

const std::string kDifferencesAxis = "Sample \xE2\x88\x92 standard (%)";

// A chart's differences panel read back: each curve's values by its name
// (from its points and the panel's tick labels), and its standards'
// legend names.
struct Differences {
    std::map<std::string, std::vector<double>> of;
    double perPixel = 0;  // (the panel's value of a unit: a point is drawn to a hundredth of one)
    std::vector<std::string> standards;
};

Differences DifferencesOf(const std::string& svg) {
    Differences d;
    const std::size_t axis = svg.find(kDifferencesAxis);
    EXPECT_NE(axis, std::string::npos) << "no differences panel";
    if (axis == std::string::npos) return d;
    // (The panel's ticks: between the last curve of the spectra and its
    // axis title.)
    const std::size_t from = svg.rfind("</polyline>", axis);
    const std::string ticks = svg.substr(from, axis - from);
    const std::regex tick("<text x=\"62.0\" y=\"([-0-9.]+)\" text-anchor=\"end\">([-0-9.]+)</text>");
    std::vector<std::pair<double, double>> at;  // pixel, value
    // (A label stands 4 units below its tick.)
    for (auto it = std::sregex_iterator(ticks.begin(), ticks.end(), tick); it != std::sregex_iterator(); ++it)
        at.emplace_back(std::stod((*it)[1]) - 4, std::stod((*it)[2]));
    EXPECT_GE(at.size(), 2u);
    if (at.size() < 2) return d;
    const double scale = (at.back().second - at.front().second) / (at.back().first - at.front().first);
    d.perPixel = std::fabs(scale);
    const std::string panel = svg.substr(axis, svg.find("<g class=\"legend\">") - axis);
    const std::regex curve("<polyline[^>]* points=\"([^\"]*)\"><title>([^<]*)</title>");
    for (auto it = std::sregex_iterator(panel.begin(), panel.end(), curve); it != std::sregex_iterator(); ++it) {
        std::vector<double>& values = d.of[(*it)[2]];
        const std::string points = (*it)[1];
        const std::regex point("[-0-9.]+,([-0-9.]+)");
        for (auto p = std::sregex_iterator(points.begin(), points.end(), point); p != std::sregex_iterator(); ++p)
            values.push_back(at.front().second + (std::stod((*p)[1]) - at.front().first) * scale);
    }
    const std::string legend = svg.substr(svg.find("<g class=\"legend\">"));
    for (const std::string& name : All(legend, "<text[^>]*>(standard: [^<]*)</text>")) d.standards.push_back(Unescaped(name));
    return d;
}

// The page's spectra chart of a component ("SCE").
std::string PageChart(const std::string& page, const std::string& component) {
    const std::size_t at = page.find("<h2>Spectra, " + component + "</h2>");
    EXPECT_NE(at, std::string::npos) << component;
    if (at == std::string::npos) return {};
    return page.substr(at, page.find("</svg>", at) - at);
}

// Each curve of the chart reads as the page's curve of that reading ("2
// lot-2 SCE" there), value by value, within a tenth of a unit of either
// chart; every page curve has its chart curve.
void ExpectCurvesAsThePages(const Differences& chart, const Differences& page, const std::string& component) {
    std::size_t compared = 0;
    for (const auto& [pageName, values] : page.of) {
        // ("2 lot-2 SCE" on the page: "lot-2 SCE" in the chart.)
        const std::string name = pageName.substr(pageName.find(' ') + 1);
        ASSERT_EQ(name.substr(name.size() - component.size()), component) << pageName;
        const auto it = chart.of.find(name);
        ASSERT_NE(it, chart.of.end()) << "no curve " << name << " in the chart";
        ASSERT_EQ(it->second.size(), values.size()) << name;
        for (std::size_t k = 0; k < values.size(); ++k)
            EXPECT_NEAR(it->second[k], values[k], 0.1 * (chart.perPixel + page.perPixel)) << name << " at point " << k;
        ++compared;
    }
    EXPECT_GT(compared, 0u) << component;
}

// An SCI+SCE standard (one reading) and a lot of three SCI+SCE readings
// that vary, of Nerro_3.
struct Lot {
    velto::test::TempDir dir;
    std::string state = dir.File("state"), standard = dir.File("std.csv"), lot = dir.File("lot.csv");
    Lot() {
        EXPECT_EQ(RunVelto({"--state", state, "measure", "Nerro_3", "--calibrate", "--specular", "sci+sce", "--name", "std",
                            "-o", standard})
                      .status,
                  0);
        EXPECT_EQ(RunVelto({"--state", state, "--variation", "measure", "Nerro_3", "--specular", "sci+sce", "-n", "3",
                            "--name", "lot", "-o", lot})
                      .status,
                  0);
    }
};

TEST(ToolPlotComponents, EachComponentAgainstItsOwnStandardAsThePageDrawsIt) {
    const Lot l;
    const std::string svg = l.dir.File("p.svg"), page = l.dir.File("r.html");
    ASSERT_EQ(RunVelto({"plot", l.lot, "--reference", l.standard, "-o", svg}).status, 0);
    ASSERT_LE(RunVelto({"compare", l.standard, l.lot, "--report", page}).status, 1);
    const Differences chart = DifferencesOf(ReadFile(svg));
    EXPECT_EQ(chart.standards, (std::vector<std::string>{"standard: std SCI", "standard: std SCE"}));
    const std::string html = ReadFile(page);
    for (const char* component : {"SCI", "SCE"}) {
        SCOPED_TRACE(component);
        ExpectCurvesAsThePages(chart, DifferencesOf(PageChart(html, component)), component);
    }
    // (The SCE standard is far from the SCI one: against the SCI standard
    // an SCE curve would lie tens of percent away from the page's.)
    const std::vector<std::string> rows = SplitLines(ReadFile(l.standard));
    const std::vector<std::string> sci = Split(rows.at(1), ','), sce = Split(rows.at(2), ',');
    const std::size_t band = FirstBand(Split(rows.at(0), ','));
    EXPECT_GT(std::fabs(Number(sci.at(band)) - Number(sce.at(band))), 10.0);
}

// measure --plot of SCI+SCE readings against an SCI+SCE standard: both
// standards, each curve named with its component, and the differences of
// the run's own report page.
TEST(ToolPlotComponents, MeasuresPlotOfBothComponentsNamesThemAndDrawsTheirOwnDifferences) {
    const Lot l;
    const std::string svg = l.dir.File("m.svg"), page = l.dir.File("m.html");
    ASSERT_LE(RunVelto({"--state", l.state, "--variation", "measure", "Nerro_3", "--specular", "sci+sce", "-n", "2", "--name",
                        "m", "--reference", l.standard, "--plot", svg, "--report", page})
                  .status,
              1);
    const std::string text = ReadFile(svg);
    const Differences chart = DifferencesOf(text);
    EXPECT_EQ(chart.standards, (std::vector<std::string>{"standard: std SCI", "standard: std SCE"}));
    std::vector<std::string> names;
    for (const auto& [name, values] : chart.of) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"m SCE", "m SCI", "m-2 SCE", "m-2 SCI"}));
    const std::string html = ReadFile(page);
    for (const char* component : {"SCI", "SCE"}) {
        SCOPED_TRACE(component);
        ExpectCurvesAsThePages(chart, DifferencesOf(PageChart(html, component)), component);
    }
    // (The legend names each curve once: no two entries alike.)
    const std::string legend = text.substr(text.find("<g class=\"legend\">"));
    std::vector<std::string> entries = All(legend, "<text[^>]*>([^<]*)</text>");
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(std::adjacent_find(entries.begin(), entries.end()), entries.end());
}

// More curves than a chart draws one by one: the band, and a mean of
// each component, each named by it and drawn in the differences against
// its own component's standard (both standards named).
TEST(ToolPlotComponents, ABandOfBothComponentsHasAMeanOfEachAgainstItsOwnStandard) {
    std::vector<velto::cli::Reading> lot;
    std::vector<std::size_t> standardOf;
    double offset = 0;  // (the mean of each component's offsets from its standard)
    for (int i = 0; i < 30; ++i) offset += (0.05 * (i % 20) - 0.5) / 30;
    for (int i = 0; i < 30; ++i)
        for (const char* component : {"SCI", "SCE"}) {
            velto::cli::Reading r;
            r.sample = i + 1;
            r.name = "s" + std::to_string(i + 1) + " " + component;
            r.component = component;
            r.spectrum.start = 400;
            // (SCI about 50 %, SCE about 10 %: each within 1 of its standard.)
            r.spectrum.values.assign(31, (component == std::string("SCI") ? 50.0 : 10.0) + 0.05 * (i % 20) - 0.5);
            lot.push_back(r);
            standardOf.push_back(component == std::string("SCI") ? 0 : 1);
        }
    velto::cli::Reading sci = lot[0], sce = lot[1];
    sci.name = "std SCI";
    sce.name = "std SCE";
    sci.spectrum.values.assign(31, 50.0);
    sce.spectrum.values.assign(31, 10.0);
    velto::cli::PlotOptions p;
    p.standards = {&sci, &sce};
    p.standardOf = standardOf;
    const Differences d = DifferencesOf(velto::cli::SvgPlot(lot, p));
    EXPECT_EQ(d.standards, (std::vector<std::string>{"standard: std SCI", "standard: std SCE"}));
    for (const char* mean : {"mean of 30 samples, SCI", "mean of 30 samples, SCE"}) {
        SCOPED_TRACE(mean);
        const auto it = d.of.find(mean);
        ASSERT_NE(it, d.of.end());
        // (Each mean its offset from its own standard, to a unit's worth.)
        for (double v : it->second) EXPECT_NEAR(v, offset, d.perPixel);
    }
    // (Every curve of the panel within the components' own differences.)
    for (const auto& [name, values] : d.of)
        for (double v : values) EXPECT_LE(std::fabs(v), 0.5 + d.perPixel) << name;
}

// Every count of samples on the charts and the page counts an SCI+SCE
// reading once: an SCI+SCE lot of 21 and an SCI lot of 21 are each a band
// of 21 samples, with a mean of 21 of each component, in measure --plot,
// velto plot and the report's spectra; the page's title and summary say
// 21 samples (of 42 readings); two such files in one velto plot are 42.
TEST(ToolPlotComponents, EveryCountOfSamplesCountsAnSciSceReadingOnce) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    const struct {
        const char* specular;
        std::vector<std::string> means;  // the charts' means, after the band
        const char* summary;             // the page's summary, its beginning
    } lots[] = {
        {"sci+sce", {"mean of 21 samples, SCI", "mean of 21 samples, SCE"}, "21 samples, each as SCI and SCE: 42 readings;"},
        {"sci", {"mean of 21 samples"}, "21 samples;"},
    };
    auto legend = [](const std::string& svg) {
        const std::size_t at = svg.find("<g class=\"legend\">");
        EXPECT_NE(at, std::string::npos);
        return at == std::string::npos ? std::vector<std::string>() : All(svg.substr(at), "<text[^>]*>([^<]*)</text>");
    };
    auto head = [](std::vector<std::string> entries, std::size_t n) {
        entries.resize(std::min(entries.size(), n));
        return entries;
    };
    for (const auto& l : lots) {
        SCOPED_TRACE(l.specular);
        const std::string standard = dir.File(std::string("std-") + l.specular + ".cgats");
        const std::string lot = dir.File(std::string("lot-") + l.specular + ".cgats");
        const std::string svg = dir.File(std::string("m-") + l.specular + ".svg"), page = dir.File(std::string("r-") + l.specular + ".html");
        ASSERT_EQ(RunVelto({"--state", state, "measure", "Rilko_1", "--calibrate", "--specular", l.specular, "--name", "std",
                            "-o", standard})
                      .status,
                  0);
        ASSERT_LE(RunVelto({"--state", state, "--variation", "measure", "Rilko_1", "--specular", l.specular, "-n", "21",
                            "--name", "s", "--reference", standard, "--plot", svg, "--report", page, "-o", lot})
                      .status,
                  1);
        const std::string plotted = dir.File(std::string("p-") + l.specular + ".svg");
        ASSERT_EQ(RunVelto({"plot", lot, "-o", plotted}).status, 0);
        std::vector<std::string> band = {"range of 21 samples"};
        band.insert(band.end(), l.means.begin(), l.means.end());
        // (measure --plot against its standard: the standard's entries
        // first.)
        const std::vector<std::string> measured = legend(ReadFile(svg));
        const std::size_t standards = l.means.size();
        ASSERT_GT(measured.size(), standards);
        EXPECT_EQ(head(std::vector<std::string>(measured.begin() + static_cast<std::ptrdiff_t>(standards), measured.end()),
                       band.size()),
                  band);
        EXPECT_EQ(head(legend(ReadFile(plotted)), band.size()), band);
        // The page: its title, its summary, each component's spectra.
        const std::string html = ReadFile(page);
        EXPECT_TRUE(Contains(html, "<title>QC report: 21 samples against std</title>")) << html.substr(0, 400);
        const std::vector<std::string> summary = Between(html, "<p class=\"summary\">", "</p>");
        ASSERT_EQ(summary.size(), 1u);
        EXPECT_EQ(summary[0].rfind(l.summary, 0), 0u) << summary[0];
        for (const std::string& component : l.means.size() > 1 ? std::vector<std::string>{"SCI", "SCE"}
                                                                 : std::vector<std::string>{""}) {
            SCOPED_TRACE(component);
            const std::size_t at = html.find(component.empty() ? "<h2>Spectra</h2>" : "<h2>Spectra, " + component + "</h2>");
            ASSERT_NE(at, std::string::npos);
            const std::vector<std::string> entries = legend(html.substr(at, html.find("</svg>", at) - at));
            ASSERT_GT(entries.size(), 1u);
            EXPECT_EQ(std::vector<std::string>(entries.begin() + 1, entries.begin() + std::min<std::ptrdiff_t>(3, static_cast<std::ptrdiff_t>(entries.size()))),
                      (std::vector<std::string>{"range of 21 samples", "mean of 21 samples"}));
        }
        // Two files of 21 samples: 42, each file's samples apart.
        const std::string again = dir.File(std::string("again-") + l.specular + ".cgats");
        WriteFile(again, ReadFile(lot));
        const std::string both = dir.File(std::string("both-") + l.specular + ".svg");
        ASSERT_EQ(RunVelto({"plot", lot, again, "-o", both}).status, 0);
        EXPECT_EQ(head(legend(ReadFile(both)), 1), (std::vector<std::string>{"range of 42 samples"}));
    }
}

// The SIMULATED banner of a chart: of simulated samples without a
// standard nothing of one; with a simulated standard (its file says so)
// that it is simulated, as the same run's page says; with a measured one
// that it was measured.
TEST(ToolPlotComponents, TheBannerSaysOfTheStandardWhatItsFileSays) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    auto banner = [](const std::string& file) {
        const std::vector<std::string> lines = All(ReadFile(file), "class=\"simulated\"[^>]*>([^<]*)<");
        std::string text;
        for (const std::string& l : lines) text += (text.empty() ? "" : " ") + Unescaped(l);
        return text;
    };
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "-n", "2", "--plot", dir.File("alone.svg"),
                        "-o", dir.File("lot.cgats")})
                  .status,
              0);
    ASSERT_EQ(RunVelto({"plot", dir.File("lot.cgats"), "-o", dir.File("plot.svg")}).status, 0);
    for (const char* chart : {"alone.svg", "plot.svg"}) {
        SCOPED_TRACE(chart);
        const std::string b = banner(dir.File(chart));
        EXPECT_NE(b.find("SIMULATED READINGS"), std::string::npos) << b;
        EXPECT_EQ(b.find("standard"), std::string::npos) << b;
    }
    // A simulated standard: the chart says what the page of the same run
    // says.
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--name", "std", "-o", dir.File("std.cgats")}).status, 0);
    ASSERT_TRUE(Contains(ReadFile(dir.File("std.cgats")), "SIMULATED\t\"YES\""));
    ASSERT_LE(RunVelto({"--state", state, "measure", "Halvo_1", "-n", "2", "--reference", dir.File("std.cgats"), "--plot",
                        dir.File("both.svg"), "--report", dir.File("both.html")})
                  .status,
              1);
    const std::string both = banner(dir.File("both.svg"));
    EXPECT_NE(both.find("the samples' readings and the standard's come from velto's simulator"), std::string::npos) << both;
    EXPECT_EQ(both.find("were measured"), std::string::npos) << both;
    EXPECT_EQ(both, banner(dir.File("both.html")));
    ASSERT_EQ(RunVelto({"plot", dir.File("lot.cgats"), "--reference", dir.File("std.cgats"), "-o", dir.File("ref.svg")}).status,
              0);
    EXPECT_EQ(banner(dir.File("ref.svg")), both);
    // A measured standard (its file says nothing of the simulator).
    std::string measured = ReadFile(dir.File("std.cgats"));
    measured = std::regex_replace(measured, std::regex("KEYWORD\t\"SIMULATED\"\n"), "");
    measured = std::regex_replace(measured, std::regex("SIMULATED\t\"YES\"\n"), "");
    ASSERT_FALSE(Contains(measured, "SIMULATED")) << measured.substr(0, 800);
    WriteFile(dir.File("measured.cgats"), measured);
    for (const std::vector<std::string>& run :
         {std::vector<std::string>{"plot", dir.File("lot.cgats"), "--reference", dir.File("measured.cgats"), "-o",
                                   dir.File("m1.svg")},
          {"--state", state, "measure", "Halvo_1", "-n", "2", "--reference", dir.File("measured.cgats"), "--plot",
           dir.File("m2.svg")}}) {
        ASSERT_LE(RunVelto(run).status, 1);
        const std::string b = banner(run[run.size() - 1]);
        EXPECT_NE(b.find("SIMULATED READINGS: the samples' readings come from velto's simulator"), std::string::npos) << b;
        EXPECT_NE(b.find("the standard's were measured"), std::string::npos) << b;
    }
}

}  // namespace plot_components_test
