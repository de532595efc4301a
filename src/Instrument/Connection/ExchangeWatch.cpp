#include "Instrument/Connection/ExchangeWatch.h"

#include <atomic>

namespace {
std::atomic<ExchangeWatch> g_watch{nullptr};
}  // namespace

void SetExchangeWatch(ExchangeWatch watch) noexcept { g_watch.store(watch, std::memory_order_release); }

void WatchExchange(const InstrumentCommand& command) {
    if (const ExchangeWatch watch = g_watch.load(std::memory_order_acquire)) watch(command);
}
