#include "Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "Markup.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace velto::cli {

namespace {
// "00" to "99", two characters a pair.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
}  // namespace

void AppendFixed(std::string& out, double v, int decimals) {
    // The common case in integers, written backwards into a small buffer two
    // digits at a time: a long series writes some fifty numbers a reading,
    // and this takes a quarter of to_chars' time. The last decimal is
    // rounded half away from zero.
    static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (decimals >= 0 && decimals <= 6 && v > -1e12 && v < 1e12) {
        const double scaled = v * kScale[decimals];
        const bool negative = scaled <= -0.5;  // (a value that rounds to zero has no sign)
        std::uint64_t u = static_cast<std::uint64_t>(negative ? 0.5 - scaled : scaled < 0 ? 0.0 : scaled + 0.5);
        char buf[32];
        char* p = buf + sizeof buf;
        int left = decimals;
        for (; left >= 2; left -= 2) {
            p -= 2;
            std::memcpy(p, kPairs + 2 * (u % 100), 2);
            u /= 100;
        }
        if (left == 1) {
            *--p = static_cast<char>('0' + u % 10);
            u /= 10;
        }
        if (decimals > 0) *--p = '.';
        while (u >= 100) {
            p -= 2;
            std::memcpy(p, kPairs + 2 * (u % 100), 2);
            u /= 100;
        }
        if (u >= 10) {
            p -= 2;
            std::memcpy(p, kPairs + 2 * u, 2);
        } else {
            *--p = static_cast<char>('0' + u);
        }
        if (negative) *--p = '-';
        out.append(p, static_cast<std::size_t>(buf + sizeof buf - p));
        return;
    }
    // Any finite double in fixed notation: up to 309 digits before the
    // point, a sign, the point and the decimals (a large finite value is
    // written whole, never as "nan").
    const std::size_t at = out.size();
    out.resize(at + 312 + static_cast<std::size_t>(std::max(decimals, 0)));
    const auto r = std::to_chars(out.data() + at, out.data() + out.size(), v, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) {
        out.resize(at);
        out += "nan";
        return;
    }
    out.resize(static_cast<std::size_t>(r.ptr - out.data()));
}

void AppendInt(std::string& out, long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

namespace {
// from_chars of the whole text (after a leading '+'): its error, or
// errc::invalid_argument when characters follow the number.
std::errc ReadWholeDouble(std::string_view text, double& v) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::errc::invalid_argument;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ptr != text.data() + text.size()) return std::errc::invalid_argument;
    return r.ec;
}
}  // namespace

bool ParseDouble(std::string_view text, double& v) {
    double read = 0;
    if (ReadWholeDouble(text, read) != std::errc() || !std::isfinite(read)) return false;
    v = read;
    return true;
}

std::string Excerpt(std::string_view text) { return Shortened(text, 60); }

std::string NumberRefusal(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return "is empty: velto reads a number there (with a decimal point, 52.3); fill in the value, or leave the "
               "reading out of the file";
    double v = 0;
    const std::errc ec = ReadWholeDouble(text, v);
    const bool number = ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(v));
    return (number ? "is not a finite number: " : "is not a number: ") + Excerpt(text);
}

const char* const kDecimalComma = " (a decimal comma: velto reads numbers with a decimal point, 52.3)";

bool IsDecimalComma(std::string_view text) {
    const std::size_t comma = text.find(',');
    double whole = 0, part = 0;
    return comma != std::string_view::npos && comma > 0 && ParseDouble(text.substr(0, comma), whole) &&
           comma + 1 < text.size() && text[comma + 1] >= '0' && text[comma + 1] <= '9' &&
           ParseDouble(text.substr(comma + 1), part);
}

std::string NotANumber(std::string_view field, std::string_view text) {
    std::string m = Excerpt(field) + " " + NumberRefusal(text);
    if (IsDecimalComma(text)) m += kDecimalComma;
    return m;
}

bool SplitAtDecimalCommas(const std::vector<std::string>& cells, std::size_t extra) {
    auto digits = [](std::string_view t) {
        return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
    };
    std::size_t joints = 0;
    for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
        std::string_view whole = cells[i];
        if (!whole.empty() && (whole.front() == '-' || whole.front() == '+')) whole.remove_prefix(1);
        if (digits(whole) && digits(cells[i + 1])) {
            ++joints;
            ++i;  // (the digits after a comma start no other number)
        }
    }
    // (Most of the cells too many: a time's or a text's comma splits a
    // cell of no number.)
    return extra > 0 && 2 * joints >= extra;
}

bool ParseInt(std::string_view text, long long& v) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool ParseIntIn(std::string_view text, int lowest, int highest, int& v) {
    long long n = 0;
    if (!ParseInt(text, n) || n < lowest || n > highest) return false;
    v = static_cast<int>(n);
    return true;
}

bool IsTerminal(std::FILE* stream) {
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

void AppendIsoTime(std::string& out, std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    // The date and time up to the seconds, made again only when the second
    // changes (a series takes many readings a second).
    thread_local std::time_t cachedSecond = -1;
    thread_local char cached[32];
    if (seconds != cachedSecond) {
        std::tm tm{};
#ifdef _WIN32
        gmtime_s(&tm, &seconds);
#else
        gmtime_r(&seconds, &tm);
#endif
        std::snprintf(cached, sizeof cached, "%04d-%02d-%02dT%02d:%02d:%02d", (tm.tm_year + 1900) % 10000,
                      (tm.tm_mon + 1) % 100, tm.tm_mday % 100, tm.tm_hour % 100, tm.tm_min % 100, tm.tm_sec % 100);
        cachedSecond = seconds;
    }
    const int milli = static_cast<int>(ms % 1000);
    out += cached;
    out += '.';
    out += static_cast<char>('0' + milli / 100);
    out += static_cast<char>('0' + milli / 10 % 10);
    out += static_cast<char>('0' + milli % 10);
    out += 'Z';
}

}  // namespace velto::cli
