// WexoDevice (protocol 1) tolerances and parametric factors: the target
// transfers on a simulated instrument (keys, round trip, refused map
// values), and the default and target transfers against a scripted
// instrument over loopback TCP (order of the exchanges, the "no record"
// reply, every check before the first command).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Tolerances/ToleranceTestSupport.h"
#include "Instrument/Wexo/WexoDevice.h"
#include "Instrument/Wexo/WexoFixtures.h"
#include "support/FakeInstrument.h"

namespace wexo_tolerances {

using velto::test::Same;
using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::ToleranceItemReply;

std::size_t CountPrefix(const OfflineMap& map, const std::string& prefix) {
    std::size_t n = 0;
    // rfind with start position 0 can match at the beginning alone, which makes it a "starts with"
    // test; the bool adds 0 or 1 to the count.
    for (const auto& entry : map) n += entry.first.rfind(prefix, 0) == 0;
    return n;
}

// ------------------------------------------------------------ offline
class OfflineWexoTolerances : public ::testing::Test {
protected:
    // Offline, the transfers read and write text entries in dev.OfflineMap instead of exchanging
    // commands. The tests inspect or alter those entries directly, and reach into dev.WexoCache
    // where the public setters would not give them the state they need.
    OfflineWexoTolerances() : dev(0, ConnectInfo{}, nullptr) {
        dev.OfflineMode = true;
        dev.BuildOfflineMap();
        dev.Connect();
    }
    WexoDevice dev;
};

TEST_F(OfflineWexoTolerances, TargetSavesNeedTheFactorsButNotTheTolerances) {
    // ClearTargetInfo refills the target from the loaded defaults. Without LoadDefaultInfo the
    // target has no factors, so the parametric save fails before it writes a key.
    dev.ClearTargetInfo();  // no defaults loaded: nothing to copy
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetParametric(5); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(CountPrefix(dev.OfflineMap, "STV_101_"), 0u);

    dev.SaveTargetTolerance(5);
    // A tolerance missing from the target is saved as disabled with value 0 instead of being
    // refused. 26 items * 4 fields * 6 angles = 624 keys.
    EXPECT_EQ(CountPrefix(dev.OfflineMap, "STV_102_"), 624u);
    for (const auto& [key, value] : dev.OfflineMap) {
        if (key.rfind("STV_102_", 0) == 0) {
            EXPECT_EQ(value, "0") << key;
        }
    }
    EXPECT_EQ(dev.OfflineMap.count("STV_102_UpperEnableL5-0"), 1u);
    // A key ends in the target number, a dash and the angle, with nothing between item name and
    // target. This one is item FF_2 of target 5 at angle 5, not item FF_ of target 25.
    EXPECT_EQ(dev.OfflineMap.count("STV_102_LowerValueFF_25-5"), 1u);

    EXPECT_EQ(CodeOf([&] { dev.SaveTargetTolerance(201); }), VELTO_ERROR_INVALID_ARGUMENT);
    // The target number is one byte on the wire and 257 cut to a byte is 1, so the range check has
    // to see the full value. The upper end is 200, as the refusal of 201 shows.
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetTolerance(257); }), VELTO_ERROR_INVALID_ARGUMENT);  // not target 1
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetTolerance(0); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CountPrefix(dev.OfflineMap, "STV_102_"), 624u);
}

TEST_F(OfflineWexoTolerances, TargetRoundTripThroughTheMap) {
    // The defaults must be loaded before ClearTargetInfo, which copies them; SaveTargetParametric
    // below needs the factors this brings in.
    dev.LoadDefaultInfo();
    dev.ClearTargetInfo();
    const VeltoTolerance l{1, -150, 1, -300};
    const VeltoTolerance e2{1, 1500, 0, 0};
    const VeltoTolerance ff2{0, 0, 1, -2000};
    // Directions 12 to 17 stand for angles 0 to 5, the second argument is the tolerance set and
    // the negative number names the item. So 16, 1, -22 is E in set 1 at angle 4, saved under E_2,
    // target 12, as "E_212-4".
    dev.SetToleranceForTarget(12, 0, -1, &l);
    dev.SetToleranceForTarget(16, 1, -22, &e2);
    // FF is held once per set, not per angle: set through direction 17, it is saved for angle 0 as
    // well as angle 5 and reads back through direction 13.
    dev.SetToleranceForTarget(17, 1, -29, &ff2);
    const VeltoParametric de00{{0.01, 30, 2.5}};
    dev.SetParametricForTarget(15, 2, &de00);
    dev.SaveTargetParametric(12);
    dev.SaveTargetTolerance(12);
    EXPECT_EQ(dev.OfflineMap.at("STV_102_UpperEnableL12-0"), "1");
    EXPECT_EQ(dev.OfflineMap.at("STV_102_UpperValueL12-0"), "-150");
    EXPECT_EQ(dev.OfflineMap.at("STV_102_UpperValueE_212-4"), "1500");
    EXPECT_EQ(dev.OfflineMap.at("STV_102_LowerValueFF_212-5"), "-2000");
    EXPECT_EQ(dev.OfflineMap.at("STV_102_LowerValueFF_212-0"), "-2000");  // FF for all angles
    // Factors are written with six decimals and joined by @. Direction 15 becomes angle 3 in the
    // key, and CMC below has two factors where DE00 has three.
    EXPECT_EQ(dev.OfflineMap.at("STV_101_ParametricDE0012-3"), "0.010000@30.000000@2.500000");
    EXPECT_EQ(dev.OfflineMap.at("STV_101_ParametricCMC12-0"), "1.000000@1.000000");

    // A fresh target from other defaults, then the saved one loaded back.
    dev.WexoCache.ClearTargetTolerance();
    // Both clears are needed for the load to prove anything: the values set above must be gone
    // from the cache, so that what is read afterwards can have come from the map alone.
    dev.ClearTargetInfo();
    dev.LoadTargetParametric(12);
    dev.LoadTargetTolerance(12);
    VeltoTolerance t{};
    dev.GetToleranceForTarget(12, 0, -1, &t);
    EXPECT_TRUE(Same(t, l));
    dev.GetToleranceForTarget(16, 1, -22, &t);
    EXPECT_TRUE(Same(t, e2));
    dev.GetToleranceForTarget(13, 1, -29, &t);
    EXPECT_TRUE(Same(t, ff2));
    dev.GetToleranceForTarget(13, 0, -28, &t);
    EXPECT_TRUE(Same(t, (VeltoTolerance{0, 1, 0, 0})));  // a default the target kept
    VeltoParametric p{};
    dev.GetParametricForTarget(15, 2, &p);
    // Exact comparison works because 0.010000 parses to the same double as the literal 0.01.
    EXPECT_EQ(p.factor[0], 0.01);
    EXPECT_EQ(p.factor[1], 30.0);
    EXPECT_EQ(p.factor[2], 2.5);
    dev.GetParametricForTarget(17, 0, &p);
    // Formula 0, CMC, stores two factors, so the third slot of the result reads 0.
    EXPECT_EQ(p.factor[2], 0.0);

    // A value the instrument cannot hold: the load fails and keeps the cache.
    dev.OfflineMap["STV_102_UpperValueL12-0"] = "2500";
    // This value differs from both the saved -150 and the refused 2500, so a load that had stored
    // part of its data before failing would be noticed.
    const VeltoTolerance other{1, 7, 0, 0};
    dev.SetToleranceForTarget(12, 0, -1, &other);
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetTolerance(12); }), VELTO_ERROR_INVALID_ARGUMENT);
    dev.GetToleranceForTarget(12, 0, -1, &t);
    EXPECT_TRUE(Same(t, other));
    // Another target's keys are not read.
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetTolerance(1); }), 0);
    dev.GetToleranceForTarget(12, 0, -1, &t);
    EXPECT_TRUE(Same(t, (VeltoTolerance{0, 0, 0, 0})));
}

TEST_F(OfflineWexoTolerances, DefaultSaveChecksEveryRecordFirst) {
    dev.LoadDefaultInfo();
    const OfflineMap before = dev.OfflineMap;
    // The cache is indexed by set, then by a bit for the angle, then by item: 8 is 1 << 3, angle
    // 3, and -22 is E. E is unsigned on the wire, so -5 has no encoding. Comparing the whole map
    // afterwards shows that records ahead of the bad one were not written either.
    dev.WexoCache.DefaultTolerance[1][8][-22] = VeltoTolerance{1, -5, 0, 0};
    EXPECT_EQ(CodeOf([&] { dev.SaveDefaultInfo(); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(dev.OfflineMap, before);
    // 65636 is 65536 + 100: cut to 16 bits it would turn into a plausible 100, so the check must
    // come before the narrowing.
    dev.WexoCache.DefaultTolerance[1][8][-22] = VeltoTolerance{1, 65636, 0, 0};
    EXPECT_EQ(CodeOf([&] { dev.SaveDefaultInfo(); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(dev.OfflineMap, before);

    // The tolerance is made valid again so that the factor alone causes the next failure. 30 is
    // accepted as a factor in the round-trip test, and 30.5 is refused.
    dev.WexoCache.DefaultTolerance[1][8][-22] = VeltoTolerance{1, 5, 0, 0};
    dev.WexoCache.DefaultParametric[32][1].factors.factor[2] = 30.5;
    EXPECT_EQ(CodeOf([&] { dev.SaveDefaultInfo(); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(dev.OfflineMap, before);
    // Erasing the record also removes the bad 30.5. A missing factor record is an error of its
    // own, no data, whereas the default save skips a missing tolerance.
    dev.WexoCache.DefaultParametric[32].erase(1);
    EXPECT_EQ(CodeOf([&] { dev.SaveDefaultInfo(); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(dev.OfflineMap, before);
}

TEST_F(OfflineWexoTolerances, DefaultLoadStoresEachItemAsItGoes) {
    // The key names formula 2 at angle 3, which the cache files under 1 << 3 = 8 with formula id
    // 1. Loading goes formula by formula, so CMC is already stored for that angle, and the
    // tolerances, which come after the factors, have not been started.
    dev.OfflineMap["LMT_2_Parametric3"] = "0.5";  // one factor where three belong
    EXPECT_EQ(CodeOf([&] { dev.LoadDefaultInfo(); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(dev.WexoCache.DefaultParametric[8].count(0), 1u);  // CMC came first
    EXPECT_EQ(dev.WexoCache.DefaultParametric[8].count(1), 0u);
    EXPECT_TRUE(dev.WexoCache.DefaultTolerance[0].empty());

    dev.OfflineMap["LMT_2_Parametric3"] = "1@1@1";
    // An enable flag takes 0 or 1, so 3 is refused. The suffix 2-1 is angle 2 in set 1. Set 0 is
    // loaded completely before set 1, and within an item the angles rise, so angle 1 (bit 2) is
    // stored while angle 2 (bit 4) is not.
    dev.OfflineMap["LMT_13_UpperEnable2-1"] = "3";
    EXPECT_EQ(CodeOf([&] { dev.LoadDefaultInfo(); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(dev.WexoCache.DefaultTolerance[0][32].size(), 13u);  // set 0 complete
    EXPECT_EQ(dev.WexoCache.DefaultTolerance[1][2].count(-4), 1u);  // angle 1 of item C
    EXPECT_EQ(dev.WexoCache.DefaultTolerance[1][4].count(-4), 0u);  // angle 2 failed
}

TEST(WexoConverters, ListsOfFactors) {
    const double in[3] = {1.5, 2.5, 3.5};
    EXPECT_EQ(DoubleArrayToVector(in, 2), (std::vector<double>{1.5, 2.5}));
    // The source is taken to have three elements: a longer length is filled up with zeros instead
    // of reading past the array.
    EXPECT_EQ(DoubleArrayToVector(in, 5), (std::vector<double>{1.5, 2.5, 3.5, 0.0, 0.0}));
    EXPECT_EQ(DoubleArrayToVector3(in), (std::vector<double>{1.5, 2.5, 3.5}));
    double out[3] = {-1, -1, -1};
    // A short vector overwrites the elements it has and leaves the rest of the array alone; a long
    // one is cut after three, so the 4 further down is dropped.
    DoubleVectorToArray3({7.0}, out);
    EXPECT_EQ(out[0], 7.0);
    EXPECT_EQ(out[1], -1.0);
    DoubleVectorToArray3({1, 2, 3, 4}, out);
    EXPECT_EQ(out[2], 3.0);
}

// ------------------------------------------------------------- online
// A target table reply of 26 items, each 0, 1, 0, 0 but the given ones.
Fields TableReply(const std::map<int, Fields>& items = {}) { return velto::test::ToleranceTableReply(26, items); }

class OnlineWexoTolerances : public velto::test::ScriptedWexoTest<> {
protected:
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(78, host));  // 127.0.78.<host>: this file's own net
        ScriptWexoConnect();
        FakeInstrument& f = *fake_;
        // Formula 1 carries two factors and formulas 2 and 3 carry three each. Different numbers
        // per formula make a mix-up between them visible.
        f.OnCommand("LMTG", 1, Fields().F64(1.5).F64(2.5));
        f.OnCommand("LMTG", 2, Fields().F64(1).F64(1).F64(1));
        f.OnCommand("LMTG", 3, Fields().F64(2).F64(2).F64(2));
        // An item's variant doubles as its command number for both LMTG and LMTS, so the item
        // table drives the script and the expected order alike.
        for (const ToleranceItem& item : kWexoToleranceItems) {
            f.OnCommand("LMTG", item.variant, ToleranceItemReply(1, 100, 0, 0));
            f.OnCommand("LMTS", item.variant, Fields());
        }
        for (int v : {1, 2, 3}) f.OnCommand("LMTS", v, Fields());
        for (int v : {101, 102}) f.OnCommand("STVS", v, Fields());
        ConnectWexo();
    }
    std::vector<std::string> Codes(std::size_t from) const {
        std::vector<std::string> out;
        for (const auto& s : Sent(from)) out.push_back(s.first);
        return out;
    }
    // The codes of the default transfers in their order: the three formulas
    // for the six angles, then set 0 and set 1 of every item for six angles.
    static std::vector<std::string> DefaultOrder(const char* family) {
        std::vector<std::string> out;
        for (int v = 1; v <= 3; ++v)
            for (int d = 0; d < 6; ++d) out.push_back(std::string(family) + "_" + std::to_string(v));
        for (int set = 0; set < 2; ++set)
            for (const ToleranceItem& item : kWexoToleranceItems)
                for (int d = 0; d < 6; ++d) out.push_back(std::string(family) + "_" + std::to_string(item.variant));
        return out;
    }
};

TEST_F(OnlineWexoTolerances, DefaultsTravelFormulaByFormulaThenItemByItem) {
    Start(1);
    std::size_t mark = fake_->RequestCount();
    wexo_->LoadDefaultInfo();
    EXPECT_EQ(Codes(mark), DefaultOrder("LMTG"));
    auto sent = Sent(mark);
    EXPECT_EQ(sent[5].second, Fields().I32(5).bytes());
    EXPECT_EQ(sent[18].second, Fields().I32(0).I32(0).bytes());     // item 10, angle 0, set 0
    // 18 factor requests and the 13 * 6 = 78 of set 0 come first, then 7 more: six angles of the
    // first item and angle 1 of the second.
    EXPECT_EQ(sent[18 + 78 + 7].second, Fields().I32(1).I32(1).bytes());  // item 11, angle 1, set 1
    VeltoParametric p{};
    wexo_->GetParametric(14, 0, &p);
    EXPECT_EQ(p.factor[1], 2.5);
    EXPECT_EQ(p.factor[2], 0.0);
    VeltoTolerance t{};
    wexo_->GetTolerance(17, 1, -29, &t);
    EXPECT_TRUE(Same(t, (VeltoTolerance{1, 100, 0, 0})));

    const VeltoTolerance e{1, 1500, 0, 0};
    wexo_->SetTolerance(15, 1, -22, &e);
    mark = fake_->RequestCount();
    wexo_->SaveDefaultInfo();
    EXPECT_EQ(Codes(mark), DefaultOrder("LMTS"));
    sent = Sent(mark);
    EXPECT_EQ(sent[0].second, Fields().I32(0).F64(1.5).F64(2.5).bytes());
    EXPECT_EQ(sent[17].second, Fields().I32(5).F64(2).F64(2).F64(2).bytes());
    // E (item 23, the sixth item) of angle 3 in set 1.
    EXPECT_EQ(sent[18 + 78 + 5 * 6 + 3].second, Fields().I32(3).I32(1).I32(1).U16(1500).I32(0).U16(0).bytes());

    // A record no command can carry: nothing at all is sent.
    wexo_->WexoCache.DefaultTolerance[1][8][-22] = VeltoTolerance{1, -5, 0, 0};
    mark = fake_->RequestCount();
    // The 18 factor records and set 0 would go out ahead of this one, so an empty list shows that
    // checking finishes before sending starts.
    EXPECT_EQ(CodeOf([&] { wexo_->SaveDefaultInfo(); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Codes(mark).empty());
}

TEST_F(OnlineWexoTolerances, DefaultSaveSkipsMissingRecords) {
    Start(2);
    // The eighteen factor records are filled in because a default save without one of them fails;
    // the tolerances are left out apart from the one below.
    for (int d = 0; d < 6; ++d)
        for (std::int32_t id = 0; id < 3; ++id) {
            const VeltoParametric p{{1, 1, 1}};
            wexo_->SetParametric(12 + d, id, &p);
        }
    const VeltoTolerance l{1, 20, 1, -20};
    wexo_->SetTolerance(14, 0, -1, &l);
    const std::size_t mark = fake_->RequestCount();
    wexo_->SaveDefaultInfo();
    const auto codes = Codes(mark);
    // 18 factor commands plus the single tolerance. It was set through direction 14, so the
    // payload has angle 2 and set 0, and L goes out as signed 16 bits, which lets it carry -20.
    ASSERT_EQ(codes.size(), 19u);
    EXPECT_EQ(codes.back(), "LMTS_10");
    EXPECT_EQ(Sent(mark).back().second, Fields().I32(2).I32(0).I32(1).I16(20).I32(1).I16(-20).bytes());
}

TEST_F(OnlineWexoTolerances, TargetLoadAnsweredNoRecordKeepsTheCache) {
    Start(3);
    const VeltoTolerance kept{1, 5, 0, 0};
    wexo_->SetToleranceForTarget(12, 0, -1, &kept);
    fake_->OnCommand("STVG", 102, [](const FakeInstrument::Request& r) {
        const auto b = r.Fields();
        // Byte 0 of the request is the target and bytes 1 to 4 the angle, low byte first, so b[1]
        // is enough to recognise angle 3.
        if (b.size() >= 2 && b[1] == 3) return Error(0x80000000u);
        return FakeInstrument::Reply(TableReply({{0, ToleranceItemReply(1, 9, 0, 0)}}));
    });
    const std::size_t mark = fake_->RequestCount();
    EXPECT_EQ(CodeOf([&] { wexo_->LoadTargetTolerance(7); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(Codes(mark), (std::vector<std::string>{"STVG_102", "STVG_102", "STVG_102", "STVG_102"}));
    EXPECT_EQ(Sent(mark)[3].second, Fields().U8(7).I32(3).bytes());
    VeltoTolerance t{};
    wexo_->GetToleranceForTarget(12, 0, -1, &t);
    // Angles 0 to 2 had already been answered with 9 for this item. The 5 is still there because a
    // target load replaces the cache after the last table has arrived, not table by table.
    EXPECT_TRUE(Same(t, kept));

    // Another error passes unchanged.
    FakeInstrument::Reply busy;
    busy.status = "ER2 ";
    busy.statusNumber = 0x00000004u;
    fake_->OnCommand("STVG", 101, busy);
    EXPECT_NE(CodeOf([&] { wexo_->LoadTargetParametric(7); }), VELTO_ERROR_NO_DATA);
}

TEST_F(OnlineWexoTolerances, UncheckedReplyValuesStopTheWholeTargetSave) {
    Start(4);
    // Angle 5 answers CMC (item 6) with 2500; unsigned E of set 1 with 65386.
    fake_->OnCommand("STVG", 102, [](const FakeInstrument::Request& r) {
        const auto b = r.Fields();
        if (b.size() >= 2 && b[1] == 5) return FakeInstrument::Reply(TableReply({{6, ToleranceItemReply(1, 2500, 0, 0)}}));
        // The table holds the 13 items of set 0, then those of set 1, so item 18 is 13 + 5, the
        // sixth of set 1. -150 as unsigned 16 bits is 65536 - 150 = 65386.
        return FakeInstrument::Reply(TableReply({{18, ToleranceItemReply(1, static_cast<std::uint16_t>(-150), 0, 0)}}));
    });
    // This load accepts values that a save refuses; the online path does not check them as the
    // offline one does. The save below must therefore validate the six tables before it sends the
    // first.
    wexo_->LoadTargetTolerance(9);
    VeltoTolerance t{};
    wexo_->GetToleranceForTarget(17, 0, -23, &t);
    EXPECT_EQ(t.upper_value, 2500);
    wexo_->GetToleranceForTarget(12, 1, -22, &t);
    EXPECT_EQ(t.upper_value, 65386);  // unsigned values are widened without sign
    std::size_t mark = fake_->RequestCount();
    EXPECT_EQ(CodeOf([&] { wexo_->SaveTargetTolerance(9); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Codes(mark).empty());

    // With storable values the six tables go out in angle order, each item in place.
    fake_->OnCommand("STVG", 102, FakeInstrument::Reply(TableReply({{25, ToleranceItemReply(1, static_cast<std::uint16_t>(-7), 0, 0)}})));
    wexo_->LoadTargetTolerance(9);
    mark = fake_->RequestCount();
    wexo_->SaveTargetTolerance(9);
    const auto sent = Sent(mark);
    ASSERT_EQ(sent.size(), 6u);
    Fields expected;
    // The payload is the target, the angle and the table exactly as it was received: -7 survives
    // the trip through the cache and comes out as the same 16 bits. Index 4 is angle 4.
    expected.U8(9).I32(4).Bytes(TableReply({{25, ToleranceItemReply(1, static_cast<std::uint16_t>(-7), 0, 0)}}).bytes());
    EXPECT_EQ(sent[4].second, expected.bytes());
}

TEST_F(OnlineWexoTolerances, TargetFactorsTravelAngleByAngle) {
    Start(5);
    // The eight doubles are two factors for CMC and three for each of the other two formulas, 2 +
    // 3 + 3. Formula id 2 thus reads the last three, the 1.5 values.
    fake_->OnCommand("STVG", 101, Fields().F64(2).F64(1).F64(1).F64(1).F64(1).F64(1.5).F64(1.5).F64(1.5));
    std::size_t mark = fake_->RequestCount();
    wexo_->LoadTargetParametric(3);
    ASSERT_EQ(Codes(mark).size(), 6u);
    EXPECT_EQ(Sent(mark)[2].second, Fields().U8(3).I32(2).bytes());
    VeltoParametric p{};
    wexo_->GetParametricForTarget(16, 2, &p);
    EXPECT_EQ(p.factor[2], 1.5);
    // CMC uses two factors, so the 99 is neither refused nor sent: the payload below goes from 2,
    // 1 straight to the next formula.
    const VeltoParametric cmc{{2, 1, 99}};
    wexo_->SetParametricForTarget(14, 0, &cmc);
    mark = fake_->RequestCount();
    wexo_->SaveTargetParametric(3);
    const auto sent = Sent(mark);
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[2].second,
              Fields().U8(3).I32(2).F64(2).F64(1).F64(1).F64(1).F64(1).F64(1.5).F64(1.5).F64(1.5).bytes());
}

}  // namespace wexo_tolerances
