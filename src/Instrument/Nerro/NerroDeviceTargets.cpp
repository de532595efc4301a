// NerroDevice targets: the host copy of one target (header, spectral,
// colour and gloss data in double and float stores), its checks against
// the commands a save sends, the stored-target list, deletion and the
// duplicate check, and the transfers between the copy and the instrument.
// A save checks everything it will send before its first command, so a
// refused save leaves the instrument's target as it was.
#include <algorithm>
#include <cstring>
#include <deque>
#include <span>
#include <type_traits>
#include <vector>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Nerro/RecordHeaderFillers.h"
#include "Instrument/Operations/CodeTables.h"
#include "Sensor/Layouts/TargetBitList.h"
#include "Sensor/Nerro/Nerro2Commands.h"
#include "Sensor/Dorvo/DorvoCommands.h"
#include "Sensor/Jekra/JekraCommands.h"
#include "Sensor/Lodrix/Lodrix2Commands.h"
#include "Sensor/Lodrix/Lodrix3Commands.h"
#include "Sensor/Brask/Brask1Commands.h"
#include "Sensor/Nerro/Nerro3Commands.h"
#include "Sensor/Nerro/Nerro5Commands.h"

using namespace nerro_tables;

namespace {

// Fixed upper bound for the active target number and the length handed to the target bitmap
// decoder. Commands that go through SetTargetNo take their upper bound from the command's own
// field instead, which may differ per instrument class.
constexpr std::int64_t kLastTarget = 1000;
// Counted in characters before the terminator. The name array itself is 64 bytes, so a name can
// fit the struct and still be refused.
constexpr std::size_t kNameLimit = 30;
constexpr std::int32_t kTypeGloss = 0;
constexpr std::int32_t kLastType = 6;  // the highest data type of any layout
constexpr std::int32_t kFullAndCutUv = 7;  // meas_uv of the pair with and without UV

// Declared noreturn so the range checks below can call it as a plain statement and carry on as if
// the value were in range.
[[noreturn]] void RefuseArgument() { throw VeltoSensorCommandArgumentException(); }

// A command field set from the caller's full value, checked lo..hi before
// it is narrowed to the field's width.
template <class T> void Store(Param_t<T>& field, std::int64_t value, std::int64_t lo, std::int64_t hi) {
    // The comparison runs in 64 bits on the value as given. Narrowing first would let 65537 slip
    // into a 16-bit field as 1 and address another target.
    if (value < lo || value > hi) RefuseArgument();
    field.value = static_cast<T>(value);
}
// Target numbers start at 1, so 0 and negative numbers are refused here for load, save, delete and
// duplicate check alike. The upper bound is whatever the command class declares for its field.
template <class Command> void SetTargetNo(Command& c, std::int64_t n) {
    Store(*c.TargetNo, n, 1, static_cast<std::int64_t>(c.TargetNo->Range().max));
}

// The search stops at the end of the array, so a name without a terminator gives 64 and then fails
// the 30 character limit instead of being read past its end.
std::size_t NameLength(const char (&name)[64]) {
    return static_cast<std::size_t>(std::find(name, name + 64, '\0') - name);
}

// Which data types a header's meas_mode and meas_scie allow; one row each
// (scie -1: any), the first matching row decides; no row: every type.
struct DataTypeRow {
    std::int32_t mode;
    std::int32_t scie;
    std::initializer_list<std::uint32_t> types;
};
// Rows with an exact component must stand before the -1 row of the same mode, because the first
// match decides. Mode 0 with component 1 stops at the second row and allows 0 and 2; mode 0 with
// component 2 falls through to the third row and allows 0, 1 and 2. Mode 2 allows gloss alone,
// whatever the component.
const DataTypeRow kDataTypeRows[] = {
    {0, 0, {0, 1}}, {0, 1, {0, 2}}, {0, -1, {0, 1, 2}},
    {1, 0, {1}},    {1, 1, {2}},    {1, -1, {1, 2}},
    {2, -1, {0}},   {3, -1, {3, 4}},
};
bool DataTypeAllowed(std::int32_t mode, std::int32_t scie, std::uint32_t type) {
    // A matching row gives the final answer even when that answer is no; later rows are not tried
    // for a type the first match lacks.
    for (const DataTypeRow& row : kDataTypeRows)
        if (row.mode == mode && (row.scie == -1 || row.scie == scie))
            return std::find(row.types.begin(), row.types.end(), type) != row.types.end();
    // Reached when no row has this mode, or when the mode has no row for the component.
    return true;
}

// ---- the double and the float stores of NerroData, one set per element type.
template <class T> struct Stores;
// These two specialisations let the set, get and save templates be written once: the element type
// of the caller's pointer selects the store. The accessors return references into the cache, so
// writing through them changes the device's copy.
template <> struct Stores<double> {
    static auto& Spectral(NerroData& d) { return d.SpectralData; }
    static auto& Color(NerroData& d, std::size_t set) { return d.ColorData[set]; }
    static auto& Gloss(NerroData& d) { return d.ColorGloss; }
    static constexpr std::int32_t kAttrBase = 0;  // colour data_attr 1..3
};
template <> struct Stores<float> {
    static auto& Spectral(NerroData& d) { return d.SpectralData32; }
    static auto& Color(NerroData& d, std::size_t set) { return d.ColorData32[set]; }
    static auto& Gloss(NerroData& d) { return d.ColorGloss32; }
    // The offset of 4 puts the element type into data_attr itself. A colour space code of 2 is
    // kept as 2 for doubles and 6 for floats, and FloatHeld later picks the store from that number
    // alone.
    static constexpr std::int32_t kAttrBase = 4;  // colour data_attr 5..7
};

// With the default count the source must hold 39 readable elements, also for gloss and colour,
// where fewer of them are checked or sent. Callers with a shorter source have to pass its length.
template <class Record, class T> Record Filled(const T* values, std::size_t count = 39) {
    Record r;
    r.Valid = r.Dirty = 1;
    // A longer source is cut at 39 values; a 31 value list from an instrument fills the first 31
    // places.
    std::copy_n(values, std::min<std::size_t>(count, 39), r.values.begin());
    return r;
}

// Converts element by element to float, the type the command lists carry. Range checks made on the
// result therefore see the rounded value that would be sent, not the caller's double.
template <class T> std::vector<float> AsFloats(const T* values, std::size_t count) {
    return std::vector<float>(values, values + count);
}

// The gloss value of a set command: 0..400 tested on the float.
float CheckedGloss(float gloss) {
    // Written as a negated conjunction so that NaN is refused too: every comparison with NaN is
    // false, whereas a test for below 0 or above 400 would let it pass.
    if (!(gloss >= 0.0f && gloss <= 400.0f)) RefuseArgument();
    return gloss;
}

// 0 marks spectral data in the double store and 4 spectral data in the float store; the colour
// values lie in between and above, 1..3 and 5..7.
bool IsSpectralAttr(std::int32_t attr) { return attr == 0 || attr == 4; }

// Uses find because operator[] on the map would insert an empty record for a missing key, and
// later presence checks would then take that record for real data.
template <class Map> bool Holds(const Map& m, std::int32_t key) { return m.find(key) != m.end(); }

// The display-condition codes of one set (0: first, 1: second) of STVS_4.
struct DispCodes {
    std::uint16_t obs;
    std::uint16_t ill;
};
// The illuminant table of a display condition (0, 1) of a colour command:
// a class whose first illuminant goes up to code 22 is a protocol-5 class
// (1..23 and 0..23), any other shows 1..14 and 0..14.
template <class Command> const Map16& IlluminantsOf(const Command& c, std::size_t set) {
    // The first illuminant field decides for both display conditions, so a class is treated as
    // wide or narrow as a whole. A first illuminant maximum of 13 or 14 selects the narrow tables,
    // one of 23 the wide ones.
    const bool wide = c.DispCondIll1->Range().max >= 22;
    if (set == 0) return wide ? FirstIlluminantCodes() : TargetFirstIlluminantCodes();
    return wide ? SecondIlluminantCodes() : TargetSecondIlluminantCodes();
}
// Translates the caller's observer and illuminant into instrument codes without range checks on
// the class; SetDispCodes does those afterwards, so the two calls belong together.
template <class Command> DispCodes DispCodesOf(const Command& c, std::size_t set, const VeltoColorCond& cond) {
    return {ObserverCodes().ToInstrument(cond.obs), IlluminantsOf(c, set).ToInstrument(cond.illl)};
}
// Each code within the bounds the class declares.
template <class Command> void SetDispCodes(Command& c, std::size_t set, DispCodes codes) {
    // The class's own maximum is read from the field and widened to the type Store compares in. A
    // code that the table knows but this class does not accept is therefore still refused.
    const auto bound = [](const auto& field) { return static_cast<std::int64_t>(field->Range().max); };
    if (set == 0) {
        Store(*c.DispCondObs1, codes.obs, 0, 1);
        Store(*c.DispCondIll1, codes.ill, 0, bound(c.DispCondIll1));
    } else {
        Store(*c.DispCondObs2, codes.obs, 0, 1);
        Store(*c.DispCondIll2, codes.ill, 0, bound(c.DispCondIll2));
    }
}
// Each display condition has its own list of three values: condition 0 goes to array 6 and
// condition 1 to array 7. The list setters are also used for their range check on commands that
// are never sent.
template <class Command> void SetInputData(Command& c, std::size_t set, std::vector<float> first3) {
    if (set == 0)
        c.SetParamArray6_M300To300(std::move(first3));
    else
        c.SetParamArray7_M300To300(std::move(first3));
}

// The key of the first of the two data sets a target sends (the second is
// the next key): 3 under measurement mode 3, 5 under the UV pair, else 1.
std::int32_t FirstSpectralKey(std::int32_t mode, std::int32_t uv) {
    // Mode 3 is tested first and wins over the UV setting. Mode 1 with UV 7 gives 5, so keys 5 and
    // 6 are used; mode 3 with UV 7 still gives 3, so keys 3 and 4 are used.
    if (mode == 3) return 3;
    return uv == kFullAndCutUv ? 5 : 1;
}

// ---- the target data operations over the element type
using Use = NerroDevice::DataTypeUse;

// Stores one spectrum or gloss value in the host copy without talking to the instrument. All
// checks come before the single write at the end, so a refused call leaves the stored record as it
// was.
template <class T> void SetSpectral(NerroDevice& d, std::int32_t type, const T* data) {
    // The signed range test must come before the cast to unsigned further down, which relies on
    // the type not being negative.
    ThrowUnsupportedValueIf(!d.IsDataTypeKnown(type, Use::Set));
    ThrowInvalidArgumentIf(data == nullptr);
    // Needs a header in the cache, since without one no type is valid. Set the target property
    // first: a header with mode 1 and component 0, for instance, admits type 1 and refuses types 0
    // and 2.
    ThrowUnsupportedValueIf(!d.IsTargetDataTypeValid(static_cast<std::uint32_t>(type)));
    // A scratch command that is never sent. Its list setters apply the same limits a save would
    // meet, so bad values are reported when they are set and not when the target is stored.
    Nerro_1_STVS_100 check;
    // Odd types are checked in the first list and even ones in the second, matching the save,
    // where the first key (1, 3 or 5) goes out in list 1 and its successor in list 2.
    if (type == kTypeGloss)
        check.Gloss->value = CheckedGloss(static_cast<float>(data[0]));
    else if (type % 2 == 1)
        check.SetParamArray1_0To300(AsFloats(data, 39));
    else
        check.SetParamArray2_0To300(AsFloats(data, 39));
    // Replaces any earlier record of this type in the store of this element type; the other store
    // is not touched. Unlike the colour setter this leaves data_attr alone, so the header already
    // has to name the store that a save should read.
    Stores<T>::Spectral(d.NerroCache)[type] = Filled<SpectralRecordOf<T>>(data);
}

// Reads from the host copy, so a stored target has to be loaded before its spectra can be fetched
// here.
template <class T> void GetSpectral(NerroDevice& d, std::int32_t type, T* out) {
    ThrowUnsupportedValueIf(!d.IsDataTypeKnown(type, Use::Get));
    ThrowInvalidArgumentIf(out == nullptr);
    auto& store = Stores<T>::Spectral(d.NerroCache);
    auto it = store.find(type);
    ThrowNoDataIf(it == store.end());
    // A record can outlast the header it was set under. If the present header does not admit the
    // type, the answer is the same as for a missing record.
    ThrowNoDataIf(!d.IsTargetDataTypeValid(static_cast<std::uint32_t>(type)));
    // The whole values array is copied, also for gloss, so the output buffer must have room for
    // all of it and not just for the one meaningful number.
    std::copy(it->second.values.begin(), it->second.values.end(), out);
}

// Stores colour values for one display condition, or gloss, after trying them on a scratch command
// of class Colors. That class supplies the illuminant table and code bounds, which is how
// different protocol versions share this code.
template <class Colors, class T>
void SetColor(NerroDevice& d, std::int32_t type, std::int32_t set, const VeltoColorCond* cond, const T* data) {
    ThrowInvalidArgumentIf(data == nullptr || cond == nullptr);
    ThrowUnsupportedValueIf(!d.IsDataTypeKnown(type, Use::Set));
    // The cast turns a negative number into a very large one, so a single comparison refuses both
    // -1 and 2. It also guards the array index used below.
    ThrowInvalidArgumentIf(static_cast<std::uint32_t>(set) > 1);
    ThrowUnsupportedValueIf(!d.IsTargetDataTypeValid(static_cast<std::uint32_t>(type)));
    Colors check;
    // For gloss the display condition number and the colour condition must still be valid
    // arguments, though neither is stored with the value.
    if (type == kTypeGloss) {
        // A colour class without a gloss field has no gloss to store.
        if constexpr (requires { check.Gloss; })
            check.Gloss->value = CheckedGloss(static_cast<float>(data[0]));
        else
            ThrowUnsupportedValueIf(true);
        // Gloss has one record under key 0, shared by both display conditions. data_attr stays as
        // it is, so setting gloss does not decide between double and float data.
        Stores<T>::Gloss(d.NerroCache)[0] = Filled<SpectralRecordOf<T>>(data);
        return;
    }
    const auto s = static_cast<std::size_t>(set);
    // Translation and bounds come from the class being checked, so the same condition can be
    // accepted for one protocol version and refused for another.
    SetDispCodes(check, s, DispCodesOf(check, s, *cond));
    SetInputData(check, s, AsFloats(data, 3));
    const std::int32_t attr = ColorSpaceCodes().ToInstrument(cond->colorSpace) + Stores<T>::kAttrBase;
    // The cached header follows the last colour values set: this chooses the colour space and the
    // store that the next save reads. Mixing double and float calls for one target therefore makes
    // the last call's store the one that is sent. It is written after the checks, so a refused
    // call does not change the header.
    d.TargetProperty.data_attr = attr;
    auto record = Filled<ColorRecordOf<T>>(data);
    // The condition is kept in the caller's terms, not as instrument codes. The save translates it
    // again with the table of the class it really sends.
    record.cond = *cond;
    Stores<T>::Color(d.NerroCache, s)[type] = record;
}

// Counterpart of the colour setter; it works on the host copy alone and changes neither the cache
// nor the header.
template <class T>
void GetColor(NerroDevice& d, std::int32_t type, std::int32_t set, VeltoColorCond* cond, T* out) {
    ThrowInvalidArgumentIf(out == nullptr || cond == nullptr);
    // The element type is turned into the matching use, so the known type range can be asked
    // separately for double and float reads.
    ThrowUnsupportedValueIf(!d.IsDataTypeKnown(type, std::is_same_v<T, float> ? Use::ColorGet32 : Use::ColorGet));
    ThrowInvalidArgumentIf(static_cast<std::uint32_t>(set) > 1);
    ThrowNoDataIf(!d.IsTargetDataTypeValid(static_cast<std::uint32_t>(type)));
    // Handled before the data_attr test, so gloss in the colour store can be read whatever
    // data_attr says. The caller's colour condition is left unwritten in this case.
    if (type == kTypeGloss) {
        auto& gloss = Stores<T>::Gloss(d.NerroCache);
        auto it = gloss.find(0);
        ThrowNoDataIf(it == gloss.end());
        std::copy(it->second.values.begin(), it->second.values.end(), out);
        return;
    }
    // While the header describes spectral data, colour records left over from earlier calls are
    // reported as missing instead of being handed out.
    ThrowNoDataIf(IsSpectralAttr(d.TargetProperty.data_attr));
    auto& store = Stores<T>::Color(d.NerroCache, static_cast<std::size_t>(set));
    auto it = store.find(type);
    ThrowNoDataIf(it == store.end());
    *cond = it->second.cond;
    // Copies the record's full values array, so the buffer must be sized for that and not for the
    // three colour numbers.
    std::copy(it->second.values.begin(), it->second.values.end(), out);
}

// ---- the reference data of a save, filled and checked without sending
// As many values per spectrum as the command's lists hold (39, or 31 in the
// Jekra and Brask lists), each within the range the lists declare (0..300,
// Brask -10..250); the gloss where the command carries one.
template <class T, class Command>
void FillSpecSave(NerroData& cache, std::int32_t n, std::int32_t mode, std::int32_t uv, Command& c) {
    auto& store = Stores<T>::Spectral(cache);
    // The length is read from the command before anything is put in it, so this depends on a new
    // command having its lists at full length. It is what makes one template serve classes of 39
    // and of 31 values.
    const std::size_t count = c.Ref1->values.size();
    auto values = [&](std::int32_t key) {
        auto it = store.find(key);
        // A missing key gives a list of zeros and does not insert a record. Whether the data is
        // complete is decided by CheckDataComplete, not here.
        return it == store.end() ? std::vector<float>(count, 0.0f) : AsFloats(it->second.values.data(), count);
    };
    const std::int32_t k1 = FirstSpectralKey(mode, uv);
    // The lower key always goes into list 1. With mode 0 and UV 7 that is key 5, and key 6 goes
    // into list 2.
    SetListInDeclaredRange(c, 1, values(k1));
    SetListInDeclaredRange(c, 2, values(k1 + 1));
    // Without a stored gloss this sends 0, which passes the 0..400 check; classes without a gloss
    // field skip the line at compile time.
    if constexpr (requires { c.Gloss; }) c.Gloss->value = CheckedGloss(values(kTypeGloss)[0]);
    SetTargetNo(c, n);
}

// Whether data set 0 (DataType 0) or 1 of a colour target goes out: the
// one the specular component names, both under SCI and SCE or the UV pair.
bool SendsColorSet(std::int32_t set, std::int32_t scie, std::int32_t uv) {
    // Component 0 sends set 0 alone and component 1 set 1 alone. Component 2, or UV 7 with any
    // component, sends both.
    return uv == kFullAndCutUv || scie == 2 || scie == set;
}

// Builds the commands of a colour target in the order they are to be sent. The deque constructs
// each one in place and does not move the earlier ones when it grows. An exception part way leaves
// nothing sent, because the caller sends after this returns.
template <class T, class Command>
void FillColorSaves(NerroData& cache, const VeltoTargetPropertyAll& header, std::int32_t n, std::deque<Command>& out) {
    const std::int32_t m = header.meas_mode;
    const std::int32_t s = header.meas_scie;
    const std::int32_t uv = header.meas_uv;
    auto& glossStore = Stores<T>::Gloss(cache);
    // Presence is tested first so that operator[] cannot insert a record. A target without gloss,
    // as mode 1 allows, goes out with 0.
    const float gloss = Holds(glossStore, 0) ? static_cast<float>(glossStore[0].values[0]) : 0.0f;
    if (m == 2) {  // gloss only, under fixed display codes
        for (std::uint16_t dataType : {0, 1}) {
            if (!SendsColorSet(dataType, s, uv)) continue;
            Command& c = out.emplace_back();
            SetTargetNo(c, n);
            c.DataType->value = dataType;
            // These are instrument codes already and do not pass through the translation tables,
            // but they are still held against the class's bounds. No colour values are set in this
            // branch, so the input lists stay as the class constructed them.
            SetDispCodes(c, 0, {1, 4});
            SetDispCodes(c, 1, {1, 12});
            if constexpr (requires { c.Gloss; }) c.Gloss->value = CheckedGloss(gloss);
        }
        return;
    }
    for (std::int32_t set : {0, 1}) {
        if (!SendsColorSet(set, s, uv)) continue;
        auto& first = Stores<T>::Color(cache, 0);
        auto& second = Stores<T>::Color(cache, 1);
        // The plain set when both display conditions hold it, else the one
        // of the UV pair (the only one under UV 7).
        std::int32_t key = set + 1;
        // The key must be present for both display conditions. Set 0 normally uses key 1; if only
        // one condition holds it, key 5 is tried for both, so the two halves of a command never
        // come from different keys.
        if (uv == kFullAndCutUv || !Holds(first, key) || !Holds(second, key)) key = set + 5;
        ThrowUnsupportedValueIf(!Holds(first, key) || !Holds(second, key));
        Command& c = out.emplace_back();
        SetTargetNo(c, n);
        c.DataType->value = static_cast<std::uint16_t>(set);
        // This inner set counts the display conditions and hides the outer one, which counts the
        // data sets. The key was worked out from the outer value and must not be recomputed inside
        // this loop.
        for (std::size_t set = 0; set < 2; ++set) {
            const auto& record = Stores<T>::Color(cache, set).at(key);
            SetDispCodes(c, set, DispCodesOf(c, set, record.cond));
            // A colour record has room for more values than the three that are checked and sent.
            SetInputData(c, set, AsFloats(record.values.data(), 3));
        }
        if constexpr (requires { c.Gloss; }) c.Gloss->value = CheckedGloss(gloss);
    }
}

// The completeness test of a save: -9953 for a key the target's mode and
// components need that the store lacks (presence only).
template <class SpecMap, class ColorMap, class GlossMap>
void CheckDataComplete(const VeltoTargetPropertyAll& r, const SpecMap& spec, const ColorMap (&color)[2],
                       const GlossMap& gloss) {
    const std::int32_t m = r.meas_mode;
    const std::int32_t s = r.meas_scie;
    const bool spectral = IsSpectralAttr(r.data_attr);
    // For a colour target a key counts as present only when both display conditions have it, since
    // each colour command carries both.
    auto need = [&](std::int32_t key) {
        ThrowUnsupportedValueIf(spectral ? !Holds(spec, key) : !Holds(color[0], key) || !Holds(color[1], key));
    };
    // The gloss sits in different places: key 0 of the spectral store for a spectral target, the
    // separate gloss store for a colour target. Modes 1 and 3 do not ask for it.
    if (m == 0 || m == 2) ThrowUnsupportedValueIf(spectral ? !Holds(spec, 0) : !Holds(gloss, 0));
    if (m == 0 || m == 1) {
        if (s == 2) {
            need(1);
            need(2);
        } else if (r.meas_uv == kFullAndCutUv) {
            need(5);
            need(6);
        } else if (s == 0 || s == 1) {
            // Component 0 needs key 1 and component 1 needs key 2; the data of the other component
            // may be absent.
            need(s + 1);
        }
    }
    // Keys 3 and 4 are the pair that FirstSpectralKey selects for this mode, so the test and the
    // command that is filled later agree.
    if (m == 3) {
        ThrowUnsupportedValueIf(!spectral);  // a colour target cannot use measurement mode 3
        need(3);
        need(4);
    }
}

// The float stores serve data_attr 4 (spectral) and 5..7 (colour).
bool FloatHeld(std::int32_t attr) { return attr >= 4; }

}  // namespace

// ------------------------------------------------------------- header checks
bool NerroDevice::IsTargetDataTypeValid(std::uint32_t type) const {
    // Without a cached header no type is valid at all, so data cannot be set or read before a
    // target property has been set or loaded.
    return TargetPropertyFilled && DataTypeAllowed(TargetProperty.meas_mode, TargetProperty.meas_scie, type);
}

bool NerroDevice::IsSampleDataTypeValid(std::uint32_t type) const {
    // The same table as for targets, judged by the cached sample header and its own filled flag.
    return SamplePropertyFilled && DataTypeAllowed(SampleProperty.meas_mode, SampleProperty.meas_scie, type);
}

bool NerroDevice::IsDataTypeKnown(std::int32_t type, DataTypeUse use) const {
    const bool colorGet = use == DataTypeUse::ColorGet || use == DataTypeUse::ColorGet32;
    // Plain bounds, independent of the header: 0..4 for spectra and for setting, 0..2 for reading
    // colour. Keys 5 and 6 of the UV pair lie outside them.
    return type >= 0 && type <= (colorGet ? 2 : 4);
}

// ------------------------------------------------------------- the header cache
template <class Header, class Level>
void NerroDevice::CheckTargetHeaderRecord(const VeltoTargetPropertyAll& r, bool uuidGiven) {
    // Tries a header on scratch commands that are not sent, so that a bad header is refused when
    // it is set. FillTargetHeaderSave puts the same conversions on its real commands; keep the two
    // in step when changing either.
    ThrowInvalidArgumentIf(NameLength(r.name) > kNameLimit);
    // The same exclusion is tested again in CheckDataComplete, because a later colour call can
    // change data_attr after the header was accepted.
    ThrowUnsupportedValueIf(r.meas_mode == 3 && !IsSpectralAttr(r.data_attr));
    Header header;
    // The header is not bound to a target number yet. 1 is used here, and for the level command
    // below, as the lowest number that SetTargetNo accepts.
    NerroTargetPropertyAllToSTVS2(header, 1, r, uuidGiven);
    Level level;
    std::uint8_t unused = 0;
    ConvertTargetDataInfoToInstrument(&r, &unused);
    SetTargetNo(level, 1);
    // The warning level travels in its own command and is checked on the caller's full value
    // before it is narrowed.
    Store(*level.WarningLevel, r.warning_level, 0, 100);
}
// The template bodies live in this source, so every class pair that other sources use needs an
// explicit instantiation here. Adding a protocol class without one ends in an undefined symbol at
// link time.
template void NerroDevice::CheckTargetHeaderRecord<Nerro_1_STVS_2, Nerro_1_STVS_8>(const VeltoTargetPropertyAll&, bool);
template void NerroDevice::CheckTargetHeaderRecord<Nerro_2_STVS_2, Nerro_2_STVS_8>(const VeltoTargetPropertyAll&, bool);
template void NerroDevice::CheckTargetHeaderRecord<Nerro_3_STVS_2, Nerro_3_STVS_8>(const VeltoTargetPropertyAll&, bool);
template void NerroDevice::CheckTargetHeaderRecord<Nerro_3_STVS_80, Nerro_3_STVS_8>(const VeltoTargetPropertyAll&, bool);

VeltoTargetPropertyAll NerroDevice::LongTargetForm(const VeltoTargetProperty& p) {
    // Fields that the short form does not have keep this zero initialisation.
    VeltoTargetPropertyAll all{};
    // Copies everything up to and including data_attr as one block. This holds only while both
    // structs have identical members in identical order up to that field; a change to either one
    // must be mirrored in the other.
    std::memcpy(&all, &p, offsetof(VeltoTargetProperty, data_attr) + sizeof(std::int32_t));
    // Copied separately, each struct using its own offset for the name. The length is that of the
    // long form's array, so the short form's name must not be smaller.
    std::memcpy(all.name, p.name, sizeof all.name);
    return all;
}

void NerroDevice::SetTargetProperty(const VeltoTargetProperty* inProperty) {
    NERRO_LOG(LOG_DEBUG, "NerroDevice::SetTargetProperty", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    // The check runs before the base class stores anything, so a refused header leaves the cached
    // one in place. The short form has no identifier to pass on, hence the false flag.
    CheckTargetHeaderRecord<Nerro_1_STVS_2, Nerro_1_STVS_8>(LongTargetForm(*inProperty), false);
    VeltoDevice::SetTargetProperty(inProperty);
}

void NerroDevice::SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) {
    NERRO_LOG(LOG_DEBUG, "NerroDevice::SetTargetPropertyAll", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    // The long form is checked as it stands, with its identifier taken as given by the caller.
    CheckTargetHeaderRecord<Nerro_1_STVS_2, Nerro_1_STVS_8>(*inProperty, true);
    VeltoDevice::SetTargetPropertyAll(inProperty);
}

void NerroDevice::GetTargetProperty(VeltoTargetProperty* outProperty) {
    NERRO_LOG(LOG_DEBUG, "NerroDevice::GetTargetProperty", "outProperty=%p", static_cast<void*>(outProperty));
    VeltoDevice::GetTargetProperty(outProperty);
}

void NerroDevice::GetTargetPropertyAll(VeltoTargetPropertyAll* outProperty) {
    VeltoDevice::GetTargetPropertyAll(outProperty);
}

// ------------------------------------------------------------- the data cache
#define NERRO_TARGET_DATA_LOG(NAME) NERRO_LOG(LOG_DEBUG, "NerroDevice::" NAME, "type=%d", inDataType)

// The pointer type picks the store: double data here, float data in the variant below. The two
// copies are independent, and data set through one is not visible through the other.
void NerroDevice::SetTargetData(int32_t inDataType, const double* inData) {
    NERRO_TARGET_DATA_LOG("SetTargetData");
    SetSpectral(*this, inDataType, inData);
}
void NerroDevice::SetTargetData32(int32_t inDataType, const float* inData) {
    NERRO_TARGET_DATA_LOG("SetTargetData32");
    SetSpectral(*this, inDataType, inData);
}
void NerroDevice::GetTargetData(int32_t inDataType, double* outData) {
    NERRO_TARGET_DATA_LOG("GetTargetData");
    GetSpectral(*this, inDataType, outData);
}
void NerroDevice::GetTargetData32(int32_t inDataType, float* outData) {
    NERRO_TARGET_DATA_LOG("GetTargetData32");
    GetSpectral(*this, inDataType, outData);
}
void NerroDevice::SetTargetDataColor(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                                     const double* inData) {
    NERRO_TARGET_DATA_LOG("SetTargetDataColor");
    // Checks against the protocol 1 colour class. Devices with other illuminant bounds call
    // SetTargetDataColorWith with their own class instead.
    SetTargetDataColorWith<Nerro_1_STVS_4>(inDataType, inDispCondNo, inCond, inData);
}
void NerroDevice::SetTargetDataColor32(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                                       const float* inData) {
    NERRO_TARGET_DATA_LOG("SetTargetDataColor32");
    SetTargetDataColorWith<Nerro_1_STVS_4>(inDataType, inDispCondNo, inCond, inData);
}
void NerroDevice::GetTargetDataColor(int32_t inDataType, int32_t inDispCondNo, VeltoColorCond* outCond,
                                     double* outData) {
    NERRO_TARGET_DATA_LOG("GetTargetDataColor");
    GetColor(*this, inDataType, inDispCondNo, outCond, outData);
}
void NerroDevice::GetTargetDataColor32(int32_t inDataType, int32_t inDispCondNo, VeltoColorCond* outCond,
                                       float* outData) {
    NERRO_TARGET_DATA_LOG("GetTargetDataColor32");
    GetColor(*this, inDataType, inDispCondNo, outCond, outData);
}
#undef NERRO_TARGET_DATA_LOG

// ------------------------------------------------------------- stored targets
void NerroDevice::SetActiveTarget(int32_t inNum) {
    Nerro_1_OCNS_1 command;
    // Bounded by the fixed limit of 1000 and not by the field's declared range, unlike the
    // commands that go through SetTargetNo.
    Store(*command.DispCondTargetNo, inNum, 1, kLastTarget);
    Perform_OCNS_1(command);
}

// Works on the instrument's stored target. The cached header and reference data are not cleared
// here, so the host copy can still be read or saved again afterwards.
void NerroDevice::DeleteTargetData(int32_t inNum) {
    Nerro_1_D1DE_2 command;
    SetTargetNo(command, inNum);
    Perform_D1DE_2(command);
}

void NerroDevice::GetSavedTargetList(VeltoTargetList* outList) {
    ThrowInvalidArgumentIf(outList == nullptr);
    Nerro_1_STVG_1 count;
    Perform_STVG_1(count);
    Nerro_1_STVG_9 list;
    Perform_STVG_9(list);
    TargetBitmapToList(list.IsTarget->values, *outList);
}

void NerroDevice::GetTargetListInFilter(VeltoTargetList* outList) {
    ThrowInvalidArgumentIf(outList == nullptr);
    Nerro_1_STVG_105 list;  // the instrument applies its own filter
    Perform_STVG_105(list);
    TargetBitmapToList(list.IsTarget->values, *outList);
}

// Outside the anonymous namespace, so other sources can link to it. The decoder is limited to
// target numbers up to 1000, and what it returns becomes the size of the list.
void TargetBitmapToList(std::span<const std::uint8_t> bits, VeltoTargetList& out) {
    out.size = static_cast<std::int32_t>(DecodeTargetBitList(bits, static_cast<std::int32_t>(kLastTarget), out.data));
}

void NerroDevice::CheckTargetDuplication(int32_t inNum, const uint8_t* inUuid) {
    Nerro_1_STVS_104 command;
    SetTargetNo(command, inNum);
    ThrowInvalidArgumentIf(inUuid == nullptr);
    // Exactly 16 bytes are read from the caller's pointer; there is no length to check them
    // against.
    command.Uuid->values.assign(inUuid, inUuid + 16);
    Perform_STVS_104(command);
    // The reply field holds zero when there is no duplicate. A duplicate is reported as an
    // exception, so a normal return means the identifier is free.
    if (command.DuplicationNo->value != 0) throw VeltoException(VELTO_ERROR_DUPLICATED_TARGET);
}

// ------------------------------------------------------------- load and save sequences
void NerroDevice::LoadTargetInfo(int32_t inNum) {
    NERRO_LOG(LOG_DEBUG, "NerroDevice::LoadTargetInfo", "num=%d.", inNum);
    LoadTargetHeader(inNum);  // checks the number before the narrower steps below
    // The cast relies on the header step having refused numbers out of range; otherwise 65537
    // would load the settings of target 1.
    LoadTargetParametricEx(static_cast<std::uint16_t>(inNum));
    LoadTargetToleranceEx(static_cast<std::uint16_t>(inNum));
}

void NerroDevice::LoadTargetPropData(int32_t inNum) {
    NERRO_LOG(LOG_DEBUG, "NerroDevice::LoadTargetPropData", "num=%d.", inNum);
    // The header load also fetches the reference data. What this leaves out, compared with
    // LoadTargetInfo, is the parametric and tolerance settings.
    LoadTargetHeader(inNum);
}

void NerroDevice::SaveTargetInfo(int32_t inNum) {
    NERRO_LOG(LOG_DEBUG, "NerroDevice::SaveTargetInfo", "num=%d.", inNum);
    CheckTargetInfoSave(inNum);  // every check before the first command
    // This step sends the header, the reference data and the warning level, in that order. The
    // parametric and tolerance settings follow it.
    SaveTargetHeader(inNum);
    SaveTargetParametricEx(static_cast<std::uint16_t>(inNum));
    SaveTargetToleranceEx(static_cast<std::uint16_t>(inNum));
}

// ------------------------------------------------------------- custom index
void NerroDevice::LoadCustomIndex(int32_t* out) {
    // The caller's array must have room for kCustomCodeCount entries; entry i comes from parameter
    // i of the reply.
    ThrowInvalidArgumentIf(out == nullptr);
    Nerro_1_CDPG_0 command;
    Perform_CDPG_0(command);
    for (std::size_t i = 0; i < kCustomCodeCount; ++i)
        out[i] = CustomIndexCodes().ToInterface(ScalarFieldValue(command.ParamAt(i)));
}

void NerroDevice::SaveCustomIndex(const int32_t* list) {
    ThrowInvalidArgumentIf(list == nullptr);
    std::int16_t codes[kCustomCodeCount] = {};
    // The whole list is translated before the command is built, so an entry the table refuses
    // stops the call with nothing sent.
    for (std::size_t i = 0; i < kCustomCodeCount; ++i) codes[i] = CustomIndexCodes().ToInstrument(list[i]);
    Nerro_1_CDPS_0 command;
    // The codes are signed, and the bounds apply to the translated code, not to the caller's
    // value. All entries go out together in the one command after the loop.
    for (std::size_t i = 0; i < kCustomCodeCount; ++i) command.SetCheckedScalar(i, codes[i], -32, 29);
    Perform_CDPS_0(command);
}

// ------------------------------------------------------------- header transfers
template <class Header, class Level>
void NerroDevice::LoadTargetHeaderWith(int32_t n, const std::function<void(Header&)>& sendHeader,
                                       const std::function<void(Level&)>& sendLevel) {
    // The send functions take the command by reference and the reply is read back from the same
    // object. Header and level are both fetched before the cache is touched, so a failure in
    // either leaves the old copy standing.
    Header header;
    SetTargetNo(header, n);
    sendHeader(header);
    Level level;
    SetTargetNo(level, n);
    sendLevel(level);
    VeltoTargetPropertyAll record{};
    // Decided at compile time by the header class: those with traceability fields need the
    // converter that knows them.
    if constexpr (nerro_record_fill::kCarriesTraceability<Header>)
        STVG80ToTargetPropertyAll(header, record);
    else
        STVG2ToTargetPropertyAll(header, record);
    // The header reply does not supply this value to the record; it comes from the second command
    // and has to be merged in after the conversion.
    record.warning_level = level.WarningLevel->value;
    // Must be in the cache before the reference data is fetched: the loaders take the UV setting,
    // the specular component and the colour space from TargetProperty, and would otherwise file
    // the data under the keys of the previous target.
    TargetProperty = record;
    TargetPropertyFilled = true;
    if (record.data_attr == 0)
        LoadTargetSpecDataEx(n, record.meas_mode);
    else
        LoadTargetColorData(n);
}
template void NerroDevice::LoadTargetHeaderWith(int32_t, const std::function<void(Nerro_2_STVG_2&)>&,
                                                const std::function<void(Nerro_2_STVG_8&)>&);
template void NerroDevice::LoadTargetHeaderWith(int32_t, const std::function<void(Nerro_3_STVG_80&)>&,
                                                const std::function<void(Nerro_3_STVG_8&)>&);

// Supplies the protocol 1 classes and this device's own transfer methods; the sequence itself is
// in LoadTargetHeaderWith.
void NerroDevice::LoadTargetHeader(int32_t n) {
    LoadTargetHeaderWith<Nerro_1_STVG_2, Nerro_1_STVG_8>(
        n, [this](Nerro_1_STVG_2& c) { Perform_STVG_2(c); }, [this](Nerro_1_STVG_8& c) { Perform_STVG_8(c); });
}

// Prepares and checks a complete save without sending anything. The header and level commands are
// left filled for the caller, while the reference data is put into scratch commands just to run
// their checks and is built again when it is really sent.
template <class Header, class Level, class Spectra, class Colors>
VeltoTargetPropertyAll NerroDevice::FillTargetHeaderSave(int32_t n, Header& header, Level& level) {
    ThrowUnsupportedValueIf(!TargetPropertyFilled);
    // Taken as a copy and returned, so the caller sends and completes the header from the same
    // values that were checked here.
    const VeltoTargetPropertyAll record = TargetProperty;
    NerroTargetPropertyAllToSTVS2(header, static_cast<std::uint32_t>(n), record, TargetIdGiven);
    std::uint8_t unused = 0;
    ConvertTargetDataInfoToInstrument(&record, &unused);
    SetTargetNo(level, n);
    Store(*level.WarningLevel, record.warning_level, 0, 100);
    // The reference data is checked before the header goes out, so a target
    // lacking its data leaves the instrument's old header in place.
    if (FloatHeld(record.data_attr))
        CheckDataComplete(record, NerroCache.SpectralData32, NerroCache.ColorData32, NerroCache.ColorGloss32);
    else
        CheckDataComplete(record, NerroCache.SpectralData, NerroCache.ColorData, NerroCache.ColorGloss);
    // Spectral data is tried on the Spectra class. For colour data the Colors argument decides:
    // the marker type hands over to the device's own check, a command class is filled here, and
    // void leaves the values to whoever instantiates it, with presence alone tested here.
    if (IsSpectralAttr(record.data_attr)) {
        Spectra spectra;
        if (FloatHeld(record.data_attr))
            FillSpecSave<float>(NerroCache, n, record.meas_mode, record.meas_uv, spectra);
        else
            FillSpecSave<double>(NerroCache, n, record.meas_mode, record.meas_uv, spectra);
    } else if constexpr (std::is_same_v<Colors, DeviceColorSaveCheck>) {
        CheckTargetColorSave(n);
    } else if constexpr (!std::is_void_v<Colors>) {
        // The empty send function turns the normal save into a dry run with the same translation
        // and range checks.
        SaveTargetColorDataWith<Colors>(n, [](Colors&) {});  // filled and checked, not sent
    }
    return record;
}

void NerroDevice::CheckTargetHeaderSave(int32_t n) {
    Nerro_1_STVS_2 header;
    Nerro_1_STVS_8 level;
    // Both commands are dropped; the call matters for the exceptions it can throw before a save
    // sequence starts.
    FillTargetHeaderSave(n, header, level);
}

// Runs the save in a fixed order: everything is filled and checked, then header, reference data
// and warning level go out. Passing the transfers as functions lets devices with other command
// classes use the same sequence.
template <class Header, class Level, class Spectra, class Colors>
void NerroDevice::SaveTargetHeaderWith(
    int32_t n, const std::function<void(Header&)>& sendHeader, const std::function<void(Level&)>& sendLevel,
    const std::function<void(Header&, const VeltoTargetPropertyAll&)>& completeHeader) {
    Header header;
    Level level;
    const VeltoTargetPropertyAll record = FillTargetHeaderSave<Header, Level, Spectra, Colors>(n, header, level);
    // Optional hook for header fields that the common conversion does not set. It runs after the
    // checks and just before sending, so whatever it writes has not passed through them.
    if (completeHeader) completeHeader(header, record);
    sendHeader(header);
    // Despite its name this also sends the reference data, which is why it stands between the
    // header and the level.
    CheckLatestDataForTarget(n, record);
    sendLevel(level);
}
template void NerroDevice::SaveTargetHeaderWith(
    int32_t, const std::function<void(Nerro_2_STVS_2&)>&, const std::function<void(Nerro_2_STVS_8&)>&,
    const std::function<void(Nerro_2_STVS_2&, const VeltoTargetPropertyAll&)>&);
// Spectra and Colors do not appear in the parameters and so cannot be deduced. This line takes
// their defaults; the families below that need other classes name them explicitly.
template VeltoTargetPropertyAll NerroDevice::FillTargetHeaderSave(int32_t, Nerro_2_STVS_2&, Nerro_2_STVS_8&);
// The Nerro version-3 colour values are checked by the device's own
// CheckTargetColorSave (the protocol-5 classes check with their tables).
#define NERRO3_TARGET_HEADER_SAVE(HEADER)                                                                           \
    template void NerroDevice::SaveTargetHeaderWith<HEADER, Nerro_3_STVS_8, Nerro_3_STVS_100,                       \
                                                    NerroDevice::DeviceColorSaveCheck>(                             \
        int32_t, const std::function<void(HEADER&)>&, const std::function<void(Nerro_3_STVS_8&)>&,                  \
        const std::function<void(HEADER&, const VeltoTargetPropertyAll&)>&);                                        \
    template VeltoTargetPropertyAll                                                                                 \
    NerroDevice::FillTargetHeaderSave<HEADER, Nerro_3_STVS_8, Nerro_3_STVS_100, NerroDevice::DeviceColorSaveCheck>( \
        int32_t, HEADER&, Nerro_3_STVS_8&);
NERRO3_TARGET_HEADER_SAVE(Nerro_3_STVS_2)
NERRO3_TARGET_HEADER_SAVE(Nerro_3_STVS_80)
#undef NERRO3_TARGET_HEADER_SAVE

void NerroDevice::SaveTargetHeader(int32_t n) {
    SaveTargetHeaderWith<Nerro_1_STVS_2, Nerro_1_STVS_8>(
        n, [this](Nerro_1_STVS_2& c) { Perform_STVS_2(c); }, [this](Nerro_1_STVS_8& c) { Perform_STVS_8(c); });
}

// Repeats the presence test against the cache as it stands now and then sends the data. The mode
// is taken from the record, while the senders read the UV setting and data_attr from the cached
// header, so the two must describe the same target.
void NerroDevice::CheckLatestDataForTarget(std::int32_t targetNo, const VeltoTargetPropertyAll& record) {
    if (FloatHeld(record.data_attr))
        CheckDataComplete(record, NerroCache.SpectralData32, NerroCache.ColorData32, NerroCache.ColorGloss32);
    else
        CheckDataComplete(record, NerroCache.SpectralData, NerroCache.ColorData, NerroCache.ColorGloss);
    if (IsSpectralAttr(record.data_attr))
        SaveTargetSpecDataEx(targetNo, record.meas_mode);
    else
        SaveTargetColorData(targetNo);
}

// ------------------------------------------------------------- reference-data transfers
template <class Reply>
void NerroDevice::LoadTargetSpecDataWith(std::int32_t targetNo, std::int32_t measMode,
                                         const std::function<void(Reply&)>& send) {
    Reply command;
    SetTargetNo(command, targetNo);
    send(command);
    // Clears spectra of the previous target from both stores so they cannot be mistaken for this
    // one. Types the reply does not cover become zero records marked valid. Type 0 is left out
    // because the gloss is written from its own field.
    for (std::int32_t type = 1; type <= kLastType; ++type) {
        NerroCache.SpectralData[type] = SpectralRecord{1, 1, {}};
        NerroCache.SpectralData32[type] = SpectralRecord32{1, 1, {}};
    }
    if constexpr (requires { command.Gloss; }) {
        const float gloss = command.Gloss->value;
        // The count of 1 is essential: the default of 39 would read past this single float.
        NerroCache.SpectralData[kTypeGloss] = Filled<SpectralRecord>(&gloss, 1);
        NerroCache.SpectralData32[kTypeGloss] = Filled<SpectralRecord32>(&gloss, 1);
    }
    // Uses the UV setting of the cached header, so the header has to be loaded first. With mode 1
    // and UV 7 the two lists land under keys 5 and 6, otherwise under 1 and 2.
    const std::int32_t k1 = FirstSpectralKey(measMode, TargetProperty.meas_uv);
    for (auto [key, field] : {std::pair{k1, &command.Ref1->values}, std::pair{k1 + 1, &command.Ref2->values}}) {
        // Each list is written to both stores, so a loaded target can be read as double or as
        // float. The doubles carry no more precision than the floats that arrived.
        NerroCache.SpectralData[key] = Filled<SpectralRecord>(field->data(), field->size());
        NerroCache.SpectralData32[key] = Filled<SpectralRecord32>(field->data(), field->size());
    }
}

template <class Command>
void NerroDevice::SaveTargetSpecDataWith(std::int32_t targetNo, std::int32_t measMode,
                                         const std::function<void(Command&)>& send) {
    Command command;
    // This path is taken for spectral data, where 4 is the one value that means the float store.
    if (TargetProperty.data_attr == 4)
        FillSpecSave<float>(NerroCache, targetNo, measMode, TargetProperty.meas_uv, command);
    else
        FillSpecSave<double>(NerroCache, targetNo, measMode, TargetProperty.meas_uv, command);
    // Reached once all values have passed their range checks; an exception while filling means no
    // command goes out.
    send(command);
}

template <class Reply>
void NerroDevice::LoadTargetColorDataWith(int32_t n, const std::function<void(Reply&)>& send, bool usedSetsOnly) {
    const std::int32_t scie = TargetProperty.meas_scie;
    const std::int32_t uv = TargetProperty.meas_uv;
    Reply replies[2];
    for (std::uint16_t dataType = 0; dataType < 2; ++dataType) {
        // Both requests are addressed before the first is sent, so a bad target number is refused
        // without any traffic.
        SetTargetNo(replies[dataType], n);
        replies[dataType].DataType->value = dataType;
    }
    // With usedSetsOnly and component 0, set 0 is requested because 0 differs from 1, and set 1 is
    // skipped because 0 equals 1 - 1. Component 2 or the UV pair requests both, and without the
    // flag both are always requested.
    for (std::int32_t set : {0, 1})
        if (!usedSetsOnly || uv == kFullAndCutUv || scie != 1 - set) send(replies[set]);
    // One colour space applies to the whole target. It comes from the header's data_attr, not from
    // the colour replies.
    const std::int32_t colorSpace = ColorSpaceCodes().ToInterface(TargetProperty.data_attr);
    for (std::int32_t set : {0, 1}) {
        // The same rule as for sending, applied to storing: a set that was requested but that the
        // component does not name is ignored.
        if (uv != kFullAndCutUv && scie == 1 - set) continue;
        const std::int32_t key = uv == kFullAndCutUv ? set + 5 : set + 1;
        const Reply& r = replies[set];
        // Codes are translated back with the tables that suit the reply class, so a condition
        // loaded here can be saved again through the same class.
        const VeltoColorCond conds[2] = {
            {ObserverCodes().ToInterface(r.DispCondObs1->value), IlluminantsOf(r, 0).ToInterface(r.DispCondIll1->value),
             colorSpace},
            {ObserverCodes().ToInterface(r.DispCondObs2->value), IlluminantsOf(r, 1).ToInterface(r.DispCondIll2->value),
             colorSpace},
        };
        const std::vector<float>* inputs[2] = {&r.InputData1->values, &r.InputData2->values};
        for (std::size_t display = 0; display < 2; ++display) {
            auto wide = Filled<ColorRecord>(inputs[display]->data(), inputs[display]->size());
            wide.cond = conds[display];
            auto narrow = Filled<ColorRecord32>(inputs[display]->data(), inputs[display]->size());
            narrow.cond = conds[display];
            // Both element types are filled side by side, so either getter works after a load.
            NerroCache.ColorData[display][key] = wide;
            NerroCache.ColorData32[display][key] = narrow;
        }
        // Under the UV pair the gloss is that of the set the specular
        // component names.
        if (uv == kFullAndCutUv && scie == 1 - set) continue;
        // Under component 2 neither set is skipped, so both write the one gloss record and the
        // value from set 1 remains.
        if constexpr (requires { r.Gloss; }) {
            const float gloss = r.Gloss->value;
            NerroCache.ColorGloss[0] = Filled<SpectralRecord>(&gloss, 1);
            NerroCache.ColorGloss32[0] = Filled<SpectralRecord32>(&gloss, 1);
        }
    }
}

template <class Command>
void NerroDevice::SaveTargetColorDataWith(int32_t n, const std::function<void(Command&)>& send) {
    // Everything is filled before the loop below sends the first command. If set 1 fails its
    // checks, set 0 has not gone out either.
    std::deque<Command> commands;
    if (FloatHeld(TargetProperty.data_attr))
        FillColorSaves<float>(NerroCache, TargetProperty, n, commands);
    else
        FillColorSaves<double>(NerroCache, TargetProperty, n, commands);
    for (Command& c : commands) send(c);
}

// FAMILY is pasted in front of the command name, so the trailing underscore in Nerro_3_ is needed
// to form Nerro_3_STVG_100.
#define NERRO_REFERENCE_DATA_TRANSFERS(FAMILY)                                                                   \
    template void NerroDevice::LoadTargetSpecDataWith(std::int32_t, std::int32_t,                              \
                                                      const std::function<void(FAMILY##STVG_100&)>&);          \
    template void NerroDevice::SaveTargetSpecDataWith(std::int32_t, std::int32_t,                              \
                                                      const std::function<void(FAMILY##STVS_100&)>&);          \
    template void NerroDevice::LoadTargetColorDataWith(int32_t, const std::function<void(FAMILY##STVG_4&)>&, bool); \
    template void NerroDevice::SaveTargetColorDataWith(int32_t, const std::function<void(FAMILY##STVS_4&)>&);
NERRO_REFERENCE_DATA_TRANSFERS(Nerro_3_)
NERRO_REFERENCE_DATA_TRANSFERS(Lodrix_3_)
#undef NERRO_REFERENCE_DATA_TRANSFERS

template <class Colors, class T>
void NerroDevice::SetTargetDataColorWith(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                                         const T* inData) {
    SetColor<Colors>(*this, inDataType, inDispCondNo, inCond, inData);
}
// The protocol-5 colour data: its own classes, the rest as protocol 3.
template void NerroDevice::LoadTargetColorDataWith(int32_t, const std::function<void(Nerro_5_STVG_4&)>&, bool);
// The range checks for this class take the wide illuminant tables through IlluminantsOf; no
// separate code is needed for it.
template void NerroDevice::SaveTargetColorDataWith(int32_t, const std::function<void(Nerro_5_STVS_4&)>&);
template void NerroDevice::SetTargetDataColorWith<Nerro_5_STVS_4>(int32_t, int32_t, const VeltoColorCond*,
                                                                  const double*);
template void NerroDevice::SetTargetDataColorWith<Nerro_5_STVS_4>(int32_t, int32_t, const VeltoColorCond*,
                                                                  const float*);

void NerroDevice::LoadTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) {
    // Names the protocol 1 reply class and sends through this object; the storing is done by the
    // template.
    LoadTargetSpecDataWith<Nerro_1_STVG_100>(targetNo, measMode, [this](Nerro_1_STVG_100& c) { Perform_STVG_100(c); });
}

void NerroDevice::SaveTargetSpecDataEx(std::int32_t targetNo, std::int32_t measMode) {
    SaveTargetSpecDataWith<Nerro_1_STVS_100>(targetNo, measMode, [this](Nerro_1_STVS_100& c) { Perform_STVS_100(c); });
}

void NerroDevice::LoadTargetColorData(int32_t n) {
    // The cached header has to belong to target n, since the template takes the component, UV
    // setting and colour space from it.
    LoadTargetColorDataWith<Nerro_1_STVG_4>(n, [this](Nerro_1_STVG_4& c) { Perform_STVG_4(c); });
}

void NerroDevice::SaveTargetColorData(int32_t n) {
    SaveTargetColorDataWith<Nerro_1_STVS_4>(n, [this](Nerro_1_STVS_4& c) { Perform_STVS_4(c); });
}

void NerroDevice::CheckTargetColorSave(int32_t n) {
    // The same filling as the real save with a send function that does nothing, so the check and
    // the save cannot drift apart.
    SaveTargetColorDataWith<Nerro_1_STVS_4>(n, [](Nerro_1_STVS_4&) {});
}

// The Lodrix record classes (the same header layout; their declared bounds
// are the Lodrix rows).
template void NerroDevice::NerroTargetPropertyAllToSTVS2(Lodrix_1_STVS_2&, std::uint32_t,
                                                         const VeltoTargetPropertyAll&, bool);
template void NerroDevice::NerroTargetPropertyAllToSTVS2(Lodrix_2_STVS_2&, std::uint32_t,
                                                         const VeltoTargetPropertyAll&, bool);
template void NerroDevice::CheckTargetHeaderRecord<Lodrix_1_STVS_2, Lodrix_1_STVS_8>(const VeltoTargetPropertyAll&,
                                                                                    bool);
template void NerroDevice::CheckTargetHeaderRecord<Lodrix_2_STVS_2, Lodrix_2_STVS_8>(const VeltoTargetPropertyAll&,
                                                                                    bool);
template void NerroDevice::LoadTargetHeaderWith(int32_t, const std::function<void(Lodrix_1_STVG_2&)>&,
                                                const std::function<void(Lodrix_1_STVG_8&)>&);
template void NerroDevice::LoadTargetHeaderWith(int32_t, const std::function<void(Lodrix_2_STVG_2&)>&,
                                                const std::function<void(Lodrix_2_STVG_8&)>&);
template void NerroDevice::SaveTargetHeaderWith(
    int32_t, const std::function<void(Lodrix_1_STVS_2&)>&, const std::function<void(Lodrix_1_STVS_8&)>&,
    const std::function<void(Lodrix_1_STVS_2&, const VeltoTargetPropertyAll&)>&);
template void NerroDevice::SaveTargetHeaderWith(
    int32_t, const std::function<void(Lodrix_2_STVS_2&)>&, const std::function<void(Lodrix_2_STVS_8&)>&,
    const std::function<void(Lodrix_2_STVS_2&, const VeltoTargetPropertyAll&)>&);
template VeltoTargetPropertyAll NerroDevice::FillTargetHeaderSave(int32_t, Lodrix_1_STVS_2&, Lodrix_1_STVS_8&);
template VeltoTargetPropertyAll NerroDevice::FillTargetHeaderSave(int32_t, Lodrix_2_STVS_2&, Lodrix_2_STVS_8&);

// The Jekra protocol-1 record classes (the same header layout; spectra of 31
// values without gloss).
template void NerroDevice::CheckTargetHeaderRecord<Jekra_1_STVS_2, Jekra_1_STVS_8>(const VeltoTargetPropertyAll&,
                                                                                  bool);
template void NerroDevice::LoadTargetHeaderWith(int32_t, const std::function<void(Jekra_1_STVG_2&)>&,
                                                const std::function<void(Jekra_1_STVG_8&)>&);
// The spectra are tried on the 31 value Jekra class, while colour values are checked with the
// Nerro protocol 1 class, which has to be named explicitly here.
template void NerroDevice::SaveTargetHeaderWith<Jekra_1_STVS_2, Jekra_1_STVS_8, Jekra_1_STVS_100, Nerro_1_STVS_4>(
    int32_t, const std::function<void(Jekra_1_STVS_2&)>&, const std::function<void(Jekra_1_STVS_8&)>&,
    const std::function<void(Jekra_1_STVS_2&, const VeltoTargetPropertyAll&)>&);
template VeltoTargetPropertyAll
NerroDevice::FillTargetHeaderSave<Jekra_1_STVS_2, Jekra_1_STVS_8, Jekra_1_STVS_100, Nerro_1_STVS_4>(
    int32_t, Jekra_1_STVS_2&, Jekra_1_STVS_8&);

// The Jekra protocol-2 record classes (the same header layout; their
// declared bounds are the Jekra rows; the spectra of 31 values as the
// protocol-1 class sends them).
template void NerroDevice::CheckTargetHeaderRecord<Jekra_2_STVS_2, Jekra_2_STVS_8>(const VeltoTargetPropertyAll&,
                                                                                  bool);
template void NerroDevice::LoadTargetHeaderWith(int32_t, const std::function<void(Jekra_2_STVG_2&)>&,
                                                const std::function<void(Jekra_2_STVG_8&)>&);
// Names the spectral class but not the colour class, which therefore falls back to the declared
// default.
template void NerroDevice::SaveTargetHeaderWith<Jekra_2_STVS_2, Jekra_2_STVS_8, Jekra_1_STVS_100>(
    int32_t, const std::function<void(Jekra_2_STVS_2&)>&, const std::function<void(Jekra_2_STVS_8&)>&,
    const std::function<void(Jekra_2_STVS_2&, const VeltoTargetPropertyAll&)>&);
template VeltoTargetPropertyAll NerroDevice::FillTargetHeaderSave<Jekra_2_STVS_2, Jekra_2_STVS_8, Jekra_1_STVS_100>(
    int32_t, Jekra_2_STVS_2&, Jekra_2_STVS_8&);
template void NerroDevice::CheckTargetHeaderRecord<Jekra_3_STVS_80, Jekra_3_STVS_8>(const VeltoTargetPropertyAll&,
                                                                                   bool);
template void NerroDevice::CheckTargetHeaderRecord<Lodrix_3_STVS_2, Lodrix_3_STVS_8>(const VeltoTargetPropertyAll&,
                                                                                    bool);
template void NerroDevice::CheckTargetHeaderRecord<Lodrix_3_STVS_80, Lodrix_3_STVS_8>(const VeltoTargetPropertyAll&,
                                                                                     bool);
template void NerroDevice::LoadTargetHeaderWith(int32_t, const std::function<void(Lodrix_3_STVG_80&)>&,
                                                const std::function<void(Lodrix_3_STVG_8&)>&);
// The Lodrix version-3 colour values are checked by the class with its
// version's display tables (Colors void).
#define LODRIX3_TARGET_HEADER_SAVE(HEADER)                                                             \
    template void NerroDevice::SaveTargetHeaderWith<HEADER, Lodrix_3_STVS_8, Lodrix_3_STVS_100, void>( \
        int32_t, const std::function<void(HEADER&)>&, const std::function<void(Lodrix_3_STVS_8&)>&,   \
        const std::function<void(HEADER&, const VeltoTargetPropertyAll&)>&);                         \
    template VeltoTargetPropertyAll                                                                   \
    NerroDevice::FillTargetHeaderSave<HEADER, Lodrix_3_STVS_8, Lodrix_3_STVS_100, void>(int32_t, HEADER&, \
                                                                                        Lodrix_3_STVS_8&);
// With void as the colour class, a colour target passes FillTargetHeaderSave on presence of its
// data alone; display codes and values are checked where the colour commands are filled.
LODRIX3_TARGET_HEADER_SAVE(Lodrix_3_STVS_2)
LODRIX3_TARGET_HEADER_SAVE(Lodrix_3_STVS_80)
#undef LODRIX3_TARGET_HEADER_SAVE

// The Jekra protocol-5 colour data (the protocol-5 illuminant bounds, no
// gloss).
template void NerroDevice::LoadTargetColorDataWith(int32_t, const std::function<void(Jekra_5_STVG_4&)>&, bool);
template void NerroDevice::SaveTargetColorDataWith(int32_t, const std::function<void(Jekra_5_STVS_4&)>&);
template void NerroDevice::SetTargetDataColorWith<Jekra_5_STVS_4>(int32_t, int32_t, const VeltoColorCond*,
                                                                  const double*);
// The double and float variants are separate instantiations, so both are needed for the two public
// setters.
template void NerroDevice::SetTargetDataColorWith<Jekra_5_STVS_4>(int32_t, int32_t, const VeltoColorCond*,
                                                                  const float*);
// The Jekra protocol-3 record classes (the same layouts; spectra of 31
// values without gloss, display illuminants 0..13 and 0..14).
template void NerroDevice::LoadTargetHeaderWith(int32_t, const std::function<void(Jekra_3_STVG_80&)>&,
                                                const std::function<void(Jekra_3_STVG_8&)>&);
// The Jekra version-3 colour values are checked by the device's own
// CheckTargetColorSave (the protocol-5 classes check with their tables).
#define JEKRA3_TARGET_HEADER_SAVE(HEADER)                                                                           \
    template void NerroDevice::SaveTargetHeaderWith<HEADER, Jekra_3_STVS_8, Jekra_3_STVS_100,                       \
                                                    NerroDevice::DeviceColorSaveCheck>(                             \
        int32_t, const std::function<void(HEADER&)>&, const std::function<void(Jekra_3_STVS_8&)>&,                  \
        const std::function<void(HEADER&, const VeltoTargetPropertyAll&)>&);                                        \
    template VeltoTargetPropertyAll                                                                                 \
    NerroDevice::FillTargetHeaderSave<HEADER, Jekra_3_STVS_8, Jekra_3_STVS_100, NerroDevice::DeviceColorSaveCheck>( \
        int32_t, HEADER&, Jekra_3_STVS_8&);
JEKRA3_TARGET_HEADER_SAVE(Jekra_3_STVS_2)
JEKRA3_TARGET_HEADER_SAVE(Jekra_3_STVS_80)
#undef JEKRA3_TARGET_HEADER_SAVE
template void NerroDevice::LoadTargetSpecDataWith(std::int32_t, std::int32_t,
                                                  const std::function<void(Jekra_3_STVG_100&)>&);
// The list length comes from the command, so these classes send the first 31 values of a record
// and the remaining places stay on the host.
template void NerroDevice::SaveTargetSpecDataWith(std::int32_t, std::int32_t,
                                                  const std::function<void(Jekra_3_STVS_100&)>&);
template void NerroDevice::LoadTargetColorDataWith(int32_t, const std::function<void(Jekra_3_STVG_4&)>&, bool);
template void NerroDevice::SaveTargetColorDataWith(int32_t, const std::function<void(Jekra_3_STVS_4&)>&);

// The Dorvo protocol-2 header classes (the reference data as DorvoDevice
// moves it: spectra of 31 values in the Jekra protocol-1 class).
template void NerroDevice::CheckTargetHeaderRecord<Dorvo_2_STVS_80, Dorvo_2_STVS_8>(const VeltoTargetPropertyAll&,
                                                                                   bool);
template void NerroDevice::LoadTargetHeaderWith(int32_t, const std::function<void(Dorvo_2_STVG_80&)>&,
                                                const std::function<void(Dorvo_2_STVG_8&)>&);
// Header and level are of the Dorvo classes while the spectra use the Jekra protocol 1 class, so
// the spectral limits checked before a save are those of the Jekra class.
#define DORVO2_TARGET_HEADER_SAVE(HEADER)                                                              \
    template void NerroDevice::SaveTargetHeaderWith<HEADER, Dorvo_2_STVS_8, Jekra_1_STVS_100>(         \
        int32_t, const std::function<void(HEADER&)>&, const std::function<void(Dorvo_2_STVS_8&)>&,    \
        const std::function<void(HEADER&, const VeltoTargetPropertyAll&)>&);                          \
    template VeltoTargetPropertyAll NerroDevice::FillTargetHeaderSave<HEADER, Dorvo_2_STVS_8, Jekra_1_STVS_100>( \
        int32_t, HEADER&, Dorvo_2_STVS_8&);
// Both header classes share the level and spectral classes; they differ in the header record that
// is filled and sent.
DORVO2_TARGET_HEADER_SAVE(Dorvo_2_STVS_2)
DORVO2_TARGET_HEADER_SAVE(Dorvo_2_STVS_80)
#undef DORVO2_TARGET_HEADER_SAVE

// The Brask record classes (headers without UV setting, spectra of 31
// values -10..250); the Brask colour values are checked with its own
// display tables (Colors void).
template void NerroDevice::CheckTargetHeaderRecord<Brask_1_STVS_2, Brask_1_STVS_8>(const VeltoTargetPropertyAll&,
                                                                                  bool);
template void NerroDevice::CheckTargetHeaderRecord<Brask_1_STVS_80, Brask_1_STVS_8>(const VeltoTargetPropertyAll&,
                                                                                   bool);
template void NerroDevice::LoadTargetHeaderWith(int32_t, const std::function<void(Brask_1_STVG_80&)>&,
                                                const std::function<void(Brask_1_STVG_8&)>&);
#define BRASK1_TARGET_HEADER_SAVE(HEADER)                                                             \
    template void NerroDevice::SaveTargetHeaderWith<HEADER, Brask_1_STVS_8, Brask_1_STVS_100, void>( \
        int32_t, const std::function<void(HEADER&)>&, const std::function<void(Brask_1_STVS_8&)>&,   \
        const std::function<void(HEADER&, const VeltoTargetPropertyAll&)>&);                         \
    template VeltoTargetPropertyAll                                                                   \
    NerroDevice::FillTargetHeaderSave<HEADER, Brask_1_STVS_8, Brask_1_STVS_100, void>(int32_t, HEADER&, \
                                                                                      Brask_1_STVS_8&);
// The scratch spectra take their range from the Brask class, so values down to -10 pass this
// check. The colour setters apart, there is no check of colour values in this step.
BRASK1_TARGET_HEADER_SAVE(Brask_1_STVS_2)
BRASK1_TARGET_HEADER_SAVE(Brask_1_STVS_80)
#undef BRASK1_TARGET_HEADER_SAVE
template void NerroDevice::LoadTargetSpecDataWith(std::int32_t, std::int32_t,
                                                  const std::function<void(Brask_1_STVG_100&)>&);
// Both directions use the common templates: a load puts 31 values at the start of a 39 place
// record, and a save reads the same 31 back.
template void NerroDevice::SaveTargetSpecDataWith(std::int32_t, std::int32_t,
                                                  const std::function<void(Brask_1_STVS_100&)>&);
