// HalvoDevice: stored targets (list, delete, filter, protection), the host
// copy of one target (header and data) and its transfer to and from the
// instrument.
#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDevice.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Operations/ValueMap.h"
#include "Logging/Logger.h"
#include "Offline/Halvo/HalvoOfflineTolerances.h"
#include "Offline/OfflineResponder.h"
#include "Sensor/Halvo/Halvo1Fillers.h"
#include "Sensor/Layouts/TargetBitList.h"

using namespace halvo_codes;
using namespace halvo_targets;

namespace {

// Matches the upper end of SetParam0_1To2500, and is also how many flags GetSavedTargetList has
// decoded.
constexpr std::int32_t kTargetCount = 2500;
// These type numbers are also the keys of the SpectralData and Data32 maps, so they must stay
// equal to kTargetGloss and kTargetSpectral, under which the loads store.
constexpr std::int32_t kTypeGloss = 0;
constexpr std::int32_t kTypeSpectral = 1;
// In characters without the terminator, well below the 64 bytes of the name field.
constexpr std::size_t kNameLimit = 30;

// Raised when a reply holds a value that the interface has no meaning for, as opposed to a bad
// argument from the caller.
[[noreturn]] void RefuseUnexpected() { throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE); }


template <class T> std::vector<double> Widened(const std::vector<T>& values) {
    return std::vector<double>(values.begin(), values.end());
}

// Looks no further than the 64 bytes of the field. A name with no terminator gives 64, so the
// callers refuse it through the same kNameLimit test as any name of 31 characters or more.
std::size_t NameLength(const char (&name)[64]) {
    return static_cast<std::size_t>(std::find(name, name + 64, '\0') - name);
}

// The interface target number as the 16-bit TargetNo of a command,
// checked on its full value.
template <class Command> void SetTargetNo(Command& command, std::int64_t n) { command.SetParam0_1To2500(n); }

// meas_mode 1 carries no gloss, meas_mode 2 no spectrum.
constexpr bool ExcludedByMode(std::int32_t mode, std::int32_t type) {
    // Mode 0 excludes nothing, and a type other than 0 or 1 is not excluded either, so this is no
    // substitute for a range check on the type.
    return (mode == 1 && type == kTypeGloss) || (mode == 2 && type == kTypeSpectral);
}


}  // namespace

// ------------------------------------------------------------------ targets

void HalvoDevice::SetActiveTarget(int32_t inNum) {
    Halvo_1_OCNS_1 command;
    // The setter checks the number against 1 to 2500, so a bad number is refused before anything
    // is sent.
    SetTargetNo(command, inNum);
    Perform_OCNS_1(command);
}

void HalvoDevice::GetActiveTarget(int32_t* outNum) {
    ThrowInvalidArgumentIf(outNum == nullptr);
    Halvo_1_OCNG_1 command;
    Perform_OCNG_1(command);
    *outNum = command.DispCondTargetNo->value;
}

void HalvoDevice::GetSavedTargetList(VeltoTargetList* outList) {
    ThrowInvalidArgumentIf(outList == nullptr);
    Halvo_1_STVG_1 count;
    ExchangeInline(count, Offline_STVG_1);
    Halvo_1_STVG_9 list;
    ExchangeInline(list, Offline_STVG_9<Halvo_1_STVG_9>);
    // The size comes from the decoded bit list, not from the STVG_1 reply, and outList is written
    // only after both exchanges have returned.
    outList->size = static_cast<std::int32_t>(DecodeTargetBitList(list.IsTarget->values, kTargetCount, outList->data));
}

void HalvoDevice::DeleteTargetData(int32_t inNum) {
    Halvo_1_D1DE_2 command;
    SetTargetNo(command, inNum);
    ExchangeInline(command, [](::OfflineMap& map, Halvo_1_D1DE_2& c) { Offline_D1DE_2(map, c); });
}

void HalvoDevice::DeleteAllTargetData() {
    Halvo_1_DADE_1 command;
    // Offline_DADE_1 needs no field of the command, so the lambda drops it and passes the map
    // alone.
    ExchangeInline(command, [](::OfflineMap& map, Halvo_1_DADE_1&) { Offline_DADE_1(map); });
}

void HalvoDevice::LoadTargetInfo(int32_t inNum) {
    VLOG(LOG_DEBUG, "HalvoDevice::LoadTargetInfo", "num=%d.", inNum);
    // This call also fetches the spectral or colour data, so the three calls together cover the
    // whole target.
    LoadTargetHeader(inNum);
    LoadTargetParametric(inNum);
    LoadTargetTolerance(inNum);
}

void HalvoDevice::LoadTargetPropData(int32_t inNum) {
    VLOG(LOG_DEBUG, "HalvoDevice::LoadTargetPropData", "num=%d.", inNum);
    // The data comes along with the header, because LoadTargetHeader picks the matching data load
    // itself. Formula factors and tolerances in the cache stay as they were.
    LoadTargetHeader(inNum);
}

void HalvoDevice::SaveTargetInfo(int32_t inNum) {
    VLOG(LOG_DEBUG, "HalvoDevice::SaveTargetInfo", "num=%d.", inNum);
    // Builds every command of the save once without sending it. A missing cache entry or a value
    // out of range is thus found before the first write, not after the header has already replaced
    // the one in the instrument.
    CheckTargetSave(inNum);
    SaveTargetHeader(inNum);
    SaveTargetParametric(inNum);
    SaveTargetTolerance(inNum);
}

// ------------------------------------------------------------- the header

void HalvoDevice::SetTargetProperty(const VeltoTargetProperty* inProperty) {
    VLOG(LOG_DEBUG, "HalvoDevice::SetTargetProperty", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    // Must come before the conversion below, since an unterminated name is caught only here.
    ThrowInvalidArgumentIf(NameLength(inProperty->name) > kNameLimit);
    VeltoTargetPropertyAll record{};
    // Copies all fields in front of the name in one block. This holds only while both structures
    // declare the same fields in the same order up to there; a field added to one of them alone
    // would shift the rest. The name is copied on its own, and what VeltoTargetProperty lacks
    // stays zero.
    std::memcpy(&record, inProperty, offsetof(VeltoTargetProperty, name));
    std::memcpy(record.name, inProperty->name, sizeof record.name);
    Halvo_1_STVS_2 header;
    Halvo_1_STVS_8 level;
    // Run only for the checks of the setters: neither command is sent, and 1 merely stands in as a
    // valid target number. A record that is refused here never reaches the store in the base
    // class.
    HalvoTargetPropertyAllToSTVS2(header, level, 1, record, false);
    VeltoDevice::SetTargetProperty(inProperty);
}

void HalvoDevice::SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) {
    VLOG(LOG_DEBUG, "HalvoDevice::SetTargetPropertyAll", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    ThrowInvalidArgumentIf(NameLength(inProperty->name) > kNameLimit);
    Halvo_1_STVS_2 header;
    Halvo_1_STVS_8 level;
    // The same trial conversion as in SetTargetProperty, but with the last flag true, the argument
    // for which FillTargetHeaderSave passes TargetIdGiven.
    HalvoTargetPropertyAllToSTVS2(header, level, 1, *inProperty, true);
    VeltoDevice::SetTargetPropertyAll(inProperty);
}

void HalvoDevice::GetTargetProperty(VeltoTargetProperty* outProperty) {
    VLOG(LOG_DEBUG, "HalvoDevice::GetTargetProperty", "outProperty=%p", static_cast<void*>(outProperty));
    VeltoDevice::GetTargetProperty(outProperty);
    // Has to follow the base call, which fills the record that is marked here.
    MarkUnstoredConditions(*outProperty);
}

void HalvoDevice::GetTargetPropertyAll(VeltoTargetPropertyAll* outProperty) {
    VeltoDevice::GetTargetPropertyAll(outProperty);
    MarkUnstoredConditions(*outProperty);
}

// ----------------------------------------------------------------- the data

bool HalvoDevice::IsTargetDataTypeEnabled(int32_t inDataType) const {
    // Without a header no type is enabled, so a property must be set or loaded before any target
    // data can be set.
    return TargetPropertyFilled && !ExcludedByMode(TargetProperty.meas_mode, inDataType);
}

void HalvoDevice::CheckTargetSpecType(int32_t inDataType) {
    VLOG(LOG_DEBUG, "HalvoDevice::CheckTargetSpecType", "type=%d", inDataType);
    // The cast folds both bounds into one test: -1 becomes 4294967295 and fails like 2 does.
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(inDataType) > 1);
    ThrowUnsupportedValueIf(!IsTargetDataTypeEnabled(inDataType));
}

void HalvoDevice::SetTargetData(int32_t inDataType, const double* inData) {
    ThrowInvalidArgumentIf(inData == nullptr);
    CheckTargetSpecType(inDataType);
    // A scratch command whose setters supply the range checks; it is never sent. The narrowing to
    // float serves the check alone, and the cache keeps the doubles as passed.
    Halvo_1_STVS_3 check;
    if (inDataType == kTypeSpectral)
        check.SetParamArray1_0To300(DoubleArrayToFloatVector39(inData));
    else
        check.SetParam2_0To240(static_cast<float>(inData[0]));
    // Reads 39 values for gloss too, although only the first is checked and used, so the caller's
    // array must always have 39 elements.
    HalvoCache.SpectralData[inDataType] = SpectralEntry(inData, 39);
}

void HalvoDevice::SetTargetData32(int32_t inDataType, const float* inData) {
    ThrowInvalidArgumentIf(inData == nullptr);
    CheckTargetSpecType(inDataType);
    Halvo_1_STVS_3 check;
    if (inDataType == kTypeSpectral)
        check.SetParamArray1_0To300(FloatArrayToVector39(inData));
    else
        check.SetParam2_0To240(inData[0]);
    // Kept as bit patterns, which GetTargetData32 turns back into exactly the same floats. As in
    // SetTargetData, 39 elements are read for either type.
    HalvoCache.Data32[inDataType] = FloatBits(inData, 39);
}

void HalvoDevice::GetTargetData(int32_t inDataType, double* outData) {
    VLOG(LOG_DEBUG, "HalvoDevice::GetTargetData", "type=%d", inDataType);
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(inDataType) > 1);
    ThrowInvalidArgumentIf(outData == nullptr);
    auto it = HalvoCache.SpectralData.find(inDataType);
    ThrowNoDataIf(it == HalvoCache.SpectralData.end());
    // An entry may still be cached from before the mode changed. With meas_mode 2, for example, a
    // spectrum that is present is still reported as no data.
    ThrowNoDataIf(ExcludedByMode(TargetProperty.meas_mode, inDataType));
    // Writes all 39 values for gloss as well, so outData needs room for 39.
    std::copy(it->second.values.begin(), it->second.values.end(), outData);
}

void HalvoDevice::GetTargetData32(int32_t inDataType, float* outData) {
    VLOG(LOG_DEBUG, "HalvoDevice::GetTargetData32", "type=%d", inDataType);
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(inDataType) > 1);
    ThrowInvalidArgumentIf(outData == nullptr);
    auto it = HalvoCache.Data32.find(inDataType);
    ThrowNoDataIf(it == HalvoCache.Data32.end());
    ThrowNoDataIf(ExcludedByMode(TargetProperty.meas_mode, inDataType));
    const auto values = FloatsOf(it->second);
    std::copy(values.begin(), values.end(), outData);
}

void HalvoDevice::CheckTargetColorType(int32_t inDataType, int32_t inObsIll, const VeltoColorCond* inCond) {
    VLOG(LOG_DEBUG, "HalvoDevice::CheckTargetColorType", "type=%d", inDataType);
    ThrowInvalidArgumentIf(inCond == nullptr);
    ThrowInvalidArgumentIf(static_cast<std::uint32_t>(inObsIll) > 1);
    ThrowUnsupportedValueIf(!IsTargetDataTypeEnabled(inDataType));
    // Gloss has no display condition, so the contents of inCond are not looked at, but the pointer
    // and the pair index must still be valid.
    if (inDataType == kTypeGloss) return;
    const bool observerKnown = inCond->obs == 0 || inCond->obs == 1;
    Halvo_1_STVS_4 check;
    if (inObsIll == 0) {
        // The field (1..13) is tried with the illuminant itself and with
        // the code a save sends, the illuminant minus one: 2..13 pass both.
        // Illuminant 1 would be stored here and refused by every save
        // (-9992 now); 14 stays refused as before.
        ThrowUnsupportedValueIf(!observerKnown || inCond->illl < 1 || inCond->illl > 14);
        check.SetParam1_0To1(inCond->obs);
        check.SetParam2_1To13(inCond->illl);
        check.SetParam2_1To13(inCond->illl - 1);
    } else {
        // The second pair is sent without the shift by one, so its illuminant range 0 to 14 is
        // also the range of its field.
        ThrowUnsupportedValueIf(!observerKnown || inCond->illl < 0 || inCond->illl > 14);
        check.SetParam3_0To1(inCond->obs);
        check.SetParam4_0To14(inCond->illl);
    }
}

namespace {

// The colour-entry part shared by the double and the float forms: checks
// the three colour values on the pair's InputData field and gives the
// data_attr that the colour space stands for.
std::int32_t CheckColorValues(std::int32_t set, const VeltoColorCond& cond, std::vector<float> first3,
                              std::int32_t attrBase) {
    // Never sent, only used for its range checks. They run before the colour space is looked at,
    // so with both wrong the value out of range is what gets reported.
    Halvo_1_STVS_4 check;
    if (set == 0)
        check.SetParamArray5_M100To100(std::move(first3));
    else
        check.SetParamArray6_M100To100(std::move(first3));
    // Colour space 2, for example, gives data_attr 2 with base 0 and 6 with base 4.
    return AttrOfColorSpace(cond.colorSpace, attrBase);
}


}  // namespace

void HalvoDevice::SetTargetDataColor(int32_t inDataType, int32_t inObsIll, const VeltoColorCond* inCond,
                                     const double* inData) {
    ThrowInvalidArgumentIf(inData == nullptr);
    CheckTargetColorType(inDataType, inObsIll, inCond);
    if (inDataType == kTypeGloss) {
        // The colour command limits gloss to 200, while SetTargetData allows 240 on the spectral
        // command.
        Halvo_1_STVS_4 check;
        check.SetParam7_0To200(static_cast<float>(inData[0]));
        // There is one gloss entry for both pairs, the same one that SetTargetData writes, so
        // inObsIll makes no difference here and data_attr is left alone.
        HalvoCache.SpectralData[kTypeGloss] = SpectralEntry(inData, 39);
        return;
    }
    // The last step that can refuse the input. The cache and the header change only below it, so a
    // refused call leaves both as they were.
    const std::int32_t attr = CheckColorValues(inObsIll, *inCond, DoubleArrayToFloatVector3(inData), 0);
    // One data_attr serves both pairs, so the latest call decides it. It also selects the
    // precision a save reads: after a double call it is 1 to 3 and both pairs must be present in
    // ColorData; after a float call it is 5 to 7 and ColorData32 counts instead.
    TargetProperty.data_attr = attr;
    TargetPropertyFilled = true;
    // Only the first three values were checked, but all 39 are copied, so inData must hold 39.
    StoreColor(HalvoCache.ColorData[inObsIll], *inCond, inData);
}

void HalvoDevice::SetTargetDataColor32(int32_t inDataType, int32_t inObsIll, const VeltoColorCond* inCond,
                                       const float* inData) {
    ThrowInvalidArgumentIf(inData == nullptr);
    CheckTargetColorType(inDataType, inObsIll, inCond);
    if (inDataType == kTypeGloss) {
        Halvo_1_STVS_4 check;
        check.SetParam7_0To200(inData[0]);
        HalvoCache.Data32[kTypeGloss] = FloatBits(inData, 39);
        return;
    }
    // Base 4 gives data_attr 5 to 7, which turns later saves to the single-precision entries.
    const std::int32_t attr = CheckColorValues(inObsIll, *inCond, FloatArrayToVector3(inData), 4);
    TargetProperty.data_attr = attr;
    TargetPropertyFilled = true;
    StoreColor(HalvoCache.ColorData32[inObsIll], *inCond, inData);
}

void HalvoDevice::GetTargetDataColor(int32_t inDataType, int32_t inObsIll, VeltoColorCond* outCond,
                                     double* outData) {
    VLOG(LOG_DEBUG, "HalvoDevice::GetTargetDataColor", "type=%d", inDataType);
    ThrowInvalidArgumentIf(outData == nullptr || outCond == nullptr || static_cast<std::uint32_t>(inObsIll) > 1);
    const VeltoTargetPropertyAll& header = TargetProperty;
    if (inDataType == kTypeGloss) {
        // For gloss only outData is written; outCond keeps what the caller had in it.
        ThrowNoDataIf(header.meas_mode == 1);
        auto it = HalvoCache.SpectralData.find(kTypeGloss);
        ThrowNoDataIf(it == HalvoCache.SpectralData.end());
        std::copy(it->second.values.begin(), it->second.values.end(), outData);
        return;
    }
    // data_attr 0 marks a spectral target, for which colour entries left in the cache do not
    // count.
    ThrowNoDataIf(header.meas_mode == 2 || header.data_attr == 0);
    const auto& entry = HalvoCache.ColorData[inObsIll];
    ThrowNoDataIf(entry.filled == 0);
    *outCond = entry.cond;
    std::copy(entry.values.begin(), entry.values.end(), outData);
}

void HalvoDevice::GetTargetDataColor32(int32_t inDataType, int32_t inObsIll, VeltoColorCond* outCond,
                                       float* outData) {
    VLOG(LOG_DEBUG, "HalvoDevice::GetTargetDataColor32", "type=%d", inDataType);
    ThrowInvalidArgumentIf(outData == nullptr || outCond == nullptr || static_cast<std::uint32_t>(inObsIll) > 1);
    const VeltoTargetPropertyAll& header = TargetProperty;
    if (inDataType == kTypeGloss) {
        ThrowNoDataIf(header.meas_mode == 1);
        auto it = HalvoCache.Data32.find(kTypeGloss);
        ThrowNoDataIf(it == HalvoCache.Data32.end());
        const auto values = FloatsOf(it->second);
        std::copy(values.begin(), values.end(), outData);
        return;
    }
    // Both spectral attributes are ruled out: 0 for double and 4 for single precision.
    ThrowNoDataIf(header.meas_mode == 2 || header.data_attr == 0 || header.data_attr == 4);
    const auto& entry = HalvoCache.ColorData32[inObsIll];
    ThrowNoDataIf(entry.filled == 0);
    *outCond = entry.cond;
    std::copy(entry.values.begin(), entry.values.end(), outData);
}

// ------------------------------------------------------ filter and protection

void HalvoDevice::SetTargetFilter(int32_t inIndex, const VeltoGroup* inGroup) {
    ThrowInvalidArgumentIf(inGroup == nullptr);
    const auto& g = inGroup->group;
    // A group may appear once, but 0 may repeat as an empty slot. {3, 0, 0, 7, 0} passes; {3, 5,
    // 3, 0, 0} is refused at i = 0, where the search finds the second 3. For the last element the
    // search range is empty, so it always passes.
    for (std::size_t i = 0; i < 5; ++i)
        ThrowInvalidArgumentIf(g[i] != 0 && std::find(g + i + 1, g + 5, g[i]) != g + 5);
    ThrowUnsupportedValueIf(inIndex < 0 || inIndex > 2);
    Halvo_1_DATS_5 command;
    command.SetParam0_0To2(inIndex);
    // The group numbers are checked here against 0 to 50, after the duplicates and the index.
    command.SetCheckedArray(1, std::vector<double>(g, g + 5), 0, 50);
    Perform_DATS_5(command);
}

void HalvoDevice::GetTargetFilter(int32_t* outIndex, VeltoGroup* outGroup) {
    ThrowInvalidArgumentIf(outIndex == nullptr || outGroup == nullptr);
    Halvo_1_DATG_5 command;
    Perform_DATG_5(command);
    const std::uint16_t attr = command.FilterAttr->value;
    // Tested before either output is written, so an unexpected reply leaves the caller's variables
    // untouched.
    if (attr > 2) RefuseUnexpected();
    *outIndex = attr;
    const auto& groups = command.GroupNo->values;
    // A reply with fewer than five groups is filled up with 0, the empty slot of SetTargetFilter.
    for (std::size_t i = 0; i < 5; ++i) outGroup->group[i] = i < groups.size() ? groups[i] : 0;
}

void HalvoDevice::SetTargetProtect(int32_t inProtect) {
    ThrowUnsupportedValueIf(inProtect != 0 && inProtect != 1);
    Halvo_1_DATS_2 command;
    command.SetParam0_0To1(inProtect);
    Perform_DATS_2(command);
}

void HalvoDevice::GetTargetProtect(int32_t* outProtect) {
    ThrowInvalidArgumentIf(outProtect == nullptr);
    Halvo_1_DATG_2 command;
    Perform_DATG_2(command);
    if (command.DataProtect->value > 1) RefuseUnexpected();
    *outProtect = command.DataProtect->value;
}

// ---------------------------------------- custom index and display pairs

// Protocol 1 knows the codes -26 to 29.
void HalvoDevice::SaveCustomIndex(const int32_t* list) { SaveCustomCodes<Halvo_1_CDPS_0>(list, -26); }
// The lowest code must stay the same as in SaveCustomIndex, so that a list read here can be
// written back.
void HalvoDevice::LoadCustomIndex(int32_t* out) { LoadCustomCodes<Halvo_1_CDPG_0>(out, -26); }

void HalvoDevice::GetDispCondObs(int32_t* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    Halvo_1_OCNG_3 command;
    ExchangeInline(command, Offline_OCNG_3);
    out[0] = kObservers.ToInterface(command.DispCondObs1->value);
    out[1] = kObservers.ToInterface(command.DispCondObs2->value);
}

void HalvoDevice::GetDispCondIll(int32_t* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    Halvo_1_OCNG_4 command;
    ExchangeInline(command, Offline_OCNG_4_Halvo1);
    // Both codes are converted before out is written, so a second code that is refused does not
    // leave a half-updated pair. Each pair has its own illuminant table, whereas the observers
    // share one.
    const std::int32_t first = kIlluminants1.ToInterface(command.DispCondIll1->value);
    const std::int32_t second = kIlluminants2.ToInterface(command.DispCondIll2->value);
    out[0] = first;
    out[1] = second;
}

// ------------------------------------------------------- loading a target

void HalvoDevice::LoadTargetHeader(int32_t n) {
    Halvo_1_STVG_2 header;
    Halvo_1_STVG_8 level;
    // Both target numbers are set before the first exchange, so a bad one costs no traffic.
    SetTargetNo(header, n);
    SetTargetNo(level, n);
    ExchangeInline(header, Offline_STVG_2);
    // A date of all zeros means that nothing is stored under this number. The call ends here as no
    // data, with the cached target still intact.
    const bool noDate = header.Year->value == 0 && header.Month->value == 0 && header.Date->value == 0 &&
                        header.Hour->value == 0 && header.Minute->value == 0 && header.Second->value == 0;
    ThrowNoDataIf(noDate);
    Perform_STVG_8(level);

    // Collected in a local record because the code conversions below can throw; TargetProperty is
    // replaced only once all of them have succeeded.
    VeltoTargetPropertyAll r{};
    // The instrument sends the year without the century: 23 becomes 2023.
    r.date[0] = header.Year->value + 2000;
    r.date[1] = header.Month->value;
    r.date[2] = header.Date->value;
    r.date[3] = header.Hour->value;
    r.date[4] = header.Minute->value;
    r.date[5] = header.Second->value;
    const auto& name = header.DataName->bytes;
    // Copies no more than the field holds; a shorter name is followed by the zeros of the
    // initialised record.
    std::copy_n(name.begin(), std::min(name.size(), sizeof r.name), r.name);
    const auto& groups = header.GroupNo->values;
    for (std::size_t i = 0; i < 5 && i < groups.size(); ++i) r.group_list[i] = groups[i];
    // Comes before the mode and area are set, so that the values from the reply have the last
    // word.
    MarkUnstoredConditions(r);
    r.meas_mode = kMeasModes.ToInterface(header.MeasCondMode->value);
    r.meas_area = kMeasAreas.ToInterface(header.MeasCondArea->value);
    const auto& uuid = header.Uuid->bytes;
    std::copy_n(uuid.begin(), std::min(uuid.size(), sizeof r.uuid), r.uuid);
    // Keeps the low six bits of each status word: 0x45 becomes 0x05.
    r.warning = header.DataInfo->value & 0x3F;
    r.diagnosis = header.DiagnosisInfo->value & 0x3F;
    // Gives 0 to 3 only, never a single-precision attribute, so a loaded target that is saved
    // again is read from the double copies.
    r.data_attr = kInputAttrOnLoad.ToInterface(header.InputAttr->value);
    r.warning_level = level.WarningLevel->value;

    // The header has to be in place before the data is fetched, since LoadTargetColorData takes
    // the colour space from TargetProperty.data_attr.
    TargetProperty = r;
    TargetPropertyFilled = true;
    if (r.data_attr == 0)
        LoadTargetSpecData(n);
    else
        LoadTargetColorData(n);
}

void HalvoDevice::LoadTargetSpecData(int32_t n) {
    Halvo_1_STVG_3 command;
    SetTargetNo(command, n);
    ExchangeInline(command, Offline_STVG_3<Halvo_1_STVG_3>);
    // Fills the double and the single copy, so both GetTargetData and GetTargetData32 can serve a
    // loaded target.
    StoreSpectralReply(command, HalvoCache);
}

void HalvoDevice::LoadTargetColorData(int32_t n) {
    Halvo_1_STVG_4 command;
    SetTargetNo(command, n);
    ExchangeInline(command, Offline_STVG_4_Halvo1<Halvo_1_STVG_4>);
    StoreColorReply(command, TargetProperty.data_attr, HalvoCache);
}

void HalvoDevice::LoadTargetParametric(int32_t n) {
    Halvo_1_STVG_101 command;
    SetTargetNo(command, n);
    WithNoRecordAsNoData(command, [&] { ExchangeInline(command, Offline_STVG_101_Halvo1<Halvo_1_STVG_101>); });
    // The order matters: the position in this list becomes the formula id, 0 for CMC, 1 for DE94
    // and 2 for DE00.
    StoreFactorLists({&command.ParametricCMC->values, &command.ParametricDE94->values, &command.ParametricDE00->values},
                     HalvoCache.Parametric);
}

void HalvoDevice::LoadTargetTolerance(int32_t n) {
    Halvo_1_STVG_102 command;
    SetTargetNo(command, n);
    WithNoRecordAsNoData(command, [&] { ExchangeInline(command, Offline_STVG_102_Halvo1); });
    // FillTargetToleranceSave uses the same table, so a loaded target has every item that a save
    // asks for.
    StoreToleranceTable(command, kHalvo1TargetTable, HalvoCache.Tolerance);
}

// -------------------------------------------------------- saving a target

void HalvoDevice::FillTargetHeaderSave(int32_t n, Halvo_1_STVS_2& header, Halvo_1_STVS_8& level) const {
    // Without this test a save with no header set would send whatever TargetProperty happens to
    // hold.
    ThrowUnsupportedValueIf(!TargetPropertyFilled);
    HalvoTargetPropertyAllToSTVS2(header, level, n, TargetProperty, TargetIdGiven);
}

// Throws unless the cache holds what the mode and data_attr call for, and returns true for a
// spectral target, false for a colour one. Mode 0 needs spectrum or colours and gloss, mode 1 no
// gloss, mode 2 gloss alone. With data_attr 6 and mode 0, for example, both ColorData32 entries
// and the Data32 gloss must be there.
bool HalvoDevice::CheckTargetDataCached() const {
    const std::int32_t attr = TargetProperty.data_attr;
    const std::int32_t mode = TargetProperty.meas_mode;
    ThrowUnsupportedValueIf(mode < 0 || mode > 2);
    // The attributes from 4 up belong to single-precision input, and only that copy is searched; a
    // matching double entry does not help.
    const bool floats = attr >= 4;
    auto hasSpec = [&](std::int32_t type) {
        return floats ? HalvoCache.Data32.count(type) != 0 : HalvoCache.SpectralData.count(type) != 0;
    };
    if (attr == 0 || attr == 4) {
        ThrowUnsupportedValueIf(mode != 2 && !hasSpec(kTypeSpectral));
        ThrowUnsupportedValueIf(mode != 1 && !hasSpec(kTypeGloss));
        return true;
    }
    const bool colorsFilled = floats ? HalvoCache.ColorData32[0].filled && HalvoCache.ColorData32[1].filled
                                     : HalvoCache.ColorData[0].filled && HalvoCache.ColorData[1].filled;
    ThrowUnsupportedValueIf(mode != 2 && !colorsFilled);
    ThrowUnsupportedValueIf(mode != 1 && !hasSpec(kTypeGloss));
    return false;
}

void HalvoDevice::FillTargetSpecSave(int32_t n, Halvo_1_STVS_3& command) const {
    FillSpectralSave(command, n, TargetProperty.data_attr, HalvoCache);
}

void HalvoDevice::FillTargetColorSave(int32_t n, Halvo_1_STVS_4& command) const {
    const bool floats = TargetProperty.data_attr > 4;
    // Stays 0 when there is no gloss entry, which CheckTargetDataCached accepts for meas_mode 1.
    float gloss = 0.0f;
    if (floats) {
        if (auto it = HalvoCache.Data32.find(kTypeGloss); it != HalvoCache.Data32.end())
            gloss = std::bit_cast<float>(it->second[0]);
    } else if (auto it = HalvoCache.SpectralData.find(kTypeGloss); it != HalvoCache.SpectralData.end()) {
        gloss = static_cast<float>(it->second.values[0]);
    }
    if (TargetProperty.meas_mode == 2) {
        // Gloss only: the instrument takes fixed display pairs.
        SetTargetNo(command, n);
        command.DispCondObs1->value = 1;
        command.DispCondIll1->value = 4;
        command.DispCondObs2->value = 1;
        command.DispCondIll2->value = 12;
        command.SetParam7_0To200(gloss);
        return;
    }
    struct Pair {
        bool filled;
        VeltoColorCond cond;
        std::vector<float> values;
    };
    // Brings either precision into one form, with the three colour values as floats, so the code
    // below need not tell them apart.
    auto pairOf = [&](std::size_t set) {
        if (floats) {
            const auto& e = HalvoCache.ColorData32[set];
            return Pair{e.filled != 0, e.cond, std::vector<float>(e.values.begin(), e.values.begin() + 3)};
        }
        const auto& e = HalvoCache.ColorData[set];
        return Pair{e.filled != 0, e.cond, DoubleArrayToFloatVector3(e.values.data())};
    };
    // By this point meas_mode 2 has returned, and for the other modes CheckTargetDataCached
    // insists on both pairs, so a save that ran it finds both filled.
    const Pair first = pairOf(0);
    const Pair second = pairOf(1);
    std::int64_t obs1 = 0, ill1 = 0, obs2 = 0, ill2 = 0;
    std::vector<float> input1(3, 0.0f), input2(3, 0.0f);
    if (first.filled) {
        ThrowUnsupportedValueIf(first.cond.obs < 0 || first.cond.obs > 1);
        ThrowUnsupportedValueIf(first.cond.illl < 1 || first.cond.illl > 14);
        obs1 = first.cond.obs;
        // The instrument counts the illuminants of the first pair one lower: 5 is sent as 4. The
        // second pair goes out unchanged, so 5 stays 5.
        ill1 = first.cond.illl - 1;
        input1 = first.values;
    }
    if (second.filled) {
        ThrowUnsupportedValueIf(second.cond.obs < 0 || second.cond.obs > 1);
        ThrowUnsupportedValueIf(second.cond.illl < 0 || second.cond.illl > 14);
        obs2 = second.cond.obs;
        ill2 = second.cond.illl;
        input2 = second.values;
    }
    // Values and gloss are checked ahead of the target number and the codes. This order decides
    // which error a caller sees when several things are wrong.
    command.SetParamArray5_M100To100(std::move(input1));
    command.SetParamArray6_M100To100(std::move(input2));
    command.SetParam7_0To200(gloss);
    SetTargetNo(command, n);
    command.SetParam1_0To1(obs1);
    command.SetParam2_1To13(ill1);
    command.SetParam3_0To1(obs2);
    command.SetParam4_0To14(ill2);
}

void HalvoDevice::FillTargetParametricSave(int32_t n, Halvo_1_STVS_101& command) const {
    FillTargetFactors(command, n, CopyParametricMapFromCache(HalvoCache));
}

void HalvoDevice::FillTargetToleranceSave(int32_t n, Halvo_1_STVS_102& command) const {
    // FillToleranceTable makes the same test, but only after the target number is set. Testing
    // here first means that a missing item is reported before a bad number.
    CheckToleranceTableCached(HalvoCache.Tolerance, kHalvo1TargetTable);
    SetTargetNo(command, n);
    FillToleranceTable(command, kHalvo1TargetTable, HalvoCache.Tolerance);
}

void HalvoDevice::CheckTargetSave(int32_t n) const {
    Halvo_1_STVS_2 header;
    Halvo_1_STVS_8 level;
    FillTargetHeaderSave(n, header, level);
    // The result picks the data command, just as in SaveTargetHeader, so the trial covers the
    // command that will really be sent.
    if (CheckTargetDataCached()) {
        Halvo_1_STVS_3 spec;
        FillTargetSpecSave(n, spec);
    } else {
        Halvo_1_STVS_4 color;
        FillTargetColorSave(n, color);
    }
    Halvo_1_STVS_101 parametric;
    FillTargetParametricSave(n, parametric);
    Halvo_1_STVS_102 tolerance;
    FillTargetToleranceSave(n, tolerance);
}

void HalvoDevice::SaveTargetHeader(int32_t n) {
    Halvo_1_STVS_2 header;
    Halvo_1_STVS_8 level;
    FillTargetHeaderSave(n, header, level);
    // Must precede the header exchange: it can still throw, and the instrument would then hold a
    // new header without its data.
    const bool spectral = CheckTargetDataCached();
    ExchangeInline(header, Offline_STVS_2_Halvo1);
    if (spectral)
        SaveTargetSpecData(n);
    else
        SaveTargetColorData(n);
    // The warning level has its own command and goes last, once the data has been sent.
    Perform_STVS_8(level);
}

void HalvoDevice::SaveTargetSpecData(int32_t n) {
    Halvo_1_STVS_3 command;
    FillTargetSpecSave(n, command);
    ExchangeInline(command, Offline_STVS_3<Halvo_1_STVS_3>);
}

void HalvoDevice::SaveTargetColorData(int32_t n) {
    Halvo_1_STVS_4 command;
    FillTargetColorSave(n, command);
    Perform_STVS_4(command);
}

void HalvoDevice::SaveTargetParametric(int32_t n) {
    Halvo_1_STVS_101 command;
    // Builds the command completely from the cache first, so a missing formula or a factor out of
    // range throws with nothing sent.
    FillTargetParametricSave(n, command);
    ExchangeInline(command, Offline_STVS_101_Halvo1<Halvo_1_STVS_101>);
}

void HalvoDevice::SaveTargetTolerance(int32_t n) {
    Halvo_1_STVS_102 command;
    FillTargetToleranceSave(n, command);
    ExchangeInline(command, Offline_STVS_102_Halvo1);
}
