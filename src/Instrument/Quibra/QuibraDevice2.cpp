// QuibraDevice2: the rows of every Quibra version but 1, the senders of
// the protocol-2 classes, the shared protocol-2 operations, and the latest
// data through the protocol-2 command.
#include "Instrument/Quibra/QuibraDevice2.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Instrument/CameraSupport/QorCameraSupportDevice.inl"
#include "Instrument/DeviceFactory.h"

// The camera support over this class, compiled here once.
template <>
struct CameraSupportInstanceName<QuibraDevice2> {
    static constexpr const char* kValue = "QorCameraSupportDevice<class QuibraDevice2>";
};
template class QorCameraSupportDevice<QuibraDevice2>;

namespace {

const DeviceClassRegistration kQuibra2Rows{
    {"Quibra", kAnyIdMapVer, MakeDevice<QorCameraSupportDevice<QuibraDevice2>>},
};

}  // namespace

QuibraDevice2::QuibraDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : QuibraDevice(instrumentNo, info, std::move(link)) {}

void QuibraDevice2::BuildOfflineMap() { BuildOfflineMap_QuibraDevice2(Simulator, OfflineMap); }

#define QUIBRA2_DEFINE_SENDER(CODE) \
    void QuibraDevice2::Perform_##CODE(Quibra_2_##CODE& command) { PerformUntraced(command); }
CAMERA_PROTOCOL2_SENDERS(QUIBRA2_DEFINE_SENDER)
#undef QUIBRA2_DEFINE_SENDER

CAMERA_PROTOCOL2_DEFINE(QuibraDevice2, Quibra2Commands)

// ------------------------------------------------------------ latest data
// The algorithms of version 1 over Quibra_2_MSCG_100 (simulated values
// -10..300): one spectrum of data type 1 (SCI) or 2 (SCE) per request.
namespace {

void CheckLatestType(std::int32_t dataType) { ThrowUnsupportedValueIf(dataType != 1 && dataType != 2); }

bool HasSignal(const double* values) {
    return std::any_of(values, values + 39, [](double v) { return std::fabs(v) >= DBL_EPSILON; });
}

}  // namespace

Quibra_2_MSCG_100 QuibraDevice2::RequestLatest2(std::int32_t dataType) {
    std::uint16_t type = 0, code = 0, trigger = 0;
    ConvertDataType(dataType, &type, &code, &trigger);
    Quibra_2_MSCG_100 latest;
    latest.SetCheckedScalar(0, type, 0, 0);
    latest.SetCheckedScalar(1, code, 0, 1);
    latest.SetCheckedScalar(2, trigger, 0, 1);
    Perform_MSCG_100(latest);
    return latest;
}

void QuibraDevice2::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    CheckLatestType(inDataType);
    ThrowInvalidArgumentIf(outData == nullptr);
    FloatVectorToDoubleArray39(RequestLatest2(inDataType).Ref1->values, outData);
    ThrowNoDataIf(!HasSignal(outData));
}

void QuibraDevice2::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    CheckLatestType(inDataType);
    ThrowInvalidArgumentIf(inColorCond == nullptr || outData == nullptr);
    CalcColor(inColorCond, RequestLatest2(inDataType).Ref1->values, outData);
}

// Both entries are zero spectra until their reads succeed.
void QuibraDevice2::LoadLatestData() {
    LatestDataCache.clear();
    std::int32_t specular = 0;
    GetSpecularComponent(&specular);
    double spectra[2][39] = {};
    const auto store = [this, &spectra] {
        for (int k = 0; k < 2; ++k) {
            SpectralDataEntry entry;
            entry.filled = entry.filled2 = true;
            std::copy(std::begin(spectra[k]), std::end(spectra[k]), entry.values.begin());
            LatestDataCache[k + 1] = entry;
        }
    };
    store();
    for (int k = 0; k < 2; ++k) {
        if (specular != k && specular != 2) continue;
        FloatVectorToDoubleArray39(RequestLatest2(k + 1).Ref1->values, spectra[k]);
    }
    store();
}
