// The list accessors of the Wexo protocol-1 classes: the named double-list
// setters (count first, then every value, nothing stored on a refusal), the
// exact-size byte-list setters and the double-list getters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Offline/OfflineResponder.h"
#include "Sensor/Wexo/Wexo1Commands.h"

namespace {

using Doubles = std::vector<double>;
using Bytes = std::vector<std::uint8_t>;

void ExpectRefused(const std::function<void()>& f, const std::string& what) {
    try {
        f();
        ADD_FAILURE() << what << ": accepted";
    } catch (const VeltoSensorCommandArgumentException& e) {
        EXPECT_EQ(e.GetCode(), -9992) << what;
    }
}

TEST(Wexo1ListAccessors, DefaultFactorsThroughField1) {
    Wexo_1_LMTS_1 cmc;
    cmc.SetParamArray1_0p01To30({0.01, 30.0});
    EXPECT_EQ(GetParamArray1_F64(cmc), (Doubles{0.01, 30.0}));
    for (const Doubles& bad : {Doubles{0.0099, 1.0}, Doubles{1.0, 30.0001}, Doubles{1.0, 1.0, 1.0}, Doubles{1.0}}) {
        ExpectRefused([&] { cmc.SetParamArray1_0p01To30(bad); }, std::to_string(bad.size()) + " values");
        EXPECT_EQ(GetParamArray1_F64(cmc), (Doubles{0.01, 30.0}));
    }
    Wexo_1_LMTS_2 de94;
    ExpectRefused([&] { de94.SetParamArray1_0p01To30({1.0, 1.0}); }, "two values for three");
    Wexo_1_LMTS_3 de00;
    de00.SetParamArray1_0p01To30({30.0, 0.01, 1.0});
    EXPECT_EQ(de00.Parametric->values, (Doubles{30.0, 0.01, 1.0}));
    EXPECT_EQ(GetParamArray1_F64(Wexo_1_LMTG_3()), (Doubles{0, 0, 0}));
    // The get class is filled through the same setter.
    Wexo_1_LMTG_1 get;
    get.SetParamArray1_0p01To30({2.0, 1.0});
    EXPECT_EQ(GetParamArray1_F64(get), (Doubles{2.0, 1.0}));
}

TEST(Wexo1ListAccessors, SpectraThroughFields2To4) {
    using Setter = void (InstrumentCommand::*)(const Doubles&);
    using Getter = Doubles (*)(const InstrumentCommand&);
    const struct {
        Setter set;
        Getter get;
        const char* label;
    } lists[] = {
        {&InstrumentCommand::SetParamArray2_0To1000, &GetParamArray2_F64, "Ref1"},
        {&InstrumentCommand::SetParamArray3_0To1000, &GetParamArray3_F64, "Ref2"},
        {&InstrumentCommand::SetParamArray4_0To1000, &GetParamArray4_F64, "Ref3"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.label);
        Wexo_1_STVS_100 c;
        (c.*l.set)(Doubles(31, 0.0));
        Doubles edge(31, 1000.0);
        edge[0] = 0.0;
        (c.*l.set)(edge);
        EXPECT_EQ(l.get(c), edge);
        for (const double bad : {-0.001, 1000.001}) {
            Doubles v(31, 500.0);
            v[30] = bad;
            ExpectRefused([&] { (c.*l.set)(v); }, std::to_string(bad));
        }
        ExpectRefused([&] { (c.*l.set)(Doubles(30, 1.0)); }, "30 values");
        ExpectRefused([&] { (c.*l.set)(Doubles(32, 1.0)); }, "32 values");
        EXPECT_EQ(l.get(c), edge);
    }
    EXPECT_EQ(Wexo_1_STVS_100().Ref2->values, Doubles(31, 0.0));

    // The sample spectrum of VALS_11 is field 3.
    Wexo_1_VALS_11 sample;
    Doubles negative(31, 10.0);
    negative[4] = -1.0;
    ExpectRefused([&] { sample.SetParamArray3_0To1000(negative); }, "-1");
    sample.SetParamArray3_0To1000(Doubles(31, 10.0));
    EXPECT_EQ(GetParamArray3_F64(sample), Doubles(31, 10.0));

    // A list of 30 for the 31 of a spectrum keeps the old values.
    Wexo_1_MSCG_10 latest;
    latest.SetParamArray3_0To1000(Doubles(31, 7.0));
    ExpectRefused([&] { latest.SetParamArray3_0To1000(Doubles(30, 1.0)); }, "30 for 31");
    EXPECT_EQ(latest.Ref->values, Doubles(31, 7.0));

    // The get classes are read with the same getters.
    Wexo_1_VALG_100 three;
    three.Ref3->values[30] = 99.5;
    EXPECT_EQ(GetParamArray4_F64(three)[30], 99.5);
}

TEST(Wexo1ListAccessors, TargetFactorsThroughFields2To4) {
    Wexo_1_STVS_101 c;
    c.SetParamArray2_0p01To30({2.0, 1.0});
    c.SetParamArray3_0p01To30({0.01, 30.0, 1.0});
    c.SetParamArray4_0p01To30({1.0, 1.0, 1.0});
    ExpectRefused([&] { c.SetParamArray3_0p01To30({0.0099, 1.0, 1.0}); }, "0.0099");
    ExpectRefused([&] { c.SetParamArray3_0p01To30({1.0, 1.0}); }, "two values");
    ExpectRefused([&] { c.SetParamArray2_0p01To30({1.0, 1.0, 1.0}); }, "three values");
    ExpectRefused([&] { c.SetParamArray4_0p01To30({1.0, 30.001, 1.0}); }, "30.001");
    EXPECT_EQ(GetParamArray2_F64(c), (Doubles{2.0, 1.0}));
    EXPECT_EQ(GetParamArray3_F64(c), (Doubles{0.01, 30.0, 1.0}));
    EXPECT_EQ(GetParamArray4_F64(c), (Doubles{1.0, 1.0, 1.0}));
}

TEST(Wexo1ListAccessors, GettersRefuseFieldsThatHoldNoDoubles) {
    EXPECT_THROW(GetParamArray1_F64(Wexo_1_COMS_3()), VeltoSensorCommandArgumentException);   // no field
    EXPECT_THROW(GetParamArray2_F64(Wexo_1_MTRG_8()), VeltoSensorCommandArgumentException);   // a counter
    EXPECT_THROW(GetParamArray1_F64(Wexo_1_cget_9()), VeltoSensorCommandArgumentException);   // uint32 list
    EXPECT_THROW(GetParamArray4_F64(Wexo_1_MSCG_10()), VeltoSensorCommandArgumentException);  // four fields only
}

TEST(Wexo1ListAccessors, IdentifiersTakeExactlySixteenBytes) {
    const Bytes id(16, 0x5A);
    Wexo_1_MTRS_10 diagnosis;
    diagnosis.SetParamArray9_ExactSize(id);
    for (const std::size_t n : {15u, 17u, 0u}) {
        ExpectRefused([&] { diagnosis.SetParamArray9_ExactSize(Bytes(n, 1)); }, std::to_string(n) + " bytes");
        EXPECT_EQ(diagnosis.Uuid->values, id);
    }
    Wexo_1_VALS_10 sample;
    sample.SetParamArray11_ExactSize(id);
    EXPECT_EQ(sample.Uuid->values, id);
    ExpectRefused([&] { sample.SetParamArray11_ExactSize(Bytes(15, 1)); }, "15 bytes");
    Wexo_1_STVG_2 target;
    target.SetParamArray12_ExactSize(id);
    EXPECT_EQ(target.Uuid->values, id);
    ExpectRefused([&] { target.SetParamArray12_ExactSize(Bytes(17, 1)); }, "17 bytes");
    EXPECT_EQ(target.Uuid->values, id);
}

}  // namespace
