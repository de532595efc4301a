// The Brask offline handlers that add a step to the generic responder and
// recorder: the latest spectra from the simulator, the records addressed by
// two numbers (calibration-count records, the white and user calibration
// data sets of an area and data type), whose keys end in both numbers and
// "-" ("MTR_12_Month17-", "CDT_1_WhiteCalData01-").  Written over the field layout: any class of the same
// fields calls them as it stands.  Responders read each present key within
// the field's declared range (-9992 otherwise: unreadable text, a list of
// another length, a value out of range); recorders write every sent field
// but the two numbers of the key.
#pragma once

#include "Offline/Jekra/JekraOfflineHandlers.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"
#include "Offline/TestMeasurement.h"

// Ref1 and Ref2 from the simulator's data types 1 and 2, cut to 400..700 nm,
// each value within the class's declared bounds (-10..250 for a Brask).
template <class Command>
void Offline_MSCG_100(const TestMeasurement& sim, const OfflineMap& map, Command& c) {
    Offline_MSCG_100_Jekra1(sim, map, c, c.Ref1->Range());
}

// A calibration-count record of a calibration kind (CalType) and table
// (CalTableNo): its date and two count lists.
template <class Command> void Offline_MTRG_12(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, TwoNumberSuffix(c.CalType->value, c.CalTableNo->value));
}
template <class Command> void Offline_MTRS_12(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c, TwoNumberSuffix(c.CalType->value, c.CalTableNo->value),
                       {c.CalType.get(), c.CalTableNo.get()});
}

// The white and user calibration data sets of an area and a data type: the
// 31 values, each 50..150, taken whole or not at all; a write marks the
// calibration of the map's current area (not the command's) as not done.
template <class Command> std::string AreaDataTypeSuffix(const Command& c) {
    return TwoNumberSuffix(c.MeasCondArea->value, c.DataType->value);
}
template <class Command> void Offline_CDTG_1_Brask1(const OfflineMap& map, Command& c) {
    ReadOfflineField(map, std::string(kWhiteCalDataKey) + AreaDataTypeSuffix(c), *c.WhiteCalData);
}
template <class Command> void Offline_CDTS_1_Brask1(OfflineMap& map, const Command& c) {
    WriteOfflineField(map, std::string(kWhiteCalDataKey) + AreaDataTypeSuffix(c), *c.WhiteCalData);
    ResetOfflineWhiteCalStatus(map);
}
template <class Command> void Offline_UDTG_3_Brask(const OfflineMap& map, Command& c) {
    ReadOfflineField(map, std::string(kUserCalDataKey) + AreaDataTypeSuffix(c), *c.UserCalData);
}
template <class Command> void Offline_UDTS_3_Brask(OfflineMap& map, const Command& c) {
    WriteOfflineField(map, std::string(kUserCalDataKey) + AreaDataTypeSuffix(c), *c.UserCalData);
    ResetOfflineUserCalStatus(map);
}
