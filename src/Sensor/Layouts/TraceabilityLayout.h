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
// through StoreDate (Instrument/Dates/DeviceDate.h) from field 1; every field
// through SetCheckedScalar / SetCheckedArray with its declared range.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/DateLayout.h"

// A table number 0..HI; the white, gloss and user calibrations keep tables
// 0 and 1, the UV adjustment tables 0 to 15.
#define VELTO_TRACEABILITY_TABLE_FIELDS(DIR, NAME, HI) P<std::uint8_t> NAME = DIR<std::uint8_t>(#NAME, Sim(0, HI));

// The table number and, in DIR, the table's date and identifier.  TABLE
// names the table-number field: Num, or the kind's key name where an
// instrument line names it so ("WhiteCalTable", "UserCalTable").
#define VELTO_TRACEABILITY_PROP_FIELDS_(DIR) VELTO_TRACEABILITY_PROP_FIELDS_NAMED(DIR, Num)
#define VELTO_TRACEABILITY_PROP_FIELDS_NAMED(DIR, TABLE)                         \
    P<std::uint8_t> TABLE = Send<std::uint8_t>(#TABLE, Sim(0, 1));               \
    VELTO_TRACEABILITY_DATE_UUID_FIELDS(DIR)
// The date and identifier alone, for a line that keeps one record per
// calibration kind and so sends no table number.
#define VELTO_TRACEABILITY_DATE_UUID_FIELDS(DIR)                                 \
    P<std::uint8_t> Year = DIR<std::uint8_t>("Year", Sim(0, 255));               \
    P<std::uint8_t> Montth = DIR<std::uint8_t>("Montth", Sim(1, 12));            \
    P<std::uint8_t> Date = DIR<std::uint8_t>("Date", Sim(1, 31));                \
    P<std::uint8_t> Hour = DIR<std::uint8_t>("Hour", Sim(0, 23));                \
    P<std::uint8_t> Minute = DIR<std::uint8_t>("Minute", Sim(0, 59));            \
    P<std::uint8_t> Second = DIR<std::uint8_t>("Second", Sim(0, 59));            \
    A<std::uint8_t> uuid = DIR##Array<std::uint8_t>("uuid", 16, Sim(0, 255));

#define VELTO_TRACEABILITY_TABLE_READ_FIELDS(NAME) VELTO_TRACEABILITY_TABLE_FIELDS(Recv, NAME, 1)
#define VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(NAME) VELTO_TRACEABILITY_TABLE_FIELDS(Send, NAME, 1)
#define VELTO_TRACEABILITY_PROP_READ_FIELDS VELTO_TRACEABILITY_PROP_FIELDS_(Recv)
#define VELTO_TRACEABILITY_PROP_WRITE_FIELDS VELTO_TRACEABILITY_PROP_FIELDS_(Send)
#define VELTO_TRACEABILITY_PROP_READ_FIELDS_OF(TABLE) VELTO_TRACEABILITY_PROP_FIELDS_NAMED(Recv, TABLE)
#define VELTO_TRACEABILITY_PROP_WRITE_FIELDS_OF(TABLE) VELTO_TRACEABILITY_PROP_FIELDS_NAMED(Send, TABLE)

// One whole command class named CLASS with one of the field groups above,
// so that a family declares each twin in one line:
//   VELTO_TRACEABILITY_COMMAND(Halvo_3_CDTS_15, "CDTS", 15, VELTO_TRACEABILITY_TABLE_WRITE_FIELDS(WhiteCalTable))
#define VELTO_TRACEABILITY_COMMAND(CLASS, CODE, VARIANT, FIELDS) VELTO_COMMAND(CLASS, CODE, VARIANT, FIELDS)

// The first field of a property command's date (Year).
inline constexpr std::size_t kTraceabilityPropDateField = 1;

// ---- UV adjustment: sixteen tables (Num 0..15), each with its measuring
// area (0..1), its adjustment condition (FluCoefMode 0..5), a date (with
// "Month", as its offline keys write it), an identifier and, per specular
// component (DataType 0 SCI, 1 SCE), eight coefficients D, P, Q, C, m, n, k
// and DWS, each within -99999999.9..99999999.9.  The property commands send
// Num and carry the rest in DIR; the coefficient commands send Num and
// DataType.
#define VELTO_UV_ADJUST_NUM_FIELD P<std::uint8_t> Num = Send<std::uint8_t>("Num", Sim(0, 15));

#define VELTO_UV_ADJUST_PROP_FIELDS(DIR)                                               \
    VELTO_UV_ADJUST_NUM_FIELD                                                          \
    P<std::uint8_t> MeasCondArea = DIR<std::uint8_t>("MeasCondArea", Sim(0, 1));       \
    P<std::uint8_t> FluCoefMode = DIR<std::uint8_t>("FluCoefMode", Sim(0, 5));         \
    VELTO_DATE_FIELDS(DIR)                                                             \
    A<std::uint8_t> uuid = DIR##Array<std::uint8_t>("uuid", 16, Sim(0, 255));

// The first field of a UV-adjustment property command's date (Year).
inline constexpr std::size_t kUvAdjustPropDateField = 3;

// (Spelt without the P<> shorthand: one coefficient is named P.)
#define VELTO_UV_ADJUST_COEF_(DIR, NAME) \
    std::shared_ptr<Param_t<double>> NAME = DIR<double>(#NAME, Sim(-99999999.9, 99999999.9));
#define VELTO_UV_ADJUST_COEF_FIELDS(DIR)                                               \
    VELTO_UV_ADJUST_NUM_FIELD                                                          \
    P<std::uint16_t> DataType = Send<std::uint16_t>("DataType", Sim(0, 1));            \
    VELTO_UV_ADJUST_COEF_(DIR, D) VELTO_UV_ADJUST_COEF_(DIR, P)                        \
    VELTO_UV_ADJUST_COEF_(DIR, Q) VELTO_UV_ADJUST_COEF_(DIR, C)                        \
    VELTO_UV_ADJUST_COEF_(DIR, m) VELTO_UV_ADJUST_COEF_(DIR, n)                        \
    VELTO_UV_ADJUST_COEF_(DIR, k) VELTO_UV_ADJUST_COEF_(DIR, DWS)

// ---- the traceability of a measurement: the calibration it rests on (0
// white, 1 user), that calibration's table, the gloss table (-1: none), the
// UV-adjustment table (0..UVCAL_HI) and the diagnosis table (DIAG_RANGE, a
// Sim range or {} where the instrument gives none).  A stored record (target
// or sample) carries its traceability attribute (0..1) in front of them.
// The _RANGES forms take the ranges of the gloss, UV-adjustment and
// diagnosis tables whole (an instrument without those tables fixes them).
// The _TYPED forms also take the diagnosis table's wire type: most
// instruments send it as one signed byte, some (Brask, Rilko) as a signed
// 16-bit number.
#define VELTO_MEAS_TRACEABILITY_FIELDS(DIR, UVCAL_HI, DIAG_RANGE) \
    VELTO_MEAS_TRACEABILITY_FIELDS_RANGES(DIR, Sim(-1, 1), Sim(0, UVCAL_HI), DIAG_RANGE)
#define VELTO_MEAS_TRACEABILITY_FIELDS_RANGES(DIR, GCAL_RANGE, UVCAL_RANGE, DIAG_RANGE) \
    VELTO_MEAS_TRACEABILITY_FIELDS_TYPED(DIR, GCAL_RANGE, UVCAL_RANGE, std::int8_t, DIAG_RANGE)
#define VELTO_MEAS_TRACEABILITY_FIELDS_TYPED(DIR, GCAL_RANGE, UVCAL_RANGE, DIAG_TYPE, DIAG_RANGE) \
    VELTO_MEAS_TRACEABILITY_FIELDS_CAL_TYPED(DIR, Sim(0, 1), GCAL_RANGE, UVCAL_RANGE, DIAG_TYPE, DIAG_RANGE)
// The _CAL_TYPED form also takes the range of the calibration's table (an
// instrument with one table per calibration fixes it at 0).
#define VELTO_MEAS_TRACEABILITY_FIELDS_CAL_TYPED(DIR, CAL_RANGE, GCAL_RANGE, UVCAL_RANGE, DIAG_TYPE, DIAG_RANGE) \
    P<std::int8_t> TraceabilityCal = DIR<std::int8_t>("TraceabilityCal", Sim(0, 1));                \
    P<std::int8_t> TraceabilityCalTable = DIR<std::int8_t>("TraceabilityCalTable", CAL_RANGE);      \
    P<std::int8_t> TraceabilityGcalTable = DIR<std::int8_t>("TraceabilityGcalTable", GCAL_RANGE);   \
    P<std::int8_t> TraceabilityUvcalTable = DIR<std::int8_t>("TraceabilityUvcalTable", UVCAL_RANGE); \
    P<DIAG_TYPE> TraceabilityDiagTable = DIR<DIAG_TYPE>("TraceabilityDiagTable", DIAG_RANGE);

#define VELTO_RECORD_TRACEABILITY_FIELDS(DIR, UVCAL_HI, DIAG_RANGE) \
    VELTO_RECORD_TRACEABILITY_FIELDS_RANGES(DIR, Sim(-1, 1), Sim(0, UVCAL_HI), DIAG_RANGE)
#define VELTO_RECORD_TRACEABILITY_FIELDS_RANGES(DIR, GCAL_RANGE, UVCAL_RANGE, DIAG_RANGE) \
    VELTO_RECORD_TRACEABILITY_FIELDS_TYPED(DIR, GCAL_RANGE, UVCAL_RANGE, std::int8_t, DIAG_RANGE)
#define VELTO_RECORD_TRACEABILITY_FIELDS_TYPED(DIR, GCAL_RANGE, UVCAL_RANGE, DIAG_TYPE, DIAG_RANGE) \
    P<std::int8_t> TraceabilityAttr = DIR<std::int8_t>("TraceabilityAttr", Sim(0, 1));              \
    VELTO_MEAS_TRACEABILITY_FIELDS_TYPED(DIR, GCAL_RANGE, UVCAL_RANGE, DIAG_TYPE, DIAG_RANGE)
