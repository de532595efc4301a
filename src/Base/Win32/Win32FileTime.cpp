// Win32 body of the file and time services: each append opens the file
// with FILE_APPEND_DATA and closes it again, the last write comes from the
// file attributes, the calendar conversions from the C runtime.
#include "Base/FileTime.h"

#include <windows.h>

#include <climits>

namespace velto::os {

namespace {
// 100-ns intervals between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kEpochDifference = 116444736000000000LL;
}  // namespace

bool AppendToFile(const char* path, const void* data, std::size_t length) noexcept {
    if (length > ULONG_MAX) return false;
    HANDLE file = ::CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file, data, static_cast<DWORD>(length), &written, nullptr);
    ::CloseHandle(file);
    return ok && written == length;
}

bool LastWriteTimeNs(const char* path, std::int64_t& ns) noexcept {
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (!::GetFileAttributesExA(path, GetFileExInfoStandard, &info)) return false;
    const std::int64_t ticks = (static_cast<std::int64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                               info.ftLastWriteTime.dwLowDateTime;
    ns = (ticks - kEpochDifference) * 100;
    return true;
}

bool RemoveFile(const char* path) noexcept { return ::DeleteFileA(path) != 0; }

bool LocalTime(std::time_t t, std::tm& parts) noexcept { return ::localtime_s(&parts, &t) == 0; }
bool UtcTime(std::time_t t, std::tm& parts) noexcept { return ::gmtime_s(&parts, &t) == 0; }

std::time_t FromLocalTime(std::tm& parts) noexcept { return std::mktime(&parts); }
std::time_t FromUtcTime(std::tm& parts) noexcept { return ::_mkgmtime(&parts); }

}  // namespace velto::os
