// The protocol-3 header responders of the Lodrix unit over a map: a record
// without keys, the strict reading of each field's range and signedness,
// and where a refused value stops the reply.
#include <gtest/gtest.h>

#include <string>

#include "Offline/OfflineStoredRecords.h"
#include "Offline/TestMeasurement.h"
#include "Sensor/Lodrix/Lodrix3Commands.h"
#include "support/ExceptionCode.h"

namespace lodrix3_header_responders {

using velto::test::CodeOf;

// Each test puts a few text values under record keys in a map, sets the record number on an empty
// reply and lets a protocol-3 responder fill the reply from the map. The number ends the key, so
// Year of target 7 is read from STV_80_Year7. CodeOf turns the outcome into a number that is
// compared with kOk or kBad. The replies are also looked at after a refusal, because fields are
// filled in order and those already read keep their values.
constexpr int kOk = 0;
constexpr int kBad = VELTO_ERROR_INVALID_ARGUMENT;

TEST(Lodrix3HeaderResponders, ARecordWithoutKeysReadsAsZeros) {
    const TestMeasurement sim;
    // The target record has number 6 but the only STV_80 key ends in 5, so its Year finds nothing
    // and stays 0. The sample does have number 5 and gets 31 from VAL_15_Year5.
    OfflineMap map{{"STV_80_Year5", "30"}, {"VAL_15_Year5", "31"}};
    Lodrix_3_STVG_80 target;
    target.TargetNo->value = 6;
    Offline_STVG_80_Lodrix3(sim, map, target, 0);
    EXPECT_EQ(target.Year->value, 0);
    EXPECT_EQ(target.TraceabilityGcalTable->value, 0) << "an absent key leaves the constructor's value";
    Lodrix_3_VALG_15 sample;
    sample.SampleNo->value = 5;
    Offline_VALG_15_Lodrix3(sim, map, sample, 0);
    EXPECT_EQ(sample.Year->value, 31);
    EXPECT_EQ(sample.SampleNo->value, 5) << "the record number is not read";
}

TEST(Lodrix3HeaderResponders, TargetFieldsAreReadStrictly) {
    const TestMeasurement sim;
    // The table below keeps only the pointer from c_str(), so this string must stay alive and
    // unchanged until the loop has ended.
    const std::string fullName(30, 'n');
    const struct {
        const char* key;
        const char* value;
        int code;
    } cases[] = {
        {"STV_80_GroupNo1", "1@2@3@4@50", kOk},
        {"STV_80_GroupNo1", "1@2@3@4@51", kBad},
        {"STV_80_GroupNo1", "1@2@3@4", kBad},
        {"STV_80_DataName1", fullName.c_str(), kOk},
        {"STV_80_TraceabilityGcalTable1", "-1", kOk},
        {"STV_80_TraceabilityGcalTable1", "0", kBad},
        {"STV_80_TraceabilityGcalTable1", "255", kOk},   // the byte 0xFF, as "-1"
        {"STV_80_TraceabilityGcalTable1", "256", kBad},  // no byte
        {"STV_80_TraceabilityUvcalTable1", "15", kOk},
        {"STV_80_TraceabilityUvcalTable1", "16", kBad},
        {"STV_80_TraceabilityDiagTable1", "1", kBad},
        {"STV_80_MeasCondType1", "256", kBad},  // checked whole, not by its low byte
        {"STV_80_MeasCondUV1", "3", kOk},
        {"STV_80_MeasCondUV1", "4", kBad},
        {"STV_80_DataInfo1", "255", kOk},
        {"STV_80_Month1", "x", kBad},
    };
    for (const auto& c : cases) {
        // With a single key in the map and a new reply for each case, the code can only come from
        // that field. For MeasCondType, 256 has the low byte 0, so a check made after narrowing
        // would see 0 instead of 256.
        OfflineMap map{{c.key, c.value}};
        Lodrix_3_STVG_80 reply;
        reply.TargetNo->value = 1;
        EXPECT_EQ(CodeOf([&] { Offline_STVG_80_Lodrix3(sim, map, reply, 0); }), c.code) << c.key << "=" << c.value;
    }
    // The name: 31 bytes are refused, three fill the front of the field.
    OfflineMap names{{"STV_80_DataName2", std::string(31, 'n')}};
    Lodrix_3_STVG_80 reply;
    reply.TargetNo->value = 2;
    EXPECT_EQ(CodeOf([&] { Offline_STVG_80_Lodrix3(sim, names, reply, 0); }), kBad);
    // The reply that refused 31 bytes is used again. The short name is padded with zeros to the
    // field's 30 bytes, so byte 3 is 0 right after "abc".
    names["STV_80_DataName2"] = "abc";
    Offline_STVG_80_Lodrix3(sim, names, reply, 0);
    // This has to be an ASSERT: the next lines form begin() + 3 and index byte 3, which is
    // undefined on a shorter vector.
    ASSERT_EQ(reply.DataName->bytes.size(), 30u);
    EXPECT_EQ(std::string(reply.DataName->bytes.begin(), reply.DataName->bytes.begin() + 3), "abc");
    EXPECT_EQ(reply.DataName->bytes[3], 0);
}

TEST(Lodrix3HeaderResponders, ARefusedValueStopsAfterTheFieldsBeforeIt) {
    const TestMeasurement sim;
    // Year is read first and stored as 24, Month 13 is refused, and Date is never reached although
    // its 9 is there to be read.
    OfflineMap map{{"STV_80_Year7", "24"}, {"STV_80_Month7", "13"}, {"STV_80_Date7", "9"}};
    Lodrix_3_STVG_80 reply;
    reply.TargetNo->value = 7;
    EXPECT_EQ(CodeOf([&] { Offline_STVG_80_Lodrix3(sim, map, reply, 0); }), kBad);
    EXPECT_EQ(reply.Year->value, 24);
    EXPECT_EQ(reply.Date->value, 0) << "nothing after the refused month";
    // A stored month of 0 is refused as well, while a record with no Month key at all passes, as
    // the single-key cases above show.
    map["STV_80_Month7"] = "0";
    EXPECT_EQ(CodeOf([&] { Offline_STVG_80_Lodrix3(sim, map, reply, 0); }), kBad);
}

TEST(Lodrix3HeaderResponders, SampleFieldsAreReadStrictly) {
    const TestMeasurement sim;
    // These are pairs around a limit: link target 1100 against 1101, step 19 against 20, and a job
    // name of 20 characters against one of 21.
    const struct {
        const char* key;
        const char* value;
        int code;
    } cases[] = {
        {"VAL_15_LinkTargetNo3", "1100", kOk},
        {"VAL_15_LinkTargetNo3", "1101", kBad},
        {"VAL_15_StepNum3", "19", kOk},
        {"VAL_15_StepNum3", "20", kBad},
        {"VAL_15_JobName3", "twenty-character-job", kOk},
        {"VAL_15_JobName3", "twenty-one-characters", kBad},
        {"VAL_15_JobID3", "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15", kBad},
        {"VAL_15_TraceabilityAttr3", "-1", kBad},
        {"VAL_15_TraceabilityCal3", "1", kOk},
    };
    for (const auto& c : cases) {
        OfflineMap map{{c.key, c.value}};
        Lodrix_3_VALG_15 reply;
        reply.SampleNo->value = 3;
        EXPECT_EQ(CodeOf([&] { Offline_VALG_15_Lodrix3(sim, map, reply, 0); }), c.code) << c.key << "=" << c.value;
    }
}

}  // namespace lodrix3_header_responders
