#include "Offline/TestMeasurement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <limits>

#include "Errors/VeltoException.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineReferenceData.h"
#include "Offline/OfflineSeams.h"
#include "Base/FileTime.h"

namespace {

constexpr std::string_view kKeyMeasCondArea = "MCN_2_MeasCondArea";
constexpr std::string_view kKeyTriggerMode = "COM_2_TriggerMode";

// key = a + b + ..., built in one text.
template <class... Parts> std::string Key(const Parts&... parts) {
    std::string k;
    k.reserve((std::string_view(parts).size() + ...));
    (k.append(std::string_view(parts)), ...);
    return k;
}

std::string Num(long long v) {
    std::string s;
    AppendOfflineNumber(s, v);
    return s;
}

std::string Fixed6(double v) {
    std::string s;
    AppendOfflineNumber(s, v);
    return s;
}

std::string CurrentAreaSuffix(const OfflineMap& map) { return AreaSuffix(GetOfflineMeasCondArea(map)); }

void WriteDateParts(OfflineMap& map, std::string_view prefix, std::string_view tail, const std::tm& t) {
    const std::array<int, 6> values = {t.tm_year - 100, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
    for (std::size_t i = 0; i < values.size(); ++i)
        SetOfflineValue(map, Key(prefix, kOfflineDateWords[i], tail), Num(values[i]));
}

bool IsUtcModel(std::int32_t code) { return code == 7 || code == 8 || code == 9 || code == 12 || code == 13; }

// Reads a calibration date: status key of the area must be exactly "1"; each
// present date key must begin with a number.  All keys are checked before
// the record is touched.
std::int32_t ReadCalibrationDate(OfflineMap& map, std::string_view statusKey, std::string_view datePrefix,
                                 OfflineDate& date) {
    const std::string area = CurrentAreaSuffix(map);
    if (OfflineIndex(map, Key(statusKey, area)) != "1") return kOfflineCalibrationNotDone;
    std::array<std::int32_t*, 6> fields = {&date.year, &date.month, &date.day, &date.hour, &date.minute, &date.second};
    std::array<std::int32_t, 6> values{};
    std::array<bool, 6> present{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string* text = FindOfflineValue(map, Key(datePrefix, kOfflineDateWords[i], area));
        if (!text) continue;
        if (!ReadLeadingNumber<std::int32_t>(*text, values[i])) throw VeltoSensorCommandArgumentException();
        present[i] = true;
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (present[i]) *fields[i] = values[i] & 0xFF;
    return 0;
}

void SetAreaStatus(OfflineMap& map, std::string_view statusKey, std::string_view value) {
    SetOfflineValue(map, Key(statusKey, CurrentAreaSuffix(map)), value);
}

float FloatFactor(bool on) {
    if (!on) return 1.0f;
    const std::int32_t r = OfflineRandomEngine().Uniform(0, 1000);
    return 1.0f + (0.05f - static_cast<float>(r % 1000) / 10000.0f);
}

double DoubleFactor(bool on) {
    if (!on) return 1.0;
    const std::int32_t r = OfflineRandomEngine().Uniform(0, 1000);
    return 1.0 + (0.05 - static_cast<double>(r % 1000) / 10000.0);
}

// Truncates toward zero and saturates, so an edited count cannot overflow.
std::int32_t ToCount(double v) {
    if (!(v == v)) return 0;
    v = std::trunc(v);
    if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

void StepCounter(OfflineMap& map, std::string_view key) {
    const std::string* text = FindOfflineValue(map, key);
    const std::uint32_t next = text ? StringToUIntOr0(*text) + 1u : 1u;
    SetOfflineValue(map, key, Num(next));
}

// Keeps the text strictly between the fourth "@" from the start and the
// fourth from the end; a text with fewer than eight "@" stays whole.
void KeepMiddlePart(std::string& text) {
    if (std::count(text.begin(), text.end(), '@') < 8) return;
    std::size_t begin = 0;
    for (int i = 0; i < 4; ++i) begin = text.find('@', begin) + 1;
    std::size_t end = text.size();
    for (int i = 0; i < 4; ++i) end = text.rfind('@', end - 1);
    text.erase(end);
    text.erase(0, begin);
}

}  // namespace

// ============================================================ map routines

std::int32_t GetOfflineModelCode(OfflineMap& map) { return OfflineModelCodeOf(OfflineIndex(map, kKeyProductName)); }

std::uint16_t GetOfflineMeasCondArea(const OfflineMap& map) {
    const std::string* text = FindOfflineValue(map, kKeyMeasCondArea);
    return text ? StringToUShortOr0(*text) : 0;
}

void WriteOfflineDate(OfflineMap& map, std::string_view prefix, std::string_view infix, std::string_view suffix) {
    const std::time_t now = OfflineClock::Now();
    std::tm t{};
    velto::os::LocalTime(now, t);
    WriteDateParts(map, prefix, Key(infix, suffix), t);
}

void WriteOfflineAreaDate(OfflineMap& map, std::string_view prefix) {
    const std::time_t now = OfflineClock::Now();
    std::tm t{};
    if (IsUtcModel(GetOfflineModelCode(map))) velto::os::UtcTime(now, t); else velto::os::LocalTime(now, t);
    WriteDateParts(map, prefix, CurrentAreaSuffix(map), t);
}

void RestampOfflineStartupDate(OfflineMap& map) { WriteOfflineAreaDate(map, kKeyZeroCalDate); }

std::string IntArrayToString2(const std::vector<std::int32_t>& values) { return IntArrayToString(values); }

void SetOfflineMeasCondSampleTemperature(OfflineMap& map, std::int16_t value) {
    if (value != 0) {
        const std::string* type = FindOfflineValue(map, "MCN_1_MeasCondType");
        if (type && StringToUShortOr0(*type) == 1) throw VeltoException(VELTO_ERROR_CONDITION_CONFLICT);
    }
    SetOfflineValue(map, "MCN_26_MeasCondSampleTemperature", Num(static_cast<std::uint16_t>(value)));
}

void ReadOfflineCalStatus(const OfflineMap& map, bool& white, bool& user, bool& gloss) {
    const std::string area = CurrentAreaSuffix(map);
    auto done = [&](std::string_view statusKey, bool& flag) {
        const std::string* text = FindOfflineValue(map, Key(statusKey, area));
        if (text && StringToUShortOr0(*text) == 1) flag = true;
    };
    done(kKeyWhiteCalStatus, white);
    done(kKeyUserCalStatus, user);
    done(kKeyGlossCalStatus, gloss);
}

std::int32_t GetOfflineZeroCalibrationDate(OfflineMap& map, OfflineDate& date) {
    return ReadCalibrationDate(map, kKeyZeroCalStatus, kKeyZeroCalDate, date);
}
std::int32_t GetOfflineWhiteCalibrationDate(OfflineMap& map, OfflineDate& date) {
    return ReadCalibrationDate(map, kKeyWhiteCalStatus, kKeyWhiteCalDate, date);
}
std::int32_t GetOfflineUserCalibrationDate(OfflineMap& map, OfflineDate& date) {
    return ReadCalibrationDate(map, kKeyUserCalStatus, kKeyUserCalDate, date);
}
std::int32_t GetOfflineGlossCalibrationDate(OfflineMap& map, OfflineDate& date) {
    return ReadCalibrationDate(map, kKeyGlossCalStatus, kKeyGlossCalDate, date);
}

void ResetOfflineWhiteCalStatus(OfflineMap& map) { SetAreaStatus(map, kKeyWhiteCalStatus, "0"); }
void ResetOfflineUserCalStatus(OfflineMap& map) { SetAreaStatus(map, kKeyUserCalStatus, "0"); }
void ResetOfflineGlossCalStatus(OfflineMap& map) { SetAreaStatus(map, kKeyGlossCalStatus, "0"); }

void CheckOfflineUserCalId(const OfflineMap& map) {
    const std::string* id = FindOfflineValue(map, "UDT_2_UserCalId");
    if (!id) return;
    if (std::any_of(id->begin(), id->end(), [](char c) { return c != '\0'; })) return;
    throw VeltoException(VELTO_ERROR_USER_CALIBRATION_NOT_SET);
}

int FillOfflineMeasCountVal(OfflineMap& map, double factor, std::vector<std::int32_t>& counts) {
    const std::string& text = OfflineIndex(map, "MeasCountVal");
    if (!text.empty()) {
        // The number the text holds (unreadable text counts as 0); a
        // negative one is no count: -9992 before the list changes, so every
        // lamp check over the simulated counts fails alike.
        const long long stored = StringToNumberOr0<long long>(text);
        if (stored < 0) throw VeltoSensorCommandArgumentException();
        const std::int32_t v = ToCount(static_cast<double>(stored) * factor);
        std::fill(counts.begin(), counts.end(), v);
        return 0;
    }
    for (auto& c : counts) c = ToCount(static_cast<double>(10000 - OfflineRandomEngine().Uniform(0, 5000)) * factor);
    return 0;
}

int FillOfflineLampIntensity(OfflineMap& map, std::vector<std::int32_t>& counts) {
    if (GetOfflineModelCode(map) != 2) return FillOfflineMeasCountVal(map, 1.0, counts);
    const std::size_t half = counts.size() / 2;
    std::vector<std::int32_t> firstHalf(half);
    FillOfflineMeasCountVal(map, 1.0, firstHalf);
    std::copy(firstHalf.begin(), firstHalf.end(), counts.begin());
    std::fill(counts.begin() + static_cast<std::ptrdiff_t>(half), counts.begin() + static_cast<std::ptrdiff_t>(2 * half), 0);
    return 0;
}

void IncrementOfflineFlashTimes(OfflineMap& map) {
    const std::int32_t code = GetOfflineModelCode(map);
    auto among = [code](std::initializer_list<std::int32_t> codes) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    StepCounter(map, "MTR_6_FlashTimesForColor");
    if (among({1, 2, 3, 4, 7, 8, 10, 11, 12, 13})) StepCounter(map, "MTR_6_FlashTimesForColor_Xe1");
    if (among({3, 4, 5, 6, 7, 9})) StepCounter(map, "MTR_6_FlashTimesForColor_Xe2");
    if (among({7, 9})) StepCounter(map, "MTR_6_FlashTimesForColor_Xe3");
}

void UpdateOfflineTraceabilityUvcalTable(OfflineMap& map) {
    constexpr std::string_view key = "MSC_15_TraceabilityUvcalTable";
    SetOfflineValue(map, key, "0");
    const std::string* uvText = FindOfflineValue(map, kKeyMeasCondUV);
    if (!uvText) return;
    const std::uint16_t uv = StringToUShortOr0(*uvText);
    const std::int32_t code = GetOfflineModelCode(map);
    if (code == 7 || code == 9)
        SetOfflineValue(map, key, Num(GetOfflineUvCalTableIndex(map, GetOfflineMeasCondArea(map), uv)));
    else if ((code == 3 || code == 4) && uv == 2)
        SetOfflineValue(map, key, "1");
}

std::int32_t GetOfflineUvCalTableIndex(const OfflineMap& map, std::int32_t area, std::int32_t uvSetting) {
    if (area < 0 || uvSetting < 3 || uvSetting > 10) return 0;
    const std::int32_t condition = OfflineFluMeasCondOf(uvSetting);
    const std::string* mode = FindOfflineValue(map, IndexKey("FLO_0_FluCoefMode", {area, condition}));
    if (!mode) return 0;
    return OfflineUvCalIndexTable.Find(area, condition, StringToUShortOr0(*mode));
}

void WriteOfflineUvCalTableCond(OfflineMap& map, std::int32_t number) {
    std::int32_t area = 0, condition = 0, mode = 0;
    if (!OfflineUvCalIndexTable.FindTriple(number, area, condition, mode)) return;
    SetOfflineValue(map, RecordKey("FLO_13_MeasCondArea", number), Num(area));
    SetOfflineValue(map, RecordKey("FLO_13_FluMeasCond", number), Num(condition));
    SetOfflineValue(map, RecordKey("FLO_13_FluCoefMode", number), Num(mode));
}

void CopyOfflineFluCoefDate(OfflineMap& map, std::int32_t number, std::int32_t area, std::int32_t condition) {
    std::int32_t a = 0, c = 0, m = 0;
    if (!OfflineUvCalIndexTable.FindTriple(number, a, c, m)) return;
    const std::string source = IndexSuffix({area, condition});
    const std::string target = Num(number);
    for (std::string_view word : kOfflineDateWords) {
        const std::string value = OfflineIndex(map, Key("FLO_0_", word, source));
        SetOfflineValue(map, Key("FLO_13_", word, target), value);
    }
}

void SelectOfflineUvCalTable(OfflineMap& map, std::int32_t area, std::int32_t condition, std::int32_t mode) {
    const std::int32_t number = OfflineUvCalIndexTable.Find(area, condition, mode);
    WriteOfflineUvCalTableCond(map, number);
    CopyOfflineFluCoefDate(map, number, area, condition);
    SetOfflineValue(map, "FLO_10_UvCalTable", Num(number));
}

void Offline_LMTS_106_STVS_106(OfflineMap& map, const std::vector<std::int16_t>& items, std::string_view targetText) {
    constexpr std::size_t kSlots = 14;
    const std::int32_t code = GetOfflineModelCode(map);
    const bool minusOneFree = code == 1 || code == 3 || code == 4 || code == 5 || code == 6;
    std::vector<std::int32_t> slots(kSlots, minusOneFree ? -1 : 0);
    std::vector<std::int16_t> sorted(items);
    std::sort(sorted.begin(), sorted.end());
    std::size_t position = 0;
    for (std::int16_t item : sorted) {
        if (position == kSlots) break;
        if (item == -1 || std::find(slots.begin(), slots.end(), item) != slots.end()) continue;
        slots[position++] = item;
    }
    const std::string key = targetText.empty() ? std::string("LMT_106_IndexNo") : Key("STV_106_IndexNo", targetText);
    SetOfflineValue(map, key, IntArrayToString2(slots));
}

// ======================================================= TestMeasurement

void TestMeasurement::Initialize(OfflineMap& map, bool hasGloss, bool hasUserCalibration, bool hasSpecularComponent,
                                 bool hasMultiAngle) {
    HasGloss = hasGloss;
    HasUserCalibration = hasUserCalibration;
    HasSpecularComponent = hasSpecularComponent;
    HasMultiAngle = hasMultiAngle;
    ResetSetting(map);
    OfflineUvCalIndexTable.Fill();
}

// The resets write each key's default: a family built on another's model
// gets its own where it changes one (RestoreOfflineDefault), not its base's.
void TestMeasurement::ResetSetting(OfflineMap& map) {
    RestoreOfflineDefault(map, kKeyUserCalEnable, "0");
    const std::int32_t code = GetOfflineModelCode(map);
    MeasurementMode = (code == 1 || code == 3 || code == 7) ? 0 : 1;
    Geometry = 2;
    AngleMask = 63;
    MeasurementCounter = 0;
    FluorescenceVariant = 0;
    MeasurementReady = false;
    // Every area counts its zero calibration as done; the current area
    // alone is dated (another area's date reads as absent).
    WriteOfflineAreaDate(map, kKeyZeroCalDate);
    for (int area = 0; area <= 4; ++area) {
        const std::string suffix = AreaSuffix(area);
        SetOfflineValue(map, Key(kKeyZeroCalStatus, suffix), "1");
        SetOfflineValue(map, Key(kKeyWhiteCalStatus, suffix), "0");
        SetOfflineValue(map, Key(kKeyUserCalStatus, suffix), "0");
        SetOfflineValue(map, Key(kKeyGlossCalStatus, suffix), "0");
    }
    RestoreOfflineDefault(map, kKeyTriggerMode, "0");
}

void TestMeasurement::SetMeasurementMode(OfflineMap& map, std::uint16_t setting) {
    ApplyMeasurementMode(map, OfflineInternalModeOf(GetOfflineModelCode(map), setting));
}

void TestMeasurement::ApplyMeasurementMode(OfflineMap& map, std::int32_t internalMode) {
    MeasurementMode = internalMode;
    if (internalMode != 2) return;
    auto it = map.find(std::string_view("MCN_20_SMC"));
    if (it != map.end() && StringToUShortOr0(it->second) == 1) {
        it->second.clear();
        it->second.push_back('0');
    }
}

void TestMeasurement::SetMeasCondGeometry(OfflineMap& map, std::uint16_t geometry) {
    const std::int32_t code = GetOfflineModelCode(map);
    const std::uint16_t version = StringToUShortOr0(OfflineIndex(map, "INI_9_IDMapVer"));
    if (version >= 3 && (code == 3 || code == 4) && geometry == 2 && OfflineIndex(map, kKeyMeasCondUV) == "3")
        throw VeltoException(VELTO_ERROR_CONDITION_CONFLICT);
    SetOfflineValue(map, "MCN_3_MeasCondGeometry", Num(geometry));
    Geometry = geometry;
}

void TestMeasurement::ResetMeasCond(OfflineMap& map, std::uint16_t mode, std::uint16_t uv) {
    RestoreOfflineDefault(map, "MCN_1_MeasCondType", "1");
    RestoreOfflineDefault(map, kKeyMeasCondArea, "0");
    SetMeasCondGeometry(map, 0);
    RestoreOfflineDefault(map, "MCN_4_MeasCondMode", Num(mode));
    SetMeasurementMode(map, StringToUShortOr0(OfflineIndex(map, "MCN_4_MeasCondMode")));
    RestoreOfflineDefault(map, kKeyMeasCondUV, Num(uv));
    SetOfflineMeasCondSampleTemperature(map, 0);
}

int TestMeasurement::PerformZeroCalibration(OfflineMap& map) {
    WriteOfflineAreaDate(map, kKeyZeroCalDate);
    SetAreaStatus(map, kKeyWhiteCalStatus, "0");
    SetAreaStatus(map, kKeyUserCalStatus, "0");
    if (MeasurementMode == 0 || MeasurementMode == 2) SetAreaStatus(map, kKeyGlossCalStatus, "0");
    SetOfflineValue(map, "STS_14_EnvTemperatureForUser0", Fixed6(16.1f));
    SetOfflineValue(map, "STS_14_EnvHumidityForUser0", Fixed6(12.0f));
    for (std::string_view key : {"STS_15_EnvTemperatureForUser0", "STS_15_EnvHumidityForUser0",
                                 "STS_16_EnvTemperatureForUser", "STS_16_EnvHumidityForUser"})
        SetOfflineValue(map, key, "-200");
    WriteOfflineDate(map, "MTR_12_", "0", "-0");
    for (std::string_view key : {"MSC_12_SampleTemp0", "MSC_12_ReferenceTemp0", "MSC_12_EnvTemperatureForUser0",
                                 "MSC_12_EnvHumidityForUser0"})
        SetOfflineValue(map, key, "-200");
    MeasurementReady = false;
    return 0;
}

int TestMeasurement::PerformWhiteCalibration(OfflineMap& map) {
    SetAreaStatus(map, kKeyWhiteCalStatus, "1");
    WriteOfflineAreaDate(map, kKeyWhiteCalDate);
    if (HasGloss && (MeasurementMode == 0 || MeasurementMode == 2)) SetAreaStatus(map, kKeyGlossCalStatus, "0");
    SetOfflineValue(map, "STS_15_EnvTemperatureForUser0", Fixed6(17.1f));
    SetOfflineValue(map, "STS_15_EnvHumidityForUser0", Fixed6(13.0f));
    WriteOfflineDate(map, "MTR_12_", "1", "-0");
    MeasurementReady = false;
    return 0;
}

int TestMeasurement::PerformUserCalibration(OfflineMap& map) {
    if (!HasUserCalibration) return 0;
    CheckOfflineUserCalId(map);
    SetAreaStatus(map, kKeyUserCalStatus, "1");
    WriteOfflineAreaDate(map, kKeyUserCalDate);
    if (HasGloss) SetAreaStatus(map, kKeyGlossCalStatus, "0");
    SetOfflineValue(map, "STS_16_EnvTemperatureForUser", Fixed6(18.1f));
    SetOfflineValue(map, "STS_16_EnvHumidityForUser", Fixed6(14.0f));
    MeasurementReady = false;
    return 0;
}

int TestMeasurement::PerformGlossCalibration(OfflineMap& map) {
    if (!HasGloss) return 0;
    SetAreaStatus(map, kKeyGlossCalStatus, "1");
    WriteOfflineAreaDate(map, kKeyGlossCalDate);
    MeasurementReady = false;
    return 0;
}

std::int32_t TestMeasurement::GetCalibrationStatus(OfflineMap& map) const {
    bool white = false, user = false, gloss = false;
    ReadOfflineCalStatus(map, white, user, gloss);
    const bool userOn = OfflineIndex(map, kKeyUserCalEnable) == "1";
    const bool colourDone = userOn ? user : white;
    const std::int32_t colourMissing = userOn ? OFFLINE_CAL_USER_MISSING : OFFLINE_CAL_WHITE_MISSING;
    auto withGloss = [&] { return colourDone ? (gloss ? OFFLINE_CAL_DONE : OFFLINE_CAL_GLOSS_MISSING) : colourMissing; };
    auto colourOnly = [&] { return colourDone ? OFFLINE_CAL_DONE : colourMissing; };
    switch (MeasurementMode) {
        case 0: return withGloss();
        case 1: return colourOnly();
        case 2: return gloss ? OFFLINE_CAL_DONE : OFFLINE_CAL_GLOSS_MISSING;
        case 3:
            if (userOn) return colourOnly();
            return GetOfflineModelCode(map) == 3 ? withGloss() : colourOnly();
        default: return OFFLINE_CAL_WHITE_MISSING;
    }
}

std::int32_t TestMeasurement::CounterRow() const noexcept {
    const std::int32_t c = MeasurementCounter % 50;
    return c < 0 ? c + 50 : c;
}

std::string_view TestMeasurement::SpectrumFor(int t, bool& zeroLeading) const {
    zeroLeading = false;
    auto row = [&] { return OfflineSampleCurves[static_cast<std::size_t>((CounterRow() + t) % 50)]; };
    if (t < 0 || t > 17) return OfflineZeroCurve;
    if (HasMultiAngle) {
        if (!(AngleMask & (1u << (t % 6)))) return OfflineZeroCurve;
        return OutputMode == 0 ? row() : OfflineAngleCurves[static_cast<std::size_t>(t)];
    }
    if (HasSpecularComponent && Geometry != 2) {
        const bool tied = (Geometry == 0 && (t == 1 || t == 10 || t == 12 || t == 14)) ||
                          (Geometry == 1 && (t == 2 || t == 11 || t == 13 || t == 15));
        if (!tied) return OfflineZeroCurve;
    }
    if (FluorescenceVariant > 0) {
        const auto v = static_cast<std::size_t>(std::min(FluorescenceVariant, 6));
        return (t == 12 || t == 13) ? OfflineUvCutCurves[v] : OfflineUvIncludedCurves[v];
    }
    if (MeasurementMode == 2 || MeasurementMode < 0 || MeasurementMode > 3) return OfflineZeroCurve;
    if (OutputMode == 0) {
        zeroLeading = (t == 12 || t == 13);
        return row();
    }
    // Output mode 1: fixed curves where the model has one for the data type.
    static constexpr std::array<int, 18> kWithSpecular = {0, 1, 2, 3, 4, 10, 12, -1, -1, -1, 10, 11, 12, 13, 14, 15, 16, -1};
    static constexpr std::array<int, 18> kWithout = {0, -2, -1, -1, -1, -1, -1, -1, -1, -1, 10, -1, 12, -1, 14, -1, 16, -1};
    const int entry = (HasSpecularComponent ? kWithSpecular : kWithout)[static_cast<std::size_t>(t)];
    if (entry == -2) return OfflinePlainCurve;
    if (entry < 0) return row();
    return OfflineFixedCurves[static_cast<std::size_t>(entry)];
}

int TestMeasurement::MakeMeasurementData(int dataType, std::string& out, bool middlePart) const {
    if (!MeasurementReady) throw VeltoException(VELTO_ERROR_NO_DATA);
    if (dataType == 0 && !HasMultiAngle) {
        if (MeasurementMode == 1 || MeasurementMode < 0 || MeasurementMode > 3) out.assign("0.0");
        else out.assign(OutputMode == 0 ? std::string_view("90.0") : OfflineFixedGloss);
    } else {
        bool zeroLeading = false;
        const std::string_view curve = SpectrumFor(dataType, zeroLeading);
        if (zeroLeading) {
            std::size_t fifth = 0;
            for (int i = 0; i < 4; ++i) fifth = curve.find('@', fifth) + 1;
            out.assign("0.0@0.0@0.0@0.0@").append(curve.substr(fifth));
        } else {
            out.assign(curve);
        }
    }
    if (middlePart) KeepMiddlePart(out);
    return 0;
}

float TestMeasurement::StringToVariedFloat(std::string_view text) const {
    return StringToFloatOr0(text) * FloatFactor(RandomVariation);
}

std::vector<float> TestMeasurement::StringToVariedFloatArray(std::string_view text) const {
    const float f = FloatFactor(RandomVariation);
    std::vector<float> out;
    out.reserve(CountOfflinePieces(text));
    ForEachOfflinePiece(text, [&](std::string_view p) { out.push_back(StringToFloatOr0(p) * f); });
    return out;
}

std::vector<double> TestMeasurement::StringToVariedDoubleArray(std::string_view text) const {
    const double f = DoubleFactor(RandomVariation);
    std::vector<double> out;
    out.reserve(CountOfflinePieces(text));
    ForEachOfflinePiece(text, [&](std::string_view p) { out.push_back(StringToDoubleOr0(p) * f); });
    return out;
}

void TestMeasurement::StartMeasurement(OfflineMap& map) {
    FluorescenceVariant = 0;
    MeasurementCounter = (CounterRow() + 1) % 50;
    IncrementOfflineFlashTimes(map);
    UpdateTraceabilityCal(map);
    UpdateOfflineTraceabilityUvcalTable(map);
    UpdateTraceabilityDiagTable(map);
    UpdateMeasurementEnv(map);
}

void TestMeasurement::UpdateTraceabilityCal(OfflineMap& map) const {
    SetOfflineValue(map, "MSC_15_TraceabilityCal", OfflineIndex(map, kKeyUserCalEnable) == "1" ? "1" : "0");
    SetOfflineValue(map, "MSC_15_TraceabilityGcalTable", (MeasurementMode == 0 || MeasurementMode == 2) ? "0" : "-1");
}

void TestMeasurement::UpdateTraceabilityDiagTable(OfflineMap& map) const {
    if (OfflineIndex(map, "WLC_0_WaveCalEnable") == "1") {
        WriteOfflineDate(map, "WLC_2_", Num(MeasurementCounter), "");
        SetOfflineValue(map, "MSC_15_TraceabilityDiagTable", "1");
    } else {
        SetOfflineValue(map, "MSC_15_TraceabilityDiagTable", "0");
    }
}

void TestMeasurement::UpdateMeasurementEnv(OfflineMap& map) const {
    const std::string s = OfflineIndex(map, kKeyTriggerMode);
    const auto row = static_cast<std::size_t>(CounterRow());
    const double temperature = OfflineEnvTemperatureTable[row];
    const std::string& sampleSwitch = OfflineIndex(map, "MCN_26_MeasCondSampleTemperature");
    const bool sampleOff = sampleSwitch.empty() || sampleSwitch == "0";
    SetOfflineValue(map, Key("MSC_12_SampleTemp", s), sampleOff ? std::string("-200") : Fixed6(temperature));
    SetOfflineValue(map, Key("MSC_12_ReferenceTemp", s), Fixed6(temperature + 0.1));
    SetOfflineValue(map, Key("MSC_12_EnvTemperatureForUser", s), Fixed6(temperature + 0.5));
    SetOfflineValue(map, Key("MSC_12_EnvHumidityForUser", s), Fixed6(OfflineEnvHumidityTable[row]));
}

void TestMeasurement::JudgeEnvironment(OfflineMap& map) {
    const std::string s = OfflineIndex(map, kKeyTriggerMode);
    auto judge = [&](std::string_view onKey, std::string_view valueKey, std::string_view upperKey,
                     std::string_view lowerKey, std::uint32_t bit) {
        if (OfflineIndex(map, onKey) != "1") {
            ClearWarningBits |= bit;
            return;
        }
        const float value = StringToFloatOr0(OfflineIndex(map, Key(valueKey, s)));
        const float upper = StringToFloatOr0(OfflineIndex(map, upperKey));
        const float lower = StringToFloatOr0(OfflineIndex(map, lowerKey));
        if (value < lower || value > upper) RaiseWarningBits |= bit; else ClearWarningBits |= bit;
    };
    judge("TLM_1_IsJudgeEnvTemperature", "MSC_12_EnvTemperatureForUser", "TLM_0_UpperLimitEnvTemperature",
          "TLM_0_LowerLimitEnvTemperature", kOfflineWarnTemperature);
    judge("TLM_3_IsJudgeEnvHumidity", "MSC_12_EnvHumidityForUser", "TLM_2_UpperLimitEnvHumidity",
          "TLM_2_LowerLimitEnvHumidity", kOfflineWarnHumidity);
}

int TestMeasurement::PerformUvAdjust(OfflineMap& map) {
    FluorescenceVariant = 1;
    const std::string* mode = FindOfflineValue(map, "FLO_5_MeasCondFluMode");
    if (mode && StringToUShortOr0(*mode) == 5) FluorescenceVariant = 2;
    MeasurementReady = true;
    return 0;
}

void TestMeasurement::TakeWarningBits(std::uint32_t& raise, std::uint32_t& clear) noexcept {
    raise = RaiseWarningBits;
    clear = ClearWarningBits;
    RaiseWarningBits = 0;
    ClearWarningBits = 0;
}
