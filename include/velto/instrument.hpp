// velto/instrument.hpp: one connected (or simulated) instrument (part of
// velto/velto.hpp): velto::connect(), velto::simulate(), velto::Instrument
// and its calibrations, measurements and trigger, the views it hands out of
// its conditions (settings()), stored targets (stored_targets()), stored
// samples (stored_samples()), finder camera (finder()) and simulator
// (simulator()), and the library's version().
//
// Instruments. velto::Instrument owns one connection (one instrument
// number): it is move-only, and its destructor disconnects and never
// throws. Any member, const or not, may be called from any thread at once,
// as the C functions may: the library serves the calls on one instrument
// one after another, in the order they came; the interface takes no lock
// of its own but the library's hold of the instrument. The offline map's enumeration goes
// through a host-side cursor of the instrument in several calls: two threads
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
// Instrument reaches its number after another connect takes it (they wait
// for none on top of a call of their own thread that a signal interrupted,
// as the exit-time code of a handler's exit() is: docs/connecting.md,
// Process end, fork() and signal handlers). They (and
// the destructor) wait for a hold of the instrument by another thread
// without any process-wide lock: the holder, and every other thread, may
// connect and close other instruments meanwhile (the lock order:
// VeltoSDK.h, Threads). Destroying
// (or moving) an Instrument while another thread uses it is the caller's
// fault, as for any C++ object: share one between threads as a
// std::shared_ptr<velto::Instrument> (each thread holds a copy), and let
// the last owner end it, or disconnect() it first.
//
// Offline mode is one switch for the whole process
// (VeltoSDK_SetOfflineMode), which velto::simulate() and velto::connect()
// neither read nor change: each gives the library the mode of its own
// connect (VeltoSDK_ConnectEx) and takes no process-wide lock. A program
// that also calls VeltoSDK_SetOfflineMode and VeltoSDK_Connect itself
// holds velto::offline_mode_mutex() from its VeltoSDK_SetOfflineMode to the
// end of its VeltoSDK_Connect, and does not disconnect an Instrument's
// number itself (Instrument::release() hands the number over).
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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#if !defined(_WIN32)
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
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

// The pause of measure() between two status polls of a measurement still
// running, as a plant's own loop makes (veltosdk's measure() makes the
// same): a reading's end is seen at most this late, and a reading of a
// second sends about a hundred polls, not thousands. A poll that finds the
// instrument idle, as the simulator's first one does, ends the wait at once.
inline constexpr std::chrono::milliseconds kMeasurementPollPause{10};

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

// How calibrate_as_the_status_asks ended: VELTO_RET_OK (or the last
// warning), or the code of the first call that failed and its function.
struct CalibrationEnd {
    int code = VELTO_RET_OK;
    const char* function = nullptr;
};

// Calibrates as the calibration status asks, the one road of every caller
// (Instrument::calibrate(), the demo, the tests over the C functions): the
// zero and the white calibration, then, the status read after each, the
// first calibration its state names (tables::kCalibrationStates) that has
// not run yet, until it names none; so a model whose state asks for more
// (gloss, user, whatever its defaults switched on) gets each. `status`
// reads the status (int(std::int32_t*), its code), `run` makes one call
// (int(const CalibrationCall&), its code); a code above a warning ends it.
template <class Status, class Run>
CalibrationEnd calibrate_as_the_status_asks(Status&& status, Run&& run) {
    std::uint32_t done = 0;
    CalibrationEnd end;
    const auto one = [&](const CalibrationCall& call) {
        const int ret = run(call);
        done |= 1u << static_cast<int>(call.calibration);
        if (ret > VELTO_RET_WARNING) end = {ret, call.name};
        else if (ret > end.code) end.code = ret;
        return ret <= VELTO_RET_WARNING;
    };
    if (!one(kCalibrationCalls[static_cast<int>(Calibration::zero)])) return end;
    if (!one(kCalibrationCalls[static_cast<int>(Calibration::white)])) return end;
    for (;;) {
        std::int32_t now = -1;
        if (const int ret = status(&now); ret > VELTO_RET_WARNING) return {ret, "VeltoSDK_GetCalibrationStatus"};
        const tables::CalibrationState* state = calibration_state(static_cast<CalibrationStatus>(now));
        const CalibrationCall* next = nullptr;
        if (state != nullptr)
            for (const char* name : state->calls) {
                const std::optional<Calibration> c = calibration_of(name);
                if (c && !(done & (1u << static_cast<int>(*c)))) {
                    next = &kCalibrationCalls[static_cast<int>(*c)];
                    break;
                }
            }
        if (next == nullptr) return end;
        if (!one(*next)) return end;
    }
}
// The same over the C functions alone, on instrument `number`.
inline CalibrationEnd calibrate_as_the_status_asks(std::int32_t number) {
    return calibrate_as_the_status_asks([number](std::int32_t* s) { return VeltoSDK_GetCalibrationStatus(number, s); },
                                        [number](const CalibrationCall& c) { return c.function(number); });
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

// The systems a serial port's advice is given for: Windows names a port
// by the COM number its Device Manager shows; wine opens COM<n> as the
// device its prefix's dosdevices/com<n> links to; Linux opens the device
// VeltoSDK_COM<n> names, else /dev/ttyS<n-1>.
enum class serial_system { posix, windows, wine };

// The Linux path of a wine prefix, the one a user types (ln -sf ...), from
// the forms wine gives its programs in WINECONFIGDIR: "\\??\\unix\\root\\.wine"
// (a path no drive reaches), "\\??\\Z:\\root\\.wine" (through drive Z:, the
// Linux root in every prefix wine makes; wine 8 gives this form even for a
// default prefix), "Z:\\root\\.wine", and a Linux path ("/root/.wine"), each
// given without its trailing separators. Through another drive ("\\??\\H:\\pfx"),
// whose Linux root only the prefix's own dosdevices/h: names: `wineprefix`
// (wine passes WINEPREFIX on where the user set it), else the drive's path.
inline std::string wine_prefix_path(std::string_view given, std::string_view wineprefix = {}) {
    constexpr std::string_view nt = "\\??\\";
    constexpr std::string_view unix_root = "unix\\";
    const bool named = given.substr(0, nt.size()) == nt;
    std::string_view path = named ? given.substr(nt.size()) : given;
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (named && path.substr(0, unix_root.size()) == unix_root)
        path.remove_prefix(unix_root.size() - 1);  // (its separator the Linux root)
    else if (drive && (path[0] == 'Z' || path[0] == 'z'))
        path.remove_prefix(2);
    else if (drive)
        return std::string(wineprefix.empty() ? path : wineprefix);
    std::string linux_path(path);
    std::replace(linux_path.begin(), linux_path.end(), '\\', '/');
    while (linux_path.size() > 1 && linux_path.back() == '/') linux_path.pop_back();
    return linux_path;
}

// What to check where serial port n did not open, in the words of the
// system: the port's number (Windows), the prefix's link (wine, whose
// prefix `config_dir` and `wineprefix` name, as WINECONFIGDIR and
// WINEPREFIX give it: wine_prefix_path), the device's variable and access
// (Linux).
inline std::string serial_advice(serial_system system, int n, std::string_view config_dir = {},
                                 std::string_view wineprefix = {}) {
    const std::string com = "COM" + std::to_string(n);
    switch (system) {
    case serial_system::windows:
        return "check that the instrument is plugged in and that " + com +
               " is its port (the Device Manager shows each adapter's COM number under Ports (COM & LPT))";
    case serial_system::wine: {
        const std::string link = wine_prefix_path(config_dir, wineprefix) + "/dosdevices/com" + std::to_string(n);
        return "check that the instrument is plugged in and that " + link + " links to its device (under wine " +
               com + " opens the device that link names: ln -sf /dev/ttyUSB0 " + link +
               "), which this user may open (on Debian the dialout group may open serial devices)";
    }
    case serial_system::posix:
        break;
    }
    return "check that the instrument is plugged in and that you may open the device (to open another device as " +
           com + ", set VeltoSDK_" + com + " to its path; on Debian the dialout group may open serial devices)";
}

// The advice of serial port n on the system this program runs on (wine
// names its prefix in every program's environment, WINECONFIGDIR, and
// passes WINEPREFIX on where the user set it).
inline std::string serial_advice(int n) {
#if defined(_WIN32)
    const char* prefix = std::getenv("WINECONFIGDIR");
    const char* wineprefix = std::getenv("WINEPREFIX");
    if (prefix != nullptr && prefix[0] != '\0')
        return serial_advice(serial_system::wine, n, prefix, wineprefix != nullptr ? wineprefix : "");
    return serial_advice(serial_system::windows, n);
#else
    return serial_advice(serial_system::posix, n);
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
// name does not resolve.  On Windows the name is not looked up (the lookup
// would need the application to start Winsock and link ws2_32, which a
// header over the C interface does not ask of it), so this is false there
// and a connect to a name that does not resolve fails with the message of
// any TCP connect that fails ("no TCP connection to 'IP<name>': check the
// address ..."), never the one naming the host name.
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

// The IPv4 address a host name resolves to now, dotted ("10.0.0.5"), as the
// client asks the system itself; empty for an address, a name without one,
// or on Windows (as unresolved_host).
inline std::string host_address(std::string_view host) {
#if defined(_WIN32)
    (void)host;
    return std::string();
#else
    if (host.empty() || std::all_of(host.begin(), host.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); }))
        return std::string();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string text;
    if (::getaddrinfo(std::string(host).c_str(), nullptr, &hints, &found) == 0 && found != nullptr &&
        found->ai_family == AF_INET) {
        const auto* address = reinterpret_cast<const unsigned char*>(
            &reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr);
        char dotted[16];
        std::snprintf(dotted, sizeof dotted, "%u.%u.%u.%u", address[0], address[1], address[2], address[3]);
        text = dotted;
    }
    if (found != nullptr) ::freeaddrinfo(found);
    return text;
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

// Why a serial device may not have opened, in the system's words, as the
// client finds it by asking the system itself (a failed connect leaves no
// reason: errno after a call of the library holds nothing promised): a
// device path that is not there or that this process may not read and
// write.  Empty when neither (or on Windows, whose \\.\COM<n> is no path
// to ask about).
inline std::string device_reason(const std::string& path) {
#if defined(_WIN32)
    (void)path;
    return std::string();
#else
    if (::access(path.c_str(), R_OK | W_OK) == 0) return std::string();
    return " (" + std::generic_category().message(errno) + ")";
#endif
}

// Why no route leads to an IPv4 address, in the system's words (" (Network
// is unreachable)"), as the client finds it by asking the system itself: a
// datagram socket aimed there (which sends nothing), for the words of a
// discovery that failed (a connect's are the library's refusal). Empty where
// a route leads there, or on Windows (as unresolved_host: the discovery's
// words then stand without the system's).
inline std::string route_reason(const std::string& address) {
#if defined(_WIN32)
    (void)address;
    return std::string();
#else
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(48537);
    unsigned parts[4] = {};
    if (std::sscanf(address.c_str(), "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]) != 4)
        return std::string();
    to.sin_addr.s_addr = htonl(parts[0] << 24 | parts[1] << 16 | parts[2] << 8 | parts[3]);
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) return " (" + std::generic_category().message(errno) + ")";
    const int yes = 1;
    ::setsockopt(s, SOL_SOCKET, SO_BROADCAST, &yes, sizeof yes);
    std::string reason;
    if (::connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0)
        reason = " (" + std::generic_category().message(errno) + ")";
    ::close(s);
    return reason;
#endif
}

// A connect whose connection was made, then ended because the model's steps
// after the connect failed.
inline std::string made_then_failed(int ret, std::string_view port) {
    std::string text(1, '\'');
    text.append(port.data(), port.size());
    text += "' was connected, but the model's steps after the connect failed (code " + std::to_string(ret) +
            "); the connection was ended";
    return text;
}

// A connect refusal's words from the header's table with the names filled
// in: <name> the port name given, <line> the serial line it is (COM<n>, its
// number read as the library reads it), <device> the device that line opens.
inline std::string refusal_words(std::string text, std::string_view port) {
    const std::optional<int> number = serial_number(port);
    const std::pair<std::string_view, std::string> names[] = {
        {"<name>", std::string(port)},
        {"<line>", number ? "COM" + std::to_string(*number) : std::string(port)},
        {"<device>", number ? serial_device(*number) : std::string(port)}};
    for (const auto& [mark, filled] : names)
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + filled.size()))
            text.replace(at, mark.size(), filled);
    return text;
}

// What a failed connect means, in words to act on: the port and the likely
// cause (a simulated model's name without offline mode, an unknown model, a
// device path or a serial name the library does not take, a port that does
// not open with the system's reason, a host name that does not resolve, no
// answer), or for a refused connect the cause the library gave (`refusal`,
// VeltoSDK_GetConnectRefusal), in the words of its row of
// tables::kConnectRefusals (the header's VeltoConnectRefusal table). With
// `search`, the same words of a search of the port (VeltoSDK_SearchInstrument
// opens and identifies it as a connect does, and leaves its refusal too).
inline std::string connect_failure(int ret, std::string_view port, bool offline,
                                   std::int32_t refusal = VELTO_CONNECT_REFUSAL_NONE, bool search = false) {
    std::string name(1, '\'');
    name.append(port.data(), port.size()) += '\'';
    if (ret == VELTO_RET_CONNECTION_ERROR && refusal != VELTO_CONNECT_REFUSAL_NONE &&
        refusal != VELTO_CONNECT_REFUSAL_PORT)
        for (const tables::ConnectRefusal& r : tables::kConnectRefusals)
            if (r.refusal == refusal)
                return refusal_words(r.cause, port) + ", so " + name +
                       (search ? " was not searched: " : " was not connected: ") + refusal_words(r.advice, port);
    if (offline && ret != VELTO_RET_NO_DEVICE) return made_then_failed(ret, port);
    if (offline) {
        // A model's name in another case, else the first model of its
        // product named in another case.
        std::string hint;
        for (const std::string& model : simulated_models())
            if (hint.empty() && same_name(model, port)) hint = "did you mean '" + model + "'? ";
        for (const std::string& model : simulated_models()) {
            const std::string_view product = std::string_view(model).substr(0, model.find('_'));
            if (hint.empty() && same_name(product, port.substr(0, port.find('_'))))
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
        return name + " opened, but no instrument answered there in time (the " + (search ? "search" : "connect") +
               " waits 200 ms, then 400 ms for the replies that identify it, so an instrument that answers slower "
               "cannot connect): is it switched on and connected, and is it a Velto instrument?";
    if (serial)
        return "serial port " + name + ": " + serial_device(number) + " did not open" +
               device_reason(serial_device(number)) + ": " + serial_advice(number);
    const std::string_view host = port.substr(2);
    if (unresolved_host(host))
        return "no TCP connection to " + name + ": the host name '" + std::string(host) +
               "' does not resolve (no IPv4 address is known for it): check the name, or give the instrument's "
               "address (IP192.168.1.20)";
    // (An address no network reaches is the library's refusal, above, on
    // every system; what else made the TCP connect fail is in its log.)
    const std::string address = host_address(host);
    const std::string gave = address.empty() ? std::string() : " (the host name gives the address " + address + ")";
    return "no TCP connection to " + name + gave + ": check the address and that the instrument is switched on and on "
           "the network";
}

// What a failed discovery means (VeltoSDK_SearchWLANDevice returned 100):
// its request did not go out to the broadcast address, with the system's
// reason where the client finds one, or its socket did not open; never a
// connection's advice, as a discovery has none.
inline std::string discovery_failure() {
    VeltoIpAddress at{};
    VeltoSDK_GetWLANBroadcast(&at);
    const std::string address = std::to_string(at.octet[0]) + "." + std::to_string(at.octet[1]) + "." +
                                std::to_string(at.octet[2]) + "." + std::to_string(at.octet[3]);
    return "the discovery's request to " + address + " could not be sent" + route_reason(address) +
           ": no network reaches that broadcast address (this computer has no address on that network, its cable "
           "is out, or no route leads there), or the discovery's socket did not open (the library's log says "
           "which): check the network connection and the broadcast address, then discover again";
}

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
        if (!connection_ || connection_->closed.exchange(true)) return;
        const int ret = let_go_of_number();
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

    // Holds the instrument for this thread while the returned guard lives
    // (VeltoSDK_LockInstrument, the unlock in its destructor on every way
    // out), so that no other thread's call on it lands between the calls of
    // a scope, as measure() holds it for its own:
    //     { const auto held = halvo.hold(); halvo.calibrate(); m = halvo.measure(); }
    // Holds of one thread nest. Other threads' calls on the instrument, and
    // their disconnect(), wait for the guard's end. Throws
    // Error(errc::connection_error) once disconnected or replaced (naming
    // what replaced it).
    [[nodiscard]] detail::Hold hold() const { return hold_instrument("velto::Instrument::hold"); }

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
        (void)detail::calibrate_as_the_status_asks(
            [&](std::int32_t* status) {
                *status = static_cast<std::int32_t>(calibration_status());
                return VELTO_RET_OK;
            },
            [&](const detail::CalibrationCall& call) {
                if (before) before(call.calibration);
                velto_hpp_scope(call.name).check(call.function(number_), call.name);
                return VELTO_RET_OK;
            });
    }
    // One calibration each; each throws the Error of its C function
    // (errc::not_supported where the model lacks it).
    void calibrate_zero() { VELTO_HPP_CALL(VeltoSDK_PerformZeroCalibration, number_); }
    void calibrate_white() { VELTO_HPP_CALL(VeltoSDK_PerformWhiteCalibration, number_); }
    void calibrate_gloss() { VELTO_HPP_CALL(VeltoSDK_PerformGlossCalibration, number_); }
    void calibrate_user() { VELTO_HPP_CALL(VeltoSDK_PerformUserCalibration, number_); }

    // ------------------------------------------------------ measurement
    // Starts a measurement, polls until it has finished (a pause of
    // detail::kMeasurementPollPause between polls), reads the reading
    // once (VeltoSDK_LoadLatestData) and returns a copy of each of its data
    // types, with the warning its calls reported (Measurement::has_warning).
    // A measurement still running after `timeout` is cancelled:
    // Error(errc::timeout, "VeltoSDK_PollingMeasurement"); any other refusal
    // is the Error of its C function (errc::not_calibrated from the poll of
    // an instrument not calibrated). The time-out counts from the start,
    // once measure() has the instrument: the wait for another thread's hold
    // before it has no bound (it lasts as long as that hold), and each of
    // its exchanges with an instrument that stopped answering takes that
    // exchange's time-outs (about 22 s) before the time-out is looked at.
    // To give the instrument up sooner, another thread calls disconnect()
    // (that alone: the Instrument lives on while a thread uses it, as the
    // top of this file says): the call waiting then ends within 50 ms
    // (docs/connecting.md, When an instrument stops answering).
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
                // (The time-out is the error, whatever the cancel met.)
                velto_hpp_scope("VeltoSDK_CancelMeasurement").peek(VeltoSDK_CancelMeasurement(number_));
                detail::fail(VELTO_RET_TIMEOUT, "VeltoSDK_PollingMeasurement",
                             "the measurement did not end within " + std::to_string(timeout.count()) +
                                 " ms and was cancelled");
            }
            std::this_thread::sleep_for(detail::kMeasurementPollPause);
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
    // The measurement and display conditions and what the model offers, a
    // view (velto/conditions.hpp) of this Instrument's connection.
    [[nodiscard]] Settings settings() const noexcept { return Settings(number_, connection_); }
    // The short forms of settings()'s members, each its settings() member
    // (the same calls, the same errors).
    [[nodiscard]] Area area() const { return settings().area(); }
    void set_area(Area area) { settings().set_area(area); }
    [[nodiscard]] Mode mode() const { return settings().mode(); }
    void set_mode(Mode mode) { settings().set_mode(mode); }
    [[nodiscard]] Specular specular() const { return settings().specular(); }
    void set_specular(Specular specular) { settings().set_specular(specular); }
    [[nodiscard]] Uv uv() const { return settings().uv(); }
    void set_uv(Uv uv) { settings().set_uv(uv); }
    [[nodiscard]] UvFilter uv_filter() const { return settings().uv_filter(); }
    void set_uv_filter(UvFilter filter) { settings().set_uv_filter(filter); }
    [[nodiscard]] ObserverAndIlluminant observer_and_illuminant(int condition = 0) const {
        return settings().observer_and_illuminant(condition);
    }
    void set_observer_and_illuminant(ObserverAndIlluminant pair, int condition = 0) {
        settings().set_observer_and_illuminant(pair, condition);
    }
    [[nodiscard]] ColorSpace color_space() const { return settings().color_space(); }
    void set_color_space(ColorSpace space) { settings().set_color_space(space); }
    [[nodiscard]] Equation equation() const { return settings().equation(); }
    void set_equation(Equation equation) { settings().set_equation(equation); }
    [[nodiscard]] Capabilities capabilities() const { return settings().capabilities(); }

    // ---------------------------------------------------------- targets
    // The stored targets and their tolerances, a view (velto/targets.hpp)
    // of this Instrument's connection.
    [[nodiscard]] StoredTargets stored_targets() const noexcept { return StoredTargets(number_, connection_); }
    // The short forms of stored_targets()'s members, each its
    // stored_targets() member (the same calls, the same errors).
    [[nodiscard]] std::vector<int> targets() const { return stored_targets().list(); }
    [[nodiscard]] Target target(int n) const { return stored_targets().read(n); }
    void save_target(int n, std::string_view name, const Measurement& measurement) {
        stored_targets().save(n, name, measurement);
    }
    bool erase_target(int n) { return stored_targets().erase(n); }
    [[nodiscard]] std::vector<Tolerance> target_tolerances(int n) const { return stored_targets().tolerances(n); }
    void set_target_tolerances(int n, const std::vector<Tolerance>& tolerances) {
        stored_targets().set_tolerances(n, tolerances);
    }

    // ---------------------------------------------------------- samples
    // The stored samples, a view (velto/targets.hpp) of this Instrument's
    // connection.
    [[nodiscard]] StoredSamples stored_samples() const noexcept { return StoredSamples(number_, connection_); }
    // The short forms of stored_samples()'s members, each its
    // stored_samples() member (the same calls, the same errors).
    [[nodiscard]] std::vector<int> samples() const { return stored_samples().list(); }
    [[nodiscard]] Sample sample(int n) const { return stored_samples().read(n); }
    void save_sample(int n, std::string_view name, const Measurement& measurement, int target = 0) {
        stored_samples().save(n, name, measurement, target);
    }
    void erase_sample(int n) { stored_samples().erase(n); }

    // ----------------------------------------------------------- images
    // The finder camera of the camera models, a view (velto/images.hpp) of
    // this Instrument's connection.
    [[nodiscard]] Finder finder() const noexcept { return Finder(number_, connection_); }
    // The short forms of finder()'s members, each its finder() member (the
    // same calls, the same errors).
    void set_finder(bool on) { finder().set_enabled(on); }
    [[nodiscard]] Image finder_image() const { return finder().image(); }
    [[nodiscard]] Image measurement_image() const { return finder().measurement_image(); }
    [[nodiscard]] Offset finder_center() const { return finder().center(); }
    void set_finder_center(Offset offset) { finder().set_center(offset); }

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

    // Connects in the mode asked for, then reads the wavelength grid.
    static Instrument open(std::string_view port, bool offline) {
        VeltoPortInfo c{};
        detail::copy_text(port, c.port_name, sizeof c.port_name, offline ? "model name" : "port name");
        if (!offline) detail::check_port_name(port);
        Instrument instrument;
        instrument.connection_ = std::make_shared<detail::Connection>();
        detail::Connection& connection = *instrument.connection_;
        connection.simulated = offline;
        // The library alone decides what the connect replaces and which
        // number it takes, and says which connection it made; no lock of
        // this interface is held meanwhile (the connect may wait for a
        // hold of the connection it replaces).
        // The library writes the number and the id into the connection, so
        // that whatever throws from here on (a read after the connect, an
        // allocation), the Instrument's end disconnects the connection made
        // by its id.
        const int ret =
            VeltoSDK_ConnectEx(&c, offline ? VELTO_OFFLINE : VELTO_ONLINE, &connection.number, &connection.id);
        const int number = connection.number;
        connection.port = std::string(port);
        if (ret > VELTO_RET_WARNING && connection.id != 0 && number >= 0) {
            // The connection was made, then the model's steps after the
            // connect failed (the library keeps it: no Instrument owns it,
            // so it is ended here, by its id), or another thread's connect
            // replaced it before the connect's last step (nothing ended).
            if (VeltoSDK_DisconnectConnection(number, connection.id) == VELTO_RET_OK)
                detail::fail(ret, "VeltoSDK_Connect", detail::made_then_failed(ret, port));
            if (ret == VELTO_RET_CONNECTION_ERROR) detail::fail_not_own(connection, "VeltoSDK_Connect");
        }
        if (ret > VELTO_RET_WARNING) {
            std::int32_t refusal = VELTO_CONNECT_REFUSAL_NONE;
            if (ret == VELTO_RET_CONNECTION_ERROR) VeltoSDK_GetConnectRefusal(&refusal);
            detail::fail(ret, "VeltoSDK_Connect", detail::connect_failure(ret, port, offline, refusal));
        }
        if (number < 0 || number >= VELTO_INSTRUMENTS) detail::fail(VELTO_RET_UNEXPECTED_VALUE, "VeltoSDK_Connect");
        instrument.number_ = number;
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
    // (compared under the library's hold, so that no connect replaces it in
    // between; the exchange in flight ends within 50 ms first); 0 when
    // another connection is there.
    int disconnect_own() const noexcept {
        // (The connection's number: written by the connect, before
        // Instrument::open() has taken it for number_.)
        const int ret = VeltoSDK_DisconnectConnection(connection_->number, connection_->id);
        // (100: no longer connected, or a connect of another thread replaced it.)
        return ret == VELTO_RET_CONNECTION_ERROR ? VELTO_RET_OK : ret;
    }
    void close() noexcept {
        if (connection_ && !connection_->closed.exchange(true)) let_go_of_number();
    }
    // Once marked closed: disconnects and waits until the calls in flight
    // have ended (they end with 100 after the library's disconnect). No
    // process-wide lock is held meanwhile, as both wait for the instrument:
    // a connect that takes the number sooner meets none of these calls, as
    // each holds the instrument and checks the connection's id.
    int let_go_of_number() const noexcept {
        const int ret = disconnect_own();
        detail::CallScope::wait_for_calls(*connection_);
        return ret;
    }
    detail::CallScope velto_hpp_scope(const char* function) const {
        return detail::CallScope(connection_.get(), function);
    }
    // Holds the instrument across the C calls of one member; throws as a
    // call does when the Instrument has let go of its number or another
    // connect replaced its connection.
    detail::Hold hold_instrument(const char* function) const {
        return detail::hold_connection(connection_.get(), function);
    }
    void changed() noexcept {
        if (connection_) connection_->skipped.store(0, std::memory_order_relaxed);
    }

    // A measurement's return: for a missing calibration the error says which
    // one, read from the status.
    int check_measuring(int ret, const char* function) const {
        if (ret <= VELTO_RET_WARNING) return ret;
        std::int32_t status = -1;
        if (ret == VELTO_RET_NOT_CALIBRATED &&
            velto_hpp_scope("VeltoSDK_GetCalibrationStatus").peek(VeltoSDK_GetCalibrationStatus(number_, &status)) <=
                VELTO_RET_WARNING) {
            // (The guidance names the calibrations this model offers.)
            VeltoInstrumentInfo info{};
            const bool known = velto_hpp_scope("VeltoSDK_GetInstrumentInfo")
                                   .peek(VeltoSDK_GetInstrumentInfo(number_, &info)) <= VELTO_RET_WARNING;
            const std::string product =
                known ? detail::field_text(info.InstrumentName, sizeof info.InstrumentName) : std::string();
            const int version = connection_ && connection_->protocol_version ? *connection_->protocol_version : 0;
            detail::fail(ret, function,
                         not_calibrated_detail(static_cast<CalibrationStatus>(status), product, version));
        }
        detail::fail(ret, function);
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

    int number_ = -1;
    std::shared_ptr<detail::Connection> connection_;
};

// Connects the instrument on a port: "COM<n>" (serial) or "IP<address>"
// (TCP, at the instruments' port 48537), at most 31 bytes (a longer
// name, or an address with a port, "IP10.0.0.5:48537":
// std::invalid_argument).
// Throws the Error of VeltoSDK_Connect, its detail saying the likely cause
// and what to do (errc::connection_error for a port that does not open or
// every instrument number in use, errc::no_device for no instrument
// answering), or of the reads that follow it (VeltoSDK_GetInstrumentInfo).
[[nodiscard]] inline Instrument connect(std::string_view port) { return Instrument::open(port, false); }

// An instrument found without connecting it (search(), discover()): the
// port name that connect() takes for it, its serial number and its
// product. A station compares serial_number with the one it owns (and,
// once connected, with info().serial_number).
struct Found {
    std::string port;  // "COM3", "IP192.168.1.20"
    std::int32_t serial_number = 0;
    std::string product;  // "Halvo"
};

// Identifies the instrument on a port without connecting it
// (VeltoSDK_SearchInstrument): "COM<n>" or "IP<address>", as connect()
// takes it (std::invalid_argument as there). Where the port is connected
// already, the identification runs on that connection, which stays (a
// connection whose link reached another instrument still answers its own
// instrument's identification: disconnect it before searching its port).
// Throws Error(errc::connection_error) where the port does not open,
// Error(errc::no_device) where no instrument answers there (a search of a
// host gone from the network waits for the three connect attempts, about
// 9 s; one where nothing answers on an open port, the identification's
// time-outs); its detail says why as a connect's would: no such port, a
// line another program holds, no TCP connection.
[[nodiscard]] inline Found search(std::string_view port) {
    VeltoPortInfo c{};
    detail::copy_text(port, c.port_name, sizeof c.port_name, "port name");
    detail::check_port_name(port);
    VeltoSearchInfo info{};
    if (const int ret = VeltoSDK_SearchInstrument(&c, &info); ret > VELTO_RET_WARNING) {
        std::int32_t refusal = VELTO_CONNECT_REFUSAL_NONE;
        if (ret == VELTO_RET_CONNECTION_ERROR) VeltoSDK_GetConnectRefusal(&refusal);
        detail::fail(ret, "VeltoSDK_SearchInstrument", detail::connect_failure(ret, port, false, refusal, true));
    }
    return Found{std::string(port), info.serial_number,
                 detail::field_text(info.product_name, sizeof info.product_name)};
}

// Finds the instruments on the network that answer a UDP broadcast
// (VeltoSDK_SearchWLANDevice, then VeltoSDK_GetWLANDevice for each reply):
// each with its port "IP<a.b.c.d>", serial number and name. Blocks for at
// least 3 s (it collects replies until none came for 3 s). The request goes
// to the process's broadcast address (VeltoSDK_SetWLANBroadcast,
// 255.255.255.255 at the start); discover(address) sets that address first
// and keeps it for the process ("192.168.1.255"; an address that is not
// four numbers 0 to 255: std::invalid_argument). Throws
// Error(errc::connection_error) where the socket does not open or the
// request cannot be sent (no network reaches the broadcast address: its
// detail says so).
[[nodiscard]] inline std::vector<Found> discover() {
    std::int32_t count = 0;
    if (const int ret = VeltoSDK_SearchWLANDevice(&count); ret > VELTO_RET_WARNING)
        detail::fail(ret, "VeltoSDK_SearchWLANDevice",
                     ret == VELTO_RET_CONNECTION_ERROR ? detail::discovery_failure() : std::string());
    std::vector<Found> found;
    for (std::int32_t i = 0; i < count; ++i) {
        VeltoWlanDeviceInfo reply{};
        // (A reply not of the form "a.b.c.d,name,serial" is left out.)
        if (VeltoSDK_GetWLANDevice(i, &reply) != VELTO_RET_OK) continue;
        char port[24];
        std::snprintf(port, sizeof port, "IP%d.%d.%d.%d", static_cast<int>(reply.IpAddress[0]),
                      static_cast<int>(reply.IpAddress[1]), static_cast<int>(reply.IpAddress[2]),
                      static_cast<int>(reply.IpAddress[3]));
        found.push_back(Found{port, reply.SerialNo,
                              detail::field_text(reply.InstrumentName, sizeof reply.InstrumentName)});
    }
    return found;
}
[[nodiscard]] inline std::vector<Found> discover(std::string_view broadcast) {
    VeltoIpAddress address{};
    std::size_t at = 0;
    for (int octet = 0; octet < 4; ++octet) {
        if (octet > 0 && (at >= broadcast.size() || broadcast[at++] != '.'))
            throw std::invalid_argument("velto::discover: not an IPv4 address: " + std::string(broadcast));
        int value = 0, digits = 0;
        for (; at < broadcast.size() && broadcast[at] >= '0' && broadcast[at] <= '9' && digits < 3; ++at, ++digits)
            value = value * 10 + (broadcast[at] - '0');
        if (digits == 0 || value > 255)
            throw std::invalid_argument("velto::discover: not an IPv4 address: " + std::string(broadcast));
        address.octet[octet] = value;
    }
    if (at != broadcast.size())
        throw std::invalid_argument("velto::discover: not an IPv4 address: " + std::string(broadcast));
    detail::check(VeltoSDK_SetWLANBroadcast(&address), "VeltoSDK_SetWLANBroadcast");
    return discover();
}

// Connects a new simulated instrument of a model: "<product>_<version>"
// (simulated_models() lists them), at most 31 bytes (a longer name:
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
