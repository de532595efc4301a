// What every file of readings goes through, whatever its format: the
// reader that tells the format by the file's beginning, then the checks of
// its values and texts and its spectra brought to the engine's grid.
#include "ConditionNames.h"
#include "Errors.h"
#include "Formats.h"
#include "Markup.h"
#include "Numbers.h"
#include "Output.h"
#include "ReadingWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include <velto/velto.hpp>

namespace velto::cli {

namespace {
// The colour engine's grid (VeltoSDK_CalculateColor), from VeltoSDK.h.
constexpr int kEngineFirst = VELTO_WAVELENGTH_MIN;
constexpr int kEngineLast = VELTO_WAVELENGTH_MAX;
constexpr int kPitch = VELTO_WAVELENGTH_STEP;

int Modulo(int a, int b) { return ((a % b) + b) % b; }
// The first whole ten of nm at or after nm.
int FirstTen(int nm) { return nm + Modulo(kPitch - Modulo(nm, kPitch), kPitch); }
}  // namespace

std::string_view ConditionKeyword(std::string_view name) {
    for (const ConditionField& c : kConditionFields)
        if (name == c.name) return c.keyword;
    return {};
}

std::string ConditionOf(const Series& s, std::string_view name) {
    for (const auto& [n, value] : s.conditions)
        if (n == name) return value;
    return {};
}

namespace {

// "380 to 725 nm" of a grid's first and last wavelength, as a file writes
// them.
std::string GridText(double start, double end) {
    char text[64];
    std::snprintf(text, sizeof text, "%g to %g nm", start, end);
    return text;
}

const std::string kReadsSteps = "velto reads spectra at " + std::to_string(kPitch) + "-nm steps, or at 1, 2 or 5 nm";

}  // namespace

const std::string kReadsEvenGrid =
    "velto reads spectra at evenly spaced wavelengths, at " + std::to_string(kPitch) + "-nm steps or at 1, 2 or 5 nm";

namespace {
void Note(ReadingFile& file, std::size_t line, std::size_t reading, const std::string& text) {
    const std::string where = line > 0 ? file.path + ":" + std::to_string(line) : file.path;
    std::fprintf(stderr, "velto: %s: warning: %s\n", where.c_str(), text.c_str());
    file.series.readNotes.push_back({line, reading, text});
}
}  // namespace

void NoteRead(ReadingFile& file, std::size_t line, const std::string& text) { Note(file, line, 0, text); }

void NoteRead(ReadingFile& file, const Reading& reading, const std::string& text) {
    Note(file, reading.line, reading.index, text);
}

std::string OriginOf(const Series& s, const Reading& r, std::string_view name) {
    if (const std::string own = ValueOf(r.origin, name); !own.empty()) return own;
    if (name == "port") return s.port;
    if (name == "model") return s.model;
    if (name == "serial") return s.serial;
    if (name == "readings") return s.simulated ? "simulated" : "measured";
    return {};
}

bool Simulated(const Series& s, const Reading& r) { return OriginOf(s, r, "readings") == "simulated"; }

// The least a file of reflectance factors has reached in percent where it
// was written in percent instead (each value a hundred times too large).
constexpr double kLeastPercentAsFactors = 1000;

// The highest reflectance of readings: its value, its reading and its band
// (the first reading and band that reach it); no reading for none.
struct Highest {
    double value = 0;
    const Reading* reading = nullptr;
    std::size_t at = 0;
};
Highest HighestOf(const std::vector<Reading>& readings) {
    Highest h;
    for (const Reading& r : readings)
        for (std::size_t k = 0; k < r.spectrum.values.size(); ++k)
            if (!h.reading || r.spectrum.values[k] > h.value) h = {r.spectrum.values[k], &r, k};
    return h;
}

std::optional<PercentAsFactors> FindPercentAsFactors(const std::vector<Reading>& readings, std::string_view unit) {
    const Highest h = HighestOf(readings);
    if (!h.reading || h.value < kLeastPercentAsFactors) return std::nullopt;
    char value[32];
    std::snprintf(value, sizeof value, "%g", h.value / 100);
    return PercentAsFactors{h.reading, "a reflectance factor of " + std::string(value) + " at " +
                                           std::to_string(h.reading->spectrum.wavelength(h.at)) + " nm (" +
                                           std::string(unit) + "): the file's spectra seem written in percent"};
}

namespace {

// The name without the component a writer appended to it ("m-3_SCE",
// "m-3 SCE": "m-3").
std::string NameWithout(const std::string& name, const std::string& component) {
    if (component.empty() || name.size() <= component.size() + 1) return name;
    const std::size_t at = name.size() - component.size();
    const char before = name[at - 1];
    if ((before == '_' || before == ' ' || before == '-') && SameLetters(std::string_view(name).substr(at), component))
        return name.substr(0, at - 1);
    return name;
}

// A reading's component, else the specular component its own record
// states (SCI or SCE; empty for none).
std::string ComponentOrStated(const Reading& r) {
    if (!r.component.empty()) return r.component;
    const std::string c = ValueOf(r.conditions, "specular");
    return c == "SCI" || c == "SCE" ? c : std::string();
}

}  // namespace

void TakeStatedComponents(ReadingFile& file) {
    bool taken = false;
    for (Reading& r : file.readings) {
        if (!r.component.empty()) continue;
        r.component = ComponentOrStated(r);
        if (r.component.empty()) continue;
        taken = true;
        std::erase_if(r.conditions, [](const auto& c) { return c.first == "specular"; });
        r.name = NameWithout(r.name, r.component);
    }
    file.series.bothComponents = file.series.bothComponents || taken;
}

std::size_t SampleCount(const std::vector<const Reading*>& readings) {
    const bool components = std::any_of(readings.begin(), readings.end(), [](const Reading* r) { return !r->component.empty(); });
    if (!components) return readings.size();
    std::vector<int> numbers;
    numbers.reserve(readings.size());
    for (const Reading* r : readings) numbers.push_back(r->sample);
    std::sort(numbers.begin(), numbers.end());
    return static_cast<std::size_t>(std::unique(numbers.begin(), numbers.end()) - numbers.begin());
}

std::size_t SampleCount(const std::vector<Reading>& readings) {
    std::vector<const Reading*> of;
    of.reserve(readings.size());
    for (const Reading& r : readings) of.push_back(&r);
    return SampleCount(of);
}

void CheckSpectralGrid(const std::string& path, std::size_t line, int start, int step, std::size_t count) {
    if (count < 2)
        throw FileError(path, line,
                        std::string("a spectrum of ") + (count == 1 ? "one value" : "no values") +
                            ": velto reads spectra of two wavelengths or more");
    if (step <= 0)
        throw FileError(path, line,
                        "the wavelengths do not increase (a step of " + std::to_string(step) + " nm from " +
                            std::to_string(start) + " nm): " + kReadsSteps);
    if (kPitch % step != 0)
        throw FileError(path, line,
                        "the spectra are at " + std::to_string(step) + "-nm steps from " +
                            GridText(start, start + static_cast<double>(step) * static_cast<double>(count - 1)) + "; " +
                            kReadsSteps + " (brought to the 10-nm wavelengths)");
    // (A step of 1 to 10 nm: the last wavelength within an int.)
    const int end = start + step * static_cast<int>(count - 1);
    // The 10-nm wavelengths the values are brought to.
    const int first = FirstTen(start);
    const int last = end - Modulo(end, kPitch);
    if (first > last || first < kEngineFirst || last > kEngineLast)
        throw FileError(path, line,
                        "the spectra run from " + std::to_string(start) + " to " + std::to_string(end) +
                            " nm; the colour engine takes whole tens of nm from " + std::to_string(kEngineFirst) +
                            " to " + std::to_string(kEngineLast) + " nm");
}

void CheckSpectralGrid(const std::string& path, std::size_t line, double start, double step, std::size_t count) {
    const bool whole = start == std::floor(start) && step == std::floor(step) && std::fabs(start) <= kMaxWavelength &&
                       std::fabs(step) <= kMaxWavelength;
    if (whole || count < 2)
        return CheckSpectralGrid(path, line, static_cast<int>(start), static_cast<int>(step), count);
    char steps[32];
    std::snprintf(steps, sizeof steps, "%g", step);
    throw FileError(path, line,
                    "the spectra are at " + std::string(steps) + "-nm steps from " +
                        GridText(start, start + step * static_cast<double>(count - 1)) + "; " + kReadsSteps +
                        " (brought to the 10-nm wavelengths), each at a whole nm");
}

std::optional<double> ParseWavelength(std::string_view text) {
    double nm = 0;
    if (!ParseDouble(text, nm) || nm < 0 || nm > kMaxWavelength) return std::nullopt;
    // (Digits and one point only: no sign, exponent or spaces.)
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return std::nullopt;
    return nm;
}

std::optional<Reading::Recorded> RecordedOf(std::string_view space, const std::array<double, 3>& values) {
    const std::optional<velto::ColorSpace> s = velto::from_string<velto::ColorSpace>(space);
    if (!s) return std::nullopt;
    // (The lightness: L*, L, Y first; XYZ's Y second.)
    const std::size_t at = *s == velto::ColorSpace::xyz ? 1 : 0;
    return Reading::Recorded{std::string(velto::to_string(*s)), values[at], values};
}

std::string ComponentOf(const std::string& text, const std::string& path, std::size_t line) {
    const std::string component = ReadConditionValue("specular", text);
    if (component != "SCI" && component != "SCE")
        throw FileError(path, line, "the specular component is neither SCI nor SCE: " + Excerpt(text));
    return component;
}

namespace {
constexpr std::size_t kMostWarnings = 10;
}  // namespace

TextRepair::~TextRepair() {
    if (warnings_ > kMostWarnings)
        std::fprintf(stderr, "velto: %s: warning: %zu more texts repaired or shortened\n", file_.c_str(),
                     warnings_ - kMostWarnings);
}

void TextRepair::warn(std::size_t line, const std::string& text) {
    if (++warnings_ > kMostWarnings) return;
    std::fprintf(stderr, "velto: %s:%zu: warning: %s\n", file_.c_str(), line, text.c_str());
}

std::string_view TextRepair::operator()(std::string_view text, std::size_t line, std::string_view field,
                                        std::optional<int> sample) {
    repaired_.assign(text);
    if (!ReplaceControls(repaired_)) return text;
    warn(line, "the " + std::string(field) + (sample ? " of sample " + std::to_string(*sample) : std::string()) +
                   " holds control characters or bytes that are not UTF-8; each is written as U+FFFD");
    return repaired_;
}

void WarnOfCutRow(const std::string& path, std::size_t line, std::size_t readings) {
    std::fprintf(stderr,
                 "velto: %s:%zu: warning: the file ends inside this row (cut short, as by a kill or a power cut "
                 "while it was written): the row is left out, the %zu reading%s before it %s read\n",
                 path.c_str(), line, readings, readings == 1 ? "" : "s", readings == 1 ? "is" : "are");
}

namespace {

// The most a reflectance may be, in percent either side of zero: a
// hundred times a perfect white, far beyond any fluorescent sample, so
// that no chart or sum of values runs out of range.
constexpr double kMostReflectance = 10000;

// The tens of nm a spectrum from start to end at step-nm steps is brought
// to: those it spans, and the ten just beyond an end that lies within one
// of its steps of it (which takes the end's value, as the engine repeats
// its ends), within the engine's grid.
struct Tens {
    int first, last;
};
Tens TensOf(int start, int step, int end) {
    Tens t{FirstTen(start), end - Modulo(end, kPitch)};
    if (t.first != start && t.first - kPitch >= kEngineFirst && start - (t.first - kPitch) <= step) t.first -= kPitch;
    if (t.last != end && t.last + kPitch <= kEngineLast && t.last + kPitch - end <= step) t.last += kPitch;
    return t;
}

// The value at x (in steps from the first value, within the values) of
// evenly spaced values by Sprague's (1880) interpolation, which CIE 167
// and ASTM E308 recommend for spectra and colour-science uses: the
// fifth-degree polynomial through the six values around x, two values
// beyond each end made by Sprague's own coefficients. Linear for fewer
// than six values.
double Sprague(const std::vector<double>& v, double x) {
    const std::size_t n = v.size();
    const auto j = std::min(static_cast<std::size_t>(x), n - 2);
    const double t = x - static_cast<double>(j);
    if (n < 6) return v[j] + (v[j + 1] - v[j]) * t;
    static constexpr double kEnds[4][6] = {{884, -1960, 3033, -2648, 1080, -180},
                                           {508, -540, 488, -367, 144, -24},
                                           {-24, 144, -367, 488, -540, 508},
                                           {-180, 1080, -2648, 3033, -1960, 884}};
    auto beyond = [&](int row, std::size_t from) {
        double sum = 0;
        for (std::size_t k = 0; k < 6; ++k) sum += kEnds[row][k] * v[from + k];
        return sum / 209;
    };
    // The six values from j - 2, those beyond the ends made.
    double r[6];
    for (int k = 0; k < 6; ++k) {
        const long i = static_cast<long>(j) - 2 + k;
        r[k] = i == -2                         ? beyond(0, 0)
               : i == -1                       ? beyond(1, 0)
               : i == static_cast<long>(n)     ? beyond(2, n - 6)
               : i == static_cast<long>(n) + 1 ? beyond(3, n - 6)
                                               : v[static_cast<std::size_t>(i)];
    }
    static constexpr double kTerms[5][6] = {{2, -16, 0, 16, -2, 0},
                                            {-1, 16, -30, 16, -1, 0},
                                            {-9, 39, -70, 66, -33, 7},
                                            {13, -64, 126, -124, 61, -12},
                                            {-5, 25, -50, 50, -25, 5}};
    double y = r[2], power = 1;
    for (const auto& row : kTerms) {
        double a = 0;
        for (int k = 0; k < 6; ++k) a += row[k] * r[k];
        power *= t;
        y += a / 24 * power;
    }
    return y;
}

// A spectrum brought to its tens of nm (TensOf): the value at each where
// one lies on it (as ASTM E308 takes data measured at finer steps), else
// the Sprague interpolation of its values there, and beyond its ends the
// end's value. True where a value was interpolated.
bool ToTens(Spectrum& s) {
    const Tens t = TensOf(s.start, s.step, s.end());
    bool interpolated = false;
    std::vector<double> tens;
    for (int nm = t.first; nm <= t.last; nm += kPitch) {
        if (nm <= s.start || nm >= s.end()) {
            tens.push_back(nm <= s.start ? s.values.front() : s.values.back());
        } else if ((nm - s.start) % s.step == 0) {
            tens.push_back(s.values[static_cast<std::size_t>((nm - s.start) / s.step)]);
        } else {
            interpolated = true;
            tens.push_back(Sprague(s.values, static_cast<double>(nm - s.start) / s.step));
        }
    }
    s.values = std::move(tens);
    s.start = t.first;
    s.step = kPitch;
    return interpolated;
}

// "360 nm", "360 to 380 nm".
std::string NmRange(int from, int to) {
    return from == to ? std::to_string(from) + " nm" : std::to_string(from) + " to " + std::to_string(to) + " nm";
}

// "every other value", "every fifth value", ...: one value in n.
std::string OneIn(int n) {
    static constexpr const char* kOrdinals[] = {"", "", "other", "third", "fourth", "fifth",
                                                "sixth", "seventh", "eighth", "ninth", "tenth"};
    return n >= 2 && n <= 10 ? std::string("every ") + kOrdinals[n] + " value" : "one value in " + std::to_string(n);
}

// Every reading of a file on the engine's 10-nm grid; says on standard
// error how it brought spectra of another grid there.
void ToEngineGrid(ReadingFile& file) {
    if (file.readings.empty()) return;
    const Spectrum& was = file.readings.front().spectrum;
    if (was.step == kPitch && Modulo(was.start, kPitch) == 0) return;
    Series::FileGrid grid{was.start, was.end(), was.step, false};
    for (Reading& r : file.readings) grid.interpolated = ToTens(r.spectrum) || grid.interpolated;
    const Spectrum& s = file.readings.front().spectrum;
    file.series.start = s.start;
    file.series.step = s.step;
    file.series.bands = static_cast<int>(s.values.size());
    file.series.fileGrid = grid;
    std::fprintf(stderr, "velto: %s: spectra %s\n", file.path.c_str(), SpectraText(file.series).c_str());
}

}  // namespace

std::string SpectraText(const Series& s) {
    if (s.bands < 1) return {};
    const Series::FileGrid g = s.fileGrid.value_or(Series::FileGrid{s.start, s.start + s.step * (s.bands - 1), s.step, false});
    // (The tens within the file's wavelengths, and those its values reach.)
    const int inFirst = FirstTen(g.start), inLast = g.end - Modulo(g.end, kPitch);
    const Tens t = TensOf(g.start, g.step, g.end);
    std::string text = NmRange(g.start, g.end) + " at " + std::to_string(g.step) + "-nm steps, ";
    if (g.interpolated) text += "interpolated (Sprague) at the tens of nm from " + NmRange(inFirst, inLast);
    else if (g.step == kPitch) text += "taken as they are";
    else text += OneIn(kPitch / g.step) + " taken (those at the tens of nm, " + NmRange(inFirst, inLast) + ")";
    std::string ends;
    auto end = [&](int at, int from, int to) {
        if (from > to) return;
        ends += (ends.empty() ? "the value at " : ", that at ") + std::to_string(at) + " nm for " + NmRange(from, to);
    };
    end(t.first < inFirst ? g.start : t.first, kEngineFirst, inFirst - kPitch);
    end(t.last > inLast ? g.end : t.last, inLast + kPitch, kEngineLast);
    if (!ends.empty()) text += "; the ends repeated: " + ends;
    return text;
}

namespace {

// The texts of a file that pages and other programs show: valid UTF-8
// after reading, each byte that is not as U+FFFD, said once a field.
void RepairTexts(ReadingFile& file) {
    std::size_t repaired = 0;
    // (Of the file: line 0 and no reading; else of the reading read.)
    const Reading* of = nullptr;
    auto repair = [&](std::string& text, const std::string& field) {
        if (!ReplaceInvalidUtf8(text)) return;
        const std::string note = "the " + field + " holds bytes that are not UTF-8; each is read as U+FFFD";
        if (++repaired > kMostWarnings) return;
        if (of) NoteRead(file, *of, note);
        else NoteRead(file, 0, note);
    };
    Series& s = file.series;
    for (auto [text, field] : {std::pair{&s.originator, "originator"}, {&s.created, "creation date"},
                               {&s.port, "port"}, {&s.model, "instrument"}, {&s.serial, "serial number"},
                               {&s.illuminant, "illuminant"}, {&s.space, "colour space"}})
        repair(*text, field);
    for (auto& [name, value] : s.conditions) repair(value, name + " condition");
    if (s.reference)
        for (auto [text, field] : {std::pair{&s.reference->name, "reference name"}, {&s.reference->file, "reference file"},
                                   {&s.reference->condition, "reference condition"},
                                   {&s.reference->tolerance, "tolerance"}})
            repair(*text, field);
    for (Reading& r : file.readings) {
        of = &r;
        repair(r.name, "name of sample " + std::to_string(r.sample));
        repair(r.time, "time of sample " + std::to_string(r.sample));
        for (auto& [name, value] : r.conditions) repair(value, name + " condition of sample " + std::to_string(r.sample));
        for (auto& [name, value] : r.origin) repair(value, name + " of sample " + std::to_string(r.sample));
    }
    of = nullptr;
    if (repaired > kMostWarnings)
        NoteRead(file, 0, std::to_string(repaired - kMostWarnings) + " more texts with bytes that are not UTF-8");
}

// The conditions of a file whose records state them a record: each that
// every reading states alike becomes the series' (in the place of one its
// header states), each that they do not stays with each reading, the
// header's value of it dropped (the records' own win).
void GatherConditions(ReadingFile& file) {
    std::vector<std::string> names;  // (in the order the records name them)
    for (const Reading& r : file.readings)
        for (const auto& c : r.conditions)
            if (std::find(names.begin(), names.end(), c.first) == names.end()) names.push_back(c.first);
    auto& series = file.series.conditions;
    for (const std::string& name : names) {
        const std::string first = ValueOf(file.readings.front().conditions, name);
        const bool alike = std::all_of(file.readings.begin(), file.readings.end(), [&](const Reading& r) {
            return std::any_of(r.conditions.begin(), r.conditions.end(),
                               [&](const auto& c) { return c.first == name && c.second == first; });
        });
        series.erase(std::remove_if(series.begin(), series.end(), [&](const auto& c) { return c.first == name; }),
                     series.end());
        if (!alike) continue;
        series.emplace_back(name, first);
        for (Reading& r : file.readings)
            r.conditions.erase(std::remove_if(r.conditions.begin(), r.conditions.end(),
                                              [&](const auto& c) { return c.first == name; }),
                               r.conditions.end());
    }
    // (In the order the files name them.)
    auto rank = [](const std::pair<std::string, std::string>& c) {
        const auto* at = std::find_if(std::begin(kConditionFields), std::end(kConditionFields),
                                      [&](const ConditionField& f) { return c.first == f.name; });
        return at - std::begin(kConditionFields);
    };
    if (!names.empty())
        std::stable_sort(series.begin(), series.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
}

// The instrument and origin of a file whose records state them a record
// (Reading::origin): each that every reading states alike becomes the
// series' (its port, model, serial number, simulated), each that they do
// not stays with each reading, and the series states it as none of them
// (empty, or measured).
void GatherOrigins(ReadingFile& file) {
    if (file.readings.empty()) return;
    Series& s = file.series;
    struct Field {
        const char* name;
        std::string* text;
    };
    std::string readings = s.simulated ? "simulated" : "measured";
    const Field fields[] = {{"port", &s.port}, {"model", &s.model}, {"serial", &s.serial}, {"readings", &readings}};
    for (const Field& f : fields) {
        const bool stated = std::any_of(file.readings.begin(), file.readings.end(),
                                        [&](const Reading& r) { return !ValueOf(r.origin, f.name).empty(); });
        if (!stated) continue;
        const std::string first = ValueOf(file.readings.front().origin, f.name);
        const bool alike = std::all_of(file.readings.begin(), file.readings.end(),
                                       [&](const Reading& r) { return ValueOf(r.origin, f.name) == first; });
        *f.text = alike ? first : std::string();
        if (!alike) {
            // (A record that states none of it, beside others that do.)
            for (Reading& r : file.readings)
                if (ValueOf(r.origin, f.name).empty()) r.origin.emplace_back(f.name, std::string(kNotRecorded));
            continue;
        }
        for (Reading& r : file.readings)
            r.origin.erase(std::remove_if(r.origin.begin(), r.origin.end(), [&](const auto& o) { return o.first == f.name; }),
                           r.origin.end());
    }
    s.simulated = readings == "simulated";
}

// A file cut short whose last whole row is the SCI row of an SCI+SCE
// reading (its SCE row was the one cut): that row is left out too, so
// that each reading read holds both.
void LeaveOutHalfReading(ReadingFile& file) {
    if (!file.cut || !file.series.bothComponents || file.readings.empty()) return;
    const Reading last = file.readings.back();
    if (last.component != "SCI") return;
    file.readings.pop_back();
    NoteRead(file, last.line, "the SCI row of sample " + std::to_string(last.sample) + " is left out: its SCE row was cut off");
}

// Reflectances no instrument gives are refused, naming the reading.
void CheckValues(const ReadingFile& file) {
    for (const Reading& r : file.readings)
        for (std::size_t k = 0; k < r.spectrum.values.size(); ++k) {
            const double v = r.spectrum.values[k];
            if (std::fabs(v) <= kMostReflectance) continue;
            char value[32];
            std::snprintf(value, sizeof value, "%g", v);
            throw FileError(file.path, r.line,
                            "sample " + std::to_string(r.sample) + ": the reflectance at " +
                                std::to_string(r.spectrum.wavelength(k)) + " nm is " + std::string(value) +
                                " %; velto reads reflectances from -10000 to 10000 %");
        }
}

// A text in UTF-16 (a byte-order mark, or an XML document's "<" as two
// bytes) as UTF-8; nothing for a text in another encoding.
std::optional<std::string> FromUtf16(const std::string& path, std::string_view bytes) {
    bool little = false;
    std::size_t from = 0;
    if (bytes.substr(0, 2) == "\xFF\xFE") little = true, from = 2;
    else if (bytes.substr(0, 2) == "\xFE\xFF") from = 2;
    else if (bytes.substr(0, 2) == std::string_view("<\0", 2)) little = true;
    else if (bytes.substr(0, 2) != std::string_view("\0<", 2)) return std::nullopt;
    if ((bytes.size() - from) % 2 != 0) throw FileError(path, 0, "is UTF-16 text of an odd number of bytes");
    auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return little ? static_cast<char32_t>(a | (b << 8)) : static_cast<char32_t>((a << 8) | b);
    };
    std::string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = from; i < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            throw FileError(path, 0, "is UTF-16 text with an unpaired surrogate at byte " + std::to_string(i));
        }
        AppendUtf8(text, c);
    }
    return text;
}

// The encoding an XML declaration names, in lower case ("iso-8859-1");
// nothing for a text without one.
std::optional<std::string> DeclaredEncoding(std::string_view text) {
    if (text.substr(0, 5) != "<?xml") return std::nullopt;
    const std::string_view declaration = text.substr(0, text.find("?>"));
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t open = declaration.find_first_of("\"'", at);
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = declaration.find(declaration[open], open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string name(declaration.substr(open + 1, close - open - 1));
    for (char& c : name) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return name;
}

// The characters of windows-1252's bytes 0x80 to 0x9F (its five unused
// ones as the C1 controls of those numbers, as browsers read them); its
// other bytes are ISO-8859-1's.
constexpr char32_t kWindows1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                       0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// An XML document in the 8-bit encoding its declaration names
// (ISO-8859-1, windows-1252) as UTF-8; nothing for one in UTF-8, UTF-16 or
// ASCII, or without a declaration. FileError for an encoding velto does
// not read.
std::optional<std::string> FromDeclaredEncoding(const std::string& path, std::string_view text) {
    const std::optional<std::string> encoding = DeclaredEncoding(text);
    if (!encoding) return std::nullopt;
    for (const char* name : {"utf-8", "utf8", "utf-16", "utf-16le", "utf-16be", "us-ascii", "ascii"})
        if (*encoding == name) return std::nullopt;
    bool windows = false;
    if (*encoding == "windows-1252" || *encoding == "cp1252") windows = true;
    else if (*encoding != "iso-8859-1" && *encoding != "iso_8859-1" && *encoding != "latin1" && *encoding != "latin-1" &&
             *encoding != "l1")
        throw FileError(path, 1,
                        "the XML declaration names the encoding " + Excerpt(*encoding) +
                            ": velto reads XML in UTF-8, UTF-16, ISO-8859-1 or windows-1252");
    std::string utf8;
    utf8.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        AppendUtf8(utf8, windows && byte >= 0x80 && byte <= 0x9F ? kWindows1252[byte - 0x80] : char32_t{byte});
    }
    return utf8;
}

// The most a reflectance factor (0 to 1) may be where all of a file's
// are, and a file's unit is told by its values alone: a brightened white
// reaches some 1.3 in the blue, a fluorescent colour 2 to 3 in the band it
// emits in (none more: 300 %). A file in percent whose every value is as
// low holds only samples darker than L* 20 or so (a black trap's, black
// tiles'), read as factors as well: either way the file is ambiguous, and
// velto says in words what it read.
constexpr double kMostFactor = 3;
// A file whose values are told percent by their size alone, the largest
// close above kMostFactor (within a tenth of it: above 3, at most 3.3), is
// as ambiguous: read as percent, it says so in figures as a file read as
// factors does. (As factors it would reach 300 to 330 %, within what the
// fluorescent colours' 2 to 3 leaves uncertain; a value of 4 is 400 %,
// which none reaches.)
constexpr double kNearMostFactor = 1.1 * kMostFactor;

// The lightness of a spectrum on the engine's grid, its values times
// `scale`, in the space of what the file records (L*, Hunter's L, Y) under
// the file's observer and illuminant (D65 and 10 degrees where it names
// none velto knows).
std::array<double, 3> ColourOf(const Spectrum& s, double scale, const Series& series, velto::ColorSpace space) {
    std::vector<double> values = s.values;
    for (double& v : values) v *= scale;
    const velto::Observer observer = series.observer == 2 ? velto::Observer::two_degree : velto::Observer::ten_degree;
    velto::Illuminant illuminant = velto::from_string<velto::Illuminant>(series.illuminant).value_or(velto::Illuminant::d65);
    try {
        return velto::color(values, velto::Range{s.start, s.end(), s.step}, space, observer, illuminant).values;
    } catch (const std::invalid_argument&) {
        // (An illuminant the host engine does not compute under.)
        return velto::color(values, velto::Range{s.start, s.end(), s.step}, space, observer, velto::Illuminant::d65).values;
    }
}
double LightnessOf(const Spectrum& s, double scale, const Series& series, const Reading::Recorded& recorded) {
    const velto::ColorSpace space = velto::from_string<velto::ColorSpace>(recorded.space).value_or(velto::ColorSpace::lab);
    return ColourOf(s, scale, series, space)[space == velto::ColorSpace::xyz ? 1 : 0];
}
// The observer and illuminant velto computes a file's colour under, as the
// notes name it: the file's, else D65 and the 10-degree observer.
std::string ConditionOfFile(const Series& series) {
    const bool named = (series.observer == 2 || series.observer == 10) &&
                       velto::from_string<velto::Illuminant>(series.illuminant).has_value();
    const std::string observer = series.observer == 2 ? "2" : "10";
    return named ? (series.illuminant + " and the " + observer + "-degree observer")
                 : std::string("D65 and the 10-degree observer (the file names no condition velto knows)");
}
std::string Fixed(double v, int decimals) {
    std::string text;
    AppendFixed(text, v, decimals);
    return text;
}

// The name of what a file records as its lightness, for the notes.
std::string LightnessName(const std::string& space) {
    const std::optional<velto::ColorSpace> s = velto::from_string<velto::ColorSpace>(space);
    if (s == velto::ColorSpace::hunter_lab) return "Hunter L";
    if (s == velto::ColorSpace::xyz || s == velto::ColorSpace::yxy) return "Y";
    return "L*";
}

// A file that states factors (CSV's unit column, JSON Lines' unit key)
// whose values reach 1000 % was written in percent: refused in words
// (CxF3's reader refuses its own, naming the object).
void RefusePercentAsFactors(const ReadingFile& file) {
    if (file.unit != ReadingFile::Unit::factors) return;
    if (const std::optional<PercentAsFactors> p = FindPercentAsFactors(file.readings, "the file states factors, 0 to 1"))
        throw FileError(file.path, p->reading->line,
                        "sample " + std::to_string(p->reading->sample) + ": " + p->text +
                            ": state their unit as percent (CSV's unit column, JSON Lines' \"unit\" key)");
}

// What the colour a file records says of the unit of its spectra: the
// recorded lightness of each reading that records one, against that of its
// spectrum read as percent and as factors (a hundred times as much). A
// reading tells them apart where the nearer one lies within kNearLightness
// of what it records, and the other at least three times as far and
// kApartLightness further (a black trap's values read alike either way; a
// colour recorded under another condition than the file names still lies
// near the right one). The unit most of them tell; nothing where as many
// tell either, or none.
constexpr double kNearLightness = 15, kApartLightness = 2;
enum class Told { percent, factors };
std::optional<Told> UnitByRecordedColour(const ReadingFile& file, std::string& lightness) {
    std::size_t percent = 0, factors = 0;
    for (const Reading& r : file.readings) {
        if (!r.recorded || r.spectrum.values.empty()) continue;
        const double asPercent = std::fabs(r.recorded->lightness - LightnessOf(r.spectrum, 1, file.series, *r.recorded));
        const double asFactors = std::fabs(r.recorded->lightness - LightnessOf(r.spectrum, 100, file.series, *r.recorded));
        const double nearer = std::min(asPercent, asFactors), farther = std::max(asPercent, asFactors);
        if (nearer > kNearLightness || farther < 3 * nearer || farther - nearer < kApartLightness) continue;
        ++(asPercent < asFactors ? percent : factors);
        if (lightness.empty()) lightness = LightnessName(r.recorded->space);
    }
    if (percent == factors) return std::nullopt;
    return percent > factors ? Told::percent : Told::factors;
}

// Reflectances in percent, whatever unit the file holds them in, decided
// by what the file records, in this order: the unit it states (the
// reader's: trusted, as velto trusts its own writer); else the colour it
// records beside its spectra (UnitByRecordedColour), so that a black lot
// in percent and a brightened one in factors read as written; only else
// the values: every one at most kMostFactor (and some above 0) holds
// factors. A file read as factors is scaled to percent, said on standard
// error and the page; so is one told percent by values close above
// kMostFactor.
void ToPercent(ReadingFile& file) {
    if (file.unit != ReadingFile::Unit::unstated) return;
    const Highest h = HighestOf(file.readings);
    const double most = h.value;
    const Reading* const highest = h.reading;
    if (!highest) return;
    std::string lightness;
    const std::optional<Told> told = UnitByRecordedColour(file, lightness);
    if (told == Told::percent || (!told && (most > kNearMostFactor || !(most > 0)))) return;
    if (told) {
        for (Reading& r : file.readings)
            for (double& v : r.spectrum.values) v *= 100;
        NoteRead(file, 0,
                 "the " + lightness + " the file records beside its spectra are those of reflectance factors (0 to 1): "
                 "read as factors, in percent a hundred times that");
        return;
    }
    // (What was read, in figures: the highest value, and the lightest
    // sample as factors and as percent.)
    const Reading::Recorded lab{"Lab", 0, {}};
    const Reading* lightest = nullptr;
    double asPercent = 0;
    for (const Reading& r : file.readings)
        if (const double l = LightnessOf(r.spectrum, 1, file.series, lab); !lightest || l > asPercent) lightest = &r, asPercent = l;
    const double asFactors = LightnessOf(lightest->spectrum, 100, file.series, lab);
    const std::string highestText = "every reflectance is at most " + Fixed(most, 4) + " (reading " +
                                    std::to_string(highest->sample) + ", at " +
                                    std::to_string(highest->spectrum.wavelength(h.at)) + " nm)";
    const std::string lightestText = "its lightest reading (" + std::to_string(lightest->sample) + ") at L* ";
    if (most > kMostFactor) {
        NoteRead(file, 0,
                 highestText + ", close above " + Fixed(kMostFactor, 0) +
                     ", the most velto reads as reflectance factors, and the file states no unit and records no "
                     "colour: read as percent, " + lightestText + Fixed(asPercent, 2) +
                     "; read as reflectance factors (0 to 1) it would be at L* " + Fixed(asFactors, 2) +
                     ": a file of factors states its unit");
        return;
    }
    for (Reading& r : file.readings)
        for (double& v : r.spectrum.values) v *= 100;
    NoteRead(file, 0,
             highestText + " and the file states no unit and records no colour: read as reflectance factors (0 to 1), in "
                           "percent a hundred times that, " + lightestText + Fixed(asFactors, 2) +
                 "; read as percent it would be at L* " + Fixed(asPercent, 2) +
                 " (a file of dark samples only): a file in percent states its unit");
}

// The colour a file records beside a spectrum against the spectrum's own,
// as CIELAB (XYZ and Yxy through the perfect white's XYZ under the same
// condition; LCh as its a* and b*; Hunter Lab as it stands): the distance,
// and the two; nothing where the file records none.
struct Disagreement {
    double distance;
    std::array<double, 3> recorded, spectrum;
};
std::optional<Disagreement> DisagreementOf(const Reading& r, const Series& series) {
    if (!r.recorded || r.spectrum.values.empty()) return std::nullopt;
    const std::optional<velto::ColorSpace> space = velto::from_string<velto::ColorSpace>(r.recorded->space);
    if (!space) return std::nullopt;
    std::array<double, 3> recorded = r.recorded->values, spectrum = ColourOf(r.spectrum, 1, series, *space);
    auto toXyz = [](std::array<double, 3> yxy) {
        const double Y = yxy[0], x = yxy[1], y = yxy[2];
        return y > 0 ? std::array<double, 3>{x * Y / y, Y, (1 - x - y) * Y / y} : std::array<double, 3>{0, Y, 0};
    };
    auto toLab = [&](std::array<double, 3> xyz) {
        Spectrum white = r.spectrum;
        for (double& v : white.values) v = 100;
        const std::array<double, 3> n = ColourOf(white, 1, series, velto::ColorSpace::xyz);
        auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
        const double fx = f(xyz[0] / n[0]), fy = f(xyz[1] / n[1]), fz = f(xyz[2] / n[2]);
        return std::array<double, 3>{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
    };
    auto toAb = [](std::array<double, 3> lch) {
        const double h = lch[2] * 3.14159265358979323846 / 180;
        return std::array<double, 3>{lch[0], lch[1] * std::cos(h), lch[1] * std::sin(h)};
    };
    std::array<double, 3> a = recorded, b = spectrum;
    if (*space == velto::ColorSpace::yxy) a = toLab(toXyz(a)), b = toLab(toXyz(b));
    else if (*space == velto::ColorSpace::xyz) a = toLab(a), b = toLab(b);
    else if (*space == velto::ColorSpace::lch) a = toAb(a), b = toAb(b);
    const double d = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    return Disagreement{d, recorded, spectrum};
}

// The most the colour a file records may differ from its spectrum's (as
// CIELAB) unremarked: a few tenths part an instrument's own computation
// (finer data, its weighting tables) from velto's; a colour computed under
// another condition than the file names, or of another spectrum, differs
// by more.
constexpr double kMostDisagreement = 1.5;

// Each reading whose recorded colour differs from its spectrum's by more
// is said, in words that say what velto reads: the spectrum.
void WarnOfDisagreeingColours(ReadingFile& file) {
    std::size_t said = 0, more = 0;
    for (const Reading& r : file.readings) {
        const std::optional<Disagreement> d = DisagreementOf(r, file.series);
        if (!d || !(d->distance > kMostDisagreement)) continue;
        if (++said > kMostWarnings) {
            ++more;
            continue;
        }
        const std::string space = r.recorded->space == "Lab" ? "L*a*b*" : r.recorded->space;
        auto values = [](const std::array<double, 3>& v) {
            return Fixed(v[0], 2) + ", " + Fixed(v[1], 2) + ", " + Fixed(v[2], 2);
        };
        NoteRead(file, r,
                 "sample " + std::to_string(r.sample) + (r.component.empty() ? "" : " " + r.component) + " (" +
                     Excerpt(r.name) + "): the " + space + " the file records (" + values(d->recorded) +
                     ") differ from its spectrum's under " + ConditionOfFile(file.series) + " (" + values(d->spectrum) +
                     ") by " + Fixed(d->distance, 2) +
                     " (as CIELAB): velto reads the spectrum, and computes every colour from it");
    }
    if (more > 0)
        NoteRead(file, 0,
                 std::to_string(more) + " more samples whose recorded colour differs from their spectrum's: velto reads "
                 "the spectra");
}


// The SCI and the SCE reading of one sample, as the rows of a file state
// their components: each row's own specular component where the file's
// rows state SCI and SCE each their own (a CGATS field, a CxF3 object's
// specification) and no pair of rows in velto's order made them one
// reading's, and a file's component column or key. A sample is its number
// and its name (without the component a writer appended to it): each name
// that a number holds is a sample of its own, and a record that holds a
// sample's every reading (a CxF3 object of an SCI and an SCE spectrum) is
// one by itself; rows that each have a number of their own pair by name.
// velto's order is each sample's rows together, its SCI row before its
// SCE row, one of each at most, each sample under a number of its own; a
// file in another order (a pair swapped, every pair SCE first, a pair split
// by another sample) is read in velto's order, each pair SCI first where
// its first row stands. A number that several samples share stays the first one's,
// the others numbered after the file's highest, said. Rows that pair with
// none (a sample of two readings of one component, or of one component in
// a lot of pairs out of velto's order) keep their components and are said,
// naming their rows.
struct SampleRows {
    std::vector<std::size_t> sci, sce, none;  // the readings' places, in the file's order
    std::size_t first = 0;                    // its first row's place
    int read = 0;                             // the number its first row gives it
    int number = 0;                           // the number it is read under
    bool paired() const { return sci.size() == 1 && sce.size() == 1; }
    std::size_t rows() const { return sci.size() + sce.size() + none.size(); }
};

// The name the rows of a sample share: without a last word that names the
// row's component (as writers append it: "m-3_SCE", "P1 SPEX"), in any
// case.
std::string SampleName(const Reading& r, const std::string& component) {
    const std::string name = NameWithout(r.name, component);
    if (name != r.name || component.empty()) return name;
    const std::size_t at = name.find_last_of("_ -");
    if (at == std::string::npos || at == 0 || at + 1 == name.size()) return name;
    const std::string word = name.substr(at + 1);
    const bool letters =
        std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
    return letters && ReadConditionValue("specular", word) == component ? name.substr(0, at) : name;
}

// What tells a reading's sample: the record that holds its sample's every
// reading, else its number (none where the rows pair by name) and name.
using SampleKey = std::tuple<std::size_t, int, std::string>;
SampleKey KeyOf(const Reading& r, bool number) {
    if (r.sampleRecord > 0) return {r.sampleRecord, 0, {}};
    return {0, number ? r.sample : 0, SampleName(r, ComponentOrStated(r))};
}

// The rows of each sample by its key, in the order their first rows come.
std::vector<SampleRows> RowsBy(const std::vector<Reading>& readings, bool number) {
    std::vector<SampleRows> samples;
    std::map<SampleKey, std::size_t> place;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const auto [it, first] = place.emplace(KeyOf(readings[i], number), samples.size());
        if (first) {
            samples.emplace_back();
            samples.back().first = i;
            samples.back().read = samples.back().number = readings[i].sample;
        }
        SampleRows& s = samples[it->second];
        const std::string c = ComponentOrStated(readings[i]);
        (c == "SCI" ? s.sci : c == "SCE" ? s.sce : s.none).push_back(i);
    }
    return samples;
}

std::size_t PairedRows(const std::vector<SampleRows>& samples) {
    return 2 * static_cast<std::size_t>(std::count_if(samples.begin(), samples.end(), [](const SampleRows& s) { return s.paired(); }));
}

// Each sample's readings together, its SCI one first, one of each at most
// (the samples in the order their first rows come).
bool InVeltoOrder(const std::vector<SampleRows>& samples) {
    std::size_t at = 0;
    for (const SampleRows& s : samples) {
        const bool alone = s.rows() == 1 && s.first == at;
        const bool pair = s.rows() == 2 && s.paired() && s.sci.front() == at && s.sce.front() == at + 1;
        if (!alone && !pair) return false;
        at += s.rows();
    }
    return true;
}

// Where a note names a reading: its record, else its line.
std::string PlaceOf(const Reading& r) { return !r.record.empty() ? r.record : "line " + std::to_string(r.line); }

// A number that several samples share stays the first one's; the others
// take the numbers after the file's highest, in the order their first rows
// come, and the note says so, naming the samples of each such number by
// their first rows (the first kMostNamed numbers, kMostNamed samples of
// each).
void NumberTheSamples(ReadingFile& file, std::vector<SampleRows>& samples) {
    std::vector<Reading>& rs = file.readings;
    int highest = kMinSample;
    for (const Reading& r : rs) highest = std::max(highest, r.sample);
    std::map<int, std::vector<std::size_t>> sharing;  // each number's samples
    for (std::size_t k = 0; k < samples.size(); ++k) sharing[samples[k].read].push_back(k);
    std::vector<const std::vector<std::size_t>*> shared;  // (in the order their first samples come)
    int next = highest;
    for (SampleRows& s : samples) {
        const std::vector<std::size_t>& of = sharing[s.read];
        if (of.size() > 1 && &s == &samples[of.front()]) shared.push_back(&of);
        if (of.size() > 1 && &s != &samples[of.front()]) s.number = ++next;
        for (const std::vector<std::size_t>* rows : {&s.sci, &s.sce, &s.none})
            for (std::size_t i : *rows) rs[i].sample = s.number;
    }
    if (shared.empty()) return;
    constexpr std::size_t kMostNamed = 3;
    const bool objects = std::all_of(shared.begin(), shared.end(), [&](const std::vector<std::size_t>* of) {
        return std::all_of(of->begin(), of->end(), [&](std::size_t k) { return rs[samples[k].first].sampleRecord > 0; });
    });
    std::string list;
    for (std::size_t n = 0; n < shared.size() && n < kMostNamed; ++n) {
        const std::vector<std::size_t>& of = *shared[n];
        const Reading& head = rs[samples[of.front()].first];
        list += (n ? "; " : "") + std::string(head.record.empty() ? "number " : "Id ") +
                std::to_string(samples[of.front()].read) + ": ";
        for (std::size_t k = 0; k < of.size() && k < kMostNamed; ++k) {
            const Reading& r = rs[samples[of[k]].first];
            const std::string name = "\"" + Excerpt(NameWithout(r.name, ComponentOrStated(r))) + "\"";
            list += (k == 0 ? "" : k + 1 == of.size() ? " and " : ", ") +
                    (!r.record.empty() ? r.record : name + " at line " + std::to_string(r.line));
        }
        if (of.size() > kMostNamed) list += " and " + std::to_string(of.size() - kMostNamed) + " more";
    }
    if (shared.size() > kMostNamed) list += "; and " + std::to_string(shared.size() - kMostNamed) + " more numbers";
    const int others = next - highest;
    NoteRead(file, 0,
             "the file repeats sample numbers over " +
                 std::string(objects ? "objects that each hold a sample's SCI and SCE spectra" : "samples of other names") +
                 " (" + list + "): velto reads each " + (objects ? "such object" : "name under a number") +
                 " as a sample of its own, the first under the number, " +
                 (others == 1 ? "the other numbered " + std::to_string(next)
                              : "the others numbered " + std::to_string(highest + 1) + " to " + std::to_string(next)) +
                 " (after the file's highest number, in the order their first rows come)");
}

void PairComponents(ReadingFile& file) {
    std::vector<Reading>& rs = file.readings;
    // (Nothing to pair where no row states a component.)
    if (std::none_of(rs.begin(), rs.end(), [](const Reading& r) { return !ComponentOrStated(r).empty(); })) return;
    // By sample number and name; by name alone where no two rows share a
    // number and the names pair rows, none of them two of one component
    // (which would be samples of one name, not one sample).
    std::vector<SampleRows> samples = RowsBy(rs, true);
    bool byName = false;
    if (std::all_of(samples.begin(), samples.end(), [](const SampleRows& s) { return s.rows() == 1; })) {
        std::vector<SampleRows> named = RowsBy(rs, false);
        const bool twice = std::any_of(named.begin(), named.end(), [](const SampleRows& s) { return s.sci.size() > 1 || s.sce.size() > 1; });
        if (PairedRows(named) > 0 && !twice) samples = std::move(named), byName = true;
    }
    // (Rows that state their components each their own, some two of them
    // of one sample: the SCI and SCE readings of one lot. A lot of single
    // readings of either stays one, its components taken where it is
    // compared with a standard of both.)
    if (!file.series.bothComponents && PairedRows(samples) == 0) return NumberTheSamples(file, samples);
    if (!file.series.bothComponents) TakeStatedComponents(file);
    NumberTheSamples(file, samples);
    const bool renumbered = std::any_of(samples.begin(), samples.end(), [](const SampleRows& s) { return s.number != s.read; });
    if (!byName && InVeltoOrder(samples)) return;
    for (Reading& r : rs) r.name = NameWithout(r.name, r.component);
    const bool pairs = PairedRows(samples) > 0;
    std::vector<Reading> ordered;
    ordered.reserve(rs.size());
    std::size_t said = 0, more = 0;
    auto say = [&](const Reading& r, const std::string& text) {
        if (++said > kMostWarnings) ++more;
        else NoteRead(file, r, text);
    };
    for (SampleRows& s : samples) {
        const Reading& first = rs[s.first];
        const std::string sample = "sample " + std::to_string(s.number) + " (" + Excerpt(first.name) + ")";
        for (const auto& [of, component] : {std::pair{&s.sci, "SCI"}, std::pair{&s.sce, "SCE"}}) {
            if (of->size() < 2) continue;
            std::vector<std::string> places;
            for (std::size_t i : *of)
                if (std::find(places.begin(), places.end(), PlaceOf(rs[i])) == places.end()) places.push_back(PlaceOf(rs[i]));
            // ("lines 12 and 16", "object 2 of the file (...)")
            const bool lines = std::all_of(of->begin(), of->end(), [&](std::size_t i) { return rs[i].record.empty(); });
            std::string where = lines && places.size() > 1 ? "lines " : "";
            for (std::size_t k = 0; k < places.size(); ++k)
                where += (k == 0 ? "" : k + 1 == places.size() ? " and " : ", ") +
                         (lines && places.size() > 1 ? places[k].substr(5) : places[k]);
            std::string names;
            for (std::size_t k = 1; k < of->size(); ++k) {
                Reading& r = rs[(*of)[k]];
                r.name += " #" + std::to_string(k + 1);
                names += (k == 1 ? "" : ", ") + ("\"" + Excerpt(r.name) + "\"");
            }
            const std::size_t others = (component == std::string_view("SCI") ? s.sce : s.sci).size();
            say(rs[(*of)[1]], sample + ": " + where + (places.size() == 1 ? " holds " : " hold ") +
                                  std::to_string(of->size()) + " " + component + " readings of it and " +
                                  (others == 0 ? std::string("no ") + (component == std::string_view("SCI") ? "SCE" : "SCI") + " one"
                                               : std::to_string(others) + " of the other component") +
                                  ": velto pairs one SCI and one SCE reading a sample, so it compares each of them on its "
                                  "own, as an " + component + " reading (the others named " + names +
                                  "), and counts the sample once");
        }
        if (pairs && (s.sci.empty() != s.sce.empty()) && s.sci.size() + s.sce.size() == 1) {
            const Reading& r = rs[s.sci.empty() ? s.sce.front() : s.sci.front()];
            const std::string missing = r.component == "SCI" ? "SCE" : "SCI";
            say(r, sample + ": " + PlaceOf(r) + " holds its " + r.component + " reading and no row its " + missing +
                       " one: it is compared on its own, as an " + r.component + " reading");
        }
        // (SCI first, then SCE, then any of no stated component.)
        for (const std::vector<std::size_t>* of : {&s.sci, &s.sce, &s.none})
            for (std::size_t i : *of) ordered.push_back(std::move(rs[i]));
    }
    if (more > 0) NoteRead(file, 0, std::to_string(more) + " more notes of readings that pair with no other: the rows give them");
    const bool moved = std::any_of(ordered.begin(), ordered.end(), [&](const Reading& r) {
        return r.index != static_cast<std::size_t>(&r - ordered.data()) + 1;
    });
    rs = std::move(ordered);
    if (moved && pairs)
        NoteRead(file, 0,
                 std::string("the SCI and SCE rows do not come in velto's order (each sample's SCI row, then its SCE row): ") +
                     "velto pairs them by sample " + (byName ? "name" : renumbered ? "number and name" : "number") +
                     " and reads each sample's SCI reading, then its SCE one, where the sample's first row stands");
}

// A file that states no specular component, whose names end in one as
// velto names an SCI+SCE reading's rows for other programs ("m-3_SCE",
// which another program's converter keeps where it drops the component's
// field), is read as readings of no stated component: said, naming those
// rows, so that its SCE readings met with an SCI standard are no surprise.
void NoteComponentsInNames(ReadingFile& file) {
    const std::vector<Reading>& rs = file.readings;
    if (!ConditionOf(file.series, "specular").empty() || file.series.bothComponents) return;
    if (std::any_of(rs.begin(), rs.end(),
                    [](const Reading& r) { return !r.component.empty() || !ValueOf(r.conditions, "specular").empty(); }))
        return;
    auto endsIn = [](const std::string& name, std::string_view c) {
        return name.size() > c.size() + 1 && name[name.size() - c.size() - 1] == '_' &&
               SameLetters(std::string_view(name).substr(name.size() - c.size()), c);
    };
    std::size_t sci = 0, sce = 0;
    std::vector<const Reading*> named;
    for (const Reading& r : rs) {
        const bool i = endsIn(r.name, "SCI"), e = endsIn(r.name, "SCE");
        sci += i, sce += e;
        if (i || e) named.push_back(&r);
    }
    if (named.empty()) return;
    constexpr std::size_t kMostNamed = 6;
    const bool lines = std::all_of(named.begin(), named.end(), [](const Reading* r) { return r->record.empty(); });
    std::string places = lines ? (named.size() == 1 ? "line " : "lines ") : "";
    const std::size_t listed = std::min(named.size(), lines ? kMostNamed : std::size_t(2));
    for (std::size_t k = 0; k < listed; ++k)
        places += (k == 0 ? "" : k + 1 == named.size() ? " and " : ", ") +
                  (lines ? std::to_string(named[k]->line) : PlaceOf(*named[k]));
    if (named.size() > listed) places += " and " + std::to_string(named.size() - listed) + " more";
    const std::string counts =
        sci > 0 && sce > 0 ? std::to_string(sci) + " of its names end in _SCI and " + std::to_string(sce) + " in _SCE"
                           : std::to_string(sci + sce) + " of its names end in " + (sci > 0 ? "_SCI" : "_SCE");
    NoteRead(file, 0,
             "the file states no specular component, but " + counts + " (" + places +
                 "), as velto names the rows of SCI+SCE readings for other programs: velto takes no component from a "
                 "name, so each row is read as a reading of no stated component, which a standard of SCI and SCE meets "
                 "with its SCI spectrum; to compare SCE with SCE, give velto the file with each row's component (as "
                 "velto writes it, CGATS's SPECULAR_COMPONENT field)");
}
}  // namespace

ReadingFile ReadReadingFile(const std::string& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) throw FileError(path, 0, "cannot be read: no such file");
    const std::optional<std::string> utf16 = FromUtf16(path, *bytes);
    std::string_view view = utf16 ? *utf16 : *bytes;
    if (view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);  // a byte-order mark (a spreadsheet's)
    const std::optional<std::string> declared = utf16 ? std::nullopt : FromDeclaredEncoding(path, view);
    if (declared) view = *declared;
    const std::size_t first = view.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) throw FileError(path, 0, "is empty");
    if (SameLetters(view.substr(first, 7), "sample;"))
        throw FileError(path, 1,
                        "a CSV file with semicolons between its values (a decimal-comma export): velto reads CSV "
                        "with commas between the values and decimal points");
    ReadingFile file = FormatOfText(view.substr(first), path).read(path, view);
    LeaveOutHalfReading(file);
    // (Each reading's place, which its notes name it by.)
    for (std::size_t i = 0; i < file.readings.size(); ++i) file.readings[i].index = i + 1;
    RefusePercentAsFactors(file);
    CheckValues(file);
    RepairTexts(file);
    GatherOrigins(file);
    // (Each condition in velto's spelling where it is one of velto's
    // values, whoever wrote the file.)
    for (auto& [name, value] : file.series.conditions) value = ReadConditionValue(name, value);
    for (Reading& r : file.readings)
        for (auto& [name, value] : r.conditions) value = ReadConditionValue(name, value);
    GatherConditions(file);
    PairComponents(file);
    NoteComponentsInNames(file);
    ToEngineGrid(file);
    ToPercent(file);
    // (Factors scaled to percent stay within the bounds.)
    CheckValues(file);
    WarnOfDisagreeingColours(file);
    return file;
}

}  // namespace velto::cli
