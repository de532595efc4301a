// Range-checked stores of the Nerro protocol-1 request fields: the named
// factor-list setters and SetCheckedScalar / SetCheckedArray with each
// field's declared range; edges accepted, values just outside refused, the
// field unchanged after a refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Sensor/Nerro/Nerro1Commands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"

namespace nerro1_setters {

using namespace CommandCatalogue;

// Takes the bounds from the field's own Range(), so the array tests exercise the declared limits
// and not numbers copied into the test. The index picks both the range and the field to store
// into, so the two cannot drift apart.
void SetDeclaredArray(InstrumentCommand& c, std::size_t index, const std::vector<double>& v) {
    const SimRange& r = c.ParamAt(index).Range();
    c.SetCheckedArray(index, v, r.min, r.max);
}

TEST(Nerro1Setters, ScalarsKeepTheirDeclaredRange) {
    // Each row gives a label, a factory, the field's position and name, the values to accept and
    // the values to refuse. Some refused values would pass if narrowed to 16 bits before the
    // check: 65537 wraps to 1 and 66536 wraps to 1000, both inside 1 to 1000. Likewise 9.995 cut
    // to two decimals would become the permitted 9.99. 2147483648.0 is one above the largest
    // signed 32-bit integer, so it is written as a double.
    CheckDeclaredCases({
        {"OCNS_1", Make<Nerro_1_OCNS_1>(), 0, "DispCondTargetNo", {1, 1000}, {0, 1001, 65537}},
        {"CDTS_0", Make<Nerro_1_CDTS_0>(), 0, "WhiteCalId", {0, 99999999}, {100000000, -1}},
        {"CDTS_2", Make<Nerro_1_CDTS_2>(), 0, "GlossCalId", {0, 99999999}, {100000000}},
        {"CDTS_3", Make<Nerro_1_CDTS_3>(), 1, "GlossCalData", {0, 200}, {-0.1, 200.001}},
        {"CDPS_0", Make<Nerro_1_CDPS_0>(), 13, "Custom14", {-32, 29}, {-33, 30}},
        {"JOBS_3", Make<Nerro_1_JOBS_3>(), 7, "Custom1", {-32, 29}, {-33, 30}},
        {"MCNS_3", Make<Nerro_1_MCNS_3>(), 0, "MeasCondGeometry", {0, 2}, {3}},
        {"MCNS_4", Make<Nerro_1_MCNS_4>(), 0, "MeasCondMode", {0, 3}, {4}},
        {"MCNS_21", Make<Nerro_1_MCNS_21>(), 0, "SMCThreshold", {0.01, 9.99}, {0.009, 9.995, 10}},
        {"MCNS_22", Make<Nerro_1_MCNS_22>(), 0, "MeasCondSMCAve", {3, 10}, {2, 11}},
        {"STVG_2", Make<Nerro_1_STVG_2>(), 0, "TargetNo", {1, 1000}, {0, 1001}},
        {"D1DE_0", Make<Nerro_1_D1DE_0>(), 0, "SampleNo", {1, 5100}, {0, 5101}},
        {"D1DE_2", Make<Nerro_1_D1DE_2>(), 0, "TargetNo", {1, 1000}, {0, 1001, 66536}},
        {"DEVS_13", Make<Nerro_1_DEVS_13>(), 0, "FuncID", {0, 32767}, {-1, 32768, 40000}},
        {"DEVS_19", Make<Nerro_1_DEVS_19>(), 0, "InstrumentMode", {0, 1}, {2}},
        {"MTRS_3", Make<Nerro_1_MTRS_3>(), 0, "PowerOnTimes", {0, 2147483647}, {-1, 2147483648.0}},
        {"MTRS_4", Make<Nerro_1_MTRS_4>(), 6, "MeasTimesForGloss", {0, 2147483647}, {-1, 2147483648.0}},
        {"MTRS_7", Make<Nerro_1_MTRS_7>(), 0, "FuncNum", {0, 32767}, {32768, -1}},
        {"JOBS_0", Make<Nerro_1_JOBS_0>(), 2, "StepEntryNum", {1, 20}, {0, 21}},
        {"JOBS_2", Make<Nerro_1_JOBS_2>(), 3, "ImageNum", {0, 10}, {11}},
        {"JOBS_2", Make<Nerro_1_JOBS_2>(), 9, "MeasCondManuAve", {1, 30}, {0, 31}},
        {"JOBS_4", Make<Nerro_1_JOBS_4>(), 1, "ImageNum", {0, 9}, {10}},
        {"JOBS_4", Make<Nerro_1_JOBS_4>(), 2, "row", {0, 127}, {128}},
        {"JOBS_6", Make<Nerro_1_JOBS_6>(), 0, "JobNum", {0, 4}, {5}},
        {"LMTS_102", Make<Nerro_1_LMTS_102>(), 2, "UpperValueL", {-2000, 2000}, {-2001, 2001}},
        {"LMTS_102", Make<Nerro_1_LMTS_102>(), 54, "UpperValueE", {0, 2000}, {-1, 2001}},
        {"LMTS_102", Make<Nerro_1_LMTS_102>(), 53, "UpperEnableE", {0, 1}, {-1, 2}},
        {"LMTS_102", Make<Nerro_1_LMTS_102>(), 256, "LowerValueGreyScale_2", {-2000, 2000}, {-2001, 2001}},
    }, false);
}

TEST(Nerro1Setters, ArraysNeedTheirCountAndEveryElementInRange) {
    Nerro_1_CDTS_1 white;
    // The setter addresses the field by position while the checks below read it by name, so this
    // ties position 2 to WhiteCalData before anything is stored.
    ASSERT_STREQ(white.ParamAt(2).Name(), "WhiteCalData");
    // Both limits, 50 and 150, sit at the ends of an otherwise uniform list of 39. The list is
    // therefore accepted only if the bounds are inclusive, and it differs from the all-100 lists
    // tried later.
    std::vector<double> edge(39, 100.0);
    edge.front() = 50;
    edge.back() = 150;
    SetDeclaredArray(white, 2, edge);
    EXPECT_EQ(white.WhiteCalData->values, edge);
    // The bad value stands at element 20, between valid neighbours, so checking just the ends
    // would miss it. A setter that stored while it checked would already have changed element 0
    // from 50 to 100, which the comparison with edge would show.
    for (const double bad : {49.999, 150.001}) {
        std::vector<double> v(39, 100.0);
        v[20] = bad;
        ExpectRefused([&] { SetDeclaredArray(white, 2, v); }, std::to_string(bad));
        EXPECT_EQ(white.WhiteCalData->values, edge);
    }
    // All values here are in range, so the count alone, one below or one above 39, has to cause
    // the refusal.
    ExpectRefused([&] { SetDeclaredArray(white, 2, std::vector<double>(38, 100.0)); }, "38 values");
    ExpectRefused([&] { SetDeclaredArray(white, 2, std::vector<double>(40, 100.0)); }, "40 values");
    EXPECT_EQ(white.WhiteCalData->values, edge);

    Nerro_1_DEVS_18 pin;
    // The digits go in as doubles and are compared as 8-bit integers. The limit 9 is at both ends
    // and the limit 0 is second.
    SetDeclaredArray(pin, 0, {9, 0, 1, 2, 3, 4, 5, 9});
    EXPECT_EQ(pin.password->values, (std::vector<std::uint8_t>{9, 0, 1, 2, 3, 4, 5, 9}));
    // Seven valid digits come before the 10, so the refusal has to depend on the last element too.
    ExpectRefused([&] { SetDeclaredArray(pin, 0, {1, 2, 3, 4, 5, 6, 7, 10}); }, "digit 10");
    ExpectRefused([&] { SetDeclaredArray(pin, 0, {1, 2, 3, 4, 5, 6, 7}); }, "seven digits");
    EXPECT_EQ(pin.password->values, (std::vector<std::uint8_t>{9, 0, 1, 2, 3, 4, 5, 9}));
}

TEST(Nerro1Setters, FactorListsThroughTheNamedSetters) {
    using Setter = void (InstrumentCommand::*)(std::vector<float>);
    // Holding the setter as a member pointer lets one loop drive three differently named setters.
    // The refused lists mix wrong counts with right counts that contain one value outside 0.01 to
    // 9.99.
    struct Case {
        const char* field;
        Setter set;
        std::vector<float> accepted;
        std::vector<std::vector<float>> refused;
    } const cases[] = {
        {"ParametricCMC", &InstrumentCommand::SetParamArray1_0p01To9p99, {0.01f, 9.99f},
         {{0.009f, 1}, {1, 10}, {1, 1, 1}, {1}}},
        {"ParametricDE94", &InstrumentCommand::SetParamArray2_0p01To9p99, {0.01f, 1, 9.99f},
         {{1, 1}, {1, 1, 10}, {1, 1, 1, 1}}},
        {"ParametricDE00", &InstrumentCommand::SetParamArray3_0p01To9p99, {2, 0.5f, 9.99f},
         {{1, 1}, {0, 1, 1}, {9.995f, 1, 1}}},
    };
    // One command serves all three rows, so a setter that wrote into another row's list could be
    // noticed by the check after the loop.
    Nerro_1_LMTS_101 c;
    for (std::size_t i = 0; i < 3; ++i) {
        const Case& k = cases[i];
        SCOPED_TRACE(k.field);
        // Row i belongs to position i + 1, so the order of the rows matters. The cast to a
        // reference throws std::bad_cast if the field does not hold floats.
        auto& field = dynamic_cast<ParamArray_t<float>&>(c.ParamAt(i + 1));
        ASSERT_STREQ(field.Name(), k.field);
        (c.*k.set)(k.accepted);
        EXPECT_EQ(field.values, k.accepted);
        for (const auto& bad : k.refused) {
            ExpectRefused([&] { (c.*k.set)(bad); }, std::to_string(bad.size()) + " elements");
            EXPECT_EQ(field.values, k.accepted);
        }
    }
    // Reads the first list again after the other two setters have run, to show that they left it
    // alone.
    EXPECT_EQ(c.ParametricCMC->values, (std::vector<float>{0.01f, 9.99f}));
}

}  // namespace nerro1_setters
