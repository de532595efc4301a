// The device base without an instrument: capability records and queries,
// the data caches, the property caches, the offline-map enumeration, the
// not-supported defaults, warnings and the offline send path.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Errors/WarningBitTable.h"
#include "Instrument/CoreFakeDevice.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/VeltoDevice.h"
#include "Sensor/Halvo/HalvoIdentityCommands.h"

namespace {

using velto::test::CodeOf;

class BaseDevice : public VeltoDevice {
public:
    BaseDevice() : VeltoDevice(0, ConnectInfo{}, nullptr) {}
};

// ---------------------------------------------------------- capability fill
TEST(CapabilityList, FillAppendAndClear) {
    CapabilityList r;
    r.cap_type = 2;
    SetCapabilityList(&r, 1, 2, 3, kCapEnd);
    SetCapabilityList(&r, 4, kCapEnd);
    EXPECT_EQ(int{r.cap_size}, 1);
    EXPECT_EQ(int{r.list[0]}, 4);
    EXPECT_EQ(int{r.list[1]}, 2);  // earlier, longer fill stays behind the count
    EXPECT_EQ(int{r.list[2]}, 3);
    EXPECT_EQ(int{r.cap_type}, 2);

    r.unsupported = 1;
    SetCapabilityList(&r, kCapEnd);
    EXPECT_EQ(int{r.cap_size}, 0);
    EXPECT_EQ(int{r.unsupported}, 0);

    AppendCapabilityList(&r, 9, 8, kCapEnd);
    AppendCapabilityList(&r, kCapEnd);
    EXPECT_EQ(int{r.cap_size}, 2);
    EXPECT_EQ(int{r.list[1]}, 8);

    r.unsupported = 1;
    ClearCapabilityList(&r);
    EXPECT_EQ(int{r.cap_size}, 0);
    EXPECT_EQ(int{r.list[0]}, 0);
    EXPECT_EQ(int{r.unsupported}, 0);
    EXPECT_EQ(int{r.cap_type}, 2);
}

TEST(CapabilityList, HundredValuesAtMost) {
    CapabilityList r;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        SetCapabilityList(&r, static_cast<int>(I + 1)..., kCapEnd);
    }(std::make_index_sequence<101>{});
    EXPECT_EQ(int{r.cap_size}, 100);
    EXPECT_EQ(int{r.list[99]}, 100);
    AppendCapabilityList(&r, 555, kCapEnd);
    EXPECT_EQ(int{r.cap_size}, 100);
    EXPECT_EQ(int{r.list[99]}, 100);
}

TEST(CapabilityList, EndMarkerIsNeverStored) {
    CapabilityList r;
    SetCapabilityList(&r, 5, kCapEnd, 6, kCapEnd);
    EXPECT_EQ(int{r.cap_size}, 1);
    EXPECT_EQ(int{r.list[1]}, 0);
}

// ------------------------------------------------------- capability queries
using Query = void (VeltoDevice::*)(VeltoCapability*);
struct QueryRow {
    const char* name;
    Query query;
    std::size_t index;
    int kind;
};

const QueryRow kQueries[] = {
    {"UvAdjustCond", &VeltoDevice::GetCapabilityOfUvAdjustCond, CAP_UV_ADJUST_COND, 0},
    {"MeasArea", &VeltoDevice::GetCapabilityOfMeasArea, CAP_MEAS_AREA, 0},
    {"MeasType", &VeltoDevice::GetCapabilityOfMeasType, CAP_MEAS_TYPE, 0},
    {"MeasAngle", &VeltoDevice::GetCapabilityOfMeasAngle, CAP_MEAS_ANGLE, 1},
    {"TiltDetection", &VeltoDevice::GetCapabilityOfTiltDetection, CAP_TILT_DETECTION, 0},
    {"MeasMode", &VeltoDevice::GetCapabilityOfMeasMode, CAP_MEAS_MODE, 0},
    {"SpecularComponent", &VeltoDevice::GetCapabilityOfSpecularComponent, CAP_SPECULAR_COMPONENT, 0},
    {"Uv", &VeltoDevice::GetCapabilityOfUv, CAP_UV, 0},
    {"UvFilter", &VeltoDevice::GetCapabilityOfUvFilter, CAP_UV_FILTER, 2},
    {"AutoAverageTimes", &VeltoDevice::GetCapabilityOfAutoAverageTimes, CAP_AUTO_AVERAGE_TIMES, 2},
    {"ManuAverageTimes", &VeltoDevice::GetCapabilityOfManuAverageTimes, CAP_MANU_AVERAGE_TIMES, 2},
    {"ManuAverageSaveMode", &VeltoDevice::GetCapabilityOfManuAverageSaveMode, CAP_MANU_AVERAGE_SAVE_MODE, 0},
    {"SmcEnable", &VeltoDevice::GetCapabilityOfSmcEnable, CAP_SMC_ENABLE, 0},
    {"SmcThreshold", &VeltoDevice::GetCapabilityOfSmcThreshold, CAP_SMC_THRESHOLD, 0},
    {"SmcTimes", &VeltoDevice::GetCapabilityOfSmcTimes, CAP_SMC_TIMES, 2},
    {"DisplayType", &VeltoDevice::GetCapabilityOfDisplayType, CAP_DISPLAY_TYPE, 1},
    {"ColorSpace", &VeltoDevice::GetCapabilityOfColorSpace, CAP_COLOR_SPACE, 0},
    {"Equation", &VeltoDevice::GetCapabilityOfEquation, CAP_EQUATION, 0},
    {"CustomIndex", &VeltoDevice::GetCapabilityOfCustomIndex, CAP_CUSTOM_INDEX, 0},
    {"Direction", &VeltoDevice::GetCapabilityOfDirection, CAP_DIRECTION, 0},
    {"Sample", &VeltoDevice::GetCapabilityOfSample, CAP_SAMPLE, 2},
    {"Target", &VeltoDevice::GetCapabilityOfTarget, CAP_TARGET, 2},
    {"AutoTarget", &VeltoDevice::GetCapabilityOfAutoTarget, CAP_AUTO_TARGET, 0},
    {"AutoTargetThreshold", &VeltoDevice::GetCapabilityOfAutoTargetThreshold, CAP_AUTO_TARGET_THRESHOLD, 2},
    {"TargetFilter", &VeltoDevice::GetCapabilityOfTargetFilter, CAP_TARGET_FILTER, 0},
    {"TargetProtect", &VeltoDevice::GetCapabilityOfTargetProtect, CAP_TARGET_PROTECT, 0},
    {"ToleranceItem", &VeltoDevice::GetCapabilityOfToleranceItem, CAP_TOLERANCE_ITEM, 0},
    {"Parametric", &VeltoDevice::GetCapabilityOfParametric, CAP_PARAMETRIC, 0},
    {"WarningLevel", &VeltoDevice::GetCapabilityOfWarningLevel, CAP_WARNING_LEVEL, 2},
    {"InstrumentMode", &VeltoDevice::GetCapabilityOfInstrumentMode, CAP_INSTRUMENT_MODE, 0},
    {"UserType", &VeltoDevice::GetCapabilityOfUserType, CAP_USER_TYPE, 0},
    {"AutoPrint", &VeltoDevice::GetCapabilityOfAutoPrint, CAP_AUTO_PRINT, 0},
    {"Brightness", &VeltoDevice::GetCapabilityOfBrightness, CAP_BRIGHTNESS, 2},
    {"ScreenDirection", &VeltoDevice::GetCapabilityOfScreenDirection, CAP_SCREEN_DIRECTION, 0},
    {"Sound", &VeltoDevice::GetCapabilityOfSound, CAP_SOUND, 0},
    {"CalibrationInterval", &VeltoDevice::GetCapabilityOfCalibrationInterval, CAP_CALIBRATION_INTERVAL, 2},
    {"UserCalibration", &VeltoDevice::GetCapabilityOfUserCalibration, CAP_USER_CALIBRATION, 0},
    {"AnnualCalibration", &VeltoDevice::GetCapabilityOfAnnualCalibration, CAP_ANNUAL_CALIBRATION, 0},
    {"ZeroCalibrationSkip", &VeltoDevice::GetCapabilityOfZeroCalibrationSkip, CAP_ZERO_CALIBRATION_SKIP, 0},
    {"DateFormat", &VeltoDevice::GetCapabilityOfDateFormat, CAP_DATE_FORMAT, 0},
    {"Language", &VeltoDevice::GetCapabilityOfLanguage, CAP_LANGUAGE, 0},
    {"PowerSaving", &VeltoDevice::GetCapabilityOfPowerSaving, CAP_POWER_SAVING, 2},
    {"Function", &VeltoDevice::GetCapabilityOfFunction, CAP_FUNCTION, 0},
    {"WakeOnCommunication", &VeltoDevice::GetCapabilityOfWakeOnCommunication, CAP_WAKE_ON_COMMUNICATION, 0},
    {"Wireless", &VeltoDevice::GetCapabilityOfWireless, CAP_WIRELESS, 0},
};

TEST(CapabilityQueries, EachQueryReturnsItsOwnRecordWithTheBaseKind) {
    ASSERT_EQ(std::size(kQueries), 45u);  // plus observer and illuminant: 47
    for (const QueryRow& row : kQueries) {
        SCOPED_TRACE(row.name);
        BaseDevice d;
        const int kind = d.Capabilities[row.index].cap_type;  // packed record: copy before comparing
        EXPECT_EQ(kind, row.kind);
        // A value only this record holds: the query must return this record.
        SetCapabilityList(&d.Capabilities[row.index], 1000 + static_cast<int>(row.index), 3, kCapEnd);
        VeltoCapability out{};
        (d.*row.query)(&out);
        EXPECT_EQ(out.cap_type, row.kind);
        EXPECT_EQ(out.cap_size, 2);
        EXPECT_EQ(out.list[0], 1000 + static_cast<int>(row.index));
        EXPECT_EQ(out.list[1], 3);

        EXPECT_EQ(CodeOf([&] { (d.*row.query)(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
        d.Capabilities[row.index].unsupported = 1;
        EXPECT_EQ(CodeOf([&] { (d.*row.query)(&out); }), VELTO_ERROR_NOT_SUPPORTED);
    }
}

TEST(CapabilityQueries, RecordsWithoutAOneArgumentQueryAreCodeLists) {
    BaseDevice d;
    for (std::size_t index : {CAP_RESERVED_2, CAP_OBSERVER_0, CAP_OBSERVER_1, CAP_ILLUMINANT_0, CAP_ILLUMINANT_1}) {
        const CapabilityList& r = d.Capabilities[index];
        const int kind = r.cap_type, size = r.cap_size, unsupported = r.unsupported;
        EXPECT_EQ(kind, 0) << index;
        EXPECT_EQ(size, 0) << index;
        EXPECT_EQ(unsupported, 0) << index;
    }
    VeltoCapability out{};
    d.GetCapabilityOfIlluminant(1, &out);
    EXPECT_EQ(out.cap_type, 0);
    d.Capabilities[CAP_OBSERVER_1].unsupported = 1;
    EXPECT_EQ(CodeOf([&] { d.GetCapabilityOfObserver(1, &out); }), VELTO_ERROR_NOT_SUPPORTED);
    d.GetCapabilityOfObserver(0, &out);  // the other condition's record is its own
}

TEST(CapabilityQueries, ObserverAndIlluminantSelectByDisplayCondition) {
    struct Row {
        void (VeltoDevice::*query)(int32_t, VeltoCapability*);
        std::size_t first, second;
    } rows[] = {{&VeltoDevice::GetCapabilityOfObserver, CAP_OBSERVER_0, CAP_OBSERVER_1},
                {&VeltoDevice::GetCapabilityOfIlluminant, CAP_ILLUMINANT_0, CAP_ILLUMINANT_1}};
    for (const Row& r : rows) {
        BaseDevice d;
        SetCapabilityList(&d.Capabilities[r.first], 11, kCapEnd);
        SetCapabilityList(&d.Capabilities[r.second], 22, 23, kCapEnd);
        VeltoCapability out{};
        (d.*r.query)(0, &out);
        EXPECT_EQ(out.cap_size, 1);
        EXPECT_EQ(out.list[0], 11);
        (d.*r.query)(1, &out);
        EXPECT_EQ(out.cap_size, 2);
        EXPECT_EQ(out.list[0], 22);
        for (int bad : {2, -1, 100}) EXPECT_EQ(CodeOf([&] { (d.*r.query)(bad, &out); }), VELTO_ERROR_INVALID_ARGUMENT);
        EXPECT_EQ(CodeOf([&] { (d.*r.query)(0, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    }
}

TEST(CapabilityChanges, AAndBChangeTheirLists) {
    BaseDevice d;
    SetCapabilityList(&d.Capabilities[CAP_FUNCTION], 1, 2, kCapEnd);
    SetCapabilityList(&d.Capabilities[CAP_ILLUMINANT_0], 1, kCapEnd);
    SetCapabilityList(&d.Capabilities[CAP_WIRELESS], 9, 9, 9, 9, 9, 9, 9, 9, kCapEnd);
    ApplyCapabilityChanges(d, CapabilityChanges::A);
    EXPECT_EQ(int{d.Capabilities[CAP_WAKE_ON_COMMUNICATION].cap_size}, 2);
    EXPECT_EQ(int{d.Capabilities[CAP_FUNCTION].cap_size}, 3);
    EXPECT_EQ(int{d.Capabilities[CAP_FUNCTION].list[2]}, 1559);
    EXPECT_EQ(int{d.Capabilities[CAP_WIRELESS].cap_size}, 7);
    EXPECT_EQ(int{d.Capabilities[CAP_WIRELESS].list[6]}, 6);
    EXPECT_EQ(int{d.Capabilities[CAP_ILLUMINANT_0].cap_size}, 1);  // A leaves the illuminants

    ApplyCapabilityChanges(d, CapabilityChanges::B);
    EXPECT_EQ(int{d.Capabilities[CAP_ILLUMINANT_0].cap_size}, 10);
    EXPECT_EQ(int{d.Capabilities[CAP_ILLUMINANT_0].list[1]}, 15);
    EXPECT_EQ(int{d.Capabilities[CAP_ILLUMINANT_0].list[9]}, 23);
    EXPECT_EQ(int{d.Capabilities[CAP_ILLUMINANT_1].cap_size}, 9);
}

// ------------------------------------------------------------ data caches
TEST(DataCaches, FreshDeviceHasEmptyWorkingSetsAndAFilledZeroSelectedList) {
    BaseDevice d;
    EXPECT_TRUE(d.HalvoCache.Parametric.empty());
    EXPECT_TRUE(d.HalvoCache.Tolerance[0].empty());
    EXPECT_TRUE(d.HalvoCache.SelectedTolerance.filled);
    EXPECT_TRUE(d.NerroCache.SelectedTolerance.filled);
    for (int id : d.HalvoCache.SelectedTolerance.list.id) EXPECT_EQ(id, 0);
    EXPECT_FALSE(d.HalvoCache.DefaultSelectedTolerance.filled);
}

TEST(DataCaches, ClearTargetInfoCopiesTheDefaultsApart) {
    BaseDevice d;
    HalvoData& h = d.HalvoCache;
    h.DefaultTolerance[1][-3] = VeltoTolerance{1, 50, 0, 0};
    h.DefaultParametric[2] = ParametricEntry{true, {{1.0, 2.0, 3.0}}};
    h.DefaultSelectedTolerance.list.id[0] = -3;
    h.Tolerance[0][-9] = VeltoTolerance{};  // a stale working entry
    h.SpectralData[1].filled = true;
    h.ColorData[0].filled = 1;
    h.ClearTargetInfo();
    EXPECT_TRUE(h.SpectralData.empty());
    EXPECT_EQ(h.ColorData[0].filled, 0);
    EXPECT_TRUE(h.Tolerance[0].empty());  // replaced completely
    ASSERT_EQ(h.Tolerance[1].count(-3), 1u);
    EXPECT_EQ(h.SelectedTolerance.list.id[0], -3);
    EXPECT_TRUE(h.SelectedTolerance.filled);
    h.Tolerance[1][-3].upper_value = 99;  // editing the working copy
    EXPECT_EQ(h.DefaultTolerance[1][-3].upper_value, 50);

    h.ClearTargetTolerance();
    h.ClearTargetInfo();
    EXPECT_TRUE(h.Tolerance[1].empty());
    EXPECT_TRUE(h.Parametric.empty());
    EXPECT_FALSE(h.DefaultSelectedTolerance.filled);
}

TEST(DataCaches, NerroAndWexoDeepCopies) {
    BaseDevice d;
    d.NerroCache.DefaultTolerance[0][0][-1] = ToleranceRecord{1, 1, VeltoTolerance{1, 2, 3, 4}};
    d.NerroCache.ColorData[1][4] = {};
    d.NerroCache.ColorGloss32[0] = {};
    d.NerroCache.ClearTargetInfo();
    EXPECT_TRUE(d.NerroCache.ColorData[1].empty());
    EXPECT_TRUE(d.NerroCache.ColorGloss32.empty());
    d.NerroCache.Tolerance[0][0][-1].tolerance.upper_value = 77;
    EXPECT_EQ(d.NerroCache.DefaultTolerance[0][0][-1].tolerance.upper_value, 2);

    for (WexoData* w : {static_cast<WexoData*>(&d.WexoCache), static_cast<WexoData*>(&d.Wexo2Cache)}) {
        w->DefaultParametric[1][0] = ParametricEntry{true, {}};
        w->SpectralData[0] = {};
        w->ClearTargetInfo();
        EXPECT_TRUE(w->SpectralData.empty());
        EXPECT_EQ(w->Parametric.size(), 1u);
        w->ClearTargetTolerance();
        EXPECT_TRUE(w->DefaultParametric.empty());
        EXPECT_EQ(w->Parametric.size(), 1u);  // the working set stays until the next clear
    }
}

// ------------------------------------------------------- property caches
TEST(PropertyCaches, ShortFormsGetThePlaceholderIdentifier) {
    BaseDevice d;
    VeltoTargetProperty out{};
    EXPECT_EQ(CodeOf([&] { d.GetTargetProperty(&out); }), VELTO_ERROR_NO_DATA);

    VeltoTargetPropertyAll all{};
    all.traceability_cal = 5;
    std::memset(all.uuid, 0xAB, sizeof all.uuid);
    d.SetTargetPropertyAll(&all);
    EXPECT_TRUE(d.TargetIdGiven);

    VeltoTargetProperty p{};
    p.date[0] = 2024;
    p.data_attr = 3;
    std::strcpy(p.name, "target one");
    d.SetTargetProperty(&p);
    EXPECT_FALSE(d.TargetIdGiven);
    VeltoTargetPropertyAll back{};
    d.GetTargetPropertyAll(&back);
    EXPECT_EQ(back.date[0], 2024);
    EXPECT_EQ(back.data_attr, 3);
    EXPECT_EQ(back.traceability_cal, 0);
    EXPECT_EQ(std::memcmp(back.uuid, "uuid            ", 16), 0);
    EXPECT_STREQ(back.name, "target one");
    d.GetTargetProperty(&out);
    EXPECT_EQ(out.data_attr, 3);
    EXPECT_STREQ(out.name, "target one");

    VeltoSamplePropertyAll sall{};
    sall.step_num = 4;
    d.SetSamplePropertyAll(&sall);
    VeltoSampleProperty s{};
    s.relation_target = 12;
    d.SetSampleProperty(&s);
    EXPECT_FALSE(d.SampleIdGiven);
    VeltoSamplePropertyAll sback{};
    d.GetSamplePropertyAll(&sback);
    EXPECT_EQ(sback.relation_target, 12);
    EXPECT_EQ(sback.step_num, -1);
    EXPECT_EQ(std::memcmp(sback.uuid, "uuid            ", 16), 0);

    for (auto f : std::vector<std::function<void()>>{
             [&] { d.SetTargetProperty(nullptr); }, [&] { d.GetTargetProperty(nullptr); },
             [&] { d.SetTargetPropertyAll(nullptr); }, [&] { d.GetTargetPropertyAll(nullptr); },
             [&] { d.SetSampleProperty(nullptr); }, [&] { d.SetSamplePropertyAll(nullptr); },
             [&] { d.GetSamplePropertyAll(nullptr); }})
        EXPECT_EQ(CodeOf(f), VELTO_ERROR_INVALID_ARGUMENT);
}

// ------------------------------------------------- offline-map enumeration
TEST(OfflineMapEnumeration, StartsAtTheEndAndRestartsAfterEveryWrite) {
    BaseDevice d;
    VeltoOfflineMapEntry e{};
    EXPECT_EQ(CodeOf([&] { d.GetOfflineMapEach(&e); }), VELTO_ERROR_NO_DATA);  // before Begin
    d.BeginOfflineMap();
    EXPECT_EQ(CodeOf([&] { d.GetOfflineMapEach(&e); }), VELTO_ERROR_NO_DATA);  // empty map

    SetOfflineValue(d.OfflineMap, "B", "2");
    SetOfflineValue(d.OfflineMap, "A", "1");
    SetOfflineValue(d.OfflineMap, "C", std::string(300, 'x'));  // longer than the field
    int count = 0;
    d.GetOfflineMapCount(&count);
    EXPECT_EQ(count, 3);

    d.BeginOfflineMap();
    d.GetOfflineMapEach(&e);
    EXPECT_STREQ(e.Key, "A");
    d.GetOfflineMapEach(&e);
    EXPECT_STREQ(e.Key, "B");
    EXPECT_STREQ(e.Value, "2");
    d.OfflineMap.erase("C");  // the simulator may change the map between reads
    EXPECT_EQ(CodeOf([&] { d.GetOfflineMapEach(&e); }), VELTO_ERROR_NO_DATA);

    SetOfflineValue(d.OfflineMap, "C", std::string(300, 'x'));
    VeltoOfflineMapEntry in{};
    std::memset(in.Key, 'K', sizeof in.Key);  // no terminator: read 200 characters at most
    std::strcpy(in.Value, "v");
    d.SetOfflineMapEach(&in);
    EXPECT_EQ(d.OfflineMap.count(std::string(200, 'K')), 1u);
    d.GetOfflineMapEach(&e);  // restarted at the first entry
    EXPECT_STREQ(e.Key, "A");
    d.GetOfflineMapEach(&e);
    d.GetOfflineMapEach(&e);
    EXPECT_EQ(std::strlen(e.Value), 199u);  // cut, with its terminator
    EXPECT_EQ(CodeOf([&] { d.GetOfflineMapCount(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
}

// ------------------------------------------------------------- helpers
TEST(DeviceHelpers, SortSelectedToleranceAndIlluminants) {
    struct Row {
        std::vector<int32_t> in, out;
    } rows[] = {
        {{0, -3, 0, -1, -7, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {-1, -3, -7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{-2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -9}, {5, -2, -9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    BaseDevice d;
    for (Row& r : rows) {
        d.SortSelectedTolerance(r.in.data());
        EXPECT_EQ(r.in, r.out);
    }
    for (int i = -1; i < 30; ++i) EXPECT_EQ(d.IsIlluminantNotAvailable(i), i == 14 || i == 24 || i == 25) << i;
}

// Every operation the base leaves to the device classes answers
// VELTO_ERROR_NOT_SUPPORTED, whatever its arguments.
TEST(DeviceOperations, EveryOperationNotOfferedThrowsNotSupported) {
    BaseDevice d;
    int n = 0, bodies = 0;
#define VELTO_OP(Name, Params, Args)                                                                   \
    ++n;                                                                                               \
    EXPECT_EQ(velto::test::CodeOfZeroCall<VeltoDevice>(d, &VeltoDevice::Name), VELTO_ERROR_NOT_SUPPORTED) << #Name;
#define VELTO_OP_BASE(Ret, Name, Params, Args) ++bodies;
#include "Instrument/DeviceOperations.def"
    EXPECT_GT(n, bodies) << "most operations are the device classes' own";
}

// The operations against the generated list of the instrument functions
// (tests/interface/instrument_functions.inc): every instrument function is
// the operation of its name, but the few the exported layer serves itself;
// every operation an instrument function, but the named ones the exported
// layer calls on its own.
TEST(DeviceOperations, AreTheInstrumentFunctionsByName) {
    std::set<std::string> operations, functions;
#define VELTO_OP(Name, Params, Args) operations.insert(#Name);
#define VELTO_OP_BASE(Ret, Name, Params, Args) operations.insert(#Name);
#include "Instrument/DeviceOperations.def"
#define VELTO_FN(Name) functions.insert(#Name);
#include "interface/instrument_functions.inc"
#undef VELTO_FN
    // The offline settings of the exported layer, and the target load it
    // serves through LoadTargetPropData.
    const std::set<std::string> servedAbove = {"SetErrorCode", "SetOfflineOutputMode", "LoadTargetData"};
    // The connection's steps and the helpers the exported layer calls.
    const std::set<std::string> internal = {"Connect",   "Disconnect",           "PostConnect",
                                            "BuildOfflineMap", "HasWarning", "IsIlluminantNotAvailable",
                                            "SortSelectedTolerance", "LoadTargetPropData"};
    ASSERT_GT(functions.size(), 400u);
    for (const std::string& f : functions)
        EXPECT_EQ(operations.count(f) == 1, servedAbove.count(f) == 0) << f;
    for (const std::string& op : operations)
        EXPECT_EQ(functions.count(op) == 1, internal.count(op) == 0) << op;
}

TEST(DeviceOperations, ListHoldsEveryOperationOnceInSlotOrder) {
    std::vector<std::string> names;
#define VELTO_OP(Name, Params, Args) names.push_back(#Name);
#define VELTO_OP_BASE(Ret, Name, Params, Args) names.push_back(#Name);
#include "Instrument/DeviceOperations.def"
    ASSERT_GT(names.size(), 400u);
    EXPECT_EQ(names.front(), "GetWarning");
    EXPECT_EQ(names[2], "Connect");
    EXPECT_EQ(names.back(), "SortSelectedTolerance");
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

// ------------------------------------------------------------- warnings
TEST(Warnings, GetSetHasAndUpdate) {
    BaseDevice d;
    int w = -5;
    d.GetWarning(&w);
    EXPECT_EQ(w, 0);
    EXPECT_FALSE(d.HasWarning(false));

    d.SetWarning(0x10 | 0x40);
    d.GetWarning(&w);
    EXPECT_EQ(w, 0x6);
    d.SetWarning(0x8);  // a dropped bit replaces the word with nothing
    EXPECT_EQ(d.WarningWord.load(), 0);

    d.WarningWord = static_cast<std::int32_t>(0x80000000u);
    d.GetWarning(&w);
    EXPECT_EQ(w, 0);
    EXPECT_TRUE(d.HasWarning(false));
    EXPECT_TRUE(d.HasWarning(true));

    d.WarningWord = 0x1;
    d.UpdateWarning(0x10);
    EXPECT_EQ(d.WarningWord.load(), 0x3);
    EXPECT_EQ(CodeOf([&] { d.GetWarning(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
}

// ------------------------------------------------------ offline send path
TEST(OfflineSendPath, InjectedErrorFiresOnceThenTheMapAnswers) {
    BaseDevice d;
    d.OfflineMode = true;
    SetOfflineValue(d.OfflineMap, "INI_9_IDMapVer", "3");
    d.OfflineErrorCode.Set(-9986);
    Halvo_2_INIG_9 cmd;
    EXPECT_EQ(CodeOf([&] { d.SendCommand(cmd); }), -9986);
    EXPECT_EQ(cmd.IDMapVer->value, 0);
    d.SendCommand(cmd);
    EXPECT_EQ(cmd.IDMapVer->value, 3);

    d.WarningWord = 0x4;
    d.HeldWarningWord = 0x100;
    d.PerformCommand(&cmd, -1);  // offline: nothing sent, nothing changed
    EXPECT_EQ(cmd.IDMapVer->value, 3);
    EXPECT_EQ(d.WarningWord.load(), 0x4) << "not reset to the held bits";
    EXPECT_EQ(d.HeldWarningWord.load(), 0x100);
}

TEST(OfflineSendPath, SimulatorWarningsAreMergedAfterTheHandler) {
    BaseDevice d;
    d.OfflineMode = true;
    d.WarningWord = 0x4;  // interface bit of instrument bit 0x40
    d.Simulator.RaiseWarningBits = 0x10;
    d.Simulator.ClearWarningBits = 0x40;
    bool handled = false;
    Halvo_2_INIG_9 cmd;
    d.SendCommand(cmd, -1, [&](InstrumentCommand&) { handled = true; });
    EXPECT_TRUE(handled);
    EXPECT_EQ(d.WarningWord.load(), 0x2);
    EXPECT_EQ(d.Simulator.RaiseWarningBits, 0u);
    EXPECT_EQ(d.Simulator.ClearWarningBits, 0u);

    // A handler that throws leaves the queued bits for the next command.
    d.Simulator.RaiseWarningBits = 0x1;
    EXPECT_EQ(CodeOf([&] { d.SendCommand(cmd, -1, [](InstrumentCommand&) { throw VeltoException(-9991); }); }), -9991);
    EXPECT_EQ(d.WarningWord.load(), 0x2);
}

TEST(OfflineSendPath, GenericRecorderWritesSetCommands) {
    class SetThing : public InstrumentCommand {
    public:
        SetThing() : InstrumentCommand("MCNS", 4) {}
        P<std::uint16_t> Mode = Send<std::uint16_t>("MeasMode");
    };
    BaseDevice d;
    d.OfflineMode = true;
    SetThing cmd;
    cmd.Mode->value = 2;
    d.SendCommand(cmd);
    const std::string* v = FindOfflineValue(d.OfflineMap, "MCN_4_MeasMode");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(*v, "2");
}

}  // namespace
