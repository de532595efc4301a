// Nerro protocol 1: stored jobs ("JOBG" reads, "JOBS" writes): header (0),
// step type (1, read only), operation step (2), result step (3), image row
// (4), step enable flags (5) and clearing a job (6, write only).  A read and
// a write class of one variant carry the same fields in the same order; the
// identifying fields (JobNum, StepNum, ImageNum, row) are always sent.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/JobStepLayout.h"

// Ranges (SetCheckedScalar with the declared range; texts through SetText):
// JobNum 0..4, StepNum 0..19, StepEntryNum 1..20, flags 0..1, StepType
// 0..1, ImageNum 0..10 in a step and 0..9 for an image, row 0..127, mode
// 0..2, geometry 0..2, UV and area 0..1, averaging 1..10 / 1..30,
// DispCondTargetNo 1..1000, observers 0..1, illuminants 0..13 / 0..14,
// item codes -32..29.

#define NERRO1_JOB_HEADER_FIELDS(DIR)                                        \
    S JobName = DIR##Bytes("JobName", 20);                                   \
    P<uint16_t> StepEntryNum = DIR<uint16_t>("StepEntryNum", Sim(1, 20));    \
    P<uint8_t> enable_loop = DIR<uint8_t>("enable_loop", Sim(0, 1));

// One image row: JobNum, ImageNum and row are sent; the name and the 240
// 16-bit pixels follow.  The trace prints the name as "IamgeName"; its
// offline key keeps "ImageName".
#define NERRO1_JOB_IMAGE_ROW_FIELDS(DIR)                                     \
    VELTO_JOB_NO                                                             \
    P<uint16_t> ImageNum = Send<uint16_t>("ImageNum", Sim(0, 9));            \
    P<uint16_t> row = Send<uint16_t>("row", Sim(0, 127));                    \
    S ImageName = DIR##Bytes("ImageName", 20, {}, TraceLabel("IamgeName"));   \
    A<uint16_t> Color = DIR##Array<uint16_t>("Color", 240);

class Nerro_1_JOBG_0 : public InstrumentCommand {
public:
    Nerro_1_JOBG_0() : InstrumentCommand("JOBG", 0) {}
    VELTO_JOB_NO
    NERRO1_JOB_HEADER_FIELDS(Recv)
};

class Nerro_1_JOBS_0 : public InstrumentCommand {
public:
    Nerro_1_JOBS_0() : InstrumentCommand("JOBS", 0) {}
    VELTO_JOB_NO
    NERRO1_JOB_HEADER_FIELDS(Send)
};

class Nerro_1_JOBG_1 : public InstrumentCommand {
public:
    Nerro_1_JOBG_1() : InstrumentCommand("JOBG", 1) {}
    VELTO_JOB_STEP_KEY
    P<uint16_t> StepType = Recv<uint16_t>("StepType", Sim(0, 1));
};

class Nerro_1_JOBG_2 : public InstrumentCommand {
public:
    Nerro_1_JOBG_2() : InstrumentCommand("JOBG", 2) {}
    VELTO_JOB_OPERATION_FIELDS(Recv, 1, Sim(1, 1000))
};

class Nerro_1_JOBS_2 : public InstrumentCommand {
public:
    Nerro_1_JOBS_2() : InstrumentCommand("JOBS", 2) {}
    VELTO_JOB_OPERATION_FIELDS(Send, 1, Sim(1, 1000))
};

class Nerro_1_JOBG_3 : public InstrumentCommand {
public:
    Nerro_1_JOBG_3() : InstrumentCommand("JOBG", 3) {}
    VELTO_JOB_RESULT_FIELDS(Recv, -32, 29)
};

class Nerro_1_JOBS_3 : public InstrumentCommand {
public:
    Nerro_1_JOBS_3() : InstrumentCommand("JOBS", 3) {}
    VELTO_JOB_RESULT_FIELDS(Send, -32, 29)
};

class Nerro_1_JOBG_4 : public InstrumentCommand {
public:
    Nerro_1_JOBG_4() : InstrumentCommand("JOBG", 4) {}
    NERRO1_JOB_IMAGE_ROW_FIELDS(Recv)
};

class Nerro_1_JOBS_4 : public InstrumentCommand {
public:
    Nerro_1_JOBS_4() : InstrumentCommand("JOBS", 4) {}
    NERRO1_JOB_IMAGE_ROW_FIELDS(Send)
};

class Nerro_1_JOBG_5 : public InstrumentCommand {
public:
    Nerro_1_JOBG_5() : InstrumentCommand("JOBG", 5) {}
    VELTO_JOB_STEP_ENABLE_FIELDS(Recv)
};

class Nerro_1_JOBS_5 : public InstrumentCommand {
public:
    Nerro_1_JOBS_5() : InstrumentCommand("JOBS", 5) {}
    VELTO_JOB_STEP_ENABLE_FIELDS(Send)
};

class Nerro_1_JOBS_6 : public InstrumentCommand {
public:
    Nerro_1_JOBS_6() : InstrumentCommand("JOBS", 6) {}
    VELTO_JOB_NO
};
