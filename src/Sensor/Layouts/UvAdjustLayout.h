// Field groups of the protocol-2 UV-adjustment commands ("FLOG" reads,
// "FLOS" writes) that several instrument families share with the same wire
// layout.  An instrument keeps one coefficient set per measuring area (0 or
// 1): the adjustment condition it was made for and its date (variant 0), and
// per specular component (DataType 0 SCI, 1 SCE) two 39-point arrays
// (variant 1) and the eight Ganz values (variant 2).  Variant 3 clears an
// area's set, variant 4 starts the adjustment measurement.  A reading and a
// writing class declare the same group with DIR Recv or Send:
//
//   class Lodrix_2_FLOG_1 : public InstrumentCommand {
//   public:
//       Lodrix_2_FLOG_1() : InstrumentCommand("FLOG", 1) {}
//       VELTO_FLO_ARRAY_FIELDS(Recv)
//   };
//
// Setters: the arrays of the writing class through SetParamArray2_M200To200
// and SetParamArray3_M200To200 (exactly 39 values, each -200..200); every
// other field, the date fields from kFloConditionDateField among them,
// through SetCheckedScalar with its declared range (the writer of a date
// stores the year modulo 100, which every byte value allows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"
#include "Sensor/Layouts/TraceabilityLayout.h"

// The measuring area a set belongs to, and the specular component.
#define VELTO_FLO_AREA_FIELD P<std::uint16_t> MeasCondArea = Send<std::uint16_t>("MeasCondArea", Sim(0, 1));
#define VELTO_FLO_KEY_FIELDS \
    VELTO_FLO_AREA_FIELD     \
    P<std::uint16_t> DataType = Send<std::uint16_t>("DataType", Sim(0, 1));
// Lines that keep a set per area and UV-adjustment condition name it by
// MeasCondArea and FluMeasCond (and, where a condition keeps two sets,
// DataType), each within its range (SimRange{} where any value is stored).
// The _OF forms below take such index fields as KEY_FIELDS.
#define VELTO_FLO_AREA_CONDITION_FIELDS(AREA_RANGE, COND_RANGE)                         \
    P<std::uint16_t> MeasCondArea = Send<std::uint16_t>("MeasCondArea", AREA_RANGE);    \
    P<std::uint16_t> FluMeasCond = Send<std::uint16_t>("FluMeasCond", COND_RANGE);
#define VELTO_FLO_DATA_TYPE_FIELD(RANGE) P<std::uint16_t> DataType = Send<std::uint16_t>("DataType", RANGE);

// The adjustment condition (the instrument's code 0..5) and the date the
// set was made (Year counted from 2000, in UTC).
#define VELTO_FLO_CONDITION_FIELDS(DIR) VELTO_FLO_CONDITION_FIELDS_OF(DIR, VELTO_FLO_AREA_FIELD)
#define VELTO_FLO_CONDITION_FIELDS_OF(DIR, KEY_FIELDS)                               \
    KEY_FIELDS                                                                       \
    P<std::uint16_t> FluCoefMode = DIR<std::uint16_t>("FluCoefMode", Sim(0, 5));     \
    VELTO_DATE_FIELDS(DIR)

// The first field of the condition group's date (Year).
inline constexpr std::size_t kFloConditionDateField = 2;

// The fluorescence coefficient and the reference correction, one value per
// 10 nm from 360 nm to 740 nm.
#define VELTO_FLO_ARRAY_FIELDS(DIR) VELTO_FLO_ARRAY_FIELDS_OF(DIR, VELTO_FLO_KEY_FIELDS, Sim(-200, 200))
#define VELTO_FLO_ARRAY_FIELDS_OF(DIR, KEY_FIELDS, COEF_RANGE)                           \
    KEY_FIELDS                                                                           \
    A<double> FluCoef = DIR##Array<double>("FluCoef", 39, COEF_RANGE);                   \
    A<double> FluRefCorrVal = DIR##Array<double>("FluRefCorrVal", 39, Sim(-200, 200));

// The two arrays of a writing class by name, over their declared ranges
// (exactly 39 values, nothing stored on a refusal); FIRST is FluCoef's
// position in the class.
#define VELTO_FLO_ARRAY_SETTERS(FIRST)                                                                   \
    void SetFluCoef(std::vector<double> v) {                                                           \
        SetCheckedArray(FIRST, v, FluCoef->Range().min, FluCoef->Range().max);                         \
    }                                                                                                  \
    void SetFluRefCorrVal(std::vector<double> v) {                                                     \
        SetCheckedArray(FIRST + 1, v, FluRefCorrVal->Range().min, FluRefCorrVal->Range().max);         \
    }

// The Ganz whiteness (D, P, Q, C) and tint (m, n, k) coefficients and DWS,
// each within -99999999.9..99999999.9, as the protocol-3 sets carry them.
#define VELTO_FLO_GANZ_FIELDS(DIR) VELTO_FLO_GANZ_FIELDS_OF(DIR, VELTO_FLO_KEY_FIELDS)
#define VELTO_FLO_GANZ_FIELDS_OF(DIR, KEY_FIELDS)                                      \
    KEY_FIELDS                                                                         \
    VELTO_UV_ADJUST_COEF_(DIR, D) VELTO_UV_ADJUST_COEF_(DIR, P)                        \
    VELTO_UV_ADJUST_COEF_(DIR, Q) VELTO_UV_ADJUST_COEF_(DIR, C)                        \
    VELTO_UV_ADJUST_COEF_(DIR, m) VELTO_UV_ADJUST_COEF_(DIR, n)                        \
    VELTO_UV_ADJUST_COEF_(DIR, k) VELTO_UV_ADJUST_COEF_(DIR, DWS)

// Clearing an area's set sends the area alone (VELTO_FLO_AREA_FIELD);
// starting the measurement always sends 1, in a field the family names
// (VELTO_FLO_EXECUTE_FIELD: "Execute").
#define VELTO_FLO_EXECUTE_FIELD_NAMED(NAME) P<std::uint16_t> NAME = Send<std::uint16_t>(#NAME, Sim(1, 1));
#define VELTO_FLO_EXECUTE_FIELD VELTO_FLO_EXECUTE_FIELD_NAMED(Execute)

// The current adjustment condition of the instrument (its code 0..5).
#define VELTO_FLO_CURRENT_MODE_FIELD(DIR) \
    P<std::uint16_t> MeasCondFluMode = DIR<std::uint16_t>("MeasCondFluMode", Sim(0, 5));

// The record of one UV-calibration table (UvCalTable 0..TABLE_HI, always
// sent): the area, condition and adjustment mode it was made for, within
// their ranges (SimRange{} where any value is stored), its date (Year
// counted from 2000) and its identifier.
#define VELTO_UV_CAL_PROP_FIELDS(DIR, TABLE_HI, AREA_RANGE, COND_RANGE, MODE_RANGE)      \
    VELTO_TRACEABILITY_TABLE_FIELDS(Send, UvCalTable, TABLE_HI)                         \
    P<std::uint16_t> MeasCondArea = DIR<std::uint16_t>("MeasCondArea", AREA_RANGE);     \
    P<std::uint16_t> FluMeasCond = DIR<std::uint16_t>("FluMeasCond", COND_RANGE);       \
    P<std::uint16_t> FluCoefMode = DIR<std::uint16_t>("FluCoefMode", MODE_RANGE);       \
    VELTO_DATE_FIELDS(DIR)                                                              \
    A<std::uint8_t> uuid = DIR##Array<std::uint8_t>("uuid", 16, Sim(0, 255));
