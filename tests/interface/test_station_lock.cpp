// The station's lock on Windows, the twin of flock -n that
// docs/connecting.md gives for a station program (tests/programs/
// station_lock.c holds the page's function): a second start of a serial
// number whose station runs ends at once with 75 and says so, a station of
// another serial number starts beside it, and the lock goes with its
// holder however the holder ends (here: terminated). (Linux's flock
// command: python/tests/test_station_recipe.py.)
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// A run of the program: its process (open until Close), the file that
// receives its standard error.
class LockRun {
public:
    LockRun(const std::string& serial, int holdMs, const std::string& held, const std::string& errors) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        err_ = ::CreateFileA(errors.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdError = err_;
        startup.hStdOutput = err_;
        // (Appended piece by piece: GCC 12 warns of a concatenation of
        // temporaries here, wrongly.)
        std::string command(1, '"');
        command.append(VELTO_STATION_LOCK_PATH).append("\" ").append(serial).append(" ");
        command.append(std::to_string(holdMs)).append(" \"").append(held).append("\"");
        started_ = err_ != INVALID_HANDLE_VALUE &&
                   ::CreateProcessA(VELTO_STATION_LOCK_PATH, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                    nullptr, &startup, &process_);
    }
    ~LockRun() {
        if (started_) {
            ::TerminateProcess(process_.hProcess, 1);
            ::CloseHandle(process_.hThread);
            ::CloseHandle(process_.hProcess);
        }
        if (err_ != INVALID_HANDLE_VALUE) ::CloseHandle(err_);
    }
    LockRun(const LockRun&) = delete;
    LockRun& operator=(const LockRun&) = delete;

    bool Started() const { return started_; }
    // Its exit code once it ended within `ms`, -1 otherwise.
    long EndedWith(DWORD ms) const {
        DWORD code = 0;
        if (::WaitForSingleObject(process_.hProcess, ms) != WAIT_OBJECT_0 ||
            !::GetExitCodeProcess(process_.hProcess, &code))
            return -1;
        return static_cast<long>(code);
    }
    void Terminate() const {
        ::TerminateProcess(process_.hProcess, 9);
        ::WaitForSingleObject(process_.hProcess, INFINITE);
    }

private:
    PROCESS_INFORMATION process_{};
    HANDLE err_ = INVALID_HANDLE_VALUE;
    bool started_ = false;
};

std::string Text(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits until a file exists (the holder made it once it held the lock).
bool Appears(const std::filesystem::path& path, std::chrono::seconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(StationLock, ASecondStartOfASerialNumberEndsAtOnceAndTheLockGoesWithItsHolder) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velto_station_lock_" + std::to_string(::GetCurrentProcessId()));
    std::filesystem::create_directories(dir);
    const std::string serial = "4100" + std::to_string(::GetCurrentProcessId() % 10000);
    {
        LockRun holder(serial, 600000, (dir / "held").string(), (dir / "holder.txt").string());
        ASSERT_TRUE(holder.Started());
        ASSERT_TRUE(Appears(dir / "held", std::chrono::seconds(30))) << "the first station never held its lock";

        const auto start = std::chrono::steady_clock::now();
        LockRun second(serial, 0, (dir / "second-held").string(), (dir / "second.txt").string());
        ASSERT_TRUE(second.Started());
        EXPECT_EQ(second.EndedWith(30000), 75);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "it did not end at once";
        EXPECT_FALSE(std::filesystem::exists(dir / "second-held"));
        EXPECT_EQ(Text(dir / "second.txt"), "station " + serial + " runs already\n");

        LockRun other(serial + "1", 0, (dir / "other-held").string(), (dir / "other.txt").string());
        EXPECT_EQ(other.EndedWith(30000), 0) << "another serial number's station did not start";

        holder.Terminate();
    }
    LockRun after(serial, 0, (dir / "after-held").string(), (dir / "after.txt").string());
    EXPECT_EQ(after.EndedWith(30000), 0) << "the lock stayed after its holder ended";
    EXPECT_TRUE(std::filesystem::exists(dir / "after-held"));
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace

#endif
