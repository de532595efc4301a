// The Dorvo code tables: interface value <-> instrument code, one two-way
// ValueMap per table, built on first use and only read afterwards; and the
// Dorvo function table of the usage counters.
//
//   calibration status (read only)   0, 1, 4, 3        <-> 0, 1, 2, 3
//   observer (either condition)      0, 1              <-> 0, 1
//   illuminant, first condition      1..13             <-> 0..12
//   illuminant, second condition     0..13             <-> 0..13
//   colour space                     0, 1, 3, 4, 5     <-> 0..4
//   equation                         0..3              <-> 0..3
//   (UV of a stored sample or target: RecordUvTable, Instrument/UvAdjust/UvCodeTables.h)
//   custom index                     the 39 rows of DORVO_CUSTOM_INDEX_ROWS
#pragma once

#include <cstdint>
#include <span>

#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Operations/CustomIndexSlots.h"
#include "Instrument/Operations/CodeTables.h"
#include "Instrument/Protocols/Protocol5Conditions.h"

namespace dorvo_tables {
const ValueMap<std::int32_t, std::uint16_t>& CalibrationStatusCodes();
const nerro_tables::Map16& FirstIlluminantCodes();
const nerro_tables::Map16& SecondIlluminantCodes();
const halvo_codes::CodeTable& ColorSpaceCodes();
const halvo_codes::CodeTable& EquationCodes();
const lodrix_custom::IndexItemTable& CustomIndexCodes();
// The observers (nerro_tables::ObserverCodes) and the illuminants above,
// for the shared display-condition bodies.
protocol5::DisplayConditionCodes DisplayCodes();
// The interface values of the custom-index table, in table order (the
// custom-index capability list).
extern const std::span<const std::int32_t> kCustomIndexValues;
}  // namespace dorvo_tables

// The custom-index rows, X(interface value, instrument code).
#define DORVO_CUSTOM_INDEX_ROWS(X)                                                                     \
    X(0, 0) X(1, 1) X(2, 2) X(3, 3) X(4, 4) X(5, 5) X(9, 6) X(10, 7) X(11, 8) X(12, 9) X(13, 10)        \
    X(14, 11) X(15, 12) X(16, 13) X(17, 14) X(21, 15) X(24, 16) X(25, 17) X(26, 18) X(27, 19) X(28, 20) \
    X(29, 21) X(-1, -1) X(-2, -2) X(-3, -3) X(-4, -4) X(-5, -5) X(-9, -6) X(-10, -7) X(-11, -8)         \
    X(-12, -9) X(-13, -10) X(-14, -11) X(-18, -12) X(-21, -13) X(-22, -14) X(-23, -15) X(-24, -16)      \
    X(-25, -17)

// The usage-counter function table, X(function code, FuncNum), in search
// order: the 64 rows of protocol 1 (function numbers 20, 26 to 29, 67 and 68
// do not occur; 1079 and 1206 have no row).  A later version's table is
// this list followed by its own rows.
#define DORVO1_METRIC_FUNCTIONS(X)                                                                     \
    X(1000, 0)  X(1010, 1)  X(1201, 2)  X(1205, 3)  X(1202, 4)  X(1204, 5)  X(1209, 6)  X(1210, 7)   \
    X(1211, 8)  X(1212, 9)  X(1208, 10) X(1207, 11) X(1203, 12) X(1301, 13) X(1305, 14) X(1302, 15) \
    X(1304, 16) X(1307, 17) X(1306, 18) X(1303, 19) X(1102, 21) X(1103, 22) X(1400, 23) X(1403, 24) \
    X(1404, 25) X(1401, 30) X(1402, 31) X(1406, 32) X(1552, 33) X(1500, 34) X(1501, 35) X(1502, 36) \
    X(1510, 37) X(1511, 38) X(1512, 39) X(1513, 40) X(1515, 41) X(1516, 42) X(1514, 43) X(1520, 44) \
    X(1530, 45) X(1070, 46) X(1071, 47) X(1540, 48) X(1541, 49) X(1550, 50) X(1551, 51) X(1553, 52) \
    X(1073, 53) X(1074, 54) X(1308, 55) X(1104, 56) X(1420, 57) X(1421, 58) X(1554, 59) X(1556, 60) \
    X(1105, 61) X(1101, 62) X(1521, 63) X(1557, 64) X(1555, 65) X(1558, 66) X(1213, 69) X(1214, 70)
inline constexpr halvo_metrics::FunctionRow DorvoFunctionCodeTable[] = {
    DORVO1_METRIC_FUNCTIONS(HALVO_METRIC_FUNCTION_ROW)};
static_assert(std::size(DorvoFunctionCodeTable) == 64);
