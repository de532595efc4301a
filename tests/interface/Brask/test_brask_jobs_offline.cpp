// A simulated Brask ("Brask_1") and Tavik ("Tavik_1") through the shared
// library: a job's operation and result steps, their keys and their checks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "interface/HalvoApiFixture.h"
#include "support/ParamNames.h"

namespace {

using velto::test::HalvoApiTest;

class BraskJobApi : public HalvoApiTest, public ::testing::WithParamInterface<std::string> {
protected:
    BraskJobApi() : HalvoApiTest(GetParam()) {}
    bool IsTavik() const { return GetParam() == "Tavik_1"; }

    static VeltoJobStepOperation Operation() {
        VeltoJobStepOperation op{};
        op.image_num = 10;
        op.meas_area = 1;
        op.meas_scie = 2;
        op.auto_ave_times = 10;
        op.manu_ave_times = 30;
        op.relation_target = 1100;
        op.enable_meas = 1;
        op.enable_end = 1;
        std::memset(op.data_name, 'D', 30);
        std::memset(op.comment, 'C', 100);
        return op;
    }
    static VeltoJobStepResult Result() {
        VeltoJobStepResult r{};
        r.obs1 = 1;
        r.ill1 = 14;
        r.ill2 = 0;
        const int items[7] = {30, -47, 0, 22, 35, -1, -21};
        std::memcpy(r.index, items, sizeof items);
        r.enable_prev = 1;
        return r;
    }
};

TEST_P(BraskJobApi, OperationStepRoundTrip) {
    const VeltoJobStepOperation op = Operation();
    ASSERT_EQ(VeltoSDK_SetJobStepForOperation(no, 4, 19, &op), VELTO_RET_OK);
    const auto map = Map();
    EXPECT_EQ(map.at("JOB_1_StepType4-19"), "0");
    EXPECT_EQ(map.at("JOB_2_DispCondTargetNo4-19"), "1100");
    EXPECT_EQ(map.count("JOB_2_MeasCondArea4-19"), IsTavik() ? 0u : 1u);
    VeltoJobStepOperation back{};
    ASSERT_EQ(VeltoSDK_GetJobStepForOperation(no, 4, 19, &back), VELTO_RET_OK);
    EXPECT_EQ(back.image_num, 10);
    EXPECT_EQ(back.meas_scie, 2);
    EXPECT_EQ(back.meas_area, IsTavik() ? -1 : 1);
    EXPECT_EQ(back.meas_uv, -1);
    EXPECT_EQ(back.meas_mode, 1);
    EXPECT_EQ(back.relation_target, 1100);
    EXPECT_EQ(back.enable_meas, 1);
    EXPECT_EQ(back.enable_end, 1);
    EXPECT_EQ(std::string(back.data_name), std::string(30, 'D'));
    EXPECT_EQ(std::string(back.comment), std::string(100, 'C'));
}

TEST_P(BraskJobApi, OperationStepRefusalsWriteNothing) {
    const std::string before = Snapshot();
    auto refused = [&](auto change, int job = 1, int step = 1) {
        VeltoJobStepOperation op = Operation();
        change(op);
        return VeltoSDK_SetJobStepForOperation(no, job, step, &op);
    };
    auto none = [](VeltoJobStepOperation&) {};
    EXPECT_EQ(refused(none, 5, 1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(refused(none, 1, 20), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(refused([](VeltoJobStepOperation& o) { std::memset(o.comment, 'C', 101); }), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(refused([](VeltoJobStepOperation& o) { std::memset(o.data_name, 'D', 31); }), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(refused([](VeltoJobStepOperation& o) { o.image_num = 11; }), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(refused([](VeltoJobStepOperation& o) { o.image_num = -1; }), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(refused([](VeltoJobStepOperation& o) { o.auto_ave_times = 0; }), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(refused([](VeltoJobStepOperation& o) { o.manu_ave_times = 31; }), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(refused([](VeltoJobStepOperation& o) { o.relation_target = 1101; }), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(refused([](VeltoJobStepOperation& o) { o.enable_prev = 2; }), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 1, 1, nullptr), VELTO_RET_BAD_PARAM);
    // Tavik keeps no area: any value is ignored.
    EXPECT_EQ(refused([](VeltoJobStepOperation& o) { o.meas_area = 2; }), IsTavik() ? VELTO_RET_OK : VELTO_RET_BAD_PARAM);
    if (!IsTavik()) {
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_P(BraskJobApi, ResultStepCodesAndRoundTrip) {
    const VeltoJobStepResult r = Result();
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 3, &r), VELTO_RET_OK);
    const auto map = Map();
    EXPECT_EQ(map.at("JOB_1_StepType0-3"), "1");
    EXPECT_EQ(map.at("JOB_3_DispCondIll10-3"), "22");
    EXPECT_EQ(map.at("JOB_3_Custom10-3"), "23");
    EXPECT_EQ(map.at("JOB_3_Custom20-3"), "-44");
    VeltoJobStepResult back{};
    ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 0, 3, &back), VELTO_RET_OK);
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);

    const std::string before = Snapshot();
    for (const int item : {23, 31, -20, 36}) {
        VeltoJobStepResult bad = Result();
        bad.index[6] = item;
        EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 4, &bad), VELTO_RET_BAD_PARAM) << item;
    }
    VeltoJobStepResult bad = Result();
    bad.ill1 = 0;
    EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 4, &bad), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    // A stored code reads back through the table.
    SetMapValue("JOB_3_Custom10-3", "-44");
    ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 0, 3, &back), VELTO_RET_OK);
    EXPECT_EQ(back.index[0], -47);
}

INSTANTIATE_TEST_SUITE_P(Products, BraskJobApi, ::testing::Values("Brask_1", "Tavik_1"), velto::test::CaseName{});

}  // namespace
