// One run's instrument, opened by the port's form: "COM<n>" and
// "IP<address>" are instruments, a device path ("/dev/ttyUSB0") is a serial
// port through the library's VeltoSDK_COM<n> setting, and anything else
// names a simulated model. A simulated instrument keeps its state between
// runs: its map is loaded from the state folder after the connect, and what
// this run changed in it is saved there before the disconnect (other runs'
// changes since are kept: State.h, SaveChanges). Loading never ends the
// command: a stored target or a setting that cannot be made again is
// named in a warning on standard error, and kept in the state. After
// Ctrl-C an instrument (not a simulated one) that does not answer the call
// in progress within a second is given up, and a connect left (Interrupt.h).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <velto/velto.hpp>

#include "Interrupt.h"
#include "Options.h"
#include "State.h"

namespace velto::cli {

enum class PortKind { serial, network, device, simulated };
PortKind KindOf(const std::string& port);

// The file that keeps a port's state: that of a simulated model in the
// state folder (State.h), nothing for an instrument.
std::optional<std::filesystem::path> StateFileOf(const std::string& port, const GlobalOptions& options);
// The state folder of that path as this run opens it: one for the run,
// shared by the outputs' checks and the session, so that they check and
// save what one opening reached (the first that finds the folder opens it).
std::shared_ptr<StateDirectory> RunStateFolder(const std::filesystem::path& folder);

// Refuses (UsageError) an output on a simulated port's state file, and
// (RefuseOutputsInStateFolder) one of the name of any model's state, lock
// or temporary in the state folder, whatever the port; each pair is the
// option and its path ("" for an output not asked for). The folder is the
// one the run opens (RunStateFolder), its files compared by identity.
void RefuseOutputsOnState(const std::vector<std::pair<std::string, std::string>>& outputs, const std::string& port,
                          const GlobalOptions& options);
// Refuses an output in the state folder of a name that velto keeps for a
// model's files (State.h, StateFolderNameOf): a run of that model would
// remove it, or its state would be spoilt. Nothing where no state folder
// can be named.
void RefuseOutputsInStateFolder(const std::vector<std::pair<std::string, std::string>>& outputs,
                                const GlobalOptions& options);

// What a run does with a simulated instrument's state: it changes it on
// purpose (a calibration, a stored or deleted target, --reset,
// --output-mode), or only by the way (a reading's counters): where the
// state folder cannot be written, the first is refused before the
// instrument is opened, the second goes on and says that its changes are
// not kept.
enum class StateChanges { incidental, intended };

class Session {
public:
    Session(const std::string& port, const GlobalOptions& options,
            StateChanges changes = StateChanges::incidental);
    // Saves the state and disconnects when close() did not; a failure to
    // save is reported on standard error.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    velto::Instrument& instrument() { return instrument_; }
    const velto::Info& info() const { return info_; }
    const std::string& port() const { return port_; }
    bool simulated() const { return instrument_.simulated(); }

    // Stores a spectrum as target n (velto target PORT save); a simulated
    // instrument's state keeps it for the next runs (State.h).
    // (`uv`: the reading's UV setting where known, `origin`: where the
    // reading came from, and `area`: the area its file states, which the
    // state keeps with it; the area only beside an origin.)
    void storeTarget(int n, const std::string& name, const Spectrum& spectrum, const std::string& uv = {},
                     const std::optional<TargetOrigin>& origin = std::nullopt, const std::string& area = {});
    // The UV setting recorded with target n when velto stored it; empty
    // where none is (no state, or a target stored without one).
    std::string targetUv(int n) const;
    // The conditions target n's spectrum of that data type was stored
    // under, as far as velto knows them: the area its file stated, the
    // specular component and UV setting its type names, else the UV
    // setting recorded with it (targetUv); one it does not know is left
    // out.
    std::vector<std::pair<std::string, std::string>> targetConditions(int n, velto::DataType type) const;
    // What a series of target n's spectrum of that data type states of
    // it: its conditions (targetConditions), and where its reading came
    // from: where velto keeps its origin, the file it was read from
    // (Series::source), that file's instrument, program and date, and
    // whether the simulator took it; else this instrument's port, model
    // and serial number, simulated as this instrument is, its date not
    // recorded.
    void describeTarget(Series& series, int n, velto::DataType type) const;
    // Stored target n; a UsageError that says so where the slot is empty.
    velto::Target target(int n);
    // Deletes target n: false when the slot was empty.
    bool eraseTarget(int n);

    // Makes settings on trial (measure's conditions): the map entries that
    // `make` changes, also when it throws, are saved only once
    // settingsWorked() says that a reading under them succeeded; what
    // `make` gives back comes back.
    template <class Make>
    auto trySettings(Make make) {
        const OfflineMap before = currentMap();
        try {
            auto made = make();
            noteTrial(before);
            return made;
        } catch (...) {
            noteTrial(before);
            throw;
        }
    }
    void settingsWorked() { trial_.clear(); }

    // A calibration ran (velto calibrate, measure --calibrate): a state
    // that cannot keep it says so, and the run does not end with 0.
    void noteCalibration() { calibrated_ = true; }

    // Saves a simulated instrument's state, then disconnects. Where the
    // state cannot be kept (whatever the cause: a folder that cannot be
    // written, a write that fails, a lock that cannot be had, a reset by
    // another run), what is lost decides: a calibration or a stored or
    // deleted target is a FileError naming what is lost; the other changes
    // alone (the readings' counters) are a note, in the same words.
    void close();

private:
    void save();
    // What a state that cannot be kept loses of this run's changes, in
    // words; grave for a calibration or a target.
    struct Loss {
        std::string words;
        bool grave = false;
    };
    Loss lossOf(const SimulatorState& now) const;
    void restore();
    void restoreTargets();
    void restoreSettings();
    void forgetTarget(int n);
    OfflineMap currentMap();
    void noteTrial(const OfflineMap& before);

    std::string port_;
    std::filesystem::path stateFile_;  // empty for an instrument
    std::shared_ptr<StateDirectory> stateFolder_;  // its folder, as this run opened it (RunStateFolder)
    velto::Instrument instrument_;
    velto::Info info_;
    SimulatorState loaded_;  // the state as this run began: what it changes is saved
    bool loadedFromFile_ = false;  // (else this run began from the model's default state)
    std::vector<StoredTarget> targets_;  // what velto stored in the simulated instrument
    std::optional<velto::OutputMode> output_;  // the readings velto chose (kept in the state)
    bool variation_ = false;
    std::string reset_;  // the reset that began the loaded state (State.h)
    // The entries that settings on trial changed, each with its value
    // before them (none: absent).
    std::vector<std::pair<std::string, std::optional<std::string>>> trial_;
    bool closed_ = false;
    bool calibrated_ = false;  // (noteCalibration)
    // An instrument's give-up after Ctrl-C (Interrupt.h): destroyed first,
    // so that it never acts on an instrument that is gone.
    std::unique_ptr<AfterInterrupt> giveUp_;
};


// Why `target save` cannot store a target from a measured file on this
// model, in a sentence that says what its family needs; "" where it can.
std::string TargetSaveRefusal(const velto::Instrument& instrument, const std::string& port);

// What a refusal of the library means for the user, in words to act on:
// the function, its return code and the code's name, then what velto.hpp
// says of the cause (Error::detail), with velto's own commands for a
// missing calibration.
// A failed link, a silent instrument or one given up after Ctrl-C is
// said in a technician's words (check the instrument, its cable or
// network, run velto again), a serial port with the device its line
// opens (velto.hpp's rule); the library's words follow with --verbose only
// (ShowLibraryWords).
std::string DescribeRefusal(const velto::Error& e, const std::string& port);
// --verbose: the library's and velto.hpp's own words of such a refusal too.
void ShowLibraryWords(bool show);

}  // namespace velto::cli
