// HalvoDevice2: which operations the class replaces (checked slot by slot
// against the table of the protocol-2 operations), its version-2 default
// map, and the equation, power-saving and metrics operations against a
// scripted instrument of ID-map version 2 over loopback TCP.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Halvo/HalvoDevice2.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "Offline/Halvo/HalvoOfflineDefaults.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/TestMeasurement.h"
#include "Sensor/Layouts/ToleranceLayout.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace halvo2_device {

using velto::test::CodeOf;
using velto::test::DeclaredBy;
using velto::test::FakeInstrument;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;

// ---------------------------------------------------------------- the slots

// The 35 operations of protocol version 2, in the order of the device's
// operations: whether HalvoDevice2 replaces it already (the rest follow with
// the units that build them), whether HalvoDevice3 and HalvoDevice4 keep
// HalvoDevice2's version, and which of the lines derived through NerroDevice
// keep it: N the Nerro, Lodrix and Jekra classes of protocol 1 and 2, M the
// later Nerro, Lodrix, Jekra classes and the Dorvo, Brask and Tavik classes,
// R the Rilko, Quibra, Pavor, Ulvex and Vardix classes.
struct SlotRow {
    const char* name;
    bool replacedNow;
    bool declared;
    bool keptBy34;
    const char* keptBy;
};
#define HALVO2_SLOT(NAME, NOW, KEPT34, KEPT) SlotRow{#NAME, NOW, DeclaredBy<HalvoDevice2>(&HalvoDevice2::NAME), KEPT34, KEPT},
const SlotRow kSlots[] = {
    HALVO2_SLOT(SetEquation,            true,  true,  "N")
    HALVO2_SLOT(GetEquation,            true,  true,  "N")
    HALVO2_SLOT(GetTargetListInFilter,  true,  true,  "")
    HALVO2_SLOT(LoadTargetInfo,         true,  false, "")
    HALVO2_SLOT(SaveTargetInfo,         true,  false, "")
    HALVO2_SLOT(SetTargetDataColor,     true,  true,  "")
    HALVO2_SLOT(SetToleranceForTarget,  true,  true,  "")
    HALVO2_SLOT(GetToleranceForTarget,  true,  true,  "")
    HALVO2_SLOT(SetParametricForTarget, true,  true,  "")
    HALVO2_SLOT(GetParametricForTarget, true,  true,  "")
    HALVO2_SLOT(SetMultipleGroupName,   true,  true,  "NM")
    HALVO2_SLOT(GetMultipleGroupName,   true,  true,  "NM")
    HALVO2_SLOT(LoadDefaultInfo,        true,  false, "")
    HALVO2_SLOT(SaveDefaultInfo,        true,  false, "")
    HALVO2_SLOT(SetTolerance,           true,  true,  "")
    HALVO2_SLOT(GetTolerance,           true,  true,  "")
    HALVO2_SLOT(SetParametric,          true,  true,  "")
    HALVO2_SLOT(GetParametric,          true,  true,  "")
    HALVO2_SLOT(SetPowerSaving,         true,  true,  "NM")
    HALVO2_SLOT(GetPowerSaving,         true,  true,  "NM")
    HALVO2_SLOT(SetDiagnosisDate,       true,  true,  "NMR")
    HALVO2_SLOT(GetDiagnosisDate,       true,  true,  "NMR")
    HALVO2_SLOT(SetDiagnosisInfo,       true,  true,  "NMR")
    HALVO2_SLOT(GetDiagnosisInfo,       true,  true,  "NMR")
    HALVO2_SLOT(SetMetrics,             true,  false, "")
    HALVO2_SLOT(GetMetrics,             true,  false, "")
    HALVO2_SLOT(ClearErrorLog,          true,  true,  "NMR")
    HALVO2_SLOT(GetErrorLog,            true,  true,  "NMR")
    HALVO2_SLOT(LoadTargetPropData,     true,  true,  "")
    HALVO2_SLOT(CheckTargetDuplication, true,  false, "")
    HALVO2_SLOT(BuildOfflineMap,        true,  false, "")
    HALVO2_SLOT(SaveCustomIndex,        true,  true,  "")
    HALVO2_SLOT(LoadCustomIndex,        true,  true,  "")
    HALVO2_SLOT(SaveTargetColorData,    true,  false, "")
    HALVO2_SLOT(CheckTargetColorType,   true,  true,  "NMR")
};
#undef HALVO2_SLOT

TEST(Halvo2Slots, TheClassReplacesExactlyTheOperationsBuiltSoFar) {
    for (const SlotRow& row : kSlots) EXPECT_EQ(row.declared, row.replacedNow) << row.name;
}

TEST(Halvo2Slots, TheTableHoldsWhatEachDerivedLineKeeps) {
    int all = 0, kept34 = 0, n = 0, m = 0, r = 0;
    for (const SlotRow& row : kSlots) {
        ++all;
        kept34 += row.keptBy34;
        n += std::strchr(row.keptBy, 'N') != nullptr;
        m += std::strchr(row.keptBy, 'M') != nullptr;
        r += std::strchr(row.keptBy, 'R') != nullptr;
    }
    EXPECT_EQ(all, 35);
    EXPECT_EQ(kept34, 26);
    EXPECT_EQ(n, 13);
    EXPECT_EQ(m, 11);
    EXPECT_EQ(r, 7);
}

// ------------------------------------------------------------- offline map

TEST(Halvo2OfflineMap, TheBuilderWritesTheSharedBlocksAndTheVersionTwoTables) {
    HalvoDevice2 dev(0, ConnectInfo{}, nullptr);
    dev.OfflineMode = true;
    dev.BuildOfflineMap();
    // The simulator's reset and the blocks every Halvo version shares, then
    // the three default factor lists and the default tolerance of every
    // item and field of both condition sets: a key added to a shared block
    // changes no count here.
    OfflineMap shared;
    TestMeasurement sim;
    sim.Initialize(shared, true, true, false, false);
    const auto identity = HalvoIdentityDefaults("10", "2");
    WriteOfflineDefaults(shared, identity);
    WriteOfflineDefaults(shared, kHalvoStorageDefaults);
    WriteOfflineDefaults(shared, kOfflineConditionDefaults);
    WriteOfflineDefaults(shared, kOfflineStoredDefaults);
    for (const auto& [key, value] : shared) EXPECT_EQ(dev.OfflineMap.count(key), 1u) << key;
    EXPECT_EQ(dev.OfflineMap.size(),
              shared.size() + 3 + 2 * kHalvo2ToleranceItems.size() * std::size(kHalvoToleranceDefaults));
    EXPECT_EQ(dev.Simulator.MeasurementMode, 0);
    EXPECT_EQ(dev.OfflineMap.at("INI_9_IDMapVer"), "2");
    EXPECT_EQ(dev.OfflineMap.at("MCN_4_MeasCondMode"), "0");
    EXPECT_EQ(dev.OfflineMap.at("STS_6_MesCalStatus4_"), "1");
    EXPECT_EQ(dev.OfflineMap.at("MTR_10_Uuid"), "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0");
    EXPECT_EQ(dev.OfflineMap.at("INI_4_VerMinor"), "10");
}

// ------------------------------------------------------------------ online

class Halvo2Online : public velto::test::ScriptedHalvoTest<> {
protected:
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(64, id));  // 127.0.64.<id>: this file's own net
        ScriptConnect(2);
        ConnectHalvo();
        ASSERT_NE(dynamic_cast<HalvoDevice2*>(dev_.get()), nullptr) << "version 2 is a HalvoDevice2";
    }
    static Fields Counters(std::initializer_list<std::uint32_t> values) {
        Fields f;
        for (std::uint32_t v : values) f.U32(v);
        return f;
    }
    std::pair<std::string, Bytes> Command(const std::string& name, const Fields& f) { return {name, f.bytes()}; }

    velto::test::LogCapture log_{LOG_INFO};
};

TEST_F(Halvo2Online, AGroupCounterIsWrittenWithTheOthersAsRead) {
    Start(1);
    fake_->OnCommand("MTRG", 4, Counters({10, 20, 30, 40}));
    fake_->OnCommand("MTRS", 4, Fields());
    fake_->OnCommand("MTRG", 6, Counters({7, 9}));
    fake_->OnCommand("MTRS", 6, Fields());
    Fields keys;
    for (std::uint32_t i = 0; i < 15; ++i) keys.U32(100 + i);
    fake_->OnCommand("MTRG", 8, keys);
    fake_->OnCommand("MTRS", 8, Fields());

    struct Case {
        int id;
        std::string write;
        Fields payload;
    } const cases[] = {
        {105, "MTRS_4", Counters({10, 5, 30, 40})},
        {101, "MTRS_4", Counters({5, 20, 30, 40})},
        {103, "MTRS_4", Counters({10, 20, 5, 40})},
        {301, "MTRS_6", Counters({5, 9})},
        {305, "MTRS_6", Counters({7, 5})},
        {410, "MTRS_8", Counters({100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 5})},
        {405, "MTRS_8", Counters({100, 101, 102, 103, 104, 105, 106, 107, 5, 109, 110, 111, 112, 113, 114})},
    };
    for (const Case& c : cases) {
        MarkSent();
        dev_->SetMetrics(c.id, 5);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 2u) << c.id;
        EXPECT_EQ(sent[0].first, "MTRG_" + c.write.substr(5)) << c.id;
        EXPECT_EQ(sent[1], Command(c.write, c.payload)) << c.id;
    }
}

TEST_F(Halvo2Online, FunctionCountersTravelByTheirFunctionNumber) {
    Start(2);
    fake_->OnCommand("MTRS", 7, Fields());
    fake_->OnCommand("MTRS", 3, Fields());
    fake_->OnCommand("MTRG", 7, Fields().U32(1000).U32(77));
    dev_->SetMetrics(1555, 3);
    dev_->SetMetrics(1, 8);
    int v = 0;
    dev_->GetMetrics(1000, &v);
    EXPECT_EQ(v, 77);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], Command("MTRS_7", Fields().U16(71).U32(3)));
    EXPECT_EQ(sent[1], Command("MTRS_3", Fields().U32(8))) << "the power-on counter is written without a read";
    EXPECT_EQ(sent[2], Command("MTRG_7", Fields().U16(0)));
    EXPECT_TRUE(log_.Has("[MTRS_7] <FuncNum=71"));
}

TEST_F(Halvo2Online, RefusedMetricsSendNothingAndAnOversizedCounterIsNotWritten) {
    Start(3);
    fake_->OnCommand("MTRG", 4, Counters({10, 20, 2147483648u, 40}));
    fake_->OnCommand("MTRS", 4, Fields());
    int v = 0;
    const std::pair<std::function<void()>, int> refused[] = {
        {[&] { dev_->SetMetrics(101, -1); }, -9992},
        {[&] { dev_->SetMetrics(1, -1); }, -9992},
        {[&] { dev_->SetMetrics(102, 1); }, -9953},
        {[&] { dev_->SetMetrics(1557, -1); }, -9953},
        {[&] { dev_->GetMetrics(302, &v); }, -9953},
        {[&] { dev_->GetMetrics(101, nullptr); }, -9992},
    };
    for (const auto& [call, code] : refused) EXPECT_EQ(CodeOf(call), code);
    EXPECT_TRUE(Sent().empty()) << SentCodes().size() << " commands sent";

    // The group is read; its third counter cannot be carried over.
    EXPECT_EQ(CodeOf([&] { dev_->SetMetrics(101, 5); }), -9992);
    EXPECT_EQ(SentCodes(), std::vector<std::string>{"MTRG_4"});
    // Read on its own, it comes out as the instrument holds it.
    dev_->GetMetrics(103, &v);
    EXPECT_EQ(v, static_cast<int>(2147483648u));
}

TEST_F(Halvo2Online, EquationSevenIsSentAsCodeFive) {
    Start(4);
    fake_->OnCommand("OCNS", 6, Fields());
    int reply = 5;
    fake_->OnCommand("OCNG", 6, [&reply](const FakeInstrument::Request&) {
        return FakeInstrument::Reply(Fields().U16(static_cast<std::uint16_t>(reply)));
    });
    dev_->SetEquation(7);
    int v = -1;
    dev_->GetEquation(&v);
    EXPECT_EQ(v, 7);
    reply = 6;
    EXPECT_EQ(CodeOf([&] { dev_->GetEquation(&v); }), -9952);
    for (int bad : {5, 6, 8}) EXPECT_EQ(CodeOf([&] { dev_->SetEquation(bad); }), -9953) << bad;
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], Command("OCNS_6", Fields().U16(5)));
    EXPECT_EQ(sent[1], Command("OCNG_6", Fields()));
    EXPECT_TRUE(log_.Has("[OCNS_6] <DispCondEquation=5"));
    EXPECT_TRUE(log_.Has("[OCNG_6] >DispCondEquation=6"));
}

TEST_F(Halvo2Online, PowerSavingIsSentAsItStands) {
    Start(5);
    fake_->OnCommand("BATS", 1, Fields());
    fake_->OnCommand("BATG", 1, Fields().U16(75));
    dev_->SetPowerSaving(30);
    int v = -1;
    dev_->GetPowerSaving(&v);
    EXPECT_EQ(v, 75) << "the instrument's value, whatever it is";
    for (int bad : {61, -1, 65536 + 30}) EXPECT_EQ(CodeOf([&] { dev_->SetPowerSaving(bad); }), -9992) << bad;
    EXPECT_EQ(CodeOf([&] { dev_->GetPowerSaving(nullptr); }), -9992);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], Command("BATS_1", Fields().U16(30)));
    EXPECT_EQ(sent[1], Command("BATG_1", Fields()));
    EXPECT_TRUE(log_.Has("[BATS_1] <AutoPowerOff=30"));
    EXPECT_TRUE(log_.Has("[BATG_1] >AutoPowerOff=75"));
}

}  // namespace halvo2_device
