// Setter limits of the Dorvo classes: the named setters and every bounded
// scalar through the checked store with its declared range (the Dorvo
// bounds), the lists and the byte strings; each refusal raises -9992 and
// leaves the field as it was.  Values are checked on their full value,
// never after narrowing (a Custom of 65519 is not -17).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Sensor/Dorvo/DorvoCommands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"

namespace {

using namespace CommandCatalogue;

TEST(DorvoSetters, ScalarBounds) {
    CheckBoundsCases({
        // counters
        NAMED(Dorvo_1_MTRG_7, SetParam0_0To32767, 0, "FuncNum", 0, 32767, -1, 32768),
        NAMED(Dorvo_2_MTRS_7, SetParam0_0To32767, 0, "FuncNum", 0, 32767, -1, 32768),
        NAMED(Dorvo_1_MTRS_7, SetParam1_0To2147483647, 1, "FuncTimes", 0, 2147483647, -1, 2147483648.0),
        NAMED(Dorvo_2_MTRS_7, SetParam1_0To2147483647, 1, "FuncTimes", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Dorvo_1_MTRG_7, 1, "FuncID", 0, 2147483647, -1, 2147483648.0),
        // custom indices and display conditions
        DECLARED(Dorvo_1_CDPS_0, 0, "Custom1", -17, 21, -18, 22),
        DECLARED(Dorvo_1_CDPS_0, 13, "Custom14", -17, 21, -18, 22),
        DECLARED(Dorvo_1_CDPG_0, 6, "Custom7", -17, 21, -18, 22),
        DECLARED(Dorvo_1_OCNS_3, 0, "DispCondObs1", 0, 1, -1, 2),
        DECLARED(Dorvo_1_OCNS_4, 0, "DispCondIll1", 0, 12, -1, 13),
        DECLARED(Dorvo_1_OCNS_4, 1, "DispCondIll2", 0, 13, -1, 14),
        DECLARED(Dorvo_1_OCNG_4, 0, "DispCondIll1", 0, 12, -1, 13),
        DECLARED(Dorvo_1_OCNS_5, 0, "DispCondColorSpace", 0, 4, -1, 5),
        DECLARED(Dorvo_1_OCNS_6, 0, "DispCondEquation", 0, 3, -1, 4),
        NAMED(Dorvo_1_OCNS_6, SetParam0_0To3, 0, "DispCondEquation", 0, 3, -1, 4),
        NAMED(Dorvo_1_OCNS_5, SetParam0_0To4, 0, "DispCondColorSpace", 0, 4, -1, 5),
        // sample records
        DECLARED(Dorvo_1_VALS_10, 0, "SampleNo", 1, 1700, 0, 1701),
        DECLARED(Dorvo_1_VALG_10, 0, "SampleNo", 1, 1700, 0, 1701),
        DECLARED(Dorvo_2_VALS_15, 0, "SampleNo", 1, 1700, 0, 1701),
        DECLARED(Dorvo_1_VALS_100, 0, "SampleNo", 1, 1700, 0, 1701),
        DECLARED(Dorvo_2_VALG_100, 0, "SampleNo", 1, 1700, 0, 1701),
        DECLARED(Dorvo_1_VALS_10, 2, "Month", 1, 12, 0, 13),
        DECLARED(Dorvo_1_VALS_10, 3, "Date", 1, 31, 0, 32),
        DECLARED(Dorvo_1_VALS_10, 4, "Hour", 0, 23, -1, 24),
        DECLARED(Dorvo_1_VALS_10, 5, "Minute", 0, 59, -1, 60),
        DECLARED(Dorvo_1_VALS_10, 6, "Second", 0, 59, -1, 60),
        DECLARED(Dorvo_1_VALS_10, 9, "MeasCondMode", 0, 1, -1, 2),
        DECLARED(Dorvo_1_VALS_10, 12, "MeasCondUV", 0, 2, -1, 3),
        DECLARED(Dorvo_1_VALS_10, 15, "DiagnosisInfo", 0, 63, -1, 64),
        DECLARED(Dorvo_1_VALS_10, 16, "LinkTargetNo", 1, 1000, 0, 1001),
        DECLARED(Dorvo_2_VALS_15, 19, "TraceabilityCalTable", 0, 1, -1, 2),
        // target records
        DECLARED(Dorvo_2_STVS_2, 0, "TargetNo", 1, 1000, 0, 1001),
        DECLARED(Dorvo_2_STVG_80, 0, "TargetNo", 1, 1000, 0, 1001),
        DECLARED(Dorvo_2_STVS_8, 0, "TargetNo", 1, 1000, 0, 1001),
        DECLARED(Dorvo_2_STVS_106, 0, "TargetNo", 1, 1000, 0, 1001),
        DECLARED(Dorvo_1_STVS_102, 0, "TargetNo", 1, 1000, 0, 1001),
        DECLARED(Dorvo_2_STVS_2, 17, "InputAttr", 0, 2, -1, 3),
        DECLARED(Dorvo_2_STVS_80, 17, "InputAttr", 0, 2, -1, 3),
        DECLARED(Dorvo_2_STVS_80, 13, "MeasCondUV", 0, 2, -1, 3),
        DECLARED(Dorvo_2_STVS_8, 1, "WarningLevel", 0, 100, -1, 101),
        // traceability, automatic target, user index names
        NAMED(Dorvo_2_CDTS_10, SetParam0_0To1, 0, "WhiteCalTable", 0, 1, -1, 2),
        NAMED(Dorvo_2_CDTS_14, SetParam0_0To1, 0, "WhiteCalTable", 0, 1, -1, 2),
        NAMED(Dorvo_2_CDTG_13, SetParam0_0To1, 0, "WhiteCalTable", 0, 1, -1, 2),
        DECLARED(Dorvo_2_CDTS_13, 2, "Montth", 1, 12, 0, 13),
        DECLARED(Dorvo_2_CDTS_13, 3, "Date", 1, 31, 0, 32),
        DECLARED(Dorvo_2_CDTS_13, 4, "Hour", 0, 23, -1, 24),
        DECLARED(Dorvo_2_CDTS_13, 5, "Minute", 0, 59, -1, 60),
        DECLARED(Dorvo_2_CDTS_13, 6, "Second", 0, 59, -1, 60),
        DECLARED(Dorvo_2_MSCG_15, 0, "TraceabilityCal", 0, 1, -1, 2),
        DECLARED(Dorvo_2_MSCG_15, 2, "TraceabilityGcalTable", -1, -1, -2, 0),
        DECLARED(Dorvo_2_MSCG_15, 3, "TraceabilityUvcalTable", 0, 0, -1, 1),
        DECLARED(Dorvo_2_MSCG_15, 4, "TraceabilityDiagTable", 0, 0, -1, 1),
        DECLARED(Dorvo_2_OCNS_14, 0, "AutoTarget", 0, 1, -1, 2),
        DECLARED(Dorvo_2_UIXS_1, 0, "UserIndexNo", 0, 2, -1, 3),
        // the tolerance tables: enables 0..1, limits -2000..2000 or 0..2000
        DECLARED(Dorvo_1_LMTG_102, 1, "UpperEnableL", 0, 1, -1, 2),
        DECLARED(Dorvo_1_LMTG_102, 2, "UpperValueL", -2000, 2000, -2001, 2001),
        DECLARED(Dorvo_1_LMTG_102, 42, "UpperValueE", 0, 2000, -1, 2001),
        DECLARED(Dorvo_1_STVS_102, 61, "LowerValueMI", 0, 2000, -1, 2001),
        DECLARED(Dorvo_1_STVS_102, 141, "LowerValueOpacity_2", -2000, 2000, -2001, 2001),
        // protocol 3
        DECLARED(Dorvo_3_COMS_5, 0, "OperationMode", 0, 1, -1, 2),
        DECLARED(Dorvo_3_DEVS_23, 0, "WakeOnModeOnOff", 0, 1, -1, 2),
        DECLARED(Dorvo_3_LANS_0, 0, "LanEnable", 0, 6, -1, 7),
        DECLARED(Dorvo_3_LANS_1, 0, "LanPort", 1024, 49151, 1023, 49152),
        DECLARED(Dorvo_3_LANS_2, 2, "SecurityTypeA", 0, 1, -1, 2),
        DECLARED(Dorvo_3_LANS_3, 0, "ControlChannel", 0, 14, -1, 15),
        DECLARED(Dorvo_3_LANS_3, 1, "BeaconInterval", 100, 1000, 99, 1001),
        DECLARED(Dorvo_3_LANS_3, 2, "DTIMperiod", 1, 255, 0, 256),
        DECLARED(Dorvo_3_LANG_4, 0, "SettingNo", 1, 4, 0, 5),
        DECLARED(Dorvo_3_LANS_4, 2, "SecurityTypeI", 0, 2, -1, 3),
        DECLARED(Dorvo_3_LANS_5, 2, "TransRate", 0, 20, -1, 21),
        DECLARED(Dorvo_3_LANS_7, 0, "BluetoothPowerLevel", 1, 14, 0, 15),
        DECLARED(Dorvo_3_dset_18, 0, "TestValue", -1000, 1000, -1001, 1001),
        DECLARED(Dorvo_3_lang_0, 0, "TestRequest", 0, 255, -1, 256),
        DECLARED(Dorvo_3_lang_5, 0, "LogNo", 0, 9, -1, 10),
    }, 8);
}

TEST(DorvoSetters, AutoTargetThreshold) {
    CheckDeclaredCases({{"OCNS_15", Make<Dorvo_2_OCNS_15>(), 0, "AutoTargetThreshold", {0.01, 9.99, 5.0}, {0.0, 10.0, 0.0099}},
                        {"OCNG_15", Make<Dorvo_2_OCNG_15>(), 0, "AutoTargetThreshold", {0.01, 9.99}, {0.0, 10.0}}},
                       false);
    Dorvo_2_OCNS_15 c;
    c.SetParam0_0p01To9p99(0.01f);
    EXPECT_EQ(c.AutoTargetThreshold->value, 0.01f);
    c.SetParam0_0p01To9p99(9.99f);
    for (const float bad : {0.0f, 10.0f, -0.01f})
        ExpectRefused([&] { c.SetParam0_0p01To9p99(bad); }, std::to_string(bad));
    EXPECT_EQ(c.AutoTargetThreshold->value, 9.99f);
    const Bytes p = c.MakeSendPayload();
    float sent = 0;
    std::memcpy(&sent, p.data() + 4, 4);
    EXPECT_EQ(sent, 9.99f);
}

// A list through a named setter or the checked store: exactly the field's
// count, every element in range; a refusal leaves the list as it was.
TEST(DorvoSetters, Lists) {
    using D = std::vector<double>;
    using F = std::vector<float>;
    using U = std::vector<std::uint8_t>;
    {
        Dorvo_2_LMTS_106 c;
        c.SetParamArray0_M1To100(D(14, 100));
        c.SetParamArray0_M1To100(D(14, -1));
        for (const D& bad : {D(13, 0), D(15, 0), [] { D v(14, 0); v[3] = -2; return v; }(),
                             [] { D v(14, 0); v[13] = 101; return v; }()})
            ExpectRefused([&] { c.SetParamArray0_M1To100(bad); }, "IndexNo of " + std::to_string(bad.size()));
        EXPECT_EQ(c.IndexNo->values, std::vector<std::int16_t>(14, -1));
        Dorvo_2_STVS_106 t;
        t.SetParamArray1_M1To100(D(14, 17));
        ExpectRefused([&] { t.SetParamArray1_M1To100(D(14, 101)); }, "target IndexNo 101");
        EXPECT_EQ(t.IndexNo->values, std::vector<std::int16_t>(14, 17));
    }
    {
        Dorvo_1_VALS_100 c;
        c.SetParamArray1_0To300(F(31, 0.0f));
        c.SetParamArray2_0To300(F(31, 300.0f));
        for (const F& bad : {F(30, 1.0f), F(32, 1.0f), [] { F v(31, 1.0f); v[5] = -0.5f; return v; }(),
                             [] { F v(31, 1.0f); v[30] = 300.5f; return v; }()}) {
            ExpectRefused([&] { c.SetParamArray1_0To300(bad); }, "Ref1");
            ExpectRefused([&] { c.SetParamArray2_0To300(bad); }, "Ref2");
        }
        EXPECT_EQ(c.Ref1->values, F(31, 0.0f));
        EXPECT_EQ(c.Ref2->values, F(31, 300.0f));
    }
    {
        Dorvo_1_VALS_10 v1;
        Dorvo_2_VALS_15 v15;
        Dorvo_2_STVS_80 header;
        v1.SetParamArray13_ExactSize(U(16, 0xDD));
        v15.SetParamArray13_ExactSize(U(16, 0xDD));
        header.SetParamArray14_ExactSize(U(16, 0xEE));
        for (const std::size_t n : {15u, 17u}) {
            ExpectRefused([&] { v1.SetParamArray13_ExactSize(U(n, 1)); }, "VALS_10 Uuid");
            ExpectRefused([&] { v15.SetParamArray13_ExactSize(U(n, 1)); }, "VALS_15 Uuid");
            ExpectRefused([&] { header.SetParamArray14_ExactSize(U(n, 1)); }, "STVS_80 Uuid");
        }
        EXPECT_EQ(v1.Uuid->values, U(16, 0xDD));
        EXPECT_EQ(v15.Uuid->values, U(16, 0xDD));
        EXPECT_EQ(header.Uuid->values, U(16, 0xEE));
        Dorvo_2_CDTS_13 prop;
        prop.SetCheckedArray(7, D(16, 9), 0, 255);
        ExpectRefused([&] { prop.SetCheckedArray(7, D(17, 9), 0, 255); }, "uuid of 17");
        EXPECT_EQ(prop.uuid->values, U(16, 9));
    }
    {
        // Addresses: four elements of 0..255, checked on their full value.
        Dorvo_3_LANS_4 c;
        for (std::size_t index : {3u, 4u, 5u}) {
            SCOPED_TRACE(c.ParamAt(index).Name());
            c.SetCheckedArray(index, {192, 168, 0, 1}, 0, 255);
            for (const D& bad : {D{192, 168, 0, 256}, D{192, 168, 0}, D{1, 2, 3, 4, 5}, D{65536, 0, 0, 1}})
                ExpectRefused([&] { c.SetCheckedArray(index, bad, 0, 255); }, "address");
            EXPECT_EQ(static_cast<ParamArray_t<std::uint16_t>&>(c.ParamAt(index)).values,
                      (std::vector<std::uint16_t>{192, 168, 0, 1}));
        }
    }
}

// Byte strings take at most their size, zero-padded (CheckTextCases).
TEST(DorvoSetters, ByteStringsTakeAtMostTheirSize) {
    Dorvo_1_VALS_10 sample;
    Dorvo_2_STVS_2 target;
    Dorvo_2_UIXS_1 names;
    Dorvo_3_BLTS_0 pin;
    Dorvo_3_BLTS_1 address;
    Dorvo_3_LANS_2 adhoc;
    Dorvo_3_LANS_3 plus;
    Dorvo_3_LANS_4 infra;
    Dorvo_3_lans_0 test;
    CheckTextCases({
        {"VALS_10 DataName", [&]() -> Param_ucharstr& { return *sample.DataName; }, 30},
        {"STVS_2 DataName", [&]() -> Param_ucharstr& { return *target.DataName; }, 30},
        {"UIXS_1 UserIndexName", [&]() -> Param_ucharstr& { return *names.UserIndexName; }, 10},
        {"UIXS_1 UserClassName", [&]() -> Param_ucharstr& { return *names.UserClassName; }, 10},
        {"BLTS_0 BluetoothPIN", [&]() -> Param_ucharstr& { return *pin.BluetoothPIN; }, 8},
        {"BLTS_1 PrinterAddress", [&]() -> Param_ucharstr& { return *address.PrinterAddress; }, 12},
        {"LANS_2 Passkey", [&]() -> Param_ucharstr& { return *adhoc.Passkey; }, 63},
        {"LANS_3 Ssid", [&]() -> Param_ucharstr& { return *plus.Ssid; }, 32},
        {"LANS_4 Ssid", [&]() -> Param_ucharstr& { return *infra.Ssid; }, 32},
        {"LANS_4 Passkey", [&]() -> Param_ucharstr& { return *infra.Passkey; }, 63},
        {"lans_0 TestData", [&]() -> Param_ucharstr& { return *test.TestData; }, 1024},
    });
    // A 4-digit PIN after an 8-digit one leaves no trace of the longer one.
    pin.BluetoothPIN->SetText("12345678");
    pin.BluetoothPIN->SetText("4321");
    EXPECT_EQ(pin.MakeSendPayload(), Cat(Hex({0, 0, 0, 0, '4', '3', '2', '1'}), Zeros(4)));
}

}  // namespace
