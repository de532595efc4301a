// The operations VeltoDevice implements itself for every device class: the
// property caches of the target and sample being edited, the offline-map
// enumeration, the selected-tolerance order, the illuminant test, the
// colour values of a measured spectrum, and the senders of the commands
// that several families share.  Nothing here but the senders sends a
// command.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "Engines/Color/ColorEngine.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/VeltoDevice.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineWorkRows.h"

// ------------------------------------------------------- property caches
namespace {
// Fields from date to data_attr: the common head of both record forms.
template <class Short>
constexpr std::size_t HeadSize() {
    return offsetof(Short, data_attr) + sizeof(Short::data_attr);
}
static_assert(HeadSize<VeltoTargetProperty>() == offsetof(VeltoTargetPropertyAll, data_attr) + sizeof(std::int32_t));

// One cached header with its two flags.  idGiven: the identifier came from
// the application (a long form) rather than being the placeholder.
template <class Record>
void StoreHeader(Record& cache, bool& filled, bool& idGiven, const Record& value, bool given) {
    cache = value;
    filled = true;
    idGiven = given;
}
template <class Record>
void LoadHeader(const Record& cache, bool filled, Record* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    ThrowNoDataIf(!filled);
    *out = cache;
}
}  // namespace

void VeltoDevice::SetTargetProperty(const VeltoTargetProperty* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    VeltoTargetPropertyAll all{};
    std::memcpy(&all, inProperty, HeadSize<VeltoTargetProperty>());
    std::memcpy(all.uuid, kPlaceholderId, sizeof all.uuid);
    std::memcpy(all.name, inProperty->name, sizeof all.name);
    StoreHeader(TargetProperty, TargetPropertyFilled, TargetIdGiven, all, false);
}

void VeltoDevice::GetTargetProperty(VeltoTargetProperty* outProperty) {
    ThrowInvalidArgumentIf(outProperty == nullptr);
    ThrowNoDataIf(!TargetPropertyFilled);
    std::memcpy(outProperty, &TargetProperty, HeadSize<VeltoTargetProperty>());
    std::memcpy(outProperty->name, TargetProperty.name, sizeof outProperty->name);
}

void VeltoDevice::SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    StoreHeader(TargetProperty, TargetPropertyFilled, TargetIdGiven, *inProperty, true);
}

void VeltoDevice::GetTargetPropertyAll(VeltoTargetPropertyAll* outProperty) {
    LoadHeader(TargetProperty, TargetPropertyFilled, outProperty);
}

void VeltoDevice::SetSampleProperty(const VeltoSampleProperty* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    VeltoSamplePropertyAll all{};
    static_assert(offsetof(VeltoSampleProperty, relation_target) == offsetof(VeltoSamplePropertyAll, relation_target));
    std::memcpy(&all, inProperty, offsetof(VeltoSampleProperty, relation_target) + sizeof(std::int32_t));
    all.step_num = -1;
    std::memcpy(all.uuid, kPlaceholderId, sizeof all.uuid);
    std::memcpy(all.name, inProperty->name, sizeof all.name);
    StoreHeader(SampleProperty, SamplePropertyFilled, SampleIdGiven, all, false);
}

void VeltoDevice::SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) {
    ThrowInvalidArgumentIf(inProperty == nullptr);
    StoreHeader(SampleProperty, SamplePropertyFilled, SampleIdGiven, *inProperty, true);
}

void VeltoDevice::GetSamplePropertyAll(VeltoSamplePropertyAll* outProperty) {
    LoadHeader(SampleProperty, SamplePropertyFilled, outProperty);
}

// The target being edited is forgotten: no header, and every family's data
// cache starts again from its defaults.  Every device class shares it.
void VeltoDevice::ClearTargetInfo() {
    TargetIdGiven = false;
    TargetPropertyFilled = false;
    HalvoCache.ClearTargetInfo();
    NerroCache.ClearTargetInfo();
    WexoCache.ClearTargetInfo();
    Wexo2Cache.ClearTargetInfo();
}

// The sample being edited is forgotten: no header, no spectra, not loaded.
// Every device class shares it.
void VeltoDevice::ClearSampleInfo() {
    SampleIdGiven = false;
    SamplePropertyFilled = false;
    SampleLoaded = false;
    SampleData.clear();
    SampleData32.clear();
}

// ------------------------------------------------ offline-map enumeration
// Each takes the exchange lock: the worker of a camera model may be reading
// or writing the map at the same time.
void VeltoDevice::GetOfflineMapCount(int* outCount) {
    ThrowInvalidArgumentIf(outCount == nullptr);
    const auto lock = LockOfflineState();
    *outCount = static_cast<int>(std::min<std::size_t>(OfflineMap.size(), 0x7FFFFFFF));
}

void VeltoDevice::BeginOfflineMap() {
    const auto lock = LockOfflineState();
    offlineCursorAtEnd_ = OfflineMap.empty();
    offlineCursorKey_ = offlineCursorAtEnd_ ? std::string() : OfflineMap.begin()->first;
}

void VeltoDevice::GetOfflineMapEach(VeltoOfflineMapEntry* outEntry) {
    ThrowInvalidArgumentIf(outEntry == nullptr);
    const auto lock = LockOfflineState();
    // The cursor is a key, so entries added or removed by the simulator
    // between two reads never leave it dangling.
    auto it = offlineCursorAtEnd_ ? OfflineMap.end() : OfflineMap.lower_bound(offlineCursorKey_);
    ThrowNoDataIf(it == OfflineMap.end());
    auto copy = [](char* field, std::size_t size, const std::string& text) {
        const std::size_t n = std::min(text.size(), size - 1);
        std::memcpy(field, text.data(), n);
        std::memset(field + n, 0, size - n);
    };
    copy(outEntry->Key, sizeof outEntry->Key, it->first);
    copy(outEntry->Value, sizeof outEntry->Value, it->second);
    ++it;
    offlineCursorAtEnd_ = it == OfflineMap.end();
    if (!offlineCursorAtEnd_) offlineCursorKey_ = it->first;
}

void VeltoDevice::SetOfflineMapEach(const VeltoOfflineMapEntry* inEntry) {
    ThrowInvalidArgumentIf(inEntry == nullptr);
    std::string_view key(inEntry->Key, ::strnlen(inEntry->Key, sizeof inEntry->Key));
    std::string_view value(inEntry->Value, ::strnlen(inEntry->Value, sizeof inEntry->Value));
    const auto lock = LockOfflineState();
    SetOfflineValue(OfflineMap, key, value);
    BeginOfflineMap();
}

// ----------------------------------------------------------- small helpers
bool VeltoDevice::IsIlluminantNotAvailable(int32_t illuminant) {
    return illuminant == 14 || illuminant == 24 || illuminant == 25;
}

void VeltoDevice::SortSelectedTolerance(int32_t list[14]) {
    if (list == nullptr) return;
    int32_t copy[14];
    std::memcpy(copy, list, sizeof copy);
    std::memset(list, 0, sizeof copy);
    std::stable_sort(copy, copy + 14, [](int32_t a, int32_t b) { return a > b; });
    std::size_t n = 0;
    for (int32_t v : copy)
        if (v != 0) list[n++] = v;
}

// ------------------------------------------------------------------ colour
void VeltoDevice::ValidateColorCondition(const VeltoColorCond* condition) {
    ThrowInvalidArgumentIf(condition == nullptr);
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(condition->obs) > 1);
    ThrowUnsupportedValueIf(condition->illl < 1 || condition->illl > 23 ||
                            VeltoDevice::IsIlluminantNotAvailable(condition->illl));
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(condition->colorSpace) > 4);
}

namespace {

// The engine reads as many values as the wavelength range implies (up to its
// whole grid), so the buffer spans the grid: the measured values (at most
// 39) first, zeros after them.
template <class T>
void CalcColorOf(VeltoDevice& device, const VeltoColorCond* condition, const std::vector<T>& spectrum,
                 double threshold, double* out) {
    device.ValidateColorCondition(condition);
    ThrowNoDataIf(std::none_of(spectrum.begin(), spectrum.end(),
                               [threshold](T v) { return std::fabs(static_cast<double>(v)) >= threshold; }));
    ThrowInvalidArgumentIf(out == nullptr);
    static_assert(kColorGridSize >= 39);
    double values[kColorGridSize] = {};
    std::copy_n(spectrum.begin(), std::min<std::size_t>(spectrum.size(), 39), values);
    const ConnectInfo& info = device.GetConnectInfo();
    if (CalcColorFromSpectrum(condition->obs, condition->illl, condition->colorSpace, info.WaveLengthStart,
                              info.WaveLengthEnd, values, out) != 1)
        ThrowColorCalculation();
}
}  // namespace

void VeltoDevice::CalcColor(const VeltoColorCond* condition, std::vector<float> spectrum, double* out) {
    CalcColorOf(*this, condition, spectrum, FLT_EPSILON, out);
}

void VeltoDevice::CalcColorDouble(const VeltoColorCond* condition, std::vector<double> spectrum, double* out) {
    CalcColorOf(*this, condition, spectrum, DBL_EPSILON, out);
}

// ---------------------------------------------------------- shared senders
namespace {
// Setter: request field i (0, 1) written as its decimal text under keys[i].
struct PairKeys {
    const char* keys[2];
};
void RecordPair(::OfflineMap& map, InstrumentCommand& c, const PairKeys& keys) {
    for (std::size_t i = 0; i < 2; ++i) WriteOfflineField(map, keys.keys[i], c.ParamAt(i));
}

// Getter: the value under key + decimal(request field 0), a decimal within
// lo..hi, into reply field 1.  A missing key leaves the field as it was.
struct IndexedValue {
    const char* key;
    double lo, hi;
};
std::string IndexedKey(const char* key, InstrumentCommand& c) {
    return std::string(key) + std::to_string(ScalarFieldValue(c.ParamAt(0)));
}
void RespondIndexed(const ::OfflineMap& map, InstrumentCommand& c, const IndexedValue& v) {
    const std::string* text = FindOfflineValue(map, IndexedKey(v.key, c));
    if (text == nullptr) return;
    c.SetCheckedScalar(1, StringToInt(*text), v.lo, v.hi);
}

// Getter: the text under key as bytes into reply field 0, zeroed first; a
// text longer than limit (or the field) is refused.
struct ByteText {
    const char* key;
    std::size_t limit;
};
void RespondBytes(const ::OfflineMap& map, InstrumentCommand& c, const ByteText& b) {
    const std::string* text = FindOfflineValue(map, b.key);
    if (text == nullptr) return;
    Param& field = c.ParamAt(0);
    std::vector<std::uint8_t>* bytes = nullptr;
    if (auto* s = dynamic_cast<Param_ucharstr*>(&field)) bytes = &s->bytes;
    if (auto* a = dynamic_cast<ParamArray_t<unsigned char>*>(&field)) bytes = &a->values;
    if (bytes == nullptr || text->size() > b.limit || text->size() > bytes->size())
        throw VeltoSensorCommandArgumentException();
    std::fill(bytes->begin(), bytes->end(), std::uint8_t{0});
    std::copy(text->begin(), text->end(), bytes->begin());
}

constexpr PairKeys kMTRS_5{{"MTR_5_TimesForLightTrap", "MTR_5_TimesForCradle"}};
constexpr PairKeys kMTRS_6{{"MTR_6_FlashTimesForColor", "MTR_6_FlashTimesForNe"}};
constexpr PairKeys kOCNS_3{{"OCN_3_DispCondObs1", "OCN_3_DispCondObs2"}};
constexpr PairKeys kOCNS_4{{"OCN_4_DispCondIll1", "OCN_4_DispCondIll2"}};
constexpr PairKeys kCAIS_5{{"CAI_5_CameraPosX", "CAI_5_CameraPosY"}};
constexpr IndexedValue kMTRG_7{"MTR_7_FuncTimes", 0, 2147483647.0};
constexpr IndexedValue kSTVG_8{"STV_8_WarningLevel", 0, 100};
constexpr IndexedValue kMTRG_11{"MTR_11_CalTableForMetrix", 0, 1000};
constexpr ByteText kUDTG_2{"UDT_2_UserCalId", 8};
constexpr ByteText kCAIG_4{"CAI_4_CameraID", 20};
constexpr ByteText kCAIG_8{"CAI_8_CameraID_Ex", 20};
constexpr ByteText kBLTG_0{"BLT_0_BluetoothPIN", 8};
constexpr ByteText kBLTG_1{"BLT_1_PrinterAddress", 12};
constexpr ByteText kBLTG_2{"BLT_2_PrinterPIN", 8};
constexpr ByteText kBLTG_3{"BLT_3_ScannerAddress", 12};
constexpr ByteText kBLTG_4{"BLT_4_ScannerPIN", 8};
constexpr ByteText kOCNG_13{"OCN_13_Name", 10};
}  // namespace

#define VELTO_SHARED_SENDER(Name, Body)                                                       \
    void VeltoDevice::Perform_##Name(InstrumentCommand& command) {                            \
        SendCommandUntraced(command, -1, [this](InstrumentCommand& c) { Body; });            \
    }
VELTO_SHARED_SENDER(UDTG_2, RespondBytes(OfflineMap, c, kUDTG_2))
VELTO_SHARED_SENDER(MTRG_7, RespondIndexed(OfflineMap, c, kMTRG_7))
VELTO_SHARED_SENDER(MTRS_5, RecordPair(OfflineMap, c, kMTRS_5))
VELTO_SHARED_SENDER(MTRS_6, RecordPair(OfflineMap, c, kMTRS_6))
VELTO_SHARED_SENDER(OCNS_3, RecordPair(OfflineMap, c, kOCNS_3))
VELTO_SHARED_SENDER(OCNS_4, RecordPair(OfflineMap, c, kOCNS_4))
VELTO_SHARED_SENDER(OCNG_13, RespondBytes(OfflineMap, c, kOCNG_13))
VELTO_SHARED_SENDER(STVG_8, RespondIndexed(OfflineMap, c, kSTVG_8))
VELTO_SHARED_SENDER(MTRS_11, WriteOfflineField(OfflineMap, IndexedKey("MTR_11_CalTableForMetrix", c), c.ParamAt(1)))
VELTO_SHARED_SENDER(MTRG_11, RespondIndexed(OfflineMap, c, kMTRG_11))
VELTO_SHARED_SENDER(CAIG_4, RespondBytes(OfflineMap, c, kCAIG_4))
VELTO_SHARED_SENDER(CAIG_8, RespondBytes(OfflineMap, c, kCAIG_8))
VELTO_SHARED_SENDER(CAIS_5, RecordPair(OfflineMap, c, kCAIS_5))
VELTO_SHARED_SENDER(BLTG_0, RespondBytes(OfflineMap, c, kBLTG_0))
VELTO_SHARED_SENDER(BLTG_1, RespondBytes(OfflineMap, c, kBLTG_1))
VELTO_SHARED_SENDER(BLTG_2, RespondBytes(OfflineMap, c, kBLTG_2))
VELTO_SHARED_SENDER(BLTG_3, RespondBytes(OfflineMap, c, kBLTG_3))
VELTO_SHARED_SENDER(BLTG_4, RespondBytes(OfflineMap, c, kBLTG_4))
VELTO_SHARED_SENDER(LMTG_106, ReadOfflineField(OfflineMap, "LMT_106_IndexNo", c.ParamAt(0)))
// Absent: the motor reads as stopped; above the field's 1: -9992.
VELTO_SHARED_SENDER(STSG_10, ReadOfflineField(OfflineMap, "STS_10_Motor_Control_Area", c.ParamAt(0)))
VELTO_SHARED_SENDER(MCNS_24, WriteOfflineField(OfflineMap, "MCN_24_MeasCondDetectMask", c.ParamAt(0)))
VELTO_SHARED_SENDER(MCNS_19, WriteOfflineField(OfflineMap, "MCN_19_MeasCondUV", c.ParamAt(0)))
#undef VELTO_SHARED_SENDER

void VeltoDevice::SendCalibration(InstrumentCommand& command, std::int64_t type) {
    SendCommandUntraced(command, 50000, [this, type](InstrumentCommand&) {
        OfflineContext context{OfflineMap, Simulator};
        RunOfflineCalibration(context, type);
    });
}
