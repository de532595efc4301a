// The QC report from a lot in every format velto writes (CGATS, CSV, JSON
// Lines, CxF3): the lot's and the standard's blocks name the same rows, each
// with the file's value where it records one and "not recorded" where it
// does not; a CxF3 lot gets every condition warning a CGATS lot gets; a
// failed run's page has the standard's block whole; the failing samples are
// listed by number with their names as the table prints them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Markup.h"
#include "Numbers.h"
#include "Plot.h"
#include "ReadingWriter.h"
#include "support/TestHelpers.h"
#include "tool/ReportFixtures.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"
#include "velto/velto.hpp"

namespace report_formats_test {

using namespace velto::tool_test;

// A format velto writes, and whether its files record the instrument (its
// port, model and serial number): every one does, velto's CSV in columns
// of their names.
struct Format {
    const char* ext;
    bool instrument;
};
constexpr Format kFormats[] = {{"cgats", true}, {"csv", true}, {"jsonl", true}, {"cxf", true}};

// The rows of what a file records, in both blocks, in their order.
const std::vector<std::string> kRecordRows = {"Instrument", "Model", "Serial number", "Date", "Conditions", "Readings"};
const std::vector<std::string> kInstrumentRows = {"Instrument", "Model", "Serial number"};

std::vector<std::string> Labels(const Rows& rows) {
    std::vector<std::string> labels;
    for (const auto& [label, value] : rows) labels.push_back(label);
    return labels;
}

// The six rows of what a file records, from the block's rows (they come
// together, in kRecordRows' order).
Rows RecordRows(const Rows& rows) {
    Rows record;
    for (const auto& row : rows)
        if (std::find(kRecordRows.begin(), kRecordRows.end(), row.first) != kRecordRows.end()) record.push_back(row);
    return record;
}

// A standard and a lot measured in one format under the given options (each
// in its own state), compared into a report.
struct Compared {
    std::string page;
    std::string standard, lot;  // the files
};
Compared MeasureAndCompare(const velto::test::TempDir& dir, const std::string& model, const std::string& ext,
                      const std::vector<std::string>& standardOptions, const std::vector<std::string>& lotOptions,
                      const std::string& tag) {
    Compared run;
    run.standard = dir.File(tag + "-std." + ext);
    run.lot = dir.File(tag + "-lot." + ext);
    const std::string state = dir.File(tag + "-state");
    auto measure = [&](std::vector<std::string> args, const std::vector<std::string>& options) {
        args.insert(args.end(), options.begin(), options.end());
        const Outcome m = RunVelto(args);
        EXPECT_EQ(m.status, 0) << m.err;
    };
    measure({"--state", state, "measure", model, "--calibrate", "--name", "std", "-o", run.standard}, standardOptions);
    measure({"--state", state, "measure", model, "-n", "2", "--name", "lot", "-o", run.lot}, lotOptions);
    const std::string html = dir.File(tag + ".html");
    const Outcome c = RunVelto({"compare", run.standard, run.lot, "--tolerance", "100", "--report", html});
    EXPECT_EQ(c.status, 0) << c.err;
    run.page = ReadFile(html);
    return run;
}

// Every condition and the instrument's identity, in each format: both
// blocks name the six rows in one order; each row's value is the CGATS
// file's wherever the format records it (the date each file's own), "not
// recorded" where it does not.
TEST(ToolReportFormats, BothBlocksNameTheSameRowsInEveryFormat) {
    struct Case {
        const char* model;
        std::vector<std::string> options;
        const char* conditions;  // as both blocks give them
    };
    const Case cases[] = {
        // (CxF3's places: the Aperture, the sphere geometry and the device's
        // filter; the mode in a Tag.)
        {"Rilko_1", {"--area", "2", "--specular", "sce", "--uv", "full", "--mode", "color"},
         "area 2, specular SCE, uv full, mode color"},
        {"Nerro_3", {"--uv", "cut"}, "area 0, specular SCI, uv cut, mode color+gloss"},
        // (SCI+SCE readings; a UV setting no filter of CxF3's names.)
        {"Nerro_3", {"--specular", "sci+sce", "--uv", "adjusted"}, "area 0, specular SCI+SCE, uv adjusted, mode color+gloss"},
        // (SCI+SCE readings of a model that offers no choice of them; a UV
        // filter.)
        {"Ulvex_1", {"--area", "auto", "--uv-filter", "400"}, "area auto, specular SCI+SCE, UV filter 400"},
    };
    velto::test::TempDir dir;
    int n = 0;
    for (const Case& c : cases) {
        std::map<std::string, Rows> lots, standards;  // by format
        for (const Format& f : kFormats) {
            SCOPED_TRACE(std::string(c.model) + " " + c.conditions + " in " + f.ext);
            const Compared run = MeasureAndCompare(dir, c.model, f.ext, c.options, c.options, "c" + std::to_string(++n));
            const Rows lot = BlockRows(run.page, "header"), standard = BlockRows(run.page, "header standard");
            // The same rows, in one order, in both blocks.
            ASSERT_EQ(Labels(RecordRows(lot)), kRecordRows);
            ASSERT_EQ(Labels(RecordRows(standard)), kRecordRows);
            // (The lot's block opens with them; the standard's after its
            // name and file.)
            const std::vector<std::string> lotLabels = Labels(lot), standardLabels = Labels(standard);
            EXPECT_EQ(std::vector<std::string>(lotLabels.begin(), lotLabels.begin() + 6), kRecordRows);
            ASSERT_GE(standardLabels.size(), 8u);
            EXPECT_EQ(std::vector<std::string>(standardLabels.begin(), standardLabels.begin() + 2),
                      (std::vector<std::string>{"Name", "File"}));
            EXPECT_EQ(std::vector<std::string>(standardLabels.begin() + 2, standardLabels.begin() + 8), kRecordRows);
            for (const auto& [rows, file] : {std::pair{lot, run.lot}, std::pair{standard, run.standard}}) {
                EXPECT_EQ(ValueIn(rows, "Conditions"), c.conditions) << file;
                EXPECT_EQ(ValueIn(rows, "Readings"), "simulated, not measured");
                const velto::cli::ReadingFile read = velto::cli::ReadReadingFile(file);
                ASSERT_FALSE(read.series.created.empty());
                EXPECT_EQ(ValueIn(rows, "Date"), velto::cli::DateText(read.series.created));
                if (!f.instrument) {
                    for (const std::string& label : kInstrumentRows) {
                        EXPECT_EQ(ValueIn(rows, label), "not recorded") << label;
                    }
                }
            }
            lots[f.ext] = lot;
            standards[f.ext] = standard;
        }
        // Equal across the formats wherever they record it.
        for (const Format& f : kFormats) {
            SCOPED_TRACE(std::string(c.model) + " " + c.conditions + ": " + f.ext + " against CGATS");
            for (const std::map<std::string, Rows>* blocks : {&lots, &standards})
                for (const std::string& label : kRecordRows) {
                    if (label == "Date" || (!f.instrument && label != "Conditions" && label != "Readings")) continue;
                    const std::string cgats = ValueIn(blocks->at("cgats"), label);
                    EXPECT_NE(cgats, "not recorded") << label;
                    EXPECT_EQ(ValueIn(blocks->at(f.ext), label), cgats) << label;
                }
        }
        EXPECT_EQ(ValueIn(lots.at("cgats"), "Instrument"), c.model);
    }
}

// The condition warnings over the same formats: the standard and the lot
// in one format, measured under another UV setting, specular component,
// illuminant or observer. Each format's page warns as the CGATS one does.
TEST(ToolReportFormats, EveryFormatGetsTheWarningsOfACgatsLot) {
    struct Case {
        const char* what;
        std::vector<std::string> standardOptions, lotOptions;
        const char* warning;  // a part of the CGATS page's warning; "" for none
    };
    const Case cases[] = {
        {"UV", {"--uv", "full"}, {"--uv", "cut"}, "(UV setting: the standard full, the samples cut)"},
        {"specular", {"--specular", "sci"}, {"--specular", "sce"}, "(specular component: the standard SCI, the samples SCE)"},
        // (The differences are computed from the spectra under the
        // report's one condition: neither gives a warning.)
        {"illuminant", {"--illuminant", "A"}, {}, ""},
        {"observer", {"--observer", "2"}, {}, ""},
    };
    velto::test::TempDir dir;
    int n = 0;
    for (const Case& c : cases) {
        std::map<std::string, std::vector<std::string>> warnings;
        for (const Format& f : kFormats) {
            SCOPED_TRACE(std::string(c.what) + " in " + f.ext);
            const Compared run = MeasureAndCompare(dir, "Nerro_3", f.ext, c.standardOptions, c.lotOptions, "w" + std::to_string(++n));
            warnings[f.ext] = All(run.page, "<p class=\"warning\">Warning: ([^<]*)</p>");
        }
        const std::vector<std::string>& cgats = warnings.at("cgats");
        if (*c.warning) {
            ASSERT_EQ(cgats.size(), 1u) << c.what;
            EXPECT_NE(cgats[0].find(c.warning), std::string::npos) << cgats[0];
        } else {
            EXPECT_TRUE(cgats.empty()) << c.what << ": " << cgats.front();
        }
        for (const Format& f : kFormats) EXPECT_EQ(warnings.at(f.ext), cgats) << c.what << " in " << f.ext;
    }
}

// A CxF3 file as velto wrote it before it recorded the UV setting, the area
// and the mode (the sphere geometry alone): still read, its specular
// component and its instrument given back.
TEST(ToolReportFormats, ACxfFileWrittenBeforeStaysReadable) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), now = dir.File("now.cxf"), before = dir.File("before.cxf");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Nerro_3", "--calibrate", "--specular", "sce", "--uv", "cut", "-o", now}).status, 0);
    // (Today's places: the device's filter, the Aperture, a Tag.)
    const std::string today = ReadFile(now);
    EXPECT_TRUE(Contains(today, "<cc:DeviceFilter>Filter_UVExcluded</cc:DeviceFilter>")) << today;
    EXPECT_TRUE(Contains(today, "<cc:Aperture>0</cc:Aperture>"));
    EXPECT_TRUE(Contains(today, "<cc:Tag Name=\"MEASUREMENT_MODE\" Value=\"color+gloss\"/>"));
    EXPECT_TRUE(Contains(today, "<cc:Description>Nerro on Nerro_3</cc:Description>"));
    std::string older;
    for (const std::string& line : SplitLines(today))
        if (!Contains(line, "<cc:Aperture>") && !Contains(line, "<cc:DeviceFilter>") && !Contains(line, "<cc:Tag Name=\"MEASUREMENT_"))
            older += line + "\n";
    ASSERT_NE(older, today);
    WriteFile(before, older);
    const velto::cli::ReadingFile file = velto::cli::ReadReadingFile(before);
    EXPECT_EQ(file.series.conditions, (std::vector<std::pair<std::string, std::string>>{{"specular", "SCE"}}));
    EXPECT_EQ(file.series.port, "Nerro_3");
    EXPECT_EQ(file.series.model, "Nerro");
    EXPECT_EQ(file.readings.size(), 1u);
    // (The file of today gives every condition back.)
    EXPECT_EQ(velto::cli::ReadReadingFile(now).series.conditions.size(), 4u);
}

// A run that fails before its first reading: the standard's block whole,
// its L*a*b* the library's colour of the standard file's spectrum (of each
// component, for an SCI+SCE standard).
TEST(ToolReportFormats, AFailedRunsPageHasTheStandardsBlockWhole) {
    velto::test::TempDir dir;
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, std::vector<std::string>{"--specular", "sci+sce"}}) {
        const bool both = !options.empty();
        SCOPED_TRACE(both ? "SCI+SCE" : "one component");
        const std::string standard = dir.File(both ? "std2.cgats" : "std1.cgats");
        std::vector<std::string> m = {"--state", dir.File("state"), "measure", "Nerro_3", "--calibrate", "--name", "std", "-o", standard};
        m.insert(m.end(), options.begin(), options.end());
        ASSERT_EQ(RunVelto(m).status, 0);
        const std::string html = dir.File(both ? "failed2.html" : "failed1.html");
        std::vector<std::string> f = {"--state",     dir.File(both ? "fresh2" : "fresh1"), "measure", "Nerro_3", "-n", "5",
                                      "--reference", standard,  "--tolerance", "1", "--report", html};
        f.insert(f.end(), options.begin(), options.end());
        const Outcome failed = RunVelto(f);
        ASSERT_EQ(failed.status, 3) << failed.err;
        const std::string page = ReadFile(html);
        ASSERT_NE(page.find("Result: no verdict. The run failed"), std::string::npos);
        const Rows block = BlockRows(page, "header standard");
        EXPECT_EQ(Labels(RecordRows(block)), kRecordRows);
        const velto::cli::ReadingFile file = velto::cli::ReadReadingFile(standard);
        EXPECT_EQ(ValueIn(block, "Date"), velto::cli::DateText(file.series.created));
        EXPECT_EQ(ValueIn(block, "Instrument"), "Nerro_3");
        ASSERT_EQ(file.readings.size(), both ? 2u : 1u);
        for (const velto::cli::Reading& r : file.readings) {
            const velto::Color lab = velto::Measurement(r.spectrum.values, velto::Range{r.spectrum.start, r.spectrum.end(), r.spectrum.step})
                                         .color(velto::ColorSpace::lab, velto::Observer::ten_degree, velto::Illuminant::d65);
            std::string values;
            for (std::size_t i = 0; i < 3; ++i) velto::cli::AppendFixed(values += i ? ", " : "", lab.values[i], 2);
            EXPECT_EQ(ValueIn(block, both ? "Standard&apos;s L*, a*, b* (" + r.component + ")" : "Standard&apos;s L*, a*, b*"), values);
        }
    }
}

// The text of markup: its tags left out, its entities as their characters.
std::string Unmarked(const std::string& markup) {
    std::string text;
    bool inTag = false;
    for (char c : markup) {
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag) text += c;
    }
    for (const auto& [entity, character] : {std::pair{"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at))
            text.replace(at, std::string_view(entity).size(), character);
    return text;
}

// Text without its white space (where the printed page may break a line)
// and the isolates a PDF's text keeps around a name (U+2066 to U+2069).
std::string Bare(const std::string& text) {
    std::string bare;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) bare += c;
    for (const char* isolate : {"\xE2\x81\xA6", "\xE2\x81\xA7", "\xE2\x81\xA8", "\xE2\x81\xA9"})
        for (std::size_t at = bare.find(isolate); at != std::string::npos; at = bare.find(isolate, at)) bare.erase(at, 3);
    return bare;
}

// Six failing samples whose long names hold commas: the summary lists each
// by its number with its name as the table's cell prints it (shortened
// inside), apart from the next; the printed PDF shows the same list.
TEST(ToolReportFormats, TheFailingListNamesEachSampleByNumber) {
    velto::test::TempDir dir;
    const std::string name = "Panel coating, line North, customer Alpha, order 2027-0113, batch 7";
    MeasureBoth(dir, "Nerro_3", 1, {}, {});
    const Outcome m = RunVelto({"--state", dir.File("state"), "measure", "Nerro_3", "-n", "6", "--name", name, "-o", dir.File("lot.cgats"), "--force"});
    ASSERT_EQ(m.status, 0) << m.err;
    const Outcome c = RunVelto({"compare", dir.File("std.cgats"), dir.File("lot.cgats"), "--tolerance", "0.0001",
                                "--report", dir.File("r.html")});
    ASSERT_EQ(c.status, 1) << c.err;
    const std::string page = ReadFile(dir.File("r.html"));
    const std::vector<std::string> cells = All(page, "<td class=\"name\"[^>]*>(.*?)</td>");
    ASSERT_EQ(cells.size(), 6u);
    // (Shortened: the head, an ellipsis and the end, "-2" and all.)
    for (const std::string& cell : cells) {
        EXPECT_LT(cell.size(), name.size() + 2);
        EXPECT_NE(cell.find("\xE2\x80\xA6"), std::string::npos) << cell;
    }
    const std::vector<std::string> failed = All(page, "<tr class=\"fail\"><td class=\"n\">([0-9]+)</td>");
    ASSERT_GE(failed.size(), 4u);
    std::string failing = "Failing: ";
    for (const std::string& number : failed)
        failing += (number == failed.front() ? "" : "; ") + number + " (" + cells.at(std::stoul(number) - 1) + ")";
    failing += ".";
    const std::string summary = Between(page, "<p class=\"summary\">", "</p>").at(0);
    EXPECT_EQ(Unmarked(summary.substr(summary.find("Failing: "))), Unmarked(failing)) << summary;
    const Printed printed = PrintAndCheck(dir, page);
    ASSERT_EQ(printed.status, 0) << printed.err;
    if (!printed.skipped.empty()) GTEST_SKIP() << printed.skipped;
    for (const char* paper : {"a4", "letter"}) {
        // (-raw: the text as printed, a hyphen where a line breaks after
        // one kept, as a name's "2027-0113" holds it.)
        const Outcome text = RunProgram(OnPath("pdftotext"), {"-raw", dir.File(std::string("page-") + paper + ".pdf"), "-"});
        ASSERT_EQ(text.status, 0) << text.err;
        EXPECT_NE(Bare(text.out).find(Bare(Unmarked(failing))), std::string::npos) << paper << ": " << Unmarked(failing);
    }
}

}  // namespace report_formats_test
