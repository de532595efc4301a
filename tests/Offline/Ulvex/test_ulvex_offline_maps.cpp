// The Ulvex and Vardix default maps: the keys each writes beside the
// simulator's reset, the five keys that tell the two apart, the keys
// neither holds until something else writes them, and the simulator state
// both leave.
#include <gtest/gtest.h>

#include <iterator>
#include <span>
#include <string>
#include <tuple>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMapChecks.h"
#include "Offline/Ulvex/UlvexOfflineMaps.h"

namespace velto::test {
namespace {

struct Built {
    TestMeasurement sim;
    OfflineMap map;
};

Built Ulvex() {
    Built b;
    BuildOfflineMap_UlvexDevice(b.sim, b.map);
    return b;
}
Built Vardix() {
    Built b;
    BuildOfflineMap_VardixDevice(b.sim, b.map);
    return b;
}

// The keys the builder's rows name for `model` (keys only: the values are
// held below): the simulator's reset, the shared blocks and the model's
// own, the latest environment values of each trigger suffix and the zero
// calibration's metrics date.
OfflineMap KeysOfTheRows(const ulvex_offline::EnvironmentModel& model) {
    using namespace ulvex_offline;
    const auto traceability = OfflineTraceabilityDefaults("-1");
    OfflineMap keys = WithBlocks(
        ResetOnlyMap(false, true, true, false),
        {OfflineIdentityDefaults({}), kCounts, kGeometry, kMode, kOfflineConditionDefaults, kUvFilter, model.sampleTemperature,
         std::span<const DefaultEntry>(traceability).subspan(1), kOfflineStoredDefaults, kOfflineWhiteCalTraceDefaults,
         kOfflineGlossCalTraceDefaults, kCamera, model.pointer, kEnvironment});
    for (int t = 0; t < model.triggerSuffixes; ++t)
        for (const char* key : kLatestEnvironmentKeys) keys[key + RecordSuffix(t)];
    for (const DefaultEntry& field : kZeroCalMetricsDate) keys["MTR_12_" + std::string(field.key) + TwoNumberSuffix(0, 0)];
    return keys;
}

TEST(UlvexOfflineMap, WritesTheKeysOfItsRowsAndLeavesTheSimulatorSet) {
    for (const auto& [name, built, model] : {std::tuple{"Ulvex", Ulvex(), ulvex_offline::kUlvex},
                                             std::tuple{"Vardix", Vardix(), ulvex_offline::kVardix}}) {
        SCOPED_TRACE(name);
        ExpectSameKeys(built.map, KeysOfTheRows(model));
        EXPECT_FALSE(built.sim.HasGloss);
        EXPECT_TRUE(built.sim.HasUserCalibration);
        EXPECT_TRUE(built.sim.HasSpecularComponent);
        EXPECT_FALSE(built.sim.HasMultiAngle);
        EXPECT_EQ(built.sim.Geometry, 2);
        EXPECT_EQ(built.sim.MeasurementMode, 1);
        EXPECT_EQ(built.map.at("MCN_3_MeasCondGeometry"), "2");
        // Nothing writes these until a measurement or an operation does.
        EXPECT_EQ(CountPrefix(built.map, "MSC_12_ReferenceTemp"), 0u);
        EXPECT_EQ(CountPrefix(built.map, "MTR_4_"), 0u);
        EXPECT_EQ(CountPrefix(built.map, "MTR_5_"), 0u);
        EXPECT_EQ(CountPrefix(built.map, "TLM_1_"), 0u);
        EXPECT_EQ(CountPrefix(built.map, "TLM_3_"), 0u);
        EXPECT_EQ(built.map.count("CLS_12_EnableClearUsingCalibrationInterval"), 0u);
        // The only metrics keys: the date of record 0 of the zero calibration.
        EXPECT_EQ(CountPrefix(built.map, "MTR_12_"), 6u);
        for (const char* field : {"Month", "Date", "Hour", "Minute", "Second"})
            EXPECT_EQ(built.map.at(std::string("MTR_12_") + field + "00-"), "10") << field;
        EXPECT_EQ(built.map.at("MTR_12_Year00-"), "00");
    }
}

TEST(UlvexOfflineMap, HoldsTheDefaultsBothModelsRead) {
    const Built u = Ulvex();
    const struct {
        const char* key;
        const char* value;
    } rows[] = {
        {"INI_0_ProductName", "Ulvex"}, {"INI_2_ProductCode", "9C6A"}, {"INI_3_VariationCode", "100"},
        {"INI_4_VerMinor", "00"}, {"INI_9_IDMapVer", "1"}, {"GEO_1_DataCount", "39"},
        {"MCN_4_MeasCondMode", "1"}, {"MCN_19_MeasCondUV", "999"}, {"MCN_21_SMCThreshold", "0.01"},
        {"MCN_26_MeasCondSampleTemperature", "1"}, {"MSC_15_TraceabilityGcalTable", "-1"},
        {"MSC_15_TraceabilityDiagTable", "0"}, {"CDT_13_Montth", "10"},
        {"CDT_23_uuid", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@2"}, {"MTR_2_Year", "19"}, {"MTR_9_Hour", "13"},
        {"MTR_10_Month", "11"}, {"CLS_3_AnnualCalInterval", "1"}, {"CLS_5_CalInterval", "24"},
        {"CLS_12_CalibrationSkipAfterCalIntervalEnd", "1"}, {"CAI_4_CameraID", "CAMERA"},
        {"CAI_6_MaskMarkingPosX", "250@445@250@45"}, {"CAI_7_ImageCorrectionPosY", "100@100@380@380"},
        {"MSC_12_SampleTemp0", "-200.0"}, {"MSC_12_EnvHumidityForUser3", "-200.0"},
        {"STS_14_EnvTemperatureForUser0", "21.0"}, {"STS_14_EnvHumidityForUser0", "54.3"},
        {"STS_15_EnvHumidityForUser0", "-200.0"}, {"STS_16_EnvTemperatureForUser", "-200.0"},
        {"TLM_0_UpperLimitEnvTemperature", "33.0"}, {"TLM_0_LowerLimitEnvTemperature", "13.0"},
        {"TLM_2_UpperLimitEnvHumidity", "80"}, {"TLM_2_LowerLimitEnvHumidity", "0"},
    };
    for (const auto& r : rows) {
        const auto it = u.map.find(r.key);
        ASSERT_NE(it, u.map.end()) << r.key;
        EXPECT_EQ(it->second, r.value) << r.key;
    }
    EXPECT_EQ(CountPrefix(u.map, "MSC_12_"), ulvex_offline::kUlvex.triggerSuffixes * std::size(ulvex_offline::kLatestEnvironmentKeys));
}

TEST(UlvexOfflineMap, TheVardixMapDiffersInFiveWays) {
    const Built u = Ulvex();
    const Built v = Vardix();
    EXPECT_EQ(v.map.at("INI_0_ProductName"), "Vardix");
    EXPECT_EQ(v.map.at("INI_3_VariationCode"), "200");
    EXPECT_EQ(v.map.at("DEV_22_PointerMarkPosition"), "240@240");
    EXPECT_EQ(v.map.count("MCN_26_MeasCondSampleTemperature"), 0u);
    EXPECT_EQ(u.map.count("DEV_22_PointerMarkPosition"), 0u);
    EXPECT_EQ(CountPrefix(v.map, "MSC_12_"), ulvex_offline::kVardix.triggerSuffixes * std::size(ulvex_offline::kLatestEnvironmentKeys));
    for (const char* key : {"MSC_12_SampleTemp2", "MSC_12_EnvTemperatureForUser3"}) EXPECT_EQ(v.map.count(key), 0u);
    // Every other key is the same, with the same value.
    std::size_t different = 0;
    for (const auto& [key, value] : u.map) {
        const auto it = v.map.find(key);
        different += it == v.map.end() || it->second != value;
    }
    for (const auto& entry : v.map) different += u.map.count(entry.first) == 0;
    // The name and variation code, the one key of each model's own block,
    // and the latest environment values of the Ulvex's further suffixes.
    using namespace ulvex_offline;
    EXPECT_EQ(different, 2 + std::size(kSampleTemperature) + std::size(kPointer) +
                             (kUlvex.triggerSuffixes - kVardix.triggerSuffixes) * std::size(kLatestEnvironmentKeys));
}

}  // namespace
}  // namespace velto::test
