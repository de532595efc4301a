// The Brask protocol-1 classes against their class index: code, variant,
// field counts and payload sizes; the documented wire images and reply
// offsets; the twins that share a layout with another line's class; and
// the fields where the Brask layouts differ from the shared groups.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Sensor/Brask/Brask1Commands.h"
#include "Sensor/Jekra/JekraCommands.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace {

using namespace CommandCatalogue;

std::vector<Row> ClassIndex() {
    return {
        // camera information
        READ(Brask_1_CAIG_1, 1, 39204), READ(Brask_1_CAIG_2, 1, 39204),
        READ(Brask_1_CAIG_3, 1, 6), WRITE(Brask_1_CAIS_3, 1, 6),
        READ(Brask_1_CAIG_4, 1, 24), WRITE(Brask_1_CAIS_4, 1, 24),
        READ(Brask_1_CAIG_5, 2, 6), WRITE(Brask_1_CAIS_5, 2, 6),
        READ(Brask_1_CAIG_8, 1, 24), WRITE(Brask_1_CAIS_8, 1, 24),
        READ(Brask_1_CAIG_9, 1, 6), WRITE(Brask_1_CAIS_9, 1, 6),
        READ(Brask_1_CAIG_10, 1, 6), WRITE(Brask_1_CAIS_10, 1, 6),
        READ(Brask_1_CAIG_11, 2, 8),
        // custom index, white and user calibration
        READ(Brask_1_CDPG_0, 14, 32), WRITE(Brask_1_CDPS_0, 14, 32),
        READ(Brask_1_CDTG_0, 1, 8), WRITE(Brask_1_CDTS_0, 1, 8),
        ROW(Brask_1_CDTG_1, 2, 1, 8, 252), WRITE(Brask_1_CDTS_1, 3, 256),
        READ(Brask_1_UDTG_2, 1, 12), WRITE(Brask_1_UDTS_2, 1, 12),
        ROW(Brask_1_UDTG_3, 2, 1, 8, 252), WRITE(Brask_1_UDTS_3, 3, 256),
        // wavelength correction
        READ(Brask_1_WLCG_0, 1, 6), WRITE(Brask_1_WLCS_0, 1, 6),
        READ(Brask_1_WLCG_1, 1, 6), WRITE(Brask_1_WLCS_1, 1, 6),
        ROW(Brask_1_WLCG_2, 1, 10, 6, 35), WRITE(Brask_1_WLCS_2, 11, 37),
        // jobs and trigger
        ROW(Brask_1_JOBG_2, 2, 8, 8, 145), WRITE(Brask_1_JOBS_2, 10, 149),
        ROW(Brask_1_JOBG_3, 2, 12, 8, 28), WRITE(Brask_1_JOBS_3, 14, 32),
        ROW(Brask_1_JOBG_5, 2, 4, 8, 8), WRITE(Brask_1_JOBS_5, 6, 12),
        READ(Brask_1_COMG_4, 1, 6), WRITE(Brask_1_COMS_4, 0, 4),
        // defaults: parametric factors, selected tolerance items
        ROW(Brask_1_LMTG_101, 1, 4, 6, 48), WRITE(Brask_1_LMTS_101, 5, 50),
        READ(Brask_1_LMTG_106, 1, 32), WRITE(Brask_1_LMTS_106, 1, 32),
        // measurement condition and latest measurement
        READ(Brask_1_MCNG_25, 1, 6), WRITE(Brask_1_MCNS_25, 1, 6),
        READ(Brask_1_MSCG_15, 5, 10), ROW(Brask_1_MSCG_100, 1, 2, 6, 252),
        // maintenance counters
        READ(Brask_1_MTRG_3, 1, 8), WRITE(Brask_1_MTRS_3, 1, 8),
        READ(Brask_1_MTRG_4, 7, 32), WRITE(Brask_1_MTRS_4, 7, 32),
        READ(Brask_1_MTRG_5, 3, 16), WRITE(Brask_1_MTRS_5, 3, 16),
        READ(Brask_1_MTRG_6, 2, 12), WRITE(Brask_1_MTRS_6, 2, 12),
        ROW(Brask_1_MTRG_7, 1, 1, 6, 8), WRITE(Brask_1_MTRS_7, 2, 10),
        READ(Brask_1_MTRG_8, 16, 68), WRITE(Brask_1_MTRS_8, 16, 68),
        ROW(Brask_1_MTRG_11, 1, 1, 6, 6), WRITE(Brask_1_MTRS_11, 2, 8),
        ROW(Brask_1_MTRG_12, 2, 8, 8, 266), WRITE(Brask_1_MTRS_12, 10, 270),
        // display conditions
        WRITE(Brask_1_OCNS_3, 2, 8),
        READ(Brask_1_OCNG_4, 2, 8), WRITE(Brask_1_OCNS_4, 2, 8),
        READ(Brask_1_OCNG_6, 1, 6), WRITE(Brask_1_OCNS_6, 1, 6),
        ROW(Brask_1_OCNG_11, 1, 1, 6, 684), WRITE(Brask_1_OCNS_11, 2, 686),
        ROW(Brask_1_OCNG_13, 1, 1, 6, 14), WRITE(Brask_1_OCNS_13, 2, 16),
        // target headers and warning level
        WRITE(Brask_1_STVS_2, 17, 70),
        ROW(Brask_1_STVG_80, 1, 22, 6, 75), WRITE(Brask_1_STVS_80, 23, 77),
        ROW(Brask_1_STVG_8, 1, 1, 6, 6), WRITE(Brask_1_STVS_8, 2, 8),
        // target data
        ROW(Brask_1_STVG_4, 2, 6, 8, 36), WRITE(Brask_1_STVS_4, 8, 40),
        ROW(Brask_1_STVG_100, 1, 2, 6, 252), WRITE(Brask_1_STVS_100, 3, 254),
        ROW(Brask_1_STVG_101, 2, 4, 8, 48), WRITE(Brask_1_STVS_101, 6, 52),
        ROW(Brask_1_STVG_106, 1, 1, 6, 32), WRITE(Brask_1_STVS_106, 2, 34),
        // samples
        READ(Brask_1_VALG_1, 2, 8),
        WRITE(Brask_1_VALS_10, 16, 66), WRITE(Brask_1_VALS_11, 3, 132), WRITE(Brask_1_VALS_12, 4, 44),
        ROW(Brask_1_VALG_15, 1, 24, 6, 109), WRITE(Brask_1_VALS_15, 25, 111),
        ROW(Brask_1_VALG_100, 1, 2, 6, 252), WRITE(Brask_1_VALS_100, 3, 254),
        // lamp check and key press
        ROW(Brask_1_cget_9, 2, 2, 8, 260), ROW(Brask_1_cmes_0, 1, 2, 6, 260), WRITE(Brask_1_dset_7, 12, 16),
        // the tolerance tables of 122 items (their layout: test_tolerance_122_layouts.cpp)
        ROW(Brask_1_LMTG_122, 1, 356, 6, 538), WRITE(Brask_1_LMTS_122, 357, 540),
        ROW(Brask_1_STVG_122, 2, 356, 8, 538), WRITE(Brask_1_STVS_122, 358, 542),
    };
}

TEST(BraskCatalogue, EveryClassMatchesTheClassIndex) {
    const auto rows = ClassIndex();
    ExpectIndexIsTheRegistry(rows, {"Sensor/Brask/Brask1"});
    Extra extra;
    extra.codeAt = 8;  // "Brask_1_"
    extra.row = [](const Row&, InstrumentCommand& c) { EXPECT_FALSE(c.IsSecret()); };
    CheckRows(rows, "Brask_1_", extra);
}

// Read and write classes of one record carry the same fields with the same
// ranges.
TEST(BraskCatalogue, ReadAndWriteTwinsAgreeFieldForField) {
    CheckPairsAgree({
        PAIR_OF(Brask_1_CAIG_3, Brask_1_CAIS_3), PAIR_OF(Brask_1_CAIG_4, Brask_1_CAIS_4),
        PAIR_OF(Brask_1_CAIG_5, Brask_1_CAIS_5), PAIR_OF(Brask_1_CAIG_8, Brask_1_CAIS_8),
        PAIR_OF(Brask_1_CAIG_9, Brask_1_CAIS_9), PAIR_OF(Brask_1_CAIG_10, Brask_1_CAIS_10),
        PAIR_OF(Brask_1_CDPG_0, Brask_1_CDPS_0), PAIR_OF(Brask_1_CDTG_0, Brask_1_CDTS_0),
        PAIR_OF(Brask_1_CDTG_1, Brask_1_CDTS_1), PAIR_OF(Brask_1_UDTG_2, Brask_1_UDTS_2),
        PAIR_OF(Brask_1_UDTG_3, Brask_1_UDTS_3), PAIR_OF(Brask_1_WLCG_0, Brask_1_WLCS_0),
        PAIR_OF(Brask_1_WLCG_1, Brask_1_WLCS_1), PAIR_OF(Brask_1_WLCG_2, Brask_1_WLCS_2),
        PAIR_OF(Brask_1_JOBG_2, Brask_1_JOBS_2), PAIR_OF(Brask_1_JOBG_3, Brask_1_JOBS_3),
        PAIR_OF(Brask_1_JOBG_5, Brask_1_JOBS_5), PAIR_OF(Brask_1_LMTG_101, Brask_1_LMTS_101),
        PAIR_OF(Brask_1_LMTG_106, Brask_1_LMTS_106), PAIR_OF(Brask_1_MCNG_25, Brask_1_MCNS_25),
        PAIR_OF(Brask_1_MTRG_3, Brask_1_MTRS_3), PAIR_OF(Brask_1_MTRG_4, Brask_1_MTRS_4),
        PAIR_OF(Brask_1_MTRG_5, Brask_1_MTRS_5), PAIR_OF(Brask_1_MTRG_6, Brask_1_MTRS_6),
        PAIR_OF(Brask_1_MTRG_8, Brask_1_MTRS_8), PAIR_OF(Brask_1_MTRG_11, Brask_1_MTRS_11),
        PAIR_OF(Brask_1_MTRG_12, Brask_1_MTRS_12), PAIR_OF(Brask_1_OCNG_4, Brask_1_OCNS_4),
        PAIR_OF(Brask_1_OCNG_6, Brask_1_OCNS_6), PAIR_OF(Brask_1_OCNG_11, Brask_1_OCNS_11),
        PAIR_OF(Brask_1_OCNG_13, Brask_1_OCNS_13), PAIR_OF(Brask_1_STVG_80, Brask_1_STVS_80),
        PAIR_OF(Brask_1_STVG_8, Brask_1_STVS_8), PAIR_OF(Brask_1_STVG_4, Brask_1_STVS_4),
        PAIR_OF(Brask_1_STVG_100, Brask_1_STVS_100), PAIR_OF(Brask_1_STVG_101, Brask_1_STVS_101),
        PAIR_OF(Brask_1_STVG_106, Brask_1_STVS_106), PAIR_OF(Brask_1_VALG_15, Brask_1_VALS_15),
        PAIR_OF(Brask_1_VALG_100, Brask_1_VALS_100),
    }, PairShares::Variant);
    // The header with traceability begins with the plain header; the
    // sample with job link and traceability with the plain sample header.
    CheckPairsAgree({
        {"STVS_2/STVS_80", Make<Brask_1_STVS_2>(), Make<Brask_1_STVS_80>(), 0, true},
        {"VALS_10/VALS_15", Make<Brask_1_VALS_10>(), Make<Brask_1_VALS_15>(), 0, true},
        {"MSCG_15/STVS_80", Make<Brask_1_MSCG_15>(), Make<Brask_1_STVS_80>(), 18, false},
        {"MSCG_15/VALS_15", Make<Brask_1_MSCG_15>(), Make<Brask_1_VALS_15>(), 20, false},
    });
}

// A class declared from a shared group keeps its twin's layout with only
// the Brask bounds changed.
TEST(BraskCatalogue, SharedGroupsKeepTheirTwinsLayout) {
    ExpectSameLayout(Jekra_3_VALS_12(), Brask_1_VALS_12(), {{"SampleNo", 1, 5000}});
    ExpectSameLayout(Jekra_3_STVS_8(), Brask_1_STVS_8());
    ExpectSameLayout(Jekra_1_CDTS_0(), Brask_1_CDTS_0());
    ExpectSameLayout(Jekra_1_UDTS_2(), Brask_1_UDTS_2());
    ExpectSameLayout(Jekra_3_STVS_4(), Brask_1_STVS_4(), {{"DispCondIll1", 0, 24}, {"DispCondIll2", 0, 25}});
    ExpectSameLayout(Jekra_3_CDPS_0(), Brask_1_CDPS_0(),
                     {{"Custom1", -44, 32}, {"Custom2", -44, 32}, {"Custom3", -44, 32}, {"Custom4", -44, 32},
                      {"Custom5", -44, 32}, {"Custom6", -44, 32}, {"Custom7", -44, 32}, {"Custom8", -44, 32},
                      {"Custom9", -44, 32}, {"Custom10", -44, 32}, {"Custom11", -44, 32}, {"Custom12", -44, 32},
                      {"Custom13", -44, 32}, {"Custom14", -44, 32}});
    ExpectSameLayout(Jekra_3_STVS_106(), Brask_1_STVS_106(), {{"IndexNo", 0, 100}});
    ExpectSameLayout(Jekra_3_JOBG_5(), Brask_1_JOBG_5());
}

// The fields where the Brask layouts leave the shared groups: the signed
// 16-bit diagnosis table, no UV setting in the record headers, the job
// operation step's 8-bit area, the area in front of the calibration data,
// the special CIE 1994 factors, the camera key and the twelfth key flag.
TEST(BraskCatalogue, FieldsWhereTheBraskLayoutsDiffer) {
    CheckFieldsAt({
        {"MSCG_15", Make<Brask_1_MSCG_15>(), 3, "TraceabilityUvcalTable", ParamKind::Int8, 1},
        {"MSCG_15", Make<Brask_1_MSCG_15>(), 4, "TraceabilityDiagTable", ParamKind::Int16, 2},
        {"STVS_80", Make<Brask_1_STVS_80>(), 22, "TraceabilityDiagTable", ParamKind::Int16, 2},
        {"VALS_15", Make<Brask_1_VALS_15>(), 24, "TraceabilityDiagTable", ParamKind::Int16, 2},
        {"STVS_2", Make<Brask_1_STVS_2>(), 12, "MeasCondGeometry", ParamKind::UInt8},
        {"STVS_2", Make<Brask_1_STVS_2>(), 13, "Uuid", ParamKind::Array, 16},
        {"VALS_10", Make<Brask_1_VALS_10>(), 11, "MeasCondGeometry", ParamKind::UInt8},
        {"VALS_10", Make<Brask_1_VALS_10>(), 12, "Uuid", ParamKind::Array, 16},
        {"VALS_10", Make<Brask_1_VALS_10>(), 15, "LinkTargetNo", ParamKind::UInt16},
        {"VALS_15", Make<Brask_1_VALS_15>(), 16, "JobName", ParamKind::Bytes, 20},
        {"VALS_11", Make<Brask_1_VALS_11>(), 1, "DataType", ParamKind::UInt16},
        {"VALS_11", Make<Brask_1_VALS_11>(), 2, "Ref", ParamKind::Array, 124},
        {"JOBS_2", Make<Brask_1_JOBS_2>(), 4, "MeasCondGeometry", ParamKind::UInt16},
        {"JOBS_2", Make<Brask_1_JOBS_2>(), 5, "MeasCondArea", ParamKind::UInt8},
        {"JOBS_2", Make<Brask_1_JOBS_2>(), 9, "DispCondTargetNo", ParamKind::UInt16},
        {"JOBS_3", Make<Brask_1_JOBS_3>(), 4, "DispCondObs2", ParamKind::UInt16},
        {"JOBS_3", Make<Brask_1_JOBS_3>(), 5, "DispCondIll1", ParamKind::UInt16},
        {"CDTS_1", Make<Brask_1_CDTS_1>(), 0, "MeasCondArea", ParamKind::UInt16},
        {"CDTS_1", Make<Brask_1_CDTS_1>(), 2, "WhiteCalData", ParamKind::Array, 248},
        {"UDTS_3", Make<Brask_1_UDTS_3>(), 2, "UserCalData", ParamKind::Array, 248},
        {"LMTS_101", Make<Brask_1_LMTS_101>(), 4, "ParametricDE94_special", ParamKind::Array, 12},
        {"STVS_101", Make<Brask_1_STVS_101>(), 5, "ParametricDE94_special", ParamKind::Array, 12},
        {"LMTS_106", Make<Brask_1_LMTS_106>(), 0, "IndexNo", ParamKind::Array, 28},
        {"WLCS_2", Make<Brask_1_WLCS_2>(), 8, "WaveCalTemperture", ParamKind::Float32},
        {"WLCS_2", Make<Brask_1_WLCS_2>(), 10, "WaveCalDiagUuid", ParamKind::Array, 16},
        {"MTRS_7", Make<Brask_1_MTRS_7>(), 0, "FuncNum", ParamKind::UInt16},
        {"MTRG_7", Make<Brask_1_MTRG_7>(), 1, "FuncTimes", ParamKind::UInt32},
        {"MTRS_11", Make<Brask_1_MTRS_11>(), 0, "CalType", ParamKind::UInt16},
        {"MTRS_12", Make<Brask_1_MTRS_12>(), 8, "countSmpForMetrix", ParamKind::Array, 128},
        {"MTRS_4", Make<Brask_1_MTRS_4>(), 6, "MeasTimesForSCIE", ParamKind::UInt32},
        {"MTRS_5", Make<Brask_1_MTRS_5>(), 2, "TimesForCradle", ParamKind::UInt32},
        {"MTRS_6", Make<Brask_1_MTRS_6>(), 1, "FlashTimesForNe", ParamKind::UInt32},
        {"MTRS_8", Make<Brask_1_MTRS_8>(), 14, "KeyTimesForST", ParamKind::UInt32},
        {"MTRS_8", Make<Brask_1_MTRS_8>(), 15, "KeyTimesForCamera", ParamKind::UInt32},
        {"OCNS_11", Make<Brask_1_OCNS_11>(), 0, "UserIllNo", ParamKind::UInt16},
        {"OCNS_13", Make<Brask_1_OCNS_13>(), 1, "Name", ParamKind::Bytes, 10},
        {"CAIS_8", Make<Brask_1_CAIS_8>(), 0, "CameraID_Ex", ParamKind::Bytes, 20},
        {"CAIS_5", Make<Brask_1_CAIS_5>(), 1, "CameraPosY", ParamKind::Int8},
        {"CAIG_1", Make<Brask_1_CAIG_1>(), 0, "Color", ParamKind::Array, 39200},
        {"COMG_4", Make<Brask_1_COMG_4>(), 0, "TriggerRequest", ParamKind::UInt16},
        {"cget_9", Make<Brask_1_cget_9>(), 3, "countRef", ParamKind::Array, 128},
        {"dset_7", Make<Brask_1_dset_7>(), 0, "keyEventST", ParamKind::UInt8},
        {"dset_7", Make<Brask_1_dset_7>(), 10, "keyEventPower", ParamKind::UInt8},
        {"dset_7", Make<Brask_1_dset_7>(), 11, "keyEventExtra", ParamKind::UInt8},
    });
    EXPECT_EQ(Brask_1_dset_7().GetCode(), MakeCommandCode("dset"));
    EXPECT_EQ(Brask_1_cget_9().GetCode(), 0x74656763u);
    Brask_1_VALS_15 sample;
    EXPECT_EQ(sample.KeyOf(*sample.TraceabilityDiagTable), "VAL_15_TraceabilityDiagTable");
}

float FloatAt(const Bytes& b, std::size_t at) {
    float f = 0;
    std::memcpy(&f, b.data() + at, 4);
    return f;
}

Bytes FloatBytes(float f) {
    Bytes b(4);
    std::memcpy(b.data(), &f, 4);
    return b;
}

TEST(BraskCatalogue, RequestPayloadsMatchTheDocumentedBytes) {
    Bytes wlcs2 = Hex({2, 0, 0, 0, 0xE8, 0x03, 0xFF, 0x0C, 0x1F, 0x17, 0x3B, 0x3B});
    wlcs2 = Cat(Cat(Cat(wlcs2, FloatBytes(-10.0f)), FloatBytes(256.0f)), Hex({1}));
    for (int i = 0; i < 16; ++i) wlcs2.push_back(static_cast<std::uint8_t>(i));
    Bytes lmts101 = Hex({101, 0, 0, 0, 1, 0});
    for (int i = 0; i < 11; ++i) lmts101 = Cat(lmts101, FloatBytes(1.0f));
    Bytes udts3 = Hex({3, 0, 0, 0, 1, 0, 1, 0});
    for (int i = 0; i < 31; ++i) udts3 = Cat(udts3, Hex({0, 0, 0, 0, 0, 0, 0x59, 0x40}));

    const std::vector<WireCase> cases = {
        {"CAIG_1", Built<Brask_1_CAIG_1>([](auto&) {}), Hex({1, 0, 0, 0})},
        {"CAIS_5 -100, 100", Built<Brask_1_CAIS_5>([](auto& c) {
             c.CameraPosX->value = -100;
             c.CameraPosY->value = 100;
         }),
         Hex({5, 0, 0, 0, 0x9C, 0x64})},
        {"CAIS_4 five id bytes", Built<Brask_1_CAIS_4>([](auto& c) { c.CameraID->SetText("HUB01"); }),
         Cat(Hex({4, 0, 0, 0, 'H', 'U', 'B', '0', '1'}), Zeros(15))},
        {"CDPS_0 Custom1 -1", Built<Brask_1_CDPS_0>([](auto& c) { c.SetParam0_M44To32(-1); }),
         Cat(Hex({0, 0, 0, 0, 0xFF, 0xFF}), Zeros(26))},
        {"CDTG_1 area 1 type 0", Built<Brask_1_CDTG_1>([](auto& c) { c.MeasCondArea->value = 1; }),
         Hex({1, 0, 0, 0, 1, 0, 0, 0})},
        {"WLCS_0 on", Built<Brask_1_WLCS_0>([](auto& c) { c.WaveCalEnable->value = 1; }), Hex({0, 0, 0, 0, 1, 0})},
        {"WLCG_2 record 1", Built<Brask_1_WLCG_2>([](auto& c) { c.DiagTableNo->value = 1; }),
         Hex({2, 0, 0, 0, 1, 0})},
        {"WLCS_2 record 1000", Built<Brask_1_WLCS_2>([](auto& c) {
             c.DiagTableNo->value = 1000;
             c.Year->value = 255;
             c.Month->value = 12;
             c.Date->value = 31;
             c.Hour->value = 23;
             c.Minute->value = 59;
             c.Second->value = 59;
             c.WaveShiftVal->value = -10.0f;
             c.WaveCalTemperture->value = 256.0f;
             c.WaveCalCorrection->value = 1;
             for (std::uint8_t i = 0; i < 16; ++i) c.WaveCalDiagUuid->values[i] = i;
         }),
         wlcs2},
        {"MTRS_7 function 1000 count 5", Built<Brask_1_MTRS_7>([](auto& c) {
             c.FuncNum->value = 1000;
             c.FuncTimes->value = 5;
         }),
         Hex({7, 0, 0, 0, 0xE8, 0x03, 5, 0, 0, 0})},
        {"MTRG_8", Built<Brask_1_MTRG_8>([](auto&) {}), Hex({8, 0, 0, 0})},
        {"OCNS_3 observers 1 and 0", Built<Brask_1_OCNS_3>([](auto& c) { c.DispCondObs1->value = 1; }),
         Hex({3, 0, 0, 0, 1, 0, 0, 0})},
        {"OCNG_4", Built<Brask_1_OCNG_4>([](auto&) {}), Hex({4, 0, 0, 0})},
        {"STVG_80 target 12", Built<Brask_1_STVG_80>([](auto& c) { c.TargetNo->value = 12; }),
         Hex({0x50, 0, 0, 0, 0x0C, 0})},
        {"STVG_4 target 5 data set 1", Built<Brask_1_STVG_4>([](auto& c) {
             c.TargetNo->value = 5;
             c.DataType->value = 1;
         }),
         Hex({4, 0, 0, 0, 5, 0, 1, 0})},
        {"LMTS_101 type 1 all factors 1", Built<Brask_1_LMTS_101>([](auto& c) {
             c.DataType->value = 1;
             c.SetParamArray1_0p01To9p99({1.0f, 1.0f});
             c.SetParamArray2_0p01To9p99({1.0f, 1.0f, 1.0f});
             c.SetParamArray3_0p01To9p99({1.0f, 1.0f, 1.0f});
             c.SetParamArray4_0p01To9p99({1.0f, 1.0f, 1.0f});
         }),
         lmts101},
        {"VALG_15 sample 5000", Built<Brask_1_VALG_15>([](auto& c) { c.SampleNo->value = 5000; }),
         Hex({0x0F, 0, 0, 0, 0x88, 0x13})},
        {"VALG_1", Built<Brask_1_VALG_1>([](auto&) {}), Hex({1, 0, 0, 0})},
        {"UDTS_3 data type 3, 31 x 100", Built<Brask_1_UDTS_3>([](auto& c) {
             c.MeasCondArea->value = 1;
             c.DataType->value = 1;
             c.UserCalData->values.assign(31, 100.0);
         }),
         udts3},
        {"UDTG_3 data type 2", Built<Brask_1_UDTG_3>([](auto& c) { c.MeasCondArea->value = 1; }),
         Hex({3, 0, 0, 0, 1, 0, 0, 0})},
        {"cget_9 area 1", Built<Brask_1_cget_9>([](auto& c) { c.MeasCondArea->value = 1; }),
         Hex({9, 0, 0, 0, 1, 0, 0, 0})},
        {"cmes_0", Built<Brask_1_cmes_0>([](auto&) {}), Hex({0, 0, 0, 0, 0, 0})},
        {"dset_7 Esc", Built<Brask_1_dset_7>([](auto& c) { c.SetParam1_0To1(1); }),
         Cat(Hex({7, 0, 0, 0, 0, 1}), Zeros(10))},
        {"dset_7 Extra", Built<Brask_1_dset_7>([](auto& c) { c.SetParam11_0To1(1); }),
         Cat(Cat(Hex({7, 0, 0, 0}), Zeros(11)), Hex({1}))},
        {"COMS_4", Built<Brask_1_COMS_4>([](auto&) {}), Hex({4, 0, 0, 0})},
    };
    CheckWireCases(cases);
}

// The job's measurement step in its wire order: key, comment, image,
// geometry, area (one byte), averaging counts, data name, target.
TEST(BraskCatalogue, JobOperationStepWireOrder) {
    Brask_1_JOBS_2 c;
    c.JobNum->value = 4;
    c.StepNum->value = 19;
    c.Comment->SetText(std::string(100, 'C'));
    c.ImageNum->value = 10;
    c.MeasCondGeometry->value = 2;
    c.MeasCondArea->value = 1;
    c.MeasCondAutoAve->value = 10;
    c.MeasCondManuAve->value = 30;
    c.DataName->SetText(std::string(30, 'D'));
    c.DispCondTargetNo->value = 1100;
    const Bytes p = c.MakeSendPayload();
    ASSERT_EQ(p.size(), 149u);
    EXPECT_EQ(Bytes(p.begin(), p.begin() + 8), Hex({2, 0, 0, 0, 4, 0, 19, 0}));
    EXPECT_EQ(Bytes(p.begin() + 8, p.begin() + 108), Bytes(100, 'C'));
    EXPECT_EQ(Bytes(p.begin() + 108, p.begin() + 117), Hex({10, 0, 2, 0, 1, 10, 0, 30, 0}));
    EXPECT_EQ(Bytes(p.begin() + 117, p.begin() + 147), Bytes(30, 'D'));
    EXPECT_EQ(Bytes(p.begin() + 147, p.end()), Hex({0x4C, 0x04}));
}

TEST(BraskCatalogue, RecordAndSpectrumPayloads) {
    Brask_1_STVS_100 spectra;
    spectra.TargetNo->value = 1100;
    spectra.SetParamArray1_M10To250(std::vector<float>(31, -10.0f));
    spectra.SetParamArray2_M10To250(std::vector<float>(31, 250.0f));
    const Bytes p = spectra.MakeSendPayload();
    ASSERT_EQ(p.size(), 254u);
    EXPECT_EQ(Bytes(p.begin(), p.begin() + 6), Hex({100, 0, 0, 0, 0x4C, 0x04}));
    EXPECT_EQ(FloatAt(p, 6), -10.0f);
    EXPECT_EQ(FloatAt(p, 126), -10.0f);
    EXPECT_EQ(FloatAt(p, 130), 250.0f);
    EXPECT_EQ(FloatAt(p, 250), 250.0f);

    Brask_1_MTRS_12 record;
    record.CalType->value = 1;
    record.CalTableNo->value = 1000;
    record.Year->value = 24;
    std::vector<std::int32_t> smp(32), ref(32);
    for (int i = 0; i < 32; ++i) {
        smp[i] = 0x01000000 + i;
        ref[i] = 2147483647 - i;
    }
    record.SetParamArray8_0To2147483647(smp);
    record.SetParamArray9_0To2147483647(ref);
    const Bytes r = record.MakeSendPayload();
    ASSERT_EQ(r.size(), 270u);
    EXPECT_EQ(Bytes(r.begin(), r.begin() + 9), Hex({12, 0, 0, 0, 1, 0, 0xE8, 0x03, 24}));
    EXPECT_EQ(Bytes(r.begin() + 14, r.begin() + 18), Hex({0, 0, 0, 1}));
    EXPECT_EQ(Bytes(r.begin() + 142, r.begin() + 146), Hex({0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(Bytes(r.end() - 4, r.end()), Hex({0xE0, 0xFF, 0xFF, 0x7F}));

    Brask_1_OCNS_11 illuminant;
    illuminant.UserIllNo->value = 2;
    illuminant.SetCheckedArray(1, std::vector<double>(85, 10000.0), 0, 10000);
    const Bytes u = illuminant.MakeSendPayload();
    ASSERT_EQ(u.size(), 686u);
    EXPECT_EQ(Bytes(u.begin(), u.begin() + 6), Hex({11, 0, 0, 0, 2, 0}));
    double last = 0;
    std::memcpy(&last, u.data() + 678, 8);
    EXPECT_EQ(last, 10000.0);

    Brask_1_OCNS_13 name;
    name.Name->SetText("Lamp");
    EXPECT_EQ(name.MakeSendPayload(), Cat(Hex({13, 0, 0, 0, 0, 0, 'L', 'a', 'm', 'p'}), Zeros(6)));
}

TEST(BraskCatalogue, RepliesFillTheirFieldsInTableOrder) {
    {
        const auto c = Parsed<Brask_1_CAIG_11>(Hex({0x0B, 0, 0, 0, 0x8C, 0, 0x8C, 0}));
        EXPECT_EQ(c.CameraImageDataRow->value, 140);
        EXPECT_EQ(c.CameraImageDataCol->value, 140);
        EXPECT_EQ(c.CameraImageDataRow->value * c.CameraImageDataCol->value / 2u, kBraskCameraImageValues);
    }
    {
        // Four single bytes, then the diagnosis record low byte first.
        const auto c = Parsed<Brask_1_MSCG_15>(Hex({15, 0, 0, 0, 1, 1, 0xFF, 0, 0xE8, 0x03}));
        EXPECT_EQ(c.TraceabilityCal->value, 1);
        EXPECT_EQ(c.TraceabilityCalTable->value, 1);
        EXPECT_EQ(c.TraceabilityGcalTable->value, -1);
        EXPECT_EQ(c.TraceabilityDiagTable->value, 1000);
    }
    {
        Bytes body = Zeros(71);
        body[0] = 23;                 // Year
        body[6] = 'T';                // DataName
        body[42] = 1;                 // MeasCondMode
        body[45] = 0xAB;              // first Uuid byte
        body[63] = 3;                 // InputAttr
        body[64] = 1;                 // TraceabilityAttr
        body[67] = 0xFF;              // TraceabilityGcalTable
        body[69] = 0xE8;              // TraceabilityDiagTable, the last two bytes
        body[70] = 0x03;
        Brask_1_STVG_80 c;
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.Year->value, 23);
        EXPECT_EQ(c.DataName->Text(), "T");
        EXPECT_EQ(c.MeasCondMode->value, 1);
        EXPECT_EQ(c.Uuid->values[0], 0xAB);
        EXPECT_EQ(c.InputAttr->value, 3);
        EXPECT_EQ(c.TraceabilityAttr->value, 1);
        EXPECT_EQ(c.TraceabilityGcalTable->value, -1);
        EXPECT_EQ(c.TraceabilityDiagTable->value, 1000);
        Brask_1_STVG_80 shorter;
        EXPECT_FALSE(shorter.parse(shorter.GetCode(), kOk, Reply(shorter, Zeros(70))));
    }
    {
        Bytes body = Zeros(105);
        body[58] = 0x4C;              // LinkTargetNo 1100
        body[59] = 0x04;
        body[80] = 19;                // StepNum
        body[103] = 0xFF;             // TraceabilityDiagTable -1: a reply is taken as it comes
        body[104] = 0xFF;
        Brask_1_VALG_15 c;
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.LinkTargetNo->value, 1100);
        EXPECT_EQ(c.StepNum->value, 19);
        EXPECT_EQ(c.TraceabilityDiagTable->value, -1);
    }
    {
        Bytes body = Cat(Hex({1, 0, 24, 0, 0, 0, 25, 0}), Zeros(24));
        const float v = -300.0f;
        std::memcpy(body.data() + 8, &v, 4);
        const auto c = Parsed<Brask_1_STVG_4>(Reply(Brask_1_STVG_4(), body));
        EXPECT_EQ(c.DispCondObs1->value, 1);
        EXPECT_EQ(c.DispCondIll1->value, 24);
        EXPECT_EQ(c.DispCondIll2->value, 25);
        EXPECT_EQ(c.InputData1->values[0], -300.0f);
    }
    {
        Bytes body = Zeros(64);
        for (std::size_t i = 0; i < 64; i += 4) body[i] = static_cast<std::uint8_t>(i / 4 + 1);
        const auto c = Parsed<Brask_1_MTRG_8>(Reply(Brask_1_MTRG_8(), body));
        EXPECT_EQ(c.KeyTimesForPower->value, 1u);
        EXPECT_EQ(c.KeyTimesForST->value, 15u);
        EXPECT_EQ(c.KeyTimesForCamera->value, 16u);
    }
    {
        Bytes body = Zeros(256);
        body[0] = 7;                  // countSmp[0]
        body[128] = 9;                // countRef[0]
        body[252] = 5;                // countRef[31]
        const auto c = Parsed<Brask_1_cget_9>(Reply(Brask_1_cget_9(), body));
        EXPECT_EQ(c.countSmp->values[0], 7u);
        EXPECT_EQ(c.countRef->values[0], 9u);
        EXPECT_EQ(c.countRef->values[31], 5u);
    }
    {
        const auto c = Parsed<Brask_1_VALG_1>(Hex({1, 0, 0, 0, 0x88, 0x13, 0x88, 0x13}));
        EXPECT_EQ(c.SavedCount->value, 5000);
        EXPECT_EQ(c.SavedCountLimit->value, 5000);
    }
}

}  // namespace
