// The Brask 122 tolerance tables: the class index, the layout's landmarks
// (entry, item, set, first field of the default and the target table, reply
// byte), the names against the Jekra 122 tables they extend, the wire
// images, replies read through the typed getters, and every setter against
// the item bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Sensor/Brask/Brask1Tolerances.h"
#include "Sensor/Jekra/JekraTolerances.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"
#include "support/CatalogueRows.h"

namespace {

using namespace CommandCatalogue;

constexpr std::size_t kItemFields = 356;
const Bytes kVariant = Hex({0x7A, 0, 0, 0});

TEST(Brask1Tolerances, ClassIndex) {
    Extra extra;
    extra.codeAt = 8;  // "Brask_1_"
    extra.field = [](const Param& p, bool) {
        if (p.Name() == std::string("DataType") || p.Name() == std::string("TargetNo")) return;
        const bool enable = std::string(p.Name()).rfind("Enable") != std::string::npos;
        EXPECT_EQ(p.Kind(), enable ? ParamKind::Int8 : ParamKind::Int16) << p.Name();
    };
    CheckRows({ROW(Brask_1_LMTG_122, 1, 356, 6, 538), WRITE(Brask_1_LMTS_122, 357, 540),
               ROW(Brask_1_STVG_122, 2, 356, 8, 538), WRITE(Brask_1_STVS_122, 358, 542)},
              "Brask_", extra);
    CheckPairsAgree({PAIR_OF(Brask_1_LMTG_122, Brask_1_LMTS_122), PAIR_OF(Brask_1_STVG_122, Brask_1_STVS_122)},
                    PairShares::Variant);
}

// Landmarks of the layout: entry n (from 1) of the item, its condition set
// (1 or 2), the positions of its upper enable in the default and in the
// target table, and the reply byte that upper enable comes from.
TEST(Brask1Tolerances, LayoutLandmarks) {
    const struct {
        int entry;
        const char* item;
        int set;
        std::size_t lmt, stv, replyByte;
    } landmarks[] = {
        {1, "L", 1, 1, 2, 4},          {14, "E", 1, 53, 54, 82},          {18, "EH", 1, 69, 70, 106},
        {19, "MI", 1, 73, 74, 112},    {20, "WIE", 1, 77, 78, 118},       {33, "KSE", 1, 129, 130, 196},
        {41, "8GU", 1, 161, 162, 244}, {45, "E94_special", 1, 177, 178, 268}, {46, "L_2", 2, 181, 182, 274},
        {63, "EH_2", 2, 249, 250, 376}, {64, "WIE_2", 2, 253, 254, 382},  {85, "8GU_2", 2, 337, 338, 508},
        {89, "E94_special_2", 2, 353, 354, 532},
    };
    const Brask_1_LMTG_122 lmt;
    const Brask_1_STVG_122 stv;
    for (const auto& m : landmarks) {
        SCOPED_TRACE(m.item);
        const char* const stems[4] = {"UpperEnable", "UpperValue", "LowerEnable", "LowerValue"};
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(lmt.ParamAt(m.lmt + k).Name(), std::string(stems[k]) + m.item);
            EXPECT_EQ(stv.ParamAt(m.stv + k).Name(), std::string(stems[k]) + m.item);
        }
        EXPECT_EQ(m.lmt, 4u * m.entry - 3);
        EXPECT_EQ(m.stv, m.lmt + 1);
        EXPECT_EQ(Tolerance122EntryAt(kBrask122Layout, m.entry - 1).set, m.set - 1);

        // A reply with one marked byte: the upper enable of the entry reads it.
        Bytes body = Zeros(534);
        body[m.replyByte - 4] = 0x5A;
        const auto reply = Parsed<Brask_1_LMTG_122>(Reply(Brask_1_LMTG_122(), body));
        EXPECT_EQ(ScalarValue(reply.ParamAt(m.lmt)), 0x5A);
    }
}

// The first 40 items of set 0 and the 39 first of set 1 are those of the
// Jekra 122 tables in their order; the five Brask items follow in each set.
TEST(Brask1Tolerances, ExtendsTheTablesWithoutGU) {
    const Brask_1_LMTS_122 brask;
    const Jekra_3_LMTS_122 jekra;
    for (std::size_t i = 1; i <= 160; ++i) EXPECT_STREQ(brask.ParamAt(i).Name(), jekra.ParamAt(i).Name()) << i;
    for (std::size_t i = 161; i <= 316; ++i)
        EXPECT_STREQ(brask.ParamAt(i + 20).Name(), jekra.ParamAt(i).Name()) << i;

    std::set<std::string> names;
    for (std::size_t i = 1; i <= kItemFields; ++i) names.insert(brask.ParamAt(i).Name());
    EXPECT_EQ(names.size(), kItemFields);
    EXPECT_EQ(names.count("UpperEnableMI_2"), 0u);
    EXPECT_EQ(names.count("UpperEnableMI"), 1u);
    EXPECT_STREQ(brask.ParamAt(356).Name(), "LowerValueE94_special_2");

    EXPECT_EQ(kBrask122Layout.ItemCount(0), 45u);
    EXPECT_EQ(kBrask122Layout.ItemCount(1), 44u);
    EXPECT_EQ(kBrask122ToleranceIds.size(), 45u);
    EXPECT_EQ(kBrask122ToleranceIds_2.size(), 44u);
    const std::vector<std::int32_t> brask5 = {-53, -54, -55, -56, -57};
    EXPECT_EQ(std::vector<std::int32_t>(kBrask122ToleranceIds.end() - 5, kBrask122ToleranceIds.end()), brask5);
    EXPECT_EQ(std::vector<std::int32_t>(kBrask122ToleranceIds_2.end() - 5, kBrask122ToleranceIds_2.end()), brask5);
}

TEST(Brask1Tolerances, RequestPayloads) {
    CheckWireCases({
        {"LMTG_122 type 1", Built<Brask_1_LMTG_122>([](auto& c) { c.DataType->value = 1; }),
         Hex({0x7A, 0, 0, 0, 0x01, 0x00})},
        {"STVG_122 (1100, 1)",
         Built<Brask_1_STVG_122>([](auto& c) {
             c.TargetNo->value = 1100;
             c.DataType->value = 1;
         }),
         Hex({0x7A, 0, 0, 0, 0x4C, 0x04, 0x01, 0x00})},
        {"LMTS_122 limit L 150, then 3000 refused",
         Built<Brask_1_LMTS_122>([](auto& c) {
             c.SetField2(150);
             ExpectRefused([&] { c.SetField2(3000); }, "3000");
         }),
         Cat(Cat(kVariant, Hex({0, 0, 0, 0x96, 0x00})), Zeros(531))},
        {"STVS_122 limit L 150, then 3000 refused",
         Built<Brask_1_STVS_122>([](auto& c) {
             c.SetField3(150);
             ExpectRefused([&] { c.SetField3(3000); }, "3000");
         }),
         Cat(Cat(kVariant, Hex({0, 0, 0, 0, 0, 0x96, 0x00})), Zeros(531))},
        {"LMTS_122 lower limit L -1",
         Built<Brask_1_LMTS_122>([](auto& c) { c.SetField4(-1); }),
         Cat(Cat(kVariant, Hex({0, 0, 0, 0, 0, 0, 0xFF, 0xFF})), Zeros(528))},
        {"STVS_122 lower limit L -1",
         Built<Brask_1_STVS_122>([](auto& c) { c.SetField5(-1); }),
         Cat(Cat(kVariant, Hex({0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF})), Zeros(528))},
    });
}

// The getters of two tables over the same reply bytes: field k - 1 of the
// default table is field k of the target table, for every item field.
template <std::size_t K> void ExpectShiftedByOne(const Brask_1_LMTG_122& lmt, const Brask_1_STVG_122& stv) {
    EXPECT_EQ(lmt.GetField<K>(), stv.GetField<K + 1>()) << "field " << K;
}
template <std::size_t... I>
void ExpectShiftedByOne(const Brask_1_LMTG_122& lmt, const Brask_1_STVG_122& stv, std::index_sequence<I...>) {
    (ExpectShiftedByOne<I + 1>(lmt, stv), ...);
}

TEST(Brask1Tolerances, RepliesThroughTheGetters) {
    Bytes body(534);
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<std::uint8_t>(7 * i + 3);
    body[0] = 0xFF;               // payload byte 4: UpperEnableL
    body[1] = 0x30;               // bytes 5-6: UpperValueL
    body[2] = 0xF8;
    body[270] = 0x01;             // byte 274: UpperEnableL_2
    body[532] = 0xD0;             // bytes 536-537: LowerValueE94_special_2
    body[533] = 0x07;
    const Bytes payload = Reply(Brask_1_LMTG_122(), body);
    ASSERT_EQ(payload.size(), 538u);
    const auto lmt = Parsed<Brask_1_LMTG_122>(payload);
    const auto stv = Parsed<Brask_1_STVG_122>(payload);

    static_assert(std::is_same_v<decltype(lmt.GetField1()), std::int8_t>);
    static_assert(std::is_same_v<decltype(lmt.GetField2()), std::int16_t>);
    EXPECT_EQ(lmt.GetField1(), -1);
    EXPECT_EQ(lmt.GetField2(), -2000);
    EXPECT_EQ(lmt.GetField181(), 1);
    EXPECT_EQ(lmt.GetField356(), 2000);
    EXPECT_EQ(stv.GetField2(), -1);
    EXPECT_EQ(stv.GetField357(), 2000);
    ExpectShiftedByOne(lmt, stv, std::make_index_sequence<kItemFields>{});

    // Longer replies fill the same fields; a byte short fills all but the
    // last and fails.
    const auto longer = Parsed<Brask_1_LMTG_122>(Cat(payload, Hex({0x11, 0x22})));
    EXPECT_EQ(longer.GetField356(), 2000);
    Bytes shorter = payload;
    shorter.pop_back();
    const auto cut = Parsed<Brask_1_STVG_122>(shorter, false);
    EXPECT_EQ(cut.GetField356(), stv.GetField356());
    EXPECT_EQ(cut.GetField357(), 0);
}

// SetField<K> of class C against the layout: the enables take 0 and 1, the
// limits their item's bound, the declared range agrees; a refusal leaves
// the field as it was.  Counts the limits bounded 0..2000.
template <class C, std::size_t K> void CheckSetter(int& nonNegative) {
    C c;
    const Param& p = c.ParamAt(K);
    SCOPED_TRACE(p.Name());
    const bool enable = std::string(p.Name()).find("Enable") != std::string::npos;
    const double lo = enable ? 0 : p.Range().min;
    const double hi = enable ? 1 : 2000;
    EXPECT_EQ(p.Range().min, lo);
    EXPECT_EQ(p.Range().max, hi);
    if (!enable) {
        EXPECT_TRUE(lo == 0 || lo == -2000);
        nonNegative += lo == 0;
    }
    c.template SetField<K>(static_cast<std::int64_t>(lo));
    EXPECT_EQ(c.template GetField<K>(), lo);
    c.template SetField<K>(static_cast<std::int64_t>(hi));
    EXPECT_EQ(c.template GetField<K>(), hi);
    for (const std::int64_t bad : {static_cast<std::int64_t>(lo) - 1, static_cast<std::int64_t>(hi) + 1,
                                   static_cast<std::int64_t>(lo) + 65536}) {
        ExpectRefused([&] { c.template SetField<K>(bad); }, std::to_string(bad));
        EXPECT_EQ(c.template GetField<K>(), hi);
    }
}
template <class C, std::size_t Leading, std::size_t... I> int CheckSetters(std::index_sequence<I...>) {
    int nonNegative = 0;
    (CheckSetter<C, Leading + I>(nonNegative), ...);
    return nonNegative;
}

TEST(Brask1Tolerances, EverySetterAgainstItsItem) {
    EXPECT_EQ((CheckSetters<Brask_1_LMTS_122, 1>(std::make_index_sequence<kItemFields>{})), 34);
    EXPECT_EQ((CheckSetters<Brask_1_STVS_122, 2>(std::make_index_sequence<kItemFields>{})), 34);
}

// The numbered setters the tables name, on both forms of each layout.
#define FIELD_BOUNDS(CLS, K, FIELD, LO, HI, BELOW, ABOVE)                                                   \
    BoundsCase {                                                                                           \
        #CLS "::SetField" #K, Make<CLS>(),                                                                 \
            [](InstrumentCommand& c, double v) { static_cast<CLS&>(c).SetField##K(static_cast<std::int64_t>(v)); }, \
            K, FIELD, LO, HI, BELOW, ABOVE                                                                 \
    }

TEST(Brask1Tolerances, NumberedSetters) {
    CheckBoundsCases(
        {
            FIELD_BOUNDS(Brask_1_LMTS_122, 1, "UpperEnableL", 0, 1, -1, 2),
            FIELD_BOUNDS(Brask_1_LMTS_122, 2, "UpperValueL", -2000, 2000, -2001, 2001),
            FIELD_BOUNDS(Brask_1_LMTS_122, 54, "UpperValueE", 0, 2000, -1, 2001),
            FIELD_BOUNDS(Brask_1_LMTS_122, 236, "LowerValueE_2", 0, 2000, -1, 2001),
            FIELD_BOUNDS(Brask_1_LMTS_122, 230, "UpperValueSY_2", -1, 2000, -2001, 2001),
            FIELD_BOUNDS(Brask_1_LMTS_122, 250, "UpperValueEH_2", 0, 2000, -1, 2001),
            FIELD_BOUNDS(Brask_1_LMTS_122, 254, "UpperValueWIE_2", -1, 2000, -2001, 2001),
            FIELD_BOUNDS(Brask_1_LMTS_122, 178, "UpperValueE94_special", 0, 2000, -1, 2001),
            FIELD_BOUNDS(Brask_1_LMTG_122, 355, "LowerEnableE94_special_2", 0, 1, -1, 2),
            FIELD_BOUNDS(Brask_1_STVS_122, 2, "UpperEnableL", 0, 1, -1, 2),
            FIELD_BOUNDS(Brask_1_STVS_122, 55, "UpperValueE", 0, 2000, -1, 2001),
            FIELD_BOUNDS(Brask_1_STVS_122, 251, "UpperValueEH_2", 0, 2000, -1, 2001),
            FIELD_BOUNDS(Brask_1_STVG_122, 357, "LowerValueE94_special_2", 0, 2000, -1, 2001),
        },
        8);
}

}  // namespace
