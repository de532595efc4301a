// Level names and the parse of the level text given in the environment.
#pragma once

#include <string_view>

namespace velto::logging {

// Threshold used when "VeltoSDK_LOGLEVEL" is unset, empty or not recognised.
inline constexpr int kDefaultLogLevel = 3;

// Upper-cases the text and looks it up in the level table (names, initial
// letters and digits of the six named levels); returns `fallback` when the
// text is empty or matches no row exactly.
int ParseLogLevel(std::string_view text, int fallback = kDefaultLogLevel) noexcept;

// Name written in a log line for levels 0..5; nullptr for any other level
// (such a line carries the level's decimal number instead).
const char* LogLevelName(int level) noexcept;

}  // namespace velto::logging
