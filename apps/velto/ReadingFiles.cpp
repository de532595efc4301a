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

std::optional<Format> FormatOfFile(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext == "cgats" || ext == "txt" || ext == "ti3") return Format::cgats;
    if (ext == "csv") return Format::csv;
    if (ext == "json" || ext == "jsonl") return Format::json;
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
