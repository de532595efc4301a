// A simulated Lodrix of protocol version 3 through the exported functions:
// the tolerance edits and their refusals, the selected items, and the
// defaults' load and save over the 122, 112 and selection keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Lodrix3Tolerances : public velto::test::HalvoApiTest {
protected:
    Lodrix3Tolerances() : HalvoApiTest("Lodrix_3") {}
};

TEST_F(Lodrix3Tolerances, RefusedItemsLeaveTheCacheUnchanged) {
    const VeltoTolerance ok{1, 500, 0, 0};
    const struct {
        int type, set, id;
        VeltoTolerance t;
    } refused[] = {
        {2, 0, -1, ok},              // data type
        {0, 2, -1, ok},              // condition set
        {0, 1, -21, ok},             // MI has no second condition
        {0, 0, -22, {1, 500, 1, 0}}, // E is upper only
        {0, 0, -22, {1, 2001, 0, 0}},
        {0, 0, -1, {1, 10, 1, 10}},  // equal limits
    };
    for (const auto& r : refused) {
        EXPECT_EQ(VeltoSDK_SetTolerance(no, r.type, r.set, r.id, &r.t), VELTO_RET_BAD_PARAM) << r.id;
        EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, r.type, r.set, r.id, &r.t), VELTO_RET_BAD_PARAM) << r.id;
    }
    EXPECT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -1, nullptr), VELTO_RET_BAD_PARAM);
    // Nothing was stored, so an empty default set still saves nothing.
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(Snapshot(), before);

    ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -21, &ok), VELTO_RET_OK);
    VeltoTolerance out{};
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 0, 0, -21, &out), VELTO_RET_OK);
    EXPECT_EQ(out.upper_value, 500);
    // One item alone is an incomplete table: the save sends nothing.
    EXPECT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Lodrix3Tolerances, SelectionIsCheckedAndReadBackInTheInstrumentsOrder) {
    VeltoSelectedToleranceList in{{-5, 0, -1, -22}};
    ASSERT_EQ(VeltoSDK_SetSelectedTolerance(no, &in), VELTO_RET_OK);
    VeltoSelectedToleranceList out{};
    ASSERT_EQ(VeltoSDK_GetSelectedTolerance(no, &out), VELTO_RET_OK);
    EXPECT_EQ(std::vector<int>(out.id, out.id + 14),
              (std::vector<int>{-1, -5, -22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    VeltoSelectedToleranceList bad{{-20}};
    EXPECT_EQ(VeltoSDK_SetSelectedTolerance(no, &bad), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &bad), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetSelectedTolerance(no, nullptr), VELTO_RET_BAD_PARAM);
    ASSERT_EQ(VeltoSDK_GetSelectedTolerance(no, &out), VELTO_RET_OK);
    EXPECT_EQ(out.id[0], -1) << "a refused list leaves the stored one";
    VeltoSelectedToleranceList target{{-21, -52}};
    ASSERT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &target), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetSelectedToleranceForTarget(no, &out), VELTO_RET_OK);
    EXPECT_EQ(out.id[0], -21);
    EXPECT_EQ(out.id[1], -52);
}

TEST_F(Lodrix3Tolerances, DefaultsRoundTripThroughTheirKeys) {
    // A fresh map reads zeros for every item: the four maps are complete.
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    const VeltoTolerance e{1, 150, 0, 0};
    const VeltoTolerance wig{1, 20, 1, -20};
    const VeltoTolerance fmc2{1, 30, 1, 10};
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 1, 1, -22, &e), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -43, &wig), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 1, -49, &fmc2), VELTO_RET_OK);
    VeltoSelectedToleranceList selection{{-43, -22}};
    ASSERT_EQ(VeltoSDK_SetSelectedTolerance(no, &selection), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LMT_122_UpperValueE_21"), "150");
    EXPECT_EQ(MapValue("LMT_122_LowerValueFMC2_20"), "10");
    EXPECT_EQ(MapValue("LMT_112_LowerValueWIG0"), "-20");
    EXPECT_EQ(MapValue("LMT_106_IndexNo"), "13@33@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1") << "the simulator keeps codes sorted";

    // Changed on the map, read back by the load.
    SetMapValue("LMT_122_UpperValueKSE_20", "-7");
    SetMapValue("LMT_106_IndexNo", "42@0@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    VeltoTolerance out{};
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 0, 1, -45, &out), VELTO_RET_OK);
    EXPECT_EQ(out.upper_value, -7);
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 1, 1, -22, &out), VELTO_RET_OK);
    EXPECT_EQ(out.upper_value, 150);
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 0, 0, -43, &out), VELTO_RET_OK);
    EXPECT_EQ(out.lower_value, -20);
    VeltoSelectedToleranceList loaded{};
    ASSERT_EQ(VeltoSDK_GetSelectedTolerance(no, &loaded), VELTO_RET_OK);
    EXPECT_EQ(loaded.id[0], -1);
    EXPECT_EQ(loaded.id[1], -52);
    // A stored code without an item (19) is refused and keeps the selection.
    SetMapValue("LMT_106_IndexNo", "19@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");
    EXPECT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_BAD_PARAM);
    ASSERT_EQ(VeltoSDK_GetSelectedTolerance(no, &loaded), VELTO_RET_OK);
    EXPECT_EQ(loaded.id[1], -52);
}

TEST_F(Lodrix3Tolerances, TargetSavesRefuseBeforeAnythingIsWritten) {
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 0), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SaveTargetInfo(no, 1101), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
