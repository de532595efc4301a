// The UV-adjustment commands of the Nerro protocol-2 offline work table
// (bodies in Nerro2OfflineUvAdjust.cpp).
#pragma once

#define NERRO2_OFFLINE_WORK_UV_ADJUST(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    OWN(FLOG_0) OWN(FLOS_0) OWN(FLOG_1) OWN(FLOS_1) OWN(FLOG_2)          \
    OWN(FLOS_2) OWN(FLOS_3) OWN(FLOS_4)                                  \
    /* one line per group of commands, above this one */
