// A simulated Nerro of protocol version 3 through the exported functions:
// the default tolerance table moved as the 122 and 112 tables, the codes of
// values the instrument cannot hold, and map text the handlers refuse.
#include <gtest/gtest.h>

#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Nerro3TolerancesOffline : public velto::test::HalvoApiTest {
protected:
    Nerro3TolerancesOffline() : HalvoApiTest("Nerro_3") {}

    std::size_t KeysStartingWith(const std::string& prefix) {
        std::size_t n = 0;
        for (const auto& [key, value] : Map()) n += key.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(Nerro3TolerancesOffline, DefaultTableTravelsAsBothTables) {
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(KeysStartingWith("LMT_122_"), 0u) << "nothing loaded or set: nothing to save";

    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(KeysStartingWith("LMT_122_"), 640u);
    EXPECT_EQ(KeysStartingWith("LMT_112_"), 32u);

    const VeltoTolerance fmc2{1, -1, 0, 0}, e{1, -1, 0, 0}, l{1, -1, 0, 0}, tint{1, 1500, 1, -1500};
    EXPECT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -49, &fmc2), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -22, &e), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_SetTolerance(no, 1, 0, -1, &l), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetTolerance(no, 1, 1, -44, &tint), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LMT_122_UpperValueL1"), "-1");
    EXPECT_EQ(MapValue("LMT_112_LowerValueTintG_21"), "-1500");

    SetMapValue("LMT_122_UpperValueE1", "-1");
    EXPECT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_BAD_PARAM);
    VeltoTolerance back{};
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 1, 1, -44, &back), VELTO_RET_OK);
    EXPECT_EQ(back.lower_value, -1500) << "a refused load stores nothing";
    SetMapValue("LMT_122_UpperValueE1", "0");
    SetMapValue("LMT_122_UpperEnableL1", "256");
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetTolerance(no, 1, 0, -1, &back), VELTO_RET_OK);
    EXPECT_EQ(back.upper_enable, 0);
    EXPECT_EQ(back.upper_value, -1);
}

}  // namespace

namespace {

TEST_F(Nerro3TolerancesOffline, DefaultInfoCarriesTheSelectedItems) {
    // The load reads the selected items into the cache, the save writes
    // them back: the stored list comes through both unchanged.
    const std::string list = "0@3@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1";
    SetMapValue("LMT_106_IndexNo", list);
    ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    SetMapValue("LMT_106_IndexNo", "-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LMT_106_IndexNo"), list);
    EXPECT_EQ(KeysStartingWith("LMT_122_"), 640u) << "the tolerance table after the selected items";

    // A stored index without an item refuses the load after the tolerance
    // table; the cache keeps the list, which the next save writes again.
    SetMapValue("LMT_106_IndexNo", "99@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1@-1");
    EXPECT_NE(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
    EXPECT_EQ(MapValue("LMT_106_IndexNo"), list);
}

TEST_F(Nerro3TolerancesOffline, SelectedItemsAreCheckedAndHandedOutSorted) {
    VeltoSelectedToleranceList in{};
    in.id[0] = -1;
    in.id[2] = -52;
    ASSERT_EQ(VeltoSDK_SetSelectedTolerance(no, &in), VELTO_RET_OK);
    VeltoSelectedToleranceList out{};
    ASSERT_EQ(VeltoSDK_GetSelectedTolerance(no, &out), VELTO_RET_OK);
    EXPECT_EQ(out.id[0], -1);
    EXPECT_EQ(out.id[1], -52);
    for (int i = 2; i < 14; ++i) EXPECT_EQ(out.id[i], 0) << i;

    // An id outside condition set 0's items is refused; the list stays.
    VeltoSelectedToleranceList bad = in;
    bad.id[5] = -27;
    EXPECT_EQ(VeltoSDK_SetSelectedTolerance(no, &bad), 25);
    EXPECT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &bad), 25);
    ASSERT_EQ(VeltoSDK_GetSelectedTolerance(no, &out), VELTO_RET_OK);
    EXPECT_EQ(out.id[2], 0);
    EXPECT_EQ(VeltoSDK_SetSelectedTolerance(no, nullptr), 25);
    EXPECT_EQ(VeltoSDK_GetSelectedToleranceForTarget(no, nullptr), 25);

    // The target's list is a list of its own, and its save writes it.
    VeltoSelectedToleranceList target{};
    target.id[13] = -3;
    target.id[0] = -40;
    ASSERT_EQ(VeltoSDK_SetSelectedToleranceForTarget(no, &target), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetSelectedToleranceForTarget(no, &out), VELTO_RET_OK);
    EXPECT_EQ(out.id[0], -3);
    EXPECT_EQ(out.id[1], -40);
    EXPECT_EQ(out.id[13], 0);
    ASSERT_EQ(VeltoSDK_GetSelectedTolerance(no, &out), VELTO_RET_OK);
    EXPECT_EQ(out.id[0], -1) << "the default list unchanged";
}

}  // namespace
