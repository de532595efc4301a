// velto.hpp: the C++ interface of the Velto SDK, header-only, over the
// exported C functions of VeltoSDK.h (it adds no symbol to the library).
// C++17 or later.
//
//   velto::Instrument halvo = velto::simulate("Halvo_1");   // or velto::connect("COM3")
//   halvo.calibrate();
//   velto::Measurement m = halvo.measure();
//   velto::Color lab = m.color(velto::ColorSpace::lab, velto::Observer::ten_degree,
//                              velto::Illuminant::d65);
//
// Errors. A C function that returns a code above 1 throws velto::Error, a
// std::system_error whose code() is a velto::errc (the VELTO_RET_ codes,
// compare with `e.code() == velto::errc::not_supported`) and whose
// function() names the C function; code() also compares equal to the
// std::errc the code maps to (`e.code() == std::errc::timed_out`; the map
// is at detail::std_condition). A return of 1 (success with a pending
// instrument warning) is a success: Instrument::warning() reads the bits,
// and a Measurement keeps those of its reading. velto::check(code,
// "VeltoSDK_Function") throws the same way for a C function called
// directly. Results are [[nodiscard]]: velto::simulate("Halvo_1"); alone
// would connect and disconnect at once.
// Nothing else is thrown but std::bad_alloc and std::invalid_argument, the
// latter for an argument the C function would refuse and this interface
// sees first (a port name too long, a spectrum whose size is not its
// range's count or that holds a value that is not finite, a colour
// condition the host engine cannot compute).
//
// Instruments. velto::Instrument owns one connection (one instrument
// number): it is move-only, and its destructor disconnects and never
// throws. Any member, const or not, may be called from any thread at once,
// as the C functions may: the library serves the calls on one instrument
// one after another, in the order they came, and the interface takes no
// lock of its own around a call (only the connects and disconnects hold
// offline_mode_mutex(), below). Members that go through a host-side buffer
// of the instrument in several steps (the targets, the offline map's
// enumeration) interleave when two threads use them at once: their steps
// mix (never memory), so keep them to one thread at a time. Two threads
// measuring at once each get a reading, or Error(errc::no_data) when the
// other's start emptied it before it was read.
//
// disconnect() and release() may be called while other threads call
// members of the same Instrument: those calls finish, or throw
// Error(errc::connection_error) whose message says the instrument was
// disconnected, as every later call does; disconnect() and release()
// return once none of them is in a C function any more, so no call of the
// Instrument reaches its number after another connect takes it. Destroying
// (or moving) an Instrument while another thread uses it is the caller's
// fault, as for any C++ object: share one between threads as a
// std::shared_ptr<velto::Instrument> (each thread holds a copy), and let
// the last owner end it, or disconnect() it first.
//
// Offline mode is one switch for the whole process
// (VeltoSDK_SetOfflineMode). velto::simulate() and velto::connect() each
// set the mode their connect needs while they hold
// velto::offline_mode_mutex(), and leave the process online. A program
// that also calls VeltoSDK_SetOfflineMode and VeltoSDK_Connect itself
// holds that mutex from its VeltoSDK_SetOfflineMode to the end of its
// VeltoSDK_Connect, sets the mode it needs every time, and does not
// disconnect an Instrument's number itself (Instrument::release() hands
// the number over).
//
// Connecting a port that an Instrument holds replaces that connection (the
// C interface's rule); the older Instrument then no longer disconnects
// anything, and its other calls go to whichever instrument holds its
// number.
//
// Images. velto::Image rows run top down (row 0 is the picture's top row),
// three bytes R, G, B a pixel; the C record VeltoFinderImage runs bottom
// up.
#ifndef VELTO_VELTO_HPP
#define VELTO_VELTO_HPP

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>
#if __cplusplus >= 202002L
#include <span>
#endif

#include <VeltoSDK.h>

#include "tables.hpp"

// The return codes (generated from VeltoSDK.h): the VELTO_RET_ name's tail,
// the enumerator, the message.
#define VELTO_HPP_RETURN_CODES(X) VELTO_TABLES_RETURN_CODES(X)

// Calls a C function of VeltoSDK.h and throws velto::Error, naming it, for
// a code above 1; VELTO_HPP_OFFERED also gives false for 30 (not offered).
// Inside Instrument and Simulator, velto_hpp_scope(name) is the member that
// counts the call as in flight for its Instrument (detail::CallScope) from
// before the C function is called to the end of the statement; elsewhere
// it is the free function that counts nothing.
#define VELTO_HPP_CALL(function, ...) velto_hpp_scope(#function).check(function(__VA_ARGS__), #function)
#define VELTO_HPP_OFFERED(function, ...) \
    offered(velto_hpp_scope(#function).result(function(__VA_ARGS__), #function), #function)

namespace velto {

// ---------------------------------------------------------------- errors

// The return codes of the C functions, each named after its VELTO_RET_ code.
enum class errc : int {
#define VELTO_HPP_ENUMERATOR(name, enumerator, message) enumerator = VELTO_RET_##name,
    VELTO_HPP_RETURN_CODES(VELTO_HPP_ENUMERATOR)
#undef VELTO_HPP_ENUMERATOR
};

namespace detail {

struct CodeRow {
    errc code;
    const char* name;     // "VELTO_RET_NO_DEVICE"
    const char* message;  // as the header explains the code
};
inline constexpr CodeRow kCodeRows[] = {
#define VELTO_HPP_CODE_ROW(name, enumerator, message) {errc::enumerator, "VELTO_RET_" #name, message},
    VELTO_HPP_RETURN_CODES(VELTO_HPP_CODE_ROW)
#undef VELTO_HPP_CODE_ROW
};

inline const CodeRow* find_code(int code) noexcept {
    for (const CodeRow& row : kCodeRows)
        if (static_cast<int>(row.code) == code) return &row;
    return nullptr;
}

// The std::errc a return code is equivalent to, where one fits:
//   ok                                    -> 0 (no error)
//   no_device                             -> no_such_device
//   bad_param                             -> invalid_argument
//   not_supported                         -> not_supported
//   no_data                               -> no_message_available (ENODATA)
//   data_protected                        -> permission_denied
//   connection_error                      -> not_connected
//   busy, mechanism_busy                  -> device_or_resource_busy
//   condition_conflict                    -> operation_not_permitted
//   unexpected_value                      -> bad_message
//   motor_timeout, timeout                -> timed_out
// Every other code (warning, the instrument's own errors, calibration,
// camera, detection, colour and UV-adjustment failures, duplicated_target,
// error) has no std::errc and is a condition of the velto category only.
inline std::optional<std::errc> std_condition(int code) noexcept {
    switch (code) {
    case VELTO_RET_NO_DEVICE: return std::errc::no_such_device;
    case VELTO_RET_BAD_PARAM: return std::errc::invalid_argument;
    case VELTO_RET_NOT_SUPPORTED: return std::errc::not_supported;
    case VELTO_RET_NO_DATA: return std::errc::no_message_available;
    case VELTO_RET_DATA_PROTECTED: return std::errc::permission_denied;
    case VELTO_RET_CONNECTION_ERROR: return std::errc::not_connected;
    case VELTO_RET_BUSY:
    case VELTO_RET_MECHANISM_BUSY: return std::errc::device_or_resource_busy;
    case VELTO_RET_CONDITION_CONFLICT: return std::errc::operation_not_permitted;
    case VELTO_RET_UNEXPECTED_VALUE: return std::errc::bad_message;
    case VELTO_RET_MOTOR_TIMEOUT:
    case VELTO_RET_TIMEOUT: return std::errc::timed_out;
    default: return std::nullopt;
    }
}

class Category final : public std::error_category {
public:
    const char* name() const noexcept override { return "velto"; }
    std::string message(int code) const override {
        const CodeRow* row = find_code(code);
        return row != nullptr ? row->message : "unknown return code " + std::to_string(code);
    }
    // The std::errc of the code (the map above), so that
    // e.code() == std::errc::timed_out holds for errc::timeout; 0 is no error.
    std::error_condition default_error_condition(int code) const noexcept override {
        if (code == VELTO_RET_OK) return {};
        if (const std::optional<std::errc> c = std_condition(code)) return std::make_error_condition(*c);
        return {code, *this};
    }
};

}  // namespace detail

// The category of the return codes: message() is the code's meaning.
[[nodiscard]] inline const std::error_category& error_category() noexcept {
    static const detail::Category category;
    return category;
}

[[nodiscard]] inline std::error_code make_error_code(errc code) noexcept { return {static_cast<int>(code), error_category()}; }

// The VELTO_RET_ name of a code ("VELTO_RET_NO_DEVICE"), or nullptr for a
// number that is no code.
[[nodiscard]] inline const char* code_name(errc code) noexcept {
    const detail::CodeRow* row = detail::find_code(static_cast<int>(code));
    return row != nullptr ? row->name : nullptr;
}

// A refusal of a C function: code() is the velto::errc it returned,
// function() the function's name, detail() what the interface knows of the
// cause and what to do (empty when it knows nothing more). what() is
// "<function>: <message> (<VELTO_RET_ name>, <code>)", then ": <detail>"
// when there is one, as the Python layer words it.
class Error : public std::system_error {
public:
    Error(errc code, const char* function, const std::string& hint = {})
        : std::system_error(make_error_code(code), function),
          function_(function),
          text_(std::make_shared<const std::string>(text(code, function, hint))),
          detail_(text_->size() - hint.size()) {}
    [[nodiscard]] const char* function() const noexcept { return function_; }
    [[nodiscard]] errc value() const noexcept { return static_cast<errc>(code().value()); }
    const char* what() const noexcept override { return text_->c_str(); }
    // The cause and what to do, or empty.
    [[nodiscard]] std::string_view detail() const noexcept { return std::string_view(*text_).substr(detail_); }

private:
    static std::string text(errc code, const char* function, const std::string& hint) {
        const detail::CodeRow* row = detail::find_code(static_cast<int>(code));
        std::string t = std::string(function) + ": " + error_category().message(static_cast<int>(code)) + " (" +
                        (row != nullptr ? row->name : "unknown code") + ", " +
                        std::to_string(static_cast<int>(code)) + ")";
        if (!hint.empty()) t += ": ";
        return t + hint;
    }
    const char* function_;
    std::shared_ptr<const std::string> text_;  // (shared: copying an exception does not throw)
    std::size_t detail_;                       // where the detail begins in text_
};

namespace detail {

// What a refusal with a code adds to its message whatever the call, as
// VeltoSDK.h says it ("this model does not offer it"), or empty.
inline std::string general_detail(int ret) {
    for (const tables::Name& row : tables::kReturnCodeHints)
        if (row.value == ret) return row.name;
    return {};
}

#if defined(__GNUC__)
[[noreturn]] __attribute__((noinline, cold)) inline void fail(int ret, const char* function,
                                                              const std::string& hint = {}) {
#else
[[noreturn]] inline void fail(int ret, const char* function, const std::string& hint = {}) {
#endif
    throw Error(static_cast<errc>(ret), function, hint.empty() ? general_detail(ret) : hint);
}

inline void check(int ret, const char* function) {
    if (ret > VELTO_RET_WARNING) fail(ret, function);
}

// VELTO_HPP_CALL outside an Instrument: no call in flight to count.
struct NoCallScope {
    static int result(int ret, const char*) noexcept { return ret; }
    static void check(int ret, const char* function) { detail::check(ret, function); }
};

}  // namespace detail

inline detail::NoCallScope velto_hpp_scope(const char*) noexcept { return {}; }

// For a C function this interface does not wrap: throws velto::Error(code,
// function) for a code above 1, and returns the code otherwise (0, or 1:
// success with a warning pending, which Instrument::warning() reads).
// `function` names the C function ("VeltoSDK_GetZeroCalibrationDate"); it must outlive
// the Error (a string literal does):
//   VeltoDateTime date{};
//   velto::check(VeltoSDK_GetZeroCalibrationDate(instrument.number(), 0, &date),
//                "VeltoSDK_GetZeroCalibrationDate");
inline int check(int code, const char* function) {
    detail::check(code, function);
    return code;
}

}  // namespace velto

template <>
struct std::is_error_code_enum<velto::errc> : std::true_type {};

namespace velto {

// ----------------------------------------------------------------- codes
// Each enumerator has the value of the C code; a value without an
// enumerator (a code only some models list) is still held, as
// static_cast<Illuminant>(14).

enum class Observer : std::int32_t {
    two_degree = VELTO_OBSERVER_2_DEGREE,  // CIE 1931 2-degree standard observer
    ten_degree = VELTO_OBSERVER_10_DEGREE  // CIE 1964 10-degree standard observer
};

// 14, 24 and 25 occur only in model lists: the host colour engine cannot
// compute them.
enum class Illuminant : std::int32_t {
    none = VELTO_ILLUMINANT_NONE,  // only in a second display condition
    a = VELTO_ILLUMINANT_A,
    c = VELTO_ILLUMINANT_C,
    d50 = VELTO_ILLUMINANT_D50,
    d65 = VELTO_ILLUMINANT_D65,
    id50 = VELTO_ILLUMINANT_ID50,
    id65 = VELTO_ILLUMINANT_ID65,
    f2 = VELTO_ILLUMINANT_F2,
    f6 = VELTO_ILLUMINANT_F6,
    f7 = VELTO_ILLUMINANT_F7,
    f8 = VELTO_ILLUMINANT_F8,
    f10 = VELTO_ILLUMINANT_F10,
    f11 = VELTO_ILLUMINANT_F11,
    f_line = VELTO_ILLUMINANT_F_LINE,  // a further fluorescent (line-spectrum) illuminant
    led_b1 = VELTO_ILLUMINANT_LED_B1,
    led_b2 = VELTO_ILLUMINANT_LED_B2,
    led_b3 = VELTO_ILLUMINANT_LED_B3,
    led_b4 = VELTO_ILLUMINANT_LED_B4,
    led_b5 = VELTO_ILLUMINANT_LED_B5,
    led_bh1 = VELTO_ILLUMINANT_LED_BH1,
    led_rgb1 = VELTO_ILLUMINANT_LED_RGB1,
    led_v1 = VELTO_ILLUMINANT_LED_V1,
    led_v2 = VELTO_ILLUMINANT_LED_V2
};

// 5 occurs only in model lists (the instrument's own display).
enum class ColorSpace : std::int32_t {
    lab = VELTO_COLOR_SPACE_LAB,                // L*, a*, b*
    lch = VELTO_COLOR_SPACE_LCH,                // L*, C*, h
    hunter_lab = VELTO_COLOR_SPACE_HUNTER_LAB,  // Hunter L, a, b
    yxy = VELTO_COLOR_SPACE_YXY,                // Y, x, y
    xyz = VELTO_COLOR_SPACE_XYZ                 // X, Y, Z
};

// 5 and 6 occur only in model lists (the instrument's own display).
enum class Equation : std::int32_t {
    de_ab = VELTO_EQUATION_DE_AB,          // delta E*ab (CIE 1976)
    cmc = VELTO_EQUATION_CMC,              // CMC(l:c)
    de94 = VELTO_EQUATION_DE94,            // delta E*94
    de00 = VELTO_EQUATION_DE00,            // delta E00
    hunter_de = VELTO_EQUATION_HUNTER_DE,  // delta E of Hunter Lab
    din99o = VELTO_EQUATION_DIN99O,        // delta E of DIN99o
    fmc2 = VELTO_EQUATION_FMC2,            // FMC-2
    de94_gm = VELTO_EQUATION_DE94_GM       // delta E*94 on the geometric-mean chroma
};

// The measurement area (aperture), codes 0 to 4 by model
// (Capabilities::areas); automatic makes a camera model detect the fitted
// mask and set the area from it.
// (The codes 0 to 4 are the model's apertures in its own order, their sizes
// the model's: they have no common name across the models.)
enum class Area : std::int32_t { area_0 = 0, area_1 = 1, area_2 = 2, area_3 = 3, area_4 = 4, automatic = 10 };

// The measurement mode, translated by the model (Capabilities::modes).
enum class Mode : std::int32_t {
    color_and_gloss = 0,
    color = 1,
    gloss = 2,
    // The second colour-only mode of Nerro, Lodrix, Jekra, Dorvo, Brask and
    // Tavik (the instrument's own); its stored targets and samples hold
    // DataType::alternate_sci and alternate_sce.
    alternate_color = 3
};

enum class Specular : std::int32_t {
    sci = VELTO_SPECULAR_SCI,  // specular component included
    sce = VELTO_SPECULAR_SCE,  // specular component excluded
    sci_and_sce = VELTO_SPECULAR_SCI_SCE
};

// The UV setting of the illumination, translated by the model
// (Capabilities::uv).
// On Rilko and Pavor the UV-adjusted settings come in two groups of four,
// each with its own UV-adjustment coefficients (the condition index 0 to 3):
// the full_and_cut group gives the UV 100 % and UV-cut spectra, the adjusted
// group the UV-adjusted one as well.
enum class Uv : std::int32_t {
    full = 0,  // UV 100 %
    cut = 1,   // UV cut
    // UV 100 % and UV cut in one measurement (Nerro 3-5, Lodrix 3-5;
    // Rilko, Pavor: index 0), then Rilko's and Pavor's indexes 1 to 3.
    full_and_cut = 7,
    full_and_cut_index_1 = 15,
    full_and_cut_index_2 = 8,
    full_and_cut_index_3 = 16,
    // UV adjusted (Nerro 2-5, Lodrix 2-5; Rilko, Pavor: index 0), then
    // Rilko's and Pavor's indexes 1 to 3.
    adjusted = 9,
    adjusted_index_1 = 10,
    adjusted_index_2 = 11,
    adjusted_index_3 = 12
};

// The UV filter of Ulvex and Vardix: 0 to 999 (UvFilter{400}); none is no
// filter.
enum class UvFilter : std::int32_t { none = 999 };

// What VeltoSDK_GetCalibrationStatus reports.
enum class CalibrationStatus : std::int32_t {
    not_calibrated = 0,  // the instrument's own "not calibrated": zero, then white calibration
    white_missing = 1,   // white calibration missing
    gloss_missing = 2,  // gloss calibration missing
    calibrated = 3,
    interval_expired = 4,  // calibrated, but the calibration interval has run out (camera models)
    user_missing = 5       // user calibration missing (user calibration on)
};

// The calibrations, in the order calibrate() runs them.
enum class Calibration { zero, white, gloss, user };

// What a simulated instrument returns as its readings.
enum class OutputMode : unsigned {
    varying = VELTO_OUTPUT_VARYING,  // spectra that change with each measurement, drawn from reference curves
    fixed = VELTO_OUTPUT_FIXED       // a fixed curve per data type: one sample measured again and again
};

// A data type: which values of a reading, a target or a sample a list
// holds (VeltoDataType, the inDataType of the C functions), by model:
//   Halvo: gloss, sci (its one spectrum);
//   Nerro, Lodrix, Jekra, Dorvo, Brask, Tavik, Rilko, Quibra, Ulvex,
//   Vardix: sci, sce (Nerro, Rilko: gloss; Nerro 2-5, Lodrix 2-5, Rilko: the
//   UV types 10 to 15; Nerro 3-5, Lodrix 3-5: uv_full, uv_cut; Rilko, Ulvex:
//   measurement_type_1);
//   Pavor: sci, uv_full_sci, uv_cut_sci, uv_adjusted_sci.
// The multi-angle model (Wexo) numbers its spectra 6 x light type (0 to 2)
// + angle (0 to 5) instead, 0 to 17: multi_angle(light, angle) gives them
// (the names, and to_string, are the other models' meanings of the codes).
enum class DataType : std::int32_t {
    gloss = VELTO_DATA_GLOSS,                      // the gloss value (element 0)
    sci = VELTO_DATA_SCI,                          // the first spectrum: specular component included
    sce = VELTO_DATA_SCE,                          // specular component excluded
    alternate_sci = VELTO_DATA_MODE_3_SCI,         // targets and samples of Mode::alternate_color
    alternate_sce = VELTO_DATA_MODE_3_SCE,
    uv_full = VELTO_DATA_UV_FULL,                  // Uv::full_and_cut: the UV 100 % spectrum (Nerro 3-5, Lodrix 3-5)
    uv_cut = VELTO_DATA_UV_CUT,                    // Uv::full_and_cut: the UV-cut spectrum
    uv_full_sci = VELTO_DATA_SCI_UV_FULL,          // UV 100 %: the SCI and SCE spectra
    uv_full_sce = VELTO_DATA_SCE_UV_FULL,
    uv_cut_sci = VELTO_DATA_SCI_UV_CUT,            // UV cut
    uv_cut_sce = VELTO_DATA_SCE_UV_CUT,
    uv_adjusted_sci = VELTO_DATA_SCI_UV_ADJUSTED,  // UV adjusted
    uv_adjusted_sce = VELTO_DATA_SCE_UV_ADJUSTED,
    measurement_type_1 = VELTO_DATA_MEASUREMENT_TYPE_1,  // the spectrum of measurement type 1 (Rilko, Ulvex)
};

// The data type of the multi-angle model's spectrum of a light type (0 to
// 2) and an angle (0 to 5).
[[nodiscard]] constexpr DataType multi_angle(int light, int angle) noexcept {
    return static_cast<DataType>(6 * light + angle);
}

// The named bits of the warning word (VeltoSDK_GetWarning,
// Instrument::warning(), Measurement::warning()), each an instrument warning
// bit as the library translates it. Where the library knows a bit's meaning
// it is named by it; the others by their position. to_string gives a bit's
// C name ("VELTO_WARNING_HUMIDITY"), warning_bits() and describe_warnings()
// its meaning as VeltoSDK.h states it.
enum class WarningBit : std::uint32_t {
    bit_0 = VELTO_WARNING_BIT_0,
    // Rilko, Quibra, Pavor, Ulvex, Vardix: calibrate again
    calibration_interval_expired = VELTO_WARNING_CALIBRATION_INTERVAL,
    annual_calibration_due = VELTO_WARNING_ANNUAL_CALIBRATION_DUE,          // Rilko: within the last month of its interval
    annual_calibration_expired = VELTO_WARNING_ANNUAL_CALIBRATION_EXPIRED,  // Rilko: its interval has run out
    bit_4 = VELTO_WARNING_BIT_4,
    bit_5 = VELTO_WARNING_BIT_5,
    bit_6 = VELTO_WARNING_BIT_6,
    bit_7 = VELTO_WARNING_BIT_7,
    bit_8 = VELTO_WARNING_BIT_8,
    bit_9 = VELTO_WARNING_BIT_9,
    bit_10 = VELTO_WARNING_BIT_10,
    bit_11 = VELTO_WARNING_BIT_11,
    bit_12 = VELTO_WARNING_BIT_12,
    bit_13 = VELTO_WARNING_BIT_13,
    bit_14 = VELTO_WARNING_BIT_14,
    bit_16 = VELTO_WARNING_BIT_16,
    bit_17 = VELTO_WARNING_BIT_17,
    bit_18 = VELTO_WARNING_BIT_18,
    temperature_out_of_range = VELTO_WARNING_TEMPERATURE,  // the environment temperature lies outside its limits
    humidity_out_of_range = VELTO_WARNING_HUMIDITY,        // the environment humidity lies outside its limits
    bit_30 = VELTO_WARNING_BIT_30,
};

// A tolerance item of the targets' and the defaults' tolerance tables
// (VeltoToleranceItem; Capabilities::tolerance_items lists the model's).
// The limits of a signed item (a difference or an index) are positions on
// its scale; those of a colour difference (de_ab to de94_special, fmc2) are
// magnitudes.
enum class ToleranceItem : std::int32_t {
    dl = VELTO_TOLERANCE_ITEM_DL,  // dL*, CIELAB lightness difference
    da = VELTO_TOLERANCE_ITEM_DA,
    db = VELTO_TOLERANCE_ITEM_DB,
    dc = VELTO_TOLERANCE_ITEM_DC,  // dC*, chroma difference
    dh = VELTO_TOLERANCE_ITEM_DH,  // dH*, hue difference
    hunter_dl = VELTO_TOLERANCE_ITEM_HUNTER_DL,
    hunter_da = VELTO_TOLERANCE_ITEM_HUNTER_DA,
    hunter_db = VELTO_TOLERANCE_ITEM_HUNTER_DB,
    dx = VELTO_TOLERANCE_ITEM_DX,  // tristimulus dX, dY, dZ
    dy = VELTO_TOLERANCE_ITEM_DY,
    dz = VELTO_TOLERANCE_ITEM_DZ,
    dx_chromaticity = VELTO_TOLERANCE_ITEM_DX_CHROMATICITY,  // chromaticity dx, dy
    dy_chromaticity = VELTO_TOLERANCE_ITEM_DY_CHROMATICITY,
    wi_e = VELTO_TOLERANCE_ITEM_WI_E,  // whiteness index, the instrument's WIE formula
    wi_c = VELTO_TOLERANCE_ITEM_WI_C,  // whiteness index, the instrument's WIC formula
    tint = VELTO_TOLERANCE_ITEM_TINT,
    yi_e = VELTO_TOLERANCE_ITEM_YI_E,  // yellowness index, the instrument's YIE formula
    yi_d = VELTO_TOLERANCE_ITEM_YI_D,  // yellowness index, the instrument's YID formula
    iso_brightness = VELTO_TOLERANCE_ITEM_ISO_BRIGHTNESS,
    gloss = VELTO_TOLERANCE_ITEM_GLOSS,  // gloss value (GU)
    mi = VELTO_TOLERANCE_ITEM_MI,        // metamerism index
    de_ab = VELTO_TOLERANCE_ITEM_DE_AB,
    de_cmc = VELTO_TOLERANCE_ITEM_DE_CMC,
    de94 = VELTO_TOLERANCE_ITEM_DE94,
    de00 = VELTO_TOLERANCE_ITEM_DE00,
    hunter_de = VELTO_TOLERANCE_ITEM_HUNTER_DE,
    ep = VELTO_TOLERANCE_ITEM_EP,  // the instrument's items EP, EC and FF (Wexo)
    ec = VELTO_TOLERANCE_ITEM_EC,
    ff = VELTO_TOLERANCE_ITEM_FF,
    de99o = VELTO_TOLERANCE_ITEM_DE99O,  // delta E of DIN99o
    ec_audi = VELTO_TOLERANCE_ITEM_EC_AUDI,  // the instrument's AUDI items (Wexo 2-3)
    ecm_audi = VELTO_TOLERANCE_ITEM_ECM_AUDI,
    ecmax_audi = VELTO_TOLERANCE_ITEM_ECMAX_AUDI,
    ep_audi = VELTO_TOLERANCE_ITEM_EP_AUDI,
    epm_audi = VELTO_TOLERANCE_ITEM_EPM_AUDI,
    epmax_audi = VELTO_TOLERANCE_ITEM_EPMAX_AUDI,
    strength_xyz = VELTO_TOLERANCE_ITEM_STRENGTH_XYZ,  // colour strength from X, Y and Z, then from each alone
    strength_x = VELTO_TOLERANCE_ITEM_STRENGTH_X,
    strength_y = VELTO_TOLERANCE_ITEM_STRENGTH_Y,
    strength_z = VELTO_TOLERANCE_ITEM_STRENGTH_Z,
    opacity = VELTO_TOLERANCE_ITEM_OPACITY,
    grey_scale = VELTO_TOLERANCE_ITEM_GREY_SCALE,  // grey-scale rating
    wi_ganz = VELTO_TOLERANCE_ITEM_WI_GANZ,        // Ganz whiteness and tint
    tint_ganz = VELTO_TOLERANCE_ITEM_TINT_GANZ,
    kse = VELTO_TOLERANCE_ITEM_KSE,  // the instrument's K/S items
    ksmax = VELTO_TOLERANCE_ITEM_KSMAX,
    ksapp = VELTO_TOLERANCE_ITEM_KSAPP,
    stain_test = VELTO_TOLERANCE_ITEM_STAIN_TEST,  // stain-test rating
    fmc2 = VELTO_TOLERANCE_ITEM_FMC2,              // FMC-2: the difference, both limits; its terms
    dl_fmc2 = VELTO_TOLERANCE_ITEM_DL_FMC2,
    dcrg_fmc2 = VELTO_TOLERANCE_ITEM_DCRG_FMC2,
    dcyb_fmc2 = VELTO_TOLERANCE_ITEM_DCYB_FMC2,
    gu8 = VELTO_TOLERANCE_ITEM_8GU,  // the instrument's item 8GU (Brask, Tavik)
    blackness = VELTO_TOLERANCE_ITEM_BLACKNESS,
    jetness = VELTO_TOLERANCE_ITEM_JETNESS,
    hue_dependent_blackness = VELTO_TOLERANCE_ITEM_HUE_DEPENDENT_BLACKNESS,
    de94_special = VELTO_TOLERANCE_ITEM_DE94_SPECIAL,  // the second delta E*94 (Brask, Tavik)
};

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
// The names of E: rows, one a value, the first spelling of each (what
// to_string gives); keys, every spelling a name is matched by (name_key()
// of each), where the header lists more than one.
template <class E>
struct Names;

template <>
struct Names<Observer> {
    static constexpr const auto& rows = tables::kObserverNames;
    static constexpr const auto& keys = tables::kObserverKeys;
};
template <>
struct Names<Illuminant> {
    static constexpr const auto& rows = tables::kIlluminantNames;
    static constexpr const auto& keys = tables::kIlluminantKeys;
};
template <>
struct Names<ColorSpace> {
    static constexpr const auto& rows = tables::kColorSpaceNames;
    static constexpr const auto& keys = tables::kColorSpaceKeys;
};
template <>
struct Names<Equation> {
    static constexpr const auto& rows = tables::kEquationNames;
    static constexpr const auto& keys = tables::kEquationKeys;
};
template <>
struct Names<Specular> {
    static constexpr const auto& rows = tables::kSpecularNames;
    static constexpr const auto& keys = tables::kSpecularKeys;
};
template <>
struct Names<OutputMode> {
    static constexpr const auto& rows = tables::kOutputModeNames;
    static constexpr const auto& keys = tables::kOutputModeKeys;
};
template <>
struct Names<CalibrationStatus> {
    static constexpr const auto& rows = tables::kCalibrationStatusNames;
};
template <>
struct Names<Area> {
    static constexpr NameRow<Area> rows[] = {{Area::area_0, "area 0"}, {Area::area_1, "area 1"},
                                             {Area::area_2, "area 2"}, {Area::area_3, "area 3"},
                                             {Area::area_4, "area 4"}, {Area::automatic, "automatic"}};
};
template <>
struct Names<Mode> {
    static constexpr NameRow<Mode> rows[] = {{Mode::color_and_gloss, "colour and gloss"},
                                             {Mode::color, "colour"},
                                             {Mode::gloss, "gloss"},
                                             {Mode::alternate_color, "alternate colour"}};
};
template <>
struct Names<Uv> {
    static constexpr NameRow<Uv> rows[] = {
        {Uv::full, "UV 100%"},
        {Uv::cut, "UV cut"},
        {Uv::full_and_cut, "UV 100% and cut"},
        {Uv::full_and_cut_index_2, "UV 100% and cut, index 2"},
        {Uv::adjusted, "UV adjusted"},
        {Uv::adjusted_index_1, "UV adjusted, index 1"},
        {Uv::adjusted_index_2, "UV adjusted, index 2"},
        {Uv::adjusted_index_3, "UV adjusted, index 3"},
        {Uv::full_and_cut_index_1, "UV 100% and cut, index 1"},
        {Uv::full_and_cut_index_3, "UV 100% and cut, index 3"},
    };
};
template <>
struct Names<UvFilter> {
    static constexpr NameRow<UvFilter> rows[] = {{UvFilter::none, "none"}};
};
template <>
struct Names<DataType> {
    static constexpr NameRow<DataType> rows[] = {
        {DataType::gloss, "gloss"},
        {DataType::sci, "SCI"},
        {DataType::sce, "SCE"},
        {DataType::alternate_sci, "alternate SCI"},
        {DataType::alternate_sce, "alternate SCE"},
        {DataType::uv_full, "UV 100%"},
        {DataType::uv_cut, "UV cut"},
        {DataType::uv_full_sci, "UV 100% SCI"},
        {DataType::uv_full_sce, "UV 100% SCE"},
        {DataType::uv_cut_sci, "UV cut SCI"},
        {DataType::uv_cut_sce, "UV cut SCE"},
        {DataType::uv_adjusted_sci, "UV adjusted SCI"},
        {DataType::uv_adjusted_sce, "UV adjusted SCE"},
        {DataType::measurement_type_1, "measurement type 1"},
    };
};
template <>
struct Names<WarningBit> {
    static constexpr const auto& rows = tables::kWarningBitNames;
};
template <>
struct Names<ToleranceItem> {
    static constexpr NameRow<ToleranceItem> rows[] = {
        {ToleranceItem::dl, "dL*"},
        {ToleranceItem::da, "da*"},
        {ToleranceItem::db, "db*"},
        {ToleranceItem::dc, "dC*"},
        {ToleranceItem::dh, "dH*"},
        {ToleranceItem::hunter_dl, "Hunter dL"},
        {ToleranceItem::hunter_da, "Hunter da"},
        {ToleranceItem::hunter_db, "Hunter db"},
        {ToleranceItem::dx, "dX"},
        {ToleranceItem::dy, "dY"},
        {ToleranceItem::dz, "dZ"},
        {ToleranceItem::dx_chromaticity, "dx chromaticity"},
        {ToleranceItem::dy_chromaticity, "dy chromaticity"},
        {ToleranceItem::wi_e, "WIE"},
        {ToleranceItem::wi_c, "WIC"},
        {ToleranceItem::tint, "Tint"},
        {ToleranceItem::yi_e, "YIE"},
        {ToleranceItem::yi_d, "YID"},
        {ToleranceItem::iso_brightness, "ISO brightness"},
        {ToleranceItem::gloss, "gloss"},
        {ToleranceItem::mi, "MI"},
        {ToleranceItem::de_ab, "dE*ab"},
        {ToleranceItem::de_cmc, "dE CMC"},
        {ToleranceItem::de94, "dE*94"},
        {ToleranceItem::de00, "dE00"},
        {ToleranceItem::hunter_de, "Hunter dE"},
        {ToleranceItem::ep, "EP"},
        {ToleranceItem::ec, "EC"},
        {ToleranceItem::ff, "FF"},
        {ToleranceItem::de99o, "dE DIN99o"},
        {ToleranceItem::ec_audi, "EC_AUDI"},
        {ToleranceItem::ecm_audi, "ECM_AUDI"},
        {ToleranceItem::ecmax_audi, "ECMAX_AUDI"},
        {ToleranceItem::ep_audi, "EP_AUDI"},
        {ToleranceItem::epm_audi, "EPM_AUDI"},
        {ToleranceItem::epmax_audi, "EPMAX_AUDI"},
        {ToleranceItem::strength_xyz, "strength XYZ"},
        {ToleranceItem::strength_x, "strength X"},
        {ToleranceItem::strength_y, "strength Y"},
        {ToleranceItem::strength_z, "strength Z"},
        {ToleranceItem::opacity, "opacity"},
        {ToleranceItem::grey_scale, "grey scale"},
        {ToleranceItem::wi_ganz, "WIG"},
        {ToleranceItem::tint_ganz, "TintG"},
        {ToleranceItem::kse, "KSE"},
        {ToleranceItem::ksmax, "KSMAX"},
        {ToleranceItem::ksapp, "KSApp"},
        {ToleranceItem::stain_test, "stain test"},
        {ToleranceItem::fmc2, "FMC2"},
        {ToleranceItem::dl_fmc2, "dL FMC2"},
        {ToleranceItem::dcrg_fmc2, "dCrg FMC2"},
        {ToleranceItem::dcyb_fmc2, "dCyb FMC2"},
        {ToleranceItem::gu8, "8GU"},
        {ToleranceItem::blackness, "blackness"},
        {ToleranceItem::jetness, "jetness"},
        {ToleranceItem::hue_dependent_blackness, "hue-dependent blackness"},
        {ToleranceItem::de94_special, "dE*94 special"},
    };
};
template <>
struct Names<errc> {
    static constexpr NameRow<errc> rows[] = {
#define VELTO_HPP_NAME_ROW(name, enumerator, message) {errc::enumerator, "VELTO_RET_" #name},
        VELTO_HPP_RETURN_CODES(VELTO_HPP_NAME_ROW)
#undef VELTO_HPP_NAME_ROW
    };
};

template <class E, class = void>
struct HasKeys : std::false_type {};
template <class E>
struct HasKeys<E, std::void_t<decltype(Names<E>::keys)>> : std::true_type {};
// Whether E's names come from VeltoSDK.h (matched as same_name() matches)
// or are this interface's own (matched whole, in any case).
template <class E>
struct FromHeader
    : std::is_same<std::remove_cv_t<std::remove_reference_t<decltype(Names<E>::rows[0])>>, tables::Name> {};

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

}  // namespace detail

template <class E, class = decltype(detail::Names<E>::rows)>
[[nodiscard]] std::string_view to_string(E value) noexcept {
    for (const auto& row : detail::Names<E>::rows)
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
            if (detail::same_name(text, row.key)) return static_cast<E>(row.value);
    } else if constexpr (detail::FromHeader<E>::value) {
        for (const auto& row : detail::Names<E>::rows)
            if (detail::same_name(text, row.name)) return static_cast<E>(row.value);
    } else {
        for (const auto& row : detail::Names<E>::rows)
            if (detail::same_text(row.name, text)) return row.value;
    }
    return std::nullopt;
}

namespace detail {

// Each calibration's C function.
struct CalibrationCall {
    Calibration calibration;
    const char* name;
    int (*function)(std::int32_t);
};
inline constexpr CalibrationCall kCalibrationCalls[] = {
    {Calibration::zero, "VeltoSDK_PerformZeroCalibration", VeltoSDK_PerformZeroCalibration},
    {Calibration::white, "VeltoSDK_PerformWhiteCalibration", VeltoSDK_PerformWhiteCalibration},
    {Calibration::gloss, "VeltoSDK_PerformGlossCalibration", VeltoSDK_PerformGlossCalibration},
    {Calibration::user, "VeltoSDK_PerformUserCalibration", VeltoSDK_PerformUserCalibration},
};
inline std::optional<Calibration> calibration_of(const char* function) noexcept {
    if (function == nullptr) return std::nullopt;
    for (const CalibrationCall& c : kCalibrationCalls)
        if (std::strcmp(c.name, function) == 0) return c.calibration;
    return std::nullopt;
}
// The row of a calibration status: its words and the calibrations it asks for.
inline const tables::CalibrationState* calibration_state(CalibrationStatus status) noexcept {
    for (const tables::CalibrationState& s : tables::kCalibrationStates)
        if (s.status == static_cast<std::int32_t>(status)) return &s;
    return nullptr;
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
// the Python layer words it.
inline std::string not_calibrated_detail(CalibrationStatus status) {
    const tables::CalibrationState* state = detail::calibration_state(status);
    const auto code = std::to_string(static_cast<std::int32_t>(status));
    if (state == nullptr) return "calibration status " + code + ": call calibrate()";
    std::string calls;
    for (const char* call : state->calls)
        if (call != nullptr) calls += (calls.empty() ? "" : ", ") + std::string(call);
    return std::string(state->words) + " (calibration status " + code + "): call calibrate()" +
           (calls.empty() ? std::string() : " (it runs " + calls + ")");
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

// ---------------------------------------------------------------- values

// A wavelength grid in nm: start, end and step (the instruments' step is
// 10). Range{} (step 0), the grid of no instrument, is empty: count() 0.
struct Range {
    int start = 0;
    int end = 0;
    int step = 0;
    // The number of wavelengths, 0 for an empty grid (step 0, or end
    // below start).
    [[nodiscard]] int count() const noexcept { return step > 0 && end >= start ? (end - start) / step + 1 : 0; }
    friend bool operator==(const Range& a, const Range& b) noexcept {
        return a.start == b.start && a.end == b.end && a.step == b.step;
    }
    friend bool operator!=(const Range& a, const Range& b) noexcept { return !(a == b); }
};

struct Version {
    int major = 0;
    int minor = 0;
    int free = 0;
};

// The identity of a connected instrument (VeltoSDK_GetInstrumentInfo).
struct Info {
    std::string product;  // the instrument's name ("Halvo")
    std::int32_t serial_number = 0;
    Version firmware;
    std::optional<int> protocol_version;  // known for a simulated instrument (the model's version)
    Range wavelengths;                    // first and last wavelength, step; wavelengths.count() values
};

// Three colour values in the order of their space: L*, a*, b*; L*, C*, h;
// Hunter L, a, b; Y, x, y; X, Y, Z.
struct Color {
    ColorSpace space = ColorSpace::lab;
    std::array<double, 3> values{};
    [[nodiscard]] double operator[](std::size_t i) const { return values[i]; }
};

// The parametric factors of a colour-difference equation: CMC l, c (the
// third unused); dE*94 and dE00 kL, kC, kH; dE*94 on the geometric-mean
// chroma kL, kC, kH. Each a positive finite number.
using Factors = std::array<double, 3>;

// A colour difference, sample minus standard, as the equation gives it:
// the total always; lightness, chroma and hue terms for CMC, dE*94, dE00
// and dE*94 on the geometric-mean chroma; lightness, red-green and
// yellow-blue terms for FMC-2.
struct Difference {
    double total = 0.0;
    std::optional<double> lightness;
    std::optional<double> chroma;
    std::optional<double> hue;
    std::optional<double> red_green;
    std::optional<double> yellow_blue;
};

// An RGB picture: width x height pixels, row 0 at the top, three bytes
// (R, G, B) a pixel, rgb[(y * width + x) * 3].
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// Lowest and highest accepted number of a setting.
struct Bounds {
    int lowest = 0;
    int highest = 0;
};

// What the connected model offers, from its capability queries
// (VeltoSDK_GetCapabilityOf...); the camera from VeltoSDK_GetCameraId, which
// the camera models answer. An empty set or an empty optional: the model
// does not offer the setting.
struct Capabilities {
    std::set<Area> areas;
    std::set<Mode> modes;
    std::set<Specular> specular;
    std::set<Uv> uv;
    std::optional<Bounds> uv_filter;
    std::set<Observer> observers;             // of the display conditions
    std::set<Illuminant> illuminants;         // of the first display condition
    std::set<Illuminant> second_illuminants;  // of the second (none included)
    std::set<ColorSpace> color_spaces;        // of the instrument's display
    std::set<Equation> equations;             // of the instrument's display
    std::optional<Bounds> targets;            // stored-target numbers
    std::optional<Bounds> samples;            // stored-sample numbers
    std::set<ToleranceItem> tolerance_items;  // of the tolerance tables
    bool camera = false;                      // a finder camera (the images)
    // A mode with gloss is offered (the model measures gloss: data type 0).
    [[nodiscard]] bool gloss() const { return modes.count(Mode::color_and_gloss) != 0 || modes.count(Mode::gloss) != 0; }
};

// An observer and illuminant pair, as one display condition holds it.
struct ObserverAndIlluminant {
    Observer observer = Observer::ten_degree;
    Illuminant illuminant = Illuminant::d65;
};

namespace detail {

// The data types of a reading: 0 the gloss (a spectrum on Wexo), 1 to 17
// the spectra the model gives (VeltoSDK_ReadLatestDataSpec lists them).
inline constexpr int kDataTypes = VELTO_DATA_TYPES;
inline constexpr int kMaxValues = VELTO_SPECTRUM_VALUES;
inline constexpr int kEngineStart = VELTO_WAVELENGTH_MIN;
inline constexpr int kEngineEnd = VELTO_WAVELENGTH_MAX;
inline constexpr int kStep = VELTO_WAVELENGTH_STEP;

// A grid the host colour engine takes: 10-nm steps within 360 to 780 nm.
inline bool engine_range(const Range& r) noexcept {
    return r.step == kStep && r.start % kStep == 0 && r.end % kStep == 0 && r.start >= kEngineStart &&
           r.end <= kEngineEnd && r.start <= r.end;
}

// The names of every value of E that the host colour engine computes, for
// a refusal's text: "A, C, D50, ...".
template <class E>
std::string accepted_names() {
    std::string list;
    for (E value : all_of<E>()) {
        if constexpr (std::is_same_v<E, Illuminant>) {
            if (value == Illuminant::none) continue;
        }
        if (!list.empty()) list += ", ";
        list += to_string(value);
    }
    return list;
}

inline void check_condition(Observer observer, Illuminant illuminant) {
    const auto obs = static_cast<std::int32_t>(observer);
    if (to_string(observer).empty())
        throw std::invalid_argument("velto: observer code " + std::to_string(obs) + " is no observer; the observers: " +
                                    accepted_names<Observer>() + " degrees (the codes 0 and 1)");
    if (illuminant == Illuminant::none || to_string(illuminant).empty())
        throw std::invalid_argument("velto: illuminant " + std::to_string(static_cast<std::int32_t>(illuminant)) +
                                    " cannot be computed by the host colour engine; it computes " +
                                    accepted_names<Illuminant>());
}

inline void check_space(ColorSpace space) {
    if (to_string(space).empty())
        throw std::invalid_argument("velto: colour space " + std::to_string(static_cast<std::int32_t>(space)) +
                                    " cannot be computed by the host colour engine; it computes " +
                                    accepted_names<ColorSpace>());
}

// How many values an equation writes (the total alone, or the total and
// three terms), 0 for one the engine cannot compute.
inline int equation_terms(Equation equation) noexcept {
    for (const tables::EquationTerms& row : tables::kEquationTerms)
        if (row.equation == static_cast<std::int32_t>(equation)) return row.terms;
    return 0;
}

// Refuses values holding NaN or an infinity, naming the first by its index.
inline void check_finite(const std::vector<double>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!std::isfinite(values[i]))
            throw std::invalid_argument("velto: the spectrum's value " + std::to_string(i) + " (" +
                                        std::to_string(values[i]) + ") is not a finite number");
}

inline Color compute_color(const double* values, const Range& range, ColorSpace space, Observer observer,
                           Illuminant illuminant) {
    check_condition(observer, illuminant);
    check_space(space);
    Color color;
    color.space = space;
    VELTO_HPP_CALL(VeltoSDK_CalculateColor, static_cast<int>(observer), static_cast<int>(illuminant),
                   static_cast<int>(space), range.start, range.end, values, color.values.data());
    return color;
}

inline void check_spectrum(std::size_t size, const Range& range) {
    if (!engine_range(range))
        throw std::invalid_argument("velto: range " + std::to_string(range.start) + " to " + std::to_string(range.end) +
                                    " nm in steps of " + std::to_string(range.step) +
                                    " is not a 10-nm grid within 360 to 780 nm");
    if (size != static_cast<std::size_t>(range.count()))
        throw std::invalid_argument("velto: a spectrum of " + std::to_string(size) + " values for a range of " +
                                    std::to_string(range.count()));
}

// What the read of one data type gave (the rule of every such read:
// VeltoSDK_GetLatestDataSpec, VeltoSDK_GetTargetData, ...): held; lacked by
// the reading (45); lacked by the model or the target's header (25). Any
// other refusal throws.
enum class TypeRead { held, not_in_reading, not_in_model };
inline TypeRead type_read(int ret, const char* function) {
    if (ret == VELTO_RET_NO_DATA) return TypeRead::not_in_reading;
    if (ret == VELTO_RET_BAD_PARAM) return TypeRead::not_in_model;
    check(ret, function);
    return TypeRead::held;
}

// Copies a text into a fixed C field of `size` bytes, NUL included.
inline void copy_text(std::string_view text, char* field, std::size_t size, const char* what) {
    if (text.size() >= size || text.find('\0') != std::string_view::npos)
        throw std::invalid_argument(std::string("velto: ") + what + " \"" + std::string(text) + "\" is longer than " +
                                    std::to_string(size - 1) + " characters or holds a NUL");
    std::memcpy(field, text.data(), text.size());
    std::memset(field + text.size(), 0, size - text.size());
}

// A C text field that need not end in a NUL.
inline std::string field_text(const char* field, std::size_t size) {
    const void* end = std::memchr(field, '\0', size);
    return std::string(field, end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : size);
}

}  // namespace detail

// --------------------------------------------------------- measurements

// One reading: its wavelength grid, the spectrum of each data type it
// holds (reflectance in percent, range().count() values), and the gloss
// value when it has one. A value: copy it, keep it, compute its colours
// on any thread.
class Measurement {
public:
    // A reading made from one spectrum (data type 1) and its grid, for
    // colours and differences without an instrument. The grid must be 10-nm
    // steps within 360 to 780 nm, and the spectrum hold range.count()
    // finite values (else std::invalid_argument, naming the first value
    // that is not finite by its index).
    Measurement(std::vector<double> spectrum, Range range) : range_(range) {
        detail::check_spectrum(spectrum.size(), range);
        detail::check_finite(spectrum);
        spectra_[1] = std::move(spectrum);
    }

    [[nodiscard]] Range range() const noexcept { return range_; }
    // The wavelengths of the values, in nm.
    [[nodiscard]] std::vector<int> wavelengths() const {
        std::vector<int> nm(static_cast<std::size_t>(range_.count()));
        for (std::size_t i = 0; i < nm.size(); ++i) nm[i] = range_.start + static_cast<int>(i) * range_.step;
        return nm;
    }

    // True when the reading holds a spectrum of that data type.
    [[nodiscard]] bool has(DataType type) const noexcept {
        const auto t = static_cast<std::size_t>(type);
        return t < spectra_.size() && !spectra_[t].empty();
    }
    // The data types of the spectra held, ascending.
    [[nodiscard]] std::vector<DataType> types() const {
        std::vector<DataType> held;
        for (std::size_t t = 0; t < spectra_.size(); ++t)
            if (!spectra_[t].empty()) held.push_back(static_cast<DataType>(t));
        return held;
    }
    // The spectrum of a data type (DataType::sci the first spectrum; see
    // DataType for each model's). A type the reading does not hold:
    // Error(errc::no_data). (Of a temporary reading, as in
    // instrument.measure().spectrum(), the spectrum is moved out.)
    [[nodiscard]] const std::vector<double>& spectrum(DataType type = DataType::sci) const& {
        return spectra_[held(type)];
    }
    [[nodiscard]] std::vector<double> spectrum(DataType type = DataType::sci) && {
        return std::move(spectra_[held(type)]);
    }
    // The gloss value, on the models that measure gloss in a mode with gloss.
    [[nodiscard]] std::optional<double> gloss() const noexcept { return gloss_; }

    // True when a call that made the reading returned 1, success with an
    // instrument warning pending (Halvo and Wexo report it from the
    // measurement's start and poll, every model from the reads).
    [[nodiscard]] bool has_warning() const noexcept { return warned_; }
    // The warning bits read right after each such call, ORed; 0 without a
    // warning (and for a warning the instrument gave without a bit).
    [[nodiscard]] std::uint32_t warning() const noexcept { return warning_; }
    // Those bits, each by name (to_string(WarningBit)), lowest first.
    [[nodiscard]] std::vector<WarningBit> warnings() const { return warnings_of(warning_); }

    // The colour of a spectrum (by default the first, DataType::sci),
    // computed on the host over the reading's grid. A type the reading does
    // not hold: Error(errc::no_data); a condition the host engine cannot
    // compute: std::invalid_argument.
    [[nodiscard]] Color color(ColorSpace space, Observer observer, Illuminant illuminant,
                              DataType type = DataType::sci) const {
        return detail::compute_color(spectrum(type).data(), range_, space, observer, illuminant);
    }

private:
    friend class Instrument;
    explicit Measurement(Range range) noexcept : range_(range) {}
    std::size_t held(DataType type) const {
        if (!has(type)) detail::fail(VELTO_RET_NO_DATA, "velto::Measurement::spectrum");
        return static_cast<std::size_t>(type);
    }
    // Keeps one data type of a C read (39 values): the gloss in element 0,
    // or the grid's count of spectral values.
    void store(int type, const double* values, bool type0_is_spectrum) {
        if (type == 0 && !type0_is_spectrum) {
            gloss_ = values[0];
            return;
        }
        const int count = std::min(range_.count(), detail::kMaxValues);
        spectra_[static_cast<std::size_t>(type)].assign(values, values + count);
    }

    Range range_;
    std::array<std::vector<double>, detail::kDataTypes> spectra_;
    std::optional<double> gloss_;
    bool warned_ = false;
    std::uint32_t warning_ = 0;
};

// The colour of a spectrum on a grid (10-nm steps within 360 to 780 nm);
// std::invalid_argument names the first value that is not finite.
[[nodiscard]] inline Color color(const std::vector<double>& spectrum, const Range& range, ColorSpace space,
                                 Observer observer, Illuminant illuminant) {
    detail::check_spectrum(spectrum.size(), range);
    detail::check_finite(spectrum);
    return detail::compute_color(spectrum.data(), range, space, observer, illuminant);
}

// The colour difference of a sample against a standard (sample minus
// standard) from their spectra of one data type (by default the first,
// DataType::sci), on the part of the grid the two share
// (std::invalid_argument when they share none, or for a condition or
// equation the host engine cannot compute; Error(errc::no_data) when
// either lacks the type). A Measurement holds finite values only: its
// constructor refuses any other, naming the first by its index, and the
// library refuses a reading that holds one.
[[nodiscard]] inline Difference color_difference(const Measurement& sample, const Measurement& standard,
                                                 Equation equation, Observer observer, Illuminant illuminant,
                                                 DataType type,
                                                 const std::optional<Factors>& factors = std::nullopt) {
    detail::check_condition(observer, illuminant);
    const int terms = detail::equation_terms(equation);
    if (terms == 0)
        throw std::invalid_argument("velto: equation " + std::to_string(static_cast<int>(equation)) +
                                    " cannot be computed by the host colour engine; it computes " +
                                    detail::accepted_names<Equation>());
    const Range s = sample.range();
    const Range t = standard.range();
    const int start = std::max(s.start, t.start);
    const int end = std::min(s.end, t.end);
    if (start > end)
        throw std::invalid_argument("velto: the sample (" + std::to_string(s.start) + " to " + std::to_string(s.end) +
                                    " nm) and the standard (" + std::to_string(t.start) + " to " +
                                    std::to_string(t.end) + " nm) share no wavelength");
    const double* sampleValues = sample.spectrum(type).data() + (start - s.start) / 10;
    const double* standardValues = standard.spectrum(type).data() + (start - t.start) / 10;
    double out[4] = {};
    VELTO_HPP_CALL(VeltoSDK_CalculateEquation, static_cast<int>(observer), static_cast<int>(illuminant),
                   static_cast<int>(equation), start, end, standardValues, sampleValues,
                   factors ? factors->data() : nullptr, out);
    Difference d;
    d.total = out[0];
    if (equation == Equation::fmc2) {
        d.lightness = out[1];
        d.red_green = out[2];
        d.yellow_blue = out[3];
    } else if (terms == 4) {
        d.lightness = out[1];
        d.chroma = out[2];
        d.hue = out[3];
    }
    return d;
}

// The colour difference of the first spectra (DataType::sci), as above.
[[nodiscard]] inline Difference color_difference(const Measurement& sample, const Measurement& standard,
                                                 Equation equation, Observer observer, Illuminant illuminant,
                                                 const std::optional<Factors>& factors = std::nullopt) {
    return color_difference(sample, standard, equation, observer, illuminant, DataType::sci, factors);
}

// ---------------------------------------------- colour over blocks of spectra
// Many spectra held one after another (a contiguous block of rows spectra
// of range.count() values each) in one call of the C array functions: the
// colours, or the differences of row-by-row pairs, as a std::vector with
// one result a row, each the result of the one-spectrum functions above.
// A row that fails (no data, a value that is not finite, a colour that
// cannot be computed) throws Error(errc::error) naming the array function,
// unless `status` is given: it then receives 0 or 200 a row, and a failed
// row's values are FLT_MAX. A range, code or block size this interface sees
// is wrong throws std::invalid_argument; factors the C function refuses,
// Error(errc::bad_param).

namespace detail {

// A grid the host engine takes (the one-spectrum check, on a spectrum of
// the grid's own count).
inline void check_range(const Range& range) { check_spectrum(static_cast<std::size_t>(range.count()), range); }

inline std::int32_t row_count(std::size_t rows) {
    if (rows > 0x7FFFFFFFu)
        throw std::invalid_argument("velto: " + std::to_string(rows) + " spectra in one block: at most " +
                                    std::to_string(0x7FFFFFFF));
    return static_cast<std::int32_t>(rows);
}

// The spectra in a block of `values` values on the grid.
inline std::int32_t block_rows(std::size_t values, const Range& range) {
    check_range(range);
    const auto count = static_cast<std::size_t>(range.count());
    if (values % count != 0)
        throw std::invalid_argument("velto: a block of " + std::to_string(values) +
                                    " values is no whole number of spectra of " + std::to_string(count));
    return row_count(values / count);
}

// Row outcomes: into the caller's vector, or (none given) thrown for the
// first failed row.
inline std::int32_t* status_of(std::vector<std::int32_t>* status, std::vector<std::int32_t>& own, std::int32_t rows) {
    std::vector<std::int32_t>& s = status != nullptr ? *status : own;
    s.assign(static_cast<std::size_t>(rows), 0);
    return s.data();
}

inline void check_rows(int ret, const char* function, bool rowsReported) {
    if (ret == VELTO_RET_ERROR && rowsReported) return;
    check(ret, function);
}

inline std::vector<Color> block_color(const double* spectra, std::int32_t rows, const Range& range, ColorSpace space,
                                      Observer observer, Illuminant illuminant, std::vector<std::int32_t>* status) {
    check_condition(observer, illuminant);
    check_space(space);
    std::vector<double> out(3 * static_cast<std::size_t>(rows));
    std::vector<std::int32_t> own;
    const int ret = VeltoSDK_CalculateColorArray(static_cast<int>(observer), static_cast<int>(illuminant),
                                                 static_cast<int>(space), range.start, range.end, rows, spectra,
                                                 range.count(), out.data(), status_of(status, own, rows));
    check_rows(ret, "VeltoSDK_CalculateColorArray", status != nullptr);
    std::vector<Color> colors(static_cast<std::size_t>(rows));
    for (std::size_t i = 0; i < colors.size(); ++i) {
        colors[i].space = space;
        std::copy_n(out.data() + 3 * i, 3, colors[i].values.data());
    }
    return colors;
}

// The difference record of one row of an equation's values.
inline Difference difference_of(Equation equation, int terms, const double* v) {
    Difference d;
    d.total = v[0];
    if (equation == Equation::fmc2) {
        d.lightness = v[1];
        d.red_green = v[2];
        d.yellow_blue = v[3];
    } else if (terms == 4) {
        d.lightness = v[1];
        d.chroma = v[2];
        d.hue = v[3];
    }
    return d;
}

// rows pairs; a standard stride of 0 compares every sample with one standard.
inline std::vector<Difference> block_difference(const double* samples, const double* standards,
                                                std::int32_t standardStride, std::int32_t rows, const Range& range,
                                                Equation equation, Observer observer, Illuminant illuminant,
                                                const std::optional<Factors>& factors,
                                                std::vector<std::int32_t>* status) {
    check_condition(observer, illuminant);
    const int terms = equation_terms(equation);
    if (terms == 0)
        throw std::invalid_argument("velto: equation " + std::to_string(static_cast<int>(equation)) +
                                    " cannot be computed by the host colour engine");
    std::vector<double> out(static_cast<std::size_t>(terms) * static_cast<std::size_t>(rows));
    std::vector<std::int32_t> own;
    const int ret = VeltoSDK_CalculateEquationArray(
        static_cast<int>(observer), static_cast<int>(illuminant), static_cast<int>(equation), range.start, range.end,
        rows, standards, standardStride, samples, range.count(), factors ? factors->data() : nullptr, out.data(),
        status_of(status, own, rows));
    check_rows(ret, "VeltoSDK_CalculateEquationArray", status != nullptr);
    std::vector<Difference> differences;
    differences.reserve(static_cast<std::size_t>(rows));
    for (std::size_t i = 0; i < static_cast<std::size_t>(rows); ++i)
        differences.push_back(difference_of(equation, terms, out.data() + static_cast<std::size_t>(terms) * i));
    return differences;
}

}  // namespace detail

// The colours of `rows` spectra at `spectra`, one after another.
inline std::vector<Color> color(const double* spectra, std::size_t rows, const Range& range, ColorSpace space,
                                Observer observer, Illuminant illuminant,
                                std::vector<std::int32_t>* status = nullptr) {
    detail::check_range(range);
    return detail::block_color(spectra, detail::row_count(rows), range, space, observer, illuminant, status);
}

// The colours of a block of spectra of N values each (N == range.count()).
template <std::size_t N>
std::vector<Color> color(const std::vector<std::array<double, N>>& spectra, const Range& range, ColorSpace space,
                         Observer observer, Illuminant illuminant, std::vector<std::int32_t>* status = nullptr) {
    const std::int32_t n = detail::block_rows(N * spectra.size(), range);
    if (static_cast<std::size_t>(range.count()) != N)
        throw std::invalid_argument("velto: spectra of " + std::to_string(N) + " values for a range of " +
                                    std::to_string(range.count()));
    return detail::block_color(spectra.empty() ? nullptr : spectra.front().data(), n, range, space, observer,
                               illuminant, status);
}

// The differences of `rows` samples against `rows` standards, row by row
// (sample minus standard).
inline std::vector<Difference> color_difference(const double* samples, const double* standards, std::size_t rows,
                                                const Range& range, Equation equation, Observer observer,
                                                Illuminant illuminant,
                                                const std::optional<Factors>& factors = std::nullopt,
                                                std::vector<std::int32_t>* status = nullptr) {
    detail::check_range(range);
    return detail::block_difference(samples, standards, range.count(), detail::row_count(rows), range, equation, observer, illuminant,
                                    factors, status);
}

// The differences of a block of samples against a block of as many
// standards, row by row, or against one standard (a block of one).
template <std::size_t N>
std::vector<Difference> color_difference(const std::vector<std::array<double, N>>& samples,
                                         const std::vector<std::array<double, N>>& standards, const Range& range,
                                         Equation equation, Observer observer, Illuminant illuminant,
                                         const std::optional<Factors>& factors = std::nullopt,
                                         std::vector<std::int32_t>* status = nullptr) {
    const std::int32_t n = detail::block_rows(N * samples.size(), range);
    if (static_cast<std::size_t>(range.count()) != N)
        throw std::invalid_argument("velto: spectra of " + std::to_string(N) + " values for a range of " +
                                    std::to_string(range.count()));
    if (standards.size() != samples.size() && standards.size() != 1)
        throw std::invalid_argument("velto: " + std::to_string(samples.size()) + " samples against " +
                                    std::to_string(standards.size()) + " standards");
    if (samples.empty()) return {};
    return detail::block_difference(samples.front().data(), standards.front().data(),
                                    standards.size() == 1 ? 0 : range.count(), n, range, equation, observer,
                                    illuminant, factors, status);
}

#if __cplusplus >= 202002L
// The colours of a block of spectra in a span (a whole number of spectra).
inline std::vector<Color> color(std::span<const double> spectra, const Range& range, ColorSpace space,
                                Observer observer, Illuminant illuminant,
                                std::vector<std::int32_t>* status = nullptr) {
    const std::int32_t n = detail::block_rows(spectra.size(), range);
    return detail::block_color(spectra.data(), n, range, space, observer, illuminant, status);
}

// The differences of the samples in a span against as many standards in
// another, row by row, or against one standard.
inline std::vector<Difference> color_difference(std::span<const double> samples, std::span<const double> standards,
                                                const Range& range, Equation equation, Observer observer,
                                                Illuminant illuminant,
                                                const std::optional<Factors>& factors = std::nullopt,
                                                std::vector<std::int32_t>* status = nullptr) {
    const std::int32_t n = detail::block_rows(samples.size(), range);
    const std::int32_t m = detail::block_rows(standards.size(), range);
    if (m != n && m != 1)
        throw std::invalid_argument("velto: " + std::to_string(n) + " samples against " + std::to_string(m) +
                                    " standards");
    return detail::block_difference(samples.data(), standards.data(), m == 1 ? 0 : range.count(), n, range,
                                    equation, observer, illuminant, factors, status);
}
#endif

// ---------------------------------------------------------------- targets

// A colour value a colour target stores for one of its two observer and
// illuminant conditions.
struct TargetColor {
    DataType type = DataType::sci;  // sci, or sce
    int condition = 0;              // 0 the first, 1 the second condition
    Observer observer = Observer::ten_degree;
    Illuminant illuminant = Illuminant::d65;
    Color color;
};

// A stored target: its name, and either its spectra (a spectral target) or
// its colour values (a colour target).
struct Target {
    int number = 0;
    std::string name;
    std::optional<Measurement> measurement;  // a spectral target's data
    std::vector<TargetColor> colors;         // a colour target's values
};

// One item of a tolerance table: a limit is in force when it has a value,
// an integer in the instrument's own unit for the item (the library scales
// nothing). A signed item takes -2000 to 2000, a colour difference 0 to
// 2000 (on Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik an upper limit only,
// but for fmc2); with both limits lower lies below upper.
struct Tolerance {
    ToleranceItem item = ToleranceItem::de00;
    // The table: 0 on Halvo; 0 or 1 on Nerro, Lodrix, Jekra, Dorvo, Brask
    // and Tavik (one table each); on Wexo the data type of an angle's
    // spectrum (multi_angle(), 0 to 17; Wexo 1: 12 to 17).
    int table = 0;
    int condition = 0;  // 0 the first, 1 the second observer and illuminant condition
    std::optional<int> lower;
    std::optional<int> upper;
    friend bool operator==(const Tolerance& a, const Tolerance& b) noexcept {
        return a.item == b.item && a.table == b.table && a.condition == b.condition && a.lower == b.lower &&
               a.upper == b.upper;
    }
    friend bool operator!=(const Tolerance& a, const Tolerance& b) noexcept { return !(a == b); }
};

// A stored sample: its name, the target it relates to (0 none), when it
// was measured, and its spectra (and gloss).
struct Sample {
    int number = 0;
    std::string name;
    int target = 0;
    std::array<int, 6> date{};  // year, month, day, hour, minute, second
    Measurement measurement;
};

// The finder-centre offset: the window of the camera frame that the finder
// image shows, moved x camera pixels to the right and y down.
struct Offset {
    int x = 0;
    int y = 0;
    friend bool operator==(const Offset& a, const Offset& b) noexcept { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const Offset& a, const Offset& b) noexcept { return !(a == b); }
};

// ---------------------------------------------------------------- library

// The library's version. Throws the Error of VeltoSDK_GetSDKVersion.
[[nodiscard]] inline Version version() {
    VeltoVersion v{};
    VELTO_HPP_CALL(VeltoSDK_GetSDKVersion, &v);
    return {v.major, v.minor, v.free};
}

// A product of the simulator: its name, its newest protocol version (0: one
// class serves every version) and the product whose classes serve it when
// they are another's (a simulated Sultor reports the product Rilko).
using SimulatedProduct = tables::SimulatedProduct;
inline constexpr const auto& kSimulatedProducts = tables::kSimulatedProducts;

// The port names of every simulated model: "<product>_<version>" for each
// protocol version with a class of its own, the product alone where one
// class serves every version ("Brask").
[[nodiscard]] inline std::vector<std::string> simulated_models() {
    std::vector<std::string> names;
    for (const SimulatedProduct& p : kSimulatedProducts) {
        if (p.newest == 0) names.emplace_back(p.product);
        for (int v = 1; v <= p.newest; ++v) names.push_back(std::string(p.product) + "_" + std::to_string(v));
    }
    return names;
}

// What a name connects when simulated, as the library reads it: the product
// before the first "_" (in its case), the protocol version from the digits
// right after it (none: 0), and the model whose class serves that version
// (the newest where the product has no class of that version: "Halvo_9"
// and "Halvo_l" connect a Halvo 4).
struct SimulatedName {
    std::string product;  // "Halvo"
    int version = 0;      // as the library reads it: "Halvo_l" 0, "Halvo_9" 9
    std::string model;    // the simulated model it connects: "Halvo_4"
    // False when the library reads the name as another model ("Halvo_9",
    // "Halvo_l", "Halvo"), which a client says to its user.
    bool exact = false;
};
inline std::optional<SimulatedName> simulated_name(std::string_view name) {
    const std::size_t sep = name.find('_');
    const std::string_view product = name.substr(0, sep);
    int version = 0;
    if (sep != std::string_view::npos)
        for (std::size_t i = sep + 1; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
            version = (version * 10 + (name[i] - '0')) & 0xFFFF;
    for (const SimulatedProduct& p : kSimulatedProducts) {
        if (product != p.product) continue;
        SimulatedName n;
        n.product = p.product;
        n.version = version;
        n.model = p.newest == 0 ? n.product
                                : n.product + "_" + std::to_string(version >= 1 && version <= p.newest ? version : p.newest);
        // The name says what it connects: the product alone or with a
        // version of its own class ("Halvo_2"), where one class serves
        // every version the product with any version ("Brask_1").
        const std::string_view tail = sep == std::string_view::npos ? std::string_view() : name.substr(sep + 1);
        const bool plain = sep != std::string_view::npos && tail == std::to_string(version);
        n.exact = p.newest == 0 ? sep == std::string_view::npos || plain : plain && version >= 1 && version <= p.newest;
        return n;
    }
    return std::nullopt;
}

// The mutex behind the process-wide offline switch: velto::simulate() and
// velto::connect() hold it from their VeltoSDK_SetOfflineMode to the end of
// their VeltoSDK_Connect. A program that calls these C functions itself
// holds it the same way.
inline std::mutex& offline_mode_mutex() {
    static std::mutex mutex;
    return mutex;
}

namespace detail {

// The simulated models, one line of text: "Halvo_1 Halvo_2 ...".
inline std::string simulated_model_list() {
    std::string list;
    for (const std::string& model : simulated_models()) list += (list.empty() ? "" : " ") + model;
    return list;
}

// The device a serial port name opens, as the library maps it: the one
// VeltoSDK_COM<n> names, else (on POSIX) /dev/ttyS<n-1>.
inline std::string serial_device(std::string_view port) {
#if defined(_WIN32)
    return "\\\\.\\" + std::string(port);
#else
    const char* mapped = std::getenv(("VeltoSDK_" + std::string(port)).c_str());
    if (mapped != nullptr && mapped[0] != '\0') return mapped;
    int n = 0;
    for (char d : port.substr(3)) {
        if (d < '0' || d > '9' || n > 100000) return "no device (a serial port is COM<n>, n from 1)";
        n = n * 10 + (d - '0');
    }
    return n >= 1 ? "/dev/ttyS" + std::to_string(n - 1) : "no device (a serial port is COM<n>, n from 1)";
#endif
}

// What a failed connect means, in words to act on: the port and the likely
// cause (a simulated model's name without offline mode, an unknown model, a
// port that does not open with the system's reason, no answer, every
// instrument number in use). `error` is errno right after the connect, the
// reason a serial port did not open.
inline std::string connect_failure(int ret, std::string_view port, bool offline, int error) {
    std::string name(1, '\'');
    name.append(port.data(), port.size()) += '\'';
    bool all_in_use = ret == VELTO_RET_CONNECTION_ERROR;
    for (int n = 0; n < VELTO_INSTRUMENTS && all_in_use; ++n) {
        int bits = 0;
        all_in_use = VeltoSDK_GetWarning(n, &bits) != VELTO_RET_CONNECTION_ERROR;
    }
    if (all_in_use)
        return "all " + std::to_string(VELTO_INSTRUMENTS) + " instrument numbers are in use, so " + name +
               " was not connected: disconnect one first (an Instrument holds its number until it is disconnected "
               "or closed)";
    if (offline) {
        // A model's name in another case, or its product alone in another case.
        std::string hint;
        for (const std::string& model : simulated_models()) {
            const std::string_view product = std::string_view(model).substr(0, model.find('_'));
            if (hint.empty() && (same_name(model, port) || same_name(product, port.substr(0, port.find('_')))))
                hint = "did you mean '" + model + "'? ";
        }
        return name + " is no simulated model (a model's name is matched in its case): " + hint +
               "the models: " + simulated_model_list();
    }
    const bool serial = port.substr(0, 3) == "COM";
    const bool network = port.substr(0, 2) == "IP";
    if (!serial && !network) {
        if (simulated_name(port))
            return name + " is a simulated model, not a port: simulate it (velto::simulate(\"" + std::string(port) +
                   "\"); in Python veltosdk.connect(\"" + std::string(port) +
                   "\", offline=True); with velto, the name as PORT)";
        return name + " is no port: a port is COM<n> (serial) or IP<address> (TCP), or simulate a model (" +
               simulated_model_list() + ")";
    }
    if (ret == VELTO_RET_NO_DEVICE)
        return name + " opened, but no instrument answered there: is it switched on and connected, and is it a Velto "
                      "instrument?";
    const std::string reason = error != 0 ? " (" + std::generic_category().message(error) + ")" : std::string();
    if (serial)
        return "serial port " + name + ": " + serial_device(port) + " did not open" + reason +
               ": check that the instrument is plugged in and that you may open the device (VeltoSDK_" +
               std::string(port) + " names another; on Debian the dialout group may open serial devices)";
    // (The library's errno of a socket is not the connect's own: none said.)
    return "no TCP connection to " + name +
           ": check the address and that the instrument is switched on and on the network";
}

// Which connection of an instrument number an Instrument owns: each connect
// counts the number's connections (under offline_mode_mutex()), so that an
// Instrument whose connection another connect replaced disconnects nothing.
inline std::uint64_t* connection_counts() {
    static std::uint64_t counts[8] = {};
    return counts;
}

// What an Instrument knows of its connection; shared with its Simulator
// views, which survive a move of the Instrument and see its end.
struct Connection {
    std::uint64_t count = 0;  // the number's connection count at the connect
    bool simulated = false;
    bool type0_is_spectrum = false;  // the multi-angle model: data type 0 is a spectrum
    Range range;
    std::optional<int> protocol_version;
    // A simulated instrument's data types that the readings since the last
    // change of a condition did not hold (each such read costs the library
    // an error path of microseconds against a cycle of a few): left out of
    // the next readings until a condition or the map changes.
    std::atomic<std::uint32_t> skipped{0};
    // The Instrument's calls in flight, and whether it has let go of its
    // number (disconnect(), release(), its end).
    std::atomic<int> calls{0};
    std::atomic<bool> closed{false};
};

// The error of a call of an Instrument that has let go of its number.
[[noreturn]] inline void fail_disconnected(const char* function) {
    throw Error(errc::connection_error, function,
                "the instrument was disconnected or closed (velto::Instrument::disconnect() or release()): connect "
                "it again");
}

// One call of an Instrument counted as in flight while it lives: it throws
// the disconnected error once the Instrument has let go of its number, and
// letting go waits until no call is in flight, so that no call of an
// Instrument reaches its number after a later connect may have taken it.
class CallScope {
public:
    // `function` names the C function the call is for.
    CallScope(Connection* connection, const char* function) : connection_(connection), function_(function) {
        if (connection_ == nullptr) return;
        connection_->calls.fetch_add(1);
        if (!connection_->closed.load()) return;
        connection_->calls.fetch_sub(1);
        connection_ = nullptr;
        fail_disconnected(function);
    }
    ~CallScope() {
        if (connection_ != nullptr) connection_->calls.fetch_sub(1);
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

    // A C function's code; its 100 after the Instrument let go of the
    // number is the disconnected error.
    int result(int ret, const char* function) const {
        if (ret == VELTO_RET_CONNECTION_ERROR && connection_ != nullptr && connection_->closed.load())
            fail_disconnected(function);
        return ret;
    }
    void check(int ret, const char* function) const { detail::check(result(ret, function), function); }
    // The same for the scope's own function.
    int result(int ret) const { return result(ret, function_); }

    // Marks the connection let go of and waits until its calls in flight
    // have ended; false when it was let go of already.
    static bool let_go(Connection& connection) noexcept {
        if (connection.closed.exchange(true)) return false;
        wait_for_calls(connection);
        return true;
    }
    static void wait_for_calls(const Connection& connection) noexcept {
        for (int spins = 0; connection.calls.load() != 0; ++spins) {
            if (spins < 64) std::this_thread::yield();
            else std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

private:
    Connection* connection_;
    const char* function_;
};

// What the calls of one reading said of warnings: whether one returned 1,
// and the bits read right after each that did (online the next exchange
// replaces them).
struct WarningNote {
    bool warned = false;
    std::uint32_t bits = 0;
    // Throws the Error of a code above 1, notes a 1.
    void add(int ret, const char* function, int number) {
        check(ret, function);
        if (ret != VELTO_RET_WARNING) return;
        warned = true;
        int word = 0;
        if (VeltoSDK_GetWarning(number, &word) == VELTO_RET_OK) bits |= static_cast<std::uint32_t>(word);
    }
};

}  // namespace detail

class Instrument;
Instrument connect(std::string_view port);
Instrument simulate(std::string_view model);

// The simulated instrument's state, a key/value map (the offline map):
// read and written whole or one entry at a time. A view of an Instrument
// made by velto::simulate(): once that Instrument has ended (destroyed,
// or assigned another), every member throws
// Error(errc::connection_error, "velto::Simulator"); after its
// disconnect() the C functions answer that code. A read of the map is a
// series of calls that share the instrument's enumeration: one thread at a
// time.
class Simulator {
public:
    // The whole map, in key order.
    [[nodiscard]] std::map<std::string, std::string> map() const {
        const std::shared_ptr<detail::Connection> held = live();
        std::map<std::string, std::string> entries;
        VELTO_HPP_CALL(VeltoSDK_BeginOfflineMap, number_);
        VeltoOfflineMapEntry entry;
        for (;;) {
            const int ret = velto_hpp_scope("VeltoSDK_GetOfflineMapEach")
                                .result(VeltoSDK_GetOfflineMapEach(number_, &entry));
            if (ret == VELTO_RET_NO_DATA) break;
            detail::check(ret, "VeltoSDK_GetOfflineMapEach");
            entries.emplace_hint(entries.end(), detail::field_text(entry.Key, sizeof entry.Key),
                                 detail::field_text(entry.Value, sizeof entry.Value));
        }
        return entries;
    }
    // Writes every entry of `entries` (keys and values of at most 199
    // characters, else std::invalid_argument before anything is written).
    void set_map(const std::map<std::string, std::string>& entries) {
        VeltoOfflineMapEntry entry;
        for (const auto& kv : entries) fill(entry, kv.first, kv.second);
        for (const auto& kv : entries) set(kv.first, kv.second);
    }
    // One entry: the value of a key, or nothing when the map lacks it.
    [[nodiscard]] std::optional<std::string> get(std::string_view key) const {
        const std::shared_ptr<detail::Connection> held = live();
        VELTO_HPP_CALL(VeltoSDK_BeginOfflineMap, number_);
        VeltoOfflineMapEntry entry;
        for (;;) {
            const int ret = velto_hpp_scope("VeltoSDK_GetOfflineMapEach")
                                .result(VeltoSDK_GetOfflineMapEach(number_, &entry));
            if (ret == VELTO_RET_NO_DATA) return std::nullopt;
            detail::check(ret, "VeltoSDK_GetOfflineMapEach");
            if (key == entry.Key) return detail::field_text(entry.Value, sizeof entry.Value);
        }
    }
    // Writes one entry (key and value of at most 199 characters, else
    // std::invalid_argument).
    void set(std::string_view key, std::string_view value) {
        const std::shared_ptr<detail::Connection> held = live();
        VeltoOfflineMapEntry entry;
        fill(entry, key, value);
        VELTO_HPP_CALL(VeltoSDK_SetOfflineMapEach, number_, &entry);
        held->skipped.store(0, std::memory_order_relaxed);
    }
    // The number of entries.
    [[nodiscard]] std::size_t size() const {
        const std::shared_ptr<detail::Connection> held = live();
        int count = 0;
        VELTO_HPP_CALL(VeltoSDK_GetOfflineMapCount, number_, &count);
        return static_cast<std::size_t>(count);
    }
    // Chooses the readings: varying or fixed curves, with or without a
    // small random factor on each.
    void set_output_mode(OutputMode mode, bool variation) {
        const std::shared_ptr<detail::Connection> held = live();
        VELTO_HPP_CALL(VeltoSDK_SetOfflineOutputMode, number_, static_cast<unsigned>(mode), variation ? 1u : 0u);
        held->skipped.store(0, std::memory_order_relaxed);
    }
    // Replaces the instrument's warning word (bits in the instrument's form;
    // Instrument::warning() reads them translated).
    void set_warning(std::uint32_t instrument_bits) {
        const std::shared_ptr<detail::Connection> held = live();
        VELTO_HPP_CALL(VeltoSDK_SetWarning, number_, static_cast<int>(instrument_bits));
    }
    // Makes the next command the simulator answers fail once with the
    // library's internal error code (e.g. -9974: the call returns 130).
    void fail_next(int internal_code) {
        const std::shared_ptr<detail::Connection> held = live();
        VELTO_HPP_CALL(VeltoSDK_SetErrorCode, number_, internal_code);
    }
    // The instrument's button, simulated: the simulator measures, and its
    // trigger-data flag ("COM_3_DataStatus") reads 1 until
    // Instrument::triggered_measurement() has read the reading. A model
    // whose flag is kept elsewhere throws Error(errc::not_supported).
    void press_trigger() {
        const std::shared_ptr<detail::Connection> held = live();
        VELTO_HPP_CALL(VeltoSDK_PerformMeasurement, number_);
        std::int32_t status = VELTO_MEASUREMENT_RUNNING;
        while (status != VELTO_MEASUREMENT_IDLE) VELTO_HPP_CALL(VeltoSDK_PollingMeasurement, number_, &status);
        set(kTriggerDataKey, "1");
        std::int32_t data = 0;
        VELTO_HPP_CALL(VeltoSDK_IsTriggerData, number_, &data);
        if (data != 1) {
            set(kTriggerDataKey, "0");
            detail::fail(VELTO_RET_NOT_SUPPORTED, "velto::Simulator::press_trigger");
        }
    }

private:
    friend class Instrument;
    static constexpr const char* kTriggerDataKey = "COM_3_DataStatus";
    Simulator(int number, const std::shared_ptr<detail::Connection>& connection) noexcept
        : number_(number), connection_(connection) {}
    // The connection while its Instrument lives, held for the call.
    std::shared_ptr<detail::Connection> live() const {
        std::shared_ptr<detail::Connection> held = connection_.lock();
        if (!held) detail::fail(VELTO_RET_CONNECTION_ERROR, "velto::Simulator");
        return held;
    }
    // The calls of VELTO_HPP_CALL counted for the Instrument (each member
    // holds the connection alive meanwhile).
    detail::CallScope velto_hpp_scope(const char* function) const { return detail::CallScope(live().get(), function); }
    static void fill(VeltoOfflineMapEntry& entry, std::string_view key, std::string_view value) {
        detail::copy_text(key, entry.Key, sizeof entry.Key, "offline map key");
        detail::copy_text(value, entry.Value, sizeof entry.Value, "offline map value");
    }
    int number_;
    std::weak_ptr<detail::Connection> connection_;
};

// One connected instrument (or simulated one): owns its instrument number.
class Instrument {
public:
    // No instrument: number() is -1 and every call throws
    // Error(errc::connection_error).
    Instrument() noexcept = default;
    Instrument(const Instrument&) = delete;
    Instrument& operator=(const Instrument&) = delete;
    Instrument(Instrument&& other) noexcept
        : number_(std::exchange(other.number_, -1)), connection_(std::move(other.connection_)) {}
    Instrument& operator=(Instrument&& other) noexcept {
        if (this != &other) {
            close();
            number_ = std::exchange(other.number_, -1);
            connection_ = std::move(other.connection_);
        }
        return *this;
    }
    // Disconnects; never throws.
    ~Instrument() { close(); }

    // The instrument number, for a C function this interface does not wrap;
    // -1 once moved from, released or disconnected.
    [[nodiscard]] int number() const noexcept { return connection_ && !connection_->closed.load() ? number_ : -1; }
    // True while the Instrument holds a number (not moved from, released or
    // disconnected).
    [[nodiscard]] bool connected() const noexcept { return number() >= 0; }
    // True for an instrument of velto::simulate().
    [[nodiscard]] bool simulated() const noexcept { return connection_ && connection_->simulated; }
    // Hands the number over and returns it: the Instrument no longer
    // disconnects it. Once it returns, none of the Instrument's calls
    // reaches the number (calls still running finish first; later ones throw
    // Error(connection_error)).
    [[nodiscard]] int release() noexcept {
        const int n = number();
        if (connection_) detail::CallScope::let_go(*connection_);
        return n;
    }
    // Disconnects now (the destructor then does nothing); throws the Error
    // of VeltoSDK_Disconnect. Calls of other threads on this Instrument
    // finish, or throw Error(connection_error) saying the instrument was
    // disconnected, as do all later calls; it returns once none of them is
    // in the C functions any more.
    void disconnect() {
        std::lock_guard<std::mutex> lock(offline_mode_mutex());
        if (!connection_ || connection_->closed.exchange(true)) return;
        // The calls in flight end after the library's disconnect (with 100)
        // and before any connect can take the number again (the mutex).
        const int ret = owns_connection(number_) ? VeltoSDK_Disconnect(number_) : VELTO_RET_OK;
        detail::CallScope::wait_for_calls(*connection_);
        detail::check(ret, "VeltoSDK_Disconnect");
    }

    // The identity; its wavelength grid is the one of every reading. Throws
    // the Error of VeltoSDK_GetInstrumentInfo.
    [[nodiscard]] Info info() const {
        VeltoInstrumentInfo c{};
        VELTO_HPP_CALL(VeltoSDK_GetInstrumentInfo, number_, &c);
        Info info;
        info.product = detail::field_text(c.InstrumentName, sizeof c.InstrumentName);
        info.serial_number = c.SerialNo;
        info.firmware = {c.VersionMajor, c.VersionMinor, c.VersionFree};
        if (connection_) info.protocol_version = connection_->protocol_version;
        info.wavelengths = {c.WaveLengthStart, c.WaveLengthEnd, c.WaveLengthPitch};
        return info;
    }
    // The wavelength grid of the readings (read once at the connect); empty
    // for no instrument.
    [[nodiscard]] Range range() const noexcept { return connection_ ? connection_->range : Range{}; }
    // The pending warning bits (0 for none), after a call that returned 1
    // (warnings_of() names them). Throws the Error of VeltoSDK_GetWarning.
    [[nodiscard]] std::uint32_t warning() const {
        int bits = 0;
        VELTO_HPP_CALL(VeltoSDK_GetWarning, number_, &bits);
        return static_cast<std::uint32_t>(bits);
    }

    // ------------------------------------------------------ calibration
    // The calibration state. Throws the Error of
    // VeltoSDK_GetCalibrationStatus.
    [[nodiscard]] CalibrationStatus calibration_status() const {
        std::int32_t status = 0;
        VELTO_HPP_CALL(VeltoSDK_GetCalibrationStatus, number_, &status);
        return static_cast<CalibrationStatus>(status);
    }
    // The zero and the white calibration, then those that the calibration
    // status asks for (gloss, user), each once, in the order the status asks
    // (the standards in place as each needs). `before` is called before
    // each calibration runs (to ask for its standard).
    void calibrate(const std::function<void(Calibration)>& before = {}) {
        std::uint32_t done = 0;
        const auto run = [&](Calibration which) {
            if (before) before(which);
            const detail::CalibrationCall& call = detail::kCalibrationCalls[static_cast<int>(which)];
            detail::check(call.function(number_), call.name);
            done |= 1u << static_cast<int>(which);
        };
        run(Calibration::zero);
        run(Calibration::white);
        for (;;) {
            const tables::CalibrationState* state = detail::calibration_state(calibration_status());
            std::optional<Calibration> next;
            if (state != nullptr)
                for (const char* name : state->calls) {
                    const std::optional<Calibration> c = detail::calibration_of(name);
                    if (c && !(done & (1u << static_cast<int>(*c)))) {
                        next = c;
                        break;
                    }
                }
            if (!next) return;
            run(*next);
        }
    }
    // One calibration each; each throws the Error of its C function
    // (errc::not_supported where the model lacks it).
    void calibrate_zero() { VELTO_HPP_CALL(VeltoSDK_PerformZeroCalibration, number_); }
    void calibrate_white() { VELTO_HPP_CALL(VeltoSDK_PerformWhiteCalibration, number_); }
    void calibrate_gloss() { VELTO_HPP_CALL(VeltoSDK_PerformGlossCalibration, number_); }
    void calibrate_user() { VELTO_HPP_CALL(VeltoSDK_PerformUserCalibration, number_); }

    // ------------------------------------------------------ measurement
    // Starts a measurement, polls until it has finished, reads the reading
    // once (VeltoSDK_LoadLatestData) and returns a copy of each of its data
    // types, with the warning its calls reported (Measurement::has_warning).
    // A measurement still running after `timeout` is cancelled:
    // Error(errc::timeout, "VeltoSDK_PollingMeasurement"); any other refusal
    // is the Error of its C function (errc::not_calibrated from the poll of
    // an instrument not calibrated).
    //
    // A simulated instrument's reading leaves out, without asking again, the
    // spectral data types that its earlier readings lacked, until a condition
    // or the offline map changes through this interface; a program that
    // changes a condition through the C functions calls
    // rescan_data_types() then.
    [[nodiscard]] Measurement measure(std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        detail::WarningNote note;
        note.add(check_measuring(velto_hpp_scope("VeltoSDK_PerformMeasurement").result(VeltoSDK_PerformMeasurement(number_)),
                                 "VeltoSDK_PerformMeasurement"),
                 "VeltoSDK_PerformMeasurement", number_);
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            std::int32_t status = VELTO_MEASUREMENT_RUNNING;
            note.add(check_measuring(velto_hpp_scope("VeltoSDK_PollingMeasurement")
                                         .result(VeltoSDK_PollingMeasurement(number_, &status)),
                                     "VeltoSDK_PollingMeasurement"),
                     "VeltoSDK_PollingMeasurement", number_);
            if (status == VELTO_MEASUREMENT_IDLE) break;
            if (std::chrono::steady_clock::now() > deadline) {
                velto_hpp_scope("VeltoSDK_CancelMeasurement").result(VeltoSDK_CancelMeasurement(number_));
                detail::fail(VELTO_RET_TIMEOUT, "VeltoSDK_PollingMeasurement",
                             "the measurement did not end within " + std::to_string(timeout.count()) +
                                 " ms and was cancelled");
            }
        }
        note.add(velto_hpp_scope("VeltoSDK_LoadLatestData").result(VeltoSDK_LoadLatestData(number_)),
                 "VeltoSDK_LoadLatestData", number_);
        return latest(note);
    }
    // Stops a running measurement (the C function waits 50 ms first, so that
    // one started just before is under way); from another thread it ends a
    // measure() there, whose poll then finds the instrument idle. Throws the
    // Error of VeltoSDK_CancelMeasurement.
    void cancel_measurement() { VELTO_HPP_CALL(VeltoSDK_CancelMeasurement, number_); }
    // The next reading asks for every data type again.
    void rescan_data_types() noexcept { changed(); }

    // ---------------------------------------------------------- trigger
    // In trigger mode the instrument measures when its own button is
    // pressed; trigger_data() turns true when it holds such a reading,
    // which triggered_measurement() reads (and clears the flag). On the
    // camera models and Tavik the library's worker serves the button while
    // the mode is on; measure() may meet Error(errc::busy) during a
    // triggered measurement.
    void set_trigger_mode(bool on) {
        VELTO_HPP_CALL(VeltoSDK_SetTriggerMode, number_, on ? VELTO_TRIGGER_ON : VELTO_TRIGGER_OFF);
    }
    [[nodiscard]] bool trigger_mode() const {
        std::int32_t mode = VELTO_TRIGGER_OFF;
        VELTO_HPP_CALL(VeltoSDK_GetTriggerMode, number_, &mode);
        return mode == VELTO_TRIGGER_ON;
    }
    [[nodiscard]] bool trigger_data() const {
        std::int32_t data = 0;
        VELTO_HPP_CALL(VeltoSDK_IsTriggerData, number_, &data);
        return data == 1;
    }
    void clear_trigger_data() { VELTO_HPP_CALL(VeltoSDK_ClearTriggerData, number_); }
    // The reading the button made, read once (VeltoSDK_LoadLatestData);
    // then the flag is cleared.
    [[nodiscard]] Measurement triggered_measurement() {
        detail::WarningNote note;
        note.add(velto_hpp_scope("VeltoSDK_LoadLatestData").result(VeltoSDK_LoadLatestData(number_)),
                 "VeltoSDK_LoadLatestData", number_);
        Measurement m = latest(note);
        clear_trigger_data();
        // (The simulator keeps its flag where the instrument clears it.)
        if (simulated()) simulator().set(Simulator::kTriggerDataKey, "0");
        return m;
    }

    // ------------------------------------------------------- conditions
    // Each getter returns the current code, each setter takes a code of the
    // model's list (Capabilities). Both throw the Error of their C function:
    // errc::not_supported for a model without the setting, errc::bad_param
    // for a code outside its list, errc::condition_conflict for one the
    // other conditions exclude.
    [[nodiscard]] Area area() const { return get<Area>(VeltoSDK_GetMeasurementArea, "VeltoSDK_GetMeasurementArea"); }
    void set_area(Area area) { set_condition(VeltoSDK_SetMeasurementArea, "VeltoSDK_SetMeasurementArea", area); }
    [[nodiscard]] Mode mode() const { return get<Mode>(VeltoSDK_GetMeasurementMode, "VeltoSDK_GetMeasurementMode"); }
    void set_mode(Mode mode) { set_condition(VeltoSDK_SetMeasurementMode, "VeltoSDK_SetMeasurementMode", mode); }
    [[nodiscard]] Specular specular() const { return get<Specular>(VeltoSDK_GetSpecularComponent, "VeltoSDK_GetSpecularComponent"); }
    void set_specular(Specular specular) {
        set_condition(VeltoSDK_SetSpecularComponent, "VeltoSDK_SetSpecularComponent", specular);
    }
    [[nodiscard]] Uv uv() const { return get<Uv>(VeltoSDK_GetUv, "VeltoSDK_GetUv"); }
    void set_uv(Uv uv) { set_condition(VeltoSDK_SetUv, "VeltoSDK_SetUv", uv); }
    [[nodiscard]] UvFilter uv_filter() const { return get<UvFilter>(VeltoSDK_GetUvFilter, "VeltoSDK_GetUvFilter"); }
    void set_uv_filter(UvFilter filter) { set_condition(VeltoSDK_SetUvFilter, "VeltoSDK_SetUvFilter", filter); }
    // The observer and illuminant of a display condition (0 the first, 1 the
    // second).
    [[nodiscard]] ObserverAndIlluminant observer_and_illuminant(int condition = 0) const {
        int obs = 0;
        int ill = 0;
        VELTO_HPP_CALL(VeltoSDK_GetObserverAndIlluminant, number_, condition, &obs, &ill);
        return {static_cast<Observer>(obs), static_cast<Illuminant>(ill)};
    }
    // Throws the Error of VeltoSDK_SetObserverAndIlluminant (errc::bad_param
    // for a pair the model refuses).
    void set_observer_and_illuminant(ObserverAndIlluminant pair, int condition = 0) {
        VELTO_HPP_CALL(VeltoSDK_SetObserverAndIlluminant, number_, condition, static_cast<int>(pair.observer),
                       static_cast<int>(pair.illuminant));
    }
    // The colour space and the equation of the instrument's own display;
    // each throws the Error of its C function.
    [[nodiscard]] ColorSpace color_space() const { return get<ColorSpace>(VeltoSDK_GetColorSpace, "VeltoSDK_GetColorSpace"); }
    void set_color_space(ColorSpace space) { VELTO_HPP_CALL(VeltoSDK_SetColorSpace, number_, static_cast<int>(space)); }
    [[nodiscard]] Equation equation() const { return get<Equation>(VeltoSDK_GetEquation, "VeltoSDK_GetEquation"); }
    void set_equation(Equation equation) { VELTO_HPP_CALL(VeltoSDK_SetEquation, number_, static_cast<int>(equation)); }

    // What the model offers (no exchange with the instrument but the camera
    // identifier's read on a camera model). Throws the Error of a
    // capability query that fails otherwise than with errc::not_supported.
    [[nodiscard]] Capabilities capabilities() const {
        Capabilities c;
        VeltoCapability cap;
        const auto codes = [&cap](auto& set) {
            using E = typename std::decay_t<decltype(set)>::value_type;
            for (int i = 0; i < cap.cap_size && i < 100; ++i) set.insert(static_cast<E>(cap.list[i]));
        };
        const auto bounds = [&cap]() { return Bounds{cap.list[0], cap.list[1]}; };
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfMeasArea, number_, &cap)) codes(c.areas);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfMeasMode, number_, &cap)) codes(c.modes);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfSpecularComponent, number_, &cap)) codes(c.specular);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfUv, number_, &cap)) codes(c.uv);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfUvFilter, number_, &cap)) c.uv_filter = bounds();
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfObserver, number_, 0, &cap)) codes(c.observers);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfIlluminant, number_, 0, &cap)) codes(c.illuminants);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfIlluminant, number_, 1, &cap)) codes(c.second_illuminants);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfColorSpace, number_, &cap)) codes(c.color_spaces);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfEquation, number_, &cap)) codes(c.equations);
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfTarget, number_, &cap)) c.targets = bounds();
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfSample, number_, &cap)) c.samples = bounds();
        if (VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfToleranceItem, number_, &cap)) codes(c.tolerance_items);
        // (A camera model's worker or camera may keep it busy: still a camera.)
        char id[32];
        const int camera = velto_hpp_scope("VeltoSDK_GetCameraId").result(VeltoSDK_GetCameraId(number_, id));
        c.camera =
            camera == VELTO_RET_BUSY || camera == VELTO_RET_CAMERA_ERROR || offered(camera, "VeltoSDK_GetCameraId");
        return c;
    }

    // ---------------------------------------------------------- targets
    // On Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik; the
    // other models throw Error(errc::not_supported). They go through the
    // instrument's host-side target buffer: one thread at a time.

    // The numbers of the stored targets, ascending. Throws the Error of
    // VeltoSDK_GetSavedTargetList.
    [[nodiscard]] std::vector<int> targets() const {
        auto list = std::make_unique<VeltoTargetList>();
        VELTO_HPP_CALL(VeltoSDK_GetSavedTargetList, number_, list.get());
        const int size = std::clamp(list->size, 0, static_cast<int>(std::size(list->data)));
        return std::vector<int>(list->data, list->data + size);
    }
    // Stored target n: its name and its spectra or colour values. Throws the
    // Error of VeltoSDK_LoadTargetInfo (errc::bad_param for a number outside
    // the model's range, its detail naming the range; errc::no_data for an
    // empty one) or of a read.
    [[nodiscard]] Target target(int n) const {
        target_call(velto_hpp_scope("VeltoSDK_LoadTargetInfo").result(VeltoSDK_LoadTargetInfo(number_, n)),
                    "VeltoSDK_LoadTargetInfo", n);
        VeltoTargetPropertyAll header{};
        VELTO_HPP_CALL(VeltoSDK_GetTargetPropertyAll, number_, &header);
        Target t;
        t.number = n;
        t.name = detail::field_text(header.name, sizeof header.name);
        double values[detail::kMaxValues];
        if (header.data_attr == 0 || header.data_attr == 4) {
            Measurement m(connection_->range);
            for (int type = 0; type < detail::kDataTypes; ++type) {
                const int ret =
                    velto_hpp_scope("VeltoSDK_GetTargetData").result(VeltoSDK_GetTargetData(number_, type, values));
                if (detail::type_read(ret, "VeltoSDK_GetTargetData") != detail::TypeRead::held) continue;
                m.store(type, values, connection_->type0_is_spectrum);
            }
            t.measurement = std::move(m);
            return t;
        }
        for (int type = 1; type <= 2; ++type) {
            for (int condition = 0; condition <= 1; ++condition) {
                VeltoColorCond cond{};
                const int ret = velto_hpp_scope("VeltoSDK_GetTargetDataColor")
                                    .result(VeltoSDK_GetTargetDataColor(number_, type, condition, &cond, values));
                if (detail::type_read(ret, "VeltoSDK_GetTargetDataColor") != detail::TypeRead::held) continue;
                TargetColor c;
                c.type = static_cast<DataType>(type);
                c.condition = condition;
                c.observer = static_cast<Observer>(cond.obs);
                c.illuminant = static_cast<Illuminant>(cond.illl);
                c.color.space = static_cast<ColorSpace>(cond.colorSpace);
                std::copy(values, values + 3, c.color.values.begin());
                t.colors.push_back(c);
            }
        }
        return t;
    }
    // Stores a reading of this instrument as spectral target n under a name
    // (at most 30 characters, Wexo 16), with the instrument's defaults
    // (tolerances, factors) and its current measurement conditions in the
    // header, except that a reading without gloss (one made from a spectrum)
    // is stored in the colour mode where a mode with gloss is set; a target
    // stored under n is replaced. The reading's data types that the header
    // takes are stored (the multi-angle model, Wexo, refuses a reading of
    // one spectrum: its targets hold its light types and angles). A reading
    // of another grid: std::invalid_argument.
    void save_target(int n, std::string_view name, const Measurement& measurement) {
        VeltoTargetProperty header{};
        detail::copy_text(name, header.name, sizeof header.name, "target name");
        header.meas_type = condition_or_0(VeltoSDK_GetMeasurementType, "VeltoSDK_GetMeasurementType");
        const std::optional<std::int32_t> mode = condition(VeltoSDK_GetMeasurementMode, "VeltoSDK_GetMeasurementMode");
        header.meas_mode = mode.value_or(0);
        header.meas_area = condition_or_0(VeltoSDK_GetMeasurementArea, "VeltoSDK_GetMeasurementArea");
        header.meas_scie = condition_or_0(VeltoSDK_GetSpecularComponent, "VeltoSDK_GetSpecularComponent");
        header.meas_uv = condition_or_0(VeltoSDK_GetUv, "VeltoSDK_GetUv");
        check_grid(measurement);
        stamp(header.date);
        const bool multiAngle = connection_->type0_is_spectrum;
        // A reading without gloss (one made from a spectrum) is stored as a
        // colour target: under a mode with gloss (0 colour and gloss, 2 gloss
        // alone) the save would ask for the gloss value it lacks.
        if (mode && !multiAngle && !measurement.gloss() && (*mode == 0 || *mode == 2)) header.meas_mode = 1;
        if (multiAngle) {
            // The light types and angles of the spectra held (data type 6 x
            // light type + angle).
            for (DataType type : measurement.types()) {
                header.meas_ldirection |= 1 << (static_cast<int>(type) / 6);
                header.meas_angle |= 1 << (static_cast<int>(type) % 6);
            }
        }
        VELTO_HPP_CALL(VeltoSDK_ClearTargetInfo, number_);
        VELTO_HPP_CALL(VeltoSDK_SetTargetProperty, number_, &header);
        double values[detail::kMaxValues] = {};
        if (measurement.gloss() && !multiAngle) {
            values[0] = *measurement.gloss();
            set_target_data(0, values);
        }
        for (DataType type : measurement.types()) {
            const std::vector<double>& s = measurement.spectrum(type);
            std::copy(s.begin(), s.end(), values);
            std::fill(values + s.size(), values + detail::kMaxValues, 0.0);
            set_target_data(static_cast<int>(type), values);
        }
        target_call(velto_hpp_scope("VeltoSDK_SaveTargetInfo").result(VeltoSDK_SaveTargetInfo(number_, n)),
                    "VeltoSDK_SaveTargetInfo", n);
    }
    // Deletes stored target n: true when one was stored there, false when
    // the slot was empty (nothing is deleted then). Throws the Error of
    // VeltoSDK_DeleteTargetData.
    // (Models differ on an empty slot, 0 or 25: an empty slot within the
    // model's numbers is not asked to be deleted.)
    // A model without targets: the delete's own refusal.
    bool erase_target(int n) {
        auto list = std::make_unique<VeltoTargetList>();
        bool held = true;
        if (velto_hpp_scope("VeltoSDK_GetSavedTargetList").result(VeltoSDK_GetSavedTargetList(number_, list.get())) <=
            VELTO_RET_WARNING) {
            const int size = std::clamp(list->size, 0, static_cast<int>(std::size(list->data)));
            held = std::find(list->data, list->data + size, n) != list->data + size;
            VeltoCapability cap;
            if (!held && velto_hpp_scope("VeltoSDK_GetCapabilityOfTarget").result(VeltoSDK_GetCapabilityOfTarget(number_, &cap)) ==
                VELTO_RET_OK && n >= cap.list[0] &&
                n <= cap.list[1])
                return false;
        }
        target_call(velto_hpp_scope("VeltoSDK_DeleteTargetData").result(VeltoSDK_DeleteTargetData(number_, n)),
                    "VeltoSDK_DeleteTargetData", n);
        return held;
    }

    // The tolerance items that stored target n holds, table by table, each
    // condition, in the order of Capabilities::tolerance_items (items the
    // model lacks, and the second condition's MI and gloss, are left out).
    // Throws the Error of VeltoSDK_LoadTargetInfo or of a read.
    [[nodiscard]] std::vector<Tolerance> target_tolerances(int n) const {
        VELTO_HPP_CALL(VeltoSDK_LoadTargetInfo, number_, n);
        std::vector<Tolerance> list;
        const std::vector<std::int32_t> items = tolerance_item_codes();
        const int tables = connection_->type0_is_spectrum ? detail::kDataTypes : 2;
        for (int table = 0; table < tables; ++table) {
            for (int condition = 0; condition <= 1; ++condition) {
                for (std::int32_t item : items) {
                    VeltoTolerance t{};
                    const int ret = velto_hpp_scope("VeltoSDK_GetToleranceForTarget")
                                        .result(VeltoSDK_GetToleranceForTarget(number_, table, condition, item, &t));
                    // 25: a table, condition or item the model does not
                    // keep; 45: one the target does not hold.
                    if (ret == VELTO_RET_BAD_PARAM || ret == VELTO_RET_NO_DATA) continue;
                    detail::check(ret, "VeltoSDK_GetToleranceForTarget");
                    Tolerance tolerance;
                    tolerance.item = static_cast<ToleranceItem>(item);
                    tolerance.table = table;
                    tolerance.condition = condition;
                    if (t.lower_enable != 0) tolerance.lower = t.lower_value;
                    if (t.upper_enable != 0) tolerance.upper = t.upper_value;
                    list.push_back(tolerance);
                }
            }
        }
        return list;
    }
    // Changes tolerance items of stored target n and stores the target
    // again; the other items, and its data, stay. A limit without a value is
    // switched off (its value stored as 0). Every item is checked before the
    // target is stored: a refused one (an item, table or condition the model
    // lacks, a limit out of range) throws the Error of
    // VeltoSDK_SetToleranceForTarget and the stored target is unchanged.
    void set_target_tolerances(int n, const std::vector<Tolerance>& tolerances) {
        VELTO_HPP_CALL(VeltoSDK_LoadTargetInfo, number_, n);
        for (const Tolerance& tolerance : tolerances) {
            VeltoTolerance t{};
            t.lower_enable = tolerance.lower ? 1 : 0;
            t.lower_value = tolerance.lower.value_or(0);
            t.upper_enable = tolerance.upper ? 1 : 0;
            t.upper_value = tolerance.upper.value_or(0);
            VELTO_HPP_CALL(VeltoSDK_SetToleranceForTarget, number_, tolerance.table, tolerance.condition,
                           static_cast<std::int32_t>(tolerance.item), &t);
        }
        VELTO_HPP_CALL(VeltoSDK_SaveTargetInfo, number_, n);
    }

    // ---------------------------------------------------------- samples
    // On Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik; the
    // other models throw Error(errc::not_supported). They go through the
    // instrument's host-side sample buffer: one thread at a time.

    // The numbers of the stored samples, ascending: as many as
    // VeltoSDK_GetSavedSampleCount reports, found by loading each number of
    // the model's range from 1 (an exchange or more each) until that many
    // answered. (A simulated instrument counts the samples from 1 to the
    // first gap: the samples after a gap are not listed.) Throws the Error
    // of VeltoSDK_GetSavedSampleCount or of a load.
    [[nodiscard]] std::vector<int> samples() const {
        std::int32_t count = 0;
        VELTO_HPP_CALL(VeltoSDK_GetSavedSampleCount, number_, &count);
        std::vector<int> list;
        if (count <= 0) return list;
        VeltoCapability cap;
        VELTO_HPP_CALL(VeltoSDK_GetCapabilityOfSample, number_, &cap);
        for (int n = cap.list[0]; n <= cap.list[1] && static_cast<int>(list.size()) < count; ++n)
            if (sample_stored(n)) list.push_back(n);
        return list;
    }
    // Stored sample n: its name, target, date and data. Throws the Error of
    // VeltoSDK_LoadSampleInfo (errc::bad_param for a number outside the
    // model's range, errc::no_data for an empty one) or of a read.
    [[nodiscard]] Sample sample(int n) const {
        VELTO_HPP_CALL(VeltoSDK_LoadSampleInfo, number_, n);
        VeltoSamplePropertyAll header{};
        VELTO_HPP_CALL(VeltoSDK_GetSamplePropertyAll, number_, &header);
        Measurement m(connection_->range);
        double values[detail::kMaxValues];
        for (int type = 0; type < detail::kDataTypes; ++type) {
            const int ret = velto_hpp_scope("VeltoSDK_GetSampleData")
                                .result(VeltoSDK_GetSampleData(number_, type, values));
            if (ret == VELTO_RET_BAD_PARAM || ret == VELTO_RET_NO_DATA) continue;  // not this header's
            detail::check(ret, "VeltoSDK_GetSampleData");
            m.store(type, values, connection_->type0_is_spectrum);
        }
        Sample s{n, detail::field_text(header.name, sizeof header.name), header.relation_target, {}, std::move(m)};
        std::copy(std::begin(header.date), std::end(header.date), s.date.begin());
        return s;
    }
    // Stores a reading of this instrument as sample n under a name (at most
    // 30 characters, Wexo 16), related to target number `target` (0 for
    // none where the model allows it: Halvo 3-4, Nerro 3-5, Lodrix 3-5,
    // Jekra 3-5, Brask, Tavik), with the current measurement conditions and
    // the reading's data types that the header takes; a sample stored under
    // n is replaced. A reading of another grid: std::invalid_argument; a
    // refused header or save: the Error of its C function.
    void save_sample(int n, std::string_view name, const Measurement& measurement, int target = 0) {
        check_grid(measurement);
        VeltoSampleProperty header{};
        detail::copy_text(name, header.name, sizeof header.name, "sample name");
        header.meas_type = condition_or_0(VeltoSDK_GetMeasurementType, "VeltoSDK_GetMeasurementType");
        header.meas_mode = condition_or_0(VeltoSDK_GetMeasurementMode, "VeltoSDK_GetMeasurementMode");
        header.meas_area = condition_or_0(VeltoSDK_GetMeasurementArea, "VeltoSDK_GetMeasurementArea");
        header.meas_scie = condition_or_0(VeltoSDK_GetSpecularComponent, "VeltoSDK_GetSpecularComponent");
        header.meas_uv = condition_or_0(VeltoSDK_GetUv, "VeltoSDK_GetUv");
        header.relation_target = target;
        stamp(header.date);
        if (connection_->type0_is_spectrum) {
            // The multi-angle model keeps its angles and all three light types.
            header.meas_ldirection = 7;
            for (DataType type : measurement.types()) header.meas_angle |= 1 << (static_cast<int>(type) % 6);
        }
        VELTO_HPP_CALL(VeltoSDK_ClearSampleInfo, number_);
        VELTO_HPP_CALL(VeltoSDK_SetSampleProperty, number_, &header);
        double values[detail::kMaxValues] = {};
        if (measurement.gloss() && !connection_->type0_is_spectrum) {
            values[0] = *measurement.gloss();
            set_sample_data(0, values);
        }
        for (DataType type : measurement.types()) {
            const std::vector<double>& s = measurement.spectrum(type);
            std::copy(s.begin(), s.end(), values);
            std::fill(values + s.size(), values + detail::kMaxValues, 0.0);
            set_sample_data(static_cast<int>(type), values);
        }
        VELTO_HPP_CALL(VeltoSDK_SaveSampleInfo, number_, n);
    }
    // Deletes stored sample n. Throws the Error of VeltoSDK_DeleteSampleData
    // (errc::bad_param for a number outside the model's range; the
    // simulator also for an empty one).
    void erase_sample(int n) { VELTO_HPP_CALL(VeltoSDK_DeleteSampleData, number_, n); }

    // ----------------------------------------------------------- images
    // The finder camera of the camera models (Rilko, Quibra, Pavor, Brask,
    // Ulvex, Vardix) on or off; the images need it on. Throws the Error of
    // VeltoSDK_SetFinderEnable.
    void set_finder(bool on) { VELTO_HPP_CALL(VeltoSDK_SetFinderEnable, number_, on ? 1 : 0); }
    // A fresh finder image, row 0 at the top. Throws the Error of
    // VeltoSDK_GetFinderImage (errc::camera_error while the finder is off).
    [[nodiscard]] Image finder_image() const { return image(VeltoSDK_GetFinderImage, "VeltoSDK_GetFinderImage"); }
    // The finder image of the frame kept when the last measurement started,
    // row 0 at the top. Throws the Error of VeltoSDK_GetMeasurementImage.
    [[nodiscard]] Image measurement_image() const { return image(VeltoSDK_GetMeasurementImage, "VeltoSDK_GetMeasurementImage"); }

    // The finder-centre offset of Rilko, Quibra, Pavor, Brask, Ulvex and
    // Vardix (the other models throw Error(errc::not_supported)); the next
    // finder image follows a new one. Each coordinate takes -50 to 50 (Pavor
    // -15 to 15, Brask -100 to 100), else Error(errc::bad_param).
    [[nodiscard]] Offset finder_center() const {
        Offset offset;
        VELTO_HPP_CALL(VeltoSDK_GetFinderCenterPosition, number_, &offset.x, &offset.y);
        return offset;
    }
    void set_finder_center(Offset offset) {
        VELTO_HPP_CALL(VeltoSDK_SetFinderCenterPosition, number_, offset.x, offset.y);
    }

    // -------------------------------------------------------- simulator
    // The offline map of a simulated instrument (Error(errc::not_supported)
    // for one connected online).
    [[nodiscard]] Simulator simulator() const {
        if (!simulated())
            detail::fail(VELTO_RET_NOT_SUPPORTED, "velto::Instrument::simulator",
                         "this instrument is not simulated: velto::simulate() connects one with an offline map");
        return Simulator(number_, connection_);
    }

private:
    friend Instrument connect(std::string_view port);
    friend Instrument simulate(std::string_view model);

    // Connects under the offline switch, then reads the wavelength grid.
    static Instrument open(std::string_view port, bool offline) {
        VeltoPortInfo c{};
        detail::copy_text(port, c.port_name, sizeof c.port_name, offline ? "model name" : "port name");
        Instrument instrument;
        instrument.connection_ = std::make_shared<detail::Connection>();
        detail::Connection& connection = *instrument.connection_;
        connection.simulated = offline;
        {
            std::lock_guard<std::mutex> lock(offline_mode_mutex());
            VeltoSDK_SetOfflineMode(0, offline ? VELTO_OFFLINE : VELTO_ONLINE);
            int number = -1;
            errno = 0;
            const int ret = VeltoSDK_Connect(&c, &number);
            const int error = errno;
            if (offline) VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
            if (ret > VELTO_RET_WARNING)
                detail::fail(ret, "VeltoSDK_Connect", detail::connect_failure(ret, port, offline, error));
            if (number < 0 || number >= 8) detail::fail(VELTO_RET_UNEXPECTED_VALUE, "VeltoSDK_Connect");
            instrument.number_ = number;
            connection.count = ++detail::connection_counts()[number];
        }
        connection.range = instrument.info().wavelengths;
        if (connection.range.count() > detail::kMaxValues || connection.range.count() <= 0)
            detail::fail(VELTO_RET_UNEXPECTED_VALUE, "VeltoSDK_GetInstrumentInfo");
        VeltoCapability cap;
        // The multi-angle model (Wexo) is the one with measuring angles: its
        // data type 0 is a spectrum, not the gloss.
        connection.type0_is_spectrum = VeltoSDK_GetCapabilityOfMeasAngle(instrument.number_, &cap) == VELTO_RET_OK;
        if (offline) {
            // The simulator keeps the protocol version it simulates.
            const std::optional<std::string> version = instrument.simulator().get("INI_9_IDMapVer");
            if (version && !version->empty() && version->size() < 6 &&
                std::all_of(version->begin(), version->end(), [](char d) { return d >= '0' && d <= '9'; }))
                connection.protocol_version = std::stoi(*version);
        }
        return instrument;
    }

    // True when no connect has replaced this Instrument's connection of
    // `number` (under offline_mode_mutex()).
    bool owns_connection(int number) const {
        return number >= 0 && number < 8 && connection_ && detail::connection_counts()[number] == connection_->count;
    }
    void close() noexcept {
        if (!connection_ || connection_->closed.load()) return;
        try {
            std::lock_guard<std::mutex> lock(offline_mode_mutex());
            if (connection_->closed.exchange(true)) return;
            if (owns_connection(number_)) VeltoSDK_Disconnect(number_);
            detail::CallScope::wait_for_calls(*connection_);
        } catch (...) {
            // A mutex that cannot be locked: the connection stays.
        }
    }
    detail::CallScope velto_hpp_scope(const char* function) const {
        return detail::CallScope(connection_.get(), function);
    }
    void changed() noexcept {
        if (connection_) connection_->skipped.store(0, std::memory_order_relaxed);
    }

    // A measurement condition: the next reading asks for every data type.
    template <class E>
    void set_condition(int (*function)(std::int32_t, std::int32_t), const char* name, E value) {
        const int ret = velto_hpp_scope(name).result(function(number_, static_cast<std::int32_t>(value)), name);
        if (ret > VELTO_RET_WARNING) refused_condition(ret, name, static_cast<std::int32_t>(value));
        changed();
    }
    // A refused measurement condition: the value, and the values the model
    // takes (its capability list), whichever code the model refused it with.
    [[noreturn]] void refused_condition(int ret, const char* setter, std::int32_t value) const {
        struct Setting {
            const char* setter;
            int (*capability)(std::int32_t, VeltoCapability*);
            const char* what;
        };
        static constexpr Setting kSettings[] = {
            {"VeltoSDK_SetMeasurementArea", VeltoSDK_GetCapabilityOfMeasArea, "area"},
            {"VeltoSDK_SetMeasurementMode", VeltoSDK_GetCapabilityOfMeasMode, "measurement mode"},
            {"VeltoSDK_SetSpecularComponent", VeltoSDK_GetCapabilityOfSpecularComponent, "specular component"},
            {"VeltoSDK_SetUv", VeltoSDK_GetCapabilityOfUv, "UV setting"},
            {"VeltoSDK_SetUvFilter", VeltoSDK_GetCapabilityOfUvFilter, "UV filter"},
        };
        if (ret == VELTO_RET_BAD_PARAM || ret == VELTO_RET_NOT_SUPPORTED)
            for (const Setting& s : kSettings) {
                if (std::strcmp(s.setter, setter) != 0) continue;
                VeltoCapability cap;
                const int offered = velto_hpp_scope(setter).result(s.capability(number_, &cap));
                const std::string head = std::string(s.what) + " " + std::to_string(value);
                if (offered == VELTO_RET_NOT_SUPPORTED)
                    detail::fail(ret, setter, head + ": this model has no " + s.what + " setting");
                if (offered != VELTO_RET_OK) break;
                std::string accepted;
                if (cap.cap_type == VELTO_CAPABILITY_RANGE) {
                    accepted = std::to_string(cap.list[0]) + " to " + std::to_string(cap.list[1]);
                } else {
                    for (int i = 0; i < cap.cap_size && i < 100; ++i)
                        accepted += (i == 0 ? "" : ", ") + std::to_string(cap.list[i]);
                }
                detail::fail(ret, setter, head + " is not one this model takes; it takes " + accepted);
            }
        detail::fail(ret, setter);
    }
    template <class E>
    E get(int (*function)(std::int32_t, std::int32_t*), const char* name) const {
        std::int32_t value = 0;
        velto_hpp_scope(name).check(function(number_, &value), name);
        return static_cast<E>(value);
    }
    // A condition for a target header: the instrument's code, none where the
    // model has no such setting.
    std::optional<std::int32_t> condition(int (*function)(std::int32_t, std::int32_t*), const char* name) const {
        std::int32_t value = 0;
        const int ret = velto_hpp_scope(name).result(function(number_, &value), name);
        if (ret == VELTO_RET_NOT_SUPPORTED) return std::nullopt;
        detail::check(ret, name);
        return value;
    }
    std::int32_t condition_or_0(int (*function)(std::int32_t, std::int32_t*), const char* name) const {
        return condition(function, name).value_or(0);
    }
    // A target call's return: a number refused (25) outside the model's
    // numbers names them.
    void target_call(int ret, const char* function, int n) const {
        if (ret <= VELTO_RET_WARNING) return;
        VeltoCapability cap;
        if (ret == VELTO_RET_BAD_PARAM && velto_hpp_scope("VeltoSDK_GetCapabilityOfTarget").result(VeltoSDK_GetCapabilityOfTarget(number_, &cap)) ==
                VELTO_RET_OK &&
            (n < cap.list[0] || n > cap.list[1]))
            detail::fail(ret, function,
                         "target " + std::to_string(n) + ": the model stores targets " + std::to_string(cap.list[0]) +
                             " to " + std::to_string(cap.list[1]));
        detail::fail(ret, function);
    }
    // A data type of a new target or sample: one its header does not take
    // (25) is left out; the save then says whether the header needed it.
    void set_target_data(int type, const double* values) {
        const int ret = velto_hpp_scope("VeltoSDK_SetTargetData").result(VeltoSDK_SetTargetData(number_, type, values));
        if (ret != VELTO_RET_BAD_PARAM) detail::type_read(ret, "VeltoSDK_SetTargetData");
    }
    void set_sample_data(int type, const double* values) {
        const int ret = velto_hpp_scope("VeltoSDK_SetSampleData").result(VeltoSDK_SetSampleData(number_, type, values));
        if (ret != VELTO_RET_BAD_PARAM) detail::check(ret, "VeltoSDK_SetSampleData");
    }
    // True when sample n is stored: an empty number answers 45 (the Halvo
    // simulator 25, for a number within the range).
    bool sample_stored(int n) const {
        const int ret = velto_hpp_scope("VeltoSDK_LoadSampleInfo").result(VeltoSDK_LoadSampleInfo(number_, n));
        if (ret == VELTO_RET_NO_DATA || ret == VELTO_RET_BAD_PARAM) return false;
        detail::check(ret, "VeltoSDK_LoadSampleInfo");
        return true;
    }
    // The model's tolerance items (none where it has no tolerance tables).
    std::vector<std::int32_t> tolerance_item_codes() const {
        VeltoCapability cap;
        if (!VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfToleranceItem, number_, &cap)) return {};
        return std::vector<std::int32_t>(cap.list, cap.list + std::clamp(cap.cap_size, 0, 100));
    }
    // A reading for a target or a sample of this instrument: its grid.
    void check_grid(const Measurement& measurement) const {
        const Range range = this->range();
        if (measurement.range() != range)
            throw std::invalid_argument("velto: a reading of " + std::to_string(measurement.range().start) + " to " +
                                        std::to_string(measurement.range().end) + " nm for an instrument of " +
                                        std::to_string(range.start) + " to " + std::to_string(range.end) + " nm");
    }
    // The local date and time, for a target header.
    static void stamp(std::int32_t* date) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
#if defined(_WIN32)
        localtime_s(&local, &now);
#else
        localtime_r(&now, &local);
#endif
        date[0] = local.tm_year + 1900;
        date[1] = local.tm_mon + 1;
        date[2] = local.tm_mday;
        date[3] = local.tm_hour;
        date[4] = local.tm_min;
        date[5] = local.tm_sec;
    }
    // A measurement's return: for a missing calibration the error says which
    // one, read from the status.
    int check_measuring(int ret, const char* function) const {
        if (ret <= VELTO_RET_WARNING) return ret;
        std::int32_t status = -1;
        if (ret == VELTO_RET_NOT_CALIBRATED && velto_hpp_scope("VeltoSDK_GetCalibrationStatus").result(VeltoSDK_GetCalibrationStatus(number_, &status)) <=
                VELTO_RET_WARNING)
            detail::fail(ret, function, not_calibrated_detail(static_cast<CalibrationStatus>(status)));
        detail::fail(ret, function);
    }
    static bool offered(int ret, const char* function) {
        if (ret == VELTO_RET_NOT_SUPPORTED) return false;
        detail::check(ret, function);
        return true;
    }

    // Every data type of the copy VeltoSDK_LoadLatestData made: 25 a type the
    // model lacks, 45 one the reading does not hold.
    Measurement latest(detail::WarningNote& note) const {
        detail::Connection& connection = *connection_;
        Measurement m(connection.range);
        const std::uint32_t skipped = connection.skipped.load(std::memory_order_relaxed);
        std::uint32_t lacked = 0;
        double values[detail::kMaxValues];
        for (int type = 0; type < detail::kDataTypes; ++type) {
            if ((skipped >> type) & 1u) continue;
            const int ret = velto_hpp_scope("VeltoSDK_GetLatestDataSpec")
                                .result(VeltoSDK_GetLatestDataSpec(number_, type, values));
            const detail::TypeRead read = detail::type_read(ret, "VeltoSDK_GetLatestDataSpec");
            if (read != detail::TypeRead::held) {
                // (A gloss of 0 is no data, yet the next reading may have one.)
                const bool gloss = type == 0 && !connection.type0_is_spectrum;
                if (read == detail::TypeRead::not_in_model || !gloss) lacked |= 1u << type;
                continue;
            }
            note.add(ret, "VeltoSDK_GetLatestDataSpec", number_);
            m.store(type, values, connection.type0_is_spectrum);
        }
        if (connection.simulated && lacked != 0) connection.skipped.fetch_or(lacked, std::memory_order_relaxed);
        m.warned_ = note.warned;
        m.warning_ = note.bits;
        return m;
    }

    Image image(int (*function)(std::int32_t, VeltoFinderImage*), const char* name) const {
        // (Not value-initialised: the C function clears the pixels first.)
        std::unique_ptr<VeltoFinderImage> record(new VeltoFinderImage);
        velto_hpp_scope(name).check(function(number_, record.get()), name);
        const int w = record->width;
        const int h = record->height;
        if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > static_cast<long long>(std::size(record->data)))
            detail::fail(VELTO_RET_UNEXPECTED_VALUE, name);
        Image out;
        out.width = w;
        out.height = h;
        out.rgb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
        std::uint8_t* dst = out.rgb.data();
        for (int y = 0; y < h; ++y) {
            // Row 0 of the record is the picture's lowest.
            const std::int32_t* row = record->data + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w);
            for (int x = 0; x < w; ++x) {
                const auto pixel = static_cast<std::uint32_t>(row[x]);
                *dst++ = static_cast<std::uint8_t>(pixel >> 16);
                *dst++ = static_cast<std::uint8_t>(pixel >> 8);
                *dst++ = static_cast<std::uint8_t>(pixel);
            }
        }
        return out;
    }

    int number_ = -1;
    std::shared_ptr<detail::Connection> connection_;
};

// Connects the instrument on a port: "COM<n>" (serial) or "IP<address>"
// (TCP), at most 31 characters.
[[nodiscard]] inline Instrument connect(std::string_view port) { return Instrument::open(port, false); }

// Connects a new simulated instrument of a model: "<product>_<version>"
// (simulated_models() lists them), at most 31 characters.
[[nodiscard]] inline Instrument simulate(std::string_view model) { return Instrument::open(model, true); }

// How a simulated instrument makes its readings (VeltoSDK_SetOfflineOutputMode):
// varying (the start) gives another reference curve each measurement, so a
// series against a standard differs on every row; fixed gives one curve,
// one sample measured again and again; variation multiplies each value by a
// random factor of 0.95 to 1.05 (fixed with variation: a real series).
struct SimulateOptions {
    OutputMode output = OutputMode::varying;
    bool variation = false;
};

// Connects a new simulated instrument of a model with its output mode.
inline Instrument simulate(std::string_view model, const SimulateOptions& options) {
    Instrument instrument = simulate(model);
    if (options.output != OutputMode::varying || options.variation)
        instrument.simulator().set_output_mode(options.output, options.variation);
    return instrument;
}

}  // namespace velto

#undef VELTO_HPP_CALL
#undef VELTO_HPP_OFFERED
#undef VELTO_HPP_RETURN_CODES

#endif  // VELTO_VELTO_HPP
