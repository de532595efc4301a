/*
 * Checks the data side of the simulated device: which stored curve a measurement returns, how
 * random variation scales it, and how the count lists are filled. The curve tests set the fields
 * of a TestMeasurement directly, mark a result as ready and compare the text from
 * MakeMeasurementData with the constant reference tables. The random engine is shared by the whole
 * process, so tests that rely on repeatable draws or on statistics seed it first. The last test
 * runs several simulators at once, each with its own map, so that they share just the engine and
 * the tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineReferenceData.h"
#include "Offline/OfflineSeams.h"
#include "Offline/TestMeasurement.h"

namespace {

// The index must already lie inside the table, since nothing here wraps it: the expected rows
// below are written with their wrapped number, such as Row(0) for counter 49 and type 1.
std::string Row(int n) { return std::string(OfflineSampleCurves[static_cast<std::size_t>(n)]); }

std::string ZeroLeading(const std::string& curve) {
    std::size_t fifth = 0;
    for (int i = 0; i < 4; ++i) fifth = curve.find('@', fifth) + 1;
    return "0.0@0.0@0.0@0.0@" + curve.substr(fifth);
}

// ------------------------------------------------------ data selection

struct DataCase {
    // The table fills these fields by position, so inserting or moving a field shifts the meaning
    // of the rows that follow this order.
    const char* name;
    bool specular = false, multi = false;
    int mode = 0, geometry = 2;
    // The mask holds one bit per angle: 63 has the low six bits set and 62 clears bit 0. With 62
    // the table expects zeros for types 0, 6 and 12 but a curve for type 13, which fits a test of
    // bit type % 6.
    unsigned angleMask = 63, output = 0;
    int fluorescence = 0, counter = 0, type = 1;
    std::string expected;
};

// Where a sample row is expected, its number is (counter + type) % 50: counter 7 with type 1 gives
// row 8, counter 49 with type 1 gives row 0, and counter 49 with type 12 gives 61 % 50 = 11. Rows
// in which two settings compete fix the precedence: fluorescence wins over the gloss-only mode, an
// excluded specular geometry wins over fluorescence, and a multi-angle device ignores
// fluorescence.
TEST(SimulatedData, SelectionTable) {
    const std::string zero(OfflineZeroCurve);
    const std::vector<DataCase> cases = {
        {"gloss colour-only", false, false, 1, 2, 63, 0, 0, 0, 0, "0.0"},
        {"gloss mode 0 out 0", false, false, 0, 2, 63, 0, 0, 0, 0, "90.0"},
        {"gloss mode 2 out 0", false, false, 2, 2, 63, 0, 0, 0, 0, "90.0"},
        {"gloss mode 3 out 1", false, false, 3, 2, 63, 1, 0, 0, 0, "71.11922896"},
        {"gloss mode -1", false, false, -1, 2, 63, 0, 0, 0, 0, "0.0"},
        {"gloss with fluorescence", false, false, 0, 2, 63, 0, 2, 0, 0, "90.0"},
        {"row by counter", false, false, 0, 2, 63, 0, 0, 7, 1, Row(8)},
        {"row wraps", false, false, 0, 2, 63, 0, 0, 49, 1, Row(0)},
        {"type 12 zeroed, wraps", false, false, 0, 2, 63, 0, 0, 49, 12, ZeroLeading(Row(11))},
        {"type 13 zeroed", false, false, 1, 2, 63, 0, 0, 3, 13, ZeroLeading(Row(16))},
        {"gloss-only mode spectra", false, false, 2, 2, 63, 0, 0, 3, 5, zero},
        {"mode 4 spectra", false, false, 4, 2, 63, 0, 0, 3, 5, zero},
        {"fluorescence beats gloss-only", false, false, 2, 2, 63, 0, 2, 0, 10, std::string(OfflineUvIncludedCurves[2])},
        {"fluorescence cut type 12", false, false, 2, 2, 63, 0, 2, 0, 12, std::string(OfflineUvCutCurves[2])},
        {"fluorescence output 1", false, false, 0, 2, 63, 1, 1, 0, 1, std::string(OfflineUvIncludedCurves[1])},
        {"plain curve out 1", false, false, 0, 2, 63, 1, 0, 5, 1, std::string(OfflinePlainCurve)},
        {"single geometry type 2 out 1", false, false, 0, 2, 63, 1, 0, 5, 2, Row(7)},
        {"single geometry type 10 out 1", false, false, 0, 2, 63, 1, 0, 5, 10, std::string(OfflineFixedCurves[10])},
        {"single geometry type 5 out 1", false, false, 0, 2, 63, 1, 0, 5, 5, Row(10)},
        {"out 1 type 12 not zeroed", false, false, 0, 2, 63, 1, 0, 5, 12, std::string(OfflineFixedCurves[12])},
        {"out 1 type 13 row unchanged", false, false, 0, 2, 63, 1, 0, 5, 13, Row(18)},
        {"specular g0 type 2", true, false, 0, 0, 63, 0, 0, 0, 2, zero},
        {"specular g0 type 16", true, false, 0, 0, 63, 1, 0, 0, 16, zero},
        {"specular g0 type 14", true, false, 0, 0, 63, 1, 0, 0, 14, std::string(OfflineFixedCurves[14])},
        {"specular g1 type 13", true, false, 0, 1, 63, 1, 0, 0, 13, std::string(OfflineFixedCurves[13])},
        {"specular g1 type 1", true, false, 0, 1, 63, 0, 0, 0, 1, zero},
        {"specular g2 type 16 out 1", true, false, 0, 2, 63, 1, 0, 0, 16, std::string(OfflineFixedCurves[16])},
        {"specular g2 type 5 out 1", true, false, 0, 2, 63, 1, 0, 0, 5, std::string(OfflineFixedCurves[10])},
        {"specular g2 type 6 out 1", true, false, 0, 2, 63, 1, 0, 0, 6, std::string(OfflineFixedCurves[12])},
        {"specular g2 type 1 out 1", true, false, 0, 2, 63, 1, 0, 0, 1, std::string(OfflineFixedCurves[1])},
        {"specular g2 type 8 out 1", true, false, 0, 2, 63, 1, 0, 4, 8, Row(12)},
        {"specular g7", true, false, 0, 7, 63, 0, 0, 0, 1, zero},
        {"specular excluded beats fluorescence", true, false, 0, 0, 63, 0, 1, 0, 2, zero},
        {"multi angle out 0", false, true, 0, 2, 63, 0, 0, 10, 6, Row(16)},
        {"multi angle out 1", false, true, 0, 2, 63, 1, 0, 10, 7, std::string(OfflineAngleCurves[7])},
        {"multi angle gloss slot", false, true, 1, 2, 63, 1, 0, 10, 0, std::string(OfflineAngleCurves[0])},
        {"multi angle masked 0", false, true, 0, 2, 62, 0, 0, 0, 0, zero},
        {"multi angle masked 6", false, true, 0, 2, 62, 1, 0, 0, 6, zero},
        {"multi angle masked 12", false, true, 0, 2, 62, 1, 0, 0, 12, zero},
        {"multi angle unmasked 13", false, true, 0, 2, 62, 1, 0, 0, 13, std::string(OfflineAngleCurves[13])},
        {"multi angle ignores fluorescence", false, true, 2, 0, 63, 1, 2, 0, 3, std::string(OfflineAngleCurves[3])},
        {"multi angle type 18", false, true, 0, 2, 63, 1, 0, 0, 18, zero},
        {"single angle type 18", false, false, 0, 2, 63, 1, 0, 0, 18, zero},
    };
    for (const auto& c : cases) {
        // A new simulator per row keeps one row's settings out of the next. Initialize is not
        // called, as it would set the mode, geometry and angle mask itself.
        TestMeasurement sim;
        sim.HasSpecularComponent = c.specular;
        sim.HasMultiAngle = c.multi;
        sim.MeasurementMode = c.mode;
        sim.Geometry = c.geometry;
        sim.AngleMask = c.angleMask;
        sim.OutputMode = c.output;
        sim.FluorescenceVariant = c.fluorescence;
        sim.MeasurementCounter = c.counter;
        sim.MeasurementReady = true;
        // Old text in the string must be replaced, not appended to.
        std::string out = "previous";
        EXPECT_EQ(sim.MakeMeasurementData(c.type, out, false), 0) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
        // Type 0 on a single-angle device is one number without separators. On a multi-angle
        // device it is an ordinary slot with a full-length curve.
        EXPECT_EQ(CountOfflinePieces(out), c.type == 0 && !c.multi ? 1u : kOfflineCurveValues) << c.name;
    }
}

// The error has to be thrown before the output is assigned, so that a caller who catches it still
// holds the earlier text.
TEST(SimulatedData, NoResultIsNoData) {
    TestMeasurement sim;
    sim.MeasurementMode = 0;
    std::string out = "kept";
    try {
        sim.MakeMeasurementData(1, out, false);
        FAIL() << "data without a result";
    } catch (const VeltoException& e) {
        EXPECT_EQ(e.GetCode(), VELTO_ERROR_NO_DATA);
    }
    EXPECT_EQ(out, "kept");
}

// With the last argument true, a curve of 39 values is cut to 31 by dropping four at either end,
// so the result must equal elements 4 to 34 of the whole. For type 12 the dropped front is the
// zeroed part. A single gloss value is not cut, and a masked angle still gives 31 zeros.
TEST(SimulatedData, MiddlePart) {
    TestMeasurement sim;
    sim.MeasurementMode = 0;
    sim.MeasurementReady = true;
    std::string out;
    for (int type : {1, 12, 16}) {
        sim.MakeMeasurementData(type, out, true);
        const auto v = StringToDoubleArray(out);
        ASSERT_EQ(v.size(), 31u) << type;
        std::string whole;
        sim.MakeMeasurementData(type, whole, false);
        const auto all = StringToDoubleArray(whole);
        EXPECT_TRUE(std::equal(v.begin(), v.end(), all.begin() + 4)) << type;
    }
    sim.MakeMeasurementData(0, out, true);
    EXPECT_EQ(out, "90.0");
    sim.HasMultiAngle = true;
    sim.AngleMask = 62;
    sim.MakeMeasurementData(6, out, true);
    EXPECT_EQ(out, OfflineListToString<int>(std::vector<int>(31, 0)));
}

TEST(SimulatedData, OutputModeZeroWalksTheRowsAndRepeatsAfter50) {
    OfflineMap map;
    TestMeasurement sim;
    sim.Initialize(map, true, true, false, false);
    map["INI_0_ProductName"] = "Halvo";
    // Initialize sets the mode itself, so the mode is assigned after it. The ready flag is raised
    // once for all rounds: StartMeasurement has to leave it up, or the read that follows would
    // throw.
    sim.MeasurementMode = 0;
    sim.MeasurementReady = true;
    std::vector<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        sim.StartMeasurement(map);
        std::string out;
        sim.MakeMeasurementData(1, out, false);
        seen.push_back(out);
    }
    EXPECT_EQ(seen[0], Row(2));  // first measurement uses counter 1
    // Round i runs with counter i + 1, so type 1 reads row (i + 2) % 50: i = 47 gives row 49, i =
    // 48 gives row 0 and i = 50 is back at row 2. The comparison of neighbours shows that the row
    // really moves between rounds.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(seen[i], seen[i + 50]);
        EXPECT_NE(seen[i], seen[(i + 1) % 50]);
    }
}

// ----------------------------------------------------- random variation

TEST(SimulatedVariation, OffGivesValuesAsRead) {
    // Text that is not a number reads as 0, and empty text gives a list with one zero, not an
    // empty list. The comparisons are exact, so not even a factor close to 1 may slip in.
    TestMeasurement sim;
    EXPECT_EQ(sim.StringToVariedFloat("71.11922896"), 71.11922896f);
    EXPECT_EQ(sim.StringToVariedFloatArray("1@2.5@x"), (std::vector<float>{1.0f, 2.5f, 0.0f}));
    EXPECT_EQ(sim.StringToVariedDoubleArray("1@2.5"), (std::vector<double>{1.0, 2.5}));
    EXPECT_EQ(sim.StringToVariedFloatArray(""), std::vector<float>{0.0f});
    EXPECT_EQ(sim.StringToVariedDoubleArray("7"), std::vector<double>{7.0});
}

TEST(SimulatedVariation, OneFactorPerCallWithinBounds) {
    OfflineRandomEngine().Seed(99);
    TestMeasurement sim;
    sim.RandomVariation = true;
    // A list of ones returns the drawn factor itself in each element, so equal elements prove that
    // one factor covers the whole call. The pair 2 and 4 shows the same through its unchanged
    // ratio.
    const std::string ones = OfflineListToString<int>(std::vector<int>(39, 1));
    for (int i = 0; i < 200; ++i) {
        const auto f = sim.StringToVariedFloatArray(ones);
        ASSERT_EQ(f.size(), 39u);
        EXPECT_TRUE(std::all_of(f.begin(), f.end(), [&](float x) { return x == f[0]; }));
        EXPECT_GE(f[0], 0.9501f - 1e-6f);
        EXPECT_LE(f[0], 1.05f + 1e-6f);
        const auto d = sim.StringToVariedDoubleArray("2@4");
        EXPECT_DOUBLE_EQ(d[1], 2 * d[0]);
        // Half of d[0] is the factor, so a factor of 0.98 gives (1.05 - 0.98) * 10000 = 700. The
        // result must be almost a whole number, because the factors lie on a grid of 0.0001.
        const double k = (1.05 - d[0] / 2) * 10000;  // the drawn r mod 1000
        EXPECT_NEAR(k, std::round(k), 1e-6);
    }
}

TEST(SimulatedVariation, StatisticsWithAFixedSeed) {
    OfflineRandomEngine().Seed(2026);
    TestMeasurement sim;
    sim.RandomVariation = true;
    constexpr int kDraws = 20000;
    // The starting values of lo and hi lie beyond the opposite ends of the factor range, so the
    // first draw replaces both.
    double sum = 0, sumSq = 0, lo = 2, hi = 0;
    int atTop = 0;
    for (int i = 0; i < kDraws; ++i) {
        const double f = sim.StringToVariedFloat("1");
        sum += f;
        sumSq += f * f;
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        atTop += std::fabs(f - 1.05) < 1e-6;
    }
    const double mean = sum / kDraws;
    const double spread = std::sqrt(sumSq / kDraws - mean * mean);
    // Factor 1.05 - k/10000, k uniform over 0..999 (k = 0 twice as likely).
    EXPECT_NEAR(mean, 1.00006, 0.001);
    // A uniform spread over a width of 0.1 has a standard deviation of 0.1 / sqrt(12), about
    // 0.0289.
    EXPECT_NEAR(spread, 0.0289, 0.002);
    EXPECT_GE(lo, 0.9501 - 1e-6);
    EXPECT_LT(lo, 0.952);
    EXPECT_LE(hi, 1.05 + 1e-6);
    // Two of the 1001 possible values of r hit the top, so about 40 of the 20000 draws are
    // expected and 15 to 64 pass.
    EXPECT_NEAR(atTop, 2.0 * kDraws / 1001, 25);  // r = 0 and r = 1000 both give k = 0
}

TEST(SimulatedVariation, SameSeedSameSequence) {
    TestMeasurement sim;
    sim.RandomVariation = true;
    // Seeding inside the lambda puts the shared engine back to the same state before each run, so
    // the two lists must match exactly. The count at the end rules out a generator stuck on one
    // value.
    auto run = [&] {
        OfflineRandomEngine().Seed(7);
        std::vector<float> v;
        for (int i = 0; i < 50; ++i) v.push_back(sim.StringToVariedFloat("10"));
        return v;
    };
    const auto a = run();
    EXPECT_EQ(a, run());
    EXPECT_GT(std::count_if(a.begin(), a.end(), [&](float x) { return x != a[0]; }), 0);
}

// ------------------------------------------------------- count fillers

TEST(SimulatedCounts, MeasCountVal) {
    OfflineRandomEngine().Seed(5);
    // A stored number is multiplied by the factor and capped at the 32-bit maximum: 7000 with
    // factor 2 gives 14000, and 4294967295 gives 2147483647. Text that is not a number counts as
    // 0. A missing or empty entry gives random counts from 5000 to 10000, times the factor.
    struct Case { const char* stored; double factor; int low, high; } cases[] = {
        {"7000", 2, 14000, 14000}, {"7000", 1, 7000, 7000}, {"abc", 2, 0, 0}, {"4294967295", 2, 2147483647, 2147483647},
        {"-0", 1, 0, 0}, {"-x", 1, 0, 0},
        {nullptr, 1, 5000, 10000}, {nullptr, 2, 10000, 20000}, {"", 1, 5000, 10000},
    };
    for (const auto& c : cases) {
        OfflineMap map;
        if (c.stored) map["MeasCountVal"] = c.stored;
        // The value -1 lies outside the expected ranges, so an element that the filler skips fails
        // the bounds below.
        std::vector<std::int32_t> counts(64, -1);
        EXPECT_EQ(FillOfflineMeasCountVal(map, c.factor, counts), 0);
        EXPECT_EQ(counts.size(), 64u);
        for (int v : counts) {
            EXPECT_GE(v, c.low) << (c.stored ? c.stored : "absent");
            EXPECT_LE(v, c.high) << (c.stored ? c.stored : "absent");
        }
        // Random counts must differ within the list, so a single draw copied to all elements would
        // fail.
        if (c.low != c.high) {
            EXPECT_GT(*std::max_element(counts.begin(), counts.end()), *std::min_element(counts.begin(), counts.end()));
        }
        ASSERT_TRUE(map.count("MeasCountVal"));
        if (!c.stored) {
            EXPECT_EQ(map["MeasCountVal"], "");
        }
    }
}

// A negative stored count is no count: -9992, the list as it was, for
// every filler and model.
TEST(SimulatedCounts, NegativeStoredCountIsRefused) {
    // The last value lies below the 32-bit range and has to be refused as well, not wrapped into
    // some other count.
    for (const char* stored : {"-5", "-1", "-2147483648", "-99999999999"}) {
        for (const char* product : {"Halvo", "Wexo"}) {
            OfflineMap map;
            map["INI_0_ProductName"] = product;
            map["MeasCountVal"] = stored;
            std::vector<std::int32_t> counts(6, 7);
            EXPECT_THROW(FillOfflineMeasCountVal(map, 2, counts), VeltoSensorCommandArgumentException) << stored;
            EXPECT_THROW(FillOfflineLampIntensity(map, counts), VeltoSensorCommandArgumentException) << stored;
            EXPECT_EQ(counts, std::vector<std::int32_t>(6, 7)) << stored << " " << product;
        }
    }
}

// Wexo splits the list in two halves: with size 7, the first 7 / 2 = 3 elements get the count, the
// next 3 get 0 and the odd last one keeps its -7. With size 1 the half is 0 and nothing is
// written.
TEST(SimulatedCounts, LampIntensity) {
    struct Case { const char* product; std::size_t size; std::size_t filled; } cases[] = {
        {"Halvo", 6, 6}, {"Wexo", 6, 3}, {"Wexo", 7, 3}, {"Wexo", 1, 0},
    };
    for (const auto& c : cases) {
        OfflineMap map;
        map["INI_0_ProductName"] = c.product;
        map["MeasCountVal"] = "1234";
        std::vector<std::int32_t> counts(c.size, -7);
        EXPECT_EQ(FillOfflineLampIntensity(map, counts), 0);
        for (std::size_t i = 0; i < c.size; ++i) {
            // Building a std::string makes == compare the text, where two char pointers would
            // compare addresses.
            const int expected = i < c.filled ? 1234 : (c.product == std::string("Wexo") && i < 2 * (c.size / 2) ? 0 : -7);
            EXPECT_EQ(counts[i], expected) << c.product << " " << c.size << " [" << i << "]";
        }
    }
}

// ----------------------------------------------------- concurrency

// Several simulated devices, each on its own thread, sharing the random
// engine and the constant tables.
TEST(SimulatedConcurrency, DevicesOnSeveralThreads) {
    constexpr int kThreads = 8, kRounds = 300;
    std::vector<std::thread> threads;
    // The list has its full size before a thread starts, and each thread writes its own element,
    // so no lock is needed. The main thread reads the elements after the joins.
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value because the loop goes on changing t while the threads
        // run.
        threads.emplace_back([t, &failures] {
            OfflineMap map;
            TestMeasurement sim;
            sim.Initialize(map, true, true, t % 2 == 1, false);
            map["INI_0_ProductName"] = t % 2 ? "Nerro" : "Halvo";
            sim.MeasurementMode = 0;
            sim.RandomVariation = true;
            sim.PerformWhiteCalibration(map);
            sim.PerformGlossCalibration(map);
            for (int i = 0; i < kRounds; ++i) {
                sim.StartMeasurement(map);
                if (sim.GetCalibrationStatus(map) != 3) ++failures[t];
                sim.MeasurementReady = true;
                std::string text;
                sim.MakeMeasurementData(1, text, false);
                const auto values = sim.StringToVariedFloatArray(text);
                if (values.size() != 39) ++failures[t];
                std::vector<std::int32_t> counts(4);
                FillOfflineMeasCountVal(map, 1, counts);
                for (int c : counts) failures[t] += (c < 5000 || c > 10000);
            }
            // The count in this thread's own map goes up once per StartMeasurement, and the two
            // calibrations must not add to it, so exactly 300 is expected.
            if (map["MTR_6_FlashTimesForColor"] != std::to_string(kRounds)) ++failures[t];
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

}  // namespace
