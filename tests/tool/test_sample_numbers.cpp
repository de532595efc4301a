// SCI+SCE lots whose sample numbers do not tell their samples apart, as a
// plant's QC program and other programs' exports hold them: a lot of 21
// named samples (some of one component only) whose every row is numbered
// 1, in velto's order and out of it; two jobs numbered 1 to 10 in one
// file; a sample's SCI row twice under the repeated number; CxF3 objects of
// one spectrum each and of both spectra, every Id 1. Each reads as the same
// lot numbered as velto numbers it: its counts, rows, chart marks, means,
// legends and panels are those, and a warning says the numbers repeat.
// Beside them what reads those rows: target save's ROW (a sample of an SCE
// row alone, the last sample), a standard of the SCE spectrum alone that a
// lot's first sample holds, each row's own record where one sample states
// no component, and a lot of velto's names for other programs (`m_SCE`)
// that states no component. Every output is held to the page (text, CSV,
// JSON), and the colours and differences to colour-science's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tool/PairedLots.h"

namespace sample_numbers_test {

using namespace velto::tool_test;
using velto::cli::Reading;
using velto::cli::ReadingFile;

// The 38 rows of the lot without sample 3's SCI row, sample 7's SCE row,
// sample 12's SCI row and sample 18's SCE row (places in velto's order).
std::vector<std::size_t> Kept() {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < 42; ++i)
        if (i != 4 && i != 13 && i != 22 && i != 35) rows.push_back(i);
    return rows;
}

// The same rows out of velto's order, each sample's first row where it
// stood: sample 1 SCE first, samples 5 and 6 split by each other, sample
// 10 SCE first.
std::vector<std::size_t> Shuffled() {
    std::vector<std::size_t> rows = Kept();
    auto swap = [&rows](std::size_t a, std::size_t b) {
        std::iter_swap(std::find(rows.begin(), rows.end(), a), std::find(rows.begin(), rows.end(), b));
    };
    swap(0, 1);
    swap(9, 10);
    swap(18, 19);
    return rows;
}

// The readings of `of` numbered by `number` (each reading's place).
template <typename Number>
ReadingFile Numbered(const ReadingFile& of, Number number) {
    ReadingFile f = of;
    for (std::size_t i = 0; i < f.readings.size(); ++i) f.readings[i].sample = number(i);
    return f;
}

// The file's CxF3 objects all under Id 1.
std::string AllIdOne(const std::string& path, const std::string& to) {
    WriteFile(to, std::regex_replace(ReadFile(path), std::regex("<cc:Object ([^>]*)Id=\"[0-9]+\""), "<cc:Object $1Id=\"1\""));
    return to;
}

// Each row of compare's JSON against colour-science: its total that of
// colour-science's CIEDE2000 of its L*a*b* and its standard's (within
// 0.00015), and those L*a*b* colour-science's of the spectra the files hold
// under its name and component (the standard's, named `standardName`, by
// its component, SCI for a row of none), each within 0.01 dE00: CGATS read by colour-science's
// X-Rite reader, CxF3 as XML, the ends repeated to 780 nm as velto's engine
// repeats them (D65, 10-degree observer). Status 77 where no Python
// imports colour-science; else each row a line "KEY TOTAL-OFF SAMPLE-OFF
// STANDARD-OFF".
Outcome ColourScienceOf(const velto::test::TempDir& dir, const std::string& standard, const std::string& lot,
                        const nlohmann::json& doc, const std::string& standardName = "std") {
    std::string rows;
    for (const nlohmann::json& r : doc.at("rows")) {
        const std::string component = r.value("component", std::string());
        const std::string name = std::regex_replace(r.at("name").get<std::string>(), std::regex(" #[0-9]+$"), "");
        rows += name + (component.empty() ? "" : "_" + component) + "\t" + standardName + "_" + (component.empty() ? "SCI" : component);
        for (const char* key : {"L*", "a*", "b*", "standard L*", "standard a*", "standard b*", "total"})
            rows += "\t" + std::to_string(r.at(key).get<double>());
        rows += "\n";
    }
    const std::string file = dir.File("rows.txt");
    WriteFile(file, rows);
    return RunColourScience(
        dir.File("cs.py"),
        "import warnings\n"
        "warnings.simplefilter('ignore')\n"
        "import colour, numpy as np\n"
        "import xml.etree.ElementTree as ET\n"
        "cmfs = colour.MSDS_CMFS['CIE 1964 10 Degree Standard Observer']\n"
        "white = colour.CCS_ILLUMINANTS['CIE 1964 10 Degree Standard Observer']['D65']\n"
        "def lab(sd):\n"
        "    w = np.arange(360, 790, 10)\n"
        "    sd = colour.SpectralDistribution(np.interp(w, sd.wavelengths, sd.values), w)\n"
        "    return colour.XYZ_to_Lab(colour.sd_to_XYZ(sd, cmfs, colour.SDS_ILLUMINANTS['D65']) / 100, white)\n"
        "def spectra(path):\n"
        "    if not path.endswith('.cxf'):\n"
        "        return colour.io.read_sds_from_xrite_file(path)\n"
        "    ns = '{http://colorexchangeformat.com/CxF3-core}'\n"
        "    found = {}\n"
        "    for o in ET.parse(path).getroot().iter(ns + 'Object'):\n"
        "        for s in o.iter(ns + 'ReflectanceSpectrum'):\n"
        "            spec = s.get('ColorSpecification', '')\n"
        "            key = o.get('Name') + (spec[-4:] if spec[-4:] in ('_SCI', '_SCE') else '')\n"
        "            v = [float(x) for x in s.text.split()]\n"
        "            start = int(s.get('StartWL'))\n"
        "            found[key] = colour.SpectralDistribution(v, np.arange(start, start + 10 * len(v), 10))\n"
        "    return found\n"
        "std = {k: lab(v) for k, v in spectra(sys.argv[2]).items()}\n"
        "lot = {k: lab(v) for k, v in spectra(sys.argv[3]).items()}\n"
        "for line in open(sys.argv[4]):\n"
        "    f = line.rstrip('\\n').split('\\t')\n"
        "    ours, theirs = np.array([float(x) for x in f[2:5]]), np.array([float(x) for x in f[5:8]])\n"
        "    total = colour.delta_E(ours, theirs, method='CIE 2000')\n"
        "    print(f[0], '%.6f' % abs(total - float(f[8])),\n"
        "          '%.6f' % colour.delta_E(ours, lot[f[0]], method='CIE 2000'),\n"
        "          '%.6f' % colour.delta_E(theirs, std[f[1]], method='CIE 2000'))\n",
        {standard, lot, file});
}

// The bounds of those: the totals to colour-science's within 0.00015, the
// colours within 0.01 dE00. False where colour-science is not at hand.
bool ExpectColourScienceAgrees(const velto::test::TempDir& dir, const std::string& standard, const std::string& lot,
                               const nlohmann::json& doc) {
    const Outcome cs = ColourScienceOf(dir, standard, lot, doc);
    if (cs.status == 77) return false;
    EXPECT_EQ(cs.status, 0) << cs.out << cs.err;
    const std::vector<std::string> lines = SplitLines(cs.out);
    EXPECT_EQ(lines.size(), doc.at("rows").size()) << cs.out;
    for (const std::string& line : lines) {
        const std::vector<std::string> w = Words(line);
        if (w.size() != 4) {
            ADD_FAILURE() << line;
            continue;
        }
        EXPECT_LT(Number(w[1]), 0.00015) << line;
        EXPECT_LT(Number(w[2]), 0.01) << line;
        EXPECT_LT(Number(w[3]), 0.01) << line;
    }
    return true;
}

const std::string kRepeated = "the file repeats sample numbers over ";

// Lots whose numbers repeat over their samples, each against the same
// readings as velto numbers them: the same rows (number, name, component,
// total), summary, chart marks, panels, tolerance lines, legend and counts,
// the numbers' warning (and, out of velto's order, the order's) beside
// those of the lot as velto numbers it; page, text, CSV and JSON alike; the
// colours and totals colour-science's.
TEST(ToolSampleNumbers, ARepeatedNumberHoldsASampleOfEachName) {
    const PairedLot l;
    const ReadingFile ones = Numbered(l.lot, [](std::size_t) { return 1; });
    const ReadingFile jobs = Numbered(l.lot, [](std::size_t i) { return static_cast<int>(i / 2 % 10 + 1); });
    const ReadingFile own = Numbered(l.lot, [](std::size_t i) { return static_cast<int>(i + 1); });
    std::vector<std::size_t> twice = Kept();
    twice.insert(std::find(twice.begin(), twice.end(), 8), 8);  // sample 5's SCI row twice
    const struct Case {
        const char* name;
        std::string lot, in;  // the lot, and the same readings as velto numbers them
        std::size_t samples;
        const char* over;     // the numbers' warning's first words
        const char* also;     // and more of them
        bool inOrder;         // the rows in velto's order
    } cases[] = {
        {"every row numbered 1, in velto's order", l.write(ones, Kept(), "ones.cgats"), l.write(l.lot, Kept(), "kept.cgats"), 21,
         "samples of other names (number 1: \"m\" at line ", "\"m-2\" at line ", true},
        {"every row numbered 1, out of velto's order", l.write(ones, Shuffled(), "ones-shuffled.cgats"),
         l.write(l.lot, Kept(), "kept2.cgats"), 21, "samples of other names (number 1: \"m\" at line ", "and 18 more)", false},
        {"two jobs numbered 1 to 10", l.write(jobs, Upto(40), "jobs.cgats"), l.write(l.lot, Upto(40), "forty.cgats"), 20,
         "samples of other names (number 1: \"m\" at line ", "\"m-11\" at line ", true},
        {"every row numbered 1, a sample's SCI row twice", l.write(ones, twice, "twice.cgats"),
         l.write(l.lot, twice, "twice-in.cgats"), 21, "samples of other names (number 1: ", "the others numbered 2 to 21", false},
        {"CxF3 objects of one spectrum each, every Id 1", AllIdOne(l.write(own, Kept(), "singles.cxf"), l.dir.File("twin.cxf")),
         l.write(l.lot, Kept(), "kept.cxf"), 21, "samples of other names (Id 1: object 1 of the file (\"m\", Id 1), ",
         "object 3 of the file (\"m-2\", Id 1)", false},
        {"CxF3 objects of both spectra, every Id 1", AllIdOne(l.write(l.lot, Upto(42), "pairs.cxf"), l.dir.File("both.cxf")),
         l.dir.File("pairs.cxf"), 21,
         "objects that each hold a sample's SCI and SCE spectra (Id 1: object 1 of the file (\"m\", Id 1), object 2 of the "
         "file (\"m-2\", Id 1), object 3 of the file (\"m-3\", Id 1) and 18 more): velto reads each such object as a sample "
         "of its own, the first under the number, the others numbered 2 to 21",
         "(after the file's highest number, in the order their first rows come)", true},
    };
    bool colourScience = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Said out = SaidOf(l.standard, c.lot), in = SaidOf(l.standard, c.in);
        ASSERT_LE(out.status, 1) << out.err;
        ASSERT_LE(in.status, 1) << in.err;
        EXPECT_EQ(out.json.at("summary").at("samples"), c.samples);
        EXPECT_EQ(RowsOf(out.json), RowsOf(in.json));
        EXPECT_EQ(out.json.at("summary"), in.json.at("summary"));
        EXPECT_EQ(out.text, in.text);
        EXPECT_EQ(out.summary, in.summary);
        EXPECT_EQ(out.marks, in.marks);
        EXPECT_EQ(out.headings, in.headings);
        EXPECT_EQ(out.tolerances, in.tolerances);
        EXPECT_EQ(out.counts, in.counts);
        EXPECT_EQ(out.legend, in.legend);
        // (The numbers as velto's: one a sample, in the order they come.)
        std::set<int> numbers(out.marks.begin(), out.marks.end());
        EXPECT_EQ(numbers.size(), c.samples);
        EXPECT_EQ(*numbers.rbegin(), static_cast<int>(c.samples));
        // The warnings: the numbers' once, on standard error and the page,
        // before the lot's own; in velto's order nothing else.
        ASSERT_FALSE(out.warnings.empty());
        EXPECT_EQ(out.warnings.front().rfind("the samples' file: " + kRepeated + c.over, 0), 0u) << out.warnings.front();
        EXPECT_TRUE(Contains(out.warnings.front(), c.also)) << out.warnings.front();
        EXPECT_TRUE(Contains(out.err, "velto: " + c.lot + ": warning: " + kRepeated + c.over)) << out.err;
        EXPECT_EQ(std::count_if(out.warnings.begin(), out.warnings.end(),
                                [](const std::string& w) { return Contains(w, "repeats sample numbers"); }),
                  1);
        if (c.inOrder) {
            std::vector<std::string> expected = {out.warnings.front()};
            expected.insert(expected.end(), in.warnings.begin(), in.warnings.end());
            EXPECT_EQ(out.warnings, expected);
        } else {
            for (const std::string& w : in.warnings) EXPECT_NE(std::find(out.warnings.begin(), out.warnings.end(), w), out.warnings.end()) << w;
        }
        // (No sample read as another's second reading, but the one that is.)
        const std::size_t seconds = static_cast<std::size_t>(std::count_if(
            out.json.at("rows").begin(), out.json.at("rows").end(),
            [](const nlohmann::json& r) { return Contains(r.at("name").get<std::string>(), " #"); }));
        EXPECT_EQ(seconds, c.lot == l.dir.File("twice.cgats") ? 1u : 0u);
        ExpectOutputsSayWhatThePageSays(l.standard, c.lot, ReadFile(out.page), {"--tolerance", "2"});
        if (colourScience) colourScience = ExpectColourScienceAgrees(l.dir, l.standard, c.lot, out.json);
    }
    // One sample whose every row is numbered 1 and named alike: one sample
    // of 21 readings of each component, its plot's band of "1 sample".
    ReadingFile same = ones;
    for (Reading& r : same.readings) r.name = "m";
    const Said one = SaidOf(l.standard, l.write(same, Upto(42), "one-sample.cgats"));
    ASSERT_LE(one.status, 1) << one.err;
    EXPECT_EQ(one.summary.rfind("1 sample, each as SCI and SCE: 42 readings", 0), 0u) << one.summary;
    EXPECT_EQ(one.counts.at(0), "range of 1 sample");
    EXPECT_TRUE(std::none_of(one.warnings.begin(), one.warnings.end(),
                             [](const std::string& w) { return Contains(w, "repeats sample numbers"); }));
    if (!colourScience) GTEST_SKIP() << "no Python imports colour-science: its figures are not compared";
}

// target save's ROW is the row of the file as the report numbers its
// samples: a sample of its SCE row alone is refused in words and nothing
// stored; the next row is its own sample (its SCI spectrum stored, whose
// colour is colour-science's), the last row the last sample; past it,
// refused naming the samples. Alike in velto's order and in a lot whose
// every row is numbered 1, out of that order.
TEST(ToolSampleNumbers, TargetSaveTakesTheRowItNames) {
    const PairedLot l;
    const ReadingFile ones = Numbered(l.lot, [](std::size_t) { return 1; });
    const std::string files[] = {l.write(l.lot, Kept(), "kept.cgats"), l.write(ones, Shuffled(), "ones.cgats")};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string state = file + ".state";
        const Outcome sce = RunVelto({"--state", state, "target", "Nerro_3", "save", "7", file, "3"});
        EXPECT_EQ(sce.status, 2);
        EXPECT_TRUE(Contains(sce.err, file + ": row 3 (m-3) holds a spectrum of the specular component SCE, no SCI one")) << sce.err;
        EXPECT_EQ(RunVelto({"--state", state, "target", "Nerro_3", "list"}).out, "Nerro_3 stores no target\n");
        const struct {
            const char* row;
            std::size_t reading;  // its SCI reading in velto's order
            const char* name;
        } rows[] = {{"4", 6, "m-4"}, {"21", 40, "m-21"}, {"7", 12, "m-7"}};
        for (const auto& r : rows) {
            SCOPED_TRACE(r.row);
            const Outcome save = RunVelto({"--state", state, "target", "Nerro_3", "save", "7", file, r.row});
            ASSERT_EQ(save.status, 0) << save.err;
            EXPECT_EQ(save.out, std::string("target 7: ") + r.name + " saved\n");
            EXPECT_TRUE(Contains(save.err, "the target takes row " + std::string(r.row) + "'s SCI spectrum")) << save.err;
            const std::string exported = l.dir.File(std::string("t") + r.row + ".cgats");
            ASSERT_EQ(RunVelto({"--state", state, "target", "Nerro_3", "export", "7", "-o", exported, "--force"}).status, 0);
            const ReadingFile back = velto::cli::ReadReadingFile(exported);
            ASSERT_EQ(back.readings.size(), 1u);
            const Reading& want = l.lot.readings.at(r.reading);
            ASSERT_EQ(want.component, "SCI");
            ASSERT_EQ(back.readings[0].spectrum.values.size(), want.spectrum.values.size());
            for (std::size_t k = 0; k < want.spectrum.values.size(); ++k)
                EXPECT_NEAR(back.readings[0].spectrum.values[k], want.spectrum.values[k], 1e-3) << k;
            // (Its colour, as target show gives it, colour-science's of the
            // row's spectrum.)
            nlohmann::json doc;
            const std::vector<std::string> w = Words(SplitLines(RunVelto({"--state", state, "target", "Nerro_3", "show", "7"}).out).at(1));
            ASSERT_EQ(w.size(), 10u);
            doc["rows"] = {{{"name", r.name}, {"component", "SCI"}, {"L*", Number(w[5])}, {"a*", Number(w[7])},
                            {"b*", Number(w[9])}, {"standard L*", Number(w[5])}, {"standard a*", Number(w[7])},
                            {"standard b*", Number(w[9])}, {"total", 0.0}}};
            const Outcome cs = ColourScienceOf(l.dir, l.full, l.full, doc, r.name);
            if (cs.status != 77) {
                ASSERT_EQ(cs.status, 0) << cs.out << cs.err;
                EXPECT_LT(Number(Words(cs.out).at(2)), 0.01) << cs.out;
            }
        }
        const Outcome past = RunVelto({"--state", state, "target", "Nerro_3", "save", "7", file, "22"});
        EXPECT_EQ(past.status, 2);
        EXPECT_TRUE(Contains(past.err, file + " holds 21 samples (38 SCI and SCE readings), no row 22")) << past.err;
    }
}

// measure --reference with a lot whose first sample holds its SCE row
// alone: a standard of that one SCE spectrum, said so on standard error
// and the page, its block stating SCE, as with a file of that one
// spectrum; its L*a*b* colour-science's. The same of a first sample of its
// SCI row alone.
TEST(ToolSampleNumbers, AOneSpectrumStandardNamesTheComponentItsReadingStates) {
    const PairedLot l;
    const struct {
        const char* component;
        std::size_t dropped, kept;  // sample 1's other reading, and its own
    } cases[] = {{"SCE", 0, 1}, {"SCI", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        std::vector<std::size_t> rows = Upto(42);
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(c.dropped));
        const std::string lot = l.write(l.lot, rows, std::string("lot-") + c.component + ".cgats");
        // (The one spectrum as a file of its own, of that component.)
        ReadingFile alone = l.lot;
        alone.series.bothComponents = false;
        for (auto& [name, value] : alone.series.conditions)
            if (name == "specular") value = c.component;
        alone.readings[c.kept].component.clear();
        const std::string one = l.write(alone, {c.kept}, std::string("one-") + c.component + ".cgats");
        const std::string other = c.component == std::string("SCE") ? "SCI" : "SCE";
        const std::string note = std::string(" holds one spectrum (") + c.component + "): the " + other +
                                 " readings are compared with it, not with an " + other + " standard";
        std::vector<std::vector<std::string>> said;
        for (const std::string& standard : {lot, one}) {
            SCOPED_TRACE(standard);
            const std::string page = standard + ".html";
            const Outcome m = RunVelto({"--state", l.state, "measure", "Rilko_1", "-n", "1", "--specular", "sci+sce", "--reference",
                                        standard, "--report", page, "--force"});
            ASSERT_EQ(m.status, 0) << m.err;
            EXPECT_TRUE(Contains(m.err, "velto: the standard " + standard + note)) << m.err;
            const std::string html = ReadFile(page);
            const PageSays p = PageOf(html);
            EXPECT_NE(std::find(p.warnings.begin(), p.warnings.end(),
                                std::string("the standard holds one spectrum (") + c.component + "): the samples' " + other +
                                    " readings are compared with it, not with an " + other +
                                    " standard, so their differences include the specular component's."),
                      p.warnings.end())
                << ::testing::PrintToString(p.warnings);
            EXPECT_TRUE(Contains(ValueIn(p.standard, "Conditions"), std::string("specular ") + c.component + ","))
                << ValueIn(p.standard, "Conditions");
            const std::string lab = ValueIn(p.standard, "Standard's L*, a*, b* (its one spectrum, for SCI and SCE)");
            said.push_back({ValueIn(p.standard, "Conditions"), lab});
            for (const std::string& w : p.warnings) said.back().push_back(w);
            // (Its L*a*b* colour-science's of that spectrum, to the page's
            // two decimals.)
            const std::vector<std::string> v = Split(lab, ',');
            ASSERT_EQ(v.size(), 3u) << lab;
            nlohmann::json doc;
            doc["rows"] = {{{"name", "m"}, {"component", c.component}, {"L*", Number(v[0])}, {"a*", Number(v[1])},
                            {"b*", Number(v[2])}, {"standard L*", Number(v[0])}, {"standard a*", Number(v[1])},
                            {"standard b*", Number(v[2])}, {"total", 0.0}}};
            const Outcome cs = ColourScienceOf(l.dir, l.full, l.full, doc, "m");
            if (cs.status != 77) {
                ASSERT_EQ(cs.status, 0) << cs.out << cs.err;
                EXPECT_LT(Number(Words(cs.out).at(2)), 0.02) << cs.out;
            }
        }
        ASSERT_EQ(said.size(), 2u);
        EXPECT_EQ(said[0], said[1]);
    }
}

// A lot whose sample 3 states no specular component (its SCE row left
// out, an empty SPECULAR_COMPONENT field on its SCI row): each row's own
// record says its own condition, the SCI+SCE of the others and "not
// recorded" of sample 3 alone, in the block, the page, text, CSV and JSON
// alike; the totals and colours colour-science's.
TEST(ToolSampleNumbers, EachRowsRecordNamesItsOwnComponent) {
    const PairedLot l;
    ReadingFile edited = l.lot;
    edited.readings[4].component.clear();
    const std::string lot = l.write(edited, {0, 1, 2, 3, 4, 6, 7}, "none.cgats");
    ASSERT_TRUE(Contains(ReadFile(lot), "\tm-3\t")) << "sample 3's row of no component";
    const Said s = SaidOf(l.standard, lot);
    ASSERT_LE(s.status, 1) << s.err;
    const std::string html = ReadFile(s.page);
    const PageSays p = PageOf(html);
    EXPECT_EQ(p.own, (std::vector<std::string>{"specular SCI+SCE", "specular SCI+SCE", "specular SCI+SCE", "specular SCI+SCE",
                                               "specular not recorded", "specular SCI+SCE", "specular SCI+SCE"}));
    EXPECT_TRUE(Contains(ValueIn(p.samples, "Conditions"), "specular by sample: SCI+SCE, not recorded"))
        << ValueIn(p.samples, "Conditions");
    EXPECT_EQ(s.summary.rfind("4 samples, 3 as SCI and SCE, 1 of no stated component: 7 readings", 0), 0u) << s.summary;
    ExpectOutputsSayWhatThePageSays(l.standard, lot, html, {"--tolerance", "2"});
    if (!ExpectColourScienceAgrees(l.dir, l.standard, lot, s.json))
        GTEST_SKIP() << "no Python imports colour-science: its figures are not compared";
}

// A lot as another program's converter gives it back: velto's names for
// other programs (`m_SCI`, `m_SCE`), no component stated. Read as it
// states, readings of no stated component each against the standard's
// SCI spectrum (totals colour-science's), and said, naming its rows; a lot
// of no such names is not.
TEST(ToolSampleNumbers, ALotOfComponentsInItsNamesAloneIsSaid) {
    const PairedLot l;
    ReadingFile converted = l.lot;
    converted.series.bothComponents = false;
    std::erase_if(converted.series.conditions, [](const auto& c) { return c.first == "specular"; });
    for (Reading& r : converted.readings) {
        r.name += "_" + r.component;
        r.component.clear();
    }
    const std::string lot = l.write(converted, Kept(), "converted.cgats");
    ASSERT_FALSE(Contains(ReadFile(lot), "SPECULAR_COMPONENT"));
    const Said s = SaidOf(l.standard, lot);
    ASSERT_LE(s.status, 1) << s.err;
    const std::string said = "the file states no specular component, but 19 of its names end in _SCI and 19 in _SCE (lines ";
    EXPECT_TRUE(Contains(s.err, "velto: " + lot + ": warning: " + said)) << s.err;
    ASSERT_EQ(std::count_if(s.warnings.begin(), s.warnings.end(), [&](const std::string& w) { return Contains(w, said); }), 1);
    const std::string warning = *std::find_if(s.warnings.begin(), s.warnings.end(), [&](const std::string& w) { return Contains(w, said); });
    // (Its lines those of the first rows, and how many more.)
    const std::vector<std::string> lines = All(warning, "\\(lines ([0-9, ]+) and 32 more\\)");
    ASSERT_EQ(lines.size(), 1u) << warning;
    EXPECT_EQ(Split(lines[0], ',').size(), 6u) << lines[0];
    EXPECT_EQ(s.summary.rfind("38 samples", 0), 0u) << s.summary;
    EXPECT_FALSE(s.json.at("summary").contains("components"));
    for (const nlohmann::json& row : s.json.at("rows")) EXPECT_FALSE(row.contains("component")) << row.dump();
    ExpectOutputsSayWhatThePageSays(l.standard, lot, ReadFile(s.page), {"--tolerance", "2"});
    const Said plain = SaidOf(l.standard, l.write(l.lot, Kept(), "kept.cgats"));
    EXPECT_TRUE(std::none_of(plain.warnings.begin(), plain.warnings.end(), [](const std::string& w) {
        return Contains(w, "of its names end in");
    }));
    if (!ExpectColourScienceAgrees(l.dir, l.standard, lot, s.json))
        GTEST_SKIP() << "no Python imports colour-science: its figures are not compared";
}

}  // namespace sample_numbers_test
