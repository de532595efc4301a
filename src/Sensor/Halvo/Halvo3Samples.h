// Halvo protocol 3: sample records ("VALG" reads, "VALS" writes): the
// reflectance and gloss, the header without and with job link and
// traceability, and the job link alone.
#pragma once

#include <cstdint>

#include "Sensor/Halvo/Halvo1Samples.h"
#include "Sensor/Halvo/Halvo3Targets.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"

// Setters: SetParam0_1To7500 (SampleNo), SetParamArray11_ExactSize (Uuid of
// VALS_10 and VALS_15), SetParamArray1_0To300 (Ref of VALS_11); every other
// field through SetCheckedScalar / SetCheckedArray with its declared range,
// DataName and JobName through SetText.

// The reflectance and gloss of a sample are those of protocol 1.
class Halvo_3_VALG_11 : public Halvo_1_VALG_11 {};
class Halvo_3_VALS_11 : public Halvo_1_VALS_11 {};

// The header fields after SampleNo.
#define HALVO3_SAMPLE_HEADER_FIELDS(DIR)                                             \
    VELTO_DATE_FIELDS(DIR)                                                           \
    S DataName = DIR##Bytes("DataName", 30);                                         \
    P<uint8_t> MeasCondType = DIR<uint8_t>("MeasCondType", Sim(0, 0));               \
    P<uint8_t> MeasCondMode = DIR<uint8_t>("MeasCondMode", Sim(0, 2));               \
    P<uint8_t> MeasCondArea = DIR<uint8_t>("MeasCondArea", Sim(0, 1));               \
    A<uint8_t> Uuid = DIR##Array<uint8_t>("Uuid", 16, Sim(0, 255));                  \
    P<uint8_t> DataInfo = DIR<uint8_t>("DataInfo", Sim(0, 63));                      \
    P<uint8_t> DiagnosisInfo = DIR<uint8_t>("DiagnosisInfo", Sim(0, 63));            \
    P<uint16_t> LinkTargetNo = DIR<uint16_t>("LinkTargetNo", Sim(0, 2600));

// The job step that measured the sample.
#define HALVO3_SAMPLE_JOB_FIELDS(DIR)                                                \
    S JobName = DIR##Bytes("JobName", 20);                                           \
    P<uint16_t> StepNum = DIR<uint16_t>("StepNum", Sim(0, 19));                      \
    A<uint8_t> JobID = DIR##Array<uint8_t>("JobID", 16, Sim(0, 255));

class Halvo_3_VALS_12 : public InstrumentCommand {
public:
    Halvo_3_VALS_12() : InstrumentCommand("VALS", 12) {}
    P<uint16_t> SampleNo = Send<uint16_t>("SampleNo", Sim(1, 7500));
    HALVO3_SAMPLE_JOB_FIELDS(Send)
};

class Halvo_3_VALS_10 : public InstrumentCommand {
public:
    Halvo_3_VALS_10() : InstrumentCommand("VALS", 10) {}
    P<uint16_t> SampleNo = Send<uint16_t>("SampleNo", Sim(1, 7500));
    HALVO3_SAMPLE_HEADER_FIELDS(Send)
};

// The full header: the VALS_10 fields, the job link and the traceability.
#define HALVO3_SAMPLE_FULL_HEADER_FIELDS(DIR)                                        \
    HALVO3_SAMPLE_HEADER_FIELDS(DIR)                                                 \
    HALVO3_SAMPLE_JOB_FIELDS(DIR)                                                    \
    HALVO3_TRACEABILITY_FIELDS(DIR)

class Halvo_3_VALG_15 : public InstrumentCommand {
public:
    Halvo_3_VALG_15() : InstrumentCommand("VALG", 15) {}
    P<uint16_t> SampleNo = Send<uint16_t>("SampleNo", Sim(1, 7500));
    HALVO3_SAMPLE_FULL_HEADER_FIELDS(Recv)
};

class Halvo_3_VALS_15 : public InstrumentCommand {
public:
    Halvo_3_VALS_15() : InstrumentCommand("VALS", 15) {}
    P<uint16_t> SampleNo = Send<uint16_t>("SampleNo", Sim(1, 7500));
    HALVO3_SAMPLE_FULL_HEADER_FIELDS(Send)
};
