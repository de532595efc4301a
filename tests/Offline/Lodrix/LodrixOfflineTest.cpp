// The Lodrix offline unit over a simulated map: the five default builders
// (key counts beyond the simulator's reset, the version deltas, the
// simulator state they leave), the measurement-mode recorder and its
// interlocks, and the protocol-2 latest-data responder by UV condition.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/Lodrix/LodrixOfflineHandlers.h"
#include "Offline/TestMeasurement.h"

namespace {

int CodeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VeltoException& e) {
        return e.GetCode();
    }
    return 0;
}

using Builder = void (*)(TestMeasurement&, OfflineMap&);

struct BuilderCase {
    Builder build;
    int version;
    std::size_t ownKeys;
    const char* verMinor;
};

class LodrixBuilders : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(LodrixBuilders, KeysAndVersionDeltas) {
    const BuilderCase& c = GetParam();
    // The simulator's reset alone, with the flags the builders use.
    TestMeasurement resetOnly;
    OfflineMap reset;
    resetOnly.Initialize(reset, false, true, true, false);
    // The reset looks the model up by the product name, which a map without
    // one then holds empty: the builder writes it.
    ASSERT_EQ(reset.at("INI_0_ProductName"), "");
    reset.erase("INI_0_ProductName");

    TestMeasurement sim;
    OfflineMap map;
    c.build(sim, map);
    std::size_t own = 0;
    for (const auto& entry : map)
        if (reset.count(entry.first) == 0) ++own;
    EXPECT_EQ(own, c.ownKeys);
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
                         ::testing::Values(BuilderCase{BuildOfflineMap_LodrixDevice, 1, 576, "00"},
                                           BuilderCase{BuildOfflineMap_LodrixDevice2, 2, 608, "10"},
                                           BuilderCase{BuildOfflineMap_LodrixDevice3, 3, 630, "20"},
                                           BuilderCase{BuildOfflineMap_LodrixDevice4, 4, 630, "30"},
                                           BuilderCase{BuildOfflineMap_LodrixDevice5, 5, 630, "40"}));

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

}  // namespace
