// The Jekra protocol-3 offline work of the tolerance-table, factor,
// selection and index-number commands: one line per group in
// JEKRA3_OFFLINE_WORK_TOLERANCES (the forms of JEKRA3_OFFLINE_WORK), the
// named handlers' bodies in Jekra3OfflineTolerances.cpp.
#pragma once

#define JEKRA3_OFFLINE_WORK_TOLERANCES(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    /* tolerance tables */                                                  \
    OWN(LMTG_122) OWN(LMTS_122) OWN(STVG_122) OWN(STVS_122)                 \
    /* factors of a target */                                               \
    OWN(STVG_101) OWN(STVS_101)                                             \
    /* selected items: target, defaults */                                  \
    OWN(STVG_106) OWN(STVS_106) OWN(LMTS_106)                               \
    /* one line per group, above this one */
