// compare's text, CSV and JSON and velto plot say what the report's page
// says: one summary of a series (each component's figures on their own,
// the failing rows by component, the list capped as the charts' keys
// are), every block row, each row's L*, a*, b* and date, the simulated
// mark on a chart, captions that label what they list, a legend that
// names the samples farthest from the standard, columns that stay in line
// under names beyond ASCII, and a word for an aperture or mode mismatch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "Html.h"
#include "Numbers.h"
#include "Plot.h"
#include "support/TestHelpers.h"
#include "tool/CompareOutputs.h"
#include "tool/ReportFixtures.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace velto::tool_test {
namespace {

// A standard and a lot of three samples measured on Nerro_3 into `dir`
// with the given specular setting, the lot as `lotFile`.
void MeasureLot(const velto::test::TempDir& dir, const std::string& specular, const std::string& lotFile) {
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Nerro_3", "--calibrate", "--specular", specular, "--name", "std",
                        "-o", dir.File("std.cgats")}).status, 0);
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Nerro_3", "--specular", specular, "-n", "3", "--name", "lot", "-o",
                        dir.File(lotFile)}).status, 0);
}

// A tolerance that some rows pass and some fail: between the totals.
std::string TolerancePassingSome(const std::string& standard, const std::string& lot) {
    const Outcome j = RunVelto({"compare", standard, lot, "--format", "json"});
    EXPECT_EQ(j.status, 0) << j.err;
    std::vector<double> totals;
    const nlohmann::json doc = nlohmann::json::parse(j.out);
    for (const nlohmann::json& r : doc.at("rows")) totals.push_back(r.at("total"));
    std::sort(totals.begin(), totals.end());
    EXPECT_GE(totals.size(), 2u) << j.out;
    if (totals.size() < 2) return "1";
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", (totals[totals.size() / 2 - 1] + totals[totals.size() / 2]) / 2);
    return text;
}

// Every field of compare's three outputs is the page's, for a lot of
// SCI+SCE readings and for lots of one component, judged or not, with an
// operator or without; of SCI+SCE readings no output gives the mean of
// the two components together.
TEST(ToolCompareOutputs, EveryOutputSaysThePagesFields) {
    const struct {
        const char* name;
        const char* specular;
        const char* lot;
        bool judged;
        bool withOperator;
    } kCases[] = {{"SciAndSceJudged", "sci+sce", "lot.jsonl", true, true},
                  {"SciAndSceUnjudged", "sci+sce", "lot.cgats", false, false},
                  {"SciJudged", "sci", "lot.csv", true, true},
                  {"SceUnjudged", "sce", "lot.cxf", false, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        velto::test::TempDir dir;
        MeasureLot(dir, c.specular, c.lot);
        if (HasFatalFailure()) return;
        const std::string standard = dir.File("std.cgats"), lot = dir.File(c.lot), html = dir.File("r.html");
        std::vector<std::string> options;
        if (c.judged) options = {"--tolerance", TolerancePassingSome(standard, lot)};
        if (c.withOperator) options.insert(options.end(), {"--operator", "Grün, A."});
        std::vector<std::string> report = {"compare", standard, lot, "--report", html};
        report.insert(report.end(), options.begin(), options.end());
        const Outcome page = RunVelto(report);
        ASSERT_EQ(page.status, c.judged ? 1 : 0) << page.err;
        ExpectOutputsSayWhatThePageSays(standard, lot, ReadFile(html), options);
        // (The summary of two components is never one of them together.)
        std::vector<std::string> json = {"compare", standard, lot, "--format", "json"};
        json.insert(json.end(), options.begin(), options.end());
        const nlohmann::json doc = nlohmann::json::parse(RunVelto(json).out);
        const bool both = std::string(c.specular) == "sci+sce";
        EXPECT_EQ(doc.at("summary").contains("components"), both);
        // (Every standard.lab entry names its component, of a lot of one
        // component too: a script reads lab[0]["component"] of any lot.)
        const nlohmann::json& labs = doc.at("standard").at("lab");
        ASSERT_EQ(labs.size(), both ? 2u : 1u);
        EXPECT_EQ(labs.at(0).at("component"), both ? "SCI" : std::string(c.specular) == "sci" ? "SCI" : "SCE") << labs.dump();
        double mixed = 0;
        for (const nlohmann::json& r : doc.at("rows")) mixed += r.at("total").get<double>() / static_cast<double>(doc.at("rows").size());
        std::vector<std::string> text = {"compare", standard, lot};
        text.insert(text.end(), options.begin(), options.end());
        const Outcome t = RunVelto(text);
        if (both) {
            EXPECT_EQ(t.out.find("mean " + AsPrinted(mixed, 4)), std::string::npos) << t.out;
            EXPECT_EQ(ReadFile(html).find("mean " + AsPrinted(mixed, 4)), std::string::npos);
            EXPECT_NE(t.out.find("summary: 3 samples, each as SCI and SCE: 6 readings"), std::string::npos) << t.out;
        }
        if (c.withOperator) {
            EXPECT_EQ(doc.at("samples").at("operator"), "Grün, A.");
        } else {
            EXPECT_FALSE(doc.at("samples").contains("operator"));
        }
    }
}

// Each record's own date on its row, where the records fall on more than
// one day (the block gives their range), in every output alike.
TEST(ToolCompareOutputs, EachRecordsDateIsOnItsRow) {
    velto::test::TempDir dir;
    MeasureLot(dir, "sci", "lot.jsonl");
    std::vector<std::string> lines = SplitLines(ReadFile(dir.File("lot.jsonl")));
    ASSERT_EQ(lines.size(), 3u);
    const std::regex time("\"time\":\"[^\"]*\"");
    lines[1] = std::regex_replace(lines[1], time, "\"time\":\"2026-10-26T09:12:00Z\"");
    lines[2] = std::regex_replace(lines[2], time, "\"time\":\"2026-10-25T08:30:00Z\"");
    const std::string lot = dir.File("days.jsonl"), html = dir.File("r.html");
    WriteFile(lot, lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n");
    ASSERT_EQ(RunVelto({"compare", dir.File("std.cgats"), lot, "--report", html}).status, 0);
    const PageSays page = PageOf(ReadFile(html));
    EXPECT_EQ(ValueIn(page.samples, "Date").rfind("by sample: 2026-10-25 08:30 UTC to ", 0), 0u);
    ASSERT_EQ(page.own.size(), 3u);
    EXPECT_NE(page.own[1].find("date 2026-10-26 09:12 UTC"), std::string::npos) << page.own[1];
    EXPECT_NE(page.own[2].find("date 2026-10-25 08:30 UTC"), std::string::npos) << page.own[2];
    ExpectOutputsSayWhatThePageSays(dir.File("std.cgats"), lot, ReadFile(html));
    // (A lot of one day: no row gives its own.)
    const std::string oneDay = dir.File("one.html");
    ASSERT_EQ(RunVelto({"compare", dir.File("std.cgats"), dir.File("lot.jsonl"), "--report", oneDay}).status, 0);
    for (const std::string& own : PageOf(ReadFile(oneDay)).own) EXPECT_EQ(own.find("date"), std::string::npos) << own;
}

// velto plot of simulated readings carries the mark the page does, in
// the SVG and above the HTML page's chart; of measured ones, none. Its
// caption and the page's spectra caption say what each value is.
TEST(ToolPlotMarks, SimulatedReadingsAndLabelledCaptions) {
    velto::test::TempDir dir;
    MeasureLot(dir, "sci", "lot.jsonl");
    const std::string lot = dir.File("lot.jsonl");
    const std::string measured = dir.File("measured.jsonl");
    WriteFile(measured, std::regex_replace(ReadFile(lot), std::regex("\"simulated\":true"), "\"simulated\":false"));
    const std::string svg = dir.File("p.svg"), page = dir.File("p.html"), plain = dir.File("m.svg");
    ASSERT_EQ(RunVelto({"plot", lot, "-o", svg}).status, 0);
    ASSERT_EQ(RunVelto({"plot", lot, "-o", page}).status, 0);
    ASSERT_EQ(RunVelto({"plot", measured, "-o", plain}).status, 0);
    const std::string chart = ReadFile(svg);
    const std::vector<std::string> mark = All(chart, "<text [^>]*class=\"simulated\"[^>]*>([^<]*)</text>");
    ASSERT_FALSE(mark.empty()) << chart.substr(0, 600);
    EXPECT_EQ(Unescaped(mark.front()).rfind("SIMULATED READINGS: the samples' readings come from velto's simulator", 0), 0u) << mark.front();
    EXPECT_NE(ReadFile(page).find("<p class=\"simulated\">SIMULATED READINGS: "), std::string::npos);
    EXPECT_EQ(ReadFile(plain).find("SIMULATED"), std::string::npos);
    // (The caption's lines, joined: each value after its label.)
    std::string caption;
    for (const std::string& t : All(chart, "<text x=\"[0-9.]+\" y=\"[0-9.]+\" text-anchor=\"middle\" fill=\"#333\">([^<]*)</text>"))
        caption += (caption.empty() ? "" : " ") + Unescaped(t);
    EXPECT_TRUE(std::regex_search(caption, std::regex("; conditions: area 0, specular SCI, [^;]*; model: Nerro; date: 20[0-9-]+ [0-9:]+ UTC$")))
        << caption;
    // (The page's spectra caption alike.)
    const std::string report = dir.File("r.html");
    ASSERT_EQ(RunVelto({"compare", dir.File("std.cgats"), lot, "--report", report}).status, 0);
    const std::string html = ReadFile(report);
    const std::string spectra = html.substr(html.find("<section class=\"spectra\">"));
    EXPECT_NE(spectra.find("; model: Nerro; date: "), std::string::npos);
}

// A lot of many whites (most of them copies of the standard), a black and
// a fluorescent sample: the legend names the two as the curves farthest
// from the standard, no copy of it; without a standard, outliers from the
// mean, as before.
TEST(ToolPlotLegend, NamesTheSamplesFarthestFromTheStandard) {
    std::vector<std::string> names;
    for (int i = 0; i < 58; ++i) names.push_back("white-" + std::to_string(i + 1));
    names.push_back("black");
    names.push_back("fluorescent");
    std::vector<velto::cli::Reading> lot = Named(names);
    velto::cli::Reading standard = lot.front();
    standard.name = "white";
    standard.spectrum.values.assign(31, 90.0);
    for (std::size_t i = 0; i < 58; ++i) {
        lot[i].spectrum.values.assign(31, 90.0);
        // (Every other white a little off the standard.)
        if (i % 2) lot[i].spectrum.values[5] += 0.05 * static_cast<double>(i);
    }
    lot[58].spectrum.values.assign(31, 3.0);
    lot[59].spectrum.values.assign(31, 90.0);
    lot[59].spectrum.values[10] = 139.0;
    velto::cli::PlotOptions p;
    p.standards = {&standard};
    const std::string svg = velto::cli::SvgPlot(lot, p);
    const std::string legend = svg.substr(svg.find("<g class=\"legend\">"));
    const std::vector<std::string> texts = All(legend, "<text[^>]*>([^<]*)</text>");
    const auto heading = std::find(texts.begin(), texts.end(), "farthest from the standard:");
    ASSERT_NE(heading, texts.end()) << legend.substr(0, 800);
    ASSERT_GE(texts.end() - heading, 3);
    EXPECT_EQ(*(heading + 1), "black");
    EXPECT_EQ(*(heading + 2), "fluorescent");
    // (No white identical to the standard is named.)
    for (auto it = heading + 1; it != texts.end(); ++it)
        if (it->rfind("white-", 0) == 0) {
            EXPECT_EQ(std::stoi(it->substr(6)) % 2, 0) << *it << " is the standard's copy";
        }
    // (Without a standard: the outliers from the mean.)
    const std::string alone = velto::cli::SvgPlot(lot, velto::cli::PlotOptions{});
    EXPECT_NE(alone.find(">outlier: black<"), std::string::npos);
    EXPECT_EQ(alone.find("farthest from the standard"), std::string::npos);
}

// The page's failing list names the first kMostListed and says how many
// more the table gives (and how many fail in all); every row stays in the
// table. A short list is whole, without the pointer.
TEST(ToolReportSummary, TheFailingListIsCapped) {
    for (const std::size_t failing : {std::size_t(3), velto::cli::kMostListed, std::size_t(100)}) {
        SCOPED_TRACE(failing);
        std::vector<std::string> names;
        for (std::size_t i = 0; i < failing + 2; ++i) names.push_back("s" + std::to_string(i + 1));
        const std::vector<velto::cli::Reading> samples = Named(names);
        std::vector<velto::cli::Check> checks;
        for (std::size_t i = 0; i < samples.size(); ++i) checks.push_back(CheckOf(i < failing ? 2.0 : 0.5, 0.1, 0.1, 0.1, 1.0));
        const velto::cli::Reading standard = samples.front();
        const std::string page = velto::cli::HtmlReport(ReportOf(samples, standard, checks, 1.0));
        const std::string summary = Between(page, "<p class=\"summary\">", "</p>").at(0);
        const std::size_t listed = std::min(failing, velto::cli::kMostListed);
        EXPECT_NE(summary.find(" " + std::to_string(listed) + " (<bdi>s" + std::to_string(listed) + "</bdi>)"), std::string::npos);
        EXPECT_EQ(summary.find("(<bdi>s" + std::to_string(listed + 1) + "</bdi>)"), std::string::npos) << summary;
        if (failing > listed) {
            EXPECT_NE(summary.find("; and " + std::to_string(failing - listed) + " more, of " + std::to_string(failing) +
                                   " failing in all: the table below gives them."),
                      std::string::npos)
                << summary;
        } else {
            EXPECT_EQ(summary.find("more, of"), std::string::npos) << summary;
        }
        EXPECT_EQ(All(page, "<tbody><tr class=\"(fail)\">").size(), failing);
    }
}

// The text's columns stay in line under names beyond ASCII: every row's
// L* starts at the column of the head's, in characters.
TEST(ToolCompareOutputs, TextColumnsCountCharactersNotBytes) {
    velto::test::TempDir dir;
    MeasureLot(dir, "sci", "lot.jsonl");
    std::string text = ReadFile(dir.File("lot.jsonl"));
    text = std::regex_replace(text, std::regex("\"name\":\"lot-2\""), "\"name\":\"Grün\"");
    text = std::regex_replace(text, std::regex("\"name\":\"lot-3\""), "\"name\":\"Ωmega\"");
    const std::string lot = dir.File("names.jsonl");
    WriteFile(lot, text);
    const Outcome t = RunVelto({"compare", dir.File("std.cgats"), lot});
    ASSERT_EQ(t.status, 0) << t.err;
    // (A column in characters: UTF-8 bytes that start one.)
    auto column = [](const std::string& line, std::size_t byte) {
        return static_cast<std::size_t>(std::count_if(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(byte),
                                                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    const std::vector<std::string> lines = SplitLines(t.out);
    const auto head = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("sample ", 0) == 0; });
    ASSERT_NE(head, lines.end()) << t.out;
    const std::size_t at = column(*head, head->find("L*"));
    const nlohmann::json doc = nlohmann::json::parse(RunVelto({"compare", dir.File("std.cgats"), lot, "--format", "json"}).out);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& line = *(head + 1 + static_cast<std::ptrdiff_t>(i));
        const std::string value = AsPrinted(doc.at("rows")[i].at("L*"), 2);
        ASSERT_NE(line.find("  " + value + " "), std::string::npos) << line;
        EXPECT_EQ(column(line, line.find("  " + value + " ") + 2), at) << line << "\n" << *head;
    }
}

// A standard measured under another aperture or mode than the samples is
// said, as a specular or UV mismatch is: one warning a condition on the
// page, and on standard error one note each, in the page's order.
TEST(ToolCompareOutputs, AnApertureOrModeMismatchIsWarned) {
    velto::test::TempDir dir;
    MeasureLot(dir, "sci", "lot.jsonl");
    const std::string standard = dir.File("mav.cgats"), lot = dir.File("lav.jsonl"), html = dir.File("r.html");
    std::string s = ReadFile(dir.File("std.cgats"));
    s = std::regex_replace(s, std::regex("MEASUREMENT_AREA\t\"0\""), "MEASUREMENT_AREA\t\"MAV\"");
    s = std::regex_replace(s, std::regex("MEASUREMENT_MODE\t\"color\\+gloss\""), "MEASUREMENT_MODE\t\"color\"");
    WriteFile(standard, s);
    WriteFile(lot, std::regex_replace(ReadFile(dir.File("lot.jsonl")), std::regex("\"area\":\"0\""), "\"area\":\"LAV\""));
    const Outcome run = RunVelto({"compare", standard, lot, "--report", html});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> expected = {
        "the standard was measured under other conditions than the samples (measurement area: the standard MAV, the "
        "samples LAV): their differences include what the conditions change.",
        "the standard was measured under other conditions than the samples (measurement mode: the standard color, the "
        "samples color+gloss): their differences include what the conditions change."};
    EXPECT_EQ(Warnings(ReadFile(html)), expected);
    std::vector<std::string> notes;
    for (const std::string& line : SplitLines(run.err))
        if (line.rfind("velto: note: ", 0) == 0) notes.push_back(line.substr(13));
    ASSERT_EQ(notes.size(), expected.size()) << run.err;
    for (std::size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ(notes[i] + ".", standard + expected[i].substr(std::string("the standard").size())) << run.err;
    ExpectOutputsSayWhatThePageSays(standard, lot, ReadFile(html));
    // (The same aperture and mode: no word.)
    const Outcome same = RunVelto({"compare", dir.File("std.cgats"), dir.File("lot.jsonl")});
    EXPECT_EQ(same.err.find("measurement area"), std::string::npos) << same.err;
    EXPECT_EQ(same.err.find("measurement mode"), std::string::npos) << same.err;
}

// A CxF3 file written on one line, whose fifth object's L*a*b* differ
// from its spectrum: the warning of it goes to sample 5's row alone in
// compare's CSV and JSON (the line holds every object), as on the page.
TEST(ToolCompareOutputs, AReadingsWarningGoesToItsOwnRowWhateverTheFilesLayout) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), lot = dir.File("lot.cxf"), line = dir.File("line.cxf");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "--name", "std", "-o", dir.File("std.cxf")}).status, 0);
    ASSERT_EQ(RunVelto({"--state", state, "--variation", "measure", "Halvo_1", "-n", "6", "-o", lot}).status, 0);
    // (One line: no line break between the elements; object 5's L* 10
    // higher than its spectrum's.)
    std::string text = std::regex_replace(ReadFile(lot), std::regex(">\\s*\n\\s*<"), "><");
    std::size_t at = 0;
    for (int k = 0; k < 5; ++k) at = text.find("<cc:L>", at + 1);
    ASSERT_NE(at, std::string::npos);
    const std::size_t from = at + 6, to = text.find('<', from);
    std::string higher;
    velto::cli::AppendFixed(higher, Number(text.substr(from, to - from)) + 10, 4);
    text.replace(from, to - from, higher);
    ASSERT_EQ(text.find('\n'), text.size() - 1);
    WriteFile(line, text);
    const std::string disagrees = "differ from its spectrum's";
    const Outcome json = RunVelto({"compare", dir.File("std.cxf"), line, "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json doc = nlohmann::json::parse(json.out);
    std::vector<std::size_t> of;  // (the warnings of sample 5's reading)
    for (std::size_t w = 0; w < doc.at("warnings").size(); ++w)
        if (Contains(doc["warnings"][w].get<std::string>(), disagrees)) of.push_back(w);
    ASSERT_EQ(of.size(), 1u) << json.out.substr(0, 2000);
    EXPECT_TRUE(Contains(doc["warnings"][of[0]].get<std::string>(), "line 1: sample 5 ")) << doc["warnings"][of[0]];
    ASSERT_EQ(doc.at("rows").size(), 6u);
    for (const nlohmann::json& row : doc["rows"]) {
        const std::vector<std::size_t> its = row.at("warnings").get<std::vector<std::size_t>>();
        EXPECT_EQ(std::count(its.begin(), its.end(), of[0]), row.at("sample").get<int>() == 5 ? 1 : 0) << row.at("sample");
    }
    const Outcome csv = RunVelto({"compare", dir.File("std.cxf"), line, "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> rows = SplitLines(csv.out);
    ASSERT_EQ(rows.size(), 7u);
    const std::vector<std::string> head = CsvCells(rows[0]);
    const std::size_t column = static_cast<std::size_t>(std::find(head.begin(), head.end(), "warnings") - head.begin());
    ASSERT_LT(column, head.size());
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(Contains(CsvCells(rows[i]).at(column), disagrees), i == 5) << "row " << i;
    // (The page says it once.)
    const std::string page = dir.File("r.html");
    ASSERT_EQ(RunVelto({"compare", dir.File("std.cxf"), line, "--report", page}).status, 0);
    const std::vector<std::string> warnings = Warnings(ReadFile(page));
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(), [&](const std::string& w) { return Contains(w, disagrees); }), 1);
}

}  // namespace
}  // namespace velto::tool_test
