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
