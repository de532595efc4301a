// The QC report: a self-contained HTML5 page with the header, a row a
// sample (values, differences, verdict in words, swatches), the summary,
// the a*b* and L* plots and the spectra; checked by html5lib and, where
// Chromium is installed, opened, screenshot and printed to PDF on A4 and
// Letter by it (report_check.py beside this file).
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Html.h"
#include "Numbers.h"
#include "ReadingWriter.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;
using velto::cli::Reading;

// What report_check.py says of a page: its exit status and its line.
Outcome CheckPage(const velto::test::TempDir& dir, const std::string& page) {
    const std::string python = PythonWithHtml5lib();
    if (python.empty()) return Outcome{77, "", "no Python with html5lib (Debian: python3-html5lib)"};
    return RunProgram(python, {std::string(VELTO_SOURCE_DIR) + "/tests/tool/report_check.py", page, dir.path()});
}

std::vector<Reading> Samples() {
    std::vector<Reading> rs(3);
    const char* names[] = {"Lot <7> & \"A\"", "Lot 8", "Lot 9"};
    for (std::size_t i = 0; i < rs.size(); ++i) {
        rs[i].sample = static_cast<int>(i + 1);
        rs[i].name = names[i];
        rs[i].spectrum.start = 400;
        for (int k = 0; k < 31; ++k) rs[i].spectrum.values.push_back(20 + 1.5 * k + 3.0 * static_cast<double>(i));
        rs[i].lab = {60.0 + static_cast<double>(i), 10.5, -20.25};
    }
    return rs;
}

// Three samples against one standard, the second out of tolerance.
std::vector<velto::cli::Check> Checks() {
    std::vector<velto::cli::Check> checks(3);
    const double totals[] = {0.4, 2.75, 1.1};
    for (std::size_t i = 0; i < checks.size(); ++i) {
        checks[i].total = totals[i];
        checks[i].cielab = {0.1 * static_cast<double>(i), -0.5, 0.75, 0.25, -0.125};
        checks[i].terms = {{"dL/SL", 0.1}, {"dC/SC", 0.2}, {"dH/SH", 0.3}};
        checks[i].pass = totals[i] <= 1.5;
    }
    return checks;
}

velto::cli::QcReport MakeReport(const std::vector<Reading>& samples, const Reading& standard,
                                const std::vector<velto::cli::Check>& checks) {
    velto::cli::QcReport r;
    r.title = "QC report: Lot 7 to 9";
    r.header = {{"Instrument", "Halvo_1"}, {"Serial number", "99999999"}, {"Operator", "A. Technician"},
                {"Equation", "dE00"}, {"Tolerance", "dE00 1.50"}};
    r.equation = "dE00";
    r.tolerances.total = 1.5;
    r.caption = "D65, 10-degree observer; 2026-12-31 10:00 UTC";
    for (std::size_t i = 0; i < samples.size(); ++i)
        r.rows.push_back({&samples[i], &standard, &checks[i], {30, 32, 40}, {95.047, 100, 108.883}});
    return r;
}

TEST(ToolReport, RowsValuesVerdictsAndSummary) {
    const std::vector<Reading> samples = Samples();
    Reading standard = samples.front();
    standard.name = "Standard 354";
    const std::vector<velto::cli::Check> checks = Checks();
    const std::string page = velto::cli::HtmlReport(MakeReport(samples, standard, checks));
    // Names escaped, verdicts in words, the row's values, the summary.
    EXPECT_NE(page.find("<td class=\"name\">Lot &lt;7&gt; &amp; &quot;A&quot;</td>"), std::string::npos);
    EXPECT_EQ(page.find("Lot <7>"), std::string::npos);
    EXPECT_NE(page.find("<tr class=\"fail\"><td class=\"n\">2</td><td class=\"name\">Lot 8</td>"), std::string::npos);
    // (Totals with the tolerance's decimals, at least four.)
    EXPECT_NE(page.find("<td class=\"n\">2.7500</td><td class=\"verdict\">FAIL</td>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"n\">0.4000</td><td class=\"verdict\">PASS</td>"), std::string::npos);
    EXPECT_NE(page.find("3 samples: 2 PASS, 1 FAIL; dE00 mean 1.4167, largest 2.7500 in row 2 (<bdi>Lot 8</bdi>). Failing: 2 (<bdi>Lot 8</bdi>)."),
              std::string::npos);
    EXPECT_NE(page.find("<td>A. Technician</td>"), std::string::npos);
    // The swatches: the standard's white and the sample's colour.
    EXPECT_NE(page.find("background:#ffffff"), std::string::npos);
    EXPECT_EQ(velto::cli::SrgbHex({95.047, 100, 108.883}), "#ffffff");
    EXPECT_EQ(velto::cli::SrgbHex({0, 0, 0}), "#000000");
    EXPECT_EQ(velto::cli::SrgbHex({41.24, 21.26, 1.93}), "#ff0000");
    // The plots: a*b* and L*, their tolerance shapes (none drawn without
    // one), then the spectra.
    EXPECT_NE(page.find("class=\"ab\""), std::string::npos);
    EXPECT_EQ(page.find("class=\"tolerance\""), std::string::npos);
    velto::cli::QcReport shaped = MakeReport(samples, standard, checks);
    velto::cli::DifferenceSetup setup;
    setup.tolerances.total = 1.5;
    shaped.shapes.emplace("", *velto::cli::ShapeOf(standard, setup));
    const std::string withShape = velto::cli::HtmlReport(shaped);
    EXPECT_NE(withShape.find("<path class=\"tolerance\" d=\"M"), std::string::npos);
    EXPECT_NE(withShape.find("<rect class=\"tolerance\""), std::string::npos);
    EXPECT_NE(page.find("class=\"lightness\""), std::string::npos);
    EXPECT_LT(page.find("class=\"lightness\""), page.find("<section class=\"spectra\">"));
    EXPECT_NE(page.find("standard: Standard 354"), std::string::npos);
}

TEST(ToolReport, AValidSelfContainedPageThatABrowserDrawsAndPrints) {
    const std::vector<Reading> samples = Samples();
    const std::vector<velto::cli::Check> checks = Checks();
    const std::string page = velto::cli::HtmlReport(MakeReport(samples, samples.front(), checks));
    velto::test::TempDir dir;
    WriteFile(dir.File("report.html"), page);
    const Outcome r = CheckPage(dir, dir.File("report.html"));
    if (r.status == 77) GTEST_SKIP() << r.err;
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    if (r.out.find("svg -") != std::string::npos) GTEST_SKIP() << "valid and self-contained; " << r.out;
    // Three charts; the spectra on a page of their own on both papers.
    EXPECT_EQ(r.out.substr(0, 6), "svg 3 ") << r.out;
    int a4 = 0, letter = 0;
    double smallest = 0;
    ASSERT_EQ(std::sscanf(r.out.c_str(), "svg %*d pages-a4 %d pages-letter %d smallest-pt %lf", &a4, &letter, &smallest), 3)
        << r.out;
    EXPECT_GE(a4, 2);
    EXPECT_GE(letter, 2);
    // No text, the charts' included, prints below 8 pt.
    EXPECT_GE(smallest, 8.0) << r.out;
}

// A page that is not valid HTML, or that fetches from elsewhere, is caught
// (the checker itself is checked).
TEST(ToolReport, TheCheckerRefusesBrokenOrFetchingPages) {
    velto::test::TempDir dir;
    const std::pair<const char*, const char*> pages[] = {
        {"unclosed.html", "<!DOCTYPE html><html><head><title>x</title></head><body><p><b>x</p></body></html>"},
        {"script.html", "<!DOCTYPE html><html><head><title>x</title><script src=\"http://127.0.0.1/x.js\"></script>"
                        "</head><body></body></html>"},
        {"font.html", "<!DOCTYPE html><html><head><title>x</title><style>@import url(x.css);</style></head><body></body></html>"},
    };
    for (const auto& [name, text] : pages) {
        WriteFile(dir.File(name), text);
        const Outcome r = CheckPage(dir, dir.File(name));
        if (r.status == 77) GTEST_SKIP() << r.err;
        EXPECT_EQ(r.status, 1) << name << ": " << r.out << r.err;
    }
}

// A standard (std.cgats, named std) and a lot of `count` readings
// (lot.cgats, named lot, lot-2, ...) of Halvo_1 in dir.
void MeasureStandardAndLot(const velto::test::TempDir& dir, int count) {
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "--name", "std", "-o", dir.File("std.cgats")})
                  .status,
              0);
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "-n", std::to_string(count), "--name", "lot", "-o",
                        dir.File("lot.cgats")})
                  .status,
              0);
}

// compare --report: the page holds compare's own rows (the same totals,
// differences and verdicts as its JSON), the header and the summary, and
// a browser draws and prints it.
TEST(ToolReport, CompareReportsItsRows) {
    velto::test::TempDir dir;
    MeasureStandardAndLot(dir, 6);
    const Outcome json = RunVelto({"compare", dir.File("std.cgats"), dir.File("lot.cgats"), "--tolerance", "20",
                                   "--format", "json", "-o", dir.File("c.json"), "--report", dir.File("r.html"),
                                   "--operator", "A. Technician"});
    ASSERT_EQ(json.status, 1) << json.err;  // rows out of tolerance
    const std::string page = ReadFile(dir.File("r.html"));
    const nlohmann::json rows = nlohmann::json::parse(ReadFile(dir.File("c.json")));
    ASSERT_EQ(rows.at("rows").size(), 6u);
    std::size_t failed = 0;
    for (const auto& row : rows.at("rows")) {
        const std::string name = row.at("name").get<std::string>();
        const std::size_t at = page.find("<td class=\"name\">" + name + "</td>");
        ASSERT_NE(at, std::string::npos) << name;
        const std::string tr = page.substr(at, page.find("</tr>", at) - at);
        std::string total;
        velto::cli::AppendFixed(total, row.at("total").get<double>(), 4);
        EXPECT_NE(tr.find("<td class=\"n\">" + total + "</td><td class=\"verdict\">" +
                          row.at("verdict").get<std::string>()),
                  std::string::npos)
            << tr;
        // A FAIL says which limit it is over, as the JSON does.
        if (row.at("verdict") == "FAIL") {
            EXPECT_EQ(row.at("over").get<std::string>().rfind("dE00 ", 0), 0u) << row;
            std::string over = row.at("over").get<std::string>();
            over.replace(over.find('>'), 1, "&gt;");
            EXPECT_NE(tr.find("<span class=\"over\">" + over + "</span>"), std::string::npos) << tr;
        }
        std::string dl;
        velto::cli::AppendFixed(dl, row.at("dL*").get<double>(), 4);
        EXPECT_NE(tr.find("<td class=\"n\">" + dl + "</td>"), std::string::npos) << tr;
        failed += row.at("verdict") == "FAIL";
    }
    EXPECT_NE(page.find(std::to_string(6 - failed) + " PASS, " + std::to_string(failed) + " FAIL"), std::string::npos);
    EXPECT_NE(page.find("<th>Operator</th><td>A. Technician</td>"), std::string::npos);
    EXPECT_NE(page.find("<th>Tolerances</th><td>dE00 &lt;= 20.0000</td>"), std::string::npos);

    const Outcome checked = CheckPage(dir, dir.File("r.html"));
    if (checked.status == 77) GTEST_SKIP() << checked.err;
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
}

// A report of some pages, printed by the browser on A4 and Letter: every
// page shows the running header (the standard and the date) and "page i of
// N", N the PDF's page count (read back from the PDF's text).
TEST(ToolReport, EveryPrintedPageShowsTheRunningHeaderAndItsNumber) {
    velto::test::TempDir dir;
    MeasureStandardAndLot(dir, 40);
    ASSERT_LE(RunVelto({"compare", dir.File("std.cgats"), dir.File("lot.cgats"), "--tolerance", "2", "--report",
                        dir.File("r.html")})
                  .status,
              1);
    const std::string page = ReadFile(dir.File("r.html"));
    const std::string open = "@top-left { content: \"";
    const std::size_t at = page.find(open);
    ASSERT_NE(at, std::string::npos);
    const std::string header = page.substr(at + open.size(), page.find('"', at + open.size()) - at - open.size());
    // (The lot is the simulator's: every page says so.)
    EXPECT_EQ(header.rfind("QC report \xC2\xB7 SIMULATED READINGS \xC2\xB7 standard \xE2\x81\xA8std\xE2\x81\xA9 \xC2\xB7 20", 0), 0u)
        << header;
    const std::string python = PythonWithHtml5lib();
    if (python.empty()) GTEST_SKIP() << "no Python with html5lib (Debian: python3-html5lib)";
    const Outcome r =
        RunProgram(python, {std::string(VELTO_SOURCE_DIR) + "/tests/tool/report_check.py", dir.File("r.html"), dir.path(), header});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    if (r.out.find("svg -") != std::string::npos) GTEST_SKIP() << "no browser: " << r.out;
    int a4 = 0, letter = 0, numberedA4 = 0, numberedLetter = 0;
    double smallest = 0;
    if (r.out.find("numbered-a4 -") != std::string::npos) GTEST_SKIP() << "no pdftotext (Debian: poppler-utils): " << r.out;
    ASSERT_EQ(std::sscanf(r.out.c_str(), "svg %*d pages-a4 %d pages-letter %d smallest-pt %lf numbered-a4 %d numbered-letter %d",
                          &a4, &letter, &smallest, &numberedA4, &numberedLetter),
              5)
        << r.out;
    // Forty rows, the plots and the spectra take more than two pages.
    EXPECT_GE(a4, 3) << r.out;
    EXPECT_GE(letter, 3) << r.out;
    EXPECT_EQ(numberedA4, a4) << r.out;
    EXPECT_EQ(numberedLetter, letter) << r.out;
    EXPECT_GE(smallest, 8.0) << r.out;
}

// measure --report: the readings of the series against --reference; it
// needs the reference, and an HTML file name.
TEST(ToolReport, MeasureReportsTheSeriesAgainstItsReference) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "--name", "std", "-o", dir.File("std.cgats")})
                  .status,
              0);
    const Outcome m = RunVelto({"--state", state, "measure", "Halvo_1", "-n", "3", "--reference", dir.File("std.cgats"),
                                "--report", dir.File("m.html")});
    ASSERT_EQ(m.status, 0) << m.err;
    const std::string page = ReadFile(dir.File("m.html"));
    EXPECT_NE(page.find("QC report: 3 samples against std"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"name\">sample-3</td>"), std::string::npos);
    EXPECT_NE(page.find("<th>Instrument</th><td>Halvo_1</td>"), std::string::npos);

    const Outcome alone = RunVelto({"--state", state, "measure", "Halvo_1", "--report", dir.File("n.html")});
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("--report requires --reference"), std::string::npos) << alone.err;
    const Outcome svg = RunVelto({"--state", state, "measure", "Halvo_1", "--reference", dir.File("std.cgats"), "--report",
                                  dir.File("n.svg")});
    EXPECT_EQ(svg.status, 2);
    EXPECT_NE(svg.err.find("the report is an HTML page (FILE.html)"), std::string::npos) << svg.err;
}

// The labels of the y axis of the chart of the given class (its tick
// labels are the texts anchored at their end, the marks' numbers have a
// class of their own).
std::vector<std::string> AxisLabels(const std::string& page, const std::string& cls, std::size_t nth = 0) {
    std::size_t at = 0;
    for (std::size_t i = 0; i <= nth; ++i) {
        at = page.find("class=\"" + cls + "\"", i ? at + 1 : 0);
        if (at == std::string::npos) return {};
    }
    const std::string svg = page.substr(at, page.find("</svg>", at) - at);
    static const std::regex label(R"re(text-anchor="end">([^<]*)</text>)re");
    std::vector<std::string> labels;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label); it != std::sregex_iterator(); ++it)
        labels.push_back((*it)[1]);
    return labels;
}

// Every step the tolerance charts choose, its labels equal to their lines:
// decimals enough for the step (2.5 reads 2.5 and 7.5, 0.25 reads 0.75).
TEST(ToolReport, TickLabelsReadTheirGridlines) {
    struct Case {
        double most;  // the largest difference drawn
        std::vector<std::string> labels;  // from the top of the axis down
    };
    const Case cases[] = {
        {0.3, {"0.6", "0.4", "0.2", "0.0", "-0.2", "-0.4", "-0.6"}},
        {0.8, {"1.00", "0.75", "0.50", "0.25", "0.00", "-0.25", "-0.50", "-0.75", "-1.00"}},
        {3, {"4", "3", "2", "1", "0", "-1", "-2", "-3", "-4"}},
        {7.2, {"10.0", "7.5", "5.0", "2.5", "0.0", "-2.5", "-5.0", "-7.5", "-10.0"}},
        {30, {"40", "30", "20", "10", "0", "-10", "-20", "-30", "-40"}},
        {80, {"100", "75", "50", "25", "0", "-25", "-50", "-75", "-100"}},
        {500, {"1000", "0", "-1000"}},
    };
    std::vector<Reading> samples = Samples();
    samples.resize(1);
    std::vector<velto::cli::Check> checks = Checks();
    checks.resize(1);
    for (const Case& c : cases) {
        checks[0].cielab = {c.most, c.most / 2, -c.most, 0, 0};
        const std::string page = velto::cli::HtmlReport(MakeReport(samples, samples.front(), checks));
        // (The charts write their ticks from the bottom up.)
        const std::vector<std::string> upwards(c.labels.rbegin(), c.labels.rend());
        EXPECT_EQ(AxisLabels(page, "ab"), upwards) << c.most;
        EXPECT_EQ(AxisLabels(page, "lightness"), upwards) << c.most;
    }
}

// The running header shows the standard's name as the rest of the page
// does: no code point HTML forbids (the page parses strictly), and a
// direction override isolated, so that it reverses nothing after it.
TEST(ToolReport, TheRunningHeaderIsAsSafeAsThePage) {
    const std::vector<Reading> samples = Samples();
    const std::vector<velto::cli::Check> checks = Checks();
    velto::cli::QcReport report = MakeReport(samples, samples.front(), checks);
    report.standard = "a\x7F" "b\xC2\x85" "c\xEF\xBF\xBE" "d\x01 \xE2\x80\xAE" "reversed";
    report.date = "2026-12-31 10:00 UTC";
    const std::string page = velto::cli::HtmlReport(report);
    const std::string r = "\xEF\xBF\xBD";
    EXPECT_NE(page.find("standard \xE2\x81\xA8" "a" + r + "b" + r + "c" + r + "d" + r + " \xE2\x80\xAE" "reversed\xE2\x81\xA9 \xC2\xB7 "
                        "2026-12-31 10:00 UTC\""),
              std::string::npos)
        << page.substr(page.find("@top-left"), 200);
    for (const char* forbidden : {"\x7F", "\xC2\x85", "\xEF\xBF\xBE", "\x01"}) EXPECT_EQ(page.find(forbidden), std::string::npos);
    velto::test::TempDir dir;
    WriteFile(dir.File("report.html"), page);
    const Outcome checked = CheckPage(dir, dir.File("report.html"));
    if (checked.status == 77) GTEST_SKIP() << checked.err;
    EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
}

// A standard and a lot of short names (and one long word), in CSV: the
// lot's samples near and far, so that every report has PASS and FAIL rows
// and differences of two digits before the point.
void WriteNamedLot(const velto::test::TempDir& dir, const std::vector<std::string>& names) {
    auto row = [](std::size_t k, const std::string& name, double tilt, double bump) {
        std::string t = std::to_string(k + 1) + "," + name;
        for (int i = 0; i < 31; ++i) {
            const double x = i / 30.0, g = std::exp(-(x - 0.4) * (x - 0.4) * 30);
            velto::cli::AppendFixed(t += ",", 30 + 25 * x + tilt * x + bump * g, 4);
        }
        return t + "\n";
    };
    std::string head = "sample,name";
    for (int i = 0; i < 31; ++i) head += "," + std::to_string(400 + 10 * i);
    head += "\n";
    WriteFile(dir.File("std.csv"), head + row(0, "std", 0, 0));
    std::string lot = head;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const double size = k % 3 == 0 ? 0.02 : k % 3 == 1 ? 0.6 : 30;
        lot += row(k, names[k], size * (k % 2 ? 1 : -1), size * (k % 4 < 2 ? 1 : -1));
    }
    WriteFile(dir.File("lot.csv"), lot);
}

// Each equation's report printed by the browser on A4 and on Letter: the
// table whole inside the page's content box (no text beyond its right
// edge, the Verdict head and every verdict printed whole) and every short
// name whole in the printed text.
TEST(ToolReport, EveryEquationsTablePrintsWholeOnA4AndLetter) {
    const std::vector<std::string> names = {"sample", "quoted", "Batch", "Probe", "Muster", "Lieferung", "lot-12",
                                            "Charge", "std-b", std::string(90, 'W'), "campione", "final"};
    velto::test::TempDir dir;
    WriteNamedLot(dir, names);
    std::string words = "Verdict\n";
    for (const std::string& n : names)
        if (n.size() < 20) words += n + "\n";
    WriteFile(dir.File("words.txt"), words);
    const std::string python = PythonWithHtml5lib();
    if (python.empty()) GTEST_SKIP() << "no Python with html5lib (Debian: python3-html5lib)";
    for (const auto& equation : kEveryEquationsOptions) {
        SCOPED_TRACE(equation[1]);
        std::vector<std::string> args = {"compare", dir.File("std.csv"), dir.File("lot.csv"), "--tolerance", "0.6",
                                         "--report", dir.File("r.html"), "--force"};
        args.insert(args.end(), equation.begin(), equation.end());
        ASSERT_EQ(RunVelto(args).status, 1);
        const Outcome r = RunProgram(python, {std::string(VELTO_SOURCE_DIR) + "/tests/tool/report_check.py",
                                              dir.File("r.html"), dir.path(), "--words", dir.File("words.txt")});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        if (r.out.find("svg -") != std::string::npos) GTEST_SKIP() << "no browser: " << r.out;
        if (r.out.find("words-a4 -") != std::string::npos) GTEST_SKIP() << "no pdftotext (Debian: poppler-utils): " << r.out;
        for (const char* paper : {"a4", "letter"}) {
            const std::vector<std::string> w = Words(r.out);
            auto figure = [&](const std::string& name) {
                const auto it = std::find(w.begin(), w.end(), name + "-" + paper);
                return it == w.end() || it + 1 == w.end() ? -1.0 : Number(*(it + 1));
            };
            EXPECT_EQ(figure("words"), static_cast<double>(SplitLines(words).size())) << paper << ": " << r.out;
            EXPECT_EQ(figure("verdicts"), static_cast<double>(names.size())) << paper << ": " << r.out;
            EXPECT_LE(figure("right"), figure("edge")) << paper << ": " << r.out;
            EXPECT_GT(figure("right"), 0) << paper << ": " << r.out;
        }
    }
}

// An SCI+SCE series against an SCI+SCE standard: its samples counted once,
// the failing readings named with their component, the standard's values
// of each component in the header, and for each component its own charts
// (the tolerance shape around that component's standard) and spectra (the
// differences from that component's standard, the component in the
// legend).
TEST(ToolReport, AnSciSceReportCountsSamplesAndNamesComponents) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Rilko_1", "--calibrate", "--specular", "sci+sce", "--name", "stdR",
                        "-o", dir.File("stdR.cgats")})
                  .status,
              0);
    WriteFile(dir.File("names.txt"), "r1\nr2\nr3\nr4\nr5\nr6\n");
    WriteFile(dir.File("enter.txt"), "\n\n\n\n\n\n");
    const Outcome m = RunVeltoWithInput({"--state", state, "measure", "Rilko_1", "--samples", dir.File("names.txt"),
                                         "--reference", dir.File("stdR.cgats"), "--observer", "2", "--illuminant", "A",
                                         "--cmc", "2:1", "--tolerance", "0.5", "-o", dir.File("lot.json"), "--report",
                                         dir.File("r.html")},
                                        dir.File("enter.txt"));
    ASSERT_LE(m.status, 1) << m.err;
    const std::string page = ReadFile(dir.File("r.html"));
    // The count and the failing list, against the readings' own verdicts.
    std::string failing;
    std::size_t readings = 0, failed = 0;
    for (const std::string& line : SplitLines(ReadFile(dir.File("lot.json")))) {
        const nlohmann::json j = nlohmann::json::parse(line);
        ++readings;
        if (j.at("difference").at("verdict") == "FAIL") {
            failing += (failed++ ? "; " : "") + std::to_string(j.at("sample").get<int>()) + " (<bdi>" +
                       j.at("name").get<std::string>() + "</bdi> " + j.at("component").get<std::string>() + ")";
        }
    }
    ASSERT_EQ(readings, 12u);
    ASSERT_GT(failed, 0u);
    EXPECT_NE(page.find("<h1>QC report: 6 samples against stdR</h1>"), std::string::npos);
    EXPECT_NE(page.find("6 samples, each as SCI and SCE: 12 readings: " + std::to_string(12 - failed) + " PASS, " +
                        std::to_string(failed) + " FAIL"),
              std::string::npos);
    EXPECT_NE(page.find("Failing: " + failing + ".</p>"), std::string::npos) << failing;
    // The standard of each component: its header row and its shape.
    const velto::cli::ReadingFile standard = velto::cli::ReadReadingFile(dir.File("stdR.cgats"));
    ASSERT_EQ(standard.readings.size(), 2u);
    velto::cli::DifferenceSetup setup;
    setup.equation = velto::Equation::cmc;
    setup.factors = velto::Factors{2, 1, 1};
    setup.observer = velto::Observer::two_degree;
    setup.illuminant = velto::Illuminant::a;
    setup.tolerances.total = 0.5;
    double lighter[2] = {};
    for (std::size_t k = 0; k < 2; ++k) {
        const Reading& s = standard.readings[k];
        SCOPED_TRACE(s.component);
        const velto::Color lab = velto::Measurement(s.spectrum.values, velto::Range{s.spectrum.start, s.spectrum.end(), s.spectrum.step})
                                     .color(velto::ColorSpace::lab, setup.observer, setup.illuminant);
        std::string values;
        for (std::size_t i = 0; i < 3; ++i) velto::cli::AppendFixed(values += i ? ", " : "", lab.values[i], 2);
        EXPECT_NE(page.find("<th>Standard&apos;s L*, a*, b* (" + s.component + ")</th><td>" + values + "</td>"),
                  std::string::npos)
            << values;
        const std::optional<velto::cli::ToleranceShape> shape = velto::cli::ShapeOf(s, setup);
        ASSERT_TRUE(shape && shape->lighter && shape->darker);
        lighter[k] = *shape->lighter;
        std::string band = "L* (" + s.component + "; A, 2-degree observer): each sample's lightness difference; inside "
                           "the band a colour "
                           "of the standard's a* and b* passes (\xCE\x94L* ";
        velto::cli::AppendFixed(band += "\xE2\x88\x92", *shape->darker, 4);
        velto::cli::AppendFixed(band += " to ", *shape->lighter, 4);
        EXPECT_NE(page.find(band + ")"), std::string::npos) << band;
        // The component's charts hold its six readings' marks.
        const std::size_t at = page.find("class=\"ab\"", k ? page.find("class=\"ab\"") + 1 : 0);
        ASSERT_NE(at, std::string::npos);
        const std::string ab = page.substr(at, page.find("</svg>", at) - at);
        EXPECT_NE(ab.find("class=\"tolerance\""), std::string::npos);
        std::size_t marks = 0;
        for (std::size_t p = ab.find("data-sample="); p != std::string::npos; p = ab.find("data-sample=", p + 1)) ++marks;
        EXPECT_EQ(marks, 6u);
        EXPECT_NE(ab.find(" " + s.component + ": "), std::string::npos);
    }
    EXPECT_NE(lighter[0], lighter[1]);
    // The spectra of each component: its legend, and r1 (the standard
    // measured again) differs from its own component's standard by nothing.
    for (const char* component : {"SCI", "SCE"}) {
        SCOPED_TRACE(component);
        const std::size_t at = page.find(std::string("<h2>Spectra, ") + component + "</h2>");
        ASSERT_NE(at, std::string::npos);
        const std::string section = page.substr(at, page.find("</section>", at) - at);
        EXPECT_NE(section.find(std::string(">standard: stdR ") + component + "<"), std::string::npos);
        const std::string r1 = std::string("<title>1 r1 ") + component + "</title>";
        const std::size_t spectrum = section.find(r1), difference = section.find(r1, spectrum + 1);
        ASSERT_NE(difference, std::string::npos);
        const std::size_t points = section.rfind("points=\"", difference);
        std::istringstream in(section.substr(points + 8, section.find('"', points + 8) - points - 8));
        std::set<std::string> ys;
        for (std::string point; in >> point;) ys.insert(point.substr(point.find(',') + 1));
        EXPECT_EQ(ys.size(), 1u) << section.substr(points, 300);
    }
}

}  // namespace
