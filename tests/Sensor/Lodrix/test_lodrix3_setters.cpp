// Range-checked stores of the Lodrix protocol-3 and protocol-5 request
// fields: SetCheckedScalar / SetCheckedArray with each field's declared
// range, the named protocol-5 setters and the byte strings; edges accepted,
// values just outside refused (full values before narrowing), the field
// unchanged after a refusal.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Sensor/Lodrix/Lodrix3Commands.h"
#include "Sensor/Lodrix/Lodrix5Commands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"

namespace {

using namespace CommandCatalogue;

// Fields of the 122 tables: DataType (and TargetNo) in front, four fields
// per item; set 1 begins at item 40.
constexpr std::size_t Item122(std::size_t leading, std::size_t item, std::size_t field) {
    // Items are counted across both sets, so item 16 of set 1 is passed as 40 + 16: 1 + 4 * 56 + 3
    // = 228 for LowerValueE00_2. The field is 0 to 3 in the order upper enable, upper value, lower
    // enable, lower value. The last field of STVS_122 is 2 + 4 * 78 + 3 = 317.
    return leading + 4 * item + field;
}

TEST(Lodrix3Setters, ScalarsKeepTheirDeclaredRange) {
    // Each row gives the label, a command, the field's position and name, then the values to
    // accept and to refuse. Some refused values are chosen because they would be legal after
    // narrowing: 256 becomes 0 in a byte, 65537 becomes 1 in 16 bits, and 255 becomes -1 in a
    // signed byte, the one value the Gcal table accepts. 2147483648.0 is one above the largest
    // 32-bit signed value, so the lists have to hold doubles.
    CheckDeclaredCases({
        // 122, 112 tolerances
        {"LMTS_122", Make<Lodrix_3_LMTS_122>(), Item122(1, 0, 1), "UpperValueL", {-2000, 2000}, {-2001, 2001}},
        {"LMTS_122", Make<Lodrix_3_LMTS_122>(), Item122(1, 0, 0), "UpperEnableL", {0, 1}, {2, -1}},
        {"LMTS_122", Make<Lodrix_3_LMTS_122>(), Item122(1, 18, 0), "UpperEnableMI", {0, 1}, {2, -1}},
        {"LMTS_122", Make<Lodrix_3_LMTS_122>(), Item122(1, 40 + 16, 3), "LowerValueE00_2", {0, 2000}, {-1, 2001}},
        {"LMTS_122", Make<Lodrix_3_LMTS_122>(), Item122(1, 36, 3), "LowerValueFMC2", {0, 2000}, {-1, 2001}},
        {"STVS_122", Make<Lodrix_3_STVS_122>(), Item122(2, 79 - 1, 3), "LowerValueDCybFMC2_2", {-2000, 2000}, {-2001, 2001}},
        {"STVS_112", Make<Lodrix_3_STVS_112>(), 17, "LowerValueTintG_2", {-2000, 2000}, {-2001, 2001}},
        {"LMTS_112", Make<Lodrix_3_LMTS_112>(), 1, "UpperEnableWIG", {0, 1}, {2, -1}},
        // custom index: 5, then 40, leaves 5
        {"CDPS_0", Make<Lodrix_3_CDPS_0>(), 0, "Custom1", {-41, 31, 5}, {-42, 32, 40}},
        {"CDPS_0", Make<Lodrix_3_CDPS_0>(), 13, "Custom14", {-41, 31}, {-42, 32}},
        // traceability
        {"CDTS_10", Make<Lodrix_3_CDTS_10>(), 0, "WhiteCalTable", {0, 1}, {2, 256}},
        {"CDTS_13", Make<Lodrix_3_CDTS_13>(), 1, "Year", {0, 255}, {256}},
        {"CDTS_13", Make<Lodrix_3_CDTS_13>(), 2, "Montth", {1, 12}, {0, 13}},
        {"CDTS_13", Make<Lodrix_3_CDTS_13>(), 3, "Date", {1, 31}, {0, 32}},
        {"CDTS_13", Make<Lodrix_3_CDTS_13>(), 4, "Hour", {0, 23}, {24}},
        {"CDTS_13", Make<Lodrix_3_CDTS_13>(), 6, "Second", {0, 59}, {60}},
        {"UDTS_10", Make<Lodrix_3_UDTS_10>(), 0, "UserCalTable", {0, 1}, {2, 256}},
        {"UDTS_15", Make<Lodrix_3_UDTS_15>(), 0, "UserCalTable", {0, 1}, {2, 256}},
        {"UDTS_13", Make<Lodrix_3_UDTS_13>(), 5, "Minute", {0, 59}, {60}},
        {"FLOS_10", Make<Lodrix_3_FLOS_10>(), 0, "UvCalTable", {0, 15}, {16}},
        {"FLOS_16", Make<Lodrix_3_FLOS_16>(), 0, "UvCalTable", {0, 15}, {16}},
        {"FLOS_13", Make<Lodrix_3_FLOS_13>(), 1, "MeasCondArea", {0, 1}, {2}},
        {"FLOS_13", Make<Lodrix_3_FLOS_13>(), 2, "FluCoefMode", {0, 5}, {6}},
        {"FLOS_14", Make<Lodrix_3_FLOS_14>(), 2, "D", {99999999.9, -99999999.9}, {100000000.0, -100000000.0}},
        {"FLOS_14", Make<Lodrix_3_FLOS_14>(), 9, "DWS", {99999999.9, -99999999.9}, {100000000.0}},
        {"D1DE_2", Make<Lodrix_3_D1DE_2>(), 0, "TargetNo", {1, 1100}, {0, 1101, 65537}},
        {"MSCG_15", Make<Lodrix_3_MSCG_15>(), 1, "TraceabilityCalTable", {0, 1}, {-1, 2}},
        {"MSCG_15", Make<Lodrix_3_MSCG_15>(), 2, "TraceabilityGcalTable", {-1}, {0, 1, 255}},
        {"MSCG_15", Make<Lodrix_3_MSCG_15>(), 3, "TraceabilityUvcalTable", {0, 15}, {-1, 16}},
        {"MSCG_15", Make<Lodrix_3_MSCG_15>(), 4, "TraceabilityDiagTable", {0}, {1, -1}},
        // conditions, display, counters, user equations
        {"MCNS_19", Make<Lodrix_3_MCNS_19>(), 0, "MeasCondUV", {0, 3}, {4}},
        {"MSCG_100", Make<Lodrix_3_MSCG_100>(), 0, "MeasCondUV", {0, 3}, {4}},
        {"MSCG_100", Make<Lodrix_3_MSCG_100>(), 1, "IsTrigger", {0, 1}, {2}},
        {"OCNS_6", Make<Lodrix_3_OCNS_6>(), 0, "DispCondEquation", {0, 6}, {7}},
        {"OCNS_14", Make<Lodrix_3_OCNS_14>(), 0, "AutoTarget", {0, 1}, {2}},
        {"MTRS_7", Make<Lodrix_3_MTRS_7>(), 0, "FuncNum", {0, 32767}, {32768, -1}},
        {"MTRS_7", Make<Lodrix_3_MTRS_7>(), 1, "FuncTimes", {0, 2147483647}, {-1, 2147483648.0}},
        {"UIXS_1", Make<Lodrix_3_UIXS_1>(), 0, "UserIndexNo", {0, 2}, {3}},
        // jobs
        {"JOBS_2", Make<Lodrix_3_JOBS_2>(), 0, "JobNum", {0, 4}, {5}},
        {"JOBS_2", Make<Lodrix_3_JOBS_2>(), 1, "StepNum", {0, 19}, {20}},
        {"JOBS_2", Make<Lodrix_3_JOBS_2>(), 5, "MeasCondUV", {0, 3}, {4}},
        {"JOBS_2", Make<Lodrix_3_JOBS_2>(), 10, "DispCondTargetNo", {0, 1100}, {1101, 65536}},
        {"JOBS_3", Make<Lodrix_3_JOBS_3>(), 5, "DispCondIll1", {0, 13}, {14}},
        {"JOBS_3", Make<Lodrix_3_JOBS_3>(), 7, "Custom1", {-41, 31}, {-42, 32}},
        {"5 JOBS_3", Make<Lodrix_5_JOBS_3>(), 5, "DispCondIll1", {0, 22}, {23}},
        {"5 JOBS_3", Make<Lodrix_5_JOBS_3>(), 6, "DispCondIll2", {0, 23}, {24}},
        {"5 JOBS_3", Make<Lodrix_5_JOBS_3>(), 13, "Custom7", {-41, 31}, {-42, 32}},
        {"5 JOBS_5", Make<Lodrix_5_JOBS_5>(), 5, "enable_end", {0, 1}, {2}},
        // samples
        {"VALS_15", Make<Lodrix_3_VALS_15>(), 0, "SampleNo", {1, 5100}, {0, 5101}},
        {"VALS_15", Make<Lodrix_3_VALS_15>(), 2, "Month", {1, 12}, {0, 13}},
        {"VALS_15", Make<Lodrix_3_VALS_15>(), 8, "MeasCondType", {0}, {1}},
        {"VALS_15", Make<Lodrix_3_VALS_15>(), 9, "MeasCondMode", {0, 1}, {2}},
        {"VALS_15", Make<Lodrix_3_VALS_15>(), 12, "MeasCondUV", {0, 3}, {4}},
        {"VALS_15", Make<Lodrix_3_VALS_15>(), 15, "DiagnosisInfo", {0, 63}, {64}},
        {"VALS_15", Make<Lodrix_3_VALS_15>(), 16, "LinkTargetNo", {0, 1100}, {1101}},
        {"VALS_15", Make<Lodrix_3_VALS_15>(), 18, "StepNum", {0, 19}, {20}},
        {"VALS_15", Make<Lodrix_3_VALS_15>(), 20, "TraceabilityAttr", {0, 1}, {-1, 2}},
        {"VALS_15", Make<Lodrix_3_VALS_15>(), 23, "TraceabilityGcalTable", {-1}, {0}},
        {"VALS_15", Make<Lodrix_3_VALS_15>(), 24, "TraceabilityUvcalTable", {0, 15}, {16}},
        {"VALS_15", Make<Lodrix_3_VALS_15>(), 25, "TraceabilityDiagTable", {0}, {1}},
        {"VALS_10", Make<Lodrix_3_VALS_10>(), 16, "LinkTargetNo", {0, 1100}, {1101}},
        {"VALS_12", Make<Lodrix_3_VALS_12>(), 2, "StepNum", {0, 19}, {20}},
        {"VALS_11", Make<Lodrix_3_VALS_11>(), 0, "SampleNo", {1, 5100}, {0, 5101}},
        // targets
        {"STVS_80", Make<Lodrix_3_STVS_80>(), 0, "TargetNo", {1, 1100}, {0, 1101, 65537}},
        {"STVS_80", Make<Lodrix_3_STVS_80>(), 1, "Year", {0, 255}, {256}},
        {"STVS_80", Make<Lodrix_3_STVS_80>(), 10, "MeasCondMode", {0, 1}, {2}},
        {"STVS_80", Make<Lodrix_3_STVS_80>(), 13, "MeasCondUV", {0, 3}, {4}},
        {"STVS_80", Make<Lodrix_3_STVS_80>(), 16, "DiagnosisInfo", {0, 63}, {64}},
        {"STVS_80", Make<Lodrix_3_STVS_80>(), 17, "InputAttr", {0, 3}, {4}},
        {"STVS_80", Make<Lodrix_3_STVS_80>(), 19, "TraceabilityCal", {0, 1}, {2}},
        {"STVS_80", Make<Lodrix_3_STVS_80>(), 22, "TraceabilityUvcalTable", {0, 15}, {16}},
        {"STVS_2", Make<Lodrix_3_STVS_2>(), 4, "Hour", {0, 23}, {24}},
        {"STVS_8", Make<Lodrix_3_STVS_8>(), 1, "WarningLevel", {0, 100}, {101}},
        {"STVS_4", Make<Lodrix_3_STVS_4>(), 3, "DispCondIll1", {0, 13}, {14}},
        {"STVS_4", Make<Lodrix_3_STVS_4>(), 5, "DispCondIll2", {0, 14}, {15}},
        {"STVS_100", Make<Lodrix_3_STVS_100>(), 0, "TargetNo", {1, 1100}, {0, 1101}},
    }, false);
}

// The threshold of the automatic target selection and the parametric
// factors compare in single precision.
TEST(Lodrix3Setters, ThresholdsAndFactorsCompareInSinglePrecision) {
    Lodrix_3_OCNS_15 threshold;
    // 0.01f is slightly below the double 0.01. A bound compared in double precision would refuse
    // this lower edge although the caller passed exactly the documented limit.
    threshold.SetParam0_0p01To9p99(0.01f);
    threshold.SetParam0_0p01To9p99(9.99f);
    EXPECT_FLOAT_EQ(threshold.AutoTargetThreshold->value, 9.99f);
    ExpectRefused([&] { threshold.SetParam0_0p01To9p99(0.0099f); }, "0.0099");
    // Just above 9.99 and still below 10. It must be refused, not rounded or clamped to the edge.
    ExpectRefused([&] { threshold.SetParam0_0p01To9p99(9.995f); }, "9.995");
    // The edge stored before the two refusals is still there.
    EXPECT_FLOAT_EQ(threshold.AutoTargetThreshold->value, 9.99f);

    Lodrix_3_STVS_101 factors;
    // The number in each setter's name is the field position, after TargetNo at 0 and DataType at
    // 1. CMC takes two factors, DE94 and DE00 take three each.
    factors.SetParamArray2_0p01To9p99({0.01f, 9.99f});
    factors.SetParamArray3_0p01To9p99({1.0f, 2.0f, 3.0f});
    factors.SetParamArray4_0p01To9p99({9.99f, 9.99f, 0.01f});
    EXPECT_FLOAT_EQ(factors.ParametricCMC->values[1], 9.99f);
    // The first factor is too small and the second is legal, so storing element by element as they
    // are checked would leave 1.0 in the second place.
    ExpectRefused([&] { factors.SetParamArray2_0p01To9p99({0.0099f, 1.0f}); }, "CMC below");
    ExpectRefused([&] { factors.SetParamArray3_0p01To9p99({1.0f, 9.995f, 1.0f}); }, "DE94 above");
    // Both values are in range; the refusal comes from the count alone, two where three are
    // needed.
    ExpectRefused([&] { factors.SetParamArray4_0p01To9p99({1.0f, 1.0f}); }, "DE00 two values");
    // Each array is read at a place where its refused call had another value or would have written
    // one: 0.0099 at CMC 0, 9.995 at DE94 1, and the absent third value of DE00.
    EXPECT_FLOAT_EQ(factors.ParametricCMC->values[0], 0.01f);
    EXPECT_FLOAT_EQ(factors.ParametricDE94->values[1], 2.0f);
    EXPECT_FLOAT_EQ(factors.ParametricDE00->values[2], 0.01f);
}

// Whole arrays: exactly the field's count, every element in range, nothing
// copied on a refusal.
TEST(Lodrix3Setters, ArraysTakeTheirExactCountAndRange) {
    struct ArrayCase {
        const char* label;
        // Builds a new command for the row, so no stored value carries over from one row to the
        // next.
        Maker make;
        std::size_t index;
        const char* field;
        std::vector<double> accepted;
        // Several lists per row: one element short, one too many, or the right count with a single
        // element out of range.
        std::vector<std::vector<double>> refused;
    };
    // 100 is the upper edge for IndexNo, so a single changed element is enough to make a list
    // illegal: 101 above, or -2 below the lower edge of -1.
    const std::vector<double> fourteen(14, 100);
    // Takes the list by value and returns the changed copy, leaving the original for the next row.
    // The position must lie inside the list, since operator[] does not check it.
    auto with = [](std::vector<double> v, std::size_t at, double x) { v[at] = x; return v; };
    // The illegal element is put at the start, in the middle and at the very end, as in
    // with(fourteen, 13, 101), so a check that stops early or starts late is noticed.
    const std::vector<ArrayCase> cases = {
        {"STVS_106", Make<Lodrix_3_STVS_106>(), 1, "IndexNo", fourteen,
         {std::vector<double>(13, 0), std::vector<double>(15, 0), with(fourteen, 3, 101), with(fourteen, 0, -2)}},
        {"LMTS_106", Make<Lodrix_3_LMTS_106>(), 0, "IndexNo", std::vector<double>(14, -1),
         {std::vector<double>(13, 0), with(fourteen, 13, 101)}},
        {"VALS_15 Uuid", Make<Lodrix_3_VALS_15>(), 13, "Uuid", std::vector<double>(16, 255),
         {std::vector<double>(15, 1), std::vector<double>(17, 1)}},
        {"VALS_15 JobID", Make<Lodrix_3_VALS_15>(), 19, "JobID", std::vector<double>(16, 7),
         {std::vector<double>(15, 1), std::vector<double>(17, 1)}},
        {"UDTS_13 uuid", Make<Lodrix_3_UDTS_13>(), 7, "uuid", std::vector<double>(16, 9),
         {std::vector<double>(15, 1), std::vector<double>(17, 1)}},
        {"STVS_80 GroupNo", Make<Lodrix_3_STVS_80>(), 8, "GroupNo", std::vector<double>(5, 50),
         {std::vector<double>(4, 0), std::vector<double>(6, 0), {0, 0, 0, 0, 51}}},
        {"VALS_100 Ref1", Make<Lodrix_3_VALS_100>(), 1, "Ref1", std::vector<double>(39, 300),
         {std::vector<double>(38, 0), std::vector<double>(40, 0), with(std::vector<double>(39, 0), 5, -0.1),
          with(std::vector<double>(39, 0), 38, 300.5)}},
        {"VALS_11 Ref", Make<Lodrix_3_VALS_11>(), 2, "Ref", std::vector<double>(39, 0),
         {std::vector<double>(38, 0), with(std::vector<double>(39, 0), 0, 300.5)}},
        {"5 STVS_4 InputData1", Make<Lodrix_5_STVS_4>(), 6, "InputData1", {-300, 0, 300},
         {{1, 2}, {0, 0, 300.5}, {-300.5, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto cmd = c.make();
        Param& p = cmd->ParamAt(c.index);
        // Confirms that the position still belongs to the expected field before anything is stored
        // there; a mismatch ends the test.
        ASSERT_STREQ(p.Name(), c.field);
        // The identifiers declare no range: any byte.
        const SimRange r = p.Range().set ? p.Range() : Sim(0, 255);
        // The bounds are passed in by the caller, so the accepted list and the refused ones are
        // judged by the same range.
        cmd->SetCheckedArray(c.index, c.accepted, r.min, r.max);
        // Taken after the accepted store. A refusal must keep these values, not merely leave the
        // field in its initial state.
        const Bytes before = cmd->MakeSendPayload();
        for (const auto& bad : c.refused) {
            ExpectRefused([&] { cmd->SetCheckedArray(c.index, bad, r.min, r.max); }, std::to_string(bad.size()));
            // The whole payload is compared, so a change to a neighbouring field would be caught
            // too. It runs after each refused list, which ties a change to the list that caused
            // it.
            EXPECT_EQ(cmd->MakeSendPayload(), before) << "a refusal changed the field";
        }
    }
}

TEST(Lodrix3Setters, TextsRefuseOneByteTooMany) {
    Lodrix_3_UIXS_1 names;
    // Exactly the width of the field. The ten bytes are all text with no terminating zero, in line
    // with the 26-byte payload: 4 + 2 + 10 + 10.
    names.UserIndexName->SetText(std::string(10, 'n'));
    ExpectRefused([&] { names.UserIndexName->SetText(std::string(11, 'x')); }, "11-byte index name");
    ExpectRefused([&] { names.UserClassName->SetText(std::string(11, 'x')); }, "11-byte class name");
    // The refused text was not cut to ten bytes and stored; the field still holds the earlier one.
    EXPECT_EQ(names.UserIndexName->Text(), std::string(10, 'n'));

    Lodrix_3_VALS_15 sample;
    // Shorter than the 30-byte field, to see how the rest is filled.
    sample.DataName->SetText("abcde");
    ExpectRefused([&] { sample.DataName->SetText(std::string(31, 'x')); }, "31-byte data name");
    ExpectRefused([&] { sample.JobName->SetText(std::string(21, 'x')); }, "21-byte job name");
    // The expected field in full: the five letters and 25 zero bytes. Comparing the raw bytes
    // shows the padding, and also that the 31-byte text left nothing behind.
    Bytes padded = Zeros(30);
    for (std::size_t i = 0; i < 5; ++i) padded[i] = static_cast<std::uint8_t>('a' + i);
    EXPECT_EQ(sample.DataName->bytes, padded);
}

// The named protocol-5 setters: the target colour-data fields by position
// and the seven result items through their table.  Full values are checked
// before narrowing (65537 does not pass as target 1).
TEST(Lodrix3Setters, NamedProtocol5SettersKeepTheirBounds) {
    CheckProtocol5ColourSetters(Make<Lodrix_5_STVS_4>());
    // Field positions and names below are derived from the table index, so the table must have one
    // entry for each of Custom1 to Custom7, in that order.
    ASSERT_EQ(JobResultCustomSetters.size(), 7u);
    for (std::size_t i = 0; i < JobResultCustomSetters.size(); ++i) {
        // A new command for each setter, so a setter that stores into another item's field cannot
        // profit from values left by an earlier round.
        Lodrix_5_JOBS_3 cmd;
        const std::string name = "Custom" + std::to_string(i + 1);
        SCOPED_TRACE(name);
        // The table holds pointers to member functions, so the lambda adapts them to the form the
        // bounds check calls. The value is converted to 64 bits and not to the field's 16, which
        // leaves the range check to the setter. The field is 7 + i because seven fields come
        // before Custom1, and -41 and 31 are accepted while -42 and 32 are refused.
        CheckBounds(cmd, [&](InstrumentCommand& x, double v) { (x.*JobResultCustomSetters[i])(static_cast<std::int64_t>(v)); },
                    7 + i, name.c_str(), -41, 31, -42, 32, 8);
    }
    Lodrix_5_STVS_4 cmd;
    // Both edges and zero in one call; InputData1 is field 6 and InputData2 field 7.
    cmd.SetParamArray6_M300To300({-300, 0, 300});
    cmd.SetParamArray7_M300To300({1, 2, 3});
    // Only the third value is out of range, by half a unit. The first two being legal makes this a
    // check that the whole array is judged before it is stored.
    ExpectRefused([&] { cmd.SetParamArray7_M300To300({1, 2, 300.5f}); }, "InputData2 above");
    EXPECT_FLOAT_EQ(cmd.InputData2->values[2], 3.0f);
}

}  // namespace
