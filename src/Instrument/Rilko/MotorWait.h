// The wait for the measurement-condition motor of the camera models: after
// an area or type change the device reads the motor state, and while it
// moves sleeps one step and reads again, failing with the given code once
// the steps add up to the limit.  The sleep goes through a seam that tests
// replace (to count the sleeps without waiting them).
#pragma once

#include <cstdint>

#include "Errors/VeltoException.h"

namespace motor_wait {

// Sleeps ms milliseconds: velto::SleepMs unless a test has set its own.
using Sleeper = void (*)(std::int32_t ms);
void Sleep(std::int32_t ms);
// nullptr restores velto::SleepMs.
void SetSleeper(Sleeper sleeper) noexcept;

}  // namespace motor_wait

struct MotorWaitLimits {
    std::int32_t stepMs = 500;
    std::int32_t limitMs = 50000;
    std::int32_t code = VELTO_ERROR_MOTOR_TIMEOUT;
};

// Reads `moving()` until it is false: at most limitMs / stepMs sleeps, the
// reads one more; VeltoException(code) when the motor still moves after
// the last sleep's addition reaches the limit.
template <class Moving>
void WaitForMotor(Moving&& moving, const MotorWaitLimits& limits = {}) {
    std::int32_t waited = 0;
    while (moving()) {
        motor_wait::Sleep(limits.stepMs);
        waited += limits.stepMs;
        if (waited >= limits.limitMs) throw VeltoException(limits.code);
    }
}
