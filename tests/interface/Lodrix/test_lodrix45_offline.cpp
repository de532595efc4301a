// Simulated Lodrix instruments of protocol versions 4 and 5 through the
// exported functions, what only this family shows (the cases both families
// share run in the protocol-4/5 suite): version 3 without the wireless
// module, and the target colour values of version 5 with the attribute of
// their colour space (the save and load of the colour values: the device
// tests).
#include <gtest/gtest.h>

#include <vector>

#include "VeltoSDK.h"
#include "interface/Protocol45ApiFixture.h"

namespace lodrix45_offline {

constexpr int kRefused = velto::test::kProtocol45Refused;

class Lodrix3WithoutWireless : public velto::test::HalvoApiTest {
protected:
    Lodrix3WithoutWireless() : HalvoApiTest("Lodrix_3") {}
};

TEST_F(Lodrix3WithoutWireless, HasNeitherTheWirelessCapabilityNorItsFunction) {
    velto::test::CapabilityList(no, VeltoSDK_GetCapabilityOfWireless, velto::test::kProtocol45Unsupported);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 1559, 4), kRefused);
}

// ---------------------------------------------------------------- version 5

class Lodrix5Offline : public velto::test::Protocol45ApiTest {
protected:
    Lodrix5Offline() : Protocol45ApiTest("Lodrix_5") {}
};

// The result step's items travel as the protocol-3 item table's codes: its
// last, -42, as -41 (the illuminants of the step: the protocol-4/5 suite).
TEST_F(Lodrix5Offline, ResultStepItemsTravelAsTheProtocolThreeCodes) {
    VeltoJobStepResult r = velto::test::ResultStep(23, 23);
    r.index[6] = -42;
    ASSERT_EQ(VeltoSDK_SetJobStepForResult(no, 4, 19, &r), VELTO_RET_OK);
    EXPECT_EQ(MapValue("JOB_3_Custom74-19"), "-41");
    VeltoJobStepResult back{};
    ASSERT_EQ(VeltoSDK_GetJobStepForResult(no, 4, 19, &back), VELTO_RET_OK);
    EXPECT_EQ(back.index[6], -42);
}

TEST_F(Lodrix5Offline, ColourValuesOfBothPrecisionsCarryTheAttributeOfTheirColourSpace) {
    HoldColorHeader(2);  // SCI and SCE
    const auto wide = ColourValues(50.5);
    std::vector<float> narrow(39, 0.0f);
    narrow[0] = 7.0f;
    const VeltoColorCond cond{0, 23, 2};  // the refusals: the protocol-4/5 suite
    const VeltoColorCond second{1, 0, 2};
    for (int type : {1, 2}) {
        ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, type, 0, &cond, wide.data()), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetTargetDataColor(no, type, 1, &second, wide.data()), VELTO_RET_OK);
    }
    EXPECT_EQ(DataAttr(), 2);
    const VeltoColorCond lab{0, 23, 4};
    ASSERT_EQ(VeltoSDK_SetTargetDataColor32(no, 1, 0, &lab, narrow.data()), VELTO_RET_OK);
    EXPECT_EQ(DataAttr(), 3) << "single precision stores 1 to 3 as well";
}

}  // namespace lodrix45_offline
