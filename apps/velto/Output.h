// Where a subcommand's readings go: standard output or a new file. A file
// also takes writes at earlier positions, so that a writer can patch a
// count it wrote before.
//
// What is appended waits until flush(), which writes it in one go; when
// the readings are written is the writers' choice (BatchingWriter.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifndef _WIN32
struct stat;
#endif

namespace velto::cli {

class StateDirectory;

// A file's identity: device and inode, or the volume's serial number and
// the file's index.  A regular file's (POSIX) also carries what shows it
// as the same file where the device numbers differ (SameFile).
struct FileId {
    std::uint64_t device = 0, file = 0;
    struct Facts {
        std::uint64_t size = 0, links = 0;
        std::int64_t modifiedNs = 0, changedNs = 0;
        bool operator==(const Facts& o) const {
            return size == o.size && links == o.links && modifiedNs == o.modifiedNs && changedNs == o.changedNs;
        }
    };
    std::optional<Facts> regular;
    bool operator==(const FileId& o) const { return device == o.device && file == o.file; }
};
// Whether two identities are one file: the same device and inode; or, for
// regular files whose device numbers differ, the same inode number, size,
// link count, and modification and change times to the nanosecond.  (An
// overlay shows the files of its upper layer under a device number of its
// own, with their inode numbers: a name in the upper layer and one through
// the overlay are one file.  The change time is set by the system alone,
// at every change of the file, never by a program.)
bool SameFile(const FileId& a, const FileId& b);
#ifndef _WIN32
// The identity of what a stat() or fstat() described.
FileId IdOfStat(const struct stat& st);
#endif
// The identity of what a path reaches now (every link followed); nothing
// where it reaches nothing.
std::optional<FileId> IdentityOf(const std::filesystem::path& path);

class Output {
public:
    // Standard output (not seekable).
    Output();
    // A new file; an existing one only with force (else UsageError), a
    // file that cannot be made gives FileError. What is opened is checked,
    // not its path: the final name is opened without following a link (a
    // link there is followed only where it was there at the check:
    // NoteOutputLinks), an existing file is not cut before the check, and the
    // file opened, by its identity, is none that the run keeps from
    // outputs (KeepFromOutputs): else UsageError, and not a byte written.
    // A FIFO, a device or /dev/null is written in order (not seekable),
    // never cut; a FIFO that no program reads yet is waited for, until
    // Ctrl-C (FileError).
    Output(const std::string& path, bool force);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    bool seekable() const { return seekable_; }
    const std::string& name() const { return name_; }

    void append(std::string_view text) { pending_ += text; }
    // Writes what waits. Where that fails (FileError), what waited is
    // dropped and a file is cut back to the end of its last write.
    void flush();
    // Writes what waits and closes the file (standard output: flushes it);
    // FileError when either fails, so that no output is lost unseen. The
    // destructor of an Output not closed (a run that failed before its
    // end) writes and closes without a word.
    void close();
    // Overwrites at an earlier position of a file (seekable only), at once,
    // after what waits; the end moves when the text reaches past it.
    void writeAt(std::uint64_t position, std::string_view text);
    // Cuts a file (seekable only) at an earlier position, after what waits.
    void truncate(std::uint64_t position);

private:
    std::string name_;
    int fd_ = -1;
    bool seekable_ = false;
    std::uint64_t size_ = 0;
    std::string pending_;
};

// The name by which an option that writes a stream names standard output.
inline constexpr std::string_view kStandardOutput = "-";

// Files that no output of this run may be, whatever its path reaches when
// it is opened: an input of the run, recorded by its identity now and
// looked up again by its path at each opening, where `reader` names what
// reads it ("--reference"); and every file of the folder as the run opened
// it (the state folder: State.h, StateDirectory; opened at the output's
// opening where it is not open yet) whose name `kept` takes (the state
// folder's files of every model), named `what`: a file of that folder by
// its identity, whatever name the output gives it, or a new file of such a
// name in that folder.
void KeepFromOutputs(const std::string& reader, const std::string& path);
void KeepFolderFromOutputs(std::shared_ptr<StateDirectory> folder, bool (*kept)(std::string_view name),
                           const std::string& what);

// True where an output on the path would replace a file: something is
// there, and it is not a device, a FIFO or a socket (/dev/null, /dev/stdout,
// a FIFO: written to, never replaced, so no --force is asked for).
bool WouldOverwrite(const std::string& path);

// Notes what each output's final name is at the run's check: a symbolic
// link (and the file it reaches) or not. At the open (Output) a link there
// is followed only where it was there at the check and reaches the file it
// reached then; a link made since is refused (UsageError). Each pair is
// the option and its path ("" for an output not asked for).
void NoteOutputLinks(const std::vector<std::pair<std::string, std::string>>& outputs);

// What a path reaches, compared as the file system compares it: the
// file it names with every link followed (a link to a name not made yet
// too) and "." and ".." resolved; an absolute path.
std::filesystem::path ReachedPath(const std::string& path);
// A file's name as the file system compares names: as it is on POSIX; on
// Windows in lower case, without trailing dots and blanks nor a "::$DATA"
// stream mark.
std::string FoldedName(const std::filesystem::path& name);
// True for two folders that are one: one folder by identity (device and
// inode, or volume and file index) where both exist, else one path as
// ReachedPath resolves them (on Windows folded as its names are).
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b);
// True for two paths that reach one file: one existing file by identity
// (a link, a hard link), else one name (FoldedName) in one folder
// (SameFolder), so that a new name is compared as well.
bool SameFile(const std::string& a, const std::string& b);

// Refuses (UsageError) two outputs of one run on the same file, also
// through another spelling of its path or a link: each pair is the option
// and its path ("" for an output not asked for).
void RefuseSameOutput(const std::vector<std::pair<std::string, std::string>>& outputs);

// Refuses (UsageError) an output on a file the run reads, also through
// another spelling of its path or a link, with --force too: each pair is
// the option (for an input, what reads it: "--reference", "the saved state
// of Nerro_3") and its path ("" for one not asked for).
void RefuseOutputOverInput(const std::vector<std::pair<std::string, std::string>>& outputs,
                           const std::vector<std::pair<std::string, std::string>>& inputs);

// A whole file's bytes; nothing when it does not exist, FileError when it
// cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// The bytes of a file opened as `fd` (closed here), called `shown` in
// messages, to its end: a regular file only, else FileError.
std::string ReadOpenFile(int fd, const std::string& shown);
#ifndef _WIN32
// The same of a name in the folder opened as `folder` (AT_FDCWD: the
// current one), called `shown` in messages; without `followLinks` a link
// of that name is not followed (refused as no regular file).
std::optional<std::string> ReadWholeFileAt(int folder, const std::string& name, const std::string& shown,
                                           bool followLinks);
#endif

}  // namespace velto::cli
