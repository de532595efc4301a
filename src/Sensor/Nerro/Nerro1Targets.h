// Nerro protocol 1: reading the target store ("STVG"): the saved count, the
// list of occupied target numbers, a target's header, warning level,
// spectra, colour values and parametric factors.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"
#include "Sensor/Nerro/Nerro1Measurement.h"

// Parametric factors of CMC (2), CIE 1994 (3) and CIEDE2000 (3), each
// 0.01..9.99.
#define NERRO1_PARAMETRIC_FIELDS(DIR)                                                   \
    A<float> ParametricCMC = DIR##Array<float>("ParametricCMC", 2, Sim(0.01, 9.99));   \
    A<float> ParametricDE94 = DIR##Array<float>("ParametricDE94", 3, Sim(0.01, 9.99)); \
    A<float> ParametricDE00 = DIR##Array<float>("ParametricDE00", 3, Sim(0.01, 9.99));

// ---- TargetNo (every class but STVG_1 and STVG_9) 1..1000 and DataType
// 0..1, through SetCheckedScalar with the declared range.

class Nerro_1_STVG_1 : public InstrumentCommand {
public:
    Nerro_1_STVG_1() : InstrumentCommand("STVG", 1) {}
    P<uint16_t> SavedCount = Recv<uint16_t>("SavedCount", Sim(0, 1000));
    P<uint16_t> SavedCountLimit = Recv<uint16_t>("SavedCountLimit", Sim(0, 1000));
};

// One bit per target number 1..1000, most significant bit first: target n
// is bit 7 - ((n-1) mod 8) of byte (n-1) div 8.
class Nerro_1_STVG_9 : public InstrumentCommand {
public:
    Nerro_1_STVG_9() : InstrumentCommand("STVG", 9) {}
    A<uint8_t> IsTarget = RecvArray<uint8_t>("IsTarget", 125);
};

// The header: date stored (all six 0: no target), name, groups, the
// measurement conditions, identifier, flags and input attribute (0..3).
class Nerro_1_STVG_2 : public InstrumentCommand {
public:
    Nerro_1_STVG_2() : InstrumentCommand("STVG", 2) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 1000));
    VELTO_DATE_FIELDS(Recv)
    S DataName = RecvBytes("DataName", 30);
    A<uint8_t> GroupNo = RecvArray<uint8_t>("GroupNo", 5);
    P<uint8_t> MeasCondType = Recv<uint8_t>("MeasCondType");
    P<uint8_t> MeasCondMode = Recv<uint8_t>("MeasCondMode");
    P<uint8_t> MeasCondArea = Recv<uint8_t>("MeasCondArea");
    P<uint8_t> MeasCondGeometry = Recv<uint8_t>("MeasCondGeometry");
    P<uint8_t> MeasCondUV = Recv<uint8_t>("MeasCondUV");
    A<uint8_t> Uuid = RecvArray<uint8_t>("Uuid", 16);
    P<uint8_t> DataInfo = Recv<uint8_t>("DataInfo");
    P<uint8_t> DiagnosisInfo = Recv<uint8_t>("DiagnosisInfo");
    P<uint8_t> InputAttr = Recv<uint8_t>("InputAttr", Sim(0, 3));
};

class Nerro_1_STVG_8 : public InstrumentCommand {
public:
    Nerro_1_STVG_8() : InstrumentCommand("STVG", 8) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 1000));
    P<uint16_t> WarningLevel = Recv<uint16_t>("WarningLevel", Sim(0, 100));
};

class Nerro_1_STVG_100 : public InstrumentCommand {
public:
    Nerro_1_STVG_100() : InstrumentCommand("STVG", 100) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 1000));
    NERRO1_SPECTRUM_FIELDS(Recv)
};

// Colour values of one of the target's two data sets, with the display
// conditions they are given under.
class Nerro_1_STVG_4 : public InstrumentCommand {
public:
    Nerro_1_STVG_4() : InstrumentCommand("STVG", 4) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 1000));
    P<uint16_t> DataType = Send<uint16_t>("DataType", Sim(0, 1));
    P<uint16_t> DispCondObs1 = Recv<uint16_t>("DispCondObs1", Sim(0, 1));
    P<uint16_t> DispCondIll1 = Recv<uint16_t>("DispCondIll1", Sim(0, 13));
    P<uint16_t> DispCondObs2 = Recv<uint16_t>("DispCondObs2", Sim(0, 1));
    P<uint16_t> DispCondIll2 = Recv<uint16_t>("DispCondIll2", Sim(0, 14));
    A<float> InputData1 = RecvArray<float>("InputData1", 3, Sim(-300, 300));
    A<float> InputData2 = RecvArray<float>("InputData2", 3, Sim(-300, 300));
    P<float> Gloss = Recv<float>("Gloss", Sim(0, 400));
};

class Nerro_1_STVG_101 : public InstrumentCommand {
public:
    Nerro_1_STVG_101() : InstrumentCommand("STVG", 101) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 1000));
    P<uint16_t> DataType = Send<uint16_t>("DataType", Sim(0, 1));
    NERRO1_PARAMETRIC_FIELDS(Recv)
};
