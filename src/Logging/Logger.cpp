// Process-wide logger: one line per call, appended to the file of the
// current weekday in the configured directory.
//
// The fast path (a call below the threshold) reads two trivially
// destructible atomics only, so it stays valid before the logger state is
// built and after it is destroyed. Messages are formatted on the caller's
// thread into a stack buffer (heap only for long lines); the lock covers the
// level re-test, the age test and the single write of the finished line.
#include "Logging/Logger.h"

#include "Logging/LogClock.h"
#include "Logging/LogLevel.h"
#include "Base/FifoMutex.h"
#include "Base/FileTime.h"
#include "Base/LeftAtProcessEnd.h"
#include "Base/SystemThread.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>

namespace velto::logging {
namespace {

// ---------------------------------------------------------------- levels

struct LevelText {
    int level;
    std::string_view text;
};

// Searched in this order; the first exact match wins.
constexpr LevelText kLevelTexts[] = {
    {0, "DEBUG"},  {0, "D"}, {0, "0"},
    {1, "INFO"},   {1, "I"}, {1, "1"},
    {2, "NOTICE"}, {2, "N"}, {2, "2"},
    {3, "WARN"},   {3, "W"}, {3, "3"},
    {4, "ERROR"},  {4, "E"}, {4, "4"},
    {5, "FATAL"},  {5, "F"}, {5, "5"},
};
static_assert(std::size(kLevelTexts) == 18);

constexpr const char* kLevelNames[] = {"DEBUG", "INFO", "NOTICE", "WARN", "ERROR", "FATAL"};

// ---------------------------------------------------------------- settings

constexpr std::int64_t kAgeLimitMs = 518400000;  // six days
constexpr std::size_t kMaxPath = 260;            // including the terminating NUL
constexpr const char kFilePrefix[] = "VeltoSDK_";
constexpr const char kFileExtension[] = ".log";
// The C locale's abbreviated weekday names, indexed by tm_wday.
constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Threshold before the state has read the environment: every level passes
// the fast test, and the slow path builds the state and tests again.
constexpr int kNotStarted = INT_MIN;

constinit std::atomic<bool> g_destroyed{false};
constinit std::atomic<int> g_threshold{kNotStarted};

constinit std::atomic<bool> g_clockFixed{false};
constinit std::atomic<std::int64_t> g_clockNs{0};

// The part of the logger that is built at static initialisation and torn
// down at unload. Its destructor raises the destroyed flag under the lock,
// so a write in progress finishes first and nothing starts afterwards.
// As the process ends on Windows it is left whole (see LeftAtProcessEnd):
// a stopped thread may hold its lock.
class LoggerState {
public:
    LoggerState() {
        const char* dir = std::getenv("VeltoSDK_LOG");
        directory = dir != nullptr ? dir : "";
        const char* level = std::getenv("VeltoSDK_LOGLEVEL");
        g_threshold.store(ParseLogLevel(level != nullptr ? level : "", kDefaultLogLevel),
                          std::memory_order_relaxed);
    }
    ~LoggerState();
    LoggerState(const LoggerState&) = delete;
    LoggerState& operator=(const LoggerState&) = delete;

    std::mutex mutex;
    std::string directory;
    bool debugWindow = false;
};

LoggerState& State() {
    static LeftAtProcessEnd<LoggerState> state;
    return *state;
}

// Whether the calling thread holds the logger's lock: a signal handler that
// interrupted the thread's own line and ends the process (exit() runs the
// library's end, which logs) finds it so.  A plain value: safe as a
// thread-local of the DLL.
thread_local bool tHoldsStateLock = false;

// The logger's lock, taken by a thread that may wait for it: a thread
// holding the registry's lock never does (lock_order checks it).  Not
// taken (Taken() false) by a thread that holds it already, nor where the
// process's end on Windows has stopped a thread that holds it.
class StateLock {
public:
    explicit StateLock(LoggerState& state) : mutex_(state.mutex) {
        if (tHoldsStateLock) return;
        lock_order::CheckMayWait("Logger lock");
        taken_ = LockAtTheEnd(mutex_);
        tHoldsStateLock = taken_;
    }
    ~StateLock() {
        if (!taken_) return;
        tHoldsStateLock = false;
        mutex_.unlock();
    }
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;
    bool Taken() const noexcept { return taken_; }

private:
    std::mutex& mutex_;
    bool taken_ = false;
};

LoggerState::~LoggerState() {
    // (Where the lock is not taken, its holder is this thread, interrupted
    // inside a line that never resumes.)
    const StateLock lock(*this);
    g_destroyed.store(true, std::memory_order_relaxed);
}

// fork(): the logger's lock is taken across the fork, so the child never
// starts with it held by a thread it does not have (a line being written
// as another thread forks).
std::mutex& LoggerLock() { return State().mutex; }

// Builds the state during static initialisation, so that the environment
// is read before the first exported call.
[[maybe_unused]] const bool g_stateBuilt = (State(), velto::os::HoldAcrossFork<&LoggerLock>());

inline bool Destroyed() noexcept { return g_destroyed.load(std::memory_order_relaxed); }

inline bool Passes(int level) noexcept {
    return !Destroyed() && level >= g_threshold.load(std::memory_order_relaxed);
}

// ---------------------------------------------------------------- line buffer

// Text of one line. Room for the timestamp is kept free at the front and is
// filled under the lock, right-aligned against the rest of the line.
class LineBuffer {
public:
    static constexpr std::size_t kInline = 1024;
    static constexpr std::size_t kStampRoom = 32;

    LineBuffer() noexcept : data_(inline_), capacity_(kInline), size_(kStampRoom) {}
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;

    void Reserve(std::size_t extra) {
        if (extra > SIZE_MAX / 2 - size_) throw std::length_error("log line too long");
        const std::size_t need = size_ + extra;
        if (need <= capacity_) return;
        std::size_t cap = capacity_ * 2;
        if (cap < need) cap = need;
        auto grown = std::make_unique<char[]>(cap);
        std::memcpy(grown.get(), data_, size_);
        heap_ = std::move(grown);
        data_ = heap_.get();
        capacity_ = cap;
    }
    void Append(const char* text, std::size_t n) {
        Reserve(n);
        std::memcpy(data_ + size_, text, n);
        size_ += n;
    }
    void Append(std::string_view text) { Append(text.data(), text.size()); }
    void Append(const char* text) { Append(text != nullptr ? std::string_view(text) : std::string_view()); }
    void Append(char c) { Append(&c, 1); }
    void AppendInt(long long value) {
        char digits[24];
        auto res = std::to_chars(digits, digits + sizeof digits, value);
        Append(digits, static_cast<std::size_t>(res.ptr - digits));
    }
    void AppendHex(std::uint64_t value, int width) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        Reserve(static_cast<std::size_t>(width));
        for (int i = width - 1; i >= 0; --i) {
            data_[size_ + static_cast<std::size_t>(i)] = kHex[value & 0xF];
            value >>= 4;
        }
        size_ += static_cast<std::size_t>(width);
    }
    void AppendDouble(double value) {
        char text[64];
        auto res = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
        if (res.ec == std::errc()) Append(text, static_cast<std::size_t>(res.ptr - text));
    }
    // printf-style formatting; a format the formatter rejects adds nothing.
    void AppendFormatted(const char* format, va_list args) {
        if (format == nullptr) return;
        va_list probe;
        va_copy(probe, args);
        const std::size_t room = capacity_ - size_;
        const int n = std::vsnprintf(data_ + size_, room, format, probe);
        va_end(probe);
        if (n < 0) return;
        const auto length = static_cast<std::size_t>(n);
        if (length >= room) {
            Reserve(length + 1);
            if (std::vsnprintf(data_ + size_, capacity_ - size_, format, args) != n) return;
        }
        size_ += length;
    }

    // Puts the timestamp in front of the text; returns the line's start.
    const char* Stamp(const char* stamp, std::size_t n) noexcept {
        if (n > kStampRoom) n = 0;
        char* start = data_ + kStampRoom - n;
        std::memcpy(start, stamp, n);
        return start;
    }
    std::size_t EndOffset() const noexcept { return size_; }
    const char* Data() const noexcept { return data_; }

private:
    char inline_[kInline];
    std::unique_ptr<char[]> heap_;
    char* data_;
    std::size_t capacity_;
    std::size_t size_;
};

// Tag, level and, at level 0, the caller's place: the part of the line that
// follows the timestamp and precedes the message.
void AppendHead(LineBuffer& line, const char* tag, int level, const char* file, int lineNo, const char* function) {
    line.Append(" [");
    line.Append(tag);
    line.Append("] ");
    if (const char* name = LogLevelName(level)) {
        line.Append(name);
    } else {
        line.AppendInt(level);
    }
    line.Append(' ');
    if (level == 0) {
        line.Append(file);
        line.Append(':');
        line.AppendInt(lineNo);
        line.Append(" <");
        line.Append(function);
        line.Append("> ");
    }
}

// ---------------------------------------------------------------- file output

std::int64_t NowNs() noexcept {
    if (g_clockFixed.load(std::memory_order_acquire)) return g_clockNs.load(std::memory_order_relaxed);
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Forms directory + separator + weekday file name in `path`; false when the
// whole path would not fit.
bool FormPath(const std::string& directory, const std::tm& local, char (&path)[kMaxPath]) noexcept {
    const std::string_view separator = velto::os::SeparatorAfter(directory);
    const int n = std::snprintf(path, kMaxPath, "%s%.*s%s%s%s", directory.c_str(), static_cast<int>(separator.size()),
                                separator.data(), kFilePrefix, kWeekdays[local.tm_wday % 7], kFileExtension);
    return n > 0 && static_cast<std::size_t>(n) < kMaxPath;
}

// Deletes a weekday file whose last write lies six days or more back.
void DropStaleFile(const char* path, std::int64_t nowNs) noexcept {
    std::int64_t writtenNs = 0;
    if (!velto::os::LastWriteTimeNs(path, writtenNs)) return;
    if ((nowNs - writtenNs) / 1000000 >= kAgeLimitMs) velto::os::RemoveFile(path);
}

// Writes the finished line (the text after the timestamp room) under the lock.
void WriteLine(LineBuffer& line, int level) {
    // As the process ends with a thread stopped inside the library, or
    // anywhere (velto::os::ProcessEnds), no line is written: the file's
    // and the heap's locks may be that thread's for ever.
    if (velto::os::ProcessEnds()) return;
    LoggerState& state = State();
    const StateLock lock(state);
    if (!lock.Taken() || Destroyed() || level < g_threshold.load(std::memory_order_relaxed)) return;
    if (state.directory.empty()) return;

    const std::int64_t nowNs = NowNs();
    std::int64_t seconds = nowNs / 1000000000;
    if (nowNs % 1000000000 < 0) --seconds;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!velto::os::LocalTime(t, local)) return;

    char path[kMaxPath];
    if (!FormPath(state.directory, local, path)) return;
    DropStaleFile(path, nowNs);

    char stamp[LineBuffer::kStampRoom];
    const std::size_t stampLength = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    const char* start = line.Stamp(stamp, stampLength);
    const std::size_t length = static_cast<std::size_t>(line.Data() + line.EndOffset() - start);

    velto::os::AppendToFile(path, start, length);
}

// Fills the message with `fill` and writes the line; no failure escapes.
template <typename Fill>
void Emit(const char* tag, int level, const char* file, int lineNo, const char* function, Fill&& fill) noexcept {
    // The lock's wait and the file's writes are cancellation points: a
    // cancel waits for the line (see NoCancelSection).
    const velto::os::NoCancelSection noCancel;
    try {
        if (g_threshold.load(std::memory_order_relaxed) == kNotStarted) State();
        LineBuffer line;
        AppendHead(line, tag, level, file, lineNo, function);
        fill(line);
        line.Append("\r\n");
        WriteLine(line, level);
    } catch (...) {
        // A failure of logging never reaches the caller.
    }
}

}  // namespace

int ParseLogLevel(std::string_view text, int fallback) noexcept {
    if (text.empty() || text.size() > 6) return fallback;
    char upper[6];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        upper[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const std::string_view key(upper, text.size());
    for (const LevelText& row : kLevelTexts) {
        if (row.text == key) return row.level;
    }
    return fallback;
}

const char* LogLevelName(int level) noexcept {
    return level >= 0 && level < static_cast<int>(std::size(kLevelNames)) ? kLevelNames[level] : nullptr;
}

void SetLogClock(std::optional<WallTime> instant) noexcept {
    if (instant) {
        g_clockNs.store(std::chrono::duration_cast<std::chrono::nanoseconds>(instant->time_since_epoch()).count(),
                        std::memory_order_relaxed);
        g_clockFixed.store(true, std::memory_order_release);
    } else {
        g_clockFixed.store(false, std::memory_order_release);
    }
}

WallTime LogClockNow() noexcept {
    return WallTime(std::chrono::duration_cast<WallTime::duration>(std::chrono::nanoseconds(NowNs())));
}

}  // namespace velto::logging

using namespace velto::logging;

void LogPrint(const char* tag, int level, const char* file, int line, const char* function, const char* format, ...) {
    if (!Passes(level)) return;
    va_list args;
    va_start(args, format);
    Emit(tag, level, file, line, function, [&](LineBuffer& text) { text.AppendFormatted(format, args); });
    va_end(args);
}

void LogPrintV(const char* tag, int level, const char* file, int line, const char* function, const char* format,
               va_list args) {
    if (!Passes(level)) return;
    Emit(tag, level, file, line, function, [&](LineBuffer& text) { text.AppendFormatted(format, args); });
}

void LogPrintData(const char* tag, int level, const char* file, int line, const char* function, const char* title,
                  void* data, std::uint64_t size) {
    if (!Passes(level)) return;
    // A null pointer dumps as no bytes rather than being read.
    const std::uint64_t count = data != nullptr ? size : 0;
    Emit(tag, level, file, line, function, [&](LineBuffer& text) {
        if (count > SIZE_MAX / 4) throw std::length_error("dump too long");
        text.Append(title);
        text.Reserve(14 + static_cast<std::size_t>(count) * 3 + static_cast<std::size_t>(count / 16) * 14 + 2);
        text.Append("\r\n    ");
        text.AppendHex(0, 8);
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::uint64_t i = 0; i < count; ++i) {
            if (i != 0 && i % 16 == 0) {
                text.Append("\r\n    ");
                text.AppendHex(i, 8);
            }
            text.Append(' ');
            text.AppendHex(bytes[i], 2);
        }
    });
}

void LogPrintDataD(const char* tag, int level, const char* file, int line, const char* function, const char* title,
                   double* values, std::uint64_t count) {
    if (!Passes(level)) return;
    const std::uint64_t n = values != nullptr ? count : 0;
    Emit(tag, level, file, line, function, [&](LineBuffer& text) {
        text.Append(title);
        text.Append("\r\n");
        for (std::uint64_t i = 0; i < n; ++i) {
            text.Append("    ");
            text.AppendDouble(values[i]);
        }
    });
}

bool LogCheckLevel(int level) {
    // A cancel waits for the call, as for every export (see NoCancelSection).
    const velto::os::NoCancelSection noCancel;
    if (Destroyed()) return false;
    int threshold = g_threshold.load(std::memory_order_relaxed);
    if (threshold == kNotStarted) {
        try {
            State();
        } catch (...) {
            return false;
        }
        threshold = g_threshold.load(std::memory_order_relaxed);
    }
    return level >= threshold;
}

void LogLevelChange(int level) {
    if (Destroyed()) return;
    const velto::os::NoCancelSection noCancel;
    try {
        LoggerState& state = State();
        const StateLock lock(state);
        if (lock.Taken() && !Destroyed()) g_threshold.store(level, std::memory_order_relaxed);
    } catch (...) {
    }
}

void LogPathChange(const char* directory) {
    if (Destroyed()) return;
    const velto::os::NoCancelSection noCancel;
    try {
        LoggerState& state = State();
        const StateLock lock(state);
        if (lock.Taken() && !Destroyed()) state.directory = directory != nullptr ? directory : "";
    } catch (...) {
    }
}

void LogDebugWindowChange(bool flag) {
    if (Destroyed()) return;
    const velto::os::NoCancelSection noCancel;
    try {
        LoggerState& state = State();
        const StateLock lock(state);
        if (lock.Taken() && !Destroyed()) state.debugWindow = flag;
    } catch (...) {
    }
}
