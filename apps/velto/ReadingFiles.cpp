// The formats by name, the writer for each, and the reader that tells a
// file's format by its first line.
#include "BatchingWriter.h"
#include "Cgats.h"
#include "Csv.h"
#include "Errors.h"
#include "JsonLines.h"
#include "ReadingWriter.h"
#include "TextFormat.h"

namespace velto::cli {

namespace {
// The colour engine's grid (VeltoSDK_CalculateColor): 360 to 780 nm.
constexpr int kEngineFirst = 360;
constexpr int kEngineLast = 780;
constexpr int kPitch = 10;
}  // namespace

std::string_view FormatName(Format f) {
    switch (f) {
    case Format::text: return "text";
    case Format::csv: return "csv";
    case Format::json: return "json";
    case Format::cgats: return "cgats";
    }
    return "text";
}

namespace {

std::unique_ptr<ReadingWriter> FormatWriter(Format format, const Series& series, Output& out) {
    switch (format) {
    case Format::csv: return std::make_unique<CsvWriter>(series, out);
    case Format::json: return std::make_unique<JsonLinesWriter>(series, out);
    case Format::cgats: return std::make_unique<CgatsWriter>(series, out);
    case Format::text: break;
    }
    return std::make_unique<TextWriter>(series, out);
}

}  // namespace

std::unique_ptr<ReadingWriter> MakeWriter(Format format, const Series& series, Output& out) {
    return std::make_unique<BatchingWriter>(FormatWriter(format, series, out));
}

void CheckSpectralGrid(const std::string& path, std::size_t line, int start, int step, std::size_t count) {
    if (count > 1 && step != kPitch)
        throw FileError(path, line,
                        "the spectra are at " + std::to_string(step) + "-nm steps; velto reads spectra at " +
                            std::to_string(kPitch) + "-nm steps only");
    const int end = start + step * static_cast<int>(count - 1);
    if (start % kPitch != 0 || start < kEngineFirst || end > kEngineLast)
        throw FileError(path, line,
                        "the spectra run from " + std::to_string(start) + " to " + std::to_string(end) +
                            " nm; the colour engine takes whole tens of nm from " + std::to_string(kEngineFirst) +
                            " to " + std::to_string(kEngineLast) + " nm");
}

ReadingFile ReadReadingFile(const std::string& path) {
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) throw FileError(path, 0, "cannot be read: no such file");
    std::string_view view = *text;
    if (view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);  // a spreadsheet's byte-order mark
    const std::size_t first = view.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) throw FileError(path, 0, "is empty");
    if (view[first] == '{') return ReadJsonLines(path, view);
    if (view.substr(first, 7) == "sample,") return ReadCsv(path, view);
    return ReadCgats(path, view);
}

}  // namespace velto::cli
