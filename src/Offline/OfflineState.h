// Offline switches used by the device core: the process-wide offline mode
// (copied into each device at connect) and the per-device injected error
// that the next simulated command throws once.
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
