// Nerro protocol 3: the job steps ("JOBG" reads, "JOBS" writes) whose fields
// differ from protocol 1 only in their bounds: the operation step (2; UV
// settings 0..3, DispCondTargetNo 0..1100 with 0 for none), the result step
// (3; item codes -42..31) and the step's button flags (5), and the job file
// identifier (9, exactly 16 bytes).  Jobs are numbered 0..4, steps 0..19.
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range, the texts through SetText.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/JobStepLayout.h"
#include "Sensor/Nerro/Nerro3Targets.h"

#define NERRO3_JOB_OPERATION_FIELDS(DIR) \
    VELTO_JOB_OPERATION_FIELDS(DIR, kNerro3UvSettingMax, Sim(0, kNerro3TargetCount))
#define NERRO3_JOB_RESULT_FIELDS(DIR) VELTO_JOB_RESULT_FIELDS(DIR, -42, 31)

class Nerro_3_JOBG_2 : public InstrumentCommand {
public:
    Nerro_3_JOBG_2() : InstrumentCommand("JOBG", 2) {}
    NERRO3_JOB_OPERATION_FIELDS(Recv)
};

class Nerro_3_JOBS_2 : public InstrumentCommand {
public:
    Nerro_3_JOBS_2() : InstrumentCommand("JOBS", 2) {}
    NERRO3_JOB_OPERATION_FIELDS(Send)
};

class Nerro_3_JOBG_3 : public InstrumentCommand {
public:
    Nerro_3_JOBG_3() : InstrumentCommand("JOBG", 3) {}
    NERRO3_JOB_RESULT_FIELDS(Recv)
};

class Nerro_3_JOBS_3 : public InstrumentCommand {
public:
    Nerro_3_JOBS_3() : InstrumentCommand("JOBS", 3) {}
    NERRO3_JOB_RESULT_FIELDS(Send)
};

class Nerro_3_JOBG_5 : public InstrumentCommand {
public:
    Nerro_3_JOBG_5() : InstrumentCommand("JOBG", 5) {}
    VELTO_JOB_STEP_ENABLE_FIELDS(Recv)
};

class Nerro_3_JOBS_5 : public InstrumentCommand {
public:
    Nerro_3_JOBS_5() : InstrumentCommand("JOBS", 5) {}
    VELTO_JOB_STEP_ENABLE_FIELDS(Send)
};

class Nerro_3_JOBG_9 : public InstrumentCommand {
public:
    Nerro_3_JOBG_9() : InstrumentCommand("JOBG", 9) {}
    VELTO_JOB_NO
    VELTO_JOB_FILE_ID_FIELD(Recv)
};

class Nerro_3_JOBS_9 : public InstrumentCommand {
public:
    Nerro_3_JOBS_9() : InstrumentCommand("JOBS", 9) {}
    VELTO_JOB_NO
    VELTO_JOB_FILE_ID_FIELD(Send)
};
