#include "Csv.h"

#include <array>
#include <optional>
#include <vector>

#include "ConditionNames.h"
#include "Differences.h"
#include "Errors.h"
#include "Numbers.h"

namespace velto::cli {

namespace {

// What starts a formula in a spreadsheet's cell.
bool StartsFormula(char c) { return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t'; }

// A text the writer put an apostrophe before.
bool Escaped(std::string_view text) {
    return text.size() > 1 && text[0] == '\'' && (StartsFormula(text[1]) || text[1] == '\'');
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
    for (std::string& cell : cells)
        if (Escaped(cell)) cell.erase(0, 1);
    return cells;
}

}  // namespace

void AppendCsvCell(std::string& out, std::string_view text) {
    const bool escape = (!text.empty() && StartsFormula(text[0])) || Escaped(text);
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        if (escape) out += '\'';
        out += text;
        return;
    }
    out += '"';
    if (escape) out += '\'';
    for (char c : text) {
        if (c == '"') out += '"';
        out += (c == '\r' || c == '\n') ? ' ' : c;
    }
    out += '"';
}

CsvWriter::CsvWriter(const Series& series, Output& out) : series_(series), out_(out), repair_(out.name()) {
    std::string h = "sample,name,time";
    if (series.bothComponents) h += ",component";
    for (const std::string& c : series.components) {
        h += ',';
        AppendCsvCell(h, c);
    }
    if (series.gloss) h += ",gloss";
    for (const auto& condition : series.conditions) {
        h += ',';
        AppendCsvCell(h, condition.first);
    }
    if (series.averaged > 1) h += ",averaged";
    if (series.simulated) h += ",simulated";
    if (const auto& ref = series.reference) {
        h += ",reference,condition";
        if (!ref->factors.empty()) h += ",factors";
        if (!ref->tolerance.empty()) h += ",tolerance";
        h += ',';
        AppendCsvCell(h, ref->equation);
        if (const auto e = velto::from_string<velto::Equation>(ref->equation))
            for (const TermName& t : WeightedTerms(*e)) {
                h += ',';
                AppendCsvCell(h, t.label);
            }
        for (const char* label : kCielabLabels) {
            h += ',';
            h += label;
        }
        if (!ref->tolerance.empty()) h += ",verdict,over";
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
    cell(r.name, "name", r.sample);
    line_ += ',';
    cell(r.time, "time", r.sample);
    if (series_.bothComponents) {
        line_ += ',';
        cell(r.component, "component", r.sample);
    }
    AppendFixedList(line_, ',', r.color);
    if (series_.gloss) {
        line_ += ',';
        AppendFixed(line_, r.gloss.value_or(0.0));
    }
    for (const auto& condition : series_.conditions) {
        line_ += ',';
        cell(condition.second, condition.first, r.sample);
    }
    if (series_.averaged > 1) {
        line_ += ',';
        AppendInt(line_, series_.averaged);
    }
    if (series_.simulated) line_ += ",yes";
    if (const auto& ref = series_.reference) {
        const Check& c = r.check.value();
        line_ += ',';
        cell(ref->name, "reference", r.sample);
        line_ += ',';
        cell(ref->condition, "condition", r.sample);
        if (!ref->factors.empty()) {
            line_ += ',';
            cell(ref->factors, "factors", r.sample);
        }
        if (!ref->tolerance.empty()) {
            line_ += ',';
            cell(ref->tolerance, "tolerance", r.sample);
        }
        line_ += ',';
        AppendFixed(line_, c.total, ref->decimals);
        for (const auto& term : c.terms) {
            line_ += ',';
            AppendFixed(line_, term.second, ref->decimals);
        }
        AppendFixedList(line_, ',', c.cielab);
        if (!series_.reference->tolerance.empty()) {
            line_ += c.pass.value_or(false) ? ",PASS," : ",FAIL,";
            cell(c.over, "over", r.sample);
        }
    }
    AppendFixedList(line_, ',', r.spectrum.values);
    line_ += '\n';
    out_.append(line_);
    ++rows_;
}

void CsvWriter::cell(std::string_view text, std::string_view field, int sample) {
    // (The header is line 1.)
    AppendCsvCell(line_, repair_(text, rows_ + 2, field, sample));
}

ReadingFile ReadCsv(const std::string& path, std::string_view text) {
    ReadingFile file;
    file.path = path;
    std::vector<std::string> header;
    std::vector<std::size_t> bandColumns;
    std::optional<std::size_t> nameColumn, timeColumn, componentColumn, glossColumn, totalColumn, verdictColumn,
        simulatedColumn;
    std::vector<std::pair<std::string, std::size_t>> termColumns;
    std::array<std::optional<std::size_t>, 5> cielabColumns{};
    std::vector<std::pair<std::string, std::size_t>> conditionColumns;
    std::optional<std::size_t> referenceColumn, conditionColumn, toleranceColumn;
    Lines lines(text);
    std::string_view line;
    while (lines.next(line)) {
        const std::size_t lineNo = lines.number();
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        // (A row without its line end is cut short: every row velto writes
        // ends in one, and a cut one may still have all its cells.)
        if (!header.empty() && lines.unfinished()) {
            WarnOfCutRow(path, lineNo, file.readings.size());
            file.cut = true;
            file.series.cutAtLine = lineNo;
            break;
        }
        std::vector<std::string> cells = SplitRow(line, path, lineNo);
        if (header.empty()) {
            header = std::move(cells);
            if (header[0] != "sample") {
                // (A spreadsheet's or another program's layout: said as the
                // CSV it is.)
                long long nm = 0;
                const bool spectraDown = SameLetters(header[0], "wavelength") || SameLetters(header[0], "nm") ||
                                         ParseInt(header[0], nm);
                throw FileError(path, lineNo,
                                "the first column is " + Excerpt("\"" + header[0] + "\"") +
                                    (spectraDown ? ": a CSV of one spectrum a column (as colour-science writes)"
                                                 : ", not \"sample\"") +
                                    "; velto reads CSV of one reading a row, its first column \"sample\" and a "
                                    "column headed by each wavelength in nm");
            }
            int start = 0, step = 0, previous = 0;
            for (std::size_t i = 1; i < header.size(); ++i) {
                long long wide = 0;
                if (ParseInt(header[i], wide)) {
                    int nm = 0;
                    if (!ParseIntIn(header[i], 1, kMaxWavelength, nm))
                        throw FileError(path, lineNo,
                                        "the column " + header[i] + " is no wavelength (1 to " +
                                            std::to_string(kMaxWavelength) + " nm)");
                    if (bandColumns.size() == 1) step = nm - previous;
                    if (bandColumns.empty()) start = nm;
                    else if (nm - previous != step)
                        throw FileError(path, lineNo, "the wavelength columns are not evenly spaced");
                    previous = nm;
                    bandColumns.push_back(i);
                } else if (header[i] == "name") {
                    nameColumn = i;
                } else if (header[i] == "time") {
                    timeColumn = i;
                } else if (header[i] == "component") {
                    componentColumn = i;
                    file.series.bothComponents = true;
                } else if (header[i] == "gloss") {
                    glossColumn = i;
                    file.series.gloss = true;
                } else if (header[i] == "simulated") {
                    simulatedColumn = i;
                } else if (header[i] == "verdict") {
                    verdictColumn = i;
                } else if (header[i] == "reference") {
                    referenceColumn = i;
                } else if (header[i] == "condition") {
                    conditionColumn = i;
                } else if (header[i] == "tolerance") {
                    toleranceColumn = i;
                } else if (const auto e = velto::from_string<velto::Equation>(header[i]); e && !totalColumn) {
                    totalColumn = i;
                    for (const TermName& t : WeightedTerms(*e))
                        for (std::size_t k = i + 1; k < header.size(); ++k)
                            if (header[k] == t.label) termColumns.emplace_back(t.label, k);
                }
                for (std::size_t k = 0; k < 5; ++k)
                    if (header[i] == kCielabLabels[k]) cielabColumns[k] = i;
                for (const ConditionField& c : kConditionFields)
                    if (header[i] == c.name) conditionColumns.emplace_back(c.name, i);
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
        if (!ParseIntIn(cells[0], kMinSample, kMaxSample, r.sample))
            throw FileError(path, lineNo, "the sample number is not a whole number (up to a billion): " + Excerpt(cells[0]));
        r.name = nameColumn ? cells[*nameColumn] : cells[0];
        if (timeColumn) r.time = cells[*timeColumn];
        if (componentColumn) r.component = ComponentOf(cells[*componentColumn], path, lineNo);
        auto number = [&](std::size_t c) {
            double v = 0;
            if (!ParseDouble(cells[c], v)) throw FileError(path, lineNo, Excerpt(header[c]) + " " + NumberRefusal(cells[c]));
            return v;
        };
        if (glossColumn) r.gloss = number(*glossColumn);
        // (Each row's own conditions; those all rows state alike become
        // the series', as the file is read.)
        for (const auto& [name, c] : conditionColumns) r.conditions.emplace_back(name, cells[c]);
        if (file.readings.empty()) {
            file.series.simulated = simulatedColumn && cells[*simulatedColumn] == "yes";
            // (The series is dated by its first reading's time.)
            file.series.created = r.time;
            if (totalColumn) {
                ReferenceInfo ref;
                ref.equation = header[*totalColumn];
                if (referenceColumn) ref.name = cells[*referenceColumn];
                if (conditionColumn) ref.condition = cells[*conditionColumn];
                if (toleranceColumn) ref.tolerance = cells[*toleranceColumn];
                file.series.reference = std::move(ref);
            }
        }
        if (totalColumn) {
            Check check;
            check.total = number(*totalColumn);
            for (const auto& [label, c] : termColumns) check.terms.emplace_back(label, number(c));
            for (std::size_t k = 0; k < 5; ++k)
                if (cielabColumns[k]) check.cielab[k] = number(*cielabColumns[k]);
            if (verdictColumn) {
                const std::string& v = cells[*verdictColumn];
                if (v != "PASS" && v != "FAIL") throw FileError(path, lineNo, "the verdict is neither PASS nor FAIL: " + Excerpt(v));
                check.pass = v == "PASS";
            }
            r.check = std::move(check);
        }
        r.line = lineNo;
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
