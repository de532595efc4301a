// Readings, checks and reports built in code for the report tests: the
// page's rules shown on fixtures small enough to read.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Html.h"

namespace velto::tool_test {

// n samples of the given names (sample i+1), each a flat spectrum.
inline std::vector<velto::cli::Reading> Named(const std::vector<std::string>& names) {
    std::vector<velto::cli::Reading> rs(names.size());
    for (std::size_t i = 0; i < rs.size(); ++i) {
        rs[i].sample = static_cast<int>(i + 1);
        rs[i].name = names[i];
        rs[i].spectrum.start = 400;
        rs[i].spectrum.values.assign(31, 30.0 + static_cast<double>(i));
    }
    return rs;
}

// A check of the given total and dL*, da*, db*; judged against `limit`
// where one is given.
inline velto::cli::Check CheckOf(double total, double dl, double da, double db, std::optional<double> limit) {
    velto::cli::Check c;
    c.total = total;
    c.cielab = {dl, da, db, 0, 0};
    if (limit) c.pass = total <= *limit;
    return c;
}

inline velto::cli::QcReport ReportOf(const std::vector<velto::cli::Reading>& samples, const velto::cli::Reading& standard,
                                     const std::vector<velto::cli::Check>& checks, std::optional<double> limit) {
    velto::cli::QcReport r;
    r.title = "QC report";
    r.equation = "dE00";
    r.tolerances.total = limit;
    r.caption = "D65, 10-degree observer";
    r.condition = "D65, 10-degree observer";
    for (std::size_t i = 0; i < samples.size(); ++i)
        r.rows.push_back({&samples[i], &standard, &checks[i], {30, 32, 40}, {40, 42, 45}});
    return r;
}

// Every match of the pattern's first group.
inline std::vector<std::string> All(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

// The text with the page's escapes undone.
inline std::string Unescaped(std::string text) {
    for (const auto& [entity, character] : {std::pair{"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string_view(entity).size(), character);
    return text;
}

// The page's warnings, each as it reads.
inline std::vector<std::string> Warnings(const std::string& page) {
    std::vector<std::string> w = All(page, "<p class=\"warning\">Warning: ([^<]*)</p>");
    for (std::string& line : w) line = Unescaped(line);
    return w;
}

// Every text between `open` and the next `close` (without either).
inline std::vector<std::string> Between(const std::string& text, const std::string& open, const std::string& close) {
    std::vector<std::string> found;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const std::size_t end = text.find(close, at + open.size());
        if (end == std::string::npos) break;
        found.push_back(text.substr(at + open.size(), end - at - open.size()));
    }
    return found;
}

// The value of a header row.
inline std::string HeaderValue(const std::string& page, const std::string& label) {
    const std::vector<std::string> v = All(page, "<th>" + label + "</th><td>([^<]*)</td>");
    return v.empty() ? std::string("(none)") : v.front();
}

// A report block's rows, label and value.
using Rows = std::vector<std::pair<std::string, std::string>>;

// A block's rows (label and value) by its table's class.
inline Rows BlockRows(const std::string& page, const std::string& table) {
    Rows rows;
    const std::vector<std::string> blocks = Between(page, "<table class=\"" + table + "\">", "</table>");
    EXPECT_EQ(blocks.size(), 1u) << table;
    if (blocks.empty()) return rows;
    const std::vector<std::string> labels = All(blocks[0], "<th>([^<]*)</th>");
    const std::vector<std::string> values = All(blocks[0], "<td>([^<]*)</td>");
    EXPECT_EQ(labels.size(), values.size());
    for (std::size_t i = 0; i < std::min(labels.size(), values.size()); ++i) rows.emplace_back(labels[i], values[i]);
    return rows;
}

// The value of the row of that label; "(no row)" where there is none.
inline std::string ValueIn(const Rows& rows, const std::string& label) {
    for (const auto& [l, v] : rows)
        if (l == label) return v;
    return "(no row)";
}

}  // namespace velto::tool_test
