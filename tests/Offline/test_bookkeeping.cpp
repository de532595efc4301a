#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineReferenceData.h"
#include "Offline/OfflineSeams.h"
#include "Offline/TestMeasurement.h"

namespace {

class BookkeepingTest : public ::testing::Test {
protected:
    void SetUp() override {
        OfflineClock::Fix(1926278430);  // 2031-01-15 21:20:30 UTC
        OfflineUvCalIndexTable.Fill();
    }
    void TearDown() override { OfflineClock::UseWallClock(); }

    std::string At(const std::string& key) const {
        auto it = map.find(key);
        return it == map.end() ? "<absent>" : it->second;
    }

    OfflineMap map;
    TestMeasurement sim;
};

TEST_F(BookkeepingTest, FlashCountersByModel) {
    struct Case { const char* product; bool xe1, xe2, xe3; } cases[] = {
        {"Halvo", true, false, false}, {"Nerro", true, true, false}, {"Rilko", true, true, true},
        {"Jekra", false, true, false}, {"Pavor", false, true, true}, {"Brask", true, false, false},
        {"Sultor", false, false, false},
    };
    for (const auto& c : cases) {
        map.clear();
        map["INI_0_ProductName"] = c.product;
        IncrementOfflineFlashTimes(map);
        IncrementOfflineFlashTimes(map);
        EXPECT_EQ(At("MTR_6_FlashTimesForColor"), "2") << c.product;
        EXPECT_EQ(At("MTR_6_FlashTimesForColor_Xe1"), c.xe1 ? "2" : "<absent>") << c.product;
        EXPECT_EQ(At("MTR_6_FlashTimesForColor_Xe2"), c.xe2 ? "2" : "<absent>") << c.product;
        EXPECT_EQ(At("MTR_6_FlashTimesForColor_Xe3"), c.xe3 ? "2" : "<absent>") << c.product;
    }
}

TEST_F(BookkeepingTest, FlashCounterValues) {
    struct Case { const char* stored; const char* after; } cases[] = {
        {"4294967295", "0"}, {"41", "42"}, {"", "1"}, {"abc", "1"}, {"99999999999", "1"},
    };
    for (const auto& c : cases) {
        map.clear();
        map["MTR_6_FlashTimesForColor"] = c.stored;
        IncrementOfflineFlashTimes(map);
        EXPECT_EQ(At("MTR_6_FlashTimesForColor"), c.after) << c.stored;
    }
}

TEST_F(BookkeepingTest, CalibrationTraceability) {
    struct Case { const char* enable; int mode; const char* cal; const char* gcal; } cases[] = {
        {"1", 0, "1", "0"}, {"0", 2, "0", "0"}, {"0", 1, "0", "-1"}, {"01", 3, "0", "-1"}, {nullptr, -1, "0", "-1"},
    };
    for (const auto& c : cases) {
        map.clear();
        if (c.enable) map["CLS_6_UserCalEnable"] = c.enable;
        sim.MeasurementMode = c.mode;
        sim.UpdateTraceabilityCal(map);
        EXPECT_EQ(At("MSC_15_TraceabilityCal"), c.cal);
        EXPECT_EQ(At("MSC_15_TraceabilityGcalTable"), c.gcal) << c.mode;
    }
}

TEST_F(BookkeepingTest, UvCalibrationTraceability) {
    struct Case { const char* product; const char* uv; const char* area; const char* coefKey; const char* coef; const char* expected; } cases[] = {
        {"Nerro", "2", nullptr, nullptr, nullptr, "1"},
        {"Lodrix", "2", nullptr, nullptr, nullptr, "1"},
        {"Nerro", "0", nullptr, nullptr, nullptr, "0"},
        {"Pavor", "1", nullptr, nullptr, nullptr, "0"},
        {"Nerro", nullptr, nullptr, nullptr, nullptr, "0"},
        {"Rilko", "4", "2", "FLO_0_FluCoefMode2-2", "5", "66"},
        {"Pavor", "3", nullptr, "FLO_0_FluCoefMode0-0", "0", "1"},
        {"Rilko", "4", "2", nullptr, nullptr, "0"},
        {"Rilko", "4", "4", "FLO_0_FluCoefMode4-2", "1", "0"},
        {"Halvo", "4", "2", "FLO_0_FluCoefMode2-2", "5", "0"},
    };
    for (const auto& c : cases) {
        map.clear();
        map["INI_0_ProductName"] = c.product;
        if (c.uv) map["MCN_19_MeasCondUV"] = c.uv;
        if (c.area) map["MCN_2_MeasCondArea"] = c.area;
        if (c.coefKey) map[c.coefKey] = c.coef;
        UpdateOfflineTraceabilityUvcalTable(map);
        EXPECT_EQ(At("MSC_15_TraceabilityUvcalTable"), c.expected) << c.product << " uv " << (c.uv ? c.uv : "-");
        EXPECT_EQ(At("MCN_19_MeasCondUV"), c.uv ? c.uv : "<absent>");
    }
}

TEST_F(BookkeepingTest, DiagnosisTraceability) {
    map["WLC_0_WaveCalEnable"] = "1";
    sim.MeasurementCounter = 12;
    sim.UpdateTraceabilityDiagTable(map);
    EXPECT_EQ(At("MSC_15_TraceabilityDiagTable"), "1");
    for (const char* word : {"Year", "Month", "Date", "Hour", "Minute", "Second"})
        EXPECT_NE(At(std::string("WLC_2_") + word + "12"), "<absent>") << word;
    EXPECT_EQ(At("WLC_2_Minute12"), "20");
    for (const char* off : {"0", "", "1 "}) {
        map.clear();
        map["WLC_0_WaveCalEnable"] = off;
        sim.UpdateTraceabilityDiagTable(map);
        EXPECT_EQ(At("MSC_15_TraceabilityDiagTable"), "0");
        EXPECT_EQ(map.size(), 2u);
    }
}

TEST_F(BookkeepingTest, EnvironmentValues) {
    struct Case { int counter; const char* trigger; const char* sampleSwitch; const char* sample, *reference, *env, *humidity; } cases[] = {
        {1, "0", "1", "15.200000", "15.300000", "15.700000", "12.000000"},
        {29, "0", "1", "21.000000", "21.100000", "21.500000", "40.000000"},
        {1, "0", "0", "-200", "15.300000", "15.700000", "12.000000"},
        {1, "0", nullptr, "-200", "15.300000", "15.700000", "12.000000"},
        {49, "2", "1", "25.100000", "25.200000", "25.600000", "60.000000"},
    };
    for (const auto& c : cases) {
        map.clear();
        map["COM_2_TriggerMode"] = c.trigger;
        if (c.sampleSwitch) map["MCN_26_MeasCondSampleTemperature"] = c.sampleSwitch;
        sim.MeasurementCounter = c.counter;
        sim.UpdateMeasurementEnv(map);
        const std::string s = c.trigger;
        EXPECT_EQ(At("MSC_12_SampleTemp" + s), c.sample) << c.counter;
        EXPECT_EQ(At("MSC_12_ReferenceTemp" + s), c.reference) << c.counter;
        EXPECT_EQ(At("MSC_12_EnvTemperatureForUser" + s), c.env) << c.counter;
        EXPECT_EQ(At("MSC_12_EnvHumidityForUser" + s), c.humidity) << c.counter;
    }
}

TEST_F(BookkeepingTest, EnvironmentJudgement) {
    struct Case {
        const char* name;
        const char* judgeT; const char* temp; const char* lowT; const char* highT;
        const char* judgeH; const char* hum; const char* lowH; const char* highH;
        std::uint32_t raise, clear;
    } cases[] = {
        {"both inside", "1", "20", "10", "30", "1", "50", "10", "60", 0, 6},
        {"temperature at upper limit", "1", "30", "10", "30", "0", "50", "10", "60", 0, 6},
        {"temperature above", "1", "30.5", "10", "30", "0", "", "", "", 4, 2},
        {"temperature below", "1", "9.9", "10", "30", "1", "70", "10", "60", 6, 0},
        {"humidity at lower limit", "0", "99", "0", "0", "1", "10", "10", "60", 0, 6},
        {"judgement not exactly 1", "01", "99", "0", "0", "true", "99", "0", "0", 0, 6},
    };
    for (const auto& c : cases) {
        map.clear();
        map["COM_2_TriggerMode"] = "1";
        map["TLM_1_IsJudgeEnvTemperature"] = c.judgeT;
        map["MSC_12_EnvTemperatureForUser1"] = c.temp;
        map["TLM_0_LowerLimitEnvTemperature"] = c.lowT;
        map["TLM_0_UpperLimitEnvTemperature"] = c.highT;
        map["TLM_3_IsJudgeEnvHumidity"] = c.judgeH;
        map["MSC_12_EnvHumidityForUser1"] = c.hum;
        map["TLM_2_LowerLimitEnvHumidity"] = c.lowH;
        map["TLM_2_UpperLimitEnvHumidity"] = c.highH;
        sim.RaiseWarningBits = sim.ClearWarningBits = 0;
        sim.JudgeEnvironment(map);
        EXPECT_EQ(sim.RaiseWarningBits, c.raise) << c.name;
        EXPECT_EQ(sim.ClearWarningBits, c.clear) << c.name;
    }
    std::uint32_t raise = 0, clear = 0;
    sim.RaiseWarningBits = 4;
    sim.TakeWarningBits(raise, clear);
    EXPECT_EQ(raise, 4u);
    EXPECT_EQ(sim.RaiseWarningBits | sim.ClearWarningBits, 0u);
}

TEST_F(BookkeepingTest, MeasurementStartStepsCounterAndRunsTheBookkeeping) {
    map["INI_0_ProductName"] = "Halvo";
    map["COM_2_TriggerMode"] = "0";
    sim.MeasurementMode = 0;
    sim.FluorescenceVariant = 2;
    sim.MeasurementCounter = 48;
    sim.StartMeasurement(map);
    EXPECT_EQ(sim.MeasurementCounter, 49);
    EXPECT_EQ(sim.FluorescenceVariant, 0);
    sim.StartMeasurement(map);
    EXPECT_EQ(sim.MeasurementCounter, 0);
    EXPECT_EQ(At("MTR_6_FlashTimesForColor"), "2");
    EXPECT_EQ(At("MTR_6_FlashTimesForColor_Xe1"), "2");
    EXPECT_EQ(At("MSC_15_TraceabilityCal"), "0");
    EXPECT_EQ(At("MSC_15_TraceabilityGcalTable"), "0");
    EXPECT_EQ(At("MSC_15_TraceabilityUvcalTable"), "0");
    EXPECT_EQ(At("MSC_15_TraceabilityDiagTable"), "0");
    EXPECT_EQ(At("MSC_12_EnvHumidityForUser0"), "11.000000");  // row 0
}

TEST_F(BookkeepingTest, UvAdjust) {
    struct Case { const char* fluMode; int variant; } cases[] = {{nullptr, 1}, {"5", 2}, {"4", 1}, {"05", 2}, {"x", 1}};
    for (const auto& c : cases) {
        map.clear();
        if (c.fluMode) map["FLO_5_MeasCondFluMode"] = c.fluMode;
        sim.MeasurementReady = false;
        EXPECT_EQ(sim.PerformUvAdjust(map), 0);
        EXPECT_EQ(sim.FluorescenceVariant, c.variant);
        EXPECT_TRUE(sim.MeasurementReady);
        EXPECT_EQ(map.size(), c.fluMode ? 1u : 0u);
    }
}

// ------------------------------------------------------- UV tables

TEST_F(BookkeepingTest, UvCalTableIndex) {
    struct Case { int area, uv; const char* key; const char* mode; int number; } cases[] = {
        {2, 4, "FLO_0_FluCoefMode2-2", "5", 66}, {0, 3, "FLO_0_FluCoefMode0-0", "0", 1},
        {0, 6, nullptr, nullptr, 0}, {0, 6, "FLO_0_FluCoefMode0-3", "6", 0}, {4, 3, "FLO_0_FluCoefMode4-0", "1", 0},
        {3, 10, "FLO_0_FluCoefMode3-3", "5", 96}, {-1, 3, "FLO_0_FluCoefMode-1-0", "1", 0},
        {0, 2, "FLO_0_FluCoefMode0-0", "1", 0}, {0, 11, "FLO_0_FluCoefMode0-3", "1", 0},
    };
    for (const auto& c : cases) {
        map.clear();
        if (c.key) map[c.key] = c.mode;
        const std::size_t before = map.size();
        EXPECT_EQ(GetOfflineUvCalTableIndex(map, c.area, c.uv), c.number) << c.area << "/" << c.uv;
        EXPECT_EQ(map.size(), before);
    }
    EXPECT_EQ(OfflineUvCalIndexTable.Size(), 96u);
}

TEST_F(BookkeepingTest, SelectUvCalTable) {
    const char* words[] = {"Year", "Month", "Date", "Hour", "Minute", "Second"};
    for (int i = 0; i < 6; ++i) map[std::string("FLO_0_") + words[i] + "1-2"] = std::to_string(20 + i);
    SelectOfflineUvCalTable(map, 1, 2, 3);
    EXPECT_EQ(At("FLO_10_UvCalTable"), "40");
    EXPECT_EQ(At("FLO_13_MeasCondArea40"), "1");
    EXPECT_EQ(At("FLO_13_FluMeasCond40"), "2");
    EXPECT_EQ(At("FLO_13_FluCoefMode40"), "3");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(At(std::string("FLO_13_") + words[i] + "40"), std::to_string(20 + i));

    map.clear();
    SelectOfflineUvCalTable(map, -1, 0, 0);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(At("FLO_10_UvCalTable"), "0");
    map.clear();
    SelectOfflineUvCalTable(map, 0, 0, 6);
    EXPECT_EQ(map.size(), 1u);

    map.clear();
    CopyOfflineFluCoefDate(map, 7, 0, 1);  // absent sources become empty entries
    EXPECT_EQ(At("FLO_0_Year0-1"), "");
    EXPECT_EQ(At("FLO_13_Year7"), "");
    WriteOfflineUvCalTableCond(map, 0);
    WriteOfflineUvCalTableCond(map, 97);
    EXPECT_EQ(At("FLO_13_MeasCondArea0"), "<absent>");
}

TEST_F(BookkeepingTest, SelectedToleranceItems) {
    auto items = [](std::vector<std::int16_t> head, std::int16_t fill) {
        head.resize(14, fill);
        return head;
    };
    struct Case { const char* product; std::vector<std::int16_t> items; const char* target; const char* key; const char* expected; } cases[] = {
        {"Nerro", items({5, -1, 3, 5, 0}, -1), "", "LMT_106_IndexNo", "0@3@5@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1"},
        {"Rilko", items({5, 0, 3}, 0), "", "LMT_106_IndexNo", "3@5@0@0@0@0@0@0@0@0@0@0@0@0"},
        {"Halvo", items({26, -30, 1}, -1), "12", "STV_106_IndexNo12", "-30@1@26@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1"},
        {"Halvo", items({}, -1), "3", "STV_106_IndexNo3", "-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1"},
        {"Halvo", {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15}, "", "LMT_106_IndexNo",
         "0@1@2@3@4@5@6@7@8@9@10@11@12@13"},
    };
    for (const auto& c : cases) {
        map.clear();
        map["INI_0_ProductName"] = c.product;
        Offline_LMTS_106_STVS_106(map, c.items, c.target);
        EXPECT_EQ(At(c.key), c.expected) << c.product << " " << c.target;
    }
}

}  // namespace
