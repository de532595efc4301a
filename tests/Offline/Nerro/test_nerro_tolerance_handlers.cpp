// The offline factor and tolerance-table handlers the Nerro senders use, on
// a map of their own: the key ends of the default and target tables and of
// the Jekra3 target factors, what a recorder writes, and the responders'
// checks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/OfflineMapChecks.h"
#include "Offline/TestMeasurement.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;
using velto::test::CountPrefix;

TEST(NerroToleranceHandlers, DefaultTableKeysEndInTheDataType) {
    OfflineMap map;
    TestMeasurement sim;
    Nerro_1_LMTS_102 save;
    save.DataType->value = 10;
    save.Item(0, 16).upperValue.value = 7;     // E00
    save.Item(1, 30).lowerValue.value = -3;    // GreyScale_2
    Offline_LMTS_102_Nerro1(sim, map, save);
    EXPECT_EQ(map.size(), 256u);
    EXPECT_EQ(map.at("LMT_102_UpperValueE0010"), "7");
    EXPECT_EQ(map.at("LMT_102_LowerValueGreyScale_210"), "-3");
    EXPECT_EQ(map.count("LMT_102_UpperValueMI_210"), 0u);

    Nerro_1_LMTG_102 read;
    read.DataType->value = 10;
    Offline_LMTG_102_Nerro1(sim, map, read);
    EXPECT_EQ(read.Item(0, 16).upperValue.value, 7);
    EXPECT_EQ(read.Item(1, 30).lowerValue.value, -3);
    // Written back, the reply gives the same 256 entries.
    OfflineMap again;
    WriteToleranceTable(again, read, kNerro1DefaultTable, std::nullopt, "10");
    EXPECT_EQ(again, map);

    // The last field refused: every earlier one is filled.
    map["LMT_102_LowerValueGreyScale_210"] = "2001";
    Nerro_1_LMTG_102 refused;
    refused.DataType->value = 10;
    EXPECT_EQ(CodeOf([&] { Offline_LMTG_102_Nerro1(sim, map, refused); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(refused.Item(0, 16).upperValue.value, 7);
}

TEST(NerroToleranceHandlers, TargetTableKeysEndInTargetDashDataType) {
    OfflineMap map;
    for (std::uint16_t target : {1, 11, 941}) {
        Nerro_1_STVS_102 save;
        save.TargetNo->value = target;
        save.DataType->value = target == 1 ? 10 : 0;
        save.Item(0, 13).upperValue.value = static_cast<std::int16_t>(target);  // E
        save.Item(0, 15).upperValue.value = static_cast<std::int16_t>(target);  // E94
        Offline_STVS_102_Nerro1(map, save);
    }
    EXPECT_EQ(CountPrefix(map, "STV_102_"), 3 * 256u);
    EXPECT_EQ(map.at("STV_102_UpperValueL1-10"), "0");
    EXPECT_EQ(map.at("STV_102_UpperValueL11-0"), "0");
    EXPECT_EQ(map.at("STV_102_UpperValueE-941-0"), "941");
    EXPECT_EQ(map.at("STV_102_UpperValueE94941-0"), "941");
    EXPECT_EQ(map.count("STV_102_UpperValueE941-0"), 0u) << "free for E94 of target 1";
    EXPECT_EQ(map.at("STV_102_UpperValueE_2941-0"), "0");

    Nerro_1_STVG_102 read;
    read.TargetNo->value = 941;
    Offline_STVG_102_Nerro1(map, read);
    EXPECT_EQ(read.Item(0, 13).upperValue.value, 941);
    map["STV_102_UpperEnableL941-0"] = "257";
    map["STV_102_UpperEnableA941-0"] = "256";
    Offline_STVG_102_Nerro1(map, read);
    EXPECT_EQ(read.Item(0, 0).upperEnable.value, 1);
    EXPECT_EQ(read.Item(0, 1).upperEnable.value, 0);
    for (const char* bad : {"2", "-1", "1x", ""}) {
        map["STV_102_UpperEnableL941-0"] = bad;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_102_Nerro1(map, read); }), VELTO_ERROR_INVALID_ARGUMENT) << bad;
    }
    map["STV_102_UpperEnableL941-0"] = "0";
    map["STV_102_UpperValueE-941-0"] = "-1";
    EXPECT_EQ(CodeOf([&] { Offline_STVG_102_Nerro1(map, read); }), VELTO_ERROR_INVALID_ARGUMENT);

    Nerro_1_STVG_102 absent;
    absent.TargetNo->value = 5;
    Offline_STVG_102_Nerro1(map, absent);
    EXPECT_EQ(absent.Item(1, 30).lowerValue.value, 0);
    EXPECT_EQ(CountPrefix(map, "STV_102_"), 3 * 256u) << "the responder adds nothing";
}

TEST(NerroToleranceHandlers, FactorListsAreCountedAndBounded) {
    OfflineMap map;
    Nerro_1_STVS_101 save;
    save.TargetNo->value = 941;
    save.DataType->value = 1;
    save.ParametricCMC->values = {1.234567f, 2.0f};
    save.ParametricDE94->values = {1.0f, 1.0f, 1.0f};
    save.ParametricDE00->values = {0.01f, 9.99f, 1.0f};
    Offline_STVS_101_Jekra3(map, save);
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at("STV_101_ParametricCMC9411-"), "1.23457@2");
    EXPECT_EQ(map.at("STV_101_ParametricDE009411-"), "0.01@9.99@1");

    Nerro_1_STVG_101 read;
    read.TargetNo->value = 941;
    read.DataType->value = 1;
    Offline_STVG_101_Jekra3(map, read);
    EXPECT_FLOAT_EQ(read.ParametricCMC->values[0], 1.23457f);
    EXPECT_FLOAT_EQ(read.ParametricDE00->values[1], 9.99f);
    for (const char* bad : {"1@1@1", "1", "0.009@1", "1@10"}) {
        map["STV_101_ParametricCMC9411-"] = bad;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_101_Jekra3(map, read); }), VELTO_ERROR_INVALID_ARGUMENT) << bad;
    }

    Nerro_1_LMTS_101 defaults;
    defaults.DataType->value = 1;
    defaults.ParametricCMC->values = {3.0f, 4.0f};
    defaults.ParametricDE94->values = {1.0f, 2.0f, 3.0f};
    defaults.ParametricDE00->values = {1.0f, 1.0f, 1.0f};
    Offline_LMTS_101_Nerro1(map, defaults);
    EXPECT_EQ(map.at("LMT_101_ParametricCMC1"), "3@4");
    EXPECT_EQ(map.count("LMT_101_DataType1"), 0u);
    Nerro_1_LMTG_101 back;
    back.DataType->value = 1;
    Offline_LMTG_101_Nerro1(map, back);
    EXPECT_EQ(back.ParametricCMC->values, (std::vector<float>{3.0f, 4.0f}));
    back.DataType->value = 0;
    back.ParametricDE94->values = {5.0f, 5.0f, 5.0f};
    Offline_LMTG_101_Nerro1(map, back);  // no keys for data type 0: fields stay
    EXPECT_EQ(back.ParametricDE94->values[0], 5.0f);
}

}  // namespace
