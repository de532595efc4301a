// The file-format units on their own: numbers written without the locale,
// the CGATS table whole after every write, the readers' refusals naming
// the line, and the state file giving back every byte of the map.
#include <gtest/gtest.h>

#include <limits>

#include <charconv>
#include <memory>
#include <cmath>
#include <string>
#include <vector>

#include "Cgats.h"
#include "Errors.h"
#include "Formats.h"
#include "Numbers.h"
#include "Output.h"
#include "ReadingWriter.h"
#include "State.h"
#include "support/ParamNames.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"

namespace {

using namespace velto::cli;

// The table fixes the rounding at the edges. 1.25 at one decimal gives 1.3, where ties-to-even
// would give 1.2; 99.99995 carries through every digit to 100.0000; -0.00004 rounds to zero and
// loses its minus, while -0.00005 rounds to -0.0001 and keeps it.
TEST(ToolNumbers, FixedDecimalsRoundHalfAwayAndDropTheSignOfZero) {
    const struct {
        double v;
        int decimals;
        const char* text;
    } cases[] = {
        {0, 4, "0.0000"},          {22.76, 4, "22.7600"},        {-32.59624, 4, "-32.5962"},  {0.00005, 4, "0.0001"},
        {-0.00004, 4, "0.0000"},   {-0.00005, 4, "-0.0001"},     {99.99995, 4, "100.0000"},   {123456.5, 0, "123457"},
        {1.25, 1, "1.3"},          {7.5, 6, "7.500000"},         {1e13, 2, "10000000000000.00"}, {-2.5e12, 1, "-2500000000000.0"},
    };
    for (const auto& c : cases) {
        // The text starts as "x" to show that AppendFixed adds to what the string already holds: a
        // version that assigned or cleared it would fail every case.
        std::string out = "x";
        AppendFixed(out, c.v, c.decimals);
        EXPECT_EQ(out, std::string("x") + c.text) << c.v;
    }
    // A large finite value is written whole, never as "nan": 1e60 and the
    // largest double, with the decimals a tolerance may ask.
    for (const double v : {1e60, -1e200, std::numeric_limits<double>::max()})
        for (const int decimals : {0, 4, 17}) {
            std::string out = "x";
            AppendFixed(out, v, decimals);
            ASSERT_EQ(out.find("nan"), std::string::npos) << v;
            // Skips the leading "x". The comparison is exact, so the digits written must parse
            // back to the very same double, even at the top of its range.
            EXPECT_EQ(std::stod(out.substr(1)), v) << out.substr(0, 40);
            // With no decimals there must be no point at all. Otherwise the tail from the point on
            // is the point plus the decimals: for 4 decimals, 5 characters.
            const std::size_t point = out.find('.');
            if (decimals == 0)
                EXPECT_EQ(point, std::string::npos);
            else
                EXPECT_EQ(out.size() - point, static_cast<std::size_t>(decimals) + 1) << decimals;
        }
    // Against to_chars over many values: the same text, or the neighbour of
    // a tie that the binary value rounds the other way.
    for (int i = -200000; i <= 200000; i += 7) {
        // Runs from about -146.2 to 146.2, so both signs and up to three whole digits are covered;
        // the factor spreads the digits past the fourth decimal.
        const double v = i * 0.000731;
        std::string ours;
        AppendFixed(ours, v, 4);
        char buf[64];
        // to_chars writes no terminating null, so the string below is built from the buffer's
        // start and r.ptr. The longest text here has the length of "-146.2000", well within 64
        // characters.
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
        std::string theirs(buf, r.ptr);
        if (theirs == "-0.0000") theirs = "0.0000";
        // One unit of the fourth decimal is 1e-4, the most a tie rounded the other way can differ
        // by. The slightly larger bound absorbs the error of parsing and subtracting two doubles
        // that are exactly one unit apart.
        EXPECT_LE(std::fabs(std::stod(ours) - std::stod(theirs)), 1.0001e-4) << v;
    }
}

// The header the writer tests share. It sets neither observer nor illuminant, and the CGATS test
// expects 10 and D65 back, so it rests on the defaults of Series for these.
Series TestSeries() {
    Series s;
    s.originator = "velto test";
    s.created = "2025-01-02T03:04:05.006Z";
    s.port = "Halvo_1";
    s.model = "Halvo";
    s.serial = "42";
    s.start = 400;
    // Has to equal the number of values TestReading puts in a spectrum; change the two together.
    s.bands = 4;
    return s;
}

// Builds a reading that fits TestSeries. Its numbers are sums of binary fractions with at most
// four decimals (20.25, 30.125, 40.0625), so they can go through decimal text and still be
// compared with exact equality.
Reading TestReading(int sample, const std::string& name) {
    Reading r;
    r.sample = sample;
    r.name = name;
    r.time = "2025-01-02T03:04:05.006Z";
    r.spectrum.start = 400;
    // The first band depends on the sample: 11.5 for sample 1, 12.5 for sample 2. Rows that were
    // swapped or repeated would therefore show in the spectra as well as in the names.
    r.spectrum.values = {10.5 + sample, 20.25, 30.125, 40.0625};
    r.xyz = {1, 2, 3};
    r.lab = {50, -5.5, 5.25};
    // Copies lab, so it has to come after lab is set.
    r.color = r.lab;
    return r;
}

// Parses the file from disk at each stage: before any reading, after each flush, and after finish.
// A program that stops between two readings thus leaves a complete table behind, which is the
// property to keep when changing CgatsWriter.
TEST(ToolCgats, TheFileIsWholeAfterEveryWriteAndReadsBack) {
    velto::test::TempDir dir;
    const std::string path = dir.File("t.cgats");
    const Series series = TestSeries();
    // One name for each quoting case: a bare token, a space that would split the field, a quote
    // inside the name, and the empty name, which needs quotes to exist as a field at all.
    const std::vector<std::string> names = {"plain", "with space", "quote\"d", ""};
    {
        // The inner block ends the lives of the writer and the output before the file is read back
        // in full. The writer is declared second, so it is destroyed first, while the output it
        // was given still exists.
        Output out(path, false);
        CgatsWriter writer(series, out);
        // With no reading added yet the file must already parse as a table, of zero rows.
        EXPECT_EQ(velto::tool_test::ParseCgats(velto::tool_test::ReadFile(path)).rows.size(), 0u);
        for (std::size_t i = 0; i < names.size(); ++i) {
            writer.add(TestReading(static_cast<int>(i + 1), names[i]));
            writer.flush();
            // Read before finish has been called: the rows so far, and the table's closing, must
            // already be on disk.
            EXPECT_EQ(velto::tool_test::ParseCgats(velto::tool_test::ReadFile(path)).rows.size(), i + 1);
        }
        writer.finish();
    }
    const std::string text = velto::tool_test::ReadFile(path);
    const ReadingFile file = ReadCgats(path, text);
    // An ASSERT, not an EXPECT, since the loop below indexes the readings by the names' count.
    ASSERT_EQ(file.readings.size(), names.size());
    EXPECT_EQ(file.series.observer, 10);
    EXPECT_EQ(file.series.illuminant, "D65");
    EXPECT_EQ(file.series.port, "Halvo_1");
    // (The model and its serial number apart, as the other formats keep them.)
    EXPECT_EQ(file.series.model, "Halvo");
    EXPECT_EQ(file.series.serial, "42");
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Reading& r = file.readings[i];
        EXPECT_EQ(r.name, names[i]);
        EXPECT_EQ(r.sample, static_cast<int>(i + 1));
        EXPECT_EQ(r.time, "2025-01-02T03:04:05.006Z");
        EXPECT_EQ(r.spectrum.start, 400);
        // Rebuilds the expected spectrum from the same sample number; the name passed here has no
        // bearing on the spectrum.
        EXPECT_EQ(r.spectrum.values, TestReading(static_cast<int>(i + 1), "").spectrum.values);
        EXPECT_EQ(r.lab, (std::array<double, 3>{50, -5.5, 5.25}));
    }
    // A name that is one plain token stays bare (colour-science takes the
    // second field as the name), any other is quoted.
    EXPECT_NE(text.find("\n1\tplain\t"), std::string::npos);
    // The line break and tabs in the searched text tie the name to the second field, right after
    // the sample number.
    EXPECT_NE(text.find("\n2\t\"with space\"\t"), std::string::npos);
    // A quote inside a quoted field is doubled: the name quote"d stands in the file as "quote""d".
    EXPECT_NE(text.find("\n3\t\"quote\"\"d\"\t"), std::string::npos);
}

// A CGATS SPECULAR_COMPONENT field names SCI+SCE readings where the rows
// are each sample's SCI row then its SCE row, a sample of one of them a
// row of its own (an export that lacks one spectrum), some sample of both:
// each reading then has its component, and the names lose theirs; else it
// states each row's own specular component, a condition of the row.
TEST(ToolCgats, ASpecularFieldNamesTheComponentsWhereTheRowsPairUp) {
    // The layouts mark where pairing ends. SCI, SCE, SCI, SCE all numbered 1 still pairs, because
    // a new SCI row opens a new sample; SCI, SCE, SCE of sample 1 does not. A single sample in the
    // wrong order, or one other component, makes the whole file unpaired, even when its other
    // samples pair up.
    const struct {
        const char* what;
        std::vector<std::pair<int, const char*>> rows;  // sample, component
        // The expected bothComponents of the series; the expected component, name and conditions
        // of every row follow from it.
        bool pairs;
    } layouts[] = {
        {"pairs", {{1, "SCI"}, {1, "SCE"}, {2, "SCI"}, {2, "SCE"}}, true},
        {"an SCE row alone in the middle", {{1, "SCI"}, {1, "SCE"}, {2, "SCE"}, {3, "SCI"}, {3, "SCE"}}, true},
        {"an SCI row alone at the end", {{1, "SCI"}, {1, "SCE"}, {2, "SCI"}}, true},
        {"an SCE row alone first", {{1, "SCE"}, {2, "SCI"}, {2, "SCE"}}, true},
        {"pairs of one sample number", {{1, "SCI"}, {1, "SCE"}, {1, "SCI"}, {1, "SCE"}}, true},
        {"a lot partly SCI, partly SCE", {{1, "SCI"}, {2, "SCE"}, {3, "SCI"}}, false},
        {"a sample's SCE row before its SCI row", {{1, "SCE"}, {1, "SCI"}, {2, "SCI"}, {2, "SCE"}}, false},
        {"a third row of a sample", {{1, "SCI"}, {1, "SCE"}, {1, "SCE"}}, false},
        {"a row of another component", {{1, "SCI"}, {1, "SCE"}, {2, "SCI+SCE"}}, false},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.what);
        // States no NUMBER_OF_SETS, so the same head serves layouts of any number of rows.
        std::string text = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME SPECULAR_COMPONENT nm400 nm410\nEND_DATA_FORMAT\n"
                           "BEGIN_DATA\n";
        // The pair {1, "SCI"} becomes the row "1 s1_SCI SCI 40 41": the component stands in the
        // name as well as in its own field, so that the handling of both can be checked.
        for (const auto& [sample, component] : l.rows)
            text += std::to_string(sample) + " s" + std::to_string(sample) + "_" + component + " " + component + " 40 41\n";
        // ReadCgats works on the text it is handed; no file of this name is made here.
        const ReadingFile file = ReadCgats("f.cgats", text + "END_DATA\n");
        ASSERT_EQ(file.readings.size(), l.rows.size());
        EXPECT_EQ(file.series.bothComponents, l.pairs);
        for (std::size_t i = 0; i < l.rows.size(); ++i) {
            const Reading& r = file.readings[i];
            const std::string sample = "s" + std::to_string(l.rows[i].first), component = l.rows[i].second;
            EXPECT_EQ(r.sample, l.rows[i].first);
            EXPECT_EQ(r.component, l.pairs ? component : "") << i;
            // In a paired file "s1_SCI" and "s1_SCE" both come back as "s1". Unpaired, the suffix
            // stays and the name is "s1_SCI" as written.
            EXPECT_EQ(r.name, l.pairs ? sample : sample + "_" + component) << i;
            // The component is kept in one place only: in r.component when the rows pair up,
            // otherwise as the condition "specular" of that row.
            const std::vector<std::pair<std::string, std::string>> own =
                l.pairs ? std::vector<std::pair<std::string, std::string>>{}
                        : std::vector<std::pair<std::string, std::string>>{{"specular", component}};
            EXPECT_EQ(r.conditions, own) << i;
        }
    }
}

// What a series against a reference records, in each format, comes back
// from the tool's reader: the differences, the verdicts, gloss, the
// conditions, the reference's header and names with white space and quotes.
TEST(ToolFormats, VerdictGlossAndConditionsReadBackFromEveryFormat) {
    velto::test::TempDir dir;
    Series series = TestSeries();
    series.gloss = true;
    series.conditions = {{"area", "1"}, {"specular", "SCE"}, {"mode", "color+gloss"}};
    // Initialised by position, so a field added to or moved within ReferenceInfo shifts these
    // texts. The name holds quotes and the condition a comma, which each format has to carry
    // without splitting the value.
    series.reference = ReferenceInfo{"std \"A\"", "std.cgats", "CMC", "2:1", "D65, 10-degree observer", "CMC <= 1.0000"};
    std::vector<Reading> readings;
    for (int i = 1; i <= 3; ++i) {
        // Readings 1 and 3 share a name, so a reader has to keep readings of the same name apart.
        Reading r = TestReading(i, i == 2 ? "Pantone 354 C" : "lot \"7\"");
        r.gloss = 80.5 + i;
        Check c;
        // Gives 0.5, 1.0 and 1.5. With the limit of 1.0 included, readings 1 and 2 pass and 3
        // fails, so both verdicts and the exact limit are written and read.
        c.total = 0.5 * i;
        // The names of the terms hold an asterisk and a slash and have to come back unchanged
        // along with their values and order.
        c.terms = {{"dL*/lSL", 0.25 * i}, {"dC*/cSC", -0.125}, {"dH*/SH", 0.0625}};
        c.cielab = {0.5, -0.25 * i, 1.5, -0.75, 0.125};
        c.pass = c.total <= 1.0;
        r.check = c;
        readings.push_back(r);
    }
    for (Format format : {Format::cgats, Format::csv, Format::json}) {
        SCOPED_TRACE(std::string(FormatName(format)));
        // ReadReadingFile is given the path alone, so nothing here tells it which format was
        // written.
        const std::string path = dir.File("f." + std::string(FormatName(format)));
        {
            Output out(path, false);
            // All formats run through the same add and finish calls of ReadingWriter. The block
            // closes writer and output before the file is read.
            std::unique_ptr<ReadingWriter> writer = MakeWriter(format, series, out);
            for (const Reading& r : readings) writer->add(r);
            writer->finish();
        }
        const ReadingFile back = ReadReadingFile(path);
        ASSERT_EQ(back.readings.size(), readings.size());
        ASSERT_TRUE(back.series.reference.has_value());
        EXPECT_EQ(back.series.reference->equation, "CMC");
        EXPECT_EQ(back.series.reference->name, "std \"A\"");
        EXPECT_EQ(back.series.reference->condition, "D65, 10-degree observer");
        EXPECT_EQ(back.series.reference->tolerance, "CMC <= 1.0000");
        // For CSV the factors are left out of the comparison; the other reference fields are
        // compared for all three formats.
        if (format != Format::csv) {
            EXPECT_EQ(back.series.reference->factors, "2:1");
        }
        EXPECT_EQ(back.series.conditions, series.conditions);
        EXPECT_TRUE(back.series.gloss);
        for (std::size_t i = 0; i < readings.size(); ++i) {
            const Reading& want = readings[i];
            const Reading& got = back.readings[i];
            EXPECT_EQ(got.name, want.name);
            EXPECT_EQ(got.gloss, want.gloss);
            // The check is optional, and the lines below dereference it, so its absence has to end
            // the test here.
            ASSERT_TRUE(got.check.has_value());
            EXPECT_EQ(got.check->total, want.check->total);
            EXPECT_EQ(got.check->terms, want.check->terms);
            EXPECT_EQ(got.check->cielab, want.check->cielab);
            EXPECT_EQ(got.check->pass, want.check->pass);
        }
    }
}

// Readers refuse what they cannot read, naming the line.
struct RefusalCase {
    const char* name;
    const char* text;
    // A refusal that concerns no single line begins with a space instead of a number, giving
    // "<path>: holds no ReflectanceSpectrum".
    const char* message;  // after "<path>:"
};
const RefusalCase kRefusals[] = {
    {"CgatsQuoteOpen", "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME nm400\nEND_DATA_FORMAT\nBEGIN_DATA\n1 \"open 5\nEND_DATA\n",
     "6: a quoted text does not end on its line"},
    {"CgatsShortRow", "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID nm400 nm410\nEND_DATA_FORMAT\nBEGIN_DATA\n1 5\nEND_DATA\n",
     "6: a data set of 2 values; the format has 3 fields"},
    {"CgatsCountWrong",
     "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID nm400\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n1 5\nEND_DATA\n",
     "8: NUMBER_OF_SETS is 2, the data hold 1"},
    {"CgatsFieldsWrong", "CGATS.17\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nSAMPLE_ID nm400\nEND_DATA_FORMAT\nBEGIN_DATA\nEND_DATA\n",
     "3: NUMBER_OF_FIELDS is 3, the format lists 2"},
    {"CgatsNoSpectra", "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L\nEND_DATA_FORMAT\nBEGIN_DATA\n1 50\nEND_DATA\n",
     "2: holds no spectra (no field nm<wavelength>, SPEC_<wavelength> or SPECTRAL_<wavelength>)"},
    {"CgatsUneven", "CGATS.17\nBEGIN_DATA_FORMAT\nnm400 nm410 nm430\nEND_DATA_FORMAT\nBEGIN_DATA\n1 2 3\nEND_DATA\n",
     "2: the spectral fields are not evenly spaced (410 nm, then 430 nm): velto reads spectra at evenly spaced "
     "wavelengths, at 10-nm steps or at 1, 2 or 5 nm"},
    {"CsvCells", "sample,name,time,L*,a*,b*,400,410\n1,a,t,1,2,3,4\n", "2: a row of 7 cells; the header has 8"},
    {"CsvValue", "sample,name,time,L*,a*,b*,400,410\n1,a,t,1,2,3,4,x\n", "2: the value at 410 nm is not a number: x"},
    {"CgatsDecimalComma", "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID nm400 nm410\nEND_DATA_FORMAT\nBEGIN_DATA\n1 52,3 50\nEND_DATA\n",
     "6: nm400 is not a number: 52,3 (a decimal comma: velto reads numbers with a decimal point, 52.3)"},
    {"CgatsPitchOfFour", "CGATS.17\nBEGIN_DATA_FORMAT\nnm400 nm404 nm408\nEND_DATA_FORMAT\nBEGIN_DATA\n1 2 3\nEND_DATA\n",
     "2: the spectra are at 4-nm steps from 400 to 408 nm; velto reads spectra at 10-nm steps, or at 1, 2 or 5 nm (brought to the "
     "10-nm wavelengths)"},
    {"CgatsFiveNmWithoutATen", "CGATS.17\nBEGIN_DATA_FORMAT\nnm401 nm406\nEND_DATA_FORMAT\nBEGIN_DATA\n1 2\nEND_DATA\n",
     "2: the spectra run from 401 to 406 nm; the colour engine takes whole tens of nm from 360 to 780 nm"},
    {"SpectrumFileNorm", "SPECT\nSPECTRAL_NORM \"0\"\nBEGIN_DATA_FORMAT\nSPEC_400 SPEC_410\nEND_DATA_FORMAT\nBEGIN_DATA\n1 2\nEND_DATA\n",
     " SPECTRAL_NORM is not a positive number: 0"},
    {"CsvSemicolons", "sample;name;time;L*;a*;b*;400;410\n1;a;t;1;2;3;4,5;5\n",
     "1: a CSV file with semicolons between its values (a decimal-comma export): velto reads CSV with commas between "
     "the values and decimal points"},
    {"JsonKey", "{\"sample\": 1, \"spectrum\": [1]}\n", "1: no \"wavelengths\""},
    {"JsonLengths", "{\"wavelengths\": [400, 410], \"spectrum\": [1]}\n",
     "1: \"wavelengths\" holds 2 values, \"spectrum\" 1"},
    {"JsonElement", "\n{\"wavelengths\": [400, 410], \"spectrum\": [1, \"two\"]}\n",
     "2: \"spectrum\" element 2 is not a number: \"two\""},
    {"JsonWavelengthNotWhole", "{\"wavelengths\": [400, 410.5], \"spectrum\": [1, 2]}\n",
     "1: the spectra are at 10.5-nm steps from 400 to 410.5 nm; velto reads spectra at 10-nm steps, or at 1, 2 or 5 nm "
     "(brought to the 10-nm wavelengths), each at a whole nm"},
    {"JsonName", "{\"wavelengths\": [400, 410], \"spectrum\": [1, 2], \"name\": 7}\n", "1: \"name\" is not a text: 7"},
    {"JsonBreaksOff", "{\"wavelengths\": [400], \"spectrum\": [1}\n",
     "1: not a JSON object: the JSON breaks off at character 38"},
    {"CxfEndTag", "<?xml version=\"1.0\"?>\n<cc:CxF xmlns:cc=\"x\">\n<cc:Resources>\n</cc:CxF>\n",
     "4: the end tag cc:CxF closes cc:Resources (not a CxF3 document)"},
    {"CxfUnknownSpecification",
     "<cc:CxF xmlns:cc=\"x\"><cc:Resources><cc:ObjectCollection><cc:Object Name=\"a\">\n<cc:ColorValues>\n"
     "<cc:ReflectanceSpectrum ColorSpecification=\"S9\" StartWL=\"400\">0.5</cc:ReflectanceSpectrum>"
     "</cc:ColorValues></cc:Object></cc:ObjectCollection></cc:Resources></cc:CxF>",
     "3: object 1 of the file (\"a\"): the ColorSpecification S9 is not in the file"},
    {"CxfValue",
     "<cc:CxF xmlns:cc=\"x\"><cc:Resources><cc:ObjectCollection><cc:Object Name=\"a\"><cc:ColorValues>\n"
     "<cc:ReflectanceSpectrum StartWL=\"400\">0.5 half</cc:ReflectanceSpectrum>"
     "</cc:ColorValues></cc:Object></cc:ObjectCollection></cc:Resources></cc:CxF>",
     "2: object 1 of the file (\"a\"): value 2 of the ReflectanceSpectrum is not a number: half"},
    {"CxfNoSpectrum", "<cc:CxF xmlns:cc=\"x\"><cc:Resources/></cc:CxF>", " holds no ReflectanceSpectrum"},
    {"CxfAnotherRoot", "<svg>\n</svg>", "1: the document is svg, not a CxF3 file (CxF)"},
    {"CgatsVerdict",
     "CGATS.17\nDIFFERENCE_EQUATION \"dE76\"\nBEGIN_DATA_FORMAT\nSAMPLE_ID DE76 PASS_FAIL nm400 nm410\nEND_DATA_FORMAT\n"
     "BEGIN_DATA\n1 0.5 MAYBE 5 6\nEND_DATA\n",
     "7: PASS_FAIL is neither PASS nor FAIL: MAYBE"},
    {"CsvVerdict", "sample,name,dE00,verdict,400,410\n1,a,0.5,OK,4,5\n", "2: the verdict is neither PASS nor FAIL: OK"},
    {"CsvDifference", "sample,name,dE00,dL*,400,410\n1,a,0.5,x,4,5\n", "2: dL* is not a number: x"},
    // (An empty cell, headers that hold a unit, a quoted cell past its
    // line, a CxF3 object's content on a line of every object: the value
    // or that there is none, what velto reads, what to do.)
    {"CsvEmptyCell", "sample,name,400,410\n1,a,4,\n",
     "2: the value at 410 nm is empty: velto reads a number there (with a decimal point, 52.3); fill in the value, or "
     "leave the reading out of the file"},
    {"CsvHeadersWithAUnit", "sample,name,400 nm,410 nm,420 nm\n1,a,4,5,6\n",
     "1: holds no spectra: no column is headed by a wavelength's number alone; the header \"400 nm\" and 2 more like it "
     "hold more than the number: velto reads a column headed 400 as the values at 400 nm; head each wavelength's column "
     "by its number alone (400, 410, ...)"},
    {"CsvNoWavelength", "sample,name,L*,dE00,CIE1976\n1,a,4,1,2\n",
     "1: holds no spectra: no column is headed by a wavelength in nm; velto reads a CSV of one reading a row, a column "
     "headed by each wavelength's number (400, 410, ...)"},
    {"CsvQuotedCellPastItsLine", "sample,name,400,410\n1,\"lot\nA\",4,5\n",
     "2: the quoted cell under \"name\" does not end on its line (it begins \"lot): velto reads a row on one line, its "
     "cells without line breaks; take the line breaks out of the cell (in a spreadsheet, Alt+Enter made them), or its "
     "quotes where they are stray"},
    {"CxfObjectsOnOneLine",
     "<cc:CxF xmlns:cc=\"x\"><cc:Resources><cc:ObjectCollection>"
     "<cc:Object Name=\"a\" Id=\"1\"><cc:ColorValues><cc:ReflectanceSpectrum StartWL=\"400\">0.5 0.5</cc:ReflectanceSpectrum>"
     "</cc:ColorValues></cc:Object><cc:Object Name=\"b\" Id=\"2\"><cc:ColorValues><cc:ReflectanceSpectrum StartWL=\"400\">0.5 "
     "0.5</cc:ReflectanceSpectrum></cc:ColorValues></cc:Object><cc:Object Name=\"c\" Id=\"3\"><cc:ColorValues>"
     "<cc:ReflectanceSpectrum StartWL=\"400\">0.5 half</cc:ReflectanceSpectrum></cc:ColorValues></cc:Object>"
     "</cc:ObjectCollection></cc:Resources></cc:CxF>\n",
     "1: object 3 of the file (\"c\", Id 3): value 2 of the ReflectanceSpectrum is not a number: half"},
    // (The object whose spectrum is on another grid than the others', the
    // first one here, with both ranges.)
    {"CxfFirstObjectOneWavelengthShort",
     "<cc:CxF xmlns:cc=\"x\"><cc:Resources><cc:ObjectCollection>\n"
     "<cc:Object Name=\"a\" Id=\"1\"><cc:ColorValues><cc:ReflectanceSpectrum StartWL=\"400\">0.5 0.5</cc:ReflectanceSpectrum>"
     "</cc:ColorValues></cc:Object>\n<cc:Object Name=\"b\" Id=\"2\"><cc:ColorValues><cc:ReflectanceSpectrum StartWL=\"400\">0.5 "
     "0.5 0.5</cc:ReflectanceSpectrum></cc:ColorValues></cc:Object>\n<cc:Object Name=\"c\" Id=\"3\"><cc:ColorValues>"
     "<cc:ReflectanceSpectrum StartWL=\"400\">0.5 0.5 0.5</cc:ReflectanceSpectrum></cc:ColorValues></cc:Object>\n"
     "</cc:ObjectCollection></cc:Resources></cc:CxF>\n",
     "2: object 1 of the file (\"a\", Id 1): a ReflectanceSpectrum from 400 to 410 nm in 10-nm steps, where the file's "
     "other spectra run from 400 to 420 nm in 10-nm steps: velto reads a file of one grid"},
};

// The parameterised cases are registered as Files/ToolReaders, so the plain TESTs named
// ToolReaders below form a separate suite. googletest allows one fixture class to a suite, and the
// prefix keeps the two apart.
class ToolReaders : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ToolReaders, RefuseNamingTheLine) {
    velto::test::TempDir dir;
    // The name has no extension, so the format of every case has to be recognised from its text.
    const std::string path = dir.File("in");
    velto::tool_test::WriteFile(path, GetParam().text);
    try {
        ReadReadingFile(path);
        // Reached only if nothing was thrown. An exception of another type than FileError is not
        // caught below and fails the test too.
        ADD_FAILURE() << "read without a refusal";
    } catch (const FileError& e) {
        // Compares the whole message, so any change to a reader's wording has to be made in the
        // table as well.
        EXPECT_EQ(std::string(e.what()), path + ":" + GetParam().message);
    }
}

// googletest needs the generated names to be unique and made of letters, digits and underscores; a
// new case has to be named accordingly.
INSTANTIATE_TEST_SUITE_P(Files, ToolReaders, ::testing::ValuesIn(kRefusals), velto::test::CaseName{});

// A spreadsheet's rows of empty cells (after the readings, or between
// them) hold nothing to read: passed over as blank lines are, the file
// read whole.
TEST(ToolReaders, ASpreadsheetsRowsOfEmptyCellsArePassedOver) {
    velto::test::TempDir dir;
    const std::string path = dir.File("sheet.csv");
    // Lines end in CR LF, and the last has no line end at all. The row ",,," has as many cells as
    // the header, all empty; a row with just one empty value is refused instead, as in
    // CsvEmptyCell.
    velto::tool_test::WriteFile(path, "sample,name,400,410\r\n1,a,40,50\r\n,,,\r\n2,b,41,51\r\n,,,\r\n,,,");
    const ReadingFile f = ReadReadingFile(path);
    ASSERT_EQ(f.readings.size(), 2u);
    EXPECT_EQ(f.readings[1].name, "b");
    EXPECT_EQ(f.readings[1].spectrum.values, (std::vector<double>{41, 51}));
    // A last line without a line break must not mark the file as cut.
    EXPECT_FALSE(f.cut);
}

TEST(ToolReaders, ArgyllTi3SpectraAndTheFirstTableOnly) {
    velto::test::TempDir dir;
    const std::string path = dir.File("a.ti3");
    // The spectral fields are listed as 400, 380, 390 nm, so the row's 30 10 20 has to be sorted
    // by wavelength into 10 20 30 from 380 nm. The comment after the # is no value of the row, and
    // the CAL table adds no reading.
    velto::tool_test::WriteFile(path,
                                "CTI3\n\nDESCRIPTOR \"Argyll Calibration Target chart information 3\"\n"
                                "SPECTRAL_BANDS \"3\"\nSPECTRAL_START_NM \"380\"\nSPECTRAL_END_NM \"400\"\n"
                                "NUMBER_OF_FIELDS 5\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_LOC SPEC_400 SPEC_380 SPEC_390 \n"
                                "END_DATA_FORMAT\n\nNUMBER_OF_SETS 1\nBEGIN_DATA\n1 \"A1\" 30 10 20 # a comment\nEND_DATA\n"
                                "CAL\n\nBEGIN_DATA_FORMAT\nRGB_I\nEND_DATA_FORMAT\nBEGIN_DATA\n0.5\nEND_DATA\n");
    const ReadingFile f = ReadReadingFile(path);
    ASSERT_EQ(f.readings.size(), 1u);
    // There is no SAMPLE_NAME field in this table; the name comes from SAMPLE_LOC.
    EXPECT_EQ(f.readings[0].name, "A1");
    EXPECT_EQ(f.readings[0].spectrum.start, 380);
    EXPECT_EQ(f.readings[0].spectrum.values, (std::vector<double>{10, 20, 30}));
}

TEST(ToolStateFile, GivesBackEveryByteOfTheMapAndTheTargets) {
    velto::test::TempDir dir;
    const std::string path = dir.File("s/m.state");
    SimulatorState state;
    // The state file is text with a tab between key and value and one entry a line, so tab, line
    // feed, carriage return and backslash must be escaped to come back. The bytes \xff\xfe are not
    // valid UTF-8 and must pass unchanged. The space after \x01 is needed: a hex escape takes in
    // every hex digit that follows, and the e of "end" is one.
    state.map = {{"plain", "1@2@3"}, {"tab\tkey", "line\nfeed"}, {"back\\slash", "cr\rhere"}, {"bytes", "\xff\xfe\x01 end"},
                 {"empty", ""}};
    // 0.1 + 0.2 is 0.30000000000000004, which needs 17 significant digits to come back, and 1e-7
    // would vanish in a text of few fixed decimals. The exact comparison below therefore requires
    // numbers written in full precision.
    state.targets = {{7, "name\twith tab", Spectrum{400, 10, {1.5, 0.1 + 0.2, 1e-7}}}};
    SaveState(path, state);
    const std::optional<SimulatorState> back = LoadState(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->map, state.map);
    ASSERT_EQ(back->targets.size(), 1u);
    EXPECT_EQ(back->targets[0].number, 7);
    EXPECT_EQ(back->targets[0].name, "name\twith tab");
    EXPECT_EQ(back->targets[0].spectrum.values, state.targets[0].spectrum.values);
    // An absent file is no error: LoadState returns an empty optional, whereas a damaged file
    // throws, as the next step shows.
    EXPECT_FALSE(LoadState(dir.File("s/none.state")));
    // Replaces the saved file by one whose second line holds a lone backslash before the letter l,
    // which is no escape the format knows.
    velto::tool_test::WriteFile(path, "velto state 1\nkey\tva\\lue\n");
    try {
        LoadState(path);
        ADD_FAILURE() << "read";
    } catch (const FileError& e) {
        // Searches for the start of the message only, path and line included, so the text after it
        // may change freely.
        EXPECT_NE(std::string(e.what()).find(path + ":2: a backslash before neither"), std::string::npos) << e.what();
    }
}

}  // namespace
