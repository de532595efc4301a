// Offline form of the UV-adjustment coefficient sets (the FLOG/FLOS groups
// of Sensor/Layouts/UvAdjustLayout.h and the lines that keep a set per area
// and UV condition), shared by every family that declares them.  A key
// carries the command's index fields as its suffix: the header's area and,
// where the class has it, FluMeasCond ("FLO_0_FluCoefMode1",
// "FLO_0_FluCoefMode1-2"); the arrays and scalars those and, where the
// class has it, the DataType ("FLO_1_FluCoef1-0", "FLO_1_FluCoef1-2-0", a
// set without types "FLO_1_FluCoef1-2").  Numbers as decimal text, arrays
// joined with "@".
#pragma once

#include <string>
#include <string_view>

#include "Errors/VeltoException.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"
#include "Offline/TestMeasurement.h"

namespace offline_uv_adjust {

template <class Command>
concept HasCondition = requires(const Command& c) { c.FluMeasCond; };
template <class Command>
concept HasDataType = requires(const Command& c) { c.DataType; };

// The set's suffix: the area, and the condition where the class has one.
template <class Command>
std::string AreaOf(const Command& c) {
    if constexpr (HasCondition<Command>)
        return IndexSuffix({c.MeasCondArea->value, c.FluMeasCond->value});
    else
        return RecordSuffix(c.MeasCondArea->value);
}
// The suffix of one array or scalar group: the set's index fields and the
// data type where the class has one.
template <class Command>
std::string AreaTypeOf(const Command& c) {
    if constexpr (HasCondition<Command> && HasDataType<Command>)
        return IndexSuffix({c.MeasCondArea->value, c.FluMeasCond->value, c.DataType->value});
    else if constexpr (HasCondition<Command>)
        return IndexSuffix({c.MeasCondArea->value, c.FluMeasCond->value});
    else
        return IndexSuffix({c.MeasCondArea->value, c.DataType->value});
}
// The request fields to key by the suffix, stored under the suffix only.
template <class Command>
void RecordIndexed(OfflineMap& map, const Command& c, const std::string& suffix) {
    if constexpr (HasCondition<Command> && HasDataType<Command>)
        RecordToOfflineMap(map, c, suffix, {c.MeasCondArea.get(), c.FluMeasCond.get(), c.DataType.get()});
    else if constexpr (HasCondition<Command>)
        RecordToOfflineMap(map, c, suffix, {c.MeasCondArea.get(), c.FluMeasCond.get()});
    else if constexpr (HasDataType<Command>)
        RecordToOfflineMap(map, c, suffix, {c.MeasCondArea.get(), c.DataType.get()});
    else
        RecordToOfflineMap(map, c, suffix, {c.MeasCondArea.get()});
}

// A read whose key field is absent finds no stored set (-9991).
inline void RequireKey(const OfflineMap& map, const std::string& key) {
    if (FindOfflineValue(map, key) == nullptr) throw VeltoException(VELTO_ERROR_NO_DATA);
}

// The keys of one set in the lines that keep sets per area and condition:
// the header's, and those of the array and scalar groups.
inline constexpr std::string_view kHeaderKeys[] = {"FLO_0_FluCoefMode", "FLO_0_Year",   "FLO_0_Month",
                                                   "FLO_0_Date",        "FLO_0_Hour",   "FLO_0_Minute",
                                                   "FLO_0_Second"};
inline constexpr std::string_view kGroupKeys[] = {"FLO_1_FluCoef", "FLO_1_FluRefCorrVal", "FLO_2_D", "FLO_2_P",
                                                  "FLO_2_Q",       "FLO_2_C",             "FLO_2_m", "FLO_2_n",
                                                  "FLO_2_k",       "FLO_2_DWS"};

}  // namespace offline_uv_adjust

// The header of an area: absent mode key -9991, every present field read
// within its range.
template <class Command>
void Offline_FLOG_0(const OfflineMap& map, Command& c) {
    const std::string suffix = offline_uv_adjust::AreaOf(c);
    offline_uv_adjust::RequireKey(map, c.KeyPrefix() + c.FluCoefMode->Name() + suffix);
    RespondFromOfflineMap(map, c, suffix);
}
template <class Command>
void Offline_FLOS_0(OfflineMap& map, const Command& c) {
    offline_uv_adjust::RecordIndexed(map, c, offline_uv_adjust::AreaOf(c));
}
// The header of an area and condition, then the UV-calibration table of
// that area, condition and mode takes its condition and date and becomes
// the current one.
template <class Command>
void Offline_FLOS_0_Pavor1(OfflineMap& map, const Command& c) {
    Offline_FLOS_0(map, c);
    SelectOfflineUvCalTable(map, c.MeasCondArea->value, c.FluMeasCond->value, c.FluCoefMode->value);
}

// The arrays of an area and type: absent FluCoef key -9991.
template <class Command>
void Offline_FLOG_1(const OfflineMap& map, Command& c) {
    const std::string suffix = offline_uv_adjust::AreaTypeOf(c);
    offline_uv_adjust::RequireKey(map, c.KeyPrefix() + c.FluCoef->Name() + suffix);
    RespondFromOfflineMap(map, c, suffix);
}
template <class Command>
void Offline_FLOS_1(OfflineMap& map, const Command& c) {
    offline_uv_adjust::RecordIndexed(map, c, offline_uv_adjust::AreaTypeOf(c));
}

// The scalars: an absent key leaves its field at 0.
template <class Command>
void Offline_FLOG_2(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, offline_uv_adjust::AreaTypeOf(c));
}
template <class Command>
void Offline_FLOS_2(OfflineMap& map, const Command& c) {
    offline_uv_adjust::RecordIndexed(map, c, offline_uv_adjust::AreaTypeOf(c));
}

// Clearing an area erases the keys of its header and of both types' arrays
// and scalars, named by the family's reading classes.
template <class Header, class Arrays, class Scalars, class Command>
void Offline_FLOS_3(OfflineMap& map, const Command& c) {
    const auto area = c.MeasCondArea->value;
    auto eraseReplyKeys = [&](const InstrumentCommand& read, const std::string& suffix) {
        for (const auto& field : read.GetIdBlock()->RecvParams())
            map.erase(read.KeyPrefix() + field->Name() + suffix);
    };
    eraseReplyKeys(Header(), RecordSuffix(area));
    for (long long type : {0, 1}) {
        eraseReplyKeys(Arrays(), IndexSuffix({area, type}));
        eraseReplyKeys(Scalars(), IndexSuffix({area, type}));
    }
}

// Clearing the set of an area and condition erases its header, the groups
// of data types 0 to 3 and the groups kept without a data type; the
// UV-calibration table records stay.
template <class Command>
void Offline_FLOS_3_Pavor1(OfflineMap& map, const Command& c) {
    const long long area = c.MeasCondArea->value, condition = c.FluMeasCond->value;
    for (std::string_view key : offline_uv_adjust::kHeaderKeys) map.erase(IndexKey(key, {area, condition}));
    for (std::string_view key : offline_uv_adjust::kGroupKeys) {
        map.erase(IndexKey(key, {area, condition}));
        for (long long type = 0; type < 4; ++type) map.erase(IndexKey(key, {area, condition, type}));
    }
}

// One UV-calibration table's record, stored under its number; a number of
// a table (1..96) then takes back the area, condition and mode it stands for.
template <class Command>
void Offline_FLOS_13_Pavor1(OfflineMap& map, const Command& c) {
    RecordToOfflineMapAt(map, c, *c.UvCalTable);
    WriteOfflineUvCalTableCond(map, c.UvCalTable->value);
}

// Starting the adjustment measurement: no key of its own; the simulator
// prepares its fluorescence data and holds a result.
template <class Command>
void Offline_FLOS_4(TestMeasurement& sim, OfflineMap& map, const Command& /*c*/) {
    sim.PerformUvAdjust(map);
}
