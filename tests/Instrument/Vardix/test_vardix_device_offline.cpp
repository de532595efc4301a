// A simulated Vardix as an offline connect leaves it: the pointer status
// the class adds, the mask detection switch, the finder-image tables and
// the adjustment exposure of the camera support, a failed latest-data load
// and the metrics records through the device.
#include <gtest/gtest.h>

#include <string>

#include "Instrument/Rilko/RilkoFixtures.h"
#include "Instrument/Vardix/VardixDevice.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace {

using OfflineVardixTest = OfflineDeviceTest<VardixDevice>;

TEST_F(OfflineVardixTest, PointerStatusFollowsTheSwitches) {
    // The starting value of -1 lies outside the valid states, so the zeros expected below can only
    // have been written by the call.
    int32_t led = -1, mark = -1;
    dev.GetPointerStatus(&led, &mark);
    EXPECT_EQ(led, 0);
    EXPECT_EQ(mark, 0);
    EXPECT_FALSE(Has("DEV_20_PointerLEDStatus")) << "a fresh map has no status keys";
    dev.SetPointerEnable(1, 0);
    dev.GetPointerStatus(&led, &mark);
    EXPECT_EQ(led, 1);
    EXPECT_EQ(mark, 0);
    dev.SetPointerEnable(0, 1);
    dev.GetPointerStatus(&led, &mark);
    EXPECT_EQ(led, 0);
    EXPECT_EQ(mark, 1);
    EXPECT_EQ(CodeOf([&] { dev.GetPointerStatus(nullptr, &mark); }), VELTO_ERROR_INVALID_ARGUMENT);
    // A stored status is checked when it is read: 2 is a readable number but not a switch state,
    // so the getter throws instead of passing it on.
    Key("DEV_21_PointerMarkStatus") = "2";
    EXPECT_EQ(CodeOf([&] { dev.GetPointerStatus(&led, &mark); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(OfflineVardixTest, CameraSupportAnswers) {
    // Only 1 turns the detection on. Other values are neither refused nor clamped to the nearest
    // state: 5 is stored as 0.
    dev.SetDetectMask(5);
    EXPECT_EQ(Key("MCN_24_MeasCondDetectMask"), "0");
    dev.SetDetectMask(1);
    EXPECT_EQ(Key("MCN_24_MeasCondDetectMask"), "1");
    // This comes after the switch was set to 1, so the "0" read next proves a write and is not
    // left over from the first call.
    dev.SetDetectMask(-1);
    EXPECT_EQ(Key("MCN_24_MeasCondDetectMask"), "0");

    // The table starts with an outdated radius for area 1. The fill has to replace 5 with 47; an
    // insert that keeps existing keys would fail the comparison.
    ICameraSupportDevice::RadiusTable areas{{1, 5}};
    dev.FillAreaRadiusTable(areas);
    EXPECT_EQ(areas, (ICameraSupportDevice::RadiusTable{{1, 47}, {4, 47}}));
    ICameraSupportDevice::RadiusTable markers;
    dev.FillMarkerRadiusTable(markers);
    EXPECT_TRUE(markers.empty());

    int exposure = -1;
    // 540 is the largest accepted exposure; 541 is refused when it is read from the map.
    Key("CAI_13_ExposureTime_ForAdjustment") = "540";
    dev.GetExposureTimeForAdjustment(&exposure);
    EXPECT_EQ(exposure, 540);
    Key("CAI_13_ExposureTime_ForAdjustment") = "541";
    EXPECT_EQ(CodeOf([&] { dev.GetExposureTimeForAdjustment(&exposure); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.GetExposureTimeForAdjustment(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);

    // The stored mask code is translated to an interface area: 0 gives 1 and 1 gives 4. An unknown
    // code gives -1 without an exception, unlike the pointer status.
    int mask = 0;
    for (const auto& [code, area] : {std::pair{"0", 1}, std::pair{"1", 4}, std::pair{"2", -1}}) {
        Key("STS_11_TargetMask") = code;
        dev.GetTargetMask(&mask);
        EXPECT_EQ(mask, area) << code;
    }
}

TEST_F(OfflineVardixTest, AFailedLoadLeavesTheEmptyEntries) {
    Key("MSC_12_EnvHumidityForUser0") = "x";
    // No simulated measurement yet: the spectra request fails first.
    EXPECT_NE(CodeOf([&] { dev.LoadLatestData(); }), 0);
    VeltoEnvData env{};
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataEnv(18, &env); }), VELTO_ERROR_NO_DATA) << "-200 and -200";
    double data[39];
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataSpec(1, data); }), VELTO_ERROR_NO_DATA);
    // Three entries exist even after the failed load, so the presence of a cache entry does not
    // mean that it holds data.
    EXPECT_EQ(dev.LatestDataCache.size(), 3u);
}

TEST_F(OfflineVardixTest, MetricsRecordsOfAreaOne) {
    VeltoCalCountProp record{};
    const int date[6] = {2026, 1, 31, 8, 0, 0};
    std::copy(std::begin(date), std::end(date), record.date);
    record.area = 1;
    record.target_mask = 4;
    record.uvfilter = 999;
    record.sample[38] = 9;
    dev.SaveUserCalMetrics(1, 7, &record);
    // The key suffix "17-" joins the two arguments, 1 and 7. Interface values are stored as codes:
    // mask 4 becomes "1" and area 1 becomes "0", and the load turns them back.
    EXPECT_EQ(Key("MTR_12_TargetMask17-"), "1");
    EXPECT_EQ(Key("MTR_12_MeasCondArea17-"), "0");
    VeltoCalCountProp read{};
    // The saved record had 9 here. The load leaves the caller's 5 in place, so this element is not
    // carried by the round trip.
    read.sample[38] = 5;
    dev.LoadUserCalMetrics(1, 7, &read);
    EXPECT_EQ(read.area, 1);
    EXPECT_EQ(read.target_mask, 4);
    EXPECT_EQ(read.uvfilter, 999);
    EXPECT_EQ(read.sample[38], 5);
    // Index 7 was saved under 1 only; the same index under 0 is a separate record and has no data.
    EXPECT_EQ(CodeOf([&] { dev.LoadUserCalMetrics(0, 7, &read); }), VELTO_ERROR_NO_DATA);
    // Area 4 is refused as the record's area, although 4 was accepted above as its target mask.
    record.area = 4;
    EXPECT_EQ(CodeOf([&] { dev.SaveUserCalMetrics(0, 7, &record); }), VELTO_ERROR_UNSUPPORTED_VALUE);
}

}  // namespace
}  // namespace velto::test
