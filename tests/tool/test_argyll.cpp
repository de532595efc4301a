// ArgyllCMS as the outside reader of velto's CGATS files: txt2ti3 takes a
// file as it is, and spec2cie -i D65 -o 1964_10 on the result gives back the
// L*a*b* the file holds. And compare, with a .ti3 file that ArgyllCMS wrote
// among its inputs: each difference is VeltoSDK_CalculateEquation's on the
// files' spectra, over the wavelengths the two share.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Markup.h"
#include "ReadingWriter.h"
#include "support/ParamNames.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"
#include "velto/velto.hpp"

namespace {

using namespace velto::tool_test;

// txt2ti3, then spec2cie under D65 and the 10-degree observer: the path of
// the .ti3 file ArgyllCMS wrote (empty after a failure, which is reported).
std::string ThroughArgyll(const velto::test::TempDir& dir, const std::string& cgats, const std::string& base) {
    const Outcome convert = RunProgram(OnPath("txt2ti3"), {cgats, dir.File(base)});
    EXPECT_EQ(convert.status, 0) << convert.out << convert.err;
    const std::string cie = dir.File(base + "_cie.ti3");
    const Outcome compute = RunProgram(OnPath("spec2cie"), {"-i", "D65", "-o", "1964_10", dir.File(base + ".ti3"), cie});
    EXPECT_EQ(compute.status, 0) << compute.out << compute.err;
    return convert.status == 0 && compute.status == 0 ? cie : std::string();
}

#define SKIP_WITHOUT_ARGYLL()                                                                           \
    do {                                                                                                \
        if (OnPath("txt2ti3").empty() || OnPath("spec2cie").empty()) {                                  \
            GTEST_SKIP() << "ArgyllCMS (Debian: argyll) is not installed: the outside reader is not there"; \
        }                                                                                               \
    } while (false)

// A name as ArgyllCMS keeps it, its quotes taken off: it writes a name
// with quotes around it, more of them where the file quoted it.
std::string Unquoted(const std::string& text) {
    const std::size_t from = text.find_first_not_of('"'), to = text.find_last_not_of('"');
    return from == std::string::npos ? std::string() : text.substr(from, to + 1 - from);
}

class ToolArgyll : public ::testing::TestWithParam<std::string> {};

TEST_P(ToolArgyll, ReadsTheCgatsFileAndGivesBackItsLab) {
    SKIP_WITHOUT_ARGYLL();
    const std::string model = GetParam();
    velto::test::TempDir dir;
    const std::string file = dir.File("series.cgats");
    const Outcome m = RunVelto({"--state", dir.File("state"), "measure", model, "--calibrate", "-n", "5", "--format",
                            "cgats", "-o", file});
    ASSERT_EQ(m.status, 0) << m.err;
    const std::string cie = ThroughArgyll(dir, file, "series");
    ASSERT_FALSE(cie.empty());
    const CgatsTable ours = ParseCgats(ReadFile(file));
    const CgatsTable argyll = ParseCgats(ReadFile(cie));
    ASSERT_EQ(argyll.rows.size(), ours.rows.size());
    // ArgyllCMS integrates over the file's wavelengths alone; the library's
    // engine extends a spectrum to 360 to 780 nm by its first and last
    // values. Over 360 to 740 nm the two agree within 0.01; a 400 to 700 nm
    // spectrum leaves out more of the observer's tails, and they agree
    // within 0.025.
    const std::size_t firstBand = FirstBand(ours.fields);
    const bool full = ours.fields.back() == "nm740" && ours.fields[firstBand] == "nm360";
    const double bound = full ? 0.01 : 0.025;
    for (std::size_t row = 0; row < ours.rows.size(); ++row) {
        for (const char* c : {"L", "A", "B"}) {
            EXPECT_NEAR(argyll.value(row, std::string("D65LAB_") + c), ours.value(row, std::string("LAB_") + c), bound)
                << "row " << row << " LAB_" << c;
        }
        // and its spectra are the file's
        for (std::size_t f = firstBand; f < ours.fields.size(); ++f)
            EXPECT_NEAR(argyll.value(row, "SPEC_" + ours.fields[f].substr(2)), ours.percent(row, ours.fields[f]), kPrinted);
    }
}

INSTANTIATE_TEST_SUITE_P(Simulated, ToolArgyll, ::testing::ValuesIn(velto::simulated_models()), velto::test::CaseName{});

// The spectrum of a row of a CGATS or .ti3 file (nm<λ> or SPEC_<λ>), first
// to last wavelength.
std::vector<double> SpectrumOf(const CgatsTable& t, std::size_t row, int first, int last) {
    std::vector<double> s;
    for (int nm = first; nm <= last; nm += 10) {
        const std::string name = std::to_string(nm);
        bool found = false;
        for (const std::string& field : t.fields) {
            if (field == "nm" + name || field == "SPEC_" + name) {
                s.push_back(t.percent(row, field));
                found = true;
            }
        }
        EXPECT_TRUE(found) << nm;
    }
    return s;
}

struct CompareRow {
    std::vector<double> lab;     // L*, a*, b*
    std::vector<double> values;  // total, then the terms
    std::vector<double> cielab;  // dL*, da*, db*, dC*, dH*
    std::string verdict;         // PASS, FAIL or empty
};

// The rows after the column heads up to the summary: sample, name, L*,
// a*, b*, the total and terms, dL* ... dH*, the verdict (then the
// descriptors).
std::vector<CompareRow> CompareRows(const std::string& out) {
    std::vector<CompareRow> rows;
    std::size_t first = 0, terms = 0;  // the total's column; the columns from it to dL*
    bool headed = false;
    for (const std::string& line : SplitLines(out)) {
        const std::vector<std::string> w = Words(line);
        if (!headed) {
            headed = !w.empty() && w[0] == "sample";
            if (headed) {
                first = static_cast<std::size_t>(std::find(w.begin(), w.end(), "L*") - w.begin()) + 3;
                terms = static_cast<std::size_t>(std::find(w.begin(), w.end(), "dL*") - w.begin()) - first;
            }
            continue;
        }
        if (w.empty() || w[0] == "summary:") break;
        CompareRow row;
        for (std::size_t i = first - 3; i < first; ++i) row.lab.push_back(Number(w.at(i)));
        for (std::size_t i = first; i < first + terms; ++i) row.values.push_back(Number(w.at(i)));
        for (std::size_t i = first + terms; i < first + terms + 5; ++i) row.cielab.push_back(Number(w.at(i)));
        if (w.size() > first + terms + 5 && (w[first + terms + 5] == "PASS" || w[first + terms + 5] == "FAIL"))
            row.verdict = w[first + terms + 5];
        rows.push_back(row);
    }
    return rows;
}

struct EquationCase {
    const char* name;
    int code;
    std::size_t terms;  // besides the total
};
const EquationCase kEquations[] = {{"dE00", VELTO_EQUATION_DE00, 3},      {"dE76", VELTO_EQUATION_DE_AB, 0},
                                   {"dE94", VELTO_EQUATION_DE94, 3},      {"CMC", VELTO_EQUATION_CMC, 3},
                                   {"dEHunter", VELTO_EQUATION_HUNTER_DE, 0}, {"DIN99o", VELTO_EQUATION_DIN99O, 0},
                                   {"FMC2", VELTO_EQUATION_FMC2, 3},      {"dE94GM", VELTO_EQUATION_DE94_GM, 3}};

class ToolCompare : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_ARGYLL();
        const std::string state = dir.File("state");
        ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "--name", "std", "-o", standard,
                            "--format", "cgats"})
                      .status,
                  0);
        ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "-n", "6", "--format", "cgats", "-o", samples}).status, 0);
        argyll = ThroughArgyll(dir, samples, "samples");
        ASSERT_FALSE(argyll.empty());
    }

    velto::test::TempDir dir;
    const std::string standard = dir.File("standard.cgats");
    const std::string samples = dir.File("samples.cgats");
    std::string argyll;
};

TEST_F(ToolCompare, EveryEquationIsTheLibrarysOnTheFilesSpectra) {
    const CgatsTable std = ParseCgats(ReadFile(standard));
    const CgatsTable smp = ParseCgats(ReadFile(argyll));
    ASSERT_EQ(smp.rows.size(), 6u);
    const std::vector<double> reference = SpectrumOf(std, 0, 360, 740);
    for (const EquationCase& e : kEquations) {
        SCOPED_TRACE(e.name);
        const Outcome r = RunVelto({"compare", standard, argyll, "--equation", e.name});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<CompareRow> rows = CompareRows(r.out);
        ASSERT_EQ(rows.size(), 6u) << r.out;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::array<double, 4> want = LibraryDifference(e.code, 360, 740, reference, SpectrumOf(smp, i, 360, 740));
            ASSERT_EQ(rows[i].values.size(), 1 + e.terms) << r.out;
            for (std::size_t k = 0; k <= e.terms; ++k) EXPECT_NEAR(rows[i].values[k], want[k], kPrinted) << i << " " << k;
        }
    }
}

TEST_F(ToolCompare, ToleranceGivesAVerdictARowAndExitStatusOne) {
    const Outcome plain = RunVelto({"compare", standard, argyll});
    ASSERT_EQ(plain.status, 0);
    std::vector<double> totals;
    for (const CompareRow& row : CompareRows(plain.out)) totals.push_back(row.values.at(0));
    ASSERT_EQ(totals.size(), 6u);
    std::vector<double> sorted = totals;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_LT(sorted.front() + 1e-3, sorted.back()) << "readings that differ";
    const double tolerance = (sorted[2] + sorted[3]) / 2;
    const Outcome judged = RunVelto({"compare", standard, argyll, "--tolerance", std::to_string(tolerance)});
    EXPECT_EQ(judged.status, 1);
    const std::vector<CompareRow> rows = CompareRows(judged.out);
    ASSERT_EQ(rows.size(), totals.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].verdict, totals[i] <= tolerance ? "PASS" : "FAIL");
    const Outcome passed = RunVelto({"compare", standard, argyll, "--tolerance", std::to_string(sorted.back() + 1)});
    EXPECT_EQ(passed.status, 0);
    for (const CompareRow& row : CompareRows(passed.out)) EXPECT_EQ(row.verdict, "PASS");
}

TEST_F(ToolCompare, FilesOfEqualLengthRowByRowAndOthersRefused) {
    // The CGATS file against ArgyllCMS's copy of it: the same spectra.
    const Outcome same = RunVelto({"compare", samples, argyll});
    ASSERT_EQ(same.status, 0) << same.err;
    const std::vector<CompareRow> rows = CompareRows(same.out);
    ASSERT_EQ(rows.size(), 6u);
    for (const CompareRow& row : rows) EXPECT_NEAR(row.values.at(0), 0.0, 1e-3);
    // Six against a standard of two: an error that says so.
    const std::string two = dir.File("two.cgats");
    ASSERT_EQ(RunVelto({"--state", dir.File("state"), "measure", "Halvo_1", "-n", "2", "--format", "cgats", "-o", two}).status, 0);
    const Outcome refused = RunVelto({"compare", two, argyll});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find(two + " holds 2 readings and " + argyll + " 6"), std::string::npos) << refused.err;
}

TEST_F(ToolCompare, OnTheRangeTheFilesShare) {
    // A 400 to 700 nm standard (Jekra) against 360 to 740 nm samples.
    const std::string narrow = dir.File("narrow.cgats");
    ASSERT_EQ(RunVelto({"--state", dir.File("state"), "measure", "Jekra_1", "--calibrate", "--format", "cgats", "-o", narrow}).status, 0);
    const Outcome r = RunVelto({"compare", narrow, samples});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<CompareRow> rows = CompareRows(r.out);
    ASSERT_EQ(rows.size(), 6u);
    const CgatsTable std = ParseCgats(ReadFile(narrow));
    const CgatsTable smp = ParseCgats(ReadFile(samples));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::array<double, 4> want = LibraryDifference(VELTO_EQUATION_DE00, 400, 700, SpectrumOf(std, 0, 400, 700),
                                                             SpectrumOf(smp, i, 400, 700));
        EXPECT_NEAR(rows[i].values.at(0), want[0], kPrinted) << i;
    }
}

// Names of every kind in a series of SCI and SCE readings: velto reads
// back what it wrote, ArgyllCMS's txt2ti3 and colour-science's X-Rite
// reader take the CGATS file (a name of anything but printable ASCII is
// quoted), control characters and bytes that are not UTF-8 are written as
// U+FFFD with a warning, and a name too long for txt2ti3 is shortened
// inside in the CGATS file, whole in the CSV one.
TEST(ToolNames, EveryReaderTakesTheNamesVeltoWrites) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "calibrate", "Rilko_1"}).status, 0);
    const std::string fffd = "\xEF\xBF\xBD";
    const std::string longName(300, 'L');
    const struct {
        const char* label;
        std::string name;
        std::string read;  // as velto reads it back ("" for the long name)
        bool warned;
    } cases[] = {
        {"VerticalTab", "a\vb", "a" + fffd + "b", true},
        {"FormFeed", "a\fb", "a" + fffd + "b", true},
        {"Controls", "c\x01" "d\x7F" "e\xC2\x85", "c" + fffd + "d" + fffd + "e" + fffd, true},
        {"NotUtf8", "bad\xFF", "bad" + fffd, true},
        {"Hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", false},
        {"Emoji", "\xF0\x9F\x98\x80x", "\xF0\x9F\x98\x80x", false},
        {"RightToLeftOverride", "\xE2\x80\xAE" "abc", "\xE2\x80\xAE" "abc", false},
        {"Long", longName, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string cgats = dir.File(std::string(c.label) + ".cgats"), csv = dir.File(std::string(c.label) + ".csv");
        for (const std::string& file : {cgats, csv}) {
            const Outcome m = RunVelto({"--state", state, "measure", "Rilko_1", "--specular", "sci+sce", "--name",
                                        c.name, "-o", file});
            ASSERT_EQ(m.status, 0) << m.err;
            EXPECT_EQ(m.err.find(file + ":") != std::string::npos, c.warned && (file == cgats || !c.read.empty()))
                << m.err;
            // The file as other programs read it: UTF-8 without controls.
            std::string text = ReadFile(file);
            EXPECT_FALSE(velto::cli::ReplaceControls(text)) << "controls or bytes that are not UTF-8";
        }
        const velto::cli::ReadingFile ours = velto::cli::ReadReadingFile(cgats), whole = velto::cli::ReadReadingFile(csv);
        ASSERT_EQ(ours.readings.size(), 2u);
        ASSERT_EQ(whole.readings.size(), 2u);
        for (std::size_t row = 0; row < 2; ++row) {
            EXPECT_EQ(ours.readings[row].component, row == 0 ? "SCI" : "SCE");
            if (c.read.empty()) {
                EXPECT_EQ(whole.readings[row].name, c.name);
                EXPECT_LE(ours.readings[row].name.size(), 96u);
                EXPECT_EQ(ours.readings[row].name.rfind("LLLL", 0), 0u) << ours.readings[row].name;
                EXPECT_NE(ours.readings[row].name.find("\xE2\x80\xA6LLLL"), std::string::npos) << ours.readings[row].name;
            } else {
                EXPECT_EQ(ours.readings[row].name, c.read);
                EXPECT_EQ(whole.readings[row].name, c.read);
            }
        }
        if (!OnPath("txt2ti3").empty()) {
            const Outcome convert = RunProgram(OnPath("txt2ti3"), {cgats, dir.File(c.label)});
            ASSERT_EQ(convert.status, 0) << convert.out << convert.err;
            const CgatsTable argyll = ParseCgats(ReadFile(dir.File(std::string(c.label) + ".ti3")));
            const CgatsTable table = ParseCgats(ReadFile(cgats));
            ASSERT_EQ(argyll.rows.size(), 2u);
            for (std::size_t row = 0; row < 2; ++row)
                EXPECT_EQ(Unquoted(argyll.rows[row].at(argyll.column("SAMPLE_LOC"))),
                          Unquoted(table.rows[row].at(table.column("SAMPLE_NAME"))));
        }
        const Outcome colour = ReadWithColourScience(dir.File("read.py"), cgats);
        if (colour.status != 77) {
            EXPECT_EQ(colour.status, 0) << colour.out << colour.err;
            EXPECT_EQ(SplitLines(colour.out).size(), 2u) << colour.out;
        }
    }
}

// Names that a reader takes for a number or a CGATS keyword where they
// stand bare (lot numbers among them), as --samples names them in one
// series, with one spectrum a reading and with SCI and SCE: velto quotes
// them, reads each back as it was given, ArgyllCMS's txt2ti3 takes the
// file (a bare 1.5 is "wrong type" to it, a bare END_DATA ends its table)
// and colour-science's X-Rite reader gives one spectrum a name. A plain
// word stays bare.
TEST(ToolNames, NamesThatReadAsNumbersOrKeywordsAreQuotedForEveryReader) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "calibrate", "Rilko_1"}).status, 0);
    // (Quoted as written: a keyword with the component after it,
    // KEYWORD_SCI, is a plain word again.)
    const struct {
        const char* name;
        bool quoted, quotedWithComponent;
    } cases[] = {
        {"1.5", true, true},          {"1.1", true, true},        {"1.2", true, true},
        {"1.3", true, true},          {"2e3", true, true},        {".5", true, true},
        {"12", true, true},           {"1e", true, true},         {"-3", true, true},
        {"+3", true, true},           {"inf", true, true},        {"NaN", true, true},
        {"END_DATA", true, true},     {"BEGIN_DATA", true, true}, {"END_DATA_FORMAT", true, true},
        {"KEYWORD", true, false},     {"NUMBER_OF_SETS", true, false}, {"originator", true, false},
        {"E1", true, false},          {"e5", true, false},        {"E", true, false},
        {"A1", false, false},         {"lot-7", false, false},
    };
    std::string names, enters;
    for (const auto& c : cases) {
        names += std::string(c.name) + "\n";
        enters += "\n";
    }
    WriteFile(dir.File("names.txt"), names);
    WriteFile(dir.File("enters.txt"), enters);
    for (const std::string specular : {"sci", "sci+sce"}) {
        SCOPED_TRACE(specular);
        const bool both = specular == "sci+sce";
        const std::string cgats = dir.File(both ? "both.cgats" : "one.cgats");
        const Outcome m = RunVeltoWithInput({"--state", state, "measure", "Rilko_1", "--specular", specular, "--samples",
                                             dir.File("names.txt"), "-o", cgats},
                                            dir.File("enters.txt"));
        ASSERT_EQ(m.status, 0) << m.err;
        const std::size_t rows = std::size(cases) * (both ? 2 : 1);
        // As written: quoted where a reader would take it for another thing.
        const CgatsTable table = ParseCgats(ReadFile(cgats));
        ASSERT_EQ(table.rows.size(), rows);
        for (std::size_t row = 0; row < rows; ++row) {
            const auto& c = cases[both ? row / 2 : row];
            const std::string written = table.rows[row].at(table.column("SAMPLE_NAME"));
            const std::string bare = std::string(c.name) + (both ? (row % 2 == 0 ? "_SCI" : "_SCE") : "");
            EXPECT_EQ(written, (both ? c.quotedWithComponent : c.quoted) ? "\"" + bare + "\"" : bare);
        }
        // velto.
        const velto::cli::ReadingFile ours = velto::cli::ReadReadingFile(cgats);
        ASSERT_EQ(ours.readings.size(), rows);
        for (std::size_t row = 0; row < rows; ++row) EXPECT_EQ(ours.readings[row].name, cases[both ? row / 2 : row].name);
        // ArgyllCMS.
        if (!OnPath("txt2ti3").empty()) {
            const std::string base = dir.File(both ? "both" : "one");
            const Outcome convert = RunProgram(OnPath("txt2ti3"), {cgats, base});
            ASSERT_EQ(convert.status, 0) << convert.out << convert.err;
            const CgatsTable argyll = ParseCgats(ReadFile(base + ".ti3"));
            ASSERT_EQ(argyll.rows.size(), rows);
            for (std::size_t row = 0; row < rows; ++row)
                EXPECT_EQ(Unquoted(argyll.rows[row].at(argyll.column("SAMPLE_LOC"))),
                          std::string(cases[both ? row / 2 : row].name) + (both ? (row % 2 == 0 ? "_SCI" : "_SCE") : ""));
        }
        // colour-science: one spectrum a name, keyed as the file writes it.
        const Outcome colour = ReadWithColourScience(dir.File("read.py"), cgats);
        if (colour.status != 77) {
            ASSERT_EQ(colour.status, 0) << colour.out << colour.err;
            const std::vector<std::string> lines = SplitLines(colour.out);
            ASSERT_EQ(lines.size(), rows) << colour.out;
            for (std::size_t row = 0; row < rows; ++row)
                EXPECT_EQ(Words(lines[row]).at(0), table.rows[row].at(table.column("SAMPLE_NAME")));
        }
    }
}

// A name as CGATS quotes it: in quotes, an inner quote doubled.
std::string QuotedName(const std::string& name) {
    std::string q = "\"";
    for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// The SAMPLE_LOC of the first row of an ArgyllCMS .ti3 file, its quotes
// taken off and inner quotes undoubled: the name as txt2ti3 read it (it
// keeps the quotes of a quoted name, and writes every name quoted).
std::string ArgyllName(const std::string& ti3) {
    const std::vector<std::string> lines = SplitLines(ti3);
    std::size_t column = std::string::npos, data = lines.size();
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == "BEGIN_DATA_FORMAT") {
            const std::vector<std::string> fields = Words(lines[i + 1]);
            column = static_cast<std::size_t>(std::find(fields.begin(), fields.end(), "SAMPLE_LOC") - fields.begin());
        }
        if (lines[i] == "BEGIN_DATA") data = i + 1;
    }
    if (column == std::string::npos || data >= lines.size()) return "(no data)";
    const std::string& row = lines[data];
    std::size_t at = 0;
    for (std::size_t token = 0;; ++token) {
        while (at < row.size() && (row[at] == ' ' || row[at] == '\t')) ++at;
        if (at == row.size()) return "(no SAMPLE_LOC)";
        std::string text;
        if (row[at] == '"') {
            for (++at; at < row.size(); ++at) {
                if (row[at] == '"' && (at + 1 == row.size() || row[at + 1] != '"')) break;
                if (row[at] == '"') ++at;
                text += row[at];
            }
            ++at;
        } else {
            while (at < row.size() && row[at] != ' ' && row[at] != '\t') text += row[at++];
        }
        if (token == column) return text;
    }
}

// The names of every class that one of the three readers misreads where
// it stands bare, and names beside them that none does: each written by
// velto as the one reading of a file (txt2ti3 types a column by all its
// values: beside a plain name it takes any), then read by velto,
// ArgyllCMS's txt2ti3 and colour-science's X-Rite reader; each quoted
// name also written bare into a copy of the file, to show which readers
// need the quotes. A reader takes a file when it gives back one reading
// whose name is the one in the file (txt2ti3 and colour-science keep a
// quoted name's quotes; colour-science only the first word of a name with
// white space, which velto warns of). The letters: a txt2ti3, c
// colour-science, v velto.
TEST(ToolNames, EveryNameAReaderMisreadsBareIsQuoted) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "calibrate", "Halvo_1"}).status, 0);
    const struct {
        const char* name;
        bool quoted;
        const char* bareMisreadBy;     // the readers that misread it bare ("" when quoted but none does)
        const char* writtenMisreadBy;  // those that misread velto's file
    } cases[] = {
        // An exponent without a number before it: a number to txt2ti3.
        {"E", true, "a", ""}, {"e", true, "a", ""}, {"E1", true, "a", ""}, {"E2", true, "a", ""},
        {"E10", true, "a", ""}, {"e5", true, "a", ""}, {"E-3", true, "a", ""}, {"E+3", true, "a", ""},
        {"E+", true, "a", ""}, {"e0", true, "a", ""}, {"-E1", true, "a", ""}, {"+e5", true, "a", ""},
        // Decimal numbers and exponents, and what txt2ti3 takes for one.
        {"1.5", true, "a", ""}, {".5", true, "a", ""}, {"5.", true, "a", ""}, {".", true, "a", ""},
        {"-.5", true, "a", ""}, {"1e5", true, "a", ""}, {"2e3", true, "a", ""}, {"1e", true, "a", ""},
        {"0.5e-3", true, "a", ""},
        // Integers, C's hexadecimal, infinities and NaNs, and what begins
        // as they do: numbers by the format's grammar or C's, quoted
        // though these three readers take them bare.
        {"12", true, "", ""}, {"-3", true, "", ""}, {"+5", true, "", ""}, {"0", true, "", ""},
        {"0x1F", true, "", ""}, {"1/2", true, "", ""}, {"-", true, "", ""}, {"--", true, "", ""},
        {"-x", true, "", ""}, {".x", true, "", ""}, {"inf", true, "", ""}, {"NaN", true, "", ""},
        {"Infinity", true, "", ""}, {"info", true, "", ""},
        // Keywords and the table's structure.
        {"END_DATA", true, "a", ""}, {"BEGIN_DATA", true, "", ""}, {"END_DATA_FORMAT", true, "", ""},
        {"BEGIN_X", true, "", ""}, {"END_X", true, "", ""}, {"KEYWORD", true, "", ""},
        {"NUMBER_OF_SETS", true, "", ""}, {"originator", true, "", ""}, {"SAMPLE_BACKING", true, "", ""},
        // Comments, quotes and white space.
        {"#", true, "av", ""}, {"#a", true, "av", ""}, {"a#b", true, "a", ""}, {"a\"b", true, "a", ""},
        {"\"q\"", true, "v", ""}, {"lot A 7", true, "acv", "c"},
        // Plain words, kept bare: no reader misreads them.
        {"A1", false, "", ""}, {"Ex", false, "", ""}, {"EE", false, "", ""}, {"E1a", false, "", ""},
        {"E.5", false, "", ""}, {"E1.5", false, "", ""}, {"e.5", false, "", ""}, {"E.", false, "", ""},
        {"E+-3", false, "", ""}, {"E_1", false, "", ""}, {"SAMPLE_ID", false, "", ""}, {"SAMPLE_NAME", false, "", ""},
        {"nm400", false, "", ""}, {"D65", false, "", ""}, {"a'b", false, "", ""}, {"N/A", false, "", ""},
        {"_1", false, "", ""}, {"\\", false, "", ""},
    };
    const bool argyllThere = !OnPath("txt2ti3").empty();
    // The files: velto's, then (for a quoted name) its bare copy, each
    // with the name as it stands there.
    struct Trial {
        std::size_t of;
        bool bare;
        std::string file, token;
    };
    std::vector<Trial> trials;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = cases[i].name;
        const std::string file = dir.File("w" + std::to_string(i) + ".cgats");
        const Outcome m = RunVelto({"--state", state, "measure", "Halvo_1", "--name=" + name, "-o", file});
        ASSERT_EQ(m.status, 0) << name << ": " << m.err;
        const std::string text = ReadFile(file);
        const CgatsTable table = ParseCgats(text);
        ASSERT_EQ(table.rows.size(), 1u) << name;
        const std::string written = table.rows[0].at(table.column("SAMPLE_NAME"));
        EXPECT_EQ(written, cases[i].quoted ? QuotedName(name) : name) << name;
        trials.push_back({i, false, file, written});
        if (written == name) continue;
        std::string bare = text;
        const std::size_t row = bare.find("\nBEGIN_DATA\n1\t");
        ASSERT_NE(row, std::string::npos) << name;
        const std::size_t at = row + std::string("\nBEGIN_DATA\n1\t").size();
        ASSERT_EQ(bare.compare(at, written.size(), written), 0) << name;
        bare.replace(at, written.size(), name);
        trials.push_back({i, true, dir.File("b" + std::to_string(i) + ".cgats"), name});
        WriteFile(trials.back().file, bare);
    }
    std::vector<std::string> files;
    for (const Trial& t : trials) files.push_back(t.file);
    const Outcome colour = NamesByColourScience(dir.File("names.py"), files);
    const bool colourThere = colour.status != 77;
    if (colourThere) {
        ASSERT_EQ(colour.status, 0) << colour.out << colour.err;
    }
    std::vector<std::vector<std::string>> colourNames;  // a file's keys, or "!" and the error
    for (const std::string& line : SplitLines(colour.out)) {
        if (line == "FILE") colourNames.emplace_back();
        else if (!colourNames.empty()) colourNames.back().push_back(line.substr(line.rfind("> ", 0) == 0 ? 2 : 0));
    }
    if (colourThere) {
        ASSERT_EQ(colourNames.size(), trials.size()) << colour.out;
    }
    for (std::size_t k = 0; k < trials.size(); ++k) {
        const Trial& t = trials[k];
        const auto& c = cases[t.of];
        SCOPED_TRACE(std::string(t.bare ? "bare " : "velto's ") + c.name);
        std::string misread;
        if (argyllThere) {
            const std::string base = t.file.substr(0, t.file.size() - 6);
            const Outcome convert = RunProgram(OnPath("txt2ti3"), {t.file, base});
            if (convert.status != 0 || ArgyllName(ReadFile(base + ".ti3")) != t.token) misread += 'a';
        }
        if (colourThere && colourNames[k] != std::vector<std::string>{t.token}) misread += 'c';
        try {
            const velto::cli::ReadingFile ours = velto::cli::ReadReadingFile(t.file);
            if (ours.readings.size() != 1 || ours.readings[0].name != c.name) misread += 'v';
        } catch (const std::exception&) {
            misread += 'v';
        }
        std::string expected;
        for (const char r : std::string(t.bare ? c.bareMisreadBy : c.writtenMisreadBy))
            if ((r == 'a' && argyllThere) || (r == 'c' && colourThere) || r == 'v') expected += r;
        EXPECT_EQ(misread, expected);
    }
}

}  // namespace
