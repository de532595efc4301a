#include "Sensor/Layouts/ToleranceLayout.h"

namespace {

template <class T> Param_t<T>& FieldAt(const InstrumentCommand& cmd, std::size_t index) {
    auto* field = dynamic_cast<Param_t<T>*>(&cmd.ParamAt(index));
    if (field == nullptr) throw VeltoSensorCommandArgumentException();
    return *field;
}

}  // namespace

template <class E, class V>
ToleranceFieldsOf<E, V> ToleranceGroupAt(const InstrumentCommand& cmd, std::size_t firstIndex) {
    return ToleranceFieldsOf<E, V>{FieldAt<E>(cmd, firstIndex), FieldAt<V>(cmd, firstIndex + 1),
                                   FieldAt<E>(cmd, firstIndex + 2), FieldAt<V>(cmd, firstIndex + 3)};
}

template ToleranceFieldsOf<std::int8_t, std::int16_t> ToleranceGroupAt<std::int8_t, std::int16_t>(const InstrumentCommand&, std::size_t);
template ToleranceFieldsOf<std::int32_t, std::int16_t> ToleranceGroupAt<std::int32_t, std::int16_t>(const InstrumentCommand&, std::size_t);
template ToleranceFieldsOf<std::int32_t, std::uint16_t> ToleranceGroupAt<std::int32_t, std::uint16_t>(const InstrumentCommand&, std::size_t);
