// The named bindings of the tolerance-table routines (Instrument/
// ToleranceTables.h) to one table each, declared in a header and defined in
// a source file from the same list.  A list takes the four row kinds
//
//   #define MY_TABLES(READER, WRITER, ITEM, CHECK)
//       READER(LMTG112ToToleranceMaps, InstrumentCommand, k112DefaultTable)
//       CHECK(Nerro2ToleranceItemToLMTS112, Nerro_2_LMTS_112, k112DefaultTable)
//
// (each row but the last continued with a backslash)
//
// and is declared with VELTO_DECLARE_TOLERANCE_BINDINGS(MY_TABLES), defined
// with VELTO_DEFINE_TOLERANCE_BINDINGS(MY_TABLES).  The row kinds:
//   READER(name, reply class, table): a reply's items of both condition
//     sets into the caller's maps (set 0's, set 1's) (ToleranceTableToMaps);
//   WRITER(name, command class, table): the maps into the item fields of a
//     command (ToleranceMapsToTable);
//   ITEM(name, command class, table): one item into its fields of a command
//     (ToleranceItemToTable);
//   CHECK(name, scratch class, table): one item into a scratch command of
//     that class, discarded unsent (ToleranceItemToScratch).
#pragma once

#define VELTO_DECLARE_TOLERANCE_READER(Name, Reply, Table) \
    void Name(ToleranceRecordMap& set0, ToleranceRecordMap& set1, const Reply& reply);
#define VELTO_DECLARE_TOLERANCE_WRITER(Name, Command, Table) \
    void Name(Command& command, ToleranceRecordMap set0, ToleranceRecordMap set1);
#define VELTO_DECLARE_TOLERANCE_ITEM(Name, Command, Table) \
    bool Name(Command& command, std::int32_t set, std::int32_t id, const VeltoTolerance& t);
#define VELTO_DECLARE_TOLERANCE_CHECK(Name, Scratch, Table) \
    bool Name(std::int32_t set, std::int32_t id, const VeltoTolerance& t);

#define VELTO_DEFINE_TOLERANCE_READER(Name, Reply, Table)                               \
    void Name(ToleranceRecordMap& set0, ToleranceRecordMap& set1, const Reply& reply) { \
        ToleranceTableToMaps(reply, Table, set0, set1);                                 \
    }
#define VELTO_DEFINE_TOLERANCE_WRITER(Name, Command, Table)                         \
    void Name(Command& command, ToleranceRecordMap set0, ToleranceRecordMap set1) { \
        ToleranceMapsToTable(command, Table, std::move(set0), std::move(set1));     \
    }
#define VELTO_DEFINE_TOLERANCE_ITEM(Name, Command, Table)                                     \
    bool Name(Command& command, std::int32_t set, std::int32_t id, const VeltoTolerance& t) { \
        return ToleranceItemToTable(command, Table, set, id, t);                              \
    }
#define VELTO_DEFINE_TOLERANCE_CHECK(Name, Scratch, Table)                  \
    bool Name(std::int32_t set, std::int32_t id, const VeltoTolerance& t) { \
        return ToleranceItemToScratch<Scratch, Table>(set, id, t);          \
    }

#define VELTO_DECLARE_TOLERANCE_BINDINGS(LIST)                                                         \
    LIST(VELTO_DECLARE_TOLERANCE_READER, VELTO_DECLARE_TOLERANCE_WRITER, VELTO_DECLARE_TOLERANCE_ITEM, \
         VELTO_DECLARE_TOLERANCE_CHECK)
#define VELTO_DEFINE_TOLERANCE_BINDINGS(LIST)                                                       \
    LIST(VELTO_DEFINE_TOLERANCE_READER, VELTO_DEFINE_TOLERANCE_WRITER, VELTO_DEFINE_TOLERANCE_ITEM, \
         VELTO_DEFINE_TOLERANCE_CHECK)
