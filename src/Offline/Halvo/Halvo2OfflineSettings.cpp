// The Halvo protocol-2 handlers of the group names, the custom index, the
// diagnosis record and the target-identity commands, and the offline work
// of their rows in HALVO2_OFFLINE_WORK.  The error-log commands keep no keys:
// offline they only take a pending error (the send path) and do nothing.
#include "Offline/Halvo/Halvo2OfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineTargetRecords.h"

void Offline_CDPG_0_Halvo2(const OfflineMap& map, Halvo_2_CDPG_0& c) { RespondFromOfflineMap(map, c); }

void Offline_DATG_8(const OfflineMap& map, Halvo_2_DATG_8& c) {
    RespondFromOfflineMapAt(map, c, *c.GroupList);
}

void Offline_DATS_8(OfflineMap& map, const Halvo_2_DATS_8& c) {
    RecordToOfflineMapAt(map, c, *c.GroupList);
}

void Offline_MTRG_10_Halvo2(const OfflineMap& map, Halvo_2_MTRG_10& c) { RespondFromOfflineMap(map, c); }

void Offline_STVG_105(const OfflineMap& map, Halvo_2_STVG_105& c) { RespondWithFilteredTargets(map, c); }

// ------------------------------------------------------- the senders' work
#define HALVO2_SETTINGS_WORK(CODE) HALVO_OFFLINE_WORK_OF(Halvo_2_##CODE)

HALVO2_SETTINGS_WORK(DATS_8) { Offline_DATS_8(c.map, cmd); }
HALVO2_SETTINGS_WORK(DATG_8) { Offline_DATG_8(c.map, cmd); }
HALVO2_SETTINGS_WORK(CDPS_0) { Offline_CDPS_0(c.map, cmd); }
HALVO2_SETTINGS_WORK(CDPG_0) { Offline_CDPG_0_Halvo2(c.map, cmd); }
void HalvoOffline(HalvoOfflineContext&, Halvo_2_serr_0&) {}
void HalvoOffline(HalvoOfflineContext&, Halvo_2_gerr_2&) {}
void HalvoOffline(HalvoOfflineContext&, Halvo_2_gerr_3&) {}
HALVO2_SETTINGS_WORK(MTRG_10) { Offline_MTRG_10_Halvo2(c.map, cmd); }
HALVO2_SETTINGS_WORK(STVG_105) { Offline_STVG_105(c.map, cmd); }
HALVO2_SETTINGS_WORK(STVS_104) { Offline_STVS_104(c.map, cmd); }
