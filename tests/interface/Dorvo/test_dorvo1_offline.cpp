// A simulated Dorvo of protocol version 1 through the exported functions:
// the capabilities, the operations the model lacks, the display
// conditions, colour space, equation and custom index, the usage counters,
// the stored samples and the tolerance items.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Dorvo1Offline : public velto::test::HalvoApiTest {
protected:
    Dorvo1Offline() : HalvoApiTest("Dorvo_1") {}

    std::vector<int> Capability(int (*query)(int32_t, int32_t, VeltoCapability*), int number, int* kind) {
        VeltoCapability cap{};
        EXPECT_EQ(query(no, number, &cap), VELTO_RET_OK);
        *kind = cap.cap_type;
        return std::vector<int>(cap.list, cap.list + cap.cap_size);
    }
    using HalvoApiTest::Capability;
};

std::vector<int> Range(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

TEST_F(Dorvo1Offline, Capabilities) {
    for (auto query : {VeltoSDK_GetCapabilityOfSmcEnable, VeltoSDK_GetCapabilityOfSmcThreshold,
                       VeltoSDK_GetCapabilityOfSmcTimes, VeltoSDK_GetCapabilityOfUserCalibration})
        EXPECT_TRUE(Capability(query, VELTO_RET_NOT_SUPPORTED).empty());
    int kind = -1;
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfIlluminant, 0, &kind), Range(1, 13));
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfIlluminant, 1, &kind), Range(0, 13));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfColorSpace), (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfEquation), (std::vector<int>{0, 1, 2, 3}));
    const auto custom = Capability(VeltoSDK_GetCapabilityOfCustomIndex);
    ASSERT_EQ(custom.size(), 39u);
    EXPECT_EQ(custom[6], 9);
    EXPECT_EQ(custom.back(), -25);
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfSample, &kind), (std::vector<int>{1, 1700}));
    EXPECT_EQ(kind, 2);
    const auto items = Capability(VeltoSDK_GetCapabilityOfToleranceItem);
    EXPECT_EQ(items, (std::vector<int>{-1, -2, -3, -4, -5, -9, -10, -11, -12, -13, -14, -18, -21, -22, -23, -24,
                                       -25, -41}));
    const auto functions = Capability(VeltoSDK_GetCapabilityOfFunction);
    EXPECT_EQ(functions.size(), 66u);
    EXPECT_EQ(functions.back(), 1558);
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfMeasMode), (std::vector<int>{1, 3}));
}

TEST_F(Dorvo1Offline, OperationsTheModelLacksSendNothing) {
    const std::string before = Snapshot();
    VeltoJobInfo job{};
    EXPECT_EQ(VeltoSDK_SetJobInfo(no, 0, &job), VELTO_RET_NOT_SUPPORTED);
    VeltoSmcCond smc{};
    EXPECT_EQ(VeltoSDK_SetCondSMC(no, &smc), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_PerformUserCalibration(no), VELTO_RET_NOT_SUPPORTED);
    VeltoUserIlluminant ill{};
    EXPECT_EQ(VeltoSDK_SetUserIlluminant(no, &ill), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_ClearJobInfo(no, 0), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Dorvo1Offline, DisplayConditionsColourSpaceEquationCustomIndex) {
    const struct {
        const char* what;
        std::function<int()> call;
        int ret;
        std::vector<std::pair<const char*, const char*>> written;
    } rows[] = {
        {"condition 2", [&] { return VeltoSDK_SetObserverAndIlluminant(no, 2, 0, 1); }, VELTO_RET_BAD_PARAM, {}},
        {"illuminant 14", [&] { return VeltoSDK_SetObserverAndIlluminant(no, 0, 0, 14); }, VELTO_RET_BAD_PARAM, {}},
        {"second condition", [&] { return VeltoSDK_SetObserverAndIlluminant(no, 1, 1, 0); }, VELTO_RET_OK,
         {{"OCN_3_DispCondObs2", "1"}, {"OCN_4_DispCondIll2", "0"}, {"OCN_4_DispCondIll1", "0"}}},
        {"first condition 13", [&] { return VeltoSDK_SetObserverAndIlluminant(no, 0, 0, 13); }, VELTO_RET_OK,
         {{"OCN_4_DispCondIll1", "12"}}},
        {"colour space 2", [&] { return VeltoSDK_SetColorSpace(no, 2); }, VELTO_RET_BAD_PARAM, {}},
        {"colour space 5", [&] { return VeltoSDK_SetColorSpace(no, 5); }, VELTO_RET_OK,
         {{"OCN_5_DispCondColorSpace", "4"}}},
        {"equation 4", [&] { return VeltoSDK_SetEquation(no, 4); }, VELTO_RET_BAD_PARAM, {}},
        {"equation 3", [&] { return VeltoSDK_SetEquation(no, 3); }, VELTO_RET_OK, {{"OCN_6_DispCondEquation", "3"}}},
        {"custom 9", [&] { return VeltoSDK_SetCustomIndex(no, 0, 9); }, VELTO_RET_OK, {{"CDP_0_Custom1", "6"}}},
        {"custom 6", [&] { return VeltoSDK_SetCustomIndex(no, 1, 6); }, VELTO_RET_BAD_PARAM, {}},
        {"custom 18", [&] { return VeltoSDK_SetCustomIndex(no, 1, 18); }, VELTO_RET_BAD_PARAM, {}},
        {"custom -6", [&] { return VeltoSDK_SetCustomIndex(no, 1, -6); }, VELTO_RET_BAD_PARAM, {}},
        {"custom -26", [&] { return VeltoSDK_SetCustomIndex(no, 1, -26); }, VELTO_RET_BAD_PARAM, {}},
        {"custom number 14", [&] { return VeltoSDK_SetCustomIndex(no, 14, 0); }, VELTO_RET_BAD_PARAM, {}},
    };
    for (const auto& r : rows) {
        const std::string before = Snapshot();
        EXPECT_EQ(r.call(), r.ret) << r.what;
        if (r.written.empty()) {
            EXPECT_EQ(Snapshot(), before) << r.what;
        }
        for (const auto& [key, value] : r.written) EXPECT_EQ(MapValue(key), value) << r.what << " " << key;
    }
    int obs = -1, ill = -1;
    ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), VELTO_RET_OK);
    EXPECT_EQ(ill, 13);
    ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 1, &obs, &ill), VELTO_RET_OK);
    EXPECT_EQ(obs, 1);
    EXPECT_EQ(ill, 0);
    SetMapValue("OCN_4_DispCondIll1", "13");  // no interface value
    EXPECT_NE(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), VELTO_RET_OK);

    int space = -1;
    SetMapValue("OCN_5_DispCondColorSpace", "2");
    ASSERT_EQ(VeltoSDK_GetColorSpace(no, &space), VELTO_RET_OK);
    EXPECT_EQ(space, 3);
    SetMapValue("OCN_5_DispCondColorSpace", "5");
    EXPECT_EQ(VeltoSDK_GetColorSpace(no, &space), VELTO_RET_BAD_PARAM);
    int custom = -1;
    ASSERT_EQ(VeltoSDK_GetCustomIndex(no, 0, &custom), VELTO_RET_OK);
    EXPECT_EQ(custom, 9);
    EXPECT_EQ(VeltoSDK_GetCustomIndex(no, 14, &custom), VELTO_RET_BAD_PARAM);
}

TEST_F(Dorvo1Offline, UsageCounters) {
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1000, 5), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes0"), "5");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1214, 8), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes70"), "8");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1010, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes1"), "7");
    int value = -1;
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 1214, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 8);
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 1552, &value), VELTO_RET_OK);  // never set
    EXPECT_EQ(value, 0);
    EXPECT_EQ(MapValue("MTR_7_FuncID70"), "<absent>");
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1079, 1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1206, 1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1000, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 1000, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
    // A measurement counter is JekraDevice2's.
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 101, 12), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_4_MeasTimes"), "12");
}

TEST_F(Dorvo1Offline, StoredSamples) {
    VeltoSamplePropertyAll p{};
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 1701), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetSamplePropertyAll(no, &p), VELTO_RET_NO_DATA);

    SetMapValue("VAL_10_LinkTargetNo7", "4");
    SetMapValue("VAL_10_MeasCondUV7", "2");
    SetMapValue("VAL_10_MeasCondMode7", "1");
    for (const auto& [field, value] : {std::pair{"Year", "24"}, {"Month", "5"}, {"Date", "6"}})
        SetMapValue(std::string("VAL_10_") + field + "7", value);
    ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 7), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &p), VELTO_RET_OK);
    EXPECT_EQ(p.meas_uv, 3);
    EXPECT_EQ(p.relation_target, 4);
    EXPECT_EQ(p.meas_type, -1);
    EXPECT_EQ(p.meas_angle, -1);  // byte 36
    EXPECT_EQ(p.meas_ldirection, 0);
    EXPECT_EQ(p.step_num, -1);

    // A sample without its link key: no data, and the cache keeps sample 7.
    EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 8), VELTO_RET_NO_DATA);
    VeltoSamplePropertyAll kept{};
    ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &kept), VELTO_RET_OK);
    EXPECT_EQ(kept.relation_target, 4);

    // Saved back under sample 9: the header and the spectra, UV code 2.
    ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 9), VELTO_RET_OK);
    EXPECT_EQ(MapValue("VAL_10_MeasCondUV9"), "2");
    EXPECT_EQ(MapValue("VAL_10_LinkTargetNo9"), "4");
    EXPECT_NE(MapValue("VAL_100_Ref19"), "<absent>");
    EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 1701), VELTO_RET_BAD_PARAM);

    // meas_uv 2 has no instrument code: refused before anything is written.
    p.meas_uv = 2;
    const std::string before = Snapshot();
    const int set = VeltoSDK_SetSamplePropertyAll(no, &p);
    const int save = set == VELTO_RET_OK ? VeltoSDK_SaveSampleInfo(no, 10) : set;
    EXPECT_EQ(save, VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Dorvo1Offline, ToleranceItems) {
    const auto set = [&](int type, int obs, int id, VeltoTolerance t) { return VeltoSDK_SetTolerance(no, type, obs, id, &t); };
    const struct {
        int obs;
        int id;
        VeltoTolerance t;
        int ret;
    } rows[] = {
        {1, -21, {1, 10, 0, 0}, VELTO_RET_BAD_PARAM},  {0, -21, {1, 10, 0, 0}, VELTO_RET_OK},
        {0, -22, {1, 500, 0, 0}, VELTO_RET_OK},        {0, -22, {1, 500, 1, 0}, VELTO_RET_BAD_PARAM},
        {0, -22, {1, 500, 0, -1}, VELTO_RET_BAD_PARAM}, {0, -22, {1, -1, 0, 0}, VELTO_RET_BAD_PARAM},
        {0, -22, {1, 2001, 0, 0}, VELTO_RET_BAD_PARAM}, {0, -1, {1, 100, 1, -100}, VELTO_RET_OK},
        {0, -1, {1, 100, 1, 100}, VELTO_RET_BAD_PARAM}, {0, -1, {0, 100, 1, 200}, VELTO_RET_OK},
        {0, -1, {1, 2000, 1, -2000}, VELTO_RET_OK},    {0, -1, {2, 0, 0, 0}, VELTO_RET_BAD_PARAM},
        {0, -1, {256, 0, 0, 0}, VELTO_RET_BAD_PARAM},  {0, -6, {0, 0, 0, 0}, VELTO_RET_BAD_PARAM},
        {2, -1, {0, 0, 0, 0}, VELTO_RET_BAD_PARAM},
    };
    EXPECT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);  // nothing cached: nothing sent
    VeltoTolerance out{};
    EXPECT_EQ(VeltoSDK_GetTolerance(no, 0, 0, -2, &out), VELTO_RET_NO_DATA);
    for (const auto& r : rows) {
        EXPECT_EQ(set(0, r.obs, r.id, r.t), r.ret) << r.obs << " " << r.id << " " << r.t.upper_enable;
        EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, 0, r.obs, r.id, &r.t), r.ret) << r.id;
    }
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 0, 0, -1, &out), VELTO_RET_OK);
    EXPECT_EQ(out.upper_value, 2000);
    EXPECT_EQ(out.lower_value, -2000);
    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, 0, 0, -22, &out), VELTO_RET_OK);
    EXPECT_EQ(out.upper_value, 500);
    // A save needs every item of both data types.
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    // The default tables load as the default map holds them.
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 1, 1, -41, &out), VELTO_RET_OK);
    EXPECT_EQ(out.upper_enable, 0);
    EXPECT_EQ(out.upper_value, 1);
    ASSERT_EQ(set(1, 0, -24, {1, 77, 0, 0}), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LMT_102_UpperValueE941"), "77");
    EXPECT_EQ(MapValue("LMT_102_UpperEnableE941"), "1");
}

}  // namespace
