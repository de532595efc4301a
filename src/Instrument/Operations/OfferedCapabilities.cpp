#include "Instrument/Operations/OfferedCapabilities.h"

#include <algorithm>

namespace velto::offered {

// (Each value is read and written through the packed record itself, never
// through a pointer into it, whose ints need not be aligned.)
void LeaveOutWhatTheModelRefuses(CapabilityList* records, Model model) {
    for (const ValueNeedingFunction& need : kValuesNeedingFunctions) {
        if (Offers(need.row, model)) continue;
        CapabilityList& record = records[need.list];
        const std::int32_t size = record.cap_size;
        const std::int32_t count = std::clamp<std::int32_t>(size, 0, static_cast<std::int32_t>(kCapabilityValues));
        std::int32_t kept = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t value = record.list[i];
            if (value != need.value) record.list[kept++] = value;
        }
        for (std::int32_t i = kept; i < count; ++i) record.list[i] = 0;
        record.cap_size = kept;
    }
}

const ValueNeedingFunction* ValueItCannotLeave(std::string_view setter, std::int32_t value, Model model) {
    for (const ValueNeedingFunction& need : kValuesNeedingFunctions)
        if (need.setter == setter && need.value == value && !Offers(need.row, model)) return &need;
    return nullptr;
}

}  // namespace velto::offered
