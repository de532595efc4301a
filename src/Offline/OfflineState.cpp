/*
 * Holds the process-wide offline switch, counts simulated exchanges per thread and throws a
 * device's injected error.
 */
#include "Offline/OfflineState.h"

#include "Errors/VeltoException.h"

namespace {
std::atomic<bool> g_offlineMode{false};
thread_local std::uint64_t t_offlineExchanges = 0;
}  // namespace

// Pairs with the release store below: a thread that reads true also sees what the setter wrote
// before it.
bool IsOfflineModeOn() noexcept { return g_offlineMode.load(std::memory_order_acquire); }
void SetOfflineModeOn(bool on) noexcept { g_offlineMode.store(on, std::memory_order_release); }

void CountOfflineExchange() noexcept { ++t_offlineExchanges; }
std::uint64_t OfflineExchangesOfThisThread() noexcept { return t_offlineExchanges; }

void OfflineErrorCode::ThrowPending() {
    const std::int32_t code = code_.exchange(0, std::memory_order_relaxed);
    if (code != 0) throw VeltoException(code);
}
