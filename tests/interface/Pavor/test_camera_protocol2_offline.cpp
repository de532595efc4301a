// The protocol-2 Quibra and Pavor instruments offline through the exported
// functions: the clear-using-interval switch, the camera exposure time,
// the calibration status with the interval evaluated first, and the
// Quibra's latest data through its protocol-2 command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <ctime>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "support/ParamNames.h"

namespace {

// The tests run simulated protocol-2 instruments and check how settings, the age of the white
// calibration and the latest measurement show up in return codes, warnings and map keys. One
// parameterised fixture covers the behaviour shared by Quibra_2 and Pavor_2; it can move the
// calibration date in the map into the past so that an interval runs out without waiting. A second
// fixture measures on the Quibra_2 and compares data read directly with data loaded into the
// cache.
constexpr int kIntervalBit = 0x2;

class CameraProtocol2Offline : public velto::test::HalvoApiTest, public ::testing::WithParamInterface<const char*> {
protected:
    CameraProtocol2Offline() : HalvoApiTest(GetParam()) {}

    // Uses EXPECT because ASSERT needs a function returning void. If the call fails without
    // writing its output, the -1 stays, which has all bits set.
    int Warning() {
        int warning = -1;
        EXPECT_EQ(VeltoSDK_GetWarning(no, &warning), VELTO_RET_OK);
        return warning;
    }
    // The white calibration the simulator dated moved `hours` into the past
    // (UTC, the year counted from 2000).
    void WhiteCalibratedHoursAgo(int hours) {
        // Calibrates first so that the simulator writes the date keys, which are then overwritten.
        // Zero calibration comes before white.
        ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
        const std::time_t then = std::time(nullptr) - hours * 3600;
        const std::tm* converted = std::gmtime(&then);
        ASSERT_NE(converted, nullptr);
        // gmtime returns a pointer to shared static storage, so the result is copied before
        // anything else can overwrite it.
        const std::tm utc = *converted;
        // tm_year counts from 1900 and tm_mon from 0: the year 2030 is 130 and becomes 30, and
        // January becomes 1.
        const int values[6] = {utc.tm_year - 100, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec};
        const char* const fields[] = {"Year", "Month", "Date", "Hour", "Minute", "Second"};
        int found = 0;
        for (const auto& [key, value] : Map()) {
            for (int i = 0; i < 6; ++i) {
                const std::string prefix = std::string("STS_7_") + fields[i];
                // Matches the start of the key only, since more text may follow the field name.
                if (key.rfind(prefix, 0) == 0) {
                    SetMapValue(key, std::to_string(values[i]));
                    ++found;
                }
            }
        }
        // Without this a changed key name would leave the calibration fresh, and the caller would
        // test nothing.
        ASSERT_GE(found, 6);
    }
};

TEST_P(CameraProtocol2Offline, ClearSwitchAndExposureTime) {
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetEnableClearUsingCalibrationInterval(no, 2), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetCameraExposureTime(no, 541), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before) << "refused before anything is sent";

    ASSERT_EQ(VeltoSDK_SetEnableClearUsingCalibrationInterval(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CLS_12_EnableClearUsingCalibrationInterval"), "1");
    int enable = -1;
    ASSERT_EQ(VeltoSDK_GetEnableClearUsingCalibrationInterval(no, &enable), VELTO_RET_OK);
    EXPECT_EQ(enable, 1);
    // An invalid switch value placed in the map must be caught by the getter, which may not pass
    // the 2 on.
    SetMapValue("CLS_12_EnableClearUsingCalibrationInterval", "2");
    EXPECT_EQ(VeltoSDK_GetEnableClearUsingCalibrationInterval(no, &enable), VELTO_RET_BAD_PARAM);

    int32_t time = -1;
    ASSERT_EQ(VeltoSDK_GetCameraExposureTime(no, &time), VELTO_RET_OK);
    EXPECT_EQ(time, 200) << "the default map's";
    ASSERT_EQ(VeltoSDK_SetCameraExposureTime(no, 540), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CAI_9_ExposureTime"), "540");
}

TEST_P(CameraProtocol2Offline, StatusAfterTheIntervalRanOutWithoutAClear) {
    SetMapValue("CLS_5_CalInterval", "1");
    // An ASSERT inside the helper only leaves the helper; the wrapper stops the test as well. A
    // calibration two hours old is then past the interval of 1.
    ASSERT_NO_FATAL_FAILURE(WhiteCalibratedHoursAgo(2));
    EXPECT_EQ(VeltoSDK_SetEnableClearUsingCalibrationInterval(no, 1), VELTO_RET_WARNING) << "the interval ran out";
    int32_t status = -1;
    ASSERT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_WARNING);
    EXPECT_EQ(status, 4) << "calibrated, but the interval ran out";
    EXPECT_NE(Warning() & kIntervalBit, 0);

    // Interval 0: the warning goes, the status is 3 again.  (The map write
    // itself still reports the warning held until then.)
    VeltoOfflineMapEntry e{};
    std::strcpy(e.Key, "CLS_5_CalInterval");
    std::strcpy(e.Value, "0");
    EXPECT_EQ(VeltoSDK_SetOfflineMapEach(no, &e), VELTO_RET_WARNING);
    // The status call evaluates the interval anew before it chooses its return code, so the same
    // call already gives OK and 3.
    ASSERT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(Warning() & kIntervalBit, 0);
    EXPECT_EQ(MapValue("STS_13_CalibrationStatusClear"), "<absent>") << "only the connect clears";
}

// The model name reaches the base fixture through GetParam, so each TEST_P above runs once per
// instrument.
INSTANTIATE_TEST_SUITE_P(Models, CameraProtocol2Offline, ::testing::Values("Quibra_2", "Pavor_2"),
                         velto::test::CaseName{});

class Quibra2LatestOffline : public velto::test::HalvoApiTest {
protected:
    Quibra2LatestOffline() : HalvoApiTest("Quibra_2") {}
};

// The Read calls fetch from the instrument directly, while the Get calls return what the last
// LoadLatestData put into the cache. Type 1 is SCI and type 2 is SCE; 0 and 3 are refused.
TEST_F(Quibra2LatestOffline, LatestDataOfTheTwoSpecularConditions) {
    ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    MeasureAndPoll();
    double data[39] = {};
    for (int type : {0, 3}) EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, type, data), VELTO_RET_BAD_PARAM) << type;
    for (int type : {1, 2}) {
        // Cleared for each type, so that a positive value cannot be left over from the round
        // before.
        std::fill(std::begin(data), std::end(data), 0.0);
        ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, type, data), VELTO_RET_OK) << type;
        EXPECT_GT(data[20], 0.0);
    }
    VeltoColorCond cond{};
    cond.obs = 0;
    cond.illl = 1;
    cond.colorSpace = 0;
    double direct[39] = {};
    ASSERT_EQ(VeltoSDK_ReadLatestDataColor(no, 1, &cond, direct), VELTO_RET_OK);
    EXPECT_GT(direct[0], 0.0);

    // The specular setting decides what the next load brings into the cache. With 0 the SCI data
    // arrive and SCE stays NO_DATA, although the measurement contains both, as the direct reads
    // showed.
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 0), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    double cached[39] = {};
    ASSERT_EQ(VeltoSDK_GetLatestDataColor(no, 1, &cond, cached), VELTO_RET_OK);
    EXPECT_NEAR(cached[0], direct[0], 1e-9) << "the same measurement's SCI";
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 2, data), VELTO_RET_NO_DATA) << "SCE is not read under SCI";
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 2), VELTO_RET_OK);
    // Changing the setting does not fill the cache by itself; a second load of the same
    // measurement makes SCE available.
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 2, data), VELTO_RET_OK);
}

}  // namespace
