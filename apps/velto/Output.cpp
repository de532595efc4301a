#include "Output.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "Errors.h"
#include "Interrupt.h"
#include "State.h"

namespace velto::cli {

namespace {

// One write of the whole text, at a position of a seekable file, else
// where the stream stands; false on failure.
bool WriteAt(int fd, bool seekable, std::uint64_t position, std::string_view text) {
#ifdef _WIN32
    if (seekable && _lseeki64(fd, static_cast<__int64>(position), SEEK_SET) < 0) return false;
    while (!text.empty()) {
        const int n = _write(fd, text.data(), static_cast<unsigned>(text.size()));
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
#else
    while (!text.empty()) {
        const ssize_t n = seekable ? pwrite(fd, text.data(), text.size(), static_cast<off_t>(position))
                                   : ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
        position += static_cast<std::uint64_t>(n);
    }
#endif
    return true;
}

// Cuts the file at the position; false on failure.
bool CutFile(int fd, std::uint64_t position) {
#ifdef _WIN32
    return _chsize_s(fd, static_cast<__int64>(position)) == 0;
#else
    return ftruncate(fd, static_cast<off_t>(position)) == 0;
#endif
}

int CloseFile(int fd) {
#ifdef _WIN32
    return _close(fd);
#else
    return ::close(fd);
#endif
}

#ifdef _WIN32
std::optional<FileId> IdOfHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info)) return std::nullopt;
    return FileId{info.dwVolumeSerialNumber,
                  (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow, std::nullopt};
}
#endif

std::optional<FileId> IdOfOpen(int fd) {
#ifdef _WIN32
    return IdOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
#else
    struct stat st {};
    if (fstat(fd, &st) != 0) return std::nullopt;
    return IdOfStat(st);
#endif
}

// What the run keeps from its outputs (KeepFromOutputs).
struct KeptInput {
    std::string reader, path;
    // The file as it was at the registration, held open so that its
    // identity is never a new file's (a file replaced by a rename since,
    // its inode else free for the next file made); -1 where none was.
    int held = -1;
};
struct KeptFolder {
    std::shared_ptr<StateDirectory> folder;
    bool (*kept)(std::string_view name);
    std::string what;
};
// An output's final name as the check saw it (NoteOutputLinks).
struct NotedOutput {
    std::string path;
    bool link = false;
    std::optional<FileId> reached;  // what the link reached then
};
struct Kept {
    std::mutex mutex;
    std::vector<KeptInput> inputs;
    std::vector<KeptFolder> folders;
    std::vector<NotedOutput> outputs;
};
Kept& TheKept() {
    static Kept kept;
    return kept;
}

// A kept folder as the run opened it: opened now where it was not yet (the
// save then goes through the same descriptor); nothing where no folder is
// there to open.
const StateDirectory* Opened(const KeptFolder& f) {
    try {
        if (f.folder->open(false)) return f.folder.get();
    } catch (const FileError&) {
        // (A folder that cannot be opened holds nothing velto keeps: no
        // run of velto reaches its files either.)
    }
    return nullptr;
}

// What of the kept files `id` is, in words ("" for none of them): an
// input, or a file of a kept name in a kept folder as the run opened it.
std::string KeptFileOf(const FileId& id) {
    Kept& kept = TheKept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    const auto same = [&id](const std::optional<FileId>& other) { return other && SameFile(*other, id); };
    for (const KeptInput& input : kept.inputs)
        if ((input.held >= 0 && same(IdOfOpen(input.held))) || same(IdentityOf(input.path)))
            return "the file of " + input.reader + " (" + input.path + "), which this run reads";
    for (const KeptFolder& f : kept.folders)
        if (const StateDirectory* folder = Opened(f))
            if (const std::optional<std::string> name = folder->nameOf(id, f.kept))
                return f.what + " (" + folder->named(*name).string() + ")";
    return {};
}

// A name the run keeps in the folder of identity `folder` (one of the kept
// folders as the run opened it), in words ("" for none).
std::string KeptNameIn(const std::optional<FileId>& folder, const std::string& name) {
    if (!folder) return {};
    Kept& kept = TheKept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    for (const KeptFolder& f : kept.folders)
        if (const StateDirectory* opened = Opened(f); opened && opened->identity() == folder && f.kept(name))
            return f.what + " (" + opened->named(name).string() + ")";
    return {};
}

UsageError KeptRefusal(const std::string& path, const std::string& what) {
    return UsageError(path + " is " + what + ": velto writes over no file it reads or keeps, not even with --force "
                      "(a link or another name may lead there); give another file");
}

UsageError LinkRefusal(const std::string& path, const std::string& why) {
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    return UsageError(path + " is a symbolic link" + (ec ? std::string() : " (to " + target.string() + ")") + " " +
                      why + ": velto writes no output through a link put on its way during the run, which could "
                      "lead to a file it keeps or reads; give another file");
}

// Where the final name of an output is a link now: refused unless it was
// one at the check (NoteOutputLinks); what it reached then, where it
// reached a file.
std::optional<FileId> FollowedLink(const std::string& path) {
    Kept& kept = TheKept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    for (const NotedOutput& noted : kept.outputs)
        if (noted.path == path) {
            if (!noted.link) throw LinkRefusal(path, "made since velto checked the name");
            return noted.reached;
        }
    throw LinkRefusal(path, "that velto did not check");
}

// A link followed to another file than at the check is refused.
void RefuseAnotherFile(const std::string& path, const std::optional<FileId>& then, const std::optional<FileId>& now) {
    if (then && now && !(*then == *now)) throw LinkRefusal(path, "that leads to another file than when velto checked it");
}

}  // namespace

std::optional<FileId> IdentityOf(const std::filesystem::path& path) {
#ifdef _WIN32
    const HANDLE handle = CreateFileW(path.wstring().c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::optional<FileId> id = IdOfHandle(handle);
    CloseHandle(handle);
    return id;
#else
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return IdOfStat(st);
#endif
}

bool SameFile(const FileId& a, const FileId& b) {
    if (a == b) return true;
    return a.device != b.device && a.file == b.file && a.regular && b.regular && *a.regular == *b.regular;
}

#ifndef _WIN32
FileId IdOfStat(const struct stat& st) {
    FileId id{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), std::nullopt};
    const auto ns = [](const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + static_cast<std::int64_t>(t.tv_nsec);
    };
    if (S_ISREG(st.st_mode))
        id.regular = FileId::Facts{static_cast<std::uint64_t>(st.st_size), static_cast<std::uint64_t>(st.st_nlink),
                                   ns(st.st_mtim), ns(st.st_ctim)};
    return id;
}
#endif

void KeepFromOutputs(const std::string& reader, const std::string& path) {
    if (path.empty()) return;
    Kept& kept = TheKept();
    int held = -1;
#ifndef _WIN32
    // (A regular file only, opened without waiting: no device's or FIFO's
    // open has effects here.)
    if (struct stat st {}; stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        held = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (held >= 0 && (fstat(held, &st) != 0 || !S_ISREG(st.st_mode))) {
            CloseFile(held);
            held = -1;
        }
    }
#endif
    const std::lock_guard<std::mutex> lock(kept.mutex);
    kept.inputs.push_back({reader, path, held});
}

void KeepFolderFromOutputs(std::shared_ptr<StateDirectory> folder, bool (*kept)(std::string_view name),
                           const std::string& what) {
    Kept& k = TheKept();
    const std::lock_guard<std::mutex> lock(k.mutex);
    k.folders.push_back({std::move(folder), kept, what});
}

bool WouldOverwrite(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status named = std::filesystem::symlink_status(path, ec);
    if (ec || !std::filesystem::exists(named)) return false;
    const std::filesystem::file_status reached = std::filesystem::status(path, ec);
    if (ec) return true;  // (a link that leads nowhere, or that cannot be followed)
    using std::filesystem::file_type;
    return reached.type() != file_type::character && reached.type() != file_type::block &&
           reached.type() != file_type::fifo && reached.type() != file_type::socket;
}

void NoteOutputLinks(const std::vector<std::pair<std::string, std::string>>& outputs) {
    Kept& kept = TheKept();
    for (const auto& [option, output] : outputs) {
        if (output.empty()) continue;
        std::error_code ec;
        NotedOutput noted{output, std::filesystem::is_symlink(std::filesystem::symlink_status(output, ec)), {}};
        if (noted.link) noted.reached = IdentityOf(output);
        const std::lock_guard<std::mutex> lock(kept.mutex);
        kept.outputs.push_back(std::move(noted));
    }
}

Output::Output() : name_("standard output") {}

#ifdef _WIN32
Output::Output(const std::string& path, bool force) : name_(path) {
    // A name velto keeps in the state folder as the run opened it (its
    // identity against the output's folder's) is refused before the file
    // is made.
    const std::filesystem::path named(path);
    if (const std::string what = KeptNameIn(IdentityOf(named.has_parent_path() ? named.parent_path()
                                                                              : std::filesystem::path(".")),
                                            named.filename().string());
        !what.empty())
        throw KeptRefusal(path, what);
    // (A link is followed only where the check saw it: the check below is
    // of the handle.)
    std::optional<FileId> linked;
    bool followed = false;
    if (std::error_code ec; std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
        linked = FollowedLink(path);
        followed = true;
    }
    const int flags = _O_WRONLY | _O_CREAT | _O_BINARY | (force ? 0 : _O_EXCL);
    fd_ = _open(path.c_str(), flags, _S_IREAD | _S_IWRITE);
    if (fd_ < 0 && errno == EEXIST)
        throw UsageError(path + " exists already: give --force to overwrite it, or another -o FILE");
    if (fd_ < 0) throw FileError(path, 0, std::string("cannot be written: ") + std::strerror(errno));
    struct _stat64 st {};
    seekable_ = _fstat64(fd_, &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFREG;
    if (const std::optional<FileId> id = IdOfOpen(fd_); seekable_ && id) {
        try {
            if (followed) RefuseAnotherFile(path, linked, id);
        } catch (const UsageError&) {
            CloseFile(std::exchange(fd_, -1));
            throw;
        }
        if (const std::string what = KeptFileOf(*id); !what.empty()) {
            CloseFile(std::exchange(fd_, -1));
            throw KeptRefusal(path, what);
        }
    }
    if (seekable_ && force && !CutFile(fd_, 0)) {
        const int error = errno;
        CloseFile(std::exchange(fd_, -1));
        throw FileError(path, 0, std::string("cannot be written: ") + std::strerror(error));
    }
}
#else
Output::Output(const std::string& path, bool force) : name_(path) {
    // The folder is opened first and the name in it after: what the check
    // of the folder saw is where the file is made, whatever link is put on
    // the way since.
    const std::filesystem::path named(path);
    // (A path that ends in '/' names the folder, which cannot be written.)
    const std::string folderName = named.has_parent_path() ? named.parent_path().string() : std::string(".");
    const std::string leaf = named.has_filename() ? named.filename().string() : std::string(".");
#ifdef O_PATH
    const int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
    const int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
    const int folder = open(folderName.c_str(), folderFlags);
    if (folder < 0) throw FileError(path, 0, std::string("cannot be written: ") + std::strerror(errno));
    struct FolderCloser {
        int fd;
        ~FolderCloser() { ::close(fd); }
    } closeFolder{folder};
    if (const std::string what = KeptNameIn(IdOfOpen(folder), leaf); !what.empty()) throw KeptRefusal(path, what);

    // Opened without following a link, without waiting (a FIFO without a
    // reader, a device's lines) and without cutting the file: what was
    // opened is checked first.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (force ? 0 : O_EXCL);
    fd_ = openat(folder, leaf.c_str(), flags | O_NOFOLLOW, 0666);
    std::optional<FileId> linked;
    bool followed = false;
    if (fd_ < 0 && errno == ELOOP) {
        // A link at the final name is followed only where the check saw it
        // there (/dev/stdout, a link the user made), to the file it reached
        // then: checked again once opened.
        linked = FollowedLink(path);
        followed = true;
        fd_ = openat(folder, leaf.c_str(), flags & ~O_EXCL, 0666);
    }
    if (fd_ < 0 && errno == EEXIST) {
        // (A device, a FIFO or a socket there is written to, not replaced:
        // no --force asked for, WouldOverwrite.)
        struct stat reached {}, itself {};
        if (fstatat(folder, leaf.c_str(), &reached, 0) == 0 && !S_ISREG(reached.st_mode) && !S_ISDIR(reached.st_mode)) {
            if (fstatat(folder, leaf.c_str(), &itself, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(itself.st_mode)) {
                linked = FollowedLink(path);
                followed = true;
            }
            fd_ = openat(folder, leaf.c_str(), flags & ~(O_CREAT | O_EXCL), 0666);
        } else {
            errno = EEXIST;
        }
    }
    bool waited = false;
    while (fd_ < 0 && errno == ENXIO) {
        // (A FIFO that no program reads: waited for, Ctrl-C looked at.)
        struct stat reached {};
        if (fstatat(folder, leaf.c_str(), &reached, 0) != 0 || !S_ISFIFO(reached.st_mode)) break;
        if (Interrupted()) throw FileError(path, 0, "no program read this FIFO before Ctrl-C: nothing was written");
        if (!std::exchange(waited, true))
            std::cerr << "velto: " << path << " is a FIFO that no program reads yet: velto waits for its reader "
                      << "(Ctrl-C ends the run)\n";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        fd_ = openat(folder, leaf.c_str(), flags & ~(O_CREAT | O_EXCL), 0666);
    }
    if (fd_ < 0 && errno == EEXIST)
        throw UsageError(path + " exists already: give --force to overwrite it, or another -o FILE");
    if (fd_ < 0) throw FileError(path, 0, std::string("cannot be written: ") + std::strerror(errno));
    const auto refuse = [this](auto error) {
        CloseFile(std::exchange(fd_, -1));
        throw error;
    };
    struct stat st {};
    if (fstat(fd_, &st) != 0) refuse(FileError(path, 0, std::string("cannot be written: ") + std::strerror(errno)));
    const FileId opened = IdOfStat(st);
    if (followed) {
        try {
            RefuseAnotherFile(path, linked, opened);
        } catch (const UsageError& e) {
            refuse(e);
        }
    }
    if (const std::string what = KeptFileOf(opened); !what.empty()) refuse(KeptRefusal(path, what));
    seekable_ = S_ISREG(st.st_mode);
    // (A device or a FIFO is written as a stream, never cut: /dev/null
    // takes no ftruncate.)
    if (seekable_ && st.st_size > 0 && !CutFile(fd_, 0))
        refuse(FileError(path, 0, std::string("cannot be written: ") + std::strerror(errno)));
    if (fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK) != 0)
        refuse(FileError(path, 0, std::string("cannot be written: ") + std::strerror(errno)));
}
#endif

Output::~Output() {
    try {
        flush();
    } catch (const FileError&) {
        // (A run that ends normally closes its outputs and hears of this.)
    }
    if (fd_ >= 0) CloseFile(fd_);
}

void Output::close() {
    flush();
    if (fd_ < 0) {
        if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) throw FileError(name_, 0, "cannot be written");
        return;
    }
    const int fd = std::exchange(fd_, -1);
    if (CloseFile(fd) != 0) throw FileError(name_, 0, std::string("cannot be written: ") + std::strerror(errno));
}

#ifdef _WIN32
namespace {
// A name as NTFS compares it: its ASCII letters in one case.
std::string FoldedCase(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}
}  // namespace
#endif

std::string FoldedName(const std::filesystem::path& name) {
    std::string folded = name.filename().string();
#ifdef _WIN32
    // (NTFS takes "NAME::$DATA" and "name:$DATA" for the file's own data,
    // Win32 drops trailing dots and blanks, and the names fold case.)
    folded = FoldedCase(std::move(folded));
    for (const std::string_view stream : {"::$data", ":$data"})
        if (folded.size() > stream.size() && folded.compare(folded.size() - stream.size(), stream.size(), stream) == 0)
            folded.resize(folded.size() - stream.size());
    while (!folded.empty() && (folded.back() == '.' || folded.back() == ' ')) folded.pop_back();
#endif
    return folded;
}

std::filesystem::path ReachedPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path at = std::filesystem::absolute(path, ec);
    if (ec) return std::filesystem::path(path).lexically_normal();
    // (A link to a name not made yet is followed by hand: the resolution
    // of the folders above stops at the first name that does not exist.)
    for (int hops = 0; hops < 40; ++hops) {
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(at, ec);
        if (ec) return at.lexically_normal();
        at = resolved;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) break;
        const std::filesystem::path target = std::filesystem::read_symlink(at, ec);
        if (ec) break;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return at;
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    const std::filesystem::path ra = ReachedPath(a.string()), rb = ReachedPath(b.string());
#ifdef _WIN32
    return FoldedCase(std::filesystem::path(ra).make_preferred().string()) ==
           FoldedCase(std::filesystem::path(rb).make_preferred().string());
#else
    return ra == rb;
#endif
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    const std::filesystem::path ra = ReachedPath(a), rb = ReachedPath(b);
    return FoldedName(ra) == FoldedName(rb) && SameFolder(ra.parent_path(), rb.parent_path());
}

void RefuseSameOutput(const std::vector<std::pair<std::string, std::string>>& outputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        if (outputs[i].second.empty()) continue;
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            if (outputs[j].second.empty()) continue;
            if (SameFile(outputs[i].second, outputs[j].second))
                throw UsageError(outputs[i].first + " and " + outputs[j].first + " name one file (" +
                                 outputs[j].second + "): the second would replace the first; give each its own file");
        }
    }
}

void RefuseOutputOverInput(const std::vector<std::pair<std::string, std::string>>& outputs,
                           const std::vector<std::pair<std::string, std::string>>& inputs) {
    // (Checked again at each opening, on the file opened: KeepFromOutputs.)
    for (const auto& [reader, input] : inputs) KeepFromOutputs(reader, input);
    for (const auto& [option, output] : outputs) {
        if (output.empty()) continue;
        for (const auto& [reader, input] : inputs)
            if (!input.empty() && SameFile(output, input))
                throw UsageError(option + " " + output + " is the file of " + reader + " (" + input +
                                 "), which this run reads: velto writes over no file it reads, not even with "
                                 "--force; give " + option + " another file");
    }
}

void Output::flush() {
    if (pending_.empty()) return;
    if (fd_ < 0) {
        if (std::fwrite(pending_.data(), 1, pending_.size(), stdout) != pending_.size() || std::fflush(stdout) != 0) {
            pending_.clear();
            throw FileError(name_, 0, "cannot be written");
        }
    } else if (!WriteAt(fd_, seekable_, size_, pending_)) {
        // (What part of the text reached a file is cut off again, so that
        // the file ends where the last whole write ended.)
        const int error = errno;
        pending_.clear();
        if (seekable_) CutFile(fd_, size_);
        throw FileError(name_, 0, std::string("cannot be written: ") + std::strerror(error));
    } else {
        size_ += pending_.size();
    }
    pending_.clear();
}

void Output::writeAt(std::uint64_t position, std::string_view text) {
    flush();
    if (!WriteAt(fd_, seekable_, position, text)) throw FileError(name_, 0, std::string("cannot be written: ") + std::strerror(errno));
    if (position + text.size() > size_) size_ = position + text.size();
}

void Output::truncate(std::uint64_t position) {
    flush();
    if (!CutFile(fd_, position)) throw FileError(name_, 0, std::string("cannot be written: ") + std::strerror(errno));
    size_ = position;
}

namespace {

constexpr char kNotRegular[] =
    "is not a regular file (a device, a FIFO, a socket or a folder): velto reads regular files only, whose end it "
    "knows";

int ReadSome(int fd, char* buf, unsigned size) {
#ifdef _WIN32
    return _read(fd, buf, size);
#else
    for (;;) {
        const ssize_t n = ::read(fd, buf, size);
        if (n < 0 && errno == EINTR) continue;
        return static_cast<int>(n);
    }
#endif
}

}  // namespace

std::string ReadOpenFile(int fd, const std::string& path) {
    struct Closer {
        int fd;
        ~Closer() { CloseFile(fd); }
    } closer{fd};
#ifdef _WIN32
    // (A folder, or a link opened as itself, is no file to read.)
    if (BY_HANDLE_FILE_INFORMATION info{};
        GetFileInformationByHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &info) &&
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
        throw FileError(path, 0, kNotRegular);
#else
    struct stat st {};
    if (fstat(fd, &st) != 0) throw FileError(path, 0, std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) throw FileError(path, 0, kNotRegular);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
#endif
    std::string text;
    char buf[65536];
    try {
        for (;;) {
            const int n = ReadSome(fd, buf, sizeof buf);
            if (n < 0) throw FileError(path, 0, std::string("cannot be read: ") + std::strerror(errno));
            if (n == 0) break;
            text.append(buf, static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        throw FileError(path, 0, "is too large to be read into memory (" + std::to_string(text.size() >> 20) +
                                     " MiB read when memory ran out)");
    }
    return text;
}

#ifdef _WIN32
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st)) throw FileError(path, 0, kNotRegular);
    const int fd = _open(path.c_str(), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw FileError(path, 0, std::string("cannot be read: ") + std::strerror(errno));
    }
    return ReadOpenFile(fd, path);
}
#else
std::optional<std::string> ReadWholeFileAt(int folder, const std::string& name, const std::string& shown,
                                           bool followLinks) {
    // A path that is no regular file is refused before it is opened: an
    // open has effects of its own on a device (a serial port's lines, a
    // terminal taken as the controlling one) and lets a FIFO's waiting
    // writer go on. The open itself does not wait (a FIFO put there
    // since), takes no terminal, and what it opened is checked again.
    const int follow = followLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    if (struct stat named {}; fstatat(folder, name.c_str(), &named, follow) == 0) {
        if (!S_ISREG(named.st_mode)) throw FileError(shown, 0, kNotRegular);
    } else if (errno != ENOENT) {
        throw FileError(shown, 0, std::string("cannot be read: ") + std::strerror(errno));
    }
    const int fd = openat(folder, name.c_str(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw FileError(shown, 0, std::string("cannot be read: ") + std::strerror(errno));
    }
    return ReadOpenFile(fd, shown);
}

std::optional<std::string> ReadWholeFile(const std::string& path) { return ReadWholeFileAt(AT_FDCWD, path, path, true); }
#endif

}  // namespace velto::cli
