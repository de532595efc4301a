#include "Session.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "Errors.h"
#include "Numbers.h"
#include "State.h"

namespace velto::cli {

PortKind KindOf(const std::string& port) {
    if (port.rfind("COM", 0) == 0) return PortKind::serial;
    if (port.rfind("IP", 0) == 0) return PortKind::network;
    if (port.rfind('/', 0) == 0) return PortKind::device;
    return PortKind::simulated;
}

namespace {

// The serial port through which the library opens a device path: the
// first COM<n> whose VeltoSDK_COM<n> is unset (it is set for this process)
// or names that device already.
std::string SerialPortFor(const std::string& device) {
#ifdef _WIN32
    throw UsageError(device + ": on Windows, name a serial port COM<n>");
#else
    for (int n = 1; n < 1000; ++n) {
        const std::string variable = "VeltoSDK_COM" + std::to_string(n);
        const char* mapped = std::getenv(variable.c_str());
        if (mapped != nullptr && mapped[0] != '\0' && device != mapped) continue;
        if (mapped == nullptr || mapped[0] == '\0') setenv(variable.c_str(), device.c_str(), 1);
        return "COM" + std::to_string(n);
    }
    throw UsageError(device + ": every VeltoSDK_COM<n> names another device");
#endif
}

// The state file's name: the model's name, with anything but letters,
// digits, '_' and '-' as '_' (a name the simulator took may still hold a
// '/' after its version digits).
std::string FileNameOf(const std::string& model) {
    std::string name = model;
    for (char& c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!plain) c = '_';
    }
    return name;
}

// --reset erases what a simulated instrument kept: on a terminal after a
// yes, elsewhere only with --yes.
void ConfirmReset(const std::string& port, const std::filesystem::path& file, bool yes) {
    std::error_code ec;
    if (yes || !std::filesystem::exists(file, ec)) return;
    const std::string what = "--reset erases the saved calibration, settings and stored targets of " + port + " (" +
                             file.string() + ")";
    if (!IsTerminal(stdin) || !IsTerminal(stderr)) throw UsageError(what + ": give --yes as well to erase them");
    std::cerr << what << ". Erase them? [y/N] " << std::flush;
    std::string answer;
    std::getline(std::cin, answer);
    if (answer != "y" && answer != "Y" && answer != "yes") throw UsageError("nothing erased");
}

}  // namespace

Session::Session(const std::string& port, const GlobalOptions& options) : port_(port) {
    switch (KindOf(port)) {
    case PortKind::simulated: instrument_ = velto::simulate(port); break;
    case PortKind::device: instrument_ = velto::connect(SerialPortFor(port)); break;
    case PortKind::serial:
    case PortKind::network: instrument_ = velto::connect(port); break;
    }
    info_ = instrument_.info();
    if (!instrument_.simulated()) return;
    if (const std::optional<velto::SimulatedName> read = velto::simulated_name(port); read && !read->exact)
        std::cerr << "velto: note: " << port << " is read as the simulated model " << read->model
                  << " (the product before the first '_', the version from the digits right after it)\n";
    stateFile_ = StateFile(StateFolder(options.state), FileNameOf(port));
    if (options.reset) {
        ConfirmReset(port, stateFile_, options.yes);
        std::error_code ec;
        std::filesystem::remove(stateFile_, ec);
        if (ec) throw FileError(stateFile_.string(), 0, "cannot be removed: " + ec.message());
    } else {
        restore();
    }
    loaded_ = {instrument_.simulator().map(), targets_, output_, variation_};
    if (options.output || options.variation) {
        output_ = options.output.value_or(output_.value_or(velto::OutputMode::varying));
        variation_ = options.variation;
    }
    if (output_) instrument_.simulator().set_output_mode(*output_, variation_);
}

void Session::restore() {
    if (std::optional<SimulatorState> state = LoadState(stateFile_)) {
        try {
            instrument_.simulator().set_map(state->map);
        } catch (const std::invalid_argument& e) {
            throw FileError(stateFile_.string(), 0,
                            std::string("holds an entry the simulator does not take (") + e.what() +
                                "); remove it, or pass --reset");
        }
        targets_ = std::move(state->targets);
        output_ = state->output;
        variation_ = state->variation;
        restoreTargets();
        restoreGeometry();
    }
}

// The targets velto stored that the loaded map lost (a cut spectrum: the
// load is refused with 25) are stored again; a target no longer in the
// list is forgotten.
void Session::restoreTargets() {
    if (targets_.empty()) return;
    const std::vector<int> present = instrument_.targets();
    std::vector<StoredTarget> records = std::move(targets_);
    targets_.clear();
    for (StoredTarget& t : records) {
        if (std::find(present.begin(), present.end(), t.number) == present.end()) continue;
        try {
            (void)instrument_.target(t.number);  // loads, or is refused
            targets_.push_back(std::move(t));
        } catch (const velto::Error& e) {
            if (e.value() != velto::errc::bad_param) throw;
            storeTarget(t.number, t.name, t.spectrum);  // (keeps the record again)
        }
    }
}

// A simulator measures under the geometry its last specular-component
// setting chose, which a loaded map does not carry: the loaded setting is
// made again, so that a reading holds the components the setting reports
// (SCI+SCE kept from an earlier run gives both spectra). A model without
// the setting, or one that refuses it under the loaded conditions, keeps
// what it has.
void Session::restoreGeometry() {
    try {
        instrument_.set_specular(instrument_.specular());
    } catch (const velto::Error&) {
    }
}

void Session::storeTarget(int n, const std::string& name, const Spectrum& spectrum) {
    const velto::Measurement reading(spectrum.values, {spectrum.start, spectrum.end(), spectrum.step});
    instrument_.save_target(n, name, reading);
    if (stateFile_.empty()) return;
    forgetTarget(n);
    targets_.push_back({n, name, spectrum});
}

velto::Target Session::target(int n) {
    try {
        return instrument_.target(n);
    } catch (const velto::Error& e) {
        if (e.value() != velto::errc::no_data) throw;
        throw UsageError("target " + std::to_string(n) + " is empty: " + port_ +
                         " stores nothing under that number (velto target " + port_ + " list shows the stored ones)");
    }
}

bool Session::eraseTarget(int n) {
    const bool stored = instrument_.erase_target(n);
    forgetTarget(n);
    return stored;
}

void Session::forgetTarget(int n) {
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [n](const StoredTarget& t) { return t.number == n; }),
                   targets_.end());
}

void Session::save() {
    if (stateFile_.empty() || !instrument_.connected()) return;
    SaveChanges(stateFile_, loaded_, {instrument_.simulator().map(), targets_, output_, variation_});
}

void Session::close() {
    if (closed_) return;
    closed_ = true;
    save();
    instrument_.disconnect();
}

Session::~Session() {
    if (closed_) return;
    closed_ = true;
    try {
        save();
    } catch (const std::exception& e) {
        std::cerr << "velto: the state of " << port_ << " was not saved: " << e.what() << '\n';
    }
}

std::string DescribeRefusal(const velto::Error& e, const std::string& port) {
    const velto::errc code = e.value();
    const char* name = velto::code_name(code);
    std::string text = (port.empty() ? std::string() : port + ": ") + e.function() + " returned " +
                       std::to_string(e.code().value()) + " (" + (name != nullptr ? name : "no code of the library") +
                       ": " + e.code().message() + ")";
    if (!e.detail().empty()) text += "\n" + std::string(e.detail());
    if (code == velto::errc::not_calibrated)
        text += "\nwith velto: run `velto calibrate " + port + "` first, or pass --calibrate to measure";
    if (code == velto::errc::camera_error)
        text += "\nwith velto: --area auto detects the fitted aperture through the finder camera, which must be on; "
                "give the area by its number instead (velto info " + port +
                " lists them)";
    return text;
}

}  // namespace velto::cli
