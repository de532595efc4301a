#include "Sensor/Layouts/ToleranceLayout.h"

namespace {

template <class T> Param_t<T>& FieldAt(const InstrumentCommand& cmd, std::size_t index) {
    auto* field = dynamic_cast<Param_t<T>*>(&cmd.ParamAt(index));
    if (field == nullptr) throw VeltoSensorCommandArgumentException();
    return *field;
}

}  // namespace

ToleranceFields ToleranceGroupAt(const InstrumentCommand& cmd, std::size_t firstIndex) {
    return ToleranceFields{FieldAt<std::int8_t>(cmd, firstIndex), FieldAt<std::int16_t>(cmd, firstIndex + 1),
                           FieldAt<std::int8_t>(cmd, firstIndex + 2), FieldAt<std::int16_t>(cmd, firstIndex + 3)};
}
