// WexoDevice: the stored targets (list, deletion, protection) and the
// host-side target being edited: its property record, its spectra of the
// 18 data types, and the loads and saves of header and spectra.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <span>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Wexo/WexoDevice.h"
#include "Offline/Wexo/Wexo2OfflineHandlers.h"
#include "Sensor/Layouts/TargetBitList.h"

namespace {

// Stored targets are numbered from 1 to 200; the same bound limits the number sent in load and
// save commands and the length of the decoded target list.
constexpr std::int32_t kTargetCount = 200;
// Three light types times six angle bits. Type t belongs to light type t / 6 and angle bit t % 6,
// so changing either factor means revisiting all the index arithmetic below.
constexpr int kDataTypes = 18;
constexpr int kLightTypes = 3;
// Only these 31 values are sent and tested for zero, while a held spectrum has 39. The last eight
// stay on the host.
constexpr int kSpectrumValues = 31;

// A value counts as zero below 2^-52 in magnitude.
bool AllZero(const double* values) {
    // A single value at or above the threshold makes the spectrum non-zero. NaN fails the
    // comparison too, so a spectrum holding one does not count as zero. Places 31 to 38 are not
    // looked at.
    return std::all_of(values, values + kSpectrumValues, [](double v) { return std::fabs(v) < 0x1p-52; });
}

// The first 31 of 39 values, as a spectrum field takes them.
std::vector<double> SentSpectrum(const std::array<double, 39>& values) {
    return std::vector<double>(values.begin(), values.begin() + kSpectrumValues);
}

// The spectrum of data type t into field Ref1, Ref2 or Ref3 (t mod 3) of a
// spectra writer, through the protocol's checked setter.
template <class P> void SetSpectrum(InstrumentCommand& command, int t, const std::vector<double>& values) {
    (command.*P::kTargetRefs[t % 3])(values);
}

// The source must have 39 readable values, not just the 31 that are sent, because the whole entry
// is copied.
SpectralDataEntry HeldEntry(const double* values) {
    SpectralDataEntry e;
    e.filled = e.filled2 = true;
    std::copy_n(values, 39, e.values.begin());
    return e;
}

// Accepts 1 to 200; zero and negative numbers are refused like those past the end.
void CheckTargetNo(std::int32_t n) {
    if (n < 1 || n > kTargetCount) throw VeltoSensorCommandArgumentException();
}

// The record of a header reply; -9952 for an input attribute other than 0.
VeltoTargetPropertyAll RecordOfHeader(const Wexo_1_STVG_2& h, const Wexo_1_STVG_8& level) {
    // This test comes before anything is converted, so a refused header yields no partial record.
    if (h.InputAttr->value != 0) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    VeltoTargetPropertyAll r{};
    // The header keeps the year as an offset from 2000: a stored 24 is reported as 2024.
    // FillTargetHeader subtracts the same 2000 when saving.
    const std::int32_t date[6] = {h.Year->value + 2000, h.Month->value, h.Date->value,
                                  h.Hour->value,        h.Minute->value, h.Second->value};
    std::memcpy(r.date, date, sizeof date);
    CopyBytes(h.DataName->bytes, r.name, 16);
    // A reply with fewer than five groups leaves the remaining entries at 0 from the
    // value-initialised record. The UUID loop below treats a short reply the same way.
    for (std::size_t i = 0; i < 5 && i < h.GroupNo->values.size(); ++i) r.group_list[i] = h.GroupNo->values[i];
    r.meas_type = r.meas_mode = r.meas_area = r.meas_scie = r.meas_uv = -1;
    r.meas_angle = h.MeasCondGeometry->value & 0x3F;
    // The header carries no light types, so the mask starts empty. LoadTargetSpecDataWith then
    // adds a bit for each light type that has a non-zero spectrum.
    r.meas_ldirection = 0;
    r.warning_level = level.WarningLevel->value;
    const std::int32_t info = h.DataInfo->value;
    // Bits 0 to 2 pass unchanged, and bit 3 of the instrument's byte moves to bit 4 of the record.
    // For example 0x0B becomes 0x03 | 0x10 = 0x13; FillTargetHeader does the reverse.
    r.warning = (info & 0x07) | ((info & 0x08) != 0 ? 0x10 : 0);
    r.diagnosis = h.DiagnosisInfo->value & 0x3F;
    for (std::size_t i = 0; i < 16 && i < h.Uuid->values.size(); ++i) r.uuid[i] = h.Uuid->values[i];
    return r;
}

// The checks of both property setters before the dry run; the light-type
// sets a protocol accepts are its own.
template <class P> void CheckPropertyRecord(const VeltoTargetPropertyAll& r) {
    // strnlen stops at the end of the array, so a name without a terminator is not read past its
    // field.
    ThrowInvalidArgumentIf(::strnlen(r.name, sizeof r.name) > 16);
    // The cast turns a negative mask into a large number, so one comparison refuses both negative
    // values and those above 7.
    ThrowInvalidArgumentIf(static_cast<std::uint32_t>(r.meas_ldirection) > 7);
    ThrowInvalidArgumentIf(r.data_attr != 0);
    ThrowUnsupportedValueIf(!P::AcceptsLightTypes(r.meas_ldirection));
}

// The short form as the long one: identifier and the fields after data_attr zero.
VeltoTargetPropertyAll LongForm(const VeltoTargetProperty& p) {
    // The copy relies on both structures having the same layout from the start through data_attr;
    // a field inserted in only one of them before that point would shift the values. The name is
    // copied by member, so its offset may differ.
    VeltoTargetPropertyAll all{};
    std::memcpy(&all, &p, offsetof(VeltoTargetProperty, data_attr) + sizeof p.data_attr);
    std::memcpy(all.name, p.name, sizeof all.name);
    return all;
}

// The conditions a Wexo target does not keep, as every read reports them.
template <class Record> void MarkUnkeptConditions(Record& r) {
    r.meas_type = r.meas_mode = r.meas_area = r.meas_scie = r.meas_uv = -1;
}

// The header conversion over either protocol's STVS 2 and 8 classes.
template <class Header, class Level>
void FillTargetHeader(Header& header, Level& level, std::int32_t targetNo, const VeltoTargetPropertyAll& r,
                      bool allForm) {
    // The year travels in one byte, which allows 2000 to 2255. The check must precede the
    // narrowing cast below, which would otherwise wrap 2256 to 0.
    const std::int32_t year = r.date[0] - 2000;
    ThrowUnsupportedValueIf(year < 0 || year > 255);
    // Group numbers 0 to 50 are accepted, and only the long form is checked. The short form has no
    // group list, so five zeros are sent for it.
    if (allForm)
        for (std::int32_t g : r.group_list) ThrowUnsupportedValueIf(static_cast<std::uint32_t>(g) > 50);
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(r.meas_angle) >= 64);
    // The mask 0x17 admits bits 0 to 2 and bit 4, the only ones that have a place in the
    // instrument's byte. Bit 3 is refused rather than dropped silently.
    ThrowUnsupportedValueIf((static_cast<std::uint32_t>(r.warning) & ~0x17u) != 0);
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(r.diagnosis) >= 64);

    header.SetCheckedScalar(0, targetNo, 1, kTargetCount);
    level.SetCheckedScalar(0, targetNo, 1, kTargetCount);
    header.Year->value = static_cast<std::uint8_t>(year);
    WexoStoreHeaderDateParts(header, r.date);
    header.DataName->bytes = CharArrayToVector16(r.name);
    std::vector<std::uint8_t> groups(5, 0);
    if (allForm)
        for (std::size_t i = 0; i < 5; ++i) groups[i] = static_cast<std::uint8_t>(r.group_list[i]);
    header.GroupNo->values = groups;
    header.MeasCondType->value = 0;
    header.MeasCondMode->value = 0;
    // The range here starts at 1, so an angle mask of 0 passes the earlier test for 64 and above
    // but lies outside what this field takes.
    header.SetCheckedScalar(11, r.meas_angle, 1, 63);
    const std::vector<std::uint8_t> uuid = allForm ? UCharArrayToVector16(r.uuid) : MakeDefaultUuidVector();
    // The two protocols' header classes hold the UUID differently. The branch is chosen at compile
    // time by whether the field has a bytes member, so the other branch need not compile for that
    // class.
    if constexpr (requires { header.Uuid->bytes; })
        header.Uuid->bytes = uuid;
    else
        header.SetParamArray12_ExactSize(uuid);
    // Bit 4 of the record goes back to bit 3 of the byte: 0x13 becomes 0x03 | 0x08 = 0x0B. The
    // check above has already excluded other bits.
    header.DataInfo->value = static_cast<std::uint8_t>((r.warning & 0x07) | ((r.warning & 0x10) != 0 ? 0x08 : 0));
    header.DiagnosisInfo->value = static_cast<std::uint8_t>(r.diagnosis);
    header.InputAttr->value = 0;
    level.SetCheckedScalar(1, r.warning_level, 0, 100);
}

}  // namespace

// ------------------------------------------------------------ conversions
void WexoStoreHeaderDateParts(InstrumentCommand& header, const std::int32_t (&date)[6]) {
    // The indexes 2 to 6 are positions in the command's parameter list and must mean month, day,
    // hour, minute and second in any header passed here. The year is stored by the caller. Each
    // part is checked alone, so 31 February is within the ranges.
    header.SetCheckedScalar(2, date[1], 1, 12);
    header.SetCheckedScalar(3, date[2], 1, 31);
    header.SetCheckedScalar(4, date[3], 0, 23);
    header.SetCheckedScalar(5, date[4], 0, 59);
    header.SetCheckedScalar(6, date[5], 0, 59);
}

void WexoTargetPropertyAllToSTVS2(Wexo_1_STVS_2& header, Wexo_1_STVS_8& level, std::int32_t targetNo,
                                  const VeltoTargetPropertyAll& r, bool allForm) {
    FillTargetHeader(header, level, targetNo, r, allForm);
}

void TargetPropertyAllToSTVS2_Wexo2(Wexo_2_STVS_2& header, Wexo_2_STVS_8& level, const VeltoTargetPropertyAll& r,
                                    bool allForm) {
    // This form takes no target number from its caller and always fills in 1.
    FillTargetHeader(header, level, 1, r, allForm);
}

bool IsWexoDataTypeAvailable(std::int32_t type, std::int32_t lightTypes, std::int32_t angles) {
    if (static_cast<std::uint32_t>(lightTypes) > 7 || type < 0 || type >= kDataTypes) return false;
    // Type 8 has light index 8 / 6 = 1 and angle index 8 % 6 = 2, so it is available only when
    // lightTypes has bit value 2 and angles has bit value 4.
    return (lightTypes & (1 << (type / 6))) != 0 && (angles & (1 << (type % 6))) != 0;
}

bool IsWexoTargetDataTypeValid(const VeltoDevice& device, std::int32_t type) {
    // Without a filled property record the masks are not consulted and every type is invalid, so
    // the property has to be set or loaded before the spectra.
    return device.TargetPropertyFilled &&
           IsWexoDataTypeAvailable(type, device.TargetProperty.meas_ldirection, device.TargetProperty.meas_angle);
}

bool IsWexoSampleDataTypeValid(const VeltoDevice& device, std::int32_t type) {
    return device.SamplePropertyFilled &&
           IsWexoDataTypeAvailable(type, device.SampleProperty.meas_ldirection, device.SampleProperty.meas_angle);
}

// ------------------------------------------------------- stored targets
void WexoDevice::GetSavedTargetList(VeltoTargetList* outList) {
    Wexo_1_STVG_1 count;
    Wexo_1_STVG_9 bits;
    ThrowInvalidArgumentIf(outList == nullptr);
    Exchange(count);
    Exchange(bits);
    // The list's size is the result of the decoding, which gets the data array as a span so that
    // its capacity goes along with it.
    outList->size = static_cast<std::int32_t>(
        DecodeTargetBitList(bits.IsTarget->values, kTargetCount, std::span<std::int32_t>(outList->data)));
}

void WexoDevice::DeleteTargetData(int32_t inNum) {
    DeleteStored<Wexo_1_D1DE_2>(inNum, kTargetCount);
}

void WexoDevice::DeleteAllTargetData() {
    Wexo_1_DADE_1 command;
    Exchange(command);
}

void WexoDevice::SetTargetProtect(int32_t inProtect) {
    ThrowUnsupportedValueIf(inProtect != 0 && inProtect != 1);
    Wexo_1_DATS_2 command;
    command.DataProtect->value = inProtect;
    Exchange(command);
}

void WexoDevice::GetTargetProtect(int32_t* outProtect) {
    ThrowInvalidArgumentIf(outProtect == nullptr);
    Wexo_1_DATG_2 command;
    // The reply value is translated through the off/on table rather than handed out raw.
    Perform_DATG_2(command);
    *outProtect = GetSetting(command.DataProtect->value, &kWexoOffOn);
}

// ------------------------------------------------------ property record
void WexoDevice::SetTargetProperty(const VeltoTargetProperty* inProperty) {
    WEXO_LOG(LOG_DEBUG, "WexoDevice::SetTargetProperty", "inProperty=%p", static_cast<const void*>(inProperty));
    SetTargetPropertyWith<WexoProtocol1>(inProperty);
}

void WexoDevice::SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) {
    WEXO_LOG(LOG_DEBUG, "WexoDevice::SetTargetPropertyAll", "inProperty=%p", static_cast<const void*>(inProperty));
    SetTargetPropertyAllWith<WexoProtocol1>(inProperty);
}

// The header and level built here are discarded. Filling them runs the same checks as a save, with
// target number 1 standing in because none is known yet. The base class stores the record only
// after all checks pass, so a refused record leaves the held one unchanged.
template <class P> void WexoDevice::SetTargetPropertyWith(const VeltoTargetProperty* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    const VeltoTargetPropertyAll all = LongForm(*inProperty);
    CheckPropertyRecord<P>(all);
    typename P::TargetHeader header;
    typename P::TargetLevel level;
    FillTargetHeader(header, level, 1, all, false);
    VeltoDevice::SetTargetProperty(inProperty);
}

template <class P> void WexoDevice::SetTargetPropertyAllWith(const VeltoTargetPropertyAll* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    CheckPropertyRecord<P>(*inProperty);
    typename P::TargetHeader header;
    typename P::TargetLevel level;
    // Passing true brings the group list and the UUID into the dry run, which the short form
    // leaves out.
    FillTargetHeader(header, level, 1, *inProperty, true);
    VeltoDevice::SetTargetPropertyAll(inProperty);
}

void WexoDevice::GetTargetProperty(VeltoTargetProperty* outProperty) {
    WEXO_LOG(LOG_DEBUG, "WexoDevice::GetTargetProperty", "outProperty=%p", static_cast<void*>(outProperty));
    VeltoDevice::GetTargetProperty(outProperty);
    // The marking comes after the base call has filled the output, so whatever was held for these
    // five fields is replaced by -1 in the caller's copy only.
    MarkUnkeptConditions(*outProperty);
}

void WexoDevice::GetTargetPropertyAll(VeltoTargetPropertyAll* outProperty) {
    VeltoDevice::GetTargetPropertyAll(outProperty);
    MarkUnkeptConditions(*outProperty);
}

// ---------------------------------------------------------------- spectra
void WexoDevice::SetTargetData(int32_t inDataType, const double* inData) {
    WEXO_LOG(LOG_DEBUG, "WexoDevice::SetTargetData", "type=%d", inDataType);
    SetTargetDataWith<WexoProtocol1>(inDataType, inData);
}

template <class P> void WexoDevice::SetTargetDataWith(int32_t inDataType, const double* inData) {
    ThrowInvalidArgumentIf(inData == nullptr || static_cast<std::uint32_t>(inDataType) >= kDataTypes);
    // The type must belong to the light types and angles of the current target property, so the
    // property comes first.
    ThrowUnsupportedValueIf(!IsWexoTargetDataTypeValid(*this, inDataType));
    // The scratch command is never sent; it serves to put the first 31 values through the field's
    // checks before the cache is changed.
    typename P::TargetSpectraSet scratch;
    SetSpectrum<P>(scratch, inDataType, std::vector<double>(inData, inData + kSpectrumValues));
    ThrowUnsupportedValueIf(AllZero(inData));
    // The held copy takes 39 values, so inData must point to that many although only 31 are
    // checked. An earlier spectrum of the same type is replaced.
    WexoCache.SpectralData[inDataType] = HeldEntry(inData);
}

void WexoDevice::GetTargetData(int32_t inDataType, double* outData) {
    WEXO_LOG(LOG_DEBUG, "WexoDevice::GetTargetData", "type=%d", inDataType);
    ThrowInvalidArgumentIf(outData == nullptr || static_cast<std::uint32_t>(inDataType) >= kDataTypes);
    const auto it = WexoCache.SpectralData.find(inDataType);
    // A spectrum that is in the cache still counts as no data when the current property does not
    // include its light type or angle.
    ThrowNoDataIf(it == WexoCache.SpectralData.end() || !IsWexoTargetDataTypeValid(*this, inDataType));
    // The caller's buffer must have room for 39 values. It is written before the zero test, so it
    // has been overwritten even when the call then reports no data.
    std::copy(it->second.values.begin(), it->second.values.end(), outData);
    ThrowNoDataIf(AllZero(outData));
}

// ------------------------------------------------------------- transfers
// Each version runs its own steps through the virtual slots and logs under
// its own class name.
void WexoDevice::LoadTargetInfo(int32_t inNum) {
    WexoLogOperation(ToleranceRules(), "LoadTargetInfo", "num=%d.", inNum);
    // The header goes first: an empty target number throws there, before the parametric factors
    // and tolerances are requested.
    LoadTargetHeader(inNum);
    LoadTargetParametric(inNum);
    LoadTargetTolerance(inNum);
}

void WexoDevice::LoadTargetPropData(int32_t inNum) {
    WexoLogOperation(ToleranceRules(), "LoadTargetPropData", "num=%d.", inNum);
    LoadTargetHeader(inNum);
}

void WexoDevice::SaveTargetInfo(int32_t inNum) {
    WexoLogOperation(ToleranceRules(), "SaveTargetInfo", "num=%d.", inNum);
    // Everything is built and checked before the first write, so data that cannot be sent is
    // refused while the stored target is still untouched. A failure of a later exchange can still
    // leave it partly written.
    CheckTargetInfoSave(inNum);
    SaveTargetHeader(inNum);
    SaveTargetParametric(inNum);
    SaveTargetTolerance(inNum);
}

void WexoDevice::CheckTargetHeaderSave(int32_t inNum) {
    ThrowNoDataIf(!TargetPropertyFilled);
    Wexo_1_STVS_2 header;
    Wexo_1_STVS_8 level;
    WexoTargetPropertyAllToSTVS2(header, level, inNum, TargetProperty, TargetIdGiven);
}

// The commands filled here are thrown away; only the exceptions matter. The light types come from
// the held property, so the header check, which requires that property, has to run first.
void WexoDevice::CheckTargetInfoSave(int32_t inNum) {
    CheckTargetHeaderSave(inNum);
    std::vector<Wexo_1_STVS_100> spectra;
    FillTargetSpecSave(inNum, TargetProperty.meas_ldirection, spectra);
    std::array<Wexo_1_STVS_101, 6> factors;
    FillTargetParametricSave(inNum, factors);
    std::array<Wexo_1_STVS_102, 6> tolerances;
    FillTargetToleranceSave(inNum, tolerances);
}

void WexoDevice::LoadTargetHeader(int32_t inNum) {
    Wexo_1_STVG_2 header;
    Wexo_1_STVG_8 level;
    header.SetCheckedScalar(0, inNum, 1, kTargetCount);
    level.SetCheckedScalar(0, inNum, 1, kTargetCount);
    WithNoRecordAsNoData(header, [&] { Exchange(header); });
    // A header whose six date and time fields are all zero means an empty target. A record of 1
    // January 2000 at midnight still counts, since its month and day are 1.
    ThrowNoDataIf(header.Year->value == 0 && header.Month->value == 0 && header.Date->value == 0 &&
                  header.Hour->value == 0 && header.Minute->value == 0 && header.Second->value == 0);
    Perform_STVG_8(level);
    VeltoTargetPropertyAll record = RecordOfHeader(header, level);
    // The held state changes only once both replies have been read and converted. A failed spectra
    // load after this point leaves the new property in place with light types 0.
    TargetLoaded = true;
    TargetLoadedNo = inNum;
    TargetPropertyFilled = true;
    TargetProperty = record;
    LoadTargetSpecData(inNum, &record.meas_ldirection);
    // The second assignment is needed because the spectra load adds the light types to the local
    // record, not to TargetProperty.
    TargetProperty = record;
}

void WexoDevice::LoadTargetSpecData(int32_t inNum, int32_t* ioLightTypes) {
    LoadTargetSpecDataWith<WexoProtocol1>(inNum, ioLightTypes);
}

// Light types are only added to ioLightTypes, never cleared, so the caller chooses the starting
// mask; LoadTargetHeader passes 0.
template <class P> void WexoDevice::LoadTargetSpecDataWith(int32_t inNum, int32_t* ioLightTypes) {
    CheckTargetNo(inNum);
    std::array<typename P::TargetSpectraGet, 6> commands;
    // All six exchanges finish before the cache is touched, so a failure among them keeps the
    // earlier spectra.
    for (int light = 0; light < 6; ++light) {
        commands[light].SetCheckedScalar(0, inNum, 1, kTargetCount);
        commands[light].SetCheckedScalar(1, light, 0, 5);
        Exchange(commands[light]);
    }
    std::array<std::array<double, 39>, kDataTypes> spectra{};
    for (int light = 0; light < 6; ++light) {
        const std::vector<double>* refs[3] = {&commands[light].Ref1->values, &commands[light].Ref2->values,
                                              &commands[light].Ref3->values};
        // Each reply holds three spectra: command 2 supplies types 6, 7 and 8. Values past 39 are
        // ignored, and a shorter reply leaves zeros at the end.
        for (int k = 0; k < 3; ++k)
            std::copy_n(refs[k]->begin(), std::min<std::size_t>(refs[k]->size(), 39), spectra[3 * light + k].begin());
    }
    for (int t = 0; t < kDataTypes; ++t) {
        // A non-zero type 13 sets bit 13 / 6 = 2, adding 4 to the mask.
        if (!AllZero(spectra[t].data())) *ioLightTypes |= 1 << (t / 6);
        // Zero spectra are held too, so all 18 entries exist after a load and none is left from a
        // previous target. GetTargetData reports the zero ones as no data.
        WexoCache.SpectralData[t] = HeldEntry(spectra[t].data());
    }
}

void WexoDevice::SaveTargetHeader(int32_t inNum) {
    ThrowNoDataIf(!TargetPropertyFilled);
    const VeltoTargetPropertyAll record = TargetProperty;
    Wexo_1_STVS_2 header;
    Wexo_1_STVS_8 level;
    // TargetIdGiven selects the long form; otherwise zero groups and a default UUID are sent.
    WexoTargetPropertyAllToSTVS2(header, level, inNum, record, TargetIdGiven);
    // The header is sent first, then the spectra and last the warning level. Header and level are
    // both filled before the first exchange, so their checks cannot fail halfway.
    Exchange(header);
    SaveTargetSpecData(inNum, record.meas_ldirection);
    Exchange(level);
}

void WexoDevice::FillTargetSpecSave(int32_t inNum, int32_t inLightTypes, std::vector<Wexo_1_STVS_100>& commands) const {
    FillTargetSpecSaveWith<WexoProtocol1>(inNum, inLightTypes, commands);
}

template <class P>
void WexoDevice::FillTargetSpecSaveWith(int32_t inNum, int32_t inLightTypes,
                                        std::vector<typename P::TargetSpectraSet>& commands) const {
    // All six spectra of each chosen light type must be held, whatever the angle mask says. This
    // is tested before the mask itself, so missing data is reported ahead of an unsupported
    // combination.
    for (int g = 0; g < kLightTypes; ++g) {
        if ((inLightTypes & (1 << g)) == 0) continue;
        for (int t = 6 * g; t < 6 * g + 6; ++t) ThrowNoDataIf(WexoCache.SpectralData.count(t) == 0);
    }
    // Masks 0 and 2 are refused: bit 1 is accepted only together with bit 0 or bit 2.
    ThrowUnsupportedValueIf((inLightTypes & ~2) == 0);
    commands.clear();
    commands.reserve(2 * kLightTypes);
    for (int g = 0; g < kLightTypes; ++g) {
        if ((inLightTypes & (1 << g)) == 0) continue;
        for (int half = 0; half < 2; ++half) {
            typename P::TargetSpectraSet& c = commands.emplace_back();
            c.SetCheckedScalar(0, inNum, 1, kTargetCount);
            // Each light type takes two commands of three spectra. For g = 1 and half = 1 the
            // index is 3 and the types are 9, 10 and 11, matching the 3 * light + k used when
            // loading.
            c.SetCheckedScalar(1, 2 * g + half, 0, 5);
            for (int t = 6 * g + 3 * half; t < 6 * g + 3 * half + 3; ++t)
                SetSpectrum<P>(c, t, SentSpectrum(WexoCache.SpectralData.at(t).values));
        }
    }
}

void WexoDevice::SaveTargetSpecData(int32_t inNum, int32_t inLightTypes) {
    SaveTargetSpecDataWith<WexoProtocol1>(inNum, inLightTypes);
}

template <class P> void WexoDevice::SaveTargetSpecDataWith(int32_t inNum, int32_t inLightTypes) {
    std::vector<typename P::TargetSpectraSet> commands;
    // The whole list is filled before the first exchange, so a missing spectrum or refused mask
    // sends nothing.
    FillTargetSpecSaveWith<P>(inNum, inLightTypes, commands);
    for (auto& c : commands) Exchange(c);
}

// The bodies of both protocols.
#define WEXO_TARGET_BODIES(P)                                                                                   \
    template void WexoDevice::SetTargetPropertyWith<P>(const VeltoTargetProperty*);                              \
    template void WexoDevice::SetTargetPropertyAllWith<P>(const VeltoTargetPropertyAll*);                        \
    template void WexoDevice::SetTargetDataWith<P>(int32_t, const double*);                                      \
    template void WexoDevice::LoadTargetSpecDataWith<P>(int32_t, int32_t*);                                      \
    template void WexoDevice::FillTargetSpecSaveWith<P>(int32_t, int32_t, std::vector<P::TargetSpectraSet>&) const; \
    template void WexoDevice::SaveTargetSpecDataWith<P>(int32_t, int32_t);
// The template bodies live in this source file, so other source files can link to them only
// through these explicit instantiations. A further protocol needs its own line here, and a new
// member template an entry in the macro.
WEXO_TARGET_BODIES(WexoProtocol1)
WEXO_TARGET_BODIES(WexoProtocol2)
#undef WEXO_TARGET_BODIES
