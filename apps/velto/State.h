// The state folder: one file a simulated model, holding the simulator's
// map between runs, so that a simulated instrument keeps its calibration,
// settings and stored targets as a real one does.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <velto/velto.hpp>

#include "Reading.h"

namespace velto::cli {

using OfflineMap = std::map<std::string, std::string>;

// A target that velto stored in a simulated instrument. The map cannot
// carry every target across runs: its values come out cut to 199
// characters, and a stored spectrum of 39 values is longer. So velto keeps
// what it stored, and stores it again when the next run's instrument
// cannot load it.
// Where the reading of a target that velto stored came from: the file it
// was read from (as given to target save), the program that wrote it, the
// reading's date (the file's, else the reading's time), the instrument that measured
// it (port, model, serial number: each empty where the file names none),
// and whether the simulator took it (the file says so).
struct TargetOrigin {
    std::string file, originator, created, port, model, serial;
    bool simulated = false;
    friend bool operator==(const TargetOrigin& a, const TargetOrigin& b) {
        return a.file == b.file && a.originator == b.originator && a.created == b.created && a.port == b.port &&
               a.model == b.model && a.serial == b.serial && a.simulated == b.simulated;
    }
};

struct StoredTarget {
    int number = 0;
    std::string name;
    Spectrum spectrum;
    std::string uv = {};  // the UV setting of the reading stored ("full"); empty where unknown
    std::optional<TargetOrigin> origin = {};  // none for a target stored before velto kept it
};

struct SimulatorState {
    OfflineMap map;
    std::vector<StoredTarget> targets;
    // The readings velto last chose (--output-mode, --variation); none:
    // the simulator's start (varying, no variation).
    std::optional<velto::OutputMode> output;
    bool variation = false;
    // The --reset that began this state (a token of its own); empty for a
    // state never reset. A run whose loaded state came from another reset
    // than the file holds at its end keeps none of its changes.
    std::string reset;
};

// --state DIR, else $XDG_STATE_HOME/velto, else ~/.local/state/velto (on
// Windows without HOME: %LOCALAPPDATA%\velto). UsageError when none of them
// is set.
std::filesystem::path StateFolder(const std::string& option);

// The file of a model's state in a folder: "<model>.state". A first line
// "velto state 1", then (after a --reset) a line "velto reset <token>",
// then (when velto chose the readings) a line "velto output
// <mode>" or "velto output <mode> with variation", then one map entry a
// line, "key<TAB>value"; then a line
// "velto targets" and one stored target a line, "number<TAB>name<TAB>first
// nm<TAB>step nm<TAB>values" (the values separated by spaces), then
// "<TAB>uv" where the stored reading's UV setting is known (empty where it
// is not but the origin follows), then where its origin is known
// "<TAB>file<TAB>originator<TAB>created<TAB>port<TAB>model<TAB>serial<TAB>
// simulated|measured" (a state of a velto that kept neither still
// loads). A
// backslash, tab, line feed or carriage return in a key, value or name is
// written as \\, \t, \n, \r; every other byte is kept as it is, so the
// map comes back exactly as it was read.
std::filesystem::path StateFile(const std::filesystem::path& folder, std::string_view model);

// The state a file holds; nothing when the file does not exist, and
// FileError (with the line) when it cannot be read.
std::optional<SimulatorState> LoadState(const std::filesystem::path& file);

// Writes the state atomically: a new file beside the old one, its data on
// the disk before it is renamed over the old one, so that the old state
// stays whole until the new one is.
void SaveState(const std::filesystem::path& file, const SimulatorState& state);

// What one run changed in the state it loaded (from `loaded` to `now`),
// applied to `latest`, the state as the file holds it at the run's end
// (other runs may have saved their changes since): map entries set or
// removed, targets stored or deleted, the output mode chosen. Nothing
// else of `latest` changes; where both changed an item, this run's wins.
SimulatorState ApplyChanges(const SimulatorState& loaded, const SimulatorState& now, SimulatorState latest);

// Saves one run's changes: under the file's lock (other runs that save
// wait for it) re-reads the file, applies the changes (ApplyChanges) and
// replaces it atomically. Where the file was reset since `loaded` was read
// (another reset token, or the file gone though `loaded` came from it:
// loadedFromFile) nothing is saved, and false comes back; where the file
// did not exist at the load and does not now, `now` is saved whole.
bool SaveChanges(const std::filesystem::path& file, const SimulatorState& loaded, const SimulatorState& now,
                 bool loadedFromFile);

// --reset: under the file's lock replaces the file with `fresh` (a
// model's default state) under a new reset token, which it gives back in
// `fresh`, so that no run that loaded the state before it saves over it.
void ResetState(const std::filesystem::path& file, SimulatorState& fresh);

// How long a run waits for another run's lock on a state file before it
// says so on standard error, and (standard error not a terminal, where no
// one sees the wait) before it gives up with a FileError naming the lock.
inline constexpr int kLockNoticeMs = 1000;
inline constexpr int kLockTimeoutMs = 10000;

// The atomic write itself (the folder is made when missing).
void WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

// The temporary file of WriteFileAtomically beside a file: "<file>.new-<pid>",
// the process's id in decimal.
inline constexpr std::string_view kTemporaryMark = ".new-";
std::filesystem::path TemporaryOf(const std::filesystem::path& file);
// True for a file name of that form beside the file named stateName (a
// process id: decimal digits, no leading zero): the only names that the
// sweep after a killed run removes.
bool IsTemporaryName(std::string_view stateName, std::string_view name);
// True for two states that hold the same (the map, the targets, the output
// mode, the reset).
bool SameState(const SimulatorState& a, const SimulatorState& b);
// Whether velto can make a state file in the folder: the folder exists
// (or can be made: the nearest name above it that exists is a folder, not
// a link that leads nowhere) and can be written to; else what it is, with
// the words that say so after the folder's name ("is a file, not a
// folder", "does not exist and cannot be made: it is a symbolic link to
// ..., which does not exist", "cannot be written (read-only)").
enum class FolderState { usable, file, unmakeable, readOnly };
struct FolderCheck {
    FolderState state;
    std::string words;
};
FolderCheck CheckStateFolder(const std::filesystem::path& folder);
// The lock file beside a state file ("<file>.lock").
std::filesystem::path LockOf(const std::filesystem::path& file);

// A name in the state folder that velto keeps for a model's files: its
// state ("<model>.state"), the lock or a temporary of it (the model's name
// as the state file has it: letters, digits, '_' and '-'). No output takes
// such a name there: the sweep of that model's runs would remove it, a
// --force would spoil the state.
struct StateFolderName {
    std::string model;
    std::string_view what;  // "the saved state itself", "its lock", "a temporary file, which velto removes"
};
std::optional<StateFolderName> StateFolderNameOf(std::string_view name);

}  // namespace velto::cli
