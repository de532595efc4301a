// Nerro protocol 2: the job steps ("JOBG" reads, "JOBS" writes) whose fields
// are those of protocol 1 with the protocol-2 bounds: the operation step (2;
// UV codes 0..2, DispCondTargetNo 1..1000), the result step (3; item codes
// -34..31) and the step's button flags (5).  Jobs are numbered 0..4, steps
// 0..19.
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range, the texts through SetText.
#pragma once

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/JobStepLayout.h"
#include "Sensor/Nerro/Nerro2Conditions.h"
#include "Sensor/Nerro/Nerro2CustomIndex.h"
#include "Sensor/Nerro/Nerro2Targets.h"

#define NERRO2_JOB_OPERATION_FIELDS(DIR) \
    VELTO_JOB_OPERATION_FIELDS(DIR, kNerro2UvSettingMax, Sim(1, kNerro2TargetCount))
#define NERRO2_JOB_RESULT_FIELDS(DIR) VELTO_JOB_RESULT_FIELDS(DIR, kNerro2CustomCodeMin, kNerro2CustomCodeMax)

class Nerro_2_JOBG_2 : public InstrumentCommand {
public:
    Nerro_2_JOBG_2() : InstrumentCommand("JOBG", 2) {}
    NERRO2_JOB_OPERATION_FIELDS(Recv)
};

class Nerro_2_JOBS_2 : public InstrumentCommand {
public:
    Nerro_2_JOBS_2() : InstrumentCommand("JOBS", 2) {}
    NERRO2_JOB_OPERATION_FIELDS(Send)
};

class Nerro_2_JOBG_3 : public InstrumentCommand {
public:
    Nerro_2_JOBG_3() : InstrumentCommand("JOBG", 3) {}
    NERRO2_JOB_RESULT_FIELDS(Recv)
};

class Nerro_2_JOBS_3 : public InstrumentCommand {
public:
    Nerro_2_JOBS_3() : InstrumentCommand("JOBS", 3) {}
    NERRO2_JOB_RESULT_FIELDS(Send)
};

class Nerro_2_JOBG_5 : public InstrumentCommand {
public:
    Nerro_2_JOBG_5() : InstrumentCommand("JOBG", 5) {}
    VELTO_JOB_STEP_ENABLE_FIELDS(Recv)
};

class Nerro_2_JOBS_5 : public InstrumentCommand {
public:
    Nerro_2_JOBS_5() : InstrumentCommand("JOBS", 5) {}
    VELTO_JOB_STEP_ENABLE_FIELDS(Send)
};
