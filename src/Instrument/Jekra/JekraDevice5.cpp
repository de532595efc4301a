// JekraDevice5: device-class row, the senders, the display conditions and
// the default map.
#include "Instrument/Jekra/JekraDevice5.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/Jekra/JekraDevice5ValueMaps.h"
#include "Instrument/Nerro/Protocol5Operations.h"

namespace {

// Every Jekra version without a row of its own (0, 5 and later): the
// protocol-4 changes, then the illuminants 15 to 23 on both conditions.
const DeviceClassRegistration kJekra5Rows{
    {"Jekra", kAnyIdMapVer, MakeDevice<JekraDevice5>, {CapabilityChanges::A, CapabilityChanges::B}},
};

}  // namespace

// The caller's own pair is checked before the shared body reads the
// instrument's, so a refused value exchanges nothing.
void JekraDevice5Checks::BeforeSetObserverAndIlluminant(int inNum, int inObs, int inIll) {
    ThrowUnsupportedValueIf(static_cast<unsigned>(inNum) > 1);
    if (inNum == 0) {
        Jekra5OcnObs1ToInstrument().ToInstrument(inObs);
        Jekra5OcnIll1ToInstrument().ToInstrument(inIll);
    } else {
        Jekra5OcnObs2ToInstrument().ToInstrument(inObs);
        Jekra5OcnIll2ToInstrument().ToInstrument(inIll);
    }
}

VELTO_PROTOCOL5_DEVICE_DEFINITIONS(JekraDevice5, JekraDevice4, Jekra_5_, BuildOfflineMap_JekraDevice5)
