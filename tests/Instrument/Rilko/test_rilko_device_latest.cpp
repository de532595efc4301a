// A simulated Rilko's latest data: which data type each condition
// delivers, the direct reads and the host copy, the calibration dates in
// local time, and the offline latest-data responder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Instrument/Rilko/RilkoFixtures.h"
#include "Offline/CameraModels/CameraModelMeasurementHandlers.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace rilko_device_latest {

// Compares what the device returns as latest data with what the simulator makes for the same data
// type. One path reads directly (ReadLatestData...); the other needs LoadLatestData first and then
// answers from the host copy (GetLatestData...), and the two differ in places, such as type 1
// under UV 7. Both depend on the type, mode and UV in force, which the tests write straight into
// the map. Further tests cover calibration dates, stored in UTC and read back in local time, the
// limits of the calibration references, and the lamp checks, which must leave the conditions as
// they found them.
constexpr int kNoData = VELTO_ERROR_NO_DATA;
constexpr int kUnsupported = VELTO_ERROR_UNSUPPORTED_VALUE;
constexpr int kInvalid = VELTO_ERROR_INVALID_ARGUMENT;

class RilkoLatestTest : public OfflineRilkoTest {
protected:
    void SetUp() override {
        // Both calibrations run on the simulator and its map directly, without the device's own
        // calibration calls.
        dev.Simulator.PerformWhiteCalibration(dev.OfflineMap);
        dev.Simulator.PerformGlossCalibration(dev.OfflineMap);
    }
    // The ASSERT below leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void Measure() {
        dev.PerformMeasurement();
        std::int32_t status = -1;
        dev.PollingMeasurement(&status);
        ASSERT_EQ(status, 0);
        // Switched off from here on, because the tests compare later reads for exact equality.
        dev.Simulator.RandomVariation = false;
    }
    // The conditions as the instrument holds them (type, mode, UV codes).
    void Conditions(int type, int mode, int uv) {
        Key("MCN_1_MeasCondType") = std::to_string(type);
        Key("MCN_4_MeasCondMode") = std::to_string(mode);
        Key("MCN_19_MeasCondUV") = std::to_string(RilkoUvTable().ToInstrument(uv));
    }
    // The values pass through float before they are widened, so they carry float precision; exact
    // comparisons rely on the device's values doing the same.
    std::vector<double> Simulated(int dataType) {
        std::string text;
        dev.Simulator.MakeMeasurementData(dataType, text, false);
        const std::vector<float> v = StringToFloatArray(text);
        return {v.begin(), v.end()};
    }
};

TEST_F(RilkoLatestTest, EachConditionDeliversItsDataTypes) {
    ASSERT_NO_FATAL_FAILURE(Measure());
    struct Row {
        // The order here is uv, type, mode, whereas Conditions() takes type, mode, uv.
        int uv, type, mode, dataType;
        int code;       // 0: the data of `simulated`
        int simulated;  // the simulator's data type the read returns
    };
    // Data types 1 and 2 under UV 0 return the simulator's 10 and 11. Asking for a type that
    // exists but was not measured under this UV gives no data, as with 12 under UV 0; asking for
    // one that the measurement type does not have is unsupported, as with 16 under type 0. Type 1
    // knows 16 and refuses 1.
    const Row rows[] = {
        {0, 0, 0, 1, 0, 10},           {0, 0, 0, 2, 0, 11},         {7, 0, 0, 1, kNoData, 0},
        {7, 0, 0, 12, 0, 12},          {7, 0, 0, 13, 0, 13},        {0, 0, 0, 12, kNoData, 0},
        {9, 0, 0, 14, 0, 14},          {9, 0, 0, 15, 0, 15},        {15, 0, 0, 14, kNoData, 0},
        {16, 0, 0, 11, 0, 11},         {0, 0, 0, 16, kUnsupported, 0}, {0, 1, 1, 16, 0, 10},
        {7, 1, 1, 16, 0, 10},          {0, 1, 1, 1, kUnsupported, 0}, {0, 0, 1, 0, kNoData, 0},
        {0, 0, 0, 3, kUnsupported, 0}, {0, 0, 0, 17, kUnsupported, 0},
    };
    for (const Row& r : rows) {
        Conditions(r.type, r.mode, r.uv);
        std::vector<double> out(39, -1.0);
        EXPECT_EQ(CodeOf([&] { dev.ReadLatestDataSpec(r.dataType, out.data()); }), r.code)
            << "uv " << r.uv << " type " << r.type << " data type " << r.dataType;
        // After an error the buffer is not looked at.
        if (r.code == 0) {
            EXPECT_EQ(out, Simulated(r.simulated)) << "data type " << r.dataType;
        }
    }
    Conditions(0, 0, 0);
    std::vector<double> out(39, -1.0);
    // A direct gloss read stores a single number and leaves the other 38 places as the caller had
    // them, unlike the host copy, which fills them with zeros.
    dev.ReadLatestDataSpec(0, out.data());
    EXPECT_DOUBLE_EQ(out[0], Simulated(0).at(0));
    EXPECT_DOUBLE_EQ(out[1], -1.0) << "the gloss fills one place";
    EXPECT_EQ(CodeOf([&] { dev.ReadLatestDataSpec(1, nullptr); }), kInvalid);
    EXPECT_EQ(CodeOf([&] { dev.ReadLatestDataColor(1, nullptr, out.data()); }), kInvalid);
}

TEST_F(RilkoLatestTest, HostCopyHoldsWhatTheConditionsDeliver) {
    std::vector<double> out(39, -1.0);
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataSpec(1, out.data()); }), kNoData) << "before a load";
    ASSERT_NO_FATAL_FAILURE(Measure());

    // Setting 2 delivers both geometries, so one load can answer data types 1 and 2.
    dev.SetSpecularComponent(2);
    Conditions(0, 0, 0);
    dev.LoadLatestData();
    // Types 1 and 2 are other names for 10 and 11 under this UV, hence the + 9.
    for (int type : {1, 2, 10, 11}) {
        dev.GetLatestDataSpec(type, out.data());
        EXPECT_EQ(out, Simulated(type < 10 ? type + 9 : type)) << type;
    }
    dev.GetLatestDataSpec(0, out.data());
    EXPECT_DOUBLE_EQ(out[0], Simulated(0).at(0));
    EXPECT_EQ(std::vector<double>(out.begin() + 1, out.end()), std::vector<double>(38, 0.0));
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataSpec(12, out.data()); }), kNoData) << "not measured under UV 0";
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataSpec(16, out.data()); }), kUnsupported);

    // Only the SCE geometry: SCI stays zero.
    dev.SetSpecularComponent(1);
    Conditions(0, 0, 9);
    dev.LoadLatestData();
    dev.GetLatestDataSpec(15, out.data());
    EXPECT_EQ(out, Simulated(15));
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataSpec(14, out.data()); }), kNoData);

    // Type 1 under UV 7: the type-16 block stays zero, the direct read answers.
    dev.SetSpecularComponent(0);
    // The two paths disagree here: the host copy has nothing for 16 while the direct read returns
    // the simulator's type 10. Under UV 0 both have it.
    Conditions(1, 1, 7);
    dev.LoadLatestData();
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataSpec(16, out.data()); }), kNoData);
    dev.ReadLatestDataSpec(16, out.data());
    EXPECT_EQ(out, Simulated(10));
    Conditions(1, 1, 0);
    dev.LoadLatestData();
    dev.GetLatestDataSpec(16, out.data());
    EXPECT_EQ(out, Simulated(10));
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataSpec(0, out.data()); }), kUnsupported);

    // A pending error ends the load with the zero blocks stored.
    Conditions(0, 0, 0);
    dev.OfflineErrorCode.Set(-9986);
    // The load passes the pending error on, and data type 1 then reads as no data, so a caller has
    // to load again before reading.
    EXPECT_EQ(CodeOf([&] { dev.LoadLatestData(); }), -9986);
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataSpec(1, out.data()); }), kNoData);
}

TEST_F(RilkoLatestTest, ColourOfTheLatestDataAndItsHostCopy) {
    ASSERT_NO_FATAL_FAILURE(Measure());
    Conditions(0, 0, 0);
    dev.SetSpecularComponent(0);
    const VeltoColorCond cond{1, 4, 4};
    // Both start at 0, so equal results alone would prove nothing; the check that the first value
    // is above 0 closes that gap.
    std::vector<double> direct(39, 0.0), copy(39, 0.0);
    dev.ReadLatestDataColor(1, &cond, direct.data());
    dev.LoadLatestData();
    dev.GetLatestDataColor(1, &cond, copy.data());
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(direct[i], copy[i]) << i;
    EXPECT_GT(direct[0], 0.0);
    // Data type 0 has no colour to compute: the call returns the plain gloss value.
    dev.GetLatestDataColor(0, &cond, copy.data());
    EXPECT_DOUBLE_EQ(copy[0], Simulated(0).at(0));
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataColor(1, nullptr, copy.data()); }), kInvalid);
}

TEST_F(OfflineRilkoTest, WhiteDateReadsInLocalTime) {
    ZoneScope zone("JST-9");
    FixedClock clock(Date(2024, 4, 1, 9, 0, 0));
    // 23:30 UTC on 31 March plus nine hours is 08:30 on 1 April, so the conversion has to carry
    // into the day and the month.
    CalibrateWhite(Date(2024, 3, 31, 23, 30, 0));
    VeltoDateTime date{};
    dev.GetWhiteCalibrationDate(&date);
    EXPECT_EQ(date.year, 2024);
    EXPECT_EQ(date.month, 4);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.hour, 8);
    EXPECT_EQ(date.minute, 30);
    EXPECT_EQ(CodeOf([&] { dev.GetWhiteCalibrationDate(nullptr); }), kInvalid);
}

TEST_F(OfflineRilkoTest, CalibrationsStampTheirDatesInUtcAndReadBackLocal) {
    ZoneScope zone("JST-9");
    FixedClock clock(Date(2024, 3, 31, 23, 30, 0));
    // Mode 0 measures gloss too, so the interval bit depends on both dates.
    Key("MCN_4_MeasCondMode") = "0";
    dev.PerformZeroCalibration();
    // The date keys end in a suffix for the measurement area, so the dates are kept per area; the
    // year has two digits.
    EXPECT_EQ(Key("STS_6_Year" + AreaSuffix(GetOfflineMeasCondArea(dev.OfflineMap))), "24");
    VeltoDateTime date{};
    dev.GetZeroCalibrationDate(0, &date);
    EXPECT_EQ(date.year, 2024);
    EXPECT_EQ(date.month, 4);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.hour, 8);
    EXPECT_EQ(RilkoBits() & kRilkoWarnCalibrationInterval, 0);

    dev.PerformWhiteCalibration();
    dev.GetWhiteCalibrationDate(&date);
    EXPECT_EQ(date.hour, 8);
    EXPECT_EQ(date.minute, 30);
    dev.PerformGlossCalibration();
    dev.GetGlossCalibrationDate(&date);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.hour, 8);
    const std::string area = AreaSuffix(GetOfflineMeasCondArea(dev.OfflineMap));
    // The map holds the UTC hour 23 while the getters above returned 8 for the same moment.
    for (const char* key : {"STS_7_Hour", "STS_9_Hour"}) EXPECT_EQ(Key(key + area), "23") << key;
    dev.OfflineErrorCode.Set(-9986);
    // A mark other than the 23 a new stamp would write, so an unwanted stamp would show. The date
    // must be sent after the calibration has succeeded, not before.
    Key("STS_7_Hour" + area) = "1";
    EXPECT_EQ(CodeOf([&] { dev.PerformWhiteCalibration(); }), -9986);
    EXPECT_EQ(Key("STS_7_Hour" + area), "1") << "no date after a failed calibration";
}

TEST_F(OfflineRilkoTest, CalibrationReferencesAreCheckedWholeBeforeAnythingIsSent) {
    std::vector<double> data(39, 100.0);
    // 50 and 150 are the limits and are themselves accepted; 49.9 and 150.1 are refused below.
    data[5] = 50.0;
    data[6] = 150.0;
    dev.SetWhiteCalibrationData(0, 1234, data.data());
    EXPECT_EQ(Key("CDT_0_WhiteCalId"), "1234");
    EXPECT_TRUE(dev.OfflineMap.count("CDT_1_WhiteCalData02-0-"));
    std::vector<double> back(39, 0.0);
    std::int32_t id = 0;
    dev.GetWhiteCalibrationData(0, &id, back.data());
    EXPECT_EQ(id, 1234);
    EXPECT_EQ(back, data);
    // The identifier key is shared by the calibration types: this call replaces 1234 with 5, the
    // value the refused calls below must leave in place.
    dev.SetWhiteCalibrationData(8, 5, data.data());
    EXPECT_TRUE(dev.OfflineMap.count("CDT_1_WhiteCalData10-0-")) << "type 8: area 2 under measurement type 1";

    for (double bad : {49.9, 150.1}) {
        std::vector<double> refused = data;
        // The bad value sits in the middle of the list, so a check made while sending would
        // already have stored the identifier 77.
        refused[20] = bad;
        EXPECT_EQ(CodeOf([&] { dev.SetWhiteCalibrationData(1, 77, refused.data()); }), kInvalid) << bad;
        EXPECT_EQ(Key("CDT_0_WhiteCalId"), "5") << "nothing sent";
    }
    EXPECT_EQ(CodeOf([&] { dev.SetWhiteCalibrationData(1, -1, data.data()); }), kInvalid);
    // The identifier has an upper limit too, and 10000000 lies beyond it.
    EXPECT_EQ(CodeOf([&] { dev.SetWhiteCalibrationData(1, 10000000, data.data()); }), kInvalid);
    EXPECT_EQ(CodeOf([&] { dev.SetWhiteCalibrationData(9, 1, data.data()); }), kUnsupported);
    EXPECT_EQ(CodeOf([&] { dev.GetWhiteCalibrationData(0, nullptr, back.data()); }), kInvalid);

    // 200.0 passes and 200.5 does not, so gloss has a higher limit than the 150 of the white data.
    dev.SetGlossCalibrationData(1, 42, 200.0);
    double gloss = 0.0;
    dev.GetGlossCalibrationData(1, &id, &gloss);
    EXPECT_EQ(id, 42);
    EXPECT_DOUBLE_EQ(gloss, 200.0);
    EXPECT_EQ(CodeOf([&] { dev.SetGlossCalibrationData(1, 42, 200.5); }), kInvalid);
    EXPECT_EQ(CodeOf([&] { dev.SetGlossCalibrationData(2, 42, 100.0); }), kUnsupported);
    EXPECT_EQ(CodeOf([&] { dev.GetGlossCalibrationData(3, &id, &gloss); }), kUnsupported);

    dev.SetUserCalibrationData(3, "USER0001", data.data());
    char user[16] = "xxxxxxxxxxxxxxx";
    dev.GetUserCalibrationData(3, user, back.data());
    // The ninth byte is still the x put there beforehand, so a caller has to add the terminator
    // itself before using the name as a C string.
    EXPECT_EQ(std::string(user, 9), std::string("USER0001x")) << "eight bytes, no terminator";
    EXPECT_EQ(back, data);
    EXPECT_EQ(CodeOf([&] { dev.SetUserCalibrationData(3, "USER00012", data.data()); }), kInvalid);
}

TEST_F(OfflineRilkoTest, GlossDataClearsTheIntervalBitOnlyWhenGlossIsMeasured) {
    FixedClock clock(Date(2024, 3, 2));
    Key("CLS_6_UserCalEnable") = "0";
    Key("CLS_5_CalInterval") = "24";
    // With an interval of 24 hours the calibration of 28 February ran out on the 29th, two days
    // before the fixed clock.
    CalibrateWhite(Date(2024, 2, 28));  // long overdue
    CalibrateGloss(Date(2024, 2, 28));
    // Mode 1 goes first so that the bit is still set when mode 0 has to clear it. In mode 1 new
    // gloss data leaves it on.
    for (int mode : {1, 0}) {
        Key("MCN_4_MeasCondMode") = std::to_string(mode);
        dev.SetGlossCalibrationData(0, 1, 100.0);
        EXPECT_EQ(RilkoBits(), mode == 1 ? kRilkoWarnCalibrationInterval : 0) << "mode " << mode;
    }
    // The temporary vector lives until the end of the full expression, so the pointer holds for
    // the whole call.
    dev.SetWhiteCalibrationData(0, 1, std::vector<double>(39, 100.0).data());
    EXPECT_EQ(RilkoBits(), 0);
}

TEST_F(RilkoLatestTest, LampChecksMatchTheReferencesAndPutTheConditionsBack) {
    ASSERT_NO_FATAL_FAILURE(Measure());
    Conditions(0, 0, 9);
    dev.SetSpecularComponent(2);
    // Reads the three conditions back through the device, starting from -1 so that an unanswered
    // read shows. The lamp checks are compared with this before and after.
    const auto conditions = [&] {
        std::int32_t type = -1, specular = -1, uv = -1;
        dev.GetMeasurementType(&type);
        dev.GetSpecularComponent(&specular);
        dev.GetUv(&uv);
        return std::vector<std::int32_t>{type, specular, uv};
    };
    const auto before = conditions();
    Key("MeasCountVal") = "10000";  // the simulated counts equal the stored references
    int r[3] = {};
    dev.CheckLampIntensity(&r[0], &r[1], &r[2]);
    // Equal counts give 1000 here and 1.0 in the colour check, so the two calls use scales a
    // thousand apart.
    EXPECT_EQ(std::vector<int>(r, r + 3), (std::vector<int>{1000, 1000, 1000}));
    EXPECT_EQ(conditions(), before);
    float f[3] = {};
    dev.CheckLampIntensityForColor(&f[0], &f[1], &f[2]);
    for (float v : f) EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(conditions(), before);
    float gloss = 0.0f;
    dev.CheckLampIntensityForGloss(&gloss);
    EXPECT_GT(gloss, 0.0f);
    // One null pointer among the three is enough to refuse the call.
    EXPECT_EQ(CodeOf([&] { dev.CheckLampIntensity(&r[0], nullptr, &r[2]); }), kInvalid);

    Key("MTR_6_FlashTimesForColor_Xe1") = "11";
    Key("MTR_6_FlashTimesForColor_Xe2") = "12";
    Key("MTR_6_FlashTimesForColor_Xe3") = "13";
    // Reads the three counts from the keys Xe1, Xe2 and Xe3 in that order.
    dev.GetFlashCount(&r[0], &r[1], &r[2]);
    EXPECT_EQ(std::vector<int>(r, r + 3), (std::vector<int>{11, 12, 13}));

    // The mask detected: still moving, or not found.
    Key("MCN_24_MeasCondDetectMask") = "1";
    Key("STS_10_Motor_Control_Area") = "1";
    EXPECT_EQ(CodeOf([&] { dev.CheckLampIntensity(&r[0], &r[1], &r[2]); }), VELTO_ERROR_MECHANISM_BUSY);
    EXPECT_EQ(CodeOf([&] { dev.CheckLampIntensityForGloss(&gloss); }), VELTO_ERROR_MECHANISM_BUSY);
    // The conditions must also be back in place when a check ends in an error.
    EXPECT_EQ(conditions(), before);
}

TEST_F(RilkoLatestTest, LatestDataResponderStoresGlossFirst) {
    Rilko_1_MSCG_100 read;
    EXPECT_EQ(CodeOf([&] { Offline_MSCG_100_Rilko1(dev.Simulator, read); }), kNoData) << "nothing measured";
    EXPECT_EQ(read.Gloss->value, 0.0f);
    ASSERT_NO_FATAL_FAILURE(Measure());
    read.DataType->value = 1;
    Offline_MSCG_100_Rilko1(dev.Simulator, read);
    EXPECT_FLOAT_EQ(read.Gloss->value, static_cast<float>(Simulated(0).at(0)));
    // Data type 1 puts the simulator's type 15 into Ref3.
    EXPECT_EQ(std::vector<double>(read.Ref3->values.begin(), read.Ref3->values.end()), Simulated(15));
    Rilko_1_MSCG_100 bad;
    bad.DataType->value = 2;
    EXPECT_EQ(CodeOf([&] { Offline_MSCG_100_Rilko1(dev.Simulator, bad); }), kInvalid);
    // The gloss is stored before the data type is checked, so a refused type leaves a reply with a
    // valid gloss and empty lists.
    EXPECT_FLOAT_EQ(bad.Gloss->value, static_cast<float>(Simulated(0).at(0)));
    EXPECT_EQ(bad.Ref1->values, std::vector<float>(39, 0.0f));
}

}  // namespace rilko_device_latest
}  // namespace velto::test
