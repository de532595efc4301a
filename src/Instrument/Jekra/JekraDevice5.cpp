// JekraDevice5: device-class row, the senders, the display conditions and
// the default map.
#include "Instrument/Jekra/JekraDevice5.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Jekra/JekraDevice5ValueMaps.h"
#include "Instrument/Protocol5Conditions.h"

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

// The caller's own pair is checked before the shared body reads the
// instrument's, so a refused value exchanges nothing.
void JekraDevice5::SetObserverAndIlluminant(int inNum, int inObs, int inIll) {
    ThrowUnsupportedValueIf(static_cast<unsigned>(inNum) > 1);
    if (inNum == 0) {
        Jekra5OcnObs1ToInstrument().ToInstrument(inObs);
        Jekra5OcnIll1ToInstrument().ToInstrument(inIll);
    } else {
        Jekra5OcnObs2ToInstrument().ToInstrument(inObs);
        Jekra5OcnIll2ToInstrument().ToInstrument(inIll);
    }
    protocol5::SetObserverAndIlluminant<Jekra_5_OCNS_3, Jekra_5_OCNS_4>(*this, inNum, inObs, inIll);
}

void JekraDevice5::GetDispCondIll(int32_t* out) { protocol5::GetDispCondIll(*this, &JekraDevice5::Perform_OCNG_4, out); }
