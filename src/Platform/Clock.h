// Monotonic time and sleeping for the transports' time-outs.
#pragma once

#include <cstdint>

namespace velto {

// Milliseconds of a monotonic clock (not wall time; never goes back).
std::int64_t MonotonicMs();
void SleepMs(std::int32_t ms);

// Remaining milliseconds until a deadline on the monotonic clock, never negative.
inline std::int32_t RemainingMs(std::int64_t deadline) {
    std::int64_t left = deadline - MonotonicMs();
    if (left <= 0) return 0;
    return left > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(left);
}

}  // namespace velto
