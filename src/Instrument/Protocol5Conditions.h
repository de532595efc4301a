// The display observers and illuminants of the protocol-5 device classes,
// whose instruments accept illuminant codes up to 22 and 23, written once for
// every family whose OCNS 3 / OCNS 4 / OCNG 4 commands carry the two codes of
// each kind (the Nerro, Lodrix and Jekra protocol-5 classes).  The codes go
// through the shared protocol-5 tables (Instrument/Nerro/NerroValueMaps.h);
// the commands go out through the shared senders of VeltoDevice (OCNS 3 and
// 4) or the device's own (OCNG 4).
#pragma once

#include <cstdint>

#include "Errors/VeltoException.h"
#include "Instrument/DeviceHelpers.h"
#include "Instrument/Nerro/NerroValueMaps.h"
#include "Instrument/VeltoDevice.h"

namespace protocol5 {

// A field stored from a code within its declared range (else -9992).
inline void StoreCode(InstrumentCommand& command, std::size_t index, std::int32_t code) {
    const SimRange& range = command.ParamAt(index).Range();
    command.SetCheckedScalar(index, code, range.min, range.max);
}

// Reads both display conditions through the device's own GetDispCondObs and
// GetDispCondIll, replaces pair inNum (0 or 1, else -9953 with nothing
// read), then sends the observers and the illuminants.  An interface value
// without an instrument code is -9953 before anything is sent.
template <class ObserversSet, class IlluminantsSet, class Device>
void SetObserverAndIlluminant(Device& device, int inNum, int inObs, int inIll) {
    ThrowUnsupportedValueIf(static_cast<unsigned>(inNum) > 1);
    std::int32_t observers[2] = {0, 0};
    std::int32_t illuminants[2] = {0, 0};
    device.GetDispCondObs(observers);
    device.GetDispCondIll(illuminants);
    observers[inNum] = inObs;
    illuminants[inNum] = inIll;
    ObserversSet obs;
    StoreCode(obs, 0, DispCondObs1ToInstrumentMap().ToInstrument(observers[0]));
    StoreCode(obs, 1, DispCondObs2ToInstrumentMap().ToInstrument(observers[1]));
    IlluminantsSet ill;
    StoreCode(ill, 0, DispCondIll1ToInstrumentMap().ToInstrument(illuminants[0]));
    StoreCode(ill, 1, DispCondIll2ToInstrumentMap().ToInstrument(illuminants[1]));
    VeltoDevice& shared = device;
    shared.Perform_OCNS_3(obs);
    shared.Perform_OCNS_4(ill);
}

// The two display illuminants through the device's OCNG 4 sender; a code
// without an interface value is -9952 and leaves out as it was.
template <class IlluminantsGet, class Device>
void GetDispCondIll(Device& device, void (Device::*send)(IlluminantsGet&), std::int32_t* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    IlluminantsGet command;
    (device.*send)(command);
    const std::int32_t first = DispCondIll1ToSdkMap().ToInterface(command.DispCondIll1->value);
    const std::int32_t second = DispCondIll2ToSdkMap().ToInterface(command.DispCondIll2->value);
    out[0] = first;
    out[1] = second;
}

}  // namespace protocol5
