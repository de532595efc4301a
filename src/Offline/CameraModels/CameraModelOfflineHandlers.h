// Offline handlers of the camera-equipped models (Rilko, Quibra, Pavor,
// Ulvex, Vardix): the white- and user-calibration data and the calibration
// dates.  Each is written over the field layout, so every family's class of
// the same fields calls it as it stands.  A command whose work is only the
// map's reply or record (the finder centre, the marking points, the
// correction corners) has no handler here: its row of the family's work
// list is a READ or a WRITE, and what differs between the families is the
// class's declared ranges, which the generic responder and recorder apply
// (Offline/OfflineResponder.h); the traceability records take the shared
// handlers of Offline/OfflineTraceability.h.  The generic rules:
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
#include "Offline/TestMeasurement.h"

// ------------------------------------------------------- calibration data
// One set of 39 values (each 50..150, six decimals in the map) under
// "CDT_1_WhiteCalData" / "UDT_3_UserCalData" followed by the three request
// indices as ThreeNumberSuffix forms them (type, area, "-", data type,
// "-"); storing a set marks the white (user) calibration of the current
// area as not done: one body for every camera model's class of these
// fields (Rilko's, Quibra's, Vardix's).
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
void Offline_UDTG_3_Rilko1(const OfflineMap& map, Command& c) {
    RespondCalibrationData(map, c);
}
template <class Command>
void Offline_CDTS_1_Rilko1(OfflineMap& map, const Command& c) {
    RecordCalibrationData(map, c);
    ResetOfflineWhiteCalStatus(map);
}
template <class Command>
void Offline_UDTS_3_Rilko1(OfflineMap& map, const Command& c) {
    RecordCalibrationData(map, c);
    ResetOfflineUserCalStatus(map);
}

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
