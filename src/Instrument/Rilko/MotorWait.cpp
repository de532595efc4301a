/*
 * Keeps one process-wide sleep function in an atomic, null standing for the platform sleep, and
 * looks it up on every wait.
 */
#include "Instrument/Rilko/MotorWait.h"

#include <atomic>

#include "Platform/Clock.h"

namespace motor_wait {
namespace {
std::atomic<Sleeper> sleeper{nullptr};
}  // namespace

void Sleep(std::int32_t ms) {
    const Sleeper s = sleeper.load();
    if (s != nullptr) s(ms);
    else velto::SleepMs(ms);
}

void SetSleeper(Sleeper s) noexcept { sleeper.store(s); }

}  // namespace motor_wait
