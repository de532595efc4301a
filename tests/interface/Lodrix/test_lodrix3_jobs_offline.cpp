// A simulated Lodrix of protocol version 3 through the exported functions:
// the displayed equation by the protocol-3 table, job steps with the UV
// setting 7 and the protocol-3 result items, the fixed conditions a read
// reports, and the job identifier.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Lodrix3JobsOffline : public velto::test::HalvoApiTest {
protected:
    Lodrix3JobsOffline() : HalvoApiTest("Lodrix_3") {}

    static VeltoJobStepOperation Operation() {
        VeltoJobStepOperation op{};
        op.image_num = 3;
        op.meas_type = 7;  // ignored on a write
        op.meas_mode = 9;  // ignored on a write
        op.meas_scie = 0;
        op.meas_uv = 7;
        op.auto_ave_times = 1;
        op.manu_ave_times = 1;
        op.relation_target = 1100;
        op.enable_meas = 1;
        std::strcpy(op.comment, "Place the sample");
        std::strcpy(op.data_name, "Panel");
        return op;
    }
    static VeltoJobStepResult Result() {
        VeltoJobStepResult r{};
        r.ill1 = 14;
        for (int i = 0; i < 7; ++i) r.index[i] = i;
        r.enable_next = 1;
        return r;
    }
};

TEST_F(Lodrix3JobsOffline, EquationByTheProtocolThreeTable) {
    int32_t equation = -1;
    ASSERT_EQ(VeltoSDK_GetEquation(no, &equation), VELTO_RET_OK);
    EXPECT_EQ(equation, 0);
    ASSERT_EQ(VeltoSDK_SetEquation(no, 8), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_6_DispCondEquation"), "6");
    ASSERT_EQ(VeltoSDK_SetEquation(no, 4), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_6_DispCondEquation"), "4");
    for (int refused : {5, 6, 9, -1}) {
        const auto before = Map();
        EXPECT_EQ(VeltoSDK_SetEquation(no, refused), 25) << refused;
        EXPECT_EQ(Map(), before) << refused;
    }
    SetMapValue("OCN_6_DispCondEquation", "5");
    ASSERT_EQ(VeltoSDK_GetEquation(no, &equation), VELTO_RET_OK);
    EXPECT_EQ(equation, 7);
    for (const char* bad : {"7", "x"}) {
        SetMapValue("OCN_6_DispCondEquation", bad);
        EXPECT_NE(VeltoSDK_GetEquation(no, &equation), VELTO_RET_OK) << bad;
    }
    EXPECT_EQ(VeltoSDK_GetEquation(no, nullptr), 25);
}

TEST_F(Lodrix3JobsOffline, OperationStepsAsOneTable) {
    using Change = std::function<void(VeltoJobStepOperation&)>;
    const struct Row {
        const char* what;
        int job, step;
        Change change;
        bool ok;
        const char* uvCode;  // MeasCondUV stored when accepted
    } rows[] = {
        {"UV 7 with geometry 0", 4, 19, [](auto&) {}, true, "3"},
        {"UV 7 with geometry 2", 0, 0, [](auto& o) { o.meas_scie = 2; }, false, nullptr},
        {"UV 3 with geometry 2", 0, 1, [](auto& o) { o.meas_uv = 3; o.meas_scie = 2; }, true, "2"},
        {"UV 1", 0, 2, [](auto& o) { o.meas_uv = 1; }, true, "1"},
        {"UV 2", 0, 0, [](auto& o) { o.meas_uv = 2; }, false, nullptr},
        {"UV 9", 0, 0, [](auto& o) { o.meas_uv = 9; }, false, nullptr},
        {"job 5", 5, 0, [](auto&) {}, false, nullptr},
        {"step 20", 0, 20, [](auto&) {}, false, nullptr},
        {"job 65536 is not job 0", 65536, 0, [](auto&) {}, false, nullptr},
        {"relation_target 0", 1, 0, [](auto& o) { o.relation_target = 0; }, true, "3"},
        {"relation_target 1101", 0, 0, [](auto& o) { o.relation_target = 1101; }, false, nullptr},
        {"flag 2", 0, 0, [](auto& o) { o.enable_end = 2; }, false, nullptr},
    };
    for (const Row& row : rows) {
        auto op = Operation();
        row.change(op);
        const auto before = Map();
        EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, row.job, row.step, &op), row.ok ? VELTO_RET_OK : 25)
            << row.what;
        if (!row.ok) {
            EXPECT_EQ(Map(), before) << row.what << " wrote something";
            continue;
        }
        const std::string suffix = std::to_string(row.job) + "-" + std::to_string(row.step);
        EXPECT_EQ(MapValue("JOB_2_MeasCondUV" + suffix), row.uvCode) << row.what;
        VeltoJobStepOperation back{};
        back.meas_mode = 5;
        ASSERT_EQ(VeltoSDK_GetJobStepForOperation(no, row.job, row.step, &back), VELTO_RET_OK) << row.what;
        EXPECT_EQ(back.meas_uv, op.meas_uv) << row.what;
        EXPECT_EQ(back.meas_scie, op.meas_scie) << row.what;
        EXPECT_EQ(back.relation_target, op.relation_target) << row.what;
        EXPECT_EQ(back.meas_mode, 1);
        EXPECT_EQ(back.meas_type, -1);
        EXPECT_EQ(back.meas_angle, -1);
        EXPECT_EQ(back.meas_ldirection, 0);
        EXPECT_EQ(back.enable_meas, 1);
        EXPECT_EQ(back.enable_end, 0);
        EXPECT_STREQ(back.comment, "Place the sample");
        EXPECT_STREQ(back.data_name, "Panel");
    }
    // A stored UV code without a row, or a stored flag of 2, is refused on reading.
    SetMapValue("JOB_2_MeasCondUV4-19", "4");
    VeltoJobStepOperation back{};
    EXPECT_EQ(VeltoSDK_GetJobStepForOperation(no, 4, 19, &back), 25);
    SetMapValue("JOB_2_MeasCondUV4-19", "3");
    SetMapValue("JOB_5_enable_end4-19", "2");
    EXPECT_NE(VeltoSDK_GetJobStepForOperation(no, 4, 19, &back), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 0, 0, nullptr), 25);
    EXPECT_EQ(VeltoSDK_GetJobStepForOperation(no, 0, 0, nullptr), 25);
}

TEST_F(Lodrix3JobsOffline, ResultItemsThroughTheProtocolThreeTable) {
    const struct {
        int item;
        int code;  // the code sent, or 99: refused
    } rows[] = {
        {0, 0},     {22, 22},   {23, 99},  {24, 24},   {29, 29},  {30, 23},  {31, 30},  {32, 31},
        {33, 99},   {-1, -1},   {-19, -19}, {-20, 99}, {-21, -20}, {-34, -33}, {-42, -41}, {-43, 99},
    };
    for (const auto& row : rows) {
        auto r = Result();
        r.index[6] = row.item;
        const auto before = Map();
        ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 3, 4, &r), row.code == 99 ? 25 : VELTO_RET_OK) << row.item;
        if (row.code == 99) {
            EXPECT_EQ(Map(), before) << row.item;
            continue;
        }
        EXPECT_EQ(MapValue("JOB_3_Custom73-4"), std::to_string(row.code)) << row.item;
        VeltoJobStepResult back{};
        ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 3, 4, &back), VELTO_RET_OK) << row.item;
        EXPECT_EQ(back.index[6], row.item);
        EXPECT_EQ(back.index[5], 5);
        EXPECT_EQ(back.ill1, 14);
        EXPECT_EQ(back.enable_next, 1);
    }
    EXPECT_EQ(MapValue("JOB_3_DispCondIll13-4"), "13");
    auto r = Result();
    r.index[0] = 30;
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 1, 1, &r), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_3_Custom11-1"), "23");
    r.ill1 = 0;
    EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 1, 1, &r), 25);
    r = Result();
    r.enable_prev = 2;
    EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 1, 1, &r), 25);
    EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 5, 0, &r), 25);
    // Stored codes outside -41..31 are refused on reading.
    for (const char* bad : {"-42", "32"}) {
        SetMapValue("JOB_3_Custom11-1", bad);
        VeltoJobStepResult back{};
        EXPECT_EQ(VeltoSDK_GetJobStepForResult(no, 1, 1, &back), 25) << bad;
    }
}

TEST_F(Lodrix3JobsOffline, JobIdIsKeptPerJob) {
    unsigned char id[16];
    for (int i = 0; i < 16; ++i) id[i] = static_cast<unsigned char>(i);
    ASSERT_EQ(VeltoSDK_SetJobId(no, 2, id), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_9_JobFileID2"), "0@1@2@3@4@5@6@7@8@9@10@11@12@13@14@15");
    unsigned char back[16] = {};
    ASSERT_EQ(VeltoSDK_GetJobId(no, 2, back), VELTO_RET_OK);
    EXPECT_EQ(std::memcmp(back, id, 16), 0);
    const auto before = Map();
    EXPECT_EQ(VeltoSDK_SetJobId(no, 5, id), 25);
    EXPECT_EQ(VeltoSDK_SetJobId(no, 0, nullptr), 25);
    EXPECT_EQ(Map(), before);
    EXPECT_EQ(VeltoSDK_GetJobId(no, 5, back), 25);
    EXPECT_EQ(VeltoSDK_GetJobId(no, 2, nullptr), 25);
}

}  // namespace
