// The file and time services of the system, below the logger: appending to
// a file, its last-write time, removing it, calendar conversions and the
// path separator.  One body per system (Posix/, Win32/); nothing here
// exposes a system header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string_view>

namespace velto::os {

// Appends `length` bytes to the file at `path`, creating it when missing.
// The file is opened and closed around the write, and the bytes are written
// as they are (no line-end translation).  false when it could not be written.
bool AppendToFile(const char* path, const void* data, std::size_t length) noexcept;

// The file's last write in nanoseconds since 1970-01-01 UTC; false when the
// file does not exist or gives no time.
bool LastWriteTimeNs(const char* path, std::int64_t& ns) noexcept;

// Removes the file; false when it could not be removed.
bool RemoveFile(const char* path) noexcept;

// Calendar parts of `t` in the local time zone / in UTC; false when `t`
// cannot be represented.
bool LocalTime(std::time_t t, std::tm& parts) noexcept;
bool UtcTime(std::time_t t, std::tm& parts) noexcept;

// The instant of local / UTC calendar parts (normalised in place, as by
// mktime); -1 when it cannot be represented.
std::time_t FromLocalTime(std::tm& parts) noexcept;
std::time_t FromUtcTime(std::tm& parts) noexcept;

// The separator to put between `directory` and a file name: empty when the
// directory already ends in '/' or '\', else the system's own separator.
inline constexpr char kPathSeparator =
#ifdef _WIN32
    '\\';
#else
    '/';
#endif
inline std::string_view SeparatorAfter(std::string_view directory) noexcept {
    if (!directory.empty() && (directory.back() == '/' || directory.back() == '\\')) return {};
    return {&kPathSeparator, 1};
}

}  // namespace velto::os
