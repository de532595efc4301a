// The QC report from files as other programs write them, each read as the
// lot and as the standard against the velto file it holds the readings
// of: reflectance as factors, a CxF3 file declaring ISO-8859-1, a UTF-8
// byte-order mark, a Latin-1 name no declaration tells, lower-case CGATS
// field names, spectra off velto's grid (385-725 and 380-730 nm) and a
// spreadsheet's CSV. Each page prints the names, the colour differences
// against the velto file (none beyond the interpolation's), how the
// spectra reached velto's grid, and a warning of what reading repaired or
// scaled. Then the colour of a spectrum off the grid, held to
// colour-science's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ReadingWriter.h"
#include "support/TestHelpers.h"
#include "tool/ReportFixtures.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

#include <velto/velto.hpp>

namespace report_file_readings_test {

using namespace velto::tool_test;

// A smooth reflectance in percent of sample k at nm: a rising edge and a
// broad band, as paints and inks give.
double Reflectance(int k, double nm) {
    return 5 + 60 / (1 + std::exp(-(nm - 540 - 25 * k) / 28.0)) + 12 * std::exp(-std::pow((nm - 460 + 10 * k) / 55.0, 2));
}

const std::vector<std::string> kNames = {"Rot M\xC3\xBCller", "Gr\xC3\xBCn", "Blau"};

// A CGATS file of the three samples from start to end at step nm, each
// value divided by `divisor`, its fields as given (SAMPLE_ID, SAMPLE_NAME,
// the spectral fields' prefix), after `head`.
std::string Cgats(int start, int end, int step, double divisor = 1, const std::string& head = "CGATS.17\n",
                  const std::string& id = "SAMPLE_ID", const std::string& name = "SAMPLE_NAME",
                  const std::string& prefix = "nm", const std::vector<std::string>& names = kNames) {
    std::string t = head + "ORIGINATOR \"QC 4.1\"\nNUMBER_OF_FIELDS " + std::to_string(2 + (end - start) / step + 1) +
                    "\nBEGIN_DATA_FORMAT\n" + id + " " + name;
    for (int nm = start; nm <= end; nm += step) t += " " + prefix + std::to_string(nm);
    t += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS 3\nBEGIN_DATA\n";
    for (int k = 0; k < 3; ++k) {
        t += std::to_string(k + 1) + " \"" + names[static_cast<std::size_t>(k)] + "\"";
        for (int nm = start; nm <= end; nm += step) {
            char v[32];
            std::snprintf(v, sizeof v, " %.6f", Reflectance(k, nm) / divisor);
            t += v;
        }
        t += "\n";
    }
    return t + "END_DATA\n";
}

// The same samples in CxF3 (reflectance factors), after the given XML
// declaration.
std::string Cxf(const std::string& declaration, const std::vector<std::string>& names = kNames) {
    std::string t = declaration + "<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">\n"
                                  "<cc:FileInformation><cc:Creator>Lab Export 2</cc:Creator></cc:FileInformation>\n"
                                  "<cc:Resources><cc:ObjectCollection>\n";
    for (int k = 0; k < 3; ++k) {
        t += "<cc:Object ObjectType=\"Standard\" Name=\"" + names[static_cast<std::size_t>(k)] + "\" Id=\"" +
             std::to_string(k + 1) + "\"><cc:ColorValues><cc:ReflectanceSpectrum ColorSpecification=\"cs\" StartWL=\"360\">";
        for (int nm = 360; nm <= 780; nm += 10) {
            char v[32];
            std::snprintf(v, sizeof v, "%s%.6f", nm == 360 ? "" : " ", Reflectance(k, nm) / 100);
            t += v;
        }
        t += "</cc:ReflectanceSpectrum></cc:ColorValues></cc:Object>\n";
    }
    return t + "</cc:ObjectCollection>\n<cc:ColorSpecificationCollection><cc:ColorSpecification Id=\"cs\">"
               "<cc:MeasurementSpec><cc:WavelengthRange StartWL=\"360\" Increment=\"10\"/></cc:MeasurementSpec>"
               "</cc:ColorSpecification></cc:ColorSpecificationCollection></cc:Resources>\n</cc:CxF>\n";
}

// UTF-8 text as ISO-8859-1 (its characters are all Latin-1's).
std::string Latin1(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xC3 && i + 1 < utf8.size()) out += static_cast<char>(static_cast<unsigned char>(utf8[++i]) + 0x40);
        else out += utf8[i];
    }
    return out;
}

const char* const kUtf8Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const char* const kBom = "\xEF\xBB\xBF";

// A file as another program writes it, against velto's reading of the
// same samples.
struct Row {
    const char* what;
    const char* file;  // its name
    std::function<std::string()> text;
    const char* velto;  // the velto file of the same samples: "ref.cgats" or "ref.cxf"
    // What the page prints: the names, the Spectra row of its block, the
    // notes of what reading did, with their lines (0 for none; "the
    // samples' file" or "the standard's file" before each); the largest
    // dE00 against velto's file.
    std::vector<std::string> names;
    const char* spectra;
    std::vector<std::pair<int, std::string>> notes;
    double dE00;
};

const char* const kTensAsTheyAre = "360 to 780 nm at 10-nm steps, taken as they are";

const std::vector<Row>& FileRows() {
    static const std::vector<Row> rows = {
        {"CGATS of reflectance factors (0 to 1)", "factors.cgats", [] { return Cgats(360, 780, 10, 100); }, "ref.cgats",
         kNames, kTensAsTheyAre,
         {{0, "every reflectance is at most 1.5: read as reflectance factors (0 to 1), in percent a hundred times that"}},
         1e-3},
        {"ArgyllCMS CGATS of factors stating SPECTRAL_NORM", "norm.ti3",
         [] { return Cgats(360, 780, 10, 100, "CTI3\nSPECTRAL_NORM \"1.0\"\n", "SAMPLE_ID", "SAMPLE_LOC", "SPEC_"); },
         "ref.cgats", kNames, kTensAsTheyAre, {}, 1e-3},
        {"CGATS of lower-case field names", "lower.cgats",
         [] { return Cgats(360, 780, 10, 1, "CGATS.17\n", "sample_id", "sample_name", "NM"); }, "ref.cgats", kNames,
         kTensAsTheyAre, {}, 1e-3},
        {"CGATS after a UTF-8 byte-order mark", "bom.cgats", [] { return kBom + Cgats(360, 780, 10); }, "ref.cgats",
         kNames, kTensAsTheyAre, {}, 1e-3},
        {"CGATS of a Latin-1 name, which nothing declares", "latin1.cgats", [] { return Latin1(Cgats(360, 780, 10)); },
         "ref.cgats", {"Rot M\xEF\xBF\xBDller", "Gr\xEF\xBF\xBDn", "Blau"}, kTensAsTheyAre,
         {{9, "the name of sample 1 holds bytes that are not UTF-8; each is read as U+FFFD"},
          {10, "the name of sample 2 holds bytes that are not UTF-8; each is read as U+FFFD"}},
         1e-3},
        {"CxF3 declaring ISO-8859-1", "latin1.cxf",
         [] { return Latin1(Cxf("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n")); }, "ref.cxf", kNames,
         kTensAsTheyAre, {}, 1e-3},
        {"CxF3 after a UTF-8 byte-order mark", "bom.cxf", [] { return kBom + Cxf(kUtf8Declaration); }, "ref.cxf", kNames,
         kTensAsTheyAre, {}, 1e-3},
        {"CGATS at 385 to 725 nm", "off.cgats", [] { return Cgats(385, 725, 10); }, "ref.cgats", kNames,
         "385 to 725 nm at 10-nm steps, interpolated (Sprague) at the tens of nm from 390 to 720 nm; the ends repeated: "
         "the value at 385 nm for 360 to 380 nm, that at 725 nm for 730 to 780 nm",
         {}, 0.02},
        {"CGATS at 380 to 730 nm", "short.cgats", [] { return Cgats(380, 730, 10); }, "ref.cgats", kNames,
         "380 to 730 nm at 10-nm steps, taken as they are; the ends repeated: the value at 380 nm for 360 to 370 nm, "
         "that at 730 nm for 740 to 780 nm",
         {}, 0.02},
        {"CGATS at 5 nm from 385 nm", "five.cgats", [] { return Cgats(385, 725, 5); }, "ref.cgats", kNames,
         "385 to 725 nm at 5-nm steps, every other value taken (those at the tens of nm, 390 to 720 nm); the ends "
         "repeated: the value at 385 nm for 360 to 380 nm, that at 725 nm for 730 to 780 nm",
         {}, 0.02},
    };
    return rows;
}

TEST(ToolReportFileReadings, EachFileIsReadInItsOwnTermsAsLotAndAsStandard) {
    velto::test::TempDir dir;
    WriteFile(dir.File("ref.cgats"), Cgats(360, 780, 10));
    WriteFile(dir.File("ref.cxf"), Cxf(kUtf8Declaration));
    int pages = 0;
    for (const Row& row : FileRows()) {
        const std::string file = dir.File(row.file), velto = dir.File(row.velto);
        WriteFile(file, row.text());
        for (const bool asLot : {true, false}) {
            SCOPED_TRACE(std::string(row.what) + (asLot ? ", as the lot" : ", as the standard"));
            const std::string html = dir.File("p" + std::to_string(++pages) + ".html");
            const Outcome c = RunVelto({"compare", asLot ? velto : file, asLot ? file : velto, "--report", html});
            ASSERT_EQ(c.status, 0) << c.err;
            const std::string page = ReadFile(html);
            const Rows block = BlockRows(page, asLot ? "header" : "header standard");
            const Rows own = BlockRows(page, asLot ? "header standard" : "header");
            EXPECT_EQ(Unescaped(ValueIn(block, "Spectra")), row.spectra);
            EXPECT_EQ(Unescaped(ValueIn(own, "Spectra")), kTensAsTheyAre);
            // (The lot's names in the table.)
            EXPECT_EQ(All(page, "<td class=\"name\">([^<]*)</td>"), asLot ? row.names : kNames);
            const std::vector<std::string> totals = All(page, "<td class=\"n\">([^<]*)</td><td class=\"verdict\">");
            ASSERT_EQ(totals.size(), 3u);
            for (const std::string& t : totals) EXPECT_LT(std::fabs(std::stod(t)), row.dE00) << t;
            // (Each note on the page as on standard error.)
            std::vector<std::string> expected;
            for (const auto& [line, note] : row.notes) {
                expected.push_back(std::string(asLot ? "the samples' file" : "the standard's file") +
                                   (line ? ", line " + std::to_string(line) : std::string()) + ": " + note + ".");
                EXPECT_NE(c.err.find(file + (line ? ":" + std::to_string(line) : std::string()) + ": warning: " + note),
                          std::string::npos)
                    << c.err;
            }
            EXPECT_EQ(Warnings(page), expected);
        }
    }
}

// Files whose format the first word does not tell are read by their
// extension's reader, whose words refuse them: a spreadsheet's CSV, and
// colour-science's one of a spectrum a column; a CGATS file named .csv is
// still CGATS. An XML declaration of an encoding velto does not read, and
// a CxF3 file of percent where it holds factors, are refused in words.
TEST(ToolReportFileReadings, ARefusalSpeaksTheFormatsOwnWords) {
    velto::test::TempDir dir;
    WriteFile(dir.File("ref.cgats"), Cgats(360, 780, 10));
    std::string percentCxf = Cxf(kUtf8Declaration);
    percentCxf.replace(percentCxf.find(">0."), 9, ">85.00000");  // (its first value)
    const struct {
        const char *file, *text;
        std::string said;
    } cases[] = {
        {"v2_lot_sheet.csv", "Sample,Name,400,410,420\n1,a,10,20,30\n2,b,11,21,31\n3,c,12,22,32\n",
         "v2_lot_sheet.csv:1: the first column is \"Sample\", not \"sample\"; velto reads CSV of one reading a row, its "
         "first column \"sample\" and a column headed by each wavelength in nm"},
        {"colour.csv", "wavelength,s1,s2\n380,0.1,0.2\n390,0.1,0.2\n",
         "colour.csv:1: the first column is \"wavelength\": a CSV of one spectrum a column (as colour-science writes)"},
        {"sjis.cxf", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<cc:CxF/>\n",
         "sjis.cxf:1: the XML declaration names the encoding shift_jis: velto reads XML in UTF-8, UTF-16, ISO-8859-1 or "
         "windows-1252"},
        {"percent.cxf", percentCxf.c_str(),
         ": sample 1: a reflectance factor of 85 (the format holds factors, 0 to 1): the file's spectra seem written in "
         "percent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(dir.File(c.file), c.text);
        const Outcome o = RunVelto({"compare", dir.File("ref.cgats"), dir.File(c.file)});
        EXPECT_EQ(o.status, 2) << o.err;
        EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("not a CGATS file"), std::string::npos) << o.err;
    }
    WriteFile(dir.File("cgats.csv"), Cgats(360, 780, 10));
    const Outcome o = RunVelto({"compare", dir.File("ref.cgats"), dir.File("cgats.csv"), "--tolerance", "0.001"});
    EXPECT_EQ(o.status, 0) << o.err;
}

// A file of factors that records the L* of its spectra in percent is a
// black lot's, read as it stands; one whose L* are those of factors is
// scaled, and says so.
TEST(ToolReportFileReadings, RecordedLightnessTellsABlackLotFromFactors) {
    velto::test::TempDir dir;
    auto file = [&](double scale, double lightness) {
        std::string t = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME LAB_L LAB_A LAB_B";
        for (int nm = 360; nm <= 780; nm += 10) t += " nm" + std::to_string(nm);
        t += "\nEND_DATA_FORMAT\nBEGIN_DATA\n1 black " + std::to_string(lightness) + " 0 0";
        for (int nm = 360; nm <= 780; nm += 10) t += " " + std::to_string(scale * (1 + (nm - 360) / 840.0));
        return t + "\nEND_DATA\n";
    };
    const std::string black = dir.File("black.cgats"), factors = dir.File("factors.cgats");
    WriteFile(black, file(1, 10.4));
    WriteFile(factors, file(0.01, 10.4));
    const velto::cli::ReadingFile b = velto::cli::ReadReadingFile(black), f = velto::cli::ReadReadingFile(factors);
    EXPECT_NEAR(b.readings.at(0).spectrum.values.at(0), 1, 1e-9);
    EXPECT_TRUE(b.series.readNotes.empty());
    EXPECT_NEAR(f.readings.at(0).spectrum.values.at(0), 1, 1e-9);
    ASSERT_EQ(f.series.readNotes.size(), 1u);
    EXPECT_EQ(f.series.readNotes[0].second,
              "every reflectance is at most 1.5 and the file's L* are those of factors: read as reflectance factors (0 "
              "to 1), in percent a hundred times that");
}

// The colour of spectra off velto's grid (385-725 and 380-730 nm at 10
// nm) as velto reads them, held to the colour colour-science (ASTM E308)
// gives the file's own spectra, within 0.01 dE00 (D65, 10-degree
// observer).
TEST(ToolReportFileReadings, OffGridColourIsColourSciencesOwn) {
    velto::test::TempDir dir;
    const std::vector<std::string> files = {dir.File("off.cgats"), dir.File("short.cgats")};
    WriteFile(files[0], Cgats(385, 725, 10, 1, "CGATS.17\n", "SAMPLE_ID", "SAMPLE_NAME", "nm", {"a", "b", "c"}));
    WriteFile(files[1], Cgats(380, 730, 10, 1, "CGATS.17\n", "SAMPLE_ID", "SAMPLE_NAME", "nm", {"a", "b", "c"}));
    // velto's L*a*b* of each spectrum, as arguments of the script.
    std::vector<std::string> args;
    for (const std::string& f : files) {
        args.push_back(f);
        for (const velto::cli::Reading& r : velto::cli::ReadReadingFile(f).readings) {
            const velto::cli::Spectrum& s = r.spectrum;
            const auto lab = velto::color(s.values, velto::Range{s.start, s.end(), s.step}, velto::ColorSpace::lab,
                                          velto::Observer::ten_degree, velto::Illuminant::d65)
                                 .values;
            for (double v : lab) args.push_back(std::to_string(v));
        }
    }
    const Outcome cs = RunColourScience(
        dir.File("lab.py"),
        "import warnings\n"
        "warnings.simplefilter('ignore')\n"
        "import colour, numpy as np\n"
        "cmfs = colour.MSDS_CMFS['CIE 1964 10 Degree Standard Observer']\n"
        "white = colour.CCS_ILLUMINANTS['CIE 1964 10 Degree Standard Observer']['D65']\n"
        "a = sys.argv[2:]\n"
        "while a:\n"
        "    path, a = a[0], a[1:]\n"
        "    for name, sd in colour.io.read_sds_from_xrite_file(path).items():\n"
        "        sd = colour.SpectralDistribution(sd.values / 100, sd.wavelengths)\n"
        "        lab = colour.XYZ_to_Lab(colour.sd_to_XYZ(sd, cmfs, colour.SDS_ILLUMINANTS['D65']) / 100, white)\n"
        "        ours, a = np.array([float(v) for v in a[:3]]), a[3:]\n"
        "        print(path, name, '%.5f' % colour.delta_E(ours, lab, method='CIE 2000'))\n",
        args);
    if (cs.status == 77) GTEST_SKIP() << cs.out;
    ASSERT_EQ(cs.status, 0) << cs.out << cs.err;
    const std::vector<std::string> lines = SplitLines(cs.out);
    ASSERT_EQ(lines.size(), 6u) << cs.out;
    for (const std::string& line : lines) EXPECT_LT(std::stod(line.substr(line.rfind(' ') + 1)), 0.01) << line;
}

}  // namespace report_file_readings_test
