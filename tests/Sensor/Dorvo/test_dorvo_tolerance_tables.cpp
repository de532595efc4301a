// The Dorvo tolerance tables (default and target forms of variant 102): the
// item list with its ids and bounds, the field anchors and item positions
// the tables as data give, the wire images of requests and replies, and the
// positional 16-bit limit setters of the 35-item tables against both forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Sensor/Dorvo/DorvoCommands.h"
#include "Sensor/Jekra/JekraCommands.h"
#include "support/CommandCatalogue.h"

namespace {

using namespace CommandCatalogue;

struct ExpectedItem {
    const char* name;
    std::int32_t id;
    std::int32_t lower;
    bool upperOnly;
};

// Set 0 in table order; set 1 is the same without MI.
const std::vector<ExpectedItem> kSet0 = {
    {"L", -1, -2000, false},   {"A", -2, -2000, false},   {"B", -3, -2000, false},   {"C", -4, -2000, false},
    {"H", -5, -2000, false},   {"X", -9, -2000, false},   {"Y", -10, -2000, false},  {"Z", -11, -2000, false},
    {"SX", -12, -2000, false}, {"SY", -13, -2000, false}, {"E", -22, 0, true},       {"CMC", -23, 0, true},
    {"E94", -24, 0, true},     {"E00", -25, 0, true},     {"MI", -21, 0, true},      {"WIE", -14, -2000, false},
    {"YID", -18, -2000, false}, {"Opacity", -41, -2000, false},
};

TEST(DorvoToleranceLayout, ItemsIdsAndBoundsInTableOrder) {
    ASSERT_EQ(kDorvoToleranceItems.size(), 18u);
    ASSERT_EQ(kDorvoToleranceItems_2.size(), 17u);
    std::size_t at2 = 0;
    for (std::size_t i = 0; i < kSet0.size(); ++i) {
        const auto& want = kSet0[i];
        SCOPED_TRACE(want.name);
        const ToleranceItem& got = kDorvoToleranceItems[i];
        EXPECT_STREQ(got.name, want.name);
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.lower, want.lower);
        EXPECT_EQ(got.upper, 2000);
        EXPECT_EQ(got.upperOnly, want.upperOnly);
        EXPECT_EQ(kDorvoToleranceIds[i], want.id);
        if (std::string(want.name) == "MI") continue;
        EXPECT_STREQ(kDorvoToleranceItems_2[at2].name, want.name);
        EXPECT_EQ(kDorvoToleranceItems_2[at2].id, want.id);
        EXPECT_EQ(kDorvoToleranceIds_2[at2], want.id);
        ++at2;
    }
    EXPECT_EQ(at2, 17u);
}

// The tables as data find every item's four fields where the command
// declares them, with the item's name, suffix and bounds.
TEST(DorvoToleranceLayout, TablesAsDataMatchTheCommandFields) {
    const struct {
        const char* label;
        Maker make;
        const ToleranceTable& table;
    } forms[] = {
        {"LMTG_102", Make<Dorvo_1_LMTG_102>(), kDorvo102DefaultTable},
        {"LMTS_102", Make<Dorvo_1_LMTS_102>(), kDorvo102DefaultTable},
        {"STVG_102", Make<Dorvo_1_STVG_102>(), kDorvo102TargetTable},
        {"STVS_102", Make<Dorvo_1_STVS_102>(), kDorvo102TargetTable},
    };
    const char* stems[] = {"UpperEnable", "UpperValue", "LowerEnable", "LowerValue"};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.label);
        const auto c = f.make();
        std::size_t fields = f.table.leading;
        for (int set = 0; set < 2; ++set) {
            const auto items = f.table.Items(set);
            for (std::size_t order = 0; order < items.size(); ++order) {
                const std::size_t first = f.table.IndexOf(set, order);
                const std::string tag = std::string(items[order].name) + (set == 1 ? "_2" : "");
                for (std::size_t k = 0; k < 4; ++k) {
                    const Param& p = c->ParamAt(first + k);
                    EXPECT_EQ(p.Name(), stems[k] + tag);
                    EXPECT_EQ(p.Kind(), k % 2 == 0 ? ParamKind::Int8 : ParamKind::Int16) << p.Name();
                    EXPECT_EQ(p.Range().min, k % 2 == 0 ? 0 : items[order].lower) << p.Name();
                    EXPECT_EQ(p.Range().max, k % 2 == 0 ? 1 : 2000) << p.Name();
                }
                fields += 4;
            }
        }
        EXPECT_EQ(fields, c->ParamCount());
    }
    EXPECT_EQ(kDorvo102DefaultTable.keyPrefix, "LMT_102_");
    EXPECT_EQ(kDorvo102TargetTable.keyPrefix, "STV_102_");
}

TEST(DorvoToleranceLayout, FieldAnchors) {
    CheckFieldsAt({
        {"LMTG_102", Make<Dorvo_1_LMTG_102>(), 0, "DataType", ParamKind::UInt16},
        {"LMTG_102", Make<Dorvo_1_LMTG_102>(), 57, "UpperEnableMI", ParamKind::Int8},
        {"LMTG_102", Make<Dorvo_1_LMTG_102>(), 60, "LowerValueMI", ParamKind::Int16},
        {"LMTG_102", Make<Dorvo_1_LMTG_102>(), 73, "UpperEnableL_2", ParamKind::Int8},
        {"LMTG_102", Make<Dorvo_1_LMTG_102>(), 128, "LowerValueE00_2", ParamKind::Int16},
        {"LMTG_102", Make<Dorvo_1_LMTG_102>(), 129, "UpperEnableWIE_2", ParamKind::Int8},
        {"LMTS_102", Make<Dorvo_1_LMTS_102>(), 140, "LowerValueOpacity_2", ParamKind::Int16},
        {"STVG_102", Make<Dorvo_1_STVG_102>(), 0, "TargetNo", ParamKind::UInt16},
        {"STVG_102", Make<Dorvo_1_STVG_102>(), 1, "DataType", ParamKind::UInt16},
        {"STVG_102", Make<Dorvo_1_STVG_102>(), 74, "UpperEnableL_2", ParamKind::Int8},
        {"STVS_102", Make<Dorvo_1_STVS_102>(), 141, "LowerValueOpacity_2", ParamKind::Int16},
    });
    for (const auto& c : {Make<Dorvo_1_LMTG_102>()(), Make<Dorvo_1_STVS_102>()()})
        for (std::size_t i = 0; i < c->ParamCount(); ++i)
            EXPECT_EQ(std::string(c->ParamAt(i).Name()).find("MI_2"), std::string::npos);
    Dorvo_1_STVG_102 target;
    EXPECT_EQ(target.ParamAt(0).Range().max, 1000);
}

TEST(DorvoToleranceLayout, RequestImages) {
    CheckWireCases({
        {"LMTG_102 type 1", Built<Dorvo_1_LMTG_102>([](auto& c) { c.DataType->value = 1; }),
         Hex({0x66, 0, 0, 0, 1, 0})},
        {"STVG_102 target 1000 type 1", Built<Dorvo_1_STVG_102>([](auto& c) {
             c.TargetNo->value = 1000; c.DataType->value = 1; }),
         Hex({0x66, 0, 0, 0, 0xE8, 3, 1, 0})},
        {"LMTS_102 L upper 1 / -2000, Opacity_2 lower 2000", Built<Dorvo_1_LMTS_102>([](auto& c) {
             c.UpperEnableL->value = 1; c.UpperValueL->value = -2000; c.LowerValueOpacity_2->value = 2000; }),
         Cat(Cat(Hex({0x66, 0, 0, 0, 0, 0, 1, 0x30, 0xF8}), Zeros(205)), Hex({0xD0, 0x07}))},
        {"STVS_102 UpperValueL -2000 at 9", Built<Dorvo_1_STVS_102>([](auto& c) { c.UpperValueL->value = -2000; }),
         Cat(Cat(Hex({0x66, 0, 0, 0}), Zeros(5)), Cat(Hex({0x30, 0xF8}), Zeros(207)))},
    });
}

TEST(DorvoToleranceLayout, RepliesFillEveryItemField) {
    Bytes reply = Cat(Hex({0x66, 0, 0, 0}), Zeros(210));
    ASSERT_EQ(reply.size(), 214u);
    reply[4] = 1;                                  // UpperEnableL
    reply[5] = 0x30, reply[6] = 0xF8;              // UpperValueL -2000
    reply[88] = 1, reply[89] = 0xD0, reply[90] = 0x07;  // MI: field 57 at 88
    reply[112] = 1;                                // UpperEnableL_2: field 73 at 112
    reply[212] = 0x2F, reply[213] = 0xF8;          // LowerValueOpacity_2 -2001
    for (const bool target : {false, true}) {
        SCOPED_TRACE(target ? "STVG_102" : "LMTG_102");
        const auto c = target ? Make<Dorvo_1_STVG_102>()() : Make<Dorvo_1_LMTG_102>()();
        ASSERT_TRUE(c->parse(c->GetCode(), kOk, reply));
        const std::size_t lead = target ? 2 : 1;
        EXPECT_EQ(ScalarValue(c->ParamAt(lead)), 1);
        EXPECT_EQ(ScalarValue(c->ParamAt(lead + 1)), -2000);
        EXPECT_EQ(ScalarValue(c->ParamAt(lead + 56)), 1) << "UpperEnableMI";
        EXPECT_EQ(ScalarValue(c->ParamAt(lead + 57)), 2000) << "UpperValueMI";
        EXPECT_EQ(ScalarValue(c->ParamAt(lead + 72)), 1) << "UpperEnableL_2";
        EXPECT_EQ(ScalarValue(c->ParamAt(lead + 139)), -2001) << "stored as it arrives";
        Bytes shortReply = reply;
        shortReply.pop_back();
        const auto d = target ? Make<Dorvo_1_STVG_102>()() : Make<Dorvo_1_LMTG_102>()();
        EXPECT_FALSE(d->parse(d->GetCode(), kOk, shortReply));
        EXPECT_EQ(ScalarValue(d->ParamAt(lead + 139)), 0) << "the field that does not fit keeps its value";
        EXPECT_EQ(ScalarValue(d->ParamAt(lead + 1)), -2000);
    }
}

// ---------------------------------------------------------------- setters

using LimitSetter = void (InstrumentCommand::*)(std::int64_t);
enum Kind { kSigned, kPositive };

struct SetterRow {
    LimitSetter set;
    std::size_t index;
    Kind kind;
    const char* field;  // in the default form (even index) or the target form (odd)
};

#define LIMIT(K, RANGE, KIND, FIELD) {&InstrumentCommand::SetParam##K##_##RANGE, K, KIND, FIELD}

const std::vector<SetterRow> kSetters = {
    LIMIT(42, 0To2000, kPositive, "UpperValueE"),         LIMIT(44, 0To2000, kPositive, "LowerValueE"),
    LIMIT(46, 0To2000, kPositive, "UpperValueCMC"),       LIMIT(48, 0To2000, kPositive, "LowerValueCMC"),
    LIMIT(50, 0To2000, kPositive, "UpperValueE94"),       LIMIT(52, 0To2000, kPositive, "LowerValueE94"),
    LIMIT(62, M2000To2000, kSigned, "UpperValueWIE"),     LIMIT(64, M2000To2000, kSigned, "LowerValueWIE"),
    LIMIT(66, M2000To2000, kSigned, "UpperValueYID"),     LIMIT(68, M2000To2000, kSigned, "LowerValueYID"),
    LIMIT(70, M2000To2000, kSigned, "UpperValueOpacity"), LIMIT(72, M2000To2000, kSigned, "LowerValueOpacity"),
    LIMIT(74, M2000To2000, kSigned, "UpperValueL_2"),     LIMIT(76, M2000To2000, kSigned, "LowerValueL_2"),
    LIMIT(114, 0To2000, kPositive, "UpperValueE_2"),      LIMIT(116, 0To2000, kPositive, "LowerValueE_2"),
    LIMIT(118, 0To2000, kPositive, "UpperValueCMC_2"),    LIMIT(120, 0To2000, kPositive, "LowerValueCMC_2"),
    LIMIT(122, 0To2000, kPositive, "UpperValueE94_2"),    LIMIT(124, 0To2000, kPositive, "LowerValueE94_2"),
    LIMIT(126, 0To2000, kPositive, "UpperValueE00_2"),    LIMIT(128, 0To2000, kPositive, "LowerValueE00_2"),
    LIMIT(43, 0To2000, kPositive, "UpperValueE"),         LIMIT(45, 0To2000, kPositive, "LowerValueE"),
    LIMIT(47, 0To2000, kPositive, "UpperValueCMC"),       LIMIT(49, 0To2000, kPositive, "LowerValueCMC"),
    LIMIT(51, 0To2000, kPositive, "UpperValueE94"),       LIMIT(53, 0To2000, kPositive, "LowerValueE94"),
    LIMIT(63, M2000To2000, kSigned, "UpperValueWIE"),     LIMIT(65, M2000To2000, kSigned, "LowerValueWIE"),
    LIMIT(67, M2000To2000, kSigned, "UpperValueYID"),     LIMIT(69, M2000To2000, kSigned, "LowerValueYID"),
    LIMIT(71, M2000To2000, kSigned, "UpperValueOpacity"), LIMIT(73, M2000To2000, kSigned, "LowerValueOpacity"),
    LIMIT(75, M2000To2000, kSigned, "UpperValueL_2"),     LIMIT(77, M2000To2000, kSigned, "LowerValueL_2"),
    LIMIT(103, M2000To2000, kSigned, "UpperValueZ_2"),    LIMIT(105, M2000To2000, kSigned, "LowerValueZ_2"),
    LIMIT(115, 0To2000, kPositive, "UpperValueE_2"),      LIMIT(117, 0To2000, kPositive, "LowerValueE_2"),
    LIMIT(119, 0To2000, kPositive, "UpperValueCMC_2"),    LIMIT(121, 0To2000, kPositive, "LowerValueCMC_2"),
    LIMIT(123, 0To2000, kPositive, "UpperValueE94_2"),    LIMIT(125, 0To2000, kPositive, "LowerValueE94_2"),
    LIMIT(127, 0To2000, kPositive, "UpperValueE00_2"),    LIMIT(129, 0To2000, kPositive, "LowerValueE00_2"),
};

#undef LIMIT

// The behaviour of one member on one command: the range stored, out-of-range
// values refused with the field unchanged, no other field touched.
void CheckLimitSetter(InstrumentCommand& c, const SetterRow& row) {
    const double lo = row.kind == kSigned ? -2000 : 0;
    for (const double v : {lo, 0.0, 2000.0}) {
        (c.*row.set)(static_cast<std::int64_t>(v));
        EXPECT_EQ(ScalarValue(c.ParamAt(row.index)), v);
    }
    (c.*row.set)(7);
    std::vector<std::int64_t> refused = {static_cast<std::int64_t>(lo) - 1, 2001, 32767, -32768, 65535, 65536 + 7};
    if (row.kind == kPositive) refused.push_back(-1);
    for (const std::int64_t v : refused) {
        ExpectRefused([&] { (c.*row.set)(v); }, std::to_string(v));
        EXPECT_EQ(ScalarValue(c.ParamAt(row.index)), 7) << "changed by " << v;
    }
    for (std::size_t i = 0; i < c.ParamCount(); ++i) {
        if (i != row.index) {
            EXPECT_EQ(ScalarValue(c.ParamAt(i)), 0) << "touched field " << i;
        }
    }
}

TEST(DorvoToleranceSetters, EachMemberWritesItsFieldOfTheDefaultOrTheTargetTable) {
    ASSERT_EQ(kSetters.size(), 46u);
    for (const auto& row : kSetters) {
        const bool target = row.index % 2 == 1;
        for (const auto& make : target ? std::vector<Maker>{Make<Dorvo_1_STVG_102>(), Make<Dorvo_1_STVS_102>()}
                                       : std::vector<Maker>{Make<Dorvo_1_LMTG_102>(), Make<Dorvo_1_LMTS_102>()}) {
            auto c = make();
            SCOPED_TRACE(CommandCodeToString(c->GetCode()) + " field " + std::to_string(row.index));
            const Param& field = c->ParamAt(row.index);
            EXPECT_STREQ(field.Name(), row.field);
            EXPECT_EQ(field.Kind(), ParamKind::Int16);
            EXPECT_EQ(field.Range().min, row.kind == kSigned ? -2000 : 0) << "the setter's range is the field's";
            EXPECT_EQ(field.Range().max, 2000);
            CheckLimitSetter(*c, row);
        }
    }
}

// A member depends on its index and range alone: on a Jekra table, whose
// field at that index is another item's limit, it behaves the same.
TEST(DorvoToleranceSetters, AMemberBehavesAlikeOnEveryClass) {
    for (const auto& row : kSetters) {
        SCOPED_TRACE(row.index);
        auto c = row.index % 2 == 1 ? Make<Jekra_1_STVG_102>()() : Make<Jekra_1_LMTG_102>()();
        ASSERT_EQ(c->ParamAt(row.index).Kind(), ParamKind::Int16);
        CheckLimitSetter(*c, row);
    }
}

}  // namespace
