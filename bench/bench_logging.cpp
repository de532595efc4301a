// Logger cost: a call below the threshold (the common case in production,
// should stay near a nanosecond), a written line, a dump line, and a long
// line that leaves the stack buffer.
#include "Logging/LogClock.h"
#include "Logging/Logger.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A temporary log directory for the benchmarks that write.
class TempLogDir {
public:
    // Points the logger at a fresh directory. mkdtemp returns null on failure, which leaves dir_
    // empty, so a benchmark has to check Ok() before it starts timing.
    TempLogDir() {
        // mkdtemp overwrites the trailing X characters in place, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/velto-bench-log-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        dir_ = made != nullptr ? made : "";
        LogPathChange(dir_.c_str());
    }
    // The log path is changed before the directory is deleted. The error_code overload makes
    // remove_all report file system errors through ec instead of throwing from a destructor.
    ~TempLogDir() {
        LogPathChange("");
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool Ok() const { return !dir_.empty(); }

private:
    std::string dir_;
};

void BM_LogPrintBelowThreshold(benchmark::State& state) {
    LogLevelChange(LOG_WARN);
    int value = 42;
    for (auto _ : state) {
        LogPrint("SDK", LOG_INFO, __FILE__, __LINE__, "BM_LogPrintBelowThreshold", "value=%d text=%s", value, "abc");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_LogPrintBelowThreshold);

void BM_LogCheckLevel(benchmark::State& state) {
    LogLevelChange(LOG_WARN);
    for (auto _ : state) benchmark::DoNotOptimize(LogCheckLevel(LOG_DEBUG));
}
BENCHMARK(BM_LogCheckLevel);

void BM_LogPrintWritten(benchmark::State& state) {
    TempLogDir dir;
    if (!dir.Ok()) return state.SkipWithError("no temporary directory");
    LogLevelChange(LOG_INFO);
    int i = 0;
    for (auto _ : state) {
        LogPrint("SDK", LOG_INFO, __FILE__, __LINE__, "BM_LogPrintWritten", "VeltoSDK_GetWarning(%d) -> %d", 0, ++i);
    }
    // The level goes back up while dir still exists, since its destructor runs after this line.
    LogLevelChange(LOG_WARN);
}
BENCHMARK(BM_LogPrintWritten);

void BM_LogPrintLongLine(benchmark::State& state) {
    TempLogDir dir;
    if (!dir.Ok()) return state.SkipWithError("no temporary directory");
    LogLevelChange(LOG_INFO);
    // Built before the loop, so the timing covers logging the 4096 or 65536 characters but not
    // allocating and filling them.
    const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) LogPrint("SDK", LOG_INFO, __FILE__, __LINE__, "BM_LogPrintLongLine", "%s", text.c_str());
    LogLevelChange(LOG_WARN);
}
BENCHMARK(BM_LogPrintLongLine)->Arg(4096)->Arg(65536);

void BM_LogPrintDataWritten(benchmark::State& state) {
    TempLogDir dir;
    if (!dir.Ok()) return state.SkipWithError("no temporary directory");
    LogLevelChange(LOG_INFO);
    std::vector<unsigned char> packet(static_cast<std::size_t>(state.range(0)));
    // The cast wraps at 256, so the 1024-byte case holds 0 to 255 four times and the 64-byte case
    // 0 to 63.
    for (std::size_t i = 0; i < packet.size(); ++i) packet[i] = static_cast<unsigned char>(i);
    for (auto _ : state) {
        LogPrintData("SDK", LOG_INFO, __FILE__, __LINE__, "BM_LogPrintDataWritten", "Recv", packet.data(),
                     packet.size());
    }
    LogLevelChange(LOG_WARN);
}
BENCHMARK(BM_LogPrintDataWritten)->Arg(64)->Arg(1024);

}  // namespace

BENCHMARK_MAIN();
