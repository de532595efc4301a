// The UV adjustment of the protocol-2 devices through the exported
// functions, offline, for every family that shares its bodies: the
// reference data kept per geometry (and the spectra per area), the
// refusals that write nothing, and the adjustment from the simulator's
// measurement and from stored spectra with the sets it leaves in the map.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "support/ParamNames.h"
#include "support/SimulatedModels.h"

namespace {

// A paper-like UV-cut spectrum and the same with a fluorescent bump.
struct Sample {
    double full[39];
    double cut[39];
    explicit Sample(double amplitude) {
        for (int j = 0; j < 39; ++j) {
            const double nm = 360.0 + 10.0 * j;
            cut[j] = nm >= 440.0 ? 88.0 : 20.0 + 68.0 * (nm - 360.0) / 80.0;
            const double d = (nm - 440.0) / 22.0;
            full[j] = cut[j] + (nm >= 400.0 ? amplitude * std::exp(-d * d) : 0.0);
        }
    }
};

// Seconds of a calendar date counted from 1970-01-01 00:00:00, no zone applied.
long long CalendarSeconds(long long y, long long m, long long d, long long h, long long mi, long long s) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return ((era * 146097 + doe - 719468) * 24 + h) * 3600 + mi * 60 + s;
}

class UvAdjustOffline : public velto::test::HalvoApiTest, public ::testing::WithParamInterface<const char*> {
protected:
    UvAdjustOffline() : HalvoApiTest(GetParam()) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HalvoApiTest::SetUp());
        ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, 1), VELTO_RET_OK);
    }

    // Geometry 0 only, so that the simulator's SCE spectra (zero) do not matter.
    void UseSci() { ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 0), VELTO_RET_OK); }
    int CountKeys(const std::string& prefix) {
        int n = 0;
        for (const auto& [key, value] : Map()) n += key.rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_P(UvAdjustOffline, ReferenceDataPerGeometry) {
    const Sample s(10.0);
    const double* profile = s.full;
    double out[39] = {};
    ASSERT_EQ(VeltoSDK_SetEachProfileForUvAdjust(no, 1, profile), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetProfileForUvAdjust(no, out), VELTO_RET_NO_DATA) << "the plain form reads geometry 0";
    ASSERT_EQ(VeltoSDK_GetEachProfileForUvAdjust(no, 1, out), VELTO_RET_OK);
    EXPECT_EQ(out[20], profile[20]);
    // The geometry is 0 or 1 only, although the engine keeps a -1 of its own.
    EXPECT_EQ(VeltoSDK_SetEachProfileForUvAdjust(no, -1, profile), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetEachProfileForUvAdjust(no, 2, profile), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetEachProfileForUvAdjust(no, -1, out), VELTO_RET_BAD_PARAM);

    // The plain setters store both geometries; index pairs are checked.
    const VeltoUvAdjustIndex wi{120.0, 1.0}, tint{-1.0, 0.1}, iso{90.0, 1.0}, badWi{300.0, 1.0};
    ASSERT_EQ(VeltoSDK_SetWiForUvAdjust(no, &wi), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetEachTintForUvAdjust(no, 1, &tint), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetIsoBrightnessForUvAdjust(no, &iso), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetEachWiForUvAdjust(no, 0, &badWi), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetEachWiForUvAdjust(no, 0, nullptr), VELTO_RET_BAD_PARAM);
    VeltoUvAdjustIndex got{};
    ASSERT_EQ(VeltoSDK_GetEachWiForUvAdjust(no, 1, &got), VELTO_RET_OK);
    EXPECT_EQ(got.value, 120.0);
    EXPECT_EQ(got.tolerance, 1.0);
    EXPECT_EQ(VeltoSDK_GetTintForUvAdjust(no, &got), VELTO_RET_NO_DATA);
    ASSERT_EQ(VeltoSDK_GetEachTintForUvAdjust(no, 1, &got), VELTO_RET_OK);
    EXPECT_EQ(got.value, -1.0);
    ASSERT_EQ(VeltoSDK_GetIsoBrightnessForUvAdjust(no, &got), VELTO_RET_OK);
    EXPECT_EQ(got.value, 90.0);
    EXPECT_EQ(VeltoSDK_GetWiForUvAdjust(no, nullptr), VELTO_RET_BAD_PARAM);

    // Ganz sets: count 4 or 5.
    VeltoUvAdjustGanz ganz{};
    ganz.count = 5;
    for (int i = 0; i < 5; ++i) ganz.whiteness[i] = 100.0 + 10.0 * i, ganz.tint[i] = 0.5 * i;
    ASSERT_EQ(VeltoSDK_SetGanzForUvAdjust(no, &ganz), VELTO_RET_OK);
    VeltoUvAdjustGanz gotGanz{};
    ASSERT_EQ(VeltoSDK_GetEachGanzForUvAdjust(no, 1, &gotGanz), VELTO_RET_OK);
    EXPECT_EQ(std::memcmp(&gotGanz, &ganz, sizeof ganz), 0);
    ganz.count = 3;
    EXPECT_EQ(VeltoSDK_SetEachGanzForUvAdjust(no, 0, &ganz), VELTO_RET_BAD_PARAM);

    // Spectra belong to the current area and a sample number 0..4.
    ASSERT_EQ(VeltoSDK_SetDataForUvAdjust(no, 0, 4, s.full, s.cut), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetDataForUvAdjust(no, 0, 5, s.full, s.cut), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetDataForUvAdjust(no, 2, 0, s.full, s.cut), VELTO_RET_BAD_PARAM);
    double full[39] = {}, cut[39] = {};
    ASSERT_EQ(VeltoSDK_GetDataForUvAdjust(no, 0, 4, full, cut), VELTO_RET_OK);
    EXPECT_EQ(full[8], s.full[8]);
    EXPECT_EQ(cut[8], s.cut[8]);
    EXPECT_EQ(VeltoSDK_GetDataForUvAdjust(no, 1, 4, full, cut), VELTO_RET_NO_DATA);
    SetMapValue("MCN_2_MeasCondArea", "1");
    EXPECT_EQ(VeltoSDK_GetDataForUvAdjust(no, 0, 4, full, cut), VELTO_RET_NO_DATA) << "area 1 has none";
    SetMapValue("MCN_2_MeasCondArea", "0");
    ASSERT_EQ(VeltoSDK_GetDataForUvAdjust(no, 0, 4, full, cut), VELTO_RET_OK);

    ASSERT_EQ(VeltoSDK_ClearUvAdjustInfo(no), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetEachProfileForUvAdjust(no, 1, out), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_GetEachWiForUvAdjust(no, 1, &got), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_GetEachGanzForUvAdjust(no, 0, &gotGanz), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_GetDataForUvAdjust(no, 0, 4, full, cut), VELTO_RET_NO_DATA);
}

TEST_P(UvAdjustOffline, RefusedAdjustmentsWriteNothing) {
    const Sample s(10.0);
    EXPECT_EQ(VeltoSDK_PerformUvAdjust(no, 2), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_PerformUvAdjust(no, 5), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_PerformUvAdjustUsingData(no, 2), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_PerformUvAdjustUsingData(no, 6), VELTO_RET_BAD_PARAM);
    // No reference at all, then the specular setting 2 with a whiteness for
    // geometry 0 only.
    EXPECT_EQ(VeltoSDK_PerformUvAdjust(no, 0), VELTO_RET_NO_DATA);
    ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, 2), VELTO_RET_OK);
    const VeltoUvAdjustIndex wi{120.0, 1.0};
    ASSERT_EQ(VeltoSDK_SetEachWiForUvAdjust(no, 0, &wi), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_PerformUvAdjust(no, 1), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_PerformUvAdjustUsingData(no, 1), VELTO_RET_NO_DATA);
    // Both references, but no stored spectra.
    ASSERT_EQ(VeltoSDK_SetWiForUvAdjust(no, &wi), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_PerformUvAdjustUsingData(no, 1), VELTO_RET_NO_DATA);
    // Measurement mode 3.
    ASSERT_EQ(VeltoSDK_SetEachProfileForUvAdjust(no, 0, s.full), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, 3), VELTO_RET_OK);
    const std::string withMode = Snapshot();
    EXPECT_EQ(VeltoSDK_PerformUvAdjust(no, 0), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), withMode);
    ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, 1), VELTO_RET_OK);
    EXPECT_EQ(CountKeys("FLO_"), 0);

    // The coefficient setters' uv is 1 only.
    VeltoUvAdjustCoef rec{};
    rec.date = {2024, 5, 1, 12, 0, 0};
    int cond = -1;
    EXPECT_EQ(VeltoSDK_SetEachCoefForUvAdjust(no, 0, 0, 0, 1, &rec), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetEachCoefForUvAdjust(no, 0, 0, 0, &cond, &rec), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetEachCoefForUvAdjust(no, 0, 0, 1, &cond, &rec), VELTO_RET_NO_DATA);
    EXPECT_EQ(CountKeys("FLO_"), 0);
}

// The simulator's adjustment measurement, fitted to a profile made from
// its own UV-included spectrum (a first run leaves the measurement in the
// engine whatever its fit gives).
TEST_P(UvAdjustOffline, AdjustsToTheSimulatorsMeasurement) {
    UseSci();
    std::vector<double> start(39, 60.0);
    ASSERT_EQ(VeltoSDK_SetProfileForUvAdjust(no, start.data()), VELTO_RET_OK);
    (void)VeltoSDK_PerformUvAdjust(no, 0);
    double full[39] = {}, cut[39] = {};
    ASSERT_EQ(VeltoSDK_GetDataForUvAdjust(no, 0, 0, full, cut), VELTO_RET_OK);
    EXPECT_NE(full[15], cut[15]) << "the simulated sample fluoresces";
    ASSERT_EQ(VeltoSDK_SetProfileForUvAdjust(no, full), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_ClearCoefForUvAdjust(no), VELTO_RET_OK);

    ASSERT_EQ(VeltoSDK_PerformUvAdjust(no, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("FLO_0_FluCoefMode0"), "0");
    EXPECT_EQ(MapValue("FLO_2_D0-0"), "<absent>");
    EXPECT_EQ(MapValue("FLO_1_FluCoef0-1"), "<absent>") << "SCE not fitted";
    VeltoUvAdjustCoef out{};
    int cond = -1;
    ASSERT_EQ(VeltoSDK_GetCoefForUvAdjust(no, 0, 0, &cond, &out), VELTO_RET_OK);
    EXPECT_EQ(cond, 0);
    for (int j = 0; j < 39; ++j) EXPECT_LE(out.coef[j], 2.5) << j;
    // The date of the fit: local time on a Nerro, the instrument's UTC on a Lodrix.
    const std::time_t now = std::time(nullptr);
    std::tm expected{};
    const bool utc = velto::test::ListNames("Lodrix", GetParam());
    ASSERT_NE(utc ? gmtime_r(&now, &expected) : localtime_r(&now, &expected), nullptr);
    const long long made = CalendarSeconds(out.date.year, out.date.month, out.date.day, out.date.hour,
                                           out.date.minute, out.date.second);
    const long long wanted = CalendarSeconds(expected.tm_year + 1900, expected.tm_mon + 1, expected.tm_mday,
                                             expected.tm_hour, expected.tm_min, expected.tm_sec);
    EXPECT_LE(std::llabs(made - wanted), 120) << out.date.hour;

    // Whiteness from the same measurement, using the stored data.
    ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, 3), VELTO_RET_OK) << "not consulted";
    const VeltoUvAdjustIndex wi{100.0, 3.0};
    ASSERT_EQ(VeltoSDK_SetEachWiForUvAdjust(no, 0, &wi), VELTO_RET_OK);
    const int rc = VeltoSDK_PerformUvAdjustUsingData(no, 1);
    EXPECT_TRUE(rc == VELTO_RET_OK || rc == VELTO_RET_UV_ADJUST_FAILED) << rc;
    if (rc == VELTO_RET_OK) {
        EXPECT_EQ(MapValue("FLO_0_FluCoefMode0"), "2");
    }

    ASSERT_EQ(VeltoSDK_ClearCoefForUvAdjust(no), VELTO_RET_OK);
    EXPECT_EQ(CountKeys("FLO_"), 0);
}

INSTANTIATE_TEST_SUITE_P(Families, UvAdjustOffline, ::testing::Values("Nerro_2", "Lodrix_2"), velto::test::CaseName{});

}  // namespace
