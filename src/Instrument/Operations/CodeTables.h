// The Nerro line's code tables: interface value <-> instrument code, one
// two-way ValueMap per table.  Each table is built on first use (a
// function-local constant, so no table depends on the order in which the
// library's units are initialised) and only read afterwards.
//
// The named maps are directions of these few tables: a ...ToInstrumentMap
// is read with ToInstrument / FindCode, a ...ToSdkMap with ToInterface /
// FindValue.  The Lodrix and Jekra protocol-5 tables of the same pairs are
// these objects too, under the names of Instrument/Protocols/Protocol5ValueMaps.h.
#pragma once

#include <cstdint>

#include "Instrument/Protocols/Protocol5ValueMaps.h"
#include "Instrument/Operations/ValueMap.h"

namespace nerro_tables {
using Map8 = ValueMap<std::int32_t, std::uint8_t>;
using Map16 = ValueMap<std::int32_t, std::uint16_t>;
using CustomMap = ValueMap<std::int32_t, std::int16_t>;
using Map32 = ValueMap<std::int32_t, std::int32_t>;

// Record conditions: the same number on both sides.
const Map8& ModeCodes();         // 0..3
const Map8& AreaCodes();         // 0..1
const Map8& GeometryCodes();     // 0..2
const Map8& UvCodes();           // 0..1
// Target input attribute: the way to the instrument ignores bit 2 of the
// interface value (4..7 send the codes of 0..3); the way back yields 0..3.
const Map8& InputAttrToInstrumentCodes();
const Map8& InputAttrToSdkCodes();
// Custom-index items (job result items and custom-index definitions):
// 0..29, then -1..-32 as their 16-bit two's complement.
const Map16& ResultItemCodes();
const CustomMap& CustomIndexCodes();

// Observer 0, 1; first illuminant 1..23 <-> 0..22; second 0..23; geometry
// 0..2; colour space 0, 2, 4 -> 1, 2, 3 (also the target's data_attr of
// colour values entered in that space).
const Map16& ObserverCodes();
const Map16& FirstIlluminantCodes();
const Map16& SecondIlluminantCodes();
const Map16& GeometryCodes16();
const Map32& ColorSpaceCodes();
// The protocol-1 display conditions of target colour data: first
// illuminant 1..14 <-> 0..13, second 0..14.
const Map16& TargetFirstIlluminantCodes();
const Map16& TargetSecondIlluminantCodes();
// The protocol-3 UV setting: 0, 1, 7, 9 <-> MeasCondUV 0, 1, 3, 2 (7: one
// measurement gives the full UV component and UV cut).
const Map32& UvSetting3Codes();
// The protocol-3 colour-difference equation (DispCondEquation): 0..4 the
// same number, 7 and 8 <-> 5 and 6.
const Map32& Equation3Codes();
}  // namespace nerro_tables

// Function code -> FuncNum of the Nerro counter commands, one row each
// (X(code, FuncNum), over the Halvo protocol-1 rows of
// Instrument/Halvo/HalvoDeviceMetrics.h): the 72 rows of the Nerro line,
// and protocol 3's six after them.
#define NERRO1_METRIC_FUNCTIONS(X) \
    HALVO1_METRIC_FUNCTIONS(X)     \
    X(1101, 71) X(1106, 72) X(1521, 73) X(1557, 74) X(1555, 75) X(1558, 76) X(1110, 77)
#define NERRO3_METRIC_FUNCTIONS(X) \
    NERRO1_METRIC_FUNCTIONS(X)     \
    X(1213, 82) X(1214, 83) X(1310, 84) X(1311, 86) X(1504, 88) X(1216, 89)

// The named value maps, one line each: name, table; the protocol-5
// directions are the Nerro column of Instrument/Protocols/Protocol5ValueMaps.h.
#define NERRO_VALUE_MAPS(X) X(MeasAreaToInstrumentMap, nerro_tables::AreaCodes)

#define NERRO_DECLARE_VALUE_MAP(NAME, TABLE) \
    inline const auto& NAME() { return TABLE(); }
NERRO_VALUE_MAPS(NERRO_DECLARE_VALUE_MAP)
#undef NERRO_DECLARE_VALUE_MAP
VELTO_PROTOCOL5_VALUE_MAPS(VELTO_PROTOCOL5_NERRO_VALUE_MAP)
