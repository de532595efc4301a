// The Nerro protocol-5 offline unit: the version-5 default map, the two
// protocol-5 responders (a job's result step and a target's colour data,
// read within the Nerro_5_ classes' bounds: illuminants 0..22 and 0..23),
// and the offline work of every Nerro_5_ command the NerroDevice5 senders
// pass on.
#pragma once

#include "Offline/Nerro/Nerro4OfflineHandlers.h"
#include "Sensor/Nerro/Nerro5Commands.h"

// The default state of a simulated Nerro of protocol version 5 and later:
// the version-3 map with firmware minor version "40" and ID-map version "5".
void BuildOfflineMap_NerroDevice5(TestMeasurement& sim, OfflineMap& map);

// Job J, step S's result step from the "JOB_3_" keys ending in J-S.
template <class Command> void Offline_JOBG_3_Nerro5(const OfflineMap& map, Command& c) {
    Offline_JOBG_3_Nerro1(map, c);
}
// Target T's colour data of data type D from the "STV_4_" keys ending in T-D.
template <class Command> void Offline_STVG_4_Nerro5(const OfflineMap& map, Command& c) {
    Offline_STVG_4_Nerro1(map, c);
}

// One line per command, as NERRO3_OFFLINE_WORK.
#define NERRO5_OFFLINE_WORK(READ, WRITE, READ_AT, WRITE_AT, OWN)            \
    OWN(JOBG_3) OWN(JOBS_3) OWN(JOBG_5) OWN(JOBS_5) OWN(OCNG_4)             \
    OWN(STVG_4) OWN(STVS_4)                                                 \
    /* one line per group of commands, above this one */

#define NERRO5_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Nerro_5_##CODE& command);
NERRO5_OFFLINE_WORK(NERRO5_OFFLINE_DECLARE, NERRO5_OFFLINE_DECLARE, NERRO5_OFFLINE_DECLARE, NERRO5_OFFLINE_DECLARE,
                    NERRO5_OFFLINE_DECLARE)
#undef NERRO5_OFFLINE_DECLARE
