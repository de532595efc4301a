// The UV-adjustment and user-illuminant commands of the Lodrix protocol-2
// offline work table (bodies in Lodrix2OfflineUvAdjust.cpp; the name is a
// plain write under "OCN_13_Name").
#pragma once

#define LODRIX2_OFFLINE_WORK_UV_ADJUST(READ, WRITE, READ_AT, WRITE_AT, OWN) \
    OWN(FLOG_0) OWN(FLOS_0) OWN(FLOG_1) OWN(FLOS_1) OWN(FLOG_2)           \
    OWN(FLOS_2) OWN(FLOS_3) OWN(FLOS_4)                                   \
    WRITE(OCNS_13)                                                        \
    /* one line per group of commands, above this one */
