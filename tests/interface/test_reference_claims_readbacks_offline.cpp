// What the reference comments say the getters of host-side copies leave in
// the caller's record or array, on every simulated model: the cached target
// header's conditions a model does not keep (VeltoSDK_GetTargetProperty),
// and the latest-data copy's 45 (VeltoSDK_GetLatestDataSpec and
// VeltoSDK_GetLatestDataColor), which leaves the caller's array as it was
// where the copy lacks the type, before the first load too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/SpectralHeaders.h"
#include "support/OfferedModels.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace reference_claims_readbacks {
namespace {

constexpr double kPattern = -12345.0;
constexpr int kTypes = 18;  // the data types any model has: 0 to 17

class ReferenceClaimsReadbacks : public HalvoApiTest {
protected:
    // Both getters of type `type` into arrays of the pattern: their codes,
    // and whether each left its array as it was (or, with `zeros`, left it
    // as it was or wrote zeros into all of it).
    struct Got {
        int spec, color;
        bool specKept, colorKept;
    };
    Got Latest(int type, bool zeros) {
        const VeltoColorCond cond{0, 2, 0};
        std::vector<double> spec(39, kPattern), color(39, kPattern);
        Got g{VeltoSDK_GetLatestDataSpec(no, type, spec.data()),
              VeltoSDK_GetLatestDataColor(no, type, &cond, color.data()), false, false};
        const auto kept = [&](const std::vector<double>& v) {
            const bool same = std::all_of(v.begin(), v.end(), [](double x) { return x == kPattern; });
            const bool zero = std::all_of(v.begin(), v.end(), [](double x) { return x == 0.0; });
            return same || (zeros && zero);
        };
        g.specKept = kept(spec);
        g.colorKept = kept(color);
        return g;
    }
};

// Before the first load every type the model has answers 45 and every type
// leaves the caller's array as it was (a type the model lacks answers 25
// the same way); after a load a type without data answers 45 with the
// array as it was or all zeros (the copy's zeros for that type).
TEST_F(ReferenceClaimsReadbacks, TheLatestDataCopysNoDataLeavesTheArrayAsItWasWhereTheCopyLacksTheType) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        int noData = 0;
        for (int type = 0; type < kTypes; ++type) {
            SCOPED_TRACE(type);
            const Got g = Latest(type, false);
            EXPECT_TRUE(g.spec == VELTO_RET_NO_DATA || g.spec == VELTO_RET_BAD_PARAM) << g.spec;
            EXPECT_EQ(g.color, g.spec);
            EXPECT_TRUE(g.specKept) << "the spectrum's array was written before a load";
            EXPECT_TRUE(g.colorKept) << "the colour's array was written before a load";
            noData += g.spec == VELTO_RET_NO_DATA;
        }
        EXPECT_GT(noData, 0) << "no type of the model answered 45";

        ASSERT_NO_FATAL_FAILURE(Calibrate());
        ASSERT_NO_FATAL_FAILURE(MeasureAndPoll());
        ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
        int data = 0;
        for (int type = 0; type < kTypes; ++type) {
            SCOPED_TRACE(type);
            const Got g = Latest(type, true);
            if (g.spec == VELTO_RET_OK) {
                ++data;
                continue;
            }
            if (g.spec != VELTO_RET_NO_DATA) continue;
            EXPECT_TRUE(g.specKept) << "45 wrote other than the copy's zeros";
            EXPECT_TRUE(g.colorKept || g.color != VELTO_RET_NO_DATA) << "45 wrote other than the copy's zeros";
        }
        EXPECT_GT(data, 0) << "the load gave no type";
    }
}

// The cached header of the first form read back: Halvo keeps neither the
// measurement type, the angle, the geometry nor the UV setting (-1) nor a
// light direction (0, whatever was set); Wexo keeps neither type, mode,
// area, geometry nor UV (-1) but its light types and angles; the others
// read back what was set.
TEST_F(ReferenceClaimsReadbacks, TheTargetHeaderReadsBackTheConditionsEachModelKeeps) {
    int halvo = 0, wexo = 0, kept = 0;
    for (const std::string& model : AllSimulatedModels()) {
        if (!Offers("SetTargetProperty", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        ASSERT_EQ(SpectralTargetHeader(no), VELTO_RET_OK);  // light direction 4, angle 1, the rest 0
        VeltoTargetProperty back{};
        std::memset(&back, 0x5A, sizeof back);
        ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &back), VELTO_RET_OK);
        const int got[] = {back.meas_type, back.meas_mode, back.meas_area, back.meas_scie,
                           back.meas_uv,   back.meas_ldirection, back.meas_angle};
        std::vector<int> expected;
        if (ListNames("Halvo", model)) {
            expected = {-1, 1, 0, -1, -1, 0, -1};
            ++halvo;
        } else if (ListNames("Wexo", model)) {
            expected = {-1, -1, -1, -1, -1, 4, 1};
            ++wexo;
        } else {
            expected = {0, 1, 0, 0, 0, 4, 1};
            ++kept;
        }
        EXPECT_EQ(std::vector<int>(std::begin(got), std::end(got)), expected)
            << "meas_type, meas_mode, meas_area, meas_scie, meas_uv, meas_ldirection, meas_angle";
    }
    EXPECT_EQ(halvo, 4);
    EXPECT_GT(wexo, 0);
    EXPECT_GT(kept, 10);
}

}  // namespace
}  // namespace reference_claims_readbacks
}  // namespace velto::test
