// The saved-sample count of a simulated Dorvo (every protocol version)
// through the exported functions: the simulator counts the stored samples
// against the Dorvo store of 1700 samples, the limit its default map holds.
#include <gtest/gtest.h>

#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "support/ParamNames.h"

namespace dorvo_saved_sample_count_offline {

class DorvoSavedSampleCount : public velto::test::HalvoApiTest, public ::testing::WithParamInterface<const char*> {
protected:
    DorvoSavedSampleCount() : HalvoApiTest(GetParam()) {}

    int Count(int expected = VELTO_RET_OK) {
        int32_t count = -1;
        EXPECT_EQ(VeltoSDK_GetSavedSampleCount(no, &count), expected);
        return count;
    }
};

TEST_P(DorvoSavedSampleCount, SamplesAreCountedAgainstTheModelsOwnLimit) {
    ASSERT_EQ(MapValue("VAL_1_SavedCountLimit"), "1700");
    EXPECT_EQ(Count(), 0);
    // Samples 1 and 2 stored, 4 behind a gap: the count stops at the gap.
    for (const char* n : {"1", "2", "4"}) SetMapValue(std::string("VAL_10_LinkTargetNo") + n, "0");
    EXPECT_EQ(Count(), 2);
    // A store of another size is not this instrument's.
    SetMapValue("VAL_1_SavedCountLimit", "5100");
    Count(VELTO_RET_BAD_PARAM);
}

INSTANTIATE_TEST_SUITE_P(Versions, DorvoSavedSampleCount, ::testing::Values("Dorvo_1", "Dorvo_2", "Dorvo_3"),
                         velto::test::CaseName{});

}  // namespace dorvo_saved_sample_count_offline
