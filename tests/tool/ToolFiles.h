// What the tests read back: the files velto writes, taken apart with
// nothing of the tool's own readers (white space and commas, nlohmann for
// JSON), and the library's own readings of a simulated model through the C
// functions, to hold the files against.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "VeltoSDK.h"
#include "velto/instrument.hpp"

namespace velto::tool_test {

// The options that choose each equation velto computes, one report each.
inline const std::vector<std::vector<std::string>> kEveryEquationsOptions = {
    {"--equation", "dE76"},   {"--equation", "dE94"},     {"--equation", "dE00"},   {"--cmc", "2:1"},
    {"--equation", "dE94GM"}, {"--equation", "dEHunter"}, {"--equation", "DIN99o"}, {"--equation", "FMC2"}};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
// Waits until the file holds the text (true), or 30 s have passed.
inline bool WaitForText(const std::string& file, const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ReadFile(file).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> cells(1);
    for (char c : line) {
        if (c == separator) cells.emplace_back();
        else cells.back() += c;
    }
    return cells;
}

inline std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

inline double Number(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    EXPECT_TRUE(end != text.c_str() && *end == '\0') << "not a number: \"" << text << "\"";
    return v;
}

// A CGATS table as the tests check it: its first line, keywords, fields and
// rows, one row a line between BEGIN_DATA and END_DATA (which must end the
// file), its values separated by tabs where the line has them (velto's
// files: a name may hold a space), else by white space (ArgyllCMS's).
// NUMBER_OF_SETS must equal the rows.
struct CgatsTable {
    std::string first;
    std::map<std::string, std::string> keywords;
    std::vector<std::string> fields;
    std::vector<std::vector<std::string>> rows;

    std::size_t column(const std::string& field) const {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i] == field) return i;
        ADD_FAILURE() << "no field " << field;
        return 0;
    }
    double value(std::size_t row, const std::string& field) const { return Number(rows.at(row).at(column(field))); }
    // A spectral field's value in percent: the value times 100 over the
    // SPECTRAL_NORM the file states (velto writes factors, norm 1; its
    // earlier versions percent, norm 100).
    double percent(std::size_t row, const std::string& field) const {
        const auto norm = keywords.find("SPECTRAL_NORM");
        return value(row, field) * 100 / (norm == keywords.end() ? 100 : Number(norm->second));
    }
};

inline CgatsTable ParseCgats(const std::string& text) {
    CgatsTable t;
    const std::vector<std::string> lines = SplitLines(text);
    EXPECT_FALSE(lines.empty());
    if (lines.empty()) return t;
    t.first = lines[0];
    enum { keywords, format, data, done } part = keywords;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> w = Words(lines[i]);
        if (w.empty()) continue;
        if (part == done) {
            ADD_FAILURE() << "a line after END_DATA: " << lines[i];
        } else if (part == format) {
            if (w[0] == "END_DATA_FORMAT") part = keywords;
            else t.fields.insert(t.fields.end(), w.begin(), w.end());
        } else if (part == data) {
            if (w[0] == "END_DATA") part = done;
            else t.rows.push_back(lines[i].find('\t') != std::string::npos ? Split(lines[i], '\t') : w);
        } else if (w[0] == "BEGIN_DATA_FORMAT") {
            part = format;
        } else if (w[0] == "BEGIN_DATA") {
            part = data;
        } else if (w.size() >= 2) {
            std::string value = lines[i].substr(lines[i].find(w[1]));
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
            t.keywords[w[0]] = value;
        }
    }
    EXPECT_EQ(part, done) << "the file does not end with END_DATA";
    EXPECT_EQ(t.keywords["NUMBER_OF_SETS"], std::to_string(t.rows.size()));
    EXPECT_EQ(t.keywords["NUMBER_OF_FIELDS"], std::to_string(t.fields.size()));
    for (const auto& row : t.rows) EXPECT_EQ(row.size(), t.fields.size());
    return t;
}

// The first spectral column of a CGATS format ("nm<λ>") or a CSV header
// (a number of nm): the named columns come before it.
inline std::size_t FirstBand(const std::vector<std::string>& heads) {
    for (std::size_t i = 0; i < heads.size(); ++i) {
        const std::string h = heads[i].rfind("nm", 0) == 0 ? heads[i].substr(2) : heads[i];
        if (!h.empty() && h.find_first_not_of("0123456789") == std::string::npos) return i;
    }
    ADD_FAILURE() << "no spectral column";
    return heads.size();
}

// The column after the last spectral one of a CSV header (velto's columns
// added since it first wrote CSV come after the spectra).
inline std::size_t EndOfBands(const std::vector<std::string>& heads) {
    std::size_t i = FirstBand(heads);
    while (i < heads.size() && !heads[i].empty() && heads[i].find_first_not_of("0123456789") == std::string::npos) ++i;
    return i;
}

// A reading of the library, and a series of them from a fresh connection
// of a simulated model (calibrated as velto calibrate does). A model whose
// specular setting is SCI+SCE gives each reading's SCE spectrum beside its
// SCI one.
struct LibrarySpectrum {
    std::vector<double> spectrum;
    std::array<double, 3> xyz{}, lab{}, color{};
};
struct LibraryReading : LibrarySpectrum {
    std::optional<LibrarySpectrum> sce;  // the SCE spectrum, where the reading is SCI+SCE
};
struct LibrarySeries {
    VeltoInstrumentInfo info{};
    std::string targets = "none";  // the target numbers: "1 to 2500", or none
    bool both = false;             // the specular setting is SCI+SCE
    std::string fresh;             // the fresh instrument's calibration state, in words
    std::vector<LibraryReading> readings;

    // The spectra in the order of velto's rows: each reading's SCI one,
    // then its SCE one where it has one.
    std::vector<const LibrarySpectrum*> rows() const {
        std::vector<const LibrarySpectrum*> out;
        for (const LibraryReading& r : readings) {
            out.push_back(&r);
            if (r.sce) out.push_back(&*r.sce);
        }
        return out;
    }
};

// One data type of the latest reading: its spectrum and colour values.
inline LibrarySpectrum LatestSpectrum(int no, int type, int bands, int obs, int ill, int space) {
    LibrarySpectrum s;
    double values[39] = {};
    EXPECT_LE(VeltoSDK_ReadLatestDataSpec(no, type, values), VELTO_RET_WARNING) << type;
    s.spectrum.assign(values, values + bands);
    const struct {
        int space;
        std::array<double, 3>* out;
    } colours[] = {{VELTO_COLOR_SPACE_XYZ, &s.xyz}, {VELTO_COLOR_SPACE_LAB, &s.lab}, {space, &s.color}};
    for (const auto& c : colours) {
        const VeltoColorCond cond{obs, ill, c.space};
        double out[39] = {};
        EXPECT_LE(VeltoSDK_ReadLatestDataColor(no, type, &cond, out), VELTO_RET_WARNING) << type;
        std::copy(out, out + 3, c.out->begin());
    }
    return s;
}

// How the library's readings are taken: a UV setting set first (-1: the
// model's own), and the data types of the SCI and SCE spectra read.
struct LibrarySetup {
    int uv = -1;
    int sci = VELTO_DATA_SCI, sce = VELTO_DATA_SCE;
};

inline LibrarySeries LibraryReadings(const std::string& model, int count, int obs = VELTO_OBSERVER_10_DEGREE,
                                     int ill = VELTO_ILLUMINANT_D65, int space = VELTO_COLOR_SPACE_LAB,
                                     const LibrarySetup& setup = {}) {
    LibrarySeries series;
    VeltoPortInfo port{};
    model.copy(port.port_name, sizeof port.port_name - 1);
    int no = -1;
    VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);
    const int connected = VeltoSDK_Connect(&port, &no);
    VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
    EXPECT_EQ(connected, VELTO_RET_OK) << model;
    if (connected > VELTO_RET_WARNING) return series;
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(no, &series.info), VELTO_RET_OK);
    int32_t status = -1;
    EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
    if (const auto* state = velto::detail::calibration_state(static_cast<velto::CalibrationStatus>(status)))
        series.fresh = state->words;
    VeltoCapability cap{};
    if (VeltoSDK_GetCapabilityOfTarget(no, &cap) == VELTO_RET_OK)
        series.targets = std::to_string(cap.list[0]) + " to " + std::to_string(cap.list[1]);
    if (setup.uv >= 0) {
        EXPECT_EQ(VeltoSDK_SetUv(no, setup.uv), VELTO_RET_OK) << setup.uv;
    }
    int32_t specular = -1;
    series.both = VeltoSDK_GetSpecularComponent(no, &specular) == VELTO_RET_OK && specular == VELTO_SPECULAR_SCI_SCE;
    // (Calibrated as the tool calibrates: as the calibration status asks.)
    const velto::detail::CalibrationEnd calibrated = velto::detail::calibrate_as_the_status_asks(no);
    EXPECT_LE(calibrated.code, VELTO_RET_WARNING) << calibrated.function;
    for (int i = 0; i < count; ++i) {
        EXPECT_LE(VeltoSDK_PerformMeasurement(no), VELTO_RET_WARNING);
        int32_t running = VELTO_MEASUREMENT_RUNNING;
        while (VeltoSDK_PollingMeasurement(no, &running) <= VELTO_RET_WARNING && running == VELTO_MEASUREMENT_RUNNING) {
        }
        LibraryReading r;
        static_cast<LibrarySpectrum&>(r) = LatestSpectrum(no, setup.sci, series.info.DataSize, obs, ill, space);
        if (series.both) r.sce = LatestSpectrum(no, setup.sce, series.info.DataSize, obs, ill, space);
        series.readings.push_back(r);
    }
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    return series;
}

// The library's difference of a sample against a standard on one grid:
// total and up to three terms.
inline std::array<double, 4> LibraryDifference(int equation, int start, int end, const std::vector<double>& standard,
                                               const std::vector<double>& sample, int obs = VELTO_OBSERVER_10_DEGREE,
                                               int ill = VELTO_ILLUMINANT_D65) {
    std::array<double, 4> out{};
    EXPECT_EQ(VeltoSDK_CalculateEquation(obs, ill, equation, start, end, standard.data(), sample.data(), nullptr,
                                         out.data()),
              VELTO_RET_OK);
    return out;
}

// Printed with four decimals: equal within half the last one (and a hair).
inline constexpr double kPrinted = 0.5e-4 + 1e-9;

}  // namespace velto::tool_test
