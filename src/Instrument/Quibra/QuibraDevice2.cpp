// QuibraDevice2: the rows of every Quibra version but 1, the senders of
// the protocol-2 classes, the shared protocol-2 operations, and the latest
// data through the protocol-2 command.
#include "Instrument/Quibra/QuibraDevice2.h"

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
void QuibraDevice2::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    ReadQuibraLatestSpec<Quibra_2_MSCG_100>(*this, inDataType, outData);
}

void QuibraDevice2::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    ReadQuibraLatestColor<Quibra_2_MSCG_100>(*this, inDataType, inColorCond, outData);
}

void QuibraDevice2::LoadLatestData() { LoadQuibraLatest<Quibra_2_MSCG_100>(*this); }
