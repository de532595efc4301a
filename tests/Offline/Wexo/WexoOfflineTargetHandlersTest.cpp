// The Wexo target-record handlers on a plain map: the count and its limit,
// the occupancy bit list, the header's identifier form and the deletions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/Wexo/WexoOfflineHandlers.h"

namespace {

int CodeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VeltoException& e) {
        return e.GetCode();
    }
    return 0;
}

OfflineMap Stored(std::initializer_list<int> targets) {
    OfflineMap map{{"STV_1_SavedCountLimit", "200"}};
    for (int n : targets) {
        map["STV_2_InputAttr" + std::to_string(n)] = "";  // any value marks the target
        map["STV_2_Year" + std::to_string(n)] = "24";
        map["STV_100_Ref1" + std::to_string(n) + "-0"] = "1";
    }
    return map;
}

TEST(WexoTargetRecords, CountAndBitListFromTheMarkers) {
    OfflineMap map = Stored({1, 7, 9, 200});
    Wexo_1_STVG_1 count;
    Offline_STVG_1_Wexo1(map, count);
    EXPECT_EQ(count.SavedCount->value, 4);
    EXPECT_EQ(count.SavedCountLimit->value, 200);
    Wexo_1_STVG_9 bits;
    Offline_STVG_9_Wexo1(map, bits);
    ASSERT_EQ(bits.IsTarget->values.size(), 25u);
    EXPECT_EQ(bits.IsTarget->values[0], 0x82);
    EXPECT_EQ(bits.IsTarget->values[1], 0x80);
    EXPECT_EQ(bits.IsTarget->values[24], 0x01);

    map["STV_1_SavedCountLimit"] = "199";
    EXPECT_EQ(CodeOf([&] { Offline_STVG_1_Wexo1(map, count); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { Offline_STVG_9_Wexo1(map, bits); }), 0);  // still 25 bytes
    map["STV_1_SavedCountLimit"] = "100";
    EXPECT_EQ(CodeOf([&] { Offline_STVG_9_Wexo1(map, bits); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST(WexoTargetRecords, HeaderIdentifierIsWrittenAsTheListItIsReadAs) {
    OfflineMap map;
    Wexo_1_STVS_2 h;
    h.TargetNo->value = 3;
    h.Month->value = 1;
    h.Date->value = 1;
    h.MeasCondGeometry->value = 63;
    h.Uuid->bytes = std::vector<std::uint8_t>(16, 7);
    Offline_STVS_2_Wexo1(map, h);
    EXPECT_EQ(map.at("STV_2_Uuid3"), "7@7@7@7@7@7@7@7@7@7@7@7@7@7@7@7");
    EXPECT_EQ(map.at("STV_2_InputAttr3"), "0");
    EXPECT_EQ(map.count("STV_2_TargetNo3"), 0u);
    Wexo_1_STVG_2 back;
    back.TargetNo->value = 3;
    Offline_STVG_2_Wexo1(map, back);
    EXPECT_EQ(back.Uuid->values, std::vector<std::uint8_t>(16, 7));
    EXPECT_EQ(back.MeasCondGeometry->value, 63);

    map["DAT_2_DataProtect"] = "1";
    EXPECT_EQ(CodeOf([&] { Offline_STVS_2_Wexo1(map, h); }), VELTO_ERROR_DATA_PROTECTED);
}

TEST(WexoTargetRecords, DeletionsEraseHeadersOnly) {
    OfflineMap map = Stored({1, 11});
    Wexo_1_D1DE_2 one;
    one.TargetNo->value = 2;
    EXPECT_EQ(CodeOf([&] { Offline_D1DE_2_Wexo1(map, one); }), VELTO_ERROR_INVALID_ARGUMENT);
    one.TargetNo->value = 1;
    Offline_D1DE_2_Wexo1(map, one);
    EXPECT_EQ(map.count("STV_2_Year1"), 0u);
    EXPECT_EQ(map.count("STV_2_Year11"), 1u);
    EXPECT_EQ(map.count("STV_100_Ref11-0"), 1u);

    map["DAT_2_DataProtect"] = "1";
    map["INI_4_VerMinor"] = "10";
    EXPECT_EQ(CodeOf([&] { Offline_DADE_1_Wexo1(map); }), VELTO_ERROR_DATA_PROTECTED);
    map["INI_4_VerMinor"] = "09";
    Offline_DADE_1_Wexo1(map);
    EXPECT_EQ(map.count("STV_2_InputAttr11"), 0u);
}

}  // namespace
