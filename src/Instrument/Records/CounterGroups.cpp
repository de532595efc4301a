#include "Instrument/Records/CounterGroups.h"

namespace device_counters {

std::uint32_t CounterAt(const InstrumentCommand& command, std::size_t field) {
    return dynamic_cast<const Param_t<std::uint32_t>&>(*command.GetIdBlock()->RecvParams().at(field)).value;
}

}  // namespace device_counters
