// A simulated Nerro of protocol version 2 through the exported functions:
// the UV-adjustment coefficient sets in the map (keys, conditions, six
// decimals), their local dates in a zone with daylight saving, clearing an
// area, and the refusals that write nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Nerro2UvAdjustOffline : public velto::test::HalvoApiTest {
protected:
    Nerro2UvAdjustOffline() : HalvoApiTest("Nerro_2") {}

    void SetUp() override {
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        if (hadTz_) savedTz_ = tz;
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
        HalvoApiTest::SetUp();
    }
    void TearDown() override {
        HalvoApiTest::TearDown();
        if (hadTz_)
            ::setenv("TZ", savedTz_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    static VeltoUvAdjustCoef Record(VeltoDateTime date) {
        VeltoUvAdjustCoef r{};
        for (int i = 0; i < 39; ++i) {
            r.coef[i] = 1.5 + i;
            r.corr[i] = 0.0 - 0.25 * i;
        }
        for (int i = 0; i < 7; ++i) r.ganz[i] = 10.0 + i;
        r.date = date;
        return r;
    }
    static VeltoUvAdjustCoef Record() { return Record({2024, 1, 15, 10, 0, 0}); }

private:
    bool hadTz_ = false;
    std::string savedTz_;
};

std::string Joined(double first, double step) {
    std::string out;
    for (int i = 0; i < 39; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", first + step * i);
        if (i != 0) out += '@';
        out += text;
    }
    return out;
}

TEST_F(Nerro2UvAdjustOffline, FreshMapHasNoSet) {
    VeltoUvAdjustCoef r{};
    int cond = -1;
    EXPECT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 0, 0, &cond, &r), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 0, 0, nullptr, &r), VELTO_RET_BAD_PARAM);
}

TEST_F(Nerro2UvAdjustOffline, SetWritesHeaderArraysAndForGanzTheScalars) {
    const VeltoUvAdjustCoef rec = Record();
    ASSERT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 1, 0, 1, &rec), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_0_FluCoefMode1"), "2");
    // The enumeration hands out the first 199 characters of a value.
    EXPECT_EQ(MapValue("FLO_1_FluCoef1-0"), Joined(1.5, 1.0).substr(0, 199));
    EXPECT_EQ(MapValue("FLO_1_FluRefCorrVal1-0"), Joined(0.0, -0.25).substr(0, 199));
    EXPECT_EQ(MapValue("FLO_2_D1-0"), "<absent>");

    ASSERT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 1, 1, 5, &rec), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_0_FluCoefMode1"), "5");
    EXPECT_EQ(MapValue("FLO_2_D1-1"), "1.000000");
    EXPECT_EQ(MapValue("FLO_2_DWS1-1"), "16.000000");

    // Read back: condition 5 fills the scalars; condition 1 (stored 2) is
    // reported as 1 and leaves the caller's scalars alone.
    VeltoUvAdjustCoef out{};
    int cond = -1;
    ASSERT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 1, 1, &cond, &out), VELTO_RET_OK);
    EXPECT_EQ(cond, 5);
    EXPECT_EQ(out.coef[38], 39.5);
    EXPECT_EQ(out.corr[4], -1.0);
    EXPECT_EQ(out.ganz[0], 10.0);
    EXPECT_EQ(out.ganz[6], 16.0);
    SetMapValue("FLO_0_FluCoefMode1", "1");
    VeltoUvAdjustCoef keep{};
    keep.ganz[3] = -7.0;
    ASSERT_EQ(VeltoSDK_GetEachCoefForUvAdjust(no, 1, 0, 1, &cond, &keep), VELTO_RET_OK);
    EXPECT_EQ(cond, 2);
    EXPECT_EQ(keep.ganz[3], -7.0);
    EXPECT_EQ(keep.coef[0], 1.5);
}

TEST_F(Nerro2UvAdjustOffline, RefusedCallsWriteNothing) {
    VeltoUvAdjustCoef rec = Record();
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 0, 2, &rec), VELTO_RET_BAD_PARAM) << "tint alone";
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 2, 0, 1, &rec), VELTO_RET_BAD_PARAM) << "area";
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 2, 1, &rec), VELTO_RET_BAD_PARAM) << "type";
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 0, 1, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetEachCoefForUvAdjust(no, 0, 0, 0, 1, &rec), VELTO_RET_BAD_PARAM) << "uv 0";
    rec.coef[10] = 200.5;
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 0, 1, &rec), VELTO_RET_BAD_PARAM) << "coefficient";
    rec = Record();
    rec.ganz[1] = 1.0e8;
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 0, 5, &rec), VELTO_RET_BAD_PARAM) << "scalar";
    const VeltoDateTime badDates[] = {{2024, 13, 1, 0, 0, 0}, {2024, 4, 31, 10, 0, 0}, {2024, 5, 1, 24, 0, 0},
                                      {2024, 5, 1, 10, 60, 0}, {2024, 0, 1, 10, 0, 0}};
    for (const VeltoDateTime& d : badDates) {
        const VeltoUvAdjustCoef dated = Record(d);
        EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 0, 1, &dated), VELTO_RET_BAD_PARAM)
            << d.year << "-" << d.month << "-" << d.day << " " << d.hour << ":" << d.minute;
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Nerro2UvAdjustOffline, LocalDatesRoundTripInWinterAndSummer) {
    const struct {
        VeltoDateTime local;
        const char* utcHour;
    } cases[] = {{{2024, 1, 15, 10, 0, 0}, "9"}, {{2024, 7, 15, 10, 0, 0}, "8"}, {{2024, 1, 1, 0, 30, 5}, "23"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local.month);
        const VeltoUvAdjustCoef rec = Record(c.local);
        ASSERT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 0, 3, &rec), VELTO_RET_OK);
        EXPECT_EQ(MapValue("FLO_0_Hour0"), c.utcHour);
        VeltoUvAdjustCoef out{};
        int cond = -1;
        ASSERT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 0, 0, &cond, &out), VELTO_RET_OK);
        EXPECT_EQ(cond, 3);
        EXPECT_EQ(out.date.year, c.local.year);
        EXPECT_EQ(out.date.month, c.local.month);
        EXPECT_EQ(out.date.day, c.local.day);
        EXPECT_EQ(out.date.hour, c.local.hour);
        EXPECT_EQ(out.date.minute, c.local.minute);
        EXPECT_EQ(out.date.second, c.local.second);
    }
    // New Year's half past midnight local is the previous year in UTC.
    EXPECT_EQ(MapValue("FLO_0_Year0"), "23");

    // 2100 would be kept as year 0 and read back as 2000: refused, nothing written.
    const VeltoUvAdjustCoef y2100 = Record({2100, 6, 1, 12, 0, 0});
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetCoefForUvAdjust(no, 0, 0, 1, &y2100), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(MapValue("FLO_0_Year0"), "23");
}

TEST_F(Nerro2UvAdjustOffline, ClearRemovesTheCurrentAreaOnly) {
    const VeltoUvAdjustCoef rec = Record();
    for (int area : {0, 1})
        for (int type : {0, 1}) ASSERT_EQ(VeltoSDK_SetCoefForUvAdjust(no, area, type, 5, &rec), VELTO_RET_OK);
    SetMapValue("MCN_2_MeasCondArea", "1");
    ASSERT_EQ(VeltoSDK_ClearCoefForUvAdjust(no), VELTO_RET_OK);
    int keys1 = 0, keys0 = 0;
    for (const auto& [key, value] : Map()) {
        if (key.rfind("FLO_", 0) != 0) continue;
        const std::size_t dash = key.find('-');
        const bool area1 = (dash == std::string::npos ? key.back() : key[dash - 1]) == '1';
        (area1 ? keys1 : keys0) += 1;
    }
    EXPECT_EQ(keys1, 0);
    EXPECT_EQ(keys0, 7 + 2 * (2 + 8));
    VeltoUvAdjustCoef out{};
    int cond = -1;
    EXPECT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 1, 0, &cond, &out), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 0, 1, &cond, &out), VELTO_RET_OK);

    // Text that holds no number is refused on reading.
    SetMapValue("FLO_0_Month0", "May");
    EXPECT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 0, 0, &cond, &out), VELTO_RET_BAD_PARAM);
}

}  // namespace
