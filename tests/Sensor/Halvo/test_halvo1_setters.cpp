// Range-checked setters of the Halvo protocol-1 commands (edges accepted,
// values just outside refused, the field unchanged after a refusal, values
// wider than the field refused before narrowing) and the two fillers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Sensor/Halvo/Halvo1Commands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"

namespace halvo1_setters {

using namespace CommandCatalogue;

// A row lists class, setter, field index, field name, lowest and highest accepted value, then one
// refused value on either side. The index counts request fields first and reply fields after them:
// in MTRG_7, FuncNum is sent as field 0 and FuncTimes is received as field 2. Reply fields
// therefore have range-checked setters as well.
TEST(Halvo1Setters, ScalarBounds) {
    // Limits belong to the class and not to the field name, so they cannot be carried over from
    // one row to another. Gloss ends at 200 in STVS_4 but at 240 in STVG_4, and DispCondIll1
    // starts at 0 in OCNS_4 but at 1 in STVS_4. The refused 2147483648 does not fit a signed
    // 32-bit integer, so it has to be compared while it is still in a wider type.
    CheckBoundsCases({
        NAMED(Halvo_1_CDTS_0, SetParam0_0To9999999, 0, "WhiteCalId", 0, 9999999, -1, 10000000),
        NAMED(Halvo_1_CDTG_2, SetParam0_0To9999999, 0, "GlossCalId", 0, 9999999, -1, 10000000),
        NAMED(Halvo_1_CDTS_3, SetParam0_0To1, 0, "MeasCondArea", 0, 1, -1, 2),
        FLOAT(Halvo_1_CDTS_3, SetParam1_0To200, 1, "GlossCalData", 0.0, 200.0, -0.001, 200.001),
        FLOAT(Halvo_1_CDTG_3, SetParam1_0To200, 1, "GlossCalData", 0.0, 200.0, -0.001, 200.001),
        NAMED(Halvo_1_CLSS_1, SetParam0_0To1, 0, "AnnualCal", 0, 1, -1, 2),
        NAMED(Halvo_1_CLSS_2, SetParam1_1To12, 1, "Month", 1, 12, 0, 13),
        NAMED(Halvo_1_CLSS_2, SetParam2_1To31, 2, "Date", 1, 31, 0, 32),
        NAMED(Halvo_1_CLSG_2, SetParam3_0To23, 3, "Hour", 0, 23, -1, 24),
        NAMED(Halvo_1_CLSS_2, SetParam4_0To59, 4, "Minute", 0, 59, -1, 60),
        NAMED(Halvo_1_CLSS_2, SetParam5_0To59, 5, "Second", 0, 59, -1, 60),
        NAMED(Halvo_1_CLSS_3, SetParam0_1To36, 0, "AnnualCalInterval", 1, 36, 0, 37),
        NAMED(Halvo_1_CLSS_5, SetParam0_0To24, 0, "CalInterval", 0, 24, -1, 25),
        NAMED(Halvo_1_CLSG_6, SetParam0_0To1, 0, "UserCalEnable", 0, 1, -1, 2),
        NAMED(Halvo_1_CDPS_0, SetParam0_M26To29, 0, "Custom1", -26, 29, -27, 30),
        NAMED(Halvo_1_CDPG_0, SetParam13_M26To29, 13, "Custom14", -26, 29, -27, 30),
        NAMED(Halvo_1_UIXS_0, SetParam0_0To2, 0, "UserIndexNo", 0, 2, -1, 3),
        NAMED(Halvo_1_DEVS_2, SetParam0_0To4, 0, "ScreenBrightness", 0, 4, -1, 5),
        NAMED(Halvo_1_DEVS_3, SetParam1_1To12, 1, "Month", 1, 12, 0, 13),
        NAMED(Halvo_1_DEVG_4, SetParam0_0To2, 0, "DateFormat", 0, 2, -1, 3),
        NAMED(Halvo_1_DEVS_5, SetParam0_0To1, 0, "AutoPrint", 0, 1, -1, 2),
        NAMED(Halvo_1_DEVG_10, SetParam0_0To1, 0, "Sound", 0, 1, -1, 2),
        NAMED(Halvo_1_DEVS_12, SetParam0_0To1, 0, "UserType", 0, 1, -1, 2),
        NAMED(Halvo_1_ETCS_1, SetParam0_0To10, 0, "Language", 0, 10, -1, 11),
        NAMED(Halvo_1_inss_3, SetParam0_0To999, 0, "VariationCode", 0, 999, -1, 1000),
        NAMED(Halvo_1_MTRS_3, SetParam0_0To2147483647, 0, "PowerOnTimes", 0, 2147483647, -1, 2147483648),
        NAMED(Halvo_1_MTRG_7, SetParam0_0To32767, 0, "FuncNum", 0, 32767, -1, 32768),
        NAMED(Halvo_1_MTRG_7, SetParam2_0To2147483647, 2, "FuncTimes", 0, 2147483647, -1, 2147483648),
        NAMED(Halvo_1_MTRS_8, SetParam14_0To2147483647, 14, "KeyTimesForST", 0, 2147483647, -1, 2147483648),
        NAMED(Halvo_1_MTRS_10, SetParam6_0To2, 6, "Repeatability", 0, 2, -1, 3),
        NAMED(Halvo_1_MTRG_10, SetParam8_0To2, 8, "LightSource", 0, 2, -1, 3),
        NAMED(Halvo_1_MCNS_4, SetParam0_0To2, 0, "MeasCondMode", 0, 2, -1, 3),
        NAMED(Halvo_1_MCNS_5, SetParam0_1To10, 0, "MeasCondAutoAve", 1, 10, 0, 11),
        NAMED(Halvo_1_MCNG_6, SetParam0_1To30, 0, "MeasCondManuAve", 1, 30, 0, 31),
        NAMED(Halvo_1_MCNS_15, SetParam0_0To1, 0, "MeasCondManuAve", 0, 1, -1, 2),
        NAMED(Halvo_1_OCNS_1, SetParam0_1To2500, 0, "DispCondTargetNo", 1, 2500, 0, 2501),
        NAMED(Halvo_1_OCNS_2, SetParam0_1To255, 0, "DispCondType", 1, 255, 0, 256),
        NAMED(Halvo_1_OCNG_3, SetParam1_0To1, 1, "DispCondObs2", 0, 1, -1, 2),
        NAMED(Halvo_1_OCNS_4, SetParam0_0To13, 0, "DispCondIll1", 0, 13, -1, 14),
        NAMED(Halvo_1_OCNS_4, SetParam1_0To14, 1, "DispCondIll2", 0, 14, -1, 15),
        NAMED(Halvo_1_OCNS_5, SetParam0_0To5, 0, "DispCondColorSpace", 0, 5, -1, 6),
        NAMED(Halvo_1_OCNG_6, SetParam0_0To4, 0, "DispCondEquation", 0, 4, -1, 5),
        NAMED(Halvo_1_D1DE_0, SetParam0_1To7500, 0, "SampleNo", 1, 7500, 0, 7501),
        NAMED(Halvo_1_D1DE_2, SetParam0_1To2500, 0, "TargetNo", 1, 2500, 0, 2501),
        NAMED(Halvo_1_DATS_2, SetParam0_0To1, 0, "DataProtect", 0, 1, -1, 2),
        NAMED(Halvo_1_DATS_3, SetParam0_1To50, 0, "GroupNo", 1, 50, 0, 51),
        NAMED(Halvo_1_DATG_5, SetParam0_0To2, 0, "FilterAttr", 0, 2, -1, 3),
        NAMED(Halvo_1_DATS_6, SetParam0_0To100, 0, "WarningLevel", 0, 100, -1, 101),
        NAMED(Halvo_1_SUPS_3, SetParam0_1To20, 0, "SupportNoteNo", 1, 20, 0, 21),
        NAMED(Halvo_1_STVS_2, SetParam0_1To2500, 0, "TargetNo", 1, 2500, 0, 2501),
        NAMED(Halvo_1_STVS_2, SetParam2_1To12, 2, "Month", 1, 12, 0, 13),
        NAMED(Halvo_1_STVG_2, SetParam3_1To31, 3, "Date", 1, 31, 0, 32),
        NAMED(Halvo_1_STVS_2, SetParam4_0To23, 4, "Hour", 0, 23, -1, 24),
        NAMED(Halvo_1_STVS_2, SetParam5_0To59, 5, "Minute", 0, 59, -1, 60),
        NAMED(Halvo_1_STVS_2, SetParam6_0To59, 6, "Second", 0, 59, -1, 60),
        NAMED(Halvo_1_STVS_2, SetParam9_0To0, 9, "MeasCondType", 0, 0, -1, 1),
        NAMED(Halvo_1_STVG_2, SetParam10_0To2, 10, "MeasCondMode", 0, 2, -1, 3),
        NAMED(Halvo_1_STVS_2, SetParam11_0To1, 11, "MeasCondArea", 0, 1, -1, 2),
        NAMED(Halvo_1_STVS_2, SetParam14_0To63, 14, "DiagnosisInfo", 0, 63, -1, 64),
        NAMED(Halvo_1_STVS_2, SetParam15_0To3, 15, "InputAttr", 0, 3, -1, 4),
        FLOAT(Halvo_1_STVS_3, SetParam2_0To240, 2, "Gloss", 0.0, 240.0, -0.5, 240.5),
        NAMED(Halvo_1_STVS_4, SetParam1_0To1, 1, "DispCondObs1", 0, 1, -1, 2),
        NAMED(Halvo_1_STVS_4, SetParam2_1To13, 2, "DispCondIll1", 1, 13, 0, 14),
        NAMED(Halvo_1_STVG_4, SetParam4_0To14, 4, "DispCondIll2", 0, 14, -1, 15),
        FLOAT(Halvo_1_STVS_4, SetParam7_0To200, 7, "Gloss", 0.0, 200.0, -0.5, 200.5),
        FLOAT(Halvo_1_STVG_4, SetParam7_0To240, 7, "Gloss", 0.0, 240.0, -0.5, 240.5),
        NAMED(Halvo_1_STVS_8, SetParam1_0To100, 1, "WarningLevel", 0, 100, -1, 101),
        NAMED(Halvo_1_VALS_10, SetParam0_1To7500, 0, "SampleNo", 1, 7500, 0, 7501),
        NAMED(Halvo_1_VALS_10, SetParam8_0To0, 8, "MeasCondType", 0, 0, -1, 1),
        NAMED(Halvo_1_VALG_10, SetParam9_0To2, 9, "MeasCondMode", 0, 2, -1, 3),
        NAMED(Halvo_1_VALS_10, SetParam10_0To1, 10, "MeasCondArea", 0, 1, -1, 2),
        NAMED(Halvo_1_VALS_10, SetParam12_0To63, 12, "DataInfo", 0, 63, -1, 64),
        NAMED(Halvo_1_VALS_10, SetParam13_0To63, 13, "DiagnosisInfo", 0, 63, -1, 64),
        NAMED(Halvo_1_VALS_10, SetParam14_1To2500, 14, "LinkTargetNo", 1, 2500, 0, 2501),
        FLOAT(Halvo_1_VALS_11, SetParam2_0To240, 2, "Gloss", 0.0, 240.0, -0.1, 240.1),
        NAMED(Halvo_1_LMTS_10, SetParam0_0To1, 0, "ObsIllNo", 0, 1, -1, 2),
        NAMED(Halvo_1_LMTS_10, SetParam1_0To1, 1, "UpperEnable", 0, 1, -1, 2),
        NAMED(Halvo_1_LMTS_10, SetParam2_M2000To2000, 2, "UpperValue", -2000, 2000, -2001, 2001),
        NAMED(Halvo_1_LMTS_23, SetParam4_0To2000, 4, "LowerValue", 0, 2000, -1, 2001),
        NAMED(Halvo_1_STVS_102, SetParam1_0To1, 1, "UpperEnableL", 0, 1, -1, 2),
        NAMED(Halvo_1_STVS_102, SetParam2_M2000To2000, 2, "UpperValueL", -2000, 2000, -2001, 2001),
        NAMED(Halvo_1_STVS_102, SetParam54_0To2000, 54, "UpperValueE", 0, 2000, -1, 2001),
        NAMED(Halvo_1_STVS_102, SetParam102_M2000To2000, 102, "UpperValueBISO", -2000, 2000, -2001, 2001),
        NAMED(Halvo_1_STVS_102, SetParam104_M2000To2000, 104, "LowerValueBISO", -2000, 2000, -2001, 2001),
        NAMED(Halvo_1_STVS_102, SetParam105_0To1, 105, "UpperEnableL_2", 0, 1, -1, 2),
        NAMED(Halvo_1_STVS_102, SetParam146_M2000To2000, 146, "UpperValueZ_2", -2000, 2000, -2001, 2001),
        NAMED(Halvo_1_STVS_102, SetParam148_M2000To2000, 148, "LowerValueZ_2", -2000, 2000, -2001, 2001),
        NAMED(Halvo_1_STVS_102, SetParam158_0To2000, 158, "UpperValueE_2", 0, 2000, -1, 2001),
        NAMED(Halvo_1_STVG_102, SetParam160_0To2000, 160, "LowerValueE_2", 0, 2000, -1, 2001),
        NAMED(Halvo_1_STVS_102, SetParam162_0To2000, 162, "UpperValueCMC_2", 0, 2000, -1, 2001),
        NAMED(Halvo_1_STVS_102, SetParam164_0To2000, 164, "LowerValueCMC_2", 0, 2000, -1, 2001),
        NAMED(Halvo_1_STVS_102, SetParam166_0To2000, 166, "UpperValueE94_2", 0, 2000, -1, 2001),
        NAMED(Halvo_1_STVS_102, SetParam168_0To2000, 168, "LowerValueE94_2", 0, 2000, -1, 2001),
        NAMED(Halvo_1_STVS_102, SetParam170_0To2000, 170, "UpperValueE00_2", 0, 2000, -1, 2001),
        NAMED(Halvo_1_STVS_102, SetParam172_0To2000, 172, "LowerValueE00_2", 0, 2000, -1, 2001),
        NAMED(Halvo_1_STVS_102, SetParam174_0To2000, 174, "UpperValueEH_2", 0, 2000, -1, 2001),
        NAMED(Halvo_1_STVS_102, SetParam176_0To2000, 176, "LowerValueEH_2", 0, 2000, -1, 2001),
        NAMED(Halvo_1_STVS_102, SetParam180_0To2000, 180, "LowerValueMI_2", 0, 2000, -1, 2001),
        NAMED(Halvo_1_STVS_102, SetParam207_0To1, 207, "LowerEnableBISO_2", 0, 1, -1, 2),
    }, 8);
}

// Array setters: the count must match, every element must lie in bounds,
// and a refused list leaves the elements as they were.
struct ArrayCase {
    // Text of the form Class::Setter, stringified by the macros, used as the trace label when a
    // case fails.
    const char* setter;
    // A factory and not a finished command: the object is created when the case runs, so building
    // the table creates no shared state.
    Maker make;
    // Takes doubles whatever the element type, so one loop can serve float, double and byte
    // arrays.
    std::function<void(InstrumentCommand&, const std::vector<double>&)> set;
    // Zero-based index for ParamAt, which has to match the number in the setter's name. The field
    // name stored after it confirms that the index reaches the intended field.
    std::size_t index;
    const char* field;
    // The exact number of elements the setter takes; one fewer, one more and none at all are
    // refused.
    std::size_t count;
    // The limits lo and hi are themselves accepted, while below and above lie outside. For 0.01 to
    // 9.99 the rows use float literals, so that the limits match what a float field can hold.
    double lo, hi, below, above;
};

// Passes the doubles on unchanged. This also serves the byte arrays such as GroupNo, so -1 and 51
// reach the range check as they are, before any conversion to a byte could alter them.
#define DARRAY(CLS, SETTER, INDEX, FIELD, N, LO, HI, BELOW, ABOVE) \
    ArrayCase{#CLS "::" #SETTER, Make<CLS>(), [](InstrumentCommand& c, const std::vector<double>& v) { c.SETTER(v); }, \
              INDEX, FIELD, N, LO, HI, BELOW, ABOVE}
// Converts to float first, as these setters take a float vector. The refused values therefore have
// to stay outside the range after rounding to single precision, as 0.0099 and 9.991 do.
#define FARRAY(CLS, SETTER, INDEX, FIELD, N, LO, HI, BELOW, ABOVE)                                               \
    ArrayCase{#CLS "::" #SETTER, Make<CLS>(),                                                                   \
              [](InstrumentCommand& c, const std::vector<double>& v) { c.SETTER(std::vector<float>(v.begin(), v.end())); }, \
              INDEX, FIELD, N, LO, HI, BELOW, ABOVE}

// Reads an array field back as doubles by trying the three element types in turn. For another kind
// of field it records a failure and returns an empty vector; the caller's size assertion then ends
// the test before any element is compared.
std::vector<double> ArrayValues(Param& p) {
    std::vector<double> out;
    if (auto* f = dynamic_cast<ParamArray_t<float>*>(&p)) out.assign(f->values.begin(), f->values.end());
    else if (auto* d = dynamic_cast<ParamArray_t<double>*>(&p)) out.assign(d->values.begin(), d->values.end());
    else if (auto* b = dynamic_cast<ParamArray_t<unsigned char>*>(&p)) out.assign(b->values.begin(), b->values.end());
    else ADD_FAILURE() << p.Name() << " is not an array of the expected kind";
    return out;
}

// The order of steps matters: the field is first set to the lower limit, then to the upper one,
// and the refusals follow while it holds the upper limit. The refused lists consist mostly of
// lower limits, so even a partial write would show up in the final comparison.
TEST(Halvo1Setters, ArrayBounds) {
    const std::vector<ArrayCase> cases = {
        DARRAY(Halvo_1_CDTS_1, SetParamArray1_50To150, 1, "WhiteCalData", 39, 50, 150, 49.999, 150.001),
        DARRAY(Halvo_1_CDTG_1, SetParamArray1_50To150, 1, "WhiteCalData", 39, 50, 150, 49.999, 150.001),
        DARRAY(Halvo_1_UDTS_3, SetParamArray1_50To150, 1, "UserCalData", 39, 50, 150, 49.999, 150.001),
        DARRAY(Halvo_1_OCNS_11, SetParamArray0_0To10000, 0, "Parameter", 85, 0, 10000, -0.5, 10000.5),
        DARRAY(Halvo_1_OCNG_11, SetParamArray0_0To10000, 0, "Parameter", 85, 0, 10000, -0.5, 10000.5),
        DARRAY(Halvo_1_DATS_5, SetParamArray1_0To50, 1, "GroupNo", 5, 0, 50, -1, 51),
        DARRAY(Halvo_1_DATS_7, SetParamArray0_0To50, 0, "GroupNo", 5, 0, 50, -1, 51),
        DARRAY(Halvo_1_STVS_2, SetParamArray8_0To50, 8, "GroupNo", 5, 0, 50, -1, 51),
        FARRAY(Halvo_1_STVS_3, SetParamArray1_0To300, 1, "Ref", 39, 0, 300, -0.5, 300.5),
        FARRAY(Halvo_1_VALS_11, SetParamArray1_0To300, 1, "Ref", 39, 0, 300, -0.1, 300.5),
        FARRAY(Halvo_1_STVS_4, SetParamArray5_M100To100, 5, "InputData1", 3, -100, 100, -100.5, 100.5),
        FARRAY(Halvo_1_STVS_4, SetParamArray6_M100To100, 6, "InputData2", 3, -100, 100, -100.5, 100.5),
        FARRAY(Halvo_1_STVS_101, SetParamArray1_0p01To9p99, 1, "ParametricCMC", 2, 0.01f, 9.99f, 0, 10),
        FARRAY(Halvo_1_STVS_101, SetParamArray2_0p01To9p99, 2, "ParametricDE94", 3, 0.01f, 9.99f, 0, 10),
        FARRAY(Halvo_1_STVG_101, SetParamArray3_0p01To9p99, 3, "ParametricDE00", 3, 0.01f, 9.99f, 0, 10),
        FARRAY(Halvo_1_LMTS_1, SetParamArray0_0p01To9p99, 0, "Parametric", 2, 0.01f, 9.99f, 0.0099, 9.991),
        FARRAY(Halvo_1_LMTS_2, SetParamArray0_0p01To9p99, 0, "Parametric", 3, 0.01f, 9.99f, 0.0099, 9.991),
        FARRAY(Halvo_1_LMTG_3, SetParamArray0_0p01To9p99, 0, "Parametric", 3, 0.01f, 9.99f, -1, 9.991),
    };
#undef DARRAY
#undef FARRAY
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setter);
        auto cmd = c.make();
        // The reference points into the command, so it stays usable only while cmd lives, and it
        // sees later changes without being fetched again.
        Param& field = cmd->ParamAt(c.index);
        // A wrong index would otherwise test another field's contents. As a fatal assertion it
        // leaves the test body, so the remaining cases are not run either.
        ASSERT_STREQ(field.Name(), c.field);
        c.set(*cmd, std::vector<double>(c.count, c.lo));
        const auto low = ArrayValues(field);
        ASSERT_EQ(low.size(), c.count);
        for (double v : low) EXPECT_NEAR(v, c.lo, 1e-6);
        const std::vector<double> good(c.count, c.hi);
        c.set(*cmd, good);
        const auto held = ArrayValues(field);
        ASSERT_EQ(held.size(), c.count);
        for (double v : held) EXPECT_NEAR(v, c.hi, 1e-6);
        // The values in the short, long and empty lists are all within bounds, so only the count
        // can be the reason for the refusal. For WhiteCalData that means 38, 40 and 0 values where
        // 39 are needed.
        ExpectRefused([&] { c.set(*cmd, std::vector<double>(c.count - 1, c.lo)); }, "one value short");
        ExpectRefused([&] { c.set(*cmd, std::vector<double>(c.count + 1, c.lo)); }, "one value over");
        ExpectRefused([&] { c.set(*cmd, {}); }, "empty list");
        // With the bad value in last place, a check that stops early would accept the list, and
        // one that stores while checking would already have overwritten the elements before it.
        std::vector<double> lastBelow(c.count, c.lo);
        lastBelow.back() = c.below;
        ExpectRefused([&] { c.set(*cmd, lastBelow); }, "last value below");
        std::vector<double> middleAbove(c.count, c.lo);
        // Integer division picks the position: index 19 of 39, 42 of 85, 2 of 5, 1 of 3. With two
        // values it is index 1, which is also the last.
        middleAbove[c.count / 2] = c.above;
        ExpectRefused([&] { c.set(*cmd, middleAbove); }, "middle value above");
        // One comparison covers all five refusals, since held was read before the first of them.
        EXPECT_EQ(ArrayValues(field), held) << "a refused list changed the field";
    }
}

// As a double, 0.01f is about 0.00999999978, slightly below 0.01. If the limit were the double
// 0.01, the smallest allowed float would be refused. The comparison with the stored vector is
// exact, because the values go from float to float with no conversion.
TEST(Halvo1Setters, ParametricBoundsAreSinglePrecision) {
    Halvo_1_LMTS_2 c;
    c.SetParamArray0_0p01To9p99({0.01f, 9.99f, 1.0f});
    EXPECT_EQ(c.Parametric->values, (std::vector<float>{0.01f, 9.99f, 1.0f}));
    // The second of three values refused: the field keeps all three.
    ExpectRefused([&] { c.SetParamArray0_0p01To9p99({2.0f, 0.0f, 3.0f}); }, "second value");
    EXPECT_EQ(c.Parametric->values, (std::vector<float>{0.01f, 9.99f, 1.0f}));
}

// Byte strings: a text as long as the field fills it with no terminator, a
// shorter one is followed by zeros, a longer one is refused.
TEST(Halvo1Setters, ByteStringLengths) {
    // The length is the fixed width of the field in bytes and not a text length. Together with the
    // other fields it gives the payload size: UIXS_0 has a two-byte number and two strings of 200,
    // so 4 + 2 + 400 = 406.
    struct Case { const char* label; Maker make; std::size_t index; const char* field; std::size_t length; };
    const std::vector<Case> cases = {
        {"UDTS_2", Make<Halvo_1_UDTS_2>(), 0, "UserCalId", 8},
        {"UIXS_0 formula", Make<Halvo_1_UIXS_0>(), 1, "UserIndex", 200},
        {"UIXG_0 class", Make<Halvo_1_UIXG_0>(), 2, "UserClass", 200},
        {"DATS_3", Make<Halvo_1_DATS_3>(), 1, "GroupName", 30},
        {"SUPS_1", Make<Halvo_1_SUPS_1>(), 1, "SupportNoteDate", 6},
        {"SUPS_2", Make<Halvo_1_SUPS_2>(), 1, "SupportNotePlace", 2},
        {"SUPG_3", Make<Halvo_1_SUPG_3>(), 1, "SupportNote", 50},
        {"MTRS_10", Make<Halvo_1_MTRS_10>(), 9, "Uuid", 16},
        {"STVS_2 name", Make<Halvo_1_STVS_2>(), 7, "DataName", 30},
        {"STVS_2 uuid", Make<Halvo_1_STVS_2>(), 12, "Uuid", 16},
        {"VALS_10 uuid", Make<Halvo_1_VALS_10>(), 11, "Uuid", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto cmd = c.make();
        // The cast gives a null pointer if the index reaches a field of another type, so the
        // assertion has to come before the first use.
        auto* field = dynamic_cast<Param_ucharstr*>(&cmd->ParamAt(c.index));
        ASSERT_NE(field, nullptr);
        ASSERT_STREQ(field->Name(), c.field);
        const std::string full(c.length, 'x');
        field->SetText(full);
        EXPECT_EQ(std::string(field->bytes.begin(), field->bytes.end()), full);
        // The short text is written over a field full of x. Any x left after the first two bytes
        // would mean that the old contents were not cleared. For SupportNotePlace, which is two
        // bytes wide, ab fills the field and no zeros follow.
        field->SetText("ab");
        std::string expected(c.length, '\0');
        expected.replace(0, 2, "ab");
        EXPECT_EQ(std::string(field->bytes.begin(), field->bytes.end()), expected);
        // For the 30-byte GroupName this is a text of 31 bytes. It is refused and not cut, and the
        // field still holds ab and its zeros afterwards. Names coming through the fillers are
        // treated differently: there a long name is shortened to 30.
        ExpectRefused([&] { field->SetText(std::string(c.length + 1, 'y')); }, "one byte too long");
        EXPECT_EQ(std::string(field->bytes.begin(), field->bytes.end()), expected);
    }
}

// ---- fillers.  Records with the members of the interface's target and
// sample property records.

struct TargetRecord {
    // Year, month, day, hour, minute, second, with the full year. The filler subtracts 2000, so
    // 2024 is stored as 24. The default values form a valid record, and a case changes just what
    // it wants to see refused or converted.
    int date[6] = {2024, 3, 15, 9, 30, 5};
    // 50 is the highest group accepted and 0 is allowed too, so the default already covers both
    // ends of the range.
    int group_list[5] = {1, 2, 50, 0, 0};
    int meas_type = 0, meas_mode = 2, meas_area = 1, meas_angle = 0, meas_ldirection = 0, meas_scie = 0, meas_uv = 0;
    // data_attr is translated and not copied: 1 and 5 give InputAttr 2, 3 gives 1, and 8 is
    // refused. The other three keep their value; warning goes to DataInfo, and warning_level goes
    // to the separate STVS_8 command.
    int warning_level = 40, warning = 5, diagnosis = 7, data_attr = 1;
    int traceability[6] = {};
    // All 16 bytes are text with no terminator, so the id has to be handled by length.
    unsigned char uuid[16] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    // The buffer is more than twice as wide as the 30-byte DataName, so the filler has to limit
    // the copy as well as look for the terminator.
    char name[64] = "Target";
};
// With four-byte ints, 27 ints before the id, 16 id bytes and 64 name bytes, plus the 5 + 1
// remaining group and date ints counted in the total, leave no padding: 112 + 80 = 192. Adding or
// widening a member breaks the build here.
static_assert(sizeof(TargetRecord) == 192);

struct DateTime { int year, month, day, hour, minute, second; };
struct SampleRecord {
    // The date is a struct with named members here, while TargetRecord uses an array, so the two
    // fillers read their dates in different ways.
    DateTime date = {2024, 12, 31, 23, 59, 59};
    // meas_angle is -1 and the whole-record case still succeeds, so this value does not lead to a
    // refusal.
    int meas_type = 0, meas_mode = 1, meas_area = 0, meas_angle = -1, meas_ldirection = 0, meas_scie = 0, meas_uv = 0;
    // warning 63 and relation_target 2500 are the highest values accepted, so the unchanged record
    // tests these upper limits.
    int warning = 63, diagnosis = 0, data_attr = 0, relation_target = 2500;
    // Filler bytes that bring the record to its full size: 24 for the date, 28 + 16 for the ints,
    // 76 here, 16 for the id and 64 for the name make 224.
    unsigned char rest[76] = {};
    unsigned char uuid[16] = {'S', 'A', 'M', 'P', 'L', 'E', 'I', 'D', '0', '0', '0', '0', '0', '0', '0', '1'};
    char name[64] = "Sample";
};
static_assert(sizeof(SampleRecord) == 224);

// Returns the whole fixed-width field, including trailing zeros. Comparisons therefore have to
// spell out the zeros or shorten the result first.
std::string Text(const Param_ucharstr& s) { return std::string(s.bytes.begin(), s.bytes.end()); }

// Turns the outcome into a number so that success and refusal fit in one table column: 0 means
// that nothing was thrown. Only VeltoException is translated; another exception type passes
// through and fails the test.
int CodeOf(const std::function<void()>& f) {
    try {
        f();
        return 0;
    } catch (const VeltoException& e) {
        return e.GetCode();
    }
}

// The two commands that one call fills. They are kept together so that a check can see how far the
// filler got in both of them after a refusal.
struct TargetFill {
    Halvo_1_STVS_2 header;
    Halvo_1_STVS_8 level;
};

// The cases fix the order of work through two error codes. -9953 marks a record value that cannot
// be converted, -9992 a value refused by range. Year 1999, mode 3 and area 2 give -9953 even with
// target 0, so they are examined before the target number is stored. After that come target
// number, year, month and day, later the name before the groups, and finally the warning level in
// the second command.
TEST(Halvo1Fillers, TargetHeaderSteps) {
    struct Case {
        const char* label;
        // Changes a default record in place, so a case differs from a valid record just in the
        // members named here.
        std::function<void(TargetRecord&)> edit;
        // Wider than the 16 bits a target number needs, so that 65537 can be passed. Cut to 16
        // bits it would become 1 and select a valid target, yet it has to be refused.
        std::int32_t targetNo;
        // True takes the id from the record; false stores the placeholder, the text uuid followed
        // by 12 spaces.
        bool ownUuid;
        int code;
        // Runs after a refusal as well, so it can state which fields were already filled and which
        // were still zero.
        std::function<void(const TargetFill&)> check;
    };
    const auto none = [](const TargetFill&) {};
    const std::vector<Case> cases = {
        {"whole record", [](TargetRecord&) {}, 7, true, 0, [](const TargetFill& f) {
             // Target 7 has to appear in both commands, and 2024 as 24. InputAttr is 2 although
             // data_attr is 1, which shows the translation.
             EXPECT_EQ(f.header.TargetNo->value, 7); EXPECT_EQ(f.header.Year->value, 24);
             EXPECT_EQ(f.header.Month->value, 3); EXPECT_EQ(f.header.Date->value, 15);
             EXPECT_EQ(f.header.Hour->value, 9); EXPECT_EQ(f.header.Minute->value, 30);
             EXPECT_EQ(f.header.Second->value, 5);
             EXPECT_EQ(f.header.GroupNo->values, (std::vector<std::uint8_t>{1, 2, 50, 0, 0}));
             EXPECT_EQ(f.header.MeasCondType->value, 0); EXPECT_EQ(f.header.MeasCondMode->value, 2);
             EXPECT_EQ(f.header.MeasCondArea->value, 1); EXPECT_EQ(Text(*f.header.Uuid), "0123456789abcdef");
             EXPECT_EQ(f.header.DataInfo->value, 5); EXPECT_EQ(f.header.DiagnosisInfo->value, 7);
             EXPECT_EQ(f.header.InputAttr->value, 2);
             EXPECT_EQ(f.level.TargetNo->value, 7); EXPECT_EQ(f.level.WarningLevel->value, 40); }},
        {"year 1999 before target 0", [](TargetRecord& r) { r.date[0] = 1999; }, 0, false, -9953,
         [](const TargetFill& f) { EXPECT_EQ(f.header.TargetNo->value, 0); }},
        {"year 2255", [](TargetRecord& r) { r.date[0] = 2255; }, 1, false, 0,
         [](const TargetFill& f) { EXPECT_EQ(f.header.Year->value, 255); }},
        {"year 2256", [](TargetRecord& r) { r.date[0] = 2256; }, 1, false, -9953, none},
        {"mode 3", [](TargetRecord& r) { r.meas_mode = 3; }, 0, false, -9953, none},
        {"area 2", [](TargetRecord& r) { r.meas_area = 2; }, 0, false, -9953, none},
        {"data_attr 5", [](TargetRecord& r) { r.data_attr = 5; }, 1, false, 0,
         [](const TargetFill& f) { EXPECT_EQ(f.header.InputAttr->value, 2); }},
        {"data_attr 3", [](TargetRecord& r) { r.data_attr = 3; }, 1, false, 0,
         [](const TargetFill& f) { EXPECT_EQ(f.header.InputAttr->value, 1); }},
        {"data_attr 8", [](TargetRecord& r) { r.data_attr = 8; }, 1, false, -9953, none},
        {"warning 64", [](TargetRecord& r) { r.warning = 64; }, 1, false, -9953, none},
        {"warning -1", [](TargetRecord& r) { r.warning = -1; }, 1, false, -9953, none},
        {"warning 63", [](TargetRecord& r) { r.warning = 63; }, 1, false, 0,
         [](const TargetFill& f) { EXPECT_EQ(f.header.DataInfo->value, 63); }},
        {"diagnosis 64", [](TargetRecord& r) { r.diagnosis = 64; }, 1, false, -9953, none},
        {"target 0", [](TargetRecord&) {}, 0, false, -9992,
         [](const TargetFill& f) { EXPECT_EQ(f.header.Year->value, 0) << "nothing after the target number"; }},
        {"target 2501", [](TargetRecord&) {}, 2501, false, -9992, none},
        {"target 65537 is not target 1", [](TargetRecord&) {}, 65537, false, -9992,
         [](const TargetFill& f) { EXPECT_EQ(f.header.TargetNo->value, 0); }},
        {"month 13 stops before the day", [](TargetRecord& r) { r.date[1] = 13; r.date[2] = 20; }, 4, false, -9992,
         [](const TargetFill& f) {
             // Day 20 would be valid, so the zero in Date proves that the filler stopped at the
             // month and did not go on to later fields. Target number and year, set before it,
             // stay filled.
             EXPECT_EQ(f.header.TargetNo->value, 4); EXPECT_EQ(f.header.Year->value, 24);
             EXPECT_EQ(f.header.Month->value, 0); EXPECT_EQ(f.header.Date->value, 0); }},
        {"month 257 is not January", [](TargetRecord& r) { r.date[1] = 257; }, 1, false, -9992, none},
        {"day 32", [](TargetRecord& r) { r.date[2] = 32; }, 1, false, -9992, none},
        {"hour 24", [](TargetRecord& r) { r.date[3] = 24; }, 1, false, -9992, none},
        {"minute 60", [](TargetRecord& r) { r.date[4] = 60; }, 1, false, -9992, none},
        {"second 60", [](TargetRecord& r) { r.date[5] = 60; }, 1, false, -9992, none},
        {"group 51", [](TargetRecord& r) { r.group_list[4] = 51; }, 1, false, -9992,
         [](const TargetFill& f) { EXPECT_EQ(Text(*f.header.DataName).substr(0, 6), "Target");
                                   // Only the fifth group is out of range, yet all five stay 0:
                                   // the list is stored as a whole or not at all. The name is
                                   // already present, so it is written before the groups.
                                   EXPECT_EQ(f.header.GroupNo->values, std::vector<std::uint8_t>(5, 0)); }},
        {"group 257 is not group 1", [](TargetRecord& r) { r.group_list[0] = 257; }, 1, false, -9992, none},
        {"30-character name, placeholder id", [](TargetRecord& r) { std::memset(r.name, 'N', 30); r.name[30] = 'Z'; },
         1, false, 0, [](const TargetFill& f) {
             // The Z at index 30 is the first character beyond the field and must not appear. The
             // 30 characters fill DataName completely, without a terminator.
             EXPECT_EQ(Text(*f.header.DataName), std::string(30, 'N'));
             EXPECT_EQ(f.header.Uuid->bytes, (std::vector<std::uint8_t>{0x75, 0x75, 0x69, 0x64, 0x20, 0x20, 0x20, 0x20,
                                                                        0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20})); }},
        {"warning level 101 after the header", [](TargetRecord& r) { r.warning_level = 101; }, 9, false, -9992,
         [](const TargetFill& f) {
             // InputAttr is the header's last field, so its value shows that the header was
             // finished. In the second command the target number is set and the warning level
             // remains 0, which means a caller can be left with one complete and one partial
             // command.
             EXPECT_EQ(f.header.InputAttr->value, 2) << "header completely filled";
             EXPECT_EQ(f.level.TargetNo->value, 9); EXPECT_EQ(f.level.WarningLevel->value, 0); }},
        {"warning level 100", [](TargetRecord& r) { r.warning_level = 100; }, 9, false, 0,
         [](const TargetFill& f) { EXPECT_EQ(f.level.WarningLevel->value, 100); }},
        {"warning level 65536 is not 0", [](TargetRecord& r) { r.warning_level = 65536; }, 9, false, -9992, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Record and commands are new for every case, since a refusal leaves fields partly filled
        // and these would otherwise show up in the next check.
        TargetRecord record;
        c.edit(record);
        TargetFill fill;
        EXPECT_EQ(CodeOf([&] { HalvoTargetPropertyAllToSTVS2(fill.header, fill.level, c.targetNo, record, c.ownUuid); }),
                  c.code);
        c.check(fill);
    }
}

// The buffers hold characters both before and after the terminator, so copying a fixed 30 bytes
// would bring the remainder into the field. What follows the terminator has to become zeros.
TEST(Halvo1Fillers, NamesStopAtTheTerminatorAndZerosFollow) {
    TargetRecord target;
    // Filling with x first ensures that the zero after abc is the only one in the buffer, and that
    // no zero byte in the expected result can have come from the record.
    std::memset(target.name, 'x', sizeof target.name);
    // 18 bytes are 3 letters, the zero and 14 more characters; the literal's own final zero is
    // left out on purpose of the count. strcpy would stop after abc and copy none of the rest.
    std::memcpy(target.name, "abc\0rest-of-buffer", 18);
    TargetFill fill;
    HalvoTargetPropertyAllToSTVS2(fill.header, fill.level, 1, target, false);
    // The zeros are added as a counted string, because a literal would end at its first zero. 3 +
    // 27 gives the full width of 30.
    EXPECT_EQ(Text(*fill.header.DataName), "abc" + std::string(27, '\0'));

    SampleRecord sample;
    std::memset(sample.name, 'x', sizeof sample.name);
    std::memcpy(sample.name, "AB\0xyz", 6);
    Halvo_1_VALS_10 header;
    HalvoSamplePropertyAllToVALS10(header, 1, sample, false);
    EXPECT_EQ(Text(*header.DataName), "AB" + std::string(28, '\0'));
}

// Here the record's year, mode, area, data_attr, warning and diagnosis all come before the sample
// number: with sample 0 these cases still give -9953 and not -9992. Then the fields are filled in
// order, and the linked target comes last, so relation 0 leaves a header that is complete apart
// from LinkTargetNo. The day is limited to 1 to 31 without regard to the month, which is why 31
// February passes.
TEST(Halvo1Fillers, SampleHeaderSteps) {
    struct Case {
        const char* label;
        std::function<void(SampleRecord&)> edit;
        // Unsigned, unlike the target number, but also wider than the field: 65537 has to be
        // refused and not cut to sample 1.
        std::uint32_t sampleNo;
        bool ownUuid;
        int code;
        std::function<void(const Halvo_1_VALS_10&)> check;
    };
    const auto none = [](const Halvo_1_VALS_10&) {};
    const std::vector<Case> cases = {
        {"whole record", [](SampleRecord&) {}, 7500, true, 0, [](const Halvo_1_VALS_10& h) {
             // 7500 is the highest sample number, and 23:59:59 on 31 December puts the time fields
             // at their upper limits. In contrast to the target filler, data_attr is not stored: 0
             // and 4 are accepted, 1 is refused.
             EXPECT_EQ(h.SampleNo->value, 7500); EXPECT_EQ(h.Year->value, 24); EXPECT_EQ(h.Month->value, 12);
             EXPECT_EQ(h.Date->value, 31); EXPECT_EQ(h.Hour->value, 23); EXPECT_EQ(h.Minute->value, 59);
             EXPECT_EQ(h.Second->value, 59); EXPECT_EQ(h.MeasCondType->value, 0); EXPECT_EQ(h.MeasCondMode->value, 1);
             EXPECT_EQ(h.MeasCondArea->value, 0); EXPECT_EQ(Text(*h.Uuid), "SAMPLEID00000001");
             EXPECT_EQ(h.DataInfo->value, 63); EXPECT_EQ(h.DiagnosisInfo->value, 0);
             EXPECT_EQ(h.LinkTargetNo->value, 2500); }},
        {"year 2255", [](SampleRecord& r) { r.date.year = 2255; }, 1, false, 0,
         [](const Halvo_1_VALS_10& h) { EXPECT_EQ(h.Year->value, 255); }},
        {"year 2256 before sample 0", [](SampleRecord& r) { r.date.year = 2256; }, 0, false, -9953, none},
        {"year 1999", [](SampleRecord& r) { r.date.year = 1999; }, 1, false, -9953, none},
        {"mode 3 before sample 0", [](SampleRecord& r) { r.meas_mode = 3; }, 0, false, -9953, none},
        {"area 2", [](SampleRecord& r) { r.meas_area = 2; }, 0, false, -9953, none},
        {"data_attr 1", [](SampleRecord& r) { r.data_attr = 1; }, 0, false, -9953, none},
        {"data_attr 4 leaves no trace", [](SampleRecord& r) { r.data_attr = 4; }, 1, false, 0, none},
        {"warning 64", [](SampleRecord& r) { r.warning = 64; }, 0, false, -9953, none},
        {"diagnosis 64", [](SampleRecord& r) { r.diagnosis = 64; }, 0, false, -9953, none},
        {"sample 1", [](SampleRecord&) {}, 1, false, 0, none},
        {"sample 0", [](SampleRecord&) {}, 0, false, -9992,
         [](const Halvo_1_VALS_10& h) { EXPECT_EQ(h.Year->value, 0); }},
        {"sample 7501", [](SampleRecord&) {}, 7501, false, -9992, none},
        {"sample 65537 is not sample 1", [](SampleRecord&) {}, 65537, false, -9992,
         [](const Halvo_1_VALS_10& h) { EXPECT_EQ(h.SampleNo->value, 0); }},
        {"month 0", [](SampleRecord& r) { r.date.month = 0; }, 1, false, -9992, none},
        {"month 13", [](SampleRecord& r) { r.date.month = 13; }, 1, false, -9992, none},
        {"day 0", [](SampleRecord& r) { r.date.day = 0; }, 1, false, -9992, none},
        {"day 31 in February", [](SampleRecord& r) { r.date.month = 2; r.date.day = 31; }, 1, false, 0, none},
        {"hour 24", [](SampleRecord& r) { r.date.hour = 24; }, 1, false, -9992, none},
        {"minute 60", [](SampleRecord& r) { r.date.minute = 60; }, 1, false, -9992, none},
        {"second 60 stops before the name", [](SampleRecord& r) { r.date.second = 60; }, 1, false, -9992,
         [](const Halvo_1_VALS_10& h) { EXPECT_EQ(h.Minute->value, 59); EXPECT_EQ(h.DataName->bytes[0], 0); }},
        {"relation 0 after everything else", [](SampleRecord& r) { r.relation_target = 0; }, 3, false, -9992,
         [](const Halvo_1_VALS_10& h) { EXPECT_EQ(h.DataInfo->value, 63); EXPECT_EQ(h.LinkTargetNo->value, 0); }},
        {"relation 2501", [](SampleRecord& r) { r.relation_target = 2501; }, 1, false, -9992, none},
        {"relation 65537 is not target 1", [](SampleRecord& r) { r.relation_target = 65537; }, 1, false, -9992, none},
        {"40-character name, placeholder id", [](SampleRecord& r) { std::memset(r.name, 'Q', 40); }, 1, false, 0,
         [](const Halvo_1_VALS_10& h) {
             // Of 40 characters the first 30 remain. The record's name is shortened without an
             // error, whereas SetText itself refuses a text longer than the field.
             EXPECT_EQ(Text(*h.DataName), std::string(30, 'Q'));
             EXPECT_EQ(Text(*h.Uuid), "uuid            "); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SampleRecord record;
        c.edit(record);
        // A new header for each case, so the zeros the checks expect after a refusal come from
        // construction and not from an earlier case.
        Halvo_1_VALS_10 header;
        EXPECT_EQ(CodeOf([&] { HalvoSamplePropertyAllToVALS10(header, c.sampleNo, record, c.ownUuid); }), c.code);
        c.check(header);
    }
}

}  // namespace halvo1_setters
