// Offline handlers of the protocol-3 target headers (with traceability) and
// of their display conditions.  A header is recorded under the "STV_80_"
// keys and mirrored under the 15 "STV_2_" keys of the protocol-1 header, so
// that the protocol-1 handlers (deletion, the saved-target list) see it.
#pragma once

#include "Offline/OfflineMap.h"
#include "Sensor/Halvo/Halvo3Targets.h"

class TestMeasurement;

// The 21 header fields of target TargetNo from their keys, each within its
// field's range (DataInfo takes any byte); absent keys leave their fields.
void Offline_STVG_80_Halvo3(const TestMeasurement& sim, const OfflineMap& map, Halvo_3_STVG_80& c, int unused);
// Writes the 21 header keys and the 15 protocol-1 mirror keys; a stored
// target is refused with -9961 while the data protection is on.
void Offline_STVS_80_Halvo3(const TestMeasurement& sim, OfflineMap& map, const Halvo_3_STVS_80& c, int unused);
// The display conditions, colour values and gloss of target TargetNo.
void Offline_STVG_4_Halvo3(const OfflineMap& map, Halvo_3_STVG_4& c);
