// Brask protocol-1 lower-case commands: the stored reference counts of the
// lamp-intensity check for a measuring area ("cget" 9; area 0..1, data
// type 0), the counts of one flash ("cmes" 0; flash attribute 0) with 32
// sample and 32 reference counts each, and the remote key press ("dset"
// 7): the eleven key flags of the root family's key press, then a twelfth
// flag, keyEventExtra; exactly one flag is 1.
//
// Setters: the twelve key flags through SetParam0_0To1 .. SetParam11_0To1;
// every other field through SetCheckedScalar with its declared range.
#pragma once

#include <cstdint>

#include "Sensor/Halvo/Halvo1Settings.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CalibrationLayout.h"
#include "Sensor/Layouts/CommandDeclaration.h"

inline constexpr std::uint32_t kBraskLampChannels = 32;

VELTO_COMMAND(Brask_1_cget_9, "cget", 9,
              P<std::uint16_t> MeasCondArea = Send<std::uint16_t>("MeasCondArea", Sim(0, 1));
              P<std::uint16_t> DataType = Send<std::uint16_t>("DataType", Sim(0, 0));
              VELTO_LAMP_COUNT_FIELDS(kBraskLampChannels))
VELTO_COMMAND(Brask_1_cmes_0, "cmes", 0,
              P<std::uint16_t> mesAttribForFlash = Send<std::uint16_t>("mesAttribForFlash", Sim(0, 0));
              VELTO_LAMP_COUNT_FIELDS(kBraskLampChannels))

// The root family's key press with the twelfth key.
class Brask_1_dset_7 : public Halvo_1_dset_7 {
public:
    P<std::uint8_t> keyEventExtra = Send<std::uint8_t>("keyEventExtra", Sim(0, 1));
};
