// Offline handlers of the calibration-traceability tables, for every family
// whose property commands carry the fields of
// Sensor/Layouts/TraceabilityLayout.h (Num, Year, Montth, Date, Hour,
// Minute, Second, uuid).  A table lives under the command's keys followed by
// its number: table 1 of the gloss calibration is "CDT_23_Year1" ...
// "CDT_23_uuid1".
//
// The six named handlers are one responder and one recorder over the
// command's declarations:
//   - the responder fills each reply field whose key is present; a stored
//     value outside the field's range, text that is no number of the field
//     or a uuid of other than 16 values throws -9992 at that field; absent
//     keys leave the field at 0 (an unsaved table reads as an all-zero
//     date, which the device operation reports as no data);
//   - the recorder writes the date and the uuid under the table's keys,
//     creating or replacing them, and leaves the other table's keys alone.
#pragma once

#include <string>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"

// The table-number field: Num, or the kind's name where the family names
// it so (WhiteCalTable, UserCalTable); the keys carry its value either way.
// A line that keeps one record per calibration kind sends no table number:
// its keys carry none ("CDT_13_Montth").
template <class Command>
inline constexpr bool kHasTraceabilityTable = requires(const Command& c) { c.Num; } ||
                                              requires(const Command& c) { c.WhiteCalTable; } ||
                                              requires(const Command& c) { c.UserCalTable; };
template <class Command>
    requires kHasTraceabilityTable<Command>
auto& TraceabilityTableField(const Command& c) {
    if constexpr (requires { c.Num; }) return *c.Num;
    else if constexpr (requires { c.WhiteCalTable; }) return *c.WhiteCalTable;
    else return *c.UserCalTable;
}
template <class Command>
std::string TraceabilityTableSuffix(const Command& c) {
    if constexpr (kHasTraceabilityTable<Command>) return RecordSuffix(TraceabilityTableField(c).value);
    else return {};
}
template <class Command>
void RespondTraceabilityTable(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, TraceabilityTableSuffix(c));
}
template <class Command>
void RecordTraceabilityTable(OfflineMap& map, const Command& c) {
    if constexpr (kHasTraceabilityTable<Command>) {
        auto& table = TraceabilityTableField(c);
        RecordToOfflineMap(map, c, RecordSuffix(table.value), {&table});
    } else {
        RecordToOfflineMap(map, c);
    }
}

// White calibration ("CDT_13_"), gloss calibration ("CDT_23_"), user
// calibration ("UDT_13_").
template <class Command>
void Offline_CDTG_13(const OfflineMap& map, Command& c) { RespondTraceabilityTable(map, c); }
template <class Command>
void Offline_CDTS_13(OfflineMap& map, const Command& c) { RecordTraceabilityTable(map, c); }
template <class Command>
void Offline_CDTG_23(const OfflineMap& map, Command& c) { RespondTraceabilityTable(map, c); }
template <class Command>
void Offline_CDTS_23(OfflineMap& map, const Command& c) { RecordTraceabilityTable(map, c); }
template <class Command>
void Offline_UDTG_13(const OfflineMap& map, Command& c) { RespondTraceabilityTable(map, c); }
template <class Command>
void Offline_UDTS_13(OfflineMap& map, const Command& c) { RecordTraceabilityTable(map, c); }

// UV-adjustment traceability: a table's properties under "FLO_13_" + its
// number, and the coefficients of each of its two data sets under
// "FLO_14_" + number + "-" + data type ("FLO_14_P12-1" is P of the SCE set
// of table 12).  Absent keys leave the reply at 0, so a table never written
// reads as an all-zero date.
template <class Command>
void Offline_FLOG_13(const OfflineMap& map, Command& c) { RespondTraceabilityTable(map, c); }
template <class Command>
void Offline_FLOS_13(OfflineMap& map, const Command& c) { RecordTraceabilityTable(map, c); }
template <class Command>
void Offline_FLOG_14(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, IndexSuffix({c.Num->value, c.DataType->value}));
}
template <class Command>
void Offline_FLOS_14(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c, IndexSuffix({c.Num->value, c.DataType->value}), {c.Num.get(), c.DataType.get()});
}
