// The calibration-count traceability of the device classes whose
// instruments keep the counts of their zero and white calibrations (MTR_11:
// the record number of a calibration kind; MTR_12: one record of a kind by
// number, its date and the first 32 sample and reference counts), over a
// family's command classes; the kind (0 zero, 1 white calibration) is a
// parameter.  Values 33 to 39 of the interface's lists never travel and
// are left as the caller had them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Instrument/DeviceDate.h"
#include "Instrument/VeltoDevice.h"
#include "VeltoSDK.h"

namespace traceability {

inline constexpr std::size_t kCountValues = 32;

template <class Write, class Send> void SetCountTable(int kind, int num, Send&& send) {
    Write c;
    c.CalType->value = static_cast<std::uint16_t>(kind);
    c.SetCheckedScalar(1, num, 0, 1000);
    send(c);
}
template <class Read, class Send> void GetCountTable(int kind, int* outNum, Send&& send) {
    ThrowInvalidArgumentIf(outNum == nullptr);
    Read c;
    c.CalType->value = static_cast<std::uint16_t>(kind);
    send(c);
    *outNum = c.CalTableForMetrix->value;
}

// num 0..1000 (-9992); a year outside 2000..2255 or a day the month lacks
// -9953; a negative count among the first 32 -9992.
template <class Write, class Send> void SetCountProp(int kind, int num, const VeltoCalCountProp* prop, Send&& send) {
    ThrowInvalidArgumentIf(prop == nullptr);
    ThrowUnsupportedValueIf(prop->date[0] < 2000 || prop->date[0] > 2255 || !IsValidDate(prop->date));
    Write c;
    c.CalType->value = static_cast<std::uint16_t>(kind);
    c.SetCheckedScalar(1, num, 0, 1000);
    const VeltoDateTime date{prop->date[0], prop->date[1], prop->date[2], prop->date[3], prop->date[4], prop->date[5]};
    StoreDate(c, date, 2);
    c.SetCheckedArray(8, std::vector<double>(prop->sample, prop->sample + kCountValues), 0, 2147483647);
    c.SetCheckedArray(9, std::vector<double>(prop->refere, prop->refere + kCountValues), 0, 2147483647);
    send(c);
}
template <class Read, class Send> void GetCountProp(int kind, int num, VeltoCalCountProp* prop, Send&& send) {
    ThrowInvalidArgumentIf(prop == nullptr);
    Read c;
    c.CalType->value = static_cast<std::uint16_t>(kind);
    c.SetCheckedScalar(1, num, 0, 1000);
    send(c);
    VeltoDateTime date{};
    CopyReplyDate(c, &date);
    if (date.year == 0 && date.month == 0 && date.day == 0 && date.hour == 0 && date.minute == 0 && date.second == 0)
        throw VeltoException(VELTO_ERROR_NO_DATA);
    const std::int32_t fields[6] = {date.year + 2000, date.month, date.day, date.hour, date.minute, date.second};
    std::copy(std::begin(fields), std::end(fields), prop->date);
    const auto& sample = c.countSmpForMetrix->values;
    const auto& refere = c.countRefForMetrix->values;
    std::copy_n(sample.begin(), std::min(sample.size(), kCountValues), prop->sample);
    std::copy_n(refere.begin(), std::min(refere.size(), kCountValues), prop->refere);
}

}  // namespace traceability
