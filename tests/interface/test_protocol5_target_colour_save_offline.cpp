// Colour targets of the simulated protocol-5 instruments of the Nerro line
// (Nerro 5, Jekra 5, Lodrix 5) through the exported functions: the display
// illuminants 15 to 23 that SetTargetDataColor accepts are what a
// SaveTargetInfo checks the target against and sends, and they load back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/Protocol45ApiFixture.h"
#include "support/ParamNames.h"

namespace protocol5_target_colour_save_offline {

constexpr int kTarget = 7;

class Protocol5TargetColourSave : public velto::test::Protocol45ApiTest,
                                  public ::testing::WithParamInterface<const char*> {
protected:
    Protocol5TargetColourSave() : Protocol45ApiTest(GetParam()) {}
};

TEST_P(Protocol5TargetColourSave, IlluminantsUpTo23AreSavedAndLoadedBack) {
    const std::vector<double> lab = ColourValues(50.5);
    const struct {
        int ill1, ill2;
    } pairs[] = {{15, 0}, {20, 23}, {23, 16}};
    for (const auto& p : pairs) {
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        ASSERT_NO_FATAL_FAILURE(HoldColorHeader(0));
        const VeltoColorCond first{1, p.ill1, 0};
        const VeltoColorCond second{0, p.ill2, 0};
        ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &first, lab.data()), VELTO_RET_OK) << p.ill1;
        ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 1, &second, lab.data()), VELTO_RET_OK) << p.ill2;
        ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, kTarget), VELTO_RET_OK) << p.ill1 << " " << p.ill2;

        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, kTarget), VELTO_RET_OK);
        VeltoColorCond cond{};
        std::vector<double> out(39, 0.0);
        ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 0, &cond, out.data()), VELTO_RET_OK);
        EXPECT_EQ(cond.illl, p.ill1);
        ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 1, &cond, out.data()), VELTO_RET_OK);
        EXPECT_EQ(cond.illl, p.ill2);
        EXPECT_EQ(out[0], 50.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, Protocol5TargetColourSave, ::testing::Values("Nerro_5", "Jekra_5", "Lodrix_5"),
                         velto::test::CaseName{});

}  // namespace protocol5_target_colour_save_offline
