// The colour values of a simulated Halvo 1 target through the exported
// functions: the illuminant of the first display condition travels to the
// instrument as its value minus one, in a field that takes 1 to 13.  What
// SetTargetDataColor accepts for that condition is what a save can send:
// illuminant 1 is refused when it is set, not by every later save.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace halvo_target_colour_illuminants_offline {

constexpr int kTarget = 21;

class HalvoTargetColourIlluminants : public velto::test::HalvoApiTest {
protected:
    // A new target of the default measurement mode with a gloss value.
    void NewTarget() {
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        VeltoTargetProperty p{};
        const int32_t date[6] = {2025, 1, 2, 3, 4, 5};
        std::memcpy(p.date, date, sizeof date);
        std::strcpy(p.name, "Colour");
        ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), VELTO_RET_OK);
        double gloss[39] = {80.0};
        ASSERT_EQ(VeltoSDK_SetTargetData(no, 0, gloss), VELTO_RET_OK);
    }
    const double lab_[39] = {50.0, 1.5, -2.5};
};

// Illuminant 1 of the first condition is refused and leaves the target as
// it was; the target then saves with a usable illuminant.
TEST_F(HalvoTargetColourIlluminants, TheFirstConditionRefusesIlluminantOneWhenItIsSet) {
    ASSERT_NO_FATAL_FAILURE(NewTarget());
    const VeltoColorCond illuminantA{0, 1, 0};
    EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &illuminantA, lab_), VELTO_RET_BAD_PARAM);
    const float narrow[39] = {50.0f, 1.5f, -2.5f};
    EXPECT_EQ(VeltoSDK_SetTargetDataColor32(no, 1, 0, &illuminantA, narrow), VELTO_RET_BAD_PARAM);
    VeltoColorCond cond{};
    double out[39] = {};
    EXPECT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 0, &cond, out), VELTO_RET_NO_DATA) << "nothing stored";

    const VeltoColorCond second{0, 1, 0};  // the second condition takes 0 to 14 as they stand
    ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 1, &second, lab_), VELTO_RET_OK);
    const VeltoColorCond c{0, 2, 0};
    ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &c, lab_), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, kTarget), VELTO_RET_OK);
}

// Every illuminant the first condition accepts is saved and read back.
TEST_F(HalvoTargetColourIlluminants, EveryAcceptedFirstIlluminantSavesAndLoadsBack) {
    const VeltoColorCond second{1, 0, 0};
    for (int ill = 2; ill <= 13; ++ill) {
        ASSERT_NO_FATAL_FAILURE(NewTarget());
        const VeltoColorCond first{1, ill, 0};
        ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 0, &first, lab_), VELTO_RET_OK) << ill;
        ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, 1, 1, &second, lab_), VELTO_RET_OK) << ill;
        ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, kTarget), VELTO_RET_OK) << ill;
        EXPECT_EQ(MapValue("STV_4_DispCondIll1" + std::to_string(kTarget)), std::to_string(ill - 1));
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, kTarget), VELTO_RET_OK) << ill;
        VeltoColorCond cond{};
        double out[39] = {};
        ASSERT_EQ(VeltoSDK_GetTargetDataColor(no, 1, 0, &cond, out), VELTO_RET_OK) << ill;
        EXPECT_EQ(cond.illl, ill);
    }
}

}  // namespace halvo_target_colour_illuminants_offline
