// The Wexo target- and sample-record handlers on a plain map: the counts
// and their limits, the occupancy bit list, the header's identifier form,
// the deletions and the spectra keys of a sample.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/Wexo/WexoOfflineHandlers.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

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

TEST(WexoSampleRecords, SpectraKeysAndTheAbsentSample) {
    OfflineMap map{{"VAL_10_LinkTargetNo7", "3"},
                   {"VAL_11_Ref7-0-3", "1@1@1@1@1@1@1@1@1@1@1@1@1@1@1@1@1@1@1@1@1@1@1@1@1@1@1@1@1@1@1"}};
    Wexo_1_VALG_100 one;
    one.SampleNo->value = 7;
    one.LightTypeEach->value = 1;
    Offline_VALG_100_Wexo1(map, one);
    EXPECT_EQ(one.Ref1->values, std::vector<double>(31, 1.0));
    EXPECT_EQ(one.Ref2->values, std::vector<double>(31, 0.0));
    one.SampleNo->value = 8;
    EXPECT_EQ(CodeOf([&] { Offline_VALG_100_Wexo1(map, one); }), VELTO_ERROR_INVALID_ARGUMENT);

    Wexo_1_VALG_10 h1;
    h1.SampleNo->value = 8;
    EXPECT_EQ(CodeOf([&] { Offline_VALG_10_Wexo1(map, h1); }), VELTO_ERROR_NO_DATA);
    Wexo_2_VALG_10 h2;
    h2.SampleNo->value = 8;
    bool instrumentError = false;
    try {
        Offline_VALG_10_Wexo2(map, h2);
    } catch (const VeltoErrorException&) {
        instrumentError = true;
    }
    EXPECT_TRUE(instrumentError);
    EXPECT_EQ(h2.GetStatus().category[2], '2');
    EXPECT_EQ(static_cast<std::uint32_t>(h2.GetStatus().number), 0x80000000u);

    Wexo_2_VALS_11 w;
    w.SampleNo->value = 7;
    w.LightTypeFull->value = 2;
    w.DataType->value = 5;
    w.Ref->values.assign(31, -50.0);
    Offline_VALS_11_Wexo1(map, w);
    EXPECT_EQ(map.count("VAL_11_Ref7-2-5"), 1u);
    Wexo_2_VALG_100 back;
    back.SampleNo->value = 7;
    back.LightTypeEach->value = 5;
    Offline_VALG_100_Wexo2(map, back);
    EXPECT_EQ(back.Ref3->values[0], -50.0);
    Wexo_1_VALG_100 strict;
    strict.SampleNo->value = 7;
    strict.LightTypeEach->value = 5;
    EXPECT_EQ(CodeOf([&] { Offline_VALG_100_Wexo1(map, strict); }), VELTO_ERROR_INVALID_ARGUMENT);
}

}  // namespace
