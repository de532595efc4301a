// JekraDevice2 on its simulated instrument: the class the registry builds,
// the user illuminant's name, the six measurement counters and the checks
// of the protocol-2 target and sample records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Instrument/DeviceFactory.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Jekra/JekraDevice2.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

using OfflineJekra2 = velto::test::OfflineDeviceTest<JekraDevice2>;

TEST(Jekra2Class, RegistryBuildsItForIdMapVersionTwo) {
    ConnectInfo info;
    info.SetProductName("Jekra");
    info.IDMapVer = 2;
    const auto device = VeltoDevice::CreateDevice(0, info, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<JekraDevice2>(device), nullptr);
}

TEST_F(OfflineJekra2, UserIlluminantNameIsTenBytesWithZerosAfterIt) {
    VeltoUserIlluminant in{};
    for (double& v : in.data) v = 1.0;
    // An empty name is stored as "User".
    dev.SetUserIlluminant(&in);
    EXPECT_EQ(Key("OCN_13_Name"), std::string("User\0\0\0\0\0\0", 10));
    VeltoUserIlluminant out{};
    std::memset(out.name, 'q', sizeof out.name);
    dev.GetUserIlluminant(&out);
    EXPECT_EQ(std::string(out.name, 10), std::string("User\0\0\0\0\0\0", 10));
    EXPECT_EQ(std::string(out.name + 10, 6), "qqqqqq");  // left as the caller passed them

    // The caller's bytes after the terminator do not travel.
    std::memcpy(in.name, "AB\0xyz", 6);
    dev.SetUserIlluminant(&in);
    EXPECT_EQ(Key("OCN_13_Name"), std::string("AB\0\0\0\0\0\0\0\0", 10));

    // Eleven characters: refused before anything reaches the map.
    const auto before = dev.OfflineMap;
    std::memcpy(in.name, "ABCDEFGHIJK", 12);
    for (double& v : in.data) v = 2.0;
    EXPECT_EQ(CodeOf([&] { dev.SetUserIlluminant(&in); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(dev.OfflineMap, before);
}

TEST_F(OfflineJekra2, SixMeasurementCounters) {
    const char* keys[] = {"MTR_4_MeasTimes",       "MTR_4_MeasTimesForTrigger", "MTR_4_MeasTimesForMAV",
                          "MTR_4_MeasTimesForSCI", "MTR_4_MeasTimesForSCE",     "MTR_4_MeasTimesForSCIE"};
    for (int i = 0; i < 6; ++i) Key(keys[i]) = std::to_string(10 + i);
    dev.SetMetrics(112, 77);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Key(keys[i]), std::to_string(10 + i)) << keys[i];
    EXPECT_EQ(Key("MTR_4_MeasTimesForSCIE"), "77");
    int value = -1;
    dev.GetMetrics(112, &value);
    EXPECT_EQ(value, 77);
    // Each id names its own counter.
    const struct {
        int id;
        const char* key;
    } ids[] = {{101, keys[0]}, {105, keys[1]}, {103, keys[2]}, {110, keys[3]}, {111, keys[4]}};
    for (const auto& row : ids) {
        dev.SetMetrics(row.id, 500 + row.id);
        EXPECT_EQ(Key(row.key), std::to_string(500 + row.id)) << row.id;
        dev.GetMetrics(row.id, &value);
        EXPECT_EQ(value, 500 + row.id) << row.id;
    }
    // A negative count is refused before anything is read or written.
    Key("MTR_4_MeasTimes") = "not a number";
    const auto before = dev.OfflineMap;
    EXPECT_EQ(CodeOf([&] { dev.SetMetrics(101, -1); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(dev.OfflineMap, before);
    EXPECT_EQ(CodeOf([&] { dev.GetMetrics(112, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    // Other ids are JekraDevice's: the power-on counter.
    dev.SetMetrics(1, 9);
    EXPECT_EQ(Key("MTR_3_PowerOnTimes"), "9");
}

TEST_F(OfflineJekra2, SampleRecordsAreCheckedAndSaved) {
    // Nothing cached yet.
    EXPECT_EQ(CodeOf([&] { dev.SaveSampleInfo(1); }), VELTO_ERROR_UNSUPPORTED_VALUE);

    VeltoSamplePropertyAll sample{};
    const int date[6] = {2024, 5, 6, 7, 8, 9};
    std::memcpy(sample.date, date, sizeof date);
    sample.meas_mode = 1;
    sample.relation_target = 1;
    sample.step_num = -1;
    std::strcpy(sample.name, "S1");
    sample.meas_uv = 3;  // no UV code on a Jekra (Dorvo reads code 2 as 3)
    EXPECT_EQ(CodeOf([&] { dev.SetSamplePropertyAll(&sample); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    sample.meas_uv = 0;
    ASSERT_EQ(CodeOf([&] { dev.SetSamplePropertyAll(&sample); }), 0);
    double spectrum[39];  // the interface's 39-value spectral array
    for (double& v : spectrum) v = 50.0;
    // The two spectra of the sample's pair (the other types are refused).
    for (int type = 1; type <= 6; ++type) CodeOf([&] { dev.SetSampleData(type, spectrum); });
    ASSERT_EQ(CodeOf([&] { dev.SaveSampleInfo(4); }), 0);
    EXPECT_TRUE(Has("VAL_10_Year4"));
    EXPECT_TRUE(Has("VAL_100_Ref14"));
    EXPECT_FALSE(Has("VAL_12_StepNum4"));  // no job step: no job link

    // A name of 31 characters is refused; the cache keeps the earlier record.
    std::memset(sample.name, 'n', 31);
    sample.name[31] = 0;
    EXPECT_EQ(CodeOf([&] { dev.SetSamplePropertyAll(&sample); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_STREQ(dev.SampleProperty.name, "S1");
}

TEST_F(OfflineJekra2, TargetRecordsAreCheckedBeforeTheCacheAndTheInstrument) {
    VeltoTargetPropertyAll target{};
    const int date[6] = {2024, 5, 6, 7, 8, 9};
    std::memcpy(target.date, date, sizeof date);
    target.meas_mode = 3;
    target.data_attr = 4;
    std::strcpy(target.name, "T1");
    dev.SetTargetPropertyAll(&target);
    EXPECT_STREQ(dev.TargetProperty.name, "T1");

    VeltoTargetPropertyAll bad = target;
    std::strcpy(bad.name, "T2");
    bad.data_attr = 5;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetPropertyAll(&bad); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    bad.data_attr = 4;
    bad.warning_level = 101;
    EXPECT_EQ(CodeOf([&] { dev.SetTargetPropertyAll(&bad); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_STREQ(dev.TargetProperty.name, "T1");
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetHeader(1001); }), VELTO_ERROR_INVALID_ARGUMENT);

    // A mode-1, SCI target without its spectral data: refused before the
    // header is written.
    target.meas_mode = 1;
    target.data_attr = 0;
    target.meas_scie = 0;
    dev.SetTargetPropertyAll(&target);
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetHeader(5); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    for (const auto& [key, value] : dev.OfflineMap) EXPECT_NE(key.rfind("STV_2_", 0), 0u) << key;
}

}  // namespace
