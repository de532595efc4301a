// A simulated "Jekra_3" through the exported functions: the default
// tolerances, factors and selection saved and loaded as a whole, the
// refused calls that leave the map as it was, and the injected error that
// stops a transfer at its first command.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Jekra3TolerancesOffline : public velto::test::HalvoApiTest {
protected:
    Jekra3TolerancesOffline() : HalvoApiTest("Jekra_3") {}

    std::size_t KeysStartingWith(const std::string& prefix) {
        std::size_t n = 0;
        for (const auto& [key, value] : Map()) n += key.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(Jekra3TolerancesOffline, EmptyDefaultsSendNoTableAndOneItemIsNotEnough) {
    EXPECT_EQ(KeysStartingWith("LMT_122_"), 0u) << "a fresh instrument holds no default tables";
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(KeysStartingWith("LMT_122_"), 0u);

    const VeltoTolerance one{1, 100, 0, 0};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -1, &one), VELTO_RET_OK);
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveDefaultInfo(no), 25) << "the other classic items are missing";
    EXPECT_EQ(Snapshot(), before) << "nothing written, the selection neither";

    // Refused Set calls.
    EXPECT_EQ(VeltoSDK_SetTolerance(no, 0, 1, -21, &one), 25);
    EXPECT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -1, nullptr), 25);
    VeltoTolerance out{};
    EXPECT_EQ(VeltoSDK_GetTolerance(no, 1, 0, -1, &out), 45) << "never set";
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 0, 0, -1, &out), VELTO_RET_OK);
    EXPECT_EQ(std::memcmp(&out, &one, sizeof out), 0);
}

TEST_F(Jekra3TolerancesOffline, DefaultsRoundTripWithTheirSelectionAndFactors) {
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    VeltoTolerance out{1, 1, 1, 1};
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 1, 1, -52, &out), VELTO_RET_OK);
    EXPECT_EQ(out.upper_enable + out.upper_value + out.lower_enable + out.lower_value, 0) << "zero tolerances";

    const VeltoTolerance e{1, 250, 0, 0};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 1, 0, -22, &e), VELTO_RET_OK);
    VeltoSelectedToleranceList selection{};
    const std::int32_t ids[] = {-52, -1, 0, -52, -21};
    std::memcpy(selection.id, ids, sizeof ids);
    ASSERT_EQ(VeltoSDK_SetSelectedTolerance(no, &selection), VELTO_RET_OK);
    VeltoParametric factors{};
    ASSERT_EQ(VeltoSDK_GetParametric(no, 0, 0, &factors), VELTO_RET_OK);
    factors.factor[0] = 9.99;
    ASSERT_EQ(VeltoSDK_SetParametric(no, 0, 0, &factors), VELTO_RET_OK);

    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LMT_122_UpperValueE1"), "250");
    EXPECT_EQ(MapValue("LMT_106_IndexNo"), "0@18@42@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");

    // Back from the instrument: the selection in index order without
    // repeats, the values as saved.
    const VeltoSelectedToleranceList empty{};
    ASSERT_EQ(VeltoSDK_SetSelectedTolerance(no, &empty), VELTO_RET_OK);
    const VeltoTolerance zero{0, 0, 0, 0};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 1, 0, -22, &zero), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 1, 0, -22, &out), VELTO_RET_OK);
    EXPECT_EQ(std::memcmp(&out, &e, sizeof out), 0);
    VeltoSelectedToleranceList back{};
    ASSERT_EQ(VeltoSDK_GetSelectedTolerance(no, &back), VELTO_RET_OK);
    EXPECT_EQ(std::vector<std::int32_t>(back.id, back.id + 4), (std::vector<std::int32_t>{-1, -21, -52, 0}));
    ASSERT_EQ(VeltoSDK_GetParametric(no, 0, 0, &factors), VELTO_RET_OK);
    EXPECT_FLOAT_EQ(static_cast<float>(factors.factor[0]), 9.99f);
}

TEST_F(Jekra3TolerancesOffline, AnInjectedErrorStopsTheTransferAtItsFirstCommand) {
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    const VeltoTolerance e{1, 300, 0, 0};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -22, &e), VELTO_RET_OK);
    const std::string before = Snapshot();
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9974), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_NOT_CALIBRATED);
    EXPECT_EQ(Snapshot(), before) << "no command after the failed one";
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK) << "the error is raised once";
    EXPECT_EQ(MapValue("LMT_122_UpperValueE0"), "300");
}

}  // namespace
