// One reading as the tool's files hold it, and what a file says about all of
// its readings. The writers (Cgats, Csv, JsonLines, Text) take these; the
// readers give them back, so that measure, compare and target share them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace velto::cli {

// Reflectance in percent at step-nm intervals from start.
struct Spectrum {
    int start = 0;  // nm
    int step = 10;  // nm
    std::vector<double> values;

    int wavelength(std::size_t i) const { return start + step * static_cast<int>(i); }
    int end() const { return values.empty() ? start : wavelength(values.size() - 1); }
};

struct Reading {
    int sample = 0;    // 1, 2, ... in the order taken (a file's own numbering when read)
    std::string name;  // "NAME", "NAME-2", ... in a series
    std::string time;  // ISO 8601, UTC; empty when a file gives none
    Spectrum spectrum;
    // The colour under the series' observer and illuminant: XYZ and L*a*b*
    // (the CGATS fields), and the three values of the series' colour space.
    std::array<double, 3> xyz{};
    std::array<double, 3> lab{};
    std::array<double, 3> color{};
};

// What holds for every reading of a file.
struct Series {
    std::string originator;  // the program and its version
    std::string created;     // ISO 8601, UTC
    std::string port;        // as given on the command line
    std::string model;       // the product, as the instrument names itself
    std::string serial;      // its serial number
    int observer = 10;       // degrees: 2 or 10
    std::string illuminant = "D65";
    std::string space = "Lab";
    std::array<std::string, 3> components{"L*", "a*", "b*"};  // the colour values' names
    // The wavelengths of every spectrum (the instrument's grid).
    int start = 360;  // nm
    int step = 10;    // nm
    int bands = 39;
    // The sphere's specular component ("Specular_Included" for SCI,
    // "Specular_Excluded" for SCE); empty when not known.
    std::string geometry;
};

// The readings of a file, and its name for messages.
struct ReadingFile {
    std::string path;
    Series series;
    std::vector<Reading> readings;
};

}  // namespace velto::cli
