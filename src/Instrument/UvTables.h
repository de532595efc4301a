// The UV-setting and trigger-flag code tables that several families share:
// the interface's UV setting 0, 1, 9 travels as the MeasCondUV codes 0, 1,
// 2; the trigger flag that IsTriggerData reports, 0 or 1, as the IsTrigger
// code of the same number.  Each table is built on first use and only read
// afterwards.
#pragma once

#include <cstdint>

#include "Instrument/ValueMap.h"

namespace uv_tables {
using UvMap = ValueMap<std::int32_t, std::int32_t>;

inline const UvMap& UvSettingCodes() {
    static const UvMap table{
        {0, 0},
        {1, 1},
        {9, 2},
    };
    return table;
}

inline const UvMap& TriggerCodes() {
    static const UvMap table{
        {0, 0},
        {1, 1},
    };
    return table;
}
}  // namespace uv_tables
