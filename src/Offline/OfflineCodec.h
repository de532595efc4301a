// Text codec of the offline map: how every kind of command field value is
// written as map text and read back, and how keys are formed.
//
// Writers never fail.  The readers named StringTo... are strict: optional
// white space, an optional sign, one number of the target type and nothing
// else; text that holds no number, carries trailing characters or lies
// outside the target type's range throws VeltoSensorCommandArgumentException
// (-9992), never a standard-library exception, because the application can
// write any text into the map.  The range of an 8-bit type is both
// spellings of its byte, -128..255 ("-1" and "255" read as 0xFF, "241" as
// the signed -15); beyond that the text is refused.  The ...Or0 readers are
// the lenient readers the simulator uses for its own bookkeeping keys: they
// read the leading number and give 0 for anything they cannot read.
// Numbers are written and read with "." as decimal point whatever the locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Errors/VeltoException.h"

// ------------------------------------------------------------ scalar writers
// Append forms: write into an existing text without a temporary.
void AppendOfflineNumber(std::string& out, std::uint8_t v);
void AppendOfflineNumber(std::string& out, std::int8_t v);
void AppendOfflineNumber(std::string& out, std::uint16_t v);
void AppendOfflineNumber(std::string& out, std::int16_t v);
void AppendOfflineNumber(std::string& out, std::int32_t v);
void AppendOfflineNumber(std::string& out, std::uint32_t v);
void AppendOfflineNumber(std::string& out, long long v);
void AppendOfflineNumber(std::string& out, float v);   // general notation, 6 significant digits
void AppendOfflineNumber(std::string& out, double v);  // fixed notation, 6 decimals

std::string UCharToString(const std::uint8_t& v);
std::string CharToString(const std::int8_t& v);
std::string UShortToString(const std::uint16_t& v);
std::string ShortToString(const std::int16_t& v);
std::string IntToString(const std::int32_t& v);
std::string UIntToString(const std::uint32_t& v);
std::string FloatToString(const float& v);
std::string DoubleToString(const double& v);

// ------------------------------------------------------ strict scalar readers
// Parses the whole text as a T; -9992 when it cannot.
template <class T> T ParseOfflineNumber(std::string_view text);

std::int32_t StringToUChar(std::string_view text);  // the byte as 0 to 255 (text -128 to 255)
std::int32_t StringToChar(std::string_view text);   // the byte as -128 to 127 (text -128 to 255)
std::uint16_t StringToUShort(std::string_view text);
std::int16_t StringToShort(std::string_view text);
std::int32_t StringToInt(std::string_view text);
std::uint32_t StringToUInt(std::string_view text);
float StringToFloat(std::string_view text);
double StringToDouble(std::string_view text);

// ----------------------------------------------------- lenient scalar readers
// The leading number of the text (after white space and an optional sign),
// whatever follows it; 0 when the text does not begin with a number of T or
// that number lies outside T's range (for an 8-bit T, -128..255 as above).
template <class T> T StringToNumberOr0(std::string_view text) noexcept;
// The same leading-number read, telling whether there was a number of T.
template <class T> bool ReadLeadingNumber(std::string_view text, T& out) noexcept;

inline std::uint16_t StringToUShortOr0(std::string_view t) noexcept { return StringToNumberOr0<std::uint16_t>(t); }
inline std::uint32_t StringToUIntOr0(std::string_view t) noexcept { return StringToNumberOr0<std::uint32_t>(t); }
inline std::int32_t StringToIntOr0(std::string_view t) noexcept { return StringToNumberOr0<std::int32_t>(t); }
inline float StringToFloatOr0(std::string_view t) noexcept { return StringToNumberOr0<float>(t); }
inline double StringToDoubleOr0(std::string_view t) noexcept { return StringToNumberOr0<double>(t); }

// ------------------------------------------------------------------- lists
// The pieces between "@" characters: always one piece more than the text
// has "@" (the empty text is one empty piece).
std::vector<std::string> SplitString(std::string_view text);
// Pieces joined with the separator; the empty list gives the empty text.
std::string JoinStrings(const std::vector<std::string>& pieces, std::string_view separator);

std::size_t CountOfflinePieces(std::string_view text) noexcept;

// Calls f(piece) for every piece of SplitString(text) without building them.
template <class F> void ForEachOfflinePiece(std::string_view text, F&& f) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find('@', start);
        if (at == std::string_view::npos) {
            f(text.substr(start));
            return;
        }
        f(text.substr(start, at - start));
        start = at + 1;
    }
}

// Strict list readers: every piece read by the strict scalar reader.
template <class T> std::vector<T> ParseOfflineList(std::string_view text);

// Reads exactly out.size() elements into out, each of which must also pass
// accept(value); -9992 for another count, a bad element or a refused value,
// and then out is left unchanged (the text is checked whole first).
template <class T, class Accept>
void ParseOfflineListInto(std::string_view text, std::span<T> out, Accept&& accept) {
    if (CountOfflinePieces(text) != out.size()) throw VeltoSensorCommandArgumentException();
    ForEachOfflinePiece(text, [&](std::string_view piece) {
        if (!accept(ParseOfflineNumber<T>(piece))) throw VeltoSensorCommandArgumentException();
    });
    std::size_t i = 0;
    ForEachOfflinePiece(text, [&](std::string_view piece) { out[i++] = ParseOfflineNumber<T>(piece); });
}
template <class T> void ParseOfflineListInto(std::string_view text, std::span<T> out) {
    ParseOfflineListInto(text, out, [](const T&) { return true; });
}

std::vector<std::uint8_t> StringToUCharArray(std::string_view text);
std::vector<std::int16_t> StringToShortArray(std::string_view text);
std::vector<std::uint16_t> StringToUShortArray(std::string_view text);
std::vector<std::int32_t> StringToIntArray(std::string_view text);
std::vector<std::uint32_t> StringToUIntArray(std::string_view text);
std::vector<float> StringToFloatArray(std::string_view text);
std::vector<double> StringToDoubleArray(std::string_view text);
std::vector<double> StringToDoubleArray2(std::string_view text);
std::vector<float> StringToFloatArray2(std::string_view text);

// List writers: every element in its scalar form, joined with "@".
template <class T> void AppendOfflineList(std::string& out, std::span<const T> values);
template <class T> std::string OfflineListToString(std::span<const T> values) {
    std::string out;
    out.reserve(values.size() * 8);
    AppendOfflineList(out, values);
    return out;
}

std::string UCharArrayToString(const std::vector<std::uint8_t>& v);
std::string UShortArrayToString(const std::vector<std::uint16_t>& v);
std::string IntArrayToString(const std::vector<std::int32_t>& v);
std::string FloatArrayToString(const std::vector<float>& v);
std::string DoubleArrayToString(const std::vector<double>& v);
std::string DoubleArrayToString2(const std::vector<double>& v);
std::string FloatArrayToString2(const std::vector<float>& v);

// Byte strings: one character per byte, every byte kept (zeros included).
std::string UCharStrToString(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> StringToUCharStr(std::string_view text);

// --------------------------------------------------------------- key forms
// record: plain key directly followed by the record number ("STV_2_InputAttr12")
std::string RecordKey(std::string_view plain, long long record);
// area: plain key, the area number, then "_" ("STS_6_MesCalStatus0_")
std::string AreaKey(std::string_view plain, long long area);
// several indexes: plain key, the first index, then "-" and each further one
// ("FLO_0_FluCoefMode0-2")
std::string IndexKey(std::string_view plain, std::initializer_list<long long> indexes);

// The same suffixes alone, for the generic responders and recorders.
std::string RecordSuffix(long long record);
std::string AreaSuffix(long long area);
std::string IndexSuffix(std::initializer_list<long long> indexes);
// "-" before every index ("-0", "-1-2"): what follows a target's number in
// the keys of its tables ("STV_112_LowerEnableTintG12-0")
std::string DashedSuffix(std::initializer_list<long long> indexes);
// two numbers: the first, directly the second, then "-" ("MTR_12_Month17-"
// for 1 and 7, "STV_4_DispCondObs1121-" for 12 and 1); the keys that take it
// have a second number of one digit, so no two pairs share a key.
std::string TwoNumberSuffix(long long first, long long second);
// three numbers: the first two directly, then "-", the third and "-"
// ("JOB_4_Color32-17-", "CDT_1_WhiteCalData02-1-")
std::string ThreeNumberSuffix(long long first, long long second, long long third);
