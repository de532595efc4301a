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

#include "support/OfferedModels.h"
#include "support/ParamNames.h"
#include "support/TestHelpers.h"
#include "tool/ToolFiles.h"
#include "tool/ToolProcess.h"
#include "velto/velto.hpp"

namespace {

using namespace velto::tool_test;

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

// A row of a file as read back: a reading's spectrum, its colour values
// and the component it is labelled with (empty where none).
struct FileRow {
    std::vector<double> spectrum, color;
    std::string component;
};

// The rows of a file in format f, each field checked where it is read.
std::vector<FileRow> FileRows(const FormatCase& f, const std::string& text, const LibrarySeries& lib) {
    const int bands = lib.info.DataSize, first = lib.info.WaveLengthStart;
    std::vector<FileRow> rows;
    if (std::string(f.name) == "text") {
        // "sample 1  sample (SCI)  <time>", "  L* 76.9632  a* -32.5962  b* 14.7836",
        // then rows "    360 nm   22.7600 ..."
        for (const std::string& line : SplitLines(text)) {
            const std::vector<std::string> w = Words(line);
            if (line.rfind("sample ", 0) == 0) {
                EXPECT_EQ(w.size(), lib.both ? 5u : 4u) << line;
                EXPECT_EQ(w.at(1), "1") << line;
                FileRow r;
                if (w.size() == 5 && w[3].size() > 2 && w[3].front() == '(' && w[3].back() == ')')
                    r.component = w[3].substr(1, w[3].size() - 2);
                rows.push_back(r);
            }
            if (rows.empty()) continue;
            if (w.size() == 6 && w[0] == "L*") rows.back().color = {Number(w[1]), Number(w[3]), Number(w[5])};
            if (w.size() >= 3 && w[1] == "nm") {
                EXPECT_EQ(Number(w[0]), first + 10 * static_cast<int>(rows.back().spectrum.size()));
                for (std::size_t i = 2; i < w.size(); ++i) rows.back().spectrum.push_back(Number(w[i]));
            }
        }
    } else if (std::string(f.name) == "csv") {
        const std::vector<std::string> lines = SplitLines(text);
        EXPECT_GE(lines.size(), 2u);
        if (lines.empty()) return rows;
        const std::vector<std::string> head = Split(lines[0], ',');
        // Between the colour values and the spectrum: gloss and the
        // measuring conditions, by name; the component after the time
        // where the readings come as SCI and SCE.
        const std::size_t firstBand = FirstBand(head), endBand = EndOfBands(head), colour = lib.both ? 4 : 3;
        EXPECT_EQ(endBand, firstBand + static_cast<std::size_t>(bands));
        // After the spectrum, the columns added since velto first wrote
        // CSV, in their order: the colour's illuminant and observer, the
        // instrument and the origin.
        EXPECT_EQ(std::vector<std::string>(head.begin() + static_cast<std::ptrdiff_t>(endBand), head.end()),
                  (std::vector<std::string>{"illuminant", "observer", "port", "model", "serial", "originator", "created"}));
        std::vector<std::string> leading = {"sample", "name", "time", "L*", "C*", "h"};
        if (lib.both) leading.insert(leading.begin() + 3, "component");
        EXPECT_EQ(std::vector<std::string>(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(leading.size())), leading);
        // (And the mark of the simulator's readings, and the spectra's unit
        // just before them.)
        for (std::size_t i = leading.size(); i < firstBand; ++i) {
            const std::vector<std::string> named = {"gloss", "area",      "specular", "uv",
                                                    "uv_filter", "mode", "simulated", "unit"};
            EXPECT_NE(std::find(named.begin(), named.end(), head[i]), named.end()) << head[i];
        }
        EXPECT_NE(std::find(head.begin(), head.end(), "simulated"), head.end());
        EXPECT_EQ(head[firstBand - 1], "unit");
        for (int i = 0; i < bands; ++i) EXPECT_EQ(head[firstBand + static_cast<std::size_t>(i)], std::to_string(first + 10 * i));
        for (std::size_t l = 1; l < lines.size(); ++l) {
            const std::vector<std::string> row = Split(lines[l], ',');
            EXPECT_EQ(row.size(), head.size());
            if (row.size() != head.size()) continue;
            EXPECT_EQ(row[0], "1");
            EXPECT_EQ(row[firstBand - 1], "percent");
            EXPECT_TRUE(std::regex_match(row[2], kIsoTime)) << row[2];
            FileRow r;
            if (lib.both) r.component = row[3];
            for (std::size_t i = colour; i < colour + 3; ++i) r.color.push_back(Number(row[i]));
            for (std::size_t i = firstBand; i < endBand; ++i) r.spectrum.push_back(Number(row[i]));
            rows.push_back(r);
        }
    } else if (std::string(f.name) == "json") {
        const std::size_t n = lib.rows().size();
        const std::vector<std::string> lines = SplitLines(text);
        EXPECT_EQ(lines.size(), n);
        for (std::size_t l = 0; l < lines.size() && l < n; ++l) {
            const nlohmann::json j = nlohmann::json::parse(lines[l]);
            EXPECT_EQ(j.at("sample"), 1);
            EXPECT_TRUE(std::regex_match(j.at("time").get<std::string>(), kIsoTime));
            EXPECT_EQ(j.at("observer"), 10);
            EXPECT_EQ(j.at("illuminant"), "LED-B1");
            EXPECT_EQ(j.at("space"), "XYZ");
            EXPECT_EQ(j.at("model"), std::string(lib.info.InstrumentName));
            EXPECT_EQ(j.at("unit"), "percent");
            FileRow r;
            EXPECT_EQ(j.contains("component"), lib.both);
            if (j.contains("component")) r.component = j.at("component").get<std::string>();
            for (const char* c : {"X", "Y", "Z"}) r.color.push_back(j.at("color").at(c).get<double>());
            r.spectrum = j.at("spectrum").get<std::vector<double>>();
            const std::vector<int> wavelengths = j.at("wavelengths").get<std::vector<int>>();
            EXPECT_EQ(wavelengths.size(), static_cast<std::size_t>(bands));
            for (std::size_t i = 0; i < wavelengths.size(); ++i) EXPECT_EQ(wavelengths[i], first + 10 * static_cast<int>(i));
            // JSON keeps every digit: the very values of the library.
            const LibrarySpectrum& want = *lib.rows()[l];
            EXPECT_EQ(r.spectrum, want.spectrum) << l;
            for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(r.color.at(i), want.color[i]) << l << " " << i;
            rows.push_back(r);
        }
    } else {
        const CgatsTable t = ParseCgats(text);
        EXPECT_EQ(t.first, "CGATS.17");
        EXPECT_EQ(t.keywords.at("ILLUMINATION_NAME"), "F11");
        EXPECT_EQ(t.keywords.at("OBSERVER_ANGLE"), "10");
        EXPECT_EQ(t.keywords.at("SPECTRAL_NORM"), "1");  // (the values reflectance factors)
        EXPECT_EQ(t.keywords.at("INSTRUMENTATION"),
                  std::string(lib.info.InstrumentName) + " " + std::to_string(lib.info.SerialNo));
        const std::vector<std::string> fixed = {"SAMPLE_ID", "SAMPLE_NAME", "XYZ_X", "XYZ_Y", "XYZ_Z", "LAB_L", "LAB_A", "LAB_B"};
        EXPECT_EQ(std::vector<std::string>(t.fields.begin(), t.fields.begin() + 8), fixed);
        EXPECT_EQ(t.fields.back(), "nm" + std::to_string(lib.info.WaveLengthEnd));
        // The header states what the rows hold: SCI+SCE only with a row of
        // each component a reading, each row naming its own.
        const auto specular = t.keywords.find("SPECULAR_COMPONENT");
        EXPECT_EQ(specular != t.keywords.end() && specular->second == "SCI+SCE", lib.both);
        EXPECT_EQ(std::find(t.fields.begin(), t.fields.end(), "SPECULAR_COMPONENT") != t.fields.end(), lib.both);
        const std::vector<const LibrarySpectrum*> want = lib.rows();
        for (std::size_t row = 0; row < t.rows.size() && row < want.size(); ++row) {
            FileRow r;
            if (lib.both) {
                r.component = t.rows[row].at(t.column("SPECULAR_COMPONENT"));
                EXPECT_EQ(t.rows[row].at(t.column("SAMPLE_NAME")), "sample_" + r.component);
            }
            EXPECT_EQ(t.rows[row].at(t.column("SAMPLE_ID")), "1");
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_NEAR(t.value(row, fixed[2 + i]), want[row]->xyz[i], kPrinted) << row << " " << i;
            for (const char* c : {"LAB_L", "LAB_A", "LAB_B"}) r.color.push_back(t.value(row, c));
            for (int i = 0; i < bands; ++i) r.spectrum.push_back(t.percent(row, "nm" + std::to_string(first + 10 * i)));
            rows.push_back(r);
        }
        EXPECT_EQ(t.rows.size(), want.size());
    }
    return rows;
}

// Holds a file's rows against the library's reading: one row, or where
// the setting is SCI+SCE its SCI row then its SCE row, each labelled and
// each with its own spectrum and colour values.
void ExpectReading(const FormatCase& f, const std::string& text, const LibrarySeries& lib) {
    SCOPED_TRACE(f.name);
    ASSERT_EQ(lib.readings.size(), 1u);
    const std::vector<const LibrarySpectrum*> want = lib.rows();
    ASSERT_EQ(want.size(), lib.both ? 2u : 1u);
    const std::vector<FileRow> rows = FileRows(f, text, lib);
    ASSERT_EQ(rows.size(), want.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        const FileRow& r = rows[k];
        EXPECT_EQ(r.component, lib.both ? (k == 0 ? "SCI" : "SCE") : "");
        ASSERT_EQ(r.spectrum.size(), static_cast<std::size_t>(lib.info.DataSize));
        ASSERT_EQ(r.color.size(), 3u);
        for (std::size_t i = 0; i < r.spectrum.size(); ++i) EXPECT_NEAR(r.spectrum[i], want[k]->spectrum[i], kPrinted) << i;
        const std::array<double, 3>& values = std::string(f.name) == "cgats" ? want[k]->lab : want[k]->color;
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(r.color[i], values[i], kPrinted) << i;
    }
    // The two components of a reading differ (the SCE row is no copy).
    if (lib.both) {
        EXPECT_NE(want[0]->spectrum, want[1]->spectrum);
    }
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
    // (White calibration missing, or the user calibration where the model's
    // default switches it on: the state the library reads fresh.)
    EXPECT_EQ(fields["calibration"], lib.fresh);
    EXPECT_TRUE(lib.fresh == "white calibration missing" || lib.fresh == "user calibration missing") << lib.fresh;
    for (const char* offer : {"areas", "modes", "geometries", "UV settings", "gloss", "samples"})
        EXPECT_EQ(fields.count(offer), 1u) << offer << "\n" << info.out;
    // The target numbers, and whether target save stores one from a
    // measured file (tried below): the multi-angle models (those with
    // measuring angles, the offered table says) cannot.
    const bool multiAngle = velto::test::Offers("GetCapabilityOfMeasAngle", model);
    EXPECT_EQ(fields["targets"],
              lib.targets == "none" ? lib.targets
              : multiAngle
                  ? lib.targets + " (target save cannot store one from a measured file: multi-angle targets)"
                  : lib.targets + " (target save stores one from a measured file)");
    // Measurement mode 3 by the header's name beside its number.
    EXPECT_EQ(Contains(fields["modes"], "3"), Contains(fields["modes"], "3 (alternate colour)")) << fields["modes"];
    // The finder camera: on the models that offer the camera functions.
    const bool camera = velto::test::Offers("GetCameraId", model);
    EXPECT_EQ(fields["camera"], camera ? "yes" : "no");

    // Before a calibration the instrument refuses, and the message says
    // what to do.
    const Outcome early = RunVelto({"--state", state, "measure", model});
    EXPECT_EQ(early.status, 3);
    for (const std::string& part : {std::string("VeltoSDK_PollingMeasurement returned 130 (VELTO_RET_NOT_CALIBRATED"),
                                    "velto calibrate " + model, std::string("--calibrate")})
        EXPECT_TRUE(Contains(early.err, part)) << part << "\n" << early.err;
    // The technician's remedy first, the library's function after; no
    // words for a program (calibrate() of velto.hpp).
    EXPECT_LT(early.err.find("run `velto calibrate " + model + "` first"), early.err.find("VeltoSDK_PollingMeasurement"))
        << early.err;
    EXPECT_FALSE(Contains(early.err, "calibrate()")) << early.err;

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

    // Mode 3 by the header's name that info shows beside it.
    if (Contains(fields["modes"], "3 (alternate colour)")) {
        const Outcome named = RunVelto({"--state", state, "measure", model, "--mode", "alternate colour"});
        EXPECT_EQ(named.status, 0) << named.err;
        EXPECT_TRUE(Contains(named.out, "mode 3")) << named.out;
    }

    // target save from the file just measured: stored where info says so;
    // refused before any call of the library on the multi-angle family,
    // in a sentence that says what it needs.
    if (lib.targets != "none") {
        const Outcome save = RunVelto({"--state", state, "target", model, "save", "2", dir.File("reading.cgats")});
        if (multiAngle) {
            EXPECT_EQ(save.status, 2) << save.err;
            EXPECT_TRUE(Contains(save.err, model + " stores a target only in the form of its family, the multi-angle "
                                                   "one: the spectra of its light types and measuring angles"))
                << save.err;
            EXPECT_FALSE(Contains(save.err, "VeltoSDK_")) << save.err;
            EXPECT_EQ(RunVelto({"--state", state, "target", model, "list"}).out, model + " stores no target\n");
        } else {
            EXPECT_EQ(save.status, 0) << save.err;
            EXPECT_EQ(RunVelto({"--state", state, "target", model, "list"}).out, "2  sample\n");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Simulated, ToolModels, ::testing::ValuesIn(velto::simulated_models()), velto::test::CaseName{});

// What each form of calibrate does, and a calibrate that leaves the
// instrument not ready to measure saying so on its status line and on
// standard error: on a model that also needs gloss, --zero --white leave
// gloss missing (and measure refused); the plain form runs what is
// missing, and on a calibrated instrument nothing.
TEST(ToolCalibrate, EachFormSaysWhetherTheInstrumentIsReadyToMeasure) {
    velto::test::TempDir dir;
    const std::string state = dir.File("state");
    const Outcome named = RunVelto({"--state", state, "calibrate", "Halvo_1", "--zero", "--white"});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_TRUE(Contains(named.out, "zero calibration: done\nwhite calibration: done\n")) << named.out;
    EXPECT_TRUE(Contains(named.out, "status: gloss calibration missing (not ready to measure)\n")) << named.out;
    EXPECT_TRUE(Contains(named.err, "velto: Halvo_1 is not ready to measure: gloss calibration missing; `velto "
                                    "calibrate Halvo_1` runs the missing calibrations"))
        << named.err;
    EXPECT_EQ(RunVelto({"--state", state, "measure", "Halvo_1"}).status, 3) << "as it said";

    const Outcome missing = RunVelto({"--state", state, "calibrate", "Halvo_1"});
    EXPECT_EQ(missing.status, 0) << missing.err;
    EXPECT_TRUE(Contains(missing.out, "gloss calibration: done\n")) << missing.out;
    EXPECT_TRUE(Contains(missing.out, "status: calibrated\n")) << missing.out;
    EXPECT_FALSE(Contains(missing.err, "not ready")) << missing.err;

    const Outcome nothing = RunVelto({"--state", state, "calibrate", "Halvo_1"});
    EXPECT_EQ(nothing.status, 0) << nothing.err;
    EXPECT_TRUE(Contains(nothing.out, "Halvo_1 is calibrated: nothing missing")) << nothing.out;
    EXPECT_FALSE(Contains(nothing.out, "done")) << nothing.out;
    EXPECT_EQ(RunVelto({"--state", state, "measure", "Halvo_1"}).status, 0);

    // A model that needs no gloss: --zero --white leave it ready, unsaid.
    const Outcome ready = RunVelto({"--state", state, "calibrate", "Lodrix_2", "--zero", "--white"});
    EXPECT_EQ(ready.status, 0) << ready.err;
    EXPECT_TRUE(Contains(ready.out, "status: calibrated\n")) << ready.out;
    EXPECT_EQ(ready.err, "");
}

}  // namespace
