// Halvo protocol 1: sample records ("VALG" reads, "VALS" writes): the store's
// count, a sample's header and its measured data.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"

// Setters: SetParam0_1To7500 (SampleNo); header: SetParam2_1To12 ..
// SetParam6_0To59 (date; Year directly), SetParam8_0To0 (MeasCondType),
// SetParam9_0To2, SetParam10_0To1, SetParam12_0To63, SetParam13_0To63,
// SetParam14_1To2500 (LinkTargetNo); DataName and Uuid through SetText;
// data: SetParamArray1_0To300 (Ref), SetParam2_0To240 (Gloss).

class Halvo_1_VALG_1 : public InstrumentCommand {
public:
    Halvo_1_VALG_1() : InstrumentCommand("VALG", 1) {}
    P<uint16_t> SavedCount = Recv<uint16_t>("SavedCount", Sim(0, 7500));
    P<uint16_t> SavedCountLimit = Recv<uint16_t>("SavedCountLimit", Sim(0, 7500));
};

// The header fields after SampleNo.
#define HALVO1_SAMPLE_HEADER_FIELDS(DIR)                                             \
    VELTO_DATE_FIELDS(DIR)                                                           \
    S DataName = DIR##Bytes("DataName", 30);                                         \
    P<uint8_t> MeasCondType = DIR<uint8_t>("MeasCondType", Sim(0, 0));               \
    P<uint8_t> MeasCondMode = DIR<uint8_t>("MeasCondMode", Sim(0, 2));               \
    P<uint8_t> MeasCondArea = DIR<uint8_t>("MeasCondArea", Sim(0, 1));               \
    S Uuid = DIR##Bytes("Uuid", 16);                                                 \
    P<uint8_t> DataInfo = DIR<uint8_t>("DataInfo", Sim(0, 63));                      \
    P<uint8_t> DiagnosisInfo = DIR<uint8_t>("DiagnosisInfo", Sim(0, 63));            \
    P<uint16_t> LinkTargetNo = DIR<uint16_t>("LinkTargetNo", Sim(1, 2500));

class Halvo_1_VALG_10 : public InstrumentCommand {
public:
    Halvo_1_VALG_10() : InstrumentCommand("VALG", 10) {}
    P<uint16_t> SampleNo = Send<uint16_t>("SampleNo", Sim(1, 7500));
    HALVO1_SAMPLE_HEADER_FIELDS(Recv)
};

class Halvo_1_VALS_10 : public InstrumentCommand {
public:
    Halvo_1_VALS_10() : InstrumentCommand("VALS", 10) {}
    P<uint16_t> SampleNo = Send<uint16_t>("SampleNo", Sim(1, 7500));
    HALVO1_SAMPLE_HEADER_FIELDS(Send)
};

class Halvo_1_VALG_11 : public InstrumentCommand {
public:
    Halvo_1_VALG_11() : InstrumentCommand("VALG", 11) {}
    P<uint16_t> SampleNo = Send<uint16_t>("SampleNo", Sim(1, 7500));
    A<float> Ref = RecvArray<float>("Ref", 39, Sim(0, 300));
    P<float> Gloss = Recv<float>("Gloss", Sim(0, 240));
};

class Halvo_1_VALS_11 : public InstrumentCommand {
public:
    Halvo_1_VALS_11() : InstrumentCommand("VALS", 11) {}
    P<uint16_t> SampleNo = Send<uint16_t>("SampleNo", Sim(1, 7500));
    A<float> Ref = SendArray<float>("Ref", 39, Sim(0, 300));
    P<float> Gloss = Send<float>("Gloss", Sim(0, 240));
};
