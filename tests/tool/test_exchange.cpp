// The exchange formats: CxF3 written and read back (by the tool, and by
// ArgyllCMS's cxf2ti3 where it is installed), and the spectra of other
// programs read in: 1-, 2- and 5-nm CGATS, ArgyllCMS .sp files and
// SPECTRAL_<nm> fields, each against the same values at 10-nm steps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Cxf.h"
#include "Errors.h"
#include "Formats.h"
#include "Output.h"
#include "ReadingWriter.h"
#include "support/ParamNames.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"
#include "velto/velto.hpp"

namespace {

using namespace velto::tool_test;
using velto::cli::Output;
using velto::cli::Reading;
using velto::cli::ReadingFile;
using velto::cli::Series;

Series FourBands() {
    Series s;
    s.originator = "velto test";
    s.created = "2025-01-02T03:04:05.006Z";
    s.model = "Halvo";
    s.serial = "42";
    s.port = "Halvo_1";
    s.observer = 2;
    s.illuminant = "D50";
    s.start = 400;
    s.bands = 4;
    s.conditions = {{"area", "area_0"}, {"specular", "SCE"}};
    return s;
}

Reading Named(int sample, const std::string& name) {
    Reading r;
    r.sample = sample;
    r.name = name;
    r.time = "2025-01-02T03:04:05.0" + std::to_string(sample) + "Z";
    r.spectrum.start = 400;
    r.spectrum.values = {10.5 + sample, 20.25, 30.125, 99.9999};
    r.lab = {50.5, -5.25, 5.125 + sample};
    return r;
}

// A file written a reading at a time is a whole document after each write,
// and gives back every name (markup characters and quotes among them), the
// time, the spectrum in percent, the CIELab, the observer and illuminant.
TEST(ToolCxf, WholeAfterEveryWriteAndReadsBack) {
    velto::test::TempDir dir;
    const std::string path = dir.File("t.cxf");
    const Series series = FourBands();
    const std::vector<std::string> names = {"Pantone 354 C", "a<b>&\"c\" 'd'", "x\ty"};
    {
        Output out(path, false);
        velto::cli::CxfWriter writer(series, out);
        EXPECT_THROW(velto::cli::ReadCxf(path, ReadFile(path)), velto::cli::FileError) << "no object yet";
        for (std::size_t i = 0; i < names.size(); ++i) {
            writer.add(Named(static_cast<int>(i + 1), names[i]));
            writer.flush();
            EXPECT_EQ(velto::cli::ReadCxf(path, ReadFile(path)).readings.size(), i + 1);
        }
        writer.finish();
    }
    const std::string text = ReadFile(path);
    EXPECT_NE(text.find("<cc:SphereGeometry>Specular_Excluded</cc:SphereGeometry>"), std::string::npos);
    EXPECT_NE(text.find("<cc:WavelengthRange StartWL=\"400\" Increment=\"10\"/>"), std::string::npos);
    const ReadingFile f = velto::cli::ReadReadingFile(path);
    EXPECT_EQ(f.series.observer, 2);
    EXPECT_EQ(f.series.illuminant, "D50");
    EXPECT_EQ(f.series.originator, "velto test");
    ASSERT_EQ(f.readings.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Reading want = Named(static_cast<int>(i + 1), names[i]);
        const Reading& got = f.readings[i];
        // (a tab becomes a space: XML attribute values fold white space)
        EXPECT_EQ(got.name, i == 2 ? "x y" : names[i]);
        EXPECT_EQ(got.time, want.time);
        ASSERT_EQ(got.spectrum.values.size(), 4u);
        EXPECT_EQ(got.spectrum.start, 400);
        for (std::size_t b = 0; b < 4; ++b) EXPECT_NEAR(got.spectrum.values[b], want.spectrum.values[b], 1e-9);
        for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(got.lab[c], want.lab[c], 1e-9);
    }
}

// Standard output gets the same document once, at the end.
TEST(ToolCxf, StandardOutputGetsTheWholeDocument) {
    velto::test::TempDir dir;
    const Outcome r = RunVelto({"--state", dir.File("state"), "measure", "Halvo_1", "--calibrate", "-n", "3", "--format",
                                "cxf", "--name", "lot 7"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string path = dir.File("out.cxf");
    WriteFile(path, r.out);
    const ReadingFile f = velto::cli::ReadReadingFile(path);
    ASSERT_EQ(f.readings.size(), 3u);
    EXPECT_EQ(f.readings[0].name, "lot 7");
    EXPECT_EQ(f.readings[2].name, "lot 7-3");
    EXPECT_EQ(f.series.start, 360);
    EXPECT_EQ(f.series.bands, 39);
}

// The other formats of a series, and the comparison text of a file
// against itself as the standard.
std::string CompareOut(const std::string& standard, const std::string& sample) {
    const Outcome r = RunVelto({"compare", standard, sample});
    EXPECT_EQ(r.status, 0) << r.err;
    // The rows, from the table's head: without the lines naming the files
    // and what each records (the two standards' files record their own).
    const std::size_t head = r.out.find("\nsample ");
    EXPECT_NE(head, std::string::npos) << r.out;
    return head == std::string::npos ? r.out : r.out.substr(head + 1);
}

// A CxF3 standard compares as the CGATS file of the same readings.
TEST(ToolCxf, StandardComparesAsItsCgatsFile) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "-n", "4", "--format", "cgats", "-o",
                        dir.File("s.cgats")})
                  .status,
              0);
    // Its first reading as the standard, through the tool's CxF and CGATS
    // writers; the series' readings as the samples.
    const ReadingFile cgats = velto::cli::ReadReadingFile(dir.File("s.cgats"));
    {
        Output cxf(dir.File("std.cxf"), false), cg(dir.File("std.cgats"), false);
        auto a = velto::cli::MakeWriter(velto::cli::Format::cxf, cgats.series, cxf);
        auto b = velto::cli::MakeWriter(velto::cli::Format::cgats, cgats.series, cg);
        a->add(cgats.readings.front());
        b->add(cgats.readings.front());
        a->finish();
        b->finish();
        cxf.flush();
        cg.flush();
    }
    const std::string fromCxf = CompareOut(dir.File("std.cxf"), dir.File("s.cgats"));
    EXPECT_EQ(fromCxf, CompareOut(dir.File("std.cgats"), dir.File("s.cgats")));
    EXPECT_EQ(fromCxf.find("dE00 mean 0.0000"), std::string::npos) << fromCxf;
}

class ToolCxfArgyll : public ::testing::TestWithParam<std::string> {};

// cxf2ti3 reads every file velto writes, and gives back its spectra (in
// percent) within 0.01: each object's, its SCI one where it holds SCI and
// SCE.
TEST_P(ToolCxfArgyll, Cxf2ti3ReadsTheFileAndItsSpectra) {
    if (OnPath("cxf2ti3").empty()) GTEST_SKIP() << "ArgyllCMS (Debian: argyll) is not installed: cxf2ti3 is not there";
    velto::test::TempDir dir;
    const std::string file = dir.File("s.cxf");
    const Outcome m = RunVelto({"--state", dir.File("state"), "measure", GetParam(), "--calibrate", "-n", "3", "--name",
                                "Pantone 354 C", "--format", "cxf", "-o", file});
    ASSERT_EQ(m.status, 0) << m.err;
    const Outcome c = RunProgram(OnPath("cxf2ti3"), {file, dir.File("s")});
    ASSERT_EQ(c.status, 0) << c.out << c.err;
    // A file of reference values without device values: ArgyllCMS writes
    // it as .cie (a .ti3 where it had device values). Its names hold
    // spaces, so it is read with the tool's CGATS reader.
    std::string converted = dir.File("s.cie");
    if (ReadFile(converted).empty()) converted = dir.File("s.ti3");
    const ReadingFile argyll = velto::cli::ReadReadingFile(converted);
    const ReadingFile ours = velto::cli::ReadReadingFile(file);
    // Where the setting in force is SCI+SCE each object holds its SCI and
    // its SCE spectrum, and cxf2ti3 takes the first, the SCI one.
    const bool both = LibraryReadings(GetParam(), 0).both;
    EXPECT_EQ(ours.series.bothComponents, both);
    ASSERT_EQ(ours.readings.size(), both ? 6u : 3u);
    std::vector<const Reading*> first;
    for (std::size_t row = 0; row < ours.readings.size(); ++row) {
        const Reading& r = ours.readings[row];
        EXPECT_EQ(r.sample, static_cast<int>(both ? row / 2 + 1 : row + 1));
        EXPECT_EQ(r.component, both ? (row % 2 == 0 ? "SCI" : "SCE") : "") << row;
        if (!both || row % 2 == 0) first.push_back(&r);
    }
    ASSERT_EQ(argyll.readings.size(), first.size());
    for (std::size_t row = 0; row < first.size(); ++row) {
        const Reading& a = argyll.readings[row];
        const Reading& r = *first[row];
        EXPECT_EQ(a.name, row == 0 ? "Pantone 354 C" : "Pantone 354 C-" + std::to_string(row + 1));
        EXPECT_EQ(a.spectrum.start, r.spectrum.start);
        ASSERT_EQ(a.spectrum.values.size(), r.spectrum.values.size());
        for (std::size_t b = 0; b < r.spectrum.values.size(); ++b)
            EXPECT_NEAR(a.spectrum.values[b], r.spectrum.values[b], 0.01) << "row " << row << " at " << r.spectrum.wavelength(b) << " nm";
        for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(a.lab[c], r.lab[c], 1e-4) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Simulated, ToolCxfArgyll, ::testing::ValuesIn(velto::simulated_models()), velto::test::CaseName{});

// The spectra of other programs: each file holds the values of a 10-nm
// CGATS file at its 10-nm wavelengths, and other values between them that
// must not be used; compare against the 10-nm file finds no difference.
struct ForeignCase {
    const char* name;
    const char* note;  // what velto says on standard error, "" for nothing
    std::string (*make)(const ReadingFile& tens);
};

// The fields and rows of a spectrum file: `step` nm from `first` to `last`,
// each value from `value(reading, nm)`, under a header and field prefix.
template <class Value>
std::string SpectrumTable(const ReadingFile& tens, const std::string& header, const std::string& prefix, int first,
                          int last, int step, Value value) {
    std::string t = header + "BEGIN_DATA_FORMAT\nSAMPLE_ID";
    for (int nm = first; nm <= last; nm += step) t += " " + prefix + std::to_string(nm);
    t += "\nEND_DATA_FORMAT\nBEGIN_DATA\n";
    for (std::size_t i = 0; i < tens.readings.size(); ++i) {
        t += std::to_string(i + 1);
        for (int nm = first; nm <= last; nm += step) t += " " + std::to_string(value(tens.readings[i], nm));
        t += "\n";
    }
    return t + "END_DATA\n";
}

// The reading's value at a 10-nm wavelength; -1 between them (a value no
// spectrum may use).
double TenOrJunk(const Reading& r, int nm) {
    if (nm % 10 != 0) return -1;
    return r.spectrum.values[static_cast<std::size_t>((nm - r.spectrum.start) / 10)];
}

const ForeignCase kForeign[] = {
    {"FiveNm", "spectra 360 to 740 nm at 5-nm steps, every other value taken (those at the tens of nm, 360 to 740 nm)",
     [](const ReadingFile& t) { return SpectrumTable(t, "CGATS.17\n", "nm", 360, 740, 5, TenOrJunk); }},
    {"OneNmStartingBetweenTens",
     "spectra 357 to 743 nm at 1-nm steps, every tenth value taken (those at the tens of nm, 360 to 740 nm)",
     [](const ReadingFile& t) {
         // 357 to 743 nm: the 10-nm wavelengths inside are 360 to 740.
         return SpectrumTable(t, "CGATS.17\n", "nm", 357, 743, 1, [](const Reading& r, int nm) {
             return nm < 360 || nm > 740 ? -1.0 : TenOrJunk(r, nm);
         });
     }},
    {"TwoNmSpectralFields", "spectra 360 to 740 nm at 2-nm steps, every fifth value taken (those at the tens of nm, 360 to 740 nm)",
     [](const ReadingFile& t) { return SpectrumTable(t, "CGATS.17\n", "SPECTRAL_", 360, 740, 2, TenOrJunk); }},
    {"SpectralFieldsAtTen", "",
     [](const ReadingFile& t) { return SpectrumTable(t, "CGATS.17\n", "SPECTRAL_", 360, 740, 10, TenOrJunk); }},
    {"ArgyllSpectrumFileOfFactors", "",
     [](const ReadingFile& t) {
         // An ArgyllCMS .sp file: the values divided by SPECTRAL_NORM (1:
         // reflectance factors).
         return SpectrumTable(t,
                              "SPECT\n\nDESCRIPTOR \"Argyll spectral reflectance\"\nSPECTRAL_BANDS \"39\"\n"
                              "SPECTRAL_START_NM \"360.000000\"\nSPECTRAL_END_NM \"740.000000\"\nSPECTRAL_NORM \"1.000000\"\n",
                              "SPEC_", 360, 740, 10, [](const Reading& r, int nm) { return TenOrJunk(r, nm) / 100; });
     }},
    {"ArgyllSpectrumFileAtFiveNm",
     "spectra 360 to 740 nm at 5-nm steps, every other value taken (those at the tens of nm, 360 to 740 nm)",
     [](const ReadingFile& t) {
         return SpectrumTable(t, "SPECT\nSPECTRAL_NORM \"100.0\"\n", "SPEC_", 360, 740, 5, TenOrJunk);
     }},
};

class ToolForeignSpectra : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(ToolForeignSpectra, ReadAsTheirTenNmValues) {
    const ForeignCase& c = GetParam();
    velto::test::TempDir dir;
    const std::string tens = dir.File("tens.cgats");
    ASSERT_EQ(RunVelto({"--state", dir.File("state"), "measure", "Halvo_1", "--calibrate", "-n", "3", "--format",
                        "cgats", "-o", tens})
                  .status,
              0);
    const ReadingFile ten = velto::cli::ReadReadingFile(tens);
    const std::string foreign = dir.File("foreign.txt");
    WriteFile(foreign, c.make(ten));

    // As read: the 10-nm values (within the printed decimals of .sp's
    // division), nothing of the values between them.
    const ReadingFile read = velto::cli::ReadReadingFile(foreign);
    ASSERT_EQ(read.readings.size(), ten.readings.size());
    EXPECT_EQ(read.series.start, 360);
    EXPECT_EQ(read.series.step, 10);
    EXPECT_EQ(read.series.bands, 39);
    for (std::size_t i = 0; i < ten.readings.size(); ++i) {
        ASSERT_EQ(read.readings[i].spectrum.values.size(), ten.readings[i].spectrum.values.size());
        for (std::size_t b = 0; b < ten.readings[i].spectrum.values.size(); ++b)
            EXPECT_NEAR(read.readings[i].spectrum.values[b], ten.readings[i].spectrum.values[b], 1e-3) << b;
    }

    // Compared against the 10-nm file, row by row: no difference; and the
    // tool says where it took the 10-nm values.
    const Outcome r = RunVelto({"compare", tens, foreign, "--tolerance", "0.001"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    if (*c.note) EXPECT_NE(r.err.find(foreign + ": " + c.note), std::string::npos) << r.err;
    else EXPECT_EQ(r.err.find(foreign + ": spectra"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Files, ToolForeignSpectra, ::testing::ValuesIn(kForeign), velto::test::CaseName{});

}  // namespace
