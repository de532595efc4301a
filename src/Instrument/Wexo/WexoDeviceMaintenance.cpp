// WexoDevice: support memos, the diagnosis record, the colour lamp check and
// the usage metrics.
#include <cctype>
#include <cstring>
#include <vector>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Records/CounterGroups.h"
#include "Instrument/Measurement/LampIntensity.h"
#include "Instrument/Operations/ValueMap.h"
#include "Instrument/Wexo/WexoDevice.h"
#include "Offline/Wexo/Wexo2OfflineHandlers.h"

namespace {

// ------------------------------------------------------------ support memo
constexpr std::size_t kMemoDate = 6;   // characters 3..8 of the record's date
constexpr std::size_t kMemoPlace = 2;
constexpr std::size_t kMemoText = 50;
constexpr double kMemoNumberMin = 1, kMemoNumberMax = 20;

// The first n bytes of a text, zeros after its terminator.
std::vector<std::uint8_t> TextBytes(const char* text, std::size_t width, std::size_t n) {
    std::vector<std::uint8_t> out(n, 0);
    std::memcpy(out.data(), text, std::min(::strnlen(text, width), n));
    return out;
}

// ---------------------------------------------------------------- diagnosis
// Interface result 1, 2, 3 <-> instrument code 0, 2, 1.
const WexoCodeTable kDiagnosisResults{
    {1, 0},
    {2, 2},
    {3, 1},
};
constexpr std::size_t kDateFields = 6;      // Year .. Second
constexpr std::size_t kRecordScalars = 9;   // the date and the three results
constexpr std::size_t kUuidBytes = 16;

// Field `field` of a diagnosis read into the same field of the write, in
// the write field's range (-9992 outside it).
template <class Read, class Write>
void CopyDiagnosisField(const Read& read, Write& write, std::size_t field) {
    const SimRange& range = write.ParamAt(field).Range();
    write.SetCheckedScalar(field, static_cast<double>(ScalarFieldValue(read.ParamAt(field))), range.min, range.max);
}
// The result field of an interface item (0 Repeatability, 1
// Reproducibility, 2 LightSource) is field 6 + item.
constexpr std::size_t ResultField(std::uint32_t item) { return kDateFields + item; }

// --------------------------------------------------------------- lamp check
const std::vector<std::uint16_t> kLampCheckChannels{14, 28};
constexpr std::int32_t kLamps = 2;
constexpr std::int32_t kJigAngles = 2;
constexpr int kLampRepetitions = 3;

// ------------------------------------------------------------------ metrics
// Metric id -> counter group and field; 410 and 411 are the last two key
// counters in crossed order.
using device_counters::CounterGroup;
using device_counters::CounterRow;
constexpr CounterRow kWexoCounters[] = {
    {1, CounterGroup::PowerOn, 0},       {101, CounterGroup::Measurements, 0}, {105, CounterGroup::Measurements, 1},
    {203, CounterGroup::Parts, 0},       {301, CounterGroup::Flashes, 0},      {401, CounterGroup::Keys, 0},
    {402, CounterGroup::Keys, 1},        {403, CounterGroup::Keys, 2},         {404, CounterGroup::Keys, 3},
    {405, CounterGroup::Keys, 8},        {406, CounterGroup::Keys, 9},         {407, CounterGroup::Keys, 10},
    {408, CounterGroup::Keys, 11},       {409, CounterGroup::Keys, 12},        {410, CounterGroup::Keys, 14},
    {411, CounterGroup::Keys, 13},
};

const CounterRow* FindWexoCounter(int id) {
    for (const CounterRow& row : kWexoCounters)
        if (row.id == id) return &row;
    return nullptr;
}

}  // namespace

// ------------------------------------------------------------ support memo

void WexoDevice::SetSupportMemo(int inNum, const VeltoSupportMemo* inMemo) {
    ThrowInvalidArgumentIf(inMemo == nullptr);
    ThrowUnsupportedValueIf(FieldTextLength(inMemo->place) > kMemoPlace || FieldTextLength(inMemo->memo) > kMemoText);
    Wexo_1_SUPS_1 date;
    date.SetCheckedScalar(0, static_cast<double>(static_cast<std::uint32_t>(inNum)), kMemoNumberMin, kMemoNumberMax);
    // The date's first two characters ("20") are not stored; the six others
    // go as they stand.
    std::memcpy(date.SupportNoteDate->bytes.data(), inMemo->date + 2, kMemoDate);
    Wexo_1_SUPS_2 place;
    place.SupportNoteNo->value = date.SupportNoteNo->value;
    place.SupportNotePlace->bytes = TextBytes(inMemo->place, sizeof inMemo->place, kMemoPlace);
    Wexo_1_SUPS_3 text;
    text.SupportNoteNo->value = date.SupportNoteNo->value;
    text.SupportNote->bytes = TextBytes(inMemo->memo, sizeof inMemo->memo, kMemoText);
    Perform_SUPS_1(date);
    Perform_SUPS_2(place);
    Perform_SUPS_3(text);
}

void WexoDevice::GetSupportMemo(int inNum, VeltoSupportMemo* outMemo) {
    ThrowInvalidArgumentIf(outMemo == nullptr);
    Wexo_1_SUPG_1 date;
    date.SetCheckedScalar(0, static_cast<double>(static_cast<std::uint32_t>(inNum)), kMemoNumberMin, kMemoNumberMax);
    Wexo_1_SUPG_2 place;
    place.SupportNoteNo->value = date.SupportNoteNo->value;
    Wexo_1_SUPG_3 text;
    text.SupportNoteNo->value = date.SupportNoteNo->value;
    Exchange(date);
    Exchange(place);
    Exchange(text);

    // The stored six date characters follow "20" when any of them is
    // printable; a blank date reads with a NUL first byte.
    char stored[kMemoDate] = {};
    CopyBytes(date.SupportNoteDate->bytes, stored, kMemoDate);
    int shown = 0;
    for (const char ch : stored)
        if (ch != '\0' && !std::isspace(static_cast<unsigned char>(ch))) ++shown;
    std::memcpy(outMemo->date + 2, stored, kMemoDate);
    if (shown > 0) {
        outMemo->date[0] = '2';
        outMemo->date[1] = '0';
    } else {
        outMemo->date[0] = '\0';
        outMemo->date[1] = stored[1];
    }
    CopyBytes(place.SupportNotePlace->bytes, outMemo->place, kMemoPlace);
    CopyBytes(text.SupportNote->bytes, outMemo->memo, kMemoText);
}

// ---------------------------------------------------------------- diagnosis

void WexoDevice::SetDiagnosisDate(const VeltoDateTime* inDate) { SetDiagnosisDateWith<Wexo_1_MTRG_10, Wexo_1_MTRS_10>(inDate); }
void WexoDevice::GetDiagnosisDate(VeltoDateTime* outDate) { GetDiagnosisDateWith<Wexo_1_MTRG_10>(outDate); }
void WexoDevice::SetDiagnosisInfo(int inId, int inInfo) {
    SetDiagnosisInfoWith<Wexo_1_MTRG_10, Wexo_1_MTRS_10>(inId, inInfo, kDiagnosisResults);
}
void WexoDevice::GetDiagnosisInfo(int inId, int* outInfo) {
    GetDiagnosisInfoWith<Wexo_1_MTRG_10>(inId, outInfo, kDiagnosisResults);
}

// The bodies, over the record classes of a protocol version and its result
// table; the write's result fields hold the version's range.
template <class Read, class Write>
void WexoDevice::SetDiagnosisDateWith(const VeltoDateTime* inDate) {
    ThrowInvalidArgumentIf(inDate == nullptr);
    Write write;
    StoreDate(write, *inDate);  // checked before the record is read
    Read read;
    Exchange(read);
    for (std::size_t field = kDateFields; field < kRecordScalars; ++field) CopyDiagnosisField(read, write, field);
    write.Uuid->values = MakeDefaultUuidVector();
    Exchange(write);
}

template <class Read>
void WexoDevice::GetDiagnosisDateWith(VeltoDateTime* outDate) {
    ThrowInvalidArgumentIf(outDate == nullptr);
    Read read;
    Exchange(read);
    CopyReplyDate(read, outDate);
    outDate->year += 2000;
}

template <class Read, class Write>
void WexoDevice::SetDiagnosisInfoWith(int inId, int inInfo, const CodeTable& results) {
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(inId) > 2);
    const std::int32_t code = results.ToInstrument(inInfo);
    Read read;
    Exchange(read);
    Write write;
    for (std::size_t field = 0; field < kRecordScalars; ++field) CopyDiagnosisField(read, write, field);
    if (read.Uuid->values.size() != kUuidBytes) throw VeltoSensorCommandArgumentException();
    write.Uuid->values = read.Uuid->values;
    const std::size_t field = ResultField(static_cast<std::uint32_t>(inId));
    write.SetCheckedScalar(field, code, write.ParamAt(field).Range().min, write.ParamAt(field).Range().max);
    Exchange(write);
}

template <class Read>
void WexoDevice::GetDiagnosisInfoWith(int inId, int* outInfo, const CodeTable& results) {
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(inId) > 2);
    ThrowInvalidArgumentIf(outInfo == nullptr);
    Read read;
    Exchange(read);
    *outInfo = results.ToInterface(ScalarFieldValue(read.ParamAt(ResultField(static_cast<std::uint32_t>(inId)))));
}

// The protocol-2 record (results 0..3), for WexoDevice2.
template void WexoDevice::SetDiagnosisDateWith<Wexo_2_MTRG_10, Wexo_2_MTRS_10>(const VeltoDateTime*);
template void WexoDevice::GetDiagnosisDateWith<Wexo_2_MTRG_10>(VeltoDateTime*);
template void WexoDevice::SetDiagnosisInfoWith<Wexo_2_MTRG_10, Wexo_2_MTRS_10>(int, int, const CodeTable&);
template void WexoDevice::GetDiagnosisInfoWith<Wexo_2_MTRG_10>(int, int*, const CodeTable&);

// --------------------------------------------------------------- lamp check
// Two reference lists, then per lamp three rounds of a jig start and one
// reading per jig angle (20 exchanges).  Each reading's difference list is
// its first half less its second; a second half above the first is no
// usable reading and counts as a zero difference (-9967), never as a
// wrapped-around 32-bit count.

void WexoDevice::CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) {
    ThrowInvalidArgumentIf(outRatio1 == nullptr || outRatio2 == nullptr || outRatio3 == nullptr);
    std::vector<std::vector<std::uint32_t>> references;
    for (std::int32_t lamp = 0; lamp < kLamps; ++lamp) {
        Wexo_1_cget_9 reference;
        reference.DataType->value = static_cast<std::uint16_t>(lamp);
        Exchange(reference);
        references.push_back(reference.countRef->values);
    }
    std::vector<std::vector<std::vector<std::uint32_t>>> sets(kLamps);
    for (std::int32_t lamp = 0; lamp < kLamps; ++lamp) {
        for (int round = 0; round < kLampRepetitions; ++round) {
            Wexo_1_vels_5 start;
            Exchange(start);
            for (std::int32_t angle = 0; angle < kJigAngles; ++angle) {
                Wexo_1_velg_5 reading;
                reading.JigLight->value = lamp;
                reading.JigMeasAngle->value = angle;
                Exchange(reading);
                const auto& counts = reading.JigCount->values;
                const std::size_t half = counts.size() / 2;
                std::vector<std::uint32_t> difference(half);
                for (std::size_t i = 0; i < half; ++i)
                    difference[i] = counts[i] > counts[i + half] ? counts[i] - counts[i + half] : 0;
                sets[static_cast<std::size_t>(lamp)].push_back(std::move(difference));
            }
        }
    }
    std::vector<double> ratios(kLamps, 0.0);
    CalcLampIntensityForColor(references, sets, kLampCheckChannels, ratios, 1.0);
    *outRatio1 = static_cast<float>(ratios[0]);
    *outRatio2 = static_cast<float>(ratios[1]);
    *outRatio3 = 0.0f;
}

void WexoDevice::CalcLampIntensityForColor(std::vector<std::vector<std::uint32_t>> references,
                                           std::vector<std::vector<std::vector<std::uint32_t>>> sets,
                                           std::vector<std::uint16_t> channels, std::vector<double>& ratios,
                                           double scale) {
    CalcLampIntensityRatios(references, sets, channels, ratios, scale, "WexoDevice::CalcLampIntensityForColor");
}

// ------------------------------------------------------------------ metrics
// The value is checked before anything is read; the measurement and key
// groups are read, changed in one counter and written back whole (every
// counter read back passes the field's range before the write).

void WexoDevice::SetMetrics(int inId, int inValue) {
    const CounterRow* counter = FindWexoCounter(inId);
    ThrowUnsupportedValueIf(counter == nullptr);
    if (inValue < 0) throw VeltoSensorCommandArgumentException();
    device_counters::WithGroup<WexoDevice>(counter->group, [&](auto read, auto write) {
        if (counter->group == CounterGroup::Measurements || counter->group == CounterGroup::Keys) {
            device_counters::WriteGroupCounter(*this, read, write, counter->field, inValue);
            return;
        }
        decltype(device_counters::CommandOfSender(write)) single;
        single.SetCheckedScalar(0, inValue, 0, device_counters::kCounterMax);
        (this->*write)(single);
    });
}

void WexoDevice::GetMetrics(int inId, int* outValue) {
    ThrowInvalidArgumentIf(outValue == nullptr);
    const CounterRow* counter = FindWexoCounter(inId);
    ThrowUnsupportedValueIf(counter == nullptr);
    device_counters::WithGroup<WexoDevice>(counter->group, [&](auto read, auto) {
        decltype(device_counters::CommandOfSender(read)) current;
        (this->*read)(current);
        *outValue = static_cast<int>(device_counters::CounterAt(current, counter->field));
    });
}
