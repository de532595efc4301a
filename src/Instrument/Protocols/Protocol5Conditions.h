// The display observers and illuminants of the device classes whose OCNS 3 /
// OCNS 4 / OCNG 4 commands carry the two codes of each kind, written once:
// the protocol-5 classes of the Nerro, Lodrix and Jekra lines (illuminant
// codes up to 22 and 23, the shared protocol-5 tables of
// Instrument/Operations/CodeTables.h) and the families that pass their own
// code tables (DisplayConditionCodes).  The commands go out through the
// shared senders of VeltoDevice (OCNS 3 and 4) or the device's own (OCNG 4).
#pragma once

#include <cstdint>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Operations/CodeTables.h"
#include "Instrument/VeltoDevice.h"

namespace protocol5 {

// The code tables of the two display conditions (interface value <->
// instrument code, each read in both directions): the observers and the
// illuminants of condition 0 and of condition 1.
struct DisplayConditionCodes {
    const nerro_tables::Map16& observer1;
    const nerro_tables::Map16& observer2;
    const nerro_tables::Map16& illuminant1;
    const nerro_tables::Map16& illuminant2;
};
// The protocol-5 tables: observers 0, 1; illuminants 1..23 and 0..23.
inline DisplayConditionCodes Protocol5DisplayCodes() {
    return {DispCondObs1ToInstrumentMap(), DispCondObs2ToInstrumentMap(), DispCondIll1ToInstrumentMap(),
            DispCondIll2ToInstrumentMap()};
}

// A field stored from a code within its declared range (else -9992).
inline void StoreCode(InstrumentCommand& command, std::size_t index, std::int32_t code) {
    const SimRange& range = command.ParamAt(index).Range();
    command.SetCheckedScalar(index, code, range.min, range.max);
}

// Reads both display conditions through the device's own GetDispCondObs and
// GetDispCondIll, replaces pair inNum (0 or 1, else -9953 with nothing
// read), then sends the observers and the illuminants.  An interface value
// without an instrument code in `codes` is -9953 before anything is sent.
template <class ObserversSet, class IlluminantsSet, class Device>
void SetObserverAndIlluminant(Device& device, int inNum, int inObs, int inIll,
                              const DisplayConditionCodes& codes = Protocol5DisplayCodes()) {
    ThrowUnsupportedValueIf(static_cast<unsigned>(inNum) > 1);
    std::int32_t observers[2] = {0, 0};
    std::int32_t illuminants[2] = {0, 0};
    device.GetDispCondObs(observers);
    device.GetDispCondIll(illuminants);
    observers[inNum] = inObs;
    illuminants[inNum] = inIll;
    ObserversSet obs;
    StoreCode(obs, 0, codes.observer1.ToInstrument(observers[0]));
    StoreCode(obs, 1, codes.observer2.ToInstrument(observers[1]));
    IlluminantsSet ill;
    StoreCode(ill, 0, codes.illuminant1.ToInstrument(illuminants[0]));
    StoreCode(ill, 1, codes.illuminant2.ToInstrument(illuminants[1]));
    VeltoDevice& shared = device;
    shared.Perform_OCNS_3(obs);
    shared.Perform_OCNS_4(ill);
}

// The two display illuminants through the device's OCNG 4 sender, read back
// through the illuminant tables of `codes`; a code without an interface
// value is -9952 and leaves out as it was (neither value written).
template <class IlluminantsGet, class Device>
void GetDispCondIll(Device& device, void (Device::*send)(IlluminantsGet&), std::int32_t* out,
                    const DisplayConditionCodes& codes = Protocol5DisplayCodes()) {
    ThrowInvalidArgumentIf(out == nullptr);
    IlluminantsGet command;
    (device.*send)(command);
    const std::int32_t first = codes.illuminant1.ToInterface(command.DispCondIll1->value);
    const std::int32_t second = codes.illuminant2.ToInterface(command.DispCondIll2->value);
    out[0] = first;
    out[1] = second;
}

}  // namespace protocol5
