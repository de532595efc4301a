// The Lodrix protocol-1 and protocol-2 command classes against their class
// index: code, variant, field counts and payload sizes, the documented wire
// images, replies, and the protocol-2 twins that repeat a protocol-1 layout
// with their own bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Sensor/Lodrix/Lodrix1Commands.h"
#include "Sensor/Lodrix/Lodrix2Commands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"
#include "support/CatalogueRows.h"

namespace {

using namespace CommandCatalogue;

std::vector<Row> Protocol1Index() {
    return {
        // calibration, status, measurement mode, latest data
        WRITE(Lodrix_1_CALB_0, 1, 6), READ(Lodrix_1_CLSG_6, 1, 6), READ(Lodrix_1_MCNG_4, 1, 6),
        WRITE(Lodrix_1_MCNS_4, 1, 6), ROW(Lodrix_1_MSCG_100, 2, 2, 8, 316), READ(Lodrix_1_STSG_4, 1, 6),
        READ(Lodrix_1_STSG_6, 6, 10),
        // usage counters
        READ(Lodrix_1_MTRG_3, 1, 8), WRITE(Lodrix_1_MTRS_3, 1, 8), READ(Lodrix_1_MTRG_4, 6, 28),
        WRITE(Lodrix_1_MTRS_4, 6, 28), READ(Lodrix_1_MTRG_5, 3, 16), WRITE(Lodrix_1_MTRS_5, 3, 16),
        READ(Lodrix_1_MTRG_6, 4, 20), WRITE(Lodrix_1_MTRS_6, 4, 20), ROW(Lodrix_1_MTRG_7, 1, 2, 6, 12),
        WRITE(Lodrix_1_MTRS_7, 2, 10), READ(Lodrix_1_MTRG_8, 15, 64), WRITE(Lodrix_1_MTRS_8, 15, 64),
        // custom index, jobs
        READ(Lodrix_1_CDPG_0, 14, 32), WRITE(Lodrix_1_CDPS_0, 14, 32),
        ROW(Lodrix_1_JOBG_2, 2, 9, 8, 146), WRITE(Lodrix_1_JOBS_2, 11, 150),
        ROW(Lodrix_1_JOBG_3, 2, 12, 8, 28), WRITE(Lodrix_1_JOBS_3, 14, 32),
        ROW(Lodrix_1_JOBG_5, 2, 4, 8, 8), WRITE(Lodrix_1_JOBS_5, 6, 12),
        // targets and parametric factors
        ROW(Lodrix_1_STVG_2, 1, 17, 6, 69), WRITE(Lodrix_1_STVS_2, 18, 71),
        ROW(Lodrix_1_STVG_4, 2, 6, 8, 36), WRITE(Lodrix_1_STVS_4, 8, 40),
        ROW(Lodrix_1_STVG_8, 1, 1, 6, 6), WRITE(Lodrix_1_STVS_8, 2, 8),
        ROW(Lodrix_1_STVG_100, 1, 2, 6, 316), WRITE(Lodrix_1_STVS_100, 3, 318),
        ROW(Lodrix_1_STVG_101, 2, 3, 8, 36), WRITE(Lodrix_1_STVS_101, 5, 40),
        ROW(Lodrix_1_LMTG_101, 1, 3, 6, 36), WRITE(Lodrix_1_LMTS_101, 4, 38),
        // samples
        READ(Lodrix_1_VALG_1, 2, 8), ROW(Lodrix_1_VALG_10, 1, 16, 6, 65), WRITE(Lodrix_1_VALS_10, 17, 67),
        ROW(Lodrix_1_VALG_12, 1, 3, 6, 42), WRITE(Lodrix_1_VALS_12, 4, 44),
        ROW(Lodrix_1_VALG_100, 1, 2, 6, 316), WRITE(Lodrix_1_VALS_100, 3, 318), WRITE(Lodrix_1_D1DE_0, 1, 6),
        // tolerance tables: 63 items of 6 bytes
        ROW(Lodrix_1_LMTG_102, 1, 252, 6, 382), WRITE(Lodrix_1_LMTS_102, 253, 384),
        ROW(Lodrix_1_STVG_102, 2, 252, 8, 382), WRITE(Lodrix_1_STVS_102, 254, 386),
    };
}

std::vector<Row> Protocol2Index() {
    return {
        // UV adjustment
        ROW(Lodrix_2_FLOG_0, 1, 7, 6, 12), WRITE(Lodrix_2_FLOS_0, 8, 14),
        ROW(Lodrix_2_FLOG_1, 2, 2, 8, 628), WRITE(Lodrix_2_FLOS_1, 4, 632),
        ROW(Lodrix_2_FLOG_2, 2, 8, 8, 68), WRITE(Lodrix_2_FLOS_2, 10, 72),
        WRITE(Lodrix_2_FLOS_3, 1, 6), WRITE(Lodrix_2_FLOS_4, 1, 6),
        // conditions, user illuminant, latest data, counters
        READ(Lodrix_2_MCNG_19, 1, 6), WRITE(Lodrix_2_MCNS_19, 1, 6), ROW(Lodrix_2_MSCG_100, 2, 2, 8, 316),
        READ(Lodrix_2_OCNG_13, 1, 14), WRITE(Lodrix_2_OCNS_13, 1, 14),
        READ(Lodrix_2_MTRG_4, 10, 44), WRITE(Lodrix_2_MTRS_4, 10, 44),
        // the twins of protocol-1 classes
        READ(Lodrix_2_CDPG_0, 14, 32), WRITE(Lodrix_2_CDPS_0, 14, 32),
        ROW(Lodrix_2_JOBG_2, 2, 9, 8, 146), ROW(Lodrix_2_JOBG_3, 2, 12, 8, 28), ROW(Lodrix_2_JOBG_5, 2, 4, 8, 8),
        WRITE(Lodrix_2_JOBS_2, 11, 150), WRITE(Lodrix_2_JOBS_3, 14, 32), WRITE(Lodrix_2_JOBS_5, 6, 12),
        ROW(Lodrix_2_STVG_2, 1, 17, 6, 69), ROW(Lodrix_2_STVG_8, 1, 1, 6, 6),
        WRITE(Lodrix_2_STVS_2, 18, 71), WRITE(Lodrix_2_STVS_8, 2, 8),
        ROW(Lodrix_2_VALG_10, 1, 16, 6, 65), ROW(Lodrix_2_VALG_12, 1, 3, 6, 42), ROW(Lodrix_2_VALG_100, 1, 2, 6, 316),
        WRITE(Lodrix_2_VALS_10, 17, 67), WRITE(Lodrix_2_VALS_12, 4, 44), WRITE(Lodrix_2_VALS_100, 3, 318),
        // whiteness and tint tolerances, and the scratch tolerance tables
        ROW(Lodrix_2_LMTG_112, 1, 16, 6, 28), WRITE(Lodrix_2_LMTS_112, 17, 30),
        ROW(Lodrix_2_STVG_112, 2, 16, 8, 28), WRITE(Lodrix_2_STVS_112, 18, 32),
        WRITE(Lodrix_2_LMTS_102, 253, 384), WRITE(Lodrix_2_STVS_102, 254, 386),
    };
}

TEST(LodrixCatalogue, EveryProtocol1ClassMatchesTheClassIndex) {
    const auto rows = Protocol1Index();
    ExpectIndexIsTheRegistry(rows, {"Sensor/Lodrix/Lodrix1"});
    CheckRows(rows, "Lodrix_1_");
}

TEST(LodrixCatalogue, EveryProtocol2ClassMatchesTheClassIndex) {
    const auto rows = Protocol2Index();
    ExpectIndexIsTheRegistry(rows, {"Sensor/Lodrix/Lodrix2"});
    CheckRows(rows, "Lodrix_2_");
}

// Field names that trace lines and offline keys are built from, at their
// wire positions, and the field kinds the layouts fix.
TEST(LodrixCatalogue, FieldNamesAndKindsAtTheirPositions) {
    CheckFieldsAt({
        {"MSCG_100", Make<Lodrix_1_MSCG_100>(), 3, "Ref2", ParamKind::Array},
        {"STSG_6", Make<Lodrix_1_STSG_6>(), 5, "Second", ParamKind::UInt8},
        {"MTRS_4", Make<Lodrix_1_MTRS_4>(), 5, "MeasTimesForSCE", ParamKind::UInt32},
        {"MTRG_5", Make<Lodrix_1_MTRG_5>(), 2, "TimesForLightTrap", ParamKind::UInt32},
        {"MTRS_6", Make<Lodrix_1_MTRS_6>(), 2, "FlashTimesForColor_Xe2", ParamKind::UInt32},
        {"MTRS_7", Make<Lodrix_1_MTRS_7>(), 1, "FuncTimes", ParamKind::UInt32},
        {"MTRG_7", Make<Lodrix_1_MTRG_7>(), 1, "FuncID", ParamKind::UInt32},
        {"MTRS_8", Make<Lodrix_1_MTRS_8>(), 8, "KeyTimesForUp", ParamKind::UInt32},
        {"MTRS_8", Make<Lodrix_1_MTRS_8>(), 14, "KeyTimesForST", ParamKind::UInt32},
        {"CDPS_0", Make<Lodrix_1_CDPS_0>(), 13, "Custom14", ParamKind::Int16},
        {"JOBS_2", Make<Lodrix_1_JOBS_2>(), 4, "MeasCondGeometry", ParamKind::UInt16},
        {"JOBS_2", Make<Lodrix_1_JOBS_2>(), 5, "MeasCondUV", ParamKind::UInt8},
        {"JOBS_2", Make<Lodrix_1_JOBS_2>(), 6, "MeasCondArea", ParamKind::UInt8},
        {"JOBS_2", Make<Lodrix_1_JOBS_2>(), 9, "DataName", ParamKind::Bytes},
        {"JOBS_2", Make<Lodrix_1_JOBS_2>(), 10, "DispCondTargetNo", ParamKind::UInt16},
        {"JOBS_3", Make<Lodrix_1_JOBS_3>(), 7, "Custom1", ParamKind::Int16},
        {"JOBS_5", Make<Lodrix_1_JOBS_5>(), 2, "enable_mes", ParamKind::UInt8},
        {"STVS_2", Make<Lodrix_1_STVS_2>(), 8, "GroupNo", ParamKind::Array},
        {"STVS_2", Make<Lodrix_1_STVS_2>(), 13, "MeasCondUV", ParamKind::UInt8},
        {"STVS_2", Make<Lodrix_1_STVS_2>(), 14, "Uuid", ParamKind::Array},
        {"STVS_2", Make<Lodrix_1_STVS_2>(), 17, "InputAttr", ParamKind::UInt8},
        {"STVS_4", Make<Lodrix_1_STVS_4>(), 7, "InputData2", ParamKind::Array},
        {"STVS_8", Make<Lodrix_1_STVS_8>(), 1, "WarningLevel", ParamKind::UInt16},
        {"STVS_101", Make<Lodrix_1_STVS_101>(), 4, "ParametricDE00", ParamKind::Array},
        {"LMTS_101", Make<Lodrix_1_LMTS_101>(), 1, "ParametricCMC", ParamKind::Array},
        {"VALS_10", Make<Lodrix_1_VALS_10>(), 13, "Uuid", ParamKind::Array},
        {"VALS_10", Make<Lodrix_1_VALS_10>(), 16, "LinkTargetNo", ParamKind::UInt16},
        {"VALS_12", Make<Lodrix_1_VALS_12>(), 3, "JobID", ParamKind::Array},
        {"VALG_1", Make<Lodrix_1_VALG_1>(), 1, "SavedCountLimit", ParamKind::UInt16},
        {"FLOS_0", Make<Lodrix_2_FLOS_0>(), 1, "FluCoefMode", ParamKind::UInt16},
        {"FLOS_0", Make<Lodrix_2_FLOS_0>(), kFloConditionDateField, "Year", ParamKind::UInt8},
        {"FLOS_1", Make<Lodrix_2_FLOS_1>(), 3, "FluRefCorrVal", ParamKind::Array},
        {"FLOS_2", Make<Lodrix_2_FLOS_2>(), 2, "D", ParamKind::Float64},
        {"FLOS_2", Make<Lodrix_2_FLOS_2>(), 9, "DWS", ParamKind::Float64},
        {"FLOS_4", Make<Lodrix_2_FLOS_4>(), 0, "Execute", ParamKind::UInt16},
        {"OCNS_13", Make<Lodrix_2_OCNS_13>(), 0, "Name", ParamKind::Bytes},
        {"MTRS_4", Make<Lodrix_2_MTRS_4>(), 6, "MeasTimesForSCIE", ParamKind::UInt32},
        {"MTRS_4", Make<Lodrix_2_MTRS_4>(), 9, "MeasTimesForRef_Flu", ParamKind::UInt32},
    });
    // The spectra are single precision, the UV-adjustment arrays double.
    EXPECT_EQ(Lodrix_1_STVS_100().Ref1->GetSize(), 156u);
    EXPECT_EQ(Lodrix_2_FLOS_1().FluCoef->GetSize(), 312u);
}

TEST(LodrixCatalogue, RequestPayloadsMatchTheDocumentedBytes) {
    const std::vector<WireCase> cases = {
        {"CALB_0 white", Built<Lodrix_1_CALB_0>([](auto& c) { c.CalibrationType->value = 1; }), Hex({0, 0, 0, 0, 1, 0})},
        {"CALB_0 user", Built<Lodrix_1_CALB_0>([](auto& c) { c.CalibrationType->value = 2; }), Hex({0, 0, 0, 0, 2, 0})},
        {"CLSG_6", Built<Lodrix_1_CLSG_6>([](auto&) {}), Hex({6, 0, 0, 0})},
        {"STSG_4", Built<Lodrix_1_STSG_4>([](auto&) {}), Hex({4, 0, 0, 0})},
        {"STSG_6", Built<Lodrix_1_STSG_6>([](auto&) {}), Hex({6, 0, 0, 0})},
        {"MCNS_4 code 1", Built<Lodrix_1_MCNS_4>([](auto& c) { c.MeasCondMode->value = 1; }), Hex({4, 0, 0, 0, 1, 0})},
        {"MSCG_100 UV 1 trigger", Built<Lodrix_1_MSCG_100>([](auto& c) { c.MeasCondUV->value = 1; c.IsTrigger->value = 1; }),
         Hex({0x64, 0, 0, 0, 1, 0, 1, 0})},
        {"MTRG_7 function 0x1234", Built<Lodrix_1_MTRG_7>([](auto& c) { c.FuncNum->value = 0x1234; }),
         Hex({7, 0, 0, 0, 0x34, 0x12})},
        {"MTRS_7 function 0x1234, 0x01020304 uses",
         Built<Lodrix_1_MTRS_7>([](auto& c) { c.FuncNum->value = 0x1234; c.FuncTimes->value = 0x01020304; }),
         Hex({7, 0, 0, 0, 0x34, 0x12, 4, 3, 2, 1})},
        {"CDPS_0 Custom1 -31", Built<Lodrix_1_CDPS_0>([](auto& c) { c.Custom1->value = -31; }),
         Cat(Hex({0, 0, 0, 0, 0xE1, 0xFF}), Zeros(26))},
        {"JOBS_5 job 2 step 3 flags 1 0 1 1", Built<Lodrix_1_JOBS_5>([](auto& c) {
             c.JobNum->value = 2; c.StepNum->value = 3; c.enable_mes->value = 1;
             c.enable_next->value = 1; c.enable_end->value = 1; }),
         Hex({5, 0, 0, 0, 2, 0, 3, 0, 1, 0, 1, 1})},
        {"JOBG_3 job 4 step 19", Built<Lodrix_1_JOBG_3>([](auto& c) { c.JobNum->value = 4; c.StepNum->value = 19; }),
         Hex({3, 0, 0, 0, 4, 0, 19, 0})},
        {"STVG_2 target 1000", Built<Lodrix_1_STVG_2>([](auto& c) { c.TargetNo->value = 1000; }),
         Hex({2, 0, 0, 0, 0xE8, 0x03})},
        {"STVG_101 target 7 set 1", Built<Lodrix_1_STVG_101>([](auto& c) { c.TargetNo->value = 7; c.DataType->value = 1; }),
         Hex({101, 0, 0, 0, 7, 0, 1, 0})},
        {"LMTG_101 set 1", Built<Lodrix_1_LMTG_101>([](auto& c) { c.DataType->value = 1; }), Hex({101, 0, 0, 0, 1, 0})},
        {"D1DE_0 sample 5100", Built<Lodrix_1_D1DE_0>([](auto& c) { c.SampleNo->value = 5100; }),
         Hex({0, 0, 0, 0, 0xEC, 0x13})},
        {"VALG_1", Built<Lodrix_1_VALG_1>([](auto&) {}), Hex({1, 0, 0, 0})},
        {"MCNS_19 code 2", Built<Lodrix_2_MCNS_19>([](auto& c) { c.MeasCondUV->value = 2; }), Hex({0x13, 0, 0, 0, 2, 0})},
        {"OCNS_13 ABC", Built<Lodrix_2_OCNS_13>([](auto& c) { c.Name->SetText("ABC"); }),
         Cat(Hex({0x0D, 0, 0, 0, 0x41, 0x42, 0x43}), Zeros(7))},
        {"STVG_8 target 5", Built<Lodrix_2_STVG_8>([](auto& c) { c.TargetNo->value = 5; }), Hex({8, 0, 0, 0, 5, 0})},
        {"FLOS_4 execute", Built<Lodrix_2_FLOS_4>([](auto& c) { c.Execute->value = 1; }), Hex({4, 0, 0, 0, 1, 0})},
        {"FLOS_3 area 1", Built<Lodrix_2_FLOS_3>([](auto& c) { c.MeasCondArea->value = 1; }), Hex({3, 0, 0, 0, 1, 0})},
        {"FLOG_1 area 1 SCE", Built<Lodrix_2_FLOG_1>([](auto& c) { c.MeasCondArea->value = 1; c.DataType->value = 1; }),
         Hex({1, 0, 0, 0, 1, 0, 1, 0})},
        {"FLOS_0 area 1 Ganz 2099-12-31 23:59:58", Built<Lodrix_2_FLOS_0>([](auto& c) {
             c.MeasCondArea->value = 1; c.FluCoefMode->value = 5; c.Year->value = 99; c.Month->value = 12;
             c.Date->value = 31; c.Hour->value = 23; c.Minute->value = 59; c.Second->value = 58; }),
         Hex({0, 0, 0, 0, 1, 0, 5, 0, 99, 12, 31, 23, 59, 58})},
        {"STVG_102 target 5 type 1",
         Built<Lodrix_1_STVG_102>([](auto& c) { c.TargetNo->value = 5; c.DataType->value = 1; }),
         Hex({0x66, 0, 0, 0, 5, 0, 1, 0})},
        {"LMTS_102 type 1, L 1 / -2000", Built<Lodrix_1_LMTS_102>([](auto& c) {
             c.DataType->value = 1; c.UpperEnableL->value = 1; c.UpperValueL->value = -2000; }),
         Cat(Hex({0x66, 0, 0, 0, 1, 0, 1, 0x30, 0xF8}), Zeros(375))},
        {"LMTG_112 type 1", Built<Lodrix_2_LMTG_112>([](auto& c) { c.DataType->value = 1; }),
         Hex({0x70, 0, 0, 0, 1, 0})},
        {"STVS_112 target 1000, TintG_2 lower -1", Built<Lodrix_2_STVS_112>([](auto& c) {
             c.TargetNo->value = 1000; c.LowerValueTintG_2->value = -1; }),
         Cat(Cat(Hex({0x70, 0, 0, 0, 0xE8, 0x03, 0, 0}), Zeros(22)), Hex({0xFF, 0xFF}))},
        {"FLOS_2 D 1.0", Built<Lodrix_2_FLOS_2>([](auto& c) { c.DataType->value = 1; c.D->value = 1.0; }),
         Cat(Hex({2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}), Zeros(56))},
    };
    CheckWireCases(cases);
}

Bytes Floats(std::size_t n, float first) {
    Bytes out;
    for (std::size_t i = 0; i < n; ++i) {
        const float v = first + static_cast<float>(i);
        Bytes b(4);
        std::memcpy(b.data(), &v, 4);
        out = Cat(out, b);
    }
    return out;
}

// A reply that ends inside Ref2 is refused after Ref1 was filled; Ref2
// keeps its zeros.  The full reply fills both.
TEST(LodrixCatalogue, ASpectrumReplyWithoutRef2IsRefusedAfterRef1) {
    const auto check = [](InstrumentCommand& c, ParamArray_t<float>& ref1, ParamArray_t<float>& ref2) {
        const Bytes half = Reply(c, Floats(39, 10.0f));
        ASSERT_EQ(half.size(), 160u);
        EXPECT_FALSE(c.parse(c.GetCode(), kOk, half));
        EXPECT_EQ(ref1.values.front(), 10.0f);
        EXPECT_EQ(ref1.values.back(), 48.0f);
        EXPECT_EQ(ref2.values, std::vector<float>(39, 0.0f));
        const Bytes full = Reply(c, Cat(Floats(39, 10.0f), Floats(39, 100.0f)));
        ASSERT_EQ(full.size(), 316u);
        EXPECT_TRUE(c.parse(c.GetCode(), kOk, Cat(full, Hex({0xAA}))) ) << "bytes after the last field are ignored";
        EXPECT_EQ(ref2.values.back(), 138.0f);
    };
    {
        Lodrix_1_MSCG_100 c;
        check(c, *c.Ref1, *c.Ref2);
    }
    {
        Lodrix_2_MSCG_100 c;
        check(c, *c.Ref1, *c.Ref2);
    }
}

TEST(LodrixCatalogue, RepliesFillTheirFieldsInWireOrder) {
    {
        Lodrix_1_VALG_1 c;
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, Hex({0x2C, 0x01, 0xEC, 0x13}))));
        EXPECT_EQ(c.SavedCount->value, 300);
        EXPECT_EQ(c.SavedCountLimit->value, 5100);
    }
    {
        Lodrix_1_STSG_6 c;
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, Hex({26, 1, 15, 9, 30, 0}))));
        EXPECT_EQ(c.Year->value, 26);
        EXPECT_EQ(c.Month->value, 1);
        EXPECT_EQ(c.Date->value, 15);
        EXPECT_EQ(c.Hour->value, 9);
        EXPECT_EQ(c.Minute->value, 30);
        EXPECT_EQ(c.Second->value, 0);
    }
    {
        // A header reply is stored as received: no range applies to it.
        Lodrix_2_STVG_2 c;
        c.TargetNo->value = 12;
        Bytes body = Cat(Hex({26, 12, 31, 23, 59, 58}), Bytes(30, 'n'));
        body = Cat(body, Hex({1, 2, 3, 4, 51}));
        body = Cat(body, Hex({0, 1, 1, 2, 3}));
        body = Cat(Cat(body, Bytes(16, 0x5A)), Hex({0xFF, 64, 3}));
        ASSERT_EQ(body.size(), 65u);
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.Second->value, 58);
        EXPECT_EQ(c.DataName->Text(), std::string(30, 'n'));
        EXPECT_EQ(c.GroupNo->values, (std::vector<std::uint8_t>{1, 2, 3, 4, 51}));
        EXPECT_EQ(c.MeasCondMode->value, 1);
        EXPECT_EQ(c.MeasCondUV->value, 3);
        EXPECT_EQ(c.Uuid->values, Bytes(16, 0x5A));
        EXPECT_EQ(c.DataInfo->value, 0xFF);
        EXPECT_EQ(c.DiagnosisInfo->value, 64);
        EXPECT_EQ(c.InputAttr->value, 3);
        EXPECT_EQ(c.TargetNo->value, 12) << "the reply does not carry the request field";
    }
    {
        Lodrix_1_MTRG_7 c;
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, Hex({0x11, 0, 0, 0, 0, 0, 0, 0x80}))));
        EXPECT_EQ(c.FuncID->value, 0x11u);
        EXPECT_EQ(c.FuncTimes->value, 2147483648u) << "a received counter is kept as it came";
    }
    {
        Lodrix_2_OCNG_13 c;
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, Bytes(10, 'Z'))));
        EXPECT_EQ(c.Name->bytes, Bytes(10, 'Z'));
        EXPECT_FALSE(c.parse(c.GetCode(), kOk, Reply(c, Bytes(9, 'Z')))) << "a reply of 13 bytes is short";
    }
    {
        Lodrix_2_FLOG_0 c;
        c.MeasCondArea->value = 1;
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, Hex({2, 0, 24, 1, 15, 10, 0, 0}))));
        EXPECT_EQ(c.FluCoefMode->value, 2);
        EXPECT_EQ(c.Year->value, 24);
        EXPECT_EQ(c.Hour->value, 10);
        EXPECT_EQ(c.MeasCondArea->value, 1);
    }
}

// A reading and a writing class of one record carry the same fields.
TEST(LodrixCatalogue, ReadingAndWritingClassesAgree) {
    CheckPairsAgree({
        {"1 MCN_4", Make<Lodrix_1_MCNG_4>(), Make<Lodrix_1_MCNS_4>()},
        {"1 MTR_3", Make<Lodrix_1_MTRG_3>(), Make<Lodrix_1_MTRS_3>()},
        {"1 MTR_4", Make<Lodrix_1_MTRG_4>(), Make<Lodrix_1_MTRS_4>()},
        {"1 MTR_5", Make<Lodrix_1_MTRG_5>(), Make<Lodrix_1_MTRS_5>()},
        {"1 MTR_6", Make<Lodrix_1_MTRG_6>(), Make<Lodrix_1_MTRS_6>()},
        {"1 MTR_8", Make<Lodrix_1_MTRG_8>(), Make<Lodrix_1_MTRS_8>()},
        {"1 CDP_0", Make<Lodrix_1_CDPG_0>(), Make<Lodrix_1_CDPS_0>()},
        {"1 JOB_2", Make<Lodrix_1_JOBG_2>(), Make<Lodrix_1_JOBS_2>()},
        {"1 JOB_3", Make<Lodrix_1_JOBG_3>(), Make<Lodrix_1_JOBS_3>()},
        {"1 JOB_5", Make<Lodrix_1_JOBG_5>(), Make<Lodrix_1_JOBS_5>()},
        {"1 STV_2", Make<Lodrix_1_STVG_2>(), Make<Lodrix_1_STVS_2>()},
        {"1 STV_4", Make<Lodrix_1_STVG_4>(), Make<Lodrix_1_STVS_4>()},
        {"1 STV_8", Make<Lodrix_1_STVG_8>(), Make<Lodrix_1_STVS_8>()},
        {"1 STV_100", Make<Lodrix_1_STVG_100>(), Make<Lodrix_1_STVS_100>()},
        {"1 STV_101", Make<Lodrix_1_STVG_101>(), Make<Lodrix_1_STVS_101>()},
        {"1 LMT_101", Make<Lodrix_1_LMTG_101>(), Make<Lodrix_1_LMTS_101>()},
        {"1 VAL_10", Make<Lodrix_1_VALG_10>(), Make<Lodrix_1_VALS_10>()},
        {"1 VAL_12", Make<Lodrix_1_VALG_12>(), Make<Lodrix_1_VALS_12>()},
        {"1 VAL_100", Make<Lodrix_1_VALG_100>(), Make<Lodrix_1_VALS_100>()},
        {"2 FLO_0", Make<Lodrix_2_FLOG_0>(), Make<Lodrix_2_FLOS_0>()},
        {"2 FLO_1", Make<Lodrix_2_FLOG_1>(), Make<Lodrix_2_FLOS_1>()},
        {"2 FLO_2", Make<Lodrix_2_FLOG_2>(), Make<Lodrix_2_FLOS_2>()},
        {"2 MCN_19", Make<Lodrix_2_MCNG_19>(), Make<Lodrix_2_MCNS_19>()},
        {"2 OCN_13", Make<Lodrix_2_OCNG_13>(), Make<Lodrix_2_OCNS_13>()},
        {"2 MTR_4", Make<Lodrix_2_MTRG_4>(), Make<Lodrix_2_MTRS_4>()},
        {"1 LMT_102", Make<Lodrix_1_LMTG_102>(), Make<Lodrix_1_LMTS_102>()},
        {"1 STV_102", Make<Lodrix_1_STVG_102>(), Make<Lodrix_1_STVS_102>()},
        {"2 LMT_112", Make<Lodrix_2_LMTG_112>(), Make<Lodrix_2_LMTS_112>()},
        {"2 STV_112", Make<Lodrix_2_STVG_112>(), Make<Lodrix_2_STVS_112>()},
    }, PairShares::Variant);
    // The function counter's write lacks FuncID: FuncNum, then FuncTimes.
    Lodrix_1_MTRG_7 read;
    Lodrix_1_MTRS_7 write;
    EXPECT_STREQ(write.ParamAt(1).Name(), read.ParamAt(2).Name());
    // The ten protocol-2 measurement counters begin with the six of protocol 1.
    Lodrix_1_MTRS_4 six;
    Lodrix_2_MTRS_4 ten;
    for (std::size_t i = 0; i < six.ParamCount(); ++i) EXPECT_STREQ(six.ParamAt(i).Name(), ten.ParamAt(i).Name()) << i;
}

// Each protocol-2 twin has its protocol-1 class's layout, with the
// protocol-2 bounds where the protocols differ, and the same values encode
// to the same bytes.
TEST(LodrixCatalogue, Protocol2TwinsRepeatTheProtocol1Layouts) {
    const auto customs = [](int count) {
        std::vector<RangeOverride> o;
        static const char* const names[] = {"Custom1", "Custom2", "Custom3", "Custom4", "Custom5",
                                            "Custom6", "Custom7", "Custom8", "Custom9", "Custom10",
                                            "Custom11", "Custom12", "Custom13", "Custom14"};
        for (int i = 0; i < count; ++i) o.push_back({names[i], -33, 31});
        return o;
    };
    const std::vector<RangeOverride> uv = {{"MeasCondUV", 0, 2}};
    struct Twin {
        const char* label;
        Maker one, two;
        std::vector<RangeOverride> differ;
    } const twins[] = {
        {"CDPG_0", Make<Lodrix_1_CDPG_0>(), Make<Lodrix_2_CDPG_0>(), customs(14)},
        {"CDPS_0", Make<Lodrix_1_CDPS_0>(), Make<Lodrix_2_CDPS_0>(), customs(14)},
        {"JOBG_2", Make<Lodrix_1_JOBG_2>(), Make<Lodrix_2_JOBG_2>(), uv},
        {"JOBG_3", Make<Lodrix_1_JOBG_3>(), Make<Lodrix_2_JOBG_3>(), customs(7)},
        {"JOBG_5", Make<Lodrix_1_JOBG_5>(), Make<Lodrix_2_JOBG_5>(), {}},
        {"JOBS_2", Make<Lodrix_1_JOBS_2>(), Make<Lodrix_2_JOBS_2>(), uv},
        {"JOBS_3", Make<Lodrix_1_JOBS_3>(), Make<Lodrix_2_JOBS_3>(), customs(7)},
        {"JOBS_5", Make<Lodrix_1_JOBS_5>(), Make<Lodrix_2_JOBS_5>(), {}},
        {"STVG_2", Make<Lodrix_1_STVG_2>(), Make<Lodrix_2_STVG_2>(), uv},
        {"STVG_8", Make<Lodrix_1_STVG_8>(), Make<Lodrix_2_STVG_8>(), {}},
        {"STVS_2", Make<Lodrix_1_STVS_2>(), Make<Lodrix_2_STVS_2>(), uv},
        {"STVS_8", Make<Lodrix_1_STVS_8>(), Make<Lodrix_2_STVS_8>(), {}},
        {"VALG_10", Make<Lodrix_1_VALG_10>(), Make<Lodrix_2_VALG_10>(), uv},
        {"VALG_12", Make<Lodrix_1_VALG_12>(), Make<Lodrix_2_VALG_12>(), {}},
        {"VALG_100", Make<Lodrix_1_VALG_100>(), Make<Lodrix_2_VALG_100>(), {}},
        {"VALS_10", Make<Lodrix_1_VALS_10>(), Make<Lodrix_2_VALS_10>(), uv},
        {"VALS_12", Make<Lodrix_1_VALS_12>(), Make<Lodrix_2_VALS_12>(), {}},
        {"VALS_100", Make<Lodrix_1_VALS_100>(), Make<Lodrix_2_VALS_100>(), {}},
        // The scratch tolerance tables of protocol 2.
        {"LMTS_102", Make<Lodrix_1_LMTS_102>(), Make<Lodrix_2_LMTS_102>(), {}},
        {"STVS_102", Make<Lodrix_1_STVS_102>(), Make<Lodrix_2_STVS_102>(), {}},
        // The latest spectra of protocol 2 are the protocol-1 layout, UV 0..2.
        {"MSCG_100", Make<Lodrix_1_MSCG_100>(), Make<Lodrix_2_MSCG_100>(), uv},
    };
    for (const auto& t : twins) {
        SCOPED_TRACE(t.label);
        const auto one = t.one();
        const auto two = t.two();
        ExpectSameLayout(*one, *two, t.differ);
        FillFromPattern(*one);
        FillFromPattern(*two);
        EXPECT_EQ(one->MakeSendPayload(), two->MakeSendPayload());
    }
    // The protocol-1 bounds of the fields that differ.
    EXPECT_EQ(Lodrix_1_JOBS_2().MeasCondUV->Range().max, 1);
    EXPECT_EQ(Lodrix_1_CDPS_0().Custom14->Range().min, -31);
    EXPECT_EQ(Lodrix_1_CDPS_0().Custom14->Range().max, 29);
}

// The tolerance tables: 63 items in the order of the layout without GU, MI
// in the first condition set only; positions as field numbers from 1.
TEST(LodrixCatalogue, ToleranceFieldsStandAtTheirTablePositions) {
    struct Case {
        const char* label;
        Maker make;
        int field;  // from 1
        const char* name;
    } const cases[] = {
        {"LMT", Make<Lodrix_1_LMTS_102>(), 1, "DataType"},
        {"LMT", Make<Lodrix_1_LMTS_102>(), 2, "UpperEnableL"},
        {"LMT", Make<Lodrix_1_LMTG_102>(), 54, "UpperEnableE"},
        {"LMT", Make<Lodrix_1_LMTS_102>(), 74, "UpperEnableMI"},
        {"LMT", Make<Lodrix_1_LMTS_102>(), 77, "LowerValueMI"},
        {"LMT", Make<Lodrix_1_LMTS_102>(), 78, "UpperEnableWIE"},
        {"LMT", Make<Lodrix_1_LMTS_102>(), 102, "UpperEnableE99o"},
        {"LMT", Make<Lodrix_1_LMTS_102>(), 129, "LowerValueGreyScale"},
        {"LMT", Make<Lodrix_1_LMTS_102>(), 130, "UpperEnableL_2"},
        {"LMT", Make<Lodrix_1_LMTS_102>(), 202, "UpperEnableWIE_2"},
        {"LMT", Make<Lodrix_1_LMTS_102>(), 253, "LowerValueGreyScale_2"},
        {"STV", Make<Lodrix_1_STVS_102>(), 1, "TargetNo"},
        {"STV", Make<Lodrix_1_STVG_102>(), 2, "DataType"},
        {"STV", Make<Lodrix_1_STVS_102>(), 75, "UpperEnableMI"},
        {"STV", Make<Lodrix_1_STVS_102>(), 78, "LowerValueMI"},
        {"STV", Make<Lodrix_1_STVS_102>(), 131, "UpperEnableL_2"},
        {"STV", Make<Lodrix_1_STVS_102>(), 254, "LowerValueGreyScale_2"},
        {"STV 2", Make<Lodrix_2_STVS_102>(), 75, "UpperEnableMI"},
        {"LMT_112", Make<Lodrix_2_LMTS_112>(), 2, "UpperEnableWIG"},
        {"LMT_112", Make<Lodrix_2_LMTS_112>(), 14, "UpperEnableTintG_2"},
        {"LMT_112", Make<Lodrix_2_LMTS_112>(), 15, "UpperValueTintG_2"},
        {"LMT_112", Make<Lodrix_2_LMTS_112>(), 16, "LowerEnableTintG_2"},
        {"LMT_112", Make<Lodrix_2_LMTS_112>(), 17, "LowerValueTintG_2"},
        {"STV_112", Make<Lodrix_2_STVS_112>(), 18, "LowerValueTintG_2"},
    };
    for (const auto& c : cases) {
        const auto cmd = c.make();
        EXPECT_STREQ(cmd->ParamAt(static_cast<std::size_t>(c.field - 1)).Name(), c.name) << c.label << " " << c.field;
    }
    // Enables are signed bytes, values signed 16-bit; MI has no "_2" twin.
    Lodrix_1_LMTS_102 table;
    for (std::size_t i = 1; i < table.ParamCount(); i += 2) {
        EXPECT_EQ(table.ParamAt(i).Kind(), ParamKind::Int8) << table.ParamAt(i).Name();
        EXPECT_EQ(table.ParamAt(i + 1).Kind(), ParamKind::Int16) << table.ParamAt(i + 1).Name();
        EXPECT_STRNE(table.ParamAt(i).Name(), "UpperEnableMI_2");
    }

    // The layout as data finds the same fields: MI is item 18 of set 0, and
    // set 1 begins after the 32 items of set 0.
    EXPECT_EQ(k102DefaultTableWithoutGU.Items(0).size(), 32u);
    EXPECT_EQ(k102DefaultTableWithoutGU.Items(1).size(), 31u);
    EXPECT_EQ(k102DefaultTableWithoutGU.keyPrefix, "LMT_102_");
    EXPECT_EQ(k102TargetTableWithoutGU.keyPrefix, "STV_102_");
    EXPECT_EQ(k102DefaultTableWithoutGU.IndexOf(0, 18), 73u);
    EXPECT_EQ(k102TargetTableWithoutGU.IndexOf(0, 18), 74u);
    EXPECT_EQ(k102DefaultTableWithoutGU.IndexOf(1, 0), 129u);
    EXPECT_EQ(k102DefaultTableWithoutGU.IndexOf(1, 30), 249u);
    Lodrix_1_STVS_102 target;
    const ToleranceFields mi = ToleranceGroupAt(target, k102TargetTableWithoutGU.IndexOf(0, 18));
    EXPECT_STREQ(mi.upperEnable.Name(), "UpperEnableMI");
    EXPECT_STREQ(mi.lowerValue.Name(), "LowerValueMI");
    // The 112 table's item 1 of set 1 is TintG_2, from field 14 of LMTS_112.
    EXPECT_EQ(k112DefaultTable.IndexOf(1, 1), 13u);

    // The interface ids of the two sets, in table order.
    const std::vector<std::int32_t> set0(kToleranceIdsWithoutGU.begin(), kToleranceIdsWithoutGU.end());
    const std::vector<std::int32_t> set1(kToleranceIdsWithoutGU_2.begin(), kToleranceIdsWithoutGU_2.end());
    EXPECT_EQ(set0, (std::vector<std::int32_t>{-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12, -13, -22, -23, -24,
                                               -25, -26, -21, -14, -15, -16, -17, -18, -19, -30, -37, -38, -39, -40,
                                               -41, -42}));
    std::vector<std::int32_t> withoutMI = set0;
    withoutMI.erase(withoutMI.begin() + 18);
    EXPECT_EQ(set1, withoutMI);
}

// The fields declare the item bounds their writers apply: enables 0..1,
// values -2000..2000, the colour differences 0..2000; the 112 target 1..1000.
TEST(LodrixSetters, ToleranceFieldsDeclareTheItemBounds) {
    const auto at = [](int field) { return static_cast<std::size_t>(field - 1); };
    CheckDeclaredCases({
        {"1 LMTS_102", Make<Lodrix_1_LMTS_102>(), at(2), "UpperEnableL", {0, 1}, {2, -1}},
        {"1 LMTS_102", Make<Lodrix_1_LMTS_102>(), at(3), "UpperValueL", {-2000, 2000}, {-2001, 2001}},
        {"1 LMTS_102", Make<Lodrix_1_LMTS_102>(), at(55), "UpperValueE", {0, 2000}, {-2000, 2001}},
        {"1 LMTS_102", Make<Lodrix_1_LMTS_102>(), at(77), "LowerValueMI", {0, 2000}, {-1, 2001}},
        {"1 STVS_102", Make<Lodrix_1_STVS_102>(), at(1), "TargetNo", {1, 1000}, {0, 1001, 65537}},
        {"1 STVS_102", Make<Lodrix_1_STVS_102>(), at(254), "LowerValueGreyScale_2", {-2000, 2000}, {-2001, 2001}},
        {"2 STVS_102", Make<Lodrix_2_STVS_102>(), at(229), "LowerEnableE99o_2", {0, 1}, {2}},
        {"2 LMTS_112", Make<Lodrix_2_LMTS_112>(), at(2), "UpperEnableWIG", {0, 1}, {2, -1}},
        {"2 LMTS_112", Make<Lodrix_2_LMTS_112>(), at(3), "UpperValueWIG", {-2000, 2000}, {-2001, 2001}},
        {"2 LMTS_112", Make<Lodrix_2_LMTS_112>(), at(16), "LowerEnableTintG_2", {0, 1}, {2, -1}},
        {"2 LMTS_112", Make<Lodrix_2_LMTS_112>(), at(17), "LowerValueTintG_2", {-2000, 2000}, {-2001, 2001}},
        {"2 STVS_112", Make<Lodrix_2_STVS_112>(), at(1), "TargetNo", {1, 1000}, {0, 1001}},
        {"2 STVG_112", Make<Lodrix_2_STVG_112>(), at(1), "TargetNo", {1, 1000}, {0, 1001}},
        {"2 STVS_112", Make<Lodrix_2_STVS_112>(), at(11), "UpperEnableWIG_2", {0, 1}, {2, -1}},
    }, true);
}

}  // namespace
