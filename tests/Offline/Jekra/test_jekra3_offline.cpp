// The Jekra protocol-2 and protocol-3 offline units: the default maps of
// versions 2 and 3 against version 1's, the responder of the latest
// measurement's traceability, the six-counter pair and the traceability
// tables under the Jekra field names.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Offline/Jekra/Jekra2OfflineWork.h"
#include "Offline/Jekra/Jekra3OfflineWork.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineMapChecks.h"
#include "Offline/OfflineSeams.h"
#include "Offline/OfflineTraceability.h"
#include "Offline/TestMeasurement.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

OfflineMap Built(void (*builder)(TestMeasurement&, OfflineMap&)) {
    TestMeasurement sim;
    OfflineMap map;
    builder(sim, map);
    EXPECT_EQ(sim.MeasurementMode, 1);
    return map;
}

// Keys of `to` that are new or changed against `from`, with their values;
// keys of `from` missing in `to` are reported as "<gone>".
std::map<std::string, std::string> Delta(const OfflineMap& from, const OfflineMap& to) {
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : to) {
        const auto it = from.find(key);
        if (it == from.end() || it->second != value) out[key] = value;
    }
    for (const auto& [key, value] : from)
        if (to.count(key) == 0) out[key] = "<gone>";
    return out;
}

class JekraBuilders : public ::testing::Test {
protected:
    JekraBuilders() { OfflineClock::Fix(1700000000); }
    ~JekraBuilders() override { OfflineClock::UseWallClock(); }
};

TEST_F(JekraBuilders, VersionTwoDiffersFromVersionOneInTheVersionTextsOnly) {
    const OfflineMap v1 = Built(BuildOfflineMap_JekraDevice);
    const OfflineMap v2 = Built(BuildOfflineMap_JekraDevice2);
    EXPECT_EQ(Delta(v1, v2), (std::map<std::string, std::string>{{"INI_4_VerMinor", "10"}, {"INI_9_IDMapVer", "2"}}));
    EXPECT_EQ(v2.at("INI_4_VerMajor"), "1");
    EXPECT_EQ(v2.at("INI_4_VerFree"), "9999");
    EXPECT_EQ(v2.at("LMT_101_ParametricCMC0"), "1@1");
    EXPECT_EQ(v2.count("OCN_15_AutoTargetThreshold"), 0u);
}

TEST_F(JekraBuilders, VersionThreeAddsThresholdSelectionAndTraceability) {
    const OfflineMap v2 = Built(BuildOfflineMap_JekraDevice2);
    const OfflineMap v3 = Built(BuildOfflineMap_JekraDevice3);
    // Version 2's map with version 3's texts and exactly its own blocks: the
    // auto-target threshold, the selection and the traceability of the
    // latest measurement, the white-calibration traceability record
    // (unindexed, then records 0 and 1).
    OfflineMap own = velto::test::WithBlocks(
        {}, {kOfflineAutoTargetDefaults, OfflineTraceabilityDefaults("-1"), kOfflineWhiteCalTraceDefaults});
    WriteOfflineTraceRecords(own, kOfflineWhiteCalTraceDefaults);
    std::map<std::string, std::string> expected(own.begin(), own.end());
    expected["INI_4_VerMinor"] = "20";
    expected["INI_9_IDMapVer"] = "3";
    EXPECT_EQ(Delta(v2, v3), expected);
    const std::string uuid = "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@1";
    for (const auto& [key, value] : std::map<std::string, std::string>{
             {"OCN_15_AutoTargetThreshold", "0.01"},
             {"LMT_106_IndexNo", "-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1"},
             {"MSC_15_TraceabilityCal", "0"},
             {"MSC_15_TraceabilityCalTable", "0"},
             {"MSC_15_TraceabilityGcalTable", "-1"},
             {"MSC_15_TraceabilityUvcalTable", "0"},
             {"MSC_15_TraceabilityDiagTable", "0"},
             {"CDT_13_Year", "00"},
             {"CDT_13_Montth0", "10"},
             {"CDT_13_Second1", "10"},
             {"CDT_13_uuid", uuid},
             {"CDT_13_uuid1", uuid},
         })
        EXPECT_EQ(v3.at(key), value) << key;
    EXPECT_EQ(v3.at("LMT_102_UpperValueL0"), "1");
    EXPECT_EQ(v3.count("LMT_122_UpperValueL0"), 0u);
    EXPECT_EQ(v3.at("MTR_10_Uuid"), "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0");
}

TEST(Jekra3OfflineHandlers, MeasurementTraceabilityTestsEachKey) {
    struct Case {
        const char* key;
        const char* text;
        int code;
    };
    const Case cases[] = {
        {"MSC_15_TraceabilityCal", "1", 0},           {"MSC_15_TraceabilityCal", "2", -9992},
        {"MSC_15_TraceabilityCalTable", "1", 0},      {"MSC_15_TraceabilityCalTable", "-1", -9992},
        {"MSC_15_TraceabilityGcalTable", "-1", 0},    {"MSC_15_TraceabilityGcalTable", "255", 0},
        {"MSC_15_TraceabilityGcalTable", "0", -9992}, {"MSC_15_TraceabilityGcalTable", "x", -9992},
        {"MSC_15_TraceabilityUvcalTable", "1", -9992}, {"MSC_15_TraceabilityDiagTable", "3", -9992},
    };
    for (const Case& c : cases) {
        OfflineMap map;
        map[c.key] = c.text;
        Jekra_3_MSCG_15 reply;
        reply.TraceabilityGcalTable->value = 5;
        EXPECT_EQ(CodeOf([&] { Offline_MSCG_15_Dorvo2(map, reply); }), c.code) << c.key << "=" << c.text;
        if (c.code != 0 && std::string(c.key) == "MSC_15_TraceabilityGcalTable") {
            const int gloss = reply.TraceabilityGcalTable->value;
            EXPECT_EQ(gloss, 5) << "a refused value leaves the field";
        }
    }
    // Both spellings of the byte 0xFF read as -1; absent keys leave the fields.
    OfflineMap map{{"MSC_15_TraceabilityCal", "1"}, {"MSC_15_TraceabilityGcalTable", "255"}};
    Jekra_3_MSCG_15 reply;
    reply.TraceabilityCalTable->value = 1;
    Offline_MSCG_15_Dorvo2(map, reply);
    const int cal = reply.TraceabilityCal->value, table = reply.TraceabilityCalTable->value,
              gloss = reply.TraceabilityGcalTable->value;
    EXPECT_EQ(cal, 1);
    EXPECT_EQ(table, 1);
    EXPECT_EQ(gloss, -1);
}

TEST(Jekra3OfflineHandlers, TraceabilityTablesUnderTheKindsFieldNames) {
    // The table number is named after the kind; the keys end in its value.
    OfflineMap map;
    Jekra_3_UDTS_13 write;
    write.UserCalTable->value = 1;
    write.Montth->value = 2;
    write.Date->value = 29;
    write.uuid->values.assign(16, 7);
    Offline_UDTS_13(map, write);
    EXPECT_EQ(map.at("UDT_13_Montth1"), "2");
    EXPECT_EQ(map.count("UDT_13_UserCalTable1"), 0u);
    EXPECT_EQ(map.count("UDT_13_Montth0"), 0u);
    Jekra_3_UDTG_13 read;
    read.UserCalTable->value = 1;
    Offline_UDTG_13(map, read);
    const int month = read.Montth->value;
    EXPECT_EQ(month, 2);
    map["CDT_13_Minute0"] = "60";
    Jekra_3_CDTG_13 white;
    EXPECT_EQ(CodeOf([&] { Offline_CDTG_13(map, white); }), -9992);
}

TEST(Jekra2OfflineHandlers, SixCountersEachWithinItsRange) {
    OfflineMap map;
    Jekra_2_MTRS_4 write;
    write.MeasTimes->value = 1;
    write.MeasTimesForSCIE->value = 6;
    Offline_MTRS_4(map, write);
    EXPECT_EQ(map.size(), 6u);
    EXPECT_EQ(map.at("MTR_4_MeasTimesForSCIE"), "6");
    EXPECT_EQ(map.at("MTR_4_MeasTimesForSCE"), "0");
    map["MTR_4_MeasTimesForSCIE"] = "2147483648";
    Jekra_2_MTRG_4 read;
    EXPECT_EQ(CodeOf([&] { Offline_MTRG_4(map, read); }), -9992);
    map["MTR_4_MeasTimesForSCIE"] = "2147483647";
    Offline_MTRG_4(map, read);
    EXPECT_EQ(read.MeasTimesForSCIE->value, 2147483647u);
}

}  // namespace
