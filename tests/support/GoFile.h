// A go-ahead from a test to a program of the build it runs, through a file:
// the program waits at a step until the file exists (WaitForGoFile), and
// the test makes the file only once the very thing the step must follow is
// seen from its side (GoFileWhen), such as a command of the program's
// arriving at a scripted instrument.  A file works alike on POSIX and under
// Windows, and needs nothing of how the program was started.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace velto::test {

// The program's side: true once the file exists, false after `limit`.
inline bool WaitForGoFile(const std::string& path, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (std::FILE* f = std::fopen(path.c_str(), "r")) {
            std::fclose(f);
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The test's side: a thread that makes each file once its condition holds,
// in order (each looked at every 5 ms, until the object goes); the files
// are removed first, and again when it goes.
class GoFileWhen {
public:
    struct Step {
        std::string path;
        std::function<bool()> ready;
    };
    explicit GoFileWhen(std::vector<Step> steps) : steps_(std::move(steps)) {
        for (const Step& s : steps_) std::remove(s.path.c_str());
        thread_ = std::thread([this] { Run(); });
    }
    ~GoFileWhen() {
        stop_ = true;
        thread_.join();
        for (const Step& s : steps_) std::remove(s.path.c_str());
    }
    GoFileWhen(const GoFileWhen&) = delete;
    GoFileWhen& operator=(const GoFileWhen&) = delete;

private:
    void Run() {
        for (const Step& s : steps_) {
            while (!stop_ && !s.ready()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (stop_) return;
            if (std::FILE* f = std::fopen(s.path.c_str(), "w")) std::fclose(f);
        }
    }
    std::vector<Step> steps_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace velto::test
