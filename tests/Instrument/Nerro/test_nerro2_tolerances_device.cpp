// NerroDevice2 tolerances: the Set operations over the 102 and the 112
// tables with their codes (on a simulated device), and the transfers
// against a scripted Nerro of protocol version 2 over loopback TCP: what a
// load and a save send, and the checks that refuse a save before its first
// command.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroDevice2.h"
#include "Instrument/Nerro/NerroFixtures.h"
#include "Instrument/Tolerances/ToleranceTestSupport.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::Entries;
using velto::test::Same;
using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

// ------------------------------------------------------------ Set and Get
using Nerro2ToleranceSet = velto::test::OfflineDeviceTest<NerroDevice2>;

// Two codes are told apart. A bad value, a bad set number or a null pointer gives -9992; a type or
// item that is not supported gives -9953. The type is judged before the set, since type 2 with set
// 5 still gives -9953. MI and GU are refused for set 1, although GU is accepted for set 0 further
// down.
TEST_F(Nerro2ToleranceSet, BothOperationsTakeItemsOfEitherTableWithTheirCodes) {
    const struct {
        const char* label;
        std::int32_t type, set, id;
        VeltoTolerance t;
        int code;
    } cases[] = {
        {"WIG upper 2001", 0, 0, -43, {1, 2001, 1, -300}, -9992},
        {"TintG_2 lower enable 256", 0, 1, -44, {0, 0, 256, 0}, -9992},
        {"GU of set 1", 0, 1, -20, {1, 10, 1, -10}, -9953},
        {"MI of set 1", 0, 1, -21, {1, 10, 0, 0}, -9953},
        {"equal limits", 0, 0, -43, {1, 100, 1, 100}, -9992},
        {"E with a lower enable", 0, 0, -22, {1, 100, 1, 0}, -9992},
        {"L upper 2001", 0, 0, -1, {1, 2001, 0, 0}, -9992},
        {"type 2", 2, 0, -43, {1, 10, 0, 0}, -9953},
        {"type 2 before set 5", 2, 5, -43, {1, 10, 0, 0}, -9953},
        {"set -1", 0, -1, -43, {1, 10, 0, 0}, -9992},
        {"set 2", 0, 2, -43, {1, 10, 0, 0}, -9992},
    };
    // Ids that neither table supports, among them zero and a positive one. The loop below adds -31
    // to -36, both ends included.
    std::vector<std::int32_t> unsupported = {-27, -28, -29, -45, -46, 0, 1};
    for (std::int32_t id = -31; id >= -36; --id) unsupported.push_back(id);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The default and the target operation must agree on every case, so one table serves both.
        EXPECT_EQ(CodeOf([&] { dev.SetTolerance(c.type, c.set, c.id, &c.t); }), c.code);
        EXPECT_EQ(CodeOf([&] { dev.SetToleranceForTarget(c.type, c.set, c.id, &c.t); }), c.code);
    }
    for (std::int32_t id : unsupported) {
        // The tolerance is valid in itself, which leaves the id as the one possible reason for the
        // refusal.
        const VeltoTolerance t{1, 10, 0, 0};
        EXPECT_EQ(CodeOf([&] { dev.SetTolerance(0, 0, id, &t); }), -9953) << id;
        EXPECT_EQ(CodeOf([&] { dev.SetToleranceForTarget(0, 0, id, &t); }), -9953) << id;
    }
    EXPECT_EQ(CodeOf([&] { dev.SetTolerance(0, 0, -43, nullptr); }), -9992);
    // Has to come before the first accepted Set, as it counts the entries left by all refused
    // calls together.
    EXPECT_EQ(Entries(dev.NerroCache.DefaultTolerance), 0u) << "a refused Set stores nothing";

    const VeltoTolerance wig{1, 300, 1, -300};
    dev.SetTolerance(0, 0, -43, &wig);
    VeltoTolerance back{};
    dev.GetTolerance(0, 0, -43, &back);
    EXPECT_TRUE(Same(back, wig));
    // The upper limit 100 lies below the lower limit 500, but with the upper enable at 0 the pair
    // is accepted. The case of equal limits above, with both enables on, is refused.
    const VeltoTolerance open{0, 100, 1, 500};
    dev.SetToleranceForTarget(1, 1, -44, &open);
    dev.GetToleranceForTarget(1, 1, -44, &back);
    EXPECT_TRUE(Same(back, open));
    // Type 1 was set and type 0 was not, so an item of the whiteness table is stored for its own
    // type alone.
    EXPECT_EQ(CodeOf([&] { dev.GetToleranceForTarget(0, 1, -44, &back); }), VELTO_ERROR_NO_DATA);

    const VeltoTolerance gu{1, 20, 1, -20};
    // GU behaves differently from the whiteness items: set for type 1, it can be read back under
    // type 0 as well.
    dev.SetTolerance(1, 0, -20, &gu);
    for (int type : {0, 1}) {
        dev.GetTolerance(type, 0, -20, &back);
        EXPECT_TRUE(Same(back, gu)) << type;
    }
    // One entry for item -43 and two for GU, one under each type. The target tolerance set above
    // is kept elsewhere and does not count here.
    EXPECT_EQ(Entries(dev.NerroCache.DefaultTolerance), 3u);
}

// --------------------------------------------------------------- online
class OnlineNerro2Tolerances : public velto::test::ScriptedNerroTest<::testing::Test, NerroDevice2> {
protected:
    // On 127.0.51.<id>.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartNerro(51, id, 2));
        FakeInstrument& f = *fake_;
        f.OnCommand("MCNG", 19, Fields().U16(0));
        // Empty replies acknowledge the writes. All replies are registered before ConnectNerro, so
        // a test can load or save as soon as Start returns.
        for (int v : {2, 8, 100, 101, 102, 112}) f.OnCommand("STVS", v, Fields());
        for (int v : {101, 102, 112}) f.OnCommand("LMTS", v, Fields());
        f.OnCommand("STVG", 101, ToleranceFactorsReply());
        f.OnCommand("LMTG", 101, ToleranceFactorsReply());
        Fields table;
        // Every item of the classic table gets an enabled upper limit of 30 and a disabled lower
        // one, six bytes per item.
        for (int item = 0; item < 64; ++item) table.U8(1).U16(30).U8(0).U16(0);
        f.OnCommand("STVG", 102, table);
        f.OnCommand("LMTG", 102, table);
        // Unlike the classic table, this answer differs by DataType: item -44 of set 1 is read as
        // 410 for DataType 1, while the save below sends 400 for DataType 0.
        f.OnCommand("STVG", 112, WhitenessReply);
        f.OnCommand("LMTG", 112, WhitenessReply);
        ASSERT_NO_FATAL_FAILURE(ConnectNerro());
    }
    // A stored spectral target header and its data.
    void ScriptTarget() { ScriptGreyTarget(false); }
};

// The setters change the cache alone, for an item of either table, and reach the instrument only
// through a later save. A refused value sends nothing either.
TEST_F(OnlineNerro2Tolerances, SetOperationsSendNothing) {
    Start(1);
    const VeltoTolerance t{1, 300, 1, -300};
    nerro_->SetTolerance(0, 0, -43, &t);
    nerro_->SetToleranceForTarget(1, 1, -44, &t);
    nerro_->SetTolerance(0, 0, -1, &t);
    const VeltoTolerance high{1, 2001, 0, 0};
    EXPECT_EQ(CodeOf([&] { nerro_->SetToleranceForTarget(0, 0, -43, &high); }), -9992);
    EXPECT_TRUE(SentCodes().empty());
}

TEST_F(OnlineNerro2Tolerances, TargetLoadReadsTheWhitenessPairLastAndASaveSendsItLast) {
    Start(2);
    ScriptTarget();
    // Target number 0 is refused before any command goes out, whereas 1000 is accepted.
    EXPECT_EQ(CodeOf([&] { nerro_->LoadTargetInfo(0); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(SentCodes().empty());
    nerro_->LoadTargetInfo(1000);
    const auto codes = SentCodes();
    ASSERT_GE(codes.size(), 8u);
    EXPECT_EQ(codes.front(), "STVG_2");
    // Only the tail is compared, so the commands between the header and the tolerances stay open.
    // The size check above keeps the iterator arithmetic within the vector.
    EXPECT_EQ(std::vector<std::string>(codes.end() - 6, codes.end()),
              (std::vector<std::string>{"STVG_101", "STVG_101", "STVG_102", "STVG_102", "STVG_112", "STVG_112"}));
    const auto sent = Sent();
    // The request holds the target number and then the DataType, each as 16 bits, with type 0
    // asked before type 1.
    EXPECT_EQ(sent[sent.size() - 2].second, Fields().U16(1000).U16(0).bytes());
    EXPECT_EQ(sent.back().second, Fields().U16(1000).U16(1).bytes());
    VeltoTolerance t{};
    nerro_->GetToleranceForTarget(1, 1, -44, &t);
    EXPECT_TRUE(Same(t, VeltoTolerance{1, 410, 1, -5}));
    nerro_->GetToleranceForTarget(0, 0, -43, &t);
    EXPECT_TRUE(Same(t, VeltoTolerance{1, 100, 1, -5}));

    // A lower value the instrument could not hold: refused before the header goes out.
    nerro_->NerroCache.Tolerance[0][0][-43] = ToleranceRecord{1, 1, {0, 0, 1, 2001}};
    // Sets the starting point for SentCodes and Sent, which from here on list only what follows.
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->SaveTargetInfo(5); }), -9992);
    EXPECT_TRUE(SentCodes().empty());

    // The limit itself, -2000, is accepted, one step inside the refused size of 2001.
    nerro_->NerroCache.Tolerance[0][0][-43] = ToleranceRecord{1, 1, {0, 0, 1, -2000}};
    nerro_->SaveTargetInfo(5);
    const auto saved = SentCodes();
    ASSERT_GE(saved.size(), 6u);
    EXPECT_EQ(saved.front(), "STVS_2");
    EXPECT_EQ(std::vector<std::string>(saved.end() - 4, saved.end()),
              (std::vector<std::string>{"STVS_102", "STVS_102", "STVS_112", "STVS_112"}));
    const auto out = Sent();
    Fields type0;
    // Target number and DataType, then four items of six bytes: items -43 and -44 of set 0, then
    // the same of set 1. The first item comes from the cache line above, the other three are as
    // loaded, which shows that a save resends what it does not change.
    type0.U16(5).U16(0).U8(0).U16(0).U8(1).I16(-2000);  // WIG, from the cache
    type0.U8(1).U16(200).U8(1).I16(-5).U8(1).U16(300).U8(1).I16(-5).U8(1).U16(400).U8(1).I16(-5);
    EXPECT_EQ(out[out.size() - 2].second, type0.bytes());
    EXPECT_EQ(out.back().second.size(), 4u + 24);
    // Byte 2 is the low byte of the DataType, after the two bytes of the target number; the low
    // byte goes first.
    EXPECT_EQ(out.back().second[2], 1) << "DataType 1 second";
}

TEST_F(OnlineNerro2Tolerances, DefaultSaveSendsThePairOnlyWithTheClassicTable) {
    Start(3);
    nerro_->SaveDefaultInfo();
    EXPECT_TRUE(SentCodes().empty()) << "nothing loaded or set: nothing to save";

    nerro_->LoadDefaultInfo();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"LMTG_101", "LMTG_101", "LMTG_102", "LMTG_102", "LMTG_112",
                                                     "LMTG_112"}));
    // Index 4 is the first LMTG_112 request. Default tolerances have no target number, so the
    // DataType is the whole payload.
    EXPECT_EQ(Sent()[4].second, Fields().U16(0).bytes());
    VeltoTolerance t{};
    nerro_->GetTolerance(1, 0, -44, &t);
    EXPECT_TRUE(Same(t, VeltoTolerance{1, 210, 1, -5}));

    // An enable other than 0 or 1, placed in the last item of the last command. That even LMTS_101
    // stays unsent shows that the whole cache is checked before the first write.
    nerro_->NerroCache.DefaultTolerance[1][1][-44].tolerance.upper_enable = 2;
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->SaveDefaultInfo(); }), -9992);
    EXPECT_TRUE(SentCodes().empty()) << "refused before the factors go out";

    // Removes the whole record, the bad enable included, so the save now fails for the missing
    // item, with the other code.
    nerro_->NerroCache.DefaultTolerance[1][1].erase(-44);
    EXPECT_EQ(CodeOf([&] { nerro_->SaveDefaultInfo(); }), -9953) << "a supported item missing";
    EXPECT_TRUE(SentCodes().empty());

    const VeltoTolerance tint{1, 7, 0, 0};
    // Setting the item creates the erased record again, which makes the cache complete and lets
    // the save run.
    nerro_->SetTolerance(1, 1, -44, &tint);
    nerro_->SaveDefaultInfo();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"LMTS_101", "LMTS_101", "LMTS_102", "LMTS_102", "LMTS_112",
                                                     "LMTS_112"}));
    const auto sent = Sent();
    ASSERT_EQ(sent[5].second.size(), 2u + 24);
    EXPECT_EQ(sent[5].second[0], 1) << "DataType 1";
    // The last six bytes belong to item -44 of set 1, the one just set to {1, 7, 0, 0}.
    EXPECT_EQ(std::vector<std::uint8_t>(sent[5].second.end() - 6, sent[5].second.end()),
              Fields().U8(1).U16(7).U8(0).U16(0).bytes());
}

}  // namespace
