// The formats by name, the writer for each, and the reader that tells a
// file's format by its first line.
#include "BatchingWriter.h"
#include "Cgats.h"
#include "Csv.h"
#include "Cxf.h"
#include "Errors.h"
#include "JsonLines.h"
#include "ReadingWriter.h"
#include "TextFormat.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace velto::cli {

namespace {
// The colour engine's grid (VeltoSDK_CalculateColor): 360 to 780 nm.
constexpr int kEngineFirst = 360;
constexpr int kEngineLast = 780;
constexpr int kPitch = 10;

int Modulo(int a, int b) { return ((a % b) + b) % b; }
// The first whole ten of nm at or after nm.
int FirstTen(int nm) { return nm + Modulo(kPitch - Modulo(nm, kPitch), kPitch); }
}  // namespace

std::string_view FormatName(Format f) {
    switch (f) {
    case Format::text: return "text";
    case Format::csv: return "csv";
    case Format::json: return "json";
    case Format::cgats: return "cgats";
    case Format::cxf: return "cxf";
    }
    return "text";
}

namespace {
constexpr Format kFormats[] = {Format::text, Format::csv, Format::json, Format::cgats, Format::cxf};
}  // namespace

std::optional<Format> FormatByName(std::string_view name) {
    for (Format f : kFormats) {
        const std::string_view n = FormatName(f);
        if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
                return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
            }))
            return f;
    }
    return std::nullopt;
}

std::string FormatNames() {
    std::string names;
    for (Format f : kFormats) {
        if (!names.empty()) names += ", ";
        names += FormatName(f);
    }
    return names;
}

std::optional<Format> FormatOfFile(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext == "cgats" || ext == "txt" || ext == "ti3") return Format::cgats;
    if (ext == "csv") return Format::csv;
    if (ext == "json" || ext == "jsonl") return Format::json;
    if (ext == "cxf") return Format::cxf;
    return std::nullopt;
}

Format ChooseFormat(const std::optional<Format>& given, const std::string& output) {
    const std::optional<Format> byName = output.empty() ? std::nullopt : FormatOfFile(output);
    // (A .txt file is CGATS unless --format text says it is the text format.)
    auto endsWith = [&output](const char* ext) {
        const std::size_t n = std::char_traits<char>::length(ext);
        return output.size() >= n && output.compare(output.size() - n, n, ext) == 0;
    };
    const bool textFile = given && *given == Format::text && (endsWith(".txt") || endsWith(".TXT"));
    if (given && byName && *given != *byName && !textFile)
        throw UsageError("--format " + std::string(FormatName(*given)) + " contradicts -o " + output + " (a " +
                         std::string(FormatName(*byName)) + " file by its extension): give a FILE that ends in ." +
                         (*given == Format::json ? "jsonl" : std::string(FormatName(*given))) +
                         ", or leave out --format");
    if (given) return *given;
    const std::size_t dot = output.find_last_of('.'), slash = output.find_last_of("/\\");
    if (!byName && dot != std::string::npos && (slash == std::string::npos || dot > slash))
        throw UsageError("-o " + output + ": velto does not write ." + output.substr(dot + 1) +
                         " files; it writes .cgats, .txt or .ti3 (CGATS), .csv, .json or .jsonl (JSON Lines), .cxf "
                         "(CxF3), or text with --format text");
    return byName ? *byName : Format::text;
}

std::string_view ConditionKeyword(std::string_view name) {
    for (const ConditionField& c : kConditionFields)
        if (name == c.name) return c.keyword;
    return {};
}

namespace {

std::unique_ptr<ReadingWriter> FormatWriter(Format format, const Series& series, Output& out) {
    switch (format) {
    case Format::csv: return std::make_unique<CsvWriter>(series, out);
    case Format::json: return std::make_unique<JsonLinesWriter>(series, out);
    case Format::cgats: return std::make_unique<CgatsWriter>(series, out);
    case Format::cxf: return std::make_unique<CxfWriter>(series, out);
    case Format::text: break;
    }
    return std::make_unique<TextWriter>(series, out);
}

}  // namespace

std::unique_ptr<ReadingWriter> MakeWriter(Format format, const Series& series, Output& out) {
    return std::make_unique<BatchingWriter>(FormatWriter(format, series, out));
}

void CheckSpectralGrid(const std::string& path, std::size_t line, int start, int step, std::size_t count) {
    if (count > 1 && (step <= 0 || kPitch % step != 0))
        throw FileError(path, line,
                        "the spectra are at " + std::to_string(step) + "-nm steps; velto reads spectra at " +
                            std::to_string(kPitch) + "-nm steps, or at 1, 2 or 5 nm (taken at the 10-nm wavelengths)");
    const int end = start + (count > 1 ? step : 0) * static_cast<int>(count - 1);
    // The 10-nm wavelengths the values are taken at.
    const int first = count > 1 && step < kPitch ? FirstTen(start) : start;
    const int last = count > 1 && step < kPitch ? end - Modulo(end, kPitch) : end;
    if (first % kPitch != 0 || first > last || first < kEngineFirst || last > kEngineLast)
        throw FileError(path, line,
                        "the spectra run from " + std::to_string(start) + " to " + std::to_string(end) +
                            " nm; the colour engine takes whole tens of nm from " + std::to_string(kEngineFirst) +
                            " to " + std::to_string(kEngineLast) + " nm");
}

std::string ComponentOf(const std::string& text, const std::string& path, std::size_t line) {
    if (text != "SCI" && text != "SCE")
        throw FileError(path, line, "the specular component is neither SCI nor SCE: " + text);
    return text;
}

void WarnOfCutRow(const std::string& path, std::size_t line, std::size_t readings) {
    std::fprintf(stderr,
                 "velto: %s:%zu: warning: the file ends inside this row (cut short, as by a kill or a power cut "
                 "while it was written): the row is left out, the %zu reading%s before it are read\n",
                 path.c_str(), line, readings, readings == 1 ? "" : "s");
}

namespace {

// A spectrum at 1, 2 or 5 nm brought to 10 nm: the values at the 10-nm
// wavelengths, as ASTM E308 takes data measured at finer steps.
void TakeTens(Spectrum& s) {
    const int first = FirstTen(s.start);
    std::vector<double> tens;
    for (std::size_t i = static_cast<std::size_t>((first - s.start) / s.step); i < s.values.size();
         i += static_cast<std::size_t>(kPitch / s.step))
        tens.push_back(s.values[i]);
    s.values = std::move(tens);
    s.start = first;
    s.step = kPitch;
}

// Every reading of a file on the engine's 10-nm grid; says on standard
// error where it took the values of finer steps.
void ToEngineGrid(ReadingFile& file) {
    if (file.readings.empty() || file.readings.front().spectrum.step == kPitch ||
        file.readings.front().spectrum.values.size() < 2)
        return;
    const int step = file.readings.front().spectrum.step;
    for (Reading& r : file.readings) TakeTens(r.spectrum);
    const Spectrum& s = file.readings.front().spectrum;
    file.series.start = s.start;
    file.series.step = s.step;
    file.series.bands = static_cast<int>(s.values.size());
    std::fprintf(stderr, "velto: %s: spectra at %d-nm steps, taken at the 10-nm wavelengths from %d to %d nm\n",
                 file.path.c_str(), step, s.start, s.end());
}

}  // namespace

ReadingFile ReadReadingFile(const std::string& path) {
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) throw FileError(path, 0, "cannot be read: no such file");
    std::string_view view = *text;
    if (view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);  // a spreadsheet's byte-order mark
    const std::size_t first = view.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) throw FileError(path, 0, "is empty");
    if (view.substr(first, 7) == "sample;")
        throw FileError(path, 1,
                        "a CSV file with semicolons between its values (a decimal-comma export): velto reads CSV "
                        "with commas between the values and decimal points");
    ReadingFile file = view[first] == '{'                 ? ReadJsonLines(path, view)
                       : view.substr(first, 7) == "sample," ? ReadCsv(path, view)
                       : view[first] == '<'                 ? ReadCxf(path, view)
                                                            : ReadCgats(path, view);
    ToEngineGrid(file);
    return file;
}

}  // namespace velto::cli
