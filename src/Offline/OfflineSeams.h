// Time and randomness of the simulator, behind seams that tests can set.
#pragma once

#include <cstdint>
#include <ctime>
#include <mutex>
#include <random>

// The clock of the simulated instruments: the wall clock, unless a test has
// fixed it.  Thread-safe.
namespace OfflineClock {
std::time_t Now() noexcept;
void Fix(std::time_t t) noexcept;
void UseWallClock() noexcept;
}  // namespace OfflineClock

// The process-wide random engine of the simulator: one MT19937 seeded at
// load with the low 32 bits of the clock in 100-ns ticks since 1970.  Every
// device draws from it; draws are serialised by a mutex, so devices driven
// from several threads never corrupt its state.
class OfflineRandom {
public:
    OfflineRandom();
    // Uniformly distributed integer from lo to hi, both included.
    std::int32_t Uniform(std::int32_t lo, std::int32_t hi);
    void Seed(std::uint32_t seed);
    // fork(): the engine's lock is held across it (see OfflineSeams.cpp).
    static std::mutex& ForkLock();

private:
    std::mutex mutex_;
    std::mt19937 engine_;
};

OfflineRandom& OfflineRandomEngine();
