// Halvo protocol 3: the five stored jobs ("JOBG" reads, "JOBS" writes): a
// job's header, a step's type, operation and result steps, one line of a job
// image, a step's button flags, clearing a job and the job file identifier.
// Jobs are numbered 0 to 4, steps 0 to 19, images 0 to 9 (lines 0 to 127 of
// 240 pixels each).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/JobStepLayout.h"

// Setters: SetParam0_0To4 (JobNum of every class); every other field through
// SetCheckedScalar / SetCheckedArray with its declared range (JobFileID and
// Color take exactly 16 and 240 values), the texts through SetText.  The
// button flags of JOBS_5 are stored directly (the job operations pass 0 or
// 1 only).

#define HALVO3_JOB_NUMBER_FIELD P<uint16_t> JobNum = Send<uint16_t>("JobNum", Sim(0, 4));
#define HALVO3_JOB_STEP_FIELDS                                                        \
    HALVO3_JOB_NUMBER_FIELD                                                           \
    P<uint16_t> StepNum = Send<uint16_t>("StepNum", Sim(0, 19));

#define HALVO3_JOB_HEADER_FIELDS(DIR)                                                 \
    S JobName = DIR##Bytes("JobName", 20);                                            \
    P<uint16_t> StepEntryNum = DIR<uint16_t>("StepEntryNum", Sim(1, 20));             \
    P<uint8_t> enable_loop = DIR<uint8_t>("enable_loop", Sim(0, 1));

class Halvo_3_JOBG_0 : public InstrumentCommand {
public:
    Halvo_3_JOBG_0() : InstrumentCommand("JOBG", 0) {}
    HALVO3_JOB_NUMBER_FIELD
    HALVO3_JOB_HEADER_FIELDS(Recv)
};

class Halvo_3_JOBS_0 : public InstrumentCommand {
public:
    Halvo_3_JOBS_0() : InstrumentCommand("JOBS", 0) {}
    HALVO3_JOB_NUMBER_FIELD
    HALVO3_JOB_HEADER_FIELDS(Send)
};

// StepType 0: an operation step, 1: a result step.
class Halvo_3_JOBG_1 : public InstrumentCommand {
public:
    Halvo_3_JOBG_1() : InstrumentCommand("JOBG", 1) {}
    HALVO3_JOB_STEP_FIELDS
    P<uint16_t> StepType = Recv<uint16_t>("StepType", Sim(0, 1));
};

// An operation step: a measurement with its conditions, a comment, a data
// name, an image (10: none) and a target (0: none).
#define HALVO3_JOB_OPERATION_STEP_FIELDS(DIR)                                         \
    S Comment = DIR##Bytes("Comment", 100);                                           \
    P<uint16_t> ImageNum = DIR<uint16_t>("ImageNum", Sim(0, 10));                     \
    P<uint16_t> MeasCondMode = DIR<uint16_t>("MeasCondMode", Sim(0, 2));              \
    P<uint8_t> MeasCondArea = DIR<uint8_t>("MeasCondArea", Sim(0, 1));                \
    P<uint16_t> MeasCondAutoAve = DIR<uint16_t>("MeasCondAutoAve", Sim(1, 10));       \
    P<uint16_t> MeasCondManuAve = DIR<uint16_t>("MeasCondManuAve", Sim(1, 30));       \
    S DataName = DIR##Bytes("DataName", 30);                                          \
    P<uint16_t> DispCondTargetNo = DIR<uint16_t>("DispCondTargetNo", Sim(0, 2600));

class Halvo_3_JOBG_2 : public InstrumentCommand {
public:
    Halvo_3_JOBG_2() : InstrumentCommand("JOBG", 2) {}
    HALVO3_JOB_STEP_FIELDS
    HALVO3_JOB_OPERATION_STEP_FIELDS(Recv)
};

class Halvo_3_JOBS_2 : public InstrumentCommand {
public:
    Halvo_3_JOBS_2() : InstrumentCommand("JOBS", 2) {}
    HALVO3_JOB_STEP_FIELDS
    HALVO3_JOB_OPERATION_STEP_FIELDS(Send)
};

// A result step: its display conditions and its seven result items.
#define HALVO3_JOB_RESULT_STEP_FIELDS(DIR)                                            \
    P<uint16_t> DispCondObs1 = DIR<uint16_t>("DispCondObs1", Sim(0, 1));              \
    P<uint16_t> DispCondObs2 = DIR<uint16_t>("DispCondObs2", Sim(0, 1));              \
    P<uint16_t> DispCondIll1 = DIR<uint16_t>("DispCondIll1", Sim(0, 13));             \
    P<uint16_t> DispCondIll2 = DIR<uint16_t>("DispCondIll2", Sim(0, 14));             \
    P<int16_t> Custom1 = DIR<int16_t>("Custom1", Sim(-27, 29));                       \
    P<int16_t> Custom2 = DIR<int16_t>("Custom2", Sim(-27, 29));                       \
    P<int16_t> Custom3 = DIR<int16_t>("Custom3", Sim(-27, 29));                       \
    P<int16_t> Custom4 = DIR<int16_t>("Custom4", Sim(-27, 29));                       \
    P<int16_t> Custom5 = DIR<int16_t>("Custom5", Sim(-27, 29));                       \
    P<int16_t> Custom6 = DIR<int16_t>("Custom6", Sim(-27, 29));                       \
    P<int16_t> Custom7 = DIR<int16_t>("Custom7", Sim(-27, 29));

class Halvo_3_JOBG_3 : public InstrumentCommand {
public:
    Halvo_3_JOBG_3() : InstrumentCommand("JOBG", 3) {}
    HALVO3_JOB_STEP_FIELDS
    HALVO3_JOB_RESULT_STEP_FIELDS(Recv)
};

class Halvo_3_JOBS_3 : public InstrumentCommand {
public:
    Halvo_3_JOBS_3() : InstrumentCommand("JOBS", 3) {}
    HALVO3_JOB_STEP_FIELDS
    HALVO3_JOB_RESULT_STEP_FIELDS(Send)
};

// One line of a job image: 240 pixels of 16 bits.
#define HALVO3_JOB_IMAGE_LINE_FIELDS(DIR)                                             \
    S ImageName = DIR##Bytes("ImageName", 20);                                        \
    A<uint16_t> Color = DIR##Array<uint16_t>("Color", 240, Sim(0, 65535));

#define HALVO3_JOB_IMAGE_LINE_NUMBERS                                                 \
    HALVO3_JOB_NUMBER_FIELD                                                           \
    P<uint16_t> ImageNum = Send<uint16_t>("ImageNum", Sim(0, 9));                     \
    P<uint16_t> LineNum = Send<uint16_t>("LineNum", Sim(0, 127));

class Halvo_3_JOBG_4 : public InstrumentCommand {
public:
    Halvo_3_JOBG_4() : InstrumentCommand("JOBG", 4) {}
    HALVO3_JOB_IMAGE_LINE_NUMBERS
    HALVO3_JOB_IMAGE_LINE_FIELDS(Recv)
};

class Halvo_3_JOBS_4 : public InstrumentCommand {
public:
    Halvo_3_JOBS_4() : InstrumentCommand("JOBS", 4) {}
    HALVO3_JOB_IMAGE_LINE_NUMBERS
    HALVO3_JOB_IMAGE_LINE_FIELDS(Send)
};

// The four buttons of a step: measure, previous, next, end.
#define HALVO3_JOB_BUTTON_FIELDS(DIR)                                                 \
    P<uint8_t> enable_mes = DIR<uint8_t>("enable_mes", Sim(0, 1));                    \
    P<uint8_t> enable_prev = DIR<uint8_t>("enable_prev", Sim(0, 1));                  \
    P<uint8_t> enable_next = DIR<uint8_t>("enable_next", Sim(0, 1));                  \
    P<uint8_t> enable_end = DIR<uint8_t>("enable_end", Sim(0, 1));

class Halvo_3_JOBG_5 : public InstrumentCommand {
public:
    Halvo_3_JOBG_5() : InstrumentCommand("JOBG", 5) {}
    HALVO3_JOB_STEP_FIELDS
    HALVO3_JOB_BUTTON_FIELDS(Recv)
};

class Halvo_3_JOBS_5 : public InstrumentCommand {
public:
    Halvo_3_JOBS_5() : InstrumentCommand("JOBS", 5) {}
    HALVO3_JOB_STEP_FIELDS
    HALVO3_JOB_BUTTON_FIELDS(Send)
};

// Clears a job.
class Halvo_3_JOBS_6 : public InstrumentCommand {
public:
    Halvo_3_JOBS_6() : InstrumentCommand("JOBS", 6) {}
    HALVO3_JOB_NUMBER_FIELD
};

class Halvo_3_JOBG_9 : public InstrumentCommand {
public:
    Halvo_3_JOBG_9() : InstrumentCommand("JOBG", 9) {}
    HALVO3_JOB_NUMBER_FIELD
    VELTO_JOB_FILE_ID_FIELD(Recv)
};

class Halvo_3_JOBS_9 : public InstrumentCommand {
public:
    Halvo_3_JOBS_9() : InstrumentCommand("JOBS", 9) {}
    HALVO3_JOB_NUMBER_FIELD
    VELTO_JOB_FILE_ID_FIELD(Send)
};
