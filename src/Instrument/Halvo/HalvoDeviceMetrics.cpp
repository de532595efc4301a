// HalvoDevice: usage metrics.  The instrument keeps its counters in groups,
// one read and one write command per group, and one counter per instrument
// function; a metric id names either a counter of a group or a function.
#include <optional>
#include <typeinfo>

#include "Instrument/Halvo/HalvoDevice.h"

namespace {

enum class CounterGroup { PowerOn, Measurements, Parts, Flashes, Keys };

// A grouped counter: its metric id, its group and its field in the group's
// commands (counted from 0).
struct CounterRow {
    int id;
    CounterGroup group;
    std::size_t field;
};

constexpr CounterRow kCounters[] = {
    {1, CounterGroup::PowerOn, 0},         // PowerOnTimes
    {101, CounterGroup::Measurements, 0},  // MeasTimes
    {103, CounterGroup::Measurements, 2},  // MeasTimesForMAV
    {104, CounterGroup::Measurements, 3},  // MeasTimesForSAV
    {105, CounterGroup::Measurements, 1},  // MeasTimesForTrigger
    {201, CounterGroup::Parts, 0},         // TimesForArea
    {202, CounterGroup::Parts, 1},         // TimesForFinder
    {301, CounterGroup::Flashes, 0},       // FlashTimesForColor
    {305, CounterGroup::Flashes, 1},       // FlashTimesForGloss
    {401, CounterGroup::Keys, 0},          // KeyTimesForPower
    {402, CounterGroup::Keys, 1},          // KeyTimesForMeas
    {403, CounterGroup::Keys, 2},          // KeyTimesForMenu
    {404, CounterGroup::Keys, 3},          // KeyTimesForEsc
    {405, CounterGroup::Keys, 8},          // KeyTimesForUp
    {406, CounterGroup::Keys, 9},          // KeyTimesForDown
    {407, CounterGroup::Keys, 10},         // KeyTimesForLeft
    {408, CounterGroup::Keys, 11},         // KeyTimesForRight
    {409, CounterGroup::Keys, 12},         // KeyTimesForEnter
    {410, CounterGroup::Keys, 14},         // KeyTimesForST
};

// Function id -> the instrument's function number, searched from the top.
struct FunctionRow {
    int id;
    std::uint16_t number;
};

constexpr FunctionRow kMetricFunctionTable[] = {
    {1000, 0},  {1010, 1},  {1020, 2},  {1030, 3},  {1201, 4},  {1205, 5},  {1202, 6},  {1204, 7},  {1209, 8},
    {1210, 9},  {1211, 10}, {1212, 11}, {1208, 12}, {1207, 13}, {1203, 14}, {1301, 15}, {1305, 16}, {1302, 17},
    {1304, 18}, {1307, 19}, {1306, 20}, {1303, 21}, {1102, 23}, {1103, 24}, {1400, 25}, {1403, 26}, {1404, 27},
    {1401, 32}, {1402, 33}, {1406, 34}, {1552, 35}, {1500, 36}, {1501, 37}, {1502, 38}, {1510, 39}, {1511, 40},
    {1512, 41}, {1513, 42}, {1515, 43}, {1516, 44}, {1514, 45}, {1520, 46}, {1530, 47}, {1070, 48}, {1071, 49},
    {1540, 50}, {1541, 51}, {1550, 52}, {1551, 53}, {1553, 54}, {1072, 55}, {1073, 56}, {1074, 57}, {1075, 58},
    {1076, 59}, {1077, 60}, {1078, 61}, {1308, 62}, {1104, 63}, {1420, 64}, {1421, 65}, {1430, 67}, {1554, 68},
    {1556, 69}, {1105, 70},
};
static_assert(std::size(kMetricFunctionTable) == 65);

constexpr std::int64_t kCounterMax = 2147483647;

const CounterRow* FindCounter(int id) {
    for (const CounterRow& row : kCounters)
        if (row.id == id) return &row;
    return nullptr;
}

// The function number of a function id; -9953 when the table has none.
std::uint16_t FunctionNumber(int id) {
    for (const FunctionRow& row : kMetricFunctionTable)
        if (row.id == id) return row.number;
    throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
}

std::uint32_t CounterAt(const InstrumentCommand& command, std::size_t field) {
    return dynamic_cast<const Param_t<std::uint32_t>&>(*command.GetIdBlock()->RecvParams().at(field)).value;
}

// The command class a sender takes.
template <class T>
struct TypeTag {
    using type = T;
};
template <class Command>
TypeTag<Command> ClassOfSender(void (HalvoDevice::*)(Command&));

// Runs f with the group's read and write senders.
template <class F>
void WithGroup(CounterGroup group, F&& f) {
    switch (group) {
    case CounterGroup::PowerOn: return f(&HalvoDevice::Perform_MTRG_3, &HalvoDevice::Perform_MTRS_3);
    case CounterGroup::Measurements: return f(&HalvoDevice::Perform_MTRG_4, &HalvoDevice::Perform_MTRS_4);
    case CounterGroup::Parts: return f(&HalvoDevice::Perform_MTRG_5, &HalvoDevice::Perform_MTRS_5);
    case CounterGroup::Flashes: return f(&HalvoDevice::Perform_MTRG_6, &HalvoDevice::Perform_MTRS_6);
    case CounterGroup::Keys: return f(&HalvoDevice::Perform_MTRG_8, &HalvoDevice::Perform_MTRS_8);
    }
}

// Reads the group, replaces one counter and writes the whole group back;
// every counter passes the field's test (0 to 2147483647) before the write.
template <class Get, class Set>
void WriteGroupCounter(HalvoDevice& device, void (HalvoDevice::*read)(Get&), void (HalvoDevice::*write)(Set&),
                       std::size_t field, std::int32_t value) {
    Get current;
    (device.*read)(current);
    Set next;
    const std::size_t count = current.GetIdBlock()->RecvParams().size();
    for (std::size_t i = 0; i < count; ++i)
        next.SetCheckedScalar(i, i == field ? value : static_cast<double>(CounterAt(current, i)), 0, kCounterMax);
    (device.*write)(next);
}

}  // namespace

void HalvoDevice::SetMetrics(int inId, int inValue) {
    const CounterRow* counter = FindCounter(inId);
    const std::optional<std::uint16_t> function =
        counter ? std::nullopt : std::optional<std::uint16_t>(FunctionNumber(inId));
    // A negative value is refused before anything is read or written.
    if (inValue < 0) throw VeltoSensorCommandArgumentException();
    if (function) {
        Halvo_1_MTRS_7 times;
        times.SetParam0_0To32767(*function);
        times.SetParam1_0To2147483647(inValue);
        Perform_MTRS_7(times);
        return;
    }
    if (counter->id == 1) {
        Halvo_1_MTRS_3 power;
        power.SetParam0_0To2147483647(inValue);
        Perform_MTRS_3(power);
        return;
    }
    WithGroup(counter->group, [&](auto read, auto write) { WriteGroupCounter(*this, read, write, counter->field, inValue); });
}

void HalvoDevice::GetMetrics(int inId, int* outValue) {
    ThrowInvalidArgumentIf(outValue == nullptr);
    if (const CounterRow* counter = FindCounter(inId)) {
        WithGroup(counter->group, [&](auto read, auto) {
            typename decltype(ClassOfSender(read))::type current;
            (this->*read)(current);
            // A count above 2147483647 comes out negative, as stored.
            *outValue = static_cast<int>(CounterAt(current, counter->field));
        });
        return;
    }
    Halvo_1_MTRG_7 times;
    times.SetParam0_0To32767(FunctionNumber(inId));
    SendInline(times, -1, [this](Halvo_1_MTRG_7& c) { Offline_MTRG_7(OfflineMap, c); });
    *outValue = static_cast<int>(times.FuncTimes->value);
}
