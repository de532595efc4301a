// The offline work of every Lodrix_4_ command the LodrixDevice4 senders pass
// on.  Their layouts are the Halvo protocol-4 ones, so the work table is the
// Halvo protocol-4 list (HALVO4_OFFLINE_WORK) over the Lodrix_4_ classes;
// the version-4 default map is BuildOfflineMap_LodrixDevice4
// (LodrixOfflineHandlers.h).
#pragma once

#include "Offline/Halvo/Halvo3OfflineHandlers.h"
#include "Offline/Lodrix/Lodrix3OfflineWork.h"
#include "Sensor/Lodrix/Lodrix4Commands.h"

#define LODRIX4_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Lodrix_4_##CODE& command);
HALVO4_OFFLINE_WORK(LODRIX4_OFFLINE_DECLARE, LODRIX4_OFFLINE_DECLARE, LODRIX4_OFFLINE_DECLARE, LODRIX4_OFFLINE_DECLARE,
                    LODRIX4_OFFLINE_DECLARE)
#undef LODRIX4_OFFLINE_DECLARE
