// Nerro protocol 1: the lower-case commands of the lamp-intensity checks.
// Each sends a few condition values and receives lamp counts: cget_9 the
// reference counts of an area and UV setting, cmes_0 and cmdr_2 the counts
// of a measurement (UV 0 and UV 1), gget_14 the gloss counts of an area.
// The codes are the four letters as written, lowest byte first ("cget" is
// 0x74656763).  The device sends only the fixed values the ranges give.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CalibrationLayout.h"

class Nerro_1_cget_9 : public InstrumentCommand {
public:
    Nerro_1_cget_9() : InstrumentCommand("cget", 9) {}
    VELTO_REFERENCE_COUNT_FIELDS(40)
};

class Nerro_1_cmdr_2 : public InstrumentCommand {
public:
    Nerro_1_cmdr_2() : InstrumentCommand("cmdr", 2) {}
    P<uint16_t> DataType = Send<uint16_t>("DataType", Sim(0, 0));
    P<uint16_t> MeasCondUV = Send<uint16_t>("MeasCondUV", Sim(1, 1));
    VELTO_LAMP_COUNT_FIELDS(40)
};

class Nerro_1_cmes_0 : public InstrumentCommand {
public:
    Nerro_1_cmes_0() : InstrumentCommand("cmes", 0) {}
    P<uint16_t> mesAttribForFlash = Send<uint16_t>("mesAttribForFlash", Sim(0, 0));
    VELTO_LAMP_COUNT_FIELDS(40)
};

// The device uses countRef, the second received value.
class Nerro_1_gget_14 : public InstrumentCommand {
public:
    Nerro_1_gget_14() : InstrumentCommand("gget", 14) {}
    P<uint16_t> MeasCondArea = Send<uint16_t>("MeasCondArea", Sim(0, 1));
    P<double> countSmp = Recv<double>("countSmp");
    P<double> countRef = Recv<double>("countRef");
};
