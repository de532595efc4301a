// A simulated Rilko of protocol version 1 through the exported functions:
// the latest data each condition delivers and its host copy, the
// calibration references and their checks, a calibration date in local
// time, the lamp checks and the metrics, as the map of the simulated
// instrument holds them.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/InjectedErrorFixture.h"
#include "support/ZoneScope.h"

namespace rilko1_offline {

constexpr int kRefused = VELTO_RET_BAD_PARAM;  // -9992 and -9953 at the interface
constexpr int kNoData = VELTO_RET_NO_DATA;
constexpr int kIntervalBit = 0x2;

class Rilko1Offline : public velto::test::InjectedErrorTest {
protected:
    Rilko1Offline() : InjectedErrorTest("Rilko_1") {}

    void SetUp() override {
        InjectedErrorTest::SetUp();
        // No calibration interval: no warning outlives a call.
        SetMapValue("CLS_5_CalInterval", "0");
    }

    // The conditions as the instrument holds them: type, mode and the UV
    // setting's instrument code.
    void Conditions(int type, int mode, const char* uvCode) {
        SetMapValue("MCN_1_MeasCondType", std::to_string(type));
        SetMapValue("MCN_4_MeasCondMode", std::to_string(mode));
        SetMapValue("MCN_19_MeasCondUV", uvCode);
    }
    // White and gloss calibrated, one measurement polled.
    void CalibrateAndMeasure() {
        ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_OK);
        MeasureAndPoll();
    }
    std::vector<double> Read(int dataType, int* code) {
        std::vector<double> out(39, -1.0);
        *code = VeltoSDK_ReadLatestDataSpec(no, dataType, out.data());
        return out;
    }
    int Warning() {
        int warning = -1;
        EXPECT_EQ(VeltoSDK_GetWarning(no, &warning), VELTO_RET_OK);
        return warning;
    }
    // A calibration date the simulator wrote ("STS_7_", "STS_9_" and the
    // fields with its area suffix) replaced by the given UTC date, the year
    // counted from 2000.
    void StoreDate(const std::string& prefix, const std::array<int, 6>& date) {
        std::string area;
        for (const auto& [key, value] : Map())
            if (key.rfind(prefix + "Year", 0) == 0) area = key.substr(prefix.size() + 4);
        const char* const fields[] = {"Year", "Month", "Date", "Hour", "Minute", "Second"};
        for (int i = 0; i < 6; ++i) SetMapValue(prefix + fields[i] + area, std::to_string(date[i]));
    }
    static std::array<double, 39> Values(double v) {
        std::array<double, 39> a{};
        a.fill(v);
        return a;
    }
};

// ------------------------------------------------------------ latest data

TEST_F(Rilko1Offline, LatestDataOfEachCondition) {
    std::vector<double> out(39, -1.0);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, out.data()), kNoData) << "before any load";
    ASSERT_NO_FATAL_FAILURE(CalibrateAndMeasure());

    struct Row {
        int type, mode;
        const char* uvCode;  // UV 0 "0", 7 "3", 9 "7", 15 "5"
        int dataType, code;
    } rows[] = {
        {0, 0, "0", 1, VELTO_RET_OK},  {0, 0, "3", 1, kNoData},  {0, 0, "7", 14, VELTO_RET_OK},
        {0, 0, "5", 14, kNoData},      {0, 0, "0", 16, kRefused}, {0, 1, "0", 0, kNoData},
        {1, 1, "3", 16, VELTO_RET_OK}, {1, 1, "0", 1, kRefused},  {0, 0, "0", 3, kRefused},
    };
    for (const Row& r : rows) {
        Conditions(r.type, r.mode, r.uvCode);
        int code = -1;
        const std::vector<double> data = Read(r.dataType, &code);
        EXPECT_EQ(code, r.code) << "type " << r.type << " mode " << r.mode << " uv code " << r.uvCode << " data type "
                                << r.dataType;
        if (code == VELTO_RET_OK) {
            EXPECT_GT(data[0], 0.0) << "data type " << r.dataType;
        }
    }

    // Under UV 9 data type 14 is the third list, the one the host copy keeps.
    Conditions(0, 0, "7");
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 0), VELTO_RET_OK);
    int code = -1;
    const std::vector<double> third = Read(14, &code);
    ASSERT_EQ(code, VELTO_RET_OK);
    EXPECT_NE(third, Read(10, &code));
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    EXPECT_EQ(LatestSpec(14), third);
    const std::vector<double> gloss = LatestSpec(0);
    EXPECT_GT(gloss[0], 0.0) << "mode 0 keeps the gloss";
    EXPECT_EQ(std::vector<double>(gloss.begin() + 1, gloss.end()), std::vector<double>(38, 0.0));

    // Type 1 under UV 7: the copy of data type 16 stays empty, the direct read answers.
    Conditions(1, 1, "3");
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 16, out.data()), kNoData);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 16, out.data()), VELTO_RET_OK);
}

// ------------------------------------------------------ calibration data

TEST_F(Rilko1Offline, CalibrationReferencesAreCheckedBeforeAnythingIsWritten) {
    auto data = Values(100.0);
    data[0] = 50.0;
    data[38] = 150.0;
    ASSERT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 0, 1234, data.data()), VELTO_RET_OK);
    EXPECT_NE(MapValue("CDT_1_WhiteCalData02-0-"), "<absent>");
    int32_t id = 0;
    std::array<double, 39> back{};
    ASSERT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 0, &id, back.data()), VELTO_RET_OK);
    EXPECT_EQ(id, 1234);
    EXPECT_EQ(back, data);

    const std::string before = Snapshot();
    for (double bad : {49.9, 150.1}) {
        auto refused = data;
        refused[17] = bad;
        EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 1, 77, refused.data()), kRefused) << bad;
    }
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 1, -1, data.data()), kRefused);
    EXPECT_EQ(VeltoSDK_SetGlossCalibrationData(no, 2, 5, 100.0), kRefused);
    EXPECT_EQ(VeltoSDK_SetGlossCalibrationData(no, 0, 5, 200.5), kRefused);
    EXPECT_EQ(VeltoSDK_SetUserCalibrationData(no, 0, "USER00012", data.data()), kRefused);
    EXPECT_EQ(Snapshot(), before) << "a refused set writes nothing";

    ASSERT_EQ(VeltoSDK_SetGlossCalibrationData(no, 0, 5, 200.0), VELTO_RET_OK);
    double gloss = 0.0;
    ASSERT_EQ(VeltoSDK_GetGlossCalibrationData(no, 0, &id, &gloss), VELTO_RET_OK);
    EXPECT_EQ(id, 5);
    EXPECT_DOUBLE_EQ(gloss, 200.0);
}

TEST_F(Rilko1Offline, GlossDataClearsTheIntervalWarningOnlyWhereGlossIsMeasured) {
    ASSERT_NO_FATAL_FAILURE(CalibrateAndMeasure());
    // Calibrated long ago under a 24-hour interval: the warning is due.
    for (const char* prefix : {"STS_7_", "STS_9_"}) StoreDate(prefix, {20, 1, 1, 0, 0, 0});
    SetMapValue("CLS_5_CalInterval", "24");
    for (int mode : {1, 0}) {
        // The held warning is reported by every call from now on.
        VeltoOfflineMapEntry e{};
        std::strcpy(e.Key, "MCN_4_MeasCondMode");
        e.Value[0] = static_cast<char>('0' + mode);
        const int set = VeltoSDK_SetOfflineMapEach(no, &e);
        EXPECT_TRUE(set == VELTO_RET_OK || set == VELTO_RET_WARNING) << set;
        const int code = VeltoSDK_SetGlossCalibrationData(no, 0, 1, 100.0);
        EXPECT_TRUE(code == VELTO_RET_OK || code == VELTO_RET_WARNING) << code;
        EXPECT_EQ(Warning() & kIntervalBit, mode == 1 ? kIntervalBit : 0) << "mode " << mode;
    }
}

TEST_F(Rilko1Offline, WhiteDateReadsInTheLocalZone) {
    velto::test::ZoneScope zone("JST-9");
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    StoreDate("STS_7_", {24, 3, 31, 23, 30, 0});
    VeltoDateTime date{};
    ASSERT_EQ(VeltoSDK_GetWhiteCalibrationDate(no, &date), VELTO_RET_OK);
    EXPECT_EQ(date.year, 2024);
    EXPECT_EQ(date.month, 4);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.hour, 8);
    EXPECT_EQ(date.minute, 30);
    EXPECT_EQ(date.second, 0);
}

// ------------------------------------------------------------ lamp checks

TEST_F(Rilko1Offline, LampChecksMatchTheReferencesAndLeaveTheConditions) {
    ASSERT_EQ(VeltoSDK_SetUv(no, 9), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 2), VELTO_RET_OK);
    SetMapValue("MeasCountVal", "10000");  // the simulated counts equal the stored references
    const auto conditions = [&] {
        int32_t type = -1, specular = -1, uv = -1;
        EXPECT_EQ(VeltoSDK_GetMeasurementType(no, &type), VELTO_RET_OK);
        EXPECT_EQ(VeltoSDK_GetSpecularComponent(no, &specular), VELTO_RET_OK);
        EXPECT_EQ(VeltoSDK_GetUv(no, &uv), VELTO_RET_OK);
        return std::vector<int32_t>{type, specular, uv};
    };
    const auto before = conditions();
    ASSERT_EQ(before, (std::vector<int32_t>{0, 2, 9}));
    int r[3] = {};
    ASSERT_EQ(VeltoSDK_CheckLampIntensity(no, &r[0], &r[1], &r[2]), VELTO_RET_OK);
    EXPECT_EQ(std::vector<int>(r, r + 3), (std::vector<int>{1000, 1000, 1000}));
    EXPECT_EQ(conditions(), before);
    float f[3] = {};
    ASSERT_EQ(VeltoSDK_CheckLampIntensityForColor(no, &f[0], &f[1], &f[2]), VELTO_RET_OK);
    for (float v : f) EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(conditions(), before);

    // The mask detected while its motor still moves: nothing is done.
    SetMapValue("MCN_24_MeasCondDetectMask", "1");
    SetMapValue("STS_10_Motor_Control_Area", "1");
    const std::string still = Snapshot();
    EXPECT_EQ(VeltoSDK_CheckLampIntensity(no, &r[0], &r[1], &r[2]), VELTO_RET_MECHANISM_BUSY);
    float gloss = 0.0f;
    EXPECT_EQ(VeltoSDK_CheckLampIntensityForGloss(no, &gloss), VELTO_RET_MECHANISM_BUSY);
    EXPECT_EQ(Snapshot(), still);

    // With detection off the motor is not read: the gloss check runs on
    // the measurement area although the motor still moves.
    SetMapValue("MCN_24_MeasCondDetectMask", "0");
    gloss = -1.0f;
    EXPECT_EQ(VeltoSDK_CheckLampIntensityForGloss(no, &gloss), VELTO_RET_OK);
    EXPECT_GE(gloss, 0.0f);
}

// ---------------------------------------------------------------- metrics

TEST_F(Rilko1Offline, MetricsThroughTheirGroups) {
    const char* const meas[] = {
        "MTR_4_MeasTimes",       "MTR_4_MeasTimesForTrigger",     "MTR_4_MeasTimesForLAV",
        "MTR_4_MeasTimesForLMAV", "MTR_4_MeasTimesForMAV",        "MTR_4_MeasTimesForSAV",
        "MTR_4_MeasTimesForTra",  "MTR_4_MeasTimesForSCI",        "MTR_4_MeasTimesForSCE",
        "MTR_4_MeasTimesForSCIE", "MTR_4_MeasTimesForRef_UV100",  "MTR_4_MeasTimesForRef_UVCut",
        "MTR_4_MeasTimesForRef_UV420Cut", "MTR_4_MeasTimesForRef_Flu", "MTR_4_MeasTimesForGloss",
    };
    int value = -1;
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 105, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 0) << "a fresh map counts nothing";
    for (int i = 0; i < 15; ++i) SetMapValue(meas[i], std::to_string(5 + i));
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 105, 7), VELTO_RET_OK);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(MapValue(meas[i]), i == 1 ? "7" : std::to_string(5 + i)) << meas[i];

    // Refusals write nothing; some read their counter group first, which a
    // pending injected error shows (the first command sent raises it): an
    // id of a group that names no counter; an id below 1 is in no group.
    const std::string before = Snapshot();
    const struct {
        int id, value;
        bool get;
        bool readsFirst;
    } refusals[] = {
        {105, -1, false, false}, {1, -1, false, false}, {0, 1, false, false}, {-5, 1, false, false},
        {-5, 0, true, false},    {2, 1, false, false},   {150, 1, false, true}, {109, 0, true, true},
    };
    for (const auto& r : refusals) {
        const auto call = [&] {
            return r.get ? VeltoSDK_GetMetrics(no, r.id, &value) : VeltoSDK_SetMetrics(no, r.id, r.value);
        };
        EXPECT_EQ(call(), kRefused) << r.id << " " << r.value;
        EXPECT_EQ(WithInjectedError(call), r.readsFirst ? VELTO_RET_NOT_CALIBRATED : kRefused)
            << r.id << " " << r.value;
    }
    EXPECT_EQ(Snapshot(), before);
    // A function code reads no counter group: a counter out of range there
    // goes unnoticed.
    SetMapValue("MTR_4_MeasTimesForGloss", "2147483648");
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 101, &value), kRefused);
    SetMapValue("MTR_7_FuncTimes0", "4");
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 1000, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 4);

    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1551, 3), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes10"), "3");
}

}  // namespace rilko1_offline
