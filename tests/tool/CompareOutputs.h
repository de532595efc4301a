// compare's text, CSV and JSON outputs held to the report's page of the
// same files: each file's block (instrument, model, serial number, date,
// conditions, readings, spectra), the banner of simulated readings, every
// warning in the page's words, and each row's own record (its conditions,
// instrument and whether the simulator took it) and the warnings of its
// sample, as fields a program reads; the operator, the standard's
// L*, a*, b*, each row's L*, a*, b* and the summary (each component's on
// its own, the failing rows by component) in the page's figures.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tool/ReportFixtures.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace velto::tool_test {

// What the page says, as the outputs are held to it.
struct PageSays {
    Rows samples, standard;             // the two blocks' rows
    std::vector<std::string> warnings;  // each as it reads
    std::string banner;                 // "" for none
    std::vector<int> numbers;           // the table's sample numbers, in its order
    std::vector<std::string> own;       // each row's own record under its name ("" for none)
    std::vector<std::string> ownStandard;  // its standard's ("" for none)
    std::vector<std::vector<std::string>> lab;  // each row's L*, a*, b* as the table prints them
    std::string summary;                   // the summary's paragraph, as it reads
};

inline PageSays PageOf(const std::string& page) {
    PageSays p;
    p.samples = BlockRows(page, "header");
    p.standard = BlockRows(page, "header standard");
    for (auto* rows : {&p.samples, &p.standard})
        for (auto& [label, value] : *rows) {
            label = Unescaped(label);
            value = Unescaped(value);
        }
    p.warnings = Warnings(page);
    const std::vector<std::string> banner = All(page, "<p class=\"simulated\">([^<]*)</p>");
    if (!banner.empty()) p.banner = Unescaped(banner.front());
    const std::regex row("<tbody><tr[^>]*><td class=\"n\">([0-9]+)</td><td class=\"name\"[^>]*>([\\s\\S]*?)</td>");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator(); ++it) {
        p.numbers.push_back(std::stoi((*it)[1]));
        std::string own, ownStandard;
        for (const std::string& mark : All((*it)[2], "<span class=\"own\">([^<]*)</span>")) {
            const std::string text = Unescaped(mark);
            if (text.rfind("standard: ", 0) == 0) ownStandard = text.substr(10);
            else own = text;
        }
        p.own.push_back(own);
        p.ownStandard.push_back(ownStandard);
    }
    // (A row's L*, a*, b*: the three cells after its swatches.)
    const std::regex lab("<td class=\"colour\">.*?</td><td class=\"n\">([^<]*)</td><td class=\"n\">([^<]*)</td><td class=\"n\">([^<]*)</td>");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), lab); it != std::sregex_iterator(); ++it)
        p.lab.push_back({(*it)[1], (*it)[2], (*it)[3]});
    const std::vector<std::string> summary = Between(page, "<p class=\"summary\">", "</p>");
    if (!summary.empty()) p.summary = std::regex_replace(Unescaped(summary.front()), std::regex("</?bdi>"), "");
    return p;
}

// The samples a warning is of: those it names ("than sample 2 (", "of
// samples 1 and 3 does"), else every one.
inline bool WarningIsOf(const std::string& warning, int sample) {
    const std::regex named("\\bsamples? ((?:[0-9]+, )*[0-9]+(?: and [0-9]+)?)\\b");
    std::smatch m;
    if (!std::regex_search(warning, m, named)) return true;
    const std::regex number("[0-9]+");
    const std::string list = m[1];
    for (auto it = std::sregex_iterator(list.begin(), list.end(), number); it != std::sregex_iterator(); ++it)
        if (std::stoi(it->str()) == sample) return true;
    return false;
}

// A CSV line's cells (quotes as velto writes them).
inline std::vector<std::string> CsvCells(const std::string& line) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') cells.back() += '"', ++i;
        else if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) cells.emplace_back();
        else cells.back() += c;
    }
    return cells;
}

// The block rows the outputs carry, with their JSON keys.
inline const std::vector<std::pair<std::string, std::string>>& CarriedLabels() {
    static const std::vector<std::pair<std::string, std::string>> labels = {
        {"Stored from", "stored_from"}, {"Instrument", "instrument"}, {"Model", "model"},
        {"Serial number", "serial"},    {"Date", "date"},             {"Conditions", "conditions"},
        {"Readings", "readings"},       {"Spectra", "spectra"},       {"Operator", "operator"}};
    return labels;
}

// The rows the outputs state in their first line or fields, not as
// their blocks' rows.
inline bool StatedApart(const std::string& label) {
    for (const char* l : {"Name", "File", "Observer and illuminant", "Equation", "Tolerances"})
        if (label == l) return true;
    return false;
}

// A value as the page prints it, with `decimals` decimals.
inline std::string AsPrinted(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return std::string(text) == "-0.00" ? "0.00" : text;
}

// The "Standard's L*, a*, b*" rows of the standard's block against
// JSON's standard.lab: the component each names and its values; a row of
// no component (a lot of one) in JSON under the specular component the
// standard's record states, else "not recorded" (every entry names one).
inline void ExpectStandardLabs(const Rows& standard, const nlohmann::json& doc) {
    const nlohmann::json& block = doc.at("standard");
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& [label, value] : standard)
        if (label.rfind("Standard's L*, a*, b*", 0) == 0) rows.emplace_back(label, value);
    if (rows.empty()) {
        EXPECT_FALSE(block.contains("lab"));
        return;
    }
    ASSERT_TRUE(block.contains("lab"));
    const nlohmann::json& labs = block.at("lab");
    ASSERT_EQ(labs.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& label = rows[i].first;
        const std::string stated =
            doc.at("rows").empty() ? "not recorded"
                                   : doc.at("rows").at(0).at("standard_conditions").value("specular", std::string("not recorded"));
        const std::string of = label == "Standard's L*, a*, b*" ? stated
                               : label.find("its one spectrum") != std::string::npos
                                   ? "SCI and SCE"
                                   : label.substr(label.find('(') + 1, label.size() - label.find('(') - 2);
        ASSERT_TRUE(labs[i].contains("component")) << labs[i].dump();
        EXPECT_EQ(labs[i].at("component"), of) << label;
        EXPECT_EQ(AsPrinted(labs[i].at("L*"), 2) + ", " + AsPrinted(labs[i].at("a*"), 2) + ", " + AsPrinted(labs[i].at("b*"), 2),
                  rows[i].second)
            << label;
    }
}

// compare STANDARD LOT in its three outputs, each held to the page that
// compare STANDARD LOT --report wrote (its text given), both with the
// same `options` (--tolerance, --operator, ...).
inline void ExpectOutputsSayWhatThePageSays(const std::string& standard, const std::string& lot, const std::string& html,
                                            const std::vector<std::string>& options = {}) {
    const PageSays page = PageOf(html);
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.end(), options.begin(), options.end());
        return RunVelto(args);
    };
    // JSON: the blocks, the banner and the warnings; each row's own record
    // and the warnings of its sample.
    const Outcome j = run({"compare", standard, lot, "--format", "json"});
    ASSERT_LE(j.status, 1) << j.err;
    const nlohmann::json doc = nlohmann::json::parse(j.out);
    ASSERT_TRUE(doc.contains("samples") && doc.contains("standard") && doc.contains("warnings")) << j.out.substr(0, 300);
    for (const auto& [block, key] : {std::pair{&page.samples, "samples"}, std::pair{&page.standard, "standard"}}) {
        SCOPED_TRACE(key);
        const nlohmann::json& b = doc.at(key);
        for (const auto& [label, field] : CarriedLabels()) {
            const std::string value = ValueIn(*block, label);
            if (value == "(no row)") EXPECT_FALSE(b.contains(field)) << field;
            else EXPECT_EQ(b.value(field, std::string("(none)")), value) << field;
        }
        const std::string readings = ValueIn(*block, "Readings");
        EXPECT_EQ(b.at("simulated").get<bool>(), readings == "simulated, not measured");
        EXPECT_EQ(b.contains("simulated_samples"), readings.rfind("by sample:", 0) == 0);
    }
    // (The rows the page's blocks hold beside those: the comparison's, the
    // standard's name, file and L*, a*, b*.)
    EXPECT_EQ(doc.at("condition"), ValueIn(page.samples, "Observer and illuminant"));
    EXPECT_EQ(doc.at("equation").get<std::string>() + (doc.contains("factors") ? " " + doc.at("factors").get<std::string>() : ""),
              ValueIn(page.samples, "Equation"));
    EXPECT_EQ(doc.value("tolerance", std::string("none")), ValueIn(page.samples, "Tolerances"));
    EXPECT_EQ(doc.at("standard").at("name"), ValueIn(page.standard, "Name"));
    EXPECT_EQ(doc.at("standard").at("file"), ValueIn(page.standard, "File"));
    ExpectStandardLabs(page.standard, doc);
    for (const auto& row : page.samples) {
        const std::string& label = row.first;
        EXPECT_TRUE(StatedApart(label) || std::any_of(CarriedLabels().begin(), CarriedLabels().end(),
                                                      [&](const auto& l) { return l.first == label; }))
            << "a row of the page no output carries: " << label;
    }
    // The summary: the page's figures of each component, its failing rows.
    const nlohmann::json& sum = doc.at("summary");
    const bool judged = doc.contains("tolerance");
    if (judged) {
        EXPECT_NE(page.summary.find(std::to_string(sum.at("passed").get<int>()) + " PASS, " +
                                    std::to_string(sum.at("failed").get<int>()) + " FAIL"),
                  std::string::npos)
            << page.summary;
    }
    // (The row of the largest by its sample's number, as the text's.)
    auto figures = [](const nlohmann::json& of) {
        return "dE00 mean " + AsPrinted(of.at("mean"), 4) + ", largest " + AsPrinted(of.at("largest"), 4) + " in row " +
               std::to_string(of.at("largest_sample").get<int>()) + " (";
    };
    if (sum.contains("components")) {
        EXPECT_FALSE(sum.contains("mean")) << "a mean of two components";
        for (const nlohmann::json& g : sum.at("components"))
            EXPECT_NE(page.summary.find("; " + g.at("component").get<std::string>() + ": " + figures(g)), std::string::npos)
                << page.summary << "\n" << g.dump();
    } else {
        EXPECT_NE(page.summary.find("; " + figures(sum)), std::string::npos) << page.summary << "\n" << sum.dump();
    }
    std::string failing;
    for (const nlohmann::json& f : sum.at("failing"))
        failing += (failing.empty() ? " Failing: " : "; ") + std::to_string(f.at("sample").get<int>()) + " (" +
                   f.at("name").get<std::string>() + (f.contains("component") ? " " + f.at("component").get<std::string>() : "") + ")";
    if (!failing.empty()) {
        EXPECT_NE(page.summary.find(failing + "."), std::string::npos) << page.summary;
    } else {
        EXPECT_EQ(page.summary.find("Failing"), std::string::npos) << page.summary;
    }
    EXPECT_EQ(doc.at("samples").at("file"), lot);
    EXPECT_EQ(doc.at("standard").at("file"), standard);
    EXPECT_EQ(doc.value("banner", std::string()), page.banner);
    EXPECT_EQ(doc.at("warnings").get<std::vector<std::string>>(), page.warnings);
    const nlohmann::json& rows = doc.at("rows");
    ASSERT_EQ(rows.size(), page.numbers.size());
    // (Each row's warnings, as the CSV must carry them too.)
    std::vector<std::string> rowWarnings;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const nlohmann::json& r = rows[i];
        EXPECT_EQ(r.at("sample").get<int>(), page.numbers[i]);
        // (Its L*, a*, b* as the table prints them.)
        ASSERT_EQ(page.lab.size(), rows.size());
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(AsPrinted(r.at(std::string(k == 0 ? "L*" : k == 1 ? "a*" : "b*")), 2), page.lab[i][k]);
        std::vector<std::size_t> expected;
        std::string joined;
        for (std::size_t w = 0; w < page.warnings.size(); ++w)
            if (WarningIsOf(page.warnings[w], page.numbers[i])) {
                expected.push_back(w);
                joined += (joined.empty() ? "" : " ") + page.warnings[w];
            }
        EXPECT_EQ(r.at("warnings").get<std::vector<std::size_t>>(), expected);
        rowWarnings.push_back(joined);
        // (The page's own record under the name: "specular SCE, model
        // SpectroY, readings simulated", each as the row's field says it.)
        const std::regex pair("(instrument|model|serial|readings|area|specular|uv_filter|uv|mode|date) ([^,]*)(?:, |$)");
        const std::string& own = page.own[i];
        for (auto it = std::sregex_iterator(own.begin(), own.end(), pair); it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[1], value = (*it)[2];
            SCOPED_TRACE(name);
            if (name == "readings") EXPECT_EQ(r.at("simulated").get<bool>(), value == "simulated");
            else if (name == "date") {
                EXPECT_EQ(r.at("date"), value);
            }
            else if (name == "instrument" || name == "model" || name == "serial") {
                const std::string key = name == "instrument" ? "port" : name;
                EXPECT_EQ(r.at("instrument").value(key, std::string("not recorded")), value);
            } else {
                EXPECT_EQ(r.at("conditions").value(name, std::string("not recorded")), value);
            }
        }
    }
    // CSV: each row's conditions, readings, spectra and warnings beside its
    // differences.
    const Outcome c = run({"compare", standard, lot, "--format", "csv"});
    ASSERT_LE(c.status, 1) << c.err;
    const std::vector<std::string> lines = SplitLines(c.out);
    ASSERT_EQ(lines.size(), rows.size() + 1) << c.out;
    const std::vector<std::string> head = CsvCells(lines[0]);
    auto column = [&](const std::string& name) -> std::size_t {
        for (std::size_t k = 0; k < head.size(); ++k)
            if (head[k] == name) return k;
        ADD_FAILURE() << "no column " << name << " in " << lines[0];
        return 0;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("CSV row " + std::to_string(i + 1));
        const std::vector<std::string> cells = CsvCells(lines[i + 1]);
        ASSERT_EQ(cells.size(), head.size());
        EXPECT_EQ(cells[column("warnings")], rowWarnings[i]);
        EXPECT_EQ(cells[column("spectra")], ValueIn(page.samples, "Spectra"));
        EXPECT_EQ(cells[column("standard spectra")], ValueIn(page.standard, "Spectra"));
        EXPECT_EQ(cells[column("readings")], rows[i].at("simulated").get<bool>() ? "simulated, not measured" : "measured");
        EXPECT_EQ(cells[column("model")], rows[i].at("instrument").value("model", std::string("not recorded")));
        // (To the CSV's four decimals: its text rounded again to two may
        // part from the value's two, 38.6950 from 38.69499.)
        for (const char* name : {"L*", "a*", "b*", "standard L*", "standard a*", "standard b*"})
            EXPECT_NEAR(std::stod(cells[column(name)]), rows[i].at(name).get<double>(), 0.5e-4 + 1e-9) << name;
        const std::string op = ValueIn(page.samples, "Operator");
        if (op != "(no row)") {
            EXPECT_EQ(cells[column("operator")], op);
        }
        for (const auto& [name, value] : rows[i].at("conditions").items())
            EXPECT_EQ(cells[column(name)], value.get<std::string>()) << name;
        for (const auto& [name, value] : rows[i].at("standard_conditions").items())
            EXPECT_EQ(cells[column("standard " + name)], value.get<std::string>()) << name;
    }
    // Text: each block as a line, the banner, the warnings, each row's own
    // record at its end.
    const Outcome t = run({"compare", standard, lot});
    ASSERT_LE(t.status, 1) << t.err;
    const std::vector<std::string> text = SplitLines(t.out);
    for (const auto& [whose, block] : {std::pair{"samples " + lot, &page.samples}, std::pair{"standard " + standard, &page.standard}}) {
        std::string line = whose + ":";
        const char* between = " ";
        for (const auto& [label, value] : *block)
            if (!StatedApart(label)) {
                std::string lower = label;
                lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
                line += between + lower + " " + value;
                between = "; ";
            }
        EXPECT_NE(std::find(text.begin(), text.end(), line), text.end()) << line << "\n" << t.out;
    }
    EXPECT_EQ(std::find(text.begin(), text.end(), page.banner) != text.end(), !page.banner.empty()) << t.out;
    std::vector<std::string> warned;
    for (const std::string& line : text)
        if (line.rfind("warning: ", 0) == 0) warned.push_back(line.substr(9));
    EXPECT_EQ(warned, page.warnings);
    // (The rows after the table's head, in its order.)
    const auto headAt = std::find_if(text.begin(), text.end(), [](const std::string& l) { return l.rfind("sample ", 0) == 0; });
    ASSERT_NE(headAt, text.end()) << t.out;
    for (std::size_t i = 0; i < page.own.size(); ++i) {
        ASSERT_LT(static_cast<std::size_t>(headAt - text.begin()) + 1 + i, text.size());
        const std::string& l = *(headAt + 1 + static_cast<std::ptrdiff_t>(i));
        EXPECT_EQ(l.rfind(std::to_string(page.numbers[i]) + " ", 0), 0u) << l;
        // (Its L*, a*, b*, one after the other, after the name.)
        std::vector<std::string> words;
        const std::regex word("[^ ]+");
        for (auto it = std::sregex_iterator(l.begin(), l.end(), word); it != std::sregex_iterator(); ++it)
            words.push_back(it->str());
        bool found = false;
        for (std::size_t k = 0; k + 2 < words.size(); ++k)
            found = found || (words[k] == page.lab[i][0] && words[k + 1] == page.lab[i][1] && words[k + 2] == page.lab[i][2]);
        EXPECT_TRUE(found) << l;
        std::string end;
        if (!page.own[i].empty()) end += "its record: " + page.own[i];
        if (!page.ownStandard[i].empty()) end += (end.empty() ? "" : "; ") + std::string("its standard's: ") + page.ownStandard[i];
        EXPECT_TRUE(l.size() >= end.size() && l.compare(l.size() - end.size(), end.size(), end) == 0) << end << "\n" << l;
        if (end.empty()) {
            EXPECT_EQ(l.find("its record"), std::string::npos) << l;
        }
    }
    // (The summary as the page's: each component's figures, the failing
    // rows by component.)
    const auto summaryAt = std::find_if(text.begin(), text.end(), [](const std::string& l) { return l.rfind("summary: ", 0) == 0; });
    ASSERT_NE(summaryAt, text.end()) << t.out;
    auto inRow = [](const nlohmann::json& of) {
        return "dE00 mean " + AsPrinted(of.at("mean"), 4) + ", largest " + AsPrinted(of.at("largest"), 4) + " in row " +
               std::to_string(of.at("largest_sample").get<int>()) + " (";
    };
    if (sum.contains("components")) {
        for (const nlohmann::json& g : sum.at("components"))
            EXPECT_NE(summaryAt->find("; " + g.at("component").get<std::string>() + ": " + inRow(g)), std::string::npos)
                << *summaryAt;
    } else {
        EXPECT_NE(summaryAt->find("; " + inRow(sum)), std::string::npos) << *summaryAt;
    }
    std::string failed;
    for (const nlohmann::json& f : sum.at("failing"))
        failed += " " + std::to_string(f.at("sample").get<int>()) + " (" + f.at("name").get<std::string>() +
                  (f.contains("component") ? " " + f.at("component").get<std::string>() : "") + ")";
    if (!failed.empty()) {
        ASSERT_NE(summaryAt + 1, text.end());
        EXPECT_EQ(*(summaryAt + 1), "failed:" + failed);
    }
}

}  // namespace velto::tool_test
