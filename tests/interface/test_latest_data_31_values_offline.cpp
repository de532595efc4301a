// The models whose latest spectra hold 31 values (Jekra, Dorvo, Brask,
// Tavik) through the exported functions: ReadLatestDataSpec writes the 31
// values into the first places of the caller's array and leaves places 31
// to 38 as they were; whether the reading holds data is decided from the
// 31 values alone, never from what the caller left behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "support/ParamNames.h"

namespace latest_data_31_values_offline {

constexpr double kLeftover = 5.0;

class LatestData31Values : public velto::test::HalvoApiTest, public ::testing::WithParamInterface<const char*> {
protected:
    LatestData31Values() : HalvoApiTest(GetParam()) {}

    // A white calibration and one polled measurement: with the default
    // geometry the reading's SCI spectrum holds data, its SCE spectrum zeros.
    void Measure() {
        ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
        MeasureAndPoll();
    }
    // The caller's array: zeros, or zeros with the leftover value in the
    // places after the 31 values.
    static std::vector<double> Array(bool leftovers) {
        std::vector<double> out(39, 0.0);
        if (leftovers) std::fill(out.begin() + 31, out.end(), kLeftover);
        return out;
    }
    static bool KeepsLeftovers(const std::vector<double>& out) {
        return std::all_of(out.begin() + 31, out.end(), [](double v) { return v == kLeftover; });
    }
};

// The SCE spectrum is all zero: 45 whatever the caller's places 31 to 38
// hold, and those places keep it.
TEST_P(LatestData31Values, AnAllZeroSpectrumIsNoDataWhateverTheCallerLeftBehindIt) {
    ASSERT_NO_FATAL_FAILURE(Measure());
    for (const bool leftovers : {false, true}) {
        std::vector<double> out = Array(leftovers);
        EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 2, out.data()), VELTO_RET_NO_DATA) << "leftovers " << leftovers;
        EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 31, [](double v) { return v == 0.0; }));
        if (leftovers) {
            EXPECT_TRUE(KeepsLeftovers(out));
        }
    }
}

// The SCI spectrum holds data: it is read whether the caller's places hold
// zeros or not, and the places after it are not written.
TEST_P(LatestData31Values, ASpectrumWithDataIsReadAndThePlacesBehindItAreKept) {
    ASSERT_NO_FATAL_FAILURE(Measure());
    std::vector<double> out = Array(true);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, out.data()), VELTO_RET_OK);
    EXPECT_TRUE(std::any_of(out.begin(), out.begin() + 31, [](double v) { return v != 0.0; }));
    EXPECT_TRUE(KeepsLeftovers(out));
}

INSTANTIATE_TEST_SUITE_P(Models, LatestData31Values,
                         ::testing::Values("Jekra_1", "Jekra_2", "Jekra_3", "Jekra_4", "Jekra_5", "Dorvo_1", "Dorvo_2",
                                           "Dorvo_3", "Brask", "Tavik"), velto::test::CaseName{});

}  // namespace latest_data_31_values_offline
