// The offline target handlers the Nerro senders use, on a map of their own:
// the key forms, the responders' field ranges, the saved count with its
// mend for colour targets, the header recorder's protection test and the
// shared bit-list and deletion templates.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/OfflineTargetRecords.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

TEST(NerroTargetHandlers, DisplayConditionKeysSeparateTargetAndDataType) {
    OfflineMap map;
    Nerro_1_STVS_4 a;
    a.TargetNo->value = 1;
    a.DataType->value = 12;
    a.DispCondIll1->value = 3;
    Offline_STVS_4_Nerro1(map, a);
    Nerro_1_STVS_4 b;
    b.TargetNo->value = 11;
    b.DataType->value = 2;
    b.DispCondIll1->value = 9;
    Offline_STVS_4_Nerro1(map, b);
    EXPECT_EQ(map.at("STV_4_DispCondIll11-12"), "3");
    EXPECT_EQ(map.at("STV_4_DispCondIll111-2"), "9");
    EXPECT_EQ(map.count("STV_4_TargetNo1-12"), 0u);

    Nerro_1_STVG_4 read;
    read.TargetNo->value = 1;
    read.DataType->value = 12;
    Offline_STVG_4_Nerro1(map, read);
    EXPECT_EQ(read.DispCondIll1->value, 3);
    map["STV_4_Gloss1-12"] = "400.5";
    EXPECT_EQ(CodeOf([&] { Offline_STVG_4_Nerro1(map, read); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST(NerroTargetHandlers, HeaderResponderRefusesValuesOutsideTheFields) {
    const std::string longName(31, 'x');
    const struct {
        const char* key;
        const char* value;
    } bad[] = {
        {"STV_2_Month4", "0"},   {"STV_2_Month4", "13"},     {"STV_2_Date4", "32"},
        {"STV_2_Hour4", "24"},   {"STV_2_GroupNo4", "1@2@3@4"}, {"STV_2_GroupNo4", "1@2@3@4@51"},
        {"STV_2_Uuid4", "1@2"},  {"STV_2_DataName4", longName.c_str()},
        {"STV_2_InputAttr4", "4"}, {"STV_2_MeasCondUV4", "x"},
    };
    for (const auto& row : bad) {
        OfflineMap map{{row.key, row.value}};
        Nerro_1_STVG_2 c;
        c.TargetNo->value = 4;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_2_Nerro1(map, c); }), VELTO_ERROR_INVALID_ARGUMENT) << row.key << "=" << row.value;
    }
    OfflineMap map{{"STV_2_DataName4", std::string(30, 'x')}, {"STV_2_Month4", "12"}, {"STV_2_Month40", "1"}};
    Nerro_1_STVG_2 c;
    c.TargetNo->value = 4;
    Offline_STVG_2_Nerro1(map, c);
    EXPECT_EQ(c.Month->value, 12);
    EXPECT_EQ(c.DataName->bytes, std::vector<std::uint8_t>(30, 'x'));
}

TEST(NerroTargetHandlers, SavedCountMendsColourTargetsAndDropsBareHeaders) {
    OfflineMap map{
        {"STV_1_SavedCountLimit", "1000"},
        {"STV_2_InputAttr1", "0"}, {"STV_2_Year1", "24"},            // header only
        {"STV_2_InputAttr2", "1"}, {"STV_4_InputData12-0", "1@2@3"},  // Nerro colour form
        {"STV_2_InputAttr3", "2"}, {"STV_4_InputData131-", "1@2@3"},  // Jekra colour form
        {"STV_2_InputAttr4", "0"}, {"STV_100_Ref14", "1"},
        {"STV_2_InputAttr21", "0"}, {"STV_100_Ref121", "1"},
    };
    Nerro_1_STVG_1 c;
    Offline_STVG_1_Nerro1(map, c);
    EXPECT_EQ(c.SavedCount->value, 4);
    EXPECT_EQ(c.SavedCountLimit->value, 1000);
    EXPECT_EQ(map.count("STV_2_InputAttr1"), 0u);
    EXPECT_EQ(map.count("STV_2_Year1"), 1u);

    Nerro_1_STVG_9 list;
    Offline_STVG_9(map, list);
    ASSERT_EQ(list.IsTarget->values.size(), 125u);
    EXPECT_EQ(list.IsTarget->values[0], 0x70);  // targets 2, 3, 4
    EXPECT_EQ(list.IsTarget->values[2], 0x08);  // target 21
    map["STV_1_SavedCountLimit"] = "20";  // a list of 3 bytes does not fit the reply
    EXPECT_EQ(CodeOf([&] { Offline_STVG_9(map, list); }), VELTO_ERROR_INVALID_ARGUMENT);

    map["STV_1_SavedCountLimit"] = "1001";
    Nerro_1_STVG_1 over;
    EXPECT_EQ(CodeOf([&] { Offline_STVG_1_Nerro1(map, over); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(over.SavedCount->value, 4);  // set before the limit is refused
    OfflineMap none;
    Nerro_1_STVG_1 empty;
    Offline_STVG_1_Nerro1(none, empty);  // an absent limit reads 0
    EXPECT_EQ(empty.SavedCountLimit->value, 0);
}

TEST(NerroTargetHandlers, HeaderRecorderAndDeletionHonourProtection) {
    TestMeasurement sim;
    OfflineMap map{{"DAT_2_DataProtect", "1"}};
    Nerro_1_STVS_2 header;
    header.TargetNo->value = 6;
    header.Month->value = 3;
    Offline_STVS_2_Jekra1(sim, map, header);  // a new target may be written
    EXPECT_EQ(map.at("STV_2_Month6"), "3");
    EXPECT_EQ(map.count("STV_2_TargetNo6"), 0u);
    ASSERT_EQ(map.count("STV_2_InputAttr6"), 1u);
    header.Month->value = 4;
    EXPECT_EQ(CodeOf([&] { Offline_STVS_2_Jekra1(sim, map, header); }), VELTO_ERROR_DATA_PROTECTED);
    EXPECT_EQ(map.at("STV_2_Month6"), "3");

    Nerro_1_D1DE_2 del;
    del.TargetNo->value = 6;
    EXPECT_EQ(CodeOf([&] { Offline_D1DE_2(sim, map, del); }), VELTO_ERROR_DATA_PROTECTED);
    map["DAT_2_DataProtect"] = "0";
    map["STV_80_TraceabilityCal6"] = "1";
    map["STV_2_Month66"] = "5";
    Offline_D1DE_2(sim, map, del);
    EXPECT_EQ(map.count("STV_2_Month6"), 0u);
    EXPECT_EQ(map.count("STV_2_InputAttr6"), 0u);
    EXPECT_EQ(map.count("STV_80_TraceabilityCal6"), 0u);
    EXPECT_EQ(map.at("STV_2_Month66"), "5");
}

}  // namespace
