// A simulated Nerro of protocol version 3 through the exported functions:
// job steps over the protocol-3 step commands (meas_uv 0, 1, 7, 3 as codes
// 0, 1, 3, 2; result items through the 74-row custom-index table; targets
// up to 1100), and the protocol-3 step responders' ranges.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Nerro3Jobs : public velto::test::HalvoApiTest {
protected:
    Nerro3Jobs() : HalvoApiTest("Nerro_3") {}

    static VeltoJobStepOperation Operation(int uv, int scie) {
        VeltoJobStepOperation op{};
        op.meas_mode = 1;
        op.meas_scie = scie;
        op.meas_uv = uv;
        op.auto_ave_times = 2;
        op.manu_ave_times = 5;
        op.relation_target = 1100;
        op.enable_meas = 1;
        std::strcpy(op.data_name, "Panel");
        return op;
    }
    static VeltoJobStepResult Result(int item) {
        VeltoJobStepResult r{};
        r.ill1 = 14;
        r.ill2 = 3;
        for (int i = 0; i < 7; ++i) r.index[i] = i;
        r.index[6] = item;
        r.enable_next = 1;
        return r;
    }
};

TEST_F(Nerro3Jobs, OperationStepUnderTheUvPair) {
    auto op = Operation(7, 2);
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 1, 2, &op), VELTO_RET_BAD_PARAM) << "SCI and SCE under UV 7";
    op = Operation(9, 0);
    EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 1, 2, &op), VELTO_RET_BAD_PARAM) << "9 is no job-step UV";
    EXPECT_EQ(Snapshot(), before);

    op = Operation(7, 1);
    ASSERT_EQ(VeltoSDK_SetJobStepForOperation(no, 1, 2, &op), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_2_MeasCondUV1-2"), "3");
    EXPECT_EQ(MapValue("JOB_2_DispCondTargetNo1-2"), "1100");
    VeltoJobStepOperation back{};
    ASSERT_EQ(VeltoSDK_GetJobStepForOperation(no, 1, 2, &back), VELTO_RET_OK);
    EXPECT_EQ(back.meas_uv, 7);
    EXPECT_EQ(back.relation_target, 1100);
    EXPECT_EQ(back.enable_meas, 1);
    EXPECT_STREQ(back.data_name, "Panel");

    op = Operation(3, 0);
    ASSERT_EQ(VeltoSDK_SetJobStepForOperation(no, 1, 3, &op), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_2_MeasCondUV1-3"), "2");

    SetMapValue("JOB_2_DispCondTargetNo1-2", "1101");
    EXPECT_EQ(VeltoSDK_GetJobStepForOperation(no, 1, 2, &back), VELTO_RET_BAD_PARAM);
    SetMapValue("JOB_2_DispCondTargetNo1-2", "0");
    SetMapValue("JOB_2_MeasCondUV1-2", "4");
    EXPECT_EQ(VeltoSDK_GetJobStepForOperation(no, 1, 2, &back), VELTO_RET_BAD_PARAM);
}

TEST_F(Nerro3Jobs, ResultItemsThroughTheProtocolThreeTable) {
    auto r = Result(-42);
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 4, &r), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_3_Custom70-4"), "-42");
    r = Result(31);
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 5, &r), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_3_Custom70-5"), "30");
    VeltoJobStepResult back{};
    ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 0, 5, &back), VELTO_RET_OK);
    EXPECT_EQ(back.index[6], 31);
    EXPECT_EQ(back.enable_next, 1);

    const std::string before = Snapshot();
    for (int item : {30, -43, 33}) {
        r = Result(item);
        EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 6, &r), VELTO_RET_BAD_PARAM) << item;
    }
    EXPECT_EQ(Snapshot(), before);
    SetMapValue("JOB_3_Custom10-5", "-43");
    EXPECT_EQ(VeltoSDK_GetJobStepForResult(no, 0, 5, &back), VELTO_RET_BAD_PARAM);
}

}  // namespace

namespace {

TEST_F(Nerro3Jobs, EquationEightTravelsAsCodeSix) {
    ASSERT_EQ(VeltoSDK_SetEquation(no, 8), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_6_DispCondEquation"), "6");
    int equation = -1;
    ASSERT_EQ(VeltoSDK_GetEquation(no, &equation), VELTO_RET_OK);
    EXPECT_EQ(equation, 8);
    ASSERT_EQ(VeltoSDK_SetEquation(no, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_6_DispCondEquation"), "5");
    for (int refused : {5, 6, 9}) EXPECT_EQ(VeltoSDK_SetEquation(no, refused), VELTO_RET_BAD_PARAM) << refused;
    EXPECT_EQ(MapValue("OCN_6_DispCondEquation"), "5");
    SetMapValue("OCN_6_DispCondEquation", "7");
    EXPECT_EQ(VeltoSDK_GetEquation(no, &equation), VELTO_RET_BAD_PARAM);
}

}  // namespace

namespace {

TEST_F(Nerro3Jobs, FunctionCountersByTheirFunctionNumber) {
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1208, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes12"), "7");
    int value = -1;
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 1208, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 7);
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1209 + 100000, 1), VELTO_RET_BAD_PARAM) << "no function";
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1208, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
    // A protocol-2 counter still goes to its group.
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 110, 5), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 110, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 5);
}

}  // namespace

namespace {

TEST_F(Nerro3Jobs, AutoTargetChecksBothValuesFirst) {
    int32_t on = 7;
    float threshold = -1;
    ASSERT_EQ(VeltoSDK_GetAutoTarget(no, &on, &threshold), VELTO_RET_OK);
    EXPECT_EQ(on, 0) << "no switch stored";
    EXPECT_EQ(threshold, 0.01f) << "the default map's threshold";

    ASSERT_EQ(VeltoSDK_SetAutoTarget(no, 1, 0.01f), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_14_AutoTarget"), "1");
    EXPECT_EQ(MapValue("OCN_15_AutoTargetThreshold"), "0.01");
    ASSERT_EQ(VeltoSDK_SetAutoTarget(no, 0, 9.99f), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_14_AutoTarget"), "0");
    EXPECT_EQ(MapValue("OCN_15_AutoTargetThreshold"), "9.99");
    ASSERT_EQ(VeltoSDK_GetAutoTarget(no, &on, &threshold), VELTO_RET_OK);
    EXPECT_EQ(on, 0);
    EXPECT_EQ(threshold, 9.99f);

    // A refused threshold keeps the switch from going out as well.
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetAutoTarget(no, 1, 10.0f), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetAutoTarget(no, 2, 1.0f), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    SetMapValue("OCN_14_AutoTarget", "2");
    EXPECT_EQ(VeltoSDK_GetAutoTarget(no, &on, &threshold), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetAutoTarget(no, &on, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(Nerro3Jobs, UserEquationNamesBesideTheTexts) {
    VeltoUserEquation eq{};
    std::strcpy(eq.formula, "dE");
    std::strcpy(eq.user_class, "cls");
    std::strcpy(eq.index_name, "Idx");
    std::strcpy(eq.class_name, "TenCharsAB");
    std::memcpy(eq.index_name + 4, "junk", 4);  // after the terminator: not sent
    ASSERT_EQ(VeltoSDK_SetUserEquation(no, 2, &eq), VELTO_RET_OK);
    EXPECT_EQ(MapValue("UIX_1_UserIndexName2"), "Idx");
    EXPECT_EQ(MapValue("UIX_1_UserClassName2"), "TenCharsAB");

    VeltoUserEquation got;
    std::memset(&got, 'x', sizeof got);
    ASSERT_EQ(VeltoSDK_GetUserEquation(no, 2, &got), VELTO_RET_OK);
    EXPECT_STREQ(got.formula, "dE");
    EXPECT_STREQ(got.user_class, "cls");
    EXPECT_EQ(std::string(got.index_name, 10), std::string("Idx") + std::string(7, '\0'));
    EXPECT_EQ(std::string(got.class_name, 10), "TenCharsAB");
    EXPECT_EQ(std::string(got.index_name + 10, 6), std::string(6, 'x')) << "bytes 10 to 15 untouched";

    // An eleven-character name, a number above 2 or no record: nothing sent.
    const std::string before = Snapshot();
    VeltoUserEquation longName = eq;
    std::strcpy(longName.index_name, "ElevenChars");
    EXPECT_EQ(VeltoSDK_SetUserEquation(no, 1, &longName), VELTO_RET_BAD_PARAM);
    longName = eq;
    std::strcpy(longName.class_name, "ElevenChars");
    EXPECT_EQ(VeltoSDK_SetUserEquation(no, 1, &longName), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetUserEquation(no, 3, &eq), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetUserEquation(no, 1, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    SetMapValue("UIX_1_UserClassName2", "ElevenChars");
    EXPECT_EQ(VeltoSDK_GetUserEquation(no, 2, &got), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetUserEquation(no, 3, &got), VELTO_RET_BAD_PARAM);
}

}  // namespace
