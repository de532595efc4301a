// Generic offline responders and recorders, derived from a command's field
// declarations.  A get command is answered by reading each reply field from
// its key ("INI_0_ProductName"); a set command is recorded by writing each
// request field to its key.  An optional suffix selects the key form
// (RecordSuffix, AreaSuffix, IndexSuffix from OfflineCodec.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Sensor/InstrumentCommand.h"

// Fills every reply field whose key exists; a field whose key is absent
// keeps its value.  A value that is not a number of the field's type, lies
// outside the field's simulator range, is a list of another length than the
// field or a text longer than a byte field throws
// VeltoSensorCommandArgumentException (-9992) and leaves that field as it
// was.  Reading never creates a key.  The fields listed in anyValue take
// any value of their type: their range is the one the operations fill them
// with, not one the stored record keeps to.
void RespondFromOfflineMap(const OfflineMap& map, InstrumentCommand& command, std::string_view suffix = {},
                           std::initializer_list<const Param*> anyValue = {});

// Reads one field from its key the same way (without the range test when
// ranged is false); false when the key is absent.
bool ReadOfflineField(const OfflineMap& map, std::string_view key, Param& field, bool ranged = true);

// Writes every request field to its key (created or replaced), except the
// fields listed in skip (those that only name the record and form the
// suffix).  Nothing is range-checked on the way into the map.
void RecordToOfflineMap(OfflineMap& map, const InstrumentCommand& command, std::string_view suffix = {},
                        std::initializer_list<const Param*> skip = {});

// The same for one record of a stored table: every key followed by the
// number held in the command's field `record` ("SUP_1_SupportNoteDate" +
// "3").  The recorder does not store that number under a key of its own.
template <class Field> void RespondFromOfflineMapAt(const OfflineMap& map, InstrumentCommand& command, const Field& record) {
    RespondFromOfflineMap(map, command, RecordSuffix(record.value));
}
template <class Field> void RecordToOfflineMapAt(OfflineMap& map, const InstrumentCommand& command, const Field& record) {
    RecordToOfflineMap(map, command, RecordSuffix(record.value), {&record});
}

// Writes the fields at positions first to last (counted from 0, both
// included) under prefix, the field's name and suffix: a record's copy under
// the keys of another command ("VAL_10_Year7" from a VALS_15 command).
void RecordFieldsUnderPrefix(OfflineMap& map, std::string_view prefix, const InstrumentCommand& command,
                             std::size_t first, std::size_t last, std::string_view suffix);

// The position (counted from 0) of one of the command's own fields, so that
// a run of fields ends at a field named by the class ("InputAttr") whatever
// the fields before it.  -9992 for a field the command does not hold.
std::size_t FieldPosition(const InstrumentCommand& command, const Param& field);

// Writes one field's value text to key.
void WriteOfflineField(OfflineMap& map, std::string_view key, Param& field);

// Copy of the bytes held by field 16, 17, 18 or 19 (counted from 0) of a
// command: a byte list or a byte string.  -9992 when the command has no such
// field.
std::vector<std::uint8_t> GetParamArray16_U8(const InstrumentCommand& command);
std::vector<std::uint8_t> GetParamArray17_U8(const InstrumentCommand& command);
std::vector<std::uint8_t> GetParamArray18_U8(const InstrumentCommand& command);
std::vector<std::uint8_t> GetParamArray19_U8(const InstrumentCommand& command);

// Copy of the double list held by field 1, 2, 3 or 4 (counted from 0) of a
// command (factor lists, spectra).  -9992 when the command has no such field.
std::vector<double> GetParamArray1_F64(const InstrumentCommand& command);
std::vector<double> GetParamArray2_F64(const InstrumentCommand& command);
std::vector<double> GetParamArray3_F64(const InstrumentCommand& command);
std::vector<double> GetParamArray4_F64(const InstrumentCommand& command);

// The value of the unsigned 16-bit field 0 or 1 (counted from 0) of a
// command: a table's selector (TargetNo, DataType) for a key suffix.  -9992
// when the command has no such field or the field is of another type.
std::uint16_t GetParam0_U16(const InstrumentCommand& command);
std::uint16_t GetParam1_U16(const InstrumentCommand& command);
