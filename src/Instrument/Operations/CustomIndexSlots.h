// The fourteen custom-index slots of a CDPG_0 / CDPS_0 class of any Lodrix
// version through that version's index-item table (interface id <->
// instrument code, first row wins).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Operations/ValueMap.h"
#include "Instrument/VeltoDevice.h"

namespace lodrix_custom {

inline constexpr std::size_t kSlots = 14;
using IndexItemTable = ValueMap<std::int32_t, std::int16_t>;

// The reply's codes as ids into out[0..13], in order (-9952 at the first
// code without an id; the slots before it are written).
template <class Reply> void ReadSlots(const Reply& reply, const IndexItemTable& table, std::int32_t* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    for (std::size_t i = 0; i < kSlots; ++i) out[i] = table.ToInterface(ScalarFieldValue(reply.ParamAt(i)));
}

// Every id translated first (-9953 for one without a code, nothing set),
// then each code into its slot within the class's declared codes (-9992).
template <class Command> void FillSlots(Command& command, const IndexItemTable& table, const std::int32_t* list) {
    ThrowInvalidArgumentIf(list == nullptr);
    std::int16_t codes[kSlots] = {};
    for (std::size_t i = 0; i < kSlots; ++i) codes[i] = table.ToInstrument(list[i]);
    for (std::size_t i = 0; i < kSlots; ++i) {
        const SimRange& range = command.ParamAt(i).Range();
        command.SetCheckedScalar(i, codes[i], range.min, range.max);
    }
}

}  // namespace lodrix_custom
