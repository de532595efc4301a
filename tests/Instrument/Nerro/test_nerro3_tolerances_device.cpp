// NerroDevice3 tolerances, target factors and selected items.  On a
// simulated device: the Set operations over the 122 and 112 tables, the
// transfers through the offline handlers (keys written and read back, the
// refusals that leave the map unchanged).  Against a scripted Nerro of
// protocol version 3 over loopback TCP: what the loads and saves send, the
// ER2 "no such target" answer, and the checks that refuse a save before its
// first command.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroDevice3.h"
#include "Instrument/Nerro/NerroFixtures.h"
#include "Instrument/Tolerances/ToleranceTestSupport.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::Same;
using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

// Every record of both condition sets, in map order, for comparisons.
std::vector<std::int32_t> Flatten(const NerroToleranceMap (&maps)[2]) {
    // Eight numbers per record, with data type and item id among them, so two results are equal
    // only if the same items carry the same values and flags. An empty result means that no table
    // is held.
    std::vector<std::int32_t> out;
    for (const auto& m : maps)
        for (const auto& [type, items] : m)
            for (const auto& [id, r] : items) {
                const VeltoTolerance& t = r.tolerance;
                out.insert(out.end(), {type, id, r.Valid, r.Dirty, t.upper_enable, t.upper_value, t.lower_enable,
                                       t.lower_value});
            }
    return out;
}

// ============================================================ offline
class Nerro3Tolerances : public velto::test::OfflineDeviceTest<NerroDevice3> {
protected:
    // Counts keys instead of naming them, so a test can check that a whole table was written or
    // that nothing was.
    std::size_t KeysStartingWith(const std::string& prefix) const {
        std::size_t n = 0;
        for (const auto& [key, value] : dev.OfflineMap) n += key.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    // Reads a default tolerance back through the public getter, starting from zeros; Target does
    // the same for the held target.
    VeltoTolerance Default(int type, int set, int id) {
        VeltoTolerance t{};
        dev.GetTolerance(type, set, id, &t);
        return t;
    }
    VeltoTolerance Target(int type, int set, int id) {
        VeltoTolerance t{};
        dev.GetToleranceForTarget(type, set, id, &t);
        return t;
    }
};

TEST_F(Nerro3Tolerances, SetOperationsCheckEachItemInItsTable) {
    // Two refusals are told apart: -9992 for a value outside the item's range and -9953 for an
    // item that the set does not have. The colour differences take no negative limit and nothing
    // at 2001, while L and WIG take -100 as a lower limit. MI and GU exist in set 0 but not in set
    // 1.
    const struct {
        const char* label;
        std::int32_t set, id;
        VeltoTolerance t;
        int code;
    } cases[] = {
        {"L of the classic items", 0, -1, {1, 100, 1, -100}, 0},
        {"WIG of the 112 pair", 0, -43, {1, 100, 1, -100}, 0},
        {"FMC2 of the extra items", 0, -49, {1, 100, 0, 0}, 0},
        {"DCybFMC2_2 of the extra items", 1, -52, {1, 100, 1, -100}, 0},
        {"FMC2 upper -1", 0, -49, {1, -1, 0, 0}, -9992},
        {"KSE upper 2001", 0, -45, {1, 2001, 1, 0}, -9992},
        {"E upper -1", 0, -22, {1, -1, 0, 0}, -9992},
        {"TintG_2 upper 2001", 1, -44, {1, 2001, 0, 0}, -9992},
        {"MI of set 1", 1, -21, {1, 10, 0, 0}, -9953},
        {"GU of set 1", 1, -20, {1, 10, 1, -10}, -9953},
        {"item -27", 0, -27, {1, 10, 0, 0}, -9953},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CodeOf([&] { dev.SetTolerance(0, c.set, c.id, &c.t); }), c.code);
        // The defaults are tried with data type 0 and the target with type 1, so both types pass
        // through the same item check.
        EXPECT_EQ(CodeOf([&] { dev.SetToleranceForTarget(1, c.set, c.id, &c.t); }), c.code);
        if (c.code == 0) {
            EXPECT_TRUE(Same(Default(0, c.set, c.id), c.t));
            EXPECT_TRUE(Same(Target(1, c.set, c.id), c.t));
        }
    }
}

TEST_F(Nerro3Tolerances, DefaultsLoadedAndSavedWriteEveryKeyOfBothTables) {
    ASSERT_EQ(KeysStartingWith("LMT_122_"), 0u);
    const auto before = dev.OfflineMap;
    dev.SaveDefaultToleranceEx();
    EXPECT_EQ(dev.OfflineMap, before) << "empty default maps: nothing to save";

    // Loading from a map without tolerance keys is no error: it fills the tables with zero
    // records, and that makes the save further down possible.
    dev.LoadDefaultToleranceEx();
    EXPECT_TRUE(Same(Default(1, 1, -52), VeltoTolerance{}));
    // One supported item missing under data type 1: refused, nothing written.
    dev.NerroCache.DefaultTolerance[1][1].erase(-24);
    EXPECT_EQ(CodeOf([&] { dev.SaveDefaultToleranceEx(); }), -9953);
    EXPECT_EQ(KeysStartingWith("LMT_122_") + KeysStartingWith("LMT_112_"), 0u);

    dev.LoadDefaultToleranceEx();
    dev.SaveDefaultToleranceEx();
    // 80 items in both sets together, 4 members each, 2 data types: 80 * 4 * 2 = 640. The 112
    // table has WIG and TintG in two sets: 4 * 4 * 2 = 32.
    EXPECT_EQ(KeysStartingWith("LMT_122_"), 640u);
    EXPECT_EQ(KeysStartingWith("LMT_112_"), 32u);
    // The last digit of a key is the data type. DCybFMC2_20 is therefore item DCybFMC2_2 under
    // type 0, and WIG1 is WIG under type 1.
    for (const char* key : {"LMT_122_UpperEnableL0", "LMT_122_LowerValueDCybFMC2_20", "LMT_122_LowerValueDCybFMC2_21",
                            "LMT_112_UpperValueWIG1"})
        EXPECT_EQ(Key(key), "0") << key;
    EXPECT_FALSE(Has("LMT_122_UpperEnableMI_20")) << "set 1 has no MI";
}

TEST_F(Nerro3Tolerances, SaveRefusesValuesTheInstrumentCannotHold) {
    // Only L may carry a negative upper limit here. The other rows cover each colour difference of
    // the classic items, MI, the extra items and the 112 pair, with bad values in the upper, lower
    // and enable members.
    const struct {
        const char* label;
        std::int32_t set, id;
        VeltoTolerance t;
        int code;
    } cases[] = {
        {"L upper -1", 0, -1, {1, -1, 0, 0}, 0},
        {"E upper -1", 0, -22, {1, -1, 0, 0}, -9992},
        {"CMC upper -1", 0, -23, {1, -1, 0, 0}, -9992},
        {"E94_2 upper -1", 1, -24, {1, -1, 0, 0}, -9992},
        {"E00 upper -1", 0, -25, {1, -1, 0, 0}, -9992},
        {"EH upper -1", 0, -26, {1, -1, 0, 0}, -9992},
        {"MI upper -1", 0, -21, {1, -1, 0, 0}, -9992},
        {"E99o upper -1", 0, -30, {1, -1, 0, 0}, -9992},
        {"FMC2 lower -1", 0, -49, {0, 0, 1, -1}, -9992},
        {"FMC2_2 lower -1", 1, -49, {0, 0, 1, -1}, -9992},
        {"WIG enable 2", 0, -43, {2, 0, 0, 0}, -9992},
        {"DCybFMC2 upper 2001", 0, -52, {1, 2001, 0, 0}, -9992},
    };
    // Both tables have to be held in full first; without these loads the saves would be refused as
    // incomplete and not for the value under test.
    dev.LoadDefaultToleranceEx();
    dev.LoadTargetToleranceEx(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Taken anew in each round, because the accepted L row does write to the map.
        const auto before = dev.OfflineMap;
        auto defaults = dev.NerroCache.DefaultTolerance[c.set][1][c.id];
        auto target = dev.NerroCache.Tolerance[c.set][0][c.id];
        // Written straight into the cache, past the checks of SetTolerance, so that the save has
        // to find the bad value itself. The default is spoiled under data type 1 and the target
        // under type 0.
        dev.NerroCache.DefaultTolerance[c.set][1][c.id] = ToleranceRecord{1, 1, c.t};
        dev.NerroCache.Tolerance[c.set][0][c.id] = ToleranceRecord{1, 1, c.t};
        EXPECT_EQ(CodeOf([&] { dev.SaveDefaultToleranceEx(); }), c.code);
        EXPECT_EQ(CodeOf([&] { dev.SaveTargetToleranceEx(5); }), c.code);
        if (c.code != 0) {
            EXPECT_EQ(dev.OfflineMap, before) << "nothing written";
        }
        // Puts the good records back, so that the next row fails or passes by its own value alone.
        dev.NerroCache.DefaultTolerance[c.set][1][c.id] = defaults;
        dev.NerroCache.Tolerance[c.set][0][c.id] = target;
    }
    // The -1 of the L row is still stored, under type 1 for the defaults and type 0 for target 5.
    // The refused saves after it have not written over it.
    EXPECT_EQ(Key("LMT_122_UpperValueL1"), "-1");
    EXPECT_EQ(Key("STV_122_UpperValueL5-0"), "-1");
}

TEST_F(Nerro3Tolerances, DefaultMapTextIsReadAsTheHandlersRead) {
    // An enable is taken by its low byte: 256 counts as 0 and 257 as 1, whereas 2 is refused. A
    // value must be a number within range, and negative only where the item allows it. The text
    // abc under UpperEnableMI_20 does no harm, because set 1 has no MI and the key is not read.
    const struct {
        const char* key;
        const char* text;
        int code;
    } cases[] = {
        {"LMT_122_UpperEnableL0", "2", -9992},    {"LMT_122_UpperEnableL0", "256", 0},
        {"LMT_122_UpperEnableL0", "257", 0},      {"LMT_122_UpperValueE0", "-1", -9992},
        {"LMT_122_UpperValueL0", "-1", 0},        {"LMT_122_UpperValueL0", "abc", -9992},
        {"LMT_122_UpperValueL0", "99999", -9992}, {"LMT_122_UpperValueL0", "", -9992},
        {"LMT_122_UpperEnableMI_20", "abc", 0},   {"LMT_112_UpperValueWIG1", "abc", -9992},
        {"LMT_122_LowerValueFMC21", "-1", -9992},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        // Both sets are emptied first, so that a failed load can be seen to store nothing, not
        // even the items read before the bad one.
        dev.NerroCache.DefaultTolerance[0].clear();
        dev.NerroCache.DefaultTolerance[1].clear();
        Key(c.key) = c.text;
        EXPECT_EQ(CodeOf([&] { dev.LoadDefaultToleranceEx(); }), c.code);
        if (c.code != 0) {
            EXPECT_TRUE(Flatten(dev.NerroCache.DefaultTolerance).empty()) << "nothing stored";
        }
        // Removes the planted key again; a missing key reads as zero and cannot disturb the next
        // row.
        dev.OfflineMap.erase(c.key);
    }
    Key("LMT_122_UpperEnableL0") = "257";
    Key("LMT_122_UpperValueL0") = "-1";
    // The key splits into item TintG_2 and data type 1, hence the lookup below with type 1, set 1
    // and id -44.
    Key("LMT_112_LowerValueTintG_21") = "-7";
    dev.LoadDefaultToleranceEx();
    // 257 - 256 = 1, so the enable is on, and the upper value -1 is allowed for L.
    EXPECT_TRUE(Same(Default(0, 0, -1), VeltoTolerance{1, -1, 0, 0}));
    EXPECT_TRUE(Same(Default(1, 1, -44), VeltoTolerance{0, 0, 0, -7}));
    Key("LMT_122_UpperEnableL0") = "256";
    dev.LoadDefaultToleranceEx();
    EXPECT_EQ(Default(0, 0, -1).upper_enable, 0);
}

TEST_F(Nerro3Tolerances, TargetsOfTheItemEKeyRuleStayApart) {
    // Joined plainly, item E of target 941 and item E94 of target 1 would both give
    // UpperValueE941-0. Item E therefore gets a dash before this target number. Each value equals
    // its target number, so a record read from the wrong key would show.
    dev.LoadTargetToleranceEx(941);
    const VeltoTolerance e{1, 941, 0, 0};
    dev.SetToleranceForTarget(0, 0, -22, &e);
    dev.SaveTargetToleranceEx(941);
    EXPECT_EQ(Key("STV_122_UpperValueE-941-0"), "941");

    dev.LoadTargetToleranceEx(1);
    const VeltoTolerance e94{1, 1, 0, 0};
    dev.SetToleranceForTarget(0, 0, -24, &e94);
    dev.SaveTargetToleranceEx(1);
    EXPECT_EQ(Key("STV_122_UpperValueE941-0"), "1");

    // Loads both targets again and checks both items in each, the one that was set and the one
    // that has to stay zero.
    dev.LoadTargetToleranceEx(941);
    EXPECT_TRUE(Same(Target(0, 0, -22), e));
    EXPECT_TRUE(Same(Target(0, 0, -24), VeltoTolerance{}));
    dev.LoadTargetToleranceEx(1);
    EXPECT_TRUE(Same(Target(0, 0, -24), e94));
    EXPECT_TRUE(Same(Target(0, 0, -22), VeltoTolerance{}));
}

TEST_F(Nerro3Tolerances, TargetTablesAndFactorsRoundTripAtTheHighestTarget) {
    // Nothing held yet: the completeness checks come before the target number.
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetToleranceEx(0); }), -9953);
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetParametricEx(0); }), -9953);
    // Target 1100 has no keys yet; the load fills its tables with zeros, which meets the
    // completeness check that refused the save above.
    dev.LoadTargetToleranceEx(1100);
    const VeltoTolerance wig{1, 300, 1, -300}, kse{1, 45, 1, -45}, l{1, 10, 0, 0};
    dev.SetToleranceForTarget(1, 1, -43, &wig);
    dev.SetToleranceForTarget(0, 1, -45, &kse);
    dev.SetToleranceForTarget(1, 0, -1, &l);
    const VeltoParametric cmc{{2.0, 1.5, 0.0}}, de94{{1.0, 1.25, 1.5}}, de00{{0.5, 0.75, 9.99}};
    for (int type : {0, 1}) {
        // The middle argument picks the formula: 0 for CMC, 1 for DE94, 2 for DE00. Setting all
        // three under both data types makes the factors complete without a load.
        dev.SetParametricForTarget(type, 0, &cmc);
        dev.SetParametricForTarget(type, 1, &de94);
        dev.SetParametricForTarget(type, 2, &de00);
    }
    dev.SaveTargetToleranceEx(1100);
    dev.SaveTargetParametricEx(1100);
    // The key is item WIG_2, target 1100 and data type 1 run together, with a dash before the
    // type.
    EXPECT_EQ(Key("STV_112_UpperValueWIG_21100-1"), "300");
    EXPECT_EQ(Key("STV_122_LowerValueKSE_21100-0"), "-45");
    EXPECT_TRUE(Has("STV_101_ParametricDE0011001-"));

    // Clears the held tables and factors, so that the comparisons below rest on what was read from
    // the map.
    dev.NerroCache.Tolerance[0].clear();
    dev.NerroCache.Tolerance[1].clear();
    dev.NerroCache.Parametric.clear();
    dev.LoadTargetToleranceEx(1100);
    dev.LoadTargetParametricEx(1100);
    EXPECT_TRUE(Same(Target(1, 1, -43), wig));
    EXPECT_TRUE(Same(Target(0, 1, -45), kse));
    EXPECT_TRUE(Same(Target(1, 0, -1), l));
    VeltoParametric back{};
    dev.GetParametricForTarget(1, 2, &back);
    // 9.99 has no exact binary form and is compared in single precision; 1.5 and 0.0 below are
    // exact and can be compared as doubles.
    EXPECT_FLOAT_EQ(static_cast<float>(back.factor[2]), 9.99f);
    dev.GetParametricForTarget(0, 0, &back);
    EXPECT_DOUBLE_EQ(back.factor[1], 1.5);
    EXPECT_DOUBLE_EQ(back.factor[2], 0.0);

    // The two numbers next to the valid range 1 to 1100. Everything is held in full by now, so the
    // saves get past the completeness check and are refused for the number, with -9992 in place of
    // the -9953 seen at the start.
    for (int n : {0, 1101}) {
        SCOPED_TRACE(n);
        const auto before = dev.OfflineMap;
        const auto n16 = static_cast<std::uint16_t>(n);
        EXPECT_EQ(CodeOf([&] { dev.LoadTargetToleranceEx(n16); }), -9992);
        EXPECT_EQ(CodeOf([&] { dev.SaveTargetToleranceEx(n16); }), -9992);
        EXPECT_EQ(CodeOf([&] { dev.LoadTargetParametricEx(n16); }), -9992);
        EXPECT_EQ(CodeOf([&] { dev.SaveTargetParametricEx(n16); }), -9992);
        EXPECT_EQ(CodeOf([&] { dev.LoadTargetSelectedTolerance(n16); }), -9992);
        EXPECT_EQ(CodeOf([&] { dev.SaveTargetSelectedTolerance(n16); }), -9992);
        EXPECT_EQ(dev.OfflineMap, before);
    }
}

TEST_F(Nerro3Tolerances, SelectedListsTravelAsInstrumentIndices) {
    // Nothing is stored yet, so all places come back as index -1, which the list holds as id 0.
    dev.LoadDefaultSelectedTolerance();
    EXPECT_TRUE(dev.NerroCache.DefaultSelectedTolerance.filled);
    for (std::int32_t id : dev.NerroCache.DefaultSelectedTolerance.list.id) EXPECT_EQ(id, 0) << "-1: an empty place";

    VeltoSelectedToleranceList list{};
    // Fills all 14 places in mixed order, with 0 as an empty place in the middle, so that
    // conversion and sorting both show.
    const std::int32_t ids[] = {-1, 0, -52, -43, -44, -30, -21, -20, -22, -14, -37, -19, -13, -26};
    std::memcpy(list.id, ids, sizeof ids);
    dev.NerroCache.SelectedTolerance.list = list;
    dev.SaveTargetSelectedTolerance(3);
    // The simulator keeps the indices in ascending order, empty places last.
    EXPECT_EQ(Key("STV_106_IndexNo3"), "0@12@13@17@18@19@20@25@26@32@33@34@42@-1");
    // Resets the list and its filled flag, so that both have to come from the load.
    dev.NerroCache.SelectedTolerance = {};
    dev.LoadTargetSelectedTolerance(3);
    EXPECT_TRUE(dev.NerroCache.SelectedTolerance.filled);
    // The same items in the order of their indices, which is not the order of the ids: -13 is
    // index 12, -22 is 13, -26 is 17 and -21 is 18. The empty place moves to the end.
    const std::int32_t sorted[] = {-1, -13, -22, -26, -21, -20, -14, -19, -37, -30, -43, -44, -52, 0};
    EXPECT_EQ(std::memcmp(dev.NerroCache.SelectedTolerance.list.id, sorted, sizeof sorted), 0);

    dev.NerroCache.DefaultSelectedTolerance.list = list;
    dev.SaveDefaultSelectedTolerance();
    EXPECT_EQ(Key("LMT_106_IndexNo"), "0@12@13@17@18@19@20@25@26@32@33@34@42@-1");

    // An id or an index without a row: -9953, nothing written or stored.
    const auto before = dev.OfflineMap;
    // The held list now has one id without an index. Target 0 below gives the same code, since the
    // ids are looked at before the number.
    dev.NerroCache.SelectedTolerance.list.id[5] = -27;
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetSelectedTolerance(3); }), -9953);
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetSelectedTolerance(0); }), -9953) << "the ids are checked first";
    EXPECT_EQ(dev.OfflineMap, before);
    // Index 43 lies one past 42, the index of -52.
    Key("STV_106_IndexNo4") = "0@43@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1";
    // Gives the held list a known content, so that the comparison after the failed load proves it
    // was not touched.
    dev.NerroCache.SelectedTolerance.list = list;
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetSelectedTolerance(4); }), -9953);
    EXPECT_EQ(std::memcmp(dev.NerroCache.SelectedTolerance.list.id, ids, sizeof ids), 0);
}

// ============================================================= online
class OnlineNerro3Tolerances : public velto::test::ScriptedNerroTest<::testing::Test, NerroDevice3> {
protected:
    // On 127.0.53.<id>.
    void Start(int id) {
        // Prepares replies for the whole set of reads and writes these tests use, then connects.
        // Loads fill the cache from these replies, and tests compare saves with them, so the
        // numbers in the replies and in the tests belong together.
        ASSERT_NO_FATAL_FAILURE(StartNerro(53, id, 3));
        FakeInstrument& f = *fake_;
        f.OnCommand("MCNG", 19, Fields().U16(0));
        for (int v : {2, 8, 80, 100, 101, 106, 112, 122}) f.OnCommand("STVS", v, Fields());
        for (int v : {101, 106, 112, 122}) f.OnCommand("LMTS", v, Fields());
        f.OnCommand("STVG", 101, ToleranceFactorsReply());
        f.OnCommand("LMTG", 101, ToleranceFactorsReply());
        // The 80 slots of the 122 table: upper slot + 100 * type.
        table_ = [](const FakeInstrument::Request& r) {
            const auto fields = r.Fields();
            // The data type is the last 16-bit field, low byte first, so its low byte is the
            // second from the end. That holds for target reads, where the target number comes
            // before it, and for default reads, where it stands alone.
            const int type = fields[fields.size() - 2];
            Fields reply;
            // Each slot takes 1 + 2 + 1 + 2 = 6 bytes: upper enable and value, then lower enable
            // and value. The value names its origin: slot 79 under type 1 gives 179.
            for (int slot = 0; slot < 80; ++slot) reply.U8(1).U16(static_cast<std::uint16_t>(slot + 100 * type)).U8(0).U16(0);
            return FakeInstrument::Reply(reply);
        };
        f.OnCommand("STVG", 122, table_);
        f.OnCommand("LMTG", 122, table_);
        whiteness_ = WhitenessReply;
        f.OnCommand("STVG", 112, whiteness_);
        f.OnCommand("LMTG", 112, whiteness_);
        Fields indices;
        // Unsorted and with empty places in between, so that a list that is reordered or closed up
        // on the way would be noticed.
        for (int i : {0, 13, 33, -1, 42, 39, -1, -1, -1, -1, -1, -1, -1, 19}) indices.I16(static_cast<std::int16_t>(i));
        f.OnCommand("STVG", 106, indices);
        f.OnCommand("LMTG", 106, indices);
        ASSERT_NO_FATAL_FAILURE(ConnectNerro());
    }
    // A stored spectral target header (with the protocol-3 header read) and
    // its data.
    void ScriptTarget() { ScriptGreyTarget(true); }
    // Returns the last n command codes, for calls that send other commands first. With fewer than
    // n it returns them all, so the comparison fails instead of stepping before the start of the
    // vector.
    std::vector<std::string> Tail(std::size_t n) const {
        const auto codes = SentCodes();
        return codes.size() < n ? codes : std::vector<std::string>(codes.end() - static_cast<std::ptrdiff_t>(n), codes.end());
    }
    // Kept as members so that a test can replace a reply by an error and then put the regular one
    // back.
    FakeInstrument::Handler table_, whiteness_;
};

TEST_F(OnlineNerro3Tolerances, TargetLoadReadsBothTablesAndNoSuchTargetIsNoData) {
    Start(1);
    ScriptTarget();
    nerro_->LoadTargetInfo(1000);
    // The factors, the 122 table and the 112 table are each read once per data type, and the
    // selected items once.
    EXPECT_EQ(Tail(7), (std::vector<std::string>{"STVG_101", "STVG_101", "STVG_122", "STVG_122", "STVG_112",
                                                 "STVG_112", "STVG_106"}));
    const auto sent = Sent();
    // Fourth from the end is the second read of the 122 table: target 1000, then data type 1.
    EXPECT_EQ(sent[sent.size() - 4].second, Fields().U16(1000).U16(1).bytes());
    VeltoTolerance t{};
    nerro_->GetToleranceForTarget(1, 0, -1, &t);
    EXPECT_TRUE(Same(t, VeltoTolerance{1, 100, 0, 0})) << "slot 0, data type 1";
    nerro_->GetToleranceForTarget(0, 0, -49, &t);
    EXPECT_TRUE(Same(t, VeltoTolerance{1, 37, 0, 0})) << "FMC2: slot 37, an extra item";
    nerro_->GetToleranceForTarget(1, 1, -52, &t);
    EXPECT_TRUE(Same(t, VeltoTolerance{1, 179, 0, 0})) << "DCybFMC2_2: slot 79";
    nerro_->GetToleranceForTarget(1, 1, -44, &t);
    // WIG and TintG come from the replies to the 112 command, and their values differ from those
    // the 122 slots give.
    EXPECT_TRUE(Same(t, VeltoTolerance{1, 410, 1, -5}));

    // ER2 0x80000000 to any of the four reads: no such target, the maps unchanged.
    const auto before = Flatten(nerro_->NerroCache.Tolerance);
    // The error is planted in one table at a time. For 112 the 122 replies have already arrived in
    // full, and the held maps still must not change.
    for (int variant : {122, 112}) {
        SCOPED_TRACE(variant);
        fake_->OnCommand("STVG", variant, Error(0x80000000u));
        EXPECT_EQ(CodeOf([&] { nerro_->LoadTargetInfo(2); }), VELTO_ERROR_NO_DATA);
        EXPECT_EQ(Flatten(nerro_->NerroCache.Tolerance), before);
        // Just the code 0x80000000 means that the target does not exist. Any other instrument
        // error must stay apart from no data, or a caller would take a failure for an empty place.
        fake_->OnCommand("STVG", variant, Error(0x00000001u));
        const int other = CodeOf([&] { nerro_->LoadTargetToleranceEx(2); });
        EXPECT_NE(other, 0);
        EXPECT_NE(other, VELTO_ERROR_NO_DATA) << "another instrument error passes unchanged";
        EXPECT_EQ(Flatten(nerro_->NerroCache.Tolerance), before);
        // Restores the regular reply; otherwise the next round and the load at the end would still
        // meet the error.
        fake_->OnCommand("STVG", variant, variant == 122 ? table_ : whiteness_);
    }

    MarkSent();
    for (std::uint16_t n : {0, 1101}) {
        EXPECT_EQ(CodeOf([&] { nerro_->LoadTargetToleranceEx(n); }), VELTO_ERROR_INVALID_ARGUMENT) << n;
        EXPECT_EQ(CodeOf([&] { nerro_->LoadTargetParametricEx(n); }), VELTO_ERROR_INVALID_ARGUMENT) << n;
        EXPECT_EQ(CodeOf([&] { nerro_->LoadTargetSelectedTolerance(n); }), VELTO_ERROR_INVALID_ARGUMENT) << n;
    }
    EXPECT_TRUE(SentCodes().empty());
    nerro_->LoadTargetToleranceEx(1100);
    // Target 1100 is accepted and takes two reads of each table, one per data type.
    EXPECT_EQ(SentCodes().size(), 4u);
}

TEST_F(OnlineNerro3Tolerances, TargetSaveChecksEverythingBeforeItsFirstCommand) {
    Start(4);
    ScriptTarget();
    // A save needs a complete target in the cache; this load brings header, data, factors,
    // tolerances and selected items. The target number of the save, 7, may differ from the one
    // loaded.
    nerro_->LoadTargetInfo(5);
    nerro_->LoadTargetSelectedTolerance(5);
    // Place 2 holds index 33, which is WIG, -43; place 3 holds index -1, an empty place, kept as
    // 0.
    EXPECT_EQ(nerro_->NerroCache.SelectedTolerance.list.id[2], -43);
    EXPECT_EQ(nerro_->NerroCache.SelectedTolerance.list.id[3], 0);

    const struct {
        const char* label;
        // spoil writes one bad entry into the cache and repair undoes it. The four rows sit in
        // tables that go out late in the save, so a check made just before each command would
        // already have sent the header.
        std::function<void()> spoil, repair;
    } cases[] = {
        {"FMC2 lower -1", [&] { nerro_->NerroCache.Tolerance[0][1][-49].tolerance.lower_value = -1; },
         [&] { nerro_->NerroCache.Tolerance[0][1][-49].tolerance.lower_value = 0; }},
        {"TintG_2 enable 2", [&] { nerro_->NerroCache.Tolerance[1][0][-44].tolerance.upper_enable = 2; },
         [&] { nerro_->NerroCache.Tolerance[1][0][-44].tolerance.upper_enable = 1; }},
        {"selected id -27", [&] { nerro_->NerroCache.SelectedTolerance.list.id[0] = -27; },
         [&] { nerro_->NerroCache.SelectedTolerance.list.id[0] = -1; }},
        {"a factor 10", [&] { nerro_->NerroCache.Parametric[1][2].factors[0] = 10.0; },
         [&] { nerro_->NerroCache.Parametric[1][2].factors[0] = 1.0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.spoil();
        MarkSent();
        const int code = CodeOf([&] { nerro_->SaveTargetInfo(7); });
        // The code depends on which table was spoiled, so either one is accepted here. The case
        // after the loop fixes the code for a bad tolerance value.
        EXPECT_TRUE(code == VELTO_ERROR_INVALID_ARGUMENT || code == VELTO_ERROR_UNSUPPORTED_VALUE) << code;
        EXPECT_TRUE(SentCodes().empty());
        c.repair();
    }
    nerro_->NerroCache.Tolerance[0][1][-49].tolerance.lower_value = -1;
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->SaveTargetInfo(7); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(SentCodes().empty());
    nerro_->NerroCache.Tolerance[0][1][-49].tolerance.lower_value = 0;

    nerro_->SaveTargetInfo(7);
    // The selected items go out between the factors and the tolerance tables, unlike the load,
    // where they are read last.
    EXPECT_EQ(Tail(7), (std::vector<std::string>{"STVS_101", "STVS_101", "STVS_106", "STVS_122", "STVS_122",
                                                 "STVS_112", "STVS_112"}));
    const auto out = Sent();
    // Third from the end is the second 122 command, the one for data type 1. Its payload is the
    // target number and the type, 4 bytes, followed by 80 slots of 6 bytes.
    const auto& table1 = out[out.size() - 3].second;
    ASSERT_EQ(table1.size(), 4u + 480);
    // Slot 0 under type 1 goes out with the value 100 it was loaded with, now behind target number
    // 7.
    EXPECT_EQ(std::vector<std::uint8_t>(table1.begin(), table1.begin() + 10), Fields().U16(7).U16(1).U8(1).U16(100).U8(0).U16(0).bytes());

    MarkSent();
    nerro_->SaveTargetSelectedTolerance(7);
    ASSERT_EQ(SentCodes(), (std::vector<std::string>{"STVS_106"}));
    Fields expected;
    expected.U16(7);
    // The indices return in the places they were read from, empty ones included. The device does
    // not sort them; the ascending order in the offline test is the simulator's doing.
    for (int i : {0, 13, 33, -1, 42, 39, -1, -1, -1, -1, -1, -1, -1, 19}) expected.I16(static_cast<std::int16_t>(i));
    EXPECT_EQ(Sent()[0].second, expected.bytes());
}

TEST_F(OnlineNerro3Tolerances, DefaultsMoveFourCommandsAndAreStoredOnlyAfterAllReplies) {
    Start(5);
    nerro_->SaveDefaultInfo();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"LMTS_106"}))
        << "no tolerance table loaded or set: only the selected items go out";

    // The 112 replies come after the 122 ones, so an error here hits a load that is already half
    // done.
    fake_->OnCommand("LMTG", 112, Error(0x00000001u));
    EXPECT_NE(CodeOf([&] { nerro_->LoadDefaultToleranceEx(); }), 0);
    EXPECT_TRUE(Flatten(nerro_->NerroCache.DefaultTolerance).empty()) << "the 122 items wait for the 112 replies";
    fake_->OnCommand("LMTG", 112, whiteness_);
    MarkSent();

    nerro_->LoadDefaultToleranceEx();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"LMTG_122", "LMTG_122", "LMTG_112", "LMTG_112"}));
    VeltoTolerance t{};
    nerro_->GetTolerance(1, 0, -21, &t);
    EXPECT_TRUE(Same(t, VeltoTolerance{1, 118, 0, 0})) << "MI: slot 18";
    nerro_->GetTolerance(0, 1, -43, &t);
    EXPECT_TRUE(Same(t, VeltoTolerance{1, 300, 1, -5}));

    MarkSent();
    nerro_->SaveDefaultToleranceEx();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"LMTS_122", "LMTS_122", "LMTS_112", "LMTS_112"}));
    const auto sent = Sent();
    // A default table has no target number in front, so the type takes 2 bytes and the slots 480.
    EXPECT_EQ(sent[0].second.size(), 2u + 480);
    EXPECT_EQ(sent[3].second[0], 1) << "DataType 1 last";

    nerro_->LoadDefaultSelectedTolerance();
    // Place 13, the last one, holds index 19, which is GU, -20.
    EXPECT_EQ(nerro_->NerroCache.DefaultSelectedTolerance.list.id[13], -20);
    // The bad value sits in the last slot of the 122 table under data type 1. The empty list of
    // commands shows that all tables are checked before the first one goes out.
    nerro_->NerroCache.DefaultTolerance[1][1][-52].tolerance.upper_value = 2001;
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->SaveDefaultInfo(); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(SentCodes().empty());
    nerro_->NerroCache.DefaultTolerance[1][1][-52].tolerance.upper_value = 5;
    // The tolerances are valid again, so this refusal comes from the selected id without an index,
    // and it too comes before any command.
    nerro_->NerroCache.DefaultSelectedTolerance.list.id[1] = -28;
    EXPECT_EQ(CodeOf([&] { nerro_->SaveDefaultInfo(); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(SentCodes().empty());
    nerro_->NerroCache.DefaultSelectedTolerance.list.id[1] = 0;
    nerro_->SaveDefaultSelectedTolerance();
    ASSERT_EQ(SentCodes(), (std::vector<std::string>{"LMTS_106"}));
    // 14 places of 2 bytes each, with no target number in front.
    EXPECT_EQ(Sent()[0].second.size(), 28u);
}

}  // namespace
