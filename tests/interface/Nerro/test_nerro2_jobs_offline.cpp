// A simulated Nerro of protocol version 2 through the exported functions:
// job steps over the protocol-2 step commands (meas_uv 0, 1, 3 as codes 0,
// 1, 2; result items through the protocol-2 custom-index table).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Nerro2Jobs : public velto::test::HalvoApiTest {
protected:
    Nerro2Jobs() : HalvoApiTest("Nerro_2") {}

    static VeltoJobStepOperation Operation(int uv) {
        VeltoJobStepOperation op{};
        op.image_num = 3;
        op.meas_mode = 1;
        op.meas_scie = 2;
        op.meas_uv = uv;
        op.auto_ave_times = 2;
        op.manu_ave_times = 5;
        op.relation_target = 12;
        op.enable_meas = 1;
        op.enable_end = 1;
        std::strcpy(op.comment, "Press the button");
        std::strcpy(op.data_name, "Panel");
        return op;
    }
    static VeltoJobStepResult Result(int item) {
        VeltoJobStepResult r{};
        r.ill1 = 14;
        r.ill2 = 3;
        r.obs2 = 1;
        for (int i = 0; i < 7; ++i) r.index[i] = i;
        r.index[6] = item;
        r.enable_next = 1;
        return r;
    }
};

TEST_F(Nerro2Jobs, OperationStepRoundTrip) {
    const auto op = Operation(3);
    ASSERT_EQ(VeltoSDK_SetJobStepForOperation(no, 1, 2, &op), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_2_MeasCondUV1-2"), "2");
    EXPECT_EQ(MapValue("JOB_1_StepType1-2"), "0");
    VeltoJobStepOperation back{};
    ASSERT_EQ(VeltoSDK_GetJobStepForOperation(no, 1, 2, &back), VELTO_RET_OK);
    EXPECT_EQ(back.meas_uv, 3);
    EXPECT_EQ(back.meas_type, -1);
    EXPECT_EQ(back.meas_angle, -1);
    EXPECT_EQ(back.relation_target, 12);
    EXPECT_EQ(back.enable_meas, 1);
    EXPECT_EQ(back.enable_end, 1);
    EXPECT_STREQ(back.comment, "Press the button");
    EXPECT_STREQ(back.data_name, "Panel");

    // A step never written: zeros but the fixed conditions.
    VeltoJobStepOperation fresh{};
    ASSERT_EQ(VeltoSDK_GetJobStepForOperation(no, 4, 19, &fresh), VELTO_RET_OK);
    EXPECT_EQ(fresh.meas_type, -1);
    EXPECT_EQ(fresh.image_num, 0);
    EXPECT_EQ(fresh.enable_meas, 0);
}

TEST_F(Nerro2Jobs, RefusedWritesLeaveTheMapUnchanged) {
    const auto before = Map();
    auto uv2 = Operation(2);
    EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 0, 0, &uv2), 25);
    const auto op = Operation(0);
    EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 5, 0, &op), 25);
    EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 0, 20, &op), 25);
    auto flag = Operation(0);
    flag.enable_prev = 2;
    EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 0, 0, &flag), 25);
    for (int item : {30, -35}) {
        const auto r = Result(item);
        EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 0, &r), 25) << item;
    }
    EXPECT_EQ(Map(), before);
}

TEST_F(Nerro2Jobs, ResultStepItemsThroughTheCustomIndexTable) {
    for (int item : {31, 32, -34}) {
        const auto r = Result(item);
        ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 2, 5, &r), VELTO_RET_OK) << item;
        EXPECT_EQ(MapValue("JOB_3_Custom72-5"), std::to_string(item > 0 ? item - 1 : item));
        VeltoJobStepResult back{};
        ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 2, 5, &back), VELTO_RET_OK);
        EXPECT_EQ(back.index[6], item);
        EXPECT_EQ(back.ill1, 14);
        EXPECT_EQ(back.enable_next, 1);
    }
    EXPECT_EQ(MapValue("JOB_3_DispCondIll12-5"), "13");
    EXPECT_EQ(MapValue("JOB_1_StepType2-5"), "1");

    VeltoJobStepResult fresh{};
    ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 0, 0, &fresh), VELTO_RET_OK);
    EXPECT_EQ(fresh.ill1, 1);
    EXPECT_EQ(fresh.index[0], 0);
}

TEST_F(Nerro2Jobs, StepResponderReadsStrictly) {
    const auto r = Result(1);
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 0, &r), VELTO_RET_OK);
    const auto op = Operation(1);
    ASSERT_EQ(VeltoSDK_SetJobStepForOperation(no, 0, 0, &op), VELTO_RET_OK);
    const struct {
        const char* key;
        std::string value;
        int code;
    } rows[] = {
        {"JOB_3_Custom70-0", "-35", 25},       {"JOB_3_Custom70-0", "31", VELTO_RET_OK},
        {"JOB_3_DispCondIll20-0", "15", 25},  {"JOB_3_DispCondIll20-0", "14", VELTO_RET_OK},
        {"JOB_2_MeasCondUV0-0", "3", 25},     {"JOB_2_MeasCondUV0-0", "256", 25},
        {"JOB_2_DispCondTargetNo0-0", "0", 25}, {"JOB_2_DispCondTargetNo0-0", "1000", VELTO_RET_OK},
        {"JOB_2_MeasCondAutoAve0-0", "x", 25}, {"JOB_2_Comment0-0", std::string(101, 'c'), 25},
    };
    for (const auto& row : rows) {
        const std::string key = row.key;
        const std::string old = MapValue(key);
        SetMapValue(key, row.value);
        VeltoJobStepResult result{};
        VeltoJobStepOperation operation{};
        const int code = key.rfind("JOB_3_", 0) == 0 ? VeltoSDK_GetJobStepForResult(no, 0, 0, &result)
                                                      : VeltoSDK_GetJobStepForOperation(no, 0, 0, &operation);
        EXPECT_EQ(code, row.code) << key << "=" << row.value;
        SetMapValue(key, old);
    }
}

}  // namespace
