// A simulated Nerro of protocol version 5 and later through the exported
// functions: which port names make it, its default map and capabilities,
// the display illuminants up to 23 and its job result steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "support/ParamNames.h"

namespace nerro5_offline {

constexpr int kRefused = 25;  // -9992 and -9953 at the interface

// EXPECT is used because the fatal ASSERT macros need a function that returns void. The record
// starts zeroed, so a failed call that leaves it alone yields an empty list, which the caller's
// size check then stops.
std::vector<int> Illuminants(int no, int condition) {
    VeltoCapability cap{};
    EXPECT_EQ(VeltoSDK_GetCapabilityOfIlluminant(no, condition, &cap), VELTO_RET_OK);
    return std::vector<int>(cap.list, cap.list + cap.cap_size);
}

// GetParam is already valid in the constructor, so each parameter opens the simulated instrument
// under its own port name.
class Nerro5Offline : public velto::test::HalvoApiTest, public ::testing::WithParamInterface<const char*> {
protected:
    Nerro5Offline() : HalvoApiTest(GetParam()) {}
};

// "Nerro_5", a later version and a port name without one all make the
// protocol-5 device with the wireless-capable changes and illuminants 15..23.
TEST_P(Nerro5Offline, MapAndCapabilities) {
    EXPECT_EQ(MapValue("INI_9_IDMapVer"), "5");
    EXPECT_EQ(MapValue("INI_4_VerMinor"), "40");
    EXPECT_EQ(MapValue("MCN_19_MeasCondUV"), "0") << "the version-3 defaults stay";
    for (int condition : {0, 1}) {
        const auto ills = Illuminants(no, condition);
        // This check has to be fatal: stepping back nine places from the end of a shorter list
        // would be undefined behaviour.
        ASSERT_GE(ills.size(), 9u);
        EXPECT_EQ(std::vector<int>(ills.end() - 9, ills.end()),
                  (std::vector<int>{15, 16, 17, 18, 19, 20, 21, 22, 23}))
            << condition;
        // The tail alone would not show a double addition, since a second run of 15 to 23 ends in
        // the same nine values. The count does.
        EXPECT_EQ(std::count(ills.begin(), ills.end(), 15), 1) << "added once";
    }
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfWakeOnCommunication), (std::vector<int>{0, 1}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfWireless), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Capability(VeltoSDK_GetCapabilityOfFunction).back(), 1559);
}
// The test runs once for each of the three names and expects the same result; the last argument
// supplies the test names.
INSTANTIATE_TEST_SUITE_P(PortNames, Nerro5Offline, ::testing::Values("Nerro_5", "Nerro_7", "Nerro"),
                         velto::test::CaseName{});

// Without a parameter, so the tests below run once, for "Nerro_5" only.
class Nerro5Api : public velto::test::HalvoApiTest {
protected:
    Nerro5Api() : HalvoApiTest("Nerro_5") {}
};

TEST_F(Nerro5Api, DisplayIlluminantsUpTo23) {
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 1, 23), VELTO_RET_OK);
    // Conditions count from 0 in the call and from 1 in the key. The first condition has no
    // illuminant 0 and is stored one lower, 23 as 22; the second is stored as it is, so its 0
    // stays 0.
    EXPECT_EQ(MapValue("OCN_4_DispCondIll1"), "22");
    EXPECT_EQ(MapValue("OCN_3_DispCondObs1"), "1");
    int obs = -1, ill = -1;
    ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), VELTO_RET_OK);
    EXPECT_EQ(obs, 1);
    EXPECT_EQ(ill, 23);
    EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 1, 0), kRefused) << "condition 1 starts at 1";
    EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 1, 0, 24), kRefused);
    EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 2, 0, 1), kRefused);
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 1, 0, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_4_DispCondIll2"), "0");
    EXPECT_EQ(MapValue("OCN_4_DispCondIll1"), "22") << "condition 1 resent as read";

    SetMapValue("OCN_4_DispCondIll1", "22");
    SetMapValue("OCN_4_DispCondIll2", "23");
    ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 1, &obs, &ill), VELTO_RET_OK);
    EXPECT_EQ(ill, 23);
    for (const auto& [key, value] : {std::pair{"OCN_4_DispCondIll1", "23"}, {"OCN_4_DispCondIll2", "24"}}) {
        // Both keys return to 0 first, so only the planted one is out of range. The call asks for
        // condition 0 in both rounds: a bad value stored for the other condition refuses it too.
        SetMapValue("OCN_4_DispCondIll1", "0");
        SetMapValue("OCN_4_DispCondIll2", "0");
        SetMapValue(key, value);
        EXPECT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), kRefused) << key;
    }
}

TEST_F(Nerro5Api, JobResultStepsCarryTheWideIlluminants) {
    VeltoJobStepResult r{};
    r.meas_scie = 2;
    r.obs1 = 1;
    r.ill1 = 23;
    r.ill2 = 23;
    r.index[0] = -42;
    r.index[6] = 5;
    r.enable_meas = 1;
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 2, 19, &r), VELTO_RET_OK);
    // The key is the field name, the job, a dash and the step: DispCondIll1, job 2, step 19. The
    // offset is that of the display conditions, 23 stored as 22 for the first illuminant and as 23
    // for the second.
    EXPECT_EQ(MapValue("JOB_3_DispCondIll12-19"), "22");
    EXPECT_EQ(MapValue("JOB_3_DispCondIll22-19"), "23");
    VeltoJobStepResult back{};
    ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 2, 19, &back), VELTO_RET_OK);
    EXPECT_EQ(back.ill1, 23);
    EXPECT_EQ(back.ill2, 23);
    EXPECT_EQ(back.meas_scie, 2);
    EXPECT_EQ(back.index[0], -42);
    EXPECT_EQ(back.index[6], 5);
    EXPECT_EQ(back.enable_meas, 1);

    // Taken after the accepted step, so the comparison covers the whole map. Each bad record
    // starts again from the valid one and has one wrong field.
    const std::string before = Snapshot();
    VeltoJobStepResult bad = r;
    bad.ill1 = 24;
    EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 0, &bad), kRefused);
    bad = r;
    bad.enable_end = 2;
    EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 0, 0, &bad), kRefused);
    EXPECT_EQ(VeltoSDK_SetJobStepForResult(no, 5, 0, &r), kRefused);
    EXPECT_EQ(Snapshot(), before) << "refused steps write nothing";
    // A stored 23 would mean illuminant 24 for the first condition, so the read is refused.
    SetMapValue("JOB_3_DispCondIll12-19", "23");
    EXPECT_EQ(VeltoSDK_GetJobStepForResult(no, 2, 19, &back), kRefused);
}

}  // namespace nerro5_offline
