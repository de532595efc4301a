#include "Output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "Errors.h"

namespace velto::cli {

namespace {

// One positioned write of the whole text; false on failure.
bool WriteAt(int fd, std::uint64_t position, std::string_view text) {
#ifdef _WIN32
    if (_lseeki64(fd, static_cast<__int64>(position), SEEK_SET) < 0) return false;
    while (!text.empty()) {
        const int n = _write(fd, text.data(), static_cast<unsigned>(text.size()));
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
#else
    while (!text.empty()) {
        const ssize_t n = pwrite(fd, text.data(), text.size(), static_cast<off_t>(position));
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

}  // namespace

Output::Output() : name_("standard output") {}

Output::Output(const std::string& path, bool force) : name_(path) {
#ifdef _WIN32
    const int flags = _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | (force ? 0 : _O_EXCL);
    fd_ = _open(path.c_str(), flags, _S_IREAD | _S_IWRITE);
#else
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (force ? 0 : O_EXCL);
    fd_ = open(path.c_str(), flags, 0666);
#endif
    if (fd_ < 0 && errno == EEXIST)
        throw UsageError(path + " exists already: give --force to overwrite it, or another -o FILE");
    if (fd_ < 0) throw FileError(path, 0, std::string("cannot be written: ") + std::strerror(errno));
}

namespace {
int CloseFile(int fd) {
#ifdef _WIN32
    return _close(fd);
#else
    return ::close(fd);
#endif
}
}  // namespace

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
    } else if (!WriteAt(fd_, size_, pending_)) {
        // (What part of the text reached the file is cut off again, so that
        // the file ends where the last whole write ended.)
        const int error = errno;
        pending_.clear();
        CutFile(fd_, size_);
        throw FileError(name_, 0, std::string("cannot be written: ") + std::strerror(error));
    } else {
        size_ += pending_.size();
    }
    pending_.clear();
}

void Output::writeAt(std::uint64_t position, std::string_view text) {
    flush();
    if (!WriteAt(fd_, position, text)) throw FileError(name_, 0, std::string("cannot be written: ") + std::strerror(errno));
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

std::optional<std::string> ReadWholeFile(const std::string& path) {
#ifdef _WIN32
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st)) throw FileError(path, 0, kNotRegular);
    const int fd = _open(path.c_str(), _O_RDONLY | _O_BINARY);
#else
    // A path that is no regular file is refused before it is opened: an
    // open has effects of its own on a device (a serial port's lines, a
    // terminal taken as the controlling one) and lets a FIFO's waiting
    // writer go on. The open itself does not wait (a FIFO put there
    // since), takes no terminal, and what it opened is checked again.
    if (struct stat named {}; stat(path.c_str(), &named) == 0) {
        if (!S_ISREG(named.st_mode)) throw FileError(path, 0, kNotRegular);
    } else if (errno != ENOENT) {
        throw FileError(path, 0, std::string("cannot be read: ") + std::strerror(errno));
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
#endif
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw FileError(path, 0, std::string("cannot be read: ") + std::strerror(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { CloseFile(fd); }
    } closer{fd};
#ifndef _WIN32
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

}  // namespace velto::cli
