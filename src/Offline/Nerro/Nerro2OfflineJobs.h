// The job-step commands of the Nerro protocol-2 offline work table: the
// protocol-2 responders of the operation and result steps, and the step
// recorders and flag handlers the families share (bodies in
// Nerro2OfflineJobs.cpp).
#pragma once

#include "Offline/Nerro/NerroOfflineJobs.h"

// Job J, step S's operation step from the "JOB_2_" keys ending in J-S, each
// field within its protocol-2 range (UV codes 0..2, targets 1..1000); a
// step never written reads as zeros.
template <class Command> void Offline_JOBG_2_Nerro2(const OfflineMap& map, Command& c) {
    Offline_JOBG_2_Nerro1(map, c);
}
// Its result step from the "JOB_3_" keys, item codes -34..31.
template <class Command> void Offline_JOBG_3_Nerro2(const OfflineMap& map, Command& c) {
    Offline_JOBG_3_Nerro1(map, c);
}

#define NERRO2_OFFLINE_WORK_JOBS(READ, WRITE, READ_AT, WRITE_AT, OWN)        \
    OWN(JOBG_2) OWN(JOBS_2) OWN(JOBG_3) OWN(JOBS_3) OWN(JOBG_5) OWN(JOBS_5) \
    /* one line per group of commands, above this one */
