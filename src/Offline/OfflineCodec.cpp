#include "Offline/OfflineCodec.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

[[noreturn]] void Refuse() { throw VeltoSensorCommandArgumentException(); }

constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trim(std::string_view t) {
    while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
    return t;
}

// Integers are read as long long, floating values as double, then checked
// against the target type, so the check sees the full value.
template <class T> using Wide = std::conditional_t<std::is_floating_point_v<T>, double, long long>;

// One number at first: an optional "+" or "-", then digits (and, for double,
// a point and an exponent).  "inf" and "nan" are not numbers here.
template <class W> std::from_chars_result ParseSigned(const char* first, const char* last, W& value) {
    if (first != last && *first == '+') {
        ++first;
        if (first == last || !((*first >= '0' && *first <= '9') || *first == '.')) return {first, std::errc::invalid_argument};
    }
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<W>) {
        r = std::from_chars(first, last, value, std::chars_format::general);
        if (r.ec == std::errc{} && !std::isfinite(value)) r.ec = std::errc::invalid_argument;
    } else {
        r = std::from_chars(first, last, value, 10);
    }
    return r;
}

// An 8-bit field takes both spellings of its byte: -128..255, whatever its
// signedness ("-1" and "255" are 0xFF; "241" read as signed is -15); the
// cast in the readers then keeps that byte.  The field's own range test
// follows on the byte.
template <class T> bool FitsIn(Wide<T> w) {
    if constexpr (std::is_floating_point_v<T>) {
        return std::isfinite(w) && std::fabs(w) <= static_cast<double>(std::numeric_limits<T>::max());
    } else if constexpr (sizeof(T) == 1) {
        return w >= -128 && w <= 255;
    } else {
        return w >= static_cast<long long>(std::numeric_limits<T>::min()) &&
               w <= static_cast<long long>(std::numeric_limits<T>::max());
    }
}

template <class F> void AppendChars(std::string& out, F&& write) {
    char buf[400];
    const auto r = write(buf, buf + sizeof buf);
    out.append(buf, r.ptr);
}

template <class T> std::string ToText(T v) {
    std::string s;
    AppendOfflineNumber(s, v);
    return s;
}

}  // namespace

// ------------------------------------------------------------ scalar writers

void AppendOfflineNumber(std::string& out, long long v) {
    AppendChars(out, [v](char* b, char* e) { return std::to_chars(b, e, v); });
}
void AppendOfflineNumber(std::string& out, std::uint8_t v) { AppendOfflineNumber(out, static_cast<long long>(v)); }
void AppendOfflineNumber(std::string& out, std::int8_t v) { AppendOfflineNumber(out, static_cast<long long>(v)); }
void AppendOfflineNumber(std::string& out, std::uint16_t v) { AppendOfflineNumber(out, static_cast<long long>(v)); }
void AppendOfflineNumber(std::string& out, std::int16_t v) { AppendOfflineNumber(out, static_cast<long long>(v)); }
void AppendOfflineNumber(std::string& out, std::int32_t v) { AppendOfflineNumber(out, static_cast<long long>(v)); }
void AppendOfflineNumber(std::string& out, std::uint32_t v) { AppendOfflineNumber(out, static_cast<long long>(v)); }

// Widened to double before it is cut to six significant digits, so a float
// that cannot hold 0.01 exactly still prints as 0.01.
void AppendOfflineNumber(std::string& out, float v) {
    const double d = v;
    AppendChars(out, [d](char* b, char* e) { return std::to_chars(b, e, d, std::chars_format::general, 6); });
}
void AppendOfflineNumber(std::string& out, double v) {
    AppendChars(out, [v](char* b, char* e) { return std::to_chars(b, e, v, std::chars_format::fixed, 6); });
}

std::string UCharToString(const std::uint8_t& v) { return ToText(v); }
std::string CharToString(const std::int8_t& v) { return ToText(v); }
std::string UShortToString(const std::uint16_t& v) { return ToText(v); }
std::string ShortToString(const std::int16_t& v) { return ToText(v); }
std::string IntToString(const std::int32_t& v) { return ToText(v); }
std::string UIntToString(const std::uint32_t& v) { return ToText(v); }
std::string FloatToString(const float& v) { return ToText(v); }
std::string DoubleToString(const double& v) { return ToText(v); }

// ------------------------------------------------------------ scalar readers

template <class T> T ParseOfflineNumber(std::string_view text) {
    const std::string_view t = Trim(text);
    if (t.empty()) Refuse();
    Wide<T> w{};
    const auto r = ParseSigned(t.data(), t.data() + t.size(), w);
    if (r.ec != std::errc{} || r.ptr != t.data() + t.size() || !FitsIn<T>(w)) Refuse();
    return static_cast<T>(w);
}

template <class T> bool ReadLeadingNumber(std::string_view text, T& out) noexcept {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    Wide<T> w{};
    const auto r = ParseSigned(text.data() + i, text.data() + text.size(), w);
    if (r.ec != std::errc{} || !FitsIn<T>(w)) return false;
    out = static_cast<T>(w);
    return true;
}

template <class T> T StringToNumberOr0(std::string_view text) noexcept {
    T v{};
    return ReadLeadingNumber(text, v) ? v : T{};
}

#define VELTO_OFFLINE_NUMBER_TYPES(X) \
    X(std::uint8_t) X(std::int8_t) X(std::uint16_t) X(std::int16_t) X(std::int32_t) X(std::uint32_t) X(long long) \
    X(float) X(double)
#define VELTO_INSTANTIATE(T)                                                  \
    template T ParseOfflineNumber<T>(std::string_view);                       \
    template T StringToNumberOr0<T>(std::string_view) noexcept;               \
    template bool ReadLeadingNumber<T>(std::string_view, T&) noexcept;        \
    template std::vector<T> ParseOfflineList<T>(std::string_view);            \
    template void AppendOfflineList<T>(std::string&, std::span<const T>);

std::int32_t StringToUChar(std::string_view t) { return ParseOfflineNumber<std::uint8_t>(t); }
std::int32_t StringToChar(std::string_view t) { return ParseOfflineNumber<std::int8_t>(t); }
std::uint16_t StringToUShort(std::string_view t) { return ParseOfflineNumber<std::uint16_t>(t); }
std::int16_t StringToShort(std::string_view t) { return ParseOfflineNumber<std::int16_t>(t); }
std::int32_t StringToInt(std::string_view t) { return ParseOfflineNumber<std::int32_t>(t); }
std::uint32_t StringToUInt(std::string_view t) { return ParseOfflineNumber<std::uint32_t>(t); }
float StringToFloat(std::string_view t) { return ParseOfflineNumber<float>(t); }
double StringToDouble(std::string_view t) { return ParseOfflineNumber<double>(t); }

// ------------------------------------------------------------------- lists

std::size_t CountOfflinePieces(std::string_view text) noexcept {
    std::size_t n = 1;
    for (char c : text) n += (c == '@');
    return n;
}

std::vector<std::string> SplitString(std::string_view text) {
    std::vector<std::string> pieces;
    pieces.reserve(CountOfflinePieces(text));
    ForEachOfflinePiece(text, [&](std::string_view p) { pieces.emplace_back(p); });
    return pieces;
}

std::string JoinStrings(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i) out.append(separator);
        out.append(pieces[i]);
    }
    return out;
}

template <class T> std::vector<T> ParseOfflineList(std::string_view text) {
    std::vector<T> out;
    out.reserve(CountOfflinePieces(text));
    ForEachOfflinePiece(text, [&](std::string_view p) { out.push_back(ParseOfflineNumber<T>(p)); });
    return out;
}

template <class T> void AppendOfflineList(std::string& out, std::span<const T> values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out.push_back('@');
        AppendOfflineNumber(out, values[i]);
    }
}

VELTO_OFFLINE_NUMBER_TYPES(VELTO_INSTANTIATE)
#undef VELTO_INSTANTIATE
#undef VELTO_OFFLINE_NUMBER_TYPES

std::vector<std::uint8_t> StringToUCharArray(std::string_view t) { return ParseOfflineList<std::uint8_t>(t); }
std::vector<std::int16_t> StringToShortArray(std::string_view t) { return ParseOfflineList<std::int16_t>(t); }
std::vector<std::uint16_t> StringToUShortArray(std::string_view t) { return ParseOfflineList<std::uint16_t>(t); }
std::vector<std::int32_t> StringToIntArray(std::string_view t) { return ParseOfflineList<std::int32_t>(t); }
std::vector<std::uint32_t> StringToUIntArray(std::string_view t) { return ParseOfflineList<std::uint32_t>(t); }
std::vector<float> StringToFloatArray(std::string_view t) { return ParseOfflineList<float>(t); }
std::vector<double> StringToDoubleArray(std::string_view t) { return ParseOfflineList<double>(t); }
std::vector<double> StringToDoubleArray2(std::string_view t) { return ParseOfflineList<double>(t); }
std::vector<float> StringToFloatArray2(std::string_view t) { return ParseOfflineList<float>(t); }

std::string UCharArrayToString(const std::vector<std::uint8_t>& v) { return OfflineListToString<std::uint8_t>(v); }
std::string UShortArrayToString(const std::vector<std::uint16_t>& v) { return OfflineListToString<std::uint16_t>(v); }
std::string IntArrayToString(const std::vector<std::int32_t>& v) { return OfflineListToString<std::int32_t>(v); }
std::string FloatArrayToString(const std::vector<float>& v) { return OfflineListToString<float>(v); }
std::string DoubleArrayToString(const std::vector<double>& v) { return OfflineListToString<double>(v); }
std::string DoubleArrayToString2(const std::vector<double>& v) { return OfflineListToString<double>(v); }
std::string FloatArrayToString2(const std::vector<float>& v) { return OfflineListToString<float>(v); }

std::string UCharStrToString(const std::vector<std::uint8_t>& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
std::vector<std::uint8_t> StringToUCharStr(std::string_view text) {
    return std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                     reinterpret_cast<const std::uint8_t*>(text.data()) + text.size());
}

// --------------------------------------------------------------- key forms

std::string RecordSuffix(long long record) { return ToText(record); }
std::string AreaSuffix(long long area) {
    std::string s = ToText(area);
    s.push_back('_');
    return s;
}
std::string IndexSuffix(std::initializer_list<long long> indexes) {
    std::string s;
    for (long long i : indexes) {
        if (!s.empty()) s.push_back('-');
        AppendOfflineNumber(s, i);
    }
    return s;
}
std::string DashedSuffix(std::initializer_list<long long> indexes) {
    std::string s;
    for (long long i : indexes) {
        s.push_back('-');
        AppendOfflineNumber(s, i);
    }
    return s;
}
std::string TwoNumberSuffix(long long first, long long second) {
    std::string s = ToText(first);
    AppendOfflineNumber(s, second);
    s.push_back('-');
    return s;
}
std::string ThreeNumberSuffix(long long first, long long second, long long third) {
    std::string s = TwoNumberSuffix(first, second);
    AppendOfflineNumber(s, third);
    s.push_back('-');
    return s;
}
std::string RecordKey(std::string_view plain, long long record) { return std::string(plain) + RecordSuffix(record); }
std::string AreaKey(std::string_view plain, long long area) { return std::string(plain) + AreaSuffix(area); }
std::string IndexKey(std::string_view plain, std::initializer_list<long long> indexes) {
    return std::string(plain) + IndexSuffix(indexes);
}
