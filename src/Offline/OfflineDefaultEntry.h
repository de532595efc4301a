// One key of a simulated instrument's default map and its value.
#pragma once

#include <string_view>

struct DefaultEntry {
    std::string_view key;
    std::string_view value;
};
