// LodrixDevice5: device-class row, the senders, the display conditions and
// the default map.
#include "Instrument/Lodrix/LodrixDevice5.h"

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
    ThrowUnsupportedValueIf(static_cast<unsigned>(inNum) > 1);
    int32_t observers[2] = {0, 0};
    int32_t illuminants[2] = {0, 0};
    GetDispCondObs(observers);
    GetDispCondIll(illuminants);
    observers[inNum] = inObs;
    illuminants[inNum] = inIll;
    const auto obs1 = Lodrix5DispObs1ToInstrument().ToInstrument(observers[0]);
    const auto obs2 = Lodrix5DispObs2ToInstrument().ToInstrument(observers[1]);
    const auto ill1 = Lodrix5DispIll1ToInstrument().ToInstrument(illuminants[0]);
    const auto ill2 = Lodrix5DispIll2ToInstrument().ToInstrument(illuminants[1]);
    Lodrix_5_OCNS_3 obs;
    obs.SetCheckedScalar(0, obs1, 0, 1);
    obs.SetCheckedScalar(1, obs2, 0, 1);
    Lodrix_5_OCNS_4 ill;
    ill.SetCheckedScalar(0, ill1, 0, kLodrix5Ill1Max);
    ill.SetCheckedScalar(1, ill2, 0, kLodrix5Ill2Max);
    VeltoDevice::Perform_OCNS_3(obs);
    VeltoDevice::Perform_OCNS_4(ill);
}

void LodrixDevice5::GetDispCondIll(int32_t* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    Lodrix_5_OCNG_4 command;
    Perform_OCNG_4(command);
    out[0] = Lodrix5DispIll1ToSdk().ToInterface(command.DispCondIll1->value);
    out[1] = Lodrix5DispIll2ToSdk().ToInterface(command.DispCondIll2->value);
}
