// One reading as the tool's files hold it, and what a file says about all of
// its readings. The writers (Cgats, Csv, JsonLines, Text) take these; the
// readers give them back, so that measure, compare and target share them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velto::cli {

// Reflectance in percent at step-nm intervals from start.
// The bounds of the whole numbers the readers take: wavelengths in nm, and
// sample numbers, far beyond any file's, so that no arithmetic on them
// overflows an int.
inline constexpr int kMaxWavelength = 100000;
inline constexpr int kMinSample = -1000000000;
inline constexpr int kMaxSample = 1000000000;

struct Spectrum {
    int start = 0;  // nm
    int step = 10;  // nm
    std::vector<double> values;

    int wavelength(std::size_t i) const { return start + step * static_cast<int>(i); }
    int end() const { return values.empty() ? start : wavelength(values.size() - 1); }
};

// A reading against the reference: the equation's total and its weighted
// terms by name ("dL/SL", ...), the CIELAB differences dL*, da*, db*, dC*,
// dH* (sample minus standard), the verdict where a tolerance is set and,
// on a FAIL, each limit the difference is over ("lightness 0.44 > 0.40").
// lab and standardLab are the two L*a*b* the differences were computed
// from (under the condition of the comparison), where they were computed.
struct Check {
    double total = 0;
    std::vector<std::pair<std::string, double>> terms;
    std::array<double, 5> cielab{};  // dL*, da*, db*, dC*, dH*
    std::optional<bool> pass;
    std::string over;  // "lightness 0.44 > 0.40; dE00 1.20 > 1.00"
    std::optional<std::array<double, 3>> lab, standardLab;
};

struct Reading {
    int sample = 0;    // 1, 2, ... in the order taken (a file's own numbering when read)
    std::string name;  // "NAME", "NAME-2", ... in a series
    std::string time;  // ISO 8601, UTC; empty when a file gives none
    // Which of a reading's two spectra this one holds, "SCI" or "SCE", where
    // the instrument took both (SCI+SCE): such a reading comes as two, the
    // SCI one first, with one sample number; empty otherwise.
    std::string component;
    Spectrum spectrum;
    // The colour under the series' observer and illuminant: XYZ and L*a*b*
    // (the CGATS fields), and the three values of the series' colour space.
    std::array<double, 3> xyz{};
    std::array<double, 3> lab{};
    std::array<double, 3> color{};
    std::optional<double> gloss;  // where the model measures it
    std::optional<Check> check;   // against the reference
    // The measuring conditions this reading's own record states where a
    // file's records do not all state them alike (a CxF3 object's
    // ColorSpecification, a JSON line's or a CSV row's fields, a CGATS
    // data field named by a condition's keyword), by name as
    // Series::conditions; the conditions its records all state alike are
    // the series', and none of them is here (ConditionsOf joins both).
    std::vector<std::pair<std::string, std::string>> conditions;
    // The same of the instrument and the origin its record states, by
    // name: ("port", "COM4"), ("model", "SpectroX"), ("serial", "12345"),
    // ("readings", "simulated" or "measured"), where a file's records do
    // not all state them alike (JSON Lines' port, model, serial and
    // simulated, a CSV row's columns of those names, a CxF3 object's
    // Device, a CGATS data field named by the keyword); those they state
    // alike are the series' (OriginOf joins both).
    std::vector<std::pair<std::string, std::string>> origin;
    // The colour the file records beside the spectrum, where it records
    // one, by its lightness: the L* of CIELAB or CIE LCh, Hunter's L, or
    // the Y of XYZ or Yxy (a white's 100), in `space` (velto's name,
    // "Lab"), under the series' observer and illuminant, with its three
    // values. The readers give it; ReadReadingFile tells a spectrum's unit
    // by it, warns where it disagrees with the spectrum's, and keeps it.
    struct Recorded {
        std::string space;
        double lightness = 0;
        std::array<double, 3> values{};  // all three, in the space's order
    };
    std::optional<Recorded> recorded;
    std::size_t line = 0;         // the line of the file that held it (0: none)
    // The record that held it as notes name it where a line does not name
    // it alone ("object 2 of the file (\"t-2\", Id 2)" of a CxF3 object);
    // empty for a row, which its line names.
    std::string record;
    // The record that holds every reading of its sample, where one does (a
    // CxF3 object of several spectra, an SCI and an SCE one): its place
    // among the file's records, from 1; 0 for a reading whose sample a
    // file gives by its number and name (a row, an object of one
    // spectrum). Such a record is a sample by itself, whatever number it
    // shares with another.
    std::size_t sampleRecord = 0;
    // Its place among its file's readings (1, 2, ...; 0 for a reading of
    // no file): what tells apart readings that share a line (CxF3 written
    // on one line), kept by its copies.
    std::size_t index = 0;
};

// What a series was compared with: the standard's name and file, the
// equation (and its factors), the condition and the tolerances, as the
// files' headers name them.
struct ReferenceInfo {
    std::string name;
    std::string file;
    std::string equation;      // "dE00"
    std::string factors;       // "2:1", "1:1:1", empty for the default
    std::string condition;     // "D65, 10-degree observer"
    std::string tolerance;     // "dE00 <= 1.0000", empty for none
    int decimals = 4;          // of the totals and terms: at least the tolerances'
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
    // The measuring conditions chosen or in force, by name: ("area",
    // "area_0"), ("specular", "SCI"), ("uv", "cut"), ("uv_filter", "400"),
    // ("mode", "color"); each written in CGATS, CSV and JSON Lines by
    // name, in CxF3 in its own places and Tags.
    std::vector<std::pair<std::string, std::string>> conditions;
    bool gloss = false;  // the readings carry a gloss value
    bool bothComponents = false;  // each reading comes as its SCI and its SCE one (Reading::component)
    int averaged = 1;    // readings averaged into each
    // The readings are the simulator's (offline mode), not an instrument's:
    // every file says so (CGATS SIMULATED, CSV and JSON Lines `simulated`,
    // a CxF3 Tag), and the report's header.
    bool simulated = false;
    // The file the reading of a stored target was read from (velto target
    // save), which the report names; empty for any other series, and
    // written in no file.
    std::string source;
    std::optional<ReferenceInfo> reference;
    // The line at which the file read ends early (cut short, as a write
    // that a kill or a power cut ended leaves it): what stands before it is
    // read, nothing after it. 0 for a whole file; a reader's finding, which
    // no writer writes.
    std::size_t cutAtLine = 0;
    // The grid of the spectra as the file holds them, where reading brought
    // them to the engine's 10-nm grid other than as they are (at finer
    // steps, or off the tens of nm): its first and last wavelength and its
    // step, and whether a value between the file's ones was interpolated.
    // A reader's finding, which no writer writes (SpectraText says it).
    struct FileGrid {
        int start = 0, end = 0, step = 0;
        bool interpolated = false;
    };
    std::optional<FileGrid> fileGrid;
    // What reading the file repaired or scaled, each as the report warns of
    // it and standard error said it: a reader's finding, which no writer
    // writes. Each with its line (0 for none) and the reading it is of
    // (Reading::index; 0 for one of no reading read: of the whole file).
    struct ReadNote {
        std::size_t line = 0;
        std::size_t reading = 0;
        std::string text;
    };
    std::vector<ReadNote> readNotes;
};

// The readings of a file, and its name for messages.
struct ReadingFile {
    std::string path;
    Series series;
    std::vector<Reading> readings;
    // The file ends inside a row or before its end, as a write that a kill
    // or a power cut ended leaves it (its readers warn of it).
    bool cut = false;
    // The unit of the reflectances as the format or the file says it (the
    // reader has brought them to percent: CxF3's factors, a SPECTRAL_NORM
    // of CGATS, which velto's own files state, velto's CSV unit column and
    // JSON Lines unit key); unstated for a file that does not say it,
    // whose unit ReadReadingFile tells by the colour it records beside its
    // spectra, else by the values' size.
    enum class Unit { unstated, factors, stated } unit = Unit::unstated;
};

}  // namespace velto::cli
