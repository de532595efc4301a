// SCI+SCE readings: each reading keeps its SCI and its SCE spectrum in every
// format, each labelled with its component, and the colour values of each
// are the library's of that spectrum; velto reads them back, compare takes
// SCI with SCI and SCE with SCE, and ArgyllCMS and colour-science read both
// spectra of the CGATS file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Numbers.h"
#include "ReadingWriter.h"
#include "support/ParamNames.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"
#include "velto/velto.hpp"

namespace components_test {

using namespace velto::tool_test;

// The spectrum of a CGATS row in percent (nm<λ> fields, or SPEC_<λ> of
// ArgyllCMS).
std::vector<double> RowSpectrum(const CgatsTable& t, std::size_t row) {
    std::vector<double> s;
    for (std::size_t f = 0; f < t.fields.size(); ++f)
        if (t.fields[f].rfind("nm", 0) == 0 || t.fields[f].rfind("SPEC_", 0) == 0) s.push_back(t.percent(row, t.fields[f]));
    return s;
}

struct Measured {
    std::string cgats;  // the series in CGATS
    CgatsTable table;
    velto::Range range{};
};

class ToolComponents : public ::testing::TestWithParam<std::string> {
protected:
    // A series of two SCI+SCE readings into FILE (its format by its
    // extension).
    Outcome measure(const std::string& file, const std::string& name = "lot", int count = 2) {
        return RunVelto({"--state", state, "measure", GetParam(), "--calibrate", "--specular", "sci+sce", "-n",
                         std::to_string(count), "--name", name, "-o", file});
    }
    Measured cgats() {
        Measured m;
        m.cgats = dir.File("lot.cgats");
        const Outcome r = measure(m.cgats);
        EXPECT_EQ(r.status, 0) << r.err;
        m.table = ParseCgats(ReadFile(m.cgats));
        const std::size_t first = FirstBand(m.table.fields);
        const int start = std::stoi(m.table.fields.at(first).substr(2));
        m.range = {start, std::stoi(m.table.fields.back().substr(2)), 10};
        return m;
    }

    velto::test::TempDir dir;
    const std::string state = dir.File("state");
};

TEST_P(ToolComponents, CgatsHoldsTwoRowsAReadingEachWithItsComponentAndItsOwnColour) {
    const Measured m = cgats();
    const CgatsTable& t = m.table;
    EXPECT_EQ(t.keywords.at("SPECULAR_COMPONENT"), "SCI+SCE");
    ASSERT_EQ(t.rows.size(), 4u);
    bool differ = false;
    for (std::size_t row = 0; row < t.rows.size(); ++row) {
        const char* component = row % 2 == 0 ? "SCI" : "SCE";
        const std::string name = row < 2 ? "lot" : "lot-2";
        EXPECT_EQ(t.rows[row].at(t.column("SAMPLE_ID")), std::to_string(row / 2 + 1));
        EXPECT_EQ(t.rows[row].at(t.column("SPECULAR_COMPONENT")), component);
        EXPECT_EQ(t.rows[row].at(t.column("SAMPLE_NAME")), name + "_" + component);
        // Each row's L*a*b* is the library's of its own spectrum.
        const velto::Color lab =
            velto::Measurement(RowSpectrum(t, row), m.range).color(velto::ColorSpace::lab, velto::Observer::ten_degree,
                                                                    velto::Illuminant::d65);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(t.value(row, std::string("LAB_") + "LAB"[i]), lab.values[i], kPrinted) << row << " " << i;
        if (row % 2 == 1 && RowSpectrum(t, row) != RowSpectrum(t, row - 1)) differ = true;
    }
    EXPECT_TRUE(differ) << "the SCE spectra are the SCI ones";
}

// Every format read back by velto: the same spectra, components and
// numbers as the CGATS file (row by row, compare takes a component with
// the same one, and the totals are 0).
TEST_P(ToolComponents, EveryFormatReadsBackWithItsComponents) {
    const Measured m = cgats();
    for (const char* ext : {"csv", "jsonl", "cxf", "cgats"}) {
        SCOPED_TRACE(ext);
        const std::string file = dir.File(std::string("again.") + ext);
        // (A simulated series varies from run to run: each file is
        // compared with itself, and its labels are checked.)
        ASSERT_EQ(measure(file).status, 0);
        const Outcome r = RunVelto({"compare", file, file, "--format", "json"});
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json rows = nlohmann::json::parse(r.out).at("rows");
        ASSERT_EQ(rows.size(), 4u) << r.out;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].at("component"), i % 2 == 0 ? "SCI" : "SCE") << rows[i];
            EXPECT_EQ(rows[i].at("name"), i < 2 ? "lot" : "lot-2") << rows[i];
            EXPECT_EQ(rows[i].at("sample"), static_cast<int>(i / 2 + 1)) << rows[i];
            EXPECT_NEAR(rows[i].at("total").get<double>(), 0.0, 1e-9);
        }
        const std::string text = ReadFile(file);
        if (std::string(ext) == "csv") {
            EXPECT_EQ(SplitLines(text).at(0).rfind("sample,name,time,component,", 0), 0u) << text.substr(0, 80);
        } else if (std::string(ext) == "jsonl") {
            EXPECT_EQ(nlohmann::json::parse(SplitLines(text).at(1)).at("component"), "SCE");
        } else if (std::string(ext) == "cxf") {
            // Two spectra an object, each with the specification of its
            // sphere geometry; the serial number in a field of its own.
            EXPECT_NE(text.find("<cc:ReflectanceSpectrum ColorSpecification=\"Spectrum_SCI\""), std::string::npos);
            EXPECT_NE(text.find("<cc:ReflectanceSpectrum ColorSpecification=\"Spectrum_SCE\""), std::string::npos);
            const std::size_t sce = text.find("<cc:ColorSpecification Id=\"Spectrum_SCE\">");
            ASSERT_NE(sce, std::string::npos);
            EXPECT_NE(text.substr(sce, text.find("</cc:ColorSpecification>", sce) - sce)
                          .find("<cc:SphereGeometry>Specular_Excluded</cc:SphereGeometry>"),
                      std::string::npos);
            std::size_t objects = 0;
            for (std::size_t at = text.find("<cc:Object "); at != std::string::npos; at = text.find("<cc:Object ", at + 1))
                ++objects;
            EXPECT_EQ(objects, 2u);
            EXPECT_NE(text.find("<cc:SerialNumber>"), std::string::npos);
        }
    }
    // The CGATS file's rows against the CSV file's, row by row: each a
    // component against the same one.
    const Outcome r = RunVelto({"compare", m.cgats, dir.File("again.csv"), "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out).at("rows").size(), 4u);
    // A file of one component per row against it: refused, with why.
    const std::string sci = dir.File("sci.cgats");
    ASSERT_EQ(RunVelto({"--state", state, "measure", GetParam(), "--specular", "sci", "-n", "4", "-o", sci}).status, 0);
    const Outcome mixed = RunVelto({"compare", sci, m.cgats});
    EXPECT_EQ(mixed.status, 2);
    EXPECT_NE(mixed.err.find("row by row, compare takes SCI with SCI and SCE with SCE"), std::string::npos) << mixed.err;
}

// compare and measure --reference against a standard of SCI and SCE: each
// sample's component against the standard's; the totals are the library's.
TEST_P(ToolComponents, EachComponentIsComparedWithTheStandardsOwn) {
    const std::string standard = dir.File("std.cgats");
    ASSERT_EQ(measure(standard, "std", 1).status, 0);
    const Measured m = cgats();
    const CgatsTable s = ParseCgats(ReadFile(standard));
    ASSERT_EQ(s.rows.size(), 2u);
    const Outcome r = RunVelto({"compare", standard, m.cgats, "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json rows = nlohmann::json::parse(r.out).at("rows");
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::array<double, 4> want = LibraryDifference(VELTO_EQUATION_DE00, m.range.start, m.range.end,
                                                             RowSpectrum(s, i % 2), RowSpectrum(m.table, i));
        EXPECT_NEAR(rows[i].at("total").get<double>(), want[0], 1e-9) << i;
    }
    // measure --reference: the same pairing, written into the file's rows.
    const std::string judged = dir.File("judged.cgats");
    const Outcome j = RunVelto({"--state", state, "measure", GetParam(), "--specular", "sci+sce", "--reference", standard,
                                "-o", judged});
    ASSERT_EQ(j.status, 0) << j.err;
    const CgatsTable jt = ParseCgats(ReadFile(judged));
    ASSERT_EQ(jt.rows.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(jt.value(i, "DE00"),
                    LibraryDifference(VELTO_EQUATION_DE00, m.range.start, m.range.end, RowSpectrum(s, i), RowSpectrum(jt, i))[0],
                    kPrinted)
            << i;
    // A standard of one spectrum serves both components, as it says.
    const std::string one = dir.File("one.cgats");
    ASSERT_EQ(RunVelto({"--state", state, "measure", GetParam(), "--specular", "sci", "-o", one}).status, 0);
    const Outcome single = RunVelto({"compare", one, m.cgats});
    ASSERT_EQ(single.status, 0) << single.err;
    EXPECT_NE(single.err.find("holds one spectrum (SCI): the samples' SCI and SCE readings are both compared with it"),
              std::string::npos)
        << single.err;
}

// The outside readers of the CGATS file: txt2ti3 keeps all four rows with
// their names, colour-science's X-Rite reader gives both spectra by name.
TEST_P(ToolComponents, ArgyllAndColourScienceReadBothSpectra) {
    const Measured m = cgats();
    if (!OnPath("txt2ti3").empty()) {
        const Outcome convert = RunProgram(OnPath("txt2ti3"), {m.cgats, dir.File("lot")});
        ASSERT_EQ(convert.status, 0) << convert.out << convert.err;
        const CgatsTable argyll = ParseCgats(ReadFile(dir.File("lot.ti3")));
        ASSERT_EQ(argyll.rows.size(), 4u);
        for (std::size_t row = 0; row < 4; ++row) {
            EXPECT_EQ(argyll.rows[row].at(argyll.column("SAMPLE_LOC")),
                      "\"" + m.table.rows[row].at(m.table.column("SAMPLE_NAME")) + "\"");
            const std::vector<double> ours = RowSpectrum(m.table, row), theirs = RowSpectrum(argyll, row);
            ASSERT_EQ(theirs.size(), ours.size());
            for (std::size_t k = 0; k < ours.size(); ++k) EXPECT_NEAR(theirs[k], ours[k], kPrinted) << row << " " << k;
        }
    }
    // cxf2ti3 takes an object's first spectrum: the SCI ones of the CxF3 file.
    if (!OnPath("cxf2ti3").empty()) {
        const std::string cxf = dir.File("lot.cxf");
        ASSERT_EQ(measure(cxf).status, 0);
        const Outcome convert = RunProgram(OnPath("cxf2ti3"), {cxf, dir.File("fromcxf")});
        ASSERT_EQ(convert.status, 0) << convert.out << convert.err;
        const CgatsTable argyll = ParseCgats(ReadFile(dir.File("fromcxf.cie")));
        ASSERT_EQ(argyll.rows.size(), 2u);
        const std::string text = ReadFile(cxf);
        const std::string open = "ColorSpecification=\"Spectrum_SCI\" StartWL=\"" + std::to_string(m.range.start) + "\">";
        std::size_t at = 0;
        for (std::size_t row = 0; row < 2; ++row) {
            at = text.find(open, at);
            ASSERT_NE(at, std::string::npos);
            at += open.size();
            const std::vector<std::string> values = Words(text.substr(at, text.find('<', at) - at));
            const std::vector<double> theirs = RowSpectrum(argyll, row);
            ASSERT_EQ(theirs.size(), values.size());
            for (std::size_t k = 0; k < values.size(); ++k) EXPECT_NEAR(theirs[k], 100 * Number(values[k]), 1e-3) << k;
        }
    }
    const Outcome r = ReadWithColourScience(dir.File("read.py"), m.cgats);
    if (r.status == 77) GTEST_SKIP() << r.out;
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string want;
    for (std::size_t row = 0; row < 4; ++row) {
        std::string at550;
        velto::cli::AppendFixed(at550, m.table.value(row, "nm550"));
        want += m.table.rows[row].at(m.table.column("SAMPLE_NAME")) + " " + std::to_string(RowSpectrum(m.table, row).size()) +
                " " + at550 + "\n";
    }
    EXPECT_EQ(r.out, want);
}

INSTANTIATE_TEST_SUITE_P(Simulated, ToolComponents, ::testing::Values("Rilko_1", "Nerro_3"), velto::test::CaseName{});

// Whatever set the specular setting in force, the file holds what its
// header states: two rows a reading under SCI+SCE (the model's own
// setting, one an earlier run chose, or with the SCI and SCE spectra a UV
// setting gives in place of the plain ones), one under SCI. Where the
// instrument's readings hold one component only under SCI+SCE, the header
// names that one, and the run says so.
struct SettingCase {
    const char* name;
    const char* model;
    std::vector<std::string> earlier;  // an earlier run's options, which set the setting ({}: none)
    std::vector<std::string> options;  // the measuring run's
    LibrarySetup library;              // how the library takes the same reading
    const char* specular;              // the header's SPECULAR_COMPONENT; null: SCI+SCE or, said, SCI
};

const SettingCase kSettings[] = {
    {"ModelsOwnSciSce", "Quibra_1", {}, {}, {}, "SCI+SCE"},
    {"ModelsOwnSciSceWithGloss", "Sultor_2", {}, {}, {}, "SCI+SCE"},
    {"SciSceSetByAnEarlierRun", "Nerro_3", {"--specular", "sci+sce"}, {}, {}, "SCI+SCE"},
    {"SciSceSetByAnEarlierRunOnLodrix", "Lodrix_3", {"--specular", "sci+sce"}, {}, {}, "SCI+SCE"},
    {"SciSceSetByAnEarlierRunOnDorvo", "Dorvo_1", {"--specular", "sci+sce"}, {}, {}, "SCI+SCE"},
    {"SciSetByAnEarlierRun", "Rilko_1", {"--specular", "sci"}, {}, {}, "SCI"},
    {"UvSettingsOwnPair", "Rilko_1", {}, {"--uv", "7"}, {VELTO_UV_SETTING_FULL_AND_CUT, VELTO_DATA_SCI_UV_FULL, VELTO_DATA_SCE_UV_FULL}, "SCI+SCE"},
};

class ToolSpecularSetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(ToolSpecularSetting, EachReadingKeepsTheComponentsTheHeaderStates) {
    const SettingCase& c = GetParam();
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), file = dir.File("lot.cgats");
    ASSERT_EQ(RunVelto({"--state", state, "calibrate", c.model}).status, 0);
    if (!c.earlier.empty()) {
        std::vector<std::string> args = {"--state", state, "measure", c.model, "-o", dir.File("earlier.cgats")};
        args.insert(args.end(), c.earlier.begin(), c.earlier.end());
        ASSERT_EQ(RunVelto(args).status, 0);
    }
    std::vector<std::string> args = {"--state", state, "measure", c.model, "-n", "2", "-o", file};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome r = RunVelto(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const CgatsTable t = ParseCgats(ReadFile(file));
    const std::string specular = t.keywords.at("SPECULAR_COMPONENT");
    if (c.specular) {
        EXPECT_EQ(specular, c.specular);
    } else if (specular != "SCI+SCE") {
        EXPECT_EQ(specular, "SCI");
        EXPECT_NE(r.err.find(std::string(c.model) + " is set to SCI+SCE, but its reading holds only its SCI spectrum"),
                  std::string::npos)
            << r.err;
    }
    const bool both = specular == "SCI+SCE";
    const std::size_t each = both ? 2 : 1;
    ASSERT_EQ(t.rows.size(), 2 * each);
    EXPECT_EQ(std::find(t.fields.begin(), t.fields.end(), "SPECULAR_COMPONENT") != t.fields.end(), both);
    const std::size_t first = FirstBand(t.fields);
    const velto::Range range{std::stoi(t.fields.at(first).substr(2)), std::stoi(t.fields.back().substr(2)), 10};
    for (std::size_t row = 0; row < t.rows.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(t.rows[row].at(t.column("SAMPLE_ID")), std::to_string(row / each + 1));
        if (both) {
            EXPECT_EQ(t.rows[row].at(t.column("SPECULAR_COMPONENT")), row % 2 == 0 ? "SCI" : "SCE");
        }
        // Each row's L*a*b* is the library's of its own spectrum.
        const velto::Color lab = velto::Measurement(RowSpectrum(t, row), range)
                                     .color(velto::ColorSpace::lab, velto::Observer::ten_degree, velto::Illuminant::d65);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(t.value(row, std::string("LAB_") + "LAB"[i]), lab.values[i], kPrinted) << i;
        if (both && row % 2 == 1) {
            EXPECT_NE(RowSpectrum(t, row), RowSpectrum(t, row - 1)) << "the SCE row is the SCI one";
        }
    }
    // On a fresh instrument, the first reading's spectra are the library's
    // of the same data types.
    if (!c.earlier.empty()) return;
    const LibrarySeries lib =
        LibraryReadings(c.model, 1, VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB, c.library);
    const std::vector<const LibrarySpectrum*> want = lib.rows();
    ASSERT_EQ(want.size(), each);
    for (std::size_t row = 0; row < each; ++row) {
        const std::vector<double> ours = RowSpectrum(t, row);
        ASSERT_EQ(ours.size(), want[row]->spectrum.size());
        for (std::size_t k = 0; k < ours.size(); ++k) EXPECT_NEAR(ours[k], want[row]->spectrum[k], kPrinted) << row << " " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolSpecularSetting, ::testing::ValuesIn(kSettings), velto::test::CaseName{});

// An empty stored-target slot is named as such, not as a library code.
TEST(ToolEmptyTarget, SaysSoInsteadOfTheLibrarysCode) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"measure", "Nerro_3", "--reference", "target:7"},
          std::vector<std::string>{"target", "Nerro_3", "show", "7"}}) {
        std::vector<std::string> all{"--state", state};
        all.insert(all.end(), args.begin(), args.end());
        const Outcome r = RunVelto(all);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("target 7 is empty"), std::string::npos) << r.err;
    }
}

// A target stored on a model without a specular setting states no
// component, as that model's readings state none: a reading against it
// records every condition the target states (no note of a condition the
// samples do not record), and its export names no component.  On a model
// with the setting the target states its spectrum's component.
TEST(ToolTargetComponent, AModelWithoutASpecularSettingStatesNoneForItsTargets) {
    struct Case {
        const char* model;
        std::vector<std::string> setting;
        const char* stated;  // the export's component ("": none)
    };
    // (A model of each family that stores targets.)
    const Case cases[] = {{"Halvo_1", {}, ""},  {"Halvo_4", {}, ""},    {"Nerro_3", {"--specular", "sci"}, "SCI"},
                          {"Lodrix_1", {}, "SCI"}, {"Jekra_1", {}, "SCI"}, {"Dorvo_1", {}, "SCI"},
                          {"Brask", {}, "SCI"},    {"Tavik", {}, "SCI"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        velto::test::TempDir dir;
        const std::string state = dir.File("state");
        const std::string standard = dir.File("std.cgats");
        const auto run = [&](std::vector<std::string> args, bool setting) {
            args.insert(args.begin(), {"--state", state});
            if (setting) args.insert(args.end(), c.setting.begin(), c.setting.end());
            return RunVelto(args);
        };
        Outcome r = run({"measure", c.model, "--calibrate", "-o", standard}, true);
        ASSERT_EQ(r.status, 0) << r.err;
        r = run({"target", c.model, "save", "1", standard}, false);
        ASSERT_EQ(r.status, 0) << r.err;
        r = run({"measure", c.model, "--reference", "target:1"}, true);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("do not record all their conditions"), std::string::npos) << r.err;
        const std::string exported = dir.File("target.cgats");
        r = run({"target", c.model, "export", "1", "-o", exported}, false);
        ASSERT_EQ(r.status, 0) << r.err;
        const velto::cli::ReadingFile back = velto::cli::ReadReadingFile(exported);
        const auto specular = std::find_if(back.series.conditions.begin(), back.series.conditions.end(),
                                           [](const auto& k) { return k.first == "specular"; });
        EXPECT_EQ(specular == back.series.conditions.end() ? std::string() : specular->second, c.stated);
    }
}

}  // namespace components_test
