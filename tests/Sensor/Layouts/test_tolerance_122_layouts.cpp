// The 122 and 112 tolerance layouts as data: the tables of each part point
// at the fields the declarations generate, the parts together cover every
// item field once, the documented positions, and the id lists per set.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Sensor/Brask/Brask1Tolerances.h"
#include "Sensor/Layouts/ToleranceTableLayout.h"
#include "Sensor/Nerro/Nerro3Tolerances.h"

namespace {

// Commands declared from the layout without GU, as the Lodrix and Jekra
// protocol-3 tables are.
class DefaultTableWithoutGU : public InstrumentCommand {
public:
    DefaultTableWithoutGU() : InstrumentCommand("LMTS", 122) {}
    VELTO_122_DEFAULT_TOLERANCE_FIELDS_WITHOUT_GU(Send)
};
// Has two fields in front of the items where the default table has one, so each item lies one
// index higher: UpperEnableKSE is at 130 here and at 129 there.
class TargetTableWithoutGU : public InstrumentCommand {
public:
    TargetTableWithoutGU() : InstrumentCommand("STVS", 122) {}
    VELTO_122_TARGET_TOLERANCE_FIELDS_WITHOUT_GU(Send, 1100)
};
// A 102 table without GU (the classic part on its own).
class ClassicTableWithoutGU : public InstrumentCommand {
public:
    ClassicTableWithoutGU() : InstrumentCommand("LMTS", 102) {}
    // The sets macro declares items only. This line supplies the one field in front of them, which
    // the 102 row below passes as its leading count of 1.
    VELTO_DATA_TYPE
    VELTO_102_TOLERANCE_SETS_WITHOUT_GU(Send)
};

// Order of the four fields of an item in the command. The helper below relies on the alternation:
// even positions are enables, odd positions are values.
const char* const kStems[4] = {"UpperEnable", "UpperValue", "LowerEnable", "LowerValue"};

// Every item of every part lies at the four fields named after it (set 1
// with "_2"), enables int8 and values int16; together the parts cover each
// field after the header exactly once.
void ExpectPartsCoverTheCommand(const InstrumentCommand& cmd, std::initializer_list<ToleranceTable> parts) {
    // Field indexes claimed so far by all parts of the command, used to detect overlaps and gaps.
    std::set<std::size_t> covered;
    std::size_t leading = 0;
    for (const ToleranceTable& table : parts) {
        // The last part's count is the one used after the loop, so the parts passed together must
        // agree on the number of fields in front.
        leading = table.leading;
        for (int set = 0; set < 2; ++set) {
            const auto items = table.Items(set);
            for (std::size_t order = 0; order < items.size(); ++order) {
                const std::size_t first = table.IndexOf(set, order);
                for (std::size_t k = 0; k < 4; ++k) {
                    // Stops before ParamAt gets an index past the end. ASSERT macros return from
                    // the function they stand in, which is why this helper returns void.
                    ASSERT_LT(first + k, cmd.ParamCount());
                    const Param& p = cmd.ParamAt(first + k);
                    EXPECT_EQ(std::string(p.Name()),
                              std::string(kStems[k]) + items[order].name + (set == 1 ? "_2" : ""));
                    EXPECT_EQ(p.Kind(), k % 2 == 0 ? ParamKind::Int8 : ParamKind::Int16) << p.Name();
                    // Only the limit values are compared with the item's bounds; the enables have
                    // no entry for theirs in the item.
                    if (k % 2 == 1) {
                        EXPECT_EQ(p.Range().min, items[order].lower) << p.Name();
                        EXPECT_EQ(p.Range().max, items[order].upper) << p.Name();
                    }
                    // insert reports false in second when the index is already present, so two
                    // parts claiming the same field fail here by name.
                    EXPECT_TRUE(covered.insert(first + k).second) << p.Name() << " in two parts";
                }
            }
        }
    }
    // With no duplicates and no index at or past ParamCount, this count together with the lowest
    // index being leading leaves no room for a gap.
    EXPECT_EQ(covered.size(), cmd.ParamCount() - leading);
    EXPECT_EQ(*covered.begin(), leading);
}

TEST(Tolerance122Layouts, PartsPointAtTheGeneratedFields) {
    {
        // Each command has its own block so that the trace ends with it and a failure inside the
        // helper names the right layout.
        SCOPED_TRACE("gloss default");
        ExpectPartsCoverTheCommand(Nerro_3_LMTS_122(), {kGloss122DefaultClassic, kGloss122DefaultExtra});
    }
    {
        SCOPED_TRACE("gloss target");
        ExpectPartsCoverTheCommand(Nerro_3_STVG_122(), {kGloss122TargetClassic, kGloss122TargetExtra});
    }
    {
        SCOPED_TRACE("without GU, default");
        ExpectPartsCoverTheCommand(DefaultTableWithoutGU(), {k122DefaultClassicWithoutGU, k122DefaultExtraWithoutGU});
    }
    {
        SCOPED_TRACE("without GU, target");
        ExpectPartsCoverTheCommand(TargetTableWithoutGU(), {k122TargetClassicWithoutGU, k122TargetExtraWithoutGU});
    }
    {
        SCOPED_TRACE("Brask default");
        ExpectPartsCoverTheCommand(Brask_1_LMTG_122(), {kBrask122DefaultClassic, kBrask122DefaultExtra});
    }
    {
        SCOPED_TRACE("Brask target");
        ExpectPartsCoverTheCommand(Brask_1_STVS_122(), {kBrask122TargetClassic, kBrask122TargetExtra});
    }
    {
        SCOPED_TRACE("102 without GU");
        // No ready-made table is used for this case, so it is put together here: set 0 items, one
        // leading field, the name prefix, then the set 1 items.
        ExpectPartsCoverTheCommand(
            ClassicTableWithoutGU(), {ToleranceTable{kToleranceItemsWithoutGU, 1, "LMT_102_", kToleranceItemsWithoutGU_2}});
    }
    {
        SCOPED_TRACE("112 default");
        ExpectPartsCoverTheCommand(Nerro_3_LMTG_112(), {k112DefaultTable});
    }
    {
        SCOPED_TRACE("112 target");
        ExpectPartsCoverTheCommand(Nerro_3_STVS_112(), {k112TargetTable});
    }
    // Four fields for each item after the leading ones: 1 + 4 * (40 + 39) = 317, 2 + 316 = 318,
    // and for the classic part alone 1 + 4 * (32 + 31) = 253.
    EXPECT_EQ(DefaultTableWithoutGU().ParamCount(), 317u);
    EXPECT_EQ(TargetTableWithoutGU().ParamCount(), 318u);
    EXPECT_EQ(ClassicTableWithoutGU().ParamCount(), 253u);
}

// The first field of a named item in a command.
std::size_t IndexOfField(const InstrumentCommand& cmd, const std::string& name) {
    for (std::size_t i = 0; i < cmd.ParamCount(); ++i)
        if (name == cmd.ParamAt(i).Name()) return i;
    // A missing name is recorded as a failure and the loop over the cases goes on. The returned 0
    // matches none of the expected positions, so the case fails as well.
    ADD_FAILURE() << name << " missing";
    return 0;
}

TEST(Tolerance122Layouts, DocumentedFieldPositions) {
    const Nerro_3_LMTS_122 lmts;
    const Nerro_3_STVS_122 stvs;
    const DefaultTableWithoutGU noGuDefault;
    const TargetTableWithoutGU noGuTarget;
    const Nerro_3_LMTS_112 lmts112;
    const Nerro_3_STVS_112 stvs112;
    // The cases hold plain pointers to the commands above, which therefore have to outlive the
    // loop. Positions follow leading + 4 * item: KSE is item 33 with GU, giving 1 + 132 = 133, and
    // item 32 without, giving 129. KSE_2 comes after 41 + 31 items, giving 1 + 288 = 289.
    const struct {
        const char* label;
        const InstrumentCommand* cmd;
        const char* field;
        std::size_t index;
    } cases[] = {
        {"LMTS_122", &lmts, "UpperEnableKSE", 133},
        {"LMTS_122", &lmts, "UpperEnableKSE_2", 289},
        {"LMTS_122", &lmts, "UpperEnableFMC2", 149},
        {"LMTS_122", &lmts, "UpperEnableDCybFMC2_2", 317},
        {"STVS_122", &stvs, "UpperEnableKSE", 134},
        {"STVS_122", &stvs, "UpperEnableKSE_2", 290},
        {"STVS_122", &stvs, "UpperEnableDCybFMC2_2", 318},
        {"without GU, default", &noGuDefault, "UpperEnableKSE", 129},
        {"without GU, default", &noGuDefault, "UpperEnableKSE_2", 285},
        {"without GU, default", &noGuDefault, "UpperEnableFMC2", 145},
        {"without GU, target", &noGuTarget, "UpperEnableKSE", 130},
        {"without GU, target", &noGuTarget, "UpperEnableDCybFMC2_2", 314},
        // Set 1 of the gloss layout starts at item 41; GU is item 19 of set 0.
        {"LMTS_122", &lmts, "UpperEnableL_2", 165},
        {"LMTS_122", &lmts, "LowerValueL_2", 168},
        {"LMTS_122", &lmts, "UpperEnableGU", 77},
        {"LMTS_122", &lmts, "LowerValueGU", 80},
        {"without GU, default", &noGuDefault, "UpperEnableL_2", 161},
        // The 112 tables: WIG, TintG, WIG_2, TintG_2.
        {"LMTS_112", &lmts112, "UpperEnableWIG_2", 9},
        {"STVS_112", &stvs112, "UpperEnableWIG_2", 10},
        {"STVS_112", &stvs112, "LowerValueTintG_2", 17},
    };
    for (const auto& c : cases) EXPECT_EQ(IndexOfField(*c.cmd, c.field), c.index) << c.label << " " << c.field;

    EXPECT_EQ(kGloss122DefaultExtra.IndexOf(0, 0), 133u);
    EXPECT_EQ(kGloss122TargetExtra.IndexOf(1, 0), 290u);
    EXPECT_EQ(k122DefaultExtraWithoutGU.IndexOf(1, 0), 285u);
    // The parts are interleaved in the command: classic and extra of set 0, then classic and extra
    // of set 1. Classic set 1 thus starts after all 41 items of set 0, at 1 + 164 = 165.
    EXPECT_EQ(kGloss122DefaultClassic.IndexOf(1, 0), 165u);
    EXPECT_EQ(kGloss122Layout.ItemCount(0), 41u);
    EXPECT_EQ(kGloss122Layout.ItemCount(1), 39u);
    EXPECT_EQ(k122LayoutWithoutGU.ItemCount(0), 40u);
    EXPECT_EQ(k122LayoutWithoutGU.ItemCount(1), 39u);
}

TEST(Tolerance122Layouts, IdListsPerConditionSet) {
    const std::vector<std::int32_t> extra = {-45, -46, -47, -48, -49, -50, -51, -52};
    EXPECT_EQ(std::vector<std::int32_t>(kToleranceExtraItemIds.begin(), kToleranceExtraItemIds.end()), extra);

    // The classic ids without GU: the Nerro set-0 ids less -20; set 1 as Nerro's.
    std::vector<std::int32_t> nerro0;
    for (const auto& item : kNerroToleranceItems)
        if (item.id != -20) nerro0.push_back(item.id);
    EXPECT_EQ(std::vector<std::int32_t>(kToleranceIdsWithoutGU.begin(), kToleranceIdsWithoutGU.end()), nerro0);
    // The size must hold before the loop indexes the list up to 30.
    ASSERT_EQ(kToleranceIdsWithoutGU_2.size(), 31u);
    for (std::size_t i = 0; i < 31; ++i) EXPECT_EQ(kToleranceIdsWithoutGU_2[i], kNerroToleranceItems_2[i].id);

    // The 122 lists: classic, then extra.
    ASSERT_EQ(k122ToleranceIdsWithoutGU.size(), 40u);
    // Both sizes are asserted because the comparisons below read eight ids from offset 32 and from
    // offset 31, ending exactly at 40 and 39.
    ASSERT_EQ(k122ToleranceIdsWithoutGU_2.size(), 39u);
    EXPECT_TRUE(std::equal(kToleranceIdsWithoutGU.begin(), kToleranceIdsWithoutGU.end(),
                           k122ToleranceIdsWithoutGU.begin()));
    EXPECT_TRUE(std::equal(extra.begin(), extra.end(), k122ToleranceIdsWithoutGU.begin() + 32));
    EXPECT_TRUE(std::equal(extra.begin(), extra.end(), k122ToleranceIdsWithoutGU_2.begin() + 31));
    // Generic in the list type, since the lists for the two sets differ in length.
    const auto has = [](const auto& ids, std::int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    EXPECT_FALSE(has(k122ToleranceIdsWithoutGU, -20));
    EXPECT_TRUE(has(k122ToleranceIdsWithoutGU, -21));
    EXPECT_FALSE(has(k122ToleranceIdsWithoutGU_2, -21));

    EXPECT_EQ(kTolerance112ItemIds[0], -43);
    EXPECT_EQ(kTolerance112ItemIds[1], -44);
}

// Range classes: FMC2 0..2000 on both limits and not upper-only; the seven
// classic 0..2000 items upper-only; everything else signed.
TEST(Tolerance122Layouts, RangeClassOfEveryItem) {
    const std::set<std::int32_t> upperOnly = {-21, -22, -23, -24, -25, -26, -30};
    for (const auto& part : {kGloss122DefaultClassic, kGloss122DefaultExtra, k112DefaultTable})
        for (int set = 0; set < 2; ++set)
            for (const ToleranceItem& item : part.Items(set)) {
                SCOPED_TRACE(item.name);
                const bool only = upperOnly.count(item.id) == 1;
                EXPECT_EQ(item.upperOnly, only);
                EXPECT_EQ(item.upper, 2000);
                // The condition groups as (only or id -49), then the choice. Id -49 is FMC2, the
                // fifth extra id, so its lower bound is 0 although upperOnly is false; id -45 gets
                // -2000.
                EXPECT_EQ(item.lower, only || item.id == -49 ? 0 : -2000);
            }
}

}  // namespace
