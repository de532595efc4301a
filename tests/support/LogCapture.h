// Sends the library's log into a fresh temporary directory at a chosen
// level for one test, and reads it back.  The logger writes one file per
// weekday ("VeltoSDK_Mon.log"); DayFile() names today's by the logger's
// clock.  Restores the default directory and the WARN level afterwards.
//
// (tests/Platform has a class of the same name for the transport tests;
// do not include both headers in one file.)
#pragma once

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Logging/LogClock.h"
#include "Logging/Logger.h"
#include "support/TestHelpers.h"

namespace velto::test {

class LogCapture {
public:
    explicit LogCapture(int level = LOG_DEBUG) : dir_("velto_log_") {
        LogPathChange(dir_.path().c_str());
        LogLevelChange(level);
    }
    ~LogCapture() {
        LogPathChange("");
        LogLevelChange(LOG_WARN);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Dir() const { return dir_.path(); }

    // Today's file, by the logger's clock in local time.
    std::string DayFile() const {
        static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        const std::time_t t = std::chrono::system_clock::to_time_t(logging::LogClockNow());
        std::tm local{};
        ::localtime_r(&t, &local);
        return dir_.File(std::string("VeltoSDK_") + kDays[local.tm_wday % 7] + ".log");
    }

    // Everything logged so far: today's file, then any other file in the
    // directory (a test that runs over midnight writes two).
    std::string Text() const {
        const std::string day = DayFile();
        std::string all = Read(day);
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path(), ec))
            if (entry.path().string() != day) all += Read(entry.path().string());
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

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

private:
    TempDir dir_;
};

}  // namespace velto::test
