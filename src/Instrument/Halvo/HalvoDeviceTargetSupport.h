// Helpers shared by the HalvoDevice target and tolerance units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Errors/VeltoException.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/ToleranceLayout.h"
#include "VeltoSDK.h"

namespace halvo_targets {

// Stores a tolerance record into the four fields of one item of a command,
// the group starting at field `firstIndex`: each flag must be 0 or 1 and
// each limit lie in the item's range, tested on the caller's full value.
// The first value out of range throws VeltoSensorCommandArgumentException.
inline void SetToleranceGroup(InstrumentCommand& command, std::size_t firstIndex, const VeltoTolerance& t,
                              const ToleranceItem& item) {
    command.SetCheckedScalar(firstIndex, t.upper_enable, 0, 1);
    command.SetCheckedScalar(firstIndex + 1, t.upper_value, item.lower, item.upper);
    command.SetCheckedScalar(firstIndex + 2, t.lower_enable, 0, 1);
    command.SetCheckedScalar(firstIndex + 3, t.lower_value, item.lower, item.upper);
}

// The four fields of one item as a tolerance record, sign-extended.
inline VeltoTolerance ToleranceOf(const ToleranceFields& g) {
    return VeltoTolerance{g.upperEnable.value, g.upperValue.value, g.lowerEnable.value, g.lowerValue.value};
}

// The layout entry of a tolerance item id, or nullptr.
inline const ToleranceItem* FindToleranceItem(std::int32_t id) {
    const int order = HalvoToleranceOrderOfId(id);
    return order < 0 ? nullptr : &kHalvoToleranceItems[static_cast<std::size_t>(order)];
}

}  // namespace halvo_targets
