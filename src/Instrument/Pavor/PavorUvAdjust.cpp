#include "Instrument/Pavor/PavorUvAdjust.h"

#include <cstring>

#include "Instrument/UvCodeTables.h"
#include "Instrument/ValueMap.h"

namespace pavor_uv {

namespace {

const ValueMap<std::int32_t, std::uint16_t>& AreaTable() {
    static const ValueMap<std::int32_t, std::uint16_t> table{
        {0, 1},  // large area
        {2, 0},  // small area
    };
    return table;
}

// UV setting -> fluorescence measurement condition: the direct addresses,
// then the measuring settings.
const ValueMap<std::int32_t, std::uint16_t>& FluMeasCondTable() {
    static const ValueMap<std::int32_t, std::uint16_t> table{
        {1, 0}, {13, 1}, {2, 2}, {14, 3},
        {7, 0}, {15, 1}, {8, 2}, {16, 3},
        {9, 0}, {10, 1}, {11, 2}, {12, 3},
    };
    return table;
}

template <class Map>
std::uint16_t CodeOf(const Map& map, std::int64_t value) {
    std::uint16_t code = 0;
    ThrowUnsupportedValueIf(!map.FindCode(value, &code));
    return code;
}
template <class Map>
std::int32_t ValueOf(const Map& map, std::uint16_t code) {
    std::int32_t value = 0;
    ThrowUnsupportedValueIf(!map.FindValue(code, &value));
    return value;
}

}  // namespace

std::uint16_t AreaCode(std::int64_t area) { return CodeOf(AreaTable(), area); }
std::int32_t AreaOfCode(std::uint16_t code) { return ValueOf(AreaTable(), code); }
std::uint16_t ModeCode(std::int64_t cond) { return CodeOf(FluCoefModeTable(), cond); }
std::int32_t ConditionOfMode(std::uint16_t code) { return ValueOf(FluCoefModeTable(), code); }

bool IsMeasuringUv(std::int64_t uv) { return (uv >= 7 && uv <= 12) || uv == 15 || uv == 16; }
bool IsDirectUv(std::int64_t uv) { return uv == 1 || uv == 2 || uv == 13 || uv == 14; }
std::uint16_t FluMeasCondOf(std::int64_t uv) { return CodeOf(FluMeasCondTable(), uv); }

void RequireSingleGeometry(int type) { ThrowUnsupportedValueIf(type != kSingleGeometry); }

CoefWrite BuildCoefWrite(int cond, int area, int uv, const VeltoUvAdjustCoef& utcRecord) {
    const std::uint16_t areaCode = AreaCode(area);
    const std::uint16_t mode = ModeCode(cond);
    const std::uint16_t fluCond = FluMeasCondOf(uv);
    CoefWrite write;
    write.ganz = cond == kUvCondGanz;
    Pavor_1_FLOS_0& header = write.header;
    header.MeasCondArea->value = areaCode;
    header.FluMeasCond->value = fluCond;
    header.FluCoefMode->value = mode;
    SetFluCoefDate(header, &utcRecord.date, kPavorFloDateField);

    Pavor_1_FLOS_1& arrays = write.arrays;
    arrays.MeasCondArea->value = areaCode;
    arrays.FluMeasCond->value = fluCond;
    arrays.SetFluCoef(DoubleArrayToVector39(utcRecord.coef));
    arrays.SetParamArray3_M200To200(DoubleArrayToVector39(utcRecord.corr));
    if (!write.ganz) return write;

    Pavor_1_FLOS_2& scalars = write.scalars;
    scalars.MeasCondArea->value = areaCode;
    scalars.FluMeasCond->value = fluCond;
    // D, then P .. DWS from the record's seven scalars.
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t field = 2 + i;
        const Param& p = scalars.ParamAt(field);
        scalars.SetCheckedScalar(field, i == 0 ? 1.0 : utcRecord.ganz[i - 1], p.Range().min, p.Range().max);
    }
    return write;
}

Pavor_1_FLOS_13 BuildTraceabilityWrite(int number, const VeltoTraceabilityProp& prop) {
    const std::int32_t* d = prop.date;
    ThrowUnsupportedValueIf(d[0] < 2000 || d[0] > 2255 || !IsValidDate(d));
    ThrowInvalidArgumentIf(number < 0 || number > kLastUvCalTable);
    Pavor_1_FLOS_13 write;
    write.UvCalTable->value = static_cast<std::uint8_t>(number);
    StoreDate(write, VeltoDateTime{d[0], d[1], d[2], d[3], d[4], d[5]}, 4);
    write.uuid->values.assign(std::begin(prop.uuid), std::end(prop.uuid));
    return write;
}

void CopyTraceabilityRead(const Pavor_1_FLOG_13& read, VeltoTraceabilityProp& prop, VeltoUvAdjustTraceability& uv) {
    VeltoDateTime date{};
    CopyReplyDate(read, &date);
    const bool dated = date.year != 0 || date.month != 0 || date.day != 0 || date.hour != 0 || date.minute != 0 ||
                       date.second != 0;
    ThrowNoDataIf(!dated);
    const std::int32_t area = AreaOfCode(read.MeasCondArea->value);
    const std::int32_t cond = ConditionOfMode(read.FluCoefMode->value);
    const std::int32_t values[6] = {date.year + 2000, date.month, date.day, date.hour, date.minute, date.second};
    std::copy(std::begin(values), std::end(values), prop.date);
    std::copy(read.uuid->values.begin(), read.uuid->values.begin() + 16, prop.uuid);
    uv.area = area;
    uv.uvcond = cond;
}

void Fit(VeltoDevice& device, std::int32_t area, int cond, int uv, const VeltoDateTime& now,
         VeltoUvAdjustCoef& record) {
    double result[kUvGanzOutputSize] = {};
    uv_adjust::ThrowEngineCode(
        device.UvAdjust->PerformUvAdjust(kSingleGeometry, area, cond, uv, kCoefficientCeiling, result));
    std::memcpy(record.coef, result, sizeof record.coef);
    std::memcpy(record.corr, result + kUvSpectrumSize, sizeof record.corr);
    std::memcpy(record.ganz, result + 2 * kUvSpectrumSize, sizeof record.ganz);
    record.date = now;
}

void RequireStoredData(VeltoDevice& device, std::int32_t area, int cond) {
    const UvAdjustManagerImpl& engine = device.UvAdjust->Impl();
    int samples = 1;
    if (cond == kUvCondGanz) {
        UvAdjustGanzSet set{};
        (void)engine.GetEachGanz(kSingleGeometry, &set);
        ThrowNoDataIf(set.count != 4 && set.count != 5);
        samples = set.count;
    }
    double full[kUvSpectrumSize];
    double cut[kUvSpectrumSize];
    for (int sample = 0; sample < samples; ++sample)
        uv_adjust::ThrowEngineCode(engine.GetData(kSingleGeometry, area, full, cut, sample));
}

// ------------------------------------------------ references, single geometry
namespace {

UvAdjustManager& Engine(VeltoDevice& device, int type) {
    RequireSingleGeometry(type);
    return *device.UvAdjust;
}
const double* PairOf(const VeltoUvAdjustIndex* in) { return in == nullptr ? nullptr : &in->value; }
double* PairOf(VeltoUvAdjustIndex* out) { return out == nullptr ? nullptr : &out->value; }

void SetIndex(VeltoDevice& device, int type, std::int16_t slot, const VeltoUvAdjustIndex* in) {
    UvAdjustManager& engine = Engine(device, type);
    uv_adjust::ThrowEngineCode(in == nullptr ? kUvReturnBadArgument
                                             : engine.SetEachIndexValue(kSingleGeometry, slot, PairOf(in)));
}
void GetIndex(VeltoDevice& device, int type, std::int16_t slot, VeltoUvAdjustIndex* out) {
    uv_adjust::ThrowEngineCode(Engine(device, type).Impl().GetEachIndexValue(kSingleGeometry, slot, PairOf(out)));
}
std::int32_t CurrentArea(VeltoDevice& device) {
    std::int32_t area = -1;
    device.GetMeasurementArea(&area);
    return area;
}

}  // namespace

void ClearUvAdjustInfo(VeltoDevice& device) { uv_adjust::ClearUvAdjustInfo(device); }

void SetEachProfileForUvAdjust(VeltoDevice& device, int inType, const double* inData) {
    uv_adjust::ThrowEngineCode(Engine(device, inType).SetEachProfile(kSingleGeometry, inData));
}
void GetEachProfileForUvAdjust(VeltoDevice& device, int inType, double* outData) {
    uv_adjust::ThrowEngineCode(Engine(device, inType).Impl().GetEachProfile(kSingleGeometry, outData));
}
void SetEachWiForUvAdjust(VeltoDevice& device, int inType, const VeltoUvAdjustIndex* inData) {
    SetIndex(device, inType, kUvIndexWi, inData);
}
void GetEachWiForUvAdjust(VeltoDevice& device, int inType, VeltoUvAdjustIndex* outData) {
    GetIndex(device, inType, kUvIndexWi, outData);
}
void SetEachTintForUvAdjust(VeltoDevice& device, int inType, const VeltoUvAdjustIndex* inData) {
    SetIndex(device, inType, kUvIndexTint, inData);
}
void GetEachTintForUvAdjust(VeltoDevice& device, int inType, VeltoUvAdjustIndex* outData) {
    GetIndex(device, inType, kUvIndexTint, outData);
}
void SetEachIsoBrightnessForUvAdjust(VeltoDevice& device, int inType, const VeltoUvAdjustIndex* inData) {
    SetIndex(device, inType, kUvIndexIsoBrightness, inData);
}
void GetEachIsoBrightnessForUvAdjust(VeltoDevice& device, int inType, VeltoUvAdjustIndex* outData) {
    GetIndex(device, inType, kUvIndexIsoBrightness, outData);
}
void SetEachGanzForUvAdjust(VeltoDevice& device, int inType, const VeltoUvAdjustGanz* inData) {
    UvAdjustManager& engine = Engine(device, inType);
    UvAdjustGanzSet set{};
    if (inData != nullptr) std::memcpy(&set, inData, sizeof set);
    uv_adjust::ThrowEngineCode(engine.SetEachGanz(kSingleGeometry, inData == nullptr ? nullptr : &set));
}
void GetEachGanzForUvAdjust(VeltoDevice& device, int inType, VeltoUvAdjustGanz* outData) {
    UvAdjustGanzSet set{};
    uv_adjust::ThrowEngineCode(
        Engine(device, inType).Impl().GetEachGanz(kSingleGeometry, outData == nullptr ? nullptr : &set));
    std::memcpy(outData, &set, sizeof set);
}
void SetDataForUvAdjust(VeltoDevice& device, int inType, int inNum, const double* inFull, const double* inCut) {
    UvAdjustManager& engine = Engine(device, inType);
    const std::int32_t area = CurrentArea(device);
    uv_adjust::ThrowEngineCode(engine.SetData(kSingleGeometry, area, inNum, inFull, inCut));
}
void GetDataForUvAdjust(VeltoDevice& device, int inType, int inNum, double* inFull, double* inCut) {
    UvAdjustManager& engine = Engine(device, inType);
    const std::int32_t area = CurrentArea(device);
    uv_adjust::ThrowEngineCode(engine.Impl().GetData(kSingleGeometry, area, inFull, inCut, inNum));
}

void SetProfileForUvAdjust(VeltoDevice& device, const double* inData) {
    device.SetEachProfileForUvAdjust(kSingleGeometry, inData);
}
void GetProfileForUvAdjust(VeltoDevice& device, double* outData) {
    device.GetEachProfileForUvAdjust(kSingleGeometry, outData);
}
void SetWiForUvAdjust(VeltoDevice& device, const VeltoUvAdjustIndex* inData) {
    device.SetEachWiForUvAdjust(kSingleGeometry, inData);
}
void GetWiForUvAdjust(VeltoDevice& device, VeltoUvAdjustIndex* outData) {
    device.GetEachWiForUvAdjust(kSingleGeometry, outData);
}
void SetTintForUvAdjust(VeltoDevice& device, const VeltoUvAdjustIndex* inData) {
    device.SetEachTintForUvAdjust(kSingleGeometry, inData);
}
void GetTintForUvAdjust(VeltoDevice& device, VeltoUvAdjustIndex* outData) {
    device.GetEachTintForUvAdjust(kSingleGeometry, outData);
}
void SetIsoBrightnessForUvAdjust(VeltoDevice& device, const VeltoUvAdjustIndex* inData) {
    device.SetEachIsoBrightnessForUvAdjust(kSingleGeometry, inData);
}
void GetIsoBrightnessForUvAdjust(VeltoDevice& device, VeltoUvAdjustIndex* outData) {
    device.GetEachIsoBrightnessForUvAdjust(kSingleGeometry, outData);
}
void SetGanzForUvAdjust(VeltoDevice& device, const VeltoUvAdjustGanz* inData) {
    device.SetEachGanzForUvAdjust(kSingleGeometry, inData);
}
void GetGanzForUvAdjust(VeltoDevice& device, VeltoUvAdjustGanz* outData) {
    device.GetEachGanzForUvAdjust(kSingleGeometry, outData);
}

}  // namespace pavor_uv
