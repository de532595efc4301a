// velto/errors.hpp: the errors of the C++ interface (part of velto/velto.hpp).
//
// A C function that returns a code above 1 throws velto::Error, a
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
#ifndef VELTO_ERRORS_HPP
#define VELTO_ERRORS_HPP

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include <VeltoSDK.h>

#include "tables.hpp"

namespace velto {

// ---------------------------------------------------------------- errors

// The return codes of the C functions, each named after its VELTO_RET_ code.
enum class errc : int {
#define VELTO_HPP_ENUMERATOR(name, enumerator, message) enumerator = VELTO_RET_##name,
    VELTO_TABLES_RETURN_CODES(VELTO_HPP_ENUMERATOR)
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
    VELTO_TABLES_RETURN_CODES(VELTO_HPP_CODE_ROW)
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

// The category of the return codes: message() is the code's meaning,
// default_error_condition() its std::errc (detail::std_condition).  Never
// destroyed, like the standard library's categories: an error made while
// the process ends (in an exit handler or a global's destructor) still has
// its category.
[[nodiscard]] inline const std::error_category& error_category() noexcept {
    static const detail::Category* const category = new detail::Category;
    return *category;
}

// The std::error_code of a return code, in error_category().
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
    // `function` must outlive the Error (a string literal does); `hint` is
    // the detail. Throws std::bad_alloc only.
    Error(errc code, const char* function, const std::string& hint = {})
        : std::system_error(make_error_code(code), function),
          function_(function),
          text_(std::make_shared<const std::string>(text(code, function, hint))),
          detail_(text_->size() - hint.size()) {}
    // The C function that refused ("VeltoSDK_Connect").
    [[nodiscard]] const char* function() const noexcept { return function_; }
    // The code it returned.
    [[nodiscard]] errc value() const noexcept { return static_cast<errc>(code().value()); }
    // The whole message, as above.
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

#endif  // VELTO_ERRORS_HPP
