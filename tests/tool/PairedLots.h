// SCI+SCE lots written by velto's own writers in any order, and what every
// output says of one against a standard: the fixture of the tests of lots
// whose rows state their components (test_paired_components.cpp,
// test_sample_numbers.cpp).
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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

namespace velto::tool_test {

// A standard of one SCI+SCE reading and a lot of 21 that vary, of Rilko_1
// (SCI+SCE its own setting), as velto writes them (in its order).
struct PairedLot {
    velto::test::TempDir dir;
    std::string state = dir.File("state"), standard = dir.File("std.cgats"), full = dir.File("full.cgats");
    velto::cli::ReadingFile lot, pair;
    PairedLot() {
        EXPECT_EQ(RunVelto({"--state", state, "measure", "Rilko_1", "--calibrate", "--name", "std", "-o", standard}).status, 0);
        EXPECT_EQ(RunVelto({"--state", state, "--variation", "measure", "Rilko_1", "-n", "21", "--name", "m", "-o", full}).status,
                  0);
        lot = velto::cli::ReadReadingFile(full);
        pair = velto::cli::ReadReadingFile(standard);
        EXPECT_EQ(lot.readings.size(), 42u);
    }
    // The readings at `rows` (places in velto's order) of `of`, in that
    // order, as velto's writer of the name's format writes them.
    std::string write(const velto::cli::ReadingFile& of, const std::vector<std::size_t>& rows, const std::string& name) const {
        const std::string path = dir.File(name);
        velto::cli::Output out(path, true);
        const auto writer = velto::cli::MakeWriter(*velto::cli::FormatOfFile(path), of.series, out);
        for (std::size_t i : rows) writer->add(of.readings.at(i));
        writer->finish();
        out.close();
        return path;
    }
};

inline std::vector<std::size_t> Upto(std::size_t n) {
    std::vector<std::size_t> rows(n);
    for (std::size_t i = 0; i < n; ++i) rows[i] = i;
    return rows;
}

// The text with each `path` in it written LOT.
inline std::string AsLot(std::string text, const std::string& path) {
    for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path, at)) text.replace(at, path.size(), "LOT");
    return text;
}

// What compare (text, JSON), the page and velto plot say of a lot against
// a standard, the lot's path written LOT and the warnings apart.
struct Said {
    int status = 0;
    std::string err, text;  // the text without its warning lines
    nlohmann::json json;    // without the warnings
    std::vector<std::string> warnings;  // the page's
    std::string summary;                // the page's summary paragraph
    std::vector<std::string> headings;  // the page's h2s
    long tolerances = 0;                // the tolerance lines on its a*b* and L* plots
    std::vector<std::string> counts, legend;  // the plot's "range of N samples", "mean of ...", and its legend
    std::vector<int> marks;             // the sample numbers the page's table gives, in its order
    std::string page;                   // the page written (its path)
};

inline Said SaidOf(const std::string& standard, const std::string& lot) {
    Said s;
    const std::string page = lot + ".html", svg = lot + ".svg";
    s.page = page;
    const Outcome t = RunVelto({"compare", standard, lot, "--tolerance", "2", "--report", page, "--force"});
    s.status = t.status;
    s.err = t.err;
    if (t.status > 1) return s;
    for (const std::string& line : SplitLines(AsLot(t.out, lot)))
        if (line.rfind("warning: ", 0) != 0) s.text += line + "\n";
    const Outcome j = RunVelto({"compare", standard, lot, "--tolerance", "2", "--format", "json"});
    EXPECT_LE(j.status, 1) << j.err;
    s.json = nlohmann::json::parse(AsLot(j.out, lot));
    s.json.erase("warnings");
    for (nlohmann::json& row : s.json.at("rows")) row.erase("warnings");
    const std::string html = ReadFile(page);
    s.warnings = Warnings(html);
    const PageSays says = PageOf(html);
    s.summary = says.summary;
    s.marks = says.numbers;
    s.headings = All(html, "<h2>([^<]*)</h2>");
    s.tolerances = static_cast<long>(All(html, "class=\"(tolerance)\"").size());
    EXPECT_EQ(RunVelto({"plot", lot, "--reference", standard, "-o", svg, "--force"}).status, 0);
    const std::string plot = ReadFile(svg);
    s.counts = All(plot, "<text[^>]*>((?:range|mean) of [^<]*)</text>");
    s.legend = All(plot.substr(plot.find("<g class=\"legend\">")), "<text[^>]*>([^<]*)</text>");
    return s;
}

// The rows as JSON lists them: sample, name, component, total.
inline std::vector<std::string> RowsOf(const nlohmann::json& doc) {
    std::vector<std::string> rows;
    for (const nlohmann::json& row : doc.at("rows"))
        rows.push_back(std::to_string(row.at("sample").get<int>()) + " " + row.at("name").get<std::string>() + " " +
                       row.value("component", "(none)") + " " + std::to_string(row.at("total").get<double>()));
    return rows;
}

}  // namespace velto::tool_test
