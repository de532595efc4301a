// Sends the library's log into a fresh temporary directory at a chosen
// level for one test, and reads it back.  The logger writes one file per
// weekday ("VeltoSDK_Mon.log"); DayFile() names today's by the logger's
// clock.  Restores the default directory and the WARN level afterwards,
// and removes the directory.
//
// The clock can be fixed for the test: LogCapture(level, instant) sets the
// process's time zone to UTC and the logger's clock to `instant`, and puts
// the system clock back afterwards (the time zone stays UTC).
// MondayLogCapture fixes it at kMonday080910.
//
// Header-only: every test program can include it.
#pragma once

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Logging/LogClock.h"
#include "Logging/Logger.h"
#include "Base/FileTime.h"
#include "support/TestHelpers.h"

namespace velto::test {

#ifdef _WIN32
// Sets a file's last-access and last-write times (LogCaptureWin32.cpp, so
// that no test sees the macros of the Windows headers); false on failure.
bool SetFileTimesNs(const std::string& path, std::int64_t unixNs);
#endif

// 2026-12-21 08:09:10 UTC, a Monday.
inline constexpr std::int64_t kMonday080910 = 1797840550;

inline logging::WallTime AtUnixSeconds(std::int64_t seconds, std::int64_t extraNs = 0) {
    return logging::WallTime(std::chrono::duration_cast<logging::WallTime::duration>(
        std::chrono::seconds(seconds) + std::chrono::nanoseconds(extraNs)));
}

class LogCapture {
public:
    // The logger keeps reading the system clock.
    explicit LogCapture(int level = LOG_DEBUG) : dir_("velto_log_") { Start(level); }
    // The logger's clock stays at `instant`, local time = UTC.
    LogCapture(int level, logging::WallTime instant) : dir_("velto_log_"), fixedClock_(true) {
        SetUtcZone();
        logging::SetLogClock(instant);
        Start(level);
    }
    ~LogCapture() {
        LogPathChange("");
        LogLevelChange(LOG_WARN);
        if (fixedClock_) logging::SetLogClock(std::nullopt);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Dir() const { return dir_.path(); }
    std::string PathOf(const std::string& name) const { return dir_.File(name); }

    // Today's file, by the logger's clock in local time.
    std::string DayFile() const {
        static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        const std::time_t t = std::chrono::system_clock::to_time_t(logging::LogClockNow());
        std::tm local{};
        velto::os::LocalTime(t, local);
        return PathOf(std::string("VeltoSDK_") + kDays[local.tm_wday % 7] + ".log");
    }

    // Everything logged so far: today's file, then any other file in the
    // directory (a test that runs over midnight writes two).
    std::string Text() const {
        const std::string day = DayFile();
        std::string all = Read(day);
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path(), ec))
            if (entry.path().filename() != std::filesystem::path(day).filename()) all += Read(entry.path().string());
        return all;
    }
    int Count(std::string_view needle) const {
        const std::string text = Text();
        int n = 0;
        for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
        return n;
    }
    bool Has(std::string_view needle) const { return Count(needle) > 0; }
    // The lines that contain needle.
    std::vector<std::string> Lines(std::string_view needle) const {
        std::vector<std::string> out;
        std::istringstream in(Text());
        for (std::string line; std::getline(in, line);)
            if (line.find(needle) != std::string::npos) out.push_back(line);
        return out;
    }

    // Whole content of a file; empty when it does not exist.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static bool Exists(const std::string& path) {
        std::error_code ec;
        return std::filesystem::exists(path, ec);
    }
    static void Write(const std::string& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    // Sets the file's access and modification times.
    static void SetModified(const std::string& path, logging::WallTime when) {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
#ifdef _WIN32
        ASSERT_TRUE(SetFileTimesNs(path, ns));
#else
        struct timespec times[2];
        times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(ns / 1000000000);
        times[0].tv_nsec = times[1].tv_nsec = static_cast<long>(ns % 1000000000);
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
#endif
    }

    // Local time = UTC for the rest of the process.
    static void SetUtcZone() {
#ifdef _WIN32
        ::_putenv_s("TZ", "UTC0");
        ::_tzset();
#else
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
#endif
    }

private:
    void Start(int level) {
        EXPECT_TRUE(dir_.ok()) << "no temporary log directory";
        LogLevelChange(level);
        LogPathChange(dir_.ok() ? dir_.path().c_str() : "/nonexistent");
    }

    TempDir dir_;
    bool fixedClock_ = false;
};

// A capture with the logger's clock at kMonday080910: every line is dated
// "2026-12-21 08:09:10" and goes to MondayFile().
class MondayLogCapture : public LogCapture {
public:
    explicit MondayLogCapture(int level = LOG_DEBUG) : LogCapture(level, AtUnixSeconds(kMonday080910)) {}

    std::string MondayFile() const { return PathOf("VeltoSDK_Mon.log"); }
};

}  // namespace velto::test
