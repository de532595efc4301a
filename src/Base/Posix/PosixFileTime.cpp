// POSIX body of the file and time services: files opened for append and
// closed around each write, stat's modification time, the reentrant
// calendar conversions.
#include "Base/FileTime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velto::os {

bool AppendToFile(const char* path, const void* data, std::size_t length) noexcept {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const ssize_t written = ::write(fd, data, length);
    ::close(fd);
    return written >= 0 && static_cast<std::size_t>(written) == length;
}

bool LastWriteTimeNs(const char* path, std::int64_t& ns) noexcept {
    struct stat info {};
    if (::stat(path, &info) != 0) return false;
    ns = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

bool RemoveFile(const char* path) noexcept { return ::unlink(path) == 0; }

bool LocalTime(std::time_t t, std::tm& parts) noexcept { return ::localtime_r(&t, &parts) != nullptr; }
bool UtcTime(std::time_t t, std::tm& parts) noexcept { return ::gmtime_r(&t, &parts) != nullptr; }

std::time_t FromLocalTime(std::tm& parts) noexcept { return std::mktime(&parts); }
std::time_t FromUtcTime(std::tm& parts) noexcept { return ::timegm(&parts); }

}  // namespace velto::os
