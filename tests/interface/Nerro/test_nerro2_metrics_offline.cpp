// A simulated Nerro of protocol version 2 through the exported functions:
// the eleven measurement counters and the user illuminant's name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Nerro2MetricsOffline : public velto::test::HalvoApiTest {
protected:
    Nerro2MetricsOffline() : HalvoApiTest("Nerro_2") {}
};

TEST_F(Nerro2MetricsOffline, CountersByIdThroughTheInterface) {
    SetMapValue("MTR_4_MeasTimes", "41");
    SetMapValue("MTR_4_MeasTimesForSCIE", "42");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 107, 5), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_4_MeasTimesForGloss"), "5");
    EXPECT_EQ(MapValue("MTR_4_MeasTimes"), "41");
    EXPECT_EQ(MapValue("MTR_4_MeasTimesForSCIE"), "42");
    int value = -1;
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 112, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 42);
    for (int id : {120, 121, 122}) {
        ASSERT_EQ(VeltoSDK_SetMetrics(no, id, id), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_GetMetrics(no, id, &value), VELTO_RET_OK);
        EXPECT_EQ(value, id);
    }
    EXPECT_EQ(VeltoSDK_GetMetrics(no, 102, &value), VELTO_RET_BAD_PARAM);
}

TEST_F(Nerro2MetricsOffline, NegativeValueCreatesNoCounterKey) {
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 101, -1), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Nerro2MetricsOffline, IlluminantNameRoundTrip) {
    VeltoUserIlluminant in{};
    for (double& v : in.data) v = 50.0;
    ASSERT_EQ(VeltoSDK_SetUserIlluminant(no, &in), VELTO_RET_OK);
    VeltoUserIlluminant out{};
    ASSERT_EQ(VeltoSDK_GetUserIlluminant(no, &out), VELTO_RET_OK);
    EXPECT_STREQ(out.name, "User");
    EXPECT_EQ(out.data[84], 50.0);

    std::memcpy(in.name, "ABCDEFGHIJ", 10);
    ASSERT_EQ(VeltoSDK_SetUserIlluminant(no, &in), VELTO_RET_OK);
    std::memset(out.name, 'z', sizeof out.name);
    ASSERT_EQ(VeltoSDK_GetUserIlluminant(no, &out), VELTO_RET_OK);
    EXPECT_EQ(std::string(out.name, 16), "ABCDEFGHIJzzzzzz");

    const std::string values = MapValue("OCN_11_Parameter");
    in.name[10] = 'K';
    for (double& v : in.data) v = 60.0;
    EXPECT_EQ(VeltoSDK_SetUserIlluminant(no, &in), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(MapValue("OCN_11_Parameter"), values);
}

}  // namespace
