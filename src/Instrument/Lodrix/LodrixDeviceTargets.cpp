// LodrixDevice targets: the header checks and transfers over the Lodrix
// protocol-1 classes, the spectral and colour-input transfers (the Lodrix
// spectra and colour values travel without gloss), the measurement-mode
// converters of the header and the custom index.  The whole-target
// sequences (every check of SaveTargetInfo before its first command), the
// data-completeness test and the parametric factors are NerroDevice's.
#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Instrument/Operations/CustomIndexSlots.h"
#include "Instrument/Lodrix/LodrixDevice.h"
#include "Instrument/Lodrix/LodrixValueMaps.h"
#include "Instrument/Operations/CodeTables.h"
#include "Sensor/Jekra/JekraCommands.h"

using halvo_targets::SetInDeclaredRange;
using namespace nerro_tables;

namespace {

// Field positions of STVS_4 / STVG_4.
constexpr std::size_t kTargetNo = 0;
// Observer and illuminant alternate: positions 2 and 3 belong to the first display condition, 4
// and 5 to the second. FillDisplayCondition picks the pair by its set argument, so these numbers
// must follow the field order of the command.
constexpr std::size_t kDispCondObs1 = 2;
constexpr std::size_t kDispCondIll1 = 3;
constexpr std::size_t kDispCondObs2 = 4;
constexpr std::size_t kDispCondIll2 = 5;
constexpr std::size_t kValues = 39;

// The double and the float stores of the target's spectra and colour values.
template <class T> struct TargetStores;
// Picks the double or float store at compile time. The functions return references to the live
// maps, so nothing is copied and a change made through them would reach the cache.
template <> struct TargetStores<double> {
    static auto& Spectral(NerroData& d) { return d.SpectralData; }
    static auto& Color(NerroData& d, std::size_t set) { return d.ColorData[set]; }
};
template <> struct TargetStores<float> {
    static auto& Spectral(NerroData& d) { return d.SpectralData32; }
    static auto& Color(NerroData& d, std::size_t set) { return d.ColorData32[set]; }
};

// Makes a cache record marked both valid and dirty, with at most 39 values copied. A colour
// record's condition is not set here; LoadTargetColorData adds it afterwards.
template <class Record> Record Written(const std::vector<float>& values) {
    Record r;
    r.Valid = r.Dirty = 1;
    std::copy_n(values.begin(), std::min(kValues, values.size()), r.values.begin());
    return r;
}

// Takes the first count values, narrowing doubles to float where needed. count must not exceed the
// size of values, as the range is not tested here.
template <class Values> std::vector<float> AsFloats(const Values& values, std::size_t count) {
    return std::vector<float>(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
}

// The data types of a measurement mode's Ref1 and Ref2.
std::pair<std::int32_t, std::int32_t> SpectralTypes(std::int32_t mode) {
    // Mode 3 uses types 3 and 4, every other mode 1 and 2. Loading and saving share this mapping,
    // so a spectrum goes back to the list it came from.
    return mode == 3 ? std::pair{3, 4} : std::pair{1, 2};
}

// One display condition (0 first, 1 second) of a colour record into an
// STVS_4: observer 0..1, illuminant 1..14 (first, sent as 0..13) or 0..14
// (second), then its first three values (-300..300).
template <class Command, class Record> void FillDisplayCondition(Command& c, std::size_t set, const Record& record) {
    // The two conditions need separate tables because only the second accepts illuminant 0.
    // Illuminant 1 is therefore sent as 0 in the first condition but as 1 in the second.
    const Map16& ills = set == 0 ? TargetFirstIlluminantCodes() : TargetSecondIlluminantCodes();
    const std::uint16_t obs = ObserverCodes().ToInstrument(record.cond.obs);
    const std::uint16_t ill = ills.ToInstrument(record.cond.illl);
    SetInDeclaredRange(c, set == 0 ? kDispCondObs1 : kDispCondObs2, obs);
    SetInDeclaredRange(c, set == 0 ? kDispCondIll1 : kDispCondIll2, ill);
    if (set == 0)
        c.SetParamArray6_M300To300(AsFloats(record.values, 3));
    else
        c.SetParamArray7_M300To300(AsFloats(record.values, 3));
}

// The STVS_4 commands of a colour target, checked and filled: colour data
// type 1 as DataType 0 when meas_scie is 0 or 2, type 2 as DataType 1 when
// it is 1 or 2, each needing its entry in both condition maps (-9953).
template <class Command, class T>
std::deque<Command> FillColorSaves(NerroData& cache, const VeltoTargetPropertyAll& r, std::int32_t n) {
    // A deque builds each command in place and does not move the earlier ones when it grows, so
    // the command class need not be movable.
    std::deque<Command> out;
    const std::int32_t s = r.meas_scie;
    for (std::int32_t type : {1, 2}) {
        // With meas_scie 0 just type 1 passes, with 1 just type 2, with 2 both. Any other value
        // skips both types and the result is an empty list.
        if ((type == 1 && s != 0 && s != 2) || (type == 2 && s != 1 && s != 2)) continue;
        auto& first = TargetStores<T>::Color(cache, 0);
        auto& second = TargetStores<T>::Color(cache, 1);
        // Tested before at() is used below, so a missing entry is reported as the library's own
        // error and not as std::out_of_range.
        ThrowUnsupportedValueIf(first.count(type) == 0 || second.count(type) == 0);
        Command& c = out.emplace_back();
        SetInDeclaredRange(c, kTargetNo, n);
        c.DataType->value = static_cast<std::uint16_t>(type - 1);
        FillDisplayCondition(c, 0, first.at(type));
        FillDisplayCondition(c, 1, second.at(type));
    }
    return out;
}

// As many values per spectrum as the command's lists hold.
template <class Command, class T> void FillSpecSave(NerroData& cache, std::int32_t n, std::int32_t mode, Command& c) {
    auto& store = TargetStores<T>::Spectral(cache);
    // The length comes from the freshly built command, whose lists must already have their full
    // size. The same function thus serves command classes with different list lengths.
    const std::size_t count = c.Ref1->values.size();
    const auto values = [&store, count](std::int32_t type) {
        const auto it = store.find(type);
        // A type that is not in the store is sent as zeros and raises no error here.
        return it == store.end() ? std::vector<float>(count, 0.0f) : AsFloats(it->second.values, count);
    };
    const auto [first, second] = SpectralTypes(mode);
    c.SetParamArray1_0To300(values(first));
    c.SetParamArray2_0To300(values(second));
    SetInDeclaredRange(c, kTargetNo, n);
}

}  // namespace

// ------------------------------------------------------------- converters
void LodrixDevice::ConvertTargetMeasCondModeToSdk(std::uint8_t code, VeltoTargetPropertyAll* record) {
    ThrowInvalidArgumentIf(record == nullptr);
    record->meas_mode = LodrixMeasModeTable().ToInterface(code);
}
void LodrixDevice::ConvertTargetMeasCondModeToInstrument(const VeltoTargetPropertyAll* record, std::uint8_t* code) {
    ThrowInvalidArgumentIf(record == nullptr || code == nullptr);
    *code = static_cast<std::uint8_t>(LodrixMeasModeTable().ToInstrument(record->meas_mode));
}

void LodrixDevice::TargetPropertyAllToSTVS2(Lodrix_1_STVS_2& command, std::uint32_t number,
                                            const VeltoTargetPropertyAll& record, bool uuidGiven) {
    NerroTargetPropertyAllToSTVS2(command, number, record, uuidGiven);
}

// ------------------------------------------------------------- the header cache
void LodrixDevice::SetTargetProperty(const VeltoTargetProperty* inProperty) {
    LODRIX_LOG(LOG_DEBUG, "LodrixDevice::SetTargetProperty", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    // The short record is widened so that both setters go through the same check. The check runs
    // before the base class stores anything, so a refused record leaves the held one as it was.
    CheckTargetHeaderRecord<Lodrix_1_STVS_2, Lodrix_1_STVS_8>(LongTargetForm(*inProperty), false);
    // Names VeltoDevice directly, so the call goes to that class's version and not to an override
    // further down.
    VeltoDevice::SetTargetProperty(inProperty);
}

void LodrixDevice::SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) {
    LODRIX_LOG(LOG_DEBUG, "LodrixDevice::SetTargetPropertyAll", "inProperty=%p",
               static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckTargetHeaderRecord<Lodrix_1_STVS_2, Lodrix_1_STVS_8>(*inProperty, true);
    VeltoDevice::SetTargetPropertyAll(inProperty);
}

// The Lodrix targets hold spectral data types 1 to 4 and colour data types
// 1 and 2 only (no gloss): another type is refused before anything else.
void LodrixDevice::SetTargetData(int32_t inDataType, const double* inData) {
    // The type is tested here and the data pointer is passed on untested, so a bad type is
    // reported first even when the pointer is null.
    ThrowUnsupportedValueIf(inDataType < 1 || inDataType > 4);
    NerroDevice::SetTargetData(inDataType, inData);
}
void LodrixDevice::SetTargetData32(int32_t inDataType, const float* inData) {
    ThrowUnsupportedValueIf(inDataType < 1 || inDataType > 4);
    NerroDevice::SetTargetData32(inDataType, inData);
}
void LodrixDevice::GetTargetDataColor(int32_t inDataType, int32_t inDispCondNo, VeltoColorCond* outCond,
                                      double* outData) {
    // Unlike in the setters above, the pointers are tested before the type: a null pointer
    // together with type 3 is reported as an invalid argument.
    ThrowInvalidArgumentIf(outData == nullptr || outCond == nullptr);
    ThrowUnsupportedValueIf(inDataType != 1 && inDataType != 2);
    NerroDevice::GetTargetDataColor(inDataType, inDispCondNo, outCond, outData);
}
void LodrixDevice::GetTargetDataColor32(int32_t inDataType, int32_t inDispCondNo, VeltoColorCond* outCond,
                                        float* outData) {
    ThrowInvalidArgumentIf(outData == nullptr || outCond == nullptr);
    ThrowUnsupportedValueIf(inDataType != 1 && inDataType != 2);
    NerroDevice::GetTargetDataColor32(inDataType, inDispCondNo, outCond, outData);
}

// ------------------------------------------------------------- header transfers
void LodrixDevice::LoadTargetHeader(int32_t n) {
    LoadTargetHeaderWith<Lodrix_1_STVG_2, Lodrix_1_STVG_8>(
        n, [this](Lodrix_1_STVG_2& c) { Perform_STVG_2(c); }, [this](Lodrix_1_STVG_8& c) { Perform_STVG_8(c); });
}

void LodrixDevice::CheckTargetHeaderSave(int32_t n) {
    // Both commands are filled for the checks this involves and then dropped; nothing is sent.
    Lodrix_1_STVS_2 header;
    Lodrix_1_STVS_8 level;
    FillTargetHeaderSave(n, header, level);
}

void LodrixDevice::SaveTargetHeader(int32_t n) {
    SaveTargetHeaderWith<Lodrix_1_STVS_2, Lodrix_1_STVS_8>(
        n, [this](Lodrix_1_STVS_2& c) { Perform_STVS_2(c); }, [this](Lodrix_1_STVS_8& c) { Perform_STVS_8(c); });
}

// ------------------------------------------------------------- reference data
template <class Reply>
void LodrixDevice::LoadTargetSpectraWith(std::int32_t targetNo, std::int32_t measMode,
                                         const std::function<void(Reply&)>& send) {
    Reply command;
    SetInDeclaredRange(command, kTargetNo, targetNo);
    // Sent before the cache is touched, so a failed exchange leaves the held spectra as they were.
    send(command);
    // Resets all four types to zero values with both flags set, so that no spectrum of the
    // previous target remains. The loop below then overwrites the two types of the current mode:
    // with measMode 3, types 3 and 4 hold the reply while 1 and 2 stay zero.
    for (std::int32_t type = 1; type <= 4; ++type) {
        NerroCache.SpectralData[type] = SpectralRecord{1, 1, {}};
        NerroCache.SpectralData32[type] = SpectralRecord32{1, 1, {}};
    }
    const auto [first, second] = SpectralTypes(measMode);
    // Pairs each type with a pointer to its reply list, so the lists are not copied. Both the
    // double and the float store are written, which keeps them equal whichever one is read or
    // saved later.
    for (auto [type, list] : {std::pair{first, &command.Ref1->values}, std::pair{second, &command.Ref2->values}}) {
        NerroCache.SpectralData[type] = Written<SpectralRecord>(*list);
        NerroCache.SpectralData32[type] = Written<SpectralRecord32>(*list);
    }
}

template <class Command>
void LodrixDevice::SaveTargetSpectraWith(std::int32_t targetNo, std::int32_t measMode,
                                         const std::function<void(Command&)>& send) {
    Command command;
    // data_attr 4 takes the spectra from the float store, any other value from the double store.
    // SaveTargetColorData uses a different test, data_attr above 4, for its float values.
    if (TargetProperty.data_attr == 4)
        FillSpecSave<Command, float>(NerroCache, targetNo, measMode, command);
    else
        FillSpecSave<Command, double>(NerroCache, targetNo, measMode, command);
    send(command);
}
template void LodrixDevice::LoadTargetSpectraWith(std::int32_t, std::int32_t,
                                                  const std::function<void(Jekra_1_STVG_100&)>&);
template void LodrixDevice::SaveTargetSpectraWith(std::int32_t, std::int32_t,
                                                  const std::function<void(Jekra_1_STVS_100&)>&);

void LodrixDevice::LoadTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) {
    // The reply class has to be named, since it cannot be deduced from a lambda.
    LoadTargetSpectraWith<Lodrix_1_STVG_100>(targetNo, measMode, [this](Lodrix_1_STVG_100& c) { Perform_STVG_100(c); });
}

void LodrixDevice::SaveTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) {
    SaveTargetSpectraWith<Lodrix_1_STVS_100>(targetNo, measMode, [this](Lodrix_1_STVS_100& c) { Perform_STVS_100(c); });
}

void LodrixDevice::LoadTargetColorData(int32_t n) {
    Lodrix_1_STVG_4 replies[2];
    for (std::uint16_t dataType = 0; dataType < 2; ++dataType) {
        SetInDeclaredRange(replies[dataType], kTargetNo, n);
        replies[dataType].DataType->value = dataType;
    }
    // Both replies are fetched before the first cache write, whatever meas_scie says, so a failure
    // of the second command does not leave half a target in the cache.
    Perform_STVG_4(replies[0]);
    Perform_STVG_4(replies[1]);
    // Relies on the header held in TargetProperty for the types to keep and the colour space, so
    // the header of this target must be in place before the call.
    const std::int32_t scie = TargetProperty.meas_scie;
    const std::int32_t colorSpace = ColorSpaceCodes().ToInterface(TargetProperty.data_attr);
    for (std::int32_t type : {1, 2}) {
        // meas_scie 1 skips type 1 and meas_scie 0 skips type 2; with 2 both are stored. A skipped
        // type keeps whatever entry the cache had.
        if ((type == 1 && scie == 1) || (type == 2 && scie == 0)) continue;
        const Lodrix_1_STVG_4& r = replies[type - 1];
        // Reverses the tables of FillDisplayCondition: a received illuminant 0 becomes 1 in the
        // first condition and stays 0 in the second. The colour space is not part of the reply
        // values used here; it comes from the header.
        const VeltoColorCond conds[2] = {
            {ObserverCodes().ToInterface(r.DispCondObs1->value),
             TargetFirstIlluminantCodes().ToInterface(r.DispCondIll1->value), colorSpace},
            {ObserverCodes().ToInterface(r.DispCondObs2->value),
             TargetSecondIlluminantCodes().ToInterface(r.DispCondIll2->value), colorSpace},
        };
        const std::vector<float>* inputs[2] = {&r.InputData1->values, &r.InputData2->values};
        for (std::size_t set = 0; set < 2; ++set) {
            auto wide = Written<ColorRecord>(*inputs[set]);
            wide.cond = conds[set];
            auto narrow = Written<ColorRecord32>(*inputs[set]);
            narrow.cond = conds[set];
            NerroCache.ColorData[set][type] = wide;
            NerroCache.ColorData32[set][type] = narrow;
        }
    }
}

void LodrixDevice::SaveTargetColorData(int32_t n) {
    // The complete list is built before the loop sends anything, so a missing colour entry for
    // type 2 is refused before type 1 has gone out. An empty list sends no command.
    std::deque<Lodrix_1_STVS_4> commands =
        TargetProperty.data_attr > 4 ? FillColorSaves<Lodrix_1_STVS_4, float>(NerroCache, TargetProperty, n)
                                     : FillColorSaves<Lodrix_1_STVS_4, double>(NerroCache, TargetProperty, n);
    for (Lodrix_1_STVS_4& c : commands) Perform_STVS_4(c);
}

// ------------------------------------------------------------- custom index
void LodrixDevice::LoadCustomIndex(int32_t* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    Lodrix_1_CDPG_0 command;
    Perform_CDPG_0(command);
    // Runs after the exchange, so out is not written when the command fails. SaveCustomIndex uses
    // the same item table, which lets a loaded list be saved back.
    lodrix_custom::ReadSlots(command, Lodrix1IndexItemTable(), out);
}

void LodrixDevice::SaveCustomIndex(const int32_t* list) {
    Lodrix_1_CDPS_0 command;
    // Filled before sending, so an item that is refused here stops the save with the instrument's
    // list unchanged.
    lodrix_custom::FillSlots(command, Lodrix1IndexItemTable(), list);
    Perform_CDPS_0(command);
}
