// Usage metrics of the Halvo device classes.  The instrument keeps its
// counters in groups, one read and one write command per group, and one
// counter per instrument function; a metric id names either a counter of a
// group or a function.  The operations work over the named senders of a
// device class (Perform_MTRG_3 .. Perform_MTRS_8 of HalvoDevice with the
// Halvo_1_ commands, of HalvoDevice2 with the Halvo_2_ commands; HalvoDevice3
// adds its own MTRG_7 / MTRS_7 and keeps HalvoDevice2's group senders) and
// the function table of its protocol version (from protocol 3 on, the
// device's virtual lookup over it).
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "Errors/VeltoException.h"
#include "Instrument/Records/CounterGroups.h"
#include "Instrument/VeltoDevice.h"
#include "Sensor/InstrumentCommand.h"

namespace halvo_metrics {

// The counter groups and their read-modify-write (CounterGroups.h).
using device_counters::CommandOfSender;
using device_counters::CounterAt;
using device_counters::CounterGroup;
using device_counters::CounterRow;
using device_counters::kCounterMax;
using device_counters::kNoMetricId;
using device_counters::SenderCommand;
using device_counters::WithGroup;
using device_counters::WriteGroupCounter;

// Function code -> the instrument's function number (FuncNum).
struct FunctionRow {
    int id;
    std::uint16_t number;
};

// The function tables, one row each: X(function code, FuncNum).  Each
// protocol version's table is the previous one's followed by its own rows.
#define HALVO1_METRIC_FUNCTIONS(X)                                                                     \
    X(1000, 0)  X(1010, 1)  X(1020, 2)  X(1030, 3)  X(1201, 4)  X(1205, 5)  X(1202, 6)  X(1204, 7)  \
    X(1209, 8)  X(1210, 9)  X(1211, 10) X(1212, 11) X(1208, 12) X(1207, 13) X(1203, 14) X(1301, 15) \
    X(1305, 16) X(1302, 17) X(1304, 18) X(1307, 19) X(1306, 20) X(1303, 21) X(1102, 23) X(1103, 24) \
    X(1400, 25) X(1403, 26) X(1404, 27) X(1401, 32) X(1402, 33) X(1406, 34) X(1552, 35) X(1500, 36) \
    X(1501, 37) X(1502, 38) X(1510, 39) X(1511, 40) X(1512, 41) X(1513, 42) X(1515, 43) X(1516, 44) \
    X(1514, 45) X(1520, 46) X(1530, 47) X(1070, 48) X(1071, 49) X(1540, 50) X(1541, 51) X(1550, 52) \
    X(1551, 53) X(1553, 54) X(1072, 55) X(1073, 56) X(1074, 57) X(1075, 58) X(1076, 59) X(1077, 60) \
    X(1078, 61) X(1308, 62) X(1104, 63) X(1420, 64) X(1421, 65) X(1430, 67) X(1554, 68) X(1556, 69) \
    X(1105, 70)
#define HALVO2_METRIC_FUNCTIONS(X) \
    HALVO1_METRIC_FUNCTIONS(X)     \
    X(1555, 71)
#define HALVO3_METRIC_FUNCTIONS(X)                                                                     \
    HALVO2_METRIC_FUNCTIONS(X)                                                                         \
    X(1557, 72) X(1213, 74) X(1214, 75) X(1558, 77) X(1521, 78) X(1310, 79) X(1311, 81) X(1504, 83) \
    X(1216, 84) X(1110, 85)

// One row of a function table from a line X(function code, FuncNum): every
// family's table is built from its list with it.
#define HALVO_METRIC_FUNCTION_ROW(CODE, NUMBER) halvo_metrics::FunctionRow{CODE, NUMBER},
inline constexpr FunctionRow kHalvo1MetricFunctions[] = {HALVO1_METRIC_FUNCTIONS(HALVO_METRIC_FUNCTION_ROW)};
inline constexpr FunctionRow kHalvo2MetricFunctions[] = {HALVO2_METRIC_FUNCTIONS(HALVO_METRIC_FUNCTION_ROW)};
inline constexpr FunctionRow kHalvo3MetricFunctions[] = {HALVO3_METRIC_FUNCTIONS(HALVO_METRIC_FUNCTION_ROW)};
static_assert(std::size(kHalvo1MetricFunctions) == 65 && std::size(kHalvo2MetricFunctions) == 66);
static_assert(std::size(kHalvo3MetricFunctions) == 76);

// The key counters: metric id, field in the Keys group's commands, the same
// for every family.  They close each family's counter table.
inline constexpr CounterRow kKeyCounters[] = {
    {401, CounterGroup::Keys, 0},   // KeyTimesForPower
    {402, CounterGroup::Keys, 1},   // KeyTimesForMeas
    {403, CounterGroup::Keys, 2},   // KeyTimesForMenu
    {404, CounterGroup::Keys, 3},   // KeyTimesForEsc
    {405, CounterGroup::Keys, 8},   // KeyTimesForUp
    {406, CounterGroup::Keys, 9},   // KeyTimesForDown
    {407, CounterGroup::Keys, 10},  // KeyTimesForLeft
    {408, CounterGroup::Keys, 11},  // KeyTimesForRight
    {409, CounterGroup::Keys, 12},  // KeyTimesForEnter
    {410, CounterGroup::Keys, 14},  // KeyTimesForST
};

// The key counters without a metric id, as rows the group write sends as
// 0 (kNoMetricId, CounterGroups.h).  A family whose key-counter write
// carries only the counters that have a metric id (Brask and Tavik)
// closes its table with them; the others send these counters back as read
// (Halvo).
inline constexpr CounterRow kKeyCountersSentAsZero[] = {
    {kNoMetricId, CounterGroup::Keys, 4},   // KeyTimesForSave
    {kNoMetricId, CounterGroup::Keys, 5},   // KeyTimesForInfo
    {kNoMetricId, CounterGroup::Keys, 6},   // KeyTimesForColor
    {kNoMetricId, CounterGroup::Keys, 7},   // KeyTimesForBackLight
    {kNoMetricId, CounterGroup::Keys, 13},  // KeyTimesForMeasSurface
};

// A family's counter table: the rows of its other groups, then the key
// counters (and, for the families that send them as 0, the key counters
// without a metric id).
template <std::size_t N, std::size_t M = 0>
constexpr std::array<CounterRow, N + std::size(kKeyCounters) + M> WithKeyCounters(
    const CounterRow (&groups)[N], std::span<const CounterRow, M> sentAsZero = {}) {
    std::array<CounterRow, N + std::size(kKeyCounters) + M> rows{};
    std::size_t n = 0;
    for (const CounterRow& row : groups) rows[n++] = row;
    for (const CounterRow& row : kKeyCounters) rows[n++] = row;
    for (const CounterRow& row : sentAsZero) rows[n++] = row;
    return rows;
}
template <std::size_t N>
constexpr auto WithKeyCountersUnnumberedAsZero(const CounterRow (&groups)[N]) {
    return WithKeyCounters(groups, std::span(kKeyCountersSentAsZero));
}

// The counter of a counter id in a device class's counter table (the
// Halvo classes': kHalvoCounters); nullptr for any other id (a table's
// kNoMetricId rows are never found).
extern const std::span<const CounterRow> kHalvoCounters;
const CounterRow* FindCounter(std::span<const CounterRow> counters, int id);

// The function lookup: scans the table from its first row; true and the
// row's number in *funcNum for the first row of that code, false (output
// untouched) when none matches.
bool ConvertFunctionCodeToFuncNum(std::span<const FunctionRow> table, int code, std::uint16_t* funcNum);

// The function lookup of a device class: a function table, or a callable
// bool(int code, std::uint16_t* funcNum) (a device's virtual lookup).
inline bool FindFunction(std::span<const FunctionRow> table, int code, std::uint16_t* funcNum) {
    return ConvertFunctionCodeToFuncNum(table, code, funcNum);
}
template <class Lookup>
    requires std::invocable<Lookup&, int, std::uint16_t*>
bool FindFunction(Lookup&& lookup, int code, std::uint16_t* funcNum) {
    return lookup(code, funcNum);
}

// A function table whose function number is the code itself: a constant,
// ordered list of codes and a membership test.  As a lookup it writes the
// code to *funcNum.
class FunctionCodeSet {
public:
    constexpr explicit FunctionCodeSet(std::span<const int> codes) : codes_(codes) {}
    bool Contains(int code) const { return std::binary_search(codes_.begin(), codes_.end(), code); }
    bool operator()(int code, std::uint16_t* funcNum) const {
        if (!Contains(code)) return false;
        *funcNum = static_cast<std::uint16_t>(code);
        return true;
    }

private:
    std::span<const int> codes_;
};
// The 76 function codes the Brask and Tavik instruments count, ascending.
inline constexpr int kBraskFunctionCodeList[] = {
    1000, 1010, 1030, 1070, 1071, 1072, 1073, 1074, 1077, 1078, 1101, 1102, 1103, 1104, 1105, 1110, 1116, 1201, 1202,
    1203, 1204, 1205, 1207, 1208, 1209, 1210, 1211, 1212, 1213, 1214, 1216, 1301, 1302, 1303, 1304, 1305, 1306, 1307,
    1308, 1310, 1311, 1400, 1401, 1402, 1403, 1404, 1406, 1420, 1421, 1430, 1500, 1501, 1502, 1504, 1510, 1511, 1512,
    1513, 1514, 1515, 1516, 1520, 1521, 1530, 1540, 1541, 1550, 1551, 1552, 1553, 1554, 1555, 1556, 1557, 1558, 1559,
};
static_assert(std::size(kBraskFunctionCodeList) == 76);
inline constexpr FunctionCodeSet kBraskFunctionCodeSet{kBraskFunctionCodeList};

// One counter group's part of SetMetrics and GetMetrics: false when the id
// is not one of the group's rows (nothing written), else the counter
// written or read; a negative value is -9992 before anything is sent, the
// getter reads the group's record first whatever the id.
template <class Device>
bool SetGroupCounter(Device& device, std::span<const CounterRow> counters, CounterGroup group, int id, int value) {
    const CounterRow* counter = FindCounter(counters, id);
    if (counter == nullptr || counter->group != group) return false;
    if (value < 0) throw VeltoSensorCommandArgumentException();
    WithGroup<Device>(group, [&](auto read, auto write) {
        if (group == CounterGroup::PowerOn) {
            // A group of one: written without a read.
            decltype(CommandOfSender(write)) power;
            power.SetCheckedScalar(0, value, 0, kCounterMax);
            (device.*write)(power);
        } else {
            WriteGroupCounter(device, read, write, counter->field, value, counters, group);
        }
    });
    return true;
}
template <class Device>
bool GetGroupCounter(Device& device, std::span<const CounterRow> counters, CounterGroup group, int id, int* outValue) {
    bool found = false;
    WithGroup<Device>(group, [&](auto read, auto) {
        decltype(CommandOfSender(read)) current;
        (device.*read)(current);
        const CounterRow* counter = FindCounter(counters, id);
        if (counter == nullptr || counter->group != group) return;
        *outValue = static_cast<int>(CounterAt(current, counter->field));
        found = true;
    });
    return found;
}

// The ten counter-group operations of a device class (SetPowerOnTimes ..
// GetKeyTimes) over its counter rows, one line per group.
#define HALVO_COUNTER_GROUP_OPERATION(CLASS, ROWS, SET, GET, GROUP)                                      \
    bool CLASS::SET(int inId, int inValue) {                                                              \
        return halvo_metrics::SetGroupCounter(*this, ROWS, device_counters::CounterGroup::GROUP, inId, inValue); \
    }                                                                                                     \
    bool CLASS::GET(int inId, int* outValue) {                                                            \
        return halvo_metrics::GetGroupCounter(*this, ROWS, device_counters::CounterGroup::GROUP, inId, outValue); \
    }
#define HALVO_COUNTER_GROUP_OPERATIONS(CLASS, ROWS)                                       \
    HALVO_COUNTER_GROUP_OPERATION(CLASS, ROWS, SetPowerOnTimes, GetPowerOnTimes, PowerOn) \
    HALVO_COUNTER_GROUP_OPERATION(CLASS, ROWS, SetMeasTimes, GetMeasTimes, Measurements)  \
    HALVO_COUNTER_GROUP_OPERATION(CLASS, ROWS, SetPartUseTimes, GetPartUseTimes, Parts)   \
    HALVO_COUNTER_GROUP_OPERATION(CLASS, ROWS, SetFlashTimes, GetFlashTimes, Flashes)     \
    HALVO_COUNTER_GROUP_OPERATION(CLASS, ROWS, SetKeyTimes, GetKeyTimes, Keys)

// SetMetrics of a Halvo device class: a counter id through the device
// class's group senders, any other id through its function lookup and its
// MTRS_7 sender.  Every check that needs no reply runs before the first
// command: an unknown id (-9953), then a negative value (-9992).
template <class Device, class Functions>
void SetMetrics(Device& device, std::span<const CounterRow> counters, Functions&& functions, int id, int value) {
    const CounterRow* counter = FindCounter(counters, id);
    std::uint16_t number = 0;
    if (counter == nullptr) ThrowUnsupportedValueIf(!FindFunction(functions, id, &number));
    if (value < 0) throw VeltoSensorCommandArgumentException();
    if (counter == nullptr) {
        SenderCommand<&Device::Perform_MTRS_7> times;
        times.SetParam0_0To32767(number);
        times.SetParam1_0To2147483647(value);
        device.Perform_MTRS_7(times);
        return;
    }
    if (counter->group == CounterGroup::PowerOn) {
        // The power-on counter is a group of one: written without a read.
        SenderCommand<&Device::Perform_MTRS_3> power;
        power.SetParam0_0To2147483647(value);
        device.Perform_MTRS_3(power);
        return;
    }
    WithGroup<Device>(counter->group, [&](auto read, auto write) {
        WriteGroupCounter(device, read, write, counter->field, value, counters, counter->group);
    });
}

// GetMetrics of a Halvo device class.  A count above 2147483647 comes out
// negative, as stored.
template <class Device, class Functions>
void GetMetrics(Device& device, std::span<const CounterRow> counters, Functions&& functions, int id, int* outValue) {
    ThrowInvalidArgumentIf(outValue == nullptr);
    if (const CounterRow* counter = FindCounter(counters, id)) {
        WithGroup<Device>(counter->group, [&](auto read, auto) {
            decltype(CommandOfSender(read)) current;
            (device.*read)(current);
            *outValue = static_cast<int>(CounterAt(current, counter->field));
        });
        return;
    }
    std::uint16_t number = 0;
    ThrowUnsupportedValueIf(!FindFunction(functions, id, &number));
    SenderCommand<&Device::Perform_MTRG_7> times;
    times.SetParam0_0To32767(number);
    device.Perform_MTRG_7(times);
    *outValue = static_cast<int>(times.FuncTimes->value);
}

// The same over the Halvo classes' counter table.
template <class Device, class Functions>
void SetMetrics(Device& device, Functions&& functions, int id, int value) {
    SetMetrics(device, kHalvoCounters, std::forward<Functions>(functions), id, value);
}
template <class Device, class Functions>
void GetMetrics(Device& device, Functions&& functions, int id, int* outValue) {
    GetMetrics(device, kHalvoCounters, std::forward<Functions>(functions), id, outValue);
}

}  // namespace halvo_metrics
