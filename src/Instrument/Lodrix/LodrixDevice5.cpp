// LodrixDevice5: device-class row, the senders, the display conditions and
// the default map.
#include "Instrument/Lodrix/LodrixDevice5.h"

#include "Instrument/Protocol5Conditions.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Lodrix/LodrixDevice5ValueMaps.h"

namespace {

// Every Lodrix version without a row of its own (0, 5 and later).
const DeviceClassRegistration kLodrix5Rows{
    {"Lodrix", kAnyIdMapVer, MakeDevice<LodrixDevice5>, {CapabilityChanges::A, CapabilityChanges::B}},
};

}  // namespace

LodrixDevice5::LodrixDevice5(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : LodrixDevice4(instrumentNo, info, std::move(link)) {}

LODRIX5_SENDERS(LODRIX5_DEFINE_SENDER)

void LodrixDevice5::BuildOfflineMap() { BuildOfflineMap_LodrixDevice5(Simulator, OfflineMap); }

void LodrixDevice5::SetObserverAndIlluminant(int inNum, int inObs, int inIll) {
    protocol5::SetObserverAndIlluminant<Lodrix_5_OCNS_3, Lodrix_5_OCNS_4>(*this, inNum, inObs, inIll);
}

void LodrixDevice5::GetDispCondIll(int32_t* out) { protocol5::GetDispCondIll(*this, &LodrixDevice5::Perform_OCNG_4, out); }
