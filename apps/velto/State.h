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

#include "Output.h"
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
    std::string area = {};  // the measurement area (aperture) its file states ("0"); empty where none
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
// simulated|measured", then "<TAB>area" where the file states the
// reading's area (a state of a velto that kept none of these still
// loads). A
// backslash, tab, line feed or carriage return in a key, value or name is
// written as \\, \t, \n, \r; every other byte is kept as it is, so the
// map comes back exactly as it was read.
std::filesystem::path StateFile(const std::filesystem::path& folder, std::string_view model);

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

// A state folder as the run opened it, once: the lock, the state file and
// its temporary are reached through what was opened, and so are the checks
// made on the folder (whether a state is there, whether an output is one
// of its files), so that a link or a mount on the way to the folder (a
// --state link) changed during the run changes nothing the run reads,
// writes or checks. On POSIX the folder's descriptor and the calls
// relative to it; on Windows, which gives no such calls, the folder held
// open (so that it is neither moved nor removed while the run holds it),
// listed through its handle and otherwise reached by the path the opened
// handle resolves to, with the name checks of a path.
class StateDirectory {
public:
    explicit StateDirectory(std::filesystem::path folder);
    ~StateDirectory();
    StateDirectory(const StateDirectory&) = delete;
    StateDirectory& operator=(const StateDirectory&) = delete;

    // The folder as it was named (for messages).
    const std::filesystem::path& path() const { return path_; }
    // A name in it, as a path (for messages).
    std::filesystem::path named(std::string_view name) const { return path_ / std::string(name); }
    bool opened() const;
    // Opens the folder where it is not open yet; with `make`, makes it
    // first where it is missing. False (without `make`) where no folder is
    // there (nothing, or a file above it); FileError where it cannot be
    // made or opened.
    bool open(bool make);
    // Whether velto can make a state file there: the opened folder's own,
    // else by its path (CheckStateFolder).
    FolderCheck check() const;
    // Whether anything of that name is in the opened folder (a file, a
    // link, a FIFO: never followed); false where the folder is not open.
    bool holds(const std::string& name) const;
    // The opened folder's identity; nothing where it is not open.
    std::optional<FileId> identity() const;
    // The name of the entry of the opened folder that is the file of that
    // identity (a hard link of it, whatever its name elsewhere, or the same
    // file through an overlay: SameFile), among the names `kept` takes;
    // nothing for none, or where the folder is not open.
    std::optional<std::string> nameOf(const FileId& id, bool (*kept)(std::string_view name)) const;

    // The target of the symbolic link of that name, where it is one ("" for
    // one that cannot be read); nothing for anything else.
    std::optional<std::string> linkAt(const std::string& name) const;
    // The bytes of the regular file of that name (never through a link);
    // nothing where it does not exist; FileError where it is no regular
    // file or cannot be read.
    std::optional<std::string> read(const std::string& name) const;
    // Replaces the file of that name atomically: a temporary of this
    // process's own beside it (TemporaryOf), its data on the disk before it
    // is renamed over the old one, so that the old file stays whole until
    // the new one is. FileError (with the system's words) where it fails.
    void writeAtomically(const std::string& name, std::string_view content) const;

private:
    friend class StateLock;
    std::filesystem::path path_;
#ifdef _WIN32
    // A name in the folder opened through the folder's handle (the
    // system's open relative to a folder, NtCreateFile): its HANDLE, else
    // nullptr and the Windows error in `error`. `access`, `share`,
    // `disposition`, `options` and `attributes` as NtCreateFile takes them.
    void* openIn(const std::string& name, unsigned long access, unsigned long share, unsigned long disposition,
                 unsigned long options, unsigned long& error, unsigned long attributes = 0) const;
    // Each entry of the folder, listed through its handle: its name, its
    // attributes (FILE_ATTRIBUTE_*) and its file index, until `take`
    // returns true; false where the listing failed first.
    template <class Take>
    bool listing(Take take) const;
    void* handle_ = nullptr;  // (the folder's HANDLE, held without delete sharing)
    std::filesystem::path resolved_;  // (the path it resolves to: the rename's, writeAtomically)
#else
    int fd_ = -1;
#endif
};

// The state a file holds; nothing when the file does not exist, and
// FileError (with the line) when it cannot be read. `name`: the file's
// name in the opened folder (StateFile's).
std::optional<SimulatorState> LoadState(const StateDirectory& folder, const std::string& name);
// The same by the file's path (its folder opened for the one load).
std::optional<SimulatorState> LoadState(const std::filesystem::path& file);

// Writes the state atomically (StateDirectory::writeAtomically).
void SaveState(StateDirectory& folder, const std::string& name, const SimulatorState& state);
// The same by the file's path (its folder made where missing, and opened
// for the one save).
void SaveState(const std::filesystem::path& file, const SimulatorState& state);

// What one run changed in the state it loaded (from `loaded` to `now`),
// applied to `latest`, the state as the file holds it at the run's end
// (other runs may have saved their changes since): map entries set or
// removed, targets stored or deleted, the output mode chosen. Nothing
// else of `latest` changes; where both changed an item, this run's wins.
SimulatorState ApplyChanges(const SimulatorState& loaded, const SimulatorState& now, SimulatorState latest);

// Saves one run's changes in the opened folder (made and opened where it
// was missing): under the file's lock (other runs that save wait for it)
// re-reads the file, applies the changes (ApplyChanges) and replaces it
// atomically. Where the file was reset since `loaded` was read (another
// reset token, or the file gone though `loaded` came from it:
// loadedFromFile) nothing is saved, and false comes back; where the file
// did not exist at the load and does not now, `now` is saved whole.
bool SaveChanges(StateDirectory& folder, const std::string& name, const SimulatorState& loaded,
                 const SimulatorState& now, bool loadedFromFile);

// --reset: under the file's lock replaces the file with `fresh` (a
// model's default state) under a new reset token, which it gives back in
// `fresh`, so that no run that loaded the state before it saves over it.
// Without `replace` nothing is written where a file of that name is there
// under the lock (another run saved a state since the caller looked), and
// false comes back: the caller asks about that state first.
bool ResetState(StateDirectory& folder, const std::string& name, SimulatorState& fresh, bool replace);

// How long a run waits for another run's lock on a state file before it
// says so on standard error, and (standard error not a terminal, where no
// one sees the wait) before it gives up with a FileError naming the lock.
inline constexpr int kLockNoticeMs = 1000;
inline constexpr int kLockTimeoutMs = 10000;

// The temporary file of StateDirectory::writeAtomically beside a file: "<file>.new-<pid>",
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
