#include "State.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <iterator>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <random>
#include <system_error>
#include <thread>

#include "Errors.h"
#include "Interrupt.h"
#include "Numbers.h"
#include "Output.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <windows.h>
#include <winternl.h>
#define velto_getpid _getpid
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define velto_getpid getpid
#endif

namespace velto::cli {

namespace {
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

#ifdef _WIN32
// The system's words for a Windows error ("The system cannot find the path
// specified"), as strerror gives them on POSIX: without the line end and
// the full stop, so that the message goes on after them; the number where
// the system has no words for it.
std::string SystemWords(DWORD error) {
    char* text = nullptr;
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string words = n > 0 && text != nullptr ? std::string(text, n) : std::string();
    if (text != nullptr) LocalFree(text);
    while (!words.empty() && (words.back() == '\r' || words.back() == '\n' || words.back() == ' ' || words.back() == '.'))
        words.pop_back();
    return words.empty() ? "error " + std::to_string(error) : words;
}

constexpr unsigned long kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
#endif
}  // namespace

#ifdef _WIN32
void* StateDirectory::openIn(const std::string& name, unsigned long access, unsigned long share,
                             unsigned long disposition, unsigned long options, unsigned long& error,
                             unsigned long attributes) const {
    std::wstring wide = std::filesystem::path(name).wstring();
    UNICODE_STRING text;
    text.Length = text.MaximumLength = static_cast<USHORT>(wide.size() * sizeof(wchar_t));
    text.Buffer = wide.data();
    OBJECT_ATTRIBUTES object;
    InitializeObjectAttributes(&object, &text, OBJ_CASE_INSENSITIVE, static_cast<HANDLE>(handle_), nullptr);
    IO_STATUS_BLOCK io{};
    HANDLE opened = nullptr;
    const NTSTATUS status =
        NtCreateFile(&opened, access | SYNCHRONIZE | FILE_READ_ATTRIBUTES, &object, &io, nullptr,
                     attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL, share, disposition,
                     options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
    if (NT_SUCCESS(status)) return opened;
    error = RtlNtStatusToDosError(status);
    return nullptr;
}

template <class Take>
bool StateDirectory::listing(Take take) const {
    // (The records of FILE_ID_BOTH_DIR_INFO, 64 KiB at a time, aligned as
    // they are.)
    std::vector<std::uint64_t> buffer(8192);
    const auto bytes = reinterpret_cast<const unsigned char*>(buffer.data());
    const HANDLE handle = static_cast<HANDLE>(handle_);
    FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;
    for (; GetFileInformationByHandleEx(handle, kind, buffer.data(), static_cast<DWORD>(buffer.size() * sizeof buffer[0]));
         kind = FileIdBothDirectoryInfo) {
        for (std::size_t at = 0;;) {
            const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes + at);
            const std::string name =
                std::filesystem::path(std::wstring(entry->FileName, entry->FileNameLength / sizeof(WCHAR))).string();
            if (take(name, static_cast<unsigned long>(entry->FileAttributes),
                     static_cast<std::uint64_t>(entry->FileId.QuadPart)))
                return true;
            if (entry->NextEntryOffset == 0) break;
            at += entry->NextEntryOffset;
        }
    }
    return GetLastError() == ERROR_NO_MORE_FILES;
}
#endif

std::filesystem::path StateFolder(const std::string& option) {
    if (!option.empty()) return std::filesystem::path(option);
    if (std::string xdg = Env("XDG_STATE_HOME"); !xdg.empty()) return std::filesystem::path(xdg) / "velto";
    if (std::string home = Env("HOME"); !home.empty())
        return std::filesystem::path(home) / ".local" / "state" / "velto";
    if (std::string local = Env("LOCALAPPDATA"); !local.empty()) return std::filesystem::path(local) / "velto";
    throw UsageError("no folder for the simulated instruments' state: set HOME or XDG_STATE_HOME, or give --state DIR");
}

std::filesystem::path StateFile(const std::filesystem::path& folder, std::string_view model) {
    return folder / (std::string(model) + ".state");
}

namespace {

constexpr std::string_view kFirstLine = "velto state 1";
constexpr std::string_view kTargetsLine = "velto targets";
// A stored target's origin: its six texts, then whether the simulator
// took its reading.
constexpr std::size_t kOriginFields = 7;
constexpr std::string_view kSimulatedOrigin = "simulated", kMeasuredOrigin = "measured";
constexpr std::string_view kOutputLine = "velto output ";
constexpr std::string_view kResetLine = "velto reset ";
constexpr std::string_view kVariation = " with variation";
// The bounds of a stored target's line beside the wavelengths' (Reading.h):
// slots and values far beyond any instrument's.
constexpr long long kMaxTargetNumber = 1000000;
constexpr std::size_t kMaxBands = 10000;

void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

// Undoes AppendEscaped; false for a backslash before anything else.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return false;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    return true;
}

// A state file that is a symbolic link is refused: the state is replaced
// whole by a rename beside its lock, which would put a regular file in
// place of the link; written through the link instead, the file it names
// would be replaced outside that lock (runs that reach it by another name
// would not wait for each other), and --reset would replace whatever file
// the link names.
void RefuseLinkedState(const StateDirectory& folder, const std::string& name) {
    const std::optional<std::string> target = folder.linkAt(name);
    if (!target) return;
    throw FileError(folder.named(name).string(), 0,
                    "is a symbolic link" + (target->empty() ? std::string() : " (to " + *target + ")") +
                        ": velto keeps a model's state in a regular file of its own beside its lock, and replaces "
                        "it whole, which would replace the link and not its file; put the file itself there, or "
                        "give --state the folder it is in");
}

// The folder a file's path names ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

std::optional<SimulatorState> LoadState(const std::filesystem::path& file) {
    StateDirectory folder(FolderOf(file));
    if (!folder.open(false)) return std::nullopt;
    return LoadState(folder, file.filename().string());
}

std::optional<SimulatorState> LoadState(const StateDirectory& folder, const std::string& fileName) {
    RefuseLinkedState(folder, fileName);
    const std::string name = folder.named(fileName).string();
    std::optional<std::string> read;
    try {
        read = folder.read(fileName);
    } catch (const FileError& e) {
        throw FileError(e, " (the saved state of a simulated model: remove it, or pass --reset)");
    }
    if (!read) return std::nullopt;
    const std::string& text = *read;
    auto refuse = [&name](std::size_t line, const std::string& what) {
        return FileError(name, line, what + ": not a state file of velto; remove it, or pass --reset");
    };
    SimulatorState state;
    bool targets = false;
    std::size_t lineNo = 0;
    std::string key, value;
    Lines lines(text);
    std::string_view line;
    while (lines.next(line)) {
        lineNo = lines.number();
        if (lines.unfinished()) throw refuse(lineNo, "the last line does not end");
        if (lineNo == 1) {
            if (line != kFirstLine) throw refuse(1, "the first line is not \"" + std::string(kFirstLine) + "\"");
            continue;
        }
        if (line == kTargetsLine) {
            targets = true;
            continue;
        }
        if (!targets && line.substr(0, kResetLine.size()) == kResetLine) {
            state.reset = line.substr(kResetLine.size());
            continue;
        }
        if (!targets && line.substr(0, kOutputLine.size()) == kOutputLine) {
            std::string_view mode = line.substr(kOutputLine.size());
            state.variation = mode.size() > kVariation.size() && mode.substr(mode.size() - kVariation.size()) == kVariation;
            if (state.variation) mode.remove_suffix(kVariation.size());
            state.output = velto::from_string<velto::OutputMode>(mode);
            if (!state.output) throw refuse(lineNo, "an output mode that is neither varying nor fixed");
            continue;
        }
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) throw refuse(lineNo, "a line without a tab");
        if (!targets) {
            if (!Unescape(line.substr(0, tab), key) || !Unescape(line.substr(tab + 1), value))
                throw refuse(lineNo, "a backslash before neither \\, t, n nor r");
            state.map.insert_or_assign(state.map.end(), key, value);  // (the file is in key order)
            continue;
        }
        // number, name, first wavelength, step, values, the UV setting
        // where one is recorded, the origin where it is, and the area
        // where the file stated one
        constexpr std::size_t kWithOrigin = 6 + kOriginFields, kWithArea = kWithOrigin + 1;
        std::string_view fields[kWithArea];
        std::size_t from = 0, count = 0;
        for (; count < kWithArea && from <= line.size(); ++count) {
            const std::size_t tab = count + 1 < kWithArea ? line.find('\t', from) : std::string_view::npos;
            const std::size_t to = tab == std::string_view::npos ? line.size() : tab;
            fields[count] = line.substr(from, to - from);
            from = to + 1;
        }
        StoredTarget t;
        long long number = 0, start = 0, step = 0;
        if ((count != 5 && count != 6 && count != kWithOrigin && count != kWithArea) || !ParseInt(fields[0], number) ||
            !Unescape(fields[1], t.name) || !ParseInt(fields[2], start) || !ParseInt(fields[3], step) ||
            !Unescape(fields[5], t.uv))
            throw refuse(lineNo, "a stored target that is not: number, name, first wavelength, step, values");
        if (count == kWithArea && (!Unescape(fields[kWithOrigin], t.area) || t.area.empty()))
            throw refuse(lineNo, "a stored target's area is not escaped, or empty");
        if (count >= kWithOrigin) {
            TargetOrigin o;
            std::string* texts[] = {&o.file, &o.originator, &o.created, &o.port, &o.model, &o.serial};
            for (std::size_t i = 0; i < std::size(texts); ++i)
                if (!Unescape(fields[6 + i], *texts[i])) throw refuse(lineNo, "a stored target's origin is not escaped");
            const std::string_view taken = fields[6 + std::size(texts)];
            if (taken != kSimulatedOrigin && taken != kMeasuredOrigin)
                throw refuse(lineNo, "a stored target's origin is neither simulated nor measured");
            o.simulated = taken == kSimulatedOrigin;
            t.origin = std::move(o);
        }
        // (Numbers far outside any target slot or grid would overflow the
        // wavelength arithmetic.)
        if (number < 0 || number > kMaxTargetNumber || start < 0 || start > kMaxWavelength || step < 1 ||
            step > kMaxWavelength)
            throw refuse(lineNo, "a stored target's number, first wavelength or step out of range");
        t.number = static_cast<int>(number);
        t.spectrum.start = static_cast<int>(start);
        t.spectrum.step = static_cast<int>(step);
        std::string_view values = fields[4];
        while (!values.empty()) {
            const std::size_t space = values.find(' ');
            double v = 0;
            if (!ParseDouble(values.substr(0, space), v)) throw refuse(lineNo, "a stored target's value is no number");
            t.spectrum.values.push_back(v);
            if (t.spectrum.values.size() > kMaxBands) throw refuse(lineNo, "a stored target with too many values");
            values = space == std::string_view::npos ? std::string_view() : values.substr(space + 1);
        }
        state.targets.push_back(std::move(t));
    }
    if (lineNo == 0) throw refuse(1, "empty");
    return state;
}

// The lock of one state file's read-modify-write: a lock file beside it
// ("<file>.lock") in the opened folder, removed by the run that holds it
// when it is done, so that the folder keeps only the state files. A waiter
// that gets the lock of a lock file already removed takes the new one. A
// run that waits says so after kLockNoticeMs, and gives up after
// kLockTimeoutMs where standard error is no terminal (on one, Ctrl-C ends
// the wait). Once held, the temporary files that killed runs left beside
// the state file are removed (every run writes its own under this lock).
class StateLock {
public:
    StateLock(const StateDirectory& folder, const std::string& stateName)
        : folder_(folder), name_(LockOf(stateName).string()), shown_(folder.named(name_).string()) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        const bool watched = IsTerminal(stderr);
        bool announced = false;
        while (!tryLock()) {
            if (Interrupted())
                throw FileError(shown_, 0, "Ctrl-C: velto gave up waiting for the other run that holds it");
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            if (!announced && waited >= kLockNoticeMs) {
                announced = true;
                std::cerr << "velto: waiting for another run of velto, which holds " << shown_
                          << (watched ? " (Ctrl-C gives up)" : "") << '\n'
                          << std::flush;
            }
            if (!watched && waited >= kLockTimeoutMs)
                throw FileError(shown_, 0,
                                "another run has held it for " + std::to_string(kLockTimeoutMs / 1000) +
                                    " s: velto gave up waiting (a run stopped by Ctrl-Z holds it until it goes on)");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        removeLeftovers(stateName);
    }
    ~StateLock() {
#ifdef _WIN32
        CloseHandle(static_cast<HANDLE>(handle_));
#else
        unlinkat(folder_.fd_, name_.c_str(), 0);
        close(fd_);
#endif
    }
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;

private:
    // Takes the lock if no other run holds it; FileError when the lock file
    // cannot be made or locked.
    bool tryLock() {
#ifdef _WIN32
        // Opened without sharing and deleted on close: the open is the lock
        // (refused while another run holds it, or for a moment while its
        // removal is pending); a file only, never a folder there.
        unsigned long error = 0;
        handle_ = folder_.openIn(name_, GENERIC_READ | GENERIC_WRITE | DELETE, 0, FILE_OPEN_IF,
                                 FILE_NON_DIRECTORY_FILE | FILE_DELETE_ON_CLOSE, error, FILE_ATTRIBUTE_TEMPORARY);
        if (handle_ != nullptr) return true;
        if (error != ERROR_SHARING_VIOLATION && (error != ERROR_ACCESS_DENIED || ++denied_ > 100))
            throw FileError(shown_, 0, "cannot be made: " + SystemWords(error));
        return false;
#else
        // (Opened without waiting, and a regular file only: a FIFO there
        // would hold velto.)
        fd_ = openat(folder_.fd_, name_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0666);
        if (fd_ < 0) throw FileError(shown_, 0, std::string("cannot be made: ") + std::strerror(errno));
        if (struct stat st {}; fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            close(fd_);
            fd_ = -1;
            throw FileError(shown_, 0, "is not a regular file: remove it (velto makes its lock there)");
        }
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        if (fcntl(fd_, F_SETLK, &whole) != 0) {
            const int error = errno;
            close(fd_);
            if (error == EACCES || error == EAGAIN || error == EINTR) return false;
            throw FileError(shown_, 0, std::string("cannot be locked: ") + std::strerror(error));
        }
        struct stat held {}, named {};
        if (fstat(fd_, &held) == 0 && fstatat(folder_.fd_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return true;
        close(fd_);  // (removed by the run that held it: take the new one)
        return false;
#endif
    }
    // Only regular files of the exact name a temporary has (TemporaryOf:
    // "<file>.new-<pid>"): never a folder, a link or a user's file of
    // another name ("<file>.new-backup"); no output of a run of velto has
    // such a name there (RefuseOutputsInStateFolder).
    void removeLeftovers(const std::string& stateName) const {
#ifdef _WIN32
        // (Listed and removed through the folder's handle.)
        std::vector<std::string> leftovers;
        folder_.listing([&](const std::string& name, unsigned long attributes, std::uint64_t) {
            if (IsTemporaryName(stateName, name) &&
                (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0)
                leftovers.push_back(name);
            return false;
        });
        for (const std::string& name : leftovers) {
            unsigned long error = 0;
            if (void* gone = folder_.openIn(name, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            FILE_OPEN, FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT |
                                                           FILE_DELETE_ON_CLOSE,
                                            error))
                CloseHandle(gone);
        }
#else
        // (The folder's names read through a descriptor of its own.)
        const int listing = openat(folder_.fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR* names = listing < 0 ? nullptr : fdopendir(listing);
        if (names == nullptr) {
            if (listing >= 0) close(listing);
            return;
        }
        while (const dirent* entry = readdir(names)) {
            struct stat st {};
            if (IsTemporaryName(stateName, entry->d_name) &&
                fstatat(folder_.fd_, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
                unlinkat(folder_.fd_, entry->d_name, 0);
        }
        closedir(names);
#endif
    }

    const StateDirectory& folder_;
    std::string name_, shown_;
#ifdef _WIN32
    void* handle_ = nullptr;
    int denied_ = 0;
#else
    int fd_ = -1;
#endif
};

namespace {

bool SameTarget(const StoredTarget& a, const StoredTarget& b) {
    return a.number == b.number && a.name == b.name && a.spectrum.start == b.spectrum.start &&
           a.spectrum.step == b.spectrum.step && a.spectrum.values == b.spectrum.values && a.uv == b.uv &&
           a.origin == b.origin && a.area == b.area;
}

const StoredTarget* FindTarget(const std::vector<StoredTarget>& targets, int number) {
    for (const StoredTarget& t : targets)
        if (t.number == number) return &t;
    return nullptr;
}

}  // namespace

SimulatorState ApplyChanges(const SimulatorState& loaded, const SimulatorState& now, SimulatorState latest) {
    // The map: entries this run set or changed, then those it removed.
    for (const auto& [key, value] : now.map) {
        const auto before = loaded.map.find(key);
        if (before == loaded.map.end() || before->second != value) latest.map.insert_or_assign(key, value);
    }
    for (const auto& [key, value] : loaded.map)
        if (now.map.find(key) == now.map.end()) latest.map.erase(key);
    // The targets, by number: stored anew, replaced or deleted.
    std::vector<int> numbers;
    for (const auto* list : {&loaded.targets, &now.targets})
        for (const StoredTarget& t : *list)
            if (std::find(numbers.begin(), numbers.end(), t.number) == numbers.end()) numbers.push_back(t.number);
    for (int n : numbers) {
        const StoredTarget* before = FindTarget(loaded.targets, n);
        const StoredTarget* after = FindTarget(now.targets, n);
        if (before != nullptr && after != nullptr && SameTarget(*before, *after)) continue;
        auto at = std::find_if(latest.targets.begin(), latest.targets.end(),
                               [n](const StoredTarget& t) { return t.number == n; });
        if (after == nullptr) {
            if (at != latest.targets.end()) latest.targets.erase(at);
        } else if (at != latest.targets.end()) {
            *at = *after;
        } else {
            latest.targets.push_back(*after);
        }
    }
    if (now.output != loaded.output || now.variation != loaded.variation) {
        latest.output = now.output;
        latest.variation = now.variation;
    }
    return latest;
}

bool SaveChanges(StateDirectory& folder, const std::string& name, const SimulatorState& loaded,
                 const SimulatorState& now, bool loadedFromFile) {
    folder.open(true);
    const StateLock lock(folder, name);
    std::optional<SimulatorState> latest = LoadState(folder, name);
    if (latest ? latest->reset != loaded.reset : loadedFromFile) return false;
    SaveState(folder, name, latest ? ApplyChanges(loaded, now, std::move(*latest)) : now);
    return true;
}

bool ResetState(StateDirectory& folder, const std::string& name, SimulatorState& fresh, bool replace) {
    folder.open(true);
    RefuseLinkedState(folder, name);
    const StateLock lock(folder, name);
    if (!replace && folder.holds(name)) return false;
    // A token no earlier reset of this file had: the time and a random
    // number.
    std::random_device seed;
    fresh.reset = std::to_string(std::chrono::system_clock::now().time_since_epoch().count()) + "-" +
                  std::to_string(std::mt19937_64(seed())());
    SaveState(folder, name, fresh);
    return true;
}

bool SameState(const SimulatorState& a, const SimulatorState& b) {
    if (a.map != b.map || a.output != b.output || a.variation != b.variation || a.reset != b.reset ||
        a.targets.size() != b.targets.size())
        return false;
    for (std::size_t i = 0; i < a.targets.size(); ++i)
        if (!SameTarget(a.targets[i], b.targets[i])) return false;
    return true;
}

FolderCheck CheckStateFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path at = folder.empty() ? std::filesystem::path(".") : folder;
    // (The nearest name that exists: a link that leads nowhere exists as a
    // link, and no folder can be made in its place.)
    while (!std::filesystem::exists(std::filesystem::symlink_status(at, ec))) {
        if (!at.has_parent_path() || at.parent_path() == at) {
            at = ".";  // (a relative folder of one name: made in the current one)
            break;
        }
        at = at.parent_path();
    }
    const bool missing = at != folder;
    const std::filesystem::file_status kind = std::filesystem::status(at, ec);
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec)) && !std::filesystem::exists(kind)) {
        const std::filesystem::path target = std::filesystem::read_symlink(at, ec);
        return {FolderState::unmakeable,
                "does not exist and cannot be made: " + (missing ? at.string() + " above it" : std::string("it")) +
                    " is a symbolic link to " + target.string() + ", which does not exist"};
    }
    if (!std::filesystem::is_directory(kind)) {
        if (!missing) return {FolderState::file, "is a file, not a folder"};
        return {FolderState::unmakeable, "does not exist and cannot be made: " + at.string() + " above it is a file"};
    }
#ifdef _WIN32
    return {FolderState::usable, {}};  // (a folder's read-only mark does not stop writes there; a write says so itself)
#else
    if (access(at.c_str(), W_OK | X_OK) == 0) return {FolderState::usable, {}};
    if (missing)
        return {FolderState::unmakeable,
                "does not exist and cannot be made: " + at.string() + " above it cannot be written (read-only)"};
    return {FolderState::readOnly, "cannot be written (read-only)"};
#endif
}

std::filesystem::path LockOf(const std::filesystem::path& file) {
    std::filesystem::path lock = file;
    lock += ".lock";
    return lock;
}

std::filesystem::path TemporaryOf(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += std::string(kTemporaryMark) + std::to_string(velto_getpid());
    return temporary;
}

bool IsTemporaryName(std::string_view stateName, std::string_view name) {
    if (name.size() <= stateName.size() + kTemporaryMark.size() || name.substr(0, stateName.size()) != stateName ||
        name.substr(stateName.size(), kTemporaryMark.size()) != kTemporaryMark)
        return false;
    const std::string_view pid = name.substr(stateName.size() + kTemporaryMark.size());
    return pid.size() <= 10 && pid[0] != '0' &&
           std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<StateFolderName> StateFolderNameOf(std::string_view name) {
    constexpr std::string_view kExtension = ".state", kLock = ".lock";
    const std::size_t end = name.rfind(kExtension);
    if (end == 0 || end == std::string_view::npos) return std::nullopt;
    const std::string_view model = name.substr(0, end), rest = name.substr(end + kExtension.size());
    if (!std::all_of(model.begin(), model.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        }))
        return std::nullopt;
    if (rest.empty()) return StateFolderName{std::string(model), "the saved state itself"};
    if (rest == kLock) return StateFolderName{std::string(model), "its lock"};
    if (IsTemporaryName(name.substr(0, end + kExtension.size()), name))
        return StateFolderName{std::string(model), "a temporary file, which velto removes"};
    return std::nullopt;
}

StateDirectory::StateDirectory(std::filesystem::path folder) : path_(std::move(folder)) {}

StateDirectory::~StateDirectory() {
#ifdef _WIN32
    if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
#else
    if (fd_ >= 0) close(fd_);
#endif
}

bool StateDirectory::opened() const {
#ifdef _WIN32
    return handle_ != nullptr;
#else
    return fd_ >= 0;
#endif
}

bool StateDirectory::open(bool make) {
    if (opened()) return true;
    std::error_code ec;
    if (make) std::filesystem::create_directories(path_, ec);
    const std::string shown = path_.string();
#ifdef _WIN32
    // (Without delete sharing: the folder cannot be moved or removed while
    // the run holds it. Every file in it is reached through this handle,
    // but for the rename, by the path it resolves to; an opening whose
    // path names another folder than it opened, a link re-pointed in the
    // middle of it (under wine: the path is looked up after the open),
    // is made again.)
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::wstring resolved;
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
        handle = CreateFileW(path_.c_str(), FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                             nullptr);
        BY_HANDLE_FILE_INFORMATION info{};
        if (handle != INVALID_HANDLE_VALUE &&
            (!GetFileInformationByHandle(handle, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)) {
            // (A file there, which the call opens as well: no folder, as
            // CheckStateFolder says.)
            CloseHandle(handle);
            handle = INVALID_HANDLE_VALUE;
            SetLastError(ERROR_DIRECTORY);
        }
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (!make && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY))
                return false;
            throw FileError(shown, 0, "cannot be opened as a folder: " + SystemWords(error));
        }
        resolved.assign(MAX_PATH, L'\0');
        for (;;) {
            const DWORD n = GetFinalPathNameByHandleW(handle, resolved.data(), static_cast<DWORD>(resolved.size()),
                                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
            if (n == 0) {
                const DWORD error = GetLastError();
                CloseHandle(handle);
                throw FileError(shown, 0, "cannot be opened as a folder: " + SystemWords(error));
            }
            const bool whole = n < resolved.size();
            resolved.resize(n);
            if (whole) break;
        }
        if (IdentityOf(resolved) == FileId{info.dwVolumeSerialNumber, (static_cast<std::uint64_t>(info.nFileIndexHigh)
                                                                       << 32) | info.nFileIndexLow, std::nullopt})
            break;
    }
    handle_ = handle;
    resolved_ = resolved;
#else
#ifdef O_PATH
    const int flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
    fd_ = ::open(path_.c_str(), flags);
    if (fd_ < 0) {
        // (A file above it: no folder there either, CheckStateFolder says why.)
        if (!make && (errno == ENOENT || errno == ENOTDIR)) return false;
        throw FileError(shown, 0, std::string("cannot be opened as a folder: ") + std::strerror(errno));
    }
#endif
    return true;
}

FolderCheck StateDirectory::check() const {
    if (opened()) {
#ifdef _WIN32
        return {FolderState::usable, {}};  // (a folder, opened; a write says for itself where it fails)
#else
        if (faccessat(fd_, ".", W_OK | X_OK, 0) == 0) return {FolderState::usable, {}};
        return {FolderState::readOnly, "cannot be written (read-only)"};
#endif
    }
    return CheckStateFolder(path_);
}

bool StateDirectory::holds(const std::string& name) const {
    if (!opened()) return false;
#ifdef _WIN32
    // (Something that cannot be looked at counts as there: a reset asks.)
    unsigned long error = 0;
    if (void* there = openIn(name, 0, kShareAll, FILE_OPEN, FILE_OPEN_REPARSE_POINT, error)) {
        CloseHandle(there);
        return true;
    }
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
#else
    // (Something that cannot be looked at counts as there: a reset asks.)
    struct stat st {};
    return fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
#endif
}

std::optional<FileId> StateDirectory::identity() const {
    if (!opened()) return std::nullopt;
#ifdef _WIN32
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(static_cast<HANDLE>(handle_), &info)) return std::nullopt;
    return FileId{info.dwVolumeSerialNumber,
                  (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow, std::nullopt};
#else
    struct stat st {};
    if (fstat(fd_, &st) != 0) return std::nullopt;
    return IdOfStat(st);
#endif
}

std::optional<std::string> StateDirectory::nameOf(const FileId& id, bool (*kept)(std::string_view name)) const {
    const std::optional<FileId> here = identity();
    if (!here) return std::nullopt;
#ifdef _WIN32
    // (The folder's entries listed through its handle, each with its file
    // index; the volume is the folder's own.)
    if (here->device != id.device) return std::nullopt;
    std::optional<std::string> found;
    listing([&](const std::string& name, unsigned long, std::uint64_t file) {
        if (file == id.file && kept(name)) found = name;
        return found.has_value();
    });
    return found;
#else
    // (The folder's names read through a descriptor of its own, each
    // looked at where it is, never followed.)
    const int listing = openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* names = listing < 0 ? nullptr : fdopendir(listing);
    if (names == nullptr) {
        if (listing >= 0) close(listing);
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (const dirent* entry = readdir(names)) {
        struct stat st {};
        if (kept(entry->d_name) && fstatat(fd_, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(IdOfStat(st), id)) {
            found = entry->d_name;
            break;
        }
    }
    closedir(names);
    return found;
#endif
}

std::optional<std::string> StateDirectory::linkAt(const std::string& name) const {
    if (!opened()) return std::nullopt;  // (no folder: no file in it)
#ifdef _WIN32
    // (The entry itself, opened through the folder's handle without being
    // followed: a symbolic link or a junction there. Its target is not
    // read; the message names the link.)
    unsigned long error = 0;
    void* at = openIn(name, 0, kShareAll, FILE_OPEN, FILE_OPEN_REPARSE_POINT, error);
    if (at == nullptr) return std::nullopt;
    FILE_ATTRIBUTE_TAG_INFO tag{};
    const bool link = GetFileInformationByHandleEx(at, FileAttributeTagInfo, &tag, sizeof tag) &&
                      (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
                      (tag.ReparseTag == IO_REPARSE_TAG_SYMLINK || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT);
    CloseHandle(at);
    if (!link) return std::nullopt;
    return std::string();
#else
    struct stat st {};
    if (fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
    char target[4096];
    const ssize_t n = readlinkat(fd_, name.c_str(), target, sizeof target);
    return n < 0 || static_cast<std::size_t>(n) >= sizeof target ? std::string()
                                                                  : std::string(target, static_cast<std::size_t>(n));
#endif
}

std::optional<std::string> StateDirectory::read(const std::string& name) const {
    if (!opened()) return std::nullopt;
#ifdef _WIN32
    // (Opened through the folder's handle, never followed: a link there is
    // no regular file.)
    const std::string shown = named(name).string();
    unsigned long error = 0;
    void* file = openIn(name, GENERIC_READ, kShareAll, FILE_OPEN, FILE_OPEN_REPARSE_POINT, error);
    if (file == nullptr) {
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
        throw FileError(shown, 0, "cannot be read: " + SystemWords(error));
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        throw FileError(shown, 0, std::string("cannot be read: ") + std::strerror(errno));
    }
    return ReadOpenFile(fd, shown);
#else
    return ReadWholeFileAt(fd_, name, named(name).string(), false);
#endif
}

void StateDirectory::writeAtomically(const std::string& name, std::string_view content) const {
    const std::string shown = named(name).string();
    // A name of this process's own beside the file: two runs never write
    // into one temporary file.
    const std::string temporary = TemporaryOf(name).string();
    // (Whatever a dead process of this id left there goes first; the new
    // file is made afresh, never opened through a FIFO or a link.)
#ifdef _WIN32
    // Each step through the folder's handle: the temporary made afresh in
    // it, written, on the disk, then renamed over the old file relative to
    // the folder's handle; a step that fails removes it through its own.
    unsigned long error = 0;
    if (void* old = openIn(temporary, DELETE, kShareAll, FILE_OPEN,
                           FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT | FILE_DELETE_ON_CLOSE, error))
        CloseHandle(old);
    const HANDLE out = static_cast<HANDLE>(
        openIn(temporary, GENERIC_WRITE | DELETE, FILE_SHARE_READ, FILE_CREATE, FILE_NON_DIRECTORY_FILE, error));
    if (out == nullptr) throw FileError(shown, 0, "cannot be written: " + SystemWords(error));
    const auto failed = [out, &shown](const char* what) {
        const DWORD why = GetLastError();
        FILE_DISPOSITION_INFO gone{TRUE};
        SetFileInformationByHandle(out, FileDispositionInfo, &gone, sizeof gone);
        CloseHandle(out);
        return FileError(shown, 0, what + SystemWords(why));
    };
    for (std::string_view rest = content; !rest.empty();) {
        DWORD n = 0;
        if (!WriteFile(out, rest.data(), static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 30)), &n, nullptr))
            throw failed("cannot be written: ");
        rest.remove_prefix(n);
    }
    // (The data on the disk before the rename, as below.)
    if (!FlushFileBuffers(out)) throw failed("cannot be written: ");
    // The rename by the path the folder's handle resolved to (wine renames
    // by a path whichever call names the target): the temporary is in the
    // opened folder alone, so a rename that a path leads elsewhere finds
    // nothing to rename and fails, every state there as it was.
    const std::filesystem::path target = resolved_ / name;
    std::vector<std::uint64_t> record(
        (sizeof(FILE_RENAME_INFO) + target.native().size() * sizeof(wchar_t)) / sizeof(std::uint64_t) + 1);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(record.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(target.native().size() * sizeof(wchar_t));
    std::memcpy(rename->FileName, target.c_str(), rename->FileNameLength);
    if (!SetFileInformationByHandle(out, FileRenameInfo, rename, static_cast<DWORD>(record.size() * sizeof record[0])))
        throw failed("cannot be replaced: ");
    CloseHandle(out);
#else
    unlinkat(fd_, temporary.c_str(), 0);
    const int fd = openat(fd_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    std::FILE* out = fd < 0 ? nullptr : fdopen(fd, "wb");
    if (fd >= 0 && out == nullptr) close(fd);
    const auto removeTemporary = [this, &temporary] { unlinkat(fd_, temporary.c_str(), 0); };
    // The data reaches the disk before the rename, so that a power cut
    // leaves the old file or the new one, never a new name on lost data.
    // (The system's words of the first call that failed.)
    int error = out == nullptr ? errno : 0;
    const bool written = out != nullptr && std::fwrite(content.data(), 1, content.size(), out) == content.size() &&
                         std::fflush(out) == 0 && fsync(fileno(out)) == 0;
    if (out != nullptr && !written) error = errno;
    if (out == nullptr || std::fclose(out) != 0 || !written) {
        if (error == 0) error = errno;
        removeTemporary();
        throw FileError(shown, 0, std::string("cannot be written: ") + std::strerror(error));
    }
    if (renameat(fd_, temporary.c_str(), fd_, name.c_str()) != 0) {
        error = errno;
        removeTemporary();
        throw FileError(shown, 0, std::string("cannot be replaced: ") + std::strerror(error));
    }
#endif
}

void SaveState(const std::filesystem::path& file, const SimulatorState& state) {
    StateDirectory folder(FolderOf(file));
    folder.open(true);
    SaveState(folder, file.filename().string(), state);
}

void SaveState(StateDirectory& folder, const std::string& name, const SimulatorState& state) {
    std::string text(kFirstLine);
    text += '\n';
    if (!state.reset.empty()) {
        text += kResetLine;
        text += state.reset;
        text += '\n';
    }
    if (state.output) {
        text += kOutputLine;
        text += velto::to_string(*state.output);
        if (state.variation) text += kVariation;
        text += '\n';
    }
    for (const auto& [key, value] : state.map) {
        AppendEscaped(text, key);
        text += '\t';
        AppendEscaped(text, value);
        text += '\n';
    }
    if (!state.targets.empty()) {
        text += kTargetsLine;
        text += '\n';
    }
    for (const StoredTarget& t : state.targets) {
        AppendInt(text, t.number);
        text += '\t';
        AppendEscaped(text, t.name);
        text += '\t';
        AppendInt(text, t.spectrum.start);
        text += '\t';
        AppendInt(text, t.spectrum.step);
        text += '\t';
        for (std::size_t i = 0; i < t.spectrum.values.size(); ++i) {
            if (i) text += ' ';
            // (Shortest text that reads back as the same double.)
            char buf[32];
            const auto r = std::to_chars(buf, buf + sizeof buf, t.spectrum.values[i]);
            text.append(buf, r.ptr);
        }
        if (!t.uv.empty() || t.origin) {
            text += '\t';
            AppendEscaped(text, t.uv);
        }
        if (const std::optional<TargetOrigin>& o = t.origin) {
            for (const std::string* field : {&o->file, &o->originator, &o->created, &o->port, &o->model, &o->serial}) {
                text += '\t';
                AppendEscaped(text, *field);
            }
            text += '\t';
            text += o->simulated ? kSimulatedOrigin : kMeasuredOrigin;
            if (!t.area.empty()) {
                text += '\t';
                AppendEscaped(text, t.area);
            }
        }
        text += '\n';
    }
    folder.writeAtomically(name, text);
}

}  // namespace velto::cli
