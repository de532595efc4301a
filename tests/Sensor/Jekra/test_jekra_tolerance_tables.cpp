// The Jekra tolerance tables (102 and 122, default and target forms): the
// class index, the field anchors of both layouts, the wire images of the
// requests, replies read as signed numbers, the identity with the Lodrix
// classes of the same layouts, and the positional limit setters of fields
// 178 to 305 against every table class that has a limit at their index.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Sensor/Jekra/JekraCommands.h"
#include "Sensor/Lodrix/Lodrix1Commands.h"
#include "Sensor/Lodrix/Lodrix3Tolerances.h"
#include "Sensor/Nerro/Nerro1Tolerances.h"
#include "Sensor/Nerro/Nerro3Tolerances.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace {

using namespace CommandCatalogue;

const InstrumentStatus kOk{};

TEST(JekraToleranceTables, ClassIndex) {
    Extra extra;
    extra.codeAt = 8;  // "Jekra_<version>_"
    CheckRows({ROW(Jekra_1_LMTG_102, 1, 252, 6, 382), ROW(Jekra_1_LMTS_102, 253, 0, 384, 4),
               ROW(Jekra_1_STVG_102, 2, 252, 8, 382), ROW(Jekra_1_STVS_102, 254, 0, 386, 4),
               ROW(Jekra_3_LMTG_122, 1, 316, 6, 478), ROW(Jekra_3_LMTS_122, 317, 0, 480, 4),
               ROW(Jekra_3_STVG_122, 2, 316, 8, 478), ROW(Jekra_3_STVS_122, 318, 0, 482, 4)},
              "Jekra_", extra);
}

struct Anchor {
    const char* label;
    Maker make;
    std::size_t index;
    const char* name;
    double min, max;  // the declared range
};

// Field positions (from 0) of the default forms; a target form carries the
// same field one place later.
TEST(JekraToleranceTables, FieldAnchorsOfBothLayouts) {
    const std::vector<Anchor> anchors = {
        {"LMTG_102", Make<Jekra_1_LMTG_102>(), 0, "DataType", 0, 1},
        {"LMTG_102", Make<Jekra_1_LMTG_102>(), 1, "UpperEnableL", 0, 1},
        {"LMTG_102", Make<Jekra_1_LMTG_102>(), 2, "UpperValueL", -2000, 2000},
        {"LMTG_102", Make<Jekra_1_LMTG_102>(), 53, "UpperEnableE", 0, 1},
        {"LMTG_102", Make<Jekra_1_LMTG_102>(), 54, "UpperValueE", 0, 2000},
        {"LMTG_102", Make<Jekra_1_LMTG_102>(), 73, "UpperEnableMI", 0, 1},
        {"LMTG_102", Make<Jekra_1_LMTG_102>(), 77, "UpperEnableWIE", 0, 1},
        {"LMTG_102", Make<Jekra_1_LMTG_102>(), 102, "UpperValueE99o", 0, 2000},
        {"LMTG_102", Make<Jekra_1_LMTG_102>(), 128, "LowerValueGreyScale", -2000, 2000},
        {"LMTG_102", Make<Jekra_1_LMTG_102>(), 129, "UpperEnableL_2", 0, 1},
        {"LMTG_102", Make<Jekra_1_LMTG_102>(), 200, "LowerValueEH_2", 0, 2000},
        {"LMTG_102", Make<Jekra_1_LMTG_102>(), 201, "UpperEnableWIE_2", 0, 1},
        {"LMTG_102", Make<Jekra_1_LMTG_102>(), 252, "LowerValueGreyScale_2", -2000, 2000},
        {"LMTS_102", Make<Jekra_1_LMTS_102>(), 252, "LowerValueGreyScale_2", -2000, 2000},
        {"STVG_102", Make<Jekra_1_STVG_102>(), 0, "TargetNo", 1, 1000},
        {"STVG_102", Make<Jekra_1_STVG_102>(), 1, "DataType", 0, 1},
        {"STVG_102", Make<Jekra_1_STVG_102>(), 54, "UpperEnableE", 0, 1},
        {"STVG_102", Make<Jekra_1_STVG_102>(), 74, "UpperEnableMI", 0, 1},
        {"STVG_102", Make<Jekra_1_STVG_102>(), 202, "UpperEnableWIE_2", 0, 1},
        {"STVS_102", Make<Jekra_1_STVS_102>(), 253, "LowerValueGreyScale_2", -2000, 2000},
        {"LMTG_122", Make<Jekra_3_LMTG_122>(), 125, "UpperEnableGreyScale", 0, 1},
        {"LMTG_122", Make<Jekra_3_LMTG_122>(), 129, "UpperEnableKSE", 0, 1},
        {"LMTG_122", Make<Jekra_3_LMTG_122>(), 102, "UpperValueE99o", 0, 2000},
        {"LMTG_122", Make<Jekra_3_LMTG_122>(), 146, "UpperValueFMC2", 0, 2000},
        {"LMTG_122", Make<Jekra_3_LMTG_122>(), 150, "UpperValueDLFMC2", -2000, 2000},
        {"LMTG_122", Make<Jekra_3_LMTG_122>(), 160, "LowerValueDCybFMC2", -2000, 2000},
        {"LMTG_122", Make<Jekra_3_LMTG_122>(), 161, "UpperEnableL_2", 0, 1},
        {"LMTG_122", Make<Jekra_3_LMTG_122>(), 316, "LowerValueDCybFMC2_2", -2000, 2000},
        {"LMTS_122", Make<Jekra_3_LMTS_122>(), 316, "LowerValueDCybFMC2_2", -2000, 2000},
        {"STVG_122", Make<Jekra_3_STVG_122>(), 0, "TargetNo", 1, 1100},
        {"STVG_122", Make<Jekra_3_STVG_122>(), 162, "UpperEnableL_2", 0, 1},
        {"STVS_122", Make<Jekra_3_STVS_122>(), 317, "LowerValueDCybFMC2_2", -2000, 2000},
    };
    for (const auto& a : anchors) {
        SCOPED_TRACE(a.label);
        const auto c = a.make();
        const Param& p = c->ParamAt(a.index);
        EXPECT_STREQ(p.Name(), a.name) << a.index;
        EXPECT_EQ(p.Range().min, a.min) << a.name;
        EXPECT_EQ(p.Range().max, a.max) << a.name;
    }
    // The second set has no MI item: no field of either table is named so.
    for (const auto& c : {Make<Jekra_1_LMTG_102>()(), Make<Jekra_3_STVS_122>()()})
        for (std::size_t i = 0; i < c->ParamCount(); ++i) {
            EXPECT_NE(std::string(c->ParamAt(i).Name()), "UpperEnableMI_2");
            EXPECT_EQ(std::string(c->ParamAt(i).Name()).find("GU"), std::string::npos);
        }
}

TEST(JekraToleranceTables, RequestImages) {
    const std::vector<WireCase> cases = {
        {"LMTG_102 type 0", Built<Jekra_1_LMTG_102>([](auto&) {}), Hex({0x66, 0, 0, 0, 0, 0})},
        {"LMTG_102 type 1", Built<Jekra_1_LMTG_102>([](auto& c) { c.DataType->value = 1; }),
         Hex({0x66, 0, 0, 0, 1, 0})},
        {"LMTS_102 type 1, L 1 / -2000", Built<Jekra_1_LMTS_102>([](auto& c) {
             c.DataType->value = 1; c.UpperEnableL->value = 1; c.UpperValueL->value = -2000; }),
         Cat(Hex({0x66, 0, 0, 0, 1, 0, 1, 0x30, 0xF8}), Zeros(375))},
        {"LMTS_102 upper L 2000", Built<Jekra_1_LMTS_102>([](auto& c) { c.UpperValueL->value = 2000; }),
         Cat(Hex({0x66, 0, 0, 0, 0, 0, 0, 0xD0, 0x07}), Zeros(375))},
        {"STVS_102 target 1000 type 1, L upper -1", Built<Jekra_1_STVS_102>([](auto& c) {
             c.TargetNo->value = 1000; c.DataType->value = 1; c.UpperValueL->value = -1; }),
         Cat(Hex({0x66, 0, 0, 0, 0xE8, 0x03, 1, 0, 0, 0xFF, 0xFF}), Zeros(375))},
        {"LMTS_122 DCybFMC2_2 {1, -2, 1, 3}", Built<Jekra_3_LMTS_122>([](auto& c) {
             c.UpperEnableDCybFMC2_2->value = 1; c.UpperValueDCybFMC2_2->value = -2;
             c.LowerEnableDCybFMC2_2->value = 1; c.LowerValueDCybFMC2_2->value = 3; }),
         Cat(Cat(Hex({0x7A, 0, 0, 0}), Zeros(470)), Hex({1, 0xFE, 0xFF, 1, 3, 0}))},
        {"STVG_122 target 5 type 1", Built<Jekra_3_STVG_122>([](auto& c) {
             c.TargetNo->value = 5; c.DataType->value = 1; }),
         Hex({0x7A, 0, 0, 0, 5, 0, 1, 0})},
        {"STVS_122 L {1, 2000, 1, -2000}, L_2 upper enable", Built<Jekra_3_STVS_122>([](auto& c) {
             c.UpperEnableL->value = 1; c.UpperValueL->value = 2000; c.LowerEnableL->value = 1;
             c.LowerValueL->value = -2000; c.UpperEnableL_2->value = 1; }),
         Cat(Cat(Cat(Hex({0x7A, 0, 0, 0, 0, 0, 0, 0, 1, 0xD0, 0x07, 1, 0x30, 0xF8}), Zeros(234)), Hex({1})),
             Zeros(233))},
    };
    CheckWireCases(cases);
}

TEST(JekraToleranceTables, RepliesAreStoredAsTheyArrive) {
    {
        Jekra_1_LMTG_102 c;
        Bytes reply = Cat(Hex({0x66, 0, 0, 0}), Zeros(378));
        reply[4] = 0xFF;                                   // UpperEnableL
        reply[5] = 0x30, reply[6] = 0xF8;                  // UpperValueL
        reply[376] = 1, reply[380] = 0xD0, reply[381] = 0x07;  // GreyScale_2
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, reply));
        EXPECT_EQ(c.UpperEnableL->value, -1);
        EXPECT_EQ(c.UpperValueL->value, -2000);
        EXPECT_EQ(c.UpperEnableGreyScale_2->value, 1);
        EXPECT_EQ(c.LowerValueGreyScale_2->value, 2000);
        EXPECT_TRUE(c.parse(c.GetCode(), kOk, Cat(reply, Hex({0xAA}))));
        reply.pop_back();
        EXPECT_FALSE(c.parse(c.GetCode(), kOk, reply)) << "381 bytes are short";
    }
    {
        Jekra_3_LMTG_122 c;
        Bytes reply = Cat(Hex({0x7A, 0, 0, 0, 1, 0xD0, 0x07, 0, 0x30, 0xF8}), Zeros(468));
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, reply));
        EXPECT_EQ(c.UpperEnableL->value, 1);
        EXPECT_EQ(c.UpperValueL->value, 2000);
        EXPECT_EQ(c.LowerEnableL->value, 0);
        EXPECT_EQ(c.LowerValueL->value, -2000);
        // One byte short: every field but the last is filled.
        Jekra_3_LMTG_122 shortReply;
        Bytes bytes(478, 0x11);
        bytes[0] = 0x7A, bytes[1] = bytes[2] = bytes[3] = 0;
        bytes.pop_back();
        EXPECT_FALSE(shortReply.parse(shortReply.GetCode(), kOk, bytes));
        EXPECT_EQ(shortReply.UpperValueDCybFMC2_2->value, 0x1111);
        EXPECT_EQ(shortReply.LowerEnableDCybFMC2_2->value, 0x11);
        EXPECT_EQ(shortReply.LowerValueDCybFMC2_2->value, 0);
    }
}

// The Jekra and the Lodrix classes of a form are one layout: same names,
// kinds, ranges, and the same bytes for the same values.
TEST(JekraToleranceTables, SameLayoutAsTheLodrixTables) {
    ExpectSameLayout(Jekra_1_LMTG_102{}, Lodrix_1_LMTG_102{});
    ExpectSameLayout(Jekra_1_LMTS_102{}, Lodrix_1_LMTS_102{});
    ExpectSameLayout(Jekra_1_STVG_102{}, Lodrix_1_STVG_102{});
    ExpectSameLayout(Jekra_1_STVS_102{}, Lodrix_1_STVS_102{});
    ExpectSameLayout(Jekra_3_LMTG_122{}, Lodrix_3_LMTG_122{});
    ExpectSameLayout(Jekra_3_LMTS_122{}, Lodrix_3_LMTS_122{});
    ExpectSameLayout(Jekra_3_STVG_122{}, Lodrix_3_STVG_122{});
    ExpectSameLayout(Jekra_3_STVS_122{}, Lodrix_3_STVS_122{});
    Jekra_1_STVS_102 jekra;
    Lodrix_1_STVS_102 lodrix;
    FillFromPattern(jekra);
    FillFromPattern(lodrix);
    EXPECT_EQ(jekra.MakeSendPayload(), lodrix.MakeSendPayload());
}

// ---------------------------------------------------------------- setters

using LimitSetter = void (InstrumentCommand::*)(std::int64_t);
enum Kind { kSigned, kPositive };

// One positional setter: the field it writes in each form ("" where the
// index is a limit of the other range there, or beyond the table).
struct SetterRow {
    LimitSetter set;
    std::size_t index;
    Kind kind;
    const char* jekraLodrix102;
    const char* jekraLodrix122;
    const char* nerro102;
    const char* nerro122;
};

const std::vector<SetterRow>& SetterRows() {
    static const std::vector<SetterRow> rows = {
        {&InstrumentCommand::SetParam178_M2000To2000, 178, kSigned, "UpperValueSY_2", "UpperValueH_2", "UpperValueSX_2", "UpperValueC_2"},
        {&InstrumentCommand::SetParam179_M2000To2000, 179, kSigned, "UpperValueSY_2", "UpperValueH_2", "UpperValueSX_2", "UpperValueC_2"},
        {&InstrumentCommand::SetParam180_M2000To2000, 180, kSigned, "LowerValueSY_2", "LowerValueH_2", "LowerValueSX_2", "LowerValueC_2"},
        {&InstrumentCommand::SetParam181_M2000To2000, 181, kSigned, "LowerValueSY_2", "LowerValueH_2", "LowerValueSX_2", "LowerValueC_2"},
        {&InstrumentCommand::SetParam185_0To2000, 185, kPositive, "LowerValueE_2", "", "", ""},
        {&InstrumentCommand::SetParam186_0To2000, 186, kPositive, "UpperValueCMC_2", "", "UpperValueE_2", ""},
        {&InstrumentCommand::SetParam187_0To2000, 187, kPositive, "UpperValueCMC_2", "", "UpperValueE_2", ""},
        {&InstrumentCommand::SetParam188_0To2000, 188, kPositive, "LowerValueCMC_2", "", "LowerValueE_2", ""},
        {&InstrumentCommand::SetParam189_0To2000, 189, kPositive, "LowerValueCMC_2", "", "LowerValueE_2", ""},
        {&InstrumentCommand::SetParam190_0To2000, 190, kPositive, "UpperValueE94_2", "", "UpperValueCMC_2", ""},
        {&InstrumentCommand::SetParam191_0To2000, 191, kPositive, "UpperValueE94_2", "", "UpperValueCMC_2", ""},
        {&InstrumentCommand::SetParam192_0To2000, 192, kPositive, "LowerValueE94_2", "", "LowerValueCMC_2", ""},
        {&InstrumentCommand::SetParam193_0To2000, 193, kPositive, "LowerValueE94_2", "", "LowerValueCMC_2", ""},
        {&InstrumentCommand::SetParam194_0To2000, 194, kPositive, "UpperValueE00_2", "", "UpperValueE94_2", ""},
        {&InstrumentCommand::SetParam195_0To2000, 195, kPositive, "UpperValueE00_2", "", "UpperValueE94_2", ""},
        {&InstrumentCommand::SetParam196_0To2000, 196, kPositive, "LowerValueE00_2", "", "LowerValueE94_2", ""},
        {&InstrumentCommand::SetParam197_0To2000, 197, kPositive, "LowerValueE00_2", "", "LowerValueE94_2", ""},
        {&InstrumentCommand::SetParam198_0To2000, 198, kPositive, "UpperValueEH_2", "", "UpperValueE00_2", ""},
        {&InstrumentCommand::SetParam199_0To2000, 199, kPositive, "UpperValueEH_2", "", "UpperValueE00_2", ""},
        {&InstrumentCommand::SetParam200_0To2000, 200, kPositive, "LowerValueEH_2", "", "LowerValueE00_2", ""},
        {&InstrumentCommand::SetParam201_0To2000, 201, kPositive, "LowerValueEH_2", "", "LowerValueE00_2", ""},
        {&InstrumentCommand::SetParam217_0To2000, 217, kPositive, "", "LowerValueE_2", "", ""},
        {&InstrumentCommand::SetParam218_0To2000, 218, kPositive, "", "UpperValueCMC_2", "", "UpperValueE_2"},
        {&InstrumentCommand::SetParam219_0To2000, 219, kPositive, "", "UpperValueCMC_2", "", "UpperValueE_2"},
        {&InstrumentCommand::SetParam220_0To2000, 220, kPositive, "", "LowerValueCMC_2", "", "LowerValueE_2"},
        {&InstrumentCommand::SetParam221_0To2000, 221, kPositive, "", "LowerValueCMC_2", "", "LowerValueE_2"},
        {&InstrumentCommand::SetParam222_0To2000, 222, kPositive, "", "UpperValueE94_2", "", "UpperValueCMC_2"},
        {&InstrumentCommand::SetParam223_0To2000, 223, kPositive, "", "UpperValueE94_2", "", "UpperValueCMC_2"},
        {&InstrumentCommand::SetParam224_0To2000, 224, kPositive, "", "LowerValueE94_2", "", "LowerValueCMC_2"},
        {&InstrumentCommand::SetParam225_0To2000, 225, kPositive, "", "LowerValueE94_2", "", "LowerValueCMC_2"},
        {&InstrumentCommand::SetParam226_0To2000, 226, kPositive, "UpperValueE99o_2", "UpperValueE00_2", "", "UpperValueE94_2"},
        {&InstrumentCommand::SetParam227_0To2000, 227, kPositive, "UpperValueE99o_2", "UpperValueE00_2", "", "UpperValueE94_2"},
        {&InstrumentCommand::SetParam228_0To2000, 228, kPositive, "LowerValueE99o_2", "LowerValueE00_2", "", "LowerValueE94_2"},
        {&InstrumentCommand::SetParam229_0To2000, 229, kPositive, "LowerValueE99o_2", "LowerValueE00_2", "", "LowerValueE94_2"},
        {&InstrumentCommand::SetParam230_0To2000, 230, kPositive, "", "UpperValueEH_2", "UpperValueE99o_2", "UpperValueE00_2"},
        {&InstrumentCommand::SetParam231_0To2000, 231, kPositive, "", "UpperValueEH_2", "UpperValueE99o_2", "UpperValueE00_2"},
        {&InstrumentCommand::SetParam232_0To2000, 232, kPositive, "", "LowerValueEH_2", "LowerValueE99o_2", "LowerValueE00_2"},
        {&InstrumentCommand::SetParam233_0To2000, 233, kPositive, "", "LowerValueEH_2", "LowerValueE99o_2", "LowerValueE00_2"},
        {&InstrumentCommand::SetParam234_M2000To2000, 234, kSigned, "UpperValueStrengthX_2", "UpperValueWIE_2", "UpperValueStrengthXYZ_2", ""},
        {&InstrumentCommand::SetParam235_M2000To2000, 235, kSigned, "UpperValueStrengthX_2", "UpperValueWIE_2", "UpperValueStrengthXYZ_2", ""},
        {&InstrumentCommand::SetParam236_M2000To2000, 236, kSigned, "LowerValueStrengthX_2", "LowerValueWIE_2", "LowerValueStrengthXYZ_2", ""},
        {&InstrumentCommand::SetParam237_M2000To2000, 237, kSigned, "LowerValueStrengthX_2", "LowerValueWIE_2", "LowerValueStrengthXYZ_2", ""},
        {&InstrumentCommand::SetParam238_M2000To2000, 238, kSigned, "UpperValueStrengthY_2", "UpperValueWIC_2", "UpperValueStrengthX_2", "UpperValueWIE_2"},
        {&InstrumentCommand::SetParam239_M2000To2000, 239, kSigned, "UpperValueStrengthY_2", "UpperValueWIC_2", "UpperValueStrengthX_2", "UpperValueWIE_2"},
        {&InstrumentCommand::SetParam240_M2000To2000, 240, kSigned, "LowerValueStrengthY_2", "LowerValueWIC_2", "LowerValueStrengthX_2", "LowerValueWIE_2"},
        {&InstrumentCommand::SetParam241_M2000To2000, 241, kSigned, "LowerValueStrengthY_2", "LowerValueWIC_2", "LowerValueStrengthX_2", "LowerValueWIE_2"},
        {&InstrumentCommand::SetParam242_M2000To2000, 242, kSigned, "UpperValueStrengthZ_2", "UpperValueTC_2", "UpperValueStrengthY_2", "UpperValueWIC_2"},
        {&InstrumentCommand::SetParam243_M2000To2000, 243, kSigned, "UpperValueStrengthZ_2", "UpperValueTC_2", "UpperValueStrengthY_2", "UpperValueWIC_2"},
        {&InstrumentCommand::SetParam244_M2000To2000, 244, kSigned, "LowerValueStrengthZ_2", "LowerValueTC_2", "LowerValueStrengthY_2", "LowerValueWIC_2"},
        {&InstrumentCommand::SetParam245_M2000To2000, 245, kSigned, "LowerValueStrengthZ_2", "LowerValueTC_2", "LowerValueStrengthY_2", "LowerValueWIC_2"},
        {&InstrumentCommand::SetParam246_M2000To2000, 246, kSigned, "UpperValueOpacity_2", "UpperValueYIE_2", "UpperValueStrengthZ_2", "UpperValueTC_2"},
        {&InstrumentCommand::SetParam247_M2000To2000, 247, kSigned, "UpperValueOpacity_2", "UpperValueYIE_2", "UpperValueStrengthZ_2", "UpperValueTC_2"},
        {&InstrumentCommand::SetParam248_M2000To2000, 248, kSigned, "LowerValueOpacity_2", "LowerValueYIE_2", "LowerValueStrengthZ_2", "LowerValueTC_2"},
        {&InstrumentCommand::SetParam249_M2000To2000, 249, kSigned, "LowerValueOpacity_2", "LowerValueYIE_2", "LowerValueStrengthZ_2", "LowerValueTC_2"},
        {&InstrumentCommand::SetParam250_M2000To2000, 250, kSigned, "UpperValueGreyScale_2", "UpperValueYID_2", "UpperValueOpacity_2", "UpperValueYIE_2"},
        {&InstrumentCommand::SetParam251_M2000To2000, 251, kSigned, "UpperValueGreyScale_2", "UpperValueYID_2", "UpperValueOpacity_2", "UpperValueYIE_2"},
        {&InstrumentCommand::SetParam252_M2000To2000, 252, kSigned, "LowerValueGreyScale_2", "LowerValueYID_2", "LowerValueOpacity_2", "LowerValueYIE_2"},
        {&InstrumentCommand::SetParam253_M2000To2000, 253, kSigned, "LowerValueGreyScale_2", "LowerValueYID_2", "LowerValueOpacity_2", "LowerValueYIE_2"},
        {&InstrumentCommand::SetParam258_0To2000, 258, kPositive, "", "UpperValueE99o_2", "", ""},
        {&InstrumentCommand::SetParam259_0To2000, 259, kPositive, "", "UpperValueE99o_2", "", ""},
        {&InstrumentCommand::SetParam260_0To2000, 260, kPositive, "", "LowerValueE99o_2", "", ""},
        {&InstrumentCommand::SetParam261_0To2000, 261, kPositive, "", "LowerValueE99o_2", "", ""},
        {&InstrumentCommand::SetParam278_M2000To2000, 278, kSigned, "", "UpperValueOpacity_2", "", "UpperValueStrengthZ_2"},
        {&InstrumentCommand::SetParam279_M2000To2000, 279, kSigned, "", "UpperValueOpacity_2", "", "UpperValueStrengthZ_2"},
        {&InstrumentCommand::SetParam280_M2000To2000, 280, kSigned, "", "LowerValueOpacity_2", "", "LowerValueStrengthZ_2"},
        {&InstrumentCommand::SetParam281_M2000To2000, 281, kSigned, "", "LowerValueOpacity_2", "", "LowerValueStrengthZ_2"},
        {&InstrumentCommand::SetParam302_0To2000, 302, kPositive, "", "UpperValueFMC2_2", "", ""},
        {&InstrumentCommand::SetParam303_0To2000, 303, kPositive, "", "UpperValueFMC2_2", "", ""},
        {&InstrumentCommand::SetParam304_0To2000, 304, kPositive, "", "LowerValueFMC2_2", "", ""},
        {&InstrumentCommand::SetParam305_0To2000, 305, kPositive, "", "LowerValueFMC2_2", "", ""},
    };
    return rows;
}

// The classes of a form: default tables serve the even indices, target
// tables the odd ones.
std::vector<Maker> Forms(bool target, int form) {
    switch (form) {
    case 0:
        return target ? std::vector<Maker>{Make<Jekra_1_STVG_102>(), Make<Lodrix_1_STVG_102>()}
                      : std::vector<Maker>{Make<Jekra_1_LMTG_102>(), Make<Lodrix_1_LMTG_102>()};
    case 1:
        return target ? std::vector<Maker>{Make<Jekra_3_STVG_122>(), Make<Lodrix_3_STVG_122>()}
                      : std::vector<Maker>{Make<Jekra_3_LMTG_122>(), Make<Lodrix_3_LMTG_122>()};
    case 2:
        return {target ? Make<Nerro_1_STVG_102>() : Make<Nerro_1_LMTG_102>()};
    default:
        return {target ? Make<Nerro_3_STVG_122>() : Make<Nerro_3_LMTG_122>()};
    }
}

double FieldValue(InstrumentCommand& c, std::size_t index) { return ScalarValue(c.ParamAt(index)); }

TEST(JekraToleranceSetters, EverySetterWritesItsFieldInEveryFormItServes) {
    ASSERT_EQ(SetterRows().size(), 70u);
    int served = 0;
    for (const auto& row : SetterRows()) {
        const bool target = row.index % 2 == 1;
        const double lo = row.kind == kSigned ? -2000 : 0;
        const char* names[] = {row.jekraLodrix102, row.jekraLodrix122, row.nerro102, row.nerro122};
        for (int form = 0; form < 4; ++form) {
            for (const auto& make : Forms(target, form)) {
                auto c = make();
                SCOPED_TRACE(std::string(CommandCodeToString(c->GetCode())) + " " + std::to_string(c->GetVariant()) +
                             " field " + std::to_string(row.index));
                if (*names[form] == '\0') {
                    // Not served: beyond the table or a limit of the other range.
                    if (row.index < c->ParamCount()) {
                        EXPECT_NE(c->ParamAt(row.index).Range().min, lo) << c->ParamAt(row.index).Name();
                    }
                    continue;
                }
                ++served;
                ASSERT_LT(row.index, c->ParamCount());
                const Param& field = c->ParamAt(row.index);
                EXPECT_STREQ(field.Name(), names[form]);
                EXPECT_EQ(field.Kind(), ParamKind::Int16);
                EXPECT_EQ(field.Range().min, lo) << "the setter's range is the field's declared range";
                EXPECT_EQ(field.Range().max, 2000);
                for (const double v : {lo, 0.0, 2000.0}) {
                    ((*c).*row.set)(static_cast<std::int64_t>(v));
                    EXPECT_EQ(FieldValue(*c, row.index), v);
                }
                ((*c).*row.set)(7);
                for (const std::int64_t v : {static_cast<std::int64_t>(lo) - 1, std::int64_t{2001},
                                             std::int64_t{-32768}, std::int64_t{40000}, std::int64_t{65535}}) {
                    ExpectRefused([&] { ((*c).*row.set)(v); }, std::to_string(v));
                    EXPECT_EQ(FieldValue(*c, row.index), 7) << "changed by " << v;
                }
                for (std::size_t i = 0; i < c->ParamCount(); ++i) {
                    if (i == row.index) continue;
                    EXPECT_EQ(FieldValue(*c, i), 0) << "touched field " << i;
                }
            }
        }
    }
    EXPECT_GT(served, 140);
}

}  // namespace
