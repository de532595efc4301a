// PavorDevice2: the rows of every Pavor version but 1, the senders of the
// protocol-2 classes, the shared protocol-2 operations and the latest data
// through the protocol-2 command.
#include "Instrument/Pavor/PavorDevice2.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Pavor/QorCameraSupportPavor.h"

namespace {

const DeviceClassRegistration kPavor2Rows{
    {"Pavor", kAnyIdMapVer, MakeDevice<QorCameraSupportDevice<PavorDevice2>>},
};

}  // namespace

PavorDevice2::PavorDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : PavorDevice(instrumentNo, info, std::move(link)) {}

void PavorDevice2::BuildOfflineMap() { BuildOfflineMap_PavorDevice2(Simulator, OfflineMap); }

#define PAVOR2_DEFINE_SENDER(CODE) \
    void PavorDevice2::Perform_##CODE(Pavor_2_##CODE& command) { PerformUntraced(command); }
CAMERA_PROTOCOL2_SENDERS(PAVOR2_DEFINE_SENDER)
#undef PAVOR2_DEFINE_SENDER

CAMERA_PROTOCOL2_DEFINE(PavorDevice2, Pavor2Commands)

void PavorDevice2::RequestSpectra(std::vector<float> (&lists)[3], std::int32_t* uv) {
    RequestSpectraWith<Pavor_2_MSCG_100>(*this, lists, uv);
}
