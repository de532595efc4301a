// The Brask and Tavik code tables: interface value <-> instrument code.
// One two-way ValueMap per distinct content; each named map below is one
// direction of one of them (a ...ToInstrumentMap is read with ToInstrument
// / FindCode, a ...ToSdkMap with ToInterface / FindValue).  Tables whose
// pairs another family already keeps are that family's objects: observers
// (nerro_tables::ObserverCodes), specular component (GeometryCodes16),
// measurement area (AreaCodes), trigger flag (TriggerCodeTable) and the
// calibration data types 0 and 1 (CalibrationDataTypes).  Each table is
// built on first use and only read afterwards.
#pragma once

#include <cstdint>

#include "Instrument/Records/CalibrationReferences.h"
#include "Instrument/Operations/CodeTables.h"
#include "Instrument/UvAdjust/UvCodeTables.h"
#include "Instrument/Operations/ValueMap.h"

namespace brask_tables {
using Map16 = ValueMap<std::int32_t, std::uint16_t>;
using CustomMap = ValueMap<std::int32_t, std::int16_t>;

// Display illuminants: the first condition 1..25 -> 0..24 with 14 -> 22
// (15..23 -> 13..21); the second 0..25, each of 1..25 one code higher than
// in the first list (14 -> 23).
const Map16& FirstIlluminantCodes();
const Map16& SecondIlluminantCodes();
// Colour-difference equation: 0..4 the same number, 7, 8, 9 -> 5, 6, 7.
const Map16& EquationCodes();
// Custom colour-index items: 77 items, every code -44..32 once.
const CustomMap& CustomIndexCodes();
// Calibration-data kind 0..3 -> MeasCondArea (0, 0, 1, 1) and -> DataType
// (0, 1, 0, 1); used towards the instrument only.
const Map16& CalDataKindAreas();
const Map16& CalDataKindDataTypes();
}  // namespace brask_tables

// The Brask names, one line each: name, table.  The comment lists the
// per-operation tables of the device operations that the name stands for.
#define BRASK_VALUE_MAPS(X)                                                                                          \
    X(TriggerFlagToInstrumentMap, TriggerCodeTable)               /* BraskIsTriggerToInstrument */                 \
    X(CalDataTypeToMeasCondAreaMap, brask_tables::CalDataKindAreas) /* Brask{Set,Get}{White,User}CalDataTypeToMeasCondArea */ \
    X(CalDataTypeToDataTypeMap, brask_tables::CalDataKindDataTypes) /* Brask{Set,Get}{White,User}CalDataTypeToDataType */   \
    /* BraskDispCondObs1/2ToInstrument, BraskTargetObs1/2ToInstrument, BraskJobResultObs1/2ToInstrument */           \
    X(ObserverToInstrumentMap, nerro_tables::ObserverCodes)                                                          \
    /* BraskTargetObs1/2ToSdk, BraskJobResultObs1/2ToSdk */                                                          \
    X(ObserverToSdkMap, nerro_tables::ObserverCodes)                                                                 \
    /* BraskLampCheckAreaMap (16-bit field), BraskJobOperationAreaToInstrument (8-bit field) */                      \
    X(MeasAreaToInstrumentMap, nerro_tables::AreaCodes)                                                              \
    X(MeasAreaToSdkMap, nerro_tables::AreaCodes) /* BraskJobOperationAreaToSdk */                                   \
    /* BraskJobOperationGeometryToInstrument, BraskJobResultGeometryToInstrument */                                  \
    X(SpecularComponentToInstrumentMap, nerro_tables::GeometryCodes16)                                               \
    /* BraskJobOperationGeometryToSdk, BraskJobResultGeometryToSdk */                                                \
    X(SpecularComponentToSdkMap, nerro_tables::GeometryCodes16)                                                      \
    X(EquationToInstrumentMap, brask_tables::EquationCodes) /* BraskEquationToInstrument */                         \
    X(EquationToSdkMap, brask_tables::EquationCodes)        /* BraskEquationToSdk */                                \
    /* BraskDispCondIll1ToInstrument, BraskTargetIll1ToInstrument, BraskJobResultIll1ToInstrument */                 \
    X(IlluminantToInstrumentMap, brask_tables::FirstIlluminantCodes)                                                 \
    /* BraskDispCondIll1ToSdk, BraskTargetIll1ToSdk, BraskJobResultIll1ToSdk */                                      \
    X(IlluminantToSdkMap, brask_tables::FirstIlluminantCodes)                                                        \
    /* BraskDispCondIll2ToInstrument, BraskTargetIll2ToInstrument, BraskJobResultIll2ToInstrument */                 \
    X(Illuminant2ToInstrumentMap, brask_tables::SecondIlluminantCodes)                                               \
    /* BraskDispCondIll2ToSdk, BraskTargetIll2ToSdk, BraskJobResultIll2ToSdk */                                      \
    X(Illuminant2ToSdkMap, brask_tables::SecondIlluminantCodes)                                                      \
    /* BraskCustomIndexToInstrument, BraskJobResultItemToInstrument */                                               \
    X(CustomIndexToInstrumentMap, brask_tables::CustomIndexCodes)                                                    \
    X(CustomIndexToSdkMap, brask_tables::CustomIndexCodes) /* BraskCustomIndexToSdk, BraskJobResultItemToSdk */

// The Tavik names, one line each: name, table.  The per-operation tables
// of the same contents are named without "Map", the data types as
// "...CalDataTypeToDataType" and the custom index as "TavikJobResultItem...".
#define TAVIK_VALUE_MAPS(X)                                                            \
    X(TavikSetWhiteCalDataTypeMap, CalibrationDataTypes)                               \
    X(TavikGetWhiteCalDataTypeMap, CalibrationDataTypes)                               \
    X(TavikSetUserCalDataTypeMap, CalibrationDataTypes)                                \
    X(TavikGetUserCalDataTypeMap, CalibrationDataTypes)                                \
    X(TavikJobOperationGeometryToInstrumentMap, nerro_tables::GeometryCodes16)         \
    X(TavikJobOperationGeometryToSdkMap, nerro_tables::GeometryCodes16)                \
    X(TavikJobResultGeometryToInstrumentMap, nerro_tables::GeometryCodes16)            \
    X(TavikJobResultGeometryToSdkMap, nerro_tables::GeometryCodes16)                   \
    X(TavikJobResultObs1ToInstrumentMap, nerro_tables::ObserverCodes)                  \
    X(TavikJobResultObs1ToSdkMap, nerro_tables::ObserverCodes)                         \
    X(TavikJobResultObs2ToInstrumentMap, nerro_tables::ObserverCodes)                  \
    X(TavikJobResultObs2ToSdkMap, nerro_tables::ObserverCodes)                         \
    X(TavikJobResultIll1ToInstrumentMap, brask_tables::FirstIlluminantCodes)           \
    X(TavikJobResultIll1ToSdkMap, brask_tables::FirstIlluminantCodes)                  \
    X(TavikJobResultIll2ToInstrumentMap, brask_tables::SecondIlluminantCodes)          \
    X(TavikJobResultIll2ToSdkMap, brask_tables::SecondIlluminantCodes)                 \
    X(TavikJobResultCustomIndexToInstrumentMap, brask_tables::CustomIndexCodes)        \
    X(TavikJobResultCustomIndexToSdkMap, brask_tables::CustomIndexCodes)

#define BRASK_DECLARE_VALUE_MAP(NAME, TABLE) \
    inline const auto& NAME() { return TABLE(); }
// The Brask names are generic words that other families use for their own
// tables, so they live in a namespace of their own.
namespace brask_maps {
BRASK_VALUE_MAPS(BRASK_DECLARE_VALUE_MAP)
}  // namespace brask_maps
TAVIK_VALUE_MAPS(BRASK_DECLARE_VALUE_MAP)
#undef BRASK_DECLARE_VALUE_MAP
