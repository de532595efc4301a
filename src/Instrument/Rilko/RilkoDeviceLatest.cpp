// RilkoDevice: the measurement, the calibration dates in local time, and
// the latest data (gloss and the three spectral lists of each geometry)
// read from the instrument or through the host copy.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "Instrument/Rilko/RilkoDates.h"
#include "Instrument/Rilko/RilkoDevice.h"

namespace {

// The reply field a data type reads.
enum class LatestField { Gloss, Ref1, Ref2, Ref3 };

// UV settings as a bit set over the interface values 0..16.
constexpr std::uint32_t Uv(std::initializer_list<int> settings) {
    std::uint32_t bits = 0;
    for (int s : settings) bits |= 1u << s;
    return bits;
}
constexpr std::uint32_t kAnyUv = Uv({0, 7, 8, 9, 10, 11, 12, 15, 16});
constexpr std::uint32_t kUvCut = Uv({7, 8, 9, 10, 11, 12, 15, 16});
constexpr std::uint32_t kUvFlu = Uv({9, 10, 11, 12});

// One served data type: its request codes, the measurement type it needs,
// the reply field it reads and the UV settings under which it is delivered.
struct LatestRow {
    std::int32_t dataType;
    std::uint16_t measCondType;
    std::uint16_t dataTypeCode;
    std::int32_t needsType;
    LatestField field;
    std::uint32_t uv;
};
constexpr LatestRow kLatestRows[] = {
    {0, 0, 0, 0, LatestField::Gloss, kAnyUv},
    {1, 0, 0, 0, LatestField::Ref1, Uv({0})},
    {2, 0, 1, 0, LatestField::Ref1, Uv({0})},
    {10, 0, 0, 0, LatestField::Ref1, kAnyUv},
    {11, 0, 1, 0, LatestField::Ref1, kAnyUv},
    {12, 0, 0, 0, LatestField::Ref2, kUvCut},
    {13, 0, 1, 0, LatestField::Ref2, kUvCut},
    {14, 0, 0, 0, LatestField::Ref3, kUvFlu},
    {15, 0, 1, 0, LatestField::Ref3, kUvFlu},
    {16, 1, 0, 1, LatestField::Ref1, Uv({0, 7, 8, 15, 16})},
};
// The data type of each block of the latest-data record, in block order.
constexpr std::int32_t kBlockTypes[] = {0, 1, 2, 10, 11, 12, 13, 14, 15, 16};

// The row of a served data type; -9953 for any other.
const LatestRow& RowOf(std::int32_t dataType) {
    const auto* row = std::find_if(std::begin(kLatestRows), std::end(kLatestRows),
                                   [dataType](const LatestRow& r) { return r.dataType == dataType; });
    ThrowUnsupportedValueIf(row == std::end(kLatestRows));
    return *row;
}

bool Delivered(const LatestRow& row, std::int32_t uv) {
    return uv >= 0 && uv <= 16 && (row.uv & (1u << uv)) != 0;
}

template <class Latest>
const std::vector<float>& ListOf(const Latest& reply, LatestField field) {
    switch (field) {
    case LatestField::Ref2: return reply.Ref2->values;
    case LatestField::Ref3: return reply.Ref3->values;
    default: return reply.Ref1->values;
    }
}

bool AllBelowEpsilon(const double* values) {
    return std::all_of(values, values + 39, [](double v) { return std::fabs(v) < DBL_EPSILON; });
}

SpectralDataEntry Entry(const double (&block)[39]) {
    SpectralDataEntry entry;
    entry.filled = entry.filled2 = true;
    std::copy(std::begin(block), std::end(block), entry.values.begin());
    return entry;
}

// A state read of 0 or 1; -9952 for anything else.
std::uint16_t OffOn(std::int32_t value) {
    if (value != 0 && value != 1) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    return static_cast<std::uint16_t>(value);
}

}  // namespace

// ------------------------------------------------------------ measurement
void RilkoDevice::PerformMeasurement() {
    UpdateCalibrationIntervalWarning(false);
    HalvoDevice::PerformMeasurement();
}

void RilkoDevice::SetCalibrationInterval(int inInterval) {
    HalvoDevice::SetCalibrationInterval(inInterval);
    UpdateCalibrationIntervalWarning(false);
}

void RilkoDevice::GetWhiteCalibrationDate(VeltoDateTime* outDate) {
    HalvoDevice::GetWhiteCalibrationDate(outDate);
    UtcToLocalDate(outDate);
    UpdateCalibrationIntervalWarning(false);
}

void RilkoDevice::GetUserCalibrationDate(VeltoDateTime* outDate) {
    HalvoDevice::GetUserCalibrationDate(outDate);
    UtcToLocalDate(outDate);
    UpdateCalibrationIntervalWarning(false);
}

// -------------------------------------------------------------- data types
bool RilkoDevice::IsDataTypeUnavailable(std::int32_t dataType) {
    std::int32_t type = 0;
    GetMeasurementType(&type);
    const auto* row = std::find_if(std::begin(kLatestRows), std::end(kLatestRows),
                                   [dataType](const LatestRow& r) { return r.dataType == dataType; });
    return row == std::end(kLatestRows) || row->needsType != type;
}

void RilkoDevice::ConvertDataType(std::int32_t dataType, std::uint16_t* measCondType, std::uint16_t* dataTypeCode,
                                  std::uint16_t* trigger) {
    const LatestRow& row = RowOf(dataType);
    ThrowInvalidArgumentIf(measCondType == nullptr || dataTypeCode == nullptr || trigger == nullptr);
    ThrowUnsupportedValueIf(IsDataTypeUnavailable(dataType));
    if (dataType == 0) {
        std::int32_t mode = 0;
        GetMeasurementMode(&mode);
        ThrowNoDataIf(mode == 1);
    }
    std::int32_t trig = 0;
    IsTriggerData(&trig);
    *measCondType = row.measCondType;
    *dataTypeCode = row.dataTypeCode;
    *trigger = OffOn(trig);
}

// ------------------------------------------------------------ direct reads
// One request for a data type (its checks first).  The gloss goes to
// out[0] (-9991 below 0) and the answer is empty; otherwise the answer is
// the row's list, -9991 when the UV setting read after the request does
// not deliver it.
template <class Latest>
std::vector<float> RilkoDevice::RequestLatest(std::int32_t dataType, double* out) {
    const LatestRow& row = RowOf(dataType);
    Latest latest;
    std::uint16_t type = 0, code = 0, trigger = 0;
    ConvertDataType(dataType, &type, &code, &trigger);
    latest.MeasCondType->value = type;
    latest.DataType->value = code;
    latest.IsTrigger->value = trigger;
    Perform_MSCG_100(latest);
    std::int32_t uv = 0;
    GetUv(&uv);
    if (row.field == LatestField::Gloss) {
        out[0] = latest.Gloss->value;
        ThrowNoDataIf(!(out[0] >= 0.0));
        return {};
    }
    ThrowNoDataIf(!Delivered(row, uv));
    return ListOf(latest, row.field);
}

template <class Latest>
void RilkoDevice::ReadLatestSpec(std::int32_t dataType, double* out) {
    RowOf(dataType);
    ThrowInvalidArgumentIf(out == nullptr);
    const std::vector<float> list = RequestLatest<Latest>(dataType, out);
    if (list.empty()) return;
    std::copy_n(list.begin(), std::min<std::size_t>(list.size(), 39), out);
    ThrowNoDataIf(AllBelowEpsilon(out));
}

template <class Latest>
void RilkoDevice::ReadLatestColor(std::int32_t dataType, const VeltoColorCond* condition, double* out) {
    RowOf(dataType);
    ThrowInvalidArgumentIf(condition == nullptr || out == nullptr);
    const std::vector<float> list = RequestLatest<Latest>(dataType, out);
    if (!list.empty()) CalcColor(condition, list, out);
}

void RilkoDevice::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    ReadLatestSpec<Rilko_1_MSCG_100>(inDataType, outData);
}
void RilkoDevice::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    ReadLatestColor<Rilko_1_MSCG_100>(inDataType, inColorCond, outData);
}

// ---------------------------------------------------------- host copy
void RilkoDevice::LoadLatestData() { LoadLatest<Rilko_1_MSCG_100>(); }

template <class Latest>
void RilkoDevice::LoadLatest() {
    LatestDataCache.clear();
    std::int32_t type = 0, trigger = 0, mode = 0, specular = 0, uv = 0;
    GetMeasurementType(&type);
    const std::uint16_t typeCode = OffOn(type);
    IsTriggerData(&trigger);
    const std::uint16_t triggerCode = OffOn(trigger);
    GetMeasurementMode(&mode);
    GetSpecularComponent(&specular);
    GetUv(&uv);

    RilkoLatestData record;
    const auto store = [this, &record] {
        for (std::size_t k = 0; k < std::size(kBlockTypes); ++k) LatestDataCache[kBlockTypes[k]] = Entry(record.blocks[k]);
    };
    store();
    // A zero block counts as no data for a spectrum, but 0 is a gloss value:
    // the gloss entry waits for the replies, so that a load that fails on
    // the way leaves no gloss to read (-9991 from the cache).
    LatestDataCache.erase(kBlockTypes[0]);
    Latest latest;
    latest.MeasCondType->value = typeCode;
    latest.IsTrigger->value = triggerCode;
    for (int k = 0; k < 2; ++k) {
        if (specular != k && specular != 2) continue;
        latest.DataType->value = static_cast<std::uint16_t>(k);
        Perform_MSCG_100(latest);
        FillLatestDataFromReply(type, mode, k, uv, latest, record);
    }
    store();
}

// The host copy of a data type into out (39 values); -9991 when there is
// none or it holds no data.
void RilkoDevice::CopyLatest(std::int32_t dataType, double* out) {
    const LatestRow& row = RowOf(dataType);
    ThrowInvalidArgumentIf(out == nullptr);
    ThrowUnsupportedValueIf(IsDataTypeUnavailable(dataType));
    const auto it = LatestDataCache.find(dataType);
    ThrowNoDataIf(it == LatestDataCache.end());
    std::copy(it->second.values.begin(), it->second.values.end(), out);
    if (row.field == LatestField::Gloss) {
        std::int32_t mode = 0;
        GetMeasurementMode(&mode);
        ThrowNoDataIf(mode == 1 || !(out[0] >= 0.0));
        return;
    }
    ThrowNoDataIf(AllBelowEpsilon(out));
}

void RilkoDevice::GetLatestDataSpec(int32_t inDataType, double* outData) { CopyLatest(inDataType, outData); }

void RilkoDevice::GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    RowOf(inDataType);
    ThrowInvalidArgumentIf(inColorCond == nullptr);
    CopyLatest(inDataType, outData);
    if (inDataType == 0) return;
    CalcColor(inColorCond, std::vector<float>(outData, outData + 39), outData);
}

// The latest-data command classes of both versions.
template void RilkoDevice::ReadLatestSpec<Rilko_2_MSCG_100>(std::int32_t, double*);
template void RilkoDevice::ReadLatestColor<Rilko_2_MSCG_100>(std::int32_t, const VeltoColorCond*, double*);
template void RilkoDevice::LoadLatest<Rilko_2_MSCG_100>();
