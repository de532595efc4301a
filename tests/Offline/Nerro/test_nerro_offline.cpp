// The Nerro protocol-1 offline unit over a simulated map: the default map
// and the simulator state the builder leaves, the condition recorders and
// their interlocks (with and without the gloss capability), the white
// calibration data, the custom index, the latest measured data and the
// work rows with a behaviour of their own.  The handlers serve any command
// of the same field layout, shown with a command class of another family.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/Nerro/NerroOfflineDefaults.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMapChecks.h"
#include "Offline/OfflineSeams.h"
#include "Offline/TestMeasurement.h"
#include "Sensor/Layouts/ToleranceLayout.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;
using velto::test::Repeat;

// A command of another family with the white-calibration-data layout.
class OtherFamily_CDTS_1 : public InstrumentCommand {
public:
    OtherFamily_CDTS_1() : InstrumentCommand("CDTS", 1) {}
    P<uint16_t> MeasCondArea = Send<uint16_t>("MeasCondArea", Sim(0, 1));
    P<uint16_t> DataType = Send<uint16_t>("DataType", Sim(0, 1));
    A<double> WhiteCalData = SendArray<double>("WhiteCalData", 39, Sim(50, 150));
};

class NerroOffline : public ::testing::Test {
protected:
    bool Has(const std::string& key) const { return map.count(key) != 0; }

    OfflineMap map;
    TestMeasurement sim;
    HalvoOfflineContext context{map, sim};
};

TEST_F(NerroOffline, BuilderWritesTheVersionOneDefaultsAndSetsTheSimulator) {
    TestMeasurement initialized;
    OfflineMap initial;
    initialized.Initialize(initial, true, true, true, false);

    BuildOfflineMap_NerroDevice(sim, map);
    // The simulator's reset (user calibration off, the calibration status of
    // five areas, the zero-calibration date, the trigger mode) and the fixed
    // blocks, then per data type the three equations' factor lists and the
    // default tolerance of every item and field of both condition sets.
    const OfflineMap fixed = velto::test::WithBlocks(
        initial, {NerroIdentityDefaults("00", "1"), kNerroStorageDefaults, kNerroModeDefaults,
                  kOfflineConditionDefaults, kNerroCalibrationIdDefaults, NerroStoredDefaults()});
    for (const auto& [key, value] : fixed) EXPECT_TRUE(Has(key)) << key;
    EXPECT_EQ(velto::test::KeysBeyond(map, fixed),
              2 * (3 + 2 * kNerroToleranceItems.size() * std::size(kOfflineToleranceDefaults)));
    EXPECT_TRUE(sim.HasGloss);
    EXPECT_TRUE(sim.HasUserCalibration);
    EXPECT_TRUE(sim.HasSpecularComponent);
    EXPECT_FALSE(sim.HasMultiAngle);
    EXPECT_EQ(sim.Geometry, 0);  // not the 2 the reset leaves
    EXPECT_EQ(sim.MeasurementMode, 0);
    EXPECT_EQ(map.at("MCN_3_MeasCondGeometry"), "0");
    EXPECT_EQ(map.at("INI_4_VerMinor"), "00");
    EXPECT_FALSE(Has("MCN_19_MeasCondUV"));
}

TEST_F(NerroOffline, LaterVersionsReuseTheBlocksWithTheirVersionTexts) {
    constexpr DefaultEntry added[] = {{"OCN_6_DispCondEquation", "0"}};
    BuildNerroOfflineDefaults(sim, map, {"10", "2", added});
    OfflineMap one;
    TestMeasurement other;
    BuildOfflineMap_NerroDevice(other, one);
    EXPECT_EQ(map.size(), one.size() + std::size(added));
    EXPECT_EQ(map.at("INI_4_VerMinor"), "10");
    EXPECT_EQ(map.at("INI_9_IDMapVer"), "2");
    EXPECT_EQ(map.at("OCN_6_DispCondEquation"), "0");
    EXPECT_EQ(map.at("LMT_102_UpperValueE99o_21"), one.at("LMT_102_UpperValueE99o_21"));
}

// ------------------------------------------------------------- interlocks

struct InterlockCase {
    const char* name;
    bool gloss;
    std::vector<std::pair<std::string, std::string>> before;
    std::function<void(TestMeasurement&, OfflineMap&)> call;
    int code;
    std::vector<std::pair<std::string, std::string>> after;  // "" for an absent key
};

template <class Command, class Field>
std::function<void(TestMeasurement&, OfflineMap&)> Record(Field Command::*field, std::uint16_t value,
                                                          void (*handler)(TestMeasurement&, OfflineMap&, const Command&)) {
    return [=](TestMeasurement& sim, OfflineMap& map) {
        Command c;
        (c.*field)->value = value;
        handler(sim, map, c);
    };
}

void InstrumentMode(TestMeasurement& s, OfflineMap& m, const Nerro_1_DEVS_19& c) { Offline_DEVS_19_Nerro1(s, m, c); }
void MeasurementMode(TestMeasurement& s, OfflineMap& m, const Nerro_1_MCNS_4& c) { Offline_MCNS_4(s, m, c); }
void Smc(TestMeasurement& s, OfflineMap& m, const Nerro_1_MCNS_20& c) { Offline_MCNS_20_Nerro1(s, m, c); }

TEST_F(NerroOffline, ConditionRecordersKeepTheModesApart) {
    const auto instrument = [](std::uint16_t v) { return Record(&Nerro_1_DEVS_19::InstrumentMode, v, InstrumentMode); };
    const auto mode = [](std::uint16_t v) { return Record(&Nerro_1_MCNS_4::MeasCondMode, v, MeasurementMode); };
    const auto smc = [](std::uint16_t v) { return Record(&Nerro_1_MCNS_20::SMC, v, Smc); };
    const InterlockCase cases[] = {
        {"instrument mode 1 under mode 3", true, {{"MCN_4_MeasCondMode", "3"}}, instrument(1), -9964,
         {{"DEV_19_InstrumentMode", ""}}},
        {"instrument mode 1 under mode 1 without gloss", false, {{"MCN_4_MeasCondMode", "1"}}, instrument(1), -9964,
         {{"DEV_19_InstrumentMode", ""}}},
        {"instrument mode 1 under mode 3 without gloss", false, {{"MCN_4_MeasCondMode", "3"}}, instrument(1), 0,
         {{"DEV_19_InstrumentMode", "1"}}},
        {"instrument mode 1 switches SMC off", true, {{"MCN_4_MeasCondMode", "0"}, {"MCN_20_SMC", "1"}},
         instrument(1), 0, {{"DEV_19_InstrumentMode", "1"}, {"MCN_20_SMC", "0"}}},
        {"instrument mode 0 keeps SMC", true, {{"MCN_20_SMC", "1"}}, instrument(0), 0,
         {{"DEV_19_InstrumentMode", "0"}, {"MCN_20_SMC", "1"}}},
        {"mode 3 under instrument mode 1", true, {{"DEV_19_InstrumentMode", "1"}}, mode(3), -9964,
         {{"MCN_4_MeasCondMode", "0"}}},
        {"mode 3 under UV 3 keeps SMC", true, {{"MCN_19_MeasCondUV", "3"}, {"MCN_20_SMC", "1"}}, mode(3), -9964,
         {{"MCN_4_MeasCondMode", "0"}, {"MCN_20_SMC", "1"}}},
        {"mode 2 switches SMC off", true, {{"MCN_20_SMC", "1"}}, mode(2), 0,
         {{"MCN_4_MeasCondMode", "2"}, {"MCN_20_SMC", "0"}}},
        {"mode 1 keeps SMC", true, {{"MCN_20_SMC", "1"}}, mode(1), 0,
         {{"MCN_4_MeasCondMode", "1"}, {"MCN_20_SMC", "1"}}},
        {"SMC on in mode 2", true, {{"MCN_4_MeasCondMode", "2"}}, smc(1), -9964, {{"MCN_20_SMC", ""}}},
        {"SMC on in mode 3", true, {{"MCN_4_MeasCondMode", "3"}}, smc(1), -9964, {{"MCN_20_SMC", ""}}},
        {"SMC on in mode 1", true, {{"MCN_4_MeasCondMode", "1"}}, smc(1), 0, {{"MCN_20_SMC", "1"}}},
        {"SMC on in mode 1 without gloss", false, {{"MCN_4_MeasCondMode", "1"}}, smc(1), -9964, {{"MCN_20_SMC", ""}}},
        {"SMC on under instrument mode 1", true, {{"DEV_19_InstrumentMode", "1"}}, smc(1), -9964,
         {{"MCN_20_SMC", ""}}},
        {"SMC off in mode 2", true, {{"MCN_4_MeasCondMode", "2"}, {"DEV_19_InstrumentMode", "1"}}, smc(0), 0,
         {{"MCN_20_SMC", "0"}}},
        // an unreadable stored mode is not that mode: the call goes on
        {"unreadable mode", true, {{"MCN_4_MeasCondMode", "two"}}, smc(1), 0, {{"MCN_20_SMC", "1"}}},
        {"unreadable instrument mode", true, {{"DEV_19_InstrumentMode", "one"}}, smc(1), 0, {{"MCN_20_SMC", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OfflineMap m;
        TestMeasurement s;
        s.Initialize(m, c.gloss, true, true, false);
        m["MCN_4_MeasCondMode"] = "0";
        for (const auto& [key, value] : c.before) m[key] = value;
        EXPECT_EQ(CodeOf([&] { c.call(s, m); }), c.code);
        for (const auto& [key, value] : c.after) {
            if (value.empty()) {
                EXPECT_EQ(m.count(key), 0u) << key;
            } else {
                ASSERT_EQ(m.count(key), 1u) << key;
                EXPECT_EQ(m.at(key), value) << key;
            }
        }
    }
}

// --------------------------------------------------- white calibration data

TEST_F(NerroOffline, WhiteCalibrationDataOfAnAreaAndDataType) {
    sim.Initialize(map, true, true, true, false);
    map["MCN_2_MeasCondArea"] = "0";
    map["STS_7_MesCalStatus0_"] = "1";
    map["STS_7_MesCalStatus1_"] = "1";
    Nerro_1_CDTS_1 set;
    set.MeasCondArea->value = 1;
    set.DataType->value = 0;
    set.WhiteCalData->values.assign(39, 100.0);
    set.WhiteCalData->values[38] = 123.25;
    Offline_CDTS_1_Nerro1(map, set);
    EXPECT_EQ(map.at("CDT_1_WhiteCalData1-0"), Repeat("100.000000", 38) + "@123.250000");
    // The white calibration of the current area is to be redone.
    EXPECT_EQ(map.at("STS_7_MesCalStatus0_"), "0");
    EXPECT_EQ(map.at("STS_7_MesCalStatus1_"), "1");

    Nerro_1_CDTG_1 get;
    get.MeasCondArea->value = 1;
    Offline_CDTG_1_Nerro1(map, get);
    EXPECT_EQ(get.WhiteCalData->values, set.WhiteCalData->values);

    // Another family's command of the same layout lands in the same key.
    OtherFamily_CDTS_1 other;
    other.MeasCondArea->value = 0;
    other.DataType->value = 1;
    other.WhiteCalData->values.assign(39, 50.0);
    Offline_CDTS_1_Nerro1(map, other);
    EXPECT_EQ(map.at("CDT_1_WhiteCalData0-1"), Repeat("50.000000", 39));
}

TEST_F(NerroOffline, WhiteCalibrationDataAreCheckedWholeBeforeAnyIsStored) {
    const struct {
        std::string text;
        int code;
    } cases[] = {
        {Repeat("100", 38), -9992},
        {Repeat("100", 40), -9992},
        {Repeat("100", 38) + "@49.9", -9992},
        {Repeat("100", 38) + "@150.1", -9992},
        {Repeat("100", 38) + "@x", -9992},
        {Repeat("50", 19) + "@" + Repeat("150", 20), 0},
    };
    for (const auto& c : cases) {
        map["CDT_1_WhiteCalData0-0"] = c.text;
        Nerro_1_CDTG_1 get;
        get.WhiteCalData->values.assign(39, 77.0);
        EXPECT_EQ(CodeOf([&] { Offline_CDTG_1_Nerro1(map, get); }), c.code) << c.text;
        if (c.code != 0) {
            EXPECT_EQ(get.WhiteCalData->values, std::vector<double>(39, 77.0));
        } else {
            EXPECT_EQ(get.WhiteCalData->values[38], 150.0);
        }
    }
    Nerro_1_CDTG_1 absent;
    absent.DataType->value = 1;
    absent.WhiteCalData->values.assign(39, 77.0);
    Offline_CDTG_1_Nerro1(map, absent);
    EXPECT_EQ(absent.WhiteCalData->values, std::vector<double>(39, 77.0));
}

// ------------------------------------------------------------ custom index

TEST_F(NerroOffline, CustomIndexStopsAtTheFirstValueOutOfRange) {
    map["CDP_0_Custom1"] = "-32";
    map["CDP_0_Custom2"] = "29";
    map["CDP_0_Custom3"] = "30";
    map["CDP_0_Custom4"] = "5";
    Nerro_1_CDPG_0 c;
    EXPECT_EQ(CodeOf([&] { Offline_CDPG_0_Nerro1(map, c); }), -9992);
    EXPECT_EQ(c.Custom1->value, -32);
    EXPECT_EQ(c.Custom2->value, 29);
    EXPECT_EQ(c.Custom3->value, 0);
    EXPECT_EQ(c.Custom4->value, 0);

    map.erase("CDP_0_Custom3");
    c.Custom3->value = 7;
    Offline_CDPG_0_Nerro1(map, c);
    EXPECT_EQ(c.Custom3->value, 7);  // absent: untouched
    EXPECT_EQ(c.Custom4->value, 5);
}

// ------------------------------------------------------------ latest data

TEST_F(NerroOffline, LatestDataOfTheSimulatedMeasurement) {
    BuildOfflineMap_NerroDevice(sim, map);
    Nerro_1_MSCG_100 fresh;
    EXPECT_EQ(CodeOf([&] { Offline_MSCG_100_Nerro1(sim, map, fresh); }), VELTO_ERROR_NO_DATA);

    sim.SetMeasCondGeometry(map, 2);
    sim.PerformWhiteCalibration(map);
    sim.PerformGlossCalibration(map);
    sim.StartMeasurement(map);
    sim.MeasurementReady = true;
    Nerro_1_MSCG_100 plain;
    Offline_MSCG_100_Nerro1(sim, map, plain);
    EXPECT_GT(plain.Gloss->value, 0.0f);
    ASSERT_EQ(plain.Ref1->values.size(), 39u);
    EXPECT_GT(plain.Ref1->values[20], 1.0f);
    EXPECT_GT(plain.Ref2->values[20], 1.0f);

    // With variation each list gets one factor of its own, the same for all
    // its values.
    sim.RandomVariation = true;
    OfflineRandomEngine().Seed(41);
    Nerro_1_MSCG_100 varied;
    Offline_MSCG_100_Nerro1(sim, map, varied);
    const double f1 = varied.Ref1->values[20] / plain.Ref1->values[20];
    const double f2 = varied.Ref2->values[20] / plain.Ref2->values[20];
    for (std::size_t i = 0; i < 39; ++i) {
        if (plain.Ref1->values[i] > 1.0f) {
            EXPECT_NEAR(varied.Ref1->values[i] / plain.Ref1->values[i], f1, 1e-5) << i;
        }
        if (plain.Ref2->values[i] > 1.0f) {
            EXPECT_NEAR(varied.Ref2->values[i] / plain.Ref2->values[i], f2, 1e-5) << i;
        }
    }
    EXPECT_GE(f1, 0.95);
    EXPECT_LE(f1, 1.05 + 1e-6);
}

// ------------------------------------------------------- work of the senders

TEST_F(NerroOffline, WorkRowsWithABehaviourOfTheirOwn) {
    // Function enable: the byte in either spelling, then 0..1; a text beyond
    // -128..255 is refused, not cut to its low eight bits.
    const struct {
        const char* text;
        int code;
        int value;
    } enables[] = {{"1", 0, 1},         {"0", 0, 0},         {"256", -9992, 9}, {"257", -9992, 9},
                   {"-1", -9992, 9},    {"255", -9992, 9},   {"2", -9992, 9},   {"on", -9992, 9}};
    for (const auto& e : enables) {
        map["DEV_13_FuncEnable12"] = e.text;
        Nerro_1_DEVG_13 c;
        c.FuncID->value = 12;
        c.FuncEnable->value = 9;
        EXPECT_EQ(CodeOf([&] { HalvoOffline(context, c); }), e.code) << e.text;
        EXPECT_EQ(c.FuncEnable->value, e.value) << e.text;
    }
    Nerro_1_DEVG_13 absent;
    absent.FuncID->value = 13;
    HalvoOffline(context, absent);
    EXPECT_EQ(absent.FuncEnable->value, 0);

    // The gloss reference count is fixed.
    Nerro_1_gget_14 counts;
    HalvoOffline(context, counts);
    EXPECT_EQ(counts.countRef->value, 10000.0);
    EXPECT_EQ(counts.countSmp->value, 0.0);

    // Keyed rows: gloss calibration data by area, a function's count by
    // function number, a target's warning level by target.
    map["CDT_3_GlossCalData1"] = "200.5";
    Nerro_1_CDTG_3 gloss;
    gloss.MeasCondArea->value = 1;
    EXPECT_EQ(CodeOf([&] { HalvoOffline(context, gloss); }), -9992);
    map["CDT_3_GlossCalData1"] = "200";
    HalvoOffline(context, gloss);
    EXPECT_EQ(gloss.GlossCalData->value, 200.0);
    Nerro_1_MTRS_7 times;
    times.FuncNum->value = 1204;
    times.FuncTimes->value = 4000000000u;
    HalvoOffline(context, times);
    EXPECT_EQ(map.at("MTR_7_FuncTimes1204"), "4000000000");
    EXPECT_EQ(map.count("MTR_7_FuncNum1204"), 0u);

    // The user calibration id: every byte as one character, zeros included.
    Nerro_1_UDTS_2 id;
    id.UserCalId->bytes = {'A', 'B', 0, 0, 0, 0, 0, 0};
    HalvoOffline(context, id);
    EXPECT_EQ(map.at("UDT_2_UserCalId"), std::string("AB\0\0\0\0\0\0", 8));

    // SMC averaging times and threshold: the fields' ranges.
    map["MCN_22_MeasCondSMCAve"] = "2";
    Nerro_1_MCNG_22 ave;
    EXPECT_EQ(CodeOf([&] { HalvoOffline(context, ave); }), -9992);
    map["MCN_21_SMCThreshold"] = "9.99";
    Nerro_1_MCNG_21 threshold;
    HalvoOffline(context, threshold);
    EXPECT_EQ(threshold.SMCThreshold->value, 9.99f);
}

TEST_F(NerroOffline, CalibrationRowFollowsTheSimulatorsCapabilities) {
    sim.Initialize(map, false, false, true, false);
    map["MCN_2_MeasCondArea"] = "0";
    const std::string before = map.at("STS_9_MesCalStatus0_");
    Nerro_1_CALB_0 gloss;
    gloss.CalibrationType->value = 3;
    HalvoOffline(context, gloss);  // no gloss capability: nothing happens
    EXPECT_EQ(map.at("STS_9_MesCalStatus0_"), before);
    Nerro_1_CALB_0 white;
    white.CalibrationType->value = 1;
    HalvoOffline(context, white);
    EXPECT_EQ(map.at("STS_7_MesCalStatus0_"), "1");
    Nerro_1_CALB_0 unknown;
    unknown.CalibrationType->value = 7;
    const OfflineMap kept = map;
    HalvoOffline(context, unknown);
    EXPECT_EQ(map, kept);
}

}  // namespace
