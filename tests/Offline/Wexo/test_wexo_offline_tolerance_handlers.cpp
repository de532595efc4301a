// The Wexo tolerance and factor handlers on a plain map: the target table
// reader (keys, field order, value types), the three table writers and
// their keys, the protocol-2 factor handlers, and the one-item default
// handlers against the shared enable reader.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Errors/VeltoException.h"
#include "Offline/OfflineMapChecks.h"
#include "Offline/Wexo/WexoOfflineHandlers.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;
using velto::test::CountPrefix;

TEST(WexoToleranceTables, TargetReaderReadsItsOwnKeysInFieldOrder) {
    OfflineMap map{{"STV_102_UpperEnableL1-0", "1"},
                   {"STV_102_UpperValueL1-0", "-2000"},
                   {"STV_102_UpperValueL1-1", "5"},
                   {"STV_102_UpperValueL11-0", "6"},
                   {"STV_102_UpperValueE1-0", "2000"},
                   {"STV_102_UpperValueL_21-0", "-7"},
                   {"STV_102_LowerEnableFF_21-0", "257"}};
    const OfflineMap before = map;
    Wexo_1_STVG_102 c;
    c.TargetNo->value = 1;
    c.DataType->value = 0;
    Offline_STVG_102_Wexo1(map, c);
    EXPECT_EQ(map, before);
    EXPECT_EQ(c.UpperEnableL->value, 1);
    EXPECT_EQ(c.UpperValueL->value, -2000);
    EXPECT_EQ(c.UpperValueE->value, 2000);
    EXPECT_EQ(c.UpperValueL_2->value, -7);
    EXPECT_EQ(c.LowerEnableFF_2->value, 1);

    struct Case {
        const char* key;
        const char* value;
        int code;
    };
    const Case cases[] = {
        {"STV_102_UpperEnableCMC1-0", "2", VELTO_ERROR_INVALID_ARGUMENT},
        {"STV_102_UpperEnableCMC1-0", "-1", VELTO_ERROR_INVALID_ARGUMENT},
        {"STV_102_UpperValueA1-0", "2001", VELTO_ERROR_INVALID_ARGUMENT},
        {"STV_102_UpperValueA1-0", "-2001", VELTO_ERROR_INVALID_ARGUMENT},
        {"STV_102_UpperValueE94_21-0", "2001", VELTO_ERROR_INVALID_ARGUMENT},
        {"STV_102_UpperValueE94_21-0", "-1", VELTO_ERROR_INVALID_ARGUMENT},
        {"STV_102_UpperValueE94_21-0", "0", 0},
        {"STV_102_LowerValueFF_21-0", "-2000", 0},
    };
    for (const Case& k : cases) {
        OfflineMap edited = before;
        edited[k.key] = k.value;
        Wexo_1_STVG_102 r;
        r.TargetNo->value = 1;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_102_Wexo1(edited, r); }), k.code) << k.key << " = " << k.value;
    }

    // The first bad value stops the walk; the fields before it are filled.
    map["STV_102_UpperValueL1-0"] = "2500";
    map["STV_102_UpperValueFF_21-0"] = "9999";
    Wexo_1_STVG_102 r;
    r.TargetNo->value = 1;
    EXPECT_EQ(CodeOf([&] { Offline_STVG_102_Wexo1(map, r); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(r.UpperEnableL->value, 1);
    EXPECT_EQ(r.UpperValueL->value, 0);
    EXPECT_EQ(r.UpperValueE->value, 0);
}

TEST(WexoToleranceTables, WritersUseThePrefixFieldAndIndexFields) {
    OfflineMap map;
    Wexo_1_STVS_102 v1;
    v1.TargetNo->value = 200;
    v1.DataType->value = 5;
    v1.UpperValueL->value = -150;
    v1.UpperValueE->value = 1500;
    v1.LowerEnableFF_2->value = 1;
    Offline_STVS_102_Wexo1(map, v1);
    EXPECT_EQ(map.size(), 104u);
    EXPECT_EQ(map.at("STV_102_UpperValueL200-5"), "-150");
    EXPECT_EQ(map.at("STV_102_UpperValueE200-5"), "1500");
    EXPECT_EQ(map.at("STV_102_LowerEnableFF_2200-5"), "1");
    Wexo_1_STVG_102 back;
    back.TargetNo->value = 200;
    back.DataType->value = 5;
    Offline_STVG_102_Wexo1(map, back);
    EXPECT_EQ(back.UpperValueL->value, -150);
    EXPECT_EQ(back.LowerEnableFF_2->value, 1);

    Wexo_2_LMTS_102 d2;
    d2.LightTypeFull->value = 1;
    d2.DataType->value = 4;
    d2.LowerValueE99o_2->value = 2000;
    d2.UpperValueH->value = -2000;
    Offline_LMTS_102_Wexo2(map, d2);
    EXPECT_EQ(CountPrefix(map, "LMT_102_"), 160u);
    EXPECT_EQ(map.at("LMT_102_LowerValueE99o_21-4"), "2000");
    EXPECT_EQ(map.at("LMT_102_UpperValueH1-4"), "-2000");

    Wexo_2_STVS_200 t2;
    t2.TargetNo->value = 12;
    t2.LightTypeFull->value = 0;
    t2.DataType->value = 5;
    t2.UpperEnableEC_AUDI->value = 1;
    Offline_STVS_200_Wexo2(map, t2);
    EXPECT_EQ(CountPrefix(map, "STV_200_"), 160u);
    EXPECT_EQ(map.at("STV_200_UpperEnableEC_AUDI12-0-5"), "1");
    Offline_STVS_200_Wexo2(map, t2);  // saved again: replaced in place
    EXPECT_EQ(map.size(), 104u + 160u + 160u);
}

TEST(WexoFactors, Protocol2ListsInOrderUntilTheFirstBadOne) {
    OfflineMap map;
    Wexo_2_LMTS_101 w;
    w.DataType->value = 0;
    w.ParametricCMC->values = {1, 1};
    w.ParametricDE94->values = {1, 2, 3};
    w.ParametricDE00->values = {0.5, 0.5, 0.5};
    Offline_LMTS_101_Wexo2(map, w);
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at("LMT_101_ParametricCMC0"), "1.000000@1.000000");
    EXPECT_EQ(map.at("LMT_101_ParametricDE000"), "0.500000@0.500000@0.500000");

    map["LMT_101_ParametricCMC3"] = "2@3";
    map["LMT_101_ParametricDE943"] = "1@1@31";
    map["LMT_101_ParametricDE003"] = "1@1@1";
    Wexo_2_LMTG_101 r;
    r.DataType->value = 3;
    EXPECT_EQ(CodeOf([&] { Offline_LMTG_101_Wexo2(map, r); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(r.ParametricCMC->values, (std::vector<double>{2, 3}));
    EXPECT_EQ(r.ParametricDE00->values, (std::vector<double>{0, 0, 0}));
}

TEST(WexoDefaultItems, OneRecordPerItemAngleAndSet) {
    OfflineMap map{{"LMT_30_UpperEnable2-1", "1"}, {"LMT_30_UpperValue2-1", "2000"}, {"LMT_38_LowerValue0-0", "-2000"}};
    Wexo_1_LMTG_30 mi;
    mi.DataType->value = 2;
    mi.ObsIllNo->value = 1;
    Offline_LMTG_30_Wexo1(map, mi);
    EXPECT_EQ(mi.UpperEnable->value, 1);
    EXPECT_EQ(mi.UpperValue->value, 2000);
    Wexo_1_LMTG_38 ff;
    Offline_LMTG_38(map, ff);
    EXPECT_EQ(ff.LowerValue->value, -2000);

    Wexo_1_LMTS_10 l;
    l.DataType->value = 5;
    l.UpperValue->value = -150;
    Offline_LMTS_10_Wexo1(map, l);
    EXPECT_EQ(map.at("LMT_10_UpperValue5-0"), "-150");
    EXPECT_EQ(map.at("LMT_10_LowerEnable5-0"), "0");
    EXPECT_EQ(map.count("LMT_10_DataType5-0"), 0u);

    map["LMT_28_LowerEnable1-0"] = "2";
    map["LMT_28_UpperValue1-0"] = "7";
    Wexo_1_LMTG_28 ep;
    ep.DataType->value = 1;
    EXPECT_EQ(CodeOf([&] { Offline_LMTG_28(map, ep); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(ep.UpperValue->value, 7);
    EXPECT_EQ(ep.LowerValue->value, 0);
}

}  // namespace
