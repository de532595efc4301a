// The QC report as a manager signs it: no verdict drawn where none was
// made, one observer and illuminant in every caption, a standard of one
// spectrum serving SCE readings said on the page, names told apart (their
// direction isolated, their ends kept), numbers by their own marks or in a
// printed key, each component's statistics on their own, over-limit
// comparisons whole, simulated readings and a standard measured under
// other conditions flagged, and the standard's block, result and
// signature lines.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "Html.h"
#include "ReadingWriter.h"
#include "support/TestHelpers.h"
#include "tool/ReportFixtures.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

// (A namespace of its own: the tool's tests build as one unit.)
namespace report_signing {

using namespace velto::tool_test;
using velto::cli::Check;
using velto::cli::QcReport;
using velto::cli::Reading;

// The text of the chart of class cls (its first).
std::string Chart(const std::string& page, const std::string& cls) {
    const std::size_t at = page.find("class=\"" + cls + "\"");
    if (at == std::string::npos) return {};
    return page.substr(at, page.find("</svg>", at) - at);
}

// Without a tolerance no mark reads as a verdict (no green circle, no
// cross), and the captions say that no sample is judged.
TEST(ToolReportSigning, NoToleranceDrawsNeutralMarksAndSaysSo) {
    const std::vector<Reading> samples = Named({"a", "b", "c"});
    const std::vector<Check> checks = {CheckOf(0.4, 0.1, 0.2, 0.1, std::nullopt), CheckOf(4.23, 0.1, 3, -2, std::nullopt),
                                       CheckOf(1.1, 0.1, -0.5, 0.7, std::nullopt)};
    const std::string page = velto::cli::HtmlReport(ReportOf(samples, samples.front(), checks, std::nullopt));
    for (const char* cls : {"ab", "lightness"}) {
        SCOPED_TRACE(cls);
        const std::string chart = Chart(page, cls);
        EXPECT_EQ(chart.find("stroke=\"#060\""), std::string::npos) << "a passing circle";
        EXPECT_EQ(chart.find("class=\"fail"), std::string::npos) << "a failing mark";
        std::size_t neutral = 0;
        for (std::size_t p = chart.find("class=\"sample unjudged\""); p != std::string::npos;
             p = chart.find("class=\"sample unjudged\"", p + 1))
            ++neutral;
        EXPECT_EQ(neutral, 3u);
    }
    EXPECT_EQ(page.find("A circle passes"), std::string::npos);
    EXPECT_NE(page.find("No tolerance is set: each grey dot is a sample, judged neither PASS nor FAIL"), std::string::npos);
    EXPECT_NE(page.find("Result: no verdict."), std::string::npos);
    // With a tolerance the marks are verdicts again.
    const std::vector<Check> judged = {CheckOf(0.4, 0.1, 0.2, 0.1, 1.0), CheckOf(4.23, 0.1, 3, -2, 1.0)};
    const std::string withLimit = velto::cli::HtmlReport(ReportOf({samples[0], samples[1]}, samples.front(), judged, 1.0));
    EXPECT_NE(withLimit.find("A circle passes, a cross fails"), std::string::npos);
    EXPECT_EQ(withLimit.find("unjudged"), std::string::npos);
    EXPECT_NE(withLimit.find("Result: FAIL. 1 of 2 readings is out of tolerance."), std::string::npos);
    // The result's words agree with its counts: the verb with the failing
    // readings' ("1 of 2000 readings is"), the noun with all of them.
    const struct {
        std::vector<double> totals;
        const char* result;
    } counts[] = {
        {{4.23}, "Result: FAIL. 1 of 1 reading is out of tolerance."},
        {{4.23, 4.23}, "Result: FAIL. 2 of 2 readings are out of tolerance."},
        {{0.4, 4.23, 0.4}, "Result: FAIL. 1 of 3 readings is out of tolerance."},
        {{0.4}, "Result: PASS. All 1 reading is within tolerance."},
        {{0.4, 0.4}, "Result: PASS. All 2 readings are within tolerance."},
    };
    for (const auto& c : counts) {
        SCOPED_TRACE(c.result);
        const std::vector<Reading> lot = Named(std::vector<std::string>(c.totals.size(), "s"));
        std::vector<Check> of;
        for (double total : c.totals) of.push_back(CheckOf(total, 0.1, 0.1, 0.1, 1.0));
        const std::string result = velto::cli::HtmlReport(ReportOf(lot, lot.front(), of, 1.0));
        EXPECT_NE(result.find(c.result), std::string::npos) << result.substr(result.find("Result:"), 80);
    }
}

// Names of either direction, joined in the summary and "largest", each
// isolated: the second name's words stay after the first name's.
TEST(ToolReportSigning, RightToLeftNamesAreIsolatedWhereverTheyAreJoined) {
    const std::string arabic = "\xD8\xB9\xD9\x8A\xD9\x86\xD8\xA9 \xD8\xA3", hebrew = "\xD7\x93\xD7\x95\xD7\x92\xD7\x9E\xD7\x94 \xD7\x91";
    const std::vector<Reading> samples = Named({arabic, hebrew, "Lot 9"});
    const std::vector<Check> checks = {CheckOf(2.5, 0.1, 1, 1, 1.0), CheckOf(3.5, 0.1, 1, 1, 1.0), CheckOf(0.5, 0.1, 0.1, 0.1, 1.0)};
    const std::string page = velto::cli::HtmlReport(ReportOf(samples, samples.back(), checks, 1.0));
    EXPECT_NE(page.find("largest 3.5000 in row 2 (<bdi>" + hebrew + "</bdi>)"), std::string::npos);
    EXPECT_NE(page.find("Failing: 1 (<bdi>" + arabic + "</bdi>); 2 (<bdi>" + hebrew + "</bdi>).</p>"), std::string::npos);
    // The running header isolates the standard's name, whatever it holds.
    QcReport r = ReportOf(samples, samples.back(), checks, 1.0);
    r.standard = hebrew;
    r.date = "2026-12-31 10:00 UTC";
    const std::string headed = velto::cli::HtmlReport(r);
    EXPECT_NE(headed.find("standard \xE2\x81\xA8" + hebrew + "\xE2\x81\xA9 \xC2\xB7 2026-12-31"), std::string::npos);
}

// Two long names that differ only at their ends: the table and the
// spectra's legend keep the ends apart, each legend entry led by its
// sample number.
TEST(ToolReportSigning, LongNamesKeepTheEndsThatTellThemApart) {
    const std::string head = "Autumn collection, dyed wool, supplier Norrmark, batch 2026-11-30, shade deep teal, ";
    const std::vector<Reading> samples = Named({head + "panel 3 of 12", head + "panel 4 of 12"});
    const std::vector<Check> checks = {CheckOf(0.5, 0.1, 0.1, 0.1, 1.0), CheckOf(0.6, 0.1, 0.1, 0.2, 1.0)};
    const std::string page = velto::cli::HtmlReport(ReportOf(samples, samples.front(), checks, 1.0));
    const std::regex cell("<td class=\"name\"[^>]*>([^<]*)</td>");
    std::vector<std::string> cells;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), cell); it != std::sregex_iterator(); ++it)
        cells.push_back((*it)[1]);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_NE(cells[0], cells[1]);
    EXPECT_NE(cells[0].find("panel 3 of 12"), std::string::npos) << cells[0];
    EXPECT_NE(cells[1].find("panel 4 of 12"), std::string::npos) << cells[1];
    // The legend: the entries of the two samples (after the standard's).
    const std::size_t legend = page.find("<g class=\"legend\">");
    ASSERT_NE(legend, std::string::npos);
    const std::string g = page.substr(legend, page.find("</g>", legend) - legend);
    const std::regex text("<text[^>]*>([^<]*)</text>");
    std::vector<std::string> lines;
    for (auto it = std::sregex_iterator(g.begin(), g.end(), text); it != std::sregex_iterator(); ++it) lines.push_back((*it)[1]);
    std::string first, second;
    for (const std::string& l : lines) {
        if (l.rfind("1 ", 0) == 0) first = l;
        if (l.rfind("2 ", 0) == 0) second = l;
    }
    ASSERT_FALSE(first.empty()) << "no entry led by sample number 1";
    ASSERT_FALSE(second.empty()) << "no entry led by sample number 2";
    // (An entry's last line ends with the name's end.)
    auto lastLineOf = [&](const std::string& start) {
        const auto it = std::find(lines.begin(), lines.end(), start);
        return it + 1 == lines.end() ? *it : *(it + 1);
    };
    EXPECT_NE(lastLineOf(first), lastLineOf(second));
    EXPECT_NE(lastLineOf(first).find("3 of 12"), std::string::npos) << lastLineOf(first);
    EXPECT_NE(lastLineOf(second).find("4 of 12"), std::string::npos) << lastLineOf(second);
}

// The marks and numbers of a chart: each number's box (as the chart sets
// it, 6.4 units a digit) and each mark's centre by its sample.
struct Placed {
    std::vector<std::pair<std::string, std::array<double, 4>>> numbers;  // text, x0 y0 x1 y1
    std::vector<std::pair<std::string, std::array<double, 2>>> marks;    // sample, centre
};

Placed PlacedIn(const std::string& chart) {
    Placed p;
    const std::regex label("<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" text-anchor=\"(start|middle|end)\" class=\"label\"[^>]*>([^<]*)</text>");
    for (auto it = std::sregex_iterator(chart.begin(), chart.end(), label); it != std::sregex_iterator(); ++it) {
        const double x = std::stod((*it)[1]), y = std::stod((*it)[2]);
        const double w = 6.4 * static_cast<double>((*it)[4].length());
        const std::string anchor = (*it)[3];
        const double x0 = anchor == "start" ? x : anchor == "end" ? x - w : x - w / 2;
        p.numbers.push_back({(*it)[4], {x0, y - 9, x0 + w, y + 2}});
    }
    const std::regex circle("<circle data-sample=\"([0-9]+)\"[^>]* cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\"");
    for (auto it = std::sregex_iterator(chart.begin(), chart.end(), circle); it != std::sregex_iterator(); ++it)
        p.marks.push_back({(*it)[1], {std::stod((*it)[2]), std::stod((*it)[3])}});
    return p;
}

double Distance(const std::array<double, 4>& box, const std::array<double, 2>& point) {
    const double dx = std::max({box[0] - point[0], 0.0, point[0] - box[2]});
    const double dy = std::max({box[1] - point[1], 0.0, point[1] - box[3]});
    return std::hypot(dx, dy);
}

// A sample's number lies nearer its own mark than any other (sample 2's
// mark sits just right of where sample 1's number went first); where marks
// crowd, the numbers left out are listed in the caption with where each
// mark lies, a key that prints.
TEST(ToolReportSigning, ANumberLiesByItsOwnMarkOrInAPrintedKey) {
    // (The a*b* chart spans -10 to 10 over 268 units: 13.4 units a unit of
    // da*; sample 2 at 18 units right of sample 1 and 9 above it.)
    const std::vector<Reading> samples = Named({"near", "neighbour", "far"});
    const std::vector<Check> checks = {CheckOf(0.5, 0.1, 0, 0, 2.0), CheckOf(0.5, 0.1, 18 / 13.4, 9 / 13.4, 2.0),
                                       CheckOf(0.5, 0.1, 8, -8, 2.0)};
    const std::string page = velto::cli::HtmlReport(ReportOf(samples, samples.front(), checks, 2.0));
    const Placed placed = PlacedIn(Chart(page, "ab"));
    ASSERT_EQ(placed.marks.size(), 3u);
    ASSERT_FALSE(placed.numbers.empty());
    for (const auto& [number, box] : placed.numbers) {
        SCOPED_TRACE("number " + number);
        double own = -1, nearestOther = 1e9;
        for (const auto& [sample, centre] : placed.marks)
            (sample == number ? own : nearestOther) = sample == number ? Distance(box, centre) : std::min(nearestOther, Distance(box, centre));
        ASSERT_GE(own, 0);
        EXPECT_LT(own, nearestOther);
    }
    // Thirty marks in a crowd: every sample numbered on the chart or in the
    // caption's key.
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) names.push_back("s" + std::to_string(i + 1));
    const std::vector<Reading> crowd = Named(names);
    std::vector<Check> crowded;
    for (int i = 0; i < 30; ++i) crowded.push_back(CheckOf(0.5, 0.1, 0.05 * std::cos(i), 0.05 * std::sin(i), 2.0));
    const std::string full = velto::cli::HtmlReport(ReportOf(crowd, crowd.front(), crowded, 2.0));
    const std::string chart = Chart(full, "ab");
    const std::size_t caption = full.find("<figcaption>a*b*");
    const std::string text = full.substr(caption, full.find("</figcaption>", caption) - caption);
    ASSERT_NE(text.find("Not numbered where marks crowd"), std::string::npos) << text;
    EXPECT_EQ(text.find("tooltip"), std::string::npos) << "a key that does not print";
    const Placed onChart = PlacedIn(chart);
    for (int i = 1; i <= 30; ++i) {
        const std::string n = std::to_string(i);
        const bool numbered = std::any_of(onChart.numbers.begin(), onChart.numbers.end(), [&](const auto& p) { return p.first == n; });
        const bool keyed = std::regex_search(text, std::regex("[:;] " + n + " \\(-?[0-9]+\\.[0-9]+, -?[0-9]+\\.[0-9]+\\)"));
        EXPECT_TRUE(numbered != keyed) << "sample " << n << (numbered ? " numbered twice" : " named nowhere");
    }
}

// SCI+SCE readings: the summary's mean and largest difference of each
// component on their own, not over both.
TEST(ToolReportSigning, SciSceStatisticsArePerComponent) {
    std::vector<Reading> samples = Named({"r1", "r1", "r2", "r2"});
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i].sample = static_cast<int>(i / 2 + 1);
        samples[i].component = i % 2 ? "SCE" : "SCI";
    }
    const std::vector<Check> checks = {CheckOf(0.50, 0.1, 0.1, 0.1, 1.0), CheckOf(0.46, 0.1, 0.1, 0.1, 1.0),
                                       CheckOf(0.56, 0.1, 0.1, 0.1, 1.0), CheckOf(0.50, 0.1, 0.1, 0.1, 1.0)};
    const std::string page = velto::cli::HtmlReport(ReportOf(samples, samples.front(), checks, 1.0));
    EXPECT_NE(page.find("2 samples, each as SCI and SCE: 4 readings: 4 PASS, 0 FAIL; SCI: dE00 mean 0.5300, largest "
                        "0.5600 in row 2 (<bdi>r2</bdi> SCI); SCE: dE00 mean 0.4800, largest 0.5000 in row 2 (<bdi>r2</bdi> SCE)."),
              std::string::npos)
        << page.substr(page.find("<p class=\"summary\">"), 300);
    EXPECT_EQ(page.find("mean 0.5050"), std::string::npos) << "a mean over both components";
}

// A FAIL's comparisons each stay on one line ("dE94 1.95 > 1.50" never
// broken at its ">"), and an FMC-2 chart says that a passing sample can
// lie just outside its line.
TEST(ToolReportSigning, OverLimitTextStaysWholeAndFmc2SaysWhereItsLineLies) {
    const std::vector<Reading> samples = Named({"a"});
    std::vector<Check> checks = {CheckOf(1.95, 0.1, 1, 1, 1.5)};
    checks[0].over = "lightness 0.44 > 0.40; dE94 1.95 > 1.50";
    QcReport r = ReportOf(samples, samples.front(), checks, 1.5);
    const std::string page = velto::cli::HtmlReport(r);
    EXPECT_NE(page.find("FAIL: <span class=\"over\">lightness 0.44 &gt; 0.40</span>; <span class=\"over\">dE94 1.95 &gt; "
                        "1.50</span>"),
              std::string::npos);
    EXPECT_NE(page.find(".over { font-weight: normal; white-space: nowrap; }"), std::string::npos);
    velto::cli::DifferenceSetup setup;
    setup.equation = velto::Equation::fmc2;
    setup.tolerances.total = 1.5;
    r.opponentTerms = true;
    r.equation = "FMC2";
    r.shapes.emplace("", *velto::cli::ShapeOf(samples.front(), setup));
    EXPECT_NE(velto::cli::HtmlReport(r).find("a passing sample of another \xCE\x94L* can lie just outside the line"),
              std::string::npos);
}

// compare under another illuminant and observer than the lot's file
// names: the header and every caption state the comparison's, the
// standard's block where and under what it was measured, and the page
// ends with the signature lines, after the spectra.
TEST(ToolReportSigning, OneConditionInEveryCaptionAndTheSignersBlock) {
    velto::test::TempDir dir;
    MeasureBoth(dir, "Halvo_1", 3, {}, {"--illuminant", "D50", "--observer", "2"});
    const Outcome c = RunVelto({"compare", dir.File("std.cgats"), dir.File("lot.cgats"), "--illuminant", "A", "--observer",
                                "10", "--tolerance", "50", "--report", dir.File("r.html")});
    ASSERT_EQ(c.status, 0) << c.err;
    const std::string page = ReadFile(dir.File("r.html"));
    EXPECT_NE(page.find("<th>Observer and illuminant</th><td>A, 10-degree observer</td>"), std::string::npos);
    const std::size_t spectra = page.find("<section class=\"spectra\">");
    ASSERT_NE(spectra, std::string::npos);
    const std::string section = page.substr(spectra);
    EXPECT_NE(section.find(">A, 10-degree observer"), std::string::npos);
    EXPECT_EQ(section.find("D50"), std::string::npos) << "the samples file's illuminant in a caption";
    EXPECT_EQ(section.find("2-degree"), std::string::npos);
    // The standard's block, the result, when velto wrote the page and which
    // velto, the lines to sign.
    EXPECT_NE(page.find("<h2>Standard</h2>"), std::string::npos);
    EXPECT_NE(page.find("<th>File</th><td>" + dir.File("std.cgats") + "</td>"), std::string::npos);
    EXPECT_NE(page.find("Result: PASS. All 3 readings are within tolerance."), std::string::npos);
    EXPECT_TRUE(std::regex_search(page, std::regex("<p class=\"written\">Written 20[0-9-]+ [0-9:]+ UTC by velto [0-9]+\\.[0-9]+\\.[0-9]+</p>")));
    EXPECT_NE(page.find("<td>Checked by</td><td class=\"line\"></td><td>Date</td>"), std::string::npos);
    EXPECT_NE(page.find("<td>Approved by</td><td class=\"line\"></td><td>Date</td>"), std::string::npos);
    EXPECT_GT(page.find("Approved by"), page.rfind("<section class=\"spectra\">"));
}

// Rilko_1's SCI+SCE lot against a standard of one SCI spectrum: the page
// says that the SCE readings are compared with it, gives its L*a*b* once
// (no "SCE" standard), and the SCE legend names it whole.
TEST(ToolReportSigning, AOneSpectrumStandardServingSceIsSaidOnThePage) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Rilko_1", "--calibrate", "--specular", "sci", "--name",
                        "STD Rilko SCI", "-o", dir.File("std.cgats")})
                  .status,
              0);
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Rilko_1", "--specular", "sci+sce", "-n", "2", "--name", "lot", "-o",
                        dir.File("lot.cgats")})
                  .status,
              0);
    const Outcome c = RunVelto({"compare", dir.File("std.cgats"), dir.File("lot.cgats"), "--cmc", "2:1", "--tolerance",
                                "1", "--report", dir.File("r.html")});
    ASSERT_LE(c.status, 1) << c.err;
    const std::string page = ReadFile(dir.File("r.html"));
    EXPECT_NE(page.find("<p class=\"warning\">Warning: the standard holds one spectrum (SCI): the samples&apos; SCE "
                        "readings are compared with it, not with an SCE standard"),
              std::string::npos);
    EXPECT_EQ(page.find("Standard&apos;s L*, a*, b* (SCE)"), std::string::npos);
    EXPECT_NE(page.find("<th>Standard&apos;s L*, a*, b* (its one spectrum, for SCI and SCE)</th>"), std::string::npos);
    const std::size_t sce = page.find("<h2>Spectra, SCE</h2>");
    ASSERT_NE(sce, std::string::npos);
    const std::size_t legend = page.find("<g class=\"legend\">", sce);
    const std::string g = page.substr(legend, page.find("</g>", legend) - legend);
    EXPECT_NE(g.find(">standard: STD Rilko SCI<"), std::string::npos) << g.substr(0, 600);
    EXPECT_EQ(g.find("STD Rilko SCI SCE"), std::string::npos);
    EXPECT_EQ(g.find("\xE2\x80\xA6"), std::string::npos) << "a name cut in the legend";
    // (The caption's lines, joined.)
    const std::string section = page.substr(sce, page.find("</section>", sce) - sce);
    const std::regex line("fill=\"#333\">([^<]*)</text>");
    std::string caption;
    for (auto it = std::sregex_iterator(section.begin(), section.end(), line); it != std::sregex_iterator(); ++it)
        caption += (caption.empty() ? "" : " ") + (*it)[1].str();
    EXPECT_NE(caption.find("the standard holds one spectrum: the SCI and SCE readings are both compared with it"),
              std::string::npos)
        << caption;
}

// Every file of a simulated reading carries the mark (CGATS, CSV, JSON
// Lines, CxF3), velto reads it back (a report of the file says
// SIMULATED), ArgyllCMS still reads the CGATS file, and a file of real
// readings (no mark) gives no such line.
TEST(ToolReportSigning, SimulatedReadingsAreMarkedInEveryFileAndReadBack) {
    velto::test::TempDir dir;
    MeasureBoth(dir, "Halvo_1", 2, {}, {});
    const std::string state = dir.File("state");
    const std::pair<const char*, const char*> formats[] = {{"lot.csv", ",simulated"},
                                                           {"lot.jsonl", "\"simulated\":true"},
                                                           {"lot.cxf", "<cc:Tag Name=\"simulated\" Value=\"yes\"/>"},
                                                           {"lot.cgats", "SIMULATED\t\"YES\""}};
    for (const auto& [file, mark] : formats) {
        SCOPED_TRACE(file);
        if (std::string(file) != "lot.cgats") {
            const Outcome m = RunVelto({"--state", state, "measure", "Halvo_1", "-n", "2", "-o", dir.File(file)});
            ASSERT_EQ(m.status, 0) << m.err;
        }
        EXPECT_NE(ReadFile(dir.File(file)).find(mark), std::string::npos) << ReadFile(dir.File(file)).substr(0, 800);
        const velto::cli::ReadingFile read = velto::cli::ReadReadingFile(dir.File(file));
        EXPECT_TRUE(read.series.simulated);
        const std::string html = dir.File(std::string(file) + ".html");
        const Outcome c = RunVelto({"compare", dir.File("std.cgats"), dir.File(file), "--report", html});
        ASSERT_EQ(c.status, 0) << c.err;
        const std::string page = ReadFile(html);
        EXPECT_NE(page.find("<p class=\"simulated\">SIMULATED READINGS"), std::string::npos);
        EXPECT_NE(page.find("@top-left { content: \"QC report \xC2\xB7 SIMULATED READINGS"), std::string::npos);
    }
    if (!OnPath("txt2ti3").empty()) {
        const Outcome convert = RunProgram(OnPath("txt2ti3"), {dir.File("lot.cgats"), dir.File("argyll")});
        EXPECT_EQ(convert.status, 0) << convert.out << convert.err;
    }
    // A file without the mark: no line says the readings are simulated.
    std::string head = "sample,name";
    std::string row = "1,real";
    for (int i = 0; i < 31; ++i) {
        head += "," + std::to_string(400 + 10 * i);
        row += ",40";
    }
    WriteFile(dir.File("real.csv"), head + "\n" + row + "\n");
    WriteFile(dir.File("realstd.csv"), head + "\n" + row + "\n");
    ASSERT_EQ(RunVelto({"compare", dir.File("realstd.csv"), dir.File("real.csv"), "--report", dir.File("real.html")}).status, 0);
    EXPECT_EQ(ReadFile(dir.File("real.html")).find("SIMULATED"), std::string::npos);
    EXPECT_FALSE(velto::cli::ReadReadingFile(dir.File("real.csv")).series.simulated);
}

// A standard at UV full against a lot at UV cut: compare says so on
// standard error and the report in a warning line, beside the standard's
// own conditions; measure --reference says so too, of a file and of a
// stored target (an SCE lot against an SCI target); a lot of the same UV
// setting gives no such word.
TEST(ToolReportSigning, AStandardOfAnotherUvSettingIsFlagged) {
    velto::test::TempDir dir;
    MeasureBoth(dir, "Nerro_3", 2, {"--uv", "full"}, {"--uv", "cut"});
    const Outcome c = RunVelto({"compare", dir.File("std.cgats"), dir.File("lot.cgats"), "--equation", "dE94", "--report",
                                dir.File("r.html")});
    ASSERT_EQ(c.status, 0) << c.err;
    const std::string said = "was measured under other conditions than the samples (UV setting: the standard full, the samples cut)";
    EXPECT_NE(c.err.find("velto: note: " + dir.File("std.cgats") + " " + said), std::string::npos) << c.err;
    const std::string page = ReadFile(dir.File("r.html"));
    EXPECT_NE(page.find("<p class=\"warning\">Warning: the standard was measured under other conditions than the samples "
                        "(UV setting: the standard full, the samples cut)"),
              std::string::npos);
    EXPECT_NE(page.find("uv full"), std::string::npos) << "the standard's own conditions";
    EXPECT_NE(page.find("uv cut"), std::string::npos) << "the samples' conditions";
    // measure --reference the file, and a stored target.
    const std::string state = dir.File("state");
    const Outcome m = RunVelto({"--state", state, "measure", "Nerro_3", "--uv", "cut", "--reference", dir.File("std.cgats"),
                                "--report", dir.File("m.html")});
    ASSERT_EQ(m.status, 0) << m.err;
    EXPECT_NE(m.err.find("velto: note: " + dir.File("std.cgats") + " " + said), std::string::npos) << m.err;
    EXPECT_NE(ReadFile(dir.File("m.html")).find("<p class=\"warning\">Warning: the standard was measured under other"),
              std::string::npos);
    // A stored target holds the SCI component: an SCE lot against it.
    ASSERT_EQ(RunVelto({"--state", state, "target", "Nerro_3", "save", "3", dir.File("std.cgats")}).status, 0);
    const Outcome t = RunVelto({"--state", state, "measure", "Nerro_3", "--specular", "sce", "--reference", "target:3",
                                "--report", dir.File("t.html")});
    ASSERT_EQ(t.status, 0) << t.err;
    // (The lot's UV setting is the instrument's last, cut: the target's,
    // full, is said too, each in a note of its own as the page gives each
    // a warning of its own.)
    EXPECT_NE(t.err.find("velto: note: target:3 was measured under other conditions than the samples (specular "
                         "component: the standard SCI, the samples SCE): their differences include what the conditions "
                         "change\nvelto: note: target:3 was measured under other conditions than the samples (UV setting: "
                         "the standard full, the samples cut)"),
              std::string::npos)
        << t.err;
    EXPECT_NE(ReadFile(dir.File("t.html")).find("(specular component: the standard SCI, the samples SCE)"), std::string::npos);
    EXPECT_NE(ReadFile(dir.File("t.html")).find("(UV setting: the standard full, the samples cut)"), std::string::npos);
    // The same UV setting: nothing said.
    // (The instrument keeps its last setting: SCI again.)
    const Outcome same = RunVelto({"--state", state, "measure", "Nerro_3", "--uv", "full", "--specular", "sci", "--reference",
                                   dir.File("std.cgats"), "--report", dir.File("s.html")});
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.err.find("other conditions"), std::string::npos) << same.err;
    EXPECT_EQ(ReadFile(dir.File("s.html")).find("class=\"warning\""), std::string::npos);
}

}  // namespace report_signing
