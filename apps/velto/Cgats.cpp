#include "Cgats.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Differences.h"
#include "ColorModel.h"
#include "ConditionNames.h"
#include "Errors.h"
#include "Markup.h"
#include "Numbers.h"

namespace velto::cli {

namespace {

// The width NUMBER_OF_SETS is padded to, so that a larger count overwrites
// the old one in place (a reader takes the trailing blanks as white space).
constexpr std::size_t kCountWidth = 10;
constexpr std::size_t kChunk = 64 * 1024;

// A reading's SCI and SCE rows: the component in a field of its own, and
// after the name ("sample-2_SCE"), since colour-science's X-Rite reader
// keys its spectra by the name and ArgyllCMS keeps only the name.
constexpr std::string_view kComponentField = "SPECULAR_COMPONENT";
// The keyword of a file of simulated readings (offline mode), and its value.
// The decimals of a spectrum's reflectance factors: a hundredth of a
// percent.
constexpr int kFactorDecimals = 6;
constexpr std::string_view kSimulatedKeyword = "SIMULATED";
// The program whose file gave the readings, where that is not the velto
// that writes them (ORIGINATOR).
constexpr std::string_view kReadingsOriginator = "READINGS_ORIGINATOR";
constexpr std::string_view kSimulatedValue = "YES";


constexpr std::string_view kFixedFields[] = {"SAMPLE_ID", "SAMPLE_NAME", "XYZ_X", "XYZ_Y", "XYZ_Z",
                                            "LAB_L",     "LAB_A",       "LAB_B"};

// The fields of a colour space beside XYZ and L*a*b*; none for those two.
std::array<std::string_view, 3> SpaceFields(std::string_view space) {
    if (space == "LCh") return {"LCH_L", "LCH_C", "LCH_H"};
    if (space == "HunterLab") return {"HUNTER_L", "HUNTER_A", "HUNTER_B"};
    if (space == "Yxy") return {"XYY_CAPY", "XYY_X", "XYY_Y"};
    return {};
}

// ArgyllCMS's txt2ti3 aborts on a name of more than 97 bytes: a longer
// one is written shortened inside to this (its end, the series' number
// and the component, kept).
constexpr std::size_t kMostNameBytes = 96;
constexpr std::size_t kKeptNameEnd = 24;

// The words of CGATS.17 that a reader takes as keywords where they stand
// bare: the structure's own and the standard keywords (ArgyllCMS's txt2ti3
// takes a bare END_DATA among the data as the table's end).
constexpr std::string_view kReservedWords[] = {
    "BEGIN_DATA", "END_DATA", "BEGIN_DATA_FORMAT", "END_DATA_FORMAT", "KEYWORD", "NUMBER_OF_FIELDS",
    "NUMBER_OF_SETS", "ORIGINATOR", "FILE_DESCRIPTOR", "DESCRIPTOR", "CREATED", "MANUFACTURER", "MANUFACTURE",
    "PROD_DATE", "SERIAL", "MATERIAL", "INSTRUMENTATION", "MEASUREMENT_SOURCE", "MEASUREMENT_GEOMETRY",
    "PRINT_CONDITIONS", "SAMPLE_BACKING", "WEIGHTING_FUNCTION", "COMPUTATIONAL_PARAMETER", "FILTER",
    "POLARIZATION"};

// True for a name that a reader would take for something else where it
// stood bare: one that begins as a number does (a digit, a sign or a
// point: txt2ti3 refuses a SAMPLE_NAME of 1.5, .5, 5., 2e3 or 1e as a
// number), an exponent alone, which txt2ti3 reads as a number too (E, E1,
// e5, E-3: [eE][+-]?[0-9]*), one that begins as a number C's strtod reads
// does (inf, nan), or a CGATS keyword in any case, or a word that begins
// as the table's structure does (BEGIN_, END_).
bool ReadsAsSomethingElse(std::string_view text) {
    const char first = text.front();
    if ((first >= '0' && first <= '9') || first == '+' || first == '-' || first == '.') return true;
    if (first == 'e' || first == 'E') {
        std::string_view exponent = text.substr(1);
        if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) exponent.remove_prefix(1);
        if (std::all_of(exponent.begin(), exponent.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
    }
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (std::string_view word : {std::string_view("INF"), std::string_view("NAN")})
        if (upper.compare(0, word.size(), word) == 0) return true;
    if (upper.rfind("BEGIN_", 0) == 0 || upper.rfind("END_", 0) == 0) return true;
    return std::find(std::begin(kReservedWords), std::end(kReservedWords), upper) != std::end(kReservedWords);
}

// A text field's value: bare when it is one plain token of printable
// ASCII (txt2ti3 refuses a bare one of other bytes) and, for a name, when
// no reader takes it for a number or a keyword (ReadsAsSomethingElse);
// else quoted with inner quotes doubled. Both ArgyllCMS and colour-science
// take a quoted name, with its quotes.
void AppendText(std::string& out, std::string_view text, bool name = false) {
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c > ' ' && c < '\x7F' && c != '"' && c != '#';
    });
    if (plain && !(name && ReadsAsSomethingElse(text))) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    }
    out += '"';
}

// A keyword's value, always quoted: a quote inside doubled (the reader
// gives it back), a line break as a space.
void AppendKeyword(std::string& out, std::string_view keyword, std::string_view value) {
    out += keyword;
    out += '\t';
    out += '"';
    for (char c : value) {
        if (c == '"') out += '"';
        out += (c == '\r' || c == '\n') ? ' ' : c;
    }
    out += "\"\n";
}

std::size_t LinesOf(std::string_view text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

CgatsWriter::CgatsWriter(const Series& series, Output& out) : series_(series), out_(out), repair_(out.name()) {
    // The fields: the fixed ones, the series' own colour space, the time,
    // gloss, the differences and verdict against a reference, then the
    // spectrum (last: colour-science takes a row's last values as it).
    fieldNames_.assign(std::begin(kFixedFields), std::end(kFixedFields));
    for (std::string_view f : SpaceFields(series.space))
        if (!f.empty()) fieldNames_.emplace_back(f);
    space_ = !SpaceFields(series.space)[0].empty();
    if (series.bothComponents) fieldNames_.emplace_back(kComponentField);
    fieldNames_.emplace_back("MEASUREMENT_TIME");
    if (series.gloss) fieldNames_.emplace_back("GLOSS");
    if (series.reference) {
        fieldNames_.push_back(TotalField(series.reference->equation));
        if (const auto e = velto::from_string<velto::Equation>(series.reference->equation))
            for (const TermName& t : WeightedTerms(*e)) fieldNames_.push_back(t.field);
        for (const char* f : kCielabFields) fieldNames_.emplace_back(f);
        if (!series.reference->tolerance.empty()) {
            fieldNames_.emplace_back("PASS_FAIL");
            fieldNames_.emplace_back("OVER_LIMIT");
        }
    }
    fields_ = fieldNames_.size() + static_cast<std::size_t>(series.bands);
    head_ = header();
    firstRowLine_ = LinesOf(head_) + 1;
    if (out_.seekable()) {
        endDataAt_ = head_.size();
        out_.append(head_ + "END_DATA\n");
        out_.flush();
    }
}

std::string CgatsWriter::header() {
    std::string h = "CGATS.17\n";
    // (Each value repaired, the warning naming its line.)
    // (What is not known is left out, never written as "".)
    auto keyword = [&](std::string_view name, std::string_view value) {
        if (!value.empty()) AppendKeyword(h, name, repair_(value, LinesOf(h) + 1, name));
    };
    // (ORIGINATOR names the writer, this velto; readings that another
    // program's file gave, a target saved from it, name that program in a
    // keyword of their own, which velto reads as their originator.)
    const std::string writer = VeltoOriginator();
    keyword("ORIGINATOR", writer);
    keyword("CREATED", series_.created);
    // (The model and its serial number, each where it is known: nothing
    // for a reading of neither, never a lone space.)
    std::string instrumentation = series_.model;
    if (!series_.serial.empty()) instrumentation += (instrumentation.empty() ? "" : " ") + series_.serial;
    keyword("INSTRUMENTATION", instrumentation);
    keyword("ILLUMINATION_NAME", series_.illuminant);
    keyword("OBSERVER_ANGLE", std::to_string(series_.observer));
    // Keywords of velto's own, declared first as CGATS.17 asks.
    auto own = [&h, &keyword](std::string_view name, std::string_view value) {
        if (value.empty()) return;
        h += "KEYWORD\t\"";
        h += name;
        h += "\"\n";
        keyword(name, value);
    };
    if (series_.originator != writer) own(kReadingsOriginator, series_.originator);
    own("MEASUREMENT_PORT", series_.port);
    if (!series_.serial.empty()) own("SERIAL_NUMBER", series_.serial);
    own("COLOR_SPACE", series_.space);
    // (The spectra's unit, as ArgyllCMS states it: the values are
    // reflectance factors, 0 to 1. velto's reader trusts it over the
    // values, and reads the files of earlier velto versions, in percent,
    // by their SPECTRAL_NORM "100". ArgyllCMS's txt2ti3 does not read the
    // keyword: it takes a file whose every spectral value is under 10 for
    // one of factors, and any other for one of percent, so a file of dark
    // samples in percent would read a hundred times too light there;
    // factors read rightly up to a factor of 10.)
    own("SPECTRAL_NORM", "1");
    for (const auto& [name, value] : series_.conditions) own(ConditionKeyword(name), value);
    if (series_.averaged > 1) own("AVERAGED_READINGS", std::to_string(series_.averaged));
    if (series_.simulated) own(kSimulatedKeyword, kSimulatedValue);
    if (const auto& ref = series_.reference) {
        own("REFERENCE_NAME", ref->name);
        own("REFERENCE_FILE", ref->file);
        own("DIFFERENCE_EQUATION", ref->equation);
        if (!ref->factors.empty()) own("DIFFERENCE_FACTORS", ref->factors);
        own("DIFFERENCE_CONDITION", ref->condition);
        if (!ref->tolerance.empty()) own("TOLERANCE", ref->tolerance);
    }
    h += "NUMBER_OF_FIELDS\t" + std::to_string(fields_) + "\nBEGIN_DATA_FORMAT\n";
    for (const std::string& f : fieldNames_) {
        h += f;
        h += '\t';
    }
    for (int i = 0; i < series_.bands; ++i) {
        h += "nm";
        AppendInt(h, series_.start + series_.step * i);
        h += i + 1 < series_.bands ? '\t' : '\n';
    }
    h += "END_DATA_FORMAT\nNUMBER_OF_SETS\t";
    countAt_ = h.size();
    h += "0";
    h.resize(countAt_ + kCountWidth, ' ');
    h += "\nBEGIN_DATA\n";
    return h;
}

void CgatsWriter::add(const Reading& r) {
    if (r.spectrum.values.size() != static_cast<std::size_t>(series_.bands))
        throw std::logic_error("a reading of another spectral grid than its series");
    // (Standard output: the rows kept in chunks of some 64 KiB, never one
    // long text copied as it grows.)
    if (!out_.seekable() && rows_.size() >= kChunk) {
        held_.push_back(std::move(rows_));
        rows_ = std::string();
        rows_.reserve(kChunk + 4096);
    }
    AppendInt(rows_, r.sample);
    rows_ += '\t';
    const std::size_t line = firstRowLine_ + sets_;
    name_ = r.name;
    if (!r.component.empty()) {
        name_ += '_';
        name_ += r.component;
    }
    std::string_view name = repair_(name_, line, "name", r.sample);
    if (name.size() > kMostNameBytes) {
        repair_.warn(line, "the name of sample " + std::to_string(r.sample) + " is " + std::to_string(name.size()) +
                               " bytes long: written shortened inside to " + std::to_string(kMostNameBytes) +
                               " bytes, as ArgyllCMS's txt2ti3 reads names of 97 bytes at most (velto's CSV, JSON "
                               "Lines and CxF3 files keep it whole)");
        name_ = ShortenedInside(name, kMostNameBytes, kKeptNameEnd);
        name = name_;
    }
    AppendText(rows_, name, true);
    AppendFixedList(rows_, '\t', r.xyz);
    AppendFixedList(rows_, '\t', r.lab);
    if (space_) AppendFixedList(rows_, '\t', r.color);
    rows_ += '\t';
    if (series_.bothComponents) {
        appendText(r.component, "component", r.sample);
        rows_ += '\t';
    }
    appendText(r.time, "time", r.sample);
    if (series_.gloss) {
        rows_ += '\t';
        AppendFixed(rows_, r.gloss.value_or(0.0));
    }
    if (series_.reference) {
        const Check& c = r.check.value();
        const int decimals = series_.reference->decimals;
        rows_ += '\t';
        AppendFixed(rows_, c.total, decimals);
        for (const auto& term : c.terms) {
            rows_ += '\t';
            AppendFixed(rows_, term.second, decimals);
        }
        AppendFixedList(rows_, '\t', c.cielab);
        if (!series_.reference->tolerance.empty()) {
            rows_ += c.pass.value_or(false) ? "\tPASS\t" : "\tFAIL\t";
            appendText(c.over, "limits over", r.sample);
        }
    }
    // (Reflectance factors, to the hundredth of a percent.)
    for (const double v : r.spectrum.values) {
        rows_ += '\t';
        AppendFixed(rows_, v / 100, kFactorDecimals);
    }
    rows_ += '\n';
    ++sets_;
}

void CgatsWriter::appendText(std::string_view text, std::string_view field, int sample) {
    AppendText(rows_, repair_(text, firstRowLine_ + sets_, field, sample));
}

void CgatsWriter::flush() {
    if (!out_.seekable() || rows_.empty()) return;
    // The old END_DATA cut off, the new count, then the rows and END_DATA
    // after them in one write. Whatever moment a kill (or a power cut)
    // ends this at, the file is whole with its count right, or it ends
    // before END_DATA, after whole rows or inside the last one, never with
    // a piece of the old END_DATA behind the new rows; the readers take a
    // file that ends before END_DATA and its count (ParseTable).
    const std::uint64_t at = endDataAt_;
    auto count = [](std::size_t sets) {
        std::string text = std::to_string(sets);
        text.resize(kCountWidth, ' ');
        return text;
    };
    try {
        out_.truncate(at);
        out_.writeAt(countAt_, count(sets_));
        rows_ += "END_DATA\n";
        out_.writeAt(at, rows_);
    } catch (const FileError&) {
        // (A full disk: the rows cut off again, the file whole as it was
        // before; where even that fails, it ends before END_DATA after
        // whole rows, which the readers take.)
        rows_.clear();
        sets_ = writtenSets_;
        try {
            out_.truncate(at);
            out_.writeAt(countAt_, count(sets_));
            out_.writeAt(at, "END_DATA\n");
        } catch (const FileError&) {
        }
        throw;
    }
    endDataAt_ += rows_.size() - std::string_view("END_DATA\n").size();
    writtenSets_ = sets_;
    rows_.clear();
}

void CgatsWriter::finish() {
    if (out_.seekable()) {
        flush();
        return;
    }
    if (finished_) return;
    finished_ = true;
    const std::string count = std::to_string(sets_);
    head_.replace(countAt_, count.size(), count);
    out_.append(head_);
    for (const std::string& chunk : held_) {
        out_.append(chunk);
        out_.flush();
    }
    out_.append(rows_);
    out_.append("END_DATA\n");
    out_.flush();
}

// ------------------------------------------------------------------ reading

namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

// Keywords and field names in any case: other programs write "Created" or
// "created", "sample_name" or "nm400".
struct KeywordOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
        });
    }
};

// One table of a CGATS file: its keywords, fields and data sets with the
// line each set is on.
struct Table {
    std::string identifier;  // the first word
    std::map<std::string, std::string, KeywordOrder> keywords;
    std::vector<std::string> fields;
    std::vector<std::vector<Token>> sets;
    std::vector<std::size_t> setLines;
    std::size_t formatLine = 0;  // BEGIN_DATA_FORMAT's
    bool cut = false;            // ends before END_DATA
    std::size_t cutAtLine = 0;   // (where)
};

// Splits one line into tokens: white space separates, "..." is one token
// ("" inside is a quote), '#' outside a token starts a comment.
std::vector<Token> Tokenize(std::string_view line, const std::string& path, std::size_t lineNo) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
            continue;
        }
        if (c == '#') break;
        Token t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            for (;;) {
                if (i >= line.size()) throw FileError(path, lineNo, "a quoted text does not end on its line");
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        t.text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t.text += line[i++];
            }
        } else {
            const std::size_t end = line.find_first_of(" \t\r\f\v", i);
            t.text = std::string(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
            i = end == std::string_view::npos ? line.size() : end;
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

std::size_t CountOf(const std::string& text, const std::string& path, std::size_t lineNo, const char* keyword) {
    long long n = 0;
    if (!ParseInt(text, n) || n < 0) throw FileError(path, lineNo, std::string(keyword) + " is not a count: " + Excerpt(text));
    return static_cast<std::size_t>(n);
}

// Reads the first table; a second one (an ArgyllCMS calibration table) is
// left alone.
Table ParseTable(const std::string& path, std::string_view text) {
    Table t;
    enum class Part { identifier, keywords, format, data, done } part = Part::identifier;
    std::optional<std::size_t> declaredFields, declaredSets;
    std::size_t formatLine = 0, lineNo = 0;
    Lines lines(text);
    std::string_view line;
    // The field names up to END_DATA_FORMAT, on any number of lines.
    auto takeFormat = [&](std::vector<Token>& tokens, std::size_t from) {
        for (std::size_t i = from; i < tokens.size(); ++i) {
            if (SameLetters(tokens[i].text, "END_DATA_FORMAT") && !tokens[i].quoted) {
                part = Part::keywords;
                return;
            }
            t.fields.push_back(std::move(tokens[i].text));
        }
    };
    std::optional<std::size_t> cutLine;  // a last data line that does not end
    while (part != Part::done && lines.next(line)) {
        lineNo = lines.number();
        if (part == Part::data && lines.unfinished() &&
            !SameLetters(line.substr(0, line.find_last_not_of(" \t\r\f\v") + 1), "END_DATA")) {
            cutLine = lineNo;
            break;
        }
        std::vector<Token> tokens = Tokenize(line, path, lineNo);
        if (tokens.empty()) continue;
        const std::string& first = tokens[0].text;
        // (The structure's words in any case, as every keyword.)
        auto is = [&](std::string_view word) { return !tokens[0].quoted && SameLetters(first, word); };
        switch (part) {
        case Part::identifier:
            part = Part::keywords;  // "CGATS.17", "CTI3", "SPECT", ...: any first word
            t.identifier = first;
            break;
        case Part::keywords:
            if (is("BEGIN_DATA_FORMAT")) {
                part = Part::format;
                formatLine = lineNo;
                takeFormat(tokens, 1);
            } else if (is("BEGIN_DATA")) {
                if (t.fields.empty()) throw FileError(path, lineNo, "BEGIN_DATA before any BEGIN_DATA_FORMAT");
                part = Part::data;
            } else {
                if (is("NUMBER_OF_FIELDS") && tokens.size() > 1)
                    declaredFields = CountOf(tokens[1].text, path, lineNo, "NUMBER_OF_FIELDS");
                if (is("NUMBER_OF_SETS") && tokens.size() > 1)
                    declaredSets = CountOf(tokens[1].text, path, lineNo, "NUMBER_OF_SETS");
                if (!is("KEYWORD") && tokens.size() > 1) t.keywords[first] = tokens[1].text;
            }
            break;
        case Part::format:
            takeFormat(tokens, 0);
            break;
        case Part::data:
            if (is("END_DATA")) {
                part = Part::done;
                break;
            }
            if (tokens.size() != t.fields.size())
                throw FileError(path, lineNo,
                                "a data set of " + std::to_string(tokens.size()) + " values; the format has " +
                                    std::to_string(t.fields.size()) + " fields");
            t.sets.push_back(std::move(tokens));
            t.setLines.push_back(lineNo);
            break;
        case Part::done:
            break;
        }
    }
    if (part == Part::identifier) throw FileError(path, 0, "is empty");
    if (part == Part::format) throw FileError(path, formatLine, "BEGIN_DATA_FORMAT without END_DATA_FORMAT");
    if (t.fields.empty()) throw FileError(path, lineNo, "no BEGIN_DATA_FORMAT: not a CGATS file");
    if (part == Part::data && declaredSets && *declaredSets >= t.sets.size()) {
        // A file that declares its count and ends before END_DATA, after no
        // more sets than that (inside the last one, or after it): a write
        // that a kill or a power cut ended, as velto writes its files. The
        // whole sets are read.
        t.cut = true;
        t.cutAtLine = cutLine ? *cutLine : lineNo;
        if (cutLine) WarnOfCutRow(path, *cutLine, t.sets.size());
        else
            std::fprintf(stderr,
                         "velto: %s:%zu: warning: the file ends before END_DATA (cut short, as by a kill or a power "
                         "cut while it was written): the %zu data sets before its end are read\n",
                         path.c_str(), lineNo, t.sets.size());
        return t;
    }
    if (part != Part::done) throw FileError(path, lineNo, "the file ends before END_DATA");
    if (declaredFields && *declaredFields != t.fields.size())
        throw FileError(path, formatLine,
                        "NUMBER_OF_FIELDS is " + std::to_string(*declaredFields) + ", the format lists " +
                            std::to_string(t.fields.size()));
    t.formatLine = formatLine;
    if (declaredSets && *declaredSets != t.sets.size())
        throw FileError(path, lineNo,
                        "NUMBER_OF_SETS is " + std::to_string(*declaredSets) + ", the data hold " +
                            std::to_string(t.sets.size()));
    return t;
}

// The wavelength of a spectral field: nm<λ> (spot-reading exports),
// SPEC_<λ> (ArgyllCMS) or SPECTRAL_<λ>, in any case, λ in whole nm or with
// decimals (nm387.5).
std::optional<double> SpectralField(std::string_view field) {
    for (std::string_view prefix : {std::string_view("nm"), std::string_view("SPEC_"), std::string_view("SPECTRAL_")}) {
        if (field.size() > prefix.size() && SameLetters(field.substr(0, prefix.size()), prefix)) {
            if (const std::optional<double> nm = ParseWavelength(field.substr(prefix.size())); nm && *nm > 0) return nm;
        }
    }
    return std::nullopt;
}

// "410 nm", "387.5 nm".
std::string NmText(double nm) {
    char text[32];
    std::snprintf(text, sizeof text, "%g nm", nm);
    return text;
}

// Whether a file's SPECULAR_COMPONENT field names the components of
// SCI+SCE readings, as velto writes them (each reading a row of its SCI
// spectrum, then one of its SCE spectrum, of one sample; a sample of one
// of them, a row of its own): else it states each sample's own specular
// component (a lot measured partly SCI, partly SCE), a condition of each
// row. The rows' numbers and components: every row SCI or SCE, each an
// SCI row and the SCE row after it of one sample, or a row of a sample
// whose neighbours are of others; and some sample of both (a file cut
// short may end after the SCI row of its only sample).
bool ComponentPairs(const std::vector<std::pair<int, std::string>>& rows, bool cut) {
    if (rows.empty()) return false;
    bool pair = false;
    for (std::size_t i = 0; i < rows.size();) {
        if (rows[i].second != "SCI" && rows[i].second != "SCE") return false;
        if (rows[i].second == "SCI" && i + 1 < rows.size() && rows[i + 1].first == rows[i].first &&
            rows[i + 1].second == "SCE") {
            pair = true;
            i += 2;
            continue;
        }
        // (A row of its own: two rows of one sample are its SCI and SCE.)
        if ((i > 0 && rows[i - 1].first == rows[i].first) || (i + 1 < rows.size() && rows[i + 1].first == rows[i].first))
            return false;
        ++i;
    }
    return pair || (cut && rows.size() == 1 && rows.front().second == "SCI");
}

// The model an INSTRUMENTATION value names: velto writes the model and its
// serial number, which SERIAL_NUMBER states on its own; the serial number
// alone, or blanks (earlier velto versions, for a reading of no known
// model), name none.
std::string ModelOfInstrumentation(std::string value, const std::string& serial) {
    if (!serial.empty() && value.size() > serial.size() &&
        value.compare(value.size() - serial.size() - 1, std::string::npos, " " + serial) == 0)
        value.resize(value.size() - serial.size() - 1);
    if (value == serial || value.find_first_not_of(' ') == std::string::npos) value.clear();
    return value;
}
// A number of digits and at most one point (a sign before them allowed)
// a hundred times as large, read from its text with the point moved two
// places: no rounding of a multiplication. False for another text.
bool HundredTimes(std::string_view text, double& v) {
    std::string moved(text);
    const std::size_t digits = moved.find_first_not_of("+-");
    if (digits > 1 || moved.find_first_not_of("0123456789.", digits) != std::string::npos ||
        std::count(moved.begin(), moved.end(), '.') > 1 || moved.find_first_of("0123456789") == std::string::npos)
        return false;
    std::size_t point = moved.find('.');
    if (point == std::string::npos) point = moved.size();
    else moved.erase(point, 1);
    while (moved.size() < point + 2) moved += '0';
    moved.insert(point + 2, ".");
    return ParseDouble(moved, v);
}
}  // namespace

ReadingFile ReadCgats(const std::string& path, std::string_view text) {
    const Table t = ParseTable(path, text);
    ReadingFile file;
    file.path = path;
    file.cut = t.cut;
    file.series.cutAtLine = t.cutAtLine;

    std::vector<std::pair<double, std::size_t>> bands;  // wavelength, column
    std::map<std::string_view, std::size_t, KeywordOrder> column;
    for (std::size_t i = 0; i < t.fields.size(); ++i) {
        if (auto nm = SpectralField(t.fields[i])) bands.emplace_back(*nm, i);
        column.emplace(t.fields[i], i);
    }
    if (bands.empty()) throw FileError(path, t.formatLine, "holds no spectra (no field nm<wavelength>, SPEC_<wavelength> or SPECTRAL_<wavelength>)");
    std::sort(bands.begin(), bands.end());
    const double firstNm = bands.front().first;
    const double stepNm = bands.size() > 1 ? bands[1].first - bands[0].first : 10;
    for (std::size_t i = 1; i < bands.size(); ++i) {
        if (bands[i].first - bands[i - 1].first != stepNm)
            throw FileError(path, t.formatLine,
                            "the spectral fields are not evenly spaced (" + NmText(bands[i - 1].first) + ", then " +
                                NmText(bands[i].first) + "): " + kReadsEvenGrid);
    }
    CheckSpectralGrid(path, t.formatLine, firstNm, stepNm, bands.size());
    const int start = static_cast<int>(firstNm), step = static_cast<int>(stepNm);

    auto keyword = [&](std::string_view k) -> std::string {
        auto it = t.keywords.find(k);
        return it == t.keywords.end() ? std::string() : it->second;
    };
    Series& s = file.series;
    s.originator = keyword(kReadingsOriginator);
    if (s.originator.empty()) s.originator = keyword("ORIGINATOR");
    s.created = keyword("CREATED");
    s.port = keyword("MEASUREMENT_PORT");
    s.serial = keyword("SERIAL_NUMBER");
    s.model = ModelOfInstrumentation(keyword("INSTRUMENTATION"), s.serial);
    // (ArgyllCMS names the instrument of a .ti3 file so; but txt2ti3's
    // conversion of another file, ORIGINATOR "Argyll target", names one
    // instrument whatever the file's, GretagMacbeth Spectrolino: no model.)
    if (s.model.empty() && keyword("ORIGINATOR") != "Argyll target")
        s.model = ModelOfInstrumentation(keyword("TARGET_INSTRUMENT"), s.serial);
    s.illuminant = keyword("ILLUMINATION_NAME");
    if (!ParseIntIn(keyword("OBSERVER_ANGLE"), 0, 360, s.observer)) s.observer = 0;
    s.start = start;
    s.step = step;
    s.bands = static_cast<int>(bands.size());
    if (const std::string space = keyword("COLOR_SPACE"); !space.empty()) s.space = space;
    if (const auto sp = velto::from_string<velto::ColorSpace>(s.space)) s.components = ComponentNames(*sp);
    for (const ConditionField& c : kConditionFields)
        if (const std::string v = keyword(c.keyword); !v.empty()) s.conditions.emplace_back(c.name, v);
    if (int averaged = 1; ParseIntIn(keyword("AVERAGED_READINGS"), 2, 1000000, averaged)) s.averaged = averaged;
    s.simulated = keyword(kSimulatedKeyword) == kSimulatedValue;
    if (const std::string equation = keyword("DIFFERENCE_EQUATION"); !equation.empty()) {
        s.reference = ReferenceInfo{keyword("REFERENCE_NAME"), keyword("REFERENCE_FILE"), equation,
                                    keyword("DIFFERENCE_FACTORS"), keyword("DIFFERENCE_CONDITION"), keyword("TOLERANCE")};
    }

    auto find = [&](std::string_view f) -> std::optional<std::size_t> {
        auto it = column.find(f);
        if (it == column.end()) return std::nullopt;
        return it->second;
    };
    const auto id = find("SAMPLE_ID");
    auto name = find("SAMPLE_NAME");
    if (!name) name = find("SAMPLE_LOC");  // where ArgyllCMS keeps a source file's names
    const auto time = find("MEASUREMENT_TIME");
    // A SPECULAR_COMPONENT field: the components of SCI+SCE readings where
    // the rows pair up as velto writes them (ComponentPairs), else each
    // row's own specular component, a condition as any other's field.
    const std::optional<std::size_t> specularField = find(kComponentField);
    bool pairs = false;
    if (specularField) {
        std::vector<std::pair<int, std::string>> rows;
        for (std::size_t row = 0; row < t.sets.size(); ++row) {
            int sample = 0;
            if (!id || !ParseIntIn(t.sets[row][*id].text, kMinSample, kMaxSample, sample)) sample = static_cast<int>(row + 1);
            rows.emplace_back(sample, ReadConditionValue("specular", t.sets[row][*specularField].text));
        }
        pairs = ComponentPairs(rows, t.cut);
    }
    s.bothComponents = pairs;
    const std::optional<std::size_t> xyz[] = {find("XYZ_X"), find("XYZ_Y"), find("XYZ_Z")};
    const std::optional<std::size_t> lab[] = {find("LAB_L"), find("LAB_A"), find("LAB_B")};
    const auto spaceFields = SpaceFields(s.space);
    const std::optional<std::size_t> color[] = {find(spaceFields[0]), find(spaceFields[1]), find(spaceFields[2])};
    const auto gloss = find("GLOSS");
    s.gloss = gloss.has_value();
    // The conditions a data field of a condition's keyword states a row
    // (the specular component's field names an SCI+SCE reading's
    // component): each row's own, in the place of the keyword's.
    std::vector<std::pair<std::string, std::size_t>> conditionFields;
    for (const ConditionField& c : kConditionFields)
        if (c.keyword != kComponentField || !pairs)
            if (const auto col = find(c.keyword)) conditionFields.emplace_back(c.name, *col);
    // The same of the instrument and the origin: a data field of the
    // keyword's name states each row's own.
    std::vector<std::pair<std::string, std::size_t>> originFields;
    for (const auto& [origin, field] : {std::pair{"model", "INSTRUMENTATION"}, {"serial", "SERIAL_NUMBER"},
                                        {"port", "MEASUREMENT_PORT"}, {"readings", "SIMULATED"}})
        if (const auto col = find(field)) originFields.emplace_back(origin, *col);
    // The colour the rows record beside their spectra: their L*a*b*, else
    // their XYZ, else the values of the file's colour space.
    std::string recordedSpace;
    if (lab[0]) recordedSpace = "Lab";
    else if (xyz[1]) recordedSpace = "XYZ";
    else if (color[0]) recordedSpace = s.space;
    // The differences against a reference, where the file holds them.
    std::optional<std::size_t> total, passFail = find("PASS_FAIL"), over = find("OVER_LIMIT");
    std::vector<std::pair<std::string, std::size_t>> terms;
    std::array<std::optional<std::size_t>, 5> cielab{};
    if (s.reference) {
        total = find(TotalField(s.reference->equation));
        if (const auto e = velto::from_string<velto::Equation>(s.reference->equation))
            for (const TermName& t : WeightedTerms(*e))
                if (const auto col = find(t.field)) terms.emplace_back(t.label, *col);
        for (std::size_t i = 0; i < 5; ++i) cielab[i] = find(kCielabFields[i]);
    }

    // An ArgyllCMS spectrum file (.sp), and any file that states
    // SPECTRAL_NORM, holds its values divided by that norm (1 in an .sp
    // file that states none): reflectance in percent is value * 100 /
    // norm, in the unit the file says.
    double scale = 1;
    const std::string normText = keyword("SPECTRAL_NORM");
    if (t.identifier == "SPECT" || !normText.empty()) {
        double norm = 1;
        if (!normText.empty() && (!ParseDouble(normText, norm) || !(norm > 0) || !std::isfinite(norm)))
            throw FileError(path, 0, "SPECTRAL_NORM is not a positive number: " + Excerpt(normText));
        scale = 100 / norm;
        file.unit = ReadingFile::Unit::stated;
    }

    for (std::size_t row = 0; row < t.sets.size(); ++row) {
        const std::vector<Token>& set = t.sets[row];
        const std::size_t line = t.setLines[row];
        auto number = [&](std::size_t col) {
            double v = 0;
            if (!ParseDouble(set[col].text, v)) throw FileError(path, line, NotANumber(t.fields[col], set[col].text));
            return v;
        };
        Reading r;
        if (!id || !ParseIntIn(set[*id].text, kMinSample, kMaxSample, r.sample)) r.sample = static_cast<int>(row + 1);
        r.name = name ? set[*name].text : id ? set[*id].text : std::to_string(row + 1);
        if (time) r.time = set[*time].text;
        if (pairs) {
            r.component = ComponentOf(set[specularField.value_or(0)].text, path, line);
            const std::string suffix = "_" + r.component;
            if (r.name.size() > suffix.size() && r.name.compare(r.name.size() - suffix.size(), suffix.size(), suffix) == 0)
                r.name.resize(r.name.size() - suffix.size());
        }
        for (int i = 0; i < 3; ++i) {
            if (xyz[i]) r.xyz[i] = number(*xyz[i]);
            if (lab[i]) r.lab[i] = number(*lab[i]);
        }
        r.color = r.lab;
        if (s.space == "XYZ") r.color = r.xyz;
        for (int i = 0; i < 3; ++i)
            if (color[i]) r.color[i] = number(*color[i]);
        if (gloss) r.gloss = number(*gloss);
        for (const auto& [condition, col] : conditionFields) r.conditions.emplace_back(condition, set[col].text);
        for (const auto& [origin, col] : originFields)
            r.origin.emplace_back(origin, origin == "readings" ? (SameLetters(set[col].text, kSimulatedValue) ? "simulated"
                                                                                                             : "measured")
                                                               : set[col].text);
        const std::string serial = ValueOf(r.origin, "serial");
        for (auto& [origin, value] : r.origin)
            if (origin == "model") value = ModelOfInstrumentation(std::move(value), serial);
        if (!recordedSpace.empty())
            r.recorded = RecordedOf(recordedSpace, recordedSpace == "Lab" ? r.lab : recordedSpace == "XYZ" ? r.xyz : r.color);
        if (total) {
            Check c;
            c.total = number(*total);
            for (const auto& [label, col] : terms) c.terms.emplace_back(label, number(col));
            for (std::size_t i = 0; i < 5; ++i)
                if (cielab[i]) c.cielab[i] = number(*cielab[i]);
            if (passFail) {
                const std::string& verdict = set[*passFail].text;
                if (verdict != "PASS" && verdict != "FAIL")
                    throw FileError(path, line, "PASS_FAIL is neither PASS nor FAIL: " + Excerpt(verdict));
                c.pass = verdict == "PASS";
            }
            if (over) c.over = set[*over].text;
            r.check = std::move(c);
        }
        r.spectrum.start = start;
        r.spectrum.step = step;
        r.spectrum.values.reserve(bands.size());
        for (const auto& b : bands) {
            // (Factors in percent with their decimal point moved: the very
            // number the writer had, 0.301250 as 30.1250.)
            double v = 0;
            if (scale != 100 || !HundredTimes(set[b.second].text, v)) v = number(b.second) * scale;
            if (!std::isfinite(v))
                throw FileError(path, line,
                                Excerpt(t.fields[b.second]) + " " + Excerpt(set[b.second].text) + " over SPECTRAL_NORM " +
                                    Excerpt(keyword("SPECTRAL_NORM")) + " is not a finite number");
            r.spectrum.values.push_back(v);
        }
        r.line = line;
        file.readings.push_back(std::move(r));
    }
    return file;
}

}  // namespace velto::cli
