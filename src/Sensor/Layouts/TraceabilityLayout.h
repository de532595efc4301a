// Field groups of the calibration-traceability commands that the protocol-3
// lines of several instrument families share with the same wire layout.
// An instrument keeps, per calibration kind, the kind's table number (0 or
// 1) and two traceability tables, each a date and a 16-byte identifier.
// The commands come in four shapes:
//
//   table read      receives the table number
//   table write     sends the table number (also the two check commands)
//   property read   sends the table number, receives the table's date and uuid
//   property write  sends the table number, the date and the uuid
//
// A table number field is named after the kind's offline key
// ("WhiteCalTable"); the property fields are named as the keys of the
// stored tables: Num, Year (counted from 2000), Montth, Date, Hour, Minute,
// Second, uuid.  Each macro expands inside a command class:
//
//   class Halvo_3_CDTG_13 : public InstrumentCommand {
//   public:
//       Halvo_3_CDTG_13() : InstrumentCommand("CDTG", 13) {}
//       VELTO_TRACEABILITY_PROP_READ_FIELDS
//   };
//
// Setters: SetParam0_0To1 (the table number of every shape); the date
// through StoreDate (Instrument/DeviceDate.h) from field 1; every field
// through SetCheckedScalar / SetCheckedArray with its declared range.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Sensor/InstrumentCommand.h"

#define VELTO_TRACEABILITY_TABLE_FIELD_(DIR, NAME) P<std::uint8_t> NAME = DIR<std::uint8_t>(#NAME, Sim(0, 1));

// The table number and, in DIR, the table's date and identifier.
#define VELTO_TRACEABILITY_PROP_FIELDS_(DIR)                                     \
    P<std::uint8_t> Num = Send<std::uint8_t>("Num", Sim(0, 1));                  \
    P<std::uint8_t> Year = DIR<std::uint8_t>("Year", Sim(0, 255));               \
    P<std::uint8_t> Montth = DIR<std::uint8_t>("Montth", Sim(1, 12));            \
    P<std::uint8_t> Date = DIR<std::uint8_t>("Date", Sim(1, 31));                \
    P<std::uint8_t> Hour = DIR<std::uint8_t>("Hour", Sim(0, 23));                \
    P<std::uint8_t> Minute = DIR<std::uint8_t>("Minute", Sim(0, 59));            \
    P<std::uint8_t> Second = DIR<std::uint8_t>("Second", Sim(0, 59));            \
    A<std::uint8_t> uuid = DIR##Array<std::uint8_t>("uuid", 16, Sim(0, 255));

#define VELTO_TRACEABILITY_TABLE_READ_FIELDS(NAME) VELTO_TRACEABILITY_TABLE_FIELD_(Recv, NAME)
#define VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(NAME) VELTO_TRACEABILITY_TABLE_FIELD_(Send, NAME)
#define VELTO_TRACEABILITY_PROP_READ_FIELDS VELTO_TRACEABILITY_PROP_FIELDS_(Recv)
#define VELTO_TRACEABILITY_PROP_WRITE_FIELDS VELTO_TRACEABILITY_PROP_FIELDS_(Send)

// One whole command class named CLASS with one of the field groups above,
// so that a family declares each twin in one line:
//   VELTO_TRACEABILITY_COMMAND(Halvo_3_CDTS_15, "CDTS", 15, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(WhiteCalTable))
#define VELTO_TRACEABILITY_COMMAND(CLASS, CODE, VARIANT, FIELDS) \
    class CLASS : public InstrumentCommand {                     \
    public:                                                      \
        CLASS() : InstrumentCommand(CODE, VARIANT) {}            \
        FIELDS                                                   \
    };

// The first field of a property command's date (Year).
inline constexpr std::size_t kTraceabilityPropDateField = 1;
