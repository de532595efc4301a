// The Jekra target, sample, Bluetooth and wireless LAN classes against their
// class index: code, variant, field counts, payload sizes and secret marks;
// the field names the offline keys are built from; the documented wire
// images and reply offsets; the saved-target bit list; the field groups the
// read and write twins share; and a copy sharing its fields.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "Sensor/Jekra/JekraCommands.h"
#include "Sensor/Layouts/TargetBitList.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace jekra_catalogue {

using namespace CommandCatalogue;

std::vector<Row> ClassIndex() {
    return {
        // target records
        ROW(Jekra_1_STVG_2, 1, 17, 6, 69), WRITE(Jekra_1_STVS_2, 18, 71),
        ROW(Jekra_2_STVG_2, 1, 17, 6, 69), WRITE(Jekra_2_STVS_2, 18, 71), WRITE(Jekra_3_STVS_2, 18, 71),
        ROW(Jekra_3_STVG_80, 1, 23, 6, 75), WRITE(Jekra_3_STVS_80, 24, 77),
        // warning level, spectra, colour values, parametric factors
        ROW(Jekra_1_STVG_8, 1, 1, 6, 6), WRITE(Jekra_1_STVS_8, 2, 8),
        ROW(Jekra_2_STVG_8, 1, 1, 6, 6), WRITE(Jekra_2_STVS_8, 2, 8),
        ROW(Jekra_3_STVG_8, 1, 1, 6, 6), WRITE(Jekra_3_STVS_8, 2, 8),
        ROW(Jekra_1_STVG_100, 1, 2, 6, 252), WRITE(Jekra_1_STVS_100, 3, 254),
        ROW(Jekra_3_STVG_100, 1, 2, 6, 252), WRITE(Jekra_3_STVS_100, 3, 254),
        ROW(Jekra_3_STVG_4, 2, 6, 8, 36), WRITE(Jekra_3_STVS_4, 8, 40),
        ROW(Jekra_5_STVG_4, 2, 6, 8, 36), WRITE(Jekra_5_STVS_4, 8, 40),
        ROW(Jekra_3_STVG_101, 2, 3, 8, 36), WRITE(Jekra_3_STVS_101, 5, 40),
        // target list, duplicate check, selected tolerance items
        READ(Jekra_3_STVG_9, 1, 142), ROW(Jekra_3_STVS_104, 2, 1, 22, 6),
        ROW(Jekra_3_STVG_106, 1, 1, 6, 32), WRITE(Jekra_3_STVS_106, 2, 34),
        READ(Jekra_3_LMTG_106, 1, 32), WRITE(Jekra_3_LMTS_106, 1, 32),
        // sample records and spectra
        ROW(Jekra_1_VALG_10, 1, 16, 6, 65), WRITE(Jekra_1_VALS_10, 17, 67),
        WRITE(Jekra_2_VALS_10, 17, 67), WRITE(Jekra_3_VALS_10, 17, 67),
        ROW(Jekra_1_VALG_12, 1, 3, 6, 42), WRITE(Jekra_1_VALS_12, 4, 44),
        WRITE(Jekra_2_VALS_12, 4, 44), WRITE(Jekra_3_VALS_12, 4, 44),
        ROW(Jekra_3_VALG_15, 1, 25, 6, 109), WRITE(Jekra_3_VALS_15, 26, 111),
        ROW(Jekra_1_VALG_100, 1, 2, 6, 252), ROW(Jekra_3_VALG_100, 1, 2, 6, 252),
        WRITE(Jekra_1_VALS_100, 3, 254), WRITE(Jekra_2_VALS_100, 3, 254), WRITE(Jekra_3_VALS_100, 3, 254),
        // Bluetooth (the PINs secret), remote and power, wireless test value
        SECRET(Jekra_4_BLTG_0, 0, 1, 4, 12), SECRET(Jekra_4_BLTS_0, 1, 0, 12, 4),
        READ(Jekra_4_BLTG_1, 1, 16), WRITE(Jekra_4_BLTS_1, 1, 16),
        SECRET(Jekra_4_BLTG_2, 0, 1, 4, 12), SECRET(Jekra_4_BLTS_2, 1, 0, 12, 4),
        READ(Jekra_4_BLTG_3, 1, 16), WRITE(Jekra_4_BLTS_3, 1, 16),
        SECRET(Jekra_4_BLTG_4, 0, 1, 4, 12), SECRET(Jekra_4_BLTS_4, 1, 0, 12, 4),
        WRITE(Jekra_4_COMS_1, 1, 6), WRITE(Jekra_4_COMS_5, 1, 6),
        READ(Jekra_4_DEVG_23, 1, 6), WRITE(Jekra_4_DEVS_23, 1, 6), WRITE(Jekra_4_DEVS_25, 0, 4),
        WRITE(Jekra_4_dset_18, 1, 6),
        // wireless LAN settings (pass keys secret; the SSID alone is not)
        READ(Jekra_4_LANG_0, 1, 5), WRITE(Jekra_4_LANS_0, 1, 5),
        READ(Jekra_4_LANG_1, 1, 8), WRITE(Jekra_4_LANS_1, 1, 8),
        SECRET(Jekra_4_LANG_2, 0, 4, 4, 84), SECRET(Jekra_4_LANS_2, 4, 0, 84, 4),
        READ(Jekra_4_LANG_3, 5, 43), WRITE(Jekra_4_LANS_3, 5, 43),
        SECRET(Jekra_4_LANG_4, 1, 7, 5, 125), SECRET(Jekra_4_LANS_4, 8, 0, 126, 4),
        READ(Jekra_4_LANG_5, 3, 7), WRITE(Jekra_4_LANS_5, 3, 7),
        READ(Jekra_4_LANG_6, 3, 10), READ(Jekra_4_LANG_7, 1, 5), WRITE(Jekra_4_LANS_7, 1, 5),
        // wireless LAN diagnostics
        ROW(Jekra_4_lang_0, 1, 1, 6, 1028), WRITE(Jekra_4_lans_0, 1, 1028),
        READ(Jekra_4_lang_2, 1, 6), WRITE(Jekra_4_lans_2, 1, 6),
        READ(Jekra_4_lang_4, 1, 5), ROW(Jekra_4_lang_5, 1, 6, 5, 26),
    };
}

TEST(JekraCatalogue, EveryClassMatchesTheClassIndex) {
    const auto rows = ClassIndex();
    ExpectIndexIsTheRegistry(rows, {"Sensor/Jekra/Jekra1Samples", "Sensor/Jekra/Jekra1Targets", "Sensor/Jekra/Jekra2",
                                    "Sensor/Jekra/Jekra3Samples", "Sensor/Jekra/Jekra3Targets", "Sensor/Jekra/Jekra4",
                                    "Sensor/Jekra/Jekra5"});
    Extra extra;
    extra.codeAt = 8;  // "Jekra_<version>_"
    CheckRows(rows, "Jekra_", extra);
}

// "lang" and "LANG" are different code words.
TEST(JekraCatalogue, LowerCaseCodesAreCodesOfTheirOwn) {
    EXPECT_NE(Jekra_4_lang_0().GetCode(), Jekra_4_LANG_0().GetCode());
    EXPECT_NE(Jekra_4_lans_2().GetCode(), Jekra_4_LANS_2().GetCode());
    EXPECT_EQ(Jekra_4_lang_5().GetCode(), MakeCommandCode("lang"));
    EXPECT_EQ(Jekra_4_dset_18().GetCode(), MakeCommandCode("dset"));
}

// Field names that offline keys and handlers are built from, at their wire
// positions, with the kinds the tables give.
TEST(JekraCatalogue, FieldNamesAndKindsFollowTheTables) {
    CheckFieldsAt({
        {"STVS_2", Make<Jekra_1_STVS_2>(), 7, "DataName", ParamKind::Bytes},
        {"STVS_2", Make<Jekra_1_STVS_2>(), 8, "GroupNo", ParamKind::Array},
        {"STVS_2", Make<Jekra_1_STVS_2>(), 14, "Uuid", ParamKind::Array},
        {"STVS_2", Make<Jekra_1_STVS_2>(), 17, "InputAttr", ParamKind::UInt8},
        {"STVS_80", Make<Jekra_3_STVS_80>(), 18, "TraceabilityAttr", ParamKind::Int8},
        {"STVS_80", Make<Jekra_3_STVS_80>(), 23, "TraceabilityDiagTable", ParamKind::Int8},
        {"STVS_8", Make<Jekra_1_STVS_8>(), 1, "WarningLevel", ParamKind::UInt16},
        {"STVS_100", Make<Jekra_3_STVS_100>(), 2, "Ref2", ParamKind::Array},
        {"STVS_4", Make<Jekra_5_STVS_4>(), 7, "InputData2", ParamKind::Array},
        {"STVS_101", Make<Jekra_3_STVS_101>(), 4, "ParametricDE00", ParamKind::Array},
        {"STVG_9", Make<Jekra_3_STVG_9>(), 0, "IsTarget", ParamKind::Array},
        {"STVS_104", Make<Jekra_3_STVS_104>(), 2, "DuplicationNo", ParamKind::UInt16},
        {"LMTS_106", Make<Jekra_3_LMTS_106>(), 0, "IndexNo", ParamKind::Array},
        {"VALS_10", Make<Jekra_3_VALS_10>(), 13, "Uuid", ParamKind::Array},
        {"VALS_10", Make<Jekra_3_VALS_10>(), 16, "LinkTargetNo", ParamKind::UInt16},
        {"VALS_12", Make<Jekra_2_VALS_12>(), 3, "JobID", ParamKind::Array},
        {"VALS_15", Make<Jekra_3_VALS_15>(), 19, "JobID", ParamKind::Array},
        {"VALS_15", Make<Jekra_3_VALS_15>(), 23, "TraceabilityGcalTable", ParamKind::Int8},
        {"BLTS_0", Make<Jekra_4_BLTS_0>(), 0, "BluetoothPIN", ParamKind::Bytes},
        {"BLTG_3", Make<Jekra_4_BLTG_3>(), 0, "ScannerAddress", ParamKind::Bytes},
        {"COMS_5", Make<Jekra_4_COMS_5>(), 0, "OperationMode", ParamKind::UInt16},
        {"dset_18", Make<Jekra_4_dset_18>(), 0, "WlanTestValue", ParamKind::Int16},
        {"LANS_1", Make<Jekra_4_LANS_1>(), 0, "LanPort", ParamKind::Int32},
        {"LANG_4", Make<Jekra_4_LANG_4>(), 0, "SettingNum", ParamKind::UInt8},
        {"LANS_4", Make<Jekra_4_LANS_4>(), 7, "Passkey", ParamKind::Bytes},
        {"lang_0", Make<Jekra_4_lang_0>(), 0, "TestDataNum", ParamKind::UInt16},
        {"lans_2", Make<Jekra_4_lans_2>(), 0, "Rssi", ParamKind::Int16},
        {"lang_4", Make<Jekra_4_lang_4>(), 0, "LogCount", ParamKind::UInt8},
        {"lang_5", Make<Jekra_4_lang_5>(), 0, "LogNum", ParamKind::UInt8},
        {"lang_5", Make<Jekra_4_lang_5>(), 4, "LogMemo1", ParamKind::Array},
        {"lang_5", Make<Jekra_4_lang_5>(), 6, "LogMemo2", ParamKind::Array},
    });
    EXPECT_EQ(Jekra_3_STVS_100().KeyOf(*Jekra_3_STVS_100().Ref1), "STV_100_Ref1");
    Jekra_4_LANS_7 power;
    EXPECT_EQ(power.KeyOf(*power.BluetoothPowerLevel), "LAN_7_BluetoothPowerLevel");
}

// A read class and its write twin carry the same fields with the same
// ranges (the write class's keys shifted by the key fields it sends).
TEST(JekraCatalogue, ReadAndWriteTwinsAgreeFieldForField) {
    {
        Jekra_1_STVG_2 g; Jekra_1_STVS_2 s;
        ExpectFieldsAgree(g, s);
    }
    {
        Jekra_2_STVG_2 g; Jekra_2_STVS_2 s;
        ExpectFieldsAgree(g, s);
    }
    {
        Jekra_3_STVG_80 g; Jekra_3_STVS_80 s;
        ExpectFieldsAgree(g, s);
    }
    {
        Jekra_3_STVG_4 g; Jekra_3_STVS_4 s;
        ExpectFieldsAgree(g, s);
    }
    {
        Jekra_5_STVG_4 g; Jekra_5_STVS_4 s;
        ExpectFieldsAgree(g, s);
    }
    {
        Jekra_1_VALG_10 g; Jekra_1_VALS_10 s;
        ExpectFieldsAgree(g, s);
    }
    {
        Jekra_3_VALG_15 g; Jekra_3_VALS_15 s;
        ExpectFieldsAgree(g, s);
    }
    {
        Jekra_3_STVG_106 g; Jekra_3_STVS_106 s;
        ExpectFieldsAgree(g, s);
    }
    {
        Jekra_4_LANG_4 g; Jekra_4_LANS_4 s;
        ExpectFieldsAgree(g, s);
    }
    {
        Jekra_4_LANG_3 g; Jekra_4_LANS_3 s;
        ExpectFieldsAgree(g, s);
    }
    // The header with traceability is the header, then six signed bytes;
    // VALS_15 is VALS_10, then VALS_12's job fields, then the same six.
    {
        Jekra_3_STVS_2 plain; Jekra_3_STVS_80 traced;
        ExpectFieldsAgree(plain, traced);
    }
    {
        Jekra_3_VALS_10 header; Jekra_3_VALS_12 job; Jekra_3_VALS_15 all;
        ExpectFieldsAgree(header, all);
        for (std::size_t i = 1; i < job.ParamCount(); ++i)
            EXPECT_STREQ(job.ParamAt(i).Name(), all.ParamAt(16 + i).Name());
        for (std::size_t i = 18; i < 24; ++i)
            EXPECT_STREQ(Jekra_3_STVS_80().ParamAt(i).Name(), all.ParamAt(i + 2).Name());
    }
}

float FloatAt(const Bytes& b, std::size_t at) {
    float f = 0;
    std::memcpy(&f, b.data() + at, 4);
    return f;
}

TEST(JekraCatalogue, RequestPayloadsMatchTheDocumentedBytes) {
    const std::vector<WireCase> cases = {
        {"STVG_2 target 1000", Built<Jekra_1_STVG_2>([](auto& c) { c.TargetNo->value = 1000; }),
         Hex({0x02, 0, 0, 0, 0xE8, 0x03})},
        {"STVS_104 target 1100", Built<Jekra_3_STVS_104>([](auto& c) {
             c.TargetNo->value = 1100;
             for (std::size_t i = 0; i < 16; ++i) c.Uuid->values[i] = static_cast<std::uint8_t>(0xA0 + i);
         }),
         Hex({104, 0, 0, 0, 0x4C, 0x04, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC,
              0xAD, 0xAE, 0xAF})},
        {"fresh LANS_2", Built<Jekra_4_LANS_2>([](auto&) {}), Cat(Hex({2, 0, 0, 0}), Zeros(80))},
        {"fresh lans_2", Built<Jekra_4_lans_2>([](auto&) {}), Hex({2, 0, 0, 0, 0, 0})},
        {"LANG_4 setting 3", Built<Jekra_4_LANG_4>([](auto& c) { c.SettingNum->value = 3; }), Hex({4, 0, 0, 0, 3})},
        {"LANS_3 beacon and high throughput", Built<Jekra_4_LANS_3>([](auto& c) {
             c.ControlChannel->value = 11;
             c.BeaconInterval->value = 0x0302;
             c.HighThroughputFunction->value = 0x00FF;
         }),
         Cat(Cat(Hex({3, 0, 0, 0, 11, 0x02, 0x03}), Zeros(34)), Hex({0xFF, 0}))},
        {"LANS_2 address 192.168.0.1", Built<Jekra_4_LANS_2>([](auto& c) {
             c.SetCheckedArray(0, {192, 168, 0, 1}, 0, 255);
         }),
         Cat(Hex({2, 0, 0, 0, 0xC0, 0, 0xA8, 0, 0, 0, 1, 0}), Zeros(72))},
        {"DEVS_25", Built<Jekra_4_DEVS_25>([](auto&) {}), Hex({25, 0, 0, 0})},
        {"dset_18 -1000", Built<Jekra_4_dset_18>([](auto& c) { c.WlanTestValue->value = -1000; }),
         Hex({18, 0, 0, 0, 0x18, 0xFC})},
        {"lang_0 test data 255", Built<Jekra_4_lang_0>([](auto& c) { c.TestDataNum->value = 255; }),
         Hex({0, 0, 0, 0, 0xFF, 0})},
        {"STVG_106 target 1100", Built<Jekra_3_STVG_106>([](auto& c) { c.TargetNo->value = 1100; }),
         Hex({106, 0, 0, 0, 0x4C, 0x04})},
    };
    CheckWireCases(cases);
}

// In the write classes every header field stands two bytes further on than
// in the read classes; a name of 30 bytes has no terminator.
TEST(JekraCatalogue, TargetHeaderWriteOffsets) {
    Jekra_1_STVS_2 c;
    c.TargetNo->value = 12;
    c.Year->value = 0x11;
    c.DataName->SetText(std::string(30, 'N'));
    c.GroupNo->values = {1, 2, 3, 4, 50};
    c.SetParamArray14_ExactSize(std::vector<std::uint8_t>(16, 0x5A));
    c.DiagnosisInfo->value = 63;
    c.InputAttr->value = 3;
    const Bytes p = c.MakeSendPayload();
    ASSERT_EQ(p.size(), 71u);
    EXPECT_EQ(p[4], 12);
    EXPECT_EQ(p[6], 0x11);
    EXPECT_EQ(Bytes(p.begin() + 12, p.begin() + 42), Bytes(30, 'N'));
    EXPECT_EQ(Bytes(p.begin() + 42, p.begin() + 47), Hex({1, 2, 3, 4, 50}));
    EXPECT_EQ(Bytes(p.begin() + 52, p.begin() + 68), Bytes(16, 0x5A));
    EXPECT_EQ(p[69], 63);
    EXPECT_EQ(p[70], 3);

    c.DataName->SetText("ABCDE");
    const Bytes q = c.MakeSendPayload();
    EXPECT_EQ(Bytes(q.begin() + 12, q.begin() + 17), Bytes({'A', 'B', 'C', 'D', 'E'}));
    EXPECT_EQ(Bytes(q.begin() + 17, q.begin() + 42), Zeros(25));

    // The header with traceability: the same offsets, then six signed bytes.
    Jekra_3_STVS_80 t;
    t.TargetNo->value = 1100;
    t.InputAttr->value = 2;
    t.TraceabilityAttr->value = 1;
    t.TraceabilityGcalTable->value = -1;
    const Bytes r = t.MakeSendPayload();
    ASSERT_EQ(r.size(), 77u);
    EXPECT_EQ(r[70], 2);
    EXPECT_EQ(r[71], 1);
    EXPECT_EQ(r[74], 0xFF);
    EXPECT_EQ(r[76], 0);
}

TEST(JekraCatalogue, SpectraAndSampleRecordOffsets) {
    Jekra_1_STVS_100 spectra;
    spectra.TargetNo->value = 1000;
    spectra.SetParamArray1_0To300(std::vector<float>(31, 1.5f));
    spectra.SetParamArray2_0To300(std::vector<float>(31, 300.0f));
    const Bytes p = spectra.MakeSendPayload();
    ASSERT_EQ(p.size(), 254u);
    EXPECT_EQ(p[4], 0xE8);
    EXPECT_EQ(p[5], 0x03);
    EXPECT_EQ(FloatAt(p, 6), 1.5f);
    EXPECT_EQ(FloatAt(p, 126), 1.5f);
    EXPECT_EQ(FloatAt(p, 130), 300.0f);
    EXPECT_EQ(FloatAt(p, 250), 300.0f);

    Jekra_3_VALS_15 sample;
    sample.SampleNo->value = 5100;
    sample.LinkTargetNo->value = 0x0102;
    sample.JobName->SetText("JOB");
    sample.StepNum->value = 19;
    sample.JobID->values[0] = 0xCD;
    sample.TraceabilityGcalTable->value = -1;
    const Bytes s = sample.MakeSendPayload();
    ASSERT_EQ(s.size(), 111u);
    EXPECT_EQ(s[65], 0x02);
    EXPECT_EQ(s[66], 0x01);
    EXPECT_EQ(Bytes(s.begin() + 67, s.begin() + 70), Bytes({'J', 'O', 'B'}));
    EXPECT_EQ(s[87], 19);
    EXPECT_EQ(s[89], 0xCD);
    EXPECT_EQ(s[108], 0xFF);
}

TEST(JekraCatalogue, RepliesFillTheirFieldsAtTheDocumentedOffsets) {
    {
        Jekra_1_STVG_2 c;
        Bytes body = Zeros(65);
        body[0] = 26;      // Year, at payload offset 4
        body[64] = 3;      // InputAttr, at payload offset 68
        body[63] = 0x2A;   // DiagnosisInfo
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.Year->value, 26);
        EXPECT_EQ(c.InputAttr->value, 3);
        EXPECT_EQ(c.DiagnosisInfo->value, 0x2A);
        Jekra_1_STVG_2 shorter;
        EXPECT_FALSE(shorter.parse(shorter.GetCode(), kOk, Reply(shorter, Zeros(64))));
    }
    {
        Jekra_3_STVG_80 c;
        Bytes body = Zeros(71);
        body[70] = 0xFF;  // TraceabilityDiagTable, at payload offset 74
        body[68] = 0xFF;  // TraceabilityGcalTable
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.TraceabilityDiagTable->value, -1) << "a reply is stored without the setter limits";
        EXPECT_EQ(c.TraceabilityGcalTable->value, -1);
    }
    {
        Jekra_4_lang_2 c;
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, Hex({0xC4, 0xFF}))));
        EXPECT_EQ(c.Rssi->value, -60);
    }
    {
        Jekra_4_lang_5 c;
        Bytes body = Zeros(22);
        body[0] = 0x34; body[1] = 0x12;  // LogValue1
        body[4] = 0xA1;                  // LogMemo1[0], at payload offset 8
        body[9] = 0xA6;                  // LogMemo1[5]
        body[10] = 0x77;                 // LogValue4, at payload offset 14
        body[11] = 0xB1;                 // LogMemo2[0]
        body[21] = 0xBB;                 // LogMemo2[10]
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.LogValue1->value, 0x1234);
        EXPECT_EQ(c.LogMemo1->values[0], 0xA1);
        EXPECT_EQ(c.LogMemo1->values[5], 0xA6);
        EXPECT_EQ(c.LogValue4->value, 0x77);
        EXPECT_EQ(c.LogMemo2->values[0], 0xB1);
        EXPECT_EQ(c.LogMemo2->values[10], 0xBB);
    }
    {
        Jekra_4_BLTG_1 c;
        const std::string address = "0012AB34CD56";
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, Bytes(address.begin(), address.end()))));
        EXPECT_EQ(c.PrinterAddress->Text(), address);
    }
    {
        Jekra_3_VALG_15 c;
        Bytes body = Zeros(105);
        body[102] = 0xFF;  // TraceabilityGcalTable, at payload offset 106
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.TraceabilityGcalTable->value, -1);
    }
    {
        Jekra_3_STVG_100 c;
        EXPECT_EQ(c.Ref1->values, std::vector<float>(31, 0.0f));
        Bytes body;
        for (int i = 0; i < 62; ++i) {
            const float f = static_cast<float>(i) + 0.25f;
            Bytes b(4);
            std::memcpy(b.data(), &f, 4);
            body = Cat(body, b);
        }
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.Ref1->values[0], 0.25f);
        EXPECT_EQ(c.Ref2->values[30], 61.25f);
    }
}

std::vector<std::int32_t> SavedTargets(const Bytes& reply) {
    Jekra_3_STVG_9 c;
    EXPECT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, reply)));
    std::array<std::int32_t, 2600> out{};
    const std::size_t n = DecodeTargetBitList(std::span<const std::uint8_t>(c.IsTarget->values), kJekra3TargetCount,
                                              std::span<std::int32_t>(out));
    return std::vector<std::int32_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
}

TEST(JekraCatalogue, SavedTargetListReadsMostSignificantBitFirst) {
    ASSERT_EQ(Jekra_3_STVG_9().IsTarget->Count(), 138u);
    EXPECT_TRUE(SavedTargets(Zeros(138)).empty());
    Bytes bits = Zeros(138);
    bits[0] = 0x80;
    bits[137] = 0x10;
    EXPECT_EQ(SavedTargets(bits), (std::vector<std::int32_t>{1, 1100}));
    bits = Zeros(138);
    bits[0] = 0x01;
    bits[1] = 0x80;
    EXPECT_EQ(SavedTargets(bits), (std::vector<std::int32_t>{8, 9}));
    bits = Zeros(138);
    bits[137] = 0x0F;
    EXPECT_TRUE(SavedTargets(bits).empty()) << "the low nibble of the last byte is no target";
}

TEST(JekraCatalogue, ACopyOfTheColourValueReadSharesItsFields) {
    Jekra_5_STVG_4 c;
    c.TargetNo->value = 1100;
    c.DataType->value = 1;
    Bytes body = Hex({1, 0, 22, 0, 0, 0, 23, 0});
    for (const float f : {-300.0f, 1.5f, 2.5f, 3.5f, 4.5f, 300.0f}) {
        Bytes b(4);
        std::memcpy(b.data(), &f, 4);
        body = Cat(body, b);
    }
    ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
    const Jekra_5_STVG_4 copy(c);
    EXPECT_EQ(copy.GetCode(), c.GetCode());
    EXPECT_EQ(copy.GetIdBlock(), c.GetIdBlock());
    EXPECT_EQ(copy.DispCondObs1->value, 1);
    EXPECT_EQ(copy.DispCondIll1->value, 22);
    EXPECT_EQ(copy.DispCondIll2->value, 23);
    EXPECT_EQ(copy.InputData1->values, (std::vector<float>{-300.0f, 1.5f, 2.5f}));
    EXPECT_EQ(copy.InputData2->values, (std::vector<float>{3.5f, 4.5f, 300.0f}));
    EXPECT_EQ(copy.MakeSendPayload(), Hex({4, 0, 0, 0, 0x4C, 0x04, 1, 0}));
    copy.InputData1->values[0] = 7.0f;
    EXPECT_EQ(c.InputData1->values[0], 7.0f) << "the copy and its source share one field";
}

}  // namespace jekra_catalogue
