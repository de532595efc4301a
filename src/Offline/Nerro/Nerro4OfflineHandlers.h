// The Nerro protocol-4 offline unit: the version-4 default map and the
// offline work of every Nerro_4_ command the NerroDevice4 senders pass on.
// Their layouts are the Halvo protocol-4 ones, so the work table is the
// Halvo protocol-4 list (HALVO4_OFFLINE_WORK) over the Nerro_4_ classes.
#pragma once

#include "Offline/Halvo/Halvo3OfflineHandlers.h"
#include "Offline/Nerro/Nerro3OfflineHandlers.h"
#include "Sensor/Nerro/Nerro4Commands.h"

// The default state of a simulated Nerro of protocol version 4: the
// version-3 map with firmware minor version "30" and ID-map version "4"
// (no wireless or Bluetooth key: those reads keep their zero reply until a
// write stores one).
void BuildOfflineMap_NerroDevice4(TestMeasurement& sim, OfflineMap& map);

#define NERRO4_OFFLINE_DECLARE(CODE, ...) void HalvoOffline(HalvoOfflineContext& context, Nerro_4_##CODE& command);
HALVO4_OFFLINE_WORK(NERRO4_OFFLINE_DECLARE, NERRO4_OFFLINE_DECLARE, NERRO4_OFFLINE_DECLARE, NERRO4_OFFLINE_DECLARE,
                    NERRO4_OFFLINE_DECLARE)
#undef NERRO4_OFFLINE_DECLARE
