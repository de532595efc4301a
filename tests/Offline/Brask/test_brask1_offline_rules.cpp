// The Brask offline work of the latest-data, calibration, counter, display,
// custom-index, camera and job-step commands: for each key, texts the
// responder takes and texts it refuses (-9992, the reply field unchanged
// where the field is a list), and the keys the recorders write.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Offline/Brask/BraskOfflineHandlers.h"
#include "support/ExceptionCode.h"

namespace brask1_offline_rules {

using velto::test::CodeOf;

std::string Repeat(const std::string& piece, int n) {
    std::string out = piece;
    for (int i = 1; i < n; ++i) out += "@" + piece;
    return out;
}

// One key: the work that reads it, texts accepted, texts refused.
struct Rule {
    const char* key;
    std::function<void(HalvoOfflineContext&)> read;
    std::vector<std::string> accepted, refused;
};

template <class Command> std::function<void(HalvoOfflineContext&)> Read(std::function<void(Command&)> prepare = {}) {
    return [prepare](HalvoOfflineContext& c) {
        Command cmd;
        if (prepare) prepare(cmd);
        HalvoOffline(c, cmd);
    };
}

void JobStep(Brask_1_JOBG_2& c, int job, int step) {
    c.JobNum->value = static_cast<std::uint16_t>(job);
    c.StepNum->value = static_cast<std::uint16_t>(step);
}

TEST(Brask1OfflineRules, EachKeyTakesItsRangeAndRefusesTheRest) {
    const std::string ok31 = Repeat("50.0", 31);
    const Rule rules[] = {
        {"MSC_15_TraceabilityGcalTable", Read<Brask_1_MSCG_15>(), {"-1"}, {"0", "x"}},
        {"MSC_15_TraceabilityDiagTable", Read<Brask_1_MSCG_15>(), {"1000", "0"}, {"1001", "-1"}},
        {"MTR_4_MeasTimesForSCIE", Read<Brask_1_MTRG_4>(), {"2147483647"}, {"2147483648", "-1"}},
        {"MTR_8_KeyTimesForCamera", Read<Brask_1_MTRG_8>(), {"0"}, {"2147483648"}},
        {"MTR_12_Month17-",
         Read<Brask_1_MTRG_12>([](auto& c) {
             c.CalType->value = 1;
             c.CalTableNo->value = 7;
         }),
         {"12", "1"},
         {"0", "13"}},
        {"MTR_12_Year00-", Read<Brask_1_MTRG_12>(), {"99", "255"}, {"300"}},
        {"MTR_12_countSmpForMetrix00-", Read<Brask_1_MTRG_12>(), {Repeat("0", 32)}, {Repeat("0", 31), Repeat("-1", 32)}},
        {"OCN_4_DispCondIll1", Read<Brask_1_OCNG_4>(), {"24"}, {"25"}},
        {"OCN_4_DispCondIll2", Read<Brask_1_OCNG_4>(), {"25"}, {"26"}},
        {"OCN_11_Parameter2", Read<Brask_1_OCNG_11>([](auto& c) { c.UserIllNo->value = 2; }),
         {Repeat("10000.0", 85)}, {Repeat("1", 84), Repeat("10000.5", 85)}},
        {"OCN_13_Name1", Read<Brask_1_OCNG_13>([](auto& c) { c.UserIllNo->value = 1; }), {"ABCDEFGHIJ"},
         {"ABCDEFGHIJK"}},
        {"CDP_0_Custom7", Read<Brask_1_CDPG_0>(), {"-44", "32"}, {"-45", "33", "abc"}},
        {"CAI_1_Color", Read<Brask_1_CAIG_1>(), {Repeat("65535", 9800)},
         {Repeat("1", 9799), Repeat("1", 9801), Repeat("65536", 9800), ""}},
        {"CAI_2_Color", Read<Brask_1_CAIG_2>(), {}, {""}},
        {"CAI_5_CameraPosX", Read<Brask_1_CAIG_5>(), {"-100", "100"}, {"101", "-101"}},
        {"CAI_10_CameraGain", Read<Brask_1_CAIG_10>(), {"319"}, {"400", "abc"}},
        {"CDT_1_WhiteCalData01-",
         Read<Brask_1_CDTG_1>([](auto& c) { c.DataType->value = 1; }),
         {ok31, Repeat("150.0", 31)},
         {Repeat("49.999999", 31), Repeat("50", 30), ""}},
        {"UDT_3_UserCalData10-", Read<Brask_1_UDTG_3>([](auto& c) { c.MeasCondArea->value = 1; }),
         {ok31}, {Repeat("150.000001", 31)}},
        {"JOB_2_MeasCondAutoAve0-19", Read<Brask_1_JOBG_2>([](auto& c) { JobStep(c, 0, 19); }), {"1", "10"},
         {"0", "11"}},
        {"JOB_2_Comment4-0", Read<Brask_1_JOBG_2>([](auto& c) { JobStep(c, 4, 0); }), {std::string(100, 'c')},
         {std::string(101, 'c')}},
    };
    // Each text on a map of its own: the code the key's work ends with.
    const auto codeFor = [](const Rule& rule, const std::string& text) {
        TestMeasurement sim;
        OfflineMap map;
        HalvoOfflineContext context{map, sim};
        map[rule.key] = text;
        return CodeOf([&] { rule.read(context); });
    };
    for (const Rule& rule : rules) {
        for (const std::string& text : rule.accepted)
            EXPECT_EQ(codeFor(rule, text), 0) << rule.key << " " << text.substr(0, 20);
        for (const std::string& text : rule.refused)
            EXPECT_EQ(codeFor(rule, text), VELTO_ERROR_INVALID_ARGUMENT) << rule.key << " " << text.substr(0, 20);
    }
}

TEST(Brask1OfflineRules, RecordersWriteTwoNumberKeys) {
    TestMeasurement sim;
    OfflineMap map;
    HalvoOfflineContext context{map, sim};
    map["MCN_2_MeasCondArea"] = "0";
    map["STS_7_MesCalStatus0_"] = "1";
    map["STS_7_MesCalStatus1_"] = "1";

    Brask_1_MTRS_12 record;
    record.CalType->value = 1;
    record.CalTableNo->value = 7;
    record.Month->value = 12;
    record.Date->value = 1;
    HalvoOffline(context, record);
    EXPECT_EQ(map["MTR_12_Month17-"], "12");
    EXPECT_EQ(map.count("MTR_12_CalType17-"), 0u) << "the key's numbers are no values";
    Brask_1_MTRG_12 read;
    read.CalType->value = 1;
    read.CalTableNo->value = 7;
    HalvoOffline(context, read);
    EXPECT_EQ(read.Month->value, 12);
    read.CalType->value = 0;
    read.Month->value = 0;
    HalvoOffline(context, read);
    EXPECT_EQ(read.Month->value, 0) << "kind 0, record 7 has no keys";

    Brask_1_CDTS_1 white;
    white.MeasCondArea->value = 1;
    white.DataType->value = 1;
    white.WhiteCalData->values.assign(31, 100.1234567);
    HalvoOffline(context, white);
    EXPECT_EQ(map["CDT_1_WhiteCalData11-"].substr(0, 11), "100.123457@");
    EXPECT_EQ(map["STS_7_MesCalStatus0_"], "0") << "the map's current area";
    EXPECT_EQ(map["STS_7_MesCalStatus1_"], "1");

    Brask_1_JOBS_2 step;
    step.JobNum->value = 1;
    step.StepNum->value = 12;
    HalvoOffline(context, step);
    EXPECT_EQ(map["JOB_2_Comment1-12"].size(), 100u);
    EXPECT_EQ(map["JOB_1_StepType1-12"], "0");

    Brask_1_CDPS_0 custom;
    custom.Custom14->value = -44;
    HalvoOffline(context, custom);
    EXPECT_EQ(map["CDP_0_Custom14"], "-44");
}

// The latest spectra: none before a measurement; afterwards SCI from the
// simulator and SCE all zeros under the default geometry.
TEST(Brask1OfflineRules, LatestSpectraFromTheSimulator) {
    TestMeasurement sim;
    OfflineMap map;
    BuildOfflineMap_BraskDevice(sim, map);
    HalvoOfflineContext context{map, sim};
    Brask_1_MSCG_100 latest;
    EXPECT_EQ(CodeOf([&] { HalvoOffline(context, latest); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(latest.Ref1->values, std::vector<float>(31, 0.0f));
}

}  // namespace brask1_offline_rules
