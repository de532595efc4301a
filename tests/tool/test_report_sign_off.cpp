// The QC report as a signer reads it on paper: every caption under the
// report's one observer and illuminant, a lot of velto's CSV or JSON Lines
// dated, a stored target's UV setting known (or said to be unknown), the
// factors each difference was computed with, numbers clear of the
// standard's mark and the zero axes, no two names printed alike, no
// verdict for a run that failed, and a long lot printed without a blank
// page, a lone heading or lone signature lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Html.h"
#include "Markup.h"
#include "Numbers.h"
#include "Plot.h"
#include "ReadingWriter.h"
#include "State.h"
#include "support/TestHelpers.h"
#include "tool/ReportFixtures.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

// (A namespace of its own: the tool's tests build as one unit.)
namespace report_sign_off {

using namespace velto::tool_test;
using velto::cli::Check;
using velto::cli::QcReport;
using velto::cli::Reading;

// compare under A and the 2-degree observer (the lot's file says D65 and
// 10-degree): every caption of the page states A and 2-degree, none the
// file's; the page says when velto wrote it (no "Printed").
TEST(ToolReportSignOff, EveryCaptionStatesTheReportsCondition) {
    velto::test::TempDir dir;
    MeasureBoth(dir, "Rilko_1", 3, {"--specular", "sci+sce"}, {"--specular", "sci+sce"});
    const Outcome c = RunVelto({"compare", dir.File("std.cgats"), dir.File("lot.cgats"), "--illuminant", "A", "--observer",
                                "2", "--cmc", "2:1", "--tolerance", "1", "--report", dir.File("r.html")});
    ASSERT_LE(c.status, 1) << c.err;
    const std::string page = ReadFile(dir.File("r.html"));
    const std::vector<std::string> captions = Between(page, "<figcaption>", "</figcaption>");
    // (Two charts a component, SCI and SCE.)
    ASSERT_EQ(captions.size(), 4u) << page.substr(0, 400);
    for (const std::string& caption : captions) {
        SCOPED_TRACE(caption.substr(0, 80));
        EXPECT_NE(caption.find("A, 2-degree observer"), std::string::npos);
        EXPECT_EQ(caption.find("10-degree"), std::string::npos);
    }
    EXPECT_NE(captions[0].find("a*b* (SCI; A, 2-degree observer)"), std::string::npos);
    // The spectra's captions too (SVG text, one a component).
    const std::vector<std::string> spectra = Between(page, "<section class=\"spectra\">", "</section>");
    ASSERT_EQ(spectra.size(), 2u);
    for (const std::string& s : spectra) EXPECT_NE(s.find(">A, 2-degree observer"), std::string::npos);
    EXPECT_TRUE(std::regex_search(page, std::regex("<p class=\"written\">Written 20[0-9-]+ [0-9:]+ UTC by velto [0-9.]+</p>")));
    EXPECT_EQ(page.find("Printed"), std::string::npos);
}

// A lot in velto's CSV, dated by its creation (its "created" column), and
// in its JSON Lines, dated by its first reading's time: in the header and
// in every page's running header.
TEST(ToolReportSignOff, CsvAndJsonLinesLotsAreDated) {
    velto::test::TempDir dir;
    MeasureBoth(dir, "Halvo_1", 2, {}, {});
    for (const char* file : {"lot.csv", "lot.jsonl"}) {
        SCOPED_TRACE(file);
        const Outcome m = RunVelto({"--state", dir.File("state"), "measure", "Halvo_1", "-n", "2", "-o", dir.File(file)});
        ASSERT_EQ(m.status, 0) << m.err;
        const velto::cli::ReadingFile read = velto::cli::ReadReadingFile(dir.File(file));
        ASSERT_FALSE(read.readings.front().time.empty());
        std::string date = read.readings.front().time;
        if (std::string(file) == "lot.csv") {
            const std::vector<std::string> lines = SplitLines(ReadFile(dir.File(file)));
            ASSERT_GE(lines.size(), 2u);
            const std::vector<std::string> head = Split(lines[0], ','), row = Split(lines[1], ',');
            const auto at = std::find(head.begin(), head.end(), "created");
            ASSERT_NE(at, head.end());
            date = row.at(static_cast<std::size_t>(at - head.begin()));
            EXPECT_LE(date, read.readings.front().time);
        }
        EXPECT_EQ(read.series.created, date);
        const std::string html = dir.File(std::string(file) + ".html");
        ASSERT_EQ(RunVelto({"compare", dir.File("std.cgats"), dir.File(file), "--report", html}).status, 0);
        const std::string page = ReadFile(html);
        EXPECT_EQ(HeaderValue(page, "Date"), velto::cli::DateText(date));
        EXPECT_EQ(page.find("date not recorded"), std::string::npos);
        EXPECT_NE(page.find("\xC2\xB7 " + velto::cli::DateText(date) + "\""), std::string::npos)
            << page.substr(page.find("@top-left"), 200);
    }
}

// A UV-cut lot against a stored target saved from a UV-full file: said on
// standard error and on the page as for the file itself; a target saved
// from a file that states no UV setting is said to record none.
TEST(ToolReportSignOff, AStoredTargetKeepsItsUvSetting) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    MeasureBoth(dir, "Nerro_3", 1, {"--uv", "full"}, {"--uv", "cut"});
    ASSERT_EQ(RunVelto({"--state", state, "target", "Nerro_3", "save", "3", dir.File("std.cgats")}).status, 0);
    const Outcome t = RunVelto({"--state", state, "measure", "Nerro_3", "--uv", "cut", "--reference", "target:3",
                                "--tolerance", "5", "--report", dir.File("t.html")});
    ASSERT_LE(t.status, 1) << t.err;
    EXPECT_NE(t.err.find("velto: note: target:3 was measured under other conditions than the samples (UV setting: the "
                         "standard full, the samples cut)"),
              std::string::npos)
        << t.err;
    const std::string page = ReadFile(dir.File("t.html"));
    EXPECT_NE(page.find("<p class=\"warning\">Warning: the standard was measured under other conditions than the samples "
                        "(UV setting: the standard full, the samples cut)"),
              std::string::npos);
    // (The state keeps it across runs.)
    const Outcome again = RunVelto({"--state", state, "measure", "Nerro_3", "--uv", "cut", "--reference", "target:3"});
    EXPECT_NE(again.err.find("(UV setting: the standard full, the samples cut)"), std::string::npos) << again.err;
    // The same UV setting: nothing said.
    const Outcome same = RunVelto({"--state", state, "measure", "Nerro_3", "--uv", "full", "--reference", "target:3"});
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.err.find("UV setting"), std::string::npos) << same.err;
    // A target of a file without a UV setting (the export of one, which
    // states the target's, with its UV column taken out).
    ASSERT_EQ(RunVelto({"--state", state, "target", "Nerro_3", "export", "3", "-o", dir.File("t3.csv")}).status, 0);
    std::vector<std::string> rows = SplitLines(ReadFile(dir.File("t3.csv")));
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_TRUE(Contains(rows[0], ",specular,uv,")) << rows[0];
    ASSERT_TRUE(Contains(rows[1], ",SCI,full,")) << rows[1];
    rows[0].replace(rows[0].find(",uv,"), 4, ",");
    rows[1].replace(rows[1].find(",SCI,full,"), 10, ",SCI,");
    WriteFile(dir.File("t3-no-uv.csv"), rows[0] + "\n" + rows[1] + "\n");
    ASSERT_EQ(RunVelto({"--state", state, "target", "Nerro_3", "save", "4", dir.File("t3-no-uv.csv")}).status, 0);
    const Outcome unknown = RunVelto({"--state", state, "measure", "Nerro_3", "--uv", "cut", "--reference", "target:4",
                                      "--report", dir.File("u.html")});
    ASSERT_EQ(unknown.status, 0) << unknown.err;
    EXPECT_NE(unknown.err.find("velto: note: target:4 does not record all its conditions (UV setting: the standard's "
                               "not recorded, the samples cut)"),
              std::string::npos)
        << unknown.err;
    const std::string u = ReadFile(dir.File("u.html"));
    EXPECT_NE(u.find("<p class=\"warning\">Warning: the standard does not record all its conditions (UV setting: the "
                     "standard&apos;s not recorded, the samples cut)"),
              std::string::npos);
    const std::string block = Between(u, "<table class=\"header standard\">", "</table>").at(0);
    EXPECT_NE(HeaderValue(block, "Conditions").find("uv not recorded"), std::string::npos) << block;
}

// The state file keeps a target's UV setting (a field after its values)
// and reads a line without one, as earlier states hold, as of no setting.
TEST(ToolReportSignOff, TheStateFileKeepsATargetsUvSetting) {
    velto::test::TempDir dir;
    const std::string path = dir.File("m.state");
    velto::cli::SimulatorState state;
    state.targets = {{3, "full one", velto::cli::Spectrum{400, 10, {1.5, 2.5}}, "full"},
                     {4, "unknown one", velto::cli::Spectrum{400, 10, {3.5, 4.5}}}};
    velto::cli::SaveState(path, state);
    const std::optional<velto::cli::SimulatorState> back = velto::cli::LoadState(path);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->targets.size(), 2u);
    EXPECT_EQ(back->targets[0].uv, "full");
    EXPECT_EQ(back->targets[0].spectrum.values, (std::vector<double>{1.5, 2.5}));
    EXPECT_EQ(back->targets[1].uv, "");
    WriteFile(path, "velto state 1\nvelto targets\n5\tolder\t400\t10\t1 2 3\n");
    const std::optional<velto::cli::SimulatorState> older = velto::cli::LoadState(path);
    ASSERT_TRUE(older);
    ASSERT_EQ(older->targets.size(), 1u);
    EXPECT_EQ(older->targets[0].spectrum.values, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(older->targets[0].uv, "");
}

// dE94GM without --factors computes with kL 2: the page's Equation row,
// the CGATS file and compare's JSON say 2:1:1, dE00 and CMC say their
// 1:1:1 and 1:1, and velto help says each equation's defaults.
TEST(ToolReportSignOff, TheFactorsUsedAreStated) {
    velto::test::TempDir dir;
    MeasureBoth(dir, "Halvo_1", 2, {}, {});
    const struct {
        std::vector<std::string> options;
        const char* equation;
    } cases[] = {{{"--equation", "dE94GM"}, "dE94GM 2:1:1"}, {{"--equation", "dE00"}, "dE00 1:1:1"},
                 {{"--equation", "CMC"}, "CMC 1:1"}, {{"--equation", "dE94GM", "--factors", "1:1:1"}, "dE94GM 1:1:1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.equation);
        std::vector<std::string> args = {"compare", dir.File("std.cgats"), dir.File("lot.cgats"), "--report",
                                         dir.File("r.html"), "--force", "--format", "json"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome out = RunVelto(args);
        ASSERT_EQ(out.status, 0) << out.err;
        EXPECT_EQ(HeaderValue(ReadFile(dir.File("r.html")), "Equation"), c.equation);
        const std::string equation = c.equation;
        EXPECT_NE(out.out.find("\"factors\": \"" + equation.substr(equation.find(' ') + 1) + "\""), std::string::npos)
            << out.out.substr(0, 300);
        std::vector<std::string> m = {"--state", dir.File("state"), "measure", "Halvo_1", "--reference", dir.File("std.cgats"),
                                      "-o", dir.File("m.cgats"), "--force"};
        m.insert(m.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(RunVelto(m).status, 0);
        EXPECT_NE(ReadFile(dir.File("m.cgats")).find("DIFFERENCE_FACTORS\t\"" + equation.substr(equation.find(' ') + 1) + "\""),
                  std::string::npos);
    }
    const Outcome help = RunVelto({"help"});
    ASSERT_EQ(help.status, 0);
    const std::string text = std::regex_replace(help.out, std::regex("\\s+"), " ");
    EXPECT_NE(text.find("defaults: dE94 and dE00 1:1:1, dE94GM 2:1:1"), std::string::npos);
    EXPECT_EQ(text.find("(default 1:1:1)"), std::string::npos);
}

// The marks of a chart by sample (crosses and triangles by their path's
// start), the numbers' boxes (6.4 units a digit), the standard's diamond.
struct Chart {
    std::vector<std::pair<std::string, std::array<double, 2>>> marks;
    std::vector<std::pair<std::string, std::array<double, 4>>> numbers;
    std::optional<std::array<double, 2>> standard;
};

Chart ChartOf(const std::string& svg) {
    Chart c;
    const std::regex circle("<circle data-sample=\"([0-9]+)\"[^>]* cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), circle); it != std::sregex_iterator(); ++it)
        c.marks.emplace_back((*it)[1], std::array<double, 2>{std::stod((*it)[2]), std::stod((*it)[3])});
    const std::regex path("<path data-sample=\"([0-9]+)\" class=\"fail( elsewhere)?\" d=\"M([-0-9.]+) ([-0-9.]+)");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), path); it != std::sregex_iterator(); ++it) {
        const bool cross = (*it)[2].length() == 0;
        c.marks.emplace_back((*it)[1], std::array<double, 2>{std::stod((*it)[3]) + 4, std::stod((*it)[4]) + (cross ? 4 : -3)});
    }
    std::smatch m;
    if (std::regex_search(svg, m, std::regex("<path class=\"standard\" d=\"M([-0-9.]+) ([-0-9.]+)")))
        c.standard = std::array<double, 2>{std::stod(m[1]), std::stod(m[2]) + 5};
    const std::regex label(
        "<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" text-anchor=\"(start|middle|end)\" class=\"label\"[^>]*>([^<]*)</text>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label); it != std::sregex_iterator(); ++it) {
        const double x = std::stod((*it)[1]), y = std::stod((*it)[2]);
        const double w = 6.4 * static_cast<double>((*it)[4].length());
        const std::string anchor = (*it)[3];
        const double x0 = anchor == "start" ? x : anchor == "end" ? x - w : x - w / 2;
        c.numbers.emplace_back((*it)[4], std::array<double, 4>{x0, y - 9, x0 + w, y + 2});
    }
    return c;
}

double Distance(const std::array<double, 4>& box, const std::array<double, 2>& p) {
    return std::hypot(std::max({box[0] - p[0], 0.0, p[0] - box[2]}), std::max({box[1] - p[1], 0.0, p[1] - box[3]}));
}

// Every number of the page's charts: off the standard's mark and nearer
// its own mark than the standard's or any other; crossing no zero axis.
void ExpectNumbersByTheirOwnMarks(const std::string& page) {
    for (const char* cls : {"ab", "lightness"}) {
        for (const std::string& svg : Between(page, std::string("class=\"") + cls + "\"", "</svg>")) {
            SCOPED_TRACE(cls);
            const Chart c = ChartOf(svg);
            // (The zero axes: the grid's dark lines.)
            const std::vector<std::string> zeroY = All(svg, "<line x1=\"60.0\" y1=\"([-0-9.]+)\" x2=\"328.0\" y2=\"[-0-9.]+\" stroke=\"#666\"");
            const std::vector<std::string> zeroX = All(svg, "<line x1=\"([-0-9.]+)\" y1=\"12.0\" x2=\"[-0-9.]+\" y2=\"280.0\" stroke=\"#666\"");
            ASSERT_FALSE(zeroY.empty());
            if (std::string(cls) == "ab") {
                ASSERT_TRUE(c.standard);
                ASSERT_FALSE(zeroX.empty());
            }
            for (const auto& [number, box] : c.numbers) {
                SCOPED_TRACE("number " + number);
                double own = -1, other = 1e9;
                for (const auto& [sample, centre] : c.marks) {
                    if (sample == number) own = Distance(box, centre);
                    else other = std::min(other, Distance(box, centre));
                }
                ASSERT_GE(own, 0);
                EXPECT_LT(own, other);
                if (c.standard) {
                    EXPECT_LT(own, Distance(box, *c.standard)) << "as near the standard's mark as its own";
                    EXPECT_GE(Distance(box, *c.standard), 5.0) << "on the standard's mark";
                }
                for (const std::string& y : zeroY)
                    EXPECT_FALSE(box[1] < std::stod(y) + 1 && box[3] > std::stod(y) - 1) << "across the zero line at y " << y;
                for (const std::string& x : zeroX)
                    EXPECT_FALSE(box[0] < std::stod(x) + 1 && box[2] > std::stod(x) - 1) << "across the zero line at x " << x;
            }
        }
    }
}

// A number's first place lies over the standard's mark (the sample 9
// units left of the standard and 8 below it); a number beside the
// vertical zero axis would cross it. Neither is placed there; the chart
// and the caption name the standard's mark, with a tolerance and without.
TEST(ToolReportSignOff, NumbersKeepOffTheStandardAndTheZeroAxes) {
    const std::vector<Reading> samples = Named({"by the standard", "by the axis", "far"});
    // (The a*b* chart spans -10 to 10 over 268 units: 13.4 units a unit.)
    const std::vector<Check> checks = {CheckOf(0.5, 0.1, -9 / 13.4, -8 / 13.4, 2.0), CheckOf(0.5, 0.1, -8 / 13.4, 5, 2.0),
                                       CheckOf(3, -1, 8, -8, 2.0)};
    for (const std::optional<double> limit : {std::optional<double>(2.0), std::optional<double>()}) {
        SCOPED_TRACE(limit ? "with a tolerance" : "without");
        std::vector<Check> judged = checks;
        for (Check& c : judged)
            if (!limit) c.pass.reset();
        const std::string page = velto::cli::HtmlReport(ReportOf(samples, samples.front(), judged, limit));
        ExpectNumbersByTheirOwnMarks(page);
        EXPECT_NE(page.find("The black diamond at 0, 0 is the standard."), std::string::npos);
        EXPECT_NE(page.find("The dark line at 0 is the standard's L*."), std::string::npos);
    }
}

// Every equation's report of a lot of small and large differences: every
// number by its own mark, none on the standard's or across a zero axis.
TEST(ToolReportSignOff, EveryEquationsNumbersLieByTheirOwnMarks) {
    velto::test::TempDir dir;
    auto row = [](int k, double tilt, double bump, double wave) {
        std::string t = std::to_string(k) + ",s" + std::to_string(k);
        for (int i = 0; i < 31; ++i) {
            const double x = i / 30.0, g = std::exp(-(x - 0.4) * (x - 0.4) * 30);
            velto::cli::AppendFixed(t += ",", 30 + 25 * x + tilt * x + bump * g + wave * std::sin(9 * x), 4);
        }
        return t + "\n";
    };
    std::string head = "sample,name";
    for (int i = 0; i < 31; ++i) head += "," + std::to_string(400 + 10 * i);
    head += "\n";
    WriteFile(dir.File("std.csv"), head + row(1, 0, 0, 0));
    std::string lot = head;
    for (int k = 1; k <= 14; ++k)
        lot += row(k, 0.03 * (k % 5 - 2) * (k % 3), 0.04 * (k % 4 - 1.5), 0.05 * ((k * 7) % 5 - 2) * (k > 10 ? 20 : 1));
    WriteFile(dir.File("lot.csv"), lot);
    for (const auto& equation : kEveryEquationsOptions) {
        SCOPED_TRACE(equation[1]);
        std::vector<std::string> args = {"compare", dir.File("std.csv"), dir.File("lot.csv"), "--tolerance", "0.5",
                                         "--report", dir.File("r.html"), "--force"};
        args.insert(args.end(), equation.begin(), equation.end());
        ASSERT_LE(RunVelto(args).status, 1);
        ExpectNumbersByTheirOwnMarks(ReadFile(dir.File("r.html")));
    }
}

// The names' texts as a page prints them: the table's Name cells and each
// spectra legend's entries (their lines joined, the sample number first).
std::vector<std::string> Cells(const std::string& page) {
    std::vector<std::string> cells;
    for (std::string cell : Between(page, "<td class=\"name\"", "</td>")) cells.push_back(cell.substr(cell.find('>') + 1));
    return cells;
}
std::vector<std::string> LegendEntries(const std::string& page) {
    std::vector<std::string> entries;
    // (Each entry starts with its line, or the band's rectangle.)
    for (const std::string& g : Between(page, "<g class=\"legend\">", "</g>")) {
        for (std::size_t at = 0; at < g.size();) {
            const std::size_t next = std::min(g.find("<line ", at + 1), g.find("<rect ", at + 1));
            const std::string piece = g.substr(at, next == std::string::npos ? std::string::npos : next - at);
            std::string entry;
            for (const std::string& line : Between(piece, "<text", "</text>"))
                entry += (entry.empty() ? "" : " ") + line.substr(line.find('>') + 1);
            if (!entry.empty()) entries.push_back(entry);
            at = next;
        }
    }
    return entries;
}
// Each text without its leading sample number.
std::vector<std::string> WithoutNumbers(std::vector<std::string> texts) {
    for (std::string& t : texts) t = t.substr(std::min(t.size(), t.find(' ') + 1));
    return texts;
}

void ExpectAllApart(const std::vector<std::string>& printed, std::size_t count, const std::string& where) {
    EXPECT_EQ(printed.size(), count) << where;
    const std::set<std::string> distinct(printed.begin(), printed.end());
    EXPECT_EQ(distinct.size(), printed.size()) << where << ": " << printed.front();
}

// Two names that differ only in the middle print apart in the table and
// the legend; and any lot of names alike at their heads and tails, parting
// anywhere, prints no two names alike.
TEST(ToolReportSignOff, NoTwoNamesPrintAlike) {
    const std::string head = "Lack RAL 3020 Verkehrsrot seidenmatt ", tail = " GmbH Auftrag 778812 Position 0001";
    const std::vector<Reading> samples = Named({head + "Kunde Nordwerk" + tail, head + "Kunde S\xC3\xBC" "dwerk" + tail});
    const std::vector<Check> checks = {CheckOf(0.5, 0.1, 0.1, 0.1, 1.0), CheckOf(0.6, 0.1, 0.1, 0.2, 1.0)};
    const std::string page = velto::cli::HtmlReport(ReportOf(samples, samples.front(), checks, 1.0));
    const std::vector<std::string> cells = Cells(page);
    ExpectAllApart(cells, 2, "table");
    EXPECT_NE(cells[0].find("Nord"), std::string::npos) << cells[0];
    EXPECT_NE(cells[1].find("S\xC3\xBC" "d"), std::string::npos) << cells[1];
    EXPECT_NE(cells[0].find("Position 0001"), std::string::npos) << cells[0];
    const std::vector<std::string> legend = WithoutNumbers(LegendEntries(page));
    ASSERT_EQ(legend.size(), 3u) << "the standard and two samples";
    ExpectAllApart({legend[1], legend[2]}, 2, "legend");
    // The property: seeded lots of names that share heads and tails of any
    // length and part at any byte.
    const unsigned seed = std::random_device{}();
    std::printf("names' seed %u\n", seed);
    std::mt19937 random(seed);
    const std::string letters = "abcdefghij KLMNOPQRST 0123456789-";
    auto text = [&](std::size_t n) {
        std::string t;
        for (std::size_t i = 0; i < n; ++i) t += letters[random() % letters.size()];
        return t;
    };
    for (int lot = 0; lot < 40; ++lot) {
        const std::string h = text(random() % 90), t = text(random() % 60);
        std::vector<std::string> names;
        std::set<std::string> seen;
        while (names.size() < 6) {
            const std::string name = h + text(1 + random() % 6) + t;
            if (seen.insert(name).second) names.push_back(name);
        }
        const std::vector<Reading> rs = Named(names);
        std::vector<Check> cs(rs.size(), CheckOf(0.5, 0.1, 0.1, 0.1, 1.0));
        const std::string p = velto::cli::HtmlReport(ReportOf(rs, rs.front(), cs, 1.0));
        SCOPED_TRACE("seed " + std::to_string(seed) + ", lot " + std::to_string(lot) + ": " + names[0]);
        ExpectAllApart(Cells(p), 6, "table");
        const std::vector<std::string> entries = WithoutNumbers(LegendEntries(p));
        ASSERT_EQ(entries.size(), 7u);
        ExpectAllApart(std::vector<std::string>(entries.begin() + 1, entries.end()), 6, "legend");
    }
}

// A measure that fails before its first reading (the instrument is not
// calibrated) writes no PASS: its report says that the run failed, why,
// and gives no verdict.
TEST(ToolReportSignOff, AFailedMeasureHasNoVerdict) {
    velto::test::TempDir dir;
    MeasureBoth(dir, "Halvo_1", 1, {}, {});
    const Outcome m = RunVelto({"--state", dir.File("fresh"), "measure", "Halvo_1", "-n", "3", "--reference",
                                dir.File("std.cgats"), "--tolerance", "1", "-o", dir.File("x.cgats"), "--report",
                                dir.File("r.html")});
    ASSERT_EQ(m.status, 3) << m.err;
    const std::string page = ReadFile(dir.File("r.html"));
    EXPECT_EQ(page.find("PASS"), std::string::npos);
    EXPECT_NE(page.find("<p class=\"result\">Result: no verdict. The run failed after 0 readings: "), std::string::npos)
        << page.substr(page.find("<p class=\"result\">"), 300);
    EXPECT_NE(page.find("calibrat"), std::string::npos) << "why it failed";
    // And a report of no rows never passes, whoever makes it.
    const Reading standard = Named({"std"}).front();
    const std::string none = velto::cli::HtmlReport(ReportOf({}, standard, {}, 1.0));
    EXPECT_NE(none.find("Result: no verdict. No reading was taken."), std::string::npos);
    EXPECT_EQ(none.find("PASS"), std::string::npos);
}

// A mixed-direction name prints in one order wherever the page shows it:
// isolated in the summary, the table and the legend (after its number);
// a letter's combining marks stay with it where the legend shortens a name,
// and the legend keeps a long name's last 24 bytes.
TEST(ToolReportSignOff, NamesPrintWholeAndInOneOrder) {
    const std::string hebrew = "\xD7\x93\xD7\x95\xD7\x92\xD7\x9E\xD7\x94 12 B";
    const std::vector<Reading> samples = Named({hebrew, "Lot 2"});
    const std::vector<Check> checks = {CheckOf(2.5, 0.1, 1, 1, 1.0), CheckOf(0.5, 0.1, 0.1, 0.1, 1.0)};
    const std::string page = velto::cli::HtmlReport(ReportOf(samples, samples.back(), checks, 1.0));
    EXPECT_NE(page.find("Failing: 1 (<bdi>" + hebrew + "</bdi>)."), std::string::npos);
    EXPECT_NE(page.find("<td class=\"name\"><bdi>" + hebrew + "</bdi></td>"), std::string::npos);
    const std::vector<std::string> legend = LegendEntries(page);
    ASSERT_EQ(legend.size(), 3u);
    EXPECT_NE(legend[1].find("1 \xE2\x81\xA8" + hebrew + "\xE2\x81\xA9"), std::string::npos) << legend[1];
    // A name of accented letters written as a letter and its mark.
    std::string accented;
    for (int i = 0; i < 40; ++i) accented += i % 2 ? "e\xCC\x81" : "a\xCC\x8A";
    for (const std::string& line : velto::cli::LegendLines(accented)) {
        EXPECT_EQ(line.rfind("\xCC", 0), std::string::npos) << "a line that starts with a mark";
        const std::size_t ellipsis = line.find("\xE2\x80\xA6");
        if (ellipsis != std::string::npos) {
            EXPECT_NE(line.compare(ellipsis + 3, 1, "\xCC"), 0) << line;
        }
    }
    // The table's shortening too: never between a letter and its mark.
    const std::string cut = velto::cli::ShortenedInside(accented + "!" + accented, 64, 24);
    EXPECT_LE(cut.size(), 64u);
    const std::size_t dots = cut.find("\xE2\x80\xA6");
    ASSERT_NE(dots, std::string::npos);
    EXPECT_NE(cut.compare(dots + 3, 1, "\xCC"), 0) << cut;
    // (The head ends with a mark, not a letter whose mark was cut off.)
    EXPECT_TRUE(cut[dots - 1] != 'a' && cut[dots - 1] != 'e') << cut;
    // (A mark is no width: 20 letters with their marks fit one line.)
    EXPECT_EQ(velto::cli::LegendLines(accented.substr(0, 60)).size(), 1u);
    const std::string longName = "Autumn collection dyed wool supplier Norrmark batch 2026-11-30 shade deep teal panel 3 of 12";
    const std::vector<std::string> lines = velto::cli::LegendLines(longName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.back().substr(lines.back().size() - 24), longName.substr(longName.size() - 24)) << lines.back();
}

// 300 samples printed on A4 and Letter: no page holds only the running
// header; the keys of a crowded chart's caption (the failing samples, the
// numbers left out) name at most 40 samples in all and say the table
// holds the rest; the signature lines end the page with the spectra, and
// no heading stands alone at a page's foot.
TEST(ToolReportSignOff, ThreeHundredSamplesPrintWithoutABlankPage) {
    velto::test::TempDir dir;
    MeasureBoth(dir, "Halvo_1", 300, {}, {"--variation"});
    ASSERT_LE(RunVelto({"compare", dir.File("std.cgats"), dir.File("lot.cgats"), "--tolerance", "1", "--report",
                        dir.File("r.html")})
                  .status,
              1);
    const std::string page = ReadFile(dir.File("r.html"));
    const std::vector<std::string> captions = Between(page, "<figcaption>", "</figcaption>");
    ASSERT_FALSE(captions.empty());
    for (const std::string& caption : captions) {
        std::size_t named = 0;
        for (const std::string& key : Between(caption, "<span class=\"key\">", "</span>")) {
            named += All(key, "[:;] ([0-9]+) \\(").size();
            EXPECT_NE(key.find(" the table gives"), std::string::npos) << key.substr(key.size() - std::min<std::size_t>(key.size(), 200));
        }
        EXPECT_LE(named, 40u) << caption.substr(0, 300);
    }
    const std::size_t lastSpectra = page.rfind("<section class=\"spectra\">");
    ASSERT_NE(lastSpectra, std::string::npos);
    EXPECT_GT(page.find("Approved by"), lastSpectra);
    const Printed r = PrintAndCheck(dir, page);
    if (!r.skipped.empty()) GTEST_SKIP() << r.skipped;
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> w = Words(r.out);
    auto figure = [&](const std::string& name) {
        const auto it = std::find(w.begin(), w.end(), name);
        return it == w.end() || it + 1 == w.end() ? -1.0 : Number(*(it + 1));
    };
    for (const char* paper : {"a4", "letter"}) {
        EXPECT_EQ(figure(std::string("bare-") + paper), 0) << r.out;
        EXPECT_EQ(figure(std::string("orphans-") + paper), 0) << r.out;
        EXPECT_EQ(figure(std::string("lonely-") + paper), 0) << r.out;
        EXPECT_EQ(figure(std::string("numbered-") + paper), figure(std::string("pages-") + paper)) << r.out;
    }
}

// Rilko_1's SCI+SCE lot against a standard of one SCI spectrum, printed on
// A4 and Letter: no heading alone at a page's foot, no blank page, the
// signature lines with the spectra.
TEST(ToolReportSignOff, AnSciSceReportPrintsNoLoneHeading) {
    velto::test::TempDir dir;
    MeasureBoth(dir, "Rilko_1", 2, {"--specular", "sci"}, {"--specular", "sci+sce"});
    ASSERT_LE(RunVelto({"compare", dir.File("std.cgats"), dir.File("lot.cgats"), "--cmc", "2:1", "--tolerance", "1",
                        "--report", dir.File("r.html")})
                  .status,
              1);
    const std::string page = ReadFile(dir.File("r.html"));
    EXPECT_NE(page.find("h2 { font-size: 12.5pt; margin: 1.2em 0 0.4em; break-after: avoid;"), std::string::npos);
    const Printed r = PrintAndCheck(dir, page);
    if (!r.skipped.empty()) GTEST_SKIP() << r.skipped;
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const char* fault : {"bare-a4 0", "bare-letter 0", "orphans-a4 0", "orphans-letter 0", "lonely-a4 0", "lonely-letter 0"})
        EXPECT_NE(r.out.find(fault), std::string::npos) << fault << ": " << r.out;
}

// Twenty long names alike but in the middle: each legend entry takes a
// line more, and the signature lines still end the page with the last
// spectra, whole, on A4 and Letter; no text prints under 8 pt.
TEST(ToolReportSignOff, ATallLegendKeepsTheSignaturesWithTheSpectra) {
    velto::test::TempDir dir;
    std::string head = "sample,name";
    for (int i = 0; i < 31; ++i) head += "," + std::to_string(400 + 10 * i);
    auto row = [](int k, const std::string& name, double s) {
        std::string t = std::to_string(k) + ",\"" + name + "\"";
        for (int i = 0; i < 31; ++i) velto::cli::AppendFixed(t += ",", 30 + 25 * i / 30.0 + s * std::sin(i + k), 4);
        return t + "\n";
    };
    WriteFile(dir.File("std.csv"), head + "\n" + row(1, "std", 0));
    std::string lot = head + "\n";
    for (int k = 1; k <= 20; ++k) {
        const std::string n = (k < 10 ? "0" : "") + std::to_string(k);
        lot += row(k, "Lack RAL 3020 Verkehrsrot seidenmatt Kunde Werk " + n + " Nord GmbH Auftrag 778812 Position 0001", 0.3 * k);
    }
    WriteFile(dir.File("lot.csv"), lot);
    ASSERT_LE(RunVelto({"compare", dir.File("std.csv"), dir.File("lot.csv"), "--tolerance", "1", "--report", dir.File("r.html")})
                  .status,
              1);
    const std::string page = ReadFile(dir.File("r.html"));
    ExpectAllApart(Cells(page), 20, "table");
    const std::vector<std::string> legend = WithoutNumbers(LegendEntries(page));
    ASSERT_EQ(legend.size(), 21u);
    ExpectAllApart(std::vector<std::string>(legend.begin() + 1, legend.end()), 20, "legend");
    const Printed r = PrintAndCheck(dir, page);
    if (!r.skipped.empty()) GTEST_SKIP() << r.skipped;
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const char* fault : {"bare-a4 0", "bare-letter 0", "lonely-a4 0", "lonely-letter 0"})
        EXPECT_NE(r.out.find(fault), std::string::npos) << fault << ": " << r.out;
    const std::vector<std::string> w = Words(r.out);
    const auto smallest = std::find(w.begin(), w.end(), "smallest-pt");
    ASSERT_TRUE(smallest != w.end() && smallest + 1 != w.end()) << r.out;
    EXPECT_GE(Number(*(smallest + 1)), 8.0) << r.out;
}

}  // namespace report_sign_off
