// The wall clock the logger reads: the local date and time of a line, the
// weekday that names the file, and "now" for the age test of a weekday file.
// Tests fix it to a known instant; production reads the system clock.
#pragma once

#include <chrono>
#include <optional>

namespace velto::logging {

using WallTime = std::chrono::system_clock::time_point;

// Fixes the logger's clock at `instant`; std::nullopt returns to the system
// clock.
void SetLogClock(std::optional<WallTime> instant) noexcept;

// Current time as the logger sees it.
WallTime LogClockNow() noexcept;

}  // namespace velto::logging
