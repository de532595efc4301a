// The Nerro protocol-3 offline unit over a simulated map: the version-3
// default map, the UV-setting recorder and its interlocks, the latest data
// under UV condition 3, the traceability and sample responders, and the
// 122 tolerance tables with their key forms.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Errors/VeltoException.h"
#include "Offline/Nerro/Nerro3OfflineHandlers.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMapChecks.h"
#include "Offline/OfflineSeams.h"
#include "Offline/TestMeasurement.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

class Nerro3Offline : public ::testing::Test {
protected:
    // The simulator's clock is fixed for the test, so that maps built at two
    // moments (one here, one in a test body) hold the same dates.
    void SetUp() override {
        OfflineClock::Fix(OfflineClock::Now());
        BuildOfflineMap_NerroDevice3(sim, map);
    }
    void TearDown() override { OfflineClock::UseWallClock(); }
    std::size_t CountPrefix(const std::string& prefix) const { return velto::test::CountPrefix(map, prefix); }
    void Measure() {
        sim.PerformWhiteCalibration(map);
        sim.PerformGlossCalibration(map);
        sim.StartMeasurement(map);
        sim.MeasurementReady = true;
    }

    OfflineMap map;
    TestMeasurement sim;
};

TEST_F(Nerro3Offline, DefaultMapIsTheVersionTwoMapWithTheProtocolThreeKeys) {
    OfflineMap two;
    TestMeasurement other;
    BuildOfflineMap_NerroDevice2(other, two);
    for (const auto& [key, value] : two) {
        if (key == "INI_4_VerMinor" || key == "INI_9_IDMapVer") continue;
        ASSERT_TRUE(map.count(key)) << key;
        EXPECT_EQ(map.at(key), value) << key;
    }
    EXPECT_EQ(map.at("INI_4_VerMinor"), "20");
    EXPECT_EQ(map.at("INI_9_IDMapVer"), "3");
    EXPECT_EQ(map.at("MCN_19_MeasCondUV"), "0");
    EXPECT_EQ(map.at("OCN_15_AutoTargetThreshold"), "0.01");
    EXPECT_EQ(map.at("LMT_106_IndexNo"), "-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");
    EXPECT_EQ(CountPrefix("MSC_15_"), 5u);
    EXPECT_EQ(map.at("MSC_15_TraceabilityGcalTable"), "0");
    EXPECT_EQ(map.at("CDT_13_Year0"), "00");
    EXPECT_EQ(map.at("CDT_23_Year1"), "00");
    EXPECT_EQ(map.at("CDT_13_Montth1"), "10");
    EXPECT_EQ(map.at("CDT_13_uuid1"), "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@1");
    EXPECT_EQ(map.at("CDT_23_uuid0"), "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@2");
    // The version-2 map, the condition keys, the selection, the traceability
    // and the white- and gloss-calibration records, and nothing else.
    OfflineMap expected = velto::test::WithBlocks(two, {kNerro3ConditionDefaults, OfflineTraceabilityDefaults("0")});
    WriteOfflineTraceRecords(expected, kOfflineWhiteCalTraceDefaults);
    WriteOfflineTraceRecords(expected, kOfflineGlossCalTraceDefaults);
    velto::test::ExpectSameKeys(map, expected);
    EXPECT_EQ(sim.Geometry, 0);
}

TEST_F(Nerro3Offline, UvSettingThreeIsRefusedUnderGeometryTwoOrModeThree) {
    const struct {
        const char* geometry;  // nullptr: key absent
        const char* mode;
        std::uint16_t uv;
        int code;
        const char* stored;
    } cases[] = {
        {"2", "0", 3, VELTO_ERROR_CONDITION_CONFLICT, "0"},
        {"0", "3", 3, VELTO_ERROR_CONDITION_CONFLICT, "0"},
        {"0", "0", 3, 0, "3"},
        {"02", "0", 3, 0, "3"},  // whole texts only
        {"2", "3", 0, 0, "0"},
        {"2", "3", 1, 0, "1"},
        {"2", "3", 2, 0, "2"},
        {nullptr, nullptr, 3, 0, "3"},
    };
    for (const auto& c : cases) {
        map.erase("MCN_3_MeasCondGeometry");
        map.erase("MCN_4_MeasCondMode");
        if (c.geometry) map["MCN_3_MeasCondGeometry"] = c.geometry;
        if (c.mode) map["MCN_4_MeasCondMode"] = c.mode;
        map["MCN_19_MeasCondUV"] = "0";
        Nerro_3_MCNS_19 command;
        command.MeasCondUV->value = c.uv;
        EXPECT_EQ(CodeOf([&] { Offline_MCNS_19(map, command); }), c.code) << c.uv << " " << (c.geometry ? c.geometry : "-");
        EXPECT_EQ(map.at("MCN_19_MeasCondUV"), c.stored);
        // Reading the interlock keys never creates them.
        EXPECT_EQ(map.count("MCN_3_MeasCondGeometry"), c.geometry ? 1u : 0u);
    }
}

TEST_F(Nerro3Offline, LatestDataOfUvConditionThreeByGeometry) {
    Nerro_3_MSCG_100 none;
    none.MeasCondUV->value = 3;
    EXPECT_EQ(CodeOf([&] { Offline_MSCG_100_Nerro3(sim, map, none); }), VELTO_ERROR_NO_DATA);
    Measure();
    const auto latest = [&](std::uint16_t uv) {
        Nerro_3_MSCG_100 c;
        c.MeasCondUV->value = uv;
        Offline_MSCG_100_Nerro3(sim, map, c);
        return c;
    };
    const auto uv0 = latest(0);
    const auto uv1 = latest(1);
    const auto uv2 = latest(2);
    ASSERT_EQ(uv0.Ref1->values.size(), 39u);
    EXPECT_NE(uv0.Ref1->values, uv1.Ref1->values);
    // Geometry "0": data types 10 and 12 (specular component included).
    const auto included = latest(3);
    EXPECT_EQ(included.Ref1->values, uv0.Ref1->values);
    EXPECT_EQ(included.Ref2->values, uv1.Ref1->values);
    // Geometry "1": 11 and 13.
    map["MCN_3_MeasCondGeometry"] = "1";
    const auto excluded = latest(3);
    EXPECT_EQ(excluded.Ref1->values, uv0.Ref2->values);
    EXPECT_EQ(excluded.Ref2->values, uv1.Ref2->values);
    EXPECT_EQ(latest(2).Ref1->values, uv2.Ref1->values);
    // Any other condition: refused after the gloss was filled.
    Nerro_3_MSCG_100 four;
    four.MeasCondUV->value = 4;
    EXPECT_EQ(CodeOf([&] { Offline_MSCG_100_Nerro3(sim, map, four); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_GT(four.Gloss->value, 0.0f);
}

TEST_F(Nerro3Offline, TraceabilityOfTheLatestMeasurement) {
    Nerro_3_MSCG_15 defaults;
    defaults.TraceabilityCal->value = 7;
    Offline_MSCG_15_Nerro3(map, defaults);
    EXPECT_EQ(defaults.TraceabilityCal->value, 0);
    EXPECT_EQ(defaults.TraceabilityCalTable->value, 0);
    EXPECT_EQ(defaults.TraceabilityGcalTable->value, 0);
    EXPECT_EQ(defaults.TraceabilityUvcalTable->value, 0);
    EXPECT_EQ(defaults.TraceabilityDiagTable->value, 0);
    const struct {
        const char* key;
        const char* value;
        int code;
    } cases[] = {
        {"MSC_15_TraceabilityGcalTable", "-1", 0},  {"MSC_15_TraceabilityGcalTable", "2", VELTO_ERROR_INVALID_ARGUMENT},
        {"MSC_15_TraceabilityUvcalTable", "15", 0}, {"MSC_15_TraceabilityUvcalTable", "16", VELTO_ERROR_INVALID_ARGUMENT},
        {"MSC_15_TraceabilityDiagTable", "1", VELTO_ERROR_INVALID_ARGUMENT},
        {"MSC_15_TraceabilityCal", "abc", VELTO_ERROR_INVALID_ARGUMENT},
    };
    for (const auto& c : cases) {
        OfflineMap edited = map;
        edited[c.key] = c.value;
        Nerro_3_MSCG_15 command;
        EXPECT_EQ(CodeOf([&] { Offline_MSCG_15_Nerro3(edited, command); }), c.code) << c.key << "=" << c.value;
        EXPECT_EQ(command.TraceabilityDiagTable->value, 0) << c.key;
    }
    map["MSC_15_TraceabilityGcalTable"] = "-1";
    Nerro_3_MSCG_15 minus;
    Offline_MSCG_15_Nerro3(map, minus);
    EXPECT_EQ(minus.TraceabilityGcalTable->value, -1);
}

TEST_F(Nerro3Offline, SampleHeaderWithJobAndTraceability) {
    Nerro_3_VALG_15 absent;
    absent.SampleNo->value = 7;
    absent.Month->value = 5;
    Offline_VALG_15_Nerro3(map, absent);  // no keys: no error, fields kept
    EXPECT_EQ(absent.Month->value, 5);
    const struct {
        const char* key;
        const char* value;
        int code;
    } cases[] = {
        {"VAL_15_LinkTargetNo7", "0", 0},
        {"VAL_15_LinkTargetNo7", "1100", 0},
        {"VAL_15_LinkTargetNo7", "1101", VELTO_ERROR_INVALID_ARGUMENT},
        {"VAL_15_MeasCondUV7", "3", 0},
        {"VAL_15_MeasCondUV7", "4", VELTO_ERROR_INVALID_ARGUMENT},
        {"VAL_15_TraceabilityGcalTable7", "-1", 0},
        {"VAL_15_Month7", "13", VELTO_ERROR_INVALID_ARGUMENT},
        {"VAL_15_DataInfo7", "255", 0},
    };
    for (const auto& c : cases) {
        OfflineMap edited = map;
        edited[c.key] = c.value;
        Nerro_3_VALG_15 command;
        command.SampleNo->value = 7;
        command.LinkTargetNo->value = 9;
        EXPECT_EQ(CodeOf([&] { Offline_VALG_15_Nerro3(edited, command); }), c.code) << c.key << "=" << c.value;
        if (c.code != 0 && std::string(c.key) == "VAL_15_LinkTargetNo7") {
            EXPECT_EQ(command.LinkTargetNo->value, 9);
        }
    }
}

// ------------------------------------------------------ the 122 tables

TEST_F(Nerro3Offline, DefaultTableRoundTripsUnderItsKeys) {
    Nerro_3_LMTG_122 empty;
    Offline_LMTG_122_Nerro3(sim, map, empty);  // the default map holds no key
    EXPECT_EQ(empty.UpperValueL->value, 0);
    EXPECT_EQ(CountPrefix("LMT_122_"), 0u);

    Nerro_3_LMTS_122 zeros;
    Offline_LMTS_122_Nerro3(sim, map, zeros);
    EXPECT_EQ(CountPrefix("LMT_122_"), 320u);
    EXPECT_EQ(map.at("LMT_122_UpperEnableL0"), "0");
    EXPECT_EQ(map.at("LMT_122_LowerValueDCybFMC2_20"), "0");
    EXPECT_EQ(map.count("LMT_122_UpperEnableMI_20"), 0u);
    EXPECT_EQ(map.count("LMT_122_UpperEnableGU_20"), 0u);

    Nerro_3_LMTS_122 table;
    table.DataType->value = 1;
    table.UpperEnableL->value = 1;
    table.UpperValueL->value = -2000;
    table.UpperValueE->value = 2000;
    table.LowerValueDCybFMC2_2->value = -7;
    table.LowerValueFMC2->value = 12;
    Offline_LMTS_122_Nerro3(sim, map, table);
    EXPECT_EQ(CountPrefix("LMT_122_"), 640u);
    EXPECT_EQ(map.at("LMT_122_UpperValueL1"), "-2000");
    EXPECT_EQ(map.at("LMT_122_UpperValueL0"), "0");
    Nerro_3_LMTG_122 back;
    back.DataType->value = 1;
    Offline_LMTG_122_Nerro3(sim, map, back);
    EXPECT_EQ(back.UpperEnableL->value, 1);
    EXPECT_EQ(back.UpperValueL->value, -2000);
    EXPECT_EQ(back.UpperValueE->value, 2000);
    EXPECT_EQ(back.LowerValueDCybFMC2_2->value, -7);
    EXPECT_EQ(back.LowerValueFMC2->value, 12);
}

TEST_F(Nerro3Offline, DefaultTableReadsEnablesByTheirLowBitsAndValuesInTheirRanges) {
    const struct {
        const char* key;
        const char* value;
        int code;
    } cases[] = {
        {"LMT_122_UpperEnableL0", "2", VELTO_ERROR_INVALID_ARGUMENT},
        {"LMT_122_UpperEnableL0", "256", 0},
        {"LMT_122_UpperEnableL0", "257", 0},
        {"LMT_122_UpperValueE0", "-1", VELTO_ERROR_INVALID_ARGUMENT},
        {"LMT_122_UpperValueL0", "-1", 0},
        {"LMT_122_UpperValueL0", "-2001", VELTO_ERROR_INVALID_ARGUMENT},
        {"LMT_122_UpperValueE0", "2001", VELTO_ERROR_INVALID_ARGUMENT},
        {"LMT_122_LowerValueFMC2_20", "-1", VELTO_ERROR_INVALID_ARGUMENT},
        {"LMT_122_UpperValueL0", "abc", VELTO_ERROR_INVALID_ARGUMENT},
        {"LMT_122_UpperValueL0", "", VELTO_ERROR_INVALID_ARGUMENT},
        {"LMT_122_UpperValueL0", "99999", VELTO_ERROR_INVALID_ARGUMENT},
        {"LMT_122_UpperEnableMI_20", "9", 0},  // no such item: never read
    };
    for (const auto& c : cases) {
        OfflineMap edited = map;
        edited[c.key] = c.value;
        Nerro_3_LMTG_122 command;
        EXPECT_EQ(CodeOf([&] { Offline_LMTG_122_Nerro3(sim, edited, command); }), c.code) << c.key << "=" << c.value;
    }
    map["LMT_122_UpperEnableL0"] = "257";
    map["LMT_122_UpperEnableA0"] = "256";
    Nerro_3_LMTG_122 low;
    low.UpperEnableA->value = 1;
    Offline_LMTG_122_Nerro3(sim, map, low);
    EXPECT_EQ(low.UpperEnableL->value, 1);
    EXPECT_EQ(low.UpperEnableA->value, 0);
}

TEST_F(Nerro3Offline, TargetTablesOfE941AndE94OfTargetOneStayApart) {
    Nerro_3_STVS_122 e941;
    e941.TargetNo->value = 941;
    e941.UpperValueE->value = 150;
    Offline_STVS_122_Nerro3(sim, map, e941);
    Nerro_3_STVS_122 e94;
    e94.TargetNo->value = 1;
    e94.UpperValueE94->value = 77;
    Offline_STVS_122_Nerro3(sim, map, e94);
    EXPECT_EQ(CountPrefix("STV_122_"), 640u);
    EXPECT_EQ(map.at("STV_122_UpperValueE-941-0"), "150");
    EXPECT_EQ(map.at("STV_122_UpperValueE941-0"), "77");
    EXPECT_EQ(map.at("STV_122_UpperEnableL1-0"), "0");
    EXPECT_EQ(map.count("STV_122_LowerValueDCybFMC2_21-0"), 1u);

    Nerro_3_STVG_122 back941;
    back941.TargetNo->value = 941;
    Offline_STVG_122_Nerro3(sim, map, back941);
    EXPECT_EQ(back941.UpperValueE->value, 150);
    EXPECT_EQ(back941.UpperValueE94->value, 0);
    Nerro_3_STVG_122 back1;
    back1.TargetNo->value = 1;
    Offline_STVG_122_Nerro3(sim, map, back1);
    EXPECT_EQ(back1.UpperValueE94->value, 77);
    EXPECT_EQ(back1.UpperValueE->value, 0);
    // Data type 1 of the same target has keys of its own.
    Nerro_3_STVG_122 other;
    other.TargetNo->value = 1;
    other.DataType->value = 1;
    Offline_STVG_122_Nerro3(sim, map, other);
    EXPECT_EQ(other.UpperValueE94->value, 0);
}

TEST(Nerro3Setters, ZeroTo2000SettersOfTheUnsignedLimitFields) {
    Nerro_3_STVG_122 target;
    target.SetParam151_0To2000(2000);
    target.SetParam309_0To2000(0);
    EXPECT_EQ(target.UpperValueFMC2->value, 2000);
    EXPECT_THROW(target.SetParam151_0To2000(-1), VeltoSensorCommandArgumentException);
    EXPECT_THROW(target.SetParam307_0To2000(2001), VeltoSensorCommandArgumentException);
    EXPECT_EQ(target.UpperValueFMC2->value, 2000);
    Nerro_3_LMTG_122 defaults;
    defaults.SetParam150_0To2000(12);
    EXPECT_EQ(defaults.UpperValueFMC2->value, 12);
    defaults.SetParam308_0To2000(2000);
    EXPECT_EQ(defaults.LowerValueFMC2_2->value, 2000);
    EXPECT_THROW(defaults.SetParam262_0To2000(-5), VeltoSensorCommandArgumentException);
}

}  // namespace
