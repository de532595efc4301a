// Offline switches used by the device core: the process-wide offline mode
// (copied into each device at connect) and the per-device injected error
// that the next simulated command throws once; and the count of simulated
// exchanges, which the tests read.
#pragma once

#include <atomic>
#include <cstdint>

// Process-wide offline switch; off at load.
bool IsOfflineModeOn() noexcept;
void SetOfflineModeOn(bool on) noexcept;

// The error the next simulated command of a device throws, once.  0 means
// none.  Safe to set from the application's thread while a worker thread
// sends commands: taking the code and clearing it is one atomic step, so the
// error fires exactly once.
class OfflineErrorCode {
public:
    void Set(std::int32_t code) noexcept { code_.store(code, std::memory_order_relaxed); }
    std::int32_t Get() const noexcept { return code_.load(std::memory_order_relaxed); }
    // Clears a pending code and throws VeltoException with it; returns
    // without effect when none is pending.
    void ThrowPending();

private:
    std::atomic<std::int32_t> code_{0};
};

// The simulated exchanges the calling thread has run: every command a device
// in offline mode sends counts once, whether the simulator answers it, its
// injected error ends it, or (a direct PerformCommand) it returns at once.
// Nothing in the library reads it; tests do, to see that a call exchanged
// nothing (or how much) before it returned.  One counter per thread, so the
// worker of a camera or trigger model never adds to the count of the
// application's thread, no two threads touch one counter, and counting costs
// one increment.  Not exported from the shared library.
void CountOfflineExchange() noexcept;
std::uint64_t OfflineExchangesOfThisThread() noexcept;
