// velto/instrument.hpp: one connected (or simulated) instrument (part of
// velto/velto.hpp): velto::connect(), velto::simulate(), velto::Instrument
// and its calibrations, measurements, conditions, targets, samples and
// images, and the library's version().
//
// Instruments. velto::Instrument owns one connection (one instrument
// number): it is move-only, and its destructor disconnects and never
// throws. Any member, const or not, may be called from any thread at once,
// as the C functions may: the library serves the calls on one instrument
// one after another, in the order they came; the interface takes no lock
// of its own but the library's hold of the instrument (only the connects
// and disconnects hold offline_mode_mutex(), below). The offline map's enumeration goes through
// a host-side cursor of the instrument in several calls: two threads
// enumerating at once mix their steps (never memory). Two threads
// measuring at once each get a whole reading of their own: measure() holds
// the instrument (VeltoSDK_LockInstrument) from its start to its last read,
// and so do the other members made of several C calls that must see one
// state (triggered_measurement(), the target and sample members); the
// other threads' calls wait their turn, in the order they came.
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
// C interface's rule; offline the port compared is the product name, so
// simulate("Halvo") replaces an open "Halvo_1"), whichever client connects:
// the older Instrument is then no longer connected(), disconnects nothing,
// and every call throws Error(errc::connection_error) saying what replaced
// it. None of its calls reaches the instrument that took its number: each
// holds the instrument for its C call and checks the connection's id.
#ifndef VELTO_INSTRUMENT_HPP
#define VELTO_INSTRUMENT_HPP

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if !defined(_WIN32)
#include <netdb.h>
#include <sys/socket.h>
#endif

#include <VeltoSDK.h>

#include "codes.hpp"
#include "colour.hpp"
#include "conditions.hpp"
#include "connection.hpp"
#include "errors.hpp"
#include "images.hpp"
#include "names.hpp"
#include "simulator.hpp"
#include "tables.hpp"
#include "targets.hpp"
#include "values.hpp"

#include "detail/calls.hpp"

namespace velto {

// ---------------------------------------------------------------- library

// The library's version. Throws the Error of VeltoSDK_GetSDKVersion.
[[nodiscard]] inline Version version() {
    VeltoVersion v{};
    VELTO_HPP_CALL(VeltoSDK_GetSDKVersion, &v);
    return {v.major, v.minor, v.free};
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

// The simulated models, one line of text: "Halvo_1 Halvo_2 ...".
inline std::string simulated_model_list() {
    std::string list;
    for (const std::string& model : simulated_models()) list += (list.empty() ? "" : " ") + model;
    return list;
}

// The number of a serial port name as the library reads it: "COM" and the
// digits of 1 to 999999 ("COM03" is 3); none for another name.
inline std::optional<int> serial_number(std::string_view port) {
    if (port.size() < 4 || port.substr(0, 3) != "COM") return std::nullopt;
    int n = 0;
    for (char d : port.substr(3)) {
        if (d < '0' || d > '9') return std::nullopt;
        n = n * 10 + (d - '0');
        if (n > 999999) return std::nullopt;
    }
    if (n == 0) return std::nullopt;
    return n;
}

// The device serial port n opens, as the library maps it: the one
// VeltoSDK_COM<n> names, else (on POSIX) /dev/ttyS<n-1>.
inline std::string serial_device(int n) {
#if defined(_WIN32)
    return "\\\\.\\COM" + std::to_string(n);
#else
    const char* mapped = std::getenv(("VeltoSDK_COM" + std::to_string(n)).c_str());
    if (mapped != nullptr && mapped[0] != '\0') return mapped;
    return "/dev/ttyS" + std::to_string(n - 1);
#endif
}

// How a serial device is named, for a name that is no port.
#if defined(_WIN32)
inline constexpr const char* kSerialNaming = "a serial port is named COM<n>, n from 1 (it opens \\\\.\\COM<n>)";
#else
inline constexpr const char* kSerialNaming =
    "a serial device is named COM<n> (n from 1): COM<n> opens /dev/ttyS<n-1>, or the device the environment "
    "variable VeltoSDK_COM<n> names (VeltoSDK_COM1=/dev/ttyUSB0, then connect COM1)";
#endif

// The port of a network name given after its address ("IP10.0.0.5:48537"
// gives ":48537"), or empty: the name takes none.
inline std::string_view network_port_suffix(std::string_view port) {
    const std::size_t colon = port.rfind(':');
    if (port.substr(0, 2) != "IP" || colon == std::string_view::npos || colon + 1 == port.size() ||
        port.substr(2, colon - 2).find(':') != std::string_view::npos)
        return {};
    for (char d : port.substr(colon + 1))
        if (d < '0' || d > '9') return {};
    return port.substr(colon);
}

// A network name's host that is no IPv4 address and has none: the host
// name does not resolve. (Windows: not looked up, so false.)
inline bool unresolved_host(std::string_view host) {
#if defined(_WIN32)
    (void)host;
    return false;
#else
    if (host.empty() || std::all_of(host.begin(), host.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); }))
        return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int ret = ::getaddrinfo(std::string(host).c_str(), nullptr, &hints, &found);
    if (found != nullptr) ::freeaddrinfo(found);
    return ret == EAI_NONAME || ret == EAI_FAIL
#if defined(EAI_NODATA)
           || ret == EAI_NODATA
#endif
        ;
#endif
}

// The refusal of a port name whose address carries a port, before any
// connect (the instruments answer at one TCP port).
inline void check_port_name(std::string_view port) {
    const std::string_view suffix = network_port_suffix(port);
    if (suffix.empty()) return;
    throw std::invalid_argument("velto: port '" + std::string(port) +
                                "': the name takes no port (the instruments answer at TCP port 48537): connect '" +
                                std::string(port.substr(0, port.size() - suffix.size())) + "'");
}

// What a failed connect means, in words to act on: the port and the likely
// cause (a simulated model's name without offline mode, an unknown model, a
// device path or a serial name the library does not take, a port that does
// not open with the system's reason, a host name that does not resolve, no
// answer, every instrument number in use). `error` is errno right after
// the connect, the reason a serial port did not open.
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
        const std::string head = name + " is no port: a port is COM<n> (serial) or IP<address> (TCP)";
        if (port.find('/') != std::string_view::npos || port.find('\\') != std::string_view::npos)
            return head + "; " + kSerialNaming;
        return head + ", or simulate a model (" + simulated_model_list() + ")";
    }
    const int number = serial ? serial_number(port).value_or(0) : 0;
    if (serial && number == 0) return name + " is no serial port: " + kSerialNaming;
    if (ret == VELTO_RET_NO_DEVICE)
        return name + " opened, but no instrument answered there: is it switched on and connected, and is it a Velto "
                      "instrument?";
    const std::string reason = error != 0 ? " (" + std::generic_category().message(error) + ")" : std::string();
    if (serial)
        return "serial port " + name + ": " + serial_device(number) + " did not open" + reason +
               ": check that the instrument is plugged in and that you may open the device (VeltoSDK_COM" +
               std::to_string(number) + " names another; on Debian the dialout group may open serial devices)";
    const std::string_view host = port.substr(2);
    if (unresolved_host(host))
        return "no TCP connection to " + name + ": the host name '" + std::string(host) +
               "' does not resolve (no IPv4 address is known for it): check the name, or give the instrument's "
               "address (IP192.168.1.20)";
    // (The library's errno of a socket is not the connect's own: none said.)
    return "no TCP connection to " + name +
           ": check the address and that the instrument is switched on and on the network";
}

// The detail of an image refused while the Instrument holds the finder
// camera off.
inline constexpr const char* kFinderOff =
    "the finder camera is off (this Instrument switched it off): switch it on with set_finder first";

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

// One connected instrument (or simulated one): owns its instrument number.
class Instrument {
public:
    // No instrument: number() is -1 and every call throws
    // Error(errc::connection_error).
    Instrument() noexcept = default;
    Instrument(const Instrument&) = delete;
    Instrument& operator=(const Instrument&) = delete;
    // Takes the other's connection; the other holds none after it. The
    // assignment first disconnects the connection this one held (never
    // throws).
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
    [[nodiscard]] int number() const noexcept {
        return connection_ && !connection_->closed.load() && detail::owns_number(*connection_) ? number_ : -1;
    }
    // True while the Instrument holds a number (not moved from, released,
    // disconnected, or replaced by another connect of its port).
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
        const int ret = disconnect_own();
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
    // each calibration runs (to ask for its standard); what it throws passes
    // through. Throws the Error of the first calibration that fails, or of
    // VeltoSDK_GetCalibrationStatus.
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
        const detail::Hold hold = hold_instrument("VeltoSDK_PerformMeasurement");
        detail::CancelRelay cancels(connection_.get());
        detail::WarningNote note;
        note.add(check_measuring(velto_hpp_scope("VeltoSDK_PerformMeasurement").result(VeltoSDK_PerformMeasurement(number_)),
                                 "VeltoSDK_PerformMeasurement"),
                 "VeltoSDK_PerformMeasurement", number_);
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            cancels.serve([&] {
                return velto_hpp_scope("VeltoSDK_CancelMeasurement").result(VeltoSDK_CancelMeasurement(number_));
            });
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
    // measure() there, whose poll then finds the instrument idle (that
    // measure() holds the instrument: it sends the cancel between its polls).
    // Throws the Error of VeltoSDK_CancelMeasurement.
    void cancel_measurement() {
        if (connection_ && !connection_->closed.load()) {
            if (const std::optional<int> sent = detail::CancelRelay::relay(*connection_)) {
                detail::check(*sent, "VeltoSDK_CancelMeasurement");
                return;
            }
        }
        VELTO_HPP_CALL(VeltoSDK_CancelMeasurement, number_);
    }
    // The next reading asks for every data type again.
    void rescan_data_types() noexcept { changed(); }

    // ---------------------------------------------------------- trigger
    // In trigger mode the instrument measures when its own button is
    // pressed; trigger_data() turns true when it holds such a reading,
    // which triggered_measurement() reads (and clears the flag). On the
    // camera models and Tavik the library's worker serves the button while
    // the mode is on; measure() may meet Error(errc::busy) during a
    // triggered measurement. Pavor has no trigger mode: each member throws
    // Error(errc::not_supported) there.

    // Switches the trigger mode. Throws the Error of VeltoSDK_SetTriggerMode
    // (errc::busy on the camera models and Tavik while a triggered
    // measurement runs).
    void set_trigger_mode(bool on) {
        VELTO_HPP_CALL(VeltoSDK_SetTriggerMode, number_, on ? VELTO_TRIGGER_ON : VELTO_TRIGGER_OFF);
    }
    // True while the trigger mode is on. Throws the Error of
    // VeltoSDK_GetTriggerMode.
    [[nodiscard]] bool trigger_mode() const {
        std::int32_t mode = VELTO_TRIGGER_OFF;
        VELTO_HPP_CALL(VeltoSDK_GetTriggerMode, number_, &mode);
        return mode == VELTO_TRIGGER_ON;
    }
    // True when the instrument holds a reading its button made. Throws the
    // Error of VeltoSDK_IsTriggerData (also an error the library's trigger
    // worker met, once).
    [[nodiscard]] bool trigger_data() const {
        std::int32_t data = 0;
        VELTO_HPP_CALL(VeltoSDK_IsTriggerData, number_, &data);
        return data == 1;
    }
    // Resets the flag trigger_data() reads. Throws the Error of
    // VeltoSDK_ClearTriggerData.
    void clear_trigger_data() { VELTO_HPP_CALL(VeltoSDK_ClearTriggerData, number_); }
    // The reading the button made, read once (VeltoSDK_LoadLatestData);
    // then the flag is cleared. Throws the Error of VeltoSDK_LoadLatestData,
    // of a read of a data type, or of VeltoSDK_ClearTriggerData.
    [[nodiscard]] Measurement triggered_measurement() {
        const detail::Hold hold = hold_instrument("VeltoSDK_LoadLatestData");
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
    // second). Throws the Error of VeltoSDK_GetObserverAndIlluminant
    // (errc::not_supported for a model without display conditions).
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
    // instrument's host-side target buffer, each member holding the
    // instrument throughout, so threads may use them at once.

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
        const detail::Hold hold = hold_instrument("VeltoSDK_LoadTargetInfo");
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
    // of another grid, or a name too long: std::invalid_argument; a refused
    // header, data type or save: the Error of its C function (errc::bad_param
    // for a number outside the model's range, its detail naming the range).
    void save_target(int n, std::string_view name, const Measurement& measurement) {
        const detail::Hold hold = hold_instrument("VeltoSDK_SaveTargetInfo");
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
            // The light types and angles of the spectra held (data type
            // VELTO_DATA_ANGLES x light type + angle).
            for (DataType type : measurement.types()) {
                header.meas_ldirection |= 1 << (static_cast<int>(type) / VELTO_DATA_ANGLES);
                header.meas_angle |= 1 << (static_cast<int>(type) % VELTO_DATA_ANGLES);
            }
        }
        begin_save(VeltoSDK_ClearTargetInfo, "VeltoSDK_ClearTargetInfo", "VeltoSDK_SaveTargetInfo", "targets");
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
        const detail::Hold hold = hold_instrument("VeltoSDK_DeleteTargetData");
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
        const detail::Hold hold = hold_instrument("VeltoSDK_LoadTargetInfo");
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
        const detail::Hold hold = hold_instrument("VeltoSDK_SaveTargetInfo");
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
    // instrument's host-side sample buffer, each member holding the
    // instrument throughout, so threads may use them at once.

    // The numbers of the stored samples, ascending: as many as
    // VeltoSDK_GetSavedSampleCount reports, found by loading each number of
    // the model's range from 1 (an exchange or more each) until that many
    // answered. (A simulated instrument counts the samples from 1 to the
    // first gap: the samples after a gap are not listed.) Throws the Error
    // of VeltoSDK_GetSavedSampleCount or of a load.
    [[nodiscard]] std::vector<int> samples() const {
        const detail::Hold hold = hold_instrument("VeltoSDK_GetSavedSampleCount");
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
        const detail::Hold hold = hold_instrument("VeltoSDK_LoadSampleInfo");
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
        const detail::Hold hold = hold_instrument("VeltoSDK_SaveSampleInfo");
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
            for (DataType type : measurement.types())
                header.meas_angle |= 1 << (static_cast<int>(type) % VELTO_DATA_ANGLES);
        }
        begin_save(VeltoSDK_ClearSampleInfo, "VeltoSDK_ClearSampleInfo", "VeltoSDK_SaveSampleInfo", "samples");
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
    // Ulvex, Vardix) on or off; the images need it on. Until this is first
    // called the images switch it on themselves (as the Python package's
    // do); once it switched the camera off, they say it is off. Throws the
    // Error of VeltoSDK_SetFinderEnable.
    void set_finder(bool on) {
        VELTO_HPP_CALL(VeltoSDK_SetFinderEnable, number_, on ? 1 : 0);
        if (connection_) connection_->finder.store(on ? detail::Connection::finder_on : detail::Connection::finder_off);
    }
    // A fresh finder image, row 0 at the top. Switches the finder camera on
    // first while set_finder() was never called (online that takes
    // seconds). Throws the Error of VeltoSDK_GetFinderImage
    // (errc::not_supported on a model without a finder camera,
    // errc::camera_error while set_finder(false) holds it off, its detail
    // saying so, or when the frame grab fails), or of the switch-on
    // (VeltoSDK_SetFinderEnable: errc::camera_error when the camera cannot
    // be started).
    [[nodiscard]] Image finder_image() const { return image(VeltoSDK_GetFinderImage, "VeltoSDK_GetFinderImage"); }
    // The finder image of the frame kept when the last measurement started,
    // row 0 at the top; the finder camera switched on first, or said to be
    // off, as for finder_image(). Throws the Error of VeltoSDK_GetMeasurementImage
    // (errc::no_data when no measurement started since the finder camera
    // was switched on).
    [[nodiscard]] Image measurement_image() const { return image(VeltoSDK_GetMeasurementImage, "VeltoSDK_GetMeasurementImage"); }

    // The finder-centre offset of Rilko, Quibra, Pavor, Brask, Ulvex and
    // Vardix (the other models throw Error(errc::not_supported)); the next
    // finder image follows a new one. Each coordinate takes -50 to 50 (Pavor
    // -15 to 15, Brask -100 to 100), else Error(errc::bad_param).
    // The offset now; throws the Error of VeltoSDK_GetFinderCenterPosition.
    [[nodiscard]] Offset finder_center() const {
        Offset offset;
        VELTO_HPP_CALL(VeltoSDK_GetFinderCenterPosition, number_, &offset.x, &offset.y);
        return offset;
    }
    // Moves the window; throws the Error of VeltoSDK_SetFinderCenterPosition.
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
        if (!offline) detail::check_port_name(port);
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
            connection.number = number;
            connection.port = std::string(port);
            VeltoSDK_GetConnectionId(number, &connection.id);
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

    // Disconnects the number while it holds this Instrument's connection
    // (checked under the library's hold, so that no connect replaces it in
    // between); 0 when another connection is there.
    int disconnect_own() const noexcept {
        std::int32_t id = 0;
        if (VeltoSDK_LockInstrument(number_, &id) != VELTO_RET_OK) return VELTO_RET_OK;
        const int ret = id == connection_->id ? VeltoSDK_Disconnect(number_) : VELTO_RET_OK;
        VeltoSDK_UnlockInstrument(number_);
        return ret;
    }
    void close() noexcept {
        if (!connection_ || connection_->closed.load()) return;
        try {
            std::lock_guard<std::mutex> lock(offline_mode_mutex());
            if (connection_->closed.exchange(true)) return;
            disconnect_own();
            detail::CallScope::wait_for_calls(*connection_);
        } catch (...) {
            // A mutex that cannot be locked: the connection stays.
        }
    }
    detail::CallScope velto_hpp_scope(const char* function) const {
        return detail::CallScope(connection_.get(), function);
    }
    // Holds the instrument across the C calls of one member; throws as a
    // call does when the Instrument has let go of its number or another
    // connect replaced its connection.
    detail::Hold hold_instrument(const char* function) const {
        if (connection_ && connection_->closed.load()) detail::fail_disconnected(function);
        return detail::Hold(connection_.get(), function);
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
                if (ret == VELTO_RET_NOT_SUPPORTED)
                    detail::fail(ret, setter, head + ": the " + s.what + " cannot be set on this model (it is read only)");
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
    // The first call of a save (the record's clear): on a model that stores
    // no such records (30) the error names the save the caller asked for.
    void begin_save(int (*clear)(std::int32_t), const char* clear_name, const char* save_name, const char* records) {
        const int ret = velto_hpp_scope(clear_name).result(clear(number_), clear_name);
        if (ret == VELTO_RET_NOT_SUPPORTED)
            detail::fail(ret, save_name,
                         std::string("this model stores no ") + records + " (" + clear_name +
                             ", the save's first call, returned 30)");
        detail::check(ret, clear_name);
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
        using C = detail::Connection;
        if (connection_ && connection_->finder.load() == C::finder_untouched) {
            const int on = velto_hpp_scope("VeltoSDK_SetFinderEnable")
                               .result(VeltoSDK_SetFinderEnable(number_, 1), "VeltoSDK_SetFinderEnable");
            // (A model without a finder camera: the image's own refusal says so.)
            if (on != VELTO_RET_NOT_SUPPORTED) {
                detail::check(on, "VeltoSDK_SetFinderEnable");
                connection_->finder.store(C::finder_on);
            }
        }
        // (Not value-initialised: the C function clears the pixels first.)
        std::unique_ptr<VeltoFinderImage> record(new VeltoFinderImage);
        const int ret = velto_hpp_scope(name).result(function(number_, record.get()), name);
        if (ret == VELTO_RET_CAMERA_ERROR && connection_ && connection_->finder.load() == C::finder_off)
            detail::fail(ret, name, detail::kFinderOff);
        detail::check(ret, name);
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
// (TCP, at the instruments' port 48537), at most 31 characters (a longer
// name, or an address with a port, "IP10.0.0.5:48537":
// std::invalid_argument).
// Throws the Error of VeltoSDK_Connect, its detail saying the likely cause
// and what to do (errc::connection_error for a port that does not open or
// every instrument number in use, errc::no_device for no instrument
// answering), or of the reads that follow it (VeltoSDK_GetInstrumentInfo).
[[nodiscard]] inline Instrument connect(std::string_view port) { return Instrument::open(port, false); }

// Connects a new simulated instrument of a model: "<product>_<version>"
// (simulated_models() lists them), at most 31 characters (a longer name:
// std::invalid_argument). Throws the Error of VeltoSDK_Connect
// (errc::no_device for a name of no simulated model, its detail naming a
// close one and the models) or of the reads that follow it.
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

// Connects a new simulated instrument of a model with its output mode;
// throws as simulate(model) does, or the Error of
// VeltoSDK_SetOfflineOutputMode.
[[nodiscard]] inline Instrument simulate(std::string_view model, const SimulateOptions& options) {
    Instrument instrument = simulate(model);
    if (options.output != OutputMode::varying || options.variation)
        instrument.simulator().set_output_mode(options.output, options.variation);
    return instrument;
}

}  // namespace velto

#include "detail/calls_end.hpp"

#endif  // VELTO_INSTRUMENT_HPP
