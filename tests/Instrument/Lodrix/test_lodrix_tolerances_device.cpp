// LodrixDevice and LodrixDevice2 tolerances at device level: the table
// converters and item checks of the 102 tables without GU and of the 112
// pair, the completeness test, the transfers on a simulated device (the
// target number and completeness checks, an injected error), and against a
// scripted Lodrix over loopback TCP what the loads send and how a no-data
// reply ends them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Lodrix/LodrixDevice2.h"
#include "Instrument/Lodrix/LodrixFixtures.h"
#include "Instrument/Tolerances/ToleranceTables.h"
#include "Instrument/Tolerances/ToleranceTestSupport.h"
#include "Sensor/Lodrix/Lodrix3Tolerances.h"
#include "support/LogCapture.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::Same;
using velto::test::FullMap;
using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

// ------------------------------------------------------------ converters
TEST(LodrixToleranceConversions, LoadFillsBothSetsAndKeepsOtherIds) {
    Lodrix_1_STVG_102 reply;
    for (std::size_t i = 2; i < reply.ParamCount(); ++i) reply.SetCheckedScalar(i, -1, -1, -1);  // 0xFF / 0xFFFF
    ToleranceRecordMap set0, set1;
    set0[-45] = ToleranceRecord{0, 0, {7, 7, 7, 7}};
    STVG102ToToleranceMaps(set0, set1, reply);
    EXPECT_EQ(set0.size(), 33u);
    EXPECT_EQ(set1.size(), 31u);
    EXPECT_EQ(set1.count(-21), 0u) << "set 1 has no MI";
    EXPECT_TRUE(Same(set0[-45].tolerance, VeltoTolerance{7, 7, 7, 7}));
    for (const auto* map : {&set0, &set1})
        for (const auto& [id, r] : *map) {
            if (id == -45) continue;
            EXPECT_EQ(r.Valid, 1);
            EXPECT_EQ(r.Dirty, 1);
            EXPECT_TRUE(Same(r.tolerance, VeltoTolerance{-1, -1, -1, -1})) << id << ": stored as it came";
        }
}

TEST(LodrixToleranceConversions, WriteChecksEveryValueAndStopsAtTheFirstBadOne) {
    const VeltoTolerance ok{1, 100, 0, 50};
    ToleranceRecordMap set0 = FullMap(JekraToleranceItemsObsIll0, ok);
    ToleranceRecordMap set1 = FullMap(JekraToleranceItemsObsIll1, ok);
    set0.erase(-1);  // L absent: zeros
    set1.erase(-42);
    Lodrix_1_LMTS_102 command;
    ToleranceMapsToLMTS102(command, set0, set1);
    EXPECT_EQ(command.UpperEnableL->value, 0);
    EXPECT_EQ(command.UpperValueA->value, 100);
    EXPECT_EQ(command.LowerValueE->value, 50) << "the table writer leaves the lower limit of E to the item check";
    EXPECT_EQ(command.UpperValueGreyScale_2->value, 0);
    EXPECT_EQ(command.UpperValueGreyScale->value, 100);
    EXPECT_FALSE(ToleranceMapHoldsAll(set0, JekraToleranceItemsObsIll0));

    // Position 5 (HL) bad in its upper value: positions 0 to 4 and HL's upper enable written.
    ToleranceRecordMap bad = FullMap(JekraToleranceItemsObsIll0, ok);
    bad[-6].tolerance = {1, 2001, 0, 0};
    Lodrix_1_STVS_102 target;
    EXPECT_EQ(CodeOf([&] { ToleranceMapsToSTVS102(target, bad, set1); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(target.UpperValueH->value, 100);
    EXPECT_EQ(target.UpperEnableHL->value, 1);
    EXPECT_EQ(target.UpperValueHL->value, 0);
    EXPECT_EQ(target.UpperValueHA->value, 0);
    EXPECT_EQ(target.TargetNo->value, 0) << "headers are the caller's";

    for (const VeltoTolerance& t : {VeltoTolerance{2, 10, 0, 0}, VeltoTolerance{0, 0, 0, -1}}) {
        ToleranceRecordMap e = FullMap(JekraToleranceItemsObsIll0, ok);
        e[-22].tolerance = t;  // E: enable 2, or a negative value
        Lodrix_1_LMTS_102 c;
        EXPECT_EQ(CodeOf([&] { ToleranceMapsToLMTS102(c, e, set1); }), VELTO_ERROR_INVALID_ARGUMENT);
    }
}

TEST(LodrixToleranceConversions, ItemRoutinesAndTheirPositions) {
    const VeltoTolerance l{1, 2000, 1, -2000};
    Lodrix_1_STVS_102 s102;
    ASSERT_TRUE(LodrixToleranceItemToSTVS102(s102, 1, -1, l));
    EXPECT_EQ(s102.UpperEnableL_2->value, 1);
    EXPECT_EQ(s102.LowerValueL_2->value, -2000);
    EXPECT_EQ(ScalarFieldValue(s102.ParamAt(2 + 4 * 32 + 3)), -2000) << "set 1 starts at item 32";
    Lodrix_3_LMTS_122 l122;
    ASSERT_TRUE(LodrixToleranceItemToLMTS122(l122, 1, -1, l));
    EXPECT_EQ(ScalarFieldValue(l122.ParamAt(1 + 4 * 40 + 1)), 2000) << "set 1 starts at item 40";
    Lodrix_3_STVS_122 s122;
    EXPECT_TRUE(LodrixToleranceItemToSTVS122(s122, 0, -21, VeltoTolerance{1, 150, 0, 0}));
    EXPECT_EQ(s122.UpperValueMI->value, 150);

    Lodrix_1_LMTS_102 c;
    EXPECT_FALSE(LodrixToleranceItemToLMTS102(c, 1, -21, l)) << "no MI in set 1";
    for (std::int32_t id : {-20, -27, -36, 0, -43, -45})
        for (std::int32_t set : {0, 1}) EXPECT_FALSE(LodrixToleranceItemToLMTS102(c, set, id, l)) << id;
    EXPECT_FALSE(LodrixToleranceItemToLMTS102(c, 2, -1, l));
    EXPECT_FALSE(LodrixToleranceItemToLMTS122(c, 0, -45, l)) << "the extra items are not these routines'";

    const struct {
        std::int32_t id;
        VeltoTolerance t;
        int code;
    } cases[] = {
        {-1, {1, 2001, 0, 0}, -9992},   {-1, {0, 0, 1, -2001}, -9992}, {-22, {1, 0, 0, 0}, 0},
        {-22, {1, 2000, 0, 0}, 0},      {-22, {1, -1, 0, 0}, -9992},   {-22, {1, 2001, 0, 0}, -9992},
        {-22, {1, 10, 1, 0}, -9992},    {-22, {1, 10, 0, 5}, -9992},   {-1, {2, 0, 0, 0}, -9992},
        {-1, {256, 0, 0, 0}, -9992},    {-1, {1, 65636, 0, 0}, -9992}, {-30, {0, 2000, 0, 0}, 0},
    };
    for (const auto& k : cases)
        EXPECT_EQ(CodeOf([&] { Lodrix_1_LMTS_102 scratch; LodrixToleranceItemToLMTS102(scratch, 0, k.id, k.t); }), k.code)
            << k.id << " " << k.t.upper_enable << " " << k.t.upper_value << " " << k.t.lower_value;
}

TEST(LodrixToleranceConversions, WhitenessAndTintChecks) {
    const VeltoTolerance t{1, 2000, 1, -2000};
    EXPECT_TRUE(LodrixToleranceItemToLMTS112(1, -44, t));
    EXPECT_TRUE(LodrixToleranceItemToSTVS112(0, -43, t));
    EXPECT_TRUE(LodrixToleranceItemToLMTS112V3(0, -43, t));
    EXPECT_TRUE(LodrixToleranceItemToSTVS112V3(1, -44, t));
    EXPECT_FALSE(LodrixToleranceItemToLMTS112(2, -44, t));
    EXPECT_FALSE(LodrixToleranceItemToLMTS112(0, -42, t));
    EXPECT_EQ(CodeOf([&] { LodrixToleranceItemToLMTS112(0, -43, VeltoTolerance{1, 2001, 0, 0}); }), -9992);
    EXPECT_EQ(CodeOf([&] { LodrixToleranceItemToLMTS112(0, -43, VeltoTolerance{256, 0, 0, 0}); }), -9992);
}

// ---------------------------------------------------------- lists, transfers
class LodrixToleranceDevice : public velto::test::OfflineDeviceTest<LodrixDevice> {};

TEST_F(LodrixToleranceDevice, ListTests) {
    EXPECT_TRUE(dev.IsToleranceItemSupported(-21, 0));
    EXPECT_FALSE(dev.IsToleranceItemSupported(-21, 1));
    EXPECT_FALSE(dev.IsToleranceItemSupported(-20, 0));
    EXPECT_FALSE(dev.IsToleranceItemSupported(-20, 1));
    const ToleranceRecordMap empty;
    EXPECT_FALSE(dev.IsToleranceMapComplete(empty, 0));
    EXPECT_FALSE(dev.IsToleranceMapComplete(empty, 1));
    EXPECT_TRUE(dev.IsToleranceMapComplete(empty, 2));
    const ToleranceRecordMap set0 = FullMap(JekraToleranceItemsObsIll0, {});
    const ToleranceRecordMap set1 = FullMap(JekraToleranceItemsObsIll1, {});
    EXPECT_TRUE(dev.IsToleranceMapComplete(set0, 0));
    EXPECT_TRUE(dev.IsToleranceMapComplete(set0, 1));
    EXPECT_TRUE(dev.IsToleranceMapComplete(set1, 1));
    EXPECT_FALSE(dev.IsToleranceMapComplete(set1, 0));
    EXPECT_EQ(JekraToleranceItemsObsIll0.size(), 32u);
    EXPECT_EQ(JekraToleranceItemsObsIll1.size(), 31u);
}

TEST_F(LodrixToleranceDevice, TransfersCheckBeforeTheyExchange) {
    const OfflineMap before = dev.OfflineMap;
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetToleranceEx(0); }), -9953) << "completeness before the number";
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetToleranceEx(5); }), -9953);
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetToleranceEx(0); }), -9992);
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetToleranceEx(1001); }), -9992);
    dev.SaveDefaultToleranceEx();  // nothing cached: nothing sent
    EXPECT_TRUE(dev.OfflineMap == before);

    dev.OfflineErrorCode.Set(-9974);
    EXPECT_EQ(CodeOf([&] { dev.LoadDefaultToleranceEx(); }), -9974);
    EXPECT_TRUE(dev.NerroCache.DefaultTolerance[0].empty()) << "a failed load stores nothing";
    dev.LoadDefaultToleranceEx();
    EXPECT_EQ(dev.NerroCache.DefaultTolerance[0][1].size(), 32u);

    dev.NerroCache.Tolerance[0] = dev.NerroCache.DefaultTolerance[0];
    dev.NerroCache.Tolerance[1] = dev.NerroCache.DefaultTolerance[1];
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetToleranceEx(0); }), -9992);
    dev.SaveTargetToleranceEx(1000);
    EXPECT_EQ(dev.OfflineMap["STV_102_UpperValueL1000-0"], "1");
    EXPECT_EQ(dev.OfflineMap.count("STV_102_UpperValueMI_21000-0"), 0u);
}

// ----------------------------------------------------------------- online
class OnlineLodrixTolerances : public velto::test::ScriptedLodrixTest<LodrixDevice> {
protected:
    // A Lodrix of protocol version `version` on 127.0.59.<id>.
    void Start(int id, std::uint16_t version) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(59, id));
        ScriptLodrixConnect(version);
        FakeInstrument& f = *fake_;
        f.OnCommand("CALB", 0, Fields());
        f.OnCommand("MCNG", 4, Fields().U16(1));
        f.OnCommand("MCNS", 19, Fields());
        Fields table;
        for (int item = 0; item < 63; ++item) table.U8(1).U16(30).U8(0).U16(0);
        f.OnCommand("LMTG", 102, table);
        Fields whiteness;
        for (int k = 0; k < 4; ++k) whiteness.U8(1).U16(static_cast<std::uint16_t>(100 * (k + 1))).U8(1).I16(-5);
        f.OnCommand("LMTG", 112, whiteness);
        ASSERT_NO_FATAL_FAILURE(ConnectLodrix());
    }
};

TEST_F(OnlineLodrixTolerances, NoDataReplyEndsATargetLoadAtTheFirstCommand) {
    Start(1, 1);
    FakeInstrument::Reply noData;
    noData.status = "ER2 ";
    noData.statusNumber = 0x80000000u;
    fake_->OnCommand("STVG", 102, noData);
    MarkSent();
    EXPECT_EQ(CodeOf([&] { lodrix_->LoadTargetToleranceEx(7); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVG_102"}));
    EXPECT_EQ(Sent()[0].second, Fields().U16(7).U16(0).bytes());
}

TEST_F(OnlineLodrixTolerances, Version1TracesTheClassicTables) {
    velto::test::LogCapture log(LOG_INFO);
    Start(2, 1);
    MarkSent();
    lodrix_->LoadDefaultToleranceEx();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"LMTG_102", "LMTG_102"}));
    EXPECT_TRUE(log.Has("[LMTG_102] <DataType=1"));
    EXPECT_TRUE(log.Has("[LMTG_102] >UpperValueGreyScale_2=30"));
    VeltoTolerance t{};
    lodrix_->GetTolerance(1, 1, -42, &t);
    EXPECT_TRUE(Same(t, VeltoTolerance{1, 30, 0, 0}));
}

TEST_F(OnlineLodrixTolerances, Version2ReadsTheClassicTablesThenTheWhitenessPair) {
    velto::test::LogCapture log(LOG_INFO);
    Start(3, 2);
    MarkSent();
    lodrix_->LoadDefaultToleranceEx();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"LMTG_102", "LMTG_102", "LMTG_112", "LMTG_112"}));
    const auto sent = Sent();
    EXPECT_EQ(sent[3].second, Fields().U16(1).bytes());
    EXPECT_TRUE(log.Lines("[LMTG_112]").empty()) << "the 112 commands go out untraced";
    VeltoTolerance t{};
    lodrix_->GetTolerance(1, 1, -44, &t);
    EXPECT_TRUE(Same(t, VeltoTolerance{1, 400, 1, -5}));

    // A refused whiteness value stops the save before its first command.
    lodrix_->NerroCache.DefaultTolerance[1][1][-43].tolerance = {1, 2001, 0, 0};
    MarkSent();
    EXPECT_EQ(CodeOf([&] { lodrix_->SaveDefaultToleranceEx(); }), -9992);
    EXPECT_TRUE(SentCodes().empty());
    EXPECT_EQ(CodeOf([&] { lodrix_->SaveDefaultInfo(); }), -9992);
    EXPECT_TRUE(SentCodes().empty());

    // A target: the classic tables complete, a whiteness value refused.
    lodrix_->NerroCache.Tolerance[0] = lodrix_->NerroCache.DefaultTolerance[0];
    lodrix_->NerroCache.Tolerance[1] = lodrix_->NerroCache.DefaultTolerance[1];
    EXPECT_EQ(CodeOf([&] { lodrix_->SaveTargetToleranceEx(4); }), -9992);
    EXPECT_TRUE(SentCodes().empty());

    // A target without whiteness data: the no-data reply of STVG_112.
    Fields table;
    for (int item = 0; item < 63; ++item) table.U8(0).U16(9).U8(0).U16(0);
    fake_->OnCommand("STVG", 102, table);
    FakeInstrument::Reply noData;
    noData.status = "ER2 ";
    noData.statusNumber = 0x80000000u;
    fake_->OnCommand("STVG", 112, noData);
    EXPECT_EQ(CodeOf([&] { lodrix_->LoadTargetToleranceEx(4); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVG_102", "STVG_102", "STVG_112"}));
}

}  // namespace
