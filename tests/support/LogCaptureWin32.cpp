// Windows body of LogCapture::SetModified.
#ifdef _WIN32
#include <windows.h>

#include <cstdint>
#include <string>

namespace velto::test {

// Precision below 100 ns is dropped: unixNs 250 lands 2 ticks past the Unix epoch.
bool SetFileTimesNs(const std::string& path, std::int64_t unixNs) {
    // FILETIME: 100-ns intervals since 1601-01-01.
    const std::int64_t ticks = unixNs / 100 + 116444736000000000LL;
    const FILETIME ft{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
    // OPEN_EXISTING makes a missing path fail instead of creating it; the share flags tolerate
    // handles others hold for writing.
    HANDLE file = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // The null leaves the creation time unchanged; the result is kept so the handle closes first.
    const BOOL set = ::SetFileTime(file, nullptr, &ft, &ft);
    ::CloseHandle(file);
    return set != 0;
}

}  // namespace velto::test
#endif
