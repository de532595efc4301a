// Number and time texts of the files: fixed decimals written without the
// locale (a file reads the same everywhere), numbers read strictly, and a
// text taken line by line.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace velto::cli {

// Appends v with the given number of decimals (0 to 6 fast; a value that
// rounds to zero has no sign).
void AppendFixed(std::string& out, double v, int decimals);
inline void AppendFixed(std::string& out, double v) { AppendFixed(out, v, 4); }
void AppendInt(std::string& out, long long v);
// Each value after a separator: "\t1.0000\t2.5000".
template <class Values>
void AppendFixedList(std::string& out, char separator, const Values& values) {
    for (double v : values) {
        out += separator;
        AppendFixed(out, v);
    }
}

// The whole text is one finite number (leading '+' allowed); no locale, no
// trailing characters, no NaN, no infinity, nothing beyond a double's range.
bool ParseDouble(std::string_view text, double& v);
// What a reader says of a text ParseDouble refuses: "is not a number: x",
// or "is not a finite number: x" for NaN, an infinity or an overflow; of
// an empty one, that it is, what velto reads there and what to do.
std::string NumberRefusal(std::string_view text);
// The same for a field: "FIELD is not a number: TEXT", which also names a
// decimal comma where the text has one (kDecimalComma after it).
std::string NotANumber(std::string_view field, std::string_view text);
// A number written with a decimal comma: digits on both sides of one comma
// ("52,3", "-0,5").
bool IsDecimalComma(std::string_view text);
// What every reader adds to its refusal of a number written with a decimal
// comma, whatever the format: " (a decimal comma: velto reads numbers with
// a decimal point, 52.3)".
extern const char* const kDecimalComma;
// Whether `cells` (a CSV row's, a JSON array's numbers), `extra` more than
// there should be, are numbers split at their decimal commas: places where
// a whole number (a sign allowed) is followed by digits alone for at least
// half of them.
bool SplitAtDecimalCommas(const std::vector<std::string>& cells, std::size_t extra);
// A file's text as a message quotes it: whole up to 60 bytes, else its
// first ones and an ellipsis, so that no refusal repeats a long value.
std::string Excerpt(std::string_view text);
bool ParseInt(std::string_view text, long long& v);
// A whole number from lowest to highest, as an int (false for another
// text or a number outside them).
bool ParseIntIn(std::string_view text, int lowest, int highest, int& v);

// A text's lines, without their line feeds, each with its number from 1;
// a last line without a line feed counts, and unfinished() says so.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        std::size_t eol = text_.find('\n', pos_);
        unfinished_ = eol == std::string_view::npos;
        if (unfinished_) eol = text_.size();
        line = text_.substr(pos_, eol - pos_);
        pos_ = eol + 1;
        ++number_;
        return true;
    }
    std::size_t number() const { return number_; }
    bool unfinished() const { return unfinished_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t number_ = 0;
    bool unfinished_ = false;
};

// Whether standard input, output or error (a FILE of stdio) is a terminal.
bool IsTerminal(std::FILE* stream);

// "2025-03-01T14:05:09.120Z": UTC with milliseconds.
void AppendIsoTime(std::string& out, std::chrono::system_clock::time_point t);
inline std::string IsoTime(std::chrono::system_clock::time_point t) {
    std::string s;
    AppendIsoTime(s, t);
    return s;
}

}  // namespace velto::cli
