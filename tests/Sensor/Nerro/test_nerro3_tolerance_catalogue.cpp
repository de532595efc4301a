// The Nerro protocol-3 tolerance, parametric and selection classes: code,
// variant, field counts and payload sizes, the first field each side
// carries, wire images of filled requests, a reply parse, and the bounds the
// declared ranges give the checked store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Sensor/Nerro/Nerro3Tolerances.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace nerro3_tolerance_catalogue {

using namespace CommandCatalogue;

// The sizes follow from the items. An item has four fields, upper enable, upper value, lower
// enable and lower value, in 1 + 2 + 1 + 2 = 6 bytes. The 122 tables hold 80 items, so 320 fields
// and 480 bytes, and the 112 tables hold four, so 16 fields and 24 bytes. STVS_122 adds four
// leading bytes, TargetNo and DataType: 4 + 2 + 2 + 480 = 488. LMTG_106 sends no field, and its
// request is the four leading bytes alone.
std::vector<Row> ClassIndex() {
    return {
        ROW(Nerro_3_LMTG_122, 1, 320, 6, 484), WRITE(Nerro_3_LMTS_122, 321, 486),
        ROW(Nerro_3_STVG_122, 2, 320, 8, 484), WRITE(Nerro_3_STVS_122, 322, 488),
        ROW(Nerro_3_LMTG_112, 1, 16, 6, 28),   WRITE(Nerro_3_LMTS_112, 17, 30),
        ROW(Nerro_3_STVG_112, 2, 16, 8, 28),   WRITE(Nerro_3_STVS_112, 18, 32),
        ROW(Nerro_3_STVG_101, 2, 3, 8, 36),    WRITE(Nerro_3_STVS_101, 5, 40),
        ROW(Nerro_3_STVG_106, 1, 1, 6, 32),    WRITE(Nerro_3_STVS_106, 2, 34),
        ROW(Nerro_3_LMTG_106, 0, 1, 4, 32),    WRITE(Nerro_3_LMTS_106, 1, 32),
    };
}

TEST(Nerro3ToleranceCatalogue, EveryClassMatchesTheClassIndex) {
    const auto rows = ClassIndex();
    ExpectIndexIsTheRegistry(rows, {"Sensor/Nerro/Nerro3Tolerances"});
    CheckRows(rows, "Nerro_3_");
}

// The first sent and the first received field of every class ("" where the
// class sends or receives nothing).
TEST(Nerro3ToleranceCatalogue, FirstFieldsOfEachSide) {
    // The LMT tables start with DataType, whereas the STV classes put TargetNo before it. Field
    // positions in an STV table are therefore one higher than in the LMT table of the same
    // variant.
    const struct {
        Maker make;
        const char *sent, *received;
    } cases[] = {
        {Make<Nerro_3_LMTG_122>(), "DataType", "UpperEnableL"},
        {Make<Nerro_3_LMTS_122>(), "DataType", ""},
        {Make<Nerro_3_STVG_122>(), "TargetNo", "UpperEnableL"},
        {Make<Nerro_3_STVS_122>(), "TargetNo", ""},
        {Make<Nerro_3_LMTG_112>(), "DataType", "UpperEnableWIG"},
        {Make<Nerro_3_LMTS_112>(), "DataType", ""},
        {Make<Nerro_3_STVG_112>(), "TargetNo", "UpperEnableWIG"},
        {Make<Nerro_3_STVS_112>(), "TargetNo", ""},
        {Make<Nerro_3_STVG_101>(), "TargetNo", "ParametricCMC"},
        {Make<Nerro_3_STVS_101>(), "TargetNo", ""},
        {Make<Nerro_3_STVG_106>(), "TargetNo", "IndexNo"},
        {Make<Nerro_3_STVS_106>(), "TargetNo", ""},
        {Make<Nerro_3_LMTG_106>(), "", "IndexNo"},
        {Make<Nerro_3_LMTS_106>(), "IndexNo", ""},
    };
    for (const auto& c : cases) {
        const auto cmd = c.make();
        SCOPED_TRACE(CommandCodeToString(cmd->GetCode()) + "_" + std::to_string(cmd->GetVariant()));
        // Both lists below are references reached through block, so block has to stay in scope
        // while they are used.
        const auto block = cmd->GetIdBlock();
        const auto& sent = block->SendParams();
        const auto& received = block->RecvParams();
        // Calling front on an empty list is undefined, so emptiness is tested first and turned
        // into the empty name that the table uses.
        EXPECT_EQ(sent.empty() ? std::string() : std::string(sent.front()->Name()), c.sent);
        EXPECT_EQ(received.empty() ? std::string() : std::string(received.front()->Name()), c.received);
    }
    // The second sent field of the target tables and the target factors.
    EXPECT_STREQ(Nerro_3_STVG_122().ParamAt(1).Name(), "DataType");
    EXPECT_STREQ(Nerro_3_STVS_112().ParamAt(1).Name(), "DataType");
    EXPECT_STREQ(Nerro_3_STVS_101().ParamAt(1).Name(), "DataType");
    EXPECT_STREQ(Nerro_3_STVS_101().ParamAt(4).Name(), "ParametricDE00");
}

TEST(Nerro3ToleranceCatalogue, RequestPayloadsMatchTheirFields) {
    // The zero runs are counted in whole items plus the bytes skipped inside one. LowerEnableGU is
    // in item 19, three bytes in, so 6 + 6 * 19 + 3 = 123 bytes precede it. LowerValueWIG_2 is in
    // item 2, four bytes in, after 6 + 12 + 4 = 22 bytes; -2000 is 0xF830 and is sent as 30 F8.
    const std::vector<WireCase> cases = {
        {"STVG_122 target 1100 set 1",
         Built<Nerro_3_STVG_122>([](auto& c) { c.TargetNo->value = 1100; c.DataType->value = 1; }),
         Hex({0x7A, 0, 0, 0, 0x4C, 0x04, 1, 0})},
        // KSE of set 0 is item 33: 8 header bytes, then six bytes an item.
        {"STVS_122 KSE upper -2000, DCybFMC2_2 lower 7",
         Built<Nerro_3_STVS_122>([](auto& c) {
             // After the KSE upper value come three bytes of its lower side, the 45 items 34 to 78
             // and four bytes of item 79, then the final 7. The whole is 488 bytes.
             c.TargetNo->value = 5;
             c.UpperEnableKSE->value = 1;
             c.UpperValueKSE->value = -2000;
             c.LowerValueDCybFMC2_2->value = 7;
         }),
         Cat(Cat(Cat(Hex({0x7A, 0, 0, 0, 5, 0, 0, 0}), Zeros(6 * 33)), Cat(Hex({1, 0x30, 0xF8}), Zeros(3 + 6 * 45 + 4))),
             Hex({7, 0}))},
        {"LMTS_122 set 0, GU lower enable",
         Built<Nerro_3_LMTS_122>([](auto& c) { c.LowerEnableGU->value = 1; }),
         Cat(Cat(Hex({0x7A, 0, 0, 0, 0, 0}), Zeros(6 * 19 + 3)), Cat(Hex({1}), Zeros(2 + 6 * 60)))},
        {"LMTS_112 WIG_2 lower -2000",
         Built<Nerro_3_LMTS_112>([](auto& c) { c.DataType->value = 1; c.LowerValueWIG_2->value = -2000; }),
         Cat(Cat(Hex({0x70, 0, 0, 0, 1, 0}), Zeros(12 + 4)), Cat(Hex({0x30, 0xF8}), Zeros(6)))},
        {"STVS_106 target 2, first -1, last 100",
         Built<Nerro_3_STVS_106>([](auto& c) {
             // front and back are used without sizing the list first, so a new command must
             // already hold its 14 entries.
             c.TargetNo->value = 2;
             c.IndexNo->values.front() = -1;
             c.IndexNo->values.back() = 100;
         }),
         Cat(Cat(Hex({0x6A, 0, 0, 0, 2, 0, 0xFF, 0xFF}), Zeros(24)), Hex({100, 0}))},
        {"STVG_106 target 1100", Built<Nerro_3_STVG_106>([](auto& c) { c.TargetNo->value = 1100; }),
         Hex({0x6A, 0, 0, 0, 0x4C, 0x04})},
        {"LMTG_106", Built<Nerro_3_LMTG_106>([](auto&) {}), Hex({0x6A, 0, 0, 0})},
    };
    CheckWireCases(cases);
}

TEST(Nerro3ToleranceCatalogue, TableRepliesFillFieldsInLayoutOrder) {
    // Item 41 (L_2) and item 79 (DCybFMC2_2, the last) of a default table.
    Bytes p = Cat(Hex({0x7A, 0, 0, 0}), Zeros(480));
    // A reply has no DataType, so item n starts at 4 + 6 * n. Enable FF reads as -1 and bytes 00
    // 80 as -32768. Both lie outside the ranges the setters keep, which shows that parse takes the
    // values as they arrive.
    p[4 + 6 * 41] = 0xFF;
    p[4 + 6 * 41 + 1] = 0x00;
    p[4 + 6 * 41 + 2] = 0x80;
    // Offset 4 inside an item is the low byte of the lower value, here 0x2A or 42.
    p[4 + 6 * 79 + 4] = 0x2A;
    Nerro_3_LMTG_122 c;
    ASSERT_TRUE(c.parse(c.GetCode(), kOk, p));
    EXPECT_EQ(c.UpperEnableL_2->value, -1);
    EXPECT_EQ(c.UpperValueL_2->value, -32768);
    EXPECT_EQ(c.LowerValueDCybFMC2_2->value, 42);
    p.pop_back();
    EXPECT_FALSE(Nerro_3_LMTG_122().parse(c.GetCode(), kOk, p)) << "a reply one byte short";

    Bytes q = Cat(Hex({0x70, 0, 0, 0}), Zeros(24));
    // Setting just the high byte proves the byte order: 0x07 must give 0x0700, not 7.
    q[4 + 6 * 3 + 2] = 0x07;  // UpperValueTintG_2, high byte
    Nerro_3_STVG_112 s;
    ASSERT_TRUE(s.parse(s.GetCode(), kOk, q));
    EXPECT_EQ(s.UpperValueTintG_2->value, 0x0700);

    Bytes r = Cat(Hex({0x6A, 0, 0, 0}), Zeros(28));
    // Entry 13 is the last of the 14 and starts at 4 + 26. Both of its bytes are FF, which makes
    // -1 as a signed sixteen-bit number.
    r[4 + 2 * 13] = 0xFF;
    r[4 + 2 * 13 + 1] = 0xFF;
    Nerro_3_LMTG_106 g;
    ASSERT_TRUE(g.parse(g.GetCode(), kOk, r));
    ASSERT_EQ(g.IndexNo->values.size(), 14u);
    EXPECT_EQ(g.IndexNo->values[13], -1);
}

void SetDeclaredArray(InstrumentCommand& c, std::size_t index, const std::vector<double>& v) {
    const SimRange& r = c.ParamAt(index).Range();
    // A field without a declared range has no bounds to pass on, so the store is not tried. The
    // assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(r.set);
    c.SetCheckedArray(index, v, r.min, r.max);
}

TEST(Nerro3ToleranceCatalogue, TargetNumbersAndIndexListsKeepTheirBounds) {
    const Maker targets[] = {Make<Nerro_3_STVG_122>(), Make<Nerro_3_STVS_122>(), Make<Nerro_3_STVG_112>(),
                             Make<Nerro_3_STVS_112>(), Make<Nerro_3_STVG_101>(), Make<Nerro_3_STVS_101>(),
                             Make<Nerro_3_STVG_106>(), Make<Nerro_3_STVS_106>()};
    for (const auto& make : targets) {
        const auto cmd = make();
        SCOPED_TRACE(CommandCodeToString(cmd->GetCode()) + "_" + std::to_string(cmd->GetVariant()));
        // 65536 + 1 would turn into target 1 if it were narrowed before the check.
        CheckDeclaredValues(*cmd, 0, "TargetNo", {1, 1100}, {0, 1101, 65536 + 1}, true);
    }

    // IndexNo: exactly 14 values, each -1..100; a refusal leaves the list.
    const struct {
        Maker make;
        std::size_t index;
    } lists[] = {{Make<Nerro_3_STVS_106>(), 1}, {Make<Nerro_3_LMTS_106>(), 0}, {Make<Nerro_3_LMTG_106>(), 0},
                 {Make<Nerro_3_STVG_106>(), 1}};
    for (const auto& l : lists) {
        const auto cmd = l.make();
        ASSERT_STREQ(cmd->ParamAt(l.index).Name(), "IndexNo");
        // One accepted list covers both limits: -1 in front and 100 in the other thirteen places.
        std::vector<double> edge(14, 100.0);
        edge[0] = -1;
        SetDeclaredArray(*cmd, l.index, edge);
        auto& field = dynamic_cast<ParamArray_t<std::int16_t>&>(cmd->ParamAt(l.index));
        // This is a copy, not a reference, so it still holds the accepted list when the refusals
        // are over.
        const std::vector<std::int16_t> kept = field.values;
        EXPECT_EQ(kept.front(), -1);
        EXPECT_EQ(kept.back(), 100);
        // The values are all 1 and within range, so only the length can be at fault. The empty
        // list counts as a wrong length too.
        for (const auto& bad : {std::vector<double>(13, 1.0), std::vector<double>(15, 1.0), std::vector<double>{}}) {
            ExpectRefused([&] { SetDeclaredArray(*cmd, l.index, bad); }, std::to_string(bad.size()) + " values");
        }
        // 65535 would become -1 in sixteen bits, a permitted value, so it tests that the check
        // comes before narrowing.
        for (const double v : {-2.0, 101.0, 65535.0}) {
            std::vector<double> one(14, 0.0);
            // The bad value sits in the middle. A store that stopped there would already have put
            // zeros over the first seven entries, and the comparison with kept would show it.
            one[7] = v;
            ExpectRefused([&] { SetDeclaredArray(*cmd, l.index, one); }, std::to_string(v));
        }
        EXPECT_EQ(field.values, kept);
    }
}

TEST(Nerro3ToleranceCatalogue, ItemFieldsCarryTheirItemsRanges) {
    // In this class a field is at 2 + 4 * item + offset, with offsets 0 to 3 for upper enable,
    // upper value, lower enable and lower value. KSE is item 33, so its enable is at 134. The
    // second set is not at a fixed distance from the first: L is at items 0 and 41, FMC2 at 37 and
    // 76.
    Nerro_3_STVS_122 t;
    // Enables 0..1 (256 would fit only narrowed), signed values, the FMC2
    // values 0..2000 with the lower limit usable, upper-only items 0..2000.
    CheckDeclaredValues(t, 134, "UpperEnableKSE", {0, 1}, {-1, 2, 256, 257}, true);
    CheckDeclaredValues(t, 135, "UpperValueKSE", {-2000, 2000}, {-2001, 2001, 65536 + 5}, true);
    CheckDeclaredValues(t, 150 + 3, "LowerValueFMC2", {0, 2000}, {-1, 2001, 65535}, true);
    CheckDeclaredValues(t, 306 + 3, "LowerValueFMC2_2", {0, 2000}, {-1, 2001}, true);
    CheckDeclaredValues(t, 2 + 4 * 13 + 1, "UpperValueE", {0, 2000}, {-1, 2001}, true);
    CheckDeclaredValues(t, 2 + 4 * 41 + 1, "UpperValueL_2", {-2000, 2000}, {-2001, 2001}, true);

    Nerro_3_LMTS_112 w;
    // Only DataType comes before the items here, so the formula starts at 1: the lower value of
    // item 0 is at 4 and that of item 3 at 16.
    CheckDeclaredValues(w, 4, "LowerValueWIG", {-2000, 2000}, {-2001, 2001}, true);
    CheckDeclaredValues(w, 16, "LowerValueTintG_2", {-2000, 2000}, {-2001, 2001}, true);

    Nerro_3_STVS_101 f;
    // The digit after SetParamArray is the field position. Field 2 takes two values, and both
    // limits are stored.
    f.SetParamArray2_0p01To9p99({0.01f, 9.99f});
    EXPECT_EQ(f.ParametricCMC->values, (std::vector<float>{0.01f, 9.99f}));
    // Here the values are in range and the list is one short; in the next call the length is right
    // and the middle value is above 9.99.
    ExpectRefused([&] { f.SetParamArray3_0p01To9p99({1.0f, 1.0f}); }, "DE94 of two");
    ExpectRefused([&] { f.SetParamArray4_0p01To9p99({1.0f, 10.0f, 1.0f}); }, "DE00 10.0");
}

// The named setter of the target table's field 109, LowerValueE99o: the full
// value 0..2000, nothing stored after a refusal.
TEST(Nerro3ToleranceCatalogue, NamedSetterOfTheTargetTable) {
    Nerro_3_STVG_122 c;
    ASSERT_STREQ(c.ParamAt(109).Name(), "LowerValueE99o");
    // The setter takes a wide integer, so the double is converted here without being cut to
    // sixteen bits. Field 109 is 2 + 4 * 26 + 3, the lower value of item 26.
    CheckBounds(
        c, [](InstrumentCommand& cmd, double v) { cmd.SetParam109_0To2000(static_cast<std::int64_t>(v)); }, 109,
        "LowerValueE99o", 0, 2000, -1, 2001, 8);
    ExpectRefused([&] { c.SetParam109_0To2000(65535); }, "65535");
    // 2000 is what the bounds check above left behind, and the refusal of 65535 must not disturb
    // it.
    EXPECT_EQ(c.LowerValueE99o->value, 2000);
}

}  // namespace nerro3_tolerance_catalogue
