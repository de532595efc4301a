// A simulated Lodrix of protocol version 2 through the exported functions:
// the coefficient sets with their dates (local time given, UTC stored and
// read back), the refusals that write nothing, the operations it keeps
// unsupported, and the user illuminant's ten-byte name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Lodrix2UvAdjustOffline : public velto::test::HalvoApiTest {
protected:
    Lodrix2UvAdjustOffline() : HalvoApiTest("Lodrix_2") {}

    // A zone nine hours ahead of UTC, without daylight saving.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        if (hadTz_) savedTz_ = tz;
        ::setenv("TZ", "JST-9", 1);
        ::tzset();
        HalvoApiTest::SetUp();
    }
    void TearDown() override {
        HalvoApiTest::TearDown();
        hadTz_ ? ::setenv("TZ", savedTz_.c_str(), 1) : ::unsetenv("TZ");
        ::tzset();
    }

    static VeltoUvAdjustCoef Record(VeltoDateTime date = {2024, 3, 10, 10, 0, 0}) {
        VeltoUvAdjustCoef r{};
        for (int i = 0; i < 39; ++i) {
            r.coef[i] = 0.5 + 0.01 * i;
            r.corr[i] = -0.5;
        }
        for (int i = 0; i < 7; ++i) r.ganz[i] = 3.0 + i;
        r.date = date;
        return r;
    }
    int CountKeys(const std::string& prefix) {
        int n = 0;
        for (const auto& [key, value] : Map()) n += key.rfind(prefix, 0) == 0;
        return n;
    }

private:
    bool hadTz_ = false;
    std::string savedTz_;
};

TEST_F(Lodrix2UvAdjustOffline, SetsAreWrittenWithTheirUtcDate) {
    VeltoUvAdjustCoef out{};
    int cond = -1;
    EXPECT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 0, 0, &cond, &out), VELTO_RET_NO_DATA) << "never written";

    const VeltoUvAdjustCoef rec = Record();
    ASSERT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 1, 5, &rec), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_0_FluCoefMode0"), "5");
    EXPECT_EQ(MapValue("FLO_0_Year0"), "24");
    EXPECT_EQ(MapValue("FLO_0_Month0"), "3");
    EXPECT_EQ(MapValue("FLO_0_Date0"), "10");
    EXPECT_EQ(MapValue("FLO_0_Hour0"), "1");
    EXPECT_EQ(MapValue("FLO_1_FluCoef0-1").rfind("0.500000@0.510000@", 0), 0u);
    EXPECT_EQ(MapValue("FLO_1_FluCoef0-0"), "<absent>");
    EXPECT_EQ(MapValue("FLO_2_D0-1"), "1.000000");
    EXPECT_EQ(MapValue("FLO_2_P0-1"), "3.000000");
    ASSERT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 0, 1, &cond, &out), VELTO_RET_OK);
    EXPECT_EQ(cond, 5);
    EXPECT_EQ(out.date.year, 2024);
    EXPECT_EQ(out.date.day, 10);
    EXPECT_EQ(out.date.hour, 1) << "the instrument's UTC";
    EXPECT_EQ(out.coef[38], 0.88);
    EXPECT_EQ(out.ganz[6], 9.0);

    // Area 1, condition 1 (stored 2, read back 1), no scalars.
    ASSERT_EQ(VeltoSDK_SetEachCoefForUvAdjust(no, 1, 0, 1, 1, &rec), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_0_FluCoefMode1"), "2");
    EXPECT_EQ(MapValue("FLO_2_D1-0"), "<absent>");
    ASSERT_EQ(VeltoSDK_GetEachCoefForUvAdjust(no, 1, 0, 1, &cond, &out), VELTO_RET_OK);
    EXPECT_EQ(cond, 1);

    // 2100 would be kept as year 0 and read back as 2000: refused, nothing written.
    const VeltoUvAdjustCoef y2100 = Record({2100, 6, 1, 12, 0, 0});
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 0, 0, &y2100), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);

    // Clearing the current area (0) removes its header, arrays and scalars.
    ASSERT_EQ(VeltoSDK_ClearCoefForUvAdjust(no), VELTO_RET_OK);
    for (const auto& [key, value] : Map()) {
        if (key.rfind("FLO_", 0) != 0) continue;
        const std::size_t dash = key.find('-');
        EXPECT_EQ(dash == std::string::npos ? key.back() : key[dash - 1], '1') << key << " is area 0's";
    }
    EXPECT_EQ(CountKeys("FLO_0_"), 7);
    EXPECT_EQ(CountKeys("FLO_1_"), 2);
    EXPECT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 0, 1, &cond, &out), VELTO_RET_NO_DATA);
}

TEST_F(Lodrix2UvAdjustOffline, RefusedSetsWriteNothing) {
    const std::string before = Snapshot();
    VeltoUvAdjustCoef rec = Record();
    rec.coef[7] = 200.5;
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 0, 1, &rec), VELTO_RET_BAD_PARAM);
    rec.coef[7] = -200.5;
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 0, 5, &rec), VELTO_RET_BAD_PARAM);
    rec = Record({2024, 13, 1, 0, 0, 0});
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 0, 1, &rec), VELTO_RET_BAD_PARAM) << "month 13";
    rec = Record({2024, 2, 30, 0, 0, 0});
    EXPECT_EQ(VeltoSDK_SetEachCoefForUvAdjust(no, 0, 0, 1, 1, &rec), VELTO_RET_BAD_PARAM) << "30 February";
    rec = Record();
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 0, 2, &rec), VELTO_RET_BAD_PARAM) << "tint alone";
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 0, 6, &rec), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 2, 0, 1, &rec), VELTO_RET_BAD_PARAM) << "area";
    EXPECT_EQ(VeltoSDK_SetEachCoefForUvAdjust(no, 0, 0, 0, 1, &rec), VELTO_RET_BAD_PARAM) << "uv 0";
    EXPECT_EQ(Snapshot(), before);
    rec.coef[7] = 200.0;
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 0, 1, &rec), VELTO_RET_OK);

    // What protocol 2 keeps unsupported.
    int cond = 0;
    EXPECT_EQ(VeltoSDK_SetCondForUvAdjust(no, 1), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_GetCondForUvAdjust(no, &cond), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_ClearEachCoefForUvAdjust(no, 0, 0, 1, 1), VELTO_RET_NOT_SUPPORTED);
}

TEST_F(Lodrix2UvAdjustOffline, IlluminantNameOfTenBytes) {
    VeltoUserIlluminant in{};
    for (double& v : in.data) v = 40.0;
    ASSERT_EQ(VeltoSDK_SetUserIlluminant(no, &in), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_13_Name"), "User");
    VeltoUserIlluminant out{};
    std::memset(out.name, 'z', sizeof out.name);
    ASSERT_EQ(VeltoSDK_GetUserIlluminant(no, &out), VELTO_RET_OK);
    EXPECT_EQ(std::string(out.name, 16), std::string("User\0\0\0\0\0\0zzzzzz", 16));
    EXPECT_EQ(out.data[84], 40.0);

    const struct {
        const char* name;
        std::size_t length;
        std::string readBack;
    } cases[] = {{"Lamp", 4, std::string("Lamp\0\0\0\0\0\0", 10)},
                 {"AB\0xyz", 6, std::string("AB\0\0\0\0\0\0\0\0", 10)},
                 {"ABCDEFGHIJ", 10, "ABCDEFGHIJ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.readBack);
        std::memset(in.name, 0, sizeof in.name);
        std::memcpy(in.name, c.name, c.length);
        ASSERT_EQ(VeltoSDK_SetUserIlluminant(no, &in), VELTO_RET_OK);
        std::memset(out.name, 'z', sizeof out.name);
        ASSERT_EQ(VeltoSDK_GetUserIlluminant(no, &out), VELTO_RET_OK);
        EXPECT_EQ(std::string(out.name, 10), c.readBack);
        EXPECT_EQ(std::string(out.name + 10, 6), "zzzzzz") << "no terminator written";
    }

    const std::string values = MapValue("OCN_11_Parameter");
    std::memcpy(in.name, "ABCDEFGHIJK", 11);
    for (double& v : in.data) v = 70.0;
    EXPECT_EQ(VeltoSDK_SetUserIlluminant(no, &in), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(MapValue("OCN_11_Parameter"), values);
    EXPECT_EQ(MapValue("OCN_13_Name"), "ABCDEFGHIJ");
}

class Lodrix1UvAdjustOffline : public velto::test::HalvoApiTest {
protected:
    Lodrix1UvAdjustOffline() : HalvoApiTest("Lodrix_1") {}
};

TEST_F(Lodrix1UvAdjustOffline, VersionOneHasNoUvAdjustment) {
    double profile[39] = {};
    VeltoUvAdjustCoef rec{};
    int cond = 0;
    EXPECT_EQ(VeltoSDK_PerformUvAdjust(no, 0), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_PerformUvAdjustUsingData(no, 0), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_ClearUvAdjustInfo(no), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_GetEachProfileForUvAdjust(no, 0, profile), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 0, 0, &rec), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_GetEachCoefForUvAdjust(no, 0, 0, 1, &cond, &rec), VELTO_RET_NOT_SUPPORTED);
}

}  // namespace
