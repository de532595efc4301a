#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineReferenceData.h"

namespace {

TEST(OfflineReferenceData, ModelCodes) {
    struct Case { const char* name; int code; } cases[] = {
        {"Halvo", 1}, {"Wexo", 2}, {"Nerro", 3}, {"Lodrix", 4}, {"Jekra", 5}, {"Dorvo", 6}, {"Rilko", 7},
        {"Quibra", 8}, {"Pavor", 9}, {"Brask", 10}, {"Tavik", 11}, {"Ulvex", 12}, {"Vardix", 13},
        {"halvo", 0}, {"Sultor", 0}, {"", 0}, {"Halvo ", 0}, {"Halv", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(OfflineModelCodeOf(c.name), c.code) << c.name;
}

TEST(OfflineReferenceData, MeasurementModes) {
    struct Case { int model; int setting; int internal; } cases[] = {
        {1, 0, 0}, {1, 1, 1}, {1, 2, 2}, {1, 3, 0},
        {3, 3, 3}, {3, 4, 0},
        {7, 0, 0}, {7, 1, 1}, {7, 2, 0},
        {4, 0, 1}, {4, 1, 3}, {4, 2, 0}, {5, 1, 3}, {6, 1, 3}, {10, 1, 3}, {11, 0, 1},
        {2, 0, 1}, {2, 1, 0}, {8, 0, 1}, {9, 0, 1}, {12, 0, 1}, {13, 0, 1}, {13, 1, 0},
        {0, 0, 0}, {14, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OfflineInternalModeOf(c.model, static_cast<std::uint16_t>(c.setting)), c.internal)
            << c.model << "/" << c.setting;
}

TEST(OfflineReferenceData, FluorescenceConditionOfUvSetting) {
    const int expected[] = {-1, 0, 2, 1, 3, 0, 1, 2, 3, -1};  // UV settings 2 to 11
    for (int uv = 2; uv <= 11; ++uv) EXPECT_EQ(OfflineFluMeasCondOf(uv), expected[uv - 2]) << uv;
    EXPECT_EQ(OfflineFluMeasCondOf(-5), -1);
}

TEST(OfflineReferenceData, UvCalIndexNumbers) {
    OfflineUvCalIndexTable.Fill();
    struct Case { int area, condition, mode, number; } cases[] = {
        {0, 0, 0, 1}, {0, 0, 5, 6}, {0, 1, 0, 7}, {2, 3, 5, 72}, {3, 3, 5, 96}, {2, 2, 5, 66},
        {4, 0, 0, 0}, {0, 4, 0, 0}, {0, 0, 6, 0}, {-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(OfflineUvCalIndexTable.Find(c.area, c.condition, c.mode), c.number);
    // Every number 1 to 96 belongs to exactly one triple, and back.
    std::vector<int> seen(97, 0);
    for (int a = 0; a < 4; ++a)
        for (int m = 0; m < 4; ++m)
            for (int c = 0; c < 6; ++c) {
                const int n = OfflineUvCalIndexTable.Find(a, m, c);
                ASSERT_GE(n, 1);
                ASSERT_LE(n, 96);
                ++seen[n];
                int ra = -1, rm = -1, rc = -1;
                ASSERT_TRUE(OfflineUvCalIndexTable.FindTriple(n, ra, rm, rc));
                EXPECT_EQ(ra, a);
                EXPECT_EQ(rm, m);
                EXPECT_EQ(rc, c);
            }
    EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 1), 96);
    int a, m, c;
    EXPECT_FALSE(OfflineUvCalIndexTable.FindTriple(0, a, m, c));
    EXPECT_FALSE(OfflineUvCalIndexTable.FindTriple(97, a, m, c));
    EXPECT_EQ(OfflineUvCalIndexTable.Size(), 96u);
}

TEST(OfflineReferenceData, EnvironmentTables) {
    struct Case { int row; const char* temperature; const char* humidity; } cases[] = {
        {0, "15.100000", "11.000000"}, {1, "15.200000", "12.000000"}, {19, "17.000000", "30.000000"},
        {20, "21.100000", "31.000000"}, {28, "21.900000", "39.000000"}, {29, "21.000000", "40.000000"},
        {39, "22.000000", "50.000000"}, {40, "25.100000", "51.000000"}, {48, "25.900000", "59.000000"},
        {49, "25.100000", "60.000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DoubleToString(OfflineEnvTemperatureTable[c.row]), c.temperature) << c.row;
        EXPECT_EQ(DoubleToString(OfflineEnvHumidityTable[c.row]), c.humidity) << c.row;
    }
}

// ------------------------------------------------------------- curves

struct CurveShape {
    double min, max;
};

CurveShape ShapeOf(std::string_view curve) {
    const auto v = StringToDoubleArray(curve);
    return {*std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
}

std::size_t DecimalsOf(std::string_view value) {
    const auto dot = value.find('.');
    return dot == std::string_view::npos ? 0 : value.size() - dot - 1;
}

std::size_t MaxDecimals(std::string_view curve) {
    std::size_t d = 0;
    ForEachOfflinePiece(curve, [&](std::string_view p) { d = std::max(d, DecimalsOf(p)); });
    return d;
}

TEST(OfflineReferenceCurves, TellingRows) {
    EXPECT_EQ(OfflineSampleCurves[0],
              "5.67@5.67@5.67@5.67@5.67@7@7.88@8.65@9.64@10.42@10.47@9.86@8.85@7.93@6.95@5.68@4.51@3.65@2.96@2.29@"
              "1.82@1.58@1.44@1.35@1.3@1.29@1.3@1.33@1.39@1.47@1.45@1.44@1.41@1.4@1.4@1.4@1.4@1.4@1.4");
    EXPECT_EQ(OfflinePlainCurve.substr(0, 23), "40.59037781@39.99888992");
    EXPECT_EQ(OfflinePlainCurve.substr(OfflinePlainCurve.size() - 11), "87.95778656");
    EXPECT_EQ(OfflineFixedGloss, "71.11922896");
    EXPECT_EQ(OfflineZeroCurve, OfflineListToString<int>(std::vector<int>(39, 0)));
}

TEST(OfflineReferenceCurves, SampleCurvesKeepTheirShape) {
    double lo = 1e9, hi = -1e9;
    for (std::size_t i = 0; i < OfflineSampleCurves.size(); ++i) {
        const auto v = StringToDoubleArray(OfflineSampleCurves[i]);
        ASSERT_EQ(v.size(), kOfflineCurveValues) << i;
        EXPECT_LE(MaxDecimals(OfflineSampleCurves[i]), 2u) << i;
        EXPECT_TRUE(std::all_of(v.begin(), v.begin() + 5, [&](double x) { return x == v[0]; })) << i;
        EXPECT_TRUE(std::all_of(v.end() - 5, v.end(), [&](double x) { return x == v.back(); })) << i;
        lo = std::min(lo, *std::min_element(v.begin(), v.end()));
        hi = std::max(hi, *std::max_element(v.begin(), v.end()));
    }
    EXPECT_DOUBLE_EQ(lo, 1.09);
    EXPECT_DOUBLE_EQ(hi, 86.37);
}

TEST(OfflineReferenceCurves, FixedCurvesWithinTheirRanges) {
    struct Case { int type; double min, max; int leadingZeros; } cases[] = {
        {1, 35.09, 91.63, 0}, {2, 32.93, 86.50, 0}, {3, 35.24, 96.41, 0}, {4, 33.67, 75.62, 0},
        {10, 39.78, 96.00, 0}, {11, 37.12, 90.69, 0}, {12, 0, 96.03, 4}, {13, 0, 90.68, 4},
        {14, 39.78, 108.44, 0}, {15, 37.12, 101.86, 0}, {16, 8.07, 34.58, 0},
    };
    for (const auto& c : cases) {
        const auto curve = OfflineFixedCurves[c.type];
        const auto v = StringToDoubleArray(curve);
        ASSERT_EQ(v.size(), kOfflineCurveValues) << c.type;
        EXPECT_LE(MaxDecimals(curve), 8u);
        const auto s = ShapeOf(curve);
        EXPECT_NEAR(s.min, c.min, 1e-8) << c.type;
        EXPECT_NEAR(s.max, c.max, 1e-8) << c.type;
        for (int i = 0; i < c.leadingZeros; ++i) EXPECT_EQ(v[i], 0.0) << c.type;
    }
    for (int t : {0, 5, 6, 7, 8, 9}) EXPECT_TRUE(OfflineFixedCurves[t].empty()) << t;
    const auto b1 = ShapeOf(OfflinePlainCurve);
    EXPECT_NEAR(b1.min, 32.60505295, 1e-9);
    EXPECT_NEAR(b1.max, 88.01546478, 1e-9);
}

TEST(OfflineReferenceCurves, AngleCurvesFallWithTheAngle) {
    const double peaks[] = {143, 109, 99, 88, 79, 69};
    double overall = 0;
    for (int t = 0; t < 18; ++t) {
        const auto v = StringToDoubleArray(OfflineAngleCurves[t]);
        ASSERT_EQ(v.size(), kOfflineCurveValues);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], 0.0) << t;
        const double max = *std::max_element(v.begin(), v.end());
        EXPECT_NEAR(max, peaks[t % 6], 0.5) << t;
        EXPECT_GE(*std::min_element(v.begin(), v.end()), 0.0);
        overall = std::max(overall, max);
    }
    EXPECT_DOUBLE_EQ(overall, 143.46);
}

TEST(OfflineReferenceCurves, UvCurves) {
    EXPECT_EQ(OfflineUvIncludedCurves[6], OfflineUvIncludedCurves[5]);
    EXPECT_EQ(OfflineUvCutCurves[6], OfflineUvCutCurves[5]);
    double incLo = 1e9, incHi = 0, cutHi = 0;
    int fluorescent = 0;
    for (int k = 1; k <= 6; ++k) {
        const auto inc = StringToDoubleArray(OfflineUvIncludedCurves[k]);
        const auto cut = StringToDoubleArray(OfflineUvCutCurves[k]);
        ASSERT_EQ(inc.size(), kOfflineCurveValues);
        ASSERT_EQ(cut.size(), kOfflineCurveValues);
        EXPECT_LE(MaxDecimals(OfflineUvIncludedCurves[k]), 13u);
        const auto s = ShapeOf(OfflineUvIncludedCurves[k]);
        incLo = std::min(incLo, s.min);
        incHi = std::max(incHi, s.max);
        fluorescent += s.max > 100;
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(cut[i] == 0.0 || cut[i] == 0.0099999998) << k << "/" << i;
        cutHi = std::max(cutHi, ShapeOf(OfflineUvCutCurves[k]).max);
        EXPECT_GE(ShapeOf(OfflineUvCutCurves[k]).min, 0.0);
    }
    EXPECT_DOUBLE_EQ(incLo, 13.65);
    EXPECT_DOUBLE_EQ(incHi, 131.88);
    EXPECT_GE(fluorescent, 1);
    EXPECT_DOUBLE_EQ(cutHi, 98.35);
}

}  // namespace
