// A simulated Rilko (and Sultor) connected through the exported functions:
// the device class the rows make, its capability lists, the connect-time
// power-on step, and the operations it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Instrument/Dates/DeviceDate.h"
#include "Offline/OfflineSeams.h"
#include "interface/HalvoApiFixture.h"

namespace velto::test {
namespace {

// The clocks fixed at 2024-11-15 12:00:00 UTC before the connect.
class RilkoApiTest : public HalvoApiTest {
protected:
    // The base constructor runs before this body, and gtest calls SetUp only after both, so a
    // connect made in SetUp meets the fixed clocks. Both clocks get the same instant, so dates
    // drawn from either one agree.
    explicit RilkoApiTest(std::string port = "Rilko_1") : HalvoApiTest(std::move(port)) {
        DeviceClock::Fix(1731672000);
        OfflineClock::Fix(1731672000);
    }
    // gtest destroys the fixture after TearDown, so the clocks stay fixed until then. They are set
    // through static calls and outlive the fixture, so without this step later tests in the same
    // process would run at the fixed time.
    ~RilkoApiTest() override {
        DeviceClock::UseWallClock();
        OfflineClock::UseWallClock();
    }
};
class SultorApiTest : public RilkoApiTest {
protected:
    SultorApiTest() : RilkoApiTest("Sultor_1") {}
};

TEST_F(RilkoApiTest, CapabilitiesAreTheRilkoLists) {
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfMeasArea), (std::vector<int>{0, 1, 2, 3, 10}));
    // The vectors are compared element by element, so order counts too: 15 and 16 must come before
    // 9.
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfUv), (std::vector<int>{0, 7, 8, 15, 16, 9, 10, 11, 12}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfUvAdjustCond), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfMeasType), (std::vector<int>{0, 1}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfMeasMode), (std::vector<int>{0, 1}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfSpecularComponent), (std::vector<int>{0, 1, 2}));
    for (auto query : {VeltoSDK_GetCapabilityOfFunction, VeltoSDK_GetCapabilityOfSmcEnable,
                       VeltoSDK_GetCapabilityOfSmcThreshold, VeltoSDK_GetCapabilityOfTarget,
                       VeltoSDK_GetCapabilityOfWireless, VeltoSDK_GetCapabilityOfMeasAngle})
        Capability(query, VELTO_RET_NOT_SUPPORTED);
}

// The map holds text without padding: year 2024 is "24" and minute 0 is "0". The hour is expected
// as "12" in whatever zone the host runs, which is the UTC hour.
TEST_F(RilkoApiTest, TheFirstConnectStampsThePowerOnDate) {
    const auto map = Map();
    ExpectMapEntries(map, {{"MTR_1_PowerOnFlag", "1"},
                           {"MTR_2_Year", "24"},
                           {"MTR_2_Month", "11"},
                           {"MTR_2_Date", "15"},
                           {"MTR_2_Hour", "12"},
                           {"MTR_2_Minute", "0"},
                           {"INI_0_ProductName", "Rilko"}});
    VeltoDateTime annual{};
    ASSERT_EQ(VeltoSDK_GetAnnualCalibrationDate(no, &annual), VELTO_RET_OK);
    // The annual date is compared in local time, unlike the map's entries. On a host at UTC+9 the
    // expected hour is 21, still on day 15.
    const VeltoDateTime local = LocalDate(1731672000);
    EXPECT_EQ(annual.year, local.year);
    EXPECT_EQ(annual.day, local.day);
    EXPECT_EQ(annual.hour, local.hour) << "the annual period starts at the local time";
}

TEST_F(RilkoApiTest, RefusedOperationsReturnNotSupported) {
    VeltoEnvData env{};
    EXPECT_EQ(VeltoSDK_ReadLatestDataEnv(no, 0, &env), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_SetSound(no, 1), VELTO_RET_NOT_SUPPORTED);
    // The camera support serves the finder operations: the finder is off.
    EXPECT_EQ(VeltoSDK_ExtractCorrectionCornerPosition(no), VELTO_RET_CAMERA_ERROR);
    // The null buffer is reported as a bad parameter even though the finder is off.
    EXPECT_EQ(VeltoSDK_GetMeasurementImage(no, nullptr), VELTO_RET_BAD_PARAM);
    int32_t area = -1;
    EXPECT_EQ(VeltoSDK_GetMeasurementArea(no, &area), VELTO_RET_OK);
    EXPECT_EQ(area, 2) << "instrument code 0 is area 2";
}

TEST_F(SultorApiTest, ASultorIsServedAsARilko) {
    EXPECT_EQ(MapValue("INI_0_ProductName"), "Rilko");
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfMeasArea), (std::vector<int>{0, 1, 2, 3, 10}));
    char id[32];
    ASSERT_EQ(VeltoSDK_SetCameraId(no, "ABC"), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetCameraId(no, id), VELTO_RET_OK);
    // Three letters and 29 NULs make up the 32 bytes. Building the string from id with an explicit
    // length keeps the NULs, so a stray byte behind the text fails the comparison.
    std::string expected(32, '\0');
    expected.replace(0, 3, "ABC");
    EXPECT_EQ(std::string(id, 32), expected);
}

}  // namespace
}  // namespace velto::test
