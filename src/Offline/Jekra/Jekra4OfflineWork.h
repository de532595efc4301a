// The offline work of every Jekra_4_ command the JekraDevice4 senders pass
// on.  Their layouts are the Halvo protocol-4 ones, so the work table is the
// Halvo protocol-4 list (HALVO4_OFFLINE_WORK) over the Jekra_4_ classes;
// the version-4 default map is BuildOfflineMap_JekraDevice4
// (JekraOfflineDefaults.h).
#pragma once

#include "Offline/Halvo/Halvo3OfflineHandlers.h"
#include "Offline/Jekra/Jekra3OfflineWork.h"
#include "Sensor/Jekra/JekraCommands.h"

#define JEKRA4_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Jekra_4_##CODE& command);
HALVO4_OFFLINE_WORK(JEKRA4_OFFLINE_DECLARE, JEKRA4_OFFLINE_DECLARE, JEKRA4_OFFLINE_DECLARE, JEKRA4_OFFLINE_DECLARE,
                    JEKRA4_OFFLINE_DECLARE)
#undef JEKRA4_OFFLINE_DECLARE
