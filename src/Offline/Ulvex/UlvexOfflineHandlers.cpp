#include "Offline/Ulvex/UlvexOfflineHandlers.h"

#include <utility>
#include <vector>

#include "Errors/VeltoException.h"

namespace ulvex_offline {

void StoreVariedSpectrum(const TestMeasurement& sim, const std::string& text, ParamArray_t<float>& field) {
    std::vector<float> values = sim.StringToVariedFloatArray(text);
    if (values.size() != field.values.size()) throw VeltoSensorCommandArgumentException();
    const SimRange& range = field.Range();
    for (const float v : values)
        if (!(v >= range.min && v <= range.max)) throw VeltoSensorCommandArgumentException();
    field.values = std::move(values);
}

}  // namespace ulvex_offline
