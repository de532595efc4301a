// Monotonic time and sleeping for the transports' time-outs.
#pragma once

#include <cstdint>

namespace velto {

// Milliseconds of a monotonic clock (not wall time; never goes back): the
// steady clock plus every step a test has moved it on by (none in
// production).
std::int64_t MonotonicMs();
// Sleeps until the monotonic clock has gone ms on (ms <= 0 returns at
// once): in real time, or sooner when a test moves the clock on.  Every
// pause of the library sleeps here.
void SleepMs(std::int32_t ms);

// Moves the monotonic clock on by ms for every thread at once (ms <= 0 does
// nothing, so the clock never goes back): every deadline taken from it comes
// that much closer, a sleep of SleepMs ends as soon as its time has come,
// and a wait that looks at the clock between its slices (the TCP
// transport's readiness waits) ends at its next look.  A test waits
// out an instrument's long time-out so, instead of in real time; production
// never calls it.
void AdvanceMonotonicMs(std::int64_t ms);

// Remaining milliseconds until a deadline on the monotonic clock, never negative.
inline std::int32_t RemainingMs(std::int64_t deadline) {
    std::int64_t left = deadline - MonotonicMs();
    if (left <= 0) return 0;
    return left > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(left);
}

}  // namespace velto
