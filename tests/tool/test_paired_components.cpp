// SCI+SCE lots whose rows state their components but do not come in
// velto's order (each sample's SCI row, then its SCE row), as other
// programs and hand-edited files hold them: one pair swapped in 21, every
// pair SCE first, a pair split by another sample, rows numbered one a row;
// single readings of either component against a standard of both; a pair
// standard SCE first; a CxF3 object of two SCI spectra; a sample of no
// stated component among pairs. Each lot out of order is read as the same
// lot in velto's order: its counts, means, failing list, legends, panels
// and tolerance lines are those, and a warning says the order differed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "tool/PairedLots.h"

namespace paired_components_test {

using namespace velto::tool_test;
using velto::cli::Reading;
using velto::cli::ReadingFile;

using Lot = PairedLot;

constexpr const char* kOutOfOrder = "do not come in velto's order";

// A lot out of velto's order in each format that states components row by
// row: every output as that of the same readings in velto's order, and one
// warning more, the order's.
TEST(ToolPairedComponents, ALotOutOfOrderReadsAsInVeltosOrder) {
    const Lot l;
    std::vector<std::size_t> swapped = Upto(42);
    std::swap(swapped[18], swapped[19]);  // sample 10's SCE row before its SCI row
    const struct Case {
        const char* name;
        std::vector<std::size_t> rows, inOrder;
    } cases[] = {
        {"one pair swapped in 21", swapped, Upto(42)},
        {"every pair SCE first", {1, 0, 3, 2, 5, 4}, Upto(6)},
        {"a pair split by another sample", {0, 2, 1, 3}, Upto(4)},
    };
    for (const char* ext : {"cgats", "csv", "jsonl"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " ." + ext);
            const std::string name = std::string("x") + std::to_string(&c - cases) + ".";
            const Said out = SaidOf(l.standard, l.write(l.lot, c.rows, name + ext));
            const Said in = SaidOf(l.standard, l.write(l.lot, c.inOrder, "in" + name + ext));
            ASSERT_LE(out.status, 1) << out.err;
            EXPECT_EQ(out.status, in.status);
            EXPECT_EQ(out.text, in.text);
            EXPECT_EQ(out.json, in.json) << out.json.at("summary").dump() << "\n" << in.json.at("summary").dump();
            EXPECT_EQ(out.summary, in.summary);
            EXPECT_EQ(out.headings, in.headings);
            EXPECT_EQ(out.tolerances, in.tolerances);
            EXPECT_EQ(out.counts, in.counts);
            EXPECT_EQ(out.legend, in.legend);
            // (The same as in velto's order, whose figures are these.)
            const std::size_t samples = c.inOrder.size() / 2;
            EXPECT_EQ(out.json.at("summary").at("samples"), samples);
            EXPECT_EQ(out.summary.rfind(std::to_string(samples) + " samples, each as SCI and SCE: " +
                                            std::to_string(2 * samples) + " readings",
                                        0),
                      0u)
                << out.summary;
            EXPECT_EQ(out.json.at("summary").at("components").size(), 2u);
            for (const nlohmann::json& failing : out.json.at("summary").at("failing"))
                EXPECT_TRUE(failing.contains("component")) << failing.dump();
            EXPECT_EQ(out.headings.at(4), "Spectra, SCI");
            EXPECT_GT(out.tolerances, 0);
            if (samples == 21) {
                EXPECT_EQ(out.counts,
                          (std::vector<std::string>{"range of 21 samples", "mean of 21 samples, SCI", "mean of 21 samples, SCE"}));
            }
            if (samples == 3) {
                EXPECT_EQ(out.legend, (std::vector<std::string>{"standard: std SCI", "standard: std SCE", "m SCI", "m SCE",
                                                                "m-2 SCI", "m-2 SCE", "m-3 SCI", "m-3 SCE"}));
            }
            // The warning: on standard error and the page, the one the
            // lot in order does not give.
            EXPECT_TRUE(Contains(out.err, kOutOfOrder)) << out.err;
            ASSERT_EQ(out.warnings.size(), in.warnings.size() + 1);
            EXPECT_TRUE(Contains(out.warnings.back(), "pairs them by sample number")) << out.warnings.back();
            EXPECT_FALSE(Contains(in.err, kOutOfOrder)) << in.err;
        }
}

// Rows numbered one a row (1 to 6), SCE first: paired by name, each pair
// under its first row's number (its SCE row's: 2, 4, 6); the counts and
// means of the lot in order.
TEST(ToolPairedComponents, RowsNumberedOneARowPairByName) {
    Lot l;
    ReadingFile renumbered = l.lot;
    for (std::size_t i = 0; i < renumbered.readings.size(); ++i) renumbered.readings[i].sample = static_cast<int>(i + 1);
    for (const char* ext : {"cgats", "csv"}) {
        SCOPED_TRACE(ext);
        const Said out = SaidOf(l.standard, l.write(renumbered, {1, 0, 3, 2, 5, 4}, std::string("rows.") + ext));
        const Said in = SaidOf(l.standard, l.write(l.lot, Upto(6), std::string("in.") + ext));
        ASSERT_LE(out.status, 1) << out.err;
        EXPECT_EQ(out.json.at("summary").at("samples"), 3);
        for (std::size_t g = 0; g < 2; ++g)
            for (const char* key : {"component", "rows", "mean", "largest", "largest_component"})
                EXPECT_EQ(out.json.at("summary").at("components").at(g).at(key), in.json.at("summary").at("components").at(g).at(key));
        EXPECT_EQ(out.json.at("summary").at("failed"), in.json.at("summary").at("failed"));
        std::vector<std::string> rows;
        for (const nlohmann::json& row : out.json.at("rows"))
            rows.push_back(std::to_string(row.at("sample").get<int>()) + " " + row.at("name").get<std::string>() + " " +
                           row.at("component").get<std::string>());
        EXPECT_EQ(rows, (std::vector<std::string>{"2 m SCI", "2 m SCE", "4 m-2 SCI", "4 m-2 SCE", "6 m-3 SCI", "6 m-3 SCE"}));
        EXPECT_TRUE(Contains(out.err, "pairs them by sample name")) << out.err;
    }
}

// Single readings, some SCI and some SCE, against a standard of both:
// each against the standard of its component (its total that of the same
// reading in the lot of pairs), counted and averaged by component, in
// CGATS (a SPECULAR_COMPONENT field) and CxF3 (objects of one spectrum).
TEST(ToolPairedComponents, SinglesOfBothComponentsAgainstAPairStandard) {
    const Lot l;
    const std::vector<std::size_t> singles = {0, 3, 4, 7, 8};  // 1 SCI, 2 SCE, 3 SCI, 4 SCE, 5 SCI
    for (const char* ext : {"cgats", "cxf"}) {
        SCOPED_TRACE(ext);
        const std::string pairs = l.write(l.lot, Upto(10), std::string("pairs.") + ext);
        const Said out = SaidOf(l.standard, l.write(l.lot, singles, std::string("singles.") + ext));
        const Said in = SaidOf(l.standard, pairs);
        ASSERT_LE(out.status, 1) << out.err;
        EXPECT_EQ(out.json.at("summary").at("samples"), 5);
        EXPECT_EQ(out.summary.rfind("5 samples, 3 as SCI only, 2 as SCE only: 5 readings", 0), 0u) << out.summary;
        const std::vector<std::string> all = RowsOf(in.json), got = RowsOf(out.json);
        std::vector<std::string> want;
        for (std::size_t i : singles) want.push_back(all.at(i));
        EXPECT_EQ(got, want);
        const nlohmann::json& groups = out.json.at("summary").at("components");
        ASSERT_EQ(groups.size(), 2u);
        EXPECT_EQ(groups[0].at("component"), "SCI");
        EXPECT_EQ(groups[0].at("rows"), 3);
        EXPECT_EQ(groups[1].at("rows"), 2);
        for (const nlohmann::json& failing : out.json.at("summary").at("failing"))
            EXPECT_TRUE(failing.contains("component")) << failing.dump();
        EXPECT_EQ(std::count(out.headings.begin(), out.headings.end(), "Spectra, SCE"), 1);
        EXPECT_GT(out.tolerances, 0);
        EXPECT_EQ(out.legend, (std::vector<std::string>{"standard: std SCI", "standard: std SCE", "m SCI", "m-2 SCE", "m-3 SCI",
                                                        "m-4 SCE", "m-5 SCI"}));
    }
}

// A pair standard whose SCE row comes first is the standard of the same
// pair in order: against the lot, and against a lot of one sample (two
// rows, row by row in length), which it was refused against.
TEST(ToolPairedComponents, APairStandardSceFirstIsReadAsInOrder) {
    const Lot l;
    for (const char* ext : {"cgats", "csv"}) {
        SCOPED_TRACE(ext);
        const std::string sceFirst = l.write(l.pair, {1, 0}, std::string("std-sce-first.") + ext);
        for (const std::size_t n : {42u, 2u}) {
            SCOPED_TRACE(n);
            const std::string lot = l.write(l.lot, Upto(n), "lot" + std::to_string(n) + ".cgats");
            const Said out = SaidOf(sceFirst, lot), in = SaidOf(l.standard, lot);
            ASSERT_LE(out.status, 1) << out.err;
            ASSERT_LE(in.status, 1) << in.err;
            EXPECT_EQ(out.json.at("summary"), in.json.at("summary"));
            EXPECT_EQ(RowsOf(out.json), RowsOf(in.json));
            EXPECT_EQ(out.json.at("summary").at("samples"), n / 2);
            EXPECT_EQ(out.legend, in.legend);
        }
    }
}

// A CxF3 object of two SCI spectra: warned naming the object, its
// readings told apart in every output, the sample counted once.
TEST(ToolPairedComponents, ACxf3ObjectOfTwoSciSpectraIsSaidAndItsReadingsToldApart) {
    const Lot l;
    const std::string text = ReadFile(l.write(l.lot, Upto(6), "pairs.cxf"));
    // (Object 2's second spectrum on the SCI specification.)
    const std::size_t second = text.find("ColorSpecification=\"Spectrum_SCE\"", text.find("Name=\"m-2\""));
    ASSERT_NE(second, std::string::npos);
    std::string edited = text;
    edited.replace(second, std::string("ColorSpecification=\"Spectrum_SCE\"").size(), "ColorSpecification=\"Spectrum_SCI\"");
    const std::string lot = l.dir.File("two-sci.cxf");
    WriteFile(lot, edited);
    const Said s = SaidOf(l.standard, lot);
    ASSERT_LE(s.status, 1) << s.err;
    const std::string said = "sample 2 (m-2): object 2 of the file (\"m-2\", Id 2) holds 2 SCI readings of it and no SCE one";
    EXPECT_TRUE(Contains(s.err, said)) << s.err;
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_TRUE(Contains(s.warnings[0], said)) << s.warnings[0];
    std::vector<std::string> names;
    for (const nlohmann::json& row : s.json.at("rows"))
        names.push_back(row.at("name").get<std::string>() + " " + row.at("component").get<std::string>());
    EXPECT_EQ(names, (std::vector<std::string>{"m SCI", "m SCE", "m-2 SCI", "m-2 #2 SCI", "m-3 SCI", "m-3 SCE"}));
    EXPECT_EQ(s.json.at("summary").at("samples"), 3);
    EXPECT_EQ(s.json.at("summary").at("components").at(0).at("rows"), 4);
    EXPECT_EQ(s.summary.rfind("3 samples, 2 as SCI and SCE, 1 as SCI only: 6 readings", 0), 0u) << s.summary;
    EXPECT_TRUE(Contains(s.text, "\n2       m-2 #2 SCI")) << s.text;
    // (The plot's legend names each reading once.)
    std::vector<std::string> legend = s.legend;
    std::sort(legend.begin(), legend.end());
    EXPECT_EQ(std::adjacent_find(legend.begin(), legend.end()), legend.end()) << ::testing::PrintToString(s.legend);
    EXPECT_EQ(std::count(s.legend.begin(), s.legend.end(), "m-2 #2 SCI"), 1) << ::testing::PrintToString(s.legend);
}

// A sample of no stated component among SCI+SCE readings, against a pair
// standard: compared with the standard's SCI spectrum (its total that of
// its SCI reading in the lot of pairs), said naming it, its conditions
// stating no specular component, counted apart.
TEST(ToolPairedComponents, ASampleOfNoComponentIsComparedWithTheSciStandardAndSaid) {
    const Lot l;
    const std::string pairs = l.write(l.lot, Upto(6), "pairs.cxf");
    std::string text = ReadFile(pairs);
    // (Object 3: its SCI spectrum alone, on no specification.)
    const std::size_t object = text.find("Name=\"m-3\"");
    const std::size_t sce = text.find("<cc:ReflectanceSpectrum ColorSpecification=\"Spectrum_SCE\"", object);
    ASSERT_NE(sce, std::string::npos);
    text.erase(sce, text.find("</cc:ReflectanceSpectrum>", sce) + std::string("</cc:ReflectanceSpectrum>").size() - sce);
    const std::size_t sci = text.find(" ColorSpecification=\"Spectrum_SCI\"", object);
    text.erase(sci, std::string(" ColorSpecification=\"Spectrum_SCI\"").size());
    const std::string lot = l.dir.File("none.cxf");
    WriteFile(lot, text);
    const Said s = SaidOf(l.standard, lot), in = SaidOf(l.standard, pairs);
    ASSERT_LE(s.status, 1) << s.err;
    const std::string said = "sample 3 (m-3) states no specular component, where the lot's other readings state theirs: it "
                             "is compared with the standard's SCI spectrum";
    EXPECT_TRUE(Contains(s.err, said)) << s.err;
    EXPECT_EQ(std::count_if(s.warnings.begin(), s.warnings.end(), [&](const std::string& w) { return Contains(w, said); }), 1);
    const nlohmann::json& row = s.json.at("rows").at(4);
    EXPECT_EQ(row.at("sample"), 3);
    EXPECT_FALSE(row.contains("component"));
    EXPECT_FALSE(row.at("conditions").contains("specular")) << row.at("conditions").dump();
    EXPECT_EQ(row.at("total"), in.json.at("rows").at(4).at("total"));
    EXPECT_EQ(in.json.at("rows").at(4).at("component"), "SCI");
    EXPECT_EQ(s.summary.rfind("3 samples, 2 as SCI and SCE, 1 of no stated component: 5 readings", 0), 0u) << s.summary;
    EXPECT_EQ(s.json.at("summary").at("components").at(2).at("component"), "no stated component");
}

// Rows that cannot pair: a sample of two SCI rows and of one SCE row only,
// in a lot out of order: each keeps its component and its standard, the
// summary counts samples, a warning names each by its lines.
TEST(ToolPairedComponents, RowsThatPairWithNoneAreNamed) {
    Lot l;
    ReadingFile edited = l.lot;
    edited.readings[3] = edited.readings[2];  // sample 2: two SCI rows
    const std::string lot = l.write(edited, {1, 0, 2, 3, 5}, "unpaired.cgats");  // 1 SCE first, 2 SCI twice, 3 SCE only
    const Said s = SaidOf(l.standard, lot);
    ASSERT_LE(s.status, 1) << s.err;
    EXPECT_TRUE(Contains(s.err, "unpaired.cgats:34: warning: ")) << s.err;
    EXPECT_TRUE(Contains(s.err, "sample 2 (m-2): lines 33 and 34 hold 2 SCI readings of it and no SCE one")) << s.err;
    EXPECT_TRUE(Contains(s.err, "sample 3 (m-3): line 35 holds its SCE reading and no row its SCI one")) << s.err;
    EXPECT_EQ(s.json.at("summary").at("samples"), 3);
    EXPECT_EQ(s.summary.rfind("3 samples, 1 as SCI and SCE, 1 as SCI only, 1 as SCE only: 5 readings", 0), 0u) << s.summary;
    std::vector<std::string> names;
    for (const nlohmann::json& row : s.json.at("rows"))
        names.push_back(row.at("name").get<std::string>() + " " + row.at("component").get<std::string>());
    EXPECT_EQ(names, (std::vector<std::string>{"m SCI", "m SCE", "m-2 SCI", "m-2 #2 SCI", "m-3 SCE"}));
}

}  // namespace paired_components_test
