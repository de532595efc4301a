// The 122 and 112 tolerance tables between commands and the two condition-
// set maps: the classic and extra readers of the gloss layout and of the
// layout without GU, the writers, and the one-item checks as one table over
// the Nerro and the Lodrix/Jekra forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Tolerances/ToleranceTables.h"
#include "Instrument/Tolerances/ToleranceTestSupport.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::Same;
// Tables declared from the layout without GU, as the Lodrix and Jekra
// protocol-3 tables are.
class DefaultReplyWithoutGU : public InstrumentCommand {
public:
    // The field macro lays out one leading field and then groups of four, so the items of this
    // reply start at field 1.
    DefaultReplyWithoutGU() : InstrumentCommand("LMTG", 122) {}
    VELTO_122_DEFAULT_TOLERANCE_FIELDS_WITHOUT_GU(Recv)
};
class TargetReplyWithoutGU : public InstrumentCommand {
public:
    // A target reply has two leading fields, so its items start at field 2 and each sits one
    // position later than in the default reply.
    TargetReplyWithoutGU() : InstrumentCommand("STVG", 122) {}
    VELTO_122_TARGET_TOLERANCE_FIELDS_WITHOUT_GU(Recv, 1100)
};
// The default layout once more, declared for sending; the writers and item checks fill this form,
// while the readers take the reply form.
class DefaultTableWithoutGU : public InstrumentCommand {
public:
    DefaultTableWithoutGU() : InstrumentCommand("LMTS", 122) {}
    VELTO_122_DEFAULT_TOLERANCE_FIELDS_WITHOUT_GU(Send)
};
// Sending form of the target layout, with TargetNo and DataType ahead of the items.
class TargetTableWithoutGU : public InstrumentCommand {
public:
    TargetTableWithoutGU() : InstrumentCommand("STVS", 122) {}
    VELTO_122_TARGET_TOLERANCE_FIELDS_WITHOUT_GU(Send, 1100)
};

using velto::test::CodeOf;

// `first` is a field position, not an item index: item n starts at 1 + 4 * n in a default table
// and at 2 + 4 * n in a target table. KSE, item 33 of the gloss layout, is thus found at 134 in a
// target table.
VeltoTolerance ToleranceAt(const InstrumentCommand& c, std::size_t first) { return ToleranceOf(ToleranceGroupAt(c, first)); }

// Every item of a reply gets upper value = its item index (from 0, over both
// sets) and lower value = minus that; enables 1 and -1.
void FillByItem(InstrumentCommand& reply, std::size_t leading) {
    // The field count ends the loop, so the same helper fills the 122 layouts with and without GU
    // and the 112 reply. `leading` must match the command, 1 for a default and 2 for a target
    // reply; otherwise every group is shifted.
    for (std::size_t item = 0; leading + 4 * item < reply.ParamCount(); ++item) {
        auto g = ToleranceGroupAt(reply, leading + 4 * item);
        g.upperEnable.value = 1;
        g.upperValue.value = static_cast<std::int16_t>(item);
        g.lowerEnable.value = -1;
        // The index is unsigned, so it is turned into an int before the minus sign; item 40 gives
        // -40.
        g.lowerValue.value = static_cast<std::int16_t>(-static_cast<int>(item));
    }
}

// ------------------------------------------------------------------ readers
TEST(Tolerance122Readers, ClassicAndExtraReadersFillDisjointRecords) {
    Nerro_3_STVG_122 reply;
    FillByItem(reply, 2);
    ToleranceRecordMap set0, set1;
    // The classic reader brings 33 items for set 0 and 31 for set 1. The extra reader then adds
    // eight to each in the same maps; an id carried by both would leave the totals short of 41 and
    // 39.
    NerroSTVG122ToToleranceMaps(set0, set1, reply);
    EXPECT_EQ(set0.size(), 33u);
    EXPECT_EQ(set1.size(), 31u);
    NerroSTVG122ExtraToToleranceMaps(set0, set1, reply);
    ASSERT_EQ(set0.size(), 41u);
    ASSERT_EQ(set1.size(), 39u);
    for (const auto* map : {&set0, &set1})
        for (const auto& [id, record] : *map) {
            EXPECT_EQ(record.Valid, 1) << id;
            EXPECT_EQ(record.Dirty, 1) << id;
            EXPECT_EQ(record.tolerance.upper_enable, 1) << id;
            EXPECT_EQ(record.tolerance.lower_enable, -1) << id << ": received as is, not tested";
        }
    // Item indices: L 0, GU 19, KSE 33, DCybFMC2 40, L_2 41, KSE_2 72, DCybFMC2_2 79.
    EXPECT_EQ(set0.at(-1).tolerance.upper_value, 0);
    // Ids and item indices do not run in step: -20 is item 19, but -45 is item 33 because some ids
    // in between have no item in this layout.
    EXPECT_EQ(set0.at(-20).tolerance.upper_value, 19);
    EXPECT_EQ(set0.at(-45).tolerance.upper_value, 33);
    EXPECT_EQ(set0.at(-52).tolerance.lower_value, -40);
    // Set 1 continues the count after the 41 items of set 0, so its first item has index 41.
    EXPECT_EQ(set1.at(-1).tolerance.upper_value, 41);
    EXPECT_EQ(set1.at(-45).tolerance.upper_value, 72);
    EXPECT_EQ(set1.at(-52).tolerance.upper_value, 79);
    // These two ids exist in set 0 alone, which accounts for 33 classic items there against 31 in
    // set 1.
    EXPECT_EQ(set1.count(-20), 0u);
    EXPECT_EQ(set1.count(-21), 0u);
}

TEST(Tolerance122Readers, ExtraReadersTakeTheirLayoutsItems) {
    // kse0 and kse1 are the item indices of KSE in set 0 and set 1. Without GU one item fewer
    // precedes both, so 33 and 72 become 32 and 71.
    const struct {
        const char* label;
        std::function<void(ToleranceRecordMap&, ToleranceRecordMap&)> read;
        int kse0, kse1;
    } cases[] = {
        {"Nerro default",
         [](auto& s0, auto& s1) { Nerro_3_LMTG_122 r; FillByItem(r, 1); NerroLMTG122ExtraToToleranceMaps(s0, s1, r); },
         33, 72},
        {"Nerro target",
         [](auto& s0, auto& s1) { Nerro_3_STVG_122 r; FillByItem(r, 2); NerroSTVG122ExtraToToleranceMaps(s0, s1, r); },
         33, 72},
        {"without GU, default",
         [](auto& s0, auto& s1) { DefaultReplyWithoutGU r; FillByItem(r, 1); LMTG122ExtraToToleranceMaps(s0, s1, r); },
         32, 71},
        {"without GU, target",
         [](auto& s0, auto& s1) { TargetReplyWithoutGU r; FillByItem(r, 2); STVG122ExtraToToleranceMaps(s0, s1, r); },
         32, 71},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Records the extra reader does not carry keep what they held.
        const ToleranceRecord kept{0, 0, {0, 7, 0, 0}};
        // One foreign record in each map: -1 is a classic item, and -20 is an id that set 1 does
        // not have at all. With the eight extra items each map must end at nine entries.
        ToleranceRecordMap set0{{-1, kept}}, set1{{-20, kept}};
        c.read(set0, set1);
        ASSERT_EQ(set0.size(), 9u);
        ASSERT_EQ(set1.size(), 9u);
        EXPECT_EQ(set0.at(-45).tolerance.upper_value, c.kse0);
        EXPECT_EQ(set1.at(-45).tolerance.upper_value, c.kse1);
        // The extra items are consecutive, ids -45 to -52, so the last one lies seven indices
        // after KSE: 40 in the gloss layout, 39 without GU.
        EXPECT_EQ(set0.at(-52).tolerance.upper_value, c.kse0 + 7);
        EXPECT_EQ(set1.at(-52).tolerance.lower_value, -(c.kse1 + 7));
        EXPECT_TRUE(Same(set0.at(-1).tolerance, kept.tolerance));
        // The record's flags must survive as well as its values; a reader that marked the whole
        // map valid would fail here.
        EXPECT_EQ(set0.at(-1).Valid, 0);
        EXPECT_TRUE(Same(set1.at(-20).tolerance, kept.tolerance));
    }
}

// ----------------------------------------------------------------- writers
// Maps holding every extra id of both sets, each field a distinct value its
// range admits.
void FillExtras(ToleranceRecordMap& set0, ToleranceRecordMap& set1) {
    // For -45 this gives {1, 45, 1, 5} in set 0 and {1, 145, 0, 15} in set 1; for -52, {1, 52, 1,
    // 12} and {1, 152, 0, 22}. The lower values stay positive because -49 admits no negative ones.
    for (std::int32_t id = -45; id >= -52; --id) {
        set0[id] = ToleranceRecord{1, 1, {1, -id, 1, -id - 40}};
        set1[id] = ToleranceRecord{1, 1, {1, -id + 100, 0, -id - 30}};
    }
}

TEST(Tolerance122Writers, ClassicAndExtraWritersFillTheirOwnFields) {
    ToleranceRecordMap set0, set1;
    FillExtras(set0, set1);
    set0[-1] = ToleranceRecord{1, 1, {1, 500, 1, -500}};
    // -42 is the last classic item of set 1, with index 41 + 30 = 71.
    set1[-42] = ToleranceRecord{1, 1, {0, 9, 0, -9}};
    set1[-20] = ToleranceRecord{1, 1, {1, 1, 1, 1}};  // set 1 carries no GU

    Nerro_3_LMTS_122 classic;
    // The maps hold classic and extra items together; the classic writer must pick out its own and
    // leave the extra fields at the zeros of a new command.
    NerroToleranceMapsToLMTS122(classic, set0, set1);
    EXPECT_TRUE(Same(ToleranceAt(classic, 1), VeltoTolerance{1, 500, 1, -500}));
    EXPECT_TRUE(Same(ToleranceAt(classic, 1 + 4 * 71), VeltoTolerance{0, 9, 0, -9}));
    for (int set = 0; set < 2; ++set)
        for (std::size_t order = 0; order < 8; ++order)
            EXPECT_TRUE(Same(ToleranceAt(classic, kGloss122DefaultExtra.IndexOf(set, order)), VeltoTolerance{}))
                << "extra item " << order << " of set " << set << " written by the classic writer";

    Nerro_3_STVS_122 both;
    both.TargetNo->value = 7;
    both.DataType->value = 1;
    // Both writers fill one command in turn. The classic values checked below were written first,
    // so they also show that the extra writer leaves them alone.
    NerroToleranceMapsToSTVS122(both, set0, set1);
    NerroToleranceMapsToSTVS122Extra(both, set0, set1);
    EXPECT_TRUE(Same(ToleranceAt(both, 2), VeltoTolerance{1, 500, 1, -500}));
    // Target positions are 2 + 4 * item index: KSE 2 + 4 * 33 = 134, FMC2 2 + 4 * 37 = 150, and
    // the last item of set 1 2 + 4 * 79 = 318.
    EXPECT_TRUE(Same(ToleranceAt(both, 134), VeltoTolerance{1, 45, 1, 5}));             // KSE
    EXPECT_TRUE(Same(ToleranceAt(both, 150), VeltoTolerance{1, 49, 1, 9}));             // FMC2
    EXPECT_TRUE(Same(ToleranceAt(both, 318), VeltoTolerance{1, 152, 0, 22}));           // DCybFMC2_2
    EXPECT_EQ(both.TargetNo->value, 7);
    EXPECT_EQ(both.DataType->value, 1);
    EXPECT_EQ(set0.size(), 9u) << "the caller's maps are not changed";
    // Eight extras plus -42 and the -20 that set 1 has no field for: the writer passes over that
    // record without refusing it or removing it.
    EXPECT_EQ(set1.size(), 10u);

    // Empty maps write zeros into all 64 extra fields and leave the classic ones.
    NerroToleranceMapsToSTVS122Extra(both, {}, {});
    for (int set = 0; set < 2; ++set)
        for (std::size_t order = 0; order < 8; ++order)
            EXPECT_TRUE(Same(ToleranceAt(both, kGloss122TargetExtra.IndexOf(set, order)), VeltoTolerance{}));
    // An absent item overwrites what the command held with zeros, but just within the writer's own
    // part of the table.
    EXPECT_TRUE(Same(ToleranceAt(both, 2), VeltoTolerance{1, 500, 1, -500}));

    // The same writer over the layout without GU.
    TargetTableWithoutGU other;
    // One item fewer ahead moves each extra item four fields forward: KSE from 134 to 130, the
    // last item from 318 to 314.
    ToleranceMapsToSTVS122Extra(other, set0, set1);
    EXPECT_TRUE(Same(ToleranceAt(other, 130), VeltoTolerance{1, 45, 1, 5}));
    EXPECT_TRUE(Same(ToleranceAt(other, 314), VeltoTolerance{1, 152, 0, 22}));
    EXPECT_TRUE(Same(ToleranceAt(other, 2 + 4 * 31), VeltoTolerance{})) << "GreyScale, the last classic item of set 0";
}

TEST(Tolerance122Writers, ARefusedExtraValueStopsAfterTheFieldsBeforeIt) {
    // The maps are taken by value, so each write works on copies and the loop below can go on
    // changing one field at a time.
    const struct {
        const char* label;
        std::function<void(ToleranceRecordMap, ToleranceRecordMap)> write;
    } writers[] = {
        {"Nerro default", [](auto s0, auto s1) { Nerro_3_LMTS_122 c; NerroToleranceMapsToLMTS122Extra(c, s0, s1); }},
        {"without GU, default", [](auto s0, auto s1) { DefaultTableWithoutGU c; ToleranceMapsToLMTS122Extra(c, s0, s1); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.label);
        ToleranceRecordMap set0, set1;
        FillExtras(set0, set1);
        // The very last field written, 500 above the limit of 2000.
        set1[-52].tolerance.lower_value = 2500;
        EXPECT_EQ(CodeOf([&] { w.write(set0, set1); }), -9992);
        // Each bad value is put right before the next is set, so every refusal has a single cause;
        // the last call, with nothing left to refuse, must give 0.
        set1[-52].tolerance.lower_value = 0;
        set0[-49].tolerance.lower_value = -1;  // FMC2: 0..2000, taken unsigned
        EXPECT_EQ(CodeOf([&] { w.write(set0, set1); }), -9992);
        set0[-49].tolerance.lower_value = 0;
        set0[-46].tolerance.upper_enable = 256;  // the full value, not its low byte
        EXPECT_EQ(CodeOf([&] { w.write(set0, set1); }), -9992);
        set0[-46].tolerance.upper_enable = 1;
        EXPECT_EQ(CodeOf([&] { w.write(set0, set1); }), 0);
    }

    // Where the command stands after the refusal: everything before the
    // last field written, that field untouched.
    ToleranceRecordMap set0, set1;
    // The maps are built anew, since the earlier ones lived inside the loop.
    FillExtras(set0, set1);
    set1[-52].tolerance.lower_value = 2500;
    Nerro_3_LMTS_122 c;
    EXPECT_EQ(CodeOf([&] { NerroToleranceMapsToLMTS122Extra(c, set0, set1); }), -9992);
    for (int set = 0; set < 2; ++set)
        for (std::size_t order = 0; order < 8; ++order) {
            const std::int32_t id = -45 - static_cast<std::int32_t>(order);
            VeltoTolerance expected = (set == 0 ? set0 : set1).at(id).tolerance;
            // The refused field still holds the 0 of a new command, while the three fields before
            // it in the same group already have their values. A caller that catches the exception
            // is left with a partly filled command.
            if (set == 1 && id == -52) expected.lower_value = 0;
            EXPECT_TRUE(Same(ToleranceAt(c, kGloss122DefaultExtra.IndexOf(set, order)), expected)) << set << " " << id;
        }
}

// ------------------------------------------------------------- item checks
using ItemCheck = std::function<bool(InstrumentCommand&, std::int32_t, std::int32_t, const VeltoTolerance&)>;
using Factory = std::function<std::unique_ptr<InstrumentCommand>()>;

// Gives checks that take different command classes one common signature. The cast to a reference
// throws std::bad_cast when a form pairs a check with a command of another class; with C =
// InstrumentCommand it cannot fail.
template <class C, class F> ItemCheck Check(F f) {
    return [f](InstrumentCommand& c, std::int32_t set, std::int32_t id, const VeltoTolerance& t) {
        return f(dynamic_cast<C&>(c), set, id, t);
    };
}
// Each call builds a new command, owned by the caller through the returned pointer.
template <class C> Factory New() { return [] { return std::unique_ptr<InstrumentCommand>(new C); }; }

// `make`, `check` and `table` must describe the same layout: the check writes into the command
// that `make` builds, and `table` tells where to read the item back.
struct Form {
    const char* label;
    Factory make;
    ItemCheck check;
    ToleranceTable table;  // the part the check writes
};

const Form kExtraForms[] = {
    {"Nerro LMTS", New<Nerro_3_LMTS_122>(), Check<Nerro_3_LMTS_122>(NerroToleranceItemToLMTS122Extra),
     kGloss122DefaultExtra},
    {"Nerro STVS", New<Nerro_3_STVS_122>(), Check<Nerro_3_STVS_122>(NerroToleranceItemToSTVS122Extra),
     kGloss122TargetExtra},
    {"without GU, LMTS", New<DefaultTableWithoutGU>(), Check<InstrumentCommand>(ToleranceItemToLMTS122Extra),
     k122DefaultExtraWithoutGU},
    {"without GU, STVS", New<TargetTableWithoutGU>(), Check<InstrumentCommand>(ToleranceItemToSTVS122Extra),
     k122TargetExtraWithoutGU},
};
// The same two commands as the Nerro rows above, but with the classic checks and the classic part
// of the table, so the extra ids count as foreign here.
const Form kClassicForms[] = {
    {"Nerro LMTS", New<Nerro_3_LMTS_122>(), Check<Nerro_3_LMTS_122>(NerroToleranceItemToLMTS122),
     kGloss122DefaultClassic},
    {"Nerro STVS", New<Nerro_3_STVS_122>(), Check<Nerro_3_STVS_122>(NerroToleranceItemToSTVS122),
     kGloss122TargetClassic},
};

// One row: set, id, record, and the outcome: 1 written, 0 false (command
// untouched), -9992 refused.
struct CheckCase {
    std::int32_t set, id;
    VeltoTolerance t;
    int outcome;
};

// Runs every case against every form. A refused case is judged by its code, a declined one by an
// unchanged payload, a written one by reading the item back from its position.
void RunCheckTable(const Form* begin, const Form* end, std::initializer_list<CheckCase> cases) {
    for (const Form* form = begin; form != end; ++form)
        for (const CheckCase& c : cases) {
            SCOPED_TRACE(std::string(form->label) + " set " + std::to_string(c.set) + " id " + std::to_string(c.id) +
                         " {" + std::to_string(c.t.upper_enable) + ", " + std::to_string(c.t.upper_value) + ", " +
                         std::to_string(c.t.lower_enable) + ", " + std::to_string(c.t.lower_value) + "}");
            // A new command per case: what one row wrote cannot pass for the result of the next.
            auto cmd = form->make();
            // Taken before the check runs, as the reference for the declined cases.
            const auto fresh = cmd->MakeSendPayload();
            bool result = false;
            const int code = CodeOf([&] { result = form->check(*cmd, c.set, c.id, c.t); });
            if (c.outcome == -9992) {
                EXPECT_EQ(code, -9992);
                // A refused check may already have written the fields ahead of the bad one, so the
                // command is not compared here.
                continue;
            }
            // A failure here leaves the whole function, and the remaining cases and forms are not
            // run.
            ASSERT_EQ(code, 0);
            EXPECT_EQ(result, c.outcome == 1);
            if (c.outcome == 0) {
                EXPECT_EQ(cmd->MakeSendPayload(), fresh) << "a declined item changed the command";
                continue;
            }
            // The position follows from the item's place in its set's list: -45 is order 0 of the
            // gloss target extras, at field 134 for set 0. An id missing from the list would run
            // `order` to the end, which the assertion below stops before IndexOf gets it.
            const auto items = form->table.Items(c.set);
            std::size_t order = 0;
            while (order < items.size() && items[order].id != c.id) ++order;
            ASSERT_LT(order, items.size());
            EXPECT_TRUE(Same(ToleranceAt(*cmd, form->table.IndexOf(c.set, order)), c.t));
        }
}

TEST(Tolerance122Checks, ExtraItems) {
    // Ranges are tested field by field, not against each other: {1, 0, 1, 2000} is written
    // although its enabled lower limit lies above the upper. That comparison belongs to
    // StoreToleranceItem. 65536 + 5 would look like 5 if it were cut to 16 bits first.
    RunCheckTable(std::begin(kExtraForms), std::end(kExtraForms),
                  {
                      // FMC2: both limits 0..2000, the lower limit usable.
                      {0, -49, {1, 2000, 1, 0}, 1},
                      {1, -49, {1, 0, 1, 2000}, 1},
                      {0, -49, {1, 2000, 1, -1}, -9992},
                      {0, -49, {1, -1, 0, 0}, -9992},
                      // KSE and the other signed items: -2000..2000.
                      {0, -45, {1, 2000, 1, -2000}, 1},
                      {1, -52, {0, -2000, 1, 2000}, 1},
                      {0, -45, {1, 2000, 1, -2001}, -9992},
                      {0, -45, {1, 2001, 1, 0}, -9992},
                      {1, -50, {2, 0, 0, 0}, -9992},
                      {0, -46, {256, 0, 0, 0}, -9992},
                      {0, -47, {1, 65536 + 5, 0, 0}, -9992},
                      {0, -48, {0, 0, -1, 0}, -9992},
                      // Not an extra item, or not a condition set.
                      {0, -44, {1, 1, 0, 0}, 0},
                      {0, -53, {1, 1, 0, 0}, 0},
                      {0, -1, {1, 1, 0, 0}, 0},
                      {0, -20, {1, 1, 0, 0}, 0},
                      {2, -45, {1, 1, 0, 0}, 0},
                      {-1, -45, {1, 1, 0, 0}, 0},
                  });
}

TEST(Tolerance122Checks, ClassicItemsOfProtocol3) {
    // For the upper-only items any lower enable or lower value other than 0 is refused, even a
    // value of 5 with the enable off. The signed items again accept a lower limit above the upper,
    // as in {1, -2000, 1, 2000}.
    RunCheckTable(std::begin(kClassicForms), std::end(kClassicForms),
                  {
                      // Upper-only items: the lower limit stays off and 0.
                      {0, -22, {1, 50, 0, 0}, 1},
                      {1, -22, {1, 2000, 0, 0}, 1},
                      {0, -22, {1, 50, 0, 5}, -9992},
                      {0, -22, {1, 50, 1, 0}, -9992},
                      {0, -22, {1, -1, 0, 0}, -9992},
                      {0, -21, {0, 2000, 0, 0}, 1},
                      {0, -30, {1, 2001, 0, 0}, -9992},
                      // Signed items, GU in set 0 only, MI in set 0 only.
                      {0, -20, {1, -2000, 1, 2000}, 1},
                      {1, -1, {1, 2000, 1, -2000}, 1},
                      {0, -42, {1, 2000, 1, -2000}, 1},
                      {0, -1, {1, 2000, 1, -2001}, -9992},
                      {0, -1, {256, 0, 0, 0}, -9992},
                      {0, -1, {0, 65536 + 5, 0, 0}, -9992},
                      {1, -20, {1, 1, 0, 0}, 0},
                      {1, -21, {1, 1, 0, 0}, 0},
                      // Ids no classic item has: the extra and 112 items, the gaps.
                      {0, -45, {1, 1, 0, 0}, 0},
                      {0, -43, {1, 1, 0, 0}, 0},
                      {0, -27, {1, 1, 0, 0}, 0},
                      {0, -36, {1, 1, 0, 0}, 0},
                      {0, 0, {1, 1, 0, 0}, 0},
                      {2, -1, {1, 1, 0, 0}, 0},
                  });

    // Field positions of the default table: GU at 77..80, L_2 at 165..168.
    Nerro_3_LMTS_122 c;
    // Both items go into one command, so the second call must leave the first item's fields as
    // they are.
    ASSERT_TRUE(NerroToleranceItemToLMTS122(c, 0, -20, {1, 3, 1, -3}));
    ASSERT_TRUE(NerroToleranceItemToLMTS122(c, 1, -1, {1, 4, 1, -4}));
    // The positions follow from the item indices: GU is 1 + 4 * 19 = 77 and L_2 is 1 + 4 * 41 =
    // 165. Comparing the names as well ties them to the declared fields, not just to the table's
    // own arithmetic.
    EXPECT_STREQ(c.ParamAt(77).Name(), "UpperEnableGU");
    EXPECT_TRUE(Same(ToleranceAt(c, 77), VeltoTolerance{1, 3, 1, -3}));
    EXPECT_STREQ(c.ParamAt(165).Name(), "UpperEnableL_2");
    EXPECT_TRUE(Same(ToleranceAt(c, 165), VeltoTolerance{1, 4, 1, -4}));
}

// The protocol-3 check and the 102 table's check admit the same values for
// every classic item of both sets.
TEST(Tolerance122Checks, ClassicCheckAgreesWithThe102Table) {
    // Some records split the two kinds of item: {1, 50, 0, 5} and {1, -2000, 0, 0} suit a signed
    // item but not an upper-only one. Others, such as 2001, 256 and 65536, are out of range for
    // both.
    const VeltoTolerance records[] = {{1, 50, 0, 0},     {1, 50, 0, 5},     {1, 50, 1, 0},  {1, 2000, 1, -2000},
                                      {1, -2000, 0, 0},  {0, 2001, 0, 0},   {256, 0, 0, 0}, {0, 0, 2, 0},
                                      {1, 0, 0, -2001},  {0, 65536, 0, 0},  {0, 0, 0, 0},   {-1, 0, 0, 0}};
    // The ids run from -1 to -53, past the classic items, so both checks must also decline the
    // same gaps and extra ids.
    for (std::int32_t set = 0; set < 2; ++set)
        for (std::int32_t id = -1; id >= -53; --id)
            for (const VeltoTolerance& t : records) {
                Nerro_3_LMTS_122 p3;
                Nerro_1_LMTS_102 p1;
                // Reset for every record: after a refusal both stay false, and the comparison of
                // answers still holds.
                bool r3 = false, r1 = false;
                const int c3 = CodeOf([&] { r3 = NerroToleranceItemToLMTS122(p3, set, id, t); });
                const int c1 = CodeOf([&] { r1 = NerroToleranceItemToLMTS102(p1, set, id, t); });
                // The code separates a refusal from an answer, and the answer separates written
                // from declined; both must match for the tables to agree.
                EXPECT_EQ(c3, c1) << "set " << set << " id " << id;
                EXPECT_EQ(r3, r1) << "set " << set << " id " << id;
            }
}

// ----------------------------------------------------------- the 112 tables
TEST(Tolerance112Tables, TheTableRoutinesServeTheWhitenessAndTintItems) {
    Nerro_3_STVG_112 reply;
    FillByItem(reply, 2);
    ToleranceRecordMap set0, set1;
    // The general routine gets its layout from the table argument, so no function made for 112 is
    // needed. Items 0 to 3 land as -43 and -44 of set 0, then the same ids of set 1.
    ToleranceTableToMaps(reply, k112TargetTable, set0, set1);
    ASSERT_EQ(set0.size(), 2u);
    ASSERT_EQ(set1.size(), 2u);
    EXPECT_EQ(set0.at(-43).tolerance.upper_value, 0);
    EXPECT_EQ(set0.at(-44).tolerance.upper_value, 1);
    EXPECT_EQ(set1.at(-43).tolerance.upper_value, 2);
    EXPECT_EQ(set1.at(-44).tolerance.lower_value, -3);

    Nerro_3_LMTS_112 table;
    // The reader brought in lower enables of -1, which a writer refuses, so they are set to 1
    // before the maps are written back.
    for (auto* map : {&set0, &set1})
        for (auto& entry : *map) entry.second.tolerance.lower_enable = 1;
    set1[-43].tolerance = {1, -2000, 1, -2000};  // a usable lower limit
    // What was read from a target reply goes out in a default table: the maps hold no positions,
    // so the -43 item of set 1 moves from field 10 to field 9.
    ToleranceMapsToTable(table, k112DefaultTable, set0, set1);
    EXPECT_TRUE(Same(ToleranceAt(table, 9), VeltoTolerance{1, -2000, 1, -2000}));
    // Item 3 of the reply, carried through the map unchanged.
    EXPECT_EQ(table.LowerValueTintG_2->value, -3);

    Nerro_3_LMTS_112 scratch;
    EXPECT_TRUE(ToleranceItemToTable(scratch, k112DefaultTable, 1, -44, {1, 2000, 1, -2000}));
    EXPECT_EQ(scratch.UpperValueTintG_2->value, 2000);
    // An extra id and a set of 2 are answered with false, whereas the 2001 below, on an item the
    // table does carry, throws.
    EXPECT_FALSE(ToleranceItemToTable(scratch, k112DefaultTable, 0, -45, {1, 1, 0, 0}));
    EXPECT_FALSE(ToleranceItemToTable(scratch, k112DefaultTable, 2, -43, {1, 1, 0, 0}));
    EXPECT_EQ(CodeOf([&] { ToleranceItemToTable(scratch, k112DefaultTable, 0, -43, {1, 2001, 0, 0}); }), -9992);
}

}  // namespace
