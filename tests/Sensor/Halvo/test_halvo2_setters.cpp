// Range-checked setters of the Halvo protocol-2 commands: the named setters
// and the declared ranges (edges accepted, values just outside refused, the
// field unchanged after a refusal, values wider than the field refused
// before narrowing), the float lists and the exact-size identifiers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Sensor/Halvo/Halvo2Commands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"

namespace halvo2_setters {

using namespace CommandCatalogue;

constexpr double kCounterMax = 2147483647.0;

TEST(Halvo2Setters, ScalarBounds) {
    CheckBoundsCases({
        // settings
        DECLARED(Halvo_2_BATS_1, 0, "AutoPowerOff", 0, 60, -1, 61),
        DECLARED(Halvo_2_BATG_1, 0, "AutoPowerOff", 0, 60, -1, 61),
        DECLARED(Halvo_2_CDPS_0, 0, "Custom1", -27, 29, -28, 30),
        DECLARED(Halvo_2_CDPG_0, 13, "Custom14", -27, 29, -28, 30),
        NAMED(Halvo_2_DATS_8, SetParam0_0To4, 0, "GroupList", 0, 4, -1, 5),
        NAMED(Halvo_2_DATG_8, SetParam0_0To4, 0, "GroupList", 0, 4, -1, 5),
        NAMED(Halvo_2_OCNS_6, SetParam0_0To5, 0, "DispCondEquation", 0, 5, -1, 6),
        DECLARED(Halvo_2_gerr_3, 0, "errorNum", 1, 5, 0, 6),
        // maintenance counters
        NAMED(Halvo_2_MTRS_3, SetParam0_0To2147483647, 0, "PowerOnTimes", 0, kCounterMax, -1, kCounterMax + 1),
        NAMED(Halvo_2_MTRS_4, SetParam0_0To2147483647, 0, "MeasTimes", 0, kCounterMax, -1, kCounterMax + 1),
        NAMED(Halvo_2_MTRS_4, SetParam3_0To2147483647, 3, "MeasTimesForSAV", 0, kCounterMax, -1, kCounterMax + 1),
        NAMED(Halvo_2_MTRS_5, SetParam1_0To2147483647, 1, "TimesForFinder", 0, kCounterMax, -1, kCounterMax + 1),
        NAMED(Halvo_2_MTRS_6, SetParam1_0To2147483647, 1, "FlashTimesForGloss", 0, kCounterMax, -1, kCounterMax + 1),
        NAMED(Halvo_2_MTRS_7, SetParam0_0To32767, 0, "FuncNum", 0, 32767, -1, 32768),
        NAMED(Halvo_2_MTRG_7, SetParam0_0To32767, 0, "FuncNum", 0, 32767, -1, 32768),
        NAMED(Halvo_2_MTRS_7, SetParam1_0To2147483647, 1, "FuncTimes", 0, kCounterMax, -1, kCounterMax + 1),
        NAMED(Halvo_2_MTRS_8, SetParam0_0To2147483647, 0, "KeyTimesForPower", 0, kCounterMax, -1, kCounterMax + 1),
        NAMED(Halvo_2_MTRS_8, SetParam7_0To2147483647, 7, "KeyTimesForBackLight", 0, kCounterMax, -1, kCounterMax + 1),
        NAMED(Halvo_2_MTRS_8, SetParam14_0To2147483647, 14, "KeyTimesForST", 0, kCounterMax, -1, kCounterMax + 1),
        // diagnosis record
        NAMED(Halvo_2_MTRS_10, SetParam1_1To12, 1, "Month", 1, 12, 0, 13),
        NAMED(Halvo_2_MTRS_10, SetParam2_1To31, 2, "Date", 1, 31, 0, 32),
        NAMED(Halvo_2_MTRS_10, SetParam3_0To23, 3, "Hour", 0, 23, -1, 24),
        NAMED(Halvo_2_MTRS_10, SetParam4_0To59, 4, "Minute", 0, 59, -1, 60),
        NAMED(Halvo_2_MTRS_10, SetParam5_0To59, 5, "Second", 0, 59, -1, 60),
        DECLARED(Halvo_2_MTRS_10, 0, "Year", 0, 255, -1, 256),
        DECLARED(Halvo_2_MTRS_10, 6, "Repeatability", 0, 3, -1, 4),
        DECLARED(Halvo_2_MTRS_10, 7, "Reproducibility", 0, 3, -1, 4),
        DECLARED(Halvo_2_MTRG_10, 8, "LightSource", 0, 3, -1, 4),
        // target numbers
        NAMED(Halvo_2_STVG_200, SetParam0_1To2500, 0, "TargetNo", 1, 2500, 0, 2501),
        NAMED(Halvo_2_STVS_200, SetParam0_1To2500, 0, "TargetNo", 1, 2500, 0, 2501),
        NAMED(Halvo_2_STVG_101, SetParam0_1To2500, 0, "TargetNo", 1, 2500, 0, 2501),
        NAMED(Halvo_2_STVS_101, SetParam0_1To2500, 0, "TargetNo", 1, 2500, 0, 2501),
        NAMED(Halvo_2_STVS_4, SetParam0_1To2500, 0, "TargetNo", 1, 2500, 0, 2501),
        NAMED(Halvo_2_STVS_104, SetParam0_1To2500, 0, "TargetNo", 1, 2500, 0, 2501),
        // colour-input data
        NAMED(Halvo_2_STVS_4, SetParam1_0To1, 1, "DispCondObs1", 0, 1, -1, 2),
        DECLARED(Halvo_2_STVS_4, 2, "DispCondIll1", 0, 13, -1, 14),
        NAMED(Halvo_2_STVS_4, SetParam3_0To1, 3, "DispCondObs2", 0, 1, -1, 2),
        NAMED(Halvo_2_STVS_4, SetParam4_0To14, 4, "DispCondIll2", 0, 14, -1, 15),
        FLOAT(Halvo_2_STVS_4, SetParam7_0To200, 7, "Gloss", 0.0, 200.0, -0.1, 200.1),
        // tolerance tables: the named setters by index
        NAMED(Halvo_2_LMTS_102, SetParam1_M2000To2000, 1, "UpperValueL", -2000, 2000, -2001, 2001),
        NAMED(Halvo_2_LMTG_102, SetParam107_0To2000, 107, "LowerValueE99o", 0, 2000, -1, 2001),
        NAMED(Halvo_2_LMTG_102, SetParam147_M2000To2000, 147, "LowerValueY_2", -2000, 2000, -2001, 2001),
        NAMED(Halvo_2_LMTS_102, SetParam149_M2000To2000, 149, "UpperValueZ_2", -2000, 2000, -2001, 2001),
        NAMED(Halvo_2_LMTG_102, SetParam161_0To2000, 161, "UpperValueE_2", 0, 2000, -1, 2001),
        NAMED(Halvo_2_LMTG_102, SetParam163_0To2000, 163, "LowerValueE_2", 0, 2000, -1, 2001),
        NAMED(Halvo_2_LMTG_102, SetParam165_0To2000, 165, "UpperValueCMC_2", 0, 2000, -1, 2001),
        NAMED(Halvo_2_LMTS_102, SetParam167_0To2000, 167, "LowerValueCMC_2", 0, 2000, -1, 2001),
        NAMED(Halvo_2_LMTG_102, SetParam169_0To2000, 169, "UpperValueE94_2", 0, 2000, -1, 2001),
        NAMED(Halvo_2_LMTG_102, SetParam171_0To2000, 171, "LowerValueE94_2", 0, 2000, -1, 2001),
        NAMED(Halvo_2_LMTG_102, SetParam173_0To2000, 173, "UpperValueE00_2", 0, 2000, -1, 2001),
        NAMED(Halvo_2_LMTG_102, SetParam175_0To2000, 175, "LowerValueE00_2", 0, 2000, -1, 2001),
        NAMED(Halvo_2_LMTG_102, SetParam177_0To2000, 177, "UpperValueEH_2", 0, 2000, -1, 2001),
        NAMED(Halvo_2_LMTG_102, SetParam183_0To2000, 183, "LowerValueMI_2", 0, 2000, -1, 2001),
        NAMED(Halvo_2_LMTG_102, SetParam213_0To2000, 213, "UpperValueE99o_2", 0, 2000, -1, 2001),
        NAMED(Halvo_2_LMTS_102, SetParam215_0To2000, 215, "LowerValueE99o_2", 0, 2000, -1, 2001),
        NAMED(Halvo_2_STVG_200, SetParam106_0To2000, 106, "UpperValueE99o", 0, 2000, -1, 2001),
        NAMED(Halvo_2_STVG_200, SetParam108_0To2000, 108, "LowerValueE99o", 0, 2000, -1, 2001),
        NAMED(Halvo_2_STVG_200, SetParam182_0To2000, 182, "UpperValueMI_2", 0, 2000, -1, 2001),
        NAMED(Halvo_2_STVS_200, SetParam184_0To2000, 184, "LowerValueMI_2", 0, 2000, -1, 2001),
        NAMED(Halvo_2_STVG_200, SetParam214_0To2000, 214, "UpperValueE99o_2", 0, 2000, -1, 2001),
        NAMED(Halvo_2_STVS_200, SetParam216_0To2000, 216, "LowerValueE99o_2", 0, 2000, -1, 2001),
        NAMED(Halvo_2_LMTS_102, SetParam0_0To1, 0, "UpperEnableL", 0, 1, -1, 2),
        NAMED(Halvo_2_STVS_200, SetParam109_0To1, 109, "UpperEnableL_2", 0, 1, -1, 2),
        // tolerance fields without a named setter
        DECLARED(Halvo_2_LMTS_102, 53, "UpperValueE", 0, 2000, -1, 2001),
        DECLARED(Halvo_2_LMTS_102, 187, "LowerValueGU_2", -2000, 2000, -2001, 2001),
        DECLARED(Halvo_2_STVS_200, 215, "LowerEnableE99o_2", 0, 1, -1, 2),
        DECLARED(Halvo_2_STVS_200, 105, "UpperEnableE99o", 0, 1, -1, 2),
    }, 8);
}

TEST(Halvo2Setters, SignedAndUnsignedToleranceValues) {
    Halvo_2_LMTS_102 c;
    c.SetParam1_M2000To2000(-1);
    EXPECT_EQ(c.UpperValueL->value, -1);
    // Items E to MI and E99o (both sets) hold no negative limit.
    ExpectRefused([&] { c.SetCheckedScalar(53, -1, 0, 2000); }, "UpperValueE -1");
    ExpectRefused([&] { c.SetParam167_0To2000(-1); }, "LowerValueCMC_2 -1");
    c.SetCheckedScalar(187, -5, -2000, 2000);
    EXPECT_EQ(c.LowerValueGU_2->value, -5);
    // A setter works on whatever command holds a field at its index: field 1
    // of the target table is UpperEnableL, and its own range does not apply.
    Halvo_2_STVS_200 t;
    EXPECT_STREQ(t.ParamAt(1).Name(), "UpperEnableL");
    ExpectRefused([&] { t.SetParam1_M2000To2000(200); }, "200 in an 8-bit enable");
}

// Float lists: the count must match, every element must lie in bounds, and a
// refused list leaves the elements as they were.
struct ArrayCase {
    const char* setter;
    Maker make;
    std::function<void(InstrumentCommand&, const std::vector<float>&)> set;
    std::size_t index;
    const char* field;
    std::size_t count;
    float lo, hi, below, above;
};

#define FARRAY(CLS, SETTER, INDEX, FIELD, N, LO, HI, BELOW, ABOVE)                                              \
    ArrayCase{#CLS "::" #SETTER, Make<CLS>(), [](InstrumentCommand& c, const std::vector<float>& v) { c.SETTER(v); }, \
              INDEX, FIELD, N, LO, HI, BELOW, ABOVE}

TEST(Halvo2Setters, FloatListBounds) {
    const std::vector<ArrayCase> cases = {
        FARRAY(Halvo_2_STVS_4, SetParamArray5_M300To300, 5, "InputData1", 3, -300.0f, 300.0f, -300.01f, 300.01f),
        FARRAY(Halvo_2_STVS_4, SetParamArray6_M300To300, 6, "InputData2", 3, -300.0f, 300.0f, -300.5f, 300.5f),
        FARRAY(Halvo_2_STVS_101, SetParamArray1_0p01To9p99, 1, "ParametricCMC", 2, 0.01f, 9.99f, 0.0f, 10.0f),
        FARRAY(Halvo_2_STVS_101, SetParamArray2_0p01To9p99, 2, "ParametricDE94", 3, 0.01f, 9.99f, 0.0099f, 9.991f),
        FARRAY(Halvo_2_STVG_101, SetParamArray3_0p01To9p99, 3, "ParametricDE00", 3, 0.01f, 9.99f, 0.0099f, 9.991f),
        FARRAY(Halvo_2_LMTS_101, SetParamArray0_0p01To9p99, 0, "ParametricCMC", 2, 0.01f, 9.99f, 0.0099f, 9.991f),
        FARRAY(Halvo_2_LMTS_101, SetParamArray1_0p01To9p99, 1, "ParametricDE94", 3, 0.01f, 9.99f, 0.0099f, 9.991f),
        FARRAY(Halvo_2_LMTG_101, SetParamArray2_0p01To9p99, 2, "ParametricDE00", 3, 0.01f, 9.99f, 0.0099f, 9.991f),
    };
#undef FARRAY
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setter);
        auto cmd = c.make();
        auto* field = dynamic_cast<ParamArray_t<float>*>(&cmd->ParamAt(c.index));
        ASSERT_NE(field, nullptr);
        ASSERT_STREQ(field->Name(), c.field);
        c.set(*cmd, std::vector<float>(c.count, c.lo));
        EXPECT_EQ(field->values, std::vector<float>(c.count, c.lo));
        std::vector<float> mixed(c.count, c.hi);
        mixed[0] = c.lo;
        c.set(*cmd, mixed);
        EXPECT_EQ(field->values, mixed);
        ExpectRefused([&] { c.set(*cmd, std::vector<float>(c.count - 1, c.lo)); }, "one value short");
        ExpectRefused([&] { c.set(*cmd, std::vector<float>(c.count + 1, c.lo)); }, "one value over");
        std::vector<float> firstAbove(c.count, 0.5f * (c.lo + c.hi));
        firstAbove[0] = c.above;
        ExpectRefused([&] { c.set(*cmd, firstAbove); }, "first value above");
        std::vector<float> lastBelow(c.count, c.lo);
        lastBelow.back() = c.below;
        ExpectRefused([&] { c.set(*cmd, lastBelow); }, "last value below");
        ExpectRefused([&] { c.set(*cmd, std::vector<float>(c.count, NAN)); }, "not a number");
        EXPECT_EQ(field->values, mixed) << "a refused list changed the field";
    }
}

TEST(Halvo2Setters, ColourValuesOfProtocol2) {
    Halvo_2_STVS_4 c;
    c.SetParamArray5_M300To300({-300.0f, 0.0f, 300.0f});
    EXPECT_EQ(c.InputData1->values, (std::vector<float>{-300.0f, 0.0f, 300.0f}));
    ExpectRefused([&] { c.SetParamArray5_M300To300({300.5f, 0.0f, 0.0f}); }, "300.5");
    EXPECT_EQ(c.InputData1->values, (std::vector<float>{-300.0f, 0.0f, 300.0f}));
    // Protocol 1 stops at 100 and at illuminant 1; protocol 2 goes on.
    EXPECT_EQ(c.InputData2->Range().max, 300);
    EXPECT_EQ(c.DispCondIll1->Range().min, 0);
    const Halvo_1_STVS_4 old;
    EXPECT_EQ(old.InputData2->Range().max, 100);
    EXPECT_EQ(old.DispCondIll1->Range().min, 1);
    ExpectRefused([&] { Halvo_1_STVS_4 p1; p1.SetParamArray5_M100To100({150.0f, 0.0f, 0.0f}); }, "protocol 1 at 150");
}

// Identifiers: exactly 16 bytes replace the field byte for byte; 15 or 17
// are refused and leave it as it was.
TEST(Halvo2Setters, IdentifiersTakeExactlySixteenBytes) {
    Bytes id(16);
    for (std::size_t i = 0; i < id.size(); ++i) id[i] = static_cast<std::uint8_t>(0xF0 + i);
    {
        Halvo_2_MTRS_10 c;
        ASSERT_STREQ(c.ParamAt(9).Name(), "Uuid");
        c.SetParamArray9_ExactSize(id);
        EXPECT_EQ(c.Uuid->values, id);
        ExpectRefused([&] { c.SetParamArray9_ExactSize(Bytes(15, 1)); }, "15 bytes");
        ExpectRefused([&] { c.SetParamArray9_ExactSize(Bytes(17, 1)); }, "17 bytes");
        ExpectRefused([&] { c.SetParamArray9_ExactSize({}); }, "no bytes");
        EXPECT_EQ(c.Uuid->values, id);
        // Protocol 1 carries the identifier as a byte string, which this setter does not reach.
        Halvo_1_MTRS_10 p1;
        ExpectRefused([&] { p1.SetParamArray9_ExactSize(id); }, "protocol-1 byte string");
    }
    {
        Halvo_2_STVS_104 c;
        c.SetCheckedArray(1, std::vector<double>(id.begin(), id.end()), 0, 255);
        EXPECT_EQ(c.Uuid->values, id);
        ExpectRefused([&] { c.SetCheckedArray(1, std::vector<double>(15, 1), 0, 255); }, "15 bytes");
        ExpectRefused([&] { c.SetCheckedArray(1, std::vector<double>(17, 1), 0, 255); }, "17 bytes");
        EXPECT_EQ(c.Uuid->values, id);
    }
}

TEST(Halvo2Setters, GroupNamesAreThirtyBytes) {
    Halvo_2_DATS_8 c;
    c.GroupName1->SetText("abc");
    Bytes expected(30, 0);
    expected[0] = 'a'; expected[1] = 'b'; expected[2] = 'c';
    EXPECT_EQ(c.GroupName1->bytes, expected);
    c.GroupName10->SetText(std::string(30, 'z'));
    EXPECT_EQ(c.GroupName10->bytes, Bytes(30, 'z'));
    ExpectRefused([&] { c.GroupName1->SetText(std::string(31, 'y')); }, "31 bytes");
    EXPECT_EQ(c.GroupName1->bytes, expected);
}

}  // namespace halvo2_setters
