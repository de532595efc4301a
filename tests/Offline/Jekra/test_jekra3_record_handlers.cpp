// The version-3 header, sample, custom-index and colour-data handlers of the
// Jekra offline unit, on maps of their own: the protection and product
// tests of the plain-header recorder, the two header key sets kept in
// step, and the strict reading of stored values by the responders.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Offline/Jekra/Jekra3OfflineWork.h"
#include "Offline/TestMeasurement.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

constexpr int kBad = VELTO_ERROR_INVALID_ARGUMENT;

class Jekra3RecordHandlers : public ::testing::Test {
protected:
    static Jekra_3_STVS_2 Plain(std::uint8_t inputAttr) {
        Jekra_3_STVS_2 c;
        c.TargetNo->value = 12;
        c.Month->value = 4;
        c.InputAttr->value = inputAttr;
        c.DataName->bytes.assign(30, 0);
        c.DataName->bytes[0] = 'P';
        c.GroupNo->values = {1, 2, 0, 0, 0};
        return c;
    }
    static Jekra_3_STVS_80 Traced() {
        Jekra_3_STVS_80 c;
        c.TargetNo->value = 12;
        c.Month->value = 9;
        c.DataName->bytes.assign(30, 0);
        c.DataName->bytes[0] = 'T';
        c.TraceabilityCal->value = 1;
        c.TraceabilityGcalTable->value = -1;
        return c;
    }
    int CodeKeepingMap(const std::function<void()>& f) {
        const OfflineMap before = map;
        const int code = CodeOf(f);
        EXPECT_EQ(map, before) << "the map changed";
        return code;
    }
    TestMeasurement sim;
    OfflineMap map;
};

TEST_F(Jekra3RecordHandlers, PlainHeaderProtectionAndProductTests) {
    // Never saved: written under both key sets whatever the switch says.
    map["DAT_2_DataProtect"] = "1";
    Offline_STVS_2_Jekra3(sim, map, Plain(0));
    EXPECT_EQ(map.at("STV_2_Month12"), "4");
    EXPECT_EQ(map.at("STV_80_Month12"), "4");
    EXPECT_EQ(map.at("STV_80_GroupNo12"), "1@2@0@0@0");
    EXPECT_EQ(map.at("STV_2_DataName12"), std::string("P") + std::string(29, '\0'));
    EXPECT_EQ(map.count("STV_80_TraceabilityCal12"), 0u);
    EXPECT_EQ(map.count("INI_0_ProductName"), 0u) << "the product name is read without creating it";

    // Saved and protected: -9961; with any other switch text written.
    EXPECT_EQ(CodeKeepingMap([&] { Offline_STVS_2_Jekra3(sim, map, Plain(0)); }), VELTO_ERROR_DATA_PROTECTED);
    for (const char* text : {"0", "2"}) {
        map["DAT_2_DataProtect"] = text;
        EXPECT_EQ(CodeOf([&] { Offline_STVS_2_Jekra3(sim, map, Plain(0)); }), 0) << text;
    }

    // Input attribute 3 on a simulated Dorvo only.
    const struct {
        const char* product;
        int code;
    } rows[] = {{"Jekra", 0}, {"Dorvo", kBad}, {"dorvo", 0}, {"Dorvo2", 0}};
    for (const auto& row : rows) {
        map["INI_0_ProductName"] = row.product;
        if (row.code != 0) {
            EXPECT_EQ(CodeKeepingMap([&] { Offline_STVS_2_Jekra3(sim, map, Plain(3)); }), row.code) << row.product;
        } else {
            EXPECT_EQ(CodeOf([&] { Offline_STVS_2_Jekra3(sim, map, Plain(3)); }), 0) << row.product;
        }
    }
}

TEST_F(Jekra3RecordHandlers, TracedHeaderThenPlainKeepsTheTraceability) {
    Offline_STVS_2_Jekra3(sim, map, Plain(0));
    map["DAT_2_DataProtect"] = "1";
    Offline_STVS_80_Jekra3(map, Traced());  // no test of its own
    EXPECT_EQ(map.at("STV_80_Month12"), "9");
    EXPECT_EQ(map.at("STV_2_Month12"), "9");
    EXPECT_EQ(map.at("STV_80_TraceabilityGcalTable12"), "-1");
    map["DAT_2_DataProtect"] = "0";
    Offline_STVS_2_Jekra3(sim, map, Plain(0));
    EXPECT_EQ(map.at("STV_80_Month12"), "4");
    EXPECT_EQ(map.at("STV_2_Month12"), "4");
    EXPECT_EQ(map.at("STV_80_DataName12")[0], 'P');
    EXPECT_EQ(map.at("STV_80_TraceabilityCal12"), "1");
    EXPECT_EQ(map.at("STV_80_TraceabilityGcalTable12"), "-1");

    Jekra_3_STVS_101 factors;
    factors.TargetNo->value = 12;
    factors.DataType->value = 1;
    factors.ParametricDE94->values = {1.5f, 0.75f, 2.25f};
    Offline_STVS_101_Jekra3(map, factors);
    EXPECT_EQ(map.at("STV_101_ParametricDE94121-"), "1.5@0.75@2.25");
}

TEST_F(Jekra3RecordHandlers, TracedHeaderResponderReadsStrictly) {
    const struct {
        const char* key;
        const char* text;
        int code;
    } rows[] = {
        {"STV_80_TraceabilityGcalTable9", "-1", 0}, {"STV_80_TraceabilityGcalTable9", "255", 0},  // 0xFF either way
        {"STV_80_TraceabilityGcalTable9", "256", kBad},
        {"STV_80_TraceabilityGcalTable9", "0", kBad}, {"STV_80_TraceabilityUvcalTable9", "1", kBad},
        {"STV_80_TraceabilityDiagTable9", "1", kBad}, {"STV_80_TraceabilityUvcalTable9", "0", 0},
        {"STV_80_TraceabilityAttr9", "1", 0},        {"STV_80_TraceabilityAttr9", "2", kBad},
        {"STV_80_TraceabilityAttr9", "-1", kBad},    {"STV_80_MeasCondUV9", "2", 0},
        {"STV_80_MeasCondUV9", "3", kBad},           {"STV_80_InputAttr9", "3", 0},
        {"STV_80_InputAttr9", "4", kBad},            {"STV_80_Month9", "x", kBad},
    };
    for (const auto& row : rows) {
        OfflineMap one{{row.key, row.text}};
        Jekra_3_STVG_80 c;
        c.TargetNo->value = 9;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_80_Jekra3(sim, one, c, 0); }), row.code) << row.key << "=" << row.text;
    }
    // Only the STV_2 keys: every field stays zero.
    OfflineMap plainOnly{{"STV_2_Month9", "4"}, {"STV_2_InputAttr9", "1"}};
    Jekra_3_STVG_80 c;
    c.TargetNo->value = 9;
    Offline_STVG_80_Jekra3(sim, plainOnly, c, 0);
    EXPECT_EQ(c.Month->value, 0);
    EXPECT_EQ(c.TraceabilityGcalTable->value, 0);
}

TEST_F(Jekra3RecordHandlers, CustomCodesAndDisplayConditions) {
    map = {{"CDP_0_Custom1", "-39"}, {"CDP_0_Custom2", "29"}, {"CDP_0_Custom3", "30"}};
    Jekra_3_CDPG_0 custom;
    EXPECT_EQ(CodeOf([&] { Offline_CDPG_0_Jekra3(map, custom); }), kBad);
    EXPECT_EQ(custom.Custom1->value, -39);
    EXPECT_EQ(custom.Custom2->value, 29);
    EXPECT_EQ(custom.Custom3->value, 0);
    map["CDP_0_Custom3"] = "-40";
    EXPECT_EQ(CodeOf([&] { Offline_CDPG_0_Jekra3(map, custom); }), kBad);

    const struct {
        const char* key;
        const char* text;
        int code;
    } rows[] = {
        {"STV_4_DispCondIll171-", "13", 0},   {"STV_4_DispCondIll171-", "14", kBad},
        {"STV_4_DispCondIll271-", "14", 0},   {"STV_4_DispCondIll271-", "15", kBad},
        {"STV_4_DispCondObs171-", "2", kBad}, {"STV_4_InputData171-", "300@-300@0", 0},
        {"STV_4_InputData171-", "300.5@0@0", kBad}, {"STV_4_InputData171-", "1@2", kBad},
        {"STV_4_InputData171-", "1@2@3@4", kBad},   {"STV_4_DispCondObs17-1", "7", 0},
    };
    for (const auto& row : rows) {
        OfflineMap one{{row.key, row.text}};
        Jekra_3_STVG_4 c;
        c.TargetNo->value = 7;
        c.DataType->value = 1;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_4_Jekra3(one, c); }), row.code) << row.key << "=" << row.text;
        if (row.code != 0) {
            EXPECT_EQ(c.InputData1->values, std::vector<float>(3, 0.0f)) << row.key;
        }
    }
}

}  // namespace
