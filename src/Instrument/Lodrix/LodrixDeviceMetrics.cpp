// LodrixDevice and LodrixDevice2: usage metrics over the Halvo metrics
// mechanism (Instrument/Halvo/HalvoDeviceMetrics.h) with the Lodrix counter
// layouts and function table.  A group write reads the group first and
// range-checks every counter before the write is sent; a negative value is
// refused before anything is exchanged.
#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Lodrix/LodrixDevice.h"
#include "Instrument/Lodrix/LodrixDevice2.h"

namespace {

using device_counters::CounterGroup;
using device_counters::CounterRow;
using halvo_metrics::FunctionRow;

// Metric id, group, field in the group's commands (protocol 1).
#define LODRIX1_COUNTERS                                                 \
    {1, CounterGroup::PowerOn, 0},         /* PowerOnTimes */            \
    {101, CounterGroup::Measurements, 0},  /* MeasTimes */               \
    {105, CounterGroup::Measurements, 1},  /* MeasTimesForTrigger */     \
    {103, CounterGroup::Measurements, 2},  /* MeasTimesForMAV */         \
    {104, CounterGroup::Measurements, 3},  /* MeasTimesForSAV */         \
    {110, CounterGroup::Measurements, 4},  /* MeasTimesForSCI */         \
    {111, CounterGroup::Measurements, 5},  /* MeasTimesForSCE */         \
    {201, CounterGroup::Parts, 0},         /* TimesForArea */            \
    {202, CounterGroup::Parts, 1},         /* TimesForFinder */          \
    {204, CounterGroup::Parts, 2},         /* TimesForLightTrap */       \
    {301, CounterGroup::Flashes, 1},       /* FlashTimesForColor_Xe1 */  \
    {302, CounterGroup::Flashes, 2},       /* FlashTimesForColor_Xe2 */  \
    {401, CounterGroup::Keys, 0},          /* KeyTimesForPower */        \
    {402, CounterGroup::Keys, 1},          /* KeyTimesForMeas */         \
    {403, CounterGroup::Keys, 2},          /* KeyTimesForMenu */         \
    {404, CounterGroup::Keys, 3},          /* KeyTimesForEsc */          \
    {405, CounterGroup::Keys, 8},          /* KeyTimesForUp */           \
    {406, CounterGroup::Keys, 9},          /* KeyTimesForDown */         \
    {407, CounterGroup::Keys, 10},         /* KeyTimesForLeft */         \
    {408, CounterGroup::Keys, 11},         /* KeyTimesForRight */        \
    {409, CounterGroup::Keys, 12},         /* KeyTimesForEnter */        \
    {410, CounterGroup::Keys, 14},         /* KeyTimesForST */
constexpr CounterRow kLodrixCounters[] = {LODRIX1_COUNTERS};
// Protocol 2: the same with the four measurement counters it adds.
constexpr CounterRow kLodrix2Counters[] = {
    LODRIX1_COUNTERS
    {112, CounterGroup::Measurements, 6},  // MeasTimesForSCIE
    {120, CounterGroup::Measurements, 7},  // MeasTimesForRef_UV100
    {121, CounterGroup::Measurements, 8},  // MeasTimesForRef_UVCut
    {122, CounterGroup::Measurements, 9},  // MeasTimesForRef_Flu
};
#undef LODRIX1_COUNTERS

// Function code -> FuncNum, searched from the first row.
#define LODRIX_METRIC_FUNCTIONS(X)                                                                     \
    X(1000, 0)  X(1010, 1)  X(1030, 3)                                                                 \
    X(1201, 4)  X(1205, 5)  X(1202, 6)  X(1204, 7)  X(1209, 8)  X(1210, 9)  X(1211, 10) X(1212, 11)  \
    X(1208, 12) X(1207, 13) X(1203, 14)                                                                \
    X(1301, 15) X(1305, 16) X(1302, 17) X(1304, 18) X(1307, 19) X(1306, 20) X(1303, 21)              \
    X(1102, 23) X(1103, 24)                                                                            \
    X(1400, 25) X(1403, 26) X(1404, 27) X(1401, 32) X(1402, 33) X(1406, 34)                          \
    X(1552, 35) X(1500, 36) X(1501, 37) X(1502, 38)                                                    \
    X(1510, 39) X(1511, 40) X(1512, 41) X(1513, 42) X(1515, 43) X(1516, 44) X(1514, 45)              \
    X(1520, 46) X(1530, 47) X(1070, 48) X(1071, 49) X(1540, 50) X(1541, 51) X(1550, 52) X(1551, 53)  \
    X(1553, 54)                                                                                        \
    X(1072, 55) X(1073, 56) X(1074, 57) X(1077, 60) X(1078, 61) X(1308, 62) X(1104, 63) X(1420, 64)  \
    X(1421, 65) X(1430, 67)                                                                            \
    X(1554, 68) X(1556, 69) X(1105, 70) X(1101, 71) X(1106, 72) X(1521, 73) X(1557, 74) X(1555, 75)  \
    X(1558, 76) X(1110, 77)
#define LODRIX_METRIC_FUNCTION_ROW(CODE, NUMBER) FunctionRow{CODE, NUMBER},
constexpr FunctionRow kLodrixFunctionTable[] = {LODRIX_METRIC_FUNCTIONS(LODRIX_METRIC_FUNCTION_ROW)};
#undef LODRIX_METRIC_FUNCTION_ROW
static_assert(std::size(kLodrixFunctionTable) == 69);

}  // namespace

bool LodrixDevice::ConvertFunctionCodeToFuncId(int code, std::uint16_t* funcNum) {
    return halvo_metrics::ConvertFunctionCodeToFuncNum(kLodrixFunctionTable, code, funcNum);
}

void LodrixDevice::SetMetrics(int inId, int inValue) {
    halvo_metrics::SetMetrics(*this, kLodrixCounters, ConvertFunctionCodeToFuncId, inId, inValue);
}

void LodrixDevice::GetMetrics(int inId, int* outValue) {
    halvo_metrics::GetMetrics(*this, kLodrixCounters, ConvertFunctionCodeToFuncId, inId, outValue);
}

// The measurement group through the protocol-2 senders (ten counters); every
// other group through LodrixDevice's.
void LodrixDevice2::SetMetrics(int inId, int inValue) {
    halvo_metrics::SetMetrics(*this, kLodrix2Counters, ConvertFunctionCodeToFuncId, inId, inValue);
}

void LodrixDevice2::GetMetrics(int inId, int* outValue) {
    halvo_metrics::GetMetrics(*this, kLodrix2Counters, ConvertFunctionCodeToFuncId, inId, outValue);
}
