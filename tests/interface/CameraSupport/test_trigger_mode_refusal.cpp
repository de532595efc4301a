// The trigger mode of the models whose library worker serves the trigger
// from mode 1 on (Brask, Ulvex, Vardix, Tavik), simulated, through the
// exported functions: a mode other than 0 and 1 is refused before anything
// goes to the instrument.  A pending injected error shows it: the trigger-
// request reset that a set sends first would take that error and drop it,
// so it is still there for the next command only when nothing was sent.
// (Rilko and Quibra run their worker from the connect, whose commands take
// an injected error too; their refusal is tested on the line, in
// tests/Instrument/CameraSupport.)
#include <gtest/gtest.h>

#include <string>

#include "interface/HalvoApiFixture.h"
#include "support/ParamNames.h"

namespace {

using velto::test::HalvoApiTest;

constexpr int kInjected = -9974;  // no valid white calibration: 130

class TriggerModeRefusal : public HalvoApiTest, public ::testing::WithParamInterface<std::string> {
protected:
    TriggerModeRefusal() : HalvoApiTest(GetParam()) {}
};

TEST_P(TriggerModeRefusal, AModeOtherThanZeroAndOneSendsNothing) {
    int32_t mode = -1;
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, kInjected), VELTO_RET_OK);
    const int injected = VeltoSDK_GetTriggerMode(no, &mode);
    ASSERT_EQ(injected, VELTO_RET_NOT_CALIBRATED) << "the next command raises the injected error";

    for (const int refused : {2, -1}) {
        SCOPED_TRACE(refused);
        const auto before = Map();
        ASSERT_EQ(VeltoSDK_SetErrorCode(no, kInjected), VELTO_RET_OK);
        EXPECT_EQ(VeltoSDK_SetTriggerMode(no, refused), VELTO_RET_BAD_PARAM);
        EXPECT_EQ(VeltoSDK_GetTriggerMode(no, &mode), injected) << "the injected error is still pending";
        EXPECT_EQ(Map(), before);
    }
    ASSERT_EQ(VeltoSDK_GetTriggerMode(no, &mode), VELTO_RET_OK);
    EXPECT_EQ(mode, 0);
}

INSTANTIATE_TEST_SUITE_P(Products, TriggerModeRefusal, ::testing::Values("Brask_1", "Ulvex_1", "Vardix_1", "Tavik_1"),
                         velto::test::CaseName{});

}  // namespace
