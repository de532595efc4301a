// Range-checked stores of the Lodrix protocol-1 and protocol-2 request
// fields: SetCheckedScalar / SetCheckedArray with each field's declared
// range, the named counter, list and fluorescence setters and the byte
// strings; edges accepted, values just outside refused, the field unchanged
// after a refusal.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Sensor/Lodrix/Lodrix1Commands.h"
#include "Sensor/Lodrix/Lodrix2Commands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"

namespace {

using namespace CommandCatalogue;

// Several limits differ between the two protocols, so a row for one cannot stand in for the other:
// MeasCondUV ends at 1 in the protocol 1 rows and at 2 in the protocol 2 rows, and the custom
// indices run -31..29 against -33..31.
TEST(LodrixSetters, ScalarsKeepTheirDeclaredRange) {
    // A row gives a label, a fresh command, the parameter index, the expected field name, values
    // to accept and values to refuse. Some refused values lie far outside on purpose: 65537 is 1
    // in its low 16 bits and 257 is 1 in its low 8, so a check made after narrowing would let them
    // pass as a valid TargetNo or Month. The D rows need double precision, because 99999999.9
    // rounds to 1e8 as a float and could not be told from the refused value.
    CheckDeclaredCases({
        // calibration, conditions, latest data
        {"1 CALB_0", Make<Lodrix_1_CALB_0>(), 0, "CalibrationType", {0, 3}, {4}},
        {"1 CLSG_6", Make<Lodrix_1_CLSG_6>(), 0, "UserCalEnable", {0, 1}, {2}},
        {"1 MCNS_4", Make<Lodrix_1_MCNS_4>(), 0, "MeasCondMode", {0, 1}, {2}},
        {"1 MCNG_4", Make<Lodrix_1_MCNG_4>(), 0, "MeasCondMode", {0, 1}, {2}},
        {"1 MSCG_100", Make<Lodrix_1_MSCG_100>(), 0, "MeasCondUV", {0, 1}, {2}},
        {"1 MSCG_100", Make<Lodrix_1_MSCG_100>(), 1, "IsTrigger", {0, 1}, {2}},
        {"1 STSG_6", Make<Lodrix_1_STSG_6>(), 1, "Month", {1, 12}, {0, 13}},
        {"1 STSG_6", Make<Lodrix_1_STSG_6>(), 2, "Date", {1, 31}, {0, 32}},
        {"1 STSG_6", Make<Lodrix_1_STSG_6>(), 3, "Hour", {0, 23}, {24}},
        {"1 STSG_6", Make<Lodrix_1_STSG_6>(), 5, "Second", {0, 59}, {60}},
        {"2 MCNS_19", Make<Lodrix_2_MCNS_19>(), 0, "MeasCondUV", {0, 2}, {3}},
        {"2 MCNG_19", Make<Lodrix_2_MCNG_19>(), 0, "MeasCondUV", {0, 2}, {3}},
        {"2 MSCG_100", Make<Lodrix_2_MSCG_100>(), 0, "MeasCondUV", {0, 2}, {3}},
        {"2 MSCG_100", Make<Lodrix_2_MSCG_100>(), 1, "IsTrigger", {0, 1}, {2}},
        // custom index
        {"1 CDPS_0", Make<Lodrix_1_CDPS_0>(), 0, "Custom1", {-31, 29}, {-32, 30}},
        {"1 CDPG_0", Make<Lodrix_1_CDPG_0>(), 13, "Custom14", {-31, 29}, {-32, 30}},
        {"2 CDPS_0", Make<Lodrix_2_CDPS_0>(), 0, "Custom1", {-33, 31}, {-34, 32}},
        {"2 CDPG_0", Make<Lodrix_2_CDPG_0>(), 13, "Custom14", {-33, 31}, {-34, 32}},
        // job steps
        {"1 JOBS_2", Make<Lodrix_1_JOBS_2>(), 0, "JobNum", {0, 4}, {5}},
        {"1 JOBS_2", Make<Lodrix_1_JOBS_2>(), 1, "StepNum", {0, 19}, {20}},
        {"1 JOBS_2", Make<Lodrix_1_JOBS_2>(), 3, "ImageNum", {0, 10}, {11}},
        {"1 JOBS_2", Make<Lodrix_1_JOBS_2>(), 4, "MeasCondGeometry", {0, 2}, {3}},
        {"1 JOBS_2", Make<Lodrix_1_JOBS_2>(), 5, "MeasCondUV", {0, 1}, {2}},
        {"1 JOBS_2", Make<Lodrix_1_JOBS_2>(), 6, "MeasCondArea", {0, 1}, {2}},
        {"1 JOBS_2", Make<Lodrix_1_JOBS_2>(), 7, "MeasCondAutoAve", {1, 10}, {0, 11}},
        {"1 JOBS_2", Make<Lodrix_1_JOBS_2>(), 8, "MeasCondManuAve", {1, 30}, {0, 31}},
        {"1 JOBS_2", Make<Lodrix_1_JOBS_2>(), 10, "DispCondTargetNo", {1, 1000}, {0, 1001, 65537}},
        {"1 JOBS_3", Make<Lodrix_1_JOBS_3>(), 3, "DispCondObs1", {0, 1}, {2}},
        {"1 JOBS_3", Make<Lodrix_1_JOBS_3>(), 4, "DispCondObs2", {0, 1}, {2}},
        {"1 JOBS_3", Make<Lodrix_1_JOBS_3>(), 5, "DispCondIll1", {0, 13}, {14}},
        {"1 JOBS_3", Make<Lodrix_1_JOBS_3>(), 6, "DispCondIll2", {0, 14}, {15}},
        {"1 JOBS_3", Make<Lodrix_1_JOBS_3>(), 7, "Custom1", {-31, 29}, {-32, 30}},
        {"1 JOBS_3", Make<Lodrix_1_JOBS_3>(), 13, "Custom7", {-31, 29}, {-32, 30}},
        {"1 JOBS_5", Make<Lodrix_1_JOBS_5>(), 2, "enable_mes", {0, 1}, {2}},
        {"1 JOBS_5", Make<Lodrix_1_JOBS_5>(), 5, "enable_end", {0, 1}, {2}},
        {"2 JOBS_2", Make<Lodrix_2_JOBS_2>(), 5, "MeasCondUV", {0, 2}, {3}},
        {"2 JOBG_2", Make<Lodrix_2_JOBG_2>(), 5, "MeasCondUV", {0, 2}, {3}},
        {"2 JOBS_3", Make<Lodrix_2_JOBS_3>(), 7, "Custom1", {-33, 31}, {-34, 32}},
        {"2 JOBG_3", Make<Lodrix_2_JOBG_3>(), 13, "Custom7", {-33, 31}, {-34, 32}},
        {"2 JOBS_5", Make<Lodrix_2_JOBS_5>(), 1, "StepNum", {0, 19}, {20}},
        // targets
        {"1 STVS_2", Make<Lodrix_1_STVS_2>(), 0, "TargetNo", {1, 1000}, {0, 1001, 65537}},
        {"1 STVS_2", Make<Lodrix_1_STVS_2>(), 2, "Month", {1, 12}, {0, 13, 257}},
        {"1 STVS_2", Make<Lodrix_1_STVS_2>(), 9, "MeasCondType", {0}, {1}},
        {"1 STVS_2", Make<Lodrix_1_STVS_2>(), 10, "MeasCondMode", {0, 1}, {2}},
        {"1 STVS_2", Make<Lodrix_1_STVS_2>(), 11, "MeasCondArea", {0, 1}, {2}},
        {"1 STVS_2", Make<Lodrix_1_STVS_2>(), 12, "MeasCondGeometry", {0, 2}, {3}},
        {"1 STVS_2", Make<Lodrix_1_STVS_2>(), 13, "MeasCondUV", {0, 1}, {2}},
        {"1 STVS_2", Make<Lodrix_1_STVS_2>(), 16, "DiagnosisInfo", {0, 63}, {64}},
        {"1 STVS_2", Make<Lodrix_1_STVS_2>(), 17, "InputAttr", {0, 3}, {4}},
        {"2 STVS_2", Make<Lodrix_2_STVS_2>(), 13, "MeasCondUV", {0, 2}, {3}},
        {"2 STVG_2", Make<Lodrix_2_STVG_2>(), 13, "MeasCondUV", {0, 2}, {3}},
        {"2 STVS_2", Make<Lodrix_2_STVS_2>(), 10, "MeasCondMode", {0, 1}, {2}},
        {"1 STVS_8", Make<Lodrix_1_STVS_8>(), 1, "WarningLevel", {0, 100}, {101}},
        {"2 STVG_8", Make<Lodrix_2_STVG_8>(), 0, "TargetNo", {1, 1000}, {0, 1001}},
        {"1 STVS_4", Make<Lodrix_1_STVS_4>(), 1, "DataType", {0, 1}, {2}},
        {"1 STVS_4", Make<Lodrix_1_STVS_4>(), 2, "DispCondObs1", {0, 1}, {2}},
        {"1 STVS_4", Make<Lodrix_1_STVS_4>(), 3, "DispCondIll1", {0, 13}, {14}},
        {"1 STVS_4", Make<Lodrix_1_STVS_4>(), 5, "DispCondIll2", {0, 14}, {15}},
        {"1 STVG_100", Make<Lodrix_1_STVG_100>(), 0, "TargetNo", {1, 1000}, {0, 1001}},
        {"1 LMTS_101", Make<Lodrix_1_LMTS_101>(), 0, "DataType", {0, 1}, {2}},
        // samples
        {"1 VALS_10", Make<Lodrix_1_VALS_10>(), 0, "SampleNo", {1, 5100}, {0, 5101, 65537}},
        {"1 VALS_10", Make<Lodrix_1_VALS_10>(), 9, "MeasCondMode", {0, 1}, {2}},
        {"1 VALS_10", Make<Lodrix_1_VALS_10>(), 12, "MeasCondUV", {0, 1}, {2}},
        {"1 VALS_10", Make<Lodrix_1_VALS_10>(), 15, "DiagnosisInfo", {0, 63}, {64}},
        {"1 VALS_10", Make<Lodrix_1_VALS_10>(), 16, "LinkTargetNo", {1, 1000}, {0, 1001}},
        {"2 VALS_10", Make<Lodrix_2_VALS_10>(), 12, "MeasCondUV", {0, 2}, {3}},
        {"2 VALG_10", Make<Lodrix_2_VALG_10>(), 12, "MeasCondUV", {0, 2}, {3}},
        {"1 VALS_12", Make<Lodrix_1_VALS_12>(), 2, "StepNum", {0, 19}, {20, 65536}},
        {"1 D1DE_0", Make<Lodrix_1_D1DE_0>(), 0, "SampleNo", {1, 5100}, {0, 5101}},
        // UV adjustment
        {"2 FLOG_0", Make<Lodrix_2_FLOG_0>(), 0, "MeasCondArea", {0, 1}, {2}},
        {"2 FLOS_0", Make<Lodrix_2_FLOS_0>(), 0, "MeasCondArea", {0, 1}, {2}},
        {"2 FLOS_0", Make<Lodrix_2_FLOS_0>(), 1, "FluCoefMode", {0, 5}, {6}},
        {"2 FLOS_0", Make<Lodrix_2_FLOS_0>(), 2, "Year", {0, 99, 255}, {256}},
        {"2 FLOS_0", Make<Lodrix_2_FLOS_0>(), 3, "Month", {1, 12}, {0, 13}},
        {"2 FLOS_0", Make<Lodrix_2_FLOS_0>(), 4, "Date", {1, 31}, {0, 32}},
        {"2 FLOS_0", Make<Lodrix_2_FLOS_0>(), 5, "Hour", {0, 23}, {24}},
        {"2 FLOS_0", Make<Lodrix_2_FLOS_0>(), 7, "Second", {0, 59}, {60}},
        {"2 FLOG_1", Make<Lodrix_2_FLOG_1>(), 1, "DataType", {0, 1}, {2}},
        {"2 FLOS_2", Make<Lodrix_2_FLOS_2>(), 2, "D", {-99999999.9, 99999999.9}, {1e8, -1e8}},
        {"2 FLOS_2", Make<Lodrix_2_FLOS_2>(), 9, "DWS", {-99999999.9, 1.0}, {99999999.91}},
        {"2 FLOS_3", Make<Lodrix_2_FLOS_3>(), 0, "MeasCondArea", {0, 1}, {2}},
        {"2 FLOS_4", Make<Lodrix_2_FLOS_4>(), 0, "Execute", {1}, {0, 2}},
    }, false);
}

// Counters through the shared named setters: the full value is checked, so
// -1 and 2147483648 are refused rather than stored as their low bits.
TEST(LodrixSetters, CountersAndFunctionNumbersThroughTheNamedSetters) {
    using Setter = void (InstrumentCommand::*)(std::int64_t);
    // One row pairs a named setter with the parameter it should reach. The setter is a pointer to
    // a member of the base class, so commands of both protocols share the table. The number after
    // SetParam in the setter's name and the index have to agree, for example SetParam5 with index
    // 5.
    struct Case {
        const char* label;
        Maker make;
        Setter set;
        std::size_t index;
        const char* field;
        // Only the upper edge varies between rows; the lower edge 0 and the refused -1 are fixed
        // in the loop. A double holds 2147483647 and the next integer exactly, so hi + 1 is a true
        // neighbour and cannot overflow.
        double hi;
    } const cases[] = {
        {"1 MTRS_3", Make<Lodrix_1_MTRS_3>(), &InstrumentCommand::SetParam0_0To2147483647, 0, "PowerOnTimes", 2147483647},
        {"1 MTRS_4", Make<Lodrix_1_MTRS_4>(), &InstrumentCommand::SetParam5_0To2147483647, 5, "MeasTimesForSCE", 2147483647},
        {"1 MTRS_5", Make<Lodrix_1_MTRS_5>(), &InstrumentCommand::SetParam2_0To2147483647, 2, "TimesForLightTrap", 2147483647},
        {"1 MTRS_6", Make<Lodrix_1_MTRS_6>(), &InstrumentCommand::SetParam3_0To2147483647, 3, "FlashTimesForGloss", 2147483647},
        {"1 MTRS_7", Make<Lodrix_1_MTRS_7>(), &InstrumentCommand::SetParam1_0To2147483647, 1, "FuncTimes", 2147483647},
        {"1 MTRS_8", Make<Lodrix_1_MTRS_8>(), &InstrumentCommand::SetParam8_0To2147483647, 8, "KeyTimesForUp", 2147483647},
        {"1 MTRS_8", Make<Lodrix_1_MTRS_8>(), &InstrumentCommand::SetParam14_0To2147483647, 14, "KeyTimesForST", 2147483647},
        {"2 MTRS_4", Make<Lodrix_2_MTRS_4>(), &InstrumentCommand::SetParam6_0To2147483647, 6, "MeasTimesForSCIE", 2147483647},
        {"2 MTRS_4", Make<Lodrix_2_MTRS_4>(), &InstrumentCommand::SetParam9_0To2147483647, 9, "MeasTimesForRef_Flu", 2147483647},
        {"1 MTRS_7", Make<Lodrix_1_MTRS_7>(), &InstrumentCommand::SetParam0_0To32767, 0, "FuncNum", 32767},
        {"1 MTRG_7", Make<Lodrix_1_MTRG_7>(), &InstrumentCommand::SetParam0_0To32767, 0, "FuncNum", 32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.field);
        const auto cmd = c.make();
        // Adapts the member pointer to the double-based setter type. Converting to 64 bits keeps
        // -1 and 2147483648 intact, so the setter itself has to refuse them; a 32-bit conversion
        // here would spoil the value before the check.
        const ScalarSetter set = [&c](InstrumentCommand& x, double v) { (x.*c.set)(static_cast<std::int64_t>(v)); };
        CheckBounds(*cmd, set, c.index, c.field, 0, c.hi, -1, c.hi + 1, 8);
        // The declared range is the setter's, for the offline answers.
        EXPECT_EQ(cmd->ParamAt(c.index).Range().min, 0);
        // Compares the range published by the field with the limit the setter enforces, so the two
        // cannot drift apart unnoticed.
        EXPECT_EQ(cmd->ParamAt(c.index).Range().max, c.hi);
    }
}

TEST(LodrixSetters, FluorescenceArraysCopyNothingOnARefusal) {
    using Setter = void (InstrumentCommand::*)(std::vector<double>);
    // Row order matters here: the loop derives the parameter index from the row number instead of
    // storing it.
    struct Case {
        const char* field;
        Setter set;
    } const cases[] = {
        {"FluCoef", &InstrumentCommand::SetParamArray2_M200To200},
        {"FluRefCorrVal", &InstrumentCommand::SetParamArray3_M200To200},
    };
    // Row i belongs to parameter 2 + i, so FluCoef is looked up at 2 and FluRefCorrVal at 3. A new
    // row needs both this bound and that mapping to still hold.
    for (std::size_t i = 0; i < 2; ++i) {
        const Case& k = cases[i];
        SCOPED_TRACE(k.field);
        Lodrix_2_FLOS_1 c;
        // The cast to a reference throws std::bad_cast if the parameter is not an array of
        // doubles, so a changed element type fails the test instead of being misread.
        auto& field = dynamic_cast<ParamArray_t<double>&>(c.ParamAt(2 + i));
        // Checked before any value is stored: ASSERT leaves the test at once, so a shifted index
        // is reported by name and not as a puzzling value mismatch.
        ASSERT_STREQ(field.Name(), k.field);
        // 39 elements is the accepted length. The inner ones are 1.5 and the two ends sit exactly
        // on -200 and 200, so one call covers both inclusive edges.
        std::vector<double> good(39, 1.5);
        good.front() = -200;
        good.back() = 200;
        (c.*k.set)(good);
        EXPECT_EQ(field.values, good);
        // Only the last element is out of range. A setter that copied while checking would already
        // have written 38 sevens over the stored values before refusing, and the comparison below
        // would show it.
        std::vector<double> lastTooHigh(39, 7.0);
        lastTooHigh.back() = 200.0001;
        std::vector<double> firstTooLow(39, 7.0);
        firstTooLow.front() = -200.0001;
        // The 38 and 40 element lists hold only in-range values, so nothing but the count can
        // cause their refusal. The other two have the right count and fail on a single element,
        // one at each end.
        for (const auto& bad : {std::vector<double>(38, 7.0), std::vector<double>(40, 7.0), lastTooHigh, firstTooLow}) {
            ExpectRefused([&] { (c.*k.set)(bad); }, std::to_string(bad.size()) + " values");
            EXPECT_EQ(field.values, good) << "not even the valid elements are copied";
        }
    }
    // The receiving class declares the same element range for the offline answers.
    EXPECT_EQ(Lodrix_2_FLOG_1().FluRefCorrVal->Range().min, -200);
    // Each field has one of its bounds read here, the minimum for one and the maximum for the
    // other. The temporary command lives until the end of the full expression, long enough for the
    // range to be read through it.
    EXPECT_EQ(Lodrix_2_FLOG_1().FluCoef->Range().max, 200);
}

TEST(LodrixSetters, SpectraFactorsAndColourValuesThroughTheNamedListSetters) {
    using FloatSetter = void (InstrumentCommand::*)(std::vector<float>);
    // Shared by the Ref1 and Ref2 rows: 39 values with both inclusive edges, 0 and 300, at the
    // ends. The refused variants are copied from it, so each differs from an accepted list in one
    // element only.
    std::vector<float> spectrum(39, 50.0f);
    spectrum.front() = 0.0f;
    spectrum.back() = 300.0f;
    std::vector<float> high = spectrum;
    // The bad value sits in the middle, so checking just the first and last elements would not be
    // enough to refuse this list.
    high[20] = 300.01f;
    std::vector<float> low = spectrum;
    low[0] = -0.01f;
    // Unlike the fluorescence table, the index is stored per row, since these setters reach
    // different parameters of several commands. The required count also varies: 39 for the
    // spectra, two for ParametricCMC, three for the other lists.
    struct Case {
        const char* label;
        Maker make;
        FloatSetter set;
        std::size_t index;
        const char* field;
        // Must be stored unchanged, edges included. Note that 0.01f is about 0.0099999998,
        // slightly below the double 0.01, so a plain double comparison against 0.01 would refuse a
        // lower edge that has to be accepted.
        std::vector<float> accepted;
        // Each list breaks one rule, either the count or the range of a single element. For
        // ParametricCMC, {0, 1} is too low, {1, 10} too high and {1, 1, 1} one element too long.
        std::vector<std::vector<float>> refused;
    } const cases[] = {
        {"1 STVS_100", Make<Lodrix_1_STVS_100>(), &InstrumentCommand::SetParamArray1_0To300, 1, "Ref1", spectrum,
         {std::vector<float>(38, 1.0f), std::vector<float>(40, 1.0f), high, low}},
        {"1 STVS_100", Make<Lodrix_1_STVS_100>(), &InstrumentCommand::SetParamArray2_0To300, 2, "Ref2", spectrum, {high, low}},
        {"1 VALS_100", Make<Lodrix_1_VALS_100>(), &InstrumentCommand::SetParamArray1_0To300, 1, "Ref1", spectrum,
         {std::vector<float>(38, 1.0f), high, low}},
        {"2 VALS_100", Make<Lodrix_2_VALS_100>(), &InstrumentCommand::SetParamArray2_0To300, 2, "Ref2", spectrum, {high, low}},
        {"1 STVS_101", Make<Lodrix_1_STVS_101>(), &InstrumentCommand::SetParamArray2_0p01To9p99, 2, "ParametricCMC",
         {0.01f, 9.99f}, {{0, 1}, {1, 10}, {1, 1, 1}}},
        {"1 STVS_101", Make<Lodrix_1_STVS_101>(), &InstrumentCommand::SetParamArray3_0p01To9p99, 3, "ParametricDE94",
         {0.01f, 1, 9.99f}, {{1, 1}, {1, 1, 10}, {0, 1, 1}}},
        {"1 STVS_101", Make<Lodrix_1_STVS_101>(), &InstrumentCommand::SetParamArray4_0p01To9p99, 4, "ParametricDE00",
         {9.99f, 1, 0.01f}, {{1, 1, 1, 1}, {1, 1, 0}}},
        {"1 LMTS_101", Make<Lodrix_1_LMTS_101>(), &InstrumentCommand::SetParamArray1_0p01To9p99, 1, "ParametricCMC",
         {0.01f, 9.99f}, {{0, 1}, {1, 10}, {1, 1, 1}}},
        {"1 LMTS_101", Make<Lodrix_1_LMTS_101>(), &InstrumentCommand::SetParamArray3_0p01To9p99, 3, "ParametricDE00",
         {0.01f, 1, 9.99f}, {{1, 1}, {10, 1, 1}}},
        {"1 STVS_4", Make<Lodrix_1_STVS_4>(), &InstrumentCommand::SetParamArray6_M300To300, 6, "InputData1",
         {-300, 0.5f, 300}, {{1, 1}, {1, 300.01f, 1}}},
        {"1 STVS_4", Make<Lodrix_1_STVS_4>(), &InstrumentCommand::SetParamArray7_M300To300, 7, "InputData2",
         {1, 2, 3}, {{-300.01f, 1, 1}, {1, 1, 1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.field);
        const auto cmd = c.make();
        auto& field = dynamic_cast<ParamArray_t<float>&>(cmd->ParamAt(c.index));
        ASSERT_STREQ(field.Name(), c.field);
        ((*cmd).*c.set)(c.accepted);
        EXPECT_EQ(field.values, c.accepted);
        // The accepted list is stored once, before this loop, and is compared again after every
        // refusal. A bad list that leaked into the field is therefore reported at the attempt that
        // caused it.
        for (const auto& bad : c.refused) {
            ExpectRefused([&] { ((*cmd).*c.set)(bad); }, std::to_string(bad.size()) + " values");
            EXPECT_EQ(field.values, c.accepted);
        }
    }
}

TEST(LodrixSetters, GroupsAndIdentifiersNeedTheirExactLength) {
    // Group numbers: exactly five, each 0..50.
    Lodrix_1_STVS_2 header;
    // The bounds come from the field's own declaration, so the calls below test that range and not
    // a copy of it. With 0..50 declared, 50 passes and 51 is refused.
    const SimRange& r = header.GroupNo->Range();
    header.SetCheckedArray(8, {0, 1, 2, 3, 50}, r.min, r.max);
    const std::vector<std::uint8_t> groups{0, 1, 2, 3, 50};
    EXPECT_EQ(header.GroupNo->values, groups);
    ExpectRefused([&] { header.SetCheckedArray(8, {0, 1, 2, 3, 51}, r.min, r.max); }, "group 51");
    // All four values are in range, so the refusal can only come from the count; a short list is
    // not filled up with zeros.
    ExpectRefused([&] { header.SetCheckedArray(8, {0, 1, 2, 3}, r.min, r.max); }, "four groups");
    EXPECT_EQ(header.GroupNo->values, groups);

    // Identifiers: exactly 16 bytes, any value.
    using IdSetter = std::function<void(InstrumentCommand&, const std::vector<std::uint8_t>&)>;
    // The setter is a std::function because the rows reach their fields in two ways: the Uuid rows
    // call a named exact-size setter, while JobID goes through SetCheckedArray with bytes widened
    // to double and limits 0..255.
    struct Case {
        const char* label;
        Maker make;
        IdSetter set;
        std::size_t index;
        const char* field;
    } const cases[] = {
        {"1 STVS_2", Make<Lodrix_1_STVS_2>(), [](InstrumentCommand& c, const auto& v) { c.SetParamArray14_ExactSize(v); }, 14, "Uuid"},
        {"2 STVS_2", Make<Lodrix_2_STVS_2>(), [](InstrumentCommand& c, const auto& v) { c.SetParamArray14_ExactSize(v); }, 14, "Uuid"},
        {"1 VALS_10", Make<Lodrix_1_VALS_10>(), [](InstrumentCommand& c, const auto& v) { c.SetParamArray13_ExactSize(v); }, 13, "Uuid"},
        {"2 VALS_10", Make<Lodrix_2_VALS_10>(), [](InstrumentCommand& c, const auto& v) { c.SetParamArray13_ExactSize(v); }, 13, "Uuid"},
        {"1 VALS_12", Make<Lodrix_1_VALS_12>(),
         [](InstrumentCommand& c, const auto& v) { c.SetCheckedArray(3, std::vector<double>(v.begin(), v.end()), 0, 255); }, 3, "JobID"},
    };
    // Four letters, eleven spaces and 0xFF make the 16 bytes. The last byte shows that the top
    // value is kept: read as a signed char it would be -1 and fall outside 0..255.
    const std::vector<std::uint8_t> id{'u', 'u', 'i', 'd', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0xFF};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.field);
        const auto cmd = c.make();
        auto& field = dynamic_cast<ParamArray_t<std::uint8_t>&>(cmd->ParamAt(c.index));
        ASSERT_STREQ(field.Name(), c.field);
        c.set(*cmd, id);
        EXPECT_EQ(field.values, id);
        // One byte either side of 16, so an identifier is neither padded nor cut to fit, unlike
        // the texts in the next test.
        ExpectRefused([&] { c.set(*cmd, std::vector<std::uint8_t>(15, 1)); }, "15 bytes");
        ExpectRefused([&] { c.set(*cmd, std::vector<std::uint8_t>(17, 1)); }, "17 bytes");
        EXPECT_EQ(field.values, id);
    }
}

// A byte string takes at most its length: a shorter text is followed by
// zero bytes (also over a longer earlier one), a text of the full length has
// no terminator, a longer one is refused and the field kept.
TEST(LodrixSetters, ByteStringsRefuseLongerTextsAndZeroPadShorterOnes) {
    // The length is the field's full size in bytes, with no extra place for a terminator.
    struct Case {
        const char* label;
        Maker make;
        std::size_t index;
        const char* field;
        std::size_t length;
    } const cases[] = {
        {"1 JOBS_2", Make<Lodrix_1_JOBS_2>(), 2, "Comment", 100},
        {"2 JOBS_2", Make<Lodrix_2_JOBS_2>(), 2, "Comment", 100},
        {"1 JOBS_2", Make<Lodrix_1_JOBS_2>(), 9, "DataName", 30},
        {"1 STVS_2", Make<Lodrix_1_STVS_2>(), 7, "DataName", 30},
        {"1 VALS_10", Make<Lodrix_1_VALS_10>(), 7, "DataName", 30},
        {"1 VALS_12", Make<Lodrix_1_VALS_12>(), 1, "JobName", 20},
        {"2 OCNS_13", Make<Lodrix_2_OCNS_13>(), 0, "Name", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.field);
        const auto cmd = c.make();
        auto& field = dynamic_cast<Param_ucharstr&>(cmd->ParamAt(c.index));
        ASSERT_STREQ(field.Name(), c.field);
        // The texts below are built from the table's length, so it has to match the field first;
        // otherwise the full and the too-long text would not sit on the real edge.
        ASSERT_EQ(field.GetSize(), c.length);
        const std::string full(c.length, 'x');
        field.SetText(full);
        EXPECT_EQ(field.bytes, Bytes(c.length, 'x')) << "no terminator";
        // Written over the full-length text on purpose. For the 10-byte Name the result must be
        // 0x61 0x62 0x63 and seven zeros; any x left behind would mean the tail was not cleared.
        field.SetText("abc");
        Bytes abc(c.length, 0);
        abc[0] = 0x61;
        abc[1] = 0x62;
        abc[2] = 0x63;
        EXPECT_EQ(field.bytes, abc);
        // The text is made of y, which does not occur in the stored abc, so even a partly copied
        // or truncated text would show in the comparison that follows.
        ExpectRefused([&] { field.SetText(std::string(c.length + 1, 'y')); }, "one byte too long");
        EXPECT_EQ(field.bytes, abc);
    }
}

}  // namespace
