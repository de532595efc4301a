// The job-step commands of the Nerro protocol-3 offline work table: the
// protocol-3 responders of the operation and result steps (generic readers
// over the class's field declarations: UV codes 0..3, targets 0..1100,
// item codes -42..31), and the step recorders and flag handlers the
// families share (bodies in Nerro3OfflineJobs.cpp), and the equation
// under "OCN_6_DispCondEquation" (read within 0..6) and the function
// counters under "MTR_7_FuncTimes" + the function number.
#pragma once

#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/Nerro/NerroOfflineJobs.h"

// Job J, step S's operation step from the "JOB_2_" keys ending in J-S; a
// step never written reads as zeros.
template <class Command> void Offline_JOBG_2_Nerro3(const OfflineMap& map, Command& c) {
    Offline_JOBG_2_Nerro1(map, c);
}
// Its result step from the "JOB_3_" keys.
template <class Command> void Offline_JOBG_3_Nerro3(const OfflineMap& map, Command& c) {
    Offline_JOBG_3_Nerro1(map, c);
}

#define NERRO3_OFFLINE_WORK_JOBS(READ, WRITE, READ_AT, WRITE_AT, OWN)        \
    OWN(JOBG_2) OWN(JOBS_2) OWN(JOBG_3) OWN(JOBS_3) OWN(JOBG_5) OWN(JOBS_5) \
    READ(OCNG_6) WRITE(OCNS_6) OWN(MTRG_7) WRITE_AT(MTRS_7, FuncNum)        \
    READ(OCNG_14) WRITE(OCNS_14) READ(OCNG_15) WRITE(OCNS_15)               \
    OWN(UIXG_1) OWN(UIXS_1)                                                 \
    /* one line per group of commands, above this one */
