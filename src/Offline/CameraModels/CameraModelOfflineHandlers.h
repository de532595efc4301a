// Offline handlers of the camera-equipped models (Rilko, Quibra, Pavor,
// Ulvex, Vardix): the camera positions, the white- and user-calibration
// data, the calibration traceability records and the calibration dates.
// Each is written over the field layout, so every family's class of the
// same fields calls it as it stands; the handlers of one behaviour differ
// only in the class's declared ranges, which the generic responder and
// recorder apply (Offline/OfflineResponder.h):
//   - responders fill each reply field whose key is present, in field
//     order; a value outside the field's range, text that is no number of
//     the field, or a list of another length throws -9992 at that field
//     (lists are tested whole before they are copied) and the later keys
//     stay unread; an absent key leaves the field as constructed;
//   - recorders write every sent field but those that only form the key,
//     creating or replacing it, and test nothing.
#pragma once

#include <string>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineTraceability.h"
#include "Offline/TestMeasurement.h"

// ------------------------------------------------------- camera positions
// The finder centre: "CAI_5_CameraPosX", then "CAI_5_CameraPosY", signed
// bytes within the class's range (-50..50 Rilko, -15..15 Pavor).
template <class Command>
void Offline_CAIG_5_Rilko1(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c);
}
template <class Command>
void Offline_CAIG_5_Pavor1(const OfflineMap& map, Command& c) {
    Offline_CAIG_5_Rilko1(map, c);
}
// The mask-marking start points ("CAI_6_") and the image-correction corners
// ("CAI_7_"): an X and a Y list of four values, each 0..500.
template <class Command>
void Offline_CAIG_6(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c);
}
template <class Command>
void Offline_CAIS_6(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c);
}
template <class Command>
void Offline_CAIG_7(const OfflineMap& map, Command& c) {
    Offline_CAIG_6(map, c);
}
template <class Command>
void Offline_CAIS_7(OfflineMap& map, const Command& c) {
    Offline_CAIS_6(map, c);
}

// ------------------------------------------------------- calibration data
// One set of 39 values (each 50..150, six decimals in the map) under
// "CDT_1_WhiteCalData" / "UDT_3_UserCalData" followed by the three request
// indices as ThreeNumberSuffix forms them (type, area, "-", data type,
// "-"); storing a set marks the white (user) calibration of the current
// area as not done.  The _Rilko1 and _Quibra1 forms are one body.
template <class Command>
std::string CalibrationDataSuffix(const Command& c) {
    return ThreeNumberSuffix(c.MeasCondType->value, c.MeasCondArea->value, c.DataType->value);
}
template <class Command>
void RespondCalibrationData(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, CalibrationDataSuffix(c));
}
template <class Command>
void RecordCalibrationData(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c, CalibrationDataSuffix(c), {c.MeasCondType.get(), c.MeasCondArea.get(), c.DataType.get()});
}
template <class Command>
void Offline_CDTG_1_Rilko1(const OfflineMap& map, Command& c) {
    RespondCalibrationData(map, c);
}
template <class Command>
void Offline_CDTG_1_Quibra1(const OfflineMap& map, Command& c) {
    RespondCalibrationData(map, c);
}
template <class Command>
void Offline_UDTG_3_Rilko1(const OfflineMap& map, Command& c) {
    RespondCalibrationData(map, c);
}
template <class Command>
void Offline_UDTG_3_Quibra1(const OfflineMap& map, Command& c) {
    RespondCalibrationData(map, c);
}
template <class Command>
void Offline_CDTS_1_Rilko1(OfflineMap& map, const Command& c) {
    RecordCalibrationData(map, c);
    ResetOfflineWhiteCalStatus(map);
}
template <class Command>
void Offline_CDTS_1_Quibra1(OfflineMap& map, const Command& c) {
    Offline_CDTS_1_Rilko1(map, c);
}
template <class Command>
void Offline_UDTS_3_Rilko1(OfflineMap& map, const Command& c) {
    RecordCalibrationData(map, c);
    ResetOfflineUserCalStatus(map);
}
template <class Command>
void Offline_UDTS_3_Quibra1(OfflineMap& map, const Command& c) {
    Offline_UDTS_3_Rilko1(map, c);
}

// ------------------------------------------------ calibration traceability
// One record per kind, keys without a record number: "CDT_13_" (white),
// "CDT_23_" (gloss), "UDT_13_" (user) + Year, Montth (1..12), Date (1..31),
// Hour (0..23), Minute, Second (0..59), uuid (16 bytes).
template <class Command>
void Offline_CDTG_13_Rilko1(const OfflineMap& map, Command& c) { Offline_CDTG_13(map, c); }
template <class Command>
void Offline_CDTS_13_Rilko1(OfflineMap& map, const Command& c) { Offline_CDTS_13(map, c); }
template <class Command>
void Offline_CDTG_23_Rilko1(const OfflineMap& map, Command& c) { Offline_CDTG_23(map, c); }
template <class Command>
void Offline_CDTS_23_Rilko1(OfflineMap& map, const Command& c) { Offline_CDTS_23(map, c); }
template <class Command>
void Offline_UDTG_13_Rilko1(const OfflineMap& map, Command& c) { Offline_UDTG_13(map, c); }
template <class Command>
void Offline_UDTS_13_Rilko1(OfflineMap& map, const Command& c) { Offline_UDTS_13(map, c); }

// ------------------------------------------------------- calibration dates
// The six date fields under "STS_<n>_" + field name + the current area's
// suffix ("STS_7_Year2_"; "0_" while the map holds no area), the keys the
// simulator's calibration stamps and date readers use.  STSS_6's
// CalibrationType is not stored.  No calibration status changes.
template <class Command>
void RecordCalibrationDate(OfflineMap& map, const Command& c) {
    const std::string suffix = AreaSuffix(GetOfflineMeasCondArea(map));
    if constexpr (requires { c.CalibrationType; })
        RecordToOfflineMap(map, c, suffix, {c.CalibrationType.get()});
    else
        RecordToOfflineMap(map, c, suffix);
}
template <class Command>
void Offline_STSS_6(OfflineMap& map, const Command& c) { RecordCalibrationDate(map, c); }
template <class Command>
void Offline_STSS_7(OfflineMap& map, const Command& c) { RecordCalibrationDate(map, c); }
template <class Command>
void Offline_STSS_8(OfflineMap& map, const Command& c) { RecordCalibrationDate(map, c); }
template <class Command>
void Offline_STSS_9(OfflineMap& map, const Command& c) { RecordCalibrationDate(map, c); }
