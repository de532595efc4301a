// HalvoDevice3 and HalvoDevice4: which operations the classes replace and
// keep (checked slot by slot), the device-class rows, capabilities, the
// version-3 and -4 default maps, function usage metrics, and the protocol-4
// disconnect, wake-on, operation-mode and shutdown operations, offline and
// against a scripted instrument over loopback TCP (127.0.129.x).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "Instrument/DeviceFactory.h"
#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Halvo/HalvoDevice4.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMapChecks.h"
#include "Offline/OfflineSeams.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace halvo34_device {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;

// ---------------------------------------------------------------- the slots

// Whether Owner declares the operation NAME that Device reaches: false too
// when Device has no (single) member of that name yet.
#define HALVO_DECLARED(Device, Owner, NAME)                                                        \
    []<class D = Device>() {                                                                         \
        if constexpr (requires { &D::NAME; })                                                        \
            return velto::test::DeclaredBy<Owner>(&D::NAME);                                         \
        else                                                                                         \
            return false;                                                                            \
    }()

struct SlotRow {
    const char* name;
    bool builtNow;  // false: the unit that builds it comes later
    bool declared;
};

// The operations HalvoDevice3 overrides, in the order of their declaration,
// and then those it declares itself; builtNow marks the ones that exist.
#define HALVO3_SLOT(NAME, NOW) SlotRow{#NAME, NOW, HALVO_DECLARED(HalvoDevice3, HalvoDevice3, NAME)},
const SlotRow kHalvo3Overrides[] = {
    HALVO3_SLOT(SetCondSMC, true) HALVO3_SLOT(GetCondSMC, true)
    HALVO3_SLOT(SetUserIlluminant, true) HALVO3_SLOT(GetUserIlluminant, true)
    HALVO3_SLOT(SetUserEquation, true) HALVO3_SLOT(GetUserEquation, true)
    HALVO3_SLOT(SetAutoTarget, true) HALVO3_SLOT(GetAutoTarget, true)
    HALVO3_SLOT(GetSavedTargetList, true) HALVO3_SLOT(DeleteTargetData, true)
    HALVO3_SLOT(LoadTargetInfo, true) HALVO3_SLOT(SaveTargetInfo, true)
    HALVO3_SLOT(SetSelectedToleranceForTarget, true) HALVO3_SLOT(GetSelectedToleranceForTarget, true)
    HALVO3_SLOT(LoadSampleInfo, true) HALVO3_SLOT(LoadDefaultInfo, true) HALVO3_SLOT(SaveDefaultInfo, true)
    HALVO3_SLOT(SetSelectedTolerance, true) HALVO3_SLOT(GetSelectedTolerance, true)
    HALVO3_SLOT(SetInstrumentMode, true) HALVO3_SLOT(GetInstrumentMode, true)
    HALVO3_SLOT(SetAdminPassword, true) HALVO3_SLOT(GetAdminPassword, true)
    HALVO3_SLOT(SetScreenDirection, true) HALVO3_SLOT(GetScreenDirection, true)
    HALVO3_SLOT(SetZeroCalibrationSkip, true) HALVO3_SLOT(GetZeroCalibrationSkip, true)
    HALVO3_SLOT(ClearJobInfo, true) HALVO3_SLOT(SetJobInfo, true) HALVO3_SLOT(GetJobInfo, true)
    HALVO3_SLOT(GetJobStepType, true)
    HALVO3_SLOT(SetJobStepForOperation, true) HALVO3_SLOT(GetJobStepForOperation, true)
    HALVO3_SLOT(SetJobStepForResult, true) HALVO3_SLOT(GetJobStepForResult, true)
    HALVO3_SLOT(SetJobImage, true) HALVO3_SLOT(GetJobImage, true)
    HALVO3_SLOT(SetMetrics, true) HALVO3_SLOT(GetMetrics, true)
    HALVO3_SLOT(SetFunctionEnable, true) HALVO3_SLOT(GetFunctionEnable, true)
    HALVO3_SLOT(SaveSampleInfo, true) HALVO3_SLOT(SetSampleProperty, true)
    HALVO3_SLOT(SetTargetPropertyAll, true) HALVO3_SLOT(SetSamplePropertyAll, true)
    HALVO3_SLOT(GetSamplePropertyAll, true) HALVO3_SLOT(CheckTargetDuplication, true)
    HALVO3_SLOT(GetTraceabilityForMeasurement, true)
    HALVO3_SLOT(SetTraceabilityForWhiteCal, true) HALVO3_SLOT(GetTraceabilityForWhiteCal, true)
    HALVO3_SLOT(SetTraceabilityForWhiteCalProp, true) HALVO3_SLOT(GetTraceabilityForWhiteCalProp, true)
    HALVO3_SLOT(CheckTraceabilityWhiteCal, true)
    HALVO3_SLOT(SetTraceabilityForGlossCal, true) HALVO3_SLOT(GetTraceabilityForGlossCal, true)
    HALVO3_SLOT(SetTraceabilityForGlossCalProp, true) HALVO3_SLOT(GetTraceabilityForGlossCalProp, true)
    HALVO3_SLOT(CheckTraceabilityGlossCal, true)
    HALVO3_SLOT(SetTraceabilityForUserCal, true) HALVO3_SLOT(GetTraceabilityForUserCal, true)
    HALVO3_SLOT(SetTraceabilityForUserCalProp, true) HALVO3_SLOT(GetTraceabilityForUserCalProp, true)
    HALVO3_SLOT(CheckTraceabilityUserCal, true)
    HALVO3_SLOT(SetJobId, true) HALVO3_SLOT(GetJobId, true)
    HALVO3_SLOT(BuildOfflineMap, true)
    HALVO3_SLOT(LoadTargetHeader, true) HALVO3_SLOT(SaveTargetHeader, true)
    HALVO3_SLOT(LoadTargetSpecData, true) HALVO3_SLOT(SaveTargetSpecData, true)
    HALVO3_SLOT(LoadTargetColorData, true) HALVO3_SLOT(SaveTargetColorData, true)
};
const SlotRow kHalvo3Declared[] = {
    HALVO3_SLOT(LoadTargetParametricEx, true) HALVO3_SLOT(SaveTargetParametricEx, true)
    HALVO3_SLOT(LoadTargetToleranceEx, true) HALVO3_SLOT(SaveTargetToleranceEx, true)
    HALVO3_SLOT(ConvertJobResultItemToInstrument, true) HALVO3_SLOT(ConvertJobResultItemToSdk, true)
    HALVO3_SLOT(ConvertTargetTraceabilityAttrToSdk, true) HALVO3_SLOT(ConvertTargetTraceabilityCalToSdk, true)
    HALVO3_SLOT(ConvertTargetTraceabilityAttrToInstrument, true)
    HALVO3_SLOT(ConvertTargetTraceabilityCalToInstrument, true)
    HALVO3_SLOT(ConvertSampleMeasCondModeToSdk, true) HALVO3_SLOT(ConvertSampleMeasCondAreaToSdk, true)
    HALVO3_SLOT(ConvertSampleDataInfoToSdk, true) HALVO3_SLOT(ConvertSampleDiagnosisInfoToSdk, true)
    HALVO3_SLOT(ConvertSampleTraceabilityAttrToSdk, true) HALVO3_SLOT(ConvertSampleTraceabilityCalToSdk, true)
    HALVO3_SLOT(ConvertSampleMeasCondModeToInstrument, true)
    HALVO3_SLOT(ConvertSampleMeasCondAreaToInstrument, true)
    HALVO3_SLOT(ConvertSampleDataInfoToInstrument, true)
    HALVO3_SLOT(ConvertSampleDiagnosisInfoToInstrument, true)
    HALVO3_SLOT(ConvertSampleTraceabilityAttrToInstrument, true)
    HALVO3_SLOT(ConvertSampleTraceabilityCalToInstrument, true)
    HALVO3_SLOT(ConvertFunctionCodeToFuncId, true)
};
#undef HALVO3_SLOT

// The protocol-2 operations that HalvoDevice3 keeps (and so HalvoDevice4):
// each resolves to HalvoDevice2's version once that exists; ready marks the
// ones HalvoDevice2 declares already.
struct KeptRow {
    const char* name;
    bool ready;
    bool declaredBy2;
    bool declaredBy3;
    bool declaredBy4;
};
#define HALVO2_KEPT(NAME, READY)                                                                      \
    KeptRow{#NAME, READY, HALVO_DECLARED(HalvoDevice3, HalvoDevice2, NAME),                            \
            HALVO_DECLARED(HalvoDevice3, HalvoDevice3, NAME), HALVO_DECLARED(HalvoDevice4, HalvoDevice4, NAME)},
const KeptRow kKeptFrom2[] = {
    HALVO2_KEPT(SetEquation, true)             HALVO2_KEPT(GetEquation, true)
    HALVO2_KEPT(GetTargetListInFilter, true)   HALVO2_KEPT(SetTargetDataColor, true)
    HALVO2_KEPT(SetToleranceForTarget, true)   HALVO2_KEPT(GetToleranceForTarget, true) 
    HALVO2_KEPT(SetParametricForTarget, true)  HALVO2_KEPT(GetParametricForTarget, true) 
    HALVO2_KEPT(SetMultipleGroupName, true)    HALVO2_KEPT(GetMultipleGroupName, true) 
    HALVO2_KEPT(SetTolerance, true)            HALVO2_KEPT(GetTolerance, true) 
    HALVO2_KEPT(SetParametric, true)           HALVO2_KEPT(GetParametric, true) 
    HALVO2_KEPT(SetPowerSaving, true)          HALVO2_KEPT(GetPowerSaving, true)
    HALVO2_KEPT(SetDiagnosisDate, true)        HALVO2_KEPT(GetDiagnosisDate, true) 
    HALVO2_KEPT(SetDiagnosisInfo, true)        HALVO2_KEPT(GetDiagnosisInfo, true) 
    HALVO2_KEPT(ClearErrorLog, true)           HALVO2_KEPT(GetErrorLog, true) 
    HALVO2_KEPT(LoadTargetPropData, true)
    HALVO2_KEPT(SaveCustomIndex, true)         HALVO2_KEPT(LoadCustomIndex, true) 
    HALVO2_KEPT(CheckTargetColorType, true)
};
#undef HALVO2_KEPT

// The operations HalvoDevice4 replaces now (its wireless and Bluetooth
// operations come with their own units).
#define HALVO4_SLOT(NAME) SlotRow{#NAME, true, HALVO_DECLARED(HalvoDevice4, HalvoDevice4, NAME)},
const SlotRow kHalvo4Overrides[] = {
    HALVO4_SLOT(Disconnect) HALVO4_SLOT(SetWakeOnCommunication) HALVO4_SLOT(GetWakeOnCommunication)
    HALVO4_SLOT(SetOperationMode) HALVO4_SLOT(SetShutdownEnable) HALVO4_SLOT(GetShutdownEnable)
    HALVO4_SLOT(BuildOfflineMap) HALVO4_SLOT(ConvertFunctionCodeToFuncId)
    HALVO4_SLOT(SetWireless) HALVO4_SLOT(GetWireless) HALVO4_SLOT(SetWLANPort) HALVO4_SLOT(GetWLANPort)
    HALVO4_SLOT(SetWLANInfoForAdHoc) HALVO4_SLOT(GetWLANInfoForAdHoc) HALVO4_SLOT(SetWLANInfoPlusForAdHoc)
    HALVO4_SLOT(GetWLANInfoPlusForAdHoc) HALVO4_SLOT(SetWLANInfoForInfrastructure)
    HALVO4_SLOT(GetWLANInfoForInfrastructure) HALVO4_SLOT(SetWLANPowerControl) HALVO4_SLOT(GetWLANPowerControl)
    HALVO4_SLOT(GetWirelessVersion) HALVO4_SLOT(SendWLANTestData) HALVO4_SLOT(RecvWLANTestData)
    HALVO4_SLOT(SetWLANRssi) HALVO4_SLOT(GetWLANRssi) HALVO4_SLOT(GetWLANLog)
    HALVO4_SLOT(SetBluetoothForInstrument) HALVO4_SLOT(GetBluetoothForInstrument) HALVO4_SLOT(SetBluetoothForPrinter)
    HALVO4_SLOT(GetBluetoothForPrinter) HALVO4_SLOT(SetBluetoothForScanner) HALVO4_SLOT(GetBluetoothForScanner)
};
#undef HALVO4_SLOT

TEST(Halvo34Slots, HalvoDevice3ReplacesExactlyTheOperationsBuiltSoFar) {
    EXPECT_EQ(std::size(kHalvo3Overrides), 72u);
    EXPECT_EQ(std::size(kHalvo3Declared), 23u);
    for (const SlotRow& row : kHalvo3Overrides) EXPECT_EQ(row.declared, row.builtNow) << row.name;
    for (const SlotRow& row : kHalvo3Declared) EXPECT_EQ(row.declared, row.builtNow) << row.name;
    for (const SlotRow& row : kHalvo4Overrides) EXPECT_TRUE(row.declared) << row.name;
}

TEST(Halvo34Slots, TheKeptProtocol2OperationsResolveToHalvoDevice2) {
    EXPECT_EQ(std::size(kKeptFrom2), 26u);
    for (const KeptRow& row : kKeptFrom2) {
        EXPECT_EQ(row.declaredBy2, row.ready) << row.name;
        EXPECT_FALSE(row.declaredBy3) << row.name;
        EXPECT_FALSE(row.declaredBy4) << row.name;
    }
}

// ----------------------------------------------------- rows, capabilities

std::shared_ptr<VeltoDevice> Create(int version) {
    ConnectInfo info;
    info.SetProductName("Halvo");
    info.IDMapVer = static_cast<std::uint16_t>(version);
    return VeltoDevice::CreateDevice(0, info, nullptr);
}

std::vector<std::int32_t> Values(const CapabilityList& c) { return {c.list, c.list + c.cap_size}; }

TEST(Halvo34Classes, TheVersionPicksTheClass) {
    EXPECT_TRUE(dynamic_cast<HalvoDevice3*>(Create(3).get()) != nullptr);
    EXPECT_TRUE(dynamic_cast<HalvoDevice4*>(Create(3).get()) == nullptr);
    for (int v : {0, 4, 7, 65535}) EXPECT_TRUE(dynamic_cast<HalvoDevice4*>(Create(v).get()) != nullptr) << v;
    EXPECT_TRUE(dynamic_cast<HalvoDevice3*>(Create(2).get()) == nullptr);
    EXPECT_TRUE(dynamic_cast<HalvoDevice2*>(Create(2).get()) != nullptr);
}

TEST(Halvo34Classes, ConstructionFillsTheProtocol3RecordsAndTheRowAddsProtocol4s) {
    const auto d3 = Create(3);
    const CapabilityList* c = d3->Capabilities;
    const std::vector<std::int32_t> off{0, 1};
    for (CapabilityIndex i : {CAP_SMC_ENABLE, CAP_AUTO_TARGET, CAP_INSTRUMENT_MODE, CAP_SCREEN_DIRECTION,
                              CAP_ZERO_CALIBRATION_SKIP}) {
        EXPECT_EQ(Values(c[i]), off) << i;
        EXPECT_EQ(c[i].unsupported, 0) << i;
    }
    EXPECT_EQ(Values(c[CAP_SMC_TIMES]), (std::vector<std::int32_t>{3, 10}));
    EXPECT_EQ(Values(c[CAP_TARGET]), (std::vector<std::int32_t>{1, 2600}));
    EXPECT_EQ(Values(c[CAP_AUTO_TARGET_THRESHOLD]), (std::vector<std::int32_t>{1, 999}));
    EXPECT_EQ(c[CAP_SMC_THRESHOLD].unsupported, 1);
    EXPECT_EQ(Values(c[CAP_SAMPLE]), (std::vector<std::int32_t>{1, 7500}));
    EXPECT_EQ(c[CAP_WAKE_ON_COMMUNICATION].unsupported, 1);

    const auto functions = Values(c[CAP_FUNCTION]);
    ASSERT_EQ(functions.size(), 78u);
    EXPECT_TRUE(std::is_sorted(functions.begin(), functions.end()));
    // The table's 76 codes and 1079 and 1206.
    auto* dev3 = dynamic_cast<HalvoDevice3*>(d3.get());
    int untranslated = 0;
    for (std::int32_t code : functions) {
        std::uint16_t n = 0;
        if (!dev3->ConvertFunctionCodeToFuncId(code, &n)) {
            ++untranslated;
            EXPECT_TRUE(code == 1079 || code == 1206) << code;
        }
    }
    EXPECT_EQ(untranslated, 2);

    const auto d4 = Create(4);
    c = d4->Capabilities;
    auto functions4 = Values(c[CAP_FUNCTION]);
    ASSERT_EQ(functions4.size(), 79u);
    EXPECT_EQ(functions4.back(), 1559);
    functions4.pop_back();
    EXPECT_EQ(functions4, functions);
    EXPECT_EQ(Values(c[CAP_WAKE_ON_COMMUNICATION]), off);
    EXPECT_EQ(Values(c[CAP_WIRELESS]), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(d4->ShutdownEnable, 1);
}

TEST(Halvo34Classes, FunctionCodesTranslateThroughTheVersionsTable) {
    HalvoDevice3 d3(0, ConnectInfo{}, nullptr);
    HalvoDevice4 d4(0, ConnectInfo{}, nullptr);
    struct Case {
        int code;
        bool found3;
        std::uint16_t number3;
        bool found4;
        std::uint16_t number4;
    } const cases[] = {
        {1000, true, 0, true, 0},       {1555, true, 71, true, 71},  {1557, true, 72, true, 72},
        {1110, true, 85, true, 85},     {1311, true, 81, true, 81},  {1559, false, 7, true, 88},
        {1079, false, 7, false, 7},     {1206, false, 7, false, 7},  {102, false, 7, false, 7},
    };
    for (const Case& c : cases) {
        std::uint16_t n = 7;
        EXPECT_EQ(d3.ConvertFunctionCodeToFuncId(c.code, &n), c.found3) << c.code;
        EXPECT_EQ(n, c.number3) << c.code;
        n = 7;
        EXPECT_EQ(d4.ConvertFunctionCodeToFuncId(c.code, &n), c.found4) << c.code;
        EXPECT_EQ(n, c.number4) << c.code;
    }
}

// ------------------------------------------------------------- offline maps

// The simulator's clock stands still, so that the dated keys agree between
// two builds.
class Halvo34OfflineMap : public ::testing::Test {
protected:
    Halvo34OfflineMap() { OfflineClock::Fix(1926278430); }
    ~Halvo34OfflineMap() override { OfflineClock::UseWallClock(); }
};

template <class Device>
std::map<std::string, std::string> BuiltMap(int* mode = nullptr) {
    Device dev(0, ConnectInfo{}, nullptr);
    dev.OfflineMode = true;
    dev.Simulator.MeasurementMode = 5;
    dev.BuildOfflineMap();
    if (mode != nullptr) *mode = dev.Simulator.MeasurementMode;
    return {dev.OfflineMap.begin(), dev.OfflineMap.end()};
}

TEST_F(Halvo34OfflineMap, VersionsThreeAndFourDifferOnlyInTheirVersionTexts) {
    int mode = -1;
    const auto m3 = BuiltMap<HalvoDevice3>(&mode);
    EXPECT_EQ(mode, 0);
    const auto m4 = BuiltMap<HalvoDevice4>();
    const auto m2 = BuiltMap<HalvoDevice2>();
    EXPECT_EQ(m4.size(), m3.size());
    std::vector<std::string> differ;
    for (const auto& [key, value] : m3)
        if (m4.at(key) != value) differ.push_back(key);
    EXPECT_EQ(differ, (std::vector<std::string>{"INI_4_VerMinor", "INI_9_IDMapVer"}));
    EXPECT_EQ(m3.at("INI_4_VerMinor"), "20");
    EXPECT_EQ(m4.at("INI_4_VerMinor"), "30");
    EXPECT_EQ(m3.at("INI_9_IDMapVer"), "3");
    EXPECT_EQ(m4.at("INI_9_IDMapVer"), "4");
    // Protocol 2's keys with its values, and beyond them exactly version 3's
    // blocks: the auto-target threshold, the selection, the traceability
    // and the white- and gloss-calibration records.
    for (const auto& [key, value] : m2) {
        if (key == "INI_4_VerMinor" || key == "INI_9_IDMapVer") continue;
        EXPECT_EQ(m3.count(key) ? m3.at(key) : "<gone>", value) << key;
    }
    OfflineMap expected = velto::test::WithBlocks(OfflineMap(m2.begin(), m2.end()),
                                                  {kOfflineAutoTargetDefaults, OfflineTraceabilityDefaults("0")});
    WriteOfflineTraceRecords(expected, kOfflineWhiteCalTraceDefaults);
    WriteOfflineTraceRecords(expected, kOfflineGlossCalTraceDefaults);
    velto::test::ExpectSameKeys(OfflineMap(m3.begin(), m3.end()), expected);
}

TEST_F(Halvo34OfflineMap, TheProtocol3DefaultsAsStored) {
    const auto m = BuiltMap<HalvoDevice3>();
    EXPECT_EQ(m.at("OCN_15_AutoTargetThreshold"), "0.01");
    EXPECT_EQ(m.at("LMT_106_IndexNo"), "-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");
    for (const char* k : {"MSC_15_TraceabilityCal", "MSC_15_TraceabilityCalTable", "MSC_15_TraceabilityGcalTable",
                          "MSC_15_TraceabilityUvcalTable", "MSC_15_TraceabilityDiagTable"})
        EXPECT_EQ(m.at(k), "0") << k;
    for (const std::string kind : {"CDT_13_", "CDT_23_"}) {
        for (const std::string r : {"0", "1"}) {
            EXPECT_EQ(m.at(kind + "Year" + r), "00");
            for (const char* f : {"Montth", "Date", "Hour", "Minute", "Second"}) EXPECT_EQ(m.at(kind + f + r), "10");
            EXPECT_EQ(m.count(kind + "Month" + r), 0u) << "the month key keeps its stored spelling";
        }
    }
    EXPECT_EQ(m.at("CDT_13_uuid1"), "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@1");
    EXPECT_EQ(m.at("CDT_23_uuid0"), "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@2");
    EXPECT_EQ(m.count("MTR_7_FuncTimes85"), 0u);
    EXPECT_EQ(m.count("DEV_23_WakeOnModeOnOff"), 0u);
}

// --------------------------------------------------------- offline devices

template <class Device>
class OfflineDevice : public ::testing::Test {
protected:
    OfflineDevice() : dev(0, ConnectInfo{}, nullptr) {
        dev.OfflineMode = true;
        dev.BuildOfflineMap();
        dev.Connect();
    }
    std::map<std::string, std::string> Map() const { return {dev.OfflineMap.begin(), dev.OfflineMap.end()}; }
    Device dev;
};
using Offline3 = OfflineDevice<HalvoDevice3>;
using Offline4 = OfflineDevice<HalvoDevice4>;

TEST_F(Offline3, FunctionCountsLiveUnderTheirFunctionNumber) {
    dev.SetMetrics(1110, 7);
    EXPECT_EQ(dev.OfflineMap.at("MTR_7_FuncTimes85"), "7");
    int v = -1;
    dev.GetMetrics(1110, &v);
    EXPECT_EQ(v, 7);
    dev.GetMetrics(1557, &v);
    EXPECT_EQ(v, 0) << "a count never set";
    dev.OfflineMap["MTR_7_FuncTimes72"] = "-1";
    EXPECT_EQ(CodeOf([&] { dev.GetMetrics(1557, &v); }), -9992);
    // The protocol-2 counters keep their own keys.
    dev.SetMetrics(101, 9);
    dev.GetMetrics(101, &v);
    EXPECT_EQ(v, 9);
    EXPECT_EQ(dev.OfflineMap.at("MTR_4_MeasTimes"), "9");

    const std::pair<std::function<void()>, int> refused[] = {
        {[&] { dev.SetMetrics(1079, 1); }, -9953},  {[&] { dev.SetMetrics(1206, 1); }, -9953},
        {[&] { dev.GetMetrics(1079, &v); }, -9953}, {[&] { dev.GetMetrics(102, &v); }, -9953},
        {[&] { dev.SetMetrics(1559, 1); }, -9953},  {[&] { dev.SetMetrics(1110, -1); }, -9992},
        {[&] { dev.GetMetrics(1110, nullptr); }, -9992}, {[&] { dev.GetMetrics(1, nullptr); }, -9992},
    };
    const auto before = Map();
    for (const auto& [call, code] : refused) EXPECT_EQ(CodeOf(call), code);
    EXPECT_EQ(Map(), before);
}

TEST_F(Offline3, APendingOfflineErrorIsThrownOnceByTheFunctionCount) {
    dev.OfflineErrorCode.Set(-7777);
    EXPECT_EQ(CodeOf([&] { dev.SetMetrics(1110, 3); }), -7777);
    EXPECT_EQ(dev.OfflineMap.count("MTR_7_FuncTimes85"), 0u);
    dev.SetMetrics(1110, 3);
    EXPECT_EQ(dev.OfflineMap.at("MTR_7_FuncTimes85"), "3");
}

TEST_F(Offline4, TheVersion4FunctionAndTheTableFunctions) {
    dev.SetMetrics(1559, 4);
    EXPECT_EQ(dev.OfflineMap.at("MTR_7_FuncTimes88"), "4");
    int v = 0;
    dev.GetMetrics(1559, &v);
    EXPECT_EQ(v, 4);
    dev.SetMetrics(1216, 2);
    EXPECT_EQ(dev.OfflineMap.at("MTR_7_FuncTimes84"), "2");
}

TEST_F(Offline4, DisconnectEndsRemoteModeAndShutsDownOnlyWithWakeOn) {
    velto::test::LogCapture log(LOG_DEBUG);
    auto before = Map();
    dev.Disconnect();
    auto after = Map();
    before["COM_1_RemoteMode"] = "0";
    EXPECT_EQ(after, before) << "only the remote mode is written";
    EXPECT_TRUE(log.Has("disconnect."));
    EXPECT_TRUE(log.Has("HalvoDevice4::Disconnect"));
    EXPECT_FALSE(log.Has("Shutdown"));

    dev.SetWakeOnCommunication(1);
    EXPECT_EQ(dev.OfflineMap.at("DEV_23_WakeOnModeOnOff"), "1");
    before = Map();
    dev.Disconnect();
    EXPECT_EQ(Map(), before) << "the shutdown order writes nothing";
    EXPECT_EQ(log.Count("Shutdown"), 1);

    dev.SetShutdownEnable(0);
    dev.Disconnect();
    EXPECT_EQ(log.Count("Shutdown"), 1) << "shutdown switched off";
}

TEST_F(Offline4, APendingErrorEndsTheDisconnectAtTheRemoteModeCommand) {
    dev.SetWakeOnCommunication(1);
    const auto before = Map();
    velto::test::LogCapture log(LOG_INFO);
    dev.OfflineErrorCode.Set(-7001);
    EXPECT_EQ(CodeOf([&] { dev.Disconnect(); }), -7001);
    EXPECT_EQ(Map(), before);
    EXPECT_FALSE(log.Has("Shutdown"));
}

TEST_F(Offline4, WakeOnTakesZeroAndOneOnly) {
    int v = -1;
    dev.GetWakeOnCommunication(&v);
    EXPECT_EQ(v, 0) << "absent key";
    for (int bad : {2, -1, 65536}) EXPECT_EQ(CodeOf([&] { dev.SetWakeOnCommunication(bad); }), -9953) << bad;
    EXPECT_EQ(dev.OfflineMap.count("DEV_23_WakeOnModeOnOff"), 0u);
    dev.SetWakeOnCommunication(1);
    dev.GetWakeOnCommunication(&v);
    EXPECT_EQ(v, 1);
    dev.SetWakeOnCommunication(0);
    EXPECT_EQ(dev.OfflineMap.at("DEV_23_WakeOnModeOnOff"), "0");
    dev.OfflineMap["DEV_23_WakeOnModeOnOff"] = "2";
    v = 5;
    EXPECT_EQ(CodeOf([&] { dev.GetWakeOnCommunication(&v); }), -9992);
    EXPECT_EQ(v, 5);
    dev.OfflineMap["DEV_23_WakeOnModeOnOff"] = "x";
    EXPECT_EQ(CodeOf([&] { dev.GetWakeOnCommunication(&v); }), -9992);
    EXPECT_EQ(CodeOf([&] { dev.GetWakeOnCommunication(nullptr); }), -9992);
    // An unreadable wake-on setting ends the disconnect before any shutdown.
    velto::test::LogCapture log(LOG_INFO);
    EXPECT_EQ(CodeOf([&] { dev.Disconnect(); }), -9992);
    EXPECT_FALSE(log.Has("Shutdown"));
}

TEST_F(Offline4, ShutdownSwitchAndOperationMode) {
    int v = -1;
    dev.GetShutdownEnable(&v);
    EXPECT_EQ(v, 1);
    for (int bad : {2, -1}) EXPECT_EQ(CodeOf([&] { dev.SetShutdownEnable(bad); }), -9953) << bad;
    dev.GetShutdownEnable(&v);
    EXPECT_EQ(v, 1);
    dev.SetShutdownEnable(0);
    dev.GetShutdownEnable(&v);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(CodeOf([&] { dev.GetShutdownEnable(nullptr); }), -9992);

    const std::pair<int, const char*> modes[] = {{1, "0"}, {0, "1"}, {2, "1"}, {-5, "1"}};
    for (const auto& [mode, code] : modes) {
        dev.SetOperationMode(mode);
        EXPECT_EQ(dev.OfflineMap.at("COM_5_OperationMode"), code) << mode;
    }
}

// A protocol-4 device whose screen direction lives in the test.
class ScreenDevice4 : public HalvoDevice4 {
public:
    using HalvoDevice4::HalvoDevice4;
    void SetScreenDirection(int inDirection) override {
        direction = inDirection;
        ++sets;
    }
    void GetScreenDirection(int* outDirection) override { *outDirection = direction; }
    int direction = 1;
    int sets = 0;
};

TEST(Halvo4OperationMode, TheScreenDirectionFollowsTheModeAfterTheCommand) {
    ScreenDevice4 dev(0, ConnectInfo{}, nullptr);
    dev.OfflineMode = true;
    dev.BuildOfflineMap();
    dev.SetOperationMode(0);
    EXPECT_EQ(dev.direction, 0) << "turned away from 1";
    dev.SetOperationMode(1);
    EXPECT_EQ(dev.direction, 1) << "restored";
    EXPECT_EQ(dev.sets, 2);

    // Direction 0 at the start: neither call changes it.
    dev.direction = 0;
    dev.SetOperationMode(2);
    dev.SetOperationMode(1);
    EXPECT_EQ(dev.direction, 0);
    EXPECT_EQ(dev.sets, 2);

    // A failed command skips the adjustment.
    dev.direction = 1;
    dev.OfflineErrorCode.Set(-7002);
    EXPECT_EQ(CodeOf([&] { dev.SetOperationMode(0); }), -7002);
    EXPECT_EQ(dev.direction, 1);
    EXPECT_EQ(dev.sets, 2);

    // Each device remembers its own change.
    ScreenDevice4 other(0, ConnectInfo{}, nullptr);
    other.OfflineMode = true;
    other.BuildOfflineMap();
    dev.SetOperationMode(0);
    other.SetOperationMode(1);
    EXPECT_EQ(other.sets, 0);
    EXPECT_EQ(dev.direction, 0);
}

// ------------------------------------------------------------------ online

class Halvo34Online : public velto::test::ScriptedHalvoTest<> {
protected:
    void Start(int host, std::uint16_t version) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(129, host));  // 127.0.129.<host>: this file's own net
        ScriptConnect(version);
        ConnectHalvo();
        ASSERT_NE(dynamic_cast<HalvoDevice3*>(dev_.get()), nullptr);
        fake_->OnCommand("DEVS", 25, Fields());
        fake_->OnCommand("DEVS", 23, Fields());
        fake_->OnCommand("COMS", 5, Fields());
        fake_->OnCommand("DEVG", 9, Fields().U16(0));  // the screen direction a mode change reads
    }
    void WakeOn(std::uint16_t value) { fake_->OnCommand("DEVG", 23, Fields().U16(value)); }
    std::pair<std::string, Bytes> Command(const std::string& name, const Fields& f) { return {name, f.bytes()}; }

    velto::test::LogCapture log_{LOG_DEBUG};
};

TEST_F(Halvo34Online, DisconnectShutsDownWithWakeOnAndTheSwitchOn) {
    Start(1, 4);
    WakeOn(1);
    const int traced = log_.Count("[COMS_1]");  // the connect's remote-mode command
    dev_->Disconnect();
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Bytes>>{
                          Command("COMS_1", Fields().U16(0)), Command("DEVG_23", Fields()), Command("DEVS_25", Fields())}));
    EXPECT_TRUE(log_.Has("disconnect."));
    EXPECT_TRUE(log_.Has("Shutdown"));
    EXPECT_EQ(log_.Count("[COMS_1]"), traced) << "no trace of the protocol-4 commands";
    EXPECT_FALSE(log_.Has("[DEVS_25]"));
}

TEST_F(Halvo34Online, NoShutdownWithWakeOnOffOrTheSwitchOff) {
    Start(2, 4);
    WakeOn(0);
    dev_->Disconnect();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"COMS_1", "DEVG_23"}));
    WakeOn(1);
    dev_->SetShutdownEnable(0);
    MarkSent();
    dev_->Disconnect();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"COMS_1", "DEVG_23"}));
    EXPECT_FALSE(log_.Has("Shutdown"));
    // An instrument code other than 0 and 1.
    WakeOn(2);
    int v = 9;
    EXPECT_EQ(CodeOf([&] { dev_->GetWakeOnCommunication(&v); }), -9952);
    EXPECT_EQ(v, 9);
}

// The remote-mode pause in real time: both of the link's attempts wait
// 2000 ms each (lower bound), far from the 2 x 10 s the link's own
// time-out would take (loose upper bound).
TEST_F(Halvo34Online, ATimeOutOfTheRemoteModeCommandComesAfterTwoSecondsAndEndsTheDisconnect) {
    Start(3, 4);
    WakeOn(1);
    fake_->Inject(FakeInstrument::Fault::NoReply, 3);
    MarkSent();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(CodeOf([&] { dev_->Disconnect(); }), VELTO_ERROR_TIMEOUT);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(2 * 2000 - 100));
    EXPECT_LT(elapsed, std::chrono::milliseconds(15000)) << "the link's own time-out is 10 s";
    fake_->ClearFaults();
    const auto sent = SentCodes();
    ASSERT_FALSE(sent.empty());
    for (const std::string& code : sent) EXPECT_EQ(code, "COMS_1") << "no wake-on read, no shutdown";
}

TEST_F(Halvo34Online, OperationModeOneTravelsAsZeroAndEveryOtherAsOne) {
    Start(4, 4);
    dev_->SetOperationMode(1);
    dev_->SetOperationMode(0);
    dev_->SetOperationMode(2);
    const auto sent = Sent();
    std::vector<std::pair<std::string, Bytes>> modes;
    for (const auto& s : sent)
        if (s.first == "COMS_5") modes.push_back(s);
    EXPECT_EQ(modes, (std::vector<std::pair<std::string, Bytes>>{Command("COMS_5", Fields().U16(0)),
                                                                   Command("COMS_5", Fields().U16(1)),
                                                                   Command("COMS_5", Fields().U16(1))}));
    dev_->SetWakeOnCommunication(1);
    EXPECT_EQ(Sent().back(), Command("DEVS_23", Fields().U16(1)));
}

TEST_F(Halvo34Online, FunctionCountsAreUntracedAndCountersKeepTheProtocol2Path) {
    Start(5, 3);
    fake_->OnCommand("MTRS", 7, Fields());
    fake_->OnCommand("MTRG", 7, Fields().U32(85).U32(2147483648u));
    fake_->OnCommand("MTRS", 3, Fields());
    fake_->OnCommand("MTRG", 4, Fields().U32(1).U32(2).U32(3).U32(4));
    fake_->OnCommand("MTRS", 4, Fields());
    dev_->SetMetrics(1110, 7);
    int v = 0;
    dev_->GetMetrics(1110, &v);
    EXPECT_EQ(v, static_cast<int>(2147483648u)) << "a count above 2^31-1 comes out as its 32 bits";
    dev_->SetMetrics(1, 7);
    dev_->SetMetrics(101, 5);
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Bytes>>{
                          Command("MTRS_7", Fields().U16(85).U32(7)), Command("MTRG_7", Fields().U16(85)),
                          Command("MTRS_3", Fields().U32(7)), Command("MTRG_4", Fields()),
                          Command("MTRS_4", Fields().U32(5).U32(2).U32(3).U32(4))}));
    EXPECT_FALSE(log_.Has("[MTRS_7]"));
    EXPECT_FALSE(log_.Has("[MTRG_7]"));
    EXPECT_TRUE(log_.Has("[MTRS_3] <PowerOnTimes=7"));
    EXPECT_TRUE(log_.Has("[MTRS_4]"));
}

TEST_F(Halvo34Online, Version4CountsFunction1559AsNumber88) {
    Start(6, 4);
    fake_->OnCommand("MTRS", 7, Fields());
    dev_->SetMetrics(1559, 4);
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Bytes>>{Command("MTRS_7", Fields().U16(88).U32(4))}));
}

}  // namespace halvo34_device
