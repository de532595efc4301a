// The wavelength-calibration diagnosis traceability of the device classes
// whose instruments keep diagnosis records (WLC_1: the record number of the
// measurement traceability; WLC_2: one record by number, with its date,
// wavelength shift, temperature, correction flag and uuid), over a family's
// command classes and its correction table.  Every check that needs no
// reply runs before the command is sent.
#pragma once

#include <algorithm>
#include <cstdint>

#include "Instrument/DeviceDate.h"
#include "Instrument/ValueMap.h"
#include "Instrument/VeltoDevice.h"
#include "VeltoSDK.h"

namespace traceability {

// The correction flag: interface value, instrument code.
inline const ValueMap<std::int32_t, std::int32_t>& DiagnosisCorrections() {
    static const ValueMap<std::int32_t, std::int32_t> table{
        {0, 0},
        {1, 1},
    };
    return table;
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
    ThrowUnsupportedValueIf(prop->date[0] < 2000 || prop->date[0] > 2255 || !IsValidDate(prop->date));
    const std::int32_t correction = corrections.ToInstrument(diag->correction);
    Write c;
    c.SetCheckedScalar(0, num, 1, 1000);
    const VeltoDateTime date{prop->date[0], prop->date[1], prop->date[2], prop->date[3], prop->date[4], prop->date[5]};
    StoreDate(c, date, 1);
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
    VeltoDateTime date{};
    CopyReplyDate(c, &date);
    if (date.year == 0 && date.month == 0 && date.day == 0 && date.hour == 0 && date.minute == 0 && date.second == 0)
        throw VeltoException(VELTO_ERROR_NO_DATA);
    const std::int32_t fields[6] = {date.year + 2000, date.month, date.day, date.hour, date.minute, date.second};
    std::copy(std::begin(fields), std::end(fields), prop->date);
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
