/*
 * Writes a series of readings as CSV rows and reads such rows back into a ReadingFile. The
 * constructor puts out the header, and add then builds a row by testing the same series fields in
 * the same order, so the two must change together. Both pass free text through AppendCsvCell,
 * whose quotes and apostrophes SplitRow undoes on the way in. ReadCsv takes the first row that
 * holds anything as the header, turns it into column indexes and reads the later rows through
 * them. It finds columns by name, but the sample must come first, the wavelengths evenly spaced,
 * and an equation's terms after its total.
 */
#include "Csv.h"

#include <array>
#include <optional>
#include <vector>

#include "ColorModel.h"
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
    // Writer and reader share this test, so adding and removing the apostrophe stay inverse. "=A1"
    // is written as "'=A1" and read back as "=A1"; "'=A1" gets a second apostrophe and loses just
    // that one. "'abc" and a lone apostrophe pass unchanged both ways.
    return text.size() > 1 && text[0] == '\'' && (StartsFormula(text[1]) || text[1] == '\'');
}

// The cells of a row. (`header`: the file's, naming a cell's column in a
// refusal; none for the header itself.)
std::vector<std::string> SplitRow(std::string_view line, const std::string& path, std::size_t lineNo,
                                  const std::vector<std::string>& header) {
    // Starting with one empty cell makes a row of n unquoted commas give n + 1 cells: "a,,b" gives
    // "a", "" and "b". The result is therefore never empty, which ReadCsv needs to tell that it
    // has its header.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                // A doubled quote inside quotes stands for one quote; the extra step of i keeps
                // its second half from closing the cell.
                cells.back() += '"';
                ++i;
            } else if (c == '"') {
                // This ends the quoting, not the cell: text up to the next comma is still added to
                // the same cell.
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.emplace_back();
        } else if (c != '\r') {
            // A carriage return outside quotes is dropped, so a row ending in CR LF leaves none in
            // its last cell.
            cells.back() += c;
        }
    }
    if (quoted) {
        const std::size_t column = cells.size();
        // The unclosed cell is the last one, so the count of cells is its column counted from 1.
        // While the header itself is split, `header` is empty and the message falls back to the
        // number.
        const std::string of = column <= header.size() ? "the quoted cell under " + Excerpt("\"" + header[column - 1] + "\"")
                                                       : "the quoted cell " + std::to_string(column);
        throw FileError(path, lineNo,
                        of + " does not end on its line (it begins " + Excerpt("\"" + cells.back()) +
                            "): velto reads a row on one line, its cells without line breaks; take the line breaks out "
                            "of the cell (in a spreadsheet, Alt+Enter made them), or its quotes where they are stray");
    }
    // Done once the cells are whole, since the apostrophe stands inside the quotes of a quoted
    // cell. Header cells go through it too, as the writer escapes those as well.
    for (std::string& cell : cells)
        if (Escaped(cell)) cell.erase(0, 1);
    return cells;
}

// The columns of the instrument and the file's origin that a series
// states alike for every row, by name: each row's port, model and serial
// number, the program that made the readings and when it did.
std::array<std::pair<const char*, const std::string*>, 5> OriginColumns(const Series& s) {
    // The pointers lead into `s`, which must outlive the array. The constructor and add both walk
    // this list and skip empty values, so these strings must not turn empty or filled between the
    // header and the last row.
    return {{{"port", &s.port}, {"model", &s.model}, {"serial", &s.serial}, {"originator", &s.originator},
             {"created", &s.created}}};
}

}  // namespace

void AppendCsvCell(std::string& out, std::string_view text) {
    // Decided on the text as given, before any quoting, because the reader looks for the
    // apostrophe after it has taken the quotes away.
    const bool escape = (!text.empty() && StartsFormula(text[0])) || Escaped(text);
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        if (escape) out += '\'';
        out += text;
        return;
    }
    // The apostrophe goes inside the quotes: "=A,B" becomes "'=A,B" between them.
    out += '"';
    if (escape) out += '\'';
    for (char c : text) {
        if (c == '"') out += '"';
        // A line break becomes a space because the reader takes a row from a single line. CR LF
        // gives two spaces, and such a text does not come back as it was.
        out += (c == '\r' || c == '\n') ? ' ' : c;
    }
    out += '"';
}

// The header goes out at once, before any reading is known, so it rests on the series alone. The
// series and the output are held by reference and must outlive the writer.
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
        // An equation name that is not recognised gives no term columns. The rows write whatever
        // terms their check holds, so these must agree with WeightedTerms in number and order.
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
    // (The spectra's unit, which velto's reader trusts over their values.)
    h += ",unit";
    // The headings are whole nm: start 400, step 10 and 31 bands give 400 to 700. A reading's
    // spectrum must hold that many values, as add writes however many it has.
    for (int i = 0; i < series.bands; ++i) {
        h += ',';
        AppendInt(h, series.start + series.step * i);
    }
    // (The columns added since velto first wrote CSV come after all of
    // those, which programs read by their places: the illuminant and
    // observer of the colour values, the instrument and the file's
    // origin, each where it is known.)
    h += ",illuminant,observer";
    for (const auto& [name, value] : OriginColumns(series))
        if (!value->empty()) {
            h += ',';
            h += name;
        }
    h += '\n';
    out_.append(h);
}

// Builds the whole row in line_, a buffer kept between calls, and hands it over in one append. If
// something throws on the way, nothing of the row has been put out, and the next call clears the
// remains.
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
    // No comma is added first, unlike before the single cells: the list is given the separator
    // instead.
    AppendFixedList(line_, ',', r.color);
    if (series_.gloss) {
        line_ += ',';
        // A reading without gloss gets 0 in a series that has it, so that the later cells keep
        // their columns.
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
        // With a reference in the series, a reading must carry its check; value() throws
        // std::bad_optional_access where it does not.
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
            // A check without a verdict is written as FAIL, since the column is there for the
            // whole series. The comma at the end already opens the "over" cell.
            line_ += c.pass.value_or(false) ? ",PASS," : ",FAIL,";
            cell(c.over, "over", r.sample);
        }
    }
    line_ += ",percent";
    AppendFixedList(line_, ',', r.spectrum.values);
    line_ += ',';
    cell(series_.illuminant, "illuminant", r.sample);
    line_ += ',';
    AppendInt(line_, series_.observer);
    for (const auto& [name, value] : OriginColumns(series_))
        if (!value->empty()) {
            line_ += ',';
            cell(*value, name, r.sample);
        }
    line_ += '\n';
    out_.append(line_);
    // Counted after the row is out, because cell works out the current line from the rows finished
    // before it.
    ++rows_;
}

// `field` and `sample` go to the repair alone and are not written. With no rows finished the line
// is 0 + 2 = 2, the first after the header; this holds because line breaks in texts become spaces
// and a reading takes one line.
void CsvWriter::cell(std::string_view text, std::string_view field, int sample) {
    // (The header is line 1.)
    AppendCsvCell(line_, repair_(text, rows_ + 2, field, sample));
}

namespace {

// The colour a header's columns hold: the space whose three values' names
// it holds (in their case, else in any case where that tells them apart:
// not Yxy's Y and y), and their columns; nothing for a header of none.
struct ColourColumns {
    std::string space;
    // Indexes into the header, in the order of the space's component names and not in that of the
    // file.
    std::array<std::size_t, 3> columns{};
};
// The first space in the list with its three names present wins, so a header with both L*a*b* and
// XYZ columns gives L*a*b*. Of two columns with the same name the one further left counts.
std::optional<ColourColumns> ColoursOf(const std::vector<std::string>& header) {
    for (const velto::ColorSpace space : {velto::ColorSpace::lab, velto::ColorSpace::lch, velto::ColorSpace::hunter_lab,
                                          velto::ColorSpace::xyz, velto::ColorSpace::yxy}) {
        const std::array<std::string, 3> names = ComponentNames(space);
        // Exact case is tried first within a space, but a match in any case there still comes
        // before the next space.
        for (const bool anyCase : {false, true}) {
            if (anyCase && space == velto::ColorSpace::yxy) continue;
            ColourColumns found{std::string(velto::to_string(space)), {}};
            std::size_t n = 0;
            // n counts names found, not columns, because the search for a name stops at its first
            // match; 3 therefore means that none is missing. Column 0 is left out, being the
            // sample number.
            for (std::size_t k = 0; k < 3; ++k)
                for (std::size_t i = 1; i < header.size(); ++i)
                    if (anyCase ? SameLetters(header[i], names[k]) : header[i] == names[k]) {
                        found.columns[k] = i;
                        ++n;
                        break;
                    }
            if (n == 3) return found;
        }
    }
    return std::nullopt;
}

// The unit a unit column's text names: stated (percent) or factors; else
// FileError.
ReadingFile::Unit UnitOf(const std::string& text, const std::string& path, std::size_t line) {
    for (const char* percent : {"percent", "%"})
        if (SameLetters(text, percent)) return ReadingFile::Unit::stated;
    for (const char* factors : {"factor", "factors", "fraction"})
        if (SameLetters(text, factors)) return ReadingFile::Unit::factors;
    throw FileError(path, line, "the unit " + Excerpt(text) + " is neither percent nor factors (0 to 1)");
}

}  // namespace

// Works in three stages: the header sets the column indexes and the grid, the rows become
// readings, and a last pass turns factors into percent. The first bad cell throws FileError and
// nothing is returned, while a last row that is cut off just ends the reading with the rows before
// it kept.
ReadingFile ReadCsv(const std::string& path, std::string_view text) {
    ReadingFile file;
    file.path = path;
    std::vector<std::string> header;
    std::vector<std::size_t> bandColumns;
    std::optional<std::size_t> nameColumn, timeColumn, componentColumn, glossColumn, totalColumn, verdictColumn,
        simulatedColumn, unitColumn;
    std::vector<std::pair<std::string, std::size_t>> termColumns;
    std::array<std::optional<std::size_t>, 5> cielabColumns{};
    std::vector<std::pair<std::string, std::size_t>> conditionColumns, originColumns;
    std::optional<std::size_t> referenceColumn, conditionColumn, toleranceColumn;
    // (What holds for the whole file, a column of it: the first row's,
    // which every row states alike where it is the colour's condition.)
    std::optional<std::size_t> illuminantColumn, observerColumn, originatorColumn, createdColumn;
    std::optional<ColourColumns> colours;
    std::optional<ReadingFile::Unit> unit;
    Lines lines(text);
    std::string_view line;
    while (lines.next(line)) {
        const std::size_t lineNo = lines.number();
        // (A blank line, and a spreadsheet's row of empty cells, which
        // holds nothing to read: passed over.)
        if (line.find_first_not_of(" \t\r,") == std::string_view::npos) continue;
        // (A row without its line end is cut short: every row velto writes
        // ends in one, and a cut one may still have all its cells.)
        if (!header.empty() && lines.unfinished()) {
            // The loop ends without splitting the row, so an open quote or a missing cell in it
            // raises no error. A header without its line end is still read, as the test asks for a
            // header already found.
            WarnOfCutRow(path, lineNo, file.readings.size());
            file.cut = true;
            file.series.cutAtLine = lineNo;
            break;
        }
        std::vector<std::string> cells = SplitRow(line, path, lineNo, header);
        if (header.empty()) {
            // From here on a filled `header` means that the next lines are data rows. The names
            // must be kept for the whole run, since the messages about cells use them.
            header = std::move(cells);
            // (Every column velto knows, by any case of its name.)
            auto is = [&](std::size_t i, std::string_view name) { return SameLetters(header[i], name); };
            if (!is(0, "sample")) {
                // (A spreadsheet's or another program's layout: said as the
                // CSV it is.)
                const bool spectraDown = is(0, "wavelength") || is(0, "nm") || ParseWavelength(header[0]);
                throw FileError(path, lineNo,
                                "the first column is " + Excerpt("\"" + header[0] + "\"") +
                                    (spectraDown ? ": a CSV of one spectrum a column (as colour-science writes)"
                                                 : ", not \"sample\"") +
                                    "; velto reads CSV of one reading a row, its first column \"sample\" and a "
                                    "column headed by each wavelength in nm");
            }
            std::vector<std::pair<double, std::size_t>> bands;  // wavelength, column
            for (std::size_t i = 1; i < header.size(); ++i) {
                const std::optional<double> nm = ParseWavelength(header[i]);
                if (nm && *nm >= 1) {
                    // `bands` and `bandColumns` grow together in the order of the header, which
                    // fixes the order of the spectrum's values.
                    bands.emplace_back(*nm, i);
                    bandColumns.push_back(i);
                } else if (nm || (header[i].find_first_not_of("0123456789.+-eE") == std::string::npos &&
                                  header[i].find_first_of("0123456789") != std::string::npos)) {
                    // A heading made of number characters that is no usable wavelength, such as
                    // "0", is refused rather than passed over, so that no band is lost unseen. An
                    // empty heading has no digit and gets past this test.
                    throw FileError(path, lineNo,
                                    "the column " + Excerpt(header[i]) + " is no wavelength (1 to " +
                                        std::to_string(kMaxWavelength) + " nm)");
                } else if (is(i, "name")) {
                    nameColumn = i;
                } else if (is(i, "time")) {
                    timeColumn = i;
                } else if (is(i, "component")) {
                    componentColumn = i;
                    // The column alone sets this, whatever its cells hold.
                    file.series.bothComponents = true;
                } else if (is(i, "gloss")) {
                    glossColumn = i;
                    file.series.gloss = true;
                } else if (is(i, "simulated")) {
                    simulatedColumn = i;
                } else if (is(i, "unit")) {
                    unitColumn = i;
                } else if (is(i, "verdict")) {
                    verdictColumn = i;
                } else if (is(i, "reference")) {
                    referenceColumn = i;
                } else if (is(i, "condition")) {
                    conditionColumn = i;
                } else if (is(i, "tolerance")) {
                    toleranceColumn = i;
                } else if (is(i, "illuminant")) {
                    illuminantColumn = i;
                } else if (is(i, "observer")) {
                    observerColumn = i;
                } else if (is(i, "originator")) {
                    originatorColumn = i;
                } else if (is(i, "created")) {
                    createdColumn = i;
                } else if (const auto e = velto::from_string<velto::Equation>(header[i]); e && !totalColumn) {
                    // The first heading that names an equation is the total; later ones are
                    // ignored. Its terms are looked for to the right of it, where the writer puts
                    // them.
                    totalColumn = i;
                    for (const TermName& t : WeightedTerms(*e))
                        for (std::size_t k = i + 1; k < header.size(); ++k)
                            if (is(k, t.label)) termColumns.emplace_back(t.label, k);
                }
                // These three loops stand outside the chain above, so they test a column whatever
                // branch it took. Origins and conditions are stored under velto's own name, even
                // where the heading differs in case or is the keyword.
                for (const char* origin : {"port", "model", "serial"})
                    if (is(i, origin)) originColumns.emplace_back(origin, i);
                for (std::size_t k = 0; k < 5; ++k)
                    if (is(i, kCielabLabels[k])) cielabColumns[k] = i;
                for (const ConditionField& c : kConditionFields)
                    if (is(i, c.name) || is(i, c.keyword)) conditionColumns.emplace_back(c.name, i);
            }
            if (bandColumns.empty()) {
                // (Headers that hold a wavelength of light, 300 to 1100
                // nm, beside a unit or a letter: "400 nm", "nm400",
                // "R400", "400 (nm)"; not "dE00" or "CIE1976".)
                std::vector<std::string> held;
                // Takes the first number out of a heading and looks at what is left. "R400" gives
                // 400 and "R", and is held; "400-410 nm" leaves "-410 nm", whose digits rule it
                // out.
                for (std::size_t i = 1; i < header.size(); ++i) {
                    const std::string& h = header[i];
                    const std::size_t digit = h.find_first_of("0123456789");
                    if (digit == std::string::npos) continue;
                    // Without the min, a number that ends the heading would give npos as its end.
                    const std::size_t end = std::min(h.find_first_not_of("0123456789.", digit), h.size());
                    const std::optional<double> nm = ParseWavelength(std::string_view(h).substr(digit, end - digit));
                    const std::string rest = h.substr(0, digit) + h.substr(end);
                    const bool unit = rest.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ _()[]%-") ==
                                      std::string::npos;
                    if (nm && *nm >= 300 && *nm <= 1100 && unit) held.push_back(h);
                }
                if (held.empty())
                    throw FileError(path, lineNo,
                                    "holds no spectra: no column is headed by a wavelength in nm; velto reads a CSV "
                                    "of one reading a row, a column headed by each wavelength's number (400, 410, "
                                    "...)");
                const bool several = held.size() > 1;
                throw FileError(path, lineNo,
                                "holds no spectra: no column is headed by a wavelength's number alone; the header " +
                                    Excerpt("\"" + held.front() + "\"") +
                                    (several ? " and " + std::to_string(held.size() - 1) + " more like it hold"
                                             : " holds") +
                                    " more than the number: velto reads a column headed 400 as the values at 400 nm; "
                                    "head each wavelength's column by its number alone (400, 410, ...)");
            }
            // The first two bands set the step and the others must repeat it exactly: 400, 410,
            // 430 is refused, naming 410 and 430. A single band has no step of its own and is
            // given 10.
            const double start = bands.front().first, step = bands.size() > 1 ? bands[1].first - bands[0].first : 10;
            for (std::size_t k = 1; k < bands.size(); ++k)
                if (bands[k].first - bands[k - 1].first != step)
                    throw FileError(path, lineNo,
                                    "the wavelength columns are not evenly spaced (" + header[bands[k - 1].second] +
                                        " nm, then " + header[bands[k].second] + " nm): " + kReadsEvenGrid);
            // Must come before the casts to int below, which would cut a fraction off without a
            // word.
            CheckSpectralGrid(path, lineNo, start, step, bandColumns.size());
            file.series.start = static_cast<int>(start);
            file.series.step = static_cast<int>(step);
            file.series.bands = static_cast<int>(bandColumns.size());
            colours = ColoursOf(header);
            continue;
        }
        // Past this test the column indexes found in the header are valid for the row, so the
        // cells below are used without further checks. A decimal comma shows here as surplus
        // cells: one "52,3" under five headings makes six.
        if (cells.size() != header.size())
            throw FileError(path, lineNo,
                            "a row of " + std::to_string(cells.size()) + " cells; the header has " +
                                std::to_string(header.size()) +
                                (cells.size() > header.size() && SplitAtDecimalCommas(cells, cells.size() - header.size())
                                     ? kDecimalComma
                                     : ""));
        Reading r;
        if (!ParseIntIn(cells[0], kMinSample, kMaxSample, r.sample))
            throw FileError(path, lineNo, "the sample number is not a whole number (up to a billion): " + Excerpt(cells[0]));
        // Without a name column the sample cell's own text serves as the name.
        r.name = nameColumn ? cells[*nameColumn] : cells[0];
        if (timeColumn) r.time = cells[*timeColumn];
        if (componentColumn) r.component = ComponentOf(cells[*componentColumn], path, lineNo);
        // Refuses the cell by its column's heading; it is used for gloss, colours and check
        // values.
        auto number = [&](std::size_t c) {
            double v = 0;
            if (!ParseDouble(cells[c], v)) throw FileError(path, lineNo, NotANumber(header[c], cells[c]));
            return v;
        };
        if (glossColumn) r.gloss = number(*glossColumn);
        // (Each row's own conditions and instrument; those all rows state
        // alike become the series', as the file is read.)
        for (const auto& [name, c] : conditionColumns) r.conditions.emplace_back(name, cells[c]);
        for (const auto& [name, c] : originColumns) r.origin.emplace_back(name, cells[c]);
        if (simulatedColumn) {
            // An empty cell counts as no, and so as "measured". Without the column no such entry
            // is made at all.
            const std::string& s = cells[*simulatedColumn];
            const bool yes = SameLetters(s, "yes") || SameLetters(s, "true");
            if (!yes && !s.empty() && !SameLetters(s, "no") && !SameLetters(s, "false"))
                throw FileError(path, lineNo, "the simulated cell is neither yes nor no: " + Excerpt(s));
            r.origin.emplace_back("readings", yes ? "simulated" : "measured");
        }
        if (unitColumn) {
            const ReadingFile::Unit u = UnitOf(cells[*unitColumn], path, lineNo);
            // Compares the units and not their texts, so "percent" followed by "%" is accepted.
            // The values stay as written until the rows are done.
            if (unit && *unit != u)
                throw FileError(path, lineNo,
                                "the unit " + Excerpt(cells[*unitColumn]) + " differs from that of the rows before it: "
                                "velto reads a file of one unit");
            unit = u;
        }
        if (colours) {
            // The colour is kept as written in whatever space was found; `lab` and `xyz` are
            // filled just for their own spaces and not converted from another.
            std::array<double, 3> values{};
            for (std::size_t k = 0; k < 3; ++k) values[k] = number(colours->columns[k]);
            r.recorded = RecordedOf(colours->space, values);
            r.color = values;
            if (colours->space == "Lab") r.lab = values;
            if (colours->space == "XYZ") r.xyz = values;
        }
        // (The colour values' illuminant and observer: one a file.)
        Series& series = file.series;
        if (illuminantColumn) {
            const std::string& text = cells[*illuminantColumn];
            // The first row has nothing to agree with and sets the value. After that the texts
            // must be equal to the letter, so "D65" followed by "d65" is refused.
            if (!file.readings.empty() && text != series.illuminant)
                throw FileError(path, lineNo,
                                "the illuminant " + Excerpt(text) + " differs from that of the rows before it (" +
                                    Excerpt(series.illuminant) + "): velto reads a file of one illuminant");
            series.illuminant = text;
        }
        if (observerColumn) {
            int observer = 0;
            // The range alone would let 3 to 9 through, hence the second test.
            if (!ParseIntIn(cells[*observerColumn], 2, 10, observer) || (observer != 2 && observer != 10))
                throw FileError(path, lineNo, "the observer is neither 2 nor 10 (degrees): " + Excerpt(cells[*observerColumn]));
            if (!file.readings.empty() && observer != series.observer)
                throw FileError(path, lineNo,
                                "the observer " + cells[*observerColumn] + " differs from that of the rows before it (" +
                                    std::to_string(series.observer) + "): velto reads a file of one observer");
            series.observer = observer;
        }
        // Needs r.time, set further up, as the date to fall back on. Later rows are not compared
        // with what is taken here.
        if (file.readings.empty()) {
            // (The series is dated by its creation, else by its first
            // reading's time; it names the program that made it.)
            file.series.created = createdColumn && !cells[*createdColumn].empty() ? cells[*createdColumn] : r.time;
            if (originatorColumn) file.series.originator = cells[*originatorColumn];
            if (totalColumn) {
                ReferenceInfo ref;
                ref.equation = header[*totalColumn];
                if (referenceColumn) ref.name = cells[*referenceColumn];
                if (conditionColumn) ref.condition = cells[*conditionColumn];
                if (toleranceColumn) ref.tolerance = cells[*toleranceColumn];
                file.series.reference = std::move(ref);
            }
        }
        // Without a total column there is no check, and term, CIELAB and verdict columns are left
        // unread.
        if (totalColumn) {
            Check check;
            check.total = number(*totalColumn);
            for (const auto& [label, c] : termColumns) check.terms.emplace_back(label, number(c));
            for (std::size_t k = 0; k < 5; ++k)
                if (cielabColumns[k]) check.cielab[k] = number(*cielabColumns[k]);
            // Without this column `pass` stays unset, which keeps "not judged" apart from a FAIL.
            if (verdictColumn) {
                const std::string& v = cells[*verdictColumn];
                if (!SameLetters(v, "PASS") && !SameLetters(v, "FAIL"))
                    throw FileError(path, lineNo, "the verdict is neither PASS nor FAIL: " + Excerpt(v));
                check.pass = SameLetters(v, "PASS");
            }
            r.check = std::move(check);
        }
        r.line = lineNo;
        r.spectrum.start = file.series.start;
        r.spectrum.step = file.series.step;
        // Value k belongs to start + step * k, which holds because bandColumns keeps the order the
        // spacing was tested in.
        for (std::size_t c : bandColumns) {
            double v = 0;
            if (!ParseDouble(cells[c], v))
                throw FileError(path, lineNo, NotANumber("the value at " + header[c] + " nm", cells[c]));
            r.spectrum.values.push_back(v);
        }
        // Comes last, because an empty `readings` is how the code above knows the first row.
        file.readings.push_back(std::move(r));
    }
    // Reached with an empty header if the file held nothing but blank rows. A header without rows
    // is accepted and gives a file with no readings.
    if (header.empty()) throw FileError(path, 0, "is empty");
    // Without a unit column `unit` is empty, equals neither value, and the numbers stay as they
    // are. With factors 0.523 becomes 52.3, so the spectra leave here in percent while file.unit
    // still tells what the file stated.
    if (unit == ReadingFile::Unit::factors)
        for (Reading& r : file.readings)
            for (double& v : r.spectrum.values) v *= 100;
    if (unit) file.unit = *unit;
    return file;
}

}  // namespace velto::cli
