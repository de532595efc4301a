// The item accessor tables of the Brask tolerance tables: which ids each
// condition set holds, the fields a record reaches in each command, that
// the tables together reach every item field once, and what a record's
// getters and setters do to a command.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "Instrument/Brask/BraskToleranceAccessors.h"
#include "support/CommandCatalogue.h"

namespace {

using namespace CommandCatalogue;

// The first field each table's record of (set, id) reaches, or 0 when the
// table does not hold it; all four tables, LMTG, LMTS, STVG, STVS.
std::vector<std::size_t> FirstFields(std::int32_t set, std::int32_t id) {
    std::vector<std::size_t> out;
    const auto add = [&](const auto* record) { out.push_back(record == nullptr ? 0 : record->first); };
    add(BraskLMTG122ItemAccessors().Find(set, id));
    add(BraskLMTS122ItemAccessors().Find(set, id));
    add(BraskSTVG122ItemAccessors().Find(set, id));
    add(BraskSTVS122ItemAccessors().Find(set, id));
    return out;
}

TEST(BraskToleranceAccessors, IdsAndTheirFields) {
    using V = std::vector<std::size_t>;
    EXPECT_EQ(FirstFields(0, -1), (V{1, 1, 2, 2}));
    EXPECT_EQ(FirstFields(1, -1), (V{181, 181, 182, 182}));
    EXPECT_EQ(FirstFields(0, -21), (V{73, 73, 74, 74}));  // MI: set 0 only
    EXPECT_EQ(FirstFields(1, -21), (V{0, 0, 0, 0}));
    EXPECT_EQ(FirstFields(0, -22), (V{53, 53, 54, 54}));  // E, before MI and WIE
    EXPECT_EQ(FirstFields(0, -14), (V{77, 77, 78, 78}));
    EXPECT_EQ(FirstFields(1, -14), (V{253, 253, 254, 254}));
    EXPECT_EQ(FirstFields(0, -53), (V{161, 161, 162, 162}));
    EXPECT_EQ(FirstFields(1, -57), (V{353, 353, 354, 354}));
    for (const std::int32_t absent : {-20, -27, -31, -36, -43, -44, 0, 1})
        for (const std::int32_t set : {0, 1}) {
            EXPECT_EQ(FirstFields(set, absent), (V{0, 0, 0, 0})) << absent;
            EXPECT_FALSE(BraskSTVS122ItemAccessors().Contains(set, absent));
        }
    for (const std::int32_t set : {-1, 2}) {
        EXPECT_FALSE(BraskLMTS122ItemAccessors().Contains(set, -1)) << set;
        int visited = 0;
        BraskLMTS122ItemAccessors().Visit(set, [&](std::int32_t, const auto&) { ++visited; });
        EXPECT_EQ(visited, 0);
    }
}

// Visiting both sets reaches every item field of the command once; set 0's
// ids are the family's capability list, set 1's the same without MI.
template <class Table> void ExpectCoversTheCommand(const Table& table, std::size_t leading) {
    std::set<std::size_t> fields;
    std::set<std::int32_t> ids[2];
    for (const std::int32_t set : {0, 1})
        table.Visit(set, [&](std::int32_t id, const auto& record) {
            EXPECT_EQ(record.item->id, id);
            ids[set].insert(id);
            for (std::size_t k = 0; k < 4; ++k) EXPECT_TRUE(fields.insert(record.first + k).second) << id;
        });
    EXPECT_EQ(fields.size(), 356u);
    EXPECT_EQ(*fields.begin(), leading);
    EXPECT_EQ(*fields.rbegin(), leading + 355);
    EXPECT_EQ(ids[0], std::set<std::int32_t>(kBrask122ToleranceIds.begin(), kBrask122ToleranceIds.end()));
    EXPECT_EQ(ids[1], std::set<std::int32_t>(kBrask122ToleranceIds_2.begin(), kBrask122ToleranceIds_2.end()));
    EXPECT_EQ(ids[0].size(), 45u);
    ids[0].erase(-21);
    EXPECT_EQ(ids[0], ids[1]);
}

TEST(BraskToleranceAccessors, EveryFieldOnce) {
    ExpectCoversTheCommand(BraskLMTG122ItemAccessors(), 1);
    ExpectCoversTheCommand(BraskLMTS122ItemAccessors(), 1);
    ExpectCoversTheCommand(BraskSTVG122ItemAccessors(), 2);
    ExpectCoversTheCommand(BraskSTVS122ItemAccessors(), 2);
    // A record's fields carry its item's name.
    BraskSTVS122ItemAccessors().Visit(1, [](std::int32_t, const auto& record) {
        const Brask_1_STVS_122 c;
        EXPECT_EQ(c.ParamAt(record.first + 3).Name(), std::string("LowerValue") + record.item->name + "_2");
    });
}

TEST(BraskToleranceAccessors, GettersReadAReply) {
    Bytes body = Zeros(534);
    // E94_special_2 (the last entry): FF, 2000, 1, -3.
    const std::size_t at = 534 - 6;
    body[at] = 0xFF;
    body[at + 1] = 0xD0;
    body[at + 2] = 0x07;
    body[at + 3] = 0x01;
    body[at + 4] = 0xFD;
    body[at + 5] = 0xFF;
    const auto lmt = Parsed<Brask_1_LMTG_122>(Reply(Brask_1_LMTG_122(), body));
    const auto stv = Parsed<Brask_1_STVG_122>(Reply(Brask_1_STVG_122(), body));
    for (const VeltoTolerance t : {BraskLMTG122ItemAccessors().Find(1, -57)->Get(lmt),
                                   BraskSTVG122ItemAccessors().Find(1, -57)->Get(stv)}) {
        EXPECT_EQ(t.upper_enable, -1);
        EXPECT_EQ(t.upper_value, 2000);
        EXPECT_EQ(t.lower_enable, 1);
        EXPECT_EQ(t.lower_value, -3);
    }
}

TEST(BraskToleranceAccessors, SettersCheckInRecordOrder) {
    Brask_1_STVS_122 stvs;
    const auto* l = BraskSTVS122ItemAccessors().Find(0, -1);
    ASSERT_NE(l, nullptr);
    l->Set(stvs, VeltoTolerance{1, -2000, 1, 2000});
    EXPECT_EQ(stvs.GetField3(), -2000);
    EXPECT_EQ(stvs.GetField5(), 2000);

    // 2001 in a -2000..2000 upper value: the enable before it is stored,
    // the lower fields after it are not.
    Brask_1_LMTS_122 lmts;
    const auto* a = BraskLMTS122ItemAccessors().Find(1, -2);  // A_2: fields 185..188
    ASSERT_NE(a, nullptr);
    ExpectRefused([&] { a->Set(lmts, VeltoTolerance{1, 2001, 1, 5}); }, "upper 2001");
    EXPECT_EQ(lmts.GetField185(), 1);
    EXPECT_EQ(lmts.GetField186(), 0);
    EXPECT_EQ(lmts.GetField187(), 0);
    EXPECT_EQ(lmts.GetField188(), 0);

    // A 0..2000 item refuses a negative limit.
    const auto* e = BraskLMTS122ItemAccessors().Find(0, -57);
    ASSERT_NE(e, nullptr);
    ExpectRefused([&] { e->Set(lmts, VeltoTolerance{1, 10, 1, -1}); }, "E94_special lower -1");
    EXPECT_EQ(lmts.GetField178(), 10);
    EXPECT_EQ(lmts.GetField180(), 0);
}

}  // namespace
