#include "Instrument/Operations/OfferedCapabilities.h"

#include <algorithm>

namespace velto::offered {

void LeaveOutWhatTheModelRefuses(CapabilityList* records, Model model) {
    for (const ValueNeedingFunction& need : kValuesNeedingFunctions) {
        if (Offers(need.row, model)) continue;
        CapabilityList& record = records[need.list];
        std::int32_t* end = record.list + record.cap_size;
        std::int32_t* kept = std::remove(record.list, end, need.value);
        std::fill(kept, end, 0);
        record.cap_size = static_cast<std::int32_t>(kept - record.list);
    }
}

}  // namespace velto::offered
