// Samples one at a time: on a terminal each Enter takes a reading, named
// by what is typed (or as a series is: sample, sample-2), shown at once
// while the file is written, and q ends with the file complete; names from a file with the
// end of input ending the series; the button of a simulated camera model;
// --average as the mean of the readings; the measuring conditions by name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ReadingWriter.h"
#include "support/ParamNames.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"

namespace {

using namespace velto::tool_test;

// Rows of a CGATS file so far (0 before it is made).
std::size_t RowsIn(const std::string& path) {
    std::size_t rows = 0;
    bool data = false;
    for (const std::string& line : SplitLines(ReadFile(path))) {
        if (line == "END_DATA") data = false;
        if (data) ++rows;
        if (line == "BEGIN_DATA") data = true;
    }
    return rows;
}

TEST(ToolSamples, OnATerminalEachEnterTakesOneNamedReadingShownAsTheFileGrows) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), standard = dir.File("std.cgats"), lot = dir.File("lot.cgats");
    ASSERT_EQ(RunVelto({"--state", state, "measure", "Halvo_1", "--calibrate", "--name", "std", "-o", standard}).status, 0);
    OnTerminal t({"--state", state, "measure", "Halvo_1", "--samples", "--reference", standard, "--tolerance", "1", "-o",
                  lot});
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("sample 1: type its name (Enter: sample)")) << t.output();
    EXPECT_EQ(RowsIn(lot), 0u) << "nothing measured before the Enter";
    t.type("Pantone 354 C\n");
    // Its values and its verdict on the terminal, and its row in the file.
    ASSERT_TRUE(t.waitFor("Pantone 354 C:  L* ")) << t.output();
    ASSERT_TRUE(t.waitFor("against std: dE00 ")) << t.output();
    ASSERT_TRUE(t.waitFor("sample 2: type its name (Enter: sample-2)")) << t.output();
    EXPECT_EQ(RowsIn(lot), 1u);
    t.type("\n");
    ASSERT_TRUE(t.waitFor("sample-2:  L* ")) << t.output();
    ASSERT_TRUE(t.waitFor("sample 3:")) << t.output();
    t.type("q\n");
    const int status = t.wait();

    // The tool's own reader gives the names back as typed, with the
    // differences and verdicts that the terminal showed.
    const velto::cli::ReadingFile file = velto::cli::ReadReadingFile(lot);
    ASSERT_EQ(file.readings.size(), 2u);
    EXPECT_EQ(file.readings[0].name, "Pantone 354 C");
    EXPECT_EQ(file.readings[1].name, "sample-2");
    const velto::cli::ReadingFile std = velto::cli::ReadReadingFile(standard);
    bool failed = false;
    for (const velto::cli::Reading& r : file.readings) {
        ASSERT_TRUE(r.check.has_value());
        const std::array<double, 4> want = LibraryDifference(VELTO_EQUATION_DE00, 360, 740,
                                                             std.readings[0].spectrum.values, r.spectrum.values);
        EXPECT_NEAR(r.check->total, want[0], kPrinted);
        ASSERT_TRUE(r.check->pass.has_value());
        EXPECT_EQ(*r.check->pass, r.check->total <= 1.0);
        failed = failed || !*r.check->pass;
        std::string shown = r.name + ":";
        EXPECT_NE(t.output().find(shown), std::string::npos) << shown;
    }
    EXPECT_EQ(status, failed ? 1 : 0) << t.output();
}

TEST(ToolSamples, NamesFromAFileAndTheEndOfInputEndTheSeries) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), names = dir.File("names.txt"), input = dir.File("input"),
                      out = dir.File("lot.csv");
    ASSERT_EQ(RunVelto({"--state", state, "calibrate", "Halvo_1"}).status, 0);
    WriteFile(names, "Pantone 354 C\n\n  \"quoted\" blue \nthird\n");
    // Two lines of input (not a terminal: each line one reading), then the
    // end of input before the third name.
    WriteFile(input, "\n\n");
    const Outcome r = RunVeltoWithInput({"--state", state, "measure", "Halvo_1", "--samples", names, "-o", out}, input);
    ASSERT_EQ(r.status, 0) << r.err;
    const velto::cli::ReadingFile file = velto::cli::ReadReadingFile(out);
    ASSERT_EQ(file.readings.size(), 2u);
    EXPECT_EQ(file.readings[0].name, "Pantone 354 C");
    EXPECT_EQ(file.readings[1].name, "\"quoted\" blue");
    // Not on a terminal: no prompts, the values still reported beside the file.
    EXPECT_EQ(r.err.find("press Enter"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Pantone 354 C:  L* "), std::string::npos) << r.out;
    // And the same readings as a series takes.
    const LibrarySeries lib = LibraryReadings("Halvo_1", 2);
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t k = 0; k < lib.readings[i].spectrum.size(); ++k)
            EXPECT_NEAR(file.readings[i].spectrum.values[k], lib.readings[i].spectrum[k], kPrinted);
}

// Rilko_1 and Brask: camera models whose button the library's worker
// serves; a simulated press (SIGUSR1) reaches the tool through the trigger
// mode's data flag, and its reading is the instrument's.
class ToolTrigger : public ::testing::TestWithParam<std::string> {};

TEST_P(ToolTrigger, TheSimulatedButtonTakesTheReading) {
    const std::string model = GetParam();
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), out = dir.File("lot.json");
    // (The instrument's first reading: its SCI and its SCE spectrum where
    // the model's setting is SCI+SCE.)
    const LibrarySeries lib = LibraryReadings(model, 1);
    const std::vector<const LibrarySpectrum*> want = lib.rows();
    ASSERT_EQ(RunVelto({"--state", state, "calibrate", model}).status, 0);
    OnTerminal t({"--state", state, "measure", model, "--samples", "-o", out});
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("or press the instrument's button; q ends: ")) << t.output();
    t.signal(SIGUSR1);
    ASSERT_TRUE(t.waitFor("(the instrument's button)")) << t.output();
    ASSERT_TRUE(t.waitFor(lib.both ? "sample SCE:  " : "sample:  ")) << t.output();
    ASSERT_TRUE(t.waitFor("sample 2:")) << t.output();
    t.type("q\n");
    EXPECT_EQ(t.wait(), 0) << t.output();
    const std::vector<std::string> lines = SplitLines(ReadFile(out));
    ASSERT_EQ(lines.size(), want.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const nlohmann::json j = nlohmann::json::parse(lines[k]);
        EXPECT_EQ(j.at("sample"), 1);
        EXPECT_EQ(j.value("component", ""), lib.both ? (k == 0 ? "SCI" : "SCE") : "") << k;
        EXPECT_EQ(j.at("spectrum").get<std::vector<double>>(), want[k]->spectrum)
            << "the button's reading is the instrument's first (" << k << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Camera, ToolTrigger, ::testing::Values("Rilko_1", "Brask"), velto::test::CaseName{});

TEST(ToolAverage, EachSampleIsTheMeanOfItsReadingsAndItsColourTheMeansColour) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), out = dir.File("avg.json");
    ASSERT_EQ(RunVelto({"--state", state, "calibrate", "Halvo_1"}).status, 0);
    const Outcome r = RunVelto({"--state", state, "measure", "Halvo_1", "-n", "2", "--average", "3", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = SplitLines(ReadFile(out));
    ASSERT_EQ(lines.size(), 2u);
    const LibrarySeries lib = LibraryReadings("Halvo_1", 6);
    ASSERT_EQ(lib.readings.size(), 6u);
    for (std::size_t s = 0; s < 2; ++s) {
        const nlohmann::json j = nlohmann::json::parse(lines[s]);
        EXPECT_EQ(j.at("averaged"), 3);
        const std::vector<double> spectrum = j.at("spectrum").get<std::vector<double>>();
        std::vector<double> mean(spectrum.size(), 0.0);
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t i = 0; i < mean.size(); ++i) mean[i] += lib.readings[3 * s + k].spectrum[i] / 3;
        for (std::size_t i = 0; i < mean.size(); ++i) EXPECT_NEAR(spectrum[i], mean[i], 1e-9) << i;
        double lab[3] = {};
        ASSERT_EQ(VeltoSDK_CalculateColor(VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB, 360, 740,
                                          spectrum.data(), lab),
                  VELTO_RET_OK);
        for (const auto& [i, c] : {std::pair<int, const char*>{0, "L*"}, {1, "a*"}, {2, "b*"}})
            EXPECT_DOUBLE_EQ(j.at("color").at(c).get<double>(), lab[i]);
    }
}

TEST(ToolAverage, WithSamplesEachReadingWaitsForItsOwnEnterAndTheirStatisticsGoToStandardError) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state"), out = dir.File("lot.cgats");
    ASSERT_EQ(RunVelto({"--state", state, "calibrate", "Halvo_1"}).status, 0);
    OnTerminal t({"--state", state, "measure", "Halvo_1", "--samples", "--average", "2", "-o", out});
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("sample 1: type its name")) << t.output();
    t.type("paper\n");
    ASSERT_TRUE(t.waitFor("reading 2 of 2 of paper: press Enter")) << t.output();
    EXPECT_EQ(RowsIn(out), 0u) << "the sample waits for its second reading";
    t.type("\n");
    ASSERT_TRUE(t.waitFor("paper: statistics of 2 readings")) << t.output();
    ASSERT_TRUE(t.waitFor("sample 2:")) << t.output();
    EXPECT_EQ(RowsIn(out), 1u);
    // q in the middle of a sample leaves it out; the file stays whole.
    t.type("\n");
    ASSERT_TRUE(t.waitFor("reading 2 of 2 of sample-2")) << t.output();
    t.type("q\n");
    EXPECT_EQ(t.wait(), 0) << t.output();
    EXPECT_NE(t.output().find("sample-2 left out"), std::string::npos) << t.output();
    const CgatsTable table = ParseCgats(ReadFile(out));
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.keywords.at("AVERAGED_READINGS"), "2");
}

// A condition by name: set on the instrument, recorded in every format;
// a name the model does not list is refused with the list.
struct ConditionCase {
    const char* name;
    const char* model;
    std::vector<std::string> options;
    int status;
    std::vector<std::pair<std::string, std::string>> recorded;  // name, value; or the message's texts
    std::size_t rows = 1;  // the rows of a reading: 2 where the setting in force is SCI+SCE
};

const ConditionCase kConditions[] = {
    {"SpecularUvAndModeOfNerro3", "Nerro_3", {"--specular", "sce", "--uv", "cut", "--mode", "color"}, 0,
     {{"specular", "SCE"}, {"uv", "cut"}, {"mode", "color"}, {"area", "0"}}},
    {"ModeOfHalvo", "Halvo_1", {"--mode", "color"}, 0, {{"mode", "color"}, {"area", "0"}}},
    {"AreaChosenOnTheInstrument", "Halvo_1", {"--area", "1"}, 2,
     {{"--area: Halvo_1 lists 0, 1, but takes the choice on the instrument itself", ""}}},
    {"UvFilterOfUlvex", "Ulvex", {"--uv-filter", "400", "--area", "2"}, 0,
     {{"uv_filter", "400"}, {"area", "2"}, {"specular", "SCI+SCE"}}, 2},
    {"AreaNotListed", "Halvo_1", {"--area", "7"}, 2, {{"--area 7: Halvo_1 offers 0, 1", ""}}},
    {"SpecularNotOffered", "Halvo_1", {"--specular", "sce"}, 2, {{"Halvo_1 offers no choice of specular", ""}}},
    {"UvNotListed", "Nerro_3", {"--uv", "violet"}, 2, {{"--uv violet: Nerro_3 offers full, cut, 7, adjusted", ""}}},
    {"UvFilterOutOfRange", "Ulvex", {"--uv-filter", "1000"}, 2, {{"--uv-filter 1000: Ulvex offers 0 to 999, or none", ""}}},
};

class ToolConditions : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(ToolConditions, ByNameRecordedInEveryFormatOrRefusedWithTheList) {
    const ConditionCase& c = GetParam();
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    ASSERT_EQ(RunVelto({"--state", state, "calibrate", c.model}).status, 0);
    for (const char* ext : {"cgats", "csv", "json"}) {
        SCOPED_TRACE(ext);
        const std::string file = dir.File(std::string("r.") + ext);
        std::vector<std::string> args = {"--state", state, "measure", c.model, "-o", file};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome r = RunVelto(args);
        ASSERT_EQ(r.status, c.status) << r.err;
        if (c.status != 0) {
            for (const auto& part : c.recorded) EXPECT_NE(r.err.find(part.first), std::string::npos) << r.err;
            EXPECT_FALSE(std::filesystem::exists(file)) << "no file for a refused condition";
            continue;
        }
        const std::string text = ReadFile(file);
        static const std::map<std::string, std::string> kKeywords = {{"area", "MEASUREMENT_AREA"},
                                                                     {"specular", "SPECULAR_COMPONENT"},
                                                                     {"uv", "UV_SETTING"},
                                                                     {"uv_filter", "UV_FILTER"},
                                                                     {"mode", "MEASUREMENT_MODE"}};
        // (Every row records them: a reading's SCI and SCE rows alike.)
        const std::vector<std::string> lines = SplitLines(text);
        if (std::string(ext) == "cgats") EXPECT_EQ(ParseCgats(text).rows.size(), c.rows);
        else ASSERT_EQ(lines.size() - (std::string(ext) == "csv" ? 1 : 0), c.rows);
        for (const auto& [name, value] : c.recorded) {
            if (std::string(ext) == "cgats") {
                EXPECT_EQ(ParseCgats(text).keywords[kKeywords.at(name)], value) << name;
            } else if (std::string(ext) == "csv") {
                const std::vector<std::string> head = Split(lines.at(0), ',');
                const auto at = std::find(head.begin(), head.end(), name);
                ASSERT_NE(at, head.end()) << name;
                for (std::size_t l = 1; l < lines.size(); ++l)
                    EXPECT_EQ(Split(lines[l], ',').at(static_cast<std::size_t>(at - head.begin())), value) << name << " " << l;
            } else {
                for (const std::string& line : lines) EXPECT_EQ(nlohmann::json::parse(line).at(name), value) << name;
            }
        }
    }
    if (c.status != 0) return;
    // The instrument kept the conditions: info's next run reads them back
    // in the same names (area and mode where chosen).
    const Outcome again = RunVelto({"--state", state, "measure", c.model, "--format", "json"});
    ASSERT_EQ(again.status, 0) << again.err;
    const std::vector<std::string> lines = SplitLines(again.out);
    ASSERT_EQ(lines.size(), c.rows);
    for (const std::string& line : lines)
        for (const auto& [name, value] : c.recorded) EXPECT_EQ(nlohmann::json::parse(line).at(name), value) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolConditions, ::testing::ValuesIn(kConditions), velto::test::CaseName{});

// Gloss is written where the model measures it (Halvo_1 in its mode with
// gloss), and nowhere else (Jekra_1's readings have none).
TEST(ToolConditions, GlossWrittenWhereMeasured) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    for (const auto& [model, gloss] : {std::pair<const char*, bool>{"Halvo_1", true}, {"Jekra_1", false}}) {
        SCOPED_TRACE(model);
        const std::string file = dir.File(std::string(model) + ".cgats");
        ASSERT_EQ(RunVelto({"--state", state, "measure", model, "--calibrate", "-o", file}).status, 0);
        const CgatsTable t = ParseCgats(ReadFile(file));
        const bool has = std::find(t.fields.begin(), t.fields.end(), "GLOSS") != t.fields.end();
        EXPECT_EQ(has, gloss);
        if (has) {
            EXPECT_GT(t.value(0, "GLOSS"), 0.0);
        }
    }
}

}  // namespace
