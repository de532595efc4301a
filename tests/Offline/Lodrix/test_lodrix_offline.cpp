// The Lodrix offline unit over a simulated map: the five default builders
// (the keys of their blocks beside the simulator's reset, the version
// deltas, the simulator state they leave), the measurement-mode recorder
// and its interlocks, and the protocol-2 latest-data responder by UV
// condition.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/Lodrix/Lodrix3OfflineWork.h"
#include "Offline/Lodrix/LodrixOfflineHandlers.h"
#include "Offline/Nerro/NerroOfflineDefaults.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMapChecks.h"
#include "Sensor/Layouts/ToleranceLayout.h"
#include "Sensor/Lodrix/Lodrix3Commands.h"
#include "Offline/TestMeasurement.h"
#include "support/ExceptionCode.h"
#include "support/ParamNames.h"

namespace {

using velto::test::CodeOf;
using velto::test::KeysBeyond;
using velto::test::ResetOnlyMap;

using Builder = void (*)(TestMeasurement&, OfflineMap&);

struct BuilderCase {
    Builder build;
    int version;
    const char* verMinor;
};

std::string NameOf(const BuilderCase& c) { return std::to_string(c.version); }

class LodrixBuilders : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(LodrixBuilders, KeysAndVersionDeltas) {
    const BuilderCase& c = GetParam();
    // The simulator's reset alone, with the flags the builders use.
    const OfflineMap reset = ResetOnlyMap(false, true, true, false);
    TestMeasurement sim;
    OfflineMap map;
    c.build(sim, map);
    // The reset and the blocks: identity, storage, mode, conditions (from
    // version 3 with the UV filter and the auto-target threshold), plates
    // and stored values, from version 3 the traceability and one
    // white-calibration record.
    OfflineMap fixed = velto::test::WithBlocks(
        reset, {OfflineIdentityDefaults({}), kNerroStorageDefaults, kNerroModeDefaults, kOfflineConditionDefaults,
                kNerroCalibrationIdDefaults, NerroStoredDefaults()});
    if (c.version >= 3) {
        fixed = velto::test::WithBlocks(fixed, {kOfflineAutoTargetDefaults, OfflineTraceabilityDefaults("-1")});
        WriteOfflineTraceRecords(fixed, kOfflineWhiteCalTraceDefaults);
        fixed["MCN_19_MeasCondUV"];
    }
    for (const auto& entry : fixed) EXPECT_EQ(map.count(entry.first), 1u) << entry.first;
    // Beyond them, per data type, the three equations' factor lists and the
    // default tolerance of every item of both condition sets; from version
    // 2 on also of the whiteness and tint items of each set.
    const std::size_t items = 2 * kToleranceItemsWithoutGU.size() + (c.version >= 2 ? 2 * 2 : 0);
    EXPECT_EQ(KeysBeyond(map, fixed), 2 * (3 + items * std::size(kOfflineToleranceDefaults)));
    EXPECT_EQ(map.at("INI_4_VerMinor"), c.verMinor);
    EXPECT_EQ(map.at("INI_9_IDMapVer"), std::to_string(c.version));
    EXPECT_EQ(map.at("LMT_101_ParametricCMC0"), "1@1");
    EXPECT_EQ(map.at("LMT_101_ParametricDE001"), "1@1@1");
    EXPECT_EQ(map.at("LMT_102_UpperValueGreyScale_21"), "1");
    EXPECT_EQ(map.count("LMT_102_UpperValueWIG_20"), c.version >= 2 ? 1u : 0u);
    EXPECT_EQ(map.count("MCN_19_MeasCondUV"), c.version >= 3 ? 1u : 0u);
    EXPECT_EQ(map.count("OCN_15_AutoTargetThreshold"), c.version >= 3 ? 1u : 0u);
    for (const auto& entry : map) EXPECT_NE(entry.first.rfind("LMT_112", 0), 0u) << entry.first;
    if (c.version >= 3) {
        EXPECT_EQ(map.at("CDT_13_Year0"), "00");
        EXPECT_EQ(map.at("CDT_13_Montth1"), "10");
        EXPECT_EQ(map.at("MSC_15_TraceabilityGcalTable"), "-1");
        EXPECT_EQ(map.at("CDT_13_uuid1"), "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@1");
    }
    EXPECT_FALSE(sim.HasGloss);
    EXPECT_TRUE(sim.HasUserCalibration);
    EXPECT_EQ(sim.MeasurementMode, 1);
    EXPECT_EQ(map.at("MCN_3_MeasCondGeometry"), "0");
}

INSTANTIATE_TEST_SUITE_P(Versions, LodrixBuilders,
                         ::testing::Values(BuilderCase{BuildOfflineMap_LodrixDevice, 1, "00"},
                                           BuilderCase{BuildOfflineMap_LodrixDevice2, 2, "10"},
                                           BuilderCase{BuildOfflineMap_LodrixDevice3, 3, "20"},
                                           BuilderCase{BuildOfflineMap_LodrixDevice4, 4, "30"},
                                           BuilderCase{BuildOfflineMap_LodrixDevice5, 5, "40"}),
                         velto::test::CaseName{"Version"});

class LodrixHandlers : public ::testing::Test {
protected:
    void SetUp() override { BuildOfflineMap_LodrixDevice2(sim, map); }
    TestMeasurement sim;
    OfflineMap map;
};

TEST_F(LodrixHandlers, MeasurementModeInterlocks) {
    Lodrix_1_MCNS_4 mode;
    mode.SetParam0_0To1(1);
    map["DEV_19_InstrumentMode"] = "1";
    EXPECT_EQ(CodeOf([&] { Offline_MCNS_4_Lodrix1(sim, map, mode); }), VELTO_ERROR_CONDITION_CONFLICT);
    EXPECT_EQ(map.at("MCN_4_MeasCondMode"), "0");
    map.erase("DEV_19_InstrumentMode");
    map["MCN_19_MeasCondUV"] = "3";
    EXPECT_EQ(CodeOf([&] { Offline_MCNS_4_Lodrix1(sim, map, mode); }), VELTO_ERROR_CONDITION_CONFLICT);
    EXPECT_EQ(sim.MeasurementMode, 1);

    // Mode 0 passes the interlocks and leaves SMC as it is.
    map["MCN_20_SMC"] = "1";
    mode.SetParam0_0To1(0);
    Offline_MCNS_4_Lodrix1(sim, map, mode);
    EXPECT_EQ(map.at("MCN_20_SMC"), "1");
    EXPECT_EQ(sim.MeasurementMode, 1);

    map["MCN_19_MeasCondUV"] = "0";
    mode.SetParam0_0To1(1);
    Offline_MCNS_4_Lodrix1(sim, map, mode);
    EXPECT_EQ(map.at("MCN_4_MeasCondMode"), "1");
    EXPECT_EQ(map.at("MCN_20_SMC"), "0");
    EXPECT_EQ(sim.MeasurementMode, 3);
}

TEST_F(LodrixHandlers, LatestDataBeforeAnyMeasurement) {
    // The simulator's refusal passes through unchanged, the reply untouched.
    for (std::uint16_t uv : {0, 1, 2}) {
        Lodrix_2_MSCG_100 latest;
        latest.MeasCondUV->value = uv;
        EXPECT_EQ(CodeOf([&] { Offline_MSCG_100_Lodrix2(sim, map, latest); }), VELTO_ERROR_NO_DATA) << uv;
        EXPECT_EQ(latest.Ref1->values, std::vector<float>(39, 0.0f));
    }
    Lodrix_1_MSCG_100 latest1;
    EXPECT_EQ(CodeOf([&] { Offline_MSCG_100_Lodrix1(sim, map, latest1); }), VELTO_ERROR_NO_DATA);
}

// ------------------------------------------- the protocol-3 handlers
// Over the Lodrix protocol-3 classes (UV conditions 0..3; the traceability
// fields with their accepted values).
using Layout3_MCNS_19 = Lodrix_3_MCNS_19;
using Layout3_MSCG_100 = Lodrix_3_MSCG_100;
using Layout3_MSCG_15 = Lodrix_3_MSCG_15;

class Lodrix3Handlers : public ::testing::Test {
protected:
    void SetUp() override { BuildOfflineMap_LodrixDevice3(sim, map); }
    TestMeasurement sim;
    OfflineMap map;
    HalvoOfflineContext work{map, sim};
};

// The traceability read is the work list's plain row: the class's ranges.
TEST_F(Lodrix3Handlers, TraceabilityReadStrictly) {
    Layout3_MSCG_15 defaults;
    HalvoOffline(work, defaults);
    EXPECT_EQ(defaults.TraceabilityGcalTable->value, -1);
    for (const char* text : {"0", "254", "256", "x"}) {
        map["MSC_15_TraceabilityGcalTable"] = text;
        Layout3_MSCG_15 c;
        EXPECT_EQ(CodeOf([&] { HalvoOffline(work, c); }), VELTO_ERROR_INVALID_ARGUMENT) << text;
    }
    // "255" is the byte 0xFF, as "-1".
    map["MSC_15_TraceabilityGcalTable"] = "255";
    Layout3_MSCG_15 both;
    HalvoOffline(work, both);
    EXPECT_EQ(both.TraceabilityGcalTable->value, -1);
    map["MSC_15_TraceabilityGcalTable"] = "-1";
    map["MSC_15_TraceabilityCal"] = "1";
    map["MSC_15_TraceabilityUvcalTable"] = "15";
    map["MSC_15_TraceabilityDiagTable"] = "1";
    Layout3_MSCG_15 c;
    EXPECT_EQ(CodeOf([&] { HalvoOffline(work, c); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(c.TraceabilityCal->value, 1);  // the four fields before it are filled
    EXPECT_EQ(c.TraceabilityUvcalTable->value, 15);
}

TEST_F(Lodrix3Handlers, UvSettingInterlocksReadWithoutInserting) {
    Layout3_MCNS_19 uv;
    uv.SetParam0_0To3(3);
    map["MCN_3_MeasCondGeometry"] = "2";
    EXPECT_EQ(CodeOf([&] { Offline_MCNS_19_Lodrix3(map, uv); }), VELTO_ERROR_CONDITION_CONFLICT);
    EXPECT_EQ(map.at("MCN_19_MeasCondUV"), "0");
    map["MCN_3_MeasCondGeometry"] = "02";
    map["MCN_4_MeasCondMode"] = "1";
    EXPECT_EQ(CodeOf([&] { Offline_MCNS_19_Lodrix3(map, uv); }), VELTO_ERROR_CONDITION_CONFLICT);
    map.erase("MCN_3_MeasCondGeometry");
    map.erase("MCN_4_MeasCondMode");
    Offline_MCNS_19_Lodrix3(map, uv);
    EXPECT_EQ(map.at("MCN_19_MeasCondUV"), "3");
    EXPECT_EQ(map.count("MCN_3_MeasCondGeometry"), 0u);
    EXPECT_EQ(map.count("MCN_4_MeasCondMode"), 0u);
    // UV 2 under geometry "2" is no conflict.
    map["MCN_3_MeasCondGeometry"] = "2";
    uv.SetParam0_0To3(2);
    Offline_MCNS_19_Lodrix3(map, uv);
    EXPECT_EQ(map.at("MCN_19_MeasCondUV"), "2");
}

TEST_F(Lodrix3Handlers, LatestDataOfUvThreeByGeometry) {
    sim.PerformWhiteCalibration(map);
    sim.StartMeasurement(map);
    sim.MeasurementReady = true;
    const auto spectrum = [&](int type) {
        std::vector<float> v(39);
        nerro_offline::ReadSpectrum(sim, type, v);
        return v;
    };
    const struct {
        const char* geometry;  // nullptr: no key
        int ref1, ref2;
    } cases[] = {{"1", 11, 13}, {"01", 10, 12}, {"0", 10, 12}, {nullptr, 10, 12}};
    for (const auto& c : cases) {
        if (c.geometry) map["MCN_3_MeasCondGeometry"] = c.geometry;
        else map.erase("MCN_3_MeasCondGeometry");
        Layout3_MSCG_100 latest;
        latest.MeasCondUV->value = 3;
        Offline_MSCG_100_Lodrix3(sim, map, latest);
        EXPECT_EQ(latest.Ref1->values, spectrum(c.ref1)) << (c.geometry ? c.geometry : "absent");
        EXPECT_EQ(latest.Ref2->values, spectrum(c.ref2)) << (c.geometry ? c.geometry : "absent");
        EXPECT_EQ(map.count("MCN_3_MeasCondGeometry"), c.geometry ? 1u : 0u);
    }
    // Condition 2 as in protocol 2.
    Layout3_MSCG_100 latest;
    latest.MeasCondUV->value = 2;
    Offline_MSCG_100_Lodrix3(sim, map, latest);
    EXPECT_EQ(latest.Ref1->values, spectrum(14));
}

}  // namespace
