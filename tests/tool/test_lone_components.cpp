// An SCI+SCE lot in which one sample holds only its SCE reading (in the
// middle of the lot, at its end), as an instrument's export or an edited
// file holds it: CxF3 (that object with one ReflectanceSpectrum, on the SCE
// specification), CGATS, CSV and JSON Lines (that sample with one row)
// read alike. The
// reading is of the SCE component: its row, every output and the plot's
// legend name it so; the lot's conditions are the SCI+SCE its file states,
// no record "specular not recorded"; the summary counts it among the SCE
// readings, and says that one sample came as SCE only.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "Formats.h"
#include "Output.h"
#include "ReadingWriter.h"
#include "support/TestHelpers.h"
#include "tool/CompareOutputs.h"
#include "tool/ReportFixtures.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace lone_components_test {

using namespace velto::tool_test;

// A standard of one SCI+SCE reading and a lot of five SCI+SCE readings
// that vary, of Rilko_1 (SCI+SCE its own setting).
struct Lot {
    velto::test::TempDir dir;
    std::string state = dir.File("state"), standard = dir.File("std.cgats"), full = dir.File("full.cgats");
    Lot() {
        EXPECT_EQ(RunVelto({"--state", state, "measure", "Rilko_1", "--calibrate", "--name", "std", "-o", standard}).status, 0);
        EXPECT_EQ(RunVelto({"--state", state, "--variation", "measure", "Rilko_1", "-n", "5", "--name", "c", "-o", full}).status,
                  0);
    }
    // The lot without sample `lone`'s SCI reading, as velto's writer of
    // the file's format writes those readings.
    std::string without(int lone, const std::string& name) const {
        velto::cli::ReadingFile f = velto::cli::ReadReadingFile(full);
        EXPECT_TRUE(f.series.bothComponents);
        EXPECT_EQ(f.readings.size(), 10u);
        std::erase_if(f.readings, [&](const velto::cli::Reading& r) { return r.sample == lone && r.component == "SCI"; });
        const std::string path = dir.File(name);
        velto::cli::Output out(path, true);
        const auto writer = velto::cli::MakeWriter(*velto::cli::FormatOfFile(path), f.series, out);
        for (const velto::cli::Reading& r : f.readings) writer->add(r);
        writer->finish();
        out.close();
        return path;
    }
};

// What a file's outputs say, its own path written as LOT: compare's text,
// JSON and CSV, the report page as PageOf reads it, and velto plot's
// legend against the standard.
struct Said {
    std::string text, json, csv;
    PageSays page;
    std::vector<std::string> legend, pageLegend;
};

std::string AsLot(std::string text, const std::string& path) {
    for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path, at)) text.replace(at, path.size(), "LOT");
    return text;
}

Said SaidOf(const Lot& l, const std::string& file) {
    Said s;
    const std::string page = file + ".html", svg = file + ".svg";
    const Outcome t = RunVelto({"compare", l.standard, file, "--report", page});
    EXPECT_LE(t.status, 1) << t.err;
    EXPECT_EQ(t.err, "") << "no warning of either file";
    s.text = AsLot(t.out, file);
    for (const auto& [format, to] : {std::pair{"json", &s.json}, std::pair{"csv", &s.csv}}) {
        const Outcome o = RunVelto({"compare", l.standard, file, "--format", format});
        EXPECT_LE(o.status, 1) << o.err;
        *to = AsLot(o.out, file);
    }
    const std::string html = ReadFile(page);
    s.page = PageOf(AsLot(html, file));
    const std::size_t sce = html.find("<h2>Spectra, SCE</h2>");
    EXPECT_NE(sce, std::string::npos);
    const std::string chart = html.substr(sce, html.find("</svg>", sce) - sce);
    s.pageLegend = All(chart.substr(chart.find("<g class=\"legend\">")), "<text[^>]*>([^<]*)</text>");
    EXPECT_EQ(RunVelto({"plot", file, "--reference", l.standard, "-o", svg}).status, 0);
    const std::string plot = ReadFile(svg);
    s.legend = All(plot.substr(plot.find("<g class=\"legend\">")), "<text[^>]*>([^<]*)</text>");
    // (compare's outputs hold what the page says.)
    ExpectOutputsSayWhatThePageSays(l.standard, file, html);
    return s;
}

// Two JSON documents alike, field by field: texts the same, numbers within
// what the files' six decimals of factors part (CxF3's read as a product,
// CGATS's exactly).
void ExpectSameJson(const nlohmann::json& a, const nlohmann::json& b, const std::string& at = "") {
    if (a.is_number() && b.is_number()) {
        EXPECT_NEAR(a.get<double>(), b.get<double>(), 1e-9) << at;
        return;
    }
    ASSERT_EQ(a.type(), b.type()) << at;
    if (a.is_object()) {
        ASSERT_EQ(a.size(), b.size()) << at << ": " << a.dump() << "\n" << b.dump();
        for (const auto& [key, value] : a.items()) {
            ASSERT_TRUE(b.contains(key)) << at << ": " << key;
            ExpectSameJson(value, b.at(key), at + "/" + key);
        }
    } else if (a.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << at;
        for (std::size_t i = 0; i < a.size(); ++i) ExpectSameJson(a[i], b[i], at + "/" + std::to_string(i));
    } else {
        EXPECT_EQ(a, b) << at;
    }
}

TEST(ToolLoneComponents, AnSceOnlySampleReadsAsSceFromCxf3AsFromCgats) {
    const Lot l;
    for (const int lone : {3, 5}) {
        SCOPED_TRACE("sample " + std::to_string(lone) + " of 5 SCE only");
        const std::string name = "c-" + std::to_string(lone);
        const Said cxf = SaidOf(l, l.without(lone, "lone" + std::to_string(lone) + ".cxf"));
        // The same text field by field from CGATS (and from CSV and JSON
        // Lines, a sample of one row there too).
        for (const char* ext : {"cgats", "csv", "jsonl"}) {
            SCOPED_TRACE(ext);
            const Said other = SaidOf(l, l.without(lone, "lone" + std::to_string(lone) + "." + ext));
            EXPECT_EQ(cxf.text, other.text);
            ExpectSameJson(nlohmann::json::parse(cxf.json), nlohmann::json::parse(other.json));
            EXPECT_EQ(cxf.csv, other.csv);
            EXPECT_EQ(cxf.page.samples, other.page.samples);
            EXPECT_EQ(cxf.page.warnings, other.page.warnings);
            EXPECT_EQ(cxf.page.own, other.page.own);
            EXPECT_EQ(cxf.page.summary, other.page.summary);
            EXPECT_EQ(cxf.legend, other.legend);
            EXPECT_EQ(cxf.pageLegend, other.pageLegend);
        }
        // Its row: the SCE reading of its sample, the only one, each row's
        // conditions SCI+SCE as the file states them.
        const nlohmann::json doc = nlohmann::json::parse(cxf.json);
        const nlohmann::json& rows = doc.at("rows");
        ASSERT_EQ(rows.size(), 9u);
        std::vector<std::string> ofLone;
        double sceTotal = 0;
        for (const nlohmann::json& row : rows) {
            EXPECT_EQ(row.at("conditions").at("specular"), "SCI+SCE") << row.dump();
            if (row.at("sample") == lone) ofLone.push_back(row.at("name").get<std::string>() + " " + row.value("component", "(none)"));
            if (row.value("component", "") == "SCE") sceTotal += row.at("total").get<double>();
        }
        EXPECT_EQ(ofLone, (std::vector<std::string>{name + " SCE"}));
        EXPECT_EQ(ValueIn(cxf.page.samples, "Conditions"), "area 2, specular SCI+SCE, uv full, mode color+gloss");
        for (const std::string& own : cxf.page.own) EXPECT_EQ(own, "") << "a record of its own";
        EXPECT_FALSE(Contains(cxf.text, "its record")) << cxf.text;
        EXPECT_FALSE(Contains(cxf.text, "not recorded")) << cxf.text;
        // (The CSV's component column.)
        const std::vector<std::string> csv = SplitLines(cxf.csv);
        const std::vector<std::string> head = CsvCells(csv.at(0));
        ASSERT_EQ(head.at(2), "component");
        for (std::size_t i = 1; i < csv.size(); ++i) {
            if (CsvCells(csv[i]).at(0) == std::to_string(lone)) {
                EXPECT_EQ(CsvCells(csv[i]).at(2), "SCE") << csv[i];
            }
        }
        // The summary: five samples, the lone reading among the SCE ones.
        const nlohmann::json& groups = doc.at("summary").at("components");
        ASSERT_EQ(groups.size(), 2u) << groups.dump();
        EXPECT_EQ(groups[0].at("component"), "SCI");
        EXPECT_EQ(groups[0].at("rows"), 4);
        EXPECT_EQ(groups[1].at("component"), "SCE");
        EXPECT_EQ(groups[1].at("rows"), 5);
        EXPECT_NEAR(groups[1].at("mean").get<double>(), sceTotal / 5, 1e-9);
        EXPECT_EQ(doc.at("summary").at("samples"), 5);
        const std::string counted = "5 samples, 4 as SCI and SCE, 1 as SCE only: 9 readings; SCI: ";
        EXPECT_EQ(cxf.page.summary.rfind(counted, 0), 0u) << cxf.page.summary;
        EXPECT_TRUE(Contains(cxf.text, "\nsummary: " + counted)) << cxf.text;
        EXPECT_FALSE(Contains(cxf.text, "one spectrum")) << cxf.text;
        // The legends: the plot's and the page's SCE spectra name it with
        // its component.
        EXPECT_EQ(std::count(cxf.legend.begin(), cxf.legend.end(), name + " SCE"), 1) << ::testing::PrintToString(cxf.legend);
        EXPECT_EQ(std::count(cxf.legend.begin(), cxf.legend.end(), name), 0);
        EXPECT_EQ(std::count(cxf.legend.begin(), cxf.legend.end(), name + " SCI"), 0);
        EXPECT_EQ(cxf.legend.size(), 2u + 9u) << ::testing::PrintToString(cxf.legend);
        EXPECT_EQ(std::count(cxf.pageLegend.begin(), cxf.pageLegend.end(), std::to_string(lone) + " " + name + " SCE"), 1)
            << ::testing::PrintToString(cxf.pageLegend);
    }
}

}  // namespace lone_components_test
