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

void CheckSpectralGrid(const std::string& path, std::size_t line, int start, int step, std::size_t count) {
    if (count < 2)
        throw FileError(path, line,
                        std::string("a spectrum of ") + (count == 1 ? "one value" : "no values") +
                            ": velto reads spectra of two wavelengths or more");
    if (step <= 0)
        throw FileError(path, line,
                        "the wavelengths do not increase (a step of " + std::to_string(step) +
                            " nm): velto reads spectra at 10-nm steps, or at 1, 2 or 5 nm");
    if (kPitch % step != 0)
        throw FileError(path, line,
                        "the spectra are at " + std::to_string(step) + "-nm steps; velto reads spectra at " +
                            std::to_string(kPitch) + "-nm steps, or at 1, 2 or 5 nm (brought to the 10-nm wavelengths)");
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

// A spectrum brought to the 10-nm wavelengths it spans: the value at each
// where a sample lies on it (as ASTM E308 takes data measured at finer
// steps), else the linear interpolation between the two samples around
// it. True where every 10-nm wavelength lay on a sample.
bool ToTens(Spectrum& s) {
    const int first = FirstTen(s.start);
    bool onSamples = true;
    std::vector<double> tens;
    for (int nm = first; nm <= s.end(); nm += kPitch) {
        const auto i = static_cast<std::size_t>((nm - s.start) / s.step);
        const int beyond = (nm - s.start) % s.step;
        if (beyond == 0) {
            tens.push_back(s.values[i]);
            continue;
        }
        onSamples = false;
        const double t = static_cast<double>(beyond) / s.step;
        tens.push_back(s.values[i] + (s.values[i + 1] - s.values[i]) * t);
    }
    s.values = std::move(tens);
    s.start = first;
    s.step = kPitch;
    return onSamples;
}

// Every reading of a file on the engine's 10-nm grid; says on standard
// error how it brought spectra of another grid there.
void ToEngineGrid(ReadingFile& file) {
    if (file.readings.empty()) return;
    const Spectrum& was = file.readings.front().spectrum;
    if (was.step == kPitch && Modulo(was.start, kPitch) == 0) return;
    const int step = was.step, start = was.start;
    bool onSamples = true;
    for (Reading& r : file.readings) onSamples = ToTens(r.spectrum) && onSamples;
    const Spectrum& s = file.readings.front().spectrum;
    file.series.start = s.start;
    file.series.step = s.step;
    file.series.bands = static_cast<int>(s.values.size());
    if (onSamples)
        std::fprintf(stderr, "velto: %s: spectra at %d-nm steps, taken at the 10-nm wavelengths from %d to %d nm\n",
                     file.path.c_str(), step, s.start, s.end());
    else
        std::fprintf(stderr,
                     "velto: %s: spectra at %d-nm steps from %d nm miss the 10-nm wavelengths: resampled by linear "
                     "interpolation onto them, from %d to %d nm\n",
                     file.path.c_str(), step, start, s.start, s.end());
}

// "FILE:LINE: " as the readers' messages begin.
std::string Where(const std::string& path, std::size_t line) {
    return line > 0 ? path + ":" + std::to_string(line) : path;
}

// The texts of a file that pages and other programs show: valid UTF-8
// after reading, each byte that is not as U+FFFD, said once a field.
void RepairTexts(ReadingFile& file) {
    std::size_t repaired = 0;
    auto repair = [&](std::string& text, std::size_t line, const std::string& field) {
        if (!ReplaceInvalidUtf8(text)) return;
        if (++repaired <= kMostWarnings)
            std::fprintf(stderr, "velto: %s: warning: the %s holds bytes that are not UTF-8; each is read as U+FFFD\n",
                         Where(file.path, line).c_str(), field.c_str());
    };
    Series& s = file.series;
    for (auto [text, field] : {std::pair{&s.originator, "originator"}, {&s.created, "creation date"},
                               {&s.port, "port"}, {&s.model, "instrument"}, {&s.serial, "serial number"},
                               {&s.illuminant, "illuminant"}, {&s.space, "colour space"}})
        repair(*text, 0, field);
    for (auto& [name, value] : s.conditions) repair(value, 0, name + " condition");
    if (s.reference)
        for (auto [text, field] : {std::pair{&s.reference->name, "reference name"}, {&s.reference->file, "reference file"},
                                   {&s.reference->condition, "reference condition"},
                                   {&s.reference->tolerance, "tolerance"}})
            repair(*text, 0, field);
    for (Reading& r : file.readings) {
        repair(r.name, r.line, "name of sample " + std::to_string(r.sample));
        repair(r.time, r.line, "time of sample " + std::to_string(r.sample));
        for (auto& [name, value] : r.conditions)
            repair(value, r.line, name + " condition of sample " + std::to_string(r.sample));
    }
    if (repaired > kMostWarnings)
        std::fprintf(stderr, "velto: %s: warning: %s more texts with bytes that are not UTF-8\n", file.path.c_str(),
                     std::to_string(repaired - kMostWarnings).c_str());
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

// A file cut short whose last whole row is the SCI row of an SCI+SCE
// reading (its SCE row was the one cut): that row is left out too, so
// that each reading read holds both.
void LeaveOutHalfReading(ReadingFile& file) {
    if (!file.cut || !file.series.bothComponents || file.readings.empty()) return;
    const Reading& last = file.readings.back();
    if (last.component != "SCI") return;
    std::fprintf(stderr, "velto: %s: warning: the SCI row of sample %d is left out: its SCE row was cut off\n",
                 Where(file.path, last.line).c_str(), last.sample);
    file.readings.pop_back();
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

}  // namespace

ReadingFile ReadReadingFile(const std::string& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) throw FileError(path, 0, "cannot be read: no such file");
    const std::optional<std::string> utf16 = FromUtf16(path, *bytes);
    std::string_view view = utf16 ? *utf16 : *bytes;
    if (view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);  // a spreadsheet's byte-order mark
    const std::size_t first = view.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) throw FileError(path, 0, "is empty");
    if (view.substr(first, 7) == "sample;")
        throw FileError(path, 1,
                        "a CSV file with semicolons between its values (a decimal-comma export): velto reads CSV "
                        "with commas between the values and decimal points");
    ReadingFile file = FormatOfText(view.substr(first)).read(path, view);
    LeaveOutHalfReading(file);
    CheckValues(file);
    RepairTexts(file);
    // (Each condition in velto's spelling where it is one of velto's
    // values, whoever wrote the file.)
    for (auto& [name, value] : file.series.conditions) value = ReadConditionValue(name, value);
    for (Reading& r : file.readings)
        for (auto& [name, value] : r.conditions) value = ReadConditionValue(name, value);
    GatherConditions(file);
    ToEngineGrid(file);
    return file;
}

}  // namespace velto::cli
