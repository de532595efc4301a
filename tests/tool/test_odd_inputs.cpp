// Files and arguments made to break the tool (the regression files of
// fuzz/readers, which the readers' fuzz reads as well): numbers
// that would make a chart's work unbounded, spectra of one value or of no
// step, grids that miss the 10-nm wavelengths, values that are not finite
// after scaling, names of any bytes, a CxF3 file in UTF-16. Each gives a
// bounded run and either a right result or a message that names the file
// and the line, once, with the reason in words.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Errors.h"
#include "Numbers.h"
#include "ReadingWriter.h"
#include "support/ParamNames.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;

const std::string kCorpus = std::string(VELTO_SOURCE_DIR) + "/fuzz/readers/";

// A case: the arguments ("%" stands for the corpus folder, "@" for the
// case's own folder), the status, texts that standard error must hold and
// must not hold, and a file of "@" that must not exist after the run.
struct OddCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> says;
    std::vector<std::string> never;
    const char* noFile;
};

// Each reader's message: "velto: FILE:LINE: what", the prefix once, and no
// return code of the library in place of the reason.
const std::vector<std::string> kNeverSaid = {"velto: velto:", "VELTO_RET_", "returned"};

const OddCase kOddCases[] = {
    {"RangeNarrowerThanItsValuesPrecision",
     {"plot", "%plain.cgats", "-o", "@/p.svg", "--y", "10000000000000000:10000000000000002"}, 2,
     {"--y", "at least 0.01 apart"}, {}, "p.svg"},
    {"RangeBeyondAnyReflectance", {"plot", "%plain.cgats", "-o", "@/p.svg", "--y", "-1e300:1e300"}, 2,
     {"--y", "from -1000000 to 1000000"}, {}, "p.svg"},
    {"OneValueOfZeroIncrement",
     {"plot", "%plain.cgats", "-o", "@/p.svg", "--reference", "%one-value-zero-increment.cxf"}, 2,
     {"one-value-zero-increment.cxf:7: object 1 of the file (\"one\", Id 1): a spectrum of one value"}, kNeverSaid, "p.svg"},
    {"TwoValuesOfZeroIncrement", {"compare", "%plain.cgats", "%two-values-zero-increment.cxf"}, 2,
     {"two-values-zero-increment.cxf:7: object 1 of the file (\"one\", Id 1): the wavelengths do not increase (a step of 0 nm from 400 nm)"}, kNeverSaid, nullptr},
    {"HugeReflectanceRefusedBeforeTheReport",
     {"compare", "%plain.cgats", "%huge-reflectance.cgats", "--report", "@/r.html"}, 2,
     {"huge-reflectance.cgats:8: sample 1: the reflectance at 400 nm is 1e+30 %"},
     kNeverSaid, "r.html"},
    {"HugeReflectanceRefusedBeforeThePlot", {"plot", "%huge-reflectance.cgats", "-o", "@/p.svg"}, 2,
     {"huge-reflectance.cgats:8:", "velto reads reflectances from -10000 to 10000 %"}, kNeverSaid, "p.svg"},
    {"BrightSampleReportedOnBoundedAxes", {"compare", "%plain.cgats", "%bright.cgats", "--report", "@/r.html"}, 0, {},
     kNeverSaid, nullptr},
    {"NormThatMakesValuesInfinite", {"compare", "%plain.cgats", "%norm-to-infinity.sp"}, 2,
     {"norm-to-infinity.sp:12: SPEC_360 0.2000 over SPECTRAL_NORM 1e-307 is not a finite number"}, kNeverSaid, nullptr},
    {"JsonLinesOfTwoGrids", {"compare", "%plain.cgats", "%second-at-5-nm.jsonl"}, 2,
     {"second-at-5-nm.jsonl:2: \"wavelengths\" run from 360 to 550 nm in 5-nm steps, those of line 1 from 360 to "
      "740 nm in 10-nm steps"},
     kNeverSaid, nullptr},
    {"UnevenFieldsNameTheFormatLine", {"compare", "%plain.cgats", "%uneven-fields.cgats"}, 2,
     {"uneven-fields.cgats:3: the spectral fields are not evenly spaced (410 nm, then 430 nm)"}, kNeverSaid, nullptr},
    {"BlackSampleSaysWhy", {"compare", "%plain.cgats", "%black.cgats"}, 2,
     {"black.cgats:8: sample 1 (black): its colour difference cannot be computed", "zero at every wavelength"},
     kNeverSaid, nullptr},
    {"BlackStandardSaysWhy", {"compare", "%black.cgats", "%plain.cgats"}, 2,
     {"black.cgats:8: sample 1 (black), the standard: its colour difference cannot be computed"}, kNeverSaid, nullptr},
    {"BlackReferenceOfAMeasureSaysWhy",
     {"--state", "@/state", "measure", "Halvo_1", "--reference", "%black.cgats", "--tolerance", "1", "-o", "@/m.cgats"}, 2,
     {"black.cgats:8: sample 1 (black), the standard: its colour difference cannot be computed", "zero at every wavelength"},
     kNeverSaid, "m.cgats"},
    {"Utf16CxfIsRead", {"compare", "%plain.cgats", "%utf16.cxf"}, 0, {}, {"not a CGATS file"}, nullptr},
    {"Utf16CxfCutShortIsRefusedAsUtf16", {"compare", "%plain.cgats", "%utf16-odd.cxf"}, 2,
     {"utf16-odd.cxf: is UTF-16 text of an odd number of bytes"}, {"not a CGATS file"}, nullptr},
    {"Latin1NameReadWithAWarning", {"compare", "%plain.cgats", "%latin1-name.cgats"}, 0,
     {"latin1-name.cgats:8: warning: the name of sample 1 holds bytes that are not UTF-8; each is read as U+FFFD"}, {},
     nullptr},
    {"SurrogateReferenceReadWithAWarning", {"compare", "%plain.cgats", "%surrogate-reference.cxf"}, 0,
     {"surrogate-reference.cxf:7: warning: the name of sample 1 holds bytes that are not UTF-8"}, {}, nullptr},
    {"OffsetGridResampledAndSaidSo", {"compare", "%plain.cgats", "%five-nm-from-362.cgats"}, 0,
     {"five-nm-from-362.cgats: spectra 362 to 737 nm at 5-nm steps, interpolated (Sprague) at the tens of nm from "
      "370 to 730 nm; the ends repeated: the value at 362 nm for 360 nm, that at 737 nm for 740 to 780 nm"},
     {"value taken"}, nullptr},
};

std::string Expanded(const std::string& text, const std::string& folder) {
    std::string out;
    for (char c : text) out += c == '@' ? folder : c == '%' ? kCorpus : std::string(1, c);
    return out;
}

class ToolOddInputs : public ::testing::TestWithParam<OddCase> {};

TEST_P(ToolOddInputs, BoundedRunAndItsMessage) {
    const OddCase& c = GetParam();
    velto::test::TempDir dir;
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(Expanded(a, dir.path()));
    const Outcome r = RunVelto(args);
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    for (const std::string& part : c.says)
        EXPECT_NE(r.err.find(part), std::string::npos) << part << "\n" << r.err;
    for (const std::string& part : c.never) EXPECT_EQ(r.err.find(part), std::string::npos) << part << "\n" << r.err;
    // A refused run says one message.
    if (c.status == 2) {
        std::size_t messages = 0;
        for (const std::string& line : SplitLines(r.err)) messages += line.rfind("velto: ", 0) == 0 ? 1 : 0;
        EXPECT_LE(messages, 1u) << r.err;
    }
    if (c.noFile) {
        EXPECT_FALSE(std::filesystem::exists(dir.File(c.noFile))) << c.noFile << " was left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, ToolOddInputs, ::testing::ValuesIn(kOddCases), velto::test::CaseName{});

// The differences of one curve at two grids: the 5-nm grid from 362 nm,
// brought to the 10-nm wavelengths, gives the curve itself (it is linear:
// interpolation is exact), never the values of 367 nm read as 370 nm.
TEST(ToolOddInputs, OffsetGridGivesTheCurvesOwnColour) {
    const Outcome r = RunVelto({"compare", kCorpus + "plain.cgats", kCorpus + "five-nm-from-362.cgats", "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["rows"].size(), 1u);
    // (The two share 370 to 730 nm; the plain file's ends beyond add no
    // difference of their own.)
    EXPECT_LT(std::fabs(j["rows"][0]["total"].get<double>()), 0.5) << r.out;
    EXPECT_LT(std::fabs(j["rows"][0]["dL*"].get<double>()), 0.5) << r.out;
}

// Names of every kind a plant's files hold: a Latin-1 byte, noncharacters
// and an encoded surrogate, C0 and C1 controls and DEL, a right-to-left
// override, and one of 100 KB.
const std::vector<std::string> kOddNames = {
    "Caf\xE9", "non\xEF\xBF\xBE" "char\xEF\xBF\xBF" "s \xED\xA0\x80",
    "ctl\x01 del\x7F nel\xC2\x85", "rlo \xE2\x80\xAE" "reversed", std::string(100 * 1024, 'W')};

std::string OddNamesCgats() {
    std::string t = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME";
    for (int nm = 360; nm <= 740; nm += 10) t += " nm" + std::to_string(nm);
    t += "\nEND_DATA_FORMAT\nBEGIN_DATA\n";
    for (std::size_t i = 0; i < kOddNames.size(); ++i) {
        t += std::to_string(i + 1) + " \"" + kOddNames[i] + "\"";
        for (int nm = 360; nm <= 740; nm += 10) t += " " + std::to_string(20 + (nm - 360) / 10 + 3 * static_cast<int>(i));
        t += "\n";
    }
    return t + "END_DATA\n";
}

TEST(ToolOddInputs, OddNamesGiveWellFormedFiles) {
    if (OnPath("xmllint").empty()) GTEST_SKIP() << "xmllint is not installed";
    velto::test::TempDir dir;
    WriteFile(dir.File("odd.cgats"), OddNamesCgats());
    // The charts (SVG), a CxF3 file of each name, and a chart of a CxF3
    // file whose name holds a reference to a surrogate.
    const Outcome svg = RunVelto({"plot", dir.File("odd.cgats"), "-o", dir.File("p.svg")});
    ASSERT_EQ(svg.status, 0) << svg.err;
    EXPECT_NE(svg.err.find("odd.cgats:6: warning: the name of sample 1 holds bytes that are not UTF-8"), std::string::npos)
        << svg.err;
    EXPECT_EQ(XmlComplaint(dir.File("p.svg")), "");
    const Outcome cxfPlot = RunVelto({"plot", kCorpus + "surrogate-reference.cxf", "-o", dir.File("s.svg")});
    ASSERT_EQ(cxfPlot.status, 0) << cxfPlot.err;
    EXPECT_EQ(XmlComplaint(dir.File("s.svg")), "");
    for (std::size_t i = 0; i + 1 < kOddNames.size(); ++i) {
        const std::string cxf = dir.File("n" + std::to_string(i) + ".cxf");
        const Outcome m = RunVelto({"--state", dir.File("state"), "measure", "Halvo_1", "--calibrate", "--name",
                                    kOddNames[i], "-o", cxf});
        ASSERT_EQ(m.status, 0) << m.err;
        EXPECT_EQ(XmlComplaint(cxf), "") << i;
    }

    // The report: HTML5 without a parse error, the override isolated.
    const Outcome report = RunVelto({"compare", kCorpus + "plain.cgats", dir.File("odd.cgats"), "--report", dir.File("r.html")});
    ASSERT_EQ(report.status, 0) << report.err;
    const std::string page = ReadFile(dir.File("r.html"));
    EXPECT_NE(page.find("\xE2\x81\xA8" "rlo \xE2\x80\xAE" "reversed\xE2\x81\xA9"), std::string::npos);
    EXPECT_EQ(page.find("\x7F"), std::string::npos);
    EXPECT_EQ(page.find("\xC2\x85"), std::string::npos);
    // The 100 KB name: its first 200 bytes in the table (the whole in the
    // cell's tooltip), so that its row stays on the page.
    const std::size_t cell = page.find("<td class=\"name\" title=\"WWW");
    ASSERT_NE(cell, std::string::npos);
    const std::size_t shown = page.find('>', cell) + 1;
    EXPECT_LE(page.find("</td>", shown) - shown, 200u);
    // HTML5 without a parse error (html5lib, strict); where Chromium is
    // installed, a print of a few pages (the report is three).
    const std::string python = PythonWithHtml5lib();
    if (python.empty()) GTEST_SKIP() << "no Python with html5lib (Debian: python3-html5lib)";
    const Outcome check =
        RunProgram(python, {std::string(VELTO_SOURCE_DIR) + "/tests/tool/report_check.py", dir.File("r.html"), dir.path()});
    ASSERT_EQ(check.status, 0) << check.out << check.err;
    const std::vector<std::string> figures = Words(check.out);
    ASSERT_GE(figures.size(), 6u) << check.out;
    if (figures[3] != "-") {
        EXPECT_LE(Number(figures[3]), 5) << check.out;
    }
}

// Names a spreadsheet would run as a formula are text in the CSV file (an
// apostrophe before them), and the tool reads each back as it was; the
// numbers stay numbers.
TEST(ToolOddInputs, CsvNamesAreNeverFormulas) {
    velto::test::TempDir dir;
    const std::vector<std::string> names = {"=1+1", "+A1", "-5", "@SUM(A1:A2)", "\tx", "'=quoted", "''", "'plain",
                                            "a,=b", "plain"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string csv = dir.File("n" + std::to_string(i) + ".csv");
        const Outcome m = RunVelto({"--state", dir.File("state"), "measure", "Halvo_1", "--calibrate", "--name", names[i],
                                    "--reference", kCorpus + "plain.cgats", "-o", csv});
        ASSERT_EQ(m.status, 0) << m.err;
        const std::vector<std::string> rows = SplitLines(ReadFile(csv));
        ASSERT_EQ(rows.size(), 2u);
        const std::vector<std::string> cells = Split(rows[1], ',');
        // No cell starts a formula: the name's has its apostrophe (or a
        // quote), and a number's minus is a number's.
        for (const std::string& cell : cells) {
            if (names[i].find(',') != std::string::npos) break;  // (a quoted cell: Split cuts it)
            if (cell.empty() || (cell[0] != '=' && cell[0] != '+' && cell[0] != '@' && cell[0] != '-' && cell[0] != '\t'))
                continue;
            double v = 0;
            EXPECT_TRUE(cell[0] == '-' && velto::cli::ParseDouble(cell, v)) << names[i] << ": " << cell;
        }
        const Outcome back = RunVelto({"compare", csv, csv, "--format", "json"});
        ASSERT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(nlohmann::json::parse(back.out)["rows"][0]["name"], names[i]);
    }
}

// Lines made to make a reader's work or its message grow faster than the
// line: nesting far beyond a reading's, objects of 100,000 keys or more,
// a value of megabytes where a number belongs. Each is refused within a
// generous bound of time, its message naming the file and the line and
// quoting at most a short excerpt.  A case takes 0.2 s (0.7 s under
// AddressSanitizer) on an idle machine and over 4 s under a loaded CI's
// sanitizer stage; a reader whose work grows with the square of a line's
// 5 MB would take hours, so the bound of 20 s still tells one from the
// other.
TEST(ToolOddInputs, ReadersRefuseDeepWideAndHugeLinesFast) {
    velto::test::TempDir dir;
    const std::string huge(5 * 1024 * 1024, '7');
    auto keys = [](int n) {
        std::string t = "{";
        for (int i = 0; i < n; ++i) t += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
        return t + "}\n";
    };
    auto nested = [](const std::string& open, const std::string& close, int depth) {
        std::string t = "{\"name\":";
        for (int i = 0; i < depth; ++i) t += open;
        t += "0";
        for (int i = 0; i < depth; ++i) t += close;
        return t + "}\n";
    };
    std::string cxfDeep = "<cc:CxF xmlns:cc=\"x\">";
    for (int i = 0; i < 100000; ++i) cxfDeep += "<a>";
    std::string cxfWide = "<cc:CxF xmlns:cc=\"x\"><a";
    for (int i = 0; i < 100000; ++i) cxfWide += " b" + std::to_string(i) + "=\"1\"";
    const struct {
        const char* name;
        const char* file;
        std::string text;
        std::string says;
    } cases[] = {
        {"JsonArraysDeep", "a.jsonl", nested("[", "]", 100000), "a.jsonl:1: objects and arrays nested deeper than 8"},
        {"JsonObjectsDeep", "b.jsonl", nested("{\"a\":", "}", 100000), "b.jsonl:1: objects and arrays nested deeper"},
        {"JsonKeys100000", "c.jsonl", keys(100000), "c.jsonl:1: an object of more than 256 keys"},
        {"JsonKeys200000", "d.jsonl", keys(200000), "d.jsonl:1: an object of more than 256 keys"},
        {"JsonHugeSample", "e.jsonl", "{\"wavelengths\":[400,410],\"spectrum\":[1,2],\"sample\":[\"" + huge + "\"]}\n", "e.jsonl:1: \"sample\" is not a whole number"},
        {"JsonHugeKeyOfTerms", "f.jsonl",
         "{\"wavelengths\":[400,410],\"spectrum\":[1,2],\"difference\":{\"total\":1,\"terms\":{\"" + huge + "\":\"x\"}}}\n",
         "f.jsonl:1: \"difference.terms."},
        {"JsonHugeNumber", "g.jsonl", "{\"sample\":1" + huge + "e999}\n", "g.jsonl:1: a number that is not finite"},
        {"CsvHugeSample", "h.csv", "sample,name,400,410\n" + huge + ",a,1,2\n", "h.csv:2: the sample number is not"},
        {"CgatsHugeCount", "i.cgats", "CGATS.17\nNUMBER_OF_SETS " + huge + "\n", "i.cgats:2: NUMBER_OF_SETS is not a count"},
        {"CxfDeep", "j.cxf", cxfDeep, "j.cxf:1: elements nested more than 64 deep"},
        {"CxfWideUnended", "k.cxf", cxfWide, "k.cxf:1: the element a does not end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir.File(c.file), c.text);
        const auto start = std::chrono::steady_clock::now();
        try {
            (void)velto::cli::ReadReadingFile(dir.File(c.file));
            ADD_FAILURE() << "read";
        } catch (const velto::cli::FileError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.says), std::string::npos) << what.substr(0, 300);
            EXPECT_LE(what.size(), dir.File(c.file).size() + 200) << what.substr(0, 300);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    }
}

}  // namespace
