// POSIX body of the file and time services: files opened for append and
// closed around each write, stat's modification time, the reentrant
// calendar conversions.
//
// The C library's conversions take its time-zone lock, which a thread of
// the parent may hold at a fork: a child would wait for it for good.  So a
// forked child converts by arithmetic, with the local offset (and daylight
// flag) of the parent's last conversion, refreshed just before the fork.
#include "Base/FileTime.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace velto::os {
namespace {

std::atomic<bool> g_forked{false};
std::atomic<long> g_offsetSeconds{0};  // east of UTC, at the last local conversion
std::atomic<int> g_isDst{0};

void NoteOffset(const std::tm& parts) noexcept {
    g_offsetSeconds.store(parts.tm_gmtoff, std::memory_order_relaxed);
    g_isDst.store(parts.tm_isdst, std::memory_order_relaxed);
}

void BeforeFork() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (::localtime_r(&now, &parts) != nullptr) NoteOffset(parts);
}
void InChild() { g_forked.store(true, std::memory_order_relaxed); }

[[maybe_unused]] const int g_forkHandlers = ::pthread_atfork(&BeforeFork, nullptr, &InChild);

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12).
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) noexcept {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The calendar parts of `seconds` since 1970-01-01 read as a wall clock.
bool PartsOf(std::int64_t seconds, long offset, int isDst, std::tm& parts) noexcept {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2);
    if (y - 1900 < INT32_MIN || y - 1900 > INT32_MAX) return false;
    parts = std::tm{};
    parts.tm_year = static_cast<int>(y - 1900);
    parts.tm_mon = static_cast<int>(m - 1);
    parts.tm_mday = static_cast<int>(d);
    parts.tm_hour = static_cast<int>(rest / 3600);
    parts.tm_min = static_cast<int>(rest % 3600 / 60);
    parts.tm_sec = static_cast<int>(rest % 60);
    parts.tm_wday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    parts.tm_yday = static_cast<int>(days - DaysFromCivil(y, 1, 1));
    parts.tm_isdst = isDst;
    parts.tm_gmtoff = offset;
    parts.tm_zone = "";
    return true;
}

// The seconds of calendar parts read as a wall clock (fields out of their
// ranges carried over, as mktime does).
std::int64_t WallSeconds(const std::tm& parts) noexcept {
    std::int64_t year = static_cast<std::int64_t>(parts.tm_year) + 1900;
    std::int64_t month = parts.tm_mon;
    year += month / 12;
    month %= 12;
    if (month < 0) {
        month += 12;
        --year;
    }
    const std::int64_t days = DaysFromCivil(year, month + 1, 1) + parts.tm_mday - 1;
    return days * 86400 + static_cast<std::int64_t>(parts.tm_hour) * 3600 + static_cast<std::int64_t>(parts.tm_min) * 60 +
           parts.tm_sec;
}

std::time_t FromWall(std::tm& parts, long offset, int isDst) noexcept {
    const std::int64_t seconds = WallSeconds(parts) - offset;
    if (!PartsOf(seconds + offset, offset, isDst, parts)) return static_cast<std::time_t>(-1);
    return static_cast<std::time_t>(seconds);
}

}  // namespace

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

bool LocalTime(std::time_t t, std::tm& parts) noexcept {
    if (g_forked.load(std::memory_order_relaxed)) {
        const long offset = g_offsetSeconds.load(std::memory_order_relaxed);
        return PartsOf(static_cast<std::int64_t>(t) + offset, offset, g_isDst.load(std::memory_order_relaxed), parts);
    }
    if (::localtime_r(&t, &parts) == nullptr) return false;
    NoteOffset(parts);
    return true;
}
bool UtcTime(std::time_t t, std::tm& parts) noexcept {
    if (g_forked.load(std::memory_order_relaxed)) return PartsOf(static_cast<std::int64_t>(t), 0, 0, parts);
    return ::gmtime_r(&t, &parts) != nullptr;
}

std::time_t FromLocalTime(std::tm& parts) noexcept {
    if (g_forked.load(std::memory_order_relaxed))
        return FromWall(parts, g_offsetSeconds.load(std::memory_order_relaxed), g_isDst.load(std::memory_order_relaxed));
    return std::mktime(&parts);
}
std::time_t FromUtcTime(std::tm& parts) noexcept {
    if (g_forked.load(std::memory_order_relaxed)) return FromWall(parts, 0, 0);
    return ::timegm(&parts);
}

}  // namespace velto::os
