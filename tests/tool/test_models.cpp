// velto on every simulated model, as a process: list names it, info gives
// its identity, a measurement before the calibration is refused with the
// advice to calibrate, calibrate runs the missing calibrations, and the next
// runs measure at once (the state kept in between) into each of the four
// formats, whose values are the library's own for the same reading.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/ParamNames.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"
#include "velto/velto.hpp"

namespace {

using namespace velto::tool_test;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ToolList, NamesEveryModelOneALineThenTheSerialPorts) {
    const Outcome r = RunVelto({"list"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = SplitLines(r.out);
    const std::vector<std::string> models = velto::simulated_models();
    ASSERT_GT(lines.size(), models.size() + 1);
    EXPECT_EQ(lines[0], "simulated models:");
    for (std::size_t i = 0; i < models.size(); ++i) EXPECT_EQ(lines[1 + i], "  " + models[i]);
    const std::string& ports = lines[1 + models.size()];
    EXPECT_TRUE(ports == "serial ports:" || ports == "serial ports: none found") << ports;
    for (std::size_t i = 2 + models.size(); i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("  /dev/", 0), 0u) << lines[i];
}

// One format's run: the colour condition it asks for and how its file is
// read back into a spectrum and the colour values.
struct FormatCase {
    const char* name;
    int space, observer, illuminant;
    std::vector<std::string> options;
};
const FormatCase kFormats[] = {
    {"text", VELTO_COLOR_SPACE_LAB, VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, {}},
    {"csv", VELTO_COLOR_SPACE_LCH, VELTO_OBSERVER_2_DEGREE, VELTO_ILLUMINANT_A, {"--space", "LCh", "--observer", "2", "--illuminant", "A"}},
    {"json", VELTO_COLOR_SPACE_XYZ, VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_LED_B1,
     {"--space", "XYZ", "--illuminant", "LED_B1"}},
    {"cgats", VELTO_COLOR_SPACE_LAB, VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_F11, {"--illuminant", "F11"}},
};

const std::regex kIsoTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");

// Holds a file's reading against the library's.
void ExpectReading(const FormatCase& f, const std::string& text, const LibrarySeries& lib) {
    SCOPED_TRACE(f.name);
    const LibraryReading& want = lib.readings.at(0);
    const int bands = lib.info.DataSize, first = lib.info.WaveLengthStart;
    std::vector<double> spectrum, color;
    if (std::string(f.name) == "text") {
        // "  L* 76.9632  a* -32.5962  b* 14.7836", then rows "    360 nm   22.7600 ..."
        for (const std::string& line : SplitLines(text)) {
            const std::vector<std::string> w = Words(line);
            if (w.size() == 6 && w[0] == "L*") color = {Number(w[1]), Number(w[3]), Number(w[5])};
            if (w.size() >= 3 && w[1] == "nm") {
                EXPECT_EQ(Number(w[0]), first + 10 * static_cast<int>(spectrum.size()));
                for (std::size_t i = 2; i < w.size(); ++i) spectrum.push_back(Number(w[i]));
            }
        }
    } else if (std::string(f.name) == "csv") {
        const std::vector<std::string> lines = SplitLines(text);
        ASSERT_EQ(lines.size(), 2u);
        const std::vector<std::string> head = Split(lines[0], ','), row = Split(lines[1], ',');
        // Between the colour values and the spectrum: gloss and the
        // measuring conditions, by name.
        const std::size_t firstBand = FirstBand(head);
        ASSERT_EQ(head.size(), firstBand + static_cast<std::size_t>(bands));
        EXPECT_EQ(std::vector<std::string>(head.begin(), head.begin() + 6),
                  (std::vector<std::string>{"sample", "name", "time", "L*", "C*", "h"}));
        for (std::size_t i = 6; i < firstBand; ++i) {
            const std::vector<std::string> named = {"gloss", "area", "specular", "uv", "uv_filter", "mode"};
            EXPECT_NE(std::find(named.begin(), named.end(), head[i]), named.end()) << head[i];
        }
        ASSERT_EQ(row.size(), head.size());
        EXPECT_EQ(row[0], "1");
        EXPECT_TRUE(std::regex_match(row[2], kIsoTime)) << row[2];
        for (int i = 0; i < bands; ++i) EXPECT_EQ(head[firstBand + static_cast<std::size_t>(i)], std::to_string(first + 10 * i));
        for (std::size_t i = 3; i < 6; ++i) color.push_back(Number(row[i]));
        for (std::size_t i = firstBand; i < row.size(); ++i) spectrum.push_back(Number(row[i]));
    } else if (std::string(f.name) == "json") {
        const std::vector<std::string> lines = SplitLines(text);
        ASSERT_EQ(lines.size(), 1u);
        const nlohmann::json j = nlohmann::json::parse(lines[0]);
        EXPECT_EQ(j.at("sample"), 1);
        EXPECT_TRUE(std::regex_match(j.at("time").get<std::string>(), kIsoTime));
        EXPECT_EQ(j.at("observer"), 10);
        EXPECT_EQ(j.at("illuminant"), "LED-B1");
        EXPECT_EQ(j.at("space"), "XYZ");
        EXPECT_EQ(j.at("model"), std::string(lib.info.InstrumentName));
        for (const char* c : {"X", "Y", "Z"}) color.push_back(j.at("color").at(c).get<double>());
        spectrum = j.at("spectrum").get<std::vector<double>>();
        const std::vector<int> wavelengths = j.at("wavelengths").get<std::vector<int>>();
        ASSERT_EQ(wavelengths.size(), static_cast<std::size_t>(bands));
        for (int i = 0; i < bands; ++i) EXPECT_EQ(wavelengths[static_cast<std::size_t>(i)], first + 10 * i);
        // JSON keeps every digit: the very values of the library.
        EXPECT_EQ(spectrum, want.spectrum);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(color[static_cast<std::size_t>(i)], want.color[static_cast<std::size_t>(i)]);
    } else {
        const CgatsTable t = ParseCgats(text);
        EXPECT_EQ(t.first, "CGATS.17");
        EXPECT_EQ(t.keywords.at("ILLUMINATION_NAME"), "F11");
        EXPECT_EQ(t.keywords.at("OBSERVER_ANGLE"), "10");
        EXPECT_EQ(t.keywords.at("INSTRUMENTATION"),
                  std::string(lib.info.InstrumentName) + " " + std::to_string(lib.info.SerialNo));
        ASSERT_EQ(t.rows.size(), 1u);
        const std::vector<std::string> fixed = {"SAMPLE_ID", "SAMPLE_NAME", "XYZ_X", "XYZ_Y", "XYZ_Z", "LAB_L", "LAB_A", "LAB_B"};
        EXPECT_EQ(std::vector<std::string>(t.fields.begin(), t.fields.begin() + 8), fixed);
        EXPECT_EQ(t.fields.back(), "nm" + std::to_string(lib.info.WaveLengthEnd));
        for (const char* c : {"XYZ_X", "XYZ_Y", "XYZ_Z"}) color.push_back(t.value(0, c));
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(color[i], want.xyz[i], kPrinted);
        color.clear();
        for (const char* c : {"LAB_L", "LAB_A", "LAB_B"}) color.push_back(t.value(0, c));
        for (int i = 0; i < bands; ++i) spectrum.push_back(t.value(0, "nm" + std::to_string(first + 10 * i)));
    }
    ASSERT_EQ(spectrum.size(), static_cast<std::size_t>(bands));
    ASSERT_EQ(color.size(), 3u);
    for (std::size_t i = 0; i < spectrum.size(); ++i) EXPECT_NEAR(spectrum[i], want.spectrum[i], kPrinted) << i;
    const std::array<double, 3>& values = std::string(f.name) == "cgats" ? want.lab : want.color;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(color[i], values[i], kPrinted) << i;
}

class ToolModels : public ::testing::TestWithParam<std::string> {};

TEST_P(ToolModels, InfoCalibrateThenMeasureInEachFormat) {
    const std::string model = GetParam();
    velto::test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string state = dir.File("state");
    const LibrarySeries lib = LibraryReadings(model, 1);
    ASSERT_EQ(lib.readings.size(), 1u);

    const Outcome info = RunVelto({"--state", state, "info", model});
    ASSERT_EQ(info.status, 0) << info.err;
    // "label:   value" lines
    std::map<std::string, std::string> fields;
    for (const std::string& line : SplitLines(info.out)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::size_t value = line.find_first_not_of(' ', colon + 1);
        fields[line.substr(line.find_first_not_of(' '), colon - line.find_first_not_of(' '))] =
            value == std::string::npos ? "" : line.substr(value);
    }
    EXPECT_EQ(fields["port"], model + " (simulated)");
    EXPECT_EQ(fields["product"], lib.info.InstrumentName);
    EXPECT_EQ(fields["serial number"], std::to_string(lib.info.SerialNo));
    EXPECT_EQ(fields["firmware"], std::to_string(lib.info.VersionMajor) + "." + std::to_string(lib.info.VersionMinor) +
                                      "." + std::to_string(lib.info.VersionFree));
    EXPECT_EQ(fields["wavelengths"], std::to_string(lib.info.WaveLengthStart) + " to " +
                                         std::to_string(lib.info.WaveLengthEnd) + " nm, " +
                                         std::to_string(lib.info.DataSize) + " values at 10-nm steps");
    EXPECT_EQ(fields["calibration"], "white calibration missing");
    for (const char* offer : {"areas", "modes", "geometries", "UV settings", "gloss", "samples"})
        EXPECT_EQ(fields.count(offer), 1u) << offer << "\n" << info.out;
    EXPECT_EQ(fields["targets"], lib.targets);
    // The finder camera: on these families (the header's camera functions).
    const std::string product = lib.info.InstrumentName;
    const bool camera = product == "Rilko" || product == "Quibra" || product == "Pavor" || product == "Brask" ||
                        product == "Ulvex" || product == "Vardix";
    EXPECT_EQ(fields["camera"], camera ? "yes" : "no");

    // Before a calibration the instrument refuses, and the message says
    // what to do.
    const Outcome early = RunVelto({"--state", state, "measure", model});
    EXPECT_EQ(early.status, 3);
    for (const std::string& part : {std::string("VeltoSDK_PollingMeasurement returned 130 (VELTO_RET_NOT_CALIBRATED"),
                                    "velto calibrate " + model, std::string("--calibrate")})
        EXPECT_TRUE(Contains(early.err, part)) << part << "\n" << early.err;

    const Outcome calibrate = RunVelto({"--state", state, "calibrate", model});
    ASSERT_EQ(calibrate.status, 0) << calibrate.err;
    EXPECT_TRUE(Contains(calibrate.out, "zero calibration: done\nwhite calibration: done\n")) << calibrate.out;
    EXPECT_TRUE(Contains(calibrate.out, "status: calibrated\n")) << calibrate.out;

    for (const FormatCase& f : kFormats) {
        const LibrarySeries want = LibraryReadings(model, 1, f.observer, f.illuminant, f.space);
        const std::string file = dir.File(std::string("reading.") + f.name);
        std::vector<std::string> args = {"--state", state, "measure", model, "--format", f.name, "-o", file};
        args.insert(args.end(), f.options.begin(), f.options.end());
        const Outcome m = RunVelto(args);
        ASSERT_EQ(m.status, 0) << f.name << ": " << m.err;
        EXPECT_EQ(m.out, "") << "the reading went to the file";
        ExpectReading(f, ReadFile(file), want);
    }
}

INSTANTIATE_TEST_SUITE_P(Simulated, ToolModels, ::testing::ValuesIn(velto::simulated_models()), velto::test::CaseName{});

}  // namespace
