// The tolerance senders every protocol-3 class over the Nerro protocol-3
// tolerance commands has (NerroDevice3, LodrixDevice3), one line each: the
// command and its time-out (-1: the link's default).  The 122 tables, the
// 112 pairs, the target factors (101) and the selected items (106); each
// class's sender list takes them in and prefixes its own command classes.
#pragma once

#define NERRO3_TOLERANCE_SENDERS(X) \
    X(LMTG_122, -1)                 \
    X(LMTS_122, -1)                 \
    X(STVG_122, -1)                 \
    X(STVS_122, -1)                 \
    X(LMTG_112, -1)                 \
    X(LMTS_112, -1)                 \
    X(STVG_112, -1)                 \
    X(STVS_112, -1)                 \
    X(STVG_101, -1)                 \
    X(STVS_101, -1)                 \
    X(STVG_106, -1)                 \
    X(STVS_106, -1)                 \
    X(LMTS_106, -1)                 \
    /* one line per sender, above this one */
