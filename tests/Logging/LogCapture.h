// Test fixture helpers for the logger: a temporary log directory, the
// logger's clock fixed at a known UTC instant, and file helpers.
#pragma once

#include "Logging/LogClock.h"
#include "Logging/Logger.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velto::testing {

// 2026-12-21 08:09:10 UTC, a Monday.
inline constexpr std::int64_t kMonday080910 = 1797840550;

inline logging::WallTime AtUnixSeconds(std::int64_t seconds, std::int64_t extraNs = 0) {
    return logging::WallTime(std::chrono::duration_cast<logging::WallTime::duration>(
        std::chrono::seconds(seconds) + std::chrono::nanoseconds(extraNs)));
}

// Points the logger at a fresh temporary directory with the clock fixed at
// kMonday080910 (local time = UTC) and restores the defaults afterwards.
class LogCapture {
public:
    explicit LogCapture(int threshold = LOG_DEBUG) {
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
        char pattern[] = "/tmp/velto-log-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        dir_ = made != nullptr ? made : "/nonexistent";
        logging::SetLogClock(AtUnixSeconds(kMonday080910));
        LogLevelChange(threshold);
        LogPathChange(dir_.c_str());
    }
    ~LogCapture() {
        LogPathChange("");
        LogLevelChange(LOG_WARN);
        logging::SetLogClock(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Dir() const { return dir_; }
    std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
    std::string MondayFile() const { return PathOf("VeltoSDK_Mon.log"); }

    // Whole content of a file; empty when it does not exist.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }
    static void Write(const std::string& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    // Sets the file's modification time.
    static void SetModified(const std::string& path, logging::WallTime when) {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
        struct timespec times[2];
        times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(ns / 1000000000);
        times[0].tv_nsec = times[1].tv_nsec = static_cast<long>(ns % 1000000000);
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

private:
    std::string dir_;
};

}  // namespace velto::testing
