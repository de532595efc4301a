// velto/names.hpp: the names of the codes (part of velto/velto.hpp):
// to_string, from_string, all_of and operator<< for every enum of
// velto/codes.hpp and velto::errc, and the warning bits and calibration
// states in words.
#ifndef VELTO_NAMES_HPP
#define VELTO_NAMES_HPP

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "codes.hpp"
#include "errors.hpp"
#include "tables.hpp"

namespace velto {

// ------------------------------------------------------------------ names
// to_string(e) gives a code's name ("D65", "Lab", "dE00", "VELTO_RET_NO_DATA"),
// empty for a value without one; from_string<E>(text) reads one back, in
// any case.

namespace detail {

template <class E>
struct NameRow {
    E value;
    const char* name;
};
// Whether two texts are one, case ignored.
inline bool same_text(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Whether two names are one: their letters and digits, case ignored
// ("led_b1" and "LED-B1" are one name; a name without either is none).
inline bool same_name(std::string_view a, std::string_view b) noexcept {
    const auto skip = [](std::string_view s, std::size_t i) {
        while (i < s.size() && !std::isalnum(static_cast<unsigned char>(s[i]))) ++i;
        return i;
    };
    std::size_t i = skip(a, 0);
    std::size_t j = skip(b, 0);
    if (i == a.size() || j == b.size()) return false;
    while (i < a.size() && j < b.size()) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[j])))
            return false;
        i = skip(a, i + 1);
        j = skip(b, j + 1);
    }
    return i == a.size() && j == b.size();
}

// The names of E: rows, one a value, the first spelling of each (what
// to_string gives); keys, every spelling a name is matched by, and
// matches, how: same_name (letters and digits in any case, the keys being
// name_key() of each spelling) or same_text (the whole text in any case).
// All of them VeltoSDK.h's, through velto/tables.hpp.
template <class E>
struct Names;
#define VELTO_HPP_NAMES_OF(E, table, match)                          \
    template <>                                                      \
    struct Names<E> {                                                \
        static constexpr const auto& rows = tables::k##table##Names; \
        static constexpr const auto& keys = tables::k##table##Keys;  \
        static constexpr auto matches = &match;                      \
    };
VELTO_TABLES_NAMED_CODES(VELTO_HPP_NAMES_OF)
#undef VELTO_HPP_NAMES_OF
// The return codes by their C names, matched whole.
template <>
struct Names<errc> {
    static constexpr NameRow<errc> rows[] = {
#define VELTO_HPP_NAME_ROW(name, enumerator, message) {errc::enumerator, "VELTO_RET_" #name},
        VELTO_TABLES_RETURN_CODES(VELTO_HPP_NAME_ROW)
#undef VELTO_HPP_NAME_ROW
    };
};

// The calibrations by the names calibrate()'s callback prints.
template <>
struct Names<Calibration> {
    static constexpr NameRow<Calibration> rows[] = {
        {Calibration::zero, "zero"},
        {Calibration::white, "white"},
        {Calibration::gloss, "gloss"},
        {Calibration::user, "user"},
    };
};

// The short names the velto tool's options take and print, of the codes
// that have them.
template <class E>
struct Options;
#define VELTO_HPP_OPTIONS_OF(E, table)                                  \
    template <>                                                         \
    struct Options<E> {                                                 \
        static constexpr const auto& rows = tables::k##table##Options;  \
    };
VELTO_TABLES_OPTION_CODES(VELTO_HPP_OPTIONS_OF)
#undef VELTO_HPP_OPTIONS_OF

template <class E, class = void>
struct HasKeys : std::false_type {};
template <class E>
struct HasKeys<E, std::void_t<decltype(Names<E>::keys)>> : std::true_type {};

}  // namespace detail

// A code's name as to_string gives it: a std::string_view of text that
// lives as long as the program, which also converts to std::string, so
// that both `std::string_view v = to_string(e)` and
// `std::string s = to_string(e)` hold it, and gives it as a C string
// (`std::printf("%s", to_string(e).c_str())`).
class CodeName : public std::string_view {
public:
    using std::string_view::string_view;
    constexpr CodeName() noexcept = default;
    // (`text` ends in a NUL, as to_string's names do: c_str() gives it.)
    constexpr explicit CodeName(std::string_view text) noexcept : std::string_view(text) {}
    operator std::string() const { return std::string(data(), size()); }
    // The name, NUL-terminated ("" for none).
    [[nodiscard]] constexpr const char* c_str() const noexcept { return empty() ? "" : data(); }
};

// The name of a code ("D65", "VELTO_RET_NO_DATA"), empty for a value
// without one.
template <class E, class = decltype(detail::Names<E>::rows)>
[[nodiscard]] CodeName to_string(E value) noexcept {
    for (const auto& row : detail::Names<E>::rows)
        if (static_cast<std::int64_t>(row.value) == static_cast<std::int64_t>(value)) return row.name;
    return {};
}

// The short name the velto tool's options take and print ("color+gloss",
// "auto", "full"), empty for a value without one; VeltoSDK.h gives it
// after "option:".
template <class E, class = decltype(detail::Options<E>::rows)>
[[nodiscard]] std::string_view option_name(E value) noexcept {
    for (const auto& row : detail::Options<E>::rows)
        if (static_cast<std::int64_t>(row.value) == static_cast<std::int64_t>(value)) return row.name;
    return {};
}

// A value by name, in any case and ignoring everything but letters and
// digits: every spelling VeltoSDK.h lists for it ("dE00", "CIE 2000";
// "dE76", "dE*ab", "CIE 1976"), its C name, the C name without its prefix.
template <class E, class = decltype(detail::Names<E>::rows)>
[[nodiscard]] std::optional<E> from_string(std::string_view text) noexcept {
    if constexpr (detail::HasKeys<E>::value) {
        for (const auto& row : detail::Names<E>::keys)
            if (detail::Names<E>::matches(text, row.key)) return static_cast<E>(row.value);
    } else {
        for (const auto& row : detail::Names<E>::rows)
            if (detail::same_text(row.name, text)) return row.value;
    }
    return std::nullopt;
}

namespace detail {

// The row of a calibration status: its words and the calibrations it asks for.
inline const tables::CalibrationState* calibration_state(CalibrationStatus status) noexcept {
    for (const tables::CalibrationState& s : tables::kCalibrationStates)
        if (s.status == static_cast<std::int32_t>(status)) return &s;
    return nullptr;
}

// Whether the model of a product ("Lodrix") and protocol version (0: not
// known) offers a calibration ("VeltoSDK_PerformUserCalibration"), by
// tables::kCalibrationOffers: every model offers one without a row there,
// and an empty product (a model not known) is taken to offer each.
inline bool model_offers_calibration(std::string_view function, std::string_view product, int version) noexcept {
    if (product.empty()) return true;
    bool hasRows = false;
    for (const tables::CalibrationOffer& o : tables::kCalibrationOffers) {
        if (function != o.function) continue;
        hasRows = true;
        if (product == o.product && (version == 0 || (o.first <= version && (o.last == 0 || version <= o.last))))
            return true;
    }
    return !hasRows;
}

}  // namespace detail

// The warning bits set in `bits` (VeltoSDK.h names and explains each); a
// bit it does not list is left out.
inline std::vector<tables::WarningBit> warning_bits(std::uint32_t bits) {
    std::vector<tables::WarningBit> set;
    for (const tables::WarningBit& row : tables::kWarningBits)
        if ((bits & row.bit) != 0) set.push_back(row);
    return set;
}

// The warning bits in words: "0x100000 VELTO_WARNING_HUMIDITY (the ambient
// humidity lies outside its limits)", one after the other, as the Python
// layer words them; "none" for 0.
inline std::string describe_warnings(std::uint32_t bits) {
    std::string text;
    const auto hex = [](std::uint32_t v) {
        static const char digits[] = "0123456789abcdef";
        std::string h;
        do {
            h.insert(h.begin(), digits[v & 0xFu]);
            v >>= 4;
        } while (v != 0);
        return "0x" + h;
    };
    std::uint32_t named = 0;
    for (const tables::WarningBit& row : tables::kWarningBits) {
        named |= row.bit;
        if ((bits & row.bit) == 0) continue;
        text += (text.empty() ? "" : "; ") + hex(row.bit) + " " + row.name + " (" + row.meaning + ")";
    }
    for (int k = 0; k < 32; ++k)
        if (((bits & ~named) >> k) & 1u)
            text += (text.empty() ? "" : "; ") + hex(1u << k) + " (not a warning bit of the library)";
    return text.empty() ? "none" : text;
}

// What a missing calibration means, in words to act on: "white calibration
// missing (calibration status 1): call calibrate() (it runs
// VeltoSDK_PerformZeroCalibration, VeltoSDK_PerformWhiteCalibration)", as
// the Python layer words it. It names only the calibrations that the model
// of `product` and `version` offers (model_offers_calibration; an empty
// product names each); where the model offers none of those the state asks
// for, calibrate() cannot leave the state, and the words say so.
inline std::string not_calibrated_detail(CalibrationStatus status, std::string_view product = {}, int version = 0) {
    const tables::CalibrationState* state = detail::calibration_state(status);
    const auto code = std::to_string(static_cast<std::int32_t>(status));
    if (state == nullptr) return "calibration status " + code + ": call calibrate()";
    std::string calls;
    bool asks = false;
    for (const char* call : state->calls) {
        if (call == nullptr) continue;
        asks = true;
        if (detail::model_offers_calibration(call, product, version))
            calls += (calls.empty() ? "" : ", ") + std::string(call);
    }
    const std::string head = std::string(state->words) + " (calibration status " + code + "): ";
    if (asks && calls.empty())
        return head + "this model offers none of the calibrations the state asks for, so calibrate() cannot "
                      "leave it";
    return head + "call calibrate()" + (calls.empty() ? std::string() : " (it runs " + calls + ")");
}

// Every named value of E, in the order of its codes.
template <class E, class = decltype(detail::Names<E>::rows)>
[[nodiscard]] std::vector<E> all_of() {
    std::vector<E> values;
    for (const auto& row : detail::Names<E>::rows) values.push_back(static_cast<E>(row.value));
    return values;
}

// Writes a code's name (to_string), or its number when it has none.
template <class E, class = decltype(detail::Names<E>::rows)>
std::ostream& operator<<(std::ostream& out, E value) {
    const std::string_view name = to_string(value);
    if (!name.empty()) return out << name;
    return out << +static_cast<std::underlying_type_t<E>>(value);
}

// The bits set in a warning word, lowest first; a bit without a name is
// kept all the same (to_string gives it no name).
[[nodiscard]] inline std::vector<WarningBit> warnings_of(std::uint32_t word) {
    std::vector<WarningBit> bits;
    for (std::uint32_t bit = 1; bit != 0; bit <<= 1)
        if ((word & bit) != 0) bits.push_back(static_cast<WarningBit>(bit));
    return bits;
}

}  // namespace velto

#endif  // VELTO_NAMES_HPP
