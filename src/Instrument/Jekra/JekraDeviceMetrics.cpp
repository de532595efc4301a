// JekraDevice: usage metrics over the Halvo metrics mechanism
// (Instrument/Halvo/HalvoDeviceMetrics.h) with the Jekra counter layout and
// function table.  A group write reads the group first and range-checks
// every counter before the write is sent; an unknown id and a negative
// value are refused before anything is exchanged.
#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Jekra/JekraDevice.h"

namespace {

using device_counters::CounterGroup;
using device_counters::CounterRow;
using halvo_metrics::FunctionRow;

// Metric id, group, field in the group's commands.  FlashTimesForColor,
// FlashTimesForGloss and the key counters Save, Info, Color, BackLight and
// MeasSurface have no id: they are written back as read.  The shared key
// counters close the table.
constexpr CounterRow kJekraGroupCounters[] = {
    {1, CounterGroup::PowerOn, 0},         // PowerOnTimes
    {101, CounterGroup::Measurements, 0},  // MeasTimes
    {103, CounterGroup::Measurements, 2},  // MeasTimesForMAV
    {105, CounterGroup::Measurements, 1},  // MeasTimesForTrigger
    {110, CounterGroup::Measurements, 3},  // MeasTimesForSCI
    {111, CounterGroup::Measurements, 4},  // MeasTimesForSCE
    {202, CounterGroup::Parts, 0},         // TimesForFinder
    {204, CounterGroup::Parts, 1},         // TimesForLightTrap
    {302, CounterGroup::Flashes, 1},       // FlashTimesForColor_Xe2
};
constexpr auto kJekraCounters = halvo_metrics::WithKeyCounters(kJekraGroupCounters);

// JekraFunctionCodeTable: function code -> the instrument's function index,
// ordered by code.  The indexes 2, 22, 28 to 31, 58, 59, 66 and 72 do not
// occur; 1079 and 1206 have no row.
#define JEKRA_FUNCTION_CODES(X)                                                                        \
    X(1000, 0)  X(1010, 1)  X(1030, 3)  X(1070, 48) X(1071, 49) X(1072, 55) X(1073, 56) X(1074, 57)  \
    X(1077, 60) X(1078, 61) X(1101, 71) X(1102, 23) X(1103, 24) X(1104, 63) X(1105, 70) X(1110, 77)  \
    X(1201, 4)  X(1202, 6)  X(1203, 14) X(1204, 7)  X(1205, 5)  X(1207, 13) X(1208, 12) X(1209, 8)   \
    X(1210, 9)  X(1211, 10) X(1212, 11) X(1301, 15) X(1302, 17) X(1303, 21) X(1304, 18) X(1305, 16)  \
    X(1306, 20) X(1307, 19) X(1308, 62) X(1400, 25) X(1401, 32) X(1402, 33) X(1403, 26) X(1404, 27)  \
    X(1406, 34) X(1420, 64) X(1421, 65) X(1430, 67) X(1500, 36) X(1501, 37) X(1502, 38) X(1510, 39)  \
    X(1511, 40) X(1512, 41) X(1513, 42) X(1514, 45) X(1515, 43) X(1516, 44) X(1520, 46) X(1521, 73)  \
    X(1530, 47) X(1540, 50) X(1541, 51) X(1550, 52) X(1551, 53) X(1552, 35) X(1553, 54) X(1554, 68)  \
    X(1555, 75) X(1556, 69) X(1557, 74) X(1558, 76)
constexpr FunctionRow JekraFunctionCodeTable[] = {JEKRA_FUNCTION_CODES(HALVO_METRIC_FUNCTION_ROW)};
static_assert(std::size(JekraFunctionCodeTable) == 68);

}  // namespace

bool JekraFunctionCodeToIndex(int code, std::uint16_t* index) {
    return halvo_metrics::ConvertFunctionCodeToFuncNum(JekraFunctionCodeTable, code, index);
}

void JekraDevice::SetMetrics(int inId, int inValue) {
    halvo_metrics::SetMetrics(*this, kJekraCounters, JekraFunctionCodeToIndex, inId, inValue);
}

void JekraDevice::GetMetrics(int inId, int* outValue) {
    halvo_metrics::GetMetrics(*this, kJekraCounters, JekraFunctionCodeToIndex, inId, outValue);
}
