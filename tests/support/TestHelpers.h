// Small helpers shared by the tests: a temporary directory and a guard for
// an environment variable, both undone when they leave scope, a wait for
// what another thread does, and a record of which threads have ended.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace velto::test {

// A fresh directory under the system's temporary directory (or under
// `base`), removed with everything in it when the object is destroyed.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "velto_test_", std::filesystem::path base = {}) {
        std::error_code ec;
        if (base.empty()) base = std::filesystem::temp_directory_path(ec);
        if (base.empty()) return;  // no temporary directory: ok() is false
#ifdef _WIN32
        // A new directory with a random suffix; create_directory refuses one that exists.
        std::random_device seed;
        std::mt19937_64 gen((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path candidate = base / (prefix + std::to_string(gen() % 1000000000000ULL));
            if (std::filesystem::create_directory(candidate, ec)) path_ = candidate.string();
        }
#else
        std::string pattern = (base / (prefix + "XXXXXX")).string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data()) != nullptr) path_ = buf.data();
#endif
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Sets (or, with std::nullopt, removes) an environment variable and puts
// the previous state back afterwards.
class EnvVarGuard {
public:
    EnvVarGuard(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) saved_ = old;
        Set(value);
    }
    ~EnvVarGuard() { Set(saved_); }
    EnvVarGuard(const EnvVarGuard&) = delete;
    EnvVarGuard& operator=(const EnvVarGuard&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
#ifdef _WIN32
        ::_putenv_s(name_.c_str(), value ? value->c_str() : "");  // "" removes it
#else
        if (value)
            ::setenv(name_.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
#endif
    }

    std::string name_;
    std::optional<std::string> saved_;
};

// Waits until done() holds, looking every tenth of a millisecond: true as
// soon as it does, false once `limit` has passed without it (work that never
// happens then fails its test instead of hanging the run).  A test of
// another thread's work waits here for the very state it asserts.
template <class Done>
bool WaitUntil(Done&& done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

// Which of the threads that reported to it have ended.  A thread calls
// Report() (once or more); Running() is how many of those have not ended
// yet.  A copy shares the record.  A thread's end (its thread-local objects destroyed) comes before its
// join returns, so a test asserts that a worker's owner joined it right
// after the owner's stop, instead of waiting a while to see no more of its
// work.  On Windows the library's workers run on the process's thread
// pool, whose threads outlive the worker's run: there Running() is 1 when
// a report comes within half a second (five periods of the workers that
// report), as one from a worker still running does, else 0.
class ThreadEnds {
public:
    void Report() {
        // Removes the thread from every record it reported to, as it ends.
        struct Exit {
            std::vector<std::shared_ptr<Counts>> records;
            ~Exit() {
                for (const std::shared_ptr<Counts>& c : records) {
                    const std::lock_guard<std::mutex> lock(c->mutex);
                    c->running.erase(std::this_thread::get_id());
                }
            }
        };
        thread_local Exit exit;
        const std::lock_guard<std::mutex> lock(counts_->mutex);
        ++counts_->reports;
        if (counts_->running.insert(std::this_thread::get_id()).second) {
            ++counts_->reported;
            exit.records.push_back(counts_);
        }
    }
    // The threads that have reported, ended or not.
    int Reported() const {
        const std::lock_guard<std::mutex> lock(counts_->mutex);
        return counts_->reported;
    }
    int Running() const {
#ifdef _WIN32
        const long long before = Reports();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return Reports() != before ? 1 : 0;
#else
        const std::lock_guard<std::mutex> lock(counts_->mutex);
        return static_cast<int>(counts_->running.size());
#endif
    }

private:
    struct Counts {
        std::mutex mutex;
        std::set<std::thread::id> running;
        int reported = 0;
        long long reports = 0;
    };
    long long Reports() const {
        const std::lock_guard<std::mutex> lock(counts_->mutex);
        return counts_->reports;
    }
    std::shared_ptr<Counts> counts_ = std::make_shared<Counts>();
};

}  // namespace velto::test
