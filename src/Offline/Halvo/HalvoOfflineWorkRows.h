// Definers of the rows of a Halvo offline work table (HALVO1_OFFLINE_WORK,
// HALVO2_OFFLINE_WORK, ...), over the command class; a version's work unit
// binds them to its class prefix:
//     #define HALVO2_PLAIN_READ(CODE) HALVO_OFFLINE_PLAIN_READ(Halvo_2_##CODE)
#pragma once

#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"

#define HALVO_OFFLINE_WORK_OF(CLASS) void HalvoOffline(HalvoOfflineContext& c, CLASS& cmd)

// Each reply field from its key.
#define HALVO_OFFLINE_PLAIN_READ(CLASS) \
    HALVO_OFFLINE_WORK_OF(CLASS) { RespondFromOfflineMap(c.map, cmd); }
// Each sent field to its key.
#define HALVO_OFFLINE_PLAIN_WRITE(CLASS) \
    HALVO_OFFLINE_WORK_OF(CLASS) { RecordToOfflineMap(c.map, cmd); }
// The keys followed by the record field.
#define HALVO_OFFLINE_PLAIN_READ_AT(CLASS, FIELD) \
    HALVO_OFFLINE_WORK_OF(CLASS) { RespondFromOfflineMap(c.map, cmd, RecordSuffix(cmd.FIELD->value)); }
// The keys followed by the record field, which is not stored as a value.
#define HALVO_OFFLINE_PLAIN_WRITE_AT(CLASS, FIELD) \
    HALVO_OFFLINE_WORK_OF(CLASS) { RecordToOfflineMap(c.map, cmd, RecordSuffix(cmd.FIELD->value), {cmd.FIELD.get()}); }
