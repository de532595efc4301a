// Wexo protocol 1: the lamp-intensity check (reference counts, jig
// measurements and their counts), the screen image row by row and the
// remote key press (lower-case service codes).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

// The 40 reference counts of light DataType (0 or 1).
class Wexo_1_cget_9 : public InstrumentCommand {
public:
    Wexo_1_cget_9() : InstrumentCommand("cget", 9) {}
    P<uint16_t> DataType = Send<uint16_t>("DataType", Sim(0, 1));
    A<uint32_t> countRef = RecvArray<uint32_t>("countRef", 40);
};

// Runs the jig measurements.
class Wexo_1_vels_5 : public InstrumentCommand {
public:
    Wexo_1_vels_5() : InstrumentCommand("vels", 5) {}
};

// Jig counts: two halves of 40, channel 1 first in each.
class Wexo_1_velg_5 : public InstrumentCommand {
public:
    Wexo_1_velg_5() : InstrumentCommand("velg", 5) {}
    P<int32_t> JigLight = Send<int32_t>("JigLight", Sim(0, 1));
    P<int32_t> JigMeasAngle = Send<int32_t>("JigMeasAngle", Sim(0, 7));
    A<uint32_t> JigCount = RecvArray<uint32_t>("JigCount", 80);
};

// One screen row of 320 pixels.
class Wexo_1_dget_11 : public InstrumentCommand {
public:
    Wexo_1_dget_11() : InstrumentCommand("dget", 11) {}
    P<uint16_t> row = Send<uint16_t>("row");
    A<uint16_t> Color = RecvArray<uint16_t>("Color", 320);
};

// One field per key: 1 presses it.
class Wexo_1_dset_7 : public InstrumentCommand {
public:
    Wexo_1_dset_7() : InstrumentCommand("dset", 7) {}
    P<int32_t> keyEventST = Send<int32_t>("keyEventST");
    P<int32_t> keyEventEsc = Send<int32_t>("keyEventEsc");
    P<int32_t> keyEventMenu = Send<int32_t>("keyEventMenu");
    P<int32_t> keyEventEnter = Send<int32_t>("keyEventEnter");
    P<int32_t> keyEventUp = Send<int32_t>("keyEventUp");
    P<int32_t> keyEventLeft = Send<int32_t>("keyEventLeft");
    P<int32_t> keyEventRight = Send<int32_t>("keyEventRight");
    P<int32_t> keyEventDown = Send<int32_t>("keyEventDown");
    P<int32_t> keyEventMesA = Send<int32_t>("keyEventMesA");
    P<int32_t> keyEventMesB = Send<int32_t>("keyEventMesB");
    P<int32_t> keyEventPower = Send<int32_t>("keyEventPower");
};
