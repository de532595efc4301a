// A simulated Nerro of protocol version 3 through the exported functions:
// the checks of the target header with traceability and of the target
// numbers 1..1100, and the data types the cached header allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

class Nerro3Records : public velto::test::HalvoApiTest {
protected:
    Nerro3Records() : HalvoApiTest("Nerro_3") {}

    static VeltoTargetPropertyAll Header(int uv, int scie) {
        VeltoTargetPropertyAll h{};
        const int date[6] = {2030, 4, 5, 6, 7, 8};
        std::memcpy(h.date, date, sizeof date);
        h.meas_scie = scie;
        h.meas_uv = uv;
        h.warning_level = 30;
        h.traceability_attr = 1;
        h.traceability_cal = 1;
        h.traceability_cal_table = 1;
        h.traceability_gcal_table = -1;
        h.traceability_uvcal_table = 15;
        for (int i = 0; i < 16; ++i) h.uuid[i] = static_cast<unsigned char>(i + 1);
        std::strcpy(h.name, "Blue");
        return h;
    }
    std::vector<double> Values(double v) { return std::vector<double>(39, v); }
};

TEST_F(Nerro3Records, TraceabilityAndNumbersAreCheckedBeforeAnythingIsSent) {
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    struct Case {
        int VeltoTargetPropertyAll::*field;
        int value;
    };
    const Case refused[] = {
        {&VeltoTargetPropertyAll::traceability_cal, 2},
        {&VeltoTargetPropertyAll::traceability_cal_table, -1},
        {&VeltoTargetPropertyAll::traceability_gcal_table, -2},
        {&VeltoTargetPropertyAll::traceability_uvcal_table, 16},
        {&VeltoTargetPropertyAll::meas_uv, 9},
    };
    for (const Case& c : refused) {
        VeltoTargetPropertyAll h = Header(0, 0);
        h.*c.field = c.value;
        EXPECT_EQ(VeltoSDK_SetTargetPropertyAll(no, &h), VELTO_RET_BAD_PARAM) << c.value;
    }
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_DeleteTargetData(no, 1101), VELTO_RET_BAD_PARAM);
    const unsigned char uuid[16] = {1};
    EXPECT_EQ(VeltoSDK_CheckTargetDuplication(no, 0, uuid), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_CheckTargetDuplication(no, 1100, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_LoadTargetData(no, 1101), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(VeltoSDK_CheckTargetDuplication(no, 1100, uuid), VELTO_RET_OK);
    // A number never saved reads as no target.
    EXPECT_EQ(VeltoSDK_LoadTargetData(no, 1100), VELTO_RET_NO_DATA);
}

TEST_F(Nerro3Records, DataTypesFollowTheConditionsOfTheCachedHeader) {
    std::vector<double> v = Values(20.0);
    EXPECT_EQ(VeltoSDK_SetTargetData(no, 0, v.data()), VELTO_RET_BAD_PARAM) << "no header cached";
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    struct Case {
        int mode, scie, uv;
        std::vector<int> allowed;
    };
    const Case cases[] = {
        {0, 0, 0, {0, 1}}, {0, 0, 7, {0, 5, 6}}, {0, 2, 0, {0, 1, 2}}, {1, 1, 0, {2}},
        {2, 0, 0, {0}},    {3, 0, 0, {3, 4}},    {1, 0, 7, {5, 6}},
    };
    for (const Case& c : cases) {
        VeltoTargetPropertyAll h = Header(c.uv, c.scie);
        h.meas_mode = c.mode;
        ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &h), VELTO_RET_OK) << c.mode << c.scie << c.uv;
        for (int type = 0; type <= 7; ++type) {
            const bool allowed = std::find(c.allowed.begin(), c.allowed.end(), type) != c.allowed.end();
            EXPECT_EQ(VeltoSDK_SetTargetData(no, type, v.data()), allowed ? VELTO_RET_OK : VELTO_RET_BAD_PARAM)
                << "mode " << c.mode << " scie " << c.scie << " uv " << c.uv << " type " << type;
        }
    }
    VeltoTargetPropertyAll both = Header(7, 2);
    EXPECT_EQ(VeltoSDK_SetTargetPropertyAll(no, &both), VELTO_RET_BAD_PARAM) << "UV pair with SCI and SCE";
}

}  // namespace
