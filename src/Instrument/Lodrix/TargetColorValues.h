// A target's colour values over one family's STVS_4 / STVG_4 classes with
// that family's display tables, for the families whose colour targets hold
// the data attribute 1, 2 or 3 (colour space 0, 2, 4) in either precision
// (LodrixDevice5, BraskDevice): the two setters' checks and cache update,
// the load of the data numbers the header uses, and the save.  A family
// gives its binding, one row of data:
//
//   const target_colors::Binding kBinding{&Obs1, &Ill1, &Obs2, &Ill2, kTypes, true};
//   target_colors::SetEntry<Lodrix_5_STVS_4>(*this, kBinding, type, set, cond, data);
//
// The first data number of a pair travels as DataType 0, the second as 1.
// Under the UV pair (meas_uv 7, bindings with uvPair) the data sits under
// the numbers 5 and 6, else under 1 and 2.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Operations/CodeTables.h"

namespace target_colors {

using Map16 = nerro_tables::Map16;

// The observer and illuminant tables of the two display conditions (each
// read with ToInstrument one way, ToInterface the other), the colour data
// types the setters take, and whether meas_uv 7 selects the UV pair.
struct Binding {
    const Map16& (*obs1)();
    const Map16& (*ill1)();
    const Map16& (*obs2)();
    const Map16& (*ill2)();
    std::span<const std::int32_t> types;
    bool uvPair;
};

inline constexpr std::int32_t kFullAndCutUv = 7;
inline constexpr std::size_t kValues = 39;
// Field positions of STVS_4 / STVG_4.
inline constexpr std::size_t kTargetNo = 0;
inline constexpr std::size_t kDispCondObs1 = 2;
inline constexpr std::size_t kDispCondIll1 = 3;
inline constexpr std::size_t kDispCondObs2 = 4;
inline constexpr std::size_t kDispCondIll2 = 5;

template <class T> struct Stores;
template <> struct Stores<double> {
    static auto& Of(NerroData& d, std::size_t set) { return d.ColorData[set]; }
};
template <> struct Stores<float> {
    static auto& Of(NerroData& d, std::size_t set) { return d.ColorData32[set]; }
};

// Whether a target header's data attribute holds colour values (else spectra).
inline bool HoldsColorValues(const VeltoTargetPropertyAll& r) { return r.data_attr != 0 && r.data_attr != 4; }

inline bool UsesUvPair(const Binding& b, const VeltoTargetPropertyAll& header) {
    return b.uvPair && header.meas_uv == kFullAndCutUv;
}

// One display condition (0 first, 1 second) into an STVS_4: its observer
// and illuminant through the binding's tables (-9953), each code within the
// class's declared bounds, then its first three values (-300..300), -9992.
template <class Command, class Values>
void FillDisplayCondition(const Binding& b, Command& c, std::size_t set, const VeltoColorCond& cond,
                          const Values& values) {
    const std::uint16_t obs = (set == 0 ? b.obs1 : b.obs2)().ToInstrument(cond.obs);
    const std::uint16_t ill = (set == 0 ? b.ill1 : b.ill2)().ToInstrument(cond.illl);
    halvo_targets::SetInDeclaredRange(c, set == 0 ? kDispCondObs1 : kDispCondObs2, obs);
    halvo_targets::SetInDeclaredRange(c, set == 0 ? kDispCondIll1 : kDispCondIll2, ill);
    std::vector<float> first3 = {static_cast<float>(values[0]), static_cast<float>(values[1]),
                                 static_cast<float>(values[2])};
    if (set == 0)
        c.SetParamArray6_M300To300(std::move(first3));
    else
        c.SetParamArray7_M300To300(std::move(first3));
}

// Every check of a colour setter (records -9992, type -9953, condition
// -9992, type allowed by the header -9953, the display condition on a
// scratch command), then the data attribute of the colour space (1..3 in
// both precisions) and the entry of display condition `set` under `type`.
template <class Colors, class T>
void SetEntry(NerroDevice& d, const Binding& b, std::int32_t type, std::int32_t set, const VeltoColorCond* cond,
              const T* data) {
    ThrowInvalidArgumentIf(cond == nullptr || data == nullptr);
    ThrowUnsupportedValueIf(std::find(b.types.begin(), b.types.end(), type) == b.types.end());
    ThrowInvalidArgumentIf(static_cast<std::uint32_t>(set) > 1);
    ThrowUnsupportedValueIf(!d.IsTargetDataTypeValid(static_cast<std::uint32_t>(type)));
    const auto s = static_cast<std::size_t>(set);
    Colors check;
    FillDisplayCondition(b, check, s, *cond, data);
    d.TargetProperty.data_attr = nerro_tables::ColorSpaceCodes().ToInstrument(cond->colorSpace);
    d.TargetPropertyFilled = true;
    ColorRecordOf<T> record;
    record.Valid = record.Dirty = 1;
    record.cond = *cond;
    std::copy_n(data, kValues, record.values.begin());
    Stores<T>::Of(d.NerroCache, s)[type] = record;
}

// The STVS_4 commands of a save, checked and filled: the first data number
// under meas_scie 0 or 2 (or the UV pair), the second under 1 or 2 (or the
// UV pair); each from the plain numbers (1, 2) when both display conditions
// hold them outside the UV pair, else from 5, 6, which both must then hold
// (-9953).  Colour values come from the float store for data_attr 5..7.
template <class Colors, class T>
void FillSaves(NerroData& cache, const Binding& b, const VeltoTargetPropertyAll& header, std::int32_t n,
               std::deque<Colors>& out) {
    const std::int32_t scie = header.meas_scie;
    const bool pair = UsesUvPair(b, header);
    auto& first = Stores<T>::Of(cache, 0);
    auto& second = Stores<T>::Of(cache, 1);
    const auto held = [&](std::int32_t key) { return first.count(key) != 0 && second.count(key) != 0; };
    for (std::uint16_t dataType : {0, 1}) {
        if (!pair && scie != 2 && scie != dataType) continue;
        std::int32_t key = dataType + 1;
        if (pair || (b.uvPair && !held(key))) key = dataType + 5;
        ThrowUnsupportedValueIf(!held(key));
        Colors& c = out.emplace_back();
        halvo_targets::SetInDeclaredRange(c, kTargetNo, n);
        c.DataType->value = dataType;
        FillDisplayCondition(b, c, 0, first.at(key).cond, first.at(key).values);
        FillDisplayCondition(b, c, 1, second.at(key).cond, second.at(key).values);
    }
}

// Every command of the save filled and checked, then sent in order.
template <class Colors, class Send> void Save(NerroDevice& d, const Binding& b, std::int32_t n, Send&& send) {
    std::deque<Colors> commands;
    if (d.TargetProperty.data_attr < 5)
        FillSaves<Colors, double>(d.NerroCache, b, d.TargetProperty, n, commands);
    else
        FillSaves<Colors, float>(d.NerroCache, b, d.TargetProperty, n, commands);
    for (Colors& c : commands) send(c);
}

// A received STVG_4 into both precisions of the colour cache under `key`:
// the colour space of the cached data_attr (-9952 for an attribute without
// one) and the four display codes (-9952) read before anything is stored.
template <class Reply> void Store(NerroDevice& d, const Binding& b, const Reply& reply, std::int32_t key) {
    const std::int32_t colorSpace = nerro_tables::ColorSpaceCodes().ToInterface(d.TargetProperty.data_attr);
    const VeltoColorCond conds[2] = {
        {b.obs1().ToInterface(reply.DispCondObs1->value), b.ill1().ToInterface(reply.DispCondIll1->value),
         colorSpace},
        {b.obs2().ToInterface(reply.DispCondObs2->value), b.ill2().ToInterface(reply.DispCondIll2->value),
         colorSpace},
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
        d.NerroCache.ColorData[set][key] = wide;
        d.NerroCache.ColorData32[set][key] = narrow;
    }
}

// The data numbers the cached header uses: outside the UV pair, SCI alone
// has no second and SCE alone no first; each read and stored in turn.
template <class Reply, class Send> void Load(NerroDevice& d, const Binding& b, std::int32_t n, Send&& send) {
    const std::int32_t scie = d.TargetProperty.meas_scie;
    const bool pair = UsesUvPair(b, d.TargetProperty);
    for (std::uint16_t dataType : {0, 1}) {
        if (!pair && scie == 1 - dataType) continue;
        Reply reply;
        halvo_targets::SetInDeclaredRange(reply, kTargetNo, n);
        reply.DataType->value = dataType;
        send(reply);
        Store(d, b, reply, (pair ? 5 : 1) + dataType);
    }
}

}  // namespace target_colors
