// A simulated Jekra of protocol version 3 through the exported functions:
// samples with their job link and traceability, edited sample keys, the
// custom indices and the job steps and ids, each refused call leaving the
// map as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// Stores samples, custom indices, job steps and job ids in a simulated instrument and compares
// what comes back with what went in. The sample tests share one full record, which SaveSample puts
// in the map as number 7; one test reads it back whole, the other damages one key at a time and
// loads again. The index and job tests also compare the map text, because the ids used by callers
// differ from the codes that are stored. Refused calls are checked against a snapshot taken before
// them.
class Jekra3RecordsOffline : public velto::test::HalvoApiTest {
protected:
    Jekra3RecordsOffline() : HalvoApiTest("Jekra_3") {}
    // Builds a record with its text fields filled to 20 and 30 characters and step number 19. The
    // struct is zeroed first, so a zero still follows each text.
    static VeltoSamplePropertyAll Sample() {
        VeltoSamplePropertyAll r{};
        const int date[6] = {2031, 12, 31, 23, 59, 58};
        std::memcpy(r.date, date, sizeof date);
        r.meas_mode = 1;
        r.meas_scie = 1;
        r.relation_target = 12;
        r.traceability_attr = 1;
        r.traceability_cal = 1;
        r.traceability_cal_table = 1;
        r.step_num = 19;
        std::memset(r.job_name, 'j', 20);
        std::memset(r.name, 'n', 30);
        for (int i = 0; i < 16; ++i) {
            // The two ids use different byte ranges, 1 to 16 and 200 to 215. The second lies above
            // 127, where a byte handled as signed would turn negative.
            r.job_id[i] = static_cast<char>(i + 1);
            r.uuid[i] = static_cast<std::uint8_t>(200 + i);
        }
        return r;
    }
    // Save the sample as number 7.
    void SaveSample() {
        // The assertions here return from this helper alone, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well. With meas_scie 1, spectrum 2 is enough for the
        // save.
        const auto r = Sample();
        ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &r), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetSampleData(no, 2, spectrum.data()), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 7), VELTO_RET_OK);
    }
    std::vector<double> spectrum = std::vector<double>(39, 33.0);
};

TEST_F(Jekra3RecordsOffline, SampleRecordComesBackWhole) {
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 7), 25) << "nothing cached";
    // 0 and 5101 are refused as numbers, while 5100 is a valid number with no record behind it and
    // gives the other code.
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 0), 25);
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 5101), 25);
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 5100), 45) << "never saved";
    EXPECT_EQ(Snapshot(), before);

    ASSERT_NO_FATAL_FAILURE(SaveSample());
    EXPECT_EQ(MapValue("VAL_10_LinkTargetNo7"), "12");
    EXPECT_EQ(MapValue("VAL_12_StepNum7"), "19");
    EXPECT_EQ(MapValue("VAL_12_JobName7"), std::string(20, 'j'));
    EXPECT_EQ(MapValue("VAL_15_TraceabilityGcalTable7"), "-1");
    ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 7), VELTO_RET_OK);
    VeltoSamplePropertyAll back{};
    ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &back), VELTO_RET_OK);
    const auto r = Sample();
    EXPECT_EQ(std::vector<int>(back.date, back.date + 6), std::vector<int>(r.date, r.date + 6));
    // Building the string stops at the first zero byte, so equality checks both the 30 letters and
    // that the text ends right after them.
    EXPECT_EQ(std::string(back.name), std::string(30, 'n'));
    EXPECT_EQ(std::string(back.job_name), std::string(20, 'j'));
    EXPECT_EQ(back.step_num, 19);
    EXPECT_EQ(back.relation_target, 12);
    EXPECT_EQ(back.meas_scie, 1);
    EXPECT_EQ(back.traceability_attr, 1);
    EXPECT_EQ(back.traceability_cal, 1);
    EXPECT_EQ(back.traceability_cal_table, 1);
    EXPECT_EQ(std::memcmp(back.job_id, r.job_id, 16), 0);
    EXPECT_EQ(std::memcmp(back.uuid, r.uuid, 16), 0);
    std::vector<double> data(39, -1.0);
    ASSERT_EQ(VeltoSDK_GetSampleData(no, 2, data.data()), VELTO_RET_OK);
    EXPECT_EQ(data[30], 33.0);
}

TEST_F(Jekra3RecordsOffline, EditedSampleKeysAreReadStrictly) {
    ASSERT_NO_FATAL_FAILURE(SaveSample());
    // The numbers sit at byte borders. Month 268 is 256 + 12 and would pass as 12 if its high bits
    // were dropped; table value 256 no longer fits in a byte, while 255 is the byte form of -1 and
    // is accepted.
    const struct {
        const char* key;
        const char* text;
        int code;
    } rows[] = {
        {"VAL_15_Month7", "268", 25},
        {"VAL_15_Year7", "300", 25},
        {"VAL_15_TraceabilityGcalTable7", "255", VELTO_RET_OK},  // 0xFF, as "-1"
        {"VAL_15_TraceabilityGcalTable7", "256", 25},
        {"VAL_15_TraceabilityGcalTable7", "-1", VELTO_RET_OK},
        {"VAL_15_LinkTargetNo7", "twelve", 25},
        {"VAL_15_StepNum7", "20", 25},
        {"VAL_15_JobID7", "1@2", 25},
        {"VAL_15_JobName7", "jjjjjjjjjjjjjjjjjjjjj", 25},
    };
    for (const auto& row : rows) {
        // The old text is taken before the edit and written back after the load, which keeps one
        // row's edit out of the next. The check in between is an EXPECT so that a mismatch does
        // not skip the write back.
        const std::string keep = MapValue(row.key);
        SetMapValue(row.key, row.text);
        EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 7), row.code) << row.key << "=" << row.text;
        SetMapValue(row.key, keep);
    }
}

TEST_F(Jekra3RecordsOffline, CustomIndices) {
    // Callers' ids and stored codes are two numberings: id 30 is kept as 23, and 23 used as an id
    // is refused below. Slots count from 0 in the call and from 1 in the key, so slot 0 is
    // Custom1.
    ASSERT_EQ(VeltoSDK_SetCustomIndex(no, 0, 30), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDP_0_Custom1"), "23");
    int value = 0;
    ASSERT_EQ(VeltoSDK_GetCustomIndex(no, 0, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 30);
    const std::string before = Snapshot();
    for (int id : {23, -20, -33, -34}) EXPECT_EQ(VeltoSDK_SetCustomIndex(no, 1, id), 25) << id;
    EXPECT_EQ(VeltoSDK_SetCustomIndex(no, 14, 0), 25);
    EXPECT_EQ(Snapshot(), before);
    // The edit hits the last slot, but the read asks for slot 0 and still fails: the stored
    // indices are checked together, not just the one requested.
    SetMapValue("CDP_0_Custom14", "-40");
    EXPECT_EQ(VeltoSDK_GetCustomIndex(no, 0, &value), 25) << "beyond the stored codes";
}

TEST_F(Jekra3RecordsOffline, JobStepsAndIds) {
    VeltoJobStepOperation op{};
    op.meas_scie = 1;
    op.auto_ave_times = 1;
    op.manu_ave_times = 30;
    op.enable_meas = 1;
    std::memset(op.comment, 'c', 100);
    std::strcpy(op.data_name, "D");
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 5, 0, &op), 25);
    // The comment already holds 100 letters; filling index 100 makes it 101, one more than is
    // accepted.
    auto bad = op;
    bad.comment[100] = 'c';
    EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 0, 0, &bad), 25);
    // Starting again from `op` removes the overlong comment, so it cannot be the cause of this
    // refusal.
    bad = op;
    std::memset(bad.data_name, 'd', 31);
    bad.meas_scie = 7;
    EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 0, 0, &bad), 25);
    EXPECT_EQ(Snapshot(), before);

    ASSERT_EQ(VeltoSDK_SetJobStepForOperation(no, 0, 0, &op), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_2_Comment0-0"), std::string(100, 'c'));
    int type = -1;
    ASSERT_EQ(VeltoSDK_GetJobStepType(no, 0, 0, &type), VELTO_RET_OK);
    EXPECT_EQ(type, 0);
    VeltoJobStepOperation back{};
    ASSERT_EQ(VeltoSDK_GetJobStepForOperation(no, 0, 0, &back), VELTO_RET_OK);
    EXPECT_EQ(std::string(back.comment, 100), std::string(100, 'c'));
    // `op` left meas_mode and meas_uv at 0, yet 1 and -1 come back, so the result is not a plain
    // copy of the struct that was set.
    EXPECT_EQ(back.meas_mode, 1);
    EXPECT_EQ(back.meas_uv, -1);

    VeltoJobStepResult res{};
    res.ill1 = 1;
    // The first three ids need translation: 30 is stored as 23, -21 as -20 and -35 as -32. The key
    // joins the slot's name with job and step, so Custom1 for job 1, step 3 ends in "Custom11-3".
    const int items[7] = {30, -21, -35, 1, 2, 3, 4};
    std::memcpy(res.index, items, sizeof items);
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 1, 3, &res), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_3_Custom11-3"), "23");
    EXPECT_EQ(MapValue("JOB_3_Custom21-3"), "-20");
    EXPECT_EQ(MapValue("JOB_3_Custom31-3"), "-32");
    VeltoJobStepResult out{};
    ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 1, 3, &out), VELTO_RET_OK);
    EXPECT_EQ(std::vector<int>(out.index, out.index + 7), std::vector<int>(items, items + 7));
    // Nothing else has changed since the accepted call, so the value 2 in this field is what gets
    // refused.
    res.enable_prev = 2;
    EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 1, 3, &res), 25);

    unsigned char id[16];
    // Sixteen different bytes would reveal a changed order; the map lists them as decimal numbers
    // joined by "@".
    for (int i = 0; i < 16; ++i) id[i] = static_cast<unsigned char>(i + 1);
    ASSERT_EQ(VeltoSDK_SetJobId(no, 2, id), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_9_JobFileID2"), "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@16");
    unsigned char idBack[16] = {};
    ASSERT_EQ(VeltoSDK_GetJobId(no, 2, idBack), VELTO_RET_OK);
    EXPECT_EQ(std::memcmp(idBack, id, 16), 0);
    EXPECT_EQ(VeltoSDK_SetJobId(no, 5, id), 25);
}

}  // namespace
