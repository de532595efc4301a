// Wexo protocol 1: the stored samples (1..800): count (VALG 1), header
// (VALG / VALS 10), three spectra of one light direction and angle half
// (VALG 100) and one spectrum (VALS 11).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"
#include "Sensor/Wexo/Wexo1Targets.h"

class Wexo_1_VALG_1 : public InstrumentCommand {
public:
    Wexo_1_VALG_1() : InstrumentCommand("VALG", 1) {}
    P<uint16_t> SavedCount = Recv<uint16_t>("SavedCount", Sim(0, 800));
    P<uint16_t> SavedCountLimit = Recv<uint16_t>("SavedCountLimit", Sim(800, 800));
};

// The sample header; Uuid (field 11 of both classes) through
// SetParamArray11_ExactSize.  NAME_TRACE: the trace form of DataName ({}
// for text).
#define WEXO_SAMPLE_HEADER(DIR, NAME_TRACE)                                             \
    VELTO_DATE_FIELDS(DIR)                                                              \
    S DataName = DIR##Bytes("DataName", 16, {}, NAME_TRACE);                            \
    P<int32_t> MeasCondType = DIR<int32_t>("MeasCondType", Sim(0, 0));                  \
    P<int32_t> MeasCondMode = DIR<int32_t>("MeasCondMode", Sim(0, 0));                  \
    P<int32_t> MeasCondGeometry = DIR<int32_t>("MeasCondGeometry", Sim(1, 63));         \
    A<uint8_t> Uuid = DIR##Array<uint8_t>("Uuid", 16);                                  \
    P<uint8_t> DataInfo = DIR<uint8_t>("DataInfo", Sim(0, 15));                         \
    P<uint8_t> DiagnosisInfo = DIR<uint8_t>("DiagnosisInfo", Sim(0, 63));               \
    P<uint8_t> LinkTargetNo = DIR<uint8_t>("LinkTargetNo", Sim(1, 200));

class Wexo_1_VALG_10 : public InstrumentCommand {
public:
    Wexo_1_VALG_10() : InstrumentCommand("VALG", 10) {}
    P<uint16_t> SampleNo = Send<uint16_t>("SampleNo", Sim(1, 800));
    WEXO_SAMPLE_HEADER(Recv, {})
};

class Wexo_1_VALS_10 : public InstrumentCommand {
public:
    Wexo_1_VALS_10() : InstrumentCommand("VALS", 10) {}
    P<uint16_t> SampleNo = Send<uint16_t>("SampleNo", Sim(1, 800));
    WEXO_SAMPLE_HEADER(Send, {})
};

// Light direction LightTypeEach / 2, angles 0..2 (even) or 3..5 (odd); the
// lists are read with GetParamArray2/3/4_F64.  Values REF_LO..1000.
#define WEXO_SAMPLE_SPECTRA_FIELDS(REF_LO)                                              \
    P<uint16_t> SampleNo = Send<uint16_t>("SampleNo", Sim(1, 800));                     \
    P<int32_t> LightTypeEach = Send<int32_t>("LightTypeEach", Sim(0, 5));               \
    WEXO_REF_LISTS(Recv, REF_LO)

class Wexo_1_VALG_100 : public InstrumentCommand {
public:
    Wexo_1_VALG_100() : InstrumentCommand("VALG", 100) {}
    WEXO_SAMPLE_SPECTRA_FIELDS(0)
};

// One spectrum: light direction LIGHT (0..2) at angle DataType (0..5),
// values REF_LO..1000; Ref through SetParamArray3_0To1000.
#define WEXO_SAMPLE_SPECTRUM_FIELDS(LIGHT, REF_LO)                                      \
    P<uint16_t> SampleNo = Send<uint16_t>("SampleNo", Sim(1, 800));                     \
    P<int32_t> LIGHT = Send<int32_t>(#LIGHT, Sim(0, 2));                                \
    P<int32_t> DataType = Send<int32_t>("DataType", Sim(0, 5));                         \
    A<double> Ref = SendArray<double>("Ref", 31, Sim(REF_LO, 1000));

class Wexo_1_VALS_11 : public InstrumentCommand {
public:
    Wexo_1_VALS_11() : InstrumentCommand("VALS", 11) {}
    WEXO_SAMPLE_SPECTRUM_FIELDS(LightType, 0)
};
