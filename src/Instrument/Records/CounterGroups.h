// Usage counters kept in groups: one read and one write command per group,
// one 32-bit counter per field.  A metric id names a counter of a group (a
// device class's table of CounterRow); the read-modify-write below changes
// one counter and writes the group back whole.  The helpers work over the
// named senders Perform_MTRG_3 .. Perform_MTRS_8 of a device class.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "Sensor/InstrumentCommand.h"

namespace device_counters {

enum class CounterGroup { PowerOn, Measurements, Parts, Flashes, Keys };

// A grouped counter: its metric id, its group and its field in the group's
// commands (counted from 0).
struct CounterRow {
    int id;
    CounterGroup group;
    std::size_t field;
};

// The id of a row that names a counter without a metric id which the
// family's group write sends as 0 instead of the value read (Brask and
// Tavik: KeyTimesForSave, ..Info, ..Color, ..BackLight, ..MeasSurface).  No
// metric id finds such a row.  A family without these rows writes every
// counter it does not address back as read.
inline constexpr int kNoMetricId = std::numeric_limits<int>::min();

// True when rows hold a kNoMetricId row for that field of the group.
inline bool SentAsZero(std::span<const CounterRow> rows, CounterGroup group, std::size_t field) {
    for (const CounterRow& row : rows)
        if (row.id == kNoMetricId && row.group == group && row.field == field) return true;
    return false;
}

// Field `field` of a counter command (a 32-bit counter).
std::uint32_t CounterAt(const InstrumentCommand& command, std::size_t field);

inline constexpr std::int64_t kCounterMax = 2147483647;

// The command class a named sender takes.
template <class Owner, class Command>
Command CommandOfSender(void (Owner::*)(Command&));
template <auto Sender>
using SenderCommand = decltype(CommandOfSender(Sender));

// Runs f with the group's read and write senders of the device class.
template <class Device, class F>
void WithGroup(CounterGroup group, F&& f) {
    switch (group) {
    case CounterGroup::PowerOn: return f(&Device::Perform_MTRG_3, &Device::Perform_MTRS_3);
    case CounterGroup::Measurements: return f(&Device::Perform_MTRG_4, &Device::Perform_MTRS_4);
    case CounterGroup::Parts: return f(&Device::Perform_MTRG_5, &Device::Perform_MTRS_5);
    case CounterGroup::Flashes: return f(&Device::Perform_MTRG_6, &Device::Perform_MTRS_6);
    case CounterGroup::Keys: return f(&Device::Perform_MTRG_8, &Device::Perform_MTRS_8);
    }
}

// Reads the group, replaces one counter and writes the whole group back;
// every counter passes the field's test (0 to 2147483647) before the write,
// so a counter read back above it ends the call with nothing written.  The
// counters that rows mark as sent as 0 (kNoMetricId rows of the group) go
// out as 0 whatever was read.
template <class Device, class Read, class Write>
void WriteGroupCounter(Device& device, Read read, Write write, std::size_t field, std::int32_t value,
                       std::span<const CounterRow> rows = {}, CounterGroup group = CounterGroup::PowerOn) {
    decltype(CommandOfSender(read)) current;
    (device.*read)(current);
    decltype(CommandOfSender(write)) next;
    const std::size_t count = current.GetIdBlock()->RecvParams().size();
    for (std::size_t i = 0; i < count; ++i) {
        double v = static_cast<double>(CounterAt(current, i));
        if (i == field) v = value;
        else if (SentAsZero(rows, group, i)) v = 0.0;
        next.SetCheckedScalar(i, v, 0, kCounterMax);
    }
    (device.*write)(next);
}

}  // namespace device_counters
