// The Nerro protocol-2 tolerance classes: the send-only 102 tables (used as
// scratch commands) and the four 112 classes of the whiteness and tint
// items: code, variant, field counts and payload sizes, wire images, the
// field positions of the items, and a reply parse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Sensor/Nerro/Nerro1Tolerances.h"
#include "Sensor/Nerro/Nerro2Commands.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace {

using namespace CommandCatalogue;

TEST(Nerro2ToleranceCommands, EveryClassMatchesTheClassIndex) {
    const std::vector<Row> rows = {
        WRITE(Nerro_2_LMTS_102, 257, 390),   WRITE(Nerro_2_STVS_102, 258, 392),
        ROW(Nerro_2_LMTG_112, 1, 16, 6, 28), WRITE(Nerro_2_LMTS_112, 17, 30),
        ROW(Nerro_2_STVG_112, 2, 16, 8, 28), WRITE(Nerro_2_STVS_112, 18, 32),
    };
    CheckRows(rows, "Nerro_2_");
}

TEST(Nerro2ToleranceCommands, RequestPayloads) {
    const std::vector<WireCase> cases = {
        {"fresh LMTS_102", Built<Nerro_2_LMTS_102>([](auto&) {}), Cat(Hex({0x66, 0, 0, 0}), Zeros(386))},
        {"fresh STVS_102", Built<Nerro_2_STVS_102>([](auto&) {}), Cat(Hex({0x66, 0, 0, 0}), Zeros(388))},
        // UpperValueL at offsets 7 and 8: variant, DataType, UpperEnableL.
        {"LMTS_102 UpperValueL -2000",
         Built<Nerro_2_LMTS_102>([](auto& c) { c.UpperValueL->value = -2000; }),
         Cat(Hex({0x66, 0, 0, 0, 0, 0, 0, 0x30, 0xF8}), Zeros(381))},
        {"LMTG_112 data type 1", Built<Nerro_2_LMTG_112>([](auto& c) { c.DataType->value = 1; }),
         Hex({0x70, 0, 0, 0, 1, 0})},
        {"STVG_112 target 1000", Built<Nerro_2_STVG_112>([](auto& c) { c.TargetNo->value = 1000; }),
         Hex({0x70, 0, 0, 0, 0xE8, 0x03, 0, 0})},
        {"fresh LMTS_112", Built<Nerro_2_LMTS_112>([](auto&) {}), Cat(Hex({0x70, 0, 0, 0}), Zeros(26))},
        {"fresh STVS_112", Built<Nerro_2_STVS_112>([](auto&) {}), Cat(Hex({0x70, 0, 0, 0}), Zeros(28))},
        {"STVS_112 target 5, TintG_2 {1, 7, 1, -2000}",
         Built<Nerro_2_STVS_112>([](auto& c) {
             c.TargetNo->value = 5;
             c.UpperEnableTintG_2->value = 1;
             c.UpperValueTintG_2->value = 7;
             c.LowerEnableTintG_2->value = 1;
             c.LowerValueTintG_2->value = -2000;
         }),
         Cat(Cat(Hex({0x70, 0, 0, 0, 5, 0, 0, 0}), Zeros(18)), Hex({1, 7, 0, 1, 0x30, 0xF8}))},
    };
    CheckWireCases(cases);
}

// The item fields by position: the 102 scratch tables hold the protocol-1
// layout one for one; the 112 items follow the header in the order WIG,
// TintG, WIG_2, TintG_2.
TEST(Nerro2ToleranceCommands, ItemFieldsStandWhereTheLayoutPutsThem) {
    ExpectSameLayout(Nerro_2_LMTS_102(), Nerro_1_LMTS_102());
    ExpectSameLayout(Nerro_2_STVS_102(), Nerro_1_STVS_102());
    EXPECT_STREQ(Nerro_2_LMTS_102().ParamAt(77).Name(), "UpperEnableGU");
    EXPECT_STREQ(Nerro_2_STVS_102().ParamAt(78).Name(), "UpperEnableGU");
    EXPECT_STREQ(Nerro_2_LMTS_102().ParamAt(133).Name(), "UpperEnableL_2");
    EXPECT_STREQ(Nerro_2_LMTS_102().ParamAt(256).Name(), "LowerValueGreyScale_2");
    EXPECT_STREQ(Nerro_2_STVS_102().ParamAt(257).Name(), "LowerValueGreyScale_2");

    const char* names[] = {"UpperEnableWIG", "UpperEnableTintG", "UpperEnableWIG_2", "UpperEnableTintG_2"};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_STREQ(Nerro_2_LMTG_112().ParamAt(1 + 4 * k).Name(), names[k]);
        EXPECT_STREQ(Nerro_2_LMTS_112().ParamAt(1 + 4 * k).Name(), names[k]);
        EXPECT_STREQ(Nerro_2_STVG_112().ParamAt(2 + 4 * k).Name(), names[k]);
        EXPECT_STREQ(Nerro_2_STVS_112().ParamAt(2 + 4 * k).Name(), names[k]);
    }
    EXPECT_STREQ(Nerro_2_STVS_112().ParamAt(17).Name(), "LowerValueTintG_2");
}

TEST(Nerro2ToleranceCommands, RepliesFillTheItemFieldsOnly) {
    const InstrumentStatus ok{{'O', 'K', '0', '0'}, 0};
    Bytes p = Cat(Hex({0x70, 0, 0, 0}), Zeros(24));
    p[4] = 1;                   // UpperEnableWIG
    p[4 + 1] = 0xD0;            // UpperValueWIG 2000
    p[4 + 2] = 0x07;
    p[4 + 6 * 3 + 4] = 0x30;    // LowerValueTintG_2 -2000
    p[4 + 6 * 3 + 5] = 0xF8;
    Nerro_2_LMTG_112 g;
    g.DataType->value = 1;
    ASSERT_TRUE(g.parse(g.GetCode(), ok, p));
    EXPECT_EQ(g.DataType->value, 1) << "the sent field keeps its value";
    EXPECT_EQ(g.UpperEnableWIG->value, 1);
    EXPECT_EQ(g.UpperValueWIG->value, 2000);
    EXPECT_EQ(g.LowerValueTintG_2->value, -2000);

    Nerro_2_STVG_112 s;
    ASSERT_TRUE(s.parse(s.GetCode(), ok, p));
    EXPECT_EQ(s.UpperValueWIG->value, 2000);
    p.pop_back();
    EXPECT_FALSE(Nerro_2_STVG_112().parse(s.GetCode(), ok, p)) << "a reply one byte short";

    // The send-only tables take nothing from a reply.
    Nerro_2_LMTS_102 t;
    t.UpperValueL->value = 5;
    t.parse(t.GetCode(), ok, Hex({0x66, 0, 0, 0}));
    EXPECT_EQ(t.UpperValueL->value, 5);
}

}  // namespace
