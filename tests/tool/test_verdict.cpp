// The verdict in the file: with --reference every row of every format
// carries the differences (the library's) and with a tolerance PASS or
// FAIL, and the header names the standard, the equation, the condition and
// the tolerance; the tool's readers give them back, ArgyllCMS and
// colour-science read such files. --space in every format, names with
// white space and quotes, the format by -o's extension, a stored target as
// the reference and exported. compare's rows, summary and formats, CMC 2:1
// and the factors of dE00 against VeltoSDK_CalculateEquation.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Numbers.h"
#include "ReadingWriter.h"
#include "support/ParamNames.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;
using velto::cli::ReadingFile;

// Takes the spectrum as 10 nm steps from 360 nm, so the end wavelength follows from its length: 39
// values give 360 + 10 * 38 = 740. The spectrum must not be empty, as the length less one enters
// the sum. A failed call is reported by EXPECT_EQ but does not end the test, and the caller still
// gets three numbers.
std::array<double, 3> LibraryColor(const std::vector<double>& spectrum, int space) {
    std::array<double, 3> c{};
    double out[39] = {};
    EXPECT_EQ(VeltoSDK_CalculateColor(VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, space, 360,
                                      360 + 10 * static_cast<int>(spectrum.size() - 1), spectrum.data(), out),
              VELTO_RET_OK);
    // Just the first three values are the color; the rest of the buffer is ignored.
    std::copy(out, out + 3, c.begin());
    return c;
}

// dL*, da*, db*, dC*, dH* of two L*a*b* (sample minus standard), the hue
// difference with the sign of the hue angle's change.
std::array<double, 5> CielabDifference(const std::array<double, 3>& s, const std::array<double, 3>& t) {
    // Chroma is the distance from the neutral axis, so dC can be zero while da* and db* are not,
    // when only the hue has moved.
    const double dC = std::hypot(s[1], s[2]) - std::hypot(t[1], t[2]);
    double dh = std::atan2(s[2], s[1]) - std::atan2(t[2], t[1]);
    // Brings the angle into -pi to pi, so that a change across the 180 degree line keeps its short
    // way and its sign. A sample at 170 degrees and a standard at -170 differ by 340 before this
    // and by -20 after it.
    dh = std::remainder(dh, 2 * 3.14159265358979323846);
    // The chord between the two hues at the geometric mean of the chromas. With both chromas 10
    // and a hue change of -20 degrees it is 2 * 10 * sin(-10 degrees), about -3.47. If either
    // color is neutral the root is zero, and so is dH, whatever atan2 gave for the hue.
    const double dH = 2 * std::sqrt(std::hypot(s[1], s[2]) * std::hypot(t[1], t[2])) * std::sin(dh / 2);
    // The order matters: the caller compares these five by index with the cielab values read from
    // a file.
    return {s[0] - t[0], s[1] - t[1], s[2] - t[2], dC, dH};
}

// Gives each test its own directory, instrument state and standard. The state file carries the
// simulated instrument from one run of the tool to the next, so the readings a test gets depend on
// the runs before it, this SetUp included.
class ToolVerdict : public ::testing::Test {
protected:
    void SetUp() override {
        // Calibrates as well as measures: the tests' later measure runs on this state mostly leave
        // --calibrate out and rely on this one. A failure here is fatal, so that no test body runs
        // without its standard.
        ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "--name", "Pantone 354 C", "-o", standard})
                      .status,
                  0);
    }
    // Must stay declared before the paths below, which are built from it: members are initialised
    // in the order of their declaration.
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), standard = dir.File("std.cgats");
};

TEST_F(ToolVerdict, EveryFormatsRowsCarryTheLibrarysDifferencesAndTheToolReadsThemBack) {
    const ReadingFile std = velto::cli::ReadReadingFile(standard);
    ASSERT_EQ(std.readings.size(), 1u);
    EXPECT_EQ(std.readings[0].name, "Pantone 354 C");
    // A reference into std, which has to outlive the loop over the formats.
    const std::vector<double>& reference = std.readings[0].spectrum.values;
    for (const char* ext : {"cgats", "csv", "json"}) {
        SCOPED_TRACE(ext);
        const std::string file = dir.File(std::string("lot.") + ext);
        // A fresh state each format: the same four readings, the first the
        // standard itself (it passes) and the others far from it.
        const Outcome r = RunVelto({"--state", state, "--reset", "--yes", "measure", "Halvo_1", "--calibrate", "-n", "4",
                                    "--name", "lot \"A\" 7", "--reference", standard, "--tolerance", "1", "--space",
                                    "LCh", "-o", file});
        // Status 1 is the run that worked but had a reading over the tolerance. A usage error is
        // status 2, as the format test below shows, so the exact number matters here.
        ASSERT_EQ(r.status, 1) << r.err;
        const ReadingFile back = velto::cli::ReadReadingFile(file);
        ASSERT_EQ(back.readings.size(), 4u);
        ASSERT_TRUE(back.series.reference.has_value());
        EXPECT_EQ(back.series.reference->name, "Pantone 354 C");
        EXPECT_EQ(back.series.reference->equation, "dE00");
        EXPECT_EQ(back.series.reference->condition, "D65, 10-degree observer");
        EXPECT_EQ(back.series.reference->tolerance, "dE00 <= 1.0000");
        std::vector<std::string> verdicts;
        for (const velto::cli::Reading& row : back.readings) {
            SCOPED_TRACE(row.name);
            ASSERT_TRUE(row.check.has_value());
            // The expected figures are worked out from the spectra as read back, not from the
            // instrument, so a file has to agree with itself: its differences must follow from its
            // own spectra. The result holds the total first and then the three weighted terms.
            const std::array<double, 4> want =
                LibraryDifference(VELTO_EQUATION_DE00, 360, 740, reference, row.spectrum.values);
            EXPECT_NEAR(row.check->total, want[0], kPrinted);
            ASSERT_EQ(row.check->terms.size(), 3u);
            const char* const labels[] = {"dL'/kLSL", "dC'/kCSC", "dH'/kHSH"};
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_EQ(row.check->terms[k].first, labels[k]);
                // Shifted by one because want[0] is the total.
                EXPECT_NEAR(row.check->terms[k].second, want[k + 1], kPrinted);
            }
            const std::array<double, 5> cielab =
                CielabDifference(LibraryColor(row.spectrum.values, VELTO_COLOR_SPACE_LAB),
                                 LibraryColor(reference, VELTO_COLOR_SPACE_LAB));
            // These five are plain CIELAB differences, without the weighting of the dE00 terms, so
            // they are checked against the formula above instead of the library's equation.
            for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(row.check->cielab[k], cielab[k], 2e-4) << k;
            ASSERT_TRUE(row.check->pass.has_value());
            // The limit itself passes: the comparison is less than or equal, as the tolerance text
            // "dE00 <= 1.0000" says.
            EXPECT_EQ(*row.check->pass, want[0] <= 1.0);
            verdicts.push_back(*row.check->pass ? "PASS" : "FAIL");
        }
        EXPECT_EQ(verdicts, (std::vector<std::string>{"PASS", "FAIL", "FAIL", "FAIL"}));
        // The names as given, quotes and spaces kept.
        EXPECT_EQ(back.readings[0].name, "lot \"A\" 7");
        // A series gives the first reading the bare name and numbers the later ones, so index 3,
        // the fourth reading, ends in -4.
        EXPECT_EQ(back.readings[3].name, "lot \"A\" 7-4");
        // --space LCh in the format's own terms.
        const std::array<double, 3> lch = LibraryColor(back.readings[1].spectrum.values, VELTO_COLOR_SPACE_LCH);
        const std::string text = ReadFile(file);
        if (std::string(ext) == "cgats") {
            const CgatsTable t = ParseCgats(text);
            for (const char* k : {"REFERENCE_NAME", "REFERENCE_FILE", "DIFFERENCE_EQUATION", "DIFFERENCE_CONDITION",
                                  "TOLERANCE", "COLOR_SPACE"}) {
                // Looks in the raw text, since the parsed table would give a keyword's value even
                // if the KEYWORD line that declares it were absent.
                EXPECT_NE(text.find(std::string("KEYWORD\t\"") + k + "\""), std::string::npos) << k << " declared";
                EXPECT_FALSE(t.keywords.at(k).empty()) << k;
            }
            for (const char* f : {"DE00", "DE00_L", "DE00_C", "DE00_H", "DL", "DA", "DB", "DC", "DH", "PASS_FAIL"})
                EXPECT_NE(std::find(t.fields.begin(), t.fields.end(), f), t.fields.end()) << f;
            EXPECT_EQ(t.rows[1].at(t.column("PASS_FAIL")), "FAIL");
            EXPECT_NEAR(t.value(1, "LCH_L"), lch[0], kPrinted);
            EXPECT_NEAR(t.value(1, "LCH_C"), lch[1], kPrinted);
            EXPECT_NEAR(t.value(1, "LCH_H"), lch[2], kPrinted);
            // The name quoted, its quotes doubled.
            EXPECT_EQ(t.rows[0].at(1), "\"lot \"\"A\"\" 7\"");
        } else if (std::string(ext) == "csv") {
            const std::vector<std::string> head = Split(SplitLines(text).at(0), ',');
            for (const char* h : {"L*", "C*", "h", "dE00", "dL*", "dH*", "verdict"})
                EXPECT_NE(std::find(head.begin(), head.end(), h), head.end()) << h;
        } else {
            // The JSON format has one object to a line, so line index 1 is the second reading, the
            // same one as lch.
            const nlohmann::json j = nlohmann::json::parse(SplitLines(text).at(1));
            // A much tighter bound than for CGATS.
            EXPECT_NEAR(j.at("color").at("C*").get<double>(), lch[1], 1e-9);
            EXPECT_EQ(j.at("difference").at("verdict"), "FAIL");
            EXPECT_EQ(j.at("difference").at("reference"), "Pantone 354 C");
        }
    }
}

// ArgyllCMS keeps none of the verdict fields, yet takes the file whole: its
// spectra, and its names whole (a quoted name with its quotes).
TEST_F(ToolVerdict, ArgyllReadsAFileWithItsVerdicts) {
    if (OnPath("txt2ti3").empty()) GTEST_SKIP() << "ArgyllCMS (Debian: argyll) is not installed";
    const std::string file = dir.File("lot.cgats");
    // Without --reset the simulated instrument goes on from the reading SetUp took, so these three
    // are not a repeat of the standard, and the run ends with status 1 for its failing rows.
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "-n", "3", "--name", "Pantone 354 C", "--reference",
                        standard, "--tolerance", "1", "-o", file})
                  .status,
              1);
    // The second argument is a base name: the converter adds .ti3 itself, which is the file read
    // next.
    const Outcome convert = RunProgram(OnPath("txt2ti3"), {file, dir.File("lot")});
    ASSERT_EQ(convert.status, 0) << convert.out << convert.err;
    // ArgyllCMS writes each name quoted (white space inside): its rows
    // taken apart quote by quote.
    const std::string ti3 = ReadFile(dir.File("lot.ti3"));
    const CgatsTable ours = ParseCgats(ReadFile(file));
    std::vector<std::string> fields;
    std::vector<std::vector<std::string>> rows;
    bool format = false, data = false;
    for (const std::string& line : SplitLines(ti3)) {
        // The order of the tests in this loop keeps the marker lines out of the result: an END
        // line clears the flags before its text could be taken as a row, and a BEGIN line sets its
        // flag only after the branches, so that collecting starts with the next line.
        if (line == "END_DATA_FORMAT" || line == "END_DATA") format = data = false;
        else if (format) for (const std::string& w : Words(line)) fields.push_back(w);
        else if (data) {
            std::vector<std::string> cells;
            // Has no step of its own: each branch moves i on, past one space, past a closing quote
            // or to the end of a bare word.
            for (std::size_t i = 0; i < line.size();) {
                if (line[i] == ' ') {
                    ++i;
                } else if (line[i] == '"') {
                    // (A quote inside is doubled.)
                    std::string cell;
                    for (++i; i < line.size(); ++i) {
                        // The doubled quote has to be tested before the single one, or the first
                        // of a pair would end the cell. The text \"\"\"Pantone 354 C\"\"\" opens
                        // with one quote, takes the next two as one, and at the end takes two as
                        // one and closes with the third, giving the name with a quote on each
                        // side.
                        if (line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                            cell += '"';
                            ++i;
                        } else if (line[i] == '"') {
                            ++i;
                            break;
                        } else {
                            cell += line[i];
                        }
                    }
                    cells.push_back(cell);
                } else {
                    // At the last word find returns npos, and min turns that into the line's
                    // length, so that i ends the loop.
                    const std::size_t end = std::min(line.find(' ', i), line.size());
                    cells.push_back(line.substr(i, end - i));
                    i = end;
                }
            }
            rows.push_back(cells);
        }
        if (line == "BEGIN_DATA_FORMAT") format = true;
        if (line == "BEGIN_DATA") data = true;
    }
    ASSERT_EQ(rows.size(), 3u) << ti3;
    // A field that is not there gives fields.size(), which at() rejects with an exception, because
    // the assertion below has made each row exactly that long.
    const auto column = [&fields](const std::string& f) {
        return static_cast<std::size_t>(std::find(fields.begin(), fields.end(), f) - fields.begin());
    };
    for (std::size_t row = 0; row < 3; ++row) {
        ASSERT_EQ(rows[row].size(), fields.size());
        // The name whole, its quotes kept as part of it.
        EXPECT_EQ(rows[row].at(column("SAMPLE_LOC")), row == 0 ? std::string("\"Pantone 354 C\"")
                                                               : "\"Pantone 354 C-" + std::to_string(row + 1) + "\"");
        // Our side is read as a percentage, the scale in which the converted file is compared.
        EXPECT_NEAR(Number(rows[row].at(column("SPEC_550"))), ours.percent(row, "nm550"), kPrinted);
    }
}

// colour-science's X-Rite reader, installed or from the copy beside the
// project: the spectra come back by name, and a name with white space as
// its first word only (as docs/velto.md says).
TEST_F(ToolVerdict, ColourSciencesReaderTakesTheSpectraAndANamesFirstWord) {
    // The name has no white space here, so the reader's one-word limit does not come into play and
    // the names can be compared whole.
    const std::string file = dir.File("lot.cgats");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "-n", "2", "--name", "paper", "--reference", standard,
                        "--tolerance", "1", "-o", file})
                  .status,
              1);
    const Outcome r = ReadWithColourScience(dir.File("read.py"), file);
    // Status 77 is taken as the script saying that it cannot run here, and its output as the
    // reason; any other status than 0 is a failure.
    if (r.status == 77) GTEST_SKIP() << r.out;
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const CgatsTable ours = ParseCgats(ReadFile(file));
    std::string want;
    for (std::size_t row = 0; row < 2; ++row) {
        // The output is compared as text, to the last digit, so the expected value is written with
        // the tool's own AppendFixed. Each line is name, number of wavelengths (39 for 360 to 740
        // nm by 10) and the value at 550 nm.
        std::string at550;
        velto::cli::AppendFixed(at550, ours.value(row, "nm550"));
        want += ours.rows[row].at(1) + " 39 " + at550 + "\n";
    }
    EXPECT_EQ(r.out, want);
    // A name with white space: the first word, quote and all.
    const std::string spaced = dir.File("spaced.cgats");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--name", "Pantone 354 C", "-o", spaced}).status, 0);
    const Outcome first = ReadWithColourScience(dir.File("read.py"), spaced);
    EXPECT_EQ(Words(first.out).at(0), "\"Pantone") << first.out;
}

// --name warns of colour-science's reader where the format is CGATS only.
TEST_F(ToolVerdict, NameWithWhiteSpaceWarnsInCgatsOnly) {
    // A .txt file is CGATS too, so it must warn like .cgats.
    for (const auto& [ext, warned] : {std::pair<const char*, bool>{"cgats", true}, {"txt", true}, {"csv", false}}) {
        const Outcome r = RunVelto({"--state", state, "measure", "Halvo_1", "--name", "Pantone 354 C", "-o",
                                    dir.File(std::string("n.") + ext)});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("colour-science's X-Rite reader keeps only its first word") != std::string::npos, warned)
            << ext << ": " << r.err;
    }
    const Outcome plain = RunVelto({"--state", state, "measure", "Halvo_1", "--name", "paper", "-o", dir.File("p.cgats")});
    // Compares the whole of standard error, so that any other message for an ordinary name would
    // show as well.
    EXPECT_EQ(plain.err, "");
}

// The format follows -o's extension unless --format says otherwise; a
// contradiction is an error and writes nothing.
TEST_F(ToolVerdict, TheFormatFollowsTheExtension) {
    // The text in firstLine also decides which kind of case a row is: if it begins with --format
    // it is the expected error, otherwise the start of the written file. The @ in an error stands
    // for the test's directory, known only at run time.
    const struct {
        const char* file;
        std::vector<std::string> format;
        const char* firstLine;  // the start of the file's first line, or the error
    } cases[] = {
        {"a.csv", {}, "sample,name,time,"},
        {"a.jsonl", {}, "{\"sample\":1,"},
        {"a.json", {}, "{\"sample\":1,"},
        {"a.txt", {}, "CGATS.17"},
        {"b.txt", {"--format", "text"}, "Halvo_1: Halvo, serial"},
        {"a.cgats", {"--format", "cgats"}, "CGATS.17"},
        {"c.csv", {"--format", "json"}, "--format json contradicts -o @/c.csv (a csv file by its extension)"},
        {"d.cgats", {"--format", "csv"}, "--format csv contradicts -o @/d.cgats (a cgats file by its extension)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> args = {"--state", state, "measure", "Halvo_1", "-o", dir.File(c.file)};
        args.insert(args.end(), c.format.begin(), c.format.end());
        const Outcome r = RunVelto(args);
        std::string want = c.firstLine;
        // rfind with position 0 can match only at the start, so this asks whether the text begins
        // with --format.
        if (want.rfind("--format", 0) == 0) {
            EXPECT_EQ(r.status, 2);
            want.replace(want.find('@'), 1, dir.path());
            EXPECT_NE(r.err.find(want), std::string::npos) << r.err;
            EXPECT_FALSE(std::filesystem::exists(dir.File(c.file)));
            continue;
        }
        ASSERT_EQ(r.status, 0) << r.err;
        // The same start-of-text test on the file: a result of 0 means it opens with the expected
        // text, and anything else gives npos.
        EXPECT_EQ(ReadFile(dir.File(c.file)).rfind(want, 0), 0u) << ReadFile(dir.File(c.file)).substr(0, 80);
    }
}

TEST_F(ToolVerdict, AStoredTargetIsAReferenceAndExportsAsAFile) {
    // Target 4 is filled from the standard's file, so exporting it takes the spectrum through the
    // instrument's store and out again.
    ASSERT_EQ(RunVelto({"--state", state, "target", "Halvo_1", "save", "4", standard}).status, 0);
    const std::string exported = dir.File("t4.json");
    const Outcome e = RunVelto({"--state", state, "target", "Halvo_1", "export", "4", "-o", exported});
    ASSERT_EQ(e.status, 0) << e.err;
    const ReadingFile target = velto::cli::ReadReadingFile(exported);
    const ReadingFile std = velto::cli::ReadReadingFile(standard);
    ASSERT_EQ(target.readings.size(), 1u);
    EXPECT_EQ(target.readings[0].name, "Pantone 354 C");
    for (std::size_t i = 0; i < 39; ++i)
        EXPECT_NEAR(target.readings[0].spectrum.values[i], std.readings[0].spectrum.values[i], kPrinted) << i;
    // Against target 4 as against the file it came from.
    const std::string byTarget = dir.File("t.cgats"), byFile = dir.File("f.csv");
    for (const auto& [reference, out] : {std::pair{std::string("target:4"), byTarget}, {standard, byFile}}) {
        // Starts both runs from the same point, so that they take the same three readings and
        // differ only in where the reference comes from.
        ASSERT_EQ(RunVelto({"--state", state, "--reset", "--yes", "calibrate", "Halvo_1"}).status, 0);
        if (reference == "target:4") {
            // Saved again because the reset gives a new state, and it follows the calibration, in
            // the order the commands would be used on an instrument.
            ASSERT_EQ(RunVelto({"--state", state, "target", "Halvo_1", "save", "4", standard}).status, 0);
        }
        // No tolerance is given, so nothing is judged and the status is 0 however large the
        // differences are.
        const Outcome m = RunVelto({"--state", state, "measure", "Halvo_1", "-n", "3", "--reference", reference, "-o", out});
        ASSERT_EQ(m.status, 0) << m.err;
    }
    const ReadingFile a = velto::cli::ReadReadingFile(byTarget), b = velto::cli::ReadReadingFile(byFile);
    ASSERT_EQ(a.readings.size(), 3u);
    ASSERT_EQ(b.readings.size(), 3u);
    // The two totals went through different stores and file formats, hence a small allowance and
    // not equality.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(a.readings[i].check->total, b.readings[i].check->total, 2e-4) << i;
    // The file field keeps the reference as it was typed, even where it names a target.
    EXPECT_EQ(a.series.reference->file, "target:4");
}

// ------------------------------------------------------------------ compare

class ToolCompareReport : public ToolVerdict {
protected:
    void SetUp() override {
        // Has to come first: it calibrates the state and writes the standard that the comparisons
        // use. The five samples then follow on from the standard's reading.
        ToolVerdict::SetUp();
        ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "-n", "5", "--name", "lot", "-o", samples}).status, 0);
    }
    const std::string samples = dir.File("lot.cgats");
};

TEST_F(ToolCompareReport, TheSummaryCountsAndNamesTheFailingRowsInEveryFormat) {
    const ReadingFile std = velto::cli::ReadReadingFile(standard);
    const ReadingFile lot = velto::cli::ReadReadingFile(samples);
    std::vector<double> totals;
    for (const auto& r : lot.readings)
        totals.push_back(LibraryDifference(VELTO_EQUATION_DE00, 360, 740, std.readings[0].spectrum.values,
                                           r.spectrum.values)[0]);
    std::vector<double> sorted = totals;
    std::sort(sorted.begin(), sorted.end());
    // Halfway between the third and fourth smallest totals: were they 2.0 and 3.0 the limit would
    // be 2.5. It keeps clear of both, so the rounding to six decimals by std::to_string below
    // cannot move a row across it.
    const double tolerance = (sorted[2] + sorted[3]) / 2;  // three pass, two fail
    std::vector<int> failing;
    double mean = 0;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        mean += totals[i] / 5;
        // Rows are numbered from 1 in the reports, so index 0 is row 1.
        if (totals[i] > tolerance) failing.push_back(static_cast<int>(i + 1));
    }
    const std::string tol = std::to_string(tolerance);

    const Outcome text = RunVelto({"compare", standard, samples, "--tolerance", tol});
    EXPECT_EQ(text.status, 1);
    // The summary is the line before the last; the last lists the failing rows. The words are then
    // picked by position, counting \"summary:\" as 0.
    const std::vector<std::string> summary = Words(SplitLines(text.out).at(SplitLines(text.out).size() - 2));
    // "summary: 5 rows, 3 passed, 2 failed; dE00 mean M, largest L in row R (name)"
    ASSERT_GE(summary.size(), 12u) << text.out;
    EXPECT_EQ(summary[1], "5");
    EXPECT_EQ(summary[3], "3");
    EXPECT_EQ(summary[5], "2");
    // Drops the comma that follows the mean.
    EXPECT_NEAR(Number(summary[9].substr(0, summary[9].size() - 1)), mean, kPrinted);
    EXPECT_NEAR(Number(summary[11]), sorted.back(), kPrinted);
    std::string failed = "failed:";
    for (int i : failing) failed += " " + std::to_string(i) + " (" + lot.readings[static_cast<std::size_t>(i - 1)].name + ")";
    EXPECT_EQ(SplitLines(text.out).back(), failed);

    // JSON: the rows and the summary in one document, into a file by -o.
    const std::string json = dir.File("report.json");
    // No --format here: the .json extension of -o selects it.
    const Outcome j = RunVelto({"compare", standard, samples, "--tolerance", tol, "-o", json});
    EXPECT_EQ(j.status, 1);
    const nlohmann::json doc = nlohmann::json::parse(ReadFile(json));
    EXPECT_EQ(doc.at("summary").at("passed"), 3);
    EXPECT_EQ(doc.at("summary").at("failed"), 2);
    EXPECT_EQ(doc.at("summary").at("failing_samples").get<std::vector<int>>(), failing);
    EXPECT_NEAR(doc.at("summary").at("mean").get<double>(), mean, 1e-9);
    ASSERT_EQ(doc.at("rows").size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(doc.at("rows")[i].at("total").get<double>(), totals[i], 1e-9);
        EXPECT_EQ(doc.at("rows")[i].at("verdict"), totals[i] <= tolerance ? "PASS" : "FAIL");
    }
    // CSV on standard output, the summary beside it on standard error.
    const Outcome csv = RunVelto({"compare", standard, samples, "--tolerance", tol, "--format", "csv"});
    EXPECT_EQ(csv.status, 1);
    const std::vector<std::string> rows = SplitLines(csv.out);
    // A header and five rows, so a summary printed on standard output would be caught.
    ASSERT_EQ(rows.size(), 6u);
    // (Then what the page says of each row: its conditions, origin and
    // spectra, its standard's, and the warnings of it.)
    std::string parts;
    // A condition has a column only where the samples' file states it, so the expected header is
    // built from the same fields as the file holds.
    for (const velto::cli::ConditionField& c : velto::cli::kConditionFields)
        if (!velto::cli::ConditionOf(lot.series, c.name).empty()) parts += std::string(",") + c.name;
    const std::string own = parts + ",instrument,model,serial number,date,readings";
    std::string ofStandard;
    // parts begins with a comma, so the first character is cut off before splitting; left in, it
    // would give an empty column name. From \",a,b\" comes \",standard a,standard b\".
    for (const std::string& column : Split(own.substr(1), ',')) ofStandard += ",standard " + column;
    // (The L*, a*, b* columns came later: after all of those.)
    EXPECT_EQ(rows[0], "sample,name,dE00,dL'/kLSL,dC'/kCSC,dH'/kHSH,dL*,da*,db*,dC*,dH*,lightness,red-green,"
                       "yellow-blue,chroma,verdict,over" + own + ",spectra" + ofStandard +
                       ",standard file,standard spectra,warnings,L*,a*,b*,standard L*,standard a*,standard b*");
    // Without at least one condition the header check would not test the condition columns.
    EXPECT_NE(parts, "");
    // Each FAIL row names the limit it is over.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].find(",FAIL,") != std::string::npos) {
            EXPECT_NE(rows[i].find(",FAIL,dE00 "), std::string::npos) << rows[i];
        }
    }
    EXPECT_NE(csv.err.find("summary: 5 rows, 3 passed, 2 failed"), std::string::npos) << csv.err;
    // Everything passes: status 0.
    EXPECT_EQ(RunVelto({"compare", standard, samples, "--tolerance", std::to_string(sorted.back() + 1)}).status, 0);
}

TEST_F(ToolCompareReport, TheDescriptorsSayWhatTheCielabDifferencesDo) {
    const Outcome r = RunVelto({"compare", standard, samples, "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json doc = nlohmann::json::parse(r.out);
    const std::pair<const char*, std::array<const char*, 3>> kinds[] = {
        {"dL*", {"lightness", "lighter", "darker"}},
        {"da*", {"red-green", "redder", "greener"}},
        {"db*", {"yellow-blue", "yellower", "bluer"}},
        {"dC*", {"chroma", "more chromatic", "less chromatic"}}};
    int seen = 0;
    for (const auto& row : doc.at("rows")) {
        for (const auto& [term, words] : kinds) {
            const double v = row.at(term).get<double>();
            // Differences this near zero are skipped, as their sign says little about the color.
            if (std::fabs(v) < 1e-3) continue;
            EXPECT_EQ(row.at("descriptors").at(words[0]), v > 0 ? words[1] : words[2]) << term << " " << v;
            ++seen;
        }
    }
    // Five rows by four terms make at most 20 checks; this makes sure that the skip above has not
    // left the test with hardly any.
    EXPECT_GT(seen, 8);
}

// CMC 2:1, dE00 with kL 2 and dE94 with factors: the library's figures with
// those factors; per-term tolerances judge the weighted terms.
TEST_F(ToolCompareReport, FactorsAndPerTermTolerancesAreTheLibrarys) {
    const ReadingFile std = velto::cli::ReadReadingFile(standard);
    const ReadingFile lot = velto::cli::ReadReadingFile(samples);
    const struct {
        std::vector<std::string> options;
        int equation;
        // Always three numbers for the library; CMC's ratio gives the first two and the third is
        // 1.
        std::array<double, 3> factors;
        const char* heading;
    } cases[] = {
        {{"--cmc", "2:1"}, VELTO_EQUATION_CMC, {2, 1, 1}, "CMC 2:1"},
        {{"--cmc", "1:1"}, VELTO_EQUATION_CMC, {1, 1, 1}, "CMC 1:1"},
        {{"--factors", "2:1:1"}, VELTO_EQUATION_DE00, {2, 1, 1}, "dE00 2:1:1"},
        {{"--equation", "dE94", "--factors", "1:1.5:1"}, VELTO_EQUATION_DE94, {1, 1.5, 1}, "dE94 1:1.5:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        std::vector<std::string> args = {"compare", standard, samples, "--format", "json", "--tolerance-l", "1"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome r = RunVelto(args);
        // Keeps the terms in the order of the document. The plain json type sorts its keys, which
        // would put dC' before dL' and break the comparison by index.
        const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(r.out);
        EXPECT_EQ(doc.at("equation").get<std::string>() + " " + doc.at("factors").get<std::string>(), c.heading);
        bool anyFailed = false;
        for (std::size_t i = 0; i < lot.readings.size(); ++i) {
            std::array<double, 4> want{};
            ASSERT_EQ(VeltoSDK_CalculateEquation(VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, c.equation, 360, 740,
                                                 std.readings[0].spectrum.values.data(),
                                                 lot.readings[i].spectrum.values.data(), c.factors.data(), want.data()),
                      VELTO_RET_OK);
            const nlohmann::ordered_json& row = doc.at("rows")[i];
            EXPECT_NEAR(row.at("total").get<double>(), want[0], 1e-9) << i;
            std::vector<double> terms;
            for (const auto& t : row.at("terms").items()) terms.push_back(t.value().get<double>());
            ASSERT_EQ(terms.size(), 3u);
            for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(terms[k], want[k + 1], 1e-9) << i << " " << k;
            // Only --tolerance-l is given, so the verdict rests on the weighted lightness term
            // alone, by its size: -1.5 fails a limit of 1, and a large total does not matter.
            const bool pass = std::fabs(want[1]) <= 1;
            EXPECT_EQ(row.at("verdict"), pass ? "PASS" : "FAIL") << i;
            anyFailed = anyFailed || !pass;
        }
        // The status follows from the rows of this case, so a set of factors that lets all rows
        // pass must give 0.
        EXPECT_EQ(r.status, anyFailed ? 1 : 0);
    }
}

}  // namespace
