// A forked child converts calendar times without the C library's time-zone
// lock (which a thread of the parent may hold at the fork): its local and
// UTC conversions, both ways, give what the parent's give.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>

#include "Base/FileTime.h"

namespace {

bool SameParts(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_hour == b.tm_hour &&
           a.tm_min == b.tm_min && a.tm_sec == b.tm_sec && a.tm_wday == b.tm_wday && a.tm_yday == b.tm_yday;
}

// Times around now (the child keeps the parent's offset at the fork), and
// UTC times across leap years, centuries and before 1970.
constexpr std::int64_t kUtcTimes[] = {0, -1, 86399, 951782400 /* 2000-02-29 */, 4107542399 /* 2100-02-28 23:59:59 */,
                                      -2208988800 /* 1900-01-01 */, 1735689599, 253402300799 /* 9999-12-31 */};

TEST(FileTimeFork, AForkedChildConvertsAsItsParent) {
    const std::time_t now = std::time(nullptr);
    std::tm nowLocal{};
    ASSERT_TRUE(velto::os::LocalTime(now, nowLocal));
    std::tm utc[std::size(kUtcTimes)];
    for (std::size_t i = 0; i < std::size(kUtcTimes); ++i)
        ASSERT_TRUE(velto::os::UtcTime(static_cast<std::time_t>(kUtcTimes[i]), utc[i]));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::tm parts{};
        if (!velto::os::LocalTime(now, parts) || !SameParts(parts, nowLocal)) ::_exit(10);
        std::tm back = nowLocal;
        if (velto::os::FromLocalTime(back) != now) ::_exit(11);
        // Fields out of their ranges carry over: 13:61 is 14:01.
        std::tm carried = nowLocal;
        carried.tm_min += 60;
        if (velto::os::FromLocalTime(carried) != now + 3600) ::_exit(12);
        for (std::size_t i = 0; i < std::size(kUtcTimes); ++i) {
            if (!velto::os::UtcTime(static_cast<std::time_t>(kUtcTimes[i]), parts) || !SameParts(parts, utc[i]))
                ::_exit(20 + static_cast<int>(i));
            std::tm again = utc[i];
            if (velto::os::FromUtcTime(again) != static_cast<std::time_t>(kUtcTimes[i])) ::_exit(40 + static_cast<int>(i));
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10-12: local time; 20+: UtcTime of case n-20; 40+: FromUtcTime of case n-40";
}

}  // namespace
#endif
