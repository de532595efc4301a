// Definers of the rows of a Halvo offline work table (HALVO1_OFFLINE_WORK,
// HALVO2_OFFLINE_WORK, ...), over the command class: the shared definers of
// Offline/OfflineWorkRows.h bound to the Halvo work function; a version's
// work unit binds them to its class prefix:
//     #define HALVO2_PLAIN_READ(CODE) HALVO_OFFLINE_PLAIN_READ(Halvo_2_##CODE)
#pragma once

#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/OfflineWorkRows.h"

#define HALVO_OFFLINE_WORK_OF(CLASS) OFFLINE_WORK_OF(HalvoOffline, CLASS)
#define HALVO_OFFLINE_PLAIN_READ(CLASS) OFFLINE_PLAIN_READ(HalvoOffline, CLASS)
#define HALVO_OFFLINE_PLAIN_WRITE(CLASS) OFFLINE_PLAIN_WRITE(HalvoOffline, CLASS)
#define HALVO_OFFLINE_PLAIN_READ_AT(CLASS, FIELD) OFFLINE_PLAIN_READ_AT(HalvoOffline, CLASS, FIELD)
#define HALVO_OFFLINE_PLAIN_WRITE_AT(CLASS, FIELD) OFFLINE_PLAIN_WRITE_AT(HalvoOffline, CLASS, FIELD)
