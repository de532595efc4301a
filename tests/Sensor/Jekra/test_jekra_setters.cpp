// Setter limits of the Jekra target, sample, Bluetooth and wireless LAN
// classes: every bounded scalar through the checked store with its declared
// range, the list setters by name and through the checked store, and the
// byte strings; each refusal raises -9992 and leaves the field as it was.
// Values are checked on their full value, never after narrowing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Sensor/Jekra/JekraCommands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"

namespace {

using namespace CommandCatalogue;

// Each row gives a label, a maker, the field index, the name expected there, and the values to
// accept and to refuse. Refused values such as 257, 65536 and 65537 would turn into 1, 0 and 1 if
// cut to 8 or 16 bits, so they show that the range check comes before the conversion.
TEST(JekraSetters, ScalarLimitsAsTheTablesGiveThem) {
    // Several fields change limits with the version while keeping their index, which is why the
    // same field appears under more than one class. MeasCondUV ends at 1 in version 1 and at 2
    // from version 2 on. LinkTargetNo starts at 1 in versions 1 and 2, but version 3 also takes 0.
    // A new version needs its own rows, even where the layout is unchanged.
    CheckDeclaredCases({
        // target numbers: 1..1000 in protocols 1 and 2, 1..1100 from 3 on
        {"STVG_2 v1", Make<Jekra_1_STVG_2>(), 0, "TargetNo", {1, 1000}, {0, 1001, 65537}},
        {"STVS_2 v2", Make<Jekra_2_STVS_2>(), 0, "TargetNo", {1, 1000}, {0, 1001, 65537}},
        {"STVS_2 v3", Make<Jekra_3_STVS_2>(), 0, "TargetNo", {1, 1100}, {0, 1101, 65537}},
        {"STVG_80", Make<Jekra_3_STVG_80>(), 0, "TargetNo", {1, 1100}, {0, 1101, 65537}},
        {"STVS_8 v1", Make<Jekra_1_STVS_8>(), 0, "TargetNo", {1, 1000}, {0, 1001, 65537}},
        {"STVS_8 v2", Make<Jekra_2_STVS_8>(), 0, "TargetNo", {1000}, {1001}},
        {"STVS_8 v3", Make<Jekra_3_STVS_8>(), 0, "TargetNo", {1100}, {0, 1101}},
        {"STVG_100 v1", Make<Jekra_1_STVG_100>(), 0, "TargetNo", {1000}, {1001, 65537}},
        {"STVS_100 v1", Make<Jekra_1_STVS_100>(), 0, "TargetNo", {1000}, {1001}},
        {"STVS_100 v3", Make<Jekra_3_STVS_100>(), 0, "TargetNo", {1100}, {1101}},
        {"STVS_4 v5", Make<Jekra_5_STVS_4>(), 0, "TargetNo", {1, 1100}, {0, 1101}},
        {"STVS_101", Make<Jekra_3_STVS_101>(), 0, "TargetNo", {1100}, {0, 1101}},
        {"STVS_104", Make<Jekra_3_STVS_104>(), 0, "TargetNo", {1, 1100}, {0, 1101, 65537}},
        {"STVG_106", Make<Jekra_3_STVG_106>(), 0, "TargetNo", {1100}, {0, 1101}},
        {"STVS_106", Make<Jekra_3_STVS_106>(), 0, "TargetNo", {1100}, {0, 1101, 65537}},
        // the target header
        {"STVS_2 v1", Make<Jekra_1_STVS_2>(), 1, "Year", {0, 255}, {256, -1}},
        {"STVS_2 v1", Make<Jekra_1_STVS_2>(), 2, "Month", {1, 12}, {0, 13, 257}},
        {"STVS_2 v1", Make<Jekra_1_STVS_2>(), 3, "Date", {1, 31}, {0, 32}},
        {"STVS_2 v1", Make<Jekra_1_STVS_2>(), 4, "Hour", {0, 23}, {24}},
        {"STVS_2 v1", Make<Jekra_1_STVS_2>(), 5, "Minute", {0, 59}, {60}},
        {"STVS_2 v1", Make<Jekra_1_STVS_2>(), 6, "Second", {0, 59}, {60}},
        {"STVG_2 v1", Make<Jekra_1_STVG_2>(), 9, "MeasCondType", {0}, {1}},
        {"STVS_2 v1", Make<Jekra_1_STVS_2>(), 10, "MeasCondMode", {0, 1}, {2, 3}},
        {"STVS_2 v1", Make<Jekra_1_STVS_2>(), 11, "MeasCondArea", {0, 1}, {2}},
        {"STVS_2 v1", Make<Jekra_1_STVS_2>(), 12, "MeasCondGeometry", {0, 2}, {3}},
        {"STVG_2 v1", Make<Jekra_1_STVG_2>(), 13, "MeasCondUV", {0, 1}, {2}},
        {"STVS_2 v1", Make<Jekra_1_STVS_2>(), 13, "MeasCondUV", {0, 1}, {2}},
        {"STVS_2 v2", Make<Jekra_2_STVS_2>(), 13, "MeasCondUV", {0, 2}, {3}},
        {"STVS_2 v3", Make<Jekra_3_STVS_2>(), 13, "MeasCondUV", {0, 2}, {3}},
        {"STVS_2 v1", Make<Jekra_1_STVS_2>(), 16, "DiagnosisInfo", {0, 63}, {64}},
        {"STVS_2 v1", Make<Jekra_1_STVS_2>(), 17, "InputAttr", {0, 3}, {4}},
        // the header's traceability (gloss, UV and diagnosis tables fixed)
        {"STVG_80", Make<Jekra_3_STVG_80>(), 18, "TraceabilityAttr", {0, 1}, {-1, 2}},
        {"STVG_80", Make<Jekra_3_STVG_80>(), 19, "TraceabilityCal", {0, 1}, {-1, 2}},
        {"STVS_80", Make<Jekra_3_STVS_80>(), 20, "TraceabilityCalTable", {0, 1}, {-1, 2, 257}},
        {"STVG_80", Make<Jekra_3_STVG_80>(), 21, "TraceabilityGcalTable", {-1}, {0, 1, -2}},
        {"STVG_80", Make<Jekra_3_STVG_80>(), 22, "TraceabilityUvcalTable", {0}, {-1, 1}},
        {"STVG_80", Make<Jekra_3_STVG_80>(), 23, "TraceabilityDiagTable", {0}, {-1, 1}},
        {"STVS_80", Make<Jekra_3_STVS_80>(), 13, "MeasCondUV", {2}, {3}},
        // warning level and colour values
        {"STVS_8 v1", Make<Jekra_1_STVS_8>(), 1, "WarningLevel", {0, 100}, {101, 65536}},
        {"STVG_8 v3", Make<Jekra_3_STVG_8>(), 1, "WarningLevel", {100}, {101}},
        {"STVS_4 v3", Make<Jekra_3_STVS_4>(), 2, "DispCondObs1", {0, 1}, {2}},
        {"STVS_4 v3", Make<Jekra_3_STVS_4>(), 3, "DispCondIll1", {0, 13}, {14}},
        {"STVS_4 v3", Make<Jekra_3_STVS_4>(), 4, "DispCondObs2", {0, 1}, {2}},
        {"STVS_4 v3", Make<Jekra_3_STVS_4>(), 5, "DispCondIll2", {0, 14}, {15}},
        {"STVS_4 v5", Make<Jekra_5_STVS_4>(), 3, "DispCondIll1", {0, 22}, {23}},
        {"STVS_4 v5", Make<Jekra_5_STVS_4>(), 5, "DispCondIll2", {0, 23}, {24}},
        {"STVG_4 v5", Make<Jekra_5_STVG_4>(), 3, "DispCondIll1", {22}, {23}},
        // sample records
        {"VALS_10 v1", Make<Jekra_1_VALS_10>(), 0, "SampleNo", {1, 5100}, {0, 5101, 65537}},
        {"VALS_10 v3", Make<Jekra_3_VALS_10>(), 0, "SampleNo", {1, 5100}, {0, 5101}},
        {"VALG_10", Make<Jekra_1_VALG_10>(), 0, "SampleNo", {1, 5100}, {0, 5101}},
        {"VALS_12 v2", Make<Jekra_2_VALS_12>(), 0, "SampleNo", {5100}, {0, 5101}},
        {"VALS_15", Make<Jekra_3_VALS_15>(), 0, "SampleNo", {1, 5100}, {0, 5101, 65537}},
        {"VALS_100 v2", Make<Jekra_2_VALS_100>(), 0, "SampleNo", {1, 5100}, {0, 5101}},
        {"VALG_100 v3", Make<Jekra_3_VALG_100>(), 0, "SampleNo", {5100}, {5101}},
        {"VALS_10 v1", Make<Jekra_1_VALS_10>(), 9, "MeasCondMode", {0, 1}, {2}},
        {"VALS_10 v1", Make<Jekra_1_VALS_10>(), 12, "MeasCondUV", {0, 1}, {2}},
        {"VALS_10 v2", Make<Jekra_2_VALS_10>(), 12, "MeasCondUV", {2}, {3}},
        {"VALS_10 v3", Make<Jekra_3_VALS_10>(), 12, "MeasCondUV", {2}, {3}},
        {"VALS_10 v1", Make<Jekra_1_VALS_10>(), 15, "DiagnosisInfo", {63}, {64}},
        {"VALS_10 v1", Make<Jekra_1_VALS_10>(), 16, "LinkTargetNo", {1, 1000}, {0, 1001}},
        {"VALS_10 v2", Make<Jekra_2_VALS_10>(), 16, "LinkTargetNo", {1, 1000}, {0, 1001}},
        {"VALS_10 v3", Make<Jekra_3_VALS_10>(), 16, "LinkTargetNo", {0, 1001, 1100}, {1101, 65536}},
        {"VALS_15", Make<Jekra_3_VALS_15>(), 16, "LinkTargetNo", {0, 1100}, {1101}},
        {"VALS_12 v1", Make<Jekra_1_VALS_12>(), 2, "StepNum", {0, 19}, {20}},
        {"VALS_15", Make<Jekra_3_VALS_15>(), 18, "StepNum", {0, 19}, {20}},
        {"VALS_15", Make<Jekra_3_VALS_15>(), 22, "TraceabilityCalTable", {0, 1}, {-1, 2}},
        {"VALS_15", Make<Jekra_3_VALS_15>(), 23, "TraceabilityGcalTable", {-1}, {0}},
        {"VALS_15", Make<Jekra_3_VALS_15>(), 25, "TraceabilityDiagTable", {0}, {1}},
        // Bluetooth, remote and power, wireless test value
        {"COMS_5", Make<Jekra_4_COMS_5>(), 0, "OperationMode", {0, 1}, {2, 65537}},
        {"DEVS_23", Make<Jekra_4_DEVS_23>(), 0, "WakeOnModeOnOff", {0, 1}, {2}},
        {"DEVG_23", Make<Jekra_4_DEVG_23>(), 0, "WakeOnModeOnOff", {0, 1}, {2}},
        {"dset_18", Make<Jekra_4_dset_18>(), 0, "WlanTestValue", {-1000, 1000}, {-1001, 1001}},
        // wireless LAN settings
        {"LANS_0", Make<Jekra_4_LANS_0>(), 0, "LanEnable", {0, 6}, {7}},
        {"LANS_1", Make<Jekra_4_LANS_1>(), 0, "LanPort", {1024, 49151}, {1023, 49152}},
        {"LANS_2", Make<Jekra_4_LANS_2>(), 2, "SecurityTypeA", {0, 1}, {2}},
        {"LANS_3", Make<Jekra_4_LANS_3>(), 0, "ControlChannel", {0, 14}, {15, 256}},
        {"LANS_3", Make<Jekra_4_LANS_3>(), 1, "BeaconInterval", {100, 1000}, {99, 1001}},
        {"LANS_3", Make<Jekra_4_LANS_3>(), 2, "DTIMperiod", {1, 255}, {0, 256}},
        {"LANS_3", Make<Jekra_4_LANS_3>(), 4, "HighThroughputFunction", {0, 255}, {256}},
        {"LANG_4", Make<Jekra_4_LANG_4>(), 0, "SettingNum", {1, 2, 3, 4}, {0, 5, 257}},
        {"LANS_4", Make<Jekra_4_LANS_4>(), 0, "SettingNum", {1, 4}, {0, 5}},
        {"LANS_4", Make<Jekra_4_LANS_4>(), 1, "DHCP", {0, 1}, {2}},
        {"LANS_4", Make<Jekra_4_LANS_4>(), 2, "SecurityTypeI", {0, 2}, {3}},
        {"LANS_5", Make<Jekra_4_LANS_5>(), 0, "PowerLevel2GHz", {0, 2}, {3}},
        {"LANS_5", Make<Jekra_4_LANS_5>(), 1, "PowerLevel5GHz", {0, 2}, {3}},
        {"LANS_5", Make<Jekra_4_LANS_5>(), 2, "TransRate", {0, 20}, {21}},
        {"LANS_7", Make<Jekra_4_LANS_7>(), 0, "BluetoothPowerLevel", {1, 14}, {0, 15}},
        // wireless LAN diagnostics
        {"lang_0", Make<Jekra_4_lang_0>(), 0, "TestDataNum", {0, 255}, {256, 65536}},
        {"lang_5", Make<Jekra_4_lang_5>(), 0, "LogNum", {0, 9}, {10, 256}},
    }, true);
}

// A list through the checked store with its declared range: each accepted
// list stored, each refused one refused with the field left as it was.
void CheckList(InstrumentCommand& cmd, std::size_t index, const char* name,
               const std::vector<std::vector<double>>& accepted, const std::vector<std::vector<double>>& refused) {
    // The name check guards against an index that has moved to another field. A failed assertion
    // leaves only this helper, and the calling test goes on with its next list.
    Param& p = cmd.ParamAt(index);
    ASSERT_STREQ(p.Name(), name);
    const SimRange& r = p.Range();
    // Fields without a declared range, such as plain byte lists, fall back to 0 to 255. For those,
    // the refused lists have to be wrong in length or exceed a byte.
    const double lo = r.set ? r.min : 0, hi = r.set ? r.max : 255;
    // Accepted lists are stored one after another, so the last one stays in the field and becomes
    // the reference for the refusals. It should differ from the refused lists, or a wrongly stored
    // one could go unnoticed.
    for (const auto& v : accepted) cmd.SetCheckedArray(index, v, lo, hi);
    // The contents are compared in serialized form, which works for lists of any element type
    // through the base class alone.
    const Bytes kept = [&] { Bytes b; p.Serialize(b); return b; }();
    for (const auto& v : refused) {
        ExpectRefused([&] { cmd.SetCheckedArray(index, v, lo, hi); }, std::string(name) + " list of " +
                                                                           std::to_string(v.size()));
        // A fresh buffer is used for each refused list, so every refusal is compared separately
        // and the message names the one that changed the field.
        Bytes now;
        p.Serialize(now);
        EXPECT_EQ(now, kept) << name << " changed by a refused list";
    }
}

std::vector<double> Fill(std::size_t n, double v) { return std::vector<double>(n, v); }

// The list is taken by value, so the caller's list is not altered. The position is not
// range-checked and must be smaller than the list's length.
std::vector<double> With(std::vector<double> v, std::size_t at, double x) {
    v[at] = x;
    return v;
}

// Refused lists come in two kinds: one element too few or too many, and the right length with a
// single bad element at differing positions, which shows that more than the first element is
// checked.
TEST(JekraSetters, ListLimitsAsTheTablesGiveThem) {
    {
        Jekra_1_STVS_2 c;
        // GroupNo accepts 0 to 50. The value 51 is just outside, while 257 would become 1 in a
        // single byte and pass if it were narrowed first.
        CheckList(c, 8, "GroupNo", {Fill(5, 0), Fill(5, 50)},
                  {Fill(4, 1), Fill(6, 1), With(Fill(5, 1), 2, 51), With(Fill(5, 1), 4, 257)});
        CheckList(c, 14, "Uuid", {Fill(16, 255)}, {Fill(15, 1), Fill(17, 1)});
    }
    {
        Jekra_3_STVS_106 c;
        // Here -1 is a valid entry and the range is -1 to 100. The value 65535 has the same 16
        // bits as -1, so it must be refused on its full value.
        CheckList(c, 1, "IndexNo", {Fill(14, -1), Fill(14, 100)},
                  {Fill(13, 0), Fill(15, 0), With(Fill(14, 0), 3, 101), With(Fill(14, 0), 0, -2),
                   With(Fill(14, 0), 13, 65535)});
        Jekra_3_LMTS_106 d;
        // The same list comes first in this class, because no target number stands before it as in
        // STVS_106.
        CheckList(d, 0, "IndexNo", {Fill(14, -1)}, {With(Fill(14, -1), 7, 101)});
    }
    {
        Jekra_3_STVS_104 c;
        CheckList(c, 1, "Uuid", {Fill(16, 7)}, {Fill(15, 7), Fill(17, 7)});
    }
    {
        Jekra_3_VALS_15 c;
        CheckList(c, 19, "JobID", {Fill(16, 9)}, {Fill(15, 9), Fill(17, 9)});
        Jekra_1_VALS_12 d;
        CheckList(d, 3, "JobID", {Fill(16, 9)}, {Fill(15, 9), Fill(17, 9)});
    }
    {
        Jekra_4_LANS_4 c;
        // Three four-byte lists share one set of limits. The name passed in is read from the field
        // itself, so these rows test lengths and values, not the order of the fields. Both 256 and
        // 65536 would become 0 in a byte.
        for (std::size_t index : {3u, 4u, 5u}) {
            CheckList(c, index, c.ParamAt(index).Name(), {Fill(4, 0), Fill(4, 255)},
                      {Fill(3, 1), Fill(5, 1), With(Fill(4, 1), 1, 256), With(Fill(4, 1), 3, 65536)});
        }
        Jekra_4_LANS_2 d;
        CheckList(d, 0, "IpAddress", {{192, 168, 0, 1}}, {With(Fill(4, 1), 0, 256)});
    }
}

// The list setters by name, each on the field its index names.
TEST(JekraSetters, NamedListSettersTakeExactlyTheFieldsCount) {
    using F = std::vector<float>;
    Jekra_1_STVS_100 spectra;
    // One list gets the lower limit and the other the upper, so both limits are shown to be
    // allowed and the two fields stay distinguishable in the checks that follow the refusals.
    spectra.SetParamArray1_0To300(F(31, 0.0f));
    spectra.SetParamArray2_0To300(F(31, 300.0f));
    // Four lists in turn: one value short, one too many, a negative value in the middle, and an
    // excess at index 30, the last element, which is found only if the check runs to the end.
    for (const F& bad : {F(30, 1.0f), F(32, 1.0f), [] { F v(31, 1.0f); v[17] = -0.5f; return v; }(),
                         [] { F v(31, 1.0f); v[30] = 300.5f; return v; }()}) {
        ExpectRefused([&] { spectra.SetParamArray1_0To300(bad); }, "Ref1");
        ExpectRefused([&] { spectra.SetParamArray2_0To300(bad); }, "Ref2");
    }
    EXPECT_EQ(spectra.Ref1->values, F(31, 0.0f));
    EXPECT_EQ(spectra.Ref2->values, F(31, 300.0f));

    Jekra_3_VALS_100 sample;
    sample.SetParamArray2_0To300(F(31, 12.5f));
    ExpectRefused([&] { sample.SetParamArray2_0To300(F(39, 1.0f)); }, "sample Ref2 of 39");
    // These two lists miss the limits by only 0.001, so the comparison must not round. Single
    // precision still tells 300.001 from 300.
    ExpectRefused([&] { sample.SetParamArray1_0To300(F(31, -0.001f)); }, "sample Ref1 below 0");
    ExpectRefused([&] { sample.SetParamArray2_0To300(F(31, 300.001f)); }, "sample Ref2 above 300");
    ExpectRefused([&] { sample.SetParamArray1_0To300(F(30, 1.0f)); }, "sample Ref1 of 30");
    EXPECT_EQ(sample.Ref2->values, F(31, 12.5f));

    Jekra_5_STVS_4 colour;
    // M300 in the name is the limit -300: these lists may be negative, unlike the spectra above.
    // Each holds exactly three values.
    colour.SetParamArray6_M300To300(F(3, -300.0f));
    colour.SetParamArray7_M300To300(F(3, 300.0f));
    ExpectRefused([&] { colour.SetParamArray6_M300To300(F(2, 0.0f)); }, "InputData1 of 2");
    ExpectRefused([&] { colour.SetParamArray7_M300To300(F(4, 0.0f)); }, "InputData2 of 4");
    ExpectRefused([&] { colour.SetParamArray6_M300To300(F{0.0f, 300.5f, 0.0f}); }, "InputData1 above");
    EXPECT_EQ(colour.InputData1->values, F(3, -300.0f));
    EXPECT_EQ(colour.InputData2->values, F(3, 300.0f));

    Jekra_3_STVS_101 factors;
    // The name writes 0.01 as 0p01. The first list holds two factors and the other two hold three
    // each, so a length that suits one setter must be refused by another.
    factors.SetParamArray2_0p01To9p99(F{0.01f, 9.99f});
    factors.SetParamArray3_0p01To9p99(F(3, 0.01f));
    factors.SetParamArray4_0p01To9p99(F(3, 9.99f));
    ExpectRefused([&] { factors.SetParamArray2_0p01To9p99(F(3, 1.0f)); }, "CMC of 3");
    ExpectRefused([&] { factors.SetParamArray3_0p01To9p99(F(2, 1.0f)); }, "DE94 of 2");
    ExpectRefused([&] { factors.SetParamArray4_0p01To9p99(F(2, 1.0f)); }, "DE00 of 2");
    // The bad factor is in the middle here and at the end in the next call, with values just
    // outside 0.01 and 9.99.
    ExpectRefused([&] { factors.SetParamArray3_0p01To9p99(F{1.0f, 0.009f, 1.0f}); }, "DE94 0.009");
    ExpectRefused([&] { factors.SetParamArray4_0p01To9p99(F{1.0f, 1.0f, 9.991f}); }, "DE00 9.991");
    // The extra parentheses keep the comma inside the braces from being read as a separator
    // between macro arguments.
    EXPECT_EQ(factors.ParametricCMC->values, (F{0.01f, 9.99f}));
    EXPECT_EQ(factors.ParametricDE94->values, F(3, 0.01f));
    EXPECT_EQ(factors.ParametricDE00->values, F(3, 9.99f));

    using U = std::vector<std::uint8_t>;
    Jekra_3_STVS_80 header;
    // ExactSize replaces the limits in the name because any byte value is allowed and only the
    // count of 16 is checked.
    header.SetParamArray14_ExactSize(U(16, 0xEE));
    ExpectRefused([&] { header.SetParamArray14_ExactSize(U(15, 1)); }, "header Uuid of 15");
    ExpectRefused([&] { header.SetParamArray14_ExactSize(U(17, 1)); }, "header Uuid of 17");
    EXPECT_EQ(header.Uuid->values, U(16, 0xEE));
    Jekra_2_VALS_10 v10;
    Jekra_3_VALS_15 v15;
    // Two separate classes offer the same setter for field 13. One is then tried with a list that
    // is too long and the other with one that is too short.
    v10.SetParamArray13_ExactSize(U(16, 0xDD));
    v15.SetParamArray13_ExactSize(U(16, 0xDD));
    ExpectRefused([&] { v10.SetParamArray13_ExactSize(U(17, 1)); }, "VALS_10 Uuid of 17");
    ExpectRefused([&] { v15.SetParamArray13_ExactSize(U(15, 1)); }, "VALS_15 Uuid of 15");
    EXPECT_EQ(v10.Uuid->values, U(16, 0xDD));
    EXPECT_EQ(v15.Uuid->values, U(16, 0xDD));
}

// Byte strings take at most their size: the field is cleared, then the
// bytes are copied to its start; a longer text leaves the field as it was.
TEST(JekraSetters, ByteStringsTakeAtMostTheirSize) {
    // The accessors below capture these commands by reference, so the objects must exist before
    // the table and outlive its use. LANS_4 and VALS_15 appear with two fields each.
    Jekra_4_LANS_2 adhoc;
    Jekra_4_LANS_3 plus;
    Jekra_4_LANS_4 infra;
    Jekra_4_lans_0 test;
    Jekra_4_BLTS_2 pin;
    Jekra_4_BLTS_1 address;
    Jekra_3_STVS_80 header;
    Jekra_3_VALS_15 sample;
    const std::vector<TextCase> texts = {
        {"LANS_2 Passkey", [&]() -> Param_ucharstr& { return *adhoc.Passkey; }, 63},
        {"LANS_3 Ssid", [&]() -> Param_ucharstr& { return *plus.Ssid; }, 32},
        {"LANS_4 Ssid", [&]() -> Param_ucharstr& { return *infra.Ssid; }, 32},
        {"LANS_4 Passkey", [&]() -> Param_ucharstr& { return *infra.Passkey; }, 63},
        {"lans_0 TestData", [&]() -> Param_ucharstr& { return *test.TestData; }, 1024},
        {"BLTS_2 PrinterPIN", [&]() -> Param_ucharstr& { return *pin.PrinterPIN; }, 8},
        {"BLTS_1 PrinterAddress", [&]() -> Param_ucharstr& { return *address.PrinterAddress; }, 12},
        {"STVS_80 DataName", [&]() -> Param_ucharstr& { return *header.DataName; }, 30},
        {"VALS_15 DataName", [&]() -> Param_ucharstr& { return *sample.DataName; }, 30},
        {"VALS_15 JobName", [&]() -> Param_ucharstr& { return *sample.JobName; }, 20},
    };
    // The size in each row is the longest text the field accepts, from 8 bytes for the printer PIN
    // to 1024 for the test data.
    CheckTextCases(texts);
    // 100 bytes of test data, then 924 zeros; the payload carries all 1024.
    test.TestData->SetText(std::string(100, '\x7F'));
    const Bytes p = test.MakeSendPayload();
    // The payload length does not follow the text: it is the four variant bytes plus the full
    // field, 4 + 1024 = 1028. The text takes offsets 4 to 103, and zeros fill the rest up to the
    // end.
    ASSERT_EQ(p.size(), 1028u);
    EXPECT_EQ(Bytes(p.begin() + 4, p.begin() + 104), Bytes(100, 0x7F));
    EXPECT_EQ(Bytes(p.begin() + 104, p.end()), Zeros(924));
}

}  // namespace
