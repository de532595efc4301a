// Number and time texts of the files: fixed decimals written without the
// locale (a file reads the same everywhere), numbers read strictly.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace velto::cli {

// Appends v with the given number of decimals (0 to 6 fast; a value that
// rounds to zero has no sign).
void AppendFixed(std::string& out, double v, int decimals);
inline void AppendFixed(std::string& out, double v) { AppendFixed(out, v, 4); }
void AppendInt(std::string& out, long long v);

// The whole text is one number (leading '+' allowed); no locale, no
// trailing characters.
bool ParseDouble(std::string_view text, double& v);
bool ParseInt(std::string_view text, long long& v);

// "2025-03-01T14:05:09.120Z": UTC with milliseconds.
void AppendIsoTime(std::string& out, std::chrono::system_clock::time_point t);
inline std::string IsoTime(std::chrono::system_clock::time_point t) {
    std::string s;
    AppendIsoTime(s, t);
    return s;
}

}  // namespace velto::cli
