// The Lodrix offline record, custom-index and job-step handlers over a map:
// the job-step key form and the step type of an operation step, the
// version ranges of the responders (strictly read), the target data-type
// suffix of the colour records and the missing-record tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Errors/VeltoException.h"
#include "Offline/OfflineStoredRecords.h"
#include "Offline/TestMeasurement.h"
#include "Sensor/Lodrix/Lodrix2Commands.h"
#include "Sensor/Lodrix/Lodrix3Commands.h"
#include "Sensor/Jekra/Jekra5Targets.h"
#include "Sensor/Jekra/JekraConditions.h"
#include "Sensor/Jekra/JekraJobs.h"
#include "Sensor/Lodrix/Lodrix5Commands.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

// These tests run save handlers and responders over a map of text values and compare result codes,
// stored keys and filled fields. Job steps are keyed by job and step number, colour records by
// target and data type, samples by their number alone. Several tests put one stored value before
// the responders of different protocol versions, since the accepted range depends on the version.
// Fields are filled in order, and a refused value ends the reading. The map is often changed
// between calls, so the order of the steps within a test matters.
constexpr int kRecordOk = 0;
constexpr int kRecordRefused = VELTO_ERROR_INVALID_ARGUMENT;

TEST(LodrixOfflineJobSteps, OperationStepKeysAndStepType) {
    OfflineMap map;
    Lodrix_1_JOBS_2 step;
    step.JobNum->value = 3;
    step.StepNum->value = 7;
    // 100 bytes is the longest comment a step takes; the 101 bytes stored near the end of this
    // test are refused.
    step.Comment->bytes.assign(100, 'c');
    step.MeasCondAutoAve->value = 4;
    step.MeasCondManuAve->value = 2;
    step.DispCondTargetNo->value = 12;
    Offline_JOBS_2_Lodrix1(map, step);
    EXPECT_EQ(map.at("JOB_2_Comment3-7"), std::string(100, 'c'));
    // The save also writes a step type under the JOB_1 prefix, which the command did not set; "0"
    // is the type of an operation step.
    EXPECT_EQ(map.at("JOB_1_StepType3-7"), "0");
    EXPECT_EQ(map.at("JOB_2_DispCondTargetNo3-7"), "12");
    // DataName was never set, yet it is stored at its full width of 30 characters.
    EXPECT_EQ(map.at("JOB_2_DataName3-7").size(), 30u);

    // A step saved by the version-1 handler is read by the version-2 responder, so both must build
    // the same keys from job 3 and step 7.
    Lodrix_2_JOBG_2 back;
    back.JobNum->value = 3;
    back.StepNum->value = 7;
    Offline_JOBG_2_Lodrix2(map, back);
    EXPECT_EQ(back.Comment->bytes, std::vector<std::uint8_t>(100, 'c'));
    EXPECT_EQ(back.MeasCondAutoAve->value, 4);
    EXPECT_EQ(back.DispCondTargetNo->value, 12);

    map["JOB_2_Comment3-7"] = std::string(101, 'c');
    EXPECT_EQ(CodeOf([&] { Offline_JOBG_2_Lodrix2(map, back); }), kRecordRefused);
}

// One map value against the three versions' responders of an operation step.
TEST(LodrixOfflineJobSteps, OperationStepRangesByVersion) {
    // v1, v2 and v3 hold the code expected from the responder of that version.
    struct Case {
        const char* key;
        const char* value;
        int v1, v2, v3;
    };
    // The ranges widen with the version: target 0 and target 1001 are refused by 1 and 2 but
    // accepted by 3, which in turn refuses 1101. A UV value of 256 is refused throughout, although
    // its low byte is 0.
    const Case cases[] = {
        {"JOB_2_MeasCondUV", "2", kRecordRefused, kRecordOk, kRecordOk},
        {"JOB_2_MeasCondUV", "3", kRecordRefused, kRecordRefused, kRecordOk},
        {"JOB_2_MeasCondUV", "256", kRecordRefused, kRecordRefused, kRecordRefused},
        {"JOB_2_DispCondTargetNo", "0", kRecordRefused, kRecordRefused, kRecordOk},
        {"JOB_2_DispCondTargetNo", "1001", kRecordRefused, kRecordRefused, kRecordOk},
        {"JOB_2_DispCondTargetNo", "1101", kRecordRefused, kRecordRefused, kRecordRefused},
        {"JOB_2_MeasCondAutoAve", "0", kRecordRefused, kRecordRefused, kRecordRefused},
        {"JOB_2_ImageNum", "10", kRecordOk, kRecordOk, kRecordOk},
    };
    for (const Case& c : cases) {
        OfflineMap map;
        // The suffix is job 1, a dash and step 2, giving for instance JOB_2_MeasCondUV1-2. The
        // other fields have no key and raise no refusal, so the code belongs to this value alone.
        map[std::string(c.key) + "1-2"] = c.value;
        // Each call passes a newly built command, so nothing that one version filled in can reach
        // the next. The generic parameters let one body serve the command types of all three
        // versions.
        const auto run = [&](auto command, auto handler) {
            command.JobNum->value = 1;
            command.StepNum->value = 2;
            return CodeOf([&] { handler(map, command); });
        };
        EXPECT_EQ(run(Lodrix_1_JOBG_2{}, [](auto& m, auto& cmd) { Offline_JOBG_2_Lodrix1(m, cmd); }), c.v1)
            << c.key << " " << c.value;
        EXPECT_EQ(run(Lodrix_2_JOBG_2{}, [](auto& m, auto& cmd) { Offline_JOBG_2_Lodrix2(m, cmd); }), c.v2)
            << c.key << " " << c.value;
        EXPECT_EQ(run(Lodrix_3_JOBG_2{}, [](auto& m, auto& cmd) { Offline_JOBG_2_Lodrix3(m, cmd); }), c.v3)
            << c.key << " " << c.value;
    }
}

TEST(LodrixOfflineJobSteps, ResultStepRangesByVersion) {
    struct Case {
        const char* key;
        const char* value;
        int v2, v3, v5;
    };
    // The two illuminants have different limits: 14 passes versions 2 and 3 as the second but not
    // as the first. Version 5 takes 14 for the first and 23 for the second. The custom code -34 is
    // new in version 3.
    const Case cases[] = {
        {"JOB_3_DispCondIll2", "14", kRecordOk, kRecordOk, kRecordOk},
        {"JOB_3_DispCondIll2", "23", kRecordRefused, kRecordRefused, kRecordOk},
        {"JOB_3_DispCondIll1", "14", kRecordRefused, kRecordRefused, kRecordOk},
        {"JOB_3_Custom1", "-34", kRecordRefused, kRecordOk, kRecordOk},
        {"JOB_3_Custom7", "31", kRecordOk, kRecordOk, kRecordOk},
    };
    for (const Case& c : cases) {
        OfflineMap map;
        // The field's own digit runs into the job number: DispCondIll2 of job 4, step 19 is
        // JOB_3_DispCondIll24-19.
        map[std::string(c.key) + "4-19"] = c.value;
        const auto run = [&](auto command, auto handler) {
            command.JobNum->value = 4;
            command.StepNum->value = 19;
            return CodeOf([&] { handler(map, command); });
        };
        EXPECT_EQ(run(Lodrix_2_JOBG_3{}, [](auto& m, auto& cmd) { Offline_JOBG_3_Lodrix2(m, cmd); }), c.v2)
            << c.key << " " << c.value;
        EXPECT_EQ(run(Lodrix_3_JOBG_3{}, [](auto& m, auto& cmd) { Offline_JOBG_3_Lodrix3(m, cmd); }), c.v3)
            << c.key << " " << c.value;
        EXPECT_EQ(run(Lodrix_5_JOBG_3{}, [](auto& m, auto& cmd) { Offline_JOBG_3_Lodrix5(m, cmd); }), c.v5)
            << c.key << " " << c.value;
    }
}

TEST(LodrixOfflineCustomIndex, VersionCodesFilledInOrder) {
    // The map holds -31, 29 and 30. Version 1 stores the first two, refuses 30 and leaves Custom3
    // at 0; version 2 reads the same map to the end.
    OfflineMap map;
    map["CDP_0_Custom1"] = "-31";
    map["CDP_0_Custom2"] = "29";
    map["CDP_0_Custom3"] = "30";
    Lodrix_1_CDPG_0 v1;
    EXPECT_EQ(CodeOf([&] { Offline_CDPG_0_Lodrix1(map, v1); }), kRecordRefused);
    EXPECT_EQ(v1.Custom1->value, -31);
    EXPECT_EQ(v1.Custom2->value, 29);
    EXPECT_EQ(v1.Custom3->value, 0);
    Lodrix_2_CDPG_0 v2;
    EXPECT_EQ(CodeOf([&] { Offline_CDPG_0_Lodrix2(map, v2); }), kRecordOk);
    EXPECT_EQ(v2.Custom3->value, 30);
    // -34 divides versions 2 and 3 in the way 30 divided 1 and 2, and the later -42 is beyond
    // version 3 too.
    map["CDP_0_Custom3"] = "-34";
    Lodrix_3_CDPG_0 v3;
    EXPECT_EQ(CodeOf([&] { Offline_CDPG_0_Lodrix2(map, v2); }), kRecordRefused);
    EXPECT_EQ(CodeOf([&] { Offline_CDPG_0_Lodrix3(map, v3); }), kRecordOk);
    map["CDP_0_Custom3"] = "-42";
    EXPECT_EQ(CodeOf([&] { Offline_CDPG_0_Lodrix3(map, v3); }), kRecordRefused);
}

TEST(LodrixOfflineTargets, ColourRecordsUnderTargetTypeSuffix) {
    OfflineMap map;
    TestMeasurement sim;
    Lodrix_1_STVS_4 colour;
    colour.TargetNo->value = 12;
    colour.DataType->value = 1;
    colour.DispCondIll1->value = 13;
    // The first two values lie on the limits of the range, and the read further down has to return
    // -300 unchanged.
    colour.InputData1->values = {300.0f, -300.0f, 0.0f};
    Offline_STVS_4(map, colour);
    // The suffix "121-" is target 12, data type 1 and a dash; the 1 before it belongs to the name
    // DispCondIll1.
    EXPECT_EQ(map.at("STV_4_DispCondIll1121-"), "13");
    // The target number serves only to form the keys and is not stored as a value.
    EXPECT_EQ(map.count("STV_4_TargetNo121-"), 0u);

    Lodrix_1_STVG_4 back;
    back.TargetNo->value = 12;
    back.DataType->value = 1;
    Offline_STVG_4_Jekra3(map, back);
    EXPECT_EQ(back.DispCondIll1->value, 13);
    EXPECT_EQ(back.InputData1->values[1], -300.0f);
    map["STV_4_DispCondIll1121-"] = "14";
    EXPECT_EQ(CodeOf([&] { Offline_STVG_4_Jekra3(map, back); }), kRecordRefused);
    map["STV_4_InputData1121-"] = "1@2";
    // The illuminant returns to 13 before the next read. Had the 14 stayed, it would be refused by
    // itself and the two-element list would go untested.
    map["STV_4_DispCondIll1121-"] = "13";
    EXPECT_EQ(CodeOf([&] { Offline_STVG_4_Jekra3(map, back); }), kRecordRefused);

    // Version 1 reads UV codes 0..1, version 2 up to 2; a header never
    // saved reads as zeros.
    map["STV_2_MeasCondUV5"] = "2";
    Lodrix_1_STVG_2 h1;
    h1.TargetNo->value = 5;
    EXPECT_EQ(CodeOf([&] { Offline_STVG_2_Jekra1(sim, map, h1); }), kRecordRefused);
    // Version 2 reads the same stored UV code 2 that version 1 has just refused.
    Lodrix_2_STVG_2 h2;
    h2.TargetNo->value = 5;
    EXPECT_EQ(CodeOf([&] { Offline_STVG_2_Jekra2(sim, map, h2); }), kRecordOk);
    EXPECT_EQ(h2.MeasCondUV->value, 2);
}

TEST(LodrixOfflineSamples, MissingSampleAndStrictSpectra) {
    OfflineMap map;
    TestMeasurement sim;
    Lodrix_1_VALG_10 header;
    header.SampleNo->value = 3;
    // A month alone does not make a sample exist. Both the header and the spectra responder report
    // no data until VAL_10_LinkTargetNo3 is in the map.
    map["VAL_10_Month3"] = "2";
    EXPECT_EQ(CodeOf([&] { Offline_VALG_10_Jekra1(sim, map, header); }), VELTO_ERROR_NO_DATA);
    Lodrix_1_VALG_100 spectra;
    spectra.SampleNo->value = 3;
    EXPECT_EQ(CodeOf([&] { Offline_VALG_100_Dorvo2(map, spectra); }), VELTO_ERROR_NO_DATA);
    map["VAL_10_LinkTargetNo3"] = "1000";
    // With the link key present the same header command succeeds, and the month stored earlier is
    // now read.
    EXPECT_EQ(CodeOf([&] { Offline_VALG_10_Jekra1(sim, map, header); }), kRecordOk);
    EXPECT_EQ(header.Month->value, 2);
    // 1001 is one above the link number accepted just before. The result is a refused value, not
    // missing data, because the key exists.
    map["VAL_10_LinkTargetNo3"] = "1001";
    Lodrix_2_VALG_10 header2;
    header2.SampleNo->value = 3;
    EXPECT_EQ(CodeOf([&] { Offline_VALG_10(map, header2); }), kRecordRefused);

    Lodrix_1_VALS_100 save;
    save.SampleNo->value = 3;
    save.Ref1->values.assign(39, 1.0f);
    Offline_VALS_100(map, save);
    // This key is Ref1 of sample 3, not a field numbered 13; as with targets, the sample number
    // itself is not saved.
    EXPECT_EQ(map.count("VAL_100_Ref13"), 1u);
    EXPECT_EQ(map.count("VAL_100_SampleNo3"), 0u);
    // Two values stand where Ref2 of sample 3 needs a full spectrum. The link number is set back
    // from 1001 to 1, so the short list is what gets refused.
    map["VAL_100_Ref23"] = "1@2";
    map["VAL_10_LinkTargetNo3"] = "1";
    EXPECT_EQ(CodeOf([&] { Offline_VALG_100_Dorvo2(map, spectra); }), kRecordRefused);
}

}  // namespace

// The protocol-5 responders accept the wider illuminant codes of their
// classes (0..22 first, 0..23 second) and nothing beyond them.
TEST(LodrixOfflineProtocol5, WiderIlluminantCodesAndNoMore) {
    // This test stands outside the unnamed namespace but can still use CodeOf and kRecordRefused,
    // since names from it are visible in the rest of the same source file.
    OfflineMap map;
    map["OCN_4_DispCondIll1"] = "22";
    map["OCN_4_DispCondIll2"] = "23";
    Jekra_5_OCNG_4 jekra;
    Lodrix_5_OCNG_4 lodrix;
    // One responder name serves the command classes of both units, and each class must accept the
    // wide codes.
    Offline_OCNG_4_Jekra5(map, jekra);
    Offline_OCNG_4_Jekra5(map, lodrix);
    EXPECT_EQ(jekra.DispCondIll1->value, 22);
    EXPECT_EQ(lodrix.DispCondIll2->value, 23);
    map["OCN_4_DispCondIll2"] = "24";
    EXPECT_EQ(CodeOf([&] { Offline_OCNG_4_Jekra5(map, jekra); }), kRecordRefused);

    Jekra_5_STVS_4 colour;
    colour.TargetNo->value = 7;
    colour.DataType->value = 0;
    colour.DispCondIll1->value = 22;
    colour.DispCondIll2->value = 23;
    // The save takes both maxima, 22 and 23, and the read below must accept what was saved.
    Offline_STVS_4(map, colour);
    Jekra_5_STVG_4 back;
    back.TargetNo->value = 7;
    back.DataType->value = 0;
    Offline_STVG_4_Jekra5(map, back);
    EXPECT_EQ(back.DispCondIll1->value, 22);
    EXPECT_EQ(back.DispCondIll2->value, 23);
    // For target 7 with type 0 the suffix is "70-". The 23 that was valid as the second illuminant
    // is refused as the first.
    map["STV_4_DispCondIll170-"] = "23";
    EXPECT_EQ(CodeOf([&] { Offline_STVG_4_Jekra5(map, back); }), kRecordRefused);

    // Read this key as DispCondIll1 of job 2, step 15; the digits 12 are not a field number.
    map["JOB_3_DispCondIll12-15"] = "22";
    map["JOB_3_DispCondIll22-15"] = "23";
    Jekra_5_JOBG_3 step;
    step.JobNum->value = 2;
    step.StepNum->value = 15;
    Offline_JOBG_3_Jekra5(map, step);
    EXPECT_EQ(step.DispCondIll1->value, 22);
    EXPECT_EQ(step.DispCondIll2->value, 23);
}
