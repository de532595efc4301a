// The compiled weighting tables and white points against the published
// D65/10-degree table, the illuminant list and the tables' own sums.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engines/Color/ColorEngine.h"
#include "Engines/Color/ColorTables.h"

namespace {

// D65, 10-degree observer, 360..780 nm: Wx, Wy, Wz.
constexpr double kD65Ten[kColorGridSize][3] = {
    {0.000, 0.000, 0.000},  {0.000, 0.000, 0.000},  {0.000, 0.000, -0.002}, {0.008, 0.001, 0.033},
    {0.137, 0.014, 0.612},  {0.676, 0.069, 3.110},  {1.603, 0.168, 7.627},  {2.451, 0.300, 12.095},
    {3.418, 0.554, 17.537}, {3.699, 0.890, 19.888}, {3.064, 1.290, 17.695}, {1.933, 1.838, 13.000},
    {0.802, 2.520, 7.699},  {0.156, 3.226, 3.938},  {0.039, 4.320, 2.046},  {0.347, 5.621, 1.049},
    {1.070, 6.907, 0.544},  {2.170, 8.059, 0.278},  {3.397, 8.668, 0.122},  {4.732, 8.855, 0.035},
    {6.070, 8.581, 0.001},  {7.311, 7.951, 0.000},  {8.291, 7.106, 0.000},  {8.634, 6.004, 0.000},
    {8.672, 5.079, 0.000},  {7.930, 4.065, 0.000},  {6.446, 2.999, 0.000},  {4.669, 2.042, 0.000},
    {3.095, 1.290, 0.000},  {1.859, 0.746, 0.000},  {1.056, 0.417, 0.000},  {0.570, 0.223, 0.000},
    {0.274, 0.107, 0.000},  {0.121, 0.047, 0.000},  {0.058, 0.023, 0.000},  {0.028, 0.011, 0.000},
    {0.012, 0.005, 0.000},  {0.006, 0.002, 0.000},  {0.003, 0.001, 0.000},  {0.001, 0.001, 0.000},
    {0.001, 0.000, 0.000},  {0.000, 0.000, 0.000},  {0.000, 0.000, 0.000},
};

// Interface code, engine id, white point 2 degrees, white point 10 degrees.
struct IlluminantCase {
    int code;
    int engineId;
    double white2[3];
    double white10[3];
};
// Code 14 is the gap in the list: the rows run 1 to 13 and 15 to 23, so there are 22 of them, and
// two table sets each give the 44 tables counted further down. Code and engine id agree only for
// the first four rows; from code 5 (engine id 15) on they differ, so a test must not pass one
// where the other is wanted.
constexpr IlluminantCase kIlluminants[] = {
    {1, 1, {109.850, 100.000, 35.585}, {111.144, 100.000, 35.200}},
    {2, 2, {98.074, 100.000, 118.232}, {97.285, 100.000, 116.145}},
    {3, 3, {96.422, 100.000, 82.521}, {96.720, 100.000, 81.427}},
    {4, 4, {95.047, 100.000, 108.883}, {94.811, 100.000, 107.304}},
    {5, 15, {95.282, 100.000, 82.337}, {95.679, 100.000, 81.154}},
    {6, 16, {93.950, 100.000, 108.474}, {93.811, 100.000, 106.796}},
    {7, 5, {99.186, 100.000, 67.393}, {103.279, 100.000, 69.027}},
    {8, 6, {97.343, 100.000, 60.262}, {102.180, 100.000, 62.109}},
    {9, 7, {95.041, 100.000, 108.747}, {95.792, 100.000, 107.686}},
    {10, 8, {96.428, 100.000, 82.420}, {97.118, 100.000, 81.186}},
    {11, 9, {96.385, 100.000, 82.354}, {98.956, 100.000, 83.286}},
    {12, 10, {100.962, 100.000, 64.350}, {103.863, 100.000, 65.607}},
    {13, 11, {104.337, 100.000, 38.200}, {107.824, 100.000, 39.015}},
    {15, 20, {111.811, 100.000, 33.406}, {114.757, 100.000, 33.356}},
    {16, 21, {108.597, 100.000, 40.671}, {111.470, 100.000, 40.657}},
    {17, 22, {100.891, 100.000, 67.718}, {103.345, 100.000, 68.014}},
    {18, 23, {97.719, 100.000, 87.865}, {100.954, 100.000, 88.844}},
    {19, 24, {96.342, 100.000, 112.641}, {98.401, 100.000, 112.097}},
    {20, 25, {110.040, 100.000, 35.912}, {113.186, 100.000, 36.804}},
    {21, 26, {108.219, 100.000, 29.257}, {107.440, 100.000, 27.661}},
    {22, 27, {112.451, 100.000, 34.835}, {113.912, 100.000, 37.227}},
    {23, 28, {100.164, 100.000, 64.756}, {100.859, 100.000, 66.171}},
};

// Turns a wavelength into a table index, so 400 gives (400 - 360) / 10 = 4. The argument must lie
// on the grid, because integer division would silently map 405 to the entry for 400.
int Index(int nm) { return (nm - kColorGridStart) / kColorGridStep; }

TEST(ColorTables, D65TenDegreeTableEqualsThePublishedTable) {
    const double *wx, *wy, *wz;
    // The 4 is an engine id. ASSERT rather than EXPECT ends the test on failure, so the loop below
    // never reads through pointers that were not set.
    ASSERT_EQ(GetWeightingTables(kColorTableSet10Degree, 4, &wx, &wy, &wz), 1);
    for (int i = 0; i < kColorGridSize; ++i) {
        // The trace adds the wavelength to a failure message, since the loop index alone would not
        // say which row is meant.
        SCOPED_TRACE(360 + 10 * i);
        EXPECT_DOUBLE_EQ(wx[i], kD65Ten[i][0]);
        EXPECT_DOUBLE_EQ(wy[i], kD65Ten[i][1]);
        EXPECT_DOUBLE_EQ(wz[i], kD65Ten[i][2]);
    }
}

// Checks five wavelengths against fixed values instead of the full table, then the sign of every
// entry. The sign rule holds for this table only: the 10-degree table for the same illuminant has
// -0.002 for Z at 380 nm.
TEST(ColorTables, D65TwoDegreeSpotValues) {
    struct Spot {
        int nm;
        double x, y, z;
    };
    const Spot spots[] = {{400, 0.101, 0.003, 0.477},
                          {450, 3.699, 0.417, 19.506},
                          {550, 4.250, 9.752, 0.086},
                          {600, 9.015, 5.351, 0.007},
                          {700, 0.076, 0.027, 0.000}};
    const double *wx, *wy, *wz;
    ASSERT_EQ(GetWeightingTables(kColorTableSet2Degree, 4, &wx, &wy, &wz), 1);
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.nm);
        EXPECT_DOUBLE_EQ(wx[Index(s.nm)], s.x);
        EXPECT_DOUBLE_EQ(wy[Index(s.nm)], s.y);
        EXPECT_DOUBLE_EQ(wz[Index(s.nm)], s.z);
    }
    for (int i = 0; i < kColorGridSize; ++i) {
        EXPECT_GE(wx[i], 0.0);
        EXPECT_GE(wy[i], 0.0);
        EXPECT_GE(wz[i], 0.0);
    }
}

TEST(ColorTables, IlluminantMapAndWhitePoints) {
    for (const IlluminantCase& c : kIlluminants) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ToEngineIlluminant(c.code), c.engineId);
        // The white points are looked up by engine id while the trace shows the interface code, so
        // a failure names the row of the list.
        for (int set : {kColorTableSet2Degree, kColorTableSet10Degree}) {
            const double* expected = set == kColorTableSet2Degree ? c.white2 : c.white10;
            const double* white = GetWhitePoint(set, c.engineId);
            // A null pointer must end the test here, because the next line indexes it.
            ASSERT_NE(white, nullptr);
            for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(white[k], expected[k]);
        }
    }
}

TEST(ColorTables, UnknownCodesHaveNoTables) {
    // 0 and 14 are holes inside the range of interface codes, 24 and 25 lie just past its end, and
    // the others are far out or negative. All of them give -1, which the pair {2, -1} below then
    // feeds to the lookups.
    for (int code : {0, 14, 24, 25, -1, -4, 1000})
        EXPECT_EQ(ToEngineIlluminant(code), -1) << code;
    struct Pair {
        int set, engineId;
    };
    // Engine ids that no illuminant has, interface codes that are not engine
    // ids (13, 14, 23 are interface codes), and table sets other than 1, 2.
    const Pair missing[] = {{1, 0}, {1, 12}, {1, 13}, {1, 14}, {2, 17}, {2, 19}, {2, 29},
                            {2, -1}, {0, 4}, {3, 4}, {-1, 4}, {1, 1000}};
    for (const Pair& p : missing) {
        SCOPED_TRACE(testing::Message() << p.set << "/" << p.engineId);
        EXPECT_EQ(GetWhitePoint(p.set, p.engineId), nullptr);
        // The three pointers start out non-null on purpose. A call that returned 0 but left them
        // alone would fail the loop below, so the test proves that a failed lookup clears its
        // outputs.
        const double* w[3] = {kD65Ten[0], kD65Ten[0], kD65Ten[0]};
        EXPECT_EQ(GetWeightingTables(p.set, p.engineId, &w[0], &w[1], &w[2]), 0);
        for (const double* t : w) EXPECT_EQ(t, nullptr);
    }
    // Null out-pointers are skipped.
    const double* wy = nullptr;
    EXPECT_EQ(GetWeightingTables(2, 4, nullptr, &wy, nullptr), 1);
    EXPECT_NE(wy, nullptr);
}

// Every table: Wy sums to 100.000 and the three sums match the white point
// within 0.03; the lowest entry outside the line-spectrum lamp is -0.279.
TEST(ColorTables, EveryTableSumsToItsWhitePoint) {
    // Starting at zero means only a negative entry can lower it, and it runs across all tables, so
    // the final check is about the whole data set.
    double lowest = 0.0;
    int tables = 0;
    for (const IlluminantCase& c : kIlluminants) {
        for (int set : {kColorTableSet2Degree, kColorTableSet10Degree}) {
            SCOPED_TRACE(testing::Message() << "set " << set << " illuminant " << c.code);
            const double* w[3];
            ASSERT_EQ(GetWeightingTables(set, c.engineId, &w[0], &w[1], &w[2]), 1);
            const double* white = GetWhitePoint(set, c.engineId);
            ++tables;
            for (int k = 0; k < 3; ++k) {
                double sum = 0.0;
                for (int i = 0; i < kColorGridSize; ++i) {
                    // Wavelengths are summed per component: k = 0, 1, 2 stands for X, Y, Z, in the
                    // same order as the white point.
                    sum += w[k][i];
                    // Three decimals exactly.
                    EXPECT_NEAR(w[k][i] * 1000.0, std::round(w[k][i] * 1000.0), 1e-9);
                    // Code 13 is left out because its table is the line-spectrum lamp, for which
                    // the stated minimum does not hold.
                    if (c.code != 13) lowest = std::min(lowest, w[k][i]);
                }
                // If each of the 43 entries is off by at most half a unit in the third decimal, a
                // sum can drift by 43 * 0.0005 = 0.0215, which stays within 0.03.
                EXPECT_NEAR(sum, white[k], 0.03) << "component " << k;
                if (k == 1) {
                    // Y gets a far tighter bound than X and Z: its entries must add up to 100
                    // apart from floating-point error.
                    EXPECT_NEAR(sum, 100.0, 1e-9);
                }
            }
        }
    }
    // Guards the loop itself: 22 illuminants times 2 sets. Adding or dropping a row in the list
    // has to change this number too.
    EXPECT_EQ(tables, 44);
    EXPECT_DOUBLE_EQ(lowest, -0.279);
}

// Reads the array directly, which is indexed by a set counted from 0 and by interface code, unlike
// the lookup functions, which take a set constant and an engine id. Codes 0 and 14 still have a
// slot there, marked as not present.
TEST(ColorTables, AbsentInterfaceCodesAreMarked) {
    for (int set = 0; set < 2; ++set) {
        EXPECT_FALSE(kWeightingTables[set][0].present);
        EXPECT_FALSE(kWeightingTables[set][14].present);
        EXPECT_STREQ(kWeightingTables[set][4].name, "D65");
    }
}

}  // namespace

// The compiled tables hold exactly the values of the CSV data they are
// generated from (a stale WeightingTables.cpp fails here).
namespace {

// Strips four path components from the source path, the file name, Color, Engines and tests, so
// /src/tests/Engines/Color/test_color_tables.cpp becomes /src. Moving this file to another depth
// means changing the count, and the path must use forward slashes.
std::string DataDir() {
    std::string here = __FILE__;  // .../tests/Engines/Color/test_color_tables.cpp
    for (int up = 0; up < 4; ++up) here = here.substr(0, here.find_last_of('/'));
    return here + "/data/colour/";
}

// Splits on plain commas with no support for quoted cells, and an empty last cell is dropped. A
// file that cannot be opened gives no rows rather than an error, so callers have to check the row
// count.
std::vector<std::vector<std::string>> ReadCsv(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

TEST(ColorTables, CompiledTablesMatchTheCsvData) {
    const auto rows = ReadCsv(DataDir() + "weighting-tables.csv");
    // 44 tables of 43 wavelengths make 1892 rows. A wrong data directory shows up here as 0 rows,
    // which is why the message prints the path.
    ASSERT_EQ(rows.size(), 44u * 43u) << DataDir();
    for (const auto& r : rows) {
        ASSERT_EQ(r.size(), 7u);
        // The columns are set, code, name, wavelength and the three weights. Set "2" goes to index
        // 0 and anything else to index 1; a wavelength of 400 goes to index 4.
        const int set = r[0] == "2" ? 0 : 1, code = std::stoi(r[1]), i = (std::stoi(r[3]) - 360) / 10;
        // Has to come before the array accesses below, since code and i come straight from the
        // file.
        ASSERT_TRUE(code >= 0 && code <= kColorMaxInterfaceIlluminant && i >= 0 && i < kColorGridSize);
        const WeightingTableEntry& e = kWeightingTables[set][code];
        ASSERT_TRUE(e.present);
        EXPECT_EQ(e.name, r[2]);
        // Compares exactly, not within a tolerance: the same decimal text read as a double gives
        // the same value on both sides.
        EXPECT_EQ(e.wx[i], std::stod(r[4])) << r[0] << "/" << r[1] << "/" << r[3];
        EXPECT_EQ(e.wy[i], std::stod(r[5])) << r[0] << "/" << r[1] << "/" << r[3];
        EXPECT_EQ(e.wz[i], std::stod(r[6])) << r[0] << "/" << r[1] << "/" << r[3];
    }
    const auto whites = ReadCsv(DataDir() + "white-points.csv");
    ASSERT_EQ(whites.size(), 44u);
    for (const auto& r : whites) {
        const WeightingTableEntry& e = kWeightingTables[r[0] == "2" ? 0 : 1][std::stoi(r[1])];
        // The three coordinates start at column 3, after the set, the code and one column that is
        // not read here.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(e.whitePoint[k], std::stod(r[3 + k])) << r[0] << "/" << r[1];
    }
}

}  // namespace
