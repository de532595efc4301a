#include "Session.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "Conditions.h"
#include "Errors.h"
#include "Interrupt.h"
#include "Numbers.h"
#include "Output.h"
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

// A serial port by its name and the device its line opens, by velto.hpp's
// own rule, the one its connect messages name the device by: "COM1
// (/dev/pts/2)", "COM0147 (/dev/ttyS146)".
std::string PortWithDevice(const std::string& port) {
    const std::optional<int> line = velto::detail::serial_number(port);
    return line ? port + " (" + velto::detail::serial_device(*line) + ")" : port;
}

// --reset erases what a simulated instrument kept: on a terminal after a
// yes, elsewhere only with --yes (without it, this refuses).
void ConfirmReset(const std::string& port, const std::filesystem::path& file) {
    const std::string what = "--reset erases the saved calibration, settings and stored targets of " + port + " (" +
                             file.string() + ")";
    if (!IsTerminal(stdin) || !IsTerminal(stderr)) throw UsageError(what + ": give --yes as well to erase them");
    std::cerr << what << ". Erase them? [y/N] " << std::flush;
    std::string answer;
    // (Ctrl-C ends the prompt, and the run with status 130.)
    if (!ReadLine(answer) || (answer != "y" && answer != "Y" && answer != "yes")) throw UsageError("nothing erased");
}

void Warn(const std::string& text) { std::cerr << "velto: warning: " << text << '\n'; }

// After Ctrl-C, a connect that has not returned: it cannot be given up
// (its identification and TCP attempts end by their own time-outs), and
// nothing of the run is written yet, so velto leaves it and ends.
void LeaveTheConnect(const std::string& port) {
    std::cerr << "velto: the connect to " << PortWithDevice(port) << " cannot be given up (it ends by its own time-outs, up to "
              << "about 15 s): velto ends without it\n";
    std::fflush(stdout);
    std::_Exit(kExitInterrupted);
}

// After Ctrl-C, an instrument that has not answered the call in progress:
// disconnected from this thread (velto.hpp's disconnect, as for any
// program), which ends the call within about 0.2 s; it and every later
// call throw, and the run ends with what it had.
void GiveUp(velto::Instrument& instrument, const std::string& port) {
    std::cerr << "velto: " << PortWithDevice(port) << " did not answer within " << kGiveUpAfter.count()
              << " ms of Ctrl-C: velto gives it up (disconnects it)\n";
    instrument.disconnect();
}

// A refusal as a warning gives it: the library's words for its own, else
// the message.
std::string WhyOf(const std::exception& e, const std::string& port) {
    if (const auto* refusal = dynamic_cast<const velto::Error*>(&e)) return DescribeRefusal(*refusal, port);
    return e.what();
}

bool IsKeptName(std::string_view name) { return StateFolderNameOf(FoldedName(name)).has_value(); }

// The name, in the state folder, of the file of velto's own that an
// output reaches now: by identity a file of the folder as the run opened
// it (also by a link or a hard link of another name), or a name velto
// keeps in that folder (a file not made yet); where no folder is there to
// open, a name velto keeps in a folder of that path.
std::optional<std::string> OwnFileReached(StateDirectory& folder, const std::string& output) {
    const std::filesystem::path reached = ReachedPath(output);
    const std::string name = FoldedName(reached);
    try {
        folder.open(false);
    } catch (const FileError&) {
        // (A folder that cannot be opened: compared by its path below.)
    }
    if (!folder.opened()) {
        if (IsKeptName(name) && SameFolder(reached.parent_path(), folder.path())) return name;
        return std::nullopt;
    }
    if (const std::optional<FileId> id = IdentityOf(reached))
        if (std::optional<std::string> own = folder.nameOf(*id, IsKeptName)) return own;
    if (const std::optional<FileId> here = folder.identity();
        here && IsKeptName(name) && IdentityOf(reached.parent_path()) == here)
        return name;
    return std::nullopt;
}

}  // namespace

std::shared_ptr<StateDirectory> RunStateFolder(const std::filesystem::path& folder) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<StateDirectory>> folders;
    const std::lock_guard<std::mutex> lock(mutex);
    std::shared_ptr<StateDirectory>& opened = folders[folder.string()];
    if (!opened) opened = std::make_shared<StateDirectory>(folder);
    return opened;
}

std::optional<std::filesystem::path> StateFileOf(const std::string& port, const GlobalOptions& options) {
    if (KindOf(port) != PortKind::simulated) return std::nullopt;
    return StateFile(StateFolder(options.state), FileNameOf(port));
}

void RefuseOutputsOnState(const std::vector<std::pair<std::string, std::string>>& outputs, const std::string& port,
                          const GlobalOptions& options) {
    if (const std::optional<std::filesystem::path> state = StateFileOf(port, options)) {
        StateDirectory& folder = *RunStateFolder(StateFolder(options.state));
        const std::string own = FoldedName(*state);
        for (const auto& [option, output] : outputs) {
            if (output.empty()) continue;
            if (const std::optional<std::string> reached = OwnFileReached(folder, output);
                reached && FoldedName(*reached) == own)
                throw UsageError(option + " " + output + " is the file of the saved state of " + port + " (" +
                                 state->string() + "), which this run reads: velto writes over no file it reads, "
                                 "not even with --force; give " + option + " another file");
        }
    }
    RefuseOutputsInStateFolder(outputs, options);
}

void RefuseOutputsInStateFolder(const std::vector<std::pair<std::string, std::string>>& outputs,
                                const GlobalOptions& options) {
    std::filesystem::path folder;
    try {
        folder = StateFolder(options.state);
    } catch (const UsageError&) {
        return;  // (no state folder at all: no run keeps a state, none sweeps)
    }
    // The folder as this run opens it (where it exists), the one its save
    // goes to: checked here, and again at each output's opening, on the
    // file opened.
    const std::shared_ptr<StateDirectory> opened = RunStateFolder(folder);
    KeepFolderFromOutputs(opened, IsKeptName, "a file that velto keeps in the state folder");
    for (const auto& [option, output] : outputs) {
        if (output.empty()) continue;
        if (const std::optional<std::string> reached = OwnFileReached(*opened, output)) {
            const std::optional<StateFolderName> own = StateFolderNameOf(FoldedName(*reached));
            throw UsageError(option + " " + output + " is a name of velto's own files beside the saved state of " +
                             own->model + " (" + std::string(own->what) + "): give " + option + " another file");
        }
    }
}

Session::Session(const std::string& port, const GlobalOptions& options, StateChanges changes) : port_(port) {
    if (StateFileOf(port, options)) {
        const bool intended = changes == StateChanges::intended || options.reset || options.output || options.variation;
        const std::filesystem::path folder = StateFolder(options.state);
        // The folder is opened once, first, where it exists (else where the
        // save makes it), and shared with the outputs' checks: every later
        // step and check of the state reaches what was opened, whatever
        // link or mount on the way is changed since.
        stateFolder_ = RunStateFolder(folder);
        const FolderCheck check = stateFolder_->open(false) ? stateFolder_->check() : CheckStateFolder(folder);
        // (A file in the folder's place holds no state to load either.)
        if (check.state == FolderState::file)
            throw FileError(folder.string(), 0,
                            check.words + ": velto keeps the state of a simulated model such as " + port +
                                " in a file of its own in the state folder; give --state a folder");
        if (intended && check.state != FolderState::usable)
            throw FileError(folder.string(), 0,
                            check.words + ": " + port +
                                " keeps its calibration, settings and stored targets there, which this command "
                                "changes; " +
                                (check.state == FolderState::readOnly ? "make the folder writable, or give --state DIR"
                                                                      : "give --state a folder that exists or can be made"));
    }
    if (KindOf(port) == PortKind::simulated) {
        instrument_ = velto::simulate(port);
    } else {
        const std::string name = KindOf(port) == PortKind::device ? SerialPortFor(port) : port;
        {
            const AfterInterrupt leave([&port] { LeaveTheConnect(port); });
            instrument_ = velto::connect(name);
        }
        giveUp_ = std::make_unique<AfterInterrupt>([this] { GiveUp(instrument_, port_); });
    }
    info_ = instrument_.info();
    if (!instrument_.simulated()) return;
    if (const std::optional<velto::SimulatedName> read = velto::simulated_name(port); read && !read->exact)
        std::cerr << "velto: note: " << port << " is read as the simulated model " << read->model
                  << " (the product before the first '_', the version from the digits right after it)\n";
    stateFile_ = *StateFileOf(port, options);
    if (options.reset) {
        // The folder is made where missing and opened first: the state
        // looked for, asked about and erased is the one in it. A state that
        // another run saved there since the look is asked about as well.
        stateFolder_->open(true);
        const std::string name = stateFile_.filename().string();
        bool erase = options.yes;
        if (!erase && stateFolder_->holds(name)) {
            ConfirmReset(port, stateFile_);
            erase = true;
        }
        // (The model's default state, under a reset of its own: the runs
        // that loaded the state before it save nothing over it.)
        SimulatorState fresh;
        fresh.map = instrument_.simulator().map();
        while (!ResetState(*stateFolder_, name, fresh, erase)) {
            ConfirmReset(port, stateFile_);
            erase = true;
        }
        reset_ = fresh.reset;
        loadedFromFile_ = true;
    } else {
        restore();
    }
    loaded_ = {instrument_.simulator().map(), targets_, output_, variation_, reset_};
    if (options.output || options.variation) {
        output_ = options.output.value_or(output_.value_or(velto::OutputMode::varying));
        variation_ = options.variation;
    }
    if (output_) instrument_.simulator().set_output_mode(*output_, variation_);
}

void Session::restore() {
    if (std::optional<SimulatorState> state = LoadState(*stateFolder_, stateFile_.filename().string())) {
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
        reset_ = state->reset;
        loadedFromFile_ = true;
        restoreTargets();
        restoreSettings();
    }
}

// The targets velto stored that the loaded map lost (a cut spectrum: the
// load is refused) are stored again; a target no longer in the list is
// forgotten. One that cannot be stored again is named in a warning and
// kept in the state, for a later run, a delete or a save over it: velto
// goes past the instrument's refusal of the item (RefusesTheItem), and
// ends at any other failure.
void Session::restoreTargets() {
    if (targets_.empty()) return;
    std::vector<int> present;
    try {
        present = instrument_.targets();
    } catch (const velto::Error& e) {
        if (!RefusesTheItem(e)) throw;
        Warn("the targets of " + port_ + " cannot be listed, so velto kept them as they were: " +
             DescribeRefusal(e, port_));
        return;
    }
    std::vector<StoredTarget> records = std::move(targets_);
    targets_.clear();
    for (StoredTarget& t : records) {
        if (std::find(present.begin(), present.end(), t.number) == present.end()) continue;
        try {
            (void)instrument_.target(t.number);  // loads, or is refused
            targets_.push_back(std::move(t));
            continue;
        } catch (const velto::Error& e) {
            if (!RefusesTheItem(e)) throw;
        }
        try {
            storeTarget(t.number, t.name, t.spectrum, t.uv, t.origin, t.area);  // (keeps the record again)
        } catch (const std::exception& e) {
            if (const auto* refusal = dynamic_cast<const velto::Error*>(&e); refusal && !RefusesTheItem(*refusal)) throw;
            Warn("target " + std::to_string(t.number) + " (" + t.name + ") of " + port_ +
                 " cannot be stored again in the simulated instrument, so it stays in the state as it was (`velto "
                 "target " + port_ + " delete " + std::to_string(t.number) + "` removes it): " + WhyOf(e, port_));
            forgetTarget(t.number);
            targets_.push_back(std::move(t));
        }
    }
}

// A simulator measures under the conditions its last settings chose,
// which a loaded map holds but does not make: each loaded setting is made
// again, so that a reading is what the settings report (SCI+SCE kept from
// an earlier run gives both spectra, a mode without gloss no gloss). A
// model without a setting, or that takes it on the instrument itself,
// keeps what it has; another refusal of the value is named in a warning
// (RefusesTheItem), and any other failure ends the command.
void Session::restoreSettings() {
    const auto again = [this](const char* name, auto get, auto set) {
        try {
            set(get());
        } catch (const velto::Error& e) {
            if (NotOffered(e)) return;
            if (!RefusesTheItem(e)) throw;
            Warn(std::string("the ") + name + " kept in the state of " + port_ +
                 " cannot be made again; give it anew: " + DescribeRefusal(e, port_));
        }
    };
    velto::Instrument& i = instrument_;
    again("specular component", [&] { return i.specular(); }, [&](velto::Specular v) { i.set_specular(v); });
    again("UV setting", [&] { return i.uv(); }, [&](velto::Uv v) { i.set_uv(v); });
    again("measurement area", [&] { return i.area(); }, [&](velto::Area v) { i.set_area(v); });
    again("measurement mode", [&] { return i.mode(); }, [&](velto::Mode v) { i.set_mode(v); });
    again("UV filter", [&] { return i.uv_filter(); }, [&](velto::UvFilter v) { i.set_uv_filter(v); });
}

void Session::storeTarget(int n, const std::string& name, const Spectrum& spectrum, const std::string& uv,
                          const std::optional<TargetOrigin>& origin, const std::string& area) {
    const velto::Measurement reading(spectrum.values, {spectrum.start, spectrum.end(), spectrum.step});
    instrument_.save_target(n, name, reading);
    if (stateFile_.empty()) return;
    forgetTarget(n);
    targets_.push_back({n, name, spectrum, uv, origin, origin ? area : std::string()});
}

std::string Session::targetUv(int n) const {
    for (const StoredTarget& t : targets_)
        if (t.number == n) return t.uv;
    return {};
}

std::vector<std::pair<std::string, std::string>> Session::targetConditions(int n, velto::DataType type) const {
    std::vector<std::pair<std::string, std::string>> conditions;
    for (const StoredTarget& t : targets_)
        if (t.number == n && !t.area.empty()) conditions.emplace_back("area", t.area);
    // (The component of its spectrum's type where the instrument has a
    // specular setting: a model without one states none of its readings,
    // and none of its targets.)
    const bool specular = !instrument_.capabilities().specular.empty();
    for (auto& c : ConditionsOfType(type))
        if (specular || c.first != "specular") conditions.push_back(std::move(c));
    if (std::none_of(conditions.begin(), conditions.end(), [](const auto& c) { return c.first == "uv"; }))
        if (const std::string uv = targetUv(n); !uv.empty()) conditions.emplace_back("uv", uv);
    return conditions;
}

void Session::describeTarget(Series& s, int n, velto::DataType type) const {
    s.conditions = targetConditions(n, type);
    const auto stored = std::find_if(targets_.begin(), targets_.end(), [n](const StoredTarget& t) { return t.number == n; });
    if (stored == targets_.end() || !stored->origin) {
        s.port = port_;
        s.model = info_.product;
        s.serial = std::to_string(info_.serial_number);
        s.simulated = simulated();
        s.created.clear();
        return;
    }
    const TargetOrigin& o = *stored->origin;
    s.source = o.file;
    // (The program that made its readings as the file named it: none
    // where it named none, never this velto.)
    s.originator = o.originator;
    s.created = o.created;
    s.port = o.port;
    s.model = o.model;
    s.serial = o.serial;
    s.simulated = o.simulated;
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

OfflineMap Session::currentMap() { return stateFile_.empty() ? OfflineMap() : instrument_.simulator().map(); }

void Session::noteTrial(const OfflineMap& before) {
    if (stateFile_.empty()) return;
    const OfflineMap after = currentMap();
    auto note = [this](const std::string& key, std::optional<std::string> value) {
        for (const auto& [noted, old] : trial_)
            if (noted == key) return;  // (an earlier trial's value is the one before them all)
        trial_.emplace_back(key, std::move(value));
    };
    for (const auto& [key, value] : before)
        if (const auto at = after.find(key); at == after.end() || at->second != value) note(key, value);
    for (const auto& [key, value] : after)
        if (before.find(key) == before.end()) note(key, std::nullopt);
}

namespace {

bool SameTargets(const std::vector<StoredTarget>& a, const std::vector<StoredTarget>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const StoredTarget& x, const StoredTarget& y) {
        return x.number == y.number && x.name == y.name && x.uv == y.uv && x.area == y.area &&
               x.spectrum.start == y.spectrum.start &&
               x.spectrum.step == y.spectrum.step && x.spectrum.values == y.spectrum.values;
    });
}

}  // namespace

Session::Loss Session::lossOf(const SimulatorState& now) const {
    std::vector<std::string> items;
    Loss loss;
    if (calibrated_) items.push_back("the calibration it made");
    if (!SameTargets(loaded_.targets, now.targets)) items.push_back("the targets it stored or deleted");
    loss.grave = !items.empty();
    if (loaded_.output != now.output || loaded_.variation != now.variation) items.push_back("the readings chosen");
    items.push_back(loss.grave ? "its other changes (such as the readings' counters)"
                               : "its changes (such as the readings' counters)");
    for (std::size_t i = 0; i < items.size(); ++i)
        loss.words += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return loss;
}

void Session::save() {
    if (stateFile_.empty() || !instrument_.connected()) return;
    OfflineMap map = instrument_.simulator().map();
    for (const auto& [key, before] : trial_) {
        if (before) map.insert_or_assign(key, *before);
        else map.erase(key);
    }
    SimulatorState now{std::move(map), targets_, output_, variation_, reset_};
    // (Nothing changed, from the file or the model's default state where
    // there is none: nothing to write, so a read-only folder serves.)
    if (SameState(loaded_, now)) return;
    const Loss loss = lossOf(now);
    // What the run loses decides how it ends, whatever stopped the save:
    // a calibration or a target lost ends the run with a FileError
    // (status 2), the other changes alone (the readings' counters) are a
    // note, in the same words for every cause.
    std::string advice;
    try {
        if (const FolderCheck check = stateFolder_->check(); check.state != FolderState::usable) {
            advice = "; make the state folder writable (or give --state DIR) and run the command again";
            throw FileError(stateFolder_->path().string(), 0, check.words);
        }
        if (!SaveChanges(*stateFolder_, stateFile_.filename().string(), loaded_, now, loadedFromFile_))
            throw FileError(stateFile_.string(), 0, "was reset (--reset) while this run ran");
    } catch (const FileError& e) {
        const std::string what = ": what this run changed in the state of " + port_ + " is not kept: " + loss.words;
        if (loss.grave) throw FileError(e, what + " are lost" + advice);
        std::cerr << "velto: note: " << e.what() << what << '\n';
    }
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

std::string TargetSaveRefusal(const velto::Instrument& instrument, const std::string& port) {
    // (The multi-angle family: its targets hold the spectra of its light
    // types and measuring angles, and it refuses a target of one spectrum.)
    if (VeltoCapability angles; VeltoSDK_GetCapabilityOfMeasAngle(instrument.number(), &angles) != VELTO_RET_OK) return std::string();
    return port + " stores a target only in the form of its family, the multi-angle one: the spectra of its light "
                  "types and measuring angles taken together, and a file of velto holds one spectrum a reading, so "
                  "no target can be stored from it (the instrument stores its own readings as targets); compare "
                  "with a file instead: velto measure " +
           port + " --reference FILE";
}

namespace {

// (Set by main before any thread runs; read by any.)
std::atomic<bool> g_libraryWords{false};

// What a technician does where the link to an instrument failed in a run
// (not at the connect, which names the port that did not open), it went
// silent, or velto gave it up after Ctrl-C; "" for another refusal.
std::string LinkAdvice(const velto::Error& e) {
    if (std::string_view(e.function()) == "VeltoSDK_Connect") return {};
    constexpr const char* kCheck =
        "check that the instrument is switched on and ready, and its cable (or its network) is connected, then run "
        "velto again";
    // Another instrument answered the connection's link (velto.hpp's detail
    // names it): on a serial line it answers there, over TCP the link
    // reopened to the address, which now holds it. No check of the cable
    // helps.
    const std::string_view detail = e.detail();
    const struct {
        std::string_view said;  // velto.hpp's words, before the instrument's serial number and product
        const char* advice;     // what velto says, the serial number and product between
        const char* then;
    } kOthers[] = {
        {"another instrument answers on ", "another instrument answers on that serial line (",
         "), not the one velto connected: the line now holds another instrument; put the instrument back on "
         "the line (or find the port it is on now) and run velto again"},
        {"reopened reached another instrument (", "the link reopened to another instrument at that address (",
         "), not the one velto connected: that address now holds another instrument; find the "
         "instrument's address (its network settings) and run velto again with it"},
    };
    for (const auto& other : kOthers) {
        const std::size_t at = detail.find(other.said);
        const std::size_t open = at == std::string_view::npos ? at : detail.find('(', at);
        const std::size_t end = open == std::string_view::npos ? open : detail.find(')', open);
        if (end == std::string_view::npos) continue;
        return other.advice + std::string(detail.substr(open + 1, end - open - 1)) + other.then;
    }
    switch (e.value()) {
    case velto::errc::connection_error:
    case velto::errc::no_device:
        if (Interrupted())
            return std::string("velto gave the instrument up after Ctrl-C, as it did not answer: ") + kCheck;
        return std::string("the link to the instrument broke (its connection closed, or its cable or network "
                           "failed): ") + kCheck;
    case velto::errc::timeout: return std::string("the instrument did not answer in time: ") + kCheck;
    default: return {};
    }
}

}  // namespace

void ShowLibraryWords(bool show) { g_libraryWords = show; }

std::string DescribeRefusal(const velto::Error& e, const std::string& port) {
    const velto::errc code = e.value();
    const char* name = velto::code_name(code);
    const std::string who = port.empty() ? std::string() : PortWithDevice(port) + ": ";
    const std::string function = e.function();
    const std::string returned = function + " returned " + std::to_string(e.code().value()) + " (" +
                                 (name != nullptr ? name : "no code of the library");
    if (const std::string advice = LinkAdvice(e); !advice.empty()) {
        // The technician's words; the library's and velto.hpp's, written
        // for a program, with --verbose only (and in the library's log).
        std::string text = who + returned + "): " + advice;
        if (g_libraryWords) text += "\n(" + e.code().message() + "; " + std::string(e.detail()) + ")";
        return text;
    }
    const std::string call = returned + ": " + e.code().message() + ")";
    std::string detail(e.detail());
    if (code == velto::errc::not_calibrated) {
        // The remedy with velto first; velto.hpp's words for a program
        // ("call calibrate() (it runs ...)") left out, the call after.
        const std::size_t hint = detail.find(": call calibrate()");
        if (hint != std::string::npos) detail.resize(hint);
        if (detail.empty()) detail = "a calibration is missing";
        return who + detail + ": run `velto calibrate " + port + "` first, or pass --calibrate to measure\n(" +
               call + ")";
    }
    std::string text = who + call;
    if (!detail.empty()) text += "\n" + detail;
    if (code == velto::errc::camera_error)
        text += "\nwith velto: --area auto detects the fitted aperture through the finder camera, which must be on; "
                "give the area by its number instead (velto info " + port +
                " lists them)";
    return text;
}

}  // namespace velto::cli
