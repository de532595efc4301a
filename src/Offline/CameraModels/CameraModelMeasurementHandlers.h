// Offline latest-measurement responders of the camera-equipped models (the
// simulator's canned texts, varied, checked against each reply list's
// length and the class's bounds, and stored; -9992 at the first refused
// list, the lists before it kept) and their usage-counter handlers.
#pragma once

#include <cstdint>

#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/OfflineResponder.h"
#include "Sensor/InstrumentCommand.h"

namespace camera_offline {

// Spectrum bounds of the protocol-1 classes (Rilko, Quibra), the later
// protocols and the Pavor line.
inline constexpr SimRange kLatestBounds1 = Sim(-2, 300);
inline constexpr SimRange kLatestBounds2 = Sim(-10, 300);
inline constexpr SimRange kPavorBounds1 = Sim(0, 300);

// Three simulated spectra into Ref1, Ref2, Ref3, in that order.
template <class Command>
void ReadThreeSpectra(const TestMeasurement& sim, Command& c, int first, SimRange bounds) {
    nerro_offline::ReadSpectrum(sim, first, c.Ref1->values, false, bounds);
    nerro_offline::ReadSpectrum(sim, first + 2, c.Ref2->values, false, bounds);
    nerro_offline::ReadSpectrum(sim, first + 4, c.Ref3->values, false, bounds);
}

// A geometry selector other than 0 and 1 has no simulated text: its list
// cannot take the reply's length.
inline void RefuseGeometry(std::uint16_t geometry) {
    if (geometry > 1) throw VeltoSensorCommandArgumentException();
}

// Gloss (0..400) into Gloss first, then the spectra of the selected
// geometry: 0 data types 10, 12, 14; 1 types 11, 13, 15.
template <class Command>
void RespondRilkoLatest(const TestMeasurement& sim, Command& c, SimRange bounds) {
    nerro_offline::ReadGloss(sim, c.Gloss->value);
    RefuseGeometry(c.DataType->value);
    ReadThreeSpectra(sim, c, 10 + c.DataType->value, bounds);
}

// One spectrum of the selected geometry: 0 data type 1, 1 type 2.
template <class Command>
void RespondQuibraLatest(const TestMeasurement& sim, Command& c, SimRange bounds) {
    RefuseGeometry(c.DataType->value);
    nerro_offline::ReadSpectrum(sim, 1 + c.DataType->value, c.Ref1->values, false, bounds);
}

}  // namespace camera_offline

template <class Command>
void Offline_MSCG_100_Rilko1(const TestMeasurement& sim, Command& c) {
    camera_offline::RespondRilkoLatest(sim, c, camera_offline::kLatestBounds1);
}
template <class Command>
void Offline_MSCG_100_Rilko2(const TestMeasurement& sim, Command& c) {
    camera_offline::RespondRilkoLatest(sim, c, camera_offline::kLatestBounds2);
}
template <class Command>
void Offline_MSCG_100_Quibra1(const TestMeasurement& sim, Command& c) {
    camera_offline::RespondQuibraLatest(sim, c, camera_offline::kLatestBounds1);
}
template <class Command>
void Offline_MSCG_100_Quibra2(const TestMeasurement& sim, Command& c) {
    camera_offline::RespondQuibraLatest(sim, c, camera_offline::kLatestBounds2);
}
// Data types 10, 12, 14 into Ref1, Ref2, Ref3; no send field is read.
template <class Command>
void Offline_MSCG_100_Pavor1(const TestMeasurement& sim, Command& c) {
    camera_offline::ReadThreeSpectra(sim, c, 10, camera_offline::kPavorBounds1);
}
template <class Command>
void Offline_MSCG_100_Pavor2(const TestMeasurement& sim, Command& c) {
    camera_offline::ReadThreeSpectra(sim, c, 10, camera_offline::kLatestBounds2);
}

// The stored reference counts of a lamp check: every countRef 10000, the
// map not read (the Rilko and Quibra classes).
template <class Command>
void Offline_cget_9_Rilko1(Command& c) {
    Offline_cget_9_Nerro1(c);
}

// ------------------------------------------------------- usage counters
// Responders: each counter from "MTR_<n>_" + its field name when present,
// in field order; above 2147483647 -9992 and the later keys stay unread.
// Recorders: every sent counter as decimal text, keys created as needed.
template <class Command>
void RespondCounters(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c);
}
template <class Command>
void RecordCounters(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c);
}
template <class Command>
void Offline_MTRG_4_Rilko1(const OfflineMap& map, Command& c) { RespondCounters(map, c); }
template <class Command>
void Offline_MTRS_4_Rilko1(OfflineMap& map, const Command& c) { RecordCounters(map, c); }
template <class Command>
void Offline_MTRG_5_Rilko1(const OfflineMap& map, Command& c) { RespondCounters(map, c); }
template <class Command>
void Offline_MTRS_5_Rilko1(OfflineMap& map, const Command& c) { RecordCounters(map, c); }
template <class Command>
void Offline_MTRG_6_Rilko1(const OfflineMap& map, Command& c) { RespondCounters(map, c); }
template <class Command>
void Offline_MTRS_6_Rilko1(OfflineMap& map, const Command& c) { RecordCounters(map, c); }
template <class Command>
void Offline_MTRG_8_Rilko1(const OfflineMap& map, Command& c) { RespondCounters(map, c); }
template <class Command>
void Offline_MTRG_4_Quibra1(const OfflineMap& map, Command& c) { RespondCounters(map, c); }
template <class Command>
void Offline_MTRS_4_Quibra1(OfflineMap& map, const Command& c) { RecordCounters(map, c); }
template <class Command>
void Offline_MTRG_6_Quibra1(const OfflineMap& map, Command& c) { RespondCounters(map, c); }
template <class Command>
void Offline_MTRS_6_Quibra1(OfflineMap& map, const Command& c) { RecordCounters(map, c); }
template <class Command>
void Offline_MTRG_4_Pavor1(const OfflineMap& map, Command& c) { RespondCounters(map, c); }
template <class Command>
void Offline_MTRS_4_Pavor1(OfflineMap& map, const Command& c) { RecordCounters(map, c); }
template <class Command>
void Offline_MTRG_6_Pavor1(const OfflineMap& map, Command& c) { RespondCounters(map, c); }
template <class Command>
void Offline_MTRS_6_Pavor1(OfflineMap& map, const Command& c) { RecordCounters(map, c); }
// The first power-on date: "MTR_2_Year" .. "MTR_2_Second", each byte as its
// decimal number.
template <class Command>
void Offline_MTRS_2(OfflineMap& map, const Command& c) { RecordCounters(map, c); }
