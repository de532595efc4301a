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

#include "Instrument/VeltoDevice.h"
#include "Instrument/Traceability/WaveDiagnosisTraceability.h"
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
    Write c;
    StoreRecordDate(c, prop->date, 2);
    c.CalType->value = static_cast<std::uint16_t>(kind);
    c.SetCheckedScalar(1, num, 0, 1000);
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
    LoadRecordDate(c, prop->date);
    const auto& sample = c.countSmpForMetrix->values;
    const auto& refere = c.countRefForMetrix->values;
    std::copy_n(sample.begin(), std::min(sample.size(), kCountValues), prop->sample);
    std::copy_n(refere.begin(), std::min(refere.size(), kCountValues), prop->refere);
}

}  // namespace traceability
