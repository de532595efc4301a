// Stored jobs of a simulated Halvo of protocol version 3 through the
// exported functions: headers, steps of both kinds under their step keys,
// images and file identifiers on a fresh map, and the refusals of the
// application's and of stored values.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Halvo3JobApi : public velto::test::HalvoApiTest {
protected:
    Halvo3JobApi() : HalvoApiTest("Halvo_3") {}

    static VeltoJobStepOperation Operation() {
        VeltoJobStepOperation op{};
        op.image_num = 4;
        op.meas_mode = 1;
        op.meas_area = 1;
        op.auto_ave_times = 3;
        op.manu_ave_times = 12;
        op.relation_target = 99;
        op.enable_meas = 1;
        op.enable_prev = 1;
        std::strcpy(op.data_name, "Door");
        std::strcpy(op.comment, "Measure the left door");
        return op;
    }
    static VeltoJobStepResult Result() {
        VeltoJobStepResult r{};
        r.obs1 = 1;
        r.ill1 = 1;
        r.ill2 = 14;
        const int items[7] = {-27, 29, -5, 0, 1, 2, 3};
        std::memcpy(r.index, items, sizeof items);
        r.enable_next = 1;
        return r;
    }
    static std::unique_ptr<VeltoJobImage> Image() {
        auto image = std::make_unique<VeltoJobImage>();
        std::memset(image.get(), 0, sizeof *image);
        image->width = 240;
        image->height = 128;
        return image;
    }
};

TEST_F(Halvo3JobApi, AJobHeaderIsKeptUnderItsJobNumberAndReadsBack) {
    const VeltoJobInfo info{4, 1, "ABCDE"};
    ASSERT_EQ(VeltoSDK_SetJobInfo(no, 3, &info), VELTO_RET_OK);
    const auto map = Map();
    EXPECT_EQ(map.at("JOB_0_JobName3"), "ABCDE");
    EXPECT_EQ(map.at("JOB_0_StepEntryNum3"), "4");
    EXPECT_EQ(map.at("JOB_0_enable_loop3"), "1");
    VeltoJobInfo back{};
    std::memset(back.name, 'x', sizeof back.name);
    ASSERT_EQ(VeltoSDK_GetJobInfo(no, 3, &back), VELTO_RET_OK);
    EXPECT_EQ(back.step_count, 4);
    EXPECT_EQ(back.step_loop, 1);
    EXPECT_EQ(std::string(back.name, 20), std::string("ABCDE") + std::string(15, '\0'));
    EXPECT_EQ(back.name[20], 'x') << "the 12 bytes past the field stay";

    // Clearing writes only the job number of the clear; the job stays
    // readable.
    ASSERT_EQ(VeltoSDK_ClearJobInfo(no, 3), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_6_JobNum"), "3");
    ASSERT_EQ(VeltoSDK_GetJobInfo(no, 3, &back), VELTO_RET_OK);
    EXPECT_EQ(back.step_count, 4);
}

TEST_F(Halvo3JobApi, BothStepKindsStayUnderTheStepKeyAndTheTypeTellsWhich) {
    const VeltoJobStepOperation op = Operation();
    ASSERT_EQ(VeltoSDK_SetJobStepForOperation(no, 2, 5, &op), VELTO_RET_OK);
    int type = -1;
    ASSERT_EQ(VeltoSDK_GetJobStepType(no, 2, 5, &type), VELTO_RET_OK);
    EXPECT_EQ(type, 0);
    VeltoJobStepOperation opBack{};
    ASSERT_EQ(VeltoSDK_GetJobStepForOperation(no, 2, 5, &opBack), VELTO_RET_OK);
    EXPECT_STREQ(opBack.comment, "Measure the left door");
    EXPECT_STREQ(opBack.data_name, "Door");
    EXPECT_EQ(opBack.image_num, 4);
    EXPECT_EQ(opBack.meas_mode, 1);
    EXPECT_EQ(opBack.manu_ave_times, 12);
    EXPECT_EQ(opBack.relation_target, 99);
    EXPECT_EQ(opBack.enable_prev, 1);
    EXPECT_EQ(opBack.enable_next, 0);
    EXPECT_EQ(opBack.meas_angle, -1);
    EXPECT_EQ(opBack.meas_ldirection, 0);

    const VeltoJobStepResult result = Result();
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 2, 5, &result), VELTO_RET_OK);
    const auto map = Map();
    EXPECT_EQ(map.at("JOB_2_MeasCondAutoAve2-5"), "3");
    EXPECT_EQ(map.at("JOB_3_Custom12-5"), "-27");
    EXPECT_EQ(map.at("JOB_3_Custom32-5"), "-5");
    EXPECT_EQ(map.at("JOB_1_StepType2-5"), "1");
    EXPECT_EQ(map.at("JOB_5_enable_mes2-5"), "0");
    EXPECT_EQ(map.at("JOB_5_enable_next2-5"), "1");
    ASSERT_EQ(VeltoSDK_GetJobStepType(no, 2, 5, &type), VELTO_RET_OK);
    EXPECT_EQ(type, 1);
    VeltoJobStepResult back{};
    ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 2, 5, &back), VELTO_RET_OK);
    EXPECT_EQ(back.meas_scie, -1);
    EXPECT_EQ(back.obs1, 1);
    EXPECT_EQ(back.ill1, 1);
    EXPECT_EQ(back.ill2, 14);
    EXPECT_EQ(std::memcmp(back.index, result.index, sizeof back.index), 0);
    EXPECT_EQ(back.enable_next, 1);

    // Neighbouring numbers never share a key.
    const struct {
        int job, step;
        const char* key;
    } steps[] = {{1, 12, "JOB_1_StepType1-12"}, {2, 1, "JOB_1_StepType2-1"}, {0, 10, "JOB_1_StepType0-10"},
                 {1, 0, "JOB_1_StepType1-0"}};
    for (const auto& s : steps) {
        ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, s.job, s.step, &result), VELTO_RET_OK) << s.key;
        EXPECT_EQ(MapValue(s.key), "1") << s.key;
        ASSERT_EQ(VeltoSDK_SetJobStepForOperation(no, s.job, s.step, &op), VELTO_RET_OK) << s.key;
        for (const auto& other : steps) {
            if (&other != &s) {
                EXPECT_NE(MapValue(other.key), "0") << s.key << " wrote " << other.key;
            }
        }
        ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, s.job, s.step, &result), VELTO_RET_OK) << s.key;
    }
}

TEST_F(Halvo3JobApi, AFreshMapHoldsEmptyJobsImagesAndIds) {
    VeltoJobInfo info{};
    std::strcpy(info.name, "left");
    ASSERT_EQ(VeltoSDK_GetJobInfo(no, 0, &info), VELTO_RET_OK);
    EXPECT_EQ(info.name[0], 0);
    EXPECT_EQ(info.step_count, 0);
    EXPECT_EQ(info.step_loop, 0);
    int type = -1;
    ASSERT_EQ(VeltoSDK_GetJobStepType(no, 4, 19, &type), VELTO_RET_OK);
    EXPECT_EQ(type, 0);
    auto image = Image();
    image->width = image->height = 0;
    for (int i = 0; i < 240 * 128; i += 97) image->data[i] = 5;
    ASSERT_EQ(VeltoSDK_GetJobImage(no, 4, 9, image.get()), VELTO_RET_OK);
    EXPECT_EQ(image->width, 240);
    EXPECT_EQ(image->height, 128);
    int nonZero = 0;
    for (int i = 0; i < 240 * 128; ++i) nonZero += image->data[i] != 0;
    EXPECT_EQ(nonZero, 0);
    unsigned char id[16];
    std::memset(id, 0xAA, sizeof id);
    ASSERT_EQ(VeltoSDK_GetJobId(no, 2, id), VELTO_RET_OK);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(id), 16), std::string(16, '\0'));

    const unsigned char given[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 255};
    ASSERT_EQ(VeltoSDK_SetJobId(no, 3, given), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_9_JobFileID3"), "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@255");
    ASSERT_EQ(VeltoSDK_GetJobId(no, 3, id), VELTO_RET_OK);
    EXPECT_EQ(std::memcmp(id, given, 16), 0);

    // An image stored and read back through the interface's colours.
    image = Image();
    std::strcpy(image->name, "Logo");
    image->data[240 * 3 + 4] = 0xFFFFFF;
    ASSERT_EQ(VeltoSDK_SetJobImage(no, 1, 2, image.get()), VELTO_RET_OK);
    auto back = Image();
    ASSERT_EQ(VeltoSDK_GetJobImage(no, 1, 2, back.get()), VELTO_RET_OK);
    EXPECT_STREQ(back->name, "Logo");
    EXPECT_EQ(back->data[240 * 3 + 4] & 0xF8F8F8, 0xF8F8F8) << "white stays white";
    EXPECT_EQ(back->data[240 * 3 + 5], 0);
}

TEST_F(Halvo3JobApi, RefusedWritesLeaveTheMap) {
    const std::string before = Snapshot();
    VeltoJobInfo info{1, 0, "abcdefghijklmnopqrstu"};
    EXPECT_EQ(VeltoSDK_SetJobInfo(no, 0, &info), 25) << "a 21-character name";
    std::strcpy(info.name, "ok");
    info.step_loop = 256;
    EXPECT_EQ(VeltoSDK_SetJobInfo(no, 0, &info), 25) << "loop 256, the whole value";
    info.step_loop = 0;
    EXPECT_EQ(VeltoSDK_SetJobInfo(no, 65536, &info), 25) << "job 65536, the whole value";
    EXPECT_EQ(VeltoSDK_SetJobInfo(no, 0, nullptr), 25);
    VeltoJobStepOperation op = Operation();
    EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 0, 20, &op), 25) << "step 20";
    op.enable_end = 2;
    EXPECT_EQ(VeltoSDK_SetJobStepForOperation(no, 0, 0, &op), 25) << "a flag of 2";
    VeltoJobStepResult r = Result();
    r.index[3] = 30;
    EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 0, &r), 25) << "item 30";
    auto image = Image();
    image->width = 239;
    EXPECT_EQ(VeltoSDK_SetJobImage(no, 0, 0, image.get()), 25) << "width 239";
    image->width = 240;
    EXPECT_EQ(VeltoSDK_SetJobImage(no, 5, 0, image.get()), 25) << "job 5";
    EXPECT_EQ(VeltoSDK_SetJobId(no, 5, reinterpret_cast<const unsigned char*>("0123456789abcdef")), 25);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Halvo3JobApi, StoredValuesOutOfTheirRangesAreRefused) {
    const VeltoJobInfo info{4, 1, "ABCDE"};
    ASSERT_EQ(VeltoSDK_SetJobInfo(no, 3, &info), VELTO_RET_OK);
    const VeltoJobStepResult result = Result();
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 3, 7, &result), VELTO_RET_OK);
    const struct {
        const char* key;
        const char* value;
        int code;
    } cases[] = {
        {"JOB_0_StepEntryNum3", "0", 25},
        {"JOB_0_StepEntryNum3", "21", 25},
        {"JOB_0_StepEntryNum3", "abc", 25},
        {"JOB_0_enable_loop3", "2", 25},
        {"JOB_0_JobName3", "abcdefghijklmnopqrstu", 25},
        {"JOB_0_StepEntryNum3", "20", 0},
        {"JOB_3_Custom13-7", "30", 25},
        {"JOB_3_Custom13-7", "-28", 25},
        {"JOB_3_Custom13-7", "-27", 0},
        {"JOB_3_DispCondIll13-7", "14", 25},
        {"JOB_3_DispCondIll23-7", "14", 0},
        {"JOB_5_enable_next3-7", "2", 25},
        {"JOB_5_enable_next3-7", "x", 25},
        {"JOB_1_StepType3-7", "2", 25},
        {"JOB_9_JobFileID3", "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15", 25},
        {"JOB_9_JobFileID3", "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@16", 0},
    };
    for (const auto& c : cases) {
        const std::string old = MapValue(c.key);
        SetMapValue(c.key, c.value);
        VeltoJobInfo i{};
        VeltoJobStepResult r{};
        int type = 0;
        unsigned char id[16];
        const std::string key = c.key;
        int code = 0;
        if (key.rfind("JOB_0_", 0) == 0) code = VeltoSDK_GetJobInfo(no, 3, &i);
        if (key.rfind("JOB_3_", 0) == 0 || key.rfind("JOB_5_", 0) == 0) code = VeltoSDK_GetJobStepForResult(no, 3, 7, &r);
        if (key.rfind("JOB_1_", 0) == 0) code = VeltoSDK_GetJobStepType(no, 3, 7, &type);
        if (key.rfind("JOB_9_", 0) == 0) code = VeltoSDK_GetJobId(no, 3, id);
        EXPECT_EQ(code, c.code) << c.key << " = " << c.value;
        if (old != "<absent>") SetMapValue(c.key, old);
    }
}

}  // namespace
