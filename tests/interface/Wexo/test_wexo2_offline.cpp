// A simulated protocol-2 Wexo driven through the exported C functions: its
// default map, the widened capability list, the protocol-2 display
// conditions, user illuminant, light direction, auto power-off and
// diagnosis record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "interface/HalvoApiFixture.h"
#include "VeltoSDK.h"

namespace {

class Wexo2Api : public velto::test::HalvoApiTest {
protected:
    Wexo2Api() : HalvoApiTest("Wexo_2") {}
    static std::vector<int32_t> Values(const VeltoCapability& cap) {
        return std::vector<int32_t>(cap.list, cap.list + cap.cap_size);
    }
};

class Wexo1Api : public velto::test::HalvoApiTest {
protected:
    Wexo1Api() : HalvoApiTest("Wexo_1") {}
};

TEST_F(Wexo2Api, DefaultMapHoldsTheVersionTwoTables) {
    const auto map = Map();
    EXPECT_EQ(map.at("INI_4_VerMinor"), "10");
    EXPECT_EQ(map.at("INI_9_IDMapVer"), "2");
    EXPECT_EQ(map.at("LMT_101_ParametricDE005"), "1@1@1");
    EXPECT_EQ(map.at("LMT_102_UpperValueE99o_21-3"), "1");
    EXPECT_EQ(map.count("LMT_102_UpperEnableL3-0"), 0u);
    std::size_t tolerance = 0, parametric = 0;
    for (const auto& [key, value] : map) {
        EXPECT_NE(key.rfind("LMT_1_Parametric", 0), 0u) << key;
        EXPECT_NE(key.rfind("LMT_10_", 0), 0u) << key;
        if (key.rfind("LMT_102_", 0) == 0) ++tolerance;
        if (key.rfind("LMT_101_", 0) == 0) ++parametric;
    }
    EXPECT_EQ(tolerance, 2880u);
    EXPECT_EQ(parametric, 18u);
    SetMapValue("LMT_102_UpperEnableE0-0", "1");
    EXPECT_EQ(MapValue("LMT_102_UpperEnableE_20-0"), "0");
}

TEST_F(Wexo2Api, CapabilitiesAreWidened) {
    VeltoCapability cap{};
    ASSERT_EQ(VeltoSDK_GetCapabilityOfDisplayType(no, &cap), VELTO_RET_OK);
    EXPECT_EQ(Values(cap), (std::vector<int32_t>{1, 2, 16, 32, 128, 256, 512, 1024, 2048}));
    ASSERT_EQ(VeltoSDK_GetCapabilityOfIlluminant(no, 0, &cap), VELTO_RET_OK);
    EXPECT_EQ(Values(cap), (std::vector<int32_t>{1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14}));
    ASSERT_EQ(VeltoSDK_GetCapabilityOfIlluminant(no, 1, &cap), VELTO_RET_OK);
    EXPECT_EQ(Values(cap), (std::vector<int32_t>{0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14}));
    ASSERT_EQ(VeltoSDK_GetCapabilityOfEquation(no, &cap), VELTO_RET_OK);
    EXPECT_EQ(Values(cap), (std::vector<int32_t>{0, 1, 2, 3, 5, 6, 7}));
    ASSERT_EQ(VeltoSDK_GetCapabilityOfDirection(no, &cap), VELTO_RET_OK);
    EXPECT_EQ(Values(cap), (std::vector<int32_t>{0, 1}));
    ASSERT_EQ(VeltoSDK_GetCapabilityOfToleranceItem(no, &cap), VELTO_RET_OK);
    EXPECT_EQ(Values(cap), (std::vector<int32_t>{-1, -2, -3, -4, -5, -21, -22, -23, -24, -25, -27, -28, -29, -30, -31,
                                                 -32, -33, -34, -35, -36}));
    ASSERT_EQ(VeltoSDK_GetCapabilityOfPowerSaving(no, &cap), VELTO_RET_OK);
    EXPECT_EQ(Values(cap), (std::vector<int32_t>{0, 60}));
    // Unchanged from protocol 1.
    ASSERT_EQ(VeltoSDK_GetCapabilityOfMeasAngle(no, &cap), VELTO_RET_OK);
    EXPECT_EQ(Values(cap), (std::vector<int32_t>{1, 2, 4, 8, 16, 32}));
}

TEST_F(Wexo1Api, DirectionAndPowerSavingAreNotOffered) {
    VeltoCapability cap{};
    EXPECT_EQ(VeltoSDK_GetCapabilityOfDirection(no, &cap), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_GetCapabilityOfPowerSaving(no, &cap), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_SetDirection(no, 0), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_SetPowerSaving(no, 0), VELTO_RET_NOT_SUPPORTED);
}

// ------------------------------------------------- set and stored values

enum class Op { DisplayType, Equation, Direction, PowerSaving };

int Set(int no, Op op, int value) {
    switch (op) {
    case Op::DisplayType: return VeltoSDK_SetDisplayType(no, value);
    case Op::Equation: return VeltoSDK_SetEquation(no, value);
    case Op::Direction: return VeltoSDK_SetDirection(no, value);
    case Op::PowerSaving: return VeltoSDK_SetPowerSaving(no, value);
    }
    return -1;
}

int Get(int no, Op op, int* value) {
    switch (op) {
    case Op::DisplayType: return VeltoSDK_GetDisplayType(no, value);
    case Op::Equation: return VeltoSDK_GetEquation(no, value);
    case Op::Direction: return VeltoSDK_GetDirection(no, value);
    case Op::PowerSaving: return VeltoSDK_GetPowerSaving(no, value);
    }
    return -1;
}

const char* KeyOf(Op op) {
    switch (op) {
    case Op::DisplayType: return "OCN_2_DispCondType";
    case Op::Equation: return "OCN_6_DispCondEquation";
    case Op::Direction: return "OCN_12_LightDisp";
    case Op::PowerSaving: return "BAT_1_AutoPowerOff";
    }
    return "";
}

TEST_F(Wexo2Api, SetValuesAreStoredByTheirCodes) {
    const struct {
        Op op;
        int value;
        const char* stored;  // nullptr: refused with 25, nothing written
    } rows[] = {
        {Op::DisplayType, 2048, "256"}, {Op::DisplayType, 1025, "129"}, {Op::DisplayType, 256, "4"},
        {Op::DisplayType, 0, nullptr},  {Op::DisplayType, 4, nullptr},  {Op::DisplayType, 64, nullptr},
        {Op::Equation, 7, "6"},         {Op::Equation, 6, "4"},         {Op::Equation, 4, nullptr},
        {Op::Direction, 1, "1"},        {Op::Direction, 0, "0"},        {Op::Direction, 2, nullptr},
        {Op::PowerSaving, 60, "60"},    {Op::PowerSaving, 0, "0"},      {Op::PowerSaving, 61, nullptr},
        {Op::PowerSaving, 65536, nullptr},
    };
    for (const auto& row : rows) {
        SetMapValue(KeyOf(row.op), "1");
        const int code = Set(no, row.op, row.value);
        if (row.stored == nullptr) {
            EXPECT_EQ(code, VELTO_RET_BAD_PARAM) << KeyOf(row.op) << " " << row.value;
            EXPECT_EQ(MapValue(KeyOf(row.op)), "1") << KeyOf(row.op) << " " << row.value;
            continue;
        }
        ASSERT_EQ(code, VELTO_RET_OK) << KeyOf(row.op) << " " << row.value;
        EXPECT_EQ(MapValue(KeyOf(row.op)), row.stored);
        int back = -1;
        ASSERT_EQ(Get(no, row.op, &back), VELTO_RET_OK);
        EXPECT_EQ(back, row.value) << KeyOf(row.op);
    }
}

TEST_F(Wexo2Api, StoredValuesAreReadByTheirCodes) {
    const struct {
        Op op;
        const char* stored;
        int value;  // -1: refused with 25
    } rows[] = {
        {Op::DisplayType, "511", 4019}, {Op::DisplayType, "512", -1}, {Op::DisplayType, "0", -1},
        {Op::Equation, "4", 6},         {Op::Equation, "7", -1},      {Op::Direction, "2", -1},
        {Op::PowerSaving, "60", 60},    {Op::PowerSaving, "61", -1},
    };
    for (const auto& row : rows) {
        SetMapValue(KeyOf(row.op), row.stored);
        int back = -7;
        const int code = Get(no, row.op, &back);
        if (row.value < 0) {
            EXPECT_EQ(code, VELTO_RET_BAD_PARAM) << KeyOf(row.op) << " " << row.stored;
        } else {
            ASSERT_EQ(code, VELTO_RET_OK) << KeyOf(row.op) << " " << row.stored;
            EXPECT_EQ(back, row.value) << KeyOf(row.op) << " " << row.stored;
        }
    }
    EXPECT_EQ(VeltoSDK_GetPowerSaving(no, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(Wexo2Api, ObserverAndIlluminantUseTheWiderTables) {
    SetMapValue("OCN_3_DispCondObs1", "1");
    SetMapValue("OCN_3_DispCondObs2", "1");
    SetMapValue("OCN_4_DispCondIll1", "3");   // interface 4
    SetMapValue("OCN_4_DispCondIll2", "12");  // interface 14
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 1, 0, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_3_DispCondObs1"), "1");
    EXPECT_EQ(MapValue("OCN_3_DispCondObs2"), "0");
    EXPECT_EQ(MapValue("OCN_4_DispCondIll1"), "3");
    EXPECT_EQ(MapValue("OCN_4_DispCondIll2"), "0");

    EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 0, 0), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(MapValue("OCN_3_DispCondObs1"), "1");

    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 1, 14), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_4_DispCondIll1"), "11");
    int obs = -1, ill = -1;
    ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), VELTO_RET_OK);
    EXPECT_EQ(obs, 1);
    EXPECT_EQ(ill, 14);
}

TEST_F(Wexo2Api, UserIlluminantHoldsEightyFiveValues) {
    VeltoUserIlluminant in{};
    for (int i = 0; i < 85; ++i) in.data[i] = i * 100.0;
    in.data[0] = 0;
    in.data[84] = 10000;
    ASSERT_EQ(VeltoSDK_SetUserIlluminant(no, &in), VELTO_RET_OK);
    const std::string stored = MapValue("OCN_11_Parameter");
    // The values joined by "@" (the enumeration shows the first 199
    // characters; the read-back below covers all 85).
    EXPECT_EQ(stored.rfind("0.000000@100.000000@200.000000@", 0), 0u) << stored;
    VeltoUserIlluminant out{};
    ASSERT_EQ(VeltoSDK_GetUserIlluminant(no, &out), VELTO_RET_OK);
    for (int i = 0; i < 85; ++i) EXPECT_DOUBLE_EQ(out.data[i], in.data[i]) << i;

    for (double bad : {10000.5, -0.1, std::nan("")}) {
        for (int at : {0, 42, 84}) {
            VeltoUserIlluminant refused = in;
            refused.data[at] = bad;
            EXPECT_EQ(VeltoSDK_SetUserIlluminant(no, &refused), VELTO_RET_BAD_PARAM) << bad << " at " << at;
            EXPECT_EQ(MapValue("OCN_11_Parameter"), stored);
        }
    }
    EXPECT_EQ(VeltoSDK_SetUserIlluminant(no, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetUserIlluminant(no, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(Wexo2Api, DiagnosisKnowsFourResults) {
    SetMapValue("MTR_10_Reproducibility", "2");
    SetMapValue("MTR_10_LightSource", "1");
    ASSERT_EQ(VeltoSDK_SetDiagnosisInfo(no, 0, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_10_Repeatability"), "3");
    EXPECT_EQ(MapValue("MTR_10_Reproducibility"), "2");
    EXPECT_EQ(MapValue("MTR_10_LightSource"), "1");
    int info = -1;
    ASSERT_EQ(VeltoSDK_GetDiagnosisInfo(no, 0, &info), VELTO_RET_OK);
    EXPECT_EQ(info, 0);
    ASSERT_EQ(VeltoSDK_GetDiagnosisInfo(no, 2, &info), VELTO_RET_OK);
    EXPECT_EQ(info, 3);
    EXPECT_EQ(VeltoSDK_SetDiagnosisInfo(no, 0, 4), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetDiagnosisInfo(no, 3, 1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(MapValue("MTR_10_Repeatability"), "3");
    SetMapValue("MTR_10_Repeatability", "4");
    EXPECT_EQ(VeltoSDK_GetDiagnosisInfo(no, 0, &info), VELTO_RET_BAD_PARAM);

    VeltoDateTime date{};
    date.year = 2024, date.month = 5, date.day = 6, date.hour = 7, date.minute = 8, date.second = 9;
    SetMapValue("MTR_10_Repeatability", "3");
    ASSERT_EQ(VeltoSDK_SetDiagnosisDate(no, &date), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_10_Year"), "24");
    EXPECT_EQ(MapValue("MTR_10_Repeatability"), "3");
    VeltoDateTime back{};
    ASSERT_EQ(VeltoSDK_GetDiagnosisDate(no, &back), VELTO_RET_OK);
    EXPECT_EQ(back.year, 2024);
    EXPECT_EQ(back.second, 9);
}

}  // namespace
