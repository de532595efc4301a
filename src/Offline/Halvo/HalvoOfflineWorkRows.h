// Definers of the rows of a Halvo offline work table (HALVO1_OFFLINE_WORK,
// HALVO2_OFFLINE_WORK, ...), over the command class: the shared definers of
// Offline/OfflineWorkRows.h bound to the Halvo work function, and the
// expansion of a whole list over a version's class prefix (below).
#pragma once

#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/OfflineWorkRows.h"

#define HALVO_OFFLINE_WORK_OF(CLASS) OFFLINE_WORK_OF(HalvoOffline, CLASS)
#define HALVO_OFFLINE_PLAIN_READ(CLASS) OFFLINE_PLAIN_READ(HalvoOffline, CLASS)
#define HALVO_OFFLINE_PLAIN_WRITE(CLASS) OFFLINE_PLAIN_WRITE(HalvoOffline, CLASS)
#define HALVO_OFFLINE_PLAIN_READ_AT(CLASS, FIELD) OFFLINE_PLAIN_READ_AT(HalvoOffline, CLASS, FIELD)
#define HALVO_OFFLINE_PLAIN_WRITE_AT(CLASS, FIELD) OFFLINE_PLAIN_WRITE_AT(HalvoOffline, CLASS, FIELD)

// The plain rows of a whole work list, in a unit that has said what class a
// code names (its class prefix pasted to the code):
//     #define OFFLINE_WORK_CLASS(CODE) Halvo_2_##CODE
//     HALVO_OFFLINE_PLAIN_ROWS(HALVO2_OFFLINE_WORK)
// defines the reader or writer of each READ, WRITE, READ_AT and WRITE_AT row;
// the OWN rows are the unit's own work, written out below the expansion.
#define HALVO_OFFLINE_PLAIN_READ_ROW(CODE) HALVO_OFFLINE_PLAIN_READ(OFFLINE_WORK_CLASS(CODE))
#define HALVO_OFFLINE_PLAIN_WRITE_ROW(CODE) HALVO_OFFLINE_PLAIN_WRITE(OFFLINE_WORK_CLASS(CODE))
#define HALVO_OFFLINE_PLAIN_READ_AT_ROW(CODE, FIELD) HALVO_OFFLINE_PLAIN_READ_AT(OFFLINE_WORK_CLASS(CODE), FIELD)
#define HALVO_OFFLINE_PLAIN_WRITE_AT_ROW(CODE, FIELD) HALVO_OFFLINE_PLAIN_WRITE_AT(OFFLINE_WORK_CLASS(CODE), FIELD)
#define HALVO_OFFLINE_OWN_ROW(CODE)
#define HALVO_OFFLINE_PLAIN_ROWS(LIST)                                                                  \
    LIST(HALVO_OFFLINE_PLAIN_READ_ROW, HALVO_OFFLINE_PLAIN_WRITE_ROW, HALVO_OFFLINE_PLAIN_READ_AT_ROW, \
         HALVO_OFFLINE_PLAIN_WRITE_AT_ROW, HALVO_OFFLINE_OWN_ROW)
