// The tolerance commands of the Nerro protocol-2 offline work table (bodies
// in Nerro2OfflineTolerances.cpp).
#pragma once

#define NERRO2_OFFLINE_WORK_TOLERANCES(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    OWN(LMTG_112) OWN(LMTS_112) OWN(STVG_112) OWN(STVS_112)                \
    /* one line per group of commands, above this one */
