// JekraDevice3 tolerances on a simulated "Jekra_3": the Set/Get checks and
// their codes, the selections and their order, the index numbers, the
// transfers of the 122 tables and the target factors, and the defaults as
// a whole.
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Jekra/JekraDevice3.h"
#include "Instrument/Tolerances/ToleranceTables.h"
#include "Instrument/Tolerances/ToleranceTestSupport.h"
#include "support/ExceptionCode.h"
#include "support/LogCapture.h"

namespace jekra3_tolerances {

using velto::test::Same;
using velto::test::FullMap;
using velto::test::SetUpperE;
using velto::test::CodeOf;

// Takes at most 14 ids, the length of the array, and does not check it. Places not given stay 0,
// which means empty in a list of ids.
VeltoSelectedToleranceList ListOf(std::vector<std::int32_t> head) {
    VeltoSelectedToleranceList list{};
    for (std::size_t i = 0; i < head.size(); ++i) list.id[i] = head[i];
    return list;
}
std::vector<std::int32_t> IdsOf(const VeltoSelectedToleranceList& list) { return {list.id, list.id + 14}; }
// Brings a list to exactly 14 entries, so a longer one would be cut. Ids are padded with 0, index
// numbers with -1.
std::vector<std::int32_t> Padded(std::vector<std::int32_t> head, std::int32_t fill) {
    head.resize(14, fill);
    return head;
}

// Runs the device without a connection: saves end up in dev.OfflineMap, and Key reads or plants
// single entries there. Tests also write to NerroCache directly to reach states without going
// through the setters. Mind the index order: the methods take (type, set, id), but the cache is
// Tolerance[set][type][id].
class Jekra3Tolerances : public velto::test::OfflineDeviceTest<JekraDevice3> {
protected:
    // Both types of both sets: every supported item (the extra ones too).
    void FillTargetMaps(const VeltoTolerance& t) {
        // The first index is the set, with its own item list, and d is the data type. Records are
        // written with both flags at 1, as a setter leaves them.
        for (int d = 0; d < 2; ++d) {
            dev.NerroCache.Tolerance[0][d] = FullMap(Jekra3ToleranceItemsObsIll0, t, 1, 1);
            dev.NerroCache.Tolerance[1][d] = FullMap(Jekra3ToleranceItemsObsIll1, t, 1, 1);
        }
    }
    // Only the first factor of type 0, kind 0 varies. The others are a valid 1, so a refused save
    // points at cmc0.
    void FillTargetFactors(double cmc0) {
        for (int d = 0; d < 2; ++d)
            for (int kind = 0; kind < 3; ++kind) dev.NerroCache.Parametric[d][kind] = ParametricRecord{1, 1, {1, 1, 1}};
        dev.NerroCache.Parametric[0][0].factors[0] = cmc0;
    }
};

// ------------------------------------------------------------- Set / Get
TEST_F(Jekra3Tolerances, SetChecksInOrderAndStoresExactlyTheRecord) {
    // Field order is upper enable, upper value, lower enable, lower value. This one has an upper
    // limit of 500 and no lower limit.
    const VeltoTolerance ok{1, 500, 0, 0};
    const struct {
        int type, set, id;
        VeltoTolerance t;
        int code;
    } refused[] = {
        {0, 1, -21, ok, VELTO_ERROR_UNSUPPORTED_VALUE},              // MI: first condition only
        {-1, 0, -1, ok, VELTO_ERROR_UNSUPPORTED_VALUE},              // type compared unsigned
        {2, 0, -1, ok, VELTO_ERROR_UNSUPPORTED_VALUE},
        {0, -1, -1, ok, VELTO_ERROR_INVALID_ARGUMENT},
        {0, 2, -1, ok, VELTO_ERROR_INVALID_ARGUMENT},
        {0, 0, -20, ok, VELTO_ERROR_UNSUPPORTED_VALUE},              // no GU
        {0, 0, -43, ok, VELTO_ERROR_UNSUPPORTED_VALUE},              // no whiteness table
        {0, 0, -1, {1, 100, 1, 100}, VELTO_ERROR_INVALID_ARGUMENT},  // lower not below upper
        {0, 0, -22, {1, 2001, 0, 0}, VELTO_ERROR_INVALID_ARGUMENT},  // classic range
        {0, 0, -22, {1, 50, 1, 0}, VELTO_ERROR_INVALID_ARGUMENT},    // a difference takes an upper limit only
        {1, 1, -49, {1, 10, 1, -1}, VELTO_ERROR_INVALID_ARGUMENT},   // extra range
        {0, 0, -1, {2, 100, 0, 0}, VELTO_ERROR_INVALID_ARGUMENT},    // enable flag
    };
    // Each row goes through the target setter and the default setter, which must refuse it with
    // the same code.
    for (const auto& r : refused) {
        EXPECT_EQ(CodeOf([&] { dev.SetToleranceForTarget(r.type, r.set, r.id, &r.t); }), r.code)
            << "type " << r.type << " set " << r.set << " id " << r.id;
        EXPECT_EQ(CodeOf([&] { dev.SetTolerance(r.type, r.set, r.id, &r.t); }), r.code) << r.id;
    }
    EXPECT_EQ(CodeOf([&] { dev.SetToleranceForTarget(0, 0, -1, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    // A refused set must not leave an entry behind, not even an empty one, since a map with a
    // single entry already counts as incomplete when it is saved.
    EXPECT_TRUE(dev.NerroCache.Tolerance[0].empty() && dev.NerroCache.Tolerance[1].empty());
    EXPECT_TRUE(dev.NerroCache.DefaultTolerance[0].empty() && dev.NerroCache.DefaultTolerance[1].empty());

    VeltoTolerance out{};
    // Valid arguments with nothing stored give the no-data code. The calls after it show that
    // null, a bad type and a bad set are reported as such, although the cache is just as empty.
    EXPECT_EQ(CodeOf([&] { dev.GetToleranceForTarget(0, 0, -1, &out); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(CodeOf([&] { dev.GetTolerance(0, 0, -1, &out); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(CodeOf([&] { dev.GetToleranceForTarget(0, 0, -1, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.GetTolerance(-1, 0, -1, &out); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.GetTolerance(0, -1, -1, &out); }), VELTO_ERROR_INVALID_ARGUMENT);

    // Accepted: MI in the first condition, equal limits with the lower one
    // disabled, an extra item of the second condition.
    const VeltoTolerance lowerOff{1, 100, 0, 100};
    // Item -52 accepts the lower limit -7, while -49 in the table above refuses -1: the allowed
    // range depends on the item.
    const VeltoTolerance extra{1, 7, 1, -7};
    dev.SetToleranceForTarget(0, 0, -21, &ok);
    dev.SetToleranceForTarget(1, 0, -1, &lowerOff);
    dev.SetTolerance(0, 1, -52, &extra);
    dev.GetToleranceForTarget(0, 0, -21, &out);
    EXPECT_TRUE(Same(out, ok));
    dev.GetToleranceForTarget(1, 0, -1, &out);
    EXPECT_TRUE(Same(out, lowerOff));
    EXPECT_EQ(CodeOf([&] { dev.GetToleranceForTarget(0, 0, -1, &out); }), VELTO_ERROR_NO_DATA) << "other type";
    dev.GetTolerance(0, 1, -52, &out);
    EXPECT_TRUE(Same(out, extra));
    // Set 1 comes first and type 0 second here, the reverse of the SetTolerance(0, 1, ...) call
    // that stored it.
    const ToleranceRecord stored = dev.NerroCache.DefaultTolerance[1][0].at(-52);
    EXPECT_EQ(stored.Valid, 1);
    EXPECT_EQ(stored.Dirty, 1);
}

TEST_F(Jekra3Tolerances, EntryLinesComeBeforeTheChecksExceptForTheDefaultsGet) {
    velto::test::LogCapture log(LOG_DEBUG);
    VeltoTolerance out{};
    EXPECT_EQ(CodeOf([&] { dev.GetTolerance(5, 0, -1, &out); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.GetToleranceForTarget(5, 1, -21, &out); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.SetTolerance(0, 0, -1, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.SetSelectedToleranceForTarget(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    // The text also occurs in GetToleranceForTarget, so the one line found is the target getter's.
    // A line from GetTolerance would make it two.
    EXPECT_EQ(log.Lines("GetTolerance").size(), 1u) << "the defaults' Get writes no line";
    EXPECT_EQ(log.Lines("JekraDevice3::GetToleranceForTarget").size(), 1u);
    // Type 5 is refused, yet the line with its arguments exists, so it was written before the
    // check.
    EXPECT_EQ(log.Lines("obs=1, id=-21").size(), 1u);
    EXPECT_EQ(log.Lines("JekraDevice3::SetTolerance").size(), 1u);
    EXPECT_EQ(log.Lines("JekraDevice3::SetSelectedToleranceForTarget").size(), 1u);
}

// ------------------------------------------------------------ selections
TEST_F(Jekra3Tolerances, SelectionsAreStoredAsGivenAndReadInTheInstrumentsOrder) {
    VeltoSelectedToleranceList out{};
    dev.GetSelectedTolerance(&out);
    EXPECT_EQ(IdsOf(out), Padded({}, 0)) << "a fresh connection";

    // Contains gaps, a repeat and an order of its own. Reading moves the zeros to the end and
    // sorts the ids, but keeps both -1 entries.
    const VeltoSelectedToleranceList given = ListOf({-52, 0, -1, -30, 0, -1});
    dev.SetSelectedTolerance(&given);
    // The second pass would differ if reading changed the stored list. The check after the loop
    // compares that list with the one given.
    for (int pass = 0; pass < 2; ++pass) {
        dev.GetSelectedTolerance(&out);
        EXPECT_EQ(IdsOf(out), Padded({-1, -1, -30, -52}, 0)) << "pass " << pass;
    }
    EXPECT_EQ(IdsOf(dev.NerroCache.DefaultSelectedTolerance.list), IdsOf(given));

    dev.SetSelectedToleranceForTarget(&given);
    // Each bad id follows a valid -1, so a setter that stored ids while checking them would lose
    // the previous list.
    for (std::int32_t bad : {-20, -43, 5}) {
        const VeltoSelectedToleranceList refused = ListOf({-1, bad});
        EXPECT_EQ(CodeOf([&] { dev.SetSelectedToleranceForTarget(&refused); }), VELTO_ERROR_UNSUPPORTED_VALUE) << bad;
    }
    EXPECT_EQ(IdsOf(dev.NerroCache.SelectedTolerance.list), IdsOf(given)) << "the previous list stays";
    // Only the first condition's list counts: -21 is accepted.
    const VeltoSelectedToleranceList mi = ListOf({-21});
    // The second condition has no -21, yet it may be selected, because a selection belongs to no
    // single condition.
    dev.SetSelectedToleranceForTarget(&mi);
    dev.GetSelectedToleranceForTarget(&out);
    EXPECT_EQ(IdsOf(out), Padded({-21}, 0));
    EXPECT_EQ(CodeOf([&] { dev.GetSelectedToleranceForTarget(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
}

// --------------------------------------------------------- index numbers
TEST_F(Jekra3Tolerances, IndexNumbersTranslateBothWays) {
    // Fourteen index numbers joined by @. Here 0 stands for item -1, 13 for -22, 18 for -21 and 32
    // for -30. Mind the two meanings of -1: among the numbers it is an empty place, among the ids
    // it is an item, and there 0 is the empty place.
    Key("STV_106_IndexNo7") = "0@13@18@32@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1";
    dev.LoadTargetIndexNo(7);
    EXPECT_EQ(IdsOf(dev.NerroCache.SelectedTolerance.list), Padded({-1, -22, -21, -30}, 0));
    EXPECT_TRUE(dev.NerroCache.SelectedTolerance.filled);

    // Numbers without a row: the list and its flag stay.
    for (const char* bad : {"19", "33", "34"}) {
        // The bad number sits behind a valid 0, so the whole row has to be translated before the
        // cached list is replaced.
        Key("STV_106_IndexNo8") = std::string("0@") + bad + "@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1";
        EXPECT_EQ(CodeOf([&] { dev.LoadTargetIndexNo(8); }), VELTO_ERROR_UNSUPPORTED_VALUE) << bad;
        EXPECT_EQ(IdsOf(dev.NerroCache.SelectedTolerance.list), Padded({-1, -22, -21, -30}, 0));
    }
    // Target numbers run from 1 to 1100, and these are the neighbours on both sides.
    for (int n : {0, 1101})
        EXPECT_EQ(CodeOf([&] { dev.LoadTargetIndexNo(static_cast<std::uint16_t>(n)); }), VELTO_ERROR_INVALID_ARGUMENT);

    // Saves: the ids through the table in their order, a never-set list as
    // fourteen empty places.
    Jekra_3_STVS_106 command;
    // -52 becomes 42, -1 becomes 0, the gap becomes -1 and -45 becomes 35. The repeated -52 and
    // the gap keep their places, so a save neither sorts nor compacts.
    dev.NerroCache.SelectedTolerance.list = ListOf({-52, -1, 0, -52, -45});
    dev.FillTargetIndexNo(3, command);
    EXPECT_EQ(command.IndexNo->values, (std::vector<std::int16_t>{42, 0, -1, 42, 35, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    Jekra_3_LMTS_106 defaults;
    dev.FillDefaultIndexNo(defaults);
    EXPECT_EQ(defaults.IndexNo->values, std::vector<std::int16_t>(14, -1));
    dev.SaveDefaultIndexNo();
    EXPECT_EQ(Key("LMT_106_IndexNo"), "-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");

    // A list the table cannot carry fails before the target number.
    dev.NerroCache.SelectedTolerance.list = ListOf({-1, -20});
    const OfflineMap before = dev.OfflineMap;
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetIndexNo(0); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    dev.NerroCache.SelectedTolerance.list = ListOf({-1});
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetIndexNo(0); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(dev.OfflineMap == before);

    // The defaults' round trip: the recorder keeps the numbers sorted
    // without repeats.
    dev.NerroCache.DefaultSelectedTolerance.list = ListOf({-52, -1, 0, -1});
    dev.SaveDefaultIndexNo();
    // Emptied so that both the list and its filled flag must come from the load.
    dev.NerroCache.DefaultSelectedTolerance = {};
    dev.LoadDefaultIndexNo();
    EXPECT_EQ(IdsOf(dev.NerroCache.DefaultSelectedTolerance.list), Padded({-1, -52}, 0));
    EXPECT_TRUE(dev.NerroCache.DefaultSelectedTolerance.filled);
}

// ------------------------------------------------------------- transfers
TEST_F(Jekra3Tolerances, SavesCheckTheCacheBeforeTheNumberAndSendNothingOnFailure) {
    const OfflineMap before = dev.OfflineMap;
    // Empty default maps are skipped silently, whereas an empty target cache is refused. The
    // single default set further down then makes the maps incomplete, and that is refused too.
    dev.SaveDefaultToleranceEx();  // nothing cached: nothing sent
    EXPECT_TRUE(dev.OfflineMap == before);
    // 1101 is out of range as well, so the code shows which check runs first.
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetToleranceEx(1101); }), VELTO_ERROR_UNSUPPORTED_VALUE)
        << "an empty target cache fails on completeness first";
    const VeltoTolerance one{1, 100, 0, 0};
    dev.SetTolerance(0, 0, -1, &one);
    EXPECT_EQ(CodeOf([&] { dev.SaveDefaultToleranceEx(); }), VELTO_ERROR_UNSUPPORTED_VALUE);

    // Full maps, so that the number is the one thing left to refuse.
    FillTargetMaps(one);
    for (int n : {0, 1101}) {
        EXPECT_EQ(CodeOf([&] { dev.SaveTargetToleranceEx(static_cast<std::uint16_t>(n)); }),
                  VELTO_ERROR_INVALID_ARGUMENT);
        EXPECT_EQ(CodeOf([&] { dev.LoadTargetToleranceEx(static_cast<std::uint16_t>(n)); }),
                  VELTO_ERROR_INVALID_ARGUMENT);
        EXPECT_EQ(CodeOf([&] { dev.LoadTargetParametricEx(static_cast<std::uint16_t>(n)); }),
                  VELTO_ERROR_INVALID_ARGUMENT);
    }
    // A value out of range in type 1 stops the save before type 0 goes out.
    dev.NerroCache.Tolerance[1][1][-52].tolerance = {1, 5000, 0, 0};
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetToleranceEx(5); }), VELTO_ERROR_INVALID_ARGUMENT);
    // A classic item missing from one type: -9953.
    FillTargetMaps(one);
    // Item -30 has to be present in both types, while extra items such as -45 may be missing and
    // are sent as zeros.
    dev.NerroCache.Tolerance[0][1].erase(-30);
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetToleranceEx(5); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(dev.OfflineMap == before);
}

TEST_F(Jekra3Tolerances, ExtraItemsMayBeAbsentAndTargetsNineAndNineFortyNineStayApart) {
    FillTargetMaps({1, 100, 0, 0});
    for (int d = 0; d < 2; ++d) {
        dev.NerroCache.Tolerance[0][d].erase(-45);  // goes out as zeros
        dev.NerroCache.Tolerance[1][d].erase(-50);
    }
    // Different values for items -22 and -24, here 11 and 12, for target 949 and then 21 and 22
    // for target 9. A mix-up between the targets shows as a wrong number.
    SetUpperE(dev.NerroCache.Tolerance, 11, 12);
    dev.SaveTargetToleranceEx(949);
    SetUpperE(dev.NerroCache.Tolerance, 21, 22);
    dev.SaveTargetToleranceEx(9);
    // Keys join a field name, the target and the data type. Plain E of target 949 and E94 of
    // target 9 would both give UpperValueE949-1, so the first is written with a dash before the
    // target.
    EXPECT_EQ(Key("STV_122_UpperValueE-949-1"), "11");
    EXPECT_EQ(Key("STV_122_UpperValueE949-1"), "22") << "E94 of target 9";
    EXPECT_EQ(Key("STV_122_UpperValueKSE949-0"), "0");
    EXPECT_EQ(Key("STV_122_UpperEnableKSE949-0"), "0");

    for (const auto& [target, e, e94] : {std::tuple{949, 11, 12}, std::tuple{9, 21, 22}}) {
        // Zeroed before each load, so the values checked cannot be left over from the save or the
        // previous load.
        SetUpperE(dev.NerroCache.Tolerance, 0, 0);
        dev.LoadTargetToleranceEx(static_cast<std::uint16_t>(target));
        for (int d = 0; d < 2; ++d) {
            EXPECT_EQ(dev.NerroCache.Tolerance[0][d].at(-22).tolerance.upper_value, e) << target;
            EXPECT_EQ(dev.NerroCache.Tolerance[0][d].at(-24).tolerance.upper_value, e94) << target;
            EXPECT_TRUE(Same(dev.NerroCache.Tolerance[0][d].at(-45).tolerance, VeltoTolerance{0, 0, 0, 0}));
        }
    }
    // The load fills in the items erased above, as zeros. The second set stays one shorter because
    // it has no -21.
    EXPECT_EQ(dev.NerroCache.Tolerance[0][0].size(), 40u);
    EXPECT_EQ(dev.NerroCache.Tolerance[1][1].size(), 39u);
    EXPECT_EQ(dev.NerroCache.Tolerance[1][1].count(-21), 0u);
}

TEST_F(Jekra3Tolerances, DefaultsOfAFreshInstrumentLoadAsZerosAndRoundTrip) {
    // Loading defaults that were never saved gives full maps of zeros and no error.
    dev.LoadDefaultToleranceEx();
    for (int set = 0; set < 2; ++set)
        for (int d = 0; d < 2; ++d) ASSERT_EQ(dev.NerroCache.DefaultTolerance[set][d].size(), set == 0 ? 40u : 39u);
    // Starts as ones so that the zeros must have come from the getter.
    VeltoTolerance out{1, 1, 1, 1};
    dev.GetTolerance(1, 0, -21, &out);
    EXPECT_TRUE(Same(out, VeltoTolerance{0, 0, 0, 0}));

    const VeltoTolerance limits{1, 300, 1, -300};
    dev.SetTolerance(1, 1, -1, &limits);
    dev.NerroCache.DefaultTolerance[0][0].erase(-45);
    dev.SaveDefaultToleranceEx();
    // In the key, _2 marks the second condition and the last digit is the data type. The first
    // condition has no mark: L0 is its type 0.
    EXPECT_EQ(Key("LMT_122_UpperValueL_21"), "300");
    EXPECT_EQ(Key("LMT_122_LowerValueL_21"), "-300");
    // Removes the saved limits from the cache, so they can only come back through the load.
    dev.NerroCache.DefaultTolerance[1][1].clear();
    dev.LoadDefaultToleranceEx();
    dev.GetTolerance(1, 1, -1, &out);
    EXPECT_TRUE(Same(out, limits));
}

TEST_F(Jekra3Tolerances, TargetFactorsKeepTheirRangeAndRoundTrip) {
    const OfflineMap before = dev.OfflineMap;
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetParametricEx(4); }), VELTO_ERROR_UNSUPPORTED_VALUE) << "no factors cached";
    // Just outside both ends of the range. The ends themselves, 0.01 and 9.99, are saved further
    // down.
    for (double bad : {0.005, 10.0}) {
        FillTargetFactors(bad);
        EXPECT_EQ(CodeOf([&] { dev.SaveTargetParametricEx(4); }), VELTO_ERROR_INVALID_ARGUMENT) << bad;
    }
    FillTargetFactors(1.0);
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetParametricEx(1101); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(dev.OfflineMap == before);

    FillTargetFactors(0.01);
    dev.NerroCache.Parametric[1][2].factors[2] = 9.99;
    dev.SaveTargetParametricEx(949);
    // Target 949 followed by data type 0. The value holds two factors, so the third cached one is
    // not stored.
    EXPECT_EQ(Key("STV_101_ParametricCMC9490-"), "0.01@1");
    // Fives in place of the saved factors: the load must replace the first two and set the unused
    // third to 0.
    dev.NerroCache.Parametric[0][0] = ParametricRecord{0, 0, {5, 5, 5}};
    dev.LoadTargetParametricEx(949);
    const ParametricRecord cmc = dev.NerroCache.Parametric[0][0];
    EXPECT_FLOAT_EQ(static_cast<float>(cmc.factors[0]), 0.01f);
    EXPECT_EQ(cmc.factors[2], 0.0) << "CMC has two factors";
    EXPECT_FLOAT_EQ(static_cast<float>(dev.NerroCache.Parametric[1][2].factors[2]), 9.99f);
}

TEST_F(Jekra3Tolerances, APendingOfflineErrorStopsAtTheFirstCommand) {
    FillTargetMaps({1, 100, 0, 0});
    const OfflineMap before = dev.OfflineMap;
    // The next offline command throws this code and resets it to 0. That is why the same save goes
    // through when it is repeated below.
    dev.OfflineErrorCode.Set(-9986);
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetToleranceEx(5); }), -9986);
    EXPECT_EQ(dev.OfflineErrorCode.Get(), 0);
    EXPECT_TRUE(dev.OfflineMap == before) << "the type-1 table is not sent";
    dev.SaveTargetToleranceEx(5);
    EXPECT_EQ(Key("STV_122_UpperValueL5-1"), "100");
}

// ------------------------------------------------------------- defaults
TEST_F(Jekra3Tolerances, SaveDefaultInfoChecksAllThreeBeforeItsFirstCommand) {
    // A fresh instrument: nothing cached but the (empty) selection.
    const VeltoSelectedToleranceList selection = ListOf({-30, -1});
    dev.SetSelectedTolerance(&selection);
    const VeltoTolerance one{1, 100, 0, 0};
    // One default tolerance makes the maps incomplete, while the selection itself is valid. The
    // save has to notice this although the tables are the last part it sends.
    dev.SetTolerance(0, 0, -1, &one);
    const OfflineMap before = dev.OfflineMap;
    EXPECT_EQ(CodeOf([&] { dev.SaveDefaultInfo(); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(dev.OfflineMap == before) << "neither the factors nor the selection went out";

    // Back to empty maps before the load fills them with complete tables.
    dev.NerroCache.DefaultTolerance[0][0].clear();
    dev.LoadDefaultInfo();  // factors, zero tolerances, the stored selection
    // Set again because the load has just replaced the selection with the stored, empty one.
    dev.SetSelectedTolerance(&selection);
    dev.SetTolerance(0, 0, -1, &one);
    dev.SaveDefaultInfo();
    // The selection was -30, -1, that is 32 and 0, and the recorder stored it sorted.
    EXPECT_EQ(Key("LMT_106_IndexNo"), "0@32@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");
    EXPECT_EQ(Key("LMT_122_UpperValueL0"), "100");
    dev.NerroCache.DefaultSelectedTolerance = {};
    dev.LoadDefaultInfo();
    VeltoSelectedToleranceList out{};
    dev.GetSelectedTolerance(&out);
    EXPECT_EQ(IdsOf(out), Padded({-1, -30}, 0));
}

}  // namespace jekra3_tolerances
