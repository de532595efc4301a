// The wavelength-calibration diagnosis traceability of the device classes
// whose instruments keep diagnosis records (WLC_1: the record number of the
// measurement traceability; WLC_2: one record by number, with its date,
// wavelength shift, temperature, correction flag and uuid), over a family's
// command classes and its correction table.  Every check that needs no
// reply runs before the command is sent.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "Base/KeptForever.h"
#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Operations/ValueMap.h"
#include "Instrument/VeltoDevice.h"
#include "VeltoSDK.h"

namespace traceability {

// The correction flag: interface value, instrument code.
inline const ValueMap<std::int32_t, std::int32_t>& DiagnosisCorrections() {
    static const auto& table = KeptForever(ValueMap<std::int32_t, std::int32_t>{
        {0, 0},
        {1, 1},
    });
    return table;
}

// A record's date from the date[6] of a property record into the six date
// fields of a command from `first` on: a year outside 2000..2255 or a day
// the month lacks -9953, a field out of range -9992.
inline void StoreRecordDate(InstrumentCommand& c, const std::int32_t* date, std::size_t first) {
    ThrowUnsupportedValueIf(date[0] < 2000 || date[0] > 2255 || !IsValidDate(date));
    StoreDate(c, VeltoDateTime{date[0], date[1], date[2], date[3], date[4], date[5]}, first);
}
// The reply's date into date[6], the year from 2000; an all-zero date is a
// record never written (-9991).
template <class Command> void LoadRecordDate(const Command& c, std::int32_t* date) {
    VeltoDateTime d{};
    CopyReplyDate(c, &d);
    if (d.year == 0 && d.month == 0 && d.day == 0 && d.hour == 0 && d.minute == 0 && d.second == 0)
        throw VeltoException(VELTO_ERROR_NO_DATA);
    const std::int32_t fields[6] = {d.year + 2000, d.month, d.day, d.hour, d.minute, d.second};
    std::copy(std::begin(fields), std::end(fields), date);
}

// WLC_1: the record number, 0..1000 (-9992 outside).
template <class Write, class Send> void SetDiagnosisTable(int num, Send&& send) {
    Write c;
    c.SetCheckedScalar(0, num, 0, 1000);
    send(c);
}
template <class Read, class Send> void GetDiagnosisTable(int* outNum, Send&& send) {
    ThrowInvalidArgumentIf(outNum == nullptr);
    Read c;
    send(c);
    *outNum = c.WaveCalTable->value;
}

// WLC_2, record num 1..1000: 0 is no record (-9953), beyond -9992; a year
// outside 2000..2255 or a day the month lacks -9953; the first three fields
// of the diagnosis record travel.
template <class Write, class Send>
void SetDiagnosisProp(int num, const VeltoTraceabilityProp* prop, const VeltoWaveDiagnosis* diag,
                      const ValueMap<std::int32_t, std::int32_t>& corrections, Send&& send) {
    ThrowInvalidArgumentIf(prop == nullptr || diag == nullptr);
    ThrowUnsupportedValueIf(num == 0);
    Write c;
    StoreRecordDate(c, prop->date, 1);
    const std::int32_t correction = corrections.ToInstrument(diag->correction);
    c.SetCheckedScalar(0, num, 1, 1000);
    c.SetCheckedScalar(7, diag->shift, -10, 10);
    c.SetCheckedScalar(8, diag->temperature, -256, 256);
    c.SetCheckedScalar(9, correction, 0, 1);
    c.WaveCalDiagUuid->values.assign(prop->uuid, prop->uuid + 16);
    send(c);
}
template <class Read, class Send>
void GetDiagnosisProp(int num, VeltoTraceabilityProp* prop, VeltoWaveDiagnosis* diag,
                      const ValueMap<std::int32_t, std::int32_t>& corrections, Send&& send) {
    ThrowInvalidArgumentIf(prop == nullptr || diag == nullptr);
    ThrowUnsupportedValueIf(num == 0);
    Read c;
    c.SetCheckedScalar(0, num, 1, 1000);
    send(c);
    LoadRecordDate(c, prop->date);
    const auto& uuid = c.WaveCalDiagUuid->values;
    std::fill(std::begin(prop->uuid), std::end(prop->uuid), 0);
    std::copy_n(uuid.begin(), std::min<std::size_t>(uuid.size(), 16), prop->uuid);
    std::int32_t correction = 0;
    ThrowUnsupportedValueIf(!corrections.FindValue(c.WaveCalCorrection->value, &correction));
    diag->correction = correction;
    diag->shift = c.WaveShiftVal->value;
    diag->temperature = c.WaveCalTemperture->value;
}

}  // namespace traceability
