// The offline handlers of the 122 tolerance tables without GU on a map of
// their own: a fresh map, the data types and targets kept apart, the
// responders' checks and where they stop, the enable reader, and the keys
// the recorders write.
#include <gtest/gtest.h>

#include <string>

#include "Offline/OfflineMapChecks.h"
#include "Offline/OfflineTolerance122.h"
#include "Sensor/Lodrix/Lodrix3Tolerances.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;
using velto::test::CountPrefix;
using velto::test::NonZeroFrom;

TEST(OfflineTolerance122, AFreshMapReadsZerosAndDataTypesStayApart) {
    OfflineMap map;
    Lodrix_3_LMTG_122 fresh;
    fresh.DataType->value = 1;
    Offline_LMTG_122_Jekra3(map, fresh);
    EXPECT_EQ(NonZeroFrom(fresh, 1), 0u);
    EXPECT_TRUE(map.empty()) << "a responder creates no key";

    Lodrix_3_LMTS_122 type0;
    type0.UpperEnableL->value = 1;
    type0.UpperValueL->value = 10;
    type0.LowerValueDCybFMC2_2->value = -3;
    Offline_LMTS_122_Jekra3(map, type0);
    EXPECT_EQ(map.size(), 316u);
    EXPECT_EQ(map.at("LMT_122_UpperValueL0"), "10");
    EXPECT_EQ(map.at("LMT_122_LowerValueDCybFMC2_20"), "-3");
    Lodrix_3_LMTG_122 read1;
    read1.DataType->value = 1;
    Offline_LMTG_122_Jekra3(map, read1);
    EXPECT_EQ(NonZeroFrom(read1, 1), 0u) << "data type 1 has no keys yet";
    Lodrix_3_LMTG_122 read0;
    Offline_LMTG_122_Jekra3(map, read0);
    EXPECT_EQ(read0.UpperValueL->value, 10);
    EXPECT_EQ(read0.LowerValueDCybFMC2_2->value, -3);
}

TEST(OfflineTolerance122, RespondersStopAtTheFirstRefusedValue) {
    // E's upper value is -1: refused; the 53 fields before it (DataType and
    // the first 13 items with E's enable) are read.
    OfflineMap map;
    Lodrix_3_LMTS_122 all;
    for (std::size_t i = 1; i < all.ParamCount(); i += 2) all.SetCheckedScalar(i, 1, 0, 1);  // the enables
    Offline_LMTS_122_Jekra3(map, all);
    map["LMT_122_UpperValueE0"] = "-1";
    Lodrix_3_LMTG_122 reply;
    EXPECT_EQ(CodeOf([&] { Offline_LMTG_122_Jekra3(map, reply); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(reply.UpperEnableE->value, 1);
    EXPECT_EQ(reply.LowerEnableSY->value, 1);
    EXPECT_EQ(reply.LowerEnableE->value, 0) << "nothing after the refused field";

    // A bad value at the very last field keeps the 315 fields before it.
    map["LMT_122_UpperValueE0"] = "0";
    map["LMT_122_LowerValueDCybFMC2_20"] = "2001";
    Lodrix_3_LMTG_122 last;
    EXPECT_EQ(CodeOf([&] { Offline_LMTG_122_Jekra3(map, last); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(last.LowerEnableDCybFMC2_2->value, 1);
    EXPECT_EQ(NonZeroFrom(last, 1), 158u) << "every enable of the 79 items";

    // Enables keep their low eight bits; text without a number is refused.
    map["LMT_122_LowerValueDCybFMC2_20"] = "0";
    for (const auto& [text, expected] : {std::pair{"256", 0}, std::pair{"257", 1}}) {
        map["LMT_122_UpperEnableL0"] = text;
        Lodrix_3_LMTG_122 r;
        Offline_LMTG_122_Jekra3(map, r);
        EXPECT_EQ(r.UpperEnableL->value, expected) << text;
    }
    map["LMT_122_UpperEnableL0"] = "abc";
    Lodrix_3_LMTG_122 r;
    EXPECT_EQ(CodeOf([&] { Offline_LMTG_122_Jekra3(map, r); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST(OfflineTolerance122, TargetRecorderWritesEveryFieldUnderTargetAndType) {
    OfflineMap map;
    Lodrix_3_STVS_122 t12;
    t12.TargetNo->value = 12;
    t12.UpperEnableL->value = -1;  // the byte 0xFF, written as the signed field holds it
    Offline_STVS_122_Jekra3(map, t12);
    EXPECT_EQ(map.size(), 316u);
    EXPECT_EQ(map.begin()->first.rfind("STV_122_", 0), 0u);
    EXPECT_EQ(map.at("STV_122_UpperEnableL12-0"), "-1");
    EXPECT_EQ(map.count("STV_122_LowerValueDCybFMC2_212-0"), 1u);

    // Targets 1 and 11 (and 949 beside 9's E94) never share a key.
    Lodrix_3_STVS_122 t1;
    t1.TargetNo->value = 1;
    t1.DataType->value = 1;
    t1.UpperValueL_2->value = 5;
    Offline_STVS_122_Jekra3(map, t1);
    Lodrix_3_STVS_122 t11;
    t11.TargetNo->value = 11;
    t11.DataType->value = 1;
    Offline_STVS_122_Jekra3(map, t11);
    EXPECT_EQ(map.size(), 3 * 316u);
    Lodrix_3_STVG_122 r1;
    r1.TargetNo->value = 1;
    r1.DataType->value = 1;
    Offline_STVG_122_Jekra3(map, r1);
    EXPECT_EQ(r1.UpperValueL_2->value, 5);

    Lodrix_3_STVS_122 t949;
    t949.TargetNo->value = 949;
    t949.UpperValueE->value = 33;
    Offline_STVS_122_Jekra3(map, t949);
    EXPECT_EQ(map.at("STV_122_UpperValueE-949-0"), "33");
    EXPECT_EQ(CountPrefix(map, "STV_122_UpperValueE-"), 1u);

    // The recorder checks nothing: target 0 is written too.
    Lodrix_3_STVS_122 t0;
    Offline_STVS_122_Jekra3(map, t0);
    EXPECT_EQ(map.count("STV_122_UpperValueL0-0"), 1u);
}

}  // namespace
