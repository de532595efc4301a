// JekraDevice5: device-class row, the senders, the display conditions and
// the default map.
#include "Instrument/Jekra/JekraDevice5.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Jekra/JekraDevice5ValueMaps.h"

namespace {

// Every Jekra version without a row of its own (0, 5 and later): the
// protocol-4 changes, then the illuminants 15 to 23 on both conditions.
const DeviceClassRegistration kJekra5Rows{
    {"Jekra", kAnyIdMapVer, MakeDevice<JekraDevice5>, {CapabilityChanges::A, CapabilityChanges::B}},
};

}  // namespace

JekraDevice5::JekraDevice5(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : JekraDevice4(instrumentNo, info, std::move(link)) {}

JEKRA5_SENDERS(JEKRA5_DEFINE_SENDER)

void JekraDevice5::BuildOfflineMap() { BuildOfflineMap_JekraDevice5(Simulator, OfflineMap); }

void JekraDevice5::SetObserverAndIlluminant(int inNum, int inObs, int inIll) {
    ThrowUnsupportedValueIf(static_cast<unsigned>(inNum) > 1);
    // The caller's own values are refused before anything is exchanged.
    if (inNum == 0) {
        Jekra5OcnObs1ToInstrument().ToInstrument(inObs);
        Jekra5OcnIll1ToInstrument().ToInstrument(inIll);
    } else {
        Jekra5OcnObs2ToInstrument().ToInstrument(inObs);
        Jekra5OcnIll2ToInstrument().ToInstrument(inIll);
    }
    int32_t observers[2] = {0, 0};
    int32_t illuminants[2] = {0, 0};
    GetDispCondObs(observers);
    GetDispCondIll(illuminants);
    observers[inNum] = inObs;
    illuminants[inNum] = inIll;
    Jekra_5_OCNS_3 obs;
    obs.SetCheckedScalar(0, Jekra5OcnObs1ToInstrument().ToInstrument(observers[0]), 0, 1);
    obs.SetCheckedScalar(1, Jekra5OcnObs2ToInstrument().ToInstrument(observers[1]), 0, 1);
    Jekra_5_OCNS_4 ill;
    ill.SetCheckedScalar(0, Jekra5OcnIll1ToInstrument().ToInstrument(illuminants[0]), 0, 22);
    ill.SetCheckedScalar(1, Jekra5OcnIll2ToInstrument().ToInstrument(illuminants[1]), 0, 23);
    VeltoDevice::Perform_OCNS_3(obs);
    VeltoDevice::Perform_OCNS_4(ill);
}

void JekraDevice5::GetDispCondIll(int32_t* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    Jekra_5_OCNG_4 command;
    Perform_OCNG_4(command);
    out[0] = Jekra5OcnIll1ToSdk().ToInterface(command.DispCondIll1->value);
    out[1] = Jekra5OcnIll2ToSdk().ToInterface(command.DispCondIll2->value);
}
