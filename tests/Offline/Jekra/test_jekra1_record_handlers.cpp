// The Jekra protocol-1 and -2 offline handlers of stored targets and job
// steps on a map of their own: the header responders of both versions (map
// numbers read strictly, each field within its declared range), the header
// recorders (protection, the Dorvo input-attribute test), the reflectance
// lists and the job-step responders and recorder with their key forms.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Offline/OfflineStoredRecords.h"
#include "Offline/TestMeasurement.h"
#include "Sensor/Jekra/JekraCommands.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

// One stored key and the result expected when a responder reads it. Cases run independently, so
// their order has no meaning.
struct MapCase {
    const char* key;
    std::string text;
    int code;  // 0: read
};

// Each case on a fresh map holding that one key.
void CheckResponder(const std::vector<MapCase>& cases, const std::function<void(const OfflineMap&)>& respond) {
    // The callback gets the map as const, so a responder under test cannot create or change keys
    // through it.
    for (const auto& c : cases) {
        OfflineMap map{{c.key, c.text}};
        EXPECT_EQ(CodeOf([&] { respond(map); }), c.code) << c.key << "=" << c.text;
    }
}

TEST(Jekra1TargetHandlers, HeaderRespondersReadEachFieldWithinItsRange) {
    const TestMeasurement sim;
    // Cases that both protocol versions must answer alike. The keys end in target 5. Month "268"
    // is 256 + 12: cut down to a byte before the range check it would pass as 12, so it has to be
    // checked at full width.
    const std::vector<MapCase> both = {
        {"STV_2_Month5", "12", 0},          {"STV_2_Month5", "13", -9992},
        {"STV_2_Month5", "0", -9992},       {"STV_2_Month5", "268", -9992},
        {"STV_2_Month5", "x", -9992},       {"STV_2_Date5", "31", 0},
        {"STV_2_Date5", "32", -9992},       {"STV_2_GroupNo5", "50@0@0@0@1", 0},
        {"STV_2_GroupNo5", "1@0@0@0", -9992}, {"STV_2_GroupNo5", "51@0@0@0@0", -9992},
        {"STV_2_Uuid5", "0@9@9@9@9@9@9@9@9@9@9@9@9@9@9@255", 0},
        {"STV_2_Uuid5", "0@9@9@9@9@9@9@9@9@9@9@9@9@9@9", -9992},
        {"STV_2_DataName5", std::string(30, 'N'), 0}, {"STV_2_DataName5", std::string(31, 'N'), -9992},
        {"STV_2_InputAttr5", "3", 0},       {"STV_2_InputAttr5", "4", -9992},
        {"STV_2_MeasCondUV5", "1", 0},
    };
    CheckResponder(both, [&](const OfflineMap& map) {
        // The target number must be set before the call, since it completes the key names; with
        // another number the bad text would not be found.
        Jekra_1_STVG_2 c;
        c.TargetNo->value = 5;
        Offline_STVG_2_Jekra1(sim, map, c);
    });
    CheckResponder(both, [&](const OfflineMap& map) {
        // The same list runs through the protocol-2 responder, so a limit that differs in one
        // version shows up.
        Jekra_2_STVG_2 c;
        c.TargetNo->value = 5;
        Offline_STVG_2_Jekra2(sim, map, c);
    });
    // The UV code 2 of protocol 2.
    const OfflineMap uv2{{"STV_2_MeasCondUV5", "2"}};
    // The same map is refused by protocol 1, whose highest UV code is 1, and read by protocol 2.
    Jekra_1_STVG_2 v1;
    v1.TargetNo->value = 5;
    EXPECT_EQ(CodeOf([&] { Offline_STVG_2_Jekra1(sim, uv2, v1); }), -9992);
    Jekra_2_STVG_2 v2;
    v2.TargetNo->value = 5;
    Offline_STVG_2_Jekra2(sim, uv2, v2);
    EXPECT_EQ(v2.MeasCondUV->value, 2);

    // A short name is followed by zero bytes; a target without keys reads
    // as zeros.
    const OfflineMap named{{"STV_2_DataName5", "Abc"}};
    Jekra_1_STVG_2 name;
    name.TargetNo->value = 5;
    // Filled with 'q' beforehand, so leftover bytes behind the short name would be seen.
    name.DataName->bytes.assign(30, 'q');
    Offline_STVG_2_Jekra1(sim, named, name);
    std::vector<std::uint8_t> expected(30, 0);
    expected[0] = 'A', expected[1] = 'b', expected[2] = 'c';
    EXPECT_EQ(name.DataName->bytes, expected);
}

TEST(Jekra1TargetHandlers, HeaderRecordersWriteSeventeenKeysUnlessRefused) {
    const TestMeasurement sim;
    Jekra_1_STVS_2 header;
    header.TargetNo->value = 7;
    header.Month->value = 2;
    header.InputAttr->value = 3;
    // All 30 bytes are set, and the zeros after the 'T' are stored as part of the name.
    header.DataName->bytes.assign(30, 0);
    header.DataName->bytes[0] = 'T';
    OfflineMap map;
    Offline_STVS_2_Jekra1(sim, map, header);
    EXPECT_EQ(map.size(), 17u);
    // The target number ends each key and is not stored as a value of its own.
    for (const auto& [key, value] : map) EXPECT_EQ(key.back(), '7') << key;
    EXPECT_EQ(map.at("STV_2_DataName7").size(), 30u);
    EXPECT_EQ(map.at("STV_2_Month7"), "2");

    // Protection: a stored target is not overwritten, a new one is written.
    map["DAT_2_DataProtect"] = "1";
    // A full copy, so the comparison after the refused call covers all keys and not just the
    // header's.
    const OfflineMap before = map;
    EXPECT_EQ(CodeOf([&] { Offline_STVS_2_Jekra1(sim, map, header); }), VELTO_ERROR_DATA_PROTECTED);
    EXPECT_EQ(map, before);
    Jekra_1_STVS_2 fresh;
    fresh.TargetNo->value = 8;
    // Target 8 has no keys yet, so it is written even while protection is on.
    EXPECT_EQ(CodeOf([&] { Offline_STVS_2_Jekra1(sim, map, fresh); }), 0);
    map["DAT_2_DataProtect"] = "0";
    // With the flag at "0" the same header that was just refused may overwrite target 7.
    EXPECT_EQ(CodeOf([&] { Offline_STVS_2_Jekra1(sim, map, header); }), 0);

    // The protocol-2 recorder on a simulated Dorvo refuses input attribute 3.
    Jekra_2_STVS_2 v2;
    v2.TargetNo->value = 9;
    v2.InputAttr->value = 3;
    // The recorder takes the simulated product from this key, so the map's content alone decides
    // which rule applies.
    OfflineMap dorvo{{"INI_0_ProductName", "Dorvo"}};
    EXPECT_EQ(CodeOf([&] { Offline_STVS_2_Jekra2(sim, dorvo, v2); }), VELTO_ERROR_INVALID_ARGUMENT);
    // The product name is still the one key: the attribute is checked before anything is written.
    EXPECT_EQ(dorvo.size(), 1u);
    // 2 is accepted for this product, so the refusal concerns the value 3 and not the command.
    v2.InputAttr->value = 2;
    EXPECT_EQ(CodeOf([&] { Offline_STVS_2_Jekra2(sim, dorvo, v2); }), 0);
    // The same attribute 3 is written when the map names another product.
    OfflineMap jekra{{"INI_0_ProductName", "Jekra"}};
    v2.InputAttr->value = 3;
    EXPECT_EQ(CodeOf([&] { Offline_STVS_2_Jekra2(sim, jekra, v2); }), 0);
    // The product name is read, never created; protection comes first.
    OfflineMap none;
    EXPECT_EQ(CodeOf([&] { Offline_STVS_2_Jekra2(sim, none, v2); }), 0);
    EXPECT_EQ(none.count("INI_0_ProductName"), 0u);
    // InputAttr is 3 again and target 9 is stored, so both refusals apply; the code returned shows
    // which one is tested first.
    dorvo["DAT_2_DataProtect"] = "1";
    dorvo["STV_2_InputAttr9"] = "2";
    EXPECT_EQ(CodeOf([&] { Offline_STVS_2_Jekra2(sim, dorvo, v2); }), VELTO_ERROR_DATA_PROTECTED);
}

TEST(Jekra1TargetHandlers, ReflectanceListsHoldThirtyOneValuesInRange) {
    const TestMeasurement sim;
    // Builds n values joined by '@': the given first one and then 300, the upper limit. For
    // example, list(3, "0") gives "0@300@300".
    const auto list = [](std::size_t n, const std::string& first) {
        std::string text = first;
        for (std::size_t i = 1; i < n; ++i) text += "@300";
        return text;
    };
    // "Ref15" is field Ref1 of target 5. The cases cover the right length, one value fewer, one
    // more, and a first value just below 0 or just above 300.
    CheckResponder({{"STV_100_Ref15", list(31, "0"), 0},
                    {"STV_100_Ref15", list(30, "0"), -9992},
                    {"STV_100_Ref15", list(32, "0"), -9992},
                    {"STV_100_Ref15", list(31, "-0.5"), -9992},
                    {"STV_100_Ref15", list(31, "300.5"), -9992}},
                   [&](const OfflineMap& map) {
                       Jekra_1_STVG_100 c;
                       c.TargetNo->value = 5;
                       Offline_STVG_100_Jekra1(sim, map, c);
                   });
    const OfflineMap map{{"STV_100_Ref15", list(31, "7")}};
    Jekra_1_STVG_100 c;
    c.TargetNo->value = 5;
    Offline_STVG_100_Jekra1(sim, map, c);
    // The first and last values differ, so a reversed or shifted list would be noticed.
    EXPECT_EQ(c.Ref1->values.front(), 7.0f);
    EXPECT_EQ(c.Ref1->values.back(), 300.0f);
    // Ref2 has no key, which is no error: its 31 values stay 0.
    EXPECT_EQ(c.Ref2->values, std::vector<float>(31, 0.0f));
}

TEST(Jekra1JobHandlers, StepKeysCarryJobDashStep) {
    const TestMeasurement sim;
    Jekra_1_JOBS_2 step;
    step.JobNum->value = 3;
    step.StepNum->value = 7;
    step.ImageNum->value = 4;
    // The responder refuses a stored MeasCondAutoAve of 0, so without this value the step could
    // not be read back below.
    step.MeasCondAutoAve->value = 1;
    step.MeasCondManuAve->value = 1;
    step.DispCondTargetNo->value = 1;
    OfflineMap map;
    Offline_JOBS_2(map, step);
    EXPECT_EQ(map.at("JOB_2_ImageNum3-7"), "4");
    // One call writes under two prefixes: the step type goes to JOB_1_ and the other fields
    // checked here to JOB_2_.
    EXPECT_EQ(map.at("JOB_1_StepType3-7"), "0");
    // Job and step appear in the key alone, as "3-7".
    EXPECT_EQ(map.count("JOB_2_JobNum3-7"), 0u);
    // Job 1 step 12 and job 11 step 2 keep keys of their own.
    step.JobNum->value = 1;
    step.StepNum->value = 12;
    Offline_JOBS_2(map, step);
    // The dash keeps the two apart: joined without it, job 1 step 12 and job 11 step 2 would both
    // end in "112".
    EXPECT_EQ(map.count("JOB_2_ImageNum1-12"), 1u);
    EXPECT_EQ(map.count("JOB_2_ImageNum11-2"), 0u);

    Jekra_1_JOBG_2 back;
    back.JobNum->value = 3;
    back.StepNum->value = 7;
    Offline_JOBG_2_Jekra1(sim, map, back);
    // Steps 3-7 and 1-12 are both in the map by now, and the numbers set in the command pick the
    // right one.
    EXPECT_EQ(back.ImageNum->value, 4);

    // Reads job 0, step 0, which matches the ending "0-0" of the keys in the cases below.
    const auto operation = [&](const OfflineMap& m) {
        Jekra_1_JOBG_2 c;
        c.JobNum->value = 0;
        c.StepNum->value = 0;
        Offline_JOBG_2_Jekra1(sim, m, c);
    };
    // Most pairs give the last accepted value and the first refused one, such as 10 and 11 images
    // or 100 and 101 comment bytes.
    CheckResponder({{"JOB_2_ImageNum0-0", "10", 0},
                    {"JOB_2_ImageNum0-0", "11", -9992},
                    {"JOB_2_ImageNum0-0", "x", -9992},
                    {"JOB_2_MeasCondAutoAve0-0", "0", -9992},
                    {"JOB_2_MeasCondManuAve0-0", "30", 0},
                    {"JOB_2_MeasCondManuAve0-0", "31", -9992},
                    {"JOB_2_DispCondTargetNo0-0", "1000", 0},
                    {"JOB_2_DispCondTargetNo0-0", "1001", -9992},
                    {"JOB_2_Comment0-0", std::string(100, 'c'), 0},
                    {"JOB_2_Comment0-0", std::string(101, 'c'), -9992}},
                   operation);

    // The result steps: Custom codes down to -31 in protocol 1, -39 in 3.
    const auto result1 = [&](const OfflineMap& m) {
        // Job and step are left as built, and the cases find them under "0-0": "Custom10-0" is
        // field Custom1 of job 0, step 0.
        Jekra_1_JOBG_3 c;
        Offline_JOBG_3_Jekra1(sim, m, c);
    };
    const auto result3 = [&](const OfflineMap& m) {
        Jekra_3_JOBG_3 c;
        Offline_JOBG_3_Jekra3(sim, m, c);
    };
    // Limits shared by both versions. The last two cases differ in the field: DispCondIll1 refuses
    // 14, while DispCondIll2 accepts it.
    const std::vector<MapCase> common = {{"JOB_3_Custom10-0", "-31", 0},
                                         {"JOB_3_Custom10-0", "29", 0},
                                         {"JOB_3_Custom10-0", "30", -9992},
                                         {"JOB_3_DispCondIll10-0", "14", -9992},
                                         {"JOB_3_DispCondIll20-0", "14", 0}};
    CheckResponder(common, result1);
    CheckResponder(common, result3);
    // -32 is refused by protocol 1 but lies inside the range of protocol 3, which ends at -39, so
    // the two versions need responders with separate limits.
    CheckResponder({{"JOB_3_Custom10-0", "-32", -9992}}, result1);
    CheckResponder({{"JOB_3_Custom10-0", "-39", 0}, {"JOB_3_Custom10-0", "-40", -9992}}, result3);
}

}  // namespace
