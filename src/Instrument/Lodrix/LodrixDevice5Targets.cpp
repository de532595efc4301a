// LodrixDevice5 target colour values: the host copy's two setters, the load
// of the data numbers the header uses and the save, over Lodrix_5_STVG_4 /
// STVS_4 with the protocol-5 target tables (first illuminant 1..23 as
// 0..22, second 0..23).  A colour target of this version holds the data
// attribute 1, 2 or 3 (colour space 0, 2, 4) in either precision.  The
// data types pair up as elsewhere: 1 and 2, or 5 and 6 under the UV pair
// (meas_uv 7); the first of the pair travels as DataType 0.
#include <algorithm>
#include <deque>
#include <vector>

#include "Instrument/Lodrix/LodrixDevice5.h"
#include "Instrument/Lodrix/LodrixDevice5ValueMaps.h"

namespace {

constexpr std::int32_t kFullAndCutUv = 7;
constexpr std::size_t kValues = 39;

template <class T> struct ColorStores;
template <> struct ColorStores<double> {
    static auto& Of(NerroData& d, std::size_t set) { return d.ColorData[set]; }
};
template <> struct ColorStores<float> {
    static auto& Of(NerroData& d, std::size_t set) { return d.ColorData32[set]; }
};

// The first three of a record's values, as the command carries them.
template <class Values> std::vector<float> FirstThree(const Values& values) {
    return {static_cast<float>(values[0]), static_cast<float>(values[1]), static_cast<float>(values[2])};
}

// One display condition (0 first, 1 second) into an STVS_4: its observer and
// illuminant through the protocol-5 target tables (-9953), then its first
// three values (-300..300, else -9992).
template <class Values>
void FillDisplayCondition(Lodrix_5_STVS_4& c, std::size_t set, const VeltoColorCond& cond, const Values& values) {
    if (set == 0) {
        const auto obs = Lodrix5TargetObs1ToInstrument().ToInstrument(cond.obs);
        const auto ill = Lodrix5TargetIll1ToInstrument().ToInstrument(cond.illl);
        c.SetParam2_0To1_U16(obs);
        c.SetParam3_0To22_U16(ill);
        c.SetParamArray6_M300To300(FirstThree(values));
    } else {
        const auto obs = Lodrix5TargetObs2ToInstrument().ToInstrument(cond.obs);
        const auto ill = Lodrix5TargetIll2ToInstrument().ToInstrument(cond.illl);
        c.SetParam4_0To1_U16(obs);
        c.SetParam5_0To23_U16(ill);
        c.SetParamArray7_M300To300(FirstThree(values));
    }
}

// Every check of a colour setter, then the data attribute of the colour
// space and the entry of display condition `set` under `type`.
template <class T>
void SetColorEntry(LodrixDevice5& d, std::int32_t type, std::int32_t set, const VeltoColorCond* cond, const T* data) {
    ThrowInvalidArgumentIf(cond == nullptr || data == nullptr);
    ThrowUnsupportedValueIf(type != 1 && type != 2 && type != 5 && type != 6);
    ThrowInvalidArgumentIf(static_cast<std::uint32_t>(set) > 1);
    ThrowUnsupportedValueIf(!d.IsTargetDataTypeValid(static_cast<std::uint32_t>(type)));
    const auto s = static_cast<std::size_t>(set);
    Lodrix_5_STVS_4 check;
    FillDisplayCondition(check, s, *cond, data);
    d.TargetProperty.data_attr = Lodrix5TargetColorSpaceToInstrument().ToInstrument(cond->colorSpace);
    d.TargetPropertyFilled = true;
    ColorRecordOf<T> record;
    record.Valid = record.Dirty = 1;
    record.cond = *cond;
    std::copy_n(data, kValues, record.values.begin());
    ColorStores<T>::Of(d.NerroCache, s)[type] = record;
}

// The STVS_4 commands of a save, checked and filled: the first data number
// under SCI and SCE (meas_scie 0 or 2) or the UV pair, the second under
// meas_scie 1 or 2 or the UV pair; each from the plain pair of keys (1, 2)
// when both display conditions hold it outside the UV pair, else from 5, 6,
// which both must then hold (-9953).
template <class T>
void FillColorSaves(NerroData& cache, const VeltoTargetPropertyAll& header, std::int32_t n,
                    std::deque<Lodrix_5_STVS_4>& out) {
    const std::int32_t scie = header.meas_scie;
    const bool pair = header.meas_uv == kFullAndCutUv;
    auto& first = ColorStores<T>::Of(cache, 0);
    auto& second = ColorStores<T>::Of(cache, 1);
    const auto held = [&](std::int32_t key) { return first.count(key) != 0 && second.count(key) != 0; };
    for (std::uint16_t dataType : {0, 1}) {
        if (!pair && scie != 2 && scie != dataType) continue;
        std::int32_t key = dataType + 1;
        if (pair || !held(key)) key = dataType + 5;
        ThrowUnsupportedValueIf(!held(key));
        Lodrix_5_STVS_4& c = out.emplace_back();
        c.SetParam0_1To1100_U16(n);
        c.DataType->value = dataType;
        FillDisplayCondition(c, 0, first.at(key).cond, first.at(key).values);
        FillDisplayCondition(c, 1, second.at(key).cond, second.at(key).values);
    }
}

}  // namespace

void LodrixDevice5::SetTargetDataColor(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                                       const double* inData) {
    SetColorEntry(*this, inDataType, inDispCondNo, inCond, inData);
}

void LodrixDevice5::SetTargetDataColor32(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                                         const float* inData) {
    SetColorEntry(*this, inDataType, inDispCondNo, inCond, inData);
}

void LodrixDevice5::LoadTargetColorData(int32_t n) {
    const std::int32_t scie = TargetProperty.meas_scie;
    const bool pair = TargetProperty.meas_uv == kFullAndCutUv;
    for (std::uint16_t dataType : {0, 1}) {
        // Outside the UV pair, SCI alone has no first and SCE alone no
        // second data number.
        if (!pair && scie == 1 - dataType) continue;
        Lodrix_5_STVG_4 reply;
        reply.SetParam0_1To1100_U16(n);
        reply.DataType->value = dataType;
        Perform_STVG_4(reply);
        StoreTargetColorData(reply, (pair ? 5 : 1) + dataType);
    }
}

void LodrixDevice5::StoreTargetColorData(const Lodrix_5_STVG_4& reply, std::int32_t key) {
    const std::int32_t colorSpace = Lodrix5TargetColorSpaceToInstrument().ToInterface(TargetProperty.data_attr);
    const VeltoColorCond conds[2] = {
        {Lodrix5TargetObs1ToSdk().ToInterface(reply.DispCondObs1->value),
         Lodrix5TargetIll1ToSdk().ToInterface(reply.DispCondIll1->value), colorSpace},
        {Lodrix5TargetObs2ToSdk().ToInterface(reply.DispCondObs2->value),
         Lodrix5TargetIll2ToSdk().ToInterface(reply.DispCondIll2->value), colorSpace},
    };
    const std::vector<float>* inputs[2] = {&reply.InputData1->values, &reply.InputData2->values};
    for (std::size_t set = 0; set < 2; ++set) {
        ColorRecord wide;
        ColorRecord32 narrow;
        wide.Valid = wide.Dirty = narrow.Valid = narrow.Dirty = 1;
        wide.cond = narrow.cond = conds[set];
        const std::size_t count = std::min<std::size_t>(3, inputs[set]->size());
        std::copy_n(inputs[set]->begin(), count, wide.values.begin());
        std::copy_n(inputs[set]->begin(), count, narrow.values.begin());
        NerroCache.ColorData[set][key] = wide;
        NerroCache.ColorData32[set][key] = narrow;
    }
}

void LodrixDevice5::SaveTargetColorData(int32_t n) {
    std::deque<Lodrix_5_STVS_4> commands;
    if (TargetProperty.data_attr < 5)
        FillColorSaves<double>(NerroCache, TargetProperty, n, commands);
    else
        FillColorSaves<float>(NerroCache, TargetProperty, n, commands);
    for (Lodrix_5_STVS_4& c : commands) Perform_STVS_4(c);
}
