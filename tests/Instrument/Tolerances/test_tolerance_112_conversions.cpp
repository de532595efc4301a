// The whiteness and tint tables (112) between commands and the two
// condition-set maps, the four item checks on their scratch commands, and
// the shared Set store with its check order.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Tolerances/ToleranceTables.h"
#include "Instrument/Tolerances/ToleranceTestSupport.h"
#include "Sensor/Nerro/Nerro2Commands.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::Same;
using velto::test::CodeOf;

// Reads back four consecutive fields starting at position `first` as one item, in the order upper
// enable, upper value, lower enable, lower value. Positions count the leading fields: a target
// table's items start at 2, 6, 10 and 14, a default table's at 1, 5, 9 and 13.
VeltoTolerance At(const InstrumentCommand& c, std::size_t first) { return ToleranceOf(ToleranceGroupAt(c, first)); }

// The four items in field order: (set, id).
constexpr std::pair<int, std::int32_t> kItems[] = {{0, -43}, {0, -44}, {1, -43}, {1, -44}};

// The two lambdas fill their replies with the same four items and differ in the leading fields
// they skip, so one set of expectations serves both readers.
TEST(Tolerance112Readers, BothReadersFillTheFourRecordsWithTheirSign) {
    const struct {
        const char* label;
        std::function<void(ToleranceRecordMap&, ToleranceRecordMap&)> read;
    } cases[] = {
        {"Nerro 2 default", [](auto& s0, auto& s1) {
             Nerro_2_LMTG_112 r;
             for (std::size_t k = 0; k < 4; ++k) {
                 // One leading field precedes the items here: k = 3 addresses fields 13 to 16, the
                 // second item of set 1.
                 auto g = ToleranceGroupAt(r, 1 + 4 * k);
                 g.upperEnable.value = 1;
                 g.upperValue.value = static_cast<std::int16_t>(100 * (k + 1));
                 g.lowerEnable.value = -1;
                 // From k = 1 on this lies below -2000, the lowest value the writers accept, and
                 // the enable of -1 is outside their range too. A reader that tested ranges would
                 // fail here.
                 g.lowerValue.value = static_cast<std::int16_t>(-2000 - static_cast<int>(k));
             }
             LMTG112ToToleranceMaps(s0, s1, r);
         }},
        {"Nerro 3 target", [](auto& s0, auto& s1) {
             Nerro_3_STVG_112 r;
             r.TargetNo->value = 1100;
             for (std::size_t k = 0; k < 4; ++k) {
                 // Two leading fields here, so the groups start at field 2 and TargetNo keeps its
                 // value.
                 auto g = ToleranceGroupAt(r, 2 + 4 * k);
                 g.upperEnable.value = 1;
                 g.upperValue.value = static_cast<std::int16_t>(100 * (k + 1));
                 g.lowerEnable.value = -1;
                 g.lowerValue.value = static_cast<std::int16_t>(-2000 - static_cast<int>(k));
             }
             STVG112ToToleranceMaps(s0, s1, r);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ToleranceRecord kept{0, 0, {0, 7, 0, 0}};
        // Set 0 starts with an item the table lacks (-1) and one it carries (-43). The reader must
        // replace the second and add -44, which makes three entries; the empty set 1 grows to two.
        ToleranceRecordMap set0{{-1, kept}, {-43, kept}}, set1;
        c.read(set0, set1);
        ASSERT_EQ(set0.size(), 3u);
        ASSERT_EQ(set1.size(), 2u);
        ToleranceRecordMap* maps[2] = {&set0, &set1};
        for (std::size_t k = 0; k < 4; ++k) {
            const ToleranceRecord& r = maps[kItems[k].first]->at(kItems[k].second);
            EXPECT_EQ(r.Valid, 1);
            EXPECT_EQ(r.Dirty, 1);
            // For k = 2, the -43 item of set 1, this expects {1, 300, -1, -2002}.
            EXPECT_TRUE(Same(r.tolerance, VeltoTolerance{1, 100 * static_cast<int>(k + 1), -1,
                                                         -2000 - static_cast<int>(k)}))
                << k << ": received as is, not tested";
        }
        EXPECT_TRUE(Same(set0.at(-1).tolerance, kept.tolerance)) << "other items stay";
    }
}

TEST(Tolerance112Writers, WritersFillTheItemFieldsFromCopies) {
    // The 5000 under -1 is out of range, yet the write goes through: the writer looks up the ids
    // of its own table and passes over the rest.
    ToleranceRecordMap set0{{-43, {1, 1, {1, 300, 1, -300}}}, {-1, {1, 1, {1, 5000, 0, 0}}}};
    ToleranceRecordMap set1{{-44, {1, 1, {0, 2000, 1, -2000}}}};
    Nerro_2_STVS_112 target;
    target.TargetNo->value = 9;
    target.DataType->value = 1;
    ToleranceMapsToSTVS112(target, set0, set1);
    EXPECT_TRUE(Same(At(target, 2), VeltoTolerance{1, 300, 1, -300}));
    EXPECT_TRUE(Same(At(target, 6), VeltoTolerance{})) << "an absent item goes out as zeros";
    EXPECT_TRUE(Same(At(target, 10), VeltoTolerance{}));
    EXPECT_TRUE(Same(At(target, 14), VeltoTolerance{0, 2000, 1, -2000}));
    EXPECT_EQ(target.TargetNo->value, 9);
    EXPECT_EQ(target.DataType->value, 1);
    // Set 0 has no -44 and set 1 no -43, so a lookup that inserted missing ids into the caller's
    // maps would raise these counts.
    EXPECT_EQ(set0.size(), 2u) << "the caller's maps are not changed";
    EXPECT_EQ(set1.size(), 1u);

    Nerro_3_LMTS_112 def;
    // The maps change places: the -44 item now goes out in set 0 at field 5, the -43 item in set 1
    // at field 9.
    ToleranceMapsToLMTS112(def, set1, set0);
    EXPECT_TRUE(Same(At(def, 5), VeltoTolerance{0, 2000, 1, -2000}));
    EXPECT_TRUE(Same(At(def, 9), VeltoTolerance{1, 300, 1, -300}));
}

TEST(Tolerance112Writers, AValueOutOfRangeIsRefusedOnItsFullValue) {
    // 256 has a low byte of 0 and 65536 has sixteen low bits of 0, so a test made after narrowing
    // would let both through. 2001 and -2001 are one step past the limits.
    const VeltoTolerance bad[] = {
        {2, 0, 0, 0}, {256, 0, 0, 0}, {-1, 0, 0, 0}, {0, 2001, 0, 0}, {0, 0, 0, -2001}, {0, 65536, 0, 0},
    };
    for (const VeltoTolerance& t : bad) {
        SCOPED_TRACE(std::to_string(t.upper_enable) + " " + std::to_string(t.upper_value) + " " +
                     std::to_string(t.lower_value));
        Nerro_2_LMTS_112 c;
        // The empty set 0 goes out as zeros, which pass, so the refusal comes from the single item
        // of set 1.
        EXPECT_EQ(CodeOf([&] { ToleranceMapsToLMTS112(c, {}, {{-44, {1, 1, t}}}); }), -9992);
        // The check throws before the inner expectation gets a result to judge; CodeOf turns the
        // exception into its code.
        EXPECT_EQ(CodeOf([&] { EXPECT_TRUE(Nerro2ToleranceItemToLMTS112(1, -44, t)); }), -9992);
    }
}

// Each check fills its own scratch class: the item's four fields and no
// other; the answer is false for an item or set outside the table.
TEST(Tolerance112ItemChecks, EachCheckTakesOnlyItsTwoItemsOfSetsZeroAndOne) {
    const struct {
        const char* label;
        ToleranceItemCheck check;
    } checks[] = {
        {"Nerro2 LMTS", Nerro2ToleranceItemToLMTS112},
        {"Nerro2 STVS", Nerro2ToleranceItemToSTVS112},
        {"Nerro3 LMTS", Nerro3ToleranceItemToLMTS112},
        {"Nerro3 STVS", Nerro3ToleranceItemToSTVS112},
    };
    // Both ends of the range are themselves allowed.
    const VeltoTolerance ok{1, 2000, 1, -2000};
    for (const auto& c : checks) {
        SCOPED_TRACE(c.label);
        for (const auto& [set, id] : kItems) EXPECT_TRUE(c.check(set, id, ok));
        EXPECT_FALSE(c.check(2, -44, ok));
        EXPECT_FALSE(c.check(-1, -43, ok));
        // -42 and -45 are the ids directly next to the table's two.
        EXPECT_FALSE(c.check(0, -42, ok));
        EXPECT_FALSE(c.check(0, -45, ok));
        EXPECT_FALSE(c.check(0, -1, ok));
        // An item the check carries but whose value is out of range throws instead of answering
        // false, so a caller can tell a refusal from an item that belongs to another table.
        EXPECT_EQ(CodeOf([&] { c.check(0, -43, {1, 2001, 0, 0}); }), -9992);
        EXPECT_EQ(CodeOf([&] { c.check(0, -43, {1, 0, 256, 0}); }), -9992);
    }
    // Where the item lands: TintG_2 in fields 13-16 of the default table,
    // 14-17 of the target table.
    Nerro_2_LMTS_112 def;
    EXPECT_TRUE(ToleranceItemToTable(def, k112DefaultTable, 1, -44, {1, 9, 1, -9}));
    Nerro_2_STVS_112 tgt;
    EXPECT_TRUE(ToleranceItemToTable(tgt, k112TargetTable, 1, -44, {1, 9, 1, -9}));
    // The loop covers the whole command, so the leading fields and the other three items must
    // still be 0.
    for (std::size_t i = 0; i < def.ParamCount(); ++i)
        EXPECT_EQ(ScalarFieldValue(def.ParamAt(i)), i == 13 || i == 15 ? 1 : i == 14 ? 9 : i == 16 ? -9 : 0) << i;
    for (std::size_t i = 0; i < tgt.ParamCount(); ++i)
        EXPECT_EQ(ScalarFieldValue(tgt.ParamAt(i)), i == 14 || i == 16 ? 1 : i == 15 ? 9 : i == 17 ? -9 : 0) << i;
}

// ------------------------------------------------------------ the Set store
constexpr std::int32_t kSet0[] = {-1, -20, -22, -43, -44};
constexpr std::int32_t kSet1[] = {-1, -22, -43, -44};
// The first check answers false for -43 and -44, the second carries those two. One check answering
// true is enough for an item to be stored.
constexpr ToleranceItemCheck kChecks[] = {ToleranceItemToScratch<Nerro_2_LMTS_102, kNerro1DefaultTable>,
                                          Nerro2ToleranceItemToLMTS112};

// The maps are indexed [set][data type], and `supported` has one id list per condition set.
struct Store {
    NerroToleranceMap maps[2];
    std::array<std::span<const std::int32_t>, 2> supported{kSet0, kSet1};
    int Set(std::int32_t type, std::int32_t set, std::int32_t id, VeltoTolerance t,
            std::span<const ToleranceItemCheck> checks = kChecks) {
        // Gives 0 when the item was stored and the exception's code when it was refused.
        return CodeOf([&] { StoreToleranceItem(maps, supported, type, set, id, &t, checks); });
    }
    std::size_t Entries() const { return velto::test::Entries(maps); }
};

TEST(ToleranceSetStore, ChecksRunInTheirOrderAndARefusalStoresNothing) {
    // Where a row breaks two rules, the code shows which is tested first: type 2 with set 5 gives
    // the type's -9953, not the set's -9992. Equal limits are refused as well, so with both
    // enabled the lower must lie strictly below the upper.
    const struct {
        const char* label;
        std::int32_t type, set, id;
        VeltoTolerance t;
        int code;
    } cases[] = {
        {"type 2 before a bad set", 2, 5, -43, {1, 300, 1, -300}, -9953},
        {"set 2", 0, 2, -43, {1, 300, 1, -300}, -9992},
        {"set -1", 0, -1, -43, {1, 300, 1, -300}, -9992},
        {"GU in set 1", 0, 1, -20, {1, 300, 1, -300}, -9953},
        {"unsupported id", 0, 0, -45, {1, 300, 1, -300}, -9953},
        {"lower above upper", 0, 0, -43, {1, 100, 1, 300}, -9992},
        {"equal limits", 0, 0, -43, {1, 100, 1, 100}, -9992},
        {"upper 2001", 0, 0, -43, {1, 2001, 1, -300}, -9992},
        {"enable 256", 0, 0, -44, {256, 10, 0, 0}, -9992},
        {"upper-only item with a lower enable", 0, 0, -22, {1, 100, 1, 0}, -9992},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new store for each row, so the count of 0 speaks for that row alone.
        Store s;
        EXPECT_EQ(s.Set(c.type, c.set, c.id, c.t), c.code);
        EXPECT_EQ(s.Entries(), 0u);
    }
    Store s;
    EXPECT_EQ(CodeOf([&] { StoreToleranceItem(s.maps, s.supported, 0, 0, -43, nullptr, kChecks); }), -9992);
    // Supported, but no check carries it.
    const ToleranceItemCheck only102[] = {kChecks[0]};
    // Being in the supported list is not enough: the 102 check answers false for -43, no other
    // check follows, and the refusal has the same code as an unsupported id.
    EXPECT_EQ(s.Set(0, 0, -43, {1, 300, 1, -300}, only102), -9953);
    EXPECT_EQ(s.Entries(), 0u);
}

TEST(ToleranceSetStore, StoresTheRecordUnderItsTypeAndGUUnderBoth) {
    Store s;
    EXPECT_EQ(s.Set(0, 0, -43, {1, 300, 1, -300}), 0);
    const ToleranceRecord& r = s.maps[0][0].at(-43);
    EXPECT_EQ(r.Valid, 1);
    EXPECT_EQ(r.Dirty, 1);
    EXPECT_TRUE(Same(r.tolerance, {1, 300, 1, -300}));
    EXPECT_EQ(s.Set(1, 1, -44, {0, 100, 1, 500}), 0) << "the upper limit disabled: no order test";
    EXPECT_TRUE(Same(s.maps[1][1].at(-44).tolerance, {0, 100, 1, 500}));
    // Data types are kept apart: storing for type 1 left no type 0 map in set 1.
    EXPECT_EQ(s.maps[1].count(0), 0u);
    EXPECT_EQ(s.Set(1, 0, -20, {1, 50, 1, -50}), 0);
    EXPECT_TRUE(Same(s.maps[0][0].at(-20).tolerance, {1, 50, 1, -50}));
    EXPECT_TRUE(Same(s.maps[0][1].at(-20).tolerance, {1, 50, 1, -50}));
    // One -43, one -44 and the two copies of -20.
    EXPECT_EQ(s.Entries(), 4u);
}

}  // namespace
