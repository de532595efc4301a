// A simulated Brask ("Brask_1") and Tavik ("Tavik_1") through the shared
// library: the capabilities, the functions neither model offers, the
// default maps' sizes and the Tavik calibration data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "interface/HalvoApiFixture.h"
#include "interface/InstrumentFunctionTable.h"
#include "support/OfferedModels.h"
#include "support/ParamNames.h"

namespace {

using velto::test::HalvoApiTest;

// Whole numbers from first to last, descending when last < first.
std::vector<int> Span(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> out;
    for (const auto& [first, last] : runs)
        for (int v = first;; v += first <= last ? 1 : -1) {
            out.push_back(v);
            if (v == last) break;
        }
    return out;
}

class BraskFamilyApi : public HalvoApiTest, public ::testing::WithParamInterface<std::string> {
protected:
    BraskFamilyApi() : HalvoApiTest(GetParam()) {}
    bool IsTavik() const { return GetParam() == "Tavik_1"; }
};

// One capability query: its name, the query, the values expected.
struct CapabilityCase {
    const char* what;
    int (*query)(int32_t, VeltoCapability*);
    std::vector<int> values;
};

TEST_P(BraskFamilyApi, CapabilitiesOfTheClass) {
    const CapabilityCase cases[] = {
        {"sample", VeltoSDK_GetCapabilityOfSample, {1, 5000}},
        {"target", VeltoSDK_GetCapabilityOfTarget, {1, 1100}},
        {"illuminant 0", [](int32_t n, VeltoCapability* c) { return VeltoSDK_GetCapabilityOfIlluminant(n, 0, c); },
         Span({{1, 25}})},
        {"illuminant 1", [](int32_t n, VeltoCapability* c) { return VeltoSDK_GetCapabilityOfIlluminant(n, 1, c); },
         Span({{0, 25}})},
        {"equation", VeltoSDK_GetCapabilityOfEquation, {0, 1, 2, 3, 4, 7, 8, 9}},
        {"custom index", VeltoSDK_GetCapabilityOfCustomIndex,
         Span({{0, 22}, {24, 30}, {33, 35}, {-1, -19}, {-21, -32}, {-35, -47}})},
        {"tolerance items", VeltoSDK_GetCapabilityOfToleranceItem,
         Span({{-1, -19}, {-21, -26}, {-30, -30}, {-37, -42}, {-45, -57}})},
        {"parametric", VeltoSDK_GetCapabilityOfParametric, {0, 1, 2, 3}},
        {"wake on communication", VeltoSDK_GetCapabilityOfWakeOnCommunication, {0, 1}},
        {"wireless", VeltoSDK_GetCapabilityOfWireless, Span({{0, 6}})},
        {"measurement mode", VeltoSDK_GetCapabilityOfMeasMode, {1, 3}},
    };
    for (const CapabilityCase& c : cases) EXPECT_EQ(Capability(c.query), c.values) << c.what;
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfCustomIndex).size(), 77u);
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfToleranceItem).size(), 45u);
    EXPECT_TRUE(Capability(VeltoSDK_GetCapabilityOfUv, VELTO_RET_NOT_SUPPORTED).empty());
    if (IsTavik()) {
        EXPECT_TRUE(Capability(VeltoSDK_GetCapabilityOfMeasArea, VELTO_RET_NOT_SUPPORTED).empty());
    } else {
        EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfMeasArea), (std::vector<int>{0, 1}));
    }

    // The function codes: those a Jekra of version 4 reports, with 1116 after
    // 1110; 1559 last and only once.
    const std::vector<int> functions = Capability(VeltoSDK_GetCapabilityOfFunction);
    ASSERT_EQ(functions.size(), 78u);
    EXPECT_EQ(functions[16], 1110);
    EXPECT_EQ(functions[17], 1116);
    EXPECT_EQ(functions.back(), 1559);
    EXPECT_EQ(std::count(functions.begin(), functions.end(), 1559), 1);
    std::vector<int> jekra4;
    {
        VeltoPortInfo port{"Jekra_4"};
        int32_t other = -1;
        ASSERT_EQ(VeltoSDK_Connect(&port, &other), VELTO_RET_OK);
        VeltoCapability cap{};
        EXPECT_EQ(VeltoSDK_GetCapabilityOfFunction(other, &cap), VELTO_RET_OK);
        jekra4.assign(cap.list, cap.list + cap.cap_size);
        EXPECT_EQ(VeltoSDK_Disconnect(other), VELTO_RET_OK);
    }
    std::vector<int> withoutSeparate = functions;
    withoutSeparate.erase(withoutSeparate.begin() + 17);
    EXPECT_EQ(withoutSeparate, jekra4);
}

// The functions the offered table leaves a model out of ("VeltoSDK_" and
// the name).
std::set<std::string> NotOffered(const std::string& model) {
    std::set<std::string> names;
    for (const velto::test::OfferedFunction& f : velto::test::OfferedFunctions())
        if (!velto::test::Offers(f.name, model)) names.insert(std::string("VeltoSDK_") + f.name);
    return names;
}

// The functions the offered table leaves the model out of answer 30
// whatever their arguments: zeros and pointers to zeroed room, or null
// pointers. The table leaves the Tavik out of what it leaves the Brask out
// of and of the Brask's camera functions, no more (a family added to the
// table changes neither list).
TEST_P(BraskFamilyApi, EveryOperationNotOfferedAnswersNotSupported) {
    std::map<std::string, int (*)(int32_t)> byName;
    for (const auto& f : velto::test::kInstrumentFunctions) byName[f.name] = f.call;
    const std::set<std::string> names = NotOffered(GetParam());
    EXPECT_FALSE(names.empty());
    std::set<std::string> withoutTheCamera = NotOffered("Brask_1");
    for (const auto& f : velto::test::kInstrumentFunctions) {
        const std::string name = f.name;
        const bool camera = name.find("Camera") != std::string::npos || name.find("Finder") != std::string::npos ||
                            name.find("MeasurementImage") != std::string::npos ||
                            name.find("MeasArea") != std::string::npos ||
                            name.find("MeasurementArea") != std::string::npos;
        if (camera && velto::test::Offers(name.substr(std::strlen("VeltoSDK_")), "Brask_1"))
            withoutTheCamera.insert(name);
    }
    EXPECT_EQ(NotOffered("Tavik_1"), withoutTheCamera);
    // The Brask grabs a frame of its finder camera first (116 while it is off).
    const std::set<std::string> cameraSupport = {"VeltoSDK_ExtractCorrectionCornerPosition"};
    for (const std::string& name : names) {
        if (!IsTavik() && cameraSupport.count(name)) continue;
        const auto it = byName.find(name);
        ASSERT_NE(it, byName.end()) << name;
        std::memset(velto::test::Records(), 0, 64 << 10);
        EXPECT_EQ(it->second(no), VELTO_RET_NOT_SUPPORTED) << name;
    }
    // Null pointers, for a few of every shape.
    EXPECT_EQ(VeltoSDK_ReadLatestDataEnv(no, 1, nullptr), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_GetWireless(no, nullptr), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 0, 0, nullptr, nullptr), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_GetFinderImageDependingOnParam(no, 0, nullptr),
              IsTavik() ? VELTO_RET_NOT_SUPPORTED : VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetWireless(no, 1), VELTO_RET_NOT_SUPPORTED);
    if (IsTavik()) {
        EXPECT_EQ(VeltoSDK_GetMeasurementArea(no, nullptr), VELTO_RET_NOT_SUPPORTED);
        EXPECT_EQ(VeltoSDK_GetCameraId(no, nullptr), VELTO_RET_NOT_SUPPORTED);
    }
}

// The default map and the remote mode the connect sets: the Tavik's keys
// are the Brask's but its camera keys (the offline unit's tests hold the
// builder's keys).
TEST_P(BraskFamilyApi, DefaultMapIsTheBrasksWithoutItsCameraOnTheTavik) {
    const auto map = Map();
    ASSERT_NO_FATAL_FAILURE(Become(IsTavik() ? "Brask_1" : "Tavik_1"));
    const auto other = Map();
    const auto& brask = IsTavik() ? other : map;
    const auto& tavik = IsTavik() ? map : other;
    std::vector<std::string> tavikKeys;
    for (const auto& entry : tavik) tavikKeys.push_back(entry.first);
    EXPECT_EQ(tavikKeys, velto::test::KeysWithout(brask, "CAI_"));
    EXPECT_EQ(map.at("COM_1_RemoteMode"), "1");
    EXPECT_EQ(map.count("CAI_4_CameraID"), IsTavik() ? 0u : 1u);
    EXPECT_EQ(map.count("CAI_11_CameraImageDataRow"), 0u);
    EXPECT_EQ(map.at("INI_0_ProductName"), IsTavik() ? "Tavik" : "Brask");
}

INSTANTIATE_TEST_SUITE_P(Products, BraskFamilyApi, ::testing::Values("Brask_1", "Tavik_1"), velto::test::CaseName{});

// -------------------------------------------------------- Tavik calibration
class Tavik1Api : public HalvoApiTest {
protected:
    Tavik1Api() : HalvoApiTest("Tavik_1") {}
};

TEST_F(Tavik1Api, CalibrationDataOfTwoDataTypes) {
    const std::vector<double> values(39, 100.0);  // the interface's 39 (31 are sent)
    std::vector<double> out(39, -1.0);
    int32_t id = -1;
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 2, 5, values.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 2, &id, out.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetUserCalibrationData(no, 3, "A", values.data()), VELTO_RET_BAD_PARAM);

    SetMapValue("STS_7_MesCalStatus0_", "1");
    ASSERT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 1, 77, values.data()), VELTO_RET_OK);
    auto map = Map();
    std::string hundreds = "100.000000";
    for (int i = 1; i < 31; ++i) hundreds += "@100.000000";
    // (The enumeration hands out the first 199 characters of a value.)
    EXPECT_EQ(map.at("CDT_1_WhiteCalData1"), hundreds.substr(0, 199));
    EXPECT_EQ(map.count("CDT_1_WhiteCalData01-"), 0u);
    EXPECT_EQ(map.at("CDT_0_WhiteCalId"), "77");
    EXPECT_EQ(map.at("STS_7_MesCalStatus0_"), "0");
    ASSERT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 1, &id, out.data()), VELTO_RET_OK);
    EXPECT_EQ(id, 77);
    EXPECT_EQ(out[30], 100.0);

    ASSERT_EQ(VeltoSDK_SetUserCalibrationData(no, 0, "ABC", values.data()), VELTO_RET_OK);
    char userId[16] = {};
    ASSERT_EQ(VeltoSDK_GetUserCalibrationData(no, 0, userId, out.data()), VELTO_RET_OK);
    EXPECT_STREQ(userId, "ABC");
    EXPECT_EQ(Map().count("UDT_3_UserCalData0"), 1u);

    // Refused before anything is written.
    const std::string before = Snapshot();
    std::vector<double> low = values, high = values;
    low[4] = 49.9;
    high[30] = 150.1;
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 0, 100000000, values.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 0, 5, low.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 0, 5, high.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetUserCalibrationData(no, 0, "ABCDEFGHI", values.data()), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetUserCalibrationData(no, 1, "AB", nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    int32_t area = -1;
    EXPECT_EQ(VeltoSDK_GetMeasurementArea(no, &area), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(area, -1);
}

}  // namespace
