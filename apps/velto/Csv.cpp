#include "Csv.h"

#include <optional>
#include <vector>

#include "Errors.h"
#include "Numbers.h"

namespace velto::cli {

namespace {

// A cell: bare unless it holds a comma, a quote or a line break (RFC 4180).
void AppendCell(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += (c == '\r' || c == '\n') ? ' ' : c;
    }
    out += '"';
}

std::vector<std::string> SplitRow(std::string_view line, const std::string& path, std::size_t lineNo) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.emplace_back();
        } else if (c != '\r') {
            cells.back() += c;
        }
    }
    if (quoted) throw FileError(path, lineNo, "a quoted cell does not end on its line");
    return cells;
}

}  // namespace

CsvWriter::CsvWriter(const Series& series, Output& out) : out_(out) {
    std::string h = "sample,name,time";
    for (const std::string& c : series.components) {
        h += ',';
        AppendCell(h, c);
    }
    for (int i = 0; i < series.bands; ++i) {
        h += ',';
        AppendInt(h, series.start + series.step * i);
    }
    h += '\n';
    out_.append(h);
}

void CsvWriter::add(const Reading& r) {
    line_.clear();
    AppendInt(line_, r.sample);
    line_ += ',';
    AppendCell(line_, r.name);
    line_ += ',';
    AppendCell(line_, r.time);
    AppendFixedList(line_, ',', r.color);
    AppendFixedList(line_, ',', r.spectrum.values);
    line_ += '\n';
    out_.append(line_);
}

ReadingFile ReadCsv(const std::string& path, std::string_view text) {
    ReadingFile file;
    file.path = path;
    std::vector<std::string> header;
    std::vector<std::size_t> bandColumns;
    std::optional<std::size_t> nameColumn, timeColumn;
    Lines lines(text);
    std::string_view line;
    while (lines.next(line)) {
        const std::size_t lineNo = lines.number();
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        std::vector<std::string> cells = SplitRow(line, path, lineNo);
        if (header.empty()) {
            header = std::move(cells);
            if (header[0] != "sample") throw FileError(path, lineNo, "the first column is not \"sample\"");
            int start = 0, step = 0, previous = 0;
            for (std::size_t i = 1; i < header.size(); ++i) {
                long long nm = 0;
                if (ParseInt(header[i], nm)) {
                    if (bandColumns.size() == 1) step = static_cast<int>(nm) - previous;
                    if (bandColumns.empty()) start = static_cast<int>(nm);
                    else if (static_cast<int>(nm) - previous != step)
                        throw FileError(path, lineNo, "the wavelength columns are not evenly spaced");
                    previous = static_cast<int>(nm);
                    bandColumns.push_back(i);
                } else if (header[i] == "name") {
                    nameColumn = i;
                } else if (header[i] == "time") {
                    timeColumn = i;
                }
            }
            if (bandColumns.empty())
                throw FileError(path, lineNo, "holds no spectra (no column headed by a wavelength in nm)");
            CheckSpectralGrid(path, lineNo, start, bandColumns.size() > 1 ? step : 10, bandColumns.size());
            file.series.start = start;
            file.series.step = bandColumns.size() > 1 ? step : 10;
            file.series.bands = static_cast<int>(bandColumns.size());
            continue;
        }
        if (cells.size() != header.size())
            throw FileError(path, lineNo,
                            "a row of " + std::to_string(cells.size()) + " cells; the header has " +
                                std::to_string(header.size()));
        Reading r;
        long long n = 0;
        if (!ParseInt(cells[0], n)) throw FileError(path, lineNo, "the sample number is not a number: " + cells[0]);
        r.sample = static_cast<int>(n);
        r.name = nameColumn ? cells[*nameColumn] : cells[0];
        if (timeColumn) r.time = cells[*timeColumn];
        r.spectrum.start = file.series.start;
        r.spectrum.step = file.series.step;
        for (std::size_t c : bandColumns) {
            double v = 0;
            if (!ParseDouble(cells[c], v))
                throw FileError(path, lineNo, "the value at " + header[c] + " nm " + NumberRefusal(cells[c]));
            r.spectrum.values.push_back(v);
        }
        file.readings.push_back(std::move(r));
    }
    if (header.empty()) throw FileError(path, 0, "is empty");
    return file;
}

}  // namespace velto::cli
