// The offline work of every Dorvo_3_ command the DorvoDevice3 senders pass
// on.  Their layouts are the Halvo protocol-4 ones, so the work table is the
// Halvo protocol-4 list (HALVO4_OFFLINE_WORK) over the Dorvo_3_ classes;
// the version-3 default map is BuildOfflineMap_DorvoDevice3
// (DorvoOfflineHandlers.h).
#pragma once

#include "Offline/Dorvo/DorvoOfflineHandlers.h"
#include "Offline/Halvo/Halvo3OfflineHandlers.h"
#include "Sensor/Dorvo/DorvoCommands.h"

#define DORVO3_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Dorvo_3_##CODE& command);
HALVO4_OFFLINE_WORK(DORVO3_OFFLINE_DECLARE, DORVO3_OFFLINE_DECLARE, DORVO3_OFFLINE_DECLARE, DORVO3_OFFLINE_DECLARE,
                    DORVO3_OFFLINE_DECLARE)
#undef DORVO3_OFFLINE_DECLARE
