// JekraDevice3 tolerances against a scripted Jekra over loopback TCP
// (127.0.71.x): the target and default transfers on the wire, in their
// order and with their fields, and the no-data reply of a target read.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Jekra/JekraDevice3.h"
#include "Instrument/Tolerances/ToleranceTestSupport.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::Same;
using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;

// A full table in wire form: 79 items, the 40 of the first set and the 39 of the second, at six
// bytes each. Every item has the same upper limit switched on and the lower one off.
Fields ToleranceTable(std::uint16_t value) {
    Fields table;
    for (int item = 0; item < 79; ++item) table.U8(1).U16(value).U8(0).U16(0);
    return table;
}
// Eight floats: two for CMC, then three for each of the other two kinds. CMC has no third factor
// on the wire, and the device reads it as 0.
Fields Factors(float cmc) {
    Fields f;
    f.F32(cmc).F32(1.0f);
    for (int k = 0; k < 6; ++k) f.F32(2.0f);
    return f;
}
// The reply that the device turns into VELTO_ERROR_NO_DATA. The status number decides: the same
// ER2 with number 1 must come out as a different error.
FakeInstrument::Reply NoData() {
    FakeInstrument::Reply reply;
    reply.status = "ER2 ";
    reply.statusNumber = 0x80000000u;
    return reply;
}

class OnlineJekra3Tolerances : public velto::test::ScriptedHalvoTest<> {
protected:
    // Prepares the save commands alone. A test that loads scripts its own STVG or LMTG replies
    // before the call.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(71, id));
        ScriptConnectAs("Jekra", 3);
        ASSERT_NO_FATAL_FAILURE(ConnectAs(jekra_));
        for (const char* code : {"STVS", "LMTS"})
            for (int variant : {101, 106, 122}) fake_->OnCommand(code, variant, Fields());
    }
    std::shared_ptr<JekraDevice3> jekra_;
};

TEST_F(OnlineJekra3Tolerances, TargetReadsLoadTheCachesAndANoDataReplyLeavesThem) {
    Start(1);
    fake_->OnCommand("STVG", 122, ToleranceTable(30));
    fake_->OnCommand("STVG", 101, Factors(0.5f));
    MarkSent();
    jekra_->LoadTargetToleranceEx(7);
    jekra_->LoadTargetParametricEx(7);
    // One request per data type, type 0 first.
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVG_122", "STVG_122", "STVG_101", "STVG_101"}));
    const auto sent = Sent();
    // The request names the target and then the data type, 16 bits each. Index 1 is the second
    // tolerance read, index 2 the first factor read.
    EXPECT_EQ(sent[1].second, Fields().U16(7).U16(1).bytes());
    EXPECT_EQ(sent[2].second, Fields().U16(7).U16(0).bytes());
    VeltoTolerance t{};
    jekra_->GetToleranceForTarget(1, 1, -52, &t);
    EXPECT_TRUE(Same(t, VeltoTolerance{1, 30, 0, 0}));
    EXPECT_FLOAT_EQ(static_cast<float>(jekra_->NerroCache.Parametric[1][0].factors[0]), 0.5f);
    EXPECT_EQ(jekra_->NerroCache.Parametric[1][0].factors[2], 0.0);

    // No such target: ER2 0x80000000 to the type-1 read, after a good one.
    const auto secondRefused = [](Fields good) {
        return [good](const FakeInstrument::Request& r) {
            const auto fields = r.Fields();
            if (fields.size() >= 4 && fields[2] == 1) return NoData();
            return FakeInstrument::Reply(good);
        };
    };
    fake_->OnCommand("STVG", 122, secondRefused(ToleranceTable(9)));
    fake_->OnCommand("STVG", 101, secondRefused(Factors(3.0f)));
    MarkSent();
    EXPECT_EQ(CodeOf([&] { jekra_->LoadTargetToleranceEx(8); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(CodeOf([&] { jekra_->LoadTargetParametricEx(8); }), VELTO_ERROR_NO_DATA);
    // Four requests show that both loads got as far as their second read.
    EXPECT_EQ(SentCodes().size(), 4u);
    jekra_->GetToleranceForTarget(0, 0, -1, &t);
    // The type 0 table with 9 had already arrived, yet the cache still holds 30. A load therefore
    // keeps its tables aside until both are there.
    EXPECT_TRUE(Same(t, VeltoTolerance{1, 30, 0, 0})) << "the maps keep the earlier load";
    EXPECT_FLOAT_EQ(static_cast<float>(jekra_->NerroCache.Parametric[0][0].factors[0]), 0.5f);

    // Any other error passes on unchanged.
    FakeInstrument::Reply busy;
    busy.status = "ER2 ";
    busy.statusNumber = 0x1u;
    fake_->OnCommand("STVG", 122, [busy](const FakeInstrument::Request&) { return busy; });
    const int code = CodeOf([&] { jekra_->LoadTargetToleranceEx(8); });
    EXPECT_NE(code, VELTO_ERROR_NO_DATA);
    EXPECT_NE(code, 0);
}

TEST_F(OnlineJekra3Tolerances, IndexNumbersGoOutInTheirOrderWithRepeats) {
    Start(2);
    VeltoSelectedToleranceList list{};
    // A gap and a repeated -52, which must both survive on the wire. The rest of the list stays 0.
    const std::int32_t ids[] = {-52, -1, 0, -52, -21};
    std::memcpy(list.id, ids, sizeof ids);
    jekra_->SetSelectedToleranceForTarget(&list);
    // The last number, 42, stands behind a run of empty places. The getter below must close that
    // gap and return -52 in fifth place.
    fake_->OnCommand("STVG", 106, Fields().I16(0).I16(13).I16(18).I16(32).I16(-1).I16(-1).I16(-1).I16(-1).I16(-1)
                                      .I16(-1).I16(-1).I16(-1).I16(-1).I16(42));
    MarkSent();
    jekra_->SaveTargetIndexNo(1100);
    jekra_->LoadTargetIndexNo(1100);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    Fields expected;
    // Target, then the fourteen numbers: -52 as 42, -1 as 0, the gap as -1, 42 again, -21 as 18,
    // and nine empty places.
    expected.U16(1100).I16(42).I16(0).I16(-1).I16(42).I16(18);
    for (int k = 0; k < 9; ++k) expected.I16(-1);
    EXPECT_EQ(sent[0], (std::pair<std::string, Bytes>{"STVS_106", expected.bytes()}));
    EXPECT_EQ(sent[1], (std::pair<std::string, Bytes>{"STVG_106", Fields().U16(1100).bytes()}));
    VeltoSelectedToleranceList out{};
    jekra_->GetSelectedToleranceForTarget(&out);
    EXPECT_EQ(std::vector<std::int32_t>(out.id, out.id + 5), (std::vector<std::int32_t>{-1, -21, -22, -30, -52}));
}

TEST_F(OnlineJekra3Tolerances, SaveDefaultInfoSendsFactorsSelectionThenTables) {
    Start(3);
    fake_->OnCommand("LMTG", 101, Factors(1.5f));
    fake_->OnCommand("LMTG", 122, ToleranceTable(40));
    // 35 and 0 read as -45 and -1. The getter returns them the other way round, but the save
    // further down must send 35 first, so the getter's order must not reach the cache.
    fake_->OnCommand("LMTG", 106, Fields().I16(35).I16(0).I16(-1).I16(-1).I16(-1).I16(-1).I16(-1).I16(-1).I16(-1)
                                      .I16(-1).I16(-1).I16(-1).I16(-1).I16(-1));
    MarkSent();
    jekra_->LoadDefaultInfo();
    EXPECT_EQ(SentCodes(),
              (std::vector<std::string>{"LMTG_101", "LMTG_101", "LMTG_122", "LMTG_122", "LMTG_106"}));
    VeltoSelectedToleranceList out{};
    jekra_->GetSelectedTolerance(&out);
    EXPECT_EQ(out.id[0], -1);
    EXPECT_EQ(out.id[1], -45);

    // One refused value sends nothing at all.
    jekra_->NerroCache.DefaultTolerance[1][1][-1].tolerance = {1, 5000, 0, 0};
    MarkSent();
    EXPECT_EQ(CodeOf([&] { jekra_->SaveDefaultInfo(); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Sent().empty());

    const VeltoTolerance limits{1, 250, 1, -250};
    // Replaces the refused 5000 in the same entry, and with that the save can go through.
    jekra_->SetTolerance(1, 1, -1, &limits);
    MarkSent();
    jekra_->SaveDefaultInfo();
    // The selection goes out before the tables here, while the load asked for it after them.
    EXPECT_EQ(SentCodes(),
              (std::vector<std::string>{"LMTS_101", "LMTS_101", "LMTS_106", "LMTS_122", "LMTS_122"}));
    const auto sent = Sent();
    Fields selection;
    selection.I16(35).I16(0);
    for (int k = 0; k < 12; ++k) selection.I16(-1);
    EXPECT_EQ(sent[2].second, selection.bytes()) << "in the stored order";
    // The data type and 79 items of six bytes, 476 in all. Defaults carry no target number.
    EXPECT_EQ(sent[4].second.size(), 2u + 79u * 6u);
    EXPECT_EQ(sent[4].second[0], 1) << "data type 1";
}

TEST_F(OnlineJekra3Tolerances, SaveTargetInfoSendsHeaderFactorsSelectionThenTables) {
    Start(4);
    // The header commands that a complete target save adds to those from Start.
    for (int variant : {2, 8, 80, 100}) fake_->OnCommand("STVS", variant, Fields());
    for (int set = 0; set < 2; ++set)
        for (int d = 0; d < 2; ++d) {
            // Fills each map from the device's own item lists, because a save refuses a target
            // with a missing classic item.
            jekra_->NerroCache.Tolerance[set][d] = {};
            for (std::int32_t id : set == 0 ? Jekra3ToleranceItemsObsIll0 : Jekra3ToleranceItemsObsIll1)
                jekra_->NerroCache.Tolerance[set][d][id] = ToleranceRecord{1, 1, {1, 100, 0, 0}};
            for (int kind = 0; kind < 3; ++kind) jekra_->NerroCache.Parametric[d][kind] = ParametricRecord{1, 1, {1, 1, 1}};
        }
    VeltoTargetPropertyAll header{};
    const int date[6] = {2030, 1, 2, 3, 4, 5};
    std::memcpy(header.date, date, sizeof date);
    header.meas_mode = 1;
    header.meas_scie = 2;
    header.uuid[0] = 9;
    std::strcpy(header.name, "T");
    jekra_->SetTargetPropertyAll(&header);
    const std::vector<double> spectrum(39, 40.0);
    jekra_->SetTargetData(1, spectrum.data());
    jekra_->SetTargetData(2, spectrum.data());

    // One refused tolerance value: nothing at all goes out.
    jekra_->NerroCache.Tolerance[1][1][-52].tolerance = {1, 5000, 0, 0};
    MarkSent();
    EXPECT_EQ(CodeOf([&] { jekra_->SaveTargetInfo(1100); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Sent().empty());

    // Both limits are on, and 10 is below 50, so the entry is accepted.
    jekra_->NerroCache.Tolerance[1][1][-52].tolerance = {1, 50, 1, 10};
    MarkSent();
    jekra_->SaveTargetInfo(1100);
    // No selection was set in this test, and STVS_106 is still sent.
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVS_80", "STVS_100", "STVS_8", "STVS_101", "STVS_101",
                                                     "STVS_106", "STVS_122", "STVS_122"}));
}

}  // namespace
