// Simulated Lodrix instruments of protocol versions 1 and 2 through the
// exported functions: job steps as one table of accepted and refused
// records, the keys an operation step and a result step keep side by side,
// the fixed conditions a read reports and the result items through each
// version's item table.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "support/ParamNames.h"

namespace {

class LodrixJobsOffline : public velto::test::HalvoApiTest, public ::testing::WithParamInterface<int> {
protected:
    LodrixJobsOffline() : HalvoApiTest("Lodrix_" + std::to_string(GetParam())) {}

    bool Version2() const { return GetParam() == 2; }
    static VeltoJobStepOperation Operation() {
        VeltoJobStepOperation op{};
        op.image_num = 10;
        op.meas_type = 7;  // ignored on a write
        op.meas_mode = 9;  // ignored on a write
        op.meas_scie = 2;
        op.meas_area = 1;
        op.meas_uv = 1;
        op.auto_ave_times = 10;
        op.manu_ave_times = 30;
        op.relation_target = 1000;
        op.enable_meas = 1;
        op.enable_next = 1;
        std::strcpy(op.comment, "Place the sample");
        std::strcpy(op.data_name, "Panel");
        return op;
    }
    static VeltoJobStepResult Result(int item) {
        VeltoJobStepResult r{};
        r.meas_scie = 1;
        r.obs1 = 1;
        r.ill1 = 14;
        r.ill2 = 0;
        for (int i = 0; i < 7; ++i) r.index[i] = i;
        r.index[6] = item;
        r.enable_prev = 1;
        r.enable_end = 1;
        return r;
    }
};

INSTANTIATE_TEST_SUITE_P(Versions, LodrixJobsOffline, ::testing::Values(1, 2), velto::test::CaseName{"Version"});

TEST_P(LodrixJobsOffline, OperationStepsAsOneTable) {
    using Change = std::function<void(VeltoJobStepOperation&)>;
    const std::string c100(100, 'c');
    const struct Row {
        const char* what;
        int job, step;
        Change change;
        bool v1, v2;
    } rows[] = {
        {"highest job and step", 4, 19, [](auto&) {}, true, true},
        {"job 5", 5, 0, [](auto&) {}, false, false},
        {"step 20", 0, 20, [](auto&) {}, false, false},
        {"job 65536 is not job 0", 65536, 0, [](auto&) {}, false, false},
        {"30-character name", 0, 0, [](auto& o) { std::memset(o.data_name, 'n', 30); }, true, true},
        {"31-character name", 0, 0, [](auto& o) { std::memset(o.data_name, 'n', 31); }, false, false},
        {"100-character comment", 0, 1, [&](auto& o) { std::memcpy(o.comment, c100.data(), 100); }, true, true},
        {"101-character comment", 0, 0, [](auto& o) { std::memset(o.comment, 'c', 101); }, false, false},
        {"meas_uv 3", 0, 0, [](auto& o) { o.meas_uv = 3; }, false, true},
        {"meas_uv 2", 0, 0, [](auto& o) { o.meas_uv = 2; }, false, false},
        {"relation_target 0", 0, 0, [](auto& o) { o.relation_target = 0; }, false, false},
        {"relation_target 1001", 0, 0, [](auto& o) { o.relation_target = 1001; }, false, false},
        {"image 11", 0, 0, [](auto& o) { o.image_num = 11; }, false, false},
        {"image 65536 is not image 0", 0, 0, [](auto& o) { o.image_num = 65536; }, false, false},
        {"averaging 0", 0, 0, [](auto& o) { o.auto_ave_times = 0; }, false, false},
        {"averaging 65537 is not 1", 0, 0, [](auto& o) { o.auto_ave_times = 65537; }, false, false},
        {"manual averaging 31", 0, 0, [](auto& o) { o.manu_ave_times = 31; }, false, false},
        {"manual averaging 65566 is not 30", 0, 0, [](auto& o) { o.manu_ave_times = 65566; }, false, false},
        {"geometry 3", 0, 0, [](auto& o) { o.meas_scie = 3; }, false, false},
        {"area 2", 0, 0, [](auto& o) { o.meas_area = 2; }, false, false},
        {"flag 2", 0, 0, [](auto& o) { o.enable_end = 2; }, false, false},
        {"31-character name with everything else wrong", 9, 99,
         [](auto& o) {
             std::memset(o.data_name, 'n', 31);
             o.meas_scie = 5;
             o.relation_target = 0;
         },
         false, false},
    };
    for (const Row& row : rows) {
        auto op = Operation();
        row.change(op);
        const auto before = Map();
        const bool ok = Version2() ? row.v2 : row.v1;
        EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, row.job, row.step, &op), ok ? VELTO_RET_OK : 25) << row.what;
        if (!ok) {
            EXPECT_EQ(Map(), before) << row.what << " wrote something";
        }
    }
    EXPECT_EQ(MapValue("JOB_2_Comment0-1").size(), 100u);
    EXPECT_EQ(MapValue("JOB_2_DispCondTargetNo4-19"), "1000");
    EXPECT_EQ(MapValue("JOB_1_StepType4-19"), "0");
}

TEST_P(LodrixJobsOffline, ReadBackReportsTheFixedConditions) {
    auto op = Operation();
    if (Version2()) op.meas_uv = 3;
    ASSERT_EQ(VeltoSDK_SetJobStepForOperation(no, 1, 2, &op), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_2_MeasCondUV1-2"), Version2() ? "2" : "1");
    VeltoJobStepOperation back{};
    back.meas_mode = 5;
    ASSERT_EQ(VeltoSDK_GetJobStepForOperation(no, 1, 2, &back), VELTO_RET_OK);
    EXPECT_EQ(back.meas_type, -1);
    EXPECT_EQ(back.meas_angle, -1);
    EXPECT_EQ(back.meas_ldirection, 0);
    EXPECT_EQ(back.meas_mode, 1);
    EXPECT_EQ(back.meas_uv, op.meas_uv);
    EXPECT_EQ(back.image_num, 10);
    EXPECT_EQ(back.meas_scie, 2);
    EXPECT_EQ(back.meas_area, 1);
    EXPECT_EQ(back.auto_ave_times, 10);
    EXPECT_EQ(back.manu_ave_times, 30);
    EXPECT_EQ(back.relation_target, 1000);
    EXPECT_EQ(back.enable_meas, 1);
    EXPECT_EQ(back.enable_prev, 0);
    EXPECT_EQ(back.enable_next, 1);
    EXPECT_STREQ(back.comment, "Place the sample");
    EXPECT_STREQ(back.data_name, "Panel");
}

TEST_P(LodrixJobsOffline, ResultItemsThroughTheVersionTable) {
    const struct {
        int item;
        int v1, v2;  // the code sent, or 99: refused
    } rows[] = {
        {0, 0, 0},     {22, 22, 22},  {23, 99, 99},  {24, 24, 24},   {29, 29, 29},   {30, 23, 23},
        {31, 99, 30},  {32, 99, 31},  {33, 99, 99},  {-1, -1, -1},   {-19, -19, -19}, {-20, 99, 99},
        {-21, -20, -20}, {-32, -31, -31}, {-33, 99, -32}, {-34, 99, -33}, {-35, 99, 99},
    };
    for (const auto& row : rows) {
        const int code = Version2() ? row.v2 : row.v1;
        const auto r = Result(row.item);
        const auto before = Map();
        ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 3, 4, &r), code == 99 ? 25 : VELTO_RET_OK) << row.item;
        if (code == 99) {
            EXPECT_EQ(Map(), before) << row.item;
            continue;
        }
        EXPECT_EQ(MapValue("JOB_3_Custom73-4"), std::to_string(code)) << row.item;
        VeltoJobStepResult back{};
        ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 3, 4, &back), VELTO_RET_OK) << row.item;
        EXPECT_EQ(back.index[6], row.item);
        EXPECT_EQ(back.index[5], 5);
        EXPECT_EQ(back.meas_scie, 1);
        EXPECT_EQ(back.obs1, 1);
        EXPECT_EQ(back.ill1, 14);
        EXPECT_EQ(back.enable_prev, 1);
        EXPECT_EQ(back.enable_meas, 0);
        EXPECT_EQ(back.enable_end, 1);
    }
    EXPECT_EQ(MapValue("JOB_3_DispCondIll13-4"), "13");
}

TEST_P(LodrixJobsOffline, ResultResponderReadsTheVersionCodes) {
    const auto r = Result(1);
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 0, &r), VELTO_RET_OK);
    const int lo = Version2() ? -33 : -31;
    const int hi = Version2() ? 31 : 29;
    const struct {
        int code;
        bool loads;
    } rows[] = {{lo, true}, {hi, true}, {lo - 1, false}, {hi + 1, false}};
    for (const auto& row : rows) {
        SetMapValue("JOB_3_Custom10-0", std::to_string(row.code));
        VeltoJobStepResult back{};
        EXPECT_EQ(VeltoSDK_GetJobStepForResult(no, 0, 0, &back), row.loads ? VELTO_RET_OK : 25) << row.code;
    }
}

TEST_P(LodrixJobsOffline, OperationThenResultStepKeepBothRecords) {
    const auto op = Operation();
    ASSERT_EQ(VeltoSDK_SetJobStepForOperation(no, 2, 5, &op), VELTO_RET_OK);
    int type = -1;
    ASSERT_EQ(VeltoSDK_GetJobStepType(no, 2, 5, &type), VELTO_RET_OK);
    EXPECT_EQ(type, 0);
    const auto r = Result(30);
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 2, 5, &r), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_2_DataName2-5").rfind("Panel", 0), 0u);
    EXPECT_EQ(MapValue("JOB_2_ImageNum2-5"), "10");
    EXPECT_EQ(MapValue("JOB_3_Custom72-5"), "23");
    EXPECT_EQ(MapValue("JOB_1_StepType2-5"), "1");
    ASSERT_EQ(VeltoSDK_GetJobStepType(no, 2, 5, &type), VELTO_RET_OK);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(MapValue("JOB_5_enable_prev2-5"), "1");
}

TEST_P(LodrixJobsOffline, NullRecordsAreRefused) {
    EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 0, 0, nullptr), 25);
    EXPECT_EQ(VeltoSDK_GetJobStepForResult(no, 0, 0, nullptr), 25);
}

}  // namespace
